/*
 * Stores a rectangle as two corners and an empty flag, and answers point, containment and overlap
 * queries from the stored corners. Every constructor starts from the empty default and then goes
 * through SetCorners, the one setter that clears the flag. Only the Unite overloads read the flag.
 * IsIntersecting alone normalises the corners before comparing; the other tests take left, right,
 * top and bottom as stored.
 */
#include "foundation/math/KVRectangle2D.h"

#include <algorithm>

#include "foundation/math/KVPolygon2D.h"

namespace KVFC::Math {

// The flag stays set until SetCorners runs, but the tests still see the default-constructed
// corners.
KVRectangle2D::KVRectangle2D() : fEmpty(true) {}

KVRectangle2D::KVRectangle2D(const KVPoint2D& topLeft, const KVPoint2D& bottomRight) : KVRectangle2D() {
    SetCorners(topLeft, bottomRight);
}

KVRectangle2D::KVRectangle2D(const KVPoint2D& origin, double width, double height) : KVRectangle2D() {
    SetOriginAndSize(origin, width, height);
}

KVRectangle2D::KVRectangle2D(double x1, double x2, double y1, double y2) : KVRectangle2D() {
    SetFromExtents(x1, x2, y1, y2);
}

void KVRectangle2D::SetCorners(const KVPoint2D& topLeft, const KVPoint2D& bottomRight) {
    fTopLeft = topLeft;
    fBottomRight = bottomRight;
    fEmpty = false;
}

void KVRectangle2D::SetOriginAndSize(const KVPoint2D& origin, double width, double height) {
    // With y up, a positive height puts the stored bottom above the top: origin (0, 0), width 4
    // and height 3 give top 0, bottom 3 and GetHeight -3.
    SetCorners(origin, origin + KVPoint2D(width, height));
}

void KVRectangle2D::SetFromExtents(double x1, double x2, double y1, double y2) {
    // Example: x1 = 5, x2 = 1, y1 = 2, y2 = 8 give top-left (1, 8) and bottom-right (5, 2), so
    // width 4 and height 6.
    SetCorners(KVPoint2D(std::min(x1, x2), std::max(y1, y2)), KVPoint2D(std::max(x1, x2), std::min(y1, y2)));
}

KVPoint2D KVRectangle2D::GetTopLeft() const { return fTopLeft; }
KVPoint2D KVRectangle2D::GetBottomRight() const { return fBottomRight; }
KVPoint2D KVRectangle2D::GetCenter() const { return (fTopLeft + fBottomRight) / 2.0; }
double KVRectangle2D::GetLeft() const { return fTopLeft.x; }
double KVRectangle2D::GetRight() const { return fBottomRight.x; }
double KVRectangle2D::GetTop() const { return fTopLeft.y; }
double KVRectangle2D::GetBottom() const { return fBottomRight.y; }
double KVRectangle2D::GetWidth() const { return GetRight() - GetLeft(); }
double KVRectangle2D::GetHeight() const { return GetTop() - GetBottom(); }

bool KVRectangle2D::IsPtInside(const KVPoint2D& point) const { return IsPtInside(point.x, point.y); }
bool KVRectangle2D::IsPtInside(double x, double y) const { return IsPtInside(x, y, 0.0); }
bool KVRectangle2D::IsPtInside(const KVPoint2D& point, double tolerance) const {
    return IsPtInside(point.x, point.y, tolerance);
}
// Each side widens by the tolerance. With left 4 stored right of right 0, no x passes until the
// tolerance reaches 2, where only x = 2 does.
bool KVRectangle2D::IsPtInside(double x, double y, double tolerance) const {
    return GetLeft() - tolerance <= x && x <= GetRight() + tolerance && GetBottom() - tolerance <= y &&
           y <= GetTop() + tolerance;
}

bool KVRectangle2D::Contains(const KVRectangle2D& other) const { return Contains(other, 0.0); }
// The other may stick out by up to the tolerance on each side, and a rectangle contains itself.
bool KVRectangle2D::Contains(const KVRectangle2D& other, double tolerance) const {
    return other.GetTop() <= GetTop() + tolerance && other.GetBottom() >= GetBottom() - tolerance &&
           other.GetLeft() >= GetLeft() - tolerance && other.GetRight() <= GetRight() + tolerance;
}

bool KVRectangle2D::IsDisjoint(const KVRectangle2D& other) const { return IsDisjoint(other, 0.0); }
// Disjoint only when the gap on some axis exceeds the tolerance, so rectangles that touch, or lie
// apart by at most the tolerance, are not disjoint.
bool KVRectangle2D::IsDisjoint(const KVRectangle2D& other, double tolerance) const {
    return GetLeft() - tolerance > other.GetRight() || other.GetLeft() - tolerance > GetRight() ||
           other.GetBottom() > GetTop() + tolerance || GetBottom() > other.GetTop() + tolerance;
}

namespace {
// Open interval: a value equal to either end is not between.
bool StrictlyBetween(double value, double low, double high) { return low < value && value < high; }
}  // namespace

bool KVRectangle2D::IsIntersecting(const KVRectangle2D& other) const {
    const double left = std::min(GetLeft(), GetRight()), right = std::max(GetLeft(), GetRight());
    const double bottom = std::min(GetBottom(), GetTop()), top = std::max(GetBottom(), GetTop());
    const double oLeft = std::min(other.GetLeft(), other.GetRight()), oRight = std::max(other.GetLeft(), other.GetRight());
    const double oBottom = std::min(other.GetBottom(), other.GetTop()), oTop = std::max(other.GetBottom(), other.GetTop());
    // An axis overlaps when an end of one range lies strictly inside the other: x ranges [0, 4]
    // and [2, 6] overlap through 2, but [0, 4] against [0, 4] has no such end.
    const bool x1 = StrictlyBetween(oLeft, left, right) || StrictlyBetween(oRight, left, right);
    const bool y1 = StrictlyBetween(oTop, bottom, top) || StrictlyBetween(oBottom, bottom, top);
    const bool x2 = StrictlyBetween(left, oLeft, oRight) || StrictlyBetween(right, oLeft, oRight);
    const bool y2 = StrictlyBetween(top, oBottom, oTop) || StrictlyBetween(bottom, oBottom, oTop);
    return (x1 || x2) && (y1 || y2);
}

void KVRectangle2D::Unite(double x, double y) {
    if (fEmpty) {
        SetCorners(KVPoint2D(x, y), KVPoint2D(x, y));
        return;
    }
    // Min and max against the stored sides keep already normalised corners normalised.
    fTopLeft.SetPoint(std::min(GetLeft(), x), std::max(GetTop(), y));
    fBottomRight.SetPoint(std::max(GetRight(), x), std::min(GetBottom(), y));
}

void KVRectangle2D::Unite(const KVPoint2D& point) { Unite(point.x, point.y); }

void KVRectangle2D::Unite(const KVRectangle2D& other) {
    // An empty rectangle's stored corners are no extent: it adds nothing.
    if (other.fEmpty) return;
    // These two corners span the other's box; on an empty rectangle the first call sets it to that
    // corner.
    Unite(other.GetLeft(), other.GetTop());
    Unite(other.GetRight(), other.GetBottom());
}

void KVRectangle2D::Unite(const KVPolygon2D& polygon) {
    // An empty polygon leaves the rectangle unchanged, empty flag included.
    for (size_t i = 0; i < polygon.GetVertexCount(); ++i) Unite(polygon.GetVertexPoint(i));
}

}  // namespace KVFC::Math
