/*
 * Implements the 2D point and vector as plain double arithmetic on x and y; the in-place operators
 * go through SetPoint, and only GetWorldPt writes the host buffer. GetAngle works in degrees and
 * drives GetAngle360 and TransformToLocal, while SetFromAngle, RotateAroundRad and GetAngleBetween
 * use radians; kDegreesToRadians and kRadiansToDegrees convert between them. GetCircumcircle,
 * GetSquaredInradius and GetRadiusRatio return false and leave their outputs unwritten when the
 * divisor of their formula is near zero. SetCircleCenter is the one routine that calls the host,
 * handing it two perpendicular bisectors to intersect.
 */
#include "foundation/math/KVPoint2D.h"

#include <cmath>

#include "foundation/math/MathUtils.h"
#include "sdk/HXTraversal.h"

namespace KVFC::Math {

KVPoint2D& KVPoint2D::operator=(const WorldPt& point) {
    SetPoint(point);
    return *this;
}

void KVPoint2D::SetPoint(double newX, double newY) {
    x = newX;
    y = newY;
}

void KVPoint2D::SetPoint(const WorldPt& point) { SetPoint(point.x, point.y); }

// A reference taken from a temporary point, such as (a + b).GetWorldPt(), dangles after the full
// expression. Copy it into a WorldPt first, as SetCircleCenter does.
const WorldPt& KVPoint2D::GetWorldPt() const {
    fWorldPt.y = y;
    fWorldPt.x = x;
    return fWorldPt;
}

void KVPoint2D::SetFromAngle(double radians) { SetPoint(std::cos(radians), std::sin(radians)); }

void KVPoint2D::SetPolar(double degrees, double length) {
    // Example: SetPolar(90, 2) gives about (0, 2). A negative length points the other way, so
    // SetPolar(0, -1) gives (-1, 0).
    const double radians = degrees * kDegreesToRadians;
    SetPoint(std::cos(radians) * length, std::sin(radians) * length);
}

// Example: (1, 0) gives (0, -1), a quarter turn clockwise; this is the same rule as
// GetPerpendicular.
void KVPoint2D::SetPerpendicular(const KVPoint2D& vector) { SetPoint(vector.y, -vector.x); }

KVPoint2D KVPoint2D::operator+(const KVPoint2D& other) const { return {x + other.x, y + other.y}; }
KVPoint2D KVPoint2D::operator-(const KVPoint2D& other) const { return {x - other.x, y - other.y}; }
KVPoint2D KVPoint2D::operator-() const { return {-x, -y}; }
KVPoint2D KVPoint2D::operator*(double factor) const { return {x * factor, y * factor}; }
KVPoint2D KVPoint2D::operator/(double divisor) const { return {x / divisor, y / divisor}; }

KVPoint2D& KVPoint2D::operator+=(const KVPoint2D& other) {
    SetPoint(x + other.x, y + other.y);
    return *this;
}

KVPoint2D& KVPoint2D::operator-=(const KVPoint2D& other) {
    SetPoint(x - other.x, y - other.y);
    return *this;
}

KVPoint2D& KVPoint2D::operator*=(double factor) {
    SetPoint(x * factor, y * factor);
    return *this;
}

KVPoint2D& KVPoint2D::operator/=(double divisor) {
    SetPoint(x / divisor, y / divisor);
    return *this;
}

double KVPoint2D::DotProduct(const KVPoint2D& other) const { return x * other.x + y * other.y; }
double KVPoint2D::CrossProduct(const KVPoint2D& other) const { return x * other.y - y * other.x; }
KVPoint2D KVPoint2D::GetPerpendicular() const { return {y, -x}; }

KVPoint2D& KVPoint2D::Normalize() {
    const double length = GetLength();
    // A zero vector is left as it is instead of dividing 0 by 0 into NaN.
    if (length > 0.0) *this /= length;
    return *this;
}

KVPoint2D KVPoint2D::GetNormalized() const {
    KVPoint2D copy(*this);
    return copy.Normalize();
}

double KVPoint2D::GetLength() const { return std::sqrt(GetSquaredLength()); }
double KVPoint2D::GetSquaredLength() const { return x * x + y * y; }
double KVPoint2D::DistanceTo(const KVPoint2D& other) const { return Distance(x, y, other.x, other.y); }
double KVPoint2D::DistanceTo(double otherX, double otherY) const { return Distance(x, y, otherX, otherY); }
double KVPoint2D::SquaredDistanceTo(const KVPoint2D& other) const { return SquaredDistance(x, y, other.x, other.y); }
double KVPoint2D::SquaredDistanceTo(double otherX, double otherY) const {
    return SquaredDistance(x, y, otherX, otherY);
}
double KVPoint2D::Distance(double x1, double y1, double x2, double y2) {
    return std::sqrt(SquaredDistance(x1, y1, x2, y2));
}
double KVPoint2D::SquaredDistance(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return dx * dx + dy * dy;
}

// Tolerance equality is not transitive. With tolerance t, points spaced 0.6t apart are equal
// pairwise, yet the ends of a chain of three, 1.2t apart, are not.
bool KVPoint2D::operator==(const KVPoint2D& other) const { return IsNear(other, kDefaultTolerance); }
bool KVPoint2D::operator!=(const KVPoint2D& other) const { return !(*this == other); }

bool KVPoint2D::IsNear(const KVPoint2D& other, double tolerance) const {
    // The comparison is strict, so a tolerance of 0 makes no point near any other, not even an
    // identical one.
    return SquaredDistanceTo(other) < tolerance * tolerance;
}

bool KVPoint2D::IsCounterClockwise(const KVPoint2D& other) const {
    return MathUtils::GetSign(CrossProduct(other)) > 0.0;
}

double KVPoint2D::GetAngle() const {
    const double length = GetLength();
    // A vector shorter than IsNearlyZero's limit has no usable direction and is reported as
    // vertical: 90 when y is positive, otherwise -90.
    if (IsNearlyZero(length)) return y > 0.0 ? 90.0 : -90.0;
    const double k = x / length;
    // An x of exactly 0 (or -0) with a real length points straight up or down. The atan below
    // would otherwise divide by k = 0.
    if (k == 0.0) return y > 0.0 ? 90.0 : -90.0;
    // k is the cosine of the direction, so sqrt(1 - k*k) is the absolute sine. That makes a lie in
    // [0, 90) for x > 0 and in (-90, 0] for x < 0, and fabs absorbs rounding that pushes k*k just
    // over 1.
    const double a = std::atan(std::sqrt(std::fabs(1.0 - k * k)) / k) * kRadiansToDegrees;  // in (-90, 90)
    if (x < 0.0) {
        // Example: (-1, 1) gives k = -0.707, a = -45, result 135, and (-1, -1) gives -135. For
        // (-1, 0), a is -0.0, which compares equal to 0 and becomes 180, so the range stays (-180,
        // 180].
        const double angle = y > 0.0 ? a + 180.0 : y < 0.0 ? -(a + 180.0) : a;
        return angle == 0.0 ? 180.0 : angle;
    }
    // Example: (1, -1) gives a = 45 and returns -45.
    if (x > 0.0) return y < 0.0 ? -a : a;
    // Only a NaN coordinate reaches this line, and the result is then NaN.
    return a;
}

double KVPoint2D::GetAngle360() const {
    const double angle = GetAngle();
    // Example: -90 becomes 270, and 180 stays 180.
    return angle < 0.0 ? angle + 360.0 : angle;
}

double KVPoint2D::GetAngleBetween(const KVPoint2D& u, const KVPoint2D& w, bool unitVectors) {
    const double product = unitVectors ? 1.0 : u.GetLength() * w.GetLength();
    // A (nearly) zero vector has no direction, so the angle is reported as 0. Example: u = (1, 0),
    // w = (0, 2) gives product 2, k = 0 and a result of pi/2.
    if (!MathUtils::IsClearlyGreater(product, 0.0, kDefaultTolerance)) return 0.0;
    const double k = (u.y * w.y + u.x * w.x) / product;
    // Rounding can push k just past -1 or 1, where acos would return NaN, so these two lines pin k
    // to the end values.
    if (k <= -1.0) return kPi;
    if (k >= 1.0) return 0.0;
    return std::acos(k);
}

double KVPoint2D::GetAngleBetweenDeg(const KVPoint2D& other) const {
    return GetAngleBetween(*this, other, false) * kRadiansToDegrees;
}

void KVPoint2D::RotateAround(const KVPoint2D& centre, double degrees) {
    RotateAroundRad(centre, degrees * kDegreesToRadians);
}

void KVPoint2D::RotateAroundRad(const KVPoint2D& centre, double radians) {
    const double s = std::sin(radians);
    const double k = std::cos(radians);
    const double dx = x - centre.x;
    const double dy = y - centre.y;
    // The offset from the centre is multiplied by the matrix (cos, sin; -sin, cos). Example: (1,
    // 0) rotated about (0, 0) by pi/2 gives (0, -1).
    SetPoint(k * dx + s * dy + centre.x, k * dy - s * dx + centre.y);
}

void KVPoint2D::TransformToLocal(const KVPoint2D& origin, const KVPoint2D& towards) {
    const KVPoint2D v = *this - origin;
    // Both directions come from GetAngle in degrees, so their difference can lie anywhere in
    // (-360, 360), which cos and sin accept. Example: origin (0, 0), towards (0, 1) and point (1,
    // 0) give d = -90 degrees and the result (0, -1). A towards equal to origin counts as angle
    // -90.
    const double d = (v.GetAngle() - (towards - origin).GetAngle()) * kDegreesToRadians;
    const double length = v.GetLength();
    SetPoint(std::cos(d) * length, std::sin(d) * length);
}

double KVPoint2D::GetSignedArea(const KVPoint2D& p, const KVPoint2D& q, const KVPoint2D& r) {
    return GetSignedArea(p.x, p.y, q.x, q.y, r.x, r.y);
}

double KVPoint2D::GetSignedArea(double x1, double y1, double x2, double y2, double x3, double y3) {
    // Example: (0, 0), (1, 0), (0, 1) gives 0.5, and swapping the last two points gives -0.5.
    return 0.5 * (x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2));
}

