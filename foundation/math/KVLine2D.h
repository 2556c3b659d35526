// KVLine2D: the foundation's 2D segment, a start and an end point kept as given (a zero length
// is valid). Besides the value operations it carries the segment geometry of the 2D library: a
// segment's local frame, projection and distances, point-on-segment and side tests, and a family
// of segment/segment intersections that differ in what they report and in how they use the
// tolerance. A tolerance is an absolute distance unless a routine says it acts on parameters;
// member forms without one use kDefaultTolerance.
#pragma once

#include "foundation/math/KVPoint2D.h"

namespace KVFC::Math {

class KVLine2D {
public:
    KVLine2D() = default;
    KVLine2D(double x1, double y1, double x2, double y2);
    KVLine2D(const KVPoint2D& start, const KVPoint2D& end);
    KVLine2D(const KVLine2D& other) = default;
    KVLine2D& operator=(const KVLine2D& other) = default;
    virtual ~KVLine2D() = default;

    const KVPoint2D& GetStart() const { return fStart; }
    const KVPoint2D& GetEnd() const { return fEnd; }
    KVPoint2D& GetStartRef() { return fStart; }
    KVPoint2D& GetEndRef() { return fEnd; }
    void GetPoints(KVPoint2D& start, KVPoint2D& end) const;
    void SetStart(const KVPoint2D& start);
    void SetEnd(const KVPoint2D& end);
    void SetPoints(const KVPoint2D& start, const KVPoint2D& end);
    void SetPoints(double x1, double y1, double x2, double y2);
    void Reverse();

    KVLine2D operator+(const KVPoint2D& offset) const;
    KVLine2D operator-(const KVPoint2D& offset) const;
    KVLine2D operator*(double factor) const;  // both ends as position vectors
    KVLine2D operator/(double divisor) const;
    KVLine2D& operator+=(const KVPoint2D& offset);
    KVLine2D& operator-=(const KVPoint2D& offset);
    KVLine2D& operator*=(double factor);
    KVLine2D& operator/=(double divisor);

    KVPoint2D GetMidPoint() const;
    double GetLength() const;
    KVPoint2D GetDirection() const;  // unit(end - start); zero for a zero length
    // Both ends, clockwise for a positive angle (KVPoint2D::RotateAround).
    void RotateAround(const KVPoint2D& centre, double degrees);
    void RotateAroundRad(const KVPoint2D& centre, double radians);

    // x: signed distance along the segment from its start; y: signed distance to its left.
    KVPoint2D ToLocalFrame(const KVPoint2D& point) const;
    // a x + b y + k = 0 with (a, b) the unit left normal.
    void GetEquation(double& a, double& b, double& k) const;
    // The foot of the perpendicular on the infinite line.
    KVPoint2D ProjectPt(const KVPoint2D& point) const;
    KVPoint2D ProjectPt(double x, double y) const;
    // The foot when the point lies within a length of both ends, else the nearer end.
    KVPoint2D GetNearestPoint(const KVPoint2D& point) const;
    KVPoint2D GetClosestPoint(const KVPoint2D& point, double& squaredDistance) const;
    double GetDistanceToLine(const KVPoint2D& point) const;
    double GetDistanceToLine(double x, double y) const;
    double GetDistanceToSegment(const KVPoint2D& point) const;
    // The angle between the two lines in degrees, in [0, 90]; 0 for a zero-length other.
    double GetAngleTo(const KVLine2D& other) const;
    bool IsPtOnLine(const KVPoint2D& point, double tolerance) const;
    bool IsStartPoint(const KVPoint2D& point, double tolerance) const;
    bool IsEndPoint(const KVPoint2D& point, double tolerance) const;
    bool IsEitherEnd(const KVPoint2D& point, double tolerance) const;
    bool IsPtOnLeft(const KVPoint2D& point) const;  // left of or on the line
    // The same sign of the line equation, a point on the line counting with the left side.
    bool ArePtsOnSameSide(const KVPoint2D& p, const KVPoint2D& q) const;
    bool ArePtsOnSameSide(double x1, double y1, double x2, double y2) const;
    bool IsPtNearSegment(const KVPoint2D& point, KVPoint2D& closest, double tolerance) const;

