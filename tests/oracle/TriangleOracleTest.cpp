// Triangle-triangle and segment-triangle answers of the foundation geometry against CGAL's exact
// kernel. Random pairs are drawn away from the tolerance bands: a pair is skipped when any
// orientation that decides it (every four of its points) is within a margin of zero, or when a
// triangle is nearly flat. The crafted cases sit exactly on those bands (an edge through a corner,
// shared corners, coplanar containment and touching); their coordinates are small integers, so
// the doubles are exact, and each case is checked under several integer maps, every start vertex,
// both orientations and both argument orders.
#include <gtest/gtest.h>

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/intersections.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/math/KVLine3D.h"
#include "foundation/math/KVPolygon3D.h"
#include "Sanitizers.h"

using KVFC::Math::KVLine3D;
using KVFC::Math::KVPoint3D;
using KVFC::Math::KVPolygon3D;

namespace {

using K = CGAL::Exact_predicates_exact_constructions_kernel;
using P = KVPoint3D;
using Tri = std::array<P, 3>;

// The sanitizers slow every module call down: fewer random pairs there.
const int kRandomPairs = LeftToThePlainRun("the larger random sets; the smaller one runs the same code") ? 25000 : 100000;
constexpr double kTol = 1e-7;
constexpr double kAngle = 1e-7;
// Smallest |orientation| / (product of the three edge lengths from the first point), about the
// sine of the angle that the fourth point makes with the plane of the other three. The widest band
// is the point-in-triangle test's: it sums angles, and a point at a height h over the face falls
// short of a full turn only by about (h / size)^2, so heights up to a few 1e-4 of the size pass
// an angle tolerance of 1e-7.
constexpr double kMargin = 1e-3;
// How close a computed piece must come to the exact one.
constexpr double kPieceTolerance = 1e-9;

K::Point_3 Exact(const P& p) { return K::Point_3(p.x, p.y, p.z); }
K::Triangle_3 Exact(const Tri& t) { return K::Triangle_3(Exact(t[0]), Exact(t[1]), Exact(t[2])); }
K::Segment_3 Exact(const KVLine3D& s) { return K::Segment_3(Exact(s.GetStart()), Exact(s.GetEnd())); }
P Approx(const K::Point_3& p) { return P(CGAL::to_double(p.x()), CGAL::to_double(p.y()), CGAL::to_double(p.z())); }

double RelativeOrientation(const P& a, const P& b, const P& c, const P& d) {
    const P u = b - a, v = c - a, w = d - a;
    const double scale = u.GetLength() * v.GetLength() * w.GetLength();
    return scale == 0.0 ? 0.0 : std::fabs(u.CrossProduct(v).DotProduct(w)) / scale;
}

// The smallest of those measures over every four of the points, and the sine of the smallest
// corner angle at the first point of the first three (a triangle).
double ClosestToTheBands(const std::vector<P>& points) {
    const P& a = points[0];
    const P u = points[1] - a, v = points[2] - a;
    double closest = u.CrossProduct(v).GetLength() / (u.GetLength() * v.GetLength());
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            for (size_t k = j + 1; k < n; ++k)
                for (size_t l = k + 1; l < n; ++l)
                    closest = std::min(closest, RelativeOrientation(points[i], points[j], points[k], points[l]));
    return closest;
}

std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A random pair by its number, with how close it came to the bands.
std::string Pair(int n, double closest) { return "pair " + std::to_string(n) + " (" + Number(closest) + "): "; }

std::string Describe(std::initializer_list<P> points) {
    std::ostringstream out;
    out.precision(17);
    for (const P& p : points) out << "(" << p.x << ", " << p.y << ", " << p.z << ") ";
    return out.str();
}

// The exact common piece of two non-coplanar figures as its two ends (equal for a point).
template <class A, class B>
bool ExactPiece(const A& a, const B& b, P& first, P& second) {
    const auto result = CGAL::intersection(a, b);
    if (!result) return false;
    if (const K::Point_3* point = boost::get<K::Point_3>(&*result)) {
        first = second = Approx(*point);
        return true;
    }
    if (const K::Segment_3* segment = boost::get<K::Segment_3>(&*result)) {
        first = Approx(segment->source());
        second = Approx(segment->target());
        return true;
    }
    return false;
}

bool SamePiece(const KVLine3D& line, const P& a, const P& b) {
    const P &s = line.GetStart(), &e = line.GetEnd();
    return (s.IsNear(a, kPieceTolerance) && e.IsNear(b, kPieceTolerance)) ||
           (s.IsNear(b, kPieceTolerance) && e.IsNear(a, kPieceTolerance));
}

class Sampler {
public:
    explicit Sampler(uint64_t seed) : fEngine(seed) {}
    P Point() { return P(fCoordinate(fEngine), fCoordinate(fEngine), fCoordinate(fEngine)); }

private:
    std::mt19937_64 fEngine;
    std::uniform_real_distribution<double> fCoordinate{-1.0, 1.0};
};

// A few mismatches are printed in full; the rest only counted.
struct Mismatches {
    int count = 0;
    void Report(const std::string& what) {
        if (++count <= 10) ADD_FAILURE() << what;
    }
};

}  // namespace

