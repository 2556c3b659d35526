/*
 * Wraps a plug-in object together with its parametric record. Construction and assignment search
 * the object's auxiliary list for the first record whose definition's handler reports parametric,
 * then keep that record in a KVRecordObj and its format as a handle. Reads and writes by index go
 * through the record wrapper once HasParameters has confirmed both. Choices and localized names
 * come from the object's defining module through ParametricDefinitionLookup, with the record
 * format as a fallback. Visibility, enabling and bool properties go straight to the host with a
 * 1-based index.
 */
#include "foundation/objects/KVParametricObj.h"

#include <cstring>

#include "foundation/objects/HostObjectType.h"
#include "foundation/objects/ParametricDefinitionLookup.h"
#include "foundation/objects/TFormatHandlers.h"
#include "foundation/objects/KVWallObj.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTraversal.h"
#include "sdk/HXValueBlock.h"
#include "sdk/HXVertices.h"
#include "sdk/KCOM.h"
#include "sdk/TXStringArray.h"

namespace KVFC::KVObjects {

using Math::KVPoint3D;
using Math::KVPoint2D;
using Math::KVTransformMatrix;

namespace {

// The type that IsParametricObject compares against; the constants below are the pop-up field
// type, the variable that holds the internal ID, and the value-block tag for a short.
constexpr int16_t kParametricType = 86;
constexpr int32_t kFieldPopUp = 8;
constexpr int16_t kVariableInternalID = 1165;
constexpr int32_t kValueBlockShort = 1;

// The parametric record attached to the object and its format; both null when there is none.
void SearchParameterRecord(QNObjectHandle object, QNObjectHandle& record, QNObjectHandle& format) {
    // Both outputs are cleared first, so a null object or a search that finds nothing leaves them
    // null.
    record = format = nullptr;
    if (!object) return;
    // Only auxiliary records of kind kHostRecord are visited; after a non-parametric one the
    // search restarts from its successor, so the first parametric record in list order wins.
    for (QNObjectHandle r = HX_FindAuxObject(gCurrentHostCallback, object, kHostRecord); r;) {
        QNObjectHandle f = HX_GetObjectDefinition(gCurrentHostCallback, r);
        if (f) {
            TFormatHandler handler(f);
            if (handler.IsParametric()) {
                record = r;
                format = f;
                return;
            }
        }
        QNObjectHandle next = HX_NextObject(gCurrentHostCallback, r);
        // A null successor ends the loop without calling the search with null.
        r = next ? HX_FindAuxObjectFrom(gCurrentHostCallback, next, kHostRecord) : nullptr;
    }
}

// Fills a 256-byte buffer with a length-prefixed name; every caller here passes a local array of
// that size.
void PascalName(const TXString& name, unsigned char* pascal) { name.CopyToPascalString(pascal); }

}  // namespace

// The search runs right after the base stores the handle, so fRecord and fFormat belong to the
// wrapped object.
KVParametricObj::KVParametricObj(QNObjectHandle object) : KVObject(object) { FindParameterRecord(); }

KVParametricObj::KVParametricObj(const TXString& universalName, const KVPoint2D& point, double angle) {
    unsigned char name[256];
    PascalName(universalName, name);
    // The definition is asked for first, and creation follows whatever it answers; if creation
    // gives a null fHandle, the wrapper simply has no parameters, because SearchParameterRecord
    // returns on null.
    HX_GetCustomObjectDefinition(gCurrentHostCallback, name, 0);
    const WorldPt at = point.GetWorldPt();
    fHandle = HX_CreateCustomObject(gCurrentHostCallback, name, &at, angle);
    FindParameterRecord();
}

KVParametricObj::KVParametricObj(const TXString& universalName, QNObjectHandle path) {
    unsigned char name[256];
    PascalName(universalName, name);
    HX_GetCustomObjectDefinition(gCurrentHostCallback, name, 0);
    fHandle = HX_CreateCustomObjectPath(gCurrentHostCallback, name, path, nullptr);
    FindParameterRecord();
}

// The copy searches again rather than sharing the other wrapper's record, so its name cache starts
// empty.
KVParametricObj::KVParametricObj(const KVParametricObj& other) : KVObject(other) { FindParameterRecord(); }

KVParametricObj& KVParametricObj::operator=(const KVParametricObj& other) {
    if (this == &other) return *this;
    KVObject::operator=(other);
    FindParameterRecord();  // a fresh record wrapper: the names of the earlier object are forgotten
    return *this;
}

// fRecord is rebuilt from scratch on every call, so any names looked up earlier are gone.
void KVParametricObj::FindParameterRecord() {
    QNObjectHandle record = nullptr;
    SearchParameterRecord(fHandle, record, fFormat);
    fRecord = KVRecordObj(record, false);
}

// ---- identity ------------------------------------------------------------------------------------

bool KVParametricObj::IsParametricObject(QNObjectHandle object) { return TypeOf(object) == kParametricType; }

// A null name gives false without a search; being type 86 is not enough on its own, because the
// found format's name must also match, ignoring case.
bool KVParametricObj::IsParametricObject(QNObjectHandle object, const char* universalName) {
    if (!IsParametricObject(object) || !universalName) return false;
    QNObjectHandle record = nullptr, format = nullptr;
    SearchParameterRecord(object, record, format);
    // A type-86 object with no parametric record has a null format and answers false.
    return format && KVRecordFormatObj(format).GetFormatName().CompareNoCase(universalName) == 0;
}

bool KVParametricObj::IsParametricObject(QNObjectHandle object, int16_t internalID) {
    return IsParametricObject(object) && GetInternalID(object) == internalID;
}

TXString KVParametricObj::GetUniversalName() const {
    return fFormat ? KVRecordFormatObj(fFormat).GetFormatName() : TXString();
}

// Reads the ID as a value block tagged as a preset read; only an answer tagged as a short counts,
// and any other tag, or no SDK, gives 0.
int16_t KVParametricObj::GetInternalID(QNObjectHandle object) {
    if (!gSDK) return 0;
    HXValueBlock block{};
    block.tag = kValueBlockReadPreset;
    gSDK->GetObjectVariableBlock(object, kVariableInternalID, &block);
    if (block.tag != kValueBlockShort) return 0;
    int16_t id = 0;
    // memcpy takes the first two payload bytes without assuming their alignment.
    std::memcpy(&id, block.payload, sizeof id);
    return id;
}

QNObjectHandle KVParametricObj::GetCustomObjectDefinition(const char* universalName, bool flag) {
    unsigned char name[256];
    // A null name becomes an empty string before the conversion.
    PascalName(TXString(universalName ? universalName : ""), name);
    return HX_GetCustomObjectDefinition(gCurrentHostCallback, name, flag ? 1 : 0);
}

// A non-parametric object returns the caller's fallback, but a type-86 object without a parametric
// record returns null, not the fallback.
QNObjectHandle KVParametricObj::GetParamFormatOf(QNObjectHandle object, QNObjectHandle otherwise) {
    if (!IsParametricObject(object)) return otherwise;
    QNObjectHandle record = nullptr, format = nullptr;
    SearchParameterRecord(object, record, format);
    return format;
}

QNObjectHandle KVParametricObj::GetParamRecordOf(QNObjectHandle object, QNObjectHandle otherwise) {
    if (!IsParametricObject(object)) return otherwise;
    QNObjectHandle record = nullptr, format = nullptr;
    SearchParameterRecord(object, record, format);
    return record;
}

// ---- geometry ------------------------------------------------------------------------------------

KVPoint2D KVParametricObj::GetInsertPoint() const {
    const KVPoint3D offset = GetTransformMatrix().GetOffset();
    return KVPoint2D(offset.x, offset.y);
}

KVTransformMatrix KVParametricObj::GetLocalMatrix() const {
    // The out-parameter is seeded with the default matrix before the host fills it.
    TransformMatrix matrix = KVTransformMatrix().GetTransformMatrix();
    HX_GetEntityMatrix(gCurrentHostCallback, fHandle, &matrix);
    return KVTransformMatrix(matrix);
}

void KVParametricObj::GetLinePoints(KVPoint2D& start, KVPoint2D& end) const {
    // Both points start at 1e100, so whatever the host leaves unwritten reaches the caller as that
    // sentinel.
    WorldPt a{1e100, 1e100}, b{1e100, 1e100};
    HX_GetEndPoints(gCurrentHostCallback, fHandle, &a, &b);
    start = KVPoint2D(a);
    end = KVPoint2D(b);
}

void KVParametricObj::SetLinePoints(const KVPoint2D& start, const KVPoint2D& end) {
    const WorldPt a = start.GetWorldPt(), b = end.GetWorldPt();
    HX_SetEndPoints(gCurrentHostCallback, fHandle, &a, &b);
}

// The direction of the matrix's x axis.
static KVPoint2D XAxisOf(const KVTransformMatrix& matrix) {
    const TransformMatrix m = matrix.GetTransformMatrix();
    // a00 and a01 are read as the x and y of the matrix's x axis.
    return KVPoint2D(m.a00, m.a01);
}

double KVParametricObj::GetRotation() const { return XAxisOf(GetLocalMatrix()).GetAngle(); }
double KVParametricObj::GetRotation360() const { return XAxisOf(GetLocalMatrix()).GetAngle360(); }

void KVParametricObj::Unmirror(bool& unmirrored) {
    // The flag reports only the matrix change; the wall's symbol break is cleared on its own
    // terms, even when the matrix was not mirrored.
    unmirrored = false;
    KVTransformMatrix matrix = GetTransformMatrix();
    if (matrix.IsMirrored()) {
        // Negating the x axis restores handedness: x (-1,0) with y (0,1) becomes x (1,0) with y
        // (0,1).
        matrix.SetXAxis(-matrix.GetXAxis());
        SetTransformMatrix(matrix);
        unmirrored = true;
    }
    // The parent is checked even when the matrix was already fine; any parent that is not a wall
    // ends the method here.
    const QNObjectHandle parent = HX_GetParentObject(gCurrentHostCallback, fHandle);
    if (!KVWallObj::IsWallObject(parent)) return;
    KVWallObj wall(parent);
    KVWallSymbolBreak found;
    // A break is written back only when one holds this object and is marked mirrored.
    if (wall.FindSymbolBreak(fHandle, found) && found.IsMirrored()) {
        found.SetMirrored(false);
        wall.SetSymbolBreak(found);
    }
}

QNObjectHandle KVParametricObj::GetPathGroup() const { return HX_GetCustomObjectPath(gCurrentHostCallback, fHandle); }
bool KVParametricObj::SetPathGroup(QNObjectHandle group) {
    return HX_SetCustomObjectPath(gCurrentHostCallback, fHandle, group);
}
QNObjectHandle KVParametricObj::GetProfileGroup() const {
    return HX_GetCustomObjectProfileGroup(gCurrentHostCallback, fHandle);
}
bool KVParametricObj::SetProfileGroup(QNObjectHandle group) {
    return HX_SetCustomObjectProfileGroup(gCurrentHostCallback, fHandle, group);
}

int32_t KVParametricObj::GetStyleRefID() const {
    int32_t id = 0;
    // Without a handle or SDK the answer stays 0; otherwise whatever the host leaves in id is
    // returned.
    if (fHandle && gSDK) gSDK->GetPluginStyleID(fHandle, &id);
    return id;
}

// ---- parameters ----------------------------------------------------------------------------------

int16_t KVParametricObj::GetParamCount() const {
    // The index accessors down to SetParamFormatted check HasParameters and a non-negative index,
    // then cast the index to size_t for the record; otherwise they answer the type's default, such
    // as 0 here, 1 for GetParamType and 0.0 for GetParamReal.
    return HasParameters() ? static_cast<int16_t>(fRecord.GetFieldCount()) : 0;
}

TXString KVParametricObj::GetParamName(int16_t index) const {
    return HasParameters() && index >= 0 ? fRecord.GetFieldName(Field(index)) : TXString();
}

int32_t KVParametricObj::GetParamType(int16_t index) const {
    return HasParameters() && index >= 0 ? fRecord.GetFieldType(Field(index)) : 1;
}

TXString KVParametricObj::GetParamValue(int16_t index) const {
    return HasParameters() && index >= 0 ? fRecord.GetFieldValue(Field(index)) : TXString();
}

bool KVParametricObj::SetParamValue(int16_t index, const TXString& value) {
    // Short-circuits, so without parameters the record is never called and the answer is false.
    return HasParameters() && index >= 0 && fRecord.SetFieldValue(Field(index), value);
}

int32_t KVParametricObj::GetParamLong(int16_t index) const {
    return HasParameters() && index >= 0 ? fRecord.GetFieldValueLong(Field(index)) : 0;
}

void KVParametricObj::SetParamLong(int16_t index, int32_t value) {
    if (HasParameters() && index >= 0) fRecord.SetFieldValueLong(Field(index), value);
}

bool KVParametricObj::GetParamBool(int16_t index) const {
    return HasParameters() && index >= 0 && fRecord.GetFieldValueBool(Field(index));
}

void KVParametricObj::SetParamBool(int16_t index, bool value) {
    if (HasParameters() && index >= 0) fRecord.SetFieldValueBool(Field(index), value);
}

double KVParametricObj::GetParamReal(int16_t index) const {
    return HasParameters() && index >= 0 ? fRecord.GetFieldValueReal(Field(index)) : 0.0;
}

void KVParametricObj::SetParamReal(int16_t index, double value) {
    if (HasParameters() && index >= 0) fRecord.SetFieldValueReal(Field(index), value);
}

TXString KVParametricObj::GetParamString(int16_t index) const {
    return HasParameters() && index >= 0 ? fRecord.GetFieldValueString(Field(index)) : TXString();
}

void KVParametricObj::SetParamString(int16_t index, const TXString& value) {
    if (HasParameters() && index >= 0) fRecord.SetFieldValueString(Field(index), value);
}

TXString KVParametricObj::GetParamFormatted(int16_t index) const {
    return HasParameters() && index >= 0 ? fRecord.GetFieldFormatted(Field(index)) : TXString();
}

void KVParametricObj::SetParamFormatted(int16_t index, const TXString& value) {
    if (HasParameters() && index >= 0) fRecord.SetFieldFormatted(Field(index), value);
}

// Tries three sources in order: the defining module's localized name, then the host's display text
// for a parametric format, then the raw field name; the first step does not require a parameter
// record.
TXString KVParametricObj::GetParamDisplayName(int16_t index) const {
    if (index < 0) return TXString();
    {
        // The braces end the lookup before the fallback runs.
        ParametricDefinitionLookup lookup(fHandle);
        if (lookup.Provider()) return lookup.Provider()->GetParamLocalizedName(static_cast<uint64_t>(index));
    }
    const KVRecordFormatObj format(fFormat, false);
    const TXString formatName = format.GetFormatName();
    const TXString fieldName = format.GetFieldName(Field(index));
    TXString text;
    if (format.IsParametric() && gSDK && gSDK->GetParameterDisplayText(formatName, fieldName, text)) return text;
    return GetParamName(index);
}

void KVParametricObj::SetParamVisible(int16_t index, bool visible) {
    // The host counts parameters from 1, so index 0 is sent as 1; a negative index sends nothing,
    // and the next two methods follow the same rule.
    if (index >= 0) HX_SetParameterVisibility(gCurrentHostCallback, fHandle, static_cast<int16_t>(index + 1), visible);
}

void KVParametricObj::SetParamEnabled(int16_t index, bool enabled) {
    if (index >= 0) HX_EnableParameter(gCurrentHostCallback, fHandle, static_cast<int16_t>(index + 1), enabled);
}

bool KVParametricObj::SetParamBoolProperty(int16_t index, bool value) {
    return index >= 0 && HX_SetParameterBoolProperty(gCurrentHostCallback, fHandle, static_cast<int16_t>(index + 1), value);
}

int16_t KVParametricObj::GetParamIndex(const TXString& name) const {
    // GetFieldIndex is asked on every call, whereas CachedIndex goes through the record wrapper's
    // FindFieldIndex.
    return HasParameters() ? static_cast<int16_t>(fRecord.GetFieldIndex(name)) : -1;
}

int16_t KVParametricObj::CachedIndex(const TXString& name) const {
    return HasParameters() ? static_cast<int16_t>(fRecord.FindFieldIndex(name)) : -1;
}

KVPoint2D KVParametricObj::GetParamPoint(const TXString& name) const {
    if (name.GetLength() == 0) return KVPoint2D(0, 0);
    // The y name replaces the last character of the name with Y, so "StartX" gives "StartY"; a
    // one-character name gives just "Y".
    TXString yName = name.Left(name.GetLength() - 1);
    yName.AppendChar('Y');
    return KVPoint2D(GetParamReal(name), GetParamReal(yName));
}

void KVParametricObj::SetParamPoint(const TXString& name, const KVPoint2D& point) {
    if (name.GetLength() == 0) return;
    TXString yName = name.Left(name.GetLength() - 1);
    yName.AppendChar('Y');
    SetParamReal(name, point.x);
    SetParamReal(yName, point.y);
}

// ---- choices -------------------------------------------------------------------------------------

bool KVParametricObj::GetParamChoices(int16_t index, TXStringArray* keys, TXStringArray* texts) const {
    // The module fills two arrays that are appended to whichever outputs are non-null, so entries
    // already there stay; true means only that the module was reached.
    if (index < 0) return false;
    ParametricDefinitionLookup lookup(fHandle);
    if (!lookup.Provider()) return false;
    TXStringArray first, second;
    lookup.Provider()->GetParamChoices(static_cast<uint64_t>(index), first, second);
    if (keys) keys->AppendArray(first);
    if (texts) texts->AppendArray(second);
    return true;
}

bool KVParametricObj::GetParamChoiceKeys(int16_t index, TXStringArray& out) const {
    // Clearing first makes the append act as a replace for this single-array form.
    out.Clear();
    return GetParamChoices(index, &out, nullptr);
}

bool KVParametricObj::GetParamChoiceTexts(int16_t index, TXStringArray& out) const {
    out.Clear();
    return GetParamChoices(index, nullptr, &out);
}

bool KVParametricObj::GetParamChoiceText(const TXString& name, const TXString& value, TXString& out) const {
    // out starts as the value itself, so every false return leaves the raw value as the text.
    out = value;
    // A second wrapper on the same handle runs the lookups on its own freshly found record.
    const KVParametricObj object(fHandle);
    const int16_t index = object.CachedIndex(name);
    // Only pop-up fields have choices; any other type, or an unknown name, returns false.
    if (index < 0 || object.GetParamType(index) != kFieldPopUp) return false;
    TXStringArray keys, texts;
    if (!object.GetParamChoices(index, &keys, &texts)) return false;
    bool found = false;
    // The loop stops at the shorter array and does not break on a match, so with duplicate keys
    // the last match's text wins.
    for (size_t i = 0; i < keys.GetSize() && i < texts.GetSize(); ++i) {
        if (keys.GetAt(i).CompareNoCase(value.GetCharPtr()) == 0) {
            out = texts.GetAt(i);
            found = true;
        }
    }
    return found;
}

}  // namespace KVFC::KVObjects
