/*
 * Writes and checks the frozen text form of objects that contain others: groups, layers, symbol
 * folders, auxiliary-data containers, symbol definitions and plug-in objects. Each Freeze writes a
 * begin tag, the object's own items when level is zero or below, its members through
 * FreezeChildren, and an end tag; each Assert reads the same items back and compares them with the
 * object. Names, types and settings are taken from the object in the constructors. The plug-in
 * object writes no members.
 */
#include "foundation/tools/DocumentFreezer/CPrimitivesGroup.h"

#include "foundation/objects/KVLayerObj.h"
#include "foundation/objects/KVParametricObj.h"
#include "foundation/objects/KVSymbolDefObj.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

namespace KVFC::Tools::DocumentFreezer {
namespace {

// An empty name when there is no host.
TXString ObjectName(QNObjectHandle object) {
    TXString name;
    if (gSDK) gSDK->GetObjectName(object, name);
    return name;
}

}  // namespace

// ---- group -------------------------------------------------------------------------------------

bool CPrimitiveGroup::Freeze(ITextFile* stream, int32_t level) {
    if (!Items::WriteBeginTag(stream, "Gr")) return false;
    // Members are frozen only inside the level test, so at a positive level a group writes just
    // its tags.
    if (level <= 0 && (!FreezeAUX(stream, level) || !FreezeChildren(stream, level, nullptr))) return false;
    return Items::WriteEndTag(stream, "Gr");
}

bool CPrimitiveGroup::Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) {
    // The AUX section and the members are compared at every level, with the level passed on.
    return AssertTag(stream, "Gr:B", asserter, kUnitPrimitivesGroup, __LINE__) && AssertAUX(stream, level, asserter) &&
           AssertChildren(stream, level, asserter, nullptr) && AssertTag(stream, "Gr:E", asserter, kUnitPrimitivesGroup, __LINE__);
}

// ---- layer ---------------------------------------------------------------------------------------

CPrimitiveLayer::CPrimitiveLayer(QNObjectHandle object) : CPrimitiveGroup(object) {
    const KVObjects::KVLayerObj layer(object);
    fName = layer.GetLayerName();
    fType = layer.GetLayerType();
}

bool CPrimitiveLayer::Freeze(ITextFile* stream, int32_t level) {
    if (!Items::WriteBeginTag(stream, "Ly")) return false;
    if (level <= 0 && (!FreezeAUX(stream, level) || !Items::WriteText(stream, fName) ||
                       !Items::WriteShort(stream, fType)))
        return false;
    // Members are written at every level; only the AUX section, name and type depend on it.
    return FreezeChildren(stream, level, nullptr) && Items::WriteEndTag(stream, "Ly");
}

bool CPrimitiveLayer::Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) {
    return AssertTag(stream, "Ly:B", asserter, kUnitPrimitivesGroup, __LINE__) && AssertAUX(stream, level, asserter) &&
           AssertString(stream, fName, "fName", asserter, kUnitPrimitivesGroup, __LINE__) &&
           AssertShort(stream, fType, "fType", asserter, kUnitPrimitivesGroup, __LINE__) &&
           AssertChildren(stream, level, asserter, nullptr) && AssertTag(stream, "Ly:E", asserter, kUnitPrimitivesGroup, __LINE__);
}

// ---- symbol folder -------------------------------------------------------------------------------

CPrimitiveSymbolFolder::CPrimitiveSymbolFolder(QNObjectHandle object) : CPrimitiveGroup(object) {
    // Objects the host does not report as symbol folders, such as the document's top-level
    // container, keep an empty name.
    if (gSDK && gSDK->GetObjectType(object) == kHostSymbolFolder) fName = ObjectName(object);
}

bool CPrimitiveSymbolFolder::Freeze(ITextFile* stream, int32_t level) {
    if (!Items::WriteBeginTag(stream, "SymF")) return false;
    // The name is written only at level zero or below, while the members are written at every
    // level.
    if (level <= 0 && !Items::WriteText(stream, fName)) return false;
    return FreezeChildren(stream, level, nullptr) && Items::WriteEndTag(stream, "SymF");
}

bool CPrimitiveSymbolFolder::Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) {
    return AssertTag(stream, "SymF:B", asserter, kUnitPrimitivesGroup, __LINE__) &&
           AssertString(stream, fName, "fName", asserter, kUnitPrimitivesGroup, __LINE__) &&
           AssertChildren(stream, level, asserter, nullptr) && AssertTag(stream, "SymF:E", asserter, kUnitPrimitivesGroup, __LINE__);
}

// ---- auxiliary-data container --------------------------------------------------------------------

bool CPrimitiveAUXData::Freeze(ITextFile* stream, int32_t level) {
    // No level test here: the AUX section and the members are written at every level.
    return Items::WriteBeginTag(stream, "AUXD") && FreezeAUX(stream, level) &&
           FreezeChildren(stream, level, nullptr) && Items::WriteEndTag(stream, "AUXD");
}

