// The simulated list browser: its selectors and slots against the model, the list browser steps
// of scripts, hierarchical rows, sorting, images and the dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimDialogs.h"
#include "SimListBrowserModel.h"
#include "SimSDK.h"
#include "korvane/ISDK.h"
#include "sdk/HXDialogs.h"
#include "sdk/HXListBrowser.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace {

using KorvaneSim::SimDialogScript;
using KorvaneSim::SimListBrowser;

// Built from pointer and length, so an empty text gives "" and the length decides where the text
// ends.
std::string Str(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

// Each test gets a layout dialog with a list browser as item 3, sized 200 by 100. Engine reaches
// the simulated dialogs, and Model reaches item 3's model directly, without the host calls, so the
// tests can check what those calls stored.
class SimListBrowserTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fDialog = Engine().CreateLayout("Lists", false, "OK", "Cancel", false, false);
        HX_CreateListBrowser(Callback(), fDialog, 3, 200, 100);
    }
    KorvaneSim::SimDialogs& Engine() { return KorvaneSim::GetDialogs(); }
    SimListBrowser& Model() { return *Engine().Find(fDialog)->Find(3)->listBrowser; }
    void Columns(std::initializer_list<const char*> headers) {
        for (const char* header : headers) {
            const TXString text(header);
            // Index -1 appends. Every column is 50 wide, which the dump test expects.
            HX_InsertListBrowserColumn(Callback(), fDialog, 3, -1, &text, 50);
        }
    }
    // Returns the host's answer: the index of the new row, or -1 when the row is refused.
    int16_t Row(const char* text, int16_t at = -1) {
        const TXString t(text);
        return HX_InsertListBrowserItem(Callback(), fDialog, 3, at, &t);
    }
    std::string Texts(int32_t column = 0) {
        std::string out;
        // Joins one column's text from every row the model reports, separated by "|": rows "a" and
        // "b" give "a|b". In row mode only the shown rows count, as "Tag|G" shows.
        for (int32_t row = 0; row < Model().RowCount(); ++row) out += (row ? "|" : "") + Model().Cell(row, column)->text;
        return out;
    }
    // Runs a dialog of its own with the script's text form, recording every list browser event.
    std::vector<std::string> RunScript(const std::string& text) {
        std::string error;
        // Parsing may yield several scripts. All of them are queued before the dialog runs, and
        // the dialog must end with 1. A parse error fails the test and returns no events.
        auto scripts = SimDialogScript::Parse(text, "test", &error);
        EXPECT_TRUE(scripts) << error;
        if (!scripts) return {};
        for (auto& script : *scripts) Engine().QueueScript(std::move(script));
        std::vector<std::string> events;
        EXPECT_EQ(gSDK->RunLayoutDialog(fDialog, &Record, &events, ""), 1);
        return events;
    }
    // Ignores events for any item but 3, reads the kind, row and column the host set for this
    // event, and appends them with the int32 the handler received. A click on row 1, column 1
    // records "-1 1 1 data 1".
    static void Record(int32_t dialog, int32_t* item, void* data, void* user) {
        if (*item != 3) return;
        int32_t kind = 0, row = 0, column = 0;
        HX_GetListBrowserEventInfo(gCurrentHostCallback, dialog, 3, &kind, &row, &column);
        static_cast<std::vector<std::string>*>(user)->push_back(std::to_string(kind) + " " + std::to_string(row) + " " +
                                                                std::to_string(column) + " data " +
                                                                std::to_string(*static_cast<int32_t*>(data)));
    }
    int32_t fDialog = 0;
};

