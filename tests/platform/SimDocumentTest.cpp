// The simulated document on its own: handles and records, tombstones, the tree and its moves,
// names, typed object variables, program variables and the pass-through record.
#include "SimDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "TestFiles.h"
#include "SimSDK.h"
#include "sdk/HXClassAttributes.h"
#include "sdk/HXColorsClassesLayers.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTraversal.h"
#include "sdk/TXGenericArray.h"
#include "sdk/TXString.h"

using namespace KorvaneSim;
namespace T = SimType;

namespace {

class SimDocumentTest : public HostFixture {
protected:
    // Every test reaches the document through the fixture's host, so each test sees the state that
    // the host's reset left behind.
    SimDocument& Doc() { return GetDocument(); }
    // The cast is unchecked: the host's SDK object must really be a SimSDK for any call made
    // through this accessor to be valid.
    SimSDK& SDK() { return *static_cast<SimSDK*>(Host().SDK()); }
    // The argument goes into the second member of WorldPt. The store test later reads each locus
    // back as point.x equal to its loop index, so this value is what tells one locus from another.
    QNObjectHandle Locus(double x = 0) {
        const WorldPt p{0, x};
        return HX_CreateLocus(Callback(), &p);
    }
    // The block starts zeroed and only size bytes are copied in, so a 4-byte integer leaves the
    // rest of the payload zero. The size must not exceed the payload.
    static HXValueBlock Block(int32_t tag, const void* value, size_t size) {
        HXValueBlock block{};
        std::memcpy(block.payload, value, size);
        block.tag = tag;
        return block;
    }
};

TEST_F(SimDocumentTest, AResetLeavesTheHeaderOneLayerAndTheDefaultClass) {
    // The reset dump has four lines: the header, its layer, the aux label and the default class.
    // The text test below counts on this when it expects exactly five newlines with one more
    // object.
    EXPECT_EQ(Doc().Dump(),
              "Header #1\n"
              "  Layer #3 \"Layer-1\" class=2 scale=1 v154=s1\n"
              "  aux:\n"
              "    Class #2 \"None\" colors=0,215,0,215 fill=1 pen=2 weight=1\n");
    // Two routes, the SDK's document handle and the callback's drawing header, must reach the same
    // object.
    EXPECT_EQ(SDK().GetDocumentHandle(), HX_GetDrawingHeader(Callback()));
    EXPECT_EQ(HX_GetActiveLayer(Callback()), HX_FirstMemberObject(Callback(), Doc().Header()));
    EXPECT_EQ(HX_GetDefaultClass(Callback()), 2);
    EXPECT_EQ(HX_GetClassCount(Callback()), 2);
}

// The dump writes each real as a text that reads back as it (the sign of zero too), and each text
// as one quoted word with the escapes of the host's scripts, so that it stays one line an object.
TEST_F(SimDocumentTest, TheDumpWritesRealsThatReadBackAndQuotesEveryText) {
    // Each case pairs a value with the exact text the dump must print for it. Thirds and sums
    // print all 16 or 17 digits, and short values print without trailing zeros.
    struct RealCase {
        double value;
        const char* text;
    } reals[] = {{0.1 + 0.2, "0.30000000000000004"}, {-0.0, "-0"},   {1234567.125, "1234567.125"},
                 {1e-300, "1e-300"},                {-2.5, "-2.5"}, {1.0 / 3.0, "0.3333333333333333"}};
    for (const RealCase& c : reals) {
        SCOPED_TRACE(c.text);
        // A fresh rectangle on the active layer takes the value in bounds.top. It is deleted at
        // the end of the loop, so each pass searches a dump holding just one box.
        SimDrawObject* box = Doc().Peek(Doc().Create(T::kRectangle, Doc().ActiveLayer()));
        ASSERT_NE(box, nullptr);
        box->bounds.top = c.value;
        const std::string dump = Doc().Dump();
        EXPECT_NE(dump.find("box=(0," + std::string(c.text) + ")(0,0)"), std::string::npos) << dump;
        // EXPECT_EQ treats -0 and 0 as equal, so the sign of zero is checked only by the dump text
        // "-0", not by this read-back.
        EXPECT_EQ(std::strtod(c.text, nullptr), c.value);
        Doc().Delete(box->Handle());
    }
    struct TextCase {
        const char* text;
        const char* quoted;
    } texts[] = {{"a\"; \"b", "\"a\\\"; \\\"b\""},
                 {"one\ntwo\rthree", "\"one\\ntwo\\rthree\""},
                 {"tab\there\\", "\"tab\\there\\\\\""},
                 {"a\x01" "b\x7F", "\"a\\x01b\\x7F\""}};
    for (const TextCase& c : texts) {
        SCOPED_TRACE(c.quoted);
        // Each text holds a quote, a line break, a tab, a backslash or a control byte. The quoted
        // form must escape every one of them so that the object stays on one dump line.
        SimDrawObject* text = Doc().Peek(Doc().Create(T::kText, Doc().ActiveLayer()));
        ASSERT_NE(text, nullptr);
        text->text = c.text;
        const std::string dump = Doc().Dump();
        EXPECT_NE(dump.find(std::string(" ") + c.quoted + " at ("), std::string::npos) << dump;
        // Four reset lines plus one for the text object give five. An unescaped newline or
        // carriage return in the text would raise this count.
        EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 5) << "one line an object";
        Doc().Delete(text->Handle());
    }
}

