// A drawing of every kind the document wrappers make, built through them (the kinds no wrapper
// makes are placed by the host and then worked on through them): its dump is a golden file, and
// the build survives every failing host allocation.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "../plugin_support/TestExtensionEntry.h"
#include "GoldenFile.h"
#include "HostFixture.h"
#include "SimDocument.h"
#include "SimParametricDefinitions.h"
#include "SimPluginObjects.h"
#include "SimWorksheets.h"
#include "foundation/objects/KVLine2DObj.h"
#include "foundation/objects/KVMeshCreator.h"
#include "foundation/objects/KVParametricObj.h"
#include "foundation/objects/KVRecordFormatObj.h"
#include "foundation/objects/KVRecordObj.h"
#include "foundation/plugin_support/KVExtensionParametric.h"
#include "foundation/plugin_support/KVParametric_EventSink.h"
#include "foundation/math/KVPolygon2D.h"
#include "foundation/objects/KVArcObj.h"
#include "foundation/objects/KVClass.h"
#include "foundation/objects/KVGroupObj.h"
#include "foundation/objects/KVLayerObj.h"
#include "foundation/objects/KVLocus2DObj.h"
#include "foundation/objects/KVLocus3DObj.h"
#include "foundation/objects/KVPolygon2DObj.h"
#include "foundation/objects/KVPolygon3DObj.h"
#include "foundation/objects/KVSymbolObj.h"
#include "foundation/objects/KVTextBlockObj.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXVertices.h"

using namespace KVFC::KVObjects;
using KVFC::Math::KVPoint2D;
using KVFC::Math::KVPoint3D;
using KVFC::Math::KVPolygon2D;
using KVFC::Tools::CRGBColor;

