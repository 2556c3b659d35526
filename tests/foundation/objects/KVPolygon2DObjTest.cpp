/*
 * Exercises the polygon object wrapper against a simulated host document. Values are written out
 * as host polygons, read back, edited vertex by vertex, converted and given holes, and their
 * oriented bounds are computed with or without the host flattening curves. Each fixture resets and
 * installs the simulated polygon services before a test and resets them again after it, so
 * document objects and swapped host calls do not carry over between tests. Several tests replace
 * single host calls with Install or Remove to watch what the wrapper asks for. HostConverted runs
 * the host's own conversion directly, so its drawn curves can be checked against the wrapper's
 * answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "HostFixture.h"
#include "SimDocument.h"
#include "SimPolygonData.h"
#include "foundation/math/KVPolygon2D.h"
#include "foundation/objects/KVLine2DObj.h"
#include "foundation/objects/KVPolygon2DObj.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXVertices.h"

using KVFC::KVObjects::GetOrientedBounds;
using KVFC::KVObjects::KVPolygon2DObj;
using KVFC::Math::KVPoint2D;
using KVFC::Math::KVPolygon2D;
using P = KVPoint2D;

namespace {

// Adds the points as plain vertices in the given order, then sets the closed flag; callers change
// vertex kinds afterwards by index.
KVPolygon2D Poly(std::initializer_list<P> points, bool closed) {
    KVPolygon2D polygon;
    for (const P& p : points) polygon.AddVertex(p);
    polygon.SetClosed(closed);
    return polygon;
}

// One quadratic curve: the middle vertex becomes the control point, so the span runs from (0, 0)
// to (20, 0) and the flattened curve peaks at y 5, half the control point's height of 10.
KVPolygon2D BezierSpan() {
    KVPolygon2D polygon = Poly({P(0, 0), P(10, 10), P(20, 0)}, false);
    polygon.SetVertexType(1, KVPolygon2D::kBezierVertex);
    return polygon;
}

// Compares each coordinate within an absolute tolerance, because flattened curves and rotated axes
// give inexact values.
void ExpectPoint(const P& actual, double x, double y, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

class KVPolygon2DObjTest : public HostFixture {
protected:
    // Resetting before installing clears anything an earlier test left in the shared simulated
    // polygon state; TearDown resets again before the base fixture goes away.
    void SetUp() override {
        HostFixture::SetUp();
        KorvaneSim::ResetPolygons();
        KorvaneSim::InstallPolygons(Host());
    }
    void TearDown() override {
        KorvaneSim::ResetPolygons();
        HostFixture::TearDown();
    }
    KorvaneSim::SimDocument& Doc() { return KorvaneSim::GetDocument(); }
    // The host's conversion of an object of the given vertices.
    std::vector<P> HostConverted(const KorvaneSim::SimDrawObject& object, int16_t resolution) {
        // The source is added to the document first, so the host's conversion has a real object to
        // read at the given resolution.
        const QNObjectHandle source = Doc().Add(object);
        const QNObjectHandle converted = Host().SDK()->ConvertToPolygon(source, false, resolution);
        std::vector<P> points;
        // If the conversion made nothing the list stays empty, and the callers' size assertions
        // catch it; a converted object must have type 5 and only kind 0 vertices.
        if (const KorvaneSim::SimDrawObject* o = Doc().Find(converted)) {
            EXPECT_EQ(o->type, 5);
            for (const auto& v : o->vertices) {
                EXPECT_EQ(v.kind, 0);
                points.emplace_back(v.point);
            }
        }
        return points;
    }
    static KorvaneSim::SimVertex V(double x, double y, int32_t kind = 0, double radius = 0) {
        // Host points store y before x, so the helper swaps its arguments; every vertex it makes
        // is visible.
        return KorvaneSim::SimVertex{WorldPt{y, x}, kind, radius, true};
    }
};

}  // namespace

// Writes one vertex of each kind and reads it back; the arc keeps its radius of 2.5 on the host,
// the radius vertex arrives as kind 4, and the Bézier radius of 9 is not stored at all.
TEST_F(KVPolygon2DObjTest, HostPolygonFromAValueAndBack) {
    KVPolygon2D value;
    value.AddVertex(P(0, 0));
    value.AddVertex(P(4, 0), KVPolygon2D::kArcVertex, 2.5);
    value.AddVertex(P(4, 3), KVPolygon2D::kBezierVertex, 9);  // radius not passed for this kind
    value.AddVertex(P(2, 5), KVPolygon2D::kCubicVertex);
    value.AddVertex(P(0, 3), KVPolygon2D::kRadiusVertex);
    const KVPolygon2DObj object(value);
    ASSERT_NE(object.GetHandle(), nullptr);
    const KorvaneSim::SimDrawObject* stored = Doc().Find(object.GetHandle());
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->vertices.size(), 5u);
    EXPECT_EQ(stored->vertices[1].kind, 3);
    EXPECT_EQ(stored->vertices[1].radius, 2.5);
    EXPECT_EQ(stored->vertices[2].radius, 0);
    EXPECT_EQ(stored->vertices[4].kind, 4);
    // The value was never closed explicitly, yet the host polygon is closed: the default value is
    // closed and, with every vertex visible, that flag is written.
    EXPECT_TRUE(stored->closed);

    // Reading into a value that already holds a point shows that GetPolygon replaces the contents
    // rather than appending to them.
    KVPolygon2D read = Poly({P(9, 9)}, false);
    KVPolygon2DObj(object.GetHandle()).GetPolygon(read);
    // The host dropped the Bézier radius, so the expected value zeroes it too before the whole
    // comparison.
    value.SetVertexRadius(2, 0);
    EXPECT_EQ(read, value);
    EXPECT_TRUE(read.IsClosed());
    double minX, maxX, minY, maxY;
    read.GetBounds(minX, maxX, minY, maxY);
    EXPECT_EQ(maxX, 4);
    EXPECT_EQ(maxY, 5);
    // A vertex added after the read must move the bounds, so the read value still accepts edits
    // and recomputes its bounds.
    read.AddVertex(-1, -1);
    read.GetBounds(minX, maxX, minY, maxY);
    EXPECT_EQ(minX, -1) << "the read leaves the value unlocked";
}

TEST_F(KVPolygon2DObjTest, VisibleFlagsAndTheClosedFlag) {
    // A point list gives an open value whose vertices are all visible.
    const KVPolygon2DObj open(KVPolygon2D(std::vector<P>{P(0, 0), P(1, 0), P(1, 1)}));
    const KorvaneSim::SimDrawObject* stored = Doc().Find(open.GetHandle());
    ASSERT_NE(stored, nullptr);
    EXPECT_FALSE(stored->closed);
    // All visible: only the closed flag goes over, the last edge stays visible on the host.
    EXPECT_TRUE(stored->vertices[2].visible);

    // With a hidden vertex the closed flag is not written; the closing edge is instead carried by
    // the last vertex's visible flag, shown when closed and hidden when open.
    KVPolygon2D hidden = Poly({P(0, 0), P(1, 0), P(1, 1)}, true);
    hidden.SetVertexVisible(0, false);
    const KVPolygon2DObj withHidden(hidden);
    stored = Doc().Find(withHidden.GetHandle());
    EXPECT_FALSE(stored->vertices[0].visible);
    EXPECT_TRUE(stored->vertices[2].visible);
    hidden.SetClosed(false);
    const KVPolygon2DObj openHidden(hidden);
    stored = Doc().Find(openHidden.GetHandle());
    EXPECT_FALSE(stored->vertices[2].visible) << "an open value hides its last edge";
    EXPECT_FALSE(stored->closed) << "untouched: a new host polygon is open";

    KVPolygon2D read;
    KVPolygon2DObj(withHidden.GetHandle()).GetPolygon(read);
    EXPECT_FALSE(read.GetVertexVisible(0));
    EXPECT_TRUE(read.GetVertexVisible(1));
}

// Destroying a wrapper leaves its host object in the document; only DeleteObject removes it, and
// that also clears the wrapper's handle.
TEST_F(KVPolygon2DObjTest, WrappersNeverOwnTheObject) {
    QNObjectHandle handle;
    {
        const KVPolygon2DObj object(Poly({P(0, 0), P(1, 0)}, false));
        handle = object.GetHandle();
    }
    EXPECT_NE(Doc().Find(handle), nullptr);
    KVPolygon2DObj wrapper(handle);
    wrapper.DeleteObject(false);
    EXPECT_EQ(wrapper.GetHandle(), nullptr);
    EXPECT_EQ(Doc().ObjectCount(), 0u);

    Host().Remove(20);  // the host makes no polygon
    const KVPolygon2DObj none(Poly({P(0, 0), P(1, 0)}, false));
    EXPECT_EQ(none.GetHandle(), nullptr);
    // With no host object GetPolygon empties the value, dropping its one point.
    KVPolygon2D read = Poly({P(5, 5)}, true);
    none.GetPolygon(read);
    EXPECT_EQ(read.GetVertexCount(), 0u);
}

// With direction (2, 0) the axes are x and y: c1 is least along and across, c2 most along, c3 most
// across and c4 most in both.
TEST_F(KVPolygon2DObjTest, OrientedBoundsOfTheVertexPoints) {
    const KVPolygon2D box = Poly({P(0, 0), P(4, 0), P(4, 2), P(0, 2)}, true);
    P c1, c2, c3, c4;
    GetOrientedBounds(box, P(2, 0), c1, c2, c3, c4, true);
    ExpectPoint(c1, 0, 0);
    ExpectPoint(c2, 4, 0);
    ExpectPoint(c3, 0, 2);
    ExpectPoint(c4, 4, 2);
    EXPECT_EQ(Host().DispatchCount(20), 0u) << "no curves: the host is not asked";

    // Along the diagonal, measured from vertex 0.
    GetOrientedBounds(box, P(1, 1), c1, c2, c3, c4, false);
    // Along (1, 1) the vertices project to 0, 4/√2, 6/√2 and 2/√2; across, the direction turned a
    // quarter anticlockwise, to 0, -4/√2, -2/√2 and 2/√2. So c2 = 3·(1, 1) + (2, -2) = (5, 1) and
    // c3 = (-1, 1).
    ExpectPoint(c2, 5, 1);
    ExpectPoint(c3, -1, 1);

    // The corners start at a sentinel so the test can see that an empty polygon writes none of
    // them.
    P u1(7, 7), u2(7, 7), u3(7, 7), u4(7, 7);
    GetOrientedBounds(KVPolygon2D(), P(1, 0), u1, u2, u3, u4, true);
    EXPECT_EQ(u1, P(7, 7)) << "an empty polygon leaves the corners alone";
    EXPECT_EQ(u4, P(7, 7));
}

TEST_F(KVPolygon2DObjTest, OrientedBoundsWithTheHostFlatteningCurves) {
    P c1, c2, c3, c4;
    // Without flattening the bounds cover the raw vertex points, so the control point sets the top
    // at y 10.
    GetOrientedBounds(BezierSpan(), P(1, 0), c1, c2, c3, c4, false);
    ExpectPoint(c3, 0, 10);  // the control point

    // With flattening the host draws the curve once and the top drops to the curve's peak at y 5.
    GetOrientedBounds(BezierSpan(), P(1, 0), c1, c2, c3, c4, true);
    ExpectPoint(c1, 0, 0);
    ExpectPoint(c2, 20, 0);
    ExpectPoint(c3, 0, 5);  // the curve's top
    ExpectPoint(c4, 20, 5);
    EXPECT_EQ(Host().DispatchCount(20), 1u);
    // Both the temporary polygon and its converted copy must be removed again, leaving the
    // document empty.
    EXPECT_EQ(Doc().ObjectCount(), 0u) << "both the made and the converted object are deleted";
}

TEST_F(KVPolygon2DObjTest, OrientedBoundsFallBackWhenTheHostMakesNothing) {
    Host().Remove(20);
    P c1, c2, c3, c4;
    GetOrientedBounds(BezierSpan(), P(1, 0), c1, c2, c3, c4, true);
    ExpectPoint(c3, 0, 10);  // the unflattened vertex points

    // A created object the conversion does not know: no converted object either.
    Host().Install<hx::rows::CreatePolygon>([]() { return reinterpret_cast<QNObjectHandle>(uintptr_t{0x40}); });
    GetOrientedBounds(BezierSpan(), P(1, 0), c1, c2, c3, c4, true);
    ExpectPoint(c4, 20, 10);
    // Neither fallback leaves an object behind in the document.
    EXPECT_EQ(Doc().ObjectCount(), 0u);
}

// ---- the simulated host's own conversion (slot 717) ------------------------------------------

TEST_F(KVPolygon2DObjTest, HostConversionDrawsCurvesOfItsOwn) {
    // Type 21 with a kind 1 middle vertex; at 4 segments t = 0.25 gives x = 2·0.25·0.75·10 +
    // 0.0625·20 = 5 and y = 2·0.25·0.75·10 = 3.75, and t = 0.5 gives (10, 5).
    KorvaneSim::SimDrawObject bezier;
    bezier.type = 21;
    bezier.vertices = {V(0, 0), V(10, 10, 1), V(20, 0)};
    std::vector<P> points = HostConverted(bezier, 4);
    ASSERT_EQ(points.size(), 5u);
    ExpectPoint(points[1], 5, 3.75);
    ExpectPoint(points[2], 10, 5);

    // The same span with the middle vertex as kind 2; the curve must pass through (10, 10) itself,
    // where the quadratic only reached y 5.
    KorvaneSim::SimDrawObject cubic = bezier;
    cubic.vertices[1].kind = 2;
    points = HostConverted(cubic, 4);
    ASSERT_EQ(points.size(), 5u);
    ExpectPoint(points[2], 10, 10);  // a cubic vertex lies on its curve

    // Kind 3 with radius 2 rounds the corner at the origin with an arc centred at (2, 2), tangent
    // at (0, 2) and (2, 0); 8 segments give the first point, nine arc points and the last point,
    // 11 in all.
    KorvaneSim::SimDrawObject fillet;
    fillet.vertices = {V(0, 10), V(0, 0, 3, 2), V(10, 0)};
    points = HostConverted(fillet, 8);
    ASSERT_EQ(points.size(), 11u);
    ExpectPoint(points[1], 0, 2);
    ExpectPoint(points[9], 2, 0);
    for (size_t i = 1; i <= 9; ++i) EXPECT_NEAR(points[i].DistanceTo(P(2, 2)), 2, 1e-9);
    fillet.vertices[1].radius = 0;  // the largest that fits
    points = HostConverted(fillet, 8);
    // With radius 0 the fitted radius is 10, the length of either edge, so the arc is centred at
    // (10, 10) and this point lies on it at 45 degrees.
    ExpectPoint(points[4], 10 - 10 * std::sqrt(0.5), 10 - 10 * std::sqrt(0.5));

    // Kind 4 draws a circular arc through the three points; (-10, 0), (0, 10) and (10, 0) all lie
    // on the circle of radius 10 about the origin, so every traced point has length 10 and (0, 10)
    // is the middle of nine.
    KorvaneSim::SimDrawObject radius;
    radius.vertices = {V(-10, 0), V(0, 10, 4), V(10, 0)};
    points = HostConverted(radius, 8);
    ASSERT_EQ(points.size(), 9u);
    ExpectPoint(points[4], 0, 10);
    for (const P& p : points) EXPECT_NEAR(p.GetLength(), 10, 1e-9);

    // A rectangle converts from its bounds; WorldRect holds top, left, bottom, right, so {5, 1, 2,
    // 4} gives corners from (1, 5) to (4, 2).
    KorvaneSim::SimDrawObject rectangle;
    rectangle.type = 3;
    rectangle.bounds = WorldRect{5, 1, 2, 4};
    const QNObjectHandle rect = Doc().Add(rectangle);
    const QNObjectHandle converted = Host().SDK()->ConvertToPolygon(rect, false, 32);
    ASSERT_NE(Doc().Find(converted), nullptr);
    EXPECT_TRUE(Doc().Find(converted)->closed);
    KVPolygon2D read;
    KVPolygon2DObj(converted).GetPolygon(read);
    ASSERT_EQ(read.GetVertexCount(), 4u);
    EXPECT_EQ(read.GetVertexPoint(0), P(1, 5));
    EXPECT_EQ(read.GetVertexPoint(2), P(4, 2));
    // A handle the document does not know converts to no object.
    EXPECT_EQ(Host().SDK()->ConvertToPolygon(reinterpret_cast<QNObjectHandle>(uintptr_t{0x40}), false, 32), nullptr);
}

// Bounds of a rectangle come from its stored rectangle, those of a polygon from its vertex extent:
// (0, 0), (3, -2), (1, 6) give left 0, bottom -2 and top 6.
TEST_F(KVPolygon2DObjTest, HostBoundsOfDocumentObjects) {
    KorvaneSim::SimDrawObject rectangle;
    rectangle.type = 3;
    rectangle.bounds = WorldRect{5, 1, 2, 4};
    WorldRect bounds{};
    EXPECT_TRUE(HX_GetObjectBounds(gCurrentHostCallback, Doc().Add(rectangle), &bounds));
    EXPECT_EQ(bounds.top, 5);
    EXPECT_EQ(bounds.right, 4);
    const KVPolygon2DObj polygon(Poly({P(0, 0), P(3, -2), P(1, 6)}, true));
    EXPECT_TRUE(HX_GetObjectBounds(gCurrentHostCallback, polygon.GetHandle(), &bounds));
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.bottom, -2);
    EXPECT_EQ(bounds.top, 6);
    EXPECT_EQ(HX_CountVertices(gCurrentHostCallback, Doc().Add(rectangle)), 0) << "a rectangle has no vertex list";
}

namespace {

class KVPolygon2DObjRectangleTest : public HostFixture {};

// A rectangle has no vertex list: reading it gives its four corners clockwise from top-left,
// closed; a rectangle whose bounds the host cannot give reads as four corners at (0, 0).
TEST_F(KVPolygon2DObjRectangleTest, ReadsItsCornersFromItsBounds) {
    KorvaneSim::SimDrawObject rectangle;
    rectangle.type = KVFC::KVObjects::kHostRectangle;
    rectangle.bounds = WorldRect{5, 1, 2, 4};
    const QNObjectHandle handle = KorvaneSim::GetDocument().Add(rectangle);
    KVFC::KVObjects::KVPolygon2DObj object(handle);
    EXPECT_EQ(object.GetObjectType(), KVFC::KVObjects::kHostRectangle);
    KVFC::Math::KVPolygon2D read;
    object.GetPolygon(read);
    ASSERT_EQ(read.GetVertexCount(), 4u);
    using P = KVFC::Math::KVPoint2D;
    EXPECT_EQ(read.GetVertexPoint(0), P(1, 5));
    EXPECT_EQ(read.GetVertexPoint(1), P(4, 5));
    EXPECT_EQ(read.GetVertexPoint(2), P(4, 2));
    EXPECT_EQ(read.GetVertexPoint(3), P(1, 2));
    EXPECT_TRUE(read.IsClosed());

    Host().Remove(hx::rows::GetObjectBounds::kSelector);
    object.GetPolygon(read);
    ASSERT_EQ(read.GetVertexCount(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(read.GetVertexPoint(i), P(0, 0));
}

}  // namespace

// ---- the whole wrapper: round trips, writes, vertex edits, conversions and holes ---------------

namespace {

using KVFC::KVObjects::KVLine2DObj;
using KVFC::Math::KVPolygon3D;

// One host call as the dispatch log saw it: the selector and its 1-based index (0 when none).
struct LoggedCall {
    int32_t selector;
    int32_t index;
    // Defaulted equality lets whole call logs be compared in one EXPECT_EQ.
    bool operator==(const LoggedCall&) const = default;
};

class KVPolygon2DObjWriteTest : public KVPolygon2DObjTest {
protected:
    // Records the vertex-writing selectors in order and serves them on the simulated polygon.
    void LogVertexWrites() {
        // Each handler logs its tag before acting and touches the simulated object only for a
        // 1-based index within its vertex list, so an out-of-range call is logged but changes
        // nothing; 89, 85, 12 and 8 are simply the tags these four handlers log.
        Host().Install<hx::rows::DeleteVertex>([this](QNObjectHandle h, uint16_t index) {
            log.push_back({89, index});
            if (auto* o = Doc().Find(h); o && index >= 1 && index <= o->vertices.size())
                o->vertices.erase(o->vertices.begin() + (index - 1));
        });
        Host().Install<hx::rows::SetVertex>(
            [this](QNObjectHandle h, uint16_t index, const WorldPt* p, int32_t kind, const double* r, uint8_t) {
                log.push_back({85, index});
                if (auto* o = Doc().Find(h); o && index >= 1 && index <= o->vertices.size())
                    o->vertices[index - 1] = KorvaneSim::SimVertex{*p, kind, *r, true};
            });
        Host().Install<hx::rows::AddVertex>([this](QNObjectHandle h, const WorldPt* p, int32_t kind, const double* r, uint8_t) {
            log.push_back({12, 0});
            if (auto* o = Doc().Find(h)) o->vertices.push_back(KorvaneSim::SimVertex{*p, kind, *r, true});
        });
        Host().Install<hx::rows::SetObjectBounds>([this](QNObjectHandle h, const WorldRect* box) {
            log.push_back({8, 0});
            if (auto* o = Doc().Find(h)) o->bounds = *box;
        });
    }
    std::vector<LoggedCall> log;
};

// A closed axis-aligned square with its lower-left corner at (x, y), vertices in anticlockwise
// order.
KVPolygon2D Square(double x, double y, double size) {
    return Poly({P(x, y), P(x + size, y), P(x + size, y + size), P(x, y + size)}, true);
}

}  // namespace

// Every kind with and without a radius, hidden edges and both closed flags go over and come back;
// a hidden edge leaves the closed flag unwritten (a new host polygon is open).
TEST_F(KVPolygon2DObjTest, RoundTripsEveryKindRadiusHiddenEdgeAndClosedFlag) {
    struct Case {
        int hidden;  // index of a hidden vertex, -1 for none
        bool closed;
    };
    // Cases: no hidden vertex, open and closed; vertex 1 hidden, open and closed; and vertex 4
    // hidden while closed.
    for (const Case c : {Case{-1, true}, Case{-1, false}, Case{1, true}, Case{1, false}, Case{4, true}}) {
        KVPolygon2D value;
        value.AddVertex(P(0, 0));
        value.AddVertex(P(8, 0), KVPolygon2D::kArcVertex, 2.5);
        // An arc stored with radius 0 is its own case; it must come back with radius 0, not a
        // drawn fillet.
        value.AddVertex(P(8, 6), KVPolygon2D::kArcVertex, 0.0);
        value.AddVertex(P(5, 9), KVPolygon2D::kBezierVertex);
        value.AddVertex(P(3, 8), KVPolygon2D::kCubicVertex);
        value.AddVertex(P(0, 6), KVPolygon2D::kRadiusVertex);
        value.SetClosed(c.closed);
        if (c.hidden >= 0) value.SetVertexVisible(static_cast<size_t>(c.hidden), false);
        const KVPolygon2DObj object(value);
        const KorvaneSim::SimDrawObject* stored = Doc().Find(object.GetHandle());
        ASSERT_NE(stored, nullptr);
        // The host's closed flag is set only when no vertex is hidden and the value is closed.
        EXPECT_EQ(stored->closed, c.hidden < 0 && c.closed) << "hidden " << c.hidden << " closed " << c.closed;

        KVPolygon2D read;
        object.GetPolygon(read);
        ASSERT_EQ(read.GetVertexCount(), 6u);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(read.GetVertexType(i), value.GetVertexType(i));
            EXPECT_EQ(read.GetVertexPoint(i), value.GetVertexPoint(i));
            // Only arc vertices bring their radius back; every other kind reads 0.
            EXPECT_EQ(read.GetVertexRadius(i), value.GetVertexType(i) == KVPolygon2D::kArcVertex ? value.GetVertexRadius(i) : 0);
        }
        if (c.hidden < 0) {
            EXPECT_EQ(read.IsClosed(), c.closed);
            EXPECT_EQ(read, value);
        } else {
            // The host's closed flag stays unwritten (open), so the read value is open and its
            // closing edge hidden; the other edges follow the value.
            EXPECT_FALSE(read.IsClosed());
            for (size_t i = 0; i < 5; ++i) EXPECT_EQ(read.GetVertexVisible(i), value.GetVertexVisible(i)) << i;
            EXPECT_EQ(stored->vertices[5].visible, c.closed) << "an open value hides its closing edge";
        }
    }
}

// Shrinking five host vertices to three deletes index 1 twice, so the surplus goes from the front
// and the remaining indexes never shift under the wrapper; the three left are then overwritten in
// order.
TEST_F(KVPolygon2DObjWriteTest, SetPolygonDeletesTheSurplusOnceFromTheFront) {
    KVPolygon2DObj object(Poly({P(0, 0), P(1, 0), P(2, 0), P(3, 0), P(4, 0)}, false));
    LogVertexWrites();
    KVPolygon2D three = Poly({P(10, 0), P(10, 10), P(0, 10)}, true);
    three.SetVertexType(1, KVPolygon2D::kArcVertex);
    three.SetVertexRadius(1, 1.5);
    object.SetPolygon(three);
    const std::vector<LoggedCall> expected = {{89, 1}, {89, 1}, {85, 1}, {85, 2}, {85, 3}};
    EXPECT_EQ(log, expected);
    KVPolygon2D read;
    object.GetPolygon(read);
    EXPECT_EQ(read, three);

    // Growing: the present vertices replaced, the rest appended.
    log.clear();
    object.SetPolygon(Poly({P(0, 0), P(1, 1), P(2, 2), P(3, 3)}, false));
    const std::vector<LoggedCall> grown = {{85, 1}, {85, 2}, {85, 3}, {12, 0}};
    EXPECT_EQ(log, grown);
    // After the closed three-vertex write, writing an open value must clear the host's closed flag
    // again, as a fresh wrapper sees.
    EXPECT_FALSE(KVPolygon2DObj(object.GetHandle()).IsClosed());
}

// A rectangle has no vertices to delete: a value of fewer than four vertices only grows it.
TEST_F(KVPolygon2DObjWriteTest, SetPolygonOnARectangleOnlyGrowsItsBounds) {
    KorvaneSim::SimDrawObject rectangle;
    rectangle.type = 3;
    rectangle.bounds = WorldRect{10, 0, 0, 10};
    KVPolygon2DObj object(Doc().Add(rectangle));
    LogVertexWrites();
    // Each point widens the bounds through one SetObjectBounds call: (20, 5) moves right to 20,
    // then (-3, 12) moves left to -3 and top to 12, while bottom keeps the 0 it started with.
    object.SetPolygon(Poly({P(20, 5), P(-3, 12)}, false));
    const std::vector<LoggedCall> expected = {{8, 0}, {8, 0}};
    EXPECT_EQ(log, expected);
    const WorldRect& b = Doc().Find(object.GetHandle())->bounds;
    EXPECT_EQ(b.left, -3);
    EXPECT_EQ(b.right, 20);
    EXPECT_EQ(b.top, 12);
    EXPECT_EQ(b.bottom, 0);
    // The object stays a rectangle; it is not turned into a polygon.
    EXPECT_EQ(Doc().Find(object.GetHandle())->type, 3);
}

TEST_F(KVPolygon2DObjTest, RectangleCornersGrowAndReadFromTheBounds) {
    KorvaneSim::SimDrawObject rectangle;
    rectangle.type = 3;
    rectangle.bounds = WorldRect{10, 0, 0, 10};
    KVPolygon2DObj object(Doc().Add(rectangle));
    EXPECT_EQ(object.GetVertexCount(), 4u);
    // Setting corner 2 to (20, 5) only grows the bounds: right goes to 20 and top, left and bottom
    // keep their values.
    object.SetCornerVertex(2, P(20, 5), true);
    const WorldRect& b = Doc().Find(object.GetHandle())->bounds;
    EXPECT_EQ(b.top, 10);
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.bottom, 0);
    EXPECT_EQ(b.right, 20);
    // Vertex 1 is the top-right corner, now (20, 10); index 4 is past the four corners and reads
    // (1e100, 1e100).
    EXPECT_EQ(object.GetVertexPoint(1), P(20, 10));
    EXPECT_EQ(object.GetVertexPoint(4), P(1e100, 1e100));
    EXPECT_TRUE(object.IsCornerVertex(3));
    EXPECT_FALSE(object.IsArcVertex(3));
    EXPECT_TRUE(object.IsVertexVisible(0));
    EXPECT_TRUE(object.IsClosed());
    KVPolygon3D corners;
    // The value starts open so the test can see that reading a rectangle into a 3D value leaves
    // that flag alone.
    corners.SetClosed(false);
    object.GetPolygon(corners);
    ASSERT_EQ(corners.GetVertexCount(), 4u);
    EXPECT_EQ(corners.GetVertex(2).x, 20);
    EXPECT_FALSE(corners.IsClosed()) << "a rectangle leaves the value's closed flag alone";

    // Bounds the host cannot give read as empty: every corner (0, 0), and an added corner makes
    // a rectangle of no size at the point.
    KVPolygon2DObj grown(Doc().Add(rectangle));
    Host().Remove(hx::rows::GetObjectBounds::kSelector);
    EXPECT_EQ(grown.GetVertexPoint(0), P(0, 0));
    grown.AddCornerVertex(3, 4, false);
    const WorldRect& g = Doc().Find(grown.GetHandle())->bounds;
    EXPECT_EQ(g.left, 3);
    EXPECT_EQ(g.right, 3);
    EXPECT_EQ(g.top, 4);
    EXPECT_EQ(g.bottom, 4);
}

TEST_F(KVPolygon2DObjTest, VertexEditsByKindAndIndex) {
    // The default constructor makes an empty host polygon; the edits below build corner, Bézier,
    // arc and corner, with the Bézier inserted at index 1 ahead of the arc.
    KVPolygon2DObj object;
    ASSERT_NE(object.GetHandle(), nullptr);
    object.AddCornerVertex(0, 0, false);
    object.AddArcVertex(P(10, 0), 0.0, false);
    object.AddCornerVertex(P(10, 10), false);
    object.InsertBezierVertex(1, P(5, -1), false);  // before the arc vertex
    object.SetClosed(true);
    ASSERT_EQ(object.GetVertexCount(), 4u);
    EXPECT_TRUE(object.IsBezierVertex(1));
    EXPECT_TRUE(object.IsArcVertex(2));
    EXPECT_EQ(object.GetPolyVertexPoint(1), P(5, -1));
    // Kinds change in place by index: the Bézier becomes a cubic at a new point and the last
    // corner a radius vertex.
    object.SetCubicVertex(1, P(5, -2), false);
    EXPECT_TRUE(object.IsCubicVertex(1));
    object.SetRadiusVertex(3, P(10, 12), false);
    EXPECT_TRUE(object.IsRadiusVertex(3));
    object.InsertCornerVertex(0, P(-1, -1), false);
    EXPECT_EQ(object.GetVertexPoint(0), P(-1, -1));
    // Inserting at 0 and then deleting index 0 restores the first vertex, so wrapper indexes are
    // 0-based.
    object.DeleteVertex(0);
    EXPECT_EQ(object.GetVertexPoint(0), P(0, 0));

    // An arc vertex stored with radius 0: the host's fillet; with a radius: that radius.
    const double drawn = object.GetVertexRadius(2);
    EXPECT_GT(drawn, 0.0);
    // For a radius-0 arc the maximum radius equals the drawn one, since the host draws the largest
    // fillet that fits.
    EXPECT_EQ(object.GetVertexMaxRadius(2), drawn);
    EXPECT_EQ(object.GetVertexMaxRadius(0), 0.0) << "a corner vertex";
    object.SetArcVertex(2, P(10, 0), 2.5, false);
    EXPECT_EQ(object.GetVertexRadius(2), 2.5);

    // Hiding every vertex also leaves the object reading as open.
    object.SetAllVerticesVisible(false);
    EXPECT_FALSE(object.IsVertexVisible(3));
    EXPECT_FALSE(object.IsClosed());
    KVPolygon2D flags = Poly({P(0, 0), P(1, 0)}, true);
    // The flags value has only two vertices, so vertices 0 and 1 are made visible and vertex 2
    // keeps its hidden state.
    object.SetVerticesVisible(flags);
    EXPECT_TRUE(object.IsVertexVisible(1));
    EXPECT_FALSE(object.IsVertexVisible(2)) << "only as far as the value goes";
    object.SetVertexVisible(2, true);
    EXPECT_TRUE(object.IsVertexVisible(2));
}

// Slot 1473 answers what slot 717 draws: the fillet of the traced outline touches the edges at
// the radius it reports.
TEST_F(KVPolygon2DObjTest, TheHostsFilletRadiusMatchesItsDrawing) {
    // The edges from the corner are 10 and 6 long, so the fillet that fits has radius 6 and is
    // centred at (6, 6).
    KVPolygon2D corner = Poly({P(0, 10), P(0, 0), P(6, 0)}, false);
    corner.SetVertexType(1, KVPolygon2D::kArcVertex);
    KVPolygon2DObj object(corner);
    const double radius = object.GetVertexRadius(1);
    EXPECT_NEAR(radius, 6.0, 1e-12) << "the shorter edge limits a right-angle fillet";
    const std::vector<P> traced = HostConverted(*Doc().Find(object.GetHandle()), 8);
    // Every traced point except the two ends lies on the circle of that radius about (radius,
    // radius), so the reported radius is the one drawn.
    for (size_t i = 1; i + 1 < traced.size(); ++i) EXPECT_NEAR(traced[i].DistanceTo(P(radius, radius)), radius, 1e-9);
}

TEST_F(KVPolygon2DObjTest, ConversionsPutTheNewObjectInTheOriginalsPlace) {
    KVPolygon2D curved = BezierSpan();
    KVPolygon2DObj object(curved);
    KVPolygon2DObj hole(Square(8, 1, 1));
    HX_AttachAuxObject(gCurrentHostCallback, hole.GetHandle(), object.GetHandle());
    const QNObjectHandle before = object.GetHandle();
    // An object that already is a polygon keeps its handle.
    object.ConvertToPolygon(0);  // already a polygon: nothing
    EXPECT_EQ(object.GetHandle(), before);
    object.ConvertToPolyline();
    EXPECT_TRUE(KVPolygon2DObj::IsPolylineObject(object.GetHandle()));
    // Converting back at resolution 4 flattens the one Bézier span into 4 segments, making 5
    // vertices in a new object.
    object.ConvertToPolygon(4);
    ASSERT_NE(object.GetHandle(), nullptr);
    EXPECT_TRUE(KVPolygon2DObj::IsPolygonObject(object.GetHandle()));
    EXPECT_EQ(object.GetVertexCount(), 5u) << "one curve at 4 segments";
    // The new object takes the original's place: the square attached to the old object is now
    // first on its auxiliary list, the old handle is a tombstone, and CheckTree reports no
    // problem.
    EXPECT_EQ(Doc().Find(object.GetHandle())->auxFirst, Doc().Find(hole.GetHandle())) << "the aux list goes along";
    EXPECT_TRUE(Doc().IsTombstone(before));
    EXPECT_EQ(Doc().CheckTree(), "");

    KorvaneSim::SimDrawObject rectangle;
    rectangle.type = 3;
    rectangle.bounds = WorldRect{5, 1, 2, 4};
    KVPolygon2DObj box(Doc().Add(rectangle));
    // A rectangle counts as a polygon object, and converting it to a polyline keeps its four
    // corners and its closed flag.
    EXPECT_TRUE(KVPolygon2DObj::IsPolygonObject(box.GetHandle()));
    box.ConvertToPolyline();
    KVPolygon2D read;
    box.GetPolygon(read);
    EXPECT_EQ(read, Poly({P(1, 5), P(4, 5), P(4, 2), P(1, 2)}, true));
    // An object created with type 19 is not a 2D polygon object.
    EXPECT_FALSE(KVPolygon2DObj::IsPolygon2DObject(Doc().Create(19)));
}

TEST_F(KVPolygon2DObjTest, HolesAreThePolylinesOfTheAuxiliaryList) {
    KVPolygon2DObj room(Square(0, 0, 10));
    KVPolygon2DObj extra(Square(7, 7, 1));
    HX_AttachAuxObject(gCurrentHostCallback, extra.GetHandle(), room.GetHandle());
    // Holes are only the polyline objects on the auxiliary list, so the square attached directly
    // is never counted.
    EXPECT_EQ(room.GetHoleCount(), 0u) << "a polygon has no holes, whatever is attached";
    room.AddHole(Square(1, 1, 2));
    KVPolygon2DObj pillar(Square(4, 4, 2));
    // AddHole accepts a value or an existing wrapper; it makes each hole a polyline and turns the
    // room into a polyline too.
    room.AddHole(pillar);
    EXPECT_TRUE(KVPolygon2DObj::IsPolylineObject(room.GetHandle()));
    EXPECT_TRUE(KVPolygon2DObj::IsPolylineObject(pillar.GetHandle()));
    ASSERT_EQ(room.GetHoleCount(), 2u) << "the polygon attached earlier is no hole";
    // GetHole is 0-based, and index 2, past the two holes, gives null.
    EXPECT_EQ(room.GetHole(1), pillar.GetHandle());
    EXPECT_EQ(room.GetHole(2), nullptr);
    // The list starts with one null entry, so the count of 3 shows the two holes were appended
    // after it.
    std::vector<QNObjectHandle> handles{nullptr};
    room.GetHoles(handles);
    EXPECT_EQ(handles.size(), 3u) << "appended, not cleared";
    std::vector<KVPolygon2D> polygons;
    room.GetHoles(polygons);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0], Square(1, 1, 2));
    std::vector<KVPolygon3D> solids;
    room.GetHoles(solids);
    ASSERT_EQ(solids.size(), 2u);
    // 3D holes copy x and y and set z to 0: vertex 2 of the size-2 square at (4, 4) is (6, 6, 0).
    EXPECT_EQ(solids[1].GetVertex(2).x, 6);
    EXPECT_EQ(solids[1].GetVertex(2).z, 0);
}

TEST_F(KVPolygon2DObjTest, RectangleValuesBecomeClosedPolygons) {
    KVFC::Math::KVRectangle2D rectangle;
    // Spans x from 1 to 4 and y from 2 to 5; the object is made as type 5 and reads back as four
    // corners clockwise from top-left, closed.
    rectangle.SetFromExtents(1, 4, 2, 5);
    const KVPolygon2DObj object(rectangle);
    EXPECT_EQ(object.GetObjectType(), 5);
    KVPolygon2D read;
    object.GetPolygon(read);
    EXPECT_EQ(read, Poly({P(1, 5), P(4, 5), P(4, 2), P(1, 2)}, true));
}

TEST_F(KVPolygon2DObjTest, LinesAreMadeOnlyFromDistinctPoints) {
    // Points 5e-8 apart on each axis count as one point and make no line, while 2e-7 apart along x
    // do.
    EXPECT_EQ(KVLine2DObj(0, 0, 5e-8, 5e-8).GetHandle(), nullptr);
    KVLine2DObj line(0, 0, 2e-7, 0);
    ASSERT_NE(line.GetHandle(), nullptr);
    EXPECT_TRUE(KVLine2DObj::IsLine2DObject(line.GetHandle()));
    // Setting the end before the start, and copying the points of another wrapper's line, both
    // edit the existing host line.
    line.SetEndPoint(P(3, 4));
    line.SetStartPoint(P(1, 1));
    EXPECT_EQ(line.GetStartPoint(), P(1, 1));
    EXPECT_EQ(line.GetEndPoint(), P(3, 4));
    KVLine2DObj other(KVFC::Math::KVLine2D(P(-1, -1), P(-2, -3)));
    line.SetLinePointsFrom(other);
    KVFC::Math::KVLine2D read;
    line.GetLine(read);
    EXPECT_EQ(read.GetStart(), P(-1, -1));
    EXPECT_EQ(read.GetEnd(), P(-2, -3));
    EXPECT_TRUE(KVLine2DObj::IsLine2DObject(other.GetObjectHandle()));
    // A wrapper with no handle reads its start as (1e100, 1e100).
    EXPECT_EQ(KVLine2DObj(nullptr).GetStartPoint(), P(1e100, 1e100));
}
