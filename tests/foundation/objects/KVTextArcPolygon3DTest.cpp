// Text blocks, arcs, 3D polygons and loci over the simulated document.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimDocument.h"
#include "SimSDK.h"
#include "foundation/objects/KVArcObj.h"
#include "foundation/objects/KVLocus2DObj.h"
#include "foundation/objects/KVLocus3DObj.h"
#include "foundation/objects/KVPolygon3DObj.h"
#include "foundation/objects/KVTextBlockObj.h"
#include "korvane/ISDK.h"
#include "sdk/HXTextBlocks.h"
#include "sdk/HXVertices.h"

using namespace KVFC::KVObjects;
using KVFC::Math::KVPoint2D;
using KVFC::Math::KVPoint3D;
using KVFC::Math::KVPolygon2D;
using KVFC::Math::KVPolygon3D;
using KVFC::Math::KVTransformMatrix;

namespace {

// Exercises the text block, arc, 3D polygon and locus wrappers against the simulated document
// returned by KorvaneSim::GetDocument. Each test builds objects through a wrapper and reads them
// back, either through the wrapper or from the simulated draw object found by its handle. Some
// tests replace one host row with Host().Install to control what the wrapper receives, such as a
// text buffer's reported size or the flag passed with each 3D vertex. Obj dereferences Find's
// result without a check, so it needs a handle that is still in the document.
class KVTextArcTest : public HostFixture {
protected:
    KorvaneSim::SimDocument& Doc() { return KorvaneSim::GetDocument(); }
    KorvaneSim::SimDrawObject& Obj(QNObjectHandle h) { return *Doc().Find(h); }
    // Copies the characters into a std::string so the expectations compare content, not pointers.
    std::string Text(const KVTextBlockObj& t) { return t.GetText().GetCharPtr(); }
};

TEST_F(KVTextArcTest, TextBlocksAreMadeFilledAndEdited) {
    KVTextBlockObj caption("Name", KVPoint2D(2, 3));
    EXPECT_EQ(Text(caption), "Name");
    EXPECT_EQ(caption.GetTextOrigin(), KVPoint2D(2, 3));
    EXPECT_TRUE(caption.AppendText("!"));
    EXPECT_TRUE(caption.InsertText(">", 0));
    EXPECT_EQ(Text(caption), ">Name!");
    EXPECT_FALSE(caption.InsertText("", 1)) << "an empty text changes nothing";
    // Removes the one character at index 0, the ">" put there by InsertText.
    caption.DeleteText(0, 1);
    EXPECT_EQ(Text(caption), "Name!");

    // The new size reaches index 1 but not index 2, where the size that was already there, 12,
    // remains.
    caption.SetTextSize(0, 2, 20);
    caption.SetTextStyle(1);
    caption.SetTextFont(3);
    EXPECT_EQ(caption.GetTextSize(1), 20);
    EXPECT_EQ(caption.GetTextSize(2), 12);
    EXPECT_EQ(caption.GetTextStyle(4), 1);
    // A point just right of the origin falls inside the text, so the font set for the whole block
    // is found there.
    EXPECT_EQ(caption.GetTextFontAtPoint(KVPoint2D(2.1, 3)), 3);
    caption.SetTextColor(KVFC::Tools::CRGBColor(255, 0, 0));
    EXPECT_EQ(caption.GetTextColor(0).GetRed(), 255);
    // The test expects 72 to come back as 25.4, that is, scaled by 25.4 / 72.
    caption.SetTextSizeConverted(0, 1, 72);
    EXPECT_NEAR(caption.GetTextSize(0), 25.4, 1e-12);

    // Turning the fixed width on is seen both in the wrapper's answer and in the simulated
    // object's widthMode of 2.
    caption.SetTextWidth(40, true);
    bool fixed = false;
    EXPECT_TRUE(caption.GetTextWidthMode(nullptr, fixed));
    EXPECT_EQ(Obj(caption.GetHandle()).widthMode, 2);
    caption.SetTextWidth(40, false);
    EXPECT_FALSE(caption.GetTextWidthMode(nullptr, fixed));
    // The out-parameter is written even when the mode is off, so its earlier value does not
    // survive.
    EXPECT_FALSE(fixed);
    caption.SetTextBlockValueOne(1);
    caption.SetTextBlockValueThree(1);
    EXPECT_EQ(caption.GetTextBlockValueOne(), 1);
    EXPECT_EQ(caption.GetTextBlockValueThree(), 1);
    EXPECT_TRUE(KVTextBlockObj::IsTextBlockObject(caption.GetHandle()));
}

// An emptied block is made again where it stands, not at (0, 0).
TEST_F(KVTextArcTest, AppendingToAnEmptyBlockRecreatesItInPlace) {
    // Even an empty block gets a handle, with a text length of 0.
    KVTextBlockObj empty("", KVPoint2D(4, 5));
    const QNObjectHandle first = empty.GetHandle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(empty.GetTextLength(), 0);
    EXPECT_TRUE(empty.AppendText("abc"));
    // Appending to an empty block makes a new object, so the handle changes.
    EXPECT_NE(empty.GetHandle(), first);
    EXPECT_EQ(Text(empty), "abc");
    EXPECT_EQ(empty.GetTextOrigin(), KVPoint2D(4, 5));

    // A wrapped block has no creation point of its own: it keeps its origin too.
    KVTextBlockObj moved("x", KVPoint2D(0, 0));
    moved.SetTextOrigin(KVPoint2D(9, 9));
    KVTextBlockObj wrapped(moved.GetHandle());
    // Clearing the text sends the next append down the recreate path, where only the object's
    // current origin can give the position.
    wrapped.ClearText();
    EXPECT_TRUE(wrapped.AppendText("yz"));
    EXPECT_EQ(wrapped.GetTextOrigin(), KVPoint2D(9, 9));
}

TEST_F(KVTextArcTest, GetTextTakesNoMoreThanItAllocated) {
    KVTextBlockObj four("abcd");
    int32_t offered = -1;
    // The row fills the whole offered buffer with 'q' and then reports 1000 bytes written; the
    // result must still stop at what was offered.
    Host().Install<hx::rows::GetText>([&offered](QNObjectHandle, char* buffer, int32_t* size) -> uint8_t {
        offered = *size;
        std::memset(buffer, 'q', static_cast<size_t>(*size));
        *size = 1000;  // more than the buffer
        return 1;
    });
    EXPECT_EQ(Text(four), std::string(13, 'q'));
    EXPECT_EQ(offered, 13) << "three bytes a character and one";

    // A negative reported size yields an empty string.
    Host().Install<hx::rows::GetText>([](QNObjectHandle, char*, int32_t* size) -> uint8_t {
        *size = -5;
        return 1;
    });
    EXPECT_EQ(Text(four), "");
    // With this length, 3 × 2147483647 + 1 does not fit in int32_t, so no buffer is offered.
    Host().Install<hx::rows::GetTextLength>([](QNObjectHandle) -> int32_t { return INT32_MAX; });
    EXPECT_EQ(Text(four), "") << "a buffer the size cannot describe is not taken";
}

TEST_F(KVTextArcTest, ArcsAndCircles) {
    // A radius of -3 is taken by its magnitude: the box is 1 ± 3 across and 2 ± 3 up, and
    // GetRadius gives 3.
    KVArcObj circle(KVPoint2D(1, 2), -3);
    const KorvaneSim::SimDrawObject& o = Obj(circle.GetHandle());
    EXPECT_EQ(o.point.x, 1);
    EXPECT_EQ(o.point.y, 2);
    const WorldRect box = KVArcObj::CircleBox(KVPoint2D(1, 2), -3);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.left, -2);
    EXPECT_EQ(box.bottom, -1);
    EXPECT_EQ(box.right, 4);
    // Both angles start at -1 so the checks prove GetArcAngles wrote them; a full circle reads as
    // 0 and 360.
    double start = -1, sweep = -1;
    circle.GetArcAngles(start, sweep);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(sweep, 360);
    EXPECT_EQ(circle.GetRadius(), 3);
    // Only the new centre is checked here, because the angles are overwritten next.
    circle.SetArc(KVFC::Math::KVArc2D(KVPoint2D(0, 0), 2, 45, 90));
    EXPECT_EQ(circle.GetCenter(), KVPoint2D(0, 0));
    circle.SetArcAngles(10, 20);
    circle.GetArcAngles(start, sweep);
    EXPECT_EQ(start, 10);
    EXPECT_EQ(sweep, 20);
    EXPECT_TRUE(KVArcObj::IsArcObject(circle.GetHandle()));
}

