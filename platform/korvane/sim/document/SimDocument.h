// The simulated host's drawing document: one tree of objects and one store per concept behind
// every selector and Korvane::ISDK slot that reaches it.
//   - A handle is the address of the object's master pointer, which points at the object's byte
//     record (meshes and CSG solids keep their vertices there: a 16-bit count at byte 136, then
//     28 bytes a vertex from byte 140, x, y and z first). A deleted object stays a tombstone
//     until the document is reset: a call naming one answers its default and is counted.
//   - The drawing header (type 32) holds the layers; containers hold members; every object has an
//     auxiliary list; named resources (class definitions, symbol definitions, record formats,
//     worksheets, ...) sit on the header's auxiliary list. An object sits in at most one list.
//   - Records (type 48) sit on their owner's auxiliary list; a record's format is its definition
//     link and its values follow the format's fields (SimFormatFields.h). Worksheets (type 18)
//     keep their cells. Plug-in objects (type 86) keep their definition's number, parameter
//     properties and style id; their parameter record is on their auxiliary list, their path and
//     profile groups and what their recalculation made are their members, their place is their
//     matrix. Deleting a format deletes its records, deleting a symbol definition its instances.
//   - Auxiliary data records sit on their owner's auxiliary list like any entry, but their handle
//     is one of the host's handle store (SimHost::NewPartitionHandle): its master pointer points at
//     a block from the host partition, so the store's size and resize calls serve them. The host
//     fills a record's first 76 bytes with a pattern of its own and checks, whenever it touches a
//     record, that the module left them alone (SimDocumentAuxData.cpp).
//   - One case-insensitive name index over every named kind; internal indexes from 1; a class is
//     a class-definition object (type 94) whose class index is its internal index.
//   - No move or placement makes a container hold itself, directly, through nested containers or
//     through the definitions of symbol instances inside it; every recursive walk is bounded.
//   - Walls and meshes keep their data in their own node (SimKindData.h): a duplicate copies it,
//     the document's reset drops it; the document indexes its meshes' face references.
//   - Attributes per object; the document defaults are copied into each new object.
//   - Geometry of the kinds the wrappers create: lines, boxes, polygons and polylines, arcs,
//     loci, 3D polygons, text blocks, symbols, matrix carriers and meshes.
// The host computes with its own point and matrix code (SimMath), never the module's.
// Polygon curves: the conversion of slot 717 traces them (SimCurves.cpp):
//   - a curve vertex spans from the previous point to the next one, where a neighbouring curve
//     vertex contributes the midpoint between the two;
//   - Bezier vertex: the quadratic Bezier of its span with the vertex as control point;
//   - cubic vertex: the quadratic Bezier of its span that passes through the vertex at its middle;
//   - arc vertex: the fillet of its radius tangent to both edges at the vertex (radius 0, or one
//     too large for the span, gives the largest that fits);
//   - radius vertex: the circular arc from the span start through the vertex to the span end.
// Each curve gives `resolution` segments; the ends of an open polyline stand as corners.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "korvane/DocumentRecords.h"
#include "korvane/HostHandle.h"
#include "korvane/HostRecords.h"
#include "korvane/TextureMapping.h"
#include "SimFormatFields.h"
#include "SimKindData.h"
#include "sdk/HXValueBlock.h"