TEST_F(SimListBrowserTest, RowsColumnsAndCellsKeepWhatIsWritten) {
    Columns({"A", "B"});
    EXPECT_EQ(Row("a"), 0);
    EXPECT_EQ(Row("c"), 1);
    EXPECT_EQ(Row("b", 1), 1);
    // Inserting "b" at 1 pushes "c" down. Index 40 is past the end, so "z" is appended and the
    // answer is 3.
    EXPECT_EQ(Row("z", 40), 3);  // past the end: appended
    EXPECT_EQ(Texts(), "a|b|c|z");
    const TXString header("Mid");
    EXPECT_EQ(HX_InsertListBrowserColumn(Callback(), fDialog, 3, 1, &header, 70), 1);
    EXPECT_EQ(HX_GetListBrowserColumnCount(Callback(), fDialog, 3), 3);
    EXPECT_EQ(Texts(1), "|||");  // every row got a cell for the new column
    EXPECT_EQ(HX_SetListBrowserColumnType(Callback(), fDialog, 3, 1, 6), 1);
    EXPECT_EQ(HX_GetListBrowserColumnType(Callback(), fDialog, 3, 1), 6);
    // Asking for the type of column 9, which does not exist, answers 0.
    EXPECT_EQ(HX_GetListBrowserColumnType(Callback(), fDialog, 3, 9), 0);
    HX_SetListBrowserItemFormatValue(Callback(), fDialog, 3, 2, 1, 42);
    int32_t value = 0;
    EXPECT_EQ(HX_GetListBrowserItemFormatValue(Callback(), fDialog, 3, 2, 1, &value), 1);
    EXPECT_EQ(value, 42);
    value = 5;
    // A value never written answers 0 and leaves value untouched.
    EXPECT_EQ(HX_GetListBrowserItemFormatValue(Callback(), fDialog, 3, 1, 1, &value), 0);  // never written
    EXPECT_EQ(value, 5);
    EXPECT_EQ(HX_DeleteListBrowserItem(Callback(), fDialog, 3, 0), 1);
    EXPECT_EQ(HX_DeleteListBrowserItem(Callback(), fDialog, 3, 9), 0);
    EXPECT_EQ(Texts(), "b|c|z");
    // The value written to row 2 moved with its row to index 1 when row 0 was deleted.
    EXPECT_EQ(Model().Cell(1, 1)->values.at(999), std::vector<int64_t>{42});
    // Selection: ranges clamp; 1054 answers whether any row is selected.
    EXPECT_EQ(HX_QueryListBrowserState(Callback(), fDialog, 3), 0);
    // Rows 1 to 70 clamp to rows 1 and 2. Rows 5 to 9 touch no row, so the call answers 0.
    // Deselecting 0 to 2 then clears everything.
    EXPECT_EQ(HX_SetListBrowserSelection(Callback(), fDialog, 3, 1, 70, true), 1);
    EXPECT_EQ(HX_QueryListBrowserState(Callback(), fDialog, 3), 1);
    EXPECT_EQ(HX_IsListBrowserItemSelected(Callback(), fDialog, 3, 2), 1);
    EXPECT_EQ(HX_SetListBrowserSelection(Callback(), fDialog, 3, 5, 9, false), 0);
    HX_SetListBrowserSelection(Callback(), fDialog, 3, 0, 2, false);
    EXPECT_EQ(HX_QueryListBrowserState(Callback(), fDialog, 3), 0);
    HX_DeleteAllListBrowserItems(Callback(), fDialog, 3);
    EXPECT_EQ(HX_GetListBrowserItemCount(Callback(), fDialog, 3), 0);
}

