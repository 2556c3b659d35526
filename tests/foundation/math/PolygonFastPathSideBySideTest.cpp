// The 2D polygon's fast paths (area and point location on the packed points, self-intersection
// by a sweep) beside the computations they replaced, on random and crafted outlines and after
// every kind of edit: the answers must be the same to the bit, except the area, whose triangles
// are added in another order and may move by the rounding of that order. The plain run takes a
// fixed-seed sample; QB_SIDE_BY_SIDE_CASES=1000000 runs the full comparison.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "foundation/math/KVLine2D.h"
#include "foundation/math/KVPolygon2D.h"
#include "foundation/math/KVRectangle2D.h"
#include "foundation/math/KVTransformMatrix.h"
#include "foundation/math/MathUtils.h"
#include "sdk/MathConstants.h"

using namespace KVFC::Math;

namespace {

size_t CaseCount() {
    const char* text = std::getenv("QB_SIDE_BY_SIDE_CASES");
    return text ? std::stoul(text) : 10000;
}

bool SameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

// ---- the replaced computations -------------------------------------------------------------

// The fan's area summed one triangle at a time, and the sum of the triangles' magnitudes.
double OldArea(const KVPolygon2D& polygon, double* magnitude = nullptr) {
    double twice = 0.0, twiceMagnitude = 0.0;
    const KVPoint2D& p0 = polygon.GetVertexPoint(0);
    for (size_t i = 1; i + 1 < polygon.GetVertexCount(); ++i) {
        const KVPoint2D a = polygon.GetVertexPoint(i) - p0;
        const KVPoint2D b = polygon.GetVertexPoint(i + 1) - p0;
        twice += a.x * b.y - a.y * b.x;
        twiceMagnitude += std::fabs(a.x * b.y - a.y * b.x);
    }
    if (magnitude) *magnitude = 0.5 * twiceMagnitude;
    return 0.5 * twice;
}

// The area adds the same triangles, to the bit, in another order: two sums of n terms differ by
// at most 2 n eps times the sum of the terms' magnitudes. A lost or doubled triangle moves it by
// far more.
::testing::AssertionResult AreaAgreesWithOld(const KVPolygon2D& polygon) {
    if (polygon.GetVertexCount() == 0) return ::testing::AssertionSuccess();
    double magnitude = 0.0;
    const double old = OldArea(polygon, &magnitude), area = polygon.GetArea();
    if (SameBits(area, old)) return ::testing::AssertionSuccess();
    const double bound = 2.0 * static_cast<double>(polygon.GetVertexCount()) *
                         std::numeric_limits<double>::epsilon() * magnitude;
    if (std::fabs(area - old) <= bound) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "area " << area << " against " << old << ", bound " << bound;
}

bool CrossesRight(const KVPoint2D& a, const KVPoint2D& b, double x, double y) {
    if ((a.y > y) == (b.y > y)) return false;
    const double xc = (b.x - a.x) * ((y - a.y) / (b.y - a.y)) + a.x;
    return xc > x;
}

void OldLocation(const KVPolygon2D& polygon, double x, double y, bool& onEdge, bool& inside, double tolerance) {
    onEdge = false;
    const KVPoint2D point(x, y);
    const size_t n = polygon.GetVertexCount();
    size_t crossings = 0;
    for (size_t i = 0; i < n; ++i) {
        const KVPoint2D& a = polygon.GetVertexPoint(i);
        const KVPoint2D& b = polygon.GetVertexPoint(i + 1 == n ? 0 : i + 1);
        if (KVLine2D::IsPtOnSegment(point, a, b, tolerance)) {
            onEdge = true;
            inside = false;
            return;
        }
        if (CrossesRight(a, b, x, y)) ++crossings;
    }
    inside = crossings % 2 == 1;
}

// The polygon locates the point as the old computation does, on edge and inside alike.
::testing::AssertionResult LocatesAsOld(const KVPolygon2D& polygon, const KVPoint2D& p, double tolerance) {
    bool onEdge = false, inside = false, oldOnEdge = false, oldInside = false;
    polygon.GetPtLocation(p.x, p.y, onEdge, inside, tolerance);
    OldLocation(polygon, p.x, p.y, oldOnEdge, oldInside, tolerance);
    if (onEdge == oldOnEdge && inside == oldInside) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << p.x << ", " << p.y << " tolerance " << tolerance << ": on edge " << onEdge
                                         << " inside " << inside << ", old " << oldOnEdge << " " << oldInside;
}

struct SelfWalk {
    const KVPolygon2D& polygon;
    size_t n;
    size_t edges;
    bool duplicate;

