/*
 * Holds UTF-16 text in a heap block of fCapacity units, kept zero-terminated at fLength. Blocks
 * come from Reallocate in sizes given by RoomFor, and Grow asks for a new block only when the text
 * plus its terminator would not fit. Every insertion goes through Place. Place first copies a
 * source that lies inside the block, and when growth fails it puts in only the part that fits, cut
 * at a cluster boundary. Insert, Delete, Mid and Replace first move their indexes onto cluster
 * boundaries through Boundary. TXUniStringArray owns one heap TXUniString per slot up to its
 * capacity, and it reuses the slots behind its count as empty strings.
 */
#include "sdk/TXUniString.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>

#include "sdk/CodePageUtils.h"
#include "sdk/TXString.h"
#include "sdk/WideStringUtils.h"
#include "win/LocaleText.h"
#include "win/TextCodec.h"

namespace {

// Far beyond any text, and small enough that no size computation overflows and no request
// reaches the allocator's hard limit.
constexpr size_t kMaxUnits = size_t{1} << 36;

// Room for n units: the smallest multiple of 16 above n.
constexpr size_t RoomFor(size_t n) { return (n + 16) & ~size_t{15}; }

// A null text counts as empty, so every overload taking a zero-terminated text treats null as
// nothing to add, find or compare.
size_t TextLength(const char16_t* text) { return text ? std::char_traits<char16_t>::length(text) : 0; }

// The longest start of `units` of at most `room` units that ends on a cluster boundary.
size_t FittingPrefix(const char16_t* units, size_t count, size_t room) {
    // The whole text fits, so no boundary search is needed.
    if (room >= count) return count;
    size_t cut = room;
    // When the cut cannot be found or lands beyond the room, the plain room count is used.
    if (!CutWideStringAtBoundary(units, count, room, false, &cut) || cut > room) return room;
    return cut;
}

// Width differences are ignored in every comparison; case differences are ignored only when asked.
constexpr uint32_t CompareFlags(bool ignoreCase) {
    return Win::kNormIgnoreWidth | Win::kSortStringSort | (ignoreCase ? Win::kNormIgnoreCase : 0);
}

}  // namespace

// ---- construction ----

TXUniString::TXUniString() : fBuffer(nullptr), fCapacity(0), fLength(0) { Reallocate(16); }

// The room is clamped before rounding. For example, room 20 gives RoomFor(20) = 32 units, so 20
// units and the terminator fit without another allocation.
TXUniString::TXUniString(size_t room) : fBuffer(nullptr), fCapacity(0), fLength(0) {
    Reallocate(RoomFor(std::min(room, kMaxUnits)));
}

// The copy is sized to the other's length before appending. A copy that could not get its block
// comes out shorter, and callers detect this by comparing lengths (see Place, Assign and Replace).
TXUniString::TXUniString(const TXUniString& other) : TXUniString(other.fLength) { Append(other); }

TXUniString::TXUniString(const char16_t* text) : TXUniString(TextLength(text)) { Append(text); }

// With null units no room is taken, and Append then returns at once.
TXUniString::TXUniString(const char16_t* units, size_t count) : TXUniString(units ? count : 0) {
    Append(units, count);
}

TXUniString::TXUniString(char16_t unit, size_t count) : TXUniString(count) { AppendChars(unit, count); }

TXUniString::TXUniString(uint32_t codePage, const char* text) : fBuffer(nullptr), fCapacity(0), fLength(0) {
    InitFromNarrow(codePage, text, text ? std::strlen(text) : 0);
}

TXUniString::TXUniString(uint32_t codePage, ConstStr255Param text) : fBuffer(nullptr), fCapacity(0), fLength(0) {
    const size_t length = text ? text[0] : 0;
    // The Pascal length byte bounds the text, so the worst-case buffer is computed from at most
    // 255 bytes.
    if (!Reallocate(RoomFor(WideBufferSizeForNarrow(length)))) return;
    size_t count = 0;
    // A failed conversion leaves the string empty rather than partly filled.
    if (!PascalToWide(codePage, text, fBuffer, fCapacity, &count)) count = 0;
    fLength = count;
    fBuffer[fLength] = u'\0';
    // The worst-case block is cut down to the converted length.
    Reallocate(RoomFor(fLength));
}

TXUniString::TXUniString(const char* text) : TXUniString(Win::kCodePageAnsi, text) {}

