// The class popup, image popup and tree wrappers against the simulated host: one table per class,
// the class selection rules, resource lists in an image popup, and tree callbacks reached
// through host request -32002 in a dialog that runs twice.
#include <gtest/gtest.h>

#include <string>

#include "ControlTableSupport.h"
#include "SimDocument.h"
#include "SimResourceLists.h"
#include "foundation/tools/KVResourceList.h"
#include "foundation/ui/KVChooseClassPopupCtrl.h"
#include "foundation/ui/KVImagePopupCtrl.h"
#include "foundation/ui/KVTreeCtrl.h"

namespace {

using namespace KVFC::KVUI;
using namespace control_tests;
using KorvaneSim::GetControlModels;
using KorvaneSim::SimDialogScript;

// Spells a bool as "true" or "false", so that each case can return its answer as text.
std::string Bool(bool value) { return value ? "true" : "false"; }

// Joins with commas and puts no separator before the first part; an empty vector gives an empty
// string.
std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
    return out;
}

// Walls and Doors exist before CreateControl and Zeta only after it, so the popup lists
// Doors,None,Walls in name order with None among them, and never Zeta.
struct ClassEnv {
    TableDialog dialog;
    KVChooseClassPopupCtrl popup{120};
    ClassEnv() {
        KorvaneSim::GetDocument().ClassForName("Walls");
        KorvaneSim::GetDocument().ClassForName("Doors");
        popup.CreateControl(&dialog, 150);
        KorvaneSim::GetDocument().ClassForName("Zeta");  // a class the popup does not list
    }
    // The host-side item for control 120, whose choices hold the entries the popup shows.
    KorvaneSim::SimDialogItem& Item() { return HostItem(dialog, 120); }
};

// Each case names the slot its action calls and how many calls it makes, then gives two expected
// answers; the second holds the popup's defaults, such as -1 or an empty text.
TEST_F(ControlTableTest, ClassPopupOperations) {
    RunCases<ClassEnv>({
        {"lists the document's classes in name order", SlotCall(1456), 1,
         [](ClassEnv& e) { return e.popup.AddEntry("Mine"), Join(e.Item().choices); }, "Doors,None,Walls,Mine", "Doors,None,Walls"},
        {"SelectIndex", SlotCall(531), 2, [](ClassEnv& e) { return e.popup.SelectIndex(2), std::to_string(e.popup.GetSelectedIndex()); },
         "2", "-1"},
        {"GetSelectedClassName", SlotCall(440), 3,
         [](ClassEnv& e) {
             // Index 1 is "None", which sorts between Doors and Walls.
             e.popup.SelectIndex(1);
             TXString name;
             e.popup.GetSelectedClassName(name);
             return Str(name);
         },
         "None", ""},
        {"SelectClass of a listed class, ignoring case", SlotCall(439), 5,
         [](ClassEnv& e) { return e.popup.SelectClass("walls"), std::to_string(e.popup.GetSelectedIndex()); }, "2", "-1"},
        {"SelectClass of a class the popup does not list selects and adds nothing", SlotCall(439), 4,
         [](ClassEnv& e) {
             // Zeta was made in the document only after the popup was created, so SelectClass
             // leaves the selection at -1 and adds no entry.
             e.popup.SelectClass("Zeta");
             return std::to_string(e.popup.GetSelectedIndex()) + " " + Join(e.Item().choices);
         },
         "-1 Doors,None,Walls", "-1 Doors,None,Walls"},
        {"SelectClass of a new name adds and selects it", SlotCall(1456), 6,
         [](ClassEnv& e) {
             // A name the document does not know is appended after the sorted classes at index 3
             // and then selected.
             e.popup.SelectClass("Mine");
             return std::to_string(e.popup.GetSelectedIndex()) + " " + Join(e.Item().choices);
         },
         "3 Doors,None,Walls,Mine", "-1 Doors,None,Walls"},
        {"SendRequest", SlotCall(1721), 1, [](ClassEnv& e) { return std::to_string(e.popup.SendRequest()); }, "1", "0"},
    });
}

