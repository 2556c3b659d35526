// TXString, the string of the whole module: narrow text (bytes in a code page) with value
// semantics, a Pascal view of its first 255 characters, an encoding tag naming the code page of
// the bytes, and a UTF-16 copy made on demand and kept until the text changes. Texts of up to
// 110 characters live in the object; longer ones in blocks of the host partition gMainPartition.
// Searches and case changes respect the double-byte characters of the ANSI code page; the host
// converts the bytes to and from the legacy Mac encoding. Operations that cannot get memory answer
// false or leave the text unchanged; none throws. Also here: the concatenation operators, the
// iteration cursors and a few small text helpers.
#pragma once

#include <cassert>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sdk/PascalString.h"
#include "win/TextCodec.h"

// Encoding tags: which code page the bytes of a TXString are in (see GetCodePageForEncoding).
constexpr int32_t kEncodingMac = 0;       // legacy Mac encoding
constexpr int32_t kEncodingWindows = 1;   // Windows (ANSI) encoding
constexpr int32_t kEncodingUTF8 = 2;
constexpr int32_t kEncodingFromWide = 3;  // converted from UTF-16 text of the Windows interfaces
constexpr int32_t kEncodingUnstated = 4;  // the default

// The code page of an encoding tag: 2 (Mac) for tag 0 and unknown tags, 65001 for UTF-8, 0 (ANSI)
// for the rest.
uint32_t GetCodePageForEncoding(int32_t encoding);

// Empty root of the SDK's classes; it adds no data.
class TDebugObject {};

class TXString : public TDebugObject {
public:
    TXString();                                    // empty, capacity 32
    explicit TXString(size_t reserve);             // empty, room for `reserve` characters
    TXString(const char* text);                    // converts implicitly, as a C string would
    TXString(const char* chars, size_t count);     // as AssignChars
    explicit TXString(ConstStr255Param pascal);
    TXString(char c, size_t count);
    TXString(const TXString& other);
    explicit TXString(const char16_t* wide, int32_t encoding = kEncodingFromWide);
    virtual ~TXString();

    // Assignment. Each leaves the string unchanged when it cannot get memory.
    TXString& Assign(const TXString& other);  // text up to its first zero, wide copy, snapshot, tag
    TXString& operator=(const TXString& other) { return Assign(other); }
    TXString& operator=(const char* text);
    TXString& operator=(const char16_t* wide) { return AssignWide(wide, kEncodingFromWide); }
    TXString& AssignChars(const char* chars, size_t count);  // strncpy-like: zeros after a zero
    TXString& AssignFill(char c, size_t count);
    TXString& AssignPascalString(ConstStr255Param pascal);
    TXString& AssignWide(const char16_t* wide, int32_t encoding);
    TXString& AssignInt64(int64_t value);

    // Capacity and length.
    bool Reserve(size_t count);
    bool Reallocate(size_t capacity);
    void Clear(bool keepBuffer = false);
    bool Truncate(size_t count);
    bool Resize(size_t count, char fill);
    void TruncateAtCharBoundary(size_t count);
    bool ShrinkToFit();
    void SetLength(size_t length);  // after the caller wrote into the characters
    void RecalcLength();            // after the caller wrote a C string into the characters
    StringPtr GetPascalBuffer(size_t count);  // null when the room cannot be had
    void FreeBuffer();  // every block, the wide copy's too: the text is empty, with no room

    size_t GetLength() const { return fLength; }
    size_t GetCapacity() const { return fCapacity; }
    // The length byte and the characters, writable: after this call the wide copy's currency is
    // always checked against the text (see fWideState).
    StringPtr GetBufferPtr() const {
        LendChars();
        return fBuffer;
    }
    bool HasBuffer() const { return fBuffer != nullptr; }
    int32_t GetEncoding() const { return fEncoding; }

    // Access and export.
    const char* GetCharPtr() const { return fChars ? fChars : ""; }
    char* GetCharPtr() {  // writable, as GetBufferPtr
        LendChars();
        return fChars ? fChars : &sSharedZero;
    }
    ConstStr255Param GetPascalString() const;
    const char* CharAt(size_t index, bool allowEnd = false) const;
    char* CharAt(size_t index, bool allowEnd = false);
    void SetAt(size_t index, char c);
    void CopyToCString(char* destination) const;
    size_t CopyToCString(char* destination, size_t size) const;  // answers the characters copied
    void CopyToPascalString(StringPtr destination) const;         // 256 bytes
    const char16_t* GetWideString() const;                         // never null
    // The wide copy when it is current, without making one; null otherwise. The host reads the
    // text's exact UTF-16 through it without drawing on the module's partition.
    const char16_t* PeekWideString() const;
    void CopyToWideString(char16_t* destination) const;
    size_t CopyToWideString(char16_t* destination, size_t units) const;  // answers the units copied
    size_t GetWideCharCount() const;  // UTF-16 units of the text and its terminator