TEST_F(SimDocumentTest, AHandleLeadsToTheObjectsRecord) {
    // The mesh's record is filled with two vertices, {1,2,3} and {4,5,6}, so that the raw bytes
    // can be read without any SDK call.
    const QNObjectHandle mesh = Doc().Create(T::kMesh);
    Doc().SetRecordVertices(Doc().Find(mesh), {WorldPt3{1, 2, 3}, WorldPt3{4, 5, 6}});
    // A handle points to a pointer to the record, so dereferencing it once gives the record's
    // bytes.
    const uint8_t* record = *reinterpret_cast<uint8_t* const*>(mesh);
    int16_t count = 0;
    std::memcpy(&count, record + kMeshCountOffset, 2);
    EXPECT_EQ(count, 2);
    double y = 0;
    // Skipping one whole vertex reaches the second vertex, and 8 more bytes skip its first double.
    // This reads the middle coordinate of {4,5,6}, which is 5.
    std::memcpy(&y, record + kMeshVertexOffset + kMeshVertexSize + 8, 8);
    EXPECT_EQ(y, 5);
}

// Objects share blocks of the store: a removed record's place is taken by the next object, and a
// pointer into the store that is no object's handle answers nothing.
TEST_F(SimDocumentTest, TheStoreTakesARemovedRecordsPlaceAndAnswersOnlyHandles) {
    constexpr uint32_t kTag = 0x54455354;
    std::vector<QNObjectHandle> loci;
    for (int i = 0; i < 150; ++i) loci.push_back(Locus(i));  // more than one block
    const QNObjectHandle layer = Doc().ActiveLayer();
    // A 100-byte aux record is added to the layer and removed again, which leaves a free place in
    // the store.
    const QNObjectHandle removed = Doc().NewAuxData(layer, kTag, 100);
    ASSERT_NE(removed, nullptr);
    // Once removed, the handle is neither aux data nor a readable object.
    ASSERT_TRUE(Doc().RemoveAuxData(removed, layer));
    EXPECT_FALSE(Doc().IsAuxData(removed));
    EXPECT_EQ(Doc().Peek(removed), nullptr);

    // The new record is smaller than the removed one. It must be found by its tag as the layer's
    // only aux record, with no trace of the removed one.
    const QNObjectHandle record = Doc().NewAuxData(layer, kTag, 90);
    const QNObjectHandle after = Locus(150);
    ASSERT_TRUE(Doc().IsAuxData(record));
    EXPECT_EQ(Doc().FindAuxData(layer, kTag), record);
    EXPECT_EQ(Doc().AuxDataOf(layer), std::vector<QNObjectHandle>{record});
    loci.push_back(after);
    // All 151 loci, including the one placed after the reuse, must still read back their own
    // coordinate. Reusing the place must not disturb any neighbour.
    for (size_t i = 0; i < loci.size(); ++i) {
        const SimDrawObject* locus = Doc().Peek(loci[i]);
        ASSERT_NE(locus, nullptr) << i;
        EXPECT_EQ(locus->point.x, static_cast<double>(i));
    }
    // The count equals the 151 loci alone.
    EXPECT_EQ(Doc().ObjectCount(), loci.size());
    EXPECT_EQ(Doc().CheckTree(), "");

    // Three addresses inside a live record are tried as handles: its start, its block field and
    // its next field. None of them is the pointer-to-record that a real handle is, so each must
    // answer as nothing at all, not even a tombstone.
    SimDrawObject* locus = Doc().Peek(loci[70]);
    for (const void* inside : {static_cast<const void*>(locus), static_cast<const void*>(&locus->block),
                               static_cast<const void*>(&locus->next)}) {
        const auto handle = static_cast<QNObjectHandle>(const_cast<void*>(inside));
        EXPECT_EQ(Doc().Peek(handle), nullptr);
        EXPECT_FALSE(Doc().IsTombstone(handle));
        EXPECT_EQ(SDK().GetObjectType(handle), 0);
    }
}

