// The foundation's 2D polygons and segments against Boost.Geometry, and far from the origin
// against exact rational arithmetic (CGAL's), where Boost's own raw-coordinate sums lose the
// digits. Random simple polygons are star-shaped about a random centre: sorted angles with
// radii between 0.2 and 1 of the size, in either order, so many are concave. Point location is
// compared only for points farther than the tolerance from the outline, segment crossings only
// for pairs not within a hair of touching or of running parallel.
#include <gtest/gtest.h>

#include <CGAL/Exact_rational.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/ring.hpp>
#include <boost/geometry/geometries/segment.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "foundation/math/KVLine2D.h"
#include "foundation/math/KVPolygon2D.h"
#include "Sanitizers.h"

using KVFC::Math::KVLine2D;
using KVFC::Math::KVPoint2D;
using KVFC::Math::KVPolygon2D;

namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
// Counter-clockwise and open, as our polygons are: a counter-clockwise ring has a positive area.
using BRing = bg::model::ring<BPoint, false, false>;
using BLine = bg::model::linestring<BPoint>;
using BSegment = bg::model::segment<BPoint>;
using Q = CGAL::Exact_rational;

// The sanitizers slow every module call down: fewer random cases there.
const int kCases = LeftToThePlainRun("the larger random sets; the smaller one runs the same code") ? 300 : 2000;
constexpr double kTol = 1e-7;

class PolygonOracle : public ::testing::Test {
protected:
    std::mt19937_64 fRandom{1212};

    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(fRandom); }
    double LogUniform(double low, double high) { return std::pow(10.0, Uniform(std::log10(low), std::log10(high))); }

    // A simple polygon of 3 to 40 vertices about `centre`, of radius about `size`.
    KVPolygon2D StarPolygon(const KVPoint2D& centre, double size) {
        const int n = 3 + static_cast<int>(Uniform(0, 38));
        std::vector<double> angles;
        // Well-separated angles keep the outline away from touching itself.
        while (static_cast<int>(angles.size()) < n) {
            const double a = Uniform(0, 2 * M_PI);
            bool apart = true;
            for (double b : angles) apart = apart && std::fabs(std::remainder(a - b, 2 * M_PI)) > 1e-2;
            if (apart) angles.push_back(a);
        }
        std::sort(angles.begin(), angles.end());
        if (Uniform(0, 1) < 0.5) std::reverse(angles.begin(), angles.end());
        KVPolygon2D polygon;
        for (double a : angles) {
            const double r = size * Uniform(0.2, 1);
            polygon.AddVertex(centre + KVPoint2D(std::cos(a), std::sin(a)) * r);
        }
        polygon.SetClosed(true);
        return polygon;
    }
};

BRing Ring(const KVPolygon2D& polygon) {
    BRing ring;
    for (size_t i = 0; i < polygon.GetVertexCount(); ++i)
        ring.push_back(BPoint(polygon.GetVertexPoint(i).x, polygon.GetVertexPoint(i).y));
    return ring;
}

BLine Outline(const KVPolygon2D& polygon) {
    BLine line;
    for (size_t i = 0; i <= polygon.GetVertexCount(); ++i) {
        const KVPoint2D& p = polygon.GetVertexPoint(i % polygon.GetVertexCount());
        line.push_back(BPoint(p.x, p.y));
    }
    return line;
}

// The exact area and centroid of the vertex doubles, rounded once at the end.
void ExactAreaAndCentroid(const KVPolygon2D& polygon, double& area, KVPoint2D& centroid) {
    const size_t n = polygon.GetVertexCount();
    Q twice = 0, sx = 0, sy = 0;
    for (size_t i = 0; i < n; ++i) {
        const KVPoint2D& a = polygon.GetVertexPoint(i);
        const KVPoint2D& b = polygon.GetVertexPoint((i + 1) % n);
        const Q c = Q(a.x) * Q(b.y) - Q(b.x) * Q(a.y);
        twice += c;
        sx += (Q(a.x) + Q(b.x)) * c;
        sy += (Q(a.y) + Q(b.y)) * c;
    }
    area = CGAL::to_double(twice / 2);
    centroid = KVPoint2D(CGAL::to_double(sx / (3 * twice)), CGAL::to_double(sy / (3 * twice)));
}

double Ulp(double value) { return std::nextafter(std::fabs(value), std::numeric_limits<double>::infinity()) - std::fabs(value); }

}  // namespace

