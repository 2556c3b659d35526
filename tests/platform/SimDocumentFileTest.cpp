// The host's document file (.kvx): the fixtures read and write back byte for byte (also with names
// of a double-byte code page), every file the host writes passes xmllint, saving goes through the
// one file layer, the fixtures are what their python3 writer writes, what is no document file
// is refused with its line and leaves a fresh document, and a file stays within the host's vertex
// count and the node sizes a document file may declare in all.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "HostFixture.h"
#include "SimDocument.h"
#include "SimDocumentFile.h"
#include "SimFiles.h"
#include "SimMeshes.h"
#include "SimWalls.h"
#include "TestFiles.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/IMeshData.h"
#include "korvane/ISDK.h"
#include "sdk/HXColorsClassesLayers.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTraversal.h"
#include "sdk/HXWallsWorksheets.h"
#include "sdk/KCOM.h"
#include "sdk/TXGenericArray.h"
#include "sdk/TXString.h"
#include "win/TextCodec.h"

namespace {

using KorvaneSim::GetDocument;

std::string Fixture(const std::string& name) { return SourcePath("tests/data/node_viewer/" + name); }

class SimDocumentFileTest : public HostFixture {
protected:
    // Opens the standard fixture over the user's document through Korvane::ISDK.
    static bool OpenStandard() {
        KCOMPtr<Korvane::IFileIdentifier> standard(Korvane::IID_FileIdentifier);
        if (!standard) return false;
        standard->SetFromFullPath(Fixture("standard.kvx").c_str());
        return gSDK->OpenDocumentFileAsActive(standard.Get(), 0);
    }
    void TearDown() override {
        Win::SetAnsiCodePage(1252);
        HostFixture::TearDown();
    }
    // Reads a fixture, writes it back and answers what was written.
    static std::string RoundTrip(const std::string& bytes) {
        std::string error;
        EXPECT_TRUE(KorvaneSim::ReadDocumentFile(bytes, &error)) << error;
        std::string written;
        EXPECT_TRUE(KorvaneSim::WriteDocumentFile(written, &error)) << error;
        return written;
    }
};

TEST_F(SimDocumentFileTest, StandardFixtureReadsAndWritesBackByteForByte) {
    const std::string bytes = ReadFileBytes(Fixture("standard.kvx"));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(RoundTrip(bytes), bytes);
    EXPECT_EQ(GetDocument().CheckTree(), "");
    // The first layer is the active one, the header's class the default.
    KorvaneSim::SimDrawObject* layer = GetDocument().FindByName("Layer-1");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(GetDocument().ActiveLayer(), layer->Handle());
    EXPECT_EQ(GetDocument().FindClass(GetDocument().DefaultClass())->name, "None");
    // What the file says of the nodes.
    KorvaneSim::SimDrawObject* chair = GetDocument().FindByName("Chair-1");
    ASSERT_NE(chair, nullptr);
    EXPECT_FALSE(chair->visible);
    EXPECT_EQ(chair->uuid, "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
    EXPECT_EQ(chair->planarRefID, 18);
    EXPECT_EQ(chair->record.size(), 160u);
    EXPECT_EQ(chair->definition, GetDocument().FindByName("Chair")->Handle());

    // Saved through the file layer: the same bytes, and xmllint finds them well formed.
    const std::string folder = MakeTemporaryFolder("kvx");
    const std::string path = folder + "/standard.kvx";
    std::string error;
    ASSERT_TRUE(KorvaneSim::SaveDocumentFile(path, &error)) << error;
    EXPECT_EQ(ReadFileBytes(path), bytes);
    EXPECT_EQ(RunTool({"xmllint", "--noout", path}), 0);
}

TEST_F(SimDocumentFileTest, FixturesAreWhatTheirWriterWritesAndPassXmllint) {
    EXPECT_EQ(RunTool({Python3Interpreter(), SourcePath("tests/foundation/tools/node_documents.py"), "--check",
                       SourcePath("tests/data/node_viewer")}),
              0);
    for (const char* name : {"standard.kvx", "japanese.kvx", "plugin.kvx"})
        EXPECT_EQ(RunTool({"xmllint", "--noout", Fixture(name)}), 0) << name;
}

// A plug-in object keeps its matrix, and its parameter record on its auxiliary list; the host
// keeps a property entry for each parameter.
TEST_F(SimDocumentFileTest, PluginObjectsKeepTheirMatrixAndParameters) {
    const std::string bytes = ReadFileBytes(Fixture("plugin.kvx"));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(RoundTrip(bytes), bytes);
    KorvaneSim::SimDrawObject* object = GetDocument().FindByName("Gadget");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->type, 86);
    EXPECT_TRUE(object->hasMatrix);
    const TransformMatrix& m = object->matrix;
    EXPECT_EQ((std::vector<double>{m.a00, m.a01, m.a02, m.a10, m.a11, m.a12, m.a20, m.a21, m.a22, m.xOff, m.yOff, m.zOff}),
              (std::vector<double>{0, 1, 0, -1, 0, 0, 0, 0, 1, 10, 20, 5}));
    EXPECT_EQ(object->plugin.properties.size(), 2u);
    ASSERT_NE(object->auxFirst, nullptr);
    EXPECT_EQ(object->auxFirst->definition, GetDocument().FindByName("NodeObject")->Handle());
    // A moved object writes its new place, which reads back the same.
    object->matrix.zOff = 12.5;
    object->matrix.a01 = 0.1;
    std::string moved, error;
    ASSERT_TRUE(KorvaneSim::WriteDocumentFile(moved, &error)) << error;
    EXPECT_NE(moved.find("matrix=\"0 0.1 0 -1 0 0 0 0 1 10 20 12.5\""), std::string::npos) << moved;
    EXPECT_EQ(RoundTrip(moved), moved);
}

// Names stay in the ANSI code page's bytes: Shift-JIS in the document, UTF-8 in the file, and
// exactly the file's bytes again when written.
TEST_F(SimDocumentFileTest, JapaneseNamesKeepTheirCodePageBytes) {
    const std::string bytes = ReadFileBytes(Fixture("japanese.kvx"));
    ASSERT_TRUE(Win::SetAnsiCodePage(932));
    EXPECT_EQ(RoundTrip(bytes), bytes);
    const std::string window = "\x91\x8B";  // 窓 in code page 932
    KorvaneSim::SimDrawObject* node = GetDocument().FindByName(window);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->type, 5);
    EXPECT_EQ(GetDocument().FindClass(node->classIndex)->name, "\x95\xC7");  // 壁

