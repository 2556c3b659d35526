/*
 * Builds the freezer tests' standard document by adding objects, records, textures and a mesh
 * straight into the simulated host's process-wide stores (document, records, meshes, resource
 * lists), reached through their Get functions. Small helpers wrap those stores: they add a 2D
 * locus or line to a container, set a short or Boolean object variable, parse a field value from
 * text and make a texture mapping. BuildStandardDocument adds everything in one fixed order and
 * returns the handles it made, so tests can reach each object. AddPlainObjects only pads the
 * active layer with loci and lines.
 */
#include "StandardDocument.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "SimDocument.h"
#include "SimMeshes.h"
#include "SimRecords.h"
#include "SimResourceLists.h"
#include "sdk/TXGenericArray.h"

using namespace KorvaneSim;
namespace T = KorvaneSim::SimType;

namespace {

SimDocument& Doc() { return GetDocument(); }
// Dereferences Find's result directly, so the handle must be one the document holds.
SimDrawObject& Obj(QNObjectHandle handle) { return *Doc().Find(handle); }

// Writes the int16 into a zeroed value block under tag 1; the remaining payload bytes stay zero,
// and any earlier value of that variable is replaced.
void SetShortVariable(QNObjectHandle object, int16_t variable, int16_t value) {
    HXValueBlock block{};
    std::memcpy(block.payload, &value, sizeof value);
    block.tag = 1;
    Obj(object).variables[variable] = block;
}

// The Boolean form stores a single payload byte, 1 or 0, under tag 0.
void SetBoolVariable(QNObjectHandle object, int16_t variable, bool value) {
    HXValueBlock block{};
    block.payload[0] = value ? 1 : 0;
    block.tag = 0;
    Obj(object).variables[variable] = block;
}

// Adds a copy of `object` as a member of `container` and answers the new handle.
QNObjectHandle AddIn(QNObjectHandle container, SimDrawObject object) { return Doc().Add(object, container); }

// Takes x before y but writes WorldPt{y, x}, the brace order this point type uses (the uv below is
// likewise written v then u). For example, Locus(c, 1.5, -2.25) stores x 1.5 and y -2.25.
QNObjectHandle Locus(QNObjectHandle container, double x, double y) {
    SimDrawObject o;
    o.type = T::kLocus2D;
    o.point = WorldPt{y, x};
    return AddIn(container, o);
}

// Swaps the coordinates the same way for both ends.
QNObjectHandle Line(QNObjectHandle container, double x1, double y1, double x2, double y2) {
    SimDrawObject o;
    o.type = T::kLine;
    o.start = WorldPt{y1, x1};
    o.end = WorldPt{y2, x2};
    return AddIn(container, o);
}

// FromText's result is dereferenced, so the text must parse for the field type; here code 1 goes
// with "0" and "3", code 3 with decimals, code 4 with free text.
SimFieldValue Value(int32_t fieldType, const std::string& text) { return *SimFieldValue::FromText(fieldType, text); }

// Every member is fixed except the translation (seed, -seed, 0.5) and scale2D = 1.5 + seed.
// Mapping(0.0) therefore gives scale 1.5 and Mapping(2.0) gives 3.5, so the two textured parts
// differ.
TextureMapping Mapping(double seed) {
    TextureMapping m{};
    m.originOrient = TransformMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1, seed, -seed, 0.5};
    m.initialized = 1;
    m.paramSpaceKind = 2;
    m.offset2D = WorldPt{0.25, -0.75};
    m.scale2D = 1.5 + seed;
    m.rotation2D = 30.0;
    m.radius = 500.0;
    m.flipTexture = 1;
    m.repeatH = 1;
    m.repeatV = 0;
    m.useWorldZ = 0;
    m.autoAlignPlanar = 1;
    m.autoAlignPlanarLongestEdge = 0;
    return m;
}

}  // namespace

