/*
 * Tests a growable array of TXString elements whose storage block comes from the host allocator or
 * from the run-time heap, depending on whether a host callback is current. The fixture serves the
 * host's NewPtr and DisposePtr. It records every request size, the set of live host blocks and the
 * disposal count, and it can make every host allocation fail. The tests check growth steps, block
 * alignment, and which allocator each block goes back to. They also check that a failing host
 * allocator or KVMM partition leaves the array's contents and capacity as they were. Text and
 * Texts read elements through their stored length, so embedded zero bytes take part in the
 * comparisons.
 */
#include "sdk/TXStringArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "sdk/ArrayBlock.h"
#include "sdk/HXMemory.h"

namespace {

// Builds the string from GetCharPtr and GetLength rather than scanning for a terminator, so an
// element with a zero byte inside compares at its full length.
std::string Text(const TXString& s) { return std::string(s.GetCharPtr(), s.GetLength()); }

std::vector<std::string> Texts(const TXStringArray& a) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < a.GetSize(); ++i) texts.push_back(Text(a[i]));
    return texts;
}

// Serves selectors 503 and 504 with blocks it tracks, so each test sees which blocks went to the
// host and came back; fails a test that leaves host blocks behind.
class TXStringArrayTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // Each request size is logged before fHostFails is checked, so a refused request still
        // shows in fRequests. Only blocks actually handed out enter fHostBlocks.
        Host().Install<hx::rows::NewPtr>([this](uint64_t size) -> void* {
            fRequests.push_back(size);
            if (fHostFails) return nullptr;
            void* block = std::malloc(size);
            fHostBlocks.insert(block);
            return block;
        });
        // A disposal of a pointer not in fHostBlocks fails the test. This catches a heap block
        // sent to the host and a block disposed twice.
        Host().Install<hx::rows::DisposePtr>([this](void* block) {
            ++fDisposals;
            EXPECT_EQ(fHostBlocks.erase(block), 1u) << "not a host block";
            std::free(block);
        });
    }
    void TearDown() override {
        // The leak check runs before the leftovers are freed, so the failure is still reported and
        // the memory is still released.
        EXPECT_TRUE(fHostBlocks.empty()) << "host blocks leaked";
        for (void* block : fHostBlocks) std::free(block);
        HostFixture::TearDown();
    }
    // The partition that long texts are allocated from; the tests inject allocation failures
    // through it.
    static KVMM::Partition* Partition() { return KVMM::Partition::GetPartitionByIdentifier("KVMainPartition", true); }

    // Sizes asked of the host, in order.
    std::vector<uint64_t> fRequests;
    // Host blocks handed out and not yet disposed; TearDown requires this to be empty.
    std::set<void*> fHostBlocks;
    int fDisposals = 0;
    // When true, NewPtr answers null after logging the request.
    bool fHostFails = false;
};

// With a growth step of 0 the array grows 10 at a time: the first Append makes capacity 10, and
// the eleventh makes it 20. No block is requested before the first element.
TEST_F(TXStringArrayTest, GrowsByWholeSteps) {
    TXStringArray a(0, 0);
    EXPECT_EQ(a.GetCapacity(), 0u);
    EXPECT_TRUE(fRequests.empty()) << "no block before the first element";
    a.Append("1");
    EXPECT_EQ(a.GetCapacity(), 10u);
    for (int i = 2; i <= 10; ++i) a.Append(std::to_string(i).c_str());
    EXPECT_EQ(a.GetCapacity(), 10u);
    a.Append("11");
    EXPECT_EQ(a.GetCapacity(), 20u);
    EXPECT_EQ(a.GetSize(), 11u);
    EXPECT_EQ(Text(a[10]), "11");
    EXPECT_EQ(Text(a[0]), "1");

    // An initial size of 4 with step 3 gives capacity 6, the next multiple of 3. The size stays 0,
    // so the first argument only reserves.
    TXStringArray b(4, 3);
    EXPECT_EQ(b.GetCapacity(), 6u);
    EXPECT_TRUE(b.IsEmpty());
}

