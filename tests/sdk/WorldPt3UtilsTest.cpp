/*
 * Tests the 3D point helpers: arithmetic with an output argument that each call also returns,
 * products and lengths, near-zero and near-equality tests that leave tiny vectors unnormalised,
 * and conversions to float points and 16-bit colours.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "sdk/WorldPt3Utils.h"

namespace {
void ExpectPt(const WorldPt3& actual, double x, double y, double z, double tolerance = 0) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}
}  // namespace

TEST(WorldPt3UtilsTest, Arithmetic) {
    WorldPt3 out;
    const WorldPt3 a{1, 2, 3}, b{4, 5, 6};
    // WorldPt stores y first, so {2, 1} is x 1, y 2; the extra argument is z.
    ExpectPt(WorldPt3FromWorldPt(out, WorldPt{2, 1}, 7), 1, 2, 7);
    ExpectPt(AddPoints3D(a, b, out), 5, 7, 9);
    ExpectPt(SubtractPoints3D(a, b, out), -3, -3, -3);
    ExpectPt(ScalePoint3D(out, 2.0, a), 2, 4, 6);
    ExpectPt(ScalePoint3D(out, a, 3.0), 3, 6, 9);
    // The source comes first and the output second, the reverse of the scale helpers.
    ExpectPt(DividePoint3D(b, out, 2), 2, 2.5, 3);
    WorldPt3 c = b;
    ExpectPt(DividePoint3DInPlace(c, 4), 1, 1.25, 1.5);
    ExpectPt(AbsPoint3D(WorldPt3{-1, 2, -3}, out), 1, 2, 3);
    ExpectPt(CrossProduct3D(out, WorldPt3{1, 0, 0}, WorldPt3{0, 1, 0}), 0, 0, 1);
    WorldPt3 x{1, 0, 0};
    {
        SCOPED_TRACE("the output may be an operand");
        // x is overwritten with x × (0, 1, 0) = (0, 0, 1), so the product must be computed before
        // the output is written.
        ExpectPt(CrossProduct3D(x, x, WorldPt3{0, 1, 0}), 0, 0, 1);
    }
    // 1·4 + 2·5 + 3·6 = 32, and below 4 + 9 + 36 = 49 gives length 7.
    EXPECT_EQ(DotProduct3D(a, b), 32);
    EXPECT_EQ(GetLength3D(WorldPt3{2, 3, 6}), 7);
    EXPECT_EQ(GetSquaredLength3D(a), 14);
    EXPECT_EQ(GetPointY(a), 2);

    NegatePoint3D(WorldPt3{0, 0, 0}, out);
    // Negation flips the sign bit, so +0 gives -0, which subtracting from zero would not.
    EXPECT_TRUE(std::signbit(out.x) && std::signbit(out.y) && std::signbit(out.z)) << "negative zeros";
}

TEST(WorldPt3UtilsTest, NearZeroAndNearEquality) {
    WorldPt3 tiny{1e-14, 0, -1e-14};
    EXPECT_TRUE(IsZeroPoint3D(tiny));
    // Normalising a vector that counts as zero leaves it unchanged instead of dividing by its tiny
    // length.
    ExpectPt(NormalizePoint3D(tiny), 1e-14, 0, -1e-14);
    WorldPt3 out;
    ExpectPt(GetNormalizedPoint3D(WorldPt3{0, 3, 4}, out), 0, 0.6, 0.8, 1e-15);
    EXPECT_TRUE(IsUnitPoint3D(out));
    EXPECT_FALSE(IsUnitPoint3D(WorldPt3{0, 1.01, 0}));
    // A difference of 1e-8 at 1e6, or 1e-14 near zero, counts as equal, while 1e-12 near zero on
    // the next line counts as different.
    EXPECT_TRUE(ArePoints3DEqual(WorldPt3{1e6, 0, 1}, WorldPt3{1e6 + 1e-8, 1e-14, 1}));
    EXPECT_TRUE(ArePoints3DDifferent(WorldPt3{1, 0, 0}, WorldPt3{1, 0, 1e-12}));
}

TEST(WorldPt3UtilsTest, FloatsAndColours) {
    FloatPoint3 f;
    // -1e300 is below float range and becomes -FLT_MAX, not infinity.
    SetFloatPoint3(f, 1.5, -1e300, 2);
    EXPECT_EQ(f.x, 1.5f);
    EXPECT_EQ(f.y, -FLT_MAX) << "saturates";
    FloatPoint3FromWorldPt3(f, WorldPt3{4, 5, 6});
    EXPECT_EQ(f.z, 6.0f);

    RGBColor color;
    // Each component is clamped to 0..1 and scaled by 65535, and the fraction is dropped: 0.5
    // gives 32767.
    RGBColorFromPoint3D(WorldPt3{1.5, -0.2, 0.5}, color);
    EXPECT_EQ(color.red, 65535);
    EXPECT_EQ(color.green, 0);
    EXPECT_EQ(color.blue, 32767);
    // NaN gives 0.
    RGBColorFromPoint3D(WorldPt3{std::numeric_limits<double>::quiet_NaN(), 1, 0}, color);
    EXPECT_EQ(color.red, 0);
    EXPECT_EQ(color.green, 65535);
    WorldPt3 back;
    // The way back divides each channel by 65535.
    ExpectPt(Point3DFromRGBColor(RGBColor{65535, 0, 32768}, back), 1, 0, 32768 / 65535.0);
}
