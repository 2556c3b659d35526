/*
 * Implements the simulated host as a process-wide SimHost made on first use. Its slot array
 * answers the module's dispatcher by selector, and its component-model table takes class
 * registrations and interface queries. Its State holds the SDK object, the menu class list, the
 * host memory store and the id indexes. Reset releases part definitions, empties slots,
 * registrations, objects, memory and modules, and resets each part. InstallDefaults then lets each
 * part install its functions and installs the memory selectors afterwards, replacing any a part
 * put there. Modules come from dlopen or a linked entry, and the module pointer passed as module
 * info ties each registration to its module.
 */
#include "SimHost.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "SimParts.h"
#include "SimSDK.h"
#include "sdk/HXMemory.h"
#include "sdk/HXTraversal.h"
#include "win/TickCount.h"

namespace KorvaneSim {

// Not file-local: SimHost::State, a member of a class the header declares, holds them.
class SimMenuClassIDList final : public Korvane::IMenuClassIDList {
public:
    // Counts only: the list is a member of State, so Release never frees it, and a test reads
    // MenuListRefCount to see whether the module let go.
    int32_t AddRef() override { return ++refCount; }
    int32_t Release() override { return --refCount; }
    int32_t AddClassID(const KVIID& classID) override {
        ids.push_back(classID);
        return 0;
    }
    int32_t refCount = 0;
    std::vector<KVIID> ids;
};

// Host memory: plain blocks and relocatable handles, each tracked so tests see leaks.
struct HostMemory {
    std::map<void*, uint64_t> blocks;
    uint64_t blockRequests = 0;  // selector 503 calls since the switch was set
    uint64_t failingRequest = 0; // the request that answers null; 0 for none
    struct Handle {
        char* bytes = nullptr;
        uint64_t size = 0;
        bool locked = false;
        bool partition = false;  // the block is the host partition's
    };
    // Keyed by the address of the Handle's bytes field. The Handle sits behind a unique_ptr, so
    // that address stays fixed while the map changes, and a Resize that moves the block is seen
    // through the same handle.
    std::map<HXHandle, std::unique_ptr<Handle>> handles;
    SimHost::HandleSizeSource foreignSizes;

