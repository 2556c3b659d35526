/*
 * Converts between TransformMatrix, a 3x3 linear part plus an offset, and a 4x4 matrix whose rows
 * 0 to 2 hold that part and whose row 3 holds the offset. On that form it transforms points and
 * vectors, multiplies, inverts and orthonormalises, and builds axis and axis-angle rotations,
 * mirrors and frames; it also reads Euler angles and fits a matrix to point pairs. Points are row
 * vectors mapped as p R + t, so in a product the left matrix acts first. Many TransformMatrix
 * operations convert to 4x4, work in a local and write the output last, so that output may also be
 * an input.
 */
#include "sdk/TransformMatrixUtils.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "sdk/LinearSystem4.h"
#include "sdk/MathConstants.h"
#include "sdk/NumericUtils.h"
#include "sdk/WorldPt3Utils.h"

namespace {

using KVFC::Math::kDegreesToRadians;
using KVFC::Math::kNearZeroTolerance;
using KVFC::Math::kRadiansToDegrees;

// Row i of the 3x3 part is the image of the i-th axis under the linear part.
WorldPt3 Row(const Matrix4x4& m, int i) { return {m.m[i][0], m.m[i][1], m.m[i][2]}; }

void SetRow(Matrix4x4& m, int i, const WorldPt3& p) {
    m.m[i][0] = p.x;
    m.m[i][1] = p.y;
    m.m[i][2] = p.z;
}

WorldPt3 Point(double x, double y, double z) { return {x, y, z}; }

// Wrappers that return values around the output-parameter helpers, so that expressions can be
// nested.
WorldPt3 Minus(const WorldPt3& a, const WorldPt3& b) {
    WorldPt3 out;
    return SubtractPoints3D(a, b, out);
}

WorldPt3 Plus(const WorldPt3& a, const WorldPt3& b) {
    WorldPt3 out;
    return AddPoints3D(a, b, out);
}

WorldPt3 Times(const WorldPt3& a, double f) {
    WorldPt3 out;
    return ScalePoint3D(out, a, f);
}

WorldPt3 Cross(const WorldPt3& a, const WorldPt3& b) {
    WorldPt3 out;
    return CrossProduct3D(out, a, b);
}

WorldPt3 Unit(const WorldPt3& a) {
    WorldPt3 out;
    return GetNormalizedPoint3D(a, out);
}

// An identity linear part with offset (x, y, z), which is a pure move.
TransformMatrix Translation(double x, double y, double z) {
    TransformMatrix m;
    FillIdentityMatrix(m);
    m.xOff = x;
    m.yOff = y;
    m.zOff = z;
    return m;
}

Matrix4x4 MakeIdentity4x4() {
    Matrix4x4 m{};
    for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0;
    return m;
}

// p R + t with R the rows 0 to 2 and t row 3 of a 4x4 (the fourth column is never read).
WorldPt3 Apply(const WorldPt3& p, const double (&m)[4][4], bool withOffset) {
    double out[3];
    for (int j = 0; j < 3; ++j) {
        out[j] = p.x * m[0][j] + p.y * m[1][j] + p.z * m[2][j];
        // Example: with R the identity and t = (1, 2, 3), the point (1, 1, 1) maps to (2, 3, 4)
        // and the vector (1, 1, 1) stays where it is.
        if (withOffset) out[j] = out[j] + m[3][j];
    }
    return {out[0], out[1], out[2]};
}

// (p - t) R^T, or p R^T for a vector.
WorldPt3 ApplyTransposed(const WorldPt3& p, const double (&m)[4][4], bool withOffset) {
    // This undoes Apply only when R is orthonormal, since only then is its transpose its inverse;
    // for any other R, InvertMatrix gives the true inverse.
    const WorldPt3 d = withOffset ? Point(p.x - m[3][0], p.y - m[3][1], p.z - m[3][2]) : p;
    double out[3];
    for (int i = 0; i < 3; ++i) out[i] = d.x * m[i][0] + d.y * m[i][1] + d.z * m[i][2];
    return {out[0], out[1], out[2]};
}

WorldPt3 TransformWith(const WorldPt3& p, const TransformMatrix& matrix, bool offset, bool transposed) {
    Matrix4x4 m;
    TransformMatrixToMatrix4x4(matrix, m);
    return transposed ? ApplyTransposed(p, m.m, offset) : Apply(p, m.m, offset);
}

// Clears entries of the 3x3 part that are within the near-zero tolerance of 0.
void CleanRotation(Matrix4x4& m) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (IsNearlyEqualRelative(m.m[i][j], 0.0, kNearZeroTolerance)) m.m[i][j] = 0.0;
}

