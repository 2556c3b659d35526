#include "foundation/tools/KVDataSerializerSimple.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AllocationSweep.h"
#include "HostFixture.h"
#include "SimAuxRecords.h"
#include "TestFiles.h"

using KVFC::Tools::KVDataSerializerSimple;
using KorvaneSim::GetAuxRecords;

namespace {

constexpr uint32_t kTag = 0x50534D50;  // 'PSMP'

class KVDataSerializerSimpleTest : public HostFixture {
protected:
    QNObjectHandle Owner() { return reinterpret_cast<QNObjectHandle>(&fOwnerStorage); }
    std::vector<QNObjectHandle> Records() { return GetAuxRecords().ListOf(Owner()); }
    int64_t fOwnerStorage = 0;
};

const int16_t kGroup[2] = {3, -1};
const int16_t kSub[2] = {3, 7};
const int16_t kHighGroup[2] = {int16_t(0x8001), int16_t(0xFFFE)};
const int16_t kNothing[2] = {-1, -1};

TEST_F(KVDataSerializerSimpleTest, ValuesLiveInTheRecordOnlyAfterSave) {
    KVDataSerializerSimple simple(Owner(), kTag);
    EXPECT_FALSE(simple.Load());
    simple.SetSint8(kGroup, 0, -5);
    EXPECT_FALSE(simple.HasValue(kGroup, 0));  // not loaded: the record is asked, and there is none
    EXPECT_EQ(simple.GetSint8(kGroup, 0, 9), 9);
    ASSERT_TRUE(simple.Save());
    EXPECT_EQ(simple.GetSint8(kGroup, 0, 9), -5);  // streamed from the record

    KVDataSerializerSimple reader(Owner(), kTag);
    EXPECT_EQ(reader.GetSint8(kGroup, 0, 9), -5);
    ASSERT_TRUE(reader.Load());
    EXPECT_TRUE(reader.IsLoaded());
    EXPECT_EQ(reader.GetGroupCount(), 1u);
    EXPECT_EQ(reader.GetSint8(kGroup, 0, 9), -5);
    const KVDataSerializerSimple copy(reader);
    EXPECT_FALSE(copy.IsLoaded());
    EXPECT_EQ(copy.GetGroupCount(), 0u);
}

TEST_F(KVDataSerializerSimpleTest, EveryTypeRoundTripsLoadedAndStreamed) {
    KVDataSerializerSimple simple(Owner(), kTag);
    simple.SetBool(kGroup, 0, true);
    simple.SetUint8(kGroup, 1, 200);
    simple.SetSint16(kGroup, 2, -300);
    simple.SetUint16(kGroup, 3, 60000);
    simple.SetSint32(kGroup, 4, -70000);
    simple.SetUint32(kGroup, 5, 4000000000u);
    simple.SetUint64(kGroup, 6, 0x0102030405060708ull);
    simple.SetDouble(kSub, 0, 2.5);
    simple.SetString(kSub, 1, "text");
    simple.SetSint32(kHighGroup, 0, 42);
    simple.SetSint32(kNothing, 0, 1);  // stored nowhere
    ASSERT_TRUE(simple.Save());
    for (bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "loaded" : "streamed");
        KVDataSerializerSimple reader(Owner(), kTag);
        if (loaded) {
            ASSERT_TRUE(reader.Load());
        }
        EXPECT_TRUE(reader.GetBool(kGroup, 0, false));
        EXPECT_EQ(reader.GetUint8(kGroup, 1, Uint8(0)), 200);
        EXPECT_EQ(reader.GetSint16(kGroup, 2, Sint16(0)), -300);
        EXPECT_EQ(reader.GetUint16(kGroup, 3, Uint16(0)), 60000);
        EXPECT_EQ(reader.GetSint32(kGroup, 4, 0), -70000);
        EXPECT_EQ(reader.GetUint32(kGroup, 5, Uint32(0)), 4000000000u);
        EXPECT_EQ(reader.GetUint64(kGroup, 6, uint64_t(0)), 0x0102030405060708ull);
        EXPECT_EQ(reader.GetDouble(kSub, 0, 0.0), 2.5);
        EXPECT_STREQ(reader.GetString(kSub, 1, "none").GetCharPtr(), "text");
        EXPECT_EQ(reader.GetSint32(kHighGroup, 0, 0), 42);
        EXPECT_FALSE(reader.HasValue(kNothing, 0));
        EXPECT_FALSE(reader.HasValue(kGroup, 7));
        Sint32 untouched = 11;
        EXPECT_FALSE(reader.GetSint32(kSub, 5, &untouched));
        EXPECT_EQ(untouched, 11);
        // A 4-byte value read as 16 bits: its low half loaded, the default streamed.
        EXPECT_EQ(reader.GetSint16(kGroup, 4, 5), loaded ? Sint16(-70000 & 0xFFFF) : 5);
    }
}

