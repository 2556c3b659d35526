/*
 * Checks KVPoint3D, the 3-D point and vector type. It covers conversion to and from WorldPt3,
 * whose brace order is x, y, z, and mixing with KVPoint2D. It also covers cross and dot products,
 * tolerant equality and the 2-D comparisons that ignore z. The remaining tests cover triangle
 * areas, circumcircles, collinearity, plane and triangle membership, and the KVLine3D that
 * GetLongestSide returns.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/math/KVLine3D.h"
#include "foundation/math/KVPoint3D.h"

using namespace KVFC::Math;

namespace {
void ExpectNear(const KVPoint3D& actual, double x, double y, double z, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}
}  // namespace

TEST(KVPoint3DTest, ConversionsAndMixedArithmetic) {
    KVPoint3D p(5, 6, 7);
    const WorldPt3& record = p.GetWorldPt3();
    EXPECT_EQ(record.x, 5);
    EXPECT_EQ(record.z, 7);
    // += KVPoint2D adds to x and y and keeps z. Assigning a KVPoint2D sets z to 0: (6, 8, 7) keeps
    // z = 7, then assignment gives (1, 2, 0).
    p += KVPoint2D(1, 2);
    ExpectNear(p, 6, 8, 7, 0);
    p = KVPoint2D(1, 2);
    ExpectNear(p, 1, 2, 0, 0);
    ExpectNear(KVPoint3D(KVPoint2D(3, 4), 5), 3, 4, 5, 0);
    ExpectNear(KVPoint3D(WorldPt3{1, 2, 3}), 1, 2, 3, 0);
    ExpectNear(-KVPoint3D(1, 2, 3), -1, -2, -3, 0);
    // ToPoint2D drops z and compares with the 2-D tolerant equality.
    EXPECT_EQ(KVPoint3D(1, 2, 3).ToPoint2D(), KVPoint2D(1, 2));
}

TEST(KVPoint3DTest, ProductsLengthsAndComparisons) {
    ExpectNear(KVPoint3D(1, 0, 0).CrossProduct(KVPoint3D(0, 1, 0)), 0, 0, 1, 0);
    KVPoint3D v(0, 1, 0);
    // CrossWith replaces the vector with its cross product with the argument: y × z = x.
    v.CrossWith(KVPoint3D(0, 0, 1));
    ExpectNear(v, 1, 0, 0, 0);
    EXPECT_EQ(KVPoint3D(1, 2, 3).DotProduct(KVPoint3D(4, 5, 6)), 32);
    EXPECT_EQ(KVPoint3D(2, 3, 6).GetLength(), 7);
    // The zero vector normalises to zero instead of dividing by a zero length.
    ExpectNear(KVPoint3D(0, 0, 0).GetNormalized(), 0, 0, 0, 0);
    ExpectNear(KVPoint3D(0, 0, 4).GetNormalized(), 0, 0, 1, 0);
    // Equality uses the same squared-distance bound as in 2-D: 5e-15 counts as equal, 1e-14 does
    // not.
    EXPECT_TRUE(KVPoint3D(0, 0, 0) == KVPoint3D(5e-8, 5e-8, 0));
    EXPECT_FALSE(KVPoint3D(0, 0, 0) == KVPoint3D(1e-7, 0, 0));
    // The 2-D comparisons ignore z, even a difference of 50.
    EXPECT_TRUE(KVPoint3D(1, 2, 0).IsEqual2D(KVPoint3D(1, 2, 50)));
    EXPECT_TRUE(KVPoint3D(1, 2, 0).IsNotEqual2D(KVPoint3D(1, 3, 0)));
    EXPECT_TRUE(KVPoint3D(0, 0, 0).IsNear2D(KVPoint3D(0.3, 0.4, 9), 0.51));
}

TEST(KVPoint3DTest, TriangleAreasAndCircles) {
    // GetSignedTriangleArea takes nine coordinates, three per corner. Swapping the last two
    // corners flips the sign.
    EXPECT_EQ(KVPoint3D::GetSignedTriangleArea(0, 0, 0, 1, 0, 0, 0, 1, 0), 0.5);
    EXPECT_EQ(KVPoint3D::GetSignedTriangleArea(0, 0, 0, 0, 1, 0, 1, 0, 0), -0.5);
    // The unsigned area also works off the xy plane: legs of 2 in the yz plane give 2.
    EXPECT_EQ(KVPoint3D::GetTriangleArea(KVPoint3D(0, 0, 0), KVPoint3D(0, 2, 0), KVPoint3D(0, 0, 2)), 2);

    KVPoint3D centre;
    double squaredRadius = 0;
    // The member form uses the point itself as the first corner. The centre (0, 1, 1) is the
    // hypotenuse midpoint, with squared radius 2.
    ASSERT_TRUE(KVPoint3D(0, 0, 0).GetCircumcircle(KVPoint3D(0, 2, 0), KVPoint3D(0, 0, 2), centre, squaredRadius));
    ExpectNear(centre, 0, 1, 1);
    EXPECT_NEAR(squaredRadius, 2, 1e-12);
    // Collinear corners have no circumcircle.
    EXPECT_FALSE(KVPoint3D(0, 0, 0).GetCircumcircle(KVPoint3D(1, 1, 1), KVPoint3D(2, 2, 2), centre, squaredRadius));
    double ratio = 0;
    // The equilateral triangle of side 2, lifted to z = 1, still gives a squared-radius ratio of
    // 4.
    ASSERT_TRUE(KVPoint3D::GetRadiusRatio(KVPoint3D(0, 0, 1), KVPoint3D(2, 0, 1), KVPoint3D(1, std::sqrt(3.0), 1), ratio));
    EXPECT_NEAR(ratio, 4, 1e-12);
}

TEST(KVPoint3DTest, CollinearityAndPlanes) {
    EXPECT_TRUE(KVPoint3D(-1, -1, -1).IsCollinear(KVPoint3D(0, 0, 0), KVPoint3D(3, 3, 3), 1e-9));
    // Moving the last point 0.1 in z takes it off the diagonal by far more than 1e-9.
    EXPECT_FALSE(KVPoint3D(-1, -1, -1).IsCollinear(KVPoint3D(0, 0, 0), KVPoint3D(3, 3, 3.1), 1e-9));
    // u and w have no z part, so the plane through (1, 1, 5) is z = 5. The scale of w does not
    // matter.
    const KVPoint3D origin(1, 1, 5), u(1, 0, 0), w(0, 3, 0);
    EXPECT_TRUE(KVPoint3D(10, -4, 5).IsOnPlane(origin, u, w, 1e-7, 1e-7));
    EXPECT_TRUE(KVPoint3D(1, 1, 5 + 5e-8).IsOnPlane(origin, u, w, 1e-7, 1e-7)) << "within the distance of the origin";
    // A point 0.1 above the plane fails the 1e-7 tolerance.
    EXPECT_FALSE(KVPoint3D(10, -4, 5.1).IsOnPlane(origin, u, w, 1e-7, 1e-7));
}

TEST(KVPoint3DTest, PointInTriangle) {
    const KVPoint3D p(0, 0, 0), q(3, 0, 0), r(0, 3, 3);
    // The centroid passes, and so does a corner. A point outside the edges fails, and so does one
    // lifted off the plane.
    EXPECT_TRUE(((p + q + r) / 3).IsInTriangle(p, q, r, 1e-7, 1e-7));
    EXPECT_TRUE(q.IsInTriangle(p, q, r, 1e-7, 1e-7)) << "a corner";
    EXPECT_FALSE(KVPoint3D(2, 2, 2).IsInTriangle(p, q, r, 1e-7, 1e-7));
    EXPECT_FALSE(((p + q + r) / 3 + KVPoint3D(0, 0, 1)).IsInTriangle(p, q, r, 1e-7, 1e-7)) << "off the plane";

    // Degenerate: three collinear corners are their longest side, one point is itself.
    const KVPoint3D a(0, 0, 0), b(1, 1, 1), c(4, 4, 4);
    // (2, 2, 2) lies on a-c, the longest side, while (5, 5, 5) lies past c.
    EXPECT_TRUE(KVPoint3D(2, 2, 2).IsInTriangle(a, b, c, 1e-7, 1e-7));
    EXPECT_FALSE(KVPoint3D(5, 5, 5).IsInTriangle(a, b, c, 1e-7, 1e-7));
    // With all three corners at b, only b itself is inside.
    EXPECT_TRUE(KVPoint3D(1, 1, 1).IsInTriangle(b, b, b, 1e-7, 1e-7));
    EXPECT_FALSE(KVPoint3D(1, 1, 1.1).IsInTriangle(b, b, b, 1e-7, 1e-7));
}

TEST(KVPoint3DTest, PointInTheMiddleOfAnEdgeSurvivesRounding) {
    // The unit vectors towards the edge's ends are opposite; their dot product rounds to
    // -1.0000000000000002, beyond the domain of acos.
    const KVPoint3D p(0.1, 0.3, 0.7), q(1.9, 2.3 + 0.01, -0.4), r(0, 3, 1);
    const KVPoint3D middle = p + (q - p) * 0.5;
    // The assertion confirms these inputs really hit the rounding case. The midpoint must still be
    // accepted with the second tolerance at 1e-6.
    ASSERT_LT((p - middle).GetNormalized().DotProduct((q - middle).GetNormalized()), -1.0);
    EXPECT_TRUE(middle.IsInTriangle(p, q, r, 1e-7, 1e-6));
}

TEST(KVPoint3DTest, LongestSide) {
    const KVPoint3D p(1, 0, 0), q(0, 1, 0), r(0, 0, 1);
    // The sides run p to q, q to r and r to p, and the returned line keeps that direction. On a
    // tie the last side wins.
    KVLine3D side = KVPoint3D::GetLongestSide(p, q, r);
    EXPECT_EQ(side.GetStart(), r) << "all sides equal: from the third point to the first";
    EXPECT_EQ(side.GetEnd(), p);
    // The longest side here is (0, 0, 0) to (5, 0, 0), running from p to q, so it ends at q.
    side = KVPoint3D::GetLongestSide(KVPoint3D(0, 0, 0), KVPoint3D(5, 0, 0), KVPoint3D(1, 1, 0));
    EXPECT_EQ(side.GetEnd(), KVPoint3D(5, 0, 0));
    // With the corners rotated, the longest side runs from q to r and starts at (0, 0, 0).
    side = KVPoint3D::GetLongestSide(KVPoint3D(1, 1, 0), KVPoint3D(0, 0, 0), KVPoint3D(5, 0, 0));
    EXPECT_EQ(side.GetStart(), KVPoint3D(0, 0, 0));
}
