/*
 * Checks the 3D segment type KVLine3D: arithmetic on its ends and measures, heights read from a
 * plan (x, y) position, point-on-segment tests, and intersections with a plane, with other
 * segments and with triangles. Intersection calls take kTol and kAngle as their tolerances. A
 * result that is a single point comes back as a KVLine3D whose start equals its end. The
 * point-on-segment checks are repeated at scales from 1e-4 to 1e7, with a tolerance scaled along.
 */
#include <gtest/gtest.h>

#include "foundation/math/KVLine3D.h"

using namespace KVFC::Math;

namespace {
using P = KVPoint3D;

// Compares coordinate by coordinate, 1e-12 by default.
void ExpectNear(const KVPoint3D& actual, double x, double y, double z, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

// Shared tolerances passed to the on-segment and intersection calls below.
constexpr double kTol = 1e-7;
constexpr double kAngle = 1e-7;
}  // namespace

TEST(KVLine3DTest, ValueOperationsAndMeasures) {
    // From (1, 2, 2) to (3, 4, 3) the deltas (2, 2, 1) give length 3 and direction (2/3, 2/3,
    // 1/3); stepping back 3 from the start reaches (-1, 0, 1), and the plan centre drops z.
    KVLine3D line(P(1, 2, 2), P(3, 4, 3));
    EXPECT_EQ(line.GetLength(), 3);
    ExpectNear(line.GetDirection(), 2.0 / 3, 2.0 / 3, 1.0 / 3, 1e-15);
    ExpectNear(line.GetPointAtDistance(-3), -1, 0, 1);
    EXPECT_EQ(line.GetCenter2D(), KVPoint2D(2, 3));
    // The translation moves both ends; *= 2 scales about the origin, so the end (4, 4, 3) becomes
    // (8, 8, 6).
    line += P(1, 0, 0);
    EXPECT_EQ(line.GetStart(), P(2, 2, 2));
    line *= 2;
    EXPECT_EQ(line.GetEnd(), P(8, 8, 6));
    line.Reverse();
    EXPECT_EQ(line.GetStart(), P(8, 8, 6));
    // After Reverse the end is (4, 4, 4); halving gives (2, 2, 2), and subtracting (1, 1, 1)
    // leaves (1, 1, 1).
    EXPECT_EQ((line / 2 - P(1, 1, 1)).GetEnd(), P(1, 1, 1));

    const KVLine3D axis(P(0, 0, 0), P(10, 0, 0));
    // The distance is to the infinite line: (50, 3, 4) lies past the end but 5 from the x axis.
    EXPECT_NEAR(axis.GetDistanceToLine(P(50, 3, 4)), 5, 1e-12);
    EXPECT_EQ(KVLine3D(P(1, 1, 1), P(1, 1, 1)).GetDistanceToLine(P(1, 4, 5)), 5) << "a point: the distance from it";
}

TEST(KVLine3DTest, HeightAtAPlanPosition) {
    // The arguments are the two ends as x, y, z, then the plan position; halfway along the run, z
    // is 5.
    EXPECT_EQ(KVLine3D::InterpolateZ(0, 0, 0, 10, 0, 10, 5, 0), 5);
    EXPECT_EQ(KVLine3D::InterpolateZ(10, 0, 10, 0, 0, 0, 5, 0), 5) << "the same line from its other end";
    EXPECT_EQ(KVLine3D::InterpolateZ(3, 3, 7, 3, 3, 2, 9, 9), 2) << "coincident plan positions give the lower z";
    // Only x and y of the query count: y = 1 is a quarter of the way to y = 4, so z = 2, and the
    // given 99 is ignored.
    EXPECT_EQ(KVLine3D(P(0, 0, 0), P(0, 4, 8)).GetZAtPlanPosition(P(0, 1, 99)), 2);
}

TEST(KVLine3DTest, PointOnSegment) {
    const KVLine3D line(P(0, 0, 0), P(10, 0, 0));
    // Both ends count as on the segment; 0.5 past either end, or 0.1 off the axis, exceeds the
    // 0.01 tolerance.
    for (const P& q : {P(0, 0, 0), P(10, 0, 0), P(5, 0, 0)}) EXPECT_TRUE(line.IsPtOnSegment(q, 0.01, kAngle));
    for (const P& q : {P(-0.5, 0, 0), P(10.5, 0, 0), P(5, 0.1, 0)}) EXPECT_FALSE(line.IsPtOnSegment(q, 0.01, kAngle));
    const KVLine3D point(P(1, 1, 1), P(1, 1, 1));
    // For a zero-length segment this is the distance from its point: about 0.0087 passes, 0.02
    // fails.
    EXPECT_TRUE(point.IsPtOnSegment(P(1.005, 0.995, 1.005), 0.01, kAngle));
    EXPECT_FALSE(point.IsPtOnSegment(P(1.02, 1, 1), 0.01, kAngle));
    // Within the tolerance of either end, on the axis or off it, at every scale alike.
    for (const double scale : {1e-4, 1.0, 1e5, 1e7}) {
        const KVLine3D scaled(P(0, 0, 0), P(10 * scale, 0, 0));
        const double tol = 0.01 * scale;
        // Points within half or 0.4 of the tolerance of an end pass, even off the axis; twice the
        // tolerance past an end fails.
        for (const P& q : {P(-0.5 * tol, 0, 0), P(10 * scale + 0.5 * tol, 0, 0), P(10 * scale, 0.5 * tol, 0),
                           P(10 * scale + 0.4 * tol, 0, 0.4 * tol)})
            EXPECT_TRUE(scaled.IsPtOnSegment(q, tol, kAngle)) << scale << ": " << q.x << " " << q.y << " " << q.z;
        for (const P& q : {P(-2 * tol, 0, 0), P(10 * scale + 2 * tol, 0, 0)})
            EXPECT_FALSE(scaled.IsPtOnSegment(q, tol, kAngle)) << scale << ": " << q.x;
    }
    // 5e-8 off the end lies within kTol, and the end is not the start.
    EXPECT_TRUE(line.IsStartOrEndPt(P(10, 0, 5e-8), kTol));
    EXPECT_FALSE(line.IsStartPt(P(10, 0, 0), kTol));
}

TEST(KVLine3DTest, PointOnLineInPlan) {
    const KVLine3D vertical(P(1, 1, 0), P(1, 1, 10));
    // The last argument decides whether the ends count: with false the end (1, 1, 10) fails, with
    // true it passes.
    EXPECT_TRUE(vertical.IsPtOnLineInPlan(P(1, 1, 5), kTol, false));
    EXPECT_FALSE(vertical.IsPtOnLineInPlan(P(1, 1, 10), kTol, false));
    EXPECT_TRUE(vertical.IsPtOnLineInPlan(P(1, 1, 10), kTol, true));
    EXPECT_FALSE(vertical.IsPtOnLineInPlan(P(1, 2, 5), kTol, true));
    const KVLine3D ramp(P(0, 0, 0), P(10, 0, 10));
    EXPECT_TRUE(ramp.IsPtOnLineInPlan(P(4, 0, 4), kTol, false));
    // The ramp is at height 4 at x = 4, so (4, 0, 5) fails although its plan position lies on the
    // line.
    EXPECT_FALSE(ramp.IsPtOnLineInPlan(P(4, 0, 5), kTol, true));
    EXPECT_FALSE(ramp.IsPtOnLineInPlan(P(0, 0, 0), kTol, false));
    EXPECT_TRUE(ramp.IsPtOnLineInPlan(P(0, 0, 0), kTol, true));
}

TEST(KVLine3DTest, SegmentAgainstPlane) {
    const P origin(0, 0, 0), u(1, 0, 0), v(0, 1, 0);
    KVLine3D out;
    bool inPlane = true;
    // The plane z = 0 is given by the origin and the directions u and v; a segment crossing it
    // returns the single point (1, 1, 0) with inPlane false.
    ASSERT_TRUE(KVLine3D(P(1, 1, -1), P(1, 1, 3)).IntersectWithPlane(origin, u, v, out, inPlane, kTol, kAngle));
    EXPECT_FALSE(inPlane);
    ExpectNear(out.GetStart(), 1, 1, 0);
    EXPECT_EQ(out.GetEnd(), out.GetStart());

    const KVLine3D lying(P(1, 2, 0), P(5, -3, 0));
    // A segment lying in the plane comes back whole, with inPlane true.
    ASSERT_TRUE(lying.IntersectWithPlane(origin, u, v, out, inPlane, kTol, kAngle));
    EXPECT_TRUE(inPlane);
    EXPECT_EQ(out.GetStart(), lying.GetStart());
    EXPECT_EQ(out.GetEnd(), lying.GetEnd());

    EXPECT_FALSE(KVLine3D(P(1, 1, 1), P(1, 1, 3)).TouchesPlane(origin, u, v, kTol, kAngle)) << "stops short";
    EXPECT_FALSE(KVLine3D(P(0, 0, 1), P(4, 0, 1)).TouchesPlane(origin, u, v, kTol, kAngle)) << "parallel above";
    EXPECT_TRUE(KVLine3D(P(1, 1, 1e-8), P(1, 1, 1e-8)).TouchesPlane(origin, u, v, kTol, kAngle)) << "a point on it";
}

TEST(KVLine3DTest, SegmentAgainstSegment) {
    // Each case holds two segments, whether they meet, the expected overlap flag (true for the
    // collinear cases, even when the shared part is one point) and the ends of the shared part.
    struct Case {
        KVLine3D a, b;
        bool meets, overlap;
        P start, end;
    } cases[] = {
        {{P(0, 0, 0), P(1, 0, 0)}, {P(0, 0, 0), P(-1, 0, 0)}, true, true, P(0, 0, 0), P(0, 0, 0)},  // touching ends
        {{P(0, 0, 0), P(2, 0, 0)}, {P(1, -1, 0), P(1, 1, 0)}, true, false, P(1, 0, 0), P(1, 0, 0)},
        {{P(0, 0, 0), P(2, 0, 0)}, {P(1, -1, 1), P(1, 1, 1)}, false, false, P(), P()},  // not coplanar
        {{P(0, 0, 0), P(4, 0, 0)}, {P(1, 0, 0), P(3, 0, 0)}, true, true, P(1, 0, 0), P(3, 0, 0)},
        {{P(0, 0, 0), P(2, 0, 0)}, {P(3, -1, 0), P(3, 1, 0)}, false, false, P(), P()},  // beyond the end
        {{P(0, 0, 0), P(2, 0, 0)}, {P(0, 1, 0), P(2, 1, 0)}, false, false, P(), P()},   // parallel apart
        {{P(1, 0, 0), P(1, 0, 0)}, {P(0, 0, 0), P(2, 0, 0)}, true, true, P(1, 0, 0), P(1, 0, 0)},  // a point
    };
    for (const Case& c : cases) {
        KVLine3D out;
        // Preset opposite the expected value, so the call must write it.
        bool overlap = !c.overlap;
        EXPECT_EQ(KVLine3D::IntersectSegments(c.a, c.b, out, overlap, kTol, kAngle), c.meets)
            << c.b.GetStart().x << "," << c.b.GetStart().y << "," << c.b.GetStart().z;
        // DoesIntersect must agree with IntersectSegments; the outputs are checked only when the
        // segments meet.
        EXPECT_EQ(c.a.DoesIntersect(c.b, kTol, kAngle), c.meets);
        if (!c.meets) continue;
        EXPECT_EQ(overlap, c.overlap);
        ExpectNear(out.GetStart(), c.start.x, c.start.y, c.start.z);
        ExpectNear(out.GetEnd(), c.end.x, c.end.y, c.end.z);
    }
}

TEST(KVLine3DTest, SegmentAgainstTriangle) {
    const P p(0, 0, 0), q(4, 0, 0), r(0, 4, 0);
    KVLine3D out;
    bool overlap = true;
    // A segment through the interior returns the piercing point with overlap false; at (3, 3) the
    // segment passes outside the hypotenuse x + y = 4.
    ASSERT_TRUE(KVLine3D(P(1, 1, -2), P(1, 1, 2)).IntersectTriangle(p, q, r, out, overlap, kTol, kAngle));
    EXPECT_FALSE(overlap);
    ExpectNear(out.GetStart(), 1, 1, 0);
    EXPECT_FALSE(KVLine3D(P(3, 3, -2), P(3, 3, 2)).IntersectTriangle(p, q, r, out, overlap, kTol, kAngle));
    // This segment stops above the plane of the triangle.
    EXPECT_FALSE(KVLine3D(P(1, 1, 1), P(1, 1, 2)).DoesIntersectTriangle(p, q, r, kTol, kAngle));
    EXPECT_TRUE(KVLine3D(P(1, 1, -2), P(1, 1, 2)).DoesIntersectTriangle(p, q, r, kTol, kAngle));

    // In the plane: the piece inside the triangle.
    ASSERT_TRUE(KVLine3D(P(-1, 1, 0), P(5, 1, 0)).IntersectTriangle(p, q, r, out, overlap, kTol, kAngle));
    EXPECT_TRUE(overlap);
    ExpectNear(out.GetStart(), 3, 1, 0);  // the crossings in edge order: q-r, then r-p
    ExpectNear(out.GetEnd(), 0, 1, 0);
    // With one end inside, the piece runs from the crossing with q-r at (3, 1) to that end.
    ASSERT_TRUE(KVLine3D(P(1, 1, 0), P(5, 1, 0)).IntersectCoplanarTriangle(p, q, r, out, kTol, kAngle));
    ExpectNear(out.GetStart(), 3, 1, 0);
    {
        SCOPED_TRACE("the inside end completes the piece");
        ExpectNear(out.GetEnd(), 1, 1, 0);
    }
    ASSERT_TRUE(KVLine3D(P(1, 1, 0), P(2, 1, 0)).IntersectCoplanarTriangle(p, q, r, out, kTol, kAngle));
    EXPECT_EQ(out.GetEnd(), P(2, 1, 0));
    // The whole segment must lie inside; (5, 1) is outside.
    EXPECT_TRUE(KVLine3D(P(1, 1, 0), P(2, 1, 0)).IsInsideTriangle(p, q, r, kTol, kAngle));
    EXPECT_FALSE(KVLine3D(P(1, 1, 0), P(5, 1, 0)).IsInsideTriangle(p, q, r, kTol, kAngle));
    EXPECT_TRUE(KVLine3D(P(-1, 1, 0), P(5, 1, 0)).DoesTouchCoplanarTriangle(p, q, r, kTol, kAngle));
    // Every point of this segment has x + y of at least 7, beyond the hypotenuse.
    EXPECT_FALSE(KVLine3D(P(5, 5, 0), P(6, 1, 0)).DoesTouchCoplanarTriangle(p, q, r, kTol, kAngle));

    // Degenerate triangles: collinear corners are their longest side, equal corners one point.
    const P a(0, 0, 0), b(1, 0, 0), c(3, 0, 0);
    // a, b and c are collinear, so the triangle acts as the side from 0 to 3 on the x axis, which
    // x = 2 crosses.
    ASSERT_TRUE(KVLine3D(P(2, -1, 0), P(2, 1, 0)).IntersectTriangle(a, b, c, out, overlap, kTol, kAngle));
    ExpectNear(out.GetStart(), 2, 0, 0);
    EXPECT_TRUE(KVLine3D(P(2, -1, 0), P(2, 1, 0)).DoesIntersectTriangle(a, b, c, kTol, kAngle));
    // All corners at a: a segment through a meets it with overlap true, while one at x = 1 misses.
    ASSERT_TRUE(KVLine3D(P(0, -1, 0), P(0, 1, 0)).IntersectTriangle(a, a, a, out, overlap, kTol, kAngle));
    EXPECT_TRUE(overlap);
    EXPECT_FALSE(KVLine3D(P(1, -1, 0), P(1, 1, 0)).DoesIntersectTriangle(a, a, a, kTol, kAngle));
}