namespace KorvaneSim {

class SimHost;

// Host object types the document knows.
namespace SimType {
constexpr int16_t kLine = 2, kRectangle = 3, kOval = 4, kPolygon = 5, kArc = 6, kLocus3D = 9, kText = 10,
                  kGroup = 11, kRoundedRect = 13, kSymbol = 15, kSymbolDef = 16, kLocus2D = 17, kWorksheet = 18,
                  kPolyline = 21,
                  kExtrude = 24, kPolygon3D = 25, kLayer = 31, kHeader = 32, kSweep = 34, kMultiExtrude = 38,
                  kMesh = 40, kRecordFormat = 47, kRecord = 48, kAuxSymbolFolder = 54, kAuxData = 57, kHatch = 66, kWall = 68, kSolid = 84,
                  kPlugin = 86, kSymbolFolder = 92, kClassDef = 94, kLineType = 96, kTile = 108, kNurbsCurve = 111,
                  kNurbsSurface = 113, kImage = 119, kGradient = 120, kViewport = 122;
// Auxiliary data records are the host's user data nodes: both type queries (1308, 238) answer 76.
constexpr int16_t kAuxDataRecord = 76;
// The document's colour palette node, which shows the class of index 0.
constexpr int16_t kColorPalette = 80;
// The sim's own types of resources: a resource of a resource type (97: a texture) on the header's
// auxiliary list, a texture's part, made on first ask and named by two numbers, and a texture
// bitmap made from an image object.
constexpr int16_t kResource = 51, kTexturePart = 52, kTextureBitmap = 53;
}

// The types drawn from their box: rectangles, ovals and rounded rectangles.
inline bool IsBox(int16_t type) {
    return type == SimType::kRectangle || type == SimType::kOval || type == SimType::kRoundedRect;
}

// A handle or pointer as the number the host's call records show.
inline int64_t PointerValue(const void* p) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(p)); }

// A number as the document's text dumps write it: a text that reads back as the value itself.
std::string Num(double value);

// The host's bytes at the head of every auxiliary data record.
constexpr uint64_t kAuxHostBytes = 76;

// Mesh record layout (the host's).
constexpr size_t kMeshCountOffset = 136;
constexpr size_t kMeshVertexOffset = 140;
constexpr size_t kMeshVertexSize = 28;

// The host counts a polygon's vertices in 16 bits (selector 72, slots 102, 107 and 157, as its
// other 16-bit counts): no polygon of the document holds more than that count can say, and every
// route that would add one more refuses.
constexpr size_t kMaxPolygonVertices = 32767;

struct SimVertex {
    WorldPt point{};
    int32_t kind = 0;
    double radius = 0.0;
    bool visible = true;
};

// Graphic attributes of an object or of the document defaults.
struct SimAttributes {
    ObjectColorRecord colors{0, 215, 0, 215};  // black and white of the colour table
    int32_t fillPattern = 1;
    int32_t penPattern = 2;
    bool fillByClass = false, penByClass = false, flag183 = false, flag195 = false, flag199 = false,
         flag204 = false, flag207 = false;
    int16_t value196 = 0;
    uint8_t value203 = 0;
    uint8_t flags184[2] = {0, 0};
    int16_t value184 = 0;
    uint8_t flags185[2] = {0, 0};
    int16_t value185 = 0;
    double length185 = 0.0;
    WorldPt points[3] = {};  // slots 190, 191, 192 (and 194 reads all three)
    int16_t value200 = 0;
    uint8_t flags200[2] = {0, 0};
};

// Per-character attributes of a text block.
struct SimCharStyle {
    int16_t font = 1;
    double size = 12.0;
    uint8_t style = 0;
    int16_t color = 0;
};

// Attributes a class definition keeps (selectors 400 to 419, slots 1524, 1525, 1718).
struct SimClassData {
    uint16_t colors[4] = {0, 215, 0, 215};
    int32_t pattern = 1;
    int32_t penPattern = 2;
    int32_t setting = 0;
    int16_t lineWeight = 1;
    int16_t marker[3] = {0, 0, 0};
    bool useAtCreation = false;
    int16_t attributeShort = 0;
    bool flag = false;
    int16_t option = 0;
    std::string definitionText;
};

// The texture of one part of an object (slots 873, 706 and 1197): a texture resource of the
// resource lists and how it lies on the part.
struct SimPartTexture {
    QNObjectHandle texture = nullptr;
    TextureMapping mapping{};
};

// The host's per-parameter properties of a plug-in object (selectors 771, 772, 1097).
struct SimParameterProperties {
    bool visible = true;
    bool enabled = true;
    bool boolProperty = false;
};

