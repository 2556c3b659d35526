/*
 * Tests of the serializer tree's binary form: builders fill a tree, SaveToBytes turns it into a
 * block, and LoadFromMemory or a streaming reader takes the block back, with the bytes compared to
 * hex strings, golden files or a second save. A block is a group header of a 2-byte id and a
 * 4-byte size, followed by its value records, each a 4-byte length and its data, and then by its
 * child groups. The tests cover how sizes follow each change and how values read back by size once
 * keys and names are lost. They also cover byte-order detection, malformed, too-deep and
 * over-large blocks, values read into another tree, random round trips and the reader's stop on
 * false.
 */
#include "foundation/tools/KVDataSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GoldenFile.h"
#include "TestFiles.h"
#include "HostFixture.h"
#include "SerializerTestSupport.h"

using KVFC::Tools::KVDataSerializer;
using KVFC::Tools::KVDataSerializerContext;
using CValue = KVDataSerializer::CValue;
using CGroup = KVDataSerializer::CGroup;

namespace {

// Two lower-case hex digits per byte, so a block can be compared as readable text; digits holds
// the terminator snprintf writes.
std::string Hex(const std::string& bytes) {
    std::string out;
    char digits[3];
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        out += digits;
    }
    return out;
}

// Writes a block byte by byte: each int becomes one char, so values from 0 to 255 land as the byte
// they name.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

// A tree with one value of every kind, empty slots and a group of id 4352.
void BuildEveryKind(KVDataSerializer& tree) {
    KVDataSerializerContext* c = tree.GetContext();
    // The name is not saved: after a load the group is named from its id, and 4352 (0x1100) comes
    // back as Gr1100.
    CGroup* group = tree.AddGroup(4352, "CLayoutData");
    group->SetValue(CValue(c, Sint8(-5)), -1, "s8");
    group->SetValue(CValue(c, Uint8(200)), -1, "u8");
    group->SetValue(CValue(c, Sint16(-300)), -1, "s16");
    group->SetValue(CValue(c, Uint16(60000)), -1, "u16");
    group->SetValue(CValue(c, Sint32(-70000)), -1, "s32");
    group->SetValue(CValue(c, Uint32(4000000000u)), -1, "u32");
    group->SetValue(CValue(c, 2.5), -1, "real");
    const uint8_t raw[3] = {0x00, 0x7F, 0xFF};
    group->SetValue(CValue(c, raw, 3), -1, "raw");
    group->SetValue(CValue(c, TXString("text")), -1, "text");
    group->SetValue(CValue(c, Sint32(9)), 12, "afterGap");  // slots 9 to 11 stay empty
    CGroup* child = group->AddGroup(7);
    child->SetValue(CValue(c, TXString("")), -1, "empty");
    tree.AddGroup(1);
}

// ---- binary form -----------------------------------------------------------------------------

class KVDataSerializerTest : public HostFixture {};

// Ten bytes: a 2-byte id of 0, a 4-byte size holding 10, and four zero bytes.
TEST_F(KVDataSerializerTest, EmptyTreeIsTenBytes) {
    KVDataSerializer tree;
    EXPECT_EQ(tree.GetDataSize(), 10u);
    const std::string bytes = SaveToBytes(tree);
    EXPECT_EQ(Hex(bytes), "00000a00000000000000");
    EXPECT_TRUE(MatchesGolden("serializer/empty.bin", bytes));
}

