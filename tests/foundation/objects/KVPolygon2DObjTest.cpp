#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "HostFixture.h"
#include "SimDocument.h"
#include "SimPolygonData.h"
#include "foundation/math/KVPolygon2D.h"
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

KVPolygon2D Poly(std::initializer_list<P> points, bool closed) {
    KVPolygon2D polygon;
    for (const P& p : points) polygon.AddVertex(p);
    polygon.SetClosed(closed);
    return polygon;
}

KVPolygon2D BezierSpan() {
    KVPolygon2D polygon = Poly({P(0, 0), P(10, 10), P(20, 0)}, false);
    polygon.SetVertexType(1, KVPolygon2D::kBezierVertex);
    return polygon;
}

void ExpectPoint(const P& actual, double x, double y, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

class KVPolygon2DObjTest : public HostFixture {
protected:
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
        const QNObjectHandle source = Doc().Add(object);
        const QNObjectHandle converted = Host().SDK()->ConvertToPolygon(source, false, resolution);
        std::vector<P> points;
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
        return KorvaneSim::SimVertex{WorldPt{y, x}, kind, radius, true};
    }
};

}  // namespace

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
    EXPECT_TRUE(stored->closed);

    KVPolygon2D read = Poly({P(9, 9)}, false);
    KVPolygon2DObj(object.GetHandle()).GetPolygon(read);
    value.SetVertexRadius(2, 0);
    EXPECT_EQ(read, value);
    EXPECT_TRUE(read.IsClosed());
    double minX, maxX, minY, maxY;
    read.GetBounds(minX, maxX, minY, maxY);
    EXPECT_EQ(maxX, 4);
    EXPECT_EQ(maxY, 5);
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
    KVPolygon2D read = Poly({P(5, 5)}, true);
    none.GetPolygon(read);
    EXPECT_EQ(read.GetVertexCount(), 0u);
}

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
    ExpectPoint(c2, 5, 1);
    ExpectPoint(c3, -1, 1);

    P u1(7, 7), u2(7, 7), u3(7, 7), u4(7, 7);
    GetOrientedBounds(KVPolygon2D(), P(1, 0), u1, u2, u3, u4, true);
    EXPECT_EQ(u1, P(7, 7)) << "an empty polygon leaves the corners alone";
    EXPECT_EQ(u4, P(7, 7));
}

TEST_F(KVPolygon2DObjTest, OrientedBoundsWithTheHostFlatteningCurves) {
    P c1, c2, c3, c4;
    GetOrientedBounds(BezierSpan(), P(1, 0), c1, c2, c3, c4, false);
    ExpectPoint(c3, 0, 10);  // the control point

    GetOrientedBounds(BezierSpan(), P(1, 0), c1, c2, c3, c4, true);
    ExpectPoint(c1, 0, 0);
    ExpectPoint(c2, 20, 0);
    ExpectPoint(c3, 0, 5);  // the curve's top
    ExpectPoint(c4, 20, 5);
    EXPECT_EQ(Host().DispatchCount(20), 1u);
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
    EXPECT_EQ(Doc().ObjectCount(), 0u);
}

// ---- the simulated host's own conversion (slot 717) ------------------------------------------

TEST_F(KVPolygon2DObjTest, HostConversionDrawsCurvesOfItsOwn) {
    KorvaneSim::SimDrawObject bezier;
    bezier.type = 21;
    bezier.vertices = {V(0, 0), V(10, 10, 1), V(20, 0)};
    std::vector<P> points = HostConverted(bezier, 4);
    ASSERT_EQ(points.size(), 5u);
    ExpectPoint(points[1], 5, 3.75);
    ExpectPoint(points[2], 10, 5);

    KorvaneSim::SimDrawObject cubic = bezier;
    cubic.vertices[1].kind = 2;
    points = HostConverted(cubic, 4);
    ASSERT_EQ(points.size(), 5u);
    ExpectPoint(points[2], 10, 10);  // a cubic vertex lies on its curve

    KorvaneSim::SimDrawObject fillet;
    fillet.vertices = {V(0, 10), V(0, 0, 3, 2), V(10, 0)};
    points = HostConverted(fillet, 8);
    ASSERT_EQ(points.size(), 11u);
    ExpectPoint(points[1], 0, 2);
    ExpectPoint(points[9], 2, 0);
    for (size_t i = 1; i <= 9; ++i) EXPECT_NEAR(points[i].DistanceTo(P(2, 2)), 2, 1e-9);
    fillet.vertices[1].radius = 0;  // the largest that fits
    points = HostConverted(fillet, 8);
    ExpectPoint(points[4], 10 - 10 * std::sqrt(0.5), 10 - 10 * std::sqrt(0.5));

    KorvaneSim::SimDrawObject radius;
    radius.vertices = {V(-10, 0), V(0, 10, 4), V(10, 0)};
    points = HostConverted(radius, 8);
    ASSERT_EQ(points.size(), 9u);
    ExpectPoint(points[4], 0, 10);
    for (const P& p : points) EXPECT_NEAR(p.GetLength(), 10, 1e-9);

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
    EXPECT_EQ(Host().SDK()->ConvertToPolygon(reinterpret_cast<QNObjectHandle>(uintptr_t{0x40}), false, 32), nullptr);
}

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