// What a plug-in object (type 86) keeps beside its geometry.
struct SimPluginObject {
    int16_t definition = 0;  // the number of its definition in the host's register
    std::vector<SimParameterProperties> properties;  // one a parameter
    int32_t styleID = 0;     // slot 1909, set by tests
    int recalculations = 0;  // events 3 sent
};

// What a member of a plug-in object stands for.
enum class SimPluginRole : int8_t { kNone, kPathGroup, kProfileGroup };

// Objects start on a cache line, and what a walk over the tree reads of one (the master pointer,
// the block, the list links, the record's size, the type and the deleted mark) shares that line.
struct alignas(64) SimDrawObject {
    // ---- kept by the document ----
    int16_t type = SimType::kPolygon;
    bool deleted = false;
    bool inAux = false;              // in the owner's auxiliary list, not its members
    uint32_t auxTag = 0;             // auxiliary data records: the tag
    uint8_t* master = nullptr;       // the handle is &master; *handle is the record
    // Auxiliary data records: the handle store's handle, which is the record's handle.
    HXHandle block = nullptr;
    SimDrawObject* first = nullptr;  // members
    SimDrawObject* next = nullptr;
    SimDrawObject* auxFirst = nullptr;
    std::vector<uint8_t> record;
    bool keepRecord = false;         // a record the host keeps: it refuses to delete or remove it
    SimDrawObject* owner = nullptr;  // the object whose list holds this one
    SimDrawObject* prev = nullptr;
    SimDrawObject* last = nullptr;
    SimDrawObject* auxLast = nullptr;

    // Geometry by kind.
    std::vector<SimVertex> vertices;  // polygons and polylines
    bool closed = false;              // a new polygon is open until told otherwise
    WorldRect bounds{};               // boxes (rectangles, ovals, rounded rectangles)
    double rotation = 0.0;            // boxes and text blocks, degrees
    WorldPt start{}, end{};           // lines
    WorldPt point{};                  // 2D loci; arc centres; text origins
    WorldPt3 point3{};                // 3D loci
    std::vector<WorldPt3> vertices3;  // 3D polygons
    double radiusX = 0.0, radiusY = 0.0, startAngle = 0.0, sweep = 360.0;  // arcs
    std::string text;                 // ANSI code-page bytes, one a character
    std::vector<SimCharStyle> styles; // one per character
    int16_t rotationValue = 0, value263 = 0, value491 = 0, value507 = 0, widthMode = 0;
    double value541 = 0.0, width = 0.0;
    bool flag543 = false;
    std::map<int16_t, double> indexedValues;
    bool hasMatrix = false;           // symbols, extrudes, sweeps, NURBS, plug-in objects, viewports
    TransformMatrix matrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    bool keepSolid = false;           // a CSG solid that ConvertToMesh refuses
    // Layers.
    double layerScale = 1.0;
    double layerDoubles[2] = {0.0, 0.0};  // requests 1000/1002 and 1001/1003
    std::map<int32_t, std::vector<int64_t>> layerValues;  // other stored layer selectors
    // Identity, naming and state.
    std::string name;
    int32_t internalIndex = 0;
    int32_t classIndex = 0;
    bool selected = false;
    bool locked = false;
    bool visible = true;
    std::string uuid;         // braced text; a copy gets none
    int32_t planarRefID = 0;
    uint32_t secondaryCode = 0;  // user data nodes: a second four-character code
    SimAttributes attributes;
    SimClassData classData;
    std::map<int16_t, HXValueBlock> variables;
    // Links: the definition of a symbol, the format of a record, the viewport associated with a
    // group.
    QNObjectHandle definition = nullptr;
    QNObjectHandle associated = nullptr;
    // Textures by part number.
    std::map<int16_t, SimPartTexture> textures;
    // Resources: the resource type and the second name; texture parts: their two numbers; images:
    // the file they were imported from; texture bitmaps: their image is `definition`.
    int16_t resourceType = 0;
    std::string secondName;
    int32_t partNumbers[2] = {0, 0};
    std::string sourceFile;
    // Record formats: their fields (the name is the object's). Records: their values, one a field
    // of their format (`definition`).
    SimFormat formatData;
    std::vector<SimFieldValue> values;
    // Worksheets: cell texts by row, every row as wide as the widest.
    std::vector<std::vector<std::string>> cells;
    // Plug-in objects, and the part a member plays in its plug-in object.
    SimPluginObject plugin;
    SimPluginRole pluginRole = SimPluginRole::kNone;
    // Walls (types 68 and 89) and meshes (type 40): their data (SimKindData.h), which goes with
    // the node: copied by a duplicate, dropped with the document.
    SimKindPart<SimWall> wall;
    SimKindPart<SimMesh> mesh;

