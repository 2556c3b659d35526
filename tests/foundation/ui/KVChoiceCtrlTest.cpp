// The list box, pull-down menu and push button wrappers against the simulated host: one table
// per class (the host call of each operation, the number of host calls, the answer, and the
// fallback once the call is withdrawn), then scripted runs of the cases that matter.
#include <gtest/gtest.h>

#include <string>

#include "ControlTableSupport.h"
#include "SimSavedSettings.h"
#include "foundation/ui/KVListBoxCtrl.h"
#include "foundation/ui/KVPaneCtrl.h"
#include "foundation/ui/KVPullDownMenuCtrl.h"
#include "foundation/ui/KVPushButtonCtrl.h"

namespace {

using namespace KVFC::KVUI;
using namespace control_tests;
using KorvaneSim::GetControlModels;
using KorvaneSim::SimDialogScript;

// Joins with commas and no separator before the first part, so {"1","2","3"} gives "1,2,3" and an
// empty vector gives an empty string. The expected answers in the tables are written in this form.
std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
    return out;
}

// Reads GetItemValue for indexes 0 to count-1 and joins them. In several fallback columns the
// values still change when the host call is withdrawn, so these values do not depend on that call
// succeeding.
std::string Values(const KVChoiceCtrl& control, int32_t count) {
    std::vector<std::string> parts;
    for (int32_t i = 0; i < count; ++i) parts.push_back(std::to_string(control.GetItemValue(i)));
    return Join(parts);
}

// Every expected answer in the list box table assumes this starting state: three choices Alpha,
// Beta and Gamma with values 1, 2 and 3.
struct ListEnv {
    TableDialog dialog;
    KVListBoxCtrl list{10};
    ListEnv() {
        // Must come before the AddItem calls. A wrapper without a dialog makes no host call at all
        // (see WithoutADialogNoOperationCallsTheHost), so items added earlier would never reach
        // the host.
        list.CreateControl(&dialog, 100, 80);
        list.AddItem("Alpha", -1, 1);
        list.AddItem("Beta", -1, 2);
        list.AddItem("Gamma", -1, 3);
    }
    // The simulated host's own record of item 10. Cases write selectedChoice here directly, so
    // that only the read under test goes through the wrapper.
    KorvaneSim::SimDialogItem& Item() { return HostItem(dialog, 10); }
    // Reads the selection from the host model, not the wrapper. It gives "none" when the model is
    // missing or nothing is selected, else the indexes comma-joined, e.g. "1,2".
    std::string Selection() {
        KorvaneSim::SimControlModel* model = GetControlModels().Find(dialog.GetDialogID(), 10);
        std::vector<std::string> parts;
        if (model) for (int32_t s : GetControlModels().Selection(Item(), *model)) parts.push_back(std::to_string(s));
        return parts.empty() ? "none" : Join(parts);
    }
};

