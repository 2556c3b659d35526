// KVPoint3D: the foundation's 3D point and 3D vector, the counterpart of KVPoint2D: arithmetic,
// dot and cross products, tolerance comparisons and triangle routines in space. It converts to
// and from the host's record WorldPt3 and keeps one as a conversion buffer that GetWorldPt3
// refreshes; the buffer is not part of the value (copies take x, y and z only).
#pragma once

#include "foundation/math/KVPoint2D.h"
#include "korvane/HostRecords.h"

namespace KVFC::Math {

class KVLine3D;

class KVPoint3D {
public:
    double x;
    double y;
    double z;

    KVPoint3D();  // (0, 0, 0)
    KVPoint3D(double x, double y, double z);
    KVPoint3D(const WorldPt3& point);  // NOLINT: a host point converts like a value
    KVPoint3D(const KVPoint2D& point, double z);
    KVPoint3D(const KVPoint3D& other);
    KVPoint3D& operator=(const KVPoint3D& other);  // x, y, z; the target's host buffer stays
    KVPoint3D& operator=(const WorldPt3& point);
    KVPoint3D& operator=(const KVPoint2D& point);  // z := 0
    ~KVPoint3D() = default;

    void SetPoint(double x, double y, double z);
    void SetPoint(const WorldPt3& point);
    void SetPoint(const KVPoint2D& point, double z);
    KVPoint2D ToPoint2D() const;
    // The host record of this point, written now; valid until the next call.
    const WorldPt3& GetWorldPt3() const;

    KVPoint3D operator+(const KVPoint3D& other) const;
    KVPoint3D operator-(const KVPoint3D& other) const;
    KVPoint3D operator-() const;
    KVPoint3D operator*(double factor) const;
    KVPoint3D operator/(double divisor) const;
    KVPoint3D& operator+=(const KVPoint3D& other);
    KVPoint3D& operator-=(const KVPoint3D& other);
    KVPoint3D& operator+=(const KVPoint2D& other);  // x and y only
    KVPoint3D& operator-=(const KVPoint2D& other);
    KVPoint3D& operator*=(double factor);
    KVPoint3D& operator/=(double divisor);

    double DotProduct(const KVPoint3D& other) const;
    KVPoint3D CrossProduct(const KVPoint3D& other) const;  // this x other
    KVPoint3D& CrossWith(const KVPoint3D& other);          // this := this x other
    // Divides by the length when it is greater than 0; a zero vector stays.
    KVPoint3D& Normalize();
    KVPoint3D GetNormalized() const;
    double GetLength() const;
    double GetSquaredLength() const;
    double DistanceTo(const KVPoint3D& other) const;
    double DistanceTo(double x, double y, double z) const;
    double SquaredDistanceTo(const KVPoint3D& other) const;
    double SquaredDistanceTo(double x, double y, double z) const;

    // Squared distance below kDefaultTolerance squared; != is its exact negation.
    bool operator==(const KVPoint3D& other) const;
    bool operator!=(const KVPoint3D& other) const;
    bool IsEqual2D(const KVPoint3D& other) const;  // the same on x and y
    bool IsNotEqual2D(const KVPoint3D& other) const;
    bool IsNear(const KVPoint3D& other, double tolerance) const;  // squared distance < tolerance^2
    bool IsNear2D(const KVPoint3D& other, double tolerance) const;

    // Half the length of (q - p) x (r - p).
    static double GetTriangleArea(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r);
    // The same, negative when the z component of that cross product is negative.
    static double GetSignedTriangleArea(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                                        double y3, double z3);
    // This point is p. False (outputs untouched) for collinear or coincident points.
    bool GetCircumcircle(const KVPoint3D& q, const KVPoint3D& r, KVPoint3D& centre, double& squaredRadius) const;
    bool GetSquaredInradius(const KVPoint3D& q, const KVPoint3D& r, double& squaredRadius) const;
    static bool GetRadiusRatio(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r, double& ratio);
    // The directions from `vertex` to this point and to r are parallel: the length of the cross
    // product of their unit vectors is below the tolerance.
    bool IsCollinear(const KVPoint3D& vertex, const KVPoint3D& r, double tolerance) const;
    // On the plane through `origin` spanned by u and w: within `distance` of the origin, or the
    // direction from the origin makes an angle with the plane whose sine is below `angle`.
    bool IsOnPlane(const KVPoint3D& origin, const KVPoint3D& u, const KVPoint3D& w, double distance,
                   double angle) const;
    // In the triangle p, q, r (boundary included): the angles seen from this point add up to a
    // full turn within `angle`, or the point is a corner; a degenerate triangle is tested as its
    // longest side or its single point.
    bool IsInTriangle(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r, double distance,
                      double angle) const;
    // The side between the two of three points that lie farthest apart (ties: r to p).
    static KVLine3D GetLongestSide(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r);

private:
    mutable WorldPt3 fWorldPt3;
};

}  // namespace KVFC::Math
