/*
 * Keeps a byte string in a block laid out as a tag byte, a Pascal length byte, the text and a
 * terminator. Short strings use the object's inline area and longer ones use blocks from the main
 * partition. fBuffer points at the length byte and fChars at the text. fCapacity counts the length
 * byte, the text room and the terminator, so the text can hold fCapacity - 2 bytes. A UTF-16 copy
 * (fWide) is built on demand by UpdateWideCopy, together with a snapshot of the text it came from
 * (fSnapshot), and AssignWide sets both directly. Most changes find room through Reserve and
 * Reallocate first, and return with the text as it was when no room can be had.
 */
#include "sdk/TXString.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "kvmm/KVMM.h"
#include "sdk/KCOM.h"
#include "win/TextCodec.h"

namespace {

// Tag stored in the byte before fBuffer. It tells Reallocate and FreeBuffer whether the block is
// the inline area or a partition block that has to be given back.
constexpr unsigned char kTagPartition = 0;
constexpr unsigned char kTagInline = 2;
// Keeps every size computation (count + 2, rounding, + 1 for the tag) far from overflow.
constexpr size_t kMaxCount = SIZE_MAX / 4;

// A Pascal string of length zero, returned by GetPascalString when there is no buffer.
const unsigned char kEmptyPascal[1] = {0};

// For example, 17 rounds to 32 and 16 stays 16.
constexpr size_t RoundUp16(size_t n) { return (n + 15) & ~static_cast<size_t>(15); }

// Mask with the high bit set in every zero byte of `word`; the lowest set bit marks the first.
constexpr uint64_t ZeroBytes(uint64_t word) { return (word - 0x0101010101010101u) & ~word & 0x8080808080808080u; }

// Counts every AllocateBlock call that came back empty, including calls made while gMainPartition
// is unset.
uint64_t gFailedBlockRequests = 0;

void* AllocateBlock(size_t size) {
    void* block = gMainPartition ? gMainPartition->Allocate(size) : nullptr;
    if (!block) ++gFailedBlockRequests;
    return block;
}

void FreeBlock(void* block) {
    if (!block) return;
    // A block outlives gMainPartition only in tests that disconnect it; it still belongs to the
    // host's main partition, so give it back there rather than leak it.
    KVMM::Partition* partition = gMainPartition;
    if (!partition) partition = KVMM::Partition::GetPartitionByIdentifier("KVMainPartition", false);
    if (partition) partition->Deallocate(block);
}

}  // namespace

uint64_t TXString::FailedBlockRequests() { return gFailedBlockRequests; }

namespace {

size_t WideLength(const char16_t* text) { return std::char_traits<char16_t>::length(text); }

// Shared by UpdateWideCopy and GetWideCharCount so that both convert the same way.
uint32_t ConversionFlags(uint32_t codePage) {
    return codePage == Win::kCodePageUTF8 ? 0 : Win::kMultiBytePrecomposed;
}

}  // namespace

// Any value not listed falls to the Mac code page, like kEncodingMac.
uint32_t GetCodePageForEncoding(int32_t encoding) {
    switch (encoding) {
        case kEncodingMac: return Win::kCodePageMac;
        case kEncodingWindows:
        case kEncodingFromWide:
        case kEncodingUnstated: return Win::kCodePageAnsi;
        case kEncodingUTF8: return Win::kCodePageUTF8;
        default: return Win::kCodePageMac;
    }
}

// CharAt points here for an index out of range, so callers always get a readable, zero-valued
// byte.
char TXString::sSharedZero = '\0';

