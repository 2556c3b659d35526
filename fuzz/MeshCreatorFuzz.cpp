// Bytes build a mesh creator (vertices with any texture coordinates and normals, faces with any
// vertex indexes and part indexes, parts, smoothing), choose the split limits and which meshes
// the host refuses, then run CreateMesh. The host must end with every listed mesh live and
// holding faces whose indexes name vertices it was sent, no mesh-data object left, no call on a
// deleted mesh, no host block left and its tree whole; each face that went in holds the host's
// numbering.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzHost.h"
#include "SimDocument.h"
#include "SimMeshes.h"
#include "foundation/objects/KVMeshCreator.h"
#include "foundation/objects/KVMeshCreatorTesting.h"
#include "foundation/objects/KVMeshObj.h"

using KVFC::KVObjects::KVMeshCreator;
using KVFC::Math::KVPoint2D;
using KVFC::Math::KVPoint3D;

namespace {

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : fData(data), fSize(size) {}
    bool More() const { return fAt < fSize; }
    uint8_t Byte() { return fAt < fSize ? fData[fAt++] : 0; }
    double Number() { return static_cast<double>(static_cast<int8_t>(Byte())) / 16.0; }
    int64_t Index() { return static_cast<int64_t>(static_cast<int8_t>(Byte())); }

private:
    const uint8_t* fData;
    size_t fSize;
    size_t fAt = 0;
};

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvaneSim::SimHost& host = ResetFuzzHost();
    KorvaneSim::SimMeshes& meshes = KorvaneSim::GetMeshes();
    Reader in(data, size);
    {
        KVMeshCreator creator;
        const size_t splitVertices = in.Byte() % 16, splitMapped = in.Byte() % 16;
        KVFC::KVObjects::KVMeshCreatorTesting::SetSplitThresholds(splitVertices, splitMapped);
        const uint8_t refusals = in.Byte();
        for (uint64_t n = 1; n <= 8; ++n)
            if (refusals & (1u << (n - 1))) meshes.RefuseFinishCall(n);
        while (in.More()) {
            switch (in.Byte() % 6) {
                case 0: case 1: {
                    const KVPoint3D position(in.Number(), in.Number(), in.Number());
                    const KVPoint2D uv(in.Byte() % 2 ? in.Number() : 0, in.Byte() % 2 ? in.Number() : 0);
                    const KVPoint3D normal(in.Number(), in.Number(), in.Number());
                    creator.AddVertex(position, uv, in.Byte() % 2 ? normal.GetNormalized() : normal);
                    break;
                }
                case 2:
                    creator.AddFace(in.Index(), in.Index(), in.Index(), in.Index() % 8);
                    break;
                case 3: {
                    const size_t corners = in.Byte() % 6;
                    for (size_t c = 0; c < corners; ++c) creator.AddFaceVertex(in.Index());
                    if (in.Byte() % 2) creator.SetFaceTexture(in.Byte());
                    creator.EndFace(in.Index() % 8);
                    break;
                }
                case 4:
                    creator.GetPartIndex(static_cast<int32_t>(in.Index()));
                    break;
                default:
                    creator.SetUseNormals(in.Byte() % 2);
                    creator.SetSmoothing(static_cast<int16_t>(in.Byte() % 5), in.Number());
            }
        }
        std::vector<std::vector<int64_t>> before;
        for (size_t f = 0; f < creator.GetFaceCount(); ++f) {
            std::vector<int64_t> corners;
            for (size_t c = 0; c < creator.GetFaceVertexCount(f); ++c) corners.push_back(creator.GetFaceVertexIndex(f, c));
            before.push_back(corners);
        }
        creator.CreateMesh();

        size_t hostFaces = 0;
        for (QNObjectHandle mesh : creator.GetCreatedMeshes()) {
            Check(KVFC::KVObjects::KVMeshObj::IsMeshObject(mesh));
            const KorvaneSim::SimMesh* held = meshes.Find(mesh);
            Check(held != nullptr && held->finished);
            for (const KorvaneSim::SimMeshFace& face : held->faces)
                for (size_t c = 0; c < face.count; ++c)
                    Check(static_cast<uint64_t>(held->indexes[face.first + c]) < held->vertexCount);
            hostFaces += held->faces.size();
        }
        // Faces naming a missing vertex are left as they were; the others hold host numbers.
        size_t offered = 0;
        for (size_t f = 0; f < before.size(); ++f) {
            bool valid = true;
            for (int64_t index : before[f]) valid = valid && index >= 0 && static_cast<size_t>(index) < creator.GetVertexCount();
            for (size_t c = 0; c < before[f].size(); ++c) {
                const int64_t now = creator.GetFaceVertexIndex(f, c);
                Check(valid ? now >= 0 && static_cast<size_t>(now) < creator.GetVertexCount() : now == before[f][c]);
            }
            offered += valid;
        }
        Check(hostFaces <= offered);
        Check(meshes.LiveInterfaces() == 0);
        Check(KorvaneSim::GetDocument().TombstoneUses() == 0);
        Check(KorvaneSim::GetDocument().CheckTree().empty());
        KVFC::KVObjects::KVMeshCreatorTesting::RestoreSplitThresholds();
    }
    Check(host.LiveBlocks() == 0);
    CheckFuzzHost();
    return 0;
}
