/*
 * Implements the point and rectangle records of the host interfaces in 16-bit, 32-bit and double
 * forms. Rectangles hold top, left, bottom, right; ShortPoint holds v then h, while LongPoint
 * holds h then v. Offsets and differences wrap to 16 bits, while insets and narrowing to 16 bits
 * go through SaturateToShort. Scaling a 32-bit record answers false when a coordinate left
 * MinIntValue to MaxIntValue. Containment and intersection use strict comparisons, so edges count
 * as outside. Byte-swap helpers reverse each field's bytes for data stored in the other byte
 * order.
 */
#include "sdk/ShortGeometry.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>

#include "sdk/ShortGeometryMath.h"

namespace {

// C++20 conversions to a narrower signed type are modular: the records' 16-bit wrap.
int16_t Wrap16(int32_t x) { return static_cast<int16_t>(x); }

// One coordinate scaled, rounded or truncated, saturated to 32 bits; false when saturated.
bool ScaleCoordinate(int32_t& x, double factor, const int32_t* centre, bool round) {
    const double from = x;
    // The coordinate is scaled about the centre when one is given: x 10, centre 4 and factor 1.5
    // give (10 - 4) * 1.5 + 4 = 13.
    double scaled = centre ? (from - *centre) * factor + *centre : from * factor;
    scaled = round ? RoundDouble(scaled) : TruncateDouble(scaled);
    // The range is checked on the double, before the conversion to 32 bits can lose the overflow.
    const bool kept = scaled >= MinIntValue() && scaled <= MaxIntValue();
    x = TruncateToInteger<int32_t>(scaled);
    return kept;
}

bool ScalePoint(LongPoint& point, double factor, const LongPoint* centre, bool round) {
    const LongPoint pivot = centre ? *centre : LongPoint{};  // the centre may be the point itself
    // Both coordinates are scaled even when the first one leaves the range, so the point is fully
    // updated before false is answered.
    const bool keptH = ScaleCoordinate(point.h, factor, centre ? &pivot.h : nullptr, round);
    const bool keptV = ScaleCoordinate(point.v, factor, centre ? &pivot.v : nullptr, round);
    return keptH && keptV;
}

bool ScaleRect(LongRect& rect, double factor, const LongPoint* centre, bool round) {
    LongPoint topLeft{rect.left, rect.top};
    LongPoint bottomRight{rect.right, rect.bottom};
    const bool keptTopLeft = ScalePoint(topLeft, factor, centre, round);
    const bool keptBottomRight = ScalePoint(bottomRight, factor, centre, round);
    // The rectangle is rebuilt from the scaled corners. A negative factor leaves top below bottom,
    // so the result reads as empty.
    rect = {topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
    return keptTopLeft && keptBottomRight;
}

double ScaleAbout(double x, double factor, const double* centre) {
    return centre ? (x - *centre) * factor + *centre : x * factor;
}

// Exchanges the two bytes: 0x1234 becomes 0x3412.
uint16_t Swap16(uint16_t x) { return static_cast<uint16_t>((x << 8) | (x >> 8)); }

uint64_t Swap64(uint64_t x) {
    uint64_t swapped = 0;
    // Each pass moves the lowest remaining byte of x into the bottom of swapped and shifts the
    // earlier bytes up, so byte 0 ends as byte 7.
    for (int i = 0; i < 8; ++i, x >>= 8) swapped = (swapped << 8) | (x & 0xFF);
    return swapped;
}

}  // namespace

int32_t ShortPoint::GetLength() const {
    // Two squares of -32768 sum to 2^31, one past the 32-bit range.
    const int64_t sum = int64_t{v} * v + int64_t{h} * h;
    // The sum is at most 2^31, which a double holds exactly, and the cast drops the fraction of
    // the root. v 3 and h 4 give 5; v 1 and h 1 give 1.
    return static_cast<int32_t>(std::sqrt(static_cast<double>(sum)));
}

void ShortPoint::Subtract(const ShortPoint& a, ShortPoint& out, const ShortPoint& b) {
    // Differences can leave 16 bits: 32767 - (-1) = 32768 wraps to -32768.
    out = {Wrap16(a.v - b.v), Wrap16(a.h - b.h)};
}

void ShortRect::Set(int16_t newLeft, int16_t newTop, int16_t newRight, int16_t newBottom) {
    *this = {newTop, newLeft, newBottom, newRight};
}

void ShortRect::SetFromPoints(const ShortPoint& a, const ShortPoint& b) { RectFromPoints(a, b, *this); }

int32_t ShortRect::GetWidth() const { return right - left; }

int32_t ShortRect::GetHeight() const { return bottom - top; }

ShortPoint ShortRect::GetCenter() const {
    // The sums are taken in int, so they cannot overflow, and division truncates toward zero: top
    // -3 and bottom 0 give -1.
    return {static_cast<int16_t>((top + bottom) / 2), static_cast<int16_t>((left + right) / 2)};
}

// Each edge wraps to 16 bits, so a rectangle pushed past 32767 reappears near -32768.
void ShortRect::Offset(int16_t dh, int16_t dv) {
    *this = {Wrap16(top + dv), Wrap16(left + dh), Wrap16(bottom + dv), Wrap16(right + dh)};
}

// Unlike Offset, each edge goes through SaturateToShort; a negative inset grows the rectangle.
void ShortRect::Inset(int16_t dh, int16_t dv) {
    *this = {SaturateToShort(top + dv), SaturateToShort(left + dh), SaturateToShort(bottom - dv),
             SaturateToShort(right - dh)};
}

bool ShortRect::Intersect(const ShortRect& other, ShortRect& out) const {
    // Rectangles that only share an edge do not intersect, and out is then set to all zeros.
    if (top < other.bottom && other.top < bottom && left < other.right && other.left < right) {
        out = {std::max(top, other.top), std::max(left, other.left), std::min(bottom, other.bottom),
               std::min(right, other.right)};
        return true;
    }
    out = {0, 0, 0, 0};
    return false;
}

void ShortRect::Union(const ShortRect& other, ShortRect& out) const {
    // Empty rectangles are not skipped: a {0, 0, 0, 0} operand stretches the union out to the
    // origin.
    out = {std::min(top, other.top), std::min(left, other.left), std::max(bottom, other.bottom),
           std::max(right, other.right)};
}

bool ShortRect::Equals(const ShortRect& other) const {
    return top == other.top && left == other.left && bottom == other.bottom && right == other.right;
}

// Empty when either extent is zero or negative.
bool ShortRect::IsEmpty() const { return !(top < bottom && left < right); }

bool ShortRect::ContainsPoint(const ShortPoint& point) const {
    // A point lying on an edge is outside.
    return left < point.h && point.h < right && top < point.v && point.v < bottom;
}

void LongPoint::Set(int32_t newH, int32_t newV) {
    h = newH;
    v = newV;
}

void LongPoint::Clear() { h = v = 0; }

bool LongPoint::ScaleRounded(double factor, const LongPoint* centre) { return ScalePoint(*this, factor, centre, true); }

bool LongPoint::ScaleTruncated(double factor, const LongPoint* centre) {
    return ScalePoint(*this, factor, centre, false);
}

void LongRect::Assign(const LongRect& other) { *this = other; }

bool LongRect::IsEmpty() const { return !(top < bottom && left < right); }

bool LongRect::Intersects(const LongRect& other) const {
    // An empty rectangle never intersects anything here, even one whose edges straddle it.
    return !IsEmpty() && !other.IsEmpty() && other.top < bottom && other.left < right && left < other.right &&
           top < other.bottom;
}

void LongRect::IntersectWith(const LongRect& other) {
    // Without an overlap the rectangle becomes all zeros rather than an inverted one.
    if (Intersects(other))
        *this = {std::max(top, other.top), std::max(left, other.left), std::min(bottom, other.bottom),
                 std::min(right, other.right)};
    else
        *this = {0, 0, 0, 0};
}

void LongRect::Intersection(LongRect& out, const LongRect& other) const {
    // Copied first: writing out would otherwise overwrite other when both are the same record.
    const LongRect with = other;
    out = *this;
    out.IntersectWith(with);
}

bool LongRect::ScaleRounded(double factor, const LongPoint* centre) { return ScaleRect(*this, factor, centre, true); }

bool LongRect::ScaleTruncated(double factor, const LongPoint* centre) {
    return ScaleRect(*this, factor, centre, false);
}

void DoublePoint::Set(double newH, double newV) {
    v = newV;
    h = newH;
}

double DoublePoint::GetLength() const {
    // Squaring directly is the fast path. hypot is used only when the sum is infinite, or below
    // DBL_MIN for a nonzero point: v = 1e200 gives an infinite sum, but hypot answers 1e200.
    const double sum = v * v + h * h;
    // The squares overflow beyond about 1.3e154 and vanish below about 1.5e-154.
    if (std::isinf(sum) || (sum < DBL_MIN && (v != 0 || h != 0))) return std::hypot(v, h);
    return std::sqrt(sum);
}

void DoublePoint::Scale(double factor, const DoublePoint* centre) {
    const DoublePoint pivot = centre ? *centre : DoublePoint{};  // the centre may be the point itself
    // Without a centre the coordinate is simply multiplied: v 3 and factor 2 give 6. With a centre
    // v of 1 they give (3 - 1) * 2 + 1 = 5.
    v = ScaleAbout(v, factor, centre ? &pivot.v : nullptr);
    h = ScaleAbout(h, factor, centre ? &pivot.h : nullptr);
}

void DoubleRect::SetFromLongRect(const LongRect& rect) {
    top = rect.top;
    left = rect.left;
    bottom = rect.bottom;
    right = rect.right;
}

void DoubleRect::Scale(double factor, const DoublePoint* centre) {
    const DoublePoint pivot = centre ? *centre : DoublePoint{};  // the centre may be a corner
    TopLeft().Scale(factor, centre ? &pivot : nullptr);
    BottomRight().Scale(factor, centre ? &pivot : nullptr);
}

bool DoubleRect::ContainsPoint(const DoublePoint& point) const {
    return left < point.h && point.h < right && top < point.v && point.v < bottom;
}

void RectFromPoints(const ShortPoint& a, const ShortPoint& b, ShortRect& out) {
    // The two points in either order give the same ordered rectangle.
    out = {std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h)};
}

