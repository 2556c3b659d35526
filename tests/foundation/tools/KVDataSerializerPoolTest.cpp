// The serializer tree's pool: blocks of every size class are aligned, apart and reused once
// given back, and a tree that is loaded again and again, or whose groups are cleared and refilled,
// keeps the memory it has instead of taking more. A tree large enough for the largest chunks
// round-trips, and its loaded long values can be replaced.
#include "foundation/tools/KVDataSerializerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "SerializerTestSupport.h"
#include "Sanitizers.h"
#include "foundation/tools/KVDataSerializer.h"

using KVFC::Tools::KVDataSerializer;
using KVFC::Tools::KVDataSerializerPool;
using CValue = KVDataSerializer::CValue;
using CGroup = KVDataSerializer::CGroup;

namespace {

bool Filled(const void* block, size_t size, uint8_t mark) {
    const auto* bytes = static_cast<const uint8_t*>(block);
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != mark) return false;
    return true;
}

// Under the address checker a freed block first waits in the pool's quarantine: as many frees
// again send every block freed before them to the lists they are reused from.
void PassTheQuarantine(KVDataSerializerPool& pool) {
    if (!RunsUnderSanitizers()) return;
    std::vector<void*> passing;
    for (size_t i = 0; i < KVDataSerializerPool::kQuarantineBlocks; ++i) passing.push_back(pool.Allocate(8));
    for (void* block : passing) pool.Deallocate(block, 8);
}

class KVDataSerializerPoolTest : public HostFixture {};

TEST_F(KVDataSerializerPoolTest, BlocksAreAlignedApartAndReusedByClass) {
    // Class edges: 16-byte steps to 1 KiB, quarter steps of each doubling to 64 KiB, then heap.
    const size_t sizes[] = {1, 16, 17, 1008, 1024, 1025, 1280, 1281, 2048, 4800, 65535, 65536, 65537, 300000};
    KVDataSerializerPool pool;
    for (size_t size : sizes) {
        void* first = pool.Allocate(size);
        void* second = pool.Allocate(size);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 16, 0u) << size;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(second) % 16, 0u) << size;
        std::memset(first, 0xA5, size);
        std::memset(second, 0x5A, size);
        EXPECT_TRUE(Filled(first, size, 0xA5)) << size;
        EXPECT_TRUE(Filled(second, size, 0x5A)) << size;
        pool.Deallocate(second, size);
        if (size <= KVDataSerializerPool::kMaxPooledSize) {
            PassTheQuarantine(pool);
            const size_t before = pool.GetChunkBytes();
            EXPECT_EQ(pool.Allocate(size), second) << size;
            EXPECT_EQ(pool.GetChunkBytes(), before) << size;
            pool.Deallocate(second, size);
        }
        pool.Deallocate(first, size);
    }
}

TEST_F(KVDataSerializerPoolTest, ManyBlocksAcrossChunksStayApart) {
    std::mt19937 random(4352);
    KVDataSerializerPool pool;
    struct Block {
        void* at;
        size_t size;
        uint8_t mark;
    };
    std::vector<Block> blocks;
    for (int i = 0; i < 6000; ++i) {
        const size_t size = 1 + random() % 3000;
        const auto mark = static_cast<uint8_t>(i);
        blocks.push_back({pool.Allocate(size), size, mark});
        std::memset(blocks.back().at, mark, size);
        // Give back every third block, so later ones reuse freed blocks between live ones.
        if (i % 3 == 2) {
            const size_t victim = random() % blocks.size();
            pool.Deallocate(blocks[victim].at, blocks[victim].size);
            blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(victim));
        }
    }
    for (const Block& block : blocks) EXPECT_TRUE(Filled(block.at, block.size, block.mark));
    for (const Block& block : blocks) pool.Deallocate(block.at, block.size);
}

// The pool hides no misuse from the address checker: a freed block, a block's slack past the size
// asked for and the unused rest of a chunk are out of bounds, and a freed block is not handed out
// again before kQuarantineBlocks further frees. Registered where the checker runs.
class PoolPoisoningTest : public KVDataSerializerPoolTest {
public:
    void TestBody() override;
};

[[maybe_unused]] const bool kPoolPoisoningRegistered =
    RunsUnderSanitizers() &&
    ::testing::RegisterTest("KVDataSerializerPoolTest", "FreedBlocksWaitInQuarantineAndSlackIsOutOfBoundsForTheAddressChecker",
                            nullptr, nullptr, __FILE__, __LINE__,
                            []() -> KVDataSerializerPoolTest* { return new PoolPoisoningTest; }) != nullptr;