// The host's rows are counted in 16 bits: past 32,767 it refuses a row, answering -1 and
// changing nothing, wherever the row was asked for; its count never wraps.
TEST_F(SimListBrowserTest, TheListRefusesRowsPastItsLimit) {
    Columns({"A"});
    // 100,000 asks leave 100000 - 32767 = 67233 refused. Every accepted answer must equal the
    // index asked for. The 16-bit cast means large i reach the host as wrapped values, which must
    // be refused just the same. Cell 0 staying "0" shows that no refused insert displaced a row.
    struct Case {
        int32_t asked;
        int32_t refused;
    } cases[] = {{32767, 0}, {32768, 1}, {100000, 100000 - 32767}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        HX_DeleteAllListBrowserItems(Callback(), fDialog, 3);
        int32_t refused = 0, wrong = 0;
        for (int32_t i = 0; i < c.asked; ++i) {
            const TXString text(std::to_string(i).c_str());
            const int16_t answer = HX_InsertListBrowserItem(Callback(), fDialog, 3, static_cast<int16_t>(i), &text);
            refused += answer == -1;
            wrong += answer != -1 && answer != i;
        }
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(HX_GetListBrowserItemCount(Callback(), fDialog, 3), std::min(c.asked, 32767));
        EXPECT_EQ(Model().Cell(0, 0)->text, "0");
    }
    // Full: neither an insert at the top nor one at the end gets in.
    EXPECT_EQ(Row("top", 0), -1);
    EXPECT_EQ(Row("end"), -1);
    EXPECT_EQ(Model().Cell(0, 0)->text, "0");
    EXPECT_EQ(Model().Cell(32766, 0)->text, "32766");
    // A deleted row makes room for one.
    EXPECT_EQ(HX_DeleteListBrowserItem(Callback(), fDialog, 3, 5), 1);
    // With 32,766 rows left, an append lands at 32766 and fills the list again.
    EXPECT_EQ(Row("again"), 32766);
    EXPECT_EQ(Row("more"), -1);
}

// Rows folded by path count as the list's rows: the list still takes no more than 32,767, and a
// row whose opening would show more than that stays closed.
TEST_F(SimListBrowserTest, FoldedRowsCountTowardsTheLimit) {
    // Column 0 gets display type 3, and row mode is on before the rows are written. Tag plus
    // 32,765 path rows makes 32,766 written rows, shown as "Tag|G".
    Columns({"Field"});
    HX_SetListBrowserColumnDisplayType(Callback(), fDialog, 3, 0, 3);
    gSDK->SetListBrowserRowMode(fDialog, 3, true);
    Row("Tag");
    for (int32_t i = 0; i < 32765; ++i) Row(("G-Values-" + std::to_string(i)).c_str());
    gSDK->SetListBrowserRowMode(fDialog, 3, true);
    EXPECT_EQ(Texts(), "Tag|G");
    // "one" makes the 32,767th written row and shows at index 2, so "two" is refused.
    EXPECT_EQ(Row("one"), 2);
    EXPECT_EQ(Row("two"), -1);  // 32,767 rows written, two of them shown
    // Opening G shows only the row made for G-Values. Opening that row would show 32,765 more, so
    // TestListBrowserRowA stays false and four rows are shown.
    gSDK->ApplyListBrowserRowCommandB(fDialog, 3, 1, false);
    EXPECT_EQ(Texts(), "Tag|G|G-Values|one");
    gSDK->ApplyListBrowserRowCommandB(fDialog, 3, 2, false);  // 32,765 more would show: refused
    EXPECT_FALSE(gSDK->TestListBrowserRowA(fDialog, 3, 2));
    EXPECT_EQ(HX_GetListBrowserItemCount(Callback(), fDialog, 3), 4);
    // Deleting a folded group gives its rows back.
    EXPECT_EQ(HX_DeleteListBrowserItem(Callback(), fDialog, 3, 1), 1);
    // Deleting G freed its 32,765 folded rows, so "three" fits. Turning row mode off then lists
    // only the rows still written.
    EXPECT_EQ(Row("three"), 2);
    gSDK->SetListBrowserRowMode(fDialog, 3, false);
    EXPECT_EQ(Texts(), "Tag|one|three");
}