    QNObjectHandle Handle() {
        return block ? reinterpret_cast<QNObjectHandle>(block) : reinterpret_cast<QNObjectHandle>(&master);
    }
};

// Whether the object's 2D and 3D vertices fit the host's count.
inline bool FitsVertexCount(const SimDrawObject& object) {
    return object.vertices.size() <= kMaxPolygonVertices && object.vertices3.size() <= kMaxPolygonVertices;
}

// One pass-through call as the host received it.
struct SimPassCall {
    int32_t number;  // selector, or 10000 + slot for Korvane::ISDK slots
    std::vector<int64_t> values;
};
constexpr int32_t kSlotCallBase = 10000;

class SimDocument {
public:
    // The user's document's reset also clears the host's records of wall and mesh calls; a
    // document opened over it (a document file made active for a while) resets only what it holds.
    explicit SimDocument(bool userDocument = true);

    // The file the document was read from or last written into; empty while never saved.
    std::string filePath;

    // ---- the tree ----
    // Back to a fresh document: the header, one active layer "Layer-1" of type 1 and the
    // default class "None"; tombstones and recorded calls go.
    void Reset();
    // The header alone, without class or layer: what a document file's reader builds on.
    void ResetBare();
    QNObjectHandle Header() { return fHeader->Handle(); }
    QNObjectHandle ActiveLayer() { return fActiveLayer ? fActiveLayer->Handle() : nullptr; }
    // The group new objects go into: the plug-in object whose recalculation is running (the
    // innermost), else a group a test entered, else the active layer.
    QNObjectHandle CurrentGroup();
    void EnterGroup(QNObjectHandle group) { fEnteredGroup = Live(group); }
    void SetActiveLayer(QNObjectHandle layer);

    // A new object of the type, a copy of `object`'s geometry, put into the current group (or
    // into `container`, or the header's auxiliary list for named resources), with the document
    // defaults as attributes. Returns its handle; null, adding nothing, for a polygon of more
    // vertices than the host counts.
    QNObjectHandle Add(const SimDrawObject& object, QNObjectHandle container = nullptr);
    QNObjectHandle Create(int16_t type, QNObjectHandle container = nullptr);
    // The same at the end of `owner`'s auxiliary list.
    QNObjectHandle AddAux(const SimDrawObject& object, SimDrawObject* owner);
    // The live object of a handle; null for null, foreign handles and tombstones (a tombstone
    // counts as a use).
    SimDrawObject* Find(QNObjectHandle handle);
    SimDrawObject* Live(QNObjectHandle handle) { return Find(handle); }
    // The live object of a handle without counting a tombstone: the host's own look.
    SimDrawObject* Peek(QNObjectHandle handle) const;
    // The handle of an object the store holds, as a list link hands it out; kept as a recent
    // look-up, since a walk asks next about the handle it was just given.
    QNObjectHandle HandOut(SimDrawObject* object) const;
    bool IsTombstone(QNObjectHandle handle) const;
    // Live objects of a type, in the order they were made.
    std::vector<SimDrawObject*> LiveObjectsOfType(int16_t type) const;
    // Changes whenever an object is deleted or the document is reset: what a cached look-up
    // checks before it trusts its object.
    uint64_t Generation() const { return fGeneration; }
    // Moves the generation past another document's, so a look-up cached while that one was
    // active never trusts this one.
    void AdvanceGenerationPast(uint64_t other) { fGeneration = std::max(fGeneration, other) + 1; }
    // Deletes the object with its members and auxiliary list, the records of a format among them
    // and the instances of a symbol definition among them; they stay tombstones.
    bool Delete(QNObjectHandle handle);
    // Live drawing objects: not the header, layers, named resources, records or auxiliary data.
    size_t ObjectCount() const;
    // The internal index the next object added will get: indexes only grow, so an object made after
    // this was read has this index or a higher one.
    int32_t NextInternalIndex() const { return fNextIndex; }
    size_t TombstoneUses() const { return fTombstoneUses; }
    void ForgiveTombstoneUses() { fTombstoneUses = 0; }