// Whole blocks are stored, also past a zero, which the room for `count` bytes allows. Texts
// of a few hundred bytes go in one pass, which beats a scan and a copy call each; the last block
// overlaps the one before it instead of finishing byte by byte.
size_t TXString::CopyUpToZero(char* destination, const char* source, size_t count) {
    // From 256 bytes on, one bounded scan and one copy are used, and only the bytes before the
    // zero are written.
    if (count >= 256) {
        const size_t length = strnlen(source, count);
        std::memcpy(destination, source, length);
        return length;
    }
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    // Needs count >= 64 so that count - 64 cannot wrap. For count 100, the pass at 0 is followed
    // by a pass at 36, which rewrites bytes 36..63 with the same values and then returns 100.
    if (count >= 64) {
        // Four blocks at a time, the last four overlapping the ones before them.
        size_t start = 0;
        for (;; start += 64) {
            if (start + 64 > count) start = count - 64;
            const auto* in = reinterpret_cast<const __m128i*>(source + start);
            const __m128i a = _mm_loadu_si128(in), b = _mm_loadu_si128(in + 1);
            const __m128i c = _mm_loadu_si128(in + 2), d = _mm_loadu_si128(in + 3);
            const __m128i zeros = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, zero), _mm_cmpeq_epi8(b, zero)),
                                               _mm_or_si128(_mm_cmpeq_epi8(c, zero), _mm_cmpeq_epi8(d, zero)));
            if (_mm_movemask_epi8(zeros) != 0) break;
            auto* out = reinterpret_cast<__m128i*>(destination + start);
            _mm_storeu_si128(out, a);
            _mm_storeu_si128(out + 1, b);
            _mm_storeu_si128(out + 2, c);
            _mm_storeu_si128(out + 3, d);
            if (start + 64 == count) return count;
        }
        // A zero lies in these four blocks.
        for (size_t i = start;; i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), block);
            if (const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(block, zero))) return i + __builtin_ctz(mask);
        }
    }
    if (count >= 16) {
        // Same overlapping scheme one block at a time. For count 20, bytes 0..15 are copied, then
        // bytes 4..19, and 20 is returned when no zero is found.
        for (size_t i = 0;; i += 16) {
            if (i + 16 > count) i = count - 16;
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), block);
            if (const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(block, zero))) return i + __builtin_ctz(mask);
            if (i + 16 == count) return count;
        }
    }
#endif
    // Used for counts of 8 to 15 under SSE2, or for any count below 256 without it.
    if (count >= 8) {
        for (size_t i = 0;; i += 8) {
            if (i + 8 > count) i = count - 8;
            uint64_t word;
            std::memcpy(&word, source + i, 8);
            std::memcpy(destination + i, &word, 8);
            if (const uint64_t zeros = ZeroBytes(word)) return i + (__builtin_ctzll(zeros) >> 3);
            if (i + 8 == count) return count;
        }
    }
    // Under 8 bytes, copies byte by byte.
    size_t i = 0;
    for (; i < count && source[i] != '\0'; ++i) destination[i] = source[i];
    return i;
}

// Counts up to the first zero within fLength: a text "ab\0c" of length 4 gives 2.
size_t TXString::CLength() const { return fChars ? strnlen(fChars, fLength) : 0; }

// ---- construction ----

void TXString::InitBuffer(size_t reserve) {
    // Everything is reset first because Reallocate reads fBuffer and fCapacity to decide where the
    // text lives.
    fCapacity = 0;
    fLength = 0;
    fBuffer = nullptr;
    fChars = nullptr;
    fWide = nullptr;
    fSnapshot = nullptr;
    fEncoding = kEncodingUnstated;
    fWideState = 0;
    // The capacity includes the length byte and the terminator: reserve 0 gives 16, and reserve 15
    // gives 32.
    const size_t capacity = RoundUp16(std::min(reserve, kMaxCount) + 2);
    if (capacity + 2 < sizeof fInline) {
        // The common case, taken without the general reallocation.
        fInline[0] = kTagInline;
        fBuffer = fInline + 1;
        fChars = reinterpret_cast<char*>(fInline + 2);
        fCapacity = capacity;
        SetLengthUnchecked(0);
        return;
    }
    // Without the partition a large reservation cannot be had; the string still gets its inline
    // block so that it is usable, and the growth that follows fails cleanly.
    if (!Reallocate(capacity)) Reallocate(32);
}

TXString::TXString(size_t reserve) { InitBuffer(reserve); }

TXString::TXString(const char* text) {
    const size_t length = text ? std::strlen(text) : 0;
    InitBuffer(length);
    // If InitBuffer had to fall back to the 32-byte block, a longer text does not fit and the
    // string stays empty instead of being cut.
    if (length != 0 && length + 2 <= fCapacity) {
        std::memcpy(fChars, text, length);
        SetLengthUnchecked(length);
    }
}

