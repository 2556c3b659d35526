/*
 * Writes and checks the frozen text form of mesh, 3D polygon and symbol objects. Each Freeze
 * writes a begin tag, then, when level is zero or below, the shared AUX, class and attribute
 * sections and the object's own data, and then an end tag. Each Assert reads the items back in the
 * order Freeze wrote them, compares them with the live object and reports differences to the
 * asserter. Mesh data are fetched from the host each time Freeze or Assert runs. Polygon vertices
 * and the symbol's definition name and matrix are captured once, in the constructors.
 */
#include "foundation/tools/DocumentFreezer/CPrimitives3D.h"

#include "foundation/objects/KVPolygon3DObj.h"
#include "korvane/IMeshData.h"
#include "sdk/TXGenericArray.h"
#include "foundation/objects/KVSymbolObj.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

namespace KVFC::Tools::DocumentFreezer {
namespace {

// Initial value of every vertex field, so a field that a host getter leaves unwritten is frozen
// and compared as 1e100.
constexpr double kUndefined = 1e100;

// The host's mesh data of the object, released when the holder ends; empty when it has none.
KCOMPtr<Korvane::IMeshData> MeshDataOf(QNObjectHandle object) {
    KCOMPtr<Korvane::IMeshData> holder;
    Korvane::IMeshData* data = nullptr;
    // The holder takes the reference only when the call succeeds with a pointer; a pointer handed
    // out by a failing call is released on the next line so that no reference is left behind.
    if (gSDK && gSDK->GetMeshData(object, &data) && data) holder.Adopt(data);
    else if (data) data->Release();
    return holder;
}

struct SMeshVertex {
    WorldPt3 position{kUndefined, kUndefined, kUndefined};
    WorldPt uv{kUndefined, kUndefined};  // y then x
    WorldPt3 normal{kUndefined, kUndefined, kUndefined};
};

// The getters' results are ignored: a field the host does not fill keeps kUndefined.
SMeshVertex ReadVertex(Korvane::IMeshData* mesh, uint64_t index) {
    SMeshVertex vertex;
    mesh->GetVertexPosition(index, vertex.position);
    mesh->GetVertexUV(index, vertex.uv);
    mesh->GetVertexNormal(index, vertex.normal);
    return vertex;
}

// Layout: UV flag byte, normal flag byte, vertex count, eight reals per vertex, smoothing short,
// crease angle real, face-texture flag byte, face count, then for each face its index count, the
// indexes and its value, then the part count and one int per part. The first failed write returns
// false with the stream partly written.
bool FreezeMeshData(ITextFile* stream, Korvane::IMeshData* mesh) {
    if (!Items::WriteByte(stream, mesh->HasVertexUVCoords() ? 1 : 0) ||
        !Items::WriteByte(stream, mesh->HasVertexNormals() ? 1 : 0))
        return false;
    const uint64_t vertices = mesh->GetVertexCount();
    if (!Items::WriteCount(stream, vertices)) return false;
    for (uint64_t i = 0; i < vertices; ++i) {
        const SMeshVertex v = ReadVertex(mesh, i);
        // All eight reals go out whatever the two flags say, so a mesh of 3 vertices always adds
        // 24 reals and a reader can skip vertices without looking at the flags.
        const double values[8] = {v.position.x, v.position.y, v.position.z, v.uv.x, v.uv.y,
                                  v.normal.x,   v.normal.y,   v.normal.z};
        for (double value : values)
            if (!Items::WriteReal(stream, value)) return false;
    }
    int16_t smoothing = 0;
    double creaseAngle = 0.0;
    mesh->GetSmoothing(smoothing);
    mesh->GetCreaseAngle(creaseAngle);
    if (!Items::WriteShort(stream, smoothing) || !Items::WriteReal(stream, creaseAngle) ||
        !Items::WriteByte(stream, mesh->HasFaceTextures() ? 1 : 0))
        return false;
    const uint64_t faces = mesh->GetFaceCount();
    if (!Items::WriteCount(stream, faces)) return false;
    TXGenericArray indexes;
    for (uint64_t f = 0; f < faces; ++f) {
        mesh->GetFaceVertexIndexes(f, indexes);
        int64_t value = 0;
        mesh->GetFaceValue(f, value);
        if (!Items::WriteCount(stream, indexes.GetCount())) return false;
        for (size_t k = 0; k < indexes.GetCount(); ++k)
            if (!Items::WriteCount(stream, static_cast<uint64_t>(indexes.GetAt(k)))) return false;
        // The signed face value is written as an unsigned count, so -1 goes out as 2^64-1.
        if (!Items::WriteCount(stream, static_cast<uint64_t>(value))) return false;
    }
    const uint64_t parts = mesh->GetPartCount();
    if (!Items::WriteCount(stream, parts)) return false;
    for (uint64_t p = 0; p < parts; ++p) {
        int32_t texture = 0;
        mesh->GetPartTexture(p, texture);
        if (!Items::WriteInt(stream, texture)) return false;
    }
    return true;
}

// The compare of the mesh data, in the order and with the count messages of the file format:
// the later count messages follow a first difference.
bool AssertMeshData(ITextFile* stream, Korvane::IMeshData* mesh, IDocumentFreezerAsserter* asserter) {
    // A flag mismatch only clears matched; the count check below still reads the stored vertex
    // count and then reports its own message.
    bool matched = CPrimitive::AssertByte(stream, mesh->HasVertexUVCoords() ? 1 : 0, "meshData->HasVertexUVCoords()",
                                          asserter, kUnitPrimitives3D, __LINE__) &&
                   CPrimitive::AssertByte(stream, mesh->HasVertexNormals() ? 1 : 0, "meshData->HasVertexNormals()",
                                          asserter, kUnitPrimitives3D, __LINE__);
    const uint64_t vertices = mesh->GetVertexCount();
    // Starting from the complement of the expected count means a ReadCount that fails without
    // writing cannot look like a match: for 5 vertices the start value is 2^64-6.
    uint64_t storedVertices = ~vertices;
    const bool vertexCountRead = Items::ReadCount(stream, storedVertices);
    if (!matched || !vertexCountRead || storedVertices != vertices) {
        CPrimitive::ReportFailure(asserter, kUnitPrimitives3D, __LINE__, "mesh vertex count doesn't match");
        return false;
    }
    // Stops at the first vertex that differs, leaving its remaining reals unread; the cleared
    // matched flag then makes the face count check fail.
    for (uint64_t i = 0; i < vertices && matched; ++i) {
        const SMeshVertex v = ReadVertex(mesh, i);
        matched = CPrimitive::AssertReal(stream, v.position.x, "vertex.x", asserter, kUnitPrimitives3D, __LINE__) &&
                  CPrimitive::AssertReal(stream, v.position.y, "vertex.y", asserter, kUnitPrimitives3D, __LINE__) &&
                  CPrimitive::AssertReal(stream, v.position.z, "vertex.z", asserter, kUnitPrimitives3D, __LINE__) &&
                  CPrimitive::AssertReal(stream, v.uv.x, "uvCoord.x", asserter, kUnitPrimitives3D, __LINE__) &&
                  CPrimitive::AssertReal(stream, v.uv.y, "uvCoord.y", asserter, kUnitPrimitives3D, __LINE__) &&
                  CPrimitive::AssertReal(stream, v.normal.x, "normal.x", asserter, kUnitPrimitives3D, __LINE__) &&
                  CPrimitive::AssertReal(stream, v.normal.y, "normal.y", asserter, kUnitPrimitives3D, __LINE__) &&
                  CPrimitive::AssertReal(stream, v.normal.z, "normal.z", asserter, kUnitPrimitives3D, __LINE__);
    }
    // Skipped after a vertex difference, so the stream is not read further before the face count.
    if (matched) {
        int16_t smoothing = 0;
        double creaseAngle = 0.0;
        mesh->GetSmoothing(smoothing);
        mesh->GetCreaseAngle(creaseAngle);
        matched = CPrimitive::AssertShort(stream, smoothing, "meshSmoothing", asserter, kUnitPrimitives3D, __LINE__) &&
                  CPrimitive::AssertReal(stream, creaseAngle, "creaseAngle", asserter, kUnitPrimitives3D, __LINE__) &&
                  CPrimitive::AssertByte(stream, mesh->HasFaceTextures() ? 1 : 0, "meshData->HasFaceTextures()",
                                         asserter, kUnitPrimitives3D, __LINE__);
    }
    const uint64_t faces = mesh->GetFaceCount();
    uint64_t storedFaces = ~faces;
    // Read even when matched is already false, to keep the stream order of the format before the
    // failure is reported.
    const bool faceCountRead = Items::ReadCount(stream, storedFaces);
    if (!matched || !faceCountRead || storedFaces != faces) {
        CPrimitive::ReportFailure(asserter, kUnitPrimitives3D, __LINE__, "mesh faces count doesn't match");
        return false;
    }
    TXGenericArray indexes;
    for (uint64_t f = 0; f < faces && matched; ++f) {
        mesh->GetFaceVertexIndexes(f, indexes);
        uint64_t storedCount = ~static_cast<uint64_t>(indexes.GetCount());
        // A differing index count ends the compare at once with its own message, unlike an index
        // mismatch.
        if (!Items::ReadCount(stream, storedCount) || storedCount != indexes.GetCount()) {
            CPrimitive::ReportFailure(asserter, kUnitPrimitives3D, __LINE__, "mesh face vertex indices count doesn't match");
            return false;
        }
        // An index that differs gets no message of its own: it clears matched, which ends the face
        // loop and makes the part count check report.
        for (size_t k = 0; k < indexes.GetCount() && matched; ++k) {
            const uint64_t expected = static_cast<uint64_t>(indexes.GetAt(k));
            uint64_t stored = ~expected;
            matched = Items::ReadCount(stream, stored) && stored == expected;
        }
        uint64_t faceValue = 0;  // stored, never compared
        // Read only to step past the face value the freeze wrote; its success is not checked.
        Items::ReadCount(stream, faceValue);
    }
    const uint64_t parts = mesh->GetPartCount();
    uint64_t storedParts = ~parts;
    const bool partCountRead = Items::ReadCount(stream, storedParts);
    if (!matched || !partCountRead || storedParts != parts) {
        CPrimitive::ReportFailure(asserter, kUnitPrimitives3D, __LINE__, "mesh parts count doesn't match");
        return false;
    }
    // Part textures are compared only after every earlier item matched; the first difference
    // returns false.
    for (uint64_t p = 0; p < parts; ++p) {
        int32_t texture = 0;
        mesh->GetPartTexture(p, texture);
        if (!CPrimitive::AssertInt(stream, texture, "texture", asserter, kUnitPrimitives3D, __LINE__)) return false;
    }
    return true;
}

}  // namespace

// ---- mesh ----------------------------------------------------------------------------------------

bool CPrimitiveMesh::Freeze(ITextFile* stream, int32_t level) {
    if (!Items::WriteBeginTag(stream, "Msh")) return false;
    // At a positive level only the begin and end tags are written.
    if (level <= 0) {
        if (!FreezeAUX(stream, level) || !FreezeClass(stream, level) || !FreezeAttributes(stream, level)) return false;
        KCOMPtr<Korvane::IMeshData> mesh = MeshDataOf(fObject);
        // When the host gives no mesh data, nothing is written between the attributes and the end
        // tag.
        if (mesh && !FreezeMeshData(stream, mesh.Get())) return false;
    }
    return Items::WriteEndTag(stream, "Msh");
}

bool CPrimitiveMesh::Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) {
    // The sections are compared with the level passed in, before the host's mesh data are fetched.
    if (!AssertTag(stream, "Msh:B", asserter, kUnitPrimitives3D, __LINE__) || !AssertAUX(stream, level, asserter) ||
        !AssertClass(stream, level, asserter) || !AssertAttributes(stream, level, asserter))
        return false;
    KCOMPtr<Korvane::IMeshData> mesh = MeshDataOf(fObject);
    if (mesh && !AssertMeshData(stream, mesh.Get(), asserter)) return false;
    return AssertTag(stream, "Msh:E", asserter, kUnitPrimitives3D, __LINE__);
}

