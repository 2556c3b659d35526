// IMeshData: the host's mesh-data object of one mesh: its vertices (position, texture coordinate,
// normal), faces (lists of vertex indexes) and parts. The module does not query it by interface
// id: Korvane::ISDK hands it out with a new mesh (slot 1673) or for an existing one (slot 1675),
// with a reference the caller releases. A mesh is filled vertex by vertex and face by face and
// then finished; reads answer what the mesh holds. Only the slots the module calls are
// declared, in slot order. Indexes are 0-based; a texture coordinate travels as the host's 2D
// point record (u in x, v in y).
#pragma once

#include <cstdint>

#include "korvane/HostRecords.h"
#include "korvane/IKVUnknown.h"

class TXGenericArray;

namespace Korvane {

// The host's reference to a part of a mesh, as slot 32 answers it and slot 29 takes it.
using MeshPartRef = int64_t;

class IMeshData : public IKVUnknown {
public:
    // Ends the filling of the mesh; false when the host refuses the mesh.
    virtual bool FinishMesh(bool flag) = 0;                                          // slot 3
    virtual bool HasVertexUVCoords() = 0;                                            // slot 4
    virtual bool HasVertexNormals() = 0;                                             // slot 5
    // Slots 6, 16, 22 and 30 take and answer nothing: they tell the host to bring its own data of
    // the vertices, normals, faces and parts (the slot groups each sits in) up to date; how is the
    // host's. The mesh creator calls 6 and 16 before the vertices, and 22, 6, 16, 30 after
    // finishing a mesh.
    virtual void UpdateVertices() = 0;                                               // slot 6
    virtual uint64_t GetVertexCount() = 0;                                           // slot 7
    virtual void GetVertexPosition(uint64_t index, WorldPt3& position) = 0;         // slot 8
    virtual void SetVertexPosition(uint64_t index, const WorldPt3* position) = 0;   // slot 9
    virtual void GetVertexUV(uint64_t index, WorldPt& uv) = 0;                      // slot 10
    virtual void SetVertexUV(uint64_t index, const WorldPt* uv) = 0;                // slot 11
    virtual void GetVertexNormal(uint64_t index, WorldPt3& normal) = 0;             // slot 13
    virtual void SetVertexNormal(uint64_t index, const WorldPt3* normal) = 0;       // slot 14
    virtual void UpdateNormals() = 0;                                                // slot 16
    virtual void GetSmoothing(int16_t& mode) = 0;                                    // slot 17
    virtual void SetSmoothing(int16_t mode) = 0;                                     // slot 18
    virtual void GetCreaseAngle(double& angle) = 0;                                  // slot 19
    virtual void SetCreaseAngle(double angle) = 0;                                   // slot 20
    // True when a face of the mesh has a texture.
    virtual bool HasFaceTextures() = 0;                                              // slot 21
    virtual void UpdateFaces() = 0;                                                  // slot 22
    virtual uint64_t GetFaceCount() = 0;                                             // slot 23
    // The face's vertex indexes replace the array's contents.
    virtual void GetFaceVertexIndexes(uint64_t face, TXGenericArray& indexes) = 0;  // slot 26
    // The host's value of the face.
    virtual void GetFaceValue(uint64_t face, int64_t& value) = 0;                   // slot 28
    virtual void SetFacePart(uint64_t face, MeshPartRef part) = 0;                  // slot 29
    virtual void UpdateParts() = 0;                                                  // slot 30
    virtual uint64_t GetPartCount() = 0;                                             // slot 31
    // Registers a part by the 32-bit id at `partID` and answers the host's reference to it.
    virtual MeshPartRef AddPart(const int32_t* partID) = 0;                         // slot 32
    // The 32-bit id (the texture) a part was registered with.
    virtual void GetPartTexture(uint64_t part, int32_t& texture) = 0;               // slot 34
};

}  // namespace Korvane
