/*
 * Checks the ShortGeometryMath helpers against tables of edge values, including infinity and NaN:
 * saturating conversions, clamps, rounding, truncation, min and max, and byte narrowing. Rounding
 * is compared bit for bit with floor(x + 0.5) taken in wider arithmetic, so the sign of a zero
 * result counts.
 */
#include "sdk/ShortGeometryMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ShortGeometryMath, Saturation) {
    const std::pair<int32_t, int16_t> shorts[] = {
        {0, 0},           {32767, 32767},     {32768, 32767},      {-32768, -32768},
        {-32769, -32768}, {INT32_MAX, 32767}, {INT32_MIN, -32768},
    };
    // Out-of-range values stick at the int16_t limits rather than wrapping.
    for (const auto& [x, want] : shorts) EXPECT_EQ(SaturateToShort(x), want) << x;

    struct Sum {
        int16_t a, b, want;
    };
    const Sum sums[] = {{32767, 1, 32767}, {-32768, -1, -32768}, {100, -200, -100}, {-32768, 32767, -1}};
    // Sums saturate at the limits too, while -32768 + 32767 is simply -1.
    for (const Sum& s : sums) EXPECT_EQ(SaturatingAddShort(s.a, s.b), s.want) << s.a << " + " << s.b;

    // SaturateToIntRange clamps a double to the int32_t limits without rounding it. 1.5 stays 1.5,
    // 2147483647.5 becomes 2147483647, and NaN passes through.
    const std::pair<double, double> ints[] = {
        {3e9, 2147483647.0}, {-3e9, -2147483648.0}, {1.5, 1.5}, {kInf, 2147483647.0}, {-kInf, -2147483648.0},
        {2147483647.5, 2147483647.0},
    };
    for (const auto& [x, want] : ints) EXPECT_EQ(SaturateToIntRange(x), want) << x;
    EXPECT_TRUE(std::isnan(SaturateToIntRange(kNaN)));
}

