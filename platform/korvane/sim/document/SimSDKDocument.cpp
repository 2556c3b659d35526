// The simulated host's document slots of Korvane::ISDK, in slot order. Each reaches the store of
// SimDocument that the matching selector reaches; pass-through slots are recorded with their
// arguments and answer fixed values.

#include <cmath>
#include <climits>
#include <cstring>

#include "SimDocument.h"
#include "SimHost.h"
#include "SimMath.h"
#include "SimMeshes.h"
#include "SimResourceLists.h"
#include "SimResources.h"
#include "SimTextures.h"
#include "SimSDK.h"
#include "sdk/HXMemory.h"
#include "sdk/TXString.h"

namespace KorvaneSim {
namespace {

using namespace SimType;

// Every slot that takes an object reaches the document through this; when Find gives null, the
// slot either does nothing or answers 0, false or null.
SimDrawObject* Obj(QNObject* handle) { return GetDocument().Find(handle); }
// The pointer points into the object itself, so it stays usable only as long as that object does.
SimAttributes* Attr(QNObject* handle) {
    SimDrawObject* object = Obj(handle);
    return object ? &object->attributes : nullptr;
}
// The document-wide defaults read and written by the slots that take no object; slots that take an
// object never touch them.
SimAttributes& Defaults() { return GetDocument().Defaults(); }
// The number a slot call is recorded under.
int32_t SlotCallNumber(int32_t slot) { return kSlotCallBase + slot; }

// Each out-pointer is checked on its own, so a caller may ask for any subset; the default slot 26
// and the per-object slot 184 share this.
void ReadAttribute184(const SimAttributes& a, uint8_t* flagA, uint8_t* flagB, int16_t* value) {
    if (flagA) *flagA = a.flags184[0];
    if (flagB) *flagB = a.flags184[1];
    if (value) *value = a.value184;
}
void ReadAttribute185(const SimAttributes& a, uint8_t* flagA, uint8_t* flagB, int16_t* value, double* length) {
    if (flagA) *flagA = a.flags185[0];
    if (flagB) *flagB = a.flags185[1];
    if (value) *value = a.value185;
    if (length) *length = a.length185;
}
// Index 0, 1 or 2 picks one of the three stored points: slots 190 to 192 read one each and slot
// 194 reads all three. An unknown object or a null out-pointer leaves the point as it was.
void ReadPoint(QNObject* handle, int index, WorldPt* point) {
    if (SimAttributes* a = Attr(handle); a && point) *point = a->points[index];
}
void WritePoint(QNObject* handle, int index, const WorldPt& point) {
    if (SimAttributes* a = Attr(handle)) a->points[index] = point;
}
// The type check keeps a slot for one kind of object, such as text, from reading another kind's
// fields.
SimDrawObject* OfType(QNObject* handle, int16_t type) {
    SimDrawObject* object = Obj(handle);
    return object && object->type == type ? object : nullptr;
}

}  // namespace

// Readers and writers of the defaults pair up on the same fields under different numbers: slot 25
// reads flag183, which slot 61 writes, and likewise 34 and 70 share flag195, 36 and 72 value196,
// and 37 and 73 flag199.
bool SimSDK::IsDefaultFlag183() { Count(25);
    return Defaults().flag183; }
void SimSDK::GetDefaultAttribute184(uint8_t* flagA, uint8_t* flagB, int16_t* value, int64_t) {
    Count(26);
    ReadAttribute184(Defaults(), flagA, flagB, value);
}
void SimSDK::GetDefaultAttribute185(uint8_t* flagA, uint8_t* flagB, int16_t* value, double* length) {
    Count(27);
    ReadAttribute185(Defaults(), flagA, flagB, value, length);
}
void SimSDK::GetDefaultColors(ObjectColorRecord* colors) {
    Count(30);
    if (colors) *colors = Defaults().colors;
}
bool SimSDK::IsDefaultFillByClass() { Count(32);
    return Defaults().fillByClass; }
int32_t SimSDK::GetDefaultFillPattern() { Count(33);
    return Defaults().fillPattern; }
bool SimSDK::IsDefaultFlag195() { Count(34);
    return Defaults().flag195; }
int16_t SimSDK::GetDefaultValue196() { Count(36);
    return Defaults().value196; }
bool SimSDK::IsDefaultFlag199() { Count(37);
    return Defaults().flag199; }
bool SimSDK::IsDefaultPenByClass() { Count(38);
    return Defaults().penByClass; }
// The pen pattern is stored as 32 bits; this slot narrows it to 16, so 70000 comes back as 4464,
// while slot 1526 answers it whole.
int16_t SimSDK::GetDefaultPenPatternIndex() { Count(39);
    return static_cast<int16_t>(Defaults().penPattern); }
bool SimSDK::IsDefaultFlag207() { Count(40);
    return Defaults().flag207; }

int32_t SimSDK::GetInternalIndex(QNObject* object) {
    Count(56);
    SimDrawObject* o = Obj(object);
    return o ? o->internalIndex : 0;
}

void SimSDK::SetDefaultFlag209(bool flag) { Count(61);
    Defaults().flag183 = flag; }
// second arrives as 16 bits but lands in an 8-bit flag, so only its low byte survives: 300 is kept
// as 44. The 64-bit argument is ignored.
void SimSDK::SetDefaultAttribute210(int16_t value, int16_t second, uint8_t flag, int64_t) {
    Count(62);
    Defaults().value184 = value;
    Defaults().flags184[0] = static_cast<uint8_t>(second);
    Defaults().flags184[1] = flag;
}
void SimSDK::SetDefaultAttribute211(uint8_t flagA, uint8_t flagB, int16_t value, double length) {
    Count(63);
    Defaults().flags185[0] = flagA;
    Defaults().flags185[1] = flagB;
    Defaults().value185 = value;
    Defaults().length185 = length;
}
// The 64-bit value is copied byte for byte into the first 8 bytes of the colour record.
void SimSDK::SetDefaultColors(uint64_t colors) {
    Count(66);
    std::memcpy(&Defaults().colors, &colors, sizeof colors);
}
// Slots 68, 74 and 76 take no argument and only set their flag to true; no slot in this file sets
// those flags back to false.
void SimSDK::SetDefaultFillByClass() { Count(68);
    Defaults().fillByClass = true; }
void SimSDK::SetDefaultFillPattern(int32_t pattern) { Count(69);
    Defaults().fillPattern = pattern; }
void SimSDK::SetDefaultFlag220(bool flag) { Count(70);
    Defaults().flag195 = flag; }
void SimSDK::SetDefaultValue221(int16_t value) { Count(72);
    Defaults().value196 = value; }
void SimSDK::SetDefaultFlag224(bool flag) { Count(73);
    Defaults().flag199 = flag; }
void SimSDK::SetDefaultPenByClass() { Count(74);
    Defaults().penByClass = true; }
void SimSDK::SetDefaultPenPatternIndex(int16_t pattern) { Count(75);
    Defaults().penPattern = pattern; }
void SimSDK::SetDefaultFlag231() { Count(76);
    Defaults().flag207 = true; }

void SimSDK::SetProgramVariable(int16_t variable, const void* value) {
    Count(92);
    // The variable and its value go to the document unread here.
    GetDocument().SetProgramVariable(variable, value);
}

void SimSDK::AddPolygon3DPoint(QNObject* polygon, const WorldPt3& point, bool) {
    Count(95);
    // A polygon holding as many vertices as the host counts takes no more.
    if (SimDrawObject* o = OfType(polygon, kPolygon3D); o && o->vertices3.size() < kMaxPolygonVertices)
        o->vertices3.push_back(point);
}
int16_t SimSDK::CountPolygon3DVertices(QNObject* polygon) {
    Count(102);
    SimDrawObject* o = OfType(polygon, kPolygon3D);
    return o ? static_cast<int16_t>(o->vertices3.size()) : 0;
}
// Vertices are 1-based: with four, index 1 reads the first and 4 the last, while 0 or 5 leaves the
// point as it was.
void SimSDK::GetPolygon3DVertex(QNObject* polygon, int16_t index, WorldPt3* point) {
    Count(107);
    SimDrawObject* o = OfType(polygon, kPolygon3D);
    if (o && point && index >= 1 && static_cast<size_t>(index) <= o->vertices3.size()) *point = o->vertices3[index - 1];
}

void SimSDK::GetTextOrigin(QNObject* text, WorldPt* origin, int64_t, int64_t) {
    Count(118);
    if (SimDrawObject* o = OfType(text, kText); o && origin) *origin = o->point;
}
int64_t SimSDK::QueryTextBlock(QNObject* text, int64_t value, void* caller) {
    Count(121);
    // Only recorded, with the handles as numbers; the text object is not looked up, and the answer
    // is 0.
    GetDocument().Record(SlotCallNumber(121), {PointerValue(text), value, PointerValue(caller)});
    return 0;
}
void SimSDK::GetBox(QNObject* object, WorldRect* box) {
    Count(122);
    // Only the types IsBox accepts have their bounds read; for any other object the box is left as
    // it was.
    if (SimDrawObject* o = Obj(object); o && box && IsBox(o->type)) *box = o->bounds;
}
void SimSDK::SetPolygon3DVertex(QNObject* polygon, int16_t index, const WorldPt3& point, bool) {
    Count(157);
    SimDrawObject* o = OfType(polygon, kPolygon3D);
    // The same 1-based range as slot 107 applies; an index outside it changes nothing, and this
    // slot never adds a vertex.
    if (o && index >= 1 && static_cast<size_t>(index) <= o->vertices3.size()) o->vertices3[index - 1] = point;
}
void SimSDK::SetObjectMatrix(QNObject* object, const TransformMatrix& matrix) {
    Count(163);
    // The matrix goes through the document's SetMatrix rather than into a field here.
    if (SimDrawObject* o = Obj(object)) GetDocument().SetMatrix(o, matrix);
}
void SimSDK::SetTextOrigin(QNObject* text, const WorldPt& origin, int64_t) {
    Count(168);
    if (SimDrawObject* o = OfType(text, kText)) o->point = origin;
}
void SimSDK::SetBox(QNObject* object, const WorldRect& box) {
    Count(169);
    if (SimDrawObject* o = Obj(object); o && IsBox(o->type)) o->bounds = box;
}

bool SimSDK::IsFlag183(QNObject* object) {
    // For an unknown handle these per-object readers answer false or 0, the same as an object
    // whose attribute is cleared.
    Count(183);
    SimAttributes* a = Attr(object);
    return a && a->flag183;
}
void SimSDK::GetAttribute184(QNObject* object, uint8_t* flagA, uint8_t* flagB, int16_t* value, int64_t) {
    Count(184);
    if (SimAttributes* a = Attr(object)) ReadAttribute184(*a, flagA, flagB, value);
}
void SimSDK::GetAttribute185(QNObject* object, uint8_t* flagA, uint8_t* flagB, int16_t* value, double* length) {
    Count(185);
    if (SimAttributes* a = Attr(object)) ReadAttribute185(*a, flagA, flagB, value, length);
}
void SimSDK::GetColors(QNObject* object, ObjectColorRecord* colors) {
    Count(186);
    if (SimAttributes* a = Attr(object); a && colors) *colors = a->colors;
}
uint8_t SimSDK::GetDefaultValue203() { Count(187);
    return Defaults().value203; }
bool SimSDK::IsFillByClass(QNObject* object) {
    Count(189);
    SimAttributes* a = Attr(object);
    return a && a->fillByClass;
}
void SimSDK::GetPoint190(QNObject* object, WorldPt* point, int64_t, int64_t) { Count(190);
    ReadPoint(object, 0, point); }
void SimSDK::GetPoint191(QNObject* object, WorldPt* point, int64_t, int64_t) { Count(191);
    ReadPoint(object, 1, point); }
void SimSDK::GetPoint192(QNObject* object, WorldPt* point, int64_t, int64_t) { Count(192);
    ReadPoint(object, 2, point); }
int32_t SimSDK::GetFillPattern(QNObject* object) {
    Count(193);
    SimAttributes* a = Attr(object);
    return a ? a->fillPattern : 0;
}
void SimSDK::GetPoints194(QNObject* object, WorldPt* first, WorldPt* second, WorldPt* third) {
    Count(194);
    ReadPoint(object, 0, first);
    ReadPoint(object, 1, second);
    ReadPoint(object, 2, third);
}
bool SimSDK::IsFlag195(QNObject* object) {
    Count(195);
    SimAttributes* a = Attr(object);
    return a && a->flag195;
}
int16_t SimSDK::GetValue196(QNObject* object) {
    Count(196);
    SimAttributes* a = Attr(object);
    return a ? a->value196 : 0;
}
bool SimSDK::IsFlag199(QNObject* object) {
    Count(199);
    SimAttributes* a = Attr(object);
    return a && a->flag199;
}
// The 64-bit and pointer arguments are ignored; with no object, none of the out-pointers is
// written.
void SimSDK::GetAttribute200(QNObject* object, int16_t* value, int64_t, void*, uint8_t* flagA, uint8_t* flagB) {
    Count(200);
    SimAttributes* a = Attr(object);
    if (!a) return;
    if (value) *value = a->value200;
    if (flagA) *flagA = a->flags200[0];
    if (flagB) *flagB = a->flags200[1];
}
uint8_t SimSDK::GetValue203(QNObject* object) {
    Count(203);
    SimAttributes* a = Attr(object);
    return a ? a->value203 : 0;
}
bool SimSDK::IsFlag204(QNObject* object) {
    Count(204);
    SimAttributes* a = Attr(object);
    return a && a->flag204;
}
bool SimSDK::IsPenByClass(QNObject* object) {
    Count(205);
    SimAttributes* a = Attr(object);
    return a && a->penByClass;
}
int16_t SimSDK::GetPenPatternIndex(QNObject* object) {
    Count(206);
    SimAttributes* a = Attr(object);
    return a ? static_cast<int16_t>(a->penPattern) : 0;
}
bool SimSDK::IsFlag207(QNObject* object) {
    Count(207);
    SimAttributes* a = Attr(object);
    return a && a->flag207;
}
// Slot 209 writes flag183, the field that slot 183 reads.
void SimSDK::SetFlag209(QNObject* object, bool flag) {
    Count(209);
    if (SimAttributes* a = Attr(object)) a->flag183 = flag;
}
void SimSDK::SetAttribute210(QNObject* object, int16_t value, int16_t second, uint8_t flag, int64_t) {
    Count(210);
    if (SimAttributes* a = Attr(object)) {
        a->value184 = value;
        a->flags184[0] = static_cast<uint8_t>(second);
        a->flags184[1] = flag;
    }
}
void SimSDK::SetAttribute211(QNObject* object, uint8_t flagA, uint8_t flagB, int16_t value, double length) {
    Count(211);
    if (SimAttributes* a = Attr(object)) {
        a->flags185[0] = flagA;
        a->flags185[1] = flagB;
        a->value185 = value;
        a->length185 = length;
    }
}
// An object takes the value as its colour record; anything else is a face reference of a mesh,
// which takes it as its texture.
void SimSDK::SetColorsOrTexture(void* target, uint64_t value) {
    Count(212);
    // The call is noted for the meshes first, so it is seen on either path. A target the document
    // finds as an object takes the 8 bytes as its colours; anything else is handed to
    // SetFaceTexture.
    GetMeshes().NoteObjectCall(212, target, static_cast<int64_t>(value));
    if (SimAttributes* a = Attr(static_cast<QNObject*>(target))) std::memcpy(&a->colors, &value, sizeof value);
    else GetDocument().SetFaceTexture(target, value);
}
void SimSDK::SetDefaultValue203(uint8_t value) { Count(213);
    Defaults().value203 = value; }
void SimSDK::SetFillByClass(QNObject* object) {
    Count(215);
    if (SimAttributes* a = Attr(object)) a->fillByClass = true;
}
void SimSDK::SetPoint190(QNObject* object, const WorldPt& point, int64_t) { Count(216);
    WritePoint(object, 0, point); }
void SimSDK::SetPoint191(QNObject* object, const WorldPt& point, int64_t) { Count(217);
    WritePoint(object, 1, point); }
void SimSDK::SetPoint192(QNObject* object, const WorldPt& point, int64_t) { Count(218);
    WritePoint(object, 2, point); }
void SimSDK::SetFillPattern(QNObject* object, int32_t pattern) {
    Count(219);
    if (SimAttributes* a = Attr(object)) a->fillPattern = pattern;
}
void SimSDK::SetFlag195(QNObject* object, bool flag) {
    Count(220);
    if (SimAttributes* a = Attr(object)) a->flag195 = flag;
}
void SimSDK::SetValue196(QNObject* object, int16_t value) {
    Count(221);
    if (SimAttributes* a = Attr(object)) a->value196 = value;
}
void SimSDK::SetFlag199(QNObject* object, bool flag) {
    Count(224);
    if (SimAttributes* a = Attr(object)) a->flag199 = flag;
}
void SimSDK::SetValue203(QNObject* object, uint8_t value) {
    Count(227);
    if (SimAttributes* a = Attr(object)) a->value203 = value;
}
void SimSDK::SetFlag204(QNObject* object, bool flag) {
    Count(228);
    if (SimAttributes* a = Attr(object)) a->flag204 = flag;
}
void SimSDK::SetPenByClass(QNObject* object) {
    Count(229);
    if (SimAttributes* a = Attr(object)) a->penByClass = true;
}
void SimSDK::SetPenPatternIndex(QNObject* object, int16_t pattern) {
    Count(230);
    if (SimAttributes* a = Attr(object)) a->penPattern = pattern;
}
void SimSDK::SetFlag207(QNObject* object) {
    Count(231);
    if (SimAttributes* a = Attr(object)) a->flag207 = true;
}

QNObject* SimSDK::GetSymbolDefinition(QNObject* symbol) {
    Count(233);
    SimDrawObject* o = OfType(symbol, kSymbol);
    SimDrawObject* definition = o ? Obj(o->definition) : nullptr;
    return definition ? definition->Handle() : nullptr;
}
QNObject* SimSDK::GetObjectByName(const TXString& name) {
    Count(235);
    // The name is taken from its pointer and length, so it is not cut short at a terminator; an
    // unknown name answers null.
    SimDrawObject* o = GetDocument().FindByName(std::string(name.GetCharPtr(), name.GetLength()));
    return o ? o->Handle() : nullptr;
}
int32_t SimSDK::GetObjectClass(QNObject* object) {
    Count(236);
    SimDrawObject* o = Obj(object);
    return o ? o->classIndex : 0;
}
void SimSDK::GetObjectName(QNObject* object, TXString& name) {
    Count(237);
    SimDrawObject* o = Obj(object);
    // An unknown object still overwrites the caller's name, with an empty one.
    const std::string text = o ? o->name : std::string();
    name.AssignChars(text.data(), text.size());
}
int16_t SimSDK::GetDefinitionType(QNObject* object) {
    Count(238);
    SimDrawObject* o = Obj(object);
    // The object's type; slot 1308 answers the same field.
    return o ? o->type : 0;
}
int32_t SimSDK::GetFallbackClass() {
    Count(630);
    return GetDocument().DefaultClass();
}
void SimSDK::SetAttribute200(QNObject* object, int16_t value, int16_t second, int64_t, int64_t, int64_t) {
    Count(656);
    // Only value200 and the low byte of second, in the first flag, are written; flags200[1] keeps
    // its value and the three 64-bit arguments are ignored.
    if (SimAttributes* a = Attr(object)) {
        a->value200 = value;
        a->flags200[0] = static_cast<uint8_t>(second);
    }
}
bool SimSDK::ClassExists(int32_t classIndex) {
    Count(664);
    return GetDocument().FindClass(classIndex) != nullptr;
}
void SimSDK::GetHandleSize(HXHandle handle, uint64_t* size) {
    Count(673);
    // Without a handle or a place to write, nothing is answered and the size is left as it was.
    if (!handle || !size) return;
    // A document node's block is its byte record (the store selector 383 reads too).
    const SimDrawObject* node = GetDocument().Peek(reinterpret_cast<QNObjectHandle>(handle));
    if (node && !node->block) {
        *size = node->record.size();
        return;
    }
    // Then the resource store answers for handles it knows, and last the host's own GetHandleSize
    // function when one is registered; when none answers, the size keeps its value.
    if (GetResources().HandleSize(handle, *size)) return;
    if (auto getSize = HostFunctionOf<hx::rows::GetHandleSize>()) getSize(handle, size);
}
QNObject* SimSDK::GetObjectFromInternalIndex(int32_t internalIndex) {
    Count(705);
    // Maps back the internal index that slot 56 reads from an object; an unknown index answers
    // null.
    SimDrawObject* o = GetDocument().FindByIndex(internalIndex);
    return o ? o->Handle() : nullptr;
}

QNObject* SimSDK::ConvertToPolygon(QNObject* object, bool, int16_t resolution) {
    Count(717);
    // The flag is ignored; the object and resolution go to the document, whose answer is returned.
    return GetDocument().ConvertToCornerPolygon(object, resolution);
}

void SimSDK::GetObjectVariableBlock(QNObject* object, int16_t variable, HXValueBlock* block) {
    Count(761);
    if (!block) return;
    // 1165 of a plug-in object: its definition number, a 16-bit value (tag 1).
    SimDrawObject* found = GetDocument().Find(object);
    // Only a plug-in object with a non-zero definition takes this path.
    if (variable == 1165 && found && found->type == kPlugin && found->plugin.definition) {
        // The payload is zeroed first, so the bytes past the definition read as 0 whatever the
        // block held before.
        std::memset(block->payload, 0, sizeof block->payload);
        std::memcpy(block->payload, &found->plugin.definition, sizeof found->plugin.definition);
        block->tag = 1;
        return;
    }
    // Every other case goes to the document, including an unknown object, passed as null.
    GetDocument().GetVariable(found, variable, block);
}

int16_t SimSDK::GetObjectType(QNObject* object) {
    Count(1308);
    const SimDrawObject* found = GetDocument().Find(object);
    return found ? found->type : 0;
}
void SimSDK::MoveObject2D(QNObject* object, double dx, double dy) {
    Count(781);
    // A translation in the plane only, with 0 along z.
    if (SimDrawObject* o = Obj(object)) GetDocument().Transform(o, SimMath::Translation(dx, dy, 0));
}
void SimSDK::RotateObject(QNObject** object, const WorldPt& centre, double degrees) {
    Count(787);
    // The slot takes a pointer to a handle; a null pointer or an unknown object does nothing, and
    // the handle itself is never replaced.
    if (SimDrawObject* o = object ? Obj(*object) : nullptr)
        GetDocument().Transform(o, SimMath::RotationAbout(centre.x, centre.y, degrees));
}
bool SimSDK::MirrorObject3D(QNObject* object, const WorldPt3& first, const WorldPt3& second) {
    Count(788);
    SimDrawObject* o = Obj(object);
    // False only for an unknown object; the transform's own outcome is not reported.
    if (!o) return false;
    // The mirror plane passes through the first point; the second point gives its normal.
    GetDocument().Transform(o, SimMath::Mirror(first, second));
    return true;
}
void SimSDK::ScaleObject(QNObject* object, const WorldPt& centre, double xFactor, double yFactor) {
    Count(789);
    // Scaling about the centre in x and y only.
    if (SimDrawObject* o = Obj(object))
        GetDocument().Transform(o, SimMath::ScaleAbout(centre.x, centre.y, xFactor, yFactor));
}
bool SimSDK::SetObjectVariable(QNObject* object, int16_t variable, const HXValueBlock& value) {
    Count(810);
    SimDrawObject* target = Obj(object);
    // SetVariable is called even with a null target, and its answer is returned.
    const bool done = GetDocument().SetVariable(target, variable, value);
    // Traced after SetVariable so the outcome is known: resources, texture bitmaps and texture
    // parts are logged, with " refused" added when it failed.
    if (target && (target->type == kResource || target->type == kTextureBitmap || target->type == kTexturePart))
        GetTextures().Record("variable " + ObjectLabel(object) + " " + std::to_string(variable) + " " +
                             TypedValueText(value) + (done ? "" : " refused"));
    return done;
}
bool SimSDK::InsertTextChars(QNObject* text, int32_t position, const char* chars, int32_t count) {
    Count(829);
    // The object may be null here; the document receives it as it is.
    return GetDocument().InsertText(Obj(text), position, chars, count);
}
QNObject* SimSDK::CreateTextBlock(const TXString& text, const WorldPt& origin, bool, double) {
    Count(830);
    return GetDocument().CreateText(std::string(text.GetCharPtr(), text.GetLength()), origin);
}
void SimSDK::DeleteTextChars(QNObject* text, int32_t start, int32_t count) {
    Count(831);
    GetDocument().DeleteText(Obj(text), start, count);
}
void SimSDK::GetTextRotation(QNObject* text, double* rotation, int16_t* value) {
    Count(840);
    SimDrawObject* o = OfType(text, kText);
    if (!o) return;
    if (rotation) *rotation = o->rotation;
    if (value) *value = o->rotationValue;
}
void SimSDK::SetTextRotation(QNObject* text, double rotation, int16_t value) {
    Count(850);
    if (SimDrawObject* o = OfType(text, kText)) {
        o->rotation = rotation;
        o->rotationValue = value;
    }
}
int64_t SimSDK::ObjectCall885(QNObject* object, int32_t value, int16_t second) {
    Count(885);
    // Only recorded, with the handle as a number; the answer is always 0.
    GetDocument().Record(SlotCallNumber(885), {PointerValue(object), value, second});
    return 0;
}
// Auxiliary records go with their blocks; the call is noted for the alternate save path.
void SimSDK::DeleteObjectAndMembers(QNObject* object, bool flag) {
    Count(941);
    // Both notes are taken before Delete, while the object still exists.
    GetDocument().NoteAuxCall(941, object);
    GetMeshes().NoteObjectCall(941, object, flag);
    GetDocument().Delete(object);
}
QNObject* SimSDK::GetFirstMember(QNObject* container, int64_t, int64_t, int64_t) {
    Count(943);
    SimDrawObject* o = Obj(container);
    // Members are handed out through the document's HandOut, as are next items and auxiliary
    // objects below; an unknown or empty container answers null.
    return o && o->first ? GetDocument().HandOut(o->first) : nullptr;
}
QNObject* SimSDK::GetDocumentHandle() {
    Count(945);
    // The drawing header's handle, which is also the owner of the resources' auxiliary list.
    return GetDocument().Header();
}
QNObject* SimSDK::GetLastMember(QNObject* container, int64_t, int64_t, int64_t) {
    Count(950);
    SimDrawObject* o = Obj(container);
    return o && o->last ? o->last->Handle() : nullptr;
}
QNObject* SimSDK::GetNextInList(QNObject* object) {
    Count(951);
    SimDrawObject* o = Obj(object);
    return o && o->next ? GetDocument().HandOut(o->next) : nullptr;
}
int64_t SimSDK::ObjectCall1195(QNObject* object, int32_t value, void* caller) {
    Count(1195);
    GetDocument().Record(SlotCallNumber(1195), {PointerValue(object), value, PointerValue(caller)});
    return 0;
}
ObjectRecord1196* SimSDK::ObjectCall1196(ObjectRecord1196* out, QNObject* object, int32_t value, int32_t second) {
    Count(1196);
    GetDocument().Record(SlotCallNumber(1196), {PointerValue(object), value, second});
    if (out) {
        // kObjectRecord1196Size bytes are zeroed before the two values are set; the same pointer
        // is returned, so a null out stays null and only the call is recorded.
        std::memset(out, 0, kObjectRecord1196Size);
        out->first = value;
        out->second = second;
    }
    return out;
}
int64_t SimSDK::ObjectCall1198(QNObject* object, int16_t value, int16_t second, int64_t third) {
    Count(1198);
    GetDocument().Record(SlotCallNumber(1198), {PointerValue(object), value, second, third});
    return 0;
}
int64_t SimSDK::ObjectCall1220(QNObject* object, int32_t value, void* caller) {
    Count(1220);
    GetDocument().Record(SlotCallNumber(1220), {PointerValue(object), value, PointerValue(caller)});
    return 0;
}
int64_t SimSDK::ClassCall1408(int64_t first, int64_t second, int64_t third) {
    Count(1408);
    GetDocument().Record(SlotCallNumber(1408), {first, second, third});
    return 0;
}
int64_t SimSDK::ClassCall1410(int32_t classIndex, int64_t first, int64_t second) {
    Count(1410);
    GetDocument().Record(SlotCallNumber(1410), {classIndex, first, second});
    return 0;
}
// The layer's first member, as the host answers it; null for an empty layer.
QNObject* SimSDK::LayerQuery1420(QNObject* layer, int64_t first, int64_t second) {
    Count(1420);
    GetDocument().Record(SlotCallNumber(1420), {PointerValue(layer), first, second});
    // The call is recorded first, so a handle that is not a layer still shows in the record before
    // it answers null.
    SimDrawObject* o = OfType(layer, kLayer);
    return o && o->first ? GetDocument().HandOut(o->first) : nullptr;
}
int32_t SimSDK::GetClassPenPattern(int32_t classIndex, int64_t, int64_t, int64_t) {
    Count(1524);
    SimDrawObject* c = GetDocument().FindClass(classIndex);
    // An unknown class answers 0; slot 1525 writes the same field and ignores unknown classes.
    return c ? c->classData.penPattern : 0;
}
void SimSDK::SetClassPenPattern(int32_t classIndex, int32_t pattern) {
    Count(1525);
    if (SimDrawObject* c = GetDocument().FindClass(classIndex)) c->classData.penPattern = pattern;
}
int32_t SimSDK::GetDefaultPenPattern() { Count(1526);
    // Slots 1526 and 1527 reach the same default that slots 39 and 75 reach, at full 32 bits.
    return Defaults().penPattern; }
void SimSDK::SetDefaultPenPattern(int32_t pattern) { Count(1527);
    Defaults().penPattern = pattern; }
int32_t SimSDK::GetPenPattern(QNObject* object) {
    Count(1528);
    SimAttributes* a = Attr(object);
    return a ? a->penPattern : 0;
}
void SimSDK::SetPenPattern(QNObject* object, int32_t pattern) {
    Count(1529);
    if (SimAttributes* a = Attr(object)) a->penPattern = pattern;
}
void SimSDK::TransformNurbs(QNObject* object, const TransformMatrix& matrix) {
    Count(1613);
    SimDrawObject* o = Obj(object);
    // Only NURBS curves and surfaces are transformed; other objects are left unchanged.
    if (o && (o->type == kNurbsCurve || o->type == kNurbsSurface)) GetDocument().Transform(o, matrix);
}
void SimSDK::SetClassDefinitionText(QNObject* classDefinition, const TXString& text) {
    Count(1718);
    // The text is assigned with its length, so it is kept whole; anything other than a class
    // definition is ignored.
    if (SimDrawObject* c = OfType(classDefinition, kClassDef)) c->classData.definitionText.assign(text.GetCharPtr(), text.GetLength());
}
void SimSDK::SetArc(QNObject* arc, const WorldPt& centre, double radius, double startAngle, double sweep) {
    Count(1882);
    if (SimDrawObject* o = OfType(arc, kArc)) {
        o->point = centre;
        // The radius is stored as its absolute value on both axes, so -2 gives radii of 2 and 2;
        // the angles are kept as given.
        o->radiusX = o->radiusY = std::fabs(radius);
        o->startAngle = startAngle;
        o->sweep = sweep;
    }
}
// Tests mark a definition a plug-in style with object variable 1961 set to a 16-bit value.
int32_t SimSDK::GetPluginStyleState(QNObject* symbolDefinition) {
    Count(1961);
    SimDrawObject* o = OfType(symbolDefinition, kSymbolDef);
    if (!o) return 0;
    auto it = o->variables.find(1961);
    if (it == o->variables.end()) return 0;
    int16_t state = 0;
    // Only the payload's first two bytes are read as a 16-bit state; without variable 1961 the
    // state is 0.
    std::memcpy(&state, it->second.payload, 2);
    return state;
}

// ---- auxiliary lists, class names and textures ----------------------------------------------

QNObject* SimSDK::GetFirstAuxObject(QNObject* object) {
    Count(255);
    SimDrawObject* o = Obj(object);
    // An unknown object or an empty auxiliary list answers null.
    return o && o->auxFirst ? GetDocument().HandOut(o->auxFirst) : nullptr;
}
void SimSDK::GetClassName(int32_t classIndex, TXString& name) {
    Count(703);
    SimDrawObject* klass = GetDocument().FindClass(classIndex);
    const std::string text = klass ? klass->name : std::string();
    name.AssignChars(text.data(), text.size());
}
void SimSDK::GetTextureName(QNObject* texture, TXString& name) {
    Count(706);
    const SimDrawObject* resource = GetResourceLists().FindResource(texture);
    // Only a resource of the texture type gives its name; any other handle gives an empty name,
    // which still overwrites the caller's.
    const std::string text = resource && resource->resourceType == kTextureResourceType ? resource->name : std::string();
    name.AssignChars(text.data(), text.size());
}
QNObject* SimSDK::GetPartTexture(QNObject* object, int16_t part, int64_t) {
    Count(873);
    SimDrawObject* o = Obj(object);
    if (!o) return nullptr;
    auto it = o->textures.find(part);
    // A part with no texture entry answers null.
    return it == o->textures.end() ? nullptr : it->second.texture;
}
TextureMapping* SimSDK::GetTextureMapping(TextureMapping* out, QNObject* object, int32_t part) {
    Count(1197);
    // With no place to write, the null pointer comes back and nothing is looked up.
    if (!out) return out;
    // Zeroed before any lookup, so an unknown object, a part out of range or a part without a
    // texture all yield an all-zero mapping.
    std::memset(out, 0, sizeof(TextureMapping));
    SimDrawObject* o = Obj(object);
    // The range check comes before narrowing to the 16-bit key, so part 70000 is refused rather
    // than read as part 4464.
    if (!o || part < INT16_MIN || part > INT16_MAX) return out;
    auto it = o->textures.find(static_cast<int16_t>(part));
    if (it != o->textures.end()) *out = it->second.mapping;
    return out;
}

}  // namespace KorvaneSim
