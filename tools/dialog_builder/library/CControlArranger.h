// CControlArranger: turns the relations of a laid-out dialog into a tidy drawing. Arrange places
// every control where its right and below relations and its group put it, sizes groups around
// their content, recomputes the relation handles, parks the controls no relation reaches in a
// column left of the origin and regenerates the objects; Renumber gives the controls consecutive
// ids in relation order. Both work on the snapshot the traverser took at construction.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "foundation/math/KVRectangle2D.h"
#include "korvane/HostRecords.h"
#include "tools/dialog_builder/library/CLayerTraverser.h"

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
    // A node already on the walk's current path ends it: relations may form a cycle. A node
    // reached by two paths is still visited once per path.
    using Path = std::unordered_set<const SElementNode*>;

    void PlaceControls(SElementNode* node, KVFC::Math::KVRectangle2D& extent, Path& path);
    void ComputeControlPoints(SElementNode* node, Path& path);
    void PlaceStrayControls();
    void StoreControlPoints();
    void NumberControls(SElementNode* node, int32_t& next, Path& path);
    void InvalidateSelectionBounds();

    CLayerTraverser fTraverser;
    std::vector<Controls::CDBControl*> fChanged;
};

}  // namespace RavidiDorodur::Library
