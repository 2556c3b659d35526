// The foundation geometry's tolerance comparisons and small numeric routines: strict comparisons
// of doubles and points with a caller's tolerance, the range test, angle conversions, sine and
// cosine of degrees that are exact at multiples of 90, direction angles, interpolation and a
// random value between two bounds. All of MathUtils is static; it is never instantiated.
#pragma once

#include "sdk/MathConstants.h"

namespace KVFC::Math {

class KVPoint2D;
class KVPoint3D;
class KVLine2D;

// |x| <= kNearZeroTolerance (the near-equality rule against 0).
bool IsNearlyZero(double x);
double SquareRootOfAbs(double x);
double Square(double x);

class MathUtils {
public:
    MathUtils() = delete;
    virtual ~MathUtils() = default;

    // All comparisons are false when an operand is not a number.
    static bool IsNearlyEqual(double a, double b, double tolerance);  // |b - a| < tolerance
    static bool IsNearlyEqualPoint2D(const KVPoint2D& a, const KVPoint2D& b, double tolerance);
    static bool IsNearlyEqualPoint3D(const KVPoint3D& a, const KVPoint3D& b, double tolerance);
    static bool IsNearlyEqualXY(double x1, double y1, double x2, double y2, double tolerance);
    static bool IsGreaterOrNearlyEqual(double a, double b, double tolerance);
    static bool IsLessOrNearlyEqual(double a, double b, double tolerance);
    static bool IsClearlyGreater(double a, double b, double tolerance);  // a > b by at least tolerance
    static bool IsClearlyLess(double a, double b, double tolerance);
    // `value` lies in the range of the two bounds (either order), each widened by less than the
    // tolerance: a value exactly one tolerance beyond a bound is outside.
    static bool IsBetween(double value, double bound1, double bound2, double tolerance);
    // IsBetween on x, then on y, against the box of the two ends.
    static bool IsPtWithinSegmentBounds(const KVPoint2D& point, const KVPoint2D& end1, const KVPoint2D& end2,
                                        double tolerance);
    static bool IsPtWithinSegmentBounds(const KVPoint2D& point, const KVLine2D& segment, double tolerance);

    // Direction from `from` to `to` in degrees, in [0, 360); 0 for coincident points.
    static double GetDirectionAngle(const KVPoint2D& from, const KVPoint2D& to);
    // Any angle in degrees; exact 0, 1 and -1 at multiples of 90.
    static double SinDeg(double angle);
    static double CosDeg(double angle);
    static double RadiansToDegrees(double radians);
    static double DegreesToRadians(double degrees);
    // Between the two values, both included (Random15 scaled to the range).
    static double RandomBetween(double a, double b);
    // -1 when x < -kDefaultTolerance, else 1.
    static double GetSign(double x);
    // The value at `position` on the ramp from `from` (position 0) to `to` (position `span`);
    // `from` when |position| < 1e-6. `span` must not be 0 otherwise.
    static double Interpolate(double from, double to, double span, double position);
};

}  // namespace KVFC::Math