TEST_F(KVTextArcTest, Polygon3DVertexFlagsAndRewrites) {
    std::vector<uint8_t> flags;
    // Records the flag sent with each vertex; for three vertices only the last is flagged.
    Host().Install<hx::rows::Add3DVertex>([&flags](QNObjectHandle, const WorldPt3*, uint8_t flag, uint8_t) {
        flags.push_back(flag);
    });
    KVPolygon3D value;
    value.AddVertex(0, 0, 0);
    value.AddVertex(1, 0, 0);
    value.AddVertex(1, 1, 0);
    KVPolygon3DObj recorded(value);
    EXPECT_EQ(flags, (std::vector<uint8_t>{0, 0, 1}));
    // The rest of the test runs against the simulated document instead of the recording row.
    KorvaneSim::InstallDocument(Host());

    KVPolygon3DObj polygon;
    // Rewriting five vertices with two and then two with five checks that SetPolygon both shrinks
    // and grows the object.
    for (int i = 0; i < 5; ++i) polygon.AddVertex(i, 0, 0, false);
    KVPolygon3D two;
    two.AddVertex(9, 9, 9);
    two.AddVertex(8, 8, 8);
    polygon.SetPolygon(two);
    ASSERT_EQ(polygon.GetVertexCount(), 2);
    EXPECT_EQ(polygon.GetVertexPoint(1), KVPoint3D(8, 8, 8));
    KVPolygon3D five;
    for (int i = 0; i < 5; ++i) five.AddVertex(i, i, i);
    polygon.SetPolygon(five);
    EXPECT_EQ(polygon.GetVertexCount(), 5);
    EXPECT_EQ(polygon.GetVertexPoint(4), KVPoint3D(4, 4, 4));

    KVPolygon3DObj reversed;
    // With the first flag true the points are stored in reverse, so index 0 holds the last point
    // given.
    reversed.AddVertices({KVPoint3D(1, 0, 0), KVPoint3D(2, 0, 0), KVPoint3D(3, 0, 0)}, true, false);
    EXPECT_EQ(reversed.GetVertexPoint(0), KVPoint3D(3, 0, 0));

    KVPolygon3DObj stacked;
    stacked.AddVertex(1, 1, 0, false);
    stacked.AddVertex(1, 1, 5, true);
    KVPolygon2D flat;
    // Both vertices share x and y and differ only in z, so the 2D copy holds the same point twice;
    // duplicates are not merged.
    stacked.GetPolygon(flat);
    ASSERT_EQ(flat.GetVertexCount(), 2u);
    EXPECT_EQ(flat.GetVertexPoint(0), flat.GetVertexPoint(1));

    // The translation is applied to the vertices, (1, 1, 5) becoming (2, 1, 5), and the object's
    // own matrix stays identity.
    stacked.ApplyTransformMatrix(KVTransformMatrix(KVPoint3D(1, 0, 0)));
    EXPECT_EQ(stacked.GetVertexPoint(1), KVPoint3D(2, 1, 5));
    EXPECT_TRUE(stacked.GetTransformMatrix().IsIdentity());
    EXPECT_TRUE(KVPolygon3DObj::IsPolygon3DObject(stacked.GetHandle()));
    EXPECT_FALSE(KVLocus3DObj::IsLocus3DObject(stacked.GetHandle()));
    // A temporary 2D locus checks the type test on a handle that really is a locus.
    EXPECT_TRUE(KVLocus2DObj::IsLocus2DObject(KVLocus2DObj(KVPoint2D(0, 0)).GetHandle()));
}

}  // namespace
