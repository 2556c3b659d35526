// Functions on the host's 2D point record WorldPt, which stores y before x: arithmetic,
// lengths, near-equality by the rule of NumericUtils.h with 1e-13, and the distance of a point
// from a line, ray or segment. Each function that writes an output returns it.
#pragma once

#include <cstdint>

#include "korvane/HostRecords.h"

WorldPt& SetWorldPt(WorldPt& point, double x, double y);
WorldPt& AddWorldPts(const WorldPt& a, WorldPt& out, const WorldPt& b);       // a + b
WorldPt& SubtractWorldPts(const WorldPt& a, WorldPt& out, const WorldPt& b);  // a - b
WorldPt& AddWorldPtInPlace(WorldPt& a, const WorldPt& b);
WorldPt& ScaleWorldPt(const WorldPt& a, WorldPt& out, double factor);
WorldPt& ScaleWorldPtInPlace(WorldPt& a, double factor);
WorldPt& DivideWorldPtInPlace(WorldPt& a, double divisor);
WorldPt& NegateWorldPt(const WorldPt& a, WorldPt& out);
// Turned by 90 degrees: clockwise (y, -x), else counter-clockwise (-y, x).
WorldPt& GetPerpendicularWorldPt(const WorldPt& a, WorldPt& out, bool clockwise);

double DotProduct2D(const WorldPt& a, const WorldPt& b);
double CrossProduct2D(const WorldPt& a, const WorldPt& b);  // a.x b.y - a.y b.x
double GetLengthWorldPt(const WorldPt& a);
double SquaredLength2D(const WorldPt& a);
double Distance2D(const WorldPt& a, const WorldPt& b);

// Both coordinates within 1e-13 of 0.
bool IsZeroWorldPt(const WorldPt& a);
// Divides by the length unless the point is zero.
WorldPt& NormalizeWorldPt(WorldPt& a);
WorldPt& GetNormalizedWorldPt(const WorldPt& a, WorldPt& out);
bool AreWorldPtsEqual(const WorldPt& a, const WorldPt& b);
bool AreWorldPtsDifferent(const WorldPt& a, const WorldPt& b);

// What IsPointNearLine2D measures against.
constexpr int32_t kNearLine = 1;     // the whole line through A and B (any other value too)
constexpr int32_t kNearRay = 2;      // the ray from A through B
constexpr int32_t kNearSegment = 3;  // the segment AB
// The point lies within `distance` of the line through A and B, limited by `kind`; a ray or
// segment reaches `distance` beyond its ends. A and B closer than about 0.03 stand for the point A.
bool IsPointNearLine2D(const WorldPt& point, const WorldPt& a, const WorldPt& b, double distance, int32_t kind);
bool IsPointNearLine2D(double px, double py, double ax, double ay, double bx, double by, double distance,
                       int32_t kind);
