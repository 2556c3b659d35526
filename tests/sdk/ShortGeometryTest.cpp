/*
 * Tests the short, long and double point and rect records of ShortGeometry and the conversions
 * between them: lengths, subtraction, setting and measuring, offset and inset, intersection and
 * union, containment, field accessors and byte swaps. Braced initializers give rects as top, left,
 * bottom, right and points as v, h, except LongPoint, which is h, v. Conversions from double and
 * scaling are checked against Reference, which rounds and saturates in long double. Equality of
 * LongRect and LongPoint comes from the two operators defined at the top.
 */
#include "sdk/ShortGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

// Record equality for the expectations; found by argument lookup, so outside the anonymous namespace.
static bool operator==(const LongRect& a, const LongRect& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
static bool operator==(const LongPoint& a, const LongPoint& b) { return a.h == b.h && a.v == b.v; }

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The exact rounding and saturation of a 32-bit coordinate, worked out in long double, whose
// 64-bit significand holds x + 0.5 exactly for every double in and around the 32-bit range.
int32_t Reference(long double x, bool round) {
    // The build stops where long double lacks a 64-bit significand. Rounding is floor(x + 0.5), so
    // halves go up and -2.5 gives -2. NaN gives INT32_MIN, and values beyond the range stick at
    // the limits.
    static_assert(std::numeric_limits<long double>::digits == 64);
    if (std::isnan(x)) return INT32_MIN;
    const long double whole = round ? std::floor(x + 0.5L) : std::trunc(x);
    if (whole < INT32_MIN) return INT32_MIN;
    if (whole > INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(whole);
}

void ExpectRect(const ShortRect& r, int16_t top, int16_t left, int16_t bottom, int16_t right) {
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.bottom, bottom);
    EXPECT_EQ(r.right, right);
}


TEST(ShortGeometry, PointLengthAndSubtract) {
    struct Case {
        int16_t v, h;
        int32_t length;
    };
    // The length is truncated: 32767 times the square root of 2 is about 46339.4, giving 46339.
    // The squares of -32768 and -32768 sum to 2^31 without overflowing.
    const Case cases[] = {
        {3, 4, 5},         {-5, 12, 13},          {0, 0, 0},
        {1, 1, 1},         {32767, 32767, 46339}, {-32768, 0, 32768},
        {-32768, -32768, 46340},  // the squares sum to 2^31
    };
    for (const Case& c : cases) EXPECT_EQ((ShortPoint{c.v, c.h}.GetLength()), c.length) << c.v << ", " << c.h;

    ShortPoint out{};
    // Subtract stores the first point minus the third and wraps in 16 bits: 32767 - (-1) becomes
    // -32768, and -32768 - 1 becomes 32767.
    ShortPoint::Subtract({10, -5}, out, {3, 7});
    EXPECT_EQ(out.v, 7);
    EXPECT_EQ(out.h, -12);
    ShortPoint::Subtract({32767, -32768}, out, {-1, 1});
    EXPECT_EQ(out.v, -32768);
    EXPECT_EQ(out.h, 32767);
}

TEST(ShortGeometry, RectSetAndMeasure) {
    ShortRect r{};
    r.Set(1, 2, 3, 4);  // left, top, right, bottom
    ExpectRect(r, 2, 1, 4, 3);

    // The corners are sorted, so either order of the two points gives top -1, left -3, bottom 9,
    // right 5.
    r.SetFromPoints({9, -3}, {-1, 5});
    ExpectRect(r, -1, -3, 9, 5);
    RectFromPoints({-1, 5}, {9, -3}, r);
    ExpectRect(r, -1, -3, 9, 5);

    const ShortRect full{-32768, -32768, 32767, 32767};
    // Width and height come back in a wider type: the full range spans 65535, and a rect whose
    // right is less than its left gives a negative width.
    EXPECT_EQ(full.GetWidth(), 65535);
    EXPECT_EQ(full.GetHeight(), 65535);
    EXPECT_EQ((ShortRect{5, 7, 2, 3}.GetWidth()), -4);

    struct Center {
        ShortRect rect;
        int16_t v, h;
    };
    // The centre halves each sum towards zero: (-3 + 0) / 2 = -1.5 gives -1 and (3 + 6) / 2 = 4.5
    // gives 4. The full range gives 0 with no overflow.
    const Center centers[] = {
        {{0, -3, 10, 0}, 5, -1},  // towards zero
        {{-3, 3, 0, 6}, -1, 4},
        {{32767, 32767, 32767, 32767}, 32767, 32767},
        {{-32768, -32768, 32767, 32767}, 0, 0},
    };
    for (const Center& c : centers) {
        const ShortPoint p = c.rect.GetCenter();
        EXPECT_EQ(p.v, c.v);
        EXPECT_EQ(p.h, c.h);
    }
}

TEST(ShortGeometry, RectOffsetWrapsAndInsetSaturates) {
    ShortRect r{0, 32760, 10, 32767};
    // Inset moves left and right inwards by its first argument and top and bottom by its second,
    // saturating. An inset of -20 takes left to 32740, while right, at 32787, sticks at 32767.
    r.Inset(-20, 0);
    ExpectRect(r, 0, 32740, 10, 32767);

    r = {-32760, -5, 32760, 5};
    r.Inset(3, -10);
    ExpectRect(r, -32768, -2, 32767, 2);
    r.Inset(-32768, 32767);
    ExpectRect(r, -1, -32768, 0, 32767);

    r = {0, 32767, 1, 32767};
    // Offset takes the horizontal amount first and wraps instead of saturating: 32767 + 1 becomes
    // -32768.
    r.Offset(1, -1);
    ExpectRect(r, -1, -32768, 0, -32768);
}

TEST(ShortGeometry, RectIntersectAndUnion) {
    struct Case {
        ShortRect a, b;
        bool overlaps;
        ShortRect out;
    };
    // Rects that only touch along an edge do not overlap. With no overlap, out is set to all zeros
    // whatever it held before, and writing the result into the rect itself works.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},
        {{0, 0, 10, 10}, {0, 10, 10, 20}, false, {0, 0, 0, 0}},  // a shared edge
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {20, 20, 30, 30}, false, {0, 0, 0, 0}},
        {{-32768, -32768, 32767, 32767}, {-32768, 0, 1, 32767}, true, {-32768, 0, 1, 32767}},
    };
    for (const Case& c : cases) {
        ShortRect out{1, 2, 3, 4};
        EXPECT_EQ(c.a.Intersect(c.b, out), c.overlaps);
        EXPECT_TRUE(out.Equals(c.out));
        ShortRect a = c.a;
        EXPECT_EQ(a.Intersect(c.b, a), c.overlaps);  // into itself
        EXPECT_TRUE(a.Equals(c.out));
    }

    ShortRect u{};
    // The union takes the smaller top and left and the larger bottom and right.
    ShortRect{0, 5, 10, 10}.Union({-3, 7, 4, 20}, u);
    ExpectRect(u, -3, 5, 10, 20);
}

