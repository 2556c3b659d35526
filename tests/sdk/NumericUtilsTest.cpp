/*
 * Checks NumericUtils: tolerance comparisons, the finiteness test, comparing and wrapping angles,
 * and small helpers. Each test is a table of inputs with expected results or a few single
 * expectations. The tests share only the infinity and NaN constants and can run in any order.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "sdk/MathConstants.h"
#include "sdk/NumericUtils.h"

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
using KVFC::Math::kTwoPi;
}  // namespace

// Near zero the gap itself is held against the tolerance. 0.00005 and 0.0002 differ by 1.5e-4,
// which is over 1e-4, while 0.00005 and 0.000125 differ by 7.5e-5, which passes. Elsewhere the gap
// is scaled by the size: 0.05 at 1000 is 5e-5 and 1e6 at 1e20 is 1e-14, so both pass, while 0.2 at
// 1e6 is 2e-7, over 1e-7. NaN and infinity never compare equal, not even to themselves.
TEST(NumericUtilsTest, NearEqualityIsAbsoluteNearZeroAndRelativeElsewhere) {
    struct Case {
        double a, b, tolerance;
        bool expected;
    } cases[] = {{1000, 1000.05, 1e-4, true},     {0.00005, 0.0002, 1e-4, false}, {0.00005, 0.000125, 1e-4, true},
                 {1e6, 1e6 + 0.2, 1e-7, false},   {1e20, 1e20 + 1e6, 1e-13, true}, {0, 1e-13, 1e-13, true},
                 {kNaN, kNaN, 1e-4, false},        {kInf, kInf, 1e-4, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsNearlyEqualRelative(c.a, c.b, c.tolerance), c.expected) << c.a << " " << c.b << " " << c.tolerance;
    // The default tolerance accepts a gap of 2e-14 around zero but rejects a relative gap of 1e-12
    // at 1.
    EXPECT_TRUE(AreNearlyEqual(1e-14, -1e-14));
    EXPECT_FALSE(AreNearlyEqual(1.0, 1.0 + 1e-12));
}

// A gap of 0.5 at 1e6 is 5e-7 relative and passes, while 1e-5 at 1 fails. A value exactly 1e-6
// from zero still counts as zero; 1.1e-6 does not.
TEST(NumericUtilsTest, ScaledRuleUsesOneMillionth) {
    EXPECT_TRUE(IsNearlyEqualScaled(0, 1e-7));
    EXPECT_TRUE(IsNearlyEqualScaled(1e6, 1e6 + 0.5));
    EXPECT_FALSE(IsNearlyEqualScaled(1, 1.00001));
    EXPECT_FALSE(IsNearlyEqualScaled(0, 2e-6));
    EXPECT_TRUE(IsNearlyOne(1 + 5e-7));
    EXPECT_TRUE(IsAlmostZero(-1e-6));
    EXPECT_FALSE(IsAlmostZero(1.1e-6));
}

TEST(NumericUtilsTest, FiniteClasses) {
    // The smallest normal double and the smallest subnormal double count as finite too.
    for (double x : {0.0, -0.0, 1.0, DBL_MAX, DBL_MIN, 4.9e-324}) EXPECT_FALSE(IsNotFinite(x)) << x;
    for (double x : {kInf, -kInf, kNaN, std::numeric_limits<double>::signaling_NaN()}) EXPECT_TRUE(IsNotFinite(x)) << x;
}

TEST(NumericUtilsTest, AnglesAreComparedModuloATurn) {
    EXPECT_TRUE(AreAnglesEqual(0, kTwoPi));
    EXPECT_TRUE(AreAnglesEqual(1e-9, kTwoPi - 1e-9));
    EXPECT_TRUE(AreAnglesEqual(-1e-9, 1e-9));
    EXPECT_TRUE(AreAnglesEqual(0.5, 0.5 + 1024 * kTwoPi));
    EXPECT_TRUE(AreAnglesEqual(0.5, 0.5 - 1024 * kTwoPi));
    // A gap of 1e-7 radian is outside the angle tolerance.
    EXPECT_FALSE(AreAnglesEqual(0.5, 0.5 + 1e-7));
    EXPECT_FALSE(AreAnglesEqual(kNaN, 0));
    EXPECT_FALSE(AreAnglesEqual(0, kInf));
    // Huge values reduce in one step: no turn-by-turn loop.
    EXPECT_TRUE(AreAnglesEqual(1e300, 1e300));
    EXPECT_TRUE(AreAnglesEqual(-1e300, -1e300));
}

// The turn is 360 whatever the range. 720 is lowered only until it is at most 360, so it stays at
// 360, and -720 is raised only to 0, so either bound can be met exactly. 190 in -180..180 gives
// -170. A huge negative value reaches 330 in one step, and infinity and NaN give NaN.
TEST(NumericUtilsTest, WrapAngleEnforcesOnlyTheBoundThatWasCrossed) {
    struct Case {
        double angle, low, high, expected;
    } cases[] = {{-30, 0, 360, 330}, {725, 0, 360, 5},     {720, 0, 360, 360},  {-720, 0, 360, 0},
                 {360, 0, 360, 360}, {190, -180, 180, -170}, {-190, -180, 180, 170}, {-3600000000030, 0, 360, 330},
                 {400, 0, 30, -320},  // lowered by whole turns below high, not raised back
                 {-400, 0, 1000, 320}};  // raised to low only
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(WrapAngle(c.angle, c.low, c.high), c.expected) << c.angle << " in " << c.low << ".." << c.high;
    for (double angle : {1e300, -1e300}) {
        const double wrapped = WrapAngle(angle, 0, 360);
        EXPECT_GE(wrapped, 0) << angle;
        EXPECT_LE(wrapped, 360) << angle;
    }
    EXPECT_TRUE(std::isnan(WrapAngle(kInf, 0, 360)));
    EXPECT_TRUE(std::isnan(WrapAngle(kNaN, 0, 360)));
}

TEST(NumericUtilsTest, SmallHelpers) {
    // ToFloat saturates finite doubles beyond float range to plus or minus FLT_MAX but keeps
    // infinity and NaN.
    EXPECT_EQ(ToFloat(1.5), 1.5f);
    EXPECT_EQ(ToFloat(1e300), FLT_MAX);
    EXPECT_EQ(ToFloat(-1e300), -FLT_MAX);
    EXPECT_EQ(ToFloat(-kInf), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(ToFloat(kNaN)));
    EXPECT_TRUE(IsOneOf(3, 1, 2, 3));
    EXPECT_FALSE(IsOneOf(4, 1, 2, 3));
    EXPECT_EQ(Abs(-2), 2);
    EXPECT_EQ(Max(1, 2), 2);
    EXPECT_EQ(Min(1, 2), 1);
}
