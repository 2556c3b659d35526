/*
 * Wraps a host 3D polygon held in fHandle, and keeps no copy of the vertices: reads and writes go
 * straight to the host through gCurrentHostCallback, except AddVertices, which goes through gSDK.
 * The value constructors create an empty host polygon, append the vertices and then set the closed
 * flag. GetPolygon and SetPolygon move whole vertex lists between the host object and the
 * KVPolygon2D or KVPolygon3D values, one vertex at a time through the single-vertex accessors.
 */
#include "foundation/objects/KVPolygon3DObj.h"

#include "foundation/objects/HostVertexIndex.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXVertices.h"
#include "sdk/KCOM.h"
#include "sdk/MathConstants.h"

namespace KVFC::KVObjects {

using Math::KVPoint3D;
using Math::KVPolygon2D;
using Math::KVPolygon3D;
using Math::KVTransformMatrix;

KVPolygon3DObj::KVPolygon3DObj() : KVObject(HX_Create3DPolygon(gCurrentHostCallback)) {}

KVPolygon3DObj::KVPolygon3DObj(const KVPolygon3D& polygon) : KVObject(HX_Create3DPolygon(gCurrentHostCallback)) {
    const size_t count = polygon.GetVertexCount();
    // Only the last vertex gets a true flag: for three vertices the flags are false, false, true,
    // and an empty polygon appends nothing.
    for (size_t i = 0; i < count; ++i) AddVertex(polygon.GetVertex(i), i + 1 == count);
    SetClosed(polygon.IsClosed());
}

KVPolygon3DObj::KVPolygon3DObj(const KVPolygon2D& polygon, double z) : KVObject(HX_Create3DPolygon(gCurrentHostCallback)) {
    for (size_t i = 0; i < polygon.GetVertexCount(); ++i) AddVertex(KVPoint3D(polygon.GetVertexPoint(i), z), false);
    SetClosed(polygon.IsClosed());
}

KVTransformMatrix KVPolygon3DObj::GetTransformMatrix() const { return KVTransformMatrix(); }

void KVPolygon3DObj::SetTransformMatrix(const KVTransformMatrix& matrix) {
    const int16_t count = GetVertexCount();
    // Indexes 1 through count go to the host directly, not through HostVertexIndex. Each vertex is
    // read, transformed and written back with flag 1.
    for (int16_t i = 1; i <= count; ++i) {
        // The point is preset to the undefined coordinate, so if the host writes nothing, that
        // value is what gets transformed.
        WorldPt3 point{Math::kUndefinedCoordinate, Math::kUndefinedCoordinate, Math::kUndefinedCoordinate};
        HX_Get3DVertex(gCurrentHostCallback, fHandle, i, &point);
        const KVPoint3D moved = matrix.TransformPoint(KVPoint3D(point));
        HX_Set3DVertex(gCurrentHostCallback, fHandle, i, &moved.GetWorldPt3(), 1);
    }
}

void KVPolygon3DObj::AddVertex(double x, double y, double z, bool flag) { AddVertex(KVPoint3D(x, y, z), flag); }
void KVPolygon3DObj::AddVertex(const KVPoint3D& point, bool flag) {
    HX_Add3DVertex(gCurrentHostCallback, fHandle, &point.GetWorldPt3(), flag ? 1 : 0);
}

void KVPolygon3DObj::AddVertices(const std::vector<KVPoint3D>& points, bool reverse, bool flag) {
    for (size_t i = 0; i < points.size(); ++i) {
        // With reverse set, position i reads from the far end: for three points the order is 2, 1,
        // 0.
        const KVPoint3D& point = points[reverse ? points.size() - 1 - i : i];
        gSDK->AddPolygon3DPoint(fHandle, point.GetWorldPt3(), flag);
    }
}

void KVPolygon3DObj::InsertVertex(size_t index, const KVPoint3D& point, bool flag) {
    HX_Insert3DVertex(gCurrentHostCallback, fHandle, &point.GetWorldPt3(), HostVertexIndex(index), flag ? 1 : 0);
}
void KVPolygon3DObj::SetVertexPoint(size_t index, const KVPoint3D& point, bool flag) {
    HX_Set3DVertex(gCurrentHostCallback, fHandle, HostVertexIndex(index), &point.GetWorldPt3(), flag ? 1 : 0);
}
KVPoint3D KVPolygon3DObj::GetVertexPoint(size_t index) const {
    WorldPt3 point{Math::kUndefinedCoordinate, Math::kUndefinedCoordinate, Math::kUndefinedCoordinate};
    HX_Get3DVertex(gCurrentHostCallback, fHandle, HostVertexIndex(index), &point);
    return KVPoint3D(point);
}
int16_t KVPolygon3DObj::GetVertexCount() const { return HX_CountVertices(gCurrentHostCallback, fHandle); }
void KVPolygon3DObj::DeleteVertex(size_t index) { HX_DeleteVertex(gCurrentHostCallback, fHandle, HostVertexIndex(index)); }
bool KVPolygon3DObj::IsClosed() const { return HX_GetPolyClosed(gCurrentHostCallback, fHandle) != 0; }
void KVPolygon3DObj::SetClosed(bool closed) { HX_SetPolyClosed(gCurrentHostCallback, fHandle, closed ? 1 : 0); }

void KVPolygon3DObj::GetPolygon(KVPolygon3D& polygon) const {
    polygon.ClearVertices();
    const int16_t count = GetVertexCount();
    for (int16_t i = 0; i < count; ++i) polygon.AddVertex(GetVertexPoint(static_cast<size_t>(i)));
    polygon.SetClosed(IsClosed());
}

void KVPolygon3DObj::GetPolygon(KVPolygon2D& polygon) const {
    polygon.ClearVertices();
    const int16_t count = GetVertexCount();
    for (int16_t i = 0; i < count; ++i) {
        const KVPoint3D point = GetVertexPoint(static_cast<size_t>(i));
        // The z coordinate is dropped, and each vertex becomes a corner vertex with radius 0.
        polygon.AddVertex(Math::KVPoint2D(point.x, point.y), KVPolygon2D::kCornerVertex, 0.0);
    }
    polygon.SetClosed(IsClosed());
}

void KVPolygon3DObj::SetPolygon(const KVPolygon3D& polygon) {
    // A negative host count counts as zero, so every incoming vertex is then appended.
    const size_t n = static_cast<size_t>(std::max<int16_t>(GetVertexCount(), 0));
    const size_t m = polygon.GetVertexCount();
    for (size_t j = 0; j < m; ++j) {
        if (j < n) SetVertexPoint(j, polygon.GetVertex(j), false);
        else AddVertex(polygon.GetVertex(j), false);
    }
    // Deletes at index m once per surplus vertex, because each deletion shifts the next vertex
    // into that index. With 5 host vertices and 3 incoming ones, vertices 0 to 2 are overwritten
    // and index 3 is deleted twice.
    for (size_t surplus = n > m ? n - m : 0; surplus > 0; --surplus) DeleteVertex(m);
}

bool KVPolygon3DObj::IsPolygon3DObject(QNObjectHandle handle) {
    // A null gSDK or a null handle gives false without asking for the object type.
    return gSDK && handle && gSDK->GetObjectType(handle) == kHostPolygon3D;
}

}  // namespace KVFC::KVObjects
