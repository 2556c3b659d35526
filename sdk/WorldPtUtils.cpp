/*
 * Implements the 2D point functions declared in the header, building results through SetWorldPt so
 * the in-place variants can pass one point as both input and output.
 */
#include "sdk/WorldPtUtils.h"

#include <cmath>

#include "sdk/NumericUtils.h"

WorldPt& SetWorldPt(WorldPt& point, double x, double y) {
    point.y = y;
    point.x = x;
    return point;
}

WorldPt& AddWorldPts(const WorldPt& a, WorldPt& out, const WorldPt& b) { return SetWorldPt(out, a.x + b.x, a.y + b.y); }

WorldPt& SubtractWorldPts(const WorldPt& a, WorldPt& out, const WorldPt& b) {
    return SetWorldPt(out, a.x - b.x, a.y - b.y);
}

WorldPt& AddWorldPtInPlace(WorldPt& a, const WorldPt& b) { return AddWorldPts(a, a, b); }

WorldPt& ScaleWorldPt(const WorldPt& a, WorldPt& out, double factor) {
    return SetWorldPt(out, a.x * factor, a.y * factor);
}

WorldPt& ScaleWorldPtInPlace(WorldPt& a, double factor) { return ScaleWorldPt(a, a, factor); }

WorldPt& DivideWorldPtInPlace(WorldPt& a, double divisor) { return SetWorldPt(a, a.x / divisor, a.y / divisor); }

WorldPt& NegateWorldPt(const WorldPt& a, WorldPt& out) { return SetWorldPt(out, -a.x, -a.y); }

WorldPt& GetPerpendicularWorldPt(const WorldPt& a, WorldPt& out, bool clockwise) {
    return clockwise ? SetWorldPt(out, a.y, -a.x) : SetWorldPt(out, -a.y, a.x);
}

double DotProduct2D(const WorldPt& a, const WorldPt& b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies counter-clockwise of a: (1, 0) and (0, 1) give 1.
double CrossProduct2D(const WorldPt& a, const WorldPt& b) { return a.x * b.y - a.y * b.x; }
double GetLengthWorldPt(const WorldPt& a) { return std::sqrt(a.x * a.x + a.y * a.y); }
double SquaredLength2D(const WorldPt& a) { return a.x * a.x + a.y * a.y; }

double Distance2D(const WorldPt& a, const WorldPt& b) {
    WorldPt d;
    return GetLengthWorldPt(SubtractWorldPts(a, d, b));
}

bool IsZeroWorldPt(const WorldPt& a) { return AreNearlyEqual(a.y, 0.0) && AreNearlyEqual(a.x, 0.0); }

WorldPt& NormalizeWorldPt(WorldPt& a) {
    if (!IsZeroWorldPt(a)) DivideWorldPtInPlace(a, GetLengthWorldPt(a));
    return a;
}

WorldPt& GetNormalizedWorldPt(const WorldPt& a, WorldPt& out) {
    out = a;
    return NormalizeWorldPt(out);
}

bool AreWorldPtsEqual(const WorldPt& a, const WorldPt& b) { return AreNearlyEqual(a.y, b.y) && AreNearlyEqual(a.x, b.x); }
bool AreWorldPtsDifferent(const WorldPt& a, const WorldPt& b) { return !AreWorldPtsEqual(a, b); }

bool IsPointNearLine2D(const WorldPt& point, const WorldPt& a, const WorldPt& b, double distance, int32_t kind) {
    return IsPointNearLine2D(point.x, point.y, a.x, a.y, b.x, b.y, distance, kind);
}

bool IsPointNearLine2D(double px, double py, double ax, double ay, double bx, double by, double distance,
                       int32_t kind) {
    // The braces follow the record's y-before-x order, so d is B - A and fromA is P - A.
    WorldPt d{by - ay, bx - ax};
    const WorldPt fromA{py - ay, px - ax};
    const double squaredLength = SquaredLength2D(d);
    // A squared length under 0.001 means A and B are less than about 0.0316 apart, and the test
    // falls back to the distance from A.
    if (squaredLength < 0.001) return GetLengthWorldPt(fromA) <= distance;
    const double length = std::sqrt(squaredLength);
    NormalizeWorldPt(d);
    // The signed distance of the point's projection from A toward B.
    const double along = DotProduct2D(fromA, d);
    if (kind == kNearRay && along < -distance) return false;
    // A segment from (0, 0) to (10, 0) with distance 3 accepts along values from -3 to 13, so (14,
    // 0) fails here though it passes as a line.
    if (kind == kNearSegment && (along < -distance || along > length + distance)) return false;
    // The 2D cross product of the unit d with fromA is the perpendicular distance: for (5, 3)
    // against that segment it is 3, which passes.
    return std::fabs(d.x * fromA.y - d.y * fromA.x) <= distance;
}