    explicit SelfWalk(const KVPolygon2D& p) : polygon(p), n(p.GetVertexCount()) {
        duplicate = n > 1 && MathUtils::IsNearlyEqualPoint2D(p.GetVertexPoint(0), p.GetVertexPoint(n - 1),
                                                             kDefaultTolerance);
        edges = duplicate || !p.IsClosed() ? (n > 0 ? n - 1 : 0) : n;
    }
    size_t End(size_t e) const {
        const size_t g = e + 1;
        if (g == n || (duplicate && g == n - 1)) return 0;
        return g;
    }
    bool Adjacent(size_t e, size_t i) const {
        if (i == e) return true;
        if (i == (e == 0 ? edges - 1 : e - 1)) return true;
        return i == End(e);
    }
    bool Crossing(size_t e, size_t i, bool touching, KVPoint2D& point) const {
        const KVPoint2D& a = polygon.GetVertexPoint(e);
        const KVPoint2D& b = polygon.GetVertexPoint(End(e));
        const KVPoint2D& c = polygon.GetVertexPoint(i);
        const KVPoint2D& d = polygon.GetVertexPoint(End(i));
        if (!KVLine2D(a, b).IntersectSegments(c, d, point)) return false;
        const double l = a.SquaredDistanceTo(b), da = point.SquaredDistanceTo(a), db = point.SquaredDistanceTo(b);
        const double m = c.SquaredDistanceTo(d), dc = point.SquaredDistanceTo(c), dd = point.SquaredDistanceTo(d);
        if (touching) return l >= da && l >= db && m >= dc && m >= dd;
        return l > da && l > db && m > dc && m > dd;
    }
};

bool OldIsSelfIntersecting(const KVPolygon2D& polygon, bool touching) {
    KVPolygon2D copy(polygon);
    copy.RemoveCoincidentVertices(kDefaultTolerance);
    const SelfWalk walk(copy);
    for (size_t e = 0; e < walk.edges; ++e)
        for (size_t i = 0; i < walk.edges; ++i) {
            if (walk.Adjacent(e, i)) continue;
            KVPoint2D x;
            if (walk.Crossing(e, i, touching, x)) return true;
        }
    return false;
}

bool OldSelfIntersections(const KVPolygon2D& polygon, std::vector<KVPoint2D>& points, bool touching) {
    KVPolygon2D copy(polygon);
    copy.RemoveCoincidentVertices(kDefaultTolerance);
    const SelfWalk walk(copy);
    bool found = false;
    for (size_t e = 0; e < walk.edges; ++e) {
        const KVPoint2D& a = copy.GetVertexPoint(e);
        const KVPoint2D& b = copy.GetVertexPoint(walk.End(e));
        const KVRectangle2D boxE(a.x, b.x, a.y, b.y);
        for (size_t i = 0; i < walk.edges; ++i) {
            if (walk.Adjacent(e, i)) continue;
            const KVPoint2D& c = copy.GetVertexPoint(i);
            const KVPoint2D& d = copy.GetVertexPoint(walk.End(i));
            if (boxE.IsDisjoint(KVRectangle2D(c.x, d.x, c.y, d.y), kDefaultTolerance)) continue;
            KVPoint2D x;
            if (!walk.Crossing(e, i, touching, x)) continue;
            found = true;
            bool known = false;
            for (const KVPoint2D& p : points) known = known || p == x;
            if (!known) points.push_back(x);
        }
    }
    return found;
}

// ---- cases ---------------------------------------------------------------------------------

class Cases {
public:
    explicit Cases(uint64_t seed) : fEngine(seed) {}

    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(fEngine); }
    size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(fEngine); }

    // Random, star-shaped or grid-snapped outlines of 0 to 13 vertices, some far from the origin,
    // with repeated, collinear and back-tracking vertices, a closing duplicate, open or closed.
    KVPolygon2D Polygon() {
        KVPolygon2D polygon;
        const size_t n = Below(14);
        const double far = Below(4) == 0 ? Uniform(-1e6, 1e6) : 0.0;
        const int shape = static_cast<int>(Below(3));
        for (size_t i = 0; i < n; ++i) {
            double x, y;
            if (shape == 0) {
                x = Uniform(-10, 10);
                y = Uniform(-10, 10);
            } else if (shape == 1) {
                const double a = 2 * M_PI * static_cast<double>(i) / static_cast<double>(n);
                const double r = Uniform(0.5, 1.5);
                x = r * std::cos(a);
                y = r * std::sin(a);
            } else {
                x = static_cast<double>(Below(5));
                y = static_cast<double>(Below(5));
            }
            KVPoint2D point(x + far, y + far);
            const size_t count = polygon.GetVertexCount();
            switch (Below(8)) {
                case 0:
                    if (count > 0) point = polygon.GetVertexPoint(count - 1);
                    break;
                case 1:
                    if (count > 1) {
                        const KVPoint2D& p = polygon.GetVertexPoint(count - 2);
                        const KVPoint2D& q = polygon.GetVertexPoint(count - 1);
                        point = q + (q - p) * Uniform(-1.5, 1.5);
                    }
                    break;
                case 2:
                    if (count > 0) point = polygon.GetVertexPoint(count - 1) + KVPoint2D(Uniform(-1e-7, 1e-7), 0.0);
                    break;
                default: break;
            }
            polygon.AddVertex(point);
        }
        if (n > 2 && Below(6) == 0) polygon.AddVertex(polygon.GetVertexPoint(0));
        polygon.SetClosed(Below(4) != 0);
        return polygon;
    }

    // A point near the outline: a vertex, a point on an edge or just off it, or anywhere.
    KVPoint2D Query(const KVPolygon2D& polygon) {
        const size_t n = polygon.GetVertexCount();
        if (n == 0 || Below(4) == 0) return {Uniform(-12, 12), Uniform(-12, 12)};
        const KVPoint2D& a = polygon.GetVertexPoint(Below(n));
        const KVPoint2D& b = polygon.GetVertexPoint(Below(n));
        switch (Below(4)) {
            case 0: return a;
            case 1: return a + (b - a) * Uniform(0, 1);
            case 2: return a + (b - a) * Uniform(-0.01, 1.01) + KVPoint2D(Uniform(-3e-7, 3e-7), Uniform(-3e-7, 3e-7));
            default: return KVPoint2D(a.x, Uniform(-12, 12) + a.y);
        }
    }

