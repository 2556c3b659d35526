// CControlArranger: turns the relations of a laid-out dialog into a tidy drawing. Arrange places
// every control where its right and below relations and its group put it, sizes groups around
// their content, recomputes the relation handles, parks the controls no relation reaches in a
// column left of the origin and regenerates the objects; Renumber gives the controls consecutive
// ids in relation order. Both work on the snapshot the traverser took at construction.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/math/KVRectangle2D.h"
#include "foundation/tools/CProgressDlg.h"
#include "korvane/HostRecords.h"
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"

namespace RavidiDorodur::Library {

class CControlArranger {
public:
    explicit CControlArranger(QNObjectHandle layer);
    CControlArranger(const CControlArranger&) = delete;
    CControlArranger& operator=(const CControlArranger&) = delete;
    virtual ~CControlArranger();

    void Arrange();
    void Renumber(int32_t firstID);

    // The controls the last run changed, in the order of change.
    const std::vector<Controls::CDBControl*>& GetChanged() const { return fChanged; }

private:
    // A control reached by several links ends where the last of them, in relation order, puts it.
    // In a layout without cyclic links that last link is the one by which a walk taking the links
    // in reverse order (below, right, first item) first reaches the control; each control is then
    // placed and numbered once, from that link. With cyclic links the same rule decides.
    enum class LinkKind { None, Item, Right, Below };
    struct SNodeState {
        const SElementNode* from = nullptr;  // the last link's source
        LinkKind kind = LinkKind::None;
        int8_t mark = 0;  // 0 not met, 1 being measured, 2 measured
        // The extent of the control, what lies to its right and what lies below it, relative to
        // its top-left corner with y pointing down.
        double left = 0, right = 0, top = 0, bottom = 0;
    };

    void FindLastLinks(SElementNode* root);
    bool IsLastLink(const SElementNode* target, const SElementNode* from, LinkKind kind) const;
    // Sizes every group around its content and measures the extents they need.
    void MeasureControls(SElementNode* node);
    void PlaceControls(SElementNode* root);
    void ComputeControlPoints(SElementNode* node, std::unordered_set<const SElementNode*>& done);
    void PlaceStrayControls();
    void StoreControlPoints();
    void NumberControls(SElementNode* root, int32_t& next);
    // Has the host regenerate the changed controls, one progress step each.
    void ResetChanged(KVFC::Tools::CProgressDlg& progress);
    void InvalidateSelectionBounds();
    // The node's successors along last links, first item, right and below, in that order.
    std::vector<std::pair<SElementNode*, LinkKind>> LastLinkChildren(SElementNode* node) const;

    CLayerTraverser fTraverser;
    std::vector<Controls::CDBControl*> fChanged;
    std::unordered_map<const SElementNode*, SNodeState> fStates;
};

}  // namespace RavidiDorodur::Library
