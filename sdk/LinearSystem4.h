// A small solver for four linear equations in four unknowns: Crout's LU decomposition with
// implicit (row-scaled) partial pivoting, and the matching substitution. The affine fit of a
// matrix to three pairs of points is built on it.
#pragma once

#include <cstdint>

#include "sdk/GeometryRecords.h"

// Decomposes a copy of `source` into `lu`, with the row permutation in `index` and its parity
// (+1 or -1) in `sign`. 0 when a row's largest magnitude or a pivot falls below `threshold`
// (the outputs then hold partial results), else 1.
int32_t DecomposeLU(const Matrix4x4& source, Matrix4x4& lu, double& sign, int32_t index[4], double threshold);
// The solution of lu x = b for a decomposition of DecomposeLU.
void SolveLU(const Matrix4x4& lu, const int32_t index[4], const double b[4], double solution[4]);

LinearSystem4& ClearLinearSystem(LinearSystem4& system);
// Row `row` := the coefficients, its right side := `value`; rows beyond the fourth are ignored.
// Returns `row`.
uint32_t SetLinearSystemRow(LinearSystem4& system, uint32_t row, double c0, double c1, double c2, double c3,
                            double value);
// False when the decomposition fails at `threshold`.
bool SolveLinearSystem(const LinearSystem4& system, double solution[4], double threshold);
