/*
 * Exercises the 2D polygon value type: vertex records with point, kind, radius and visibility, the
 * closed flag, cached bounds and how an edit lock defers them, wrapped and checked indexing,
 * tolerant equality, and the exchange with the host's polygon-data object. The first group works
 * on plain values built and checked with helpers from the support header. The fixture group
 * installs a simulated host whose polygon-data objects count their live instances. Each fixture
 * test must therefore release every object it creates before TearDown compares that count with
 * zero.
 */
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "HostFixture.h"
#include "PolygonTestSupport.h"
#include "SimDocument.h"
#include "SimPolygonData.h"
#include "foundation/math/KVBoundingCube.h"
#include "foundation/math/KVRectangle2D.h"

using namespace KVFC::Math;
using namespace PolygonTest;

// A default polygon reports zero bounds and a zero centre rather than an empty box, and it starts
// closed, unlike one built from a point list.
TEST(KVPolygon2DTest, DefaultPolygonIsEmptyAndClosed) {
    const KVPolygon2D polygon;
    EXPECT_EQ(polygon.GetVertexCount(), 0u);
    EXPECT_TRUE(polygon.IsDegenerate());
    EXPECT_TRUE(polygon.IsClosed());
    ExpectBounds(polygon, 0, 0, 0, 0);
    EXPECT_EQ(polygon.GetCenter(), P(0, 0));
    EXPECT_FALSE(polygon.HasCurveVertices());
}

TEST(KVPolygon2DTest, PointListsGiveCornerVertices) {
    const std::vector<P> list{P(0, 0), P(2, 0), P(2, 3)};
    const KVPolygon2D built(list);
    ASSERT_EQ(built.GetVertexCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(built.GetVertexType(i), KVPolygon2D::kCornerVertex);
        EXPECT_EQ(built.GetVertexRadius(i), 0);
        EXPECT_TRUE(built.GetVertexVisible(i));
    }
    EXPECT_FALSE(built.IsClosed()) << "a point list is a polyline";
    ExpectBounds(built, 0, 2, 0, 3);

    KVPolygon2D assigned = Poly({P(9, 9)}, false);
    // Assigning a list over an open one-vertex polygon gives the same vertices as the list
    // constructor, while the closed flags of the two differ, so equality here ignores the flag.
    assigned = list;
    EXPECT_EQ(assigned, built);
    EXPECT_TRUE(assigned.IsClosed()) << "assignment clears first, which closes";
    EXPECT_EQ(Points(assigned), list);
}

TEST(KVPolygon2DTest, SetClosedCarriesTheClosingEdgeVisibility) {
    KVPolygon2D polygon = Square(0, 0, 1, 1);
    // Opening hides vertex 3, which carries the closing edge back to vertex 0; the other vertices
    // keep their visibility, and closing again shows it.
    polygon.SetClosed(false);
    EXPECT_FALSE(polygon.GetVertexVisible(3));
    EXPECT_TRUE(polygon.GetVertexVisible(2));
    polygon.SetClosed(true);
    EXPECT_TRUE(polygon.GetVertexVisible(3));
    KVPolygon2D empty;
    // On an empty polygon the flag still changes, though no vertex exists to carry the closing
    // edge.
    empty.SetClosed(false);
    EXPECT_FALSE(empty.IsClosed());
    EXPECT_EQ(empty.GetVertexCount(), 0u);
}

