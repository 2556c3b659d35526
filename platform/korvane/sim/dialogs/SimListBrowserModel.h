// The simulated host's list browser: the model behind selector 912's control and every list
// browser selector and Korvane::ISDK slot. It keeps the columns (header, width, every setting a
// setter writes, the column's data items), the rows with their cells (text, image and every cell
// value a setter writes), the selection, the images, the settings and requests the host only
// echoes, and the last user event (selector 1115). With the row mode on and a column of display
// type 3, rows fold into a tree by the "-"-separated paths written in that column: a row is
// shown only while every row above it in the tree is open. Row numbers always name shown rows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SimDialogScript.h"
#include "sdk/TXString.h"

namespace KorvaneSim {

class SimHost;
class SimDialogs;
struct SimDialog;
struct SimDialogItem;

// A value list stored under the selector or slot of its setter.
using SimSetterValues = std::map<int32_t, std::vector<int64_t>>;

struct SimListBrowserCell {
    std::string text;
    int32_t textEncoding = kEncodingUnstated;  // the encoding tag of the string it came in
    int16_t image = -1;
    SimSetterValues values;  // state, formats, colours, data item, values A and B, resources
    std::string textRef;     // the text of slot 557
};

struct SimListBrowserDataItem {
    std::string text;
    std::array<int32_t, 3> images{-1, -1, -1};
};

struct SimListBrowserColumn {
    std::string header;
    int16_t width = 0;
    std::string toolTip, secondToolTip;
    SimSetterValues values;  // type, display type, attribute, flags, owner-drawn type, ...
    std::vector<SimListBrowserDataItem> dataItems;
    int32_t commands = 0;    // selector 1116 and slot 1492
    int32_t DisplayType() const;
};

struct SimListBrowserRow {
    std::vector<SimListBrowserCell> cells;  // one per column
    bool selected = false;
    // Hierarchical rows: the depth in the tree, whether it is open, the rows that show right
    // after it once it opens (each keeping its own folded rows), and whether the host made the
    // row for a path that no written row names.
    int16_t depth = 0;
    bool open = false;
    bool implicit = false;
    std::vector<SimListBrowserRow> folded;
};

struct SimListBrowserEvent {
    int32_t kind = 0, row = 0, column = 0;
};

class SimListBrowser {
public:
    // The host's row numbers and counts are 16-bit: a list holds at most this many rows, shown
    // or folded, and refuses more rather than wrapping.
    static constexpr int32_t kMaxRows = 32767;

    // ---- columns and rows -----------------------------------------------------------------
    // Inserts at `at`, appending for a negative index or one past the end; answers the index.
    int32_t InsertColumn(int32_t at, const std::string& header, int16_t width);
    SimListBrowserColumn* Column(int32_t column);
    int32_t ColumnCount() const { return static_cast<int32_t>(fColumns.size()); }
    // Inserts an empty row with the text in column 0, appending for a negative index or one
    // past the end; answers the new row's index, or -1 (nothing changed) when the list is full.
    int32_t InsertRow(int32_t at, const std::string& text);
    bool DeleteRow(int32_t row);
    void DeleteAllRows();
    int32_t RowCount() const { return static_cast<int32_t>(fRows.size()); }
    SimListBrowserRow* Row(int32_t row);
    SimListBrowserCell* Cell(int32_t row, int32_t column);

    // ---- selection --------------------------------------------------------------------------
    // Selects or deselects the rows first..last (clamped); false when none lies inside.
    bool SetSelection(int32_t first, int32_t last, bool select);
    bool IsSelected(int32_t row) const;
    bool AnySelected() const;
    void SelectOnly(int32_t row);

    // Sorts the shown rows stably by the column's text, ignoring case.
    bool SortByColumn(int32_t column, bool ascending);
    // Shows the cell the data item of the column: its text and first image, and its number.
    bool UseDataItem(int32_t row, int32_t column, int32_t dataItem);

    // ---- images: numbered from 0 per list browser ------------------------------------------
    int16_t AddImage(const std::string& path, const std::string& secondPath);

    // ---- hierarchical rows ------------------------------------------------------------------
    // On: the rows fold by their paths, every row closed. Off: every row shows again as written.
    void SetRowMode(bool on);
    bool RowMode() const { return fRowMode; }
    // The first column of display type 3 while the row mode is on, else -1.
    int32_t PathColumn() const;
    bool IsOpen(int32_t row) const;
    int32_t ChildCount(int32_t row) const;
    // Opens a row: its folded rows show right after it. False when there is nothing to open or
    // when they would show more than kMaxRows rows.
    bool Open(int32_t row);
    // Closes a row; answers the number of rows hidden.
    int32_t Close(int32_t row);
    // The last part of the row's path; empty without a path column.
    std::string Label(int32_t row) const;

    // ---- settings, requests and events: stored and echoed in the dump -------------------------
    SimSetterValues& Settings() { return fSettings; }
    const SimSetterValues& Settings() const { return fSettings; }
    std::vector<std::string>& Requests() { return fRequests; }
    std::vector<std::pair<std::string, std::string>>& Images() { return fImages; }
    std::optional<SimListBrowserEvent>& LastEvent() { return fEvent; }
    int32_t refreshes = 0;

    // Lines of the dump, each starting with `indent`.
    std::string Dump(const std::string& indent) const;

private:
    void Unfold(std::vector<SimListBrowserRow>& out, std::vector<SimListBrowserRow>&& rows, bool dropImplicit);
    void Fold();
    std::vector<SimListBrowserColumn> fColumns;
    std::vector<SimListBrowserRow> fRows;  // shown rows
    std::vector<std::pair<std::string, std::string>> fImages;
    SimSetterValues fSettings;
    std::vector<std::string> fRequests;
    std::optional<SimListBrowserEvent> fEvent;
    bool fRowMode = false;
    int32_t fHeld = 0;  // the rows written, shown or folded
};

// The list browser of (dialog, item), or null with a misuse entry naming `what`.
SimListBrowser* ListBrowserFor(int32_t dialog, int32_t item, const char* what);

// Serves selector 912 and every list browser selector from the model.
void InstallListBrowserModel(SimHost& host, SimDialogs& dialogs);

// The dump lines of an item's list browser (empty for other items).
std::string DumpListBrowser(const SimDialogItem& item);

// Runs a list browser step of a script (lb, lbdouble, lbedit, lbdrag, lbsort, lbwidth): sets the
// event info of selector 1115, then sends the event through `send`. Answers an error text, or
// empty on success.
std::string RunListBrowserStep(SimDialog& dialog, const SimDialogScript::Step& step,
                               const std::function<void(int32_t item, const std::array<int32_t, 8>& data)>& send);

}  // namespace KorvaneSim
