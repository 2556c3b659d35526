// The layout record kept on the layer as an 'LDOD' block: its bytes against a golden block (walked
// by the block reader in tests), records of earlier versions, refused and repeated saves, blocks
// too short or unreadable, and the record's normalisation and table order.
#include "tools/dialog_builder/controls/CLayoutData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BuilderFixture.h"
#include "GoldenFile.h"
#include "SimHost.h"
#include "sdk/HXMemory.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HostCallback.h"

namespace {

using KVFC::Tools::KVDataSerializer;
using RavidiDorodur::Controls::CLayoutData;
using RavidiDorodur::Controls::CSerializableData;
using RavidiDorodur::Controls::kLayoutDataTag;
using RavidiDorodur::Controls::SPlatformVariable;
using RavidiDorodur::Controls::SStringTable;

// A record whose tree the test writes itself.
class TreeData : public CSerializableData {
public:
    // Writing goes through the stored callback; reading ignores the tree and reports success,
    // because these tests only need TreeData to put hand-built trees on the layer.
    explicit TreeData(std::function<void(KVDataSerializer&)> write) : fWrite(std::move(write)) {}
    void Serialize(KVDataSerializer& tree) const override { fWrite(tree); }
    bool Deserialize(const KVDataSerializer&) override { return true; }

private:
    // Called once per Serialize with the tree that SaveToObject is about to store.
    std::function<void(KVDataSerializer&)> fWrite;
};

class LayoutRecordTest : public BuilderTest {
protected:
    // Every aux data block the simulated document holds for the layer, whatever its tag. The tests
    // use the count to tell whether a save replaced the old block or added another.
    std::vector<QNObjectHandle> Blocks() { return KorvaneSim::GetDocument().AuxDataOf(Layer()); }
    // The whole block as the layer holds it, the host's bytes first.
    std::string BlockBytes(QNObjectHandle block) {
        // The block handle is a memory handle, so dereferencing it gives the bytes and HandleSize
        // gives the length. Building the string from a length keeps any zero bytes.
        const auto handle = reinterpret_cast<HXHandle>(block);
        return std::string(*handle, Host().HandleSize(handle));
    }
    // Tables are passed with id 9 before id 5, so the read-back can show they come back sorted by
    // id.
    static CLayoutData Sample() {
        CLayoutData data;
        data.kNameID = "Sample Dialog";
        data.kNamespaceID = "Tools";
        data.kTitleID = "Sample";
        data.kHasHelpBoxID = false;
        data.kResizableWidthID = true;
        data.kStrStartID = 2000;
        data.kHelpStrInTableID = true;
        data.kHelpStrStartID = 3000;
        data.kAltStringSupport = true;
        data.AddToDlgRes = false;
        data.kControlsPrefix = "kCtl";
        data.fPrecodeEdit = "// before";
        data.fFunctionsEdit = "void F();";
        data.kExportIndexedResource = true;
        data.kResourceRoot = "Root";
        data.SetShowControlIDs(false);
        data.SetInsertResIncludes(false);
        SStringTable second{9, TXString("Second"), {{TXString("B"), TXString("kB")}}};
        SStringTable first{5, TXString("First"), {{TXString("A"), TXString("kA")}, {TXString("C"), TXString("kC")}}};
        data.SetTables({second, first});
        data.SetVariables({SPlatformVariable{TXString("v"), TXString("int"), TXString("1"), TXString("2")}});
        return data;
    }
};

TEST_F(LayoutRecordTest, TheLayerBlockMatchesTheGoldenBlockAndReadsBack) {
    CLayoutData saved = Sample();
    // Set false only to show the block does not carry this flag: the reader below still reports
    // true.
    saved.SetExportXMLInScript(false);
    ASSERT_TRUE(saved.SaveToLayer(Layer()));
    ASSERT_EQ(Blocks().size(), 1u);
    EXPECT_TRUE(CLayoutData::HasLayoutData(Layer()));
    EXPECT_TRUE(MatchesGolden("builder/layout_record.bin", BlockBytes(Blocks()[0])));

    CLayoutData read;
    read.LoadFromLayer(Layer());
    EXPECT_EQ(Str(read.kNameID), "Sample Dialog");
    EXPECT_EQ(Str(read.kNamespaceID), "Tools");
    EXPECT_FALSE(read.kHasHelpBoxID);
    EXPECT_TRUE(read.kResizableWidthID);
    EXPECT_EQ(read.kStrStartID, 2000u);
    EXPECT_EQ(read.kHelpStrStartID, 3000u);
    EXPECT_TRUE(read.kAltStringSupport);
    EXPECT_FALSE(read.AddToDlgRes);
    EXPECT_EQ(Str(read.kControlsPrefix), "kCtl");
    EXPECT_EQ(Str(read.fFunctionsEdit), "void F();");
    EXPECT_TRUE(read.kExportIndexedResource);
    EXPECT_FALSE(read.GetShowControlIDs());
    EXPECT_FALSE(read.GetInsertResIncludes());
    EXPECT_TRUE(read.GetExportXMLInScript()) << "kept in memory and XML only";
    ASSERT_EQ(read.GetTables().size(), 2u);
    // Id 5 comes first although Sample gave id 9 first, because SetTables sorts.
    EXPECT_EQ(read.GetTables()[0].TableID, 5u);
    ASSERT_EQ(read.GetTables()[0].strings.size(), 2u);
    EXPECT_EQ(Str(read.GetTables()[0].strings[1].second), "kC");
    ASSERT_EQ(read.GetVariables().size(), 1u);
    EXPECT_EQ(Str(read.GetVariables()[0].MacValue), "2");

    // Before every read the host's program variables 170, 169 and 163 are set, in that order.
    std::vector<std::vector<int64_t>> writes;
    // Comparing whole vectors checks the order of the writes and that no other call of this kind
    // happened.
    for (const auto& call : KorvaneSim::GetDocument().CallsOf(291)) writes.push_back(call.values);
    EXPECT_EQ(writes, (std::vector<std::vector<int64_t>>{{170, 7}, {169, 0}, {163, 1}}));
}

// An earlier-version record is built by copying a full record without the groups 4359 and 4360.
// The fields in those groups must keep whatever value the reader held before loading.
TEST_F(LayoutRecordTest, RecordsWithoutTheLaterGroupsLeaveTheirFieldsAsTheyWere) {
    // The full Sample is serialized into a separate tree, and its groups are copied into the tree
    // being saved.
    TreeData early([](KVDataSerializer& tree) {
        CLayoutData full = Sample();
        KVDataSerializer whole;
        full.Serialize(whole);
        for (size_t i = 0; i < whole.GetGroupCount(); ++i) {
            const KVDataSerializer::CGroup* group = whole.GetGroupAt(i);
            if (group->GetID() == 4359 || group->GetID() == 4360) continue;
            // Each copied group keeps its id and name, and every slot is copied at the same index.
            KVDataSerializer::CGroup* copy = tree.AddGroup(group->GetID(), group->Name().GetCharPtr());
            for (size_t v = 0; v < group->GetSlotCount(); ++v)
                copy->SetValue(group->GetValue(static_cast<int32_t>(v)), static_cast<int32_t>(v));
        }
    });
    ASSERT_TRUE(early.SaveToObject(Layer(), kLayoutDataTag));
    CLayoutData fresh;
    fresh.LoadFromLayer(Layer());
    EXPECT_EQ(Str(fresh.kNameID), "Sample Dialog");
    // A fresh record keeps its defaults for the dropped fields: empty precode, no indexed export,
    // and the default resource root.
    EXPECT_EQ(Str(fresh.fPrecodeEdit), "");
    EXPECT_FALSE(fresh.kExportIndexedResource);
    EXPECT_EQ(Str(fresh.kResourceRoot), "PluginModule_resource_file_kvr");
    // Values set before loading survive, so a missing group leaves its fields untouched rather
    // than resetting them.
    CLayoutData edited;
    edited.fPrecodeEdit = "kept";
    edited.kResourceRoot = "mine";
    edited.LoadFromLayer(Layer());
    EXPECT_EQ(Str(edited.fPrecodeEdit), "kept");
    EXPECT_EQ(Str(edited.kResourceRoot), "mine");
}

TEST_F(LayoutRecordTest, TwoSavesLeaveOneBlockAndARefusedBlockKeepsTheOldOne) {
    CLayoutData data;
    data.kNameID = "first";
    ASSERT_TRUE(data.SaveToLayer(Layer()));
    data.kNameID = "second";
    ASSERT_TRUE(data.SaveToLayer(Layer()));
    ASSERT_EQ(Blocks().size(), 1u);

    // The next block the document is asked to create is refused, so the save fails. The block from
    // the second save is still the only one and still reads "second".
    KorvaneSim::GetDocument().RefuseNextAuxData();
    data.kNameID = "third";
    EXPECT_FALSE(data.SaveToLayer(Layer()));
    ASSERT_EQ(Blocks().size(), 1u);
    CLayoutData read;
    read.LoadFromLayer(Layer());
    EXPECT_EQ(Str(read.kNameID), "second");
}

TEST_F(LayoutRecordTest, ABlockTooShortOrUnreadableLeavesTheRecordAsItWas) {
    // The block is long enough to pass a size check, but the 16 bytes after offset 76 are filler
    // that holds no tree.
    const QNObjectHandle block = KorvaneSim::GetDocument().NewAuxData(Layer(), kLayoutDataTag, 76 + 16);
    ASSERT_NE(block, nullptr);
    std::memset(*reinterpret_cast<HXHandle>(block) + 76, 0x5A, 16);  // no tree
    CLayoutData data;
    data.kNameID = "as it was";
    data.LoadFromLayer(Layer());
    EXPECT_EQ(Str(data.kNameID), "as it was");
    EXPECT_FALSE(data.LoadFromObject(Layer(), kLayoutDataTag));
    // The block is removed so that the lookup installed below is the only source of a block.
    KorvaneSim::GetDocument().RemoveAuxData(block, Layer());

    // A host whose block is shorter than its own bytes.
    HXHandle shortBlock = Host().NewPartitionHandle(10);
    ASSERT_NE(shortBlock, nullptr);
    Host().Install<hx::rows::FindAuxData>([shortBlock](QNObjectHandle, int32_t) {
        return reinterpret_cast<QNObjectHandle>(shortBlock);
    });
    EXPECT_FALSE(data.LoadFromObject(Layer(), kLayoutDataTag));
    data.LoadFromLayer(Layer());
    EXPECT_EQ(Str(data.kNameID), "as it was");
    Host().DisposeHandle(shortBlock);
}

// Loading twice must replace the lists, not append to them: the result is 2 tables and 1 variable,
// not 4 and 2.
TEST_F(LayoutRecordTest, ReadingAgainReplacesTablesAndVariables) {
    ASSERT_TRUE(Sample().SaveToLayer(Layer()));
    CLayoutData read;
    read.LoadFromLayer(Layer());
    read.LoadFromLayer(Layer());
    EXPECT_EQ(read.GetTables().size(), 2u);
    EXPECT_EQ(read.GetVariables().size(), 1u);
}

TEST_F(LayoutRecordTest, TablesSortOnlyWhenGivenAndKeepTheirStoredOrder) {
    CLayoutData data;
    data.SetTables({{5, TXString("a"), {}}, {2, TXString("b"), {}}, {9, TXString("c"), {}}});
    std::vector<uint32_t> ids;
    for (const SStringTable& t : data.GetTables()) ids.push_back(t.TableID);
    EXPECT_EQ(ids, (std::vector<uint32_t>{2, 5, 9}));

    // A tree written directly stores tables 7 then 3. Loading keeps that order, so only SetTables
    // sorts.
    TreeData unsorted([](KVDataSerializer& tree) {
        tree.AddGroup(4352, "CLayoutData");
        KVDataSerializer::CGroup* tables = tree.AddGroup(4354, "Tables");
        for (uint32_t id : {7u, 3u}) {
            KVDataSerializer::CGroup* table = tables->AddGroup(4355, "Table");
            // Only slot 0 of each table is set, holding its id as a Uint32; the name and strings
            // are left out.
            table->SetValue(KVDataSerializer::CValue(table->GetContext(), static_cast<Uint32>(id)), 0);
        }
    });
    ASSERT_TRUE(unsorted.SaveToObject(Layer(), kLayoutDataTag));
    CLayoutData read;
    read.LoadFromLayer(Layer());
    ids.clear();
    for (const SStringTable& t : read.GetTables()) ids.push_back(t.TableID);
    EXPECT_EQ(ids, (std::vector<uint32_t>{7, 3}));
}

// Space, tab, CR and LF each become one underscore, so the trailing "\r\n" turns into "__". An
// empty title becomes "Dialog", an empty name becomes "dlg", and a title that is already set is
// kept.
TEST_F(LayoutRecordTest, NormalizeFillsInTheNameAndTitle) {
    CLayoutData data;
    data.kNameID = "My Dialog\tTwo\r\n";
    data.Normalize();
    EXPECT_EQ(Str(data.kNameID), "My_Dialog_Two__");
    EXPECT_EQ(Str(data.kTitleID), "Dialog");
    data.kNameID = "";
    data.kTitleID = "Kept";
    data.Normalize();
    EXPECT_EQ(Str(data.kNameID), "dlg");
    EXPECT_EQ(Str(data.kTitleID), "Kept");
}

}  // namespace
