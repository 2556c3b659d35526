#include "sdk/TXStringArray.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "sdk/ArrayBlock.h"

namespace {

constexpr size_t kDefaultGrowthStep = 10;
// Keeps the block size computation (header + capacity elements) far from overflow.
constexpr size_t kMaxStringCount = (SIZE_MAX - kArrayBlockHeaderSize) / sizeof(TXString) / 2;

static_assert(kArrayBlockHeaderSize % alignof(TXString) == 0, "elements follow the header aligned");

unsigned char* BlockOf(TXString* elements) {
    return reinterpret_cast<unsigned char*>(elements) - kArrayBlockHeaderSize;
}

bool SameText(const char* a, const char* b, bool caseSensitive) {
    if (caseSensitive) return std::strcmp(a, b) == 0;
    // As _stricmp in the C locale: only ASCII letters fold.
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    for (;; ++a, ++b) {
        if (lower(static_cast<unsigned char>(*a)) != lower(static_cast<unsigned char>(*b))) return false;
        if (*a == '\0') return true;
    }
}

bool HoldsPascal(const TXString& s, ConstStr255Param text) {
    const size_t length = text ? text[0] : 0;
    return s.GetLength() == length && (length == 0 || std::memcmp(s.GetCharPtr(), text + 1, length) == 0);
}

}  // namespace

TXStringArray::TXStringArray(size_t initialCapacity, size_t growthStep)
    : fGrowthStep(growthStep ? growthStep : kDefaultGrowthStep) {
    Reserve(initialCapacity);
}

TXStringArray::TXStringArray(const TXStringArray& other) : fGrowthStep(other.fGrowthStep) {
    if (!Reserve(other.fCount)) return;
    for (size_t i = 0; i < other.fCount; ++i) Append(other.fElements[i]);
}

TXStringArray::~TXStringArray() { Clear(); }

// ---- blocks ----

bool TXStringArray::Grow(size_t count, OldBlock& old) {
    if (count > kMaxStringCount) return false;
    const size_t missing = count % fGrowthStep ? fGrowthStep - count % fGrowthStep : 0;
    if (missing > kMaxStringCount - count) return false;
    const size_t capacity = count + missing;
    uint8_t origin = kArrayBlockFromHeap;
    auto* block = static_cast<unsigned char*>(
        AllocateArrayBlock(origin, kArrayBlockHeaderSize + capacity * sizeof(TXString)));
    if (!block) return false;
    // A host that hands out blocks below the strictest alignment gets its block back unused.
    if (reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t) != 0) {
        FreeArrayBlock(origin, block);
        return false;
    }
    block[0] = origin;
    auto* elements = reinterpret_cast<TXString*>(block + kArrayBlockHeaderSize);

    // Copies of the elements in use, then empty strings. A copy that did not get its text (the
    // partition gave no block) undoes the growth.
    for (size_t i = 0; i < fCount; ++i) {
        new (&elements[i]) TXString(fElements[i]);
        if (std::strcmp(elements[i].GetCharPtr(), fElements[i].GetCharPtr()) != 0) {
            for (size_t j = 0; j <= i; ++j) elements[j].~TXString();
            FreeArrayBlock(origin, block);
            return false;
        }
    }
    for (size_t i = fCount; i < capacity; ++i) new (&elements[i]) TXString();

    old = OldBlock{fElements, fCapacity};
    fElements = elements;
    fCapacity = capacity;
    return true;
}

void TXStringArray::ReleaseElements(TXString* elements, size_t capacity) {
    if (!elements) return;
    for (size_t i = 0; i < capacity; ++i) elements[i].~TXString();
    unsigned char* block = BlockOf(elements);
    FreeArrayBlock(block[0], block);
}

bool TXStringArray::Reserve(size_t count) {
    if (fCapacity >= count) return true;
    OldBlock old;
    if (!Grow(count, old)) return false;
    ReleaseElements(old.elements, old.capacity);
    return true;
}

void TXStringArray::Clear() {
    ReleaseElements(fElements, fCapacity);
    fElements = nullptr;
    fCount = 0;
    fCapacity = 0;
}

