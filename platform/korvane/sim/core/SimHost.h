// The simulated Korvane host: one process-wide object that stands in for the host application.
// It owns the callback record and its dispatcher, the registry of host functions by selector,
// the component-model table with its class registry, the host memory partition and the host
// interfaces the module queries. Modules are attached either as a dlopen'ed shared library (as
// the host loads them) or through an entry function linked into the same program (unit tests).
// Its parts (document, dialogs, drawing, files, tools) it installs and resets through the one list
// of SimParts.h. Tests reset it between cases and may install their own function on any selector.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "korvane/IMenuClassIDList.h"
#include "korvane/ISDK.h"
#include "korvane/ModuleEntry.h"
#include "kvmm/KVMM.h"
#include "sdk/HXCall.h"
#include "sdk/KCOM.h"

namespace KorvaneSim {

constexpr int32_t kMaxSelector = 1468;

// A module the host has loaded: its file, its entry, and (for a shared library) the dl handle.
struct SimModule {
    std::string path;
    Korvane::ModuleEntryFn entry = nullptr;
    void* dlHandle = nullptr;
};

// One registration received through component-model entry 3.
struct SimRegistration {
    KVIID classID;
    KVIID kindID;
    int32_t flag = 0;
    SimModule* module = nullptr;
};

class SimHost {
public:
    static SimHost& Get();

    // Back to a fresh host: default host functions, no registrations, no modules attached,
    // recorders emptied. Loaded shared libraries stay loaded (the process keeps them).
    void Reset();

    // The host's own callback record, and further records with a dispatcher of the caller's.
    HostCallbackPtr Callback() { return &fRecord; }
    static HostFunction Dispatch(int32_t selector);

    // ---- host functions by selector -------------------------------------------------------
    // Serves the row's selector with `fn`, typed from the row (the same row the module's
    // wrapper is generated from). A function without captures whose signature is the row's is
    // served as it stands; any other callable through a trampoline that calls it directly.
    template <class RowT, class F>
    void Install(F fn);
    // Serves a selector with a plain function of the caller's.
    void InstallRaw(int32_t selector, HostFunction fn);
    // The selector answers null from now on.
    void Remove(int32_t selector);
    HostFunction Lookup(int32_t selector) const;
    // Number of times the dispatcher was asked for a selector since Reset.
    uint64_t DispatchCount(int32_t selector) const;
    // Dispatches of every selector, and those plus the calls of every Korvane::ISDK slot: what
    // a test compares to show that an operation made no host call.
    uint64_t TotalDispatches() const;
    uint64_t TotalHostCalls() const;

    // ---- modules --------------------------------------------------------------------------
    // dlopen's a module and finds its entry; null with a message in `error` when it is not one.
    SimModule* LoadModule(const std::string& path, std::string* error = nullptr);
    // A module whose entry is linked into this program.
    SimModule* AttachModule(Korvane::ModuleEntryFn entry, const std::string& path = "(linked)");
    // Calls the module's entry as the host does, with the host's callback record.
    int32_t CallEntry(SimModule* module, int32_t action, const KVIID* classID = nullptr,
                      IKVUnknown** iface = nullptr);
    // Registration (-3); then the parts read the registrations: the host builds its register of
    // plug-in object definitions (SimParametricDefinitions) from every plug-in object class
    // registered so far.
    int32_t RegisterModule(SimModule* module);
    // The host lets go of its plug-in object definitions and their extensions (session end):
    // every part lets go of the modules' objects it holds.
    void ReleaseDefinitions();

    // ---- component model --------------------------------------------------------------------
    KCOMTable* Table() { return &fTable; }
    const std::vector<SimRegistration>& Registrations() const { return fRegistrations; }
    std::vector<SimRegistration> RegistrationsOfKind(const KVIID& kind) const;
    const SimRegistration* FindRegistration(const KVIID& classID) const;
    // Creates an object of a registered class through its module's entry (-4), with one
    // reference taken by the host; null when the class is unknown or the entry fails.
    IKVUnknown* CreateObject(const KVIID& classID);
    // Objects created through CreateObject and not yet handed back.
    size_t LiveObjects() const { return fObjects.size(); }
    // Hands back calls received for objects the host did not make.
    size_t UnknownReleases() const { return fUnknownReleases; }

    // Host interfaces answered by query; tests may add or replace one, or make one fail.
    using InterfaceFactory = std::function<int32_t(void** out)>;
    void ProvideInterface(const KVIID& id, InterfaceFactory factory);
    void WithdrawInterface(const KVIID& id);

