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

#include "FuzzBytes.h"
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

void Check(bool condition) {
    if (!condition) std::abort();
}

// Sixteenths: small numbers, normals of unit length among them.
double Coordinate(FuzzBytes& in) { return in.Number() / 16.0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvaneSim::SimHost& host = ResetFuzzHost();
    KorvaneSim::SimMeshes& meshes = KorvaneSim::GetMeshes();
    FuzzBytes in(data, size);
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
                    const KVPoint3D position{Coordinate(in), Coordinate(in), Coordinate(in)};
                    const KVPoint2D uv{in.Byte() % 2 ? Coordinate(in) : 0, in.Byte() % 2 ? Coordinate(in) : 0};
                    const KVPoint3D normal{Coordinate(in), Coordinate(in), Coordinate(in)};
                    creator.AddVertex(position, uv, in.Byte() % 2 ? normal.GetNormalized() : normal);
                    break;
                }
                case 2: {
                    const int64_t corners[] = {in.Signed(), in.Signed(), in.Signed(), in.Signed() % 8};
                    creator.AddFace(corners[0], corners[1], corners[2], corners[3]);
                    break;
                }
                case 3: {
                    const size_t corners = in.Byte() % 6;
                    for (size_t c = 0; c < corners; ++c) creator.AddFaceVertex(in.Signed());
                    if (in.Byte() % 2) creator.SetFaceTexture(in.Byte());
                    creator.EndFace(in.Signed() % 8);
                    break;
                }
                case 4:
                    creator.GetPartIndex(static_cast<int32_t>(in.Signed()));
                    break;
                default: {
                    creator.SetUseNormals(in.Byte() % 2);
                    const auto mode = static_cast<int16_t>(in.Byte() % 5);
                    creator.SetSmoothing(mode, Coordinate(in));
                }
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