// Used on sine and cosine so that an angle such as 90 degrees, whose cosine comes out near 6e-17,
// can yield an exact 0.
double CleanNearZero(double value) { return IsNearlyEqualRelative(value, 0.0, kNearZeroTolerance) ? 0.0 : value; }

}  // namespace

// ---- conversions and identity ---------------------------------------------------------------

Matrix4x4& TransformMatrixToMatrix4x4(const TransformMatrix& s, Matrix4x4& d) {
    // Row 3 carries the offset and the fourth column is (0, 0, 0, 1), so the 4x4 form holds the
    // affine map in row-vector form.
    const Matrix4x4 m{{{s.a00, s.a01, s.a02, 0.0},
                       {s.a10, s.a11, s.a12, 0.0},
                       {s.a20, s.a21, s.a22, 0.0},
                       {s.xOff, s.yOff, s.zOff, 1.0}}};
    d = m;
    return d;
}

TransformMatrix& Matrix4x4ToTransformMatrix(const Matrix4x4& s, TransformMatrix& d) {
    const auto& m = s.m;
    // The fourth column of the source is dropped, so only the affine part survives.
    d = TransformMatrix{m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2],
                        m[2][0], m[2][1], m[2][2], m[3][0], m[3][1], m[3][2]};
    return d;
}

TransformMatrix& CopyMatrix(const TransformMatrix& source, TransformMatrix& destination) {
    destination = source;
    return destination;
}

const TransformMatrix* GetIdentityMatrix() {
    // A function-local static built on the first call; callers receive a pointer to it and copy
    // from it.
    static const TransformMatrix identity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    return &identity;
}

TransformMatrix& FillIdentityMatrix(TransformMatrix& matrix) { return CopyMatrix(*GetIdentityMatrix(), matrix); }

Matrix4x4& FillIdentityMatrix4x4(Matrix4x4& matrix) {
    static const Matrix4x4 identity = MakeIdentity4x4();
    matrix = identity;
    return matrix;
}

bool IsIdentityMatrixExact(const TransformMatrix& m) {
    // Comparisons are exact, so a matrix that differs from the identity only by rounding does not
    // count as one.
    return IsIdentity3x3Exact(m) && m.xOff == 0.0 && m.yOff == 0.0 && m.zOff == 0.0;
}

bool IsIdentity3x3Exact(const TransformMatrix& m) {
    return m.a00 == 1.0 && m.a01 == 0.0 && m.a02 == 0.0 && m.a10 == 0.0 && m.a11 == 1.0 && m.a12 == 0.0 &&
           m.a20 == 0.0 && m.a21 == 0.0 && m.a22 == 1.0;
}

bool IsRotationMatrix(const TransformMatrix& matrix) {
    Matrix4x4 m;
    TransformMatrixToMatrix4x4(matrix, m);
    for (int i = 0; i < 3; ++i)
        if (!IsNearlyOne(GetSquaredLength3D(Row(m, i)))) return false;
    return IsNearlyOne(std::fabs(DotProduct3D(Row(m, 0), Cross(Row(m, 1), Row(m, 2)))));
}

int32_t CompareMatrices(const TransformMatrix& a, const TransformMatrix& b) {
    // Lexicographic and exact over the twelve fields in this order: the first field that differs
    // decides.
    const double first[12] = {a.a00, a.a01, a.a02, a.a10, a.a11, a.a12, a.a20, a.a21, a.a22, a.xOff, a.yOff, a.zOff};
    const double second[12] = {b.a00, b.a01, b.a02, b.a10, b.a11, b.a12, b.a20, b.a21, b.a22, b.xOff, b.yOff, b.zOff};
    for (int i = 0; i < 12; ++i)
        if (first[i] != second[i]) return first[i] < second[i] ? -1 : 1;
    return 0;
}

// ---- points and vectors ---------------------------------------------------------------------

