/*
 * Connects the module to the host's component model and wraps each non-reserved entry of the
 * host's table. The start-up asks the host, through the dispatcher's coded request, to write the
 * table's address into gKCOMTable, then looks up the main memory partition. Every accessor checks
 * both the table and the entry it calls, and answers a fixed fallback (4, 15, 0, true, an empty id
 * or nothing) when either is missing.
 */
#include "sdk/KCOM.h"

#include "kvmm/KVMM.h"
#include "sdk/HXTraversal.h"

// The callback the wrappers call through; the start-up saves and restores it around its own
// request, so the request leaves it as it was.
HostCallbackPtr gCurrentHostCallback = nullptr;
// Null until the host answers request 499; each accessor tests it before any call.
KCOMTable* gKCOMTable = nullptr;
KVMM::Partition* gMainPartition = nullptr;
Korvane::ISDK* gSDK = nullptr;

void SetCurrentHostCallback(HostCallbackPtr callback) { gCurrentHostCallback = callback; }

// Order matters here: the start-up runs while the previous callback is still current, then the new
// callback becomes current, and only then is the SDK interface kept.
void ConnectModuleGlobals(HostCallbackPtr callback, Korvane::ISDK* sdk) {
    InitializeHostSDK(callback);
    SetCurrentHostCallback(callback);
    gSDK = sdk;
}

int32_t InitializeHostSDK(HostCallbackPtr callback) {
    // Either step may give null; then the table keeps whatever it held before, and only the
    // partition lookup below happens.
    if (HostDispatcher dispatcher = GetHostDispatcher(callback)) {
        if (HostFunction raw = dispatcher(kSelectorHostRequest)) {
            // The start-up calls the coded request directly (it must not make the callback
            // current), with the same save and restore as every wrapper.
            auto request = reinterpret_cast<hx::HostFn<hx::rows::SendHostRequest>>(raw);
            HostCallbackPtr saved = gCurrentHostCallback;
            // The host writes the table's address through the pointer passed here; the request's
            // own result is not looked at.
            request(static_cast<uint16_t>(kRequestComponentTable), 0, reinterpret_cast<uint64_t>(&gKCOMTable), 1);
            gCurrentHostCallback = saved;
        }
    }
    // Runs whether or not the request ran, so the partition is looked up again on every start-up.
    gMainPartition = KVMM::Partition::GetPartitionByIdentifier("KVMainPartition", true);
    return 0;
}

int32_t KCOMUnusedFirstEntry(uint64_t a, uint64_t b, uint64_t c) {
    if (!gKCOMTable || !gKCOMTable->unusedFirst) return kKCOMNoTable;
    return gKCOMTable->unusedFirst(b, a, c);
}

int32_t KCOMQueryInterface(const KVIID& id, void** out) {
    if (!gKCOMTable) return kKCOMNoTable;
    if (!gKCOMTable->queryInterface) return kKCOMNoEntry;
    return gKCOMTable->queryInterface(&id, out);
}

void KCOMReleaseObject(IKVUnknown* object) {
    if (gKCOMTable && gKCOMTable->releaseObject) gKCOMTable->releaseObject(object);
}

int32_t KCOMRegisterClass(const KVIID& classID, const KVIID& kindID, void* moduleInfo, int32_t flag) {
    if (!gKCOMTable || !gKCOMTable->registerClass) return kKCOMNoTable;
    return gKCOMTable->registerClass(moduleInfo, &classID, &kindID, flag);
}

int32_t KCOMCountClasses(const KVIID& kindID) {
    if (!gKCOMTable || !gKCOMTable->countClasses) return 0;
    return gKCOMTable->countClasses(&kindID);
}

KVIID& KCOMGetClassID(KVIID& out, const KVIID& kindID, int32_t index) {
    // Cleared first, so that a missing table or entry yields the default identifier rather than
    // whatever the caller passed in.
    out = KVIID();
    if (gKCOMTable && gKCOMTable->getClassID) gKCOMTable->getClassID(&kindID, index, &out);
    return out;
}

bool KCOMUnusedBoolEntry(uint64_t a, uint64_t b, uint64_t c, uint64_t d) {
    // Without the table or the entry this answers true.
    if (!gKCOMTable || !gKCOMTable->unusedBool) return true;
    return gKCOMTable->unusedBool(a, b, c, d) != 0;
}

void KCOMUnusedVoidEntry(uint64_t a, uint64_t b, uint64_t c, uint64_t d) {
    if (gKCOMTable && gKCOMTable->unusedVoid) gKCOMTable->unusedVoid(a, b, c, d);
}

int64_t KCOMGetClassModulePath(const KVIID& classID, char16_t* buffer, int64_t size) {
    if (!gKCOMTable || !gKCOMTable->getClassModulePath) return 0;
    return gKCOMTable->getClassModulePath(&classID, buffer, size);
}

// The host receives pointers to these by-value copies, which live only until this call returns.
int32_t KCOMUnusedCallbackEntry(int32_t value, std::function<void()> first, std::function<void()> second) {
    if (!gKCOMTable || !gKCOMTable->unusedCallback) return kKCOMNoTable;
    return gKCOMTable->unusedCallback(value, &first, &second);
}
