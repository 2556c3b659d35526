// Functions on the host's box record WorldCube (high corner x, y, z, then low corner): the empty
// value, corners, growth by points and boxes, union and the box of a transformed box. A box is
// empty when a low coordinate exceeds its high one; SetCubeEmpty writes the most inverted value.
#pragma once

#include "korvane/HostRecords.h"

// High coordinates -DBL_MAX, low coordinates +DBL_MAX.
WorldCube& SetCubeEmpty(WorldCube& cube);
bool IsCubeEmpty(const WorldCube& cube);
WorldCube& CopyCube(const WorldCube& source, WorldCube& destination);
// High := the componentwise larger, low := the componentwise smaller of two points.
WorldCube& SetCubeFromPoints(WorldCube& cube, const WorldPt3& a, const WorldPt3& b);

double GetCubeHighX(const WorldCube& cube);
double GetCubeHighY(const WorldCube& cube);
double GetCubeHighZ(const WorldCube& cube);
double GetCubeLowX(const WorldCube& cube);
double GetCubeLowY(const WorldCube& cube);
double GetCubeLowZ(const WorldCube& cube);
// The corner that takes the high or the low bound on each axis; (0, 0, 0) for an empty box.
WorldPt3& GetCubeCorner(const WorldCube& cube, bool highX, bool highY, bool highZ, WorldPt3& out);

// Both corners := the point.
WorldCube& SetCubeToPoint(WorldCube& cube, const double& x, const double& y, const double& z);
WorldCube& SetCubeToPoint(WorldCube& cube, const WorldPt3& point);
// An empty box becomes the point; otherwise each axis grows to take the point in.
WorldCube& UniteCubeWithPoint(WorldCube& cube, const double& x, const double& y, const double& z);
WorldCube& UniteCubeWithPoint(WorldCube& cube, const WorldPt3& point);
// a := the union; an empty a becomes b, an empty b changes nothing.
WorldCube& UniteCubes(WorldCube& a, const WorldCube& b);
WorldCube& GetCubeUnion(const WorldCube& a, const WorldCube& b, WorldCube& out);
// The axis-aligned box of the eight transformed corners; an empty box is copied unchanged.
WorldCube& TransformCube(const WorldCube& cube, const TransformMatrix& matrix, WorldCube& out);