TXUniString::TXUniString(ConstStr255Param text) : TXUniString(Win::kCodePageAnsi, text) {}

TXUniString::TXUniString(const TXString& text) : fBuffer(nullptr), fCapacity(0), fLength(0) {
    const char* chars = text.GetCharPtr();
    // The TXString is read only up to its first zero byte.
    InitFromNarrow(Win::kCodePageAnsi, chars, std::strlen(chars));
}

void TXUniString::InitFromNarrow(uint32_t codePage, const char* text, size_t length) {
    // The buffer is sized from the conversion's own count and taken once: reserving the worst case
    // and shrinking to the result took a block three times the text's size and copied the text
    // again, and past the allocator's mapping threshold each block came as fresh pages.
    // UTF-8 gives at most one unit a byte: that bound is taken instead of a counting pass, which
    // costs as much as the conversion, and the block is cut to the result only when it is shorter.
    const bool utf8 = codePage == Win::kCodePageUTF8;
    // For UTF-8 the byte count serves as the bound on units; other code pages get an exact count
    // below.
    size_t units = length;
    // A text too long, a failed count or a failed block leaves an empty string with a fresh
    // 16-unit block.
    if (length > kMaxUnits / 4 || (!utf8 && !WideLengthOfNarrow(codePage, text, length, &units)) ||
        !Reallocate(RoomFor(units))) {
        Reallocate(16);
        return;
    }
    size_t count = 0;
    // One unit is kept back for the terminator. A failed conversion leaves the string empty.
    if (length > 0 && !NarrowToWideCounted(codePage, text, length, fBuffer, fCapacity - 1, &count)) count = 0;
    fLength = count;
    fBuffer[fLength] = u'\0';
    // Only the UTF-8 bound can overshoot. For example, 100 bytes holding 40 characters reserve
    // RoomFor(100) = 112 units, while RoomFor(40) = 48, so the block is cut.
    if (utf8 && RoomFor(fLength) != fCapacity) Reallocate(RoomFor(fLength));
}

TXUniString::~TXUniString() {
    delete[] fBuffer;
    fBuffer = nullptr;
    fCapacity = 0;
    fLength = 0;
}

// ---- storage ----

bool TXUniString::Reallocate(size_t capacity) {
    // The capacity never drops below length + 1, so a shrink can never lose text; a request of 0
    // still gives one unit.
    capacity = std::max<size_t>({capacity, 1, fLength + 1});
    if (capacity == fCapacity && fBuffer) return true;
    if (capacity > kMaxUnits) return false;
    auto* buffer = new (std::nothrow) char16_t[capacity];
    if (!buffer) return false;
    // The text is copied first and the terminator written explicitly; the old block is freed only
    // afterwards. On failure the old block is left untouched.
    if (fBuffer) std::memcpy(buffer, fBuffer, fLength * sizeof(char16_t));
    buffer[fLength] = u'\0';
    delete[] fBuffer;
    fBuffer = buffer;
    fCapacity = capacity;
    return true;
}

// Both the text and its terminator must fit. For example, with capacity 16 and length 10,
// appending 5 needs 15 < 16 and fits; appending 6 needs 16, which gets RoomFor(16) = 32.
bool TXUniString::Grow(size_t needed) {
    if (needed < fCapacity) return true;
    return needed < kMaxUnits && Reallocate(RoomFor(needed));
}

bool TXUniString::Reserve(size_t room) { return Grow(room); }

bool TXUniString::ShrinkToFit() { return Reallocate(fLength + 1); }

// Without keepBuffer the block shrinks to the one unit the terminator needs.
void TXUniString::Clear(bool keepBuffer) {
    fLength = 0;
    if (fBuffer) fBuffer[0] = u'\0';
    if (!keepBuffer) Reallocate(1);
}

bool TXUniString::Contains(const char16_t* p) const {
    const auto address = reinterpret_cast<uintptr_t>(p);
    const auto begin = reinterpret_cast<uintptr_t>(fBuffer);
    // The whole capacity is checked, not only the length, so any pointer into the block counts as
    // part of this text.
    return fBuffer && p && address >= begin && address < begin + fCapacity * sizeof(char16_t);
}

