// Functions on the host's rectangle record WorldRect (top, left, bottom, right; y up) and on the
// four-corner record WorldRectVerts, which may be rotated or mirrored: corners, the undefined
// value (every coordinate 1e100), transforms, offsets, union in the first rectangle's frame and
// inflation along the rectangle's own sides. A WorldRect is valid when top >= bottom and
// right >= left.
#pragma once

#include "korvane/HostRecords.h"
#include "sdk/GeometryRecords.h"

// A corner as a point; (0, 0) when the rectangle is not valid.
WorldPt GetRectTopLeft(const WorldRect& rect);
WorldPt GetRectTopRight(const WorldRect& rect);
WorldPt GetRectBottomLeft(const WorldRect& rect);
WorldPt GetRectBottomRight(const WorldRect& rect);
WorldRect& CopyWorldRect(const WorldRect& source, WorldRect& destination);

WorldRectVerts& CopyRectVerts(const WorldRectVerts& source, WorldRectVerts& destination);
WorldRectVerts& SetRectVertsUndefined(WorldRectVerts& verts);
bool IsRectVertsUndefined(const WorldRectVerts& verts);
// Defined, with all four corners equal.
bool IsRectVertsPoint(const WorldRectVerts& verts);
// Defined, and (top-left - top-right) x (bottom-left - top-left) is negative.
bool IsRectVertsMirrored(const WorldRectVerts& verts);
// The four corners of a valid rectangle; undefined for an invalid one.
WorldRectVerts& RectVertsFromWorldRect(const WorldRect& rect, WorldRectVerts& out);
// The rectangle aligned with the matrix's x axis (a00, a01) and y axis (a10, a11) whose opposite
// corners are `bottomLeft` and `topRight`.
WorldRectVerts& RectVertsFromCorners(WorldRectVerts& out, const WorldPt& bottomLeft, const WorldPt& topRight,
                                     const TransformMatrix& matrix);
// The axis-aligned bounds of the corners, answering false. An undefined record gives the most
// inverted rectangle (top -DBL_MAX, left DBL_MAX, bottom DBL_MAX, right -DBL_MAX) and true.
bool GetRectVertsBounds(const WorldRectVerts& verts, WorldRect& out);

// Each corner by TransformWorldPt or InverseTransformWorldPt; an undefined record stays as it
// is. Both answer whether the record was undefined.
bool TransformRectVerts(WorldRectVerts& verts, const TransformMatrix& matrix);
bool InverseTransformRectVerts(WorldRectVerts& verts, const TransformMatrix& matrix);
// The corners of a valid rectangle, transformed; an invalid one leaves the output untouched.
void TransformWorldRect(const TransformMatrix& matrix, const WorldRect& rect, WorldRectVerts& out);
// Both leave an undefined record unchanged.
WorldRectVerts& OffsetRectVerts(WorldRectVerts& verts, const WorldPt& offset);
WorldRectVerts& ScaleRectVerts(WorldRectVerts& verts, double factor);

// The smallest rectangle in a's frame (a's top-left corner and the directions of its top and
// left sides) that holds both; an undefined operand gives the other.
WorldRectVerts& GetRectVertsUnion(const WorldRectVerts& a, WorldRectVerts& out, const WorldRectVerts& b);
WorldRectVerts& UniteRectVerts(WorldRectVerts& a, const WorldRectVerts& b);
// Moves the top and bottom sides outward by `vertical` and the left and right sides by
// `horizontal`, along the rectangle's own sides. A degenerate side takes its direction from the
// other (turned by 90 degrees in the rectangle's sense); with both degenerate, the axes.
WorldRectVerts& InflateRectVerts(WorldRectVerts& verts, double vertical, double horizontal);
