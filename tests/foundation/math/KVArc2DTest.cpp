/*
 * Checks KVArc2D's construction and queries on hand-worked circles. It covers how the start angle
 * is normalised, which points count as on the arc and how far along they lie, points at given
 * angles and lengths, the clamped short arc length, closest points, and flattening into a polygon
 * of arc and corner vertices. Arcs built from three points need the host's line intersection, so
 * they run under HostFixture, including the straight arcs that collinear or coincident points
 * give. Points are compared with ExpectPoint and ExpectPoints from the polygon test support.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HostFixture.h"
#include "PolygonTestSupport.h"
#include "foundation/math/KVArc2D.h"

using namespace KVFC::Math;
using namespace PolygonTest;

namespace {
// Angles are in degrees, counter-clockwise from the x axis: Polar(90) is (0, 10) up to the
// rounding of cos 90°.
P Polar(double degrees, double radius = 10) {
    const double a = degrees * kDegreesToRadians;
    return P(radius * std::cos(a), radius * std::sin(a));
}
}  // namespace

TEST(KVArc2DTest, SetArcNormalisesTheStartAngle) {
    // -90 normalises to 270, so the start is (0, -10), and the 180 degree sweep ends at (0, 10).
    const KVArc2D arc(P(0, 0), 10, -90, 180);
    EXPECT_EQ(arc.GetStartAngle(), 270);
    EXPECT_EQ(arc.GetSweepAngle(), 180);
    ExpectPoint(arc.GetStartPt(), 0, -10);
    ExpectPoint(arc.GetEndPt(), 0, 10);
    // 720 is two full turns, so the start becomes exactly 0.
    EXPECT_EQ(KVArc2D(P(0, 0), 1, 720, 10).GetStartAngle(), 0);
    const KVArc2D nearlyFull(P(0, 0), 1, 360 - 5e-8, 10);
    EXPECT_EQ(nearlyFull.GetStartAngle(), 0) << "within 1e-7 below 360 becomes 0, not a tiny negative";
    EXPECT_TRUE(nearlyFull.IsPtOnArc(nearlyFull.GetStartPt(), 1e-7));
    // A negative angle a hair below zero also becomes exactly 0 rather than 360.
    EXPECT_EQ(KVArc2D(P(0, 0), 1, -1e-20, 10).GetStartAngle(), 0);
    EXPECT_NEAR(KVArc2D(P(0, 0), 1, 360 - 1e-6, 10).GetStartAngle(), 360 - 1e-6, 1e-12) << "outside it stays";
    EXPECT_NEAR(KVArc2D(P(0, 0), 1, 1e300, 10).GetStartAngle(), std::fmod(1e300, 360.0), 1e-9)
        << "a huge angle is reduced instead of looping";

    // The two-argument constructor gives a full circle: start 0, sweep 360, end on the start, and
    // length 2π times 2 = 4π.
    const KVArc2D circle(P(1, 1), 2);
    EXPECT_EQ(circle.GetStartAngle(), 0);
    EXPECT_EQ(circle.GetSweepAngle(), 360);
    ExpectPoint(circle.GetEndPt(), circle.GetStartPt().x, circle.GetStartPt().y, 1e-12);
    EXPECT_NEAR(circle.GetArcLength(), 4 * kPi, 1e-12);
    // Sweep -90 on radius 2 is a quarter of 4π, negative: -π.
    EXPECT_NEAR(KVArc2D(P(0, 0), 2, 0, -90).GetArcLength(), -kPi, 1e-12) << "signed like the sweep";
}

TEST(KVArc2DTest, PointOnArcAndLengthToPoint) {
    // Start 180 with sweep 90 covers the quarter from (-10, 0) to (0, -10). (10, 0) lies at 0
    // degrees, and (0, -10.1) is at the right angle but off the radius.
    const KVArc2D lower(P(0, 0), 10, 180, 90);
    EXPECT_TRUE(lower.IsPtOnArc(P(0, -10), 1e-7));
    EXPECT_FALSE(lower.IsPtOnArc(P(10, 0), 1e-7));
    EXPECT_TRUE(lower.IsPtOnArc(P(-10, 0), 1e-7)) << "both ends count";
    EXPECT_FALSE(lower.IsPtOnArc(P(0, -10.1), 1e-7));
    // The same quarter drawn clockwise from 270 also holds its end (-10, 0).
    EXPECT_TRUE(KVArc2D(P(0, 0), 10, 270, -90).IsPtOnArc(P(-10, 0), 1e-7));

    // 300 plus 100 runs past 360 to 40 degrees: 20 degrees lies 80 along, 350 lies 50 along, and
    // 90 is beyond the end.
    const KVArc2D across(P(0, 0), 10, 300, 100);
    EXPECT_TRUE(across.IsPtOnArc(Polar(20), 1e-7));
    double length = -1;
    ASSERT_TRUE(across.GetArcLengthToPt(Polar(20), 1e-7, length)) << "past the direction 0, along the sweep";
    // 80 degrees on radius 10 is 80 π / 180 · 10, about 13.96.
    EXPECT_NEAR(length, 80 * kPi / 180 * 10, 1e-9);
    ASSERT_TRUE(across.GetArcLengthToPt(Polar(350), 1e-7, length));
    EXPECT_NEAR(length, 50 * kPi / 180 * 10, 1e-9);
    length = -1;
    EXPECT_FALSE(across.GetArcLengthToPt(Polar(90), 1e-7, length));
    EXPECT_EQ(length, -1) << "written only for a point on the arc";
}

// Every arc at every scale: its own ends are on it, the middle of the sweep is on it at half the
// length, and a point beyond either end is off it.
TEST(KVArc2DTest, EndsMiddleAndBeyondAtEveryScale) {
    // A clockwise arc far from the origin, whose start point reads a hair counter-clockwise of
    // its start angle.
    const KVArc2D far(P(-3e6, 2e6), 1e6, 10, -40);
    EXPECT_TRUE(far.IsPtOnArc(far.GetStartPt(), 1e-7));
    EXPECT_TRUE(far.IsPtOnArc(far.GetEndPt(), 1e-7));
    struct Case {
        double start, sweep;
    };
    // 359.99999995 is within 1e-7 below 360, so that arc starts at 0, as in the normalisation
    // test. The other cases mix both senses, crossings of 0 and sweeps over 180.
    const Case cases[] = {{300, 100}, {10, -40}, {0, 90}, {180, -270}, {90, 180}, {359.99999995, 20}, {270, -90}};
    // The radius equals the scale and the centre moves with it, so the length tolerances scale as
    // well.
    for (const double scale : {1e-4, 1.0, 1e5, 1e6, 1e7}) {
        const P centre(-3 * scale, 2 * scale);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", start " << c.start << ", sweep " << c.sweep);
            const KVArc2D arc(centre, scale, c.start, c.sweep);
            const double t = 1e-7;
            EXPECT_TRUE(arc.IsPtOnArc(arc.GetStartPt(), t));
            EXPECT_TRUE(arc.IsPtOnArc(arc.GetEndPt(), t));
            double length = -1;
            ASSERT_TRUE(arc.GetArcLengthToPt(arc.GetStartPt(), t, length));
            EXPECT_NEAR(length, 0, 1e-12 * scale);
            ASSERT_TRUE(arc.GetArcLengthToPt(arc.GetEndPt(), t, length));
            EXPECT_NEAR(length, std::fabs(arc.GetArcLength()), 1e-12 * scale);
            // A hair (within the angle tolerance) behind the start is at the start.
            P hair;
            // 5e-8 degrees against the sweep's sense lies behind the start whichever way the arc
            // turns.
            arc.GetPtAtAngle(hair, c.sweep > 0 ? -5e-8 : 5e-8);
            ASSERT_TRUE(arc.GetArcLengthToPt(hair, t, length));
            EXPECT_NEAR(length, 0, 1e-12 * scale);
            P middle;
            arc.GetPtAtAngle(middle, c.sweep / 2);
            EXPECT_TRUE(arc.IsPtOnArc(middle, t));
            ASSERT_TRUE(arc.GetArcLengthToPt(middle, t, length));
            // Checks half the unsigned length, with a looser tolerance than at the ends.
            EXPECT_NEAR(length, std::fabs(arc.GetArcLength()) / 2, 1e-9 * scale);
            P beyond, before;
            // Ten degrees past the end and ten before the start, both off the arc.
            arc.GetPtAtAngle(beyond, c.sweep + (c.sweep > 0 ? 10 : -10));
            arc.GetPtAtAngle(before, c.sweep > 0 ? -10 : 10);
            EXPECT_FALSE(arc.IsPtOnArc(beyond, t));
            EXPECT_FALSE(arc.IsPtOnArc(before, t));
            EXPECT_FALSE(arc.GetArcLengthToPt(before, t, length));
        }
    }
}

TEST(KVArc2DTest, MiddleAndPointsAlongTheArc) {
    // Sweep 90 from 0 has its middle at 45 degrees, 10 cos 45° ≈ 7.0710678. Sweep -270 goes
    // clockwise to 90, and its middle is at -135 degrees.
    ExpectPoint(KVArc2D(P(0, 0), 10, 0, 90).GetMidPt(), 7.0710678118654755, 7.0710678118654755);
    ExpectPoint(KVArc2D(P(0, 0), 10, 0, -270).GetMidPt(), -7.0710678118654755, -7.0710678118654755);
    const KVArc2D arc(P(1, 1), 10, 0, -90);
    P point;
    arc.GetPtAtArcLength(point, 10 * kPi / 2);
    ExpectPoint(point, 1, 11);  // counter-clockwise whatever the sweep
    // By angle the sign counts: -90 from start 0 around (1, 1) gives (1, -9).
    arc.GetPtAtAngle(point, -90);
    ExpectPoint(point, 1, -9);
    // (1, 11) is the point 90 degrees counter-clockwise of the start.
    EXPECT_NEAR(arc.GetAngleFromStart(P(1, 11)), 90, 1e-9);
    KVArc2D(P(2, 2), 0, 0, 90).GetPtAtArcLength(point, 5);
    ExpectPoint(point, 2, 2, 0);  // a zero radius keeps every point on the centre
    P start, middle, end;
    // The middle of the three points matches GetMidPt for the same quarter.
    KVArc2D(P(0, 0), 10, 0, 90).GetThreePoints(start, middle, end);
    ExpectPoint(middle, 7.0710678118654755, 7.0710678118654755);
}

TEST(KVArc2DTest, ShortArcLengthStaysDefinedWhenRoundingPassesOne) {
    // Along the start direction at 4 degrees, the two rounded unit vectors have a dot product of
    // 1 + 2^-52: acos would give NaN without the clamp.
    const KVArc2D arc(P(0, 0), 1, 4, 90);
    // beyond lies on the start direction at twice the radius, so the exact answer is 0.
    const P beyond = arc.GetStartPt() * 2.0;
    const P u = beyond.GetNormalized(), w = arc.GetStartPt().GetNormalized();
    ASSERT_GT(u.DotProduct(w), 1.0) << "the case this test is about";
    EXPECT_EQ(arc.GetShortArcLengthToPt(beyond), 0);
    // Radius 1, so the length equals the angle in radians: 184 is 180 degrees from the start at 4,
    // giving π.
    EXPECT_NEAR(arc.GetShortArcLengthToPt(Polar(184, 2)), kPi, 1e-12);
    // -86 is 90 degrees clockwise of 4, against the positive sweep, yet the result is π/2.
    EXPECT_NEAR(arc.GetShortArcLengthToPt(Polar(-86, 3)), kPi / 2, 1e-12) << "the shorter way, whatever the sweep";
}

TEST(KVArc2DTest, ClosestPoints) {
    const KVArc2D arc(P(0, 0), 10, 0, 90);
    P point;
    // (5, -10) lies below the arc, so the nearest point is the start (10, 0).
    arc.GetClosestPtOnArc(point, P(5, -10));
    ExpectPoint(point, 10, 0);
    // Both ends are √500 from (-10, -10).
    arc.GetClosestPtOnArc(point, P(-10, -10));
    ExpectPoint(point, 0, 10);  // equal distances give the end point
    // (20, 20) lies on the 45 degree line, so the nearest point is there, on the radius.
    arc.GetClosestPtOnArc(point, P(20, 20));
    ExpectPoint(point, 7.0710678118654755, 7.0710678118654755);
    // From the centre every point is 10 away; the start is chosen.
    arc.GetClosestPtOnArc(point, P(0, 0));
    ExpectPoint(point, 10, 0);
    // On the circle, the nearest point need not be inside the arc: (-20, 0) goes to (-10, 0).
    arc.GetClosestPtOnCircle(point, P(-20, 0));
    ExpectPoint(point, -10, 0);
    // 15 from the centre less the radius 10 is 5.
    EXPECT_NEAR(arc.GetDistanceToCircle(P(0, 15)), 5, 1e-12);
    // Clockwise quarter to -90: (3, -4) has length 5 and scales to radius 10 as (6, -8).
    KVArc2D(P(0, 0), 10, 0, -90).GetClosestPtOnArc(point, P(3, -4));
    ExpectPoint(point, 6, -8);
}

TEST(KVArc2DTest, AppendsArcVerticesPerPiece) {
    KVPolygon2D polygon;
    const KVArc2D arc(P(0, 0), 10, 0, 90);
    arc.AppendToPolygon(polygon, 30);
    // A start vertex, then an arc control point and a corner end for each piece: 1 + 2 · 4 = 9
    // vertices.
    ASSERT_EQ(polygon.GetVertexCount(), 9u) << "4 pieces of 22.5 degrees";
    EXPECT_EQ(polygon.GetVertexPoint(0), arc.GetStartPt());
    for (size_t i = 1; i < 9; i += 2) {
        EXPECT_EQ(polygon.GetVertexType(i), KVPolygon2D::kArcVertex);
        EXPECT_EQ(polygon.GetVertexRadius(i), 10);
        // Each control point sits at radius 10 / cos(11.25°), half a piece's angle, where the
        // tangents at the piece's ends meet.
        EXPECT_NEAR(polygon.GetVertexPoint(i).GetLength(), 10 / std::cos(11.25 * kDegreesToRadians), 1e-9);
        EXPECT_EQ(polygon.GetVertexType(i + 1), KVPolygon2D::kCornerVertex);
    }
    // The second piece spans 22.5 to 45 degrees, so its control point, vertex 3, lies at 33.75.
    const P control = Polar(33.75, 10 / std::cos(11.25 * kDegreesToRadians));
    ExpectPoint(polygon.GetVertexPoint(3), control.x, control.y);
    const P last = polygon.GetVertexPoint(8);
    // The last vertex is compared to the end point with exact equality.
    EXPECT_EQ(last.x, arc.GetEndPt().x);
    EXPECT_EQ(last.y, arc.GetEndPt().y);

    KVPolygon2D exact;
    // 90 / 45 is 2 yet makes 3 pieces and 7 vertices, just as 90 / 30 = 3 made 4 pieces: the
    // counts fit one more than the whole part of sweep over step.
    KVArc2D(P(0, 0), 1, 0, 90).AppendToPolygon(exact, 45);
    EXPECT_EQ(exact.GetVertexCount(), 7u) << "an exact multiple still gets one piece more";
    // 270 / 180 = 1.5 gives 2 pieces and 5 vertices.
    for (double step : {0.0, -5.0, 400.0, std::nan("")}) {
        KVPolygon2D odd;
        KVArc2D(P(0, 0), 1, 0, 270).AppendToPolygon(odd, step);
        EXPECT_EQ(odd.GetVertexCount(), 5u) << "a step outside (0, 180] is taken as 180: " << step;
    }
}

// Three points need the host's line intersection for the centre.
using KVArc2DThreePointTest = HostFixture;

// (7.071, 7.071) rounds 10 cos 45°, hence the 1e-3 and 1e-2 tolerances. Passing through the upper
// right from (-10, 0) to (0, -10) takes the long way clockwise, a sweep of -270.
TEST_F(KVArc2DThreePointTest, RunsThroughTheMiddlePoint) {
    const KVArc2D clockwise(P(-10, 0), P(7.071, 7.071), P(0, -10));
    EXPECT_NEAR(clockwise.GetCenter().x, 0, 1e-3);
    EXPECT_NEAR(clockwise.GetCenter().y, 0, 1e-3);
    EXPECT_NEAR(clockwise.GetRadius(), 10, 1e-3);
    EXPECT_NEAR(clockwise.GetStartAngle(), 180, 1e-2);
    EXPECT_NEAR(clockwise.GetSweepAngle(), -270, 1e-2);
    // A middle point at the lower left gives the short counter-clockwise quarter, and the ends are
    // kept exactly as given.
    const KVArc2D counter(P(-10, 0), P(-7.071, -7.071), P(0, -10));
    EXPECT_NEAR(counter.GetSweepAngle(), 90, 1e-2);
    EXPECT_EQ(counter.GetStartPt(), P(-10, 0));
    EXPECT_EQ(counter.GetEndPt(), P(0, -10));
}

TEST_F(KVArc2DThreePointTest, CollinearOrCoincidentPointsMakeAStraightArc) {
    struct Case {
        P start, middle, end;
    };
    // The cases are: collinear in order, middle beyond the end, all three equal, start equal to
    // end, start equal to middle, a 1e-9 bump over a span of 1e6, and a collinear set at a 1e-4
    // scale.
    const Case cases[] = {{P(0, 0), P(1, 0), P(2, 0)},        {P(0, 0), P(3, 3), P(1, 1)},
                          {P(1, 1), P(1, 1), P(1, 1)},        {P(1, 1), P(4, 5), P(1, 1)},
                          {P(2, 2), P(2, 2), P(7, -1)},       {P(1e6, 1e6), P(1.5e6, 1e6 + 1e-9), P(2e6, 1e6)},
                          {P(-1e-4, 0), P(0, 1e-4), P(1e-4, 2e-4)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y << " " << c.middle.x << "," << c.middle.y
                                        << " " << c.end.x << "," << c.end.y);
        const KVArc2D arc(c.start, c.middle, c.end);
        EXPECT_TRUE(arc.IsStraight());
        // A straight arc has radius 0, sweep 0 and its centre on the start.
        EXPECT_EQ(arc.GetRadius(), 0) << "never a full circle";
        EXPECT_EQ(arc.GetSweepAngle(), 0);
        EXPECT_EQ(arc.GetCenter(), c.start);
        EXPECT_EQ(arc.GetStartPt(), c.start);
        EXPECT_EQ(arc.GetEndPt(), c.end);
        KVPolygon2D pieces;
        arc.AppendToPolygon(pieces, 10);
        // It flattens to just its two ends.
        ExpectPoints(pieces, {c.start, c.end}, 0);
    }
    EXPECT_FALSE(KVArc2D(P(0, 0), P(1, 1e-3), P(2, 0)).IsStraight()) << "a shallow arc is still an arc";

    // The outline measures take a straight arc vertex as its segment.
    KVPolygon2D outline;
    // The arc vertex with radius 0 between (0, 0) and (4, 0) measures as a straight segment: 4
    // along, then 3 up, totals 7.
    outline.AddVertex(P(0, 0));
    outline.AddVertex(P(2, 0), KVPolygon2D::kArcVertex, 0);
    outline.AddVertex(P(4, 0));
    outline.AddVertex(P(4, 3));
    outline.SetClosed(false);
    EXPECT_NEAR(outline.GetOutlineLength(), 7, 1e-12);
    // (3, 0) is 3 along the first leg.
    EXPECT_NEAR(outline.GetLengthToPoint(P(3, 0), 1e-7), 3, 1e-12);
    double distance;
    int32_t edge;
    P closest;
    // The nearest point to (1, -2) is (1, 0), 2 away, on the straight arc's segment.
    outline.GetClosestPoint(closest, P(1, -2), distance, edge);
    ExpectPoint(closest, 1, 0);
    EXPECT_NEAR(distance, 2, 1e-12);
}
