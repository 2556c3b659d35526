// The host's plain records that cross between host and module by address or by value: object
// handles, points, rectangles, boxes, matrices and colours. Their layouts are the host's.
#pragma once

#include <cstdint>

// An opaque reference to a host object (drawing object, layer, class, record, resource).
struct QNObject;
using QNObjectHandle = QNObject*;

// 2D point, stored y then x.
struct WorldPt {
    double y;
    double x;
};
static_assert(sizeof(WorldPt) == 16);

struct WorldPt3 {
    double x;
    double y;
    double z;
};
static_assert(sizeof(WorldPt3) == 24);

// Top-left, then bottom-right: top, left, bottom, right.
struct WorldRect {
    double top;
    double left;
    double bottom;
    double right;
};
static_assert(sizeof(WorldRect) == 32);

// High corner x, y, z, then low corner x, y, z.
struct WorldCube {
    double highX, highY, highZ;
    double lowX, lowY, lowZ;
};
static_assert(sizeof(WorldCube) == 48);

// Three rows of three (a00 to a22), then the offset x, y, z; points are row vectors.
struct TransformMatrix {
    double a00, a01, a02;
    double a10, a11, a12;
    double a20, a21, a22;
    double xOff, yOff, zOff;
};
static_assert(sizeof(TransformMatrix) == 96);

// The 4x4 form of a TransformMatrix: rows 0 to 2 hold the 3x3 part, row 3 the offset.
struct Matrix4x4 {
    double m[4][4];
};
static_assert(sizeof(Matrix4x4) == 128);

// Three 16-bit components; a byte b is stored as b * 257.
struct RGBColor {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};
static_assert(sizeof(RGBColor) == 6);