bool PointInRectHV(const LongPoint& point, const ShortRect& rect) {
    // Compares 32-bit point coordinates with 16-bit edges, with the edges excluded.
    return rect.left < point.h && point.h < rect.right && rect.top < point.v && point.v < rect.bottom;
}

void SwapShortBytes(int16_t& value) {
    // bit_cast keeps the bit pattern, so negative values swap too: -2 (0xFFFE) becomes 0xFEFF.
    value = std::bit_cast<int16_t>(Swap16(std::bit_cast<uint16_t>(value)));
}

void SwapShortPointBytes(ShortPoint& point) {
    SwapShortBytes(point.v);
    SwapShortBytes(point.h);
}

void SwapShortRectBytes(ShortRect& rect) {
    SwapShortBytes(rect.top);
    SwapShortBytes(rect.left);
    SwapShortBytes(rect.bottom);
    SwapShortBytes(rect.right);
}

void SwapDoublePointBytes(DoublePoint& point) {
    // Swapped through the bit pattern, so no numeric conversion takes place in either direction.
    point.v = std::bit_cast<double>(Swap64(std::bit_cast<uint64_t>(point.v)));
    point.h = std::bit_cast<double>(Swap64(std::bit_cast<uint64_t>(point.h)));
}

LongPoint LongPointFromShortPoint(const ShortPoint& point) { return {point.h, point.v}; }

ShortPoint ShortPointFromLongPoint(const LongPoint& point) {
    return {SaturateToShort(point.v), SaturateToShort(point.h)};
}

ShortRect ShortRectFromLongRect(const LongRect& rect) {
    return {SaturateToShort(rect.top), SaturateToShort(rect.left), SaturateToShort(rect.bottom),
            SaturateToShort(rect.right)};
}

void LongRectFromDoubleRect(LongRect& out, const DoubleRect& rect, bool round) {
    // With round set, RoundDouble runs before the conversion; otherwise the fraction is left to
    // TruncateToInteger.
    const auto convert = [round](double x) { return TruncateToInteger<int32_t>(round ? RoundDouble(x) : x); };
    out = {convert(rect.top), convert(rect.left), convert(rect.bottom), convert(rect.right)};
}
