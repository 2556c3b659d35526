/*
 * Reproduces the Windows printf rules on top of glibc. FormatCore walks the format, reads each
 * argument at the width Windows gives its size prefix, and rebuilds one glibc conversion.
 * PutFormatted writes that conversion into an Output, which keeps counting past the buffer's end.
 * FormatV and Format wrap the walk with the Windows truncation rules, and FormattedLength runs it
 * with no buffer to measure. The whole walk runs under the "C" locale, so the decimal point never
 * follows the process's setlocale.
 */
#include "win/Format.h"

#include <locale.h>

#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CLocale.h"
#include "win/TextCodec.h"

namespace Win {
namespace {

// Collects the output: bytes go into the buffer while there is room; all are counted.
struct Output {
    char* buffer;
    size_t size;
    size_t count = 0;

    void Put(const char* bytes, size_t n) {
        // Only the bytes that fit are copied, but count grows by all of them: with size 4 and 6
        // bytes put, 4 land and count becomes 6.
        if (buffer && count < size) std::memcpy(buffer + count, bytes, n < size - count ? n : size - count);
        count += n;
    }
};

class CLocaleScope {
public:
    // uselocale switches only the calling thread, and the destructor gives back whatever locale
    // that thread had before.
    CLocaleScope() : fPrevious(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(fPrevious); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t fPrevious;
};

enum class Size { Default, Char, Short, Long32, Int64, Pointer, LongDouble, Wide, Narrow };

// Formats one value with a single glibc conversion rebuilt from the parsed one.
template <class T>
bool PutFormatted(Output& out, const std::string& spec, bool hasWidth, int width, bool hasPrecision, int precision,
                  T value) {
    char local[512];
    int n;
    if (hasWidth && hasPrecision)
        n = std::snprintf(local, sizeof local, spec.c_str(), width, precision, value);
    else if (hasWidth)
        n = std::snprintf(local, sizeof local, spec.c_str(), width, value);
    else if (hasPrecision)
        n = std::snprintf(local, sizeof local, spec.c_str(), precision, value);
    else
        n = std::snprintf(local, sizeof local, spec.c_str(), value);
    if (n < 0) return false;
    // snprintf returns the full length with the terminator excluded. A 600-byte result overflows
    // the 512-byte buffer, so it is formatted again into a 601-byte string and 600 bytes are put.
    if (static_cast<size_t>(n) < sizeof local) {
        out.Put(local, static_cast<size_t>(n));
        return true;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    if (hasWidth && hasPrecision)
        std::snprintf(big.data(), big.size(), spec.c_str(), width, precision, value);
    else if (hasWidth)
        std::snprintf(big.data(), big.size(), spec.c_str(), width, value);
    else if (hasPrecision)
        std::snprintf(big.data(), big.size(), spec.c_str(), precision, value);
    else
        std::snprintf(big.data(), big.size(), spec.c_str(), value);
    out.Put(big.data(), static_cast<size_t>(n));
    return true;
}

std::string Narrowed(const char16_t* wide, size_t units) {
    if (units == 0) return {};
    const auto count = static_cast<int32_t>(units);
    // Text goes to the ANSI code page; a failed conversion yields an empty string rather than an
    // error.
    const int32_t bytes = WideCharToMultiByte(kCodePageAnsi, 0, wide, count, nullptr, 0);
    std::string narrow(bytes > 0 ? static_cast<size_t>(bytes) : 0, '\0');
    if (bytes > 0) WideCharToMultiByte(kCodePageAnsi, 0, wide, count, narrow.data(), bytes);
    return narrow;
}

// Walks the format, reading each argument with the type Windows gives its conversion. Answers
// false for a bad format.
bool FormatCore(Output& out, const char* format, va_list* args) {
    CLocaleScope cLocale;
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            const char* next = std::strchr(p, '%');
            const size_t n = next ? static_cast<size_t>(next - p) : std::strlen(p);
            out.Put(p, n);
            p += n;
            continue;
        }
        ++p;
        if (*p == '%') {
            out.Put("%", 1);
            ++p;
            continue;
        }
        std::string spec = "%";
        while (*p && std::strchr("-+ #0", *p)) spec.push_back(*p++);
        // Flags, width and digits are copied into spec as written, so glibc applies them. A *
        // width or precision is read from the arguments here, ahead of the value, in the order
        // printf expects.
        bool hasWidth = false, hasPrecision = false;
        int width = 0, precision = 0;
        if (*p == '*') {
            hasWidth = true;
            width = va_arg(*args, int);
            spec.push_back('*');
            ++p;
        } else {
            while (*p >= '0' && *p <= '9') spec.push_back(*p++);
        }
        // The precision is kept apart: %c, %p and wide text take none from glibc.
        const std::string head = spec;
        // A written dot counts even with no digits after it, since "." alone means precision 0 and
        // cuts wide text to nothing.
        bool explicitPrecision = false;
        if (*p == '.') {
            spec.push_back(*p++);
            explicitPrecision = true;
            if (*p == '*') {
                hasPrecision = true;
                precision = va_arg(*args, int);
                spec.push_back('*');
                ++p;
            } else {
                std::string digits;
                while (*p >= '0' && *p <= '9') digits.push_back(*p++);
                spec += digits;
                // Only the first nine digits are read, so atoi cannot overflow an int.
                precision = digits.empty() ? 0 : std::atoi(digits.substr(0, 9).c_str());
            }
        }
        Size size = Size::Default;
        // Size prefixes follow Windows: I64, ll and j read 64 bits, I32 and l read 32 bits, and a
        // bare I, z and t read a 64-bit value.
        if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
            size = Size::Int64;
            p += 3;
        } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
            size = Size::Long32;
            p += 3;
        } else if (p[0] == 'I') {
            size = Size::Pointer;
            ++p;
        } else if (p[0] == 'h' && p[1] == 'h') {
            size = Size::Char;
            p += 2;
        } else if (p[0] == 'l' && p[1] == 'l') {
            size = Size::Int64;
            p += 2;
        } else if (*p == 'h' || *p == 'l' || *p == 'w' || *p == 'L' || *p == 'j' || *p == 'z' || *p == 't') {
            switch (*p) {
                case 'h': size = Size::Short; break;
                case 'l': size = Size::Long32; break;
                case 'w': size = Size::Wide; break;
                case 'L': size = Size::LongDouble; break;
                case 'j': size = Size::Int64; break;
                default: size = Size::Pointer; break;
            }
            ++p;
        }
        const char conversion = *p;
        // A format that ends after the % and its prefixes is bad.
        if (!conversion) return false;
        ++p;
        switch (conversion) {
            case 'd':
            case 'i':
            case 'o':
            case 'u':
            case 'x':
            case 'X': {
                const bool isSigned = conversion == 'd' || conversion == 'i';
                int64_t value;
                // Every integer is widened to int64_t and printed with ll, so one glibc conversion
                // serves all sizes. For example, %hhd of 300 prints 44 and %hu of -1 prints 65535.
                if (size == Size::Int64 || size == Size::Pointer) {
                    value = va_arg(*args, int64_t);
                } else {
                    const int v = va_arg(*args, int);
                    // Each arm widened on its own: a mixed conditional would convert both to unsigned.
                    if (size == Size::Char)
                        value = isSigned ? int64_t{static_cast<signed char>(v)} : int64_t{static_cast<unsigned char>(v)};
                    else if (size == Size::Short)
                        value = isSigned ? int64_t{static_cast<int16_t>(v)} : int64_t{static_cast<uint16_t>(v)};
                    else
                        value = isSigned ? int64_t{v} : int64_t{static_cast<uint32_t>(v)};
                }
                spec += "ll";
                spec.push_back(conversion);
                if (!PutFormatted(out, spec, hasWidth, width, hasPrecision, precision, static_cast<long long>(value)))
                    return false;
                break;
            }
            case 'e':
            case 'E':
            case 'f':
            case 'F':
            case 'g':
            case 'G':
            case 'a':
            case 'A': {
                // Without L a float conversion reads a double, the type a variadic float arrives
                // as.
                if (size == Size::LongDouble) {
                    spec.push_back('L');
                    spec.push_back(conversion);
                    if (!PutFormatted(out, spec, hasWidth, width, hasPrecision, precision,
                                      va_arg(*args, long double)))
                        return false;
                } else {
                    spec.push_back(conversion);
                    if (!PutFormatted(out, spec, hasWidth, width, hasPrecision, precision, va_arg(*args, double)))
                        return false;
                }
                break;
            }
            case 'c':
            case 'C': {
                // %c is narrow unless l or w says wide; %C is wide unless h says narrow.
                const bool wide = conversion == 'c' ? (size == Size::Long32 || size == Size::Wide) : size != Size::Short;
                // A character argument arrives promoted to int; a wide one keeps only its low 16
                // bits.
                const int v = va_arg(*args, int);
                std::string text;
                if (wide) {
                    const char16_t unit = static_cast<char16_t>(v);
                    text = Narrowed(&unit, 1);
                } else {
                    text.push_back(static_cast<char>(v));
                }
                // A double-byte character goes through %s; a single byte, a zero included, through %c.
                spec = head;
                if (text.size() == 1) {
                    spec.push_back('c');
                    if (!PutFormatted(out, spec, hasWidth, width, false, 0, static_cast<int>(text[0]))) return false;
                } else {
                    spec.push_back('s');
                    if (!PutFormatted(out, spec, hasWidth, width, false, 0, text.c_str())) return false;
                }
                break;
            }
            case 's':
            case 'S': {
                const bool wide = conversion == 's' ? (size == Size::Long32 || size == Size::Wide) : size != Size::Short;
                std::string text;
                const char* narrow;
                if (wide) {
                    const char16_t* w = va_arg(*args, const char16_t*);
                    if (w) {
                        size_t units = std::char_traits<char16_t>::length(w);
                        // A precision counts characters of the wide text, not bytes of the result.
                        if (explicitPrecision && precision >= 0 && static_cast<size_t>(precision) < units)
                            units = static_cast<size_t>(precision);
                        // The wide text is cut before conversion, so a precision never splits a
                        // double-byte character.
                        text = Narrowed(w, units);
                    } else {
                        text = "(null)";
                    }
                    narrow = text.c_str();
                    // The precision was already spent on the wide text, so it leaves both spec and
                    // hasPrecision. For example, %.2ls of u"abcd" converts "ab" and prints it
                    // whole.
                    spec = head;
                    hasPrecision = false;
                } else {
                    // Narrow text keeps its precision in spec, so glibc counts it in bytes.
                    narrow = va_arg(*args, const char*);
                    if (!narrow) narrow = "(null)";
                }
                spec.push_back('s');
                if (!PutFormatted(out, spec, hasWidth, width, hasPrecision, precision, narrow)) return false;
                break;
            }
            case 'p': {
                // Windows writes a pointer as 16 upper-case hexadecimal digits.
                char digits[24];
                // The digits go out as text through the head spec, so a width pads them while a
                // precision is not applied.
                std::snprintf(digits, sizeof digits, "%016" PRIXPTR, reinterpret_cast<uintptr_t>(va_arg(*args, void*)));
                spec = head;
                spec.push_back('s');
                if (!PutFormatted(out, spec, hasWidth, width, false, 0, static_cast<const char*>(digits))) return false;
                break;
            }
            default:
                // %n and anything unknown: Windows refuses %n, and an unknown conversion is a bad format.
                return false;
        }
    }
    return true;
}

}  // namespace