TEST(GeometryOracleTest, RandomTrianglePairsAgreeWithTheExactKernel) {
    Sampler sampler(0x51ab0c5);
    int checked = 0, meeting = 0, pieces = 0;
    Mismatches answers, shapes;
    for (int n = 0; n < kRandomPairs; ++n) {
        const Tri a{sampler.Point(), sampler.Point(), sampler.Point()};
        const Tri b{sampler.Point(), sampler.Point(), sampler.Point()};
        const double closest = std::min(ClosestToTheBands({a[0], a[1], a[2], b[0], b[1], b[2]}),
                                        ClosestToTheBands({b[0], b[1], b[2], a[0]}));
        if (closest < kMargin) continue;
        ++checked;
        const K::Triangle_3 ea = Exact(a), eb = Exact(b);
        const bool expected = CGAL::do_intersect(ea, eb);
        meeting += expected;
        KVLine3D out;
        const bool found = KVPolygon3D::IntersectTriangles(a[0], a[1], a[2], b[0], b[1], b[2], out, kTol, kAngle);
        const bool tested = KVPolygon3D::DoTrianglesIntersect(a[0], a[1], a[2], b[0], b[1], b[2], kTol, kAngle);
        if (found != expected || tested != expected) {
            answers.Report(Pair(n, closest) + "exact " + std::to_string(expected) + ", intersect " +
                           std::to_string(found) + ", test " + std::to_string(tested) + ": " +
                           Describe({a[0], a[1], a[2], b[0], b[1], b[2]}));
            continue;
        }
        P first, second;
        if (!found || !ExactPiece(ea, eb, first, second)) continue;
        ++pieces;
        if (!SamePiece(out, first, second))
            shapes.Report(Pair(n, closest) + "piece " + Describe({out.GetStart(), out.GetEnd()}) +
                          "exact " + Describe({first, second}));
    }
    EXPECT_EQ(answers.count, 0);
    EXPECT_EQ(shapes.count, 0);
    // The draw keeps most pairs and a fair share of both answers.
    EXPECT_GT(checked, kRandomPairs * 8 / 10);
    EXPECT_GT(meeting, checked / 10);
    EXPECT_LT(meeting, checked * 9 / 10);
    RecordProperty("checked", checked);
    RecordProperty("meeting", meeting);
    RecordProperty("pieces", pieces);
}

TEST(GeometryOracleTest, RandomSegmentTrianglePairsAgreeWithTheExactKernel) {
    Sampler sampler(0x5e67);
    int checked = 0, meeting = 0;
    Mismatches answers, shapes;
    for (int n = 0; n < kRandomPairs; ++n) {
        const Tri t{sampler.Point(), sampler.Point(), sampler.Point()};
        const KVLine3D s(sampler.Point(), sampler.Point());
        const double closest = ClosestToTheBands({t[0], t[1], t[2], s.GetStart(), s.GetEnd()});
        if (closest < kMargin) continue;
        ++checked;
        const K::Triangle_3 et = Exact(t);
        const K::Segment_3 es = Exact(s);
        const bool expected = CGAL::do_intersect(es, et);
        meeting += expected;
        KVLine3D out;
        bool overlap = true;
        const bool found = s.IntersectTriangle(t[0], t[1], t[2], out, overlap, kTol, kAngle);
        const bool tested = s.DoesIntersectTriangle(t[0], t[1], t[2], kTol, kAngle);
        if (found != expected || tested != expected) {
            answers.Report(Pair(n, closest) + "exact " + std::to_string(expected) + ", intersect " +
                           std::to_string(found) + ", test " + std::to_string(tested) + ": " +
                           Describe({t[0], t[1], t[2], s.GetStart(), s.GetEnd()}));
            continue;
        }
        P first, second;
        if (!found || !ExactPiece(es, et, first, second)) continue;
        if (overlap || !SamePiece(out, first, second))
            shapes.Report(Pair(n, closest) + "piece " + Describe({out.GetStart(), out.GetEnd()}) +
                          "exact " + Describe({first, second}));
    }
    EXPECT_EQ(answers.count, 0);
    EXPECT_EQ(shapes.count, 0);
    EXPECT_GT(checked, kRandomPairs * 8 / 10);
    EXPECT_GT(meeting, checked / 20);
    EXPECT_LT(meeting, checked * 9 / 10);
}

