// The builder's two layout tools driven as the host drives a tool the user runs: the renumbering
// tool "DBTool" (next number, pick mode with withdrawn clicks, set-down and restore, the plug-in
// library routines, status and draw queries) and the workbench "DBTestRun" (mode bar, help texts,
// randomizer mode message, change brackets, selection by click).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LayoutCommandFixture.h"
#include "SimDialogScript.h"
#include "SimDialogs.h"
#include "SimDravel.h"
#include "SimFolders.h"
#include "TestFiles.h"
#include "tools/dialog_builder/library/scripts/CExportTestScript.h"
#include "win/WallClock.h"
#include "SimPluginLibrary.h"
#include "SimToolRun.h"
#include "SimTools.h"
#include "sdk/TXResStr.h"
#include "tools/dialog_builder/CExtToolDBRenumber.h"
#include "tools/dialog_builder/CExtToolTestRun.h"

namespace {

using KorvaneSim::GetToolHost;
using KorvaneSim::SimToolRun;

// The reference is live, so reads made after each event see the tool's latest mode-bar state.
std::vector<KorvaneSim::SimToolHost::ModeGroup>& Bar() { return GetToolHost().modeBar; }

// The string at index `index` of resource list `list`, as a std::string.
std::string ListString(short list, short index) {
    TXString text;
    LoadResourceStringInto(text, list, index, 2);
    return Str(text);
}

// The expected mode-bar message: the format at index `item` of list 13011, filled with `number`.
// For example, (1, 4) is the automatic-mode text showing 4.
std::string RenumberMessage(short item, int number) {
    const std::string format = ListString(13011, item);
    char buffer[256];
    // The buffer holds 255 characters plus the terminator; snprintf truncates anything longer.
    std::snprintf(buffer, sizeof buffer, format.c_str(), number);
    return buffer;
}

class RenumberToolTest : public LayoutCommandTest {
protected:
    // One enabled flag per mode-bar group, in bar order.
    std::vector<bool> Enabled() {
        std::vector<bool> enabled;
        for (const auto& group : Bar()) enabled.push_back(group.enabled);
        return enabled;
    }
};

// A fresh tool starts at number 4, in the mode that group 0's value 1 selects. Group 4 steps the
// number up and group 3 steps it back.
TEST_F(RenumberToolTest, AFreshToolShowsFourAndStepsTheNumber) {
    KorvaneSim::SimExtension tool(Host(), *RavidiDorodur::CExtToolDBRenumber::GetClassID());
    SimToolRun run(tool);
    ASSERT_TRUE(tool.Valid());
    ASSERT_TRUE(run.SetUp(false).has_value());
    ASSERT_EQ(Bar().size(), 5u);
    EXPECT_TRUE(Bar()[0].choice);
    EXPECT_EQ(Bar()[0].images, (std::vector<std::string>{"Quillbox/Images/RavidiDorodur/Button10.png",
                                                               "Quillbox/Images/RavidiDorodur/Button19.png"}));
    EXPECT_EQ(Bar()[0].value, 1);
    EXPECT_EQ(Bar()[4].images, std::vector<std::string>{"Quillbox/Images/RavidiDorodur/Button17.png"});
    EXPECT_EQ(GetToolHost().modeBarMessage, RenumberMessage(1, 4));
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, false, true}));
    // While group 3 is disabled the simulated host sends no event, so ChooseMode returns no value.
    EXPECT_FALSE(run.ChooseMode(3, 0).has_value());  // disabled: no event

    // Raising the number to 5 enables group 3; stepping back to 4 disables it again.
    run.ChooseMode(4, 0);
    EXPECT_EQ(GetToolHost().modeBarMessage, RenumberMessage(1, 5));
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, true, true}));
    run.ChooseMode(3, 0);
    EXPECT_EQ(GetToolHost().modeBarMessage, RenumberMessage(1, 4));
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, false, true}));
}

