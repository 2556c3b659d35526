/*
 * Wraps a host object handle (fHandle) as a rectangle, polygon or polyline and carries data
 * between it and KVPolygon2D values through HX_ calls on gCurrentHostCallback. A host rectangle
 * has no vertex list, so nearly every member checks GetObjectType first and falls back to the
 * object's bounds: its corners are read from them, and adding or setting a corner grows them. The
 * conversion members replace fHandle with whatever handle the host returns, so a handle read
 * before a conversion may no longer be this object's. Holes are polylines found by walking the
 * object's auxiliary list.
 */
#include "foundation/objects/KVPolygon2DObj.h"

#include <algorithm>
#include <cfloat>

#include "sdk/MathConstants.h"
#include "foundation/math/MathUtils.h"
#include "foundation/objects/HostVertexIndex.h"
#include "sdk/HXObjectOperations.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"
#include "sdk/HXVertices.h"

namespace KVFC::KVObjects {

using Math::KVPoint2D;
using Math::KVPolygon2D;
using Math::KVPolygon3D;

namespace {

// Inverted so that IsEmpty reports it as empty; bounds pre-filled with it and left unwritten by
// the host therefore count as empty.
WorldRect EmptyBounds() { return WorldRect{-DBL_MAX, DBL_MAX, DBL_MAX, -DBL_MAX}; }
bool IsEmpty(const WorldRect& r) { return r.left > r.right || r.bottom > r.top; }

// Corner i of a rectangle's bounds, clockwise from top-left.
KVPoint2D RectangleCorner(const WorldRect& r, size_t index) {
    // The index is checked before emptiness, so index 4 on empty bounds still gives the undefined
    // point. For example, bounds left 0, top 10, right 5, bottom 0 give corner 1 as (5, 10) and
    // corner 3 as (0, 0).
    if (index > 3) return KVPoint2D(Math::kUndefinedCoordinate, Math::kUndefinedCoordinate);
    if (IsEmpty(r)) return KVPoint2D(0, 0);
    switch (index) {
        case 0: return KVPoint2D(r.left, r.top);
        case 1: return KVPoint2D(r.right, r.top);
        case 2: return KVPoint2D(r.right, r.bottom);
        default: return KVPoint2D(r.left, r.bottom);
    }
}

}  // namespace

// The handle is whatever HX_CreatePolygon returns; it is not checked here.
KVPolygon2DObj::KVPolygon2DObj() { fHandle = HX_CreatePolygon(gCurrentHostCallback); }

KVPolygon2DObj::KVPolygon2DObj(const KVPolygon2D& polygon) {
    fHandle = HX_CreatePolygon(gCurrentHostCallback);
    // On a null handle no vertices are written and the object stays null.
    if (!fHandle) return;
    const size_t count = polygon.GetVertexCount();
    bool allVisible = true;
    for (size_t i = 0; i < count; ++i) {
        const KVPolygon2D::EVertexType type = polygon.GetVertexType(i);
        // The new object is a polygon, not a rectangle, so AddCornerVertex appends a host vertex
        // here. Only arc vertices carry a radius; every other kind gets 0.
        if (type == KVPolygon2D::kCornerVertex)
            AddCornerVertex(polygon.GetVertexPoint(i), false);
        else
            AddHostVertex(polygon.GetVertexPoint(i), type,
                          type == KVPolygon2D::kArcVertex ? polygon.GetVertexRadius(i) : 0.0, false);
        allVisible = allVisible && polygon.GetVertexVisible(i);
    }
    // When every edge is visible, the closed flag alone describes the outline. In the other branch
    // the closed flag is never set.
    if (allVisible) {
        HX_SetPolyClosed(gCurrentHostCallback, fHandle, polygon.IsClosed() ? 1 : 0);
        return;
    }
    // With hidden edges the visibilities carry the outline; an open value hides its closing edge.
    for (size_t i = 0; i < count; ++i)
        HX_SetVertexVisibility(gCurrentHostCallback, fHandle, static_cast<int16_t>(i),
                               polygon.GetVertexVisible(i) ? 1 : 0);
    // Example: four vertices, vertex 2 hidden, value open gives visibilities 1, 1, 0, 0.
    if (!polygon.IsClosed())
        HX_SetVertexVisibility(gCurrentHostCallback, fHandle, static_cast<int16_t>(count - 1), 0);
}

KVPolygon2DObj::KVPolygon2DObj(Math::KVRectangle2D rectangle) {
    fHandle = HX_CreatePolygon(gCurrentHostCallback);
    // Corners are appended in the order top-left, top-right, bottom-right, bottom-left.
    AddCornerVertex(rectangle.GetTopLeft(), true);
    AddCornerVertex(KVPoint2D(rectangle.GetRight(), rectangle.GetTop()), true);
    AddCornerVertex(rectangle.GetBottomRight(), true);
    AddCornerVertex(KVPoint2D(rectangle.GetLeft(), rectangle.GetBottom()), true);
    HX_SetPolyClosed(gCurrentHostCallback, fHandle, 1);
}

void KVPolygon2DObj::GetPolygon(KVPolygon2D& polygon) const {
    KVPolygon2D::CLockForEdit lock(polygon);
    polygon.ClearVertices();
    if (GetObjectType() == kHostRectangle) {
        // A rectangle has no vertices: its corners come from its bounds, clockwise from top-left.
        WorldRect bounds = EmptyBounds();
        HX_GetObjectBounds(gCurrentHostCallback, fHandle, &bounds);
        // All four corners are corner vertices with radius 0, and the value's closed flag is left
        // as it was.
        for (size_t i = 0; i < 4; ++i) polygon.AddVertex(RectangleCorner(bounds, i), KVPolygon2D::kCornerVertex, 0.0);
        return;
    }
    const int16_t count = HX_CountVertices(gCurrentHostCallback, fHandle);
    for (int16_t i = 0; i < count; ++i) {
        WorldPt point{Math::kUndefinedCoordinate, Math::kUndefinedCoordinate};
        // These defaults remain if the host writes nothing: an undefined point, a corner kind and
        // radius 0.
        int32_t kind = KVPolygon2D::kCornerVertex;
        double radius = 0.0;
        HX_GetVertex(gCurrentHostCallback, fHandle, static_cast<int16_t>(i + 1), &point, &kind, &radius);
        uint8_t visible = 0;
        HX_GetVertexVisibility(gCurrentHostCallback, fHandle, i, &visible);
        polygon.AddVertex(KVPoint2D(point), static_cast<KVPolygon2D::EVertexType>(kind), radius);
        // Applies to the vertex just appended, the last one in the value.
        polygon.SetVertexVisible(polygon.GetVertexCount() - 1, visible != 0);
    }
    polygon.SetClosed(HX_GetPolyClosed(gCurrentHostCallback, fHandle) != 0);
}

void KVPolygon2DObj::GetPolygon(KVPolygon3D& polygon) const {
    polygon.ClearVertices();
    if (GetObjectType() == kHostRectangle) {
        WorldRect bounds = EmptyBounds();
        HX_GetObjectBounds(gCurrentHostCallback, fHandle, &bounds);
        for (size_t i = 0; i < 4; ++i) polygon.AddVertex(Math::KVPoint3D(RectangleCorner(bounds, i), 0.0));
        return;
    }
    const int16_t count = HX_CountVertices(gCurrentHostCallback, fHandle);
    // Kinds, radii and visibility are dropped, so curved vertices come through only as their
    // control points.
    for (int16_t i = 0; i < count; ++i) polygon.AddVertex(Math::KVPoint3D(GetVertexPoint(static_cast<size_t>(i)), 0.0));
    polygon.SetClosed(HX_GetPolyClosed(gCurrentHostCallback, fHandle) != 0);
}

// The surplus is counted once: a rectangle keeps its four corners (it has no vertices to
// delete), and the loop cannot outlive the object's vertices.
void KVPolygon2DObj::SetPolygon(const KVPolygon2D& polygon) {
    const bool rectangle = GetObjectType() == kHostRectangle;
    size_t present = rectangle ? 4 : GetVertexCount();
    const size_t count = polygon.GetVertexCount();
    // Example: six host vertices and a value of four delete two at host position 1. The loop below
    // then overwrites positions 0 to 3, so it does not matter which vertices were removed.
    if (!rectangle && present > count) {
        const size_t surplus = present - count;
        for (size_t k = 0; k < surplus; ++k) HX_DeleteVertex(gCurrentHostCallback, fHandle, 1);
        present = count;
    }
    for (size_t i = 0; i < count; ++i) {
        const KVPolygon2D::EVertexType type = polygon.GetVertexType(i);
        const KVPoint2D& point = polygon.GetVertexPoint(i);
        const double radius = type == KVPolygon2D::kArcVertex ? polygon.GetVertexRadius(i) : 0.0;
        // On a rectangle, indexes below 4 with corner kind only grow the bounds, so a rectangle
        // can never shrink through this call.
        if (i < present) {
            if (type == KVPolygon2D::kCornerVertex) SetCornerVertex(i, point, false);
            else SetVertex(i, point, type, radius, false);
        } else {
            if (type == KVPolygon2D::kCornerVertex) AddCornerVertex(point, false);
            else AddHostVertex(point, type, radius, false);
        }
    }
    if (!rectangle) SetClosed(polygon.IsClosed());
}

void KVPolygon2DObj::ConvertToPolyline() {
    // If the host returns null, fHandle becomes null.
    if (GetObjectType() != kHostPolyline) fHandle = HX_ConvertToPolyline(gCurrentHostCallback, fHandle, 0);
}

void KVPolygon2DObj::ConvertToPolygon(int16_t resolution) {
    if (GetObjectType() == kHostPolygon) return;
    // A resolution of 0 selects the host call that takes no resolution.
    fHandle = resolution != 0 ? HX_ConvertToPolygonResolution(gCurrentHostCallback, fHandle, 0, resolution)
                              : HX_ConvertToPolygon(gCurrentHostCallback, fHandle, 0);
}

size_t KVPolygon2DObj::GetVertexCount() const {
    if (GetObjectType() == kHostRectangle) return 4;
    const int16_t count = HX_CountVertices(gCurrentHostCallback, fHandle);
    // A negative host count is reported as 0.
    return count > 0 ? static_cast<size_t>(count) : 0;
}

KVPoint2D KVPolygon2DObj::GetVertexPoint(size_t index) const {
    if (GetObjectType() == kHostRectangle) {
        WorldRect bounds = EmptyBounds();
        HX_GetObjectBounds(gCurrentHostCallback, fHandle, &bounds);
        return RectangleCorner(bounds, index);
    }
    KVPoint2D point;
    int32_t kind = 0;
    double radius = 0.0;
    ReadVertex(index, point, kind, radius);
    return point;
}

KVPoint2D KVPolygon2DObj::GetPolyVertexPoint(size_t index) const {
    WorldPt point{Math::kUndefinedCoordinate, Math::kUndefinedCoordinate};
    int32_t kind = 0;
    double radius = 0.0;
    HX_GetPolyVertexPoint(gCurrentHostCallback, fHandle, HostVertexIndex(index), &point, &kind, &radius);
    return KVPoint2D(point);
}

double KVPolygon2DObj::GetVertexRadius(size_t index) const {
    KVPoint2D point;
    int32_t kind = 0;
    double radius = 0.0;
    ReadVertex(index, point, kind, radius);
    // Without gSDK, the stored radius of 0 is returned unchanged.
    if (kind == KVPolygon2D::kArcVertex && Math::IsNearlyZero(radius) && gSDK)
        return gSDK->GetArcVertexMaxRadius(fHandle, HostVertexIndex(index));
    return radius;
}

double KVPolygon2DObj::GetVertexMaxRadius(size_t index) const {
    // This reads the vertex kind only; a rectangle's corners always give 0 through this path.
    if (VertexKind(index) != KVPolygon2D::kArcVertex || !gSDK) return 0.0;
    return gSDK->GetArcVertexMaxRadius(fHandle, HostVertexIndex(index));
}

int32_t KVPolygon2DObj::VertexKind(size_t index) const {
    KVPoint2D point;
    int32_t kind = 0;
    double radius = 0.0;
    ReadVertex(index, point, kind, radius);
    return kind;
}

bool KVPolygon2DObj::IsCornerVertex(size_t index) const {
    // Every corner of a rectangle counts as a corner vertex, and no corner counts as any other
    // kind.
    return GetObjectType() == kHostRectangle || VertexKind(index) == KVPolygon2D::kCornerVertex;
}
bool KVPolygon2DObj::IsBezierVertex(size_t index) const {
    return GetObjectType() != kHostRectangle && VertexKind(index) == KVPolygon2D::kBezierVertex;
}
bool KVPolygon2DObj::IsCubicVertex(size_t index) const {
    return GetObjectType() != kHostRectangle && VertexKind(index) == KVPolygon2D::kCubicVertex;
}
bool KVPolygon2DObj::IsArcVertex(size_t index) const {
    return GetObjectType() != kHostRectangle && VertexKind(index) == KVPolygon2D::kArcVertex;
}
bool KVPolygon2DObj::IsRadiusVertex(size_t index) const {
    return GetObjectType() != kHostRectangle && VertexKind(index) == KVPolygon2D::kRadiusVertex;
}

bool KVPolygon2DObj::IsVertexVisible(size_t index) const {
    // A rectangle's edges are always reported visible; SetVertexVisible below ignores rectangles.
    if (GetObjectType() == kHostRectangle) return true;
    uint8_t visible = 0;
    HX_GetVertexVisibility(gCurrentHostCallback, fHandle, static_cast<int16_t>(index), &visible);
    return visible != 0;
}

void KVPolygon2DObj::SetVertexVisible(size_t index, bool visible) {
    if (GetObjectType() == kHostRectangle) return;
    HX_SetVertexVisibility(gCurrentHostCallback, fHandle, static_cast<int16_t>(index), visible ? 1 : 0);
}

void KVPolygon2DObj::SetAllVerticesVisible(bool visible) {
    if (GetObjectType() == kHostRectangle) return;
    const size_t count = GetVertexCount();
    for (size_t i = 0; i < count; ++i)
        HX_SetVertexVisibility(gCurrentHostCallback, fHandle, static_cast<int16_t>(i), visible ? 1 : 0);
    // The closed flag follows the visibility, so hiding every vertex also opens the polygon.
    HX_SetPolyClosed(gCurrentHostCallback, fHandle, visible ? 1 : 0);
}

void KVPolygon2DObj::SetVerticesVisible(const KVPolygon2D& polygon) {
    if (GetObjectType() == kHostRectangle) return;
    // Entries beyond the shorter of the two lists are ignored, whether in the object or in the
    // value.
    const size_t count = std::min(GetVertexCount(), polygon.GetVertexCount());
    for (size_t i = 0; i < count; ++i)
        HX_SetVertexVisibility(gCurrentHostCallback, fHandle, static_cast<int16_t>(i),
                               polygon.GetVertexVisible(i) ? 1 : 0);
}

bool KVPolygon2DObj::IsClosed() const {
    return GetObjectType() == kHostRectangle || HX_GetPolyClosed(gCurrentHostCallback, fHandle) != 0;
}

void KVPolygon2DObj::SetClosed(bool closed) {
    if (GetObjectType() != kHostRectangle) HX_SetPolyClosed(gCurrentHostCallback, fHandle, closed ? 1 : 0);
}

void KVPolygon2DObj::DeleteVertex(size_t index) { HX_DeleteVertex(gCurrentHostCallback, fHandle, HostVertexIndex(index)); }

void KVPolygon2DObj::ReadVertex(size_t index, KVPoint2D& point, int32_t& kind, double& radius) const {
    WorldPt host{Math::kUndefinedCoordinate, Math::kUndefinedCoordinate};
    // These presets mean a vertex the host does not fill reads as a corner with radius 0, even
    // though callers such as VertexKind pass 0 in.
    kind = KVPolygon2D::kCornerVertex;
    radius = 0.0;
    HX_GetVertex(gCurrentHostCallback, fHandle, HostVertexIndex(index), &host, &kind, &radius);
    point = KVPoint2D(host);
}

void KVPolygon2DObj::SetVertex(size_t index, const KVPoint2D& point, int32_t kind, double radius, bool flag) {
    const WorldPt host = point.GetWorldPt();
    HX_SetVertex(gCurrentHostCallback, fHandle, HostVertexIndex(index), &host, kind, radius, flag ? 1 : 0);
}

void KVPolygon2DObj::AddHostVertex(const KVPoint2D& point, int32_t kind, double radius, bool flag) {
    const WorldPt host = point.GetWorldPt();
    HX_AddVertex(gCurrentHostCallback, fHandle, &host, kind, radius, flag ? 1 : 0);
}

void KVPolygon2DObj::InsertHostVertex(size_t index, const KVPoint2D& point, int32_t kind, double radius, bool flag) {
    const WorldPt host = point.GetWorldPt();
    HX_InsertVertex(gCurrentHostCallback, fHandle, &host, HostVertexIndex(index), kind, radius, flag ? 1 : 0);
}

// A rectangle only ever grows to include the point.
void KVPolygon2DObj::GrowRectangle(const KVPoint2D& point) {
    WorldRect bounds = EmptyBounds();
    HX_GetObjectBounds(gCurrentHostCallback, fHandle, &bounds);
    // With no usable bounds, the first point becomes a zero-size rectangle at that point.
    if (IsEmpty(bounds)) {
        bounds = WorldRect{point.y, point.x, point.y, point.x};
    } else {
        // Example: bounds left 0, right 10, bottom 0, top 5 and point (12, -3) become right 12 and
        // bottom -3; the other two sides are kept.
        if (point.x <= bounds.left) bounds.left = point.x;
        if (point.x >= bounds.right) bounds.right = point.x;
        if (point.y <= bounds.bottom) bounds.bottom = point.y;
        if (point.y >= bounds.top) bounds.top = point.y;
    }
    HX_SetObjectBounds(gCurrentHostCallback, fHandle, &bounds);
}

void KVPolygon2DObj::AddCornerVertex(double x, double y, bool flag) { AddCornerVertex(KVPoint2D(x, y), flag); }

void KVPolygon2DObj::AddCornerVertex(const KVPoint2D& point, bool flag) {
    if (GetObjectType() == kHostRectangle) GrowRectangle(point);
    else AddHostVertex(point, KVPolygon2D::kCornerVertex, 0.0, flag);
}

void KVPolygon2DObj::InsertCornerVertex(size_t index, const KVPoint2D& point, bool flag) {
    InsertHostVertex(index, point, KVPolygon2D::kCornerVertex, 0.0, flag);
}

void KVPolygon2DObj::SetCornerVertex(size_t index, const KVPoint2D& point, bool flag) {
    if (GetObjectType() == kHostRectangle) GrowRectangle(point);
    else SetVertex(index, point, KVPolygon2D::kCornerVertex, 0.0, flag);
}

// Unlike the corner members, the Bezier, cubic, arc and radius members have no rectangle branch
// and always call the host vertex routines.
void KVPolygon2DObj::AddBezierVertex(const KVPoint2D& p, bool flag) { AddHostVertex(p, KVPolygon2D::kBezierVertex, 0.0, flag); }
void KVPolygon2DObj::InsertBezierVertex(size_t i, const KVPoint2D& p, bool flag) {
    InsertHostVertex(i, p, KVPolygon2D::kBezierVertex, 0.0, flag);
}
void KVPolygon2DObj::SetBezierVertex(size_t i, const KVPoint2D& p, bool flag) { SetVertex(i, p, KVPolygon2D::kBezierVertex, 0.0, flag); }
void KVPolygon2DObj::AddCubicVertex(const KVPoint2D& p, bool flag) { AddHostVertex(p, KVPolygon2D::kCubicVertex, 0.0, flag); }
void KVPolygon2DObj::InsertCubicVertex(size_t i, const KVPoint2D& p, bool flag) {
    InsertHostVertex(i, p, KVPolygon2D::kCubicVertex, 0.0, flag);
}
void KVPolygon2DObj::SetCubicVertex(size_t i, const KVPoint2D& p, bool flag) { SetVertex(i, p, KVPolygon2D::kCubicVertex, 0.0, flag); }
void KVPolygon2DObj::AddArcVertex(const KVPoint2D& p, double radius, bool flag) {
    AddHostVertex(p, KVPolygon2D::kArcVertex, radius, flag);
}
void KVPolygon2DObj::InsertArcVertex(size_t i, const KVPoint2D& p, double radius, bool flag) {
    InsertHostVertex(i, p, KVPolygon2D::kArcVertex, radius, flag);
}
void KVPolygon2DObj::SetArcVertex(size_t i, const KVPoint2D& p, double radius, bool flag) {
    SetVertex(i, p, KVPolygon2D::kArcVertex, radius, flag);
}
void KVPolygon2DObj::AddRadiusVertex(const KVPoint2D& p, bool flag) { AddHostVertex(p, KVPolygon2D::kRadiusVertex, 0.0, flag); }
void KVPolygon2DObj::InsertRadiusVertex(size_t i, const KVPoint2D& p, bool flag) {
    InsertHostVertex(i, p, KVPolygon2D::kRadiusVertex, 0.0, flag);
}
void KVPolygon2DObj::SetRadiusVertex(size_t i, const KVPoint2D& p, bool flag) { SetVertex(i, p, KVPolygon2D::kRadiusVertex, 0.0, flag); }

void KVPolygon2DObj::AttachHole(QNObjectHandle hole) {
    KVPolygon2DObj line(hole);
    // Conversion may replace the handle, so the attach below uses the wrapper's current handle
    // instead of the argument.
    line.ConvertToPolyline();
    HX_AttachAuxObject(gCurrentHostCallback, line.GetHandle(), fHandle);
}

void KVPolygon2DObj::AddHole(const KVPolygon2D& hole) {
    // This object is converted first because GetHoles and GetHole only walk the list of a
    // polyline.
    ConvertToPolyline();
    // The polygon made here is not deleted: its handle, converted to a polyline, becomes the
    // attached hole.
    const KVPolygon2DObj made(hole);
    AttachHole(made.GetHandle());
}

void KVPolygon2DObj::AddHole(const KVPolygon2DObj& hole) {
    ConvertToPolyline();
    AttachHole(hole.GetHandle());
}

void KVPolygon2DObj::GetHoles(std::vector<QNObjectHandle>& holes) const {
    if (GetObjectType() != kHostPolyline) return;
    // An object of another kind yields no holes. The walk ends when the host returns a null
    // handle.
    for (QNObjectHandle hole = HX_FindAuxObject(gCurrentHostCallback, fHandle, kHostPolyline); hole;
         hole = HX_FindAuxObjectFrom(gCurrentHostCallback, HX_NextObject(gCurrentHostCallback, hole), kHostPolyline))
        holes.push_back(hole);
}

void KVPolygon2DObj::GetHoles(std::vector<KVPolygon2D>& holes) const {
    std::vector<QNObjectHandle> handles;
    GetHoles(handles);
    for (QNObjectHandle hole : handles) {
        // Each hole is read through a temporary wrapper directly into the newly appended value.
        holes.emplace_back();
        KVPolygon2DObj(hole).GetPolygon(holes.back());
    }
}

void KVPolygon2DObj::GetHoles(std::vector<KVPolygon3D>& holes) const {
    std::vector<KVPolygon2D> flat;
    GetHoles(flat);
    // Each hole is lifted to 3D at z 0.
    for (const KVPolygon2D& hole : flat) holes.emplace_back(hole, 0.0);
}

// The walk of the hole list: the first type-21 entry, then from each next entry on.
QNObjectHandle KVPolygon2DObj::GetHole(size_t index) const {
    if (GetObjectType() != kHostPolyline) return nullptr;
    QNObjectHandle hole = HX_FindAuxObject(gCurrentHostCallback, fHandle, kHostPolyline);
    // An index past the end of the list yields null; index 0 returns the first hole.
    for (size_t i = 0; hole && i < index; ++i)
        hole = HX_FindAuxObjectFrom(gCurrentHostCallback, HX_NextObject(gCurrentHostCallback, hole), kHostPolyline);
    return hole;
}

size_t KVPolygon2DObj::GetHoleCount() const {
    std::vector<QNObjectHandle> holes;
    // This walks the whole hole list on every call.
    GetHoles(holes);
    return holes.size();
}

bool KVPolygon2DObj::IsPolygon2DObject(QNObjectHandle handle) {
    // Without gSDK or without a handle, type 0 is tested instead of asking the host.
    const int16_t type = gSDK && handle ? gSDK->GetObjectType(handle) : 0;
    return type == kHostRectangle || type == kHostPolygon || type == kHostPolyline;
}

bool KVPolygon2DObj::IsPolygonObject(QNObjectHandle handle) {
    const int16_t type = gSDK && handle ? gSDK->GetObjectType(handle) : 0;
    return type == kHostRectangle || type == kHostPolygon;
}

bool KVPolygon2DObj::IsPolylineObject(QNObjectHandle handle) {
    return gSDK && handle && gSDK->GetObjectType(handle) == kHostPolyline;
}

bool KVPolygon2DObj::FlattenCurvesByHost(const KVPolygon2D& curved, KVPolygon2D& flat) {
    KVPolygon2DObj made(curved);
    const QNObjectHandle source = made.GetHandle();
    // Without a host polygon nothing is converted, and flat is left untouched.
    if (!source) return false;
    bool converted = false;
    if (const QNObjectHandle result = gSDK ? gSDK->ConvertToPolygon(source, false, 32) : nullptr) {
        KVPolygon2DObj(result).GetPolygon(flat);
        converted = true;
        // When the host converts in place and returns the source itself, that object is deleted
        // only once, by the deletion below.
        if (result != source) KVPolygon2DObj(result).DeleteObject(false);
    }
    // The object made only to be converted is this operation's own.
    made.DeleteObject(false);
    // On false, flat is left as the caller passed it.
    return converted;
}

void GetOrientedBounds(const KVPolygon2D& polygon, const KVPoint2D& direction, KVPoint2D& corner1,
                       KVPoint2D& corner2, KVPoint2D& corner3, KVPoint2D& corner4, bool flattenCurvesByHost) {
    // Passing false gives an empty CurveFlattener, so the host is not asked to flatten anything.
    polygon.GetOrientedBounds(direction, corner1, corner2, corner3, corner4,
                              flattenCurvesByHost ? KVPolygon2D::CurveFlattener(KVPolygon2DObj::FlattenCurvesByHost)
                                                  : KVPolygon2D::CurveFlattener());
}

}  // namespace KVFC::KVObjects