namespace {

namespace T = KorvaneSim::SimType;
using namespace KVFC::PluginSupport;

// The fixture's plug-in object: a frame whose recalculation draws its base line, its label's
// text and a mark at its width.
class FixtureObjectSink : public KVParametric_EventSink {
public:
    using KVParametric_EventSink::KVParametric_EventSink;
    // Reads the Width and Label parameters of the object this sink belongs to. It then makes a
    // line from the origin to (width, 0), a text block at (0, 1) and a locus at (width, 0). The
    // three wrappers are local and are dropped on return, so the objects they made are all that
    // the run leaves behind.
    int32_t OnRecalculate() override {
        KVParametricObj object(GetObjectHandle());
        const double width = object.GetParamReal(TXString("Width"));
        KVLine2DObj base(KVPoint2D(0, 0), KVPoint2D(width, 0));
        KVTextBlockObj label(object.GetParamString(TXString("Label")), KVPoint2D(0, 1));
        label.SetTextStyle(0, 5, 1);
        KVLocus2DObj mark(KVPoint2D(width, 0));
        return 0;
    }
};

// The 10000 here recurs as the second field of each row of kFrameParams.
const SParametricDefinitionByID kFrameDefinition = {10000, 1, Korvane::Extension::kParametricSubType_Linear, 1, 0, 1, 0, 1, 0};
// Label and Width are the names OnRecalculate reads and BuildFixtureDrawing sets. Their defaults
// are "none" and "1", and the all-null row ends the table.
const SParamDefinitionByID kFrameParams[] = {
    {"Label", 10000, 1, "none", "none", 4, 0},
    {"Width", 10000, 2, "1", "1", 3, 0},
    {nullptr, 0, 0, nullptr, nullptr, 0, 0},
};

class FixtureObject : public KVExtensionParametric {
public:
    static constexpr KVIID kClassID = "{A0000028-0000-0000-0000-000000000001}"_kviid;
    static constexpr KVIID kKind = Korvane::kKindParametric;
    explicit FixtureObject(HostCallbackPtr callback) : KVExtensionParametric(callback, kFrameDefinition, kFrameParams, nullptr) {}
    // fName is assigned on every call and a reference to it is returned, so the reference outlives
    // the call. This is the name that KVParametricObj(TXString("FixtureFrame"), track) asks for.
    TXString& GetUniversalName() override {
        fName = "FixtureFrame";
        return fName;
    }
    int32_t QueryExtensionValue() override { return 1; }
    // Makes a new sink on each call. With std::nothrow, a failed allocation yields nullptr instead
    // of an exception.
    Korvane::Extension::IParametricEventSink* CreateParametricEventSink(IKVUnknown* parent) override {
        return new (std::nothrow) FixtureObjectSink(parent);
    }

private:
    TXString fName;
};

// A kind no wrapper makes, placed by the host in the current group.
QNObjectHandle Place(const KorvaneSim::SimDrawObject& object) { return KorvaneSim::GetDocument().Add(object); }

// WorldRect takes its edges in the order top, left, bottom, right, so the arguments are reordered
// here. For example, Box(kRectangle, 0, 20, 4, 22) gives top 22, left 0, bottom 20 and right 4.
QNObjectHandle Box(int16_t type, double left, double bottom, double right, double top) {
    KorvaneSim::SimDrawObject box;
    box.type = type;
    box.bounds = WorldRect{top, left, bottom, right};
    return Place(box);
}

// The vertices run counterclockwise from (x, y) and the polygon is closed. For example, Square(4,
// 4, 2) gives (4,4), (6,4), (6,6), (4,6), which is the pillar lying inside the 0 to 10 room.
KVPolygon2D Square(double x, double y, double size) {
    KVPolygon2D polygon;
    polygon.AddVertex(KVPoint2D(x, y));
    polygon.AddVertex(KVPoint2D(x + size, y));
    polygon.AddVertex(KVPoint2D(x + size, y + size));
    polygon.AddVertex(KVPoint2D(x, y + size));
    polygon.SetClosed(true);
    return polygon;
}

// Classes with attributes, three layers, nested groups, a symbol with two instances, a polyline
// with a hole and one object of every other kind the wrappers create.
void BuildFixtureDrawing() {
    KVClass walls("Walls");
    KVClassAttr wallAttr = walls.GetClassAttr();
    wallAttr.SetPenForeColor(CRGBColor(255, 0, 0));
    wallAttr.SetLineWeight(14);
    wallAttr.SetFillPattern(KVPattern(0, true));
    KVClass doors("Doors");
    doors.GetClassAttr().SetPenPattern(KVPattern(2, false));
    walls.SetDefinitionText("the outer walls of the building, drawn with a heavy red pen and filled with nothing, "
                            "so that the rooms inside them show their own fills and hatches undisturbed");

    KVLayerObj plan("Plan");
    KVLayerObj sheet("Sheet", 2);
    sheet.SetLayerScale(50);

    KVGroupObj outer;
    outer.SetObjectName("Outer");
    KVGroupObj inner;
    // inner is put into outer before either group gets members, so the marker and caption are
    // nested two deep.
    outer.AddObject(inner.GetHandle());
    KVLocus2DObj marker(KVPoint2D(1, 1));
    inner.AddObject(marker.GetHandle());
    KVTextBlockObj caption("Caption", KVPoint2D(2, 8));
    caption.SetTextSize(0, 3, 18);
    // Texts past the strings' inline room take blocks of the host partition.
    caption.AppendText(" of the dialog layout that the builder keeps in this drawing, with every control placed "
                       "as an object of its own and a frame around the whole of it, measured and named");
    // "Caption" plus the appended text comes to well over 130 characters when the append succeeds,
    // which gives LongCaption. The name follows what reads back, so a shorter text still gets a
    // name. Only the golden test compares the dump.
    const TXString read = caption.GetText();
    KVObject(caption.GetHandle()).SetObjectName(read.GetLength() > 130 ? "LongCaption" : "ShortCaption");
    inner.AddObject(caption.GetHandle());
    KVObjectAttr(outer.GetHandle()).SetFillNone();
    KVObject(outer.GetHandle()).SetObjectClass(walls);

    KVPolygon2DObj room(Square(0, 0, 10));
    KVObject(room.GetHandle()).SetObjectName("Room");
    KVPolygon2DObj pillar(Square(4, 4, 2));
    // Both squares are turned into polylines, and the pillar's polyline is attached to the room's
    // as an auxiliary object. This makes the polyline with a hole.
    const QNObjectHandle outline = HX_ConvertToPolyline(gCurrentHostCallback, room.GetHandle(), 0);
    const QNObjectHandle hole = HX_ConvertToPolyline(gCurrentHostCallback, pillar.GetHandle(), 0);
    KVObject(outline).AttachAuxObject(hole);
    KVObjectAttr(outline).SetPenForeColor(CRGBColor(0, 0, 255));

    KVArcObj circle(KVPoint2D(20, 20), 5);
    KVArcObj arc(KVFC::Math::KVArc2D(KVPoint2D(30, 20), 4, 45, 90));
    KVLocus3DObj spot(KVPoint3D(1, 2, 3));
    KVPolygon3DObj path;
    path.AddVertex(0, 0, 0, false);
    path.AddVertex(5, 0, 1, false);
    path.AddVertex(5, 5, 2, true);

    KVSymbolDefObj door("Door");
    KVGroupObj leaf;
    door.AddObject(leaf.GetHandle());
    leaf.AddObject(KVLocus2DObj(KVPoint2D(0, 0)).GetHandle());
    door.AddObject(KVArcObj(KVPoint2D(0, 0), 1).GetHandle());
    door.SetInsertMode(2);
    // One instance is made by name at (10, 0) turned 90. The other is made from the definition
    // with a matrix that rotates 45 about Z and then moves by (0, 10, 0); it is moved onto the
    // Plan layer and selected.
    KVSymbolObj first("Door", KVPoint2D(10, 0), 90);
    first.SetVariable101(3);
    KVFC::Math::KVTransformMatrix m;
    m.RotateAboutZ(45);
    m.Translate(0, 10, 0);
    KVSymbolObj second(door, m);
    second.InsertInto(plan.GetHandle());
    KVObject(second.GetHandle()).SetSelected(true);

    // A line, the three boxes (turned through the wrappers), a mesh, a CSG solid, an extrude and a
    // viewport that a group's scale comes from.
    KVLine2DObj baseline(KVPoint2D(0, -5), KVPoint2D(20, -5));
    KVObject(baseline.GetHandle()).SetObjectName("Baseline of the whole dialog layout, drawn the full width");
    KVObjectAttr(baseline.GetHandle()).SetPenForeColor(CRGBColor(0, 128, 0));
    // The rectangle spans 0 to 4 by 20 to 22, so (2, 21) is its centre, and the 30 turn is about
    // that point.
    KVObject(Box(T::kRectangle, 0, 20, 4, 22)).RotateObject(KVPoint2D(2, 21), 30);
    const QNObjectHandle oval = Box(T::kOval, 5, 20, 9, 23);
    KVObjectAttr(oval).SetFillPattern(KVPattern(2, true));
    KVObject(Box(T::kRoundedRect, 10, 20, 12, 21)).MoveObject(1, -1);
    KVMeshCreator mesh;
    mesh.AddVertex(KVPoint3D(0, 0, 0), KVPoint2D(0, 0), KVPoint3D(0, 0, 1));
    mesh.AddVertex(KVPoint3D(4, 0, 0), KVPoint2D(1, 0), KVPoint3D(0, 0, 1));
    mesh.AddVertex(KVPoint3D(4, 4, 1), KVPoint2D(1, 1), KVPoint3D(0, 0, 1));
    mesh.AddVertex(KVPoint3D(0, 4, 1), KVPoint2D(0, 1), KVPoint3D(0, 0, 1));
    // Faces name vertices by the order of AddVertex, 0 to 3.
    mesh.AddFace(0, 1, 2, 3);
    mesh.AddFace(0, 2, 3, 3);
    mesh.CreateMesh();
    KorvaneSim::SimDrawObject solid;
    solid.type = T::kSolid;
    // The host places the solid and the simulator writes its four vertices directly. Only the move
    // goes through the wrapper.
    const QNObjectHandle solidHandle = Place(solid);
    KorvaneSim::GetDocument().SetRecordVertices(KorvaneSim::GetDocument().Find(solidHandle),
                                                {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 2}});
    KVObject(solidHandle).MoveObject3D(30, 0, 0);
    KorvaneSim::SimDrawObject extrude;
    extrude.type = T::kExtrude;
    const QNObjectHandle extrudeHandle = Place(extrude);
    KVPolygon2DObj profile(Square(0, 0, 2));
    // The profile goes inside the extrude before the extrude's matrix is set to the offset (40, 0,
    // 3).
    KVObject(profile.GetHandle()).InsertInto(extrudeHandle);
    KVFC::Math::KVTransformMatrix lift;
    lift.SetOffset(40, 0, 3);
    KVObject(extrudeHandle).SetTransformMatrix(lift);
    KorvaneSim::SimDrawObject viewportObject;
    viewportObject.type = T::kViewport;
    const QNObjectHandle viewport = Place(viewportObject);
    KVObject(viewport).SetObjectName("Detail view");
    HXValueBlock scale{};
    const double viewportScale = 10;
    // memcpy writes the double's bytes into the payload without converting its type.
    std::memcpy(scale.payload, &viewportScale, sizeof viewportScale);
    scale.tag = 3;
    KorvaneSim::GetDocument().PlantVariable(viewport, 1003, scale);
    KVGroupObj annotations;
    KVObject(annotations.GetHandle()).SetObjectName("Annotations");
    // Set in the simulator's record of the group, with no wrapper call: this is where the group's
    // scale is taken from the viewport.
    KorvaneSim::GetDocument().Find(annotations.GetHandle())->associated = viewport;

