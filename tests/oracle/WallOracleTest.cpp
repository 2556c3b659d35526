// Walls' derived geometry against Boost.Geometry: the footprint, the outline pieces and the
// largest polygon of walls in the simulated host, measured against rectangles and bands the test
// builds itself; the containment that drops outline pieces decided by Boost's covered_by; and a
// round wall's path against the circle through its three points.
#include <gtest/gtest.h>

// Boost.Geometry's rescaling policy (under covered_by, equals and intersects) trips GCC's
// maybe-uninitialized analysis inside the library's own code.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/ring.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "HostFixture.h"
#include "SimDocument.h"
#include "SimMath.h"
#include "foundation/objects/KVPolygon2DObj.h"
#include "foundation/objects/KVWallObj.h"
#include "sdk/HXTraversal.h"

using namespace KVFC::KVObjects;
using KVFC::Math::KVPoint2D;
using KVFC::Math::KVPolygon2D;

namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BRing = bg::model::ring<BPoint, false, false>;

BRing ToRing(const KVPolygon2D& polygon) {
    BRing ring;
    for (size_t i = 0; i < polygon.GetVertexCount(); ++i)
        ring.emplace_back(polygon.GetVertexPoint(i).x, polygon.GetVertexPoint(i).y);
    bg::correct(ring);
    return ring;
}

BRing ToRing(const std::vector<std::pair<double, double>>& points) {
    BRing ring;
    for (const auto& [x, y] : points) ring.emplace_back(x, y);
    bg::correct(ring);
    return ring;
}

// The band between the lateral distances d0 and d1 (left positive) along s..e.
BRing Band(double sx, double sy, double ex, double ey, double d0, double d1) {
    const double len = std::hypot(ex - sx, ey - sy);
    const double nx = -(ey - sy) / len, ny = (ex - sx) / len;
    return ToRing({{sx + nx * d0, sy + ny * d0},
                   {ex + nx * d0, ey + ny * d0},
                   {ex + nx * d1, ey + ny * d1},
                   {sx + nx * d1, sy + ny * d1}});
}

class WallOracle : public HostFixture {
protected:
    std::mt19937_64 fRandom{20261213};
    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(fRandom); }
    KorvaneSim::SimDocument& Doc() { return KorvaneSim::GetDocument(); }
    // A polygon member of `container` from points.
    QNObjectHandle AddPolygon(QNObjectHandle container, const std::vector<std::pair<double, double>>& points) {
        KorvaneSim::SimDrawObject polygon;
        polygon.type = 5;
        polygon.closed = true;
        for (const auto& [x, y] : points) polygon.vertices.push_back(KorvaneSim::SimVertex{WorldPt{y, x}});
        return Doc().Add(polygon, container);
    }
};

}  // namespace

TEST_F(WallOracle, FootprintsCoverTheWallsRectangle) {
    for (int trial = 0; trial < 200; ++trial) {
        const double sx = Uniform(-100, 100), sy = Uniform(-100, 100);
        const double angle = Uniform(0, 2 * M_PI), length = Uniform(0.5, 50), t = Uniform(0.05, 1);
        const double ex = sx + length * std::cos(angle), ey = sy + length * std::sin(angle);
        KVWallObj wall(KVPoint2D(sx, sy), KVPoint2D(ex, ey), t);
        if (trial % 2) {
            KVWallComponent c;
            c.width = t / 3;
            wall.InsertComponent(0, c);
            c.width = 2 * t / 3;
            wall.InsertComponent(1, c);
        }
        KVPolygon2D footprint;
        wall.GetFootprint(footprint);
        ASSERT_EQ(footprint.GetVertexCount(), 4u) << trial;
        const BRing expected = Band(sx, sy, ex, ey, t / 2, -t / 2);
        const BRing got = ToRing(footprint);
        EXPECT_NEAR(bg::area(got), bg::area(expected), 1e-9 * bg::area(expected)) << trial;
        EXPECT_FALSE(bg::intersects(got)) << "a simple quadrilateral, trial " << trial;
        HX_DeleteObject(gCurrentHostCallback, wall.GetHandle(), 0);
    }
}

TEST_F(WallOracle, LargestPolygonIsTheWidestComponentUncut) {
    for (int trial = 0; trial < 50; ++trial) {
        const double length = Uniform(1, 40), t = Uniform(0.1, 1);
        KVWallObj wall(KVPoint2D(0, 0), KVPoint2D(length * std::cos(trial), length * std::sin(trial)), t);
        const int components = 1 + trial % 4;
        double widest = 0, left = t;
        for (int i = 0; i < components; ++i) {
            KVWallComponent c;
            c.width = i + 1 == components ? left : Uniform(0.01, left / 2);
            left -= c.width;
            widest = std::max(widest, c.width);
            wall.InsertComponent(static_cast<int16_t>(i), c);
        }
        const QNObjectHandle largest = wall.ExtractLargestPolygon();
        ASSERT_NE(largest, nullptr);
        KVPolygon2D read;
        KVFC::KVObjects::KVPolygon2DObj(largest).GetPolygon(read);
        EXPECT_NEAR(bg::area(ToRing(read)), widest * length, 1e-9 * t * length) << trial;
        HX_DeleteObject(gCurrentHostCallback, largest, 0);
        HX_DeleteObject(gCurrentHostCallback, wall.GetHandle(), 0);
    }
    AllowTombstoneUses();
}