TEST(ShortGeometry, RectEmptyEqualsAndContains) {
    // A rect is empty when bottom is at most top, or right is at most left.
    EXPECT_FALSE((ShortRect{0, 0, 1, 1}.IsEmpty()));
    EXPECT_TRUE((ShortRect{0, 0, 0, 1}.IsEmpty()));
    EXPECT_TRUE((ShortRect{0, 0, 1, 0}.IsEmpty()));
    EXPECT_TRUE((ShortRect{5, 5, 1, 1}.IsEmpty()));
    EXPECT_TRUE((ShortRect{1, 2, 3, 4}.Equals({1, 2, 3, 4})));
    EXPECT_FALSE((ShortRect{1, 2, 3, 4}.Equals({1, 2, 3, 5})));

    const ShortRect r{0, 0, 10, 20};
    struct Case {
        int16_t v, h;
        bool inside;
    };
    // Only the interior counts, so points on any of the four edges are outside. PointInRectHV
    // takes h first.
    const Case cases[] = {
        {5, 5, true}, {1, 19, true}, {5, 0, false}, {5, 20, false}, {0, 5, false}, {10, 5, false}, {-1, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.ContainsPoint({c.v, c.h}), c.inside) << c.v << ", " << c.h;
        EXPECT_EQ(PointInRectHV({c.h, c.v}, r), c.inside) << c.v << ", " << c.h;
    }
    EXPECT_FALSE(PointInRectHV({100000, 5}, r));
}

