// KVPoint2D: the foundation's 2D point and 2D vector (y up), with arithmetic, lengths, angles,
// rotation, tolerance comparisons and a few triangle routines. It converts to and from the
// host's point record WorldPt (y stored first) and keeps a WorldPt as a conversion buffer that
// GetWorldPt refreshes; the buffer is not part of the value (copies take x and y only).
#pragma once

#include "korvane/HostRecords.h"
#include "sdk/MathConstants.h"

namespace KVFC::Math {

class KVPoint2D {
public:
    double x;
    double y;

    // Inline: points are made and copied per vertex in every polygon read and write.
    KVPoint2D() : KVPoint2D(0.0, 0.0) {}  // (0, 0)
    KVPoint2D(double x, double y) : x(x), y(y), fWorldPt{kUndefinedCoordinate, kUndefinedCoordinate} {}
    KVPoint2D(const WorldPt& point) : KVPoint2D(point.x, point.y) {}  // NOLINT: a host point converts like a value
    KVPoint2D(const KVPoint2D& other) : KVPoint2D(other.x, other.y) {}
    KVPoint2D& operator=(const KVPoint2D& other) {  // x and y; the target's host buffer stays
        x = other.x;
        y = other.y;
        return *this;
    }
    KVPoint2D& operator=(const WorldPt& point);
    ~KVPoint2D() = default;

    void SetPoint(double x, double y);
    void SetPoint(const WorldPt& point);
    // The host record of this point, written now; valid until the next call.
    const WorldPt& GetWorldPt() const;
    void SetFromAngle(double radians);                // (cos, sin)
    void SetPolar(double degrees, double length);     // length (cos, sin)
    void SetPerpendicular(const KVPoint2D& vector);   // (vector.y, -vector.x)

    KVPoint2D operator+(const KVPoint2D& other) const;
    KVPoint2D operator-(const KVPoint2D& other) const;
    KVPoint2D operator-() const;
    KVPoint2D operator*(double factor) const;
    KVPoint2D operator/(double divisor) const;  // not guarded: 0 gives infinities or NaN
    KVPoint2D& operator+=(const KVPoint2D& other);
    KVPoint2D& operator-=(const KVPoint2D& other);
    KVPoint2D& operator*=(double factor);
    KVPoint2D& operator/=(double divisor);

    double DotProduct(const KVPoint2D& other) const;
    double CrossProduct(const KVPoint2D& other) const;  // x other.y - y other.x
    KVPoint2D GetPerpendicular() const;                 // (y, -x): turned clockwise
    // Divides by the length when it is greater than 0; a zero vector stays.
    KVPoint2D& Normalize();
    KVPoint2D GetNormalized() const;

    double GetLength() const;
    double GetSquaredLength() const;
    double DistanceTo(const KVPoint2D& other) const;
    double DistanceTo(double x, double y) const;
    double SquaredDistanceTo(const KVPoint2D& other) const;
    double SquaredDistanceTo(double x, double y) const;
    static double Distance(double x1, double y1, double x2, double y2);
    static double SquaredDistance(double x1, double y1, double x2, double y2);

    // Squared distance below kDefaultTolerance squared; != is its exact negation.
    bool operator==(const KVPoint2D& other) const;
    bool operator!=(const KVPoint2D& other) const;
    // Squared distance below tolerance squared.
    bool IsNear(const KVPoint2D& other, double tolerance) const;
    // `other` turns counter-clockwise from this vector by less than a half turn, or is parallel
    // to it within kDefaultTolerance.
    bool IsCounterClockwise(const KVPoint2D& other) const;

    // Direction in degrees in (-180, 180]; the zero vector gives -90.
    double GetAngle() const;
    double GetAngle360() const;  // in [0, 360)
    // Unsigned angle between two vectors in radians, in [0, pi]; 0 when either is (nearly) zero.
    static double GetAngleBetween(const KVPoint2D& u, const KVPoint2D& w, bool unitVectors);
    double GetAngleBetweenDeg(const KVPoint2D& other) const;
    // Clockwise about `centre` for a positive angle.
    void RotateAround(const KVPoint2D& centre, double degrees);
    void RotateAroundRad(const KVPoint2D& centre, double radians);
    // This point in the frame with origin `origin` whose x axis points towards `towards`.
    void TransformToLocal(const KVPoint2D& origin, const KVPoint2D& towards);

    // 0.5 (p.x (q.y - r.y) + q.x (r.y - p.y) + r.x (p.y - q.y)): positive for counter-clockwise.
    static double GetSignedArea(const KVPoint2D& p, const KVPoint2D& q, const KVPoint2D& r);
    static double GetSignedArea(double x1, double y1, double x2, double y2, double x3, double y3);
    // False (outputs untouched) for collinear or coincident points.
    static bool GetCircumcircle(const KVPoint2D& p, const KVPoint2D& q, const KVPoint2D& r, KVPoint2D& centre,
                                double& squaredRadius);
    static bool GetSquaredInradius(const KVPoint2D& p, const KVPoint2D& q, const KVPoint2D& r,
                                   double& squaredRadius);
    // Squared circumradius over squared inradius.
    static bool GetRadiusRatio(const KVPoint2D& p, const KVPoint2D& q, const KVPoint2D& r, double& ratio);
    // The sine of the angle at `vertex` between the directions to p and r is below the tolerance.
    static bool IsCollinear(const KVPoint2D& p, const KVPoint2D& vertex, const KVPoint2D& r, double tolerance);
    // This point := the centre of the circle through p, q, r, as the host intersects the
    // perpendicular bisectors (HX_IntersectLines); (0, 0) when the host does not answer.
    void SetCircleCenter(const KVPoint2D& p, const KVPoint2D& q, const KVPoint2D& r);

private:
    mutable WorldPt fWorldPt;
};

}  // namespace KVFC::Math
