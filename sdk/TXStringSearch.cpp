// TXString's operations that read the text: replacing, searching that respects double-byte
// characters, comparisons, case changes and trimming, formatting and number parsing, and the
// conversions between the Windows code pages, UTF-8 and the Mac encoding.
#include <algorithm>
#include <bitset>
#include <memory>
#include <new>

#include "sdk/HostTextConversion.h"
#include "sdk/TXResStr.h"
#include "sdk/TXString.h"
#include "sdk/TXUniString.h"
#include "win/Format.h"
#include "win/RuntimeText.h"
#include "win/TextCodec.h"

namespace {

// Classifies the bytes of a text one after the other, as the run-time library's multibyte type
// test does when it is run over the text from its start: a single byte, or the lead or trail
// byte of a double-byte character; an illegal byte counts as single. In a single-byte code page
// every byte is single and the test is skipped.
class ByteClassifier {
public:
    explicit ByteClassifier(bool doubleByte) : fDoubleByte(doubleByte) {}
    int32_t Next(unsigned char byte) {
        if (!fDoubleByte) return Win::kByteSingle;
        fPrevious = Win::GetByteType(byte, fPrevious);
        return fPrevious == Win::kByteIllegal ? Win::kByteSingle : fPrevious;
    }

private:
    bool fDoubleByte;
    int32_t fPrevious = Win::kByteSingle;
};

// A set of bytes given as a C string (up to its first zero).
class ByteSet {
public:
    explicit ByteSet(const char* set) {
        for (const char* p = set ? set : ""; *p; ++p) fBits.set(static_cast<unsigned char>(*p));
    }
    explicit ByteSet(ConstStr255Param set) {
        const size_t length = set ? set[0] : 0;
        for (size_t i = 1; i <= length && set[i] != 0; ++i) fBits.set(set[i]);
    }
    bool Has(char c) const { return fBits.test(static_cast<unsigned char>(c)); }

private:
    std::bitset<256> fBits;
};

// What a scan of the text looks for at each character.
enum class Want { Char, InSet, NotInSet };

// The first (or, with `last`, the last) index at or after `start` whose character is wanted.
// A double-byte character is never `c` nor in a set, so it is wanted only as "not in the set",
// at its lead byte.
template <Want kWant>
int64_t ScanText(bool doubleByte, const char* text, size_t length, size_t start, bool last, char c,
                 const ByteSet* set) {
    ByteClassifier classifier(doubleByte);
    int64_t found = -1;
    for (size_t i = 0; i < length; ++i) {
        const int32_t type = classifier.Next(static_cast<unsigned char>(text[i]));
        if (i < start || type == Win::kByteTrail) continue;
        bool wanted;
        if (type == Win::kByteLead) wanted = kWant == Want::NotInSet;
        else if constexpr (kWant == Want::Char) wanted = text[i] == c;
        else if constexpr (kWant == Want::InSet) wanted = set->Has(text[i]);
        else wanted = !set->Has(text[i]);
        if (wanted) {
            found = static_cast<int64_t>(i);
            if (!last) break;
        }
    }
    return found;
}

void ToUpperBytes(bool doubleByte, char* text, size_t length) {
    ByteClassifier classifier(doubleByte);
    for (size_t i = 0; i < length; ++i)
        if (classifier.Next(static_cast<unsigned char>(text[i])) == Win::kByteSingle)
            text[i] = static_cast<char>(Win::ToUpperChar(static_cast<unsigned char>(text[i])));
}

int32_t Sign(int32_t order) { return (order > 0) - (order < 0); }

// A run-time heap block that is freed with the scope; null when it cannot be had.
template <class T>
std::unique_ptr<T[]> NewArea(size_t count) {
    return std::unique_ptr<T[]>(new (std::nothrow) T[count]());
}

}  // namespace

bool TXString::CodePageHasLeadBytes(uint32_t codePage) {
    for (int b = 0x80; b < 0x100; ++b)
        if (Win::IsDBCSLeadByteEx(codePage, static_cast<unsigned char>(b))) return true;
    return false;
}

// ---- searching ----

int64_t TXString::SearchDoubleByte(const char* text, const char* pattern, size_t start) {
    // Classified from the start index, as the run-time library's search over that part does.
    const char* match = Win::FindMultiByteString(text + start, pattern);
    return match ? match - text : -1;
}

int64_t TXString::FindFolded(const char* pattern, size_t start) const {
    // Folding keeps every byte in place, so an index into the copies is one into this text.
    TXString text(fLength);
    TXString key(pattern);
    if (!text.AppendBytes(fChars, fLength) || key.fLength != std::strlen(pattern)) return -1;
    ToUpperBytes(AnsiIsDoubleByte(), text.fChars, text.fLength);
    ToUpperBytes(AnsiIsDoubleByte(), key.fChars, key.fLength);
    return SearchText(text.fChars, text.fLength, key.fChars, start);
}

