// The host's text conversion between the Windows encodings and the legacy Mac encoding: coded
// host request 5678 (selector 326), whose operand is the 48-byte record below and whose output is
// a signed 16-bit count of the bytes the host produced for the piece. A text goes to the host in
// consecutive pieces of at most kTextConversionPieceBytes input bytes, one request each.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int16_t kRequestTextConversion = 5678;
constexpr size_t kTextConversionPieceBytes = 16384;

constexpr int32_t kConvertToMac = 0;
constexpr int32_t kConvertFromMac = 1;

struct TextConversionRecord {
    int32_t direction;            // kConvertToMac or kConvertFromMac
    uint32_t unused4;
    const char* toMacInput;       // input piece, direction 0
    const char* fromMacInput;     // input piece, direction 1
    char* fromMacOutput;          // output position, direction 1
    char* toMacOutput;            // output position, direction 0
    uint16_t inputBytes;          // at most kTextConversionPieceBytes
    uint8_t fromMacFlag;          // direction 1: the negation of the caller's flag
    uint8_t unused43[5];
};
static_assert(sizeof(TextConversionRecord) == 48, "request 5678's record is 48 bytes");
static_assert(offsetof(TextConversionRecord, toMacInput) == 8);
static_assert(offsetof(TextConversionRecord, fromMacInput) == 16);
static_assert(offsetof(TextConversionRecord, fromMacOutput) == 24);
static_assert(offsetof(TextConversionRecord, toMacOutput) == 32);
static_assert(offsetof(TextConversionRecord, inputBytes) == 40);
static_assert(offsetof(TextConversionRecord, fromMacFlag) == 42);
