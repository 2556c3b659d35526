/*
 * Produces GUIDs from the system's time-based generator or, after UseFixedUuidSequence, from a
 * counter a test chooses, until UseSystemUuids switches back.
 */
#include "win/Guid.h"

#include <uuid/uuid.h>

namespace Win {
namespace {

struct UuidSource {
    bool fixed = false;
    uint32_t next = 0;
};

UuidSource& Source() {
    static UuidSource source;
    return source;
}

}  // namespace

int32_t UuidCreateSequential(GUID* uuid) {
    if (!uuid) return RPC_S_OK;
    UuidSource& source = Source();
    if (source.fixed) {
        *uuid = GUID{source.next++, 0x0000, 0x1000, {0x80, 0, 0, 0, 0, 0, 0, 0}};
        return RPC_S_OK;
    }
    uuid_t bytes;
    uuid_generate_time(bytes);
    // The platform's bytes are in text order; the first three fields become numbers.
    uuid->Data1 = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
    uuid->Data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
    uuid->Data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i) uuid->Data4[i] = bytes[8 + i];
    return RPC_S_OK;
}

void UseFixedUuidSequence(uint32_t first) { Source() = UuidSource{true, first}; }

void UseSystemUuids() { Source() = UuidSource{}; }

}  // namespace Win
