// KVTransformMatrix: the foundation's 3D affine transform around one host TransformMatrix.
// Points are row vectors (p' = x row0 + y row1 + z row2 + offset) and in a product the matrix
// applied first stands on the left. Built from axes, offsets, scales and rotations; composed,
// inverted, applied to points and fitted to point sets. Angles are in degrees. To append a
// change makes it act after the current transform, on world coordinates (offset included); to
// prepend it makes it act before, on the object's own axes (offset unchanged).
#pragma once

#include <vector>

#include "foundation/math/KVPoint2D.h"
#include "foundation/math/KVPoint3D.h"
#include "korvane/HostRecords.h"

namespace KVFC::Math {

class KVTransformMatrix {
public:
    KVTransformMatrix();  // identity
    KVTransformMatrix(const TransformMatrix& matrix);  // NOLINT: a host matrix converts like a value
    KVTransformMatrix(const KVTransformMatrix& other) = default;
    KVTransformMatrix& operator=(const KVTransformMatrix& other) = default;
    explicit KVTransformMatrix(const KVPoint3D& offset);          // translation
    KVTransformMatrix(double sx, double sy, double sz);           // scaling
    KVTransformMatrix(const KVPoint3D& u, const KVPoint3D& v, const KVPoint3D& w, bool asColumns);
    KVTransformMatrix(const KVPoint3D& u, const KVPoint3D& v, const KVPoint3D& w, const KVPoint3D& offset,
                      bool asColumns);
    virtual ~KVTransformMatrix() = default;

    // u, v, w become rows 0 to 2, or with `asColumns` the columns; the offset becomes 0 or `offset`.
    void SetAxes(const KVPoint3D& u, const KVPoint3D& v, const KVPoint3D& w, bool asColumns);
    void SetAxes(const KVPoint3D& u, const KVPoint3D& v, const KVPoint3D& w, const KVPoint3D& offset, bool asColumns);
    void SetIdentity();
    void SetTranslation(const KVPoint3D& offset);  // identity 3x3 and the offset
    void SetScale(double sx, double sy, double sz);
    KVPoint3D GetXAxis() const;  // row 0
    KVPoint3D GetYAxis() const;
    KVPoint3D GetZAxis() const;
    void SetXAxis(const KVPoint3D& axis);
    void SetXAxis(double x, double y, double z);
    void SetYAxis(const KVPoint3D& axis);
    void SetYAxis(double x, double y, double z);
    void SetZAxis(const KVPoint3D& axis);
    void SetZAxis(double x, double y, double z);
    KVPoint3D GetOffset() const;
    void SetOffset(const KVPoint3D& offset);
    void SetOffset(double x, double y, double z);
    const TransformMatrix& GetTransformMatrix() const { return fMatrix; }
    TransformMatrix& GetTransformMatrixRef() { return fMatrix; }

    KVPoint3D TransformPoint(const KVPoint3D& point) const;
    void TransformPoint(const KVPoint3D& point, KVPoint3D& out) const;
    // The point at z = 0.
    KVPoint2D TransformPoint2D(const KVPoint2D& point) const;
    void TransformPoint2D(const KVPoint2D& point, KVPoint2D& out) const;
    // (p - offset) times the transposed 3x3 part: the inverse only for an orthonormal 3x3 part.
    KVPoint3D InverseTransformPoint(const KVPoint3D& point) const;
    KVPoint2D InverseTransformPoint2D(const KVPoint2D& point) const;
    void TransformPoints(std::vector<KVPoint3D>& points) const;
    void TransformPoints2D(std::vector<KVPoint2D>& points) const;
    void InverseTransformPoints(std::vector<KVPoint3D>& points) const;
    void InverseTransformPoints2D(std::vector<KVPoint2D>& points) const;

    // this := this, then other.
    KVTransformMatrix& operator*=(const KVTransformMatrix& other);
    KVTransformMatrix operator*(const KVTransformMatrix& other) const;
    // In place. A singular matrix (|det| below 1e-8 of the sum of its terms' magnitudes, a test
    // that does not depend on the matrix's scale) answers false and gets its 3x3 part transposed,
    // its offset kept.
    bool Invert();
    KVTransformMatrix GetInverse() const;
    // m[i][k] m[j][l] - m[i][l] m[j][k] of the 3x3 part.
    double GetMinor(int i, int j, int k, int l) const;

    void Translate(double dx, double dy, double dz);  // append
    void Translate(const KVPoint3D& delta);
    void TranslateLocal(double dx, double dy, double dz);  // prepend
    void TranslateLocal(const KVPoint3D& delta);
    // Append a rotation about a world axis, counter-clockwise seen from the axis's positive end.
    void RotateAboutX(double degrees);
    void RotateAboutY(double degrees);
    void RotateAboutZ(double degrees);
    // Prepend the same rotations about the object's own axes.
    void RotateAboutLocalX(double degrees);
    void RotateAboutLocalY(double degrees);
    void RotateAboutLocalZ(double degrees);
    // About x, then y, then z, about the centre.
    void RotateAboutPoint(const KVPoint3D& centre, double xDegrees, double yDegrees, double zDegrees);
    void Scale(double sx, double sy, double sz);  // append
    void ScaleAboutPoint(const KVPoint3D& centre, double sx, double sy, double sz);
    // The 3x3 part := the rotation about `axis`, clockwise seen from the axis's tip (the opposite
    // sense to RotateAboutX and its siblings); the offset := 0. The caller's axis is normalised in
    // place; a zero axis gives the identity.
    void SetRotation(double degrees, KVPoint3D& axis);
    // The 3x3 part := an orthonormal frame whose x axis is `direction` (normalised in place).
    void SetXAxisDirection(KVPoint3D& direction);
    void SwapXYAxes();

    bool IsIdentity() const;                             // every value within 1e-4
    bool IsEqual(const KVTransformMatrix& other) const;  // every value within 1e-4
    // row0 . (row1 x row2) < 1e-4: mirrored or degenerate.
    bool IsMirrored() const;

    // The affine transform carrying each source onto its target; false and the identity when
    // the sources are collinear.
    bool FitToPoints(const KVPoint3D& s0, const KVPoint3D& s1, const KVPoint3D& s2, const KVPoint3D& t0,
                     const KVPoint3D& t1, const KVPoint3D& t2);
    // The matrix that carries the coordinates of p0, p1, p2 in their plane's frame (origin p0,
    // x axis towards p1, z axis the normal) onto (a xk, 0, b yk): the 2D targets scaled and laid
    // into the x-z plane. A scale of exactly 0 counts as 1. False and the identity when the fit
    // fails.
    bool FitPlanarMapping(double a, double b, const KVPoint3D& p0, const KVPoint3D& p1, const KVPoint3D& p2,
                          double x0, double y0, double x1, double y1, double x2, double y2);

private:
    TransformMatrix fMatrix;
};

}  // namespace KVFC::Math
