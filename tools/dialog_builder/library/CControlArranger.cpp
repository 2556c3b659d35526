/*
 * Arrange lays out the controls by walking the traverser's relation tree from its root.
 * PlaceControls places each control from its group or its left or upper neighbour and sizes groups
 * around their content; ComputeControlPoints then aims the handles at the neighbours;
 * PlaceStrayControls puts the rest in a column; StoreControlPoints writes everything to the
 * objects. Every control that gets a position goes into fChanged, which the later steps and the
 * final reset walk, so the steps must run in that order. Renumber walks the same relations and
 * numbers the controls as it meets them. Both walks carry a Path set of the nodes on the current
 * branch so that a relation cycle ends the walk.
 */
#include "tools/dialog_builder/library/CControlArranger.h"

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

namespace RavidiDorodur::Library {

using Controls::CControlData;
using Controls::CDBControl;
using KVFC::Math::KVPoint2D;
using KVFC::Math::KVRectangle2D;

namespace {

// Returns null both for a node without a control and for a control without data; every walk below
// stops or skips on null.
CControlData* DataOf(const SElementNode* node) {
    CDBControl* control = CLayerTraverser::GetNodeControl(node);
    return control ? control->GetData() : nullptr;
}

int32_t Truncated(double value) {
    if (!(value > -2147483648.0)) return INT32_MIN;
    if (!(value < 2147483648.0)) return INT32_MAX;
    return static_cast<int32_t>(std::trunc(value));
}

// Marks the node as on the current path for the life of the object.
class PathStep {
public:
    // Entered is false when the node was already on the path, meaning the walk has come round a
    // cycle; the destructor then leaves the mark alone, because it belongs to the outer step that
    // set it.
    PathStep(std::unordered_set<const SElementNode*>& path, const SElementNode* node) : fPath(path), fNode(node) {
        fEntered = fPath.insert(node).second;
    }
    ~PathStep() {
        if (fEntered) fPath.erase(fNode);
    }
    bool Entered() const { return fEntered; }

private:
    std::unordered_set<const SElementNode*>& fPath;
    const SElementNode* fNode;
    bool fEntered;
};

}  // namespace

CControlArranger::CControlArranger(QNObjectHandle layer) : fTraverser(layer) {}

CControlArranger::~CControlArranger() = default;

void CControlArranger::Arrange() {
    // Cleared first so that GetChanged reports only this run.
    fChanged.clear();
    SElementNode* root = fTraverser.GetRootNode();
    // With no root the run ends before host updates are turned off, and fChanged is left empty.
    if (!root) return;
    HX_EnableDocumentUpdates(gCurrentHostCallback, false);
    KVFC::Tools::CProgressDlg progress;
    progress.Open("Arrange Layout", false);
    progress.SetMessage("Arranging the Controls...");
    progress.BeginPhase(10, 2);

    // The root is the only control placed without a relation; it starts at the origin, and
    // PlaceControls then adds its own offsets.
    if (CControlData* data = DataOf(root)) {
        data->position = KVPoint2D(0, 0);
        fChanged.push_back(CLayerTraverser::GetNodeControl(root));
    }
    KVRectangle2D extent;
    Path path;
    // The next three steps depend on this one: they read the positions and sizes it sets, and
    // PlaceStrayControls treats every control not yet in fChanged as unreached.
    PlaceControls(root, extent, path);
    path.clear();
    ComputeControlPoints(root, path);
    PlaceStrayControls();
    // Runs after the strays are appended, so they are moved to their new positions as well.
    StoreControlPoints();

    HX_EnableDocumentUpdates(gCurrentHostCallback, true);
    progress.Step();
    progress.EndPhase();
    progress.SetMessage("Resetting the Arranged Controls...");
    progress.BeginPhase(90, static_cast<int32_t>(fChanged.size()));
    // A control reached by two relation paths was pushed once per path, so it is reset once per
    // entry.
    for (CDBControl* control : fChanged) {
        control->ResetObject();
        progress.Step();
    }
    InvalidateSelectionBounds();
    progress.EndPhase();
    progress.Close();
}

// Expects the caller to have set data->position already. The control's own offsets are then added:
// horizontal to x, and vertical subtracted from y, because lower controls have smaller y.
void CControlArranger::PlaceControls(SElementNode* node, KVRectangle2D& extent, Path& path) {
    CControlData* data = DataOf(node);
    if (!data) return;
    PathStep step(path, node);
    // If the node is already on the path, a relation cycle led back here; stopping keeps the
    // recursion finite.
    if (!step.Entered()) return;
    const int32_t hOff = data->horzOffset.ToInt();
    const int32_t vOff = data->vertOffset.ToInt();
    data->position.x += hOff;
    data->position.y -= vOff;
    const double x = data->position.x;
    const double y = data->position.y;

    SElementNode* item = CLayerTraverser::GetFirstGroupItem(node);
    // A group's first item is placed 10 in and 10 down from the group's corner, and the group is
    // resized to its content plus 20 each way: content spanning 80 by 20 makes the group 100 by
    // 40. An item already on the path is left where it is.
    if (CLayerTraverser::GetNodeControl(item) && !path.count(item)) {
        CControlData* itemData = DataOf(item);
        if (itemData) {
            itemData->position = KVPoint2D(x + 10, y - 10);
            fChanged.push_back(CLayerTraverser::GetNodeControl(item));
        }
        KVRectangle2D content;
        PlaceControls(item, content, path);
        if (itemData) {
            data->__fVisControlWidth = Truncated(std::fabs(content.GetWidth()) + 20);
            data->__fVisControlHeight = Truncated(std::fabs(content.GetHeight()) + 20);
            // The third handle sits at the group's bottom-right corner, relative to the group's
            // position.
            data->controlPoint2 = KVPoint2D(data->__fVisControlWidth, -data->__fVisControlHeight);
        }
    }
    // Read after any group resizing, so neighbours are placed past the new size.
    const double w = data->__fVisControlWidth;
    const double h = data->__fVisControlHeight;

    // The extent's margin is 10 toward a related neighbour; when there is none, the control's own
    // offset is used instead.
    double rightGap = hOff;
    SElementNode* right = CLayerTraverser::GetRightItem(node);
    if (CLayerTraverser::GetNodeControl(right)) {
        rightGap = 10;
        if (!path.count(right)) {
            if (CControlData* rightData = DataOf(right)) {
                // The neighbour's position is set before the recursive call, which then adds that
                // neighbour's own offsets to it.
                rightData->position = KVPoint2D(x + w + 10, y);
                fChanged.push_back(CLayerTraverser::GetNodeControl(right));
            }
            // Right and below neighbours unite into the same extent as this control, so a whole
            // chain adds up to its group's content.
            PlaceControls(right, extent, path);
        }
    }
    double belowGap = vOff;
    SElementNode* below = CLayerTraverser::GetBelowItem(node);
    if (CLayerTraverser::GetNodeControl(below)) {
        belowGap = 10;
        if (!path.count(below)) {
            if (CControlData* belowData = DataOf(below)) {
                // Below means the same x and the height plus 10 lower: a control 20 high at y = 0
                // puts the next one at y = -30.
                belowData->position = KVPoint2D(x, y - h - 10);
                fChanged.push_back(CLayerTraverser::GetNodeControl(below));
            }
            PlaceControls(below, extent, path);
        }
    }
    // The rectangle is built at (x, -y), so downward distances count as positive; the caller reads
    // only its width and height.
    extent.Unite(KVRectangle2D(KVPoint2D(x, -y), w + rightGap, h + belowGap));
}

// Walks a below chain in a loop and recurses into group content and right neighbours. Nodes of the
// chain stay on the path until the whole chain is done, so a below relation that loops back ends
// the loop.
void CControlArranger::ComputeControlPoints(SElementNode* node, Path& path) {
    std::vector<const SElementNode*> chain;
    for (SElementNode* current = node; current; ) {
        CControlData* data = DataOf(current);
        if (!data || !path.insert(current).second) break;
        chain.push_back(current);
        SElementNode* item = CLayerTraverser::GetFirstGroupItem(current);
        if (CLayerTraverser::GetNodeControl(item)) ComputeControlPoints(item, path);
        const int32_t w = data->__fVisControlWidth;
        const int32_t h = data->__fVisControlHeight;
        // By default handle 0 sits at the middle of the right edge and handle 1 at the middle of
        // the bottom edge, using integer halves: w = 100 and h = 25 give (100, -12) and (50, -25).
        data->controlPoint0 = KVPoint2D(w, -(h / 2));
        data->controlPoint1 = KVPoint2D(w / 2, -h);
        SElementNode* right = CLayerTraverser::GetRightItem(current);
        if (CLayerTraverser::GetNodeControl(right)) {
            // With a right neighbour, handle 0 becomes the offset to that neighbour's left-edge
            // middle: this control at (0, 0) and a neighbour at (110, 0) with height 20 give (110,
            // -10). It is set even when the neighbour is on the path and is not walked.
            if (const CControlData* r = DataOf(right))
                data->controlPoint0 = KVPoint2D(r->position.x - data->position.x,
                                                r->position.y - r->__fVisControlHeight / 2 - data->position.y);
            ComputeControlPoints(right, path);
        }
        SElementNode* below = CLayerTraverser::GetBelowItem(current);
        if (!CLayerTraverser::GetNodeControl(below)) break;
        // Likewise, handle 1 points to the middle of the top edge of the control below.
        if (const CControlData* b = DataOf(below))
            data->controlPoint1 = KVPoint2D(b->position.x + b->__fVisControlWidth / 2 - data->position.x,
                                            b->position.y - data->position.y);
        current = below;
    }
    for (const SElementNode* done : chain) path.erase(done);
}

// Strays are the traverser's controls that are not in fChanged, so this must follow PlaceControls;
// the lookup scans fChanged once per control.
void CControlArranger::PlaceStrayControls() {
    std::vector<CDBControl*> strays;
    for (size_t i = 0; i < fTraverser.GetCount(); ++i) {
        CDBControl* control = fTraverser.GetControlAt(i);
        if (control && std::find(fChanged.begin(), fChanged.end(), control) == fChanged.end()) strays.push_back(control);
    }
    int32_t maxW = 0;
    for (CDBControl* control : strays)
        if (control->GetData()) maxW = std::max(maxW, control->GetData()->__fVisControlWidth);
    double y = 0;
    for (CDBControl* control : strays) {
        CControlData* data = control->GetData();
        if (!data) continue;
        // The column's x clears the widest stray by 50: a widest stray of 120 gives x = -170.
        // Heights of 20 then 30 put the strays at y = 0 and y = -30, and the next at -70. Strays
        // keep their existing control points.
        data->position = KVPoint2D(-(static_cast<double>(maxW) + 50), y);
        fChanged.push_back(control);
        y = y - data->__fVisControlHeight - 10;
    }
}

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
        // The saved-handle parameters receive copies of handles 0 and 1.
        control->SetParamReal(TXString("__savedHandleRightX"), data->controlPoint0.x);
        control->SetParamReal(TXString("__savedHandleRightY"), data->controlPoint0.y);
        control->SetParamReal(TXString("__savedHandleBottomX"), data->controlPoint1.x);
        control->SetParamReal(TXString("__savedHandleBottomY"), data->controlPoint1.y);
        KVFC::Math::KVTransformMatrix matrix = control->GetTransformMatrix();
        // The object itself moves by setting its transform's offset to the new position, with z 0.
        matrix.SetOffset(data->position.x, data->position.y, 0);
        control->SetTransformMatrix(matrix);
    }
}

