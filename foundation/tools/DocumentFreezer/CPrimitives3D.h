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

// "Msh": sections, then the host's mesh data (read while writing or checking) when it gives any:
// the UV and normal flags, the vertices, smoothing, crease angle, the face-texture flag, the
// faces with their vertex indexes and value, the part textures.
class CPrimitiveMesh : public CPrimitive {
public:
    explicit CPrimitiveMesh(QNObjectHandle object) : CPrimitive(object) {}
    ~CPrimitiveMesh() override = default;
    bool Freeze(ITextFile* stream, int32_t level) override;
    bool Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) override;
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
