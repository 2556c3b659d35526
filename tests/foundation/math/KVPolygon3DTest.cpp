/*
 * Exercises the 3D polygon value type: building from point lists, three points, matrix axes and
 * lifted 2D polygons; wrapped and checked vertex access and list editing; moves and transforms;
 * ranges, bounds and centre; perimeter; distinct-neighbour search; plane finding, normals,
 * equation, matrix and area; height at a plan position; plane triangles; start-independent
 * equality; and the exchange with the host's polygon-data object. Local helpers build polygons
 * with an explicit closed flag and compare vertices within 1e-12. The fixture group counts live
 * host objects, and Share provides a second reference for operations that take and release their
 * holder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "HostFixture.h"
#include "SimDocument.h"
#include "SimPolygonData.h"
#include "foundation/math/KVBoundingCube.h"
#include "foundation/math/KVPolygon2D.h"
#include "foundation/math/KVPolygon3D.h"
#include "foundation/math/KVTransformMatrix.h"

using namespace KVFC::Math;

namespace {
using P = KVPoint3D;

// The flag is set after construction, because a polygon built from a point list starts open.
KVPolygon3D Poly(std::initializer_list<P> points, bool closed) {
    KVPolygon3D polygon{std::vector<P>(points)};
    polygon.SetClosed(closed);
    return polygon;
}

// (0,0,0), (1,0,0), (1,1,0), (0,1,0), counter-clockwise seen from above.
KVPolygon3D UnitSquare(bool closed = true) { return Poly({P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0)}, closed); }

void ExpectPoint(const P& actual, double x, double y, double z, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

void ExpectVertices(const KVPolygon3D& polygon, std::initializer_list<P> expected) {
    // The count is asserted first, so the loop below cannot index past the polygon.
    ASSERT_EQ(polygon.GetVertexCount(), expected.size());
    size_t i = 0;
    for (const P& p : expected) {
        SCOPED_TRACE(i);
        ExpectPoint(polygon.GetVertex(i++), p.x, p.y, p.z);
    }
}
}  // namespace

// ---- value and editing -------------------------------------------------------------------------

TEST(KVPolygon3DTest, BuiltFromA2DPolygonAtAHeightDropsKindsAndRadii) {
    KVPolygon2D square;
    square.AddVertex(0, 0);
    square.AddVertex(4, 0, KVPolygon2D::kArcVertex, 1.5);
    square.AddVertex(4, 4);
    square.AddVertex(0, 4);
    // Lifting keeps the 2D polygon's closed flag and puts every vertex at z = 2.5.
    const KVPolygon3D lifted(square, 2.5);
    EXPECT_TRUE(lifted.IsClosed());
    ExpectVertices(lifted, {P(0, 0, 2.5), P(4, 0, 2.5), P(4, 4, 2.5), P(0, 4, 2.5)});

    square.SetClosed(false);
    KVPolygon3D assigned = UnitSquare();
    // Assigning the now open 2D square takes its flag and places the vertices at z = 0.
    assigned = square;
    EXPECT_FALSE(assigned.IsClosed());
    ExpectVertices(assigned, {P(0, 0, 0), P(4, 0, 0), P(4, 4, 0), P(0, 4, 0)});

    KVPolygon2D back;
    back.AddVertex(9, 9, KVPolygon2D::kBezierVertex, 3);
    // The existing bezier vertex is replaced, not kept, and all four come back as corners.
    lifted.GetPolygon2D(back);
    ASSERT_EQ(back.GetVertexCount(), 4u);
    EXPECT_TRUE(back.IsClosed());
    EXPECT_EQ(back.GetVertexPoint(1), KVPoint2D(4, 0));
    EXPECT_EQ(back.GetVertexType(1), KVPolygon2D::kCornerVertex) << "the arc is gone for good";
    EXPECT_EQ(back.GetVertexRadius(1), 0);
}

TEST(KVPolygon3DTest, ConstructorsAndPointLists) {
    const KVPolygon3D empty;
    EXPECT_EQ(empty.GetVertexCount(), 0u);
    // Unlike the 2D default, an empty 3D polygon starts open.
    EXPECT_FALSE(empty.IsClosed());
    EXPECT_TRUE(empty.HasFewerThanTwoVertices());

    const KVPolygon3D list(std::vector<P>{P(1, 2, 3), P(4, 5, 6)});
    EXPECT_FALSE(list.IsClosed()) << "a point list is a polyline";

    const KVPolygon3D triangle(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1));
    EXPECT_TRUE(triangle.IsClosed());
    ExpectVertices(triangle, {P(1, 0, 0), P(0, 1, 0), P(0, 0, 1)});

    KVTransformMatrix matrix;
    // The polygon is the origin followed by origin plus each of the first two axes: (10,20,30),
    // then (10,22,30) and (7,20,30).
    matrix.SetAxes(P(0, 2, 0), P(-3, 0, 0), P(0, 0, 1), P(10, 20, 30), false);
    const KVPolygon3D axes(matrix);
    EXPECT_TRUE(axes.IsClosed());
    ExpectVertices(axes, {P(10, 20, 30), P(10, 22, 30), P(7, 20, 30)});

    KVPolygon3D closed = UnitSquare();
    closed.SetPoints({P(7, 7, 7)});
    EXPECT_TRUE(closed.IsClosed()) << "SetPoints keeps the closed flag";
    std::vector<P> out{P(1, 1, 1), P(2, 2, 2)};
    // GetPoints replaces the vector's contents instead of appending to them.
    closed.GetPoints(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], P(7, 7, 7));
}

TEST(KVPolygon3DTest, VertexAccessWrapsOnlyWhenAsked) {
    KVPolygon3D polygon = Poly({P(0, 0, 0), P(1, 0, 0), P(2, 0, 0)}, false);
    // Index 5 wraps to 2, 4 to 1 and 6 to 0; without the wrap flag, 3 throws.
    EXPECT_EQ(polygon.GetVertex(5, true), P(2, 0, 0));
    EXPECT_THROW(polygon.GetVertex(3), std::out_of_range);
    polygon.GetVertexRef(4, true) = P(9, 9, 9);
    EXPECT_EQ(polygon.GetVertex(1), P(9, 9, 9));
    polygon.SetVertex(6, P(5, 5, 5), true);
    EXPECT_EQ(polygon.GetVertex(0), P(5, 5, 5));
    EXPECT_THROW(KVPolygon3D().GetVertex(0, true), std::out_of_range);

    // The last edge runs back to vertex 0 whether or not the polygon is closed.
    const KVLine3D last = polygon.GetEdge(2);
    EXPECT_EQ(last.GetStart(), P(2, 0, 0));
    EXPECT_EQ(last.GetEnd(), P(5, 5, 5));
}

TEST(KVPolygon3DTest, EditingTheVertexList) {
    KVPolygon3D polygon = UnitSquare();
    polygon.ClearVertices();
    EXPECT_EQ(polygon.GetVertexCount(), 0u);
    EXPECT_TRUE(polygon.IsClosed()) << "clearing keeps the closed flag";

    polygon.AddVertex(P(0, 0, 0));
    polygon.AddVertex(3, 0, 0);
    // With true, the two points arrive as (4,0,0) then (5,0,0), the reverse of the list given.
    polygon.AddPoints({P(5, 0, 0), P(4, 0, 0)}, true);
    ExpectVertices(polygon, {P(0, 0, 0), P(3, 0, 0), P(4, 0, 0), P(5, 0, 0)});
    polygon.InsertVertex(1, P(1, 0, 0));
    // With five vertices, index 5 appends (6,0,0); with six, index 7 is past the end and throws.
    polygon.InsertVertex(5, 6, 0, 0);
    EXPECT_THROW(polygon.InsertVertex(7, P()), std::out_of_range);
    const KVPolygon3D pair = Poly({P(1.5, 0, 0), P(2, 0, 0)}, true);
    polygon.InsertVertices(2, pair);
    ExpectVertices(polygon,
                   {P(0, 0, 0), P(1, 0, 0), P(1.5, 0, 0), P(2, 0, 0), P(3, 0, 0), P(4, 0, 0), P(5, 0, 0), P(6, 0, 0)});
    polygon.RemoveVertex(0);
    // After removing the first vertex, seven remain, so index 6 is the appended (6,0,0).
    polygon.RemoveVertex(6);
    polygon.ReverseVertices();
    ExpectVertices(polygon, {P(5, 0, 0), P(4, 0, 0), P(3, 0, 0), P(2, 0, 0), P(1.5, 0, 0), P(1, 0, 0)});

    KVPolygon3D twice = pair;
    twice.SetClosed(false);
    // Appending itself doubles the two vertices once and keeps the open flag.
    twice.AddVertices(twice);
    EXPECT_FALSE(twice.IsClosed());
    ExpectVertices(twice, {P(1.5, 0, 0), P(2, 0, 0), P(1.5, 0, 0), P(2, 0, 0)});
}

TEST(KVPolygon3DTest, RemoveCoincidentVerticesComparesWithTheVertexKept) {
    KVPolygon3D polygon = Poly({P(0, 0, 0), P(0.001, 0, 0), P(1, 0, 0), P(1.005, 0, 0)}, true);
    // Each vertex is compared with the last one kept: 0.001 is within 0.01 of (0,0,0), and 1.005
    // is within 0.01 of (1,0,0).
    polygon.RemoveCoincidentVertices(0.01);
    ExpectVertices(polygon, {P(0, 0, 0), P(1, 0, 0)});

    // A creeping run: each step is short, but only against the vertex kept does it count.
    KVPolygon3D run = Poly({P(0, 0, 0), P(0.006, 0, 0), P(0.012, 0, 0), P(0.018, 0, 0), P(0, 0, 0.005)}, true);
    // 0.006 drops against 0; 0.012 stays, since it is 0.012 from 0; 0.018 drops against 0.012; and
    // (0,0,0.005), about 0.013 from 0.012, stays.
    run.RemoveCoincidentVertices(0.01);
    // The last vertex lies within the tolerance of the first and stays.
    ExpectVertices(run, {P(0, 0, 0), P(0.012, 0, 0), P(0, 0, 0.005)});
}

TEST(KVPolygon3DTest, MovesAndTransforms) {
    KVPolygon3D polygon = Poly({P(1, 0, 0), P(0, 2, 0)}, false);
    polygon.Offset(1, 1, 1);
    // Offset and += both add to every vertex: (1,0,0) plus (1,1,1) plus (0,0,1) gives (2,1,2).
    polygon += P(0, 0, 1);
    ExpectVertices(polygon, {P(2, 1, 2), P(1, 3, 2)});

    KVTransformMatrix quarterTurn;
    quarterTurn.RotateAboutZ(90);
    quarterTurn.Translate(10, 0, 0);
    // The expected points equal rotating by 90 degrees first and translating second: (2,1) turns
    // to (-1,2) and then moves to (9,2).
    polygon.Transform(quarterTurn);
    ExpectVertices(polygon, {P(9, 2, 2), P(7, 1, 2)});
    // The inverse transform restores the original points.
    polygon.InverseTransform(quarterTurn);
    ExpectVertices(polygon, {P(2, 1, 2), P(1, 3, 2)});
}

// ---- measures ----------------------------------------------------------------------------------

TEST(KVPolygon3DTest, RangesBoundsAndCentre) {
    const KVPolygon3D polygon = Poly({P(1, -2, 3), P(-4, 5, 0), P(2, 0, -6)}, false);
    double min = 99, max = 99;
    // With x values 1, -4 and 2, the range is -4..2; with z values 3, 0 and -6, it is -6..3.
    polygon.GetXRange(min, max);
    EXPECT_EQ(min, -4);
    EXPECT_EQ(max, 2);
    polygon.GetZRange(min, max);
    EXPECT_EQ(min, -6);
    EXPECT_EQ(max, 3);
    min = max = 99;
    KVPolygon3D().GetYRange(min, max);
    EXPECT_EQ(min, 99) << "no vertices: outputs untouched";
    EXPECT_EQ(max, 99);

    KVBoundingCube bounds(P(50, 50, 50), P(60, 60, 60));
    polygon.GetBounds(bounds);
    EXPECT_EQ(bounds.GetMinimum(), P(-4, -2, -6)) << "starts from the empty cube";
    EXPECT_EQ(bounds.GetMaximum(), P(2, 5, 3));
    KVPolygon3D().GetBounds(bounds);
    // An empty polygon leaves the cube empty.
    EXPECT_TRUE(bounds.IsEmpty());
    KVBoundingCube grown(P(0, 0, 0), P(1, 1, 1));
    // Unite grows an existing cube instead of resetting it.
    grown.Unite(polygon);
    EXPECT_EQ(grown.GetMinimum(), P(-4, -2, -6));

    // The centre is the vertex mean, ((1-4+2)/3, (-2+5+0)/3, (3+0-6)/3) = (-1/3, 1, -1), and it is
    // the origin when there are no vertices.
    ExpectPoint(polygon.GetCenter(), -1.0 / 3, 1, -1);
    ExpectPoint(KVPolygon3D().GetCenter(), 0, 0, 0);
}

TEST(KVPolygon3DTest, PerimeterAndLongEdges) {
    // The closing edge adds 1 only when the square is closed.
    EXPECT_EQ(UnitSquare(false).GetPerimeter(), 3);
    EXPECT_EQ(UnitSquare(true).GetPerimeter(), 4);
    EXPECT_EQ(Poly({P(1, 1, 1)}, true).GetPerimeter(), 0);

    // All four unit edges exceed 0.5.
    EXPECT_TRUE(UnitSquare().HasTwoEdgesLongerThan(0.5));
    EXPECT_FALSE(Poly({P(0, 0, 0), P(2, 0, 0)}, true).HasTwoEdgesLongerThan(0.5)) << "fewer than three vertices";
    // The closing edge does not count.
    EXPECT_FALSE(Poly({P(0, 0, 0), P(2, 0, 0), P(2, 0.1, 0)}, true).HasTwoEdgesLongerThan(0.5));
}

TEST(KVPolygon3DTest, DistinctNeighbours) {
    KVPolygon3D polygon = Poly({P(0, 0, 0), P(0, 0, 0), P(1, 0, 0), P(1, 0, 0)}, false);
    size_t index = 99;
    // Vertices 0 and 1 coincide, as do 2 and 3; an open polygon searching forward from 3 has
    // nowhere to go.
    EXPECT_FALSE(polygon.FindNextDistinctVertex(3, index, 1e-7)) << "an open polygon does not wrap";
    EXPECT_TRUE(polygon.FindNextDistinctVertex(0, index, 1e-7));
    EXPECT_EQ(index, 2u);
    // Backward from 1, vertex 0 is the same point and there is no wrap.
    EXPECT_FALSE(polygon.FindPreviousDistinctVertex(1, index, 1e-7));
    // Backward from 3, vertex 2 coincides and vertex 1 is the first distinct one.
    EXPECT_TRUE(polygon.FindPreviousDistinctVertex(3, index, 1e-7));
    EXPECT_EQ(index, 1u);

    polygon.SetClosed(true);
    EXPECT_TRUE(polygon.FindNextDistinctVertex(3, index, 1e-7));
    EXPECT_EQ(index, 0u) << "a closed polygon wraps";
    P point;
    // Closed, the backward search from 1 passes vertex 0 and wraps to vertex 3, and this overload
    // returns its point.
    EXPECT_TRUE(polygon.FindPreviousDistinctVertex(1, point, 1e-7));
    EXPECT_EQ(point, P(1, 0, 0));
    // The two points are 1e-8 apart, within 1e-7, so even a closed polygon has no distinct
    // neighbour.
    EXPECT_FALSE(Poly({P(0, 0, 0), P(0, 0, 1e-8)}, true).FindNextDistinctVertex(0, index, 1e-7));
}

TEST(KVPolygon3DTest, PlaneVerticesEquationAndNormals) {
    size_t i0 = 9, i1 = 9, i2 = 9;
    // Vertex 1 repeats vertex 0 and vertex 3 is collinear with 0 and 2, so the three chosen are 0,
    // 2 and 4.
    ASSERT_TRUE(Poly({P(0, 0, 0), P(0, 0, 0), P(1, 0, 0), P(2, 0, 0), P(1, 1, 0)}, true).FindPlaneVertices(i0, i1, i2));
    EXPECT_EQ(i0, 0u);
    EXPECT_EQ(i1, 2u);
    EXPECT_EQ(i2, 4u);
    EXPECT_FALSE(Poly({P(0, 0, 0), P(1, 0, 0), P(2, 0.001, 0)}, true).FindPlaneVertices(i0, i1, i2))
        << "collinear within the coarse tolerance";

    const KVPolygon3D square = UnitSquare();
    // The square runs counter-clockwise seen from above, so both normals point up.
    ExpectPoint(square.GetNewellNormal(), 0, 0, 1);
    ExpectPoint(square.GetNormal(), 0, 0, 1);
    ExpectPoint(KVPolygon3D().GetNormal(), 0, 0, 0);
    ExpectPoint(Poly({P(0, 0, 0), P(1, 0, 0)}, true).GetNewellNormal(), 0, 0, 0);

    // The plane x + z = 2, leaning 45 degrees.
    const KVPolygon3D ramp = Poly({P(0, 0, 2), P(2, 0, 0), P(2, 3, 0), P(0, 3, 2)}, true);
    // Normalised, x + z = 2 becomes h x + h z - 2h = 0 with h = sqrt(0.5).
    double kx, ky, kz, k0;
    ASSERT_TRUE(ramp.GetPlaneEquation(kx, ky, kz, k0));
    const double h = std::sqrt(0.5);
    EXPECT_NEAR(kx, h, 1e-15);
    EXPECT_NEAR(ky, 0, 1e-15);
    EXPECT_NEAR(kz, h, 1e-15);
    EXPECT_NEAR(k0, -2 * h, 1e-15);
    // Putting (2,0,2) into the normalised equation gives 2h + 2h - 2h = sqrt(2) in size, and that
    // value is reported as negative.
    EXPECT_NEAR(ramp.GetDistanceToPlane(P(2, 0, 2)), -std::sqrt(2.0), 1e-12) << "negative on the normal's side";
    EXPECT_TRUE(ramp.IsPlanar(1e-9));
    KVPolygon3D bent = ramp;
    // Raising vertex 3 by 0.01 fails the 0.001 planarity check and passes the 0.01 one.
    bent.GetVertexRef(3).z += 0.01;
    EXPECT_FALSE(bent.IsPlanar(0.001));
    EXPECT_TRUE(bent.IsPlanar(0.01));
    EXPECT_FALSE(Poly({P(0, 0, 0), P(1, 0, 0)}, true).IsPlanar(1)) << "two vertices have no plane";
    // The index overload cannot build a plane from two vertices either.
    EXPECT_FALSE(Poly({P(0, 0, 0), P(1, 0, 0)}, true).GetPlaneEquation(0, 1, 0, kx, ky, kz, k0));

    P p, q, r;
    ASSERT_TRUE(ramp.GetPlanePoints(p, q, r));
    // The third plane point is vertex 2 of the ramp.
    EXPECT_EQ(r, P(2, 3, 0));
}

TEST(KVPolygon3DTest, PlaneMatrixCarriesPlaneCoordinatesIntoTheWorld) {
    KVTransformMatrix matrix;
    matrix.Translate(5, 5, 5);
    // The translated matrix is reset to the identity when no plane exists.
    KVPolygon3D(std::vector<P>{P(0, 0, 0), P(1, 0, 0)}).GetPlaneMatrix(matrix);
    EXPECT_TRUE(matrix.IsIdentity()) << "no plane: the identity";

    const KVPolygon3D ramp = Poly({P(1, 1, 1), P(1, 1, 1), P(3, 1, 1), P(5, 1, 1), P(3, 1, 3)}, true);
    // The plane's origin is the first vertex, (1,1,1); plane u runs along world x and plane v
    // along world z, as the mapped points show.
    ramp.GetPlaneMatrix(matrix);
    ExpectPoint(matrix.TransformPoint(P(0, 0, 0)), 1, 1, 1);
    ExpectPoint(matrix.TransformPoint(P(2, 0, 0)), 3, 1, 1);
    ExpectPoint(matrix.TransformPoint(P(0, 2, 0)), 1, 1, 3);
    ExpectPoint(matrix.TransformPoint(P(0, 0, 1)), 1, 0, 1);  // w runs along x cross y
}

TEST(KVPolygon3DTest, AreaFollowsTheOrderInTheDominantProjection) {
    // The counter-clockwise unit square has area 1; reversed, the area is -1 and the square reads
    // as clockwise.
    EXPECT_NEAR(UnitSquare().GetArea(), 1, 1e-15);
    KVPolygon3D reversed = UnitSquare();
    reversed.ReverseVertices();
    EXPECT_NEAR(reversed.GetArea(), -1, 1e-15);
    EXPECT_FALSE(UnitSquare().IsClockwise());
    EXPECT_TRUE(reversed.IsClockwise());

    // Tilted 2 by 3 rectangles, each mostly facing one axis: the area is the true one, its sign
    // the order seen in that axis's projection.
    struct Case {
        const char* name;
        KVPolygon3D polygon;
        double area;
    };
    const double slant = std::sqrt(1.0 + 0.25);  // the edge that rises 1 in 2
    const Case cases[] = {
        {"facing x", Poly({P(0, 0, 0), P(0, 0, 3), P(1, 2, 3), P(1, 2, 0)}, true), 3 * std::sqrt(5.0)},
        {"facing y", Poly({P(0, 0, 0), P(2, 1, 0), P(2, 1, 3), P(0, 0, 3)}, true), 3 * 2 * slant},
        {"facing z", Poly({P(0, 0, 0), P(2, 0, 1), P(2, 3, 1), P(0, 3, 0)}, true), 3 * 2 * slant},
        {"a line", Poly({P(0, 0, 0), P(1, 1, 1), P(2, 2, 2)}, true), 0},
    };
    // For the z-facing case the plan projection is 2 by 3 = 6, but the expected value 3 * sqrt(5),
    // about 6.71, is the tilted rectangle's own area.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(std::fabs(c.polygon.GetArea()), c.area, 1e-12);
    }
    EXPECT_LT(cases[0].polygon.GetArea(), 0) << "clockwise in (y, z)";
    EXPECT_GT(cases[1].polygon.GetArea(), 0) << "counter-clockwise in (x, z)";
}

TEST(KVPolygon3DTest, HeightAtAPlanPositionIsThePlanesWhateverZThePointCarries) {
    // z = 0.5 x + 0.25 y + 1
    const KVPolygon3D roof = Poly({P(0, 0, 1), P(4, 0, 3), P(4, 4, 4), P(0, 4, 2)}, true);
    // At (2,2) the roof gives 0.5 * 2 + 0.25 * 2 + 1 = 2.5, whatever z the point carries.
    for (const double z : {0.0, 99.0, -7.0}) EXPECT_NEAR(roof.GetZAtPlanPosition(P(2, 2, z)), 2.5, 1e-12) << z;
    // At (10,-2) the plane gives 5 - 0.5 + 1 = 5.5.
    EXPECT_NEAR(roof.GetZAtPlanPosition(P(10, -2, 5)), 5.5, 1e-12) << "outside the outline: the plane goes on";

    // A wall has no height over its plan: the lowest of the edges through the position counts.
    const KVPolygon3D wall = Poly({P(0, 0, 0), P(0, 10, 0), P(0, 10, 10), P(0, 0, 10)}, true);
    // Over (0,5) both the bottom edge at z = 0 and the top edge at z = 10 pass, and 0 is taken.
    EXPECT_EQ(wall.GetZAtPlanPosition(P(0, 5, 3)), 0);
    // The open edge from (0,0,0) to (10,0,10) is at z = 5 over x = 5.
    EXPECT_EQ(Poly({P(0, 0, 0), P(10, 0, 10)}, false).GetZAtPlanPosition(P(5, 0, 1)), 5);
    EXPECT_EQ(Poly({P(0, 0, 0), P(10, 0, 10)}, false).GetZAtPlanPosition(P(5, 3, 1)), 0) << "off the edges";
    // A single vertex gives 0.
    EXPECT_EQ(Poly({P(3, 3, 3)}, false).GetZAtPlanPosition(P(3, 3, 3)), 0);
}

TEST(KVPolygon3DTest, PlaneTriangleLiesInThePlaneOrIsRefused) {
    struct Case {
        double kx, ky, kz, k0;
    };
    for (const Case& c : {Case{0, 0, 1, -2}, Case{1, 2, 4, -8}, Case{-3, 1, -0.5, 7}}) {
        SCOPED_TRACE(c.kz);
        KVPolygon3D polygon;
        // Each vertex keeps its plan corner and gets z solved from the plane; for 1, 2, 4, -8,
        // (0,0) gets z = 2 and (100,0) gets z = (8 - 100) / 4 = -23.
        ASSERT_TRUE(polygon.SetToPlaneTriangle(c.kx, c.ky, c.kz, c.k0));
        EXPECT_TRUE(polygon.IsClosed());
        ASSERT_EQ(polygon.GetVertexCount(), 3u);
        const double plan[3][2] = {{0, 0}, {100, 0}, {0, 100}};
        for (size_t i = 0; i < 3; ++i) {
            const P& v = polygon.GetVertex(i);
            EXPECT_EQ(v.x, plan[i][0]);
            EXPECT_EQ(v.y, plan[i][1]);
            EXPECT_NEAR(c.kx * v.x + c.ky * v.y + c.kz * v.z + c.k0, 0, 1e-9) << "vertex " << i;
        }
    }
    KVPolygon3D kept = UnitSquare();
    // A zero or tiny kz cannot be solved for z, so the plane is refused.
    EXPECT_FALSE(kept.SetToPlaneTriangle(1, 0, 0, -5)) << "a vertical plane";
    EXPECT_FALSE(kept.SetToPlaneTriangle(1, 1, 1e-9, 0)) << "nearly vertical";
    EXPECT_FALSE(kept.SetToPlaneTriangle(0, 0, 0, 1)) << "no normal";
    // The refused calls left the unit square unchanged.
    EXPECT_TRUE(kept.IsEqual(UnitSquare())) << "a refused plane leaves the polygon alone";
}

TEST(KVPolygon3DTest, EqualityIgnoresTheStartVertexButNotTheDirection) {
    const KVPolygon3D square = UnitSquare();
    const KVPolygon3D fromThird = Poly({P(1, 1, 0), P(0, 1, 0), P(0, 0, 0), P(1, 0, 0)}, false);
    // The vertex order starting from the third vertex matches, so the start vertex and the closed
    // flag do not matter.
    EXPECT_TRUE(square.IsEqual(fromThird)) << "closed flags are not compared";
    KVPolygon3D reversed = square;
    reversed.ReverseVertices();
    // The same vertices in reverse order are unequal.
    EXPECT_FALSE(square.IsEqual(reversed));
    // Two empty polygons are not equal.
    EXPECT_FALSE(KVPolygon3D().IsEqual(KVPolygon3D()));
    EXPECT_FALSE(square.IsEqual(Poly({P(0, 0, 0), P(1, 0, 0), P(1, 1, 0)}, true)));
    // Shifted start plus a 5e-8 z offset still match within the tolerance.
    EXPECT_TRUE(square.IsEqual(Poly({P(1, 0, 5e-8), P(1, 1, 0), P(0, 1, 0), P(0, 0, 0)}, true)));
}

// ---- the host's polygon-data object ------------------------------------------------------------

class KVPolygon3DDataTest : public HostFixture {
protected:
    // The host is reset and the polygon simulation installed before each test, so live counts do
    // not carry over.
    void SetUp() override {
        HostFixture::SetUp();
        KorvaneSim::ResetPolygons();
        KorvaneSim::InstallPolygons(Host());
    }
    void TearDown() override {
        // The leak check runs before the reset, which would otherwise clear the count.
        EXPECT_EQ(KorvaneSim::SimPolygonData::LiveObjects(), 0u) << "polygon-data objects leaked";
        KorvaneSim::ResetPolygons();
        HostFixture::TearDown();
    }
    static KorvaneSim::SimPolygonData* Sim(const KCOMPtr<Korvane::IPolygonData>& data) {
        return static_cast<KorvaneSim::SimPolygonData*>(data.Get());
    }
    // A second holder of the same object, for the operations that take theirs by value.
    static KCOMPtr<Korvane::IPolygonData> Share(const KCOMPtr<Korvane::IPolygonData>& data) {
        KCOMPtr<Korvane::IPolygonData> copy;
        // The extra reference lets the test keep inspecting the object after the callee has
        // released its holder.
        copy.AddRefAndHold(data.Get());
        return copy;
    }
};

TEST_F(KVPolygon3DDataTest, WritesAndReadsBack3DVerticesAndTheClosedFlag) {
    // The object is created directly, so the test owns one reference before handing out shares.
    KCOMPtr<Korvane::IPolygonData> data(Korvane::IID_PolygonData);
    ASSERT_TRUE(data);
    data->AddVertex(WorldPt{8, 9}, 0);  // cleared first

    const KVPolygon3D source = Poly({P(1, 2, 3), P(4, 5, 6), P(-7, 8, -9)}, false);
    source.GetPolygonData(Share(data));
    EXPECT_EQ(Sim(data)->RefCount(), 1) << "the holder handed over is released";
    const auto& v = Sim(data)->Vertices();
    ASSERT_EQ(v.size(), 3u);
    // The 3D write puts x and y in point, z in its own field, and kind 0 for each vertex.
    EXPECT_EQ(v[2].point.x, -7);
    EXPECT_EQ(v[2].point.y, 8);
    EXPECT_EQ(v[2].z, -9);
    EXPECT_EQ(v[2].kind, 0);
    EXPECT_FALSE(Sim(data)->Closed());

    KVPolygon3D read = UnitSquare(true);
    // Reading replaces the closed square with the host's open three-vertex polygon.
    read.SetPolygonData(Share(data));
    EXPECT_EQ(Sim(data)->RefCount(), 1);
    EXPECT_FALSE(read.IsClosed()) << "the closed flag comes from the host";
    EXPECT_TRUE(read.IsEqual(source));
    // Construction and assignment from a shared holder read the same data.
    const KVPolygon3D constructed(Share(data));
    EXPECT_TRUE(constructed.IsEqual(source));
    KVPolygon3D assigned;
    assigned = Share(data);
    EXPECT_TRUE(assigned.IsEqual(source));

    // 2D vertices read as 3D ones lie at z = 0.
    KVPolygon2D plan;
    plan.AddVertex(3, 4);
    plan.AddVertex(5, 6, KVPolygon2D::kArcVertex, 1);
    // The 2D write refills the same object, which is read back through a new share.
    plan.GetPolygonData(data);
    read.SetPolygonData(Share(data));
    // The closed flag comes from the 2D polygon's default closed state.
    EXPECT_TRUE(read.IsClosed());
    ExpectVertices(read, {P(3, 4, 0), P(5, 6, 0)});
}

TEST_F(KVPolygon3DDataTest, EmptyHolders) {
    KVPolygon3D polygon = UnitSquare(true);
    // An empty holder clears the vertices but keeps the closed flag, where the 2D type reads as
    // closed.
    polygon.SetPolygonData(KCOMPtr<Korvane::IPolygonData>());
    EXPECT_EQ(polygon.GetVertexCount(), 0u);
    EXPECT_TRUE(polygon.IsClosed()) << "the closed flag stays";
    UnitSquare().GetPolygonData(KCOMPtr<Korvane::IPolygonData>());
    EXPECT_EQ(KorvaneSim::SimPolygonData::LiveObjects(), 0u) << "an empty holder is not filled with a new object";
}
