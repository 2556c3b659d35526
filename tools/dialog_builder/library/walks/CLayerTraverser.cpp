/*
 * Reads one layer in a fixed order: each control object becomes a node, the nodes are sorted by
 * id, a root is chosen by position, and the nodes are then linked through the right and bottom
 * UUIDs each control stores, with a group's content found by containment. The visited flag set
 * while linking is the only thing that separates created controls from unreached ones. The two
 * relation walks keep their own seen sets and never touch that flag. fNodes owns every node; the
 * links and the UUID map only point into it.
 */
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"

#include "tools/dialog_builder/controls/CControlData.h"

#include <utility>

#include "foundation/objects/KVLayerObj.h"
#include "foundation/objects/KVObjectIterator.h"
#include "foundation/objects/KVParametricObj.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/controls/CLayerControlIndex.h"
#include "tools/dialog_builder/controls/ExchangeSort.h"

namespace RavidiDorodur::Library {

using Controls::CDBControl;
using KVFC::KVObjects::KVLayerObj;
using KVFC::KVObjects::KVObjectIterator;
using KVFC::KVObjects::KVParametricObj;
using KVFC::Math::KVPoint2D;
using KVFC::Math::KVRectangle2D;

SElementNode::SElementNode() = default;
SElementNode::~SElementNode() = default;

// The sort comes before the root search because FindFirstItem keeps the earlier node on equal
// distances, so ties go to the lower id. BuildRelations relies on fByUUID, which CollectControls
// fills.
CLayerTraverser::CLayerTraverser(QNObjectHandle layer) {
    CollectControls(layer);
    SortByID();
    fRoot = FindFirstItem(nullptr);
    BuildRelations(nullptr, fRoot);
}

CLayerTraverser::~CLayerTraverser() {
    // The map is emptied first so that none of its pointers outlives the node it points to.
    fByUUID.clear();
    fNodes.clear();
}

void CLayerTraverser::UseUTF8Texts() {
    for (const std::unique_ptr<SElementNode>& node : fNodes)
        if (node->data) Controls::UseUTF8Texts(*node->data);
}

void CLayerTraverser::CollectControls(QNObjectHandle layer) {
    // A handle that is not a layer leaves no nodes: the root is null and each walk reports only
    // OnBegin and OnEnd.
    if (!KVLayerObj::IsLayerObject(layer)) return;
    for (KVObjectIterator it = KVLayerObj(layer).GetMemberIterator(); *it; ++it) {
        if (!KVParametricObj::IsParametricObject(*it, Controls::kControlObjectName)) continue;
        auto node = std::make_unique<SElementNode>();
        node->control = std::make_unique<CDBControl>(*it);
        node->control->Load();
        node->data = node->control->GetData();
        // The node and its control are released here and never reach fNodes or the map.
        if (!node->data) continue;  // no definition for its type
        node->id = node->data->id;
        node->control->GetBounds(node->bounds);
        // emplace keeps an existing key, and keys compare without case, so every link to a
        // repeated UUID reaches the control collected first.
        fByUUID.emplace(node->data->__UUID, node.get());  // the first of a UUID stays
        fNodes.push_back(std::move(node));
    }
}

// The exchange sort's order by unsigned id: the order of equal ids follows from it and the layer's.
void CLayerTraverser::SortByID() {
    Controls::ExchangeSort(fNodes, [](const std::unique_ptr<SElementNode>& node) { return node->id; });
}

SElementNode* CLayerTraverser::FindFirstItem(const SElementNode* group) const {
    KVRectangle2D reference;
    if (group) {
        reference = group->bounds;
    } else {
        // Moving the reference two units left of the layout's corner keeps the control sitting at
        // that corner more than one unit away, so the distance rule below does not skip it.
        for (const auto& node : fNodes) reference.Unite(node->bounds);
        const KVPoint2D corner = reference.GetTopLeft();
        reference.Unite(corner.x - 2, corner.y + 2);
    }
    const KVPoint2D origin = reference.GetTopLeft();
    SElementNode* best = nullptr;
    double bestDistance = 0;
    for (const auto& node : fNodes) {
        const KVPoint2D corner = node->bounds.GetTopLeft();
        // Only controls whose top-left corner lies inside the group count as its content.
        if (group && !group->bounds.IsPtInside(corner)) continue;
        const double distance = origin.DistanceTo(corner);
        // For a group this skips the group itself: its corner is the origin, at distance 0.
        // Example: for a group at (0,0), an item at (0.5,0) is skipped and one at (3,4) is chosen
        // at distance 5.
        if (distance <= 1) continue;
        // The strict comparison keeps the earlier node in id order on a tie; with no candidates
        // the result is null.
        if (!best || distance < bestDistance) {
            best = node.get();
            bestDistance = distance;
        }
    }
    return best;
}

SElementNode* CLayerTraverser::FindByUUID(const TXString& uuid) const {
    auto it = fByUUID.find(uuid);
    // An unknown UUID gives null, which ends that link.
    return it != fByUUID.end() ? it->second : nullptr;
}

// Each node is processed once and takes the parent of the first path that reaches it; links are
// recorded whatever their target's state.
void CLayerTraverser::BuildRelations(SElementNode* parent, SElementNode* node) {
    // The below chain is followed in this loop, while group content and right neighbours recurse.
    // A node that is already visited stops the chain, which is why cyclic links end.
    while (node && !node->visited) {
        node->visited = true;
        node->parent = parent;
        if (node->control->IsGroup()) {
            node->firstGroupItem = FindFirstItem(node);
            // The first item gets the group as parent only if no earlier path has reached it.
            BuildRelations(node, node->firstGroupItem);
        }
        node->right = FindByUUID(node->data->__RightUUID);
        node->below = FindByUUID(node->data->__BottomUUID);
        BuildRelations(parent, node->right);
        node = node->below;
    }
}

void CLayerTraverser::Traverse(IElementsListener* listener) {
    if (!listener) return;
    listener->OnBegin();
    for (const auto& node : fNodes)
        if (node->control) listener->OnElement(node->control.get());
    listener->OnEnd();
}

void CLayerTraverser::TraverseCreated(IElementsListener* listener) {
    if (!listener) return;
    listener->OnBegin();
    for (const auto& node : fNodes)
        if (node->control && node->visited) listener->OnElement(node->control.get());
    listener->OnEnd();
}

std::vector<CDBControl*> CLayerTraverser::GetUnreachedControls() const {
    std::vector<CDBControl*> unreached;
    for (const auto& node : fNodes)
        if (node->control && !node->visited) unreached.push_back(node->control.get());
    return unreached;
}

void CLayerTraverser::TraverseByRelations(IElementsListener* listener) {
    if (!listener) return;
    listener->OnBegin();
    Seen seen;
    WalkElements(fRoot, listener, seen);
    listener->OnEnd();
}

void CLayerTraverser::TraverseRelations(IElementRelationsListener* listener) {
    if (!listener) return;
    listener->OnBegin();
    Seen seen;
    Seen onPath;
    WalkRelations(fRoot, listener, seen, onPath);
    listener->OnEnd();
}

void CLayerTraverser::WalkElements(SElementNode* node, IElementsListener* listener, Seen& seen) {
    // A node that is already in `seen` ends the chain, so a node is never reported or expanded
    // twice.
    for (; node && seen.insert(node).second; node = node->below) {
        listener->OnElement(node->control.get());
        WalkElements(node->firstGroupItem, listener, seen);
        WalkElements(node->right, listener, seen);
    }
}

void CLayerTraverser::WalkRelations(SElementNode* node, IElementRelationsListener* listener, Seen& seen,
                                    Seen& onPath) {
    // `chain` records which nodes this call added to `onPath`, so that only those are removed on
    // return. A node therefore stays on the path while its group content, its right neighbours and
    // the rest of its below chain are walked.
    std::vector<const SElementNode*> chain;
    const auto forward = [&onPath](const SElementNode* target) { return target && !onPath.count(target); };
    for (; node && seen.insert(node).second; node = node->below) {
        chain.push_back(node);
        onPath.insert(node);
        if (CDBControl* control = node->control.get()) {
            CDBControl* parent = GetNodeControl(node->parent);
            // A link to a node that was seen earlier but is off the path is still reported.
            // Example: if A's right is B and B's below is A, then A is still on the path when B is
            // reached, so B→A is not reported.
            CDBControl* item = forward(node->firstGroupItem) ? GetNodeControl(node->firstGroupItem) : nullptr;
            CDBControl* right = forward(node->right) ? GetNodeControl(node->right) : nullptr;
            CDBControl* below = forward(node->below) ? GetNodeControl(node->below) : nullptr;
            if (item) listener->OnFirstGroupItem(parent, control, item);
            if (right) listener->OnRightItem(parent, control, right);
            if (below) listener->OnBelowItem(parent, control, below);
        }
        WalkRelations(node->firstGroupItem, listener, seen, onPath);
        WalkRelations(node->right, listener, seen, onPath);
    }
    for (const SElementNode* passed : chain) onPath.erase(passed);
}

CDBControl* CLayerTraverser::GetRootControl() const { return GetNodeControl(fRoot); }

uint64_t CLayerTraverser::GetMaxID() const {
    if (fNodes.empty()) return 0;
    uint64_t largest = fNodes.front()->id;
    for (const auto& node : fNodes)
        if (node->id > largest) largest = node->id;
    return largest;
}

// The regenerations keep names, UUIDs and ids unique through one index of the layer.
void CLayerTraverser::ResetControls() {
    std::vector<QNObjectHandle> queued;
    queued.reserve(fNodes.size());
    for (const auto& node : fNodes)
        if (node->control) queued.push_back(node->control->GetHandle());
    // The index is given every handle before the first ResetObject, so each regeneration is
    // checked against all of the layer's controls.
    Controls::CLayerControlIndex::Begin(queued);
    for (const auto& node : fNodes)
        if (node->control) node->control->ResetObject();
}

CDBControl* CLayerTraverser::GetControlAt(size_t index) const {
    // The index counts in id order; an index past the end gives null.
    return index < fNodes.size() ? fNodes[index]->control.get() : nullptr;
}

}  // namespace RavidiDorodur::Library
