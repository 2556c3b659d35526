// The freezer's primitives of 3D polygons and symbols (and, beside them, meshes): sections, a 3D
// polygon's textures, closed flag and vertices; a symbol's definition name and matrix.
#pragma once

#include <cstdint>

#include "foundation/math/KVPolygon3D.h"
#include "foundation/math/KVTransformMatrix.h"
#include "foundation/tools/DocumentFreezer/CPrimitive.h"

namespace KVFC::Tools::DocumentFreezer {

// "Pl3D": sections with the textures, the closed flag, the vertices.
class CPrimitivePolygon3D : public CPrimitive {
public:
    explicit CPrimitivePolygon3D(QNObjectHandle object);
    ~CPrimitivePolygon3D() override = default;
    bool Freeze(ITextFile* stream, int32_t level) override;
    bool Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) override;

private:
    Math::KVPolygon3D fPoly3D;
};

// "Sym": sections, the definition's name, the matrix.
class CPrimitiveSymbol : public CPrimitive {
public:
    explicit CPrimitiveSymbol(QNObjectHandle object);
    ~CPrimitiveSymbol() override = default;
    bool Freeze(ITextFile* stream, int32_t level) override;
    bool Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) override;

private:
    TXString fSymbolDefName;
    Math::KVTransformMatrix fTransform;
};

}  // namespace KVFC::Tools::DocumentFreezer