TXString::TXString(const char* chars, size_t count) {
    InitBuffer(count);
    // Takes exactly `count` bytes and zero-fills everything after the first zero (see
    // AssignChars).
    AssignChars(chars, count);
}

TXString::TXString(ConstStr255Param pascal) {
    const size_t length = pascal ? pascal[0] : 0;
    InitBuffer(length);
    if (pascal) AppendBytes(reinterpret_cast<const char*>(pascal + 1), length);
}

TXString::TXString(char c, size_t count) {
    InitBuffer(count);
    AssignFill(c, count);
}

TXString::TXString(const TXString& other) : TDebugObject() {
    // Sized for the other string's length first, so the copy needs no second reallocation.
    InitBuffer(other.fLength);
    Assign(other);
}

TXString::TXString(const char16_t* wide, int32_t encoding) {
    InitBuffer(wide ? WideLength(wide) : 0);
    AssignWide(wide, encoding);
}

// ---- storage ----

bool TXString::IsInside(const char* p) const {
    // The range runs from the length byte to fBuffer + fCapacity, so it also covers the length
    // byte and the terminator.
    if (!fBuffer || !p) return false;
    const auto address = reinterpret_cast<uintptr_t>(p);
    const auto begin = reinterpret_cast<uintptr_t>(fBuffer);
    return address >= begin && address < begin + fCapacity;
}

bool TXString::Reallocate(size_t capacity) {
    if (capacity == fCapacity) return true;
    // Below 2 there is no room for the length byte and the terminator.
    if (capacity < 2 || capacity > kMaxCount) return false;
    const bool hadBlock = fBuffer != nullptr;
    // A string with no block counts as inline, so its first small capacity lands in the inline
    // area.
    const bool isInline = !hadBlock || fBuffer[-1] == kTagInline;
    unsigned char* storage;
    // Only a string that is already inline can use the inline area. A partition string that
    // shrinks gets a new, smaller partition block.
    if (isInline && capacity + 2 < sizeof fInline) {
        storage = fInline;
    } else {
        // One extra byte for the tag.
        storage = static_cast<unsigned char*>(AllocateBlock(capacity + 1));
        if (!storage) return false;
    }
    storage[0] = storage == fInline ? kTagInline : kTagPartition;
    // When an inline string stays inline the storage is unchanged and nothing is copied. Otherwise
    // the length byte and the text are copied, up to the smaller capacity.
    if (hadBlock && storage != fBuffer - 1) {
        std::memcpy(storage + 1, fBuffer, std::min<size_t>(capacity, fCapacity));
        if (fBuffer[-1] == kTagPartition) FreeBlock(fBuffer - 1);
    }
    fBuffer = storage + 1;
    fChars = reinterpret_cast<char*>(storage + 2);
    fCapacity = capacity;
    if (!hadBlock) SetLengthUnchecked(0);
    else if (fLength + 2 > capacity) SetLengthUnchecked(capacity - 2);
    return true;
}

// Never shrinks. For example, count 20 needs 22 and reallocates to 32.
bool TXString::Reserve(size_t count) {
    if (count > kMaxCount) return false;
    const size_t needed = count + 2;
    if (fCapacity >= needed) return true;
    return Reallocate(RoundUp16(needed));
}

void TXString::FreeBuffer() {
    static_assert(kInlineStorageTag == kTagInline);
    // The inline area belongs to the object and is not freed.
    if (fBuffer && fBuffer[-1] == kTagPartition) FreeBlock(fBuffer - 1);
    fBuffer = nullptr;
    fChars = nullptr;
    fCapacity = 0;
    fLength = 0;
    // The wide copy goes with the text it was made from; kept, it would outlive it.
    FreeBlock(fWide);
    FreeBlock(fSnapshot);
    fWide = nullptr;
    fSnapshot = nullptr;
    MarkTextChanged();
}

void TXString::Clear(bool keepBuffer) {
    if (fBuffer) SetLengthUnchecked(0);
    // Capacity 2 leaves room for only the length byte and the terminator.
    if (!keepBuffer) Reallocate(2);
}

