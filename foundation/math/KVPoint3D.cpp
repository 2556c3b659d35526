/*
 * Implements the 3D point and vector as plain double arithmetic on x, y and z; the in-place
 * operators and assignments go through SetPoint, and only the constructors and GetWorldPt3 touch
 * the host buffer. Triangle measures combine side lengths, dot products and cross products in the
 * same formulas as KVPoint2D. GetCircumcircle and GetSquaredInradius take this point as the first
 * corner. IsInTriangle first handles single-point and collinear triangles, handing the collinear
 * ones to KVLine3D through GetLongestSide. Otherwise it sums the angles the three sides subtend
 * from this point.
 */
#include "foundation/math/KVPoint3D.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/KVLine3D.h"
#include "foundation/math/MathUtils.h"

namespace KVFC::Math {

namespace {
// The conversion buffer of every new point starts with undefined coordinates until GetWorldPt3
// first writes it.
constexpr WorldPt3 kUndefinedWorldPt3{kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate};

// The angle between two unit vectors; rounding can carry their dot product just beyond +-1.
double AngleBetweenUnits(const KVPoint3D& a, const KVPoint3D& b) {
    return std::acos(std::clamp(a.DotProduct(b), -1.0, 1.0));
}
}  // namespace

KVPoint3D::KVPoint3D() : KVPoint3D(0.0, 0.0, 0.0) {}
KVPoint3D::KVPoint3D(double x, double y, double z) : x(x), y(y), z(z), fWorldPt3(kUndefinedWorldPt3) {}
KVPoint3D::KVPoint3D(const WorldPt3& point) : KVPoint3D(point.x, point.y, point.z) {}
KVPoint3D::KVPoint3D(const KVPoint2D& point, double z) : KVPoint3D(point.x, point.y, z) {}
// Only the coordinates are copied; the new point's buffer starts undefined instead of taking the
// source's contents.
KVPoint3D::KVPoint3D(const KVPoint3D& other) : KVPoint3D(other.x, other.y, other.z) {}

KVPoint3D& KVPoint3D::operator=(const KVPoint3D& other) {
    SetPoint(other.x, other.y, other.z);
    return *this;
}

KVPoint3D& KVPoint3D::operator=(const WorldPt3& point) {
    SetPoint(point);
    return *this;
}

KVPoint3D& KVPoint3D::operator=(const KVPoint2D& point) {
    SetPoint(point, 0.0);
    return *this;
}

void KVPoint3D::SetPoint(double newX, double newY, double newZ) {
    x = newX;
    y = newY;
    z = newZ;
}

void KVPoint3D::SetPoint(const WorldPt3& point) { SetPoint(point.x, point.y, point.z); }
void KVPoint3D::SetPoint(const KVPoint2D& point, double newZ) { SetPoint(point.x, point.y, newZ); }
KVPoint2D KVPoint3D::ToPoint2D() const { return {x, y}; }

const WorldPt3& KVPoint3D::GetWorldPt3() const {
    fWorldPt3 = WorldPt3{x, y, z};
    return fWorldPt3;
}

KVPoint3D KVPoint3D::operator+(const KVPoint3D& other) const { return {x + other.x, y + other.y, z + other.z}; }
KVPoint3D KVPoint3D::operator-(const KVPoint3D& other) const { return {x - other.x, y - other.y, z - other.z}; }
KVPoint3D KVPoint3D::operator-() const { return {-x, -y, -z}; }
KVPoint3D KVPoint3D::operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
KVPoint3D KVPoint3D::operator/(double divisor) const { return {x / divisor, y / divisor, z / divisor}; }

KVPoint3D& KVPoint3D::operator+=(const KVPoint3D& other) {
    SetPoint(x + other.x, y + other.y, z + other.z);
    return *this;
}

KVPoint3D& KVPoint3D::operator-=(const KVPoint3D& other) {
    SetPoint(x - other.x, y - other.y, z - other.z);
    return *this;
}

KVPoint3D& KVPoint3D::operator+=(const KVPoint2D& other) {
    // z is kept, so a 2D offset moves the point within its plane of constant z.
    SetPoint(x + other.x, y + other.y, z);
    return *this;
}

KVPoint3D& KVPoint3D::operator-=(const KVPoint2D& other) {
    SetPoint(x - other.x, y - other.y, z);
    return *this;
}

KVPoint3D& KVPoint3D::operator*=(double factor) {
    SetPoint(x * factor, y * factor, z * factor);
    return *this;
}

KVPoint3D& KVPoint3D::operator/=(double divisor) {
    SetPoint(x / divisor, y / divisor, z / divisor);
    return *this;
}

double KVPoint3D::DotProduct(const KVPoint3D& other) const { return x * other.x + y * other.y + z * other.z; }

KVPoint3D KVPoint3D::CrossProduct(const KVPoint3D& other) const {
    // Right-handed: (1, 0, 0) x (0, 1, 0) = (0, 0, 1). Swapping the operands flips the sign.
    return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
}

// The product is built in a temporary before the assignment, so every component is read from the
// old value. Writing into *this component by component would mix old and new values.
KVPoint3D& KVPoint3D::CrossWith(const KVPoint3D& other) { return *this = CrossProduct(other); }

KVPoint3D& KVPoint3D::Normalize() {
    const double length = GetLength();
    if (length > 0.0) *this /= length;
    return *this;
}

KVPoint3D KVPoint3D::GetNormalized() const {
    KVPoint3D copy(*this);
    return copy.Normalize();
}

double KVPoint3D::GetLength() const { return std::sqrt(GetSquaredLength()); }
double KVPoint3D::GetSquaredLength() const { return x * x + y * y + z * z; }
double KVPoint3D::DistanceTo(const KVPoint3D& other) const { return std::sqrt(SquaredDistanceTo(other)); }
double KVPoint3D::DistanceTo(double ox, double oy, double oz) const { return std::sqrt(SquaredDistanceTo(ox, oy, oz)); }
double KVPoint3D::SquaredDistanceTo(const KVPoint3D& other) const {
    return SquaredDistanceTo(other.x, other.y, other.z);
}
double KVPoint3D::SquaredDistanceTo(double ox, double oy, double oz) const {
    const double dx = ox - x, dy = oy - y, dz = oz - z;
    return dx * dx + dy * dy + dz * dz;
}

bool KVPoint3D::operator==(const KVPoint3D& other) const { return IsNear(other, kDefaultTolerance); }
bool KVPoint3D::operator!=(const KVPoint3D& other) const { return !(*this == other); }
bool KVPoint3D::IsEqual2D(const KVPoint3D& other) const { return IsNear2D(other, kDefaultTolerance); }
bool KVPoint3D::IsNotEqual2D(const KVPoint3D& other) const { return !IsEqual2D(other); }

bool KVPoint3D::IsNear(const KVPoint3D& other, double tolerance) const {
    return SquaredDistanceTo(other) < tolerance * tolerance;
}

bool KVPoint3D::IsNear2D(const KVPoint3D& other, double tolerance) const {
    // z is dropped on both points, so points stacked along z compare as near.
    return ToPoint2D().IsNear(other.ToPoint2D(), tolerance);
}

double KVPoint3D::GetTriangleArea(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r) {
    // Example: (0, 0, 0), (1, 0, 0), (0, 1, 0) give the cross product (0, 0, 1) and an area of
    // 0.5.
    return 0.5 * (q - p).CrossProduct(r - p).GetLength();
}

double KVPoint3D::GetSignedTriangleArea(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                                        double y3, double z3) {
    const KVPoint3D p1(x1, y1, z1);
    const KVPoint3D normal = (KVPoint3D(x2, y2, z2) - p1).CrossProduct(KVPoint3D(x3, y3, z3) - p1);
    const double area = 0.5 * normal.GetLength();
    // The sign follows the z of the normal, which tells counter-clockwise from clockwise as seen
    // from +z. A triangle in a plane parallel to z has normal z = 0 and comes out positive.
    // Example: (0,0,0), (0,1,0), (1,0,0) gives a normal of (0, 0, -1) and -0.5.
    return normal.z < 0.0 ? -area : area;
}

bool KVPoint3D::GetCircumcircle(const KVPoint3D& q, const KVPoint3D& r, KVPoint3D& centre,
                                double& squaredRadius) const {
    const KVPoint3D& p = *this;
    const double dP = (q - p).DotProduct(r - p);
    const double dQ = (p - q).DotProduct(r - q);
    const double dR = (q - r).DotProduct(p - r);
    // This is the barycentric formula of KVPoint2D::GetCircumcircle. It works unchanged in space
    // because the centre is a mix of the three corners and so lies in their plane. d is again four
    // times the squared area.
    const double d = dQ * dP + dR * dP + dR * dQ;
    if (MathUtils::IsNearlyEqual(d, 0.0, kDefaultTolerance)) return false;
    const double f = 0.5 / d;
    centre = p * (dP * (dQ + dR) * f) + q * (dQ * (dP + dR) * f) + r * (dR * (dP + dQ) * f);
    squaredRadius = p.SquaredDistanceTo(centre);
    return true;
}

bool KVPoint3D::GetSquaredInradius(const KVPoint3D& q, const KVPoint3D& r, double& squaredRadius) const {
    const KVPoint3D& p = *this;
    const double e = (q - p).GetLength();
    const double h = (r - q).GetLength();
    const double m = (p - r).GetLength();
    const double s = (h + e + m) * 0.5;
    if (MathUtils::IsNearlyEqual(s, 0.0, kDefaultTolerance)) return false;
    // Heron's formula as in 2D: sides 3, 4, 5 give (3 * 2 * 1) / 6 = 1.
    squaredRadius = (s - h) * (s - e) * (s - m) / s;
    return true;
}

bool KVPoint3D::GetRadiusRatio(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r, double& ratio) {
    KVPoint3D centre;
    double circumradius, inradius;
    // Both outputs are squared radii, so the ratio is (R / r) squared. Both routines run with p as
    // the first corner.
    if (!p.GetCircumcircle(q, r, centre, circumradius) || !p.GetSquaredInradius(q, r, inradius)) return false;
    if (MathUtils::IsNearlyEqual(inradius, 0.0, kDefaultTolerance)) return false;
    ratio = circumradius / inradius;
    return true;
}

bool KVPoint3D::IsCollinear(const KVPoint3D& vertex, const KVPoint3D& r, double tolerance) const {
    const KVPoint3D cross = (*this - vertex).GetNormalized().CrossProduct((r - vertex).GetNormalized());
    // Both 0 and 180 degrees pass, since the sine is 0 at each. A corner that coincides with the
    // vertex normalizes to a zero vector and counts as collinear.
    return MathUtils::IsNearlyEqual(cross.GetLength(), 0.0, tolerance);
}

bool KVPoint3D::IsOnPlane(const KVPoint3D& origin, const KVPoint3D& u, const KVPoint3D& w, double distance,
                          double angle) const {
    // If u and w are parallel, the normal stays zero, the dot product below is 0, and every point
    // is reported as on the plane.
    const KVPoint3D normal = u.CrossProduct(w).GetNormalized();
    KVPoint3D v = *this - origin;
    // Comparing the squared length with distance * distance accepts points within distance of the
    // origin. It runs before normalizing, which would turn a tiny offset into an arbitrary
    // direction.
    if (MathUtils::IsNearlyEqual(v.GetSquaredLength(), 0.0, distance * distance)) return true;
    v.Normalize();
    // Example: origin (0, 0, 0), u = (1, 0, 0), w = (0, 1, 0) and point (3, 0, 4) give the offset
    // direction (0.6, 0, 0.8), whose dot product with the normal is 0.8.
    return MathUtils::IsNearlyEqual(v.DotProduct(normal), 0.0, angle);
}

bool KVPoint3D::IsInTriangle(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r, double distance,
                             double angle) const {
    // The triangle is a single point only when both p, q and q, r coincide. With just two corners
    // together, the normal test below takes it.
    if (MathUtils::IsNearlyEqualPoint3D(p, q, distance) && MathUtils::IsNearlyEqualPoint3D(q, r, distance))
        return MathUtils::IsNearlyEqualPoint3D(*this, p, distance);
    const KVPoint3D normal = (p - q).CrossProduct(r - q);
    // A near-zero normal means the corners are collinear or two of them coincide, so the longest
    // side is tested as a segment.
    if (MathUtils::IsNearlyEqual(normal.GetSquaredLength(), 0.0, kSquaredTolerance))
        return GetLongestSide(p, q, r).IsPtOnSegment(*this, distance, angle);
    const KVPoint3D e1 = (p - *this).GetNormalized();
    const KVPoint3D e2 = (q - *this).GetNormalized();
    const KVPoint3D e3 = (r - *this).GetNormalized();
    // From a point inside the triangle, the three sides subtend angles that add up to 2 pi; from
    // outside it, or from off its plane, the sum is smaller. Example: the centre of an equilateral
    // triangle sees each side at 120 degrees.
    const double sum = AngleBetweenUnits(e3, e2) + AngleBetweenUnits(e2, e1) + AngleBetweenUnits(e3, e1);
    if (MathUtils::IsNearlyEqual(sum, kTwoPi, angle)) return true;
    // At a corner one of e1, e2, e3 is the zero vector, whose angle to anything comes out as pi/2.
    // The sum then misses a full turn, so corners are accepted here instead.
    return MathUtils::IsNearlyEqualPoint3D(*this, p, distance) || MathUtils::IsNearlyEqualPoint3D(*this, q, distance) ||
           MathUtils::IsNearlyEqualPoint3D(*this, r, distance);
}

KVLine3D KVPoint3D::GetLongestSide(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r) {
    const double pq = p.SquaredDistanceTo(q);
    const double qr = q.SquaredDistanceTo(r);
    const double rp = r.SquaredDistanceTo(p);
    // Example: pq = qr = 4 and rp = 1 return (q, r). A tie that involves rp, or three equal sides,
    // returns (r, p).
    if (pq > qr && pq > rp) return KVLine3D(p, q);
    if (pq <= qr && qr > rp) return KVLine3D(q, r);
    return KVLine3D(r, p);
}

}  // namespace KVFC::Math
