// Walls' derived geometry against Boost.Geometry: the footprint, the outline pieces and the
// largest polygon of straight and round walls in the simulated host, with and without symbol
// breaks, against rectangles and bands the test builds itself from the wall's way, compared as
// shapes (their symmetric difference has no area, so a right-sized piece in the wrong place
// fails); the containment that drops outline pieces decided by Boost's covered_by; and a round
// wall's path against the circle through its three points.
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

using BPolygon = bg::model::polygon<BPoint, false, false>;

// The area of the points in one shape and not the other.
double SymmetricDifferenceArea(const BRing& a, const BRing& b) {
    BPolygon pa, pb;
    pa.outer() = a;
    pb.outer() = b;
    bg::model::multi_polygon<BPolygon> difference;
    bg::sym_difference(pa, pb, difference);
    return bg::area(difference);
}

// `got` is the shape `expected`: a simple outline, and what lies in one but not the other is
// below a billionth of the expected area.
::testing::AssertionResult SameShape(const BRing& got, const BRing& expected) {
    if (bg::intersects(got)) return ::testing::AssertionFailure() << "the outline crosses itself";
    const double area = bg::area(expected), apart = SymmetricDifferenceArea(got, expected);
    if (apart <= 1e-9 * area) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "symmetric difference " << apart << " of an area of " << area << " (got "
                                         << bg::area(got) << ")";
}

// A wall's way as the test sees it: a straight one from its two ends, a round one from the
// circle, start angle and sweep it was drawn on (positive: counter-clockwise). Offsets run along
// the way from the start; lateral distances are positive to the left of the way.
struct Way {
    bool round = false;
    double sx = 0, sy = 0, ex = 0, ey = 0;
    double cx = 0, cy = 0, r = 0, a0 = 0, sweep = 0;

    double Length() const { return round ? r * std::fabs(sweep) : std::hypot(ex - sx, ey - sy); }
    KVPoint2D At(double offset, double lateral) const {
        if (!round) {
            const double len = Length(), ux = (ex - sx) / len, uy = (ey - sy) / len;
            return KVPoint2D(sx + ux * offset - uy * lateral, sy + uy * offset + ux * lateral);
        }
        const double turn = sweep > 0 ? 1.0 : -1.0, a = a0 + turn * offset / r;
        // Left of a counter-clockwise way is towards the centre.
        return KVPoint2D(cx + (r - turn * lateral) * std::cos(a), cy + (r - turn * lateral) * std::sin(a));
    }
    // The unit direction of the way at an offset.
    KVPoint2D Direction(double offset) const {
        if (!round) return KVPoint2D(ex - sx, ey - sy) / Length();
        const double turn = sweep > 0 ? 1.0 : -1.0, a = a0 + turn * offset / r;
        return KVPoint2D(-std::sin(a), std::cos(a)) * turn;
    }
    // The band between lateral distances d0 and d1 over the offsets s0..s1; a round way's by
    // `steps` equal chords.
    BRing Band(double s0, double s1, double d0, double d1, size_t steps = 1) const {
        std::vector<std::pair<double, double>> points;
        for (size_t k = 0; k <= steps; ++k) {
            const KVPoint2D p = At(s0 + (s1 - s0) * static_cast<double>(k) / static_cast<double>(steps), d0);
            points.emplace_back(p.x, p.y);
        }
        for (size_t k = steps + 1; k-- > 0;) {
            const KVPoint2D p = At(s0 + (s1 - s0) * static_cast<double>(k) / static_cast<double>(steps), d1);
            points.emplace_back(p.x, p.y);
        }
        return ToRing(points);
    }
};

