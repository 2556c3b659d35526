// KVArc2D: the foundation's 2D circular arc, a centre, a radius, a start angle and a signed sweep
// in degrees (0 along +x, counter-clockwise positive), with its start and end points kept beside
// them. It is built from a centre and angles or through three points, answers point-on-arc,
// closest-point and length questions, and appends itself to a KVPolygon2D as the host's arc
// vertices. Points and angles are set together and not recomputed from each other afterwards.
#pragma once

#include "foundation/math/KVPoint2D.h"

namespace KVFC::Math {

class KVPolygon2D;

class KVArc2D {
public:
    KVArc2D() = default;
    KVArc2D(const KVPoint2D& centre, double radius);  // the full circle
    KVArc2D(const KVPoint2D& centre, double radius, double startAngle, double sweep);
    KVArc2D(const KVPoint2D& start, const KVPoint2D& middle, const KVPoint2D& end);
    KVArc2D(const KVArc2D& other) = default;
    KVArc2D& operator=(const KVArc2D& other) = default;
    virtual ~KVArc2D() = default;

    void SetCircle(const KVPoint2D& centre, double radius);
    // The start angle is brought into [0, 360); a value within 1e-7 below 360 becomes 0. The
    // points are those of the angle as given.
    void SetArc(const KVPoint2D& centre, double radius, double startAngle, double sweep);
    // The circle through the three points (centre from the host), from the start to the end by
    // way of the middle point. Collinear or coincident points (or no centre from the host) give
    // the straight arc: radius 0, sweep 0, centre at the start.
    void SetArcBy3Points(const KVPoint2D& start, const KVPoint2D& middle, const KVPoint2D& end);
    // The degenerate arc of three points on a line; callers take it as the segment start to end.
    bool IsStraight() const;

    void GetCircle(KVPoint2D& centre, double& radius) const;
    void GetArc(KVPoint2D& centre, double& radius, double& startAngle, double& sweep) const;
    void GetThreePoints(KVPoint2D& start, KVPoint2D& middle, KVPoint2D& end) const;
    KVPoint2D GetCenter() const { return fCentre; }
    KVPoint2D GetStartPt() const { return fStart; }
    KVPoint2D GetEndPt() const { return fEnd; }
    double GetRadius() const { return fRadius; }
    double GetStartAngle() const { return fStartAngle; }
    double GetSweepAngle() const { return fSweep; }
    double GetArcLength() const;  // signed like the sweep
    KVPoint2D GetMidPt() const;

    // The start point turned counter-clockwise about the centre, whatever the sweep.
    void GetPtAtArcLength(KVPoint2D& point, double length) const;
    void GetPtAtAngle(KVPoint2D& point, double degrees) const;
    double GetAngleFromStart(const KVPoint2D& point) const;  // in (-360, 360)
    // The shorter way about the centre from the start point, whatever the sweep.
    double GetShortArcLengthToPt(const KVPoint2D& point) const;
    void GetClosestPtOnCircle(KVPoint2D& point, const KVPoint2D& query) const;
    void GetClosestPtOnArc(KVPoint2D& point, const KVPoint2D& query) const;
    double GetDistanceToCircle(const KVPoint2D& query) const;
    // Both ends count; the tolerance is a distance and an angle in degrees.
    bool IsPtOnArc(const KVPoint2D& point, double tolerance) const;
    // The length along the sweep from the start, for every point IsPtOnArc accepts; `length` is
    // written only then.
    bool GetArcLengthToPt(const KVPoint2D& point, double tolerance, double& length) const;
    // A corner at the start, then per piece of at most `step` degrees an arc vertex at the meeting
    // point of the piece's end tangents and a corner at the piece's end. A step outside (0, 180]
    // is taken as 180. A straight arc appends its two ends as corners.
    void AppendToPolygon(KVPolygon2D& polygon, double step) const;

private:
    static bool HasCircleThrough(const KVPoint2D& start, const KVPoint2D& middle, const KVPoint2D& end);
    void SetStraight(const KVPoint2D& start, const KVPoint2D& end);
    // The angle from the start in the sweep's direction (signed like it), a hair behind the
    // start kept behind it instead of a full turn away.
    double GetAngleAlongSweep(const KVPoint2D& point, double tolerance) const;

    KVPoint2D fCentre;
    KVPoint2D fStart;
    KVPoint2D fEnd;
    double fRadius = 0.0;
    double fStartAngle = 0.0;
    double fSweep = 0.0;
};

}  // namespace KVFC::Math
