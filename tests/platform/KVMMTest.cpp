/*
 * Checks a named memory partition's bookkeeping. Looking a partition up by identifier can create
 * it, and later lookups return the same pointer. Each allocation adds to the live block and live
 * byte counts, and each deallocation takes it back out. Injected failures make either a chosen
 * allocation or every allocation return null until the counters are reset.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "kvmm/KVMM.h"

namespace {

TEST(KVMMTest, CountsLiveBlocksAndBytes) {
    auto* partition = KVMM::Partition::GetPartitionByIdentifier("KVMMTest", true);
    ASSERT_NE(partition, nullptr);
    EXPECT_EQ(KVMM::Partition::GetPartitionByIdentifier("KVMMTest", false), partition);
    EXPECT_EQ(KVMM::Partition::GetPartitionByIdentifier("NoSuchPartition", false), nullptr);
    // The partition is shared with other tests through its identifier, so blocks may already be
    // live; the test compares against this baseline instead of zero.
    size_t blocks = partition->LiveBlocks(), bytes = partition->LiveBytes();
    void* a = partition->Allocate(100);
    // A zero-byte request still gives a non-null block, so the counts rise by two blocks but only
    // 100 + 0 = 100 bytes.
    void* b = partition->Allocate(0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % alignof(std::max_align_t), 0u);
    EXPECT_EQ(partition->LiveBlocks(), blocks + 2);
    EXPECT_EQ(partition->LiveBytes(), bytes + 100);
    partition->Deallocate(a);
    partition->Deallocate(b);
    // Deallocating null is accepted and leaves both counts unchanged.
    partition->Deallocate(nullptr);
    EXPECT_EQ(partition->LiveBlocks(), blocks);
    EXPECT_EQ(partition->LiveBytes(), bytes);
}

TEST(KVMMTest, FailsTheNthAllocation) {
    auto* partition = KVMM::Partition::GetPartitionByIdentifier("KVMMTest", true);
    // With n = 2, the first 8-byte request succeeds, the second returns null and the third
    // succeeds, so the failure fires only once.
    partition->FailNthAllocation(2);
    void* first = partition->Allocate(8);
    void* second = partition->Allocate(8);
    void* third = partition->Allocate(8);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(third, nullptr) << "only the n-th fails";
    partition->FailAllAllocations(true);
    EXPECT_EQ(partition->Allocate(1), nullptr);
    // The next allocation must succeed, so resetting the counters also ends the fail-all mode set
    // above.
    partition->ResetCounters();
    void* fourth = partition->Allocate(8);
    EXPECT_NE(fourth, nullptr);
    // The second request was null and is left out.
    for (void* p : {first, third, fourth}) partition->Deallocate(p);
}

}  // namespace