// ---- crafted degenerate cases --------------------------------------------------------------------

namespace {

// Integer affine maps: the doubles stay exact, and planes and lines that meet exactly still do.
struct Map {
    int m[3][3];
    int t[3];
    P operator()(const P& p) const {
        double r[3];
        for (int i = 0; i < 3; ++i) r[i] = m[i][0] * p.x + m[i][1] * p.y + m[i][2] * p.z + t[i];
        return P(r[0], r[1], r[2]);
    }
};

const Map kMaps[] = {
    {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}},
    {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {3, -2, 5}},       // axes swapped round: the floor becomes a wall
    {{{1, 2, 0}, {0, 1, -1}, {1, 0, 1}}, {-7, 1, 2}},      // oblique
    {{{-2, 1, 3}, {1, -1, 2}, {3, 2, -1}}, {11, -13, 4}},  // oblique, mirrored
};

// Each start vertex and both orientations.
std::vector<Tri> Variants(const Tri& t) {
    std::vector<Tri> out;
    for (int start = 0; start < 3; ++start) {
        out.push_back({t[start], t[(start + 1) % 3], t[(start + 2) % 3]});
        out.push_back({t[start], t[(start + 2) % 3], t[(start + 1) % 3]});
    }
    return out;
}

Tri Apply(const Map& map, const Tri& t) { return {map(t[0]), map(t[1]), map(t[2])}; }

struct TriangleCase {
    const char* name;
    Tri a, b;
};

struct SegmentCase {
    const char* name;
    Tri t;
    P s0, s1;
};

const Tri kFloor{P(0, 0, 0), P(4, 0, 0), P(0, 4, 0)};

const TriangleCase kTriangleCases[] = {
    {"crossing", kFloor, {P(1, 1, -1), P(1, 1, 1), P(3, 1, 0)}},
    {"an edge through a corner", kFloor, {P(0, 0, -1), P(0, 0, 1), P(-3, -3, 0)}},
    {"an edge through a corner, apart otherwise", kFloor, {P(0, 0, -1), P(0, 0, 1), P(-3, -1, 0)}},
    {"an edge across an edge", kFloor, {P(2, -1, -1), P(2, 1, 1), P(2, -3, 2)}},
    {"a corner on the other plane, inside", kFloor, {P(1, 1, 0), P(2, 1, -2), P(1, 2, 3)}},
    {"a corner on the other plane, outside", kFloor, {P(3, 3, 0), P(3, 4, -2), P(4, 3, 3)}},
    {"a shared corner", kFloor, {P(4, 0, 0), P(5, 1, 1), P(5, -1, 2)}},
    {"a shared corner, the other through the face", kFloor, {P(4, 0, 0), P(0, 1, -1), P(1, 0, 2)}},
    {"a shared edge, folded", kFloor, {P(4, 0, 0), P(0, 4, 0), P(4, 4, 3)}},
    {"coplanar, one inside the other", kFloor, {P(1, 1, 0), P(2, 1, 0), P(1, 2, 0)}},
    {"coplanar, the same triangle", kFloor, kFloor},
    {"coplanar, overlapping", kFloor, {P(3, -1, 0), P(5, -1, 0), P(3, 1, 0)}},
    {"coplanar, crossing edges without corners inside", kFloor, {P(-1, 1, 0), P(5, 1, 0), P(2, -2, 0)}},
    {"coplanar, a corner touching an edge", kFloor, {P(2, 2, 0), P(5, 2, 0), P(2, 5, 0)}},
    {"coplanar, a shared corner", kFloor, {P(4, 0, 0), P(6, 0, 0), P(5, 1, 0)}},
    {"coplanar, edges along one line", kFloor, {P(4, 0, 0), P(6, 0, 0), P(5, -1, 0)}},
    {"coplanar, apart", kFloor, {P(3, 3, 0), P(5, 3, 0), P(3, 5, 0)}},
    {"coplanar, apart along one line", kFloor, {P(5, 0, 0), P(7, 0, 0), P(6, -1, 0)}},
    {"parallel planes", kFloor, {P(0, 0, 1), P(4, 0, 1), P(0, 4, 1)}},
    {"piercing the plane outside", kFloor, {P(3, 3, -1), P(3, 3, 1), P(5, 3, 0)}},
};