void PoolPoisoningTest::TestBody() {
    KVDataSerializerPool pool;
    // Sizes in, at the end of and past the first 8-byte granule of their class.
    for (const size_t size : {size_t(3), size_t(100), size_t(104), size_t(1100)}) {
        SCOPED_TRACE(size);
        auto* first = static_cast<uint8_t*>(pool.Allocate(size));
        EXPECT_EQ(FirstPoisonedByte(first, size), nullptr);
        EXPECT_TRUE(AddressIsPoisoned(first + size)) << "the class's slack";
        pool.Deallocate(first, size);
        EXPECT_TRUE(AddressIsPoisoned(first));
        EXPECT_TRUE(AddressIsPoisoned(first + size - 1));

        // Quarantined: blocks of its class asked for meanwhile are others, and it stays out of bounds.
        std::vector<uint8_t*> others;
        for (size_t i = 0; i + 1 < KVDataSerializerPool::kQuarantineBlocks; ++i) {
            others.push_back(static_cast<uint8_t*>(pool.Allocate(size)));
            EXPECT_NE(others.back(), first) << i;
        }
        EXPECT_TRUE(AddressIsPoisoned(first));
        for (uint8_t* other : others) pool.Deallocate(other, size);
        EXPECT_TRUE(AddressIsPoisoned(first));

        // Once as many blocks were freed after it, it is handed out again, its slack still out.
        PassTheQuarantine(pool);
        std::vector<uint8_t*> again;
        for (size_t i = 0; i < KVDataSerializerPool::kQuarantineBlocks + 1; ++i)
            again.push_back(static_cast<uint8_t*>(pool.Allocate(size)));
        EXPECT_NE(std::find(again.begin(), again.end(), first), again.end());
        EXPECT_EQ(FirstPoisonedByte(first, size), nullptr);
        EXPECT_TRUE(AddressIsPoisoned(first + size));
        for (uint8_t* block : again) pool.Deallocate(block, size);
    }
}

// Groups of short and long values: long ones live in the pool once loaded.
void BuildTree(KVDataSerializer& tree, int groups, int valuesPerGroup) {
    for (int g = 0; g < groups; ++g) {
        CGroup* group = tree.AddGroup(g % 7)->AddGroup(g);
        for (int v = 0; v < valuesPerGroup; ++v) {
            if (v % 3 == 0) {
                const std::string text = "value " + std::to_string(g) + "/" + std::to_string(v) + " long";
                group->SetValue(CValue(tree.GetContext(), text.data(), text.size()));
            } else {
                group->SetValue(CValue(tree.GetContext(), Sint32(g * 1000 + v)));
            }
        }
        if (g % 5 == 0) group->SetValue(CValue(tree.GetContext(), Uint8(9)), valuesPerGroup + 2);  // empty slots
    }
}

TEST_F(KVDataSerializerPoolTest, ReloadingAndRefillingReuseTheTreesMemory) {
    KVDataSerializer source;
    BuildTree(source, 40, 30);
    const std::string block = SaveToBytes(source);

    KVDataSerializer tree;
    size_t afterFirstRound = 0;
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(tree.LoadFromMemory(block.data(), block.size())) << round;
        ASSERT_EQ(SaveToBytes(tree), block) << round;
        // A group cleared and refilled with what it held takes no new memory either.
        CGroup* group = tree.GetGroupAt(3)->GetGroupAt(0);
        std::vector<CValue> held;
        for (size_t i = 0; i < group->GetSlotCount(); ++i) held.push_back(group->GetValue(static_cast<int32_t>(i)));
        group->Clear();
        for (const CValue& value : held) group->SetValue(value);
        for (int i = 0; i < 10; ++i) group->AddGroup(i)->SetValue(CValue(tree.GetContext(), 2.5));
        if (round == 0) afterFirstRound = tree.GetContext()->GetPool()->GetChunkBytes();
    }
    EXPECT_GT(afterFirstRound, 0u);
    EXPECT_EQ(tree.GetContext()->GetPool()->GetChunkBytes(), afterFirstRound);
}

TEST_F(KVDataSerializerPoolTest, LargeTreeRoundTripsAndItsLoadedValuesCanBeReplaced) {
    KVDataSerializer source;
    BuildTree(source, 1500, 100);  // 150,000 values: the pool reaches its largest chunks
    const std::string block = SaveToBytes(source);
    KVDataSerializer tree;
    ASSERT_TRUE(tree.LoadFromMemory(block.data(), block.size()));
    EXPECT_GT(tree.GetContext()->GetPool()->GetChunkBytes(), size_t(4) * 1024 * 1024);
    ASSERT_EQ(SaveToBytes(tree), block);

    // Over a loaded long value, into an empty slot, and past the end; then the same in the source.
    for (KVDataSerializer* each : {&tree, &source}) {
        CGroup* group = each->GetGroupAt(0)->GetGroupAt(0);
        group->SetValue(CValue(each->GetContext(), TXString("a replacement longer than eight bytes")), 0);
        group->SetValue(CValue(each->GetContext(), Sint16(-2)), 101);
        group->SetValue(CValue(each->GetContext(), 1.25), 110);
    }
    const CGroup* group = tree.GetGroupAt(0)->GetGroupAt(0);
    EXPECT_STREQ(group->GetValue(0).GetString().GetCharPtr(), "a replacement longer than eight bytes");
    EXPECT_STREQ(group->GetValue(3).GetBytesAsString().GetCharPtr(), "value 0/3 lon");
    EXPECT_EQ(group->SlotAt(105), nullptr);
    EXPECT_EQ(group->GetSlotCount(), 111u);
    EXPECT_EQ(SaveToBytes(tree), SaveToBytes(source));
}

}  // namespace
