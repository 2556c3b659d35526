// Korvane::ISDK, the host's main SDK interface. The module calls it by virtual slot; only the
// slots the module calls are declared, in slot order, each with its slot number beside it.
// Host handles here are those of the host memory wrappers: a pointer to the host's pointer to
// the bytes, whose size the host keeps.
#pragma once

#include <cstdint>

#include "sdk/HXMemory.h"
#include "sdk/IKVUnknown.h"
#include "sdk/KVIID.h"

class TXString;

namespace Korvane {

inline constexpr KVIID IID_SDK = "{9C3E6ED0-8290-410F-9984-0C44B71702ED}"_kviid;

// Codes of SendHostRequest.
inline constexpr int32_t kRequestAnnounceFolder = 3602;  // input: the folder or module name text

class ISDK : public IKVUnknown {
public:
    virtual void ReleaseHandle(HXHandle handle) = 0;                            // slot 671
    virtual void GetHandleSize(HXHandle handle, uint64_t* size) = 0;            // slot 673
    virtual int32_t SendHostRequest(int32_t code, const void* input, void* output) = 0;  // slot 1005
    // Fills `out` with the text stored under `key` in the strings resource at `path`; leaves it
    // untouched when there is none. The mode is the host's.
    virtual void GetResourceString(TXString& out, const char* path, const char* key, int32_t mode) = 0;  // slot 1657
    // A handle holding the bytes of the resource at `path`, or null.
    virtual HXHandle LoadResourceText(const char* path) = 0;                    // slot 1658
};

}  // namespace Korvane