TEST_F(ControlTableTest, ListBoxOperations) {
    const std::string long300(300, 'x');
    RunCases<ListEnv>({
        {"GetItemCount", 609, 1, [](ListEnv& e) { return std::to_string(e.list.GetItemCount()); }, "3", "0"},
        {"FindItem ignores case", 605, 1, [](ListEnv& e) { return std::to_string(e.list.FindItem("bETA")); }, "1", "-1"},
        {"GetItemText", 608, 1,
         [](ListEnv& e) {
             TXString text;
             e.list.GetItemText(2, text);
             return Str(text);
         },
         "Gamma", ""},
        {"AddItem at -1 appends and stores the value at the count", 603, 2,
         [](ListEnv& e) {
             // Expected "4 1,2,3,7": value 7 lands at index 3, the count before the add.
             // Withdrawn, the host still has 3 choices, but the value is stored anyway.
             e.list.AddItem("Delta", -1, 7);
             return std::to_string(e.Item().choices.size()) + " " + Values(e.list, 4);
         },
         "4 1,2,3,7", "3 1,2,3,7"},
        {"AddItem inside moves the later values up", 603, 1,
         [](ListEnv& e) {
             // Inserting at 1 moves Beta's and Gamma's values up one slot, so the values read
             // 1,9,2,3. The fallback shows the same shift without the host insert.
             e.list.AddItem("Between", 1, 9);
             return Join(e.Item().choices) + " " + Values(e.list, 4);
         },
         "Alpha,Between,Beta,Gamma 1,9,2,3", "Alpha,Beta,Gamma 1,9,2,3"},
        {"AddItem cuts the text to 255 characters", 603, 1,
         [&long300](ListEnv& e) {
             // Inserted at index 0 with value 0, so choices[0] is the new text. The fallback 5 is
             // the length of the untouched "Alpha".
             e.list.AddItem(long300.c_str(), 0, 0);
             return std::to_string(e.Item().choices[0].size());
         },
         "255", "5"},
        {"DeleteItem", 604, 1,
         [](ListEnv& e) {
             // Deleting index 0 shifts the values down to 2,3. Index 2 then reads 0 because
             // nothing is stored there any more.
             e.list.DeleteItem(0);
             return std::to_string(e.Item().choices.size()) + " " + Values(e.list, 3);
         },
         "2 2,3,0", "3 2,3,0"},
        {"DeleteAllItems", 838, 1,
         [](ListEnv& e) {
             // The value at index 0 reads 0 after clearing, even in the fallback where the host
             // keeps its 3 choices.
             e.list.DeleteAllItems();
             return std::to_string(e.Item().choices.size()) + " " + std::to_string(e.list.GetItemValue(0));
         },
         "0 0", "3 0"},
        {"GetSelectedIndex", 607, 1,
         [](ListEnv& e) {
             e.Item().selectedChoice = 2;
             return std::to_string(e.list.GetSelectedIndex());
         },
         "2", "-1"},
        {"GetSelectedValue", 607, 1,
         [](ListEnv& e) {
             // Index 2 is Gamma, whose value is 3. Without the host read the answer falls back to
             // 0.
             e.Item().selectedChoice = 2;
             return std::to_string(e.list.GetSelectedValue());
         },
         "3", "0"},
        {"SelectIndex", 606, 1, [](ListEnv& e) { return e.list.SelectIndex(1), e.Selection(); }, "1", "none"},
        {"SelectIndex(-1) selects none", 606, 1,
         [](ListEnv& e) {
             // Index 1 is preselected so that clearing is visible. In the fallback the host
             // selection stays "1".
             e.Item().selectedChoice = 1;
             e.list.SelectIndex(-1);
             return e.Selection();
         },
         "none", "1"},
        {"DeselectAll", 606, 1,
         [](ListEnv& e) {
             e.Item().selectedChoice = 0;
             e.list.DeselectAll();
             return e.Selection();
         },
         "none", "0"},
        {"SelectByValue selects every match", 606, 2,
         [](ListEnv& e) {
             // Item 2 gets value 2 as well, so two items match. A list box selects each of them,
             // giving "1,2". In the fallback, found is still true but nothing is selected on the
             // host.
             e.list.SetItemValue(2, 2);
             const bool found = e.list.SelectByValue(2);
             return std::string(found ? "true " : "false ") + e.Selection();
         },
         "true 1,2", "true none"},
        {"SetItemText keeps the selection and zeroes the value", 606, 4,
         [](ListEnv& e) {
             // Takes 4 host calls. The host text changes and selection 1 survives, while the
             // stored value at index 1 drops to 0, giving 1,0,3. In the fallback the selection is
             // lost.
             e.Item().selectedChoice = 1;
             e.list.SetItemText(1, "Bee");
             return Join(e.Item().choices) + " " + e.Selection() + " " + Values(e.list, 3);
         },
         "Alpha,Bee,Gamma 1 1,0,3", "Alpha,Bee,Gamma none 1,0,3"},
        {"SelectChoice widens the 16-bit index", 775, 1,
         [](ListEnv& e) {
             // 0x1FFFF cut to 16 bits is 0xFFFF. Read as a signed 16-bit value and widened, it
             // reaches the model as -1.
             e.list.SelectChoice(0x1FFFF);
             return GetControlModels().Find(e.dialog.GetDialogID(), 10)->passed["selectChoice"];
         },
         "-1", ""},
        {"SendCommand", 776, 1,
         [](ListEnv& e) {
             // Only checks that a "command" entry reached the model, exactly once.
             e.list.SendCommand();
             return std::to_string(GetControlModels().Find(e.dialog.GetDialogID(), 10)->passed.count("command"));
         },
         "1", "0"},
    });
}

// Two choices with values 1 and 3 leave a gap that the sorted insert of "beta" fills.
struct MenuEnv {
    TableDialog dialog;
    KVPullDownMenuCtrl menu{20};
    MenuEnv() {
        menu.CreateControl(&dialog, 120);
        menu.AddItem("Alpha", -1, 1);
        menu.AddItem("Gamma", -1, 3);
    }
    KorvaneSim::SimDialogItem& Item() { return HostItem(dialog, 20); }
    // The model record of item 20. Cases read the values passed to it from its passed map.
    KorvaneSim::SimControlModel& Model() { return *GetControlModels().Find(dialog.GetDialogID(), 20); }
};

