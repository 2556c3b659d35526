// KVPolygon2DObj: the document object wrapper for the host's polygons and polylines, and the
// bridge between them and the foundation's KVPolygon2D value: it makes a host polygon from a
// value and reads an object back into one. Like every wrapper it does not own its object.
#pragma once

#include "foundation/math/KVPolygon2D.h"
#include "foundation/objects/KVObject.h"

namespace KVFC::KVObjects {

class KVPolygon2DObj : public KVObject {
public:
    // A new host polygon with the value's vertices, kinds, arc radii, visible flags and closed
    // flag; the handle is null when the host makes no object.
    explicit KVPolygon2DObj(const Math::KVPolygon2D& polygon);
    // Wraps an existing polygon or polyline.
    explicit KVPolygon2DObj(QNObjectHandle handle) : KVObject(handle) {}
    KVPolygon2DObj(const KVPolygon2DObj& other) = default;
    KVPolygon2DObj& operator=(const KVPolygon2DObj& other) = default;
    ~KVPolygon2DObj() override = default;

    // Replaces the value's content by every vertex of the object with its kind, radius and
    // visibility, then the object's closed flag; the bounds are computed once at the end.
    void GetPolygon(Math::KVPolygon2D& polygon) const;

    // Vertex count: 4 for a rectangle, else the host's.
    size_t GetVertexCount() const;
    // The vertex's point, kind and stored radius as the host gives them (0-based index).
    void ReadVertex(size_t index, Math::KVPoint2D& point, int32_t& kind, double& radius) const;
    // Replaces the vertex with a point of the kind (HX_SetVertex).
    void SetVertex(size_t index, const Math::KVPoint2D& point, int32_t kind, double radius, bool flag);
    // Holes: the polylines attached to a polyline's auxiliary list, in list order.
    size_t GetHoleCount() const;
    QNObjectHandle GetHole(size_t index) const;

    static bool IsPolygon2DObject(QNObjectHandle handle);  // rectangles, polygons, polylines
    static bool IsPolylineObject(QNObjectHandle handle);

    // The host's flattening of a value's curves: a host polygon made from the value, converted by
    // the host (ISDK slot 717) and read back; the objects made on the way are deleted again.
    // False when the host makes no polygon or no conversion.
    static bool FlattenCurvesByHost(const Math::KVPolygon2D& curved, Math::KVPolygon2D& flat);
};

// KVPolygon2D::GetOrientedBounds with the choice to let the host flatten the curves first.
void GetOrientedBounds(const Math::KVPolygon2D& polygon, const Math::KVPoint2D& direction, Math::KVPoint2D& corner1,
                       Math::KVPoint2D& corner2, Math::KVPoint2D& corner3, Math::KVPoint2D& corner4,
                       bool flattenCurvesByHost);

}  // namespace KVFC::KVObjects