TEST_F(SimDocumentTest, DeletedObjectsStayTombstones) {
    const QNObjectHandle group = HX_CreateGroup(Callback());
    const WorldPt p{0, 0};
    const QNObjectHandle member = HX_CreateLocus(Callback(), &p);
    HX_InsertObjectInContainer(Callback(), member, group);
    const QNObjectHandle aux = Locus();
    HX_AttachAuxObject(Callback(), aux, group);
    // With the flag set to 1, deleting the group also takes its member and its attached aux
    // object.
    HX_DeleteObject(Callback(), group, 1);
    for (QNObjectHandle h : {group, member, aux}) EXPECT_TRUE(Doc().IsTombstone(h));

    AllowTombstoneUses();
    // Each of the two calls below touches a tombstone, so the use counter rises by exactly 2. Each
    // call gives its default answer: null for the next object and 0 for the type.
    const uint64_t uses = Doc().TombstoneUses();
    EXPECT_EQ(HX_NextObject(Callback(), member), nullptr) << "the default answer";
    EXPECT_EQ(SDK().GetObjectType(group), 0);
    EXPECT_EQ(Doc().TombstoneUses(), uses + 2);
    EXPECT_EQ(Doc().CheckTree(), "");
}

TEST_F(SimDocumentTest, MovesKeepOneListPerObject) {
    const QNObjectHandle a = Locus(1), b = Locus(2);
    const QNObjectHandle group = HX_CreateGroup(Callback());
    HX_InsertObjectInContainer(Callback(), a, group);
    // The two insert routes must agree: a comes first and b follows it in the group's member list.
    HX_AddObjectToGroup(Callback(), group, b);
    EXPECT_EQ(HX_FirstMemberObject(Callback(), group), a);
    EXPECT_EQ(HX_NextObject(Callback(), a), b);
    EXPECT_EQ(HX_GetParentObject(Callback(), b), group);
    // Attaching a as b's aux object takes it out of the group's member list. It then has an owner
    // but no parent, and b becomes the group's first member.
    HX_AttachAuxObject(Callback(), a, b);
    EXPECT_EQ(HX_GetOwnerObject(Callback(), a), b);
    EXPECT_EQ(HX_GetParentObject(Callback(), a), nullptr);
    EXPECT_EQ(HX_FirstMemberObject(Callback(), group), b);
    // A container cannot go into itself or its own members.
    HX_InsertObjectInContainer(Callback(), group, group);
    const QNObjectHandle inner = HX_CreateGroup(Callback());
    HX_InsertObjectInContainer(Callback(), inner, group);
    // Putting the group into inner would make a cycle, because inner is already the group's
    // member. Like the self-insert before it, this is refused, so the group stays on the active
    // layer.
    HX_InsertObjectInContainer(Callback(), group, inner);
    EXPECT_EQ(HX_GetParentObject(Callback(), group), Doc().ActiveLayer());
    EXPECT_EQ(Doc().CheckTree(), "");

    // A copy is deep, unnamed and right after the original.
    const unsigned char name[] = {4, 'G', 'a', 't', 'e'};
    HX_SetObjectName(Callback(), group, name);
    const QNObjectHandle copy = HX_DuplicateObject(Callback(), group);
    EXPECT_EQ(HX_NextObject(Callback(), group), copy);
    EXPECT_TRUE(Doc().Find(copy)->name.empty());
    // The copy has members of its own, not b itself, which shows that the members were copied.
    EXPECT_NE(HX_FirstMemberObject(Callback(), copy), nullptr);
    EXPECT_NE(HX_FirstMemberObject(Callback(), copy), b);
    EXPECT_EQ(Doc().CheckTree(), "");

    // Slot 943 takes its pass-through values; slot 950 answers the last member.
    EXPECT_EQ(SDK().GetFirstMember(group, 7, 8, 0), b);
    // After a moved out, the group's members are b and then inner, so the last member is inner and
    // b's next is inner.
    EXPECT_EQ(SDK().GetLastMember(group, 7, 8, 0), inner);
    EXPECT_EQ(SDK().GetNextInList(b), inner);
}