struct ImageEnv {
    TableDialog dialog;
    KVImagePopupCtrl popup{130};
    ImageEnv() {
        // An image popup comes from a layout; the engine makes its item as the layout loader does.
        KorvaneSim::GetDialogs().CreateItem(dialog.GetDialogID(), 130, "imagePopup", "", "layout");
        // Attaches to the item that already exists instead of creating one; creating through the
        // wrapper makes nothing, as the last case shows.
        popup.AttachDialog(&dialog);
        // Seeds the values 5 and 6 at indexes 0 and 1, so inserting 7 answers 2 and FindItem(6)
        // answers 1.
        for (int32_t v : {5, 6}) popup.InsertItem(v);
    }
    KorvaneSim::SimControlModel& Model() { return GetControlModels().Model(dialog.GetDialogID(), 130); }
};

// The host's selection starts at 1: a model selection of 2 reads as index 1 and 0 reads as -1, and
// ApplyIndexA likewise adds 1 on the way out.
TEST_F(ControlTableTest, ImagePopupOperations) {
    RunCases<ImageEnv>({
        {"InsertItem answers the 0-based index", SlotCall(503), 1, [](ImageEnv& e) { return std::to_string(e.popup.InsertItem(7)); }, "2",
         "-1"},
        {"FindItem", SlotCall(501), 2,
         [](ImageEnv& e) {
             // FindItem answers the 0-based index of a seeded value and -1 for a value never
             // inserted.
             const int32_t found = e.popup.FindItem(6);
             return std::to_string(found) + " " + std::to_string(e.popup.FindItem(99));
         },
         "1 -1", "-1 -1"},
        {"GetSelectedIndex when the host answers 0 is -1", SlotCall(455), 1,
         [](ImageEnv& e) { return std::to_string(e.popup.GetSelectedIndex()); }, "-1", "-1"},
        {"GetSelectedIndex", SlotCall(455), 1, [](ImageEnv& e) { return e.Model().selection = 2, std::to_string(e.popup.GetSelectedIndex()); },
         "1", "-1"},
        {"GetItemCount", SlotCall(488), 1, [](ImageEnv& e) { return std::to_string(e.popup.GetItemCount()); }, "2", "0"},
        {"ApplyIndexA sends index + 1", SlotCall(526), 1,
         [](ImageEnv& e) {
             const bool answer = e.popup.ApplyIndexA(1);
             // passed records what the host received for the call as text, and stays empty when no
             // call arrived.
             return Bool(answer) + " " + e.Model().passed["indexA"];
         },
         "true 2", "false "},
        {"ApplyIndexB", SlotCall(453), 1, [](ImageEnv& e) { return std::to_string(e.popup.ApplyIndexB(0)); }, "1", "0"},
        {"ApplyIndexC", SlotCall(555), 1, [](ImageEnv& e) { return Bool(e.popup.ApplyIndexC(5)); }, "false", "false"},
        {"ApplyValues", SlotCall(1776), 1,
         [](ImageEnv& e) {
             const int32_t answer = e.popup.ApplyValues(1, 2, 3);
             // The three arguments reach the host in order, recorded as "1,2,3".
             return std::to_string(answer) + " " + e.Model().passed["values"];
         },
         "1 1,2,3", "0 "},
        {"ApplyValue", SlotCall(454), 1, [](ImageEnv& e) { return std::to_string(e.popup.ApplyValue(4)); }, "1", "0"},
        {"TestFlag after request A", SlotCall(521), 2, [](ImageEnv& e) { return e.popup.SendRequestA(), Bool(e.popup.TestFlag()); }, "true",
         "false"},
        {"SendRequestB", SlotCall(519), 1, [](ImageEnv& e) { return std::to_string(e.popup.SendRequestB()); }, "1", "0"},
        {"SetDataValue", SlotCall(1983), 1, [](ImageEnv& e) { return std::to_string(e.popup.SetDataValue(3)); }, "1", "0"},
        {"SetDataText with an empty text sets the current text again", SlotCall(1985), 4,
         [](ImageEnv& e) {
             // A text is set first, so the empty one that follows has a current text to set again.
             e.popup.SetDataText("shown");
             e.popup.SetDataText("");
             return Str(e.popup.GetDataText());
         },
         "shown", ""},
        {"CreateControl makes nothing", SlotCall(503), 0,
         [](ImageEnv& e) { return Bool(KVImagePopupCtrl(131).CreateControl(&e.dialog)); }, "false", "false"},
    });
}