// Pieces nested in a plug-in object, a symbol and a group: one lies inside a body piece (dropped),
// one holds a body piece (takes its place), one lies apart (kept). Boost decides the containment.
TEST_F(WallOracle, OutlinesDropThePiecesInsideOthers) {
    KVWallObj wall(KVPoint2D(0, 0), KVPoint2D(10, 0), 1.0);
    const QNObjectHandle w = wall.GetHandle();
    // A plug-in object moved by (2, 0) holding a small square inside the wall's body.
    KorvaneSim::SimDrawObject plugin;
    plugin.type = 86;
    plugin.hasMatrix = true;
    plugin.matrix = KorvaneSim::SimMath::Translation(2, 0, 0);
    const QNObjectHandle p = Doc().Add(plugin, w);
    AddPolygon(p, {{0, -0.2}, {0.4, -0.2}, {0.4, 0.2}, {0, 0.2}});
    // A symbol at (20, 0) whose definition holds a square: outside the wall, kept.
    const QNObjectHandle definition = Doc().Create(16);
    Doc().SetName(Doc().Find(definition), "Post");
    AddPolygon(definition, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    KorvaneSim::SimDrawObject symbol;
    symbol.type = 15;
    symbol.hasMatrix = true;
    symbol.definition = definition;
    symbol.matrix = KorvaneSim::SimMath::Translation(20, 0, 0);
    Doc().Add(symbol, w);
    // A group holding a slab around the whole wall: it holds the body and takes its place.
    KorvaneSim::SimDrawObject group;
    group.type = 11;
    const QNObjectHandle g = Doc().Add(group, w);
    AddPolygon(g, {{-1, -2}, {11, -2}, {11, 2}, {-1, 2}});

    std::vector<KVPolygon2D> outlines;
    wall.GetOutlinePolygons(outlines);

    // The oracle: the same pieces in the same order, placed by the test, kept by covered_by.
    std::vector<BRing> candidates = {Band(0, 0, 10, 0, 0.5, -0.5),
                                     ToRing({{2, -0.2}, {2.4, -0.2}, {2.4, 0.2}, {2, 0.2}}),
                                     ToRing({{19, -1}, {21, -1}, {21, 1}, {19, 1}}),
                                     ToRing({{-1, -2}, {11, -2}, {11, 2}, {-1, 2}})};
    std::vector<BRing> kept;
    for (const BRing& piece : candidates) {
        bool settled = false;
        for (BRing& k : kept) {
            if (bg::covered_by(k, piece)) {
                k = piece;
                settled = true;
                break;
            }
            if (bg::covered_by(piece, k)) {
                settled = true;
                break;
            }
        }
        if (!settled) kept.push_back(piece);
    }
    ASSERT_EQ(outlines.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        const BRing got = ToRing(outlines[i]);
        EXPECT_NEAR(bg::area(got), bg::area(kept[i]), 1e-9) << i;
        EXPECT_TRUE(bg::equals(got, kept[i])) << i;
    }
}

// A round wall's path: its corners on the circle through the three points, its arc vertices
// carrying the circle's radius.
TEST_F(WallOracle, RoundPathsLieOnTheirCircle) {
    for (int trial = 0; trial < 100; ++trial) {
        const double cx = Uniform(-50, 50), cy = Uniform(-50, 50), r = Uniform(0.5, 30);
        const double a0 = Uniform(0, 2 * M_PI), sweep = Uniform(0.2, 1.9 * M_PI) * (trial % 2 ? 1 : -1);
        auto on = [&](double a) { return KVPoint2D(cx + r * std::cos(a), cy + r * std::sin(a)); };
        KVWallObj wall(on(a0), on(a0 + sweep / 2), on(a0 + sweep), 0.2);
        ASSERT_TRUE(wall.IsRoundWall());
        KVPolygon2D path;
        wall.GetPathPolygon(path);
        ASSERT_GE(path.GetVertexCount(), 3u);
        EXPECT_FALSE(path.IsClosed());
        size_t arcs = 0;
        for (size_t i = 0; i < path.GetVertexCount(); ++i) {
            if (path.GetVertexType(i) == KVPolygon2D::kArcVertex) {
                ++arcs;
                EXPECT_NEAR(path.GetVertexRadius(i), r, 1e-9 * std::max(1.0, r)) << trial;
            } else {
                EXPECT_NEAR(std::hypot(path.GetVertexPoint(i).x - cx, path.GetVertexPoint(i).y - cy), r,
                            1e-9 * std::max(1.0, r))
                    << trial << " vertex " << i;
            }
        }
        EXPECT_GE(arcs, 1u);
        HX_DeleteObject(gCurrentHostCallback, wall.GetHandle(), 0);
    }
}
