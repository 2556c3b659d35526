// Records of the host's document slots of Korvane::ISDK: the four colour indexes of an object or
// of the document defaults, and the record of slot 1196. Their layouts are the host's.
#pragma once

#include <cstddef>
#include <cstdint>

// Four 16-bit host colour indexes: fill fore, fill back, pen fore, pen back. Slots 212 and 66
// take the whole record as one 8-byte value.
struct ObjectColorRecord {
    int16_t fillFore;
    int16_t fillBack;
    int16_t penFore;
    int16_t penBack;
};
static_assert(sizeof(ObjectColorRecord) == 8);

// The 150 bytes slot 1196 answers: twelve doubles, two 32-bit values, five 64-bit values and six
// bytes, in that order (the host's meaning).
struct ObjectRecord1196 {
    double values[12];
    int32_t first;
    int32_t second;
    int64_t words[5];
    uint8_t bytes[6];
};
static_assert(offsetof(ObjectRecord1196, bytes) == 144);
inline constexpr size_t kObjectRecord1196Size = 150;
