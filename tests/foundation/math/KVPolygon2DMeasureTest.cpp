#include <gtest/gtest.h>

#include <cmath>

#include "HostFixture.h"
#include "PolygonTestSupport.h"

using namespace KVFC::Math;
using namespace PolygonTest;

TEST(KVPolygon2DMeasureTest, AreaOrientationAndLengths) {
    const KVPolygon2D square = Square(0, 0, 1, 1);
    EXPECT_EQ(square.GetArea(), 1);
    EXPECT_FALSE(square.IsClockwise());
    const KVPolygon2D reversed = Poly({P(0, 1), P(1, 1), P(1, 0), P(0, 0)});
    EXPECT_EQ(reversed.GetArea(), -1);
    EXPECT_TRUE(reversed.IsClockwise());
    EXPECT_EQ(KVPolygon2D().GetArea(), 0);
    EXPECT_TRUE(KVPolygon2D().IsClockwise());

    EXPECT_EQ(square.GetPerimeter(), 4);
    EXPECT_EQ(Square(0, 0, 1, 1, false).GetPerimeter(), 3);
    EXPECT_EQ(square.GetOutlineLength(), 3) << "the closing edge is never counted";
    EXPECT_EQ(Square(0, 0, 1, 1, false).GetOutlineLength(), 3);
    EXPECT_EQ(KVPolygon2D().GetPerimeter(), 0);
    EXPECT_EQ(square.GetLengthBetween(0, 2), 2);
    EXPECT_EQ(square.GetLengthBetween(3, 4), 1) << "wraps to vertex 0";
}

