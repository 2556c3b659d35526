// The list browser wrappers: every operation's host call with its argument widths, the answer
// passed through, and the fallback when the selector is missing or the host writes nothing;
// then the wrapper against the simulated list browser, in direct calls and in scripted runs.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "HostFixture.h"
#include "SimDialogs.h"
#include "SimListBrowserModel.h"
#include "SimSDK.h"
#include "SimSavedSettings.h"
#include "foundation/tools/CRGBColor.h"
#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVListBrowserCtrl.h"
#include "korvane/ISDK.h"
#include "sdk/HXDialogs.h"
#include "sdk/HXListBrowser.h"
#include "sdk/KCOM.h"

namespace {

using namespace KVFC::KVUI;
using KVFC::Tools::CRGBColor;
using KorvaneSim::SimDialogScript;

// Copies exactly GetLength() characters from the text's buffer, so results and logs can be
// compared as std::string.
std::string Str(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

// ---- a recording host -------------------------------------------------------------------------
// Each argument is logged in the form it reached the host: 16-bit values as "u16:N", bytes as
// "b:N", texts quoted. Out arguments are filled with 7 (texts with "out") unless the host is
// silent, and the host answers gAnswer.
std::string gLog;
// Read by the out-pointer Arg overloads: when false they leave every out argument untouched, which
// is how the "silent host" run gets a host that writes nothing.
bool gWrite = true;
// Every recorded host function returns this value, cast to its own return type, so a case's
// `answer` reaches the wrapper in the host's width.
int64_t gAnswer = 0;

// Overload resolution picks the formatter from the host parameter's exact type, so the log shows
// the width each argument arrived in. For example, 70000 passed where the host takes uint16_t logs
// as "u16:4464" (70000 − 65536), and -1 logs as "u16:65535".
std::string Arg(int32_t v) { return std::to_string(v); }
std::string Arg(uint16_t v) { return "u16:" + std::to_string(v); }
std::string Arg(uint8_t v) { return "b:" + std::to_string(v); }
// An in-text argument is logged quoted, or as "null" when the pointer is null.
std::string Arg(const TXString* t) { return "\"" + (t ? Str(*t) : std::string("null")) + "\""; }
// A non-const text pointer is an out text: it is filled with "out" unless the host is silent, and
// it logs as "&text" rather than its content.
std::string Arg(TXString* t) {
    if (gWrite && t) *t = "out";
    return "&text";
}
// Any other pointer is treated as an out number of sizeof(T)*8 bits, so an int16_t target logs
// "&16", an int32_t target "&32" and a byte target "&8". The non-template TXString overloads still
// win for text pointers.
template <class T>
std::string Arg(T* p) {
    if (gWrite && p) *p = 7;
    return "&" + std::to_string(sizeof(T) * 8);
}

// Only the partial specialisation below is defined; it splits a host signature into its return
// type R and its parameter types A... so the recorder lambda matches it exactly.
template <class RowT, class Sig>
struct Recorder;
template <class RowT, class R, class... A>
struct Recorder<RowT, R(A...)> {
    // Registers, under row RowT, a lambda with the host's exact signature. The lambda formats each
    // argument through Arg in order, appends "selector(args)" to gLog and answers gAnswer.
    static void Install() {
        KorvaneSim::SimHost::Get().Install<RowT>([](A... args) -> R {
            std::string s = std::to_string(RowT::kSelector) + "(";
            bool first = true;
            ((s += (first ? "" : ",") + Arg(args), first = false), ...);
            // Calls are concatenated with no separator, so an operation that makes two calls logs
            // as, for example, "917(D)913(D,...)".
            gLog += s + ")";
            // A void host function returns nothing; any other gets gAnswer narrowed to its return
            // type.
            if constexpr (!std::is_void_v<R>) return static_cast<R>(gAnswer);
        });
    }
};

// Returns a deferred installer rather than installing now, so each run of a case can reinstall its
// recorders after an earlier run removed them.
template <class... Rows>
std::function<void()> Record() {
    // One recorder per row, each built from that row's hx::HostSignature.
    return [] { (Recorder<Rows, hx::HostSignature<Rows>>::Install(), ...); };
}
// The selectors in the same order as the rows; the missing-selectors run removes exactly these.
template <class... Rows>
std::vector<int32_t> Selectors() {
    return {Rows::kSelector...};
}

// A dialog made from texts and never run: its items are reached directly.
class PlainDialog : public KVDialog {
public:
    // Builds the dialog's items from texts alone. The tests assert on its result before they use
    // the dialog.
    bool Make() { return CreateDialogLayoutFromTexts("Plain", "OK", "Cancel", false); }

protected:
    // Both overrides exist only to make the dialog constructible; it is never run, so data
    // exchange has nothing to initialise.
    bool CreateDialogLayout() override { return Make(); }
    void OnDDXInitialize() override {}
};

class KVListBrowserCtrlTest : public HostFixture {
protected:
    // Engine is the simulated dialog engine. SDK exposes the SimSDK slot counters. Model reaches
    // the simulated list browser behind item `id` in the most recently made dialog.
    KorvaneSim::SimDialogs& Engine() { return KorvaneSim::GetDialogs(); }
    KorvaneSim::SimSDK& SDK() { return *static_cast<KorvaneSim::SimSDK*>(Host().SDK()); }
    KorvaneSim::SimListBrowser& Model(int32_t id) { return *Engine().Last()->Find(id)->listBrowser; }
};

// One operation: the selectors it reaches, what it is called with, the host calls it makes and
// what it answers with a host that answers `answer` and fills every out argument, with a silent
// host (answer 0, nothing written) and without the selectors.
struct Case {
    // Shown through SCOPED_TRACE so a failure names its case.
    const char* name;
    // Removed from the host in the third run to force each wrapper's fallback.
    std::vector<int32_t> selectors;
    std::function<void()> install;
    // Runs the operation and renders its outcome as one string, so a single comparison covers
    // return values and out arguments.
    std::function<std::string(KVListBrowserCtrl&)> call;
    int64_t answer;
    // Expected calls with "(D" standing for the dialog and control IDs; Expand fills them in.
    const char* log;
    // `result` is expected from the answering host, `silent` from a host answering 0 and writing
    // nothing, and `missing` with the selectors removed, where nothing is logged.
    const char* result;
    const char* silent;
    const char* missing;
    const char* silentLog = nullptr;  // the calls of a silent host where they differ
};

// Builds the selector list and the installer from one row pack, so the two can never disagree.
template <class... Rows>
std::pair<std::vector<int32_t>, std::function<void()>> On() {
    return {Selectors<Rows...>(), Record<Rows...>()};
}

using namespace hx::rows;
// Expands to two initialisers, the selectors and then the installer, which fill Case's second and
// third fields in aggregate order.
#define ON(...) On<__VA_ARGS__>().first, On<__VA_ARGS__>().second
constexpr int32_t kDialog = KorvaneSim::kFirstDialogID;
// What the "D" placeholder expands to: the dialog ID the logs expect, followed by control ID 3,
// the ID every test control is made with.
const char* const D = "100000,3";

// Column and cell handles are built straight from IDs, with no KVListBrowserCtrl, so those cases
// ignore their control argument. Cell is the cell whose row-level call (1051) sends 5.
KVListBrowserColumn Col(int16_t c = 2) { return KVListBrowserColumn(kDialog, 3, c); }
KVListBrowserItem Cell() { return KVListBrowserItem(kDialog, 3, 2, 5); }
// Formatters that turn numbers and booleans into the compact text the expected strings use; B
// gives "1" or "0".
std::string N(int64_t v) { return std::to_string(v); }
std::string B(bool v) { return v ? "1" : "0"; }
std::string Rgb(const CRGBColor& c) { return N(c.GetRed()) + "," + N(c.GetGreen()) + "," + N(c.GetBlue()); }

// Each entry pairs one operation with its expected log and its three outcomes. The numbers chosen,
// 70000 and -1, show truncation to 16 bits where the host takes uint16_t.
std::vector<Case> Cases() {
    using C = KVListBrowserCtrl;
    std::vector<Case> cases = {
        // ---- the control ----
        {"Refresh", ON(RefreshListBrowser), [](C& c) { return B(c.Refresh()); }, 1, "1050(D)", "1", "0", "0"},
        {"SetStateFlag", ON(SetListBrowserFlagOne), [](C& c) { return c.SetStateFlag(true), ""; }, 0, "934(D,b:1)", "", "", ""},
        {"GetStateFlag", ON(GetListBrowserFlagOne), [](C& c) { return B(c.GetStateFlag()); }, 1, "935(D)", "1", "0", "0"},
        {"SetFlagTwo", ON(SetListBrowserFlagTwo), [](C& c) { return c.SetFlagTwo(true), ""; }, 1, "1075(D,b:1)", "", "", ""},
        {"SetFlagThree", ON(SetListBrowserFlagThree), [](C& c) { return B(c.SetFlagThree(false)); }, 1, "1093(D,b:0)", "1", "0", "0"},
        {"SetFlagFour", ON(SetListBrowserFlagFour), [](C& c) { return B(c.SetFlagFour(true)); }, 1, "1266(D,b:1)", "1", "0", "0"},
        {"SetFlagFive", ON(Selector1094), [](C& c) { return c.SetFlagFive(true), ""; }, 1, "1094(D,b:1)", "", "", ""},
        {"SetFlagSix", ON(Selector1091), [](C& c) { return c.SetFlagSix(true), ""; }, 1, "1091(D,b:1)", "", "", ""},
        {"SetFlagSeven", ON(Selector939), [](C& c) { return c.SetFlagSeven(true), ""; }, 0, "939(D,b:1)", "", "", ""},
        {"GetFlagSeven", ON(Selector938), [](C& c) { return B(c.GetFlagSeven()); }, 1, "938(D)", "1", "0", "0"},
        {"EnableDropOnIndices", ON(EnableListBrowserDropOnIndices), [](C& c) { return B(c.EnableDropOnIndices(70000, -1, true)); },
         1, "1203(D,70000,-1,b:1)", "1", "0", "0"},
        {"QueryState", ON(QueryListBrowserState), [](C& c) { return N(c.QueryState()); }, 1, "1054(D)", "1", "0", "0"},
        {"GetIntState", ON(GetListBrowserIntState), [](C& c) { return N(c.GetIntState()); }, 77, "1092(D)", "77", "0", "-1"},
        {"Query", ON(QueryListBrowser), [](C& c) { return N(c.Query(5, -1)); }, -2, "933(D,u16:1,u16:5,u16:65535)", "-2", "0", "-1"},
        {"SendRequestValues", ON(SendListBrowserRequest), [](C& c) { return B(c.SendRequestValues(1, -1, 70000)); }, 1,
         "915(D,u16:1,u16:65535,u16:4464)", "1", "0", "0"},
        {"AddColumn", ON(GetListBrowserColumnCount, InsertListBrowserColumn),
         [](C& c) { return N(c.AddColumn("H", 120).GetColumnIndex()); }, 2, "917(D)913(D,u16:2,\"H\",u16:120)", "2", "0", "-1",
         "917(D)913(D,u16:0,\"H\",u16:120)"},
        {"InsertColumn", ON(InsertListBrowserColumn), [](C& c) { return N(c.InsertColumn(4, "H", -1).GetColumnIndex()); }, 9,
         "913(D,u16:4,\"H\",u16:65535)", "4", "4", "4"},
        {"GetNumColumns", ON(GetListBrowserColumnCount), [](C& c) { return N(c.GetNumColumns()); }, -2, "917(D)", "-2", "0", "-1"},
        {"GetColumnWidth", ON(GetListBrowserColumnWidth),
         [](C& c) {
             // w starts at 0: the answering host writes 7 through the 16-bit out pointer, while a
             // silent host or a missing selector leaves 0.
             int16_t w = 0;
             const bool ok = c.GetColumnWidth(-1, w);
             return B(ok) + " " + N(w);
         },
         1, "916(D,u16:65535,&16)", "1 7", "0 0", "0 0"},
        {"SendColumnIndex", ON(Selector914), [](C& c) { return B(c.SendColumnIndex(-1)); }, 1, "914(D,u16:65535)", "1", "0", "0"},
        // Rows: the row values follow the host's answers.
        {"AddRow", ON(GetListBrowserItemCount, InsertListBrowserItem),
         [](C& c) {
             // AddRow asks the host for the count (920), then inserts at that count (918 with
             // u16:4), and keeps value 9 at the returned row.
             const int32_t row = c.AddRow("r", 9);
             // The two values are printed with no space between them. With an answer of 4, row 4
             // holds 9 and row 0 holds 0, giving "90". With the silent host the row is 0, giving
             // "09". With the selectors missing, AddRow answers -1, yet GetRowValue(0) still reads
             // 9.
             return N(row) + " " + N(c.GetRowValue(4)) + N(c.GetRowValue(0));
         }, 4,
         "920(D)918(D,u16:4,\"r\")", "4 90", "0 09", "-1 09", "920(D)918(D,u16:0,\"r\")"},
        // A full list, or a count that wrapped past it, takes no row: nothing stored, nothing sent.
        {"AddRow to a full list", ON(GetListBrowserItemCount, InsertListBrowserItem),
         [](C& c) {
             // A count of 32767 means the list is full: only the count is asked, AddRow answers -1
             // and FindRowByValue(9) finds nothing. The silent host's count of 0 instead inserts
             // at row 0.
             const int32_t row = c.AddRow("r", 9);
             return N(row) + " " + N(c.GetRowValue(0)) + " " + N(c.FindRowByValue(9));
         },
         32767,
         "920(D)", "-1 0 -1", "0 9 0", "-1 9 0", "920(D)918(D,u16:0,\"r\")"},
        {"AddRow of a wrapped count", ON(GetListBrowserItemCount, InsertListBrowserItem),
         [](C& c) {
             // A count of -32768 is treated like a full list, with the same single 920 call and -1
             // answer.
             const int32_t row = c.AddRow("r", 9);
             return N(row) + " " + N(c.GetRowValue(0)) + " " + N(c.FindRowByValue(9));
         },
         -32768,
         "920(D)", "-1 0 -1", "0 9 0", "-1 9 0", "920(D)918(D,u16:0,\"r\")"},
        {"InsertRow", ON(InsertListBrowserItem),
         [](C& c) {
             // The row comes from the host's answer, not from the index asked for. With an answer
             // of 2, value 7 lands at row 2 ("007"). With the silent host it lands at row 0
             // ("700"). With the selectors missing, no value is stored.
             const int32_t row = c.InsertRow(1, "r", 7);
             return N(row) + " " + N(c.GetRowValue(0)) + N(c.GetRowValue(1)) + N(c.GetRowValue(2));
         },
         2, "918(D,u16:1,\"r\")", "2 007", "0 700", "-1 000"},
        {"DeleteRow", ON(DeleteListBrowserItem), [](C& c) { return B(c.DeleteRow(-1)); }, 1, "919(D,u16:65535)", "1", "0", "0"},
        {"DeleteAllRows", ON(DeleteAllListBrowserItems), [](C& c) { return c.DeleteAllRows(), ""; }, 1, "1090(D)", "", "", ""},
        {"GetNumRows", ON(GetListBrowserItemCount), [](C& c) { return N(c.GetNumRows()); }, 5, "920(D)", "5", "0", "0"},
        {"GetNumRows of -1", ON(GetListBrowserItemCount), [](C& c) { return N(c.GetNumRows()); }, -1, "920(D)", "0", "0", "0"},
        {"GetItem", ON(GetListBrowserItemCount, InsertListBrowserItem),
         [](C& c) {
             // With a count of 0, GetItem inserts empty rows 0 and 1 until row 1 exists. The
             // returned item carries row 1 and column 2 whatever the host does.
             const KVListBrowserItem item = c.GetItem(1, 2);
             return N(item.GetRow()) + "," + N(item.GetColumn());
         },
         0, "920(D)918(D,u16:0,\"\")918(D,u16:1,\"\")", "1,2", "1,2", "1,2"},
        // Selection: every row travels as 16 bits.
        {"IsRowSelected", ON(IsListBrowserItemSelected), [](C& c) { return B(c.IsRowSelected(70000)); }, 1, "940(D,u16:4464)", "1",
         "0", "0"},
        {"SelectRow", ON(SetListBrowserSelection), [](C& c) { return c.SelectRow(2, true), ""; }, 1, "958(D,u16:2,u16:2,b:1)", "",
         "", ""},
        {"SelectRows", ON(SetListBrowserSelection), [](C& c) { return c.SelectRows(-1, 70000, false), ""; }, 1,
         "958(D,u16:65535,u16:4464,b:0)", "", "", ""},
        {"SelectRows list", ON(SetListBrowserSelection), [](C& c) { return c.SelectRows({3, 1}, true), ""; }, 1,
         "958(D,u16:3,u16:3,b:1)958(D,u16:1,u16:1,b:1)", "", "", ""},
        {"GetFirstSelectedRow", ON(GetListBrowserItemCount, IsListBrowserItemSelected),
         [](C& c) { return N(c.GetFirstSelectedRow()); }, 1, "920(D)940(D,u16:0)", "0", "-1", "-1", "920(D)"},
        // ---- columns ----
        {"Column GetWidth", ON(GetListBrowserColumnWidth), [](C&) { return N(Col().GetWidth()); }, 1, "916(D,u16:2,&16)", "7",
         "0", "0"},
        {"Column SetColumnType 1", ON(SetListBrowserColumnType), [](C&) { return Col().SetColumnType(1), ""; }, 1, "", "", "", ""},
        {"Column SetColumnType", ON(SetListBrowserColumnType), [](C&) { return Col().SetColumnType(-1), ""; }, 1,
         "931(D,u16:2,u16:65535)", "", "", ""},
        {"Column GetColumnType", ON(GetListBrowserColumnType), [](C&) { return N(Col().GetColumnType()); }, -2, "932(D,u16:2)",
         "-2", "0", "0"},
        {"Column SetColumnDisplayType", ON(SetListBrowserColumnDisplayType), [](C&) { return Col().SetColumnDisplayType(3), ""; },
         1, "943(D,u16:2,u16:3)", "", "", ""},
        {"Column GetColumnDisplayType", ON(GetListBrowserColumnDisplayType), [](C&) { return N(Col().GetColumnDisplayType()); }, 3,
         "944(D,u16:2)", "3", "0", "0"},
        {"Column SetOwnerDrawnType", ON(SetListBrowserColumnOwnerDrawnType), [](C&) { return Col().SetOwnerDrawnType(1), ""; }, 0,
         "997(D,2,b:1)", "", "", ""},
        {"Column GetOwnerDrawnType", ON(GetListBrowserColumnOwnerDrawnType), [](C&) { return N(Col().GetOwnerDrawnType()); }, 77,
         "996(D,2)", "77", "0", "-1"},
        {"Column SetHeaderJust", ON(SetListBrowserColumnHeaderJust), [](C&) { return Col().SetHeaderJust(70000), ""; }, 1,
         "1038(D,2,70000)", "", "", ""},
        {"Column GetHeaderJust", ON(GetListBrowserColumnHeaderJust), [](C&) { return N(Col().GetHeaderJust()); }, 1,
         "1039(D,2,&32)", "7", "0", "0"},
        {"Column SetHeaderToolTip", ON(SetListBrowserColumnHeaderToolTip), [](C&) { return Col().SetHeaderToolTip("a", "b"), ""; },
         1, "1036(D,2,\"a\",\"b\")", "", "", ""},
        {"Column GetHeaderToolTip", ON(GetListBrowserColumnHeaderToolTip),
         [](C&) {
             // a and b start as "x" and "y". The failing runs expect "0 |", so the getter leaves
             // both texts empty when the host writes nothing or is missing.
             TXString a("x"), b("y");
             const bool ok = Col().GetHeaderToolTip(a, b);
             return B(ok) + " " + Str(a) + "|" + Str(b);
         },
         1, "1037(D,2,&text,&text)", "1 out|out", "0 |", "0 |"},
        {"Column SetColumnAttribute", ON(SetListBrowserColumnAttribute), [](C&) { return Col().SetColumnAttribute(-1), ""; }, 1,
         "945(D,u16:2,u16:65535)", "", "", ""},
        {"Column GetColumnAttribute", ON(GetListBrowserColumnAttribute), [](C&) { return N(Col().GetColumnAttribute()); }, -2,
         "946(D,u16:2)", "-2", "0", "0"},
        {"Column SetColumnFlagA", ON(SetListBrowserItemFlag), [](C&) { return Col().SetColumnFlagA(true), ""; }, 0,
         "942(D,u16:2,b:1)", "", "", ""},
        {"Column GetColumnFlagA", ON(GetListBrowserItemFlag), [](C&) { return B(Col().GetColumnFlagA()); }, 1, "936(D,u16:2)", "1",
         "0", "0"},
        {"Column SetColumnFlagB", ON(SetListBrowserColumnFlag), [](C&) { return Col().SetColumnFlagB(true), ""; }, 0,
         "937(D,u16:2,b:1)", "", "", ""},
        {"Column GetColumnFlagB", ON(GetListBrowserColumnFlag), [](C&) { return B(Col().GetColumnFlagB()); }, 1, "941(D,u16:2)", "1",
         "0", "0"},
        {"Column SetColumnIntValue", ON(SetListBrowserColumnIntValue), [](C&) { return Col().SetColumnIntValue(-5), ""; }, 1,
         "1346(D,2,-5)", "", "", ""},
        {"Column GetControlValue", ON(GetListBrowserValue), [](C&) { return N(Col().GetControlValue()); }, 77, "998(D)", "77", "0",
         "-1"},
        {"Column SendColumnCommand", ON(SendListBrowserColumnCommand), [](C&) { return B(Col().SendColumnCommand()); }, 1,
         "1116(D,2)", "1", "0", "0"},
        // The first two image values of a data item travel as 16 bits, the third as 32.
        {"Column AddDataItem", ON(InsertListBrowserColumnDataItem), [](C&) { return N(Col().AddDataItem("t", 70000, -1)); }, -2,
         "923(D,u16:2,\"t\",u16:4464,u16:65535,-1)", "-2", "0", "-1"},
        {"Column AddDataItem three", ON(InsertListBrowserColumnDataItem), [](C&) { return N(Col().AddDataItem("t", 1, 2, 70000)); },
         3, "923(D,u16:2,\"t\",u16:1,u16:2,70000)", "3", "0", "-1"},
        {"Column FindDataItem", ON(FindListBrowserColumnDataItem), [](C&) { return N(Col().FindDataItem("t")); }, 1,
         "929(D,u16:2,\"t\",&16)", "7", "-1", "-1"},
        {"Column FindDataItemB", ON(FindListBrowserColumnItem), [](C&) { return N(Col().FindDataItemB("t")); }, 1,
         "930(D,u16:2,\"t\",&16)", "7", "-1", "-1"},
        {"Column GetNumDataItems", ON(GetNumListBrowserColumnDataItems), [](C&) { return N(Col().GetNumDataItems()); }, 3,
         "926(D,u16:2)", "3", "0", "-1"},
        {"Column RemoveDataItem", ON(RemoveListBrowserColumnDataItem), [](C&) { return B(Col().RemoveDataItem(-1)); }, 1,
         "927(D,u16:2,u16:65535)", "1", "0", "0"},
        {"Column RemoveAllDataItems", ON(RemoveAllListBrowserColumnDataItems), [](C&) { return Col().RemoveAllDataItems(), ""; }, 0,
         "928(D,u16:2)", "", "", ""},
        // ---- cells ----
        {"Item SetItemText", ON(SetListBrowserItemInfo), [](C&) { return Cell().SetItemText("t"), ""; }, 1,
         "921(D,u16:5,u16:2,\"t\",u16:65535)", "", "", ""},
        {"Item SetItemImage", ON(SetListBrowserItemInfo), [](C&) { return Cell().SetItemImage(4), ""; }, 1,
         "921(D,u16:5,u16:2,\"\",u16:4)", "", "", ""},
        {"Item SetItemInfo", ON(SetListBrowserItemInfo), [](C&) { return Cell().SetItemInfo("t", -2), ""; }, 1,
         "921(D,u16:5,u16:2,\"t\",u16:65534)", "", "", ""},
        {"Item GetItemText", ON(GetListBrowserItemInfo), [](C&) { return Str(Cell().GetItemText()); }, 1,
         "922(D,u16:5,u16:2,&text,&16)", "out", "", ""},
        {"Item GetItemImage", ON(GetListBrowserItemInfo), [](C&) { return N(Cell().GetItemImage()); }, 1,
         "922(D,u16:5,u16:2,&text,&16)", "7", "-1", "-1"},
        {"Item GetItemInfo", ON(GetListBrowserItemInfo),
         [](C&) {
             // The failing runs expect an empty text and image -1, not the preset "x" and 5, so
             // the getter resets both before or instead of the host call.
             TXString text("x");
             int32_t image = 5;
             const bool ok = Cell().GetItemInfo(text, image);
             return B(ok) + " " + Str(text) + " " + N(image);
         },
         1, "922(D,u16:5,u16:2,&text,&16)", "1 out 7", "0  -1", "0  -1"},
        {"Item SetUsingColumnDataItem", ON(SetListBrowserItemUsingColumnDataItem), [](C&) { return B(Cell().SetUsingColumnDataItem(1)); },
         1, "1385(D,5,2,1)", "1", "0", "0"},
        {"Item GetColumnDataItem", ON(GetListBrowserItemColumnDataItem),
         [](C&) {
             // The index keeps its 0 when the host writes nothing.
             int32_t index = 0;
             const bool ok = Cell().GetColumnDataItem(index);
             return B(ok) + " " + N(index);
         },
         1, "1386(D,5,2,&32)", "1 7", "0 0", "0 0"},
        {"Item SetItemState", ON(SetListBrowserItemState), [](C&) { return Cell().SetItemState(70000), ""; }, 1,
         "925(D,u16:5,u16:2,u16:4464)", "", "", ""},
        {"Item GetRowFlag", ON(TestListBrowserItemFlag), [](C&) { return B(Cell().GetRowFlag()); }, 1, "1051(D,5)", "1", "0", "0"},
        {"Item SetFormatValue", ON(SetListBrowserItemFormatValue), [](C&) { return Cell().SetFormatValue(-3), ""; }, 1,
         "999(D,5,2,-3)", "", "", ""},
        {"Item GetFormatValue", ON(GetListBrowserItemFormatValue), [](C&) { return N(Cell().GetFormatValue()); }, 1,
         "1002(D,5,2,&32)", "7", "-1", "-1"},
        {"Item SetFormatByte", ON(SetListBrowserItemFormatByte), [](C&) { return Cell().SetFormatByte(200), ""; }, 1,
         "1000(D,5,2,b:200)", "", "", ""},
        {"Item GetFormatByte", ON(GetListBrowserItemFormatByte), [](C&) { return N(Cell().GetFormatByte()); }, 1,
         "1003(D,5,2,&8)", "7", "-1", "-1"},
        {"Item SetFormatColor", ON(SetListBrowserItemFormatColor), [](C&) { return Cell().SetFormatColor(CRGBColor(1, 2, 250)), ""; },
         1, "1001(D,5,2,1,2,250)", "", "", ""},
        {"Item GetFormatColor", ON(GetListBrowserItemFormatColor),
         [](C&) {
             // The colour stays 9,9,9 unless the host writes its three 32-bit channels, which the
             // answering host sets to 7 each.
             CRGBColor color(9, 9, 9);
             const bool ok = Cell().GetFormatColor(color);
             return B(ok) + " " + Rgb(color);
         },
         1, "1004(D,5,2,&32,&32,&32)", "1 7,7,7", "0 9,9,9", "0 9,9,9"},
        {"Item SetColorOne", ON(SetListBrowserItemColorOne), [](C&) { return Cell().SetColorOne(CRGBColor(1, 2, 3)), ""; }, 1,
         "1013(D,5,2,1,2,3)", "", "", ""},
        {"Item SetColorTwo", ON(SetListBrowserItemColorTwo), [](C&) { return Cell().SetColorTwo(4, 5, 6), ""; }, 1,
         "1015(D,5,2,4,5,6)", "", "", ""},
        {"Item SetColorThree", ON(SetListBrowserItemColorThree), [](C&) { return Cell().SetColorThree(CRGBColor(7, 8, 9)), ""; }, 1,
         "1017(D,5,2,7,8,9)", "", "", ""},
        {"Item SetColorFour", ON(SetListBrowserItemColorFour), [](C&) { return Cell().SetColorFour(300, 0, 1), ""; }, 1,
         "1019(D,5,2,300,0,1)", "", "", ""},
        {"Item ResetColorOne", ON(SetListBrowserItemColorOne), [](C&) { return Cell().ResetColorOne(), ""; }, 1,
         "1013(D,5,2,-1,-1,-1)", "", "", ""},
        {"Item GetColorTwo", ON(GetListBrowserItemColorTwo),
         [](C&) {
             CRGBColor color(9, 9, 9);
             const bool ok = Cell().GetColorTwo(color);
             return B(ok) + " " + Rgb(color);
         },
         1, "1016(D,5,2,&32,&32,&32)", "1 7,7,7", "0 9,9,9", "0 9,9,9"},
        {"Item GetColorThree", ON(GetListBrowserItemColorThree),
         [](C&) {
             CRGBColor color(9, 9, 9);
             const bool ok = Cell().GetColorThree(color);
             return B(ok) + " " + Rgb(color);
         },
         1, "1018(D,5,2,&32,&32,&32)", "1 7,7,7", "0 9,9,9", "0 9,9,9"},
        {"Item GetColorFour", ON(GetListBrowserItemColorFour),
         [](C&) {
             CRGBColor color(9, 9, 9);
             const bool ok = Cell().GetColorFour(color);
             return B(ok) + " " + Rgb(color);
         },
         1, "1020(D,5,2,&32,&32,&32)", "1 7,7,7", "0 9,9,9", "0 9,9,9"},
        {"Item GetColorOne raw", ON(GetListBrowserItemColorOne),
         [](C&) {
             // The answer here is 0, yet the expected channels are 7,7,7: the raw getter's outputs
             // follow what the host wrote, not its answer. A silent host leaves -1 in each
             // channel.
             int32_t r = 0, g = 0, b = 0;
             const bool ok = Cell().GetColorOne(r, g, b);
             return B(ok) + " " + N(r) + "," + N(g) + "," + N(b);
         },
         0, "1014(D,5,2,&32,&32,&32)", "0 7,7,7", "0 -1,-1,-1", "0 -1,-1,-1"},
        {"Item SetPatternIndex", ON(SetListBrowserItemPatternIndex), [](C&) { return Cell().SetPatternIndex(12), ""; }, 1,
         "1021(D,5,2,12)", "", "", ""},
        {"Item GetPatternIndex", ON(GetListBrowserItemPatternIndex), [](C&) { return N(Cell().GetPatternIndex()); }, 1,
         "1022(D,5,2,&32)", "7", "-1", "-1"},
        {"Item SetGradientOrImageRefNumber", ON(SetListBrowserItemGradientOrImageRefNumber),
         [](C&) { return Cell().SetGradientOrImageRefNumber(1, -2), ""; }, 1, "1023(D,5,2,1,-2)", "", "", ""},
        {"Item HasGradientOrImageRefNumber", ON(GetListBrowserItemGradientOrImageRefNumber),
         [](C&) { return B(Cell().HasGradientOrImageRefNumber()); }, 1, "1024(D,5,2,&32,&32)", "1", "0", "0"},
        {"Item SetMultImageIndexes", ON(SetListBrowserItemMultImageIndexes), [](C&) { return Cell().SetMultImageIndexes(1, 2, 3), ""; },
         1, "1052(D,5,2,1,2,3)", "", "", ""},
        {"Item GetMultImageIndexes", ON(GetListBrowserItemMultImageIndexes),
         [](C&) {
             // Without host writes, all three indexes read -1.
             int32_t a = 0, b = 0, c = 0;
             const bool ok = Cell().GetMultImageIndexes(a, b, c);
             return B(ok) + " " + N(a) + "," + N(b) + "," + N(c);
         },
         1, "1053(D,5,2,&32,&32,&32)", "1 7,7,7", "0 -1,-1,-1", "0 -1,-1,-1"},
        {"Item SetIntAttribute", ON(SetListBrowserItemIntAttribute), [](C&) { return Cell().SetIntAttribute(-9), ""; }, 1,
         "1011(D,5,2,-9)", "", "", ""},
        {"Item GetIntAttribute", ON(GetListBrowserItemIntAttribute), [](C&) { return N(Cell().GetIntAttribute()); }, 1,
         "1012(D,5,2,&32)", "7", "0", "0"},
        {"Item HasDataItemAtRow", ON(GetListBrowserColumnDataItemInfo), [](C&) { return B(Cell().HasDataItemAtRow()); }, 1,
         "924(D,u16:2,u16:5,&text,&32,&32,&32)", "1", "0", "0"},
    };
    return cases;
}
#undef ON

// Each "(D" becomes "(" followed by D. The search restarts at the replaced "(", which no longer
// matches, so every call in a multi-call log is expanded once.
std::string Expand(const char* log) {
    std::string out = log;
    for (size_t at = out.find("(D"); at != std::string::npos; at = out.find("(D", at)) out.replace(at + 1, 1, D);
    return out;
}

// Each case runs three times: against an answering host, a silent host and a host lacking its
// selectors.
TEST_F(KVListBrowserCtrlTest, EveryOperationMakesItsHostCall) {
    PlainDialog dialog;
    ASSERT_TRUE(dialog.Make());
    // Col and Cell build handles from kDialog directly, so the dialog must carry exactly that ID
    // for their host calls to log "D".
    ASSERT_EQ(dialog.GetDialogID(), kDialog);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        struct Run {
            const char* what;
            bool write;
            int64_t answer;
            bool remove;
            const char* log;
            const char* result;
        };
        const Run runs[] = {{"answering host", true, c.answer, false, c.log, c.result},
                            {"silent host", false, 0, false, c.silentLog ? c.silentLog : c.log, c.silent},
                            {"missing selectors", true, c.answer, true, "", c.missing}};
        for (const Run& run : runs) {
            SCOPED_TRACE(run.what);
            // Installed afresh before each run, because the missing-selectors run removes them and
            // a later case or run needs them back.
            c.install();
            if (run.remove)
                for (int32_t selector : c.selectors) Host().Remove(selector);
            gLog.clear();
            gWrite = run.write;
            gAnswer = run.answer;
            // A fresh control per run, so row values kept by an earlier run cannot leak into this
            // one.
            KVListBrowserCtrl control(3);
            control.AttachDialog(&dialog);
            const uint64_t slotCalls = SDK().TotalCalls();
            EXPECT_EQ(c.call(control), run.result);
            EXPECT_EQ(gLog, Expand(run.log));
            // These operations go only through selector host calls; any ISDK slot call would
            // change the total.
            EXPECT_EQ(SDK().TotalCalls(), slotCalls);
        }
    }
}

TEST_F(KVListBrowserCtrlTest, WithoutADialogNoHostCallIsMade) {
    KVListBrowserCtrl control(3);
    // Every wrapper must notice the missing dialog and return its fallback before calling the
    // host.
    const uint64_t before = HostCalls();
    std::vector<int32_t> rows{1};
    EXPECT_EQ(control.AddRow("r", 5), -1);
    EXPECT_EQ(control.GetNumRows(), 0);
    EXPECT_EQ(control.GetFirstSelectedRow(), -1);
    EXPECT_EQ(control.AddImage("Korvane/Standard Images/Blank.png", ""), -1);
    EXPECT_EQ(control.AddColumn("c", 10).GetColumnIndex(), -1);
    EXPECT_FALSE(control.GetSelectedRows(rows));
    // GetSelectedRows fails and also empties the vector it was given, which held one row.
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(control.TestRowA(0));
    EXPECT_EQ(Str(control.GetRowLabel(0, true)), "");
    control.DeselectAllRows();
    // Without a dialog there is no row to hold a value.
    control.SetRowValue(3, 8);
    EXPECT_EQ(HostCalls(), before);
    EXPECT_EQ(control.GetRowValue(3), 0);
    EXPECT_EQ(control.FindRowByValue(8), -1);
}

// Only the host's rows take values: a row before the first or at or past the host's row count
// stores nothing (a row of two billion once asked for 8 GB).
TEST_F(KVListBrowserCtrlTest, RowValuesOnlyForTheHostsRows) {
    PlainDialog dialog;
    ASSERT_TRUE(dialog.Make());
    KVListBrowserCtrl control(3);
    // Creating the control on the dialog backs it with a simulated list browser, so row counts
    // here come from that model.
    ASSERT_TRUE(control.CreateControl(&dialog, 200, 100));
    control.AddColumn("A", 50);
    // Rows 0 to 2 get the values 10, 11 and 12.
    for (int i = 0; i < 3; ++i) control.AddRow("r", 10 + i);
    control.SetRowValue(0, 4);
    control.SetRowValue(2, 6);
    // Negative rows, rows at or past the count of 3, and INT32_MAX are all ignored.
    for (int32_t row : {-1, -70000, 3, 1000, 2000000000, INT32_MAX}) control.SetRowValue(row, 99);
    EXPECT_EQ(control.GetRowValue(0), 4);
    // Row 1 was never set again, so it keeps 11 from AddRow.
    EXPECT_EQ(control.GetRowValue(1), 11);
    EXPECT_EQ(control.GetRowValue(2), 6);
    EXPECT_EQ(control.GetRowValue(3), 0);
    EXPECT_EQ(control.GetRowValue(-1), 0);
    EXPECT_EQ(control.FindRowByValue(99), -1);
    // A row the host adds later takes a value.
    control.AddRow("r", 0);
    // The fourth row makes row 3 valid, so this value is kept.
    control.SetRowValue(3, 7);
    EXPECT_EQ(control.FindRowByValue(7), 3);
    // With host row mode on, the host's count still bounds the array.
    control.SetHostRowMode(true);
    // Four rows exist, so row 4 is out of range and 8 is not found. Row 1 still takes 9.
    control.SetRowValue(4, 8);
    control.SetRowValue(1, 9);
    EXPECT_EQ(control.FindRowByValue(8), -1);
    EXPECT_EQ(control.GetRowValue(1), 9);
}

// Against the simulated host: rows past its 32,767 are refused; AddRow answers -1, keeps no value
// for them and never throws; GetItem of a row past the limit appends nothing.
TEST_F(KVListBrowserCtrlTest, RowsPastTheHostsLimitAreRefused) {
    PlainDialog dialog;
    ASSERT_TRUE(dialog.Make());
    KVListBrowserCtrl control(3);
    ASSERT_TRUE(control.CreateControl(&dialog, 200, 100));
    control.AddColumn("A", 50);
    // Asks for exactly the limit, one row past it, and far past it.
    for (const int32_t asked : {32767, 32768, 100000}) {
        SCOPED_TRACE(asked);
        // Clears the model so each ask starts from zero rows.
        control.DeleteAllRows();
        int32_t refused = 0, last = -1;
        for (int32_t i = 0; i < asked; ++i) {
            // Value i + 1 puts 32767 at the last accepted row, 32766.
            const int32_t row = control.AddRow("r", i + 1);
            if (row < 0) ++refused;
            else last = row;
        }
        // Exactly the rows past 32767 are refused. For 100000 asked, that is 67233.
        EXPECT_EQ(refused, asked - 32767);
        EXPECT_EQ(last, 32766);
        EXPECT_EQ(control.GetNumRows(), 32767);
        EXPECT_EQ(control.GetRowValue(32766), 32767);
        EXPECT_EQ(control.GetRowValue(32767), 0);
        EXPECT_EQ(control.FindRowByValue(32768), -1);
        // Neither call may grow the model: GetItem pads rows only up to the limit, and row 32767
        // is already past it.
        control.GetItem(40000, 0);
        control.GetItem(32767, 0);
        EXPECT_EQ(Model(3).RowCount(), 32767);
    }
}

TEST_F(KVListBrowserCtrlTest, StandardImagePaths) {
    // Indexed by code: codes 1 to 7 name a PNG under "Korvane/Standard Images/", while 0 and 8
    // give an empty path.
    const char* names[] = {"", "Blank", "Visible", "Invisible", "Gray", "DontSave", "Checkmark", "WhiteCheckmark", ""};
    for (int16_t code = 0; code <= 8; ++code) {
        const std::string expected = *names[code] ? std::string("Korvane/Standard Images/") + names[code] + ".png" : "";
        EXPECT_EQ(Str(KVListBrowserCtrl::GetStandardImagePath(code)), expected) << code;
    }
    // A negative code also yields an empty path.
    EXPECT_EQ(Str(KVListBrowserCtrl::GetStandardImagePath(-1)), "");
}

// The operations on Korvane::ISDK slots, against the simulated list browser: each makes its
// slot call, and the getters give their fallback for a cell no setter wrote.
TEST_F(KVListBrowserCtrlTest, SlotOperationsReachTheModel) {
    PlainDialog dialog;
    ASSERT_TRUE(dialog.Make());
    KVListBrowserCtrl list(3);
    ASSERT_TRUE(list.CreateControl(&dialog, 200, 100));
    list.AddColumn("A", 50);
    list.AddColumn("B", 60);
    for (int i = 0; i < 3; ++i) list.AddRow("r", i);
    KorvaneSim::SimListBrowser& model = Model(3);
    // `slots` lists every ISDK slot the call should reach, with a repeat for each repeated call.
    struct SlotCase {
        const char* name;
        std::vector<int32_t> slots;
        std::function<std::string()> call;
        const char* result;
    };
    // Both handles come from GetItem(row, column): cell is row 1, column 1 and other is row 2,
    // column 0, matching model.Cell(1, 1) and model.Cell(2, 0) below. The cases run in order on
    // the same list and cells, so later cases see earlier writes.
    KVListBrowserItem cell = list.GetItem(1, 1), other = list.GetItem(2, 0);
    // AddStandardImage answers 1 because AddImage has already added image 0. "Cell value A" and
    // "Cell value B" call their slots once to set and twice to read, one read per cell. The
    // unwritten cell reads -1 for A and 0 for B.
    const SlotCase cases[] = {
        {"AddImage", {1452}, [&] { return N(list.AddImage("Korvane/Standard Images/Blank.png", "")); }, "0"},
        {"AddStandardImage", {1452}, [&] { return N(list.AddStandardImage(6, 0)); }, "1"},
        {"AddImage of no resource", {1452}, [&] { return N(list.AddImage("Korvane/Standard Images/None.png", "")); }, "-1"},
        {"SendRequest", {1314}, [&] { return N(list.SendRequest()); }, "1"},
        {"SendRowModeRequest", {1508}, [&] { return N(list.SendRowModeRequest()); }, "1"},
        {"QueryRowMode", {1509}, [&] { return N(list.QueryRowMode()); }, "0"},
        {"SetHostRowMode", {1491, 1498}, [&] { return list.SetHostRowMode(true), B(list.GetHostRowMode()); }, "1"},
        {"SetHostRowMode off", {1491, 1498}, [&] { return list.SetHostRowMode(false), B(list.GetHostRowMode()); }, "0"},
        {"TestRowA of a flat row", {1501}, [&] { return B(list.TestRowA(1)); }, "0"},
        {"TestRowB of a flat row", {1502}, [&] { return B(list.TestRowB(1)); }, "0"},
        {"ApplyRowCommandA", {1499}, [&] {
             int32_t n = 9;
             const int32_t answer = list.ApplyRowCommandA(1, false, n);
             return N(answer) + N(n);
         }, "00"},
        {"ApplyRowCommandB", {1503, 1500}, [&] {
             int32_t n = 9;
             const int32_t answer = list.ApplyRowCommandB(1, false, n);
             return N(answer) + N(n);
         }, "00"},
        {"GetRowLabel without paths", {1504}, [&] { return Str(list.GetRowLabel(1, false)); }, ""},
        {"GetRowLabel falls back to no column", {1504, 1723}, [&] { return Str(list.GetRowLabel(1, true)); }, ""},
        {"SetSortCode 0", {}, [&] { return B(list.GetColumn(0).SetSortCode(0)); }, "0"},
        {"SetSortCode 2", {586}, [&] { return B(list.GetColumn(0).SetSortCode(2)); }, "1"},
        {"SendColumnRequest", {1492}, [&] { return N(list.GetColumn(1).SendColumnRequest()); }, "1"},
        {"Cell value A", {1279, 1278, 1278}, [&] { cell.SetCellValueA(70000); return N(cell.GetCellValueA()) + " " + N(other.GetCellValueA()); }, "70000 -1"},
        {"Cell value B", {1251, 1250, 1250}, [&] { cell.SetCellValueB(-2); return N(cell.GetCellValueB()) + " " + N(other.GetCellValueB()); }, "-2 0"},
        {"Image resource", {1536, 1535, 1535},
         [&] {
             cell.SetImageResource(-5, 9);
             int32_t v = 1, w = 1, v2 = 1, w2 = 1;
             const bool ok = cell.GetImageResource(v, w);
             const bool none = other.GetImageResource(v2, w2);
             return B(ok) + " " + N(v) + "," + N(w) + " " + B(none) + " " + N(v2) + "," + N(w2);
         },
         "1 -5,9 0 0,0"},
        {"Image resource of a positive number", {1536, 1535},
         [&] {
             cell.SetImageResource(5, 9);
             int32_t v = 1, w = 1;
             const bool ok = cell.GetImageResource(v, w);
             return B(ok) + " " + N(v) + "," + N(w);
         },
         "1 0,9"},
        {"Text key", {557, 557}, [&] { cell.SetItemTextKey(1LL << 40, "k"); other.SetItemTextKey(3); return std::string(); }, ""},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int32_t, uint64_t> expected, before;
        // Counts repeated slots, so "Cell value A" expects two calls to slot 1278.
        for (int32_t slot : c.slots) ++expected[slot];
        // Snapshots each slot's counter before the call so only this case's calls are compared.
        for (const auto& [slot, count] : expected) before[slot] = SDK().CallCount(slot);
        const uint64_t total = SDK().TotalCalls(), dispatches = Host().TotalDispatches();
        EXPECT_EQ(c.call(), c.result);
        // The total must grow by exactly the listed slots, so any unlisted slot call fails the
        // case.
        EXPECT_EQ(SDK().TotalCalls() - total, c.slots.size());
        // Slot operations must make no selector host dispatch.
        EXPECT_EQ(Host().TotalDispatches(), dispatches);
        for (const auto& [slot, count] : expected) EXPECT_EQ(SDK().CallCount(slot) - before[slot], count) << slot;
    }
    // The model holds what the setters wrote.
    EXPECT_EQ(model.Images().size(), 2u);
    EXPECT_EQ(model.Images()[1].second, "Korvane/Standard Images/Checkmark.png");
    EXPECT_EQ(model.Cell(1, 1)->textRef, "k");
    // The 64-bit value 1 << 40 must reach the model unchanged.
    EXPECT_EQ(model.Cell(1, 1)->values.at(557), std::vector<int64_t>{1LL << 40});
    EXPECT_EQ(model.Cell(2, 0)->values.at(557), std::vector<int64_t>{3});
    EXPECT_EQ(model.Column(1)->commands, 1);
    // Only these three operations record requests, and they appear in call order.
    EXPECT_EQ(model.Requests(), (std::vector<std::string>{"1314", "1508", "1509"}));
}

}  // namespace
