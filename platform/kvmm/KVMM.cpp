/*
 * Keeps named partitions in a process-wide map and serves their blocks from malloc. Each block
 * sits behind a header holding its size and its owning partition. This keeps the live counts exact
 * and lets a block freed into the wrong partition stop the process.
 */
#include "kvmm/KVMM.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace KVMM {
namespace {

// Each block is preceded by a header that records its size and its partition, so Deallocate
// can keep the counters without a lookup table.
struct alignas(std::max_align_t) BlockHeader {
    size_t size;
    Partition* owner;
};

std::map<std::string, std::unique_ptr<Partition>>& Partitions() {
    // The map is never freed, so partitions outlive the static destructors that may still free
    // blocks into them.
    static auto* partitions = new std::map<std::string, std::unique_ptr<Partition>>();
    return *partitions;
}

}  // namespace

Partition::Partition(const char* identifier) {
    std::strncpy(fIdentifier, identifier, sizeof fIdentifier - 1);
}

Partition* Partition::GetPartitionByIdentifier(const char* identifier, bool create) {
    if (!identifier) return nullptr;
    auto& partitions = Partitions();
    auto it = partitions.find(identifier);
    if (it != partitions.end()) return it->second.get();
    if (!create) return nullptr;
    auto* partition = new Partition(identifier);
    partitions.emplace(identifier, std::unique_ptr<Partition>(partition));
    return partition;
}

void* Partition::Allocate(size_t size) {
    ++fAllocations;
    // Failed attempts count too: after FailNthAllocation(2) at count 5 the target is 7, so the
    // second call from then on returns null.
    if (fFailAll || (fFailAt != 0 && fAllocations == fFailAt)) return nullptr;
    if (size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
    auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
    if (!header) return nullptr;
    header->size = size;
    header->owner = this;
    ++fLiveBlocks;
    fLiveBytes += size;
    // The header is aligned to max_align_t, so the address just past it meets the any-type
    // alignment promised to callers; a size of 0 still gets a distinct block.
    return header + 1;
}

void Partition::Deallocate(void* block) {
    if (!block) return;
    auto* header = static_cast<BlockHeader*>(block) - 1;
    if (header->owner != this) std::abort();  // freeing into the wrong partition corrupts both
    --fLiveBlocks;
    fLiveBytes -= header->size;
    std::free(header);
}

void Partition::ResetCounters() {
    fAllocations = 0;
    fFailAt = 0;
    fFailAll = false;
}

}  // namespace KVMM
