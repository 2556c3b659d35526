// TXGenericArray: the SDK's growable array of 64-bit values (the module keeps vertex indexes in
// it). Its block comes from the host allocator while a host callback is current and from the
// run-time heap otherwise (sdk/ArrayBlock.h); a header of kArrayBlockHeaderSize bytes at the start
// of the block records which, so the values after it stay aligned and the block goes back the way
// it came. Capacities are whole multiples of the growth step, and appending grows the capacity by
// doubling, so a run of appends costs linear time. Values between the count and the capacity read
// 0: a slot there is zeroed as it is read, and SetAt zeroes the values it skips, so new room is
// written once, by the appends that fill it, rather than zeroed ahead of them. An operation that
// cannot get memory answers false (SetAt does nothing) and leaves the block and values as they
// were.
#pragma once

#include <cstddef>
#include <cstdint>

class TXGenericArray {
public:
    static constexpr size_t kDefaultGrowthStep = 10;

    // A growth step below 1 counts as 1. Reserves the initial capacity.
    explicit TXGenericArray(size_t initialCapacity = 0, size_t growthStep = kDefaultGrowthStep);
    // The other's step, then room for its values and the values themselves; an array that cannot
    // get the room stays empty.
    TXGenericArray(const TXGenericArray& other);
    // Takes the other's block; the other is left empty.
    TXGenericArray(TXGenericArray&& other) noexcept;
    // Gives up the held block and becomes a copy of the other (its step too); assigning an array
    // to itself changes nothing. When the copy cannot get memory the array is left empty.
    TXGenericArray& operator=(const TXGenericArray& other);
    TXGenericArray& operator=(TXGenericArray&& other) noexcept;
    virtual ~TXGenericArray();

    // True when there is room for `count` values; the capacity becomes `count` rounded up to a
    // multiple of the step.
    bool Reserve(size_t count);
    bool Append(int64_t value) {
        if (fCount < fCapacity) {
            fValues[fCount++] = value;
            return true;
        }
        return AppendGrowing(value);
    }
    // All of the other's values in order; the other may be this array.
    bool Append(const TXGenericArray& other);
    // Grows the array so that the index exists, stores the value and raises the count to
    // index + 1 when it was lower.
    void SetAt(size_t index, int64_t value);
    // Unchecked: the caller keeps the index below the count (below the capacity for a slot that
    // reads 0).
    int64_t& GetAt(size_t index) {
        if (index >= fCount) fValues[index] = 0;
        return fValues[index];
    }
    const int64_t& GetAt(size_t index) const {
        if (index >= fCount) fValues[index] = 0;
        return fValues[index];
    }
    size_t GetCount() const { return fCount; }
    size_t GetCapacity() const { return fCapacity; }
    size_t GetGrowthStep() const { return fGrowthStep; }
    // Gives the block back; count and capacity 0.
    void Clear();

private:
    // Append when the block is full.
    bool AppendGrowing(int64_t value);
    // Room for `count` values with a capacity of at least twice the current one.
    bool Grow(size_t count);
    // A new block of `capacity` values holding the current ones; the room after them is left as
    // the allocator gave it.
    bool Rebuild(size_t capacity);

    size_t fGrowthStep;
    size_t fCount = 0;
    size_t fCapacity = 0;
    int64_t* fValues = nullptr;
};