TEST_F(KVDataSerializerTest, EveryKindMatchesGoldenAndRoundTrips) {
    KVDataSerializer tree;
    BuildEveryKind(tree);
    const std::string bytes = SaveToBytes(tree);
    EXPECT_TRUE(MatchesGolden("serializer/every_kind.bin", bytes));

    KVDataSerializer back;
    ASSERT_TRUE(back.LoadFromMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(SaveToBytes(back), bytes);
    // Found by its id; the name passed does not have to match.
    CGroup* group = back.FindGroup(4352, "anything");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(std::string(group->GetName().GetCharPtr()), "Gr1100");
    // Nine values at slots 0 to 8, the gap at 9 to 11, and afterGap at 12.
    ASSERT_EQ(group->GetSlotCount(), 13u);
    // Read back as raw bytes: keys are gone, readings come from sizes.
    EXPECT_EQ(group->GetValue(0).GetSint8(), -5);
    EXPECT_EQ(group->GetValue(1).GetUint8(), 200);
    EXPECT_EQ(group->GetValue(2).GetSint16(), -300);
    EXPECT_EQ(group->GetValue(3).GetUint16(), 60000);
    EXPECT_EQ(group->GetValue(4).GetSint32(), -70000);
    EXPECT_EQ(group->GetValue(5).GetUint32(), 4000000000u);
    EXPECT_EQ(group->GetValue(6).GetDouble(), 2.5);
    EXPECT_EQ(std::string(group->GetValue(7).GetText().GetCharPtr()), "0x007FFF");
    EXPECT_EQ(std::string(group->GetValue(8).GetString().GetCharPtr()), "text");
    EXPECT_EQ(group->GetValue(4).GetKind(), KVDataSerializer::kRaw);
    EXPECT_TRUE(group->GetValue(4).GetKey().GetLength() == 0);
    // Empty slots come back as filled one-byte zeros.
    for (int slot = 9; slot < 12; ++slot) {
        EXPECT_EQ(group->GetValue(slot).GetSize(), 1u);
        EXPECT_EQ(group->GetValue(slot).GetData()[0], 0);
    }
    // A key no longer finds anything: the index answers.
    EXPECT_EQ(group->GetValue(12, "afterGap").GetSint32(), 9);
    // The key s8 no longer exists, so index 4 decides and gives the Sint32.
    EXPECT_EQ(group->GetValue(4, "s8").GetSint32(), -70000);
    EXPECT_NE(back.FindGroup(1), nullptr);
    // The empty text was saved as its terminator alone, one byte.
    EXPECT_EQ(group->FindGroup(7)->GetValue(0).GetSize(), 1u);
}

TEST_F(KVDataSerializerTest, SizeFollowsEveryChangeOfTheTree) {
    KVDataSerializer tree;
    CGroup* child = tree.AddGroup(1);
    EXPECT_EQ(tree.GetDataSize(), 20u);
    child->SetValue(CValue(tree.GetContext(), Sint32(1)));
    // A value record is a 4-byte length and its data: 4 + 4 for the Sint32, so 20 + 8 = 28.
    EXPECT_EQ(tree.GetDataSize(), 28u);
    child->AddGroup(2)->SetValue(CValue(tree.GetContext(), Sint8(1)), 2);
    // Group 2 takes 10 bytes of its own, 5 for each of the empty slots 0 and 1, and 4 + 1 for the
    // Sint8: 25 in all.
    EXPECT_EQ(tree.GetDataSize(), 28u + 10u + 15u);
    child->SetValue(CValue(tree.GetContext(), 1.0), 0);
    // The double's record (4 + 8) replaces the Sint32's 8 bytes: 53 + 4 = 57.
    EXPECT_EQ(tree.GetDataSize(), 57u);
    child->Clear();
    // Clear drops the child's values and its group 2, leaving two empty groups of 10 bytes each.
    EXPECT_EQ(tree.GetDataSize(), 20u);
    tree.Clear();
    EXPECT_EQ(tree.GetDataSize(), 10u);
}

TEST_F(KVDataSerializerTest, RawValueWithoutDataIsWrittenAsEmptySlot) {
    KVDataSerializer tree;
    tree.GetRoot()->SetValue(CValue(tree.GetContext(), static_cast<const void*>(nullptr), 0));
    EXPECT_EQ(tree.GetDataSize(), 15u);
    const std::string bytes = SaveToBytes(tree);
    // A header with size 15, then the value as length 1 with one zero byte, then four zero bytes.
    EXPECT_EQ(Hex(bytes), "00000f000000" "0100000000" "00000000");
    KVDataSerializer back;
    ASSERT_TRUE(back.LoadFromMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(back.GetRoot()->GetSlotCount(), 1u);
}

TEST_F(KVDataSerializerTest, ValueConstructorsAndReadings) {
    KVDataSerializer tree;
    KVDataSerializerContext* c = tree.GetContext();
    struct Case {
        CValue value;
        int32_t kind;
        uint64_t size;
        const char* text;
        int32_t sint;
        double real;
    } cases[] = {
        {CValue(c, Sint8(-1)), 1, 1, "-1", -1, -1.0},
        {CValue(c, Uint8(255)), 1, 1, "255", -1, 255.0},
        {CValue(c, Sint16(-2)), 1, 2, "-2", -2, -2.0},
        {CValue(c, Uint16(65535)), 1, 2, "65535", -1, 65535.0},
        {CValue(c, Sint32(7)), 1, 4, "7", 7, 7.0},
        {CValue(c, Uint32(0xFFFFFFFFu)), 1, 4, "-1", -1, -1.0},
        {CValue(c, 1.25), 2, 8, "1.250000", 1, 1.25},
        {CValue(c, 1e-14), 2, 8, "0.0", 0, 1e-14},
        {CValue(c, TXString("42")), 3, 3, "42", 42, 42.0},
        {CValue(c, "\x01\x02", 2), 0, 2, "0x0102", 0x0201, 258.0},
        {CValue(c, static_cast<const void*>(nullptr), 0), 0, 0, "0", 0, 0.0},
    };
    // Integer readings take the stored bytes as a signed number of their size, so Uint8 255,
    // Uint16 65535 and Uint32 0xFFFFFFFF all read -1. Text "42" is parsed to 42, and raw bytes 01
    // 02 read as 0x0201.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(test.value.GetKind(), test.kind);
        EXPECT_EQ(test.value.GetSize(), test.size);
        EXPECT_EQ(std::string(test.value.GetText().GetCharPtr()), test.text);
        EXPECT_EQ(test.value.GetSint32(), test.sint);
        // The real reading is checked only for typed kinds.
        if (test.kind != 0) {
            EXPECT_EQ(test.value.GetDouble(), test.real);
        }
    }
}

TEST_F(KVDataSerializerTest, SetFromTextTypesTheValue) {
    KVDataSerializer tree;
    struct Case {
        const char* text;
        int32_t kind;
        std::string data;
    } cases[] = {
        {"12", 1, Bytes({12, 0, 0, 0})},
        {"-1.5", 2, std::string("\0\0\0\0\0\0\xF8\xBF", 8)},
        {"abc", 3, std::string("abc\0", 4)},
        {"", 3, std::string("\0", 1)},
        {"1.2.3", 2, std::string("\x33\x33\x33\x33\x33\x33\xF3\x3F", 8)},
        {"-", 1, Bytes({0, 0, 0, 0})},
        {"0x0A10FF", 0, Bytes({0x0A, 0x10, 0xFF})},
        {"0xABC", 0, Bytes({0xAB})},
        {"0xz1", 0, Bytes({0x01})},
        {"0x", 0, ""},
        {"12a", 3, std::string("12a\0", 4)},
    };
    // Each case starts from a Sint32 of 99, so kind and size must both be rewritten. Digits give a
    // 4-byte integer, a number with a point gives a real, other text keeps its terminator, and 0x
    // gives raw bytes with an unpaired last digit dropped (0xABC gives AB).
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        CValue value(tree.GetContext(), Sint32(99));
        value.SetFromText(test.text);
        EXPECT_EQ(value.GetKind(), test.kind);
        ASSERT_EQ(value.GetSize(), test.data.size());
        if (!test.data.empty()) {
            EXPECT_EQ(std::memcmp(value.GetData(), test.data.data(), test.data.size()), 0);
        }
        // Plain SetFromText leaves the text flag off; SetFromTextKeepText below is the way to set
        // it.
        EXPECT_FALSE(value.HasTextFlag());
    }
    // Raw text round-trips byte for byte, bytes below 16 included.
    const uint8_t raw[4] = {0x00, 0x05, 0xA0, 0xFF};
    CValue original(tree.GetContext(), raw, 4);
    CValue back(tree.GetContext());
    // GetText writes raw data as 0x and two digits per byte, so 0x00 and 0x05 keep their leading
    // zero and parse back unchanged.
    back.SetFromText(original.GetText());
    ASSERT_EQ(back.GetSize(), 4u);
    EXPECT_EQ(std::memcmp(back.GetData(), raw, 4), 0);
    // With the text flag, readings go through the text.
    CValue flagged(tree.GetContext());
    flagged.SetFromTextKeepText("42");
    EXPECT_EQ(flagged.GetSint32(), 42);
    EXPECT_EQ(std::string(flagged.GetString().GetCharPtr()), "42");
}