// Unlike the list box, a pull-down menu falls back to -1 for its count.
TEST_F(ControlTableTest, PullDownMenuOperations) {
    RunCases<MenuEnv>({
        {"GetItemCount", 609, 1, [](MenuEnv& e) { return std::to_string(e.menu.GetItemCount()); }, "2", "-1"},
        {"AddItemSorted reads the texts and inserts before the first greater one", 608, 4,
         [](MenuEnv& e) {
             // "beta" goes before "Gamma" although 'b' sorts after 'G' in ASCII, so the comparison
             // ignores case. When the host reads fail, the new item is appended instead:
             // Alpha,Gamma,beta.
             e.menu.AddItemSorted("beta", 2);
             return Join(e.Item().choices) + " " + Values(e.menu, 3);
         },
         "Alpha,beta,Gamma 1,2,3", "Alpha,Gamma,beta 1,3,2"},
        {"RemoveItemRange", SlotCall(524), 1,
         [](MenuEnv& e) {
             // The range 0 to 0 removes exactly one choice. The fallback reports false and leaves
             // both choices in place.
             const bool removed = e.menu.RemoveItemRange(0, 0);
             return std::string(removed ? "true " : "false ") + Join(e.Item().choices);
         },
         "true Gamma", "false Alpha,Gamma"},
        {"RemoveAllItemsByRange keeps the values", SlotCall(524), 2,
         [](MenuEnv& e) {
             // Takes 2 host calls. The host choices are all gone, yet the values 1 and 3 still
             // read back.
             e.menu.RemoveAllItemsByRange();
             return std::to_string(e.Item().choices.size()) + " " + Values(e.menu, 2);
         },
         "0 1,3", "2 1,3"},
        {"SelectByValue selects the first match", 606, 1,
         [](MenuEnv& e) {
             // Index 0 now also has value 3. A menu selects only the first match, index 0. In the
             // fallback, found stays true while the host selection stays -1.
             e.menu.SetItemValue(0, 3);
             const bool found = e.menu.SelectByValue(3);
             return std::string(found ? "true " : "false ") + std::to_string(e.Item().selectedChoice);
         },
         "true 0", "true -1"},
        {"SelectIndex(-1) sends 0xFFFF with true, which clears the selection", 606, 3,
         [](MenuEnv& e) {
             // Takes 3 host calls. Afterwards the index reads -1 and the text is empty. In the
             // fallback, selection 1 ("Gamma") remains.
             e.Item().selectedChoice = 1;
             e.menu.SelectIndex(-1);
             return std::to_string(e.menu.GetSelectedIndex()) + " " + Str(e.menu.GetSelectedText());
         },
         "-1 ", "1 Gamma"},
        {"GetSelectedText", 607, 2,
         [](MenuEnv& e) {
             e.Item().selectedChoice = 1;
             return Str(e.menu.GetSelectedText());
         },
         "Gamma", ""},
        {"SelectItemByText", 605, 2,
         [](MenuEnv& e) {
             // "GAMMA" matches "Gamma" regardless of case, so index 1 is selected.
             e.menu.SelectItemByText("GAMMA");
             return std::to_string(e.Item().selectedChoice);
         },
         "1", "-1"},
        {"AddItemPair stores the value at the count read before", SlotCall(1455), 2,
         [](MenuEnv& e) {
             // Value 9 is stored at index 2, the count read before the add. The fallback stores it
             // there too, while the host keeps 2 choices.
             e.menu.AddItemPair(5, 6, 9);
             return std::to_string(e.Item().choices.size()) + " " + Values(e.menu, 3);
         },
         "3 1,3,9", "2 1,3,9"},
        {"SetIndexFlag", SlotCall(1231), 1,
         [](MenuEnv& e) {
             // The model records the pair as "7,1", and the answer is 1. In the fallback the
             // answer is 0 and nothing is passed.
             const int32_t answer = e.menu.SetIndexFlag(7, true);
             return std::to_string(answer) + " " + e.Model().passed["indexFlag"];
         },
         "1 7,1", "0 "},
        {"SetMenuFlag", SlotCall(597), 1, [](MenuEnv& e) { return std::string(e.menu.SetMenuFlag(true) ? "true" : "false"); },
         "true", "false"},
        {"SetDataValue", SlotCall(1983), 1, [](MenuEnv& e) { return std::to_string(e.menu.SetDataValue(42)); }, "1", "0"},
        {"GetDataText", SlotCall(1984), 2,
         [](MenuEnv& e) {
             // A round trip: the set and the get are the 2 host calls counted. In the fallback the
             // get reads back empty.
             e.menu.SetDataText("abc");
             return Str(e.menu.GetDataText());
         },
         "abc", ""},
        {"QueryMenu", 1448, 1, [](MenuEnv& e) { return std::string(e.menu.QueryMenu() ? "true" : "false"); }, "true", "false"},
    });
}

