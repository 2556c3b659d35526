// The serializer under a global operator new that fails at the N-th call once armed: every load
// and XML round trip ends in success or a clean failure without a leak, and writing a block
// allocates nothing at all.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "AllocationSweep.h"
#include "CountedNew.h"
#include "HostFixture.h"
#include "SimDocument.h"
#include "foundation/tools/KVDataSerializer.h"
#include "foundation/tools/KVDataSerializerSimple.h"

namespace {

using KVFC::Tools::KVDataSerializer;
using CValue = KVDataSerializer::CValue;

// Fills a tree with one named group holding a text, an integer, a choice value with its
// null-terminated list of names, and four numbered subgroups each holding a real, so a load or
// save passes through several value kinds and nested groups.
void BuildTree(KVDataSerializer& tree) {
    auto* group = tree.AddGroup(4352, "Layout");
    group->SetValue(CValue(tree.GetContext(), TXString("a text of more than eight bytes")), -1, "Name");
    group->SetValue(CValue(tree.GetContext(), Sint32(7)), 3, "Id");
    const char* const choices[] = {"one", "two", nullptr};
    group->SetValue(CValue(tree.GetContext(), Uint32(1), choices), -1, "Choice");
    for (int i = 0; i < 4; ++i) group->AddGroup(i)->SetValue(CValue(tree.GetContext(), 1.0 + i), -1, "Real");
}

std::string Block(const KVDataSerializer& tree) {
    // The buffer is sized from GetDataSize before saving, so SaveToMemory writes into memory the
    // caller already owns.
    std::string bytes(tree.GetDataSize(), '\0');
    tree.SaveToMemory(bytes.data());
    return bytes;
}

// Runs `operation` with the n-th operator new failing; answers whether it was reached.
template <class Operation>
bool WithNthNewFailing(uint64_t n, Operation operation) {
    // calls is reset so that n counts only the allocations made inside operation; with n 5 the
    // fifth new inside it throws.
    gNew.calls = 0;
    gNew.failAt = n;
    try {
        // A bad_alloc that escapes the operation ends here; the test then checks the state the
        // failure left behind.
        operation();
    } catch (const std::bad_alloc&) {
    }
    // False means the operation made fewer than n allocations, so no failure was injected on this
    // run.
    const bool reached = gNew.calls >= n;
    // Disarmed before returning so the checks and destructors that follow allocate normally.
    gNew.failAt = 0;
    return reached;
}

class SerializerOperatorNewTest : public HostFixture {};

TEST_F(SerializerOperatorNewTest, SavingToMemoryAllocatesNothing) {
    KVDataSerializer tree;
    BuildTree(tree);
    std::string block(tree.GetDataSize(), '\0');
    // The count is read after the buffer exists; GetDataSize and SaveToMemory both fall inside the
    // measured window, so neither may allocate.
    const uint64_t before = gNew.calls;
    const uint64_t size = tree.GetDataSize();
    EXPECT_EQ(tree.SaveToMemory(block.data()), size);
    EXPECT_EQ(gNew.calls, before);
}

TEST_F(SerializerOperatorNewTest, LoadFailsCleanlyAtEveryAllocation) {
    KVDataSerializer source;
    BuildTree(source);
    const std::string block = Block(source);
    SweepAllocationFailures([&](uint64_t n) -> bool {
        // The inner scope destroys the tree before the comparison below, so any block still held
        // after it counts as a leak.
        const int64_t outstanding = gNew.outstanding;
        bool reached = false;
        {
            KVDataSerializer tree;
            BuildTree(tree);
            bool ok = false;
            // The load goes into a tree that already holds BuildTree's contents, so a success has
            // to replace them.
            reached = WithNthNewFailing(n, [&] { ok = tree.LoadFromMemory(block.data(), block.size()); });
            // A success must re-save to exactly the loaded bytes; a failure must leave no groups
            // at all rather than a mix of old and loaded ones.
            if (ok) {
                EXPECT_EQ(Block(tree), block) << n;
            } else {
                EXPECT_EQ(tree.GetGroupCount(), 0u) << n;
            }
        }
        EXPECT_EQ(gNew.outstanding, outstanding) << "leak at allocation " << n;
        return reached;
    });
}

TEST_F(SerializerOperatorNewTest, XMLRoundTripFailsCleanlyAtEveryAllocation) {
    KVDataSerializer source;
    BuildTree(source);
    TXString expected;
    // The expected text is made once with no failure armed, to compare each successful round trip
    // against.
    ASSERT_TRUE(source.SaveToXMLString(expected));
    SweepAllocationFailures([&](uint64_t n) -> bool {
        const int64_t outstanding = gNew.outstanding;
        bool reached = false;
        {
            KVDataSerializer tree;
            // The group a failed load must leave in place.
            tree.AddGroup(77, "Old");
            bool loaded = false;
            reached = WithNthNewFailing(n, [&] {
                TXString text;
                // Both the save of the source and the load fall inside the armed window, so n
                // walks through the allocations of each in turn; a failed save leaves loaded
                // false.
                if (source.SaveToXMLString(text)) loaded = tree.LoadFromXMLString(text);
            });
            TXString again;
            if (loaded) {
                EXPECT_TRUE(tree.SaveToXMLString(again));
                EXPECT_STREQ(again.GetCharPtr(), expected.GetCharPtr()) << n;
            } else {
                // A failed load keeps the old tree whole: exactly its one group, 77.
                EXPECT_EQ(tree.GetGroupCount(), 1u) << n;
                EXPECT_NE(tree.FindGroup(77), nullptr) << n;
            }
        }
        EXPECT_EQ(gNew.outstanding, outstanding) << "leak at allocation " << n;
        return reached;
    });
}

TEST_F(SerializerOperatorNewTest, SimpleSaveFailsCleanlyAtEveryAllocation) {
    // A record saved for the owner first gives every sweep step an old state to compare against.
    const QNObjectHandle owner = KorvaneSim::GetDocument().Create(KorvaneSim::SimType::kPolygon);
    const int16_t address[2] = {4, -1};
    KVFC::Tools::KVDataSerializerSimple old(owner, 1);
    old.SetString(address, 0, "the old record");
    ASSERT_TRUE(old.Save());
    SweepAllocationFailures([&](uint64_t n) -> bool {
        // The stored bytes before this attempt; a save that answers failure must leave them as
        // they were.
        const std::string before = KorvaneSim::GetDocument().AuxDataBytes(KorvaneSim::GetDocument().AuxDataOf(owner).at(0));
        const int64_t outstanding = gNew.outstanding;
        bool saved = false;
        bool reached = false;
        {
            // Destroyed before the leak check, which runs outside this scope.
            KVFC::Tools::KVDataSerializerSimple simple(owner, 1);
            reached = WithNthNewFailing(n, [&] {
                simple.SetString(address, 0, "a new record that replaces the old one");
                simple.SetDouble(address, 1, 2.5);
                saved = simple.Save();
            });
        }
        EXPECT_EQ(gNew.outstanding, outstanding) << "leak at allocation " << n;
        const auto records = KorvaneSim::GetDocument().AuxDataOf(owner);
        // Saved or not, the owner keeps exactly one record: a save replaces the old one rather
        // than adding another.
        EXPECT_EQ(records.size(), 1u) << n;
        if (!saved && !records.empty()) {
            EXPECT_EQ(KorvaneSim::GetDocument().AuxDataBytes(records[0]), before) << n;
        }
        return reached;
    });
}

}  // namespace
