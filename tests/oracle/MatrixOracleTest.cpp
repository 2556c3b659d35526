// The foundation's matrix algebra against Eigen: the affine inverse, products, the 4x4 LU solver
// and the three-point fit, on random well-conditioned matrices at scales from 1e-6 to 1e6. A
// matrix is s Q1 D Q2 with Q1, Q2 random orthogonal and |D| in [1, 2], so its condition number
// is at most 2 and every answer is owed to about machine precision whatever s is. The records
// use rows: a point p goes to [p 1] M with M the 4x4 of the three rows and the offset row.
#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <cmath>
#include <random>

#include "foundation/math/KVTransformMatrix.h"
#include "sdk/LinearSystem4.h"
#include "sdk/TransformMatrixUtils.h"
#include "Sanitizers.h"

using KVFC::Math::KVPoint3D;
using KVFC::Math::KVTransformMatrix;

namespace {

using Matrix4 = Eigen::Matrix4d;
using Matrix3 = Eigen::Matrix3d;

// The sanitizers slow every module call down: fewer random cases there.
const int kCases = LeftToThePlainRun("the larger random sets; the smaller one runs the same code") ? 300 : 2000;

class MatrixOracle : public ::testing::Test {
protected:
    std::mt19937_64 fRandom{20261212};

    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(fRandom); }
    // Log-uniform over 1e-6 to 1e6.
    double Scale() { return std::pow(10.0, Uniform(-6.0, 6.0)); }

    Matrix3 Orthogonal() {
        Matrix3 m;
        for (int i = 0; i < 9; ++i) m(i / 3, i % 3) = Uniform(-1, 1);
        return Eigen::HouseholderQR<Matrix3>(m).householderQ();
    }
    Matrix3 WellConditioned(double scale) {
        Eigen::Vector3d d;
        for (int i = 0; i < 3; ++i) d(i) = Uniform(1, 2) * (Uniform(0, 1) < 0.5 ? -1 : 1);
        return scale * Orthogonal() * d.asDiagonal() * Orthogonal();
    }
    Matrix4 WellConditioned4(double scale) {
        Matrix4 q[2];
        for (Matrix4& m : q) {
            for (int i = 0; i < 16; ++i) m(i / 4, i % 4) = Uniform(-1, 1);
            m = Eigen::HouseholderQR<Matrix4>(Matrix4(m)).householderQ();
        }
        Eigen::Vector4d d;
        for (int i = 0; i < 4; ++i) d(i) = Uniform(1, 2) * (Uniform(0, 1) < 0.5 ? -1 : 1);
        return scale * q[0] * d.asDiagonal() * q[1];
    }
    // An affine record with the given 3x3 part and an offset of about the same size.
    TransformMatrix Affine(const Matrix3& r, double offsetScale) {
        return {r(0, 0), r(0, 1), r(0, 2), r(1, 0), r(1, 1), r(1, 2), r(2, 0), r(2, 1), r(2, 2),
                Uniform(-10, 10) * offsetScale, Uniform(-10, 10) * offsetScale, Uniform(-10, 10) * offsetScale};
    }
    KVPoint3D Point(double scale) { return KVPoint3D(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)) * scale; }
};

Matrix4 Eigen4(const TransformMatrix& m) {
    Matrix4 e;
    e << m.a00, m.a01, m.a02, 0, m.a10, m.a11, m.a12, 0, m.a20, m.a21, m.a22, 0, m.xOff, m.yOff, m.zOff, 1;
    return e;
}

// The largest entry difference, relative to the largest entry of the reference, in the 3x3
// part and in the offset row each (they carry different units).
void ExpectNearRelative(const Matrix4& actual, const Matrix4& expected, double relative, const char* what) {
    const double partScale = expected.topLeftCorner<3, 3>().cwiseAbs().maxCoeff();
    const double partError = (actual - expected).topLeftCorner<3, 3>().cwiseAbs().maxCoeff();
    EXPECT_LE(partError, relative * partScale) << what << ": the 3x3 part\n" << actual << "\nexpected\n" << expected;
    const double offsetScale = std::max(expected.row(3).head<3>().cwiseAbs().maxCoeff(), partScale);
    const double offsetError = (actual - expected).row(3).head<3>().cwiseAbs().maxCoeff();
    EXPECT_LE(offsetError, relative * offsetScale) << what << ": the offset\n" << actual << "\nexpected\n" << expected;
}

}  // namespace

