/*
 * Wraps a host resource list behind a process-wide registry that counts the objects sharing it. A
 * build, or construction from a list id, registers a new key. Copies and assignments add one to
 * the other object's count. ReleaseList takes one off and, for an owned list, disposes of the host
 * list when the last sharer lets go. Item lookups pass the caller's 0-based index to the host as
 * index + 1. CallWithAnswer and CallWithCallback each give the host a plain function and a data
 * pointer, and the host calls that function back during the item call.
 */
#include "foundation/tools/KVResourceList.h"

#include <map>

#include "korvane/ISDK.h"
#include "sdk/HostBoundary.h"
#include "sdk/KCOM.h"

namespace KVFC::Tools {
namespace {

// One host list: count is the number of objects holding its key, and owned says whether the last
// release disposes of listID.
struct RegistryEntry {
    uint64_t count = 0;
    bool owned = false;
    int32_t listID = 0;
};

// entries is keyed by the objects' fKey values; lastKey is the last key handed out, so the next
// one is lastKey + 1.
struct Registry {
    std::map<uint64_t, RegistryEntry> entries;
    uint64_t lastKey = 0;
};

// Never destroyed: objects with static storage may release their lists after it would be.
Registry& GetRegistry() {
    static Registry* registry = new Registry();
    return *registry;
}

// The answer 1382 gives for CallWithAnswer: the value its data points to.
int32_t AnswerFromData(void*, int32_t* data) noexcept { return data ? *data : 0; }

// The caller's callback and data for one call of 1382; the host hands it back as the data.
struct ItemCallbackCall {
    KVResourceList::ItemCallback callback;
    int32_t* data;
    HostCallTunnel tunnel;
};

// What the host calls for CallWithCallback: the caller's callback under the guard; a failure
// answers 0 and is thrown again once the host has returned.
int32_t CallItemCallback(void* item, int32_t* context) noexcept {
    // The data is the ItemCallbackCall that CallWithCallback built on its own stack, cast back; it
    // lives until the host's call returns.
    auto* call = reinterpret_cast<ItemCallbackCall*>(context);
    if (!call) return 0;
    return call->tunnel.Call(HostEntry::kResourceListItem, int32_t{0},
                             [call, item] { return call->callback(item, call->data); });
}

}  // namespace

size_t KVResourceList::RegisteredLists() { return GetRegistry().entries.size(); }

KVResourceList::KVResourceList(int32_t listID) { Register(listID, false); }

KVResourceList::KVResourceList(const KVResourceList& other)
    : fCallback(other.fCallback), fCallbackData(other.fCallbackData) {
    // Only the list is shared here, since callback and data were copied in the initializer list.
    // An other object without a registered key leaves this one with key 0.
    ShareFrom(other);
}

KVResourceList& KVResourceList::operator=(const KVResourceList& other) {
    // Without this check, ReleaseList could erase a shared entry with count 1 before ShareFrom
    // looks it up.
    if (this == &other) return *this;
    ReleaseList();
    ShareFrom(other);
    return *this;
}

KVResourceList::~KVResourceList() {
    ReleaseList();
    fCallback = nullptr;
    fCallbackData = nullptr;
}

void KVResourceList::ShareFrom(const KVResourceList& other) {
    auto& entries = GetRegistry().entries;
    auto it = entries.find(other.fKey);
    if (other.fKey == 0 || it == entries.end()) {
        fKey = 0;
        return;
    }
    ++it->second.count;
    fKey = other.fKey;
    fListID = other.fListID;
}

void KVResourceList::Register(int32_t listID, bool owned) {
    Registry& registry = GetRegistry();
    // Key 0 means no list, so after the largest value the counter wraps to 1, not 0.
    const uint64_t key = registry.lastKey == ~uint64_t(0) ? 1 : registry.lastKey + 1;
    registry.lastKey = key;
    registry.entries[key] = RegistryEntry{1, owned, listID};
    fKey = key;
    fListID = listID;
}

void KVResourceList::ReleaseList() {
    auto& entries = GetRegistry().entries;
    auto it = fKey ? entries.find(fKey) : entries.end();
    if (it == entries.end()) return;
    // Example: two copies give count 2; the first release leaves 1, and the second erases the
    // entry and, when owned, disposes of the host list.
    if (it->second.count > 1) {
        --it->second.count;
    } else {
        // Lists passed to the constructor are not owned and stay with their caller; a build that
        // got list 0 from the host disposes of nothing.
        if (it->second.owned && it->second.listID != 0 && gSDK) gSDK->DisposeResourceList(it->second.listID);
        entries.erase(it);
    }
    fKey = 0;
}

int32_t KVResourceList::BuildResourceListFromSource(int16_t type, int64_t source) {
    // The old list is let go before the host builds the new one. Without an SDK the object
    // registers list 0 and answers a count of 0.
    ReleaseList();
    int32_t count = 0;
    Register(gSDK ? gSDK->BuildResourceListFromSource(type, source, &count) : 0, true);
    return count;
}

int32_t KVResourceList::BuildResourceList(int16_t type, int32_t selector, const TXString& name) {
    ReleaseList();
    int32_t count = 0;
    Register(gSDK ? gSDK->BuildResourceList(type, selector, name, &count) : 0, true);
    return count;
}

int32_t KVResourceList::BuildResourceList(int16_t type) { return BuildResourceList(type, 0, TXString()); }

int32_t KVResourceList::BuildResourceListFromSource2(int16_t type, int64_t source) {
    ReleaseList();
    int32_t count = 0;
    Register(gSDK ? gSDK->BuildResourceListFromSource2(type, source, &count) : 0, true);
    return count;
}

QNObjectHandle KVResourceList::GetResourceHandle(int32_t index) {
    // Callers count from 0 and the host from 1, so index 0 asks for item 1.
    return gSDK ? gSDK->GetResourceListItemHandle(fListID, index + 1) : nullptr;
}

void KVResourceList::GetResourceName2(int32_t index, TXString& name) {
    if (gSDK) gSDK->GetResourceListItemName2(fListID, index + 1, name);
}

void KVResourceList::GetResourceName(int32_t index, TXString& name) {
    if (gSDK) gSDK->GetResourceListItemName(fListID, index + 1, name);
}

void KVResourceList::GetResourceInfo(int32_t index, int64_t& value) {
    if (gSDK) gSDK->GetResourceListItemInfo(fListID, index + 1, &value);
}

int32_t KVResourceList::ListCall(int64_t argument) { return gSDK ? gSDK->ResourceListCall(fListID, argument) : 0; }

int32_t KVResourceList::ResourceCall(int32_t index) {
    return gSDK ? gSDK->ResourceListItemCall(fListID, index + 1) : 0;
}

int32_t KVResourceList::GetCount() {
    if (fListID == 0 || !gSDK) return 0;
    return gSDK->GetResourceListCount(fListID);
}

int32_t KVResourceList::FindByName(const TXString& name, int32_t defaultIndex) {
    // An empty or unbuilt list (count 0) goes straight to defaultIndex.
    const int32_t count = GetCount();
    for (int32_t i = 0; i < count; ++i) {
        TXString text;
        GetResourceName(i, text);
        text.TrimLeft();
        text.TrimRight();
        // The first name is tried before the second, and the lowest matching index wins.
        if (text.EqualNoCase(name)) return i;
        TXString second;
        GetResourceName2(i, second);
        second.TrimLeft();
        second.TrimRight();
        if (second.EqualNoCase(name)) return i;
    }
    return defaultIndex;
}

int32_t KVResourceList::CallWithAnswer(int32_t index, int32_t answer) {
    // The answer reaches the host as the data pointer, and AnswerFromData reads it back when the
    // host calls it.
    return gSDK ? gSDK->CallResourceListItem(fListID, index + 1, &AnswerFromData, &answer) : 0;
}

int32_t KVResourceList::CallWithCallback(int32_t index) {
    if (!gSDK) return 0;
    if (fCallback) {
        // The call record stays on this stack frame for the whole host call, so the pointer handed
        // to the host stays valid.
        ItemCallbackCall call{fCallback, static_cast<int32_t*>(fCallbackData), {}};
        const int32_t answer =
            gSDK->CallResourceListItem(fListID, index + 1, &CallItemCallback, reinterpret_cast<int32_t*>(&call));
        call.tunnel.RethrowIfFailed();
        return answer;
    }
    return gSDK->ResourceListItemCall2(fListID, index + 1);
}

void KVResourceList::SetCallback(ItemCallback callback, void* data) {
    fCallback = callback;
    fCallbackData = data;
}

}  // namespace KVFC::Tools
