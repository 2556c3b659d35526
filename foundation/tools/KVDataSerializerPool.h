// KVDataSerializerPool: the memory of one serializer tree's groups, value slots and long value
// data. Blocks are cut from large chunks, so building a tree of many groups and values costs a few
// allocations instead of one or more per group and value. A freed block waits in a list of its
// size class for the next request of that class, so a tree whose groups are cleared and refilled
// reuses its memory; the chunks are released with the pool, that is with the tree.
//
// Under the address checker the pool hides no misuse: the unused rest of a chunk, a block's slack
// past the size asked for and a freed block are all out of bounds, and a freed block waits behind
// the next kQuarantineBlocks freed ones before it is handed out again, so a use after free shows
// at once instead of reading the block's next owner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace KVFC::Tools {

class KVDataSerializerPool {
public:
    // Blocks above this size are ordinary heap blocks: pooling them saves nothing.
    static constexpr size_t kMaxPooledSize = 64 * 1024;
    // Freed blocks held back under the address checker (only there).
    static constexpr size_t kQuarantineBlocks = 64;

    KVDataSerializerPool() = default;
    KVDataSerializerPool(const KVDataSerializerPool&) = delete;
    KVDataSerializerPool& operator=(const KVDataSerializerPool&) = delete;
    ~KVDataSerializerPool();

    // A block of at least `size` bytes aligned for any scalar; throws std::bad_alloc.
    void* Allocate(size_t size);
    // Gives back a block of this pool with the size it was asked for.
    void Deallocate(void* block, size_t size) noexcept;
    // The bytes of the chunks taken so far.
    size_t GetChunkBytes() const { return fChunkBytes; }

private:
    static constexpr size_t kAlignment = 16;
    // Multiples of 16 up to 1 KiB, then four classes per doubling up to kMaxPooledSize.
    static constexpr size_t kSmallClasses = 1024 / kAlignment;
    static constexpr size_t kClassCount = kSmallClasses + 4 * 6;
    static size_t ClassOf(size_t size);
    static size_t ClassSize(size_t sizeClass);
    void* AllocateFromChunk(size_t size);
    void PushFree(void* block, size_t sizeClass) noexcept;

    struct FreeBlock {
        FreeBlock* next;
    };
    struct alignas(kAlignment) Chunk {
        Chunk* next;
        size_t size;
    };
    Chunk* fChunks = nullptr;
    uint8_t* fCursor = nullptr;
    uint8_t* fEnd = nullptr;
    size_t fNextChunkSize = 4096;
    size_t fChunkBytes = 0;
    FreeBlock* fFree[kClassCount] = {};
    // Made at the first free under the address checker; always null elsewhere, so the layout is
    // the same in every build.
    struct Quarantine;
    Quarantine* fQuarantine = nullptr;
};

// A standard allocator over a pool; without a pool it uses the heap.
template <class T>
class KVDataSerializerPoolAllocator {
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    explicit KVDataSerializerPoolAllocator(KVDataSerializerPool* pool = nullptr) noexcept : fPool(pool) {}
    template <class U>
    KVDataSerializerPoolAllocator(const KVDataSerializerPoolAllocator<U>& other) noexcept : fPool(other.Pool()) {}

    T* allocate(size_t count) {
        static_assert(alignof(T) <= 16, "pool blocks are aligned to 16 bytes");
        if (count > ~size_t(0) / sizeof(T)) throw std::bad_alloc();
        const size_t size = count * sizeof(T);
        return static_cast<T*>(fPool ? fPool->Allocate(size) : ::operator new(size));
    }
    void deallocate(T* block, size_t count) noexcept {
        if (fPool)
            fPool->Deallocate(block, count * sizeof(T));
        else
            ::operator delete(block);
    }
    KVDataSerializerPool* Pool() const noexcept { return fPool; }
    template <class U>
    bool operator==(const KVDataSerializerPoolAllocator<U>& other) const noexcept {
        return fPool == other.Pool();
    }

private:
    KVDataSerializerPool* fPool;
};

}  // namespace KVFC::Tools
