// KVPolygon2DObj: the document object wrapper for the host's rectangles, polygons and polylines,
// and the bridge between them and the foundation's KVPolygon2D value: it makes a host polygon
// from a value, reads an object back into one, writes a value into an object, edits vertices one
// by one (0-based indexes; a rectangle's corners are its bounds), converts between the kinds and
// manages the holes of a polyline. Like every wrapper it does not own its object.
#pragma once

#include <vector>

#include "foundation/math/KVPolygon2D.h"
#include "foundation/math/KVPolygon3D.h"
#include "foundation/math/KVRectangle2D.h"
#include "foundation/objects/KVObject.h"

namespace KVFC::KVObjects {

class KVPolygon2DObj : public KVObject {
public:
    // A new empty host polygon.
    KVPolygon2DObj();
    // A new host polygon with the value's vertices, kinds, arc radii, visible flags and closed
    // flag; the handle is null when the host makes no object.
    explicit KVPolygon2DObj(const Math::KVPolygon2D& polygon);
    // A new closed polygon (not a rectangle) of the rectangle's four corners, clockwise from top-left.
    explicit KVPolygon2DObj(Math::KVRectangle2D rectangle);
    // Wraps an existing rectangle, polygon or polyline.
    explicit KVPolygon2DObj(QNObjectHandle handle) : KVObject(handle) {}
    KVPolygon2DObj(const KVPolygon2DObj& other) = default;
    KVPolygon2DObj& operator=(const KVPolygon2DObj& other) = default;
    ~KVPolygon2DObj() override = default;

    // ---- whole polygons ----
    // Replaces the value's content by every vertex of the object with its kind, radius and
    // visibility, then the object's closed flag; the bounds are computed once at the end.
    void GetPolygon(Math::KVPolygon2D& polygon) const;
    // The vertex points at z 0 and (unless a rectangle) the closed flag.
    void GetPolygon(Math::KVPolygon3D& polygon) const;
    // Writes the value's vertices into the object: surplus host vertices are deleted first
    // (never on a rectangle), the rest replaced or appended; visibility is not transferred.
    void SetPolygon(const Math::KVPolygon2D& polygon);
    // The handle becomes the host's converted object (unless already of that kind).
    void ConvertToPolyline();
    void ConvertToPolygon(int16_t resolution);

    // ---- vertices ----
    // Vertex count: 4 for a rectangle, else the host's.
    size_t GetVertexCount() const;
    // A rectangle's corner from its bounds (1e100 past corner 3, (0, 0) for empty bounds).
    Math::KVPoint2D GetVertexPoint(size_t index) const;
    Math::KVPoint2D GetPolyVertexPoint(size_t index) const;
    // The stored radius; for an arc vertex stored with 0, the radius the host draws it with.
    double GetVertexRadius(size_t index) const;
    // The radius the host draws an arc vertex with; 0 for other kinds.
    double GetVertexMaxRadius(size_t index) const;
    bool IsCornerVertex(size_t index) const;
    bool IsBezierVertex(size_t index) const;
    bool IsCubicVertex(size_t index) const;
    bool IsArcVertex(size_t index) const;
    bool IsRadiusVertex(size_t index) const;
    bool IsVertexVisible(size_t index) const;
    void SetVertexVisible(size_t index, bool visible);
    // Every vertex's visibility, then the closed flag, to the value.
    void SetAllVerticesVisible(bool visible);
    // The value's visible flags onto the object's vertices, as far as both lists go.
    void SetVerticesVisible(const Math::KVPolygon2D& polygon);
    bool IsClosed() const;
    void SetClosed(bool closed);
    void DeleteVertex(size_t index);
    // The vertex's point, kind and stored radius as the host gives them.
    void ReadVertex(size_t index, Math::KVPoint2D& point, int32_t& kind, double& radius) const;
    // Replaces the vertex with a point of the kind (HX_SetVertex).
    void SetVertex(size_t index, const Math::KVPoint2D& point, int32_t kind, double radius, bool flag);