private:
    std::mt19937_64 fEngine;
};

}  // namespace

TEST(PolygonFastPathSideBySideTest, AreaAgreesAndPointLocationIsTheSameToTheBit) {
    Cases cases(7);
    const double tolerances[] = {kDefaultTolerance, 1e-3, 0.0, 0.5};
    for (size_t i = 0, count = CaseCount(); i < count; ++i) {
        SCOPED_TRACE(i);
        const KVPolygon2D polygon = cases.Polygon();
        ASSERT_TRUE(AreaAgreesWithOld(polygon));
        for (int q = 0; q < 4; ++q) {
            const KVPoint2D p = cases.Query(polygon);
            const double tolerance = tolerances[cases.Below(4)];
            ASSERT_TRUE(LocatesAsOld(polygon, p, tolerance));
        }
    }
}

TEST(PolygonFastPathSideBySideTest, SelfIntersectionsAreTheSame) {
    Cases cases(11);
    for (size_t i = 0, count = CaseCount(); i < count; ++i) {
        SCOPED_TRACE(i);
        const KVPolygon2D polygon = cases.Polygon();
        for (bool touching : {false, true}) {
            ASSERT_EQ(polygon.IsSelfIntersecting(touching), OldIsSelfIntersecting(polygon, touching));
            std::vector<KVPoint2D> got{KVPoint2D(1e9, 1e9)}, expected{KVPoint2D(1e9, 1e9)};
            ASSERT_EQ(polygon.GetSelfIntersections(got, touching), OldSelfIntersections(polygon, expected, touching));
            ASSERT_EQ(got.size(), expected.size());
            for (size_t k = 0; k < got.size(); ++k) {
                ASSERT_TRUE(SameBits(got[k].x, expected[k].x));
                ASSERT_TRUE(SameBits(got[k].y, expected[k].y));
            }
        }
    }
}

