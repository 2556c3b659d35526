// The foundation geometry beside its peers, operation by operation: vectors and matrices beside
// Eigen; 2D polygon measures, point location, bounds and segment crossings beside Boost.Geometry;
// area, point location and offset beside Clipper; triangle and segment-triangle intersection
// beside CGAL (filtered and exact kernels). Each benchmark is named BM_<operation>_<library> and
// takes the size (vertices, or elements of a batch) as its argument, so that pairs with the same
// operation and size do the same work and the ratio of their times is what matters. Differences
// in what a pair computes are noted beside it.
//
// The ratios scripts/bench.sh shows, with their goals:
// ratio: BM_TransformPoints_KV / BM_TransformPoints_Eigen <= 1.5
// ratio: BM_MatrixProduct_KV / BM_MatrixProduct_Eigen <= 1.5
// ratio: BM_MatrixInverse_KV / BM_MatrixInverse_Eigen <= 1.5
// ratio: BM_PolygonArea_KV / BM_PolygonArea_Boost <= 1.0 @ 1000,100000
// ratio: BM_PolygonArea_KV / BM_PolygonArea_Clipper
// ratio: BM_PointInPolygon_KV / BM_PointInPolygon_Boost <= 1.0
// ratio: BM_PointInPolygon_KV / BM_PointInPolygon_Clipper <= 2.0
// ratio: BM_PointInPolygon_KV3D / BM_PointInPolygon_Boost
// ratio: BM_PolygonSelfIntersection_KV / BM_PolygonSelfIntersection_Boost <= 2.0 @ 1000,100000 growth nlogn
// ratio: BM_LinePlane_KV / BM_LinePlane_Eigen <= 2.0
// ratio: BM_PointPlane_KV / BM_PointPlane_Eigen <= 2.0
// ratio: BM_PointPlaneCount_KV / BM_PointPlaneCount_Eigen
// ratio: BM_VectorCrossNormalizeDot_KV / BM_VectorCrossNormalizeDot_Eigen
// ratio: BM_PolygonPerimeter_KV / BM_PolygonPerimeter_Boost
// ratio: BM_PolygonCentroid_KV / BM_PolygonCentroid_Boost
// ratio: BM_PolygonBounds_KV / BM_PolygonBounds_Boost
// ratio: BM_Polygon3DBounds_KV / BM_Polygon3DBounds_Eigen
// ratio: BM_PolygonOffset_KV / BM_PolygonOffset_Clipper
// ratio: BM_SegmentIntersection_KV / BM_SegmentIntersection_Boost
// ratio: BM_SegmentTest_KV / BM_SegmentTest_Boost
// ratio: BM_Polygon3DArea_KV / BM_Polygon3DArea_Eigen
// ratio: BM_Polygon3DNewellNormal_KV / BM_Polygon3DNewellNormal_Eigen
// ratio: BM_TriangleTest_KV / BM_TriangleTest_CgalEpick
// ratio: BM_TriangleIntersection_KV / BM_TriangleIntersection_CgalEpick
// ratio: BM_SegmentTriangleTest_KV / BM_SegmentTriangleTest_CgalEpick
// Heap policy: the default allocator, as glibc starts it, for every row (nothing set).
#include <benchmark/benchmark.h>

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/intersections.h>
#include <Eigen/Dense>
#include <Eigen/Geometry>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/geometries/segment.hpp>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BenchCheck.h"
#include "foundation/math/KVBoundingCube.h"
#include "foundation/math/KVLine2D.h"
#include "foundation/math/KVLine3D.h"
#include "foundation/math/KVPolygon2D.h"
#include "foundation/math/KVPolygon3D.h"
#include "foundation/math/KVTransformMatrix.h"

namespace {

namespace bg = boost::geometry;
using KVFC::Math::KVBoundingCube;
using KVFC::Math::KVLine2D;
using KVFC::Math::KVLine3D;
using KVFC::Math::KVPoint2D;
using KVFC::Math::KVPoint3D;
using KVFC::Math::KVPolygon2D;
using KVFC::Math::KVPolygon3D;
using KVFC::Math::KVTransformMatrix;

using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint, false, true>;  // counter-clockwise, closed
using BgSegment = bg::model::segment<BgPoint>;
using BgBox = bg::model::box<BgPoint>;
using Epick = CGAL::Exact_predicates_inexact_constructions_kernel;
using Epeck = CGAL::Exact_predicates_exact_constructions_kernel;

constexpr double kTol = 1e-7;
constexpr double kAngle = 1e-7;
constexpr double kClipperScale = 1e6;  // Clipper works on 64-bit integers

std::mt19937_64& Engine() {
    static std::mt19937_64 engine(20240601);
    return engine;
}

double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(Engine()); }

// A simple counter-clockwise star-shaped outline of n vertices around the origin, radius 0.7..1.3.
std::vector<KVPoint2D> Star(size_t n) {
    std::vector<KVPoint2D> points;
    for (size_t i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n);
        const double r = 1.0 + 0.3 * std::sin(7.0 * a);
        points.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return points;
}

KVPolygon2D OurPolygon(size_t n) {
    KVPolygon2D polygon;
    for (const KVPoint2D& p : Star(n)) polygon.AddVertex(p);
    polygon.SetClosed(true);
    return polygon;
}

BgPolygon BoostPolygon(size_t n) {
    BgPolygon polygon;
    for (const KVPoint2D& p : Star(n)) bg::append(polygon.outer(), BgPoint(p.x, p.y));
    bg::append(polygon.outer(), polygon.outer().front());
    return polygon;
}

