// TXUniString, the module's UTF-16 string: a counted array of units from the run-time heap,
// always terminated, built from UTF-16 or from narrow text in a code page (the ANSI code page
// unless one is named). It never cuts a character cluster: every index that an insertion,
// deletion, substring or copy uses is first moved to a cluster boundary, so a surrogate pair or a
// base character with its combining marks stays whole. Comparisons follow the user's locale.
// TXUniStringArray beside it is a growable list of such strings whose slots keep their strings
// for reuse. Exhausted memory never throws: operations take what fits and answer false.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/PascalString.h"

class TXString;

class TXUniString {
public:
    // The answer of a search: a match runs from `start` to `end` (exclusive). Without a match
    // `start` is the string's length and `end` 0.
    struct Match {
        bool found;
        size_t start;
        size_t end;
        explicit operator bool() const { return found; }
    };

    TXUniString();                     // empty, capacity 16
    explicit TXUniString(size_t room); // empty, room for `room` units
    TXUniString(const TXUniString& other);
    TXUniString(const char16_t* text);  // terminated; null counts as empty
    TXUniString(const char16_t* units, size_t count);
    TXUniString(char16_t unit, size_t count);
    // From narrow text in a code page; a failed conversion leaves the string empty.
    TXUniString(uint32_t codePage, const char* text);
    TXUniString(uint32_t codePage, ConstStr255Param text);
    explicit TXUniString(const char* text);             // the ANSI code page
    explicit TXUniString(ConstStr255Param text);        // the ANSI code page
    explicit TXUniString(const TXString& text);         // the ANSI code page, whatever its tag
    TXUniString& operator=(const TXUniString& other) { Assign(other); return *this; }
    virtual ~TXUniString();

    size_t GetLength() const { return fLength; }
    size_t GetCapacity() const { return fCapacity; }  // units, the terminator included
    bool IsEmpty() const { return fLength == 0; }
    const char16_t* GetData() const { return fBuffer ? fBuffer : u""; }
    char16_t operator[](size_t index) const { return index < fLength ? fBuffer[index] : u'\0'; }

    // Appending and assigning answer false when the text had to be cut to the room there was.
    bool Append(const TXUniString& other);
    bool Append(const char16_t* text);
    bool Append(const char16_t* units, size_t count);
    bool AppendChars(char16_t unit, size_t count);
    bool AppendInt(int32_t value);
    bool Assign(const TXUniString& other);
    bool Assign(const char16_t* text);
    bool Assign(const char16_t* units, size_t count);
    bool AssignChars(char16_t unit, size_t count);
    // Appends copies of `unit` until the text is `length` units long; a longer text stays.
    bool PadTo(size_t length, char16_t unit);

    // The index moves to the cluster boundary at or after it (clamped to the length).
    bool Insert(size_t index, const char16_t* units, size_t count);
    bool InsertChars(size_t index, char16_t unit, size_t count);
    // Removes from the boundary at or after `index` to the boundary at or after index + count.
    void Delete(size_t index, size_t count);
    // The units between the boundaries at or after `index` and at or after index + count.
    TXUniString Mid(size_t index, size_t count) const;
    // Replaces every occurrence; text a replacement inserted is never searched again. False
    // when an insertion had to be cut (the run stops there).
    bool Replace(const char16_t* pattern, const char16_t* replacement, bool ignoreCase = false);

    // Substring search from `start`; an empty pattern matches at `start`.
    Match Find(const char16_t* pattern, size_t start = 0, bool ignoreCase = false) const;
    Match Find(const TXUniString& pattern, size_t start = 0, bool ignoreCase = false) const;
    Match Find(const char16_t* pattern, size_t count, size_t start, bool ignoreCase) const;
    // First occurrence of `unit` at or after `start`.
    Match FindChar(char16_t unit, size_t start = 0, bool ignoreCase = false) const;
    // Last occurrence of `unit` among the first `before` units (0 or past the length: none).
    Match ReverseFindChar(char16_t unit, size_t before, bool ignoreCase = false) const;

    // Locale-aware order in the user's locale: -1, 0 or 1 (0 also when the comparison fails).
    // Any text sorts after an empty one.
    int32_t Compare(const TXUniString& other, bool ignoreCase = false) const;
    int32_t Compare(const char16_t* text, bool ignoreCase = false) const;
    int32_t Compare(const char16_t* units, size_t count, bool ignoreCase) const;
    bool Equal(const TXUniString& other, bool ignoreCase = false) const;
    bool Equal(const char16_t* text, bool ignoreCase = false) const;
    bool Equal(const char16_t* units, size_t count, bool ignoreCase) const;

    // Simple one-to-one case mapping of every unit.
    void MakeUpper();
    void MakeLower();

    // Copies into a buffer of `units` units, terminated: all of the text when it fits, else the
    // units before the cluster boundary at or before units - 1. Answers the units copied; a null
    // buffer or one of 0 units is not written.
    size_t CopyTo(char16_t* buffer, size_t units) const;
    // Cuts the text at the cluster boundary at or before `length` when it is shorter.
    void CutAtBoundary(size_t length);