    static void FreeBytes(Handle& handle) {
        if (handle.partition)
            SimHost::Get().MainPartition()->Deallocate(handle.bytes);
        else
            std::free(handle.bytes);
        handle.bytes = nullptr;
    }
    // Frees every block and handle and ends the failure switch; foreignSizes is kept.
    void Clear() {
        for (auto& [p, size] : blocks) std::free(p);
        blocks.clear();
        blockRequests = 0;
        failingRequest = 0;
        for (auto& [h, handle] : handles) FreeBytes(*handle);
        handles.clear();
    }
    // A new size for a handle's block, kept where it was allocated; false leaves it as it was.
    static bool Resize(Handle& handle, uint64_t size) {
        if (!handle.partition) {
            // A size of 0 still asks realloc for one byte, while the recorded size becomes 0.
            char* grown = static_cast<char*>(std::realloc(handle.bytes, size ? size : 1));
            if (!grown) return false;
            handle.bytes = grown;
        } else {
            // A partition block is moved rather than grown, copying the smaller of the two sizes:
            // a 10-byte block grown to 16 copies 10, and shrunk to 4 copies 4. The old block is
            // freed only after the new one exists, so a failed allocation leaves the handle as it
            // was.
            auto* grown = static_cast<char*>(SimHost::Get().MainPartition()->Allocate(size));
            if (!grown) return false;
            std::memcpy(grown, handle.bytes, size < handle.size ? size : handle.size);
            SimHost::Get().MainPartition()->Deallocate(handle.bytes);
            handle.bytes = grown;
        }
        handle.size = size;
        return true;
    }
};

struct SimHost::State {
    SimSDK sdk;
    SimMenuClassIDList menuList;
    HostMemory memory;
    // Ids in byte order: the registrations of each kind (indexes into fRegistrations, in order of
    // registration) and the first registration of each class, so that a walk over a kind's classes
    // by index costs no scan of every registration per step.
    struct IDOrder {
        bool operator()(const KVIID& a, const KVIID& b) const { return std::memcmp(&a, &b, sizeof a) < 0; }
    };
    std::map<KVIID, std::vector<size_t>, IDOrder> kindIndex;
    std::map<KVIID, size_t, IDOrder> classIndex;
};

SimHost* SimHost::sInstance = nullptr;

SimHost* SimHost::Create() {
    sInstance = new SimHost();
    return sInstance;
}

SimHost::SimHost() : fState(std::make_unique<State>()) {
    // Host functions installed below reach the host through sInstance.
    sInstance = this;
    // The host's own copy of the SDK string code draws on the same partition as the module's.
    gMainPartition = MainPartition();
    // The dispatcher and the table entries are static functions that reach the host through Get,
    // so they can be handed to the module as plain function pointers.
    fRecord.dispatcher = &SimHost::Dispatch;
    fTable.queryInterface = &QueryInterfaceEntry;
    fTable.releaseObject = &ReleaseObjectEntry;
    fTable.registerClass = &RegisterClassEntry;
    fTable.countClasses = &CountClassesEntry;
    fTable.getClassID = &GetClassIDEntry;
    fTable.getClassModulePath = &GetClassModulePathEntry;
    Reset();
}

void SimHost::Reset() {
    // The definitions hold extensions of attached modules: they go first.
    ReleaseDefinitions();
    // Filling with empty slots drops every installed callable and zeroes every dispatch count;
    // callables retired since the last Reset are freed on the next line.
    fSlots.fill(Slot{});
    fRetired.clear();
    fRegistrations.clear();
    fState->kindIndex.clear();
    fState->classIndex.clear();
    fObjects.clear();
    fUnknownReleases = 0;
    fInterfaces.clear();
    fState->memory.Clear();
    fState->sdk.Reset();
    fState->menuList.refCount = 0;
    fState->menuList.ids.clear();
    // Linked modules end with the test; loaded libraries stay mapped but are attached anew.
    fModules.clear();
    for (const SimPart& part : SimHostParts())
        if (part.reset) part.reset();
    InstallDefaults();
}

namespace {

// A dispatch before the host exists makes it first; kept apart so that a dispatch needs no frame.
[[gnu::noinline, gnu::cold]] HostFunction DispatchToNewHost(int32_t selector) {
    // Get builds the host, and its constructor sets sInstance, so the second Dispatch takes the
    // normal path.
    SimHost::Get();
    return SimHost::Dispatch(selector);
}

}  // namespace

HostFunction SimHost::Dispatch(int32_t selector) {
    if (!sInstance) return DispatchToNewHost(selector);
    if (selector < 0 || selector > kMaxSelector) return nullptr;
    Slot& slot = sInstance->fSlots[selector];
    // Counted even when the slot is empty: after Remove(5), Dispatch(5) answers null yet
    // DispatchCount(5) becomes 1.
    ++slot.dispatches;
    return slot.raw;
}

void SimHost::Retire(Slot& slot) {
    // The callable moves to fRetired instead of being freed. A trampoline still running it, even
    // one that reinstalls its own selector, keeps a live object until Reset.
    if (slot.callable) fRetired.push_back(std::move(slot.callable));
    slot.raw = nullptr;
    slot.target = nullptr;
}

void SimHost::InstallRaw(int32_t selector, HostFunction fn) {
    if (selector < 0 || selector > kMaxSelector) return;
    Retire(fSlots[selector]);
    fSlots[selector].raw = fn;
}

void SimHost::Remove(int32_t selector) { InstallRaw(selector, nullptr); }

HostFunction SimHost::Lookup(int32_t selector) const {
    return selector < 0 || selector > kMaxSelector ? nullptr : fSlots[selector].raw;
}

uint64_t SimHost::DispatchCount(int32_t selector) const {
    return selector < 0 || selector > kMaxSelector ? 0 : fSlots[selector].dispatches;
}

uint64_t SimHost::TotalDispatches() const {
    uint64_t total = 0;
    for (const Slot& slot : fSlots) total += slot.dispatches;
    return total;
}

uint64_t SimHost::TotalHostCalls() const { return TotalDispatches() + fState->sdk.TotalCalls(); }

void SimHost::InstallDefaults() {
    // The manual tick clock, then every part in the list's order.
    Win::UseManualTickClock(1000000);
    for (const SimPart& part : SimHostParts())
        if (part.install) part.install(*this);

    HostMemory& memory = fState->memory;
    // The counter rises before the check, so a switch of 0 never matches. After
    // FailBlockRequest(3) the first two requests succeed, the third answers null without
    // allocating, and the fourth succeeds again.
    Install<hx::rows::NewPtr>([&memory](uint64_t size) -> void* {
        if (++memory.blockRequests == memory.failingRequest) return nullptr;
        // A zero-byte request gets a one-byte block, tracked with size 0.
        void* p = std::malloc(size ? size : 1);
        if (p) memory.blocks[p] = size;
        return p;
    });
    Install<hx::rows::DisposePtr>([&memory](void* p) {
        auto it = memory.blocks.find(p);
        if (it == memory.blocks.end()) return;  // not a host block: the host ignores it
        std::free(p);
        memory.blocks.erase(it);
    });
    Install<hx::rows::NewHandle>([&memory](uint64_t size) -> HXHandle {
        auto handle = std::make_unique<HostMemory::Handle>();
        // On a failed malloc the unique_ptr frees the Handle, and nothing is tracked.
        handle->bytes = static_cast<char*>(std::malloc(size ? size : 1));
        if (!handle->bytes) return nullptr;
        handle->size = size;
        HXHandle h = &handle->bytes;
        memory.handles[h] = std::move(handle);
        return h;
    });
    Install<hx::rows::DisposeHandle>([this](HXHandle h) { DisposeHandle(h); });
    Install<hx::rows::GetHandleSize>([&memory](HXHandle h, uint64_t* size) {
        auto it = memory.handles.find(h);
        if (!size) return;
        if (it != memory.handles.end()) {
            *size = it->second->size;
            return;
        }
        // A handle the store does not hold is asked of the foreign source. With no source, or one
        // that answers false, *size keeps whatever the caller put there.
        uint64_t foreign = 0;
        if (memory.foreignSizes && memory.foreignSizes(h, foreign)) *size = foreign;
    });
    Install<hx::rows::SetHandleSize>([&memory](HXHandle h, uint64_t size) -> uint8_t {
        auto it = memory.handles.find(h);
        // Foreign, unknown and locked handles are never resized and answer 0.
        if (it == memory.handles.end() || it->second->locked) return 0;
        return HostMemory::Resize(*it->second, size) ? 1 : 0;
    });
    Install<hx::rows::SetHandleLock>([&memory](HXHandle h, uint8_t lock) {
        auto it = memory.handles.find(h);
        if (it != memory.handles.end()) it->second->locked = lock != 0;
    });
}

HXHandle SimHost::NewPartitionHandle(uint64_t size) {
    // The host answers null when it has no memory; nothing it does throws into the module.
    std::unique_ptr<HostMemory::Handle> handle(new (std::nothrow) HostMemory::Handle());
    if (!handle) return nullptr;
    handle->bytes = static_cast<char*>(MainPartition()->Allocate(size));
    // A failed allocation leaves the unique_ptr to delete the Handle, with no block to free.
    if (!handle->bytes) return nullptr;
    handle->size = size;
    handle->partition = true;
    HXHandle h = &handle->bytes;
    try {
        // If the map insertion throws, the Handle has not yet been moved, so its partition block
        // is given back here and the unique_ptr deletes the rest.
        fState->memory.handles[h] = std::move(handle);
    } catch (const std::bad_alloc&) {
        if (handle) HostMemory::FreeBytes(*handle);
        return nullptr;
    }
    return h;
}

bool SimHost::DisposeHandle(HXHandle h) {
    auto it = fState->memory.handles.find(h);
    // Only handles of this store are disposed; a foreign or unknown one answers false.
    if (it == fState->memory.handles.end()) return false;
    HostMemory::FreeBytes(*it->second);
    fState->memory.handles.erase(it);
    return true;
}

void SimHost::SetForeignHandleSizes(HandleSizeSource source) { fState->memory.foreignSizes = std::move(source); }

uint64_t SimHost::HandleSize(HXHandle h) const {
    auto it = fState->memory.handles.find(h);
    return it == fState->memory.handles.end() ? 0 : it->second->size;
}

// ---- modules -----------------------------------------------------------------------------

SimModule* SimHost::LoadModule(const std::string& path, std::string* error) {
    // RTLD_NOW resolves every symbol at load, so an unresolved one fails here with dlerror's
    // message. RTLD_LOCAL keeps the module's symbols out of lookups by libraries loaded later.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) *error = dlerror();
        return nullptr;
    }
    auto entry = reinterpret_cast<Korvane::ModuleEntryFn>(dlsym(handle, Korvane::kModuleEntryName));
    if (!entry) {
        if (error) *error = path + ": not a module (no " + Korvane::kModuleEntryName + ")";
        dlclose(handle);
        return nullptr;
    }
    auto module = std::make_unique<SimModule>();
    module->path = path;
    module->entry = entry;
    module->dlHandle = handle;
    // Loading only attaches the module: nothing is registered until RegisterModule.
    fModules.push_back(std::move(module));
    return fModules.back().get();
}