TEST_F(MatrixOracle, InverseAgreesAndLeavesAnIdentityResidual) {
    for (int n = 0; n < kCases; ++n) {
        const double s = Scale();
        const TransformMatrix record = Affine(WellConditioned(s), s);
        const Matrix4 expected = Eigen4(record).inverse();
        KVTransformMatrix inverse(record);
        ASSERT_TRUE(inverse.Invert()) << "scale " << s;
        ExpectNearRelative(Eigen4(inverse.GetTransformMatrix()), expected, 1e-13, "KVTransformMatrix::Invert");
        ExpectNearRelative(Eigen4(KVTransformMatrix(record).GetInverse().GetTransformMatrix()), expected, 1e-13,
                           "GetInverse");
        TransformMatrix viaRecord;
        InvertMatrix(record, viaRecord);
        ExpectNearRelative(Eigen4(viaRecord), expected, 1e-13, "InvertMatrix");
        // A times its inverse: the residual against the identity, measured in the frame where
        // both are of size 1 (the offset row relative to the offset's own size).
        const Matrix4 residual = Eigen4(record) * Eigen4(inverse.GetTransformMatrix()) - Matrix4::Identity();
        const double partResidual = residual.topLeftCorner<3, 3>().cwiseAbs().maxCoeff();
        ASSERT_LT(partResidual, 1e-12) << "scale " << s;
        const double offsetSize = Eigen4(record).row(3).head<3>().cwiseAbs().maxCoeff() / s;
        ASSERT_LT(residual.row(3).head<3>().cwiseAbs().maxCoeff(), 1e-12 * std::max(1.0, offsetSize));
        if (HasFailure()) return;
    }
}

TEST_F(MatrixOracle, ProductsAgree) {
    for (int n = 0; n < kCases; ++n) {
        // One factor at any scale, the other near 1, so the product stays in 1e-6 to 1e6 too.
        const double s = Scale();
        const TransformMatrix a = Affine(WellConditioned(s), s);
        const TransformMatrix b = Affine(WellConditioned(Uniform(0.5, 2)), 1);
        const Matrix4 expected = Eigen4(a) * Eigen4(b);
        ExpectNearRelative(Eigen4((KVTransformMatrix(a) * KVTransformMatrix(b)).GetTransformMatrix()), expected, 1e-14,
                           "KVTransformMatrix::operator*");
        KVTransformMatrix inPlace(a);
        inPlace *= inPlace;
        ExpectNearRelative(Eigen4(inPlace.GetTransformMatrix()), Eigen4(a) * Eigen4(a), 1e-14, "operator*= on itself");
        TransformMatrix product;
        MultiplyMatrices(a, b, product);
        // The record product flushes entries of the 3x3 part within 1e-13 of 0; only those may
        // differ by more.
        Matrix4 flushed = expected;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (std::fabs(flushed(i, j)) <= 1e-13) flushed(i, j) = 0;
        ExpectNearRelative(Eigen4(product), flushed, 1e-14, "MultiplyMatrices");
        // Points through the product go where they go through both factors.
        const KVPoint3D p = Point(1);
        const KVPoint3D through = (KVTransformMatrix(a) * KVTransformMatrix(b)).TransformPoint(p);
        const Eigen::RowVector4d e = Eigen::RowVector4d(p.x, p.y, p.z, 1) * expected;
        const double size = e.head<3>().cwiseAbs().maxCoeff();
        EXPECT_NEAR(through.x, e(0), 1e-13 * size);
        EXPECT_NEAR(through.y, e(1), 1e-13 * size);
        EXPECT_NEAR(through.z, e(2), 1e-13 * size);
        if (HasFailure()) return;
    }
}

TEST_F(MatrixOracle, LinearSystemSolvesAgree) {
    for (int n = 0; n < kCases; ++n) {
        const double s = Scale();
        const Matrix4 a = WellConditioned4(s);
        Eigen::Vector4d b;
        for (int i = 0; i < 4; ++i) b(i) = Uniform(-1, 1) * std::pow(10.0, Uniform(-3, 3));
        const Eigen::Vector4d expected = a.partialPivLu().solve(b);
        LinearSystem4 system;
        ClearLinearSystem(system);
        for (uint32_t i = 0; i < 4; ++i) SetLinearSystemRow(system, i, a(i, 0), a(i, 1), a(i, 2), a(i, 3), b(i));
        double solution[4];
        // A threshold far below every pivot of these matrices: the solver is checked, not the cut.
        ASSERT_TRUE(SolveLinearSystem(system, solution, 1e-30)) << "scale " << s;
        const double size = expected.cwiseAbs().maxCoeff();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(solution[i], expected(i), 1e-13 * size) << "scale " << s << ", x" << i;
        // The residual of our solution, as a fraction of the right side's size.
        const Eigen::Vector4d x(solution[0], solution[1], solution[2], solution[3]);
        EXPECT_LT((a * x - b).cwiseAbs().maxCoeff(), 1e-14 * (a.cwiseAbs().maxCoeff() * size + b.cwiseAbs().maxCoeff()));
        if (HasFailure()) return;
    }
}