TEST_F(RenumberToolTest, PickModeNumbersControlsInClickOrderAndWithdrawsOtherClicks) {
    const QNObjectHandle a = Place("kCheckBox", 0, 0), b = Place("kPushButton", 10, 0), c = Place("kStaticText", 20, 0);
    const QNObjectHandle locus = KorvaneSim::GetDocument().Create(KorvaneSim::SimType::kLocus2D);
    KorvaneSim::SimExtension tool(Host(), *RavidiDorodur::CExtToolDBRenumber::GetClassID());
    SimToolRun run(tool);
    run.SetUp(false);
    // Item 1 of group 0 switches to pick mode, which uses message item 2.
    run.ChooseMode(0, 1);
    EXPECT_EQ(GetToolHost().modeBarMessage, RenumberMessage(2, 4));
    // Clicks go to a, b, a again, a locus, nothing, then c. Only a, b and c are accepted: each
    // gets one call of kind 629 and one tool point, and the number moves from 4 to 7.
    for (QNObjectHandle clicked : {a, b, a, locus, static_cast<QNObjectHandle>(nullptr), c})
        run.ClickOn(0, 0, clicked);
    EXPECT_EQ(GetToolHost().CallsOf(629).size(), 3u);
    EXPECT_EQ(GetToolHost().toolPoints.size(), 3u);
    EXPECT_EQ(GetToolHost().modeBarMessage, RenumberMessage(2, 7));
    // Status and Draw are each queried once; the expected counts are one call of 649, none of 644
    // and one of 650.
    run.Status();
    run.Draw();
    EXPECT_EQ(GetToolHost().CallsOf(649).size(), 1u);
    EXPECT_EQ(GetToolHost().CallsOf(644).size(), 0u);
    EXPECT_EQ(GetToolHost().CallsOf(650).size(), 1u);
    // Completion numbers the picked controls in click order from 4, so a, b and c get 4, 5 and 6.
    // It then shows one non-minor alert.
    run.Complete();
    Drain();
    EXPECT_EQ(Long(a, "id"), 4);
    EXPECT_EQ(Long(b, "id"), 5);
    EXPECT_EQ(Long(c, "id"), 6);
    const auto& alerts = KorvaneSim::GetDialogs().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, ListString(13011, 6));
    EXPECT_FALSE(alerts[0].minor);
    // Completion empties the list but keeps the number.
    EXPECT_EQ(GetToolHost().modeBarMessage, RenumberMessage(2, 7));
    KorvaneSim::GetDocument().Delete(locus);
}

TEST_F(RenumberToolTest, RemovingPointsTakesNumbersBack) {
    const QNObjectHandle a = Place("kCheckBox", 0, 0), b = Place("kPushButton", 10, 0);
    SetLong(a, "id", 30);
    KorvaneSim::SimExtension tool(Host(), *RavidiDorodur::CExtToolDBRenumber::GetClassID());
    SimToolRun run(tool);
    run.SetUp(false);
    run.ChooseMode(0, 1);
    run.ClickOn(0, 0, a);
    run.ClickOn(0, 0, b);
    // false takes back only the last point, so the number goes from 6 to 5.
    run.RemovePoints(false);
    EXPECT_EQ(GetToolHost().modeBarMessage, RenumberMessage(2, 5));
    run.ClickOn(0, 0, b);
    // true takes back every point, so the number returns to 4.
    run.RemovePoints(true);
    EXPECT_EQ(GetToolHost().modeBarMessage, RenumberMessage(2, 4));
    run.Complete();  // nothing picked any more
    Drain();
    EXPECT_EQ(Long(a, "id"), 30);
    // Even with nothing picked, completing still shows one alert; a keeps its id 30.
    EXPECT_EQ(KorvaneSim::GetDialogs().Alerts().size(), 1u);
}

TEST_F(RenumberToolTest, AutomaticModeRenumbersTheLayoutFromTheNextNumber) {
    std::vector<QNObjectHandle> controls = {Place("kCheckBox", 0, 0), Place("kPushButton", 0, -30),
                                            Place("kStaticText", 0, -60)};
    // The ids start at 20, 21 and 22, away from the next number.
    for (size_t i = 0; i < controls.size(); ++i) SetLong(controls[i], "id", 20 + static_cast<int32_t>(i));
    Drain();
    KorvaneSim::SimExtension tool(Host(), *RavidiDorodur::CExtToolDBRenumber::GetClassID());
    SimToolRun run(tool);
    run.SetUp(false);
    // Item 0 of group 4 raises the next number to 5 before the run.
    run.ChooseMode(4, 0);
    run.ClickOn(0, 0, controls[0]);  // automatic mode records no click
    run.Complete();
    Drain();
    // The layout's renumbering starts from the next number.
    std::vector<int32_t> ids;
    for (QNObjectHandle control : controls) ids.push_back(Long(control, "id"));
    // Exactly one control must end with id 5; which one is left open, so the ids are printed on
    // failure.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 5), 1) << ids[0] << " " << ids[1] << " " << ids[2];
    ASSERT_EQ(KorvaneSim::GetDialogs().Alerts().size(), 1u);
    EXPECT_EQ(KorvaneSim::GetDialogs().Alerts()[0].text, ListString(13011, 5));
    EXPECT_EQ(GetToolHost().modeBarMessage, RenumberMessage(1, 5));
}