WorldPt3& TransformPoint3D(const WorldPt3& point, const TransformMatrix& matrix, WorldPt3& out) {
    return out = TransformWith(point, matrix, true, false);
}
WorldPt3& TransformPoint3D(const WorldPt3& point, const Matrix4x4& matrix, WorldPt3& out) {
    return out = Apply(point, matrix.m, true);
}
WorldPt3& InverseTransformPoint3D(const WorldPt3& point, const TransformMatrix& matrix, WorldPt3& out) {
    return out = TransformWith(point, matrix, true, true);
}
WorldPt3& InverseTransformPoint3D(const WorldPt3& point, const Matrix4x4& matrix, WorldPt3& out) {
    return out = ApplyTransposed(point, matrix.m, true);
}
WorldPt3& TransformVector3D(const WorldPt3& vector, const TransformMatrix& matrix, WorldPt3& out) {
    return out = TransformWith(vector, matrix, false, false);
}
WorldPt3& TransformVector3D(const WorldPt3& vector, const Matrix4x4& matrix, WorldPt3& out) {
    return out = Apply(vector, matrix.m, false);
}
WorldPt3& InverseTransformVector3D(const WorldPt3& vector, const TransformMatrix& matrix, WorldPt3& out) {
    return out = TransformWith(vector, matrix, false, true);
}
WorldPt3& InverseTransformVector3D(const WorldPt3& vector, const Matrix4x4& matrix, WorldPt3& out) {
    return out = ApplyTransposed(vector, matrix.m, false);
}

WorldPt& TransformPoint3DToWorldPt(const WorldPt3& point, const TransformMatrix& matrix, WorldPt& out) {
    // The z of the transformed point is dropped.
    const WorldPt3 p = TransformWith(point, matrix, true, false);
    out.y = p.y;
    out.x = p.x;
    return out;
}

WorldPt& TransformWorldPt(const WorldPt& point, const TransformMatrix& m, WorldPt& out) {
    // Only the 2D part is read; the z row, the z column and zOff play no part.
    const double x = point.x * m.a00 + point.y * m.a10 + m.xOff;
    const double y = point.x * m.a01 + point.y * m.a11 + m.yOff;
    out.y = y;
    out.x = x;
    return out;
}

WorldPt& InverseTransformWorldPt(const WorldPt& point, const TransformMatrix& m, WorldPt& out) {
    // Taking off the offset and then applying the transposed 2x2 part undoes TransformWorldPt only
    // when that part is orthonormal.
    const WorldPt d{point.y - m.yOff, point.x - m.xOff};
    return InverseTransformWorldVector(d, m, out);
}

WorldPt& InverseTransformWorldVector(const WorldPt& vector, const TransformMatrix& m, WorldPt& out) {
    const double x = vector.x * m.a00 + vector.y * m.a01;
    const double y = vector.x * m.a10 + vector.y * m.a11;
    out.y = y;
    out.x = x;
    return out;
}

void TransformEightPoints3D(WorldPt3 points[8], const TransformMatrix& matrix) {
    // Each point is computed in full before its slot is overwritten, so the transform works in
    // place.
    for (int i = 0; i < 8; ++i) TransformPoint3D(points[i], matrix, points[i]);
}

void InverseTransformEightPoints3D(WorldPt3 points[8], const TransformMatrix& matrix) {
    for (int i = 0; i < 8; ++i) InverseTransformPoint3D(points[i], matrix, points[i]);
}

// ---- products, inverse, structure -----------------------------------------------------------

TransformMatrix& MultiplyMatrices(const TransformMatrix& a, const TransformMatrix& b, TransformMatrix& result) {
    // The fourth column of product stays zero, and the conversion back never reads it.
    Matrix4x4 ma, mb, product{};
    TransformMatrixToMatrix4x4(a, ma);
    TransformMatrixToMatrix4x4(b, mb);
    // Rows 0 to 2: R = Ra Rb; row 3: offset = offset_a Rb + offset_b.
    for (int i = 0; i < 4; ++i) {
        // Example: a moves by (1, 0, 0) and b turns 90 degrees about z. Row 3 is then (1, 0, 0) Rb
        // + 0 = (0, 1, 0), so the origin first moves to (1, 0, 0) and then turns to (0, 1, 0).
        const WorldPt3 row = Apply(Row(ma, i), mb.m, i == 3);
        SetRow(product, i, row);
    }
    // Clears rounding residue from the product's 3x3 part, such as near-zero entries left by
    // composing quarter turns.
    CleanRotation(product);
    // Written last: the result may be one of the operands.
    return Matrix4x4ToTransformMatrix(product, result);
}

