// KVBoundingCube: the foundation's axis-aligned 3D box, a maximum and a minimum corner with an
// empty flag, the 3D counterpart of KVRectangle2D. Its point test excludes the faces; growth
// takes the first point of an empty box as the whole box.
#pragma once

#include "foundation/math/KVPoint3D.h"

namespace KVFC::Math {

class KVPolygon2D;
class KVPolygon3D;

class KVBoundingCube {
public:
    KVBoundingCube();  // empty, both corners (0, 0, 0)
    KVBoundingCube(const KVPoint3D& a, const KVPoint3D& b);  // SetCorners
    KVBoundingCube(const KVPoint3D& origin, double dx, double dy, double dz);  // SetOriginAndSize
    KVBoundingCube(const KVBoundingCube& other) = default;
    KVBoundingCube& operator=(const KVBoundingCube& other) = default;
    ~KVBoundingCube() = default;

    void Clear();
    // Minimum and maximum := the componentwise smaller and larger of the two points.
    void SetCorners(const KVPoint3D& a, const KVPoint3D& b);
    // Minimum := origin, maximum := origin + (dx, dy, dz), not normalised.
    void SetOriginAndSize(const KVPoint3D& origin, double dx, double dy, double dz);
    bool IsEmpty() const { return fEmpty; }

    double GetSizeX() const;  // |maximum - minimum| on that axis
    double GetSizeY() const;
    double GetSizeZ() const;
    const KVPoint3D& GetMinimum() const { return fMinimum; }
    const KVPoint3D& GetMaximum() const { return fMaximum; }

    // Strictly inside: a point on a face is outside.
    bool IsPtInside(const KVPoint3D& point) const;
    bool IsPtInside(double x, double y, double z) const;
    bool IsPtInside(const KVPoint3D& point, double tolerance) const;
    bool IsPtInside(double x, double y, double z, double tolerance) const;
    bool Contains(const KVBoundingCube& other) const;
    bool Contains(const KVBoundingCube& other, double tolerance) const;
    bool IsDisjoint(const KVBoundingCube& other) const;
    bool IsDisjoint(const KVBoundingCube& other, double tolerance) const;

    void Unite(double x, double y, double z);
    void Unite(const KVPoint3D& point);
    // The other's minimum, then its maximum, whatever its empty flag.
    void Unite(const KVBoundingCube& other);
    // Every vertex point at z = 0.
    void Unite(const KVPolygon2D& polygon);
    void Unite(const KVPolygon3D& polygon);

private:
    bool fEmpty;
    KVPoint3D fMaximum;
    KVPoint3D fMinimum;
};

}  // namespace KVFC::Math
