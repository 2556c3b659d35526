#include "foundation/tools/KVDataSerializerPool.h"

#include <bit>
#include <new>

#include "win/VirtualMemory.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QB_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define QB_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#define QB_QUARANTINE 1
#else
#define QB_POISON(block, size) ((void)(block), (void)(size))
#define QB_UNPOISON(block, size) ((void)(block), (void)(size))
#define QB_QUARANTINE 0
#endif

namespace KVFC::Tools {
namespace {

// Chunks grow with the tree up to this size, so a small tree stays small and a large one costs
// few allocations.
constexpr size_t kMaxChunkSize = 4 * 1024 * 1024;

// The memory of a large tree is filled right after it is taken, and on a system that maps pages
// as they are first touched a fault per 4 KiB page costs far more than the filling: from
// kMappedChunkSize on a chunk's pages are brought in with one request, and from kHugeChunkSize on
// chunks are aligned for 2 MiB pages. Both only help where the system takes the hint.
constexpr size_t kMappedChunkSize = 256 * 1024;
constexpr size_t kHugeChunkSize = 2 * 1024 * 1024;

void* NewChunk(size_t size) {
    if (size >= kHugeChunkSize) return ::operator new(size, std::align_val_t(kHugeChunkSize));
    return ::operator new(size);
}

void DeleteChunk(void* chunk, size_t size) noexcept {
    if (size >= kHugeChunkSize)
        ::operator delete(chunk, std::align_val_t(kHugeChunkSize));
    else
        ::operator delete(chunk);
}

void MapChunk(void* chunk, size_t size) {
    if (size < kMappedChunkSize) return;
    const Win::MemoryRangeEntry range{chunk, size};
    Win::PrefetchVirtualMemory(1, &range);
}

}  // namespace

// The last freed blocks in the order they came, oldest first from `next` once full.
struct KVDataSerializerPool::Quarantine {
    struct Entry {
        void* block;
        size_t sizeClass;
    };
    Entry entries[kQuarantineBlocks];
    size_t next = 0;
    size_t count = 0;
};

KVDataSerializerPool::~KVDataSerializerPool() {
    delete fQuarantine;
    while (fChunks) {
        Chunk* next = fChunks->next;
        // The address checker sees the chunk whole again before it goes back.
        QB_UNPOISON(fChunks, fChunks->size);
        DeleteChunk(fChunks, fChunks->size);
        fChunks = next;
    }
}

size_t KVDataSerializerPool::ClassOf(size_t size) {
    if (size <= kAlignment * kSmallClasses) return size == 0 ? 0 : (size - 1) / kAlignment;
    const size_t last = size - 1;
    const int top = std::bit_width(last) - 1;  // size lies in (2^top, 2^(top+1)]
    return kSmallClasses + static_cast<size_t>(top - 10) * 4 + ((last >> (top - 2)) & 3);
}

size_t KVDataSerializerPool::ClassSize(size_t sizeClass) {
    if (sizeClass < kSmallClasses) return (sizeClass + 1) * kAlignment;
    const size_t step = sizeClass - kSmallClasses;
    const size_t base = size_t(1024) << (step / 4);
    return base + (step % 4 + 1) * (base / 4);
}

void* KVDataSerializerPool::Allocate(size_t size) {
    if (size > kMaxPooledSize) return ::operator new(size);
    const size_t sizeClass = ClassOf(size);
    if (FreeBlock* block = fFree[sizeClass]) {
        QB_UNPOISON(block, sizeof(FreeBlock));
        fFree[sizeClass] = block->next;
        // Only the size asked for is in bounds: the class's slack stays out.
        QB_POISON(block, ClassSize(sizeClass));
        QB_UNPOISON(block, size);
        return block;
    }
    void* block = AllocateFromChunk(ClassSize(sizeClass));
    QB_POISON(static_cast<uint8_t*>(block) + size, ClassSize(sizeClass) - size);
    return block;
}

void* KVDataSerializerPool::AllocateFromChunk(size_t size) {
    if (static_cast<size_t>(fEnd - fCursor) < size) {
        size_t chunkSize = fNextChunkSize;
        while (chunkSize < size + sizeof(Chunk)) chunkSize *= 2;
        auto* chunk = static_cast<Chunk*>(NewChunk(chunkSize));  // may throw: the pool is unchanged
        MapChunk(chunk, chunkSize);
        chunk->next = fChunks;
        chunk->size = chunkSize;
        fChunks = chunk;
        fCursor = reinterpret_cast<uint8_t*>(chunk + 1);
        fEnd = reinterpret_cast<uint8_t*>(chunk) + chunkSize;
        fChunkBytes += chunkSize;
        if (fNextChunkSize < kMaxChunkSize) fNextChunkSize *= 2;
        // Under the address checker the unused part of a chunk, like a freed block, is out of bounds.
        QB_POISON(fCursor, static_cast<size_t>(fEnd - fCursor));
    }
    void* block = fCursor;
    fCursor += size;
    QB_UNPOISON(block, size);
    return block;
}

void KVDataSerializerPool::Deallocate(void* block, size_t size) noexcept {
    if (!block) return;
    if (size > kMaxPooledSize) {
        ::operator delete(block);
        return;
    }
    const size_t sizeClass = ClassOf(size);
    QB_POISON(block, ClassSize(sizeClass));
    if (QB_QUARANTINE) {
        if (!fQuarantine) fQuarantine = new (std::nothrow) Quarantine;
        if (fQuarantine) {
            Quarantine::Entry& entry = fQuarantine->entries[fQuarantine->next];
            if (fQuarantine->count == kQuarantineBlocks)
                PushFree(entry.block, entry.sizeClass);
            else
                ++fQuarantine->count;
            entry = {block, sizeClass};
            fQuarantine->next = (fQuarantine->next + 1) % kQuarantineBlocks;
            return;
        }
    }
    PushFree(block, sizeClass);
}

void KVDataSerializerPool::PushFree(void* block, size_t sizeClass) noexcept {
    // The link is written through a window opened for it alone; the block stays out of bounds.
    QB_UNPOISON(block, sizeof(FreeBlock));
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = fFree[sizeClass];
    fFree[sizeClass] = freed;
    QB_POISON(block, sizeof(FreeBlock));
}

}  // namespace KVFC::Tools

#undef QB_POISON
#undef QB_UNPOISON
#undef QB_QUARANTINE
