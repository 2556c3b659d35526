/*
 * Checks KVRectangle2D and KVBoundingCube with gtest: which constructors sort their sides and
 * which keep them as given, how Unite grows a box from an empty one, and how the point,
 * containment, disjointness and intersection tests treat edges and tolerances. The tests expect
 * rectangle sides to count as inside but cube faces not to. The two helpers let each case give a
 * rectangle in left, bottom, right, top order and check all four sides in one call.
 */
#include <gtest/gtest.h>

#include "foundation/math/KVBoundingCube.h"
#include "foundation/math/KVRectangle2D.h"

using namespace KVFC::Math;

namespace {
void ExpectSides(const KVRectangle2D& r, double left, double top, double right, double bottom) {
    EXPECT_EQ(r.GetLeft(), left);
    EXPECT_EQ(r.GetTop(), top);
    EXPECT_EQ(r.GetRight(), right);
    EXPECT_EQ(r.GetBottom(), bottom);
}

// From left, bottom, right, top.
KVRectangle2D Box(double left, double bottom, double right, double top) { return {left, right, bottom, top}; }
}  // namespace

TEST(KVRectangle2DTest, ConstructorsNormaliseOnlyExtents) {
    // Origin and size keep their sign, so top 0 lies below bottom 5 and the height, top minus
    // bottom, is -5.
    const KVRectangle2D sized(KVPoint2D(0, 0), 10, 5);
    ExpectSides(sized, 0, 0, 10, 5);
    EXPECT_EQ(sized.GetHeight(), -5);
    const KVRectangle2D extents(0, 10, 0, 5);
    ExpectSides(extents, 0, 5, 10, 0);
    EXPECT_EQ(extents.GetHeight(), 5);
    EXPECT_EQ(extents.GetWidth(), 10);
    // Swapped extents are sorted into the same sides as (0, 10, 0, 5).
    ExpectSides(KVRectangle2D(10, 0, 5, 0), 0, 5, 10, 0);
    // The two-point constructor keeps its points as given: the first sets left and top, the second
    // right and bottom.
    ExpectSides(KVRectangle2D(KVPoint2D(4, 1), KVPoint2D(2, 3)), 4, 1, 2, 3);
    EXPECT_EQ(extents.GetCenter(), KVPoint2D(5, 2.5));
    EXPECT_EQ(extents.GetTopLeft(), KVPoint2D(0, 5));
    EXPECT_EQ(extents.GetBottomRight(), KVPoint2D(10, 0));
}

TEST(KVRectangle2DTest, GrowthStartsFromTheFirstPointOfAnEmptyRectangle) {
    const KVRectangle2D empty;
    KVRectangle2D copy(empty);
    // The first point added to an empty rectangle becomes all four sides.
    copy.Unite(5, 5);
    ExpectSides(copy, 5, 5, 5, 5);
    copy.Unite(KVPoint2D(7, 1));
    ExpectSides(copy, 5, 5, 7, 1);

    KVRectangle2D united;
    // Uniting with an empty rectangle leaves it empty, so the next box replaces it rather than
    // growing from (0, 0).
    united.Unite(KVRectangle2D());
    united.Unite(Box(-1, -2, 3, 4));
    {
        SCOPED_TRACE("an empty rectangle adds nothing, not its stored corner (0, 0)");
        ExpectSides(united, -1, 4, 3, -2);
    }
    KVRectangle2D away = Box(10, 20, 30, 40);
    away.Unite(KVRectangle2D());
    ExpectSides(away, 10, 40, 30, 20);

    KVRectangle2D set;
    // Origin (1, 1), width 2 and height -3 give left 1, top 1, right 3, bottom -2. The rectangle
    // counts as non-empty, so uniting with (0, 0) only moves the left side to 0.
    set.SetOriginAndSize(KVPoint2D(1, 1), 2, -3);
    set.Unite(0, 0);
    ExpectSides(set, 0, 1, 3, -2);
}

TEST(KVRectangle2DTest, PointContainmentAndDisjointness) {
    const KVRectangle2D r = Box(0, 0, 10, 10);
    EXPECT_TRUE(r.IsPtInside(KVPoint2D(10, 5))) << "sides included";
    // A point 0.1 past the right side is outside with no tolerance; a tolerance of 0.1 widens the
    // sides enough to include it.
    EXPECT_FALSE(r.IsPtInside(10.1, 5));
    EXPECT_TRUE(r.IsPtInside(10.1, 5, 0.1));
    EXPECT_TRUE(r.Contains(Box(0, 0, 10, 10)));
    EXPECT_FALSE(r.Contains(Box(0, 0, 10.1, 10)));
    EXPECT_TRUE(r.Contains(Box(-0.1, 0, 10.1, 10), 0.1));
    // A shared side counts as touching, not disjoint; a gap of 0.5 is disjoint unless the
    // tolerance is at least 0.5.
    EXPECT_FALSE(r.IsDisjoint(Box(10, 0, 20, 10))) << "touching";
    EXPECT_TRUE(r.IsDisjoint(Box(10.5, 0, 20, 10)));
    EXPECT_FALSE(r.IsDisjoint(Box(10.5, 0, 20, 10), 0.5));
    // Bottom 11 lies above top 10, so the y ranges alone make the boxes disjoint.
    EXPECT_TRUE(r.IsDisjoint(Box(0, 11, 10, 20)));
}

