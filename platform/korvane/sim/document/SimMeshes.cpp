/*
 * Serves the simulated host's mesh slots. SimMeshes is one per process: it makes mesh nodes in the
 * current document, gives them SimMesh data on first use, numbers each mesh and keeps a call log
 * and per-slot counts until Reset. SimMeshData is the interface the module holds for one node.
 * Each of its calls passes through Enter, which counts the call, refuses when the node's document
 * was reset or is no longer open, and logs. Vertex positions live in the node's byte record. UVs,
 * normals, faces and parts live in SimMesh.
 */
#include "SimMeshes.h"

#include <algorithm>
#include <cstring>

#include "SimDocument.h"
#include "SimRefCounted.h"
#include "SimSDK.h"
#include "sdk/TXGenericArray.h"

namespace KorvaneSim {
namespace {

// The vertex count the record's 16-bit count field can hold; the host's own 32-bit count may be
// larger.
constexpr uint32_t kMaxRecordCount = INT16_MAX;

// The mesh-data object the module holds: a view of one mesh node of the document it was made in.
// It goes dead when that document is reset or ends; calls on a deleted mesh name a tombstone and
// do nothing.
class SimMeshData final : public SimRefCounted<Korvane::IMeshData> {
public:
    // The document and its epoch are captured at construction, so a later reset of that document
    // makes every call on this interface refuse.
    SimMeshData(SimMeshes& meshes, SimDrawObject* mesh)
        : SimRefCounted(meshes.LiveCounter()),
          fMeshes(meshes),
          fObject(mesh),
          fDocument(&GetDocument()),
          fEpoch(GetDocument().Epoch()) {}

