#include "foundation/math/KVArc2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/math/KVPolygon2D.h"
#include "foundation/math/MathUtils.h"

namespace KVFC::Math {
namespace {

// Beyond this the piece count of AppendToPolygon would not fit its integer; no caller comes near.
constexpr double kMaxArcPieces = 1048576.0;

KVPoint2D Turned(const KVPoint2D& point, const KVPoint2D& centre, double radians) {
    const double s = std::sin(radians);
    const double c = std::cos(radians);
    const double dx = point.x - centre.x;
    const double dy = point.y - centre.y;
    return KVPoint2D(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c);
}

}  // namespace

KVArc2D::KVArc2D(const KVPoint2D& centre, double radius) { SetCircle(centre, radius); }

KVArc2D::KVArc2D(const KVPoint2D& centre, double radius, double startAngle, double sweep) {
    SetArc(centre, radius, startAngle, sweep);
}

KVArc2D::KVArc2D(const KVPoint2D& start, const KVPoint2D& middle, const KVPoint2D& end) {
    SetArcBy3Points(start, middle, end);
}

void KVArc2D::SetCircle(const KVPoint2D& centre, double radius) { SetArc(centre, radius, 0.0, 360.0); }

void KVArc2D::SetArc(const KVPoint2D& centre, double radius, double startAngle, double sweep) {
    fCentre = centre;
    // fmod is exact, so one step reduces any finite angle; an infinite one has no direction.
    double reduced = std::isfinite(startAngle) ? std::fmod(startAngle, 360.0) : 0.0;
    if (reduced < 0.0) reduced += 360.0;
    // The points follow the angle as given; only the stored angle snaps, so that a value just
    // below a full turn reads as 0 rather than as a tiny negative one.
    const double a = MathUtils::DegreesToRadians(reduced);
    const double b = MathUtils::DegreesToRadians(reduced + sweep);
    fStart = KVPoint2D(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
    fEnd = KVPoint2D(centre.x + radius * std::cos(b), centre.y + radius * std::sin(b));
    fRadius = radius;
    fStartAngle = MathUtils::IsGreaterOrNearlyEqual(reduced, 360.0, kDefaultTolerance) ? 0.0 : reduced;
    fSweep = sweep;
}

void KVArc2D::SetArcBy3Points(const KVPoint2D& start, const KVPoint2D& middle, const KVPoint2D& end) {
    fStart = start;
    fEnd = end;
    if (!HasCircleThrough(start, middle, end)) {
        SetStraight(start, end);
        return;
    }
    fCentre.SetCircleCenter(start, middle, end);
    fRadius = fCentre.DistanceTo(start);
    // A host that finds no crossing leaves a centre that is not equidistant from the points.
    const double slack = kDefaultTolerance + 1e-9 * fRadius;
    if (!MathUtils::IsNearlyEqual(fCentre.DistanceTo(middle), fRadius, slack) ||
        !MathUtils::IsNearlyEqual(fCentre.DistanceTo(end), fRadius, slack)) {
        SetStraight(start, end);
        return;
    }
    fStartAngle = (start - fCentre).GetAngle360();
    const double e = (end - fCentre).GetAngle360();
    fSweep = e - fStartAngle;
    if (e < fStartAngle) fSweep += 360.0;
    if (!IsPtOnArc(middle, kDefaultTolerance)) fSweep -= 360.0;
}

bool KVArc2D::HasCircleThrough(const KVPoint2D& start, const KVPoint2D& middle, const KVPoint2D& end) {
    const KVPoint2D u = middle - start;
    const KVPoint2D w = end - start;
    const double longest = std::max({u.GetLength(), w.GetLength(), middle.DistanceTo(end)});
    // Twice the triangle's area over its longest side is its least height; below the tolerance
    // the points make no circle worth the name (coincident points have no height at all).
    return std::fabs(u.x * w.y - u.y * w.x) > kDefaultTolerance * longest;
}

void KVArc2D::SetStraight(const KVPoint2D& start, const KVPoint2D& end) {
    fStart = start;
    fEnd = end;
    fCentre = start;
    fRadius = 0.0;
    fStartAngle = 0.0;
    fSweep = 0.0;
}

bool KVArc2D::IsStraight() const { return fRadius == 0.0 && fSweep == 0.0; }

void KVArc2D::GetCircle(KVPoint2D& centre, double& radius) const {
    centre = fCentre;
    radius = fRadius;
}

void KVArc2D::GetArc(KVPoint2D& centre, double& radius, double& startAngle, double& sweep) const {
    centre = fCentre;
    radius = fRadius;
    startAngle = fStartAngle;
    sweep = fSweep;
}

void KVArc2D::GetThreePoints(KVPoint2D& start, KVPoint2D& middle, KVPoint2D& end) const {
    start = fStart;
    middle = GetMidPt();
    end = fEnd;
}

double KVArc2D::GetArcLength() const { return MathUtils::DegreesToRadians(fSweep) * fRadius; }

KVPoint2D KVArc2D::GetMidPt() const {
    const KVPoint2D v = fEnd - fStart;
    const KVPoint2D n = KVPoint2D(-v.y, v.x).GetNormalized();
    const KVPoint2D candidate = fCentre + n * fRadius;
    if (IsPtOnArc(candidate, kDefaultTolerance)) return candidate;
    return fCentre - n * fRadius;
}

void KVArc2D::GetPtAtArcLength(KVPoint2D& point, double length) const {
    // A zero radius puts every point on the centre, where the start point is.
    point = fRadius == 0.0 ? fStart : Turned(fStart, fCentre, length / fRadius);
}

void KVArc2D::GetPtAtAngle(KVPoint2D& point, double degrees) const {
    point = Turned(fStart, fCentre, MathUtils::DegreesToRadians(degrees));
}

double KVArc2D::GetAngleFromStart(const KVPoint2D& point) const {
    return (point - fCentre).GetAngle360() - (fStart - fCentre).GetAngle360();
}

double KVArc2D::GetShortArcLengthToPt(const KVPoint2D& point) const {
    const double dot = (point - fCentre).GetNormalized().DotProduct((fStart - fCentre).GetNormalized());
    // Rounding can push the product of two unit vectors just past 1, where acos has no value.
    return std::acos(std::clamp(dot, -1.0, 1.0)) * fRadius;
}

void KVArc2D::GetClosestPtOnCircle(KVPoint2D& point, const KVPoint2D& query) const {
    if (query.IsNear(fCentre, kNearZeroTolerance)) point = fStart;
    else point = fCentre + (query - fCentre).GetNormalized() * fRadius;
}

void KVArc2D::GetClosestPtOnArc(KVPoint2D& point, const KVPoint2D& query) const {
    if (query.IsNear(fCentre, kNearZeroTolerance)) {
        point = fStart;
        return;
    }
    double b = (query - fCentre).GetAngle360() - fStartAngle;
    bool inRange;
    if (fSweep >= 0.0) {
        if (b < 0.0) b += 360.0;
        inRange = b >= 0.0 && b <= fSweep;
    } else {
        if (b > 0.0) b -= 360.0;
        inRange = fSweep <= b && b <= 0.0;
    }
    if (inRange) point = fCentre + (query - fCentre).GetNormalized() * fRadius;
    else point = fStart.SquaredDistanceTo(query) < fEnd.SquaredDistanceTo(query) ? fStart : fEnd;
}

double KVArc2D::GetDistanceToCircle(const KVPoint2D& query) const {
    KVPoint2D closest;
    GetClosestPtOnCircle(closest, query);
    return query.DistanceTo(closest);
}

double KVArc2D::GetAngleAlongSweep(const KVPoint2D& point, double tolerance) const {
    double b = (point - fCentre).GetAngle360() - fStartAngle;
    if (MathUtils::IsClearlyGreater(fSweep, 0.0, tolerance)) {
        if (b < 0.0) b += 360.0;
        // A hair behind the start is just behind it, not nearly a full turn ahead.
        if (b > fSweep + tolerance && b >= 360.0 - tolerance) b -= 360.0;
    } else {
        if (b > 0.0) b -= 360.0;
        if (b < fSweep - tolerance && b <= tolerance - 360.0) b += 360.0;
    }
    return b;
}

bool KVArc2D::IsPtOnArc(const KVPoint2D& point, double tolerance) const {
    if (!MathUtils::IsNearlyEqual(fCentre.DistanceTo(point), fRadius, tolerance)) return false;
    // The ends by distance too: the direction angle near 0 and 180 is less exact than the points.
    if (point.IsNear(fStart, tolerance) || point.IsNear(fEnd, tolerance)) return true;
    const double b = GetAngleAlongSweep(point, tolerance);
    if (MathUtils::IsClearlyGreater(fSweep, 0.0, tolerance))
        return MathUtils::IsGreaterOrNearlyEqual(b, 0.0, tolerance) &&
               MathUtils::IsLessOrNearlyEqual(b, fSweep, tolerance);
    return MathUtils::IsLessOrNearlyEqual(b, 0.0, tolerance) && MathUtils::IsGreaterOrNearlyEqual(b, fSweep, tolerance);
}

bool KVArc2D::GetArcLengthToPt(const KVPoint2D& point, double tolerance, double& length) const {
    if (!IsPtOnArc(point, tolerance)) return false;
    double degrees;
    if (point.IsNear(fStart, tolerance)) degrees = 0.0;
    else if (point.IsNear(fEnd, tolerance)) degrees = std::fabs(fSweep);
    else {
        // Forwards along the sweep; a hair behind the start (or past the end) is at that end.
        const double forwards = MathUtils::IsClearlyGreater(fSweep, 0.0, tolerance) ? 1.0 : -1.0;
        degrees = std::clamp(forwards * GetAngleAlongSweep(point, tolerance), 0.0, std::fabs(fSweep));
    }
    length = kDegreesToRadians * degrees * fRadius;
    return true;
}

void KVArc2D::AppendToPolygon(KVPolygon2D& polygon, double step) const {
    if (!(step > 0.0 && step <= 180.0)) step = 180.0;
    polygon.AddVertex(fStart);
    if (IsStraight()) {
        polygon.AddVertex(fEnd);
        return;
    }
    double quotient = std::floor(std::fabs(fSweep) / step);
    if (!(quotient <= kMaxArcPieces)) quotient = std::isnan(quotient) ? 0.0 : kMaxArcPieces;
    const uint64_t pieces = static_cast<uint64_t>(quotient) + 1;
    const double controlDistance = fRadius / std::cos(MathUtils::DegreesToRadians(fSweep / pieces / 2.0));
    KVPoint2D previous = fStart;
    for (uint64_t i = 1; i <= pieces; ++i) {
        KVPoint2D end = fEnd;
        if (i < pieces) GetPtAtArcLength(end, MathUtils::DegreesToRadians(fSweep) * fRadius * i / pieces);
        const KVPoint2D middle =
            ((previous - fCentre).GetNormalized() + (end - fCentre).GetNormalized()).GetNormalized();
        polygon.AddVertex(fCentre + middle * controlDistance, KVPolygon2D::kArcVertex, fRadius);
        polygon.AddVertex(end);
        previous = end;
    }
}

}  // namespace KVFC::Math
