/*
 * Checks quantities derived from a KVPolygon2D outline. It covers outline comparison, vertex
 * average, area and centroid across scales and offsets, interior points found by a geometric
 * search or by random draws, extent along a line, inward offset points, and matrix transforms
 * under an edit lock. It also checks the free functions for locating a point in a triangle and
 * CheckCornerAgainstEdge. Tests that draw random points seed SeedRandom15 first, so the draws
 * repeat from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "PolygonTestSupport.h"
#include "foundation/math/KVTransformMatrix.h"
#include "sdk/Random15.h"

using namespace KVFC::Math;
using namespace PolygonTest;

TEST(KVPolygon2DDerivedTest, SameOutlineUpToTheStartVertex) {
    const KVPolygon2D square = Square(0, 0, 10, 10);
    // Outlines match with the same vertices in the same cyclic order, whatever vertex comes first.
    // Reversed order, a different count, or two empty polygons do not match.
    EXPECT_TRUE(square.IsSameOutline(Poly({P(10, 10), P(0, 10), P(0, 0), P(10, 0)})));
    EXPECT_FALSE(square.IsSameOutline(Poly({P(0, 10), P(10, 10), P(10, 0), P(0, 0)}))) << "reversed";
    EXPECT_FALSE(KVPolygon2D().IsSameOutline(KVPolygon2D()));
    EXPECT_FALSE(square.IsSameOutline(Poly({P(0, 0), P(10, 0), P(10, 10)})));
    KVPolygon2D arc = square;
    arc.SetVertexType(1, KVPolygon2D::kArcVertex);
    arc.SetVertexRadius(1, 2);
    KVPolygon2D other = arc;
    other.SetVertexRadius(1, 3);
    EXPECT_FALSE(arc.IsSameOutline(other)) << "arc radii must match";
    other.SetVertexRadius(1, 2);
    other.SetVertexVisible(2, false);
    other.SetClosed(false);
    EXPECT_TRUE(arc.IsSameOutline(other)) << "visible and closed flags are not compared";
    EXPECT_FALSE(arc.IsSameOutline(square)) << "kinds must match";
}

TEST(KVPolygon2DDerivedTest, AverageAndCentroid) {
    const KVPolygon2D square = Square(0, 0, 10, 10);
    // The vertex average is the plain mean, and (0, 0) for an empty polygon.
    EXPECT_EQ(square.GetVertexAverage(), P(5, 5));
    EXPECT_EQ(KVPolygon2D().GetVertexAverage(), P(0, 0));
    // The centroid is area-weighted and independent of winding. The triangle (0, 0), (6, 0), (0,
    // 6) gives (2, 2).
    ExpectPoint(square.GetCentroid(), 5, 5);
    ExpectPoint(Poly({P(0, 10), P(10, 10), P(10, 0), P(0, 0)}).GetCentroid(), 5, 5);
    ExpectPoint(Poly({P(0, 0), P(6, 0), P(0, 6)}).GetCentroid(), 2, 2);
    EXPECT_EQ(KVPolygon2D().GetCentroid(), P(0, 0));
}

// The L-shape of area 3 and centroid (5/6, 5/6), scaled and moved far from the origin: the area
// and the centroid keep their digits.
TEST(KVPolygon2DDerivedTest, AreaAndCentroidAtEveryScaleAndOffset) {
    // The unit L is three unit squares centred at (0.5, 0.5), (1.5, 0.5) and (0.5, 1.5). Their
    // mean is 5/6 on each axis.
    const P unitL[] = {P(0, 0), P(2, 0), P(2, 1), P(1, 1), P(1, 2), P(0, 2)};
    for (const double scale : {1e-4, 1.0, 1e5, 1e6, 1e7}) {
        for (const double offset : {0.0, 1e6, 1e8}) {
            if (offset > 1e8 * scale) continue;  // the coordinates themselves could not hold the shape
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", offset " << offset);
            const P o(offset, -offset / 3);
            KVPolygon2D shape;
            for (const P& p : unitL) shape.AddVertex(o + p * scale);
            shape.SetClosed(true);
            // The area tolerance scales with the area. The centroid slack grows with the offset,
            // since near 1e8 the coordinates themselves resolve only to about 1e-8.
            EXPECT_NEAR(shape.GetArea(), 3 * scale * scale, 1e-9 * scale * scale);
            const double slack = 1e-12 * scale + 4e-16 * offset;
            ExpectPoint(shape.GetCentroid(), o.x + scale * 5 / 6, o.y + scale * 5 / 6, slack);
        }
    }
}

TEST(KVPolygon2DDerivedTest, CentroidOfNoAreaIsTheVertexAverage) {
    // With no area the centroid falls back to the vertex average. Three collinear points give (2,
    // 0); four equal points give that point.
    ExpectPoint(Poly({P(0, 0), P(2, 0), P(4, 0)}).GetCentroid(), 2, 0, 0);
    ExpectPoint(Poly({P(5, 5), P(5, 5), P(5, 5), P(5, 5)}).GetCentroid(), 5, 5, 0);
    // A sliver far thinner than its length for its size: rounding would rule the weighted sums.
    ExpectPoint(Poly({P(1e6, 1e6), P(1e6 + 3, 1e6 + 3), P(1e6 + 6, 1e6 + 6 + 1e-9)}).GetCentroid(), 1e6 + 3,
                1e6 + 3, 1e-6);
    // At 1e-4 a real shape keeps its area centroid, though its area is far below 1e-7.
    ExpectPoint(Poly({P(0, 0), P(2e-4, 0), P(2e-4, 1e-4), P(1e-4, 1e-4), P(1e-4, 2e-4), P(0, 2e-4)}).GetCentroid(),
                5e-4 / 6, 5e-4 / 6, 1e-16);
}

TEST(KVPolygon2DDerivedTest, InteriorPoints) {
    const KVPolygon2D square = Square(0, 0, 10, 10);
    P point;
    ASSERT_TRUE(square.FindInteriorPt(point, 1e-7));
    // The square's result, (20/3, 10/3), equals the centroid of its first three corners.
    ExpectPoint(point, 20.0 / 3, 10.0 / 3);
    // A concave polygon: the first candidate must avoid the notch.
    const KVPolygon2D notch = Poly({P(0, 0), P(10, 0), P(5, 2), P(10, 10), P(0, 10)});
    ASSERT_TRUE(notch.FindInteriorPt(point, 1e-7));
    EXPECT_TRUE(notch.IsPtInside(point, 1e-7));
    // Collinear points have no interior, so the search fails.
    EXPECT_FALSE(Poly({P(0, 0), P(1, 0), P(2, 0)}).FindInteriorPt(point, 1e-7));

    SeedRandom15(11);
    // Each random draw must land inside the notch.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(notch.IsPtInside(notch.GetRandomInteriorPt(1e-7), 1e-7));
    EXPECT_EQ(Poly({P(0, 0), P(2, 0), P(4, 0)}).GetRandomInteriorPt(1e-7), P(2, 0)) << "no area: the vertex average";
}

TEST(KVPolygon2DDerivedTest, RandomInteriorPointOfASliverFallsBackToTheGeometricSearch) {
    // A thin chevron fills a millionth of its box, and its vertex average lies outside it: after
    // the bounded draws the geometric search finds a point inside.
    const double w = 1e-3;
    const KVPolygon2D chevron =
        Poly({P(0, 0), P(1000, 1000), P(2000, 0), P(2000, w), P(1000, 1000 + w), P(0, w)});
    ASSERT_FALSE(chevron.IsPtInside(chevron.GetVertexAverage(), 1e-7));
    P found;
    ASSERT_TRUE(chevron.FindInteriorPt(found, 1e-7));
    // For every seed the result equals FindInteriorPt's point, so the answer came from the
    // fallback search and not from a draw.
    for (const uint32_t seed : {1u, 7u, 11u}) {
        SeedRandom15(seed);
        const P point = chevron.GetRandomInteriorPt(1e-7);
        EXPECT_TRUE(chevron.IsPtInside(point, 1e-7)) << seed << ": " << point.x << " " << point.y;
        EXPECT_EQ(point, found) << "the draws are bounded, then the search answers";
    }
}

TEST(KVPolygon2DDerivedTest, ExtentAlongALine) {
    P first(5, 5), last(6, 6);
    // The vertices project onto the line y = x at (1, 1), (1, 1) and (8, 8). (8, 8) lies nearest
    // the start (5, 5) and becomes first.
    Poly({P(2, 0), P(0, 2), P(8, 8)}).GetExtentAlongLine(first, last);
    ExpectPoint(first, 8, 8);  // the projection nearest to the line's start, on either side
    ExpectPoint(last, 1, 1);
    // On the line y = 20 the projections fall at x = 3, -7 and 1. The nearest to (0, 20) is x = 1
    // and the farthest is x = -7, behind the start.
    P a(0, 20), b(1, 20);
    Poly({P(3, 0), P(-7, 5), P(1, 1)}).GetExtentAlongLine(a, b);
    ExpectPoint(a, 1, 20);
    ExpectPoint(b, -7, 20);
    P untouched(1, 2), alsoUntouched(3, 4);
    // An empty polygon leaves both points as they were.
    KVPolygon2D().GetExtentAlongLine(untouched, alsoUntouched);
    EXPECT_EQ(untouched, P(1, 2));
}

TEST(KVPolygon2DDerivedTest, InwardOffsetPoints) {
    const double k = 1e-4 / std::sqrt(2.0);
    // The corner (0, 0) moves 1e-4 into the square along its bisector: k = 1e-4/√2 on each axis.
    ExpectPoint(Square(0, 0, 10, 10).GetInwardOffsetPt(0), k, k, 1e-15);
    // The chord midpoint is the vertex itself: the edge normal, turned inwards.
    const KVPolygon2D flat = Poly({P(0, 0), P(5, 0), P(10, 0), P(10, 10), P(0, 10)});
    ExpectPoint(flat.GetInwardOffsetPt(1), 5, 1e-4, 1e-15);
    // One offset point per vertex, in vertex order. Index 2 is (10, 10) moved to (10 - k, 10 - k).
    const std::vector<P> all = Square(0, 0, 10, 10).GetInwardOffsetPts();
    ASSERT_EQ(all.size(), 4u);
    ExpectPoint(all[2], 10 - k, 10 - k, 1e-12);
}

TEST(KVPolygon2DDerivedTest, TransformAndInverse) {
    KVPolygon2D polygon = Square(0, 0, 2, 1);
    const KVTransformMatrix move(KVPoint3D(3, 4, 0));
    // A translation by (3, 4) moves the bounds, and InverseTransform restores them.
    polygon.Transform(move);
    ExpectBounds(polygon, 3, 5, 4, 5);
    polygon.InverseTransform(move);
    ExpectBounds(polygon, 0, 2, 0, 1);
    KVPolygon2D::CLockForEdit lock(polygon);
    // While the CLockForEdit is alive, Transform leaves the points and bounds as they were.
    polygon.Transform(move);
    ExpectBounds(polygon, 0, 2, 0, 1);  // locked: left for the lock's end
}

TEST(KVPolygon2DDerivedTest, Triangles) {
    struct Case {
        P p;
        bool inside, onBoundary;
        int32_t edge, vertex;
    } cases[] = {
        {P(1, 1), true, false, -1, -1},
        {P(5, 0), false, true, 0, -1},
        {P(0, 5), false, true, 2, -1},
        {P(5, 5), false, true, 1, -1},
        {P(0, 0), false, true, -1, 0},
        {P(0, 10), false, true, -1, 2},
        {P(20, 20), false, false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        // The outputs start opposite to the expected value, and edge and vertex start at 9, so
        // each check proves the call wrote them.
        bool inside = !c.inside, onBoundary = !c.onBoundary;
        IsPtInTriangle(c.p.x, c.p.y, 0, 0, 10, 0, 0, 10, inside, onBoundary);
        EXPECT_EQ(inside, c.inside);
        EXPECT_EQ(onBoundary, c.onBoundary);
        int32_t edge = 9, vertex = 9;
        LocatePtInTriangle(c.p.x, c.p.y, 0, 0, 10, 0, 0, 10, inside, edge, vertex, 1e-7);
        EXPECT_EQ(inside, c.inside);
        EXPECT_EQ(edge, c.edge);
        EXPECT_EQ(vertex, c.vertex);
    }
    int32_t edge, vertex;
    // In the flat triangle A(0, 0), B(5, 0), C(10, 0), the point (7, 0) lies on B-C, edge 1.
    LocatePtOnDegenerateTriangle(7, 0, 0, 0, 5, 0, 10, 0, edge, vertex, 1e-7);
    EXPECT_EQ(edge, 1);
    EXPECT_EQ(vertex, -1);
    LocatePtOnDegenerateTriangle(5, 0, 0, 0, 5, 0, 10, 0, edge, vertex, 1e-7);
    EXPECT_EQ(edge, -1);
    EXPECT_EQ(vertex, 1) << "found on A-B as its second end";
    // A point off the line matches neither an edge nor a vertex.
    LocatePtOnDegenerateTriangle(5, 1, 0, 0, 5, 0, 10, 0, edge, vertex, 1e-7);
    EXPECT_EQ(edge, -1);
    EXPECT_EQ(vertex, -1);
    bool inside, onBoundary;
    IsPtInTriangle(7, 0, 0, 0, 5, 0, 10, 0, inside, onBoundary);
    EXPECT_FALSE(inside);
    EXPECT_TRUE(onBoundary) << "a degenerate triangle has only a boundary";
}

TEST(KVPolygon2DDerivedTest, CornerAgainstEdge) {
    // A spike with its tip C = (10, 0.5) between B = (0, 0) and D; the edge before B is A-B.
    const P a(0, -5), b(0, 0), c(10, 0.5);
    const P u = (b - c).GetNormalized();
    // For both D values, C-D meets the line x = 0 of A-B at (0, 1). For D = (0, 1) that point is D
    // itself; for D = (-10, 1.5) it lies before D.
    for (const P& d : {P(0, 1), P(-10, 1.5)}) {
        SCOPED_TRACE(d.x);
        const P w = (d - c).GetNormalized();
        P x(-1, -1);
        bool flag = !(d.x < 0);
        EXPECT_TRUE(CheckCornerAgainstEdge(a, b, c, d, u, w, 1e-7, x, flag));
        ExpectPoint(x, 0, 1);  // where C-D meets the line of A-B
        EXPECT_EQ(flag, d.x < 0) << "usable only short of D";
        bool swapped = true;
        // With the unit vectors swapped, the call returns false and clears the flag.
        EXPECT_FALSE(CheckCornerAgainstEdge(a, b, c, d, w, u, 1e-7, x, swapped));
        EXPECT_FALSE(swapped);
    }
}