TEST_F(SimListBrowserTest, ImagesAreNumberedPerListBrowser) {
    HX_CreateListBrowser(Callback(), fDialog, 4, 200, 100);
    const TXString blank("Korvane/Standard Images/Blank.png"), check("Korvane/Standard Images/Checkmark.png"),
        none("Korvane/Standard Images/Nothing.png");
    // Image indices start at 0 for each list browser. A missing image in either argument answers
    // -1 and adds nothing. Item 4's first image is 0 again, and item 3 ends with two.
    EXPECT_EQ(gSDK->AddListBrowserImage(fDialog, 3, blank, blank), 0);
    EXPECT_EQ(gSDK->AddListBrowserImage(fDialog, 3, check, blank), 1);
    EXPECT_EQ(gSDK->AddListBrowserImage(fDialog, 3, none, blank), -1);
    EXPECT_EQ(gSDK->AddListBrowserImage(fDialog, 3, blank, none), -1);
    EXPECT_EQ(gSDK->AddListBrowserImage(fDialog, 4, check, check), 0);
    EXPECT_EQ(Model().Images().size(), 2u);
}

TEST_F(SimListBrowserTest, SortIsStableAndIgnoresCase) {
    Columns({"Name", "Order"});
    // Rows 0 to 4 are beta, Alpha, BETA, alpha and "", with their order numbers in column 1.
    // Ascending and ignoring case gives "" (5), Alpha (2), alpha (4), beta (1), BETA (3): equal
    // names keep the order they were written in. Descending keeps that order among equals too,
    // giving 1|3|2|4|5.
    const char* rows[][2] = {{"beta", "1"}, {"Alpha", "2"}, {"BETA", "3"}, {"alpha", "4"}, {"", "5"}};
    for (const auto& row : rows) {
        const int16_t at = Row(row[0]);
        const TXString text(row[1]);
        HX_SetListBrowserItemInfo(Callback(), fDialog, 3, at, 1, &text, -1);
    }
    // Row 2 is "BETA", which the ascending sort moves to index 4.
    HX_SetListBrowserSelection(Callback(), fDialog, 3, 2, 2, true);
    EXPECT_EQ(gSDK->SetListBrowserColumnOrder(fDialog, 3, 0, true), 1);
    EXPECT_EQ(Texts(1), "5|2|4|1|3");
    EXPECT_TRUE(Model().IsSelected(4));  // the selection goes with its row
    EXPECT_EQ(gSDK->SetListBrowserColumnOrder(fDialog, 3, 0, false), 1);
    EXPECT_EQ(Texts(1), "1|3|2|4|5");
    // Column 7 does not exist, so nothing is sorted and the call answers 0.
    EXPECT_EQ(gSDK->SetListBrowserColumnOrder(fDialog, 3, 7, true), 0);
}