int64_t TXString::Find(const TXString& pattern, size_t start, bool ignoreCase) const {
    return Find(pattern.GetCharPtr(), start, ignoreCase);
}

int64_t TXString::FindPascalString(ConstStr255Param pattern, size_t start, bool ignoreCase) const {
    char key[256];
    PascalToCString(pattern, key, sizeof key);
    return Find(key, start, ignoreCase);
}

int64_t TXString::FindChar(char c, size_t start) const {
    return ScanText<Want::Char>(AnsiIsDoubleByte(), GetCharPtr(), fLength, start, false, c, nullptr);
}

int64_t TXString::FindByte(char c, size_t start) const {
    if (start >= fLength) return -1;
    const void* at = std::memchr(fChars + start, c, fLength - start);
    return at ? static_cast<const char*>(at) - fChars : -1;
}

int64_t TXString::FindOneOf(const TXString& set) const { return FindOneOf(set.GetCharPtr()); }

int64_t TXString::FindOneOf(const char* set) const {
    const ByteSet bytes(set);
    return ScanText<Want::InSet>(AnsiIsDoubleByte(), GetCharPtr(), fLength, 0, false, 0, &bytes);
}

int64_t TXString::FindOneOf(ConstStr255Param set) const {
    const ByteSet bytes(set);
    return ScanText<Want::InSet>(AnsiIsDoubleByte(), GetCharPtr(), fLength, 0, false, 0, &bytes);
}

int64_t TXString::FindNotOneOf(const TXString& set) const { return FindNotOneOf(set.GetCharPtr()); }

int64_t TXString::FindNotOneOf(const char* set) const {
    const ByteSet bytes(set);
    return ScanText<Want::NotInSet>(AnsiIsDoubleByte(), GetCharPtr(), fLength, 0, false, 0, &bytes);
}

int64_t TXString::FindNotOneOf(ConstStr255Param set) const {
    const ByteSet bytes(set);
    return ScanText<Want::NotInSet>(AnsiIsDoubleByte(), GetCharPtr(), fLength, 0, false, 0, &bytes);
}

int64_t TXString::ReverseFindChar(char c, bool skipDoubleByte) const {
    if (skipDoubleByte) return ScanText<Want::Char>(AnsiIsDoubleByte(), GetCharPtr(), fLength, 0, true, c, nullptr);
    for (size_t i = fLength; i-- > 0;)
        if (fChars[i] == c) return static_cast<int64_t>(i);
    return -1;
}

int64_t TXString::ReverseFindOneOf(const TXString& set) const { return ReverseFindOneOf(set.GetCharPtr()); }

int64_t TXString::ReverseFindOneOf(const char* set) const {
    const ByteSet bytes(set);
    return ScanText<Want::InSet>(AnsiIsDoubleByte(), GetCharPtr(), fLength, 0, true, 0, &bytes);
}

int64_t TXString::ReverseFindOneOf(ConstStr255Param set) const {
    const ByteSet bytes(set);
    return ScanText<Want::InSet>(AnsiIsDoubleByte(), GetCharPtr(), fLength, 0, true, 0, &bytes);
}

int64_t TXString::ReverseFindNotOneOf(const TXString& set) const { return ReverseFindNotOneOf(set.GetCharPtr()); }

int64_t TXString::ReverseFindNotOneOf(const char* set) const {
    const ByteSet bytes(set);
    return ScanText<Want::NotInSet>(AnsiIsDoubleByte(), GetCharPtr(), fLength, 0, true, 0, &bytes);
}

int64_t TXString::ReverseFindNotOneOf(ConstStr255Param set) const {
    const ByteSet bytes(set);
    return ScanText<Want::NotInSet>(AnsiIsDoubleByte(), GetCharPtr(), fLength, 0, true, 0, &bytes);
}

TXString TXString::Span(const char* set, bool inSet) const {
    const char* text = GetCharPtr();
    const char* bytes = set ? set : "";
    return Mid(0, inSet ? std::strspn(text, bytes) : std::strcspn(text, bytes));
}

TXString TXString::Span(ConstStr255Param set, bool inSet) const {
    char bytes[256];
    PascalToCString(set, bytes, sizeof bytes);
    return Span(bytes, inSet);
}

// ---- replacing ----