TEST_F(KVDataSerializerTest, ChoicesCopiesAndGroupLookups) {
    KVDataSerializer tree;
    KVDataSerializerContext* c = tree.GetContext();
    const char* const choices[] = {"Left", "Right", nullptr};
    // Index 1 among the choices picks Right, and the value turns into text.
    CValue picked(c, Uint32(1), choices);
    EXPECT_EQ(picked.GetKind(), KVDataSerializer::kText);
    EXPECT_EQ(std::string(picked.GetString().GetCharPtr()), "Right");
    CValue text(c, TXString("right"));
    text.AddChoices(choices);
    // Nine bytes padded with zeros; matching against the choices ignores case, so rIGHT finds
    // Right at position 1.
    text.SetRawData("rIGHT\0\0\0\0", 9);
    EXPECT_EQ(text.GetSint32(), 1);  // the choice's position
    // Index 5 is past the two choices, so the value stays an integer.
    CValue outside(c, Uint32(5), choices);
    EXPECT_EQ(outside.GetKind(), KVDataSerializer::kInteger);
    EXPECT_EQ(outside.GetUint32(), 5u);
    const CValue copy(picked);
    // A copy does not carry the choices.
    EXPECT_EQ(copy.GetChoiceCount(), 0u);

    uint8_t small[2] = {9, 9};
    CValue four(c, Sint32(1));
    // The value holds 4 bytes and the buffer has room for 2.
    four.CopyData(small, sizeof small);
    EXPECT_EQ(small[0], 9);  // too small: nothing copied

    CGroup* a = tree.AddGroup(3, "Alpha");
    tree.AddGroup(70000, "Beta");  // id truncated to 16 bits
    tree.AddGroup(3, "Gamma");
    // Ids are kept to 16 bits: 70000 - 65536 = 4464 finds Beta.
    EXPECT_EQ(tree.FindGroup(4464), tree.GetGroupAt(1));
    // No group has id 99, so the name is matched ignoring case.
    EXPECT_EQ(tree.FindGroup(99, "gamma"), tree.GetGroupAt(2));
    EXPECT_EQ(tree.FindGroup(3, "gamma"), a);  // the id takes part
    std::vector<CGroup*> found;
    // Every group of id 3 is collected: Alpha and Gamma.
    tree.FindGroups(found, 3);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(tree.FindGroup(99), nullptr);

    a->SetValue(CValue(c, Sint32(5)), 2, "Key");
    EXPECT_TRUE(a->HasValue(-1, "KEY"));
    // Slots 0 and 1 were left empty below the value set at slot 2, yet they count as held.
    EXPECT_TRUE(a->HasValue(0));   // empty slot inside the list
    EXPECT_FALSE(a->HasValue(3));
    EXPECT_EQ(a->GetValue(-1, "key").GetSint32(), 5);
    const CValue missing = a->GetValue(0);
    // An empty slot reads as a 4-byte integer zero.
    EXPECT_EQ(missing.GetKind(), KVDataSerializer::kInteger);
    EXPECT_EQ(missing.GetSize(), 4u);
    EXPECT_EQ(missing.GetUint32(), 0u);
    a->SetValue(CValue(c, Sint32(6)), 2);  // replaces the slot
    EXPECT_EQ(a->GetSlotCount(), 3u);
    // A replacement without a key leaves the slot with none.
    EXPECT_FALSE(a->HasValue(-1, "Key"));
}

