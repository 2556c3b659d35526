// Functions on the host's 3D point record WorldPt3: arithmetic, products, lengths, near-equality
// by the rule of NumericUtils.h with 1e-13, narrowing to floats, and the exchange of a point's
// coordinates (0 to 1) with a 16-bit colour. Each function that writes an output returns it.
#pragma once

#include "korvane/HostRecords.h"
#include "sdk/GeometryRecords.h"

WorldPt3& WorldPt3FromWorldPt(WorldPt3& out, const WorldPt& point, double z);
WorldPt3& AddPoints3D(const WorldPt3& a, const WorldPt3& b, WorldPt3& out);
WorldPt3& SubtractPoints3D(const WorldPt3& a, const WorldPt3& b, WorldPt3& out);  // a - b
// Flips the sign bits, so 0 becomes -0.
WorldPt3& NegatePoint3D(const WorldPt3& a, WorldPt3& out);
WorldPt3& ScalePoint3D(WorldPt3& out, const double& factor, const WorldPt3& a);
WorldPt3& ScalePoint3D(WorldPt3& out, const WorldPt3& a, double factor);
WorldPt3& DividePoint3D(const WorldPt3& a, WorldPt3& out, double divisor);
WorldPt3& DividePoint3DInPlace(WorldPt3& a, double divisor);
WorldPt3& AbsPoint3D(const WorldPt3& a, WorldPt3& out);
WorldPt3& CrossProduct3D(WorldPt3& out, const WorldPt3& a, const WorldPt3& b);  // a x b

double DotProduct3D(const WorldPt3& a, const WorldPt3& b);
double GetLength3D(const WorldPt3& a);
double GetSquaredLength3D(const WorldPt3& a);
double GetPointX(const WorldPt3& a);
double GetPointY(const WorldPt3& a);
double GetPointZ(const WorldPt3& a);

// Every coordinate within 1e-13 of 0.
bool IsZeroPoint3D(const WorldPt3& a);
// The squared length is 1 within 1e-6 (IsNearlyOne).
bool IsUnitPoint3D(const WorldPt3& a);
// Divides by the length unless the point is zero.
WorldPt3& NormalizePoint3D(WorldPt3& a);
WorldPt3& GetNormalizedPoint3D(const WorldPt3& a, WorldPt3& out);
bool ArePoints3DEqual(const WorldPt3& a, const WorldPt3& b);
bool ArePoints3DDifferent(const WorldPt3& a, const WorldPt3& b);

// Narrowing saturates at the float range (ToFloat).
FloatPoint3& SetFloatPoint3(FloatPoint3& out, double x, double y, double z);
FloatPoint3& FloatPoint3FromWorldPt3(FloatPoint3& out, const WorldPt3& point);

// Each coordinate times 65535, clamped to [0, 65535] and truncated; not-a-number gives 0.
RGBColor& RGBColorFromPoint3D(const WorldPt3& point, RGBColor& out);
// Each component divided by 65535.
WorldPt3& Point3DFromRGBColor(const RGBColor& color, WorldPt3& out);