    // A named format with a record of it on the room, and a worksheet.
    KVRecordFormatObj doorData{TXString("Door Data")};
    doorData.AddFieldText("Maker", "a maker of doors whose name, with the town and the street of the workshop where the doors "
                                   "are made, is long enough to take a block of the host's partition");
    doorData.AddFieldText("Finish", "oiled oak on both faces, the edges lipped with the same oak and the frame painted in the "
                                    "colour of the wall it stands in, unless the schedule says otherwise");
    doorData.AddFieldLong("Count", 2);
    doorData.AddFieldReal("Width", 0.9);
    doorData.AddFieldBool("Fire rated", true);
    doorData.SetFieldFirstFlag(1, true);
    // The record is attached to outline, the polyline made from the room, not to the room polygon
    // itself.
    KVRecordObj doorRecord(doorData.GetHandle(), outline, true);
    doorRecord.SetFieldValueString(0, "the second maker, whose name is just as long as the first one, with a town, a "
                                      "street and a workshop of its own, and a little more besides to make it longer");
    // Finish becomes its own value, then ", ", then the Maker value just written to field 0. This
    // gives a text longer than either.
    doorRecord.SetFieldValueString(1, doorRecord.GetFieldValueString(1) + TXString(", ") + doorRecord.GetFieldValueString(0));
    doorRecord.SetFieldValueLong(2, 4);
    // Notes on the door: a long text in a field each, read back, marked and written again.
    for (int i = 1; i <= 24; ++i) {
        const TXString number(std::to_string(i).c_str());
        doorData.AddFieldText(TXString("Note ") + number,
                              TXString("note ") + number +
                                  TXString(": the door swings into the room and closes against a rebate in the frame; "
                                           "the hinges, the lock and the handle come from the maker named above"));
    }
    // Fields 0 to 4 are Maker, Finish, Count, Width and Fire rated, so the 24 notes hold fields 5
    // through 28, which this loop covers exactly. Field 5 holds note 1, so its Left(7) is "note
    // 1:". Fields 5, 10, 15, 20 and 25 each add one such piece to the caption, through a new
    // wrapper on the caption's handle.
    for (size_t field = 5; field < 29; ++field) {
        const TXString note = doorRecord.GetFieldValueString(field);
        doorRecord.SetFieldValueString(field, note + TXString(", as fitted"));
        if (field % 5 == 0) KVTextBlockObj(caption.GetHandle()).AppendText(TXString(" / ") + note.Left(7));
    }
    // The rows differ in length: the last has two cells, the others three.
    KorvaneSim::GetWorksheets().Create("Door Schedule", {{"Door", "Width", "Maker"}, {"D1", "0.9", "first"}, {"D2", "1.2"}});