// ---- byte order --------------------------------------------------------------------------------

TEST_F(KVDataSerializerTest, ByteOrderIsDetectedFromTheFirstDifferingNumber) {
    // The size bytes 00 00 00 0A read reversed give 10, the block's length; in the stored order
    // they give 167772160, far past its end.
    const std::string swapped = Bytes({0, 0, 0, 0, 0, 0x0A, 0, 0, 0, 0});
    KVDataSerializer detect;
    detect.ResetByteOrder();
    EXPECT_TRUE(detect.LoadFromMemory(swapped.data(), swapped.size()));
    // 0 marks the reversed order, fixed once detection has decided.
    EXPECT_EQ(detect.GetContext()->fByteOrder, 0);

    KVDataSerializer native;
    // Without ResetByteOrder the stored order is taken as given, and the size overruns the block.
    EXPECT_FALSE(native.LoadFromMemory(swapped.data(), swapped.size()));  // size 167772160

    // A block written in the other order: values too are read reversed.
    const std::string other = Bytes({0x12, 0x34, 0, 0, 0, 0x10, 0, 0, 0, 2, 0x01, 0x02, 0, 0, 0, 0});
    // Read reversed, the header's size is 0x10 = 16 and the value's length is 2; its bytes 01 02
    // then read as 0x0102.
    KVDataSerializer reversed;
    reversed.ResetByteOrder();
    ASSERT_TRUE(reversed.LoadFromMemory(other.data(), other.size()));
    EXPECT_EQ(reversed.GetContext()->fByteOrder, 0);
    EXPECT_EQ(reversed.GetRoot()->GetValue(0).GetUint16(), 0x0102);
    EXPECT_EQ(reversed.GetRoot()->GetValue(0).GetSint16(), 0x0102);

    // The unsigned and signed comparisons decide differently for the same bytes.
    KVDataSerializerContext context;
    const uint8_t word[2] = {0x80, 0x01};  // stored 0x0180, reversed 0x8001
    // While the order is -1, each read takes the smaller of the two readings and fixes the order
    // to match. Unsigned, 0x0180 < 0x8001 picks the stored order (1); signed, 0x8001 is negative
    // and smaller, so it picks the reversed one (0).
    context.fByteOrder = -1;
    EXPECT_EQ(KVFC::Tools::ReadUnsigned16(word, &context), 0x0180);
    EXPECT_EQ(context.fByteOrder, 1);
    context.fByteOrder = -1;
    EXPECT_EQ(KVFC::Tools::ReadSigned16(word, &context), int16_t(0x8001));
    EXPECT_EQ(context.fByteOrder, 0);
    // A third argument of 1 reads in the stored order even though the context holds 0.
    EXPECT_EQ(KVFC::Tools::ReadSigned16(word, &context, 1), 0x0180);

    // Reals: the smaller magnitude while undetermined, without fixing the state.
    double value = 1.5;
    double reversedValue = KVFC::Tools::SwapReal(value);
    context.fByteOrder = -1;
    const double smaller = std::fabs(reversedValue) < std::fabs(value) ? reversedValue : value;
    EXPECT_EQ(KVFC::Tools::ReadReal(&reversedValue, &context), smaller);
    // Either byte order of 1.5 yields the same smaller-magnitude reading.
    EXPECT_EQ(KVFC::Tools::ReadReal(&value, &context), smaller);
    EXPECT_EQ(context.fByteOrder, -1);
    context.fByteOrder = 0;
    // Fixed to reversed, the swapped bytes give back 1.5.
    EXPECT_EQ(KVFC::Tools::ReadReal(&reversedValue, &context), 1.5);
}

