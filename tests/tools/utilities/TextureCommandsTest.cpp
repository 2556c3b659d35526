// The texture commands through their sinks: the calls the host receives, in order, for chosen
// images the host imports and for one it cannot; the textures, parts, bitmaps and values left in
// the document; and the reset of every texture of the document.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "SimChoosers.h"
#include "SimDocument.h"
#include "SimResourceLists.h"
#include "SimTextures.h"
#include "UtilityTestSupport.h"
#include "korvane/IFileChooser.h"
#include "korvane/ISDK.h"
#include "sdk/HXValueBlock.h"

namespace {

using KorvaneSim::GetDocument;
using KorvaneSim::GetTextures;
using KorvaneSim::SimDrawObject;
namespace SimType = KorvaneSim::SimType;

// The leading bytes are given with an explicit length and padded with text; the tests show the
// host imports files written with these bytes but not the plain text written as notes.png.
const std::string kPNG = std::string("\x89PNG\r\n\x1A\n", 8) + "rest of a picture";
const std::string kJPEG = std::string("\xFF\xD8\xFF\xE0", 4) + "rest of a photograph";

// The calls with the objects named in the order they first appear (#1, #2, ...), and the folder
// of the images as DIR.
std::vector<std::string> Normalized(const std::vector<std::string>& calls, const std::string& folder) {
    // Maps each label seen, such as "#57", to its position of first appearance, so runs compare
    // without depending on the host's handle values.
    std::map<std::string, int> names;
    std::vector<std::string> out;
    const std::regex label("#[0-9]+");
    // Taken by value so the folder replacement edits a copy and leaves the recorded calls
    // untouched.
    for (std::string call : calls) {
        for (size_t at = call.find(folder); at != std::string::npos; at = call.find(folder))
            call.replace(at, folder.size(), "DIR");
        std::string named;
        auto begin = std::sregex_iterator(call.begin(), call.end(), label);
        size_t last = 0;
        for (auto it = begin; it != std::sregex_iterator(); ++it) {
            named += call.substr(last, static_cast<size_t>(it->position()) - last);
            // emplace inserts only a label not yet seen, so a repeated label keeps its first
            // number: "create #57", then "import ... #58", then "bitmap #58 #59" become "#1",
            // "#2", and "#2 #3".
            auto [entry, added] = names.emplace(it->str(), static_cast<int>(names.size()) + 1);
            named += "#" + std::to_string(entry->second);
            last = static_cast<size_t>(it->position() + it->length());
        }
        // The text after the last label, or the whole call when it has none, closes the rewritten
        // line.
        out.push_back(named + call.substr(last));
    }
    return out;
}

// The calls of one texture made from an image the host imports; T is the texture's number, the
// next eight numbers are its images, bitmaps and parts.
std::vector<std::string> ImportedTextureCalls(int t, const std::string& file, const std::string& name) {
    // Labels run from #t to #t+8, nine in all, so a second texture made after the first starts at
    // t = 10.
    auto n = [&](int k) { return "#" + std::to_string(t + k); };
    // Only the first bitmap gets variables 524 and 525; the second import, with part (3, 12), is
    // added without them.
    return {"request 5572",
            "create " + n(0),
            "import \"DIR/" + file + "\" " + n(1),
            "bitmap " + n(1) + " " + n(2),
            "variable " + n(2) + " 524 tag0 0",
            "variable " + n(2) + " 525 tag0 0",
            "part " + n(0) + " 1,41 " + n(3),
            "add " + n(2) + " " + n(3),
            "import \"DIR/" + file + "\" " + n(4),
            "bitmap " + n(4) + " " + n(5),
            "part " + n(0) + " 3,12 " + n(6),
            "add " + n(5) + " " + n(6),
            "part " + n(0) + " 8,1 " + n(7),
            "part " + n(0) + " 8,2 " + n(8),
            "variable " + n(0) + " 510 tag3 2",
            "name " + n(0) + " \"" + name + "\"",
            "variable " + n(0) + " 512 tag7 0",
            "request 3009 " + n(0)};
}

class TextureCommandsTest : public UtilityTesting::UtilityFixture {
protected:
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void.
    std::string Image(const std::string& name, const std::string& bytes) {
        const std::string path = InFolder(name);
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }
    // The value of an object variable as the host's getter (slot 761) reads it.
    static HXValueBlock Variable(QNObjectHandle object, int16_t variable) {
        HXValueBlock block{};
        // A tag of -1 lets a caller tell a block the getter left unfilled; the check on the second
        // bitmap relies on it.
        block.tag = -1;
        Korvane::ISDK* sdk = KorvaneSim::SimHost::Get().SDK();
        sdk->GetObjectVariableBlock(object, variable, &block);
        return block;
    }
    static void ExpectTextureValues(QNObjectHandle texture) {
        const HXValueBlock v510 = Variable(texture, 510);
        double d = 0;
        // memcpy reads the raw payload bytes as a double; 510 must carry tag 3 with 2.0, and 512
        // tag 7 with an int32 0.
        std::memcpy(&d, v510.payload, sizeof d);
        EXPECT_EQ(v510.tag, 3);
        EXPECT_EQ(d, 2.0);
        const HXValueBlock v512 = Variable(texture, 512);
        int32_t i = -1;
        std::memcpy(&i, v512.payload, sizeof i);
        EXPECT_EQ(v512.tag, 7);
        EXPECT_EQ(i, 0);
    }
    // The texture's part of two numbers and what it holds.
    static const SimDrawObject* Part(const SimDrawObject& texture, int32_t first, int32_t second) {
        // Walks the texture's child chain through first and next, returning the first texture part
        // whose two numbers match, or null.
        for (const SimDrawObject* m = texture.first; m; m = m->next)
            if (m->type == SimType::kTexturePart && m->partNumbers[0] == first && m->partNumbers[1] == second) return m;
        return nullptr;
    }
};

TEST_F(TextureCommandsTest, TwoChosenImagesGiveTwoNamedTexturesWithTheirBitmapsInOrder) {
    KorvaneSim::QueueChooserPaths({Image("wall.png", kPNG), Image("floor.jpg", kJPEG)});
    ASSERT_EQ(RunMenu("Create Textures"), 0);

    // Nine labels for wall, then floor's start at 10, giving one expected list for both chosen
    // files in chooser order.
    std::vector<std::string> expected = ImportedTextureCalls(1, "wall.png", "wall");
    const std::vector<std::string> floor = ImportedTextureCalls(10, "floor.jpg", "floor");
    expected.insert(expected.end(), floor.begin(), floor.end());
    EXPECT_EQ(Normalized(GetTextures().Calls(), fFolder), expected);

    for (const char* name : {"wall", "floor"}) {
        SCOPED_TRACE(name);
        // Besides the calls, the document itself must hold each named texture with its parts and
        // the bitmap each part contains.
        SimDrawObject* texture = GetDocument().FindByName(name);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->type, SimType::kResource);
        EXPECT_EQ(texture->resourceType, KorvaneSim::kTextureResourceType);
        ExpectTextureValues(texture->Handle());
        const SimDrawObject* first = Part(*texture, 1, 41);
        const SimDrawObject* second = Part(*texture, 3, 12);
        ASSERT_TRUE(first && first->first && second && second->first);
        EXPECT_EQ(first->first->type, SimType::kTextureBitmap);
        EXPECT_EQ(Variable(first->first->Handle(), 524).tag, 0);
        EXPECT_EQ(Variable(first->first->Handle(), 525).tag, 0);
        EXPECT_EQ(Variable(second->first->Handle(), 524).tag, -1) << "the second bitmap keeps its values";
        EXPECT_TRUE(Part(*texture, 8, 1) && Part(*texture, 8, 2));
    }
    // at(0) throws if the chooser never ran, rather than reading past an empty list.
    const KorvaneSim::SimChooserRun& run = KorvaneSim::GetChoosers().runs.at(0);
    EXPECT_EQ(run.kind, "open");
    EXPECT_TRUE(run.multiple);
    EXPECT_EQ(run.title, "Choose the images of the new textures");
    ASSERT_EQ(run.filters.size(), 1u);
    EXPECT_EQ(run.filters[0].extensions, "jpg;jpeg;png");
    EXPECT_EQ(run.filters[0].description, "JPEG and PNG Images");
    EXPECT_EQ(run.setUpCalls, 1);
    EXPECT_TRUE(KorvaneSim::GetDialogs().Alerts().empty()) << "neither command shows a message";
}

