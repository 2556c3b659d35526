/*
 * Keeps the simulated document's resources and the lists built from them, and routes the
 * resource-list slots of SimSDK to them through one shared instance. Build takes a snapshot of
 * pointers to the resources of a type under a fresh id. The item, count and name slots then read
 * that snapshot by 1-based index until Dispose drops it. Reset clears resources and lists
 * together, so no list outlives the resources it points at. Each slot counts its call and most
 * record it; the pass-through slots answer whatever a test set for their slot number.
 */
#include "SimResourceLists.h"

#include "SimSDK.h"
#include "sdk/TXString.h"

namespace KorvaneSim {

// One instance for the process, created on first use and shared by tests and the SDK slots.
SimResourceLists& GetResourceLists() {
    static SimResourceLists lists;
    return lists;
}

void ResetResourceLists() { GetResourceLists().Reset(); }

// Each resource gets its own heap-allocated storage word, and its handle is that word's address.
// Handles are therefore distinct and non-null, and they stay put when fResources grows, because
// the vector moves only the owning pointers.
QNObjectHandle SimResourceLists::AddResource(int16_t type, const std::string& name, const std::string& name2) {
    auto resource = std::make_unique<SimResource>();
    resource->type = type;
    resource->name = name;
    resource->name2 = name2;
    resource->storage = std::make_unique<int64_t>(0);
    fResources.push_back(std::move(resource));
    return fResources.back()->Handle();
}

// A linear search in which a null handle is never matched.
const SimResource* SimResourceLists::FindResource(QNObjectHandle handle) const {
    for (const auto& resource : fResources)
        if (handle && resource->Handle() == handle) return resource.get();
    return nullptr;
}

// The list holds the resources of the type in the order they were added; resources added later do
// not join it. Ids come from a pre-increment, so the first list is 1 and 0 stays unused; after
// Reset, numbering starts again at 1.
int32_t SimResourceLists::Build(int16_t type, int32_t* count) {
    std::vector<const SimResource*> items;
    for (const auto& resource : fResources)
        if (resource->type == type) items.push_back(resource.get());
    if (count) *count = static_cast<int32_t>(items.size());
    fLists[++fLastID] = std::move(items);
    return fLastID;
}

const SimResource* SimResourceLists::Item(int32_t listID, int32_t item) const {
    auto it = fLists.find(listID);
    // Items are 1-based: in a list of 3, item 1 is index 0 and item 3 is index 2, while item 0,
    // item 4 or a disposed list give null.
    if (it == fLists.end() || item < 1 || static_cast<size_t>(item) > it->second.size()) return nullptr;
    return it->second[static_cast<size_t>(item) - 1];
}

int32_t SimResourceLists::Count(int32_t listID) const {
    auto it = fLists.find(listID);
    return it == fLists.end() ? 0 : static_cast<int32_t>(it->second.size());
}

void SimResourceLists::Dispose(int32_t listID) {
    // A second disposal of the same id finds nothing to erase, so it is logged as a misuse and not
    // counted.
    if (fLists.erase(listID) == 0) {
        fMisuses.push_back("resource list " + std::to_string(listID) + " disposed of but not live");
        return;
    }
    ++fDisposals;
}

int64_t SimResourceLists::AnswerOf(int32_t slot) const {
    auto it = fAnswers.find(slot);
    return it == fAnswers.end() ? 0 : it->second;
}

void SimResourceLists::Reset() {
    fResources.clear();
    fLists.clear();
    fLastID = 0;
    fDisposals = 0;
    fAnswers.clear();
    fCalls.clear();
    fMisuses.clear();
}

// ---- the ISDK slots --------------------------------------------------------------------------

int32_t SimSDK::ResourceListCall(int32_t listID, int64_t argument) {
    Count(683);
    GetResourceLists().Record({683, listID, argument, {}});
    return static_cast<int32_t>(GetResourceLists().AnswerOf(683));
}

int32_t SimSDK::BuildResourceList(int16_t type, int32_t selector, const TXString& name, int32_t* count) {
    Count(684);
    // The selector and name survive only as text in the record; the list depends on the type
    // alone.
    GetResourceLists().Record({684, 0, type, std::to_string(selector) + ":" + name.GetCharPtr()});
    return GetResourceLists().Build(type, count);
}

int32_t SimSDK::ResourceListItemCall(int32_t listID, int32_t item) {
    Count(685);
    GetResourceLists().Record({685, listID, item, {}});
    return static_cast<int32_t>(GetResourceLists().AnswerOf(685));
}

void SimSDK::DisposeResourceList(int32_t listID) {
    Count(686);
    GetResourceLists().Dispose(listID); }

void SimSDK::GetResourceListItemName(int32_t listID, int32_t item, TXString& name) {
    Count(687);
    // Slots 687 and 689 are counted but not recorded; an unknown list or item leaves `name` as the
    // caller passed it.
    if (const SimResource* resource = GetResourceLists().Item(listID, item)) name = resource->name.c_str();
}

void SimSDK::GetResourceListItemName2(int32_t listID, int32_t item, TXString& name) {
    Count(689);
    if (const SimResource* resource = GetResourceLists().Item(listID, item)) name = resource->name2.c_str();
}

QNObject* SimSDK::GetResourceListItemHandle(int32_t listID, int32_t item) {
    Count(690);
    GetResourceLists().Record({690, listID, item, {}});
    const SimResource* resource = GetResourceLists().Item(listID, item);
    return resource ? resource->Handle() : nullptr;
}

int32_t SimSDK::ResourceListItemCall2(int32_t listID, int32_t item) {
    Count(691);
    GetResourceLists().Record({691, listID, item, {}});
    return static_cast<int32_t>(GetResourceLists().AnswerOf(691));
}

int32_t SimSDK::GetResourceListCount(int32_t listID) {
    Count(693);
    GetResourceLists().Record({693, listID, 0, {}});
    return GetResourceLists().Count(listID);
}

int32_t SimSDK::CallResourceListItem(int32_t listID, int32_t item, Korvane::ResourceItemCallback callback,
                                     int32_t* data) {
    Count(1382);
    GetResourceLists().Record({1382, listID, item, {}});
    const SimResource* resource = GetResourceLists().Item(listID, item);
    // The call is recorded even without a callback; an item not in the list reaches the callback
    // as a null resource.
    if (!callback) return 0;
    return callback(resource ? static_cast<void*>(resource->Handle()) : nullptr, data);
}

int32_t SimSDK::BuildResourceListFromSource(int16_t type, int64_t source, int32_t* count) {
    Count(1561);
    GetResourceLists().Record({1561, 0, source, {}});
    return GetResourceLists().Build(type, count);
}

void SimSDK::GetResourceListItemInfo(int32_t listID, int32_t item, int64_t* value) {
    Count(1787);
    GetResourceLists().Record({1787, listID, item, {}});
    if (value) *value = GetResourceLists().AnswerOf(1787);
}

int32_t SimSDK::BuildResourceListFromSource2(int16_t type, int64_t source, int32_t* count) {
    Count(1799);
    GetResourceLists().Record({1799, 0, source, {}});
    return GetResourceLists().Build(type, count);
}

}  // namespace KorvaneSim