// ---- malformed blocks and nesting ------------------------------------------------------------------

TEST_F(KVDataSerializerTest, MalformedBlocksFailAndLeaveAnEmptyRoot) {
    // A root of 26 bytes: a value record of length 2 (07 08), four zero bytes, then a child of id
    // 5 and size 10 that fills the rest.
    const std::string good = Bytes({0, 0, 0x1A, 0, 0, 0, 2, 0, 0, 0, 7, 8, 0, 0, 0, 0,
                                    5, 0, 0x0A, 0, 0, 0, 0, 0, 0, 0});
    struct Case {
        const char* name;
        std::string block;
    } cases[] = {
        {"one byte", Bytes({0})},
        {"no size", Bytes({0, 0, 10, 0})},
        {"no terminator", Bytes({0, 0, 10, 0, 0, 0, 0, 0})},
        {"length past the end", Bytes({0, 0, 0x0E, 0, 0, 0, 9, 0, 0, 0, 1, 2, 0, 0})},
        {"size below the records", Bytes({0, 0, 8, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0})},
        {"child larger than the rest", Bytes({0, 0, 0x14, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0x0B, 0, 0, 0, 0, 0, 0, 0})},
        {"child past the data", good.substr(0, good.size() - 6)},
        {"child of size 0", Bytes({0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0})},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        KVDataSerializer tree;
        tree.AddGroup(5)->SetValue(CValue(tree.GetContext(), Sint32(1)));
        // The tree held group 5 and a value beforehand, so the empty checks below show a failed
        // load also clears what was there.
        EXPECT_FALSE(tree.LoadFromMemory(test.block.data(), test.block.size()));
        EXPECT_EQ(tree.GetGroupCount(), 0u);
        EXPECT_EQ(tree.GetRoot()->GetSlotCount(), 0u);
    }
    KVDataSerializer tree;
    const std::string trailed = good + "after";  // bytes after the root block are ignored
    ASSERT_TRUE(tree.LoadFromMemory(trailed.data(), trailed.size()));
    EXPECT_EQ(tree.GetGroupCount(), 1u);
    // The child of id 5 loads with no slots.
    EXPECT_EQ(tree.FindGroup(5)->GetSlotCount(), 0u);
}

