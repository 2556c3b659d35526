// The plain point and rectangle records of the older host interfaces, with 16-bit (ShortPoint,
// ShortRect), 32-bit (LongPoint, LongRect) and double (DoublePoint, DoubleRect) coordinates, and
// the free functions over them: conversions, byte-order swaps and scaling. Coordinates grow
// downwards (v) and to the right (h). A rectangle is empty unless top < bottom and left < right;
// overlap and containment are strict, so touching edges do not overlap and a point on an edge is
// outside. Conversions to narrower coordinates saturate; the plain 16-bit arithmetic of
// ShortPoint::Subtract and ShortRect::Offset wraps, as the records always have.
#pragma once

#include <cstddef>
#include <cstdint>

struct ShortPoint {
    int16_t v;
    int16_t h;

    int16_t& V() { return v; }
    const int16_t& V() const { return v; }
    int16_t& H() { return h; }
    const int16_t& H() const { return h; }

    // sqrt(v^2 + h^2) truncated; up to 46340, beyond the 16-bit range.
    int32_t GetLength() const;
    // out = a - b per coordinate, wrapping in 16 bits.
    static void Subtract(const ShortPoint& a, ShortPoint& out, const ShortPoint& b);
};
static_assert(sizeof(ShortPoint) == 4 && offsetof(ShortPoint, h) == 2);

struct ShortRect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;

    int16_t& Left() { return left; }
    const int16_t& Left() const { return left; }
    int16_t& Bottom() { return bottom; }
    const int16_t& Bottom() const { return bottom; }
    int16_t& Right() { return right; }
    const int16_t& Right() const { return right; }
    // top and left, at the record's own address.
    ShortPoint& TopLeft() { return *reinterpret_cast<ShortPoint*>(this); }
    const ShortPoint& TopLeft() const { return *reinterpret_cast<const ShortPoint*>(this); }

    void Set(int16_t left, int16_t top, int16_t right, int16_t bottom);
    // The rectangle spanned by two corners in any order.
    void SetFromPoints(const ShortPoint& a, const ShortPoint& b);
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    // Midpoints, divided as integers (towards zero).
    ShortPoint GetCenter() const;
    // Moves all sides, wrapping in 16 bits.
    void Offset(int16_t dh, int16_t dv);
    // left += dh, right -= dh, top += dv, bottom -= dv, each saturated to 16 bits.
    void Inset(int16_t dh, int16_t dv);
    // out = the overlap and true; all zero and false when the rectangles do not overlap.
    // out may be this rectangle or other.
    bool Intersect(const ShortRect& other, ShortRect& out) const;
    // out = the smallest rectangle holding both; out may be this rectangle or other.
    void Union(const ShortRect& other, ShortRect& out) const;
    bool Equals(const ShortRect& other) const;
    bool IsEmpty() const;
    bool ContainsPoint(const ShortPoint& point) const;
};
static_assert(sizeof(ShortRect) == 8 && offsetof(ShortRect, right) == 6);

struct LongPoint {
    int32_t h;
    int32_t v;

    int32_t& V() { return v; }
    const int32_t& V() const { return v; }
    int32_t& H() { return h; }
    const int32_t& H() const { return h; }

    void Set(int32_t h, int32_t v);
    void Clear();
    // Each coordinate becomes (x - centre) * factor + centre, or x * factor without a centre,
    // in double, rounded (floor of x + 0.5) or truncated, then saturated to 32 bits. True when
    // neither coordinate was saturated; a NaN result counts as saturated and gives -2^31.
    bool ScaleRounded(double factor, const LongPoint* centre = nullptr);
    bool ScaleTruncated(double factor, const LongPoint* centre = nullptr);
};
static_assert(sizeof(LongPoint) == 8 && offsetof(LongPoint, v) == 4);

struct LongRect {
    int32_t top;
    int32_t left;
    int32_t bottom;
    int32_t right;

    void Assign(const LongRect& other);
    bool IsEmpty() const;
    // Both non-empty and overlapping.
    bool Intersects(const LongRect& other) const;
    // Becomes the overlap, or all zero when the rectangles do not intersect.
    void IntersectWith(const LongRect& other);
    // out = this rectangle intersected with other; out may be other.
    void Intersection(LongRect& out, const LongRect& other) const;
    // The corners (left, top) and (right, bottom) scaled as LongPoints; true when all four
    // coordinates were kept without saturation.
    bool ScaleRounded(double factor, const LongPoint* centre = nullptr);
    bool ScaleTruncated(double factor, const LongPoint* centre = nullptr);
};
static_assert(sizeof(LongRect) == 16 && offsetof(LongRect, right) == 12);

struct DoublePoint {
    double v;
    double h;

    double& V() { return v; }
    const double& V() const { return v; }

    void Set(double h, double v);
    // sqrt(v^2 + h^2), without overflow or underflow of the squares.
    double GetLength() const;
    // Each coordinate becomes (x - centre) * factor + centre, or x * factor without a centre.
    void Scale(double factor, const DoublePoint* centre = nullptr);
};
static_assert(sizeof(DoublePoint) == 16 && offsetof(DoublePoint, h) == 8);

struct DoubleRect {
    double top;
    double left;
    double bottom;
    double right;

    double& Left() { return left; }
    const double& Left() const { return left; }
    double& Bottom() { return bottom; }
    const double& Bottom() const { return bottom; }
    double& Right() { return right; }
    const double& Right() const { return right; }
    DoublePoint& TopLeft() { return *reinterpret_cast<DoublePoint*>(this); }
    const DoublePoint& TopLeft() const { return *reinterpret_cast<const DoublePoint*>(this); }
    DoublePoint& BottomRight() { return *reinterpret_cast<DoublePoint*>(&bottom); }
    const DoublePoint& BottomRight() const { return *reinterpret_cast<const DoublePoint*>(&bottom); }

    void SetFromLongRect(const LongRect& rect);
    // Both corners scaled as DoublePoints.
    void Scale(double factor, const DoublePoint* centre = nullptr);
    bool ContainsPoint(const DoublePoint& point) const;
};
static_assert(sizeof(DoubleRect) == 32 && offsetof(DoubleRect, bottom) == 16);

// out = the rectangle spanned by two corners in any order.
void RectFromPoints(const ShortPoint& a, const ShortPoint& b, ShortRect& out);
// ShortRect::ContainsPoint for a point with its horizontal coordinate first.
bool PointInRectHV(const LongPoint& point, const ShortRect& rect);

void SwapShortBytes(int16_t& value);
void SwapShortPointBytes(ShortPoint& point);
void SwapShortRectBytes(ShortRect& rect);
// Reverses the 8 bytes of each coordinate.
void SwapDoublePointBytes(DoublePoint& point);

LongPoint LongPointFromShortPoint(const ShortPoint& point);
// Each coordinate saturated to 16 bits.
ShortPoint ShortPointFromLongPoint(const LongPoint& point);
// Each field saturated to 16 bits.
ShortRect ShortRectFromLongRect(const LongRect& rect);
// Each field rounded (floor of x + 0.5) when `round` is set, else truncated, then saturated to
// 32 bits; a NaN gives -2^31.
void LongRectFromDoubleRect(LongRect& out, const DoubleRect& rect, bool round);