TEST_F(PolygonOracle, AreaOrientationAndCentroidAgreeWithBoostGeometry) {
    for (int n = 0; n < kCases; ++n) {
        const double size = LogUniform(1e-4, 1e7);
        const KVPolygon2D polygon = StarPolygon(KVPoint2D(Uniform(-1, 1), Uniform(-1, 1)) * size, size);
        const BRing ring = Ring(polygon);
        const double area = bg::area(ring);
        EXPECT_NEAR(polygon.GetArea(), area, 1e-12 * std::fabs(area)) << "size " << size;
        EXPECT_EQ(polygon.IsClockwise(), area < 0) << "size " << size;
        BPoint centroid;
        bg::centroid(ring, centroid);
        const KVPoint2D ours = polygon.GetCentroid();
        EXPECT_NEAR(ours.x, centroid.x(), 1e-12 * size) << "size " << size;
        EXPECT_NEAR(ours.y, centroid.y(), 1e-12 * size) << "size " << size;
        if (HasFailure()) return;
    }
}

// Moved 1e6 to 1e9 away, a polygon of size 1 to 1000 keeps its area to a relative 1e-12 and its
// centroid to 1e-12 of its size (beyond the rounding of the centroid's own coordinates).
TEST_F(PolygonOracle, AreaAndCentroidFarFromTheOriginAgreeWithExactArithmetic) {
    int boostDrifts = 0;
    for (int n = 0; n < kCases; ++n) {
        const double size = LogUniform(1, 1e3);
        const double offset = LogUniform(1e6, 1e9);
        const double direction = Uniform(0, 2 * M_PI);
        const KVPoint2D centre = KVPoint2D(std::cos(direction), std::sin(direction)) * offset;
        const KVPolygon2D polygon = StarPolygon(centre, size);
        double area;
        KVPoint2D centroid;
        ExactAreaAndCentroid(polygon, area, centroid);
        EXPECT_NEAR(polygon.GetArea(), area, 1e-12 * std::fabs(area)) << "size " << size << ", offset " << offset;
        EXPECT_EQ(polygon.IsClockwise(), area < 0);
        const KVPoint2D ours = polygon.GetCentroid();
        EXPECT_NEAR(ours.x, centroid.x, 1e-12 * size + 2 * Ulp(centroid.x)) << "size " << size << ", offset " << offset;
        EXPECT_NEAR(ours.y, centroid.y, 1e-12 * size + 2 * Ulp(centroid.y)) << "size " << size << ", offset " << offset;
        if (std::fabs(bg::area(Ring(polygon)) - area) > 1e-12 * std::fabs(area)) ++boostDrifts;
        if (HasFailure()) return;
    }
    // Why the exact reference: on raw coordinates this far out the peer's area is off too.
    EXPECT_GT(boostDrifts, 0);
}

namespace {

// The fan's area added one triangle at a time into one running sum: the accuracy the area must
// keep, whatever order it adds the triangles in.
double OneRunningSumArea(const KVPolygon2D& polygon) {
    const size_t n = polygon.GetVertexCount();
    if (n < 3) return 0.0;
    const KVPoint2D& p0 = polygon.GetVertexPoint(0);
    double twice = 0.0;
    for (size_t i = 1; i + 1 < n; ++i) {
        const KVPoint2D a = polygon.GetVertexPoint(i) - p0, b = polygon.GetVertexPoint(i + 1) - p0;
        twice += a.x * b.y - a.y * b.x;
    }
    return 0.5 * twice;
}

Q ExactArea(const KVPolygon2D& polygon) {
    const size_t n = polygon.GetVertexCount();
    Q twice = 0;
    for (size_t i = 0; i < n; ++i) {
        const KVPoint2D& a = polygon.GetVertexPoint(i);
        const KVPoint2D& b = polygon.GetVertexPoint((i + 1) % n);
        twice += Q(a.x) * Q(b.y) - Q(b.x) * Q(a.y);
    }
    return twice / 2;
}

// Errors of the area and of the one running sum over a set of outlines, each divided by `scale`
// of its outline (the exact area, or the triangles' magnitudes where that is 0).
struct AreaErrors {
    double oursWorst = 0, oursTotal = 0, oneSumWorst = 0, oneSumTotal = 0;
    void Add(double ours, double oneSum) {
        oursWorst = std::max(oursWorst, ours);
        oneSumWorst = std::max(oneSumWorst, oneSum);
        oursTotal += ours;
        oneSumTotal += oneSum;
    }
};

}  // namespace

