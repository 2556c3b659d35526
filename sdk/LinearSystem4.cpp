/*
 * Solves four linear equations in four unknowns: DecomposeLU factors a copy of the matrix column
 * by column, picking each pivot by its size relative to its row's largest entry and recording
 * every row swap in index. SolveLU replays those swaps on the right side, then substitutes forward
 * and back. SolveLinearSystem chains the two over a system filled row by row, answering false when
 * a row or pivot falls below the threshold.
 */
#include "sdk/LinearSystem4.h"

#include <cmath>
#include <utility>

int32_t DecomposeLU(const Matrix4x4& source, Matrix4x4& lu, double& sign, int32_t index[4], double threshold) {
    constexpr int n = 4;
    lu = source;
    auto& a = lu.m;
    double scale[n];
    sign = 1.0;
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        for (int j = 0; j < n; ++j) big = std::fmax(big, std::fabs(a[i][j]));
        // A row whose largest magnitude is under the threshold ends the decomposition before any
        // row is changed.
        if (big < threshold) return 0;
        scale[i] = 1.0 / big;
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < j; ++i) {
            double sum = a[i][j];
            for (int k = 0; k < i; ++k) sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        double big = 0.0;
        int pivot = j;
        for (int i = j; i < n; ++i) {
            double sum = a[i][j];
            for (int k = 0; k < j; ++k) sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            // Implicit pivoting: a candidate of 10 in a row whose largest entry is 100 weighs 0.1,
            // losing to a candidate of 1 in a row whose largest is 2, which weighs 0.5.
            const double weight = scale[i] * std::fabs(sum);
            if (weight >= big) {  // a later row wins a tie
                big = weight;
                pivot = i;
            }
        }
        if (pivot != j) {
            // Whole rows move, the finished multipliers included, so SolveLU must replay index in
            // the same order.
            for (int k = 0; k < n; ++k) std::swap(a[pivot][k], a[j][k]);
            std::swap(scale[pivot], scale[j]);
            sign = -sign;
        }
        index[j] = pivot;
        if (std::fabs(a[j][j]) < threshold) return 0;
        if (j < n - 1) {
            const double inverse = 1.0 / a[j][j];
            // L is stored divided by its pivot, so its diagonal is an implied 1; the last column
            // has no rows below.
            for (int i = j + 1; i < n; ++i) a[i][j] *= inverse;
        }
    }
    return 1;
}

void SolveLU(const Matrix4x4& lu, const int32_t index[4], const double b[4], double solution[4]) {
    constexpr int n = 4;
    const auto& a = lu.m;
    double x[n] = {b[0], b[1], b[2], b[3]};
    int first = -1;  // the first row whose value is not zero; the sums start there
    for (int i = 0; i < n; ++i) {
        std::swap(x[index[i]], x[i]);
        double sum = x[i];
        if (first >= 0) {
            // Leading zeros of the permuted right side add nothing, so the sums start at the first
            // non-zero row.
            for (int j = first; j < i; ++j) sum -= a[i][j] * x[j];
        } else if (sum != 0.0) {
            first = i;
        }
        x[i] = sum;
    }
    for (int i = n - 1; i >= 0; --i) {
        double sum = x[i];
        for (int j = i + 1; j < n; ++j) sum -= a[i][j] * x[j];
        // The pivots divided by here are at least the threshold in magnitude, as DecomposeLU
        // checked.
        x[i] = sum / a[i][i];
    }
    for (int i = 0; i < n; ++i) solution[i] = x[i];
}

LinearSystem4& ClearLinearSystem(LinearSystem4& system) {
    system = LinearSystem4{};
    return system;
}

uint32_t SetLinearSystemRow(LinearSystem4& system, uint32_t row, double c0, double c1, double c2, double c3,
                            double value) {
    if (row < 4) {
        system.matrix.m[row][0] = c0;
        system.matrix.m[row][1] = c1;
        system.matrix.m[row][2] = c2;
        system.matrix.m[row][3] = c3;
        system.rhs[row] = value;
    }
    return row;
}

bool SolveLinearSystem(const LinearSystem4& system, double solution[4], double threshold) {
    Matrix4x4 lu;
    double sign;
    int32_t index[4];
    if (!DecomposeLU(system.matrix, lu, sign, index, threshold)) return false;
    SolveLU(lu, index, system.rhs, solution);
    return true;
}
