/*
 * Tests the DirectedLine3 helpers, where a line is a point plus a direction that need not be a
 * unit vector. It covers hits against a plane given three ways, hits against an axis-aligned box,
 * and moving a line through a transform matrix and back. Plane hits report t as a signed distance
 * along the direction. Box hits return 1 or 0 and fill the optional points and parameters in a
 * fixed order. A miss writes 1e100 into the points.
 */
#include <gtest/gtest.h>

#include "sdk/DirectedLine3Utils.h"
#include "sdk/TransformMatrixUtils.h"

namespace {
// The default tolerance covers rounding; callers pass 0 where an axis-aligned hit must be exact.
void ExpectPt(const WorldPt3& actual, double x, double y, double z, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

// The hits below show this box spans 0 to 10 on every axis.
const WorldCube kBox{10, 10, 10, 0, 0, 0};
}  // namespace

TEST(DirectedLine3UtilsTest, LineAgainstPlane) {
    const DirectedLine3 line{{1, 2, 10}, {0, 0, -5}};
    WorldPt3 point;
    double t = 0;
    // The plane is z = 4 with normal (0,0,2). The line starts at z = 10 with direction (0,0,-5),
    // so it reaches the plane after a length of 6. A multiple of the direction would give 1.2.
    ASSERT_TRUE(IntersectLineWithPlane(WorldPt3{0, 0, 4}, WorldPt3{0, 0, 2}, line, &point, &t));
    EXPECT_NEAR(t, 6, 1e-12) << "a distance along the direction, not a multiple of it";
    ExpectPt(point, 1, 2, 4);
    // Null output pointers are accepted; only the yes-or-no answer comes back.
    EXPECT_TRUE(IntersectLineWithPlane(WorldPt3{0, 0, 4}, WorldPt3{0, 0, 2}, line, nullptr, nullptr));
    ASSERT_TRUE(IntersectLineWithPlane3(Plane3{{0, 0, 12}, {0, 0, 1}}, line, &point, &t));
    // The plane z = 12 lies behind the start, 2 units against the direction, so t is negative.
    EXPECT_NEAR(t, -2, 1e-12);
    const WorldPt3 record[4] = {{99, 99, 99}, {99, 99, 99}, {0, 0, 1}, {0, 0, 0}};
    // The hit at z = 0 shows that the two entries filled with 99 play no part in the plane.
    ASSERT_TRUE(IntersectLineWithPlaneOfRecord(record, line, &point, &t));
    ExpectPt(point, 1, 2, 0);

    // Preset so that the assertion on point.x can show that a failed call leaves the point alone.
    point = WorldPt3{7, 7, 7};
    // A normal along x lies across the line's z direction, so the line is parallel to the plane.
    EXPECT_FALSE(IntersectLineWithPlane(WorldPt3{0, 0, 0}, WorldPt3{1, 0, 0}, line, &point, &t)) << "parallel";
    // A zero direction also fails.
    EXPECT_FALSE(IntersectLineWithPlane(WorldPt3{0, 0, 0}, WorldPt3{0, 0, 1}, DirectedLine3{{0, 0, 1}, {0, 0, 0}},
                                        &point, &t));
    EXPECT_EQ(point.x, 7);
}

TEST(DirectedLine3UtilsTest, LineThroughABoxOrdersItsHits) {
    WorldPt3 first, second;
    double t0, t1;
    // From z = 20 heading down, the line meets the top at t = 10 and the bottom at t = 20. The
    // nearer hit comes first.
    ASSERT_EQ(IntersectLineWithCube(kBox, DirectedLine3{{5, 5, 20}, {0, 0, -1}}, &first, &second, &t0, &t1), 1);
    ExpectPt(first, 5, 5, 10, 0);
    EXPECT_EQ(t0, 10);
    ExpectPt(second, 5, 5, 0, 0);
    EXPECT_EQ(t1, 20);
    ASSERT_EQ(IntersectLineWithCube(kBox, DirectedLine3{{5, 5, 20}, {0, 0, 1}}, &first, &second, &t0, &t1), 1);
    EXPECT_EQ(t0, -10) << "both behind: the larger parameter first";
    EXPECT_EQ(t1, -20);
    ASSERT_EQ(IntersectLineWithCube(kBox, DirectedLine3{{5, 5, 5}, {0, 0, 1}}, &first, &second, &t0, &t1), 1);
    EXPECT_EQ(t0, 5) << "either side: the positive parameter first";
    EXPECT_EQ(t1, -5);
    // A slanted line, hits on two different axes.
    ASSERT_EQ(IntersectLineWithCube(kBox, DirectedLine3{{-2, 5, 4}, {1, 0, 1}}, &first, &second, &t0, &t1), 1);
    ExpectPt(first, 0, 5, 6);
    ExpectPt(second, 4, 5, 10);
}

TEST(DirectedLine3UtilsTest, LineMissingTheBoxOrDegenerate) {
    // Presets of 1 and 5 show what a miss writes over them.
    WorldPt3 first{1, 1, 1}, second{1, 1, 1};
    double t0 = 5, t1 = 5;
    EXPECT_EQ(IntersectLineWithCube(kBox, DirectedLine3{{0, 0, 0}, {1, 0, 0}}, &first, &second, &t0, &t1), 0)
        << "along an edge of the box: a bound of 0 is not widened";
    EXPECT_EQ(first.x, 1e100);
    EXPECT_EQ(second.z, 1e100);
    EXPECT_EQ(t0, 0);
    // A zero direction never hits.
    EXPECT_EQ(IntersectLineWithCube(kBox, DirectedLine3{{5, 5, 5}, {0, 0, 0}}, &first, &second, &t0, &t1), 0);
    WorldCube empty{0, 0, 0, 1, 1, 1};
    // With its lower bounds above its upper bounds, this box is empty; null point outputs are
    // allowed.
    EXPECT_EQ(IntersectLineWithCube(empty, DirectedLine3{{0.5, 0.5, 5}, {0, 0, 1}}, nullptr, nullptr, &t0, &t1), 0);
    // The line at x = 20 and y = 20 stays outside the box.
    EXPECT_EQ(IntersectLineWithCube(kBox, DirectedLine3{{20, 20, 5}, {0, 0, 1}}, nullptr, nullptr, &t0, &t1), 0);
}

TEST(DirectedLine3UtilsTest, ParametersOnlyStopAtTheFirstHit) {
    double t0 = 9, t1 = 9;
    // With null point outputs, t0 gets the bottom face's 20 and t1 comes back 0 rather than its
    // preset 9.
    ASSERT_EQ(IntersectLineWithCube(kBox, DirectedLine3{{5, 5, 20}, {0, 0, -1}}, nullptr, nullptr, &t0, &t1), 1);
    EXPECT_EQ(t0, 20) << "the low face comes first in the search";
    EXPECT_EQ(t1, 0) << "no second hit: the preset stays";
    // Through two vertical edges: the edge at the origin lies on bounds of 0 and misses; the far
    // one is met on an x face and again on a y face, and counts once.
    WorldPt3 corner, other{1, 1, 1};
    // From (-1,-1) the far corner (10,10) is 11 steps of (1,1) away, which gives t0 = 11.
    ASSERT_EQ(IntersectLineWithCube(kBox, DirectedLine3{{-1, -1, 5}, {1, 1, 0}}, &corner, &other, &t0, &t1), 1);
    ExpectPt(corner, 10, 10, 5, 0);
    EXPECT_EQ(t0, 11);
    // Met on both an x face and a y face, the corner fills only the first point; the second stays
    // at 1e100.
    EXPECT_EQ(other.x, 1e100);
    EXPECT_EQ(t1, 0);
}

TEST(DirectedLine3UtilsTest, TransformsMoveThePointAndTurnTheDirection) {
    TransformMatrix m;
    // The rotation is set first and the translation added after it. (1,0,0) turns to (0,1,0) and
    // then moves by (1,2,3) to (1,3,3), while the direction only turns.
    SetAxisRotation(kAxisZ, 90, m);
    TranslateMatrix(m, 1, 2, 3);
    DirectedLine3 line{{1, 0, 0}, {1, 0, 0}}, out;
    TransformDirectedLine3(line, m, out);
    ExpectPt(out.point, 1, 3, 3);
    ExpectPt(out.direction, 0, 1, 0);
    // out is both input and output here, so the inverse must work in place.
    InverseTransformDirectedLine3(out, m, out);
    ExpectPt(out.point, 1, 0, 0);
    ExpectPt(out.direction, 1, 0, 0);
}
