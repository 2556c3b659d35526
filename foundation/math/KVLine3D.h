// KVLine3D: the foundation's 3D segment, two KVPoint3D ends kept as given (a zero length is
// valid), with arithmetic that moves or scales both ends, measures, and the spatial tests the 3D
// polygon and triangle code builds on: point on segment, segment against plane, segment against
// segment and segment against triangle. Every test takes a distance tolerance and an angle
// tolerance (a bound on |1 - cos| or |cos| as each test states). Results come back as a line:
// a single point is written as a line whose two ends are that point.
#pragma once

#include "foundation/math/KVPoint2D.h"
#include "foundation/math/KVPoint3D.h"

namespace KVFC::Math {

class KVLine3D {
public:
    KVLine3D() = default;
    KVLine3D(const KVPoint3D& start, const KVPoint3D& end);
    KVLine3D(const KVLine3D& other) = default;
    KVLine3D& operator=(const KVLine3D& other) = default;
    virtual ~KVLine3D() = default;

    const KVPoint3D& GetStart() const { return fStart; }
    const KVPoint3D& GetEnd() const { return fEnd; }
    KVPoint3D& GetStartRef() { return fStart; }
    KVPoint3D& GetEndRef() { return fEnd; }
    void GetPoints(KVPoint3D& start, KVPoint3D& end) const;
    void SetStart(const KVPoint3D& start);
    void SetEnd(const KVPoint3D& end);
    void SetPoints(const KVPoint3D& start, const KVPoint3D& end);
    void Reverse();

    KVLine3D operator+(const KVPoint3D& offset) const;
    KVLine3D operator-(const KVPoint3D& offset) const;
    KVLine3D operator*(double factor) const;  // about the origin
    KVLine3D operator/(double divisor) const;
    KVLine3D& operator+=(const KVPoint3D& offset);
    KVLine3D& operator-=(const KVPoint3D& offset);
    KVLine3D& operator*=(double factor);
    KVLine3D& operator/=(double divisor);

    double GetLength() const;
    KVPoint3D GetDirection() const;  // unit(end - start); zero for a zero length
    KVPoint3D GetPointAtDistance(double distance) const;
    KVPoint2D GetCenter2D() const;
    // Distance of q from the infinite line; for a zero-length line, the distance from its start.
    double GetDistanceToLine(const KVPoint3D& q) const;
    // The height at plan position (qx, qy) on the line from point 1 to point 2 (q need not lie on
    // it); the lower height when the two plan positions are closer than 1e-7.
    static double InterpolateZ(double x1, double y1, double z1, double x2, double y2, double z2, double qx, double qy);
    double GetZAtPlanPosition(const KVPoint3D& q) const;

    // Each coordinate within the tolerance of that end.
    bool IsStartPt(const KVPoint3D& q, double tolerance) const;
    bool IsEndPt(const KVPoint3D& q, double tolerance) const;
    bool IsStartOrEndPt(const KVPoint3D& q, double tolerance) const;
    // On the segment: within the tolerance of either end, or in its direction within `angle`
    // (on 1 - cos) and no farther from either end than the segment's length.
    bool IsPtOnSegment(const KVPoint3D& q, double tolerance, double angle) const;
    // On the segment seen from above, and at the segment's height there.
    bool IsPtOnLineInPlan(const KVPoint3D& q, double tolerance, bool includeEnds) const;

    // The segment meets the plane through `origin` spanned by u and v: `out` is the crossing, or
    // the whole segment with `inPlane` set when it lies in the plane.
    bool IntersectWithPlane(const KVPoint3D& origin, const KVPoint3D& u, const KVPoint3D& v, KVLine3D& out,
                            bool& inPlane, double tolerance, double angle) const;
    bool TouchesPlane(const KVPoint3D& origin, const KVPoint3D& u, const KVPoint3D& v, double tolerance,
                      double angle) const;
    // The segments meet: `out` is the crossing, or the common piece with `overlap` set.
    static bool IntersectSegments(const KVLine3D& a, const KVLine3D& b, KVLine3D& out, bool& overlap,
                                  double tolerance, double angle);
    bool DoesIntersect(const KVLine3D& other, double tolerance, double angle) const;
    // The segment meets the triangle: `out` is the crossing point, or the piece inside the
    // triangle with `overlap` set when the segment lies in its plane.
    bool IntersectTriangle(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r, KVLine3D& out, bool& overlap,
                           double tolerance, double angle) const;
    bool DoesIntersectTriangle(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r, double tolerance,
                               double angle) const;
    // For a segment in the triangle's plane: the piece of it inside the triangle.
    bool IntersectCoplanarTriangle(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r, KVLine3D& out,
                                   double tolerance, double angle) const;
    bool DoesTouchCoplanarTriangle(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r, double tolerance,
                                   double angle) const;
    bool IsInsideTriangle(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r, double tolerance,
                          double angle) const;

private:
    KVPoint3D fStart;
    KVPoint3D fEnd;
};

}  // namespace KVFC::Math
