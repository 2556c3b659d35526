#include "foundation/tools/DocumentFreezer/CPrimitives3D.h"

#include "foundation/objects/KVPolygon3DObj.h"
#include "foundation/objects/KVSymbolObj.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

namespace KVFC::Tools::DocumentFreezer {
namespace {

const char* const kUnit = kUnitPrimitives3D;

}  // namespace

// ---- 3D polygon ----------------------------------------------------------------------------------

CPrimitivePolygon3D::CPrimitivePolygon3D(QNObjectHandle object) : CPrimitive(object) {
    KVObjects::KVPolygon3DObj(object).GetPolygon(fPoly3D);
}

bool CPrimitivePolygon3D::Freeze(ITextFile* stream, int32_t level) {
    if (!Items::WriteBeginTag(stream, "Pl3D")) return false;
    if (level <= 0) {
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
    if (!AssertTag(stream, "Pl3D:B", asserter, kUnit, __LINE__) || !AssertAUX(stream, level, asserter) ||
        !AssertClass(stream, level, asserter) || !AssertAttributes(stream, level, asserter) ||
        !AssertTextures(stream, level, asserter) ||
        !AssertByte(stream, fPoly3D.IsClosed() ? 1 : 0, "fPoly3D.IsClosed()", asserter, kUnit, __LINE__) ||
        !AssertCount(stream, fPoly3D.GetVertexCount(), "Poly line vertex count doesn't match", asserter, kUnit,
                     __LINE__))
        return false;
    for (size_t i = 0; i < fPoly3D.GetVertexCount(); ++i) {
        const Math::KVPoint3D& point = fPoly3D.GetVertex(i);
        if (!AssertReal(stream, point.x, "vertexPt.x", asserter, kUnit, __LINE__) ||
            !AssertReal(stream, point.y, "vertexPt.y", asserter, kUnit, __LINE__) ||
            !AssertReal(stream, point.z, "vertexPt.z", asserter, kUnit, __LINE__))
            return false;
    }
    return AssertTag(stream, "Pl3D:E", asserter, kUnit, __LINE__);
}

// ---- symbol --------------------------------------------------------------------------------------

CPrimitiveSymbol::CPrimitiveSymbol(QNObjectHandle object)
    : CPrimitive(object), fTransform(KVObjects::KVSymbolObj(object).GetTransformMatrix()) {
    const QNObjectHandle definition = KVObjects::KVSymbolObj(object).GetSymbolDefinition();
    if (gSDK) gSDK->GetObjectName(definition, fSymbolDefName);
}

bool CPrimitiveSymbol::Freeze(ITextFile* stream, int32_t level) {
    if (!Items::WriteBeginTag(stream, "Sym")) return false;
    if (level <= 0 && (!FreezeAUX(stream, level) || !FreezeClass(stream, level) || !FreezeAttributes(stream, level) ||
                       !Items::WriteText(stream, fSymbolDefName) ||
                       !Items::WriteMatrix(stream, fTransform.GetTransformMatrix())))
        return false;
    return Items::WriteEndTag(stream, "Sym");
}

bool CPrimitiveSymbol::Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) {
    return AssertTag(stream, "Sym:B", asserter, kUnit, __LINE__) && AssertAUX(stream, level, asserter) &&
           AssertClass(stream, level, asserter) && AssertAttributes(stream, level, asserter) &&
           AssertString(stream, fSymbolDefName, "fSymbolDefName", asserter, kUnit, __LINE__) &&
           AssertMatrix(stream, fTransform.GetTransformMatrix(), "localTransform.v1.", asserter, kUnit, __LINE__) &&
           AssertTag(stream, "Sym:E", asserter, kUnit, __LINE__);
}

}  // namespace KVFC::Tools::DocumentFreezer
