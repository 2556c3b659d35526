// The host's text conversion between the Windows encodings and the legacy Mac encoding: coded
// host request 5678 (selector 326), whose operand is the 48-byte record below and whose output is
// a signed 16-bit count of the bytes the host produced for the piece. A text goes to the host in
// consecutive pieces, one request each, no larger than the count can report.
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

// The input bytes of one piece when the output may take up to `roomPerInputByte` bytes for each
// input byte: at most kTextConversionPieceBytes, and small enough that the host's signed 16-bit
// count of the piece's output can never wrap.
constexpr size_t TextConversionPieceFor(size_t roomPerInputByte) {
    const size_t fitting = size_t(INT16_MAX) / (roomPerInputByte ? roomPerInputByte : 1);
    return fitting < kTextConversionPieceBytes ? fitting : kTextConversionPieceBytes;
}

// Hands `count` input bytes to the host's conversion in the given direction, piece by piece, into
// `output`, which has room for `roomPerInputByte` bytes per input byte. `fromMacFlag` goes into
// every record of direction 1. Answers the bytes produced, or -1 when a piece's count is negative
// or passes the room, or when `servedOnly` and the host did not serve a piece; an unserved piece
// adds nothing otherwise.
int64_t ConvertTextThroughHost(int32_t direction, const char* input, size_t count, char* output,
                               size_t roomPerInputByte, uint8_t fromMacFlag, bool servedOnly);