bool KVPoint2D::GetCircumcircle(const KVPoint2D& p, const KVPoint2D& q, const KVPoint2D& r, KVPoint2D& centre,
                                double& squaredRadius) {
    const double dP = (q - p).DotProduct(r - p);
    const double dQ = (p - q).DotProduct(r - q);
    const double dR = (q - r).DotProduct(p - r);
    // dP, dQ and dR are the dot products of the two sides at each corner, and d works out to four
    // times the squared area, so it vanishes for collinear points. The centre is a weighted mix of
    // the three corners. Example: (0, 0), (1, 0), (0, 1) gives dP = 0, dQ = dR = 1 and d = 1, so
    // the centre is (0.5, 0.5) and the squared radius 0.5.
    const double d = dQ * dP + dR * dP + dR * dQ;
    if (MathUtils::IsNearlyEqual(d, 0.0, kDefaultTolerance)) return false;
    const double f = 0.5 / d;
    centre = p * (dP * (dQ + dR) * f) + q * (dQ * (dP + dR) * f) + r * (dR * (dP + dQ) * f);
    squaredRadius = p.SquaredDistanceTo(centre);
    return true;
}

bool KVPoint2D::GetSquaredInradius(const KVPoint2D& p, const KVPoint2D& q, const KVPoint2D& r,
                                   double& squaredRadius) {
    const double e = (q - p).GetLength();
    const double h = (r - q).GetLength();
    const double m = (p - r).GetLength();
    const double s = (h + e + m) * 0.5;
    if (MathUtils::IsNearlyEqual(s, 0.0, kDefaultTolerance)) return false;
    // Heron's formula gives area squared = s (s - h)(s - e)(s - m), and the inradius is area / s.
    // Example: sides 3, 4, 5 give s = 6 and 3 * 2 * 1 / 6 = 1. Collinear points pass the check and
    // give about 0.
    squaredRadius = (s - h) * (s - e) * (s - m) / s;
    return true;
}

