#include "SimSDK.h"

#include "kvmm/KVMM.h"

namespace KorvaneSim {
namespace {

// The host partition that slot 678 serves, reached without SimHost, which resets this object
// while it is being built.
KVMM::Partition* BlockPartition() { return KVMM::Partition::GetPartitionByIdentifier("KVMainPartition", true); }

}  // namespace

void SimSDK::Reset() {
    refCount = 0;
    fCalls.fill(0);
    fRoleCalls.fill(0);
    for (auto& [block, size] : blocks) BlockPartition()->Deallocate(block);
    blocks.clear();
}

uint64_t SimSDK::TotalCalls() const {
    uint64_t total = 0;
    for (uint64_t n : fCalls) total += n;
    for (uint64_t n : fRoleCalls) total += n;
    return total;
}

void SimSDK::FreeBlock(void* block) {
    Count(672);
    auto it = blocks.find(block);
    if (it == blocks.end()) return;  // not a block of slot 678: the host ignores it
    BlockPartition()->Deallocate(block);
    blocks.erase(it);
}

void* SimSDK::AllocateBlock(uint64_t size) {
    Count(678);
    void* block = BlockPartition()->Allocate(size);
    if (block) blocks[block] = size;
    return block;
}

}  // namespace KorvaneSim