// The host cannot import a file that is no picture, or one that is gone: the texture is still
// made and named, without bitmaps.
TEST_F(TextureCommandsTest, AnImageTheHostCannotImportGivesANamedTextureWithoutBitmaps) {
    // InFolder only builds a path, so gone.jpg never exists; notes.png exists but holds text.
    KorvaneSim::QueueChooserPaths({Image("notes.png", "just some text"), InFolder("gone.jpg")});
    ASSERT_EQ(RunMenu("Create Textures"), 0);
    std::vector<std::string> expected;
    // A texture that imports nothing uses three labels, the texture and its two (8, x) parts, so
    // the second starts at 4.
    for (const auto& [t, file, name] : {std::tuple{1, "notes.png", "notes"}, std::tuple{4, "gone.jpg", "gone"}}) {
        const std::string n = "#" + std::to_string(t);
        // Both imports answer "none", so no bitmap, no (1, 41) or (3, 12) part and no add call
        // appear.
        const std::vector<std::string> calls = {"request 5572",
                                                "create " + n,
                                                std::string("import \"DIR/") + file + "\" none",
                                                std::string("import \"DIR/") + file + "\" none",
                                                "part " + n + " 8,1 #" + std::to_string(t + 1),
                                                "part " + n + " 8,2 #" + std::to_string(t + 2),
                                                "variable " + n + " 510 tag3 2",
                                                "name " + n + " \"" + name + "\"",
                                                "variable " + n + " 512 tag7 0",
                                                "request 3009 " + n};
        expected.insert(expected.end(), calls.begin(), calls.end());
    }
    EXPECT_EQ(Normalized(GetTextures().Calls(), fFolder), expected);
    SimDrawObject* notes = GetDocument().FindByName("notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(Part(*notes, 1, 41), nullptr);
    EXPECT_TRUE(GetDocument().LiveObjectsOfType(SimType::kTextureBitmap).empty());
}

// A name another object holds gives the texture the first free "name N"; a texture the host
// names under no number is reported, not left unnamed in silence.
TEST_F(TextureCommandsTest, ANameTakenGetsTheFirstFreeNumber) {
    std::filesystem::create_directories(InFolder("sub"));
    // "wall" goes to the first texture and "wall 2" is held by this other resource, so the second
    // wall.png, kept apart in sub, ends up as "wall 3".
    KorvaneSim::GetResourceLists().AddResource(12, "wall 2");
    // A base name of seventy letters, which the host refuses; its calls, containing "nnnn", are
    // left out of the names compared below.
    const std::string tooLong = std::string(70, 'n') + ".png";
    KorvaneSim::QueueChooserPaths({Image("wall.png", kPNG), Image("sub/wall.png", kPNG), Image(tooLong, kPNG)});
    ASSERT_EQ(RunMenu("Create Textures"), 0);
    const SimDrawObject* first = GetDocument().FindByName("wall");
    const SimDrawObject* second = GetDocument().FindByName("wall 3");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->resourceType, KorvaneSim::kTextureResourceType);
    EXPECT_NE(Part(*second, 1, 41), nullptr);
    std::vector<std::string> names;
    for (const std::string& call : Normalized(GetTextures().Calls(), fFolder))
        if (call.rfind("name ", 0) == 0 && call.find("nnnn") == std::string::npos) names.push_back(call);
    // The one refusal is of the plain name; no attempt with "wall 2" is recorded, so the taken
    // number is skipped before naming.
    EXPECT_EQ(names, (std::vector<std::string>{"name #1 \"wall\"", "name #10 \"wall\" refused", "name #10 \"wall 3\""}));
    EXPECT_EQ(KorvaneSim::GetDialogs().AlertLog(),
              "critical \"The texture made of \\\"" + InFolder(tooLong) + "\\\" could not be named.\" \"\"\n");
    // The unnamable texture is still made, so three textures and "wall 2" give four resources.
    EXPECT_EQ(GetDocument().LiveObjectsOfType(SimType::kResource).size(), 4u) << "three textures and the other";
}