    // A plug-in object placed along a path: its path group, its record and what its recalculation
    // made are inside it.
    const QNObjectHandle track = KVPolygon2DObj(Square(50, 0, 3)).GetHandle();
    // The frame is found by the universal name FixtureObject returns and is placed along the track
    // square at (50, 0).
    KVParametricObj frame(TXString("FixtureFrame"), track);
    frame.SetParamString(TXString("Label"), "the frame's label, which names the dialog the frame stands for, the "
                                            "pane it sits in and the controls inside it, long enough for a block");
    frame.SetParamReal(TXString("Width"), 2.5);
    frame.SetParamVisible(0, false);
    frame.MoveObject(50, 5);
    // A drain follows each ResetObject, so the second run, with the label extended by ", placed",
    // starts only after the first has been drained.
    frame.ResetObject();
    KorvaneSim::GetPluginObjects().DrainRecalculations();
    // A second run replaces what the first made.
    frame.SetParamString(TXString("Label"), frame.GetParamString(TXString("Label")) + TXString(", placed"));
    frame.ResetObject();
    KorvaneSim::GetPluginObjects().DrainRecalculations();
}

class FixtureDrawingTest : public HostFixture {
protected:
    // Registering the module is what makes "FixtureFrame" known. The current callback is set here
    // because the builder's HX_ConvertToPolyline calls read gCurrentHostCallback.
    void SetUp() override {
        HostFixture::SetUp();
        Host().RegisterModule(Host().AttachModule(&TestExtensionEntry<FixtureObject>::Entry));
        SetCurrentHostCallback(Callback());
    }
    void TearDown() override {
        // Pending recalculations are drained before the definitions are released, so none is still
        // queued once its definition is gone.
        KorvaneSim::GetPluginObjects().DrainRecalculations();
        Host().ReleaseDefinitions();
        HostFixture::TearDown();
    }
    // A fresh document with the definitions' formats in it again.
    void ResetDocument() {
        // The definitions are released before the document is replaced and built again after it.
        // The callback is then set again for the new document, as the builder reads it from the
        // global.
        Host().ReleaseDefinitions();
        KorvaneSim::ResetDocument();
        KorvaneSim::BuildParametricDefinitions(Host());
        SetCurrentHostCallback(Callback());
    }
};

