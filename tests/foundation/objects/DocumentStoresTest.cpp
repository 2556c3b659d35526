// The one document behind the wrappers: records, formats and worksheets in its one tree and name
// index, moves the host refuses, deletes that reach every route, and records found by their
// format's name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimDocument.h"
#include "SimRecords.h"
#include "SimWorksheets.h"
#include "foundation/objects/KVClass.h"
#include "foundation/objects/KVGroupObj.h"
#include "foundation/objects/KVLayerObj.h"
#include "foundation/objects/KVLocus2DObj.h"
#include "foundation/objects/KVRecordFormatObj.h"
#include "foundation/objects/KVRecordObj.h"
#include "foundation/objects/KVSymbolDefObj.h"
#include "foundation/objects/KVSymbolObj.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

using namespace KVFC::KVObjects;
using KVFC::Math::KVPoint2D;
using KorvaneSim::SimDrawObject;
namespace T = KorvaneSim::SimType;

namespace {

constexpr int16_t kRecordType = 48;

std::string Text(const TXString& s) { return std::string(s.GetCharPtr(), s.GetLength()); }

class DocumentStoresTest : public HostFixture {
protected:
    KorvaneSim::SimDocument& Doc() { return KorvaneSim::GetDocument(); }
    QNObjectHandle Locus(double x = 0, double y = 0) { return KVLocus2DObj(KVPoint2D(x, y)).GetHandle(); }
    QNObjectHandle ParentOf(QNObjectHandle h) { return HX_GetParentObject(Callback(), h); }
    QNObjectHandle OwnerOf(QNObjectHandle h) { return HX_GetOwnerObject(Callback(), h); }
    // A format with one text field, and a record of it on `owner`.
    QNObjectHandle Format(const char* name) {
        KVRecordFormatObj format{TXString(name)};
        format.AddFieldText("Note", "none");
        return format.GetHandle();
    }
    QNObjectHandle Record(QNObjectHandle format, QNObjectHandle owner) { return KVRecordObj(format, owner, true).GetHandle(); }
    QNObjectHandle Named(const char* name) { return KVObject::GetNamedObject(name); }
};

// An auxiliary data record moved into a group by 113 or 111 was freed with the group while the
// delete walk still read it: the host refuses such moves, and the walk takes the next entry first.
TEST_F(DocumentStoresTest, AuxiliaryRecordsLayersClassesAndTheHeaderStayWhereTheyAre) {
    const QNObjectHandle owner = Locus();
    KVGroupObj group;
    const QNObjectHandle record = gSDK->NewAuxRecord(owner, 0x51424F58, 200);
    ASSERT_NE(record, nullptr);
    const QNObjectHandle layer = KVLayerObj("Plan").GetHandle();
    const QNObjectHandle klass = KVObject::GetObjectFromInternalIndex(KVClass("Walls").GetIndex());
    const QNObjectHandle header = HX_GetDrawingHeader(Callback());
    for (QNObjectHandle moved : {record, layer, klass, header}) {
        KVObject(moved).InsertInto(group.GetHandle());
        group.AddMember(moved);
        EXPECT_EQ(group.GetFirstMember(), nullptr);
    }
    EXPECT_EQ(OwnerOf(record), owner);
    EXPECT_EQ(ParentOf(layer), header);
    EXPECT_EQ(OwnerOf(klass), header);
    // An auxiliary list takes a record; a layer, a class or the header it does not.
    const QNObjectHandle other = Locus();
    for (QNObjectHandle moved : {layer, klass, header}) KVObject(other).AttachAuxObject(moved);
    EXPECT_EQ(KVObject(other).GetFirstAuxObject(), nullptr);
    group.DeleteObject(true);
    EXPECT_EQ(gSDK->FindAuxRecord(owner, 0x51424F58), record);
    EXPECT_EQ(Doc().CheckTree(), "");
}

TEST_F(DocumentStoresTest, DeletingAContainerThatHoldsAnAuxiliaryRecordReadsNoFreedMemory) {
    // Put there behind the selectors' back: the delete walk must still be sound.
    const QNObjectHandle owner = Locus();
    KVGroupObj group;
    const QNObjectHandle record = gSDK->NewAuxRecord(owner, 7, 100);
    const QNObjectHandle after = Locus();
    Doc().AppendMember(Doc().Find(group.GetHandle()), Doc().Find(record));
    Doc().AppendMember(Doc().Find(group.GetHandle()), Doc().Find(after));
    group.DeleteObject(true);
    EXPECT_TRUE(Doc().IsTombstone(after)) << "the walk went on past the freed record";
    EXPECT_EQ(Doc().CheckTree(), "");
}

// A symbol instance inside its own definition, directly, through groups or through another
// symbol, made every walk of its bounds recurse until the stack ran out.
TEST_F(DocumentStoresTest, NoDefinitionComesToHoldItself) {
    KVSymbolDefObj door("Door");
    KVGroupObj leaf;
    door.AddObject(leaf.GetHandle());
    leaf.AddObject(Locus(1, 2));
    KVSymbolObj instance("Door", KVPoint2D(10, 0), 0);
    ASSERT_NE(instance.GetHandle(), nullptr);
    const QNObjectHandle layer = KVLayerObj::GetActiveLayer();

    instance.InsertInto(door.GetHandle());
    instance.InsertInto(leaf.GetHandle());
    door.AddMember(instance.GetHandle());
    EXPECT_EQ(ParentOf(instance.GetHandle()), layer) << "refused: the definition would hold itself";

    // Through a second definition that shows the first.
    KVSymbolDefObj frame("Frame");
    KVSymbolObj inner("Door", KVPoint2D(0, 0), 0);
    inner.InsertInto(frame.GetHandle());
    ASSERT_EQ(ParentOf(inner.GetHandle()), frame.GetHandle());
    KVSymbolObj framed("Frame", KVPoint2D(0, 0), 0);
    framed.InsertInto(leaf.GetHandle());
    EXPECT_EQ(ParentOf(framed.GetHandle()), layer);
    // A group holding an instance goes nowhere inside the instance's definition either.
    KVGroupObj carrier;
    carrier.AddObject(framed.GetHandle());
    carrier.InsertInto(leaf.GetHandle());
    EXPECT_EQ(ParentOf(carrier.GetHandle()), layer);

    // Placing an instance while the current group lies inside its definition is refused too.
    Doc().EnterGroup(leaf.GetHandle());
    EXPECT_EQ(KVSymbolObj("Door", KVPoint2D(0, 0), 0).GetHandle(), nullptr);
    EXPECT_EQ(KVSymbolObj("Frame", KVPoint2D(0, 0), 0).GetHandle(), nullptr);
    Doc().EnterGroup(nullptr);

    const KVFC::Math::KVRectangle2D bounds = framed.GetObjectBounds();
    EXPECT_EQ(bounds.GetTopLeft(), KVPoint2D(1, 2));
    EXPECT_EQ(Doc().CheckTree(), "");
}

// Formats and worksheets kept names of their own beside the document's index.
TEST_F(DocumentStoresTest, OneNameIndexOverEveryKind) {
    const QNObjectHandle format = Format("Walls");
    ASSERT_NE(format, nullptr);
    // 168 makes no class over a format's name: the wrapper takes the fallback class.
    EXPECT_EQ(KVClass("walls").GetIndex(), gSDK->GetFallbackClass());
    EXPECT_EQ(KVClass::GetClassIndex("Walls"), -1);
    EXPECT_EQ(Named("WALLS"), format) << "201";
    EXPECT_EQ(gSDK->GetObjectByName("walls"), format) << "slot 235";
    EXPECT_EQ(Text(KVObject(format).GetObjectName()), "Walls") << "108";
    TXString name;
    gSDK->GetObjectName(format, name);
    EXPECT_EQ(Text(name), "Walls") << "slot 237";

    const QNObjectHandle sheet = KorvaneSim::GetWorksheets().Create("Sheet", {{"a", "b"}});
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(Named("sheet"), sheet);
    EXPECT_EQ(gSDK->GetObjectByName("SHEET"), sheet);
    EXPECT_EQ(Text(KVObject(sheet).GetObjectName()), "Sheet");
    // One index: no kind takes a name another holds, and renaming through 109 keeps it in step.
    EXPECT_EQ(KorvaneSim::GetWorksheets().Create("WALLS", {}), nullptr);
    EXPECT_EQ(KorvaneSim::GetRecords().CreateFormat("sheet"), nullptr);
    EXPECT_EQ(KVSymbolDefObj("Sheet").GetHandle(), nullptr);
    KVObject(format).SetObjectName("Partitions");
    EXPECT_EQ(Named("Walls"), nullptr);
    EXPECT_EQ(Named("partitions"), format);
    EXPECT_EQ(KorvaneSim::GetRecords().FindFormat("PARTITIONS"), format);
    EXPECT_NE(KVClass("Walls").GetIndex(), gSDK->GetFallbackClass()) << "the name is free again";

    const std::string dump = Doc().Dump();
    EXPECT_NE(dump.find("Format #" + std::to_string(KVObject::GetInternalIndex(format)) + " \"Partitions\""),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("Worksheet #" + std::to_string(KVObject::GetInternalIndex(sheet)) + " \"Sheet\""),
              std::string::npos)
        << dump;
}

// KVRecordFormatObj(name) for a name a symbol definition or a class held made a second object of
// that name.
TEST_F(DocumentStoresTest, AFormatNameHeldByAnotherKindMakesNoFormat) {
    const QNObjectHandle door = KVSymbolDefObj("Door").GetHandle();
    const QNObjectHandle walls = KVObject::GetObjectFromInternalIndex(KVClass("Walls").GetIndex());
    const QNObjectHandle plan = KVLayerObj("Plan").GetHandle();
    const size_t objects = Doc().ObjectCount();
    const std::string before = Doc().Dump();
    for (const char* name : {"Door", "walls", "PLAN"}) {
        SCOPED_TRACE(name);
        KVRecordFormatObj format{TXString(name)};
        EXPECT_EQ(format.GetHandle(), nullptr);
        EXPECT_EQ(KorvaneSim::GetRecords().FindFormat(name), nullptr);
    }
    EXPECT_EQ(Doc().Dump(), before) << "nothing made";
    EXPECT_EQ(Doc().ObjectCount(), objects);
    EXPECT_EQ(Named("door"), door);
    EXPECT_EQ(Named("Walls"), walls);
    EXPECT_EQ(Named("plan"), plan);
}

// A deleted record answered 136 (also one of a deleted owner) and a deleted format 201, and
// neither counted as a use of a tombstone.
TEST_F(DocumentStoresTest, DeletedRecordsAndFormatsAreUnreachable) {
    AllowTombstoneUses();
    const QNObjectHandle format = Format("Tags");
    const QNObjectHandle owner = Locus();
    const QNObjectHandle first = Record(format, owner);
    const QNObjectHandle hole = Locus();
    KVObject(owner).AttachAuxObject(hole);
    const QNObjectHandle second = Record(format, owner);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    // 77 from a record walks its owner's list, records and other entries alike; 78 walks back.
    EXPECT_EQ(KVObject(first).GetNextObject(), hole);
    EXPECT_EQ(KVObject(hole).GetNextObject(), second);
    EXPECT_EQ(KVObject(second).GetPrevObject(), hole);
    EXPECT_EQ(KVObject(owner).FindAuxObject(kRecordType, first), second);
    EXPECT_EQ(OwnerOf(first), owner);

    KVObject(first).DeleteObject(true);
    EXPECT_EQ(KVObject(owner).FindAuxObject(kRecordType, nullptr), second) << "136 skips nothing, finds no tombstone";
    const size_t uses = Doc().TombstoneUses();
    EXPECT_EQ(HX_GetObjectDefinition(Callback(), first), nullptr);
    EXPECT_EQ(Doc().TombstoneUses(), uses + 1) << "naming a deleted record is a use of a tombstone";

    KVObject(owner).DeleteObject(true);
    EXPECT_TRUE(Doc().IsTombstone(second)) << "the owner's records go with it";
    EXPECT_EQ(KVObject(owner).FindAuxObject(kRecordType, nullptr), nullptr);
    EXPECT_EQ(Doc().TombstoneUses(), uses + 2);

    // A deleted format: out of the name index, its records with it.
    const QNObjectHandle other = Locus();
    const QNObjectHandle kept = Record(format, other);
    KVObject(format).DeleteObject(true);
    EXPECT_EQ(Named("Tags"), nullptr);
    EXPECT_EQ(KVRecordFormatObj::GetFormatHandle("tags"), nullptr);
    EXPECT_TRUE(Doc().IsTombstone(kept));
    EXPECT_EQ(KVObject(other).FindAuxObject(kRecordType, nullptr), nullptr);
    EXPECT_EQ(Format("Tags") != nullptr, true) << "the name is free again";
    EXPECT_EQ(Doc().CheckTree(), "");
}

// KVObject::FindRecord and KVRecordObj::FindRecordByName: the records attached to an object,
// by their format's name without regard to case.
TEST_F(DocumentStoresTest, RecordsAreFoundByTheirFormatsName) {
    const QNObjectHandle door = Format("Door"), doors = Format("Doors"), window = Format("Window");
    const QNObjectHandle owner = Locus();
    const QNObjectHandle a = Record(window, owner);
    KVObject(owner).AttachAuxObject(Locus());  // not a record: passed over
    const QNObjectHandle b = Record(doors, owner);
    const QNObjectHandle c = Record(door, owner);
    const QNObjectHandle d = Record(door, owner);
    const KVObject object(owner);

    EXPECT_EQ(object.FindRecord("door", nullptr), c);
    EXPECT_EQ(object.FindRecord("DOOR", c), d) << "after the one given";
    EXPECT_EQ(object.FindRecord("Door", d), nullptr);
    EXPECT_EQ(object.FindRecord("Doors", nullptr), b) << "a longer name is another name";
    EXPECT_EQ(object.FindRecord("Do", nullptr), nullptr) << "and so is a shorter one";
    EXPECT_EQ(object.FindRecord("window", nullptr), a);
    EXPECT_EQ(object.FindRecord("Window", a), nullptr);
    EXPECT_EQ(object.FindRecord("Roof", nullptr), nullptr);
    EXPECT_EQ(KVObject(Locus()).FindRecord("Door", nullptr), nullptr) << "no records at all";
    EXPECT_EQ(KVObject().FindRecord("Door", nullptr), nullptr);

    EXPECT_EQ(KVRecordObj::FindRecordByName(owner, "DOORS"), b);
    EXPECT_EQ(KVRecordObj::FindRecordByName(owner, "door"), c);
    EXPECT_EQ(KVRecordObj::FindRecordByName(owner, "Doo"), nullptr);
    EXPECT_EQ(KVRecordObj::FindRecordByName(owner, "Roof"), nullptr);
    EXPECT_EQ(KVRecordObj::FindRecordByName(nullptr, "Door"), nullptr);

    // A deleted record is found no more; the next of its name is.
    KVObject(c).DeleteObject(true);
    EXPECT_EQ(object.FindRecord("Door", nullptr), d);
    EXPECT_EQ(KVRecordObj::FindRecordByName(owner, "door"), d);
}

}  // namespace