TEST_F(ControlTableTest, ImagePopupTakesResourceLists) {
    using KorvaneSim::GetResourceLists;
    GetResourceLists().AddResource(97, "Brick");
    GetResourceLists().AddResource(97, "Wood");
    GetResourceLists().AddResource(97, "Stone");
    TableDialog dialog;
    KorvaneSim::GetDialogs().CreateItem(dialog.GetDialogID(), 130, "imagePopup", "", "layout");
    KVImagePopupCtrl popup(130);
    popup.AttachDialog(&dialog);
    KVFC::Tools::KVResourceList list;
    // The resource list is built from the three resources just added, so its count is 3.
    ASSERT_EQ(list.BuildResourceList(97), 3);
    // The answer is the host's position for the inserted entry, not the index that was asked for.
    EXPECT_EQ(popup.InsertResource(list, 1), 0);      // the host's position 1
    // Inserting a whole list answers the host's answer to the last insert, 4, not the number of
    // entries added.
    EXPECT_EQ(popup.InsertResourceList(list), 4);     // the host's last answer, as it stands
    const auto& values = GetControlModels().Find(dialog.GetDialogID(), 130)->values;
    // One value from InsertResource and three from InsertResourceList make four.
    ASSERT_EQ(values.size(), 4u);
    // Each value packs the index in its low 32 bits and the list id in its high 32 bits; the index
    // 1 went over as 2.
    EXPECT_EQ(values[0] & 0xFFFFFFFF, 2);               // index 1 went over as 2
    EXPECT_EQ(values[3] >> 32, list.GetListID());
    KVFC::Tools::KVResourceList empty;
    // An empty list inserts nothing and answers 0.
    EXPECT_EQ(popup.InsertResourceList(empty), 0);
}

// A and B sit at the top with C under A, and ids are given in creation order: A 1, B 2, C 3.
struct TreeEnv {
    TableDialog dialog;
    KVTreeCtrl tree{140};
    KVTreeCtrlItem a, b, c;
    TreeEnv() {
        tree.CreateControl(&dialog, 200, 150);
        a = tree.AddChild("A");
        b = tree.AddChild("B");
        c = a.AddChild("C");
    }
    // Reads each child's text in turn; every read is a host call, which is where the case list's
    // 4n + 1 comes from.
    std::string Children(const KVTreeCtrlContainer& container) {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < container.GetNumChildren(); ++i) texts.push_back(Str(container.GetChild(i).GetText()));
        return Join(texts);
    }
};