TEST(ShortGeometry, FieldAccessorsAreTheFields) {
    ShortRect r{1, 2, 3, 4};
    r.Left() = 20;
    r.Bottom() = 30;
    r.Right() = 40;
    r.TopLeft().v = 10;
    ExpectRect(r, 10, 20, 30, 40);
    // TopLeft returns a reference to the rect's first field, so writing through it sets top.
    EXPECT_EQ(static_cast<void*>(&r.TopLeft()), static_cast<void*>(&r));

    ShortPoint sp{1, 2};
    sp.V() = 3;
    sp.H() = 4;
    EXPECT_EQ(sp.v, 3);
    EXPECT_EQ(sp.h, 4);
    LongPoint lp{};
    // LongPoint::Set takes h then v, and Clear zeros both.
    lp.Set(5, 6);
    EXPECT_EQ(lp.H(), 5);
    EXPECT_EQ(lp.V(), 6);
    lp.Clear();
    EXPECT_EQ(lp, (LongPoint{0, 0}));

    DoubleRect d{1, 2, 3, 4};
    d.BottomRight().h = 40;
    d.TopLeft().v = 10;
    EXPECT_EQ(d.Right(), 40);
    EXPECT_EQ(d.top, 10);
    // The corner accessors alias the fields: BottomRight().v is bottom itself.
    EXPECT_EQ(&d.BottomRight().v, &d.Bottom());
    DoublePoint dp{};
    dp.Set(7, 8);  // h, v
    EXPECT_EQ(dp.V(), 8);
    EXPECT_EQ(dp.h, 7);
}

TEST(ShortGeometry, ByteSwaps) {
    int16_t x = 0x1234;
    // Bytes are swapped in place. 0x0080 becomes 0x8000, which reads as -32768.
    SwapShortBytes(x);
    EXPECT_EQ(x, 0x3412);
    x = 0x0080;
    SwapShortBytes(x);
    EXPECT_EQ(x, -32768);

    ShortRect r{0x0102, 0x0304, 0x0506, 0x0708};
    SwapShortRectBytes(r);
    ExpectRect(r, 0x0201, 0x0403, 0x0605, 0x0807);
    // -2 is 0xFFFE, which swaps to 0xFEFF, or -257; 0x00FF becomes 0xFF00, or -256.
    ShortPoint p{0x00FF, -2};
    SwapShortPointBytes(p);
    EXPECT_EQ(p.v, -256);
    EXPECT_EQ(p.h, -257);

    DoublePoint d{1.0, -kInf};
    // Each double has its eight bytes reversed: 1.0, stored as 0x3FF0000000000000, reads back as
    // 0x000000000000F03F. A second swap restores both values.
    SwapDoublePointBytes(d);
    EXPECT_EQ(std::bit_cast<uint64_t>(d.v), 0x000000000000F03Fu);
    EXPECT_EQ(std::bit_cast<uint64_t>(d.h), 0x000000000000F0FFu);
    SwapDoublePointBytes(d);
    EXPECT_EQ(d.v, 1.0);
    EXPECT_EQ(d.h, -kInf);
}

TEST(ShortGeometry, PointAndRectConversionsSaturate) {
    // Every pair of values is tried. Each coordinate is clamped to int16_t on its own, widening
    // back is exact, and ShortRectFromLongRect clamps each field the same way.
    const int32_t values[] = {0, -1, 32767, 32768, -32768, -32769, 100000, INT32_MAX, INT32_MIN};
    for (int32_t a : values) {
        for (int32_t b : values) {
            const ShortPoint sp = ShortPointFromLongPoint({a, b});  // h, v
            EXPECT_EQ(sp.h, std::clamp(a, -32768, 32767));
            EXPECT_EQ(sp.v, std::clamp(b, -32768, 32767));
            EXPECT_EQ(LongPointFromShortPoint(sp), (LongPoint{sp.h, sp.v}));
            ExpectRect(ShortRectFromLongRect({a, b, b, a}), sp.h, sp.v, sp.v, sp.h);
        }
    }
}

// Doubles to 32 bits against the long double reference, and back.
TEST(ShortGeometry, DoubleRectToLongRectAgainstLongDouble) {
    // Each value also reaches the rect as -x, x * 0.5 and 1.0 - x, computed in double before both
    // the conversion and the reference. All four fields must therefore match Reference exactly, in
    // both rounding modes.
    const double values[] = {
        0.0, -0.0, 0.49999999999999994, 0.5, -0.5, -0.50000000000000011, 2.5, -2.5, -1.9, 1e-300, 32767.5,
        -32768.5, 2147483646.5, 2147483647.0, 2147483647.4999998, 2147483647.5, 2147483648.0, -2147483648.0,
        -2147483648.5, -2147483648.9, -2147483649.0, 4503599627370497.0, 1e300, -1e300, kInf, -kInf, kNaN,
    };
    for (bool round : {true, false}) {
        for (double x : values) {
            SCOPED_TRACE(testing::Message() << x << (round ? " rounded" : " truncated"));
            LongRect out{};
            LongRectFromDoubleRect(out, {x, -x, x * 0.5, 1.0 - x}, round);
            EXPECT_EQ(out.top, Reference(x, round));
            EXPECT_EQ(out.left, Reference(-static_cast<long double>(x), round));
            EXPECT_EQ(out.bottom, Reference(x * 0.5, round));
            EXPECT_EQ(out.right, Reference(1.0 - x, round));
        }
    }
    // Every int32_t is exact in double, so a LongRect widened to a DoubleRect converts back
    // unchanged whether rounded or truncated.
    const int32_t limits[] = {INT32_MIN, INT32_MIN + 1, -32769, -1, 0, 32768, INT32_MAX - 1, INT32_MAX};
    for (int32_t a : limits) {
        const LongRect rect{a, -(a / 2), a / 3, INT32_MAX - (a & 0xFFFF)};
        DoubleRect d{};
        d.SetFromLongRect(rect);
        EXPECT_EQ(d.top, static_cast<double>(a));
        for (bool round : {true, false}) {
            LongRect back{};
            LongRectFromDoubleRect(back, d, round);
            EXPECT_EQ(back, rect);
        }
    }
}