// The block starts with a header as wide as the strictest alignment: the elements after it are
// aligned for any type.
TEST_F(TXStringArrayTest, ElementsFollowAnAlignedHeader) {
    TXStringArray a(1, 1);
    // Exactly one request is made, covering the header plus one element. On a platform where
    // alignof(std::max_align_t) is 16, that is 16 + sizeof(TXString) bytes.
    ASSERT_EQ(fRequests, (std::vector<uint64_t>{alignof(std::max_align_t) + sizeof(TXString)}));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&a[0]) % alignof(std::max_align_t), 0u);
    // The pointer the host handed out lies kArrayBlockHeaderSize bytes before the first element.
    EXPECT_EQ(fHostBlocks.count(reinterpret_cast<unsigned char*>(&a[0]) - kArrayBlockHeaderSize), 1u);
}

TEST_F(TXStringArrayTest, AMisalignedHostBlockIsGivenBackUnused) {
    std::vector<void*> disposed;
    // Every block is offset 8 bytes from what malloc returned, so it fails the array's alignment
    // check. The fixture's tracking handlers are replaced here, so fHostBlocks stays empty for
    // TearDown.
    Host().Install<hx::rows::NewPtr>([](uint64_t size) -> void* {
        return static_cast<unsigned char*>(std::malloc(size + 8)) + 8;
    });
    Host().Install<hx::rows::DisposePtr>([&disposed](void* block) {
        disposed.push_back(block);
        // Undoes the 8-byte offset so the pointer passed to free is the one malloc returned.
        std::free(static_cast<unsigned char*>(block) - 8);
    });
    TXStringArray a;
    // The rejected block is disposed, Append reports failure and the capacity stays 0.
    EXPECT_FALSE(a.Append("x"));
    EXPECT_EQ(a.GetCapacity(), 0u);
    EXPECT_EQ(disposed.size(), 1u);
}

TEST_F(TXStringArrayTest, SetSizeAddsEmptyElementsOrEmptiesTrailingOnes) {
    TXStringArray a;
    a.Append("a");
    a.Append("b");
    // Growing from 2 to 5 fills the new slots with empty texts and stays within the first
    // 10-element block.
    ASSERT_TRUE(a.SetSize(5));
    EXPECT_EQ(Texts(a), (std::vector<std::string>{"a", "b", "", "", ""}));
    a.SetAt(4, "e");
    // Shrinking keeps the block (capacity 10) but empties the dropped slots; the "e" stored at
    // index 4 is gone.
    ASSERT_TRUE(a.SetSize(2));
    EXPECT_EQ(Texts(a), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a.GetCapacity(), 10u);
    EXPECT_EQ(Text(a[4]), "") << "elements past the count are empty";
}