bool KVPoint2D::GetRadiusRatio(const KVPoint2D& p, const KVPoint2D& q, const KVPoint2D& r, double& ratio) {
    KVPoint2D centre;
    double circumradius, inradius;
    if (!GetCircumcircle(p, q, r, centre, circumradius) || !GetSquaredInradius(p, q, r, inradius)) return false;
    if (MathUtils::IsNearlyEqual(inradius, 0.0, kDefaultTolerance)) return false;
    // Both values are squared radii, so the ratio is (R / r) squared. That is 4 for an equilateral
    // triangle and 6.25 for the 3-4-5 triangle (R = 2.5, r = 1).
    ratio = circumradius / inradius;
    return true;
}

bool KVPoint2D::IsCollinear(const KVPoint2D& p, const KVPoint2D& vertex, const KVPoint2D& r, double tolerance) {
    // The cross product of two unit vectors is the sine of the angle between them. If p or r
    // coincides with the vertex, its normalized vector stays zero and the points count as
    // collinear.
    return MathUtils::IsNearlyEqual((p - vertex).GetNormalized().CrossProduct((r - vertex).GetNormalized()), 0.0,
                                    tolerance);
}

void KVPoint2D::SetCircleCenter(const KVPoint2D& p, const KVPoint2D& q, const KVPoint2D& r) {
    const KVPoint2D m1 = (p + q) / 2.0;
    const KVPoint2D m2 = (q + r) / 2.0;
    // Each host point is copied into a local because GetWorldPt returns a reference into its own
    // point's buffer. The points behind a2 and b2 are temporaries that are destroyed at the end of
    // their statement.
    const WorldPt a1 = m1.GetWorldPt();
    // The midpoint plus the side turned a quarter turn gives a second point on that side's
    // perpendicular bisector.
    const WorldPt a2 = (m1 + (p - q).GetPerpendicular()).GetWorldPt();
    const WorldPt b1 = m2.GetWorldPt();
    const WorldPt b2 = (m2 + (q - r).GetPerpendicular()).GetWorldPt();
    uint8_t parallel = 0, onBoth = 0;
    WorldPt centre{0.0, 0.0};
    // The two bisectors meet at the circumcentre; for collinear p, q, r they are parallel.
    HX_IntersectLines(gCurrentHostCallback, &a1, &a2, &b1, &b2, &parallel, &onBoth, &centre);
    SetPoint(centre);
}

}  // namespace KVFC::Math