TXString& TXString::Replace(const char* pattern, const char* replacement, bool ignoreCase) {
    if (!pattern || pattern[0] == '\0' || fLength == 0) return *this;
    if (!replacement) replacement = "";
    // The result is built beside the text and replaces it whole, so a failure changes nothing.
    // Every match lies in text that no replacement touched, so the search runs over this text,
    // folded once when case is ignored.
    TXString folded;
    TXString foldedPattern;
    const char* text = fChars;
    const char* key = pattern;
    if (ignoreCase) {
        foldedPattern = pattern;
        if (!folded.AppendBytes(fChars, fLength) || foldedPattern.fLength != std::strlen(pattern)) return *this;
        ToUpperBytes(AnsiIsDoubleByte(), folded.fChars, folded.fLength);
        ToUpperBytes(AnsiIsDoubleByte(), foldedPattern.fChars, foldedPattern.fLength);
        text = folded.fChars;
        key = foldedPattern.fChars;
    }
    const size_t patternLength = std::strlen(pattern);
    const size_t replacementLength = std::strlen(replacement);
    TXString result(fLength);
    size_t copied = 0;  // text before this index is in the result
    bool matched = false;
    while (copied < fLength) {
        const int64_t found = SearchText(text, fLength, key, copied);
        if (found < 0) break;
        const auto at = static_cast<size_t>(found);
        if (!result.AppendBytes(fChars + copied, at - copied) || !result.AppendBytes(replacement, replacementLength))
            return *this;
        copied = at + std::min(patternLength, fLength - at);
        matched = true;
    }
    if (!matched || !result.AppendBytes(fChars + copied, fLength - copied)) return *this;
    AssignBytes(result.fChars, result.fLength);
    return *this;
}

TXString& TXString::ReplaceWithChar(const char* pattern, char replacement, bool ignoreCase) {
    const char text[2] = {replacement, '\0'};
    return Replace(pattern, text, ignoreCase);
}

TXString& TXString::ConvertCRLFToLF() { return Replace("\r\n", "\n"); }

TXString& TXString::ConvertCRToCRLF() {
    if (Find("\r\n") < 0) Replace("\r", "\r\n");
    return *this;
}

// ---- comparing ----

int32_t TXString::ComparePascalString(ConstStr255Param pascal) const {
    const size_t count = pascal ? pascal[0] : 0;
    const int32_t order = count ? std::strncmp(GetCharPtr(), reinterpret_cast<const char*>(pascal + 1), count) : 0;
    if (order != 0) return Sign(order);
    return fLength > count ? 1 : 0;
}

int32_t TXString::CompareNoCase(const char* text) const {
    return Sign(Win::CompareNoCase(GetCharPtr(), text ? text : ""));
}

int32_t TXString::ComparePascalStringNoCase(ConstStr255Param pascal) const {
    const size_t count = pascal ? pascal[0] : 0;
    const int32_t order =
        count ? Win::CompareNoCaseCounted(GetCharPtr(), reinterpret_cast<const char*>(pascal + 1), count) : 0;
    if (order != 0) return Sign(order);
    return fLength > count ? 1 : 0;
}

bool TXString::EqualNoCase(const TXString& other) const {
    return Win::CompareNoCase(GetCharPtr(), other.GetCharPtr()) == 0;
}

// ---- case, order and blanks ----

TXString& TXString::MakeUpper() {
    if (fLength == 0) return *this;
    if (fWide) {
        // Straight from the UTF-16 text back into the string's own code page: a detour through
        // the ANSI code page would turn every character it lacks into "?".
        TXUniString wide(GetWideString());
        if (wide.IsEmpty()) return *this;
        wide.MakeUpper();
        return AssignWide(wide.GetData(), fEncoding);
    }
    MarkTextChanged();
    ToUpperBytes(AnsiIsDoubleByte(), fChars, fLength);
    return *this;
}

TXString& TXString::MakeLower() {
    MarkTextChanged();
    ByteClassifier classifier(AnsiIsDoubleByte());
    for (size_t i = 0; i < fLength; ++i)
        if (classifier.Next(static_cast<unsigned char>(fChars[i])) == Win::kByteSingle)
            fChars[i] = static_cast<char>(Win::ToLowerChar(static_cast<unsigned char>(fChars[i])));
    return *this;
}

TXString& TXString::MakeReverse() {
    MarkTextChanged();
    if (fLength >= 2) std::reverse(fChars, fChars + fLength);
    return *this;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

TXString& TXString::TrimLeft() {
    size_t count = 0;
    while (count < fLength && IsBlank(fChars[count])) ++count;
    return Delete(0, count);
}

TXString& TXString::TrimRight() {
    size_t length = fLength;
    while (length > 0 && IsBlank(fChars[length - 1])) --length;
    if (length < fLength) SetLengthUnchecked(length);
    return *this;
}

// ---- formatting and numbers ----

int32_t TXString::FormatV(const char* format, va_list args) {
    constexpr size_t kWorkArea = 10240;
    if (!format) return -1;
    char work[kWorkArea];
    const int32_t length = Win::FormatV(work, sizeof work, format, args);
    // A result of exactly the work area's size came without its terminator: it does not fit.
    if (length < 0 || static_cast<size_t>(length) >= kWorkArea) return -1;
    if (!AssignBytes(work, static_cast<size_t>(length))) return -1;
    return length;
}

int32_t TXString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int32_t result = FormatV(format, args);
    va_end(args);
    return result;
}