TEST_F(RenumberToolTest, TheModeSurvivesARestoringSetDownAndSetUp) {
    {
        // Before any set-down the saved mode is automatic.
        KorvaneSim::SimExtension tool(Host(), *RavidiDorodur::CExtToolDBRenumber::GetClassID());
        SimToolRun run(tool);
        // A restoring set-up with no saved set-down comes back with value 1 and the automatic-mode
        // message.
        run.SetUp(true);
        EXPECT_EQ(Bar()[0].value, 1);
        EXPECT_EQ(GetToolHost().modeBarMessage, RenumberMessage(1, 4));
    }
    KorvaneSim::SimExtension tool(Host(), *RavidiDorodur::CExtToolDBRenumber::GetClassID());
    SimToolRun run(tool);
    run.SetUp(false);
    run.ChooseMode(0, 1);
    // SetDown(true) saves pick mode, so the restoring set-up shows value 2.
    run.SetDown(true);
    run.SetUp(true);
    EXPECT_EQ(Bar()[0].value, 2);
    EXPECT_EQ(GetToolHost().modeBarMessage, RenumberMessage(2, 4));
    run.ChooseMode(0, 0);
    // The automatic choice made after that is not saved, so the next restore still shows the pick
    // mode saved earlier.
    run.SetDown(false);  // not saved
    run.SetUp(true);
    EXPECT_EQ(Bar()[0].value, 2);
}

TEST_F(RenumberToolTest, TheTwoButtonsCallTheLibraryRoutinesWithAnEmptyTable) {
    std::vector<std::string> called;
    // Each routine is faked to record its name in call order and report success.
    for (const char* name : {"DB_ResetElements", "DB_ShowLayoutProps"})
        KorvaneSim::GetPluginLibrary().AddRoutine(name, [&called, name](Korvane::PluginLibraryArgBlock&) {
            called.push_back(name);
            return true;
        });
    KorvaneSim::SimExtension tool(Host(), *RavidiDorodur::CExtToolDBRenumber::GetClassID());
    SimToolRun run(tool);
    run.SetUp(false);
    // Items 0 of groups 1 and 2 call one routine each, in that order.
    run.ChooseMode(1, 0);
    run.ChooseMode(2, 0);
    EXPECT_EQ(called, (std::vector<std::string>{"DB_ResetElements", "DB_ShowLayoutProps"}));
    const auto& calls = KorvaneSim::GetPluginLibrary().calls;
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& call : calls) {
        // Every call carries flag -1 and only argument kinds of 0, which is how the empty table
        // shows up here.
        EXPECT_EQ(call.flag, -1);
        for (int16_t kind : call.argumentKinds) EXPECT_EQ(kind, 0) << call.routine;
    }
}

class TestRunToolTest : public LayoutCommandTest {};