// A chain of `levels` nested groups, each with one value.
void BuildChain(KVDataSerializer& tree, int levels) {
    // The root counts as level 1, so levels - 1 groups are added beneath it.
    CGroup* group = tree.GetRoot();
    for (int level = 2; level <= levels; ++level) {
        group = group->AddGroup(level);
        group->SetValue(CValue(tree.GetContext(), Uint8(level & 0xFF)));
    }
}

TEST_F(KVDataSerializerTest, TreesDeeperThan128LevelsAreNeitherSavedNorLoaded) {
    KVDataSerializer deepest;
    // 128 levels is the deepest a block is saved and loaded.
    BuildChain(deepest, 128);
    const std::string bytes = SaveToBytes(deepest);
    ASSERT_FALSE(bytes.empty());
    KVDataSerializer back;
    ASSERT_TRUE(back.LoadFromMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(SaveToBytes(back), bytes);

    KVDataSerializer tooDeep;
    BuildChain(tooDeep, 129);
    // A size of 0 marks a tree too deep to save, and SaveToMemory writes nothing.
    EXPECT_EQ(tooDeep.GetDataSize(), 0u);
    char buffer[16] = {};
    EXPECT_EQ(tooDeep.SaveToMemory(buffer), 0u);

    // The same block wrapped once more by hand: 129 levels.
    std::string wrapped = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) + bytes;
    const uint32_t size = static_cast<uint32_t>(wrapped.size());
    std::memcpy(wrapped.data() + 2, &size, 4);
    KVDataSerializer refused;
    refused.AddGroup(1);
    // Refused, and the group added beforehand is gone too.
    EXPECT_FALSE(refused.LoadFromMemory(wrapped.data(), wrapped.size()));
    EXPECT_EQ(refused.GetGroupCount(), 0u);
}

TEST_F(KVDataSerializerTest, MegabyteBlockNested100000DeepFailsCleanly) {
    constexpr size_t kLevels = 100000;
    // Each level takes 10 bytes: a header whose size covers itself and every deeper level, then
    // four zero bytes. Level 0 holds 1,000,000 and the last level 10.
    std::string block(kLevels * 10, '\0');
    for (size_t level = 0; level < kLevels; ++level) {
        const uint32_t size = static_cast<uint32_t>((kLevels - level) * 10);
        std::memcpy(block.data() + level * 10 + 2, &size, 4);
    }
    KVDataSerializer tree;
    EXPECT_FALSE(tree.LoadFromMemory(block.data(), block.size()));
    EXPECT_EQ(tree.GetGroupCount(), 0u);
}

