/*
 * Implements the polygon and quad records: point addressing and bounds for the variable-length
 * ShortPolygon, bounding and growing a ShortQuad, and bounds, scaling and conversion of LongQuads.
 * A ShortPolygon's points are reached by byte offset from the record's own address, 10 header
 * bytes and then 4 per point, so the record must sit in memory at least `size` bytes long. Grow
 * relies on two file-local helpers. AxisOffset turns a pair of corners into a floored offset along
 * their axis, and Move applies that offset with 16-bit saturation.
 */
#include "sdk/ShortPolygon.h"

#include <algorithm>
#include <cmath>

#include "sdk/ShortGeometryMath.h"

namespace {

// A 10-byte header plus five 4-byte points; this is the size that Init and ShortQuadFromLongQuad
// write.
constexpr int16_t kQuadSize = 30;

// A corner moved by `sign` times an offset, saturated to 16 bits.
void Move(ShortPoint& corner, double offsetV, double offsetH, double sign) {
    // The sum is computed in double, truncated towards zero, then clamped. For example, v = 32000
    // moved by +1000.7 gives 33000.7, then 33000, then 32767.
    corner.v = SaturateToShort(TruncateToInteger<int32_t>(corner.v + sign * offsetV));
    corner.h = SaturateToShort(TruncateToInteger<int32_t>(corner.h + sign * offsetH));
}

// The offset of `distance` along the axis from `from` to `to`. The difference is taken in 32
// bits: in 16 bits corners far apart wrap and turn the axis round.
void AxisOffset(const ShortPoint& to, const ShortPoint& from, int32_t distance, double& offsetV, double& offsetH) {
    const double dv = int32_t{to.v} - int32_t{from.v};
    const double dh = int32_t{to.h} - int32_t{from.h};
    // Keeping the length at least 1 means coincident corners give a zero offset instead of a
    // division by zero.
    const double length = std::max(std::sqrt(dv * dv + dh * dh), 1.0);
    // floor rounds towards minus infinity. With dv = 3, dh = 4 and distance 7, the length is 5 and
    // the offsets are floor(4.2) = 4 and floor(5.6) = 5; with dv = -3 the v offset is floor(-4.2)
    // = -5.
    offsetV = std::floor(dv / length * distance);
    offsetH = std::floor(dh / length * distance);
}

}  // namespace

// The division truncates, so a size of 13 gives 0 points and a size of 14 gives 1.
int32_t ShortPolygon::GetPointCount() const { return size < 10 ? 0 : (size - 10) / 4; }

ShortPoint* ShortPolygon::GetPointAddress(int32_t index) {
    return reinterpret_cast<ShortPoint*>(reinterpret_cast<unsigned char*>(this) + 10 + ptrdiff_t{4} * index);
}

const ShortPoint* ShortPolygon::GetPointAddress(int32_t index) const {
    return reinterpret_cast<const ShortPoint*>(reinterpret_cast<const unsigned char*>(this) + 10 +
                                               ptrdiff_t{4} * index);
}

void ShortPolygon::ComputeBounds() {
    // 14 bytes is the smallest size that holds one point; anything smaller zeroes the bounds.
    if (size < 14) {
        bounds = {0, 0, 0, 0};
        return;
    }
    const ShortPoint first = *GetPointAddress(0);
    // The first point seeds all four edges, so a single point gives a box with top == bottom and
    // left == right.
    ShortRect box{first.v, first.h, first.v, first.h};
    for (int32_t i = 1, n = GetPointCount(); i < n; ++i) {
        const ShortPoint p = *GetPointAddress(i);
        box = {std::min(box.top, p.v), std::min(box.left, p.h), std::max(box.bottom, p.v), std::max(box.right, p.h)};
    }
    bounds = box;
}

// Computed in 32 bits: 8190 points give 32770, which does not fit the 16-bit size field.
int32_t ShortPolygonSize(int16_t n) { return 10 + 4 * int32_t{n}; }

void ShortQuad::Init() { polygon.size = kQuadSize; }

