/*
 * Checks the 16-bit polygon record and the quad helpers built on it: size and point-count
 * arithmetic, where each point sits in the record, bounds, the upright-rectangle test, growing
 * quads outward, and conversions between 16-bit and 32-bit quads. The record is a 10-byte header
 * (size, then bounds) followed by 4-byte points, so tests that need a variable length build it in
 * raw bytes through PolygonBuffer and cast. ShortPoint lists v before h while LongPoint lists h
 * before v, which is why the expected tables switch order between the two.
 */
#include "sdk/ShortPolygon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

// Record equality for the expectations; found by argument lookup, so outside the anonymous namespace.
static bool operator==(const LongPoint& a, const LongPoint& b) { return a.h == b.h && a.v == b.v; }
static bool operator==(const ShortPoint& a, const ShortPoint& b) { return a.v == b.v && a.h == b.h; }
static bool operator==(const LongRect& a, const LongRect& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

namespace {

// A ShortPolygon record over its own storage, as the host hands it over.
class PolygonBuffer {
public:
    // Allocates exactly ShortPolygonSize(n) bytes, zeroed by the vector, and stores that byte
    // count in size so GetPointCount recovers n. Bounds are preset to -1 so a test can see that
    // ComputeBounds writes every side, including with zero points, where the sides become 0.
    explicit PolygonBuffer(const std::vector<ShortPoint>& points)
        : bytes_(static_cast<size_t>(ShortPolygonSize(static_cast<int16_t>(points.size())))) {
        Polygon().size = static_cast<int16_t>(bytes_.size());
        Polygon().bounds = {-1, -1, -1, -1};
        // Points start at byte 10, right after size and bounds; the empty check keeps memcpy from
        // being handed the data pointer of an empty vector.
        if (!points.empty()) std::memcpy(bytes_.data() + 10, points.data(), points.size() * sizeof(ShortPoint));
    }
    ShortPolygon& Polygon() { return *reinterpret_cast<ShortPolygon*>(bytes_.data()); }

private:
    std::vector<unsigned char> bytes_;
};

TEST(ShortPolygon, SizesAndCounts) {
    // Size is 10 + 4 per point: 4 points give 10 + 16 = 26.
    EXPECT_EQ(ShortPolygonSize(4), 26);
    EXPECT_EQ(ShortPolygonSize(0), 10);
    EXPECT_EQ(ShortPolygonSize(1), 14);
    // 8189 is the largest count whose size, 32766, still fits the int16 size field.
    EXPECT_EQ(ShortPolygonSize(8189), 32766);
    EXPECT_EQ(ShortPolygonSize(32767), 131078);  // no 16-bit wrap
    // Counts come from (size - 10) / 4 with the remainder dropped, and anything under the header
    // gives 0: 13 leaves 3 spare bytes and gives 0, while 6 and -2 give 0.
    const std::pair<int16_t, int32_t> counts[] = {{26, 4}, {10, 0}, {13, 0}, {14, 1}, {32766, 8189}, {6, 0}, {-2, 0}};
    for (const auto& [size, count] : counts) EXPECT_EQ((ShortPolygon{size, {}}.GetPointCount()), count) << size;

    // The double-precision record adds one point per 16 bytes past a longer header: 52 gives 1 and
    // 84 gives 3, 99 still gives 3 because its 15 spare bytes make no point, and 36, 20 and
    // negatives give 0.
    const std::pair<int32_t, int32_t> doubleCounts[] = {{36, 0}, {52, 1}, {84, 3}, {99, 3}, {20, 0}, {-100, 0}};
    for (const auto& [size, count] : doubleCounts) {
        DoublePolygon polygon{};
        polygon.size = size;
        EXPECT_EQ(polygon.GetPointCount(), count) << size;
    }
}

TEST(ShortPolygon, PointAddressesAndBounds) {
    PolygonBuffer buffer({{5, -3}, {-32768, 7}, {2, 32767}, {0, 0}});
    ShortPolygon& polygon = buffer.Polygon();
    const auto* base = reinterpret_cast<const unsigned char*>(&polygon);
    // Point i sits at byte 10 + 4 * i of the record, so GetPointAddress is plain offset arithmetic
    // from the record's start.
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(reinterpret_cast<const unsigned char*>(polygon.GetPointAddress(i)), base + 10 + 4 * i);
    EXPECT_EQ(*polygon.GetPointAddress(1), (ShortPoint{-32768, 7}));

    // Top and bottom are the minimum and maximum v, left and right the minimum and maximum h: v in
    // {5, -32768, 2, 0} and h in {-3, 7, 32767, 0} give top -32768, left -3, bottom 5, right
    // 32767, so the int16 extremes come through.
    polygon.ComputeBounds();
    EXPECT_EQ(polygon.bounds.top, -32768);
    EXPECT_EQ(polygon.bounds.left, -3);
    EXPECT_EQ(polygon.bounds.bottom, 5);
    EXPECT_EQ(polygon.bounds.right, 32767);

    PolygonBuffer single({{4, 9}});
    single.Polygon().ComputeBounds();
    EXPECT_TRUE(single.Polygon().bounds.Equals({4, 9, 4, 9}));

    // With no points the bounds become all 0, not the preset -1.
    PolygonBuffer none({});
    none.Polygon().ComputeBounds();
    EXPECT_TRUE(none.Polygon().bounds.Equals({0, 0, 0, 0}));
}

TEST(ShortPolygon, QuadRecord) {
    // Init sets size to 30, room for five points, so the four corners plus a fifth slot share the
    // polygon layout and GetPointAddress(3) is P4.
    ShortQuad quad{};
    quad.Init();
    EXPECT_EQ(quad.polygon.size, 30);
    EXPECT_EQ(quad.polygon.GetPointCount(), 5);
    const auto* base = reinterpret_cast<const unsigned char*>(&quad);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&quad.P1()), base + 10);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&quad.P2()), base + 14);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&quad.P3()), base + 18);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&quad.P4()), base + 22);
    EXPECT_EQ(quad.polygon.GetPointAddress(3), &quad.P4());

    quad.P1() = {-5, 3};
    quad.P2() = {2, 40};
    quad.P3() = {9, -7};
    quad.P4() = {1, 0};
    ShortRect bounds{};
    // For these corners, v of -5, 2, 9 and 1 gives top -5 and bottom 9, and h of 3, 40, -7 and 0
    // gives left -7 and right 40.
    quad.GetBounds(bounds);
    EXPECT_TRUE(bounds.Equals({-5, -7, 9, 40}));
}