TEST_F(SimListBrowserTest, HierarchicalRowsFoldByPath) {
    Columns({"Field", "Value"});
    HX_SetListBrowserColumnDisplayType(Callback(), fDialog, 3, 0, 3);
    // Paths split at '-'. G-Values-a, G-Values-b and G-Sub-Values-c share G. The row written as
    // "G-Values" also names a path. With row mode off there is no label column (-1).
    for (const char* path : {"Tag", "G-Values-a", "G-Values-b", "G-Sub-Values-c", "G-Values"}) Row(path);
    EXPECT_EQ(gSDK->GetListBrowserLabelColumn(fDialog, 3), -1);  // row mode off
    gSDK->SetListBrowserRowMode(fDialog, 3, true);
    EXPECT_TRUE(gSDK->GetListBrowserRowMode(fDialog, 3));
    EXPECT_EQ(gSDK->GetListBrowserLabelColumn(fDialog, 3), 0);
    EXPECT_EQ(Texts(), "Tag|G");
    // Row 1 (G) answers true and row 0 (Tag) false. TestListBrowserRowA turns true for row 1 only
    // after ApplyListBrowserRowCommandB on it.
    EXPECT_TRUE(gSDK->TestListBrowserRowB(fDialog, 3, 1));
    EXPECT_FALSE(gSDK->TestListBrowserRowB(fDialog, 3, 0));
    EXPECT_FALSE(gSDK->TestListBrowserRowA(fDialog, 3, 1));
    int16_t count = -1;
    // G has two rows directly below it, G-Values and G-Sub, and the count stays 2 once it is open.
    gSDK->CountListBrowserRowItems(fDialog, 3, 1, &count);
    EXPECT_EQ(count, 2);
    gSDK->ApplyListBrowserRowCommandB(fDialog, 3, 1, false);
    EXPECT_TRUE(gSDK->TestListBrowserRowA(fDialog, 3, 1));
    // The written row "G-Values" took the place of its path, so it keeps its own cells.
    EXPECT_EQ(Texts(), "Tag|G|G-Values|G-Sub");
    gSDK->CountListBrowserRowItems(fDialog, 3, 1, &count);
    EXPECT_EQ(count, 2);
    gSDK->ApplyListBrowserRowCommandB(fDialog, 3, 2, false);
    EXPECT_EQ(Texts(), "Tag|G|G-Values|G-Values-a|G-Values-b|G-Sub");
    TXString label;
    // The label is the last path segment, while the cell keeps the full written text. An image of
    // -1 means the cell has none.
    gSDK->GetListBrowserRowLabel(fDialog, 3, 4, label);
    EXPECT_EQ(Str(label), "b");
    TXString text;
    int32_t image = 0;
    gSDK->GetListBrowserCellText(fDialog, 3, 4, 0, text, &image);
    EXPECT_EQ(Str(text), "G-Values-b");
    EXPECT_EQ(image, -1);
    count = -1;
    // Applied to the open G, this hides four shown rows (G-Values, a, b, G-Sub) and reports 4. On
    // a row already closed it reports 0.
    gSDK->ApplyListBrowserRowCommandA(fDialog, 3, 1, false, &count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(Texts(), "Tag|G");
    gSDK->ApplyListBrowserRowCommandA(fDialog, 3, 1, false, &count);
    EXPECT_EQ(count, 0);  // already closed
    // Row mode off: every written row shows as written; the rows made for paths go.
    gSDK->SetListBrowserRowMode(fDialog, 3, false);
    EXPECT_EQ(Texts(), "Tag|G-Values|G-Values-a|G-Values-b|G-Sub-Values-c");
    gSDK->SetListBrowserRowMode(fDialog, 3, true);
    EXPECT_EQ(Texts(), "Tag|G");
    // Dump lines for a list browser are indented six spaces. A row made for a path is marked
    // "made", and a folded written row shows its depth and cells.
    const std::string dump = Engine().Dump(*Engine().Find(fDialog));
    EXPECT_NE(dump.find("      rowMode\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("      row 1 made [\"G\" | \"\"]\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("      folded depth=3 [\"G-Sub-Values-c\" | \"\"]\n"), std::string::npos) << dump;
}

TEST_F(SimListBrowserTest, ScriptStepsSetTheEventInfoAndSendTheEvent) {
    Columns({"Run", "Name"});
    const TXString no("no"), yes("yes");
    // Column 0 gets the data items "no" (value 0) and "yes" (value 1). Each row starts with "no"
    // there and a name in column 1.
    HX_InsertListBrowserColumnDataItem(Callback(), fDialog, 3, 0, &no, 0, 0, -1);
    HX_InsertListBrowserColumnDataItem(Callback(), fDialog, 3, 0, &yes, 1, 1, -1);
    for (const char* name : {"b", "A", "c"}) {
        const int16_t row = Row("");
        const TXString text(name);
        HX_SetListBrowserItemInfo(Callback(), fDialog, 3, row, 1, &text, -1);
        HX_SetListBrowserItemInfo(Callback(), fDialog, 3, row, 0, &no, 0);
    }
    // The first click lands on a name cell. The next two land on the data column, which moves the
    // cell to the next item and back. Editing row 0 renames "b". The drag goes from row 0 to row
    // 2. Sorting by column 1, ignoring case, yields A|c|renamed. The width step sets column 0 to
    // 33.
    const auto events = RunScript(
        "lb 3 1 1\n"
        "lb 3 1 0      # a cell of a column with data items: the next item\n"
        "lb 3 1 0\n"
        "lbdouble 3 2 1\n"
        "lbedit 3 0 1 \"renamed\"\n"
        "lbdrag 3 0 2\n"
        "lbsort 3 1\n"
        "lbwidth 3 0 33\n"
        "ok\n");
    EXPECT_EQ(events, (std::vector<std::string>{"-1 1 1 data 1", "-2 1 0 data 1", "-2 1 0 data 1", "-5 2 1 data 2",
                                                "-4 0 1 data 0", "-51 0 0 data -51", "-6 -1 1 data -1", "-7 -1 0 data -1"}));
    EXPECT_EQ(Texts(1), "A|c|renamed");
    EXPECT_EQ(Texts(0), "no|no|no");  // the clicked cell went to "yes" and back
    EXPECT_EQ(Model().Column(0)->width, 33);
    EXPECT_TRUE(Model().IsSelected(1));  // the drop target of the drag (now sorted after "A")
    EXPECT_EQ(Model().RowCount(), 3);
}

TEST_F(SimListBrowserTest, ScriptStepsInTextAndBuilderFormAgree) {
    std::string error;
    // Each parsed step must equal the step built in code and print the same text. "\n" inside
    // quotes is an escape, both in the parsed and the printed form.
    auto parsed = SimDialogScript::Parse("lb 3 1 2\nlbdouble 3 0 0\nlbedit 3 1 0 \"t\\n\"\nlbdrag 3 4 1\nlbsort 3 2\nlbwidth 3 1 90\n",
                                         "test", &error);
    ASSERT_TRUE(parsed) << error;
    SimDialogScript built;
    built.Lb(3, 1, 2).LbDouble(3, 0, 0).LbEdit(3, 1, 0, "t\n").LbDrag(3, 4, 1).LbSort(3, 2).LbWidth(3, 1, 90);
    ASSERT_EQ((*parsed)[0].Steps().size(), built.Steps().size());
    for (size_t i = 0; i < built.Steps().size(); ++i) {
        EXPECT_EQ((*parsed)[0].Steps()[i], built.Steps()[i]) << i;
        EXPECT_EQ((*parsed)[0].Steps()[i].ToString(), built.Steps()[i].ToString());
    }
    EXPECT_EQ(built.Steps()[2].ToString(), "lbedit 3 1 0 \"t\\n\"");
    // Refused: a missing column, unquoted text, a sort without a column, a width without a value,
    // and a row that is not a number.
    for (const char* bad : {"lb 3 1", "lbedit 3 1 0 text", "lbsort 3", "lbwidth 3 1", "lbdrag 3 a 1"})
        EXPECT_FALSE(SimDialogScript::Parse(bad, "test", &error)) << bad;
}

// Several rows at once (shift and control clicks): exactly those rows end selected, in both
// forms of the step; a row the list does not have fails the step.
TEST_F(SimListBrowserTest, SelectsSeveralRowsInOneStep) {
    Columns({"Name"});
    for (const char* name : {"a", "b", "c", "d"}) Row(name);
    // After row 0 is clicked, one lbselect step selects row 3 and the row with text "b" and
    // deselects row 0, sending a single click event for row 1.
    const auto events = RunScript("lb 3 0 0\nlbselect 3 3 \"b\"\nok\n");
    EXPECT_EQ(events, (std::vector<std::string>{"-1 0 0 data 0", "-1 1 0 data 1"}));
    EXPECT_FALSE(Model().IsSelected(0));
    EXPECT_TRUE(Model().IsSelected(1));
    EXPECT_FALSE(Model().IsSelected(2));
    EXPECT_TRUE(Model().IsSelected(3));

    std::string error;
    // Rows may be given as numbers or as quoted texts. The quoted "a b" is one text, not two.
    auto parsed = SimDialogScript::Parse("lbselect 3 3 1\nlbselect 3 \"a b\"\n", "test", &error);
    ASSERT_TRUE(parsed) << error;
    SimDialogScript built;
    built.LbSelect(3, {3, 1}).LbSelectTexts(3, {"a b"});
    EXPECT_EQ((*parsed)[0].Steps()[0], built.Steps()[0]);
    EXPECT_EQ((*parsed)[0].Steps()[1], built.Steps()[1]);
    EXPECT_EQ(built.Steps()[0].ToString(), "lbselect 3 3 1");
    EXPECT_EQ(built.Steps()[1].ToString(), "lbselect 3 \"a b\"");
    // Refused: no rows, an unquoted word, and a quoted item id.
    for (const char* bad : {"lbselect 3", "lbselect 3 x", "lbselect \"3\" 1"})
        EXPECT_FALSE(SimDialogScript::Parse(bad, "test", &error)) << bad;
}

TEST_F(SimListBrowserTest, SelectingARowTheListLacksFails) {
    Columns({"Name"});
    Row("a");
    // The first step selects "a" and sends its event. The second names row 7, which the list
    // lacks, so the dialog ends with 2 and records one failure.
    Engine().QueueScript(SimDialogScript().LbSelectTexts(3, {"a"}).LbSelect(3, {0, 7}));
    std::vector<std::string> events;
    EXPECT_EQ(gSDK->RunLayoutDialog(fDialog, &Record, &events, ""), 2);
    const auto failures = Engine().TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].reason.find("has no row 7"), std::string::npos) << failures[0].reason;
    EXPECT_EQ(events, (std::vector<std::string>{"-1 0 0 data 0"}));
}

TEST_F(SimListBrowserTest, StepsOnMissingCellsFail) {
    Columns({"A"});
    Row("a");
    std::string error;
    // Cell 5,0 does not exist, so the step fails before any event is sent.
    auto scripts = SimDialogScript::Parse("lb 3 5 0\n", "test", &error);
    ASSERT_TRUE(scripts);
    Engine().QueueScript((*scripts)[0]);
    std::vector<std::string> events;
    EXPECT_EQ(gSDK->RunLayoutDialog(fDialog, &Record, &events, ""), 2);
    const auto failures = Engine().TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].reason.find("has no cell 5,0"), std::string::npos) << failures[0].reason;
    EXPECT_TRUE(events.empty());
}