// Ids are given in walk order: each control, then its group's content, then its right neighbours,
// then the control below. A control reached by two paths is numbered once per path and keeps the
// later number.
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
    Path path;
    NumberControls(root, next, path);
    for (CDBControl* control : fChanged)
        if (const CControlData* data = control->GetData())
            control->SetParamLong(TXString("id"), static_cast<int32_t>(data->id));
    progress.Step();
    progress.EndPhase();
    progress.SetMessage("Resetting the Renumbered Controls...");
    progress.BeginPhase(90, static_cast<int32_t>(fChanged.size()));
    HX_EnableDocumentUpdates(gCurrentHostCallback, true);
    for (CDBControl* control : fChanged) {
        control->ResetObject();
        progress.Step();
    }
    InvalidateSelectionBounds();
    progress.EndPhase();
    progress.Close();
}

void CControlArranger::NumberControls(SElementNode* node, int32_t& next, Path& path) {
    std::vector<const SElementNode*> chain;
    for (SElementNode* current = node; current; current = CLayerTraverser::GetBelowItem(current)) {
        CControlData* data = DataOf(current);
        if (!data || !path.insert(current).second) break;
        chain.push_back(current);
        // Stored sign-extended, so the int32_t cast when the id is written back yields the same
        // number, negative ones included.
        data->id = static_cast<uint64_t>(static_cast<int64_t>(next));
        ++next;
        fChanged.push_back(CLayerTraverser::GetNodeControl(current));
        // There is no control check here: DataOf returns null for a node without a control, and
        // that ends the chain.
        if (SElementNode* item = CLayerTraverser::GetFirstGroupItem(current)) NumberControls(item, next, path);
        if (SElementNode* right = CLayerTraverser::GetRightItem(current)) NumberControls(right, next, path);
    }
    for (const SElementNode* done : chain) path.erase(done);
}

// Called after the resets so that the host invalidates the area of the selection bounds it
// reports.
void CControlArranger::InvalidateSelectionBounds() {
    WorldRect bounds{-DBL_MAX, DBL_MAX, DBL_MAX, -DBL_MAX};
    HX_GetSelectionBounds(gCurrentHostCallback, &bounds);
    HX_InvalidateRect(gCurrentHostCallback, &bounds);
}

}  // namespace RavidiDorodur::Library
