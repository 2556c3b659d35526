/*
 * Implements the rectangle and corner-record functions declared in the header. Most WorldRectVerts
 * operations first check IsRectVertsUndefined and leave the undefined record alone, then visit
 * corners through ForEachCorner in top-left, top-right, bottom-left, bottom-right order. Union and
 * inflation work in the rectangle's own frame, unit vectors along its sides, so rotated rectangles
 * keep their orientation.
 */
#include "sdk/WorldRectUtils.h"

#include <algorithm>
#include <cfloat>
#include <initializer_list>

#include "sdk/MathConstants.h"
#include "sdk/NumericUtils.h"
#include "sdk/TransformMatrixUtils.h"
#include "sdk/WorldPtUtils.h"

namespace {

// Zero width or height still counts, so a rectangle collapsed to a line or a point is valid.
bool IsValid(const WorldRect& r) { return r.top >= r.bottom && r.right >= r.left; }

// Takes x first but builds the record y first, matching WorldPt's layout; the helpers here build
// their points through it.
WorldPt Pt(double x, double y) { return WorldPt{y, x}; }

WorldPt Corner(const WorldRect& r, double x, double y) { return IsValid(r) ? Pt(x, y) : Pt(0.0, 0.0); }

// The four corners in record order, for loops.
void ForEachCorner(auto& v, auto&& fn) {
    fn(v.topLeft);
    fn(v.topRight);
    fn(v.bottomLeft);
    fn(v.bottomRight);
}

WorldPt Minus(const WorldPt& a, const WorldPt& b) { return Pt(a.x - b.x, a.y - b.y); }

WorldPt Plus(const WorldPt& a, const WorldPt& b) { return Pt(a.x + b.x, a.y + b.y); }

WorldPt Times(const WorldPt& a, double f) { return Pt(a.x * f, a.y * f); }

WorldPt Unit(const WorldPt& a) {
    WorldPt out;
    return GetNormalizedWorldPt(a, out);
}

}  // namespace

WorldPt GetRectTopLeft(const WorldRect& r) { return Corner(r, r.left, r.top); }
WorldPt GetRectTopRight(const WorldRect& r) { return Corner(r, r.right, r.top); }
WorldPt GetRectBottomLeft(const WorldRect& r) { return Corner(r, r.left, r.bottom); }
WorldPt GetRectBottomRight(const WorldRect& r) { return Corner(r, r.right, r.bottom); }

WorldRect& CopyWorldRect(const WorldRect& source, WorldRect& destination) { return destination = source; }

WorldRectVerts& CopyRectVerts(const WorldRectVerts& source, WorldRectVerts& destination) {
    return destination = source;
}

WorldRectVerts& SetRectVertsUndefined(WorldRectVerts& verts) {
    ForEachCorner(verts, [](WorldPt& p) { p = Pt(KVFC::Math::kUndefinedCoordinate, KVFC::Math::kUndefinedCoordinate); });
    return verts;
}

bool IsRectVertsUndefined(const WorldRectVerts& verts) {
    bool undefined = true;
    ForEachCorner(verts, [&](const WorldPt& p) {
        // One corner off the marker in either coordinate makes the whole record defined.
        undefined = undefined && AreNearlyEqual(p.y, KVFC::Math::kUndefinedCoordinate) &&
                    AreNearlyEqual(p.x, KVFC::Math::kUndefinedCoordinate);
    });
    return undefined;
}

bool IsRectVertsPoint(const WorldRectVerts& v) {
    return !IsRectVertsUndefined(v) && AreWorldPtsEqual(v.topLeft, v.topRight) &&
           AreWorldPtsEqual(v.topLeft, v.bottomLeft) && AreWorldPtsEqual(v.topLeft, v.bottomRight);
}

bool IsRectVertsMirrored(const WorldRectVerts& v) {
    // For top-left (0, 1), top-right (1, 1) and bottom-left (0, 0) the product is (-1)(-1) - 0 =
    // 1, so the record is not mirrored; swapping left and right gives -1.
    return !IsRectVertsUndefined(v) && CrossProduct2D(Minus(v.topLeft, v.topRight), Minus(v.bottomLeft, v.topLeft)) < 0.0;
}

WorldRectVerts& RectVertsFromWorldRect(const WorldRect& r, WorldRectVerts& out) {
    if (!IsValid(r)) return SetRectVertsUndefined(out);
    out = WorldRectVerts{Pt(r.left, r.top), Pt(r.right, r.top), Pt(r.left, r.bottom), Pt(r.right, r.bottom)};
    return out;
}

WorldRectVerts& RectVertsFromCorners(WorldRectVerts& out, const WorldPt& bottomLeft, const WorldPt& topRight,
                                     const TransformMatrix& matrix) {
    const WorldPt xAxis = Pt(matrix.a00, matrix.a01);
    const WorldPt yAxis = Pt(matrix.a10, matrix.a11);
    const WorldPt d = Minus(topRight, bottomLeft);
    // Top-left is bottom-left moved by the diagonal's part along the y axis, bottom-right by its
    // part along the x axis; with the identity matrix, bottom-left (0, 0) and top-right (4, 3)
    // give top-left (0, 3) and bottom-right (4, 0).
    const WorldRectVerts result{Plus(bottomLeft, Times(yAxis, DotProduct2D(d, yAxis))), topRight, bottomLeft,
                                Plus(bottomLeft, Times(xAxis, DotProduct2D(d, xAxis)))};
    return out = result;
}