    // Whether the host moves `object` into `container`'s members (selectors 111 and 113) or, with
    // `aux`, onto its auxiliary list (selector 130): never the header, a layer or a class
    // definition, never an auxiliary data record into members, never into itself, and never
    // where the container would come to hold itself through a symbol's definition.
    bool CanMove(const SimDrawObject* object, const SimDrawObject* container, bool aux) const;
    // Whether placing a member holding `object`'s contents into `container` would make the
    // container hold itself (directly or through the definitions of symbol instances).
    bool WouldHoldItself(const SimDrawObject* object, const SimDrawObject* container) const;
    // The host's recalculation of a plug-in object: while it runs, what the module makes goes
    // into the object (CurrentGroup).
    void EnterRecalculation(SimDrawObject* object) { fRecalculating.push_back(object); }
    void LeaveRecalculation() {
        if (!fRecalculating.empty()) fRecalculating.pop_back();
    }

    // Lists: members or auxiliary list of `owner`; moves unlink from the old list first.
    void AppendMember(SimDrawObject* owner, SimDrawObject* object);
    void AppendAux(SimDrawObject* owner, SimDrawObject* object);
    void InsertAfter(SimDrawObject* anchor, SimDrawObject* object);
    void Unlink(SimDrawObject* object);
    SimDrawObject* Parent(SimDrawObject* object) { return object->owner; }
    // A deep copy (members and auxiliary list too), unnamed, right after the original.
    QNObjectHandle Duplicate(QNObjectHandle handle);

    // ---- auxiliary data records (Korvane::ISDK slots 252, 254, 255, 259; 941, 961, 963) ----
    // The first record of the tag on the owner's auxiliary list; null when none.
    QNObjectHandle FindAuxData(QNObjectHandle owner, uint32_t tag);
    // A new record of the tag and size (the host's bytes included) at the end of the owner's
    // auxiliary list; null for an owner that is not a live object, a size below the host's bytes,
    // or a partition without room.
    QNObjectHandle NewAuxData(QNObjectHandle owner, uint32_t tag, uint64_t size);
    // The next new record of either route is refused (null), as a host out of memory would.
    void RefuseNextAuxData() { fRefuseNextAuxData = true; }
    // Takes the record off its owner's list and disposes of its block (a removed record leaves no
    // tombstone: the store reuses its handle); naming a record the owner does not hold is a misuse.
    bool RemoveAuxData(QNObjectHandle record, QNObjectHandle owner);
    bool IsAuxData(QNObjectHandle handle) const;
    // The owner's records of every tag, in list order.
    std::vector<QNObjectHandle> AuxDataOf(QNObjectHandle owner);
    // A record's block after the host's bytes.
    std::string AuxDataBytes(QNObjectHandle record) const;
    // Slots 941, 961 and 963 as the host received them.
    void NoteAuxCall(int32_t slot, QNObjectHandle record) { fAuxNotes.push_back({slot, record}); }
    const std::vector<std::pair<int32_t, QNObjectHandle>>& AuxNotes() const { return fAuxNotes; }
    // What the module did wrong with records since the last take.
    std::vector<std::string> TakeAuxMisuses() { return std::exchange(fAuxMisuses, {}); }
    // Checks the host bytes and disposes of every record, as closing the document would.
    void CloseAuxData();