// The chords a band outline of `vertices` vertices runs along each side.
size_t StepsOf(size_t vertices) { return vertices >= 4 ? vertices / 2 - 1 : 1; }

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
    // A straight wall along a random direction, or a round one on a random circle, sweep and sense.
    KVWallObj MakeWall(bool round, double thickness, Way& way) {
        way = Way{};
        way.round = round;
        if (!round) {
            way.sx = Uniform(-100, 100);
            way.sy = Uniform(-100, 100);
            const double angle = Uniform(0, 2 * M_PI), length = Uniform(2, 50);
            way.ex = way.sx + length * std::cos(angle);
            way.ey = way.sy + length * std::sin(angle);
            return KVWallObj(KVPoint2D(way.sx, way.sy), KVPoint2D(way.ex, way.ey), thickness);
        }
        way.cx = Uniform(-50, 50);
        way.cy = Uniform(-50, 50);
        way.r = Uniform(2, 30);
        way.a0 = Uniform(0, 2 * M_PI);
        way.sweep = Uniform(0.3, 1.8 * M_PI) * (Uniform(0, 1) < 0.5 ? 1 : -1);
        const auto on = [&way](double a) { return KVPoint2D(way.cx + way.r * std::cos(a), way.cy + way.r * std::sin(a)); };
        KVWallObj wall(on(way.a0), on(way.a0 + way.sweep / 2), on(way.a0 + way.sweep), thickness);
        return wall;
    }
    // A symbol break at `offset`: a symbol of a width x height box placed on the way there, which
    // the wall takes among its members. The host cuts the wall over the box's extent along the
    // way, centred on the offset; answers that gap's half length and adds the box's outline.
    double AddBreak(KVWallObj& wall, const Way& way, double offset, double width, double height,
                    std::vector<BRing>& boxes) {
        const QNObjectHandle definition = Doc().Create(16);
        Doc().SetName(Doc().Find(definition), "Opening " + std::to_string(++fOpenings));
        AddPolygon(definition, {{-width / 2, -height / 2}, {width / 2, -height / 2}, {width / 2, height / 2},
                                {-width / 2, height / 2}});
        const KVPoint2D at = way.At(offset, 0);
        KorvaneSim::SimDrawObject symbol;
        symbol.type = 15;
        symbol.hasMatrix = true;
        symbol.definition = definition;
        symbol.matrix = KorvaneSim::SimMath::Translation(at.x, at.y, 0);
        KVWallSymbolBreak b;
        std::memset(b.data, 0, sizeof b.data);
        b.offset = offset;
        b.SetObject(Doc().Add(symbol));
        wall.AddSymbolBreak(b);
        boxes.push_back(ToRing({{at.x - width / 2, at.y - height / 2}, {at.x + width / 2, at.y - height / 2},
                                {at.x + width / 2, at.y + height / 2}, {at.x - width / 2, at.y + height / 2}}));
        const KVPoint2D u = way.Direction(offset);
        return (width * std::fabs(u.x) + height * std::fabs(u.y)) / 2;
    }
    // One to three breaks well inside the way and apart from each other; the gaps they cut, in
    // order along the way, and the outlines of their boxes.
    std::vector<std::pair<double, double>> AddBreaks(KVWallObj& wall, const Way& way, std::vector<BRing>* outlines = nullptr) {
        std::vector<BRing> boxes;
        const double length = way.Length();
        const int count = 1 + static_cast<int>(Uniform(0, 3));
        std::vector<std::pair<double, double>> gaps;
        for (int i = 0; i < count; ++i) {
            // The i-th of `count` equal slots along the way, a box at most a fifth of a slot.
            const double slot = length / count, size = slot / 5;
            const double offset = slot * (i + Uniform(0.4, 0.6));
            const double half = AddBreak(wall, way, offset, Uniform(0.3, 1) * size, Uniform(0.3, 1) * size, boxes);
            gaps.emplace_back(offset - half, offset + half);
        }
        wall.ResetObject();
        if (outlines) *outlines = boxes;
        return gaps;
    }

private:
    int fOpenings = 0;
};

// The pieces of the way between the gaps.
std::vector<std::pair<double, double>> PiecesBetween(const std::vector<std::pair<double, double>>& gaps, double length) {
    std::vector<std::pair<double, double>> pieces;
    double from = 0;
    for (const auto& [g0, g1] : gaps) {
        pieces.emplace_back(from, g0);
        from = g1;
    }
    pieces.emplace_back(from, length);
    return pieces;
}

}  // namespace

// A straight wall's footprint is the rectangle its way and thickness span, breaks or not; a round
// wall has none.
TEST_F(WallOracle, FootprintsAreTheWallsRectangle) {
    for (int trial = 0; trial < 200; ++trial) {
        const double t = Uniform(0.05, 1);
        Way way;
        KVWallObj wall = MakeWall(false, t, way);
        if (trial % 2) {
            KVWallComponent c;
            c.width = t / 3;
            wall.InsertComponent(0, c);
            c.width = 2 * t / 3;
            wall.InsertComponent(1, c);
        }
        if (trial % 3 == 0) AddBreaks(wall, way);
        KVPolygon2D footprint;
        wall.GetFootprint(footprint);
        ASSERT_EQ(footprint.GetVertexCount(), 4u) << trial;
        EXPECT_TRUE(SameShape(ToRing(footprint), way.Band(0, way.Length(), t / 2, -t / 2))) << trial;
        HX_DeleteObject(gCurrentHostCallback, wall.GetHandle(), 0);

        KVWallObj round = MakeWall(true, t, way);
        if (trial % 3 == 0) AddBreaks(round, way);
        footprint.AddVertex(1, 1);
        round.GetFootprint(footprint);
        EXPECT_EQ(footprint.GetVertexCount(), 0u) << trial;
        HX_DeleteObject(gCurrentHostCallback, round.GetHandle(), 0);
        if (HasFailure()) return;
    }
}

