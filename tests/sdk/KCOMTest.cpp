/*
 * Tests the component-model layer. KVIID text parsing and comparison come first. Next come the
 * accessors that go through the global gKCOMTable, both with no table and with a table of chosen
 * entries. The tests that swap the table save it and put it back, because later tests use the
 * fixture's table. Then come start-up through InitializeHostSDK, the reference-counting templates,
 * KCOMPtr queries, and the value-block helpers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "HostFixture.h"
#include "korvane/ISDK.h"
#include "korvane/ModuleEntry.h"
#include "kvmm/KVMM.h"
#include "sdk/HXTraversal.h"
#include "sdk/HXValueBlock.h"
#include "sdk/KCOM.h"

namespace {

// Used both as a test id and as a preset that must survive calls which fail.
constexpr KVIID kSomeID = "{9C3E6ED0-8290-410F-9984-0C44B71702ED}"_kviid;

TEST(KVIIDTest, TextFormRoundTripsAndComparesAsTwoWords) {
    constexpr KVIID id = "{450A730D-81B2-47C2-8656-0C3859E1C3D7}"_kviid;
    // The text form fills data1, data2 and data3 in the order they are written.
    static_assert(id.data1 == 0x450A730D && id.data2 == 0x81B2 && id.data3 == 0x47C2);
    EXPECT_EQ(id.ToString(), "{450A730D-81B2-47C2-8656-0C3859E1C3D7}");
    KVIID parsed;
    // Lowercase hex without braces is accepted as well.
    ASSERT_TRUE(KVIID::TryParse("450a730d-81b2-47c2-8656-0c3859e1c3d7", parsed));
    EXPECT_EQ(parsed, id);
    KVIID other = id;
    // Flipping a data4 byte and then a data3 field puts the difference in separate halves. Each
    // comparison must catch a difference confined to one half.
    other.data4[7] ^= 1;  // differs only in the second word
    EXPECT_FALSE(IsEqualClassID(other, id));
    other = id;
    other.data3 ^= 1;  // differs only in the first word
    EXPECT_FALSE(IsEqualClassID(other, id));
}

TEST(KVIIDTest, MalformedTextIsRejected) {
    // Covers empty text, a missing closing brace, a wrong separator, a non-hex digit, and trailing
    // text.
    for (const char* text : {"", "{450A730D-81B2-47C2-8656-0C3859E1C3D7", "{450A730D_81B2-47C2-8656-0C3859E1C3D7}",
                             "{450A730D-81B2-47C2-8656-0C3859E1C3DG}", "{450A730D-81B2-47C2-8656-0C3859E1C3D7}x"}) {
        KVIID out = kSomeID;
        EXPECT_FALSE(KVIID::TryParse(text, out)) << text;
        EXPECT_EQ(out, kSomeID) << "a failed parse leaves the id alone";
    }
    EXPECT_TRUE(KVIID::FromString("not an id").IsNull());
}

// The accessors with no host connected: the defaults of a missing table.
TEST(KCOMAccessorTest, MissingTableAnswersDefaults) {
    KCOMTable* saved = gKCOMTable;
    gKCOMTable = nullptr;
    // out points to itself, so any write would be noticed.
    void* out = &out;
    EXPECT_EQ(KCOMQueryInterface(kSomeID, &out), kKCOMNoTable);
    EXPECT_EQ(out, &out) << "out pointer untouched";
    EXPECT_EQ(KCOMRegisterClass(kSomeID, kSomeID, nullptr, 1), kKCOMNoTable);
    EXPECT_EQ(KCOMCountClasses(kSomeID), 0);
    KVIID id = kSomeID;
    EXPECT_TRUE(KCOMGetClassID(id, kSomeID, 0).IsNull());
    EXPECT_EQ(KCOMGetClassModulePath(kSomeID, nullptr, 0), 0);
    EXPECT_EQ(KCOMUnusedFirstEntry(1, 2, 3), kKCOMNoTable);
    // With no table, the bool entry answers true.
    EXPECT_TRUE(KCOMUnusedBoolEntry(1, 2, 3, 4));
    EXPECT_EQ(KCOMUnusedCallbackEntry(1, [] {}, [] {}), kKCOMNoTable);
    KCOMUnusedVoidEntry(1, 2, 3, 4);
    KCOMReleaseObject(nullptr);
    gKCOMTable = saved;
}

class KCOMHostTest : public HostFixture {};

// A zeroed table has every entry null. QueryInterface then answers kKCOMNoEntry, while
// RegisterClass still answers kKCOMNoTable.
TEST_F(KCOMHostTest, NullEntriesAnswerTheirDefaults) {
    KCOMTable table{};
    KCOMTable* saved = gKCOMTable;
    gKCOMTable = &table;
    void* out = nullptr;
    EXPECT_EQ(KCOMQueryInterface(kSomeID, &out), kKCOMNoEntry);
    EXPECT_EQ(KCOMRegisterClass(kSomeID, kSomeID, nullptr, 1), kKCOMNoTable);
    EXPECT_EQ(KCOMCountClasses(kSomeID), 0);
    EXPECT_TRUE(KCOMUnusedBoolEntry(0, 0, 0, 0));
    gKCOMTable = saved;
}

TEST_F(KCOMHostTest, EntriesReceiveTheirArgumentsInTheHostOrder) {
    // These are statics because the entries are captureless lambdas that convert to plain function
    // pointers, and such lambdas can only reach statics.
    static uint64_t seen[4];
    static KVIID seenIDs[2];
    static void* seenInfo;
    KCOMTable table{};
    table.unusedFirst = [](uint64_t a, uint64_t b, uint64_t c) -> int32_t {
        seen[0] = a, seen[1] = b, seen[2] = c;
        return 7;
    };
    // The host entry takes info first and both ids by pointer, unlike the wrapper's order of ids,
    // then info, then flag.
    table.registerClass = [](void* info, const KVIID* cls, const KVIID* kind, int32_t flag) -> int32_t {
        seenInfo = info, seenIDs[0] = *cls, seenIDs[1] = *kind, seen[3] = static_cast<uint64_t>(flag);
        return 3;
    };
    // Writes an id only for index 0. Any other index leaves whatever the wrapper put in out.
    table.getClassID = [](const KVIID*, int32_t index, KVIID* out) {
        if (index == 0) *out = kSomeID;
    };
    table.unusedBool = [](uint64_t, uint64_t, uint64_t, uint64_t) -> int32_t { return 0; };
    KCOMTable* saved = gKCOMTable;
    gKCOMTable = &table;

    EXPECT_EQ(KCOMUnusedFirstEntry(1, 2, 3), 7);
    EXPECT_EQ(seen[0], 2u) << "first two arguments swapped";
    EXPECT_EQ(seen[1], 1u);
    EXPECT_EQ(seen[2], 3u);

    constexpr KVIID kind = "{74253F0F-AC9A-4411-9BC1-D388D4AD97D0}"_kviid;
    int info = 0;
    EXPECT_EQ(KCOMRegisterClass(kSomeID, kind, &info, 1), 3);
    EXPECT_EQ(seenInfo, &info);
    EXPECT_EQ(seenIDs[0], kSomeID);
    EXPECT_EQ(seenIDs[1], kind);
    EXPECT_EQ(seen[3], 1u);

    // id starts non-null, so the wrapper's zeroing shows up when index 1 writes nothing.
    KVIID id = kind;
    EXPECT_EQ(KCOMGetClassID(id, kind, 0), kSomeID);
    EXPECT_TRUE(KCOMGetClassID(id, kind, 1).IsNull()) << "the out id is zeroed before the host call";
    EXPECT_FALSE(KCOMUnusedBoolEntry(0, 0, 0, 0));
    gKCOMTable = saved;
}

// The start-up: fetches the table through request 499 without making the callback current.
TEST_F(KCOMHostTest, StartUpFetchesTableAndPartition) {
    gKCOMTable = nullptr;
    gMainPartition = nullptr;
    // An arbitrary non-null value, so a lost or replaced current callback would show.
    HostCallbackPtr outer = reinterpret_cast<HostCallbackPtr>(0x1234);
    SetCurrentHostCallback(outer);
    // The host may re-enter the module and change the current callback while it serves 499.
    Host().Install<hx::rows::SendHostRequest>([](uint16_t code, uint64_t in, uint64_t out, uint8_t flag) -> uint8_t {
        EXPECT_EQ(code, kRequestComponentTable);
        EXPECT_EQ(in, 0u);
        EXPECT_EQ(flag, 1);
        SetCurrentHostCallback(nullptr);
        *reinterpret_cast<KCOMTable**>(out) = KorvaneSim::SimHost::Get().Table();
        return 1;
    });
    EXPECT_EQ(InitializeHostSDK(Callback()), 0);
    EXPECT_EQ(gKCOMTable, Host().Table());
    EXPECT_EQ(gMainPartition, Host().MainPartition());
    EXPECT_EQ(gCurrentHostCallback, outer) << "start-up neither makes the callback current nor loses it";
    // Puts the fixture's callback back for the tests that follow.
    SetCurrentHostCallback(Callback());
}

// Without the request row, gKCOMTable keeps its earlier value. The partition is still fetched,
// even when the callback is null.
TEST_F(KCOMHostTest, StartUpWithoutRequestKeepsTableButFetchesPartition) {
    KCOMTable* before = gKCOMTable;
    gMainPartition = nullptr;
    Host().Remove(kSelectorHostRequest);
    EXPECT_EQ(InitializeHostSDK(Callback()), 0);
    EXPECT_EQ(gKCOMTable, before);
    EXPECT_NE(gMainPartition, nullptr);
    gMainPartition = nullptr;
    EXPECT_EQ(InitializeHostSDK(nullptr), 0);
    EXPECT_NE(gMainPartition, nullptr);
}

// ---- reference counting ------------------------------------------------------------------

class Counted : public IKVUnknown {};

struct ImmediateProbe : KCOMImmediateImpl<Counted> {
    int onZero = 0;
    // Counts the on-zero hook, so the test can check it runs exactly once.
    void OnRefCountZero() override { ++onZero; }
};

TEST_F(KCOMHostTest, ImmediateImplHandsBackOnceAtZero) {
    ImmediateProbe probe;
    // Releasing at zero neither goes negative nor runs the hook.
    EXPECT_EQ(probe.Release(), 0) << "already zero: unchanged";
    EXPECT_EQ(probe.onZero, 0);
    EXPECT_EQ(Host().UnknownReleases(), 0u);

    EXPECT_EQ(probe.AddRef(), 1);
    EXPECT_EQ(probe.AddRef(), 2);
    EXPECT_EQ(probe.Release(), 1);
    EXPECT_EQ(probe.Release(), 0);
    EXPECT_EQ(probe.onZero, 1);
    // The object went back to the host through entry 2; the host did not make it, so it
    // counts it as an unknown hand-back and deletes nothing.
    EXPECT_EQ(Host().UnknownReleases(), 1u);
}

struct Parent : KCOMImmediateImpl<Counted> {};

TEST_F(KCOMHostTest, ImplHoldsItsParentAndReleasesItAtZero) {
    Parent parent;
    parent.AddRef();
    {
        // Constructing with a parent takes a reference on it. The child's release to zero gives
        // that reference back and clears the parent pointer.
        KCOMImpl<Counted> child(&parent);
        EXPECT_EQ(parent.GetRefCount(), 2);
        child.AddRef();
        EXPECT_EQ(child.Release(), 0);
        EXPECT_EQ(parent.GetRefCount(), 1);
        EXPECT_EQ(child.GetParent(), nullptr);
        EXPECT_EQ(child.Release(), 0) << "at zero the on-zero operation runs again, harmlessly";
    }
    // With no parent, releasing just answers 0.
    KCOMImpl<Counted> orphan;
    EXPECT_EQ(orphan.Release(), 0);
}

TEST_F(KCOMHostTest, PtrQueriesReleasesAndMoves) {
    {
        // Constructing with an id queries the host, which hands out one reference to its SDK
        // interface.
        KCOMPtr<Korvane::ISDK> sdk(Korvane::IID_SDK);
        ASSERT_NE(sdk.Get(), nullptr);
        EXPECT_EQ(Host().SDKRefCount(), 1);
        KCOMPtr<Korvane::ISDK> moved(std::move(sdk));
        EXPECT_EQ(sdk.Get(), nullptr);
        EXPECT_EQ(Host().SDKRefCount(), 1) << "a move transfers the reference";
        KCOMPtr<Korvane::ISDK> assigned;
        assigned = std::move(moved);
        EXPECT_EQ(Host().SDKRefCount(), 1);
    }
    // Leaving scope released the one reference that passed through all three holders.
    EXPECT_EQ(Host().SDKRefCount(), 0) << "released exactly once";

    KCOMPtr<IKVUnknown> unknown;
    // An empty holder asked for an id the host does not serve gets an error code and stays null.
    EXPECT_NE(unknown.Query("{00000000-0000-0000-0000-00000000ABCD}"_kviid), kKCOMOk);
    EXPECT_EQ(unknown.Get(), nullptr);
}

TEST_F(KCOMHostTest, PtrQueryAnswersFifteenForANullInterface) {
    constexpr KVIID id = "{11111111-2222-3333-4444-555555555555}"_kviid;
    Host().ProvideInterface(id, [](void** out) {
        *out = nullptr;
        return 0;
    });
    KCOMPtr<IKVUnknown> holder;
    EXPECT_EQ(holder.Query(id), kKCOMNoEntry);
    EXPECT_EQ(holder.Get(), nullptr);
    Host().ProvideInterface(id, [](void**) { return 9; });
    EXPECT_EQ(holder.Query(id), 9) << "the host's failure code comes back";
    // Releasing an empty holder answers 0.
    EXPECT_EQ(holder.Release(), 0);
}

// An interface factory that throws (the host out of memory, a fault of its own) answers the host's
// failure code and no interface: nothing it throws reaches the module.
TEST_F(KCOMHostTest, AFactoryThatThrowsAnswersTheHostsFailureCode) {
    constexpr KVIID id = "{11111111-2222-3333-4444-555555555556}"_kviid;
    // Three kinds of throw: a standard allocation failure, a runtime error after clearing out, and
    // a non-exception value.
    const std::function<int32_t(void**)> factories[] = {
        [](void**) -> int32_t { throw std::bad_alloc(); },
        [](void** out) -> int32_t {
            *out = nullptr;
            throw std::runtime_error("host fault");
        },
        [](void**) -> int32_t { throw 7; },
    };
    for (const auto& factory : factories) {
        Host().ProvideInterface(id, factory);
        // out starts pointing at itself, so setting it to null is visible.
        void* out = &out;
        EXPECT_EQ(KCOMQueryInterface(id, &out), Korvane::kEntryFailed);
        EXPECT_EQ(out, nullptr);
        KCOMPtr<IKVUnknown> holder;
        EXPECT_EQ(holder.Query(id), Korvane::kEntryFailed);
        EXPECT_EQ(holder.Get(), nullptr);
    }
}

// ---- value records ----------------------------------------------------------------------------

TEST(HXValueBlockTest, PascalStringsAreBounded) {
    HXValueBlock block{};
    unsigned char text[256];
    text[0] = 255;
    for (int i = 1; i < 256; ++i) text[i] = static_cast<unsigned char>('a' + i % 26);
    // A length byte of 255 is stored as 254, so the payload never holds more than 254 characters.
    SetValueBlockString(block, text);
    EXPECT_EQ(block.tag, kValueBlockPascalString);
    EXPECT_EQ(block.payload[0], 254);
    unsigned char out[256] = {};
    ASSERT_TRUE(GetValueBlockString(block, out));
    EXPECT_EQ(out[0], 254);
    EXPECT_EQ(0, std::memcmp(out + 1, text + 1, 254));

    // Only a block tagged as a Pascal string yields text.
    block.tag = kValueBlockReadPreset;
    out[0] = 77;
    EXPECT_FALSE(GetValueBlockString(block, out));
    EXPECT_EQ(out[0], 77) << "a block of another kind leaves the buffer alone";
}

TEST(HXValueBlockTest, TextStyleRecordDefaultsKeepTheText) {
    HXTextStyleRecord record;
    // Filling with 0x5A first shows which bytes InitTextStyleRecord writes and which it leaves.
    std::memset(&record, 0x5A, sizeof record);
    InitTextStyleRecord(record);
    // The text bytes keep the fill, while each listed field gets its default.
    EXPECT_EQ(record.text[0], 0x5A);
    EXPECT_EQ(record.first, 0);
    EXPECT_EQ(record.size, 12.0);
    EXPECT_EQ(record.second, 2);
    EXPECT_EQ(record.third, 0);
    EXPECT_EQ(record.fourth, 0x10001);
    EXPECT_EQ(record.fifth, 0);
    EXPECT_EQ(record.sixth, 0);
}

}  // namespace