// ---- 3D polygon ----------------------------------------------------------------------------------

CPrimitivePolygon3D::CPrimitivePolygon3D(QNObjectHandle object) : CPrimitive(object) {
    // The polygon is copied once here: Freeze and Assert work on this copy, so later edits of the
    // object are not seen.
    KVObjects::KVPolygon3DObj(object).GetPolygon(fPoly3D);
}

bool CPrimitivePolygon3D::Freeze(ITextFile* stream, int32_t level) {
    if (!Items::WriteBeginTag(stream, "Pl3D")) return false;
    if (level <= 0) {
        // After the texture section come the closed flag as a byte and the vertex count, then
        // three reals per vertex.
        if (!FreezeAUX(stream, level) || !FreezeClass(stream, level) || !FreezeAttributes(stream, level) ||
            !FreezeTextures(stream, level) || !Items::WriteByte(stream, fPoly3D.IsClosed() ? 1 : 0) ||
            !Items::WriteCount(stream, fPoly3D.GetVertexCount()))
            return false;
        for (size_t i = 0; i < fPoly3D.GetVertexCount(); ++i) {
            const Math::KVPoint3D& point = fPoly3D.GetVertex(i);
            if (!Items::WriteReal(stream, point.x) || !Items::WriteReal(stream, point.y) ||
                !Items::WriteReal(stream, point.z))
                return false;
        }
    }
    return Items::WriteEndTag(stream, "Pl3D");
}

