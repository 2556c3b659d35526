#include "win/RuntimeText.h"

#include <locale.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "CLocale.h"
#include "win/TextCodec.h"

namespace Win {

int32_t StringToInt(const char* text) {
    if (!text) return 0;
    // Up to nine digits alone, the common case, need neither the locale nor a range check.
    int32_t digits = 0;
    size_t count = 0;
    while (count < 9 && text[count] >= '0' && text[count] <= '9') digits = digits * 10 + (text[count++] - '0');
    if (count > 0 && !(text[count] >= '0' && text[count] <= '9')) return digits;
    const int saved = errno;
    // long is 64-bit here, so a 32-bit overflow shows as a value out of range, and a 64-bit
    // overflow saturates already.
    const long value = strtol_l(text, nullptr, 10, CLocale());
    errno = saved;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

uint64_t StringToUInt64(const char* text, const char** end, int base) {
    if (!text) {
        if (end) *end = text;
        return 0;
    }
    char* stop = nullptr;
    const uint64_t value = strtoull_l(text, &stop, base, CLocale());
    if (end) *end = stop;
    return value;
}

double StringToDouble(const char* text, const char** end) {
    if (!text) {
        if (end) *end = text;
        return 0.0;
    }
    char* stop = nullptr;
    const double value = strtod_l(text, &stop, CLocale());
    if (end) *end = stop;
    return value;
}

int ToUpperChar(int c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

int ToLowerChar(int c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

int32_t CompareNoCase(const char* a, const char* b) { return CompareNoCaseCounted(a, b, SIZE_MAX); }

int32_t CompareNoCaseCounted(const char* a, const char* b, size_t count) {
    if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
    for (size_t i = 0; i < count; ++i) {
        const int ca = ToLowerChar(static_cast<unsigned char>(a[i]));
        const int cb = ToLowerChar(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca - cb;
        if (ca == 0) return 0;
    }
    return 0;
}

int32_t GetByteType(unsigned char byte, int32_t previous) {
    const uint32_t codePage = GetACP();
    if (previous == kByteLead) return IsDBCSTrailByteEx(codePage, byte) ? kByteTrail : kByteIllegal;
    return IsDBCSLeadByteEx(codePage, byte) ? kByteLead : kByteSingle;
}

const char* FindMultiByteString(const char* text, const char* pattern) {
    if (!text || !pattern) return nullptr;
    if (!*pattern) return text;
    const uint32_t codePage = GetACP();
    const size_t patternLength = std::strlen(pattern);
    for (const char* p = text; *p;) {
        if (std::strncmp(p, pattern, patternLength) == 0) return p;
        // A lead byte takes its trail with it, unless the text ends after the lead byte.
        p += IsDBCSLeadByteEx(codePage, static_cast<unsigned char>(*p)) && p[1] ? 2 : 1;
    }
    return nullptr;
}

}  // namespace Win