TEST(KVRectangle2DTest, IntersectingNeedsAStrictOverlap) {
    const KVRectangle2D r = Box(0, 0, 10, 10);
    // Each case is checked in both argument orders. Touching boxes, identical boxes and a box with
    // exactly the same y range are all expected not to intersect.
    struct Case {
        KVRectangle2D other;
        bool expected;
    } cases[] = {{Box(5, 5, 15, 15), true},   {Box(10, 0, 20, 10), false},  // touching
                 {Box(0, 0, 10, 10), false},  {Box(2, 0, 8, 10), false},    // identical; the same y range
                 {Box(2, 2, 8, 8), true},     {Box(-5, 2, 15, 8), true},    // inside; crossing
                 {Box(11, 0, 12, 10), false}};
    for (const Case& c : cases) {
        EXPECT_EQ(r.IsIntersecting(c.other), c.expected) << c.other.GetLeft() << " " << c.other.GetBottom();
        EXPECT_EQ(c.other.IsIntersecting(r), c.expected);
    }
    // This rectangle is stored with top 5 above bottom 15 and still counts as intersecting.
    EXPECT_TRUE(r.IsIntersecting(KVRectangle2D(KVPoint2D(5, 5), 10, 10))) << "stored upside down, tested normalised";
}

TEST(KVBoundingCubeTest, CornersSizesAndGrowth) {
    // A default cube is empty. Its first Unite sets both minimum and maximum to that point, and
    // each size is the maximum minus the minimum on that axis.
    KVBoundingCube cube;
    EXPECT_TRUE(cube.IsEmpty());
    cube.Unite(1, 2, 3);
    EXPECT_FALSE(cube.IsEmpty());
    EXPECT_EQ(cube.GetMinimum(), KVPoint3D(1, 2, 3));
    EXPECT_EQ(cube.GetMaximum(), KVPoint3D(1, 2, 3));
    cube.Unite(KVPoint3D(-1, 5, 3));
    EXPECT_EQ(cube.GetMinimum(), KVPoint3D(-1, 2, 3));
    EXPECT_EQ(cube.GetMaximum(), KVPoint3D(1, 5, 3));
    EXPECT_EQ(cube.GetSizeX(), 2);
    EXPECT_EQ(cube.GetSizeZ(), 0);

    // The two-corner constructor sorts each axis on its own: (4, 4, 4) and (0, 6, -1) give minimum
    // (0, 4, -1).
    KVBoundingCube other(KVPoint3D(4, 4, 4), KVPoint3D(0, 6, -1));
    EXPECT_EQ(other.GetMinimum(), KVPoint3D(0, 4, -1));
    cube.Unite(other);
    EXPECT_EQ(cube.GetMaximum(), KVPoint3D(4, 6, 4));
    cube.Unite(KVBoundingCube());
    EXPECT_EQ(cube.GetMinimum(), KVPoint3D(-1, 2, -1)) << "an empty cube adds nothing";
    EXPECT_EQ(cube.GetMaximum(), KVPoint3D(4, 6, 4));
    cube.Clear();
    EXPECT_TRUE(cube.IsEmpty());
    cube.Unite(KVBoundingCube());
    EXPECT_TRUE(cube.IsEmpty()) << "two empty cubes make an empty one";

    // The size constructor adds the sizes to the origin unsorted, so x runs from 1 to -1, yet
    // GetSizeX still reports 2.
    const KVBoundingCube sized(KVPoint3D(1, 1, 1), -2, 3, 4);
    EXPECT_EQ(sized.GetMaximum(), KVPoint3D(-1, 4, 5)) << "not normalised";
    EXPECT_EQ(sized.GetSizeX(), 2);
}

TEST(KVBoundingCubeTest, PointTestExcludesTheFaces) {
    const KVBoundingCube cube(KVPoint3D(0, 0, 0), KVPoint3D(10, 10, 10));
    EXPECT_TRUE(cube.IsPtInside(KVPoint3D(5, 5, 5)));
    // Unlike the rectangle, a point on a face is outside; a tolerance of 0.1 brings it in.
    EXPECT_FALSE(cube.IsPtInside(10, 5, 5));
    EXPECT_TRUE(cube.IsPtInside(10, 5, 5, 0.1));
    EXPECT_TRUE(cube.Contains(KVBoundingCube(KVPoint3D(0, 0, 0), KVPoint3D(10, 10, 10))));
    EXPECT_FALSE(cube.Contains(KVBoundingCube(KVPoint3D(0, 0, 0), KVPoint3D(10, 10, 10.5))));
    // The second cube reaches 0.5 past the top z face, so a tolerance of 0.6 is enough for it to
    // count as contained.
    EXPECT_TRUE(cube.Contains(KVBoundingCube(KVPoint3D(0, 0, 0), KVPoint3D(10, 10, 10.5)), 0.6));
    // Cubes that share only the corner (10, 10, 10) still count as not disjoint.
    EXPECT_FALSE(cube.IsDisjoint(KVBoundingCube(KVPoint3D(10, 10, 10), KVPoint3D(20, 20, 20))));
    EXPECT_TRUE(cube.IsDisjoint(KVBoundingCube(KVPoint3D(0, 0, 11), KVPoint3D(1, 1, 12))));
    // The z gap is 1, from 10 to 11, and a tolerance of 1.5 bridges it.
    EXPECT_FALSE(cube.IsDisjoint(KVBoundingCube(KVPoint3D(0, 0, 11), KVPoint3D(1, 1, 12)), 1.5));
}
