// The SDK core's plain geometry records beside the host's own (korvane/HostRecords.h): a
// rectangle given by four corners that may be rotated, a 3D point of floats, a line and a plane
// in space, and a system of four linear equations. None crosses to the host today; their layouts
// are fixed all the same, as plug-in code may store them.
#pragma once

#include "korvane/HostRecords.h"

// A possibly rotated rectangle: corners top-left, top-right, bottom-left, bottom-right.
// Undefined when every coordinate holds 1e100.
struct WorldRectVerts {
    WorldPt topLeft;
    WorldPt topRight;
    WorldPt bottomLeft;
    WorldPt bottomRight;
};
static_assert(sizeof(WorldRectVerts) == 64);

struct FloatPoint3 {
    float x;
    float y;
    float z;
};
static_assert(sizeof(FloatPoint3) == 12);

// A line through `point` along `direction`, extending both ways.
struct DirectedLine3 {
    WorldPt3 point;
    WorldPt3 direction;
};
static_assert(sizeof(DirectedLine3) == 48);

// A plane through `point` with `normal` (not necessarily a unit vector).
struct Plane3 {
    WorldPt3 point;
    WorldPt3 normal;
};
static_assert(sizeof(Plane3) == 48);

// Four equations in four unknowns: row i of `matrix` holds the coefficients, rhs[i] the value.
struct LinearSystem4 {
    Matrix4x4 matrix;
    double rhs[4];
};
static_assert(sizeof(LinearSystem4) == 160);
