/*
 * Splits TXString text at delimiter bytes or at line breaks, classifies and re-cases ASCII bytes,
 * turns non-identifier bytes into "%XX" escapes and back, formats printf-style text into a new
 * string, and finds the last occurrence of a substring. Each function walks the text through its
 * character pointer and length, so a byte of any value is handled like the others. Results are
 * built by appending into fresh strings or vectors.
 */
#include "sdk/TextSplitting.h"

#include <cstdarg>
#include <cstring>
#include <memory>
#include <new>

#include "win/Format.h"

namespace {

// A null set or a count of 0 makes no byte a delimiter, so splitting then yields the whole text as
// one piece.
bool IsDelimiter(char c, const char* delimiters, size_t count) {
    return delimiters && count && std::memchr(delimiters, c, count) != nullptr;
}

// A hexadecimal digit of an escape; letters past "f" and other characters count on, as the
// escape's reader always did.
int EscapeDigit(char c) {
    // Example: '7' gives 7, 'c' gives 12, and 'C' gives 67 - 55, also 12.
    const auto u = static_cast<unsigned char>(c);
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'z') return u - 'a' + 10;
    return u - 55;
}

}  // namespace

void SplitStringAtChars(const TXString& text, std::vector<TXString>& pieces, const char* delimiters, size_t count) {
    // Example with ",": "a,,b," gives "a", "", "b", because the final check drops the trailing
    // empty piece; an empty text gives no pieces.
    pieces.clear();
    const char* chars = text.GetCharPtr();
    const size_t length = text.GetLength();
    size_t start = 0;
    for (size_t i = 0; i < length; ++i) {
        if (!IsDelimiter(chars[i], delimiters, count)) continue;
        pieces.emplace_back(chars + start, i - start);
        start = i + 1;
    }
    if (start < length) pieces.emplace_back(chars + start, length - start);
}

void SplitStringIntoLines(const TXString& text, std::vector<TXString>& lines) {
    lines.clear();
    const char* chars = text.GetCharPtr();
    const size_t length = text.GetLength();
    size_t start = 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = chars[i];
        if (c != '\r' && c != '\n') continue;
        // Example: "a\r\n\r\nb" gives "a", "", "b", while "\n\n" stays two breaks and gives two
        // empty lines, because its two bytes are alike.
        lines.emplace_back(chars + start, i - start);
        // CR LF and LF CR are one break.
        if (i + 1 < length && (chars[i + 1] == '\r' || chars[i + 1] == '\n') && chars[i + 1] != c) ++i;
        start = i + 1;
    }
    if (start < length) lines.emplace_back(chars + start, length - start);
}

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsIdentifierChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }
char ToLowerASCII(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
char ToUpperASCII(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

// Only lower-case letters go up; every other byte goes through ToLowerASCII, which lowers
// upper-case letters and leaves the rest.
char ToggleCaseASCII(char c) {
    if (c >= 'a' && c <= 'z') return ToUpperASCII(c);
    return ToLowerASCII(c);
}

bool StartsWithNumber(const TXString& text) {
    const size_t length = text.GetLength();
    if (length == 0) return false;
    const char* chars = text.GetCharPtr();
    // Only one leading sign or dot is skipped: "-5" and ".5" count, but "+.5" and "-" do not.
    const size_t at = chars[0] == '-' || chars[0] == '+' || chars[0] == '.' ? 1 : 0;
    return at < length && IsDigit(chars[at]);
}

TXString EscapeNonIdentifierChars(const TXString& text) {
    static const char kHex[] = "0123456789ABCDEF";
    TXString escaped;
    const char* chars = text.GetCharPtr();
    for (size_t i = 0; i < text.GetLength(); ++i) {
        const char c = chars[i];
        if (IsIdentifierChar(c)) {
            escaped.AppendChar(c);
            continue;
        }
        // Always two digits, so that the escape reads back.
        const auto code = static_cast<unsigned char>(c);
        escaped.AppendChar('%');
        escaped.AppendChar(kHex[code >> 4]);
        escaped.AppendChar(kHex[code & 0xF]);
    }
    return escaped;
}

TXString UnescapeHexChars(const TXString& text) {
    TXString plain;
    const char* chars = text.GetCharPtr();
    const size_t length = text.GetLength();
    for (size_t i = 0; i < length; ++i) {
        // An escape needs two bytes after the "%": a "%4" at the end has i + 2 equal to the length
        // and is copied unchanged.
        if (chars[i] != '%' || i + 2 >= length) {
            // Anything else, and an escape cut short by the end, stays as it is.
            plain.AppendChar(chars[i]);
            continue;
        }
        // Example: "%4A" gives 4 * 16 + 10 = 74, the byte "J"; the mask keeps larger digit values
        // within one byte.
        const int code = (EscapeDigit(chars[i + 1]) * 16 + EscapeDigit(chars[i + 2])) & 0xFF;
        if (code != 0) plain.AppendChar(static_cast<char>(code));
        i += 2;
    }
    return plain;
}

TXString FormatToString(const char* format, ...) {
    TXString result;
    if (!format) return result;
    va_list args;
    va_start(args, format);
    // The arguments are walked twice, once to measure and once to write, so each walk has its own
    // va_start and va_end.
    const int32_t length = Win::FormattedLength(format, args);
    va_end(args);
    if (length <= 0) return result;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<size_t>(length) + 1]);
    if (!buffer) return result;
    va_start(args, format);
    const int32_t written = Win::FormatV(buffer.get(), static_cast<size_t>(length) + 1, format, args);
    va_end(args);
    // When the write does not produce exactly the measured length, the result stays empty.
    if (written == length) result.AssignChars(buffer.get(), static_cast<size_t>(length));
    return result;
}

TXString CapitalizeWords(const TXString& text) {
    TXString result;
    const char* chars = text.GetCharPtr();
    bool wordStart = true;
    for (size_t i = 0; i < text.GetLength(); ++i) {
        const char c = chars[i];
        // Only white space starts a new word, so "hELLO wORLD" becomes "Hello World" but "x-RAY"
        // becomes "X-ray".
        if (IsWhiteSpace(c)) {
            result.AppendChar(c);
            wordStart = true;
        } else {
            result.AppendChar(wordStart ? ToUpperASCII(c) : ToLowerASCII(c));
            wordStart = false;
        }
    }
    return result;
}

int64_t ReverseFindString(const TXString& text, const TXString& pattern) {
    int64_t last = -1;
    // An empty pattern is found at every index; stepping by one keeps its walk finite.
    const size_t step = pattern.GetLength() ? pattern.GetLength() : 1;
    // Each search resumes after the previous match, so matches never overlap: in "aaaa" the
    // pattern "aa" is found at 0 and then 2, and the answer is 2.
    for (int64_t at = text.Find(pattern, 0); at >= 0; at = text.Find(pattern, static_cast<size_t>(at) + step))
        last = at;
    return last;
}