size_t TXUniString::Boundary(size_t index, bool forward) const {
    // Index 0 and indexes at or past the end are clamped to the length without a boundary search.
    if (index == 0 || index >= fLength) return std::min<size_t>(index, fLength);
    size_t position = index;
    // When no boundary can be found, the index is used as it is.
    if (!CutWideStringAtBoundary(fBuffer, fLength, index, forward, &position)) return index;
    return position;
}

// ---- appending, inserting, deleting ----

bool TXUniString::Place(size_t index, const char16_t* units, size_t count, bool fill) {
    // A count of zero succeeds even with null units.
    if (count == 0) return true;
    // Fill callers pass the address of a local unit, so only copied text can come from this block.
    if (!fill && Contains(units)) {
        // Part of itself: a growth would free the source and the move below would shift it.
        TXUniString copy(units, count);
        // A shorter copy means its block could not be had, so the call fails with nothing changed.
        if (copy.fLength != count) return false;
        return Place(index, copy.fBuffer, count, false);
    }
    bool whole = true;
    if (count > kMaxUnits || !Grow(fLength + count)) {
        // Only what fits, and never half a cluster of the new text.
        const size_t room = fCapacity > fLength ? fCapacity - fLength - 1 : 0;
        // Fill units are cut plainly, while copied text is cut so that no cluster is split.
        count = fill ? std::min(count, room) : FittingPrefix(units, count, room);
        whole = false;
        if (count == 0) return false;
    }
    // The tail moves together with its terminator, which is why the count is one more than the
    // tail's length.
    std::memmove(fBuffer + index + count, fBuffer + index, (fLength - index + 1) * sizeof(char16_t));
    if (fill) std::fill_n(fBuffer + index, count, *units);
    else std::memcpy(fBuffer + index, units, count * sizeof(char16_t));
    fLength += count;
    // After a partial placement the text has changed, yet false is returned.
    return whole;
}

bool TXUniString::Append(const TXUniString& other) { return Append(other.fBuffer, other.fLength); }

bool TXUniString::Append(const char16_t* text) { return Append(text, TextLength(text)); }

bool TXUniString::Append(const char16_t* units, size_t count) {
    // Null units are treated as nothing to append, and this counts as success.
    if (!units) return true;
    return Place(fLength, units, count, false);
}

bool TXUniString::AppendChars(char16_t unit, size_t count) { return Place(fLength, &unit, count, true); }

bool TXUniString::AppendInt(int32_t value) {
    char digits[16];
    // Sixteen bytes hold any int32 value with its sign and terminator.
    std::snprintf(digits, sizeof digits, "%" PRId32, value);
    char16_t wide[28];
    size_t count = 0;
    if (!NarrowToWide(Win::kCodePageAnsi, digits, wide, 28, &count)) return false;
    return Append(wide, count);
}

bool TXUniString::Assign(const TXUniString& other) {
    if (&other == this) return true;
    return Assign(other.fBuffer, other.fLength);
}

bool TXUniString::Assign(const char16_t* text) { return Assign(text, TextLength(text)); }

bool TXUniString::Assign(const char16_t* units, size_t count) {
    // Clear followed by Append would overwrite a source inside this block, so such a source is
    // copied first.
    if (Contains(units)) {
        const TXUniString copy(units, count);
        if (copy.fLength != count) return false;
        return Assign(copy.fBuffer, count);
    }
    // The block is kept, but the old text is gone before the append, so a failed Assign leaves a
    // shorter or empty string.
    Clear(true);
    return Append(units, count);
}

bool TXUniString::AssignChars(char16_t unit, size_t count) {
    Clear(true);
    return AppendChars(unit, count);
}

bool TXUniString::PadTo(size_t length, char16_t unit) {
    return length <= fLength || AppendChars(unit, length - fLength);
}

bool TXUniString::Insert(size_t index, const char16_t* units, size_t count) {
    if (!units || count == 0) return true;
    // The index is clamped to the length and moved to a boundary, so the new text never lands
    // inside a cluster.
    return Place(Boundary(std::min<size_t>(index, fLength), true), units, count, false);
}

bool TXUniString::InsertChars(size_t index, char16_t unit, size_t count) {
    if (count == 0) return true;
    return Place(Boundary(std::min<size_t>(index, fLength), true), &unit, count, true);
}