    // ---- names and indexes ----
    SimDrawObject* FindByName(const std::string& name);
    // False when another object holds the name (compared without case) or it is too long.
    bool SetName(SimDrawObject* object, const std::string& name);
    SimDrawObject* FindByIndex(int32_t internalIndex);
    // Classes: class-definition objects.
    SimDrawObject* FindClass(int32_t classIndex);
    int32_t DefaultClass() const { return fDefaultClass; }
    int32_t ActiveClass() const { return fActiveClass; }
    void SetActiveClass(int32_t index) { fActiveClass = index; }
    void SetDefaultClass(int32_t index) { fDefaultClass = index; }
    int32_t HighestClassIndex() const;
    // The index of the class of that name, made when no object bears the name; 0 when an object
    // of another kind holds it.
    int32_t ClassForName(const std::string& name);

    // ---- attributes, variables, program variables ----
    SimAttributes& Defaults() { return fDefaults; }
    // Typed object variables: a read answers false and leaves the block as preset when unset.
    bool GetVariable(SimDrawObject* object, int16_t variable, HXValueBlock* block);
    bool SetVariable(SimDrawObject* object, int16_t variable, const HXValueBlock& block);
    // Tests: a value with whatever tag they like.
    void PlantVariable(QNObjectHandle handle, int16_t variable, const HXValueBlock& block);
    // Program variables of known size; false for others.
    bool GetProgramVariable(int16_t variable, void* out) const;
    bool SetProgramVariable(int16_t variable, const void* value);
    double ProgramDouble(int16_t variable) const;
    // A program variable of 1, 2 or 4 bytes as a signed number; 0 for others.
    int64_t ProgramValue(int16_t variable) const;
    // Selector 174: the host's document updates are on or off (one switch, not counted).
    bool documentUpdates = true;

    // ---- geometry ----
    // Applies an affine map (row vectors, as TransformMatrix) to the object's geometry; matrix
    // carriers compose it into their matrix; containers pass it to their members.
    void Transform(SimDrawObject* object, const TransformMatrix& matrix);
    bool Bounds(SimDrawObject* object, WorldRect& bounds);
    // The matrix the object reports: its own, else the identity.
    TransformMatrix MatrixOf(SimDrawObject* object) const;
    void SetMatrix(SimDrawObject* object, const TransformMatrix& matrix);
    // Mesh and solid vertices in the byte record.
    void SetRecordVertices(SimDrawObject* object, const std::vector<WorldPt3>& points);
    std::vector<WorldPt3> RecordVertices(const SimDrawObject* object) const;
    // Slot 717.
    QNObjectHandle ConvertToCornerPolygon(QNObjectHandle handle, int16_t resolution);
    // Selector 344.
    QNObjectHandle ConvertToMesh(QNObjectHandle handle);

    // Text blocks: characters in at a position (each taking the style of the one it follows);
    // false for a bad position or no characters. Deleting clips the run to the text.
    bool InsertText(SimDrawObject* text, int32_t position, const char* chars, int32_t count);
    void DeleteText(SimDrawObject* text, int32_t start, int32_t count);
    QNObjectHandle CreateText(const std::string& chars, const WorldPt& origin);

    // ---- selection ----
    void DeselectAll();
    QNObjectHandle FirstSelected();

    // ---- host version (selector 280) ----
    uint8_t version[3] = {13, 0, 0};

    // ---- recorded pass-through calls ----
    std::vector<SimPassCall> passCalls;
    void Record(int32_t number, std::vector<int64_t> values) { passCalls.push_back({number, std::move(values)}); }
    std::vector<SimPassCall> CallsOf(int32_t number) const;