// Long outlines, where the sweep's sections, their boxes and the searches within them matter:
// stars (simple or with a few vertices pulled across), random walks, and grid-snapped zigzags
// that touch and overlap themselves exactly.
TEST(PolygonFastPathSideBySideTest, LongOutlinesCrossTheSame) {
    Cases cases(23);
    for (size_t i = 0, count = std::max<size_t>(CaseCount() / 100, 20); i < count; ++i) {
        SCOPED_TRACE(i);
        const size_t n = 50 + cases.Below(350);
        KVPolygon2D polygon;
        const int shape = static_cast<int>(cases.Below(4));
        double x = 0, y = 0;
        for (size_t k = 0; k < n; ++k) {
            const double a = 2 * M_PI * static_cast<double>(k) / static_cast<double>(n);
            if (shape <= 1) {
                double r = 1.0 + 0.3 * std::sin(7 * a) + cases.Uniform(-0.01, 0.01);
                if (shape == 1 && cases.Below(60) == 0) r = cases.Uniform(0.1, 2.0);
                polygon.AddVertex(KVPoint2D(r * std::cos(a) + 1e3, r * std::sin(a)));
            } else if (shape == 2) {
                x += cases.Uniform(-1, 1);
                y += cases.Uniform(-1, 1);
                polygon.AddVertex(KVPoint2D(x, y));
            } else {
                x += static_cast<double>(cases.Below(3));
                y = static_cast<double>(cases.Below(4));
                polygon.AddVertex(KVPoint2D(x, y));
            }
        }
        polygon.SetClosed(cases.Below(3) != 0);
        for (bool touching : {false, true}) {
            ASSERT_EQ(polygon.IsSelfIntersecting(touching), OldIsSelfIntersecting(polygon, touching));
            std::vector<KVPoint2D> got, expected;
            ASSERT_EQ(polygon.GetSelfIntersections(got, touching), OldSelfIntersections(polygon, expected, touching));
            ASSERT_EQ(got.size(), expected.size());
            for (size_t k = 0; k < got.size(); ++k) {
                ASSERT_TRUE(SameBits(got[k].x, expected[k].x));
                ASSERT_TRUE(SameBits(got[k].y, expected[k].y));
            }
        }
    }
}