TEST_F(SimDocumentTest, OneNameIndexForEveryKind) {
    const unsigned char name[] = {3, 'R', 'o', 'o'};
    // The layer takes the name "Roo" in the one index that every kind of named object shares.
    const QNObjectHandle layer = HX_CreateLayer(Callback(), name, 1);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(HX_CreateSymbolDefinition(Callback(), name), nullptr) << "a creator given a taken name answers null";
    // A class lookup by a name that the layer holds answers 0 rather than creating a class.
    EXPECT_EQ(HX_NameToClassIndex(Callback(), name), 0) << "held by another kind";
    const QNObjectHandle locus = Locus();
    EXPECT_NE(HX_SetObjectName(Callback(), locus, name), 0) << "the name is refused";
    const unsigned char upper[] = {3, 'R', 'O', 'O'};
    // Name lookups ignore case: "ROO" and "roo" both find the layer that was named "Roo".
    EXPECT_EQ(HX_GetObjectByName(Callback(), upper), layer);
    EXPECT_EQ(SDK().GetObjectByName("roo"), layer);
    EXPECT_EQ(HX_GetLayerByName(Callback(), upper), layer);
    // A new class by name, its index its internal index.
    const unsigned char klass[] = {5, 'W', 'a', 'l', 'l', 's'};
    // An unknown class name creates the class. Its index then works as an internal index that
    // leads to a class definition, while a layer's internal index is no class.
    const int32_t index = HX_NameToClassIndex(Callback(), klass);
    EXPECT_EQ(HX_GetClassIndex(Callback(), klass), index);
    EXPECT_EQ(SDK().GetDefinitionType(SDK().GetObjectFromInternalIndex(index)), T::kClassDef);
    EXPECT_TRUE(SDK().ClassExists(index));
    EXPECT_FALSE(SDK().ClassExists(SDK().GetInternalIndex(layer)));
}

TEST_F(SimDocumentTest, ObjectVariablesAreTyped) {
    const QNObjectHandle definition = Doc().Create(T::kSymbolDef);
    HXValueBlock block{};
    block.tag = 7;
    // Reading an unset variable answers 0 and leaves the preset tag 7 in the block.
    EXPECT_EQ(HX_GetObjectVariable(Callback(), definition, 125, &block), 0);
    EXPECT_EQ(block.tag, 7) << "unset: the block stays as preset";
    const int32_t wide = 3;
    const HXValueBlock wideBlock = Block(7, &wide, 4);
    // The 32-bit integer 3 is stored converted: it reads back as tag 1 with a 16-bit payload of 3,
    // and the write answers 1.
    EXPECT_EQ(HX_SetObjectVariable(Callback(), definition, 125, &wideBlock), 1) << "converted";
    SDK().GetObjectVariableBlock(definition, 125, &block);
    EXPECT_EQ(block.tag, 1);
    int16_t value = 0;
    std::memcpy(&value, block.payload, 2);
    EXPECT_EQ(value, 3);
    const unsigned char text[] = {1, 'x'};
    const HXValueBlock textBlock = Block(8, text, 2);
    // A text block for variable 125, and tag 5 for variable 126, are both refused.
    EXPECT_EQ(HX_SetObjectVariable(Callback(), definition, 125, &textBlock), 0) << "refused";
    EXPECT_FALSE(SDK().SetObjectVariable(definition, 126, Block(5, text, 2)));
    // A test may plant any tag.
    Doc().PlantVariable(definition, 127, Block(1, &wide, 2));
    HX_GetObjectVariable(Callback(), definition, 127, &block);
    EXPECT_EQ(block.tag, 1);
}

