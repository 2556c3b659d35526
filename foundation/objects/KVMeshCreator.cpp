#include "foundation/objects/KVMeshCreator.h"

#include <algorithm>
#include <cmath>

#include "foundation/objects/KVMeshCreatorTesting.h"
#include "korvane/IMeshData.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

namespace KVFC::KVObjects {

namespace {

// The host's limits: a mesh is closed after a face once the creator holds this many vertices
// and the mesh this many of them.
constexpr size_t kSplitVertexCount = 1048575;
constexpr size_t kSplitMappedCount = 1047576;
size_t gSplitVertexCount = kSplitVertexCount;
size_t gSplitMappedCount = kSplitMappedCount;

constexpr double kUVTolerance = 1e-6;
constexpr double kUnitTolerance = 1e-6;

// Texture coordinates all within the tolerance of 0 are not sent.
bool TextureCoordinatesAbsent(const std::vector<SMeshVertex>& vertices) {
    for (const SMeshVertex& v : vertices)
        if (std::fabs(v.uv.x) > kUVTolerance || std::fabs(v.uv.y) > kUVTolerance) return false;
    return true;
}

// Normals are sent only when every one has unit length.
bool NormalsValid(const std::vector<SMeshVertex>& vertices) {
    for (const SMeshVertex& v : vertices) {
        const double length = std::sqrt(v.normal.x * v.normal.x + v.normal.y * v.normal.y + v.normal.z * v.normal.z);
        if (!(length > kUnitTolerance)) return false;
        if (std::fabs(length - 1.0) > kUnitTolerance * std::max(length, 1.0)) return false;
    }
    return true;
}

bool IndexesExist(const int64_t* indexes, size_t count, size_t vertexCount) {
    for (size_t i = 0; i < count; ++i)
        if (indexes[i] < 0 || static_cast<uint64_t>(indexes[i]) >= vertexCount) return false;
    return true;
}

// One host mesh being filled: its handle, its mesh-data object and the host's numbering.
class MeshBuild {
public:
    MeshBuild(const std::vector<SMeshVertex>& vertices, const std::vector<int32_t>& partIDs)
        : fVertices(vertices), fPartIDs(partIDs), fHostIndex(vertices.size(), -1) {}
    ~MeshBuild() { Release(); }
    MeshBuild(const MeshBuild&) = delete;
    MeshBuild& operator=(const MeshBuild&) = delete;

    // A new host mesh; false (holding nothing) when the host gives no mesh or no mesh data.
    bool Begin() {
        Korvane::IMeshData* meshData = nullptr;
        QNObjectHandle mesh = gSDK->CreateMesh(&meshData);
        if (!mesh || !meshData) {
            if (meshData) meshData->Release();
            return false;
        }
        fMesh = mesh;
        fData = meshData;
        fFaceNumber = 0;
        for (int64_t index : fMapped) fHostIndex[static_cast<size_t>(index)] = -1;
        fMapped.clear();
        return true;
    }

    void Configure(bool normalsValid, bool useNormals, int32_t mode, double creaseAngle) {
        if (normalsValid && useNormals) fData->SetSmoothing(3);
        if (mode == 0 || mode == 1) {
            fData->SetSmoothing(static_cast<int16_t>(mode));
        } else if (mode == 2) {
            fData->SetSmoothing(2);
            fData->SetCreaseAngle(creaseAngle);
        }
    }

    void RegisterParts() {
        fHostParts.clear();
        for (const int32_t& id : fPartIDs) fHostParts.push_back(fData->AddPart(&id));
    }

    // The face with its `count` corners at `corners`, which take the host's numbering; false
    // (nothing sent, the corners as they were) when the index array for the host cannot get
    // memory.
    bool AddFace(const SMeshFace& face, int64_t* corners, size_t count, bool sendUVs, bool sendNormals) {
        // The host takes a face as an index array; one array carries every face, made anew only
        // when the corner count changes.
        if (fIndexes.GetCount() != count) {
            fIndexes.Clear();
            if (!fIndexes.Reserve(count)) return false;
            while (fIndexes.GetCount() < count) fIndexes.Append(0);
        }
        for (size_t c = 0; c < count; ++c) {
            const auto m = static_cast<size_t>(corners[c]);
            int64_t& host = fHostIndex[m];
            if (host < 0) {
                host = static_cast<int64_t>(fMapped.size());
                fMapped.push_back(static_cast<int64_t>(m));
            }
            corners[c] = fIndexes.GetAt(c) = host;
            const SMeshVertex& vertex = fVertices[m];
            const auto hostIndex = static_cast<uint64_t>(host);
            fData->SetVertexPosition(hostIndex, &vertex.position);
            if (sendUVs) fData->SetVertexUV(hostIndex, &vertex.uv);
            if (sendNormals) fData->SetVertexNormal(hostIndex, &vertex.normal);
        }
        void* faceRef = gSDK->AddMeshFace(fMesh, &fIndexes);
        if (faceRef && face.hasTexture) gSDK->SetColorsOrTexture(faceRef, face.texture);
        const bool registered = face.part >= 0 && static_cast<size_t>(face.part) < fHostParts.size();
        fData->SetFacePart(fFaceNumber++, registered ? fHostParts[static_cast<size_t>(face.part)]
                                                     : KVMeshCreator::kDefaultPart);
        return true;
    }

