// KVRectangle2D: the foundation's axis-aligned 2D rectangle (y up), a top-left and a
// bottom-right corner with an empty flag. The setters from extents normalise; those from corners
// or from an origin and a size store what they are given, so a negative height extends downwards.
// The tests (containment, overlap) use the stored corners as they are and never look at the
// empty flag; only growth does: the first point united into an empty rectangle becomes the whole
// rectangle, and an empty rectangle united into another adds nothing.
#pragma once

#include "foundation/math/KVPoint2D.h"

namespace KVFC::Math {

class KVPolygon2D;

class KVRectangle2D {
public:
    KVRectangle2D();  // empty, both corners (0, 0)
    KVRectangle2D(const KVPoint2D& topLeft, const KVPoint2D& bottomRight);
    KVRectangle2D(const KVPoint2D& origin, double width, double height);
    // From two x and two y values in either order.
    KVRectangle2D(double x1, double x2, double y1, double y2);
    KVRectangle2D(const KVRectangle2D& other) = default;
    KVRectangle2D& operator=(const KVRectangle2D& other) = default;
    ~KVRectangle2D() = default;

    void SetCorners(const KVPoint2D& topLeft, const KVPoint2D& bottomRight);
    // Top-left := origin, bottom-right := origin + (width, height).
    void SetOriginAndSize(const KVPoint2D& origin, double width, double height);
    void SetFromExtents(double x1, double x2, double y1, double y2);

    KVPoint2D GetTopLeft() const;
    KVPoint2D GetBottomRight() const;
    KVPoint2D GetCenter() const;
    double GetLeft() const;
    double GetRight() const;
    double GetTop() const;
    double GetBottom() const;
    double GetWidth() const;   // right - left
    double GetHeight() const;  // top - bottom

    // Sides included.
    bool IsPtInside(const KVPoint2D& point) const;
    bool IsPtInside(double x, double y) const;
    bool IsPtInside(const KVPoint2D& point, double tolerance) const;
    bool IsPtInside(double x, double y, double tolerance) const;
    bool Contains(const KVRectangle2D& other) const;
    bool Contains(const KVRectangle2D& other, double tolerance) const;
    bool IsDisjoint(const KVRectangle2D& other) const;
    bool IsDisjoint(const KVRectangle2D& other, double tolerance) const;
    // A strict overlap of the normalised rectangles: touching, identical rectangles and
    // rectangles with exactly coinciding x or y ranges do not intersect.
    bool IsIntersecting(const KVRectangle2D& other) const;

    // An empty rectangle becomes the point; any other grows to hold it.
    void Unite(double x, double y);
    void Unite(const KVPoint2D& point);
    // Both corners of the other; an empty other adds nothing.
    void Unite(const KVRectangle2D& other);
    // Every vertex point in index order; kinds and radii play no part.
    void Unite(const KVPolygon2D& polygon);

private:
    bool fEmpty;
    KVPoint2D fTopLeft;      // x = left, y = top
    KVPoint2D fBottomRight;  // x = right, y = bottom
};

}  // namespace KVFC::Math
