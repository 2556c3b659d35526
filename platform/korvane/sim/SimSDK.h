// The simulated host's Korvane::ISDK object: the one main SDK interface of the host. It holds
// no state of its own where a service is also reachable by selector; those slots reach the
// same stores as the selectors do. Resource slots are served by the resource store
// (SimResources); the handle slots serve its handles and, for any other handle, the host's
// handle functions of selectors 376 and 383.
#pragma once

#include "korvane/ISDK.h"

namespace KorvaneSim {

class SimSDK final : public Korvane::ISDK {
public:
    int32_t AddRef() override { return ++refCount; }
    int32_t Release() override { return --refCount; }

    void ReleaseHandle(HXHandle handle) override;                                   // slot 671
    void GetHandleSize(HXHandle handle, uint64_t* size) override;                   // slot 673
    int32_t SendHostRequest(int32_t code, const void* input, void* output) override;  // slot 1005
    // Converts the stored text into the code page of the string's own encoding tag (the ANSI
    // code page for a new string) through AssignWide, so the string keeps the exact UTF-16 text
    // as its wide copy even where the narrow bytes show "?".
    void GetResourceString(TXString& out, const char* path, const char* key, int32_t mode) override;  // slot 1657
    HXHandle LoadResourceText(const char* path) override;                           // slot 1658

    // Back to a fresh host (between tests); resets the resource store too.
    void Reset();

    int32_t refCount = 0;
};

}  // namespace KorvaneSim
