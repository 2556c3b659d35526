/*
 * Implements TXGenericArray on blocks from sdk/ArrayBlock.h. Each block holds a header of
 * kArrayBlockHeaderSize bytes followed by the values, and fValues points past the header, so
 * BlockOf steps back to reach the block for freeing. Reserve rounds a request up to the growth
 * step. Rebuild copies into the new block before freeing the old one, so a failed allocation
 * leaves the array untouched. Grow layers doubling over Reserve for the append paths and SetAt.
 */
#include "sdk/TXGenericArray.h"

#include <cstring>
#include <utility>

#include "sdk/ArrayBlock.h"

namespace {

// The most values a block can hold without its byte count overflowing.
constexpr size_t kMaxValueCount = (SIZE_MAX - kArrayBlockHeaderSize) / sizeof(int64_t);

// The values start right after the header, so a header that is a multiple of 8 bytes leaves them
// as aligned as the block itself.
static_assert(kArrayBlockHeaderSize % alignof(int64_t) == 0, "values follow the header aligned");

// Only meaningful for a pointer that Rebuild set up, kHeaderSize bytes into its block.
unsigned char* BlockOf(int64_t* values) { return reinterpret_cast<unsigned char*>(values) - kArrayBlockHeaderSize; }

void FreeValues(int64_t* values) {
    if (!values) return;
    unsigned char* block = BlockOf(values);
    // The first header byte holds the origin that Rebuild stored, which tells FreeArrayBlock which
    // allocator the block came from.
    FreeArrayBlock(block[0], block);
}

}  // namespace

TXGenericArray::TXGenericArray(size_t initialCapacity, size_t growthStep)
    : fGrowthStep(growthStep < 1 ? 1 : growthStep) {
    // If this reservation fails, the array is simply left empty with capacity 0; the constructor
    // reports nothing.
    Reserve(initialCapacity);
}

TXGenericArray::TXGenericArray(const TXGenericArray& other) : fGrowthStep(other.fGrowthStep) {
    // Reserve(0) succeeds without allocating, so copying an empty array leaves fValues null.
    if (!Reserve(other.fCount)) return;
    if (other.fCount) std::memcpy(fValues, other.fValues, other.fCount * sizeof(int64_t));
    fCount = other.fCount;
}

TXGenericArray::TXGenericArray(TXGenericArray&& other) noexcept
    : fGrowthStep(other.fGrowthStep),
      fCount(std::exchange(other.fCount, 0)),
      fCapacity(std::exchange(other.fCapacity, 0)),
      fValues(std::exchange(other.fValues, nullptr)) {}

TXGenericArray& TXGenericArray::operator=(const TXGenericArray& other) {
    if (this == &other) return *this;
    Clear();
    fGrowthStep = other.fGrowthStep;
    if (!Reserve(other.fCount)) return *this;
    if (other.fCount) std::memcpy(fValues, other.fValues, other.fCount * sizeof(int64_t));
    fCount = other.fCount;
    return *this;
}

TXGenericArray& TXGenericArray::operator=(TXGenericArray&& other) noexcept {
    if (this == &other) return *this;
    Clear();
    fGrowthStep = other.fGrowthStep;
    fCount = std::exchange(other.fCount, 0);
    fCapacity = std::exchange(other.fCapacity, 0);
    fValues = std::exchange(other.fValues, nullptr);
    return *this;
}

TXGenericArray::~TXGenericArray() { Clear(); }

bool TXGenericArray::Rebuild(size_t capacity) {
    // origin starts as the heap value and is passed to AllocateArrayBlock. Whatever value it holds
    // afterwards is written into the header and later used to free the block.
    uint8_t origin = kArrayBlockFromHeap;
    auto* block =
        static_cast<unsigned char*>(AllocateArrayBlock(origin, kArrayBlockHeaderSize + capacity * sizeof(int64_t)));
    if (!block) return false;
    // A host that hands out blocks below the values' alignment gets its block back unused.
    if (reinterpret_cast<uintptr_t>(block) % alignof(int64_t) != 0) {
        FreeArrayBlock(origin, block);
        return false;
    }
    block[0] = origin;
    auto* values = reinterpret_cast<int64_t*>(block + kArrayBlockHeaderSize);
    // Only the first fCount values are copied. The rest of the block stays as allocated until
    // GetAt or SetAt zero it.
    if (fCount) std::memcpy(values, fValues, fCount * sizeof(int64_t));
    // The old block is freed only once the new one is filled.
    FreeValues(fValues);
    fValues = values;
    fCapacity = capacity;
    return true;
}

bool TXGenericArray::Reserve(size_t count) {
    if (fCapacity >= count) return true;
    if (count > kMaxValueCount) return false;
    // Rounds up to the step: count 23 with step 10 gives missing = 7 and capacity 30, while count
    // 30 gives missing = 0.
    const size_t missing = count % fGrowthStep ? fGrowthStep - count % fGrowthStep : 0;
    // Keeps count + missing within kMaxValueCount, so the byte count passed on by Rebuild cannot
    // overflow.
    if (missing > kMaxValueCount - count) return false;
    return Rebuild(count + missing);
}

bool TXGenericArray::Grow(size_t count) {
    if (fCapacity >= count) return true;
    // Doubling is capped at kMaxValueCount. For example, capacity 10 and count 11 give doubled =
    // 20, which Reserve then rounds to the step.
    const size_t doubled = fCapacity <= kMaxValueCount / 2 ? fCapacity * 2 : kMaxValueCount;
    return Reserve(count > doubled ? count : doubled);
}

bool TXGenericArray::AppendGrowing(int64_t value) {
    // Testing for SIZE_MAX first stops fCount + 1 from wrapping to 0, a value Grow would accept
    // without allocating.
    if (fCount == SIZE_MAX || !Grow(fCount + 1)) return false;
    fValues[fCount++] = value;
    return true;
}

bool TXGenericArray::Append(const TXGenericArray& other) {
    const size_t added = other.fCount;
    // The sum is checked against SIZE_MAX before it is formed.
    if (added > SIZE_MAX - fCount || !Grow(fCount + added)) return false;
    // The other's values are read after the growth: when it is this array they moved with it.
    if (added) std::memmove(fValues + fCount, other.fValues, added * sizeof(int64_t));
    fCount += added;
    return true;
}

void TXGenericArray::SetAt(size_t index, int64_t value) {
    // SIZE_MAX is rejected because index + 1 would wrap. Example: with count 3, SetAt(6, x) zeroes
    // slots 3 to 5, stores x in slot 6 and sets the count to 7.
    if (index == SIZE_MAX || !Grow(index + 1)) return;
    // The values skipped between the count and the index read 0.
    if (index > fCount) std::memset(fValues + fCount, 0, (index - fCount) * sizeof(int64_t));
    fValues[index] = value;
    if (fCount <= index) fCount = index + 1;
}

void TXGenericArray::Clear() {
    // FreeValues ignores a null pointer, so Clear on an empty or moved-from array frees nothing.
    FreeValues(fValues);
    fValues = nullptr;
    fCount = 0;
    fCapacity = 0;
}
