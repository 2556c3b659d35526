/*
 * Implements the 3D segment: value operations on its two ends, measures, and spatial tests that
 * rely on one another. The end checks and IsPtOnSegment support IntersectSegments.
 * IntersectWithPlane and IntersectSegments together feed the triangle tests. Those tests first
 * handle a triangle that is only a point or a line, then cut the segment with the triangle's
 * plane, and clip it against the three edges when it lies in that plane. Distance tolerances
 * become parameter slack by dividing by a segment's length, so a tolerance acts the same on long
 * and short segments.
 */
#include "foundation/math/KVLine3D.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "foundation/math/KVLine2D.h"
#include "foundation/math/MathUtils.h"
#include "foundation/math/TriangleShape.h"

namespace KVFC::Math {

namespace {

// t lies in [0, 1], allowing `slack` on either side.
bool WithinUnit(double t, double slack) {
    return MathUtils::IsGreaterOrNearlyEqual(t, 0.0, slack) && MathUtils::IsLessOrNearlyEqual(t, 1.0, slack);
}

// A segment shorter than the tolerance is treated as a point by IntersectSegments.
bool IsDegenerate(const KVLine3D& line, double tolerance) {
    return MathUtils::IsNearlyEqual(line.GetLength(), 0.0, tolerance);
}

}  // namespace

KVLine3D::KVLine3D(const KVPoint3D& start, const KVPoint3D& end) : fStart(start), fEnd(end) {}

void KVLine3D::GetPoints(KVPoint3D& start, KVPoint3D& end) const {
    start = fStart;
    end = fEnd;
}

void KVLine3D::SetStart(const KVPoint3D& start) { fStart = start; }
void KVLine3D::SetEnd(const KVPoint3D& end) { fEnd = end; }

void KVLine3D::SetPoints(const KVPoint3D& start, const KVPoint3D& end) {
    fStart = start;
    fEnd = end;
}

void KVLine3D::Reverse() { std::swap(fStart, fEnd); }

KVLine3D KVLine3D::operator+(const KVPoint3D& offset) const { return {fStart + offset, fEnd + offset}; }
KVLine3D KVLine3D::operator-(const KVPoint3D& offset) const { return {fStart - offset, fEnd - offset}; }
KVLine3D KVLine3D::operator*(double factor) const { return {fStart * factor, fEnd * factor}; }
KVLine3D KVLine3D::operator/(double divisor) const { return {fStart / divisor, fEnd / divisor}; }
// The compound forms build the new segment with the binary operator and assign it back, so both
// ends change together.
KVLine3D& KVLine3D::operator+=(const KVPoint3D& offset) { return *this = *this + offset; }
KVLine3D& KVLine3D::operator-=(const KVPoint3D& offset) { return *this = *this - offset; }
KVLine3D& KVLine3D::operator*=(double factor) { return *this = *this * factor; }
KVLine3D& KVLine3D::operator/=(double divisor) { return *this = *this / divisor; }

double KVLine3D::GetLength() const { return fStart.DistanceTo(fEnd); }
KVPoint3D KVLine3D::GetDirection() const { return (fEnd - fStart).GetNormalized(); }
// The distance is not clamped, so a negative value or one above the length gives a point on the
// extended line.
KVPoint3D KVLine3D::GetPointAtDistance(double distance) const { return fStart + GetDirection() * distance; }
// The midpoint is taken in 3D and then dropped to plan by ToPoint2D.
KVPoint2D KVLine3D::GetCenter2D() const { return ((fStart + fEnd) / 2.0).ToPoint2D(); }

double KVLine3D::GetDistanceToLine(const KVPoint3D& q) const {
    const KVPoint3D d = fEnd - fStart;
    const double length = d.GetLength();
    // A line of no length has no direction: the distance is the one from its point.
    if (length == 0.0) return q.DistanceTo(fStart);
    // |d × (start − q)| is the area of the parallelogram on d; dividing by |d| leaves its height,
    // the perpendicular distance.
    return d.CrossProduct(fStart - q).GetLength() / length;
}

double KVLine3D::InterpolateZ(double x1, double y1, double z1, double x2, double y2, double z2, double qx,
                              double qy) {
    const double l = KVPoint2D::Distance(x1, y1, x2, y2);
    const double a = KVPoint2D::Distance(x1, y1, qx, qy);
    // Plan ends closer than 1e-7 give no usable fraction, so the lower height is returned.
    if (std::fabs(l) < 1e-7) return std::min(z1, z2);
    // From the lower end, so that both directions give the same line.
    if (z1 <= z2) return z1 + (a / l) * (z2 - z1);
    // Example: height 5 at (0,0) and 0 at (10,0), q at (4,0): l is 10, a is 4, so z = 0 + (6/10)·5
    // = 3, the same value the first branch gives for the reversed line. The fraction uses a, the
    // plain plan distance from point 1, not a projection.
    return z2 + ((l - a) / l) * (z1 - z2);
}

double KVLine3D::GetZAtPlanPosition(const KVPoint3D& q) const {
    return InterpolateZ(fStart.x, fStart.y, fStart.z, fEnd.x, fEnd.y, fEnd.z, q.x, q.y);
}

bool KVLine3D::IsStartPt(const KVPoint3D& q, double tolerance) const { return SamePoint(q, fStart, tolerance); }
bool KVLine3D::IsEndPt(const KVPoint3D& q, double tolerance) const { return SamePoint(q, fEnd, tolerance); }
bool KVLine3D::IsStartOrEndPt(const KVPoint3D& q, double tolerance) const {
    return IsStartPt(q, tolerance) || IsEndPt(q, tolerance);
}

bool KVLine3D::IsPtOnSegment(const KVPoint3D& q, double tolerance, double angle) const {
    const KVPoint3D d = fEnd - fStart;
    const double squaredLength = d.GetSquaredLength();
    const double squaredTolerance = tolerance * tolerance;
    // A segment shorter than the tolerance, compared as squared values, is treated as its start
    // point.
    if (MathUtils::IsNearlyEqual(squaredLength, 0.0, squaredTolerance)) return IsStartPt(q, tolerance);
    // Near either end counts alike: a point just past the end is as much on it as one just
    // before the start.
    if (IsStartOrEndPt(q, tolerance)) return true;
    // Ends are tested first because a q within the tolerance of an end may lie in any direction
    // from the start, and the cosine test would reject it.
    const double cosine = d.GetNormalized().DotProduct((q - fStart).GetNormalized());
    if (!MathUtils::IsNearlyEqual(cosine, 1.0, angle)) return false;
    // The direction test alone accepts points past the end. Bounding both end distances by the
    // length keeps q between the ends: for (0,0,0) to (10,0,0) and q at (12,0,0), the cosine is 1
    // but 144 exceeds 100. The slack here is the squared tolerance on squared distances.
    return MathUtils::IsLessOrNearlyEqual(q.SquaredDistanceTo(fStart), squaredLength, squaredTolerance) &&
           MathUtils::IsLessOrNearlyEqual(q.SquaredDistanceTo(fEnd), squaredLength, squaredTolerance);
}

bool KVLine3D::IsPtOnLineInPlan(const KVPoint3D& q, double tolerance, bool includeEnds) const {
    if (!KVLine2D::IsPtOnSegment(q.ToPoint2D(), fStart.ToPoint2D(), fEnd.ToPoint2D(), tolerance)) return false;
    // A segment that is nearly vertical in plan gives no usable slope for InterpolateZ. q's height
    // is then checked against the segment's height range, closed with includeEnds and open
    // without.
    if (fStart.ToPoint2D().DistanceTo(fEnd.ToPoint2D()) < tolerance) {
        const double zMin = std::min(fStart.z, fEnd.z);
        const double zMax = std::max(fStart.z, fEnd.z);
        if (includeEnds)
            return MathUtils::IsGreaterOrNearlyEqual(q.z, zMin, tolerance) &&
                   MathUtils::IsLessOrNearlyEqual(q.z, zMax, tolerance);
        return MathUtils::IsClearlyGreater(q.z, zMin, tolerance) && MathUtils::IsClearlyLess(q.z, zMax, tolerance);
    }
    // Without includeEnds, a point near either end is rejected before the height test.
    if (!includeEnds && IsStartOrEndPt(q, tolerance)) return false;
    return MathUtils::IsNearlyEqual(q.z, GetZAtPlanPosition(q), tolerance);
}

bool KVLine3D::IntersectWithPlane(const KVPoint3D& origin, const KVPoint3D& u, const KVPoint3D& v, KVLine3D& out,
                                  bool& inPlane, double tolerance, double angle) const {
    // inPlane is cleared first, so every false return, and a true return with a single crossing,
    // leaves it unset.
    inPlane = false;
    auto whenInPlane = [&] {
        // Both the zero-length case and the parallel case reduce to whether the start lies on the
        // plane; if it does, the whole segment is the result.
        if (!fStart.IsOnPlane(origin, u, v, tolerance, angle)) return false;
        inPlane = true;
        out = *this;
        return true;
    };
    const KVPoint3D d = fEnd - fStart;
    const double length = d.GetLength();
    if (MathUtils::IsNearlyEqual(length, 0.0, tolerance)) return whenInPlane();
    // The normal is u × v without normalising, so the parallel threshold on h scales with the
    // lengths of u, v and the segment.
    const KVPoint3D normal = u.CrossProduct(v);
    const double h = d.DotProduct(normal);
    if (MathUtils::IsNearlyEqual(h, 0.0, kSquaredTolerance)) return whenInPlane();
    // t solves (start + t·d − origin)·normal = 0.
    const double t = -(fStart - origin).DotProduct(normal) / h;
    // Example: length 10 and tolerance 0.01 allow t from −0.001 to 1.001.
    if (!WithinUnit(t, tolerance / length)) return false;
    const KVPoint3D hit = fStart + d * t;
    out.SetPoints(hit, hit);
    return true;
}

bool KVLine3D::TouchesPlane(const KVPoint3D& origin, const KVPoint3D& u, const KVPoint3D& v, double tolerance,
                            double angle) const {
    KVLine3D out;
    bool inPlane;
    return IntersectWithPlane(origin, u, v, out, inPlane, tolerance, angle);
}

bool KVLine3D::IntersectSegments(const KVLine3D& a, const KVLine3D& b, KVLine3D& out, bool& overlap,
                                 double tolerance, double angle) {
    overlap = false;
    const bool aDegenerate = IsDegenerate(a, tolerance);
    const bool bDegenerate = IsDegenerate(b, tolerance);
    // meet sets overlap even when the piece is a single point, as in the degenerate cases below.
    auto meet = [&](const KVLine3D& piece) {
        out = piece;
        overlap = true;
        return true;
    };
    if (aDegenerate && bDegenerate) return SamePoint(a.fStart, b.fStart, tolerance) && meet(b);
    if (aDegenerate) return b.IsPtOnSegment(a.fStart, tolerance, angle) && meet(a);
    if (bDegenerate) return a.IsPtOnSegment(b.fStart, tolerance, angle) && meet(b);

    const KVPoint3D d1 = a.fEnd - a.fStart;
    const KVPoint3D d2 = b.fEnd - b.fStart;
    const KVPoint3D w = b.fStart - a.fStart;
    const KVPoint3D n = d1.CrossProduct(d2);
    const double l = n.GetSquaredLength();
    // A near-zero squared cross product means the directions are parallel.
    if (MathUtils::IsNearlyEqual(l, 0.0, kSquaredTolerance)) {
        // Parallel: the common piece from the ends that lie on the other segment.
        std::vector<KVPoint3D> found;
        // The common piece is built from the ends that lie on the other segment. a's ends come
        // first, then b's start unless it repeats the single end found, then b's end, up to two
        // points. Parallel segments that are not collinear find none and return false.
        for (const KVPoint3D* p : {&a.fStart, &a.fEnd})
            if (b.IsPtOnSegment(*p, tolerance, angle)) found.push_back(*p);
        if (found.size() < 2 && a.IsPtOnSegment(b.fStart, tolerance, angle) &&
            !(found.size() == 1 && SamePoint(b.fStart, found[0], tolerance)))
            found.push_back(b.fStart);
        if (found.size() < 2 && a.IsPtOnSegment(b.fEnd, tolerance, angle)) found.push_back(b.fEnd);
        if (found.empty()) return false;
        return meet(KVLine3D(found[0], found.size() == 2 ? found[1] : found[0]));
    }
    // Lines that are not parallel can meet only if they are coplanar: w must be perpendicular to n
    // within angle, which rejects skew segments.
    if (!MathUtils::IsNearlyEqual(w.GetNormalized().DotProduct(n.GetNormalized()), 0.0, angle)) return false;
    // Solves a.start + s·d1 = b.start + u·d2. Example: for a (0,0,0)–(2,0,0) and b
    // (1,−1,0)–(1,1,0), n is (0,0,4) and l is 16. Both cross products are (0,0,2), so s = u = 8/16
    // = 0.5 and the hit is (1,0,0).
    const double s = w.CrossProduct(d2).DotProduct(n) / l;
    const double u = w.CrossProduct(d1).DotProduct(n) / l;
    // Each parameter gets slack equal to the tolerance over its own segment's length.
    if (!WithinUnit(s, tolerance / d1.GetLength()) || !WithinUnit(u, tolerance / d2.GetLength())) return false;
    const KVPoint3D hit = a.fStart + d1 * s;
    out.SetPoints(hit, hit);
    return true;
}

bool KVLine3D::DoesIntersect(const KVLine3D& other, double tolerance, double angle) const {
    KVLine3D out;
    bool overlap;
    return IntersectSegments(*this, other, out, overlap, tolerance, angle);
}

bool KVLine3D::IntersectTriangle(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r, KVLine3D& out,
                                 bool& overlap, double tolerance, double angle) const {
    overlap = false;
    // A triangle that IsPointTriangle reports as a point is handled as a point on the segment,
    // with overlap set.
    if (IsPointTriangle(p, q, r, tolerance)) {
        if (!IsPtOnSegment(p, tolerance, angle)) return false;
        overlap = true;
        out.SetPoints(p, p);
        return true;
    }
    // A triangle that IsCollinearTriangle reports as collinear is reduced to its longest side and
    // the segment/segment test.
    if (IsCollinearTriangle(p, q, r))
        return IntersectSegments(*this, KVPoint3D::GetLongestSide(p, q, r), out, overlap, tolerance, angle);
    KVLine3D hit;
    bool inPlane;
    // The triangle's plane is spanned by q − p and r − p from p.
    if (!IntersectWithPlane(p, q - p, r - p, hit, inPlane, tolerance, angle)) return false;
    if (inPlane) {
        if (!IntersectCoplanarTriangle(p, q, r, out, tolerance, angle)) return false;
        overlap = true;
        return true;
    }
    // A crossing with the plane counts only if it falls inside the triangle.
    if (!hit.fStart.IsInTriangle(p, q, r, tolerance, angle)) return false;
    out.SetPoints(hit.fStart, hit.fStart);
    return true;
}

bool KVLine3D::DoesIntersectTriangle(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r, double tolerance,
                                     double angle) const {
    // Follows the same cascade as IntersectTriangle without building a result.
    if (IsPointTriangle(p, q, r, tolerance)) return IsPtOnSegment(p, tolerance, angle);
    if (IsCollinearTriangle(p, q, r)) return DoesIntersect(KVPoint3D::GetLongestSide(p, q, r), tolerance, angle);
    KVLine3D hit;
    bool inPlane;
    if (!IntersectWithPlane(p, q - p, r - p, hit, inPlane, tolerance, angle)) return false;
    if (inPlane) return DoesTouchCoplanarTriangle(p, q, r, tolerance, angle);
    return hit.fStart.IsInTriangle(p, q, r, tolerance, angle);
}

bool KVLine3D::IntersectCoplanarTriangle(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r, KVLine3D& out,
                                         double tolerance, double angle) const {
    const bool startInside = fStart.IsInTriangle(p, q, r, tolerance, angle);
    const bool endInside = fEnd.IsInTriangle(p, q, r, tolerance, angle);
    // A triangle is convex, so two inside ends put the whole segment inside.
    if (startInside && endInside) {
        out = *this;
        return true;
    }
    const KVPoint3D* inside = startInside ? &fStart : endInside ? &fEnd : nullptr;
    // With one end inside, one edge crossing completes the piece; with neither end inside, two
    // crossings are needed.
    const size_t wanted = inside ? 1 : 2;
    // A segment through a corner meets both edges there, and one that ends on an edge meets it at
    // its inside end: such a repeat is not a new point, and the search goes on for the real one.
    bool touchesAtInsideEnd = false;
    std::vector<KVPoint3D> found;
    auto take = [&](const KVPoint3D& point) {
        if (inside && SamePoint(point, *inside, tolerance)) {
            touchesAtInsideEnd = true;
            return;
        }
        for (const KVPoint3D& f : found)
            if (SamePoint(point, f, tolerance)) return;
        found.push_back(point);
    };
    const KVLine3D edges[3] = {{p, q}, {q, r}, {r, p}};
    for (const KVLine3D& edge : edges) {
        if (found.size() >= wanted) break;
        KVLine3D hit;
        bool edgeOverlap;
        if (!IntersectSegments(*this, edge, hit, edgeOverlap, tolerance, angle)) continue;
        take(hit.fStart);
        // A segment running along an edge yields that common piece, which already holds both of
        // its ends, so the search ends.
        if (edgeOverlap) {
            take(hit.fEnd);
            break;
        }
    }
    if (found.empty()) {
        // The segment only touches an edge with its inside end.
        if (!touchesAtInsideEnd) return false;
        out.SetPoints(*inside, *inside);
        return true;
    }
    // With one end inside, the piece runs from the edge crossing to that end. With neither end
    // inside and only one point found, a single point is returned.
    if (found.size() >= 2) out.SetPoints(found[0], found[1]);
    else out.SetPoints(found[0], inside ? *inside : found[0]);
    return true;
}

bool KVLine3D::DoesTouchCoplanarTriangle(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r,
                                         double tolerance, double angle) const {
    // If not both ends are inside, touching any edge counts. This also covers one end inside and
    // one outside, since such a segment must cross an edge.
    if (IsInsideTriangle(p, q, r, tolerance, angle)) return true;
    return DoesIntersect(KVLine3D(p, q), tolerance, angle) || DoesIntersect(KVLine3D(q, r), tolerance, angle) ||
           DoesIntersect(KVLine3D(r, p), tolerance, angle);
}

bool KVLine3D::IsInsideTriangle(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r, double tolerance,
                                double angle) const {
    return fStart.IsInTriangle(p, q, r, tolerance, angle) && fEnd.IsInTriangle(p, q, r, tolerance, angle);
}

}  // namespace KVFC::Math