ClipperLib::Path ClipperPath(size_t n) {
    ClipperLib::Path path;
    for (const KVPoint2D& p : Star(n))
        path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * kClipperScale)),
                          static_cast<ClipperLib::cInt>(std::llround(p.y * kClipperScale)));
    return path;
}

// Points of a 3x3 grid over the outline's box: a mix of inside and outside.
std::vector<KVPoint2D> Queries() {
    std::vector<KVPoint2D> q;
    for (double x : {-0.9, 0.1, 0.95})
        for (double y : {-0.9, 0.05, 0.95}) q.emplace_back(x, y);
    return q;
}

int64_t Size(const benchmark::State& state) { return state.range(0); }

// ---- the checks of the rows with goals ----------------------------------------------------------
// Before a row with a goal times anything, ours and its peer compute the same answers on the same
// input, once a size and outside the timing: equal answers for the predicates, numbers within a
// relative 1e-9 for the measures and constructions.

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

bool NearPoint(const KVPoint3D& a, const Eigen::Vector3d& b) { return Near(a.x, b.x()) && Near(a.y, b.y()) && Near(a.z, b.z()); }

KVTransformMatrix SomeMatrix();
Eigen::Affine3d SomeAffine();
std::vector<KVPoint3D> TiltedStar(size_t n);
Eigen::Hyperplane<double, 3> EigenPlane();

// Points of their own for the checks, the same for both sides.
std::vector<KVPoint3D> CheckPoints(size_t n) {
    std::mt19937_64 engine(7);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<KVPoint3D> points;
    for (size_t i = 0; i < n; ++i) {
        const double x = u(engine), y = u(engine), z = u(engine);
        points.emplace_back(x, y, z);
    }
    return points;
}

// The answer of one check by name and size, computed at the first ask. The size is the caller's:
// a row without arguments (the matrices) has no range to read.
template <class Check>
bool CheckedOnce(benchmark::State& state, const char* name, int64_t size, Check check) {
    static std::map<std::pair<std::string, int64_t>, bool> checked;
    const auto key = std::make_pair(std::string(name), size);
    auto known = checked.find(key);
    if (known == checked.end()) known = checked.emplace(key, check(static_cast<size_t>(size))).first;
    return SameResultOrSkip(state, known->second, "ours and the peer give different answers");
}

bool SameTransforms(benchmark::State& state) {
    return CheckedOnce(state, "transform", Size(state), [](size_t n) {
        std::vector<KVPoint3D> ours = CheckPoints(n);
        SomeMatrix().TransformPoints(ours);
        const Eigen::Affine3d m = SomeAffine();
        const std::vector<KVPoint3D> in = CheckPoints(n);
        for (size_t i = 0; i < n; ++i)
            if (!NearPoint(ours[i], m * Eigen::Vector3d(in[i].x, in[i].y, in[i].z))) return false;
        return true;
    });
}

// The product and the inverse move points as Eigen's do.
bool SameMatrices(benchmark::State& state) {
    return CheckedOnce(state, "matrices", 0, [](size_t) {
        const KVTransformMatrix product = SomeMatrix() * SomeMatrix(), inverse = SomeMatrix().GetInverse();
        const Eigen::Affine3d eigenProduct = SomeAffine() * SomeAffine(), eigenInverse = SomeAffine().inverse(Eigen::Affine);
        for (const KVPoint3D& p : CheckPoints(16)) {
            const Eigen::Vector3d e(p.x, p.y, p.z);
            if (!NearPoint(product.TransformPoint(p), eigenProduct * e) || !NearPoint(inverse.TransformPoint(p), eigenInverse * e))
                return false;
        }
        return true;
    });
}

bool SameArea(benchmark::State& state) {
    return CheckedOnce(state, "area", Size(state), [](size_t n) { return Near(OurPolygon(n).GetArea(), bg::area(BoostPolygon(n))); });
}

// The nine queries are inside or outside for both (none lies on the outline).
bool SameInsideBoost(benchmark::State& state) {
    return CheckedOnce(state, "inside boost", Size(state), [](size_t n) {
        const KVPolygon2D ours = OurPolygon(n);
        const BgPolygon peer = BoostPolygon(n);
        for (const KVPoint2D& q : Queries())
            if (ours.IsPtInside(q, kTol) != bg::within(BgPoint(q.x, q.y), peer)) return false;
        return true;
    });
}

bool SameInsideClipper(benchmark::State& state) {
    return CheckedOnce(state, "inside clipper", Size(state), [](size_t n) {
        const KVPolygon2D ours = OurPolygon(n);
        const ClipperLib::Path peer = ClipperPath(n);
        for (const KVPoint2D& q : Queries()) {
            const ClipperLib::IntPoint p(static_cast<ClipperLib::cInt>(q.x * kClipperScale),
                                         static_cast<ClipperLib::cInt>(q.y * kClipperScale));
            if (ours.IsPtInside(q, kTol) != (ClipperLib::PointInPolygon(p, peer) == 1)) return false;
        }
        return true;
    });
}

bool SameSelfIntersection(benchmark::State& state) {
    return CheckedOnce(state, "self-intersection", Size(state), [](size_t n) {
        return OurPolygon(n).IsSelfIntersecting(false) == bg::intersects(BoostPolygon(n));
    });
}

