#include "foundation/objects/KVPolygon2DObj.h"

#include <cfloat>

#include "foundation/math/MathConstants.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"
#include "sdk/HXVertices.h"

namespace KVFC::KVObjects {

using Math::KVPoint2D;
using Math::KVPolygon2D;

KVPolygon2DObj::KVPolygon2DObj(const KVPolygon2D& polygon) {
    fHandle = HX_CreatePolygon(gCurrentHostCallback);
    if (!fHandle) return;
    const size_t count = polygon.GetVertexCount();
    bool allVisible = true;
    for (size_t i = 0; i < count; ++i) {
        const KVPolygon2D::EVertexType type = polygon.GetVertexType(i);
        const double radius = type == KVPolygon2D::kArcVertex ? polygon.GetVertexRadius(i) : 0.0;
        const WorldPt point = polygon.GetVertexPoint(i).GetWorldPt();
        HX_AddVertex(gCurrentHostCallback, fHandle, &point, type, radius, 0);
        allVisible = allVisible && polygon.GetVertexVisible(i);
    }
    if (allVisible) {
        HX_SetPolyClosed(gCurrentHostCallback, fHandle, polygon.IsClosed() ? 1 : 0);
        return;
    }
    // With hidden edges the visibilities carry the outline; an open value hides its closing edge.
    for (size_t i = 0; i < count; ++i)
        HX_SetVertexVisibility(gCurrentHostCallback, fHandle, static_cast<int16_t>(i),
                               polygon.GetVertexVisible(i) ? 1 : 0);
    if (!polygon.IsClosed())
        HX_SetVertexVisibility(gCurrentHostCallback, fHandle, static_cast<int16_t>(count - 1), 0);
}

void KVPolygon2DObj::GetPolygon(KVPolygon2D& polygon) const {
    KVPolygon2D::CLockForEdit lock(polygon);
    polygon.ClearVertices();
    if (GetObjectType() == kHostRectangle) {
        // A rectangle has no vertices: its corners come from its bounds, clockwise from top-left.
        WorldRect bounds{-DBL_MAX, DBL_MAX, DBL_MAX, -DBL_MAX};
        HX_GetObjectBounds(gCurrentHostCallback, fHandle, &bounds);
        const bool empty = bounds.left > bounds.right || bounds.bottom > bounds.top;
        const KVPoint2D corners[4] = {
            empty ? KVPoint2D(0, 0) : KVPoint2D(bounds.left, bounds.top),
            empty ? KVPoint2D(0, 0) : KVPoint2D(bounds.right, bounds.top),
            empty ? KVPoint2D(0, 0) : KVPoint2D(bounds.right, bounds.bottom),
            empty ? KVPoint2D(0, 0) : KVPoint2D(bounds.left, bounds.bottom),
        };
        for (const KVPoint2D& corner : corners) polygon.AddVertex(corner, KVPolygon2D::kCornerVertex, 0.0);
        return;
    }
    const int16_t count = HX_CountVertices(gCurrentHostCallback, fHandle);
    for (int16_t i = 0; i < count; ++i) {
        WorldPt point{Math::kUndefinedCoordinate, Math::kUndefinedCoordinate};
        int32_t kind = KVPolygon2D::kCornerVertex;
        double radius = 0.0;
        HX_GetVertex(gCurrentHostCallback, fHandle, static_cast<int16_t>(i + 1), &point, &kind, &radius);
        uint8_t visible = 0;
        HX_GetVertexVisibility(gCurrentHostCallback, fHandle, i, &visible);
        polygon.AddVertex(KVPoint2D(point), static_cast<KVPolygon2D::EVertexType>(kind), radius);
        polygon.SetVertexVisible(polygon.GetVertexCount() - 1, visible != 0);
    }
    polygon.SetClosed(HX_GetPolyClosed(gCurrentHostCallback, fHandle) != 0);
}

size_t KVPolygon2DObj::GetVertexCount() const {
    if (GetObjectType() == kHostRectangle) return 4;
    const int16_t count = HX_CountVertices(gCurrentHostCallback, fHandle);
    return count > 0 ? static_cast<size_t>(count) : 0;
}

void KVPolygon2DObj::ReadVertex(size_t index, KVPoint2D& point, int32_t& kind, double& radius) const {
    WorldPt host{Math::kUndefinedCoordinate, Math::kUndefinedCoordinate};
    kind = KVPolygon2D::kCornerVertex;
    radius = 0.0;
    HX_GetVertex(gCurrentHostCallback, fHandle, static_cast<int16_t>(index + 1), &host, &kind, &radius);
    point = KVPoint2D(host);
}

void KVPolygon2DObj::SetVertex(size_t index, const KVPoint2D& point, int32_t kind, double radius, bool flag) {
    const WorldPt host = point.GetWorldPt();
    HX_SetVertex(gCurrentHostCallback, fHandle, static_cast<int16_t>(index + 1), &host, kind, radius, flag ? 1 : 0);
}

// The walk of the hole list: the first type-21 entry, then from each next entry on.
QNObjectHandle KVPolygon2DObj::GetHole(size_t index) const {
    if (GetObjectType() != kHostPolyline) return nullptr;
    QNObjectHandle hole = HX_FindAuxObject(gCurrentHostCallback, fHandle, kHostPolyline);
    for (size_t i = 0; hole && i < index; ++i)
        hole = HX_FindAuxObjectFrom(gCurrentHostCallback, HX_NextObject(gCurrentHostCallback, hole), kHostPolyline);
    return hole;
}

size_t KVPolygon2DObj::GetHoleCount() const {
    if (GetObjectType() != kHostPolyline) return 0;
    size_t count = 0;
    for (QNObjectHandle hole = HX_FindAuxObject(gCurrentHostCallback, fHandle, kHostPolyline); hole;
         hole = HX_FindAuxObjectFrom(gCurrentHostCallback, HX_NextObject(gCurrentHostCallback, hole), kHostPolyline))
        ++count;
    return count;
}

bool KVPolygon2DObj::IsPolygon2DObject(QNObjectHandle handle) {
    const int16_t type = gSDK && handle ? gSDK->GetObjectType(handle) : 0;
    return type == kHostRectangle || type == kHostPolygon || type == kHostPolyline;
}

bool KVPolygon2DObj::IsPolylineObject(QNObjectHandle handle) {
    return gSDK && handle && gSDK->GetObjectType(handle) == kHostPolyline;
}

bool KVPolygon2DObj::FlattenCurvesByHost(const KVPolygon2D& curved, KVPolygon2D& flat) {
    KVPolygon2DObj made(curved);
    const QNObjectHandle source = made.GetHandle();
    if (!source) return false;
    bool converted = false;
    if (const QNObjectHandle result = gSDK ? gSDK->ConvertToPolygon(source, false, 32) : nullptr) {
        KVPolygon2DObj(result).GetPolygon(flat);
        converted = true;
        if (result != source) KVPolygon2DObj(result).DeleteObject(false);
    }
    // The object made only to be converted is this operation's own.
    made.DeleteObject(false);
    return converted;
}

void GetOrientedBounds(const KVPolygon2D& polygon, const KVPoint2D& direction, KVPoint2D& corner1,
                       KVPoint2D& corner2, KVPoint2D& corner3, KVPoint2D& corner4, bool flattenCurvesByHost) {
    polygon.GetOrientedBounds(direction, corner1, corner2, corner3, corner4,
                              flattenCurvesByHost ? KVPolygon2D::CurveFlattener(KVPolygon2DObj::FlattenCurvesByHost)
                                                  : KVPolygon2D::CurveFlattener());
}

}  // namespace KVFC::KVObjects
