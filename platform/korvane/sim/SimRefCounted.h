// The base of the simulated host's component objects: one reference at birth (the one the query
// hands out), deleted when the last is released, and counted in a live-object counter of the
// service that made it so tests see objects the module never released.
#pragma once

#include <cstdint>

namespace KorvaneSim {

template <class I>
class SimRefCounted : public I {
public:
    explicit SimRefCounted(int64_t* live) : fLive(live) { ++*fLive; }
    SimRefCounted(const SimRefCounted&) = delete;
    SimRefCounted& operator=(const SimRefCounted&) = delete;
    ~SimRefCounted() override { --*fLive; }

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