TEST(ShortGeometry, LongPointScaling) {
    const LongPoint centre{10, -10};
    const LongPoint nearMax{INT32_MAX - 1, 0};
    struct Case {
        LongPoint p;
        double factor;
        const LongPoint* centre;
        LongPoint rounded, truncated;
        bool keptRounded, keptTruncated;
    };
    // Scaling multiplies the offset from the centre, or from the origin when the centre is null,
    // and returns false when any coordinate saturated. With centre (10, -10), (11, -13) times -0.5
    // gives h 9.5 and v -8.5, which round to 10 and -8 and truncate to 9 and -8. In the nearMax
    // case, 2147483646 + 1.75 rounds to 2^31 and saturates, but it truncates to INT32_MAX and is
    // kept.
    const Case cases[] = {
        {{3, 5}, 0.5, nullptr, {2, 3}, {1, 2}, true, true},
        {{-3, -5}, 0.5, nullptr, {-1, -2}, {-1, -2}, true, true},
        {{3, 5}, 1e10, nullptr, {INT32_MAX, INT32_MAX}, {INT32_MAX, INT32_MAX}, false, false},
        {{-3, 5}, 1e10, nullptr, {INT32_MIN, INT32_MAX}, {INT32_MIN, INT32_MAX}, false, false},
        {{0, 5}, 1e10, nullptr, {0, INT32_MAX}, {0, INT32_MAX}, false, false},
        {{13, -11}, 2, &centre, {16, -12}, {16, -12}, true, true},
        {{11, -13}, -0.5, &centre, {10, -8}, {9, -8}, true, true},
        {{1, -1}, 0.49999999999999994, nullptr, {0, 0}, {0, 0}, true, true},
        {{INT32_MAX, INT32_MIN}, 1, nullptr, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MIN}, true, true},
        {{INT32_MIN, 0}, -1, nullptr, {INT32_MAX, 0}, {INT32_MAX, 0}, false, false},
        {{INT32_MAX, 0}, 1.75, &nearMax, {INT32_MAX, 0}, {INT32_MAX, 0}, false, true},  // 2147483647.75
        {{1, 1}, kNaN, nullptr, {INT32_MIN, INT32_MIN}, {INT32_MIN, INT32_MIN}, false, false},
        {{1, 0}, kInf, nullptr, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MIN}, false, false},  // 0 * inf
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.h << ", " << c.p.v << " * " << c.factor);
        LongPoint p = c.p;
        EXPECT_EQ(p.ScaleRounded(c.factor, c.centre), c.keptRounded);
        EXPECT_EQ(p, c.rounded);
        p = c.p;
        EXPECT_EQ(p.ScaleTruncated(c.factor, c.centre), c.keptTruncated);
        EXPECT_EQ(p, c.truncated);
        // The product is taken in double; its rounding and saturation agree with the reference.
        if (!c.centre) {
            EXPECT_EQ(c.rounded.h, Reference(c.p.h * c.factor, true));
            EXPECT_EQ(c.truncated.v, Reference(c.p.v * c.factor, false));
        }
    }
    LongPoint self{4, 6};
    // A point used as its own centre has a zero offset, so it stays where it is and reports no
    // saturation.
    EXPECT_TRUE(self.ScaleRounded(3, &self));
    EXPECT_EQ(self, (LongPoint{4, 6}));
}

