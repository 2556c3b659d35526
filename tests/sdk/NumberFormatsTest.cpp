/*
 * Tests conversions between doubles and a 10-byte extended format, the Fixed and Fract fixed-point
 * types, and numeric helpers for digits, fractions and integer powers. g++'s long double on x86-64
 * serves as the reference. Extended values are built three ways: by copying a long double's bytes,
 * by DoubleToExtended80, or field by field with MakeExtended80. Expected models the double that
 * the reverse conversion must give. Doubles are compared by bit pattern wherever the sign of zero
 * or a NaN payload matters.
 */
#include "sdk/NumberFormats.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>

namespace {

// The reference: g++'s long double on x86-64 is the x87 80-bit format in its first 10 bytes.
static_assert(std::numeric_limits<long double>::digits == 64);

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Copies sizeof e.bytes bytes of the long double. The static_assert above guarantees the
// 64-bit-significand layout these bytes are compared against.
Extended80 FromLongDouble(long double x) {
    Extended80 e{};
    std::memcpy(e.bytes, &x, sizeof e.bytes);
    return e;
}

Extended80 FromDouble(double x) {
    Extended80 e{};
    DoubleToExtended80(x, e);
    return e;
}

// Comparing patterns rather than values tells -0.0 from 0.0 and lets NaNs compare.
uint64_t Bits(double x) { return std::bit_cast<uint64_t>(x); }

bool SameBytes(const Extended80& a, const Extended80& b) { return std::memcmp(a.bytes, b.bytes, 10) == 0; }

// What Extended80ToDouble promises for a value the x87 unit can hold: cut to 52 fraction bits
// towards zero, saturated to the normal doubles, extended denormals to +0.0.
double Expected(long double x) {
    if (std::isnan(x)) return std::copysign(kNaN, static_cast<double>(x));
    if (x == 0 || std::isinf(x)) return static_cast<double>(x);
    const long double magnitude = std::fabs(x);
    if (magnitude < LDBL_MIN) return 0.0;
    if (magnitude < DBL_MIN) return std::copysign(DBL_MIN, static_cast<double>(x));
    if (magnitude > DBL_MAX) return std::copysign(DBL_MAX, static_cast<double>(x));
    double d = static_cast<double>(x);
    if (std::fabs(static_cast<long double>(d)) > magnitude) d = std::nextafter(d, 0.0);
    return d;
}

// For NaNs only the class and the sign are checked, since the expected value carries no particular
// payload. Everything else must match bit for bit.
void ExpectSameDouble(double got, double want) {
    if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got));
        EXPECT_EQ(std::signbit(got), std::signbit(want));
    } else {
        EXPECT_EQ(Bits(got), Bits(want)) << got << " vs " << want;
    }
}