void TXUniString::Delete(size_t index, size_t count) {
    if (count == 0 || index >= fLength) return;
    const size_t start = Boundary(index, true);
    // The end is clamped to the text and then snapped like the start. When both snap to the same
    // boundary, nothing is removed.
    const size_t end = Boundary(index + std::min<size_t>(count, fLength - index), true);
    if (end <= start) return;
    // The move carries the terminator along.
    std::memmove(fBuffer + start, fBuffer + end, (fLength - end + 1) * sizeof(char16_t));
    fLength -= end - start;
}

TXUniString TXUniString::Mid(size_t index, size_t count) const {
    // An empty count or a start past the end gives an empty string.
    if (count == 0 || index >= fLength) return TXUniString();
    const size_t start = Boundary(index, true);
    const size_t end = Boundary(index + std::min<size_t>(count, fLength - index), true);
    return end > start ? TXUniString(fBuffer + start, end - start) : TXUniString();
}

bool TXUniString::Replace(const char16_t* pattern, const char16_t* replacement, bool ignoreCase) {
    const size_t patternLength = TextLength(pattern);
    // An empty or null pattern is a successful no-op.
    if (patternLength == 0) return true;
    if (Contains(pattern) || Contains(replacement)) {
        // The edits below would change them under the search.
        const TXUniString patternCopy(pattern);
        const TXUniString replacementCopy(replacement);
        // If either copy comes out shorter, the call fails before anything is edited.
        if (patternCopy.fLength != patternLength || replacementCopy.fLength != TextLength(replacement)) return false;
        return Replace(patternCopy.GetData(), replacementCopy.GetData(), ignoreCase);
    }
    const size_t replacementLength = TextLength(replacement);
    size_t from = 0;
    // The loop stops at the first search that reports no match.
    while (const Match match = Find(pattern, patternLength, from, ignoreCase)) {
        // The match is removed on cluster boundaries, and the search goes on behind the
        // replacement where it actually went: after a match inside a cluster nothing may have
        // been removed, and searching again from the match would find it forever.
        const size_t start = Boundary(match.start, true);
        const size_t end = Boundary(match.end, true);
        if (end > start) {
            std::memmove(fBuffer + start, fBuffer + end, (fLength - end + 1) * sizeof(char16_t));
            fLength -= end - start;
        }
        const size_t at = Boundary(start, true);
        // If placing fails, the earlier replacements and this match's removal remain.
        if (!Place(at, replacement, replacementLength, false)) return false;
        // The search resumes after the replacement, so a replacement that contains the pattern is
        // never matched again.
        from = at + replacementLength;
    }
    return true;
}

// ---- searching ----

TXUniString::Match TXUniString::Find(const char16_t* pattern, size_t start, bool ignoreCase) const {
    return Find(pattern, TextLength(pattern), start, ignoreCase);
}

TXUniString::Match TXUniString::Find(const TXUniString& pattern, size_t start, bool ignoreCase) const {
    return Find(pattern.fBuffer, pattern.fLength, start, ignoreCase);
}

TXUniString::Match TXUniString::Find(const char16_t* pattern, size_t count, size_t start, bool ignoreCase) const {
    // The not-found form carries start = length and end = 0.
    Match match{false, fLength, 0};
    // A start equal to the length is allowed; an empty pattern then matches there, with start =
    // end = length.
    if (start > fLength) return match;
    if (!pattern) count = 0;
    size_t offset;
    if (ignoreCase) {
        // The rest of the text and the pattern are folded as copies. Case mapping keeps each unit
        // in place, so an offset into the copy is also an offset from start.
        TXUniString text(fBuffer + start, fLength - start);
        TXUniString key(pattern, count);
        // If a folded copy cannot be had, the search reports no match.
        if (text.fLength != fLength - start || key.fLength != count) return match;
        text.MakeUpper();
        key.MakeUpper();
        offset = std::u16string_view(text.GetData(), text.fLength).find(std::u16string_view(key.GetData(), count));
    } else {
        offset = std::u16string_view(GetData() + start, fLength - start).find(std::u16string_view(pattern, count));
    }
    if (offset == std::u16string_view::npos) return match;
    return Match{true, start + offset, start + offset + count};
}

TXUniString::Match TXUniString::FindChar(char16_t unit, size_t start, bool ignoreCase) const {
    if (start >= fLength) return Match{false, fLength, 0};
    return Find(&unit, 1, start, ignoreCase);
}

