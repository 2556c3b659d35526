// The list browser wrapper driving the simulated list browser in modal runs: row values through
// inserts and deletes, rows appended for a cell, a host that cannot count its rows, saved column
// widths, the selection walks, and the node viewer's use of hierarchical rows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimDialogs.h"
#include "SimListBrowserModel.h"
#include "SimSDK.h"
#include "SimSavedSettings.h"
#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVListBrowserCtrl.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

namespace {

using namespace KVFC::KVUI;
using KorvaneSim::SimDialogScript;

// Copies a TXString into a std::string by its pointer and length, so that wrapper texts can be
// compared with EXPECT_EQ against plain literals.
std::string Str(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

// The one control id that ties the dialog, the model lookup, the event filter and every scripted
// Lb, LbDouble, LbDrag and LbWidth step together; they all must name the same id.
constexpr int32_t kList = 3;

// A dialog with one list browser, taken from the dialog's registry; the test fills it at set-up
// and handles its events.
class ListDialog : public KVDialog {
public:
    // Called from OnInitializeContent inside RunLayoutDialog, once the list exists and before the
    // script runs, so row and value checks made here see the fresh control.
    std::function<void(KVListBrowserCtrl&)> setUp;
    // Receives only events whose control id is kList; events from other controls are dropped
    // before it is called.
    std::function<void(KVListBrowserCtrl&, KVDialogEventArgs&)> onEvent;
    // Looks the wrapper up in the dialog's registry on every call and dereferences it unchecked,
    // so the registry must hand back a list browser for kList.
    KVListBrowserCtrl& List() { return *GetListBrowserCtrlByID(kList); }

protected:
    // If the text layout cannot be built, the dialog reports failure and no list is created;
    // otherwise the list is made 200 by 100 and becomes the first control.
    bool CreateDialogLayout() override {
        if (!CreateDialogLayoutFromTexts("List", "OK", "Cancel", false)) return false;
        List().CreateControl(this, 200, 100);
        SetFirstControl(&List());
        return true;
    }
    void OnInitializeContent() override {
        if (setUp) setUp(List());
    }
    void OnDDXInitialize() override {}
    // Passes the wrapper along with the event, so a handler can read and change the rows while the
    // run is in progress.
    void OnControlEvent(int32_t id, KVDialogEventArgs& args) override {
        if (id == kList && onEvent) onEvent(List(), args);
    }
};

class KVListBrowserRunTest : public HostFixture {
protected:
    KorvaneSim::SimDialogs& Engine() { return KorvaneSim::GetDialogs(); }
    KorvaneSim::SimSDK& SDK() { return *static_cast<KorvaneSim::SimSDK*>(Host().SDK()); }
    // Reaches the simulated model behind the dialog's kList item; it needs that item to exist and
    // to carry a list browser.
    static KorvaneSim::SimListBrowser& Model(KorvaneSim::SimDialog& dialog) { return *dialog.Find(kList)->listBrowser; }
    // The texts of a column's shown rows, joined with "|".
    static std::string Column(KorvaneSim::SimListBrowser& model, int32_t column) {
        std::string out;
        // Only rows after the first get a leading bar, so empty cells show as adjacent bars: rows
        // "a", "", "b" give "a||b".
        for (int32_t row = 0; row < model.RowCount(); ++row) out += (row ? "|" : "") + model.Cell(row, column)->text;
        return out;
    }
    // Reads the wrapper's stored row values, not the host's, for rows 0 to count-1; count may
    // exceed the shown rows, and the tests use that to see what an emptied slot reads.
    static std::string Values(KVListBrowserCtrl& list, int32_t count) {
        std::string out;
        for (int32_t row = 0; row < count; ++row) out += (row ? "," : "") + std::to_string(list.GetRowValue(row));
        return out;
    }
};

// One value is kept per row and shifted with each insert and delete: inserting 7 at row 1 gives
// 10,7,20,30, and after row 0 is deleted the values move up and the freed fourth slot reads 0.
TEST_F(KVListBrowserRunTest, RowValuesFollowInsertsAndDeletes) {
    ListDialog dialog;
    dialog.setUp = [](KVListBrowserCtrl& list) {
        list.AddColumn("Name", 100);
        EXPECT_EQ(list.AddRow("a", 10), 0);
        EXPECT_EQ(list.AddRow("b", 20), 1);
        EXPECT_EQ(list.AddRow("c", 30), 2);
        EXPECT_EQ(list.InsertRow(1, "x", 7), 1);
        EXPECT_EQ(Values(list, 4), "10,7,20,30");
        EXPECT_TRUE(list.DeleteRow(0));
        EXPECT_EQ(Values(list, 4), "7,20,30,0");
        EXPECT_EQ(list.FindRowByValue(20), 1);
        // A row past the end: the host appends it, and the value goes where the host put it.
        EXPECT_EQ(list.InsertRow(9, "z", 40), 3);
        EXPECT_EQ(list.FindRowByValue(40), 3);
        // While the host orders the rows, the wrapper keeps its values as they are.
        list.SetHostRowMode(true);
        // In host row mode AddRow still answers the index, 4, but keeps no value for it, and the
        // later delete of row 0 leaves the values 7,20,30,40 unshifted.
        EXPECT_EQ(list.AddRow("d", 5), 4);
        EXPECT_EQ(list.GetRowValue(4), 0);
        EXPECT_TRUE(list.DeleteRow(0));
        EXPECT_EQ(Values(list, 4), "7,20,30,40");
        list.SetHostRowMode(false);
    };
    // The host did delete "x" while in host row mode, so the shown rows are b|c|z|d even though
    // the wrapper's values still start with x's 7.
    Engine().QueueScript(SimDialogScript()
                             .Inspect([](KorvaneSim::SimDialog& d) { EXPECT_EQ(Column(Model(d), 0), "b|c|z|d"); })
                             .Ok());
    // RunLayoutDialog answers 1 after the scripted OK; SavedColumnWidths shows 2 after Cancel.
    EXPECT_EQ(dialog.RunLayoutDialog("List"), 1);
}

// With two rows, GetItem(4, 1) appends rows 2, 3 and 4 before the text goes in, and every appended
// row reads the value 0.
TEST_F(KVListBrowserRunTest, GetItemAppendsTheMissingRows) {
    ListDialog dialog;
    dialog.setUp = [](KVListBrowserCtrl& list) {
        list.AddColumn("Name", 100);
        list.AddColumn("Value", 100);
        list.AddRow("a", 1);
        list.AddRow("b", 2);
        list.GetItem(4, 1).SetItemText("e");
        EXPECT_EQ(list.GetNumRows(), 5);
        EXPECT_EQ(Values(list, 5), "1,2,0,0,0");
        // A negative row appends nothing and names that row.
        const KVListBrowserItem before = list.GetItem(-1, 0);
        // The item keeps the negative row it was asked for, and the row count stays at 5.
        EXPECT_EQ(before.GetRow(), -1);
        EXPECT_EQ(list.GetNumRows(), 5);
        EXPECT_EQ(Str(list.GetItem(4, 1).GetItemText()), "e");
    };
    Engine().QueueScript(SimDialogScript()
                             .Inspect([](KorvaneSim::SimDialog& d) {
                                 // Appended rows have empty cells in both columns, so column 0
                                 // ends in three empty texts and column 1 holds only the "e" of
                                 // row 4.
                                 EXPECT_EQ(Column(Model(d), 0), "a|b|||");
                                 EXPECT_EQ(Column(Model(d), 1), "||||e");
                             })
                             .Ok());
    EXPECT_EQ(dialog.RunLayoutDialog("List"), 1);
}

// Once the host entry is removed, the wrapper reads zero rows, yet AddRow still reaches the host
// and keeps its value; every selection query then answers -1 or false.
TEST_F(KVListBrowserRunTest, AHostThatCannotCountRows) {
    ListDialog dialog;
    dialog.setUp = [this](KVListBrowserCtrl& list) {
        list.AddColumn("Name", 100);
        Host().Remove(920);
        EXPECT_EQ(list.GetNumRows(), 0);
        EXPECT_EQ(list.AddRow("a", 6), 0);
        EXPECT_EQ(list.GetRowValue(0), 6);
        list.SelectRow(0, true);
        EXPECT_EQ(list.GetFirstSelectedRow(), -1);
        EXPECT_EQ(list.GetLastSelectedRow(), -1);
        int32_t row = 0;
        EXPECT_FALSE(list.FindSelectedRowForward(row));
        // With no row count to go by, GetItem(2, 0) appends nothing; the model still shows a
        // single row at the end of the run.
        list.GetItem(2, 0);
        // Seeded with 9 so the test can see that GetSelectedRows clears its output even when it
        // answers false.
        std::vector<int32_t> rows{9};
        EXPECT_FALSE(list.GetSelectedRows(rows));
        EXPECT_TRUE(rows.empty());
    };
    Engine().QueueScript(SimDialogScript().Inspect([](KorvaneSim::SimDialog& d) { EXPECT_EQ(Model(d).RowCount(), 1); }).Ok());
    EXPECT_EQ(dialog.RunLayoutDialog("List"), 1);
}

// The width saved under the key is used when it lies in 11..999; the width the user leaves is
// read through slot 462 at OK and at Cancel and comes back on the next run.
TEST_F(KVListBrowserRunTest, SavedColumnWidths) {
    // saved is the stored text, used the width column 1 must show at the start of the first run,
    // and ok chooses whether that run ends with OK or with Cancel.
    struct Case {
        const char* saved;
        int16_t used;
        bool ok;
    };
    // "8" lies below 11 and "1000" above 999, so both fall back to the default 120; "11" and "999"
    // sit on the bounds and are kept, and the mix of OK and Cancel covers both ways out.
    const Case cases[] = {{"8", 120, true}, {"250", 250, true}, {"1000", 120, false}, {"11", 11, false}, {"999", 999, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        KorvaneSim::GetSavedSettings().Set("LB/List", "NameWidth", c.saved);
        ListDialog dialog;
        dialog.SetSavedSettingsTag("LB");
        dialog.setUp = [](KVListBrowserCtrl& list) {
            list.AddColumn("Id", 40);
            // The keyed column comes after the unkeyed Id column, so its index is 1, which is the
            // column the script resizes and the model checks.
            EXPECT_EQ(list.AddColumn("Name", "NameWidth", 120).GetColumnIndex(), 1);
        };
        // Counting slot 462 calls across the run shows that the width is read exactly once,
        // whether the run ends with OK or with Cancel.
        const uint64_t before = SDK().CallCount(462);
        SimDialogScript first;
        // The Inspect checks the starting width first; only after it does LbWidth drag column 1 to
        // 300.
        first.Inspect([&](KorvaneSim::SimDialog& d) { EXPECT_EQ(Model(d).Column(1)->width, c.used); }).LbWidth(kList, 1, 300);
        if (c.ok) first.Ok();
        else first.Cancel();
        Engine().QueueScript(first);
        EXPECT_EQ(dialog.RunLayoutDialog("List"), c.ok ? 1 : 2);
        EXPECT_EQ(SDK().CallCount(462), before + 1);
        const std::string* saved = KorvaneSim::GetSavedSettings().Find("LB/List", "NameWidth");
        ASSERT_NE(saved, nullptr);
        // The new width is written as "300" even when the run was cancelled.
        EXPECT_EQ(*saved, "300");
        // On the second run the saved 300 lies within 11..999, so it replaces the default 120.
        Engine().QueueScript(
            SimDialogScript().Inspect([](KorvaneSim::SimDialog& d) { EXPECT_EQ(Model(d).Column(1)->width, 300); }).Ok());
        EXPECT_EQ(dialog.RunLayoutDialog("List"), 1);
    }
}

TEST_F(KVListBrowserRunTest, SelectionWalks) {
    ListDialog dialog;
    std::vector<std::string> log;
    dialog.setUp = [](KVListBrowserCtrl& list) {
        list.AddColumn("Name", 100);
        for (const char* name : {"a", "b", "c", "d", "e"}) list.AddRow(name, 0);
        // With nothing selected, QueryState reads 0 and the first and last selected rows read -1.
        EXPECT_EQ(list.QueryState(), 0);
        EXPECT_EQ(list.GetFirstSelectedRow(), -1);
        EXPECT_EQ(list.GetLastSelectedRow(), -1);
    };
    // Each event is logged as its kind, its row and its event data, so the order and the content
    // of events can be checked after the run.
    dialog.onEvent = [&log](KVListBrowserCtrl& list, KVDialogEventArgs& args) {
        int32_t row = 0, column = 0;
        const int32_t kind = args.GetListBrowserEventInfo(row, column);
        log.push_back(std::to_string(kind) + " " + std::to_string(row) + " data " + std::to_string(args.GetEventData()));
        // Only the click on row 1 runs the walk below; the earlier click on row 2 is logged and
        // nothing more.
        if (row != 1) return;
        // Selecting with true adds to the click's own selection of row 1, so rows 1 and 3 end up
        // selected.
        list.SelectRow(3, true);
        EXPECT_NE(list.QueryState(), 0);
        EXPECT_EQ(list.GetFirstSelectedRow(), 1);
        EXPECT_EQ(list.GetLastSelectedRow(), 3);
        int32_t walk = 1;
        // From 1 the next selected row is 3; from 3 none is left, so the call answers false and
        // leaves walk at 5, the row count.
        EXPECT_TRUE(list.GetNextSelectedRow(walk));
        EXPECT_EQ(walk, 3);
        EXPECT_FALSE(list.GetNextSelectedRow(walk));
        EXPECT_EQ(walk, 5);
        walk = 4;
        // Going backward from 4 finds 3; from 0 there is nothing before it, so walk becomes -1,
        // and a negative start answers false.
        EXPECT_TRUE(list.FindSelectedRowBackward(walk));
        EXPECT_EQ(walk, 3);
        walk = 0;
        EXPECT_FALSE(list.FindSelectedRowBackward(walk));
        EXPECT_EQ(walk, -1);
        walk = -3;
        EXPECT_FALSE(list.FindSelectedRowBackward(walk));
        walk = 2;
        EXPECT_TRUE(list.FindSelectedRowForward(walk));
        EXPECT_EQ(walk, 3);
        std::vector<int32_t> rows;
        EXPECT_TRUE(list.GetSelectedRows(rows));
        EXPECT_EQ(rows, (std::vector<int32_t>{1, 3}));
        list.DeselectAllRows();
        EXPECT_EQ(list.QueryState(), 0);
        // With the selection empty, GetSelectedRows answers false.
        EXPECT_FALSE(list.GetSelectedRows(rows));
        // The listed rows need not be in order; rows 4 and 0 are selected, then the range 0..0 is
        // deselected, which leaves only row 4, as the next Inspect checks.
        list.SelectRows(std::vector<int32_t>{4, 0}, true);
        list.SelectRows(0, 0, false);
    };
    // A click selects only its row; a double click too.
    Engine().QueueScript(SimDialogScript()
                             .Lb(kList, 2, 0)
                             .Lb(kList, 1, 0)
                             .Inspect([](KorvaneSim::SimDialog& d) {
                                 // Checked after the handler for row 1 has run: row 0 was
                                 // deselected again and row 4 stays selected.
                                 EXPECT_FALSE(Model(d).IsSelected(0));
                                 EXPECT_TRUE(Model(d).IsSelected(4));
                             })
                             .LbDouble(kList, 0, 0)
                             .Inspect([](KorvaneSim::SimDialog& d) {
                                 // The handler does nothing for row 0, so it is the double click
                                 // itself that drops row 4 and selects row 0.
                                 EXPECT_TRUE(Model(d).IsSelected(0));
                                 EXPECT_FALSE(Model(d).IsSelected(4));
                             })
                             .Ok());
    EXPECT_EQ(dialog.RunLayoutDialog("List"), 1);
    // A click logs kind -1 and a double click kind -5, and in each of them the event data equals
    // the row.
    EXPECT_EQ(log, (std::vector<std::string>{"-1 2 data 2", "-1 1 data 1", "-5 0 data 0"}));
}

TEST_F(KVListBrowserRunTest, DeselectAllRowsOnThirtyThousandRows) {
    ListDialog dialog;
    constexpr int32_t kRows = 30000;
    uint64_t deselects = 0;
    dialog.setUp = [&](KVListBrowserCtrl& list) {
        for (int32_t c = 0; c < 4; ++c) list.AddColumn("C", 50);
        for (int32_t row = 0; row < kRows; ++row) list.AddRow("r", row);
        // Every third row, 0 to 29997, is selected: 10000 rows in all, with kRows - 3 the last.
        for (int32_t row = 0; row < kRows; row += 3) list.SelectRow(row, true);
        EXPECT_EQ(list.GetLastSelectedRow(), kRows - 3);
        // Counting dispatches of 958 around DeselectAllRows shows it sends one per selected row,
        // 10000, and not one per row, 30000.
        const uint64_t before = Host().DispatchCount(958);
        list.DeselectAllRows();
        deselects = Host().DispatchCount(958) - before;
        EXPECT_EQ(list.QueryState(), 0);
        EXPECT_EQ(list.GetFirstSelectedRow(), -1);
        EXPECT_EQ(list.GetNumRows(), kRows);
        // Deselecting leaves the rows and their values alone, so the last row is still found by
        // its value.
        EXPECT_EQ(list.FindRowByValue(kRows - 1), kRows - 1);
    };
    Engine().QueueScript(SimDialogScript().Ok());
    EXPECT_EQ(dialog.RunLayoutDialog("List"), 1);
    EXPECT_EQ(deselects, static_cast<uint64_t>(kRows / 3));
}

// The node viewer writes paths "group-Values-key" in a column of display type 3 with the
// hierarchical rows on; a click on a disclosure opens or closes the row, a double click edits.
TEST_F(KVListBrowserRunTest, NodeViewerHierarchicalRows) {
    ListDialog dialog;
    std::vector<std::string> log;
    dialog.setUp = [](KVListBrowserCtrl& list) {
        list.SetStateFlag(false);
        list.SetFlagTwo(true);
        KVListBrowserColumn field = list.AddColumn("Field", 150);
        list.AddColumn("Value", 300);
        field.SetColumnType(8);
        field.SetColumnDisplayType(3);
        // Host row mode is on before any row is added, so the -1 passed as each row's value is not
        // kept by the wrapper.
        list.SetHostRowMode(true);
        // The first two rows have no dash and stay at the top level; the rest are dash paths,
        // which at the start show only as their top parts A and C.
        const char* rows[][2] = {{"Data Tag", "'abcd'"}, {"===", ""},          {"A-Values-x", "1"},
                                 {"A-Values-y", "2"},     {"A-B-Values-z", "3"}, {"C-Values-0", "4"}};
        for (const auto& row : rows) {
            // The value cell uses the index that AddRow answers, not a loop counter, since in host
            // row mode the host decides where each row goes.
            const int32_t index = list.AddRow(row[0], -1);
            list.GetItem(index, 1).SetItemText(row[1]);
        }
        list.SetHostRowMode(true);
        EXPECT_TRUE(list.GetHostRowMode());
    };
    dialog.onEvent = [&log](KVListBrowserCtrl& list, KVDialogEventArgs& args) {
        int32_t row = 0, column = 0;
        const int32_t kind = args.GetListBrowserEventInfo(row, column);
        std::string entry = std::to_string(kind) + " row " + std::to_string(row) + " data " + std::to_string(args.GetEventData());
        // On a disclosure click (kind -2), TestRowA tells whether the row is open; an open row is
        // closed with ApplyRowCommandA and a closed one opened with ApplyRowCommandB, and each
        // writes a count back.
        if (kind == -2) {
            int32_t count = 0;
            if (list.TestRowA(row)) entry += " closed " + std::to_string(list.ApplyRowCommandA(row, false, count));
            else entry += " opened " + std::to_string(list.ApplyRowCommandB(row, false, count));
            entry += " count " + std::to_string(count);
        } else if (kind == -5) {
            entry += " edit " + Str(list.GetItem(row, 0).GetItemText()) + "=" + Str(list.GetItem(row, 1).GetItemText()) +
                     " label " + Str(list.GetRowLabel(row, false));
        }
        log.push_back(entry);
    };
    // Builds an Inspect step that checks the shown texts of column 0 against the expected string.
    auto shown = [](const char* expected) {
        return [expected](KorvaneSim::SimDialog& d) { EXPECT_EQ(Column(Model(d), 0), expected); };
    };
    Engine().QueueScript(SimDialogScript()
                             .Inspect(shown("Data Tag|===|A|C"))
                             .Lb(kList, 2, 0)  // opens A
                             .Inspect(shown("Data Tag|===|A|A-Values|A-B|C"))
                             .Lb(kList, 3, 0)  // opens A-Values
                             .Inspect(shown("Data Tag|===|A|A-Values|A-Values-x|A-Values-y|A-B|C"))
                             .LbDouble(kList, 5, 0)
                             .Lb(kList, 2, 0)  // closes A and the rows below it
                             .Inspect(shown("Data Tag|===|A|C"))
                             .Lb(kList, 2, 0)  // A opens again as it was
                             .Inspect(shown("Data Tag|===|A|A-Values|A-Values-x|A-Values-y|A-B|C"))
                             .LbDrag(kList, 4, 1)
                             .Inspect([](KorvaneSim::SimDialog& d) {
                                 // After the drag from row 4 to row 1, row 1 is selected and row 4
                                 // is not.
                                 EXPECT_TRUE(Model(d).IsSelected(1));
                                 EXPECT_FALSE(Model(d).IsSelected(4));
                             })
                             .Ok());
    EXPECT_EQ(dialog.RunLayoutDialog("List"), 1);
    // Opening A counts 2 rows (A-Values and A-B), and closing it counts 4 because the open
    // A-Values takes x and y with it; reopening counts 2 yet shows x and y again, and the drag
    // logs kind -51 with -51 as its data.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "-2 row 2 data 2 opened 2 count 2",
                       "-2 row 3 data 3 opened 2 count 2",
                       "-5 row 5 data 5 edit A-Values-y=2 label y",
                       "-2 row 2 data 2 closed 4 count 4",
                       "-2 row 2 data 2 opened 2 count 2",
                       "-51 row 4 data -51",
                   }));
}

}  // namespace
