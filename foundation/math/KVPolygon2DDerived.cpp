// Points and measures derived from a KVPolygon2D (outline comparison up to the start vertex,
// vertex average, centroid, interior points, extent along a line, inward offset points, in-place
// transforms), and the free triangle tests of the 2D geometry.
#include <algorithm>
#include <cmath>

#include "foundation/math/KVPolygon2D.h"
#include "foundation/math/KVTransformMatrix.h"
#include "foundation/math/MathUtils.h"

namespace KVFC::Math {

// True when both outlines hold the same vertices in the same cyclic order, walked in the same
// direction from any starting vertex. The first vertex here that matches any vertex of other fixes
// the alignment. The walk then compares type, arc radius (exactly) and position pair by pair.
// Empty outlines never match.
bool KVPolygon2D::IsSameOutline(const KVPolygon2D& other) const {
    const size_t n = fVertices.size();
    if (n != other.fVertices.size() || n == 0) return false;
    size_t i = 0, j = 0;
    bool paired = false;
    // Both loops break at the match, so i and j keep its indexes.
    for (i = 0; i < n && !paired; ++i) {
        for (j = 0; j < n; ++j) {
            if (MathUtils::IsNearlyEqualPoint2D(Pt(i), other.Pt(j), kDefaultTolerance)) {
                paired = true;
                break;
            }
        }
        if (paired) break;
    }
    if (!paired) return false;
    for (size_t k = 0; k < n; ++k) {
        const SVertex& a = fVertices[(i + k) % n];
        const SVertex& b = other.fVertices[(j + k) % n];
        if (a.type != b.type) return false;
        if (a.type == kArcVertex && a.radius != b.radius) return false;
        if (!MathUtils::IsNearlyEqualPoint2D(a.point, b.point, kDefaultTolerance)) return false;
    }
    return true;
}

KVPoint2D KVPolygon2D::GetVertexAverage() const {
    // An empty polygon gives a default-constructed point.
    if (fVertices.empty()) return KVPoint2D();
    KVPoint2D sum;
    for (const SVertex& v : fVertices) sum += v.point;
    return sum / static_cast<double>(fVertices.size());
}

// Area-weighted centroid from shoelace sums over a fan of triangles from vertex 0, with
// coordinates taken relative to it. Example: the unit square starting at (0,0) gives s = 2 and sx
// = sy = 3, so (0.5, 0.5).
KVPoint2D KVPolygon2D::GetCentroid() const {
    const size_t n = fVertices.size();
    if (n == 0) return KVPoint2D();
    // Sums relative to vertex 0: on raw coordinates far from the origin the products cancel and
    // take the centroid's digits with them.
    const KVPoint2D& origin = Pt(0);
    double s = 0.0, sx = 0.0, sy = 0.0, extent = 0.0;
    for (size_t i = 1; i < n; ++i) {
        const KVPoint2D a = Pt(i) - origin;
        // extent is the largest coordinate offset from vertex 0, the scale for the area test
        // below.
        extent = std::max({extent, std::fabs(a.x), std::fabs(a.y)});
        // The last vertex only widens extent, since its pair with vertex 0 adds nothing: vertex
        // 0's relative coordinates are zero.
        if (i + 1 == n) break;
        const KVPoint2D b = Pt(i + 1) - origin;
        const double c = a.x * b.y - b.x * a.y;
        s += c;
        sx += (a.x + b.x) * c;
        sy += (a.y + b.y) * c;
    }
    // Nearly no area for its size: the weights mean nothing and the vertices stand for the shape.
    if (!(std::fabs(s) > kDefaultTolerance * extent * extent)) return GetVertexAverage();
    return origin + KVPoint2D(sx / (3.0 * s), sy / (3.0 * s));
}

// Looks along the bisector of the angle at the middle vertex of a non-collinear triple, on
// whichever side a tiny step shows to be inside. It starts at the distance from that vertex to the
// triple's centroid and halves it until a point is inside or the distance falls to tolerance.
bool KVPolygon2D::FindInteriorPt(KVPoint2D& point, double tolerance) const {
    size_t i0, i1, i2;
    if (!FindNonCollinearTriple(i0, i1, i2)) return false;
    const KVPoint2D& a = Pt(i0);
    const KVPoint2D& q = Pt(i1);
    const KVPoint2D& r = Pt(i2);
    KVPoint2D d = ((a - q) + (r - q)).GetNormalized();
    // If a tiny step is inside on neither side, there is no direction to try.
    if (IsPtInside(q - d * kDefaultTolerance, 0.0)) d = -d;
    else if (!IsPtInside(q + d * kDefaultTolerance, 0.0)) return false;
    double b = q.DistanceTo((a + q + r) / 3.0);
    while (true) {
        const KVPoint2D candidate = q + d * b;
        if (IsPtInside(candidate, tolerance)) {
            point = candidate;
            return true;
        }
        b /= 2.0;
        if (!(b > tolerance)) return false;
    }
}

// Draws up to kMaxInteriorDraws random points in the stored bounds and keeps the first one inside,
// then tries FindInteriorPt. The vertex average is the fallback, and also the result when the area
// does not clearly exceed perimeter times tolerance.
KVPoint2D KVPolygon2D::GetRandomInteriorPt(double tolerance) const {
    const double area = std::fabs(GetArea());
    const double perimeter = GetPerimeter();
    if (MathUtils::IsClearlyGreater(area, 0.0, perimeter * tolerance)) {
        for (int draw = 0; draw < kMaxInteriorDraws; ++draw) {
            const double x = MathUtils::RandomBetween(fMinX, fMaxX);
            const double y = MathUtils::RandomBetween(fMinY, fMaxY);
            if (IsPtInside(x, y, tolerance)) return KVPoint2D(x, y);
        }
        // A sliver fills little of its box: look for a point geometrically instead.
        KVPoint2D found;
        if (FindInteriorPt(found, tolerance)) return found;
    }
    return GetVertexAverage();
}

// first and last define the line on entry and return the projections nearest to and farthest from
// its start. Distance is unsigned, so a projection behind the start ranks like one ahead. With no
// vertices both are left as given.
void KVPolygon2D::GetExtentAlongLine(KVPoint2D& first, KVPoint2D& last) const {
    const KVLine2D line(first, last);
    double nearest = 0.0, farthest = 0.0;
    for (size_t i = 0; i < fVertices.size(); ++i) {
        const KVPoint2D projection = line.ProjectPt(Pt(i));
        const double d = projection.DistanceTo(line.GetStart());
        if (i == 0) {
            first = last = projection;
            nearest = farthest = d;
            continue;
        }
        if (d < nearest) {
            nearest = d;
            first = projection;
        }
        if (d > farthest) {
            farthest = d;
            last = projection;
        }
    }
}

// Returns a point 1000 × kDefaultTolerance from the vertex, towards the midpoint of its
// neighbours. When that midpoint sits on the vertex, it uses the perpendicular of the next edge
// instead. If the first point is not inside, the opposite point is returned without a test.
KVPoint2D KVPolygon2D::GetInwardOffsetPt(size_t index) const {
    const size_t i = Index(index, false);
    const size_t n = fVertices.size();
    const KVPoint2D& p = Pt(i);
    const KVPoint2D& previous = Pt(i == 0 ? n - 1 : i - 1);
    const KVPoint2D& next = Pt((i + 1) % n);
    KVPoint2D d = KVLine2D(previous, next).GetMidPoint() - p;
    if (d.GetLength() < kDefaultTolerance) {
        const KVPoint2D v = next - p;
        d = KVPoint2D(v.y, -v.x);
    }
    d = d.GetNormalized() * (1000.0 * kDefaultTolerance);
    return IsPtInside(p + d, kDefaultTolerance) ? p + d : p - d;
}

std::vector<KVPoint2D> KVPolygon2D::GetInwardOffsetPts() const {
    std::vector<KVPoint2D> points;
    points.reserve(fVertices.size());
    for (size_t i = 0; i < fVertices.size(); ++i) points.push_back(GetInwardOffsetPt(i));
    return points;
}

void KVPolygon2D::Transform(const KVTransformMatrix& matrix) {
    for (SVertex& v : fVertices) v.point = matrix.TransformPoint2D(v.point);
    KeepBounds();
}

void KVPolygon2D::InverseTransform(const KVTransformMatrix& matrix) {
    for (SVertex& v : fVertices) v.point = matrix.InverseTransformPoint2D(v.point);
    KeepBounds();
}

// ---- triangles ----------------------------------------------------------------------------------

namespace {

// z component of the 2D cross product of u and v.
double Cross(double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; }

struct Weights {
    double a, b, c;
};

// Barycentric weights, or false for a degenerate triangle.
bool GetWeights(double px, double py, double ax, double ay, double bx, double by, double cx, double cy,
                double tolerance, Weights& w) {
    // d is twice the signed area of the triangle. Each weight is the signed area the point forms
    // with the opposite edge, over d, so the three sum to 1. Example: a (0,0), b (1,0), c (0,1)
    // and p (0.25, 0.25) give 0.5, 0.25 and 0.25.
    const double d = Cross(bx - ax, by - ay, cx - ax, cy - ay);
    if (MathUtils::IsNearlyEqual(d, 0.0, tolerance)) return false;
    w.a = Cross(bx - px, by - py, cx - px, cy - py) / d;
    w.b = Cross(cx - px, cy - py, ax - px, ay - py) / d;
    w.c = Cross(ax - px, ay - py, bx - px, by - py) / d;
    return true;
}

}  // namespace

void IsPtInTriangle(double px, double py, double ax, double ay, double bx, double by, double cx, double cy,
                    bool& inside, bool& onBoundary) {
    IsPtInTriangle(px, py, ax, ay, bx, by, cx, cy, inside, onBoundary, kDefaultTolerance);
}

// inside needs all three weights clearly positive. onBoundary needs one or two near zero and the
// rest clearly positive, so a clearly negative weight clears both. A degenerate triangle is never
// inside, and is on its boundary when one of its segments holds the point.
void IsPtInTriangle(double px, double py, double ax, double ay, double bx, double by, double cx, double cy,
                    bool& inside, bool& onBoundary, double tolerance) {
    inside = onBoundary = false;
    Weights w;
    if (!GetWeights(px, py, ax, ay, bx, by, cx, cy, tolerance, w)) {
        int32_t edge, vertex;
        LocatePtOnDegenerateTriangle(px, py, ax, ay, bx, by, cx, cy, edge, vertex, tolerance);
        onBoundary = edge != -1 || vertex != -1;
        return;
    }
    int positive = 0, zero = 0;
    for (double weight : {w.a, w.b, w.c}) {
        if (MathUtils::IsClearlyGreater(weight, 0.0, tolerance)) ++positive;
        else if (MathUtils::IsNearlyEqual(weight, 0.0, tolerance)) ++zero;
    }
    inside = positive == 3;
    onBoundary = (zero == 1 || zero == 2) && zero + positive == 3;
}

// Edges are named by the weight that is zero: 0 is a-b, 1 is b-c and 2 is c-a. Vertices 0, 1 and 2
// are a, b and c. A point strictly inside sets neither edge nor vertex, and one outside leaves all
// at their cleared values.
void LocatePtInTriangle(double px, double py, double ax, double ay, double bx, double by, double cx, double cy,
                        bool& inside, int32_t& edge, int32_t& vertex, double tolerance) {
    inside = false;
    edge = vertex = -1;
    Weights w;
    if (!GetWeights(px, py, ax, ay, bx, by, cx, cy, tolerance, w)) {
        LocatePtOnDegenerateTriangle(px, py, ax, ay, bx, by, cx, cy, edge, vertex, tolerance);
        return;
    }
    auto positive = [&](double x) { return MathUtils::IsClearlyGreater(x, 0.0, tolerance); };
    auto zero = [&](double x) { return MathUtils::IsNearlyEqual(x, 0.0, tolerance); };
    inside = positive(w.a) && positive(w.b) && positive(w.c);
    if (zero(w.a) && positive(w.b) && positive(w.c)) edge = 1;
    else if (zero(w.b) && positive(w.a) && positive(w.c)) edge = 2;
    else if (zero(w.c) && positive(w.a) && positive(w.b)) edge = 0;
    if (zero(w.b) && zero(w.c) && positive(w.a)) vertex = 0;
    else if (zero(w.a) && zero(w.c) && positive(w.b)) vertex = 1;
    else if (zero(w.a) && zero(w.b) && positive(w.c)) vertex = 2;
}

// Tests the segments a-b, b-c and c-a in that order; the first that holds the point decides. It
// reports a vertex when the point is at one of that segment's ends, and the edge otherwise.
void LocatePtOnDegenerateTriangle(double px, double py, double ax, double ay, double bx, double by, double cx,
                                  double cy, int32_t& edge, int32_t& vertex, double tolerance) {
    edge = vertex = -1;
    auto holds = [&](double sx, double sy, double ex, double ey) {
        // Holds means inside the segment's box, within tolerance, and collinear with it.
        return MathUtils::IsBetween(px, sx, ex, tolerance) && MathUtils::IsBetween(py, sy, ey, tolerance) &&
               MathUtils::IsNearlyEqual(Cross(sx - px, sy - py, ex - px, ey - py), 0.0, tolerance);
    };
    auto at = [&](double x, double y) { return MathUtils::IsNearlyEqualXY(px, py, x, y, tolerance); };
    if (holds(ax, ay, bx, by)) {
        if (at(ax, ay)) vertex = 0;
        else if (at(bx, by)) vertex = 1;
        else edge = 0;
    } else if (holds(bx, by, cx, cy)) {
        if (at(bx, by)) vertex = 1;
        else if (at(cx, cy)) vertex = 2;
        else edge = 1;
    } else if (holds(cx, cy, ax, ay)) {
        if (at(ax, ay)) vertex = 0;
        else if (at(cx, cy)) vertex = 2;
        else edge = 2;
    }
}

// Returns false without intersecting when the angle between m and cc and the angle between r and e
// fall on the same side of a right angle. Otherwise it intersects lines c-d and a-b into x and
// returns true, except when atStart is reported, which gives false. flag is set only for an
// unflagged meeting on c-d reported at neither start nor end.
bool CheckCornerAgainstEdge(const KVPoint2D& a, const KVPoint2D& b, const KVPoint2D& c, const KVPoint2D& d,
                            const KVPoint2D& u, const KVPoint2D& w, double tolerance, KVPoint2D& x, bool& flag) {
    flag = false;
    const KVPoint2D s = (a - b).GetNormalized();
    const KVPoint2D m = (u + w).GetNormalized();
    const KVPoint2D r = (s - u).GetNormalized();
    const KVPoint2D cc = (u.GetPerpendicular() - w.GetPerpendicular()).GetNormalized();
    const KVPoint2D e = (s.GetPerpendicular() + u.GetPerpendicular()).GetNormalized();
    const double f = KVPoint2D::GetAngleBetween(m, cc, true);
    const double g = KVPoint2D::GetAngleBetween(r, e, true);
    if ((f < kPi / 2.0) == (g < kPi / 2.0)) return false;
    // x's coordinates go in as starting values, and the result comes back in x.
    double px = x.x, py = x.y;
    bool flagged, atStart, atEnd, onCD, onAB;
    KVLine2D::ComputeLineIntersection(c, d, a, b, px, py, flagged, atStart, atEnd, onCD, onAB, tolerance);
    x = KVPoint2D(px, py);
    if (flagged || !onCD) return true;
    if (atStart) return false;
    if (!atEnd) flag = true;
    return true;
}

}  // namespace KVFC::Math