// Degenerate outlines: empty, one or two vertices, all on one line or one point, non-finite.
TEST(PolygonFastPathSideBySideTest, CraftedDegenerateOutlines) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::vector<KVPoint2D>> outlines = {
        {},
        {{1, 1}},
        {{0, 0}, {1, 0}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1.5, 0}},
        {{0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {2, 2}, {2, 0}, {0, 2}},
        {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}},
        {{0, 0}, {inf, 0}, {1, 1}, {0, 2}},
        {{0, 0}, {nan, 0}, {1, 1}, {0, 2}},
        {{0, 0}, {1, inf}, {2, 0}, {1, 1}},
        {{0, 0}, {1, -inf}, {2, 0}, {1, 1}},
        {{0, 0}, {1, nan}, {2, 0}, {1, 1}},
        {{0, 0}, {1e308, 1e308}, {-1e308, 1e308}, {-1e308, -1e308}},
        {{1e300, 1e300}, {-1e300, 1e300}, {1e300, -1e300}, {-1e300, -1e300}},
    };
    for (const auto& outline : outlines)
        for (bool closed : {true, false}) {
            KVPolygon2D polygon;
            for (const KVPoint2D& p : outline) polygon.AddVertex(p);
            polygon.SetClosed(closed);
            SCOPED_TRACE(outline.size());
            for (bool touching : {false, true}) {
                EXPECT_EQ(polygon.IsSelfIntersecting(touching), OldIsSelfIntersecting(polygon, touching));
                std::vector<KVPoint2D> got, expected;
                EXPECT_EQ(polygon.GetSelfIntersections(got, touching), OldSelfIntersections(polygon, expected, touching));
                EXPECT_EQ(got.size(), expected.size());
            }
            for (const KVPoint2D& q : {KVPoint2D(0, 0), KVPoint2D(1, 0.5), KVPoint2D(2, 0), KVPoint2D(nan, 0),
                                       KVPoint2D(-1, 0.5), KVPoint2D(3, 0.5), KVPoint2D(-1.5e308, 1e308),
                                       KVPoint2D(-inf, 0.5), KVPoint2D(inf, 0.5), KVPoint2D(0.5, inf)}) {
                EXPECT_TRUE(LocatesAsOld(polygon, q, kDefaultTolerance));
            }
        }
}

namespace {

// The same area and point location as the replaced computations, checked on one polygon, and
// the same point location as a fresh polygon of the same points, whose packed points and
// kept tolerance values are its own. The first query takes the tolerance the edit tests ask
// before their edits, so that values kept for it before the edit would show.
void ExpectSameMeasures(const KVPolygon2D& polygon, Cases& cases) {
    ASSERT_TRUE(AreaAgreesWithOld(polygon));
    KVPolygon2D fresh;
    for (size_t k = 0; k < polygon.GetVertexCount(); ++k) fresh.AddVertex(polygon.GetVertexPoint(k));
    const double tolerances[] = {kDefaultTolerance, 1e-3, 0.0, 0.5, std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity()};
    for (int q = 0; q < 6; ++q) {
        const KVPoint2D p = cases.Query(polygon);
        const double tolerance = q == 0 ? kDefaultTolerance : tolerances[cases.Below(6)];
        ASSERT_TRUE(LocatesAsOld(polygon, p, tolerance));
        bool onEdge = false, inside = false, freshOnEdge = false, freshInside = false;
        polygon.GetPtLocation(p.x, p.y, onEdge, inside, tolerance);
        fresh.GetPtLocation(p.x, p.y, freshOnEdge, freshInside, tolerance);
        ASSERT_EQ(onEdge, freshOnEdge) << p.x << ", " << p.y << " tolerance " << tolerance;
        ASSERT_EQ(inside, freshInside) << p.x << ", " << p.y << " tolerance " << tolerance;
    }
}

}  // namespace

// Long outlines, where most edges lie far above or below the point: stars with a few long
// spikes, random walks and grid zigzags, some far from the origin.
TEST(PolygonFastPathSideBySideTest, LongOutlinesLocatePointsTheSame) {
    Cases cases(29);
    for (size_t i = 0, count = std::max<size_t>(CaseCount() / 50, 20); i < count; ++i) {
        SCOPED_TRACE(i);
        const size_t n = 20 + cases.Below(500);
        const double far = cases.Below(3) == 0 ? cases.Uniform(-1e7, 1e7) : 0.0;
        KVPolygon2D polygon;
        const int shape = static_cast<int>(cases.Below(3));
        double x = far, y = far;
        for (size_t k = 0; k < n; ++k) {
            const double a = 2 * M_PI * static_cast<double>(k) / static_cast<double>(n);
            if (shape == 0) {
                double r = 10.0 + 3.0 * std::sin(7 * a);
                if (cases.Below(40) == 0) r = cases.Uniform(0.1, 30.0);
                polygon.AddVertex(KVPoint2D(r * std::cos(a) + far, r * std::sin(a) + far));
            } else if (shape == 1) {
                x += cases.Uniform(-1, 1);
                y += cases.Uniform(-1, 1);
                polygon.AddVertex(KVPoint2D(x, y));
            } else {
                x += static_cast<double>(cases.Below(3));
                polygon.AddVertex(KVPoint2D(x, far + static_cast<double>(cases.Below(4))));
            }
        }
        polygon.SetClosed(cases.Below(3) != 0);
        for (int round = 0; round < 5; ++round) ASSERT_NO_FATAL_FAILURE(ExpectSameMeasures(polygon, cases));
    }
}