// The tree is checked first, so a broken structure is reported apart from any difference in the
// dump.
TEST_F(FixtureDrawingTest, DumpMatchesTheGoldenFile) {
    BuildFixtureDrawing();
    EXPECT_EQ(KorvaneSim::GetDocument().CheckTree(), "");
    EXPECT_TRUE(MatchesGolden("document/fixture_drawing.txt", KorvaneSim::GetDocument().Dump()));
}

TEST_F(FixtureDrawingTest, EveryFailingAllocationIsSurvived) {
    KVMM::Partition* partition = Host().MainPartition();
    // The clean build's allocation count on the main partition sets how many single failures the
    // loop tries.
    const uint64_t start = partition->AllocationCount();
    BuildFixtureDrawing();
    const uint64_t clean = partition->AllocationCount() - start;
    // With fewer than 100 allocations the loop would try too few failure points to be worth
    // running.
    ASSERT_GE(clean, 100u) << "long names and texts, records and meshes work the host partition";
    // Each pass makes a different allocation fail. For example, if the clean build made 250
    // allocations, there are 250 builds, the n-th failing its n-th allocation.
    for (uint64_t n = 1; n <= clean; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(clean) + " fails");
        ResetDocument();
        // Live blocks are counted after the reset, so a leak is measured against a fresh document
        // and not against earlier passes.
        const size_t blocks = partition->LiveBlocks();
        partition->FailNthAllocation(n);
        BuildFixtureDrawing();
        // n starts at 1, and the count is set to 0 here before the leak and tree checks and the
        // next ResetDocument.
        partition->FailNthAllocation(0);
        // The failed build must hand back every block it took, on every path the failure leads to.
        EXPECT_EQ(partition->LiveBlocks(), blocks) << "no leak";
        // CheckTree returns an empty string for a sound tree, so a half-built drawing must still
        // leave parents, owners and lists consistent.
        EXPECT_EQ(KorvaneSim::GetDocument().CheckTree(), "");
    }
}

}  // namespace