// The largest polygon is the largest component's band over the whole way (the widest, on a
// straight wall): the copy loses the symbol breaks, so it is uncut.
TEST_F(WallOracle, LargestPolygonIsTheLargestComponentUncut) {
    for (int trial = 0; trial < 80; ++trial) {
        const double t = Uniform(0.1, 1);
        Way way;
        KVWallObj wall = MakeWall(trial % 2 == 1, t, way);
        const int components = 1 + trial % 4;
        // Each component's left face, from the wall's left face down. The largest band: on a
        // straight wall the widest; on a round one its width times its middle radius decides.
        double largestArea = 0, largestLeft = 0, largestRight = 0, face = t / 2;
        for (int i = 0; i < components; ++i) {
            KVWallComponent c;
            const double rest = face + t / 2;
            c.width = i + 1 == components ? rest : Uniform(0.01, rest / 2);
            const double area = bg::area(way.Band(0, way.Length(), face, face - c.width, 64));
            if (area > largestArea) {
                largestArea = area;
                largestLeft = face;
                largestRight = face - c.width;
            }
            face -= c.width;
            wall.InsertComponent(static_cast<int16_t>(i), c);
        }
        if (trial % 3 != 2) AddBreaks(wall, way);
        const QNObjectHandle largest = wall.ExtractLargestPolygon();
        ASSERT_NE(largest, nullptr);
        KVPolygon2D read;
        KVFC::KVObjects::KVPolygon2DObj(largest).GetPolygon(read);
        EXPECT_TRUE(SameShape(ToRing(read), way.Band(0, way.Length(), largestLeft, largestRight,
                                                     way.round ? StepsOf(read.GetVertexCount()) : 1)))
            << trial << (way.round ? " round" : " straight") << ", " << components << " components";
        HX_DeleteObject(gCurrentHostCallback, largest, 0);
        HX_DeleteObject(gCurrentHostCallback, wall.GetHandle(), 0);
        if (HasFailure()) return;
    }
    AllowTombstoneUses();
}

// The outline pieces of a wall with breaks: the boxes of the symbols it holds, then every
// component's band between the gaps, in the body's order, each in its place.
TEST_F(WallOracle, OutlinesOfWallsWithBreaksAreTheBandsBetweenTheGaps) {
    for (int trial = 0; trial < 80; ++trial) {
        const double t = Uniform(0.1, 1);
        Way way;
        KVWallObj wall = MakeWall(trial % 2 == 1, t, way);
        std::vector<std::pair<double, double>> bands;
        const int components = trial % 3;
        if (components == 0) bands.emplace_back(t / 2, -t / 2);
        double face = t / 2;
        for (int i = 0; i < components; ++i) {
            KVWallComponent c;
            c.width = i + 1 == components ? face + t / 2 : Uniform(0.2, 0.5) * t;
            bands.emplace_back(face, face - c.width);
            face -= c.width;
            wall.InsertComponent(static_cast<int16_t>(i), c);
        }
        std::vector<BRing> boxes;
        const auto pieces = PiecesBetween(AddBreaks(wall, way, &boxes), way.Length());
        std::vector<KVPolygon2D> outlines;
        wall.GetOutlinePolygons(outlines);
        ASSERT_EQ(outlines.size(), boxes.size() + bands.size() * pieces.size()) << trial;
        size_t k = 0;
        for (const BRing& box : boxes) {
            EXPECT_TRUE(SameShape(ToRing(outlines[k]), box)) << trial << ", box " << k;
            ++k;
        }
        for (const auto& [d0, d1] : bands)
            for (const auto& [s0, s1] : pieces) {
                const KVPolygon2D& got = outlines[k];
                EXPECT_TRUE(SameShape(ToRing(got), way.Band(s0, s1, d0, d1, way.round ? StepsOf(got.GetVertexCount()) : 1)))
                    << trial << (way.round ? " round" : " straight") << ", piece " << k;
                ++k;
            }
        HX_DeleteObject(gCurrentHostCallback, wall.GetHandle(), 0);
        if (HasFailure()) return;
    }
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
