/*
 * Keeps the simulated host's drawing document: draw objects live in fixed-size blocks of slots and
 * are linked into a tree under a header object, each owner holding a member list and an auxiliary
 * list, with side indexes by handle, name, internal index and mesh face. NewObject takes a slot
 * and enters the object in the indexes; Add, AddAux and the append and insert helpers place it,
 * and Delete unlinks and tombstones it, so its handle still resolves to a marked object.
 * GetDocument answers the opened document while one is set and the user document otherwise. The
 * rest transforms, bounds and converts geometry, checks the tree's rules and dumps it one line per
 * object.
 */
#include "SimDocument.h"
#include "SimWalls.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "SimDocumentFile.h"
#include "SimDocumentServices.h"
#include "SimFiles.h"
#include "SimHost.h"
#include "SimMath.h"
#include "SimMeshes.h"
#include "SimPolygonData.h"
#include "SimQuotedText.h"
#include "SimRecordTextForms.h"
#include "SimRecords.h"
#include "win/RuntimeText.h"

namespace KorvaneSim {

// Geometry reads back as the value it is, sign of zero and all, as record values do.
std::string Num(double v) { return TextForms::RealText(v); }

namespace {

using namespace SimType;

// The resource kinds: Add files them on the header's auxiliary list when no container is given,
// and ObjectCount does not count them.
bool IsNamedResource(int16_t type) {
    switch (type) {
        case kSymbolDef: case kRecordFormat: case kHatch: case kSymbolFolder: case kClassDef: case kLineType:
        case kTile: case kImage: case kGradient: case kAuxSymbolFolder: case kAuxData: case kWorksheet:
        case kResource: case kTextureBitmap:
            return true;
        default:
            return false;
    }
}

// The kinds placed by a matrix: NewObject sets hasMatrix from this, after which Transform composes
// into the matrix instead of moving points, and Bounds maps members through it.
bool CarriesMatrix(int16_t type) {
    switch (type) {
        case kSymbol: case kExtrude: case kSweep: case kMultiExtrude: case kPlugin: case kNurbsCurve:
        case kNurbsSurface: case kViewport:
            return true;
        default:
            return false;
    }
}

// How deep the host's recursive walks go (containers in containers, symbols through their
// definitions): deeper than any drawing the module makes, shallow enough for the stack.
constexpr int kMaxDepth = 200;
// How many objects one bounds walk visits at most: symbols of symbols may show one definition
// many times over.
constexpr size_t kMaxVisits = 1000000;
// Both kinds keep their shape as a SimVertex list, so transforms and conversions treat them alike.
bool IsPolygonal(int16_t type) { return type == kPolygon || type == kPolyline; }

// Expected value kinds of the object variables the wrappers use (0 byte, 1 16-bit, 3 double,
// 5 box, 6 colour, 8 text).
int32_t VariableKind(int16_t variable) {
    // Any variable not listed answers -1, and SetVariable then stores a block of any tag as given.
    switch (variable) {
        case 127: case 150: case 570: case 800: case 900: return 0;
        case 101: case 125: case 126: case 153: case 154: case 155: case 1165: return 1;
        case 102: case 103: case 104: case 151: case 1003: return 3;
        case 590: return 5;
        case 152: return 6;
        case 159: case 162: case 1166: return 8;
        default: return -1;
    }
}

// Reads tags 0 (byte), 1 (16-bit), 3 (double) and 7 (32-bit) from the start of the payload; any
// other tag answers false and leaves value as it was.
bool ReadNumber(const HXValueBlock& block, double& value) {
    switch (block.tag) {
        case 0: value = block.payload[0]; return true;
        case 1: { int16_t v; std::memcpy(&v, block.payload, 2); value = v; return true; }
        case 3: std::memcpy(&value, block.payload, 8); return true;
        case 7: { int32_t v; std::memcpy(&v, block.payload, 4); value = v; return true; }
        default: return false;
    }
}

// The value in the kind of the tag, cut toward zero for the integer kinds; false (and the block
// left alone) when the kind cannot hold it: not a number, or outside its range.
bool WriteNumber(HXValueBlock& block, int32_t tag, double value) {
    // Checked first because the range tests below leave tags 0 and 3 alone, which would otherwise
    // store a NaN.
    if (std::isnan(value)) return false;
    const double whole = std::trunc(value);
    // Example: 40000.7 truncates to 40000, past INT16_MAX, so tag 1 refuses it; -3.9 would be
    // stored as -3.
    if (tag == 1 && !(whole >= INT16_MIN && whole <= INT16_MAX)) return false;
    // Tags 0 and 3 take any value; every other tag, known or not, is held to the 32-bit range and
    // written as 32 bits by the default case.
    if (tag != 0 && tag != 1 && tag != 3 && !(whole >= INT32_MIN && whole <= INT32_MAX)) return false;
    // The block is changed only once the checks pass; zeroing first leaves no old bytes past the
    // written width.
    std::memset(block.payload, 0, sizeof block.payload);
    block.tag = tag;
    switch (tag) {
        // Any non-zero value stores 1, so 0.5 gives 1 though its whole part is 0.
        case 0: block.payload[0] = value != 0.0 ? 1 : 0; break;
        case 1: { const auto v = static_cast<int16_t>(whole); std::memcpy(block.payload, &v, 2); break; }
        case 3: std::memcpy(block.payload, &value, 8); break;
        default: { const auto v = static_cast<int32_t>(whole); std::memcpy(block.payload, &v, 4); break; }
    }
    return true;
}

// Byte widths of the program variables the document keeps; ResetBare creates each listed one at
// this width, and 0 marks a variable the document does not have.
size_t ProgramVariableSize(int16_t variable) {
    switch (variable) {
        case 11: case 16: case 163: case 550: case 9872: return 1;
        case 170: case 250: case 251: case 506: case 507: return 2;
        case 169: return 4;
        case 152: return 8;
        default: return 0;
    }
}

// Names the dump prints for each kind; any kind not listed prints as Object.
const char* TypeName(int16_t type) {
    switch (type) {
        case kLine: return "Line"; case kRectangle: return "Rectangle"; case kOval: return "Oval";
        case kPolygon: return "Polygon"; case kArc: return "Arc"; case kLocus3D: return "Locus3D";
        case kText: return "Text"; case kGroup: return "Group"; case kRoundedRect: return "RoundedRect";
        case kSymbol: return "Symbol"; case kSymbolDef: return "SymbolDef"; case kLocus2D: return "Locus2D";
        case kPolyline: return "Polyline"; case kWorksheet: return "Worksheet"; case kExtrude: return "Extrude"; case kPolygon3D: return "Polygon3D";
        case kLayer: return "Layer"; case kHeader: return "Header"; case kSweep: return "Sweep";
        case kMultiExtrude: return "MultiExtrude"; case kMesh: return "Mesh"; case kRecordFormat: return "Format";
        case kRecord: return "Record"; case kHatch: return "Hatch"; case kWall: return "Wall";
        case kSolid: return "Solid"; case kPlugin: return "Plugin"; case kSymbolFolder: return "SymbolFolder";
        case kClassDef: return "Class"; case kLineType: return "LineType"; case kTile: return "Tile";
        case kNurbsCurve: return "NurbsCurve"; case kNurbsSurface: return "NurbsSurface"; case kImage: return "Image";
        case kGradient: return "Gradient"; case kViewport: return "Viewport";
        case kAuxSymbolFolder: return "SymbolFolderList"; case kAuxData: return "AuxData";
        case kAuxDataRecord: return "AuxRecord";
        case kResource: return "Resource"; case kTexturePart: return "TexturePart";
        case kTextureBitmap: return "TextureBitmap";
        default: return "Object";
    }
}

std::string PointText(const WorldPt& p) { return "(" + Num(p.x) + "," + Num(p.y) + ")"; }
std::string Point3Text(const WorldPt3& p) { return "(" + Num(p.x) + "," + Num(p.y) + "," + Num(p.z) + ")"; }

// The first point makes a box of zero size; after that top takes the largest y and bottom the
// smallest, so top lies above bottom.
void Unite(WorldRect& r, bool& any, double x, double y) {
    if (!any) {
        r = WorldRect{y, x, y, x};
        any = true;
        return;
    }
    r.top = std::max(r.top, y);
    r.bottom = std::min(r.bottom, y);
    r.left = std::min(r.left, x);
    r.right = std::max(r.right, x);
}

double AxisLength(double a, double b) { return std::hypot(a, b); }

// Angle of the direction at `degrees` after the linear part of the matrix.
double MappedAngle(const TransformMatrix& m, double degrees) {
    // Maps the unit vector at that angle through the linear part only, translation playing no
    // part, and reads its angle back. Example: with a00 = -1 and the other linear terms as in the
    // identity, 30 degrees maps to (-0.866, 0.5) and reads 150.
    const double r = degrees * std::acos(-1.0) / 180.0;
    const double x = std::cos(r), y = std::sin(r);
    return std::atan2(x * m.a01 + y * m.a11, x * m.a00 + y * m.a10) * 180.0 / std::acos(-1.0);
}

}  // namespace

// Reset runs at once, so every document starts with a header, the class None and Layer-1.
SimDocument::SimDocument(bool userDocument) : fUserDocument(userDocument) { Reset(); }

// FNV-1a over the bytes up to the first zero, each lowered as CompareNoCase lowers it, so that
// names equal to NameEqual hash alike.
size_t SimDocument::NameHash::operator()(const std::string& name) const {
    // The FNV-1a 64-bit offset basis and prime.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        // The walk stops at the first zero byte because CompareNoCase compares C strings, so a
        // name with a zero inside equals its own prefix and must hash like it.
        if (c == '\0') break;
        hash = (hash ^ static_cast<uint64_t>(Win::ToLowerChar(static_cast<unsigned char>(c)))) * 1099511628211ull;
    }
    return static_cast<size_t>(hash);
}

bool SimDocument::NameEqual::operator()(const std::string& a, const std::string& b) const {
    return Win::CompareNoCase(a.c_str(), b.c_str()) == 0;
}