TEST_F(KVDataSerializerTest, BlocksOf4GiBOrMoreSizeZero) {
    KVDataSerializer tree;
    BuildEveryKind(tree);
    const uint64_t size = tree.GetDataSize();
    // The block's size comes back when it fits the limit, and 0 when the limit is one byte short.
    EXPECT_EQ(KVFC::Tools::MeasureSerializerBlock(*tree.GetRoot(), size), size);
    EXPECT_EQ(KVFC::Tools::MeasureSerializerBlock(*tree.GetRoot(), size - 1), 0u);
    EXPECT_EQ(KVDataSerializer::kMaxBlockSize, 0xFFFFFFFFu);

    // GetDataSize at the limit and one byte past it, as the tree grows and shrinks across it.
    LimitedSerializer limited(size);
    BuildEveryKind(limited);
    EXPECT_EQ(limited.GetDataSize(), size);
    const std::string block = SaveToBytes(limited);
    EXPECT_EQ(Hex(block), Hex(SaveToBytes(tree)));
    // A new empty group adds 10 bytes.
    CGroup* group = limited.AddGroup(5);
    EXPECT_EQ(limited.GetDataSize(), 0u) << "10 bytes past the limit";
    std::string buffer(size + 10, 'x');
    EXPECT_EQ(limited.SaveToMemory(buffer.data()), 0u);
    EXPECT_EQ(buffer, std::string(size + 10, 'x')) << "nothing written";
    // A limit of size + 9 still leaves the tree one byte over.
    LimitedSerializer onePast(size + 9);
    BuildEveryKind(onePast);
    onePast.AddGroup(5);
    EXPECT_EQ(onePast.GetDataSize(), 0u) << "one byte past the limit";
    LimitedSerializer exact(size + 10);
    BuildEveryKind(exact);
    exact.AddGroup(5);
    EXPECT_EQ(exact.GetDataSize(), size + 10);
    group->Clear();
    // Clearing the root and rebuilding returns the tree to the size that fits.
    limited.GetRoot()->Clear();
    BuildEveryKind(limited);
    EXPECT_EQ(limited.GetDataSize(), size) << "back under the limit";
    // A limit is never raised past the format's.
    LimitedSerializer unlimited(~uint64_t(0));
    BuildEveryKind(unlimited);
    EXPECT_EQ(unlimited.GetDataSize(), size);
}

// ---- reading into another tree --------------------------------------------------------------------

// Every value and group under `group` belongs to `context`'s tree.
void ExpectOwnedBy(const CGroup& group, const KVDataSerializerContext* context) {
    // Walks every slot and child group recursively, so one value left on another context fails the
    // check.
    EXPECT_EQ(group.GetContext(), context);
    for (size_t i = 0; i < group.GetSlotCount(); ++i)
        if (const CValue* value = group.SlotAt(i)) {
            EXPECT_EQ(value->GetContext(), context) << i;
        }
    for (size_t i = 0; i < group.GetGroupCount(); ++i) ExpectOwnedBy(*group.GetGroupAt(i), context);
}

// A block parsed by one tree into a receiver on another tree's root: the values are the receiving
// tree's, so they outlive the parsing tree and its memory, whether saved first or only destroyed.
TEST_F(KVDataSerializerTest, ValuesReadIntoAnotherTreeOutliveTheParsingTree) {
    KVDataSerializer source;
    BuildEveryKind(source);
    source.GetRoot()->SetValue(CValue(source.GetContext(), TXString("a root value longer than a slot holds")));
    const std::string block = SaveToBytes(source);
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "saved, then destroyed" : "destroyed");
        auto receiving = std::make_unique<KVDataSerializer>();
        {
            // The parsing tree lives only in this scope and is destroyed before any check, so the
            // receiving tree's values must not depend on its memory.
            KVDataSerializer parsing;
            KVFC::Tools::CReadFromMemoryContext receiver(receiving->GetRoot());
            ASSERT_TRUE(parsing.Load(block.data(), block.size(), &receiver));
        }
        ExpectOwnedBy(*receiving->GetRoot(), receiving->GetContext());
        if (save) {
            EXPECT_EQ(Hex(SaveToBytes(*receiving)), Hex(block));
        }
        receiving.reset();
    }
}

// ---- random trees ---------------------------------------------------------------------------------

