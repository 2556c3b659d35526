// HXValueBlock, the typed value record of the host's object-variable and preference calls, and
// the text-style record. Both cross to the host by address.
#pragma once

#include <cstdint>

// A 256-byte payload followed by a 32-bit tag. Tag 8: the payload holds a Pascal string.
struct HXValueBlock {
    uint8_t payload[256];
    int32_t tag;
};
static_assert(sizeof(HXValueBlock) == 260 && alignof(HXValueBlock) == 4);

constexpr int32_t kValueBlockPascalString = 8;
constexpr int32_t kValueBlockReadPreset = 7;  // what callers preset before a host read

// When the tag is 8, copies the payload's Pascal string into `out` (256 bytes) and answers true.
bool GetValueBlockString(const HXValueBlock& block, unsigned char* out);
// Copies at most 254 characters of the Pascal string into the payload and sets tag 8.
HXValueBlock& SetValueBlockString(HXValueBlock& block, const unsigned char* text);

// 256 bytes of text, then a 16-bit integer, a double, a 16-bit integer, two 64-bit integers,
// a 16-bit integer and a byte.
struct HXTextStyleRecord {
    char text[256];
    int16_t first;
    double size;
    int16_t second;
    int64_t third;
    int64_t fourth;
    int16_t fifth;
    uint8_t sixth;
};
static_assert(sizeof(HXTextStyleRecord) == 304);

// Sets the fields after the text to 0, 12.0, 2, 0, 0x10001, 0, 0; the text stays.
HXTextStyleRecord& InitTextStyleRecord(HXTextStyleRecord& record);