namespace {
// Null while no document is opened over the user document; GetDocument then answers the user
// document.
SimDocument* gOpenedDocument = nullptr;
}  // namespace

SimDocument& UserDocument() {
    // Made on first use and never freed.
    static SimDocument* document = new SimDocument();
    return *document;
}

SimDocument& GetDocument() { return gOpenedDocument ? *gOpenedDocument : UserDocument(); }

SimDocument* OpenedDocument() { return gOpenedDocument; }

void SetOpenedDocument(SimDocument* opened) {
    // Both ends are asked of GetDocument, so passing null returns to the user document, and the
    // generation is carried over only when the answered document really changes; setting the same
    // document again does nothing more.
    SimDocument& before = GetDocument();
    gOpenedDocument = opened;
    SimDocument& after = GetDocument();
    if (&after != &before) after.AdvanceGenerationPast(before.Generation());
}

void ResetDocument() {
    // EndOtherDocument runs before the document is looked up, so the reset reaches whichever
    // document is current once it returns.
    EndOtherDocument();
    GetDocument().Reset();
}

void ResetPolygons() {
    EndOtherDocument();
    GetDocument().Reset();
    // Beyond a document reset, the polygon data query failure setting goes back to 0.
    SetPolygonDataQueryFailure(0);
}

// Names the slot the next object will take without taking it: the most recently released slot if
// there is one, else the first never-used slot. NewObject marks it taken only after the object is
// set up, so a failed setup leaves the store as it was.
size_t SimDocument::ReserveSlot() {
    if (!fFreeSlots.empty()) return fFreeSlots.back();
    // Every slot of every block has been used: a new block is added before its first slot is
    // handed out.
    if (fSlots == fBlocks.size() * kObjectsPerBlock) {
        // Room for one more block is taken before the block, doubling, so a store of n objects
        // copies its lists a bounded number of times in all.
        if (fHeld.capacity() < (fBlocks.size() + 1) * kObjectsPerBlock)
            fHeld.reserve(2 * (fBlocks.size() + 1) * kObjectsPerBlock);
        // Capacity grows 1, 3, 7, 15 and so on, so the push_back below does not copy the block
        // list each time.
        if (fBlocks.capacity() == fBlocks.size()) fBlocks.reserve(2 * fBlocks.size() + 1);
        auto block = std::make_unique<SimDrawObject[]>(kObjectsPerBlock);
        // Maps the block's start address to its number, from which ReleaseSlot works out the slot
        // of an object pointer.
        fBlockAt.emplace(reinterpret_cast<uintptr_t>(block.get()), fBlocks.size());
        fBlocks.push_back(std::move(block));
        // The new block's slots start as not held.
        fHeld.resize(fBlocks.size() * kObjectsPerBlock, false);
    }
    return fSlots;
}

// Frees the slot of an object that lies in one of the blocks; a pointer outside every block is
// ignored.
void SimDocument::ReleaseSlot(SimDrawObject* object) {
    // The block that holds the object: the last one starting at or below it.
    const auto at = reinterpret_cast<uintptr_t>(object);
    auto holder = fBlockAt.upper_bound(at);
    // The address lies below every block.
    if (holder == fBlockAt.begin()) return;
    --holder;
    const uintptr_t base = holder->first;
    // The address lies past the last object of the nearest block below it.
    if (at >= base + kObjectsPerBlock * sizeof(SimDrawObject)) return;
    const size_t slot = holder->second * kObjectsPerBlock + (at - base) / sizeof(SimDrawObject);
    *object = SimDrawObject{};
    // The object has just been replaced by a default one, so none of its data stays behind in the
    // slot.
    fHeld[slot] = false;
    fFreeSlots.push_back(slot);  // room reserved when the slot was taken
    --fObjectCount;
}

// Frees every block, so all object pointers and handles from before are dangling; ResetBare clears
// the handle index right after.
void SimDocument::ClearStore() {
    fBlocks.clear();
    fBlockAt.clear();
    fHeld.clear();
    fFreeSlots.clear();
    fSlots = 0;
    fObjectCount = 0;
}

// Creates an object of the given kind with the document's defaults and enters it in the
// internal-index and handle indexes; the slot is committed only at the end.
SimDrawObject* SimDocument::NewObject(int16_t type, HXHandle block) {
    const size_t slot = ReserveSlot();
    // A released slot always finds room.
    if (fFreeSlots.capacity() <= fObjectCount) fFreeSlots.reserve(2 * (fObjectCount + 1));
    SimDrawObject* object = &SlotObject(slot);
    try {
        object->type = type;
        object->block = block;
        // The record starts as kMeshVertexOffset zero bytes, so its vertex count reads 0, and
        // master points into it.
        object->record.assign(kMeshVertexOffset, 0);
        object->master = object->record.data();
        // Internal indexes count up from 1 and are not handed out again until ResetBare starts
        // them over.
        object->internalIndex = fNextIndex++;
        // A new object takes the active class and the default attributes.
        object->classIndex = fActiveClass;
        object->attributes = fDefaults;
        object->hasMatrix = CarriesMatrix(type);
        fIndexes[object->internalIndex] = object;
        IndexHandle(object->Handle(), object);
    } catch (...) {
        fIndexes.erase(object->internalIndex);
        UnindexHandle(object->Handle());
        *object = SimDrawObject{};
        throw;
    }
    fHeld[slot] = true;
    // A reused slot leaves the free list; otherwise it was the first fresh slot, and the count of
    // used slots grows past it.
    if (!fFreeSlots.empty() && fFreeSlots.back() == slot) fFreeSlots.pop_back();
    else ++fSlots;
    ++fObjectCount;
    return object;
}

// Builds the fresh document on ResetBare's bare header: the class None goes on the header's
// auxiliary list and Layer-1 becomes its first member, both made active. Indexes run header #1,
// None #2, Layer-1 #3.
void SimDocument::Reset() {
    ResetBare();
    SimDrawObject* klass = NewObject(kClassDef);
    AppendAux(fHeader, klass);
    SetName(klass, "None");
    // The class takes its own index, as do the header and the layer, so none of the three names a
    // class that does not exist.
    fDefaultClass = fActiveClass = klass->internalIndex;
    klass->classIndex = fDefaultClass;
    fHeader->classIndex = fDefaultClass;
    fActiveLayer = NewObject(kLayer);
    fActiveLayer->classIndex = fDefaultClass;
    AppendMember(fHeader, fActiveLayer);
    SetName(fActiveLayer, "Layer-1");
    HXValueBlock type{};
    // Written through WriteNumber so the block carries the 16-bit tag that VariableKind expects
    // for variable 154.
    WriteNumber(type, 1, 1);
    fActiveLayer->variables[154] = type;
}

// Empties the document down to a new header with no class and no layer; Reset then adds those.
void SimDocument::ResetBare() {
    // The host's records of wall and mesh calls follow its own document; a document opened over
    // it resets only what it holds.
    if (fUserDocument) {
        ResetWalls();
        GetMeshes().Reset();
    }
    // Shared by every document, so each reset of any document gets an epoch no other reset had.
    static uint64_t epochs = 0;
    fEpoch = ++epochs;
    filePath.clear();
    // Records' blocks are the handle store's: a host reset has taken them already (the store
    // then answers false), a document reset alone gives them back here.
    if (!fAuxData.empty())
        for (SimDrawObject* record : fAuxData) SimHost::Get().DisposeHandle(record->block);
    fAuxData.clear();
    fAuxNotes.clear();
    fAuxMisuses.clear();
    ClearStore();
    ClearHandleIndex();
    fNames.clear();
    fIndexes.clear();
    fNextIndex = 1;
    fEnteredGroup = nullptr;
    fDefaults = SimAttributes{};
    fActiveClass = 0;
    fProgramVariables.clear();
    // Each program variable starts as zero bytes at its width; 152 is then set to the double 1.0.
    for (int16_t v : {11, 16, 163, 169, 170, 250, 251, 506, 507, 550, 9872})
        fProgramVariables[v].assign(ProgramVariableSize(v), 0);
    const double unit = 1.0;
    fProgramVariables[152].resize(8);
    std::memcpy(fProgramVariables[152].data(), &unit, 8);
    version[0] = 13;
    version[1] = 0;
    version[2] = 0;
    passCalls.clear();
    fFaces.clear();
    fTombstoneUses = 0;
    // The generation goes up rather than back to a start value, so a reset counts as a change.
    ++fGeneration;
    fRecalculating.clear();
    fRefuseNextAuxData = false;
    documentUpdates = true;

    // The class and layer set above are dropped; the header is made last so that it takes internal
    // index 1, and its class stays 0 until Reset sets one.
    fDefaultClass = fActiveClass = 0;
    fActiveLayer = nullptr;
    fHeader = NewObject(kHeader);
}

// Where new objects go: the innermost live object being recalculated, then the entered group if
// still live, then the active layer.
QNObjectHandle SimDocument::CurrentGroup() {
    for (auto it = fRecalculating.rbegin(); it != fRecalculating.rend(); ++it)
        if (!(*it)->deleted) return (*it)->Handle();
    if (fEnteredGroup && !fEnteredGroup->deleted) return fEnteredGroup->Handle();
    return ActiveLayer();
}

// A handle that is not a live layer leaves the active layer as it was.
void SimDocument::SetActiveLayer(QNObjectHandle layer) {
    if (SimDrawObject* object = Find(layer); object && object->type == kLayer) fActiveLayer = object;
}

// A default object of the kind, placed as Add places it.
QNObjectHandle SimDocument::Create(int16_t type, QNObjectHandle container) {
    SimDrawObject object;
    object.type = type;
    return Add(object, container);
}

