/*
 * Tolerance comparisons, degree-based angle helpers and small numeric utilities for the
 * foundation's math types. The comparisons build on IsNearlyEqual, which takes a strict absolute
 * difference. SinDeg and CosDeg share Fold: they evaluate the run-time sine or cosine only in the
 * first quadrant and take the sign from where the reduced angle lies. RandomBetween, GetSign and
 * Interpolate are independent helpers.
 */
#include "foundation/math/MathUtils.h"

#include <cmath>

#include "foundation/math/KVLine2D.h"
#include "foundation/math/KVPoint2D.h"
#include "foundation/math/KVPoint3D.h"
#include "sdk/NumericUtils.h"
#include "sdk/Random15.h"

namespace KVFC::Math {

bool IsNearlyZero(double x) { return AreNearlyEqual(x, 0.0); }
double SquareRootOfAbs(double x) { return std::sqrt(std::fabs(x)); }
double Square(double x) { return x * x; }

// Strict: with a tolerance of 1, values 1 apart (2 and 3) are not near.
bool MathUtils::IsNearlyEqual(double a, double b, double tolerance) { return std::fabs(b - a) < tolerance; }

bool MathUtils::IsNearlyEqualPoint2D(const KVPoint2D& a, const KVPoint2D& b, double tolerance) {
    return IsNearlyEqualXY(a.x, a.y, b.x, b.y, tolerance);
}

bool MathUtils::IsNearlyEqualPoint3D(const KVPoint3D& a, const KVPoint3D& b, double tolerance) {
    return IsNearlyEqual(a.x, b.x, tolerance) && IsNearlyEqual(a.y, b.y, tolerance) &&
           IsNearlyEqual(a.z, b.z, tolerance);
}

bool MathUtils::IsNearlyEqualXY(double x1, double y1, double x2, double y2, double tolerance) {
    return IsNearlyEqual(x1, x2, tolerance) && IsNearlyEqual(y1, y2, tolerance);
}

bool MathUtils::IsGreaterOrNearlyEqual(double a, double b, double tolerance) {
    return a >= b || IsNearlyEqual(a, b, tolerance);
}

bool MathUtils::IsLessOrNearlyEqual(double a, double b, double tolerance) {
    return a <= b || IsNearlyEqual(a, b, tolerance);
}

bool MathUtils::IsClearlyGreater(double a, double b, double tolerance) {
    return a > b && std::fabs(b - a) >= tolerance;
}

bool MathUtils::IsClearlyLess(double a, double b, double tolerance) { return a < b && std::fabs(b - a) >= tolerance; }

// The bounds may come in either order, and each counts as inside within tolerance. With equal
// bounds the second branch runs, so only values within tolerance of that bound pass.
bool MathUtils::IsBetween(double value, double bound1, double bound2, double tolerance) {
    const bool nearFirst = IsNearlyEqual(bound1, value, tolerance);
    const bool nearSecond = IsNearlyEqual(bound2, value, tolerance);
    if (bound2 > bound1) return (value > bound1 || nearFirst) && (value < bound2 || nearSecond);
    return (value < bound1 || nearFirst) && (value > bound2 || nearSecond);
}

bool MathUtils::IsPtWithinSegmentBounds(const KVPoint2D& point, const KVPoint2D& end1, const KVPoint2D& end2,
                                        double tolerance) {
    return IsBetween(point.x, end1.x, end2.x, tolerance) && IsBetween(point.y, end1.y, end2.y, tolerance);
}

bool MathUtils::IsPtWithinSegmentBounds(const KVPoint2D& point, const KVLine2D& segment, double tolerance) {
    return IsPtWithinSegmentBounds(point, segment.GetStart(), segment.GetEnd(), tolerance);
}

double MathUtils::GetDirectionAngle(const KVPoint2D& from, const KVPoint2D& to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    // A near-vertical direction gives exactly 90 or 270 instead of atan2's rounded value;
    // coincident points give 0.
    if (IsNearlyZero(dx)) {
        if (IsNearlyZero(dy)) return 0.0;
        return dy < 0.0 ? 270.0 : 90.0;
    }
    double angle = std::atan2(dy, dx) * kRadiansToDegrees;
    if (angle < 0.0) angle += 360.0;
    // A tiny negative angle rounds up to a whole turn, which lies outside [0, 360).
    return angle >= 360.0 ? 0.0 : angle;
}

namespace {

// An angle in degrees reduced to [0, 360] in one step (fmod is exact), and its fold into the
// first quadrant, where the run-time sine and cosine are evaluated.
struct FoldedAngle {
    double reduced;
    double firstQuadrant;
};

// 500 reduces to 140, which is one quarter past 90, so it folds to 90 - 50 = 40. -30 reduces to
// 330, which is three quarters past, so it folds to 30. The loop runs at most three times because
// reduced stays within [0, 360].
FoldedAngle Fold(double angle) {
    double reduced = std::fmod(angle, 360.0);
    if (reduced < 0.0) reduced += 360.0;
    double a = reduced;
    int quarters = 0;
    while (a > 90.0) {
        a -= 90.0;
        ++quarters;
    }
    if (quarters % 2 == 1) a = 90.0 - a;
    return {reduced, a};
}

}  // namespace

double MathUtils::SinDeg(double angle) {
    const FoldedAngle f = Fold(angle);
    const double r = std::fabs(std::sin(f.firstQuadrant * kDegreesToRadians));
    // The sine is positive on the upper half turn, so 140 gives +sin 40 and 330 gives -sin 30.
    return (f.reduced >= 0.0 && f.reduced <= 180.0) ? r : -r;
}

double MathUtils::CosDeg(double angle) {
    const FoldedAngle f = Fold(angle);
    // The cosine of 90 degrees is 0, not the cosine of the rounded radian value.
    const double r = f.firstQuadrant == 90.0 ? 0.0 : std::fabs(std::cos(f.firstQuadrant * kDegreesToRadians));
    // The cosine is positive in [0, 90] and (270, 360], so 330 gives +cos 30 and 140 gives -cos
    // 40.
    return ((f.reduced >= 0.0 && f.reduced <= 90.0) || (f.reduced > 270.0 && f.reduced <= 360.0)) ? r : -r;
}

double MathUtils::RadiansToDegrees(double radians) { return radians * kRadiansToDegrees; }
double MathUtils::DegreesToRadians(double degrees) { return degrees * kDegreesToRadians; }

double MathUtils::RandomBetween(double a, double b) {
    const double low = a < b ? a : b;
    const double high = a < b ? b : a;
    const double range = std::fabs(high - low);
    // Equal bounds return at once, and swapped bounds give the same interval.
    if (range == 0.0) return low;
    return Random15() / 32767.0 * range + low;
}

// Zero and negatives within kDefaultTolerance count as positive.
double MathUtils::GetSign(double x) { return x < -kDefaultTolerance ? -1.0 : 1.0; }

// Both branches give `from` at position 0 and `to` at position span. Rising from 10 to 20 over
// span 4, position 1 gives 12.5; falling from 20 to 10 gives 17.5.
double MathUtils::Interpolate(double from, double to, double span, double position) {
    if (std::fabs(position) < 1e-6) return from;
    if (to > from) return (to - from) * (position / span) + from;
    return ((span - position) / span) * (from - to) + to;
}

}  // namespace KVFC::Math