TEST_F(KVDataSerializerSimpleTest, SaveReplacesEveryRecordOfTheTagByOne) {
    for (int i = 0; i < 3; ++i) GetAuxRecords().New(Owner(), kTag, 80);
    QNObjectHandle other = GetAuxRecords().New(Owner(), 0x4F544852, 90);
    KVDataSerializerSimple simple(Owner(), kTag);
    simple.SetSint32(kGroup, 0, 1);
    ASSERT_TRUE(simple.Save());
    const std::vector<QNObjectHandle> records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], other);
    EXPECT_EQ(KVDataSerializerSimple(Owner(), kTag).GetSint32(kGroup, 0, 0), 1);

    // The record's block after the host's bytes is a well-formed block.
    const std::filesystem::path folder = MakeTemporaryFolder("simple");
    ASSERT_FALSE(folder.empty());
    const std::string path = (folder / "record.bin").string();
    uint64_t size = 0;
    Host().SDK()->GetHandleSize(reinterpret_cast<HXHandle>(records[1]), &size);
    ASSERT_TRUE(WriteFileBytes(path, std::string(*reinterpret_cast<char**>(records[1]), size)));
    EXPECT_EQ(RunTool({"python3", SourcePath("tests/foundation/tools/serializer_walker.py"), "--skip", "76", path}), 0);
    std::filesystem::remove_all(folder);

    // The alternate path tells the host of each removal and of the new record.
    KVDataSerializerSimple alternate(Owner(), kTag);
    alternate.SetSint32(kGroup, 0, 2);
    ASSERT_TRUE(alternate.Save(true));
    const auto& notes = GetAuxRecords().Notes();
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].first, 961);
    EXPECT_EQ(notes[1], std::make_pair(963, records[1]));
    EXPECT_EQ(notes[2], std::make_pair(941, records[1]));
    EXPECT_EQ(Records().size(), 2u);
    EXPECT_EQ(KVDataSerializerSimple(Owner(), kTag).GetSint32(kGroup, 0, 0), 2);
}

TEST_F(KVDataSerializerSimpleTest, RecordsWithoutABlock) {
    GetAuxRecords().New(Owner(), kTag, 76);
    KVDataSerializerSimple simple(Owner(), kTag);
    EXPECT_FALSE(simple.Load());
    EXPECT_FALSE(simple.HasValue(kGroup, 0));
    struct Counter : KVFC::Tools::KVDataSerializer::IReadContext {
        void BeginGroup(uint16_t, const char*) override { ++groups; }
        void EndGroup() override {}
        bool AddValue(KVFC::Tools::KVDataSerializerContext*, const void*, uint64_t, int32_t, const char*) override {
            return true;
        }
        int groups = 0;
    } counter;
    EXPECT_FALSE(simple.Read(&counter));
    EXPECT_FALSE(KVDataSerializerSimple(Owner(), 1).Read(&counter));
    simple.SetUint8(kGroup, 0, 1);
    ASSERT_TRUE(simple.Save());
    EXPECT_TRUE(KVDataSerializerSimple(Owner(), kTag).Read(&counter));
    EXPECT_EQ(counter.groups, 2);
}

TEST_F(KVDataSerializerSimpleTest, FailedSaveLeavesTheOldRecordsByteForByte) {
    KVDataSerializerSimple first(Owner(), kTag);
    first.SetString(kGroup, 0, "a text of the old record, long enough for its own blocks");
    ASSERT_TRUE(first.Save());
    const QNObjectHandle old = Records().at(0);
    const std::string oldBytes = GetAuxRecords().ModuleBytes(old);

    KVDataSerializerSimple second(Owner(), kTag);
    second.SetString(kGroup, 0, "a new text that replaces the old one when the save goes through");
    Host().MainPartition()->FailAllAllocations(true);
    EXPECT_FALSE(second.Save());
    Host().MainPartition()->FailAllAllocations(false);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(GetAuxRecords().ModuleBytes(old), oldBytes);

    // The N-th allocation failing at every step of a save: a clean answer either way.
    KVMM::Partition* partition = Host().MainPartition();
    SweepAllocationFailures([&](uint64_t n) -> bool {
        const std::string before = GetAuxRecords().ModuleBytes(Records().at(0));
        const uint64_t count = partition->AllocationCount();
        partition->FailNthAllocation(n);
        bool saved = false;
        try {
            saved = second.Save();
        } catch (const std::bad_alloc&) {
        }
        const bool reached = partition->AllocationCount() >= count + n;
        partition->FailNthAllocation(0);
        EXPECT_EQ(Records().size(), 1u) << n;
        if (!saved) {
            EXPECT_EQ(GetAuxRecords().ModuleBytes(Records().at(0)), before) << n;
        }
        return reached;
    });
    EXPECT_STREQ(KVDataSerializerSimple(Owner(), kTag).GetString(kGroup, 0, "").GetCharPtr(),
                 "a new text that replaces the old one when the save goes through");
}

}  // namespace