bool CPrimitivePolygon3D::Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) {
    // Each check returns false at the first difference, so nothing after it is read from the
    // stream.
    if (!AssertTag(stream, "Pl3D:B", asserter, kUnitPrimitives3D, __LINE__) || !AssertAUX(stream, level, asserter) ||
        !AssertClass(stream, level, asserter) || !AssertAttributes(stream, level, asserter) ||
        !AssertTextures(stream, level, asserter) ||
        !AssertByte(stream, fPoly3D.IsClosed() ? 1 : 0, "fPoly3D.IsClosed()", asserter, kUnitPrimitives3D, __LINE__) ||
        !AssertCount(stream, fPoly3D.GetVertexCount(), "Poly line vertex count doesn't match", asserter, kUnitPrimitives3D,
                     __LINE__))
        return false;
    for (size_t i = 0; i < fPoly3D.GetVertexCount(); ++i) {
        const Math::KVPoint3D& point = fPoly3D.GetVertex(i);
        if (!AssertReal(stream, point.x, "vertexPt.x", asserter, kUnitPrimitives3D, __LINE__) ||
            !AssertReal(stream, point.y, "vertexPt.y", asserter, kUnitPrimitives3D, __LINE__) ||
            !AssertReal(stream, point.z, "vertexPt.z", asserter, kUnitPrimitives3D, __LINE__))
            return false;
    }
    return AssertTag(stream, "Pl3D:E", asserter, kUnitPrimitives3D, __LINE__);
}

