// The polygon and quad records of the older host interfaces: the variable-length ShortPolygon
// (byte size, bounds, then 16-bit points), the ShortQuad built on it, the four-cornered LongQuad
// and the DoublePolygon, with their bounds, scaling and conversions. Conversions to 16 bits
// saturate.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/ShortGeometry.h"

// A record of `size` bytes: this header of 10 bytes, then (size - 10) / 4 ShortPoints.
struct ShortPolygon {
    int16_t size;
    ShortRect bounds;

    // (size - 10) / 4; 0 for a size too small to hold the header.
    int32_t GetPointCount() const;
    // The point `index`, 10 + 4 * index bytes into the record.
    ShortPoint* GetPointAddress(int32_t index);
    const ShortPoint* GetPointAddress(int32_t index) const;
    // The bounds of the points; all zero when there is no point.
    void ComputeBounds();
};
static_assert(sizeof(ShortPolygon) == 10 && offsetof(ShortPolygon, bounds) == 2);

// The byte size of a ShortPolygon of n points, 10 + 4n (beyond 16 bits past 8189 points).
int32_t ShortPolygonSize(int16_t n);

// A ShortPolygon of five points whose first four are the corners P1 to P4. The quad operations
// keep neither the bounds nor the fifth point.
struct ShortQuad {
    ShortPolygon polygon;
    ShortPoint points[5];

    ShortPoint& P1() { return points[0]; }
    const ShortPoint& P1() const { return points[0]; }
    ShortPoint& P2() { return points[1]; }
    const ShortPoint& P2() const { return points[1]; }
    ShortPoint& P3() { return points[2]; }
    const ShortPoint& P3() const { return points[2]; }
    ShortPoint& P4() { return points[3]; }
    const ShortPoint& P4() const { return points[3]; }

    // Sets the size to 30.
    void Init();
    // The smallest and largest v and h of the four corners.
    void GetBounds(ShortRect& out) const;
    // P1 and P2 share v, P1 and P4 share h, P4 lies below P1 and P2 to the right of it.
    bool IsUprightRect() const;
    // Moves the corners `distance` outwards along the axis P4 to P1, then along the axis P2 to
    // P1 of the moved corners; each offset is floor(axis / length * distance), the length at
    // least 1. Saturated to 16 bits.
    void Grow(int32_t distance);
};
static_assert(sizeof(ShortQuad) == 30 && offsetof(ShortQuad, points) == 10);

// Four corners, top-left, top-right, bottom-right, bottom-left when made from a rectangle.
struct LongQuad {
    LongPoint corners[4];

    void GetBounds(LongRect& out) const;
    bool IsUprightRect() const;
    void Assign(const LongQuad& other);
    // Every corner scaled as a LongPoint; true when all eight coordinates were kept without
    // saturation.
    bool ScaleRounded(double factor, const LongPoint* centre = nullptr);
    bool ScaleTruncated(double factor, const LongPoint* centre = nullptr);
};
static_assert(sizeof(LongQuad) == 32);

// A record of `size` bytes: a 32-bit size, bounds 4 bytes in, then DoublePoints from byte 36.
// The bounds sit off their natural alignment: copy them out before calling their members.
#pragma pack(push, 4)
struct DoublePolygon {
    int32_t size;
    DoubleRect bounds;

    // (size - 36) / 16; 0 for a size too small to hold the header.
    int32_t GetPointCount() const;
};
#pragma pack(pop)
static_assert(sizeof(DoublePolygon) == 36 && offsetof(DoublePolygon, bounds) == 4);

LongQuad LongQuadFromLongRect(const LongRect& rect);
LongQuad LongQuadFromShortQuad(const ShortQuad& quad);
// Sets the four corners, each coordinate saturated to 16 bits, and the size to 30; leaves the
// bounds and the fifth point of `out` as they were.
void ShortQuadFromLongQuad(const LongQuad& quad, ShortQuad& out);