// A typed write wrapped 100000 into 16 bits: the host converts what the kind holds and refuses
// the rest.
TEST_F(SimDocumentTest, TypedVariableWritesConvertOrAreRefused) {
    const QNObjectHandle definition = Doc().Create(T::kSymbolDef);
    struct Case {
        int32_t tag;
        double value;  // written as a double (tag 3) or as a 32-bit integer (tag 7)
        bool taken;
        int16_t read;
    };
    // Integers outside -32768..32767 are refused. Reals are truncated toward zero, so 1.9 gives 1,
    // -1.9 gives -1 and 32767.5 gives 32767. 1e10 and NaN are refused.
    const Case cases[] = {
        {7, 100000, false, 0}, {7, -40000, false, 0}, {7, 32767, true, 32767}, {7, -32768, true, -32768},
        {3, 1.9, true, 1},     {3, -1.9, true, -1},   {3, 1e10, false, 0},     {3, std::nan(""), false, 0},
        {3, 32767.5, true, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tag << " " << c.value);
        // Each case starts with the variable unset. Otherwise a refused write would read back the
        // previous case's value instead of the preset tag.
        Doc().Find(definition)->variables.erase(125);
        HXValueBlock written{};
        if (c.tag == 7) {
            const auto v = static_cast<int32_t>(c.value);
            written = Block(7, &v, 4);
        } else {
            written = Block(3, &c.value, 8);
        }
        EXPECT_EQ(HX_SetObjectVariable(Callback(), definition, 125, &written), c.taken ? 1 : 0);
        HXValueBlock block{};
        block.tag = 7;
        EXPECT_EQ(HX_GetObjectVariable(Callback(), definition, 125, &block), c.taken ? 1 : 0);
        // A refused write leaves the read answering 0 with the preset tag 7 untouched, so the
        // value stays 0.
        EXPECT_EQ(block.tag, c.taken ? 1 : 7);
        int16_t value = 0;
        if (c.taken) std::memcpy(&value, block.payload, 2);
        EXPECT_EQ(value, c.read);
    }
}

// Slots 756, 1909 and 1226 were served without being counted: a "no host call" check could not
// see them.
TEST_F(SimDocumentTest, PlugInAndDrawingSlotsCountTheirCalls) {
    const uint64_t total = Host().TotalHostCalls();
    TXString text;
    // The three calls take empty or null arguments. Each must still add one to its own slot count
    // and one to the host's total, 3 in all.
    SDK().GetParameterDisplayText("Format", "Field", text);
    int32_t id = 0;
    SDK().GetPluginStyleID(nullptr, &id);
    SDK().HostDrawOnSurface(nullptr, 0, nullptr, 0, 0, nullptr);
    EXPECT_EQ(SDK().CallCount(756), 1u);
    EXPECT_EQ(SDK().CallCount(1909), 1u);
    EXPECT_EQ(SDK().CallCount(1226), 1u);
    EXPECT_EQ(Host().TotalHostCalls(), total + 3);
}

