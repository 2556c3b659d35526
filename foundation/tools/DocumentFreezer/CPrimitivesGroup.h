// The freezer's primitives of objects that hold other objects: groups, layers, symbol folders,
// auxiliary-data containers, symbol definitions, and plug-in objects (frozen as leaves). The
// layer, symbol-folder and auxiliary-data primitives are also the top-level blocks of a file.
#pragma once

#include <cstdint>

#include "foundation/math/KVTransformMatrix.h"
#include "foundation/tools/DocumentFreezer/CPrimitive.h"

namespace KVFC::Tools::DocumentFreezer {

// "Gr": the AUX section and the members.
class CPrimitiveGroup : public CPrimitive {
public:
    explicit CPrimitiveGroup(QNObjectHandle object) : CPrimitive(object) {}
    ~CPrimitiveGroup() override = default;
    bool Freeze(ITextFile* stream, int32_t level) override;
    bool Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) override;
};

// "Ly": AUX, name and type, then the members.
class CPrimitiveLayer : public CPrimitiveGroup {
public:
    explicit CPrimitiveLayer(QNObjectHandle object);
    ~CPrimitiveLayer() override = default;
    bool Freeze(ITextFile* stream, int32_t level) override;
    bool Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) override;

private:
    TXString fName;
    int16_t fType = 0;
};

// "SymF": the folder's name (empty for the document's top-level folder), then the members.
class CPrimitiveSymbolFolder : public CPrimitiveGroup {
public:
    explicit CPrimitiveSymbolFolder(QNObjectHandle object);
    ~CPrimitiveSymbolFolder() override = default;
    bool Freeze(ITextFile* stream, int32_t level) override;
    bool Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) override;

private:
    TXString fName;
};

// "AUXD": the AUX section, then the members.
class CPrimitiveAUXData : public CPrimitiveGroup {
public:
    explicit CPrimitiveAUXData(QNObjectHandle object) : CPrimitiveGroup(object) {}
    ~CPrimitiveAUXData() override = default;
    bool Freeze(ITextFile* stream, int32_t level) override;
    bool Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) override;
};

// "SDef": AUX, class, attributes, name and insertion settings, the AUX section again, members.
class CPrimitiveSymbolDef : public CPrimitiveGroup {
public:
    explicit CPrimitiveSymbolDef(QNObjectHandle object);
    ~CPrimitiveSymbolDef() override = default;
    bool Freeze(ITextFile* stream, int32_t level) override;
    bool Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) override;

private:
    TXString fName;
    int16_t fType = 0;
    int16_t fInsertMode = 0;
    int16_t fBreakMode = 0;
    bool fInsertAsGroup = false;
};

// "Prm": AUX, class, attributes, universal name and local matrix; the members are not frozen.
class CPrimitiveParametric : public CPrimitiveGroup {
public:
    explicit CPrimitiveParametric(QNObjectHandle object);
    ~CPrimitiveParametric() override = default;
    bool Freeze(ITextFile* stream, int32_t level) override;
    bool Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) override;

private:
    TXString fName;
    Math::KVTransformMatrix fLocalTransform;
};

}  // namespace KVFC::Tools::DocumentFreezer