// Every line meets the plane at the same point (ours takes the direction as it is, Eigen's line
// its unit direction: the same point).
bool SameLinePlane(benchmark::State& state) {
    return CheckedOnce(state, "line plane", Size(state), [](size_t n) {
        const KVPolygon3D polygon(TiltedStar(16));
        const Eigen::Hyperplane<double, 3> plane = EigenPlane();
        const std::vector<KVPoint3D> points = CheckPoints(2 * n);
        for (size_t i = 0; i < n; ++i) {
            const KVPoint3D o(points[2 * i].x, points[2 * i].y, 5), d(points[2 * i + 1].x, points[2 * i + 1].y, -1);
            KVPoint3D hit;
            const Eigen::ParametrizedLine<double, 3> line(Eigen::Vector3d(o.x, o.y, o.z), Eigen::Vector3d(d.x, d.y, d.z).normalized());
            if (!polygon.IntersectRay(o, d, hit, kTol) || !NearPoint(hit, line.intersectionPoint(plane))) return false;
        }
        return true;
    });
}

// The distances are Eigen's: ours are negative on our normal's side, and Eigen's plane through the
// star's first corners has its normal the other way, so the two signs agree.
bool SamePointPlane(benchmark::State& state) {
    return CheckedOnce(state, "point plane", Size(state), [](size_t n) {
        const KVPolygon3D polygon(TiltedStar(16));
        const Eigen::Hyperplane<double, 3> plane = EigenPlane();
        for (const KVPoint3D& p : CheckPoints(n))
            if (!Near(polygon.GetDistanceToPlane(p), plane.signedDistance(Eigen::Vector3d(p.x, p.y, p.z)))) return false;
        return true;
    });
}

// ---- vectors and matrices beside Eigen ---------------------------------------------------------

