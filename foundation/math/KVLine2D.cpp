/*
 * Implements a 2D segment from a start point to an end point. Its instance methods move, rotate
 * and project the segment, measure distances and test sides and intersections. Most instance
 * queries pass their two ends to the static routines at the bottom, which hold the tolerance rules
 * and decide which intersections count. Parallel lines are detected by the sine of the angle
 * between the directions (the cross product over both lengths), so the thresholds mean the same at
 * any scale. DoBoxesOverlap is a cheap rejection step run before any parameters are solved.
 */
#include "foundation/math/KVLine2D.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "foundation/math/KVRectangle2D.h"
#include "foundation/math/MathUtils.h"

namespace KVFC::Math {

namespace {

// This is the z of the 3D cross product: positive when w turns counter-clockwise from u. For unit
// vectors, its size is the sine of the angle between them.
double Cross(const KVPoint2D& u, const KVPoint2D& w) { return u.x * w.y - u.y * w.x; }

// The interval is open, so callers pass bounds already widened by the tolerance.
bool StrictlyWithin(double value, double low, double high) { return value > low && value < high; }

// The parameters along A (t) and B (s) of the lines' crossing; false for parallel lines, when
// |den| is at most the tolerance times both lengths: the sine of the angle between them, so that
// the test means the same at every scale (a bare area would call every pair parallel at 1e-4).
bool Parameters(const KVPoint2D& a1, const KVPoint2D& a2, const KVPoint2D& b1, const KVPoint2D& b2, double tolerance,
                double& t, double& s) {
    const KVPoint2D da = a2 - a1;
    const KVPoint2D db = b2 - b1;
    const double den = db.y * da.x - db.x * da.y;
    // The negated test also rejects NaN. A segment of zero length gives 0 on both sides, so it
    // counts as parallel.
    if (!(std::fabs(den) > tolerance * std::hypot(da.x, da.y) * std::hypot(db.x, db.y))) return false;
    const double dy = a1.y - b1.y;
    const double dx = a1.x - b1.x;
    // Example: A runs (0,0) to (2,0) and B runs (1,-1) to (1,1). Then den = 4, dy = 1 and dx = -1,
    // so t = (0 + 2) / 4 = 0.5 and s = (2 - 0) / 4 = 0.5, which is the crossing at (1,0).
    t = (dy * db.x - dx * db.y) / den;
    s = (dy * da.x - dx * da.y) / den;
    return true;
}

}  // namespace

KVLine2D::KVLine2D(double x1, double y1, double x2, double y2) : fStart(x1, y1), fEnd(x2, y2) {}
KVLine2D::KVLine2D(const KVPoint2D& start, const KVPoint2D& end) : fStart(start), fEnd(end) {}

void KVLine2D::GetPoints(KVPoint2D& start, KVPoint2D& end) const {
    start = fStart;
    end = fEnd;
}

void KVLine2D::SetStart(const KVPoint2D& start) { fStart = start; }
void KVLine2D::SetEnd(const KVPoint2D& end) { fEnd = end; }

void KVLine2D::SetPoints(const KVPoint2D& start, const KVPoint2D& end) {
    fStart = start;
    fEnd = end;
}

void KVLine2D::SetPoints(double x1, double y1, double x2, double y2) {
    fStart.SetPoint(x1, y1);
    fEnd.SetPoint(x2, y2);
}

void KVLine2D::Reverse() { std::swap(fStart, fEnd); }

KVLine2D KVLine2D::operator+(const KVPoint2D& offset) const { return {fStart + offset, fEnd + offset}; }
KVLine2D KVLine2D::operator-(const KVPoint2D& offset) const { return {fStart - offset, fEnd - offset}; }
KVLine2D KVLine2D::operator*(double factor) const { return {fStart * factor, fEnd * factor}; }
KVLine2D KVLine2D::operator/(double divisor) const { return {fStart / divisor, fEnd / divisor}; }
// Each compound operator rebuilds through its binary form, so both ends get the same offset or
// factor.
KVLine2D& KVLine2D::operator+=(const KVPoint2D& offset) { return *this = *this + offset; }
KVLine2D& KVLine2D::operator-=(const KVPoint2D& offset) { return *this = *this - offset; }
KVLine2D& KVLine2D::operator*=(double factor) { return *this = *this * factor; }
KVLine2D& KVLine2D::operator/=(double divisor) { return *this = *this / divisor; }

KVPoint2D KVLine2D::GetMidPoint() const { return (fStart + fEnd) / 2.0; }
double KVLine2D::GetLength() const { return fStart.DistanceTo(fEnd); }
KVPoint2D KVLine2D::GetDirection() const { return (fEnd - fStart).GetNormalized(); }

void KVLine2D::RotateAround(const KVPoint2D& centre, double degrees) {
    fStart.RotateAround(centre, degrees);
    fEnd.RotateAround(centre, degrees);
}

void KVLine2D::RotateAroundRad(const KVPoint2D& centre, double radians) {
    fStart.RotateAroundRad(centre, radians);
    fEnd.RotateAroundRad(centre, radians);
}

// ProjectPt and GetDistanceToSegment use the x of this local point as the signed distance along
// the segment from the start, measured along the unit direction.
KVPoint2D KVLine2D::ToLocalFrame(const KVPoint2D& point) const {
    KVPoint2D local(point);
    local.TransformToLocal(fStart, fEnd);
    return local;
}

// The normal is (-dy, dx) normalised, so a*x + b*y + k is a signed distance: positive on the left
// of start to end. Example: the segment (0,0) to (1,0) gives a=0, b=1, k=0, and the point (3,2)
// scores 2.
void KVLine2D::GetEquation(double& a, double& b, double& k) const {
    const KVPoint2D d = fEnd - fStart;
    const KVPoint2D normal = KVPoint2D(-d.y, d.x).GetNormalized();
    a = normal.x;
    b = normal.y;
    k = -(b * fStart.y + a * fStart.x);
}

KVPoint2D KVLine2D::ProjectPt(const KVPoint2D& point) const {
    return fStart + GetDirection() * ToLocalFrame(point).x;
}

KVPoint2D KVLine2D::ProjectPt(double x, double y) const { return ProjectPt(KVPoint2D(x, y)); }

// A point within the segment's length of both ends is projected; any other point gets the nearer
// end. Example: for (0,0) to (10,0), the point (5,3) is about 5.83 from each end and projects to
// (5,0). The point (12,1) is about 12.04 from the start, which is more than 10, so it gives
// (10,0).
KVPoint2D KVLine2D::GetNearestPoint(const KVPoint2D& point) const {
    const double toStart = point.DistanceTo(fStart);
    const double toEnd = point.DistanceTo(fEnd);
    const double length = GetLength();
    if (toStart <= length && toEnd <= length) return ProjectPt(point);
    return toStart < toEnd ? fStart : fEnd;
}

KVPoint2D KVLine2D::GetClosestPoint(const KVPoint2D& point, double& squaredDistance) const {
    KVPoint2D closest;
    ClosestPointOnSegment(closest, point, fStart, fEnd, squaredDistance);
    return closest;
}

double KVLine2D::GetDistanceToLine(const KVPoint2D& point) const { return DistanceToLine(point, fStart, fEnd); }
double KVLine2D::GetDistanceToLine(double x, double y) const { return GetDistanceToLine(KVPoint2D(x, y)); }

double KVLine2D::GetDistanceToSegment(const KVPoint2D& point) const {
    const double along = ToLocalFrame(point).x;
    // The start is at along 0 and the end at the segment's length. Past the end the distance is to
    // the end, before 0 it is to the start, and in between it is perpendicular.
    if (GetLength() < along) return point.DistanceTo(fEnd);
    if (along < 0.0) return point.DistanceTo(fStart);
    return GetDistanceToLine(point);
}

double KVLine2D::GetAngleTo(const KVLine2D& other) const {
    const double otherLength = other.GetLength();
    // A degenerate other line has no angle, so it gives 0.
    if (std::fabs(otherLength) <= 1e-13) return 0.0;
    const double projected = ProjectPt(other.fStart).DistanceTo(ProjectPt(other.fEnd));
    const double ratio = projected / otherLength;
    // The ratio of projected length to true length is the cosine, so the result lies in [0, 90]
    // whatever the directions. Example: an other of length √2 at 45° projects onto a horizontal
    // line with length 1; the ratio is 0.707, giving 45. A ratio within 1e-5 of 1 is clamped to 1,
    // which keeps acos defined.
    return MathUtils::RadiansToDegrees(std::acos(ratio + 1e-5 > 1.0 ? 1.0 : ratio));
}

bool KVLine2D::IsPtOnLine(const KVPoint2D& point, double tolerance) const {
    return IsPtOnSegment(point, fStart, fEnd, tolerance);
}

bool KVLine2D::IsStartPoint(const KVPoint2D& point, double tolerance) const { return fStart.IsNear(point, tolerance); }
bool KVLine2D::IsEndPoint(const KVPoint2D& point, double tolerance) const { return fEnd.IsNear(point, tolerance); }
bool KVLine2D::IsEitherEnd(const KVPoint2D& point, double tolerance) const {
    return IsStartPoint(point, tolerance) || IsEndPoint(point, tolerance);
}
bool KVLine2D::IsPtOnLeft(const KVPoint2D& point) const { return IsPtOnLeft(point, fStart, fEnd); }

bool KVLine2D::ArePtsOnSameSide(const KVPoint2D& p, const KVPoint2D& q) const {
    double a, b, k;
    GetEquation(a, b, k);
    // A point exactly on the line scores 0 and counts with the non-negative side.
    return (a * p.x + b * p.y + k >= 0.0) == (a * q.x + b * q.y + k >= 0.0);
}

bool KVLine2D::ArePtsOnSameSide(double x1, double y1, double x2, double y2) const {
    return ArePtsOnSameSide(KVPoint2D(x1, y1), KVPoint2D(x2, y2));
}

bool KVLine2D::IsPtNearSegment(const KVPoint2D& point, KVPoint2D& closest, double tolerance) const {
    return IsPtNearSegment(point, fStart, fEnd, closest, tolerance);
}

bool KVLine2D::Intersect(const KVLine2D& other, KVPoint2D& point) const {
    return Intersect(other.fStart, other.fEnd, point);
}

bool KVLine2D::Intersect(const KVPoint2D& p, const KVPoint2D& q, KVPoint2D& point) const {
    bool within;
    return Intersect(p, q, point, within);
}

bool KVLine2D::Intersect(const KVLine2D& other, KVPoint2D& point, bool& within) const {
    return Intersect(other.fStart, other.fEnd, point, within);
}

bool KVLine2D::Intersect(const KVPoint2D& p, const KVPoint2D& q, KVPoint2D& point, bool& within) const {
    bool parallel, onA, onB;
    // This overload reports parallel lines and a crossing within tolerance of both start points
    // together. Either way Intersect returns false.
    ComputeLineIntersection(fStart, fEnd, p, q, point, parallel, onA, onB);
    // within needs the crossing inside both widened parameter ranges. The return value only says
    // the lines are not parallel, so the point may lie off both segments.
    within = onA && onB;
    return !parallel;
}

bool KVLine2D::IntersectSegments(const KVLine2D& other, KVPoint2D& point) const {
    return IntersectSegments(other.fStart, other.fEnd, point);
}

bool KVLine2D::IntersectSegments(const KVPoint2D& p, const KVPoint2D& q, KVPoint2D& point) const {
    bool within;
    return Intersect(p, q, point, within) && within;
}

bool KVLine2D::DoSegmentsCross(const KVLine2D& other, double tolerance) const {
    return DoSegmentsCross(other.fStart, other.fEnd, tolerance);
}

bool KVLine2D::DoSegmentsCross(const KVPoint2D& p, const KVPoint2D& q, double tolerance) const {
    return DoSegmentsCross(fStart, fEnd, p, q, tolerance);
}

bool KVLine2D::IntersectSegmentsBoxed(const KVLine2D& other, KVPoint2D& point, bool& flag, double tolerance) const {
    return IntersectSegmentsBoxed(fStart, fEnd, other.fStart, other.fEnd, point, flag, tolerance);
}

void KVLine2D::IntersectLines(const KVLine2D& other, bool& inside, bool& parallel, KVPoint2D& point,
                              double tolerance) const {
    IntersectLines(fStart, fEnd, other.fStart, other.fEnd, inside, parallel, point, tolerance);
}

bool KVLine2D::IsCollinearOverlap(const KVLine2D& other) const {
    // Unit directions whose cross product is within kCoarseTolerance count as parallel. The
    // overlap rule then covers three cases: the other lies wholly on this one (both its ends),
    // they overlap in part (one of this one's ends lies on the other), or this one lies inside the
    // other.
    if (!MathUtils::IsNearlyEqual(std::fabs(Cross(GetDirection(), other.GetDirection())), 0.0, kCoarseTolerance))
        return false;
    const bool otherStartOnThis = IsPtOnSegment(other.fStart, fStart, fEnd, kDefaultTolerance);
    const bool otherEndOnThis = IsPtOnSegment(other.fEnd, fStart, fEnd, kDefaultTolerance);
    const bool startOnOther = IsPtOnSegment(fStart, other.fStart, other.fEnd, kDefaultTolerance);
    const bool endOnOther = IsPtOnSegment(fEnd, other.fStart, other.fEnd, kDefaultTolerance);
    return (otherStartOnThis && otherEndOnThis) || startOnOther || endOnOther;
}

// ---- static segment geometry ----------------------------------------------------------------

bool KVLine2D::IsPtOnSegment(const KVPoint2D& p, const KVPoint2D& a, const KVPoint2D& b, double tolerance) {
    // On plain numbers, as (b - a).GetLength() - ((p - a).GetLength() + (b - p).GetLength()).
    const auto length = [](double dx, double dy) { return std::sqrt(dx * dx + dy * dy); };
    // A point on the segment splits it into two pieces whose lengths add up to the whole, so
    // detour is 0. An off-line point makes it negative. Example: a (0,0), b (4,0), p (2,1) gives 4
    // - 4.472 = -0.472.
    const double detour =
        length(b.x - a.x, b.y - a.y) - (length(p.x - a.x, p.y - a.y) + length(b.x - p.x, b.y - p.y));
    if (!(std::fabs(detour) < tolerance)) return false;
    KVPoint2D local(p);
    local.TransformToLocal(a, b);
    // The point's local y after TransformToLocal is checked separately, and both tests must pass.
    return std::fabs(local.y) < tolerance;
}

bool KVLine2D::IsPtOnSegmentBoxed(const KVPoint2D& p, const KVPoint2D& a, const KVPoint2D& b, double tolerance) {
    const KVRectangle2D box(a.x, b.x, a.y, b.y);
    // If the box of the two ends is nearly flat in either direction, the check falls back to
    // IsPtOnSegment.
    if (MathUtils::IsNearlyEqual(box.GetWidth(), 0.0, tolerance) ||
        MathUtils::IsNearlyEqual(box.GetHeight(), 0.0, tolerance))
        return IsPtOnSegment(p, a, b, tolerance);
    const double squaredLength = (b - a).GetSquaredLength();
    const double squaredTolerance = tolerance * tolerance;
    if (!box.IsPtInside(p) || !(squaredLength > squaredTolerance)) return false;
    const double cross = (a.y - p.y) * (b.x - a.x) - (b.y - a.y) * (a.x - p.x);
    // This compares the squared perpendicular distance, cross² / length², with tolerance².
    // Example: a (0,0), b (3,4), p (1.5,2.1) gives cross = -0.3 and 0.09 / 25 = 0.0036. That is
    // below 0.01 for tolerance 0.1, so it passes.
    return squaredTolerance > cross * cross / squaredLength;
}

void KVLine2D::ComputeLineIntersection(const KVPoint2D& a1, const KVPoint2D& a2, const KVPoint2D& b1,
                                       const KVPoint2D& b2, double& x, double& y, bool& parallelOrSharedStart,
                                       bool& atStartOfA, bool& atEndOfA, bool& onA, bool& onB, double tolerance) {
    double t, s;
    // In the parallel case, x and y keep their previous values.
    if (!Parameters(a1, a2, b1, b2, tolerance, t, s)) {
        parallelOrSharedStart = true;
        atStartOfA = atEndOfA = onA = onB = false;
        return;
    }
    x = a1.x + (a2.x - a1.x) * t;
    y = a1.y + (a2.y - a1.y) * t;
    // This flag is also raised when both parameters are within tolerance of 0, which means the
    // lines meet at both starts.
    parallelOrSharedStart = std::fabs(t) < tolerance && std::fabs(s) < tolerance;
    onA = StrictlyWithin(t, -tolerance, 1.0 + tolerance);
    onB = StrictlyWithin(s, -tolerance, 1.0 + tolerance);
    atStartOfA = StrictlyWithin(t, -tolerance, tolerance);
    atEndOfA = StrictlyWithin(t, 1.0 - tolerance, 1.0 + tolerance);
}

void KVLine2D::ComputeLineIntersection(const KVPoint2D& a1, const KVPoint2D& a2, const KVPoint2D& b1,
                                       const KVPoint2D& b2, KVPoint2D& point, bool& parallelOrSharedStart, bool& onA,
                                       bool& onB) {
    ComputeLineIntersection(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, point.x, point.y, parallelOrSharedStart,
                            onA, onB);
}

void KVLine2D::ComputeLineIntersection(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                                       double bx2, double by2, double& x, double& y, bool& parallelOrSharedStart,
                                       bool& onA, bool& onB) {
    bool atStart, atEnd;
    // The coordinate overload uses kDefaultTolerance and drops the at-start and at-end flags.
    ComputeLineIntersection(KVPoint2D(ax1, ay1), KVPoint2D(ax2, ay2), KVPoint2D(bx1, by1), KVPoint2D(bx2, by2), x, y,
                            parallelOrSharedStart, atStart, atEnd, onA, onB, kDefaultTolerance);
}

void KVLine2D::IntersectLines(const KVPoint2D& a1, const KVPoint2D& a2, const KVPoint2D& b1, const KVPoint2D& b2,
                              bool& inside, bool& parallel, KVPoint2D& point, double tolerance) {
    parallel = false;
    const double e = (a1.y - a2.y) * (b2.x - b1.x);
    const double d = (b2.y - b1.y) * (a1.x - a2.x);
    // e - d is the cross product of the directions: compared as a sine, as in Parameters.
    const double lengths = std::hypot(a2.x - a1.x, a2.y - a1.y) * std::hypot(b2.x - b1.x, b2.y - b1.y);
    // The cross product over both lengths is the sine of the angle between the lines. If it is not
    // above the tolerance, the lines are parallel and point is left untouched.
    if (!(std::fabs(e - d) > tolerance * lengths)) {
        inside = false;
        parallel = true;
        return;
    }
    // Example: A runs (0,0) to (2,0) and B runs (1,-1) to (1,1). Then e = 0, d = -4 and e - d = 4,
    // which gives tA = 2/4 = 0.5 and tB = 2/4 = 0.5. B is vertical, so point becomes (1, 0), which
    // lies within B's bounds, so tB is set to 0.5.
    double tA = ((b2.x - b1.x) * (a1.y - b1.y) + (b1.y - b2.y) * (a1.x - b1.x)) / (e - d);
    double tB = ((a1.y - a2.y) * (a1.x - b1.x) + (a2.x - a1.x) * (a1.y - b1.y)) / (e - d);
    // A vertical segment takes the point's x from itself exactly, the y from the other's
    // parameter; a point within its widened box counts as inside it, its ends included.
    if (a1.x == a2.x) {
        point.SetPoint(a1.x, b1.y + (b2.y - b1.y) * tB);
        if (MathUtils::IsPtWithinSegmentBounds(point, a1, a2, tolerance)) tA = 0.5;
    } else if (b1.x != b2.x) {
        point.SetPoint(a1.x + (a2.x - a1.x) * tA, a1.y + (a2.y - a1.y) * tA);
    } else {
        point.SetPoint(b1.x, a1.y + (a2.y - a1.y) * tA);
        if (MathUtils::IsPtWithinSegmentBounds(point, b1, b2, tolerance)) tB = 0.5;
    }
    // All four MathUtils comparisons must hold against tolerance. A vertical segment whose bounds
    // hold the point already had its parameter set to 0.5, so only the other parameter decides.
    inside = MathUtils::IsClearlyGreater(tB, 0.0, tolerance) && MathUtils::IsClearlyLess(tB, 1.0, tolerance) &&
             MathUtils::IsClearlyGreater(tA, 0.0, tolerance) && MathUtils::IsClearlyLess(tA, 1.0, tolerance);
}

void KVLine2D::IntersectSegmentsWithOverlap(const KVPoint2D& a1, const KVPoint2D& a2, const KVPoint2D& b1,
                                            const KVPoint2D& b2, KVLine2D& segment, bool& overlap, bool& onA,
                                            bool& onB, double tolerance, double angleTolerance) {
    // All outputs are cleared before any early return, so a rejected pair reports no contact and
    // segment keeps its old value.
    overlap = onA = onB = false;
    if (!DoBoxesOverlap(a1, a2, b1, b2, tolerance)) return;
    const double la = (a2 - a1).GetLength();
    const double lb = (b2 - b1).GetLength();
    const bool aIsPoint = MathUtils::IsNearlyEqual(la, 0.0, tolerance);
    const bool bIsPoint = MathUtils::IsNearlyEqual(lb, 0.0, tolerance);
    KVPoint2D closest;
    auto meetAt = [&](const KVPoint2D& p) {
        overlap = onA = onB = true;
        segment.SetPoints(p, p);
    };
    // A segment shorter than tolerance is treated as a point: two points must nearly coincide, and
    // a point must be near the other segment. The meeting point is the closest point found.
    if (aIsPoint && bIsPoint) {
        if (MathUtils::IsNearlyEqualPoint2D(a1, b1, tolerance)) meetAt(a1);
        return;
    }
    if (aIsPoint) {
        if (IsPtNearSegment(a1, b1, b2, closest, tolerance)) meetAt(closest);
        return;
    }
    if (bIsPoint) {
        if (IsPtNearSegment(b1, a1, a2, closest, tolerance)) meetAt(closest);
        return;
    }

    const double den = (b2.y - b1.y) * (a2.x - a1.x) - (a2.y - a1.y) * (b2.x - b1.x);
    // den / (la * lb) is the sine of the angle between the segments. Above angleTolerance the
    // segments cross, and overlap stays false even when both on-flags hold.
    if (std::fabs(den / (la * lb)) > angleTolerance) {
        const double u = ((a1.y - b1.y) * (b2.x - b1.x) - (a1.x - b1.x) * (b2.y - b1.y)) / den;
        const double v = ((a1.y - b1.y) * (a2.x - a1.x) - (a1.x - b1.x) * (a2.y - a1.y)) / den;
        const KVPoint2D crossing = a1 + (a2 - a1) * u;
        segment.SetPoints(crossing, crossing);
        // The parameters are fractions of each segment's length: the distance tolerance scales
        // by that length.
        const double slackA = tolerance / la;
        // Example: la = 10 and tolerance 0.01 give slackA = 0.001, so u may pass 1 by 0.001, which
        // is 0.01 in length units.
        const double slackB = tolerance / lb;
        onA = StrictlyWithin(u, -slackA, 1.0 + slackA);
        onB = StrictlyWithin(v, -slackB, 1.0 + slackB);
        return;
    }

    // Parallel: the common piece, from the ends that lie on the other segment.
    KVPoint2D found[2];
    int count = 0;
    for (const KVPoint2D* p : {&a1, &a2})
        if (count < 2 && IsPtNearSegment(*p, b1, b2, closest, tolerance)) found[count++] = *p;
    if (count < 2 && IsPtNearSegment(b1, a1, a2, closest, tolerance) &&
        !(count == 1 && MathUtils::IsNearlyEqualPoint2D(b1, found[0], tolerance)))
        found[count++] = b1;
    if (count < 2 && IsPtNearSegment(b2, a1, a2, closest, tolerance)) found[count++] = b2;
    if (count == 0) return;
    overlap = onA = onB = true;
    segment.SetPoints(found[0], count == 2 ? found[1] : found[0]);
}

bool KVLine2D::DoSegmentsCross(const KVPoint2D& a1, const KVPoint2D& a2, const KVPoint2D& b1, const KVPoint2D& b2,
                               double tolerance) {
    double t, s;
    // Boxes that don't overlap, or lines that are parallel, never cross.
    if (!DoBoxesOverlap(a1, a2, b1, b2, tolerance) || !Parameters(a1, a2, b1, b2, tolerance, t, s)) return false;
    // A meeting within tolerance of both start points is not counted as a crossing.
    if (!(std::fabs(t) > tolerance) && !(std::fabs(s) > tolerance)) return false;
    return StrictlyWithin(t, -tolerance, 1.0 + tolerance) && StrictlyWithin(s, -tolerance, 1.0 + tolerance);
}

bool KVLine2D::IntersectSegmentsBoxed(const KVPoint2D& a1, const KVPoint2D& a2, const KVPoint2D& b1,
                                      const KVPoint2D& b2, KVPoint2D& point, bool& flag, double tolerance) {
    // flag is left unchanged when the boxes miss each other. It becomes true for parallel lines.
    // Otherwise it is true only when the crossing is at both starts. point is written only in that
    // last case.
    if (!DoBoxesOverlap(a1, a2, b1, b2, tolerance)) return false;
    double t, s;
    if (!Parameters(a1, a2, b1, b2, tolerance, t, s)) {
        flag = true;
        return false;
    }
    point = a1 + (a2 - a1) * t;
    flag = std::fabs(t) < tolerance && std::fabs(s) < tolerance;
    return StrictlyWithin(t, -tolerance, 1.0 + tolerance) && StrictlyWithin(s, -tolerance, 1.0 + tolerance);
}

double KVLine2D::DistanceToLine(const KVPoint2D& p, const KVPoint2D& a, const KVPoint2D& b) {
    const KVPoint2D d = b - a;
    // A segment of no length has no direction: the distance is to its one point. A short one
    // still has its line (hypot keeps tiny lengths from underflowing to 0).
    const double length = std::hypot(d.x, d.y);
    if (!(length > 0.0)) return p.DistanceTo(a);
    // This is |cross(a - p, d)| / |d|. Example: a (0,0), b (4,0), p (1,3) gives |-12| / 4 = 3.
    return std::fabs((a.y - p.y) * d.x - (a.x - p.x) * d.y) / length;
}

bool KVLine2D::DoBoxesOverlap(const KVPoint2D& a1, const KVPoint2D& a2, const KVPoint2D& b1, const KVPoint2D& b2,
                              double tolerance) {
    // Each axis's two ranges must overlap or come within tolerance. Touching ranges count as
    // overlapping.
    return MathUtils::IsGreaterOrNearlyEqual(std::max(b1.x, b2.x), std::min(a1.x, a2.x), tolerance) &&
           MathUtils::IsGreaterOrNearlyEqual(std::max(a1.x, a2.x), std::min(b1.x, b2.x), tolerance) &&
           MathUtils::IsLessOrNearlyEqual(std::min(b1.y, b2.y), std::max(a1.y, a2.y), tolerance) &&
           MathUtils::IsLessOrNearlyEqual(std::min(a1.y, a2.y), std::max(b1.y, b2.y), tolerance);
}

void KVLine2D::ClosestPointOnSegment(KVPoint2D& point, const KVPoint2D& p, const KVPoint2D& a, const KVPoint2D& b,
                                     double& squaredDistance) {
    const KVPoint2D dir = b - a;
    const KVPoint2D normal(dir.y, -dir.x);
    // The lines through a and through b along the normal bound a strip across the segment. A point
    // in the strip is projected; any other point takes the nearer end. For a→b along +x this means
    // a.x <= p.x < b.x. A zero-length segment fails the second test, so no division by zero is
    // reached.
    if (IsPtOnLeft(p, a, a + normal) && !IsPtOnLeft(p, b, b + normal)) {
        const double t = dir.DotProduct(p - a) / dir.GetSquaredLength();
        point = a * (1.0 - t) + b * t;
    } else {
        point = p.SquaredDistanceTo(a) < p.SquaredDistanceTo(b) ? a : b;
    }
    squaredDistance = p.SquaredDistanceTo(point);
}

bool KVLine2D::IsPtNearSegment(const KVPoint2D& p, const KVPoint2D& a, const KVPoint2D& b, KVPoint2D& closest,
                               double tolerance) {
    // The widened box is a cheap test run first, and closest is written only when the point passes
    // it.
    if (!KVRectangle2D(a.x, b.x, a.y, b.y).IsPtInside(p, tolerance)) return false;
    double squaredDistance;
    ClosestPointOnSegment(closest, p, a, b, squaredDistance);
    return tolerance * tolerance > squaredDistance;
}

bool KVLine2D::IsPtOnLeft(const KVPoint2D& p, const KVPoint2D& a, const KVPoint2D& b) {
    // This is cross(b - a, p - a) >= 0. Points on the line count as left.
    return (p.y - a.y) * (b.x - a.x) >= (b.y - a.y) * (p.x - a.x);
}

}  // namespace KVFC::Math