TEST(ShortGeometryMath, Clamps) {
    EXPECT_EQ(ClampUInt16(5, 10, 20), 10);
    EXPECT_EQ(ClampUInt16(25, 10, 20), 20);
    EXPECT_EQ(ClampUInt16(15, 10, 20), 15);
    EXPECT_EQ(ClampFloat(-1.5f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(ClampFloat(1.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(ClampFloat(0.25f, 0.0f, 1.0f), 0.25f);

    // ClampInt stores the clamped value into its argument and returns the value the argument had
    // before.
    int32_t value = -7;
    EXPECT_EQ(ClampInt(value, 0, 10), -7);
    EXPECT_EQ(value, 0);
    value = 70;
    EXPECT_EQ(ClampInt(value, 0, 10), 70);
    EXPECT_EQ(value, 10);
    value = 5;
    EXPECT_EQ(ClampInt(value, 0, 10), 5);
    EXPECT_EQ(value, 5);
}

// floor(x + 0.5) taken exactly: in long double for doubles, in double for floats.
TEST(ShortGeometryMath, RoundingAgainstWiderArithmetic) {
    // In plain double arithmetic 0.49999999999999994 + 0.5 rounds up to 1, and 4503599627370497 +
    // 0.5 rounds to an even neighbour, yet the expected results are 0 and 4503599627370497. The
    // inputs -0.5, -0.0 and -1e-20 must give +0.
    const double doubles[] = {
        0.0, -0.0, 0.49999999999999994, 0.5, -0.5, -0.50000000000000011, 2.5, -2.5, -1e-20, 1.4999999999999998,
        4503599627370497.0, -4503599627370497.0, 9007199254740991.0, 1e300, kInf, -kInf,
    };
    for (double x : doubles) {
        const double want = static_cast<double>(std::floor(static_cast<long double>(x) + 0.5L));
        EXPECT_EQ(std::bit_cast<uint64_t>(RoundDouble(x)), std::bit_cast<uint64_t>(want)) << x;
    }
    EXPECT_TRUE(std::isnan(RoundDouble(kNaN)));

    // The float cases mirror the double ones, with 0.49999997f and 2^23 + 1.
    const float floats[] = {0.0f, -0.0f, 0.49999997f, 0.5f, -0.5f, 2.5f, -2.5f, 8388609.0f, -8388609.0f, 1e30f};
    for (float x : floats) {
        const float want = static_cast<float>(std::floor(static_cast<double>(x) + 0.5));
        EXPECT_EQ(std::bit_cast<uint32_t>(RoundFloat(x)), std::bit_cast<uint32_t>(want)) << x;
    }
}

TEST(ShortGeometryMath, WholeAndFractionParts) {
    EXPECT_EQ(TruncateFloat(-2.75f), -2.0f);
    EXPECT_EQ(TruncateDouble(2.75), 2.0);
    EXPECT_TRUE(std::signbit(TruncateDouble(-0.5)));
    float whole = 0;
    // SplitFloat returns the fractional part and stores the whole part, both with the sign of the
    // input.
    EXPECT_EQ(SplitFloat(-2.75f, whole), -0.75f);
    EXPECT_EQ(whole, -2.0f);
    EXPECT_EQ(FloorFloat(-2.25f), -3.0f);
    EXPECT_EQ(AbsFloat(-2.25f), 2.25f);
    EXPECT_EQ(SquaredDifference(1, 4), 9);
}

// Each conversion saturates at the limits of the target type, with NaN giving the minimum; 2^63
// already maps to INT64_MAX. The float rerun happens only when a float holds the double exactly,
// so both input types must give the same answer.
TEST(ShortGeometryMath, TruncateToIntegerSaturates) {
    struct Case {
        double x;
        int32_t want32;
        int64_t want64;
    };
    const Case cases[] = {
        {-1.9, -1, -1},
        {2147483647.9, INT32_MAX, 2147483647},
        {2147483648.0, INT32_MAX, 2147483648},
        {-2147483648.9, INT32_MIN, -2147483648},
        {-2147483649.0, INT32_MIN, -2147483649},
        {9.3e18, INT32_MAX, INT64_MAX},
        {-9.3e18, INT32_MIN, INT64_MIN},
        {0x1p63, INT32_MAX, INT64_MAX},
        {-0x1p63, INT32_MIN, INT64_MIN},
        {kInf, INT32_MAX, INT64_MAX},
        {-kInf, INT32_MIN, INT64_MIN},
        {kNaN, INT32_MIN, INT64_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TruncateToInteger<int32_t>(c.x), c.want32) << c.x;
        EXPECT_EQ(TruncateToInteger<int64_t>(c.x), c.want64) << c.x;
        if (std::isnan(c.x) || static_cast<float>(c.x) == c.x) {
            EXPECT_EQ(TruncateToInteger<int32_t>(static_cast<float>(c.x)), c.want32) << c.x;
            EXPECT_EQ(TruncateToInteger<int64_t>(static_cast<float>(c.x)), c.want64) << c.x;
        }
    }
    EXPECT_EQ(TruncateToInteger<int32_t>(2147483520.0f), 2147483520);  // the last float below 2^31
    EXPECT_EQ(TruncateToInteger<int32_t>(-2.5f), -2);
}

TEST(ShortGeometryMath, MinMaxLimitsAndBytes) {
    EXPECT_EQ(MaxShort(-3, 2), 2);
    EXPECT_EQ(MinShort(-3, 2), -3);
    EXPECT_EQ(MaxFloat(1.0f, 2.0f), 2.0f);
    EXPECT_EQ(MinFloat(1.0f, 2.0f), 1.0f);
    // The second only when strictly larger (smaller): ties and NaN comparisons keep the first.
    EXPECT_TRUE(std::signbit(MaxFloat(-0.0f, 0.0f)));
    EXPECT_EQ(MaxFloat(1.0f, std::nanf("")), 1.0f);
    EXPECT_TRUE(std::isnan(MinFloat(std::nanf(""), 1.0f)));

    EXPECT_EQ(MaxShortValue(), 32767);
    EXPECT_EQ(MinShortValue(), -32768);
    EXPECT_EQ(MaxIntValue(), 2147483647);
    EXPECT_EQ(MinIntValue(), -2147483647 - 1);

    // Only the low 8 bits are kept, for signed and unsigned inputs alike.
    EXPECT_EQ(NarrowToByte(0x1234), 0x34);
    EXPECT_EQ(NarrowToByte(-1), 0xFF);
    EXPECT_EQ(NarrowToByte(uint32_t{0xABCDEF01}), 0x01);
    EXPECT_FALSE(AlwaysFalse());
}

}  // namespace