// The fit carries three source points (and the first triangle's area normal) onto three targets:
// the 4x4 system of rows (Ak, 1) solved for each target coordinate. Sources are spread at unit
// size (the fit refuses pivots below 2^-23 by design); the map between them is a random
// well-conditioned affine one at any scale.
TEST_F(MatrixOracle, PointFittingAgrees) {
    for (int n = 0; n < kCases; ++n) {
        const double s = Scale();
        const Matrix3 r = WellConditioned(s);
        const TransformMatrix map = Affine(r, s);
        KVPoint3D a[3];
        a[0] = Point(1);
        KVPoint3D u, v;
        do {
            u = Point(1).GetNormalized();
            v = Point(1).GetNormalized();
        } while (u.CrossProduct(v).GetLength() < 0.5);
        a[1] = a[0] + u;
        a[2] = a[0] + v;
        KVPoint3D b[3];
        for (int k = 0; k < 3; ++k) {
            const Eigen::RowVector4d t = Eigen::RowVector4d(a[k].x, a[k].y, a[k].z, 1) * Eigen4(map);
            b[k] = KVPoint3D(t(0), t(1), t(2));
        }
        // The reference: the same four rows, solved by Eigen.
        const KVPoint3D a4 = a[0] + (a[1] - a[0]).CrossProduct(a[2] - a[0]);
        const KVPoint3D b4 = b[0] + (b[1] - b[0]).CrossProduct(b[2] - b[0]);
        Matrix4 sources;
        Eigen::Matrix<double, 4, 3> targets;
        const KVPoint3D all[4] = {a[0], a[1], a[2], a4};
        const KVPoint3D onto[4] = {b[0], b[1], b[2], b4};
        for (int k = 0; k < 4; ++k) {
            sources.row(k) << all[k].x, all[k].y, all[k].z, 1;
            targets.row(k) << onto[k].x, onto[k].y, onto[k].z;
        }
        const Eigen::Matrix<double, 4, 3> solved = sources.partialPivLu().solve(targets);
        Matrix4 expected = Matrix4::Identity();
        expected.topLeftCorner<3, 3>() = solved.topRows<3>();
        expected.row(3).head<3>() = solved.row(3);

        KVTransformMatrix fitted;
        ASSERT_TRUE(fitted.FitToPoints(a[0], a[1], a[2], b[0], b[1], b[2])) << "scale " << s;
        // The fitted z column grows with the square of the scale (the area normal): compare
        // column by column.
        const Matrix4 ours = Eigen4(fitted.GetTransformMatrix());
        for (int j = 0; j < 3; ++j) {
            const double size = expected.col(j).head<4>().cwiseAbs().maxCoeff();
            EXPECT_LE((ours.col(j) - expected.col(j)).cwiseAbs().maxCoeff(), 1e-12 * size)
                << "scale " << s << ", column " << j << "\n" << ours << "\nexpected\n" << expected;
        }
        TransformMatrix record;
        ASSERT_TRUE(FitMatrixToPoints(record, {a[0].x, a[0].y, a[0].z}, {a[1].x, a[1].y, a[1].z},
                                      {a[2].x, a[2].y, a[2].z}, {b[0].x, b[0].y, b[0].z}, {b[1].x, b[1].y, b[1].z},
                                      {b[2].x, b[2].y, b[2].z}));
        EXPECT_EQ(Eigen4(record), ours) << "one fit behind both forms";
        // Each source lands on its target, to the rounding of the largest term on the way (the
        // z column is of the order of the scale squared).
        const double reach = std::max(ours.cwiseAbs().maxCoeff(), s);
        for (int k = 0; k < 3; ++k) {
            const KVPoint3D landed = fitted.TransformPoint(a[k]);
            EXPECT_LE(landed.DistanceTo(b[k]), 1e-12 * std::max(reach, b[k].GetLength()))
                << "scale " << s << ", point " << k;
        }
        if (HasFailure()) return;
    }
}