Matrix4x4& MultiplyMatrix4x4(const Matrix4x4& a, const Matrix4x4& b, Matrix4x4& result) {
    // The full 4x4 product goes into a local first, so result may be a or b.
    Matrix4x4 product;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            product.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    result = product;
    return result;
}

void InvertMatrix4x4(const Matrix4x4& source, Matrix4x4& destination) {
    const auto& m = source.m;
    const double a00 = m[0][0], a01 = m[0][1], a02 = m[0][2];
    const double a10 = m[1][0], a11 = m[1][1], a12 = m[1][2];
    const double a20 = m[2][0], a21 = m[2][1], a22 = m[2][2];
    const double t0 = m[3][0], t1 = m[3][1], t2 = m[3][2];

    // Summing the positive and negative terms apart gives both the determinant and the total
    // magnitude of the terms; their ratio shows whether the determinant is lost to cancellation.
    double positive = 0.0, negative = 0.0;
    for (double term : {a00 * a11 * a22, a01 * a12 * a20, a02 * a10 * a21, -a02 * a11 * a20, -a01 * a10 * a22,
                        -a00 * a12 * a21}) {
        if (term >= 0.0) positive += term;
        else negative += term;
    }
    const double det = positive + negative;
    const double magnitude = positive - negative;
    // A ratio at or below 1e-13, or a NaN, counts as singular and leaves destination untouched.
    // Example: diag(2, 2, 2) puts every term in positive, giving det 8, magnitude 8 and ratio 1.
    if (magnitude == 0.0 || !(std::fabs(det / magnitude) > 1e-13)) return;

    Matrix4x4 inverse{};
    auto& r = inverse.m;
    // The adjugate divided by the determinant gives the 3x3 inverse; only the 3x3 part and the
    // offset row are read, so the source's fourth column is ignored.
    r[0][0] = (a11 * a22 - a12 * a21) / det;
    r[0][1] = (a02 * a21 - a01 * a22) / det;
    r[0][2] = (a01 * a12 - a02 * a11) / det;
    r[1][0] = (a12 * a20 - a10 * a22) / det;
    r[1][1] = (a00 * a22 - a02 * a20) / det;
    r[1][2] = (a02 * a10 - a00 * a12) / det;
    r[2][0] = (a10 * a21 - a11 * a20) / det;
    r[2][1] = (a01 * a20 - a00 * a21) / det;
    r[2][2] = (a00 * a11 - a01 * a10) / det;
    // The inverse offset is -t R^-1. With R = diag(2, 2, 2) and t = (4, 0, 0), r00 is 0.5 and the
    // offset is -2, so x = 6 maps back to 1.
    for (int j = 0; j < 3; ++j) r[3][j] = -(t0 * r[0][j] + t1 * r[1][j] + t2 * r[2][j]);
    r[3][3] = 1.0;
    destination = inverse;
}

void InvertMatrix(const TransformMatrix& source, TransformMatrix& destination) {
    Matrix4x4 m;
    TransformMatrixToMatrix4x4(source, m);
    // For a singular source the in-place inversion writes nothing, so destination receives an
    // unchanged copy of source.
    InvertMatrix4x4(m, m);
    Matrix4x4ToTransformMatrix(m, destination);
}

Matrix4x4& OrthonormalizeMatrix4x4(Matrix4x4& m) {
    // Gram-Schmidt over the rows: row 0 keeps its direction, row 1 loses its part along row 0, and
    // row 2 loses its parts along both; each is then scaled to unit length, and the offset row is
    // left alone.
    const WorldPt3 row0 = Row(m, 0), row1 = Row(m, 1), row2 = Row(m, 2);
    const WorldPt3 r0 = Unit(row0);
    const WorldPt3 r1 = Unit(Minus(row1, Times(r0, DotProduct3D(row1, r0))));
    const WorldPt3 r2 = Unit(Minus(Minus(row2, Times(r1, DotProduct3D(row2, r1))), Times(r0, DotProduct3D(row2, r0))));
    SetRow(m, 0, r0);
    SetRow(m, 1, r1);
    SetRow(m, 2, r2);
    return m;
}

TransformMatrix& OrthonormalizeMatrix(TransformMatrix& matrix) {
    Matrix4x4 m;
    TransformMatrixToMatrix4x4(matrix, m);
    return Matrix4x4ToTransformMatrix(OrthonormalizeMatrix4x4(m), matrix);
}

