/*
 * Checks how KVPolygon2D places points, segments, lines and other polygons against its outline.
 * The tests cover location with and without tolerance, edge lookup, closest points, intersection
 * lists, containment, crossing and overlap, and equal answers at scales from 1e-4 to 1e7. Most
 * cases use a 10-by-10 Square, both closed and open, to show which answers depend on the closing
 * edge.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "PolygonTestSupport.h"

using namespace KVFC::Math;
using namespace PolygonTest;

namespace {
// The distance tolerance for the unit-size cases; the scale test uses 1e-7 times its scale
// instead.
constexpr double kT = 1e-7;
}

TEST(KVPolygon2DLocateTest, PointLocationAgainstTheSquare) {
    struct Case {
        P point;
        bool onEdge, inside;
    } cases[] = {
        {P(5, 5), false, true},
        {P(10, 5), true, false},
        {P(15, 5), false, false},
        {P(-1, 10), false, false},  // level with the top edge: no edge counts
        {P(0, 0), true, false},
    };
    // The open polyline of the same points is tested as if closed.
    for (bool closed : {true, false}) {
        const KVPolygon2D square = Square(0, 0, 10, 10, closed);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << " closed " << closed);
            // Seeding both outputs with the wrong answer proves GetPtLocation writes them.
            bool onEdge = !c.onEdge, inside = !c.inside;
            square.GetPtLocation(c.point, onEdge, inside, kT);
            EXPECT_EQ(onEdge, c.onEdge);
            EXPECT_EQ(inside, c.inside);
            EXPECT_EQ(square.IsPtOnEdge(c.point.x, c.point.y, kT), c.onEdge);
            EXPECT_EQ(square.IsPtInside(c.point, kT), c.inside);
            EXPECT_EQ(square.IsPtInsideOrOnEdge(c.point, kT), c.onEdge || c.inside);
        }
    }
    bool onEdge = true, inside = true;
    KVPolygon2D().GetPtLocation(1, 1, onEdge, inside, kT);
    EXPECT_FALSE(onEdge);
    EXPECT_FALSE(inside);
}

TEST(KVPolygon2DLocateTest, CrossingCountWithoutTolerance) {
    const KVPolygon2D square = Square(0, 0, 10, 10);
    // On the bottom edge, level with the lower ends of both vertical edges: the right one counts.
    EXPECT_TRUE(square.IsPtInsideNoTolerance(5, 0));
    EXPECT_TRUE(square.IsPtOnEdge(5, 0, kT));
    // On the top edge the crossing count finds the point outside, so without tolerance a boundary
    // point's answer depends on which edge it lies on.
    EXPECT_FALSE(square.IsPtInsideNoTolerance(5, 10));
    EXPECT_FALSE(KVPolygon2D().IsPtInsideNoTolerance(0, 0));
    EXPECT_TRUE(square.IsPtInsideBounded(P(5, 5)));
    EXPECT_FALSE(square.IsPtInsideBounded(P(-5, 5)));
    // A single vertex encloses nothing, not even its own point.
    EXPECT_FALSE(Poly({P(5, 5)}).IsPtInsideBounded(P(5, 5)));
}

TEST(KVPolygon2DLocateTest, NearEdgeAndDetail) {
    const KVPolygon2D square = Square(0, 0, 10, 10);
    int32_t edge = -1;
    P closest;
    // The point lies 5e-8 beyond the right edge, within kT. Edge 1 runs from (10, 0) to (10, 10),
    // and the closest point is its foot (10, 5).
    EXPECT_TRUE(square.IsPtInsideOrNearEdge(P(10.00000005, 5), edge, closest, kT));
    EXPECT_EQ(edge, 1);
    ExpectPoint(closest, 10, 5);
    EXPECT_TRUE(square.IsPtInsideOrNearEdge(P(3, 3), edge, closest, kT));
    EXPECT_FALSE(square.IsPtInsideOrNearEdge(P(11, 5), edge, closest, kT));

    bool nearEdge, inside;
    // (2, 7) is 2 from the left edge, 3 from the top, 7 from the bottom and 8 from the right. So
    // the closing edge 3 and its foot (0, 7) are reported.
    EXPECT_TRUE(square.GetPtLocationDetail(P(2, 7), nearEdge, inside, edge, closest, kT));
    EXPECT_FALSE(nearEdge);
    EXPECT_TRUE(inside);
    EXPECT_EQ(edge, 3);
    ExpectPoint(closest, 0, 7);
    EXPECT_TRUE(square.GetPtLocationDetail(P(5, 10), nearEdge, inside, edge, closest, kT));
    EXPECT_TRUE(nearEdge);
    EXPECT_EQ(edge, 2);
    EXPECT_FALSE(square.GetPtLocationDetail(P(50, 5), nearEdge, inside, edge, closest, kT));

    // Inside the L-shape's inner corner: inside, and the closest outline point is the corner.
    const KVPolygon2D l = Poly({P(0, 0), P(2, 0), P(2, 1), P(1, 1), P(1, 2), P(0, 2)});
    closest = P(-1, -1);
    // The feet of (0.9, 0.9) on the lines y = 1 and x = 1 fall at (0.9, 1) and (1, 0.9), outside
    // both edges that meet at the inner corner. So the corner (1, 1), about 0.14 away, is the
    // answer.
    EXPECT_TRUE(l.GetPtLocationDetail(P(0.9, 0.9), nearEdge, inside, edge, closest, kT));
    EXPECT_FALSE(nearEdge);
    EXPECT_TRUE(inside);
    ExpectPoint(closest, 1, 1, 0);
}

TEST(KVPolygon2DLocateTest, EdgeLookup) {
    const KVPolygon2D square = Square(0, 0, 10, 10);
    int32_t edge = -1;
    EXPECT_TRUE(square.FindEdgeAtPt(P(0, 5), edge, kT));
    EXPECT_EQ(edge, 3);
    EXPECT_FALSE(Square(0, 0, 10, 10, false).FindEdgeAtPt(P(0, 5), edge, kT)) << "an open polyline has no closing edge";
    P closest;
    EXPECT_TRUE(square.FindEdgeNearPt(P(5, 10.00000001), edge, closest, kT));
    EXPECT_EQ(edge, 2);
    ExpectPoint(closest, 5, 10);

    KVPolygon2D curved = Poly({P(0, 0), P(10, 0), P(10, 10), P(5, 12), P(0, 10)});
    curved.SetVertexType(3, KVPolygon2D::kBezierVertex);
    size_t straight = 0;
    // Edges 2 and 3, on each side of Bezier vertex 3, are the skipped ones; edge 1 and the closing
    // edge 4 both join corners.
    EXPECT_TRUE(curved.FindStraightEdgeAtPt(P(10, 5), straight, kT));
    EXPECT_EQ(straight, 1u);
    EXPECT_TRUE(curved.FindStraightEdgeAtPt(P(0, 5), straight, kT)) << "the closing edge runs between corners";
    EXPECT_EQ(straight, 4u);
    EXPECT_FALSE(curved.FindStraightEdgeAtPt(P(7.5, 11), straight, kT)) << "edges at a curve vertex are skipped";
    // A failed lookup sets the index to SIZE_MAX.
    EXPECT_EQ(straight, SIZE_MAX);
    // A curve run reaching the last edge: the chord across it is not a straight edge.
    KVPolygon2D open = Poly({P(0, 0), P(10, 0), P(10, 10), P(0, 10)}, false);
    open.SetVertexType(2, KVPolygon2D::kCubicVertex);
    // With vertex 2 cubic, (10, 5) is not found although it lies on edge 1 beside that vertex;
    // edge 0 along y = 0 still is.
    EXPECT_FALSE(open.FindStraightEdgeAtPt(P(10, 5), straight, kT));
    EXPECT_FALSE(open.FindStraightEdgeAtPt(P(5, 5), straight, kT));
    EXPECT_TRUE(open.FindStraightEdgeAtPt(P(5, 0), straight, kT));
}

TEST(KVPolygon2DLocateTest, SegmentIntersections) {
    const KVPolygon2D square = Square(0, 0, 10, 10);
    std::vector<P> points;
    EXPECT_TRUE(square.GetIntersections(P(5, -5), P(15, 5), kT, points));
    ASSERT_EQ(points.size(), 1u) << "the hit on the second edge is a duplicate";
    ExpectPoint(points[0], 10, 0);
    // The list is not cleared between calls, so a hit already in it adds nothing and the call
    // returns false.
    EXPECT_FALSE(square.GetIntersections(KVLine2D(P(5, -5), P(15, 5)), kT, points)) << "already in the list";

    std::vector<P> withEdges;
    std::vector<size_t> edges;
    EXPECT_TRUE(square.GetIntersectionsWithEdges(KVLine2D(P(5, -5), P(15, 5)), kT, withEdges, edges));
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_EQ(edges[0], 0u);

    std::vector<P> lineHits;
    // As an infinite line, the two points reach across the whole square. The line hits x = 10 on
    // edge 1 first, then x = 0 on the closing edge; as a segment it misses.
    EXPECT_TRUE(square.GetLineIntersections(KVLine2D(P(20, 5), P(21, 5)), kT, lineHits));
    ASSERT_EQ(lineHits.size(), 2u);
    ExpectPoint(lineHits[0], 10, 5);
    ExpectPoint(lineHits[1], 0, 5);
    std::vector<P> none;
    EXPECT_FALSE(square.GetIntersections(P(20, 5), P(21, 5), kT, none));
    EXPECT_TRUE(none.empty());

    P first(-1, -1);
    EXPECT_TRUE(square.GetFirstIntersection(KVLine2D(P(5, 5), P(5, 20)), 0, &first));
    ExpectPoint(first, 5, 10);
    // The output pointer may be null when only the yes or no is wanted.
    EXPECT_TRUE(square.GetFirstIntersection(P(-5, 5), P(5, 5), 0, nullptr));
    EXPECT_FALSE(square.GetFirstIntersection(P(1, 1), P(2, 2), 0, &first));
    // The open polyline has three edges only.
    EXPECT_FALSE(Square(0, 0, 10, 10, false).GetFirstIntersection(P(-5, 5), P(5, 5), 0, &first));
}

TEST(KVPolygon2DLocateTest, PolygonRelations) {
    const KVPolygon2D outer = Square(0, 0, 10, 10);
    const KVPolygon2D inner = Square(2, 2, 5, 5);
    const KVPolygon2D corner = Square(0, 0, 5, 5);
    const KVPolygon2D far = Square(20, 20, 30, 30);
    EXPECT_TRUE(outer.ContainsPolygon(inner, kT));
    EXPECT_FALSE(outer.ContainsPolygon(corner, kT)) << "its edges meet the outer edges";
    EXPECT_TRUE(outer.ContainsPolygon(KVPolygon2D(), kT));
    // ContainsVertices accepts vertices lying on the outline, which ContainsPolygon refuses for
    // edges that meet it.
    EXPECT_TRUE(outer.ContainsVertices(corner, kT));
    EXPECT_TRUE(outer.ContainsVerticesBounded(corner, kT));
    EXPECT_FALSE(outer.ContainsVerticesBounded(far, kT));
    EXPECT_TRUE(outer.IsPolygonOutside(far, kT));
    EXPECT_FALSE(outer.IsPolygonOutside(inner, kT));
    EXPECT_FALSE(outer.HasNoVertexInside(inner, kT));
    EXPECT_TRUE(outer.HasNoVertexInside(Square(10, 0, 20, 10), kT)) << "vertices on an edge are not inside";
    EXPECT_TRUE(outer.OutlinesMeet(corner, kT));
    EXPECT_FALSE(outer.OutlinesMeet(inner, kT));

    // Edges that only share their start point do not count; an edge ending where another starts does.
    EXPECT_FALSE(Poly({P(0, 0), P(1, 0)}, false).EdgesIntersect(Poly({P(0, 0), P(0, 1)}, false)));
    EXPECT_TRUE(Poly({P(0, 0), P(1, 0)}, false).EdgesIntersect(Poly({P(0, 1), P(0, 0)}, false)));
    EXPECT_FALSE(outer.EdgesIntersect(KVPolygon2D()));

    std::vector<P> points{P(99, 99)};
    EXPECT_TRUE(outer.GetIntersections(Square(5, 5, 15, 15), kT, points));
    // Unlike the segment version, this one empties the list first. (99, 99) goes, and the
    // crossings (10, 5) and (5, 10) remain.
    EXPECT_EQ(points.size(), 2u) << "emptied first";
}

TEST(KVPolygon2DLocateTest, CrossingAndOverlap) {
    const KVPolygon2D outer = Square(0, 0, 10, 10);
    bool apart = false;
    EXPECT_TRUE(outer.EdgesCross(Square(5, 5, 15, 15), apart));
    EXPECT_FALSE(apart);
    EXPECT_FALSE(outer.EdgesCross(Square(20, 20, 30, 30), apart));
    EXPECT_TRUE(apart);
    EXPECT_FALSE(outer.EdgesCross(Square(2, 2, 5, 5), apart));
    EXPECT_FALSE(apart) << "this rectangle encloses the other";
    EXPECT_FALSE(Square(2, 2, 5, 5).EdgesCross(outer, apart, kT));
    EXPECT_FALSE(apart) << "the small square's edges lie within the other's bounds";
    EXPECT_FALSE(outer.EdgesCross(Poly({P(1, 1)}), apart));
    EXPECT_TRUE(apart);

    EXPECT_TRUE(outer.Overlaps(Square(5, 5, 15, 15), kT));
    EXPECT_TRUE(Square(2, 2, 5, 5).Overlaps(outer, kT)) << "the other's vertex 0 is not inside, but this one is";
    EXPECT_FALSE(outer.Overlaps(Square(20, 20, 30, 30), kT));
    EXPECT_FALSE(outer.Overlaps(KVPolygon2D(), kT));
    // A plus sign: no vertex of either lies inside the other, the edges cross.
    const KVPolygon2D wide = Square(0, 4, 10, 6);
    const KVPolygon2D tall = Square(4, 0, 6, 10);
    EXPECT_TRUE(wide.Overlaps(tall, kT));
}

// The same L-shape at 1e-4 and at 1e5 to 1e7, away from the origin: location, crossings, lengths
// and the self-intersection test answer as at unit size (distance tolerances scale with it).
TEST(KVPolygon2DLocateTest, TheSameAnswersAtEveryScale) {
    for (const double s : {1e-4, 1.0, 1e5, 1e6, 1e7}) {
        SCOPED_TRACE(testing::Message() << "scale " << s);
        const P o(-7 * s, 5 * s);
        auto m = [&](double x, double y) { return o + P(x, y) * s; };
        const KVPolygon2D l = Poly({m(0, 0), m(2, 0), m(2, 1), m(1, 1), m(1, 2), m(0, 2)});
        // The tolerance scales with the figure, so near and far are split at the same fraction of
        // its size at each scale.
        const double tol = 1e-7 * s;
        bool onEdge, inside;
        l.GetPtLocation(m(0.5, 1.5), onEdge, inside, tol);
        EXPECT_TRUE(inside && !onEdge);
        l.GetPtLocation(m(1.5, 1.5), onEdge, inside, tol);
        EXPECT_FALSE(inside || onEdge) << "the cut-out corner";
        // (1.5, 1) lies on the edge from (2, 1) to (1, 1).
        l.GetPtLocation(m(1.5, 1), onEdge, inside, tol);
        EXPECT_TRUE(onEdge);
        EXPECT_TRUE(l.IsPtInside(m(1.9, 0.1), tol));
        EXPECT_FALSE(l.IsPtInside(m(2.1, 0.5), tol));
        EXPECT_FALSE(l.IsClockwise());
        // The perimeter of 8 includes the closing edge of length 2, which the outline length of 6
        // leaves out.
        EXPECT_NEAR(l.GetPerimeter(), 8 * s, 1e-12 * s);
        EXPECT_NEAR(l.GetOutlineLength(), 6 * s, 1e-12 * s);

        std::vector<P> crossings;
        // Its duplicate test is relative: the tolerance is a fraction, not a distance.
        EXPECT_TRUE(l.GetIntersections(KVLine2D(m(-1, 0.5), m(3, 0.5)), 1e-7, crossings));
        ASSERT_EQ(crossings.size(), 2u);
        // The order of the crossings is not relied on; the one with the smaller x lies on the left
        // edge, at height 0.5.
        const P first = crossings[0].x < crossings[1].x ? crossings[0] : crossings[1];
        ExpectPoint(first, o.x, o.y + 0.5 * s, 1e-12 * s);

        bool nearEdge;
        int32_t edge;
        P closest;
        EXPECT_TRUE(l.GetPtLocationDetail(m(0.9, 0.9), nearEdge, inside, edge, closest, tol));
        EXPECT_TRUE(inside);
        ExpectPoint(closest, o.x + s, o.y + s, 1e-12 * s);

        EXPECT_FALSE(l.IsSelfIntersecting(true));
        EXPECT_TRUE(Poly({m(0, 0), m(2, 2), m(2, 0), m(0, 2)}).IsSelfIntersecting(false)) << "a bow-tie";
        P interior;
        // The point found must also pass IsPtInside at the same tolerance.
        ASSERT_TRUE(l.FindInteriorPt(interior, tol));
        EXPECT_TRUE(l.IsPtInside(interior, tol));
    }
}
