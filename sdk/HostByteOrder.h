// Byte-order reversal of the host's geometry records, for reading and writing them in the other
// byte order: every double has its 8 bytes reversed, every 32-bit value its 4 bytes, in place.
#pragma once

#include <cstdint>

#include "sdk/GeometryRecords.h"

void SwapDoubleBytes(double& value);
void SwapInt32Bytes(uint32_t& value);
void SwapWorldPtBytes(WorldPt& point);
void SwapWorldPt3Bytes(WorldPt3& point);
void SwapWorldRectBytes(WorldRect& rect);
void SwapWorldCubeBytes(WorldCube& cube);
void SwapTransformMatrixBytes(TransformMatrix& matrix);
// Four consecutive points, as the corners of a face.
void SwapFourWorldPt3Bytes(WorldPt3 points[4]);
void SwapFloatPoint3Bytes(FloatPoint3& point);
