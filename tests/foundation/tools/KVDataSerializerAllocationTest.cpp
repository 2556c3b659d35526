// The host partition's N-th allocation failing at every step of a load and of an XML round trip:
// each ends in success or a clean failure, nothing leaks, and a failed load leaves the tree as
// the form promises (binary: an empty root; XML: the old tree).
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "AllocationSweep.h"
#include "HostFixture.h"
#include "foundation/tools/KVDataSerializer.h"

using KVFC::Tools::KVDataSerializer;
using CValue = KVDataSerializer::CValue;

namespace {

// Long texts so the strings need blocks of the partition.
void BuildTree(KVDataSerializer& tree) {
    auto* group = tree.AddGroup(4352, "AGroupNameLongEnoughToLiveInThePartition");
    group->SetValue(CValue(tree.GetContext(), TXString("a text long enough to need a block of its own, surely")),
                    -1, "AKeyLongEnoughToNeedABlockOfThePartitionToo");
    group->SetValue(CValue(tree.GetContext(), Sint32(7)), -1, "Short");
    group->AddGroup(5, "AnotherGroupNameThatIsLongerThanTheInlineRoom")
        ->SetValue(CValue(tree.GetContext(), 2.5), -1, "AnotherKeyThatIsLongerThanTheInlineRoomOfAString");
}

// Byte image of the tree: a buffer of GetDataSize bytes filled by SaveToMemory, used to compare
// trees.
std::string Block(const KVDataSerializer& tree) {
    std::string bytes(tree.GetDataSize(), '\0');
    tree.SaveToMemory(bytes.data());
    return bytes;
}

class KVDataSerializerAllocationTest : public HostFixture {};

TEST_F(KVDataSerializerAllocationTest, LoadUnderFailingPartition) {
    KVDataSerializer source;
    BuildTree(source);
    // The reference block is saved before any failure is armed.
    const std::string block = Block(source);
    KVMM::Partition* partition = Host().MainPartition();
    SweepAllocationFailures([&](uint64_t n) -> bool {
        const size_t liveBefore = partition->LiveBlocks();
        bool reached = false;
        {
            // The tree already has contents, so a failed load must discard them to reach the
            // promised empty root.
            KVDataSerializer tree("ARootNameLongerThanTheInlineRoomOfTheStringType");
            BuildTree(tree);
            // Taken after the tree is built, so n counts only the allocations of the load.
            const uint64_t before = partition->AllocationCount();
            partition->FailNthAllocation(n);
            bool ok = false;
            try {
                // A failure may show as a false return or as bad_alloc; either one counts as a
                // clean failure.
                ok = tree.LoadFromMemory(block.data(), block.size());
            } catch (const std::bad_alloc&) {
            }
            // True when the load made at least n allocations, that is, when the armed failure was
            // actually hit.
            reached = partition->AllocationCount() >= before + n;
            partition->FailNthAllocation(0);
            // A load that got through must give back exactly the source's block.
            if (ok) {
                EXPECT_EQ(Block(tree), block) << n;
            } else {
                // A failed binary load leaves an empty root, with no groups and no slots.
                EXPECT_EQ(tree.GetGroupCount(), 0u) << n;
                EXPECT_EQ(tree.GetRoot()->GetSlotCount(), 0u) << n;
            }
        }
        // Checked after the scope closes, so the tree's own blocks are already freed.
        EXPECT_EQ(partition->LiveBlocks(), liveBefore) << "leak at allocation " << n;
        return reached;
    });
}

TEST_F(KVDataSerializerAllocationTest, XMLRoundTripUnderFailingPartition) {
    KVDataSerializer source;
    BuildTree(source);
    TXString expected;
    ASSERT_TRUE(source.SaveToXMLString(expected));
    KVMM::Partition* partition = Host().MainPartition();
    SweepAllocationFailures([&](uint64_t n) -> bool {
        const size_t liveBefore = partition->LiveBlocks();
        bool reached = false;
        {
            KVDataSerializer tree;
            // The old tree that a failed XML load must leave untouched.
            tree.AddGroup(1, "OldContentThatMustSurviveAFailedLoadOfTheDocument");
            const uint64_t before = partition->AllocationCount();
            partition->FailNthAllocation(n);
            bool saved = false, loaded = false;
            TXString text;
            try {
                // The failure may hit the save or the load; the load runs only on a text that was
                // saved.
                saved = source.SaveToXMLString(text);
                if (saved) loaded = tree.LoadFromXMLString(text);
            } catch (const std::bad_alloc&) {
            }
            reached = partition->AllocationCount() >= before + n;
            partition->FailNthAllocation(0);
            // A save that succeeded while the failure was armed still produces the full text.
            if (saved) {
                EXPECT_STREQ(text.GetCharPtr(), expected.GetCharPtr()) << n;
            }
            TXString again;
            if (loaded) {
                EXPECT_TRUE(tree.SaveToXMLString(again));
                EXPECT_STREQ(again.GetCharPtr(), expected.GetCharPtr()) << n;
            } else {
                // The old tree survives: one group, and looking up ID 1 finds that same group.
                EXPECT_EQ(tree.GetGroupCount(), 1u) << n;
                EXPECT_TRUE(tree.FindGroup(1) == tree.GetGroupAt(0)) << n;
            }
        }
        EXPECT_EQ(partition->LiveBlocks(), liveBefore) << "leak at allocation " << n;
        return reached;
    });
}

}  // namespace
