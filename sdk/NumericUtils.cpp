/*
 * Implements the SDK's tolerance comparisons and small numeric helpers. It covers the relative
 * rule with a caller's or the module's tolerance, the 1e-6 scaled rule, finiteness through
 * ClassifyDouble, angle equality after reducing both angles into [0, two pi), degree wrapping by
 * whole turns, and float narrowing that saturates.
 */
#include "sdk/NumericUtils.h"

#include <cfloat>
#include <cmath>

#include "sdk/MathConstants.h"
#include "sdk/NumberFormats.h"

bool IsNearlyEqualRelative(const double& a, const double& b, const double& tolerance) {
    const double absA = std::fabs(a);
    const double absB = std::fabs(b);
    const double difference = std::fabs(a - b);
    // Near zero the rule is absolute: with t = 1e-13, a = 0 and b = 5e-14, t >= |a|, so the test
    // is 5e-14 <= 1e-13. A NaN makes every comparison false, so either branch answers false.
    if (tolerance >= absA || tolerance >= absB) return difference <= tolerance;
    // Elsewhere the bound grows with the larger magnitude: t = 1e-6, a = 100 and b = 100.00005
    // give a bound of 1e-4, so they count as equal.
    return difference <= (absA > absB ? absA : absB) * tolerance;
}

bool AreNearlyEqual(double a, double b) { return IsNearlyEqualRelative(a, b, KVFC::Math::kNearZeroTolerance); }

bool IsNearlyEqualScaled(double a, double b) {
    constexpr double kTolerance = 1e-6;
    const double difference = std::fabs(a - b);
    // Against an exact 0 a relative bound would also be 0, so the absolute 1e-6 is used instead.
    if (a == 0.0 || b == 0.0) return difference <= kTolerance;
    const double absA = std::fabs(a);
    const double absB = std::fabs(b);
    return difference <= (absA > absB ? absA : absB) * kTolerance;
}

bool IsNearlyOne(double x) { return IsNearlyEqualScaled(x, 1.0); }

bool IsAlmostZero(double x) { return std::fabs(x) <= 1e-6; }

bool IsNotFinite(double x) {
    // Zero, normal and denormal are the finite classes; both NaN kinds and infinities are
    // reported.
    const int kind = ClassifyDouble(x);
    return kind != kDoubleZero && kind != kDoubleNormal && kind != kDoubleDenormal;
}

namespace {
// Into [0, two pi) in one step; a value within 1e-8 below two pi counts as 0.
double ReduceRadians(double angle) {
    // fmod keeps the sign of the angle, so -0.5 stays -0.5 here and is lifted to two pi minus 0.5.
    double reduced = std::fmod(angle, KVFC::Math::kTwoPi);
    if (reduced < 0.0) reduced += KVFC::Math::kTwoPi;
    // Folds results just under two pi onto 0: an input of -1e-12 is lifted to about two pi and
    // then becomes 0, so it equals an angle of 0.
    if (std::fabs(reduced - KVFC::Math::kTwoPi) <= 1e-8) reduced = 0.0;
    return reduced;
}
}  // namespace

bool AreAnglesEqual(double a, double b) {
    if (IsNotFinite(a) || IsNotFinite(b)) return false;
    return std::fabs(ReduceRadians(a) - ReduceRadians(b)) <= 1e-8;
}

double WrapAngle(double angle, double low, double high) {
    if (angle < low) {
        // fmod is exact: the remainder keeps its meaning however many turns the angle holds.
        const double below = std::fmod(angle - low, 360.0);  // in (-360, 0]
        // With low = 0, angle -30 gives below = -30 and answers 330. Angle -720 gives below =
        // -0.0, which compares equal to 0.0, so the answer is low itself.
        return below == 0.0 ? low : low + (below + 360.0);
    }
    if (angle > high) {
        const double above = std::fmod(angle - high, 360.0);  // in [0, 360)
        // With high = 360, angle 400 gives above = 40 and answers 40. Angle 720 gives above = 0
        // and answers 360, the bound itself.
        return above == 0.0 ? high : high + (above - 360.0);
    }
    return angle;
}

double Abs(double x) { return std::fabs(x); }
double Max(double a, double b) { return a < b ? b : a; }
double Min(double a, double b) { return b < a ? b : a; }

float ToFloat(double x) {
    // Converting a finite double beyond the float range is undefined; saturate instead.
    if (x > FLT_MAX) return std::isinf(x) ? static_cast<float>(x) : FLT_MAX;
    if (x < -FLT_MAX) return std::isinf(x) ? static_cast<float>(x) : -FLT_MAX;
    return static_cast<float>(x);
}

bool IsOneOf(int32_t value, int32_t a, int32_t b, int32_t c) { return value == a || value == b || value == c; }