TEST_F(ControlTableTest, TreeOperations) {
    RunCases<TreeEnv>({
        {"items are numbered from 1", SlotCall(507), 1,
         [](TreeEnv& e) { return std::to_string(e.a.GetItemID()) + std::to_string(e.b.GetItemID()) + std::to_string(e.tree.AddChild("D", true).GetItemID()); },
         "124", "12-1"},
        {"AddChild goes after the last child", SlotCall(1689), 6,
         [](TreeEnv& e) {
             // D is appended after A and B, so it takes id 4 and becomes child 2.
             const int32_t id = e.tree.AddChild("D").GetItemID();
             return std::to_string(id) + " " + Str(e.tree.GetChild(2).GetText());
         },
         "4 D", "4 "},
        // Reading n children back takes 4n + 1 calls.
        {"AddChild at the start", SlotCall(507), 14, [](TreeEnv& e) { return e.tree.AddChild("D", true), e.Children(e.tree); }, "D,A,B",
         "A,B"},
        {"InsertChildAfter", SlotCall(507), 14, [](TreeEnv& e) { return e.tree.InsertChildAfter("D", e.a), e.Children(e.tree); }, "A,D,B",
         "A,B"},
        {"GetChild past the count is the empty item", SlotCall(1688), 2,
         [](TreeEnv& e) { return std::to_string(e.tree.GetChild(2).GetItemID()) + Bool(e.tree.GetChild(2).IsValid()); }, "-1false",
         "-1false"},
        {"GetParent", SlotCall(1585), 2, [](TreeEnv& e) { return std::to_string(e.c.GetParent().GetItemID()) + Bool(e.c.GetParent().IsValid()); },
         "1true", "-1false"},
        {"GetText", SlotCall(1287), 1, [](TreeEnv& e) { return Str(e.c.GetText()); }, "C", ""},
        {"SetText", SlotCall(596), 2, [](TreeEnv& e) { return e.c.SetText("See"), Str(e.c.GetText()); }, "See", "C"},
        {"GetState", SlotCall(1779), 2, [](TreeEnv& e) { return e.b.SetState(2), std::to_string(e.b.GetState()); }, "2", "0"},
        {"a state outside 0-2 reads 0 and false", SlotCall(1779), 3,
         [](TreeEnv& e) {
             // State 7 lies outside 0 to 2: GetState() reads 0, while the overload with an
             // out-parameter answers false and leaves state at its incoming 1.
             e.b.SetState(7);
             int32_t state = 1;
             const bool known = e.b.GetState(state);
             return std::to_string(e.b.GetState()) + " " + Bool(known) + " " + std::to_string(state);
         },
         "0 false 1", "0 false 1"},
        {"item data", SlotCall(498), 2, [](TreeEnv& e) { return e.a.SetItemData(1LL << 40), std::to_string(e.a.GetItemData()); },
         "1099511627776", "0"},
        {"GetSelectedItem", SlotCall(499), 1,
         [](TreeEnv& e) {
             // The model's treeSelection holds the id of the selected item; 3 is C.
             GetControlModels().Find(e.dialog.GetDialogID(), 140)->treeSelection = 3;
             return std::to_string(e.tree.GetSelectedItem().GetItemID());
         },
         "3", "-1"},
        {"value A", SlotCall(1587), 1,
         [](TreeEnv& e) { return e.a.SetItemValueA(9), GetControlModels().Model(e.dialog.GetDialogID(), 140).passed["valueA"]; }, "1,9",
         ""},
        {"flag B", SlotCall(431), 1,
         [](TreeEnv& e) { return e.c.SetItemFlagB(true), GetControlModels().Model(e.dialog.GetDialogID(), 140).passed["flagB"]; }, "3,1",
         ""},
        {"command A", SlotCall(529), 1,
         [](TreeEnv& e) { return e.b.ApplyItemCommandA(), GetControlModels().Model(e.dialog.GetDialogID(), 140).passed["commandA"]; },
         "2", ""},
        {"tree flag", SlotCall(1583), 1, [](TreeEnv& e) { return Bool(e.tree.SetTreeFlag(true)); }, "true", "false"},
        {"TestValue", SlotCall(1288), 1, [](TreeEnv& e) { return Bool(e.tree.TestValue(3)); }, "true", "false"},
        {"SendRequest", SlotCall(1599), 1, [](TreeEnv& e) { return std::to_string(e.tree.SendRequest()); }, "1", "0"},
    });
}

TEST_F(ControlTableTest, TransferItemMovesASubtreeBetweenTrees) {
    TreeEnv env;
    KVTreeCtrl other(141);
    other.CreateControl(&env.dialog, 100, 100);
    const KVTreeCtrlItem x = other.AddChild("X");
    // The two trees are linked before the move; A is then placed after x in the other tree, and
    // its child C goes along with it.
    other.LinkControl(env.tree);
    other.TransferItem(env.tree, env.a, x);
    // A and its child C now follow X in the other tree; the first tree keeps B.
    EXPECT_EQ(env.Children(other), "X,A");
    EXPECT_EQ(env.Children(other.GetChild(1)), "C");
    EXPECT_EQ(env.Children(env.tree), "B");
}

