/*
 * Reverses byte order in place, field by field: each double goes through SwapDoubleBytes and each
 * float through its 32-bit pattern, so the record swaps only name their fields.
 */
#include "sdk/HostByteOrder.h"

#include <cstring>
#include <initializer_list>

// Copying to an integer and back with memcpy avoids reading the double's storage through an
// integer type; swapping twice restores the value.
void SwapDoubleBytes(double& value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits = __builtin_bswap64(bits);
    std::memcpy(&value, &bits, sizeof bits);
}

void SwapInt32Bytes(uint32_t& value) { value = __builtin_bswap32(value); }

void SwapWorldPtBytes(WorldPt& point) {
    SwapDoubleBytes(point.y);
    SwapDoubleBytes(point.x);
}

void SwapWorldPt3Bytes(WorldPt3& point) {
    SwapDoubleBytes(point.x);
    SwapDoubleBytes(point.y);
    SwapDoubleBytes(point.z);
}

void SwapWorldRectBytes(WorldRect& rect) {
    SwapDoubleBytes(rect.top);
    SwapDoubleBytes(rect.left);
    SwapDoubleBytes(rect.bottom);
    SwapDoubleBytes(rect.right);
}

void SwapWorldCubeBytes(WorldCube& cube) {
    for (double* value : {&cube.highX, &cube.highY, &cube.highZ, &cube.lowX, &cube.lowY, &cube.lowZ})
        SwapDoubleBytes(*value);
}

void SwapTransformMatrixBytes(TransformMatrix& m) {
    for (double* value : {&m.a00, &m.a01, &m.a02, &m.a10, &m.a11, &m.a12, &m.a20, &m.a21, &m.a22, &m.xOff, &m.yOff,
                          &m.zOff})
        SwapDoubleBytes(*value);
}

void SwapFourWorldPt3Bytes(WorldPt3 points[4]) {
    for (int i = 0; i < 4; ++i) SwapWorldPt3Bytes(points[i]);
}

// A float is swapped as its 32-bit pattern rather than as a number, since its bytes in the other
// order need not form a meaningful float.
void SwapFloatPoint3Bytes(FloatPoint3& point) {
    for (float* value : {&point.x, &point.y, &point.z}) {
        uint32_t bits;
        std::memcpy(&bits, value, sizeof bits);
        SwapInt32Bytes(bits);
        std::memcpy(value, &bits, sizeof bits);
    }
}