bool CPrimitiveAUXData::Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) {
    return AssertTag(stream, "AUXD:B", asserter, kUnitPrimitivesGroup, __LINE__) && AssertAUX(stream, level, asserter) &&
           AssertChildren(stream, level, asserter, nullptr) && AssertTag(stream, "AUXD:E", asserter, kUnitPrimitivesGroup, __LINE__);
}

// ---- symbol definition ---------------------------------------------------------------------------

CPrimitiveSymbolDef::CPrimitiveSymbolDef(QNObjectHandle object) : CPrimitiveGroup(object) {
    const KVObjects::KVSymbolDefObj definition(object);
    fName = ObjectName(object);
    // The symbol type is narrowed to 16 bits to fit the short it is written as.
    fType = static_cast<int16_t>(definition.GetSymbolType());
    fInsertMode = definition.GetInsertMode();
    fBreakMode = definition.GetBreakMode();
    fInsertAsGroup = definition.GetInsertAsGroup();
}

bool CPrimitiveSymbolDef::Freeze(ITextFile* stream, int32_t level) {
    if (!Items::WriteBeginTag(stream, "SDef")) return false;
    // The definition's own items are written only at level zero or below; the second AUX section
    // and the members follow at every level.
    if (level <= 0) {
        const bool ok = FreezeAUX(stream, level) && FreezeClass(stream, level) && FreezeAttributes(stream, level) &&
                        Items::WriteText(stream, fName) && Items::WriteShort(stream, fType) &&
                        Items::WriteShort(stream, fInsertMode) && Items::WriteShort(stream, fBreakMode) &&
                        Items::WriteByte(stream, fInsertAsGroup ? 1 : 0);
        if (!ok) return false;
    }
    // The AUX section a second time, as the frozen files have it.
    return FreezeAUX(stream, level) && FreezeChildren(stream, level, nullptr) && Items::WriteEndTag(stream, "SDef");
}

bool CPrimitiveSymbolDef::Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) {
    // Reads the AUX section twice, matching the two AUX writes of Freeze.
    return AssertTag(stream, "SDef:B", asserter, kUnitPrimitivesGroup, __LINE__) && AssertAUX(stream, level, asserter) &&
           AssertClass(stream, level, asserter) && AssertAttributes(stream, level, asserter) &&
           AssertString(stream, fName, "fName", asserter, kUnitPrimitivesGroup, __LINE__) &&
           AssertShort(stream, fType, "fType", asserter, kUnitPrimitivesGroup, __LINE__) &&
           AssertShort(stream, fInsertMode, "fInsertMode", asserter, kUnitPrimitivesGroup, __LINE__) &&
           AssertShort(stream, fBreakMode, "fBreakMode", asserter, kUnitPrimitivesGroup, __LINE__) &&
           AssertByte(stream, fInsertAsGroup ? 1 : 0, "fInsertAsGroup", asserter, kUnitPrimitivesGroup, __LINE__) &&
           AssertAUX(stream, level, asserter) && AssertChildren(stream, level, asserter, nullptr) &&
           AssertTag(stream, "SDef:E", asserter, kUnitPrimitivesGroup, __LINE__);
}

// ---- plug-in object ------------------------------------------------------------------------------

CPrimitiveParametric::CPrimitiveParametric(QNObjectHandle object) : CPrimitiveGroup(object) {
    const KVObjects::KVParametricObj parametric(object);
    fName = parametric.GetUniversalName();
    // Name and matrix are captured here; the members are never frozen or compared.
    fLocalTransform = parametric.GetLocalMatrix();
}

bool CPrimitiveParametric::Freeze(ITextFile* stream, int32_t level) {
    if (!Items::WriteBeginTag(stream, "Prm")) return false;
    if (level <= 0) {
        const bool ok = FreezeAUX(stream, level) && FreezeClass(stream, level) && FreezeAttributes(stream, level) &&
                        Items::WriteText(stream, fName) &&
                        Items::WriteMatrix(stream, fLocalTransform.GetTransformMatrix());
        if (!ok) return false;
    }
    // Nothing follows the matrix: no members are written.
    return Items::WriteEndTag(stream, "Prm");
}

bool CPrimitiveParametric::Assert(ITextFile* stream, int32_t level, IDocumentFreezerAsserter* asserter) {
    return AssertTag(stream, "Prm:B", asserter, kUnitPrimitivesGroup, __LINE__) && AssertAUX(stream, level, asserter) &&
           AssertClass(stream, level, asserter) && AssertAttributes(stream, level, asserter) &&
           AssertString(stream, fName, "fName", asserter, kUnitPrimitivesGroup, __LINE__) &&
           AssertMatrix(stream, fLocalTransform.GetTransformMatrix(), "localTransform.v1.", asserter, kUnitPrimitivesGroup,
                        __LINE__) &&
           AssertTag(stream, "Prm:E", asserter, kUnitPrimitivesGroup, __LINE__);
}

}  // namespace KVFC::Tools::DocumentFreezer
