// The document's host functions by selector: each reaches the one store of SimDocument that the
// matching Korvane::ISDK slot reaches too.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "SimDocument.h"
#include "SimDocumentServices.h"
#include "SimHost.h"
#include "SimMath.h"
#include "SimPolygonData.h"
#include "SimRecords.h"
#include "SimTextConversion.h"
#include "SimWalls.h"
#include "sdk/HXClassAttributes.h"
#include "sdk/HXColorsClassesLayers.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTextBlocks.h"
#include "sdk/HXTraversal.h"
#include "sdk/HXVertices.h"
#include "sdk/HXWallsWorksheets.h"
#include "sdk/TXString.h"

namespace KorvaneSim {
namespace {

using namespace SimType;
using H = QNObjectHandle;

// Reads a length-prefixed name: the first byte gives the count and that many bytes follow it. A
// null pointer gives an empty string, so every selector below that passes a caller's name through
// here treats a missing name as an empty one.
std::string FromPascal(const unsigned char* p) { return p ? std::string(reinterpret_cast<const char*>(p + 1), p[0]) : ""; }

// Into a caller's 64-byte name buffer: at most 63 characters.
void ToPascal64(const std::string& text, unsigned char* out) {
    // A null buffer is skipped, so name getters can be called without a destination and do
    // nothing.
    if (!out) return;
    // Longer text is cut rather than refused: a 70-byte name comes back as its first 63 bytes with
    // a length byte of 63. The buffer therefore needs 64 bytes, and no terminator is written after
    // the text.
    const size_t n = std::min<size_t>(text.size(), 63);
    out[0] = static_cast<unsigned char>(n);
    std::memcpy(out + 1, text.data(), n);
}

// The types that may take members through InsertObjectInContainer and AddObjectToGroup. Any other
// type as the target leaves the object where it is, even when SimDocument::CanMove would allow the
// move.
bool IsContainer(int16_t type) {
    switch (type) {
        case kGroup: case kSymbol: case kSymbolDef: case kExtrude: case kLayer: case kSweep: case kSolid: case kPlugin:
        case kSymbolFolder: case kAuxSymbolFolder: case kAuxData:
            return true;
        default:
            return false;
    }
}

// Keeps a missing link (no next, no owner, no definition) as a null handle rather than
// dereferencing it, so every walk selector ends with null at the end of a list.
QNObjectHandle HandleOf(SimDrawObject* object) { return object ? object->Handle() : nullptr; }

// The active document, asked at each call: a document file opened over the user's is the one
// every selector reaches while it is open, as every Korvane::ISDK slot does.
SimDocument& Doc() { return GetDocument(); }

}  // namespace

// Reads or writes one of a layer's two stored doubles, with the request code choosing both the
// direction and the slot. It returns 1 when served and 0 for an unknown code, a handle that is not
// a layer, or a null value pointer.
uint8_t ServeLayerRequest(uint16_t code, uint64_t target, uint64_t value) {
    // The target and value arrive as plain integers and are reinterpreted as a handle and a
    // pointer to a double. This uses GetDocument directly, which is the same active document that
    // Doc() returns.
    SimDrawObject* l = GetDocument().Find(reinterpret_cast<H>(target));
    auto* d = reinterpret_cast<double*>(value);
    // Every check comes before any access, so a refused request touches neither the layer nor the
    // caller's double.
    if (code < 1000 || code > 1003 || !l || l->type != kLayer || !d) return 0;
    // Codes 1000 and 1001 read slots 0 and 1 into the caller's double, while 1002 and 1003 write
    // the caller's double into those same two slots. For example, code 1003 stores *d in
    // layerDoubles[1], and a later code 1001 reads that value back.
    if (code < 1002) *d = l->layerDoubles[code - 1000];
    else l->layerDoubles[code - 1002] = *d;
    // Only a request that passed the checks reaches this point, so 1 always means the double was
    // read or written.
    return 1;
}

// Installs the polygon data support first and then binds each selector to the active document.
// Every lambda calls Doc() when it runs rather than when it is installed, so opening another
// document switches every selector at once.
void InstallDocument(SimHost& host) {
    // Installed ahead of the document's selectors; it takes the same host as they do.
    ProvidePolygonData(host);
    // Shared by the selectors that only read or flip a field; it resolves the handle against
    // whichever document is active at the time of the call.
    auto find = [](H h) { return Doc().Find(h); };
    // A node's handle is its master pointer; its block is the node's byte record.
    host.SetForeignHandleSizes([](HXHandle h, uint64_t& size) {
        // Uses Peek rather than Find; both resolve a handle to a node here.
        const SimDrawObject* o = Doc().Peek(reinterpret_cast<QNObjectHandle>(h));
        // Returns false for an unknown handle and for a node that has a block, so the host only
        // gets sizes for handles whose bytes live in the node's record.
        if (!o || o->block) return false;
        // The size reported is the record's current byte count, so it follows any later growth or
        // shrinking of the record.
        size = o->record.size();
        return true;
    });

    // ---- creation ----
    host.Install<hx::rows::CreatePolygon>([]() { return Doc().Create(kPolygon); });
    // Groups, like polygons, are made empty by Create; members come later through the move
    // selectors.
    host.Install<hx::rows::CreateGroup>([]() { return Doc().Create(kGroup); });
    // A 3D polygon keeps its points in vertices3, which is separate from the 2D vertex list, so
    // the 2D vertex selectors ignore it.
    host.Install<hx::rows::Create3DPolygon>([]() { return Doc().Create(kPolygon3D); });
    // Both end points are needed: a null point gives a null handle and adds nothing to the
    // document.
    host.Install<hx::rows::CreateLine>([](const WorldPt* a, const WorldPt* b) -> H {
        if (!a || !b) return nullptr;
        SimDrawObject line;
        line.type = kLine;
        line.start = *a;
        line.end = *b;
        // The document adds a node built from this local object, which the lambda then discards.
        return Doc().Add(line);
    });
    // Unlike a line, a locus with no point is still created, at the default position of the point
    // field.
    host.Install<hx::rows::CreateLocus>([](const WorldPt* p) -> H {
        SimDrawObject locus;
        locus.type = kLocus2D;
        if (p) locus.point = *p;
        return Doc().Add(locus);
    });
    // The trailing flag is accepted but plays no part in how the locus is made.
    host.Install<hx::rows::CreateLocus3D>([](const WorldPt3* p, uint8_t) -> H {
        SimDrawObject locus;
        locus.type = kLocus3D;
        if (p) locus.point3 = *p;
        return Doc().Add(locus);
    });
    // Turns a bounding box into a centre and two radii. For a box with left 0, right 10, top 6 and
    // bottom 2, the centre has x 5 and y 4, radiusX is 5 and radiusY is 2.
    host.Install<hx::rows::CreateArc>([](const WorldRect* box, double start, double sweep) -> H {
        if (!box) return nullptr;
        SimDrawObject arc;
        arc.type = kArc;
        // WorldPt's braces take the y value first (top and bottom), then x (left and right).
        arc.point = WorldPt{(box->top + box->bottom) / 2, (box->left + box->right) / 2};
        // fabs makes the radii positive whichever way round the box's edges are given.
        arc.radiusX = std::fabs(box->right - box->left) / 2;
        arc.radiusY = std::fabs(box->top - box->bottom) / 2;
        arc.startAngle = start;
        arc.sweep = sweep;
        return Doc().Add(arc);
    });
    // The name must be non-empty and unused by any node of any type, so a layer cannot share a
    // name with a class or a symbol definition.
    host.Install<hx::rows::CreateLayer>([](const unsigned char* name, uint16_t type) -> H {
        const std::string text = FromPascal(name);
        if (text.empty() || Doc().FindByName(text)) return nullptr;
        const H layer = Doc().Create(kLayer);
        SimDrawObject* object = Doc().Find(layer);
        Doc().SetName(object, text);
        HXValueBlock block{};
        // The host passes the layer type as unsigned, but it is stored as a signed 16-bit value,
        // so 65535 is kept as -1.
        const auto value = static_cast<int16_t>(type);
        std::memcpy(block.payload, &value, 2);
        // Tagged 1 and kept as object variable 154, so GetObjectVariable can read the type back
        // from the same block.
        block.tag = 1;
        object->variables[154] = block;
        return layer;
    });
    // Like layers, definitions need a non-empty name that no other node already holds.
    host.Install<hx::rows::CreateSymbolDefinition>([](const unsigned char* name) -> H {
        const std::string text = FromPascal(name);
        if (text.empty() || Doc().FindByName(text)) return nullptr;
        const H definition = Doc().Create(kSymbolDef);
        Doc().SetName(Doc().Find(definition), text);
        return definition;
    });
    // An instance goes into the current group, unless the definition holds that group: a
    // definition never holds itself.
    auto place = [](SimDrawObject* definition, const WorldPt* point, double rotation) -> H {
        // Only symbol definitions can be placed; any other node, or a name or handle that resolves
        // to nothing, gives null.
        if (!definition || definition->type != kSymbolDef) return nullptr;
        // Refuses the placement when the current group lies inside this definition, because
        // placing there would make the definition contain an instance of itself.
        if (Doc().WouldHoldItself(definition, Doc().Peek(Doc().CurrentGroup()))) return nullptr;
        SimDrawObject symbol;
        symbol.type = kSymbol;
        symbol.hasMatrix = true;
        symbol.definition = definition->Handle();
        // The rotation is built about the origin, and the placement point then overwrites only the
        // x and y offsets, so the instance turns about its own insertion point.
        symbol.matrix = SimMath::RotationAbout(0, 0, rotation);
        if (point) {
            symbol.matrix.xOff = point->x;
            symbol.matrix.yOff = point->y;
        }
        return Doc().Add(symbol);
    };
    // Both placement routes share place(); they differ only in how the definition is found.
    host.Install<hx::rows::PlaceSymbol>([place](H definition, const WorldPt* point, double rotation) {
        return place(Doc().Find(definition), point, rotation);
    });
    host.Install<hx::rows::PlaceSymbolByName>([place](const unsigned char* name, const WorldPt* point, double rotation) {
        return place(Doc().FindByName(FromPascal(name)), point, rotation);
    });
    // A symbol's definition, a record's format.
    host.Install<hx::rows::GetObjectDefinition>([](H h) -> H {
        SimDrawObject* o = Doc().Find(h);
        // Only symbols and records have a definition. The stored handle is looked up again, so a
        // definition that has been deleted gives null.
        return o && (o->type == kSymbol || o->type == kRecord) ? HandleOf(Doc().Peek(o->definition)) : nullptr;
    });
    host.Install<hx::rows::GetSymbolDefinitionType>([find](H h) -> int16_t {
        SimDrawObject* o = find(h);
        // Answers 0 for a symbol definition and -1 for anything else, including an unknown handle.
        return o && o->type == kSymbolDef ? 0 : -1;
    });
    // A wall's data and a mesh's go with the copy (SimDocument::Duplicate).
    host.Install<hx::rows::DuplicateObject>([](H h) { return Doc().Duplicate(h); });
    // Each delete is recorded with its flag (object, flag): the flag's meaning lies with the host.
    host.Install<hx::rows::DeleteObject>([](H h, uint8_t flag) {
        // Recorded before the delete, so the log keeps the handle value even when Delete removes
        // the node or finds nothing to remove.
        Doc().Record(81, {reinterpret_cast<int64_t>(h), flag});
        Doc().Delete(h);
    });

    // ---- tree and walks ----
    host.Install<hx::rows::GetDrawingHeader>([]() { return Doc().Header(); });
    // The active layer and current group are the document's own state. Creation selectors place
    // new nodes according to that state, as place() checks against CurrentGroup.
    host.Install<hx::rows::GetActiveLayer>([]() { return Doc().ActiveLayer(); });
    host.Install<hx::rows::GetCurrentGroup>([]() { return Doc().CurrentGroup(); });
    // The sibling walks follow next and prev within whichever list holds the node, members or
    // auxiliary alike.
    host.Install<hx::rows::NextObject>([find](H h) -> H {
        SimDrawObject* o = find(h);
        return o ? HandleOf(o->next) : nullptr;
    });
    host.Install<hx::rows::PrevObject>([find](H h) -> H {
        SimDrawObject* o = find(h);
        return o ? HandleOf(o->prev) : nullptr;
    });
    // The member walks give null for a leaf or an empty container, and also for an unknown handle.
    host.Install<hx::rows::FirstMemberObject>([find](H h) -> H {
        SimDrawObject* o = find(h);
        return o ? HandleOf(o->first) : nullptr;
    });
    host.Install<hx::rows::LastMemberObject>([find](H h) -> H {
        SimDrawObject* o = find(h);
        return o ? HandleOf(o->last) : nullptr;
    });
    // Both parent and owner are stored in owner, and inAux tells them apart. A member answers only
    // GetParentObject and an auxiliary node answers only GetOwnerObject; each gives null for the
    // other kind.
    host.Install<hx::rows::GetParentObject>([find](H h) -> H {
        SimDrawObject* o = find(h);
        return o && !o->inAux ? HandleOf(o->owner) : nullptr;
    });
    host.Install<hx::rows::GetOwnerObject>([find](H h) -> H {
        SimDrawObject* o = find(h);
        return o && o->inAux ? HandleOf(o->owner) : nullptr;
    });
    // Moves the host refuses (SimDocument::CanMove) change nothing.
    host.Install<hx::rows::InsertObjectInContainer>([](H h, H container) {
        // The move is silent: no record is written, whether the move succeeds or not.
        SimDrawObject* o = Doc().Find(h);
        SimDrawObject* c = Doc().Find(container);
        // The false argument asks CanMove about a move into the member list; AttachAuxObject
        // passes true for the auxiliary list.
        if (o && c && IsContainer(c->type) && Doc().CanMove(o, c, false)) Doc().AppendMember(c, o);
    });
    // Every call is recorded; the object moves only into a group or other container.
    host.Install<hx::rows::AddObjectToGroup>([](H group, H h) {
        // Recorded before any check, so refused and unknown handles are logged too.
        Doc().Record(111, {reinterpret_cast<int64_t>(group), reinterpret_cast<int64_t>(h)});
        SimDrawObject* g = Doc().Find(group);
        SimDrawObject* o = Doc().Find(h);
        if (o && g && IsContainer(g->type) && Doc().CanMove(o, g, false)) Doc().AppendMember(g, o);
    });
    // Auxiliary data records by tag, the same store and host bytes as slots 254 and 259.
    host.Install<hx::rows::FindAuxData>([](H owner, int32_t tag) -> H {
        // The signed tag keeps its bits as unsigned, so -1 looks up tag 0xFFFFFFFF.
        return Doc().FindAuxData(owner, static_cast<uint32_t>(tag));
    });
    host.Install<hx::rows::NewAuxData>([](H owner, int32_t tag, uint64_t size) -> H {
        // The size is passed through as given; NewAuxData decides what a size means and what a
        // refusal looks like.
        return Doc().NewAuxData(owner, static_cast<uint32_t>(tag), size);
    });
    host.Install<hx::rows::AttachAuxObject>([](H h, H owner) {
        // The owner need not be a container here, because any node can carry an auxiliary list;
        // CanMove with true decides.
        SimDrawObject* o = Doc().Find(h);
        SimDrawObject* w = Doc().Find(owner);
        if (o && w && Doc().CanMove(o, w, true)) Doc().AppendAux(w, o);
    });
    host.Install<hx::rows::DeleteAuxObject>([](H h, H owner) {
        SimDrawObject* o = Doc().Find(h);
        // Deletes only a node that sits on this owner's auxiliary list. A member of the same
        // owner, or an aux node of another owner, is left alone.
        if (o && o->inAux && o->owner == Doc().Find(owner)) Doc().Delete(h);
    });
    host.Install<hx::rows::GetFirstAuxObject>([find](H h) -> H {
        SimDrawObject* o = find(h);
        return o ? HandleOf(o->auxFirst) : nullptr;
    });
    // Walks forward along next links from the starting node, including it, and stops at the end of
    // the list. The unsigned type is compared after conversion to the signed host type.
    auto findAux = [](SimDrawObject* from, uint16_t type) -> H {
        for (SimDrawObject* a = from; a; a = a->next)
            if (a->type == static_cast<int16_t>(type)) return a->Handle();
        return nullptr;
    };
    // Searches from the head of the owner's auxiliary list, so it returns the first match.
    host.Install<hx::rows::FindAuxObject>([find, findAux](H h, uint16_t type) -> H {
        SimDrawObject* o = find(h);
        return o ? findAux(o->auxFirst, type) : nullptr;
    });
    // From the object given, inclusive: callers pass the one after the last found.
    host.Install<hx::rows::FindAuxObjectFrom>([find, findAux](H h, uint16_t type) -> H {
        SimDrawObject* o = find(h);
        // The start node must itself be on an auxiliary list, so a member handle gives null rather
        // than a search through the member siblings.
        return o && o->inAux ? findAux(o, type) : nullptr;
    });

    // ---- names, classes, indexes ----
    host.Install<hx::rows::GetObjectName>([find](H h, unsigned char* out) {
        SimDrawObject* o = find(h);
        // An unknown handle writes an empty name rather than leaving the buffer as it was.
        ToPascal64(o ? o->name : std::string(), out);
    });
    host.Install<hx::rows::SetObjectName>([](H h, const unsigned char* name) -> int64_t {
        SimDrawObject* o = Doc().Find(h);
        // Returns 0 on success and -1 when the handle is unknown or SetName refuses the name.
        return o && Doc().SetName(o, FromPascal(name)) ? 0 : -1;
    });
    host.Install<hx::rows::GetObjectByName>([](const unsigned char* name) -> H {
        // Checked here even though FromPascal accepts null, so a null name never reaches
        // FindByName.
        if (!name) return nullptr;
        return HandleOf(Doc().FindByName(FromPascal(name)));
    });
    // Resolves an internal index to a handle, giving null when nothing has that index.
    host.Install<hx::rows::InternalIndexToHandle>([](int32_t index) { return HandleOf(Doc().FindByIndex(index)); });
    host.Install<hx::rows::GetObjectClass>([find](H h) -> int32_t {
        SimDrawObject* o = find(h);
        // An unknown handle reports class 0.
        return o ? o->classIndex : 0;
    });
    host.Install<hx::rows::SetObjectClass>([](H h, int32_t index) {
        SimDrawObject* o = Doc().Find(h);
        // Only an index the document knows as a class is stored; any other index leaves the
        // object's class unchanged.
        if (o && Doc().FindClass(index)) o->classIndex = index;
    });
    host.Install<hx::rows::GetClassName>([](int32_t index, unsigned char* out) {
        SimDrawObject* c = Doc().FindClass(index);
        // An index with no class writes an empty name into the caller's buffer.
        ToPascal64(c ? c->name : std::string(), out);
    });
    // Answers with the highest class index rather than a tally of class nodes.
    host.Install<hx::rows::GetClassCount>([]() { return Doc().HighestClassIndex(); });
    host.Install<hx::rows::GetClassIndex>([](const unsigned char* name) -> int32_t {
        SimDrawObject* o = Doc().FindByName(FromPascal(name));
        // A name held by a node that is not a class definition, such as a layer, gives -1 just as
        // an unused name does.
        return o && o->type == kClassDef ? o->internalIndex : -1;
    });
    // Unlike GetClassIndex, the answer comes entirely from ClassForName.
    host.Install<hx::rows::NameToClassIndex>([](const unsigned char* name) { return Doc().ClassForName(FromPascal(name)); });
    host.Install<hx::rows::ValidateClass>([](int32_t index) -> uint8_t { return Doc().FindClass(index) ? 1 : 0; });
    host.Install<hx::rows::GetActiveClass>([]() { return Doc().ActiveClass(); });
    // An unknown class index leaves the active class unchanged.
    host.Install<hx::rows::SetActiveClass>([](int32_t index) {
        if (Doc().FindClass(index)) Doc().SetActiveClass(index);
    });
    host.Install<hx::rows::GetDefaultClass>([]() { return Doc().DefaultClass(); });
    host.Install<hx::rows::SetClassByName>([](const unsigned char* name) {
        // Only the name's length is recorded, not its text, and it is recorded before the lookup,
        // so unknown names are logged as well.
        Doc().Record(169, {static_cast<int64_t>(FromPascal(name).size())});
        if (SimDrawObject* c = Doc().FindByName(FromPascal(name)); c && c->type == kClassDef) Doc().SetActiveClass(c->internalIndex);
    });

    // Class attributes, on the class-definition object.
    auto klass = [](int32_t index) -> SimClassData* {
        // Class attributes live on the class-definition node. A null result makes every getter
        // below answer 0 and every setter do nothing.
        SimDrawObject* c = Doc().FindClass(index);
        return c ? &c->classData : nullptr;
    };
    host.Install<hx::rows::GetClassColors>([klass](int32_t index, uint16_t* out) {
        // Copies the whole colors field from the class into the caller's buffer, which must hold
        // as many bytes as that field.
        if (SimClassData* c = klass(index); c && out) std::memcpy(out, c->colors, sizeof c->colors);
    });
    host.Install<hx::rows::SetClassColors>([klass](int32_t index, uint64_t colors) {
        // The packed 64-bit value is copied into the field byte for byte in memory order, so its
        // first bytes become the first colours.
        if (SimClassData* c = klass(index)) std::memcpy(c->colors, &colors, sizeof c->colors);
    });
    host.Install<hx::rows::GetClassPattern>([klass](int32_t index) -> int32_t {
        SimClassData* c = klass(index);
        return c ? c->pattern : 0;
    });
    host.Install<hx::rows::SetClassPattern>([klass](int32_t index, int32_t value) {
        if (SimClassData* c = klass(index)) c->pattern = value;
    });
    host.Install<hx::rows::GetClassSetting>([klass](int32_t index) -> int32_t {
        SimClassData* c = klass(index);
        return c ? c->setting : 0;
    });
    host.Install<hx::rows::SetClassSetting>([klass](int32_t index, int32_t value) {
        if (SimClassData* c = klass(index)) c->setting = value;
    });
    host.Install<hx::rows::GetClassLineWeight>([klass](int32_t index) -> int16_t {
        SimClassData* c = klass(index);
        return c ? c->lineWeight : 0;
    });
    host.Install<hx::rows::SetClassLineWeight>([klass](int32_t index, uint16_t value) {
        // The unsigned weight is stored as signed, so 65535 becomes -1.
        if (SimClassData* c = klass(index)) c->lineWeight = static_cast<int16_t>(value);
    });
    host.Install<hx::rows::GetClassMarker>([klass](int32_t index, int16_t* a, int16_t* b, int16_t* c) {
        SimClassData* k = klass(index);
        if (!k) return;
        // Each marker part is written only when its pointer is given, so a caller can read just
        // one of the three.
        if (a) *a = k->marker[0];
        if (b) *b = k->marker[1];
        if (c) *c = k->marker[2];
    });
    host.Install<hx::rows::SetClassMarker>([klass](int32_t index, uint16_t a, uint16_t b, uint16_t c) {
        if (SimClassData* k = klass(index)) {
            // Each of the three parts goes through the same unsigned-to-signed conversion as the
            // line weight.
            k->marker[0] = static_cast<int16_t>(a);
            k->marker[1] = static_cast<int16_t>(b);
            k->marker[2] = static_cast<int16_t>(c);
        }
    });
    host.Install<hx::rows::GetClassUseAtCreation>([klass](int32_t index) -> uint8_t {
        SimClassData* c = klass(index);
        // An unknown class reads as off.
        return c && c->useAtCreation ? 1 : 0;
    });
    host.Install<hx::rows::SetClassUseAtCreation>([klass](int32_t index, uint8_t flag) {
        // Any non-zero flag turns the setting on, and zero turns it off.
        if (SimClassData* c = klass(index)) c->useAtCreation = flag != 0;
    });
    host.Install<hx::rows::SetClassAttributeShort>([klass](int32_t index, uint16_t value) {
        if (SimClassData* c = klass(index)) c->attributeShort = static_cast<int16_t>(value);
    });
    host.Install<hx::rows::SetClassFlag>([klass](int32_t index, uint8_t flag) {
        if (SimClassData* c = klass(index)) c->flag = flag != 0;
    });
    host.Install<hx::rows::GetClassOption>([klass](int32_t index) -> int16_t {
        SimClassData* c = klass(index);
        return c ? c->option : 0;
    });
    host.Install<hx::rows::SetClassOption>([klass](int32_t index, uint16_t value) {
        if (SimClassData* c = klass(index)) c->option = static_cast<int16_t>(value);
    });

    // ---- selection ----
    host.Install<hx::rows::IsObjectSelected>([find](H h) -> uint8_t {
        SimDrawObject* o = find(h);
        // Selection is a field on each node. An unknown handle reads as not selected, and setting
        // it on an unknown handle does nothing.
        return o && o->selected ? 1 : 0;
    });
    host.Install<hx::rows::SetObjectSelected>([find](H h, uint8_t on) {
        if (SimDrawObject* o = find(h)) o->selected = on != 0;
    });
    host.Install<hx::rows::DeselectAll>([]() { Doc().DeselectAll(); });
    // The first selected node, as the document finds it.
    host.Install<hx::rows::FirstSelectedObject>([]() { return Doc().FirstSelected(); });

    // ---- object variables and program variables ----
    host.Install<hx::rows::GetObjectVariable>([](H h, uint16_t v, HXValueBlock* block, uint8_t) -> uint8_t {
        // The trailing flag is unused. A missing node is passed on as null and GetVariable decides
        // the result; object variable 154 carries a layer's type from CreateLayer.
        return Doc().GetVariable(Doc().Find(h), static_cast<int16_t>(v), block) ? 1 : 0;
    });
    host.Install<hx::rows::SetObjectVariable>([](H h, uint16_t v, const HXValueBlock* block, uint8_t) -> uint8_t {
        // A null block fails at once; otherwise the document stores the block's copy for that
        // variable.
        return block && Doc().SetVariable(Doc().Find(h), static_cast<int16_t>(v), *block) ? 1 : 0;
    });
    host.Install<hx::rows::GetProgramVariable>([](uint16_t v, void* out, uint8_t) -> uint8_t {
        // The selector only converts the document's answer into 1 or 0.
        return Doc().GetProgramVariable(static_cast<int16_t>(v), out) ? 1 : 0;
    });
    // Every write the host takes is recorded with the variable and its new value.
    host.Install<hx::rows::SetProgramVariable>([](uint16_t v, const void* value, uint8_t) -> uint8_t {
        if (!Doc().SetProgramVariable(static_cast<int16_t>(v), value)) return 0;
        // Recorded after the write, with the value as the document now holds it, which can differ
        // from the bytes passed in.
        Doc().Record(291, {static_cast<int16_t>(v), Doc().ProgramValue(static_cast<int16_t>(v))});
        return 1;
    });
    // Only the flag is stored, and any non-zero value turns updates on.
    host.Install<hx::rows::EnableDocumentUpdates>([](uint8_t on) { Doc().documentUpdates = on != 0; });
    host.Install<hx::rows::GetHostVersion>(
        [](void*, uint8_t* major, uint8_t* minor, uint8_t* third, TXString*, TXString*) {
            // Only the three version numbers are written; the two strings passed in are left
            // untouched.
            if (major) *major = Doc().version[0];
            if (minor) *minor = Doc().version[1];
            if (third) *third = Doc().version[2];
        });

    // ---- layers ----
    host.Install<hx::rows::GetLayerByName>([](const unsigned char* name) -> H {
        // The name has to belong to a layer, so a class or symbol definition with that name gives
        // null.
        SimDrawObject* o = Doc().FindByName(FromPascal(name));
        return o && o->type == kLayer ? o->Handle() : nullptr;
    });
    // Every layer selector below ignores handles that are not layers, so a group handle reads 0 or
    // leaves outputs untouched.
    auto layer = [](H h) -> SimDrawObject* {
        SimDrawObject* o = Doc().Find(h);
        return o && o->type == kLayer ? o : nullptr;
    };
    host.Install<hx::rows::GetLayerScale>([layer](H h, double* out) {
        if (SimDrawObject* l = layer(h); l && out) *out = l->layerScale;
    });
    host.Install<hx::rows::SetLayerScale>([layer](H h, double scale) {
        if (SimDrawObject* l = layer(h)) l->layerScale = scale;
    });
    // An empty layer leaves the caller's record alone.
    host.Install<hx::rows::GetLayerBounds>([layer](H h, uint64_t, uint64_t, WorldRect* out) {
        SimDrawObject* l = layer(h);
        WorldRect r;
        // Bounds reports whether the layer has anything to measure, and the caller's rectangle is
        // written only when it does.
        if (l && out && Doc().Bounds(l, r)) *out = r;
    });
    host.Install<hx::rows::GetLayerValueOne>([layer](H h) -> int16_t {
        SimDrawObject* l = layer(h);
        // Stored values are keyed by the host's numbers. The count check comes first so that the
        // map lookup never adds an empty entry for a layer that has none.
        return l && l->layerValues.count(180) ? static_cast<int16_t>(l->layerValues[180][0]) : 0;
    });
    host.Install<hx::rows::GetLayerValueTwo>([layer](H h) -> int16_t {
        SimDrawObject* l = layer(h);
        return l && l->layerValues.count(181) ? static_cast<int16_t>(l->layerValues[181][0]) : 0;
    });
    host.Install<hx::rows::GetLayerOption>([layer](H h, uint16_t index, uint8_t, uint8_t) -> uint8_t {
        SimDrawObject* l = layer(h);
        // Only one option is kept per layer: the last one set.
        if (!l || !l->layerValues.count(307)) return 0;
        const std::vector<int64_t>& values = l->layerValues[307];
        // The stored flag answers only for the index it was set with. After SetLayerOption(h, 3,
        // 1, 0), index 3 reads 1 and index 4 reads 0.
        return values[0] == index ? static_cast<uint8_t>(values[1]) : 0;
    });
    host.Install<hx::rows::SetLayerOption>([layer](H h, uint16_t index, uint8_t on, uint8_t extra) {
        // Replaces any earlier option, so setting index 4 erases what index 3 held.
        if (SimDrawObject* l = layer(h)) l->layerValues[307] = {index, on, extra};
    });
    host.Install<hx::rows::GetLayerPoint>([layer](H h, WorldPt* out) -> uint8_t {
        SimDrawObject* l = layer(h);
        if (!l || !out || !l->layerValues.count(888)) return 0;
        const auto& v = l->layerValues[888];
        double x, y;
        // The stored integers hold a double's exact bits, copied back byte for byte. SetLayerPoint
        // stores them the same way, so the point round-trips with no loss.
        std::memcpy(&x, &v[0], 8);
        std::memcpy(&y, &v[1], 8);
        *out = WorldPt{y, x};
        return 1;
    });
    host.Install<hx::rows::SetLayerPoint>([layer](H h, const WorldPt* p) -> uint8_t {
        SimDrawObject* l = layer(h);
        if (!l || !p) return 0;
        int64_t x, y;
        // Copies the raw bits of the two doubles into integers so that they fit the integer value
        // store.
        std::memcpy(&x, &p->x, 8);
        std::memcpy(&y, &p->y, 8);
        l->layerValues[888] = {x, y};
        return 1;
    });
    host.Install<hx::rows::SendLayerMatrixOne>(
        [](H h, TransformMatrix* m) { Doc().Record(53, {PointerValue(h), PointerValue(m)}); });
    host.Install<hx::rows::SendLayerMatrixTwo>(
        [](H h, TransformMatrix* m) { Doc().Record(142, {PointerValue(h), PointerValue(m)}); });
    // Recorded only; the layer is not changed.
    host.Install<hx::rows::SetLayerValue>([](H h) { Doc().Record(294, {PointerValue(h)}); });
    // ---- geometry ----
    host.Install<hx::rows::GetObjectBounds>([](H h, WorldRect* out) -> uint8_t {
        SimDrawObject* o = Doc().Find(h);
        WorldRect r;
        // Returns 0 when the node is missing, the output is null, or the node has nothing to
        // bound.
        if (!o || !out || !Doc().Bounds(o, r)) return 0;
        *out = r;
        return 1;
    });
    host.Install<hx::rows::SetObjectBounds>([](H h, const WorldRect* box) {
        SimDrawObject* o = Doc().Find(h);
        if (!o || !box) return;
        // These three types store their box directly and take the new box as given.
        if (o->type == kRectangle || o->type == kOval || o->type == kRoundedRect) {
            o->bounds = *box;
            return;
        }
        WorldRect old;
        // Anything else is scaled and moved as a whole, which needs its current bounds first; a
        // node without bounds is left as it is.
        if (!Doc().Bounds(o, old)) return;
        const double w = old.right - old.left, hgt = old.top - old.bottom;
        // A zero width or height keeps a factor of 1 on that axis. With old box x 0 to 10 and y 0
        // to 5, and new box x 2 to 22 and y 1 to 11, both factors are 2.
        const double sx = w != 0 ? (box->right - box->left) / w : 1, sy = hgt != 0 ? (box->top - box->bottom) / hgt : 1;
        // Scaling about the old bottom-left corner keeps that corner fixed. The offsets then shift
        // it onto the new corner: in the example, by 2 in x and 1 in y.
        TransformMatrix m = SimMath::ScaleAbout(old.left, old.bottom, sx, sy);
        m.xOff += box->left - old.left;
        m.yOff += box->bottom - old.bottom;
        Doc().Transform(o, m);
    });
    host.Install<hx::rows::MoveObject>([](H h, const double* dx, const double* dy) {
        // Both delta pointers are required; a 2D move translates with zero z.
        if (SimDrawObject* o = Doc().Find(h); o && dx && dy) Doc().Transform(o, SimMath::Translation(*dx, *dy, 0));
    });
    host.Install<hx::rows::MoveObject3D>([](H h, const double* dx, const double* dy, const double* dz) {
        if (SimDrawObject* o = Doc().Find(h); o && dx && dy && dz) Doc().Transform(o, SimMath::Translation(*dx, *dy, *dz));
    });
    // Takes a pointer to the handle rather than a handle, and a null one does nothing. Rotation is
    // in degrees about the given centre.
    host.Install<hx::rows::RotateObject>([](H* h, const WorldPt* centre, double degrees) {
        if (SimDrawObject* o = h ? Doc().Find(*h) : nullptr; o && centre)
            Doc().Transform(o, SimMath::RotationAbout(centre->x, centre->y, degrees));
    });
    // Plug-in objects queue their recalculation.
    host.Install<hx::rows::ResetObject>([](H h) {
        SimDrawObject* o = Doc().Find(h);
        // A plug-in object only has its recalculation queued: it is not recorded and its walls are
        // not rebuilt.
        if (o && o->type == kPlugin) {
            QueuePluginRecalculation(h);
            return;
        }
        // Other handles, even unknown ones, are recorded and then passed to the wall rebuild.
        Doc().Record(153, {PointerValue(h)});
        GetWalls().Rebuild(o);
    });
    host.Install<hx::rows::GetEntityMatrix>([](H h, TransformMatrix* out, uint8_t) {
        // The matrix comes from MatrixOf, and the trailing flag plays no part.
        if (SimDrawObject* o = Doc().Find(h); o && out) *out = Doc().MatrixOf(o);
    });
    host.Install<hx::rows::SetEntityMatrix>([](H h, const TransformMatrix* m, uint8_t) {
        if (SimDrawObject* o = Doc().Find(h); o && m) Doc().SetMatrix(o, *m);
    });
    // A polygon becomes a polyline in place; a polyline stays as it is; a rectangle's corners make
    // a new polyline in its place.
    host.Install<hx::rows::ConvertToPolyline>([](H h, uint8_t) -> H {
        SimDrawObject* o = Doc().Find(h);
        // A rectangle is replaced by a new node holding its traced outline, so the caller gets a
        // different handle back.
        if (o && o->type == kRectangle) return ReplaceWithTracedOutline(h, kPolyline, 1);
        if (!o || (o->type != kPolygon && o->type != kPolyline)) return nullptr;
        // Only the type changes; the vertices and the closed flag stay as they were.
        o->type = kPolyline;
        return h;
    });
    host.Install<hx::rows::ConvertToMesh>([](H h, uint8_t) { return Doc().ConvertToMesh(h); });
    host.Install<hx::rows::CheckConvertedObject>([find](H h) -> int32_t {
        SimDrawObject* o = find(h);
        // Answers 0 when the node is a mesh and 1 for anything else, including an unknown handle.
        return o && o->type == kMesh ? 0 : 1;
    });
    host.Install<hx::rows::GetAssociatedObject>([](H h) -> H {
        SimDrawObject* o = Doc().Find(h);
        // The stored association is looked up again, so a deleted partner gives null.
        return o ? HandleOf(Doc().Find(o->associated)) : nullptr;
    });

    // Lines.
    host.Install<hx::rows::GetEndPoints>([find](H h, WorldPt* a, WorldPt* b) {
        SimDrawObject* o = find(h);
        // A node the wall store knows answers with the wall's ends before the line check, whatever
        // type it is.
        if (const SimWall* wall = GetWalls().Find(o)) {
            if (a) *a = wall->start;
            if (b) *b = wall->end;
            return;
        }
        if (!o || o->type != kLine) return;
        if (a) *a = o->start;
        if (b) *b = o->end;
    });
    host.Install<hx::rows::SetEndPoints>([find](H h, const WorldPt* a, const WorldPt* b) {
        SimDrawObject* o = find(h);
        // Only lines can be changed here; walls keep their ends, even though GetEndPoints reads
        // them.
        if (!o || o->type != kLine || !a || !b) return;
        o->start = *a;
        o->end = *b;
    });

    // 2D polygons and polylines.
    auto polygon = [](H h) -> SimDrawObject* {
        SimDrawObject* o = Doc().Find(h);
        return o && (o->type == kPolygon || o->type == kPolyline) ? o : nullptr;
    };
    auto polygon3 = [](H h) -> SimDrawObject* {
        SimDrawObject* o = Doc().Find(h);
        return o && o->type == kPolygon3D ? o : nullptr;
    };
    host.Install<hx::rows::CountVertices>([](H h) -> int16_t {
        SimDrawObject* o = Doc().Find(h);
        if (!o) return 0;
        // The count fits int16 because the add routes stop at kMaxPolygonVertices.
        if (o->type == kPolygon || o->type == kPolyline) return static_cast<int16_t>(o->vertices.size());
        if (o->type == kPolygon3D) return static_cast<int16_t>(o->vertices3.size());
        return 0;
    });
    host.Install<hx::rows::GetVertex>([polygon](H h, uint16_t index, WorldPt* point, int32_t* kind, double* radius) {
        SimDrawObject* o = polygon(h);
        // Vertex indexes here are 1-based: index 1 is vertices[0], and 0 or anything past the
        // count leaves the outputs untouched.
        if (!o || index < 1 || index > o->vertices.size()) return;
        const SimVertex& v = o->vertices[index - 1];
        if (point) *point = v.point;
        if (kind) *kind = v.kind;
        if (radius) *radius = v.radius;
    });
    // The trailing flag is the host's own business; a new vertex's edge is visible. A polygon
    // holding as many vertices as the host counts takes no more (here and in the 3D routes).
    host.Install<hx::rows::AddVertex>([polygon](H h, const WorldPt* point, int32_t kind, const double* radius, uint8_t) {
        SimDrawObject* o = polygon(h);
        // A full polygon ignores the new vertex with no error, and a null point adds nothing.
        if (!o || !point || o->vertices.size() >= kMaxPolygonVertices) return;
        // A missing radius is stored as 0, and the new edge is marked visible.
        o->vertices.push_back(SimVertex{*point, kind, radius ? *radius : 0.0, true});
    });
    host.Install<hx::rows::SetVertex>(
        [polygon](H h, uint16_t index, const WorldPt* point, int32_t kind, const double* radius, uint8_t) {
            SimDrawObject* o = polygon(h);
            // Replaces the point, kind and radius of a vertex, and keeps its visibility.
            if (!o || !point || index < 1 || index > o->vertices.size()) return;
            SimVertex& v = o->vertices[index - 1];
            v.point = *point;
            v.kind = kind;
            v.radius = radius ? *radius : 0.0;
        });
    host.Install<hx::rows::DeleteVertex>([](H h, uint16_t index) {
        SimDrawObject* o = Doc().Find(h);
        if (!o || index < 1) return;
        // Uses the 1-based index on both 2D and 3D lists; an index past the end changes nothing.
        if ((o->type == kPolygon || o->type == kPolyline) && index <= o->vertices.size())
            o->vertices.erase(o->vertices.begin() + (index - 1));
        else if (o->type == kPolygon3D && index <= o->vertices3.size())
            o->vertices3.erase(o->vertices3.begin() + (index - 1));
    });
    host.Install<hx::rows::GetVertexVisibility>([polygon](H h, uint16_t index, uint8_t* visible) {
        SimDrawObject* o = polygon(h);
        // Visibility uses 0-based indexes, unlike GetVertex, so index 0 is the first vertex. 3D
        // polygons have no visibility here.
        if (o && visible && index < o->vertices.size()) *visible = o->vertices[index].visible ? 1 : 0;
    });
    host.Install<hx::rows::SetVertexVisibility>([polygon](H h, uint16_t index, uint8_t visible) {
        if (SimDrawObject* o = polygon(h); o && index < o->vertices.size()) o->vertices[index].visible = visible != 0;
    });
    host.Install<hx::rows::GetPolyClosed>([](H h) -> uint8_t {
        SimDrawObject* o = Doc().Find(h);
        // Other types read as open.
        return o && (o->type == kPolygon || o->type == kPolyline || o->type == kPolygon3D) && o->closed ? 1 : 0;
    });
    host.Install<hx::rows::SetPolyClosed>([](H h, uint8_t closed) {
        SimDrawObject* o = Doc().Find(h);
        if (o && (o->type == kPolygon || o->type == kPolyline || o->type == kPolygon3D)) o->closed = closed != 0;
    });

    // 3D polygons.
    host.Install<hx::rows::Get3DVertex>([polygon3](H h, uint16_t index, WorldPt3* out, uint8_t) {
        SimDrawObject* o = polygon3(h);
        // The 1-based index works as in the 2D routes, and the trailing flag is unused.
        if (o && out && index >= 1 && index <= o->vertices3.size()) *out = o->vertices3[index - 1];
    });
    host.Install<hx::rows::Add3DVertex>([polygon3](H h, const WorldPt3* p, uint8_t, uint8_t) {
        // Appended only while under the vertex cap.
        if (SimDrawObject* o = polygon3(h); o && p && o->vertices3.size() < kMaxPolygonVertices) o->vertices3.push_back(*p);
    });
    host.Install<hx::rows::Set3DVertex>([polygon3](H h, uint16_t index, const WorldPt3* p, uint8_t, uint8_t) {
        SimDrawObject* o = polygon3(h);
        if (o && p && index >= 1 && index <= o->vertices3.size()) o->vertices3[index - 1] = *p;
    });
    host.Install<hx::rows::Insert3DVertex>([polygon3](H h, const WorldPt3* p, uint16_t index, uint8_t, uint8_t) {
        SimDrawObject* o = polygon3(h);
        if (!o || !p || index < 1 || o->vertices3.size() >= kMaxPolygonVertices) return;
        // An index past the end appends. With 4 vertices, index 9 becomes position 4, the end;
        // index 1 inserts in front.
        const size_t at = std::min<size_t>(index - 1u, o->vertices3.size());
        o->vertices3.insert(o->vertices3.begin() + static_cast<std::ptrdiff_t>(at), *p);
    });

    // Loci.
    host.Install<hx::rows::GetLocusPosition>([find](H h, WorldPt* out) {
        // Each locus route checks its own type, so a 2D locus handle given to a 3D route does
        // nothing.
        if (SimDrawObject* o = find(h); o && o->type == kLocus2D && out) *out = o->point;
    });
    host.Install<hx::rows::SetLocusPosition>([find](H h, const WorldPt* p) {
        if (SimDrawObject* o = find(h); o && o->type == kLocus2D && p) o->point = *p;
    });
    host.Install<hx::rows::GetLocus3DPosition>([find](H h, WorldPt3* out, uint8_t) {
        if (SimDrawObject* o = find(h); o && o->type == kLocus3D && out) *out = o->point3;
    });
    host.Install<hx::rows::SetLocus3DPosition>([find](H h, const WorldPt3* p, uint8_t) {
        if (SimDrawObject* o = find(h); o && o->type == kLocus3D && p) o->point3 = *p;
    });

    // Arcs.
    host.Install<hx::rows::GetArcInfo>([find](H h, double* start, double* sweep, WorldPt* centre, double* rx, double* ry) {
        SimDrawObject* o = find(h);
        // A round wall answers from its own geometry before the arc check; straight walls fall
        // through to it.
        if (const SimWall* wall = GetWalls().Find(o); wall && wall->round) {
            WallArcInfo(*wall, start, sweep, centre, rx, ry);
            return;
        }
        if (!o || o->type != kArc) return;
        if (start) *start = o->startAngle;
        if (sweep) *sweep = o->sweep;
        if (centre) *centre = o->point;
        if (rx) *rx = o->radiusX;
        if (ry) *ry = o->radiusY;
    });
    host.Install<hx::rows::SetArcAngles>([find](H h, double start, double sweep) {
        SimDrawObject* o = find(h);
        // Only arcs take new angles; wall arcs are read-only here.
        if (!o || o->type != kArc) return;
        o->startAngle = start;
        o->sweep = sweep;
    });

    // Text blocks: ANSI bytes, one a character, each with its style.
    auto text = [](H h) -> SimDrawObject* {
        SimDrawObject* o = Doc().Find(h);
        return o && o->type == kText ? o : nullptr;
    };
    host.Install<hx::rows::CreateTextBlock>([](const TXString* chars, const WorldPt* at, uint8_t, const double*) {
        // A null string makes an empty block, and a null point places it at a default-constructed
        // point.
        return Doc().CreateText(chars ? std::string(chars->GetCharPtr(), chars->GetLength()) : std::string(),
                              at ? *at : WorldPt{});
    });
    host.Install<hx::rows::GetTextLength>([text](H h) -> int32_t {
        SimDrawObject* o = text(h);
        return o ? static_cast<int32_t>(o->text.size()) : 0;
    });
    host.Install<hx::rows::InsertText>([](H h, int32_t position, const char* chars, int32_t count) -> uint8_t {
        // InsertText gets a null node for an unknown handle and decides the result itself.
        return Doc().InsertText(Doc().Find(h), position, chars, count) ? 1 : 0;
    });
    host.Install<hx::rows::DeleteText>([](H h, int32_t start, int32_t count) { Doc().DeleteText(Doc().Find(h), start, count); });
    // Fills at most the size offered and gives back the bytes it wrote.
    host.Install<hx::rows::GetText>([text](H h, char* buffer, int32_t* size) -> uint8_t {
        SimDrawObject* o = text(h);
        // A negative size offered is refused before any copy.
        if (!o || !buffer || !size || *size < 0) return 0;
        // The copy is cut to the size offered. For a 10-byte text, a size of 4 writes 4 bytes and
        // leaves size at 4; a size of 20 writes 10 and sets size to 10. No terminator is written.
        const size_t n = std::min<size_t>(o->text.size(), static_cast<size_t>(*size));
        std::memcpy(buffer, o->text.data(), n);
        *size = static_cast<int32_t>(n);
        return 1;
    });
    auto style = [text](H h, int32_t index) -> SimCharStyle* {
        SimDrawObject* o = text(h);
        // An index outside the styles leaves the caller's output as it was.
        return o && index >= 0 && static_cast<size_t>(index) < o->styles.size() ? &o->styles[index] : nullptr;
    };
    host.Install<hx::rows::GetTextStyle>([style](H h, int32_t i, uint8_t* out) {
        if (SimCharStyle* s = style(h, i); s && out) *out = s->style;
    });
    host.Install<hx::rows::GetTextSize>([style](H h, int32_t i, double* out) {
        if (SimCharStyle* s = style(h, i); s && out) *out = s->size;
    });
    host.Install<hx::rows::GetTextFont>([style](H h, int32_t i, int16_t* out) {
        if (SimCharStyle* s = style(h, i); s && out) *out = s->font;
    });
    host.Install<hx::rows::GetTextColor>([style](H h, int32_t i, int16_t* out) {
        if (SimCharStyle* s = style(h, i); s && out) *out = s->color;
    });
    auto run = [text](H h, int32_t start, int32_t count, auto&& apply) {
        SimDrawObject* o = text(h);
        // A negative start or a zero or negative count changes nothing.
        if (!o || start < 0 || count <= 0) return;
        // The range is clipped to the styles. With 5 styles, start 3 and count 10 touch only 3 and
        // 4.
        for (size_t i = static_cast<size_t>(start); i < o->styles.size() && i < static_cast<size_t>(start) + count; ++i)
            apply(o->styles[i]);
    };
    host.Install<hx::rows::SetTextColor>([run](H h, int32_t s, int32_t n, uint16_t v) {
        run(h, s, n, [v](SimCharStyle& c) { c.color = static_cast<int16_t>(v); });
    });
    host.Install<hx::rows::SetTextFont>([run](H h, int32_t s, int32_t n, uint16_t v) {
        run(h, s, n, [v](SimCharStyle& c) { c.font = static_cast<int16_t>(v); });
    });
    host.Install<hx::rows::SetTextSize>([run](H h, int32_t s, int32_t n, const double* v) {
        if (v) run(h, s, n, [v](SimCharStyle& c) { c.size = *v; });
    });
    host.Install<hx::rows::SetTextStyle>([run](H h, int32_t s, int32_t n, uint8_t v) {
        run(h, s, n, [v](SimCharStyle& c) { c.style = v; });
    });
    host.Install<hx::rows::SetTextBlockValueOne>([text](H h, uint16_t v) {
        // Stored signed, like the other 16-bit values here.
        if (SimDrawObject* o = text(h)) o->value263 = static_cast<int16_t>(v);
    });
    host.Install<hx::rows::GetTextBlockValueOne>([text](H h, int16_t* out) {
        if (SimDrawObject* o = text(h); o && out) *out = o->value263;
    });
    host.Install<hx::rows::SetTextBlockValueThree>([text](H h, uint16_t v) {
        if (SimDrawObject* o = text(h)) o->value491 = static_cast<int16_t>(v);
    });
    host.Install<hx::rows::GetTextBlockValueThree>([text](H h, int16_t* out) {
        if (SimDrawObject* o = text(h); o && out) *out = o->value491;
    });
    host.Install<hx::rows::SetTextBlockValueTwo>([text](H h, const double* v) {
        if (SimDrawObject* o = text(h); o && v) o->value541 = *v;
    });
    host.Install<hx::rows::GetTextBlockValueTwo>([text](H h, double* out) -> uint8_t {
        SimDrawObject* o = text(h);
        if (!o || !out) return 0;
        *out = o->value541;
        return 1;
    });
    host.Install<hx::rows::SetTextBlockFlag>([text](H h, uint8_t v) {
        if (SimDrawObject* o = text(h)) o->flag543 = v != 0;
    });
    host.Install<hx::rows::GetTextBlockFlag>([text](H h, uint8_t* out) -> uint8_t {
        SimDrawObject* o = text(h);
        if (!o || !out) return 0;
        *out = o->flag543 ? 1 : 0;
        return 1;
    });
    host.Install<hx::rows::GetTextBlockValueFour>([text](H h, int16_t* out, uint64_t) {
        // The extra argument is unused.
        if (SimDrawObject* o = text(h); o && out) *out = o->value507;
    });
    host.Install<hx::rows::GetTextWidthMode>([text](H h, void*, int16_t* mode) {
        if (SimDrawObject* o = text(h); o && mode) *mode = o->widthMode;
    });
    host.Install<hx::rows::SetTextWidth>([text](H h, double width, uint16_t mode) {
        // The width and its mode are set together.
        if (SimDrawObject* o = text(h)) {
            o->width = width;
            o->widthMode = static_cast<int16_t>(mode);
        }
    });
    host.Install<hx::rows::SetTextIndexedValue>([text](H h, uint16_t index, const double* v) {
        // One double is kept per signed index, and a new value replaces the old.
        if (SimDrawObject* o = text(h); o && v) o->indexedValues[static_cast<int16_t>(index)] = *v;
    });
    host.Install<hx::rows::GetCharIndexAtPoint>([text](H h, const WorldPt* p) -> int32_t {
        SimDrawObject* o = text(h);
        // An empty text, or a missing node or point, answers 0.
        if (!o || !p || o->text.empty()) return 0;
        // Measured as the block is drawn: the first character whose end lies past the point.
        const double size = o->styles.empty() ? 12.0 : o->styles[0].size;
        const double offset = p->x - o->point.x;
        // A binary search for the smallest index whose prefix ending there is wider than the
        // offset. It relies on widths growing as the prefix gets longer.
        size_t low = 0, high = o->text.size() - 1;
        while (low < high) {
            const size_t mid = low + (high - low) / 2;
            if (TextBlockWidth(o->text.substr(0, mid + 1), size) > offset)
                high = mid;
            else
                low = mid + 1;
        }
        // A point past the whole text gives the last index; a point left of the block gives 0. If
        // each character is 2 wide, an offset of 3 gives index 1.
        return static_cast<int32_t>(low);
    });
    // A fixed factor: points to drawing units at 1:1.
    host.Install<hx::rows::ConvertTextSize>([](const double* size) -> double { return size ? *size * 25.4 / 72.0 : 0.0; });

    // ---- pass-throughs: recorded, fixed answers ----
    host.Install<hx::rows::GetObjectFlagOne>([](H h) -> uint8_t { Doc().Record(4, {PointerValue(h)}); return 0; });
    // Each pass-through only records its code and arguments, and every getter among them answers
    // 0.
    host.Install<hx::rows::SetObjectFlagOne>([](H h, uint8_t v) { Doc().Record(6, {PointerValue(h), v}); });
    host.Install<hx::rows::GetObjectFlagTwo>([](H h) -> uint8_t { Doc().Record(69, {PointerValue(h)}); return 0; });
    host.Install<hx::rows::SetObjectFlagTwo>([](H h, uint8_t v) { Doc().Record(87, {PointerValue(h), v}); });
    host.Install<hx::rows::RelateObjects>([](H a, H b) { Doc().Record(110, {PointerValue(a), PointerValue(b)}); });
    // Recorded with no arguments.
    host.Install<hx::rows::GetObjectQueryPoint>([]() -> uint64_t { Doc().Record(268, {}); return 0; });
    host.Install<hx::rows::QuerySymbolDefinition>([]() -> int64_t { Doc().Record(273, {}); return 0; });
    host.Install<hx::rows::SetSymbolDefinitionValue>([](H h) { Doc().Record(274, {PointerValue(h)}); });
    host.Install<hx::rows::TestSymbolDefinition>([](H h) -> uint8_t {
        Doc().Record(355, {PointerValue(h)});
        return 0;
    });
    host.Install<hx::rows::SendClassRequest>([]() -> int64_t { Doc().Record(508, {}); return 0; });
    host.Install<hx::rows::QueryClassValue>([]() -> int32_t { Doc().Record(694, {}); return 0; });
    // Records the value and both pointers, leaves the output untouched, and answers 0.
    host.Install<hx::rows::QueryGroupObject>([](uint64_t v, H h, void* out) -> uint8_t {
        Doc().Record(676, {static_cast<int64_t>(v), PointerValue(h), PointerValue(out)});
        return 0;
    });
    // The walls' selectors are installed last, after the document's own.
    InstallWalls(host);
}

}  // namespace KorvaneSim