    // Whether finishing succeeds comes from the answers queued in SimMeshes, not from the mesh's
    // contents; the call is logged even when logging all calls is off.
    bool FinishMesh(bool flag) override {
        SimMesh* m = Enter(3, flag, 0, true);
        if (!m) return false;
        m->finished = fMeshes.NextFinishAnswer();
        return m->finished;
    }
    bool HasVertexUVCoords() override {
        SimMesh* m = Enter(4);
        return m && m->hasUVs;
    }
    bool HasVertexNormals() override {
        SimMesh* m = Enter(5);
        return m && m->hasNormals;
    }
    // The Update calls change nothing; passing always only makes them show in the log.
    void UpdateVertices() override { Enter(6, 0, 0, true); }
    uint64_t GetVertexCount() override {
        SimMesh* m = Enter(7);
        return m ? m->vertexCount : 0;
    }
    void GetVertexPosition(uint64_t index, WorldPt3& position) override {
        SimMesh* m = Enter(8, static_cast<int64_t>(index));
        // When the index is past the count or the record is too short, Position returns false and
        // `position` keeps what the caller put there.
        if (m) fMeshes.Position(*fObject, index, position);
    }
    void SetVertexPosition(uint64_t index, const WorldPt3* position) override {
        SimMesh* m = Enter(9, static_cast<int64_t>(index));
        // Indexes at or above UINT32_MAX are refused so that index + 1 still fits the 32-bit
        // vertex count.
        if (!m || !position || index >= UINT32_MAX) return;
        fMeshes.SetPosition(*fObject, index, *position);
    }
    void GetVertexUV(uint64_t index, WorldPt& uv) override {
        SimMesh* m = Enter(10, static_cast<int64_t>(index));
        if (m && index < m->uvs.size()) uv = m->uvs[index];
    }
    void SetVertexUV(uint64_t index, const WorldPt* uv) override {
        SimMesh* m = Enter(11, static_cast<int64_t>(index));
        if (!m || !uv || index >= UINT32_MAX) return;
        // Setting one UV past the end fills the gap with (0,0); one set call is enough to mark the
        // mesh as having UVs.
        if (m->uvs.size() <= index) m->uvs.resize(index + 1, WorldPt{0, 0});
        m->uvs[index] = *uv;
        m->hasUVs = true;
    }
    void GetVertexNormal(uint64_t index, WorldPt3& normal) override {
        SimMesh* m = Enter(13, static_cast<int64_t>(index));
        if (m && index < m->normals.size()) normal = m->normals[index];
    }
    void SetVertexNormal(uint64_t index, const WorldPt3* normal) override {
        SimMesh* m = Enter(14, static_cast<int64_t>(index));
        if (!m || !normal || index >= UINT32_MAX) return;
        if (m->normals.size() <= index) m->normals.resize(index + 1, WorldPt3{0, 0, 0});
        m->normals[index] = *normal;
        m->hasNormals = true;
    }
    void UpdateNormals() override { Enter(16, 0, 0, true); }
    void GetSmoothing(int16_t& mode) override {
        if (SimMesh* m = Enter(17)) mode = m->smoothing;
    }
    void SetSmoothing(int16_t mode) override {
        if (SimMesh* m = Enter(18, mode)) m->smoothing = mode;
    }
    void GetCreaseAngle(double& angle) override {
        if (SimMesh* m = Enter(19)) angle = m->creaseAngle;
    }
    void SetCreaseAngle(double angle) override {
        // The bit pattern of the angle goes into the log as an integer, because the log holds only
        // integers.
        int64_t bits = 0;
        std::memcpy(&bits, &angle, sizeof bits);
        if (SimMesh* m = Enter(20, bits)) m->creaseAngle = angle;
    }
    bool HasFaceTextures() override {
        SimMesh* m = Enter(21);
        if (!m) return false;
        bool has = false;
        // Stops at the first textured face.
        for (size_t f = 0; f < m->faces.size() && !has; ++f) fMeshes.FaceTexture(*m, f, &has);
        return has;
    }
    void UpdateFaces() override { Enter(22, 0, 0, true); }
    uint64_t GetFaceCount() override {
        SimMesh* m = Enter(23);
        return m ? m->faces.size() : 0;
    }
    void GetFaceVertexIndexes(uint64_t face, TXGenericArray& indexes) override {
        SimMesh* m = Enter(26, static_cast<int64_t>(face));
        if (!m || face >= m->faces.size()) return;
        const SimMeshFace& f = m->faces[face];
        indexes.Clear();
        // When Reserve fails, the array is left cleared.
        if (!indexes.Reserve(f.count)) return;
        for (size_t i = 0; i < f.count; ++i) indexes.Append(m->indexes[f.first + i]);
    }
    void GetFaceValue(uint64_t face, int64_t& value) override {
        SimMesh* m = Enter(28, static_cast<int64_t>(face));
        if (!m || face >= m->faces.size()) return;
        bool has = false;
        // An untextured face reports 0.
        value = static_cast<int64_t>(fMeshes.FaceTexture(*m, face, &has));
    }
    void SetFacePart(uint64_t face, Korvane::MeshPartRef part) override {
        SimMesh* m = Enter(29, static_cast<int64_t>(face), part);
        if (m && face < m->faces.size()) m->faces[face].part = part;
    }
    void UpdateParts() override { Enter(30, 0, 0, true); }
    uint64_t GetPartCount() override {
        SimMesh* m = Enter(31);
        return m ? m->partIDs.size() : 0;
    }
    Korvane::MeshPartRef AddPart(const int32_t* partID) override {
        SimMesh* m = Enter(32, partID ? *partID : 0);
        if (!m || !partID) return 0;
        m->partIDs.push_back(*partID);
        // References count up from the base: the first part is 7000 and the second 7001.
        // GetPartTexture instead takes the 0-based position in partIDs.
        return kPartRefBase + static_cast<Korvane::MeshPartRef>(m->partIDs.size() - 1);
    }
    void GetPartTexture(uint64_t part, int32_t& texture) override {
        SimMesh* m = Enter(34, static_cast<int64_t>(part));
        if (m && part < m->partIDs.size()) texture = m->partIDs[part];
    }

    // Part references are the part's number past this base, so they never look like part
    // indexes of the module.
    static constexpr Korvane::MeshPartRef kPartRefBase = 7000;

private:
    // Counts and records the call; the mesh when it is live.
    SimMesh* Enter(int32_t slot, int64_t first = 0, int64_t second = 0, bool always = false) {
        // Counted before the liveness check, so calls on a dead interface still count.
        fMeshes.CountCall(slot);
        // The node is trusted only while its document lives unreset: the user's, or the one
        // opened over it.
        const bool alive = (fDocument == &UserDocument() || fDocument == OpenedDocument()) && fDocument->Epoch() == fEpoch;
        // A dead interface makes no log entry.
        if (!alive) return nullptr;
        SimMesh* mesh = fObject->mesh.get();
        // Logged before the tombstone check, so calls on a deleted mesh still show up under its
        // serial.
        fMeshes.Note(slot, mesh, first, second, always);
        if (fObject->deleted) {
            fDocument->Find(fObject->Handle());  // counts the use of a tombstone
            return nullptr;
        }
        return mesh;
    }

