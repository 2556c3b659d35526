/*
 * Tests world rectangles, stored top, left, bottom, right, and their four-corner records: corners,
 * the undefined record, transforms and inverse transforms, bounds, union kept in the first
 * rectangle's frame, and inflation of each side. Corner checks use a 1e-12 tolerance unless given
 * 0.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <utility>

#include "sdk/TransformMatrixUtils.h"
#include "sdk/WorldRectUtils.h"

namespace {
WorldPt Pt(double x, double y) { return WorldPt{y, x}; }

// Points are given x then y, in reading order.
void ExpectPt(const WorldPt& actual, double x, double y, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

// Takes the edges as left, bottom, right, top and reorders them into the record's top, left,
// bottom, right.
WorldRectVerts Upright(double left, double bottom, double right, double top) {
    WorldRectVerts verts;
    return RectVertsFromWorldRect(WorldRect{top, left, bottom, right}, verts);
}
}  // namespace

TEST(WorldRectUtilsTest, CornersOfValidRectangles) {
    const WorldRect rect{10, 0, 0, 20};
    // The 0 tolerance requires exact corners.
    ExpectPt(GetRectTopLeft(rect), 0, 10, 0);
    ExpectPt(GetRectTopRight(rect), 20, 10, 0);
    ExpectPt(GetRectBottomLeft(rect), 0, 0, 0);
    ExpectPt(GetRectBottomRight(rect), 20, 0, 0);
    {
        SCOPED_TRACE("top below bottom");
        // With top 0 below bottom 10, the corner comes back as (0, 0), not from the stored edges.
        ExpectPt(GetRectTopRight(WorldRect{0, 0, 10, 20}), 0, 0, 0);
    }

    WorldRectVerts verts;
    RectVertsFromWorldRect(rect, verts);
    ExpectPt(verts.topLeft, 0, 10, 0);
    ExpectPt(verts.topRight, 20, 10, 0);
    ExpectPt(verts.bottomLeft, 0, 0, 0);
    ExpectPt(verts.bottomRight, 20, 0, 0);
    EXPECT_FALSE(IsRectVertsUndefined(verts));
    EXPECT_FALSE(IsRectVertsMirrored(verts));
    RectVertsFromWorldRect(WorldRect{0, 0, 10, 20}, verts);
    // The same inverted rectangle gives an undefined corner record.
    EXPECT_TRUE(IsRectVertsUndefined(verts));
}

TEST(WorldRectUtilsTest, UndefinedRecords) {
    WorldRectVerts verts;
    SetRectVertsUndefined(verts);
    EXPECT_FALSE(IsRectVertsPoint(verts));
    EXPECT_FALSE(IsRectVertsMirrored(verts));
    WorldRect bounds;
    // An undefined record reports true and gives inverted bounds: top and right -DBL_MAX, left and
    // bottom DBL_MAX.
    EXPECT_TRUE(GetRectVertsBounds(verts, bounds));
    EXPECT_EQ(bounds.top, -DBL_MAX);
    EXPECT_EQ(bounds.left, DBL_MAX);
    EXPECT_EQ(bounds.bottom, DBL_MAX);
    EXPECT_EQ(bounds.right, -DBL_MAX);
    TransformMatrix move;
    FillIdentityMatrix(move);
    TranslateMatrix(move, 5, 5, 0);
    // Transform reports true for an undefined record; transform, offset and scale all keep its
    // corners as the check below expects.
    EXPECT_TRUE(TransformRectVerts(verts, move));
    OffsetRectVerts(verts, Pt(1, 1));
    ScaleRectVerts(verts, 2);
    EXPECT_EQ(verts.bottomRight.x, 1e100) << "left alone";

    const WorldRectVerts box = Upright(0, 0, 4, 2);
    WorldRectVerts united;
    // An undefined record on either side leaves the union equal to the other rectangle.
    GetRectVertsUnion(verts, united, box);
    ExpectPt(united.topRight, 4, 2, 0);
    GetRectVertsUnion(box, united, verts);
    ExpectPt(united.topRight, 4, 2, 0);
}

TEST(WorldRectUtilsTest, TransformsAndBounds) {
    TransformMatrix turn;
    SetAxisRotation(kAxisZ, 90, turn);
    TranslateMatrix(turn, 10, 0, 0);
    WorldRectVerts verts = Upright(0, 0, 4, 2);
    // A defined record reports false.
    EXPECT_FALSE(TransformRectVerts(verts, turn));
    ExpectPt(verts.topRight, 8, 4);  // (4, 2) turned to (-2, 4), moved by 10
    WorldRect bounds;
    // The corners go to (10, 0), (10, 4), (8, 0) and (8, 4), so x spans 8..10 and y spans 0..4.
    EXPECT_FALSE(GetRectVertsBounds(verts, bounds));
    EXPECT_NEAR(bounds.left, 8, 1e-12);
    EXPECT_NEAR(bounds.right, 10, 1e-12);
    EXPECT_NEAR(bounds.top, 4, 1e-12);
    EXPECT_NEAR(bounds.bottom, 0, 1e-12);
    // The inverse brings (8, 4) back to (4, 2).
    EXPECT_FALSE(InverseTransformRectVerts(verts, turn));
    ExpectPt(verts.topRight, 4, 2);

    WorldRectVerts out = Upright(9, 9, 9, 9);
    // Bottom-right (4, 0) turns to (0, 4) and moves to (10, 4).
    TransformWorldRect(turn, WorldRect{2, 0, 0, 4}, out);
    ExpectPt(out.bottomRight, 10, 4);
    const WorldRectVerts before = out;
    TransformWorldRect(turn, WorldRect{0, 0, 2, 4}, out);
    EXPECT_EQ(out.topLeft.x, before.topLeft.x) << "an invalid rectangle leaves the output";

    // Offset moves (10, 4) to (11, 5); scaling by 2 about the origin gives (22, 10).
    OffsetRectVerts(out, Pt(1, 1));
    ExpectPt(out.bottomRight, 11, 5);
    ScaleRectVerts(out, 2);
    ExpectPt(out.bottomRight, 22, 10);
}

TEST(WorldRectUtilsTest, RotatedRectanglesFromCornersAndMirrors) {
    TransformMatrix diagonal;
    SetAxisRotation(kAxisZ, 45, diagonal);
    WorldRectVerts verts;
    // The diagonal from (0, 0) to (0, 2) is split along the turned axes: its part along x, (1, 1),
    // gives bottom-right, and the rest, (-1, 1), gives top-left.
    RectVertsFromCorners(verts, Pt(0, 0), Pt(0, 2), diagonal);
    ExpectPt(verts.bottomLeft, 0, 0);
    ExpectPt(verts.topRight, 0, 2);
    ExpectPt(verts.bottomRight, 1, 1);  // along the x axis (h, h)
    ExpectPt(verts.topLeft, -1, 1);     // along the y axis (-h, h)
    EXPECT_FALSE(IsRectVertsMirrored(verts));
    // Swapping left and right reverses the corner order, which the mirror test detects.
    std::swap(verts.topLeft, verts.topRight);
    std::swap(verts.bottomLeft, verts.bottomRight);
    EXPECT_TRUE(IsRectVertsMirrored(verts));

    // Four equal corners.
    WorldRectVerts point{Pt(1, 1), Pt(1, 1), Pt(1, 1), Pt(1, 1)};
    EXPECT_TRUE(IsRectVertsPoint(point));
}

TEST(WorldRectUtilsTest, UnionInTheFirstRectanglesFrame) {
    WorldRectVerts a = Upright(0, 0, 2, 2), b = Upright(3, -1, 4, 1);
    // a spans 0..2 both ways and b spans 3..4 by -1..1, so a grows in place to 0..4 by -1..2.
    UniteRectVerts(a, b);
    ExpectPt(a.topLeft, 0, 2);
    ExpectPt(a.topRight, 4, 2);
    ExpectPt(a.bottomLeft, 0, -1);
    ExpectPt(a.bottomRight, 4, -1);

    // A rotated first rectangle keeps its frame.
    TransformMatrix turn;
    SetAxisRotation(kAxisZ, 90, turn);
    WorldRectVerts rotated = Upright(0, 0, 2, 1);
    TransformRectVerts(rotated, turn);  // top-left (-1, 0), top-right (-1, 2), bottom-left (0, 0)
    WorldRectVerts united;
    // The union grows along the first rectangle's own axes: its top lies toward -x, so top moves
    // out to x = -3 while the corners stay in that turned order.
    GetRectVertsUnion(rotated, united, Upright(-3, 0, -2, 1));
    ExpectPt(united.topLeft, -3, 0);
    ExpectPt(united.topRight, -3, 2);
    ExpectPt(united.bottomLeft, 0, 0);
    ExpectPt(united.bottomRight, 0, 2);
}

TEST(WorldRectUtilsTest, InflationMovesEachSideOutward) {
    WorldRectVerts verts = Upright(0, 0, 4, 2);
    // The second argument moves top and bottom by 1, the third moves left and right by 0.5.
    InflateRectVerts(verts, 1, 0.5);
    ExpectPt(verts.topLeft, -0.5, 3);
    ExpectPt(verts.topRight, 4.5, 3);
    ExpectPt(verts.bottomLeft, -0.5, -1);
    ExpectPt(verts.bottomRight, 4.5, -1);

    // A flat rectangle takes its vertical direction from its horizontal one, and the reverse.
    WorldRectVerts flat = Upright(0, 0, 4, 0);
    InflateRectVerts(flat, 1, 0.5);
    ExpectPt(flat.topLeft, -0.5, 1);
    ExpectPt(flat.bottomRight, 4.5, -1);
    WorldRectVerts thin = Upright(0, 0, 0, 2);
    InflateRectVerts(thin, 1, 0.5);
    ExpectPt(thin.topLeft, -0.5, 3);
    ExpectPt(thin.bottomRight, 0.5, -1);
    // With both sides zero, the upright directions are used.
    WorldRectVerts dot = Upright(1, 1, 1, 1);
    InflateRectVerts(dot, 1, 0.5);
    ExpectPt(dot.topRight, 1.5, 2);
    ExpectPt(dot.bottomLeft, 0.5, 0);
}
