/*
 * Checks KVPolygon2D's editing operations against hand-worked geometry: reversal, joining
 * polylines, removing coincident, collinear and spike vertices, moving, rotating, transforming,
 * offsetting, opening a closed outline, and bounds along a line or a direction. Two helpers redo
 * the coincident and collinear simplifications one DeleteVertex at a time. A randomized test
 * requires the one-pass methods to leave the same polygon as the helpers, with the closed flag
 * unchanged and the bounds up to date. Tests that hold a CLockForEdit show which edits refresh the
 * bounds while the lock is alive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "PolygonTestSupport.h"
#include "foundation/math/KVTransformMatrix.h"
#include "foundation/math/MathUtils.h"

using namespace KVFC::Math;
using namespace PolygonTest;

namespace {

// The simplifications the slow way: one DeleteVertex at a time, then look again.
void CoincidentStepByStep(KVPolygon2D& polygon, double tolerance) {
    // Each deletion shifts the later indices, so the scan restarts and the loop ends only after a
    // full pass deletes nothing. Only neighbouring pairs are compared; the last vertex and vertex
    // 0 are never compared, even when the polygon is closed.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 1; i < polygon.GetVertexCount(); ++i) {
            // The later vertex of a close pair is the one that goes, so a chain collapses toward
            // its first point. With tolerance 0.6, (0, 0), (0.3, 0), (0.9, 0) loses (0.3, 0). Then
            // (0, 0) and (0.9, 0) are 0.9 apart, and both stay.
            if (polygon.GetVertexPoint(i - 1).DistanceTo(polygon.GetVertexPoint(i)) < tolerance) {
                polygon.DeleteVertex(i);
                again = true;
                break;
            }
        }
    }
}

// After a deletion k stays where it is, so the vertex that slides into slot k is judged against
// the surviving previous neighbour. A closed polygon tests every vertex and wraps at both ends; an
// open one never tests its two end vertices.
void CollinearStepByStep(KVPolygon2D& polygon, bool onlyNearShort, double a, double b) {
    const bool closed = polygon.IsClosed();
    size_t k = closed ? 0 : 1;
    while (true) {
        const size_t n = polygon.GetVertexCount();
        // For an open polyline the n < 3 test comes first, so n - 1 is never computed for an empty
        // polyline and a two-vertex one is left alone.
        if (closed ? k >= n : (n < 3 || k >= n - 1)) break;
        const P p = polygon.GetVertexPoint(k == 0 ? n - 1 : k - 1);
        const P v = polygon.GetVertexPoint(k);
        const P q = polygon.GetVertexPoint((k + 1) % n);
        // The cross product of the two unit directions is the sine of the angle between them. It
        // is near zero both when the path runs straight on and when it doubles back, so both kinds
        // of vertex are dropped.
        const double cross = (p - v).GetNormalized().CrossProduct((q - v).GetNormalized());
        bool drop = MathUtils::IsNearlyEqual(cross, 0, a);
        // With onlyNearShort, a nearly collinear vertex goes only if one of its two edges is
        // shorter than b. With b at 1, (9.5, 0) between (0, 0) and (10, 0) has a 0.5 edge and
        // goes, while (5, 0) has two edges of 5 and stays.
        if (drop && onlyNearShort) drop = v.DistanceTo(p) < b || v.DistanceTo(q) < b;
        if (drop) polygon.DeleteVertex(k);
        else ++k;
    }
}

// Points on a coarse grid, so that coincident and collinear runs are common.
KVPolygon2D RandomPolygon(std::mt19937& random, bool closed) {
    // Polygons have zero to nine vertices, on coordinates 0, 0.5, 1 and 1.5. With the tolerance
    // 0.6 used below, neighbours 0.5 apart along an axis merge, but diagonal ones about 0.71 apart
    // do not.
    std::uniform_int_distribution<int> count(0, 9), coordinate(0, 3);
    KVPolygon2D polygon;
    for (int i = count(random); i > 0; --i) polygon.AddVertex(coordinate(random) * 0.5, coordinate(random) * 0.5);
    polygon.SetClosed(closed);
    return polygon;
}

}  // namespace

TEST(KVPolygon2DEditTest, ReverseWithAndWithoutAttributes) {
    KVPolygon2D polygon;
    polygon.AddVertex(P(1, 1));
    polygon.AddVertex(P(2, 2), KVPolygon2D::kArcVertex, 2);
    polygon.AddVertex(P(3, 3));
    polygon.SetVertexVisible(0, false);
    KVPolygon2D pointsOnly = polygon;
    pointsOnly.ReverseVertices(false);
    ExpectPoints(pointsOnly, {P(3, 3), P(2, 2), P(1, 1)}, 0);
    EXPECT_EQ(pointsOnly.GetVertexType(1), KVPolygon2D::kArcVertex);
    EXPECT_FALSE(pointsOnly.GetVertexVisible(0)) << "attributes stay at their index";
    KVPolygon2D whole = polygon;
    // With attributes, the hidden flag travels with (1, 1) to index 2, and the middle vertex of
    // three keeps its radius of 2.
    whole.ReverseVertices(true);
    EXPECT_FALSE(whole.GetVertexVisible(2));
    EXPECT_TRUE(whole.GetVertexVisible(0));
    EXPECT_EQ(whole.GetVertexRadius(1), 2);
    whole.ReverseVertices(true);
    EXPECT_EQ(whole, polygon);
}

TEST(KVPolygon2DEditTest, JoinPolylines) {
    const KVPolygon2D a = Poly({P(0, 0), P(1, 0)}, false);
    // The four rows cover every way the ends can meet. Row one joins a's end to other's start; row
    // two joins a's end to other's end, with other reversed. Row three joins a's start to other's
    // end, with other in front; row four joins a's start to other's start, with a reversed.
    struct Case {
        KVPolygon2D other;
        std::initializer_list<P> joined;
    } cases[] = {
        {Poly({P(1, 0), P(2, 0)}, false), {P(0, 0), P(1, 0), P(2, 0)}},
        {Poly({P(2, 0), P(1, 0)}, false), {P(0, 0), P(1, 0), P(2, 0)}},
        {Poly({P(-1, 0), P(0, 0)}, false), {P(-1, 0), P(0, 0), P(1, 0)}},
        {Poly({P(0, 0), P(-1, 0)}, false), {P(1, 0), P(0, 0), P(-1, 0)}},
    };
    for (const Case& c : cases) {
        KVPolygon2D joined = a;
        ASSERT_TRUE(joined.JoinPolyline(c.other, 1e-7, false));
        ExpectPoints(joined, c.joined, 0);
        EXPECT_FALSE(joined.IsClosed());
        ExpectBoundsCurrent(joined);
    }
    KVPolygon2D closed = a;
    EXPECT_FALSE(closed.JoinPolyline(Square(0, 0, 1, 1), 1e-7, false));
    KVPolygon2D far = a;
    // When the ends are more than the tolerance apart, the join fails and leaves a as it was.
    EXPECT_FALSE(far.JoinPolyline(Poly({P(5, 5), P(6, 6)}, false), 1e-7, false));
    EXPECT_EQ(far, a);
    KVPolygon2D single = Poly({P(7, 7)}, false);
    EXPECT_TRUE(single.JoinPolyline(a, 1e-7, false));
    EXPECT_EQ(single, a);
    KVPolygon2D unchanged = a;
    EXPECT_TRUE(unchanged.JoinPolyline(Poly({P(9, 9)}, false), 1e-7, false));
    EXPECT_EQ(unchanged, a);

    // With kinds respected, the first junction's kinds differ: the next row is tried.
    KVPolygon2D line = Poly({P(0, 0), P(1, 0)}, false);
    KVPolygon2D loop = Poly({P(1, 0), P(1, 1), P(0, 0)}, false);
    // A Bezier start at (1, 0) no longer matches line's corner end there. Line's end and loop's
    // end are 1 apart, so the pairing used is line's start with loop's end at (0, 0).
    loop.SetVertexType(0, KVPolygon2D::kBezierVertex);
    ASSERT_TRUE(line.JoinPolyline(loop, 1e-7, true));
    ExpectPoints(line, {P(1, 0), P(1, 1), P(0, 0), P(1, 0)}, 0);  // row 3: this first meets other last
}

TEST(KVPolygon2DEditTest, CollinearVertices) {
    KVPolygon2D slight = Poly({P(0, 0), P(1, 0.01), P(2, 0)}, false);
    // The unit directions from (1, 0.01) to its neighbours have a cross product of about 0.02,
    // within 0.025, so that vertex goes. For (1, 0.1) it is about 0.198, and the vertex stays.
    slight.RemoveCollinearVertices(false, 0.025, 1e-7);
    ExpectPoints(slight, {P(0, 0), P(2, 0)}, 0);
    KVPolygon2D bent = Poly({P(0, 0), P(1, 0.1), P(2, 0)}, false);
    bent.RemoveCollinearVertices(false, 0.025, 1e-7);
    EXPECT_EQ(bent.GetVertexCount(), 3u);
    KVPolygon2D spike = Poly({P(0, 0), P(5, 0), P(1, 0)}, false);
    spike.RemoveCollinearVertices(false, 0.025, 1e-7);
    EXPECT_EQ(spike.GetVertexCount(), 2u) << "a reversal counts as collinear";
    KVPolygon2D square = Poly({P(0, 0), P(5, 0), P(10, 0), P(10, 10), P(0, 10)});
    square.RemoveCollinearVertices(false, 0.025, 1e-7);
    ExpectPoints(square, {P(0, 0), P(10, 0), P(10, 10), P(0, 10)}, 0);
    ExpectBounds(square, 0, 10, 0, 10);
    KVPolygon2D longEdges = Poly({P(0, 0), P(5, 0), P(10, 0)}, false);
    longEdges.RemoveCollinearVertices(true, 0.025, 1);
    EXPECT_EQ(longEdges.GetVertexCount(), 3u) << "only near short edges";
    KVPolygon2D shortEdge = Poly({P(0, 0), P(9.5, 0), P(10, 0)}, false);
    shortEdge.RemoveCollinearVertices(true, 0.025, 1);
    EXPECT_EQ(shortEdge.GetVertexCount(), 2u);
}

TEST(KVPolygon2DEditTest, CoincidentVertices) {
    KVPolygon2D polygon = Poly({P(0, 0), P(0, 0.0005), P(1, 0)}, false);
    polygon.RemoveCoincidentVertices(0.001);
    ExpectPoints(polygon, {P(0, 0), P(1, 0)}, 0);
    KVPolygon2D closing = Poly({P(0, 0), P(1, 0), P(0, 0.0001)});
    closing.RemoveCoincidentVertices(0.001);
    EXPECT_EQ(closing.GetVertexCount(), 3u) << "the closing pair is not compared";
}

TEST(KVPolygon2DEditTest, OnePassSimplificationsMatchTheStepByStepWalk) {
    // A fixed seed makes each trial repeatable, and SCOPED_TRACE names the failing trial. Even
    // trials build closed polygons, odd ones open.
    std::mt19937 random(2024);
    for (int trial = 0; trial < 3000; ++trial) {
        const bool closed = trial % 2 == 0;
        const KVPolygon2D source = RandomPolygon(random, closed);
        SCOPED_TRACE(trial);
        {
            KVPolygon2D fast = source, slow = source;
            fast.RemoveCoincidentVertices(0.6);
            CoincidentStepByStep(slow, 0.6);
            // The one pass must end equal to the restarting walk, not merely trace the same shape.
            ASSERT_EQ(fast, slow);
            ExpectBoundsCurrent(fast);
        }
        for (bool onlyNearShort : {false, true}) {
            KVPolygon2D fast = source, slow = source;
            // On this grid, with b at 0.6, onlyNearShort keeps a collinear vertex unless one of
            // its edges has length 0 or 0.5.
            fast.RemoveCollinearVertices(onlyNearShort, 0.025, 0.6);
            CollinearStepByStep(slow, onlyNearShort, 0.025, 0.6);
            ASSERT_EQ(fast, slow) << "only near short " << onlyNearShort;
            ASSERT_EQ(fast.IsClosed(), closed);
            ExpectBoundsCurrent(fast);
        }
    }
}

TEST(KVPolygon2DEditTest, SimplificationsUnderALock) {
    KVPolygon2D polygon = Poly({P(0, 0), P(5, 0), P(10, 0), P(10, 10)}, false);
    // While the lock lives, AddVertex does not widen the bounds, so the checks below show which
    // simplifications refresh them.
    KVPolygon2D::CLockForEdit lock(polygon);
    polygon.AddVertex(20, 20);
    polygon.RemoveCollinearVertices(false, 0.025, 1e-7);
    ExpectBounds(polygon, 0, 20, 0, 20);  // a deletion brings the bounds up to date, as DeleteVertex does
    polygon.AddVertex(30, 30);
    polygon.RemoveCoincidentVertices(1e-7);
    ExpectBounds(polygon, 0, 20, 0, 20);  // nothing deleted: left for the lock
}

TEST(KVPolygon2DEditTest, MoveRotateAndTransformKeepBounds) {
    KVPolygon2D square = Square(0, 0, 2, 2);
    // Rotate turns about the centre (1, 1). Vertex 0 at (0, 0) lies at (-1, -1) from it, and a
    // quarter turn counter-clockwise makes that (1, -1), giving (2, 0).
    square.Rotate(90);
    ExpectPoints(square, {P(2, 0), P(2, 2), P(0, 2), P(0, 0)}, 1e-12);
    double minX, maxX, minY, maxY;
    square.GetBounds(minX, maxX, minY, maxY);
    EXPECT_NEAR(minX, 0, 1e-12);
    EXPECT_NEAR(maxX, 2, 1e-12);
    square.RotateAround(P(0, 0), -90);
    ExpectPoint(square.GetVertexPoint(0), 0, -2, 1e-12);

    KVPolygon2D locked = Square(0, 0, 1, 1);
    KVPolygon2D::CLockForEdit lock(locked);
    locked.Move(10, 20);
    ExpectBounds(locked, 10, 11, 20, 21);
    locked.ApplyTransform(KVTransformMatrix(2, 3, 1));
    // The expected box is the moved one with x doubled and y tripled: x goes from 10..11 to
    // 20..22, and y from 20..21 to 60..63.
    ExpectBounds(locked, 20, 22, 60, 63);
    EXPECT_EQ(locked.GetVertexType(0), KVPolygon2D::kCornerVertex);
}

TEST(KVPolygon2DEditTest, OffsetMovesEachCornerAlongItsBisector) {
    const double k = std::sqrt(0.5);
    KVPolygon2D out;
    // Each corner moves the offset distance along its bisector, not to distance 1 from both edges.
    // So (0, 0) ends at (-k, -k), 1 away, where a mitre would give (-1, -1).
    Square(0, 0, 1, 1).Offset(1, true, out);
    ExpectPoints(out, {P(-k, -k), P(1 + k, -k), P(1 + k, 1 + k), P(-k, 1 + k)}, 1e-12);
    EXPECT_TRUE(out.IsClosed());
    Poly({P(0, 1), P(1, 1), P(1, 0), P(0, 0)}).Offset(1, true, out);
    ExpectPoint(out.GetVertexPoint(3), -k, -k, 1e-12);  // a clockwise square goes outward too
    Square(0, 0, 1, 1).Offset(1, false, out);
    ExpectPoint(out.GetVertexPoint(0), k, k, 1e-12);

    KVPolygon2D spike = Poly({P(0, 0), P(4, 0), P(2, 0)}, false);
    spike.Offset(1, true, spike);  // into itself
    EXPECT_FALSE(spike.IsClosed());
    EXPECT_FALSE(spike.GetVertexVisible(2));
    ExpectPoint(spike.GetVertexPoint(1), 5, 0, 1e-12);  // edges that cancel: away from the vertex average
    ExpectPoint(spike.GetVertexPoint(0), 0, 1, 1e-12);  // an end moves along the normal of its one edge
}

TEST(KVPolygon2DEditTest, OffsetOfAnOpenPolylineMovesEachEndAlongItsOneEdge) {
    const double k = std::sqrt(0.5);
    for (const double scale : {1e-4, 1.0, 1e5, 1e7}) {
        SCOPED_TRACE(scale);
        const P o(3 * scale, -2 * scale);
        KVPolygon2D out;
        // Each open end moves along its one edge's normal: the start goes from o to o + (0,
        // -1)·scale, and the end to o + (11, 10)·scale. The 1e-15·|o.x| term allows for rounding
        // of large coordinates.
        Poly({o, o + P(10, 0) * scale, o + P(10, 10) * scale}, false).Offset(scale, true, out);
        ExpectPoints(out, {o + P(0, -1) * scale, o + P(10 + k, -k) * scale, o + P(11, 10) * scale},
                     1e-12 * scale + 1e-15 * std::fabs(o.x));
        EXPECT_FALSE(out.IsClosed());
        // Closed, the same three corners turn the first and last ends round the closing edge.
        Poly({o, o + P(10, 0) * scale, o + P(10, 10) * scale}).Offset(scale, true, out);
        EXPECT_GT(o.DistanceTo(out.GetVertexPoint(0)) / scale, 1 - 1e-9);
        EXPECT_LT(out.GetVertexPoint(0).x - o.x, 0);
    }
}

TEST(KVPolygon2DEditTest, BoundsAlongALine) {
    const KVPolygon2D polygon = Poly({P(1, 2), P(4, -1), P(3, 5)});
    KVPolygon2D out;
    polygon.GetBoundsAlongLine(KVLine2D(P(0, 0), P(1, 0)), out);
    ExpectPoints(out, {P(1, -1), P(4, -1), P(4, 5), P(1, 5)}, 1e-12);
    EXPECT_TRUE(out.IsClosed());
    // Along the diagonal the square (0, 0)-(1, 1) has a box of its own corners' projections.
    Square(0, 0, 1, 1).GetBoundsAlongLine(KVLine2D(P(0, 0), P(1, 1)), out);
    // The unit square's corners project from 0 to √2 along the diagonal and from -√0.5 to √0.5
    // across it. That gives a √2 by √2 box of area 2, whose first corner lies √0.5 across from (0,
    // 0).
    EXPECT_NEAR(out.GetArea(), 2, 1e-12);
    ExpectPoint(out.GetVertexPoint(0), 0.5, -0.5, 1e-12);
}

TEST(KVPolygon2DEditTest, RemoveSpikesCutsANarrowSpike) {
    // A closed outline with a long, thin spike out of its right side.
    KVPolygon2D polygon = Poly({P(0, 0), P(10, 0), P(10, 4), P(30, 4.5), P(10, 5), P(10, 10), P(0, 10)});
    polygon.RemoveSpikes(10, 0.025, 1e-7);
    ExpectPoints(polygon, {P(0, 0), P(10, 0), P(10, 10), P(0, 10)}, 1e-9);
    ExpectBoundsCurrent(polygon);
    // A blunt corner stays.
    KVPolygon2D square = Square(0, 0, 10, 10);
    square.RemoveSpikes(10, 0.025, 1e-7);
    EXPECT_EQ(square.GetVertexCount(), 4u);
}

TEST(KVPolygon2DEditTest, MakeOpen) {
    KVPolygon2D corners = Square(0, 0, 1, 1);
    corners.MakeOpen();
    EXPECT_FALSE(corners.IsClosed());
    EXPECT_FALSE(corners.GetVertexVisible(3));
    EXPECT_EQ(corners.GetVertexCount(), 4u);
    KVPolygon2D open = Square(0, 0, 1, 1, false);
    open.MakeOpen();
    EXPECT_EQ(open, Square(0, 0, 1, 1, false));

    // A Bezier vertex at the seam: the curve around vertex 0 is flattened, and the open outline
    // runs from the curve's point nearest vertex 0 round to the last vertex; as with corners, the
    // piece from the last vertex to vertex 0 goes.
    KVPolygon2D seam = Poly({P(0, 0), P(10, 0), P(10, 10), P(0, 10)});
    seam.SetVertexType(0, KVPolygon2D::kBezierVertex);
    seam.MakeOpen();
    EXPECT_FALSE(seam.IsClosed());
    ASSERT_GT(seam.GetVertexCount(), 4u);
    const P first = seam.GetVertexPoint(0);
    const P last = seam.GetVertexPoint(seam.GetVertexCount() - 1);
    // The span runs from (0, 10) by way of the control point (0, 0) to (10, 0).
    EXPECT_NEAR(first.x, 2.5, 1e-9);
    EXPECT_NEAR(first.y, 2.5, 1e-9);
    EXPECT_EQ(last, P(0, 10));
    bool passesCorner = false;
    for (size_t i = 0; i < seam.GetVertexCount(); ++i)
        passesCorner = passesCorner || seam.GetVertexPoint(i) == P(10, 10);
    EXPECT_TRUE(passesCorner);
    ExpectBoundsCurrent(seam);
    for (size_t i = 0; i < seam.GetVertexCount(); ++i) EXPECT_EQ(seam.GetVertexType(i), KVPolygon2D::kCornerVertex);
}

// The geometry asks a flattener it is handed, only for curves, and falls back to its own vertex
// points when the flattener makes nothing.
TEST(KVPolygon2DEditTest, OrientedBoundsAskTheFlattenerOnlyForCurves) {
    KVPolygon2D span = Poly({P(0, 0), P(10, 10), P(20, 0)}, false);
    span.SetVertexType(1, KVPolygon2D::kBezierVertex);
    int calls = 0;
    const KVPolygon2D::CurveFlattener toTop = [&](const KVPolygon2D& curved, KVPolygon2D& flat) {
        ++calls;
        EXPECT_EQ(curved.GetVertexCount(), 3u);
        flat = Poly({P(0, 0), P(10, 5), P(20, 0)}, false);
        return true;
    };
    P c1, c2, c3, c4;
    // The flattened span reaches only y = 5, so the top corners c3 and c4 sit at 5, and the
    // flattener is asked once.
    span.GetOrientedBounds(P(1, 0), c1, c2, c3, c4, toTop);
    EXPECT_EQ(calls, 1);
    ExpectPoint(c3, 0, 5);
    ExpectPoint(c4, 20, 5);
    span.GetOrientedBounds(P(1, 0), c1, c2, c3, c4);
    ExpectPoint(c3, 0, 10);  // no flattener: the control point counts
    const KVPolygon2D::CurveFlattener none = [](const KVPolygon2D&, KVPolygon2D&) { return false; };
    span.GetOrientedBounds(P(1, 0), c1, c2, c3, c4, none);
    ExpectPoint(c3, 0, 10);
    Square(0, 0, 4, 2).GetOrientedBounds(P(1, 0), c1, c2, c3, c4, toTop);
    EXPECT_EQ(calls, 1) << "no curves: nothing to flatten";
    ExpectPoint(c4, 4, 2);
}
