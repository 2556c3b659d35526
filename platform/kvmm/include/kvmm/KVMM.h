// KVMM: the host's memory-manager library, standing in as a shared library that the module
// links. A partition is a named heap; every block it serves records its size, so the partition
// can count live blocks and bytes. Tests read the counters to prove nothing leaks, and can make
// the N-th allocation fail to drive the "bad allocation" paths.
#pragma once

#include <cstddef>
#include <cstdint>

#define KVMM_API __attribute__((visibility("default")))

namespace KVMM {

class KVMM_API Partition {
public:
    // The partition with this identifier; made on first request when `create` is true.
    static Partition* GetPartitionByIdentifier(const char* identifier, bool create);

    // A block of `size` bytes (any size, 0 included), aligned for any type; null on failure.
    void* Allocate(size_t size);
    // Frees a block of this partition; null is ignored.
    void Deallocate(void* block);

    // Counters and the failure switch, for the simulated host and the tests.
    size_t LiveBlocks() const { return fLiveBlocks; }
    size_t LiveBytes() const { return fLiveBytes; }
    uint64_t AllocationCount() const { return fAllocations; }
    // Makes the n-th allocation from now fail (1 = the next one); 0 switches it off.
    void FailNthAllocation(uint64_t n) { fFailAt = n ? fAllocations + n : 0; }
    // Makes every allocation fail while set.
    void FailAllAllocations(bool on) { fFailAll = on; }
    // Forgets the counters and the switches (between tests); live blocks stay valid.
    void ResetCounters();

    const char* Identifier() const { return fIdentifier; }

private:
    explicit Partition(const char* identifier);
    char fIdentifier[64] = {};
    size_t fLiveBlocks = 0;
    size_t fLiveBytes = 0;
    uint64_t fAllocations = 0;
    uint64_t fFailAt = 0;
    bool fFailAll = false;
};

}  // namespace KVMM