void GetMatrixColumns(const TransformMatrix& m, WorldPt3& column0, WorldPt3& column1, WorldPt3& column2) {
    // Column j gathers entry j of each row.
    column0 = {m.a00, m.a10, m.a20};
    column1 = {m.a01, m.a11, m.a21};
    column2 = {m.a02, m.a12, m.a22};
}

void SetMatrix4x4Columns(Matrix4x4& matrix, const WorldPt3& column0, const WorldPt3& column1, const WorldPt3& column2) {
    const WorldPt3 columns[3] = {column0, column1, column2};
    for (int j = 0; j < 3; ++j) {
        matrix.m[0][j] = columns[j].x;
        matrix.m[1][j] = columns[j].y;
        matrix.m[2][j] = columns[j].z;
    }
}

void SetMatrixColumns(TransformMatrix& matrix, const WorldPt3& column0, const WorldPt3& column1,
                      const WorldPt3& column2) {
    Matrix4x4 m;
    // The offset passes through the round trip unchanged.
    TransformMatrixToMatrix4x4(matrix, m);
    SetMatrix4x4Columns(m, column0, column1, column2);
    Matrix4x4ToTransformMatrix(m, matrix);
}

TransformMatrix& TranslateMatrix(TransformMatrix& matrix, double dx, double dy, double dz) {
    // Adding to the offset, which acts after the linear part, equals multiplying by a translation
    // on the right.
    matrix.xOff += dx;
    matrix.yOff += dy;
    matrix.zOff += dz;
    return matrix;
}

// ---- rotations and mirrors ------------------------------------------------------------------

Matrix4x4& SetAxisRotation4x4(int16_t axis, double angle, Matrix4x4& out) {
    FillIdentityMatrix4x4(out);
    // Angles are in degrees. In row-vector form a 90-degree turn about z has row 0 equal to (0, 1,
    // 0), so the x axis turns onto y. An axis other than the three leaves the identity.
    const double radians = angle * kDegreesToRadians;
    const double s = CleanNearZero(std::sin(radians));
    const double k = CleanNearZero(std::cos(radians));
    auto& m = out.m;
    switch (axis) {
        case kAxisX: m[1][1] = k, m[1][2] = s, m[2][1] = -s, m[2][2] = k; break;
        case kAxisY: m[0][0] = k, m[0][2] = -s, m[2][0] = s, m[2][2] = k; break;
        case kAxisZ: m[0][0] = k, m[0][1] = s, m[1][0] = -s, m[1][1] = k; break;
        default: break;
    }
    return out;
}

TransformMatrix& SetAxisRotation(int16_t axis, double angle, TransformMatrix& out) {
    Matrix4x4 m;
    return Matrix4x4ToTransformMatrix(SetAxisRotation4x4(axis, angle, m), out);
}

TransformMatrix& SetAxisRotationAboutPoint(int16_t axis, double angle, const WorldPt3& centre, TransformMatrix& out) {
    const TransformMatrix toOrigin = Translation(-centre.x, -centre.y, -centre.z);
    SetAxisRotation(axis, angle, out);
    // toOrigin acts first, and the offset added last moves the centre back. Example: turning 90
    // degrees about z around centre (1, 0, 0) sends (2, 0, 0) to (1, 0, 0), then to (0, 1, 0),
    // then to (1, 1, 0).
    MultiplyMatrices(toOrigin, out, out);
    return TranslateMatrix(out, centre.x, centre.y, centre.z);
}

Matrix4x4& SetAxisAngleRotation4x4(const WorldPt3& axis, double angle, Matrix4x4& out) {
    FillIdentityMatrix4x4(out);
    // A unit axis keeps the result a rotation; a zero axis names no rotation at all.
    if (angle == 0.0 || IsZeroPoint3D(axis)) return out;
    const WorldPt3 u = Unit(axis);
    const double x = u.x, y = u.y, z = u.z;
    const double radians = angle * kDegreesToRadians;
    const double s = std::sin(radians);
    const double k = std::cos(radians);
    const double t = 1.0 - k;
    auto& m = out.m;
    // The axis-angle rotation formula, written transposed for row vectors. With u = (0, 0, 1) it
    // reduces to the z rotation of SetAxisRotation4x4, except that here sine and cosine are not
    // cleaned.
    m[0][0] = t * x * x + k, m[0][1] = t * x * y + s * z, m[0][2] = t * x * z - s * y;
    m[1][0] = t * x * y - s * z, m[1][1] = t * y * y + k, m[1][2] = t * y * z + s * x;
    m[2][0] = t * x * z + s * y, m[2][1] = t * y * z - s * x, m[2][2] = t * z * z + k;
    return out;
}