SimModule* SimHost::AttachModule(Korvane::ModuleEntryFn entry, const std::string& path) {
    auto module = std::make_unique<SimModule>();
    module->path = path;
    module->entry = entry;
    fModules.push_back(std::move(module));
    return fModules.back().get();
}

int32_t SimHost::CallEntry(SimModule* module, int32_t action, const KVIID* classID, IKVUnknown** iface) {
    // The module pointer goes in as the module info, which RegisterClassEntry matches against
    // fModules to tie each registration to its module.
    return module->entry(action, module, classID, iface, Callback());
}

int32_t SimHost::RegisterModule(SimModule* module) {
    const int32_t result = CallEntry(module, Korvane::kActionRegister);
    // Parts let go of what they built before building anew, so each build reads every registration
    // made so far.
    ReleaseDefinitions();
    for (const SimPart& part : SimHostParts())
        if (part.moduleRegistered) part.moduleRegistered(*this);
    return result;
}

void SimHost::ReleaseDefinitions() {
    for (const SimPart& part : SimHostParts())
        if (part.releaseModules) part.releaseModules();
}

// ---- component model -------------------------------------------------------------------------

std::vector<SimRegistration> SimHost::RegistrationsOfKind(const KVIID& kind) const {
    std::vector<SimRegistration> result;
    const auto it = fState->kindIndex.find(kind);
    if (it == fState->kindIndex.end()) return result;
    result.reserve(it->second.size());
    for (const size_t index : it->second) result.push_back(fRegistrations[index]);
    return result;
}