struct ButtonEnv {
    TableDialog dialog;
    KVPushButtonCtrl button{30};
    ButtonEnv() { button.CreateControl(&dialog, "Go"); }
    // Unlike MenuEnv::Model, this goes through GetControlModels().Model and returns a reference
    // directly.
    KorvaneSim::SimControlModel& Model() { return GetControlModels().Model(dialog.GetDialogID(), 30); }
};

TEST_F(ControlTableTest, PushButtonOperations) {
    RunCases<ButtonEnv>({
        {"GetState", SlotCall(452), 2,
         [](ButtonEnv& e) {
             // The two counted calls are the set and then the get. In the fallback the get answers
             // false.
             e.button.SetState(true);
             return std::string(e.button.GetState() ? "true" : "false");
         },
         "true", "false"},
        {"SetImage passes the argument", SlotCall(1445), 1,
         [](ButtonEnv& e) {
             // The model's image field records the argument as "77", and the call answers 1.
             const int32_t answer = e.button.SetImage(77);
             return std::to_string(answer) + " " + e.Model().image;
         },
         "1 77", "0 "},
    });
}

// Neither wrapper is ever created on a dialog. The calls must return the defaults (list count 0,
// menu count -1, selection -1) and leave the total host call count unchanged.
TEST_F(ControlTableTest, WithoutADialogNoOperationCallsTheHost) {
    KVListBoxCtrl list(10);
    KVPullDownMenuCtrl menu(20);
    const uint64_t before = HostCalls();
    list.AddItem("x", -1, 4);
    menu.AddItemSorted("y");
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(menu.GetItemCount(), -1);
    EXPECT_EQ(list.GetSelectedIndex(), -1);
    EXPECT_EQ(HostCalls(), before);
}

// ---- scripted runs ------------------------------------------------------------------------------

class ChoiceDialog : public KVDialog {
public:
    // onSetUp runs from OnInitializeContent. onEvent runs on every control event, whatever the
    // control.
    std::function<void(ChoiceDialog&)> onSetUp, onEvent;
    KVListBoxCtrl list{10};
    KVPullDownMenuCtrl menu{20};

protected:
    // Controls are created only after the text layout succeeds. Both are then registered so the
    // dialog routes their events.
    bool CreateDialogLayout() override {
        if (!CreateDialogLayoutFromTexts("Choices", "OK", "Cancel", false)) return false;
        list.CreateControl(this, 100, 80);
        menu.CreateControl(this, 120);
        RegisterControl(&list, false);
        RegisterControl(&menu, false);
        return true;
    }
    void OnDDXInitialize() override {}
    void OnInitializeContent() override {
        if (onSetUp) onSetUp(*this);
    }
    // The control id and the arguments are ignored, so any event, including the script's Select,
    // runs the hook.
    void OnControlEvent(int32_t, KVDialogEventArgs&) override {
        if (onEvent) onEvent(*this);
    }
};

class ChoiceRunTest : public HostFixture {};