    size_t MappedCount() const { return fMapped.size(); }

    // Finishes the mesh: listed when the host takes it, deleted when it refuses. The mesh-data
    // object is let go either way.
    void Close(std::vector<QNObjectHandle>& created) {
        if (fData->FinishMesh(true)) {
            created.push_back(fMesh);
            fData->UpdateFaces();
            fData->UpdateVertices();
            fData->UpdateNormals();
            fData->UpdateParts();
        } else {
            gSDK->DeleteObjectAndMembers(fMesh, true);
        }
        Release();
    }

    QNObjectHandle Mesh() const { return fMesh; }
    Korvane::IMeshData* Data() const { return fData; }

private:
    void Release() {
        if (fData) fData->Release();
        fData = nullptr;
        fMesh = nullptr;
    }

    const std::vector<SMeshVertex>& fVertices;
    const std::vector<int32_t>& fPartIDs;
    QNObjectHandle fMesh = nullptr;
    Korvane::IMeshData* fData = nullptr;
    std::vector<int64_t> fHostIndex;  // creator index -> host index, -1 when not in this mesh
    std::vector<int64_t> fMapped;     // creator indexes in host order
    std::vector<Korvane::MeshPartRef> fHostParts;
    TXGenericArray fIndexes;  // the face going to the host, in its numbering
    uint64_t fFaceNumber = 0;
};

}  // namespace

namespace KVMeshCreatorTesting {

void SetSplitThresholds(size_t vertices, size_t mapped) {
    gSplitVertexCount = vertices;
    gSplitMappedCount = mapped;
}

void RestoreSplitThresholds() { SetSplitThresholds(kSplitVertexCount, kSplitMappedCount); }

}  // namespace KVMeshCreatorTesting

KVMeshCreator::KVMeshCreator() : fPartIDs(4, 0) { fPartMap[0] = kDefaultPart; }

size_t KVMeshCreator::AddVertex(const Math::KVPoint3D& position, const Math::KVPoint2D& uv,
                                const Math::KVPoint3D& normal) {
    SMeshVertex vertex{};
    vertex.position = WorldPt3{position.x, position.y, position.z};
    vertex.uv.x = uv.x;
    vertex.uv.y = uv.y;
    vertex.normal = WorldPt3{normal.x, normal.y, normal.z};
    fVertices.push_back(vertex);
    return fVertices.size() - 1;
}

bool KVMeshCreator::SetVertexZ(size_t index, double z) {
    if (index >= fVertices.size()) return false;
    fVertices[index].position.z = z;
    return true;
}

bool KVMeshCreator::SetVertexUV(size_t index, double u, double v) {
    if (index >= fVertices.size()) return false;
    fVertices[index].uv.x = u;
    fVertices[index].uv.y = v;
    return true;
}

bool KVMeshCreator::SetVertexNormal(size_t index, double x, double y, double z) {
    if (index >= fVertices.size()) return false;
    fVertices[index].normal = WorldPt3{x, y, z};
    return true;
}

int64_t KVMeshCreator::AddPart(int32_t partID) {
    fPartIDs.push_back(partID);
    const auto index = static_cast<int64_t>(fPartIDs.size() - 1);
    fPartMap[partID] = index;
    return index;
}

int64_t KVMeshCreator::GetPartIndex(int32_t partID) {
    if (partID < 1) return kDefaultPart;
    auto it = fPartMap.find(partID);
    return it != fPartMap.end() ? it->second : AddPart(partID);
}

KVMeshCreator::KVMeshCreator(const KVMeshCreator& other)
    : fVertices(other.fVertices),
      fFaces(other.fFaces),
      fCorners(other.fCorners),
      fPartIDs(other.fPartIDs),
      fUseNormals(other.fUseNormals),
      fSmoothingMode(other.fSmoothingMode),
      fCreaseAngle(other.fCreaseAngle),
      fPartMap(other.fPartMap),
      fCurrentFace(other.fCurrentFace),
      fCurrentCorners(other.fCurrentCorners),
      fCreatedMeshes(other.fCreatedMeshes) {
    if (fCorners.GetCount() != other.fCorners.GetCount())
        for (SMeshFace& face : fFaces) face.firstCorner = face.cornerCount = 0;
}

KVMeshCreator& KVMeshCreator::operator=(const KVMeshCreator& other) {
    if (this != &other) *this = KVMeshCreator(other);
    return *this;
}

bool KVMeshCreator::MakeRoomForCorners(size_t added) {
    const size_t needed = fCorners.GetCount() + fCurrentCorners.GetCount() + added;
    const size_t capacity = fCorners.GetCapacity();
    if (capacity >= needed) return true;
    return fCorners.Reserve(capacity > needed / 2 ? 2 * capacity : needed);
}

bool KVMeshCreator::AddFace(int64_t first, int64_t second, int64_t third, int64_t part) {
    if (!MakeRoomForCorners(3)) return false;
    SMeshFace face;
    face.firstCorner = fCorners.GetCount();
    face.cornerCount = 3;
    face.part = part;
    fCorners.Append(first);
    fCorners.Append(second);
    fCorners.Append(third);
    fFaces.push_back(face);
    return true;
}

bool KVMeshCreator::AddFace(int64_t first, int64_t second, int64_t third, int64_t part, uint64_t texture) {
    if (!AddFace(first, second, third, part)) return false;
    fFaces.back().hasTexture = true;
    fFaces.back().texture = texture;
    return true;
}

void KVMeshCreator::ResetFace() {
    fCurrentCorners.Clear();
    fCurrentFace = SMeshFace();
}

bool KVMeshCreator::AddFaceVertex(int64_t index) {
    // The corner array keeps room for the current face's corners, so that EndFace cannot fail.
    return MakeRoomForCorners(1) && fCurrentCorners.Append(index);
}

void KVMeshCreator::SetFaceTexture(uint64_t texture) {
    fCurrentFace.hasTexture = true;
    fCurrentFace.texture = texture;
}

void KVMeshCreator::EndFace() {
    fCurrentFace.firstCorner = fCorners.GetCount();
    // Within the room AddFaceVertex made, which only a copy of the creator may lack.
    fCurrentFace.cornerCount = fCorners.Append(fCurrentCorners) ? fCurrentCorners.GetCount() : 0;
    fFaces.push_back(fCurrentFace);
    ResetFace();
}

void KVMeshCreator::EndFace(int64_t part) {
    fCurrentFace.part = part;
    EndFace();
}

void KVMeshCreator::SetSmoothing(int16_t mode, double creaseAngle) {
    fSmoothingMode = mode == 0 || mode == 2 || mode == 3 ? mode : 1;
    if (mode == 2) fCreaseAngle = creaseAngle;
}

void KVMeshCreator::CreateMesh() {
    if (!gSDK) return;
    // Faces naming a vertex the creator does not have are left out; the last face that goes in
    // closes the last mesh.
    const size_t vertexCount = fVertices.size();
    size_t lastOffered = fFaces.size();
    const auto offered = [this, vertexCount](size_t f) {
        return IndexesExist(Corners(fFaces[f]), fFaces[f].cornerCount, vertexCount);
    };
    for (size_t f = fFaces.size(); f-- > 0;)
        if (offered(f)) {
            lastOffered = f;
            break;
        }
    if (lastOffered == fFaces.size()) return;

    MeshBuild build(fVertices, fPartIDs);
    if (!build.Begin()) return;
    gSDK->PrepareNewObject(build.Mesh());
    const bool sendUVs = !TextureCoordinatesAbsent(fVertices);
    const bool normalsValid = NormalsValid(fVertices);
    build.Configure(normalsValid, fUseNormals, fSmoothingMode, fCreaseAngle);
    build.Data()->UpdateVertices();
    build.Data()->UpdateNormals();
    build.RegisterParts();

    for (size_t f = 0; f <= lastOffered; ++f) {
        if (f < lastOffered && !offered(f)) continue;
        const SMeshFace& face = fFaces[f];
        if (!build.AddFace(face, Corners(face), face.cornerCount, sendUVs, normalsValid)) continue;
        if (f == lastOffered || vertexCount < gSplitVertexCount || build.MappedCount() < gSplitMappedCount) continue;
        // The mesh is full: finish it and go on in a new one.
        build.Close(fCreatedMeshes);
        if (!build.Begin()) return;
        build.Configure(normalsValid, fUseNormals, fSmoothingMode, fCreaseAngle);
        build.RegisterParts();
    }
    build.Close(fCreatedMeshes);
}

}  // namespace KVFC::KVObjects