int32_t FormatV(char* buffer, size_t size, const char* format, va_list args) {
    // A null buffer is allowed only with size 0, which asks for the length alone.
    if (!format || (!buffer && size > 0)) return -1;
    Output out{buffer, size};
    va_list copy;
    // Formatting works on a copy, so the caller's va_list is not advanced.
    va_copy(copy, args);
    const bool ok = FormatCore(out, format, &copy);
    va_end(copy);
    if (!ok) {
        // On a bad format the partial output is terminated where room remains, and -1 is returned.
        if (buffer && out.count < size) buffer[out.count] = '\0';
        return -1;
    }
    if (out.count > INT32_MAX) return -1;
    if (!buffer) return static_cast<int32_t>(out.count);
    if (out.count < size) {
        buffer[out.count] = '\0';
        return static_cast<int32_t>(out.count);
    }
    // Output that fills the buffer exactly comes back without a terminator, and longer output is
    // cut and answers -1. With size 5, "hello" returns 5 and "hello!" returns -1.
    return out.count == size ? static_cast<int32_t>(out.count) : -1;
}

int32_t Format(char* buffer, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int32_t n = FormatV(buffer, size, format, args);
    va_end(args);
    return n;
}

int32_t FormattedLength(const char* format, va_list args) {
    if (!format) return -1;
    Output out{nullptr, 0};
    va_list copy;
    va_copy(copy, args);
    const bool ok = FormatCore(out, format, &copy);
    va_end(copy);
    // Counts the bytes without writing any; a bad format or a length past INT32_MAX gives -1.
    return ok && out.count <= INT32_MAX ? static_cast<int32_t>(out.count) : -1;
}

}  // namespace Win