// Every edit drops the packed points: a query before each edit makes them, and after it the
// area and the point location answer as the replaced computations on the edited vertices.
TEST(PolygonFastPathSideBySideTest, PackedPointsFollowEveryEdit) {
    Cases cases(37);
    KVTransformMatrix turn;
    turn.RotateAboutZ(31);
    turn.Translate(1, 2, 3);
    const auto index = [](const KVPolygon2D& p, Cases& c) { return c.Below(p.GetVertexCount()); };
    const std::vector<std::function<void(KVPolygon2D&, Cases&)>> edits = {
        [](KVPolygon2D& p, Cases& c) {
            std::vector<KVPoint2D> points;
            c.Polygon().GetPoints(points);
            p.SetPoints(points);
        },
        [](KVPolygon2D& p, Cases& c) {
            std::vector<KVPoint2D> points;
            c.Polygon().GetPoints(points);
            p = points;
        },
        [](KVPolygon2D& p, Cases& c) {
            KVPolygon2D other = c.Polygon();
            other.GetArea();  // its own packed points made first
            p = other;
        },
        [](KVPolygon2D& p, Cases&) {
            const KVPolygon2D copy(p);
            copy.GetArea();
            p = copy;
        },
        [&index](KVPolygon2D& p, Cases& c) {
            if (p.GetVertexCount() > 0) p.GetVertexPointRef(index(p, c)) = c.Query(p);
        },
        [&index](KVPolygon2D& p, Cases& c) {
            if (p.GetVertexCount() > 0) p.GetVertexPointRef(index(p, c), true).y += 0.5;
        },
        [](KVPolygon2D& p, Cases& c) { p.AddVertex(c.Query(p)); },
        [](KVPolygon2D& p, Cases& c) { p.AddVertices(c.Polygon()); },
        [](KVPolygon2D& p, Cases& c) { p.InsertVertex(c.Below(p.GetVertexCount() + 1), c.Query(p)); },
        [](KVPolygon2D& p, Cases& c) { p.InsertVertices(c.Below(p.GetVertexCount() + 1), c.Polygon()); },
        [](KVPolygon2D& p, Cases& c) { p.InsertVertices(c.Below(p.GetVertexCount() + 1), p); },
        [&index](KVPolygon2D& p, Cases& c) {
            if (p.GetVertexCount() > 0) p.DeleteVertex(index(p, c));
        },
        [](KVPolygon2D& p, Cases&) { p.ClearVertices(); },
        [](KVPolygon2D& p, Cases& c) { p.ReverseVertices(c.Below(2) == 0); },
        [](KVPolygon2D& p, Cases& c) { p.Move(c.Uniform(-1, 1), c.Uniform(-1, 1)); },
        [&turn](KVPolygon2D& p, Cases&) { p.ApplyTransform(turn); },
        [&turn](KVPolygon2D& p, Cases&) { p.Transform(turn); },
        [&turn](KVPolygon2D& p, Cases&) { p.InverseTransform(turn); },
        [](KVPolygon2D& p, Cases& c) { p.Rotate(c.Uniform(-180, 180)); },
        [](KVPolygon2D& p, Cases& c) { p.RotateAround(c.Query(p), c.Uniform(-180, 180)); },
        [](KVPolygon2D& p, Cases& c) { p.RemoveCoincidentVertices(c.Uniform(0, 3)); },
        [](KVPolygon2D& p, Cases& c) { p.RemoveCollinearVertices(c.Below(2) == 0, 1e-3, 1e-3); },
        [](KVPolygon2D& p, Cases&) { p.RemoveSpikes(10.0, 1e-3, 1e-3); },
        [](KVPolygon2D& p, Cases&) { p.MakeOpen(); },
        [](KVPolygon2D& p, Cases& c) {
            KVPolygon2D other = c.Polygon();
            p.SetClosed(false);
            other.SetClosed(false);
            if (p.GetVertexCount() > 0 && other.GetVertexCount() > 0)
                other.GetVertexPointRef(0) = p.GetVertexPoint(p.GetVertexCount() - 1);
            p.JoinPolyline(other, kDefaultTolerance, false);
        },
        [&index](KVPolygon2D& p, Cases& c) {
            // Edits under a lock drop the points as well, before the lock ends.
            KVPolygon2D::CLockForEdit lock(p);
            p.AddVertex(c.Query(p));
            p.GetArea();
            if (p.GetVertexCount() > 0) p.GetVertexPointRef(index(p, c)) = c.Query(p);
            ExpectSameMeasures(p, c);
            p.InsertVertex(0, c.Query(p));
        },
    };
    for (size_t i = 0, count = CaseCount(); i < count; ++i) {
        SCOPED_TRACE(i);
        KVPolygon2D polygon = cases.Polygon();
        for (int step = 0; step < 3; ++step) {
            polygon.GetArea();
            bool onEdge, inside;
            polygon.GetPtLocation(0.0, 0.0, onEdge, inside, kDefaultTolerance);
            const size_t which = (i * 3 + static_cast<size_t>(step)) % edits.size();
            SCOPED_TRACE(which);
            edits[which](polygon, cases);
            ASSERT_NO_FATAL_FAILURE(ExpectSameMeasures(polygon, cases));
        }
    }
}