TEST(ShortPolygon, UprightQuads) {
    struct Case {
        const char* what;
        ShortPoint p1, p2, p3, p4;
        bool upright;
    };
    // The expected results follow from P1, P2 and P4 alone: P3 is never examined, P2 must lie
    // right of P1, and P4 must lie strictly below P1, so a P4 level with P1 fails as flat.
    const Case cases[] = {
        {"rectangle", {0, 0}, {0, 10}, {5, 10}, {5, 0}, true},
        {"third corner not examined", {0, 0}, {0, 10}, {99, -99}, {5, 0}, true},
        {"rotated", {0, 0}, {3, 4}, {-1, 7}, {-4, 3}, false},
        {"fourth above first", {5, 0}, {5, 10}, {0, 10}, {0, 0}, false},
        {"second left of first", {0, 10}, {0, 0}, {5, 0}, {5, 10}, false},
        {"flat", {0, 0}, {0, 10}, {0, 10}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        ShortQuad quad{};
        quad.Init();
        quad.P1() = c.p1;
        quad.P2() = c.p2;
        quad.P3() = c.p3;
        quad.P4() = c.p4;
        EXPECT_EQ(quad.IsUprightRect(), c.upright) << c.what;
        // The widened copy must reach the same verdict, so the 32-bit test follows the same corner
        // rules.
        const LongQuad wide = LongQuadFromShortQuad(quad);
        EXPECT_EQ(wide.IsUprightRect(), c.upright) << c.what;
    }
}

TEST(ShortPolygon, QuadGrow) {
    struct Case {
        const char* what;
        ShortPoint corners[4];
        int32_t distance;
        ShortPoint grown[4];
    };
    // Each corner moves away from its two neighbours by distance along both edges. For the 3-4-5
    // quad in (v, h), the edges from P1 run along (3, 4)/5 and (4, -3)/5, so with 10 P1 moves by
    // -(6, 8) - (8, -6) to (-14, -2). With 3, each offset is floored on its own, -(1.8, 2.4) to
    // (-2, -3) and -(2.4, -1.8) to (-3, 1), giving (-5, -2). A negative distance pulls the corners
    // in.
    const Case cases[] = {
        {"upright", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 2, {{-2, -2}, {-2, 12}, {12, 12}, {12, -2}}},
        {"shrinks", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, -2, {{2, 2}, {2, 8}, {8, 8}, {8, 2}}},
        {"rotated 3-4-5", {{0, 0}, {3, 4}, {7, 1}, {4, -3}}, 10, {{-14, -2}, {1, 18}, {21, 3}, {6, -17}}},
        // Offsets (-2.4, 1.8) and (-1.8, -2.4) are floored, not truncated.
        {"floored", {{0, 0}, {3, 4}, {7, 1}, {4, -3}}, 3, {{-5, -2}, {2, 8}, {12, 3}, {5, -7}}},
        {"coincident corners", {{5, 5}, {5, 5}, {5, 5}, {5, 5}}, 3, {{5, 5}, {5, 5}, {5, 5}, {5, 5}}},
        // In 16 bits P1 - P4 = -60000 wraps to 5536 and the quad would shrink along v.
        {"far apart", {{-30000, 0}, {-30000, 10}, {30000, 10}, {30000, 0}}, 5,
         {{-30005, -5}, {-30005, 15}, {30005, 15}, {30005, -5}}},
        {"saturates", {{-32767, -32767}, {-32767, 32767}, {32767, 32767}, {32767, -32767}}, 5,
         {{-32768, -32768}, {-32768, 32767}, {32767, 32767}, {32767, -32768}}},
        {"huge distance", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, std::numeric_limits<int32_t>::max(),
         {{-32768, -32768}, {-32768, 32767}, {32767, 32767}, {32767, -32768}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShortQuad quad{};
        quad.Init();
        // The fifth point holds a marker so the test can see that Grow changes only the four
        // corners.
        quad.points[4] = {77, 77};
        for (int i = 0; i < 4; ++i) quad.points[i] = c.corners[i];
        // Zero-length edges leave the corners in place. Coordinates are worked out wider than 16
        // bits and then clamped to -32768..32767, so even INT32_MAX only pins the corners to the
        // int16 extremes.
        quad.Grow(c.distance);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(quad.points[i], c.grown[i]) << "P" << i + 1;
        EXPECT_EQ(quad.points[4], (ShortPoint{77, 77}));
    }
}

TEST(ShortPolygon, LongQuads) {
    // LongRect fields run top, left, bottom, right, so {0, 1, 2, 3} yields corners top-left,
    // top-right, bottom-right, bottom-left, the order the upright test expects.
    const LongQuad fromRect = LongQuadFromLongRect({0, 1, 2, 3});
    const LongPoint corners[] = {{1, 0}, {3, 0}, {3, 2}, {1, 2}};  // h, v
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fromRect.corners[i], corners[i]) << i;
    EXPECT_TRUE(fromRect.IsUprightRect());
    LongRect bounds{};
    fromRect.GetBounds(bounds);
    EXPECT_EQ(bounds, (LongRect{0, 1, 2, 3}));

    LongQuad copy{};
    copy.Assign(fromRect);
    // Without a centre, each coordinate is scaled about the origin: h 1 and 3 become 1.5 and 4.5,
    // and v 2 becomes 3.
    EXPECT_TRUE(copy.ScaleRounded(1.5));
    const LongPoint scaled[] = {{2, 0}, {5, 0}, {5, 3}, {2, 3}};  // 1.5 and 4.5 round up
    for (int i = 0; i < 4; ++i) EXPECT_EQ(copy.corners[i], scaled[i]) << i;

    // About its own first corner: every corner sees the same centre.
    copy.Assign(fromRect);
    // About (1, 0), the corner (3, 2) lies 2 across and 2 down, so doubling puts it 4 and 4 away,
    // at (5, 4).
    EXPECT_TRUE(copy.ScaleTruncated(2, &copy.corners[0]));
    const LongPoint doubled[] = {{1, 0}, {5, 0}, {5, 4}, {1, 4}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(copy.corners[i], doubled[i]) << i;

    copy = LongQuadFromLongRect({-5, -5, 5, 2000000000});
    // The right edge doubled to 4000000000 overflows int32: ScaleTruncated reports false yet still
    // writes every corner, clamping the overflowing h to INT32_MAX.
    EXPECT_FALSE(copy.ScaleTruncated(2));
    EXPECT_EQ(copy.corners[0], (LongPoint{-10, -10}));
    EXPECT_EQ(copy.corners[2], (LongPoint{std::numeric_limits<int32_t>::max(), 10}));
}

TEST(ShortPolygon, QuadConversionsSaturate) {
    LongQuad wide{{{1, 2}, {40000, -3}, {-40000, 32767}, {std::numeric_limits<int32_t>::min(), 32768}}};
    ShortQuad quad{};
    quad.polygon.bounds = {9, 9, 9, 9};
    quad.points[4] = {8, 8};
    // Conversion writes only the size and the four corners, so the bounds and the fifth point keep
    // what they held. Each coordinate is clamped to int16: 40000 becomes 32767, -40000 and
    // INT32_MIN become -32768, and v 32768 becomes 32767.
    ShortQuadFromLongQuad(wide, quad);
    EXPECT_EQ(quad.polygon.size, 30);
    EXPECT_TRUE(quad.polygon.bounds.Equals({9, 9, 9, 9}));
    EXPECT_EQ(quad.points[4], (ShortPoint{8, 8}));
    const ShortPoint narrow[] = {{2, 1}, {-3, 32767}, {32767, -32768}, {32767, -32768}};  // v, h
    for (int i = 0; i < 4; ++i) EXPECT_EQ(quad.points[i], narrow[i]) << i;

    // Widening back is exact for every value that the clamp already limited.
    const LongQuad back = LongQuadFromShortQuad(quad);
    const LongPoint widened[] = {{1, 2}, {32767, -3}, {-32768, 32767}, {-32768, 32767}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(back.corners[i], widened[i]) << i;
}

}  // namespace
