// KVMeshCreator: collects the vertices (position, texture coordinate, normal), mesh parts and
// faces of a polygon mesh in memory and then builds host meshes from them through the host's
// mesh-data objects, starting a new mesh when one grows past about a million vertices. A face
// goes into a mesh with the host's numbering of its vertices, which replaces the creator's in
// the face's corners. The corners of all faces lie in one index array, in face order, so that
// millions of faces take a few growing blocks rather than a block each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "foundation/math/KVPoint2D.h"
#include "foundation/math/KVPoint3D.h"
#include "korvane/HostRecords.h"
#include "sdk/TXGenericArray.h"

namespace KVFC::KVObjects {

// One vertex: eight doubles (the texture coordinate as the host's 2D point: u in x, v in y).
struct SMeshVertex {
    WorldPt3 position;
    WorldPt uv;
    WorldPt3 normal;
};

// A face: its corners are `cornerCount` vertex indexes from `firstCorner` on in the creator's
// corner array.
struct SMeshFace {
    size_t firstCorner = 0;
    size_t cornerCount = 0;
    bool hasTexture = false;
    uint64_t texture = 0;
    int64_t part = 3;
};

class KVMeshCreator {
public:
    // The part index of a face that names none.
    static constexpr int64_t kDefaultPart = 3;

    KVMeshCreator();
    // A copy whose corner array cannot get memory keeps its faces without corners.
    KVMeshCreator(const KVMeshCreator& other);
    KVMeshCreator(KVMeshCreator&&) = default;
    KVMeshCreator& operator=(const KVMeshCreator& other);
    KVMeshCreator& operator=(KVMeshCreator&&) = default;
    virtual ~KVMeshCreator() = default;

    // ---- vertices ----
    // The new vertex's index.
    size_t AddVertex(const Math::KVPoint3D& position, const Math::KVPoint2D& uv, const Math::KVPoint3D& normal);
    // Overwrite parts of a vertex; an index outside the vertices changes nothing and answers false.
    bool SetVertexZ(size_t index, double z);
    bool SetVertexUV(size_t index, double u, double v);
    bool SetVertexNormal(size_t index, double x, double y, double z);
    size_t GetVertexCount() const { return fVertices.size(); }
    WorldPt3& GetVertexPosition(size_t index) { return fVertices[index].position; }
    WorldPt& GetVertexUV(size_t index) { return fVertices[index].uv; }
    WorldPt3& GetVertexNormal(size_t index) { return fVertices[index].normal; }

    // ---- parts ----
    // Appends the id and maps it to its new index, which it answers.
    int64_t AddPart(int32_t partID);
    // kDefaultPart for an id below 1; else the id's index, adding the id when it is new.
    int64_t GetPartIndex(int32_t partID);
    size_t GetPartCount() const { return fPartIDs.size(); }
    int32_t GetPart(size_t index) const { return fPartIDs[index]; }

    // ---- faces ----
    // A face of three corners; false (and no face) when its index array cannot get memory.
    bool AddFace(int64_t first, int64_t second, int64_t third, int64_t part);
    bool AddFace(int64_t first, int64_t second, int64_t third, int64_t part, uint64_t texture);
    // The face being built: emptied, given corners and a texture, then appended by EndFace.
    void ResetFace();
    bool AddFaceVertex(int64_t index);
    void SetFaceTexture(uint64_t texture);
    void EndFace();
    void EndFace(int64_t part);
    size_t GetFaceCount() const { return fFaces.size(); }
    size_t GetFaceVertexCount(size_t face) const { return fFaces[face].cornerCount; }
    int64_t GetFaceVertexIndex(size_t face, size_t corner) const {
        return fCorners.GetAt(fFaces[face].firstCorner + corner);
    }
    bool GetFaceHasTexture(size_t face) const { return fFaces[face].hasTexture; }
    uint64_t GetFaceTexture(size_t face) const { return fFaces[face].texture; }
    int64_t GetFacePart(size_t face) const { return fFaces[face].part; }

    // ---- how the host draws it ----
    void SetUseNormals(bool use) { fUseNormals = use; }
    // Modes 0, 2 and 3 stay, any other becomes 1; the crease angle is kept with mode 2 only.
    void SetSmoothing(int16_t mode, double creaseAngle);
    int32_t GetSmoothingMode() const { return fSmoothingMode; }
    double GetCreaseAngle() const { return fCreaseAngle; }
    // Does nothing.
    void NoOperation() {}

    // ---- building ----
    // Builds host meshes from the faces (nothing without a face whose vertices all exist). A
    // face naming a vertex outside the creator's list is left out, and so is one whose index
    // array for the host cannot get memory.
    void CreateMesh();
    // Every mesh the builds finished, in order.
    const std::vector<QNObjectHandle>& GetCreatedMeshes() const { return fCreatedMeshes; }

private:
    // Room in the corner array for the current face's corners and `added` more, the array
    // growing by doubling.
    bool MakeRoomForCorners(size_t added);
    // The face's first corner; null for a face without corners.
    int64_t* Corners(const SMeshFace& face) { return face.cornerCount ? &fCorners.GetAt(face.firstCorner) : nullptr; }

    std::vector<SMeshVertex> fVertices;
    std::vector<SMeshFace> fFaces;
    TXGenericArray fCorners;
    std::vector<int32_t> fPartIDs;
    bool fUseNormals = false;
    int32_t fSmoothingMode = 1;
    double fCreaseAngle = 50.0;
    std::map<int32_t, int64_t> fPartMap;
    SMeshFace fCurrentFace;
    TXGenericArray fCurrentCorners;
    std::vector<QNObjectHandle> fCreatedMeshes;
};

}  // namespace KVFC::KVObjects
