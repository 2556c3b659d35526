// The base of the simulated host's component objects: one reference at birth (the one the query
// hands out), deleted when the last is released, and counted in a live-object counter of the
// service that made it so tests see objects the module never released. They live on the host's
// own heap, out of reach of a test's failing operator new.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>

namespace KorvaneSim {

template <class I>
class SimRefCounted : public I {
public:
    explicit SimRefCounted(int64_t* live) : fLive(live) { ++*fLive; }
    SimRefCounted(const SimRefCounted&) = delete;
    SimRefCounted& operator=(const SimRefCounted&) = delete;
    ~SimRefCounted() override { --*fLive; }

    // The host's objects come from the host's own heap, never from the module's allocator.
    static void* operator new(std::size_t size) {
        void* p = std::malloc(size);
        if (!p) throw std::bad_alloc();
        return p;
    }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size); }
    static void operator delete(void* p) noexcept { std::free(p); }

    int32_t AddRef() override { return ++fRefCount; }
    int32_t Release() override {
        if (--fRefCount > 0) return fRefCount;
        OnLastRelease();
        delete this;
        return 0;
    }

protected:
    // What the host does when the module lets go of the object.
    virtual void OnLastRelease() {}

private:
    int64_t* fLive;
    int32_t fRefCount = 1;
};

}  // namespace KorvaneSim