// Orientation is the sign of the exact area of the vertex numbers, zero counting as clockwise,
// whatever the rounded area says: a mirrored figure eight encloses no area but rounds to a few
// units of 1e-15 either way, and a figure eight one unit in the last place off that balance
// rounds to 0 and is counter-clockwise.
TEST(KVPolygon2DMeasureTest, AZeroAreaIsClockwiseWhateverTheRounding) {
    const double tiny = std::ldexp(1.0, -700);  // products far below the smallest normal double
    const P nudged(std::nextafter(3.6, 4.0), 4.7);
    struct Case {
        const char* name;
        KVPolygon2D polygon;
        bool clockwise;
    };
    const Case cases[] = {
        {"figure eight", Poly({P(3.6, 4.7), P(0, 0), P(-2, 1.8), P(-3.5, 1.2), P(-3.6, 4.7), P(0, 0), P(2, 1.8), P(3.5, 1.2)}),
         true},
        {"reversed", Poly({P(3.5, 1.2), P(2, 1.8), P(0, 0), P(-3.6, 4.7), P(-3.5, 1.2), P(-2, 1.8), P(0, 0), P(3.6, 4.7)}),
         true},
        {"nudged off balance", Poly({nudged, P(4.2, 4.1), P(0, 0), P(-3.6, 4.7), P(-4.2, 4.1), P(0, 0)}), false},
        {"collinear", Poly({P(0, 0), P(1, 1), P(3, 3), P(2, 2)}), true},
        {"two vertices", Poly({P(0, 0), P(1, 1)}), true},
        {"tiny counter-clockwise", Poly({P(0, 0), P(tiny, 0), P(0, tiny)}), false},
        {"tiny clockwise", Poly({P(0, 0), P(0, tiny), P(tiny, 0)}), true},
        {"tiny figure eight", Poly({P(tiny, tiny), P(0, 0), P(-tiny, 0), P(-tiny, tiny), P(0, 0), P(tiny, 0)}), true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.polygon.IsClockwise(), c.clockwise) << c.name;
    // What the rounding says of the first three: had it decided, each would answer the other way.
    EXPECT_GT(cases[0].polygon.GetArea(), 0.0);
    EXPECT_FALSE(cases[2].polygon.GetArea() > 0.0);
}

TEST(KVPolygon2DMeasureTest, ControlVerticesEndTheLengthWalks) {
    for (auto type : {KVPolygon2D::kBezierVertex, KVPolygon2D::kCubicVertex, KVPolygon2D::kRadiusVertex}) {
        KVPolygon2D polygon = Square(0, 0, 1, 1, false);
        polygon.SetVertexType(2, type);
        EXPECT_EQ(polygon.GetOutlineLength(), 0) << type;
        EXPECT_EQ(polygon.GetLengthToPoint(P(0.5, 1), 1e-7), 0) << type;
        EXPECT_EQ(polygon.GetLengthBetween(0, 3), 0) << type;
    }
}

TEST(KVPolygon2DMeasureTest, PointAtDistanceAlongTheFlattenedOutline) {
    const KVPolygon2D polyline = Poly({P(0, 0), P(1, 0), P(1, 1)}, false);
    P point;
    int32_t edge = 7;
    ASSERT_TRUE(polyline.GetPointAtDistance(1.5, point, edge));
    ExpectPoint(point, 1, 0.5);
    EXPECT_EQ(edge, 1);
    EXPECT_FALSE(polyline.GetPointAtDistance(5, point, edge));
    EXPECT_FALSE(Poly({P(0, 0)}).GetPointAtDistance(0, point, edge));
    EXPECT_EQ(edge, -1);
    ASSERT_TRUE(Square(0, 0, 1, 1).GetPointAtDistance(3.5, point));
    ExpectPoint(point, 0, 0.5);  // on the closing edge of a closed polygon

    // A Bezier span is measured along the curve, not along its control polygon.
    KVPolygon2D curve = Poly({P(0, 0), P(10, 10), P(20, 0)}, false);
    curve.SetVertexType(1, KVPolygon2D::kBezierVertex);
    ASSERT_TRUE(curve.GetPointAtDistance(0, point));
    ExpectPoint(point, 0, 0);
    EXPECT_FALSE(curve.GetPointAtDistance(2 * std::hypot(10, 10) - 1, point)) << "the curve is shorter";
}

TEST(KVPolygon2DMeasureTest, PointAndNormalAtDistance) {
    const KVPolygon2D polyline = Poly({P(0, 0), P(1, 0), P(1, 1)}, false);
    P point, normal;
    int32_t edge = -1;
    ASSERT_TRUE(polyline.GetPointAndNormalAtDistance(0.5, point, normal, &edge));
    ExpectPoint(point, 0.5, 0);
    ExpectPoint(normal, 0, 1);
    EXPECT_EQ(edge, 0);
    ASSERT_TRUE(polyline.GetPointAndNormalAtDistance(0, point, normal));
    ExpectPoint(normal, 0, 1);  // the first vertex of a polyline: the first edge's normal
    ASSERT_TRUE(polyline.GetPointAndNormalAtDistance(2, point, normal));
    ExpectPoint(normal, -1, 0);  // the last vertex: the last edge's normal
    ASSERT_TRUE(polyline.GetPointAndNormalAtDistance(1, point, normal));
    ExpectPoint(point, 1, 0);
    ExpectPoint(normal, -1, 1);  // mitred at the corner: the bisector over sin 45
    // At vertex 0 of a closed polygon the closing edge takes part.
    ASSERT_TRUE(Square(0, 0, 1, 1).GetPointAndNormalAtDistance(0, point, normal));
    ExpectPoint(normal, 1, 1);
    KVPolygon2D curved = polyline;
    curved.SetVertexType(1, KVPolygon2D::kArcVertex);
    EXPECT_FALSE(curved.GetPointAndNormalAtDistance(1.5, point, normal));
}

TEST(KVPolygon2DMeasureTest, ClosestPoints) {
    const KVPolygon2D square = Square(0, 0, 10, 10);
    P point;
    double distance = -1;
    int32_t edge = -1;
    square.GetClosestPoint(point, P(5, -3), distance, edge);
    ExpectPoint(point, 5, 0);
    EXPECT_EQ(distance, 3);
    EXPECT_EQ(edge, 0);
    square.GetClosestPoint(point, P(-2, 5), distance, edge);
    EXPECT_EQ(edge, 3);
    square.GetClosestPoint(point, P(12, 13), distance, edge);
    ExpectPoint(point, 10, 10);

    double squared = -1;
    EXPECT_TRUE(square.GetClosestPointOnEdges(P(4, 8), squared, edge, point));
    ExpectPoint(point, 4, 10);
    EXPECT_EQ(squared, 4);
    EXPECT_EQ(edge, 2);
    EXPECT_FALSE(Poly({P(0, 0), P(1, 0)}, false).GetClosestPointOnEdges(P(5, 5), squared, edge, point))
        << "a foot outside every edge does not count";

    EXPECT_TRUE(square.GetClosestEdgePoint(P(3, 1), squared, edge, point));
    ExpectPoint(point, 3, 0);
    EXPECT_EQ(squared, 1);
    EXPECT_TRUE(square.GetClosestEdgePoint(P(10, 10), squared, edge, point));
    EXPECT_EQ(squared, 0);
    EXPECT_EQ(edge, 1);
    EXPECT_TRUE(Poly({P(0, 0), P(1, 0)}, false).GetClosestEdgePoint(P(5, 5), squared, edge, point))
        << "beyond every edge's strip the nearest end is the closest point";
    ExpectPoint(point, 1, 0, 0);
    EXPECT_EQ(squared, 41);
    EXPECT_FALSE(Poly({P(0, 0)}).GetClosestEdgePoint(P(5, 5), squared, edge, point));
    EXPECT_TRUE(square.GetClosestEdgePoint(P(3, 1), P(3, 9), squared, edge, point));
    ExpectPoint(point, 3, 10);  // measured from the second point
}

// Arc vertices are measured on the arc through the vertex and its neighbours, whose centre comes
// from the host.
using KVPolygon2DArcMeasureTest = HostFixture;

TEST_F(KVPolygon2DArcMeasureTest, ArcsCountTheirLengthWhateverTheirTurn) {
    // The arc through (0, 0), (1, 1), (2, 0) runs clockwise: its sweep is negative.
    KVPolygon2D polyline = Poly({P(0, 0), P(1, 1), P(2, 0), P(3, 0)}, false);
    polyline.SetVertexType(1, KVPolygon2D::kArcVertex);
    EXPECT_NEAR(polyline.GetOutlineLength(), kPi + 1, 1e-9);
    EXPECT_NEAR(polyline.GetLengthBetween(0, 3), kPi + 1, 1e-9);
    EXPECT_NEAR(polyline.GetLengthToPoint(P(2.5, 0), 1e-7), kPi + 0.5, 1e-9);
    EXPECT_NEAR(polyline.GetLengthToPoint(P(1, 1), 1e-7), kPi / 2, 1e-9);
    EXPECT_NEAR(polyline.GetLengthToPoint(P(50, 50), 1e-7), kPi + 1, 1e-9) << "off the outline: the whole length";

    P point;
    double distance;
    int32_t edge;
    polyline.GetClosestPoint(point, P(1, 3), distance, edge);
    ExpectPoint(point, 1, 1);
    EXPECT_NEAR(distance, 2, 1e-9);
    EXPECT_EQ(edge, 0);
    polyline.GetClosestPoint(point, P(3, 0.5), distance, edge);
    ExpectPoint(point, 3, 0);
    EXPECT_EQ(edge, 2);
}

// On an arc of more than half a turn the length to a point is measured the shorter way about the
// centre from the arc's start, as callers expect of it.
TEST_F(KVPolygon2DArcMeasureTest, LengthToAPointOnAnArcTakesTheShortWay) {
    const double h = 10 / std::sqrt(2.0);
    // Clockwise from 180 degrees through 90 and 0 to 270: a sweep of -270.
    KVPolygon2D polyline = Poly({P(-10, 0), P(h, h), P(0, -10)}, false);
    polyline.SetVertexType(1, KVPolygon2D::kArcVertex);
    EXPECT_NEAR(polyline.GetOutlineLength(), 1.5 * kPi * 10, 1e-9);
    EXPECT_NEAR(polyline.GetLengthToPoint(P(0, 10), 1e-7), 0.5 * kPi * 10, 1e-9);
    EXPECT_NEAR(polyline.GetLengthToPoint(P(h, -h), 1e-7), 0.75 * kPi * 10, 1e-9) << "135 degrees, not 225";
}

TEST(KVPolygon2DMeasureTest, SelfIntersection) {
    const KVPolygon2D bowTie = Poly({P(0, 0), P(2, 2), P(2, 0), P(0, 2)});
    EXPECT_TRUE(bowTie.IsSelfIntersecting(false));
    std::vector<P> points{P(1, 1)};
    EXPECT_TRUE(bowTie.GetSelfIntersections(points, false));
    EXPECT_EQ(points.size(), 1u) << "a known crossing is not appended again";
    EXPECT_FALSE(Square(0, 0, 1, 1).IsSelfIntersecting(true));

    // The open polyline crosses itself once; the closing edge does not exist.
    const KVPolygon2D open = Poly({P(0, 0), P(2, 2), P(2, 0), P(0, 2)}, false);
    EXPECT_TRUE(open.IsSelfIntersecting(false));
    // A vertex touching a non-adjacent edge counts only when touching counts.
    const KVPolygon2D touching = Poly({P(0, 0), P(4, 0), P(4, 4), P(2, 0), P(0, 4)});
    EXPECT_FALSE(touching.IsSelfIntersecting(false));
    EXPECT_TRUE(touching.IsSelfIntersecting(true));
    points.clear();
    EXPECT_TRUE(touching.GetSelfIntersections(points, true));
    ASSERT_EQ(points.size(), 1u);
    ExpectPoint(points[0], 2, 0);
    // A last vertex repeating the first closes the outline without a zero-length edge.
    EXPECT_FALSE(Poly({P(0, 0), P(1, 0), P(1, 1), P(0, 0)}, false).IsSelfIntersecting(true));
}

TEST(KVPolygon2DMeasureTest, DistinctAndNonCollinearVertices) {
    size_t found = 99;
    const KVPolygon2D doubled = Poly({P(0, 0), P(0, 0), P(1, 0)}, false);
    ASSERT_TRUE(doubled.FindNextDistinctVertex(0, found, 1e-7));
    EXPECT_EQ(found, 2u);
    EXPECT_FALSE(doubled.FindNextDistinctVertex(2, found, 1e-7)) << "an open polyline does not wrap";
    EXPECT_FALSE(doubled.FindPreviousDistinctVertex(1, found, 1e-7));
    const KVPolygon2D closed = Poly({P(0, 0), P(0, 0), P(1, 0)});
    ASSERT_TRUE(closed.FindNextDistinctVertex(2, found, 1e-7));
    EXPECT_EQ(found, 0u);
    P point;
    ASSERT_TRUE(closed.FindPreviousDistinctVertex(0, point, 1e-7));
    EXPECT_EQ(point, P(1, 0));

    EXPECT_TRUE(Poly({P(0, 0), P(0.05, 0), P(1, 0), P(1, 1)}).HasDistinctVertices(0.1));
    EXPECT_FALSE(Poly({P(0, 0), P(1, 0), P(1, 0)}).HasDistinctVertices(0.1));

    size_t i0, i1, i2;
    const KVPolygon2D line = Poly({P(0, 0), P(0, 0), P(1, 0), P(2, 0.001), P(2, 2)});
    ASSERT_TRUE(line.FindNonCollinearTriple(i0, i1, i2));
    EXPECT_EQ(i1, 2u);
    EXPECT_EQ(i2, 4u) << "collinear within 0.01 is skipped";
    EXPECT_FALSE(Poly({P(0, 0), P(1, 0), P(2, 0)}).FindNonCollinearTriple(i0, i1, i2));

    size_t j, k;
    ASSERT_TRUE(line.FindNonCollinearAfter(4, j, k));
    EXPECT_EQ(j, 0u);
    EXPECT_EQ(k, 2u) << "the triple of 4, 0 and 1 is degenerate, 2 is not on the line from (2, 2)";
    ASSERT_TRUE(line.FindNonCollinearBefore(2, j, k));
    EXPECT_EQ(j, 1u);
    EXPECT_EQ(k, 4u);
    EXPECT_FALSE(Poly({P(0, 0), P(1, 0), P(2, 0), P(2, 2)}, false).FindNonCollinearAfter(2, j, k));
}

// The closest point of an outline may be a vertex that no edge's strip reaches: the inner corner
// of an L-shape, at every scale.
TEST(KVPolygon2DMeasureTest, ClosestEdgePointFindsTheCornerBetweenTwoStrips) {
    for (const double scale : {1e-4, 1.0, 1e5, 1e6, 1e7}) {
        SCOPED_TRACE(scale);
        const KVPolygon2D l = Poly({P(0, 0), P(2 * scale, 0), P(2 * scale, scale), P(scale, scale),
                                    P(scale, 2 * scale), P(0, 2 * scale)});
        double squared = -1;
        int32_t edge = -1;
        P point;
        ASSERT_TRUE(l.GetClosestEdgePoint(P(0.9 * scale, 0.9 * scale), squared, edge, point));
        ExpectPoint(point, scale, scale, 0);
        EXPECT_NEAR(squared, 0.02 * scale * scale, 1e-12 * scale * scale);
        EXPECT_EQ(edge, 2);
    }
}