// Within one tree an item moves anywhere but into its own subtree, which is misuse and changes
// nothing (the copy once recursed into its own copies without end).
TEST_F(ControlTableTest, AnItemNeverMovesIntoItsOwnSubtree) {
    TreeEnv env;
    env.tree.TransferItem(env.tree, env.a, env.c);  // C is A's child
    // The misuse is recorded against slot 1586 and names A's id 1 as the item that was to move.
    EXPECT_EQ(KorvaneSim::GetDialogs().TakeMisuse(),
              std::vector<std::string>{"slot 1586: tree item 1 would move into its own subtree"});
    EXPECT_EQ(env.Children(env.tree), "A,B");
    EXPECT_EQ(env.Children(env.a), "C");
    // B lies outside A's subtree, so A moves after it and keeps C as its child.
    env.tree.TransferItem(env.tree, env.a, env.b);
    EXPECT_EQ(env.Children(env.tree), "B,A");
    EXPECT_EQ(env.Children(env.tree.GetChild(1)), "C");
}

// A default item is invalid and answers 0 children and an empty text without a single host call.
TEST_F(ControlTableTest, AnEmptyTreeItemCallsNothing) {
    const KVTreeCtrlItem empty;
    const uint64_t before = HostCalls();
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.GetNumChildren(), 0);
    EXPECT_EQ(Str(empty.GetText()), "");
    // A copy of the empty item is also invalid, and adding a child to it gives another invalid
    // item, again without calling the host.
    EXPECT_FALSE(KVTreeCtrlItem(empty).AddChild("x").IsValid());
    EXPECT_EQ(HostCalls(), before);
    EXPECT_FALSE(KVTreeCtrl::QueryCallback(1, 2, 3));  // nothing registered
}

// A tree whose dialog runs twice: each run has a new host dialog id; the handlers are set again
// at each set-up and a scripted selection reaches them both times.
class TreeDialog : public KVDialog {
public:
    KVTreeCtrl tree{140};
    std::vector<std::string> log;
    // When set, the query handler answers false, and the host then keeps the previous selection.
    bool refuse = false;

protected:
    bool CreateDialogLayout() override {
        if (!CreateDialogLayoutFromTexts("Tree", "OK", "Cancel", false)) return false;
        // The tree is registered before it is created; the dialog's result is whatever
        // CreateControl answers.
        RegisterControl(&tree, false);
        return tree.CreateControl(this, 200, 150);
    }
    void OnDDXInitialize() override {}
    // Runs at the set-up of each run, so the items and the handlers are made again for that run's
    // new dialog id; A gets id 1, A1 2 and B 3.
    void OnInitializeContent() override {
        tree.AddChild("A").AddChild("A1");
        tree.AddChild("B");
        // The name is stored on the host model as callbackName; the query handler logs the
        // control, the item id and the text and allows the selection unless refuse is set, while
        // notify only logs.
        tree.SetHandlers(
            "Parts",
            [this](const KVTreeCtrlItem& item, int32_t control, int32_t id) {
                log.push_back("query " + std::to_string(control) + " " + std::to_string(id) + " " + Str(item.GetText()));
                return !refuse;
            },
            [this](const KVTreeCtrlItem& item, int32_t, int32_t id) {
                log.push_back("notify " + std::to_string(id) + " " + Str(item.GetText()));
            });
    }
    void OnControlEvent(int32_t id, KVDialogEventArgs&) override {
        // Logs the control id and the id of the tree's selected item at the moment the event
        // arrives.
        log.push_back("event " + std::to_string(id) + " selected " + std::to_string(tree.GetSelectedItem().GetItemID()));
    }
};

class TreeRunTest : public HostFixture {};

