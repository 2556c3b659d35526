// Comparisons and small numeric helpers of the SDK's geometry functions: the near-equality rule
// (absolute near zero, relative to the larger magnitude elsewhere) with the module's tolerance or
// a caller's, the scaled rule with 1e-6, angle equality and wrapping, and finiteness. The
// foundation's geometry types use the same rule through these functions.
#pragma once

#include <cstdint>

// The near-equality rule with a caller's tolerance t: when t >= |a| or t >= |b|, |a - b| <= t;
// otherwise |a - b| <= max(|a|, |b|) * t. False when either value is not a number.
bool IsNearlyEqualRelative(const double& a, const double& b, const double& tolerance);
// The near-equality rule with KVFC::Math::kNearZeroTolerance (1e-13).
bool AreNearlyEqual(double a, double b);
// When a or b is exactly 0: |a - b| <= 1e-6; else |a - b| <= max(|a|, |b|) * 1e-6.
bool IsNearlyEqualScaled(double a, double b);
bool IsNearlyOne(double x);
// |x| <= 1e-6.
bool IsAlmostZero(double x);
// Not a number or infinite.
bool IsNotFinite(double x);

// Two angles in radians, equal modulo two pi within 1e-8; a value within 1e-8 below two pi
// counts as 0. False when either is not finite.
bool AreAnglesEqual(double a, double b);
// Degrees: an angle below `low` is raised by whole turns to at least `low`; otherwise one above
// `high` is lowered by whole turns to at most `high`. Only the bound that was crossed is
// enforced. Whole turns are removed in one step, so huge angles cost no more than small ones.
double WrapAngle(double angle, double low, double high);

double Abs(double x);
double Max(double a, double b);
double Min(double a, double b);
// Narrows to float; finite values beyond the float range saturate to the largest float.
float ToFloat(double x);
// The first value equals one of the other three.
bool IsOneOf(int32_t value, int32_t a, int32_t b, int32_t c);