// Long outlines whose neighbouring fan triangles nearly cancel (a comb's teeth seen from a corner)
// and figure eights whose two lobes cancel exactly: the area is at least as accurate against the
// exact area as one running sum of the same triangles (over each set, on average and, on the
// combs, at worst), within 1e-12 of the exact area on combs of 100,002 vertices, and a figure
// eight is clockwise (its exact area is 0) whatever its rounded area.
TEST_F(PolygonOracle, AreaOnCombsAndFigureEightsIsAtLeastAsAccurateAsOneRunningSum) {
    // A saw-tooth comb of `teeth` teeth over a base of two vertices, listed from vertex `start`.
    const auto comb = [&](size_t teeth, const KVPoint2D& origin, size_t start) {
        const double width = LogUniform(1e-3, 10), height = LogUniform(0.1, 1e3);
        std::vector<KVPoint2D> outline{origin, origin + KVPoint2D(static_cast<double>(teeth) * width, 0)};
        for (size_t k = teeth; k-- > 0;) {
            const double x = static_cast<double>(k);
            outline.push_back(origin + KVPoint2D((x + Uniform(0.2, 0.8)) * width, height * Uniform(0.7, 1.3)));
            outline.push_back(origin + KVPoint2D(x * width, 0.1 * height * Uniform(0.7, 1.3)));
        }
        KVPolygon2D polygon;
        for (size_t k = 0; k < outline.size(); ++k) polygon.AddVertex(outline[(k + start) % outline.size()]);
        polygon.SetClosed(true);
        return polygon;
    };
    const auto judgeCombs = [&](const char* set, int count, size_t teeth) {
        AreaErrors errors;
        for (int n = 0; n < count; ++n) {
            const size_t size = teeth ? teeth : 2 + static_cast<size_t>(Uniform(0, 500));
            const KVPoint2D origin = n % 3 == 0 ? KVPoint2D(0, 0) : KVPoint2D(Uniform(-1e6, 1e6), Uniform(-1e6, 1e6));
            const KVPolygon2D polygon = comb(size, origin, static_cast<size_t>(Uniform(0, 2.0 * size + 2)));
            const double exact = CGAL::to_double(ExactArea(polygon)), area = polygon.GetArea();
            const double ours = std::fabs(area - exact) / std::fabs(exact);
            errors.Add(ours, std::fabs(OneRunningSumArea(polygon) - exact) / std::fabs(exact));
            if (teeth == 50000) {
                EXPECT_LT(ours, 1e-12) << set << " " << n;
                EXPECT_NEAR(area, OneRunningSumArea(polygon), 1e-12 * std::fabs(exact)) << set << " " << n;
            }
            EXPECT_FALSE(polygon.IsClockwise()) << set << " " << n;
        }
        EXPECT_LE(errors.oursWorst, errors.oneSumWorst) << set;
        EXPECT_LE(errors.oursTotal, errors.oneSumTotal) << set;
    };
    // The same sets in every build: a verdict over a set is not one over a part of it.
    judgeCombs("combs of 100,002 vertices", 8, 50000);
    judgeCombs("combs of 6 to 1,002 vertices", 300, 0);

    // A lobe on a 2^-20 grid right of an integer x, and its mirror image left of it, so that
    // every coordinate is exact: the lobes' areas cancel exactly, their triangles' roundings do
    // not.
    AreaErrors errors;
    int roundedPositive = 0;
    for (int n = 0; n < 300; ++n) {
        const auto grid = [](double v) { return std::ldexp(std::round(std::ldexp(v, 20)), -20); };
        const KVPoint2D crossing = n % 3 == 0 ? KVPoint2D(0, 0)
                                              : KVPoint2D(std::round(Uniform(-1e6, 1e6)), std::round(Uniform(-1e6, 1e6)));
        const double size = LogUniform(0.1, 1e3);
        const int k = 3 + static_cast<int>(Uniform(0, 1000));
        std::vector<KVPoint2D> lobe;
        for (int i = 1; i < k; ++i) {
            const double a = M_PI * i / k - M_PI / 2, r = size * Uniform(0.5, 1);
            lobe.emplace_back(grid(r * std::cos(a) + 1e-3 * size), grid(r * std::sin(a)));
        }
        std::vector<KVPoint2D> outline{crossing};
        for (const KVPoint2D& q : lobe) outline.push_back(crossing + q);
        outline.push_back(crossing);
        for (const KVPoint2D& q : lobe) outline.push_back(crossing + KVPoint2D(-q.x, q.y));
        const size_t start = static_cast<size_t>(Uniform(0, static_cast<double>(outline.size())));
        KVPolygon2D polygon;
        for (size_t i = 0; i < outline.size(); ++i) polygon.AddVertex(outline[(i + start) % outline.size()]);
        polygon.SetClosed(true);
        ASSERT_EQ(ExactArea(polygon), 0);
        double magnitude = 0.0;
        for (size_t i = 1; i + 1 < polygon.GetVertexCount(); ++i)
            magnitude += std::fabs((polygon.GetVertexPoint(i) - polygon.GetVertexPoint(0))
                                       .CrossProduct(polygon.GetVertexPoint(i + 1) - polygon.GetVertexPoint(0)));
        errors.Add(std::fabs(polygon.GetArea()) / magnitude, std::fabs(OneRunningSumArea(polygon)) / magnitude);
        roundedPositive += polygon.GetArea() > 0.0;
        EXPECT_TRUE(polygon.IsClockwise()) << "figure eight " << n << " of " << polygon.GetVertexCount() << " vertices";
        if (HasFailure()) return;
    }
    EXPECT_LE(errors.oursTotal, errors.oneSumTotal) << "figure eights";
    // The rounding leaves many of them a hair above 0: the orientation does not follow it.
    EXPECT_GT(roundedPositive, 30);
}

