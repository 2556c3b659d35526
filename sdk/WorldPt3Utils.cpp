/*
 * Implements the 3D point functions declared in the header, each writing its result through Set
 * into the caller's output and returning it. Near-equality goes to AreNearlyEqual and IsNearlyOne,
 * narrowing to ToFloat, and the colour exchange scales by 65535 both ways.
 */
#include "sdk/WorldPt3Utils.h"

#include <cmath>

#include "sdk/NumericUtils.h"

namespace {
// Every producer funnels through here, and the new coordinates arrive as already computed
// arguments, so an output that is also an input still gets the right values.
WorldPt3& Set(WorldPt3& out, double x, double y, double z) {
    out.x = x;
    out.y = y;
    out.z = z;
    return out;
}

// Maps 0..1 onto 0..65535 by truncation: 0.5 scales to 32767.5 and yields 32767, -0.1 yields 0 and
// 1.2 yields 65535.
uint16_t ColorComponent(double value) {
    const double scaled = value * 65535.0;
    if (!(scaled > 0.0)) return 0;  // also not-a-number, whose conversion would be undefined
    // Also catches positive infinity, so every value past the top is clamped before a cast that
    // would be undefined out of range.
    if (scaled >= 65535.0) return 65535;
    return static_cast<uint16_t>(scaled);
}
}  // namespace

WorldPt3& WorldPt3FromWorldPt(WorldPt3& out, const WorldPt& point, double z) { return Set(out, point.x, point.y, z); }

WorldPt3& AddPoints3D(const WorldPt3& a, const WorldPt3& b, WorldPt3& out) {
    return Set(out, a.x + b.x, a.y + b.y, a.z + b.z);
}

WorldPt3& SubtractPoints3D(const WorldPt3& a, const WorldPt3& b, WorldPt3& out) {
    return Set(out, a.x - b.x, a.y - b.y, a.z - b.z);
}

WorldPt3& NegatePoint3D(const WorldPt3& a, WorldPt3& out) { return Set(out, -a.x, -a.y, -a.z); }

WorldPt3& ScalePoint3D(WorldPt3& out, const double& factor, const WorldPt3& a) {
    return Set(out, factor * a.x, factor * a.y, factor * a.z);
}

WorldPt3& ScalePoint3D(WorldPt3& out, const WorldPt3& a, double factor) { return ScalePoint3D(out, factor, a); }

WorldPt3& DividePoint3D(const WorldPt3& a, WorldPt3& out, double divisor) {
    return Set(out, a.x / divisor, a.y / divisor, a.z / divisor);
}

WorldPt3& DividePoint3DInPlace(WorldPt3& a, double divisor) { return DividePoint3D(a, a, divisor); }

WorldPt3& AbsPoint3D(const WorldPt3& a, WorldPt3& out) { return Set(out, std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)); }

WorldPt3& CrossProduct3D(WorldPt3& out, const WorldPt3& a, const WorldPt3& b) {
    // Through locals: out may be one of the operands.
    const double x = a.y * b.z - a.z * b.y;
    const double y = a.z * b.x - a.x * b.z;
    const double z = a.x * b.y - a.y * b.x;
    return Set(out, x, y, z);
}

double DotProduct3D(const WorldPt3& a, const WorldPt3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double GetLength3D(const WorldPt3& a) { return std::sqrt(GetSquaredLength3D(a)); }
double GetSquaredLength3D(const WorldPt3& a) { return a.x * a.x + a.y * a.y + a.z * a.z; }
double GetPointX(const WorldPt3& a) { return a.x; }
double GetPointY(const WorldPt3& a) { return a.y; }
double GetPointZ(const WorldPt3& a) { return a.z; }

bool IsZeroPoint3D(const WorldPt3& a) {
    return AreNearlyEqual(a.x, 0.0) && AreNearlyEqual(a.y, 0.0) && AreNearlyEqual(a.z, 0.0);
}

// Tests the squared length and saves a square root; a length of 1.0000004 squares to about
// 1.0000008 and still passes.
bool IsUnitPoint3D(const WorldPt3& a) { return IsNearlyOne(GetSquaredLength3D(a)); }

WorldPt3& NormalizePoint3D(WorldPt3& a) {
    // The zero check keeps a zero-length point from being divided by 0; a point within 1e-13 of
    // zero on every axis comes back unchanged, not of unit length.
    if (!IsZeroPoint3D(a)) DividePoint3DInPlace(a, GetLength3D(a));
    return a;
}

WorldPt3& GetNormalizedPoint3D(const WorldPt3& a, WorldPt3& out) {
    // Normalizes a copy, so the input stays as it was.
    out = a;
    return NormalizePoint3D(out);
}

bool ArePoints3DEqual(const WorldPt3& a, const WorldPt3& b) {
    return AreNearlyEqual(a.x, b.x) && AreNearlyEqual(a.y, b.y) && AreNearlyEqual(a.z, b.z);
}

bool ArePoints3DDifferent(const WorldPt3& a, const WorldPt3& b) { return !ArePoints3DEqual(a, b); }

FloatPoint3& SetFloatPoint3(FloatPoint3& out, double x, double y, double z) {
    out.x = ToFloat(x);
    out.y = ToFloat(y);
    out.z = ToFloat(z);
    return out;
}

FloatPoint3& FloatPoint3FromWorldPt3(FloatPoint3& out, const WorldPt3& point) {
    return SetFloatPoint3(out, point.x, point.y, point.z);
}

RGBColor& RGBColorFromPoint3D(const WorldPt3& point, RGBColor& out) {
    out.red = ColorComponent(point.x);
    out.green = ColorComponent(point.y);
    out.blue = ColorComponent(point.z);
    return out;
}

WorldPt3& Point3DFromRGBColor(const RGBColor& color, WorldPt3& out) {
    // Undoes RGBColorFromPoint3D only up to its truncation: 32767 comes back as about 0.499992,
    // not 0.5.
    return Set(out, color.red / 65535.0, color.green / 65535.0, color.blue / 65535.0);
}
