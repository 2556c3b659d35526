// Text helpers of the data serializer. Each makes a TXString and treats a string that could not
// get its room as a failed allocation (std::bad_alloc), never as a shorter text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sdk/TXString.h"

namespace KVFC::Tools::SerializerText {

TXString Copy(const TXString& text);
// out = text, with the same check.
void Assign(TXString& out, const TXString& text);
TXString FromCString(const char* text);
// The bytes up to the first zero among the first `count`.
TXString FromBytes(const void* bytes, uint64_t count);
TXString Formatted(const char* format, ...);
// Two upper-case hexadecimal digits a byte, after "0x".
TXString HexFromBytes(const uint8_t* bytes, uint64_t count);
// One byte per pair of digits (first x 16 + second); a last unpaired digit is dropped and any
// character other than 0-9 and A-F counts as 0.
std::vector<uint8_t> BytesFromHex(const char* digits, size_t count);

}  // namespace KVFC::Tools::SerializerText