    // Length 0; unless `keepBuffer`, the buffer shrinks to 1 unit.
    void Clear(bool keepBuffer = false);
    bool Reserve(size_t room);  // room for `room` units besides the terminator
    bool ShrinkToFit();         // capacity length + 1

private:
    bool Reallocate(size_t capacity);
    bool Grow(size_t needed);  // room for `needed` units
    bool Contains(const char16_t* p) const;
    size_t Boundary(size_t index, bool forward) const;
    void InitFromNarrow(uint32_t codePage, const char* text, size_t length);
    // Copies `count` units (or `count` copies of `*units` when `fill`) in at `index`; the caller
    // chose a boundary. Cuts to the room there is.
    bool Place(size_t index, const char16_t* units, size_t count, bool fill);

    char16_t* fBuffer;
    uint64_t fCapacity;
    uint64_t fLength;
};

// Concatenation: a copy of the left operand with the right one appended.
TXUniString ConcatUniStrings(const TXUniString& left, const TXUniString& right);
TXUniString ConcatUniStringText(const TXUniString& left, const char16_t* right);
TXUniString ConcatTextUniString(const char16_t* left, const TXUniString& right);
TXUniString ConcatUniStringChar(const TXUniString& left, char16_t right);
TXUniString ConcatCharUniString(char16_t left, const TXUniString& right);

inline TXUniString operator+(const TXUniString& a, const TXUniString& b) { return ConcatUniStrings(a, b); }
inline TXUniString operator+(const TXUniString& a, const char16_t* b) { return ConcatUniStringText(a, b); }
inline TXUniString operator+(const char16_t* a, const TXUniString& b) { return ConcatTextUniString(a, b); }
inline TXUniString operator+(const TXUniString& a, char16_t b) { return ConcatUniStringChar(a, b); }
inline TXUniString operator+(char16_t a, const TXUniString& b) { return ConcatCharUniString(a, b); }

// A growable list of TXUniString. Every slot up to the capacity holds a string of its own, so
// adding an element assigns into an existing string; removed and cleared slots keep theirs for
// reuse. Capacities are whole multiples of the growth step.
class TXUniStringArray {
public:
    // A growth step of 0 means 10; the capacity is `initialSize` (at least 1) rounded up to it.
    explicit TXUniStringArray(size_t initialSize = 1, size_t growthStep = 0);
    TXUniStringArray(const TXUniStringArray& other);
    // An array owns its strings; copying one into another is not offered.
    TXUniStringArray& operator=(const TXUniStringArray&) = delete;
    virtual ~TXUniStringArray();

    size_t GetCount() const { return fCount; }
    size_t GetCapacity() const { return fCapacity; }
    size_t GetGrowthStep() const { return fGrowthStep; }
    // Smaller: the trailing elements are emptied; larger: empty slots are counted in.
    bool SetCount(size_t count);
    bool Compact();                    // capacity = the count
    bool Reserve(size_t count);        // rounded up to the step
    bool SetCapacity(size_t capacity); // exactly, at least 1

    // Each answers false when the array could not grow or the text had to be cut; a cut text is
    // not counted in.
    bool Append(const TXUniString& text);
    bool Append(const char16_t* text);
    bool Append(const char16_t* units, size_t count);
    bool AppendChars(char16_t unit, size_t count);
    bool AppendArray(const TXUniStringArray& other);

    // False for an index at or past the count.
    bool SetAt(size_t index, const TXUniString& text);
    bool SetAt(size_t index, const char16_t* text);
    bool SetAt(size_t index, const char16_t* units, size_t count);
    bool SetCharsAt(size_t index, char16_t unit, size_t count);

    // Unchecked: the caller keeps the index below the count.
    TXUniString& ElementAt(size_t index) { return *fSlots[index]; }
    const TXUniString& ElementAt(size_t index) const { return *fSlots[index]; }
    TXUniString& operator[](size_t index) { return *fSlots[index]; }
    const TXUniString& operator[](size_t index) const { return *fSlots[index]; }

    // Removes up to `count` elements at `index`; their emptied strings move behind the count.
    void Remove(size_t index, size_t count = 1);
    // Empties every element; unless `keepRoom`, the capacity goes back to one step.
    void Clear(bool keepRoom = false);

    // The first element at or after `start` equal to the text; `index` receives it, or the
    // count when there is none.
    bool Find(const char16_t* text, size_t start, bool ignoreCase, size_t& index) const;
    bool Find(const char16_t* units, size_t count, size_t start, bool ignoreCase, size_t& index) const;

private:
    size_t RoundToStep(size_t count) const;
    bool GrowForOne();
    template <class AssignFn>
    bool AppendWith(AssignFn assign);

    TXUniString** fSlots;
    uint64_t fCapacity;
    uint64_t fCount;
    uint64_t fGrowthStep;
};
