#include "foundation/tools/KVDataSerializerSimple.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationSweep.h"
#include "HostFixture.h"
#include "SimDocument.h"
#include "TestFiles.h"
#include "korvane/ISDK.h"
#include "sdk/HXMemory.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"

using KVFC::Tools::KVDataSerializerSimple;
using KorvaneSim::GetDocument;

namespace {

constexpr uint32_t kTag = 0x50534D50;  // 'PSMP'

class KVDataSerializerSimpleTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fOwner = GetDocument().Create(KorvaneSim::SimType::kPolygon);
    }
    QNObjectHandle Owner() { return fOwner; }
    std::vector<QNObjectHandle> Records() { return GetDocument().AuxDataOf(Owner()); }
    QNObjectHandle fOwner = nullptr;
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
    for (int i = 0; i < 3; ++i) GetDocument().NewAuxData(Owner(), kTag, 80);
    QNObjectHandle other = GetDocument().NewAuxData(Owner(), 0x4F544852, 90);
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
    const auto& notes = GetDocument().AuxNotes();
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].first, 961);
    EXPECT_EQ(notes[1], std::make_pair(963, records[1]));
    EXPECT_EQ(notes[2], std::make_pair(941, records[1]));
    EXPECT_EQ(Records().size(), 2u);
    EXPECT_EQ(KVDataSerializerSimple(Owner(), kTag).GetSint32(kGroup, 0, 0), 2);
}

// A host that keeps an old record of the tag: loads would go on reading it first, so the save
// answers false and takes its new record out again, on either removal path.
TEST_F(KVDataSerializerSimpleTest, ASaveBehindARecordTheHostKeepsAnswersFalseAndLeavesNoNewRecord) {
    KVDataSerializerSimple old(Owner(), kTag);
    old.SetSint32(kGroup, 0, 1);
    ASSERT_TRUE(old.Save());
    const QNObjectHandle kept = Records().at(0);
    const std::string keptBytes = GetDocument().AuxDataBytes(kept);
    GetDocument().Find(kept)->keepRecord = true;
    for (const bool alternate : {false, true}) {
        SCOPED_TRACE(alternate ? "alternate" : "normal");
        KVDataSerializerSimple simple(Owner(), kTag);
        simple.SetSint32(kGroup, 0, 2);
        EXPECT_FALSE(simple.Save(alternate));
        EXPECT_EQ(Records(), std::vector<QNObjectHandle>{kept});
        EXPECT_EQ(GetDocument().AuxDataBytes(kept), keptBytes);
        EXPECT_EQ(KVDataSerializerSimple(Owner(), kTag).GetSint32(kGroup, 0, 0), 1);
    }
    // The alternate path told the host of its new record, then of the removals: the kept record's
    // refused one and its new record's.
    const auto& notes = GetDocument().AuxNotes();
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_EQ(notes[0].first, 961);
    EXPECT_EQ(notes[1], std::make_pair(963, kept));
    EXPECT_EQ(notes[2], std::make_pair(941, kept));
    EXPECT_EQ(notes[3], std::make_pair(963, notes[0].second));
    EXPECT_EQ(notes[4], std::make_pair(941, notes[0].second));
    EXPECT_TRUE(GetDocument().TakeAuxMisuses().empty());
}