// Every slot the host serves counts its calls: each definition of a slot declared in SimSDK.h
// names its own slot number in a Count call.
// The tree check covers the wall and mesh records of the nodes: each only on its kind, a wall's
// body within the document, a mesh's faces within its vertices and every face in the face index.
TEST_F(SimDocumentTest, TheTreeCheckCoversWallAndMeshRecords) {
    struct Case {
        const char* name;
        void (*spoil)(SimDocument& doc, SimDrawObject& wall, SimDrawObject& mesh, SimDrawObject& locus);
        const char* error;
    };
    // The spoil lambdas capture nothing so that they convert to function pointers, which is why
    // this object must be static rather than local.
    static SimDrawObject outsider;  // no object of the document's store
    const Case cases[] = {
        {"wall data on a locus", [](SimDocument&, SimDrawObject& wall, SimDrawObject&, SimDrawObject& locus) {
             // The locus takes the wall's data, so a non-wall now carries wall data.
             locus.wall = wall.wall;
         }, "wall data on an object that is no wall"},
        {"body outside the document", [](SimDocument&, SimDrawObject& wall, SimDrawObject&, SimDrawObject&) {
             wall.wall->body.push_back(&outsider);
         }, "a wall's body names an object the document does not hold"},
        {"mesh data on a locus", [](SimDocument&, SimDrawObject&, SimDrawObject& mesh, SimDrawObject& locus) {
             locus.mesh.emplace(SimMesh{});
             (void)mesh;
         }, "mesh data on an object that is no mesh"},
        {"face past the indexes", [](SimDocument&, SimDrawObject&, SimDrawObject& mesh, SimDrawObject&) {
             // The face has only three indexes, so a count of 9 runs past them.
             mesh.mesh->faces[0].count = 9;
         }, "a mesh face past the mesh's indexes"},
        {"face naming a missing vertex", [](SimDocument&, SimDrawObject&, SimDrawObject& mesh, SimDrawObject&) {
             // The mesh holds vertices 0 through 2, so index 3 names one it lacks.
             mesh.mesh->indexes[0] = 3;
         }, "a mesh face names a vertex the mesh lacks"},
        {"face not indexed", [](SimDocument&, SimDrawObject&, SimDrawObject& mesh, SimDrawObject&) {
             // The second face is a copy that the face index never recorded.
             mesh.mesh->faces.push_back(mesh.mesh->faces[0]);
         }, "the face index misses a face"},
        {"faces dropped", [](SimDocument&, SimDrawObject&, SimDrawObject& mesh, SimDrawObject&) {
             // The face index still holds the one face added below while the face list is empty,
             // which gives the text "1 faces for 0".
             mesh.mesh->faces.clear();
         }, "the face index holds 1 faces for 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils a fresh document, so no error from an earlier case can satisfy a later
        // one.
        ResetDocument();
        const WorldPt a{0, 0}, b{0, 4};
        const QNObjectHandle wall = HX_CreateWall(Callback(), &a, &b, 0.2);
        Korvane::IMeshData* data = nullptr;
        const QNObjectHandle mesh = SDK().CreateMesh(&data);
        const WorldPt3 corner{1, 1, 0};
        // All three vertices sit at one corner: only their count of 3 matters to the index checks.
        for (uint64_t i = 0; i < 3; ++i) data->SetVertexPosition(i, &corner);
        TXGenericArray indexes;
        for (int64_t i = 0; i < 3; ++i) indexes.Append(i);
        ASSERT_NE(SDK().AddMeshFace(mesh, &indexes), nullptr);
        data->Release();
        const QNObjectHandle locus = Locus();
        // The tree must be clean before the spoil, so the reported error can come only from the
        // spoil.
        ASSERT_EQ(Doc().CheckTree(), "");
        c.spoil(Doc(), *Doc().Find(wall), *Doc().Find(mesh), *Doc().Find(locus));
        EXPECT_NE(Doc().CheckTree().find(c.error), std::string::npos) << Doc().CheckTree();
    }
    // The test ends on a clean document rather than the last spoiled one.
    ResetDocument();
}

TEST_F(SimDocumentTest, EverySlotTheHostServesCountsItsCalls) {
    namespace fs = std::filesystem;
    // Every .cpp under the sim directory is joined into one text, so a definition can be found
    // wherever it lives.
    const std::string header = ReadFileBytes(SourcePath("platform/korvane/sim/core/SimSDK.h"));
    ASSERT_FALSE(header.empty());
    std::string sources;
    for (const auto& entry : fs::recursive_directory_iterator(SourcePath("platform/korvane/sim")))
        if (entry.path().extension() == ".cpp") sources += ReadFileBytes(entry.path().string()) + "\n";
    // Group 1 captures the method name and group 2 the slot number. [^;]* lets the parameter list
    // span lines up to the semicolon before override.
    const std::regex declaration(R"((\w+)\([^;]*\)\s*override;\s*//\s*slot (\d+))");
    size_t slots = 0;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), declaration); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1], slot = (*it)[2];
        SCOPED_TRACE("SimSDK::" + name + ", slot " + slot);
        const size_t at = sources.find("SimSDK::" + name + "(");
        ASSERT_NE(at, std::string::npos) << "not defined";
        // The body: from the first brace after the signature to its match.
        size_t open = sources.find('{', at), depth = 0, end = open;
        for (; end < sources.size(); ++end) {
            if (sources[end] == '{') ++depth;
            if (sources[end] == '}' && --depth == 0) break;
        }
        const std::string body = sources.substr(open, end - open);
        // A definition passes only if it counts its own slot, so a copied body that counts another
        // slot's number fails.
        EXPECT_NE(body.find("Count(" + slot + ")"), std::string::npos) << body.substr(0, 200);
        ++slots;
    }
    // Requiring at least 290 matches keeps the test from passing vacuously if the pattern matched
    // no declaration.
    EXPECT_GE(slots, 290u) << "the declarations were read";
}

