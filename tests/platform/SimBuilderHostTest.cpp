// What the simulated host adds for the builder's last commands: alerts logged with every argument,
// the trace of a selected edit text, layout resources that are Dravel scripts (slot 1659), and
// plug-in definitions of another plug-in placed through 371.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostFixture.h"
#include "SimDialogLayouts.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "SimDravel.h"
#include "SimParametricDefinitions.h"
#include "SimPluginObjects.h"
#include "SimResources.h"
#include "SimSDK.h"
#include "TestFiles.h"
#include "korvane/ISDK.h"
#include "sdk/HXDialogs.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/TXString.h"

namespace {

namespace fs = std::filesystem;
using KorvaneSim::GetDialogs;

// Gives tests the simulated SDK object behind the host, so its methods can be called directly
// alongside the callback-based HX_ functions.
class SimBuilderHostTest : public HostFixture {
protected:
    // Host().SDK() is cast down to SimSDK to reach its alert and layout methods.
    KorvaneSim::SimSDK& SDK() { return *static_cast<KorvaneSim::SimSDK*>(Host().SDK()); }
};

// All three alerts go into one alert list and one log in call order: two through the SDK object,
// then one through the callback at index 2.
TEST_F(SimBuilderHostTest, AlertsKeepEveryArgument) {
    SDK().AlertInform(TXString("note"), TXString("adv"), true, TXString("a"), TXString("b"), TXString("c"));
    // Default button 3 and four labels are followed by three optional texts, and the empty middle
    // text is kept as "x","","z".
    SDK().AlertQuestion(TXString("sure?"), TXString(""), 3, TXString("Yes"), TXString("No"), TXString("Third"),
                        TXString("Fourth"), TXString("x"), TXString(""), TXString("z"));
    const TXString text("plain"), advice(""), none("");
    // A minor flag of 0 gives a log line without "minor", and the empty optional texts leave out
    // "optional=".
    HX_AlertInform(Callback(), &text, &advice, 0, &none, &none, &none);
    const auto& alerts = GetDialogs().Alerts();
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_TRUE(alerts[0].minor);
    EXPECT_EQ(alerts[0].optionalTexts, (std::array<std::string, 3>{"a", "b", "c"}));
    EXPECT_EQ(alerts[1].defaultButton, 3);
    EXPECT_EQ(alerts[1].buttons, (std::vector<std::string>{"Yes", "No", "Third", "Fourth"}));
    EXPECT_EQ(alerts[1].optionalTexts, (std::array<std::string, 3>{"x", "", "z"}));
    EXPECT_FALSE(alerts[2].minor);
    // In the question line, answer=3 matches default=3.
    EXPECT_EQ(GetDialogs().AlertLog(),
              "inform \"note\" \"adv\" minor optional=\"a\",\"b\",\"c\"\n"
              "question \"sure?\" \"\" default=3 buttons=\"Yes\",\"No\",\"Third\",\"Fourth\" answer=3 "
              "optional=\"x\",\"\",\"z\"\n"
              "inform \"plain\" \"\"\n");
}

// The layout is read from an inline string, and a result of 0 would mean that no dialog was made.
TEST_F(SimBuilderHostTest, SelectingAnEditTextLeavesATraceThatTypingClears) {
    const int32_t dialog = KorvaneSim::LoadDialogLayout(
        R"(<layout title="T" default="OK" cancel="Cancel"><item kind="editText" id="4" text="abc" width="100" height="1"/></layout>)",
        "inline");
    ASSERT_NE(dialog, 0);
    // Selecting item 4 sets its textSelected flag, which the dialog dump then prints as
    // "text-selected" after the item's text.
    HX_SelectEditText(Callback(), dialog, 4);
    KorvaneSim::SimDialog* found = GetDialogs().Find(dialog);
    EXPECT_TRUE(found->Find(4)->textSelected);
    EXPECT_NE(GetDialogs().Dump(*found).find("editText 4 \"abc\" text-selected"), std::string::npos);
}

TEST_F(SimBuilderHostTest, LayoutResourcesMayBeDravelScripts) {
    // Builds a temporary resource root with two layout folders: one whose files are named by path
    // and one whose files carry number prefixes.
    const std::string root = MakeTemporaryFolder("layout-scripts");
    ASSERT_FALSE(root.empty());
    fs::create_directories(root + "/R/DialogLayout");
    fs::create_directories(root + "/Quillbox/DialogLayout");
    const std::string script =
        "PROCEDURE L; VAR d: INTEGER;\nBEGIN d := CreateLayout('From script', FALSE, 'OK', 'Cancel') END;\nRUN(L);";
    ASSERT_TRUE(WriteFileBytes(root + "/R/DialogLayout/My.dv", script));
    ASSERT_TRUE(WriteFileBytes(root + "/Quillbox/DialogLayout/128 My.dv", script));
    ASSERT_TRUE(WriteFileBytes(root + "/Quillbox/DialogLayout/129 Xml.dv",
                               "\n<layout title=\"From XML\" default=\"OK\" cancel=\"Cancel\"/>"));
    // This script is expected to give no dialog.
    ASSERT_TRUE(WriteFileBytes(root + "/Quillbox/DialogLayout/130 Bad.dv", "PROCEDURE L; BEGIN x END; RUN(L);"));
    // From here on, the relative paths in the cases resolve under this root.
    KorvaneSim::GetResources().SetRoots({root});

    struct Case {
        const char* path;
        const char* title;  // null: no dialog
    };
    // A path ending in "NNN *" picks the file with that number prefix. No file has 131, so it must
    // give 0, just as the failing script 130 does.
    for (const Case& c : {Case{"R/DialogLayout/My.dv", "From script"}, Case{"Quillbox/DialogLayout/128 *", "From script"},
                          Case{"Quillbox/DialogLayout/129 *", "From XML"}, Case{"Quillbox/DialogLayout/130 *", nullptr},
                          Case{"Quillbox/DialogLayout/131 *", nullptr}}) {
        const int32_t dialog = SDK().CreateLayoutFromResourcePath(c.path);
        if (!c.title) {
            EXPECT_EQ(dialog, 0) << c.path;
            continue;
        }
        ASSERT_NE(dialog, 0) << c.path;
        EXPECT_EQ(GetDialogs().Find(dialog)->title, c.title) << c.path;
    }
    // Clears the interpreter state and dialog messages the scripts left behind, then deletes the
    // folder.
    KorvaneSim::GetDravel().Reset();
    GetDialogs().TakeMessages();
    fs::remove_all(root);
}

// The definition is added straight to the current definitions, not through a module.
TEST_F(SimBuilderHostTest, ForeignDefinitionsArePlacedWithTypedParametersAndDrawNothing) {
    KorvaneSim::BuildParametricDefinitions(Host());
    KorvaneSim::SimParametricDefinitions* definitions = KorvaneSim::CurrentParametricDefinitions();
    ASSERT_NE(definitions, nullptr);
    std::vector<KorvaneSim::SimParameterField> fields(4);
    // The type codes and defaults are paired by index with fields p0 to p3.
    const int32_t types[] = {1, 4, 3, 2};
    const char* defaults[] = {"7", "name", "1.5", "True"};
    for (size_t i = 0; i < fields.size(); ++i) {
        fields[i].universalName = "p" + std::to_string(i);
        fields[i].fieldType = types[i];
        fields[i].defaultMetric = defaults[i];
    }
    ASSERT_NE(definitions->AddForeignDefinition("ZE5 Static Text", fields), nullptr);
    // A second definition under the same name returns null.
    EXPECT_EQ(definitions->AddForeignDefinition("ZE5 Static Text", fields), nullptr);  // the name is taken

    const WorldPt at{2.0, 1.0};
    const QNObjectHandle object = HX_CreateCustomObject(Callback(), TXString("ZE5 Static Text").GetPascalString(), &at, 0.0);
    ASSERT_NE(object, nullptr);
    // Draining first means any queued recalculation would already have run, yet the count stays 0.
    KorvaneSim::GetPluginObjects().DrainRecalculations();
    EXPECT_TRUE(KorvaneSim::GetPluginObjects().MadeMembers(object).empty());
    EXPECT_EQ(KorvaneSim::GetPluginObjects().Find(object)->recalculations, 0);
    int32_t id = 0;
    // The placed object still maps to a nonzero definition id, although GetDefinitionObject for
    // that definition's number returns null.
    definitions->GetDefinitionID(object, &id);
    EXPECT_NE(id, 0);
    EXPECT_EQ(definitions->GetDefinitionObject(definitions->Find("ZE5 Static Text")->number), nullptr);
    KorvaneSim::GetPluginObjects().Delete(object);
}

}  // namespace