    // The Windows code page cannot hold these names: the file is refused, not changed.
    ASSERT_TRUE(Win::SetAnsiCodePage(1252));
    std::string error;
    EXPECT_FALSE(KorvaneSim::ReadDocumentFile(bytes, &error));
    EXPECT_NE(error.find("ANSI code page cannot hold"), std::string::npos) << error;
}

TEST_F(SimDocumentFileTest, RefusesWhatIsNoDocumentFileAndLeavesAFreshDocument) {
    auto doc = [](const std::string& inner) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvx version=\"1\">\n<node type=\"32\" size=\"136\">" + inner +
               "</node>\n</kvx>\n";
    };
    std::string deep = "<members>";
    for (int i = 0; i < 105; ++i) deep += "<node type=\"11\" size=\"136\"><members>";
    for (int i = 0; i < 105; ++i) deep += "</members></node>";
    deep += "</members>";
    struct Case {
        std::string bytes;
        std::string message;
    } cases[] = {
        {"<kvx", "not a well-formed XML document"},
        {"<?xml version=\"1.0\"?><!DOCTYPE kvx [<!ENTITY e \"x\">]><kvx version=\"1\">&e;</kvx>",
         "not a well-formed XML document"},
        {"<layout/>", "the root element is not <kvx>"},
        {"<kvx version=\"2\"/>", "not a document file of version 1"},
        {"<kvx version=\"1\"><node type=\"31\"/></kvx>", "the first node is not the header"},
        {doc("<members><node type=\"5\" colour=\"red\"/></members>"), "unknown attribute 'colour'"},
        {doc("<members><node type=\"5\" size=\"0\"/></members>"), "a size outside 1 to 16 MiB"},
        {doc("<members><node type=\"5\" size=\"999999999999\"/></members>"), "a size outside 1 to 16 MiB"},
        {doc("<members><node type=\"5\" size=\"12x\"/></members>"), "'12x' is not a whole number in range"},
        {doc("<members><node type=\"76\" tag=\"41424344\"/></members>"), "a user data node among members"},
        {doc("<aux><node type=\"76\" tag=\"41424344\" data=\"ABC\"/></aux>"), "data of an odd number"},
        {doc("<aux><node type=\"76\" tag=\"4142\"/></aux>"), "eight hexadecimal digits"},
        {doc("<members><node type=\"5\" class=\"Nowhere\"/></members>"), "no class named 'Nowhere'"},
        {doc("<members><node type=\"5\" name=\"A\"/><node type=\"5\" name=\"a\"/></members>"), "a name another node holds"},
        {doc("<aux><node type=\"47\" name=\"F\"><field name=\"x\" type=\"3\" default=\"wide\"/></node></aux>"),
         "a default its field type cannot hold"},
        {doc("<aux><node type=\"47\" name=\"F\"><field name=\"x\" type=\"1\" default=\"0\"/></node></aux>"
             "<members><node type=\"5\"><aux><node type=\"48\" format=\"F\"/></aux></node></members>"),
         "a record's values do not match its format"},
        {doc("<members><node type=\"5\"><vertex x=\"1\"/></node></members>"), "a vertex without x and y"},
        {doc("<members><node type=\"5\"><vertex x=\"1\" y=\"nan\"/></node></members>"), "'nan' is not a number"},
        {doc("<members><node type=\"32\"/></members>"), "a second header"},
        {doc("<members><node type=\"5\" matrix=\"1 0 0 0 1 0 0 0 1 0 0 0\"/></members>"),
         "a matrix on a node that is no plug-in object"},
        {doc("<members><node type=\"86\" matrix=\"1 0 0 0 1 0 0 0 1 0 0\"/></members>"), "a matrix is twelve numbers"},
        {doc("<members><node type=\"86\" matrix=\"1 0 0 0 1 0 0 0 1 0 0 0 0\"/></members>"),
         "a matrix is twelve numbers"},
        {doc("<members><node type=\"3\" box=\"1 2\"/></members>"), "a box is four numbers"},
        {doc("text"), "text where elements belong"},
        {doc(deep), "deeper than a document file allows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 120));
        std::string error;
        EXPECT_FALSE(KorvaneSim::ReadDocumentFile(c.bytes, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // A fresh document: the header, class "None" and "Layer-1".
        EXPECT_NE(GetDocument().FindByName("Layer-1"), nullptr);
        EXPECT_EQ(GetDocument().CheckTree(), "");
    }
    std::string error;
    EXPECT_FALSE(KorvaneSim::OpenDocumentFile(SourcePath("tests/data/node_viewer/none.kvx"), &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

// A failed write leaves the file that was there; the text the file cannot hold is refused.
TEST_F(SimDocumentFileTest, SavingGoesThroughTheFileLayer) {
    const std::string bytes = ReadFileBytes(Fixture("standard.kvx"));
    std::string error;
    ASSERT_TRUE(KorvaneSim::ReadDocumentFile(bytes, &error)) << error;
    const std::string folder = MakeTemporaryFolder("kvx-save");
    const std::string path = folder + "/doc.kvx";
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    KorvaneSim::FailNthFileWrite(1);
    EXPECT_FALSE(KorvaneSim::SaveDocumentFile(path, &error));
    KorvaneSim::FailNthFileWrite(0);
    EXPECT_EQ(ReadFileBytes(path), "old");
    ASSERT_TRUE(KorvaneSim::SaveDocumentFile(path, &error)) << error;
    EXPECT_EQ(ReadFileBytes(path), bytes);

    ASSERT_TRUE(GetDocument().SetName(GetDocument().FindByName("Far"), "Far\x01"));
    std::string written;
    EXPECT_FALSE(KorvaneSim::WriteDocumentFile(written, &error));
    EXPECT_NE(error.find("control character"), std::string::npos) << error;
}

// Through Korvane::ISDK: a document file opened over the user's document is the active one with
// its file, until it ends; a file that is no document leaves the user's active; ending with
// nothing open does nothing; a document never saved has no file.
TEST_F(SimDocumentFileTest, ADocumentFileOpensOverTheUsersDocumentUntilItEnds) {
    KorvaneSim::SimDocument& user = GetDocument();
    const QNObjectHandle mine = user.Create(KorvaneSim::SimType::kOval);
    Korvane::IFileIdentifier* file = nullptr;
    int32_t reserved = 7;
    EXPECT_FALSE(gSDK->GetActiveDocumentFile(&file, &reserved));
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(reserved, 0);

    KCOMPtr<Korvane::IFileIdentifier> standard(Korvane::IID_FileIdentifier);
    ASSERT_TRUE(standard);
    standard->SetFromFullPath(Fixture("standard.kvx").c_str());
    ASSERT_TRUE(gSDK->OpenDocumentFileAsActive(standard.Get(), 0));
    EXPECT_NE(&GetDocument(), &user);
    EXPECT_EQ(GetDocument().Peek(mine), nullptr);
    ASSERT_TRUE(gSDK->GetActiveDocumentFile(&file, &reserved));
    KCOMPtr<Korvane::IFileIdentifier> active;
    active.Adopt(file);
    TXString path;
    active->GetFullPath(path);
    EXPECT_EQ(std::string(path.GetCharPtr()), Fixture("standard.kvx"));
    EXPECT_FALSE(gSDK->OpenDocumentFileAsActive(standard.Get(), 0)) << "one document opened at a time";
    gSDK->EndOpenedDocument();
    EXPECT_EQ(&GetDocument(), &user);
    EXPECT_NE(GetDocument().Peek(mine), nullptr);

    const std::string folder = MakeTemporaryFolder("kvx");
    const std::string broken = folder + "/broken.kvx";
    ASSERT_TRUE(WriteFileBytes(broken, "<kvx version=\"1\">"));
    KCOMPtr<Korvane::IFileIdentifier> bad(Korvane::IID_FileIdentifier);
    bad->SetFromFullPath(broken.c_str());
    EXPECT_FALSE(gSDK->OpenDocumentFileAsActive(bad.Get(), 0));
    gSDK->EndOpenedDocument();
    EXPECT_EQ(&GetDocument(), &user);
    EXPECT_NE(GetDocument().Peek(mine), nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// A polygon holds at most the 32,767 vertices the host's count can say: a file with as many reads
// and writes back; one vertex more is refused at its line, 2D and 3D alike.
TEST_F(SimDocumentFileTest, PolygonsHoldAtMostTheVerticesTheHostCounts) {
    // The polygon's node on line 7, its vertex k (from 1) on line 7 + k.
    auto file = [](int16_t type, const std::string& vertex, int count) {
        std::string bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvx version=\"1\">\n<node type=\"32\" size=\"136\">\n"
                            "<members>\n<node type=\"31\" name=\"Layer-1\" size=\"136\">\n<members>\n<node type=\"" +
                            std::to_string(type) + "\" size=\"136\">\n";
        for (int i = 0; i < count; ++i) bytes += vertex + "\n";
        return bytes + "</node>\n</members>\n</node>\n</members>\n</node>\n</kvx>\n";
    };
    struct Case {
        int16_t type;
        std::string vertex;
    } cases[] = {{5, "<vertex x=\"1\" y=\"2\"/>"}, {25, "<vertex x=\"1\" y=\"2\" z=\"3\"/>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::string error;
        ASSERT_TRUE(KorvaneSim::ReadDocumentFile(file(c.type, c.vertex, 32767), &error)) << error;
        const std::vector<KorvaneSim::SimDrawObject*> polygons = GetDocument().LiveObjectsOfType(c.type);
        ASSERT_EQ(polygons.size(), 1u);
        EXPECT_EQ(c.type == 5 ? polygons[0]->vertices.size() : polygons[0]->vertices3.size(), 32767u);
        std::string written;
        ASSERT_TRUE(KorvaneSim::WriteDocumentFile(written, &error)) << error;
        EXPECT_EQ(RoundTrip(written), written);

        EXPECT_FALSE(KorvaneSim::ReadDocumentFile(file(c.type, c.vertex, 32768), &error));
        EXPECT_EQ(error, "line 32775: a polygon of more than 32767 vertices");
        EXPECT_TRUE(GetDocument().LiveObjectsOfType(c.type).empty()) << "a fresh document";
    }
}

// The node sizes a file declares are 64 MiB at most in all, checked before any is allocated: a
// file at the total reads with each node its declared size, one byte more is refused at the node
// that passes it, and a short file of 400 nodes of 16 MiB each is refused at once, at its fourth
// node, taking no memory for them.
TEST_F(SimDocumentFileTest, NodeSizesAreBoundedInAll) {
    // The header on line 3 declares 136 bytes; node k (from 1) of `sizes` is on line 4 + k.
    auto file = [](const std::vector<uint64_t>& sizes) {
        std::string bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvx version=\"1\">\n<node type=\"32\" size=\"136\">\n"
                            "<members>\n";
        for (const uint64_t size : sizes) bytes += "<node type=\"11\" size=\"" + std::to_string(size) + "\"/>\n";
        return bytes + "</members>\n</node>\n</kvx>\n";
    };
    const uint64_t largest = 16u << 20;
    std::string error;
    ASSERT_TRUE(KorvaneSim::ReadDocumentFile(file({largest, largest, largest, largest - 136}), &error)) << error;
    const std::vector<KorvaneSim::SimDrawObject*> groups = GetDocument().LiveObjectsOfType(11);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[3]->record.size(), largest - 136);
    std::string written;
    ASSERT_TRUE(KorvaneSim::WriteDocumentFile(written, &error)) << error;
    // One byte more than the file allows is not written either: what the host writes, it reads.
    groups[3]->record.push_back(0);
    EXPECT_FALSE(KorvaneSim::WriteDocumentFile(written, &error));
    EXPECT_EQ(error, "node sizes beyond what a document file allows");
    groups[3]->record.pop_back();
    groups[3]->master = groups[3]->record.data();

    ASSERT_FALSE(KorvaneSim::ReadDocumentFile(file({largest, largest, largest, largest - 135}), &error));
    EXPECT_EQ(error, "line 8: node sizes of more than 64 MiB in all");
    EXPECT_TRUE(GetDocument().LiveObjectsOfType(11).empty()) << "a fresh document";

    const std::string many = file(std::vector<uint64_t>(400, largest));
    ASSERT_LT(many.size(), 20000u);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(KorvaneSim::ReadDocumentFile(many, &error));
    const auto took = std::chrono::steady_clock::now() - start;
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(error, "line 8: node sizes of more than 64 MiB in all");
    EXPECT_LT(took, std::chrono::seconds(5));
    // The peak this process reached (kilobytes) grows by no node's record.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 8 * 1024) << "kilobytes more at the peak";
}

// While a document file is open over the user's, every route reaches it: the header, the active
// layer and a layer by name by selector and by slot, and a group made by selector or by the
// duplicate slot lands in it. The user's document comes back untouched.
TEST_F(SimDocumentFileTest, SelectorsAndSlotsReachTheOpenedDocument) {
    KorvaneSim::SimDocument& user = GetDocument();
    const std::string before = user.Dump();
    ASSERT_TRUE(OpenStandard());
    KorvaneSim::SimDocument& opened = GetDocument();
    ASSERT_NE(&opened, &user);
    const HostCallbackPtr cb = Callback();

    EXPECT_EQ(HX_GetDrawingHeader(cb), opened.Header());
    EXPECT_EQ(gSDK->GetDocumentHandle(), opened.Header());
    EXPECT_EQ(HX_GetActiveLayer(cb), opened.ActiveLayer());
    EXPECT_EQ(gSDK->GetFirstMember(gSDK->GetDocumentHandle(), 0, 0, 0), opened.ActiveLayer());
    EXPECT_EQ(HX_FirstMemberObject(cb, HX_GetDrawingHeader(cb)), opened.ActiveLayer());
    ASSERT_NE(opened.FindByName("Layer-2"), nullptr);
    const QNObjectHandle second = opened.FindByName("Layer-2")->Handle();
    const unsigned char name[] = {7, 'L', 'a', 'y', 'e', 'r', '-', '2'};
    EXPECT_EQ(HX_GetLayerByName(cb, name), second);
    EXPECT_EQ(HX_GetObjectByName(cb, name), second);
    EXPECT_EQ(gSDK->GetObjectByName(TXString("Layer-2")), second);

    const QNObjectHandle bySelector = HX_CreateGroup(cb);
    const QNObjectHandle bySlot = gSDK->DuplicateObject(bySelector);
    for (QNObjectHandle group : {bySelector, bySlot}) {
        ASSERT_NE(opened.Peek(group), nullptr);
        EXPECT_EQ(opened.Peek(group)->owner, opened.Peek(opened.ActiveLayer()));
        EXPECT_EQ(user.Peek(group), nullptr);
    }
    EXPECT_NE(bySelector, bySlot);
    EXPECT_EQ(opened.CheckTree(), "");
    gSDK->EndOpenedDocument();
    EXPECT_EQ(&GetDocument(), &user);
    EXPECT_EQ(user.Dump(), before);
}

// Wall and mesh data go with their objects: a duplicate copies a mesh whole (faces, UVs,
// normals, parts, face textures) and a wall inside a duplicated group with its thickness,
// heights, components, body and symbol break; a document opened and ended over the user's,
// with walls and meshes of its own, leaves every value as it was.
TEST_F(SimDocumentFileTest, WallsAndMeshesKeepTheirDataThroughDuplicatesAndAnotherDocument) {
    using KorvaneSim::GetMeshes;
    using KorvaneSim::GetWalls;
    KorvaneSim::SimDocument& user = GetDocument();
    const HostCallbackPtr cb = Callback();

    // A mesh of two faces, one textured, in one part.
    const WorldPt3 positions[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 1}, {0, 2, 1}};
    auto makeMesh = [&positions](Korvane::IMeshData** kept) {
        Korvane::IMeshData* data = nullptr;
        const QNObjectHandle mesh = gSDK->CreateMesh(&data);
        for (uint64_t i = 0; i < 4; ++i) {
            const WorldPt uv{0.5, 0.25 * static_cast<double>(i)};
            const WorldPt3 normal{0, 0.1 * static_cast<double>(i), 1};
            data->SetVertexPosition(i, &positions[i]);
            data->SetVertexUV(i, &uv);
            data->SetVertexNormal(i, &normal);
        }
        data->SetSmoothing(2);
        data->SetCreaseAngle(30.0);
        const int32_t id = 9;
        const Korvane::MeshPartRef part = data->AddPart(&id);
        for (const std::vector<int64_t>& corners : {std::vector<int64_t>{0, 1, 2}, std::vector<int64_t>{0, 2, 3}}) {
            TXGenericArray indexes;
            for (int64_t corner : corners) indexes.Append(corner);
            void* face = gSDK->AddMeshFace(mesh, &indexes);
            if (corners[1] == 2) gSDK->SetColorsOrTexture(face, 77);
        }
        data->SetFacePart(1, part);
        data->FinishMesh(true);
        if (kept) *kept = data;
        else data->Release();
        return mesh;
    };
    // A wall with a component and a symbol break, inside a group.
    const unsigned char door[] = {4, 'S', 'a', 's', 'h'};
    auto makeWall = [cb, &door](QNObjectHandle group) {
        const WorldPt a{0, 0}, b{0, 10}, at{0, 5};
        const QNObjectHandle wall = HX_CreateWall(cb, &a, &b, 0.3);
        HX_AddObjectToGroup(cb, group, wall);
        HX_SetWallHeights(cb, wall, 2.5, 0.1, 2.7, 0.2);
        HX_InsertComponent(cb, wall, 0, 0.3, 5, 1, 1, 2, 2);
        QNObjectHandle definition = HX_GetObjectByName(cb, door);
        if (!definition) definition = HX_CreateSymbolDefinition(cb, door);
        uint8_t data[32] = {};
        const QNObjectHandle symbol = HX_PlaceSymbol(cb, definition, &at, 0.0);
        std::memcpy(data, &symbol, sizeof symbol);
        HX_AddWallBreak(cb, wall, 5.0, 1, data);
        return wall;
    };
    const QNObjectHandle mesh = makeMesh(nullptr);
    const QNObjectHandle group = HX_CreateGroup(cb);
    const QNObjectHandle wall = makeWall(group);
    const QNObjectHandle meshCopy = HX_DuplicateObject(cb, mesh);
    const QNObjectHandle groupCopy = HX_DuplicateObject(cb, group);
    const QNObjectHandle wallCopy = HX_FirstMemberObject(cb, groupCopy);
    ASSERT_NE(meshCopy, nullptr);
    ASSERT_NE(wallCopy, nullptr);
    ASSERT_NE(wallCopy, wall);

    // Another document with a wall and a mesh of its own; its mesh data goes dead when it ends.
    ASSERT_TRUE(OpenStandard());
    Korvane::IMeshData* foreign = nullptr;
    makeMesh(&foreign);
    makeWall(HX_CreateGroup(cb));
    EXPECT_EQ(GetDocument().CheckTree(), "");
    gSDK->EndOpenedDocument();
    ASSERT_EQ(&GetDocument(), &user);
    EXPECT_EQ(foreign->GetVertexCount(), 0u);
    EXPECT_EQ(foreign->GetFaceCount(), 0u);
    foreign->Release();

    for (QNObjectHandle m : {mesh, meshCopy}) {
        SCOPED_TRACE(m == mesh ? "mesh" : "copy");
        Korvane::IMeshData* read = nullptr;
        ASSERT_TRUE(gSDK->GetMeshData(m, &read));
        EXPECT_EQ(read->GetVertexCount(), 4u);
        for (uint64_t i = 0; i < 4; ++i) {
            WorldPt3 p{}, normal{};
            WorldPt uv{};
            read->GetVertexPosition(i, p);
            read->GetVertexUV(i, uv);
            read->GetVertexNormal(i, normal);
            EXPECT_EQ(p.x, positions[i].x);
            EXPECT_EQ(p.z, positions[i].z);
            EXPECT_EQ(uv.x, 0.25 * static_cast<double>(i));
            EXPECT_EQ(normal.y, 0.1 * static_cast<double>(i));
        }
        EXPECT_TRUE(read->HasVertexUVCoords());
        EXPECT_TRUE(read->HasVertexNormals());
        int16_t smoothing = 0;
        double crease = 0.0;
        read->GetSmoothing(smoothing);
        read->GetCreaseAngle(crease);
        EXPECT_EQ(smoothing, 2);
        EXPECT_EQ(crease, 30.0);
        ASSERT_EQ(read->GetFaceCount(), 2u);
        TXGenericArray corners;
        read->GetFaceVertexIndexes(1, corners);
        ASSERT_EQ(corners.GetCount(), 3u);
        EXPECT_EQ(corners.GetAt(2), 3);
        EXPECT_TRUE(read->HasFaceTextures());
        int64_t texture = -1;
        read->GetFaceValue(1, texture);
        EXPECT_EQ(texture, 77);
        read->GetFaceValue(0, texture);
        EXPECT_EQ(texture, 0);
        ASSERT_EQ(read->GetPartCount(), 1u);
        int32_t id = 0;
        read->GetPartTexture(0, id);
        EXPECT_EQ(id, 9);
        EXPECT_NE(GetMeshes().Find(m)->faces[1].part, 0u);
        read->Release();
    }

    for (QNObjectHandle w : {wall, wallCopy}) {
        SCOPED_TRACE(w == wall ? "wall" : "copy");
        double thickness = 0.0, heights[4] = {};
        HX_GetWallThickness(cb, w, &thickness);
        EXPECT_EQ(thickness, 0.3);
        HX_GetWallHeights(cb, w, &heights[0], &heights[1], &heights[2], &heights[3]);
        EXPECT_EQ(heights[0], 2.5);
        EXPECT_EQ(heights[3], 0.2);
        int16_t components = 0;
        EXPECT_TRUE(HX_GetNumberOfComponents(cb, w, &components));
        EXPECT_EQ(components, 1);
        double width = 0.0;
        EXPECT_TRUE(HX_GetComponentWidth(cb, w, 0, &width));
        EXPECT_EQ(width, 0.3);
        EXPECT_TRUE(HX_GetWallBreakAtOffset(cb, w, 5.0));
        // The body and the break's object are the wall's own members.
        const KorvaneSim::SimWall* data = GetWalls().Find(w);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->body.size(), GetWalls().Find(wall)->body.size());
        for (const KorvaneSim::SimDrawObject* body : data->body) EXPECT_EQ(body->owner, user.Peek(w));
        ASSERT_EQ(data->breaks.size(), 1u);
        QNObjectHandle inserted = nullptr;
        std::memcpy(&inserted, data->breaks[0].data.data(), sizeof inserted);
        ASSERT_NE(user.Peek(inserted), nullptr);
        EXPECT_EQ(user.Peek(inserted)->owner, user.Peek(w));
    }
    EXPECT_EQ(user.CheckTree(), "");
}

}  // namespace