TransformMatrix& SetAxisAngleRotation(const WorldPt3& axis, double angle, TransformMatrix& out) {
    Matrix4x4 m;
    return Matrix4x4ToTransformMatrix(SetAxisAngleRotation4x4(axis, angle, m), out);
}

TransformMatrix& RotateMatrixAboutPoint2D(double angle, const WorldPt& centre, TransformMatrix& matrix) {
    TransformMatrix rotation;
    SetAxisRotationAboutPoint(kAxisZ, angle, Point(centre.x, centre.y, 0.0), rotation);
    // The rotation acts after matrix, on points it has already transformed.
    return MultiplyMatrices(matrix, rotation, matrix);
}

TransformMatrix& SetRotationsAboutPoint(TransformMatrix& matrix, int16_t axis1, int16_t axis2, int16_t axis3,
                                        double angle1, double angle2, double angle3, const WorldPt3& centre,
                                        bool replace) {
    TransformMatrix rotation, accumulated;
    // Composes a move to the origin, axis1, then axis2 and axis3 unless they are 0, then a move
    // back; axis1 is applied whatever its value.
    MultiplyMatrices(Translation(-centre.x, -centre.y, -centre.z), SetAxisRotation(axis1, angle1, rotation),
                     accumulated);
    if (axis2 != 0) MultiplyMatrices(accumulated, SetAxisRotation(axis2, angle2, rotation), accumulated);
    if (axis3 != 0) MultiplyMatrices(accumulated, SetAxisRotation(axis3, angle3, rotation), accumulated);
    MultiplyMatrices(accumulated, Translation(centre.x, centre.y, centre.z), accumulated);
    // With replace the old matrix is discarded; otherwise the rotations act after it.
    if (replace) return matrix = accumulated;
    return MultiplyMatrices(matrix, accumulated, matrix);
}

TransformMatrix& SetMirror(int16_t axis, const WorldPt& point, TransformMatrix& out) {
    TransformMatrix mirror;
    FillIdentityMatrix(mirror);
    // kAxisY negates x, mirroring across the line through point parallel to y, and kAxisX negates
    // y. Any other axis leaves the identity, and the two moves then cancel.
    if (axis == kAxisY) mirror.a00 = -mirror.a00;
    else if (axis == kAxisX) mirror.a11 = -mirror.a11;
    MultiplyMatrices(Translation(-point.x, -point.y, 0.0), mirror, mirror);
    MultiplyMatrices(mirror, Translation(point.x, point.y, 0.0), mirror);
    return out = mirror;
}

void GetEulerAngles(const TransformMatrix& m, double& xAngle, double& yAngle, double& zAngle) {
    // Rounding can carry an entry of a rotation just beyond 1, outside the domain of asin.
    const double beta = std::asin(std::clamp(m.a20, -1.0, 1.0));
    const double k = std::cos(beta);
    double alpha, gamma;
    // asin yields beta within plus or minus 90 degrees, so k is never negative and the divisions
    // keep each atan2 quadrant. Below 0.005, within about 0.3 degrees of a quarter turn, the x and
    // z turns share one axis, so alpha is taken as 0 and gamma carries the whole turn.
    if (std::fabs(k) > 0.005) {
        alpha = std::atan2(-m.a21 / k, m.a22 / k);
        gamma = std::atan2(-m.a10 / k, m.a00 / k);
    } else {
        alpha = 0.0;
        gamma = std::atan2(m.a01, m.a11);
    }
    xAngle = WrapAngle(alpha * kRadiansToDegrees, 0.0, 360.0);
    yAngle = WrapAngle(beta * kRadiansToDegrees, 0.0, 360.0);
    zAngle = WrapAngle(gamma * kRadiansToDegrees, 0.0, 360.0);
}

// ---- frames from directions -----------------------------------------------------------------

