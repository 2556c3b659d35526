/*
 * Checks the 2D segment type KVLine2D with GoogleTest: arithmetic on its ends, local frames,
 * distances and nearest points, angles, point and side tests, and the intersection routines. Where
 * a routine has both a static form taking points and a member form, both are run and compared.
 * Most expectations use coordinates worked out by hand, and ExpectNear compares a point against
 * them. The last test rebuilds the unit cases at scales from 1e-4 to 1e7 to show that the answers
 * and distance tolerances follow the coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/math/KVLine2D.h"

using namespace KVFC::Math;

namespace {
// Compares each coordinate on its own rather than by distance, so a tolerance of 0 demands exact
// equality on both axes.
void ExpectNear(const KVPoint2D& actual, double x, double y, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

using P = KVPoint2D;
}  // namespace

TEST(KVLine2DTest, ValueOperations) {
    // From (1, 2) to (5, 5) the deltas (4, 3) give length 5, unit direction (0.8, 0.6) and
    // midpoint (3, 3.5).
    KVLine2D line(1, 2, 5, 5);
    EXPECT_EQ(line.GetLength(), 5);
    ExpectNear(line.GetDirection(), 0.8, 0.6, 1e-15);
    ExpectNear(line.GetMidPoint(), 3, 3.5, 0);
    // After Reverse the start is the old end (5, 5); adding (1, 1) moves both ends, so the end
    // goes from (1, 2) to (2, 3), and scaling doubles the start (6, 6) to (12, 12).
    line.Reverse();
    EXPECT_EQ(line.GetStart(), P(5, 5));
    line += P(1, 1);
    EXPECT_EQ(line.GetEnd(), P(2, 3));
    EXPECT_EQ((line * 2).GetStart(), P(12, 12));
    // GetEndRef gives write access to the stored end, so moving it to the origin shows up through
    // GetPoints.
    line.GetEndRef().SetPoint(0, 0);
    P start, end;
    line.GetPoints(start, end);
    EXPECT_EQ(end, P(0, 0));
    line.SetPoints(0, 0, 1, 0);
    // The unit segment along +x, turned by 90 about the origin, ends at (0, -1), so a positive
    // angle turns clockwise.
    line.RotateAround(P(0, 0), 90);
    ExpectNear(line.GetEnd(), 0, -1);
    // A default segment has zero length, and its direction comes back as exactly (0, 0).
    ExpectNear(KVLine2D().GetDirection(), 0, 0, 0);
}

TEST(KVLine2DTest, FrameProjectionAndDistances) {
    const KVLine2D line(P(0, 0), P(2, 0));
    // With the segment along +x from the origin, local coordinates equal the global ones: x runs
    // along the segment and y is positive on its left.
    ExpectNear(line.ToLocalFrame(P(1, 3)), 1, 3);
    ExpectNear(line.ToLocalFrame(P(1, -3)), 1, -3);
    double a, b, k;
    // For the line y = 1, a*x + b*y + k vanishes at (5, 1) and is positive at (5, 2), which lies
    // above it, on the left of a segment heading +x.
    KVLine2D(P(0, 1), P(2, 1)).GetEquation(a, b, k);
    EXPECT_EQ(a * 5 + b * 1 + k, 0);
    EXPECT_GT(a * 5 + b * 2 + k, 0) << "the left side is positive";
    // ProjectPt drops onto the infinite line, so x = 5 stays past the end, while GetNearestPoint
    // clamps to the end (2, 0).
    ExpectNear(line.ProjectPt(5, 1), 5, 0);
    ExpectNear(line.GetNearestPoint(P(5, 1)), 2, 0);
    ExpectNear(line.GetNearestPoint(P(1, 1)), 1, 0);
    // Past the end, (5, 4) measures to (2, 0), a 3-4-5 triangle; before the start, (-3, 4)
    // measures to the start; beside the segment, (1, -4) measures perpendicularly, 4.
    EXPECT_NEAR(line.GetDistanceToSegment(P(5, 4)), 5, 1e-12);
    EXPECT_NEAR(line.GetDistanceToSegment(P(-3, 4)), 5, 1e-12);
    EXPECT_NEAR(line.GetDistanceToSegment(P(1, -4)), 4, 1e-12);
    // The line distance ignores the ends, so (7, -2) is 2 away although it lies past the end.
    EXPECT_EQ(line.GetDistanceToLine(7, -2), 2);
    // From (4, 5) to the point (1, 1) is again a 3-4-5 triangle.
    EXPECT_EQ(KVLine2D::DistanceToLine(P(4, 5), P(1, 1), P(1, 1)), 5) << "a zero-length segment: to its point";
    EXPECT_NEAR(KVLine2D::DistanceToLine(P(0.5, 3), P(0, 0), P(1e-4, 0)), 3, 1e-12) << "a short one: to its line";
    // Even a vertical segment 1e-9 long is measured as a line: (7, -2) lies 7 from the y axis.
    EXPECT_NEAR(KVLine2D::DistanceToLine(P(7, -2), P(0, 0), P(0, 1e-9)), 7, 1e-12);

    double squared;
    // GetClosestPoint also returns the squared distance, 1 for (1, 1) above (1, 0).
    ExpectNear(line.GetClosestPoint(P(1, 1), squared), 1, 0);
    EXPECT_EQ(squared, 1);
    P closest;
    // The static form clamps too: (-1, 0), before the start, maps to the start at squared distance
    // 1.
    KVLine2D::ClosestPointOnSegment(closest, P(-1, 0), P(0, 0), P(2, 0), squared);
    ExpectNear(closest, 0, 0, 0);
    EXPECT_EQ(squared, 1);
    // A zero-length segment yields its single point as the closest one.
    KVLine2D::ClosestPointOnSegment(closest, P(3, 3), P(1, 1), P(1, 1), squared);
    ExpectNear(closest, 1, 1, 0);
}

TEST(KVLine2DTest, AngleToAnotherSegment) {
    const KVLine2D line(P(0, 0), P(2, 0));
    // Angles are in degrees between the lines, from 0 to 90: direction (-1, 1) is 135 from +x, yet
    // it gives 45, and a zero-length segment gives 0.
    EXPECT_NEAR(line.GetAngleTo(KVLine2D(P(5, 5), P(5, 9))), 90, 1e-12);
    EXPECT_EQ(line.GetAngleTo(KVLine2D(P(5, 5), P(9, 5))), 0);
    EXPECT_EQ(line.GetAngleTo(KVLine2D(P(5, 5), P(5, 5))), 0);
    EXPECT_NEAR(line.GetAngleTo(KVLine2D(P(0, 0), P(-1, 1))), 45, 1e-12);
}

TEST(KVLine2DTest, PointOnSegmentAndSides) {
    // The tolerance is a distance: 5e-8 off the line passes at 1e-7, 0.001 off fails, and a point
    // on the line but past the end fails.
    EXPECT_TRUE(KVLine2D::IsPtOnSegment(P(1, 0.00000005), P(0, 0), P(2, 0), 1e-7));
    EXPECT_FALSE(KVLine2D::IsPtOnSegment(P(3, 0), P(0, 0), P(2, 0), 1e-7));
    EXPECT_FALSE(KVLine2D::IsPtOnSegment(P(1, 0.001), P(0, 0), P(2, 0), 1e-7));
    EXPECT_TRUE(KVLine2D(P(0, 0), P(2, 2)).IsPtOnLine(P(1, 1), 1e-7));
    // Both point-on-segment variants must give the same answers, including for a vertical segment.
    for (auto onSegment : {&KVLine2D::IsPtOnSegment, &KVLine2D::IsPtOnSegmentBoxed}) {
        EXPECT_TRUE(onSegment(P(1, 1), P(0, 0), P(2, 2), 1e-7));
        EXPECT_TRUE(onSegment(P(0, 1), P(0, 0), P(0, 2), 1e-7)) << "vertical";
        EXPECT_FALSE(onSegment(P(3, 3), P(0, 0), P(2, 2), 1e-7));
        EXPECT_FALSE(onSegment(P(1, 1.01), P(0, 0), P(2, 2), 1e-7));
    }
    const KVLine2D line(P(0, 0), P(2, 0));
    // A point on the line counts as left, so IsPtOnLeft amounts to a not-on-the-right test.
    EXPECT_TRUE(line.IsPtOnLeft(P(1, 1)));
    EXPECT_TRUE(line.IsPtOnLeft(P(1, 0)));
    EXPECT_FALSE(line.IsPtOnLeft(P(1, -1)));
    EXPECT_TRUE(line.ArePtsOnSameSide(P(5, 0), P(1, 1))) << "a point on the line counts with the left side";
    // (1, 1) and (1, -1) lie on opposite sides of y = 0.
    EXPECT_FALSE(line.ArePtsOnSameSide(1, 1, 1, -1));
    // The end tests take a distance tolerance: 5e-8 from (2, 0) matches the end, and (2, 0) is not
    // the start.
    EXPECT_TRUE(line.IsEitherEnd(P(2, 5e-8), 1e-7));
    EXPECT_FALSE(line.IsStartPoint(P(2, 0), 1e-7));
    P closest;
    // Within 0.1 the nearest segment point is written to closest; (3, 0) lies 1 past the end, far
    // outside 0.1.
    EXPECT_TRUE(line.IsPtNearSegment(P(1, 0.05), closest, 0.1));
    ExpectNear(closest, 1, 0);
    EXPECT_FALSE(KVLine2D::IsPtNearSegment(P(3, 0), P(0, 0), P(2, 0), closest, 0.1));
}

TEST(KVLine2DTest, CoreIntersection) {
    // Both are preset to 99 to reveal which outputs each overload writes.
    double x = 99, y = 99;
    bool parallel, atStart, atEnd, onA, onB;
    // The perpendicular crossing at (1, 0) lies inside both segments, so onA and onB are set and
    // neither end flag is.
    KVLine2D::ComputeLineIntersection(P(0, 0), P(2, 0), P(1, -1), P(1, 1), x, y, parallel, atStart, atEnd, onA, onB,
                                      1e-7);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(parallel);
    EXPECT_TRUE(onA && onB);
    EXPECT_FALSE(atStart || atEnd);
    // B crosses exactly at A's end (2, 0), which sets atEnd.
    KVLine2D::ComputeLineIntersection(P(0, 0), P(2, 0), P(2, -1), P(2, 1), x, y, parallel, atStart, atEnd, onA, onB,
                                      1e-7);
    EXPECT_TRUE(atEnd);

    // Parallel: only the first flag; the point keeps its value.
    x = y = 99;
    // This overload takes eight numbers and has no end flags; y = 0 and y = 1 are parallel.
    KVLine2D::ComputeLineIntersection(0, 0, 1, 0, 0, 1, 1, 1, x, y, parallel, onA, onB);
    EXPECT_TRUE(parallel);
    EXPECT_EQ(x, 99);

    // A shared start is reported like parallel lines, although the point is computed.
    P point(99, 99);
    KVLine2D::ComputeLineIntersection(P(0, 0), P(1, 0), P(0, 0), P(0, 1), point, parallel, onA, onB);
    EXPECT_TRUE(parallel);
    ExpectNear(point, 0, 0, 0);

    // IntersectSegments needs the crossing to lie inside both segments; with a flag argument,
    // Intersect reports the crossing of the lines and says whether it lies within.
    const KVLine2D a(P(0, 0), P(2, 0));
    EXPECT_TRUE(a.IntersectSegments(KVLine2D(P(1, -1), P(1, 1)), point));
    // A shared start is rejected by Intersect and IntersectSegments alike, in line with the
    // parallel report above.
    EXPECT_FALSE(KVLine2D(P(0, 0), P(1, 0)).Intersect(KVLine2D(P(0, 0), P(0, 1)), point));
    EXPECT_FALSE(KVLine2D(P(0, 0), P(1, 0)).IntersectSegments(P(0, 0), P(0, 1), point));
    bool within = true;
    // The lines cross at (5, 0), past A's end, so within is cleared while the point is still
    // returned.
    EXPECT_TRUE(a.Intersect(P(5, -1), P(5, 1), point, within));
    ExpectNear(point, 5, 0);
    EXPECT_FALSE(within);
    EXPECT_FALSE(a.IntersectSegments(P(5, -1), P(5, 1), point));
}

TEST(KVLine2DTest, IntersectLinesReportsPointsStrictlyInsideBothSegments) {
    // Each case holds two segments, the expected crossing and whether it counts as inside both.
    struct Case {
        P a1, a2, b1, b2;
        double x, y;
        bool inside;
    } cases[] = {
        {P(0, 0), P(0, 2), P(-1, 1), P(1, 1), 0, 1, true},     // vertical A, crossing
        {P(0, 0), P(0, 2), P(-1, 0), P(1, 0), 0, 0, true},     // vertical A, through its end: counts as inside A
        {P(0, 0), P(0, 2), P(-1, 1), P(0, 1), 0, 1, false},    // B ends on A
        {P(0, 0), P(2, 0), P(1, -1), P(1, 1), 1, 0, true},     // vertical B
        {P(-1, 0), P(1, 0), P(0, 0), P(0, 2), 0, 0, true},     // vertical B, through its end
        {P(0, 0), P(2, 2), P(0, 2), P(2, 0), 1, 1, true},
        {P(0, 0), P(1, 1), P(3, 0), P(4, -1), 1.5, 1.5, false},  // the lines cross beyond both
    };
    for (const Case& c : cases) {
        // inside and parallel start opposite to the expected values, so the call must write them.
        bool inside = !c.inside, parallel = true;
        P point;
        KVLine2D::IntersectLines(c.a1, c.a2, c.b1, c.b2, inside, parallel, point, 1e-7);
        EXPECT_FALSE(parallel);
        ExpectNear(point, c.x, c.y);
        EXPECT_EQ(inside, c.inside) << c.a1.x << "," << c.a1.y << " " << c.b1.x << "," << c.b1.y;
        bool memberInside = !inside, memberParallel;
        P memberPoint;
        // The member form on the same points must match the static one.
        KVLine2D(c.a1, c.a2).IntersectLines(KVLine2D(c.b1, c.b2), memberInside, memberParallel, memberPoint, 1e-7);
        EXPECT_EQ(memberInside, inside);
        EXPECT_EQ(memberPoint, point);
    }
    bool inside = true, parallel = false;
    P point(9, 9);
    // B rises 0.00001 over a run of 5, far below the 1e-4 tolerance, so the lines count as
    // parallel and point keeps (9, 9).
    KVLine2D::IntersectLines(P(0, 0), P(1, 0), P(0, 1), P(5, 1.00001), inside, parallel, point, 1e-4);
    EXPECT_TRUE(parallel);
    EXPECT_FALSE(inside);
    EXPECT_EQ(point, P(9, 9));
}

TEST(KVLine2DTest, CrossingsWithinBoxes) {
    const P a1(0, 0), a2(2, 0);
    // The boxes are widened by the tolerance: a gap of 0.05 closes at 0.1, a gap of 0.2 does not.
    EXPECT_TRUE(KVLine2D::DoBoxesOverlap(a1, a2, P(2.05, -1), P(3, 1), 0.1));
    EXPECT_FALSE(KVLine2D::DoBoxesOverlap(a1, a2, P(2.2, -1), P(3, 1), 0.1));
    EXPECT_TRUE(KVLine2D::DoSegmentsCross(a1, a2, P(1, -1), P(1, 1), 1e-7));
    EXPECT_FALSE(KVLine2D::DoSegmentsCross(a1, a2, P(0, 0), P(0, 1), 1e-7)) << "a shared start";
    EXPECT_FALSE(KVLine2D::DoSegmentsCross(a1, a2, P(0, 1), P(2, 1), 1e-7)) << "parallel";
    EXPECT_FALSE(KVLine2D(a1, a2).DoSegmentsCross(P(3, -1), P(3, 1), 1e-7)) << "beyond the end";

    P point;
    bool flag = false;
    // The flag reports parallel input; a true crossing clears it.
    EXPECT_TRUE(KVLine2D::IntersectSegmentsBoxed(a1, a2, P(1, -1), P(1, 1), point, flag, 1e-7));
    ExpectNear(point, 1, 0);
    EXPECT_FALSE(flag);
    // A collinear segment that lies along A gives no single crossing.
    EXPECT_FALSE(KVLine2D(a1, a2).IntersectSegmentsBoxed(KVLine2D(P(0, 0), P(1, 0)), point, flag, 1e-7));
    EXPECT_TRUE(flag) << "parallel";
    flag = true;
    EXPECT_FALSE(KVLine2D::IntersectSegmentsBoxed(a1, a2, P(5, 5), P(6, 6), point, flag, 1e-7));
    EXPECT_TRUE(flag) << "apart: the flag is not written";
}

TEST(KVLine2DTest, IntersectionWithOverlap) {
    KVLine2D segment;
    bool overlap, onA, onB;
    // A single crossing collapses the result to one point at (1, 0), and overlap stays false.
    KVLine2D::IntersectSegmentsWithOverlap(P(0, 0), P(2, 0), P(1, -1), P(1, 1), segment, overlap, onA, onB, 1e-7, 1e-7);
    EXPECT_FALSE(overlap);
    EXPECT_TRUE(onA && onB);
    ExpectNear(segment.GetStart(), 1, 0);
    EXPECT_EQ(segment.GetEnd(), segment.GetStart());

    // A covers 0 to 4 and B runs from 5 down to 1, so the shared piece runs from 4 to 1, in B's
    // direction.
    KVLine2D::IntersectSegmentsWithOverlap(P(0, 0), P(4, 0), P(5, 0), P(1, 0), segment, overlap, onA, onB, 1e-7, 1e-7);
    EXPECT_TRUE(overlap && onA && onB);
    ExpectNear(segment.GetStart(), 4, 0, 0);
    ExpectNear(segment.GetEnd(), 1, 0, 0);

    // A zero-length A at (3, 0) lying on B counts as an overlap at that point.
    KVLine2D::IntersectSegmentsWithOverlap(P(3, 0), P(3, 0), P(1, 0), P(5, 0), segment, overlap, onA, onB, 1e-7, 1e-7);
    EXPECT_TRUE(overlap && onA && onB) << "a point on a segment";
    ExpectNear(segment.GetStart(), 3, 0, 0);

    // The tolerance is a distance along each segment, whatever its direction: the crossing
    // (0, -5) lies 5 units before the start of the long vertical A.
    KVLine2D::IntersectSegmentsWithOverlap(P(0, 0), P(0, 1000), P(-1, -10), P(1, 0), segment, overlap, onA, onB, 0.01,
                                           1e-7);
    // As a fraction of the 1000-long A, 5 units would be only 0.005, inside 0.01, yet onA is false
    // because the tolerance is measured as a distance.
    ExpectNear(segment.GetStart(), 0, -5);
    EXPECT_FALSE(onA);
    EXPECT_TRUE(onB);
    KVLine2D::IntersectSegmentsWithOverlap(P(0, 0), P(0, 1000), P(-1, -0.01), P(1, 0), segment, overlap, onA, onB, 0.01,
                                           1e-7);
    EXPECT_TRUE(onA && onB) << "0.005 before the start";

    // Parallel with overlapping boxes but nothing in common: no overlap, the segment untouched.
    segment.SetPoints(7, 7, 7, 7);
    // A is y = x and B is y = x - 0.5: parallel, with overlapping boxes, and about 0.354 apart,
    // beyond the 0.1 tolerance.
    KVLine2D::IntersectSegmentsWithOverlap(P(0, 0), P(1, 1), P(0.5, 0), P(1.5, 1), segment, overlap, onA, onB, 0.1,
                                           1e-7);
    EXPECT_FALSE(overlap || onA || onB);
    EXPECT_EQ(segment.GetStart(), P(7, 7));
}

TEST(KVLine2DTest, CollinearOverlap) {
    const KVLine2D line(P(0, 0), P(4, 0));
    // Collinear segments that share part of their extent overlap, whether one is contained, partly
    // overlapping or containing; disjoint or perpendicular ones do not.
    EXPECT_TRUE(line.IsCollinearOverlap(KVLine2D(P(1, 0), P(3, 0))));
    EXPECT_TRUE(line.IsCollinearOverlap(KVLine2D(P(-1, 0), P(2, 0))));
    EXPECT_TRUE(line.IsCollinearOverlap(KVLine2D(P(-1, 0), P(9, 0))));
    EXPECT_FALSE(line.IsCollinearOverlap(KVLine2D(P(5, 0), P(9, 0))));
    EXPECT_FALSE(line.IsCollinearOverlap(KVLine2D(P(1, 0), P(1, 3))));
}

// The segment cases at 1e-4 and at 1e5 to 1e7: every unit coordinate u becomes o + u s, distance
// tolerances scale with s, parameter tolerances (fractions of a segment) stay.
TEST(KVLine2DTest, TheSameAnswersAtEveryScale) {
    // s = 1 repeats the unit cases; the offset o moves everything away from the origin so that
    // absolute coordinates grow with s.
    for (const double s : {1e-4, 1.0, 1e5, 1e6, 1e7}) {
        SCOPED_TRACE(testing::Message() << "scale " << s);
        const P o(3 * s, -2 * s);
        auto m = [&](double x, double y) { return o + P(x, y) * s; };
        // The slack is 1e-12 relative to the scale.
        const double slack = 1e-12 * s;
        auto near = [&](const P& actual, double x, double y) { ExpectNear(actual, o.x + x * s, o.y + y * s, slack); };

        double x = 0, y = 0;
        bool parallel = true, atStart, atEnd, onA = false, onB = false;
        // The intersection tolerance stays 1e-7 at every scale, while the IsPtOnSegment distance
        // tolerance is multiplied by s.
        KVLine2D::ComputeLineIntersection(m(0, 0), m(2, 0), m(1, -1), m(1, 1), x, y, parallel, atStart, atEnd, onA, onB,
                                          1e-7);
        EXPECT_FALSE(parallel) << "perpendicular segments";
        EXPECT_TRUE(onA && onB);
        near(P(x, y), 1, 0);
        P point;
        EXPECT_TRUE(KVLine2D(m(0, 0), m(2, 0)).IntersectSegments(KVLine2D(m(1, -1), m(1, 1)), point));
        near(point, 1, 0);
        EXPECT_FALSE(KVLine2D(m(0, 0), m(1, 0)).IntersectSegments(m(0, 0), m(0, 1), point)) << "a shared start";
        KVLine2D::ComputeLineIntersection(m(0, 0), m(1, 0), m(0, 1), m(1, 1), point, parallel, onA, onB);
        EXPECT_TRUE(parallel);
        EXPECT_TRUE(KVLine2D::DoSegmentsCross(m(0, 0), m(2, 0), m(1, -1), m(1, 1), 1e-7));
        EXPECT_FALSE(KVLine2D::DoSegmentsCross(m(0, 0), m(2, 0), m(0, 1), m(2, 1), 1e-7));
        bool flag = true;
        EXPECT_TRUE(KVLine2D::IntersectSegmentsBoxed(m(0, 0), m(2, 0), m(1, -1), m(1, 1), point, flag, 1e-7));
        EXPECT_FALSE(flag);
        near(point, 1, 0);

        bool inside = false;
        KVLine2D::IntersectLines(m(0, 0), m(0, 2), m(-1, 1), m(1, 1), inside, parallel, point, 1e-7);
        EXPECT_FALSE(parallel);
        EXPECT_TRUE(inside);
        near(point, 0, 1);
        // Both segments are horizontal, one unit apart.
        KVLine2D::IntersectLines(m(0, 0), m(1, 0), m(0, 1), m(5, 1), inside, parallel, point, 1e-7);
        EXPECT_TRUE(parallel);

        const KVLine2D line(m(0, 0), m(2, 0));
        EXPECT_TRUE(KVLine2D::IsPtOnSegment(m(1, 5e-8), m(0, 0), m(2, 0), 1e-7 * s));
        EXPECT_FALSE(KVLine2D::IsPtOnSegment(m(3, 0), m(0, 0), m(2, 0), 1e-7 * s));
        EXPECT_FALSE(KVLine2D::IsPtOnSegment(m(1, 1e-3), m(0, 0), m(2, 0), 1e-7 * s));
        near(line.GetNearestPoint(m(5, 1)), 2, 0);
        near(line.GetNearestPoint(m(1, 1)), 1, 0);
        near(line.ProjectPt(m(1.5, 7)), 1.5, 0);
        double squared;
        near(line.GetClosestPoint(m(1, 1), squared), 1, 0);
        // The squared distance grows as s squared, and so does its slack.
        EXPECT_NEAR(squared, s * s, 1e-12 * s * s);
        EXPECT_NEAR(line.GetDistanceToSegment(m(5, 4)), 5 * s, slack);
        EXPECT_NEAR(line.GetDistanceToLine(m(7, -2)), 2 * s, slack);
        EXPECT_NEAR(KVLine2D::DistanceToLine(m(4, 5), m(1, 1), m(1, 1)), 5 * s, slack);
        // Angles carry no unit, so they must not drift with the scale.
        EXPECT_NEAR(line.GetAngleTo(KVLine2D(m(1, -1), m(1, 1))), 90, 1e-9);
        EXPECT_NEAR(line.GetAngleTo(KVLine2D(m(0, 1), m(2, 1))), 0, 1e-9);
        EXPECT_TRUE(line.ArePtsOnSameSide(m(1, 0), m(1, 1)));
        EXPECT_FALSE(line.ArePtsOnSameSide(m(1, -1), m(1, 1)));
        EXPECT_TRUE(line.IsPtOnLeft(m(1, 1)));
        // Local coordinates are taken from the start, so the offset o drops out and only the
        // factor s remains.
        ExpectNear(line.ToLocalFrame(m(1, 3)), s, 3 * s, slack);
    }
}