    // Appending, inserting, deleting. Each leaves the text unchanged when it cannot get memory.
    TXString& AppendChar(char c);
    TXString& AppendCString(const char* text);
    TXString& operator+=(const char* text) { return AppendCString(text); }
    TXString& AppendPascalString(ConstStr255Param pascal);
    TXString& AppendWideChar(char16_t c);
    TXString& AppendInt(int32_t value);
    TXString& AppendInt64(int64_t value);
    TXString& AppendBackslash();
    TXString& Insert(size_t index, const char* text);  // an index past the end appends
    TXString& InsertPascalString(size_t index, ConstStr255Param pascal);
    TXString& InsertChars(size_t index, char c, size_t count);
    TXString& Delete(size_t index, size_t count);

    // Substrings; each keeps the encoding tag of this string.
    TXString Mid(size_t index, size_t count) const;
    TXString Mid(size_t index) const;
    TXString Left(size_t count) const;
    TXString Right(size_t count) const;  // the whole text when count exceeds the length

    // Remakes the wide copy when the text changed since it was made.
    void UpdateWideCopy() const;

    // ---- reading the text: searching, comparing, case, formatting, encodings ----
    // Double-byte aware operations read every byte as the run-time library's multibyte type test
    // does in the ANSI code page: a single-byte character, or the lead or trail byte of a
    // double-byte character. Sets and patterns count up to their first zero byte.

    // Replaces every match that Find finds from the start; text a replacement inserted is never
    // searched again. A text that cannot grow stays unchanged.
    TXString& Replace(const char* pattern, const char* replacement, bool ignoreCase = false);
    // A zero replacement deletes the matches.
    TXString& ReplaceWithChar(const char* pattern, char replacement, bool ignoreCase = false);
    TXString& ConvertCRLFToLF();
    // Only when the text holds no CR LF yet.
    TXString& ConvertCRToCRLF();

    // The leading run of characters not in `set` (in it, when `inSet`); the whole text when no
    // character ends the run.
    TXString Span(const char* set, bool inSet = false) const;
    TXString Span(ConstStr255Param set, bool inSet = false) const;

    // Searches answer an index, or -1 when nothing is found. Lead and trail bytes never match a
    // character; in the "not one of" searches a double-byte character counts as not in the set.
    int64_t FindChar(char c, size_t start = 0) const;
    int64_t FindByte(char c, size_t start = 0) const;  // plain bytes, no double-byte test
    int64_t FindOneOf(const TXString& set) const;
    int64_t FindOneOf(const char* set) const;
    int64_t FindOneOf(ConstStr255Param set) const;
    int64_t FindNotOneOf(const TXString& set) const;
    int64_t FindNotOneOf(const char* set) const;
    int64_t FindNotOneOf(ConstStr255Param set) const;
    int64_t ReverseFindChar(char c, bool skipDoubleByte = true) const;
    int64_t ReverseFindOneOf(const TXString& set) const;
    int64_t ReverseFindOneOf(const char* set) const;
    int64_t ReverseFindOneOf(ConstStr255Param set) const;
    int64_t ReverseFindNotOneOf(const TXString& set) const;
    int64_t ReverseFindNotOneOf(const char* set) const;
    int64_t ReverseFindNotOneOf(ConstStr255Param set) const;
    // The first match at or after `start`, never starting on a trail byte; the text counts up to
    // its first zero byte from `start`. An empty pattern matches at `start`. Ignoring case folds
    // the single-byte ASCII letters of both sides alike, so the answer is always an index into
    // this text.
    int64_t Find(const char* pattern, size_t start = 0, bool ignoreCase = false) const;
    int64_t Find(const TXString& pattern, size_t start = 0, bool ignoreCase = false) const;
    int64_t FindPascalString(ConstStr255Param pattern, size_t start = 0, bool ignoreCase = false) const;