const SegmentCase kSegmentCases[] = {
    {"through the face", kFloor, P(1, 1, -1), P(1, 1, 1)},
    {"through a corner", kFloor, P(4, 0, -1), P(4, 0, 1)},
    {"through an edge", kFloor, P(2, 0, -1), P(2, 0, 1)},
    {"ending on the face", kFloor, P(1, 1, 0), P(1, 1, 2)},
    {"ending at a corner", kFloor, P(0, 4, 0), P(-1, 5, 3)},
    {"passing beside a corner", kFloor, P(5, 0, -1), P(5, 0, 1)},
    {"in the plane, through a corner", kFloor, P(7, -1, 0), P(-2, 2, 0)},
    {"in the plane, from an edge inwards", kFloor, P(2, 0, 0), P(2, 5, 0)},
    {"in the plane, from an edge outwards", kFloor, P(2, 0, 0), P(2, -5, 0)},
    {"in the plane, along an edge", kFloor, P(-1, 0, 0), P(6, 0, 0)},
    {"in the plane, touching a corner from outside", kFloor, P(3, -1, 0), P(5, 1, 0)},
    {"in the plane, inside", kFloor, P(1, 1, 0), P(2, 1, 0)},
    {"in the plane, apart", kFloor, P(3, 3, 0), P(5, 1, 0)},
    {"in the plane, on the edge's line beyond", kFloor, P(5, 0, 0), P(6, 0, 0)},
    {"parallel above", kFloor, P(1, 1, 1), P(2, 1, 1)},
    {"above, ending over the face", kFloor, P(1, 1, 1), P(1, 1, 3)},
};

}  // namespace

TEST(GeometryOracleTest, CraftedTrianglePairsAgreeWithTheExactKernel) {
    Mismatches mismatches;
    int checked = 0;
    for (const TriangleCase& c : kTriangleCases) {
        for (const Map& map : kMaps) {
            for (const Tri& a : Variants(Apply(map, c.a))) {
                for (const Tri& b : Variants(Apply(map, c.b))) {
                    const bool expected = CGAL::do_intersect(Exact(a), Exact(b));
                    for (const bool swapped : {false, true}) {
                        const Tri& x = swapped ? b : a;
                        const Tri& y = swapped ? a : b;
                        KVLine3D out;
                        const bool found =
                            KVPolygon3D::IntersectTriangles(x[0], x[1], x[2], y[0], y[1], y[2], out, kTol, kAngle);
                        const bool tested =
                            KVPolygon3D::DoTrianglesIntersect(x[0], x[1], x[2], y[0], y[1], y[2], kTol, kAngle);
                        ++checked;
                        if (found != expected || tested != expected)
                            mismatches.Report(std::string(c.name) + ": exact " + std::to_string(expected) +
                                              ", intersect " + std::to_string(found) + ", test " +
                                              std::to_string(tested) + ": " +
                                              Describe({x[0], x[1], x[2], y[0], y[1], y[2]}));
                    }
                }
            }
        }
    }
    EXPECT_EQ(mismatches.count, 0) << "of " << checked;
}

TEST(GeometryOracleTest, CraftedSegmentTrianglePairsAgreeWithTheExactKernel) {
    Mismatches answers, shapes;
    for (const SegmentCase& c : kSegmentCases) {
        for (const Map& map : kMaps) {
            for (const Tri& t : Variants(Apply(map, c.t))) {
                for (const bool reversed : {false, true}) {
                    const KVLine3D s = reversed ? KVLine3D(map(c.s1), map(c.s0)) : KVLine3D(map(c.s0), map(c.s1));
                    const K::Segment_3 es = Exact(s);
                    const K::Triangle_3 et = Exact(t);
                    const bool expected = CGAL::do_intersect(es, et);
                    KVLine3D out;
                    bool overlap;
                    const bool found = s.IntersectTriangle(t[0], t[1], t[2], out, overlap, kTol, kAngle);
                    const bool tested = s.DoesIntersectTriangle(t[0], t[1], t[2], kTol, kAngle);
                    const std::string what = std::string(c.name) + ": " + Describe({t[0], t[1], t[2]}) + "segment " +
                                             Describe({s.GetStart(), s.GetEnd()});
                    if (found != expected || tested != expected) {
                        answers.Report(what + ": exact " + std::to_string(expected) + ", intersect " +
                                       std::to_string(found) + ", test " + std::to_string(tested));
                        continue;
                    }
                    // The piece: a point, or the part of a coplanar segment inside the triangle.
                    P first, second;
                    if (found && ExactPiece(es, et, first, second) && !SamePiece(out, first, second))
                        shapes.Report(what + ": piece " + Describe({out.GetStart(), out.GetEnd()}) + "exact " +
                                      Describe({first, second}));
                }
            }
        }
    }
    EXPECT_EQ(answers.count, 0);
    EXPECT_EQ(shapes.count, 0);
}