TXUniString::Match TXUniString::ReverseFindChar(char16_t unit, size_t before, bool ignoreCase) const {
    Match match{false, fLength, 0};
    // Only units before `before` are searched. For example, before 5 looks at indexes 0 to 4, from
    // the end.
    if (before == 0 || before > fLength) return match;
    std::u16string_view text(fBuffer, before);
    TXUniString folded;
    if (ignoreCase) {
        if (!folded.Assign(fBuffer, before)) return match;
        folded.MakeUpper();
        // The unit is folded in the same way as the text.
        Win::CharUpperBuffW(&unit, 1);
        text = std::u16string_view(folded.GetData(), before);
    }
    const size_t at = text.rfind(unit);
    if (at == std::u16string_view::npos) return match;
    return Match{true, at, at + 1};
}

// ---- comparing and case ----

int32_t TXUniString::Compare(const TXUniString& other, bool ignoreCase) const {
    return Compare(other.GetData(), other.fLength, ignoreCase);
}

int32_t TXUniString::Compare(const char16_t* text, bool ignoreCase) const {
    return Compare(text, TextLength(text), ignoreCase);
}

int32_t TXUniString::Compare(const char16_t* units, size_t count, bool ignoreCase) const {
    // A null or empty other sorts first: the answer is 1 when this text has units and 0 otherwise.
    if (!units || count == 0) return fLength != 0 ? 1 : 0;
    // Lengths too large for the int counts that CompareStringW takes are not compared and answer
    // 0.
    if (fLength > INT32_MAX || count > INT32_MAX) return 0;
    switch (Win::CompareStringW(Win::kLocaleUserDefault, CompareFlags(ignoreCase), GetData(),
                                static_cast<int32_t>(fLength), units, static_cast<int32_t>(count))) {
        case Win::kCompareLess: return -1;
        case Win::kCompareGreater: return 1;
        // Any other result from CompareStringW, including failure, counts as equal.
        default: return 0;
    }
}

bool TXUniString::Equal(const TXUniString& other, bool ignoreCase) const {
    return Equal(other.GetData(), other.fLength, ignoreCase);
}

bool TXUniString::Equal(const char16_t* text, bool ignoreCase) const {
    return Equal(text, TextLength(text), ignoreCase);
}

bool TXUniString::Equal(const char16_t* units, size_t count, bool ignoreCase) const {
    // Null units compare as the empty text.
    return WideStringsEqualCounted(GetData(), fLength, units ? units : u"", units ? count : 0, ignoreCase);
}

namespace {

// Map is a case function that takes a unit count of type uint32_t, so longer texts are mapped in
// chunks.
template <uint32_t (*Map)(char16_t*, uint32_t)>
void MapCase(char16_t* text, size_t length) {
    // Surrogate pairs never straddle two calls.
    while (length > 0) {
        size_t chunk = std::min<size_t>(length, UINT32_MAX - 1);
        // A chunk that would end on a high surrogate (0xD800 to 0xDBFF) is shortened by one unit,
        // so the pair is mapped together.
        if (chunk < length && chunk > 0 && (text[chunk - 1] & 0xFC00) == 0xD800) --chunk;
        Map(text, static_cast<uint32_t>(chunk));
        text += chunk;
        length -= chunk;
    }
}

}  // namespace

void TXUniString::MakeUpper() { MapCase<Win::CharUpperBuffW>(fBuffer, fLength); }

void TXUniString::MakeLower() { MapCase<Win::CharLowerBuffW>(fBuffer, fLength); }

// ---- copying and cutting ----

size_t TXUniString::CopyTo(char16_t* buffer, size_t units) const {
    if (!buffer || units == 0) return 0;
    // The buffer holds units - 1 units plus a terminator. A text that fits is copied whole; for
    // example, length 5 into 8 units copies 5. A longer text is cut where Boundary places index
    // units - 1 when `forward` is false.
    const size_t count = fLength < units ? fLength : Boundary(units - 1, false);
    std::memcpy(buffer, GetData(), count * sizeof(char16_t));
    buffer[count] = u'\0';
    return count;
}

void TXUniString::CutAtBoundary(size_t length) {
    if (length >= fLength) return;
    // The cut is moved onto a cluster boundary before the terminator is written.
    fLength = Boundary(length, false);
    fBuffer[fLength] = u'\0';
}

// ---- concatenation ----