TEST(ShortGeometry, LongRectOverlap) {
    struct Case {
        LongRect a, b;
        bool intersects;
        LongRect overlap;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {0, 10, 10, 20}, false, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {3, 3, 3, 8}, false, {0, 0, 0, 0}},  // empty inside
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {-1, 0, 1, 2}, true, {-1, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        // Intersects gives the same answer in either order. An empty rect lying inside the other
        // does not intersect it. Every form gives all zeros when there is no overlap, even when
        // out is the other operand.
        EXPECT_EQ(c.a.Intersects(c.b), c.intersects);
        EXPECT_EQ(c.b.Intersects(c.a), c.intersects);
        LongRect a = c.a;
        a.IntersectWith(c.b);
        EXPECT_EQ(a, c.overlap);
        LongRect out{7, 7, 7, 7};
        c.a.Intersection(out, c.b);
        EXPECT_EQ(out, c.overlap);
        LongRect b = c.b;
        c.a.Intersection(b, b);  // out is other
        EXPECT_EQ(b, c.overlap);
    }
    EXPECT_TRUE((LongRect{0, 0, 0, 5}.IsEmpty()));
    EXPECT_FALSE((LongRect{-5, -5, 0, 0}.IsEmpty()));
    LongRect copy{};
    copy.Assign({1, 2, 3, 4});
    EXPECT_EQ(copy, (LongRect{1, 2, 3, 4}));
}

TEST(ShortGeometry, LongRectScaling) {
    // Rect scaling applies the point rule to both corners without reordering them. Scaling by -1
    // about h 10, v 5 leaves bottom -5 above top 5. When one field saturates the call returns
    // false, but the other fields are still scaled.
    LongRect r{10, 20, 30, 40};
    EXPECT_TRUE(r.ScaleRounded(0.5));
    EXPECT_EQ(r, (LongRect{5, 10, 15, 20}));
    const LongPoint centre{10, 5};  // h, v
    EXPECT_TRUE(r.ScaleTruncated(-1, &centre));
    EXPECT_EQ(r, (LongRect{5, 10, -5, 0}));
    r = {0, 1, 2, 1000000000};
    EXPECT_FALSE(r.ScaleRounded(3));
    EXPECT_EQ(r, (LongRect{0, 3, 6, INT32_MAX}));
}

TEST(ShortGeometry, DoublePointAndRect) {
    struct Case {
        double v, h, length;
    };
    // The length does not overflow or underflow in the squares: (1e200, 1e200) gives about
    // 1.414e200, and (3e-200, 4e-200) gives 5e-200. An infinite part gives infinity, and NaN with
    // a finite part gives NaN.
    const Case cases[] = {
        {3, 4, 5},
        {0, 0, 0},
        {-0.0, 0, 0},
        {1e200, 1e200, 1.4142135623730951e200},  // the squares overflow
        {3e-200, 4e-200, 5e-200},                // the squares underflow
        {kInf, 1, kInf},
        {1e308, -1e308, 1.4142135623730951e308},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ((DoublePoint{c.v, c.h}.GetLength()), c.length) << c.v;
    EXPECT_TRUE(std::isnan((DoublePoint{kNaN, 1}.GetLength())));
    // Ordinary lengths are exactly sqrt(v^2 + h^2).
    const DoublePoint p{1.1, 2.3};
    EXPECT_EQ(p.GetLength(), std::sqrt(1.1 * 1.1 + 2.3 * 2.3));

    DoublePoint q{2, 3};
    q.Scale(2);
    EXPECT_EQ(q.v, 4);
    EXPECT_EQ(q.h, 6);
    const DoublePoint c{1, 1};
    // About centre (1, 1) each part moves to half its distance: 1 + (4 - 1) * 0.5 = 2.5 and 1 + (6
    // - 1) * 0.5 = 3.5.
    q.Scale(0.5, &c);
    EXPECT_EQ(q.v, 2.5);
    EXPECT_EQ(q.h, 3.5);

    DoubleRect r{0, 0, 10, 20};
    // The centre is the rect's own bottom-right corner (10, 20). That corner stays where it is,
    // while top and left double their distance from it, to -10 and -20.
    r.Scale(2, &r.BottomRight());
    EXPECT_EQ(r.top, -10);
    EXPECT_EQ(r.left, -20);
    EXPECT_EQ(r.bottom, 10);
    EXPECT_EQ(r.right, 20);
    r.Scale(0.5);
    EXPECT_EQ(r.top, -5);
    EXPECT_EQ(r.right, 10);

    struct Inside {
        double v, h;
        bool inside;
    };
    // The rect is now -5, -10, 5, 10. Points on its top or right edge, and NaN, are outside.
    const Inside points[] = {{0, 0, true}, {-5, 0, false}, {0, 10, false}, {4.999, -9.999, true}, {kNaN, 0, false}};
    for (const Inside& i : points) EXPECT_EQ(r.ContainsPoint({i.v, i.h}), i.inside) << i.v << ", " << i.h;
}

}  // namespace