TEST_F(SimListBrowserTest, CallsOnAnItemThatIsNoListBrowserAreMisuse) {
    const TXString text("x");
    // Item 5 is a push button. The list browser selector and the slot both answer -1, and each
    // call is recorded as misuse.
    HX_CreatePushButton(Callback(), fDialog, 5, &text);
    EXPECT_EQ(HX_GetListBrowserItemCount(Callback(), fDialog, 5), -1);
    EXPECT_EQ(gSDK->AddListBrowserImage(fDialog, 5, text, text), -1);
    const auto misuse = Engine().TakeMisuse();
    EXPECT_EQ(misuse, (std::vector<std::string>{"selector 920: item 5 is no list browser", "slot 1452: item 5 is no list browser"}));
}

// The host answers runs of calls on one list browser from the model it found last: that answer
// must follow the item asked for, stop when the dialog closes, and not outlive a host reset that
// hands out the same dialog and item ids again.
TEST_F(SimListBrowserTest, TheModelFoundLastFollowsItemDialogAndReset) {
    Columns({"A"});
    HX_CreateListBrowser(Callback(), fDialog, 4, 200, 100);
    Row("a");
    // Alternating between items 3 and 4 shows that the answer follows the item, even straight
    // after the model of the other item was found.
    EXPECT_EQ(HX_GetListBrowserItemCount(Callback(), fDialog, 3), 1);
    EXPECT_EQ(HX_GetListBrowserItemCount(Callback(), fDialog, 4), 0);
    EXPECT_EQ(HX_GetListBrowserItemCount(Callback(), fDialog, 3), 1);

    Engine().QueueScript(SimDialogScript().Ok());
    std::vector<std::string> events;
    EXPECT_EQ(gSDK->RunLayoutDialog(fDialog, &Record, &events, ""), 1);
    // Once OK has closed the dialog, the same call answers -1 and is recorded as misuse instead of
    // being served from the model found last.
    EXPECT_EQ(HX_GetListBrowserItemCount(Callback(), fDialog, 3), -1);
    const std::string closed = "selector 920: dialog " + std::to_string(fDialog) + " is closed";
    EXPECT_EQ(Engine().TakeMisuse(), std::vector<std::string>{closed});

    const int32_t before = fDialog;
    SetUp();  // resets the host, then makes the dialog and its list browser again
    ASSERT_EQ(fDialog, before);  // the same ids name a new dialog and a new list browser
    // After the reset, the same ids must reach the new, empty list browser, not the old one with
    // its row.
    EXPECT_EQ(HX_GetListBrowserItemCount(Callback(), fDialog, 3), 0);
}

