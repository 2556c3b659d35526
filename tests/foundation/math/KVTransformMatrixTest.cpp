/*
 * Tests KVTransformMatrix, an affine 3D transform whose 3x3 part and offset sit in a
 * TransformMatrix of twelve values, in row order a00 to a22 and then xOff, yOff, zOff. In a
 * product the left matrix acts first, so (a * b) maps p to b(a(p)). The world operations
 * (rotations, Translate, Scale and the about-point forms) multiply a new matrix on the right so it
 * acts after the existing transform, while the Local forms multiply it on the left. The tests also
 * cover inversion and singular input, axis-angle rotation, building an axis frame, mirroring,
 * inverse mapping of points and fitting a matrix to point triples.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/math/KVTransformMatrix.h"

using namespace KVFC::Math;

namespace {

void ExpectNear(const KVPoint3D& actual, double x, double y, double z, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

// Both structs are flattened in the same order, so a failure message names the index; indices 9 to
// 11 are the offset.
void ExpectMatrix(const KVTransformMatrix& actual, const KVTransformMatrix& expected, double tolerance = 1e-12) {
    const TransformMatrix& a = actual.GetTransformMatrix();
    const TransformMatrix& e = expected.GetTransformMatrix();
    const double av[12] = {a.a00, a.a01, a.a02, a.a10, a.a11, a.a12, a.a20, a.a21, a.a22, a.xOff, a.yOff, a.zOff};
    const double ev[12] = {e.a00, e.a01, e.a02, e.a10, e.a11, e.a12, e.a20, e.a21, e.a22, e.xOff, e.yOff, e.zOff};
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(av[i], ev[i], tolerance) << "value " << i;
}

// A general affine matrix: rotated, sheared, scaled and moved.
KVTransformMatrix General() {
    // The 3x3 part is not orthogonal, so the tests cover shear and uneven scale as well as
    // rotation.
    return KVTransformMatrix(TransformMatrix{0.8, 0.6, 0.1, -0.5, 0.9, 0.3, 0.2, -0.4, 1.5, 3, -2, 7});
}

// A point argument builds a pure translation: (1, 2, 3) moved by (10, 0, 0) becomes (11, 2, 3).
KVTransformMatrix Translation(double x, double y, double z) { return KVTransformMatrix(KVPoint3D(x, y, z)); }

}  // namespace

TEST(KVTransformMatrixTest, ConstructionAndAccess) {
    EXPECT_TRUE(KVTransformMatrix().IsIdentity());
    ExpectNear(Translation(10, 0, 0).TransformPoint(KVPoint3D(1, 2, 3)), 11, 2, 3);
    ExpectNear(KVTransformMatrix(2, 3, 4).TransformPoint(KVPoint3D(1, 1, 1)), 2, 3, 4);
    const KVPoint3D u(1, 2, 3), v(4, 5, 6), w(7, 8, 9), offset(-1, -2, -3);
    // With false the vectors become the rows, returned unchanged by the axis getters, and the
    // offset is stored. With true and no offset, GetXAxis returns the first components (1, 4, 7)
    // and the offset is zero.
    const KVTransformMatrix rows(u, v, w, offset, false);
    EXPECT_EQ(rows.GetXAxis(), u);
    EXPECT_EQ(rows.GetZAxis(), w);
    EXPECT_EQ(rows.GetOffset(), offset);
    const KVTransformMatrix columns(u, v, w, true);
    EXPECT_EQ(columns.GetXAxis(), KVPoint3D(1, 4, 7));
    EXPECT_EQ(columns.GetOffset(), KVPoint3D(0, 0, 0));
    KVTransformMatrix m;
    m.SetYAxis(0, 2, 0);
    m.SetOffset(1, 1, 1);
    // The y axis becomes (0, 2, 0) and the offset (1, 1, 1), so (1, 1) maps to x = 1 + 1 = 2 and y
    // = 1 * 2 + 1 = 3.
    EXPECT_EQ(m.TransformPoint2D(KVPoint2D(1, 1)), KVPoint2D(2, 3));
    EXPECT_EQ(m.GetTransformMatrixRef().a11, 2);
}

TEST(KVTransformMatrixTest, ProductAppliesTheLeftMatrixFirst) {
    const KVTransformMatrix move = Translation(1, 0, 0), scale(2, 2, 2);
    // Move first: the origin goes to (1, 0, 0), then scaling doubles it to (2, 0, 0). Scale first:
    // the origin stays put, then the move gives (1, 0, 0).
    ExpectNear((move * scale).TransformPoint(KVPoint3D()), 2, 0, 0);
    ExpectNear((scale * move).TransformPoint(KVPoint3D()), 1, 0, 0);
    const KVPoint3D p(1, -2, 0.5);
    const KVTransformMatrix g = General();
    const KVPoint3D expected = scale.TransformPoint(g.TransformPoint(p));
    ExpectNear((g * scale).TransformPoint(p), expected.x, expected.y, expected.z);
}

TEST(KVTransformMatrixTest, ProductWithItself) {
    KVTransformMatrix m = General();
    // m *= m uses the same object on both sides, and the zero tolerance requires the in-place
    // product to equal the product of two copies exactly.
    const KVTransformMatrix expected = KVTransformMatrix(m) * KVTransformMatrix(m);
    m *= m;
    ExpectMatrix(m, expected, 0);
}

TEST(KVTransformMatrixTest, InverseOfScalings) {
    // The inverse scales by (0.5, 0.25, 0.125) and negates the scaled offset: -2 * 0.5 = -4 * 0.25
    // = -8 * 0.125 = -1.
    KVTransformMatrix m(2, 4, 8);
    m.SetOffset(2, 4, 8);
    EXPECT_TRUE(m.Invert());
    KVTransformMatrix expected(0.5, 0.25, 0.125);
    expected.SetOffset(-1, -1, -1);
    ExpectMatrix(m, expected);

    // Small but regular: the singularity test is relative to the matrix's own scale.
    for (double s : {1e-3, 1e-6, 1e5}) {
        KVTransformMatrix small(s, s, s);
        EXPECT_TRUE(small.Invert()) << s;
        // The tolerance grows with the inverse: s = 1e-3 gives entries of 1000 and a tolerance of
        // 1e-9.
        ExpectMatrix(small, KVTransformMatrix(1 / s, 1 / s, 1 / s), 1e-12 / s);
    }
}

TEST(KVTransformMatrixTest, InverseUndoesAGeneralMatrix) {
    const KVTransformMatrix g = General();
    ExpectMatrix(g * g.GetInverse(), KVTransformMatrix());
    ExpectMatrix(g.GetInverse() * g, KVTransformMatrix());
}

TEST(KVTransformMatrixTest, SingularMatrixIsReportedAndTransposed) {
    // All three rows are equal, so the matrix is singular. Invert returns false, transposes the
    // 3x3 part and leaves the offset (4, 5, 6) unchanged, with no rounding.
    KVTransformMatrix m(TransformMatrix{1, 2, 3, 1, 2, 3, 1, 2, 3, 4, 5, 6});
    EXPECT_FALSE(m.Invert());
    ExpectMatrix(m, KVTransformMatrix(TransformMatrix{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 5, 6}), 0);
    KVTransformMatrix zero(TransformMatrix{});
    EXPECT_FALSE(zero.Invert());
}

TEST(KVTransformMatrixTest, WorldAndLocalRotationsHaveOppositeSenses) {
    KVTransformMatrix m;
    // RotateAboutZ(90) maps (1, 0, 0) exactly to (0, 1, 0), while SetRotation(90) about +z maps it
    // to (0, -1, 0). InverseTransformPoint brings that back to (1, 0, 0).
    m.RotateAboutZ(90);
    ExpectNear(m.TransformPoint(KVPoint3D(1, 0, 0)), 0, 1, 0, 0);
    KVPoint3D axis(0, 0, 1);
    m.SetRotation(90, axis);
    ExpectNear(m.TransformPoint(KVPoint3D(1, 0, 0)), 0, -1, 0, 1e-15);
    ExpectNear(m.InverseTransformPoint(KVPoint3D(0, -1, 0)), 1, 0, 0, 1e-15);
}

TEST(KVTransformMatrixTest, SetRotationNormalisesTheAxisAndRefusesAZeroOne) {
    KVPoint3D axis(1, 2, 2), longer(3, 6, 6);
    KVTransformMatrix a, b;
    // SetRotation normalises its axis argument in place, so (3, 6, 6), of length 9, becomes (1/3,
    // 2/3, 2/3), and both matrices end up the same.
    a.SetRotation(40, axis);
    b.SetRotation(40, longer);
    ExpectNear(longer, 1.0 / 3, 2.0 / 3, 2.0 / 3, 1e-15);
    ExpectMatrix(a, b, 1e-15);
    EXPECT_FALSE(a.IsMirrored());
    EXPECT_NEAR(a.GetXAxis().GetLength(), 1, 1e-15) << "a rotation keeps lengths";
    {
        SCOPED_TRACE("the axis stays put");
        ExpectNear(a.TransformPoint(axis), axis.x, axis.y, axis.z, 1e-15);
    }

    KVPoint3D zero(0, 0, 0);
    KVTransformMatrix m = General();
    // A zero axis resets the whole matrix to the identity, including General's offset (3, -2, 7).
    m.SetRotation(30, zero);
    EXPECT_TRUE(m.IsIdentity());
    EXPECT_EQ(m.GetOffset(), KVPoint3D());
    KVPoint3D tiny(1e-200, 0, 0);
    // An axis of length 1e-200 still normalises to +x. A 90-degree turn takes (0, 1, 0) to (0, 0,
    // -1), the same sense as the z case above.
    m.SetRotation(90, tiny);
    {
        SCOPED_TRACE("tiny but not zero still names an axis");
        ExpectNear(m.TransformPoint(KVPoint3D(0, 1, 0)), 0, 0, -1, 1e-15);
    }
}

TEST(KVTransformMatrixTest, AppendedChangesFollowAndPrependedOnesPrecede) {
    const KVTransformMatrix g = General();
    const KVPoint3D d(1, -2, 3), c(4, 5, -6);
    // Builds a fresh matrix holding one world rotation, picked through a member-function pointer.
    auto rotation = [](void (KVTransformMatrix::*rotate)(double), double degrees) {
        KVTransformMatrix r;
        (r.*rotate)(degrees);
        return r;
    };
    struct Case {
        void (KVTransformMatrix::*world)(double);
        void (KVTransformMatrix::*local)(double);
    } cases[] = {{&KVTransformMatrix::RotateAboutX, &KVTransformMatrix::RotateAboutLocalX},
                 {&KVTransformMatrix::RotateAboutY, &KVTransformMatrix::RotateAboutLocalY},
                 {&KVTransformMatrix::RotateAboutZ, &KVTransformMatrix::RotateAboutLocalZ}};
    for (const Case& k : cases) {
        const KVTransformMatrix r = rotation(k.world, 33);
        KVTransformMatrix world = g, local = g;
        (world.*k.world)(33);
        (local.*k.local)(33);
        // The world rotation equals g * r, acting after g; the local one equals r * g, acting
        // before it.
        ExpectMatrix(world, g * r);
        ExpectMatrix(local, r * g);
    }
    KVTransformMatrix x;
    x.RotateAboutX(90);
    // World rotations of 90 degrees map exactly: RotateAboutX takes y to z, and RotateAboutY takes
    // z to x.
    ExpectNear(x.TransformPoint(KVPoint3D(0, 1, 0)), 0, 0, 1, 0);
    KVTransformMatrix y;
    y.RotateAboutY(90);
    ExpectNear(y.TransformPoint(KVPoint3D(0, 0, 1)), 1, 0, 0, 0);

    KVTransformMatrix m = g;
    m.Translate(d);
    ExpectMatrix(m, g * Translation(d.x, d.y, d.z));
    m = g;
    m.TranslateLocal(d);
    ExpectMatrix(m, Translation(d.x, d.y, d.z) * g);
    m = g;
    m.Scale(2, 3, 4);
    ExpectMatrix(m, g * KVTransformMatrix(2, 3, 4));
    m = g;
    m.ScaleAboutPoint(c, 2, 3, 4);
    // The scaling is centred on c: move c to the origin, scale, then move back, with all three
    // steps appended after g.
    ExpectMatrix(m, g * Translation(-c.x, -c.y, -c.z) * KVTransformMatrix(2, 3, 4) * Translation(c.x, c.y, c.z));
    m = g;
    m.RotateAboutPoint(c, 10, 20, 30);
    // The rotation is applied about x, then y, then z, between the two moves.
    ExpectMatrix(m, g * Translation(-c.x, -c.y, -c.z) * rotation(&KVTransformMatrix::RotateAboutX, 10) *
                        rotation(&KVTransformMatrix::RotateAboutY, 20) * rotation(&KVTransformMatrix::RotateAboutZ, 30) *
                        Translation(c.x, c.y, c.z));
}

TEST(KVTransformMatrixTest, XAxisDirectionBuildsAFrame) {
    KVTransformMatrix m = General();
    KVPoint3D x(1, 0, 0);
    // The 3x3 part is rebuilt as a frame with the given x axis while the offset stays the same; +x
    // gives the identity axes.
    m.SetXAxisDirection(x);
    EXPECT_EQ(m.GetXAxis(), KVPoint3D(1, 0, 0));
    EXPECT_EQ(m.GetYAxis(), KVPoint3D(0, 1, 0));
    EXPECT_EQ(m.GetZAxis(), KVPoint3D(0, 0, 1));
    EXPECT_EQ(m.GetOffset(), KVPoint3D(3, -2, 7)) << "offset unchanged";

    KVTransformMatrix up;
    KVPoint3D z(0, 0, 2);
    // (0, 0, 2) is normalised to (0, 0, 1), y stays (0, 1, 0), and z comes out as the cross
    // product x × y = (-1, 0, 0).
    up.SetXAxisDirection(z);
    EXPECT_EQ(z, KVPoint3D(0, 0, 1)) << "normalised in place";
    EXPECT_EQ(up.GetXAxis(), KVPoint3D(0, 0, 1));
    EXPECT_EQ(up.GetYAxis(), KVPoint3D(0, 1, 0));
    EXPECT_EQ(up.GetZAxis(), KVPoint3D(-1, 0, 0));

    up.SwapXYAxes();
    EXPECT_EQ(up.GetXAxis(), KVPoint3D(0, 1, 0));
}

TEST(KVTransformMatrixTest, MirrorEqualityAndMinors) {
    EXPECT_FALSE(KVTransformMatrix().IsMirrored());
    KVTransformMatrix mirrored;
    mirrored.SetXAxis(-1, 0, 0);
    // A negated x axis makes the matrix mirrored, and the all-zero matrix is reported as mirrored
    // too.
    EXPECT_TRUE(mirrored.IsMirrored());
    EXPECT_TRUE(KVTransformMatrix(TransformMatrix{}).IsMirrored());
    // IsIdentity accepts a small drift in a diagonal value: 5e-5 passes but 2e-4 does not.
    EXPECT_TRUE(KVTransformMatrix(1 + 5e-5, 1, 1).IsIdentity());
    EXPECT_FALSE(KVTransformMatrix(1 + 2e-4, 1, 1).IsIdentity());
    EXPECT_TRUE(General().IsEqual(General()));
    // The minor of rows 0 and 1 with columns 0 and 1 is a00 * a11 - a01 * a10 = 0.72 + 0.3 = 1.02.
    EXPECT_DOUBLE_EQ(General().GetMinor(0, 1, 0, 1), 0.8 * 0.9 - 0.6 * -0.5);
}

TEST(KVTransformMatrixTest, InverseTransformsUseTheTranspose) {
    // m is a rotation followed by a move, so its 3x3 part is orthonormal and its inverse mapping
    // must return each point it transformed.
    KVTransformMatrix m;
    m.RotateAboutZ(30);
    m.Translate(5, 6, 7);
    const KVPoint3D p(1, 2, 3);
    ExpectNear(m.InverseTransformPoint(m.TransformPoint(p)), 1, 2, 3);
    const KVPoint2D q = m.InverseTransformPoint2D(m.TransformPoint2D(KVPoint2D(1, 2)));
    EXPECT_NEAR(q.x, 1, 1e-12);
    EXPECT_NEAR(q.y, 2, 1e-12);

    std::vector<KVPoint3D> points{p, KVPoint3D(0, 0, 0)};
    m.TransformPoints(points);
    // The origin is only moved, landing on the offset (5, 6, 7).
    EXPECT_EQ(points[1], KVPoint3D(5, 6, 7));
    m.InverseTransformPoints(points);
    EXPECT_EQ(points[0], p);
    std::vector<KVPoint2D> flat{KVPoint2D(0, 0)};
    m.TransformPoints2D(flat);
    EXPECT_EQ(flat[0], KVPoint2D(5, 6));
    m.InverseTransformPoints2D(flat);
    EXPECT_EQ(flat[0], KVPoint2D(0, 0)) << "z of the offset is taken off too, then dropped";
}

TEST(KVTransformMatrixTest, FitToPoints) {
    const KVPoint3D s0(0, 0, 0), s1(1, 0, 0), s2(0, 1, 0);
    const KVTransformMatrix g = General();
    KVTransformMatrix fitted;
    // The source points are the origin and the x and y unit points, and the targets are their
    // images under g; the fitted matrix must send each source to the same place g does.
    ASSERT_TRUE(fitted.FitToPoints(s0, s1, s2, g.TransformPoint(s0), g.TransformPoint(s1), g.TransformPoint(s2)));
    for (const KVPoint3D& s : {s0, s1, s2}) {
        const KVPoint3D t = g.TransformPoint(s);
        ExpectNear(fitted.TransformPoint(s), t.x, t.y, t.z);
    }
    KVTransformMatrix failed = g;
    // The source points (0, 0, 0), (1, 0, 0) and (2, 0, 0) lie on one line, so the fit fails and
    // the matrix is reset to the identity even though it started as g.
    EXPECT_FALSE(failed.FitToPoints(s0, s1, KVPoint3D(2, 0, 0), s0, s1, s2));
    EXPECT_TRUE(failed.IsIdentity());
}

TEST(KVTransformMatrixTest, PlanarMappingLaysScaledTargetsIntoTheXZPlane) {
    // p1 lies 3 from p0 along x and p2 lies 4 from p0 along z.
    const KVPoint3D p0(1, 1, 1), p1(4, 1, 1), p2(1, 1, 5);  // a vertical plane
    for (double scale : {2.0, 1e5}) {
        KVTransformMatrix m;
        // The targets (0, 0), (1, 0) and (0, 1) are multiplied by scale. In the points' own frame,
        // distance 3 along x lands at scale on X and distance 4 along y lands at scale on Z. The
        // tolerance grows with scale.
        ASSERT_TRUE(m.FitPlanarMapping(scale, scale, p0, p1, p2, 0, 0, 1, 0, 0, 1));
        // The frame of the three points: origin p0, x towards p1, y in the plane towards p2.
        ExpectNear(m.TransformPoint(KVPoint3D(0, 0, 0)), 0, 0, 0, 1e-9 * scale);
        ExpectNear(m.TransformPoint(KVPoint3D(3, 0, 0)), scale, 0, 0, 1e-9 * scale);
        ExpectNear(m.TransformPoint(KVPoint3D(0, 4, 0)), 0, 0, scale, 1e-9 * scale);
    }
    KVTransformMatrix m;
    // The third point, p0 + 2 * (p1 - p0) = (7, 1, 1), lies on the line through p0 and p1, so the
    // fit fails and leaves the identity.
    EXPECT_FALSE(m.FitPlanarMapping(1, 1, p0, p1, p0 + (p1 - p0) * 2, 0, 0, 1, 0, 2, 0));
    EXPECT_TRUE(m.IsIdentity());
}
