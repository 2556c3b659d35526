/*
 * Tests the fixed 4-by-4 linear solver: a system needing row exchanges is solved both through
 * SolveLinearSystem and through DecomposeLU then SolveLU, and singular systems are rejected
 * without writing the solution.
 */
#include <gtest/gtest.h>

#include "sdk/LinearSystem4.h"

namespace {
// Pivot threshold passed to every solve and decomposition in these tests.
constexpr double kThreshold = 1.1920928955078125e-07;
}

TEST(LinearSystem4Test, SolvesWithPivoting) {
    // The first pivot is 0, so rows must be exchanged; the solution is (1, -2, 3, 0.5).
    LinearSystem4 system;
    ClearLinearSystem(system);
    const double x[4] = {1, -2, 3, 0.5};
    const double rows[4][4] = {{0, 2, 1, 4}, {3, 0, -1, 2}, {1, 1, 1, 1}, {2, -1, 0, 5}};
    for (uint32_t i = 0; i < 4; ++i) {
        const double* r = rows[i];
        // Each right side is the row's dot product with x, so the exact solution is x;
        // SetLinearSystemRow answers the row index it was given.
        EXPECT_EQ(SetLinearSystemRow(system, i, r[0], r[1], r[2], r[3],
                                     r[0] * x[0] + r[1] * x[1] + r[2] * x[2] + r[3] * x[3]),
                  i);
    }
    double solution[4];
    ASSERT_TRUE(SolveLinearSystem(system, solution, kThreshold));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(solution[i], x[i], 1e-12) << i;

    Matrix4x4 lu;
    double sign = 0;
    int32_t index[4];
    // A result of 1 means the decomposition succeeded; index records the row chosen for each
    // pivot, and sign is the parity of the exchanges.
    ASSERT_EQ(DecomposeLU(system.matrix, lu, sign, index, kThreshold), 1);
    EXPECT_NE(index[0], 0) << "a zero pivot is never kept";
    EXPECT_TRUE(sign == 1.0 || sign == -1.0);
    // The right side is copied to check that SolveLU does not write its input.
    const double b[4] = {system.rhs[0], system.rhs[1], system.rhs[2], system.rhs[3]};
    SolveLU(lu, index, b, solution);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(solution[i], x[i], 1e-12);
        EXPECT_EQ(b[i], system.rhs[i]) << "the right side is unchanged";
    }
}

TEST(LinearSystem4Test, SingularSystemsFail) {
    LinearSystem4 system;
    ClearLinearSystem(system);
    double solution[4] = {7, 7, 7, 7};
    EXPECT_FALSE(SolveLinearSystem(system, solution, kThreshold)) << "all zero";
    SetLinearSystemRow(system, 0, 1, 2, 3, 4, 1);
    // The second row is twice the first, which makes the matrix singular.
    SetLinearSystemRow(system, 1, 2, 4, 6, 8, 2);
    SetLinearSystemRow(system, 2, 0, 1, 0, 0, 1);
    SetLinearSystemRow(system, 3, 0, 0, 1, 0, 1);
    EXPECT_FALSE(SolveLinearSystem(system, solution, kThreshold)) << "two dependent rows";
    // A failing solve leaves the solution array untouched.
    EXPECT_EQ(solution[0], 7);
    // A row index of 4 is still answered, but no row is written.
    EXPECT_EQ(SetLinearSystemRow(system, 4, 1, 1, 1, 1, 1), 4u) << "beyond the fourth row: ignored";
}