// A count at or above the length only makes room and keeps the text: "abc" with Truncate(10) stays
// "abc" with a capacity of 16.
bool TXString::Truncate(size_t count) {
    if (count == 0) {
        Clear(false);
        return true;
    }
    if (count < fLength) {
        SetLengthUnchecked(count);
        return true;
    }
    return Reserve(count);
}

bool TXString::Resize(size_t count, char fill) {
    // Shrinking only moves the length. Growing fills the new bytes: "ab" with Resize(4, 'x') gives
    // "abxx".
    if (count <= fLength) {
        if (fBuffer) SetLengthUnchecked(count);
        return true;
    }
    if (!Reserve(count)) return false;
    std::memset(fChars + fLength, fill, count - fLength);
    SetLengthUnchecked(count);
    return true;
}

void TXString::TruncateAtCharBoundary(size_t count) {
    if (count >= fLength) return;
    // When the last kept byte is of type 1, the type IsLeadByteAt tests for, it is dropped as
    // well.
    if (count > 0 && GetByteTypeAt(fChars, count - 1) == 1) --count;
    SetLengthUnchecked(count);
}

// The same capacity returns true at once; a partition string gets a block of exactly fLength + 2
// otherwise.
bool TXString::ShrinkToFit() { return Reallocate(fLength + 2); }

void TXString::SetLength(size_t length) {
    if (!fBuffer) return;
    // Clamped to the text room: a capacity of 16 allows at most 14.
    SetLengthUnchecked(std::min<size_t>(length, fCapacity - 2));
}

void TXString::RecalcLength() {
    if (!fBuffer) return;
    // The scan never goes past the text room, so without a zero the length becomes capacity - 2.
    SetLengthUnchecked(strnlen(fChars, fCapacity - 2));
}

StringPtr TXString::GetPascalBuffer(size_t count) {
    // Returns fBuffer, whose first byte is the Pascal length, or nullptr when room for `count`
    // cannot be had.
    if (!Truncate(count)) return nullptr;
    LendChars();
    return fBuffer;
}

// ---- assignment ----

bool TXString::AssignBytes(const char* bytes, size_t count) {
    // The source may lie in this string's own block, which a reallocation moves.
    const bool inside = IsInside(bytes);
    // The offset is taken before Reserve and the pointer is rebuilt from it afterwards. memmove
    // allows the overlap.
    const ptrdiff_t offset = inside ? bytes - fChars : 0;
    if (!Reserve(count)) return false;
    if (inside) bytes = fChars + offset;
    if (count) std::memmove(fChars, bytes, count);
    SetLengthUnchecked(count);
    return true;
}

TXString& TXString::AssignWithWideCopy(const TXString& other) {
    if (&other == this) return *this;
    // Take every block first, so that a failure leaves this string as it was.
    char16_t* wide = nullptr;
    char* snapshot = nullptr;
    if (other.fWide) {
        // The byte count includes the terminator.
        const size_t bytes = (WideLength(other.fWide) + 1) * sizeof(char16_t);
        wide = static_cast<char16_t*>(AllocateBlock(bytes));
        if (!wide) return *this;
        std::memcpy(wide, other.fWide, bytes);
    }
    if (other.fSnapshot) {
        const size_t bytes = std::strlen(other.fSnapshot) + 1;
        snapshot = static_cast<char*>(AllocateBlock(bytes));
        if (!snapshot) {
            FreeBlock(wide);
            return *this;
        }
        std::memcpy(snapshot, other.fSnapshot, bytes);
    }
    // Copies the other text only up to its first zero.
    if (!AssignBytes(other.GetCharPtr(), other.CLength())) {
        FreeBlock(wide);
        FreeBlock(snapshot);
        return *this;
    }
    FreeBlock(fWide);
    FreeBlock(fSnapshot);
    fWide = wide;
    fSnapshot = snapshot;
    fEncoding = other.fEncoding;
    // The copies compare as the originals do.
    if (other.fWideState & kWideCurrent) MarkWideCurrent();
    return *this;
}

TXString& TXString::operator=(const char* text) {
    // A null text assigns an empty string.
    AssignBytes(text, text ? std::strlen(text) : 0);
    return *this;
}

