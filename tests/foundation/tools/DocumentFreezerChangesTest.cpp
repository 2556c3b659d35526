// One change at a time to the standard document after it was frozen: each makes the assert answer
// false with exactly one failure of the exact text from the part of the freezer that checks it
// (an added layer with none), and the same answer without an asserter.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "DocumentFreezerTestSupport.h"
#include "HostFixture.h"
#include "SimColors.h"
#include "SimDocument.h"
#include "SimMeshes.h"
#include "SimRecords.h"
#include "SimResourceLists.h"
#include "StandardDocument.h"
#include "sdk/TXGenericArray.h"

namespace {

using KorvaneSim::GetDocument;
using KorvaneSim::GetRecords;
using KorvaneSim::SimDrawObject;

// Dereferences the lookup without a check, so the handle must name an object that is still in the
// simulated document.
SimDrawObject& Obj(QNObjectHandle handle) { return *GetDocument().Find(handle); }

// Each failure records the unit that reported it; the tests compare that unit against one of these
// strings.
constexpr const char* kFreezer = "KVFC\\Tools\\DocumentFreezer";
constexpr const char* kBase = "KVFC\\Tools\\DocumentFreezer\\Primitive";
constexpr const char* kGroup = "KVFC\\Tools\\DocumentFreezer\\PrimitivesGroup";
constexpr const char* k2D = "KVFC\\Tools\\DocumentFreezer\\Primitives2D";
constexpr const char* k3D = "KVFC\\Tools\\DocumentFreezer\\Primitives3D";

// The colour of a table index as the host's colour table gives it, "(r,g,b)".
std::string ColorText(int index) {
    // at() throws for an index outside the colour table. Each 16-bit channel keeps only its top
    // byte, so a red of 0xFF00 prints as 255.
    const RGBColor& c = KorvaneSim::GetDocumentColors().table.at(static_cast<size_t>(index));
    return "(" + std::to_string(c.red >> 8) + "," + std::to_string(c.green >> 8) + "," + std::to_string(c.blue >> 8) +
           ")";
}

// Replaces any block already stored under this variable with a new one. The payload holds the raw
// bytes of the short, and the tag is always 1.
void SetShort(QNObjectHandle object, int16_t variable, int16_t value) {
    HXValueBlock block{};
    std::memcpy(block.payload, &value, sizeof value);
    block.tag = 1;
    Obj(object).variables[variable] = block;
}

// One parameter of the suite. name becomes the test's name suffix. message is null when the change
// must leave no recorded failure. unit is the unit expected on every recorded failure.
struct Change {
    const char* name;
    std::function<void(const StandardDocument&)> apply;
    std::function<std::string()> message;  // empty: no failure expected at all
    const char* unit;
    const char* then = nullptr;  // a mesh's count message that follows the first difference
};

// Both helpers look up the same handle, d.mesh: one in the mesh store, one in the document.
KorvaneSim::SimMesh& Mesh(const StandardDocument& d) { return *KorvaneSim::GetMeshes().Find(d.mesh); }
KorvaneSim::SimDrawObject& MeshObject(const StandardDocument& d) { return *KorvaneSim::GetDocument().Find(d.mesh); }

// Messages are callables so that ColorText runs inside the test, while the fixture is alive.
// kChanges itself is built before any test starts. The string is captured by copy.
std::function<std::string()> Text(const std::string& text) {
    return [text] { return text; };
}

// In each expected message, the first value is the one read from the frozen file and the second is
// the changed document's. For example, LayerType stores 3 where the file holds 2, which gives
// "Unexpected value 2 when it should be 3".
const Change kChanges[] = {
    {"LayerType", [](const StandardDocument& d) { SetShort(d.sheet, 154, 3); },
     Text("Unexpected value 2 when it should be 3 for variable 'fType'"), kGroup},
    {"LayerName", [](const StandardDocument& d) { GetDocument().SetName(&Obj(d.sheet), "Sheet-3"); },
     Text("Unexpected value 'Sheet-2' when it should be 'Sheet-3' for variable 'fName'"), kGroup},
    {"Class",
     [](const StandardDocument& d) { Obj(d.line).classIndex = GetDocument().ClassForName("Furniture-Class"); },
     Text("Unexpected value 'Walls' when it should be 'Furniture-Class' for variable 'fClassName'"), kBase},
    {"ClassOfAnObjectWithoutOne",
     [](const StandardDocument& d) { Obj(d.unclassed).classIndex = GetDocument().ClassForName("Walls"); },
     Text("Unexpected value '' when it should be 'Walls' for variable 'fClassName'"), kBase},
    {"PenBackColour", [](const StandardDocument& d) { Obj(d.line).attributes.colors.penBack = 10; },
     [] { return "Unexpected color " + ColorText(9) + " when it should be " + ColorText(10) +
                 " for variable 'fClrPenBack'"; },
     kBase},
    {"FillForeColour", [](const StandardDocument& d) { Obj(d.line).attributes.colors.fillFore = 4; },
     [] { return "Unexpected color " + ColorText(3) + " when it should be " + ColorText(4) +
                 " for variable 'fClrFillFore'"; },
     kBase},
    {"PenByClass", [](const StandardDocument& d) { Obj(d.polygon).attributes.penByClass = false; },
     Text("Unexpected value TRUE when it should be FALSE for variable 'fPenByClass'"), kBase},
    {"FillByClass", [](const StandardDocument& d) { Obj(d.polyline).attributes.fillByClass = false; },
     Text("Unexpected value TRUE when it should be FALSE for variable 'fFillByClass'"), kBase},
    {"TextureCount", [](const StandardDocument& d) { Obj(d.polygon3D).textures.erase(5); },
     Text("Texture attributes count doesn't match"), kBase},
    {"TextureName", [](const StandardDocument& d) { Obj(d.polygon3D).textures[3].texture = d.steel; },
     Text("Unexpected value 'Oak' when it should be 'Steel' for variable 'textureInfo.fName'"), kBase},
    {"TextureScale", [](const StandardDocument& d) { Obj(d.polygon3D).textures[5].mapping.scale2D = 7.0; },
     Text("Unexpected value 3.500000 when it should be 7.000000 for variable 'textureInfo.fMapping.f2DScale'"), kBase},
    {"TextureMatrix", [](const StandardDocument& d) { Obj(d.polygon3D).textures[3].mapping.originOrient.a11 = 2.0; },
     Text("Unexpected value 1.000000 when it should be 2.000000 for variable "
          "'textureInfo.fMapping.fOriginOrient.v1.a11 '"),
     kBase},
    {"TextureFlag", [](const StandardDocument& d) { Obj(d.polygon3D).textures[3].mapping.repeatV = 1; },
     Text("Unexpected value FALSE when it should be TRUE for variable 'textureInfo.fMapping.fRepeatV'"), kBase},
    {"LocusX", [](const StandardDocument& d) { Obj(d.locus).point.x = 2.5; },
     Text("Unexpected value 1.500000 when it should be 2.500000 for variable 'fPt.x'"), k2D},
    {"LineEnd", [](const StandardDocument& d) { Obj(d.line).end.y = 6.0; },
     Text("Unexpected value 5.000000 when it should be 6.000000 for variable 'fPt2.y'"), k2D},
    {"VertexX", [](const StandardDocument& d) { Obj(d.polygon).vertices[1].point.x = 4.5; },
     Text("Unexpected value 4.000000 when it should be 4.500000 for variable 'vertexPt.x'"), k2D},
    {"PolygonClosed", [](const StandardDocument& d) { Obj(d.polygon).closed = false; },
     Text("Unexpected value 1 when it should be 0 for variable 'fPoly2D.IsClosed()'"), k2D},
    {"PolylineVertexType", [](const StandardDocument& d) { Obj(d.polyline).vertices[2].kind = 0; },
     Text("Unexpected value 2 when it should be 0 for variable 'vertexType'"), k2D},
    {"PolylineVisibility", [](const StandardDocument& d) { Obj(d.polyline).vertices[1].visible = false; },
     Text("Unexpected value 1 when it should be 0 for variable 'vertexVisible'"), k2D},
    {"VertexCount",
     [](const StandardDocument& d) { Obj(d.polygon).vertices.push_back(KorvaneSim::SimVertex{WorldPt{1, 1}}); },
     Text("Poly line vertex count doesn't match"), k2D},
    {"FormatValue",
     [](const StandardDocument& d) {
         // Replaces a field's default value in the setup format. The changed default is reported
         // as a paramValue difference, 'left' against 'right'.
         GetRecords().Format(d.setupFormat)->fields[1].defaultValue =
             *KorvaneSim::SimFieldValue::FromText(4, "right");
     },
     Text("Unexpected value 'left' when it should be 'right' for variable 'paramValue'"), k2D},
    {"FormatCount",
     [](const StandardDocument& d) {
         // A new field changes the format's parameter count, so the count is reported instead of
         // any value.
         GetRecords().AddField(d.setupFormat, "Depth", *KorvaneSim::SimFieldValue::FromText(3, "1"), false);
     },
     Text("Format parameters count doesn't match"), k2D},
    {"RecordValue",
     [](const StandardDocument& d) { GetRecords().Record(d.record)->values[1] = *KorvaneSim::SimFieldValue::FromText(1, "4"); },
     Text("Unexpected value '3' when it should be '4' for variable 'paramValue'"), k2D},
    {"RecordCount",
     [](const StandardDocument& d) {
         // The field is added to the record's format, yet the expected failure is the record's own
         // parameter count.
         GetRecords().AddField(d.recordFormat, "Extra", *KorvaneSim::SimFieldValue::FromText(4, "x"), false);
     },
     Text("Record parameters count doesn't match"), k2D},
    {"Polygon3DClosed", [](const StandardDocument& d) { Obj(d.polygon3D).closed = false; },
     Text("Unexpected value 1 when it should be 0 for variable 'fPoly3D.IsClosed()'"), k3D},
    {"Polygon3DVertexZ", [](const StandardDocument& d) { Obj(d.polygon3D).vertices3[2].z = 9.0; },
     Text("Unexpected value 1.000000 when it should be 9.000000 for variable 'vertexPt.z'"), k3D},
    {"Polygon3DVertexCount", [](const StandardDocument& d) { Obj(d.polygon3D).vertices3.push_back({2, 2, 2}); },
     Text("Poly line vertex count doesn't match"), k3D},
    {"MeshUVFlag", [](const StandardDocument& d) { Mesh(d).hasUVs = false; },
     Text("Unexpected value 1 when it should be 0 for variable 'meshData->HasVertexUVCoords()'"), k3D,
     "mesh vertex count doesn't match"},
    {"MeshNormalFlag", [](const StandardDocument& d) { Mesh(d).hasNormals = false; },
     Text("Unexpected value 1 when it should be 0 for variable 'meshData->HasVertexNormals()'"), k3D,
     "mesh vertex count doesn't match"},
    {"MeshVertexCount",
     [](const StandardDocument& d) {
         const WorldPt3 p{5, 5, 5};
         // The expected failure is the vertex count rather than a position value, so writing index
         // 5 changes how many vertices the mesh has.
         KorvaneSim::GetMeshes().SetPosition(MeshObject(d), 5, p);
     },
     Text("mesh vertex count doesn't match"), k3D},
    {"MeshVertexX", [](const StandardDocument& d) { KorvaneSim::GetMeshes().SetPosition(MeshObject(d), 1, {2.5, 0, 0}); },
     Text("Unexpected value 2.000000 when it should be 2.500000 for variable 'vertex.x'"), k3D,
     "mesh faces count doesn't match"},
    {"MeshUVx", [](const StandardDocument& d) { Mesh(d).uvs[2].x = 0.75; },
     Text("Unexpected value 0.500000 when it should be 0.750000 for variable 'uvCoord.x'"), k3D,
     "mesh faces count doesn't match"},
    {"MeshUVy", [](const StandardDocument& d) { Mesh(d).uvs[2].y = 0.75; },
     Text("Unexpected value 0.500000 when it should be 0.750000 for variable 'uvCoord.y'"), k3D,
     "mesh faces count doesn't match"},
    {"MeshNormalZ", [](const StandardDocument& d) { Mesh(d).normals[4].z = 0.5; },
     Text("Unexpected value 1.000000 when it should be 0.500000 for variable 'normal.z'"), k3D,
     "mesh faces count doesn't match"},
    {"MeshSmoothing", [](const StandardDocument& d) { Mesh(d).smoothing = 1; },
     Text("Unexpected value 2 when it should be 1 for variable 'meshSmoothing'"), k3D,
     "mesh faces count doesn't match"},
    {"MeshCreaseAngle", [](const StandardDocument& d) { Mesh(d).creaseAngle = 40.0; },
     Text("Unexpected value 35.500000 when it should be 40.000000 for variable 'creaseAngle'"), k3D,
     "mesh faces count doesn't match"},
    {"MeshFaceTextures", [](const StandardDocument& d) {
         // Clearing the flag on every face turns the mesh-level face-texture answer from 1 to 0.
         for (KorvaneSim::SimMeshFace& face : Mesh(d).faces) face.textured = false;
     },
     Text("Unexpected value 1 when it should be 0 for variable 'meshData->HasFaceTextures()'"), k3D,
     "mesh faces count doesn't match"},
    {"MeshFaceCount",
     [](const StandardDocument& d) {
         // Appending a face built from vertex indexes 0, 1 and 4 changes only the face count.
         TXGenericArray indexes;
         indexes.Append(0);
         indexes.Append(1);
         indexes.Append(4);
         KorvaneSim::GetMeshes().AddFace(d.mesh, &indexes);
     },
     Text("mesh faces count doesn't match"), k3D},
    {"MeshFaceIndex", [](const StandardDocument& d) { Mesh(d).indexes[1] = 4; },
     Text("mesh parts count doesn't match"), k3D},
    {"MeshPartCount", [](const StandardDocument& d) { Mesh(d).partIDs.push_back(99); },
     Text("mesh parts count doesn't match"), k3D},
    {"MeshPartTexture", [](const StandardDocument& d) { Mesh(d).partIDs[2] = 50; },
     Text("Unexpected value 42 when it should be 50 for variable 'texture'"), k3D},
    {"SymbolDefinitionName", [](const StandardDocument& d) { Obj(d.symbol).definition = d.table; },
     Text("Unexpected value 'Chair' when it should be 'Table' for variable 'fSymbolDefName'"), k3D},
    {"SymbolMatrix", [](const StandardDocument& d) { Obj(d.symbol).matrix.zOff = 1.0; },
     Text("Unexpected value 0.000000 when it should be 1.000000 for variable 'localTransform.v1.zOff'"), k3D},
    {"SymbolDefinitionInsertMode", [](const StandardDocument& d) { SetShort(d.chair, 125, 3); },
     Text("Unexpected value 2 when it should be 3 for variable 'fInsertMode'"), kGroup},
    {"SymbolFolderName", [](const StandardDocument& d) { GetDocument().SetName(&Obj(d.furniture), "Furnishings"); },
     Text("Unexpected value 'Furniture' when it should be 'Furnishings' for variable 'fName'"), kGroup},
    {"PluginMoved",
     [](const StandardDocument& d) {
         // Both offsets move, but only the x offset is expected in the single failure. The first
         // difference found is the only one reported.
         Obj(d.plugin).matrix.xOff += 1.0;
         Obj(d.plugin).matrix.yOff += 1.0;
     },
     Text("Unexpected value 5.000000 when it should be 6.000000 for variable 'localTransform.v1.xOff'"), kGroup},
    {"GroupMemberAdded",
     [](const StandardDocument& d) {
         // The new locus is expected where the file holds the group's end tag 'Gr:E'. The check
         // expects it after the group's existing members.
         SimDrawObject locus;
         locus.type = KorvaneSim::SimType::kLocus2D;
         GetDocument().Add(locus, d.innerGroup);
     },
     Text("Unexpected tag found 'Gr:E' while looking for 'Lc2D:B'"), k2D},
    {"LayerRemoved", [](const StandardDocument& d) { GetDocument().Delete(d.sheet); },
     Text("Unexpected tag found 'Ly:B' after the last layer"), kFreezer},
    {"LayerAdded",
     [](const StandardDocument&) {
         // The extra layer produces no recorded failure, but AssertAgainst must still answer
         // false.
         SimDrawObject layer;
         layer.type = KorvaneSim::SimType::kLayer;
         GetDocument().SetName(GetDocument().Find(GetDocument().Add(layer)), "Extra");
     },
     nullptr, nullptr},
};

// The fixture is parameterised by one Change per instance.
class FreezerChangeTest : public HostFixture, public ::testing::WithParamInterface<Change> {};

TEST_P(FreezerChangeTest, OneChangeGivesOneFailure) {
    const Change& change = GetParam();
    const std::string folder = MakeTemporaryFolder("freezer-change");
    const std::string path = folder + "/standard.frz";
    const StandardDocument d = BuildStandardDocument();
    // The file is frozen before the change, so it holds the unchanged standard document.
    ASSERT_TRUE(FreezeTo(path));
    change.apply(d);
    AllowTombstoneUses();
    RecordingAsserter asserter;
    // Every change, including the layer added with no failure, makes the assert answer false.
    EXPECT_FALSE(AssertAgainst(path, &asserter));
    if (change.message) {
        // When then is set, exactly two failures are expected: the first difference, followed by a
        // mesh count message.
        ASSERT_EQ(asserter.failures.size(), change.then ? 2u : 1u);
        EXPECT_EQ(asserter.failures[0].message, change.message());
        EXPECT_EQ(asserter.failures[0].unit, change.unit);
        // A failure must carry a positive line number.
        EXPECT_GT(asserter.failures[0].line, 0);
        if (change.then) {
            EXPECT_EQ(asserter.failures[1].message, change.then);
            EXPECT_EQ(asserter.failures[1].unit, change.unit);
        }
    } else {
        // The first message is streamed only if this expectation fails, which is exactly when
        // failures is not empty.
        EXPECT_TRUE(asserter.failures.empty()) << asserter.failures.front().message;
    }
    // Changes must produce failures only, with no other messages counted by the asserter.
    EXPECT_EQ(asserter.messages, 0);
    // Without an asserter, the answer must be the same as with one.
    EXPECT_FALSE(AssertAgainst(path, nullptr));
}

// Each instance takes its test name from Change::name, so every name must be unique and a valid
// gtest name.
INSTANTIATE_TEST_SUITE_P(StandardDocument, FreezerChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

class FreezerCaseTest : public HostFixture {};

TEST_F(FreezerCaseTest, AClassNameChangedOnlyInCaseStillMatches) {
    const std::string path = MakeTemporaryFolder("freezer-case") + "/standard.frz";
    const StandardDocument d = BuildStandardDocument();
    ASSERT_TRUE(FreezeTo(path));
    // This is the class of d.line, named "Walls" in the standard document.
    SimDrawObject* walls = GetDocument().FindClass(Obj(d.line).classIndex);
    ASSERT_NE(walls, nullptr);
    // Only the letter case changes. The check passes because class names are compared ignoring
    // case.
    ASSERT_TRUE(GetDocument().SetName(walls, "WALLS"));
    RecordingAsserter asserter;
    EXPECT_TRUE(AssertAgainst(path, &asserter));
    EXPECT_TRUE(asserter.failures.empty());
}

// The textures are keyed by part number. Parts 0, 1, 2, 27 and 40 get copies of part 3's texture,
// yet the file stays byte-identical, so those parts are never written.
TEST_F(FreezerCaseTest, TexturesOutsideParts3To26AreNeverLookedAt) {
    const std::string folder = MakeTemporaryFolder("freezer-parts");
    const StandardDocument d = BuildStandardDocument();
    ASSERT_TRUE(FreezeTo(folder + "/before.frz"));
    for (int16_t part : {0, 1, 2, 27, 40}) Obj(d.polygon3D).textures[part] = Obj(d.polygon3D).textures[3];
    // A texture without a name is left out too.
    const QNObjectHandle unnamed = KorvaneSim::GetResourceLists().AddResource(KorvaneSim::kTextureResourceType, "");
    // Part 26 lies inside the range. With a texture that has an empty name, the file still does
    // not change.
    Obj(d.polygon3D).textures[26] = KorvaneSim::SimPartTexture{unnamed, {}};
    ASSERT_TRUE(FreezeTo(folder + "/after.frz"));
    EXPECT_EQ(ReadFileBytes(folder + "/after.frz"), ReadFileBytes(folder + "/before.frz"));
    // Naming part 26's texture makes the bytes differ, so part 26 is frozen once its texture has a
    // name.
    Obj(d.polygon3D).textures[26].texture = d.oak;
    ASSERT_TRUE(FreezeTo(folder + "/with26.frz"));
    EXPECT_NE(ReadFileBytes(folder + "/with26.frz"), ReadFileBytes(folder + "/before.frz"));
}

TEST_F(FreezerCaseTest, ASymbolDefinitionWithItsAUXSectionOnceFailsAtItsContent) {
    const std::string folder = MakeTemporaryFolder("freezer-sdef");
    // The returned handles are not needed; only the frozen bytes are edited.
    BuildStandardDocument();
    ASSERT_TRUE(FreezeTo(folder + "/standard.frz"));
    std::string bytes = ReadFileBytes(folder + "/standard.frz");
    // Drop the second AUX section of "Chair" (right after its insert-as-group byte).
    const std::string second = "B 1\nT AUX:B\nT AUX:E\nT Ln2D:B\n";
    // find() takes the first occurrence: an empty AUX begin/end pair between the byte item and the
    // start of a 2D line.
    const size_t at = bytes.find(second);
    ASSERT_NE(at, std::string::npos);
    // Only the AUX pair is removed, so the reader meets 'Ln2D:B' where it looks for 'AUX:B'.
    bytes.replace(at, second.size(), "B 1\nT Ln2D:B\n");
    ASSERT_TRUE(WriteFileBytes(folder + "/once.frz", bytes));
    RecordingAsserter asserter;
    EXPECT_FALSE(AssertAgainst(folder + "/once.frz", &asserter));
    ASSERT_EQ(asserter.failures.size(), 1u);
    EXPECT_EQ(asserter.failures[0].message, "Unexpected tag found 'Ln2D:B' while looking for 'AUX:B'");
    EXPECT_EQ(asserter.failures[0].unit, kBase);
}

TEST_F(FreezerCaseTest, AFirstLayerThatDiffersIsTheOnlyReport) {
    const std::string path = MakeTemporaryFolder("freezer-first") + "/standard.frz";
    const StandardDocument d = BuildStandardDocument();
    ASSERT_TRUE(FreezeTo(path));
    // d.layer comes first in the file. Its type differs (frozen 1, now 4), so checking stops
    // there. The sheet and line changes are never reported.
    SetShort(d.layer, 154, 4);
    SetShort(d.sheet, 154, 5);
    Obj(d.line).end.y = 6.0;
    RecordingAsserter asserter;
    EXPECT_FALSE(AssertAgainst(path, &asserter));
    ASSERT_EQ(asserter.failures.size(), 1u);
    EXPECT_EQ(asserter.failures[0].message, "Unexpected value 1 when it should be 4 for variable 'fType'");
}

}  // namespace
