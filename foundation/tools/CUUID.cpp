/*
 * Implements CUUID, which keeps 16 bytes in the order of the text form. SetFromGUID and GetGUID
 * write and read the GUID's first three fields most significant byte first, so they undo each
 * other. The four-number constructor and GetUint32s instead read the same bytes as little-endian
 * 32-bit words, and ToShortString digits those words. Every text result passes through TextOf.
 */
#include "foundation/tools/CUUID.h"

#include <cstring>
#include <new>

namespace KVFC::Tools {
namespace {

// Where the text form's digit pairs start, byte by byte.
constexpr int kPairPositions[16] = {1, 3, 5, 7, 10, 12, 15, 17, 20, 22, 25, 27, 29, 31, 33, 35};

Uint32 LittleEndianAt(const uint8_t* bytes) {
    return Uint32(bytes[0]) | (Uint32(bytes[1]) << 8) | (Uint32(bytes[2]) << 16) | (Uint32(bytes[3]) << 24);
}

void StoreLittleEndian(uint8_t* bytes, Uint32 value) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

TXString TextOf(const char* chars, size_t count) {
    TXString text;
    text.AssignChars(chars, count);
    // A length short of count is treated as an allocation failure and thrown as bad_alloc, rather
    // than returning a truncated text.
    if (text.GetLength() != count) throw std::bad_alloc();
    return text;
}

}  // namespace

CUUID::CUUID() {
    Win::GUID guid{};
    Win::UuidCreateSequential(&guid);
    SetFromGUID(guid);
}

CUUID::CUUID(const Win::GUID& guid) { SetFromGUID(guid); }

CUUID::CUUID(const TXString& text) {
    const char* chars = text.GetCharPtr();
    // Only the length, the braces and the four dashes are checked. Other characters are not; a
    // non-hex character reads as digit 0.
    const bool wellFormed = text.GetLength() == 38 && chars[0] == '{' && chars[9] == '-' && chars[14] == '-' &&
                            chars[19] == '-' && chars[24] == '-' && chars[37] == '}';
    if (!wellFormed) {
        *this = CUUID();
        return;
    }
    // Byte 0 starts after "{" at 1, and byte 4 starts at 10 because 9 holds the first dash.
    // Example: "A5" gives 10 * 16 + 5 = 165.
    for (int i = 0; i < 16; ++i) {
        const int at = kPairPositions[i];
        fBytes[i] = static_cast<uint8_t>(HexDigitValue(chars[at]) * 16 + HexDigitValue(chars[at + 1]));
    }
}

CUUID::CUUID(Uint32 a, Uint32 b, Uint32 c, Uint32 d) {
    // Example: a = 0x04030201 stores bytes 01 02 03 04.
    StoreLittleEndian(fBytes, a);
    StoreLittleEndian(fBytes + 4, b);
    StoreLittleEndian(fBytes + 8, c);
    StoreLittleEndian(fBytes + 12, d);
}

CUUID::CUUID(const void* bytes, size_t count) {
    // Bytes past count keep their zero initialiser.
    if (bytes) std::memcpy(fBytes, bytes, count < 16 ? count : 16);
}

void CUUID::SetFromGUID(const Win::GUID& guid) {
    // Data1 is stored most significant byte first. Example: 0x11223344 gives bytes 11 22 33 44.
    for (int i = 0; i < 4; ++i) fBytes[i] = static_cast<uint8_t>(guid.Data1 >> (24 - 8 * i));
    fBytes[4] = static_cast<uint8_t>(guid.Data2 >> 8);
    fBytes[5] = static_cast<uint8_t>(guid.Data2);
    fBytes[6] = static_cast<uint8_t>(guid.Data3 >> 8);
    fBytes[7] = static_cast<uint8_t>(guid.Data3);
    std::memcpy(fBytes + 8, guid.Data4, 8);
}

void CUUID::GetGUID(Win::GUID& guid) const {
    guid.Data1 = (Uint32(fBytes[0]) << 24) | (Uint32(fBytes[1]) << 16) | (Uint32(fBytes[2]) << 8) | fBytes[3];
    guid.Data2 = static_cast<uint16_t>((fBytes[4] << 8) | fBytes[5]);
    guid.Data3 = static_cast<uint16_t>((fBytes[6] << 8) | fBytes[7]);
    std::memcpy(guid.Data4, fBytes + 8, 8);
}

void CUUID::GetUint32s(Uint32& a, Uint32& b, Uint32& c, Uint32& d) const {
    a = LittleEndianAt(fBytes);
    b = LittleEndianAt(fBytes + 4);
    c = LittleEndianAt(fBytes + 8);
    d = LittleEndianAt(fBytes + 12);
}

void CUUID::GetBytes(void* buffer, size_t count) const {
    if (!buffer) return;
    auto* out = static_cast<uint8_t*>(buffer);
    // A buffer longer than 16 bytes is padded with zeros.
    for (size_t i = 0; i < count; ++i) out[i] = i < 16 ? fBytes[i] : 0;
}

TXString CUUID::ToString(bool braces) const {
    // 39 characters hold the braced form's 38; TextOf takes the count, so no terminator is
    // written.
    char text[39];
    size_t n = 0;
    if (braces) text[n++] = '{';
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) text[n++] = '-';
        text[n++] = HexDigit(fBytes[i] >> 4);
        text[n++] = HexDigit(fBytes[i] & 15);
    }
    if (braces) text[n++] = '}';
    return TextOf(text, n);
}

TXString CUUID::ToShortString(const TXString& alphabet) const {
    const size_t base = alphabet.GetLength();
    // Answering early keeps the modulo below from dividing by zero.
    if (base == 0) return TXString();
    char text[24];
    size_t n = 0;
    for (int word = 0; word < 4; ++word) {
        Uint32 number = LittleEndianAt(fBytes + 4 * word);
        for (int digit = 0; digit < 6; ++digit) {
            // Least significant digit first. Example: with alphabet "0123456789", word 1234 gives
            // "432100".
            text[n++] = alphabet.GetCharPtr()[number % base];
            number = static_cast<Uint32>(number / base);
        }
    }
    return TextOf(text, n);
}

bool CUUID::operator==(const CUUID& other) const { return std::memcmp(fBytes, other.fBytes, 16) == 0; }

TXString CUUID::HexByte(uint8_t byte) {
    const char digits[2] = {HexDigit(byte >> 4), HexDigit(byte & 15)};
    return TextOf(digits, 2);
}

// Masking with 15 keeps the index inside the 16 digits for any value.
char CUUID::HexDigit(int value) { return "0123456789ABCDEF"[value & 15]; }

int CUUID::HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

}  // namespace KVFC::Tools
