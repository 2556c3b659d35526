/*
 * Exercises the growable array of int64 values kept in a header-tagged block that comes either
 * from the host's block callbacks or from the heap. Capacity is reserved in whole growth steps,
 * appends grow it by doubling, slots past the count read 0, and copies, moves and self-appends
 * keep the values. The HostFixture host counts live blocks and block requests and can fail the nth
 * request. That lets the tests check that a failing operation leaves the old block and values in
 * place and that no block leaks. A seeded random run compares the array with std::vector after
 * every operation.
 */
#include "sdk/TXGenericArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <random>
#include <vector>

#include "AllocationSweep.h"
#include "HostFixture.h"
#include "sdk/ArrayBlock.h"
#include "sdk/HXMemory.h"
#include "sdk/HostCallback.h"

namespace {

// Collects only the values below the count, read through GetAt.
std::vector<int64_t> Values(const TXGenericArray& a) {
    std::vector<int64_t> values;
    for (size_t i = 0; i < a.GetCount(); ++i) values.push_back(a.GetAt(i));
    return values;
}

// Every slot up to the capacity: the values, then the zeros behind them.
std::vector<int64_t> Slots(const TXGenericArray& a) {
    std::vector<int64_t> values;
    for (size_t i = 0; i < a.GetCapacity(); ++i) values.push_back(a.GetAt(i));
    return values;
}

using TXGenericArrayTest = HostFixture;

TEST_F(TXGenericArrayTest, ReservesWholeStepsAndZeroFills) {
    TXGenericArray a;
    // A default array has step 10 and no block; Reserve(11) rounds up to the next whole step, 20,
    // and zero-fills all of it.
    EXPECT_EQ(a.GetGrowthStep(), 10u);
    EXPECT_EQ(a.GetCapacity(), 0u);
    EXPECT_EQ(Host().LiveBlocks(), 0u) << "no block before the first value";
    ASSERT_TRUE(a.Reserve(11));
    EXPECT_EQ(a.GetCapacity(), 20u);
    EXPECT_EQ(a.GetCount(), 0u);
    EXPECT_EQ(Slots(a), std::vector<int64_t>(20, 0));
    // Reserve counts total slots, not extra room, so asking for 20 with a capacity of 20 needs no
    // block.
    EXPECT_TRUE(a.Reserve(20));
    EXPECT_EQ(a.GetCapacity(), 20u) << "room enough: no new block";

    TXGenericArray b;
    // SetAt past the count extends the count to index + 1 and fills the gap with 0s, so index 5
    // gives six values.
    b.SetAt(5, 42);
    EXPECT_EQ(Values(b), (std::vector<int64_t>{0, 0, 0, 0, 0, 42}));
    b.SetAt(2, 7);
    EXPECT_EQ(b.GetCount(), 6u) << "a lower index keeps the count";
    EXPECT_EQ(b.GetAt(2), 7);
}

TEST_F(TXGenericArrayTest, StepBelowOneCountsAsOne) {
    // The first argument sets the starting capacity and the second the step; a step of 0 is raised
    // to 1 so appends past the 3 slots still grow.
    TXGenericArray a(3, 0);
    EXPECT_EQ(a.GetGrowthStep(), 1u);
    EXPECT_EQ(a.GetCapacity(), 3u);
    for (int64_t v = 0; v < 5; ++v) ASSERT_TRUE(a.Append(v));
    EXPECT_EQ(Values(a), (std::vector<int64_t>{0, 1, 2, 3, 4}));
}

TEST_F(TXGenericArrayTest, ValuesSitAlignedBehindTheHeader) {
    // The first pass installs the host's callback and the second clears it so the block comes from
    // the heap. Either way the values start right after a header of kArrayBlockHeaderSize bytes
    // whose first byte records the source, and the start must suit both int64 and max_align_t.
    for (bool host : {true, false}) {
        SetCurrentHostCallback(host ? Callback() : nullptr);
        TXGenericArray a(1, 1);
        ASSERT_EQ(a.GetCapacity(), 1u);
        const auto address = reinterpret_cast<uintptr_t>(&a.GetAt(0));
        EXPECT_EQ(address % alignof(int64_t), 0u) << "host " << host;
        EXPECT_EQ(address % alignof(std::max_align_t), 0u) << "host " << host;
        const auto* block = reinterpret_cast<const uint8_t*>(&a.GetAt(0)) - kArrayBlockHeaderSize;
        EXPECT_EQ(block[0], host ? kArrayBlockFromHost : kArrayBlockFromHeap);
        // A heap block is not counted by the host; in the second pass the first pass's host block
        // was already returned when that array went out of scope.
        EXPECT_EQ(Host().LiveBlocks(), host ? 1u : 0u);
    }
    // Reinstalls the callback for the fixture's remaining checks.
    SetCurrentHostCallback(Callback());
    EXPECT_EQ(Host().LiveBlocks(), 0u) << "the host block went back";
}

TEST_F(TXGenericArrayTest, CopiesAndAssignments) {
    TXGenericArray a(0, 4);
    for (int64_t v : {5, 6, 7, 8, 9}) a.Append(v);
    TXGenericArray copy(a);
    EXPECT_EQ(copy.GetGrowthStep(), 4u);
    EXPECT_EQ(copy.GetCapacity(), 8u) << "room for the other's count in whole steps";
    EXPECT_EQ(Values(copy), Values(a));

    TXGenericArray& same = a;
    a = same;  // self-assignment keeps the values
    EXPECT_EQ(Values(a), (std::vector<int64_t>{5, 6, 7, 8, 9}));

    TXGenericArray other(0, 3);
    other.Append(1);
    // Assignment replaces the step as well, so other ends with step 4, not its own 3.
    other = a;
    EXPECT_EQ(other.GetGrowthStep(), 4u);
    EXPECT_EQ(Values(other), Values(a));

    const size_t blocks = Host().LiveBlocks();
    // Move-assigning an empty array releases the block other held, which shows as one live host
    // block fewer.
    other = TXGenericArray();
    EXPECT_EQ(other.GetCount(), 0u);
    EXPECT_EQ(other.GetCapacity(), 0u);
    EXPECT_EQ(Host().LiveBlocks(), blocks - 1) << "the held block was freed";

    TXGenericArray moved(std::move(copy));
    EXPECT_EQ(Values(moved), Values(a));
    EXPECT_EQ(copy.GetCount(), 0u);  // NOLINT: a moved-from array is empty
}

TEST_F(TXGenericArrayTest, AppendsAnArrayIncludingItself) {
    TXGenericArray a;
    for (int64_t v : {1, 2, 3}) a.Append(v);
    TXGenericArray b;
    b.Append(9);
    // Appending another array adds its values after the current ones.
    ASSERT_TRUE(b.Append(a));
    EXPECT_EQ(Values(b), (std::vector<int64_t>{9, 1, 2, 3}));
    // Appending an array to itself must copy the values as they stood before any regrowth. Each
    // self-append doubles the count: 3 to 6, then three more doublings to 48, with the value 3
    // last.
    ASSERT_TRUE(a.Append(a));
    EXPECT_EQ(Values(a), (std::vector<int64_t>{1, 2, 3, 1, 2, 3}));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(a.Append(a));
    EXPECT_EQ(a.GetCount(), 48u);
    EXPECT_EQ(a.GetAt(47), 3);
}

TEST_F(TXGenericArrayTest, ByteCountsThatWouldOverflowFailWithoutAHostCall) {
    TXGenericArray a(0, 10);
    a.Append(1);
    const uint64_t calls = HostCalls();
    // The test expects each of these counts to overflow the byte count once rounded up to whole
    // steps of 10 and increased by the header. Reserve therefore answers false and SetAt leaves
    // the array alone, neither asking the host for a block.
    for (size_t n : {SIZE_MAX, SIZE_MAX / 8, SIZE_MAX / 8 - 1, (SIZE_MAX - kArrayBlockHeaderSize) / 8 + 1}) {
        EXPECT_FALSE(a.Reserve(n)) << n;
        a.SetAt(n, 5);
    }
    EXPECT_EQ(HostCalls(), calls);
    EXPECT_EQ(Values(a), (std::vector<int64_t>{1}));
    TXGenericArray huge(0, SIZE_MAX);
    EXPECT_FALSE(huge.Append(1)) << "one step of the largest size has no byte count";
}

// Appending grows the capacity by doubling: a million appends take a few dozen blocks.
TEST_F(TXGenericArrayTest, AppendingIsLinear) {
    for (size_t step : {1u, 10u, 1000u}) {
        // FailBlockRequest(0) lets every request succeed. At most 40 requests for a million
        // appends is only reachable if capacity grows by a factor, since fixed steps of 1 or 10
        // would need a new block almost every time.
        Host().FailBlockRequest(0);
        TXGenericArray a(0, step);
        for (int64_t v = 0; v < 1000000; ++v) ASSERT_TRUE(a.Append(v));
        EXPECT_LE(Host().BlockRequests(), 40u) << "step " << step;
        // Growth stays a whole number of steps even while doubling.
        EXPECT_EQ(a.GetCapacity() % step, 0u);
        EXPECT_EQ(a.GetAt(999999), 999999);
    }
}

// Room that appends fill is written once, by the appends: a block the host hands out full of
// other bytes keeps them past the count until the room is read there, skipped by SetAt or
// reserved, and every such slot then reads 0.
TEST_F(TXGenericArrayTest, RoomIsZeroedWhenReadNotBeforeAppendsFillIt) {
    std::set<void*> blocks;
    // The replacement host allocator fills every block with 0xAB bytes, so any slot the array does
    // not write still holds that filler.
    Host().Install<hx::rows::NewPtr>([&blocks](uint64_t size) -> void* {
        void* block = std::malloc(size);
        std::memset(block, 0xAB, size);
        blocks.insert(block);
        return block;
    });
    Host().Install<hx::rows::DisposePtr>([&blocks](void* block) {
        blocks.erase(block);
        std::free(block);
    });
    int64_t filler = 0;
    std::memset(&filler, 0xAB, sizeof filler);
    // Reads a slot through the raw pointer instead of GetAt, so it shows what the block really
    // holds.
    const auto raw = [](TXGenericArray& a, size_t index) { return (&a.GetAt(0))[index]; };

    TXGenericArray a;
    // Eleven appends at step 10 move into a 20-slot block, and slots 11 to 19 stay untouched by
    // the appends.
    for (int64_t v = 1; v <= 11; ++v) ASSERT_TRUE(a.Append(v));
    ASSERT_EQ(a.GetCapacity(), 20u);
    EXPECT_EQ(raw(a, 11), filler) << "the appends' room is not zeroed ahead of them";
    EXPECT_EQ(raw(a, 19), filler);
    // GetAt past the count returns 0, and afterwards every slot past the count reads 0.
    EXPECT_EQ(a.GetAt(15), 0) << "a read past the count sees 0";
    EXPECT_EQ(Slots(a), (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    TXGenericArray b;
    b.Append(5);
    // SetAt zeroes the skipped slots 1 to 6 itself, but slots 8 and 9 of the 10-slot block keep
    // the filler until read.
    b.SetAt(7, 9);
    EXPECT_EQ(Values(b), (std::vector<int64_t>{5, 0, 0, 0, 0, 0, 0, 9}));
    EXPECT_EQ(raw(b, 8), filler) << "room past the new count waits for its first read";
    EXPECT_EQ(Slots(b), (std::vector<int64_t>{5, 0, 0, 0, 0, 0, 0, 9, 0, 0}));

    TXGenericArray c;
    // Reserved room is zeroed, the move carries that block over, and the copy reads 0 past its
    // count even though its fresh block arrives full of filler.
    ASSERT_TRUE(c.Reserve(5));
    c.Append(3);
    TXGenericArray moved(std::move(c));
    EXPECT_EQ(Slots(moved), (std::vector<int64_t>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const TXGenericArray copy(moved);
    EXPECT_EQ(Slots(copy), (std::vector<int64_t>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "a copy's room reads 0 too";
}

// Random operation sequences against std::vector, on host and heap blocks.
TEST_F(TXGenericArrayTest, MatchesAVectorOverRandomOperations) {
    // A fixed seed makes every failure reproducible; even rounds use host blocks and odd rounds
    // heap blocks.
    std::mt19937_64 random(20261213);
    for (int round = 0; round < 200; ++round) {
        const bool host = round % 2 == 0;
        SetCurrentHostCallback(host ? Callback() : nullptr);
        const size_t step = random() % 13;  // 0 counts as 1
        TXGenericArray a(random() % 20, step);
        std::vector<int64_t> expected;
        for (int op = 0; op < 60; ++op) {
            const auto value = static_cast<int64_t>(random());
            // Two of six operations append a value; the others are SetAt, appending another array
            // or the array itself, Clear or Reserve, and a copy assigned back followed by a write
            // through GetAt.
            switch (random() % 6) {
                case 0: case 1:
                    ASSERT_TRUE(a.Append(value));
                    expected.push_back(value);
                    break;
                case 2: {
                    // The index reaches up to 7 past the count, so SetAt both overwrites and
                    // extends with zero gaps, which the vector mirrors by resizing with 0.
                    const size_t index = random() % (expected.size() + 8);
                    a.SetAt(index, value);
                    if (index >= expected.size()) expected.resize(index + 1, 0);
                    expected[index] = value;
                    break;
                }
                case 3: {
                    TXGenericArray other(0, random() % 5);
                    const size_t n = random() % 6;
                    for (size_t i = 0; i < n; ++i) other.Append(value + static_cast<int64_t>(i));
                    if (random() % 4 == 0) {
                        // One time in four the array appends itself instead of other, doubling
                        // both it and the expected vector.
                        ASSERT_TRUE(a.Append(a));
                        expected.insert(expected.end(), expected.begin(), expected.end());
                    } else {
                        ASSERT_TRUE(a.Append(other));
                        for (size_t i = 0; i < n; ++i) expected.push_back(value + static_cast<int64_t>(i));
                    }
                    break;
                }
                case 4:
                    if (random() % 5 == 0) {
                        a.Clear();
                        expected.clear();
                    } else {
                        ASSERT_TRUE(a.Reserve(random() % 50));
                    }
                    break;
                default: {
                    // Assigning the copy back checks that assignment keeps the values; GetAt's
                    // result is then written through as a reference into the block.
                    TXGenericArray copy(a);
                    a = copy;
                    if (!expected.empty()) {
                        const size_t index = random() % expected.size();
                        a.GetAt(index) = value;
                        expected[index] = value;
                    }
                }
            }
            // Each operation must leave the same values as the vector, a capacity at least the
            // count and a whole number of steps, and 0 in every slot past the count.
            ASSERT_EQ(Values(a), expected) << "round " << round << " op " << op;
            ASSERT_GE(a.GetCapacity(), a.GetCount());
            ASSERT_EQ(a.GetCapacity() % a.GetGrowthStep(), 0u);
            for (size_t i = a.GetCount(); i < a.GetCapacity(); ++i) ASSERT_EQ(a.GetAt(i), 0) << "past the count";
        }
    }
    // Leaves the host callback installed, since odd rounds cleared it.
    SetCurrentHostCallback(Callback());
}

// Selector 503 failing at each request: the operation answers false (SetAt does nothing), the
// array keeps its block and values, and every block goes back.
TEST_F(TXGenericArrayTest, FailedHostBlocksKeepTheOldBlockAndValues) {
    struct Case {
        const char* name;
        bool (*run)(TXGenericArray& a, const TXGenericArray& other);
    };
    const Case cases[] = {
        {"Append", [](TXGenericArray& a, const TXGenericArray&) { return a.Append(100); }},
        {"AppendArray", [](TXGenericArray& a, const TXGenericArray& other) { return a.Append(other); }},
        {"AppendSelf", [](TXGenericArray& a, const TXGenericArray&) { return a.Append(a); }},
        {"Reserve", [](TXGenericArray& a, const TXGenericArray&) { return a.Reserve(95); }},
        {"SetAt", [](TXGenericArray& a, const TXGenericArray&) {
             const size_t before = a.GetCount();
             a.SetAt(60, 1);
             return a.GetCount() != before;
         }},
    };
    for (const Case& c : cases) {
        SweepAllocationFailures([&](uint64_t n) {
            // Step 7 and 14 values fill the block exactly, so every case needs a new block. The
            // cases grow it in different ways: Append by one value, other by 30, self-append to
            // 28, Reserve(95) to 98 and SetAt at 60.
            TXGenericArray a(0, 7);
            for (int64_t v = 1; v <= 14; ++v) a.Append(v * 11);  // full: capacity 14
            TXGenericArray other;
            for (int64_t v = 0; v < 30; ++v) other.Append(-v);
            const std::vector<int64_t> before = Values(a);
            const size_t capacity = a.GetCapacity();
            const int64_t* block = &a.GetAt(0);
            const size_t live = Host().LiveBlocks();
            Host().FailBlockRequest(n);
            const bool ok = c.run(a, other);
            // A run in which request n was never made succeeded without failing. Only runs that
            // hit the failure and answered false must keep the values, capacity, block address and
            // live-block count.
            const bool reached = Host().BlockRequests() >= n;
            Host().FailBlockRequest(0);
            if (reached && !ok) {
                EXPECT_EQ(Values(a), before) << c.name << " n=" << n;
                EXPECT_EQ(a.GetCapacity(), capacity) << c.name << " n=" << n;
                EXPECT_EQ(&a.GetAt(0), block) << c.name << " n=" << n << ": the old block stays";
                EXPECT_EQ(Host().LiveBlocks(), live) << c.name << " n=" << n;
            }
            // Reports whether request n was made during the operation.
            return reached;
        });
        // After each case every block has gone back, including those of arrays from failed runs.
        EXPECT_EQ(Host().LiveBlocks(), 0u) << c.name;
    }
    // A copy that gets no block is empty.
    TXGenericArray a;
    a.Append(3);
    Host().FailBlockRequest(1);
    // The copy's block request fails, leaving it with no values.
    TXGenericArray copy(a);
    EXPECT_EQ(copy.GetCount(), 0u);
    TXGenericArray target;
    target.Append(4);
    Host().FailBlockRequest(1);
    // A failed assignment leaves the target empty with no block, not holding its old value 4.
    target = a;
    EXPECT_EQ(target.GetCount(), 0u);
    EXPECT_EQ(target.GetCapacity(), 0u);
}

}  // namespace