TXString& TXString::AssignChars(const char* chars, size_t count) {
    const size_t copied = chars ? strnlen(chars, count) : 0;
    const bool inside = IsInside(chars);
    const ptrdiff_t offset = inside ? chars - fChars : 0;
    if (!Reserve(count)) return *this;
    if (inside) chars = fChars + offset;
    if (copied) std::memmove(fChars, chars, copied);
    // For example, ("ab", 4) stores 'a', 'b', 0, 0 with length 4; a null `chars` gives `count`
    // zeros.
    std::memset(fChars + copied, 0, count - copied);
    SetLengthUnchecked(count);
    return *this;
}

TXString& TXString::AssignFill(char c, size_t count) {
    if (!Reserve(count)) return *this;
    std::memset(fChars, c, count);
    SetLengthUnchecked(count);
    return *this;
}

TXString& TXString::AssignPascalString(ConstStr255Param pascal) {
    // A null Pascal string assigns an empty string.
    if (!pascal) AssignBytes("", 0);
    else AssignBytes(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
    return *this;
}

TXString& TXString::AssignInt64(int64_t value) {
    char digits[24];
    // 24 bytes hold the longest value, "-9223372036854775808", plus the terminator.
    const int length = std::snprintf(digits, sizeof digits, "%" PRId64, value);
    AssignBytes(digits, static_cast<size_t>(length));
    return *this;
}

TXString& TXString::AssignWide(const char16_t* wide, int32_t encoding) {
    // A null input converts as empty. The unit count includes the terminator, so the converted
    // bytes end with a zero.
    if (!wide) wide = u"";
    const size_t units = WideLength(wide) + 1;
    // The converter takes an int32_t count.
    if (units > INT32_MAX) return *this;
    const uint32_t codePage = GetCodePageForEncoding(encoding);
    const int32_t inputUnits = static_cast<int32_t>(units);
    // No code page takes more than three bytes a unit: a short text is converted once, on the
    // stack, and the size comes with it.
    char converted[768];
    // For example, 256 units including the terminator are converted once on the stack. 257 units
    // are measured here and converted again into newSnapshot.
    const bool once = units <= sizeof converted / 3;
    const int32_t bytes = once ? Win::WideCharToMultiByte(codePage, 0, wide, inputUnits, converted, sizeof converted)
                               : Win::WideCharToMultiByte(codePage, 0, wide, inputUnits, nullptr, 0);
    if (bytes <= 0) return *this;

    // The input itself becomes the wide copy and its conversion the snapshot, so the wide copy is
    // valid without a refresh. Everything is taken before anything changes.
    auto* newWide = static_cast<char16_t*>(AllocateBlock(units * sizeof(char16_t)));
    if (!newWide) return *this;
    std::memcpy(newWide, wide, units * sizeof(char16_t));
    auto* newSnapshot = static_cast<char*>(AllocateBlock(static_cast<size_t>(bytes)));
    if (newSnapshot && once) std::memcpy(newSnapshot, converted, static_cast<size_t>(bytes));
    if (!newSnapshot ||
        (!once && Win::WideCharToMultiByte(codePage, 0, newWide, inputUnits, newSnapshot, bytes) != bytes)) {
        FreeBlock(newWide);
        FreeBlock(newSnapshot);
        return *this;
    }
    // The text ends at the snapshot's first zero and never reads past its block.
    if (!AssignBytes(newSnapshot, strnlen(newSnapshot, static_cast<size_t>(bytes)))) {
        FreeBlock(newWide);
        FreeBlock(newSnapshot);
        return *this;
    }
    FreeBlock(fWide);
    FreeBlock(fSnapshot);
    fWide = newWide;
    fSnapshot = newSnapshot;
    fEncoding = encoding;
    MarkWideCurrent();  // the text is the snapshot up to its first zero
    return *this;
}

// ---- access and export ----

ConstStr255Param TXString::GetPascalString() const { return fBuffer ? fBuffer : kEmptyPascal; }

const char* TXString::CharAt(size_t index, bool allowEnd) const {
    // allowEnd also allows index == fLength, which points at the terminator.
    if (fChars && (index < fLength || (allowEnd && index == fLength))) return fChars + index;
    return &sSharedZero;
}

char* TXString::CharAt(size_t index, bool allowEnd) {
    LendChars();
    if (fChars && (index < fLength || (allowEnd && index == fLength))) return fChars + index;
    return &sSharedZero;
}

void TXString::SetAt(size_t index, char c) {
    MarkTextChanged();
    // Writing at fLength appends, and AppendChar ignores '\0'. Any index beyond that changes
    // nothing.
    if (index < fLength) fChars[index] = c;
    else if (index == fLength) AppendChar(c);
}

void TXString::CopyToCString(char* destination) const {
    if (!destination) return;
    // The destination must hold fLength + 1 bytes. Embedded zeros are copied too.
    std::memcpy(destination, GetCharPtr(), fLength + 1);
}

size_t TXString::CopyToCString(char* destination, size_t size) const {
    if (!destination || size == 0) return 0;
    // For example, size 5 and length 10 copy 4 bytes plus a zero and return 4.
    const size_t count = std::min<size_t>(fLength, size - 1);
    std::memcpy(destination, GetCharPtr(), count);
    destination[count] = '\0';
    return count;
}

void TXString::CopyToPascalString(StringPtr destination) const {
    if (!destination) return;
    // A single length byte limits the copy to 255 bytes.
    const size_t count = std::min<size_t>(fLength, 255);
    destination[0] = static_cast<unsigned char>(count);
    std::memcpy(destination + 1, GetCharPtr(), count);
}

void TXString::UpdateWideCopy() const {
    if (!fBuffer) return;
    // The wide copy is read as a terminated text, so the text up to its first zero is all it
    // depends on; comparing as C strings also never reads past the snapshot's block.
    if (WideCopyIsCurrent()) return;
    FreeBlock(fWide);
    fWide = nullptr;
    FreeBlock(fSnapshot);
    fSnapshot = nullptr;
    // The converter counts in int32_t.
    if (fLength + 1 > INT32_MAX) return;
    const uint32_t codePage = GetCodePageForEncoding(fEncoding);
    const uint32_t flags = ConversionFlags(codePage);
    // The terminator is converted too, so the wide copy ends with a zero unit.
    const auto bytes = static_cast<int32_t>(fLength + 1);
    // The first call only measures; the second writes into a block of exactly that size.
    const int32_t units = Win::MultiByteToWideChar(codePage, flags, fChars, bytes, nullptr, 0);
    if (units <= 0) return;
    fWide = static_cast<char16_t*>(AllocateBlock(static_cast<size_t>(units) * sizeof(char16_t)));
    if (!fWide) return;
    if (Win::MultiByteToWideChar(codePage, flags, fChars, bytes, fWide, units) != units) {
        FreeBlock(fWide);
        fWide = nullptr;
        return;
    }
    fSnapshot = static_cast<char*>(AllocateBlock(fLength + 1));
    // Without a snapshot the new wide copy is kept but not marked current.
    if (!fSnapshot) return;
    std::memcpy(fSnapshot, fChars, fLength + 1);
    MarkWideCurrent();
}

const char16_t* TXString::GetWideString() const {
    UpdateWideCopy();
    // When the conversion failed, callers get an empty wide text instead of null.
    return fWide ? fWide : u"";
}

void TXString::CopyToWideString(char16_t* destination) const {
    if (!destination) return;
    // The destination must hold every unit of GetWideString, including the terminator.
    WideStrCopy(destination, GetWideString());
}

size_t TXString::CopyToWideString(char16_t* destination, size_t units) const {
    if (!destination || units == 0) return 0;
    const char16_t* wide = GetWideString();
    // For example, 4 units and a 10-unit text copy 3 units plus a zero and return 3.
    const size_t count = std::min(WideLength(wide), units - 1);
    std::memcpy(destination, wide, count * sizeof(char16_t));
    destination[count] = u'\0';
    return count;
}

size_t TXString::GetWideCharCount() const {
    // The string's own code page, as the wide copy is made, so that the count is what
    // CopyToWideString writes.
    const uint32_t codePage = GetCodePageForEncoding(fEncoding);
    // A length of -1 converts through the first zero and counts the terminator, so "abc" in a
    // single-byte code page gives 4.
    const int32_t units = Win::MultiByteToWideChar(codePage, ConversionFlags(codePage), GetCharPtr(), -1, nullptr, 0);
    return units > 0 ? static_cast<size_t>(units) : 0;
}

// ---- appending, inserting, deleting ----

bool TXString::AppendBytes(const char* bytes, size_t count) {
    if (count == 0) return true;
    const bool inside = IsInside(bytes);
    const ptrdiff_t offset = inside ? bytes - fChars : 0;
    // The count is checked before fLength + count is formed, so the sum cannot overflow.
    if (count > kMaxCount || !Reserve(fLength + count)) return false;
    if (inside) {
        bytes = fChars + offset;
        // memmove, because the source and the destination share one block.
        std::memmove(fChars + fLength, bytes, count);
    } else {
        std::memcpy(fChars + fLength, bytes, count);
    }
    SetLengthUnchecked(fLength + count);
    return true;
}

TXString& TXString::AppendChar(char c) {
    // A zero byte is never appended.
    if (c == '\0') return *this;
    // Room is needed for the new byte, the terminator and the length byte. Capacity 16 with length
    // 13 fits; length 14 reserves 15 and grows to 32.
    if (fCapacity < fLength + 3 && !Reserve(fLength + 1)) return *this;
    fChars[fLength] = c;
    SetLengthUnchecked(fLength + 1);
    return *this;
}

TXString& TXString::AppendPascalString(ConstStr255Param pascal) {
    if (pascal) AppendBytes(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
    return *this;
}

TXString& TXString::AppendWideChar(char16_t c) {
    // Converted straight into a small buffer rather than through a temporary string: the
    // result is the same and needs no partition block.
    const char16_t wide[2] = {c, u'\0'};
    char narrow[8];
    // Both units are converted, including the terminator, so the converted bytes end with a zero,
    // which strnlen then drops.
    const int32_t bytes = Win::WideCharToMultiByte(GetCodePageForEncoding(kEncodingFromWide), 0, wide, 2,
                                                   narrow, sizeof narrow);
    if (bytes > 0) AppendBytes(narrow, strnlen(narrow, static_cast<size_t>(bytes)));
    return *this;
}

TXString& TXString::AppendInt(int32_t value) {
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%" PRId32, value);
    AppendBytes(digits, static_cast<size_t>(length));
    return *this;
}

TXString& TXString::AppendInt64(int64_t value) {
    char digits[24];
    const int length = std::snprintf(digits, sizeof digits, "%" PRId64, value);
    AppendBytes(digits, static_cast<size_t>(length));
    return *this;
}

TXString& TXString::AppendBackslash() {
    // An empty string gets a backslash; a string already ending in one is left alone.
    if (fLength == 0 || fChars[fLength - 1] != '\\') AppendChar('\\');
    return *this;
}

TXString& TXString::InsertBytes(size_t index, const char* bytes, size_t count) {
    if (count == 0) return *this;
    if (IsInside(bytes)) {
        // Inserting part of itself: the move below would shift the source.
        TXString copy(count);
        // The copy has its own block, so the recursive call takes the normal path.
        if (copy.AppendBytes(bytes, count)) InsertBytes(index, copy.fChars, count);
        return *this;
    }
    // An index past the end appends.
    index = std::min<size_t>(index, fLength);
    if (count > kMaxCount || !Reserve(fLength + count)) return *this;
    // For example, "abef" with "cd" inserted at 2 gives "abcdef".
    std::memmove(fChars + index + count, fChars + index, fLength - index);
    std::memcpy(fChars + index, bytes, count);
    SetLengthUnchecked(fLength + count);
    return *this;
}

TXString& TXString::Insert(size_t index, const char* text) {
    if (text) InsertBytes(index, text, std::strlen(text));
    return *this;
}

TXString& TXString::InsertPascalString(size_t index, ConstStr255Param pascal) {
    if (pascal) InsertBytes(index, reinterpret_cast<const char*>(pascal + 1), pascal[0]);
    return *this;
}

TXString& TXString::InsertChars(size_t index, char c, size_t count) {
    if (count == 0) return *this;
    index = std::min<size_t>(index, fLength);
    if (count > kMaxCount || !Reserve(fLength + count)) return *this;
    std::memmove(fChars + index + count, fChars + index, fLength - index);
    std::memset(fChars + index, c, count);
    SetLengthUnchecked(fLength + count);
    return *this;
}

TXString& TXString::Delete(size_t index, size_t count) {
    // The count is clamped to what remains: "hello" with Delete(1, 10) gives "h".
    if (index >= fLength || count == 0) return *this;
    count = std::min<size_t>(count, fLength - index);
    std::memmove(fChars + index, fChars + index + count, fLength - index - count);
    SetLengthUnchecked(fLength - count);
    return *this;
}

// ---- substrings ----

TXString TXString::Mid(size_t index, size_t count) const {
    TXString result;
    // The substring keeps the source's encoding, so its wide copy converts the same way.
    result.fEncoding = fEncoding;
    // An index at or past the end gives an empty string.
    if (index < fLength) result.AppendBytes(fChars + index, std::min<size_t>(count, fLength - index));
    return result;
}

// fLength as the count always reaches the end, because Mid clamps it.
TXString TXString::Mid(size_t index) const { return Mid(index, fLength); }

TXString TXString::Left(size_t count) const { return Mid(0, count); }

TXString TXString::Right(size_t count) const {
    count = std::min<size_t>(count, fLength);
    // For example, "hello" with Right(3) becomes Mid(2, 3), which gives "llo".
    return Mid(fLength - count, count);
}

// ---- concatenation ----

namespace {

// A copy of `left` with room for `extra` more characters, so that the append does not move it.
TXString CopyWithRoom(const TXString& left, size_t extra) {
    // Clamping `extra` keeps the sum from overflowing.
    TXString result(left.GetLength() + std::min(extra, kMaxCount));
    result.Assign(left);
    return result;
}

}  // namespace

TXString ConcatStringString(const TXString& left, const TXString& right) {
    // Takes the right text only up to its first zero.
    const size_t count = right.CLength();
    TXString result = CopyWithRoom(left, count);
    result.AppendBytes(right.GetCharPtr(), count);
    return result;
}

TXString ConcatStringChar(const TXString& left, char right) {
    TXString result = CopyWithRoom(left, 1);
    result.AppendChar(right);
    return result;
}

TXString ConcatStringCString(const TXString& left, const char* right) {
    const size_t count = right ? std::strlen(right) : 0;
    TXString result = CopyWithRoom(left, count);
    result.AppendBytes(right, count);
    return result;
}

TXString ConcatStringPascal(const TXString& left, ConstStr255Param right) {
    const size_t count = right ? right[0] : 0;
    TXString result = CopyWithRoom(left, count);
    if (right) result.AppendBytes(reinterpret_cast<const char*>(right + 1), count);
    return result;
}

TXString ConcatCharString(char left, const TXString& right) { return ConcatStringString(TXString(left, 1), right); }

TXString ConcatCStringString(const char* left, const TXString& right) {
    return ConcatStringString(TXString(left), right);
}

TXString ConcatPascalString(ConstStr255Param left, const TXString& right) {
    return ConcatStringString(TXString(left), right);
}

// ---- free helpers ----

void AppendIntToCString(char* buffer, int32_t value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%" PRId32, value);
    // 16 bytes hold "-2147483648" plus the terminator.
    AppendCStringToCString(buffer, digits, 16);
}

bool TextEndsWith(const char* text, size_t length, const char* suffix) {
    // A null or empty suffix matches any text, and a suffix longer than `length` never does.
    if (!suffix) return true;
    const size_t suffixLength = std::strlen(suffix);
    if (suffixLength > length) return false;
    return suffixLength == 0 || std::memcmp(text + length - suffixLength, suffix, suffixLength) == 0;
}

// A null text gives false.
bool IsLeadByteAt(const char* text, size_t index) { return text && GetByteTypeAt(text, index) == 1; }

void WideStrCopy(char16_t* destination, const char16_t* source) {
    if (!destination) return;
    // A null source writes an empty text. The terminator is always copied.
    if (!source) source = u"";
    std::memcpy(destination, source, (WideLength(source) + 1) * sizeof(char16_t));
}

// A null text gives 0.
size_t WideStrLength(const char16_t* text) { return text ? WideLength(text) : 0; }
