#include "foundation/tools/KVDataSerializerPool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <bit>

namespace KVFC::Tools {
namespace {

// Chunks grow with the tree up to this size, so a small tree stays small and a large one costs
// few allocations.
constexpr size_t kMaxChunkSize = 1024 * 1024;

// From this size on a chunk's pages are mapped in one call before use: the tree is about to fill
// them, and a fault per page costs far more than the filling.
constexpr size_t kPrefaultedChunkSize = 256 * 1024;

void Prefault(void* block, size_t size) {
    static const uintptr_t kPage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + kPage - 1) & ~(kPage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + size) & ~(kPage - 1);
    // A hint: a system without it maps the pages as they are touched.
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

}  // namespace

KVDataSerializerPool::~KVDataSerializerPool() {
    while (fChunks) {
        Chunk* next = fChunks->next;
        ::operator delete(fChunks);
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
        fFree[sizeClass] = block->next;
        return block;
    }
    return AllocateFromChunk(ClassSize(sizeClass));
}

void* KVDataSerializerPool::AllocateFromChunk(size_t size) {
    if (static_cast<size_t>(fEnd - fCursor) < size) {
        size_t chunkSize = fNextChunkSize;
        while (chunkSize < size + sizeof(Chunk)) chunkSize *= 2;
        auto* chunk = static_cast<Chunk*>(::operator new(chunkSize));  // may throw: the pool is unchanged
        if (chunkSize >= kPrefaultedChunkSize) Prefault(chunk, chunkSize);
        chunk->next = fChunks;
        fChunks = chunk;
        fCursor = reinterpret_cast<uint8_t*>(chunk + 1);
        fEnd = reinterpret_cast<uint8_t*>(chunk) + chunkSize;
        if (fNextChunkSize < kMaxChunkSize) fNextChunkSize *= 2;
    }
    void* block = fCursor;
    fCursor += size;
    return block;
}

void KVDataSerializerPool::Deallocate(void* block, size_t size) noexcept {
    if (!block) return;
    if (size > kMaxPooledSize) {
        ::operator delete(block);
        return;
    }
    const size_t sizeClass = ClassOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = fFree[sizeClass];
    fFree[sizeClass] = freed;
}

}  // namespace KVFC::Tools