    // The editing family: the flag goes to the host unchanged. On a rectangle the corner add and
    // set members grow its bounds to include the point instead.
    void AddCornerVertex(double x, double y, bool flag);
    void AddCornerVertex(const Math::KVPoint2D& point, bool flag);
    void AddVertex(double x, double y, bool flag) { AddCornerVertex(x, y, flag); }
    void AddVertex(const Math::KVPoint2D& point, bool flag) { AddCornerVertex(point, flag); }
    void InsertCornerVertex(size_t index, const Math::KVPoint2D& point, bool flag);
    void SetCornerVertex(size_t index, const Math::KVPoint2D& point, bool flag);
    void AddBezierVertex(const Math::KVPoint2D& point, bool flag);
    void InsertBezierVertex(size_t index, const Math::KVPoint2D& point, bool flag);
    void SetBezierVertex(size_t index, const Math::KVPoint2D& point, bool flag);
    void AddCubicVertex(const Math::KVPoint2D& point, bool flag);
    void InsertCubicVertex(size_t index, const Math::KVPoint2D& point, bool flag);
    void SetCubicVertex(size_t index, const Math::KVPoint2D& point, bool flag);
    void AddArcVertex(const Math::KVPoint2D& point, double radius, bool flag);
    void InsertArcVertex(size_t index, const Math::KVPoint2D& point, double radius, bool flag);
    void SetArcVertex(size_t index, const Math::KVPoint2D& point, double radius, bool flag);
    void AddRadiusVertex(const Math::KVPoint2D& point, bool flag);
    void InsertRadiusVertex(size_t index, const Math::KVPoint2D& point, bool flag);
    void SetRadiusVertex(size_t index, const Math::KVPoint2D& point, bool flag);

    // ---- holes: the polylines attached to a polyline's auxiliary list, in list order ----
    // This object and the hole become polylines; the hole is attached to this object.
    void AddHole(const Math::KVPolygon2D& hole);
    void AddHole(const KVPolygon2DObj& hole);
    size_t GetHoleCount() const;
    QNObjectHandle GetHole(size_t index) const;
    // Appended to the vector, which is not cleared first.
    void GetHoles(std::vector<QNObjectHandle>& holes) const;
    void GetHoles(std::vector<Math::KVPolygon2D>& holes) const;
    void GetHoles(std::vector<Math::KVPolygon3D>& holes) const;

    static bool IsPolygon2DObject(QNObjectHandle handle);  // rectangles, polygons, polylines
    static bool IsPolygonObject(QNObjectHandle handle);    // rectangles, polygons
    static bool IsPolylineObject(QNObjectHandle handle);

    // The host's flattening of a value's curves: a host polygon made from the value, converted by
    // the host (ISDK slot 717) and read back; the objects made on the way are deleted again.
    // False when the host makes no polygon or no conversion.
    static bool FlattenCurvesByHost(const Math::KVPolygon2D& curved, Math::KVPolygon2D& flat);

private:
    void AddHostVertex(const Math::KVPoint2D& point, int32_t kind, double radius, bool flag);
    void InsertHostVertex(size_t index, const Math::KVPoint2D& point, int32_t kind, double radius, bool flag);
    void GrowRectangle(const Math::KVPoint2D& point);
    int32_t VertexKind(size_t index) const;
    void AttachHole(QNObjectHandle hole);
};

// KVPolygon2D::GetOrientedBounds with the choice to let the host flatten the curves first.
void GetOrientedBounds(const Math::KVPolygon2D& polygon, const Math::KVPoint2D& direction, Math::KVPoint2D& corner1,
                       Math::KVPoint2D& corner2, Math::KVPoint2D& corner3, Math::KVPoint2D& corner4,
                       bool flattenCurvesByHost);

}  // namespace KVFC::KVObjects
