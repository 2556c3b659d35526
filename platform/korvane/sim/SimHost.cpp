/*
 * Simulates the single host that modules run against: a selector table the module's dispatcher
 * reads, a component-model function table, the registered classes and the objects made from them,
 * host memory, and the host's SDK and menu-list objects. Static entry points reach this state
 * through Get(), so only one host exists. Modules are added by LoadModule or AttachModule, and
 * their classes are recorded through RegisterClassEntry. QueryInterfaceEntry makes objects by
 * calling the module entry with the create action, and ReleaseObjectEntry hands them back with the
 * release action. Reset empties every table and then installs the default slots.
 */
#include "SimHost.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

#include "SimColors.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "SimFiles.h"
#include "SimGeometry.h"
#include "SimPluginLibrary.h"
#include "SimProgress.h"
#include "SimRecords.h"
#include "SimSDK.h"
#include "SimText.h"
#include "SimTextConversion.h"
#include "SimXML.h"
#include "SimSavedSettings.h"
#include "sdk/HXMemory.h"
#include "sdk/HXTraversal.h"
#include "win/TickCount.h"

namespace KorvaneSim {
namespace {

// AddRef and Release only count; the object lives inside State and is never deleted. Class IDs are
// kept in the order they are added, duplicates included.
class SimMenuClassIDList final : public Korvane::IMenuClassIDList {
public:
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
    // Maps each live block to the size that was asked for, so a zero-size request is recorded as 0
    // even though one byte was allocated.
    std::map<void*, uint64_t> blocks;
    struct Handle {
        char* bytes = nullptr;
        uint64_t size = 0;
        bool locked = false;
    };
    // The key is the address of the Handle's bytes field. The unique_ptr keeps that address fixed
    // while the map changes.
    std::map<HXHandle, std::unique_ptr<Handle>> handles;

