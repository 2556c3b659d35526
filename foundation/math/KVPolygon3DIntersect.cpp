// KVPolygon3D's spatial tests: points against the outline seen from above, lines against the
// plane, plane against plane, boxes, and triangle against triangle.
#include <array>
#include <cmath>

#include "foundation/math/KVBoundingCube.h"
#include "foundation/math/KVLine2D.h"
#include "foundation/math/KVPolygon3D.h"
#include "foundation/math/MathUtils.h"
#include "foundation/math/TriangleShape.h"

namespace KVFC::Math {

namespace {

// The crossing rule for the edge a-b and the horizontal ray from (x, y) towards +x.
bool EdgeCrossesRay(const KVPoint3D& a, const KVPoint3D& b, double x, double y) {
    if (!((y >= a.y && y < b.y) || (y < a.y && y >= b.y))) return false;
    return x < a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
}

struct Triangle {
    const KVPoint3D& p;
    const KVPoint3D& q;
    const KVPoint3D& r;

    bool IsPoint(double tolerance) const { return IsPointTriangle(p, q, r, tolerance); }
    bool IsCollinear() const { return IsCollinearTriangle(p, q, r); }
    bool Holds(const KVPoint3D& point, double tolerance, double angle) const {
        return point.IsInTriangle(p, q, r, tolerance, angle);
    }
    std::array<KVLine3D, 3> Edges() const { return {KVLine3D(p, q), KVLine3D(q, r), KVLine3D(r, p)}; }
};

// Where the edges of `a` pass through the plane of `b`: at most two distinct points. An edge that
// ends on the plane hits it once more from the next edge, at the same point; that repeat is not a
// second point, and the search goes on for the real one.
size_t CrossingsWithPlane(const Triangle& a, const Triangle& b, KVPoint3D (&points)[2], double tolerance,
                          double angle) {
    size_t count = 0;
    for (const KVLine3D& edge : a.Edges()) {
        KVLine3D hit;
        bool inPlane;
        if (!edge.IntersectWithPlane(b.p, b.q - b.p, b.r - b.p, hit, inPlane, tolerance, angle) || inPlane) continue;
        if (count == 1 && SamePoint(points[0], hit.GetStart(), tolerance)) continue;
        points[count++] = hit.GetStart();
        if (count == 2) break;
    }
    return count;
}

// The common piece, or only whether there is one (out null). The degenerate triangles, a point or
// a segment, are tested as such.
bool TrianglesMeet(const Triangle& t1, const Triangle& t2, KVLine3D* out, double tolerance, double angle) {
    auto point = [&](const KVPoint3D& p, const Triangle& other) {
        if (!other.Holds(p, tolerance, angle)) return false;
        if (out) out->SetPoints(p, p);
        return true;
    };
    auto segment = [&](const KVLine3D& side, const Triangle& other) {
        if (!out) return side.DoesIntersectTriangle(other.p, other.q, other.r, tolerance, angle);
        KVLine3D hit;
        bool overlap;
        if (!side.IntersectTriangle(other.p, other.q, other.r, hit, overlap, tolerance, angle)) return false;
        *out = hit;
        return true;
    };
    auto coplanar = [&](const KVLine3D& side, const Triangle& other) {
        if (!out) return side.DoesTouchCoplanarTriangle(other.p, other.q, other.r, tolerance, angle);
        KVLine3D hit;
        if (!side.IntersectCoplanarTriangle(other.p, other.q, other.r, hit, tolerance, angle)) return false;
        *out = hit;
        return true;
    };

    if (!KVPolygon3D::TriangleBoundsOverlap(t1.p, t1.q, t1.r, t2.p, t2.q, t2.r, tolerance)) return false;
    if (t1.IsPoint(tolerance)) return point(t1.p, t2);
    if (t1.IsCollinear()) return segment(KVPoint3D::GetLongestSide(t1.p, t1.q, t1.r), t2);
    if (t2.IsPoint(tolerance)) return point(t2.p, t1);
    if (t2.IsCollinear()) return segment(KVPoint3D::GetLongestSide(t2.p, t2.q, t2.r), t1);

    KVPoint3D hits[2];
    const size_t count = CrossingsWithPlane(t1, t2, hits, tolerance, angle);
    if (count == 0) {
        // In one plane (or apart). One triangle may lie inside the other, where none of its
        // edges reaches the other's edges: the edges of both are tried.
        for (const KVLine3D& edge : t1.Edges())
            if (coplanar(edge, t2)) return true;
        for (const KVLine3D& edge : t2.Edges())
            if (coplanar(edge, t1)) return true;
        return false;
    }
    if (count == 1) return point(hits[0], t2);
    return coplanar(KVLine3D(hits[0], hits[1]), t2);
}

}  // namespace

bool KVPolygon3D::IsPtInside2D(double x, double y, double /*tolerance*/) const {
    const size_t n = fVertices.size();
    bool inside = false;
    for (size_t i = 0; i < n; ++i)
        if (EdgeCrossesRay(fVertices[i], fVertices[(i + 1) % n], x, y)) inside = !inside;
    return inside;
}

bool KVPolygon3D::IsPtInside2D(const KVPoint2D& point, double tolerance) const {
    return IsPtInside2D(point.x, point.y, tolerance);
}

bool KVPolygon3D::IsPtInsideOrOn2D(double x, double y, double tolerance) const {
    const size_t n = fVertices.size();
    const KVPoint2D point(x, y);
    bool inside = false;
    for (size_t i = 0; i < n; ++i) {
        const KVPoint3D& a = fVertices[i];
        const KVPoint3D& b = fVertices[(i + 1) % n];
        if (KVLine2D::IsPtOnSegment(point, a.ToPoint2D(), b.ToPoint2D(), tolerance)) return true;
        if (EdgeCrossesRay(a, b, x, y)) inside = !inside;
    }
    return inside;
}

bool KVPolygon3D::IntersectLine(const KVLine3D& line, KVPoint3D& out, double tolerance) const {
    return IntersectRay(line.GetStart(), line.GetDirection(), out, tolerance);
}

bool KVPolygon3D::IntersectPlanes(const KVPolygon3D& other, KVLine3D& out, double tolerance) const {
    // Each plane reads M . p = d with M its negated unit normal and d its constant k0; P is the
    // point of the meeting line in the span of M1 and M2.
    const KVPoint3D m1 = -GetNormal();
    const KVPoint3D m2 = -other.GetNormal();
    const double a = m1.DotProduct(m1), b = m1.DotProduct(m2), c2 = m2.DotProduct(m2);
    const double det = a * c2 - b * b;
    if (std::fabs(det) < tolerance) return false;
    double kx, ky, kz, d1, d2;
    if (!GetPlaneEquation(kx, ky, kz, d1) || !other.GetPlaneEquation(kx, ky, kz, d2)) return false;
    const KVPoint3D point = m1 * ((d1 * c2 - d2 * b) / det) + m2 * ((d2 * a - d1 * b) / det);
    out.SetPoints(point, point + m1.CrossProduct(m2));
    return true;
}

bool KVPolygon3D::BoundsOverlap(const KVPolygon3D& other, double tolerance) const {
    if (fVertices.empty() || other.fVertices.empty()) return false;
    KVBoundingCube mine, theirs;
    GetBounds(mine);
    other.GetBounds(theirs);
    return !mine.IsDisjoint(theirs, tolerance);
}

bool KVPolygon3D::TriangleBoundsOverlap(const KVPoint3D& p1, const KVPoint3D& q1, const KVPoint3D& r1,
                                        const KVPoint3D& p2, const KVPoint3D& q2, const KVPoint3D& r2,
                                        double tolerance) {
    KVBoundingCube first, second;
    for (const KVPoint3D* p : {&p1, &q1, &r1}) first.Unite(*p);
    for (const KVPoint3D* p : {&p2, &q2, &r2}) second.Unite(*p);
    return !first.IsDisjoint(second, tolerance);
}

bool KVPolygon3D::IntersectTriangles(const KVPoint3D& p1, const KVPoint3D& q1, const KVPoint3D& r1,
                                     const KVPoint3D& p2, const KVPoint3D& q2, const KVPoint3D& r2, KVLine3D& out,
                                     double tolerance, double angle) {
    return TrianglesMeet({p1, q1, r1}, {p2, q2, r2}, &out, tolerance, angle);
}

bool KVPolygon3D::DoTrianglesIntersect(const KVPoint3D& p1, const KVPoint3D& q1, const KVPoint3D& r1,
                                       const KVPoint3D& p2, const KVPoint3D& q2, const KVPoint3D& r2,
                                       double tolerance, double angle) {
    return TrianglesMeet({p1, q1, r1}, {p2, q2, r2}, nullptr, tolerance, angle);
}

}  // namespace KVFC::Math