    // The crossing of the two lines: true unless they are parallel or start at one point.
    bool Intersect(const KVLine2D& other, KVPoint2D& point) const;
    bool Intersect(const KVPoint2D& p, const KVPoint2D& q, KVPoint2D& point) const;
    // The same; `within` says whether the point lies on both segments.
    bool Intersect(const KVLine2D& other, KVPoint2D& point, bool& within) const;
    bool Intersect(const KVPoint2D& p, const KVPoint2D& q, KVPoint2D& point, bool& within) const;
    // True when the segments cross at a point of both (not parallel, not a shared start).
    bool IntersectSegments(const KVLine2D& other, KVPoint2D& point) const;
    bool IntersectSegments(const KVPoint2D& p, const KVPoint2D& q, KVPoint2D& point) const;
    bool DoSegmentsCross(const KVLine2D& other, double tolerance) const;
    bool DoSegmentsCross(const KVPoint2D& p, const KVPoint2D& q, double tolerance) const;
    bool IntersectSegmentsBoxed(const KVLine2D& other, KVPoint2D& point, bool& flag, double tolerance) const;
    // IntersectLines of this segment and `other`.
    void IntersectLines(const KVLine2D& other, bool& inside, bool& parallel, KVPoint2D& point,
                        double tolerance) const;
    // The two segments are parallel within 0.01 (cross product of the unit directions) and share
    // a piece: the other lies on this one, or an end of this one lies on the other (1e-7).
    bool IsCollinearOverlap(const KVLine2D& other) const;

    // ---- static segment geometry ------------------------------------------------------------
    // The lengths via p add up to the segment's length, and p lies within the tolerance of the line.
    static bool IsPtOnSegment(const KVPoint2D& p, const KVPoint2D& a, const KVPoint2D& b, double tolerance);
    // The same on the segment's box, with the distance to the line measured without angles.
    static bool IsPtOnSegmentBoxed(const KVPoint2D& p, const KVPoint2D& a, const KVPoint2D& b, double tolerance);
    // The core intersection of segments A (a1 to a2) and B. The tolerance acts on the sine of the
    // angle between them (den over both lengths) and on the parameters (fractions of the
    // lengths). Parallel lines set only the first flag and leave the point untouched; two
    // segments that start at one point also set it.
    static void ComputeLineIntersection(const KVPoint2D& a1, const KVPoint2D& a2, const KVPoint2D& b1,
                                        const KVPoint2D& b2, double& x, double& y, bool& parallelOrSharedStart,
                                        bool& atStartOfA, bool& atEndOfA, bool& onA, bool& onB, double tolerance);
    static void ComputeLineIntersection(const KVPoint2D& a1, const KVPoint2D& a2, const KVPoint2D& b1,
                                        const KVPoint2D& b2, KVPoint2D& point, bool& parallelOrSharedStart,
                                        bool& onA, bool& onB);
    static void ComputeLineIntersection(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                                        double bx2, double by2, double& x, double& y, bool& parallelOrSharedStart,
                                        bool& onA, bool& onB);
    // The crossing of the two lines; `inside` when it lies strictly inside both segments (by more
    // than the tolerance, in parameters). Parallel lines (the sine of their angle within the
    // tolerance) leave the point untouched.
    static void IntersectLines(const KVPoint2D& a1, const KVPoint2D& a2, const KVPoint2D& b1, const KVPoint2D& b2,
                               bool& inside, bool& parallel, KVPoint2D& point, double tolerance);
    // Where two segments meet, as a segment: a point (both ends equal) or, for parallel segments,
    // the common piece with `overlap` set. Lines crossing at an angle whose sine exceeds
    // `angleTolerance` give their crossing, with onA and onB saying whether it lies on each
    // segment within the tolerance.
    static void IntersectSegmentsWithOverlap(const KVPoint2D& a1, const KVPoint2D& a2, const KVPoint2D& b1,
                                             const KVPoint2D& b2, KVLine2D& segment, bool& overlap, bool& onA,
                                             bool& onB, double tolerance, double angleTolerance);
    static bool DoSegmentsCross(const KVPoint2D& a1, const KVPoint2D& a2, const KVPoint2D& b1, const KVPoint2D& b2,
                                double tolerance);
    static bool IntersectSegmentsBoxed(const KVPoint2D& a1, const KVPoint2D& a2, const KVPoint2D& b1,
                                       const KVPoint2D& b2, KVPoint2D& point, bool& flag, double tolerance);
    // Distance from p to the line through a and b; from p to a when the segment has no length.
    static double DistanceToLine(const KVPoint2D& p, const KVPoint2D& a, const KVPoint2D& b);
    // The boxes of the two segments touch or overlap within the tolerance.
    static bool DoBoxesOverlap(const KVPoint2D& a1, const KVPoint2D& a2, const KVPoint2D& b1, const KVPoint2D& b2,
                               double tolerance);
    static void ClosestPointOnSegment(KVPoint2D& point, const KVPoint2D& p, const KVPoint2D& a, const KVPoint2D& b,
                                      double& squaredDistance);
    // Within the tolerance of the segment; `closest` is written once p lies in the widened box.
    static bool IsPtNearSegment(const KVPoint2D& p, const KVPoint2D& a, const KVPoint2D& b, KVPoint2D& closest,
                                double tolerance);
    static bool IsPtOnLeft(const KVPoint2D& p, const KVPoint2D& a, const KVPoint2D& b);

private:
    KVPoint2D fStart;
    KVPoint2D fEnd;
};

}  // namespace KVFC::Math
