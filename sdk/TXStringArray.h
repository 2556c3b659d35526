// TXStringArray: the module's growable array of TXString values. Its element block comes from
// the host allocator while a host callback is current and from the run-time heap otherwise
// (sdk/ArrayBlock.h); a header at the start of the block records which, and the block goes back
// by that record. Every element up to the capacity is a constructed string; those at or beyond
// the count are empty. Capacities are whole multiples of the growth step. Operations that cannot
// get memory answer false and leave the elements as they were.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/PascalString.h"
#include "sdk/TXString.h"

class TXStringArray {
public:
    // A growth step of 0 means 10. Reserves the initial capacity.
    explicit TXStringArray(size_t initialCapacity = 0, size_t growthStep = 0);
    TXStringArray(const TXStringArray& other);
    // An array owns its block; copying one into another is not offered.
    TXStringArray& operator=(const TXStringArray&) = delete;
    virtual ~TXStringArray();

    size_t GetSize() const { return fCount; }
    bool IsEmpty() const { return fCount == 0; }
    size_t GetCapacity() const { return fCapacity; }
    // Smaller: the trailing elements are emptied; larger: empty elements are counted in.
    bool SetSize(size_t size);

    // Unchecked: the caller keeps the index below the count.
    TXString& GetAt(size_t index) { return fElements[index]; }
    const TXString& GetAt(size_t index) const { return fElements[index]; }
    TXString& operator[](size_t index) { return fElements[index]; }
    const TXString& operator[](size_t index) const { return fElements[index]; }

    // Each grows the array so that the index exists and raises the count to index + 1 when it is
    // smaller. The text may come from an element of this array.
    void SetAt(size_t index, const TXString& value);
    bool SetAt(size_t index, const char* text);
    bool SetAt(size_t index, ConstStr255Param text);

    bool Append(const TXString& value);
    bool Append(const char* text);
    bool Append(ConstStr255Param text);
    bool AppendArray(const TXStringArray& other);  // `other` may be this array

    // Removes up to `count` elements at `index`; the capacity stays.
    void RemoveAt(size_t index, size_t count);
    // Ends every element and gives the block back; count and capacity become 0.
    void Clear();

    // Index of the first element equal to the text (up to its first zero byte), byte for byte or
    // ignoring ASCII case; -1 when none.
    int64_t Find(const char* text, bool caseSensitive) const;
    int64_t Find(const TXString& text, bool caseSensitive) const;
    // The same ignoring case, answering 0 with `found` false when none.
    size_t FindNoCase(const char* text, bool& found) const;

    bool Reserve(size_t count);

private:
    // The previous block, kept alive until the caller has read from it.
    struct OldBlock {
        TXString* elements = nullptr;
        size_t capacity = 0;
    };
    bool Grow(size_t count, OldBlock& old);
    static void ReleaseElements(TXString* elements, size_t capacity);
    template <class Store>
    bool StoreAt(size_t index, Store store);

    uint64_t fGrowthStep;
    uint64_t fCount = 0;
    uint64_t fCapacity = 0;
    TXString* fElements = nullptr;
};
static_assert(sizeof(TXStringArray) == 40, "TXStringArray's layout is shared with the host");