// Points placed where the point location's filters change their minds: off an edge's line by
// about the tolerance, by about the reach of its length, and by about the slack allowed for the
// angles of the on-edge test; beyond the outline's bounds by about the reach of its longest
// edge; and beside edges whose ends are about that far left or right of them. The outlines have
// nearly horizontal, nearly vertical and zero-length edges, some tiny and some far from the
// origin, where the rounding of the crossing rule is largest for the filters' distances.
TEST(PolygonFastPathSideBySideTest, PointsAtTheFiltersLimitsLocateTheSame) {
    Cases cases(41);
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const double tolerances[] = {kDefaultTolerance, 0.0, 1e-12, 1e-3, 0.5, -kDefaultTolerance, nan, inf};
    const double scales[] = {1.0, 1e-6, 1e3};
    const double offsets[] = {0.0, 1e6, -1e12};
    const double slopes[] = {0.0, 1e-12, 1e-7, 1e-3, 1.0, 1e3, 1e9};
    for (size_t i = 0, count = CaseCount() / 4; i < count; ++i) {
        SCOPED_TRACE(i);
        // A quadrilateral with one long edge a-b of the chosen slope, sometimes with a repeated
        // vertex or turned a quarter, and sometimes its other vertices pulled near the edge.
        const double scale = scales[cases.Below(3)], offset = offsets[cases.Below(3)];
        const double slope = slopes[cases.Below(7)] * (cases.Below(2) == 0 ? 1.0 : -1.0);
        const bool turned = cases.Below(2) == 0;
        std::vector<KVPoint2D> outline;
        const double length = scale * cases.Uniform(0.5, 2.0);
        const double rise = std::isfinite(length * slope) ? length * slope : length;
        const auto place = [&](double u, double v) {
            return turned ? KVPoint2D(offset - v, offset + u) : KVPoint2D(offset + u, offset + v);
        };
        outline.push_back(place(0.0, 0.0));
        outline.push_back(place(length, rise));
        if (cases.Below(4) == 0) outline.push_back(outline.back());
        const double height = cases.Below(3) == 0 ? scale * 1e-6 : scale * cases.Uniform(0.3, 1.0);
        outline.push_back(place(length * cases.Uniform(0.5, 1.0), rise + height));
        outline.push_back(place(length * cases.Uniform(0.0, 0.5), height * cases.Uniform(0.5, 1.5)));
        KVPolygon2D polygon;
        for (const KVPoint2D& point : outline) polygon.AddVertex(point);
        polygon.SetClosed(cases.Below(4) != 0);
        for (int q = 0; q < 4; ++q) {
            const double tolerance = tolerances[cases.Below(8)];
            const double t = std::fabs(tolerance);
            const size_t n = polygon.GetVertexCount();
            const size_t e = cases.Below(n);
            const KVPoint2D& a = polygon.GetVertexPoint(e);
            const KVPoint2D& b = polygon.GetVertexPoint(e + 1 == n ? 0 : e + 1);
            const KVPoint2D along = b - a;
            const double edgeLength = along.GetLength();
            const KVPoint2D normal = edgeLength > 0.0 ? KVPoint2D(-along.y, along.x) / edgeLength : KVPoint2D(0.0, 1.0);
            // The distance within which the ellipse of the on-edge test lies around an edge.
            const auto reachOf = [t](double l) {
                const double w = t + 1e-13 * l;
                return std::sqrt(l * w * 0.5 + w * w * 0.25);
            };
            const double reach = reachOf(edgeLength);
            const double near = 1.0 + cases.Uniform(-1e-3, 1e-3);
            const double s = cases.Below(3) == 0 ? cases.Uniform(-0.05, 1.05) : cases.Uniform(0.0, 1.0);
            const KVPoint2D foot = a + along * s;
            KVPoint2D p;
            switch (cases.Below(6)) {
                case 0: p = foot + normal * (t * near * (cases.Below(2) == 0 ? 1.0 : -1.0)); break;
                case 1: p = foot + normal * (reach * near); break;
                case 2: p = foot + normal * (1e-6 * edgeLength * s * near + t); break;
                case 3: {
                    // Beyond the bounds by about the longest edge's reach.
                    double minX, maxX, minY, maxY;
                    polygon.GetBounds(minX, maxX, minY, maxY);
                    double longest = 0.0;
                    for (size_t k = 0; k < n; ++k) {
                        const KVPoint2D& u = polygon.GetVertexPoint(k);
                        const KVPoint2D& w = polygon.GetVertexPoint(k + 1 == n ? 0 : k + 1);
                        longest = std::max(longest, std::fabs(w.x - u.x) + std::fabs(w.y - u.y));
                    }
                    const double beyond = reachOf(longest) * near;
                    p = foot;
                    switch (cases.Below(4)) {
                        case 0: p.x = maxX + beyond; break;
                        case 1: p.x = minX - beyond; break;
                        case 2: p.y = maxY + beyond; break;
                        default: p.y = minY - beyond; break;
                    }
                    break;
                }
                case 4: p = KVPoint2D(std::min(a.x, b.x) - reach * near, foot.y); break;
                default: p = KVPoint2D(std::max(a.x, b.x) + reach * near, foot.y); break;
            }
            ASSERT_TRUE(LocatesAsOld(polygon, p, tolerance));
        }
    }
}

// The values kept for a tolerance start out kept for none: a fresh outline's first query, at any
// tolerance (negative ones included), locates as the old computation does.
TEST(PolygonFastPathSideBySideTest, AFreshOutlinesFirstQueryAtAnyToleranceLocatesTheSame) {
    Cases cases(11);
    const double tolerances[] = {-1.0, -1e-7, 0.0, kDefaultTolerance, 1.0};
    for (size_t i = 0; i < 2000; ++i) {
        SCOPED_TRACE(i);
        const KVPolygon2D polygon = cases.Polygon();
        const KVPoint2D p = cases.Query(polygon);
        const double tolerance = tolerances[cases.Below(5)];
        KVPolygon2D fresh;
        for (size_t k = 0; k < polygon.GetVertexCount(); ++k) fresh.AddVertex(polygon.GetVertexPoint(k));
        ASSERT_TRUE(LocatesAsOld(fresh, p, tolerance));
    }
}