    // ---- checks and dump ----
    // Every object in one list, parents consistent, no tombstone reachable; every live named
    // object once in the name index and nothing else there; records, auxiliary data records and
    // named resources where they belong, with live formats and definitions; no container that
    // holds itself; "" when sound.
    std::string CheckTree() const;
    // One line an object, the tree from the header in list order.
    std::string Dump() const;

    // ---- mesh faces ----
    // A face reference (slot 1676) is the address of the face in its mesh's data; the document
    // indexes the faces of its meshes, as it indexes handles and names, so slot 212 finds one.
    void IndexFace(SimDrawObject* mesh, size_t number);
    // The live mesh that holds the face, and the face's number in it; null for any other pointer.
    SimDrawObject* MeshOfFace(const void* face, size_t* number) const;
    // Slot 212 on a face reference: false when it names no face of a live mesh.
    bool SetFaceTexture(const void* face, uint64_t texture);

    // Unique to this document until its next reset, across every document made: what a mesh-data
    // object checks before it trusts the node it was made for.
    uint64_t Epoch() const { return fEpoch; }

    // Stores of the host beside the tree that name its objects, and why none is a second home of
    // object data:
    //   - SimResourceLists keeps the handles a resource list was built from; it looks each up in
    //     the active document when read, so a deleted or foreign handle answers nothing, and every
    //     host reset empties the lists.
    //   - SimToolHost::createdObjects and SimWalls::prepared are records of handles the host gave
    //     out or received, for tests to compare; no call follows them.
    //   - The update supports' last selection is compared with the selection now, never followed.

private:
    // The document file's reader and writer (SimDocumentFile.cpp).
    friend class SimDocumentFile;

    SimDrawObject* NewObject(int16_t type, HXHandle block = nullptr);
    // Marks the object and everything in its lists deleted; the formats and symbol definitions
    // among them are noted in `definitions`.
    void Tombstone(SimDrawObject* object, std::vector<QNObjectHandle>& definitions);
    // An unlinked auxiliary data record with a fresh block of the host partition; null without room.
    SimDrawObject* MakeAuxData(uint32_t tag, uint64_t size);
    // Takes the record out of the document and gives its block back to the handle store.
    void DropAuxData(SimDrawObject* record, std::vector<QNObjectHandle>& definitions);
    void CheckAuxHostBytes(const SimDrawObject* record);
    void CheckAuxHostBytesOf(const SimDrawObject* owner);
    void DumpObject(const SimDrawObject* object, int depth, std::string& out) const;
    std::string CheckList(const SimDrawObject* owner, bool aux, const SimDrawObject* first,
                          const SimDrawObject* last, size_t& reached, int depth) const;
    std::string CheckObject(const SimDrawObject* object) const;
    bool Bounds(SimDrawObject* object, WorldRect& bounds, int depth, size_t& visits);
    void Transform(SimDrawObject* object, const TransformMatrix& matrix, int depth);
    SimDrawObject* DuplicateObject(SimDrawObject* source, int depth);
    // The objects that name a deleted definition (records of a format, instances of a symbol
    // definition) go with it.
    void DeleteDependents(std::vector<QNObjectHandle> definitions);
    void CopyInto(SimDrawObject* copy, const SimDrawObject* source);

    // The object a handle names, deleted or not; null for a handle the store does not hold. The
    // handle is looked up in an index of the store's handles (open addressing: one probe line for
    // most look-ups), never followed; recent look-ups are kept in a small direct-mapped table,
    // since a walk asks for one handle several times in a row.
    SimDrawObject* Lookup(QNObjectHandle handle) const;
    void IndexHandle(QNObjectHandle handle, SimDrawObject* object);
    void UnindexHandle(QNObjectHandle handle);
    void ClearHandleIndex();
    struct LookupEntry {
        QNObjectHandle handle = nullptr;
        SimDrawObject* object = nullptr;
    };
    std::vector<LookupEntry> fHandleIndex;  // a power of two long, at most half full
    size_t fIndexed = 0;
    mutable std::array<LookupEntry, 256> fLookups{};

