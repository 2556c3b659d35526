/*
 * Keeps a shared index for each layer of its control identities (name, UUID, id) and of its link
 * objects. With it, a batch of regenerations can normalise names, UUIDs and ids without walking
 * the layer once for each control. Both Begin overloads and End clear the static map.
 * ForRegeneration erases a layer's index when asked about a control it does not expect, and may
 * then build a fresh one. Each index keeps an expected set: Regenerated removes controls from it
 * and drops the index once it is empty. The lookup multimaps are kept in step by Remember and
 * Forget, and by AddLink and RemoveLink.
 */
#include "tools/dialog_builder/controls/CLayerControlIndex.h"

#include <algorithm>
#include <climits>

#include "foundation/objects/KVLayerObj.h"
#include "foundation/objects/KVObjectIterator.h"
#include "foundation/objects/KVParametricObj.h"
#include "foundation/objects/ObjectVariables.h"
#include "tools/dialog_builder/controls/CDBControl.h"

namespace RavidiDorodur::Controls {

using KVFC::KVObjects::KVParametricObj;

std::map<QNObjectHandle, std::unique_ptr<CLayerControlIndex>> CLayerControlIndex::sByLayer;

// Indexes the layer once and expects only those queued handles that are controls of it; with none
// of them, or with a null layer or an empty queue, the map stays empty.
void CLayerControlIndex::Begin(QNObjectHandle layer, const std::vector<QNObjectHandle>& queued) {
    sByLayer.clear();
    if (!layer || queued.empty()) return;
    std::unique_ptr<CLayerControlIndex> index(new CLayerControlIndex(layer));
    for (QNObjectHandle control : queued)
        if (index->fIdentities.count(control) != 0) index->fExpected.insert(control);
    if (!index->fExpected.empty()) sByLayer[layer] = std::move(index);
}

// Uses the layer of the first queued control and passes the whole queue on, where non-controls are
// filtered out; with no control queued, the map is cleared.
void CLayerControlIndex::Begin(const std::vector<QNObjectHandle>& queued) {
    for (QNObjectHandle object : queued)
        if (KVParametricObj::IsParametricObject(object, kControlObjectName))
            return Begin(KVParametricObj(object).GetParentLayer(), queued);
    End();
}

// A layer's index is reused only while it still expects this control, and dropped otherwise. A new
// index is built only on the control's first recalculation, and only when another control of the
// layer has not yet recalculated; in every other case this returns null.
CLayerControlIndex* CLayerControlIndex::ForRegeneration(QNObjectHandle control, bool first) {
    const QNObjectHandle layer = KVParametricObj(control).GetParentLayer();
    if (!layer) return nullptr;
    auto found = sByLayer.find(layer);
    if (found != sByLayer.end()) {
        if (found->second->fExpected.count(control) != 0) return found->second.get();
        sByLayer.erase(found);
    }
    if (!first || !OthersAwaitFirstRegeneration(layer, control)) return nullptr;
    // The host regenerates the controls it made in one pass: those of the layer not yet
    // regenerated are the ones still to come.
    std::unique_ptr<CLayerControlIndex> index(new CLayerControlIndex(layer));
    // The current control is added explicitly because OnRecalculate has already set its variable
    // before this call.
    for (QNObjectHandle other : index->fControls)
        if (other == control || !KVFC::KVObjects::ObjectVariables::ReadBool(other, kRecalculatedVariable, false))
            index->fExpected.insert(other);
    return (sByLayer[layer] = std::move(index)).get();
}

// Stops at the first such control: a layer of regenerated controls costs one read of each.
bool CLayerControlIndex::OthersAwaitFirstRegeneration(QNObjectHandle layer, QNObjectHandle control) {
    for (KVFC::KVObjects::KVObjectIterator it = KVFC::KVObjects::KVLayerObj(layer).GetMemberIterator(); *it; ++it)
        if (*it != control && KVParametricObj::IsParametricObject(*it, kControlObjectName) &&
            !KVFC::KVObjects::ObjectVariables::ReadBool(*it, kRecalculatedVariable, false))
            return true;
    return false;
}

void CLayerControlIndex::Regenerated(QNObjectHandle control) {
    // The first index expecting the control loses it and is erased once empty; the loop returns
    // right after the erase, so the invalidated iterator is never advanced.
    for (auto it = sByLayer.begin(); it != sByLayer.end(); ++it)
        if (it->second->fExpected.erase(control) != 0) {
            if (it->second->fExpected.empty()) sByLayer.erase(it);
            return;
        }
}

void CLayerControlIndex::End() { sByLayer.clear(); }

// One walk of the layer: each control's identity read once, each link's two references once.
CLayerControlIndex::CLayerControlIndex(QNObjectHandle layer) {
    for (KVFC::KVObjects::KVObjectIterator it = KVFC::KVObjects::KVLayerObj(layer).GetMemberIterator(); *it; ++it) {
        const QNObjectHandle object = *it;
        if (KVParametricObj::IsParametricObject(object, kControlObjectName)) {
            SControlIdentity identity;
            identity.Load(object);
            fControls.push_back(object);
            Remember(object, identity);
        } else if (KVParametricObj::IsParametricObject(object, kLinkObjectName)) {
            KVParametricObj link(object);
            // The link's two reference texts are read once and kept in fLinkKeys, so removal can
            // find its multimap entries without reading the object again.
            AddLink(object, link.GetParamString(TXString("ParentObj")), link.GetParamString(TXString("RelatedObj")));
        }
    }
}

template <class Map>
void CLayerControlIndex::Erase(Map& texts, const TXString& key, QNObjectHandle handle) {
    // Removes only this handle's entry among those sharing the key; other controls with the same
    // text stay indexed.
    auto [first, last] = texts.equal_range(key);
    for (; first != last; ++first)
        if (first->second == handle) {
            texts.erase(first);
            return;
        }
}

void CLayerControlIndex::CollectLinks(const TXString& uuid, std::vector<QNObjectHandle>& right,
                                      std::vector<QNObjectHandle>& bottom, std::vector<QNObjectHandle>& related) const {
    // An empty UUID matches nothing, in line with AddLink never indexing empty references.
    if (uuid.GetLength() == 0) return;
    for (auto [it, last] = fLinksByParent.equal_range(uuid); it != last; ++it)
        (KVParametricObj(it->second).GetParamLong(TXString("ParentMode")) == 0 ? right : bottom).push_back(it->second);
    for (auto [it, last] = fLinksByRelated.equal_range(uuid); it != last; ++it) {
        // A link whose parent is the control too is one of its own.
        auto keys = fLinkKeys.find(it->second);
        if (keys != fLinkKeys.end() && keys->second.first.GetLength() != 0 &&
            keys->second.first.CompareNoCase(uuid.GetCharPtr()) == 0)
            continue;
        related.push_back(it->second);
    }
}

QNObjectHandle CLayerControlIndex::FindControl(const TXString& uuid, QNObjectHandle except) const {
    if (uuid.GetLength() == 0) return nullptr;
    QNObjectHandle found = nullptr;
    // Equal keys keep insertion order, so with several other holders of the UUID the last inserted
    // is returned; it is null when only except has it.
    for (auto [it, last] = fUUIDs.equal_range(uuid); it != last; ++it)
        if (it->second != except) found = it->second;
    return found;
}

TXString CLayerControlIndex::FirstFreeNumberedName(const TXString& base) {
    // fNextNumbers keeps, for each base, the next number to try; with numbers 1 and 2 taken for a
    // base, the first call tries 1, 2 and 3, returns the name with 3 and stores 4.
    int32_t& next = fNextNumbers[base];
    int32_t number = std::max(next, 1);
    TXString name = NumberedName(base, number);
    while (HasName(name)) name = NumberedName(base, ++number);
    next = number + 1;
    return name;
}

void CLayerControlIndex::Forget(QNObjectHandle control) {
    auto found = fIdentities.find(control);
    if (found == fIdentities.end()) return;
    const SControlIdentity& identity = found->second;
    Erase(fNames, identity.constName, control);
    if (!fNextNumbers.empty() && !HasName(identity.constName)) {
        // A freed "base" + number opens that number again for the base: each split of the name's
        // trailing digits is a base it may belong to.
        const std::u16string name = CharactersOf(identity.constName);
        int64_t number = 0, scale = 1;
        // For "Box12" the splits are base "Box1" with 2 and base "Box" with 12; each known base
        // whose next number is higher is lowered to it, and digits stop being added once the scale
        // passes INT32_MAX.
        for (size_t end = name.size(); end > 0 && name[end - 1] >= u'0' && name[end - 1] <= u'9' && scale <= INT32_MAX;
             --end, scale *= 10) {
            number += (name[end - 1] - u'0') * scale;
            if (name[end - 1] == u'0' || number > INT32_MAX) continue;  // no base numbers from 0 or past the range
            auto base = fNextNumbers.find(TXString(name.substr(0, end - 1).c_str()));
            if (base != fNextNumbers.end() && base->second > number) base->second = static_cast<int32_t>(number);
        }
    }
    Erase(fUUIDs, identity.__UUID, control);
    // Ids are narrowed to 32 bits just as Remember stored them.
    auto [first, last] = fIDs.equal_range(static_cast<int32_t>(identity.id));
    for (; first != last; ++first)
        if (first->second == control) {
            fIDs.erase(first);
            break;
        }
    fIdentities.erase(found);
}

void CLayerControlIndex::Remember(QNObjectHandle control, const SControlIdentity& identity) {
    // Forgetting first leaves a single entry per table for the control when its identity changes.
    Forget(control);
    fIdentities.emplace(control, identity);
    fNames.emplace(identity.constName, control);
    fUUIDs.emplace(identity.__UUID, control);
    fIDs.emplace(static_cast<int32_t>(identity.id), control);
}

// Ids are read sign-extended from the 32-bit parameter, so each key stands for one id exactly.
bool CLayerControlIndex::HasID(uint64_t id) const {
    const int64_t value = static_cast<int64_t>(id);
    // An id outside the 32-bit range cannot be a key, so it counts as absent.
    if (value < INT32_MIN || value > INT32_MAX) return false;
    return fIDs.count(static_cast<int32_t>(value)) != 0;
}

// INT64_MIN on an empty table lies below every possible key.
int64_t CLayerControlIndex::LargestID() const { return fIDs.empty() ? INT64_MIN : fIDs.rbegin()->first; }

// Walks the sorted ids from first while they run on without a gap: with ids 3, 4 and 6 and first
// 3, free goes 3, 4, 5, stops at 6 and returns 5; a run reaching past INT32_MAX is clamped to it.
int32_t CLayerControlIndex::LowestFreeIDFrom(int32_t first) const {
    int64_t free = first;
    for (auto it = fIDs.lower_bound(first); it != fIDs.end() && it->first <= free; ++it)
        if (it->first == free) ++free;
    return static_cast<int32_t>(std::min<int64_t>(free, INT32_MAX));
}

void CLayerControlIndex::ShiftIDsFrom(int32_t own) {
    // Every id from own up to but not including INT32_MAX rises by one, on the object and in both
    // tables; the range is copied out and erased before reinsertion, so each moved entry is
    // inserted exactly once.
    std::vector<std::pair<int32_t, QNObjectHandle>> moved(fIDs.lower_bound(own), fIDs.lower_bound(INT32_MAX));
    fIDs.erase(fIDs.lower_bound(own), fIDs.lower_bound(INT32_MAX));
    for (const auto& [id, control] : moved) {
        KVParametricObj(control).SetParamLong(TXString("id"), id + 1);
        fIdentities[control].id = static_cast<uint64_t>(static_cast<int64_t>(id + 1));
        fIDs.emplace(id + 1, control);
    }
}

void CLayerControlIndex::AddLink(QNObjectHandle link, const TXString& parent, const TXString& related) {
    // Removing first lets the same link be added again when its references change, without stale
    // entries.
    RemoveLink(link);
    fLinkKeys.emplace(link, std::make_pair(parent, related));
    // Empty references stay in fLinkKeys but go into neither multimap.
    if (parent.GetLength() != 0) fLinksByParent.emplace(parent, link);
    if (related.GetLength() != 0) fLinksByRelated.emplace(related, link);
}

void CLayerControlIndex::RemoveLink(QNObjectHandle link) {
    auto found = fLinkKeys.find(link);
    if (found == fLinkKeys.end()) return;
    Erase(fLinksByParent, found->second.first, link);
    Erase(fLinksByRelated, found->second.second, link);
    fLinkKeys.erase(found);
}

}  // namespace RavidiDorodur::Controls
