// The Windows run-time library's text and number functions that the module relies on, with the
// Windows behaviour where glibc's differs: atoi saturates instead of wrapping, number parsing is
// never changed by a locale, case changes and case-blind comparisons know only ASCII (the "C"
// locale), and the multibyte functions work in the current multibyte code page, which is the
// ANSI code page (GetACP).
#pragma once

#include <cstddef>
#include <cstdint>

namespace Win {

// Byte types of GetByteType (_mbbtype).
constexpr int32_t kByteSingle = 0;
constexpr int32_t kByteLead = 1;
constexpr int32_t kByteTrail = 2;
constexpr int32_t kByteIllegal = -1;

// atoi: leading white space, a sign and decimal digits; a value past the 32-bit range saturates
// to INT32_MAX or INT32_MIN. 0 for a null text or no digits.
int32_t StringToInt(const char* text);
// _strtoui64: as strtoull in the "C" locale (base 0 or 2 to 36, a minus sign negates modulo
// 2^64, overflow gives UINT64_MAX); `end`, when not null, receives the first unread byte.
uint64_t StringToUInt64(const char* text, const char** end, int base);
// strtod in the "C" locale (atof when `end` is null): the decimal point is always ".".
double StringToDouble(const char* text, const char** end);

// toupper and tolower of the "C" locale: only "a" to "z" and "A" to "Z" change; other values,
// EOF included, come back unchanged.
int ToUpperChar(int c);
int ToLowerChar(int c);
// _stricmp and _strnicmp: compare as unsigned bytes after lower-casing ASCII letters; answer
// negative, zero or positive.
int32_t CompareNoCase(const char* a, const char* b);
int32_t CompareNoCaseCounted(const char* a, const char* b, size_t count);

// _mbbtype in the current multibyte code page: with `previous` kByteLead, kByteTrail when `byte`
// may follow a lead byte, else kByteIllegal; otherwise kByteLead for a lead byte, kByteSingle for
// any other byte.
int32_t GetByteType(unsigned char byte, int32_t previous);
// _mbsstr in the current multibyte code page: the first occurrence of `pattern` in `text` that
// starts on a character (never on a trail byte); `text` itself for an empty pattern; null when
// there is none or either is null.
const char* FindMultiByteString(const char* text, const char* pattern);

}  // namespace Win