TEST(KVPolygon2DTest, EditLockDefersBoundsExceptForDeletes) {
    KVPolygon2D polygon = Poly({P(0, 0), P(1, 1)});
    {
        KVPolygon2D::CLockForEdit lock(polygon);
        // Under the lock, appends and inserts leave the cached bounds at the original 0..1 box.
        polygon.AddVertex(5, -2);
        polygon.InsertVertex(0, P(-3, 0));
        ExpectBounds(polygon, 0, 1, 0, 1);
        polygon.DeleteVertex(1);  // deletes update at once, locked or not
        // After the delete the list is (-3,0), (1,1), (5,-2), so the recomputed box already
        // includes the two vertices added under the lock.
        ExpectBounds(polygon, -3, 5, -2, 1);
        polygon.AddVertex(7, 7);
        // The lock is still held, so (7,7) is not yet counted.
        ExpectBounds(polygon, -3, 5, -2, 1);
    }
    // Leaving the scope releases the lock and brings the bounds up to date, adding (7,7).
    ExpectBounds(polygon, -3, 7, -2, 7);
}

TEST(KVPolygon2DTest, AppendsGrowBoundsLikeARecompute) {
    // A fixed seed keeps the 200 rounds reproducible; ExpectBoundsCurrent compares the
    // incrementally grown box with a full recompute after every round.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-100, 100);
    KVPolygon2D polygon;
    for (int i = 0; i < 200; ++i) {
        polygon.AddVertex(coordinate(random), coordinate(random));
        // On rounds 0, 37, 74 and so on, a one-vertex polygon is also appended, covering the
        // bulk-append path.
        if (i % 37 == 0) polygon.AddVertices(Poly({P(coordinate(random), coordinate(random))}));
        ExpectBoundsCurrent(polygon);
    }
    // A far point is inserted and then deleted, so the box must grow and then shrink back to the
    // random cloud.
    polygon.InsertVertex(3, P(500, -500));
    ExpectBoundsCurrent(polygon);
    polygon.DeleteVertex(3);
    ExpectBoundsCurrent(polygon);
    polygon.ClearVertices();
    ExpectBounds(polygon, 0, 0, 0, 0);
    // After clearing, the first vertex sets the box to itself, 4..4 by 5..5, instead of uniting
    // with the zero box.
    polygon.AddVertex(4, 5);
    ExpectBounds(polygon, 4, 4, 5, 5);
}

TEST(KVPolygon2DTest, NaNCoordinatesNeverBecomeBounds) {
    // The NaN is skipped per coordinate: the middle vertex's y of 3 still sets the top, giving x
    // -1..1 and y 1..3, both on construction and on a full UpdateBounds.
    KVPolygon2D polygon = Poly({P(1, 1), P(std::nan(""), 3), P(-1, 2)});
    ExpectBounds(polygon, -1, 1, 1, 3);
    polygon.UpdateBounds();
    ExpectBounds(polygon, -1, 1, 1, 3);
}

TEST(KVPolygon2DTest, CopyUnderALockStartsUnlockedWithCurrentBounds) {
    KVPolygon2D polygon = Poly({P(0, 0), P(1, 1)});
    KVPolygon2D::CLockForEdit lock(polygon);
    polygon.AddVertex(10, 10);
    // The source is still locked, so its cached box has not taken in (10,10), yet the copy starts
    // with current bounds 0..10.
    KVPolygon2D copy(polygon);
    ExpectBounds(copy, 0, 10, 0, 10);
    copy.AddVertex(-5, 20);  // unlocked: the bounds follow
    ExpectBounds(copy, -5, 10, 0, 20);

    KVPolygon2D assigned;
    // Assignment from the locked polygon behaves the same way as the copy.
    assigned = polygon;
    ExpectBounds(assigned, 0, 10, 0, 10);
    assigned.AddVertex(11, 0);
    ExpectBounds(assigned, 0, 11, 0, 10);  // assignment does not copy the lock
}