    SimMeshes& fMeshes;
    SimDrawObject* fObject;
    SimDocument* fDocument;
    uint64_t fEpoch;
};

}  // namespace

// Numbers at or above kSlotCallBase are ISDK slots, the others interface slots. Example: creation
// logs "ISDK1673 m1 0 0".
std::string SimMeshCall::ToString() const {
    std::string text = number >= kSlotCallBase ? "ISDK" + std::to_string(number - kSlotCallBase)
                                               : "D" + std::to_string(number);
    return text + " m" + std::to_string(mesh) + " " + std::to_string(first) + " " + std::to_string(second);
}

// The serial count restarts, so the next mesh is m1 again, and creation returns to handing out an
// interface.
void SimMeshes::Reset() {
    fSerials = 0;
    fLog.clear();
    fLogAll = false;
    fCreation = Creation::kMeshAndData;
    std::fill(std::begin(fCalls), std::end(fCalls), 0);
    fFinishCalls = 0;
    fRefusedFinishCalls.clear();
}

// Each call makes a new interface object, tracked by the live counter.
Korvane::IMeshData* SimMeshes::NewInterface(SimDrawObject* mesh) { return new SimMeshData(*this, mesh); }

QNObjectHandle SimMeshes::Create(Korvane::IMeshData** meshData) {
    if (meshData) *meshData = nullptr;
    // In the kNothing mode no node is made and the output is null. Any mode other than
    // kMeshAndData makes the node without an interface.
    if (fCreation == Creation::kNothing) return nullptr;
    SimDocument& document = GetDocument();
    const QNObjectHandle handle = document.Create(SimType::kMesh);
    SimDrawObject* object = document.Find(handle);
    // The data is given before Find, so Find only assigns the serial and does not build data from
    // the record.
    object->mesh.emplace(SimMesh{});
    Note(kSlotCallBase + 1673, Find(object));
    if (meshData && fCreation == Creation::kMeshAndData) *meshData = NewInterface(object);
    return handle;
}

bool SimMeshes::Interface(QNObjectHandle handle, Korvane::IMeshData** meshData) {
    SimDrawObject* object = GetDocument().Find(handle);
    SimMesh* mesh = Find(object);
    Note(kSlotCallBase + 1675, mesh);
    // Fails for a handle that is not a live mesh, or for a null output. The call is logged either
    // way.
    if (!mesh || !meshData) return false;
    *meshData = NewInterface(object);
    return true;
}

SimMesh* SimMeshes::Find(QNObjectHandle handle) { return Find(GetDocument().Find(handle)); }

// Any non-mesh, deleted or null object gives nullptr.
SimMesh* SimMeshes::Find(SimDrawObject* object) {
    if (!object || object->deleted || object->type != SimType::kMesh) return nullptr;
    if (!object->mesh) {
        // A mesh made some other way (a conversion) gets its data on first use: the vertices its
        // record holds.
        SimMesh mesh;
        const std::vector<WorldPt3> points = GetDocument().RecordVertices(object);
        // Every vertex the record already holds counts as sent, so faces may use it at once.
        mesh.vertexCount = static_cast<uint32_t>(points.size());
        mesh.sent.assign(points.size(), 1);
        object->mesh.emplace(std::move(mesh));
    }
    // A copy made by a duplicate is a mesh of its own in the call log.
    if (object->mesh->serial == 0) object->mesh->serial = ++fSerials;
    return object->mesh.get();
}

void* SimMeshes::AddFace(QNObjectHandle handle, const TXGenericArray* vertexIndexes) {
    SimDocument& document = GetDocument();
    SimDrawObject* object = document.Find(handle);
    SimMesh* mesh = Find(object);
    // The log holds the number of indexes, or -1 for a null array.
    Note(kSlotCallBase + 1676, mesh, vertexIndexes ? static_cast<int64_t>(vertexIndexes->GetCount()) : -1);
    if (!mesh || !vertexIndexes) return nullptr;
    const size_t count = vertexIndexes->GetCount();
    for (size_t i = 0; i < count; ++i) {
        const int64_t index = vertexIndexes->GetAt(i);
        // Every index is checked before any is stored, so a refused face leaves the mesh
        // unchanged. Example: with 4 vertices and vertex 2 never sent, {0,1,2} is refused.
        if (index < 0 || static_cast<uint64_t>(index) >= mesh->vertexCount || !mesh->sent[index]) return nullptr;
    }
    SimMeshFace face;
    face.first = mesh->indexes.size();
    face.count = count;
    for (size_t i = 0; i < count; ++i) mesh->indexes.push_back(static_cast<uint32_t>(vertexIndexes->GetAt(i)));
    mesh->faces.push_back(face);
    // Registers the new face with the document; NoteObjectCall later asks the document's
    // MeshOfFace for the mesh behind a face address.
    document.IndexFace(object, mesh->faces.size() - 1);
    // The address stays valid as more faces are added, because push_back on a deque keeps
    // references to existing elements.
    return &mesh->faces.back();
}

// `face` must be below the face count; every caller here checks or loops within it.
uint64_t SimMeshes::FaceTexture(const SimMesh& mesh, size_t face, bool* has) const {
    const SimMeshFace& f = mesh.faces[face];
    if (has) *has = f.textured;
    return f.textured ? f.texture : 0;
}

bool SimMeshes::Position(const SimDrawObject& object, uint64_t index, WorldPt3& position) const {
    const SimMesh* mesh = object.mesh.get();
    const std::vector<uint8_t>& record = object.record;
    // Each vertex is x, y, z as three 8-byte doubles in that order, starting at this offset.
    const size_t at = kMeshVertexOffset + index * kMeshVertexSize;
    if (!mesh || index >= mesh->vertexCount || at + kMeshVertexSize > record.size()) return false;
    std::memcpy(&position.x, record.data() + at, 8);
    std::memcpy(&position.y, record.data() + at + 8, 8);
    std::memcpy(&position.z, record.data() + at + 16, 8);
    return true;
}

void SimMeshes::SetPosition(SimDrawObject& object, uint64_t index, const WorldPt3& position) {
    if (!object.mesh) return;
    SimMesh& mesh = *object.mesh;
    std::vector<uint8_t>& record = object.record;
    // Setting past the end grows the count. Example: with a count of 3, setting index 5 makes the
    // count 6, with vertices 3 and 4 unsent.
    if (index >= mesh.vertexCount) {
        mesh.vertexCount = static_cast<uint32_t>(index + 1);
        mesh.sent.resize(mesh.vertexCount, 0);
    }
    // The document may have rewritten the record with fewer vertices (its own transforms keep
    // the 16-bit count): it grows back to the host's count.
    const size_t size = kMeshVertexOffset + static_cast<size_t>(mesh.vertexCount) * kMeshVertexSize;
    if (record.size() < size) record.resize(size, 0);
    // Repointed because the resize may have moved the buffer.
    object.master = record.data();
    // Clamped for the 16-bit field: 40000 vertices store 32767.
    const auto count16 = static_cast<int16_t>(std::min<uint32_t>(mesh.vertexCount, kMaxRecordCount));
    std::memcpy(record.data() + kMeshCountOffset, &count16, 2);
    uint8_t* at = record.data() + kMeshVertexOffset + index * kMeshVertexSize;
    std::memcpy(at, &position.x, 8);
    std::memcpy(at + 8, &position.y, 8);
    std::memcpy(at + 16, &position.z, 8);
    mesh.sent[index] = 1;
}

void SimMeshes::Note(int32_t number, const SimMesh* mesh, int64_t first, int64_t second, bool always) {
    // A call is logged only when logging all calls, or when its caller asks for it.
    if (fLogAll || always) fLog.push_back(SimMeshCall{number, mesh ? mesh->serial : 0, first, second});
}

void SimMeshes::NoteObjectCall(int32_t slot, const void* target, int64_t value) {
    // `target` is either a mesh node's handle or a face address returned by AddFace.
    if (!fLogAll || !target) return;
    SimDocument& document = GetDocument();
    SimDrawObject* object = document.Peek(static_cast<QNObjectHandle>(const_cast<void*>(target)));
    if (object && object->type == SimType::kMesh && object->mesh) {
        Note(kSlotCallBase + slot, Find(object), value);
        return;
    }
    size_t face = 0;
    // Not a mesh node, so the address is tried as a face, and the face's position goes into the
    // log.
    if (SimDrawObject* mesh = document.MeshOfFace(target, &face))
        Note(kSlotCallBase + slot, Find(mesh), static_cast<int64_t>(face), value);
}

std::vector<std::string> SimMeshes::LogText() const {
    std::vector<std::string> lines;
    lines.reserve(fLog.size());
    for (const SimMeshCall& call : fLog) lines.push_back(call.ToString());
    return lines;
}

// A function-local static, made on first use and shared by every caller.
SimMeshes& GetMeshes() {
    static SimMeshes meshes;
    return meshes;
}

// ---- Korvane::ISDK slots ---------------------------------------------------------------------

QNObject* SimSDK::CreateMesh(Korvane::IMeshData** meshData) {
    // The host counts the slot here; the mesh service then logs the same slot offset by
    // kSlotCallBase.
    Count(1673);
    return GetMeshes().Create(meshData);
}

bool SimSDK::GetMeshData(QNObject* mesh, Korvane::IMeshData** meshData) {
    Count(1675);
    return GetMeshes().Interface(mesh, meshData);
}

void* SimSDK::AddMeshFace(QNObject* mesh, const TXGenericArray* vertexIndexes) {
    Count(1676);
    return GetMeshes().AddFace(mesh, vertexIndexes);
}

}  // namespace KorvaneSim