void AddRandomContent(KVDataSerializer& tree, CGroup* group, std::mt19937& random, int level) {
    // Zero to five values per group, of six kinds.
    const int values = static_cast<int>(random() % 6);
    for (int i = 0; i < values; ++i) {
        switch (random() % 6) {
            case 0: group->SetValue(CValue(tree.GetContext(), Sint8(random()))); break;
            case 1: group->SetValue(CValue(tree.GetContext(), Uint16(random()))); break;
            case 2: group->SetValue(CValue(tree.GetContext(), Sint32(random()))); break;
            case 3: group->SetValue(CValue(tree.GetContext(), double(random()) / 7.0)); break;
            case 4: {
                std::string raw(random() % 40, '\0');
                for (char& c : raw) c = static_cast<char>(random());
                group->SetValue(CValue(tree.GetContext(), raw.data(), raw.size()));
                break;
            }
            // A Uint8 placed 0 to 2 slots past the end, leaving up to two empty slots before it.
            default: group->SetValue(CValue(tree.GetContext(), Uint8(1)), static_cast<int32_t>(group->GetSlotCount() + random() % 3));
        }
    }
    // Depth stops at 6, well under the 128-level limit.
    if (level >= 6) return;
    const int children = static_cast<int>(random() % 4);
    for (int i = 0; i < children; ++i)
        AddRandomContent(tree, group->AddGroup(static_cast<int32_t>(random() & 0xFFFF)), random, level + 1);
}

TEST_F(KVDataSerializerTest, RandomTreesSaveLoadSaveIdentically) {
    std::mt19937 random(20261212);
    for (int round = 0; round < 200; ++round) {
        KVDataSerializer tree;
        AddRandomContent(tree, tree.GetRoot(), random, 1);
        const std::string first = SaveToBytes(tree);
        KVDataSerializer back;
        ASSERT_TRUE(back.LoadFromMemory(first.data(), first.size())) << round;
        ASSERT_EQ(SaveToBytes(back), first) << round;
        // Any cut of the block short of its end fails and leaves an empty root.
        const size_t cut = random() % first.size();
        EXPECT_FALSE(back.LoadFromMemory(first.data(), cut)) << round;
        EXPECT_EQ(back.GetGroupCount(), 0u);
    }
}

// ---- streaming reader ----------------------------------------------------------------------------

class RecordingReader : public KVDataSerializer::IReadContext {
public:
    void BeginGroup(uint16_t id, const char* name) override {
        events.push_back("begin " + std::to_string(id) + (name ? " named" : ""));
    }
    void EndGroup() override { events.push_back("end"); }
    bool AddValue(KVDataSerializerContext*, const void*, uint64_t size, int32_t index, const char* key) override {
        events.push_back("value " + std::to_string(index) + ":" + std::to_string(size) + (key ? " keyed" : ""));
        // Parsing stops at the first value whose index equals stopAt; the default of -1 lets every
        // value of these blocks through.
        return index != stopAt;
    }
    int32_t stopAt = -1;
    std::vector<std::string> events;
};

TEST_F(KVDataSerializerTest, StreamingReaderSeesEveryBlockAndStopsOnFalse) {
    KVDataSerializer tree;
    tree.GetRoot()->SetValue(CValue(tree.GetContext(), Sint16(1)));
    tree.AddGroup(9)->SetValue(CValue(tree.GetContext(), Sint32(1)));
    const std::string bytes = SaveToBytes(tree);
    RecordingReader reader;
    EXPECT_TRUE(tree.Load(bytes.data(), bytes.size(), &reader));
    // Saved blocks carry no names or keys, so neither word appears in the events.
    EXPECT_EQ(reader.events, (std::vector<std::string>{"begin 0", "value 0:2", "begin 9", "value 0:4", "end", "end"}));
    // Load with a reader only streams events; the tree keeps its own groups.
    EXPECT_EQ(tree.GetGroupCount(), 1u);  // untouched
    RecordingReader stopping;
    stopping.stopAt = 0;
    EXPECT_FALSE(tree.Load(bytes.data(), bytes.size(), &stopping));
    // Stopped at the root's first value: begin 0 and value 0:2, with no end events after it.
    EXPECT_EQ(stopping.events.size(), 2u);
}

}  // namespace