bool GetRectVertsBounds(const WorldRectVerts& verts, WorldRect& out) {
    if (IsRectVertsUndefined(verts)) {
        out = WorldRect{-DBL_MAX, DBL_MAX, DBL_MAX, -DBL_MAX};
        return true;
    }
    // Seeds the bounds with the first corner, so the loop needs no sentinel values.
    WorldRect bounds{verts.topLeft.y, verts.topLeft.x, verts.topLeft.y, verts.topLeft.x};
    ForEachCorner(verts, [&](const WorldPt& p) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.right = std::max(bounds.right, p.x);
        bounds.top = std::max(bounds.top, p.y);
        bounds.bottom = std::min(bounds.bottom, p.y);
    });
    out = bounds;
    return false;
}

bool TransformRectVerts(WorldRectVerts& verts, const TransformMatrix& matrix) {
    if (IsRectVertsUndefined(verts)) return true;
    ForEachCorner(verts, [&](WorldPt& p) { TransformWorldPt(p, matrix, p); });
    return false;
}

bool InverseTransformRectVerts(WorldRectVerts& verts, const TransformMatrix& matrix) {
    if (IsRectVertsUndefined(verts)) return true;
    ForEachCorner(verts, [&](WorldPt& p) { InverseTransformWorldPt(p, matrix, p); });
    return false;
}

void TransformWorldRect(const TransformMatrix& matrix, const WorldRect& rect, WorldRectVerts& out) {
    if (!IsValid(rect)) return;
    // Built in a local, so the output is written only once the transform is complete.
    WorldRectVerts corners;
    RectVertsFromWorldRect(rect, corners);
    ForEachCorner(corners, [&](WorldPt& p) { TransformWorldPt(p, matrix, p); });
    out = corners;
}

WorldRectVerts& OffsetRectVerts(WorldRectVerts& verts, const WorldPt& offset) {
    if (!IsRectVertsUndefined(verts)) ForEachCorner(verts, [&](WorldPt& p) { AddWorldPtInPlace(p, offset); });
    return verts;
}

WorldRectVerts& ScaleRectVerts(WorldRectVerts& verts, double factor) {
    if (!IsRectVertsUndefined(verts)) ForEachCorner(verts, [&](WorldPt& p) { ScaleWorldPtInPlace(p, factor); });
    return verts;
}

WorldRectVerts& GetRectVertsUnion(const WorldRectVerts& a, WorldRectVerts& out, const WorldRectVerts& b) {
    if (IsRectVertsUndefined(a)) return out = b;
    if (IsRectVertsUndefined(b)) return out = a;
    const WorldPt origin = a.topLeft;
    // u runs along a's top side and v up its left side; a side of zero length falls back to the x
    // or y axis so the projections stay defined.
    const WorldPt u = AreWorldPtsEqual(a.topLeft, a.topRight) ? Pt(1.0, 0.0) : Unit(Minus(a.topRight, a.topLeft));
    const WorldPt v = AreWorldPtsEqual(a.bottomLeft, a.topLeft) ? Pt(0.0, 1.0) : Unit(Minus(a.topLeft, a.bottomLeft));
    // The extremes can start at 0 because the origin, a's top-left corner, sits at s = t = 0 and
    // belongs to the union.
    double sMin = 0.0, sMax = 0.0, tMin = 0.0, tMax = 0.0;
    for (const WorldRectVerts* verts : {&a, &b}) {
        ForEachCorner(*verts, [&](const WorldPt& p) {
            const WorldPt d = Minus(p, origin);
            const double s = DotProduct2D(d, u);
            const double t = DotProduct2D(d, v);
            sMin = std::min(sMin, s);
            sMax = std::max(sMax, s);
            tMin = std::min(tMin, t);
            tMax = std::max(tMax, t);
        });
    }
    auto at = [&](double s, double t) { return Plus(origin, Plus(Times(u, s), Times(v, t))); };
    // A unit square with top-left (0, 1) and b with every corner at (2, -1) give s from 0 to 2 and
    // t from -2 to 0, so the union runs from (0, 1) to (2, -1). The result reaches out only at the
    // end, which lets UniteRectVerts pass a as out.
    const WorldRectVerts united{at(sMin, tMax), at(sMax, tMax), at(sMin, tMin), at(sMax, tMin)};
    return out = united;
}

WorldRectVerts& UniteRectVerts(WorldRectVerts& a, const WorldRectVerts& b) { return GetRectVertsUnion(a, a, b); }

WorldRectVerts& InflateRectVerts(WorldRectVerts& verts, double vertical, double horizontal) {
    WorldPt u = Unit(Minus(verts.bottomRight, verts.bottomLeft));
    WorldPt v = Unit(Minus(verts.topLeft, verts.bottomLeft));
    // Unit leaves a zero vector zero, so a zero result marks a side of zero length.
    const bool uDegenerate = IsZeroWorldPt(u);
    const bool vDegenerate = IsZeroWorldPt(v);
    // The missing direction comes from the other turned by 90 degrees, keeping u to v
    // counter-clockwise as in an upright rectangle.
    if (uDegenerate && vDegenerate) {
        u = Pt(1.0, 0.0);
        v = Pt(0.0, 1.0);
    } else if (vDegenerate) {
        v = Pt(-u.y, u.x);
    } else if (uDegenerate) {
        u = Pt(v.y, -v.x);
    }
    const WorldPt up = Times(v, vertical);
    const WorldPt right = Times(u, horizontal);
    // For an upright 0..4 by 0..2 rectangle with vertical 1 and horizontal 0.5, top-left moves to
    // (-0.5, 3) and bottom-right to (4.5, -1); negative amounts shrink it.
    verts.topLeft = Plus(verts.topLeft, Minus(up, right));
    verts.topRight = Plus(verts.topRight, Plus(up, right));
    verts.bottomLeft = Plus(verts.bottomLeft, Minus(Times(up, -1.0), right));
    verts.bottomRight = Plus(verts.bottomRight, Plus(Times(up, -1.0), right));
    return verts;
}
