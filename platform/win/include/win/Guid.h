// The Windows GUID record and UuidCreateSequential, over the platform's time-based UUIDs. The
// record is the platform's own: four fields laid out as the host's 16-byte ids are, but declared
// here so the Windows stand-in needs nothing of the host.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win/WinTypes.h"

namespace Win {

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
static_assert(sizeof(GUID) == 16 && alignof(GUID) == 4);
static_assert(offsetof(GUID, Data1) == 0 && offsetof(GUID, Data2) == 4 && offsetof(GUID, Data3) == 6 &&
              offsetof(GUID, Data4) == 8);

constexpr int32_t RPC_S_OK = 0;

// A new time-based (version 1) identifier, its first three fields as numbers; answers RPC_S_OK.
WIN_API int32_t UuidCreateSequential(GUID* uuid);

// Test seam: from now on UuidCreateSequential answers a fixed sequence, so that what is built
// from the identifiers is the same on every run: the n-th call (from 0) gives
// {first + n}-0000-1000-8000-000000000000, a well-formed version-1 identifier. The platform's
// identifiers again with UseSystemUuids. One copy a process: the host's switch reaches the module.
WIN_API void UseFixedUuidSequence(uint32_t first);
WIN_API void UseSystemUuids();

}  // namespace Win
