/*
 * Tests the TransformMatrixUtils helpers on TransformMatrix, which holds a 3x3 part a00..a22 plus
 * xOff, yOff and zOff, and on Matrix4x4. Points are row vectors: rotating (1, 2, 3) by 90 degrees
 * about Z gives x = 1*a00 + 2*a10 + 3*a20 = -2. The offsets sit in row 3 of the 4x4 form.
 * ExpectMatrix and ExpectPt compare within a tolerance, where 0 demands exact equality. kGeneral
 * is a matrix that is not a rotation, with offset (3, -2, 7), and it serves as the general input
 * throughout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sdk/TransformMatrixUtils.h"

namespace {

// The twelve values are gathered in one order so that a failure names which value differs.
void ExpectMatrix(const TransformMatrix& actual, const TransformMatrix& expected, double tolerance = 1e-12) {
    const double a[12] = {actual.a00, actual.a01, actual.a02, actual.a10, actual.a11, actual.a12,
                          actual.a20, actual.a21, actual.a22, actual.xOff, actual.yOff, actual.zOff};
    const double e[12] = {expected.a00, expected.a01, expected.a02, expected.a10, expected.a11, expected.a12,
                          expected.a20, expected.a21, expected.a22, expected.xOff, expected.yOff, expected.zOff};
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(a[i], e[i], tolerance) << "value " << i;
}

void ExpectPt(const WorldPt3& actual, double x, double y, double z, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

TransformMatrix Identity() {
    TransformMatrix m;
    return FillIdentityMatrix(m);
}

// Its 3x3 part is not orthonormal, so IsRotationMatrix rejects it, and its inverse is a real
// computation.
const TransformMatrix kGeneral{0.8, 0.6, 0.1, -0.5, 0.9, 0.3, 0.2, -0.4, 1.5, 3, -2, 7};

}  // namespace

TEST(TransformMatrixUtilsTest, IdentityConversionsAndComparisons) {
    // The identity is one shared object, since both calls return the same pointer.
    EXPECT_EQ(GetIdentityMatrix(), GetIdentityMatrix());
    EXPECT_TRUE(IsIdentityMatrixExact(*GetIdentityMatrix()));
    TransformMatrix m = kGeneral;
    EXPECT_TRUE(IsIdentityMatrixExact(SetIdentityMatrix(m)));
    m.xOff = 1;
    EXPECT_FALSE(IsIdentityMatrixExact(m));
    // IsIdentity3x3Exact looks only at the 3x3 part, so an offset does not matter to it.
    EXPECT_TRUE(IsIdentity3x3Exact(m));
    EXPECT_EQ(CompareMatrices(Identity(), Identity()), 0);
    EXPECT_EQ(CompareMatrices(Identity(), m), -1);
    EXPECT_EQ(CompareMatrices(m, Identity()), 1);

    Matrix4x4 four;
    // Column 3 becomes (0, 0, 0, 1) and row 3 holds the offsets; the round trip back is exact.
    TransformMatrixToMatrix4x4(kGeneral, four);
    EXPECT_EQ(four.m[3][2], 7);
    EXPECT_EQ(four.m[1][3], 0);
    EXPECT_EQ(four.m[3][3], 1);
    TransformMatrix back;
    ExpectMatrix(Matrix4x4ToTransformMatrix(four, back), kGeneral, 0);
    Matrix4x4 identity4;
    FillIdentityMatrix4x4(identity4);
    EXPECT_EQ(identity4.m[2][2], 1);
    EXPECT_EQ(identity4.m[3][0], 0);
    ExpectMatrix(CopyMatrix(kGeneral, m), kGeneral, 0);

    TransformMatrix rotation;
    EXPECT_TRUE(IsRotationMatrix(SetAxisRotation(kAxisY, 37, rotation)));
    EXPECT_FALSE(IsRotationMatrix(kGeneral));
}

TEST(TransformMatrixUtilsTest, PointsAndVectorsBothWays) {
    TransformMatrix m;
    // Z by 90 degrees maps (x, y, z) to (-y, x, z), and the translation then adds (10, 20, 30).
    SetAxisRotation(kAxisZ, 90, m);
    TranslateMatrix(m, 10, 20, 30);
    WorldPt3 out;
    // (1, 2, 3) rotates to (-2, 1, 3) and moves to (8, 21, 33); vectors skip the offset, leaving
    // (-2, 1, 3).
    ExpectPt(TransformPoint3D(WorldPt3{1, 2, 3}, m, out), 8, 21, 33, 0);
    ExpectPt(InverseTransformPoint3D(out, m, out), 1, 2, 3, 0);
    ExpectPt(TransformVector3D(WorldPt3{1, 2, 3}, m, out), -2, 1, 3, 0);
    ExpectPt(InverseTransformVector3D(out, m, out), 1, 2, 3, 0);
    Matrix4x4 four;
    TransformMatrixToMatrix4x4(m, four);
    ExpectPt(TransformPoint3D(WorldPt3{1, 2, 3}, four, out), 8, 21, 33, 0);
    ExpectPt(InverseTransformPoint3D(out, four, out), 1, 2, 3, 0);
    ExpectPt(TransformVector3D(WorldPt3{1, 0, 0}, four, out), 0, 1, 0, 0);
    ExpectPt(InverseTransformVector3D(out, four, out), 1, 0, 0, 0);

    WorldPt flat;
    TransformPoint3DToWorldPt(WorldPt3{1, 2, 3}, m, flat);
    EXPECT_EQ(flat.x, 8);
    EXPECT_EQ(flat.y, 21);
    TransformWorldPt(WorldPt{2, 1}, m, flat);  // (1, 2) at z = 0
    EXPECT_EQ(flat.x, 8);
    EXPECT_EQ(flat.y, 21);
    InverseTransformWorldPt(flat, m, flat);
    EXPECT_EQ(flat.x, 1);
    EXPECT_EQ(flat.y, 2);
    // The rotation sends (1, 0) to (0, 1), so its inverse sends (0, 1) back to (1, 0), with no
    // offset applied to a vector.
    InverseTransformWorldVector(WorldPt{1, 0}, m, flat);  // the vector (0, 1)
    EXPECT_EQ(flat.x, 1);
    EXPECT_EQ(flat.y, 0);

    WorldPt3 corners[8];
    // The bits of i give x, y and z, so corner 3 is (1, 1, 0), which maps to (-1 + 10, 1 + 20,
    // 30).
    for (int i = 0; i < 8; ++i) corners[i] = WorldPt3{double(i & 1), double((i >> 1) & 1), double(i >> 2)};
    TransformEightPoints3D(corners, m);
    ExpectPt(corners[3], 9, 21, 30, 0);
    InverseTransformEightPoints3D(corners, m);
    ExpectPt(corners[7], 1, 1, 1, 0);
}

TEST(TransformMatrixUtilsTest, ProductCleansTheRotationButNotTheOffset) {
    // Row 0 of the product is (1e-7 * 1e-7, 1e-7, 0); the offset (1e-14, 0, 0) passes through.
    const TransformMatrix a{0, 1e-7, 0, 0, 1, 0, 0, 0, 1, 1e-14, 0, 0};
    const TransformMatrix b{1, 0, 0, 1e-7, 1, 0, 0, 0, 1, 0, 0, 0};
    TransformMatrix result;
    // The 1e-14 in the 3x3 part of the product is zeroed, while 1e-7 and the equal offset survive.
    MultiplyMatrices(a, b, result);
    EXPECT_EQ(result.a00, 0) << "cleaned";
    EXPECT_EQ(result.a01, 1e-7);
    EXPECT_EQ(result.xOff, 1e-14) << "the offset is kept";
}

TEST(TransformMatrixUtilsTest, ProductIntoOneOfItsOperands) {
    TransformMatrix expected, twist;
    SetAxisRotation(kAxisX, 30, twist);
    MultiplyMatrices(kGeneral, twist, expected);
    TransformMatrix a = kGeneral;
    // The result may be the left operand, the right one or both, and must equal the product
    // written to a separate matrix exactly.
    MultiplyMatrices(a, twist, a);
    ExpectMatrix(a, expected, 0);
    TransformMatrix b = twist;
    MultiplyMatrices(kGeneral, b, b);
    ExpectMatrix(b, expected, 0);
    TransformMatrix square, both = kGeneral;
    MultiplyMatrices(kGeneral, kGeneral, square);
    MultiplyMatrices(both, both, both);
    ExpectMatrix(both, square, 0);

    Matrix4x4 m, product;
    TransformMatrixToMatrix4x4(kGeneral, m);
    MultiplyMatrix4x4(m, m, product);
    MultiplyMatrix4x4(m, m, m);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(m.m[i][j], product.m[i][j]);
}

TEST(TransformMatrixUtilsTest, InverseOfAffineMatrices) {
    TransformMatrix inverse, product;
    InvertMatrix(kGeneral, inverse);
    // Multiplying by the inverse gives the identity within 1e-12.
    ExpectMatrix(MultiplyMatrices(kGeneral, inverse, product), Identity());
    TransformMatrix small{1e-3, 0, 0, 0, 1e-3, 0, 0, 0, 1e-3, 1, 1, 1};
    InvertMatrix(small, inverse);
    // A scale of 1e-3 with offset 1 inverts to a scale of 1e3 with offset -1e3.
    ExpectMatrix(inverse, TransformMatrix{1e3, 0, 0, 0, 1e3, 0, 0, 0, 1e3, -1e3, -1e3, -1e3}, 1e-9);

    const TransformMatrix zeroRow{1, 2, 3, 0, 0, 0, 4, 5, 6, 7, 8, 9};
    // The singular zeroRow gives an output equal to the source.
    InvertMatrix(zeroRow, inverse);
    ExpectMatrix(inverse, zeroRow, 0);
    Matrix4x4 source, destination;
    TransformMatrixToMatrix4x4(zeroRow, source);
    FillIdentityMatrix4x4(destination);
    InvertMatrix4x4(source, destination);
    EXPECT_EQ(destination.m[0][0], 1) << "a singular source leaves the destination untouched";
    TransformMatrixToMatrix4x4(kGeneral, source);
    // The 4x4 inverse works in place and agrees exactly with the TransformMatrix inverse.
    InvertMatrix4x4(source, source);
    EXPECT_EQ(source.m[3][3], 1);
    Matrix4x4ToTransformMatrix(source, product);
    InvertMatrix(kGeneral, inverse);
    {
        SCOPED_TRACE("in place");
        ExpectMatrix(product, inverse, 0);
    }
}

TEST(TransformMatrixUtilsTest, PrincipalRotationsAreCleanAtRightAngles) {
    TransformMatrix m;
    SetAxisRotation(kAxisZ, 90, m);
    // At right angles the sine and cosine entries are exactly 0 and 1, with no rounding residue.
    EXPECT_EQ(m.a00, 0);
    EXPECT_EQ(m.a01, 1);
    EXPECT_EQ(m.a10, -1);
    EXPECT_EQ(m.a11, 0);
    // Codes 0, 4 and -1 are not axes, and each gives the identity.
    for (int16_t code : {int16_t(0), int16_t(4), int16_t(-1)}) EXPECT_TRUE(IsIdentityMatrixExact(SetAxisRotation(code, 30, m)));
    WorldPt3 out;
    ExpectPt(TransformPoint3D(WorldPt3{0, 1, 0}, SetAxisRotation(kAxisX, 90, m), out), 0, 0, 1, 0);
    ExpectPt(TransformPoint3D(WorldPt3{0, 0, 1}, SetAxisRotation(kAxisY, 90, m), out), 1, 0, 0, 0);

    SetAxisRotationAboutPoint(kAxisZ, 90, WorldPt3{1, 1, 0}, m);
    // About (1, 1, 0), the point (2, 1) is 1 along x from the centre, turns to 1 along y and lands
    // at (1, 2), with z unchanged.
    ExpectPt(TransformPoint3D(WorldPt3{2, 1, 5}, m, out), 1, 2, 5);
    TransformMatrix moved = Identity();
    TranslateMatrix(moved, 0, 0, 3);
    RotateMatrixAboutPoint2D(180, WorldPt{1, 1}, moved);
    // The half turn about (1, 1) sends the origin to (2, 2) while keeping the earlier lift of 3 in
    // z.
    ExpectPt(TransformPoint3D(WorldPt3{0, 0, 0}, moved, out), 2, 2, 3);
}

TEST(TransformMatrixUtilsTest, AxisAngleRotationUsesTheAxisDirectionOnly) {
    TransformMatrix m;
    EXPECT_TRUE(IsIdentityMatrixExact(SetAxisAngleRotation(WorldPt3{3, 4, 5}, 0, m)));
    // A zero angle or a zero axis gives the exact identity.
    EXPECT_TRUE(IsIdentityMatrixExact(SetAxisAngleRotation(WorldPt3{0, 0, 0}, 40, m))) << "a zero axis";
    TransformMatrix principal, unit, longer;
    SetAxisRotation(kAxisZ, 25, principal);
    ExpectMatrix(SetAxisAngleRotation(WorldPt3{0, 0, 1}, 25, unit), principal);
    {
        SCOPED_TRACE("not a scaled matrix");
        ExpectMatrix(SetAxisAngleRotation(WorldPt3{0, 0, 7}, 25, longer), principal);
    }
    SetAxisAngleRotation(WorldPt3{1, 2, 2}, 70, m);
    EXPECT_TRUE(IsRotationMatrix(m));
    WorldPt3 out;
    {
        SCOPED_TRACE("the axis stays put");
        ExpectPt(TransformPoint3D(WorldPt3{1, 2, 2}, m, out), 1, 2, 2);
    }
    Matrix4x4 four;
    SetAxisAngleRotation4x4(WorldPt3{0, 0, 7}, 25, four);
    TransformMatrix fromFour;
    ExpectMatrix(Matrix4x4ToTransformMatrix(four, fromFour), principal);
    // The 4x4 form carries the same 3x3 part and 1 in the corner.
    EXPECT_EQ(four.m[3][3], 1);
}

TEST(TransformMatrixUtilsTest, RotationsAboutAPointAndMirrors) {
    TransformMatrix m = Identity();
    const WorldPt3 centre{1, 2, 3};
    // Codes Z, 0 and X with angles 90, 45 and 90 give Z 90 followed by X 90, both about the
    // centre. The final true replaces m, while false below multiplies onto what m already holds.
    SetRotationsAboutPoint(m, kAxisZ, 0, kAxisX, 90, 45, 90, centre, true);
    TransformMatrix z, x, expected, step;
    SetAxisRotationAboutPoint(kAxisZ, 90, centre, z);
    SetAxisRotationAboutPoint(kAxisX, 90, centre, x);
    {
        SCOPED_TRACE("the middle rotation with code 0 is skipped");
        ExpectMatrix(m, MultiplyMatrices(z, x, expected));
    }
    TransformMatrix appended = kGeneral;
    SetRotationsAboutPoint(appended, kAxisZ, 0, kAxisX, 90, 45, 90, centre, false);
    ExpectMatrix(appended, MultiplyMatrices(kGeneral, expected, step));

    WorldPt3 out;
    SetMirror(kAxisY, WorldPt{0, 5}, m);
    // Mirroring in x about 5 sends 7 to 10 - 7 = 3.
    ExpectPt(TransformPoint3D(WorldPt3{7, 1, 0}, m, out), 3, 1, 0);
    SetMirror(kAxisX, WorldPt{2, 0}, m);
    // Mirroring in y about 2 sends 1 to 4 - 1 = 3; a Z code gives the identity.
    ExpectPt(TransformPoint3D(WorldPt3{7, 1, 0}, m, out), 7, 3, 0);
    EXPECT_TRUE(IsIdentityMatrixExact(SetMirror(kAxisZ, WorldPt{2, 2}, m)));
}

TEST(TransformMatrixUtilsTest, EulerAnglesRebuildTheRotation) {
    double x, y, z;
    GetEulerAngles(Identity(), x, y, z);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 0);
    TransformMatrix m;
    GetEulerAngles(SetAxisRotation(kAxisZ, -30, m), x, y, z);
    // Angles come back in 0..360, so -30 reads as 330.
    EXPECT_NEAR(z, 330, 1e-12);
    GetEulerAngles(SetAxisRotation(kAxisY, 90, m), x, y, z);
    // At exactly 90 degrees about Y, x and z come back as 0.
    EXPECT_EQ(y, 90);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(z, 0);

    TransformMatrix rotation = Identity();
    // Rotations Z 200, Y 40 and X 310 come back as x, y and z, and rebuilding in the same axis
    // order with z, y and x reproduces the matrix.
    SetRotationsAboutPoint(rotation, kAxisZ, kAxisY, kAxisX, 200, 40, 310, WorldPt3{0, 0, 0}, true);
    GetEulerAngles(rotation, x, y, z);
    TransformMatrix rebuilt = Identity();
    SetRotationsAboutPoint(rebuilt, kAxisZ, kAxisY, kAxisX, z, y, x, WorldPt3{0, 0, 0}, true);
    ExpectMatrix(rebuilt, rotation);

    // An entry a rounding step beyond 1 still names 90 degrees.
    TransformMatrix beyond{0, 1, 0, -1, 0, 0, std::nextafter(1.0, 2.0), 0, 0, 0, 0, 0};
    GetEulerAngles(beyond, x, y, z);
    EXPECT_EQ(y, 90);
    EXPECT_FALSE(std::isnan(z));
}

TEST(TransformMatrixUtilsTest, OrthonormalFramesFromDirections) {
    WorldPt3 u{1, 0, 0}, v{1, 0.001, 0}, w{7, 7, 7};
    // Directions nearly parallel, or a zero u, fail and leave w untouched.
    EXPECT_FALSE(MakeOrthonormalAxes(u, v, w, false)) << "nearly parallel";
    ExpectPt(w, 7, 7, 7, 0);
    u = WorldPt3{0, 0, 0};
    EXPECT_FALSE(MakeOrthonormalAxes(u, v, w, true));
    u = WorldPt3{2, 0, 0};
    v = WorldPt3{1, 1, 0};
    // With false, u is normalized, v is made perpendicular to it, and w becomes their cross
    // product.
    ASSERT_TRUE(MakeOrthonormalAxes(u, v, w, false));
    ExpectPt(u, 1, 0, 0);
    ExpectPt(v, 0, 1, 0);
    ExpectPt(w, 0, 0, 1);
    u = WorldPt3{2, 0, 0};
    v = WorldPt3{1, 1, 0};
    // With true, u is the one adjusted: it ends up perpendicular to v, at (sqrt 0.5, -sqrt 0.5,
    // 0).
    ASSERT_TRUE(MakeOrthonormalAxes(u, v, w, true));
    ExpectPt(u, std::sqrt(0.5), -std::sqrt(0.5), 0);
    ExpectPt(w, 0, 0, 1);

    TransformMatrix m = kGeneral;
    const WorldPt3 x{0, 2, 0}, y{-1, 1, 0}, zAxis{0, 0, 3};
    ASSERT_TRUE(SetMatrixFromXAndYAxes(x, y, m));
    {
        SCOPED_TRACE("directions in the columns");
        // x (0, 2, 0) normalizes into column 0. y (-1, 1, 0) loses its part along x and becomes
        // (-1, 0, 0) in column 1. The offsets (3, -2, 7) are kept.
        ExpectMatrix(m, TransformMatrix{0, -1, 0, 1, 0, 0, 0, 0, 1, 3, -2, 7});
    }
    EXPECT_EQ(x.y, 2) << "inputs untouched";
    // The second direction loses its part along z: (1, 0, 1) becomes (1, 0, 0) and (0, 5, 5)
    // becomes (0, 1, 0), giving the identity 3x3 part.
    ASSERT_TRUE(SetMatrixFromZAndXAxes(zAxis, WorldPt3{1, 0, 1}, m));
    ExpectMatrix(m, TransformMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 3, -2, 7});
    ASSERT_TRUE(SetMatrixFromZAndYAxes(zAxis, WorldPt3{0, 5, 5}, m));
    ExpectMatrix(m, TransformMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 3, -2, 7});
    const TransformMatrix before = m;
    // A y parallel to z fails and leaves m unchanged.
    EXPECT_FALSE(SetMatrixFromZAndYAxes(zAxis, WorldPt3{0, 0, -1}, m));
    ExpectMatrix(m, before, 0);

    TransformMatrix skewed{2, 0, 0, 1, 1, 0, 0, 0, 0, 5, 5, 5};
    // Rows are normalized and made perpendicular in order: (2, 0, 0) becomes (1, 0, 0) and (1, 1,
    // 0) becomes (0, 1, 0). The offsets are untouched.
    OrthonormalizeMatrix(skewed);
    {
        SCOPED_TRACE("a zero row stays zero");
        ExpectMatrix(skewed, TransformMatrix{1, 0, 0, 0, 1, 0, 0, 0, 0, 5, 5, 5});
    }
}

TEST(TransformMatrixUtilsTest, ColumnsAndTheFitToThreePairs) {
    WorldPt3 c0, c1, c2;
    // Column 1 is (a01, a11, a21).
    GetMatrixColumns(kGeneral, c0, c1, c2);
    ExpectPt(c1, 0.6, 0.9, -0.4, 0);
    TransformMatrix m = Identity();
    // Only the 3x3 part is written; m keeps its zero offset.
    SetMatrixColumns(m, c0, c1, c2);
    ExpectMatrix(m, TransformMatrix{0.8, 0.6, 0.1, -0.5, 0.9, 0.3, 0.2, -0.4, 1.5, 0, 0, 0}, 0);

    const WorldPt3 a1{0, 0, 0}, a2{1, 0, 0}, a3{0, 1, 0};
    WorldPt3 b1, b2, b3;
    TransformPoint3D(a1, kGeneral, b1);
    TransformPoint3D(a2, kGeneral, b2);
    TransformPoint3D(a3, kGeneral, b3);
    TransformMatrix fitted;
    // The source points are not collinear, so the fit must reproduce kGeneral on each of them.
    ASSERT_TRUE(FitMatrixToPoints(fitted, a1, a2, a3, b1, b2, b3));
    WorldPt3 out;
    for (const WorldPt3* p : {&a1, &a2, &a3}) {
        WorldPt3 expected;
        TransformPoint3D(*p, kGeneral, expected);
        ExpectPt(TransformPoint3D(*p, fitted, out), expected.x, expected.y, expected.z);
    }
    fitted = kGeneral;
    // Collinear source points fail and reset fitted to the identity.
    EXPECT_FALSE(FitMatrixToPoints(fitted, a1, a2, WorldPt3{2, 0, 0}, b1, b2, b3));
    EXPECT_TRUE(IsIdentityMatrixExact(fitted));
}
