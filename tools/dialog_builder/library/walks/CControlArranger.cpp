/*
 * Lays out and renumbers a layer's controls along their relation links: first group item, right
 * neighbour and below neighbour. Both Arrange and Renumber first clear the shared node states and
 * run FindLastLinks. That gives every reachable control one recorded incoming link, turning the
 * link graph into a tree. Arrange then measures extents bottom-up and places controls down that
 * tree. It computes the handle points, parks unreached controls in a column left of the origin and
 * writes everything back. Renumber hands out consecutive ids down the same tree. Both collect the
 * touched controls in fChanged and regenerate them together under one layer index.
 */
#include "tools/dialog_builder/library/walks/CControlArranger.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "foundation/math/KVPoint2D.h"
#include "foundation/math/KVTransformMatrix.h"
#include "foundation/tools/CProgressDlg.h"
#include "sdk/HXColorsClassesLayers.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/controls/CLayerControlIndex.h"

namespace RavidiDorodur::Library {

using Controls::CControlData;
using Controls::CDBControl;
using KVFC::Math::KVPoint2D;
using KVFC::Math::KVRectangle2D;

namespace {

// Null when the node is null or has no control, which every walk below treats as the end of a
// link.
CControlData* DataOfNode(const SElementNode* node) {
    CDBControl* control = CLayerTraverser::GetNodeControl(node);
    return control ? control->GetData() : nullptr;
}

// Truncates toward zero and clamps to the int32 range: 3.9 gives 3, -3.9 gives -3, 1e10 gives
// INT32_MAX, and NaN fails the first test and gives INT32_MIN.
int32_t Truncated(double value) {
    if (!(value > -2147483648.0)) return INT32_MIN;
    if (!(value < 2147483648.0)) return INT32_MAX;
    return static_cast<int32_t>(std::trunc(value));
}

struct SOffsets {
    int32_t h, v;
};

// The control's own layout offsets, horizontal then vertical, used as whole numbers.
SOffsets OffsetsOf(const CControlData* data) { return {data->horzOffset.ToInt(), data->vertOffset.ToInt()}; }

}  // namespace

CControlArranger::CControlArranger(QNObjectHandle layer) : fTraverser(layer) {}

CControlArranger::~CControlArranger() = default;

// fChanged is cleared first; an empty layer returns before document updates are switched off.
void CControlArranger::Arrange() {
    fChanged.clear();
    SElementNode* root = fTraverser.GetRootNode();
    if (!root) return;
    HX_EnableDocumentUpdates(gCurrentHostCallback, false);
    KVFC::Tools::CProgressDlg progress;
    progress.Open("Arrange Layout", false);
    progress.SetMessage("Arranging the Controls...");
    progress.BeginPhase(10, 2);

    // The root is pinned at the origin and listed first; PlaceControls skips the root so it is not
    // listed twice.
    if (CControlData* data = DataOfNode(root)) {
        data->position = KVPoint2D(0, 0);
        fChanged.push_back(CLayerTraverser::GetNodeControl(root));
    }
    // Stale marks from an earlier run would stop MeasureControls from measuring anything, so the
    // states are cleared before the new links are recorded.
    fStates.clear();
    FindLastLinks(root);
    MeasureControls(root);
    PlaceControls(root);
    std::unordered_set<const SElementNode*> done;
    ComputeControlPoints(root, done);
    PlaceStrayControls();
    StoreControlPoints();

    // Updates are switched back on before the changed controls are regenerated.
    HX_EnableDocumentUpdates(gCurrentHostCallback, true);
    progress.Step();
    progress.EndPhase();
    progress.SetMessage("Resetting the Arranged Controls...");
    ResetChanged(progress);
    InvalidateSelectionBounds();
    progress.EndPhase();
    progress.Close();
}

// An explicit stack walks item, right and below links, so long below chains cannot overflow the
// call stack.
void CControlArranger::FindLastLinks(SElementNode* root) {
    struct SStep {
        SElementNode* node;
        const SElementNode* from;
        LinkKind kind;
    };
    std::vector<SStep> stack{{root, nullptr, LinkKind::None}};
    std::unordered_set<const SElementNode*> met;
    while (!stack.empty()) {
        const SStep step = stack.back();
        stack.pop_back();
        // Nodes without data end a path, and a node already met is skipped. That ends any cycle
        // and leaves each node with the first link it was popped by; the root keeps a null source
        // and kind None.
        if (!DataOfNode(step.node) || !met.insert(step.node).second) continue;
        SNodeState& state = fStates[step.node];
        state.from = step.from;
        state.kind = step.kind;
        // Pushed in relation order, so taken in reverse: below first, the first item last.
        stack.push_back({CLayerTraverser::GetFirstGroupItem(step.node), step.node, LinkKind::Item});
        stack.push_back({CLayerTraverser::GetRightItem(step.node), step.node, LinkKind::Right});
        stack.push_back({CLayerTraverser::GetBelowItem(step.node), step.node, LinkKind::Below});
    }
}

// True only when `target` was recorded as reached from `from` by exactly this kind of link; nodes
// unknown to the walk give false.
bool CControlArranger::IsLastLink(const SElementNode* target, const SElementNode* from, LinkKind kind) const {
    const auto it = fStates.find(target);
    return it != fStates.end() && it->second.from == from && it->second.kind == kind;
}

// Returns the node's children in item, right, below order, but only those whose recorded link is
// this one. A control that is both below A and right of B is therefore a child of just one of
// them.
std::vector<std::pair<SElementNode*, CControlArranger::LinkKind>> CControlArranger::LastLinkChildren(
    SElementNode* node) const {
    std::vector<std::pair<SElementNode*, LinkKind>> children;
    const std::pair<SElementNode*, LinkKind> links[] = {{CLayerTraverser::GetFirstGroupItem(node), LinkKind::Item},
                                                        {CLayerTraverser::GetRightItem(node), LinkKind::Right},
                                                        {CLayerTraverser::GetBelowItem(node), LinkKind::Below}};
    for (const auto& [target, kind] : links)
        if (target && IsLastLink(target, node, kind)) children.emplace_back(target, kind);
    return children;
}

// Each relation path places a control's neighbours at the same offsets from it, so a group's
// content extent is the union, over the extents measured once per control, of what its first
// item reaches; a link back to a control still being measured adds nothing, as on a cyclic path.
void CControlArranger::MeasureControls(SElementNode* node) {
    CControlData* data = DataOfNode(node);
    if (!data) return;
    SNodeState& state = fStates[node];
    // Marks run 0 unvisited, 1 being measured and 2 measured; both later states return, so each
    // control is measured at most once.
    if (state.mark != 0) return;
    state.mark = 1;
    const SOffsets own = OffsetsOf(data);

    SElementNode* item = CLayerTraverser::GetFirstGroupItem(node);
    // A group takes its size from its content's extent plus 20. Content spanning x 0 to 150 gives
    // width 170. controlPoint2 then sits at the bottom-right corner, with y negative downward.
    if (CControlData* itemData = DataOfNode(item); itemData && fStates[item].mark != 1) {
        MeasureControls(item);
        const SNodeState& content = fStates[item];
        data->__fVisControlWidth = Truncated(std::fabs(content.right - content.left) + 20);
        data->__fVisControlHeight = Truncated(std::fabs(content.bottom - content.top) + 20);
        data->controlPoint2 = KVPoint2D(data->__fVisControlWidth, -data->__fVisControlHeight);
    }
    // Either the size just derived from the content or the stored size when there is no measurable
    // content.
    const double w = data->__fVisControlWidth;
    const double h = data->__fVisControlHeight;

    // Without a neighbour, the control's own offsets act as the gap to its right and below; a
    // neighbour replaces that gap with 10.
    double rightGap = own.h;
    double belowGap = own.v;
    // Extents are relative to this control's top-left, with y growing downward, and always include
    // the origin.
    double left = 0, top = 0, right = 0, bottom = 0;
    auto take = [&](double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    // The neighbour's extent is shifted by where it sits from this control plus its own offsets; a
    // neighbour still being measured adds nothing.
    auto takeExtent = [&](SElementNode* next, double dx, double dy) {
        const CControlData* nextData = DataOfNode(next);
        if (!nextData || fStates[next].mark == 1) return;
        MeasureControls(next);
        const SOffsets offsets = OffsetsOf(nextData);
        const SNodeState& extent = fStates[next];
        dx += offsets.h;
        dy += offsets.v;
        take(extent.left + dx, extent.top + dy);
        take(extent.right + dx, extent.bottom + dy);
    };
    SElementNode* rightNode = CLayerTraverser::GetRightItem(node);
    if (CLayerTraverser::GetNodeControl(rightNode)) {
        rightGap = 10;
        // With w 100 and a right neighbour of extent 0 to 80 and horizontal offset 5, the x range
        // grows to cover 115 to 195.
        takeExtent(rightNode, w + 10, 0);
    }
    SElementNode* belowNode = CLayerTraverser::GetBelowItem(node);
    if (CLayerTraverser::GetNodeControl(belowNode)) {
        belowGap = 10;
        takeExtent(belowNode, 0, h + 10);
    }
    // A lone control with w 100, h 20 and zero offsets ends with extent 0 to 100 by 0 to 20.
    take(w + rightGap, h + belowGap);
    SNodeState& done = fStates[node];  // the map may have grown
    done.left = left;
    done.right = right;
    done.top = top;
    done.bottom = bottom;
    done.mark = 2;
}

// Along the last links from the root, in relation order: every control once, after the control
// its last link starts from.
void CControlArranger::PlaceControls(SElementNode* root) {
    std::vector<SElementNode*> stack{root};
    while (!stack.empty()) {
        SElementNode* node = stack.back();
        stack.pop_back();
        CControlData* data = DataOfNode(node);
        if (!data) continue;
        // Every control other than the root is listed for write-back as it is placed.
        if (node != root) fChanged.push_back(CLayerTraverser::GetNodeControl(node));
        // The offset moves the control right and down; y is subtracted because drawing y grows
        // upward. Children are then placed from this shifted position.
        const SOffsets offsets = OffsetsOf(data);
        data->position.x += offsets.h;
        data->position.y -= offsets.v;
        const double x = data->position.x;
        const double y = data->position.y;
        const auto children = LastLinkChildren(node);
        for (const auto& [child, kind] : children) {
            CControlData* childData = DataOfNode(child);
            // A parent at (0, 0), 100 wide and 20 high, puts its first item at (10, -10), its
            // right neighbour at (110, 0) and its below neighbour at (0, -30).
            if (kind == LinkKind::Item)
                childData->position = KVPoint2D(x + 10, y - 10);
            else if (kind == LinkKind::Right)
                childData->position = KVPoint2D(x + data->__fVisControlWidth + 10, y);
            else
                childData->position = KVPoint2D(x, y - data->__fVisControlHeight - 10);
        }
        // Pushed in reverse so the children are popped item first, then right, then below.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->first);
    }
}

// Handles depend only on the final positions and sizes, so each control is computed once.
void CControlArranger::ComputeControlPoints(SElementNode* node, std::unordered_set<const SElementNode*>& done) {
    // Follows the below chain in a loop and recurses only into items and right neighbours. `done`
    // stops a control reached twice, including on a cycle.
    for (SElementNode* current = node; current; ) {
        CControlData* data = DataOfNode(current);
        if (!data || !done.insert(current).second) break;
        SElementNode* item = CLayerTraverser::GetFirstGroupItem(current);
        // The group's content gets its handles before the group's own handles are set.
        if (CLayerTraverser::GetNodeControl(item)) ComputeControlPoints(item, done);
        const int32_t w = data->__fVisControlWidth;
        const int32_t h = data->__fVisControlHeight;
        // By default handle 0 sits at the middle of the right edge and handle 1 at the middle of
        // the bottom edge; integer halves drop the remainder, so h 25 gives -12.
        data->controlPoint0 = KVPoint2D(w, -(h / 2));
        data->controlPoint1 = KVPoint2D(w / 2, -h);
        SElementNode* right = CLayerTraverser::GetRightItem(current);
        // With a right neighbour, handle 0 points at the middle of that neighbour's left edge,
        // measured from this control's position.
        if (CLayerTraverser::GetNodeControl(right)) {
            if (const CControlData* r = DataOfNode(right))
                data->controlPoint0 = KVPoint2D(r->position.x - data->position.x,
                                                r->position.y - r->__fVisControlHeight / 2 - data->position.y);
            ComputeControlPoints(right, done);
        }
        SElementNode* below = CLayerTraverser::GetBelowItem(current);
        if (!CLayerTraverser::GetNodeControl(below)) break;
        // With a below neighbour, handle 1 points at the middle of that neighbour's top edge.
        if (const CControlData* b = DataOfNode(below))
            data->controlPoint1 = KVPoint2D(b->position.x + b->__fVisControlWidth / 2 - data->position.x,
                                            b->position.y - data->position.y);
        current = below;
    }
}

// Controls the placement never reached are stacked in a column whose left edge sits at -(widest +
// 50), starting at y 0 and stepping down by each height plus 10. With widest 120 and heights 20
// and 30, both go to x -170, at y 0 and then -30.
void CControlArranger::PlaceStrayControls() {
    const std::unordered_set<const CDBControl*> placed(fChanged.begin(), fChanged.end());
    std::vector<CDBControl*> strays;
    for (size_t i = 0; i < fTraverser.GetCount(); ++i) {
        CDBControl* control = fTraverser.GetControlAt(i);
        if (control && !placed.count(control)) strays.push_back(control);
    }
    int32_t maxW = 0;
    for (CDBControl* control : strays)
        if (control->GetData()) maxW = std::max(maxW, control->GetData()->__fVisControlWidth);
    double y = 0;
    for (CDBControl* control : strays) {
        CControlData* data = control->GetData();
        if (!data) continue;
        data->position = KVPoint2D(-(static_cast<double>(maxW) + 50), y);
        fChanged.push_back(control);
        y = y - data->__fVisControlHeight - 10;
    }
}

// Only listed controls are written. Handles 0 and 1 are stored twice, under the control-point
// names and the saved-handle names, and the transform offset moves the control to its new
// position.
void CControlArranger::StoreControlPoints() {
    for (CDBControl* control : fChanged) {
        const CControlData* data = control->GetData();
        if (!data) continue;
        control->SetParamReal(TXString("ControlPoint00X"), data->controlPoint0.x);
        control->SetParamReal(TXString("ControlPoint00Y"), data->controlPoint0.y);
        control->SetParamReal(TXString("ControlPoint01X"), data->controlPoint1.x);
        control->SetParamReal(TXString("ControlPoint01Y"), data->controlPoint1.y);
        control->SetParamReal(TXString("ControlPoint02X"), data->controlPoint2.x);
        control->SetParamReal(TXString("ControlPoint02Y"), data->controlPoint2.y);
        control->SetParamReal(TXString("__savedHandleRightX"), data->controlPoint0.x);
        control->SetParamReal(TXString("__savedHandleRightY"), data->controlPoint0.y);
        control->SetParamReal(TXString("__savedHandleBottomX"), data->controlPoint1.x);
        control->SetParamReal(TXString("__savedHandleBottomY"), data->controlPoint1.y);
        KVFC::Math::KVTransformMatrix matrix = control->GetTransformMatrix();
        matrix.SetOffset(data->position.x, data->position.y, 0);
        control->SetTransformMatrix(matrix);
    }
}

// Only controls reachable from the root get new ids, counting up from firstID; the others keep
// theirs.
void CControlArranger::Renumber(int32_t firstID) {
    fChanged.clear();
    SElementNode* root = fTraverser.GetRootNode();
    if (!root) return;
    HX_EnableDocumentUpdates(gCurrentHostCallback, false);
    KVFC::Tools::CProgressDlg progress;
    progress.Open("Automatic Renumbering", false);
    progress.SetMessage("Renumbering the Controls...");
    progress.BeginPhase(10, 2);
    int32_t next = firstID;
    fStates.clear();
    FindLastLinks(root);
    NumberControls(root, next);
    for (CDBControl* control : fChanged)
        if (const CControlData* data = control->GetData())
            control->SetParamLong(TXString("id"), static_cast<int32_t>(data->id));
    progress.Step();
    progress.EndPhase();
    progress.SetMessage("Resetting the Renumbered Controls...");
    HX_EnableDocumentUpdates(gCurrentHostCallback, true);
    ResetChanged(progress);
    InvalidateSelectionBounds();
    progress.EndPhase();
    progress.Close();
}

// In relation order along the last links: consecutive ids, each control numbered once, in the
// order the ids a numbering per path would leave come in.
void CControlArranger::NumberControls(SElementNode* root, int32_t& next) {
    std::vector<SElementNode*> stack{root};
    while (!stack.empty()) {
        SElementNode* node = stack.back();
        stack.pop_back();
        CControlData* data = DataOfNode(node);
        if (!data) continue;
        data->id = static_cast<uint64_t>(static_cast<int64_t>(next));
        ++next;
        // Every numbered control is listed, so every renumbered control is regenerated.
        fChanged.push_back(CLayerTraverser::GetNodeControl(node));
        const auto children = LastLinkChildren(node);
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->first);
    }
}

// The regenerations keep names, UUIDs and ids unique through one index of the layer, so each costs
// the same however many controls the layer holds.
void CControlArranger::ResetChanged(KVFC::Tools::CProgressDlg& progress) {
    std::vector<QNObjectHandle> queued;
    queued.reserve(fChanged.size());
    // All handles are collected so the index can begin with every control about to be regenerated,
    // before the first ResetObject runs.
    for (const CDBControl* control : fChanged) queued.push_back(control->GetHandle());
    Controls::CLayerControlIndex::Begin(queued);
    // This phase advances one step per regenerated control.
    progress.BeginPhase(90, static_cast<int32_t>(fChanged.size()));
    for (CDBControl* control : fChanged) {
        control->ResetObject();
        progress.Step();
    }
}

// Asks the host for the selection bounds and invalidates that area so it is redrawn.
void CControlArranger::InvalidateSelectionBounds() {
    WorldRect bounds{-DBL_MAX, DBL_MAX, DBL_MAX, -DBL_MAX};
    HX_GetSelectionBounds(gCurrentHostCallback, &bounds);
    HX_InvalidateRect(gCurrentHostCallback, &bounds);
}

}  // namespace RavidiDorodur::Library