TEST(KVPolygon2DTest, SelfAssignmentAndSelfAppendKeepTheVertices) {
    KVPolygon2D polygon = Square(0, 0, 1, 1);
    KVPolygon2D& alias = polygon;
    // Self-assignment through a reference must leave the four vertices intact.
    polygon = alias;
    EXPECT_EQ(polygon.GetVertexCount(), 4u);
    // Appending itself gives 8, so the four original vertices were appended once, not repeatedly
    // while the list grew.
    polygon.AddVertices(alias);
    EXPECT_EQ(polygon.GetVertexCount(), 8u);
    // Inserting the eight-vertex polygon into itself at index 1 gives 16, and index 1 now holds
    // the first inserted vertex, (0,0).
    polygon.InsertVertices(1, alias);
    EXPECT_EQ(polygon.GetVertexCount(), 16u);
    EXPECT_EQ(polygon.GetVertexPoint(1), P(0, 0));
}

TEST(KVPolygon2DTest, EqualityComparesVerticesOnly) {
    KVPolygon2D a = Square(0, 0, 1, 1);
    KVPolygon2D b = Square(0, 0, 1, 1);
    b.SetClosed(false);
    // Showing vertex 3 again leaves the closed flag as the difference checked on the next line.
    b.SetVertexVisible(3, true);
    EXPECT_EQ(a, b) << "closed flags are not compared";
    // Moving x by 5e-8 stays inside the 1e-7 point tolerance.
    b.GetVertexPointRef(1).x += 5e-8;
    EXPECT_EQ(a, b) << "points closer than 1e-7 are equal";
    b.SetVertexRadius(2, 1e-300);
    EXPECT_NE(a, b) << "radii compare exactly";
    b.SetVertexRadius(2, 0);
    // A different kind alone makes the polygons unequal.
    b.SetVertexType(2, KVPolygon2D::kBezierVertex);
    EXPECT_NE(a, b);
    EXPECT_EQ(KVPolygon2D(), KVPolygon2D());
    // A different vertex count is unequal too.
    EXPECT_NE(a, Poly({P(0, 0)}));
}

TEST(KVPolygon2DTest, VertexRecords) {
    KVPolygon2D::SVertex v;
    EXPECT_EQ(v.type, KVPolygon2D::kCornerVertex);
    EXPECT_EQ(v.radius, 0);
    EXPECT_TRUE(v.visible);
    v.point = P(1, 2);
    v.type = KVPolygon2D::kArcVertex;
    // Building the extended record from a plain one copies the base fields and zeroes extra.
    KVPolygon2D::SExtVertex ext(v);
    EXPECT_EQ(ext.extra, P(0, 0));
    EXPECT_EQ(static_cast<const KVPolygon2D::SVertex&>(ext), v);
    ext.extra = P(5, 5);
    KVPolygon2D::SExtVertex other;
    other = v;  // the base fields only
    EXPECT_EQ(other.extra, P(0, 0));
    // other lacks the (5,5) extra, so equality of extended records compares extra as well as the
    // base fields.
    EXPECT_NE(other, ext);
    other.extra = P(5, 5);
    EXPECT_EQ(other, ext);
}

TEST(KVPolygon2DTest, IndexesWrapAndFailInADefinedWay) {
    KVPolygon2D polygon = Poly({P(0, 0), P(1, 0), P(2, 2)}, false);
    // Wrapping maps 5 to 5 mod 3 = 2; below, 4 maps to 1 through the writable reference.
    EXPECT_EQ(polygon.GetVertexPoint(5, true), P(2, 2));
    polygon.GetVertexPointRef(4, true) = P(3, 3);
    EXPECT_EQ(polygon.GetVertexPoint(1), P(3, 3));
    // Edge i runs from vertex i to vertex i+1, and the last index wraps to vertex 0.
    const KVLine2D closing = polygon.GetEdge(2);
    EXPECT_EQ(closing.GetStart(), P(2, 2));
    EXPECT_EQ(closing.GetEnd(), P(0, 0)) << "the last index gives the closing edge, even when open";

    KVPolygon2D empty;
    // Wrapping cannot rescue an empty polygon; both the value and the reference accessor throw
    // out_of_range.
    EXPECT_THROW(empty.GetVertexPoint(0, true), std::out_of_range);
    EXPECT_THROW(empty.GetVertexPointRef(7, true), std::out_of_range);
    // Without wrapping, an index equal to the count throws for reads, deletes and edges, while an
    // insert accepts it and only 4 and above throw.
    EXPECT_THROW(polygon.GetVertexPoint(3), std::out_of_range);
    EXPECT_THROW(polygon.DeleteVertex(3), std::out_of_range);
    EXPECT_THROW(polygon.InsertVertex(4, P(0, 0)), std::out_of_range);
    EXPECT_THROW(polygon.GetEdge(3), std::out_of_range);
    polygon.InsertVertex(3, P(9, 9));
    EXPECT_EQ(polygon.GetVertexPoint(3), P(9, 9)) << "an index equal to the count appends";
}