TEST_F(ChoiceRunTest, SortedInsertsRangesAndValueSelectionsInARun) {
    ChoiceDialog dialog;
    std::vector<std::string> seen;
    dialog.onSetUp = [](ChoiceDialog& d) {
        for (const char* text : {"alpha", "BETA"}) d.menu.AddItem(text);
        d.menu.AddItemSorted("beta", 5);  // equal texts stay before the new one
        // Appends m0 to m3 with values 10 to 13, at indexes 3 to 6.
        for (int i = 0; i < 4; ++i) d.menu.AddItem(("m" + std::to_string(i)).c_str(), -1, 10 + i);
        d.menu.RemoveItemRange(4, -1);    // 4 to 5: "m1" and "m2"
        // Gives index 6 the value 5 as well. Only five host choices remain, so SelectByValue(5)
        // has a second candidate and must pick the earlier index 2.
        d.menu.SetItemValue(6, 5);
        // Items "one" and "three" share value 5, so the list box's SelectByValue(5) must select
        // both 0 and 2.
        d.list.AddItem("one", -1, 5);
        d.list.AddItem("two", -1, 6);
        d.list.AddItem("three", -1, 5);
    };
    dialog.onEvent = [&seen](ChoiceDialog& d) {
        // Clears the scripted selection of index 1 first, so only the value matches remain.
        d.list.DeselectAll();
        d.list.SelectByValue(5);
        d.menu.SelectByValue(5);
        seen.push_back(std::to_string(d.list.GetSelectedIndex()) + " " + std::to_string(d.menu.GetSelectedIndex()) + " " +
                       Str(d.menu.GetSelectedText()));
    };
    // The steps run in order: check the menu holds 5 choices, select list item 1 (which fires
    // onEvent), check that the first selected list index is then 0, inspect the menu texts, press
    // OK.
    KorvaneSim::GetDialogs().QueueScript(SimDialogScript()
                                             .Expect(20, "count", "5")
                                             .Select(10, 1)
                                             .Expect(10, "selected", "0")
                                             .Inspect([](KorvaneSim::SimDialog& d) {
                                                 const auto& choices = d.Find(20)->choices;
                                                 EXPECT_EQ(Join(choices), "alpha,BETA,beta,m0,m3");
                                             })
                                             .Ok());
    // OK ends the run with 1.
    EXPECT_EQ(dialog.RunLayoutDialog(""), 1);
    // Both list items of value 5; the menu's first one only (index 2, "beta", not 6).
    EXPECT_EQ(seen, std::vector<std::string>{"0 2 beta"});
    const KorvaneSim::SimControlModel* model = GetControlModels().Find(dialog.GetDialogID(), 10);
    ASSERT_NE(model, nullptr);
    // The host model keeps both matches, not just the first.
    EXPECT_EQ(model->selected, (std::set<int32_t>{0, 2}));
    EXPECT_NE(KorvaneSim::GetDialogs().Dump(*KorvaneSim::GetDialogs().Last()).find("selection=[0,2]"), std::string::npos);
}

// The selection of a list box that drives a swap control is saved when the list box reports an
// event and shown again, in both controls, at the next set-up.
class SwapDialog : public KVDialog {
public:
    // List 10 drives swap 11, whose panes are 12 and 13. In the test, list index 1 brings up pane
    // 1, the second one added.
    KVListBoxCtrl list{10};
    KVSwapCtrl swap{11};
    KVSwapPaneCtrl first{12}, second{13};

protected:
    bool CreateDialogLayout() override {
        if (!CreateDialogLayoutFromTexts("Swap", "OK", "Cancel", false)) return false;
        // Only the list and the swap are registered. The panes are reached through AddPane.
        for (KVControl* c : std::initializer_list<KVControl*>{&list, &swap}) RegisterControl(c, false);
        list.CreateControl(this, 100, 60);
        swap.CreateControl(this);
        first.CreateControl(this, false);
        second.CreateControl(this, false);
        swap.AddPane(&first);
        swap.AddPane(&second);
        list.AddItem("First");
        list.AddItem("Second");
        // The tag forms the saved-settings section "Tests/Swap", which the test reads back.
        SetSavedSettingsTag("Tests", "Swap");
        // Links list 10 to swap 11 and stores their selection under the key "pane".
        AddSavedSwapSelection(10, 11, "pane");
        return true;
    }
    void OnDDXInitialize() override {}
};

TEST_F(ChoiceRunTest, ListBoxDrivenSwapSelectionIsSavedAndRestored) {
    {
        // The inner scope ends this dialog before the saved value is read. Its list starts at 0,
        // is moved to 1, and OK saves "1".
        SwapDialog dialog;
        KorvaneSim::GetDialogs().QueueScript(SimDialogScript().Expect(10, "selected", "0").Select(10, 1).Ok());
        EXPECT_EQ(dialog.RunLayoutDialog(""), 1);
    }
    const std::string* saved = KorvaneSim::GetSavedSettings().Find("Tests/Swap", "pane");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(*saved, "1");
    // A new dialog must restore 1 in both the list and the swap. Cancel then ends the run with 2.
    SwapDialog again;
    KorvaneSim::GetDialogs().QueueScript(SimDialogScript().Expect(10, "selected", "1").Expect(11, "pane", "1").Cancel());
    EXPECT_EQ(again.RunLayoutDialog(""), 2);
}

}  // namespace
