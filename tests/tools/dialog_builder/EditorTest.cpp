// The editors behind the control object's two property buttons, run by scripts of user events in
// the dialog engine's text form: the choices of a popup, the columns and items of a list browser,
// the common settings with their alignment memberships, and the visible pane of a swap control.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "CellRowsRecorder.h"
#include "BuilderFixture.h"
#include "SimDialogScript.h"
#include "SimDialogs.h"
#include "SimHost.h"
#include "sdk/HXListBrowser.h"

namespace {

using KorvaneSim::GetDialogs;
using KorvaneSim::GetPluginObjects;

class EditorTest : public BuilderTest {
protected:
    void Queue(const std::string& text) {
        std::string error;
        auto scripts = KorvaneSim::SimDialogScript::Parse(text, "(test)", &error);
        ASSERT_TRUE(scripts.has_value()) << error;
        for (auto& script : *scripts) GetDialogs().QueueScript(std::move(script));
    }
    int Recalculations(QNObjectHandle object) { return GetPluginObjects().Find(object)->recalculations; }
};

TEST_F(EditorTest, PopupChoicesAreAddedAndStoredEncoded) {
    const QNObjectHandle popup = Place("kTextPopup", 0, 0);
    Queue(R"(
dialog context "PopupShowPresentation"
expect 6 enabled "false"
click 5
click 5
expect 4 count "2"
ok
dialog context "ListPresAddItem"
expect 1 enabled "false"
type 5 "Red"
ok
dialog context "ListPresAddItem"
type 5 "a;b"
ok
)");
    const int before = Recalculations(popup);
    EXPECT_EQ(GetPluginObjects().PressButton(popup, 2), 0);
    EXPECT_EQ(Text(popup, "value"), "Red;a&DCMb;");
    EXPECT_EQ(Recalculations(popup), before + 1);

    // Renaming, moving and a declined deletion, then a cancelled run that changes nothing.
    Queue(R"(
dialog context "PopupShowPresentation"
select 4 1
expect 9 enabled "false"
click 8
expect 4 selected "0"
click 6
answer 0
click 7
expect 4 count "2"
ok
dialog context "ListPresEdit"
expect 5 text "a;b"
type 5 "a;c"
ok
dialog context "PopupShowPresentation"
click 5
cancel
dialog context "ListPresAddItem"
type 5 "lost"
ok
)");
    GetPluginObjects().PressButton(popup, 2);
    EXPECT_EQ(Text(popup, "value"), "a&DCMc;Red;");
    GetPluginObjects().PressButton(popup, 2);
    EXPECT_EQ(Text(popup, "value"), "a&DCMc;Red;");
}

TEST_F(EditorTest, ListBrowserColumnsAndItemsAreEditedInACopy) {
    const QNObjectHandle browser = Place("kListBrowser", 0, 0);
    Queue(R"(
dialog context "ListBrowserShowPresentationValues"
click 4
click 8
click 8
expect 7 count "2"
expect 14 text "60"
select 7 0
click 19
click 19
expect 18 count "2"
expect 23 enabled "false"
click 22
expect 18 selected "0"
click 20
answer 0
click 21
expect 18 count "2"
select 7 1
click 11
type 14 "80"
expect 12 enabled "true"
ok
dialog context "ListBrowserPresAddCol"
type 5 "Name"
ok
dialog context "ListBrowserPresAddCol"
type 5 "Size"
ok
dialog context "ListBrowserPresAddItem"
type 5 "a"
ok
dialog context "ListBrowserPresAddItem"
type 5 "b"
ok
dialog context "ListBrowserPresEditItem"
expect 5 text "b"
type 5 "B.2"
ok
)");
    GetPluginObjects().PressButton(browser, 2);

    EXPECT_EQ(Text(browser, "value"), "TRUE;FALSE;FALSE;Size.80.0.;Name.60.0.[B&DOT2,TRUE,0,1]a,TRUE,0,1];");
    const auto& alerts = GetDialogs().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Delete the selected item?");
}

TEST_F(EditorTest, CommonSettingsEditAlignmentsAndOKWritesAndResets) {
    const QNObjectHandle edit = Place("kEditTextBox", 0, 0);
    Queue(R"(
dialog context "DBShowCommonSettings"
expect 41 enabled "true"
expect 22 enabled "false"
type 10 "kName"
select 34 2
click 21
click 21
expect 25 enabled "false"
click 22
lb 20 0 0
expect 24 enabled "false"
lb 20 1 0
click 24
lb 20 0 0
answer 0
click 23
answer 1
click 23
ok
dialog context "CommonSettingsAddAlign"
expect 5 text "4"
ok
dialog context "CommonSettingsAddAlign"
type 5 "G2"
select 7 2
select 9 1
ok
dialog context "CommonSettingsEditAlign"
expect 5 text "G2"
type 5 "G3"
ok
)");
    const int before = Recalculations(edit);
    GetPluginObjects().PressButton(edit, 1);

    EXPECT_EQ(Recalculations(edit), before + 1);
    EXPECT_EQ(Text(edit, "constName"), "kName");
    EXPECT_EQ(Text(edit, "bindRight"), "kProp");
    EXPECT_EQ(Text(edit, "__arrAlignments"), "4|0|0;");
    EXPECT_EQ(Text(edit, "alignGroup"), "4");
    EXPECT_EQ(Text(edit, "alignEdge"), "kRight");
    EXPECT_EQ(Text(edit, "alignMode"), "kResize");

    // Cancelling discards the changes, those confirmed in the alignment dialog too.
    Queue(R"(
dialog context "DBShowCommonSettings"
click 21
type 12 "lost"
cancel
dialog context "CommonSettingsAddAlign"
type 5 "X"
ok
)");
    GetPluginObjects().PressButton(edit, 1);
    EXPECT_EQ(Text(edit, "__arrAlignments"), "4|0|0;");
    EXPECT_EQ(Text(edit, "label"), "");

    // A check box has no settings of its own: item 41 stays disabled.
    const QNObjectHandle check = Place("kCheckBox", 0, -50);
    Queue(R"(
dialog context "DBShowCommonSettings"
expect 41 enabled "false"
expect 8 text "5"
cancel
)");
    GetPluginObjects().PressButton(check, 1);
}

// A control of more alignment memberships than the host's list holds: the list shows the first
// 32,767 and one alert counts the rest, adding one to the full list is refused with an alert, no
// cell is written on a row the host did not give, and OK keeps every membership.
TEST_F(EditorTest, CommonSettingsAlignmentsStopAtTheHostsLimit) {
    struct Case {
        size_t count;
        std::vector<std::string> alerts;
    } cases[] = {{32767, {"The list holds at most 32,767 rows: 1 could not be shown."}},
                 {32768,
                  {"The list holds at most 32,767 rows: 1 could not be shown.",
                   "The list holds at most 32,767 rows: 1 could not be shown."}}};
    int32_t& badRows = CountCellWritesOnRowsTheHostNeverGives(Host());
    const QNObjectHandle edit = Place("kEditTextBox", 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        badRows = 0;
        std::string alignments;
        for (size_t i = 0; i < c.count; ++i) alignments += "G" + std::to_string(i) + "|0|0;";
        SetText(edit, "__arrAlignments", alignments);
        SetText(edit, "alignGroup", "G0");  // the first membership, kept apart by the host
        ASSERT_EQ(Text(edit, "__arrAlignments"), alignments);
        const size_t alertsBefore = GetDialogs().Alerts().size();
        Queue("dialog context \"DBShowCommonSettings\"\nclick 21\nok\n");
        GetPluginObjects().PressButton(edit, 1);
        EXPECT_EQ(badRows, 0);
        std::vector<std::string> alerts;
        for (size_t i = alertsBefore; i < GetDialogs().Alerts().size(); ++i)
            alerts.push_back(GetDialogs().Alerts()[i].text);
        EXPECT_EQ(alerts, c.alerts);
        const std::string stored = Text(edit, "__arrAlignments");
        EXPECT_EQ(std::count(stored.begin(), stored.end(), ';'), static_cast<std::ptrdiff_t>(c.count));
    }
}

TEST_F(EditorTest, TheSwapControlAsksForItsVisiblePane) {
    const QNObjectHandle swap = PlaceUnrecalculated("kSwapControl", 0, 0);
    SetText(swap, "value", "3x");
    Recalculate(swap);
    Queue(R"(
dialog context "ShowPresentationValuesSwap"
expect 0 title "Enter"
expect 5 text "3"
type 5 "7 panes"
ok
dialog context "ShowPresentationValuesSwap"
expect 5 text "0"
cancel
)");
    GetPluginObjects().PressButton(swap, 2);
    EXPECT_EQ(Text(swap, "value"), "7");
    SetText(swap, "value", "");
    GetPluginObjects().PressButton(swap, 2);
    EXPECT_EQ(Text(swap, "value"), "0");
}

}  // namespace
