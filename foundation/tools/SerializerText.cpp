/*
 * Builds TXStrings from C strings, byte runs, printf formats and hexadecimal digits, and reads
 * hexadecimal back into bytes. Each text-making path ends in FromChars or a length comparison, so
 * a string left shorter than asked becomes std::bad_alloc.
 */
#include "foundation/tools/SerializerText.h"

#include <cstdarg>
#include <cstring>
#include <new>
#include <string>

namespace KVFC::Tools::SerializerText {
namespace {

// Copies exactly count characters; a zero count returns an empty string without reading chars.
TXString FromChars(const char* chars, size_t count) {
    TXString text;
    if (count == 0) return text;
    text.AssignChars(chars, count);
    if (text.GetLength() != count) throw std::bad_alloc();
    return text;
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

}  // namespace

TXString Copy(const TXString& text) { return FromChars(text.GetCharPtr(), std::strlen(text.GetCharPtr())); }

void Assign(TXString& out, const TXString& text) {
    // The length is measured before the assignment, so a shorter copy shows against it.
    const size_t length = std::strlen(text.GetCharPtr());
    out = text;
    if (std::strlen(out.GetCharPtr()) != length) throw std::bad_alloc();
}

TXString FromCString(const char* text) { return text ? FromChars(text, std::strlen(text)) : TXString(); }

TXString FromBytes(const void* bytes, uint64_t count) {
    const char* chars = static_cast<const char*>(bytes);
    if (!chars || count == 0) return TXString();
    // Example: 'a', 'b', 0, 'c' with count 4 give "ab"; with no zero, all count bytes are kept.
    const void* zero = std::memchr(chars, 0, count);
    const size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - chars) : count;
    return FromChars(chars, length);
}

TXString Formatted(const char* format, ...) {
    TXString text;
    va_list args;
    va_start(args, format);
    const int32_t length = text.FormatV(format, args);
    va_end(args);
    // A negative FormatV result is treated as a failed allocation.
    if (length < 0) throw std::bad_alloc();
    return text;
}

TXString HexFromBytes(const uint8_t* bytes, uint64_t count) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 + 2 * count);
    text += "0x";
    for (uint64_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return FromChars(text.data(), text.size());
}

std::vector<uint8_t> BytesFromHex(const char* digits, size_t count) {
    std::vector<uint8_t> bytes(count / 2);
    // Example: "1F" gives 1 x 16 + 15 = 31.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(DigitValue(digits[2 * i]) * 16 + DigitValue(digits[2 * i + 1]));
    return bytes;
}

}  // namespace KVFC::Tools::SerializerText