bool MakeOrthonormalAxes(WorldPt3& u, WorldPt3& v, WorldPt3& w, bool keepV) {
    // u and v are normalised in place. Directions within about 0.8 degrees of parallel (a cosine
    // magnitude at or above 0.9999), or a NaN dot product, are rejected.
    if (IsZeroPoint3D(u) || IsZeroPoint3D(v)) return false;
    NormalizePoint3D(u);
    NormalizePoint3D(v);
    if (!(std::fabs(DotProduct3D(u, v)) < 0.9999)) return false;
    // w = u x v. With keepV, u is rebuilt from v and w so that v keeps its direction exactly;
    // otherwise v is rebuilt and u keeps its direction.
    w = Unit(Cross(u, v));
    if (keepV) u = Unit(Cross(v, w));
    else v = Unit(Cross(w, u));
    return true;
}

bool SetMatrixFromXAndYAxes(const WorldPt3& xDirection, const WorldPt3& yDirection, TransformMatrix& out) {
    WorldPt3 u = xDirection, v = yDirection, w;
    if (!MakeOrthonormalAxes(u, v, w, false)) return false;
    // With the axes as columns, the forward transform sends u to (1, 0, 0), because a row vector
    // times column j is its dot product with axis j.
    SetMatrixColumns(out, u, v, w);
    return true;
}

bool SetMatrixFromZAndXAxes(const WorldPt3& zDirection, const WorldPt3& xDirection, TransformMatrix& out) {
    WorldPt3 u = zDirection, v = xDirection, w;
    if (!MakeOrthonormalAxes(u, v, w, false)) return false;
    // Here u is z and w = z x x is y, so the columns are x, y and z in that order; x is made
    // perpendicular to z while z stays as given.
    SetMatrixColumns(out, v, w, u);
    return true;
}

bool SetMatrixFromZAndYAxes(const WorldPt3& zDirection, const WorldPt3& yDirection, TransformMatrix& out) {
    WorldPt3 u = yDirection, v = zDirection, w;
    if (!MakeOrthonormalAxes(u, v, w, true)) return false;
    // Here v (z) stays as given, w = y x z is x, and u is rebuilt as z x x, the perpendicular y;
    // the columns again read x, y, z.
    SetMatrixColumns(out, w, u, v);
    return true;
}

// ---- fitting --------------------------------------------------------------------------------

bool FitMatrixToPoints(TransformMatrix& out, const WorldPt3& a1, const WorldPt3& a2, const WorldPt3& a3,
                       const WorldPt3& b1, const WorldPt3& b2, const WorldPt3& b3) {
    // A fourth pair off each triangle's plane fixes the third dimension.
    const WorldPt3 a4 = Plus(a1, Cross(Minus(a2, a1), Minus(a3, a1)));
    // Example: the triangle (0, 0, 0), (1, 0, 0), (0, 1, 0) gets a4 = (0, 0, 1).
    const WorldPt3 b4 = Plus(b1, Cross(Minus(b2, b1), Minus(b3, b1)));
    const WorldPt3 sources[4] = {a1, a2, a3, a4};
    const WorldPt3 targets[4] = {b1, b2, b3, b4};

    Matrix4x4 system, lu;
    // Each source point is a row (x, y, z, 1). Solving for target coordinate i gives column i of
    // the 3x3 part in rows 0 to 2 and the offset's coordinate i in row 3.
    for (int k = 0; k < 4; ++k) {
        system.m[k][0] = sources[k].x;
        system.m[k][1] = sources[k].y;
        system.m[k][2] = sources[k].z;
        system.m[k][3] = 1.0;
    }
    double sign;
    int32_t index[4];
    // The single-precision machine epsilon, 2^-23.
    if (!DecomposeLU(system, lu, sign, index, 1.1920928955078125e-07)) {
        // Coincident or collinear source points make a4 repeat a1, so the system is singular; out
        // becomes the identity and the answer is false.
        FillIdentityMatrix(out);
        return false;
    }
    Matrix4x4 fitted;
    FillIdentityMatrix4x4(fitted);
    for (int i = 0; i < 3; ++i) {
        double rhs[4], solution[4];
        for (int k = 0; k < 4; ++k) rhs[k] = i == 0 ? targets[k].x : i == 1 ? targets[k].y : targets[k].z;
        SolveLU(lu, index, rhs, solution);
        for (int k = 0; k < 4; ++k) fitted.m[k][i] = solution[k];
    }
    Matrix4x4ToTransformMatrix(fitted, out);
    return true;
}