QNObjectHandle SimDocument::Add(const SimDrawObject& geometry, QNObjectHandle container) {
    // Geometry FitsVertexCount rejects is refused before any slot is taken.
    if (!FitsVertexCount(geometry)) return nullptr;
    SimDrawObject* object = NewObject(geometry.type);
    CopyInto(object, &geometry);
    // Object variables of the given geometry are not carried in, while its definition link is.
    object->variables.clear();
    object->definition = geometry.definition;
    // A container handle that is not live counts as none. Without one, resources go on the
    // header's auxiliary list, layers into the header, and everything else into the current group,
    // the header taking it only when that group cannot be found.
    SimDrawObject* target = container ? Find(container) : nullptr;
    if (target) AppendMember(target, object);
    else if (IsNamedResource(object->type)) AppendAux(fHeader, object);
    else if (object->type == kLayer) AppendMember(fHeader, object);
    else if (SimDrawObject* group = Find(CurrentGroup())) AppendMember(group, object);
    else AppendMember(fHeader, object);
    return object->Handle();
}

// Files a copy of the geometry on a live owner's auxiliary list; a missing or deleted owner
// answers null.
QNObjectHandle SimDocument::AddAux(const SimDrawObject& geometry, SimDrawObject* owner) {
    if (!owner || owner->deleted || !FitsVertexCount(geometry)) return nullptr;
    SimDrawObject* object = NewObject(geometry.type);
    CopyInto(object, &geometry);
    object->variables.clear();
    object->definition = geometry.definition;
    AppendAux(owner, object);
    return object->Handle();
}

// The geometry and the values of `source`; the document's own fields of `copy` stay.
void SimDocument::CopyInto(SimDrawObject* copy, const SimDrawObject* source) {
    // The copy's own state is moved aside first, so the assignment can take the source whole and
    // the document's fields be put back from it.
    SimDrawObject kept = std::move(*copy);
    *copy = *source;
    // A source without a record keeps the copy's, and a short record is padded to
    // kMeshVertexOffset so the vertex count can always be read.
    copy->record = source->record.empty() ? kept.record : source->record;
    if (copy->record.size() < kMeshVertexOffset) copy->record.resize(kMeshVertexOffset, 0);
    // The record was just reassigned, so master must point at its new data.
    copy->master = copy->record.data();
    // Name and uuid are cleared, so the copy does not claim the source's entry in the name index.
    copy->name.clear();
    copy->uuid.clear();
    copy->internalIndex = kept.internalIndex;
    copy->deleted = false;
    copy->owner = nullptr;
    copy->inAux = false;
    // The copy starts outside every list; the caller links it.
    copy->prev = copy->next = copy->first = copy->last = copy->auxFirst = copy->auxLast = nullptr;
    copy->associated = nullptr;
    // A copied wall's body is found again by the duplicate; a copied mesh is a mesh of its own in
    // the call log, and its faces are new references.
    if (copy->wall) copy->wall->body.clear();
    if (copy->mesh) {
        copy->mesh->serial = 0;
        IndexFaces(copy);
    }
    if (source->internalIndex == 0) {  // a plain geometry value from a test: document defaults
        copy->attributes = kept.attributes;
        copy->classIndex = kept.classIndex;
        copy->hasMatrix = kept.hasMatrix || source->hasMatrix;
    }
}

namespace {

// Spreads the address so that its high bits reach the masked low bits the probe starts from.
size_t HandleHash(QNObjectHandle handle) {
    uint64_t x = reinterpret_cast<uintptr_t>(handle);
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    return static_cast<size_t>(x);
}

// The entry of the recent look-ups for a handle: objects lie a fixed stride apart in the store,
// which a plain cut of the address bits would fold onto a few entries.
size_t RecentEntry(QNObjectHandle handle, size_t entries) {
    // entries must be a power of two for the mask to pick an entry.
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(handle) * 0x9E3779B97F4A7C15ull) >> 32) & (entries - 1);
}

}  // namespace

// Answers live and deleted objects alike; Find and Peek filter the deleted ones. The small table
// of recent look-ups is tried first and refreshed on every probe hit.
SimDrawObject* SimDocument::Lookup(QNObjectHandle handle) const {
    if (!handle || fHandleIndex.empty()) return nullptr;
    LookupEntry& recent = fLookups[RecentEntry(handle, fLookups.size())];
    if (recent.handle == handle) return recent.object;
    const size_t mask = fHandleIndex.size() - 1;
    // Linear probing; IndexHandle keeps the table at most half full, so an empty entry always ends
    // a miss.
    for (size_t i = HandleHash(handle) & mask;; i = (i + 1) & mask) {
        const LookupEntry& entry = fHandleIndex[i];
        if (entry.handle == handle) {
            recent = entry;
            return entry.object;
        }
        if (!entry.handle) return nullptr;
    }
}

void SimDocument::IndexHandle(QNObjectHandle handle, SimDrawObject* object) {
    // Grows when one more entry would pass half the table: the first handle makes 64 entries, 32
    // handles fit, and the 33rd doubles it to 128.
    if ((fIndexed + 1) * 2 > fHandleIndex.size()) {
        std::vector<LookupEntry> old(std::max<size_t>(64, fHandleIndex.size() * 2));
        old.swap(fHandleIndex);
        fIndexed = 0;
        // Every old entry is inserted again at its place in the bigger table; fIndexed counts up
        // anew as it goes.
        for (const LookupEntry& entry : old)
            if (entry.handle) IndexHandle(entry.handle, entry.object);
    }
    const size_t mask = fHandleIndex.size() - 1;
    size_t i = HandleHash(handle) & mask;
    while (fHandleIndex[i].handle && fHandleIndex[i].handle != handle) i = (i + 1) & mask;
    // Indexing a handle again replaces its object without counting it twice.
    if (!fHandleIndex[i].handle) ++fIndexed;
    fHandleIndex[i] = LookupEntry{handle, object};
}

void SimDocument::UnindexHandle(QNObjectHandle handle) {
    // The recent look-ups are wiped whole, since any entry might name this handle.
    fLookups.fill(LookupEntry{});
    if (fHandleIndex.empty()) return;
    const size_t mask = fHandleIndex.size() - 1;
    size_t i = HandleHash(handle) & mask;
    while (fHandleIndex[i].handle && fHandleIndex[i].handle != handle) i = (i + 1) & mask;
    // A handle not in the table leaves it unchanged.
    if (!fHandleIndex[i].handle) return;
    // Backward-shift deletion keeps every later entry of the run reachable.
    size_t hole = i;
    for (size_t j = (i + 1) & mask; fHandleIndex[j].handle; j = (j + 1) & mask) {
        const size_t home = HandleHash(fHandleIndex[j].handle) & mask;
        // An entry stays where it is when its home lies cyclically in (hole, j], as it is still
        // found from there; otherwise it moves back into the hole. Example in 64 entries: hole 62,
        // j 1, homes 63, 0 and 1 stay, home 62 moves.
        const bool between = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
        if (between) continue;
        fHandleIndex[hole] = fHandleIndex[j];
        hole = j;
    }
    fHandleIndex[hole] = LookupEntry{};
    --fIndexed;
}

void SimDocument::ClearHandleIndex() {
    fHandleIndex.clear();
    fIndexed = 0;
    fLookups.fill(LookupEntry{});
}

// Answers null for a deleted object, counting the use in fTombstoneUses.
SimDrawObject* SimDocument::Find(QNObjectHandle handle) {
    SimDrawObject* object = Lookup(handle);
    if (!object) return nullptr;
    if (object->deleted) {
        ++fTombstoneUses;
        return nullptr;
    }
    return object;
}

// As Find, but const and without counting.
SimDrawObject* SimDocument::Peek(QNObjectHandle handle) const {
    SimDrawObject* object = Lookup(handle);
    return object && !object->deleted ? object : nullptr;
}

// Seeds the recent look-ups so the next Lookup of this handle hits at once; while the handle index
// is empty Lookup reads nothing, so nothing is seeded.
QNObjectHandle SimDocument::HandOut(SimDrawObject* object) const {
    const QNObjectHandle handle = object->Handle();
    if (!fHandleIndex.empty())
        fLookups[RecentEntry(handle, fLookups.size())] = LookupEntry{handle, object};
    return handle;
}

std::vector<SimDrawObject*> SimDocument::LiveObjectsOfType(int16_t type) const {
    std::vector<SimDrawObject*> found;
    ForEachObject([&](SimDrawObject* object) {
        if (!object->deleted && object->type == type) found.push_back(object);
    });
    // Sorted by internal index, that is creation order, so the answer does not depend on where
    // objects sit in the store.
    std::sort(found.begin(), found.end(),
              [](const SimDrawObject* a, const SimDrawObject* b) { return a->internalIndex < b->internalIndex; });
    return found;
}

bool SimDocument::IsTombstone(QNObjectHandle handle) const {
    const SimDrawObject* object = Lookup(handle);
    return object && object->deleted;
}

void SimDocument::Tombstone(SimDrawObject* object, std::vector<QNObjectHandle>& definitions) {
    // A record's handle goes back to the handle store, which hands it out again: no tombstone.
    // It leaves its list and its memory: every walk below takes the next entry first.
    if (object->block) return DropAuxData(object, definitions);
    // Members and auxiliary entries go before their owner, depth first; formats and symbol
    // definitions met on the way are gathered for DeleteDependents.
    for (SimDrawObject* m = object->first; m;) {
        SimDrawObject* next = m->next;
        Tombstone(m, definitions);
        m = next;
    }
    for (SimDrawObject* a = object->auxFirst; a;) {
        SimDrawObject* next = a->next;
        Tombstone(a, definitions);
        a = next;
    }
    if (object->type == kRecordFormat || object->type == kSymbolDef) definitions.push_back(object->Handle());
    object->deleted = true;
    object->selected = false;
    // The name entry goes only if it points at this object, so another object holding the name
    // keeps it.
    if (!object->name.empty()) {
        auto it = fNames.find(object->name);
        if (it != fNames.end() && it->second == object) fNames.erase(it);
    }
    // Only the internal-index entry goes; the handle index keeps the object, so its handle
    // resolves to the tombstone.
    fIndexes.erase(object->internalIndex);
    if (object == fEnteredGroup) fEnteredGroup = nullptr;
}