TEST_F(KVDataSerializerSimpleTest, RecordsSitOnTheOwnersAuxiliaryListInOrder) {
    constexpr uint32_t kOtherTag = 0x4F544852;
    const QNObjectHandle entry = GetDocument().Create(KorvaneSim::SimType::kGroup);
    HX_AttachAuxObject(Callback(), entry, Owner());
    KVDataSerializerSimple first(Owner(), kTag);
    first.SetString(kGroup, 0, "first");
    ASSERT_TRUE(first.Save());
    KVDataSerializerSimple other(Owner(), kOtherTag);
    other.SetSint32(kGroup, 0, 2);
    ASSERT_TRUE(other.Save());
    first.SetString(kGroup, 0, "first, saved again");
    ASSERT_TRUE(first.Save());  // the replacement goes to the end of the list

    // The walk of slot 255 and the document's next-object call.
    std::vector<QNObjectHandle> walked;
    for (QNObjectHandle h = gSDK->GetFirstAuxObject(Owner()); h && walked.size() < 10; h = HX_NextObject(Callback(), h))
        walked.push_back(h);
    ASSERT_EQ(walked.size(), 3u);
    EXPECT_EQ(walked[0], entry);
    EXPECT_EQ(walked[1], gSDK->FindAuxRecord(Owner(), kOtherTag));
    EXPECT_EQ(walked[2], gSDK->FindAuxRecord(Owner(), kTag));
    EXPECT_EQ(walked, std::vector<QNObjectHandle>({entry, Records().at(0), Records().at(1)}));
    // Given the document, slot 255 answers the document's own list, which starts with the class "None".
    EXPECT_EQ(gSDK->GetFirstAuxObject(gSDK->GetDocumentHandle()), GetDocument().FindByName("None")->Handle());
    EXPECT_EQ(gSDK->GetFirstAuxObject(entry), nullptr);

    // A record's handle is one of the host's handle store: slot 673 and selector 383 tell its
    // size, selector 379 resizes it and keeps its bytes.
    const auto block = reinterpret_cast<HXHandle>(walked[2]);
    uint64_t bySlot = 0, bySelector = 0;
    gSDK->GetHandleSize(block, &bySlot);
    HX_GetHandleSize(Callback(), block, &bySelector);
    const std::string bytes = GetDocument().AuxDataBytes(walked[2]);
    EXPECT_EQ(bySlot, KorvaneSim::kAuxHostBytes + bytes.size());
    EXPECT_EQ(bySelector, bySlot);
    ASSERT_TRUE(HX_SetHandleSize(Callback(), block, bySlot + 100));
    gSDK->GetHandleSize(block, &bySelector);
    EXPECT_EQ(bySelector, bySlot + 100);
    EXPECT_EQ(GetDocument().AuxDataBytes(walked[2]).substr(0, bytes.size()), bytes);
    ASSERT_TRUE(HX_SetHandleSize(Callback(), block, bySlot));
    EXPECT_STREQ(KVDataSerializerSimple(Owner(), kTag).GetString(kGroup, 0, "").GetCharPtr(), "first, saved again");

    // Blocks come from the host partition; records are at least the host's bytes.
    Host().MainPartition()->FailAllAllocations(true);
    EXPECT_EQ(gSDK->NewAuxRecord(Owner(), kTag, 100), nullptr);
    Host().MainPartition()->FailAllAllocations(false);
    EXPECT_EQ(gSDK->NewAuxRecord(Owner(), kTag, KorvaneSim::kAuxHostBytes - 1), nullptr);
    EXPECT_EQ(gSDK->NewAuxRecord(nullptr, kTag, 100), nullptr);
    EXPECT_EQ(Records().size(), 2u);

    // The host bytes are the host's: a change is reported at the host's next look.
    (*block)[3] = static_cast<char>(~(*block)[3]);
    gSDK->FindAuxRecord(Owner(), kTag);
    EXPECT_EQ(GetDocument().TakeAuxMisuses().size(), 1u);
    (*block)[3] = static_cast<char>(~(*block)[3]);
    // Removing a record the owner does not hold is a misuse too.
    gSDK->RemoveAuxRecord(walked[2], entry);
    EXPECT_EQ(GetDocument().TakeAuxMisuses().size(), 1u);

    // Deleting the owner gives the records' blocks back.
    const size_t handles = Host().LiveHandles();
    GetDocument().Delete(Owner());
    EXPECT_EQ(Host().LiveHandles(), handles - 2);
}

TEST_F(KVDataSerializerSimpleTest, RecordsWithoutABlock) {
    GetDocument().NewAuxData(Owner(), kTag, 76);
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

// A record streamed by a passing reader into the caller's own tree: what the caller keeps is its
// tree's, saved or destroyed long after the reader is gone.
TEST_F(KVDataSerializerSimpleTest, ARecordReadIntoTheCallersTreeOutlivesTheReader) {
    KVDataSerializerSimple simple(Owner(), kTag);
    simple.SetString(kGroup, 0, "a text longer than the eight bytes a slot holds");
    simple.SetDouble(kSub, 1, 0.25);
    ASSERT_TRUE(simple.Save());
    const std::string block = GetDocument().AuxDataBytes(Records().at(0));
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "saved, then destroyed" : "destroyed");
        auto tree = std::make_unique<KVFC::Tools::KVDataSerializer>();
        KVFC::Tools::CReadFromMemoryContext receiver(tree->GetRoot());
        ASSERT_TRUE(KVDataSerializerSimple(Owner(), kTag).Read(&receiver));
        const KVFC::Tools::KVDataSerializer::CGroup* group = tree->FindGroup(3);
        ASSERT_NE(group, nullptr);
        ASSERT_NE(group->SlotAt(0), nullptr);
        EXPECT_EQ(group->SlotAt(0)->GetContext(), tree->GetContext());
        EXPECT_STREQ(group->GetValue(0).GetBytesAsString().GetCharPtr(), "a text longer than the eight bytes a slot holds");
        if (save) {
            std::string bytes(tree->GetDataSize(), '\0');
            ASSERT_EQ(tree->SaveToMemory(bytes.data()), bytes.size());
            EXPECT_EQ(bytes, block);
        }
        tree.reset();
    }
}

TEST_F(KVDataSerializerSimpleTest, FailedSaveLeavesTheOldRecordsByteForByte) {
    KVDataSerializerSimple first(Owner(), kTag);
    first.SetString(kGroup, 0, "a text of the old record, long enough for its own blocks");
    ASSERT_TRUE(first.Save());
    const QNObjectHandle old = Records().at(0);
    const std::string oldBytes = GetDocument().AuxDataBytes(old);

    KVDataSerializerSimple second(Owner(), kTag);
    second.SetString(kGroup, 0, "a new text that replaces the old one when the save goes through");
    Host().MainPartition()->FailAllAllocations(true);
    EXPECT_FALSE(second.Save());
    Host().MainPartition()->FailAllAllocations(false);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(GetDocument().AuxDataBytes(old), oldBytes);

    // The N-th allocation failing at every step of a save: a clean answer either way.
    KVMM::Partition* partition = Host().MainPartition();
    SweepAllocationFailures([&](uint64_t n) -> bool {
        const std::string before = GetDocument().AuxDataBytes(Records().at(0));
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
            EXPECT_EQ(GetDocument().AuxDataBytes(Records().at(0)), before) << n;
        }
        return reached;
    });
    EXPECT_STREQ(KVDataSerializerSimple(Owner(), kTag).GetString(kGroup, 0, "").GetCharPtr(),
                 "a new text that replaces the old one when the save goes through");
}

}  // namespace