namespace {

TXUniString CopyWithRoom(const TXUniString& left, size_t extra) {
    // The room for the right-hand part is reserved up front, so the append that follows does not
    // have to regrow. A result that could not get room comes out shorter.
    TXUniString result(left.GetLength() + std::min(extra, kMaxUnits));
    result.Append(left);
    return result;
}

}  // namespace

TXUniString ConcatUniStrings(const TXUniString& left, const TXUniString& right) {
    TXUniString result = CopyWithRoom(left, right.GetLength());
    result.Append(right);
    return result;
}

TXUniString ConcatUniStringText(const TXUniString& left, const char16_t* right) {
    TXUniString result = CopyWithRoom(left, TextLength(right));
    result.Append(right);
    return result;
}

TXUniString ConcatTextUniString(const char16_t* left, const TXUniString& right) {
    return ConcatUniStrings(TXUniString(left), right);
}

TXUniString ConcatUniStringChar(const TXUniString& left, char16_t right) {
    TXUniString result = CopyWithRoom(left, 1);
    result.AppendChars(right, 1);
    return result;
}

TXUniString ConcatCharUniString(char16_t left, const TXUniString& right) {
    return ConcatUniStrings(TXUniString(left, 1), right);
}

// ---- TXUniStringArray ----

TXUniStringArray::TXUniStringArray(size_t initialSize, size_t growthStep)
    : fSlots(nullptr), fCapacity(0), fCount(0), fGrowthStep(growthStep ? growthStep : 10) {
    // A growth step of 0 means 10, and the capacity is at least one step. For example, initial
    // size 0 with step 10 gives RoundToStep(1) = 10 slots.
    SetCapacity(RoundToStep(std::max<size_t>(initialSize, 1)));
}

TXUniStringArray::TXUniStringArray(const TXUniStringArray& other)
    : fSlots(nullptr), fCapacity(0), fCount(0), fGrowthStep(other.fGrowthStep) {
    SetCapacity(RoundToStep(std::max<size_t>(other.fCount, 1)));
    AppendArray(other);
}

TXUniStringArray::~TXUniStringArray() {
    // Every slot below the capacity holds a string this array owns, whether or not it lies within
    // the count.
    for (size_t i = 0; i < fCapacity; ++i) delete fSlots[i];
    delete[] fSlots;
    fSlots = nullptr;
    fCapacity = 0;
    fCount = 0;
    fGrowthStep = 0;
}

size_t TXUniStringArray::RoundToStep(size_t count) const {
    // Rounds up to a whole number of steps. For example, step 10 and count 23 give 3 steps, which
    // is 30. An overflow saturates at SIZE_MAX, which SetCapacity then refuses.
    const size_t steps = count / fGrowthStep + (count % fGrowthStep != 0);
    return steps > SIZE_MAX / fGrowthStep ? SIZE_MAX : steps * fGrowthStep;
}

bool TXUniStringArray::SetCapacity(size_t capacity) {
    capacity = std::max<size_t>(capacity, 1);
    if (capacity == fCapacity) return true;
    if (capacity > kMaxUnits) return false;
    auto** slots = new (std::nothrow) TXUniString*[capacity]();
    if (!slots) return false;
    const size_t kept = std::min<size_t>(fCapacity, capacity);
    // Kept slots move across as pointers; slots past a smaller capacity are deleted.
    std::copy_n(fSlots, kept, slots);
    for (size_t i = capacity; i < fCapacity; ++i) delete fSlots[i];
    // Shrinking below the count drops the elements past the new capacity.
    fCount = std::min<size_t>(fCount, capacity);
    delete[] fSlots;
    fSlots = slots;
    for (size_t i = kept; i < capacity; ++i) {
        auto* text = new (std::nothrow) TXUniString();
        if (!text || text->GetCapacity() == 0) {
            delete text;
            // On failure the capacity stops at the slots filled so far, so every slot below
            // fCapacity still points to a string.
            fCapacity = i;
            return false;
        }
        // A new empty slot keeps only a one-unit block.
        text->ShrinkToFit();
        fSlots[i] = text;
    }
    fCapacity = capacity;
    return true;
}

bool TXUniStringArray::Reserve(size_t count) { return count <= fCapacity || SetCapacity(RoundToStep(count)); }

bool TXUniStringArray::Compact() { return SetCapacity(fCount); }