// SetAt beyond the size raises the size to index + 1 and fills the gap with empty texts. The
// Pascal source has length byte 3, so element 2 holds three bytes including a zero.
TEST_F(TXStringArrayTest, SetAtGrowsToTheIndexInEveryForm) {
    const unsigned char pascal[] = {3, 'p', '\0', 's'};
    TXStringArray a;
    EXPECT_TRUE(a.SetAt(7, "seven"));
    EXPECT_EQ(a.GetSize(), 8u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(Text(a[i]), "") << i;
    a.SetAt(9, TXString("nine"));
    EXPECT_TRUE(a.SetAt(2, pascal));
    // A null C string stores an empty text at index 7.
    EXPECT_TRUE(a.SetAt(7, static_cast<const char*>(nullptr)));
    EXPECT_EQ(Texts(a), (std::vector<std::string>{"", "", std::string("p\0s", 3), "", "", "", "", "", "", "nine"}));
}

// A count that runs past the end removes up to the end. An index at the size, or a count of 0,
// removes nothing. The block is never shrunk, so the capacity stays 10.
TEST_F(TXStringArrayTest, RemoveAtShiftsDownAndKeepsTheCapacity) {
    const struct {
        size_t index, count;
        std::vector<std::string> left;
    } cases[] = {
        {1, 10, {"a"}},
        {0, 1, {"b", "c"}},
        {1, 1, {"a", "c"}},
        {3, 1, {"a", "b", "c"}},
        {1, 0, {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        TXStringArray a;
        for (const char* s : {"a", "b", "c"}) a.Append(s);
        a.RemoveAt(c.index, c.count);
        EXPECT_EQ(Texts(a), c.left) << c.index << "," << c.count;
        EXPECT_EQ(a.GetCapacity(), 10u);
        // The slots left past the new size are emptied and cut back to a capacity of 2.
        for (size_t i = a.GetSize(); i < 3; ++i) {
            EXPECT_EQ(a[i].GetLength(), 0u);
            EXPECT_EQ(a[i].GetCapacity(), 2u) << "a removed element is shrunk";
        }
    }
}

// Find's second argument true compares bytes exactly; false folds ASCII case only. Find returns -1
// for no match and for a null pattern.
TEST_F(TXStringArrayTest, FindsByteForByteOrIgnoringAsciiCase) {
    TXStringArray a;
    for (const char* s : {"Alpha", "beta", "BETA", "\xC4rger"}) a.Append(s);
    EXPECT_EQ(a.Find("BETA", true), 2);
    EXPECT_EQ(a.Find("BETA", false), 1);
    EXPECT_EQ(a.Find(TXString("alpha"), false), 0);
    EXPECT_EQ(a.Find("alpha", true), -1);
    EXPECT_EQ(a.Find("\xE4rger", false), -1) << "only ASCII letters fold";
    EXPECT_EQ(a.Find(static_cast<const char*>(nullptr), true), -1);
    // FindNoCase answers 0 both when the text is at index 0 and when it is absent, so found must
    // be read to tell the two apart.
    bool found = false;
    EXPECT_EQ(a.FindNoCase("bEtA", found), 1u);
    EXPECT_TRUE(found);
    EXPECT_EQ(a.FindNoCase("gamma", found), 0u);
    EXPECT_FALSE(found);
}

TEST_F(TXStringArrayTest, CopiesAreIndependent) {
    // Step 4 with five elements gives capacity 8. The copy takes the same step and so the same
    // capacity.
    TXStringArray a(0, 4);
    for (const char* s : {"x", "y", "z", "w", "v"}) a.Append(s);
    TXStringArray b(a);
    EXPECT_EQ(Texts(b), Texts(a));
    EXPECT_EQ(b.GetCapacity(), 8u) << "the source's growth step";
    b.SetAt(0, "changed");
    EXPECT_EQ(Text(a[0]), "x");

    // Appending b copies its five texts, including the changed first one, after a's own five.
    ASSERT_TRUE(a.AppendArray(b));
    EXPECT_EQ(Texts(a), (std::vector<std::string>{"x", "y", "z", "w", "v", "changed", "y", "z", "w", "v"}));
}

// Texts taken from the array itself survive a growth that replaces the block they live in.
TEST_F(TXStringArrayTest, TextsFromTheArrayItselfSurviveGrowth) {
    // Every source text below lives in a's own block while the store may replace that block. Step
    // 1 makes nearly every store grow.
    const std::string longText(200, 'L');
    TXStringArray a(1, 1);
    a.Append(longText.c_str());
    ASSERT_TRUE(a.Append(a[0]));
    ASSERT_TRUE(a.Append(a[1].GetCharPtr()));
    a.SetAt(5, a[2]);
    ASSERT_TRUE(a.SetAt(6, a[0].GetPascalString()));
    // Appending the array to itself doubles 7 elements to 14. Indices 3 and 4 are the empty
    // gap-fill slots from SetAt(5), and 7 to 13 repeat 0 to 6.
    ASSERT_TRUE(a.AppendArray(a));
    ASSERT_EQ(a.GetSize(), 14u);
    for (size_t i : {0, 1, 2, 5, 7, 8, 9, 12}) EXPECT_EQ(Text(a[i]), longText) << i;
    // A Pascal copy holds at most 255 bytes; the 200-byte text fits, so index 6 keeps all of it.
    EXPECT_EQ(Text(a[6]), longText.substr(0, 255));
}

// ---- where blocks come from and go back to ----

TEST_F(TXStringArrayTest, BlocksGoBackToTheAllocatorTheyCameFrom) {
    {
        // Step 1 means the second Append needs a second block, and the first goes back through the
        // host. Destruction at the end of the scope disposes the second.
        TXStringArray host(0, 1);
        host.Append("a");
        host.Append("b");  // the growth gives the first block back through the host
        EXPECT_EQ(fRequests.size(), 2u);
        EXPECT_EQ(fDisposals, 1);
    }
    EXPECT_EQ(fDisposals, 2);

    // Made before the first entry call: run-time heap, freed to it even with a callback current.
    fRequests.clear();
    // With no callback the array can only use the heap. Three slots are reserved now, so the later
    // Append needs no block.
    SetCurrentHostCallback(nullptr);
    auto* early = new TXStringArray(3, 0);
    early->Append("early");
    SetCurrentHostCallback(Callback());
    early->Append("later");  // within the capacity: no new block
    // The heap block goes back to the heap even though a callback is now current, so neither the
    // request log nor the disposal count moves.
    delete early;
    EXPECT_TRUE(fRequests.empty());
    EXPECT_EQ(fDisposals, 2);

    // A heap block replaced while a callback is current goes to the heap; the new one is a host block.
    SetCurrentHostCallback(nullptr);
    // Capacity 1 holds "heap"; the second Append must grow while the callback is current.
    TXStringArray mixed(1, 1);
    mixed.Append("heap");
    SetCurrentHostCallback(Callback());
    ASSERT_TRUE(mixed.Append("host"));
    EXPECT_EQ(fRequests.size(), 1u);
    EXPECT_EQ(fDisposals, 2);
    // The old heap block is freed to the heap (disposals stay 2). The host block made here is
    // disposed when mixed goes out of scope, so TearDown finds no leak.
    EXPECT_EQ(Texts(mixed), (std::vector<std::string>{"heap", "host"}));
}

// A host block met without a current callback is left alone, as the host cannot be reached.
TEST_F(TXStringArrayTest, HostBlocksWithoutACallbackAreLeftAlone) {
    TXStringArray a;
    a.Append(std::string(150, 'p').c_str());  // its text lives in the partition
    // The array's host block starts kArrayBlockHeaderSize bytes before the first element.
    void* block = reinterpret_cast<unsigned char*>(&a[0]) - kArrayBlockHeaderSize;
    SetCurrentHostCallback(nullptr);
    a.Clear();
    EXPECT_EQ(a.GetSize(), 0u);
    EXPECT_EQ(a.GetCapacity(), 0u);
    EXPECT_EQ(fDisposals, 0);
    EXPECT_EQ(fHostBlocks.count(block), 1u);
    SetCurrentHostCallback(Callback());
    // Frees the block by hand once the callback is back, so fHostBlocks is empty again for
    // TearDown.
    FreeArrayBlock(kArrayBlockFromHost, block);
    EXPECT_EQ(fDisposals, 1);
}

TEST_F(TXStringArrayTest, ArrayBlocksFollowTheCurrentCallback) {
    // origin is an out-parameter that receives the flag of the allocator actually used.
    uint8_t origin = 9;
    void* host = AllocateArrayBlock(origin, 32);
    EXPECT_EQ(origin, kArrayBlockFromHost);
    EXPECT_EQ(fHostBlocks.count(host), 1u);

    SetCurrentHostCallback(nullptr);
    void* heap = AllocateArrayBlock(origin, 32);
    EXPECT_EQ(origin, kArrayBlockFromHeap);
    EXPECT_EQ(fHostBlocks.count(heap), 0u);
    // With no callback the host block is skipped; it is freed again below once the callback is
    // restored.
    FreeArrayBlock(kArrayBlockFromHost, host);  // no callback: left alone
    EXPECT_EQ(fDisposals, 0);

    SetCurrentHostCallback(Callback());
    FreeArrayBlock(kArrayBlockFromHeap, heap);  // the flag decides, not the callback
    FreeArrayBlock(kArrayBlockFromHost, host);
    // A null block causes no disposal: only the host block above adds to the count, giving 1.
    FreeArrayBlock(kArrayBlockFromHost, nullptr);
    EXPECT_EQ(fDisposals, 1);
}

// ---- running out of memory ----

TEST_F(TXStringArrayTest, AFailingHostAllocatorChangesNothing) {
    // Step 2 and two elements leave the block full, so every store past index 1 needs a new block
    // that the host refuses.
    TXStringArray a(0, 2);
    a.Append("a");
    a.Append("b");
    fHostFails = true;
    const unsigned char pascal[] = {1, 'p'};
    EXPECT_FALSE(a.Append("c"));
    EXPECT_FALSE(a.Append(TXString("c")));
    EXPECT_FALSE(a.Append(pascal));
    EXPECT_FALSE(a.SetAt(5, "c"));
    EXPECT_FALSE(a.SetAt(5, pascal));
    // The result of this overload is not checked; only the unchanged contents below are.
    a.SetAt(5, TXString("c"));
    EXPECT_FALSE(a.SetSize(3));
    EXPECT_FALSE(a.Reserve(3));
    // Appending the array to itself would also need a bigger block.
    EXPECT_FALSE(a.AppendArray(a));
    EXPECT_EQ(Texts(a), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a.GetCapacity(), 2u);
    EXPECT_TRUE(a.SetAt(1, "within")) << "no block needed";

    // The host is still failing, so the initial reservation of 4 gets no block and the capacity is
    // 0.
    TXStringArray empty(4, 1);
    EXPECT_EQ(empty.GetCapacity(), 0u);
    EXPECT_FALSE(empty.Reserve(SIZE_MAX / 2)) << "a size that cannot be asked for";
    fHostFails = false;
    // The request fails even with a working host, so the failure does not depend on the host's
    // answer.
    EXPECT_FALSE(empty.Reserve(SIZE_MAX / 2));
}

// Texts longer than 110 characters live in the partition: a copy that cannot get its block undoes
// the operation.
TEST_F(TXStringArrayTest, AFailingPartitionChangesNothing) {
    // 200 characters is past the inline limit, so this text's storage comes from the partition.
    const TXString longText(std::string(200, 'q').c_str());
    TXStringArray a(0, 2);
    a.Append(longText);
    a.Append("short");
    const std::vector<std::string> before = Texts(a);

    // A growth copies the long text; the copy first tries inline, so every allocation must fail.
    Partition()->FailAllAllocations(true);
    EXPECT_FALSE(a.Append("c"));
    Partition()->FailAllAllocations(false);
    // The contents are also unchanged: the failed growth does not alter the capacity.
    EXPECT_EQ(a.GetCapacity(), 2u);
    EXPECT_EQ(fHostBlocks.size(), 1u) << "the new block went back";

    // Making room for 4 means no store below needs a new block; only the partition copy of the
    // long text can fail.
    ASSERT_TRUE(a.Reserve(4));
    const struct {
        const char* name;
        bool (*store)(TXStringArray&, const TXString&);
    } stores[] = {
        {"Append(const char*)", [](TXStringArray& x, const TXString& t) { return x.Append(t.GetCharPtr()); }},
        {"Append(TXString)", [](TXStringArray& x, const TXString& t) { return x.Append(t); }},
        {"Append(Pascal)", [](TXStringArray& x, const TXString& t) { return x.Append(t.GetPascalString()); }},
        {"SetAt(const char*)", [](TXStringArray& x, const TXString& t) { return x.SetAt(1, t.GetCharPtr()); }},
        {"SetAt(Pascal)", [](TXStringArray& x, const TXString& t) { return x.SetAt(1, t.GetPascalString()); }},
        {"SetAt(TXString)", [](TXStringArray& x, const TXString& t) { x.SetAt(1, t); return false; }},
        {"AppendArray", [](TXStringArray& x, const TXString&) { return x.AppendArray(x); }},
    };
    for (const auto& s : stores) {
        // The next partition allocation fails, which hits the copy of the long text; 0 switches
        // the injection off again.
        Partition()->FailNthAllocation(1);
        EXPECT_FALSE(s.store(a, longText)) << s.name;
        Partition()->FailNthAllocation(0);
        EXPECT_EQ(Texts(a), before) << s.name;
    }
}

TEST_F(TXStringArrayTest, RemoveAtSurvivesAFailingPartition) {
    const std::string longText(200, 'r');
    TXStringArray a;
    a.Append("short");
    a.Append(longText.c_str());
    // Removing index 0 moves the long text down one slot, which needs a partition copy. When that
    // copy fails, the whole removal is undone.
    Partition()->FailNthAllocation(1);
    a.RemoveAt(0, 1);
    Partition()->FailNthAllocation(0);
    EXPECT_EQ(Texts(a), (std::vector<std::string>{"short", longText}));
    // With the partition working, the same removal now succeeds.
    a.RemoveAt(0, 1);
    EXPECT_EQ(Texts(a), std::vector<std::string>{longText});

    // A text with a wide copy still moves down when the copy of its wide copy fails.
    a.Append(TXString(u"wide", kEncodingUTF8));
    // The array is {long text, "wide"}, so removing index 0 moves "wide" down together with its
    // wide copy.
    Partition()->FailNthAllocation(1);
    a.RemoveAt(0, 1);
    Partition()->FailNthAllocation(0);
    EXPECT_EQ(Texts(a), std::vector<std::string>{"wide"});
}

}  // namespace