// unit(a x b) . c over a batch of vectors.
void BM_VectorCrossNormalizeDot_KV(benchmark::State& state) {
    std::vector<KVPoint3D> a, b, c;
    for (int64_t i = 0; i < Size(state); ++i) {
        a.emplace_back(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
        b.emplace_back(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
        c.emplace_back(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
    }
    for (auto _ : state) {
        double sum = 0.0;
        for (size_t i = 0; i < a.size(); ++i) sum += a[i].CrossProduct(b[i]).GetNormalized().DotProduct(c[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

void BM_VectorCrossNormalizeDot_Eigen(benchmark::State& state) {
    std::vector<Eigen::Vector3d> a, b, c;
    for (int64_t i = 0; i < Size(state); ++i) {
        a.emplace_back(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
        b.emplace_back(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
        c.emplace_back(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
    }
    for (auto _ : state) {
        double sum = 0.0;
        for (size_t i = 0; i < a.size(); ++i) sum += a[i].cross(b[i]).normalized().dot(c[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

KVTransformMatrix SomeMatrix() {
    KVTransformMatrix m;
    m.RotateAboutX(17);
    m.RotateAboutZ(-40);
    m.Scale(2, 0.5, 1.5);
    m.Translate(3, -4, 5);
    return m;
}

Eigen::Affine3d SomeAffine() {
    Eigen::Affine3d m = Eigen::Affine3d::Identity();
    m.prerotate(Eigen::AngleAxisd(17 * M_PI / 180, Eigen::Vector3d::UnitX()));
    m.prerotate(Eigen::AngleAxisd(-40 * M_PI / 180, Eigen::Vector3d::UnitZ()));
    m.prescale(Eigen::Vector3d(2, 0.5, 1.5));
    m.pretranslate(Eigen::Vector3d(3, -4, 5));
    return m;
}

void BM_TransformPoints_KV(benchmark::State& state) {
    if (!SameTransforms(state)) return;
    const KVTransformMatrix m = SomeMatrix();
    std::vector<KVPoint3D> points(static_cast<size_t>(Size(state)), KVPoint3D(1, 2, 3));
    for (auto _ : state) {
        m.TransformPoints(points);
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

void BM_TransformPoints_Eigen(benchmark::State& state) {
    if (!SameTransforms(state)) return;
    const Eigen::Affine3d m = SomeAffine();
    std::vector<Eigen::Vector3d> points(static_cast<size_t>(Size(state)), Eigen::Vector3d(1, 2, 3));
    for (auto _ : state) {
        for (Eigen::Vector3d& p : points) p = m * p;
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

// The matrices of both sides start on a 128-byte boundary, so none straddles a page: where the
// stack happens to fall in a process otherwise decides whether one does, and a page-split load
// on every call slows that process's runs of one side by a quarter.
constexpr size_t kMatrixAlignment = 128;
static_assert(sizeof(KVTransformMatrix) <= kMatrixAlignment && sizeof(Eigen::Affine3d) <= kMatrixAlignment);

void BM_MatrixProduct_KV(benchmark::State& state) {
    if (!SameMatrices(state)) return;
    alignas(kMatrixAlignment) const KVTransformMatrix a = SomeMatrix();
    alignas(kMatrixAlignment) KVTransformMatrix b = SomeMatrix();
    for (auto _ : state) {
        b = a * b;
        benchmark::DoNotOptimize(&b);
    }
}

void BM_MatrixProduct_Eigen(benchmark::State& state) {
    if (!SameMatrices(state)) return;
    alignas(kMatrixAlignment) const Eigen::Affine3d a = SomeAffine();
    alignas(kMatrixAlignment) Eigen::Affine3d b = SomeAffine();
    for (auto _ : state) {
        b = a * b;
        benchmark::DoNotOptimize(&b);
    }
}

void BM_MatrixInverse_KV(benchmark::State& state) {
    if (!SameMatrices(state)) return;
    alignas(kMatrixAlignment) const KVTransformMatrix a = SomeMatrix();
    for (auto _ : state) {
        alignas(kMatrixAlignment) KVTransformMatrix inverse = a.GetInverse();
        benchmark::DoNotOptimize(&inverse);
    }
}

void BM_MatrixInverse_Eigen(benchmark::State& state) {
    if (!SameMatrices(state)) return;
    alignas(kMatrixAlignment) const Eigen::Affine3d a = SomeAffine();
    for (auto _ : state) {
        alignas(kMatrixAlignment) Eigen::Affine3d inverse = a.inverse(Eigen::Affine);
        benchmark::DoNotOptimize(&inverse);
    }
}

// ---- 2D polygons beside Boost.Geometry and Clipper ---------------------------------------------

void BM_PolygonArea_KV(benchmark::State& state) {
    if (!SameArea(state)) return;
    const KVPolygon2D polygon = OurPolygon(static_cast<size_t>(Size(state)));
    for (auto _ : state) benchmark::DoNotOptimize(polygon.GetArea());
    state.SetItemsProcessed(state.iterations() * Size(state));
}

void BM_PolygonArea_Boost(benchmark::State& state) {
    if (!SameArea(state)) return;
    const BgPolygon polygon = BoostPolygon(static_cast<size_t>(Size(state)));
    for (auto _ : state) benchmark::DoNotOptimize(bg::area(polygon));
    state.SetItemsProcessed(state.iterations() * Size(state));
}

void BM_PolygonArea_Clipper(benchmark::State& state) {
    const ClipperLib::Path path = ClipperPath(static_cast<size_t>(Size(state)));
    for (auto _ : state) benchmark::DoNotOptimize(ClipperLib::Area(path));
    state.SetItemsProcessed(state.iterations() * Size(state));
}

void BM_PolygonPerimeter_KV(benchmark::State& state) {
    const KVPolygon2D polygon = OurPolygon(static_cast<size_t>(Size(state)));
    for (auto _ : state) benchmark::DoNotOptimize(polygon.GetPerimeter());
    state.SetItemsProcessed(state.iterations() * Size(state));
}

void BM_PolygonPerimeter_Boost(benchmark::State& state) {
    const BgPolygon polygon = BoostPolygon(static_cast<size_t>(Size(state)));
    for (auto _ : state) benchmark::DoNotOptimize(bg::perimeter(polygon));
    state.SetItemsProcessed(state.iterations() * Size(state));
}

// Ours is the area centroid with the closing edge; Boost's the same.
void BM_PolygonCentroid_KV(benchmark::State& state) {
    const KVPolygon2D polygon = OurPolygon(static_cast<size_t>(Size(state)));
    for (auto _ : state) {
        KVPoint2D c = polygon.GetCentroid();
        benchmark::DoNotOptimize(&c);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

void BM_PolygonCentroid_Boost(benchmark::State& state) {
    const BgPolygon polygon = BoostPolygon(static_cast<size_t>(Size(state)));
    for (auto _ : state) {
        BgPoint c;
        bg::centroid(polygon, c);
        benchmark::DoNotOptimize(&c);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

// Nine queries per iteration. Ours also decides "on an edge" within the tolerance.
void BM_PointInPolygon_KV(benchmark::State& state) {
    if (!SameInsideBoost(state) || !SameInsideClipper(state)) return;
    const KVPolygon2D polygon = OurPolygon(static_cast<size_t>(Size(state)));
    const std::vector<KVPoint2D> queries = Queries();
    for (auto _ : state)
        for (const KVPoint2D& q : queries) benchmark::DoNotOptimize(polygon.IsPtInside(q, kTol));
    state.SetItemsProcessed(state.iterations() * Size(state) * 9);
}

void BM_PointInPolygon_Boost(benchmark::State& state) {
    if (!SameInsideBoost(state)) return;
    const BgPolygon polygon = BoostPolygon(static_cast<size_t>(Size(state)));
    std::vector<BgPoint> queries;
    for (const KVPoint2D& q : Queries()) queries.emplace_back(q.x, q.y);
    for (auto _ : state)
        for (const BgPoint& q : queries) benchmark::DoNotOptimize(bg::within(q, polygon));
    state.SetItemsProcessed(state.iterations() * Size(state) * 9);
}

void BM_PointInPolygon_Clipper(benchmark::State& state) {
    if (!SameInsideClipper(state)) return;
    const ClipperLib::Path path = ClipperPath(static_cast<size_t>(Size(state)));
    std::vector<ClipperLib::IntPoint> queries;
    for (const KVPoint2D& q : Queries())
        queries.emplace_back(static_cast<ClipperLib::cInt>(q.x * kClipperScale),
                             static_cast<ClipperLib::cInt>(q.y * kClipperScale));
    for (auto _ : state)
        for (const ClipperLib::IntPoint& q : queries) benchmark::DoNotOptimize(ClipperLib::PointInPolygon(q, path));
    state.SetItemsProcessed(state.iterations() * Size(state) * 9);
}

// The 3D polygon on a plane, for its own point-in-outline test beside the 2D ones.
void BM_PointInPolygon_KV3D(benchmark::State& state) {
    const KVPolygon3D polygon(OurPolygon(static_cast<size_t>(Size(state))), 2.0);
    const std::vector<KVPoint2D> queries = Queries();
    for (auto _ : state)
        for (const KVPoint2D& q : queries) benchmark::DoNotOptimize(polygon.IsPtInside2D(q, kTol));
    state.SetItemsProcessed(state.iterations() * Size(state) * 9);
}

void BM_PolygonBounds_KV(benchmark::State& state) {
    KVPolygon2D polygon = OurPolygon(static_cast<size_t>(Size(state)));
    for (auto _ : state) {
        polygon.UpdateBounds();
        benchmark::DoNotOptimize(polygon.GetBoundingRect());
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

void BM_PolygonBounds_Boost(benchmark::State& state) {
    const BgPolygon polygon = BoostPolygon(static_cast<size_t>(Size(state)));
    for (auto _ : state) {
        BgBox box;
        bg::envelope(polygon, box);
        benchmark::DoNotOptimize(&box);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

void BM_Polygon3DBounds_KV(benchmark::State& state) {
    const KVPolygon3D polygon(OurPolygon(static_cast<size_t>(Size(state))), 2.0);
    for (auto _ : state) {
        KVBoundingCube cube;
        polygon.GetBounds(cube);
        benchmark::DoNotOptimize(&cube);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

void BM_Polygon3DBounds_Eigen(benchmark::State& state) {
    std::vector<Eigen::Vector3d> points;
    for (const KVPoint2D& p : Star(static_cast<size_t>(Size(state)))) points.emplace_back(p.x, p.y, 2.0);
    for (auto _ : state) {
        Eigen::AlignedBox3d box;
        for (const Eigen::Vector3d& p : points) box.extend(p);
        benchmark::DoNotOptimize(&box);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

// Ours moves each vertex along its corner bisector; Clipper builds the true offset outline with
// mitred joins (and cleans it up): more work for a more general answer.
void BM_PolygonOffset_KV(benchmark::State& state) {
    const KVPolygon2D polygon = OurPolygon(static_cast<size_t>(Size(state)));
    KVPolygon2D out;
    for (auto _ : state) {
        polygon.Offset(0.001, true, out);
        benchmark::DoNotOptimize(&out);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

void BM_PolygonOffset_Clipper(benchmark::State& state) {
    const ClipperLib::Path path = ClipperPath(static_cast<size_t>(Size(state)));
    for (auto _ : state) {
        ClipperLib::ClipperOffset offset(4.0);
        offset.AddPath(path, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
        ClipperLib::Paths out;
        offset.Execute(out, 0.001 * kClipperScale);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

// Both answer whether the outline crosses itself; ours by a sweep over edge reaches.
void BM_PolygonSelfIntersection_KV(benchmark::State& state) {
    if (!SameSelfIntersection(state)) return;
    const KVPolygon2D polygon = OurPolygon(static_cast<size_t>(Size(state)));
    for (auto _ : state) benchmark::DoNotOptimize(polygon.IsSelfIntersecting(false));
    state.SetItemsProcessed(state.iterations() * Size(state));
}

void BM_PolygonSelfIntersection_Boost(benchmark::State& state) {
    if (!SameSelfIntersection(state)) return;
    const BgPolygon polygon = BoostPolygon(static_cast<size_t>(Size(state)));
    for (auto _ : state) benchmark::DoNotOptimize(bg::intersects(polygon));
    state.SetItemsProcessed(state.iterations() * Size(state));
}

// ---- segments ----------------------------------------------------------------------------------

struct SegmentPair {
    KVPoint2D a0, a1, b0, b1;
};

std::vector<SegmentPair> SegmentPairs(size_t n) {
    std::vector<SegmentPair> pairs;
    for (size_t i = 0; i < n; ++i)
        pairs.push_back({KVPoint2D(Uniform(0, 1), Uniform(0, 1)), KVPoint2D(Uniform(0, 1), Uniform(0, 1)),
                         KVPoint2D(Uniform(0, 1), Uniform(0, 1)), KVPoint2D(Uniform(0, 1), Uniform(0, 1))});
    return pairs;
}

// Whether the segments cross, and where.
void BM_SegmentIntersection_KV(benchmark::State& state) {
    std::vector<std::pair<KVLine2D, KVLine2D>> lines;
    for (const SegmentPair& s : SegmentPairs(static_cast<size_t>(Size(state))))
        lines.emplace_back(KVLine2D(s.a0, s.a1), KVLine2D(s.b0, s.b1));
    for (auto _ : state) {
        int count = 0;
        KVPoint2D point;
        for (const auto& [a, b] : lines) count += a.IntersectSegments(b, point);
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(&point);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

void BM_SegmentIntersection_Boost(benchmark::State& state) {
    std::vector<std::pair<BgSegment, BgSegment>> segments;
    for (const SegmentPair& s : SegmentPairs(static_cast<size_t>(Size(state))))
        segments.emplace_back(BgSegment(BgPoint(s.a0.x, s.a0.y), BgPoint(s.a1.x, s.a1.y)),
                              BgSegment(BgPoint(s.b0.x, s.b0.y), BgPoint(s.b1.x, s.b1.y)));
    std::vector<BgPoint> points;
    for (auto _ : state) {
        int count = 0;
        for (const auto& [a, b] : segments) {
            points.clear();
            bg::intersection(a, b, points);
            count += !points.empty();
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

// Only whether they cross.
void BM_SegmentTest_KV(benchmark::State& state) {
    std::vector<std::pair<KVLine2D, KVLine2D>> lines;
    for (const SegmentPair& s : SegmentPairs(static_cast<size_t>(Size(state))))
        lines.emplace_back(KVLine2D(s.a0, s.a1), KVLine2D(s.b0, s.b1));
    for (auto _ : state) {
        int count = 0;
        for (const auto& [a, b] : lines) count += a.DoSegmentsCross(b, kTol);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

void BM_SegmentTest_Boost(benchmark::State& state) {
    std::vector<std::pair<BgSegment, BgSegment>> segments;
    for (const SegmentPair& s : SegmentPairs(static_cast<size_t>(Size(state))))
        segments.emplace_back(BgSegment(BgPoint(s.a0.x, s.a0.y), BgPoint(s.a1.x, s.a1.y)),
                              BgSegment(BgPoint(s.b0.x, s.b0.y), BgPoint(s.b1.x, s.b1.y)));
    for (auto _ : state) {
        int count = 0;
        for (const auto& [a, b] : segments) count += bg::intersects(a, b);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

// ---- 3D polygons beside Eigen ------------------------------------------------------------------

// A tilted copy of the star: the plane z = 0.3 x - 0.2 y + 1.
std::vector<KVPoint3D> TiltedStar(size_t n) {
    std::vector<KVPoint3D> points;
    for (const KVPoint2D& p : Star(n)) points.emplace_back(p.x, p.y, 0.3 * p.x - 0.2 * p.y + 1.0);
    return points;
}

void BM_Polygon3DArea_KV(benchmark::State& state) {
    KVPolygon3D polygon(TiltedStar(static_cast<size_t>(Size(state))));
    polygon.SetClosed(true);
    for (auto _ : state) benchmark::DoNotOptimize(polygon.GetArea());
    state.SetItemsProcessed(state.iterations() * Size(state));
}

// Half the length of the sum of the edges' cross products (the same area, unsigned).
void BM_Polygon3DArea_Eigen(benchmark::State& state) {
    std::vector<Eigen::Vector3d> points;
    for (const KVPoint3D& p : TiltedStar(static_cast<size_t>(Size(state)))) points.emplace_back(p.x, p.y, p.z);
    for (auto _ : state) {
        Eigen::Vector3d sum = Eigen::Vector3d::Zero();
        for (size_t i = 0; i < points.size(); ++i) sum += points[i].cross(points[(i + 1) % points.size()]);
        benchmark::DoNotOptimize(0.5 * sum.norm());
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

void BM_Polygon3DNewellNormal_KV(benchmark::State& state) {
    KVPolygon3D polygon(TiltedStar(static_cast<size_t>(Size(state))));
    for (auto _ : state) {
        KVPoint3D n = polygon.GetNewellNormal();
        benchmark::DoNotOptimize(&n);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

void BM_Polygon3DNewellNormal_Eigen(benchmark::State& state) {
    std::vector<Eigen::Vector3d> points;
    for (const KVPoint3D& p : TiltedStar(static_cast<size_t>(Size(state)))) points.emplace_back(p.x, p.y, p.z);
    for (auto _ : state) {
        Eigen::Vector3d n = Eigen::Vector3d::Zero();
        for (size_t i = 0; i < points.size(); ++i) {
            const Eigen::Vector3d& a = points[i];
            const Eigen::Vector3d& b = points[(i + 1) % points.size()];
            n += Eigen::Vector3d((a.y() - b.y()) * (a.z() + b.z()), (a.z() - b.z()) * (a.x() + b.x()),
                                 (a.x() - b.x()) * (a.y() + b.y()));
        }
        n.normalize();
        benchmark::DoNotOptimize(&n);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

// A batch of lines against the polygon's plane. Ours asks the polygon for every line (its kept
// plane is looked up on each call); Eigen's plane is made once outside the loop.
void BM_LinePlane_KV(benchmark::State& state) {
    if (!SameLinePlane(state)) return;
    KVPolygon3D polygon(TiltedStar(16));
    std::vector<std::pair<KVPoint3D, KVPoint3D>> lines;
    for (int64_t i = 0; i < Size(state); ++i)
        lines.emplace_back(KVPoint3D(Uniform(-1, 1), Uniform(-1, 1), 5), KVPoint3D(Uniform(-1, 1), Uniform(-1, 1), -1));
    for (auto _ : state) {
        KVPoint3D hit;
        int count = 0;
        for (const auto& [o, d] : lines) count += polygon.IntersectRay(o, d, hit, kTol);
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(&hit);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

void BM_LinePlane_Eigen(benchmark::State& state) {
    if (!SameLinePlane(state)) return;
    const std::vector<KVPoint3D> star = TiltedStar(16);
    const auto e = [](const KVPoint3D& p) { return Eigen::Vector3d(p.x, p.y, p.z); };
    const Eigen::Hyperplane<double, 3> plane =
        Eigen::Hyperplane<double, 3>::Through(e(star[0]), e(star[1]), e(star[2]));
    std::vector<Eigen::ParametrizedLine<double, 3>> lines;
    for (int64_t i = 0; i < Size(state); ++i)
        lines.emplace_back(Eigen::Vector3d(Uniform(-1, 1), Uniform(-1, 1), 5),
                           Eigen::Vector3d(Uniform(-1, 1), Uniform(-1, 1), -1).normalized());
    for (auto _ : state) {
        Eigen::Vector3d hit;
        for (const auto& line : lines) hit = line.intersectionPoint(plane);
        benchmark::DoNotOptimize(&hit);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

Eigen::Hyperplane<double, 3> EigenPlane() {
    const std::vector<KVPoint3D> star = TiltedStar(16);
    const auto e = [](const KVPoint3D& p) { return Eigen::Vector3d(p.x, p.y, p.z); };
    return Eigen::Hyperplane<double, 3>::Through(e(star[0]), e(star[1]), e(star[2]));
}

// A batch of points measured against the polygon's plane (signed distance), the distances
// summed, as a caller who adds or keeps the distances pays. Ours asks the polygon for every point
// (its kept plane is looked up on each call); Eigen's plane is made once outside the loop. The
// sum is carried from point to point, and on x86-64 no SSE register survives a call: our query
// may call out (the first one after an edit finds the plane), and the sum stays in a register
// only because that call cannot throw, so that GCC saves the sum around it alone.
void BM_PointPlane_KV(benchmark::State& state) {
    if (!SamePointPlane(state)) return;
    KVPolygon3D polygon(TiltedStar(16));
    std::vector<KVPoint3D> points;
    for (int64_t i = 0; i < Size(state); ++i) points.emplace_back(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 3));
    for (auto _ : state) {
        double sum = 0.0;
        for (const KVPoint3D& p : points) sum += polygon.GetDistanceToPlane(p);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

void BM_PointPlane_Eigen(benchmark::State& state) {
    if (!SamePointPlane(state)) return;
    const Eigen::Hyperplane<double, 3> plane = EigenPlane();
    std::vector<Eigen::Vector3d> points;
    for (int64_t i = 0; i < Size(state); ++i) points.emplace_back(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 3));
    for (auto _ : state) {
        double sum = 0.0;
        for (const Eigen::Vector3d& p : points) sum += plane.signedDistance(p);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

// The same points counted on the side the normal points away from (Eigen's normal is ours, its
// distance signed the other way): nothing is carried across our calls but an integer count.
void BM_PointPlaneCount_KV(benchmark::State& state) {
    KVPolygon3D polygon(TiltedStar(16));
    std::vector<KVPoint3D> points;
    for (int64_t i = 0; i < Size(state); ++i) points.emplace_back(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 3));
    for (auto _ : state) {
        int above = 0;
        for (const KVPoint3D& p : points) above += polygon.GetDistanceToPlane(p) > 0.0;
        benchmark::DoNotOptimize(above);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

void BM_PointPlaneCount_Eigen(benchmark::State& state) {
    const Eigen::Hyperplane<double, 3> plane = EigenPlane();
    std::vector<Eigen::Vector3d> points;
    for (int64_t i = 0; i < Size(state); ++i) points.emplace_back(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 3));
    for (auto _ : state) {
        int above = 0;
        for (const Eigen::Vector3d& p : points) above += plane.signedDistance(p) < 0.0;
        benchmark::DoNotOptimize(above);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

// ---- triangles beside CGAL ---------------------------------------------------------------------

struct TrianglePair {
    KVPoint3D a[3], b[3];
};

std::vector<TrianglePair> TrianglePairs(size_t n) {
    std::vector<TrianglePair> pairs(n);
    for (TrianglePair& t : pairs)
        for (int i = 0; i < 3; ++i) {
            t.a[i] = KVPoint3D(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
            t.b[i] = KVPoint3D(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
        }
    return pairs;
}

template <class Kernel>
std::vector<std::pair<typename Kernel::Triangle_3, typename Kernel::Triangle_3>> CgalTriangles(size_t n) {
    using Pt = typename Kernel::Point_3;
    std::vector<std::pair<typename Kernel::Triangle_3, typename Kernel::Triangle_3>> out;
    const auto p = [](const KVPoint3D& v) { return Pt(v.x, v.y, v.z); };
    for (const TrianglePair& t : TrianglePairs(n))
        out.emplace_back(typename Kernel::Triangle_3(p(t.a[0]), p(t.a[1]), p(t.a[2])),
                         typename Kernel::Triangle_3(p(t.b[0]), p(t.b[1]), p(t.b[2])));
    return out;
}

// Whether two triangles meet.
void BM_TriangleTest_KV(benchmark::State& state) {
    const std::vector<TrianglePair> pairs = TrianglePairs(static_cast<size_t>(Size(state)));
    for (auto _ : state) {
        int count = 0;
        for (const TrianglePair& t : pairs)
            count += KVPolygon3D::DoTrianglesIntersect(t.a[0], t.a[1], t.a[2], t.b[0], t.b[1], t.b[2], kTol, kAngle);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

template <class Kernel>
void TriangleTestCgal(benchmark::State& state) {
    const auto pairs = CgalTriangles<Kernel>(static_cast<size_t>(Size(state)));
    for (auto _ : state) {
        int count = 0;
        for (const auto& [a, b] : pairs) count += CGAL::do_intersect(a, b);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}
void BM_TriangleTest_CgalEpick(benchmark::State& state) { TriangleTestCgal<Epick>(state); }
void BM_TriangleTest_CgalEpeck(benchmark::State& state) { TriangleTestCgal<Epeck>(state); }

// The common piece of two triangles.
void BM_TriangleIntersection_KV(benchmark::State& state) {
    const std::vector<TrianglePair> pairs = TrianglePairs(static_cast<size_t>(Size(state)));
    for (auto _ : state) {
        int count = 0;
        KVLine3D out;
        for (const TrianglePair& t : pairs)
            count += KVPolygon3D::IntersectTriangles(t.a[0], t.a[1], t.a[2], t.b[0], t.b[1], t.b[2], out, kTol, kAngle);
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(&out);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

template <class Kernel>
void TriangleIntersectionCgal(benchmark::State& state) {
    const auto pairs = CgalTriangles<Kernel>(static_cast<size_t>(Size(state)));
    for (auto _ : state) {
        int count = 0;
        for (const auto& [a, b] : pairs) {
            const auto result = CGAL::intersection(a, b);
            count += static_cast<bool>(result);
            benchmark::DoNotOptimize(&result);
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}
void BM_TriangleIntersection_CgalEpick(benchmark::State& state) { TriangleIntersectionCgal<Epick>(state); }
void BM_TriangleIntersection_CgalEpeck(benchmark::State& state) { TriangleIntersectionCgal<Epeck>(state); }

// Whether a segment meets a triangle.
void BM_SegmentTriangleTest_KV(benchmark::State& state) {
    const std::vector<TrianglePair> pairs = TrianglePairs(static_cast<size_t>(Size(state)));
    for (auto _ : state) {
        int count = 0;
        for (const TrianglePair& t : pairs)
            count += KVLine3D(t.b[0], t.b[1]).DoesIntersectTriangle(t.a[0], t.a[1], t.a[2], kTol, kAngle);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}

template <class Kernel>
void SegmentTriangleTestCgal(benchmark::State& state) {
    const auto pairs = CgalTriangles<Kernel>(static_cast<size_t>(Size(state)));
    for (auto _ : state) {
        int count = 0;
        for (const auto& [a, b] : pairs) count += CGAL::do_intersect(typename Kernel::Segment_3(b[0], b[1]), a);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * Size(state));
}
void BM_SegmentTriangleTest_CgalEpick(benchmark::State& state) { SegmentTriangleTestCgal<Epick>(state); }
void BM_SegmentTriangleTest_CgalEpeck(benchmark::State& state) { SegmentTriangleTestCgal<Epeck>(state); }

}  // namespace

// Sizes: vertices of one polygon, or elements of a batch; 1,000 and 10,000 give the growth to 10 n.
#define QB_SIZES ->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000)

BENCHMARK(BM_VectorCrossNormalizeDot_KV) QB_SIZES;
BENCHMARK(BM_VectorCrossNormalizeDot_Eigen) QB_SIZES;
BENCHMARK(BM_TransformPoints_KV) QB_SIZES;
BENCHMARK(BM_TransformPoints_Eigen) QB_SIZES;
BENCHMARK(BM_MatrixProduct_KV);
BENCHMARK(BM_MatrixProduct_Eigen);
BENCHMARK(BM_MatrixInverse_KV);
BENCHMARK(BM_MatrixInverse_Eigen);

BENCHMARK(BM_PolygonArea_KV) QB_SIZES;
BENCHMARK(BM_PolygonArea_Boost) QB_SIZES;
BENCHMARK(BM_PolygonArea_Clipper) QB_SIZES;
BENCHMARK(BM_PolygonPerimeter_KV) QB_SIZES;
BENCHMARK(BM_PolygonPerimeter_Boost) QB_SIZES;
BENCHMARK(BM_PolygonCentroid_KV) QB_SIZES;
BENCHMARK(BM_PolygonCentroid_Boost) QB_SIZES;
BENCHMARK(BM_PointInPolygon_KV) QB_SIZES;
BENCHMARK(BM_PointInPolygon_KV3D) QB_SIZES;
BENCHMARK(BM_PointInPolygon_Boost) QB_SIZES;
BENCHMARK(BM_PointInPolygon_Clipper) QB_SIZES;
BENCHMARK(BM_PolygonBounds_KV) QB_SIZES;
BENCHMARK(BM_PolygonBounds_Boost) QB_SIZES;
BENCHMARK(BM_Polygon3DBounds_KV) QB_SIZES;
BENCHMARK(BM_Polygon3DBounds_Eigen) QB_SIZES;
BENCHMARK(BM_PolygonOffset_KV) QB_SIZES;
BENCHMARK(BM_PolygonOffset_Clipper) QB_SIZES;
BENCHMARK(BM_PolygonSelfIntersection_KV) QB_SIZES;
BENCHMARK(BM_PolygonSelfIntersection_Boost) QB_SIZES;
BENCHMARK(BM_SegmentIntersection_KV) QB_SIZES;
BENCHMARK(BM_SegmentIntersection_Boost) QB_SIZES;
BENCHMARK(BM_SegmentTest_KV) QB_SIZES;
BENCHMARK(BM_SegmentTest_Boost) QB_SIZES;

BENCHMARK(BM_Polygon3DArea_KV) QB_SIZES;
BENCHMARK(BM_Polygon3DArea_Eigen) QB_SIZES;
BENCHMARK(BM_Polygon3DNewellNormal_KV) QB_SIZES;
BENCHMARK(BM_Polygon3DNewellNormal_Eigen) QB_SIZES;
BENCHMARK(BM_LinePlane_KV) QB_SIZES;
BENCHMARK(BM_LinePlane_Eigen) QB_SIZES;
BENCHMARK(BM_PointPlane_KV) QB_SIZES;
BENCHMARK(BM_PointPlane_Eigen) QB_SIZES;
BENCHMARK(BM_PointPlaneCount_KV) QB_SIZES;
BENCHMARK(BM_PointPlaneCount_Eigen) QB_SIZES;

BENCHMARK(BM_TriangleTest_KV) QB_SIZES;
BENCHMARK(BM_TriangleTest_CgalEpick) QB_SIZES;
BENCHMARK(BM_TriangleTest_CgalEpeck) QB_SIZES;
BENCHMARK(BM_TriangleIntersection_KV) QB_SIZES;
BENCHMARK(BM_TriangleIntersection_CgalEpick) QB_SIZES;
BENCHMARK(BM_TriangleIntersection_CgalEpeck) QB_SIZES;
BENCHMARK(BM_SegmentTriangleTest_KV) QB_SIZES;
BENCHMARK(BM_SegmentTriangleTest_CgalEpick) QB_SIZES;
BENCHMARK(BM_SegmentTriangleTest_CgalEpeck) QB_SIZES;

BENCHMARK_MAIN();