// Refuses the header, objects marked keepRecord and handles that are not live.
bool SimDocument::Delete(QNObjectHandle handle) {
    SimDrawObject* object = Find(handle);
    if (!object || object == fHeader || object->keepRecord) return false;
    ++fGeneration;
    // Unlinked first, so the owner's list no longer reaches it while it and its contents are
    // tombstoned.
    Unlink(object);
    std::vector<QNObjectHandle> definitions;
    Tombstone(object, definitions);
    DeleteDependents(std::move(definitions));
    // When the active layer went, the first layer left in the header becomes active, or none if no
    // layer is left.
    if (object == fActiveLayer || (fActiveLayer && fActiveLayer->deleted)) {
        fActiveLayer = nullptr;
        for (SimDrawObject* l = fHeader->first; l; l = l->next)
            if (l->type == kLayer) {
                fActiveLayer = l;
                break;
            }
    }
    return true;
}

// A work list: each definition costs a scan of every object, and tombstoning a dependent may add
// more definitions from its own lists, so the loop runs until none remain.
void SimDocument::DeleteDependents(std::vector<QNObjectHandle> definitions) {
    while (!definitions.empty()) {
        const QNObjectHandle definition = definitions.back();
        definitions.pop_back();
        std::vector<QNObjectHandle> dependents;
        ForEachObject([&](SimDrawObject* object) {
            if (!object->deleted && object->definition == definition && (object->type == kRecord || object->type == kSymbol))
                dependents.push_back(object->Handle());
        });
        for (QNObjectHandle handle : dependents) {
            SimDrawObject* object = Peek(handle);
            if (!object) continue;  // went with an earlier one
            Unlink(object);
            Tombstone(object, definitions);
        }
    }
}

// Counts only drawing objects: header, layers, records, auxiliary records, texture parts and
// resource kinds are left out, as are deleted ones.
size_t SimDocument::ObjectCount() const {
    size_t count = 0;
    ForEachObject([&](const SimDrawObject* object) {
        if (!object->deleted && object->type != kHeader && object->type != kLayer && object->type != kAuxDataRecord &&
            object->type != kRecord && object->type != kTexturePart && !IsNamedResource(object->type))
            ++count;
    });
    return count;
}

void SimDocument::Unlink(SimDrawObject* object) {
    // A path or profile group that leaves its plug-in object is a plain group.
    object->pluginRole = SimPluginRole::kNone;
    // Without an owner there is no list to leave, though the role above is cleared all the same.
    SimDrawObject* owner = object->owner;
    if (!owner) return;
    // References to the head and tail of the list the object is in, member or auxiliary.
    SimDrawObject*& head = object->inAux ? owner->auxFirst : owner->first;
    SimDrawObject*& tail = object->inAux ? owner->auxLast : owner->last;
    if (object->prev) object->prev->next = object->next;
    else head = object->next;
    if (object->next) object->next->prev = object->prev;
    else tail = object->prev;
    object->owner = object->prev = object->next = nullptr;
    object->inAux = false;
}

// Unlinking first lets an object move from any list; Unlink also clears the auxiliary flag and the
// plug-in role, so it joins as a plain member.
void SimDocument::AppendMember(SimDrawObject* owner, SimDrawObject* object) {
    Unlink(object);
    object->owner = owner;
    object->prev = owner->last;
    if (owner->last) owner->last->next = object;
    else owner->first = object;
    owner->last = object;
}

// As AppendMember, for the auxiliary list.
void SimDocument::AppendAux(SimDrawObject* owner, SimDrawObject* object) {
    Unlink(object);
    object->owner = owner;
    object->inAux = true;
    object->prev = owner->auxLast;
    if (owner->auxLast) owner->auxLast->next = object;
    else owner->auxFirst = object;
    owner->auxLast = object;
}

void SimDocument::InsertAfter(SimDrawObject* anchor, SimDrawObject* object) {
    // An anchor in no list, or the object itself, leaves everything as it was.
    if (!anchor->owner || anchor == object) return;
    Unlink(object);
    SimDrawObject* owner = anchor->owner;
    object->owner = owner;
    // The object joins the anchor's list, member or auxiliary.
    object->inAux = anchor->inAux;
    object->prev = anchor;
    object->next = anchor->next;
    if (anchor->next) anchor->next->prev = object;
    else (anchor->inAux ? owner->auxLast : owner->last) = object;
    anchor->next = object;
}

// The copy goes right after the source in its list, or into the current group when the source is
// in none; the header is not copied.
QNObjectHandle SimDocument::Duplicate(QNObjectHandle handle) {
    SimDrawObject* source = Find(handle);
    if (!source || source == fHeader) return nullptr;
    SimDrawObject* copy = DuplicateObject(source, 0);
    if (!copy) return nullptr;
    if (source->owner) InsertAfter(source, copy);
    else AppendMember(Find(CurrentGroup()), copy);
    return copy->Handle();
}

// The copy of an object and of what its lists hold, not yet in any list.
SimDrawObject* SimDocument::DuplicateObject(SimDrawObject* source, int depth) {
    // Too deep, or refused by FitsVertexCount, answers null; a member that copies as null is left
    // out while the rest is copied.
    if (depth > kMaxDepth || !FitsVertexCount(*source)) return nullptr;
    SimDrawObject* copy = nullptr;
    // A record with a handle block is copied as a new block of the same tag and size, holding the
    // same bytes.
    if (source->block) {
        const uint64_t size = SimHost::Get().HandleSize(source->block);
        copy = MakeAuxData(source->auxTag, size);
        if (!copy) return nullptr;
        std::memcpy(*copy->block, *source->block, size);
    } else {
        copy = NewObject(source->type);
        CopyInto(copy, source);
    }
    // A wall's body and symbol breaks name its members: the copy's name the copies.
    std::unordered_map<const SimDrawObject*, SimDrawObject*> twins;
    for (SimDrawObject* m = source->first; m; m = m->next)
        if (SimDrawObject* member = DuplicateObject(m, depth + 1)) {
            AppendMember(copy, member);
            // AppendMember's Unlink cleared the role, so it is set again from the original.
            member->pluginRole = m->pluginRole;
            // Originals and their copies are paired only for walls.
            if (source->wall) twins[m] = member;
        }
    for (SimDrawObject* a = source->auxFirst; a; a = a->next)
        if (SimDrawObject* entry = DuplicateObject(a, depth + 1)) AppendAux(copy, entry);
    if (copy->wall && source->wall) {
        auto twinOf = [&twins](const SimDrawObject* original) -> SimDrawObject* {
            auto it = twins.find(original);
            return it == twins.end() ? nullptr : it->second;
        };
        // Body entries whose object was not copied are dropped.
        for (SimDrawObject* body : source->wall->body)
            if (SimDrawObject* twin = twinOf(body)) copy->wall->body.push_back(twin);
        // A break whose object is no member of the wall names nothing in the copy.
        for (SimWallBreak& b : copy->wall->breaks) {
            // Only kind 1 breaks carry a handle, in their first bytes.
            if (b.kind != 1 || b.data.size() < sizeof(QNObjectHandle)) continue;
            QNObjectHandle inserted = nullptr;
            std::memcpy(&inserted, b.data.data(), sizeof inserted);
            // Lookup, not Find, so a handle to a deleted object is still matched; one not among
            // the wall's members is written back as null.
            const SimDrawObject* twin = inserted ? twinOf(Lookup(inserted)) : nullptr;
            const QNObjectHandle handle = twin ? const_cast<SimDrawObject*>(twin)->Handle() : nullptr;
            std::memcpy(b.data.data(), &handle, sizeof handle);
        }
    }
    return copy;
}

// ---- mesh faces ---------------------------------------------------------------------------------

void SimDocument::IndexFace(SimDrawObject* mesh, size_t number) {
    // Keyed by the face's address, so faces must be indexed again whenever their vector moves; a
    // number past the faces is ignored.
    if (mesh && mesh->mesh && number < mesh->mesh->faces.size())
        fFaces[&mesh->mesh->faces[number]] = FaceEntry{mesh, number};
}

void SimDocument::IndexFaces(SimDrawObject* mesh) {
    for (size_t f = 0; f < mesh->mesh->faces.size(); ++f) IndexFace(mesh, f);
}

// Faces of deleted meshes and unknown addresses answer null; number is written only when found.
SimDrawObject* SimDocument::MeshOfFace(const void* face, size_t* number) const {
    auto it = face ? fFaces.find(face) : fFaces.end();
    if (it == fFaces.end() || it->second.mesh->deleted) return nullptr;
    if (number) *number = it->second.number;
    return it->second.mesh;
}

// Marks the face textured with the given texture; false when the face is not indexed or its mesh
// is deleted.
bool SimDocument::SetFaceTexture(const void* face, uint64_t texture) {
    size_t number = 0;
    SimDrawObject* mesh = MeshOfFace(face, &number);
    if (!mesh) return false;
    SimMeshFace& f = mesh->mesh->faces[number];
    f.textured = true;
    f.texture = texture;
    return true;
}

SimDrawObject* SimDocument::FindByName(const std::string& name) {
    // An empty name matches nothing.
    if (name.empty()) return nullptr;
    auto it = fNames.find(name);
    return it == fNames.end() ? nullptr : it->second;
}

bool SimDocument::SetName(SimDrawObject* object, const std::string& name) {
    // Names are held to 63 bytes.
    if (name.size() > 63) return false;
    // A name another object holds is refused; an object may take its own name again.
    if (SimDrawObject* holder = FindByName(name); holder && holder != object) return false;
    // The old name leaves the index first; an empty new name leaves the object out of the index.
    if (!object->name.empty()) fNames.erase(object->name);
    object->name = name;
    if (!name.empty()) fNames[name] = object;
    return true;
}

SimDrawObject* SimDocument::FindByIndex(int32_t internalIndex) {
    auto it = fIndexes.find(internalIndex);
    return it == fIndexes.end() ? nullptr : it->second;
}

SimDrawObject* SimDocument::FindClass(int32_t classIndex) {
    SimDrawObject* object = FindByIndex(classIndex);
    return object && object->type == kClassDef ? object : nullptr;
}

// Answers 0 when the header holds no class.
int32_t SimDocument::HighestClassIndex() const {
    int32_t highest = 0;
    for (SimDrawObject* a = fHeader->auxFirst; a; a = a->next)
        if (a->type == kClassDef) highest = std::max(highest, a->internalIndex);
    return highest;
}