void ShortQuad::GetBounds(ShortRect& out) const {
    ShortRect box{P1().v, P1().h, P1().v, P1().h};
    for (int i = 1; i < 4; ++i)
        box = {std::min(box.top, points[i].v), std::min(box.left, points[i].h), std::max(box.bottom, points[i].v),
               std::max(box.right, points[i].h)};
    out = box;
}

bool ShortQuad::IsUprightRect() const {
    // P3 takes no part in this test.
    return P1().v == P2().v && P1().h == P4().h && P4().v > P1().v && P2().h > P1().h;
}

void ShortQuad::Grow(int32_t distance) {
    double offsetV = 0, offsetH = 0;
    // First pass: P1 and P2 move along the direction from P4 to P1, and P3 and P4 move against it.
    // For an upright rectangle with P1.v = 0, P4.v = 10 and distance 2, the offset is -2, so P1.v
    // becomes -2 and P4.v becomes 12.
    AxisOffset(P1(), P4(), distance, offsetV, offsetH);
    Move(P1(), offsetV, offsetH, 1);
    Move(P2(), offsetV, offsetH, 1);
    Move(P3(), offsetV, offsetH, -1);
    Move(P4(), offsetV, offsetH, -1);

    // The axis is recomputed from the already moved P1 and P2. With P1.h = 0, P2.h = 20 and
    // distance 2, the offset is -2, so P1.h becomes -2 and P2.h becomes 22.
    AxisOffset(P1(), P2(), distance, offsetV, offsetH);
    Move(P1(), offsetV, offsetH, 1);
    Move(P4(), offsetV, offsetH, 1);
    Move(P2(), offsetV, offsetH, -1);
    Move(P3(), offsetV, offsetH, -1);
}

void LongQuad::GetBounds(LongRect& out) const {
    LongRect box{corners[0].v, corners[0].h, corners[0].v, corners[0].h};
    for (int i = 1; i < 4; ++i)
        box = {std::min(box.top, corners[i].v), std::min(box.left, corners[i].h), std::max(box.bottom, corners[i].v),
               std::max(box.right, corners[i].h)};
    out = box;
}

bool LongQuad::IsUprightRect() const {
    return corners[0].v == corners[1].v && corners[0].h == corners[3].h && corners[3].v > corners[0].v &&
           corners[1].h > corners[0].h;
}

void LongQuad::Assign(const LongQuad& other) { *this = other; }

bool LongQuad::ScaleRounded(double factor, const LongPoint* centre) {
    // The centre may be one of the corners.
    const LongPoint pivot = centre ? *centre : LongPoint{};
    bool kept = true;
    // The call is placed before `&& kept` so that every corner is scaled even after one saturates;
    // the result is false if any corner saturated.
    for (LongPoint& corner : corners) kept = corner.ScaleRounded(factor, centre ? &pivot : nullptr) && kept;
    return kept;
}

bool LongQuad::ScaleTruncated(double factor, const LongPoint* centre) {
    // The centre may be one of the corners.
    const LongPoint pivot = centre ? *centre : LongPoint{};
    bool kept = true;
    for (LongPoint& corner : corners) kept = corner.ScaleTruncated(factor, centre ? &pivot : nullptr) && kept;
    return kept;
}

// A 36-byte header, then 16 bytes per DoublePoint.
int32_t DoublePolygon::GetPointCount() const { return size < 36 ? 0 : (size - 36) / 16; }

LongQuad LongQuadFromLongRect(const LongRect& rect) {
    // Each point is written as (h, v) because LongPoint stores h first.
    return {{{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}}};
}

LongQuad LongQuadFromShortQuad(const ShortQuad& quad) {
    LongQuad out{};
    for (int i = 0; i < 4; ++i) out.corners[i] = LongPointFromShortPoint(quad.points[i]);
    return out;
}

void ShortQuadFromLongQuad(const LongQuad& quad, ShortQuad& out) {
    out.polygon.size = kQuadSize;
    for (int i = 0; i < 4; ++i) out.points[i] = ShortPointFromLongPoint(quad.corners[i]);
}