bool TXUniStringArray::SetCount(size_t count) {
    if (count < fCount) {
        // Emptied slots stay allocated for reuse. When growing, the slots between the old and new
        // count are already empty.
        for (size_t i = count; i < fCount; ++i) fSlots[i]->Clear();
        fCount = count;
        return true;
    }
    if (!Reserve(count)) return false;
    fCount = count;
    return true;
}

bool TXUniStringArray::GrowForOne() {
    // One growth step is added when every slot is in use, guarding against overflow.
    return fCount < fCapacity || (fCapacity <= SIZE_MAX - fGrowthStep && SetCapacity(fCapacity + fGrowthStep));
}

template <class AssignFn>
bool TXUniStringArray::AppendWith(AssignFn assign) {
    // A failed growth may still have added some slots; the element goes in only when it has one.
    if (!GrowForOne() && fCount == fCapacity) return false;
    TXUniString& slot = *fSlots[fCount];
    if (!assign(slot)) {
        slot.Clear();  // slots behind the count stay empty
        return false;
    }
    ++fCount;
    return true;
}

bool TXUniStringArray::Append(const TXUniString& text) {
    return AppendWith([&](TXUniString& slot) { return slot.Assign(text); });
}

bool TXUniStringArray::Append(const char16_t* text) {
    return AppendWith([&](TXUniString& slot) { return slot.Assign(text); });
}

bool TXUniStringArray::Append(const char16_t* units, size_t count) {
    return AppendWith([&](TXUniString& slot) { return slot.Assign(units, count); });
}

bool TXUniStringArray::AppendChars(char16_t unit, size_t count) {
    return AppendWith([&](TXUniString& slot) { return slot.AssignChars(unit, count); });
}

bool TXUniStringArray::AppendArray(const TXUniStringArray& other) {
    const size_t count = other.fCount;  // `other` may be this array, which grows below
    // Room is reserved once for the whole array, so the appends below do not regrow step by step.
    if (fCount > SIZE_MAX - count || !Reserve(fCount + count)) return false;
    for (size_t i = 0; i < count; ++i)
        if (!Append(*other.fSlots[i])) return false;
    return true;
}

bool TXUniStringArray::SetAt(size_t index, const TXUniString& text) {
    // Only existing elements can be set; the array never grows here, and an index at or past the
    // count answers false.
    return index < fCount && fSlots[index]->Assign(text);
}

bool TXUniStringArray::SetAt(size_t index, const char16_t* text) {
    return index < fCount && fSlots[index]->Assign(text);
}

bool TXUniStringArray::SetAt(size_t index, const char16_t* units, size_t count) {
    return index < fCount && fSlots[index]->Assign(units, count);
}

bool TXUniStringArray::SetCharsAt(size_t index, char16_t unit, size_t count) {
    return index < fCount && fSlots[index]->AssignChars(unit, count);
}

void TXUniStringArray::Remove(size_t index, size_t count) {
    if (index >= fCount || count == 0) return;
    count = std::min<size_t>(count, fCount - index);
    // The removed slots' pointers rotate to the back, where they are emptied and reused. For
    // example, with count 5, removing index 1 and count 2 gives the order 0,3,4,1,2 and a new
    // count of 3.
    std::rotate(fSlots + index, fSlots + index + count, fSlots + fCount);
    for (size_t i = fCount - count; i < fCount; ++i) fSlots[i]->Clear();
    fCount -= count;
}

void TXUniStringArray::Clear(bool keepRoom) {
    for (size_t i = 0; i < fCount; ++i) fSlots[i]->Clear();
    fCount = 0;
    // Without keepRoom, the capacity falls back to one growth step when it is larger.
    if (!keepRoom && fCapacity > fGrowthStep) SetCapacity(fGrowthStep);
}

bool TXUniStringArray::Find(const char16_t* text, size_t start, bool ignoreCase, size_t& index) const {
    return Find(text, TextLength(text), start, ignoreCase, index);
}

bool TXUniStringArray::Find(const char16_t* units, size_t count, size_t start, bool ignoreCase,
                            size_t& index) const {
    for (size_t i = start; i < fCount; ++i) {
        if (fSlots[i]->Equal(units, count, ignoreCase)) {
            index = i;
            return true;
        }
    }
    // When nothing matches, index is set to the count.
    index = fCount;
    return false;
}