// Answers the class of that name, making one when the name is free; a name held by an object of
// another kind answers 0, as do empty and over-long names.
int32_t SimDocument::ClassForName(const std::string& name) {
    if (name.empty() || name.size() > 63) return 0;
    if (SimDrawObject* holder = FindByName(name)) return holder->type == kClassDef ? holder->internalIndex : 0;
    SimDrawObject* klass = NewObject(kClassDef);
    // A new class belongs to the default class and is filed with the others on the header's
    // auxiliary list.
    klass->classIndex = fDefaultClass;
    AppendAux(fHeader, klass);
    SetName(klass, name);
    return klass->internalIndex;
}

// Formats and records first ask the record store; other objects, and variables it does not answer,
// come from the stored blocks.
bool SimDocument::GetVariable(SimDrawObject* object, int16_t variable, HXValueBlock* block) {
    if (!object || !block) return false;
    // Formats and records answer what they keep.
    if ((object->type == kRecordFormat || object->type == kRecord) && GetRecords().ReadObjectVariable(object, variable, *block))
        return true;
    auto it = object->variables.find(variable);
    if (it == object->variables.end()) return false;
    *block = it->second;
    return true;
}

bool SimDocument::SetVariable(SimDrawObject* object, int16_t variable, const HXValueBlock& block) {
    if (!object) return false;
    if ((object->type == kRecordFormat || object->type == kRecord) && GetRecords().WriteObjectVariable(object, variable, block))
        return true;
    // A block whose tag matches the variable's kind, or any block for an unlisted variable, is
    // stored as given. Otherwise a number is converted to a byte, 16-bit or double kind: variable
    // 101 given the double 12.7 stores the 16-bit 12, and 70000.0 is refused.
    const int32_t kind = VariableKind(variable);
    if (kind < 0 || kind == block.tag) {
        object->variables[variable] = block;
        return true;
    }
    double value = 0.0;
    if ((kind == 0 || kind == 1 || kind == 3) && ReadNumber(block, value)) {
        HXValueBlock converted{};
        if (!WriteNumber(converted, kind, value)) return false;  // out of the kind's range
        object->variables[variable] = converted;
        return true;
    }
    return false;  // a text, box or colour where another kind belongs
}

// Stores the block as given, with no record store and no kind check.
void SimDocument::PlantVariable(QNObjectHandle handle, int16_t variable, const HXValueBlock& block) {
    if (SimDrawObject* object = Find(handle)) object->variables[variable] = block;
}

// Copies the variable's full width, so out must hold that many bytes.
bool SimDocument::GetProgramVariable(int16_t variable, void* out) const {
    auto it = fProgramVariables.find(variable);
    if (it == fProgramVariables.end() || !out) return false;
    std::memcpy(out, it->second.data(), it->second.size());
    return true;
}

// Overwrites the whole width from value; an unknown variable answers false.
bool SimDocument::SetProgramVariable(int16_t variable, const void* value) {
    auto it = fProgramVariables.find(variable);
    if (it == fProgramVariables.end() || !value) return false;
    std::memcpy(it->second.data(), value, it->second.size());
    return true;
}

// One-, two- and four-byte variables read signed, so a byte 0xFF reads -1; eight-byte ones answer
// 0 here and are read with ProgramDouble.
int64_t SimDocument::ProgramValue(int16_t variable) const {
    auto it = fProgramVariables.find(variable);
    if (it == fProgramVariables.end()) return 0;
    const std::vector<uint8_t>& bytes = it->second;
    switch (bytes.size()) {
        case 1: return static_cast<int8_t>(bytes[0]);
        case 2: { int16_t v; std::memcpy(&v, bytes.data(), 2); return v; }
        case 4: { int32_t v; std::memcpy(&v, bytes.data(), 4); return v; }
        default: return 0;
    }
}

// 0.0 for variables that are not eight bytes wide.
double SimDocument::ProgramDouble(int16_t variable) const {
    double value = 0.0;
    auto it = fProgramVariables.find(variable);
    if (it != fProgramVariables.end() && it->second.size() == 8) std::memcpy(&value, it->second.data(), 8);
    return value;
}

// Reads the int16 count at kMeshCountOffset and the x, y and z doubles at the start of each
// kMeshVertexSize step; stops at the end of the record, and a count of 0 or below gives no points.
std::vector<WorldPt3> SimDocument::RecordVertices(const SimDrawObject* object) const {
    std::vector<WorldPt3> points;
    if (object->record.size() < kMeshVertexOffset) return points;
    int16_t count = 0;
    std::memcpy(&count, object->record.data() + kMeshCountOffset, 2);
    for (int16_t i = 0; i < count; ++i) {
        const size_t at = kMeshVertexOffset + static_cast<size_t>(i) * kMeshVertexSize;
        if (at + 24 > object->record.size()) break;
        WorldPt3 p;
        std::memcpy(&p.x, object->record.data() + at, 8);
        std::memcpy(&p.y, object->record.data() + at + 8, 8);
        std::memcpy(&p.z, object->record.data() + at + 16, 8);
        points.push_back(p);
    }
    return points;
}

void SimDocument::SetRecordVertices(SimDrawObject* object, const std::vector<WorldPt3>& points) {
    // At most INT16_MAX points fit the count; any beyond are dropped.
    const auto count = static_cast<int16_t>(std::min<size_t>(points.size(), INT16_MAX));
    // The record is rebuilt to exactly the header and the points.
    object->record.assign(kMeshVertexOffset + static_cast<size_t>(count) * kMeshVertexSize, 0);
    std::memcpy(object->record.data() + kMeshCountOffset, &count, 2);
    for (int16_t i = 0; i < count; ++i) {
        const size_t at = kMeshVertexOffset + static_cast<size_t>(i) * kMeshVertexSize;
        std::memcpy(object->record.data() + at, &points[i].x, 8);
        std::memcpy(object->record.data() + at + 8, &points[i].y, 8);
        std::memcpy(object->record.data() + at + 16, &points[i].z, 8);
    }
    // assign may have moved the buffer, so master is pointed at it again.
    object->master = object->record.data();
}

void SimDocument::Transform(SimDrawObject* object, const TransformMatrix& m) { Transform(object, m, 0); }

void SimDocument::Transform(SimDrawObject* object, const TransformMatrix& m, int depth) {
    using SimMath::Apply;
    // Too deep a nesting leaves the object unmoved.
    if (depth > kMaxDepth) return;
    // Scale along each axis as the length of that axis's image; radii and box sizes use them.
    const double sx = AxisLength(m.a00, m.a01), sy = AxisLength(m.a10, m.a11);
    // Matrix objects keep their points and take the new transform after their own.
    if (object->hasMatrix) {
        object->matrix = SimMath::Then(object->matrix, m);
    } else if (object->type == kLine) {
        object->start = Apply(m, object->start);
        object->end = Apply(m, object->end);
    } else if (IsBox(object->type)) {
        const WorldRect& b = object->bounds;
        // A box keeps its sides on the axes: the centre moves, the half sizes scale and the turn
        // is added to rotation. Example: a box 0..10 wide and 0..4 high under a uniform scale of 2
        // ends 0..20 by 0..8.
        const WorldPt centre = Apply(m, WorldPt{(b.top + b.bottom) / 2, (b.left + b.right) / 2});
        const double hw = (b.right - b.left) / 2 * sx, hh = (b.top - b.bottom) / 2 * sy;
        object->bounds = WorldRect{centre.y + hh, centre.x - hw, centre.y - hh, centre.x + hw};
        object->rotation += SimMath::PlanAngle(m);
    } else if (IsPolygonal(object->type)) {
        for (SimVertex& v : object->vertices) {
            v.point = Apply(m, v.point);
            // Fillet radii scale with the x axis only.
            v.radius *= sx;
        }
        // Polygonal auxiliary entries move with their owner.
        for (SimDrawObject* a = object->auxFirst; a; a = a->next)
            if (IsPolygonal(a->type)) Transform(a, m, depth + 1);
    } else if (object->type == kArc) {
        object->point = Apply(m, object->point);
        object->radiusX *= sx;
        object->radiusY *= sy;
        const double start = MappedAngle(m, object->startAngle);
        const double end = MappedAngle(m, object->startAngle + object->sweep);
        // A mirror reverses the arc's direction, so the mapped end becomes the start; the sweep is
        // kept.
        object->startAngle = SimMath::IsMirroring(m) ? end : start;
    } else if (object->type == kLocus2D) {
        object->point = Apply(m, object->point);
    } else if (object->type == kLocus3D) {
        object->point3 = Apply(m, object->point3);
    } else if (object->type == kPolygon3D) {
        for (WorldPt3& p : object->vertices3) p = Apply(m, p);
    } else if (object->type == kText) {
        object->point = Apply(m, object->point);
        object->rotation += SimMath::PlanAngle(m);
    } else if (object->type == kMesh || object->type == kSolid) {
        // Mesh and solid points live in the record, so they are read, moved and written back.
        std::vector<WorldPt3> points = RecordVertices(object);
        for (WorldPt3& p : points) p = Apply(m, p);
        SetRecordVertices(object, points);
    } else if (object->type == kGroup) {
        // Groups pass the transform down to their members; other kinds without a matrix are left
        // as they are.
        for (SimDrawObject* member = object->first; member; member = member->next) Transform(member, m, depth + 1);
    }
}

// One visit budget serves the whole walk, so a symbol tree that shows a definition many times
// still ends.
bool SimDocument::Bounds(SimDrawObject* object, WorldRect& r) {
    size_t visits = kMaxVisits;
    return Bounds(object, r, 0, visits);
}