    // ---- host state -------------------------------------------------------------------------
    KVMM::Partition* MainPartition() const;
    // The host's one handle store (selectors 375, 376, 379 and 383): a handle whose block comes
    // from the host partition, null when the partition has no room; and disposal of any handle
    // of the store (false for one it does not hold).
    HXHandle NewPartitionHandle(uint64_t size);
    bool DisposeHandle(HXHandle handle);
    // The block size of a handle of the store; 0 for one it does not hold.
    uint64_t HandleSize(HXHandle handle) const;
    // Handles the store does not hold may be another part's (the document's nodes): that part
    // names their sizes to selector 383, looking a handle up without following it, and answers
    // false for one it does not hold. Set by the part's install.
    using HandleSizeSource = std::function<bool(HXHandle handle, uint64_t& size)>;
    void SetForeignHandleSizes(HandleSizeSource source);
    // Host memory handles (selector 375) not yet disposed.
    size_t LiveHandles() const;
    // Plain host blocks (selector 503) not yet given back (selector 504).
    size_t LiveBlocks() const;
    // From now on the n-th request of selector 503 answers null; 0 ends the switch. Requests are
    // counted from this call.
    void FailBlockRequest(uint64_t n);
    uint64_t BlockRequests() const;
    Korvane::ISDK* SDK();
    int32_t SDKRefCount() const;
    // Class ids received by IMenuClassIDList, in order, and whether the list was released.
    const std::vector<KVIID>& MenuClassIDs() const;
    int32_t MenuListRefCount() const;

private:
    SimHost();
    struct Slot {
        HostFunction raw = nullptr;
        uint64_t dispatches = 0;         // since Reset, whatever was installed
        void* target = nullptr;          // the callable the trampoline calls
        std::shared_ptr<void> callable;  // owns target
    };
    template <class RowT, class F, class Sig> struct Trampoline;
    template <class F>
    static void DeleteCallable(void* callable) { delete static_cast<F*>(callable); }
    [[gnu::noinline, gnu::cold]] static SimHost* Create();
    // A callable replaced while it may be running (it may replace itself) is kept until Reset.
    void Retire(Slot& slot);
    void InstallDefaults();
    void HandBack(IKVUnknown* object);
    static int32_t QueryInterfaceEntry(const KVIID* id, void** out);
    static void ReleaseObjectEntry(IKVUnknown* object);
    static int32_t RegisterClassEntry(void* moduleInfo, const KVIID* classID, const KVIID* kindID, int32_t flag);
    static int32_t CountClassesEntry(const KVIID* kindID);
    static void GetClassIDEntry(const KVIID* kindID, int32_t index, KVIID* out);
    static int64_t GetClassModulePathEntry(const KVIID* classID, char16_t* buffer, int64_t size);

    HostCallbackRecord fRecord;
    KCOMTable fTable{};
    // Held in place: a dispatch reads its slot straight from the host.
    std::array<Slot, kMaxSelector + 1> fSlots;
    std::vector<std::shared_ptr<void>> fRetired;
    static SimHost* sInstance;
    std::vector<std::unique_ptr<SimModule>> fModules;
    std::vector<SimRegistration> fRegistrations;
    std::map<IKVUnknown*, KVIID> fObjects;
    size_t fUnknownReleases = 0;
    std::vector<std::pair<KVIID, InterfaceFactory>> fInterfaces;
    struct State;
    std::unique_ptr<State> fState;
};

inline SimHost& SimHost::Get() { return sInstance ? *sInstance : *Create(); }

// The host's own function of a selector, as its dispatcher answers it.
template <class RowT>
hx::HostFn<RowT> HostFunctionOf() {
    return reinterpret_cast<hx::HostFn<RowT>>(SimHost::Get().Lookup(RowT::kSelector));
}

template <class RowT, class F, class R, class... A>
struct SimHost::Trampoline<RowT, F, R(A...)> {
    static R Fn(A... args) {
        // Borrowed: a replaced callable stays alive until Reset (see Retire).
        F& fn = *static_cast<F*>(sInstance->fSlots[RowT::kSelector].target);
        if constexpr (std::is_void_v<R>) fn(args...);
        else return static_cast<R>(fn(args...));
    }
};

template <class RowT, class F>
void SimHost::Install(F fn) {
    using Sig = hx::HostSignature<RowT>;
    using Fn = hx::HostFn<RowT>;
    static_assert(RowT::kSelector >= 0 && RowT::kSelector <= kMaxSelector);
    Slot& slot = fSlots[RowT::kSelector];
    Retire(slot);
    if constexpr (std::is_convertible_v<F, Fn>) {
        slot.raw = reinterpret_cast<HostFunction>(static_cast<Fn>(fn));
    } else {
        // One shared-pointer control block type for every callable: make_shared<F> would compile
        // that machinery anew for each of the many lambdas the tests install.
        F* owned = new F(std::move(fn));
        slot.callable = std::shared_ptr<void>(static_cast<void*>(owned), &DeleteCallable<F>);
        slot.target = owned;
        slot.raw = reinterpret_cast<HostFunction>(&Trampoline<RowT, F, Sig>::Fn);
    }
}

}  // namespace KorvaneSim