bool TXStringArray::SetSize(size_t size) {
    if (size < fCount) {
        RemoveAt(size, fCount - size);
        return true;
    }
    if (!Reserve(size)) return false;
    fCount = size;
    return true;
}

// ---- storing ----

// Makes room for `index`, lets `store` write the element (answering whether it took), and only
// then gives back a block that a growth replaced: the text may live in it.
template <class Store>
bool TXStringArray::StoreAt(size_t index, Store store) {
    if (index >= kMaxStringCount) return false;
    OldBlock old;
    if (index >= fCapacity && !Grow(index + 1, old)) return false;
    const bool stored = store(fElements[index]);
    ReleaseElements(old.elements, old.capacity);
    if (!stored) return false;
    if (fCount <= index) fCount = index + 1;
    return true;
}

void TXStringArray::SetAt(size_t index, const TXString& value) {
    StoreAt(index, [&value](TXString& element) {
        element.Assign(value);
        return std::strcmp(element.GetCharPtr(), value.GetCharPtr()) == 0;
    });
}

bool TXStringArray::SetAt(size_t index, const char* text) {
    if (!text) text = "";
    return StoreAt(index, [text](TXString& element) {
        element = text;
        return std::strcmp(element.GetCharPtr(), text) == 0;
    });
}

bool TXStringArray::SetAt(size_t index, ConstStr255Param text) {
    return StoreAt(index, [text](TXString& element) {
        element.AssignPascalString(text);
        return HoldsPascal(element, text);
    });
}

bool TXStringArray::Append(const TXString& value) {
    return StoreAt(fCount, [&value](TXString& element) {
        element.Assign(value);
        return std::strcmp(element.GetCharPtr(), value.GetCharPtr()) == 0;
    });
}

bool TXStringArray::Append(const char* text) {
    if (!text) text = "";
    return StoreAt(fCount, [text](TXString& element) {
        element.Clear(true);
        element.AppendCString(text);
        return std::strcmp(element.GetCharPtr(), text) == 0;
    });
}

bool TXStringArray::Append(ConstStr255Param text) {
    return StoreAt(fCount, [text](TXString& element) {
        element.Clear(true);
        element.AppendPascalString(text);
        return HoldsPascal(element, text);
    });
}

bool TXStringArray::AppendArray(const TXStringArray& other) {
    // Taken first: appending an array to itself must not chase its own growing count.
    const size_t count = other.fCount;
    const size_t start = fCount;
    if (count > kMaxStringCount || !Reserve(start + count)) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!Append(other.fElements[i])) {
            SetSize(start);
            return false;
        }
    }
    return true;
}

void TXStringArray::RemoveAt(size_t index, size_t count) {
    if (index >= fCount || count == 0) return;
    const size_t removed = count < fCount - index ? count : fCount - index;
    // Room first, so that no assignment below runs out of memory halfway through the shift.
    for (size_t i = index + removed; i < fCount; ++i)
        if (!fElements[i - removed].Reserve(std::strlen(fElements[i].GetCharPtr()))) return;
    for (size_t i = index + removed; i < fCount; ++i) {
        TXString& to = fElements[i - removed];
        to = fElements[i];
        // Only the copy of a wide copy can still fail: the text then comes over without it.
        if (std::strcmp(to.GetCharPtr(), fElements[i].GetCharPtr()) != 0) to = fElements[i].GetCharPtr();
    }
    for (size_t i = fCount - removed; i < fCount; ++i) fElements[i].Clear(false);
    fCount -= removed;
}

// ---- searching ----

int64_t TXStringArray::Find(const char* text, bool caseSensitive) const {
    if (!text) return -1;
    for (size_t i = 0; i < fCount; ++i)
        if (SameText(fElements[i].GetCharPtr(), text, caseSensitive)) return static_cast<int64_t>(i);
    return -1;
}

int64_t TXStringArray::Find(const TXString& text, bool caseSensitive) const {
    return Find(text.GetCharPtr(), caseSensitive);
}

size_t TXStringArray::FindNoCase(const char* text, bool& found) const {
    const int64_t index = Find(text, false);
    found = index >= 0;
    return found ? static_cast<size_t>(index) : 0;
}