bool SimDocument::Bounds(SimDrawObject* object, WorldRect& r, int depth, size_t& visits) {
    bool any = false;
    // False when too deep or out of budget; the caller then leaves that member out.
    if (depth > kMaxDepth || visits == 0) return false;
    --visits;
    auto add = [&](const WorldPt& p) { Unite(r, any, p.x, p.y); };
    switch (object->type) {
        case kLine: add(object->start); add(object->end); break;
        case kRectangle: case kOval: case kRoundedRect: {
            const WorldRect& b = object->bounds;
            // Only the two stored corners count; rotation plays no part.
            add(WorldPt{b.top, b.left});
            add(WorldPt{b.bottom, b.right});
            break;
        }
        case kPolygon: case kPolyline: for (const SimVertex& v : object->vertices) add(v.point); break;
        case kArc:
            // The whole ellipse, whatever the sweep.
            add(WorldPt{object->point.y + object->radiusY, object->point.x - object->radiusX});
            add(WorldPt{object->point.y - object->radiusY, object->point.x + object->radiusX});
            break;
        case kLocus2D: add(object->point); break;
        case kLocus3D: add(WorldPt{object->point3.y, object->point3.x}); break;
        case kPolygon3D: for (const WorldPt3& p : object->vertices3) add(WorldPt{p.y, p.x}); break;
        case kText: {
            // As wide as the text advances in the font the host draws it in, the line its size high.
            const double size = object->styles.empty() ? 12.0 : object->styles[0].size;
            add(object->point);
            add(WorldPt{object->point.y - size, object->point.x + TextBlockWidth(object->text, size)});
            break;
        }
        case kMesh: case kSolid: for (const WorldPt3& p : RecordVertices(object)) add(WorldPt{p.y, p.x}); break;
        default: {
            // Containers: their members (a symbol: its definition's), through the matrix.
            SimDrawObject* source = object->type == kSymbol ? Peek(object->definition) : object;
            const TransformMatrix m = MatrixOf(object);
            for (SimDrawObject* member = source ? source->first : nullptr; member; member = member->next) {
                WorldRect mr;
                if (!Bounds(member, mr, depth + 1, visits)) continue;
                // All four corners go through the matrix, so a turned member is still covered.
                add(SimMath::Apply(m, WorldPt{mr.top, mr.left}));
                add(SimMath::Apply(m, WorldPt{mr.bottom, mr.right}));
                add(SimMath::Apply(m, WorldPt{mr.top, mr.right}));
                add(SimMath::Apply(m, WorldPt{mr.bottom, mr.left}));
            }
            // A matrix object with nothing inside is bounded by its origin alone.
            if (!any && object->hasMatrix) add(WorldPt{m.yOff, m.xOff});
            break;
        }
    }
    return any;
}

TransformMatrix SimDocument::MatrixOf(SimDrawObject* object) const {
    return object && object->hasMatrix ? object->matrix : SimMath::Identity();
}

void SimDocument::SetMatrix(SimDrawObject* object, const TransformMatrix& matrix) {
    if (object->hasMatrix) object->matrix = matrix;
    else Transform(object, matrix);  // its matrix reads as the identity: the points move
}

// Adds a polygon traced from a polygon, polyline or rectangle and places it by Add; the source
// stays. A resolution below 1 counts as 1.
QNObjectHandle SimDocument::ConvertToCornerPolygon(QNObjectHandle handle, int16_t resolution) {
    const SimDrawObject* source = Find(handle);
    if (!source || !(IsPolygonal(source->type) || source->type == kRectangle)) return nullptr;
    SimDrawObject result;
    result.type = kPolygon;
    result.closed = source->type == kRectangle || source->closed;
    // An outline of more corners than the host counts is refused.
    std::vector<WorldPt> points;
    if (!TraceOutline(*source, std::max<int>(1, resolution), kMaxPolygonVertices, points)) return nullptr;
    for (const WorldPt& p : points) result.vertices.push_back(SimVertex{p});
    return Add(result);
}

// Replaces a solid by a mesh of the same points, class and attributes in the solid's place; a
// solid marked keepSolid is refused.
QNObjectHandle SimDocument::ConvertToMesh(QNObjectHandle handle) {
    SimDrawObject* solid = Find(handle);
    if (!solid || solid->type != kSolid || solid->keepSolid) return nullptr;
    SimDrawObject* mesh = NewObject(kMesh);
    mesh->classIndex = solid->classIndex;
    mesh->attributes = solid->attributes;
    SetRecordVertices(mesh, RecordVertices(solid));
    if (solid->owner) InsertAfter(solid, mesh);
    else AppendMember(Find(CurrentGroup()), mesh);
    // Deleted only after the mesh is in its place, since InsertAfter needs the solid still linked.
    Delete(handle);
    return mesh->Handle();
}

// New characters take the style of the character at the position, or of the last one when
// inserting at the end. Example: inserting at 5 in "hello" copies the style of the o.
bool SimDocument::InsertText(SimDrawObject* o, int32_t position, const char* chars, int32_t count) {
    if (!o || o->type != kText || !chars || count <= 0 || position < 0 || static_cast<size_t>(position) > o->text.size())
        return false;
    const SimCharStyle style =
        o->styles.empty() ? SimCharStyle{} : o->styles[std::min<size_t>(static_cast<size_t>(position), o->styles.size() - 1)];
    o->text.insert(static_cast<size_t>(position), chars, static_cast<size_t>(count));
    // styles stays one entry per character.
    o->styles.insert(o->styles.begin() + position, static_cast<size_t>(count), style);
    return true;
}

void SimDocument::DeleteText(SimDrawObject* o, int32_t start, int32_t count) {
    // A start at or past the end does nothing.
    if (!o || o->type != kText || start < 0 || count <= 0 || static_cast<size_t>(start) >= o->text.size()) return;
    // The count is cut at the end: start 3, count 10 in "hello" removes 2 characters.
    const size_t n = std::min<size_t>(static_cast<size_t>(count), o->text.size() - static_cast<size_t>(start));
    o->text.erase(static_cast<size_t>(start), n);
    o->styles.erase(o->styles.begin() + start, o->styles.begin() + start + static_cast<std::ptrdiff_t>(n));
}

QNObjectHandle SimDocument::CreateText(const std::string& chars, const WorldPt& origin) {
    SimDrawObject block;
    block.type = kText;
    block.text = chars;
    // One default style per character.
    block.styles.resize(chars.size());
    block.point = origin;
    return Add(block);
}

void SimDocument::DeselectAll() {
    ForEachObject([](SimDrawObject* object) { object->selected = false; });
}

QNObjectHandle SimDocument::FirstSelected() {
    // Looks only at the active layer's direct members, not inside groups.
    for (SimDrawObject* m = fActiveLayer ? fActiveLayer->first : nullptr; m; m = m->next)
        if (m->selected) return m->Handle();
    return nullptr;
}

std::vector<SimPassCall> SimDocument::CallsOf(int32_t number) const {
    std::vector<SimPassCall> calls;
    for (const SimPassCall& call : passCalls)
        if (call.number == number) calls.push_back(call);
    return calls;
}

// ---- moves --------------------------------------------------------------------------------------

bool SimDocument::WouldHoldItself(const SimDrawObject* object, const SimDrawObject* container) const {
    // The container and everything that holds it.
    std::set<const SimDrawObject*> above;
    // The climb stops after as many steps as there are objects, so an owner loop cannot hold it.
    for (const SimDrawObject* c = container; c && above.size() <= fObjectCount; c = c->owner) above.insert(c);
    // Everything the object holds or shows: its lists, and the definitions of its symbol instances.
    std::vector<const SimDrawObject*> pending{object};
    std::set<const SimDrawObject*> seen;
    while (!pending.empty()) {
        const SimDrawObject* o = pending.back();
        pending.pop_back();
        // seen keeps a symbol that shows its own container from looping.
        if (!o || !seen.insert(o).second) continue;
        if (above.count(o)) return true;
        for (const SimDrawObject* m = o->first; m; m = m->next) pending.push_back(m);
        for (const SimDrawObject* a = o->auxFirst; a; a = a->next) pending.push_back(a);
        // A symbol holds what its definition holds.
        if (o->type == kSymbol) pending.push_back(Peek(o->definition));
    }
    return false;
}

bool SimDocument::CanMove(const SimDrawObject* object, const SimDrawObject* container, bool aux) const {
    if (!object || !container || object == container) return false;
    // The header and the layers stay where the document keeps them, and so do the classes: their
    // indexes are the document's.
    if (object == fHeader || object->type == kLayer || object->type == kClassDef) return false;
    // Records and the module's auxiliary data belong on an auxiliary list.
    if (!aux && (object->block || object->type == kRecord)) return false;
    return !WouldHoldItself(object, container);
}

// ---- checks -------------------------------------------------------------------------------------

std::string SimDocument::CheckObject(const SimDrawObject* o) const {
    // Answers the first broken rule for one object, or an empty text when it keeps them all.
    const std::string id = "#" + std::to_string(o->internalIndex);
    if (!o->name.empty()) {
        auto it = fNames.find(o->name);
        // A named object must be the one its name maps to.
        if (it == fNames.end() || it->second != o) return "the name index misses " + id + " \"" + o->name + "\"";
    }
    if (!FitsVertexCount(*o)) return "a polygon of more vertices than the host counts: " + id;
    if (o->type == kLayer && (o->owner != fHeader || o->inAux)) return "a layer out of place: " + id;
    if (o->type == kClassDef && (o->owner != fHeader || !o->inAux)) return "a class definition out of place: " + id;
    if ((o->block || o->type == kRecord) && !o->inAux) return "a record outside an auxiliary list: " + id;
    if (o->block && std::find(fAuxData.begin(), fAuxData.end(), o) == fAuxData.end())
        return "an auxiliary data record the host does not hold: " + id;
    if (o->type == kRecord) {
        const SimDrawObject* format = Peek(o->definition);
        if (!format || format->type != kRecordFormat) return "a record without a live format: " + id;
        // A record keeps one value per field of its format.
        if (o->values.size() != format->formatData.fields.size()) return "a record out of step with its format: " + id;
    }
    if (o->type == kSymbol && o->definition) {
        const SimDrawObject* definition = Peek(o->definition);
        if (!definition || definition->type != kSymbolDef) return "a symbol without a live definition: " + id;
        if (WouldHoldItself(definition, o)) return "a symbol inside its own definition: " + id;
    }
    // A path or profile group must be a member group of a plug-in object.
    if (o->pluginRole != SimPluginRole::kNone &&
        (!o->owner || o->owner->type != kPlugin || o->inAux || o->type != kGroup))
        return "a path or profile group out of place: " + id;
    if (o->type == kPlugin) {
        int paths = 0, profiles = 0;
        for (const SimDrawObject* m = o->first; m; m = m->next) {
            paths += m->pluginRole == SimPluginRole::kPathGroup;
            profiles += m->pluginRole == SimPluginRole::kProfileGroup;
        }
        if (paths > 1 || profiles > 1) return "a plug-in object with two path or profile groups: " + id;
    }
    return "";
}

