/*
 * Tests the 2D point helpers: arithmetic with output arguments, perpendiculars, products and
 * lengths, near-zero and near-equality, and the test of whether a point lies near a line, a ray or
 * a segment, with ends closer than a limit treated as one point.
 */
#include <gtest/gtest.h>

#include "sdk/WorldPtUtils.h"

namespace {
// Takes x then y and builds the record in its stored order, y first.
WorldPt Pt(double x, double y) { return WorldPt{y, x}; }

void ExpectPt(const WorldPt& actual, double x, double y, double tolerance = 0) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}
}  // namespace

TEST(WorldPtUtilsTest, ArithmeticKeepsTheRecordOrder) {
    WorldPt out;
    ExpectPt(SetWorldPt(out, 1, 2), 1, 2);
    EXPECT_EQ(out.y, 2) << "y is stored first";
    // The output is the middle argument, between the two operands.
    ExpectPt(AddWorldPts(Pt(1, 2), out, Pt(3, 4)), 4, 6);
    ExpectPt(SubtractWorldPts(Pt(1, 2), out, Pt(3, 4)), -2, -2);
    WorldPt a = Pt(1, 2);
    ExpectPt(AddWorldPtInPlace(a, Pt(1, 1)), 2, 3);
    ExpectPt(ScaleWorldPt(a, out, 2), 4, 6);
    ExpectPt(ScaleWorldPtInPlace(a, 3), 6, 9);
    ExpectPt(DivideWorldPtInPlace(a, 3), 2, 3);
    ExpectPt(NegateWorldPt(a, out), -2, -3);
    // true turns (1, 2) to (2, -1), false to (-2, 1).
    ExpectPt(GetPerpendicularWorldPt(Pt(1, 2), out, true), 2, -1);
    ExpectPt(GetPerpendicularWorldPt(Pt(1, 2), out, false), -2, 1);
    EXPECT_EQ(DotProduct2D(Pt(1, 2), Pt(3, 4)), 11);
    // 1·4 − 2·3 = -2.
    EXPECT_EQ(CrossProduct2D(Pt(1, 2), Pt(3, 4)), -2);
    EXPECT_EQ(GetLengthWorldPt(Pt(3, 4)), 5);
    EXPECT_EQ(SquaredLength2D(Pt(3, 4)), 25);
    // The difference (3, 4) has length 5.
    EXPECT_EQ(Distance2D(Pt(1, 1), Pt(4, 5)), 5);
}

TEST(WorldPtUtilsTest, NearZeroPointsStayUnnormalised) {
    WorldPt tiny = Pt(1e-14, -1e-14);
    EXPECT_TRUE(IsZeroWorldPt(tiny));
    ExpectPt(NormalizeWorldPt(tiny), 1e-14, -1e-14);
    WorldPt out;
    ExpectPt(GetNormalizedWorldPt(Pt(3, 4), out), 0.6, 0.8, 1e-15);
    EXPECT_TRUE(AreWorldPtsEqual(Pt(1e6, 0), Pt(1e6 + 1e-8, 1e-14)));
    EXPECT_TRUE(AreWorldPtsDifferent(Pt(1, 0), Pt(1 + 1e-12, 0)));
}

TEST(WorldPtUtilsTest, PointNearLineRayOrSegment) {
    const WorldPt a = Pt(0, 0), b = Pt(10, 0);
    struct Case {
        double x, y;
        int32_t kind;
        bool expected;
    } cases[] = {{5, 0.5, kNearSegment, true},   {5, 0.6, kNearSegment, false}, {10.5, 0, kNearSegment, true},
                 {10.6, 0, kNearSegment, false},  {50, 0.2, kNearSegment, false}, {50, 0.2, kNearRay, true},
                 {-0.6, 0, kNearRay, false},      {-50, 0.2, kNearLine, true},   {-50, 0.2, 0, true}};
    // With tolerance 0.5, a distance of exactly 0.5 counts as near, both beside and past the end
    // at 10. The segment excludes (50, 0.2), the ray from A through B includes it but not -0.6
    // behind A, and the line includes -50; kind 0 answers like the line for that point.
    for (const Case& c : cases)
        EXPECT_EQ(IsPointNearLine2D(Pt(c.x, c.y), a, b, 0.5, c.kind), c.expected) << c.x << "," << c.y << " " << c.kind;
    // Ends 0.01 apart stand for the point A, not for the line through them.
    EXPECT_TRUE(IsPointNearLine2D(0, 0.4, 0, 0, 0.01, 0, 0.5, kNearLine));
    // (3, 0) lies on the line through the two ends, yet it is 3 from A.
    EXPECT_FALSE(IsPointNearLine2D(3, 0, 0, 0, 0.01, 0, 0.5, kNearLine));
}
