// The simulated host's control models on their own: the script steps on controls in text form
// and from the builder, their failures, the models in the dialog dump, the host's images (checked
// by pngcheck) and the style-button texts.
#include <gtest/gtest.h>

#include "TestFiles.h"

#include <string>

#include "HostFixture.h"
#include "SimControlModels.h"
#include "SimDialogs.h"
#include "SimSDK.h"
#include "korvane/ISDK.h"
#include "sdk/HXDialogs.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace {

using KorvaneSim::SimDialogScript;

class SimControlModelsTest : public HostFixture {
protected:
    // Returns the new dialog's id. A non-empty Cancel text gives the layout item 2 beside OK's
    // item 1.
    int32_t MakeLayout() {
        const TXString title("Models"), ok("OK"), cancel("Cancel");
        return HX_CreateLayout(Callback(), &title, 0, &ok, &cancel);
    }
};

// Logs each callback as (item, first int32 of the event data).
struct Recorder {
    std::vector<std::pair<int32_t, int32_t>> events;
    static void Callback(int32_t, int32_t* item, void* data, void* user) {
        static_cast<Recorder*>(user)->events.emplace_back(*item, static_cast<int32_t*>(data)[0]);
        // Clearing any item other than OK (1) or Cancel (2) keeps the run open, so only those two
        // buttons end it.
        if (*item != 1 && *item != 2) *item = 0;
    }
};

TEST_F(SimControlModelsTest, ControlStepsReadAsTheBuilderWritesThem) {
    std::string error;
    // Six steps in text form. The builder below writes only the first four, so the loop compares
    // just those four, and the last two are checked through ToString alone.
    auto scripts = SimDialogScript::Parse("select 5 -1\nset 6 \"1.5\"\nset 7 2\ntree 8 select 3\ntreequery 8 1\ntreenotify 8 2\n",
                                          "s.txt", &error);
    ASSERT_TRUE(scripts) << error;
    SimDialogScript built;
    built.Select(5, -1).Set(6, "1.5").Set(7, "2").TreeSelect(8, 3);
    const auto& steps = scripts->front().Steps();
    ASSERT_EQ(steps.size(), 6u);
    for (size_t i = 0; i < built.Steps().size(); ++i) EXPECT_TRUE(steps[i] == built.Steps()[i]) << steps[i].ToString();
    EXPECT_EQ(steps[3].ToString(), "tree 8 select 3");
    EXPECT_EQ(steps[5].ToString(), "treenotify 8 2");
    // Each bad line either lacks an argument or names an unknown tree action, and each must fail
    // to parse.
    for (const char* bad : {"select 5", "set 5", "tree 8 pick 3", "treequery 8"})
        EXPECT_FALSE(SimDialogScript::Parse(bad, "bad", &error)) << bad;
}

TEST_F(SimControlModelsTest, StepsDriveTheModelsAndFailOnTheWrongItems) {
    const int32_t dialog = MakeLayout();
    const TXString empty;
    HX_CreateListBox(Callback(), dialog, 5, 100, 50);
    HX_CreateCheckBox(Callback(), dialog, 7, &empty);
    for (const char* text : {"a", "b"}) {
        const TXString choice(text);
        HX_AddChoice(Callback(), dialog, 5, &choice, -1);
    }
    gSDK->CreateThumbnailPopup(dialog, 9, 0);
    HX_AddThumbnailPopupItem(Callback(), dialog, 9, 40);
    Recorder recorder;
    // Setting check box 7 to "2" reads back as checked "false" and shows in the dump as
    // threeState=2. Selecting popup 9 at 1 shows as selection=1.
    KorvaneSim::GetDialogs().QueueScript(
        SimDialogScript().Select(5, 1).Set(7, "2").Select(9, 1).Expect(5, "selected", "1").Expect(7, "checked", "false").Ok());
    EXPECT_EQ(gSDK->RunLayoutDialog(dialog, &Recorder::Callback, &recorder, TXString()), 1);
    // The run opens with -12605 and closes with -12607. Between them come the scripted steps in
    // order, then OK as item 1.
    EXPECT_EQ(recorder.events, (std::vector<std::pair<int32_t, int32_t>>{{-12605, 0}, {5, 1}, {7, 2}, {9, 1}, {1, 0}, {-12607, 0}}));
    const std::string dump = KorvaneSim::GetDialogs().Dump(*KorvaneSim::GetDialogs().Find(dialog));
    EXPECT_NE(dump.find("checkBox 7 \"\" threeState=2"), std::string::npos) << dump;
    EXPECT_NE(dump.find("thumbnailPopup 9 \"\" items=[40] selection=1"), std::string::npos) << dump;

    const int32_t second = MakeLayout();
    HX_CreateListBox(Callback(), second, 5, 100, 50);
    // This list box has no choices, so selecting choice 2 fails. The failure is recorded for
    // TakeFailures, and the run still goes on.
    KorvaneSim::GetDialogs().QueueScript(SimDialogScript().Select(5, 2).Ok());
    gSDK->RunLayoutDialog(second, &Recorder::Callback, &recorder, TXString());
    const auto failures = KorvaneSim::GetDialogs().TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].reason.find("has no choice 2"), std::string::npos);
}

TEST_F(SimControlModelsTest, HostImagesAreRealPngsAndTheStyleTextsAreThere) {
    // Each host image must pass pngcheck in quiet mode, which exits with 0 for a valid PNG.
    for (const char* name : {"Korvane/Standard Images/Blank.png", "Korvane/Standard Images/Checkmark.png",
                             "Korvane/Standard Images/DontSave.png", "Korvane/Standard Images/Gray.png",
                             "Korvane/Standard Images/Invisible.png", "Korvane/Standard Images/Visible.png",
                             "Korvane/Standard Images/WhiteCheckmark.png", "KVMiscSmallImages/ByInst.png",
                             "KVMiscSmallImages/ByStyle.png", "KVMiscSmallImages/ByMixed.png"})
        EXPECT_EQ(RunTool({"pngcheck", "-q", SourcePath(std::string("platform/korvane/sim/files/host_resources/") + name)}), 0) << name;
    // Each style-button key must resolve to a non-empty string in the plugin styles strings file.
    for (const char* key : {"StyleButtonHelp", "StyleButtonByStyle", "StyleButtonByInstance", "StyleGroupAllByInstance",
                            "StyleGroupAllByStyle", "StyleGroupMixed"}) {
        TXString text;
        gSDK->GetResourceString(text, "Korvane/Strings/PluginStyles.kvstrings", key, 2);
        EXPECT_GT(text.GetLength(), 0u) << key;
    }
}

}  // namespace
