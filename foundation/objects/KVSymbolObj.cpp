// The symbol definition and symbol instance wrappers.
#include "foundation/objects/KVSymbolObj.h"

#include <cstring>

#include "foundation/objects/HostObjectType.h"
#include "foundation/objects/ObjectVariables.h"
#include "korvane/ISDK.h"
#include "sdk/HXColorsClassesLayers.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTraversal.h"
#include "sdk/HXWallsWorksheets.h"
#include "sdk/KCOM.h"

namespace KVFC::KVObjects {

using Math::KVPoint2D;
namespace Vars = ObjectVariables;

namespace {

// These are the object variable numbers for a definition's insert mode, break mode and
// insert-as-group setting, read and written through ObjectVariables.
constexpr int16_t kInsertModeVariable = 125;
constexpr int16_t kBreakModeVariable = 126;
constexpr int16_t kInsertAsGroupVariable = 127;

void ToPascal(const TXString& name, unsigned char (&buffer)[256]) { name.CopyToPascalString(buffer); }

// Places the symbol at the origin with rotation 0, then replaces the instance's whole matrix, so
// the final placement comes from the matrix alone.
QNObjectHandle PlaceAtOrigin(QNObjectHandle definition, const Math::KVTransformMatrix& matrix) {
    const WorldPt origin{0.0, 0.0};
    QNObjectHandle symbol = HX_PlaceSymbol(gCurrentHostCallback, definition, &origin, 0.0);
    gSDK->SetObjectMatrix(symbol, matrix.GetTransformMatrix());
    return symbol;
}

}  // namespace

// ---- definitions ----

KVSymbolDefObj::KVSymbolDefObj(const TXString& name) : KVGroupObj(NoObject{}) {
    // A name longer than kMaxObjectNameLength returns with the NoObject handle and makes no host
    // call.
    if (name.GetLength() > kMaxObjectNameLength) return;
    fHandle = GetNamedObject(name);
    // An existing definition of that name is reused. Any other result, including an object of
    // another type, falls through to creation.
    if (TypeOf(fHandle) == kHostSymbolDef) return;
    unsigned char buffer[256];
    ToPascal(name, buffer);
    fHandle = HX_CreateSymbolDefinition(gCurrentHostCallback, buffer);
}

int32_t KVSymbolDefObj::GetSymbolType() const { return HX_GetSymbolDefinitionType(gCurrentHostCallback, fHandle); }
// The third argument is the value returned when the host gives none: 0 for the modes, false for
// insert-as-group.
int16_t KVSymbolDefObj::GetInsertMode() const { return Vars::ReadShort(fHandle, kInsertModeVariable, 0); }
void KVSymbolDefObj::SetInsertMode(int16_t mode) { Vars::WriteShort(fHandle, kInsertModeVariable, mode); }
int16_t KVSymbolDefObj::GetBreakMode() const { return Vars::ReadShort(fHandle, kBreakModeVariable, 0); }
void KVSymbolDefObj::SetBreakMode(int16_t mode) { Vars::WriteShort(fHandle, kBreakModeVariable, mode); }
bool KVSymbolDefObj::GetInsertAsGroup() const { return Vars::ReadBool(fHandle, kInsertAsGroupVariable, false); }
void KVSymbolDefObj::SetInsertAsGroup(bool asGroup) { Vars::WriteBool(fHandle, kInsertAsGroupVariable, asGroup); }
// Only a positive state counts; zero and negative states give false.
bool KVSymbolDefObj::IsPluginStyle() const { return GetPluginStyleState() > 0; }
int32_t KVSymbolDefObj::GetPluginStyleState() const { return gSDK->GetPluginStyleState(fHandle); }

KVGroupObj KVSymbolDefObj::DuplicateAsGroup() const {
    KVGroupObj group;
    // The iterator yields members until it yields null.
    for (KVObjectIterator it = GetMemberIterator(); *it; ++it) {
        QNObjectHandle copy = HX_DuplicateObject(gCurrentHostCallback, *it);
        // Copies whose type reads as none are skipped, so the group can hold fewer objects than
        // the definition.
        if (TypeOf(copy) != kHostNone) group.AddObject(copy);
    }
    return group;
}

void KVSymbolDefObj::SetSymbolDefinitionValue() { HX_SetSymbolDefinitionValue(gCurrentHostCallback, fHandle); }
// Any nonzero host result counts as true.
bool KVSymbolDefObj::TestSymbolDefinition() const { return HX_TestSymbolDefinition(gCurrentHostCallback, fHandle) != 0; }
int64_t KVSymbolDefObj::QuerySymbolDefinition() { return HX_QuerySymbolDefinition(gCurrentHostCallback); }
bool KVSymbolDefObj::IsSymbolDefObject(QNObjectHandle handle) { return TypeOf(handle) == kHostSymbolDef; }
bool KVSymbolDefObj::IsSymbolDefName(const TXString& name) { return TypeOf(GetNamedObject(name)) == kHostSymbolDef; }

// ---- instances ----

KVSymbolObj::KVSymbolObj(const TXString& definitionName, const KVPoint2D& point, double rotation) {
    // A name that is too long returns before any placement and leaves fHandle as the default
    // constructor set it.
    if (definitionName.GetLength() > kMaxObjectNameLength) return;
    unsigned char buffer[256];
    ToPascal(definitionName, buffer);
    fHandle = HX_PlaceSymbolByName(gCurrentHostCallback, buffer, &point.GetWorldPt(), rotation);
}

// Delegates to the handle overload with the definition's handle.
KVSymbolObj::KVSymbolObj(const KVSymbolDefObj& definition, const KVPoint2D& point, double rotation)
    : KVSymbolObj(definition.GetHandle(), point, rotation) {}

KVSymbolObj::KVSymbolObj(QNObjectHandle definition, const KVPoint2D& point, double rotation)
    : KVObject(HX_PlaceSymbol(gCurrentHostCallback, definition, &point.GetWorldPt(), rotation)) {}

KVSymbolObj::KVSymbolObj(const KVSymbolDefObj& definition, const Math::KVTransformMatrix& matrix)
    : KVObject(PlaceAtOrigin(definition.GetHandle(), matrix)) {}

KVSymbolObj::KVSymbolObj(QNObjectHandle definition, const Math::KVTransformMatrix& matrix)
    : KVObject(PlaceAtOrigin(definition, matrix)) {}

QNObjectHandle KVSymbolObj::GetSymbolDefinition() const { return HX_GetObjectDefinition(gCurrentHostCallback, fHandle); }
// These variables go through the slot route of ObjectVariables. Reads fall back to 1 for 101 and
// to 0.0 for 102 and 103.
void KVSymbolObj::SetVariable101(int16_t value) { Vars::WriteShort(fHandle, 101, value, Vars::ERoute::kSlots); }
int16_t KVSymbolObj::GetVariable101() const { return Vars::ReadShort(fHandle, 101, 1, Vars::ERoute::kSlots); }
void KVSymbolObj::SetVariable102(double value) { Vars::WriteDouble(fHandle, 102, value, Vars::ERoute::kSlots); }
double KVSymbolObj::GetVariable102() const { return Vars::ReadDouble(fHandle, 102, 0.0, Vars::ERoute::kSlots); }
void KVSymbolObj::SetVariable103(double value) { Vars::WriteDouble(fHandle, 103, value, Vars::ERoute::kSlots); }
double KVSymbolObj::GetVariable103() const { return Vars::ReadDouble(fHandle, 103, 0.0, Vars::ERoute::kSlots); }
void KVSymbolObj::SetVariable104(double value) { Vars::WriteDouble(fHandle, 104, value, Vars::ERoute::kSlots); }

bool KVSymbolObj::IsSymbolObject(QNObjectHandle handle) { return TypeOf(handle) == kHostSymbol; }

bool KVSymbolObj::IsInstanceOf(QNObjectHandle handle, const TXString& definitionName) {
    if (!IsSymbolObject(handle)) return false;
    QNObjectHandle definition = gSDK->GetSymbolDefinition(handle);
    QNObjectHandle named = gSDK->GetObjectByName(definitionName);
    // The instance's definition and the object of that name must both have the definition type and
    // be the same handle.
    return TypeOf(definition) == kHostSymbolDef && TypeOf(named) == kHostSymbolDef && definition == named;
}

}  // namespace KVFC::KVObjects