// Expects the simulated host's fresh document. The first layer is whichever is active, and both
// classes are found by name through ClassForName.
StandardDocument BuildStandardDocument() {
    StandardDocument d;
    SimDocument& doc = Doc();
    SimRecords& records = GetRecords();
    d.layer = doc.ActiveLayer();
    const int32_t walls = doc.ClassForName("Walls");
    const int32_t furnitureClass = doc.ClassForName("Furniture-Class");

    // Nested groups.
    d.outerGroup = doc.Create(T::kGroup, d.layer);
    // The inner group is created inside the outer one, so the locus added to it sits two levels
    // below the layer.
    d.innerGroup = doc.Create(T::kGroup, d.outerGroup);
    Locus(d.innerGroup, -4.0, 8.0);
    Line(d.outerGroup, 1.0, 1.0, 2.0, 3.0);

    // A locus with a record of two fields.
    d.locus = Locus(d.layer, 1.5, -2.25);
    // The format gets Note, Count and Description in that order, which is why values[0] and
    // values[1] below are Note and Count.
    d.recordFormat = records.CreateFormat("Tags");
    records.AddField(d.recordFormat, "Note", Value(4, "none"), false);
    records.AddField(d.recordFormat, "Count", Value(1, "0"), false);
    // A text too long for a string's own room: it needs a block of the host partition. The host
    // keeps it in UTF-8; the module reads "caf\xE9" in code page 1252.
    records.AddField(d.recordFormat, "Description",
                     Value(4, "A description long enough to need a block of the host's memory partition: "
                              "tab\t, \"quotes\", non-ASCII caf\xC3\xA9 and more words to pass 110 characters."),
                     false);
    d.record = records.CreateRecord(d.recordFormat, d.locus);
    records.Record(d.record)->values[0] = Value(4, "first \\ note");
    records.Record(d.record)->values[1] = Value(1, "3");

    d.line = Line(d.layer, 0.0, 0.0, 10.0, 5.0);
    Obj(d.line).classIndex = walls;
    // Four distinct colour indices, so each slot can be told apart after a round trip.
    Obj(d.line).attributes.colors = ObjectColorRecord{3, 5, 7, 9};

    SimDrawObject polygon;
    polygon.type = T::kPolygon;
    polygon.closed = true;
    // The third vertex spells out its other members; its trailing false gives the one hidden edge.
    polygon.vertices = {{WorldPt{0, 0}}, {WorldPt{0, 4}}, {WorldPt{3, 4}, 0, 0.0, false}, {WorldPt{3, 0}}};
    d.polygon = AddIn(d.layer, polygon);
    Obj(d.polygon).attributes.penByClass = true;

    SimDrawObject polyline;
    polyline.type = T::kPolyline;
    polyline.closed = false;
    // The second member runs from 0 to 4, one value per vertex, and only the fourth vertex adds
    // 0.5. This covers every vertex kind once.
    polyline.vertices = {{WorldPt{0, 0}, 0}, {WorldPt{2, 1}, 1}, {WorldPt{3, 4}, 2},
                         {WorldPt{1, 6}, 3, 0.5}, {WorldPt{-1, 8}, 4}};
    d.polyline = AddIn(d.layer, polyline);
    Obj(d.polyline).attributes.fillByClass = true;
    Obj(d.polyline).classIndex = furnitureClass;

    SimDrawObject polygon3D;
    polygon3D.type = T::kPolygon3D;
    polygon3D.closed = true;
    polygon3D.vertices3 = {{0, 0, 0}, {1, 0, 0.5}, {1, 1, 1}, {0, 1, 1.5}};
    d.polygon3D = AddIn(d.layer, polygon3D);
    d.oak = GetResourceLists().AddResource(kTextureResourceType, "Oak");
    d.steel = GetResourceLists().AddResource(kTextureResourceType, "Steel");
    // Only parts 3 and 5 carry textures, each with its own resource and mapping.
    Obj(d.polygon3D).textures[3] = SimPartTexture{d.oak, Mapping(0.0)};
    Obj(d.polygon3D).textures[5] = SimPartTexture{d.steel, Mapping(2.0)};

    // A mesh of triangles and a quad in three parts, with UVs, normals, smoothing 2, a crease
    // angle and a textured face, filled through the host's mesh-data object.
    Korvane::IMeshData* data = nullptr;
    // Create answers the mesh handle and sets `data` to the host's mesh-data object; it is filled
    // below and released only after FinishMesh.
    d.mesh = GetMeshes().Create(&data);
    const WorldPt3 positions[5] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0.5}, {0, 2, 0.5}, {1, 3, 1}};
    for (uint64_t i = 0; i < 5; ++i) {
        // u runs 0, 0.25, … up to 1.0 at vertex 4, and v stays 0.5.
        const WorldPt uv{0.25 * static_cast<double>(i), 0.5};  // v, then u
        // Each normal tilts by a further -0.1 in its second component per index.
        const WorldPt3 normal{0, -0.1 * static_cast<double>(i), 1};
        data->SetVertexPosition(i, &positions[i]);
        data->SetVertexUV(i, &uv);
        data->SetVertexNormal(i, &normal);
    }
    data->SetSmoothing(2);
    data->SetCreaseAngle(35.5);
    Korvane::MeshPartRef parts[3];
    for (int32_t p = 0; p < 3; ++p) {
        const int32_t texture = 40 + p;
        // The three parts carry textures 40, 41 and 42, each passed to AddPart by pointer.
        parts[p] = data->AddPart(&texture);
    }
    // Two triangles and a quad, all indexing the five vertices set above.
    const std::vector<std::vector<int64_t>> faces = {{0, 1, 2}, {0, 2, 3}, {3, 2, 4, 0}};
    for (size_t f = 0; f < faces.size(); ++f) {
        TXGenericArray indexes;
        for (int64_t index : faces[f]) indexes.Append(index);
        void* face = GetMeshes().AddFace(d.mesh, &indexes);
        // Faces are added in loop order, so face f gets part f; the second face also gets texture
        // 7 through the document.
        data->SetFacePart(f, parts[f]);
        if (f == 1) doc.SetFaceTexture(face, 7);
    }
    // The mesh is finished before the data object is released, and `data` is not touched
    // afterwards.
    data->FinishMesh(true);
    data->Release();

    // The document's auxiliary list: symbol definitions in a folder list and a nested folder.
    d.folderList = doc.Create(T::kAuxSymbolFolder);
    d.chair = doc.Create(T::kSymbolDef);
    doc.SetName(&Obj(d.chair), "Chair");
    // The chair joins the folder list before the Furniture folder, which gives the list its member
    // order.
    doc.AppendMember(&Obj(d.folderList), &Obj(d.chair));
    Line(d.chair, 0.0, 0.0, 1.0, 0.0);
    Locus(d.chair, 0.5, 0.5);
    // Variables 125 and 126 receive the shorts 2 and 1, and 127 a Boolean true.
    SetShortVariable(d.chair, 125, 2);
    SetShortVariable(d.chair, 126, 1);
    SetBoolVariable(d.chair, 127, true);
    d.furniture = doc.Create(T::kSymbolFolder);
    doc.SetName(&Obj(d.furniture), "Furniture");
    doc.AppendMember(&Obj(d.folderList), &Obj(d.furniture));
    d.table = doc.Create(T::kSymbolDef);
    doc.SetName(&Obj(d.table), "Table");
    doc.AppendMember(&Obj(d.furniture), &Obj(d.table));
    Locus(d.table, 0.0, 0.0);

    // An auxiliary-data container holding a format whose two fields differ only in case (the
    // host's field adder refuses that; set here directly).
    d.auxData = doc.Create(T::kAuxData);
    d.setupFormat = records.CreateFormat("Setup");
    doc.AppendMember(&Obj(d.auxData), &Obj(d.setupFormat));
    records.AddField(d.setupFormat, "Width", Value(3, "2.5"), false);
    records.AddField(d.setupFormat, "Label", Value(4, "left"), false);
    SimFormat* setup = records.Format(d.setupFormat);
    // Appended straight to the field list, past AddField, which refuses a name equal but for case.
    // "width" becomes the third field, of type 4, with default "later one".
    setup->fields.push_back(SimField{"width", 4, Value(4, "later one"), false, false, false});
    // Marks the format's name index stale after the direct push_back.
    setup->nameIndexValid = false;

    // A rotated and scaled symbol.
    SimDrawObject symbol;
    symbol.type = T::kSymbol;
    symbol.definition = d.chair;
    symbol.hasMatrix = true;
    // c is about 1.732 and s is 1: a 30-degree rotation scaled by 2, with z also scaled by 2 and
    // the origin moved to (12, -3).
    const double c = 2.0 * std::cos(M_PI / 6), s = 2.0 * std::sin(M_PI / 6);
    symbol.matrix = TransformMatrix{c, s, 0, -s, c, 0, 0, 0, 2, 12.0, -3.0, 0};
    d.symbol = AddIn(d.layer, symbol);

    // A plug-in object: its parameter record (of a parametric format) on its auxiliary list.
    SimDrawObject plugin;
    plugin.type = T::kPlugin;
    plugin.hasMatrix = true;
    plugin.matrix = TransformMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 5.0, 6.0, 0};
    d.plugin = AddIn(d.layer, plugin);
    const QNObjectHandle pluginFormat = records.CreateFormat("FreezerObject");
    records.Format(pluginFormat)->parametric = true;
    records.AddField(pluginFormat, "Length", Value(3, "1.5"), false);
    // Attaches the parametric format's record to the plug-in object; its single field Length
    // defaults to 1.5.
    records.CreateRecord(pluginFormat, d.plugin);
    Line(d.plugin, 0.0, 0.0, 1.5, 0.0);  // a member, never frozen

    d.unclassed = Locus(d.layer, 9.0, 9.0);
    // 9999 is an index that no class lookup above produced.
    Obj(d.unclassed).classIndex = 9999;

    // The second layer.
    SimDrawObject sheet;
    sheet.type = T::kLayer;
    // Added without a container, the sheet becomes the second layer; variable 154 set to 2 is what
    // makes it a layer of type 2.
    d.sheet = doc.Add(sheet);
    doc.SetName(&Obj(d.sheet), "Sheet-2");
    SetShortVariable(d.sheet, 154, 2);
    SimDrawObject rectangle;
    rectangle.type = T::kRectangle;
    rectangle.bounds = WorldRect{4, 0, 0, 6};
    d.rectangle = AddIn(d.sheet, rectangle);
    return d;
}

// Alternates by index: even i adds a locus at (i, -i) and odd i a line from (i, 0) to (0, i).
// Count 5 gives three loci and two lines; count 0 adds nothing.
void AddPlainObjects(size_t count) {
    const QNObjectHandle layer = Doc().ActiveLayer();
    for (size_t i = 0; i < count; ++i) {
        const double v = static_cast<double>(i);
        if (i % 2 == 0) Locus(layer, v, -v);
        else Line(layer, v, 0.0, 0.0, v);
    }
}