std::string SimDocument::CheckList(const SimDrawObject* owner, bool aux, const SimDrawObject* first,
                                   const SimDrawObject* last, size_t& reached, int depth) const {
    // reached counts each object met, which both stops a looping list and is compared with the
    // live count afterwards.
    if (depth > kMaxDepth) return "lists nested too deep under #" + std::to_string(owner->internalIndex);
    const SimDrawObject* prev = nullptr;
    for (const SimDrawObject* o = first; o; prev = o, o = o->next) {
        if (o->deleted) return "a tombstone is reachable: #" + std::to_string(o->internalIndex);
        if (o->owner != owner || o->inAux != aux) return "wrong owner of #" + std::to_string(o->internalIndex);
        // prev is the object met just before, so every back link is checked against the walk.
        if (o->prev != prev) return "broken back link at #" + std::to_string(o->internalIndex);
        if (++reached > fObjectCount) return "a list loops";
        std::string error = CheckObject(o);
        if (error.empty()) error = CheckList(o, false, o->first, o->last, reached, depth + 1);
        if (error.empty()) error = CheckList(o, true, o->auxFirst, o->auxLast, reached, depth + 1);
        if (!error.empty()) return error;
    }
    // The last object met must be the owner's tail.
    if (prev != last) return "wrong list tail under #" + std::to_string(owner->internalIndex);
    return "";
}

std::string SimDocument::CheckTree() const {
    size_t reached = 1;  // the header
    std::string error = CheckList(fHeader, false, fHeader->first, fHeader->last, reached, 0);
    if (error.empty()) error = CheckList(fHeader, true, fHeader->auxFirst, fHeader->auxLast, reached, 0);
    if (!error.empty()) return error;
    size_t live = 0, named = 0;
    ForEachObject([&](const SimDrawObject* object) {
        if (!object->deleted) {
            ++live;
            named += !object->name.empty();
        }
    });
    // Every live object must be reached from the header's lists.
    if (live != reached) return "live objects outside the tree: " + std::to_string(live - reached);
    // Each name entry must point at a live object that still has that name.
    for (const auto& [name, object] : fNames)
        if (object->deleted || object->name != name) return "name index out of step: " + name;
    if (named != fNames.size()) return "the name index holds " + std::to_string(fNames.size()) + " names for " +
                                      std::to_string(named) + " named objects";
    return CheckKindData();
}

// Wall and mesh data sit only on their kinds; a wall's body names objects of this document; a
// mesh's faces name its own vertices and each is in the face index, which holds nothing else.
std::string SimDocument::CheckKindData() const {
    struct Block {
        uintptr_t begin, end;
        size_t number;
    };
    std::vector<Block> blocks;
    blocks.reserve(fBlocks.size());
    for (size_t b = 0; b < fBlocks.size(); ++b) {
        const auto base = reinterpret_cast<uintptr_t>(fBlocks[b].get());
        blocks.push_back(Block{base, base + kObjectsPerBlock * sizeof(SimDrawObject), b});
    }
    // Sorted by address, so holds can find the block under a pointer by binary search.
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.begin < b.begin; });
    auto holds = [&](const SimDrawObject* object) {
        const auto at = reinterpret_cast<uintptr_t>(object);
        auto it = std::upper_bound(blocks.begin(), blocks.end(), at, [](uintptr_t v, const Block& b) { return v < b.begin; });
        if (it == blocks.begin()) return false;
        --it;
        // A pointer must fall inside a block on an object boundary, and its slot must be in use
        // and held.
        if (at >= it->end || (at - it->begin) % sizeof(SimDrawObject) != 0) return false;
        const size_t slot = it->number * kObjectsPerBlock + (at - it->begin) / sizeof(SimDrawObject);
        return slot < fSlots && fHeld[slot];
    };
    size_t faces = 0;
    std::string error;
    ForEachObject([&](const SimDrawObject* o) {
        if (!error.empty()) return;
        const std::string id = "#" + std::to_string(o->internalIndex);
        if (o->wall) {
            if (o->type != kWall && o->type != kSimRoundWall) error = "wall data on an object that is no wall: " + id;
            for (const SimDrawObject* body : o->wall->body)
                if (error.empty() && !holds(body)) error = "a wall's body names an object the document does not hold: " + id;
        }
        if (!o->mesh || !error.empty()) return;
        const SimMesh& mesh = *o->mesh;
        if (o->type != kMesh) error = "mesh data on an object that is no mesh: " + id;
        else if (mesh.sent.size() != mesh.vertexCount) error = "a mesh out of step with its vertex count: " + id;
        for (size_t f = 0; f < mesh.faces.size() && error.empty(); ++f) {
            const SimMeshFace& face = mesh.faces[f];
            // Written so the sum first + count is never formed, which keeps large values from
            // wrapping.
            if (face.first > mesh.indexes.size() || face.count > mesh.indexes.size() - face.first) {
                error = "a mesh face past the mesh's indexes: " + id;
                break;
            }
            for (size_t i = 0; i < face.count; ++i)
                if (mesh.indexes[face.first + i] >= mesh.vertexCount) error = "a mesh face names a vertex the mesh lacks: " + id;
            auto it = fFaces.find(&face);
            // The face index entry must name this mesh and this face's number.
            if (it == fFaces.end() || it->second.mesh != o || it->second.number != f)
                error = "the face index misses a face of " + id;
        }
        faces += mesh.faces.size();
    });
    // Faces were checked one way above; equal totals mean the index holds no faces beyond them.
    if (error.empty() && faces != fFaces.size())
        error = "the face index holds " + std::to_string(fFaces.size()) + " faces for " + std::to_string(faces);
    return error;
}

// ---- dump ---------------------------------------------------------------------------------------

namespace {

// Every text of the dump through the host's one quoting, so that a value holding quotes, a line
// break or a control byte stays one unambiguous word and the dump one line an object.
std::string Quoted(const std::string& text) { return QuoteText(text); }

// An object variable as its tag reads.
std::string VariableText(const HXValueBlock& block) {
    // One letter per tag, b, s, d, l or t, ahead of the value; a text's first payload byte is its
    // length.
    switch (block.tag) {
        case 0: return "b" + std::to_string(block.payload[0]);
        case 1: { int16_t v; std::memcpy(&v, block.payload, 2); return "s" + std::to_string(v); }
        case 3: { double v; std::memcpy(&v, block.payload, 8); return "d" + Num(v); }
        case 7: { int32_t v; std::memcpy(&v, block.payload, 4); return "l" + std::to_string(v); }
        case 8: return "t" + Quoted(std::string(reinterpret_cast<const char*>(block.payload + 1), block.payload[0]));
        default: {
            // Other tags show the tag and their first four payload bytes in hex.
            char bytes[40];
            std::snprintf(bytes, sizeof bytes, "tag%d:%02x%02x%02x%02x", block.tag, block.payload[0], block.payload[1],
                          block.payload[2], block.payload[3]);
            return bytes;
        }
    }
}

// Runs in the dump are found by comparing this text.
std::string StyleText(const SimCharStyle& s) {
    return "font" + std::to_string(s.font) + ",size" + Num(s.size) + ",style" + std::to_string(s.style) + ",color" +
           std::to_string(s.color);
}

// The attributes that differ from a new object's.
std::string ExtraAttributes(const SimAttributes& a) {
    // A default SimAttributes stands for a new object's.
    const SimAttributes d;
    std::string line;
    auto flag = [&line](bool value, bool standard, const char* name) {
        if (value != standard) line += std::string(" ") + name + "=" + (value ? "1" : "0");
    };
    flag(a.flag183, d.flag183, "a183");
    flag(a.flag195, d.flag195, "a195");
    flag(a.flag199, d.flag199, "a199");
    flag(a.flag204, d.flag204, "a204");
    flag(a.flag207, d.flag207, "a207");
    if (a.value196 != d.value196) line += " a196=" + std::to_string(a.value196);
    if (a.value203 != d.value203) line += " a203=" + std::to_string(a.value203);
    // The paired flags are shown when set, even if the value is the default.
    if (a.value184 != d.value184 || a.flags184[0] || a.flags184[1])
        line += " a184=" + std::to_string(a.value184) + "," + std::to_string(a.flags184[0]) + "," + std::to_string(a.flags184[1]);
    if (a.value185 != d.value185 || a.flags185[0] || a.flags185[1] || a.length185 != 0.0)
        line += " a185=" + std::to_string(a.value185) + "," + std::to_string(a.flags185[0]) + "," +
                std::to_string(a.flags185[1]) + "," + Num(a.length185);
    if (a.value200 != d.value200 || a.flags200[0] || a.flags200[1])
        line += " a200=" + std::to_string(a.value200) + "," + std::to_string(a.flags200[0]) + "," + std::to_string(a.flags200[1]);
    for (int i = 0; i < 3; ++i)
        if (a.points[i].x != 0.0 || a.points[i].y != 0.0)
            line += " p" + std::to_string(190 + i) + "=" + PointText(a.points[i]);
    return line;
}

}  // namespace

