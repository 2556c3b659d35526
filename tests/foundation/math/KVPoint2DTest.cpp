/*
 * Checks KVPoint2D, the 2-D point and vector type. It covers conversion to and from the host's
 * WorldPt record, whose fields come y first, plus tolerant equality, arithmetic, angles,
 * rotations, local frames and triangle routines. The plain tests need no host. The circle-centre
 * tests use a HostFixture subclass that installs simulated geometry before each test, because
 * SetCircleCenter and HX_IntersectLines work through the host. A tolerance of 0 in ExpectNear
 * demands an exact result where the arithmetic is exact in binary.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "HostFixture.h"
#include "SimGeometry.h"
#include "foundation/math/KVPoint2D.h"
#include "sdk/HXTraversal.h"
#include "sdk/MathConstants.h"

using namespace KVFC::Math;

namespace {
// Compares both coordinates within an absolute tolerance. The default 1e-12 suits results that
// pass through trigonometry or square roots; callers pass 0 where the value must come out exactly.
void ExpectNear(const KVPoint2D& actual, double x, double y, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}
}  // namespace

// WorldPt lists y before x, so WorldPt{7, 8} means y = 7 and x = 8. The constructor, GetWorldPt
// and assignment must all swap the fields to match.
TEST(KVPoint2DTest, HostRecordStoresYFirst) {
    const KVPoint2D p(3, 4);
    const WorldPt& record = p.GetWorldPt();
    EXPECT_EQ(record.y, 4);
    EXPECT_EQ(record.x, 3);
    const KVPoint2D back(WorldPt{7, 8});
    EXPECT_EQ(back.x, 8);
    EXPECT_EQ(back.y, 7);
    KVPoint2D assigned;
    assigned = WorldPt{1, 2};
    ExpectNear(assigned, 2, 1, 0);
}

// Equality compares the squared distance with a bound. (5e-8, 5e-8) is 5e-15 away squared and
// counts as equal, while (1e-7, 0) is 1e-14 away and does not. A NaN coordinate makes == false
// even against itself, and != must then be true.
TEST(KVPoint2DTest, EqualityIsStrictOnTheSquaredDistance) {
    EXPECT_TRUE(KVPoint2D(0, 0) == KVPoint2D(5e-8, 5e-8));
    EXPECT_FALSE(KVPoint2D(0, 0) == KVPoint2D(1e-7, 0));
    const KVPoint2D nan(std::numeric_limits<double>::quiet_NaN(), 0);
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    // IsNear takes a plain distance. (0.3, 0.4) lies 0.5 from the origin, which is rejected at 0.5
    // but accepted at 0.51.
    EXPECT_TRUE(KVPoint2D(0, 0).IsNear(KVPoint2D(0.3, 0.4), 0.51));
    EXPECT_FALSE(KVPoint2D(0, 0).IsNear(KVPoint2D(0.3, 0.4), 0.5));
}

TEST(KVPoint2DTest, ArithmeticAndLengths) {
    KVPoint2D p(3, 4);
    // The 3-4-5 vector keeps results exact: length 5, dot with (1, 2) is 3 + 8 = 11, cross is 3*2
    // - 4*1 = 2.
    ExpectNear(p + KVPoint2D(1, 1), 4, 5, 0);
    ExpectNear(p - KVPoint2D(1, 1), 2, 3, 0);
    ExpectNear(-p, -3, -4, 0);
    ExpectNear(p * 2, 6, 8, 0);
    ExpectNear(p / 2, 1.5, 2, 0);
    EXPECT_EQ(p.GetLength(), 5);
    EXPECT_EQ(p.DotProduct(KVPoint2D(1, 2)), 11);
    EXPECT_EQ(p.CrossProduct(KVPoint2D(1, 2)), 2);
    EXPECT_EQ(KVPoint2D::Distance(0, 0, 3, 4), 5);
    // The perpendicular turns clockwise, so (1, 0) becomes (0, -1).
    ExpectNear(KVPoint2D(1, 0).GetPerpendicular(), 0, -1, 0);
    ExpectNear(p.Normalize(), 0.6, 0.8, 1e-15);
    // A zero vector normalises to zero rather than dividing by a zero length.
    ExpectNear(KVPoint2D(0, 0).Normalize(), 0, 0, 0);
    KVPoint2D q;
    // SetPolar takes degrees and then a length. cos 90 degrees is not exactly zero in doubles,
    // hence the default tolerance.
    q.SetPolar(90, 2);
    ExpectNear(q, 0, 2);
    // SetPerpendicular stores the clockwise perpendicular of its argument: (1, 2) gives (2, -1).
    q.SetPerpendicular(KVPoint2D(1, 2));
    ExpectNear(q, 2, -1, 0);
}

TEST(KVPoint2DTest, AngleOfAVector) {
    // GetAngle returns degrees between -180 and 180, and the zero vector gives -90 per the table.
    struct Case {
        double x, y, angle;
    } cases[] = {{1, 0, 0}, {0, 1, 90}, {-1, 0, 180}, {0, -1, -90}, {0, 0, -90}, {-1, -1, -135}, {-1, 1, 135}, {1, -1, -45}};
    for (const Case& c : cases) EXPECT_NEAR(KVPoint2D(c.x, c.y).GetAngle(), c.angle, 1e-12) << c.x << ", " << c.y;
    // GetAngle360 maps negative angles into the positive range: -90 becomes 270.
    EXPECT_EQ(KVPoint2D(0, -1).GetAngle360(), 270);
    EXPECT_TRUE(KVPoint2D(1, 0).IsCounterClockwise(KVPoint2D(0, 1)));
    EXPECT_FALSE(KVPoint2D(1, 0).IsCounterClockwise(KVPoint2D(0, -1)));
    // The cross product of (1, 0) and (1, -1e-8) is -1e-8, which IsCounterClockwise still accepts
    // within its tolerance.
    EXPECT_TRUE(KVPoint2D(1, 0).IsCounterClockwise(KVPoint2D(1, -1e-8))) << "parallel within the tolerance";
}

TEST(KVPoint2DTest, AngleBetweenVectors) {
    // With false as the third argument the result is in radians, as the comparison with kPi shows.
    // A zero vector gives 0.
    EXPECT_EQ(KVPoint2D::GetAngleBetween(KVPoint2D(0, 0), KVPoint2D(1, 0), false), 0);
    EXPECT_EQ(KVPoint2D::GetAngleBetween(KVPoint2D(1, 0), KVPoint2D(-1, 0), false), kPi);
    EXPECT_NEAR(KVPoint2D(2, 0).GetAngleBetweenDeg(KVPoint2D(0, 3)), 90, 1e-12);
}

TEST(KVPoint2DTest, RotationIsClockwiseAndLocalFrameFollowsTheAxis) {
    KVPoint2D p(1, 0);
    // RotateAround takes degrees and turns clockwise, so (1, 0) turned 90 degrees lands on (0,
    // -1).
    p.RotateAround(KVPoint2D(0, 0), 90);
    ExpectNear(p, 0, -1);
    KVPoint2D q(3, 1);
    // RotateAroundRad takes radians: (3, 1) turned pi about (2, 1) lands on (1, 1).
    q.RotateAroundRad(KVPoint2D(2, 1), kPi);
    ExpectNear(q, 1, 1);
    KVPoint2D local(1, 1);
    // TransformToLocal uses the first point as origin and the direction toward the second as the x
    // axis. (1, 1) lies on the axis toward (2, 2), at distance sqrt 2.
    local.TransformToLocal(KVPoint2D(0, 0), KVPoint2D(2, 2));
    ExpectNear(local, std::sqrt(2.0), 0);
    KVPoint2D left(0, 1);
    // Along the +x axis the local frame matches the world frame, so a point to the left of the
    // axis keeps a positive y.
    left.TransformToLocal(KVPoint2D(0, 0), KVPoint2D(1, 0));
    ExpectNear(left, 0, 1);
}

TEST(KVPoint2DTest, TriangleRoutines) {
    const KVPoint2D a(0, 0), b(1, 0), c(0, 1);
    // GetSignedArea is half the cross product. It is positive for counter-clockwise order and
    // changes sign when two corners swap.
    EXPECT_EQ(KVPoint2D::GetSignedArea(a, b, c), 0.5);
    EXPECT_EQ(KVPoint2D::GetSignedArea(a, c, b), -0.5);

    KVPoint2D centre(9, 9);
    double squaredRadius = -1;
    // For the right triangle the circumcentre is the hypotenuse midpoint (1, 1), with squared
    // radius 1 + 1 = 2.
    ASSERT_TRUE(KVPoint2D::GetCircumcircle(KVPoint2D(0, 0), KVPoint2D(2, 0), KVPoint2D(0, 2), centre, squaredRadius));
    ExpectNear(centre, 1, 1);
    EXPECT_NEAR(squaredRadius, 2, 1e-12);
    centre.SetPoint(9, 9);
    // Collinear corners return false and leave the centre untouched, which is why it is reset to
    // (9, 9) first.
    EXPECT_FALSE(KVPoint2D::GetCircumcircle(KVPoint2D(0, 0), KVPoint2D(1, 1), KVPoint2D(2, 2), centre, squaredRadius));
    ExpectNear(centre, 9, 9, 0);

    // Equilateral: the circumradius is twice the inradius.
    const KVPoint2D e1(0, 0), e2(2, 0), e3(1, std::sqrt(3.0));
    double ratio = 0;
    // Side 2 gives a squared circumradius of 4/3 and a squared inradius of 1/3. The ratio 4 shows
    // GetRadiusRatio works on squared radii.
    ASSERT_TRUE(KVPoint2D::GetRadiusRatio(e1, e2, e3, ratio));
    EXPECT_NEAR(ratio, 4, 1e-12);
    double inradius = 0;
    ASSERT_TRUE(KVPoint2D::GetSquaredInradius(e1, e2, e3, inradius));
    EXPECT_NEAR(inradius, 1.0 / 3.0, 1e-12);
    // Collinear corners have zero inradius, so no ratio is produced.
    EXPECT_FALSE(KVPoint2D::GetRadiusRatio(KVPoint2D(0, 0), KVPoint2D(1, 0), KVPoint2D(2, 0), ratio));

    // A tolerance of 1e-7 accepts the third point lying 1e-9 off the x axis, but not 1e-3 off it.
    EXPECT_TRUE(KVPoint2D::IsCollinear(KVPoint2D(-1, 0), KVPoint2D(0, 0), KVPoint2D(5, 1e-9), 1e-7));
    EXPECT_FALSE(KVPoint2D::IsCollinear(KVPoint2D(-1, 0), KVPoint2D(0, 0), KVPoint2D(5, 1e-3), 1e-7));
}

class KVPoint2DCircleCentreTest : public HostFixture {
protected:
    // Runs the base setup first, then installs the simulated geometry into that host.
    void SetUp() override {
        HostFixture::SetUp();
        KorvaneSim::InstallGeometry(Host());
    }
};

TEST_F(KVPoint2DCircleCentreTest, HostIntersectsThePerpendicularBisectors) {
    KVPoint2D centre(5, 5);
    // Both triangles have the circumcentre (1, 1). In the second, every corner lies 3 from it.
    centre.SetCircleCenter(KVPoint2D(0, 0), KVPoint2D(2, 0), KVPoint2D(0, 2));
    ExpectNear(centre, 1, 1);
    centre.SetCircleCenter(KVPoint2D(4, 1), KVPoint2D(1, 4), KVPoint2D(-2, 1));
    ExpectNear(centre, 1, 1);
}

TEST_F(KVPoint2DCircleCentreTest, CollinearPointsOrAMissingHostGiveTheOrigin) {
    KVPoint2D centre(5, 5);
    // Collinear points have parallel bisectors, so the centre becomes the origin rather than
    // staying at (5, 5).
    centre.SetCircleCenter(KVPoint2D(0, 0), KVPoint2D(1, 1), KVPoint2D(2, 2));
    ExpectNear(centre, 0, 0, 0);
    // After removing entry 212 from the host, a triangle that worked above also yields the origin.
    Host().Remove(212);
    centre.SetPoint(5, 5);
    centre.SetCircleCenter(KVPoint2D(0, 0), KVPoint2D(2, 0), KVPoint2D(0, 2));
    ExpectNear(centre, 0, 0, 0);
}

TEST_F(KVPoint2DCircleCentreTest, HostFlagsParallelLinesAndPointsOnBothSegments) {
    // Read y first, a runs from (0, 0) to (2, 0) and b from (1, -1) to (1, 1), so they cross at
    // (1, 0) inside both segments.
    const WorldPt a1{0, 0}, a2{0, 2}, b1{-1, 1}, b2{1, 1};  // y first
    // The outputs start at sentinel values, so each check proves the call wrote them.
    uint8_t parallel = 9, onSegments = 9;
    WorldPt point{7, 7};
    HX_IntersectLines(Callback(), &a1, &a2, &b1, &b2, &parallel, &onSegments, &point);
    EXPECT_EQ(parallel, 0);
    EXPECT_EQ(onSegments, 1);
    EXPECT_EQ(point.x, 1);
    EXPECT_EQ(point.y, 0);

    const WorldPt c1{3, 5}, c2{4, 6};  // (5, 3) to (6, 4): its line meets the first one at (2, 0)
    // The line of c is y = x - 2. It meets y = 0 at x = 2, which lies beyond c's own segment, so
    // onSegments is 0.
    HX_IntersectLines(Callback(), &a1, &a2, &c1, &c2, &parallel, &onSegments, &point);
    EXPECT_EQ(parallel, 0);
    EXPECT_EQ(onSegments, 0);
    EXPECT_EQ(point.x, 2);
    EXPECT_EQ(point.y, 0);

    const WorldPt d1{1, 0}, d2{1, 5};  // parallel to the first line
    point = WorldPt{7, 7};
    // Read y first, d is the line y = 1, parallel to a. Both flags are written, but the point
    // keeps its sentinel.
    HX_IntersectLines(Callback(), &a1, &a2, &d1, &d2, &parallel, &onSegments, &point);
    EXPECT_EQ(parallel, 1);
    EXPECT_EQ(onSegments, 0);
    EXPECT_EQ(point.x, 7) << "the point is left alone";
}
