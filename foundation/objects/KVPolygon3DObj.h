// KVPolygon3DObj: the wrapper of a host 3D polygon, a list of 3D points with a closed flag. It
// has no matrix of its own: its matrix reads as the identity and a matrix set on it moves its
// vertices.
#pragma once

#include <vector>

#include "foundation/math/KVPolygon2D.h"
#include "foundation/math/KVPolygon3D.h"
#include "foundation/objects/KVObject.h"

namespace KVFC::KVObjects {

class KVPolygon3DObj : public KVObject {
public:
    KVPolygon3DObj();  // a new empty 3D polygon
    // Every vertex appended, the flag true for the last only, then the closed flag.
    explicit KVPolygon3DObj(const Math::KVPolygon3D& polygon);
    // The 2D vertex points at height z (kinds and radii dropped), then the closed flag.
    KVPolygon3DObj(const Math::KVPolygon2D& polygon, double z);
    explicit KVPolygon3DObj(QNObjectHandle handle) : KVObject(handle) {}
    KVPolygon3DObj(const KVPolygon3DObj& other) = default;
    KVPolygon3DObj& operator=(const KVPolygon3DObj& other) = default;
    ~KVPolygon3DObj() override = default;

    Math::KVTransformMatrix GetTransformMatrix() const override;
    void SetTransformMatrix(const Math::KVTransformMatrix& matrix) override;

    void AddVertex(double x, double y, double z, bool flag);
    void AddVertex(const Math::KVPoint3D& point, bool flag);
    void AddVertices(const std::vector<Math::KVPoint3D>& points, bool reverse, bool flag);
    void InsertVertex(size_t index, const Math::KVPoint3D& point, bool flag);
    void SetVertexPoint(size_t index, const Math::KVPoint3D& point, bool flag);
    Math::KVPoint3D GetVertexPoint(size_t index) const;
    int16_t GetVertexCount() const;
    void DeleteVertex(size_t index);
    bool IsClosed() const;
    void SetClosed(bool closed);
    void GetPolygon(Math::KVPolygon3D& polygon) const;
    void GetPolygon(Math::KVPolygon2D& polygon) const;
    // Replaces, appends or deletes vertices to match the value; the closed flag is not written.
    void SetPolygon(const Math::KVPolygon3D& polygon);

    static bool IsPolygon3DObject(QNObjectHandle handle);
};

}  // namespace KVFC::KVObjects