// Writes the object's line indented two spaces a level, then its members one level down and each
// auxiliary entry under an aux: line, two levels down.
void SimDocument::DumpObject(const SimDrawObject* o, int depth, std::string& out) const {
    if (depth > kMaxDepth) return;
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line += TypeName(o->type);
    line += " #" + std::to_string(o->internalIndex);
    // Names are kept in the ANSI code page; the dump, like everything the host writes, is UTF-8.
    if (!o->name.empty()) line += " " + Quoted(CodePageToUTF8(o->name));
    // The header and classes show no class.
    if (o->type != kHeader && o->type != kClassDef) line += " class=" + std::to_string(o->classIndex);
    if (o->selected) line += " selected";
    if (o->pluginRole == SimPluginRole::kPathGroup) line += " path";
    if (o->pluginRole == SimPluginRole::kProfileGroup) line += " profile";
    switch (o->type) {
        case kLine: line += " " + PointText(o->start) + "-" + PointText(o->end); break;
        case kRectangle: case kOval: case kRoundedRect:
            line += " box=" + PointText(WorldPt{o->bounds.top, o->bounds.left}) +
                    PointText(WorldPt{o->bounds.bottom, o->bounds.right});
            if (o->rotation != 0.0) line += " rot=" + Num(o->rotation);
            break;
        case kPolygon: case kPolyline:
            line += o->closed ? " closed" : " open";
            for (const SimVertex& v : o->vertices) {
                line += " " + PointText(v.point);
                // k and the kind follow a curve vertex, r and the radius a kind 3 one, and h a
                // hidden one.
                if (v.kind) line += "k" + std::to_string(v.kind) + (v.kind == 3 ? "r" + Num(v.radius) : "");
                if (!v.visible) line += "h";
            }
            break;
        case kArc:
            line += " c=" + PointText(o->point) + " r=" + Num(o->radiusX) + "," + Num(o->radiusY) + " start=" +
                    Num(o->startAngle) + " sweep=" + Num(o->sweep);
            break;
        case kLocus2D: line += " " + PointText(o->point); break;
        case kLocus3D: line += " " + Point3Text(o->point3); break;
        case kPolygon3D:
            line += o->closed ? " closed" : " open";
            for (const WorldPt3& p : o->vertices3) line += " " + Point3Text(p);
            break;
        case kText: {
            line += " " + Quoted(o->text) + " at " + PointText(o->point);
            if (o->rotation != 0.0 || o->rotationValue != 0) line += " rot=" + Num(o->rotation) + "," + std::to_string(o->rotationValue);
            // Runs of characters of one style: first character, count, style.
            line += " styles=";
            // Example: styles A, A, B read 0+2:A;2+1:B.
            for (size_t i = 0; i < o->styles.size();) {
                size_t n = 1;
                while (i + n < o->styles.size() && StyleText(o->styles[i + n]) == StyleText(o->styles[i])) ++n;
                line += (i ? ";" : "") + std::to_string(i) + "+" + std::to_string(n) + ":" + StyleText(o->styles[i]);
                i += n;
            }
            if (o->value263 || o->value491 || o->value507 || o->value541 != 0.0 || o->flag543)
                line += " values=" + std::to_string(o->value263) + "," + std::to_string(o->value491) + "," +
                        std::to_string(o->value507) + "," + Num(o->value541) + "," + (o->flag543 ? "1" : "0");
            if (o->width != 0.0 || o->widthMode != 0) line += " width=" + Num(o->width) + "," + std::to_string(o->widthMode);
            for (const auto& [index, value] : o->indexedValues) line += " i" + std::to_string(index) + "=" + Num(value);
            break;
        }
        case kMesh: case kSolid:
            for (const WorldPt3& p : RecordVertices(o)) line += " " + Point3Text(p);
            if (o->keepSolid) line += " kept";
            break;
        case kLayer: {
            line += " scale=" + Num(o->layerScale);
            if (o->layerDoubles[0] != 0.0 || o->layerDoubles[1] != 0.0)
                line += " doubles=" + Num(o->layerDoubles[0]) + "," + Num(o->layerDoubles[1]);
            for (const auto& [selector, values] : o->layerValues) {
                line += " l" + std::to_string(selector) + "=";
                for (size_t i = 0; i < values.size(); ++i) line += (i ? "," : "") + std::to_string(values[i]);
            }
            break;
        }
        case kClassDef: {
            const SimClassData& c = o->classData;
            line += " colors=" + std::to_string(c.colors[0]) + "," + std::to_string(c.colors[1]) + "," +
                    std::to_string(c.colors[2]) + "," + std::to_string(c.colors[3]) + " fill=" + std::to_string(c.pattern) +
                    " pen=" + std::to_string(c.penPattern) + " weight=" + std::to_string(c.lineWeight);
            if (c.useAtCreation) line += " atCreation";
            if (c.setting || c.option || c.attributeShort || c.flag)
                line += " more=" + std::to_string(c.setting) + "," + std::to_string(c.option) + "," +
                        std::to_string(c.attributeShort) + "," + (c.flag ? "1" : "0");
            if (c.marker[0] || c.marker[1] || c.marker[2])
                line += " marker=" + std::to_string(c.marker[0]) + "," + std::to_string(c.marker[1]) + "," +
                        std::to_string(c.marker[2]);
            if (!c.definitionText.empty()) line += " text=" + Quoted(c.definitionText);
            break;
        }
        case kRecordFormat: {
            const SimFormat& f = o->formatData;
            if (f.parametric) line += " parametric";
            if (!f.visible) line += " hidden";
            if (f.option) line += " option";
            line += " fields=[";
            for (size_t i = 0; i < f.fields.size(); ++i) {
                const SimField& field = f.fields[i];
                line += (i ? "; " : "") + field.name + ":" + std::to_string(field.fieldType) + "=" +
                        Quoted(field.defaultValue.DisplayText());
                if (field.firstFlag || field.secondFlag)
                    line += std::string(" flags=") + (field.firstFlag ? "1" : "0") + (field.secondFlag ? "1" : "0");
            }
            line += "]";
            break;
        }
        case kRecord: {
            const SimDrawObject* format = Peek(o->definition);
            // A record whose format is gone shows format=none.
            line += " format=" + (format ? "#" + std::to_string(format->internalIndex) + " " + Quoted(CodePageToUTF8(format->name)) : "none");
            line += " values=[";
            for (size_t i = 0; i < o->values.size(); ++i) line += (i ? "; " : "") + Quoted(o->values[i].DisplayText());
            line += "]";
            break;
        }
        case kWorksheet:
            line += " cells=[";
            for (size_t r = 0; r < o->cells.size(); ++r) {
                line += r ? "; " : "";
                for (size_t c = 0; c < o->cells[r].size(); ++c) line += (c ? "|" : "") + o->cells[r][c];
            }
            line += "]";
            break;
        case kPlugin: {
            const SimPluginObject& p = o->plugin;
            line += " definition=" + std::to_string(p.definition) + " recalculated=" + std::to_string(p.recalculations);
            if (p.styleID) line += " style=" + std::to_string(p.styleID);
            for (size_t i = 0; i < p.properties.size(); ++i) {
                const SimParameterProperties& q = p.properties[i];
                std::string flags;
                if (!q.visible) flags += ",hidden";
                if (!q.enabled) flags += ",disabled";
                if (q.boolProperty) flags += ",property";
                if (!flags.empty()) line += " parameter" + std::to_string(i + 1) + "=" + flags.substr(1);
            }
            break;
        }
        case kWall: case kSimRoundWall: line += GetWalls().Describe(*this, o); break;
        case kResource:
            line += " type=" + std::to_string(o->resourceType);
            if (!o->secondName.empty()) line += " second=" + Quoted(o->secondName);
            break;
        case kTexturePart: line += " part=" + std::to_string(o->partNumbers[0]) + "," + std::to_string(o->partNumbers[1]); break;
        case kImage:
            if (!o->sourceFile.empty()) line += " file=" + Quoted(o->sourceFile);
            break;
        case kTextureBitmap:
            if (const SimDrawObject* image = Peek(o->definition)) line += " image=#" + std::to_string(image->internalIndex);
            break;
        default: break;
    }
    if (o->type == kSymbol && o->definition) {
        if (const SimDrawObject* definition = Peek(o->definition)) line += " def=#" + std::to_string(definition->internalIndex);
    }
    if (const SimDrawObject* associated = Peek(o->associated)) line += " assoc=#" + std::to_string(associated->internalIndex);
    if (o->hasMatrix) {
        const TransformMatrix& m = o->matrix;
        line += " m=[" + Num(m.a00) + " " + Num(m.a01) + " " + Num(m.a02) + "; " + Num(m.a10) + " " + Num(m.a11) + " " +
                Num(m.a12) + "; " + Num(m.a20) + " " + Num(m.a21) + " " + Num(m.a22) + "; " + Num(m.xOff) + " " +
                Num(m.yOff) + " " + Num(m.zOff) + "]";
    }
    // Drawing attributes are shown only for kinds that draw.
    if (o->type != kHeader && o->type != kLayer && o->type != kClassDef && o->type != kAuxDataRecord &&
        o->type != kRecord && o->type != kRecordFormat && o->type != kWorksheet) {
        const SimAttributes& a = o->attributes;
        line += " colors=" + std::to_string(a.colors.fillFore) + "," + std::to_string(a.colors.fillBack) + "," +
                std::to_string(a.colors.penFore) + "," + std::to_string(a.colors.penBack) +
                " fill=" + std::to_string(a.fillPattern) + " pen=" + std::to_string(a.penPattern);
        if (a.fillByClass) line += " fillByClass";
        if (a.penByClass) line += " penByClass";
        line += ExtraAttributes(a);
    }
    // Handle blocks show their tag and size.
    if (o->block) line += " tag=" + std::to_string(o->auxTag) + " bytes=" + std::to_string(SimHost::Get().HandleSize(o->block));
    for (const auto& [variable, block] : o->variables) line += " v" + std::to_string(variable) + "=" + VariableText(block);
    out += line + "\n";
    for (const SimDrawObject* m = o->first; m; m = m->next) DumpObject(m, depth + 1, out);
    for (const SimDrawObject* a = o->auxFirst; a; a = a->next) {
        out += std::string(static_cast<size_t>(depth + 1) * 2, ' ') + "aux:\n";
        DumpObject(a, depth + 2, out);
    }
}

std::string SimDocument::Dump() const {
    std::string out;
    // The whole tree from the header down, one line an object.
    DumpObject(fHeader, 0, out);
    return out;
}

}  // namespace KorvaneSim
