// The plug-in library argument table and its records, and a call through the simulated host.

#include "foundation/plugin_support/KVPluginLibraryArgTable.h"

#include <gtest/gtest.h>

#include "HostFixture.h"
#include "SimPluginLibrary.h"
#include "SimSDK.h"
#include "sdk/HXTraversal.h"

namespace {

using KVFC::PluginSupport::KVPluginLibraryArgTable;
using KVFC::PluginSupport::KVPluginLibraryArgument;

class KVPluginLibraryArgTableTest : public HostFixture {};

std::string Text(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

// All eleven argument records and the result start at kind 0, and index 10 is the last argument
// the loop reads.
TEST_F(KVPluginLibraryArgTableTest, ANewTableHasNothingSet) {
    KVPluginLibraryArgTable table;
    for (int i = 0; i < 11; ++i) EXPECT_EQ(table.GetArgument(i).GetKind(), 0);
    EXPECT_EQ(table.GetResult().GetKind(), 0);
    // The table's block begins with its first argument record, so the block's address and the
    // address of arguments[0] are equal.
    EXPECT_EQ(static_cast<void*>(table.GetArgumentBlock()), static_cast<void*>(&table.GetArgumentBlock()->arguments[0]));
    // A setter reached through GetArgument writes into the same block the host would be handed:
    // SetLong on an unset record leaves kind 3 in arguments[10].
    table.GetArgument(10).SetLong(1);
    EXPECT_EQ(table.GetArgumentBlock()->arguments[10].kind, 3);

    // A caller's block is used as it is.
    Korvane::PluginLibraryArgBlock block{};
    block.arguments[2].kind = 6;
    // Constructing on a caller's block works on it in place, without clearing it: the kind 6
    // written before construction reads back through GetArgument(2).
    KVPluginLibraryArgTable onBlock(&block);
    EXPECT_EQ(onBlock.GetArgumentBlock(), &block);
    EXPECT_EQ(onBlock.GetArgument(2).GetKind(), 6);
}

// Setters keep a kind that marks an output of the value's form; references set theirs on an
// unset record.
TEST_F(KVPluginLibraryArgTableTest, KindsOfTheSettersAndReferences) {
    // Each case gives a fresh zeroed record the kind in before, makes one call on it, and expects
    // the record's kind to equal after.
    struct Case {
        const char* what;
        int16_t before;
        void (*apply)(KVPluginLibraryArgument&);
        int16_t after;
    };
    // SetShort turns kind 0 into 1 but leaves 2 or 40 as they are, while SetLong turns 9 into 3.
    // Reads such as RefReal and GetPointer37 mark an unset record too, but GetValueAddress leaves
    // it at 0.
    const Case cases[] = {
        {"short on unset", 0, [](KVPluginLibraryArgument& a) { a.SetShort(5); }, 1},
        {"short on output", 2, [](KVPluginLibraryArgument& a) { a.SetShort(5); }, 2},
        {"short on 40", 40, [](KVPluginLibraryArgument& a) { a.SetShort(5); }, 40},
        {"long", 9, [](KVPluginLibraryArgument& a) { a.SetLong(5); }, 3},
        {"long on 41", 41, [](KVPluginLibraryArgument& a) { a.SetLong(5); }, 41},
        {"real", 0, [](KVPluginLibraryArgument& a) { a.SetReal(1.5); }, 5},
        {"real7", 6, [](KVPluginLibraryArgument& a) { a.SetReal7(1.5); }, 7},
        {"point on 47", 47, [](KVPluginLibraryArgument& a) { a.SetPoint(WorldPt{1, 2}); }, 47},
        {"point3", 0, [](KVPluginLibraryArgument& a) { a.SetPoint3(WorldPt3{1, 2, 3}); }, 12},
        {"triple", 13, [](KVPluginLibraryArgument& a) { a.SetTriple(WorldPt3{1, 2, 3}); }, 14},
        {"bool on 42", 42, [](KVPluginLibraryArgument& a) { a.SetBool(true); }, 42},
        {"pointer", 0, [](KVPluginLibraryArgument& a) { a.SetPointer(nullptr); }, 25},
        {"pointer38", 25, [](KVPluginLibraryArgument& a) { a.SetPointer38(nullptr); }, 38},
        {"ref real on unset", 0, [](KVPluginLibraryArgument& a) { a.RefReal(); }, 6},
        {"ref real on 5", 5, [](KVPluginLibraryArgument& a) { a.RefReal(); }, 5},
        {"ref triple", 0, [](KVPluginLibraryArgument& a) { a.RefTriple(); }, 15},
        {"ref byte21", 0, [](KVPluginLibraryArgument& a) { a.RefByte21(); }, 21},
        {"pointer37", 0, [](KVPluginLibraryArgument& a) { a.GetPointer37(); }, 37},
        {"value address", 0, [](KVPluginLibraryArgument& a) { a.GetValueAddress(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Korvane::PluginLibraryArgRecord record{};
        record.kind = c.before;
        // The argument wraps the record in place, so the test checks record.kind directly after
        // the call.
        KVPluginLibraryArgument argument(&record);
        c.apply(argument);
        EXPECT_EQ(record.kind, c.after);
    }
}

TEST_F(KVPluginLibraryArgTableTest, ValuesReadBackByKind) {
    Korvane::PluginLibraryArgRecord record{};
    KVPluginLibraryArgument argument(&record);
    argument.SetShort(-3);
    // SetShort(-3) read back with GetLong gives -3, so the 16-bit value is sign-extended.
    EXPECT_EQ(argument.GetLong(), -3) << "a 16-bit value widened";
    argument.SetReal(2.5);
    // Once SetReal has changed the kind, GetLong returns 0 instead of reading the real's bytes as
    // an integer.
    EXPECT_EQ(argument.GetLong(), 0) << "not an integer kind";
    EXPECT_EQ(argument.GetReal(), 2.5);
    // RefReal hands back the address of the record's own value bytes.
    EXPECT_EQ(argument.RefReal(), static_cast<void*>(record.value));
    argument.SetPoint(WorldPt{1, 2});
    // The point written as WorldPt{1, 2} reads back with x equal to the second brace value, 2.0.
    EXPECT_EQ(argument.GetPoint().x, 2.0);

    Korvane::PluginLibraryArgRecord text{};
    text.kind = 19;
    // A record already at kind 19 keeps that kind through SetCountedText, and an empty text puts a
    // zero in the first value byte.
    KVPluginLibraryArgument counted(&text);
    counted.SetCountedText(TXString());
    EXPECT_EQ(text.kind, 19);
    EXPECT_EQ(text.value[0], 0) << "an empty text stores a zero length";
    counted.SetCountedText("abc");
    EXPECT_EQ(Text(counted.GetCountedText()), "abc");

    Korvane::PluginLibraryArgRecord input{};
    // On an unset record SetCountedText marks kind 18 instead, and GetText also reads that kind.
    KVPluginLibraryArgument given(&input);
    given.SetCountedText("abc");
    EXPECT_EQ(input.kind, 18);
    EXPECT_EQ(Text(given.GetText()), "abc") << "a counted text read as any text";
}

// The record holds a text's length in 16 signed bits: a longer text is refused and the argument
// keeps what it held, through either setter.
TEST_F(KVPluginLibraryArgTableTest, TextsPastTheLengthFieldAreRefused) {
    // The cast reaches the simulated SDK, so the test can count the host blocks still alive.
    auto& sdk = *static_cast<KorvaneSim::SimSDK*>(Host().SDK());
    struct Case {
        size_t length;
        bool stored;
    };
    // 32767 is the largest value a signed 16-bit length holds, so only that row is stored; 32768,
    // 65536 and 70000 are all refused.
    for (const Case c : {Case{32767, true}, Case{32768, false}, Case{65536, false}, Case{70000, false}}) {
        const TXString text(std::string(c.length, 'y').c_str());
        KVPluginLibraryArgTable table;
        // Each argument first holds the 4-character text "kept", so a refusal shows as that length
        // surviving.
        ASSERT_TRUE(table.GetArgument(0).SetText("kept"));
        EXPECT_EQ(table.GetArgument(0).SetText(text), c.stored) << c.length;
        EXPECT_EQ(table.GetArgument(0).GetKind(), 22);
        EXPECT_EQ(table.GetArgument(0).GetText().GetLength(), c.stored ? c.length : 4) << c.length;
        // Argument 0 holds one block whichever way the call went: a stored text replaced the
        // "kept" block, and a refused one left it in place.
        EXPECT_EQ(sdk.blocks.size(), 1u) << c.length;

        ASSERT_TRUE(table.GetArgument(1).SetText("kept"));
        EXPECT_EQ(table.GetArgument(1).SetTextHandle(text), c.stored) << c.length;
        // SetTextHandle moves the record to kind 23 only on success; a refused text leaves kind 22
        // and "kept".
        EXPECT_EQ(table.GetArgument(1).GetKind(), c.stored ? 23 : 22) << c.length;
        if (c.stored) {
            // A stored handle stays with the host, so the test releases it itself before the table
            // is destroyed.
            Host().SDK()->ReleaseHandle(*reinterpret_cast<HXHandle*>(table.GetArgumentBlock()->arguments[1].value));
        } else {
            EXPECT_EQ(Text(table.GetArgument(1).GetText()), "kept") << c.length;
        }
    }
    // Every table has gone out of scope by this point, and no simulated block is left.
    EXPECT_TRUE(sdk.blocks.empty());
}

// A text of any length travels as a host block, given back once when the table ends; a text
// handle stays with the host.
TEST_F(KVPluginLibraryArgTableTest, TextsAsHostBlocksAndHandles) {
    auto& sdk = *static_cast<KorvaneSim::SimSDK*>(Host().SDK());
    {
        KVPluginLibraryArgTable table;
        const std::string longText(300, 'x');
        // A 300-character text takes one host block.
        table.GetArgument(0).SetText(longText.c_str());
        EXPECT_EQ(table.GetArgument(0).GetKind(), 22);
        EXPECT_EQ(sdk.blocks.size(), 1u);
        EXPECT_EQ(Text(table.GetArgument(0).GetText()), longText);
        // Setting a shorter text returns the earlier block before taking a new one, so the count
        // stays at one.
        table.GetArgument(0).SetText("shorter");
        EXPECT_EQ(sdk.blocks.size(), 1u) << "the earlier block went back";
        table.GetArgument(1).SetTextHandle("handle text");
        EXPECT_EQ(table.GetArgument(1).GetKind(), 23);
        // The record's value bytes hold the HXHandle itself; dereferencing the handle gives its
        // text.
        HXHandle handle = *reinterpret_cast<HXHandle*>(table.GetArgumentBlock()->arguments[1].value);
        EXPECT_STREQ(*handle, "handle text");
        Host().SDK()->ReleaseHandle(handle);
        // Reading the unset result with GetText yields an empty text and leaves the result at kind
        // 22.
        EXPECT_EQ(Text(table.GetResult().GetText()), "") << "an unset result reads as no text";
        EXPECT_EQ(table.GetResult().GetKind(), 22);
    }
    EXPECT_TRUE(sdk.blocks.empty());
}

// The host runs the named routine on the block; it may fill the result.
TEST_F(KVPluginLibraryArgTableTest, CallThroughTheHost) {
    // The simulated plug-in library is installed before any routine is added or any call is made
    // through the host.
    KorvaneSim::InstallPluginLibrary(Host());
    // The routine writes the result in place inside the block the host passes, and its true return
    // becomes the call's result.
    KorvaneSim::GetPluginLibrary().AddRoutine("DB_ShowLayoutProps", [](Korvane::PluginLibraryArgBlock& block) {
        KVPluginLibraryArgument result(&block.result);
        result.SetLong(17);
        return true;
    });
    KVPluginLibraryArgTable table;
    table.GetArgument(0).SetBool(true);
    unsigned char name[] = "\x12" "DB_ShowLayoutProps";
    // The flag -1 reaches the library unchanged, as the call log shows, and the bool set in
    // argument 0 is logged as kind 16.
    EXPECT_TRUE(HX_CallPluginLibrary(Callback(), name, table.GetArgumentBlock(), -1));
    EXPECT_EQ(table.GetResult().GetLong(), 17);
    unsigned char unknown[] = "\x10" "DB_ResetElements";
    // A name with no routine added returns false but is still logged, so the log ends with two
    // calls.
    EXPECT_FALSE(HX_CallPluginLibrary(Callback(), unknown, table.GetArgumentBlock(), -1));
    const auto& calls = KorvaneSim::GetPluginLibrary().calls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].routine, "DB_ShowLayoutProps");
    EXPECT_EQ(calls[0].argumentKinds[0], 16);
    EXPECT_EQ(calls[0].flag, -1);
    EXPECT_EQ(calls[1].routine, "DB_ResetElements");
}

}  // namespace