    // Frees every block and handle buffer the module left behind.
    void Clear() {
        for (auto& [p, size] : blocks) std::free(p);
        blocks.clear();
        for (auto& [h, handle] : handles) std::free(handle->bytes);
        handles.clear();
    }
};

}  // namespace

struct SimHost::State {
    SimSDK sdk;
    SimMenuClassIDList menuList;
    HostMemory memory;
};

// The host is created on first use and never deleted.
SimHost& SimHost::Get() {
    static SimHost* host = new SimHost();
    return *host;
}

// Sets the shared partition before Reset, because Reset installs string-using defaults. It fills
// in the dispatcher and table entries, then calls Reset for empty tables and the default slots.
SimHost::SimHost() : fState(std::make_unique<State>()) {
    // The host's own copy of the SDK string code draws on the same partition as the module's.
    gMainPartition = MainPartition();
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
    // Sized kMaxSelector + 1 so that each selector from 0 to kMaxSelector indexes its slot
    // directly.
    fSlots.assign(kMaxSelector + 1, Slot{});
    fDispatchCounts.assign(kMaxSelector + 1, 0);
    fRegistrations.clear();
    fObjects.clear();
    fUnknownReleases = 0;
    fInterfaces.clear();
    fState->memory.Clear();
    fState->sdk.Reset();
    fState->menuList.refCount = 0;
    fState->menuList.ids.clear();
    // Linked modules end with the test; loaded libraries stay mapped but are attached anew.
    fModules.clear();
    ResetPolygons();
    ResetRecords();
    // Runs last, so the defaults land in slots that are already empty.
    InstallDefaults();
}

// Static because the module calls it through fRecord.dispatcher. Each in-range lookup is counted,
// even when the slot is empty. An out-of-range selector such as -1 returns nullptr and is not
// counted.
HostFunction SimHost::Dispatch(int32_t selector) {
    SimHost& host = Get();
    if (selector < 0 || selector > kMaxSelector) return nullptr;
    ++host.fDispatchCounts[selector];
    return host.fSlots[selector].raw;
}

void SimHost::InstallRaw(int32_t selector, HostFunction fn) {
    if (selector < 0 || selector > kMaxSelector) return;
    fSlots[selector] = Slot{fn, nullptr, nullptr};
}

void SimHost::Remove(int32_t selector) { InstallRaw(selector, nullptr); }

// Unlike Dispatch, this lookup leaves the dispatch counts unchanged.
HostFunction SimHost::Lookup(int32_t selector) const {
    return selector < 0 || selector > kMaxSelector ? nullptr : fSlots[selector].raw;
}

uint64_t SimHost::DispatchCount(int32_t selector) const {
    return selector < 0 || selector > kMaxSelector ? 0 : fDispatchCounts[selector];
}

uint64_t SimHost::TotalDispatches() const {
    uint64_t total = 0;
    for (uint64_t n : fDispatchCounts) total += n;
    return total;
}

uint64_t SimHost::TotalHostCalls() const { return TotalDispatches() + fState->sdk.TotalCalls(); }

void SimHost::InstallDefaults() {
    InstallSavedSettings(*this);
    InstallGeometry(*this);
    InstallColors(*this);
    InstallText(*this);
    InstallPluginLibrary(*this);
    InstallDialogs(*this);
    InstallRecords(*this);
    // The coded host request: 499 fills in the component-model table, 5678 converts text.
    InstallTextConversion(*this);
    InstallDocument(*this);
    // Files, XML documents and progress windows, queried by id; the manual tick clock.
    InstallFiles(*this);
    InstallXML(*this);
    InstallProgress(*this);
    Win::UseManualTickClock(1000000);

    HostMemory& memory = fState->memory;
    // A size of 0 still allocates one byte, so the pointer is distinct and can be found again by
    // DisposePtr.
    Install<hx::rows::NewPtr>([&memory](uint64_t size) -> void* {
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
    // The handle is the address of the Handle's bytes pointer. Dereferencing it gives the current
    // buffer, so a buffer moved by SetHandleSize is still seen through the same handle. If malloc
    // fails, the unique_ptr frees the Handle.
    Install<hx::rows::NewHandle>([&memory](uint64_t size) -> HXHandle {
        auto handle = std::make_unique<HostMemory::Handle>();
        handle->bytes = static_cast<char*>(std::malloc(size ? size : 1));
        if (!handle->bytes) return nullptr;
        handle->size = size;
        HXHandle h = &handle->bytes;
        memory.handles[h] = std::move(handle);
        return h;
    });
    Install<hx::rows::DisposeHandle>([&memory](HXHandle h) {
        auto it = memory.handles.find(h);
        if (it == memory.handles.end()) return;
        std::free(it->second->bytes);
        memory.handles.erase(it);
    });
    // An unknown handle leaves *size as it was.
    Install<hx::rows::GetHandleSize>([&memory](HXHandle h, uint64_t* size) {
        auto it = memory.handles.find(h);
        if (it != memory.handles.end() && size) *size = it->second->size;
    });
    // Returns 0 for an unknown or locked handle. If realloc fails, the old buffer and size stay.
    // Example: resizing 10 to 0 keeps a one-byte buffer and records size 0.
    Install<hx::rows::SetHandleSize>([&memory](HXHandle h, uint64_t size) -> uint8_t {
        auto it = memory.handles.find(h);
        if (it == memory.handles.end() || it->second->locked) return 0;
        char* grown = static_cast<char*>(std::realloc(it->second->bytes, size ? size : 1));
        if (!grown) return 0;
        it->second->bytes = grown;
        it->second->size = size;
        return 1;
    });
    Install<hx::rows::SetHandleLock>([&memory](HXHandle h, uint8_t lock) {
        auto it = memory.handles.find(h);
        if (it != memory.handles.end()) it->second->locked = lock != 0;
    });
}

// ---- modules -----------------------------------------------------------------------------

SimModule* SimHost::LoadModule(const std::string& path, std::string* error) {
    // RTLD_NOW makes unresolved symbols fail here rather than at first call. RTLD_LOCAL keeps one
    // module's symbols out of the others.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) *error = dlerror();
        return nullptr;
    }
    auto entry = reinterpret_cast<Korvane::ModuleEntryFn>(dlsym(handle, Korvane::kModuleEntryName));
    // A library without the entry symbol is closed again and not kept.
    if (!entry) {
        if (error) *error = path + ": not a module (no " + Korvane::kModuleEntryName + ")";
        dlclose(handle);
        return nullptr;
    }
    auto module = std::make_unique<SimModule>();
    module->path = path;
    module->entry = entry;
    module->dlHandle = handle;
    // fModules owns the module, so the returned pointer stays valid until Reset clears the list.
    fModules.push_back(std::move(module));
    return fModules.back().get();
}

// Used for an entry linked into the test binary; no library handle is set.
SimModule* SimHost::AttachModule(Korvane::ModuleEntryFn entry, const std::string& path) {
    auto module = std::make_unique<SimModule>();
    module->path = path;
    module->entry = entry;
    fModules.push_back(std::move(module));
    return fModules.back().get();
}

int32_t SimHost::CallEntry(SimModule* module, int32_t action, const KVIID* classID, IKVUnknown** iface) {
    // The SimModule pointer is passed as the module info, and RegisterClassEntry matches it
    // against fModules.
    return module->entry(action, module, classID, iface, Callback());
}

int32_t SimHost::RegisterModule(SimModule* module) { return CallEntry(module, Korvane::kActionRegister); }

// ---- component model -------------------------------------------------------------------------

std::vector<SimRegistration> SimHost::RegistrationsOfKind(const KVIID& kind) const {
    // The result follows registration order, which fixes the indexes that GetClassIDEntry uses.
    std::vector<SimRegistration> result;
    for (const auto& r : fRegistrations)
        if (r.kindID == kind) result.push_back(r);
    return result;
}

const SimRegistration* SimHost::FindRegistration(const KVIID& classID) const {
    // When a class ID is registered twice, the first registration wins.
    for (const auto& r : fRegistrations)
        if (r.classID == classID) return &r;
    return nullptr;
}

// Returns nullptr in four cases: the class is unregistered, it has no known module, the entry
// fails, or no object is made. Otherwise the object is recorded for HandBack and the host adds one
// reference.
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

// An object the host did not make is only counted in fUnknownReleases. Erasing the entry before
// calling the module means a second hand-back of the same object is counted as unknown.
void SimHost::HandBack(IKVUnknown* object) {
    auto it = fObjects.find(object);
    if (it == fObjects.end()) {
        ++fUnknownReleases;
        return;
    }
    KVIID classID = it->second;
    fObjects.erase(it);
    const SimRegistration* registration = FindRegistration(classID);
    if (!registration || !registration->module) return;
    IKVUnknown* iface = object;
    CallEntry(registration->module, Korvane::kActionRelease, &classID, &iface);
}

// Replaces any earlier factory for the id. Factories are tried before the built-in interfaces, so
// this can override IID_SDK or the menu list.
void SimHost::ProvideInterface(const KVIID& id, InterfaceFactory factory) {
    std::erase_if(fInterfaces, [&](const auto& entry) { return entry.first == id; });
    fInterfaces.emplace_back(id, std::move(factory));
}

void SimHost::WithdrawInterface(const KVIID& id) {
    std::erase_if(fInterfaces, [&](const auto& entry) { return entry.first == id; });
    // A withdrawn interface, built-in ones included, answers "no entry" until provided again.
    fInterfaces.emplace_back(id, [](void**) { return kKCOMNoEntry; });
}

// Lookup order is provided factories, then the SDK, the menu list, and registered class IDs. Each
// SDK or menu-list answer adds one reference, which tests read back.
int32_t SimHost::QueryInterfaceEntry(const KVIID* id, void** out) {
    SimHost& host = Get();
    if (!id || !out) return kKCOMNoEntry;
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
    // Each query of a registered class makes a new object. kEntryFailed tells a failed creation
    // apart from an unknown id.
    if (host.FindRegistration(*id)) {
        IKVUnknown* object = host.CreateObject(*id);
        *out = object;
        return object ? 0 : Korvane::kEntryFailed;
    }
    return kKCOMNoEntry;
}

void SimHost::ReleaseObjectEntry(IKVUnknown* object) { Get().HandBack(object); }

// A moduleInfo that matches no module still records the class, with a null module, so it counts
// and lists but cannot be created. Duplicates are appended.
int32_t SimHost::RegisterClassEntry(void* moduleInfo, const KVIID* classID, const KVIID* kindID, int32_t flag) {
    SimHost& host = Get();
    if (!classID || !kindID) return kKCOMNoEntry;
    SimModule* module = nullptr;
    for (auto& m : host.fModules)
        if (m.get() == moduleInfo) module = m.get();
    host.fRegistrations.push_back(SimRegistration{*classID, *kindID, flag, module});
    return 0;
}

int32_t SimHost::CountClassesEntry(const KVIID* kindID) {
    return kindID ? static_cast<int32_t>(Get().RegistrationsOfKind(*kindID).size()) : 0;
}

void SimHost::GetClassIDEntry(const KVIID* kindID, int32_t index, KVIID* out) {
    if (!kindID || !out) return;
    auto list = Get().RegistrationsOfKind(*kindID);
    // An out-of-range index leaves *out unchanged.
    if (index >= 0 && static_cast<size_t>(index) < list.size()) *out = list[index].classID;
}

// Returns the full path length whatever the buffer size, and copies at most size - 1 characters
// plus a terminator. Example: a 7-character path with size 4 copies 3 characters and a 0, and
// returns 7. Each byte is widened on its own.
int64_t SimHost::GetClassModulePathEntry(const KVIID* classID, char16_t* buffer, int64_t size) {
    const SimRegistration* registration = classID ? Get().FindRegistration(*classID) : nullptr;
    if (!registration || !registration->module) return 0;
    const std::string& path = registration->module->path;  // module paths are ASCII here
    if (buffer && size > 0) {
        int64_t n = std::min<int64_t>(static_cast<int64_t>(path.size()), size - 1);
        for (int64_t i = 0; i < n; ++i) buffer[i] = static_cast<unsigned char>(path[i]);
        buffer[n] = 0;
    }
    return static_cast<int64_t>(path.size());
}

// ---- host state ------------------------------------------------------------------------------

KVMM::Partition* SimHost::MainPartition() const {
    return KVMM::Partition::GetPartitionByIdentifier("KVMainPartition", true);
}

// Counts handles only, not plain blocks.
size_t SimHost::LiveHandles() const { return fState->memory.handles.size(); }

Korvane::ISDK* SimHost::SDK() { return &fState->sdk; }
int32_t SimHost::SDKRefCount() const { return fState->sdk.refCount; }
const std::vector<KVIID>& SimHost::MenuClassIDs() const { return fState->menuList.ids; }
int32_t SimHost::MenuListRefCount() const { return fState->menuList.refCount; }

}  // namespace KorvaneSim