    // Byte-wise as unsigned bytes: -1, 0 or 1. The text counts up to its first zero byte.
    int32_t CompareCString(const char* text) const;
    int32_t Compare(const TXString& other) const;
    // The first p characters, p being the Pascal string's length, as strncmp compares them; when
    // they are equal, a text longer than p answers 1.
    int32_t ComparePascalString(ConstStr255Param pascal) const;
    // Ignoring the case of ASCII letters, in the run-time library's order (letters compare as
    // lower case): -1, 0 or 1.
    int32_t CompareNoCase(const char* text) const;
    int32_t ComparePascalStringNoCase(ConstStr255Param pascal) const;
    bool EqualNoCase(const TXString& other) const;

    // Upper case: with a wide copy, every character through the UTF-16 text in the string's own
    // code page; without one, the single-byte ASCII letters. Lead and trail bytes stay.
    TXString& MakeUpper();
    TXString& MakeLower();    // the single-byte ASCII letters
    TXString& MakeReverse();  // byte order
    TXString& TrimLeft();     // blanks and tabs
    TXString& TrimRight();

    // printf-style formatting with the Windows run-time library's conversions (%I64d and
    // friends). Answers the length of the result, or a negative value, leaving the text
    // unchanged, when the result and its terminator do not fit in 10,240 bytes.
    int32_t Format(const char* format, ...);
    int32_t FormatPascal(ConstStr255Param format, ...);
    // The format is text `index` of the module's string list `id`.
    int32_t FormatResource(int32_t id, int32_t index, ...);
    int32_t FormatV(const char* format, va_list args);

    int32_t ToInt() const;      // atoi, saturating at the 32-bit range
    uint64_t ToUInt64() const;  // base 10
    double ToReal() const;      // the decimal point is always "."

    // The host converts the bytes between the Windows and the Mac encoding, piece by piece.
    // ConvertToMac does nothing on a string tagged Mac, ConvertToWindows nothing unless it is
    // tagged Mac or unstated; both then answer the length. Otherwise they answer the bytes the
    // host produced and set the tag; when the host converts nothing or the work area cannot be
    // had, the text and the tag stay and the answer is 0. Answers are 16-bit.
    uint16_t ConvertToMac();
    // `option` travels to the host negated; every caller passes true.
    uint16_t ConvertToWindows(bool option = true);
    // Re-encode the bytes through UTF-16, keeping the tag; false, and the text unchanged, when a
    // conversion fails (invalid UTF-8 included).
    bool ConvertUTF8ToMac();
    bool ConvertMacToUTF8();

    // Blocks of the host partition that strings asked for and did not get, since the process
    // started: a string that did not get its block keeps less than it was given, so callers
    // compare two readings to tell whether a text on the way may have come out short.
    static uint64_t FailedBlockRequests();

private:
    static constexpr unsigned char kInlineStorageTag = 2;

    // True when the ANSI code page has double-byte characters.
    static bool AnsiIsDoubleByte();
    static bool CodePageHasLeadBytes(uint32_t codePage);
    // The search of Find over any buffer; `start` is below `length`.
    static int64_t SearchText(const char* text, size_t length, const char* pattern, size_t start);
    static int64_t SearchSingleByte(const char* text, size_t length, const char* pattern, size_t start);
    static int64_t SearchDoubleByte(const char* text, const char* pattern, size_t start);
    int64_t FindFolded(const char* pattern, size_t start) const;
    uint16_t ConvertThroughHost(int32_t direction, bool option);

    void InitBuffer(size_t reserve);
    void SetLengthUnchecked(size_t length);  // terminator and length byte; room is the caller's
    // Every member that writes the characters, other than through SetLengthUnchecked, calls this.
    void MarkTextChanged() { fWideState &= static_cast<uint8_t>(~kWideCurrent); }
    // Before a writable pointer into the characters leaves the string: writes through it are
    // unseen, so the snapshot is compared with the text on every later check.
    void LendChars() const { fWideState = kCharsLent; }
    // Records a wide copy just found or made current, unless a writable pointer is out.
    void MarkWideCurrent() const {
        if (!(fWideState & kCharsLent)) fWideState |= kWideCurrent;
    }
    // True when the wide copy is what the text up to its first zero converts to.
    bool WideCopyIsCurrent() const;
    size_t CLength() const;  // bytes before the first zero
    bool IsInside(const char* p) const;
    bool AssignBytes(const char* bytes, size_t count);
    TXString& AssignWithWideCopy(const TXString& other);  // the rest of Assign
    // Copies the bytes before the first zero, at most `count`; the destination has room for `count`.
    static size_t CopyUpToZero(char* destination, const char* source, size_t count);
    bool AppendBytes(const char* bytes, size_t count);
    TXString& InsertBytes(size_t index, const char* bytes, size_t count);

