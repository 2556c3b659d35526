/*
 * Exercises the 3D polygon's intersection queries: point-in-outline on the plan projection, line
 * and ray against the polygon's plane, the line where two planes meet, box overlap, triangle
 * against triangle, and segment against coplanar triangle. Local helpers build a closed unit
 * square at a chosen height and compare points coordinate by coordinate. ExpectPiece accepts a
 * segment in either direction, because several routines do not fix the order of the ends they
 * return. kTol and kAngle are passed as the two tolerances the triangle and segment routines take.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "foundation/math/KVPolygon3D.h"

using namespace KVFC::Math;

namespace {
using P = KVPoint3D;

constexpr double kTol = 1e-7;
constexpr double kAngle = 1e-7;

// The square runs (0,0), (1,0), (1,1), (0,1) at height z, closed, so the plane tests have a
// horizontal plane at a known height.
KVPolygon3D Square(double z) {
    KVPolygon3D square(std::vector<P>{P(0, 0, z), P(1, 0, z), P(1, 1, z), P(0, 1, z)});
    square.SetClosed(true);
    return square;
}

void ExpectPoint(const P& actual, double x, double y, double z, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

// The two ends of `line`, in either order.
void ExpectPiece(const KVLine3D& line, const P& a, const P& b, double tolerance = 1e-9) {
    // Both orders are tried with the same tolerance, and on failure the message prints the segment
    // actually returned.
    const bool forward = line.GetStart().IsNear(a, tolerance) && line.GetEnd().IsNear(b, tolerance);
    const bool backward = line.GetStart().IsNear(b, tolerance) && line.GetEnd().IsNear(a, tolerance);
    EXPECT_TRUE(forward || backward) << "got (" << line.GetStart().x << ", " << line.GetStart().y << ", "
                                     << line.GetStart().z << ") - (" << line.GetEnd().x << ", " << line.GetEnd().y
                                     << ", " << line.GetEnd().z << ")";
}

struct Triangle {
    P p, q, r;
};
}  // namespace

TEST(KVPolygon3DIntersectTest, PointInTheOutlineSeenFromAbove) {
    const KVPolygon3D square = Square(7);
    struct Case {
        double x, y;
        bool inside, insideOrOn;
    };
    const Case cases[] = {
        {0.5, 0.5, true, true},     {0, 0.5, true, true},      // the left edge belongs to the inside
        {1, 0.5, false, true},      {1.5, 0.5, false, false},  // the right edge does not
        {0.5, 1, false, true},      {0.5, 0, true, true},      // nor does the top
        {1.0005, 0.5, false, true},                            // within the tolerance of the edge
    };
    // The 0.001 tolerance only widens the inside-or-on test: 1.0005 lies 0.0005 past the right
    // edge, so it is not inside but counts as on.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(square.IsPtInside2D(c.x, c.y, 0.001), c.inside);
        // The point overload must agree with the coordinate overload for every case.
        EXPECT_EQ(square.IsPtInside2D(KVPoint2D(c.x, c.y), 0.001), c.inside);
        EXPECT_EQ(square.IsPtInsideOrOn2D(c.x, c.y, 0.001), c.insideOrOn);
    }
    // The closed flag is not consulted: an open outline is tested as closed.
    KVPolygon3D open = square;
    open.SetClosed(false);
    // Even opened, the square still contains its centre, so the closing edge is used.
    EXPECT_TRUE(open.IsPtInside2D(0.5, 0.5, 0));
    // An empty polygon contains nothing, even with tolerance 1.
    EXPECT_FALSE(KVPolygon3D().IsPtInsideOrOn2D(0, 0, 1));
}

TEST(KVPolygon3DIntersectTest, LineAgainstThePlane) {
    const KVPolygon3D square = Square(0);
    P hit(9, 9, 9);
    // From (0.5,0.5,5) going down, the ray meets z = 0 at (0.5,0.5,0).
    ASSERT_TRUE(square.IntersectRay(P(0.5, 0.5, 5), P(0, 0, -2), hit, kTol));
    ExpectPoint(hit, 0.5, 0.5, 0);
    ASSERT_TRUE(square.IntersectRay(P(7, 7, 5), P(0, 0, -2), hit, kTol));
    ExpectPoint(hit, 7, 7, 0);  // only the plane counts, not the outline
    // From (0,0,5) along (1,0,1), z reaches 0 at parameter -5, giving x = -5, so negative
    // parameters are accepted.
    ASSERT_TRUE(square.IntersectRay(P(0, 0, 5), P(1, 0, 1), hit, kTol)) << "behind the origin too: a line";
    ExpectPoint(hit, -5, 0, 0);
    hit = P(9, 9, 9);
    EXPECT_FALSE(square.IntersectRay(P(0.5, 0.5, 5), P(1, 0, 0), hit, kTol));
    // A direction with z of only 1e-8 is refused as parallel, and hit keeps its (9,9,9) value on
    // refusal.
    EXPECT_FALSE(square.IntersectRay(P(0.5, 0.5, 5), P(1, 0, 1e-8), hit, kTol)) << "nearly parallel";
    EXPECT_EQ(hit, P(9, 9, 9));
    // Two vertices define no plane, so there is no hit.
    EXPECT_FALSE(KVPolygon3D(std::vector<P>{P(0, 0, 0), P(1, 1, 1)}).IntersectRay(P(), P(0, 0, 1), hit, kTol));

    // The line's unit direction: the same point whatever its length.
    ASSERT_TRUE(square.IntersectLine(KVLine3D(P(2, 3, 4), P(2, 3, 3.5)), hit, kTol));
    ExpectPoint(hit, 2, 3, 0);
}

TEST(KVPolygon3DIntersectTest, WherePlanesMeet) {
    KVLine3D line;
    // Parallel planes, or a polygon with no vertices, give no line.
    EXPECT_FALSE(Square(0).IntersectPlanes(Square(3), line, kTol)) << "parallel planes";
    EXPECT_FALSE(Square(0).IntersectPlanes(KVPolygon3D(), line, kTol)) << "no plane";

    KVPolygon3D wall(std::vector<P>{P(0.5, 0, 0), P(0.5, 1, 0), P(0.5, 1, 1), P(0.5, 0, 1)});
    // The wall is the plane x = 0.5, so the shared line lies on x = 0.5, z = 0, and its ends come
    // back 1 apart along y.
    ASSERT_TRUE(Square(0).IntersectPlanes(wall, line, kTol));
    for (const P& end : {line.GetStart(), line.GetEnd()}) {
        EXPECT_NEAR(end.x, 0.5, 1e-12);
        EXPECT_NEAR(end.z, 0, 1e-12);
    }
    EXPECT_NEAR(std::fabs(line.GetEnd().y - line.GetStart().y), 1, 1e-12) << "along y";

    // Two tilted planes: both ends lie in both.
    const KVPolygon3D a(P(0, 0, 1), P(1, 0, 2), P(0, 1, 0));
    const KVPolygon3D b(P(3, 0, 0), P(3, 1, 1), P(4, 0, 2));
    ASSERT_TRUE(a.IntersectPlanes(b, line, kTol));
    for (const P& end : {line.GetStart(), line.GetEnd()}) {
        EXPECT_NEAR(a.GetDistanceToPlane(end), 0, 1e-12);
        EXPECT_NEAR(b.GetDistanceToPlane(end), 0, 1e-12);
    }
    // The length check rules out a line whose two ends coincide.
    EXPECT_GT(line.GetLength(), 0.1);
}

TEST(KVPolygon3DIntersectTest, BoxOverlap) {
    EXPECT_TRUE(Square(0).BoundsOverlap(Square(0), 0));
    // Square(1.5) sits 1.5 above, beyond the 0.1 tolerance, while Square(0.05) is within it.
    EXPECT_FALSE(Square(0).BoundsOverlap(Square(1.5), 0.1));
    EXPECT_TRUE(Square(0).BoundsOverlap(Square(0.05), 0.1)) << "within the tolerance";
    // An empty polygon has no box, so no tolerance makes it overlap.
    EXPECT_FALSE(Square(0).BoundsOverlap(KVPolygon3D(), 1e9)) << "no vertices";
    EXPECT_FALSE(KVPolygon3D().BoundsOverlap(Square(0), 1e9));
    // Boxes [0,1] by [0,1] and [1,2] by [1,2] meet only at the corner (1,1), which counts with
    // zero tolerance.
    EXPECT_TRUE(KVPolygon3D::TriangleBoundsOverlap(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(1, 1, 0), P(2, 1, 0),
                                                   P(1, 2, 0), 0));
    // The second triple sits at z = 2, 2 above the first, beyond the 0.5 tolerance.
    EXPECT_FALSE(KVPolygon3D::TriangleBoundsOverlap(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(1, 1, 2), P(2, 1, 2),
                                                    P(1, 2, 2), 0.5));
}

TEST(KVPolygon3DIntersectTest, CrossingTrianglesShareTheirCommonPiece) {
    const Triangle floor{P(0, 0, 0), P(2, 0, 0), P(0, 2, 0)};
    const Triangle fin{P(0.5, 0.5, -1), P(0.5, 0.5, 1), P(1.5, 0.5, 0)};
    KVLine3D out;
    // The fin crosses z = 0 along y = 0.5 from x 0.5 to 1.5, which lies inside the floor; with the
    // floor first the ends come back in that order.
    ASSERT_TRUE(KVPolygon3D::IntersectTriangles(floor.p, floor.q, floor.r, fin.p, fin.q, fin.r, out, kTol, kAngle));
    ExpectPoint(out.GetStart(), 0.5, 0.5, 0);
    ExpectPoint(out.GetEnd(), 1.5, 0.5, 0);
    // With the fin first, the same piece may come back in either direction.
    ASSERT_TRUE(KVPolygon3D::IntersectTriangles(fin.p, fin.q, fin.r, floor.p, floor.q, floor.r, out, kTol, kAngle));
    ExpectPiece(out, P(0.5, 0.5, 0), P(1.5, 0.5, 0));
}

TEST(KVPolygon3DIntersectTest, AVertexInTheOtherPlaneIsNotTakenForBothEndsOfThePiece) {
    // Q1 lies in the floor's plane: the edges P1-Q1 and Q1-R1 both meet it there; the second end
    // of the piece is where R1-P1 crosses.
    const Triangle floor{P(0, 0, 0), P(4, 0, 0), P(0, 4, 0)};
    // R1-P1 runs from z = -1 to z = 1, so it crosses z = 0 at its midpoint, (1.5,1,0).
    const Triangle t{P(1, 1, 1), P(1, 1, 0), P(2, 1, -1)};
    KVLine3D out;
    ASSERT_TRUE(KVPolygon3D::IntersectTriangles(t.p, t.q, t.r, floor.p, floor.q, floor.r, out, kTol, kAngle));
    ExpectPiece(out, P(1, 1, 0), P(1.5, 1, 0));

    // The same piece when the crossing lies beyond the floor: only Q1 is common.
    const Triangle beyond{P(1, 1, 1), P(1, 1, 0), P(-5, 1, -1)};
    ASSERT_TRUE(
        KVPolygon3D::IntersectTriangles(beyond.p, beyond.q, beyond.r, floor.p, floor.q, floor.r, out, kTol, kAngle));
    ExpectPiece(out, P(0, 1, 0), P(1, 1, 0));
}

TEST(KVPolygon3DIntersectTest, SegmentThroughACornerOfACoplanarTriangle) {
    const P p(0, 0, 0), q(4, 0, 0), r(0, 4, 0);
    struct Case {
        const char* name;
        KVLine3D segment;
        P a, b;
    };
    // For the corner case, the segment (7,-1) to (-2,2) reaches Q at parameter 1/3 and x = 0 at
    // 7/9, where y = 4/3; the outward case returns the single point (2,0,0) as both ends.
    const Case cases[] = {
        // Meets P-Q and Q-R at Q, then leaves through R-P.
        {"through a corner", KVLine3D(P(7, -1, 0), P(-2, 2, 0)), P(4, 0, 0), P(0, 4.0 / 3, 0)},
        // Starts on P-Q, heads inside and leaves through Q-R.
        {"from an edge inwards", KVLine3D(P(2, 0, 0), P(2, 5, 0)), P(2, 0, 0), P(2, 2, 0)},
        {"from an edge outwards", KVLine3D(P(2, 0, 0), P(2, -5, 0)), P(2, 0, 0), P(2, 0, 0)},
        {"along an edge and beyond", KVLine3D(P(-1, 0, 0), P(6, 0, 0)), P(0, 0, 0), P(4, 0, 0)},
        {"inside", KVLine3D(P(1, 1, 0), P(2, 1, 0)), P(1, 1, 0), P(2, 1, 0)},
    };
    // For each case the segment must come back the same from the coplanar routine and from the
    // general one, which also flags the overlap, and the touch test must agree.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KVLine3D out;
        ASSERT_TRUE(c.segment.IntersectCoplanarTriangle(p, q, r, out, kTol, kAngle));
        ExpectPiece(out, c.a, c.b);
        EXPECT_TRUE(c.segment.DoesTouchCoplanarTriangle(p, q, r, kTol, kAngle));
        bool overlap = false;
        ASSERT_TRUE(c.segment.IntersectTriangle(p, q, r, out, overlap, kTol, kAngle));
        EXPECT_TRUE(overlap);
        ExpectPiece(out, c.a, c.b);
    }
    KVLine3D out;
    // The segment lies on x + y = 6, beyond the hypotenuse x + y = 4, so it misses.
    EXPECT_FALSE(KVLine3D(P(3, 3, 0), P(5, 1, 0)).IntersectCoplanarTriangle(p, q, r, out, kTol, kAngle));
}

TEST(KVPolygon3DIntersectTest, TrianglePairsBothWaysRound) {
    const Triangle big{P(0, 0, 0), P(4, 0, 0), P(0, 4, 0)};
    struct Case {
        const char* name;
        Triangle other;
        bool meet;
    };
    // The false coplanar case lies at x + y of 6 or more, past the big triangle's hypotenuse at 4,
    // although their boxes overlap; the point and segment cases are degenerate triangles.
    const Case cases[] = {
        {"crossing", {P(0.5, 0.5, -1), P(0.5, 0.5, 1), P(1.5, 0.5, 0)}, true},
        {"coplanar, inside", {P(1, 1, 0), P(2, 1, 0), P(1, 2, 0)}, true},
        {"coplanar, overlapping", {P(3, -1, 0), P(5, -1, 0), P(3, 1, 0)}, true},
        {"coplanar, corner on an edge", {P(2, 2, 0), P(5, 2, 0), P(2, 5, 0)}, true},
        {"coplanar, shared corner", {P(4, 0, 0), P(6, 0, 0), P(5, 1, 0)}, true},
        {"coplanar, apart in overlapping boxes", {P(3, 3, 0), P(5, 3, 0), P(3, 5, 0)}, false},
        {"edge through a corner", {P(0, 0, -1), P(0, 0, 1), P(-3, -3, 0)}, true},
        {"shared corner", {P(4, 0, 0), P(5, 1, 1), P(5, -1, 2)}, true},
        {"corner on the face", {P(1, 1, 0), P(2, 2, 3), P(0, 2, 3)}, true},
        {"parallel above", {P(0, 0, 1), P(4, 0, 1), P(0, 4, 1)}, false},
        {"piercing the plane outside", {P(3, 3, -1), P(3, 3, 1), P(3.5, 3, 0)}, false},
        {"boxes apart", {P(10, 10, 10), P(11, 10, 10), P(10, 11, 10)}, false},
        {"a point inside", {P(1, 1, 0), P(1, 1, 0), P(1, 1, 0)}, true},
        {"a segment across", {P(1, 1, -1), P(1, 1, 1), P(1, 1, 0.5)}, true},
        {"a segment beside", {P(3, 3, -1), P(3, 3, 1), P(3, 3, 0.5)}, false},
    };
    // Each case must give the same answer whichever triangle comes first, from both the
    // segment-returning and the yes-or-no routine.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Triangle& o = c.other;
        KVLine3D out;
        EXPECT_EQ(KVPolygon3D::IntersectTriangles(big.p, big.q, big.r, o.p, o.q, o.r, out, kTol, kAngle), c.meet);
        EXPECT_EQ(KVPolygon3D::IntersectTriangles(o.p, o.q, o.r, big.p, big.q, big.r, out, kTol, kAngle), c.meet);
        EXPECT_EQ(KVPolygon3D::DoTrianglesIntersect(big.p, big.q, big.r, o.p, o.q, o.r, kTol, kAngle), c.meet);
        EXPECT_EQ(KVPolygon3D::DoTrianglesIntersect(o.p, o.q, o.r, big.p, big.q, big.r, kTol, kAngle), c.meet);
    }

    // The small triangle inside: the piece handed back is an edge of it, whichever comes first.
    const Triangle small = cases[1].other;
    KVLine3D out;
    // The returned piece is the small triangle's P-Q edge in both argument orders.
    ASSERT_TRUE(KVPolygon3D::IntersectTriangles(big.p, big.q, big.r, small.p, small.q, small.r, out, kTol, kAngle));
    ExpectPiece(out, small.p, small.q);
    ASSERT_TRUE(KVPolygon3D::IntersectTriangles(small.p, small.q, small.r, big.p, big.q, big.r, out, kTol, kAngle));
    ExpectPiece(out, small.p, small.q);
}