TEST_F(TextureCommandsTest, ACancelledChooserMakesNothing) {
    KorvaneSim::QueueChooserCancel();
    ASSERT_EQ(RunMenu("Create Textures"), 0);
    EXPECT_TRUE(GetTextures().Calls().empty());
    // Without the chooser interface the command must still answer 0 and make no calls, just as
    // when the user cancels.
    Host().WithdrawInterface(Korvane::IID_FileChooser);
    ASSERT_EQ(RunMenu("Create Textures"), 0);
    EXPECT_TRUE(GetTextures().Calls().empty());
}

// Every texture of the document, made by the command or there before, gets its part (8, 2) and
// the values 510 = 2.0 and 512 = 0; the list of textures is let go at the end.
TEST_F(TextureCommandsTest, ResetSetsTheValuesOfEveryTexture) {
    KorvaneSim::QueueChooserPaths({Image("wall.png", kPNG)});
    ASSERT_EQ(RunMenu("Create Textures"), 0);
    const QNObjectHandle oak = KorvaneSim::GetResourceLists().AddResource(KorvaneSim::kTextureResourceType, "Oak");
    KorvaneSim::GetResourceLists().AddResource(12, "Not a texture");
    Korvane::ISDK* sdk = Host().SDK();
    HXValueBlock changed{};
    const double seven = 7.0;
    std::memcpy(changed.payload, &seven, sizeof seven);
    changed.tag = 3;
    // Setting 510 to 7.0 ensures the reset has to write 2.0 back rather than find it already
    // there.
    sdk->SetObjectVariable(GetDocument().FindByName("wall")->Handle(), 510, changed);
    // Clears the creation calls so only the reset's own calls are compared below.
    GetTextures().Reset();

    ASSERT_EQ(RunMenu("Reset Textures"), 0);
    // The list holds two items, wall and Oak; the type-12 resource is not listed, and the list is
    // disposed after the last item.
    const std::vector<std::string> expected = {
        "request 5572",          "list 1 of 2",          "item 1 1 #1",          "part #1 8,2 #2",
        "variable #1 510 tag3 2", "variable #1 512 tag7 0", "item 1 2 #3",          "part #3 8,2 #4",
        "variable #3 510 tag3 2", "variable #3 512 tag7 0", "dispose 1"};
    EXPECT_EQ(Normalized(GetTextures().Calls(), fFolder), expected);
    ExpectTextureValues(GetDocument().FindByName("wall")->Handle());
    ExpectTextureValues(oak);
    EXPECT_NE(Part(*GetDocument().Find(oak), 8, 2), nullptr);
    // Zero live lists confirms the dispose call really released the list the reset built.
    EXPECT_EQ(KorvaneSim::GetResourceLists().LiveLists(), 0u);
}

TEST_F(TextureCommandsTest, ResetWithoutTexturesSendsOnlyItsRequest) {
    ASSERT_EQ(RunMenu("Reset Textures"), 0);
    // Even with no textures the list is built, reported as holding zero items, and disposed.
    EXPECT_EQ(GetTextures().Calls(), (std::vector<std::string>{"request 5572", "list 1 of 0", "dispose 1"}));
}

}  // namespace
