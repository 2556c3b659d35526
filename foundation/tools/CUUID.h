// CUUID: a 16-byte unique identifier with value semantics, kept in the byte order of its text
// form. It makes new time-based identifiers, converts to and from the Windows GUID record, the
// braced text form and four 32-bit numbers, and writes a short text over a caller's alphabet.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/IntegerNames.h"
#include "sdk/TXString.h"
#include "win/Guid.h"

namespace KVFC::Tools {

class CUUID {
public:
    // A new identifier from UuidCreateSequential.
    CUUID();
    explicit CUUID(const Win::GUID& guid);
    // Parsed from the 38-character braced form; any other text gives a new identifier.
    explicit CUUID(const TXString& text);
    // Bytes 0-3, 4-7, 8-11 and 12-15, each number least significant byte first.
    CUUID(Uint32 a, Uint32 b, Uint32 c, Uint32 d);
    // The first min(count, 16) bytes, the rest 0.
    CUUID(const void* bytes, size_t count);

    void GetGUID(Win::GUID& guid) const;
    void GetUint32s(Uint32& a, Uint32& b, Uint32& c, Uint32& d) const;
    // `count` bytes: the identifier's for the first 16, then 0.
    void GetBytes(void* buffer, size_t count) const;
    TXString ToString() const { return ToString(true); }
    TXString ToString(bool braces) const;
    // 24 characters over the alphabet, six per 32-bit number, least significant digit first; the
    // empty text for an empty alphabet.
    TXString ToShortString(const TXString& alphabet) const;

    bool operator==(const CUUID& other) const;
    bool operator!=(const CUUID& other) const { return !(*this == other); }

    static TXString HexByte(uint8_t byte);
    static char HexDigit(int value);
    // 0-15 for "0"-"9", "A"-"F" and "a"-"f"; 0 for any other character.
    static int HexDigitValue(char c);

private:
    void SetFromGUID(const Win::GUID& guid);
    uint8_t fBytes[16] = {};
};

}  // namespace KVFC::Tools
