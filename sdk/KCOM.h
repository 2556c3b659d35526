// The host component model as the module sees it: the host's twelve-entry function table and
// one accessor per entry, the SDK start-up that connects the module on every entry call, the
// reference-counting implementation bases (KCOMImpl, KCOMImmediateImpl) and the interface holder
// KCOMPtr.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "sdk/HostCallback.h"
#include "sdk/IKVUnknown.h"
#include "sdk/KVIID.h"

namespace KVMM { class Partition; }
namespace Korvane { class ISDK; }

// The host's component-model function table; the host writes its address on request 499.
struct KCOMTable {
    int32_t (*unusedFirst)(uint64_t, uint64_t, uint64_t);                       // 0
    int32_t (*queryInterface)(const KVIID* id, void** out);                     // 1
    void (*releaseObject)(IKVUnknown* object);                                  // 2
    int32_t (*registerClass)(void* moduleInfo, const KVIID* classID, const KVIID* kindID, int32_t flag);  // 3
    int32_t (*countClasses)(const KVIID* kindID);                               // 4
    void (*getClassID)(const KVIID* kindID, int32_t index, KVIID* out);         // 5
    void* reserved6;                                                            // 6
    void* reserved7;                                                            // 7
    int32_t (*unusedBool)(uint64_t, uint64_t, uint64_t, uint64_t);              // 8
    void (*unusedVoid)(uint64_t, uint64_t, uint64_t, uint64_t);                 // 9
    int64_t (*getClassModulePath)(const KVIID* classID, char16_t* buffer, int64_t size);  // 10
    int32_t (*unusedCallback)(int32_t value, std::function<void()>* first, std::function<void()>* second);  // 11
};
static_assert(sizeof(KCOMTable) == 12 * sizeof(void*), "the host table has twelve entries");

// Result codes of the accessors.
constexpr int32_t kKCOMOk = 0;
constexpr int32_t kKCOMNoTable = 4;
constexpr int32_t kKCOMNoEntry = 15;

// Request code of the coded host request (selector 326) that fills in gKCOMTable.
constexpr int16_t kRequestComponentTable = 499;
constexpr int32_t kSelectorHostRequest = 326;

extern KCOMTable* gKCOMTable;
extern KVMM::Partition* gMainPartition;
extern Korvane::ISDK* gSDK;  // borrowed: the module holds no reference on it

// The SDK start-up, run first on every entry call. Answers 0.
int32_t InitializeHostSDK(HostCallbackPtr callback);

// The start-up, the current callback and the SDK interface as an entry call leaves them, with the
// interface handed over rather than asked for: for code that drives module parts without an entry
// call (test fixtures, benchmarks, fuzz targets).
void ConnectModuleGlobals(HostCallbackPtr callback, Korvane::ISDK* sdk);

int32_t KCOMUnusedFirstEntry(uint64_t a, uint64_t b, uint64_t c);
int32_t KCOMQueryInterface(const KVIID& id, void** out);
void KCOMReleaseObject(IKVUnknown* object);
int32_t KCOMRegisterClass(const KVIID& classID, const KVIID& kindID, void* moduleInfo, int32_t flag);
int32_t KCOMCountClasses(const KVIID& kindID);
KVIID& KCOMGetClassID(KVIID& out, const KVIID& kindID, int32_t index);
bool KCOMUnusedBoolEntry(uint64_t a, uint64_t b, uint64_t c, uint64_t d);
void KCOMUnusedVoidEntry(uint64_t a, uint64_t b, uint64_t c, uint64_t d);
int64_t KCOMGetClassModulePath(const KVIID& classID, char16_t* buffer, int64_t size);
int32_t KCOMUnusedCallbackEntry(int32_t value, std::function<void()> first, std::function<void()> second);

// Counts references for one interface I and releases its parent at zero. Not destroyed at zero:
// its owner deletes it.
template <class I>
class KCOMImpl : public I {
public:
    explicit KCOMImpl(IKVUnknown* parent = nullptr) : fParent(parent) {
        if (fParent) fParent->AddRef();
    }
    KCOMImpl(const KCOMImpl&) = delete;
    KCOMImpl& operator=(const KCOMImpl&) = delete;

    int32_t AddRef() override { return ++fRefCount; }
    int32_t Release() override {
        if (fRefCount > 0) --fRefCount;
        if (fRefCount != 0) return fRefCount;
        OnRefCountZero();
        return 0;
    }
    virtual void OnRefCountZero() {
        // Cleared first: releasing the parent may delete this object.
        IKVUnknown* parent = std::exchange(fParent, nullptr);
        if (parent) parent->Release();
    }

    int32_t GetRefCount() const { return fRefCount; }
    IKVUnknown* GetParent() const { return fParent; }

protected:
    int32_t fRefCount = 0;
    IKVUnknown* fParent;
};

// Counts references for one interface I; at zero the object is handed back to the host
// (component-model entry 2), which returns it to its module for deletion.
template <class I>
class KCOMImmediateImpl : public I {
public:
    KCOMImmediateImpl() = default;
    KCOMImmediateImpl(const KCOMImmediateImpl&) = delete;
    KCOMImmediateImpl& operator=(const KCOMImmediateImpl&) = delete;

    int32_t AddRef() override { return ++fRefCount; }
    int32_t Release() override {
        if (fRefCount <= 0) return fRefCount;
        if (--fRefCount != 0) return fRefCount;
        OnRefCountZero();
        KCOMReleaseObject(this);
        return 0;
    }
    virtual void OnRefCountZero() {}

    int32_t GetRefCount() const { return fRefCount; }

protected:
    int32_t fRefCount = 0;
};

// Holds one host interface pointer with one owned reference. Movable, not copyable: a copy
// would release twice.
template <class I>
class KCOMPtr {
public:
    KCOMPtr() = default;
    explicit KCOMPtr(const IID& id) { Query(id); }
    KCOMPtr(const KCOMPtr&) = delete;
    KCOMPtr& operator=(const KCOMPtr&) = delete;
    KCOMPtr(KCOMPtr&& other) noexcept : fPtr(std::exchange(other.fPtr, nullptr)) {}
    KCOMPtr& operator=(KCOMPtr&& other) noexcept {
        if (this != &other) {
            Release();
            fPtr = std::exchange(other.fPtr, nullptr);
        }
        return *this;
    }
    ~KCOMPtr() { Release(); }

    // Releases what is held, then queries the id: the host's code when it fails, 15 when it
    // answers 0 with a null pointer, else 0.
    int32_t Query(const IID& id) {
        Release();
        void* out = nullptr;
        int32_t result = KCOMQueryInterface(id, &out);
        if (result != kKCOMOk) return result;
        fPtr = static_cast<I*>(out);
        return fPtr ? kKCOMOk : kKCOMNoEntry;
    }
    // Releases a held interface: that call's result, else 0.
    int32_t Release() {
        int32_t result = 0;
        if (fPtr) result = fPtr->Release();
        fPtr = nullptr;
        return result;
    }
    // Takes over a reference the caller already owns.
    void Adopt(I* ptr) {
        Release();
        fPtr = ptr;
    }
    // Holds ptr and adds a reference of its own.
    void AddRefAndHold(I* ptr) {
        if (ptr) ptr->AddRef();
        Release();
        fPtr = ptr;
    }
    // Gives up the reference without releasing it.
    I* Detach() { return std::exchange(fPtr, nullptr); }

    I* Get() const { return fPtr; }
    I* operator->() const { return fPtr; }
    explicit operator bool() const { return fPtr != nullptr; }

private:
    I* fPtr = nullptr;
};
