/*
 * Checks how KVPolygon2D flattens curve vertices into a destination polygon with
 * ConvertCurveVertices. It also checks the helpers that find the corners around a run of curve
 * vertices, convert a run, copy a vertex range, build a fillet arc and fill missing arc radii. The
 * first numeric argument of ConvertCurveVertices is the Bezier subdivision depth (0, 2 and 3 give
 * 1, 4 and 8 pieces). The second is the degree step for radius arcs. A callback, when given,
 * receives three indices per source span.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "HostFixture.h"
#include "PolygonTestSupport.h"

using namespace KVFC::Math;
using namespace PolygonTest;

namespace {
// The middle vertex becomes a Bezier control, so the span from (0, 0) to (20, 0) is a quadratic
// curve pulled toward (10, 10).
KVPolygon2D BezierSpan(bool closed = false) {
    KVPolygon2D polygon = Poly({P(0, 0), P(10, 10), P(20, 0)}, closed);
    polygon.SetVertexType(1, KVPolygon2D::kBezierVertex);
    return polygon;
}
}  // namespace

TEST(KVPolygon2DCurvesTest, CornersRepeatTheFirstPointWhenClosed) {
    KVPolygon2D flat;
    // A closed square gives its four corners, repeats the first, and stays closed. The open square
    // gives only its four corners.
    Square(0, 0, 10, 10).ConvertCurveVertices(flat, false, 4, 7, 4, {});
    ExpectPoints(flat, {P(0, 0), P(10, 0), P(10, 10), P(0, 10), P(0, 0)}, 0);
    EXPECT_TRUE(flat.IsClosed());
    ExpectBounds(flat, 0, 10, 0, 10);
    Square(0, 0, 10, 10, false).ConvertCurveVertices(flat, false, 4, 7, 4, {});
    EXPECT_EQ(flat.GetVertexCount(), 4u);
    EXPECT_FALSE(flat.IsClosed());

    // A single vertex forms no span.
    Poly({P(1, 1)}).ConvertCurveVertices(flat, false, 4, 7, 4, {});
    EXPECT_EQ(flat.GetVertexCount(), 0u) << "fewer than two vertices give an empty destination";
    flat.AddVertex(5, 5);
    ExpectBounds(flat, 5, 5, 5, 5);  // and it is not left locked
}

TEST(KVPolygon2DCurvesTest, BezierSpanIsSubdivided) {
    KVPolygon2D flat;
    BezierSpan().ConvertCurveVertices(flat, false, 2, 7, 4, {});
    // Depth 2 gives four pieces. For example, t = 0.25 yields 0.5625*(0, 0) + 0.375*(10, 10) +
    // 0.0625*(20, 0) = (5, 3.75), and t = 0.5 yields (10, 5).
    ExpectPoints(flat, {P(0, 0), P(5, 3.75), P(10, 5), P(15, 3.75), P(20, 0)}, 0);
    for (size_t i = 0; i < flat.GetVertexCount(); ++i) EXPECT_EQ(flat.GetVertexType(i), KVPolygon2D::kCornerVertex);

    // With the second argument true, not every output vertex is a corner: the midpoint at index 4
    // is a cubic vertex.
    BezierSpan().ConvertCurveVertices(flat, true, 3, 7, 4, {});
    EXPECT_EQ(flat.GetVertexCount(), 9u) << "2^3 points after the start";
    EXPECT_EQ(flat.GetVertexType(4), KVPolygon2D::kCubicVertex);
    ExpectPoint(flat.GetVertexPoint(4), 10, 5);
    BezierSpan().ConvertCurveVertices(flat, false, 0, 7, 4, {});
    EXPECT_EQ(flat.GetVertexCount(), 2u) << "depth 0: one segment";

    std::vector<std::tuple<size_t, size_t, size_t>> calls;
    // The expected list fixes the three indices reported for each of the three spans.
    BezierSpan().ConvertCurveVertices(flat, false, 2, 7, 4, [&](size_t s, size_t f, size_t e) {
        calls.emplace_back(s, f, e);
    });
    using T = std::tuple<size_t, size_t, size_t>;
    EXPECT_EQ(calls, (std::vector<T>{T{0, 0, 1}, T{1, 0, 5}, T{2, 5, 6}}));
    EXPECT_EQ(flat.GetVertexCount(), 6u) << "with a callback the repeated end point stays";
}

TEST(KVPolygon2DCurvesTest, RepeatedFirstPointMakesTheSourceClosed) {
    KVPolygon2D flat;
    // The last vertex equals the first, so the source counts as closed. The first vertex and its
    // Bezier type are dropped, and the output starts and ends at (10, 0).
    KVPolygon2D source = Poly({P(0, 0), P(10, 0), P(10, 10), P(0, 0)}, false);
    source.SetVertexType(0, KVPolygon2D::kBezierVertex);  // dropped with the first vertex
    source.ConvertCurveVertices(flat, false, 4, 7, 4, {});
    EXPECT_TRUE(flat.IsClosed());
    ExpectPoints(flat, {P(10, 0), P(10, 10), P(0, 0), P(10, 0)}, 0);
}

TEST(KVPolygon2DCurvesTest, CubicVerticesAreInterpolated) {
    // A closed run of cubic vertices on a circle: the smoothed spans pass through the points.
    KVPolygon2D ring;
    for (int i = 0; i < 8; ++i) ring.AddVertex(P(10 * std::cos(i * kPi / 4), 10 * std::sin(i * kPi / 4)),
                                               KVPolygon2D::kCubicVertex);
    KVPolygon2D flat;
    // Every source vertex must appear within 1e-6. The 0.2 slack on the radius lets the spans bow
    // between the eight points.
    ring.ConvertCurveVertices(flat, false, 2, 7, 30, {});
    for (size_t i = 0; i < ring.GetVertexCount(); ++i) {
        double best = 1e9;
        for (size_t j = 0; j < flat.GetVertexCount(); ++j)
            best = std::min(best, flat.GetVertexPoint(j).DistanceTo(ring.GetVertexPoint(i)));
        EXPECT_LT(best, 1e-6) << "vertex " << i;
    }
    for (size_t j = 0; j < flat.GetVertexCount(); ++j)
        EXPECT_NEAR(flat.GetVertexPoint(j).GetLength(), 10, 0.2);
}

TEST(KVPolygon2DCurvesTest, FilletArcOfACorner) {
    P t1, t2, centre;
    double radius = 2, start = 0, sweep = 0;
    // With radius 2 the tangent points lie 2 along each leg, and the centre is (2, 2). The arc
    // starts at 270 degrees and sweeps -90, which is clockwise.
    ASSERT_TRUE(KVPolygon2D::GetFilletArc(P(0, 10), P(0, 0), P(10, 0), t1, t2, centre, radius, start, sweep));
    ExpectPoint(t1, 0, 2);
    ExpectPoint(t2, 2, 0);
    ExpectPoint(centre, 2, 2);
    EXPECT_EQ(radius, 2);
    EXPECT_NEAR(start, 270, 1e-9);
    EXPECT_NEAR(sweep, -90, 1e-9);
    radius = 0;
    // A radius of 0 is replaced and written back. Here it becomes 10, the full leg length, with
    // the tangent points at the legs' far ends.
    ASSERT_TRUE(KVPolygon2D::GetFilletArc(P(0, 10), P(0, 0), P(10, 0), t1, t2, centre, radius, start, sweep));
    EXPECT_EQ(radius, 10);
    EXPECT_EQ(t1, P(0, 10));
    EXPECT_EQ(t2, P(10, 0));
    ExpectPoint(centre, 10, 10);
    EXPECT_FALSE(KVPolygon2D::GetFilletArc(P(0, 0), P(5, 0), P(10, 0), t1, t2, centre, radius, start, sweep))
        << "collinear neighbours";
}

TEST(KVPolygon2DCurvesTest, ArcVertexBecomesAFilletOfCorners) {
    KVPolygon2D corner = Poly({P(0, 10), P(0, 0), P(10, 0)}, false);
    corner.SetVertexType(1, KVPolygon2D::kArcVertex);
    corner.SetVertexRadius(1, 2);
    KVPolygon2D flat;
    corner.ConvertCurveVertices(flat, false, 4, 7, 4, {});
    // The path runs from (0, 10) to tangent (0, 2), then through 255 points on the fillet to
    // tangent (2, 0), then to (10, 0): 2 + 2 + 255 vertices.
    ASSERT_EQ(flat.GetVertexCount(), 2u + 2 + 255);
    ExpectPoint(flat.GetVertexPoint(1), 0, 2);
    ExpectPoint(flat.GetVertexPoint(flat.GetVertexCount() - 2), 2, 0);
    for (size_t i = 1; i + 1 < flat.GetVertexCount(); ++i)
        EXPECT_NEAR(flat.GetVertexPoint(i).DistanceTo(P(2, 2)), 2, 1e-9) << i;

    KVPolygon2D straight = Poly({P(0, 0), P(5, 0), P(10, 0)}, false);
    straight.SetVertexType(1, KVPolygon2D::kArcVertex);
    // With collinear neighbours there is no fillet, and the vertex is dropped.
    straight.ConvertCurveVertices(flat, false, 4, 7, 4, {});
    ExpectPoints(flat, {P(0, 0), P(10, 0)}, 0);  // only the span start stands for the vertex
}

// Radius vertices become arcs through three points, whose centre the host computes.
using KVPolygon2DRadiusTest = HostFixture;

TEST_F(KVPolygon2DRadiusTest, RadiusVertexBecomesArcVertices) {
    KVPolygon2D source = Poly({P(-10, 0), P(0, 10), P(10, 0)}, false);
    source.SetVertexType(1, KVPolygon2D::kRadiusVertex);
    KVPolygon2D flat;
    source.ConvertCurveVertices(flat, false, 4, 45, 4, {});
    // The span start, then the arc: its start again (removed as coincident), per 45-degree piece
    // an arc vertex and a corner: 180 / 45 = 4, plus one.
    ASSERT_EQ(flat.GetVertexCount(), 1u + 2 * 5);
    // The arc vertex carries the radius of the circle through (-10, 0), (0, 10) and (10, 0):
    // centre (0, 0), radius 10.
    EXPECT_EQ(flat.GetVertexType(1), KVPolygon2D::kArcVertex);
    EXPECT_NEAR(flat.GetVertexRadius(1), 10, 1e-9);
    ExpectPoint(flat.GetVertexPoint(10), 10, 0);
}

TEST(KVPolygon2DCurvesTest, RunsRangesAndCorners) {
    // Corners at 0 and 3; curve vertices at 1, 2 (inner run) and 4, 5 (run wrapping to 0).
    KVPolygon2D polygon = Poly({P(0, 0), P(10, 0), P(20, 0), P(20, 10), P(10, 10), P(0, 10)});
    for (size_t i : {1u, 2u, 4u, 5u}) polygon.SetVertexType(i, KVPolygon2D::kBezierVertex);
    size_t before = 0, after = 0;
    // The corner searches wrap around a closed polygon. Forward from 4, past 5, reaches 0;
    // backward from 0 reaches 3.
    EXPECT_TRUE(polygon.GetPrevCornerIndex(1, before));
    EXPECT_EQ(before, 0u);
    EXPECT_TRUE(polygon.GetNextCornerIndex(4, after));
    EXPECT_EQ(after, 0u);
    EXPECT_TRUE(polygon.GetPrevCornerIndex(0, before));
    EXPECT_EQ(before, 3u) << "the vertex itself is never taken";

    KVPolygon2D run;
    // ConvertCurveRun flattens the run holding the vertex and reports its bounding corners. The
    // run 4–5 gives an open path from corner 3, (20, 10), to corner 0, (0, 0).
    ASSERT_TRUE(polygon.ConvertCurveRun(1, run, before, after));
    EXPECT_TRUE(run.IsClosed()) << "an inner run converts the whole polygon";
    ASSERT_TRUE(polygon.ConvertCurveRun(4, run, before, after));
    EXPECT_EQ(before, 3u);
    EXPECT_EQ(after, 0u);
    EXPECT_FALSE(run.IsClosed());
    EXPECT_EQ(run.GetVertexPoint(0), P(20, 10));
    EXPECT_EQ(run.GetVertexPoint(run.GetVertexCount() - 1), P(0, 0));
    EXPECT_FALSE(polygon.ConvertCurveRun(3, run, before, after)) << "a corner";
    // When no corner is found, the index becomes SIZE_MAX and the search returns false.
    EXPECT_FALSE(Poly({P(0, 0), P(1, 1)}, false).GetNextCornerIndex(0, after));
    EXPECT_EQ(after, SIZE_MAX);

    KVPolygon2D range;
    // The copy is inclusive and wraps: indices 4, 5, 0, 1. It keeps the vertex kinds and is open.
    // An index past the end copies nothing.
    EXPECT_TRUE(polygon.CopyVertexRange(4, 1, range));
    ExpectPoints(range, {P(10, 10), P(0, 10), P(0, 0), P(10, 0)}, 0);
    EXPECT_FALSE(range.IsClosed());
    EXPECT_EQ(range.GetVertexType(0), KVPolygon2D::kBezierVertex) << "kinds kept";
    EXPECT_FALSE(polygon.CopyVertexRange(0, 9, range));
    EXPECT_FALSE(Square(0, 0, 1, 1, false).CopyVertexRange(0, 1, range)) << "open polygons copy nothing";
}

TEST(KVPolygon2DCurvesTest, CompleteArcRadiiFillsOnlyZeroRadii) {
    KVPolygon2D polygon = Poly({P(0, 10), P(0, 0), P(10, 0), P(10, 10)}, false);
    polygon.SetVertexType(1, KVPolygon2D::kArcVertex);
    polygon.SetVertexType(2, KVPolygon2D::kArcVertex);
    polygon.SetVertexRadius(2, 3);
    // Only arc vertices with a zero radius are filled. Vertex 2 keeps its set radius of 3.
    polygon.CompleteArcRadii();
    // Vertex 1 spans from (0, 10) to the midpoint (5, 0) shared with the next arc vertex.
    EXPECT_NEAR(polygon.GetVertexRadius(1), 5, 1e-9);
    EXPECT_EQ(polygon.GetVertexRadius(2), 3);

    KVPolygon2D closed = Square(0, 0, 10, 10);
    closed.SetVertexType(0, KVPolygon2D::kArcVertex);
    closed.CompleteArcRadii();
    EXPECT_NEAR(closed.GetVertexRadius(0), 10, 1e-9) << "a closed polygon wraps to its first vertex";
}
