// The shape tests the 3D line and polygon intersections share for three corners: whether they
// meet in one point within a tolerance, or lie on one line.
#pragma once

#include "foundation/math/KVPoint3D.h"
#include "foundation/math/MathUtils.h"

namespace KVFC::Math {

inline bool SamePoint(const KVPoint3D& a, const KVPoint3D& b, double tolerance) {
    return MathUtils::IsNearlyEqualPoint3D(a, b, tolerance);
}

// Three corners within the tolerance of one another.
inline bool IsPointTriangle(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r, double tolerance) {
    return SamePoint(p, q, tolerance) && SamePoint(q, r, tolerance);
}

inline bool IsCollinearTriangle(const KVPoint3D& p, const KVPoint3D& q, const KVPoint3D& r) {
    return MathUtils::IsNearlyEqual((p - q).CrossProduct(r - q).GetSquaredLength(), 0.0, kSquaredTolerance);
}

}  // namespace KVFC::Math