TEST_F(SimListBrowserTest, DumpShowsTheModel) {
    Columns({"Run", "Name"});
    const TXString yes("yes"), tip("tip"), name("n"), blank("Korvane/Standard Images/Blank.png");
    HX_InsertListBrowserColumnDataItem(Callback(), fDialog, 3, 0, &yes, 1, 2, 3);
    HX_SetListBrowserColumnHeaderToolTip(Callback(), fDialog, 3, 1, &tip, &name);
    HX_SetListBrowserFlagOne(Callback(), fDialog, 3, false);
    HX_SetListBrowserFlagTwo(Callback(), fDialog, 3, true);
    HX_SendListBrowserRequest(Callback(), fDialog, 3, 1, 2, 3);
    HX_SendListBrowserColumnCommand(Callback(), fDialog, 3, 0);
    HX_RefreshListBrowser(Callback(), fDialog, 3);
    gSDK->AddListBrowserImage(fDialog, 3, blank, blank);
    Row("a");
    HX_SetListBrowserItemInfo(Callback(), fDialog, 3, 0, 1, &name, 0);
    HX_SetListBrowserItemColorTwo(Callback(), fDialog, 3, 0, 1, 1, 2, 3);
    gSDK->SetListBrowserItemTextRef(fDialog, 3, 77, tip, 0, 0);
    HX_SetListBrowserSelection(Callback(), fDialog, 3, 0, 0, true);
    const std::string dump = Engine().Dump(*Engine().Find(fDialog));
    // Each setting, request, image, refresh, column and data item writes its own dump line. The
    // row line lists its cells separated by "|", with the text ref, the values and the image of
    // each cell.
    const std::string expected =
        "      settings 934=0 1075=1\n"
        "      request 915 1 2 3\n"
        "      image 0 \"Korvane/Standard Images/Blank.png\" \"Korvane/Standard Images/Blank.png\"\n"
        "      refreshes 1\n"
        "      column 0 \"Run\" width=50 commands=1\n"
        "        item 0 \"yes\" 1,2,3\n"
        "      column 1 \"Name\" width=50 tip=\"tip\",\"n\"\n"
        "      row 0 selected [\"a\" ref=\"tip\" 557=77 | \"n\" image=0 1015=1,2,3]\n";
    EXPECT_NE(dump.find("  listBrowser 3 \"\" size=200x100"), std::string::npos) << dump;
    EXPECT_NE(dump.find(expected), std::string::npos) << dump;
}

}  // namespace