TEST(KVPolygon2DTest, VertexListOperations) {
    KVPolygon2D polygon = Poly({P(0, 0), P(1, 0)});
    // This overload takes the coordinates, kind and radius directly; one arc vertex makes
    // HasCurveVertices true.
    polygon.InsertVertex(1, 0.5, 2, KVPolygon2D::kArcVertex, 1.5);
    EXPECT_EQ(polygon.GetVertexType(1), KVPolygon2D::kArcVertex);
    EXPECT_EQ(polygon.GetVertexRadius(1), 1.5);
    EXPECT_TRUE(polygon.HasCurveVertices());
    // The open two-vertex polygon goes in at the front, giving the five points checked next.
    polygon.InsertVertices(0, Poly({P(-1, -1), P(-2, -2)}, false));
    ExpectPoints(polygon, {P(-1, -1), P(-2, -2), P(0, 0), P(0.5, 2), P(1, 0)});
    EXPECT_TRUE(polygon.IsClosed()) << "the inserted polygon's flag is ignored";
    polygon.SetAllVerticesVisible(false);
    EXPECT_FALSE(polygon.GetVertexVisible(2));
    polygon.DeleteVertex(0);
    // With (-1,-1) deleted, the points are (-2,-2), (0,0), (0.5,2), (1,0), so the box is x -2..1
    // by y -2..2.
    ExpectBounds(polygon, -2, 1, -2, 2);
    // Top is the larger y, so top-left is (-2,2); the centre is the midpoint of the box, (-0.5,0),
    // not the vertex mean of -0.125 in x.
    KVRectangle2D rect = polygon.GetBoundingRect();
    EXPECT_EQ(rect.GetTopLeft(), P(-2, 2));
    EXPECT_EQ(rect.GetBottomRight(), P(1, -2));
    EXPECT_EQ(polygon.GetCenter(), P(-0.5, 0));
}

TEST(KVPolygon2DTest, RelativeComparison) {
    struct Case {
        double a, b, tolerance;
        bool equal;
    } cases[] = {
        {1000, 1000.05, 1e-4, true},      // relative
        {0.00005, 0.0002, 1e-4, false},   // absolute: 0.00015 > 1e-4
        {0.00005, 0.00014, 1e-4, true},   // absolute, within
        {1000, 1000.2, 1e-4, false},      // relative, beyond 0.1
        {-5, -5, 0, true},
    };
    // For 1000 against 1000.05, a relative 1e-4 allows 0.1, so they match; near zero the test is
    // absolute, and 0.00015 exceeds 1e-4.
    for (const Case& c : cases) {
        EXPECT_EQ(IsNearlyEqualRelative(c.a, c.b, c.tolerance), c.equal) << c.a << " " << c.b;
    }
    // The point form applies the same rule to each coordinate: y differs by 0.05 on 1000 and
    // matches, while x of 1 against 2 fails.
    EXPECT_TRUE(IsNearlyEqualRelativeWorldPt(WorldPt{1, 1000}, WorldPt{1, 1000.05}, 1e-4));
    EXPECT_FALSE(IsNearlyEqualRelativeWorldPt(WorldPt{1, 1000}, WorldPt{2, 1000}, 1e-4));
}