const SimRegistration* SimHost::FindRegistration(const KVIID& classID) const {
    const auto it = fState->classIndex.find(classID);
    // Answers the first registration of the class, since classIndex keeps the first.
    return it == fState->classIndex.end() ? nullptr : &fRegistrations[it->second];
}

IKVUnknown* SimHost::CreateObject(const KVIID& classID) {
    const SimRegistration* registration = FindRegistration(classID);
    if (!registration || !registration->module) return nullptr;
    IKVUnknown* object = nullptr;
    int32_t result = CallEntry(registration->module, Korvane::kActionCreate, &classID, &object);
    if (result != Korvane::kEntryOk || !object) return nullptr;
    fObjects[object] = classID;
    object->AddRef();
    return object;
}

void SimHost::HandBack(IKVUnknown* object) {
    auto it = fObjects.find(object);
    if (it == fObjects.end()) {
        ++fUnknownReleases;
        return;
    }
    // The class id is copied before the erase, which ends the entry it lives in. The object stops
    // counting as live even if its class has no module to release it.
    KVIID classID = it->second;
    fObjects.erase(it);
    const SimRegistration* registration = FindRegistration(classID);
    if (!registration || !registration->module) return;
    IKVUnknown* iface = object;
    CallEntry(registration->module, Korvane::kActionRelease, &classID, &iface);
}

void SimHost::ProvideInterface(const KVIID& id, InterfaceFactory factory) {
    // Any earlier factory for the id is dropped, so the newest one answers.
    std::erase_if(fInterfaces, [&](const auto& entry) { return entry.first == id; });
    fInterfaces.emplace_back(id, std::move(factory));
}

void SimHost::WithdrawInterface(const KVIID& id) {
    std::erase_if(fInterfaces, [&](const auto& entry) { return entry.first == id; });
    // A withdrawn interface, built-in ones included, answers "no entry" until provided again.
    fInterfaces.emplace_back(id, [](void**) { return kKCOMNoEntry; });
}

// The module's call crosses no exception back: a factory or creation that throws (the host out of
// memory, a fault of its own) answers the host's failure code with no interface.
int32_t SimHost::QueryInterfaceEntry(const KVIID* id, void** out) {
    if (!id || !out) return kKCOMNoEntry;
    try {
        SimHost& host = Get();
        for (auto& [iid, factory] : host.fInterfaces)
            if (iid == *id) return factory(out);
        if (*id == Korvane::IID_SDK) {
            host.fState->sdk.AddRef();
            *out = static_cast<Korvane::ISDK*>(&host.fState->sdk);
            return 0;
        }
        if (*id == Korvane::IID_MenuClassIDList) {
            host.fState->menuList.AddRef();
            *out = static_cast<Korvane::IMenuClassIDList*>(&host.fState->menuList);
            return 0;
        }
        if (host.FindRegistration(*id)) {
            IKVUnknown* object = host.CreateObject(*id);
            *out = object;
            // A registered class whose object cannot be made, such as one registered with no
            // module, answers kEntryFailed rather than no entry.
            return object ? 0 : Korvane::kEntryFailed;
        }
        return kKCOMNoEntry;
    } catch (...) {
        *out = nullptr;
        return Korvane::kEntryFailed;
    }
}

void SimHost::ReleaseObjectEntry(IKVUnknown* object) { Get().HandBack(object); }

