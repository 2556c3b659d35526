/*
 * Tests for the tolerance comparisons, angle helpers, sign, interpolation, conversions and random
 * range of MathUtils, checked at the exact edges where each answer changes. Each comparison takes
 * a tolerance that is passed explicitly, and a difference equal to it counts as outside. The angle
 * cases check exact results at right angles, with EXPECT_EQ rather than a near match, for any
 * number of turns. The random test seeds Random15 first, so its draws repeat from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/math/KVLine2D.h"
#include "foundation/math/KVPoint2D.h"
#include "foundation/math/MathUtils.h"
#include "sdk/Random15.h"

using namespace KVFC::Math;

namespace {
// Quiet NaN is used to check that no comparison accepts a value that is not a number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}

TEST(MathUtilsTest, ComparisonsAreStrictAtTheTolerance) {
    EXPECT_FALSE(MathUtils::IsNearlyEqual(0, 1e-7, 1e-7)) << "a difference equal to the tolerance is not near";
    EXPECT_TRUE(MathUtils::IsNearlyEqual(0, 5e-8, 1e-7));
    // 1.05 exceeds 1.0 by 0.05, under the 0.1 tolerance, so it is not clearly greater; 1.2 exceeds
    // it by 0.2.
    EXPECT_FALSE(MathUtils::IsClearlyGreater(1.05, 1.0, 0.1));
    EXPECT_TRUE(MathUtils::IsClearlyGreater(1.2, 1.0, 0.1));
    EXPECT_FALSE(MathUtils::IsClearlyLess(0.95, 1.0, 0.1));
    EXPECT_TRUE(MathUtils::IsClearlyLess(0.8, 1.0, 0.1));
    EXPECT_TRUE(MathUtils::IsGreaterOrNearlyEqual(0.95, 1.0, 0.1));
    EXPECT_FALSE(MathUtils::IsGreaterOrNearlyEqual(0.8, 1.0, 0.1));
    EXPECT_TRUE(MathUtils::IsLessOrNearlyEqual(1.05, 1.0, 0.1));
    EXPECT_FALSE(MathUtils::IsLessOrNearlyEqual(1.2, 1.0, 0.1));
    EXPECT_TRUE(MathUtils::IsNearlyEqualXY(1, 2, 1 + 5e-8, 2 - 5e-8, 1e-7));
    EXPECT_FALSE(MathUtils::IsNearlyEqualPoint2D(KVPoint2D(1, 2), KVPoint2D(1, 2.2), 0.1));
}

TEST(MathUtilsTest, ComparisonsWithNotANumberAreFalse) {
    // All five comparisons take (double, double, double) and return bool, so their addresses share
    // one pointer type and fit a single initializer list.
    for (auto compare : {&MathUtils::IsNearlyEqual, &MathUtils::IsGreaterOrNearlyEqual, &MathUtils::IsLessOrNearlyEqual,
                         &MathUtils::IsClearlyGreater, &MathUtils::IsClearlyLess}) {
        EXPECT_FALSE(compare(kNaN, 1.0, 0.5));
        EXPECT_FALSE(compare(1.0, kNaN, 0.5));
    }
    EXPECT_FALSE(MathUtils::IsBetween(kNaN, 0, 1, 0.1));
    // NaN gives +1 from GetSign, the same sign as zero.
    EXPECT_EQ(MathUtils::GetSign(kNaN), 1.0);
}

TEST(MathUtilsTest, IsBetweenWidensEachBoundByLessThanTheTolerance) {
    struct Case {
        double value, bound1, bound2, tolerance;
        bool expected;
    } cases[] = {{0.95, 2, 1, 0.1, true}, {2.05, 2, 1, 0.1, true}, {0.85, 2, 1, 0.1, false},
                 {1.5, 1, 2, 0.1, true},   {1.25, 0, 1, 0.5, true},
                 {1.5, 0, 1, 0.5, false}};  // exactly one tolerance beyond the bound
    for (const Case& c : cases)
        EXPECT_EQ(MathUtils::IsBetween(c.value, c.bound1, c.bound2, c.tolerance), c.expected)
            << c.value << " in " << c.bound1 << ".." << c.bound2;
}

TEST(MathUtilsTest, SegmentBoundsTakeASegmentOrTwoEnds) {
    const KVPoint2D a(0, 0), b(2, 1);
    for (const KVPoint2D& p : {KVPoint2D(1, 0.5), KVPoint2D(2.05, 1), KVPoint2D(2.2, 1), KVPoint2D(1, -0.2)}) {
        // The segment overload and the two-end overload must agree for every point, inside, near
        // or beyond the ends.
        EXPECT_EQ(MathUtils::IsPtWithinSegmentBounds(p, KVLine2D(a, b), 0.1),
                  MathUtils::IsPtWithinSegmentBounds(p, a, b, 0.1));
    }
    EXPECT_TRUE(MathUtils::IsPtWithinSegmentBounds(KVPoint2D(2.05, 1), a, b, 0.1));
    EXPECT_FALSE(MathUtils::IsPtWithinSegmentBounds(KVPoint2D(1, -0.2), a, b, 0.1));
}

TEST(MathUtilsTest, DirectionAngleLiesInZeroTo360) {
    struct Case {
        double dx, dy, expected;
    } cases[] = {{1, 0, 0},     {0, 1, 90},   {-1, 0, 180},   {0, -1, 270}, {0, 0, 0}, {1e-14, -5, 270},
                 {1, 1, 45},    {1, -1, 315},
                 {1, -1e-300, 0}};  // a tiny negative angle rounds to a whole turn: still 0
    const KVPoint2D from(3, 4);
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(MathUtils::GetDirectionAngle(from, from + KVPoint2D(c.dx, c.dy)), c.expected)
            << c.dx << ", " << c.dy;
}

TEST(MathUtilsTest, SineAndCosineAreExactAtRightAnglesForAnyTurnCount) {
    struct Case {
        double angle, sine, cosine;
    } cases[] = {{0, 0, 1},          {90, 1, 0},   {180, 0, -1},        {270, -1, 0},       {360, 0, 1},
                 {-90, -1, 0},       {-180, 0, -1}, {450, 1, 0},        {-270, 1, 0},
                 {3.6e14 + 90, 1, 0},               // 10^12 turns, exactly representable
                 {-3.6e14 - 90, -1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::SinDeg(c.angle), c.sine) << c.angle;
        EXPECT_EQ(MathUtils::CosDeg(c.angle), c.cosine) << c.angle;
    }
}

TEST(MathUtilsTest, SineAndCosineFollowTheQuadrants) {
    for (double angle : {-330.0, -200.0, -45.0, 10.0, 30.0, 100.0, 200.0, 300.0, 359.0, 725.0}) {
        const double radians = angle * kDegreesToRadians;
        EXPECT_NEAR(MathUtils::SinDeg(angle), std::sin(radians), 1e-15) << angle;
        EXPECT_NEAR(MathUtils::CosDeg(angle), std::cos(radians), 1e-15) << angle;
    }
    // Huge and non-finite angles answer at once instead of counting turns.
    for (double angle : {1e300, -1e300, 1.7e308}) {
        const double s = MathUtils::SinDeg(angle), c = MathUtils::CosDeg(angle);
        // Huge angles still give a point on the unit circle, within 1e-15.
        EXPECT_NEAR(s * s + c * c, 1.0, 1e-15) << angle;
    }
    EXPECT_TRUE(std::isnan(MathUtils::SinDeg(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(MathUtils::CosDeg(kNaN)));
}

TEST(MathUtilsTest, SignInterpolationAndConversions) {
    EXPECT_EQ(MathUtils::GetSign(0), 1.0);
    // Negatives down to about -1e-8 still count as positive; -1e-6 does not.
    EXPECT_EQ(MathUtils::GetSign(-1e-8), 1.0);
    EXPECT_EQ(MathUtils::GetSign(-1e-6), -1.0);
    // A quarter of the way from 10 to 20 is 10 + 10 * 1/4 = 12.5; from 20 back toward 10, three
    // quarters is 20 - 10 * 3/4 = 12.5.
    EXPECT_DOUBLE_EQ(MathUtils::Interpolate(10, 20, 4, 1), 12.5);
    EXPECT_DOUBLE_EQ(MathUtils::Interpolate(20, 10, 4, 3), 12.5);
    // A tiny parameter gives exactly 10, not 10.00000125.
    EXPECT_EQ(MathUtils::Interpolate(10, 20, 4, 5e-7), 10);
    EXPECT_DOUBLE_EQ(MathUtils::RadiansToDegrees(kPi), 180);
    EXPECT_DOUBLE_EQ(MathUtils::DegreesToRadians(90), kPi / 2);
    // The zero threshold lies between 1e-13 and 2e-13.
    EXPECT_TRUE(IsNearlyZero(1e-13));
    EXPECT_FALSE(IsNearlyZero(2e-13));
    EXPECT_EQ(SquareRootOfAbs(-16), 4);
    EXPECT_EQ(Square(-3), 9);
}

TEST(MathUtilsTest, RandomBetweenStaysInTheRangeOfEitherOrder) {
    EXPECT_EQ(MathUtils::RandomBetween(5, 5), 5);
    // The fixed seed makes the 20000 draws the same on every run.
    SeedRandom15(7);
    double low = 10, high = -10;
    for (int i = 0; i < 20000; ++i) {
        const double v = MathUtils::RandomBetween(3, 1);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // Draws within 0.01 of both ends show the whole range is reached, although the bounds were
    // given high-first.
    EXPECT_LT(low, 1.01);
    EXPECT_GT(high, 2.99);
}