TEST(KVPolygon2DTest, RectangleAndCubeGrowByVertexPoints) {
    const KVPolygon2D polygon = Poly({P(1, 2), P(3, 4)});
    KVBoundingCube cube;
    // Uniting a polygon into an empty cube spans its points at z = 0.
    cube.Unite(polygon);
    EXPECT_EQ(cube.GetMinimum().x, 1);
    EXPECT_EQ(cube.GetMinimum().y, 2);
    EXPECT_EQ(cube.GetMinimum().z, 0);
    EXPECT_EQ(cube.GetMaximum().x, 3);
    EXPECT_EQ(cube.GetMaximum().y, 4);
    EXPECT_EQ(cube.GetMaximum().z, 0);
    KVBoundingCube high(KVPoint3D(0, 0, 5), KVPoint3D(1, 1, 6));
    high.Unite(polygon);
    EXPECT_EQ(high.GetMinimum().z, 0) << "the z range reaches down to the polygon";

    KVRectangle2D rect;
    // The rectangle spans the three points, with top as the largest y.
    rect.Unite(Poly({P(1, 2), P(-3, 4), P(0, 0)}));
    EXPECT_EQ(rect.GetLeft(), -3);
    EXPECT_EQ(rect.GetTop(), 4);
    EXPECT_EQ(rect.GetRight(), 1);
    EXPECT_EQ(rect.GetBottom(), 0);
    KVRectangle2D unchanged(0, 1, 0, 1);
    // An empty polygon leaves the rectangle's extent as it was.
    unchanged.Unite(KVPolygon2D());
    EXPECT_EQ(unchanged.GetRight(), 1);
}

// ---- the host's polygon-data object ----------------------------------------------------------

class KVPolygon2DDataTest : public HostFixture {
protected:
    // The host is reset and the polygon simulation installed before each test, so live counts and
    // failure settings do not carry over.
    void SetUp() override {
        HostFixture::SetUp();
        KorvaneSim::ResetPolygons();
        KorvaneSim::InstallPolygons(Host());
    }
    void TearDown() override {
        // The leak check runs before the reset, which would otherwise clear the count it checks.
        EXPECT_EQ(KorvaneSim::SimPolygonData::LiveObjects(), 0u) << "polygon-data objects leaked";
        KorvaneSim::ResetPolygons();
        HostFixture::TearDown();
    }
    // The cast works because the installed simulation hands out SimPolygonData objects behind the
    // interface.
    static KorvaneSim::SimPolygonData* Sim(const KCOMPtr<Korvane::IPolygonData>& data) {
        return static_cast<KorvaneSim::SimPolygonData*>(data.Get());
    }
};

TEST_F(KVPolygon2DDataTest, WritesKindsAndOnlyArcRadii) {
    KVPolygon2D polygon;
    // The corner is given radius 7 and the bezier radius 9 so the test can show that only the
    // arc's radius is written.
    polygon.AddVertex(P(1, 2), KVPolygon2D::kCornerVertex, 7);
    polygon.AddVertex(P(3, 4), KVPolygon2D::kArcVertex, 2.5);
    polygon.AddVertex(P(5, 6), KVPolygon2D::kBezierVertex, 9);
    polygon.SetClosed(false);
    KCOMPtr<Korvane::IPolygonData> data;
    polygon.GetPolygonData(data);
    ASSERT_TRUE(data);
    const auto& v = Sim(data)->Vertices();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].kind, 0);
    EXPECT_EQ(v[0].radius, 0) << "a corner passes its point and kind only";
    EXPECT_EQ(v[0].point.x, 1);
    EXPECT_EQ(v[0].point.y, 2);
    // Kinds are written as corner 0, arc 3 and bezier 1.
    EXPECT_EQ(v[1].kind, 3);
    EXPECT_EQ(v[1].radius, 2.5);
    EXPECT_EQ(v[2].kind, 1);
    EXPECT_EQ(v[2].radius, 0);
    EXPECT_FALSE(Sim(data)->Closed());
    // Only the test's holder references the new object.
    EXPECT_EQ(Sim(data)->RefCount(), 1);

    // An existing holder is cleared and refilled, not replaced.
    auto* same = data.Get();
    Square(0, 0, 1, 1).GetPolygonData(data);
    EXPECT_EQ(data.Get(), same);
    EXPECT_EQ(Sim(data)->Vertices().size(), 4u);
    EXPECT_TRUE(Sim(data)->Closed());
}