int32_t TXString::FormatPascal(ConstStr255Param format, ...) {
    char text[256];
    PascalToCString(format, text, sizeof text);
    va_list args;
    va_start(args, format);
    const int32_t result = FormatV(text, args);
    va_end(args);
    return result;
}

int32_t TXString::FormatResource(int32_t id, int32_t index, ...) {
    TXString format;
    TXIndexedResStr resource(static_cast<short>(id), static_cast<short>(index), format);
    va_list args;
    va_start(args, index);
    const int32_t result = FormatV(format.GetCharPtr(), args);
    va_end(args);
    return result;
}

int32_t TXString::ToInt() const { return Win::StringToInt(GetCharPtr()); }

uint64_t TXString::ToUInt64() const { return Win::StringToUInt64(GetCharPtr(), nullptr, 10); }

double TXString::ToReal() const { return Win::StringToDouble(GetCharPtr(), nullptr); }

// ---- conversions between encodings ----

uint16_t TXString::ConvertToMac() {
    if (fEncoding == kEncodingMac) return static_cast<uint16_t>(fLength);
    return ConvertThroughHost(kConvertToMac, true);
}

uint16_t TXString::ConvertToWindows(bool option) {
    if (fEncoding != kEncodingMac && fEncoding != kEncodingUnstated) return static_cast<uint16_t>(fLength);
    return ConvertThroughHost(kConvertFromMac, option);
}

uint16_t TXString::ConvertThroughHost(int32_t direction, bool option) {
    if (fLength == 0) return 0;
    const size_t roomPerByte = direction == kConvertToMac ? 3 : 4;
    const size_t room = roomPerByte * fLength + 1;
    std::unique_ptr<char[]> output = NewArea<char>(room);
    if (!output) return 0;
    // A piece the host did not convert, or a count that is negative or passes the work area, is a
    // failure: the text stays as it was.
    const int64_t converted = ConvertTextThroughHost(direction, fChars, fLength, output.get(), roomPerByte,
                                                     option ? 0 : 1, true);
    if (converted < 0) return 0;
    const auto produced = static_cast<size_t>(converted);
    if (!AssignBytes(output.get(), strnlen(output.get(), produced))) return 0;
    fEncoding = direction == kConvertToMac ? kEncodingMac : kEncodingWindows;
    return static_cast<uint16_t>(produced);
}

bool TXString::ConvertUTF8ToMac() {
    if (fLength == 0) return true;
    if (fLength >= INT32_MAX) return false;
    const auto length = static_cast<int32_t>(fLength);
    std::unique_ptr<char16_t[]> wide = NewArea<char16_t>(fLength + 1);
    std::unique_ptr<char[]> mac = NewArea<char>(fLength + 1);
    if (!wide || !mac) return false;
    const int32_t units =
        Win::MultiByteToWideChar(Win::kCodePageUTF8, Win::kMultiByteErrorInvalidChars, fChars, length, wide.get(), length + 1);
    if (units <= 0) return false;
    const int32_t bytes = Win::WideCharToMultiByte(Win::kCodePageMac, 0, wide.get(), units, mac.get(), length + 1);
    if (bytes <= 0) return false;
    return AssignBytes(mac.get(), static_cast<size_t>(bytes));
}

bool TXString::ConvertMacToUTF8() {
    if (fLength == 0) return true;
    if (fLength >= INT32_MAX / 4) return false;
    const auto length = static_cast<int32_t>(fLength);
    std::unique_ptr<char16_t[]> wide = NewArea<char16_t>(2 * fLength + 1);
    std::unique_ptr<char[]> utf8 = NewArea<char>(4 * fLength + 1);
    if (!wide || !utf8) return false;
    const int32_t units = Win::MultiByteToWideChar(Win::kCodePageMac, Win::kMultiBytePrecomposed, fChars, length,
                                                   wide.get(), 2 * length + 1);
    if (units <= 0) return false;
    const int32_t bytes = Win::WideCharToMultiByte(Win::kCodePageUTF8, 0, wide.get(), units, utf8.get(), 4 * length + 1);
    if (bytes <= 0) return false;
    return AssignBytes(utf8.get(), static_cast<size_t>(bytes));
}