TEST(NumberFormats, DoubleToExtendedStoresWhatLongDoubleStores) {
    // A negative quiet NaN with payload bits set, to check that a payload survives both
    // directions.
    const double payloadNaN = std::bit_cast<double>(uint64_t{0xFFF8'0000'0012'3456});
    struct Case {
        double x;
        double back;  // Extended80ToDouble of the stored value
    };
    const Case cases[] = {
        {0.0, 0.0},
        {-0.0, -0.0},
        {1.0, 1.0},
        {-1.5, -1.5},
        {0.1, 0.1},
        {std::numbers::pi, std::numbers::pi},
        {DBL_MAX, DBL_MAX},
        {-DBL_MAX, -DBL_MAX},
        {DBL_MIN, DBL_MIN},
        {-DBL_MIN, -DBL_MIN},
        // Denormals are stored normalised and read back saturated to the smallest normal.
        {std::numeric_limits<double>::denorm_min(), DBL_MIN},
        {-std::numeric_limits<double>::denorm_min(), -DBL_MIN},
        {1e-310, DBL_MIN},
        {std::nextafter(DBL_MIN, 0.0), DBL_MIN},
        {kInf, kInf},
        {-kInf, -kInf},
        {kNaN, kNaN},
        {payloadNaN, payloadNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const Extended80 stored = FromDouble(c.x);
        // The stored bytes must equal what the hardware conversion produces for the same value.
        EXPECT_TRUE(SameBytes(stored, FromLongDouble(static_cast<long double>(c.x))));
        const double back = Extended80ToDouble(stored);
        EXPECT_EQ(Bits(back), Bits(c.back));
    }
}

TEST(NumberFormats, ExtendedToDoubleSaturatesAndTruncates) {
    const long double cases[] = {
        1.0L / 3.0L,
        -2.0L / 3.0L,
        0.1L,
        1e300L,
        static_cast<long double>(DBL_MAX) * (1.0L + 0x1p-60L),  // would round to infinity
        0x1p1024L,
        -0x1p1024L,
        LDBL_MAX,
        -LDBL_MAX,
        0x1p-1022L,
        0x1p-1023L,
        1e-310L,
        -1e-320L,
        LDBL_MIN,
        -LDBL_MIN,
        std::numeric_limits<long double>::denorm_min(),
        -std::numeric_limits<long double>::denorm_min(),
        0.0L,
        -0.0L,
        std::numeric_limits<long double>::infinity(),
        -std::numeric_limits<long double>::infinity(),
        std::numeric_limits<long double>::quiet_NaN(),
        -std::numeric_limits<long double>::quiet_NaN(),
    };
    for (long double x : cases) {
        // Traced as a double, so very large or tiny cases print as inf or 0 in a failure message.
        SCOPED_TRACE(static_cast<double>(x));
        ExpectSameDouble(Extended80ToDouble(FromLongDouble(x)), Expected(x));
    }
    // Exponent 16383 -+ 2000.
    Extended80 e{};
    // The biased exponent here is 2000 below or above the bias of 16383 (1.0L uses 16383, see
    // MakeAndReverse). Both lie far outside the double range, so the results saturate to ±DBL_MIN
    // and ±DBL_MAX.
    MakeExtended80(e, false, 16383 - 2000, true, 0);
    EXPECT_EQ(Extended80ToDouble(e), 2.2250738585072014e-308);
    MakeExtended80(e, true, 16383 - 2000, true, 0);
    EXPECT_EQ(Extended80ToDouble(e), -2.2250738585072014e-308);
    MakeExtended80(e, false, 16383 + 2000, true, 0);
    EXPECT_EQ(Extended80ToDouble(e), 1.7976931348623157e308);
    MakeExtended80(e, true, 16383 + 2000, true, 0);
    EXPECT_EQ(Extended80ToDouble(e), -1.7976931348623157e308);
}

TEST(NumberFormats, NormalDoublesRoundTripBitForBit) {
    // The fixed seed makes the 200000 bit patterns the same on every run. Only patterns classified
    // as normal are tested, and ASSERT stops at the first mismatch.
    std::mt19937_64 random(12345);
    for (int i = 0; i < 200000; ++i) {
        const double x = std::bit_cast<double>(random());
        if (ClassifyDouble(x) != kDoubleNormal) continue;
        const Extended80 stored = FromDouble(x);
        ASSERT_TRUE(SameBytes(stored, FromLongDouble(static_cast<long double>(x)))) << x;
        ASSERT_EQ(Bits(Extended80ToDouble(stored)), Bits(x)) << x;
    }
}

// Encodings that no conversion produces but older data may hold.
TEST(NumberFormats, ExtendedOddEncodings) {
    // The fields are passed straight to MakeExtended80, so each case states its encoding exactly
    // as stored.
    struct Case {
        const char* what;
        bool negative;
        uint16_t exponent;
        bool integerBit;
        uint64_t significand;
        double want;
    };
    const Case cases[] = {
        {"pseudo-denormal reads as exponent 1", false, 0, true, 0x1234, DBL_MIN},
        {"negative pseudo-denormal", true, 0, true, 0, -DBL_MIN},
        {"extended denormal", true, 0, false, 0x4000'0000'0000'0000, 0.0},
        {"unnormal in the double's range", true, 16383, false, 0x4000'0000'0000'0000, 0.0},
        {"unnormal below it", true, 100, false, 1, -DBL_MIN},
        {"pseudo-zero keeps its sign", true, 16383, false, 0, -0.0},
        {"infinity without integer bit", true, 0x7FFF, false, 0, -kInf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Extended80 e{};
        MakeExtended80(e, c.negative, c.exponent, c.integerBit, c.significand);
        EXPECT_EQ(Bits(Extended80ToDouble(e)), Bits(c.want));
    }

    // A NaN whose payload lies only below the double's 52 fraction bits stays a NaN.
    Extended80 nan{};
    // The payload sits only in the low 11 of 64 significand bits, which are the bits dropped when
    // cutting to 52 fraction bits. Plain truncation would leave an all-zero fraction, that is,
    // infinity.
    MakeExtended80(nan, true, 0x7FFF, true, 0x7FF);
    const double fromLowPayload = Extended80ToDouble(nan);
    EXPECT_TRUE(std::isnan(fromLowPayload));
    EXPECT_TRUE(std::signbit(fromLowPayload));
    // Significand bits 62 and 11 map to the double's fraction bits 51 and 0, which gives
    // 0x7FF8'0000'0000'0001.
    MakeExtended80(nan, false, 0x7FFF, true, 0x4000'0000'0000'0800);
    EXPECT_EQ(Bits(Extended80ToDouble(nan)), 0x7FF8'0000'0000'0001u);
    // A signalling NaN keeps its class both ways.
    const double signalling = std::numeric_limits<double>::signaling_NaN();
    EXPECT_EQ(ClassifyDouble(Extended80ToDouble(FromDouble(signalling))), kDoubleSignalingNaN);
}

TEST(NumberFormats, MakeAndReverse) {
    Extended80 e{};
    MakeExtended80(e, true, 16383, true, 0);
    EXPECT_TRUE(SameBytes(e, FromLongDouble(-1.0L)));
    // Although the flag is false, the significand's own top bit is set, and the bytes still equal
    // 3.0L, which has the integer bit set.
    MakeExtended80(e, false, 16384, false, 0xC000'0000'0000'0000);
    EXPECT_TRUE(SameBytes(e, FromLongDouble(3.0L)));
    // Only the flag decides the sign.
    MakeExtended80(e, false, 0xFFFF, true, 0);
    EXPECT_TRUE(SameBytes(e, FromLongDouble(std::numeric_limits<long double>::infinity())));

    double d = 0;
    // Sign, exponent 1023 and fraction bit 51 give -1.5. The call both returns the pattern and
    // stores it in d.
    EXPECT_EQ(MakeDoubleBits(d, true, 1023, uint64_t{1} << 51), Bits(-1.5));
    EXPECT_EQ(d, -1.5);
    // An exponent of 0xFFFF and an all-ones fraction yield 0x7FFF'FFFF'FFFF'FFFF, so each field is
    // cut to its width and does not spill into the sign.
    EXPECT_EQ(MakeDoubleBits(d, false, 0xFFFF, ~uint64_t{0}), 0x7FFF'FFFF'FFFF'FFFFu);
    EXPECT_EQ(MakeDoubleBits(d, false, 0, 1), Bits(std::numeric_limits<double>::denorm_min()));

    uint8_t bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ReverseExtended80Bytes(bytes);
    const uint8_t reversed[10] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    EXPECT_EQ(std::memcmp(bytes, reversed, 10), 0);
    // A null pointer must be accepted without touching memory.
    ReverseExtended80Bytes(nullptr);
}

TEST(NumberFormats, ClassifyDouble) {
    const std::pair<double, int> cases[] = {
        {std::numeric_limits<double>::signaling_NaN(), kDoubleSignalingNaN},
        {kNaN, kDoubleQuietNaN},
        {-kNaN, kDoubleQuietNaN},
        {kInf, kDoubleInfinite},
        {-kInf, kDoubleInfinite},
        {0.0, kDoubleZero},
        {-0.0, kDoubleZero},
        {1.0, kDoubleNormal},
        {-DBL_MIN, kDoubleNormal},
        {DBL_MAX, kDoubleNormal},
        {std::numeric_limits<double>::denorm_min(), kDoubleDenormal},
        {-std::nextafter(DBL_MIN, 0.0), kDoubleDenormal},
    };
    for (const auto& [x, want] : cases) EXPECT_EQ(ClassifyDouble(x), want) << x;
}

TEST(NumberFormats, FixedConversions) {
    // Fixed has 16 fraction bits: 1.5 is 0x0001'8000, and the largest value is 32767 +
    // 65535/65536. Inputs at or beyond either end saturate to INT32_MAX or INT32_MIN.
    const std::pair<double, Fixed> toFixed[] = {
        {1.5, 0x0001'8000},
        {-1.5, Fixed(0xFFFE'8000)},  // -2 + one half
        {0.0, 0},
        {-0.0, 0},
        {1.0 / 131072, 0},  // below the last bit
        {-1e-20, -1},       // not -1.0: x - floor(x) rounds up to a whole one
        {32767 + 65535.0 / 65536, INT32_MAX},
        {32767.999995, INT32_MAX},
        {40000, INT32_MAX},
        {-32768, INT32_MIN},
        {-32768.5, INT32_MIN},
        {-40000, INT32_MIN},
        {kInf, INT32_MAX},
        {-kInf, INT32_MIN},
        {kNaN, 0},  // not a number converts to 0
        {-kNaN, 0},
    };
    for (const auto& [x, want] : toFixed) EXPECT_EQ(DoubleToFixed(x), want) << x;

    EXPECT_EQ(FixedToDouble(0x0001'8000), 1.5);
    EXPECT_EQ(FixedToDouble(Fixed(0xFFFE'8000)), -1.5);
    EXPECT_EQ(FixedToDouble(INT32_MAX), 32767 + 65535.0 / 65536);
    EXPECT_EQ(FixedToDouble(INT32_MIN), -32768.0);

    const std::pair<int32_t, Fixed> fromInt[] = {
        {0, 0},          {1, 0x10000},           {-1, Fixed(0xFFFF'0000)}, {32767, 0x7FFF'0000},
        {32768, INT32_MAX}, {-32768, INT32_MIN}, {-32769, INT32_MIN},     {INT32_MAX, INT32_MAX},
        {INT32_MIN, INT32_MIN},
    };
    for (const auto& [x, want] : fromInt) EXPECT_EQ(IntToFixed(x), want) << x;

    // The step of 0xFFF1 samples the whole 32-bit range. The bound stays below 0xFFFF'0000, so
    // adding a step can never wrap u around.
    for (uint32_t u = 0; u < 0xFFFF'0000u; u += 0xFFF1) {
        const Fixed f = static_cast<Fixed>(u);
        ASSERT_EQ(DoubleToFixed(FixedToDouble(f)), f) << f;
    }
}

TEST(NumberFormats, FractConversions) {
    // Fract has 30 fraction bits: 1.0 is 0x4000'0000, -1.5 is 0xA000'0000, and the range is [-2,
    // 2), saturating at both ends.
    const std::pair<double, Fract> toFract[] = {
        {1.0, 0x4000'0000},
        {-1.0, Fract(0xC000'0000)},
        {0.5, 0x2000'0000},
        {-1.5, Fract(0xA000'0000)},
        {-1e-20, -1},
        {1 + 1073741823.0 / 1073741824, INT32_MAX},
        {2.0, INT32_MAX},
        {-2.0, INT32_MIN},
        {-2.5, INT32_MIN},
        {kInf, INT32_MAX},
        {-kInf, INT32_MIN},
        {kNaN, 0},
    };
    for (const auto& [x, want] : toFract) EXPECT_EQ(DoubleToFract(x), want) << x;

    EXPECT_EQ(FractToDouble(0x4000'0000), 1.0);
    EXPECT_EQ(FractToDouble(Fract(0xC000'0000)), -1.0);
    EXPECT_EQ(FractToDouble(INT32_MIN), -2.0);
    for (uint32_t u = 0; u < 0xFFFF'0000u; u += 0xFFF1) {
        const Fract f = static_cast<Fract>(u);
        ASSERT_EQ(DoubleToFract(FractToDouble(f)), f) << f;
    }

    struct Product {
        Fract a, b, want;
    };
    // Worked products: 0.5 × -1 gives -0.5 (0xE000'0000). Both -2 × -2 = 4 and max × max saturate
    // to INT32_MAX. -2 × 1 stays INT32_MIN. The smallest positive Fract squared is too small to
    // show and gives 0.
    const Product products[] = {
        {0x4000'0000, 0x4000'0000, 0x4000'0000},
        {0x2000'0000, Fract(0xC000'0000), Fract(0xE000'0000)},
        {INT32_MAX, INT32_MAX, INT32_MAX},
        {INT32_MIN, INT32_MIN, INT32_MAX},
        {INT32_MIN, 0x4000'0000, INT32_MIN},
        {1, 1, 0},
    };
    for (const Product& p : products) EXPECT_EQ(FractMultiply(p.a, p.b), p.want) << p.a << " * " << p.b;
}

TEST(NumberFormats, DigitCounts) {
    struct Case {
        double x;
        int16_t decimal, digits;
        double powerAbove;
    };
    // For every finite input PowerOfTenAbove equals 10 to the DecimalDigitCount. DecimalDigitCount
    // stops at 16, while DigitCount keeps counting, reaching INT16_MAX for infinity. Values below
    // 1 count 0 digits.
    const Case cases[] = {
        {0, 0, 0, 1},
        {0.5, 0, 0, 1},
        {1, 1, 1, 10},
        {-9.99, 1, 1, 10},
        {999, 3, 3, 1000},
        {-999.9, 3, 3, 1000},
        {1000, 4, 4, 1e4},
        {999999999999999, 15, 15, 1e15},
        {1e15, 16, 16, 1e16},
        {9999999999999998, 16, 16, 1e16},  // log10 rounds this up to 16
        {1e16, 16, 17, 1e16},
        {-2e16, 16, 17, 1e16},
        {std::nextafter(1e22, 0.0), 16, 22, 1e16},
        {1e22, 16, 23, 1e16},
        {DBL_MAX, 16, 309, 1e16},
        {kInf, 16, INT16_MAX, 1e16},
        {kNaN, 16, 16, 1e16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(DecimalDigitCount(c.x), c.decimal);
        EXPECT_EQ(DigitCount(c.x), c.digits);
        EXPECT_EQ(PowerOfTenAbove(c.x), c.powerAbove);
    }
}

TEST(NumberFormats, RoundFraction) {
    struct Case {
        double x, tolerance;
        double answer, whole;
    };
    const Case cases[] = {
        {2.9999999, 1e-7, 0, 3},
        {12.5, 1e-7, 0.5, 12},
        {12.00000001, 1e-7, 0, 12},     // within 100 * 1e-7 of the whole number
        {0.99999999, 1e-7, 0, 1},
        {-12.0000001, 1e-7, 0, -12},
        {-2.9999999, 1e-7, -2.9999999 + 2, -2},  // only the upward side is rounded
        {1e15 + 0.5, 1e-7, 0, 1e15},
        {-0.25, 0, -0.25, -0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Starts at 99 so the test shows the function writes whole in every case. EXPECT_EQ
        // compares values, so -0.0 and 0.0 pass alike.
        double whole = 99;
        EXPECT_EQ(RoundFraction(c.x, whole, c.tolerance), c.answer);
        EXPECT_EQ(whole, c.whole);
    }
}

TEST(NumberFormats, PowerInt) {
    struct Case {
        double x;
        int32_t n;
        double want;
    };
    const Case cases[] = {
        {2, -3, 0.125},
        {2, 10, 1024},
        {-2, 3, -8},
        {3, 5, 243},
        {10, -2, 0.01},
        {7, 0, 1},
        {kNaN, 0, 1},
        {0, -1, kInf},
        {2, 1024, kInf},
        {1, INT32_MIN, 1},
        {-1, INT32_MIN, 1},
        {-1, INT32_MAX, -1},
        {2, INT32_MIN, 0},
        {0.5, INT32_MIN, kInf},
        // 2^1074 overflows, its reciprocal does not.
        {2, -1074, std::numeric_limits<double>::denorm_min()},
        {-2, -1031, -0x1p-1031},
    };
    // Compared by bits, so the sign of zero and infinity must match exactly. The INT32_MIN cases
    // check that negating the exponent does not go wrong: (-1)^INT32_MIN is 1 because the exponent
    // is even, and 0.5^INT32_MIN is infinity.
    for (const Case& c : cases) EXPECT_EQ(Bits(PowerInt(c.x, c.n)), Bits(c.want)) << c.x << " ^ " << c.n;
}

}  // namespace
