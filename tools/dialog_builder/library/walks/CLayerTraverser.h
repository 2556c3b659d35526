// CLayerTraverser: the one way to read a laid-out dialog. It takes a snapshot of the control
// objects of a layer (each loaded and normalised), orders them by id, finds the layout's first
// element, turns the right and bottom links that controls keep by UUID and the geometric
// containment of group controls into a tree, and feeds listeners: element by element in id order
// or in relation order, or relation by relation. It owns every control it made until it ends.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "foundation/math/KVRectangle2D.h"
#include "korvane/HostRecords.h"
#include "sdk/TXString.h"
#include "tools/dialog_builder/library/walks/ILayoutListeners.h"

namespace RavidiDorodur::Controls {
class CControlData;
}

namespace RavidiDorodur::Library {

struct SElementNode {
    uint64_t id = 0;
    SElementNode* parent = nullptr;
    SElementNode* right = nullptr;
    SElementNode* below = nullptr;
    SElementNode* firstGroupItem = nullptr;
    std::unique_ptr<Controls::CDBControl> control;
    Controls::CControlData* data = nullptr;
    KVFC::Math::KVRectangle2D bounds;
    bool visited = false;  // reached from the first element: the scripts create it

    SElementNode();
    ~SElementNode();
};

class CLayerTraverser {
public:
    explicit CLayerTraverser(QNObjectHandle layer);
    CLayerTraverser(const CLayerTraverser&) = delete;
    CLayerTraverser& operator=(const CLayerTraverser&) = delete;
    virtual ~CLayerTraverser();

    // Every control once, in ascending id order.
    void Traverse(IElementsListener* listener);
    // The controls a link reaches from the first element, in ascending id order: the ones the
    // generated scripts create, and so the only ones they may address.
    void TraverseCreated(IElementsListener* listener);
    // The controls no link reaches, in ascending id order: the scripts do not create them.
    std::vector<Controls::CDBControl*> GetUnreachedControls() const;
    // From the first element: an element, its group's content, everything to its right, then the
    // element below it. An element reached by a second link is not reported again.
    void TraverseByRelations(IElementsListener* listener);
    // The relations of the elements in the order of TraverseByRelations: each element's links once.
    void TraverseRelations(IElementRelationsListener* listener);

    // Every control's texts become the UTF-8 of their characters (Controls::UseUTF8Texts): the
    // exports build their UTF-8 lines from them.
    void UseUTF8Texts();

    Controls::CDBControl* GetRootControl() const;
    uint64_t GetMaxID() const;
    // Has the host regenerate every control, in id order.
    void ResetControls();

    SElementNode* GetRootNode() const { return fRoot; }
    static SElementNode* GetFirstGroupItem(const SElementNode* node) { return node ? node->firstGroupItem : nullptr; }
    static SElementNode* GetRightItem(const SElementNode* node) { return node ? node->right : nullptr; }
    static SElementNode* GetBelowItem(const SElementNode* node) { return node ? node->below : nullptr; }
    static Controls::CDBControl* GetNodeControl(const SElementNode* node) {
        return node ? node->control.get() : nullptr;
    }
    size_t GetCount() const { return fNodes.size(); }
    Controls::CDBControl* GetControlAt(size_t index) const;

private:
    void CollectControls(QNObjectHandle layer);
    void SortByID();
    // The element nearest to the corner of the area (the whole layout when null), more than one
    // unit away from it.
    SElementNode* FindFirstItem(const SElementNode* group) const;
    void BuildRelations(SElementNode* parent, SElementNode* node);
    SElementNode* FindByUUID(const TXString& uuid) const;
    // Both walks expand a node the first time a link reaches it and pass it by afterwards, so a
    // control reached by several links is reported (and its links written) once, cyclic links
    // end, and a walk costs time linear in nodes plus links.
    using Seen = std::unordered_set<const SElementNode*>;
    void WalkElements(SElementNode* node, IElementsListener* listener, Seen& seen);
    // `onPath` holds the controls the walk came through to this one: a link back to one of them
    // would place a control beside or below itself, which the host refuses, so it is not reported.
    void WalkRelations(SElementNode* node, IElementRelationsListener* listener, Seen& seen, Seen& onPath);

    // UUIDs ordered as TXString::CompareNoCase orders them.
    struct NoCaseOrder {
        bool operator()(const TXString& a, const TXString& b) const { return a.CompareNoCase(b.GetCharPtr()) < 0; }
    };

    SElementNode* fRoot = nullptr;
    std::vector<std::unique_ptr<SElementNode>> fNodes;
    std::map<TXString, SElementNode*, NoCaseOrder> fByUUID;
};

}  // namespace RavidiDorodur::Library