TEST_F(KVPolygon2DDataTest, ReadsVerticesHiddenFlagsAndClosedFlagAndReleases) {
    KCOMPtr<Korvane::IPolygonData> data;
    KVPolygon2D source;
    source.AddVertex(P(0, 0));
    // The source is open, with arc and cubic vertices, so the read-back can check kinds, radius
    // and flag together.
    source.AddVertex(P(4, 0), KVPolygon2D::kArcVertex, 1.25);
    source.AddVertex(P(4, 3), KVPolygon2D::kCubicVertex);
    source.SetClosed(false);
    source.GetPolygonData(data);
    // Hiding vertex 1 on the host side shows that visibility is read back from it.
    Sim(data)->SetHidden(1, true);
    // The extra reference lets the test observe the object after SetPolygonData has released the
    // moved-in holder.
    data->AddRef();  // keep one for the test
    auto* raw = data.Get();

    // The target starts as a different closed square, so every checked value must come from the
    // host object.
    KVPolygon2D read = Square(9, 9, 10, 10);
    read.SetPolygonData(std::move(data));
    EXPECT_EQ(raw->Release(), 0) << "SetPolygonData released its holder";
    ASSERT_EQ(read.GetVertexCount(), 3u);
    EXPECT_EQ(read.GetVertexType(1), KVPolygon2D::kArcVertex);
    EXPECT_EQ(read.GetVertexRadius(1), 1.25);
    EXPECT_EQ(read.GetVertexType(2), KVPolygon2D::kCubicVertex);
    EXPECT_TRUE(read.GetVertexVisible(0));
    EXPECT_FALSE(read.GetVertexVisible(1));
    EXPECT_FALSE(read.IsClosed());
    // The read points (0,0), (4,0), (4,3) rebuild the box 0..4 by 0..3.
    ExpectBounds(read, 0, 4, 0, 3);

    KCOMPtr<Korvane::IPolygonData> again;
    source.GetPolygonData(again);
    // Construction and assignment from a holder read the same way as SetPolygonData.
    const KVPolygon2D constructed(std::move(again));
    EXPECT_EQ(constructed.GetVertexCount(), 3u);
    KCOMPtr<Korvane::IPolygonData> third;
    source.GetPolygonData(third);
    KVPolygon2D assigned;
    assigned = std::move(third);
    EXPECT_EQ(assigned, constructed);
}

TEST_F(KVPolygon2DDataTest, EmptyHolderOrFailedQuery) {
    KVPolygon2D polygon = Square(0, 0, 1, 1);
    // An empty holder clears the vertices, and the polygon reads as closed afterwards.
    polygon.SetPolygonData(KCOMPtr<Korvane::IPolygonData>());
    EXPECT_EQ(polygon.GetVertexCount(), 0u);
    EXPECT_TRUE(polygon.IsClosed());

    // The simulated host makes the next object query fail.
    KorvaneSim::SetPolygonDataQueryFailure(kKCOMNoEntry);
    KCOMPtr<Korvane::IPolygonData> data;
    Square(0, 0, 1, 1).GetPolygonData(data);
    EXPECT_FALSE(data) << "a failed query has no further effect";
    // No object survives the failed query, so TearDown's leak check still passes.
    EXPECT_EQ(KorvaneSim::SimPolygonData::LiveObjects(), 0u);
}