TEST_F(SimDocumentTest, ProgramVariablesShareOneStore) {
    double unit = 0;
    // Variable 152 is present from the start and reads back 1.0 as a double.
    EXPECT_EQ(HX_GetProgramVariable(Callback(), 152, &unit), 1);
    EXPECT_EQ(unit, 1.0);
    const uint8_t on = 1;
    // A value written through the SDK route is read back through the callback route, which shows
    // that both routes use one store.
    SDK().SetProgramVariable(16, &on);
    uint8_t swap = 0;
    HX_GetProgramVariable(Callback(), 16, &swap);
    EXPECT_EQ(swap, 1);
    int16_t untouched = 5;
    // An unknown variable answers 0 and leaves the caller's value at 5.
    EXPECT_EQ(HX_GetProgramVariable(Callback(), 999, &untouched), 0);
    EXPECT_EQ(untouched, 5);
}

TEST_F(SimDocumentTest, AttributesStartAsTheDocumentDefaults) {
    SDK().SetDefaultFillPattern(0);
    // The packed value holds four 16-bit fields, 1 to 4 from the low end. The new locus reads its
    // lowest field as fillFore 1 and its highest as penBack 4.
    SDK().SetDefaultColors(0x0004000300020001ULL);
    const QNObjectHandle h = Locus();
    EXPECT_EQ(SDK().GetFillPattern(h), 0);
    ObjectColorRecord colors{};
    SDK().GetColors(h, &colors);
    EXPECT_EQ(colors.fillFore, 1);
    EXPECT_EQ(colors.penBack, 4);
    // Slot 212 tells an object from a mesh face reference: the face keeps the value as its texture.
    Korvane::IMeshData* data = nullptr;
    const QNObjectHandle mesh = SDK().CreateMesh(&data);
    const WorldPt3 corner{0, 0, 0};
    data->SetVertexPosition(0, &corner);
    TXGenericArray indexes;
    indexes.Append(0);
    // The face pointer is not an object handle. Slot 212 recognizes it and stores 42 as the face's
    // texture instead of setting colors.
    void* face = SDK().AddMeshFace(mesh, &indexes);
    SDK().SetColorsOrTexture(face, 42);
    EXPECT_TRUE(Doc().Find(mesh)->mesh->faces[0].textured);
    EXPECT_EQ(Doc().Find(mesh)->mesh->faces[0].texture, 42u);
    data->Release();
    SDK().SetPenPatternIndex(h, -3);
    EXPECT_EQ(SDK().GetPenPattern(h), -3) << "one pen pattern value, 16-bit and 32-bit routes";
}

TEST_F(SimDocumentTest, PassThroughsAreRecorded) {
    const QNObjectHandle h = Locus();
    HX_SetObjectFlagOne(Callback(), h, 1);
    // The getter still answers 0 after 1 was written, so the write shows only in the call record.
    EXPECT_EQ(HX_GetObjectFlagOne(Callback(), h), 0);
    SDK().ObjectCall885(h, 5, 6);
    ASSERT_EQ(Doc().CallsOf(6).size(), 1u);
    // The write is recorded under call 6 with the written 1 in its second value.
    EXPECT_EQ(Doc().CallsOf(6)[0].values[1], 1);
    ASSERT_EQ(Doc().CallsOf(kSlotCallBase + 885).size(), 1u);
    // The slot call is recorded under the slot base plus its number, with its last argument, 6, in
    // the third value.
    EXPECT_EQ(Doc().CallsOf(kSlotCallBase + 885)[0].values[2], 6);
    EXPECT_EQ(SDK().CallCount(885), 1u);
    EXPECT_EQ(Host().DispatchCount(6), 1u);
}

TEST_F(SimDocumentTest, SelectionAndHostVersion) {
    const QNObjectHandle a = Locus(), b = Locus();
    // Only b is selected, so a is never selected.
    HX_SetObjectSelected(Callback(), b, 1);
    EXPECT_EQ(HX_FirstSelectedObject(Callback()), b);
    HX_DeselectAll(Callback());
    EXPECT_EQ(HX_FirstSelectedObject(Callback()), nullptr);
    EXPECT_FALSE(HX_IsObjectSelected(Callback(), a));
    // Minor and third are preset to 9, so reading 0 shows that the call wrote both fields.
    uint8_t major = 0, minor = 9, third = 9;
    HX_GetHostVersion(Callback(), nullptr, &major, &minor, &third, nullptr, nullptr);
    EXPECT_EQ(major, 13);
    EXPECT_EQ(minor, 0);
    EXPECT_EQ(third, 0);
}

}  // namespace
