/*
 * Axis-aligned boxes, where a box is empty when any low lies above its high. Starting from
 * SetCubeEmpty and uniting points or boxes builds a bounding box, because the union functions
 * treat an empty operand as nothing. TransformCube maps all eight corners and bounds them, so the
 * result contains the transformed box.
 */
#include "sdk/WorldCubeUtils.h"

#include <algorithm>
#include <cfloat>

#include "sdk/TransformMatrixUtils.h"

WorldCube& SetCubeEmpty(WorldCube& cube) {
    // Brace order is highs then lows. Highs at -DBL_MAX and lows at DBL_MAX invert every axis.
    cube = WorldCube{-DBL_MAX, -DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX};
    return cube;
}

// One inverted axis is enough; a single-point box, with low equal to high, is not empty.
bool IsCubeEmpty(const WorldCube& c) { return c.lowX > c.highX || c.lowY > c.highY || c.lowZ > c.highZ; }

WorldCube& CopyCube(const WorldCube& source, WorldCube& destination) { return destination = source; }

WorldCube& SetCubeFromPoints(WorldCube& cube, const WorldPt3& a, const WorldPt3& b) {
    cube = WorldCube{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z),
                     std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    return cube;
}

double GetCubeHighX(const WorldCube& cube) { return cube.highX; }
double GetCubeHighY(const WorldCube& cube) { return cube.highY; }
double GetCubeHighZ(const WorldCube& cube) { return cube.highZ; }
double GetCubeLowX(const WorldCube& cube) { return cube.lowX; }
double GetCubeLowY(const WorldCube& cube) { return cube.lowY; }
double GetCubeLowZ(const WorldCube& cube) { return cube.lowZ; }

WorldPt3& GetCubeCorner(const WorldCube& c, bool highX, bool highY, bool highZ, WorldPt3& out) {
    // An empty box has no corners, so the origin is returned.
    if (IsCubeEmpty(c)) return out = WorldPt3{0.0, 0.0, 0.0};
    return out = WorldPt3{highX ? c.highX : c.lowX, highY ? c.highY : c.lowY, highZ ? c.highZ : c.lowZ};
}

WorldCube& SetCubeToPoint(WorldCube& cube, const double& x, const double& y, const double& z) {
    cube = WorldCube{x, y, z, x, y, z};
    return cube;
}

WorldCube& SetCubeToPoint(WorldCube& cube, const WorldPt3& point) { return SetCubeToPoint(cube, point.x, point.y, point.z); }

namespace {
// The else is sound only for a box with high >= low, where no value can exceed high and undercut
// low at once.
void GrowAxis(double& high, double& low, double value) {
    if (high < value) high = value;
    else if (low > value) low = value;
}
}  // namespace

WorldCube& UniteCubeWithPoint(WorldCube& cube, const double& x, const double& y, const double& z) {
    // Without this reset, an empty box would take value as its high but keep low at DBL_MAX, and
    // so stay empty.
    if (IsCubeEmpty(cube)) return SetCubeToPoint(cube, x, y, z);
    GrowAxis(cube.highX, cube.lowX, x);
    GrowAxis(cube.highY, cube.lowY, y);
    GrowAxis(cube.highZ, cube.lowZ, z);
    return cube;
}

WorldCube& UniteCubeWithPoint(WorldCube& cube, const WorldPt3& point) {
    return UniteCubeWithPoint(cube, point.x, point.y, point.z);
}

WorldCube& UniteCubes(WorldCube& a, const WorldCube& b) {
    if (IsCubeEmpty(a)) return a = b;
    if (IsCubeEmpty(b)) return a;
    a = WorldCube{std::max(a.highX, b.highX), std::max(a.highY, b.highY), std::max(a.highZ, b.highZ),
                  std::min(a.lowX, b.lowX),   std::min(a.lowY, b.lowY),   std::min(a.lowZ, b.lowZ)};
    return a;
}

WorldCube& GetCubeUnion(const WorldCube& a, const WorldCube& b, WorldCube& out) {
    // The union is built in a local copy, so out may alias a or b.
    WorldCube united = a;
    UniteCubes(united, b);
    return out = united;
}

WorldCube& TransformCube(const WorldCube& cube, const TransformMatrix& matrix, WorldCube& out) {
    if (IsCubeEmpty(cube)) return out = cube;
    WorldCube box;
    for (int corner = 0; corner < 8; ++corner) {
        WorldPt3 p;
        // The three bits of corner pick the high side of x, y and z in that order. For example, 5
        // (binary 101) gives high x, low y, high z.
        GetCubeCorner(cube, corner & 1, corner & 2, corner & 4, p);
        TransformPoint3D(p, matrix, p);
        // The first corner seeds the box, so its uninitialised values are never read.
        if (corner == 0) SetCubeToPoint(box, p);
        else UniteCubeWithPoint(box, p);
    }
    return out = box;
}
