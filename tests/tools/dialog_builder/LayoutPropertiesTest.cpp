// The layout properties dialog run by scripts of user events: tables made from the placeholder
// row and stored in id order, strings reordered by dragging, variables named with "v_", the help
// strings start id, Cancel, and Fit to Objects on the chosen alignment memberships.
#include "CellRowsRecorder.h"
#include "tools/dialog_builder/ui/CLayoutPropertiesDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BuilderFixture.h"
#include "SimDialogScript.h"
#include "SimDialogs.h"
#include "SimHost.h"
#include "SimTools.h"
#include "foundation/objects/KVLayerObj.h"
#include "sdk/HXListBrowser.h"
#include "tools/dialog_builder/controls/CLayoutData.h"

namespace {

using KorvaneSim::GetDialogs;
using RavidiDorodur::Controls::CLayoutData;
using RavidiDorodur::UI::ShowLayoutProperties;

class LayoutPropertiesTest : public BuilderTest {
protected:
    void Queue(const std::string& text) {
        std::string error;
        auto scripts = KorvaneSim::SimDialogScript::Parse(text, "(test)", &error);
        ASSERT_TRUE(scripts.has_value()) << error;
        for (auto& script : *scripts) GetDialogs().QueueScript(std::move(script));
    }
    CLayoutData Stored() {
        CLayoutData data;
        data.LoadFromLayer(Layer());
        return data;
    }
    static std::vector<std::string> StringNames(const RavidiDorodur::Controls::SStringTable& table) {
        std::vector<std::string> names;
        for (const auto& [name, constant] : table.strings) names.push_back(Str(name));
        return names;
    }
};

TEST_F(LayoutPropertiesTest, TablesStringsAndVariablesAreEditedAndStoredAfterOK) {
    CLayoutData start;
    start.kStrStartID = 3000;
    start.kHelpStrInTableID = false;
    start.kHelpStrStartID = 77;
    start.AddToDlgRes = false;
    start.SaveToLayer(Layer());
    Queue(R"(
dialog context "LayoutPropertiesShow"
expect 76 text "3001"
expect 76 enabled "false"
lb 32 0 0
expect 33 text "0"
expect 34 text "<New Table>"
expect 37 enabled "false"
type 33 "0"
type 34 "<NEW TABLE>"
type 33 "5"
lb 32 1 0
type 33 "2"
lb 32 0 0
expect 37 enabled "true"
lb 37 0 0
expect 39 text "<New String>"
type 39 "alpha"
lb 37 1 0
type 39 "beta"
lb 37 2 0
type 39 "gamma"
lbdrag 37 2 0
lbdrag 37 3 1
click 55
click 55
lb 45 0 0
type 48 "width"
lb 45 1 0
type 48 "V_Height"
type 50 "REAL"
ok
)");
    ShowLayoutProperties();
    const CLayoutData stored = Stored();
    EXPECT_EQ(stored.kHelpStrStartID, 3001u);
    const auto tables = stored.GetTables();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].TableID, 2u);
    EXPECT_EQ(tables[1].TableID, 5u);
    // Typed on the placeholder row, a name equal to the placeholder made no table but stayed in
    // the name field, so the table made from the id took it.
    EXPECT_EQ(Str(tables[1].TableName), "<NEW TABLE>");
    EXPECT_EQ(StringNames(tables[1]), (std::vector<std::string>{"gamma", "alpha", "beta"}));
    const auto variables = stored.GetVariables();
    ASSERT_EQ(variables.size(), 2u);
    EXPECT_EQ(Str(variables[0].Name), "v_width");
    EXPECT_EQ(Str(variables[0].Type), "INTEGER");
    EXPECT_EQ(Str(variables[1].Name), "V_Height");
    EXPECT_EQ(Str(variables[1].Type), "REAL");
}

