// Functions on the host's transform record TransformMatrix and its 4x4 form Matrix4x4: points
// are row vectors (p' = x row0 + y row1 + z row2 + offset), and in a product the matrix applied
// first stands on the left. Conversions, the shared identity, point and vector transforms,
// products, the affine inverse, rotations about axes and points, mirrors, Euler angles, frames
// from two directions and the fit of a matrix to three pairs of points. Angles are in degrees.
// Every function that writes an output returns it; outputs may be one of the inputs.
#pragma once

#include <cstdint>

#include "korvane/HostRecords.h"

// Principal axis codes.
constexpr int16_t kAxisX = 1;
constexpr int16_t kAxisY = 2;
constexpr int16_t kAxisZ = 3;

// ---- conversions and identity -------------------------------------------------------------
// m[i][j] = R[i][j], m[3][j] = offset j, fourth column (0, 0, 0, 1).
Matrix4x4& TransformMatrixToMatrix4x4(const TransformMatrix& source, Matrix4x4& destination);
// Rows 0 to 3, columns 0 to 2; the fourth column is dropped.
TransformMatrix& Matrix4x4ToTransformMatrix(const Matrix4x4& source, TransformMatrix& destination);
TransformMatrix& CopyMatrix(const TransformMatrix& source, TransformMatrix& destination);
// The one shared identity, filled on first use and never changed.
const TransformMatrix* GetIdentityMatrix();
TransformMatrix& FillIdentityMatrix(TransformMatrix& matrix);
Matrix4x4& FillIdentityMatrix4x4(Matrix4x4& matrix);
inline TransformMatrix& SetIdentityMatrix(TransformMatrix& matrix) { return FillIdentityMatrix(matrix); }

bool IsIdentityMatrixExact(const TransformMatrix& matrix);  // all twelve values
bool IsIdentity3x3Exact(const TransformMatrix& matrix);     // the 3x3 part
// Each row has unit length and |det| is 1, all within 1e-6 (IsNearlyOne).
bool IsRotationMatrix(const TransformMatrix& matrix);
// The first differing value in record order decides: -1 when a's is smaller, else 1; 0 when equal.
int32_t CompareMatrices(const TransformMatrix& a, const TransformMatrix& b);

// ---- points and vectors -------------------------------------------------------------------
// The inverse forms apply the transpose, exact only for an orthonormal 3x3 part.
WorldPt3& TransformPoint3D(const WorldPt3& point, const TransformMatrix& matrix, WorldPt3& out);  // p R + offset
WorldPt3& TransformPoint3D(const WorldPt3& point, const Matrix4x4& matrix, WorldPt3& out);
WorldPt3& InverseTransformPoint3D(const WorldPt3& point, const TransformMatrix& matrix, WorldPt3& out);  // (p - offset) R^T
WorldPt3& InverseTransformPoint3D(const WorldPt3& point, const Matrix4x4& matrix, WorldPt3& out);
WorldPt3& TransformVector3D(const WorldPt3& vector, const TransformMatrix& matrix, WorldPt3& out);  // p R
WorldPt3& TransformVector3D(const WorldPt3& vector, const Matrix4x4& matrix, WorldPt3& out);
WorldPt3& InverseTransformVector3D(const WorldPt3& vector, const TransformMatrix& matrix, WorldPt3& out);  // p R^T
WorldPt3& InverseTransformVector3D(const WorldPt3& vector, const Matrix4x4& matrix, WorldPt3& out);
// x and y of p R + offset.
WorldPt& TransformPoint3DToWorldPt(const WorldPt3& point, const TransformMatrix& matrix, WorldPt& out);
// The 2D point at z = 0: x' = x a00 + y a10 + xOff, y' = x a01 + y a11 + yOff.
WorldPt& TransformWorldPt(const WorldPt& point, const TransformMatrix& matrix, WorldPt& out);
// Back with the upper-left 2x2 of R^T: x' = (x - xOff) a00 + (y - yOff) a01, y' likewise with row 1.
WorldPt& InverseTransformWorldPt(const WorldPt& point, const TransformMatrix& matrix, WorldPt& out);
WorldPt& InverseTransformWorldVector(const WorldPt& vector, const TransformMatrix& matrix, WorldPt& out);
// Eight consecutive points (a box's corners), in place.
void TransformEightPoints3D(WorldPt3 points[8], const TransformMatrix& matrix);
void InverseTransformEightPoints3D(WorldPt3 points[8], const TransformMatrix& matrix);