    friend TXString ConcatStringString(const TXString&, const TXString&);
    friend TXString ConcatStringChar(const TXString&, char);
    friend TXString ConcatStringCString(const TXString&, const char*);
    friend TXString ConcatStringPascal(const TXString&, ConstStr255Param);

    static char sSharedZero;  // what CharAt answers outside the text

    uint64_t fCapacity;       // bytes for the length byte, the characters and the terminator
    uint64_t fLength;
    unsigned char* fBuffer;   // the length byte; the storage tag is the byte before it
    char* fChars;             // fBuffer + 1
    unsigned char fInline[128];
    mutable char16_t* fWide;  // from gMainPartition, or null
    mutable char* fSnapshot;  // the text the wide copy was made from, or null
    int32_t fEncoding;
    // What is known of the wide copy without comparing the snapshot with the text: texts only
    // read through const references are checked once, not on every use. Lies in what was padding.
    static constexpr uint8_t kWideCurrent = 1;  // the snapshot matched the text; no write since
    static constexpr uint8_t kCharsLent = 2;    // a writable pointer into the characters went out
    mutable uint8_t fWideState;
};
static_assert(sizeof(size_t) == 8, "TXString counts in 64-bit sizes");
static_assert(sizeof(TXString) == 192, "TXString's layout is shared with the host");

// The hot paths are inline so that the common cases cost no call.

inline TXString::TXString()
    : fCapacity(32), fLength(0), fBuffer(fInline + 1), fChars(reinterpret_cast<char*>(fInline + 2)),
      fWide(nullptr), fSnapshot(nullptr), fEncoding(kEncodingUnstated), fWideState(0) {
    fInline[0] = kInlineStorageTag;
    fInline[1] = 0;
    fInline[2] = 0;
}

inline TXString::~TXString() {
    // Inline strings without a wide copy hold nothing to free.
    if (fWide || fSnapshot || (fBuffer && fBuffer[-1] != kInlineStorageTag)) FreeBuffer();
}

inline void TXString::SetLengthUnchecked(size_t length) {
    MarkTextChanged();
    fLength = length;
    fChars[length] = '\0';
    fBuffer[0] = static_cast<unsigned char>(length < 255 ? length : 255);
}

inline bool TXString::WideCopyIsCurrent() const {
    if (fWideState & kWideCurrent) {
        assert(fWide && fSnapshot && fChars && std::strcmp(fSnapshot, fChars) == 0);
        return true;
    }
    if (!fWide || !fSnapshot || !fChars || std::strcmp(fSnapshot, fChars) != 0) return false;
    MarkWideCurrent();
    return true;
}

inline const char16_t* TXString::PeekWideString() const { return WideCopyIsCurrent() ? fWide : nullptr; }

inline TXString& TXString::Assign(const TXString& other) {
    if (&other != this && !fWide && !fSnapshot && !other.fWide && !other.fSnapshot && other.fLength + 2 <= fCapacity) {
        // Only the text and the tag to copy, into room that is already there.
        SetLengthUnchecked(CopyUpToZero(fChars, other.GetCharPtr(), other.fLength));
        fEncoding = other.fEncoding;
        return *this;
    }
    return AssignWithWideCopy(other);
}

inline TXString& TXString::AppendCString(const char* text) {
    if (!text) return *this;
    const size_t count = std::strlen(text);
    if (fLength + count + 2 <= fCapacity) {
        // The room is there, so nothing moves, not even a source inside this string.
        std::memmove(fChars + fLength, text, count);
        SetLengthUnchecked(fLength + count);
        return *this;
    }
    AppendBytes(text, count);
    return *this;
}

inline int64_t TXString::SearchSingleByte(const char* text, size_t length, const char* pattern, size_t start) {
    if (pattern[0] == '\0') return static_cast<int64_t>(start);
    // The text counts as a C string from the start index: strchr stops at a candidate or at a
    // zero byte in one pass, and a candidate's tail lies inside the text.
    const size_t restLength = std::strlen(pattern + 1);
    const char* end = text + length;
    for (const char* p = std::strchr(text + start, pattern[0]); p; p = std::strchr(p + 1, pattern[0])) {
        if (static_cast<size_t>(end - p) <= restLength) break;
        if (std::memcmp(p + 1, pattern + 1, restLength) == 0) return p - text;
    }
    return -1;
}

inline bool TXString::AnsiIsDoubleByte() {
    // Asked on every search, so the answer is kept for the code page it was found for.
    thread_local uint32_t codePage = 0;
    thread_local bool doubleByte = false;
    const uint32_t current = Win::GetACP();
    if (current != codePage) {
        doubleByte = CodePageHasLeadBytes(current);
        codePage = current;
    }
    return doubleByte;
}