    // The store: objects live in blocks of kObjectsPerBlock taken in order, so objects made one
    // after the other lie side by side, as a walk meets them when the document was read from its
    // file; the slot of a removed auxiliary data record is taken again.
    static constexpr size_t kObjectsPerBlock = 64;
    SimDrawObject& SlotObject(size_t slot) const {
        return fBlocks[slot / kObjectsPerBlock][slot % kObjectsPerBlock];
    }
    template <class Visit>
    void ForEachObject(Visit visit) const {
        for (size_t slot = 0; slot < fSlots; ++slot)
            if (fHeld[slot]) visit(&SlotObject(slot));
    }
    // A slot for the next new object, from a new block when every one is taken; throws when out
    // of memory, changing nothing.
    size_t ReserveSlot();
    void ReleaseSlot(SimDrawObject* object);
    void ClearStore();
    std::vector<std::unique_ptr<SimDrawObject[]>> fBlocks;
    std::map<uintptr_t, size_t> fBlockAt;  // block by the address it starts at
    std::vector<bool> fHeld;  // by slot
    std::vector<size_t> fFreeSlots;
    size_t fSlots = 0;        // slots taken from the blocks so far
    size_t fObjectCount = 0;  // objects the store holds, tombstones included

    bool fRefuseNextAuxData = false;
    // Names ignore ASCII case and end at a zero, as the host compares them; hashed, so that a
    // lookup costs the same however many names the document holds.
    struct NameHash {
        size_t operator()(const std::string& name) const;
    };
    struct NameEqual {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    std::unordered_map<std::string, SimDrawObject*, NameHash, NameEqual> fNames;
    std::map<int32_t, SimDrawObject*> fIndexes;
    // Face references of the meshes this document holds (tombstones' too, until the reset).
    struct FaceEntry {
        SimDrawObject* mesh = nullptr;
        size_t number = 0;
    };
    std::unordered_map<const void*, FaceEntry> fFaces;
    void IndexFaces(SimDrawObject* mesh);
    std::string CheckKindData() const;
    uint64_t fEpoch = 0;
    int32_t fNextIndex = 1;
    SimDrawObject* fHeader = nullptr;
    SimDrawObject* fActiveLayer = nullptr;
    SimDrawObject* fEnteredGroup = nullptr;
    int32_t fDefaultClass = 0;
    int32_t fActiveClass = 0;
    SimAttributes fDefaults;
    std::map<int16_t, std::vector<uint8_t>> fProgramVariables;
    mutable size_t fTombstoneUses = 0;
    uint64_t fGeneration = 0;
    bool fUserDocument = true;
    std::vector<SimDrawObject*> fRecalculating;  // plug-in objects inside their event 3, innermost last
    std::vector<SimDrawObject*> fAuxData;  // live auxiliary data records
    std::vector<std::pair<int32_t, QNObjectHandle>> fAuxNotes;
    std::vector<std::string> fAuxMisuses;
};

// The active document: the user's, or a document file opened over it until that one ends
// (SimDocumentFile.h).
SimDocument& GetDocument();
SimDocument& UserDocument();
SimDocument* OpenedDocument();
// Makes `opened` (null: none) the active document over the user's.
void SetOpenedDocument(SimDocument* opened);

// The corner points that trace a polygon's curves (SimCurves.cpp). With a limit: false, having
// traced no further than it, when the outline has more points.
std::vector<WorldPt> TraceOutline(const SimDrawObject& object, int segments);
bool TraceOutline(const SimDrawObject& object, int segments, size_t limit, std::vector<WorldPt>& points);

// Serves the document's selectors on `host` (part of the host's defaults).
void InstallDocument(SimHost& host);
// Back to a fresh document.
void ResetDocument();
// The names wave-one callers know.
inline void InstallPolygons(SimHost& host) { InstallDocument(host); }
void ResetPolygons();

}  // namespace KorvaneSim