TEST_F(PolygonOracle, PointLocationAgreesAwayFromTheOutline) {
    int compared = 0;
    for (int n = 0; n < kCases; ++n) {
        const double size = LogUniform(1e-4, 1e7);
        const KVPolygon2D polygon = StarPolygon(KVPoint2D(Uniform(-1, 1), Uniform(-1, 1)) * size, size);
        const BRing ring = Ring(polygon);
        const BLine outline = Outline(polygon);
        for (int k = 0; k < 8; ++k) {
            const KVPoint2D p = KVPoint2D(polygon.GetVertexAverage()) +
                                KVPoint2D(Uniform(-1.2, 1.2), Uniform(-1.2, 1.2)) * size;
            const BPoint b(p.x, p.y);
            const double distance = bg::distance(b, outline);
            if (!(distance > 10 * kTol + 1e-12 * size)) continue;
            ++compared;
            const bool inside = bg::within(b, ring);
            EXPECT_EQ(polygon.IsPtInside(p, kTol), inside) << "size " << size << " at " << p.x << " " << p.y;
            bool onEdge, located;
            polygon.GetPtLocation(p, onEdge, located, kTol);
            EXPECT_FALSE(onEdge);
            EXPECT_EQ(located, inside);
            bool nearEdge, detailInside;
            int32_t edge = -1;
            KVPoint2D closest;
            const bool found = polygon.GetPtLocationDetail(p, nearEdge, detailInside, edge, closest, kTol);
            EXPECT_EQ(found, inside);
            EXPECT_FALSE(nearEdge);
            EXPECT_EQ(detailInside, inside);
            // Inside, the closest outline point is the true one, a corner as often as not.
            if (inside) {
                EXPECT_NEAR(p.DistanceTo(closest), distance, 1e-12 * size) << "size " << size;
            }
        }
        if (HasFailure()) return;
    }
    EXPECT_GT(compared, kCases * 4);
}

TEST_F(PolygonOracle, SegmentIntersectionsAgreeWithin1e9) {
    int crossings = 0, compared = 0;
    for (int n = 0; n < kCases * 5; ++n) {
        // The crossing routines take their tolerance on the parameters and on the cross product
        // of the two directions, an area: below about 1e-1 every pair reads as parallel.
        const double size = LogUniform(1e-1, 1e7);
        auto point = [&] { return KVPoint2D(Uniform(-1, 1), Uniform(-1, 1)) * size; };
        const KVLine2D a(point(), point()), b(point(), point());
        const BSegment sa(BPoint(a.GetStart().x, a.GetStart().y), BPoint(a.GetEnd().x, a.GetEnd().y));
        const BSegment sb(BPoint(b.GetStart().x, b.GetStart().y), BPoint(b.GetEnd().x, b.GetEnd().y));
        // Away from the bands: no end within a hair of the other segment, no near-parallel pair.
        const KVPoint2D da = a.GetEnd() - a.GetStart(), db = b.GetEnd() - b.GetStart();
        if (std::fabs(da.CrossProduct(db)) < 1e-3 * da.GetLength() * db.GetLength()) continue;
        const double hair = 1e-6 * std::max(da.GetLength(), db.GetLength());
        if (bg::distance(sa.first, sb) < hair || bg::distance(sa.second, sb) < hair ||
            bg::distance(sb.first, sa) < hair || bg::distance(sb.second, sa) < hair)
            continue;
        ++compared;
        const bool expected = bg::intersects(sa, sb);
        KVPoint2D ours;
        EXPECT_EQ(a.IntersectSegments(b, ours), expected) << "size " << size;
        EXPECT_EQ(KVLine2D::DoSegmentsCross(a.GetStart(), a.GetEnd(), b.GetStart(), b.GetEnd(), kTol), expected);
        if (expected) {
            ++crossings;
            std::vector<BPoint> points;
            bg::intersection(sa, sb, points);
            ASSERT_EQ(points.size(), 1u);
            EXPECT_NEAR(ours.x, points[0].x(), 1e-9 * size) << "size " << size;
            EXPECT_NEAR(ours.y, points[0].y(), 1e-9 * size) << "size " << size;
        }
        if (HasFailure()) return;
    }
    EXPECT_GT(crossings, compared / 10);
}
