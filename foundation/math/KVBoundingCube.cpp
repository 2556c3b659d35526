/*
 * Keeps an axis-aligned 3D box as a minimum corner, a maximum corner and an empty flag. SetCorners
 * sorts two points componentwise, while SetOriginAndSize stores the origin and origin plus size
 * exactly as given. Every Unite overload ends in the coordinate form: while the box is empty, the
 * first point becomes both corners, and after that the corners widen componentwise. Point tests
 * are strict on all six faces. Contains and IsDisjoint compare corner against corner, shifted by
 * the tolerance.
 */
#include "foundation/math/KVBoundingCube.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/KVPolygon2D.h"
#include "foundation/math/KVPolygon3D.h"

namespace KVFC::Math {

// The other constructors delegate here, so fEmpty starts true until SetCorners or SetOriginAndSize
// clears it.
KVBoundingCube::KVBoundingCube() : fEmpty(true) {}

KVBoundingCube::KVBoundingCube(const KVPoint3D& a, const KVPoint3D& b) : KVBoundingCube() { SetCorners(a, b); }

KVBoundingCube::KVBoundingCube(const KVPoint3D& origin, double dx, double dy, double dz) : KVBoundingCube() {
    SetOriginAndSize(origin, dx, dy, dz);
}

// Assigning a fresh default box puts the flag back to true and resets both corners together.
void KVBoundingCube::Clear() { *this = KVBoundingCube(); }

void KVBoundingCube::SetCorners(const KVPoint3D& a, const KVPoint3D& b) {
    fMinimum.SetPoint(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
    fMaximum.SetPoint(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
    fEmpty = false;
}

// Nothing is sorted here: a negative size leaves the minimum above the maximum on that axis. The
// size getters hide this with fabs, and IsPtInside at tolerance 0 then accepts no point on that
// axis.
void KVBoundingCube::SetOriginAndSize(const KVPoint3D& origin, double dx, double dy, double dz) {
    fMinimum = origin;
    fMaximum = origin + KVPoint3D(dx, dy, dz);
    fEmpty = false;
}

double KVBoundingCube::GetSizeX() const { return std::fabs(fMaximum.x - fMinimum.x); }
double KVBoundingCube::GetSizeY() const { return std::fabs(fMaximum.y - fMinimum.y); }
double KVBoundingCube::GetSizeZ() const { return std::fabs(fMaximum.z - fMinimum.z); }

bool KVBoundingCube::IsPtInside(const KVPoint3D& point) const { return IsPtInside(point.x, point.y, point.z, 0.0); }
bool KVBoundingCube::IsPtInside(double x, double y, double z) const { return IsPtInside(x, y, z, 0.0); }
bool KVBoundingCube::IsPtInside(const KVPoint3D& point, double tolerance) const {
    return IsPtInside(point.x, point.y, point.z, tolerance);
}
bool KVBoundingCube::IsPtInside(double x, double y, double z, double tolerance) const {
    // With tolerance 0, a point with x equal to fMinimum.x is outside. A positive tolerance grows
    // the box by that much on every side.
    return fMinimum.x - tolerance < x && x < fMaximum.x + tolerance && fMinimum.y - tolerance < y &&
           y < fMaximum.y + tolerance && fMinimum.z - tolerance < z && z < fMaximum.z + tolerance;
}

bool KVBoundingCube::Contains(const KVBoundingCube& other) const { return Contains(other, 0.0); }
bool KVBoundingCube::Contains(const KVBoundingCube& other, double tolerance) const {
    const KVPoint3D &max = fMaximum, &min = fMinimum, &oMax = other.fMaximum, &oMin = other.fMinimum;
    // Example: this box has x in [0, 10] and the other [-0.5, 10], with tolerance 1. Then -0.5 >=
    // -1 holds, so the other counts as contained. Neither box's empty flag is read.
    return oMax.x <= max.x + tolerance && oMax.y <= max.y + tolerance && oMax.z <= max.z + tolerance &&
           oMin.x >= min.x - tolerance && oMin.y >= min.y - tolerance && oMin.z >= min.z - tolerance;
}

bool KVBoundingCube::IsDisjoint(const KVBoundingCube& other) const { return IsDisjoint(other, 0.0); }
bool KVBoundingCube::IsDisjoint(const KVBoundingCube& other, double tolerance) const {
    const KVPoint3D &max = fMaximum, &min = fMinimum, &oMax = other.fMaximum, &oMin = other.fMinimum;
    // The boxes are disjoint only when some axis has a gap wider than the tolerance. Boxes that
    // touch (gap 0) are not disjoint at tolerance 0.
    return min.x - tolerance > oMax.x || oMin.x - tolerance > max.x || min.y - tolerance > oMax.y ||
           oMin.y - tolerance > max.y || min.z - tolerance > oMax.z || oMin.z - tolerance > max.z;
}

void KVBoundingCube::Unite(double x, double y, double z) {
    // Without this seeding, the default corners would be merged in. For example, adding (5, 5, 5)
    // would then give a box from the origin to (5, 5, 5).
    if (fEmpty) {
        SetCorners(KVPoint3D(x, y, z), KVPoint3D(x, y, z));
        return;
    }
    fMinimum.SetPoint(std::min(fMinimum.x, x), std::min(fMinimum.y, y), std::min(fMinimum.z, z));
    fMaximum.SetPoint(std::max(fMaximum.x, x), std::max(fMaximum.y, y), std::max(fMaximum.z, z));
}

void KVBoundingCube::Unite(const KVPoint3D& point) { Unite(point.x, point.y, point.z); }

void KVBoundingCube::Unite(const KVBoundingCube& other) {
    // An empty cube's stored corners are no extent: it adds nothing.
    if (other.fEmpty) return;
    Unite(other.fMinimum);
    Unite(other.fMaximum);
}

// Every vertex enters at z = 0, so the box's z range grows to take in 0.
void KVBoundingCube::Unite(const KVPolygon2D& polygon) {
    for (size_t i = 0; i < polygon.GetVertexCount(); ++i) {
        const KVPoint2D& p = polygon.GetVertexPoint(i);
        Unite(p.x, p.y, 0.0);
    }
}

void KVBoundingCube::Unite(const KVPolygon3D& polygon) {
    for (size_t i = 0; i < polygon.GetVertexCount(); ++i) Unite(polygon.GetVertex(i));
}

}  // namespace KVFC::Math