inline int64_t TXString::SearchText(const char* text, size_t length, const char* pattern, size_t start) {
    if (!AnsiIsDoubleByte()) return SearchSingleByte(text, length, pattern, start);
    return SearchDoubleByte(text, pattern, start);
}

inline int64_t TXString::Find(const char* pattern, size_t start, bool ignoreCase) const {
    if (!pattern || start >= fLength) return -1;
    if (ignoreCase) return FindFolded(pattern, start);
    return SearchText(fChars, fLength, pattern, start);
}

inline int32_t TXString::CompareCString(const char* text) const {
    const int order = std::strcmp(GetCharPtr(), text ? text : "");
    return (order > 0) - (order < 0);
}

inline int32_t TXString::Compare(const TXString& other) const { return CompareCString(other.GetCharPtr()); }

// Concatenation: a copy of the left operand with the right one appended. A left operand that is
// not a TXString first becomes one.
TXString ConcatStringString(const TXString& left, const TXString& right);
TXString ConcatStringChar(const TXString& left, char right);
TXString ConcatStringCString(const TXString& left, const char* right);
TXString ConcatStringPascal(const TXString& left, ConstStr255Param right);
TXString ConcatCharString(char left, const TXString& right);
TXString ConcatCStringString(const char* left, const TXString& right);
TXString ConcatPascalString(ConstStr255Param left, const TXString& right);

inline TXString operator+(const TXString& a, const TXString& b) { return ConcatStringString(a, b); }
inline TXString operator+(const TXString& a, char b) { return ConcatStringChar(a, b); }
inline TXString operator+(const TXString& a, const char* b) { return ConcatStringCString(a, b); }
inline TXString operator+(const TXString& a, ConstStr255Param b) { return ConcatStringPascal(a, b); }
inline TXString operator+(char a, const TXString& b) { return ConcatCharString(a, b); }
inline TXString operator+(const char* a, const TXString& b) { return ConcatCStringString(a, b); }
inline TXString operator+(ConstStr255Param a, const TXString& b) { return ConcatPascalString(a, b); }

// Forward cursor over the bytes of a string: valid while the index is below the length; reading
// an invalid cursor gives a zero character.
class TXStringIterator {
public:
    explicit TXStringIterator(const TXString& string, size_t index = 0) : fString(&string), fIndex(index) {}
    bool IsValid() const { return fIndex < fString->GetLength(); }
    char operator*() const { return IsValid() ? fString->GetCharPtr()[fIndex] : '\0'; }
    TXStringIterator& operator++() { ++fIndex; return *this; }
    TXStringIterator& operator--() { --fIndex; return *this; }
    size_t GetIndex() const { return fIndex; }

private:
    const TXString* fString;
    size_t fIndex;
};

// Reverse cursor: starts at the last byte and moves towards the first with ++; valid while the
// index is not negative.
class TXStringReverseIterator {
public:
    explicit TXStringReverseIterator(const TXString& string)
        : fString(&string), fIndex(static_cast<int64_t>(string.GetLength()) - 1) {}
    bool IsValid() const { return fIndex >= 0 && static_cast<uint64_t>(fIndex) < fString->GetLength(); }
    char operator*() const { return IsValid() ? fString->GetCharPtr()[fIndex] : '\0'; }
    TXStringReverseIterator& operator++() { --fIndex; return *this; }
    TXStringReverseIterator& operator--() { ++fIndex; return *this; }
    int64_t GetIndex() const { return fIndex; }

private:
    const TXString* fString;
    int64_t fIndex;
};

// Appends the decimal text of `value` to the C string in `buffer`, a buffer of 16 bytes; what
// does not fit is dropped.
void AppendIntToCString(char* buffer, int32_t value);
// True when the `length` bytes of `text` end with `suffix`; false when the suffix is longer.
bool TextEndsWith(const char* text, size_t length, const char* suffix);
// True when byte `index` of `text` is the lead byte of a double-byte character in the ANSI code
// page, reading the text from its start.
bool IsLeadByteAt(const char* text, size_t index);
// The first character of a C string, zero for a null pointer.
inline char FirstChar(const char* text) { return text ? text[0] : '\0'; }
// A shared empty C string.
inline const char* EmptyCString() { return ""; }
// Copies a terminated UTF-16 text with its terminator.
void WideStrCopy(char16_t* destination, const char16_t* source);
// Units before the terminator.
size_t WideStrLength(const char16_t* text);