TEST_F(TestRunToolTest, TheModeBarHelpTextsAndMessageComeInOrder) {
    KorvaneSim::SimExtension tool(Host(), *RavidiDorodur::CExtToolTestRun::GetClassID());
    SimToolRun run(tool);
    ASSERT_TRUE(tool.Valid());
    run.SetUp(false);
    const std::string images = "Quillbox/Images/RavidiDorodur/";
    std::vector<std::vector<std::string>> groups;
    std::vector<bool> choices;
    for (const auto& group : Bar()) {
        groups.push_back(group.images);
        choices.push_back(group.choice);
    }
    // Six groups; only groups 1, 3 and 4 are choice groups.
    EXPECT_EQ(groups, (std::vector<std::vector<std::string>>{
                          {images + "Button9.png"},
                          {images + "Button8.png", images + "Button7.png"},
                          {images + "Button11.png"},
                          {images + "Button14.png", images + "Button13.png", images + "Button12.png"},
                          {images + "ButtonEmpty.png", images + "Button1.png", images + "Button4.png",
                           images + "Button3.png", images + "Button21.png"},
                          {images + "Button20.png"}}));
    EXPECT_EQ(choices, (std::vector<bool>{false, true, false, true, true, false}));
    // There is one help text per image, 1+2+1+3+5+1 = 13, in bar order. So index 4 is group 3's
    // first image, index 7 is group 4's first, and index 12 is the last group's image.
    ASSERT_EQ(GetToolHost().modeBarHelpTexts.size(), 13u);
    EXPECT_EQ(GetToolHost().modeBarHelpTexts[0], Str(TXIndexedResStr(13401).GetValue()));
    // The non-empty check keeps the comparison above from passing on two empty strings.
    EXPECT_FALSE(GetToolHost().modeBarHelpTexts[0].empty());
    EXPECT_EQ(GetToolHost().modeBarHelpTexts[4], "Normal Strings Randomizer\n\nNo string randomization is performed.");
    EXPECT_EQ(GetToolHost().modeBarHelpTexts[7], "Export/Import Commands.");
    EXPECT_EQ(GetToolHost().modeBarHelpTexts[12].substr(0, 18), "Show C++ Constants");
    // Set-up posts one tool message, for the normal mode.
    EXPECT_EQ(GetToolHost().toolMessages, std::vector<std::string>{"Ravidi Dorodur Tester: Normal Test Export Mode'"});
}

TEST_F(TestRunToolTest, TheRandomizerModeShowsAndSurvivesSetDownAndSetUp) {
    KorvaneSim::SimExtension tool(Host(), *RavidiDorodur::CExtToolTestRun::GetClassID());
    SimToolRun run(tool);
    run.SetUp(false);
    // Each randomizer choice posts its own message. The set-down and set-up then repost item 2's
    // message, and the group's value reads 3.
    run.ChooseMode(3, 1);
    run.ChooseMode(3, 2);
    run.SetDown(false);
    run.SetUp(false);
    EXPECT_EQ(Bar()[3].value, 3);
    EXPECT_EQ(GetToolHost().toolMessages,
              (std::vector<std::string>{"Ravidi Dorodur Tester: Normal Test Export Mode'",
                                        "Ravidi Dorodur Tester: New Random Texts Text Export Mode",
                                        "Ravidi Dorodur Tester: Old Random Texts Text Export Mode",
                                        "Ravidi Dorodur Tester: Old Random Texts Text Export Mode"}));
}

TEST_F(TestRunToolTest, EveryModeBarEventRunsInOneChangeBracket) {
    KorvaneSim::SimExtension tool(Host(), *RavidiDorodur::CExtToolTestRun::GetClassID());
    SimToolRun run(tool);
    run.SetUp(false);
    // The items without a dialog: group 4 item 0, the randomizer choices, reset.
    const std::pair<int32_t, int32_t> events[] = {{4, 0}, {3, 1}, {3, 0}, {1, 0}};
    // Each of these events must reach the tool, which shows that none of the items is disabled.
    for (const auto& [group, item] : events) ASSERT_TRUE(run.ChooseMode(group, item).has_value());
    const auto& brackets = GetToolHost().changeBrackets;
    // Each event adds an opening entry at depth 1 with value 21 and then a closing entry at depth
    // 0. Anything nested or left unclosed would change the count or the depths.
    ASSERT_EQ(brackets.size(), 2 * std::size(events));
    for (size_t i = 0; i < brackets.size(); i += 2) {
        EXPECT_TRUE(brackets[i].open);
        EXPECT_EQ(brackets[i].value, 21);
        EXPECT_EQ(brackets[i].depth, 1);
        EXPECT_FALSE(brackets[i + 1].open);
        EXPECT_EQ(brackets[i + 1].depth, 0);
    }
}