TEST_F(LayoutPropertiesTest, CancelAndDeclinedDeletionsChangeNothing) {
    CLayoutData start;
    RavidiDorodur::Controls::SStringTable table;
    table.TableID = 9;
    table.TableName = "Main";
    table.strings = {{"one", ""}};
    start.SetTables({table});
    start.SetVariables({{"v_a", "INTEGER", "1", "1"}});
    start.SaveToLayer(Layer());
    Queue(R"(
dialog context "LayoutPropertiesShow"
lb 32 0 0
answer 2
click 35
lb 45 0 0
click 56
ok
dialog context "LayoutPropertiesShow"
lb 32 0 0
answer 1
click 35
cancel
)");
    ShowLayoutProperties();
    CLayoutData afterOK = Stored();
    EXPECT_EQ(afterOK.GetTables().size(), 1u);
    EXPECT_TRUE(afterOK.GetVariables().empty());
    ShowLayoutProperties();
    EXPECT_EQ(Stored().GetTables().size(), 1u);
}

TEST_F(LayoutPropertiesTest, FitToObjectsSelectsTheChosenMembershipsThenRunsTheCommand) {
    const QNObjectHandle a = Place("kStaticText", 0, 0);
    const QNObjectHandle b = Place("kEditTextBox", 0, -40);
    SetText(a, "__arrAlignments", "g1|0|0;g2|2|1;");
    SetText(b, "__arrAlignments", "g1|0|0;");
    // The first membership is also the control's own alignment group.
    SetText(a, "alignGroup", "g1");
    SetText(b, "alignGroup", "g1");
    KorvaneSim::GetDocument().Find(a)->selected = true;
    Queue(R"(
dialog context "LayoutPropertiesShow"
click 28
lb 27 2 0
click 28
ok
)");
    ShowLayoutProperties();
    const auto& commands = KorvaneSim::GetToolHost().namedCommands;
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].name, "Fit to Objects");
    EXPECT_EQ(commands[0].flag, 0);
    EXPECT_FALSE(KorvaneSim::GetDocument().Find(a)->selected);
    EXPECT_TRUE(KorvaneSim::GetDocument().Find(b)->selected);
}

}  // namespace

// A layout whose string table and variables outgrow the host's lists: each list shows what fits,
// one alert per list says how many it could not show, a variable added to the full list is refused
// with an alert, no cell is written on a row the host did not give, and OK keeps every string and
// variable.
TEST_F(LayoutPropertiesTest, ListsStopAtTheHostsLimitAndKeepEveryEntry) {
    struct Case {
        size_t count;
        std::vector<std::string> alerts;
    } cases[] = {{32766, {}},
                 {32767, {"The list holds at most 32,767 rows: 1 could not be shown."}},
                 {32768,
                  {"The list holds at most 32,767 rows: 1 could not be shown.",
                   "The list holds at most 32,767 rows: 1 could not be shown.",
                   "The list holds at most 32,767 rows: 1 could not be shown."}}};
    int32_t& badRows = CountCellWritesOnRowsTheHostNeverGives(Host());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        badRows = 0;
        CLayoutData start;
        RavidiDorodur::Controls::SStringTable table;
        table.TableID = 9;
        table.TableName = "Main";
        std::vector<RavidiDorodur::Controls::SPlatformVariable> variables;
        for (size_t i = 0; i < c.count; ++i) {
            const TXString name(("s" + std::to_string(i)).c_str());
            table.strings.emplace_back(name, TXString());
            variables.push_back({TXString(("v_" + std::to_string(i)).c_str()), "INTEGER", "0", "0"});
        }
        start.SetTables({table});
        start.SetVariables(variables);
        start.SaveToLayer(Layer());
        const size_t alertsBefore = GetDialogs().Alerts().size();
        Queue("dialog context \"LayoutPropertiesShow\"\nlb 32 0 0\nclick 55\nok\n");
        ShowLayoutProperties();
        EXPECT_EQ(badRows, 0);
        std::vector<std::string> alerts;
        for (size_t i = alertsBefore; i < GetDialogs().Alerts().size(); ++i)
            alerts.push_back(GetDialogs().Alerts()[i].text);
        EXPECT_EQ(alerts, c.alerts);
        const CLayoutData stored = Stored();
        ASSERT_EQ(stored.GetTables().size(), 1u);
        EXPECT_EQ(stored.GetTables()[0].strings.size(), c.count);
        EXPECT_EQ(stored.GetVariables().size(), std::min<size_t>(c.count + 1, std::max<size_t>(c.count, 32767)));
    }
}
