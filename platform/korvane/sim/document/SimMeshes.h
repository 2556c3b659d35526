// The simulated host's mesh data: for each mesh object of the document (type 40) its vertices,
// faces and parts, filled and read through the host's mesh-data objects (IMeshData) that
// Korvane::ISDK slots 1673 and 1675 hand out. The data lives in the mesh's node of the document
// (SimDrawObject::mesh, SimKindData.h); this class keeps none, only the host's record of calls.
//   - Positions live in the mesh's byte record of the document (28 bytes a vertex from byte 140);
//     the node keeps the 32-bit vertex count, and the record's 16-bit count at byte 136 stops at
//     32767. Texture coordinates and normals are kept beside them.
//   - A face (slot 1676) is a list of vertex indexes; the host refuses one (null) when an index
//     names a vertex whose position was never sent, or the mesh is deleted. Its reference stays
//     valid until the mesh's document is reset; slot 212 gives it a texture (kept in the face).
//   - A mesh-data object serves the mesh of the document it was made in, whichever is active,
//     and goes dead when that document is reset or ends.
//   - Slot 32 registers a part by its 32-bit id and answers a part reference; slot 29 sets a
//     face's part. Slots 6, 16, 22 and 30 do nothing the module can see and are only recorded.
//   - Slot 3 finishes the mesh and answers true, unless a test made that call refuse.
// Every mesh-data object is counted while the module holds it, so a test sees one it never
// released. The calls are counted per slot; a test may ask for a log of every mesh call in order
// (the mesh-data slots and the Korvane::ISDK slots 1673, 1675, 1676, 961, 941 and 212).
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "korvane/HostHandle.h"
#include "korvane/HostRecords.h"
#include "korvane/IMeshData.h"
#include "SimKindData.h"

namespace KorvaneSim {

struct SimDrawObject;

// One mesh call as the host received it: a mesh-data slot (0 to 99) or kSlotCallBase + an ISDK
// slot, the mesh's serial (0 for none) and up to two values.
struct SimMeshCall {
    int32_t number;
    int32_t mesh;
    int64_t first, second;
    // "D9 m1 4 0", "ISDK1676 m1 0 0": slot, mesh and both values.
    std::string ToString() const;
};

class SimMeshes {
public:
    // Back to the host's first state: no calls recorded, the test settings gone.
    void Reset();

    // Slot 1673: a new mesh in the current group and its mesh-data object.
    QNObjectHandle Create(Korvane::IMeshData** meshData);
    // Slot 1675: the mesh-data object of a live mesh; false for anything else.
    bool Interface(QNObjectHandle mesh, Korvane::IMeshData** meshData);
    // Slot 1676.
    void* AddFace(QNObjectHandle mesh, const TXGenericArray* vertexIndexes);

    // The data of a live mesh of the active document (a mesh made some other way, by a
    // conversion, gets it on first use: the vertices its record holds); null for anything else.
    SimMesh* Find(QNObjectHandle mesh);
    SimMesh* Find(SimDrawObject* mesh);
    // The texture slot 212 gave the face, or 0 with `has` false.
    uint64_t FaceTexture(const SimMesh& mesh, size_t face, bool* has) const;
    // The vertex position in the mesh's byte record; false (the position left alone) past the
    // vertices.
    bool Position(const SimDrawObject& mesh, uint64_t index, WorldPt3& position) const;
    void SetPosition(SimDrawObject& mesh, uint64_t index, const WorldPt3& position);

    // ---- tests ----
    // What slot 1673 gives from now on (a reset goes back to kMeshAndData).
    enum class Creation { kMeshAndData, kNothing, kMeshOnly };
    void SetCreation(Creation creation) { fCreation = creation; }
    // The n-th slot 3 call from now on (1-based) refuses the mesh; several may be given.
    void RefuseFinishCall(uint64_t n) { fRefusedFinishCalls.insert(fFinishCalls + n); }
    uint64_t CallCount(int32_t slot) const { return slot >= 0 && slot < kSlots ? fCalls[slot] : 0; }
    // Mesh-data objects the module holds.
    int64_t LiveInterfaces() const { return fLiveInterfaces; }
    // Log every mesh call from now on (off after a reset).
    void RecordEveryCall(bool on) { fLogAll = on; }
    const std::vector<SimMeshCall>& Log() const { return fLog; }
    std::vector<std::string> LogText() const;

    // ---- the host side ----
    // A call to record: every call while the full log is on, slots 3, 6, 16, 22 and 30 always.
    void Note(int32_t number, const SimMesh* mesh, int64_t first = 0, int64_t second = 0, bool always = false);
    // An ISDK slot that names an object or a face (961, 941, 212), recorded when it names a mesh
    // or a face and the full log is on.
    void NoteObjectCall(int32_t slot, const void* target, int64_t value);
    void CountCall(int32_t slot) { ++fCalls[slot]; }
    bool NextFinishAnswer() { return fRefusedFinishCalls.count(++fFinishCalls) == 0; }
    int64_t* LiveCounter() { return &fLiveInterfaces; }

private:
    static constexpr int32_t kSlots = 64;
    Korvane::IMeshData* NewInterface(SimDrawObject* mesh);

    int32_t fSerials = 0;
    std::vector<SimMeshCall> fLog;
    bool fLogAll = false;
    Creation fCreation = Creation::kMeshAndData;
    uint64_t fCalls[kSlots] = {};
    uint64_t fFinishCalls = 0;
    std::set<uint64_t> fRefusedFinishCalls;
    int64_t fLiveInterfaces = 0;
};

SimMeshes& GetMeshes();

}  // namespace KorvaneSim