// ---- products, inverse, structure ---------------------------------------------------------
// a applied first, then b. Entries of the 3x3 part within 1e-13 of 0 become 0; the offset is
// kept as computed.
TransformMatrix& MultiplyMatrices(const TransformMatrix& a, const TransformMatrix& b, TransformMatrix& result);
Matrix4x4& MultiplyMatrix4x4(const Matrix4x4& a, const Matrix4x4& b, Matrix4x4& result);
// Affine inverse (the 3x3 part and the offset row; the source's fourth column is not read).
// A singular source, |det| at most 1e-13 of the sum of the determinant's term magnitudes,
// leaves the destination untouched.
void InvertMatrix4x4(const Matrix4x4& source, Matrix4x4& destination);
// The same on the record; a singular matrix comes back as a copy of the source.
void InvertMatrix(const TransformMatrix& source, TransformMatrix& destination);
// Gram-Schmidt on the three rows; a zero row stays zero; the offset is untouched.
TransformMatrix& OrthonormalizeMatrix(TransformMatrix& matrix);
Matrix4x4& OrthonormalizeMatrix4x4(Matrix4x4& matrix);
// Column j = (a0j, a1j, a2j).
void GetMatrixColumns(const TransformMatrix& matrix, WorldPt3& column0, WorldPt3& column1, WorldPt3& column2);
void SetMatrixColumns(TransformMatrix& matrix, const WorldPt3& column0, const WorldPt3& column1,
                      const WorldPt3& column2);
void SetMatrix4x4Columns(Matrix4x4& matrix, const WorldPt3& column0, const WorldPt3& column1,
                         const WorldPt3& column2);
TransformMatrix& TranslateMatrix(TransformMatrix& matrix, double dx, double dy, double dz);

// ---- rotations and mirrors ----------------------------------------------------------------
// The rotation about a principal axis, counter-clockwise seen from the axis's positive end; a
// sine or cosine within 1e-13 of 0 is exactly 0. Any other axis code gives the identity.
Matrix4x4& SetAxisRotation4x4(int16_t axis, double angle, Matrix4x4& out);
TransformMatrix& SetAxisRotation(int16_t axis, double angle, TransformMatrix& out);
// About the line through `centre` parallel to the axis.
TransformMatrix& SetAxisRotationAboutPoint(int16_t axis, double angle, const WorldPt3& centre, TransformMatrix& out);
// About `axis` through the origin, in the same sense; the axis need not be a unit vector. A zero
// axis (every component within 1e-13 of 0), like an angle of exactly 0, gives the identity.
TransformMatrix& SetAxisAngleRotation(const WorldPt3& axis, double angle, TransformMatrix& out);
Matrix4x4& SetAxisAngleRotation4x4(const WorldPt3& axis, double angle, Matrix4x4& out);
// matrix := matrix, then the rotation about the vertical line through `centre`.
TransformMatrix& RotateMatrixAboutPoint2D(double angle, const WorldPt& centre, TransformMatrix& matrix);
// Rotations about `centre`: always the first (axis1, angle1), then the second and third whose
// axis code is not 0. With `replace` the matrix becomes them; else they follow the matrix.
TransformMatrix& SetRotationsAboutPoint(TransformMatrix& matrix, int16_t axis1, int16_t axis2, int16_t axis3,
                                        double angle1, double angle2, double angle3, const WorldPt3& centre,
                                        bool replace);
// The mirror about the line through `point` parallel to an axis of the x-y plane: kAxisY negates
// x about the point, kAxisX negates y; any other code gives the identity.
TransformMatrix& SetMirror(int16_t axis, const WorldPt& point, TransformMatrix& out);
// Angles with R = Rz(z) Ry(y) Rx(x) of SetAxisRotation, each in [0, 360]. Near y = +-90 degrees
// the x angle is 0 and z carries the whole turn.
void GetEulerAngles(const TransformMatrix& matrix, double& xAngle, double& yAngle, double& zAngle);

// ---- frames from directions ---------------------------------------------------------------
// Normalises u and v in place, then w := unit(u x v) and, keeping v, u := unit(v x w), else
// v := unit(w x u), so that u x v = w. False (w untouched) for a zero or a nearly parallel pair.
bool MakeOrthonormalAxes(WorldPt3& u, WorldPt3& v, WorldPt3& w, bool keepV);
// The directions land in the columns of R (the matrix carries world points into the frame); the
// offset is untouched; false leaves the output untouched. The inputs are not changed.
bool SetMatrixFromXAndYAxes(const WorldPt3& xDirection, const WorldPt3& yDirection, TransformMatrix& out);
bool SetMatrixFromZAndXAxes(const WorldPt3& zDirection, const WorldPt3& xDirection, TransformMatrix& out);
bool SetMatrixFromZAndYAxes(const WorldPt3& zDirection, const WorldPt3& yDirection, TransformMatrix& out);

// ---- fitting ------------------------------------------------------------------------------
// The affine matrix that carries a1, a2, a3 onto b1, b2, b3 (and each triangle's area normal
// onto the other's). False and the identity when the source points are collinear.
bool FitMatrixToPoints(TransformMatrix& out, const WorldPt3& a1, const WorldPt3& a2, const WorldPt3& a3,
                       const WorldPt3& b1, const WorldPt3& b2, const WorldPt3& b3);
