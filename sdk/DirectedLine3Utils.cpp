/*
 * Geometry on DirectedLine3: transforms of a line, and its crossings with planes and axis-aligned
 * boxes. The transforms map the point and the direction separately through the matrix helpers. The
 * three plane functions all lead into IntersectLineWithPlane, which works on a normalized
 * direction so that its parameter is a distance. IntersectLineWithCube instead measures parameters
 * in units of the raw direction and tests the faces of the box axis by axis. Results go to
 * optional pointer outputs, and the return value says whether a crossing was found.
 */
#include "sdk/DirectedLine3Utils.h"

#include <cmath>
#include <initializer_list>

#include "sdk/MathConstants.h"
#include "sdk/TransformMatrixUtils.h"
#include "sdk/WorldCubeUtils.h"
#include "sdk/WorldPt3Utils.h"

// The result is built in a local first, so `out` may be the same object as `line`.
DirectedLine3& TransformDirectedLine3(const DirectedLine3& line, const TransformMatrix& matrix, DirectedLine3& out) {
    DirectedLine3 result;
    TransformPoint3D(line.point, matrix, result.point);
    TransformVector3D(line.direction, matrix, result.direction);
    return out = result;
}

DirectedLine3& InverseTransformDirectedLine3(const DirectedLine3& line, const TransformMatrix& matrix,
                                             DirectedLine3& out) {
    // As above, the local lets `out` be the same object as `line`.
    DirectedLine3 result;
    InverseTransformPoint3D(line.point, matrix, result.point);
    InverseTransformVector3D(line.direction, matrix, result.direction);
    return out = result;
}

bool IntersectLineWithPlane(const WorldPt3& planePoint, const WorldPt3& planeNormal, const DirectedLine3& line,
                            WorldPt3* point, double* parameter) {
    WorldPt3 direction, offset;
    GetNormalizedPoint3D(line.direction, direction);
    // This is near zero when the line runs parallel to the plane. The normal need not be unit
    // length, since it scales the numerator and denominator alike.
    const double denominator = DotProduct3D(direction, planeNormal);
    if (std::fabs(denominator) <= KVFC::Math::kNearZeroTolerance) return false;
    // Example: plane z = 0 with normal (0,0,1), line point (0,0,5), direction (0,0,-2). The unit
    // direction is (0,0,-1), the denominator -1 and the offset dotted with the normal 5. So t = 5
    // and the point is (0,0,0).
    const double t = -DotProduct3D(SubtractPoints3D(line.point, planePoint, offset), planeNormal) / denominator;
    if (parameter) *parameter = t;
    if (point) {
        WorldPt3 step;
        AddPoints3D(line.point, ScalePoint3D(step, direction, t), *point);
    }
    return true;
}

bool IntersectLineWithPlane3(const Plane3& plane, const DirectedLine3& line, WorldPt3* point, double* parameter) {
    return IntersectLineWithPlane(plane.point, plane.normal, line, point, parameter);
}

bool IntersectLineWithPlaneOfRecord(const WorldPt3 record[4], const DirectedLine3& line, WorldPt3* point,
                                    double* parameter) {
    return IntersectLineWithPlane(record[3], record[2], line, point, parameter);
}

namespace {

// A box crossing and its parameter along the unnormalized direction.
struct Hit {
    WorldPt3 point;
    double t;
};

// Axis 0 is x, 1 is y, and any other value z.
double Coordinate(const WorldPt3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

void SetCoordinate(WorldPt3& p, int axis, double value) {
    if (axis == 0) p.x = value;
    else if (axis == 1) p.y = value;
    else p.z = value;
}

}  // namespace

int32_t IntersectLineWithCube(const WorldCube& cube, const DirectedLine3& line, WorldPt3* firstPoint,
                              WorldPt3* secondPoint, double* firstParameter, double* secondParameter) {
    constexpr double kUndefined = KVFC::Math::kUndefinedCoordinate;
    for (WorldPt3* p : {firstPoint, secondPoint})
        if (p) *p = WorldPt3{kUndefined, kUndefined, kUndefined};
    for (double* t : {firstParameter, secondParameter})
        if (t) *t = 0.0;
    // All outputs were initialized above, so this early return still leaves them defined.
    if (IsZeroPoint3D(line.direction) || IsCubeEmpty(cube)) return 0;

    // With only parameter outputs the loop stops at the first hit, so secondParameter stays 0.
    const int wanted = (firstPoint || secondPoint) ? 2 : 1;
    const WorldPt3 low{cube.lowX, cube.lowY, cube.lowZ};
    const WorldPt3 high{cube.highX, cube.highY, cube.highZ};
    // Widened by the near-zero tolerance relative to each bound, so rounding on a face still counts.
    auto widenedLow = [&](int axis) {
        const double v = Coordinate(low, axis);
        // The margin is relative to the bound, so a bound of 0 gets no widening at all.
        return v - std::fabs(v) * KVFC::Math::kNearZeroTolerance;
    };
    auto widenedHigh = [&](int axis) {
        const double v = Coordinate(high, axis);
        return v + std::fabs(v) * KVFC::Math::kNearZeroTolerance;
    };

    const WorldPt3& origin = line.point;
    const WorldPt3& d = line.direction;
    Hit hits[2];
    int count = 0;
    for (int axis = 0; axis < 3 && count < wanted; ++axis) {
        const double step = Coordinate(d, axis);
        // An axis the line barely moves along gives no usable crossing with its two faces, so it
        // is skipped.
        if (std::fabs(step) <= 1e-6) continue;
        for (const double face : {Coordinate(low, axis), Coordinate(high, axis)}) {
            if (count >= wanted) break;
            // Example: a box of 0..10 on every axis and a line at (-5,5,5) with direction (1,0,0).
            // The low x face gives t = 5 and point (0,5,5), the high face t = 15 and point
            // (10,5,5), and both pass the inside test on y and z.
            const double t = (face - Coordinate(origin, axis)) / step;
            WorldPt3 p{origin.x + t * d.x, origin.y + t * d.y, origin.z + t * d.z};
            bool inside = true;
            for (int other = 0; other < 3; ++other) {
                if (other == axis) continue;
                const double v = Coordinate(p, other);
                if (!(v > widenedLow(other) && v < widenedHigh(other))) inside = false;
            }
            if (!inside) continue;
            // This snaps the crossing coordinate exactly onto the face, removing the rounding from
            // t * step.
            SetCoordinate(p, axis, face);
            // An edge or corner is met on two faces; keep it once.
            if (axis > 0 && count > 0 && ArePoints3DEqual(p, hits[0].point)) continue;
            hits[count++] = Hit{p, t};
        }
    }
    if (count == 0) return 0;

    int first = 0;
    if (count == 2) {
        const double t0 = hits[0].t, t1 = hits[1].t;
        // Example: t values -2 and 3 lie on either side, so the hit at 3 comes first. For -4 and
        // -1, both negative, -1 comes first. For 5 and 2, 2 comes first.
        if (t0 * t1 < 0.0) first = t0 > 0.0 ? 0 : 1;
        else if (t0 < 0.0) first = t1 > t0 ? 1 : 0;
        else first = t1 < t0 ? 1 : 0;
    }
    if (firstPoint) *firstPoint = hits[first].point;
    if (firstParameter) *firstParameter = hits[first].t;
    if (count == 2) {
        if (secondPoint) *secondPoint = hits[1 - first].point;
        if (secondParameter) *secondParameter = hits[1 - first].t;
    }
    // The function answers 1 for one hit as well as for two.
    return 1;
}
