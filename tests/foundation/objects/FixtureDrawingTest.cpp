// A drawing of every kind the document wrappers make, built through them: its dump is a golden
// file, and the build survives every failing host allocation.
#include <gtest/gtest.h>

#include <string>

#include "GoldenFile.h"
#include "HostFixture.h"
#include "SimDocument.h"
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
    outer.AddObject(inner.GetHandle());
    KVLocus2DObj marker(KVPoint2D(1, 1));
    inner.AddObject(marker.GetHandle());
    KVTextBlockObj caption("Caption", KVPoint2D(2, 8));
    caption.SetTextSize(0, 3, 18);
    // Texts past the strings' inline room take blocks of the host partition.
    caption.AppendText(" of the dialog layout that the builder keeps in this drawing, with every control placed "
                       "as an object of its own and a frame around the whole of it, measured and named");
    const TXString read = caption.GetText();
    KVObject(caption.GetHandle()).SetObjectName(read.GetLength() > 130 ? "LongCaption" : "ShortCaption");
    inner.AddObject(caption.GetHandle());
    KVObjectAttr(outer.GetHandle()).SetFillNone();
    KVObject(outer.GetHandle()).SetObjectClass(walls);

    KVPolygon2DObj room(Square(0, 0, 10));
    KVObject(room.GetHandle()).SetObjectName("Room");
    KVPolygon2DObj pillar(Square(4, 4, 2));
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
    KVSymbolObj first("Door", KVPoint2D(10, 0), 90);
    first.SetVariable101(3);
    KVFC::Math::KVTransformMatrix m;
    m.RotateAboutZ(45);
    m.Translate(0, 10, 0);
    KVSymbolObj second(door, m);
    second.InsertInto(plan.GetHandle());
    KVObject(second.GetHandle()).SetSelected(true);
}

class FixtureDrawingTest : public HostFixture {};

TEST_F(FixtureDrawingTest, DumpMatchesTheGoldenFile) {
    BuildFixtureDrawing();
    EXPECT_EQ(KorvaneSim::GetDocument().CheckTree(), "");
    EXPECT_TRUE(MatchesGolden("document/fixture_drawing.txt", KorvaneSim::GetDocument().Dump()));
}

TEST_F(FixtureDrawingTest, EveryFailingAllocationIsSurvived) {
    KVMM::Partition* partition = Host().MainPartition();
    const uint64_t start = partition->AllocationCount();
    BuildFixtureDrawing();
    const uint64_t clean = partition->AllocationCount() - start;
    ASSERT_GT(clean, 0u) << "the build allocates through the host partition";
    for (uint64_t n = 1; n <= clean; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(clean) + " fails");
        KorvaneSim::ResetDocument();
        const size_t blocks = partition->LiveBlocks();
        partition->FailNthAllocation(n);
        BuildFixtureDrawing();
        partition->FailNthAllocation(0);
        EXPECT_EQ(partition->LiveBlocks(), blocks) << "no leak";
        EXPECT_EQ(KorvaneSim::GetDocument().CheckTree(), "");
    }
}

}  // namespace