TEST_F(TreeRunTest, CallbacksReachTheHandlersInBothRuns) {
    TreeDialog dialog;
    // The log and refuse are reset at the start of each run, so the second run must produce the
    // very same log on its own.
    for (int run = 0; run < 2; ++run) {
        dialog.log.clear();
        dialog.refuse = false;
        // The parsed script selects item 2, queries item 3, notifies item 1 and ends with OK.
        auto scripts = SimDialogScript::Parse("tree 140 select 2\ntreequery 140 3\ntreenotify 140 1\nok\n", "tree", nullptr);
        ASSERT_TRUE(scripts);
        KorvaneSim::GetDialogs().QueueScript(scripts->front());
        EXPECT_EQ(dialog.RunLayoutDialog(""), 1);
        // A selection asks the query handler first, then notify, then raises the dialog event with
        // item 2 selected; the standalone query and notify then reach B and A.
        EXPECT_EQ(dialog.log, (std::vector<std::string>{"query 140 2 A1", "notify 2 A1", "event 140 selected 2", "query 140 3 B",
                                                       "notify 1 A"}))
            << "run " << run;
        EXPECT_EQ(GetControlModels().Find(dialog.GetDialogID(), 140)->callbackName, "Parts");
    }
}

TEST_F(TreeRunTest, ARefusedSelectionKeepsTheOldOne) {
    TreeDialog dialog;
    dialog.refuse = true;
    KorvaneSim::GetDialogs().QueueScript(SimDialogScript().TreeSelect(140, 3).Expect(140, "text", "").Ok());
    EXPECT_EQ(dialog.RunLayoutDialog(""), 1);
    // Only the query is logged: a refused selection brings no notify and no dialog event.
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"query 140 3 B"}));
    // The host selection stays 0, the value it had before the refused selection.
    EXPECT_EQ(GetControlModels().Find(dialog.GetDialogID(), 140)->treeSelection, 0);
}

// Two trees share control id 140 in one dialog, each with its own handler; destroying the first
// must leave the entry of the second in place.
TEST_F(TreeRunTest, ADestroyedTreeLeavesAnotherTreesEntryAlone) {
    TableDialog dialog;
    auto first = std::make_unique<KVTreeCtrl>(140);
    first->CreateControl(&dialog, 10, 10);
    first->SetHandlers("first", [](const KVTreeCtrlItem&, int32_t, int32_t) { return false; }, {});
    KVTreeCtrl second(140);
    second.AttachDialog(&dialog);
    // The second tree attaches to the item the first created and runs its attach step by hand,
    // then sets handlers that answer true.
    second.OnAttachToDialog();
    bool asked = false;
    second.SetHandlers("second", [&asked](const KVTreeCtrlItem&, int32_t, int32_t) { return asked = true; }, {});
    first.reset();
    // The query is routed by dialog id and control id, so it reaches the second tree's handler and
    // answers true.
    EXPECT_TRUE(KVTreeCtrl::QueryCallback(dialog.GetDialogID(), 140, 1));
    EXPECT_TRUE(asked);
}

}  // namespace

namespace {

// The registry makes a tree wrapper for id 150 on the first request and hands back the same
// pointer later.
TEST_F(ControlTableTest, TheRegistryMakesTypedWrappersAndTellsATreeOfItsDialog) {
    TableDialog dialog;
    KVTreeCtrl* tree = dialog.GetTreeCtrlByID(150);
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->IsValid());
    // The wrapper's GetItem gives an item equal to one built from the dialog id, the control id
    // and the item id.
    EXPECT_EQ(tree->GetItem(3), KVTreeCtrlItem(dialog.GetDialogID(), 150, 3));
    EXPECT_EQ(dialog.GetTreeCtrlByID(150), tree);
    // Once id 150 names a tree, asking for an image popup under that id gives null.
    EXPECT_EQ(dialog.GetImagePopupCtrlByID(150), nullptr);  // the id names a tree
    EXPECT_NE(dialog.GetChooseClassPopupCtrlByID(151), nullptr);
}

}  // namespace
