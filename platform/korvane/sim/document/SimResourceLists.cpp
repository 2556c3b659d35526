/*
 * Builds the host's resource lists as snapshots of handles and serves them to the ISDK slots
 * below. Build gathers the live resources of one type from the active document and stores them
 * under a fresh id, together with that type and the document's epoch. Item follows a stored handle
 * only while the id is live, the epoch still matches and the handle still names a resource. Each
 * slot counts its call and most record their arguments; each then reads a list or answers the
 * value a test set with SetAnswer. Texture lists are also traced into the texture log as they are
 * built, read and disposed of.
 */
#include "SimResourceLists.h"

#include "SimDocument.h"
#include "SimSDK.h"
#include "SimTextures.h"
#include "sdk/TXString.h"

namespace KorvaneSim {

// A function-local static, so every caller shares one instance made on first use; Reset empties it
// between tests rather than replacing it.
SimResourceLists& GetResourceLists() {
    static SimResourceLists lists;
    return lists;
}

void ResetResourceLists() { GetResourceLists().Reset(); }

QNObjectHandle SimResourceLists::AddResource(int16_t type, const std::string& name, const std::string& name2) {
    SimDocument& document = GetDocument();
    SimDrawObject resource;
    resource.type = SimType::kResource;
    resource.resourceType = type;
    resource.secondName = name2;
    const QNObjectHandle handle = document.Add(resource);
    // An empty name skips SetName, so the resource goes into the document unnamed.
    if (!name.empty()) document.SetName(document.Peek(handle), name);
    return handle;
}

SimDrawObject* SimResourceLists::FindResource(QNObjectHandle handle) const {
    SimDrawObject* object = GetDocument().Peek(handle);
    // Only objects of type kResource pass; a handle that names an object of any other type gives
    // null.
    return object && object->type == SimType::kResource ? object : nullptr;
}

// The list keeps handles only, so a resource deleted after the build still counts in Count and
// reads as null through Item.
int32_t SimResourceLists::Build(int16_t type, int32_t* count) {
    std::vector<QNObjectHandle> items;
    for (SimDrawObject* object : GetDocument().LiveObjectsOfType(SimType::kResource))
        if (object->resourceType == type) items.push_back(object->Handle());
    if (count) *count = static_cast<int32_t>(items.size());
    // Pre-increment makes the first id 1 and keeps ids rising: after Reset, three builds give 1, 2
    // and 3, and disposing of list 2 does not free that id, so a stale id never names a newer
    // list.
    fLists[++fLastID] = std::move(items);
    fListTypes[fLastID] = type;
    fListEpochs[fLastID] = GetDocument().Epoch();
    if (type == kTextureResourceType)
        GetTextures().Record("list " + std::to_string(fLastID) + " of " + std::to_string(count ? *count : -1));
    return fLastID;
}

SimDrawObject* SimResourceLists::Item(int32_t listID, int32_t item) const {
    auto it = fLists.find(listID);
    // Items are 1-based: in a list of three, items 1 to 3 are read, while 0 and 4 give null.
    if (it == fLists.end() || item < 1 || static_cast<size_t>(item) > it->second.size()) return nullptr;
    // A handle of another document, or of this one before its reset, is followed nowhere.
    auto epoch = fListEpochs.find(listID);
    if (epoch == fListEpochs.end() || epoch->second != GetDocument().Epoch()) return nullptr;
    // FindResource checks the handle again, so a resource deleted since the build reads as null
    // here.
    return FindResource(it->second[static_cast<size_t>(item) - 1]);
}

int16_t SimResourceLists::TypeOf(int32_t listID) const {
    auto it = fListTypes.find(listID);
    return it == fListTypes.end() ? int16_t{0} : it->second;
}

int32_t SimResourceLists::Count(int32_t listID) const {
    auto it = fLists.find(listID);
    return it == fLists.end() ? 0 : static_cast<int32_t>(it->second.size());
}

void SimResourceLists::Dispose(int32_t listID) {
    // The trace is written before the maps are erased, because TypeOf reads fListTypes; the fLists
    // check keeps a second disposal of a texture list out of the texture log.
    if (TypeOf(listID) == kTextureResourceType && fLists.count(listID)) GetTextures().Record("dispose " + std::to_string(listID));
    fListTypes.erase(listID);
    fListEpochs.erase(listID);
    // Type and epoch are erased in every case; only a list that was live counts as a disposal, so
    // disposing of id 2 twice counts once and logs one misuse.
    if (fLists.erase(listID) == 0) {
        fMisuses.push_back("resource list " + std::to_string(listID) + " disposed of but not live");
        return;
    }
    ++fDisposals;
}

// A slot with no answer set replies 0.
int64_t SimResourceLists::AnswerOf(int32_t slot) const {
    auto it = fAnswers.find(slot);
    return it == fAnswers.end() ? 0 : it->second;
}

void SimResourceLists::Reset() {
    fLists.clear();
    fListTypes.clear();
    fListEpochs.clear();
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
    // The answer a test set is 64 bits and is narrowed to the slot's 32-bit result.
    return static_cast<int32_t>(GetResourceLists().AnswerOf(683));
}

int32_t SimSDK::BuildResourceList(int16_t type, int32_t selector, const TXString& name, int32_t* count) {
    Count(684);
    // The recorded call keeps the selector and name as "selector:name", with the type as its
    // argument: selector 2 and name "Wood" give "2:Wood".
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
    // Disposal records no call; besides the count, its only trace is what Dispose logs.
    GetResourceLists().Dispose(listID); }

void SimSDK::GetResourceListItemName(int32_t listID, int32_t item, TXString& name) {
    Count(687);
    // When the item cannot be read, name keeps whatever the caller put in it.
    if (SimDrawObject* resource = GetResourceLists().Item(listID, item)) name = resource->name.c_str();
}

void SimSDK::GetResourceListItemName2(int32_t listID, int32_t item, TXString& name) {
    Count(689);
    if (SimDrawObject* resource = GetResourceLists().Item(listID, item)) name = resource->secondName.c_str();
}

QNObject* SimSDK::GetResourceListItemHandle(int32_t listID, int32_t item) {
    Count(690);
    GetResourceLists().Record({690, listID, item, {}});
    SimDrawObject* resource = GetResourceLists().Item(listID, item);
    // A missing item answers null, and a texture list traces that null item too.
    const QNObjectHandle handle = resource ? resource->Handle() : nullptr;
    if (GetResourceLists().TypeOf(listID) == kTextureResourceType)
        GetTextures().Record("item " + std::to_string(listID) + " " + std::to_string(item) + " " + ObjectLabel(handle));
    return handle;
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
    SimDrawObject* resource = GetResourceLists().Item(listID, item);
    // The call is recorded before the callback check, so a null callback still shows in Calls;
    // with a callback, a missing item is passed as null rather than skipped.
    if (!callback) return 0;
    // The host's own frames cannot be unwound: an exception that reaches them is the module's fault.
    try {
        return callback(resource ? static_cast<void*>(resource->Handle()) : nullptr, data);
    } catch (...) {
        GetResourceLists().LogMisuse("an exception left the item callback of slot 1382 into the host");
        return 0;
    }
}

int32_t SimSDK::BuildResourceListFromSource(int16_t type, int64_t source, int32_t* count) {
    Count(1561);
    // The source goes only into the recorded call; the list is built from the type alone, as slot
    // 684 builds it.
    GetResourceLists().Record({1561, 0, source, {}});
    return GetResourceLists().Build(type, count);
}

void SimSDK::GetResourceListItemInfo(int32_t listID, int32_t item, int64_t* value) {
    Count(1787);
    GetResourceLists().Record({1787, listID, item, {}});
    // The pointer is written only when given.
    if (value) *value = GetResourceLists().AnswerOf(1787);
}

int32_t SimSDK::BuildResourceListFromSource2(int16_t type, int64_t source, int32_t* count) {
    Count(1799);
    GetResourceLists().Record({1799, 0, source, {}});
    return GetResourceLists().Build(type, count);
}

}  // namespace KorvaneSim