int32_t SimHost::RegisterClassEntry(void* moduleInfo, const KVIID* classID, const KVIID* kindID, int32_t flag) {
    SimHost& host = Get();
    if (!classID || !kindID) return kKCOMNoEntry;
    SimModule* module = nullptr;
    // Module pointers are distinct, so at most one matches. An unmatched module info leaves the
    // registration with a null module, and CreateObject refuses objects of such a class.
    for (auto& m : host.fModules)
        if (m.get() == moduleInfo) module = m.get();
    host.fRegistrations.push_back(SimRegistration{*classID, *kindID, flag, module});
    const size_t index = host.fRegistrations.size() - 1;
    // Every registration is listed under its kind, so a class registered twice counts twice in
    // CountClassesEntry.
    host.fState->kindIndex[*kindID].push_back(index);
    // emplace leaves an existing key as it is, so the first registration of a class is the one
    // found.
    host.fState->classIndex.emplace(*classID, index);
    return 0;
}

int32_t SimHost::CountClassesEntry(const KVIID* kindID) {
    if (!kindID) return 0;
    const SimHost& host = Get();
    const auto it = host.fState->kindIndex.find(*kindID);
    return it == host.fState->kindIndex.end() ? 0 : static_cast<int32_t>(it->second.size());
}

void SimHost::GetClassIDEntry(const KVIID* kindID, int32_t index, KVIID* out) {
    if (!kindID || !out) return;
    const SimHost& host = Get();
    const auto it = host.fState->kindIndex.find(*kindID);
    // An out-of-range index or an unknown kind leaves *out unchanged.
    if (it != host.fState->kindIndex.end() && index >= 0 && static_cast<size_t>(index) < it->second.size())
        *out = host.fRegistrations[it->second[static_cast<size_t>(index)]].classID;
}

namespace {

// The UTF-16 units of a UTF-8 module path; a byte that starts no valid sequence stands for itself.
std::u16string PathUnits(const std::string& path) {
    std::u16string units;
    for (size_t i = 0; i < path.size();) {
        const auto byte = static_cast<unsigned char>(path[i]);
        // The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
        // 11110xxx four, anything else 0, which is never valid.
        const int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
        char32_t code = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        bool valid = length > 0 && i + static_cast<size_t>(length) <= path.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(path[i + static_cast<size_t>(k)]);
            // Each continuation byte must be 10xxxxxx and adds six bits: C3 A9 gives (0x03 << 6) |
            // 0x29 = 0xE9.
            valid = (next >> 6) == 2;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            // A truncated or broken sequence emits its lead byte alone and resumes at the next
            // byte.
            units.push_back(byte);
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // Code points above 0xFFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600,
            // giving 0xD83D and 0xDE00.
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
        i += static_cast<size_t>(length);
    }
    return units;
}

}  // namespace

int64_t SimHost::GetClassModulePathEntry(const KVIID* classID, char16_t* buffer, int64_t size) {
    const SimRegistration* registration = classID ? Get().FindRegistration(*classID) : nullptr;
    if (!registration || !registration->module) return 0;
    const std::u16string path = PathUnits(registration->module->path);
    if (buffer && size > 0) {
        // Copies at most size - 1 units and always terminates, yet returns the full length. A
        // 10-unit path with size 4 writes 3 units and a zero and returns 10, so a caller can ask
        // with a null buffer first.
        const int64_t n = std::min<int64_t>(static_cast<int64_t>(path.size()), size - 1);
        for (int64_t i = 0; i < n; ++i) buffer[i] = path[static_cast<size_t>(i)];
        buffer[n] = 0;
    }
    return static_cast<int64_t>(path.size());
}

// ---- host state ------------------------------------------------------------------------------

KVMM::Partition* SimHost::MainPartition() const {
    return KVMM::Partition::GetPartitionByIdentifier("KVMainPartition", true);
}

size_t SimHost::LiveHandles() const { return fState->memory.handles.size(); }

size_t SimHost::LiveBlocks() const { return fState->memory.blocks.size(); }

void SimHost::FailBlockRequest(uint64_t n) {
    fState->memory.blockRequests = 0;
    fState->memory.failingRequest = n;
}

uint64_t SimHost::BlockRequests() const { return fState->memory.blockRequests; }

Korvane::ISDK* SimHost::SDK() { return &fState->sdk; }
int32_t SimHost::SDKRefCount() const { return fState->sdk.refCount; }
const std::vector<KVIID>& SimHost::MenuClassIDs() const { return fState->menuList.ids; }
int32_t SimHost::MenuListRefCount() const { return fState->menuList.refCount; }

}  // namespace KorvaneSim