TEST_F(TestRunToolTest, AClickSelectsOnlyTheObjectHit) {
    const QNObjectHandle a = Place("kCheckBox", 0, 0), b = Place("kPushButton", 10, 0);
    // b starts out selected. Clicking a must leave a alone selected, and clicking empty space must
    // clear the selection.
    KorvaneSim::GetDocument().Find(b)->selected = true;
    KorvaneSim::SimExtension tool(Host(), *RavidiDorodur::CExtToolTestRun::GetClassID());
    SimToolRun run(tool);
    run.SetUp(false);
    run.ClickOn(0, 0, a);
    run.Complete();
    EXPECT_TRUE(KorvaneSim::GetDocument().Find(a)->selected);
    EXPECT_FALSE(KorvaneSim::GetDocument().Find(b)->selected);
    run.ClickOn(5, 5, nullptr);
    run.Complete();
    EXPECT_EQ(KorvaneSim::GetDocument().FirstSelected(), nullptr);
}

// The randomizer mode chosen on the mode bar is the mode of the next test run: the script the host
// runs holds the label in mode 0, letter runs seeded by the clock in mode 1, and the same runs
// again in mode 2; the dialog the host shows carries them.
TEST_F(TestRunToolTest, TheTestRunUsesTheModeChosenOnTheModeBar) {
    const std::string folder = MakeTemporaryFolder("test-run-mode");
    ASSERT_FALSE(folder.empty());
    // The host's standard folder 2 points at a fresh temporary folder for the export.
    KorvaneSim::SetStandardFolder(2, true, folder);
    RavidiDorodur::Library::DVExporter::SetLastTestSeed(0);
    // With the seed cleared and the clock fixed at 12345, mode 1's seed can be checked exactly.
    Win::UseFixedWallClock(12345);
    SetText(Place("kStaticText", 0, 0), "label", "Caption");
    Drain();
    KorvaneSim::SimExtension tool(Host(), *RavidiDorodur::CExtToolTestRun::GetClassID());
    SimToolRun run(tool);
    run.SetUp(false);
    std::vector<std::string> scripts, shown;
    // For each mode, group 3 sets the randomizer and item 0 of group 0 starts one run. The queued
    // script records the dialog's static text 4 and cancels.
    for (int32_t mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(run.ChooseMode(3, mode).has_value());
        std::string staticText;
        KorvaneSim::GetDialogs().QueueScript(KorvaneSim::SimDialogScript()
                                                 .Inspect([&staticText](KorvaneSim::SimDialog& dialog) {
                                                     const std::string dump = KorvaneSim::GetDialogs().Dump(dialog);
                                                     // Keeps the text from "staticText 4 " up to, but not
                                                     // including, " help=".
                                                     const size_t at = dump.find("staticText 4 ");
                                                     if (at != std::string::npos)
                                                         staticText = dump.substr(at, dump.find(" help=", at) - at);
                                                 })
                                                 .Cancel());
        ASSERT_TRUE(run.ChooseMode(0, 0).has_value());
        const auto& runs = KorvaneSim::GetDravel().Runs();
        ASSERT_EQ(runs.size(), static_cast<size_t>(mode + 1));
        scripts.push_back(runs.back().text);
        shown.push_back(staticText);
    }
    run.SetDown(false);
    // No queued script is left over, so each run showed its dialog exactly once.
    EXPECT_EQ(KorvaneSim::GetDialogs().QueuedScripts(), 0u);
    EXPECT_EQ(shown[0], "staticText 4 \"Caption\"");
    EXPECT_NE(scripts[0].find("'Caption'"), std::string::npos) << scripts[0];
    EXPECT_EQ(scripts[1].find("'Caption'"), std::string::npos) << scripts[1];
    EXPECT_EQ(RavidiDorodur::Library::DVExporter::GetLastTestSeed(), 12345);
    EXPECT_NE(shown[1], shown[0]);
    // rfind at position 0 tests whether the text starts with `staticText 4 "ab`.
    EXPECT_EQ(shown[1].rfind("staticText 4 \"ab", 0), 0u) << shown[1];
    EXPECT_EQ(scripts[2], scripts[1]);
    EXPECT_EQ(shown[2], shown[1]);
    // The clock, the seed and the folder are put back so later tests start from the defaults.
    Win::UseSystemWallClock();
    RavidiDorodur::Library::DVExporter::SetLastTestSeed(0);
    std::filesystem::remove_all(folder);
}

}  // namespace