// ---- symbol --------------------------------------------------------------------------------------

CPrimitiveSymbol::CPrimitiveSymbol(QNObjectHandle object)
    : CPrimitive(object), fTransform(KVObjects::KVSymbolObj(object).GetTransformMatrix()) {
    // The definition's name comes from the host; without a host it stays empty.
    const QNObjectHandle definition = KVObjects::KVSymbolObj(object).GetSymbolDefinition();
    if (gSDK) gSDK->GetObjectName(definition, fSymbolDefName);
}

bool CPrimitiveSymbol::Freeze(ITextFile* stream, int32_t level) {
    if (!Items::WriteBeginTag(stream, "Sym")) return false;
    // At a positive level only the two tags are written.
    if (level <= 0 && (!FreezeAUX(stream, level) || !FreezeClass(stream, level) || !FreezeAttributes(stream, level) ||
                       !Items::WriteText(stream, fSymbolDefName) ||
                       !Items::WriteMatrix(stream, fTransform.GetTransformMatrix())))
        return false;
    return Items::WriteEndTag(stream, "Sym");
}

bool CPrimitiveSymbol::Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) {
    // Compares the items in the order Freeze writes them at level zero or below.
    return AssertTag(stream, "Sym:B", asserter, kUnitPrimitives3D, __LINE__) && AssertAUX(stream, level, asserter) &&
           AssertClass(stream, level, asserter) && AssertAttributes(stream, level, asserter) &&
           AssertString(stream, fSymbolDefName, "fSymbolDefName", asserter, kUnitPrimitives3D, __LINE__) &&
           AssertMatrix(stream, fTransform.GetTransformMatrix(), "localTransform.v1.", asserter, kUnitPrimitives3D, __LINE__) &&
           AssertTag(stream, "Sym:E", asserter, kUnitPrimitives3D, __LINE__);
}

}  // namespace KVFC::Tools::DocumentFreezer
