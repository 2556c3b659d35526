/*
 * Holds the model behind each list browser item: columns, rows that are either flat or folded into
 * a tree of dash-separated paths, cells with lists of values keyed by selector, selection, images,
 * recorded requests and the last user event. Each selector and ISDK slot first finds the model of
 * its (dialog, item) through a one-entry cache checked against the engine's generation. It then
 * stores values under the setter's selector number, and the matching getter reads that same key
 * back. Folded children sit in a row's `folded` list, while an open row's descendants follow it in
 * the shown rows with greater depth. Script steps change the model as a user would, record the
 * event and then send it.
 */
#include "SimListBrowserModel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "SimDialogs.h"
#include "SimHost.h"
#include "SimResources.h"
#include "SimSDK.h"
#include "SimItemText.h"
#include "SimTextBytes.h"
#include "sdk/HXDialogs.h"
#include "sdk/HXListBrowser.h"
#include "sdk/TXString.h"

namespace KorvaneSim {
namespace {

// The rows a module wrote in a row and the rows folded into it; the host's own path rows aside.
int32_t WrittenRows(const SimListBrowserRow& row) {
    // Rows made by Fold for path prefixes do not count toward the limit on held rows. The count
    // goes down through every folded descendant; for example, a written row with two written
    // folded children counts 3.
    int32_t count = row.implicit ? 0 : 1;
    for (const SimListBrowserRow& child : row.folded) count += WrittenRows(child);
    return count;
}

// The char is cast to unsigned char before std::tolower, since a negative char value is undefined
// there. The lowered text is used only as the sort key, so sorting ignores case.
std::string Lower(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits the text at every '-' and keeps empty parts. For example, "a-b-c" gives {"a","b","c"},
// "a-" gives {"a",""}, and an empty path gives one empty part.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t dash = path.find('-', start);
        parts.push_back(path.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    return parts;
}

// Each selector adds " N=v1,v2" in the order the container iterates. For example, selector 925
// holding {1} adds " 925=1", and a selector with an empty list adds " N=".
std::string ValuesText(const SimSetterValues& values) {
    std::string out;
    for (const auto& [selector, list] : values) {
        out.append(1, ' ').append(std::to_string(selector)).append(1, '=');
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) out.append(1, ',');
            out.append(std::to_string(list[i]));
        }
    }
    return out;
}

}  // namespace

// The display type is the first value stored by setter 943, or 0 when that value is unset or
// empty. PathColumn looks for display type 3.
int32_t SimListBrowserColumn::DisplayType() const {
    auto it = values.find(943);
    return it == values.end() || it->second.empty() ? 0 : static_cast<int32_t>(it->second[0]);
}

// ---- columns and rows ---------------------------------------------------------------------------

int32_t SimListBrowser::InsertColumn(int32_t at, const std::string& header, int16_t width) {
    // Any position outside 0..ColumnCount, negative ones included, appends the column at the end.
    // The caller gets back the position actually used.
    if (at < 0 || at > ColumnCount()) at = ColumnCount();
    SimListBrowserColumn column;
    column.header = header;
    column.width = width;
    fColumns.insert(fColumns.begin() + at, std::move(column));
    // Every row, shown or folded, gains an empty cell.
    std::function<void(std::vector<SimListBrowserRow>&)> widen = [&](std::vector<SimListBrowserRow>& rows) {
        for (SimListBrowserRow& row : rows) {
            row.cells.insert(row.cells.begin() + at, SimListBrowserCell{});
            widen(row.folded);
        }
    };
    widen(fRows);
    return at;
}

SimListBrowserColumn* SimListBrowser::Column(int32_t column) {
    return column >= 0 && column < ColumnCount() ? &fColumns[static_cast<size_t>(column)] : nullptr;
}

int32_t SimListBrowser::InsertRow(int32_t at, const std::string& text) {
    // fHeld counts the rows the module wrote, folded ones included, and it is capped at kMaxRows.
    // When the list is full the answer is -1 and nothing is inserted.
    if (fHeld >= kMaxRows) return -1;
    if (at < 0 || at > RowCount()) at = RowCount();
    SimListBrowserRow row;
    row.cells.resize(fColumns.size());
    // The text goes into the first cell. With no columns yet the row has no cells, so the text is
    // dropped.
    if (!row.cells.empty()) row.cells[0].text = text;
    fRows.insert(fRows.begin() + at, std::move(row));
    ++fHeld;
    return at;
}

bool SimListBrowser::DeleteRow(int32_t row) {
    if (row < 0 || row >= RowCount()) return false;
    // A row goes with the rows shown below it in the tree.
    const int16_t depth = fRows[static_cast<size_t>(row)].depth;
    auto end = fRows.begin() + row + 1;
    while (end != fRows.end() && end->depth > depth) ++end;
    // The written rows of each removed row, folded ones included, are taken off fHeld before the
    // erase, so that later inserts count the rows that remain.
    for (auto it = fRows.begin() + row; it != end; ++it) fHeld -= WrittenRows(*it);
    fRows.erase(fRows.begin() + row, end);
    return true;
}

void SimListBrowser::DeleteAllRows() {
    fRows.clear();
    fHeld = 0;
}

SimListBrowserRow* SimListBrowser::Row(int32_t row) {
    return row >= 0 && row < RowCount() ? &fRows[static_cast<size_t>(row)] : nullptr;
}

SimListBrowserCell* SimListBrowser::Cell(int32_t row, int32_t column) {
    SimListBrowserRow* entry = Row(row);
    if (!entry || column < 0 || column >= static_cast<int32_t>(entry->cells.size())) return nullptr;
    return &entry->cells[static_cast<size_t>(column)];
}

// ---- selection ----------------------------------------------------------------------------------

bool SimListBrowser::SetSelection(int32_t first, int32_t last, bool select) {
    // The range is clamped to the shown rows. For example, first -3 and last 100 on 5 rows selects
    // rows 0 to 4. An empty list, or a range wholly outside the rows, answers false.
    first = std::max(first, 0);
    last = std::min(last, RowCount() - 1);
    if (first > last) return false;
    for (int32_t row = first; row <= last; ++row) fRows[static_cast<size_t>(row)].selected = select;
    return true;
}

bool SimListBrowser::IsSelected(int32_t row) const {
    return row >= 0 && row < RowCount() && fRows[static_cast<size_t>(row)].selected;
}

bool SimListBrowser::AnySelected() const {
    return std::any_of(fRows.begin(), fRows.end(), [](const SimListBrowserRow& row) { return row.selected; });
}

// Every shown row is cleared before the one row is selected. An out-of-range row leaves nothing
// selected.
void SimListBrowser::SelectOnly(int32_t row) {
    for (SimListBrowserRow& entry : fRows) entry.selected = false;
    if (SimListBrowserRow* entry = Row(row)) entry->selected = true;
}

// Rows are moved out into pairs of (lowered text of the column, row), sorted, and moved back in.
// stable_sort keeps rows with equal keys in their earlier order in both directions, because
// descending only swaps the comparator's operands.
bool SimListBrowser::SortByColumn(int32_t column, bool ascending) {
    if (!Column(column)) return false;
    const size_t c = static_cast<size_t>(column);
    std::vector<std::pair<std::string, SimListBrowserRow>> keyed;
    keyed.reserve(fRows.size());
    // This indexes cells[c] directly, which depends on every shown row having a cell for each
    // column, as InsertColumn keeps it.
    for (SimListBrowserRow& row : fRows) keyed.emplace_back(Lower(row.cells[c].text), std::move(row));
    std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
        return ascending ? a.first < b.first : b.first < a.first;
    });
    for (size_t i = 0; i < keyed.size(); ++i) fRows[i] = std::move(keyed[i].second);
    return true;
}

// The cell shows the data item's text and its first image, and the item's index is recorded under
// 1385. GetListBrowserItemColumnDataItem and the script's click cycling read that index back. A
// bad column, cell or index answers false and changes nothing.
bool SimListBrowser::UseDataItem(int32_t row, int32_t column, int32_t dataItem) {
    SimListBrowserColumn* entry = Column(column);
    SimListBrowserCell* cell = Cell(row, column);
    if (!entry || !cell || dataItem < 0 || dataItem >= static_cast<int32_t>(entry->dataItems.size())) return false;
    const SimListBrowserDataItem& item = entry->dataItems[static_cast<size_t>(dataItem)];
    cell->text = item.text;
    cell->textEncoding = kEncodingUnstated;
    cell->image = static_cast<int16_t>(item.images[0]);
    cell->values[1385] = {dataItem};
    return true;
}

int16_t SimListBrowser::AddImage(const std::string& path, const std::string& secondPath) {
    // Both paths must resolve in the resource store, or the answer is -1 and no image is added. A
    // successful add answers the image's 0-based position.
    if (!GetResources().Resolve(path) || !GetResources().Resolve(secondPath)) return -1;
    fImages.emplace_back(path, secondPath);
    return static_cast<int16_t>(fImages.size() - 1);
}

// ---- hierarchical rows --------------------------------------------------------------------------

int32_t SimListBrowser::PathColumn() const {
    // There is a path column only in row mode: it is the first column whose display type is 3.
    if (!fRowMode) return -1;
    for (size_t i = 0; i < fColumns.size(); ++i)
        if (fColumns[i].DisplayType() == 3) return static_cast<int32_t>(i);
    return -1;
}

// Flattens the rows depth first, so each row comes just before its folded descendants. Depth is
// reset to 0 and open is cleared. With dropImplicit set, made rows are left out but their children
// are kept.
void SimListBrowser::Unfold(std::vector<SimListBrowserRow>& out, std::vector<SimListBrowserRow>&& rows,
                            bool dropImplicit) {
    for (SimListBrowserRow& row : rows) {
        // The folded list is moved out and then cleared, because a moved-from vector is only
        // valid, not known to be empty.
        std::vector<SimListBrowserRow> folded = std::move(row.folded);
        row.folded.clear();
        row.depth = 0;
        row.open = false;
        if (!(dropImplicit && row.implicit)) out.push_back(std::move(row));
        Unfold(out, std::move(folded), dropImplicit);
    }
}

// Builds the tree of paths: a node per path, made for the prefixes no row names; every node
// closed with its children folded into it, in the order the paths first appear.
void SimListBrowser::Fold() {
    // Folding starts from a full unfold that drops earlier made rows. Folding again therefore
    // rebuilds the tree from the written rows alone.
    const int32_t pathColumn = PathColumn();
    std::vector<SimListBrowserRow> flat;
    Unfold(flat, std::move(fRows), true);
    fRows.clear();
    // Without a path column the rows stay flat and keep no tree.
    if (pathColumn < 0) {
        fRows = std::move(flat);
        return;
    }
    // Nodes refer to their children by index, not by pointer, because the nodes vector grows while
    // the tree is built.
    struct Node {
        SimListBrowserRow row;
        std::vector<size_t> children;
    };
    std::vector<Node> nodes;
    std::vector<size_t> roots;
    std::map<std::string, size_t> byPath;
    // An empty parent path makes the node a root. Otherwise byPath.at finds the parent, which the
    // prefix loop below has already made.
    auto attach = [&](size_t node, const std::string& parentPath) {
        if (parentPath.empty()) roots.push_back(node);
        else nodes[byPath.at(parentPath)].children.push_back(node);
    };
    for (SimListBrowserRow& row : flat) {
        const std::string path = row.cells[static_cast<size_t>(pathColumn)].text;
        const std::vector<std::string> parts = SplitPath(path);
        std::string prefix;
        // Every prefix except the full path gets a made node if none exists yet. For example, the
        // first path "a-b-c" makes "a" as a root and "a-b" under it.
        for (size_t k = 0; k + 1 < parts.size(); ++k) {
            const std::string parent = prefix;
            prefix += (k ? "-" : "") + parts[k];
            if (byPath.count(prefix)) continue;
            Node node;
            node.row.implicit = true;
            node.row.cells.resize(fColumns.size());
            node.row.cells[static_cast<size_t>(pathColumn)].text = prefix;
            nodes.push_back(std::move(node));
            byPath[prefix] = nodes.size() - 1;
            attach(nodes.size() - 1, parent);
        }
        // If a made node already stands for this exact path, because a deeper path came first, the
        // written row replaces it. The node keeps its place and its children.
        if (auto it = byPath.find(path); it != byPath.end() && nodes[it->second].row.implicit) {
            row.folded.clear();
            nodes[it->second].row = std::move(row);  // a written row takes the place made for its path
            continue;
        }
        // Otherwise the row gets a node of its own. Only the first row with a given path is
        // registered, so a duplicate path gets a node, but later children attach to the first. An
        // empty path is never registered and becomes a root.
        nodes.push_back(Node{std::move(row), {}});
        if (!path.empty() && !byPath.count(path)) byPath[path] = nodes.size() - 1;
        // The parent path is the path without its last part and the dash before it. For example,
        // "a-b-c" has the parent "a-b", and a path of one part is a root.
        attach(nodes.size() - 1, parts.size() > 1 ? path.substr(0, path.size() - parts.back().size() - 1) : "");
    }
    // Moves rows out of the nodes recursively, sets each row's depth from its level in the tree,
    // and closes it. Each row's direct children go into its folded list, so after Fold the shown
    // rows are only the roots.
    std::function<SimListBrowserRow(size_t, int16_t)> build = [&](size_t index, int16_t depth) {
        SimListBrowserRow row = std::move(nodes[index].row);
        row.depth = depth;
        row.open = false;
        for (size_t child : nodes[index].children) row.folded.push_back(build(child, static_cast<int16_t>(depth + 1)));
        return row;
    };
    for (size_t root : roots) fRows.push_back(build(root, 0));
}

// Turning row mode on folds, even when it was already on. Turning it off flattens and drops the
// made rows.
void SimListBrowser::SetRowMode(bool on) {
    fRowMode = on;
    if (on) {
        Fold();
    } else {
        std::vector<SimListBrowserRow> flat;
        Unfold(flat, std::move(fRows), true);
        fRows = std::move(flat);
    }
}

bool SimListBrowser::IsOpen(int32_t row) const { return row >= 0 && row < RowCount() && fRows[static_cast<size_t>(row)].open; }

// A row's direct children are counted by their depth in both shapes. A closed row counts the rows
// in its folded list whose depth is one more than its own; after Close that list holds the whole
// shown subtree, and after Fold only the direct children. An open row counts the rows shown below
// it, up to the first row that is not deeper.
int32_t SimListBrowser::ChildCount(int32_t row) const {
    if (row < 0 || row >= RowCount()) return 0;
    const SimListBrowserRow& entry = fRows[static_cast<size_t>(row)];
    int32_t count = 0;
    if (!entry.open) {
        for (const SimListBrowserRow& child : entry.folded) count += child.depth == entry.depth + 1;
        return count;
    }
    for (size_t i = static_cast<size_t>(row) + 1; i < fRows.size() && fRows[i].depth > entry.depth; ++i)
        count += fRows[i].depth == entry.depth + 1;
    return count;
}

// Refuses if the row is already open, has nothing folded, or would push the shown rows past
// kMaxRows. Otherwise the folded rows are moved in just after it. Nested rows that were open when
// hidden come back open, and closed ones keep their own folded lists.
bool SimListBrowser::Open(int32_t row) {
    if (row < 0 || row >= RowCount()) return false;
    SimListBrowserRow& entry = fRows[static_cast<size_t>(row)];
    if (entry.open || entry.folded.empty()) return false;
    if (entry.folded.size() > static_cast<size_t>(kMaxRows - RowCount())) return false;
    std::vector<SimListBrowserRow> shown = std::move(entry.folded);
    entry.folded.clear();
    entry.open = true;
    fRows.insert(fRows.begin() + row + 1, std::make_move_iterator(shown.begin()), std::make_move_iterator(shown.end()));
    return true;
}

// Moves every shown row deeper than this one, up to the first row that is not, into its folded
// list, keeping nested open states. It answers how many rows were hidden. For example, open row 2
// at depth 0 followed by rows of depth 1, 2, 0 hides two rows. A row that is not open answers 0.
int32_t SimListBrowser::Close(int32_t row) {
    if (row < 0 || row >= RowCount() || !fRows[static_cast<size_t>(row)].open) return 0;
    const int16_t depth = fRows[static_cast<size_t>(row)].depth;
    auto first = fRows.begin() + row + 1;
    auto last = first;
    while (last != fRows.end() && last->depth > depth) ++last;
    std::vector<SimListBrowserRow> hidden(std::make_move_iterator(first), std::make_move_iterator(last));
    fRows.erase(first, last);
    SimListBrowserRow& entry = fRows[static_cast<size_t>(row)];
    entry.open = false;
    entry.folded = std::move(hidden);
    return static_cast<int32_t>(entry.folded.size());
}

// The label is the last dash-separated part of the path cell; for example, "a-b-c" gives "c", and
// a text with no dash is returned whole. Outside row mode, or for a row out of range, the label is
// empty.
std::string SimListBrowser::Label(int32_t row) const {
    const int32_t pathColumn = PathColumn();
    if (pathColumn < 0 || row < 0 || row >= RowCount()) return {};
    const std::string& path = fRows[static_cast<size_t>(row)].cells[static_cast<size_t>(pathColumn)].text;
    const size_t dash = path.rfind('-');
    return dash == std::string::npos ? path : path.substr(dash + 1);
}

// ---- dump ---------------------------------------------------------------------------------------

std::string SimListBrowser::Dump(const std::string& indent) const {
    std::string out;
    if (fRowMode) out += indent + "rowMode\n";
    if (!fSettings.empty()) out += indent + "settings" + ValuesText(fSettings) + "\n";
    for (const std::string& request : fRequests) out += indent + "request " + request + "\n";
    for (size_t i = 0; i < fImages.size(); ++i)
        out += indent + "image " + std::to_string(i) + " " + QuoteText(fImages[i].first) + " " + QuoteText(fImages[i].second) + "\n";
    if (refreshes) out += indent + "refreshes " + std::to_string(refreshes) + "\n";
    if (fEvent)
        out += indent + "event " + std::to_string(fEvent->kind) + " row " + std::to_string(fEvent->row) + " column " +
               std::to_string(fEvent->column) + "\n";
    for (size_t i = 0; i < fColumns.size(); ++i) {
        const SimListBrowserColumn& column = fColumns[i];
        out += indent + "column " + std::to_string(i) + " " + QuoteText(column.header) + " width=" + std::to_string(column.width);
        if (!column.toolTip.empty() || !column.secondToolTip.empty())
            out += " tip=" + QuoteText(column.toolTip) + "," + QuoteText(column.secondToolTip);
        if (column.commands) out += " commands=" + std::to_string(column.commands);
        out += ValuesText(column.values) + "\n";
        for (size_t k = 0; k < column.dataItems.size(); ++k) {
            const SimListBrowserDataItem& item = column.dataItems[k];
            out += indent + "  item " + std::to_string(k) + " " + QuoteText(item.text) + " " + std::to_string(item.images[0]) +
                   "," + std::to_string(item.images[1]) + "," + std::to_string(item.images[2]) + "\n";
        }
    }
    // The lambda calls itself for folded rows, so it is held in a std::function.
    std::function<void(const SimListBrowserRow&, const std::string&)> row = [&](const SimListBrowserRow& entry,
                                                                                 const std::string& name) {
        out += indent + name;
        if (entry.depth) out += " depth=" + std::to_string(entry.depth);
        if (entry.open) out += " open";
        if (entry.implicit) out += " made";
        if (entry.selected) out += " selected";
        out += " [";
        for (size_t c = 0; c < entry.cells.size(); ++c) {
            const SimListBrowserCell& cell = entry.cells[c];
            if (c) out += " | ";
            AppendQuotedText(out, cell.text);
            if (cell.image != -1) out += " image=" + std::to_string(cell.image);
            if (!cell.textRef.empty()) out += " ref=" + QuoteText(cell.textRef);
            out += ValuesText(cell.values);
        }
        out += "]\n";
        for (const SimListBrowserRow& child : entry.folded) row(child, "folded");
    };
    // Shown rows are named by their index. Folded rows are named only "folded" and follow their
    // parent row.
    for (size_t i = 0; i < fRows.size(); ++i) row(fRows[i], "row " + std::to_string(i));
    return out;
}

// The model's lines are indented six spaces. An item without a model adds nothing.
std::string DumpListBrowser(const SimDialogItem& item) {
    return item.listBrowser ? item.listBrowser->Dump("      ") : std::string();
}

namespace {

// The misuse entry names the call and the item, and null is answered.
[[gnu::noinline]] SimListBrowser* NoListBrowser(int32_t item, const char* what) {
    GetDialogs().LogMisuse(std::string(what) + ": item " + std::to_string(item) + " is no list browser");
    return nullptr;
}

// The list browser found last: calls come in runs on one list browser. A model lives as long as
// its item and an item as long as its dialog, until the engine's reset; so while no reset and no
// close came between, the same (dialog, item) names the same model in a dialog still open.
struct LastListBrowser {
    // Key puts the dialog in the high 32 bits and the item in the low 32 bits. Both go through
    // uint32_t, so negative ids do not sign-extend into the other half.
    uint64_t key = 0;         // (dialog, item), see Key
    // Generation() starts at 1, so the zero-initialized entry never matches.
    uint64_t generation = 0;  // none yet
    SimListBrowser* model = nullptr;
};
LastListBrowser gLastListBrowser;

uint64_t Key(int32_t dialog, int32_t item) {
    return static_cast<uint64_t>(static_cast<uint32_t>(dialog)) << 32 | static_cast<uint32_t>(item);
}

// ItemFor logs misuse for an unknown or closed dialog or item. The cache is filled only after a
// model is found, so a failing lookup searches again on each call.
[[gnu::noinline]] SimListBrowser* SearchListBrowser(int32_t dialog, int32_t item, const char* what) {
    SimDialogItem* entry = GetDialogs().ItemFor(dialog, item, what);
    if (!entry) return nullptr;
    if (!entry->listBrowser) return NoListBrowser(item, what);
    gLastListBrowser = {Key(dialog, item), SimDialogs::Generation(), entry->listBrowser.get()};
    return entry->listBrowser.get();
}

// Inlined into every list browser selector: the lookup is most of what a cheap one does.
[[gnu::always_inline]] inline SimListBrowser* FindListBrowser(int32_t dialog, int32_t item, const char* what) {
    const LastListBrowser& last = gLastListBrowser;
    // A hit needs the same key and an unchanged generation. A reset or a dialog close moves the
    // generation and so forces a new search; the cache itself does not look at the dialog's phase.
    if (last.key == Key(dialog, item) && last.generation == SimDialogs::Generation()) return last.model;
    return SearchListBrowser(dialog, item, what);
}

}  // namespace

// The entry point for other files, which shares the same one-entry cache.
SimListBrowser* ListBrowserFor(int32_t dialog, int32_t item, const char* what) { return FindListBrowser(dialog, item, what); }

// ---- selectors ----------------------------------------------------------------------------------

namespace {

// "selector N", spelt out at compile time: the name is only read by a misuse entry.
template <int32_t N>
constexpr std::array<char, 24> SelectorName() {
    static_assert(N >= 0);
    std::array<char, 24> out{};
    const char prefix[] = "selector ";
    size_t at = 0;
    for (; prefix[at]; ++at) out[at] = prefix[at];
    char digits[12] = {};
    size_t count = 0;
    int32_t rest = N;
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest);
    while (count) out[at++] = digits[--count];
    return out;
}

template <class RowT>
SimListBrowser* LB(int32_t dialog, int32_t item) {
    // The name is static and constexpr, so it is made once per row type and the pointer stays
    // valid for every misuse entry.
    static constexpr std::array<char, 24> kWhat = SelectorName<RowT::kSelector>();
    return FindListBrowser(dialog, item, kWhat.data());
}

// A cell setter stores its values under its selector; its getter reads them back, answering
// false (and writing nothing) for a cell outside the rows or one no setter wrote.
bool StoreCell(SimListBrowser* lb, int32_t row, int32_t column, int32_t setter, std::vector<int64_t> values) {
    SimListBrowserCell* cell = lb ? lb->Cell(row, column) : nullptr;
    if (!cell) return false;
    cell->values[setter] = std::move(values);
    return true;
}

const std::vector<int64_t>* StoredCell(SimListBrowser* lb, int32_t row, int32_t column, int32_t setter) {
    SimListBrowserCell* cell = lb ? lb->Cell(row, column) : nullptr;
    if (!cell) return nullptr;
    auto it = cell->values.find(setter);
    return it == cell->values.end() ? nullptr : &it->second;
}

bool StoreColumn(SimListBrowser* lb, int32_t column, int32_t setter, int64_t value) {
    SimListBrowserColumn* entry = lb ? lb->Column(column) : nullptr;
    if (!entry) return false;
    entry->values[setter] = {value};
    return true;
}

// The fallback covers no model, no column and a value never set. StoreColumn always stores exactly
// one value, so reading [0] finds it.
int64_t StoredColumn(SimListBrowser* lb, int32_t column, int32_t setter, int64_t fallback) {
    SimListBrowserColumn* entry = lb ? lb->Column(column) : nullptr;
    if (!entry) return fallback;
    auto it = entry->values.find(setter);
    return it == entry->values.end() ? fallback : it->second[0];
}

void StoreSetting(SimListBrowser* lb, int32_t setter, std::vector<int64_t> values) {
    if (lb) lb->Settings()[setter] = std::move(values);
}

// True only when a value is stored and its first element is nonzero; an unset setting reads as
// false.
bool StoredSetting(SimListBrowser* lb, int32_t setter) {
    if (!lb) return false;
    auto it = lb->Settings().find(setter);
    return it != lb->Settings().end() && !it->second.empty() && it->second[0] != 0;
}

// The fold expression adds each value after a space; for example, RequestText("915", 1, 2, 3)
// gives "915 1 2 3".
template <class... V>
std::string RequestText(const char* name, V... values) {
    std::string out = name;
    ((out += " " + std::to_string(values)), ...);
    return out;
}

template <class SetRow, class GetRow>
void InstallColour(SimHost& host) {
    // The three channels are stored as one list under the setter's selector. The getter reads that
    // same key, so the pair shares one slot per cell.
    host.Install<SetRow>([](int32_t d, int32_t i, int32_t row, int32_t column, int32_t r, int32_t g, int32_t b) -> uint8_t {
        return StoreCell(LB<SetRow>(d, i), row, column, SetRow::kSelector, {r, g, b});
    });
    host.Install<GetRow>([](int32_t d, int32_t i, int32_t row, int32_t column, int32_t* r, int32_t* g, int32_t* b) -> uint8_t {
        const auto* v = StoredCell(LB<GetRow>(d, i), row, column, SetRow::kSelector);
        if (!v) return 0;
        // Each null out-pointer is skipped, but the answer is still 1.
        if (r) *r = static_cast<int32_t>((*v)[0]);
        if (g) *g = static_cast<int32_t>((*v)[1]);
        if (b) *b = static_cast<int32_t>((*v)[2]);
        return 1;
    });
}

// A 32-bit cell value pair of selectors.
template <class SetRow, class GetRow>
void InstallCellValue(SimHost& host) {
    // The getter answers 0 and writes nothing for a cell this setter never wrote.
    host.Install<SetRow>([](int32_t d, int32_t i, int32_t row, int32_t column, int32_t value) -> uint8_t {
        return StoreCell(LB<SetRow>(d, i), row, column, SetRow::kSelector, {value});
    });
    host.Install<GetRow>([](int32_t d, int32_t i, int32_t row, int32_t column, int32_t* value) -> uint8_t {
        const auto* v = StoredCell(LB<GetRow>(d, i), row, column, SetRow::kSelector);
        if (!v) return 0;
        if (value) *value = static_cast<int32_t>((*v)[0]);
        return 1;
    });
}

void InstallColumnSelectors(SimHost& host) {
    using namespace hx::rows;
    // Column and width arrive unsigned and S16 reinterprets them. For example, a column of 0xFFFF
    // becomes -1, which InsertColumn appends at the end.
    host.Install<InsertListBrowserColumn>([](int32_t d, int32_t i, uint16_t column, const TXString* header, uint16_t width) -> int32_t {
        SimListBrowser* lb = LB<InsertListBrowserColumn>(d, i);
        return lb ? lb->InsertColumn(S16(column), TextOf(header), S16(width)) : -1;
    });
    host.Install<GetListBrowserColumnCount>([](int32_t d, int32_t i) -> int16_t {
        SimListBrowser* lb = LB<GetListBrowserColumnCount>(d, i);
        // -1 means the item has no model, and the lookup has already logged the misuse.
        return lb ? static_cast<int16_t>(lb->ColumnCount()) : -1;
    });
    host.Install<GetListBrowserColumnWidth>([](int32_t d, int32_t i, uint16_t column, int16_t* width) -> uint8_t {
        SimListBrowser* lb = LB<GetListBrowserColumnWidth>(d, i);
        SimListBrowserColumn* entry = lb ? lb->Column(S16(column)) : nullptr;
        if (!entry) return 0;
        if (width) *width = entry->width;
        return 1;
    });
    // 16-bit column settings: (column, value) and their getters.
    auto setting16 = [&host](auto setRow, auto getRow) {
        using SetRow = decltype(setRow);
        using GetRow = decltype(getRow);
        // decltype of the tag objects picks the row types. Each getter reads the key its setter
        // writes and answers 0 when that key is unset.
        host.Install<SetRow>([](int32_t d, int32_t i, uint16_t column, uint16_t value) -> uint8_t {
            return StoreColumn(LB<SetRow>(d, i), S16(column), SetRow::kSelector, S16(value));
        });
        host.Install<GetRow>([](int32_t d, int32_t i, uint16_t column) -> int16_t {
            return static_cast<int16_t>(StoredColumn(LB<GetRow>(d, i), S16(column), SetRow::kSelector, 0));
        });
    };
    setting16(SetListBrowserColumnType{}, GetListBrowserColumnType{});
    setting16(SetListBrowserColumnDisplayType{}, GetListBrowserColumnDisplayType{});
    setting16(SetListBrowserColumnAttribute{}, GetListBrowserColumnAttribute{});
    // Flags: (16-bit column, byte) and their getters.
    auto flag = [&host](auto setRow, auto getRow) {
        using SetRow = decltype(setRow);
        using GetRow = decltype(getRow);
        // A flag is stored as its byte value; any nonzero byte reads back as that byte, not as 1.
        host.Install<SetRow>([](int32_t d, int32_t i, uint16_t column, uint8_t on) {
            StoreColumn(LB<SetRow>(d, i), S16(column), SetRow::kSelector, on);
        });
        host.Install<GetRow>([](int32_t d, int32_t i, uint16_t column) -> uint8_t {
            return static_cast<uint8_t>(StoredColumn(LB<GetRow>(d, i), S16(column), SetRow::kSelector, 0));
        });
    };
    flag(SetListBrowserColumnFlag{}, GetListBrowserColumnFlag{});
    flag(SetListBrowserItemFlag{}, GetListBrowserItemFlag{});  // 942 and 936: the column's second flag
    host.Install<SetListBrowserColumnOwnerDrawnType>([](int32_t d, int32_t i, int32_t column, uint8_t value) {
        // The owner-drawn value is kept under 997, and the column is taken as given, without S16.
        StoreColumn(LB<SetListBrowserColumnOwnerDrawnType>(d, i), column, 997, value);
    });
    host.Install<GetListBrowserColumnOwnerDrawnType>([](int32_t d, int32_t i, int32_t column) -> int32_t {
        return static_cast<int32_t>(StoredColumn(LB<GetListBrowserColumnOwnerDrawnType>(d, i), column, 997, 0));
    });
    host.Install<SetListBrowserColumnHeaderToolTip>(
        [](int32_t d, int32_t i, int32_t column, const TXString* tip, const TXString* second) -> uint8_t {
            SimListBrowser* lb = LB<SetListBrowserColumnHeaderToolTip>(d, i);
            SimListBrowserColumn* entry = lb ? lb->Column(column) : nullptr;
            if (!entry) return 0;
            entry->toolTip = TextOf(tip);
            entry->secondToolTip = TextOf(second);
            return 1;
        });
    host.Install<GetListBrowserColumnHeaderToolTip>([](int32_t d, int32_t i, int32_t column, TXString* tip, TXString* second) -> uint8_t {
        SimListBrowser* lb = LB<GetListBrowserColumnHeaderToolTip>(d, i);
        SimListBrowserColumn* entry = lb ? lb->Column(column) : nullptr;
        // Answers false when neither tip was ever set, even though the column exists.
        if (!entry || (entry->toolTip.empty() && entry->secondToolTip.empty())) return 0;
        AssignText(tip, entry->toolTip);
        AssignText(second, entry->secondToolTip);
        return 1;
    });
    host.Install<SetListBrowserColumnHeaderJust>([](int32_t d, int32_t i, int32_t column, int32_t value) -> uint8_t {
        return StoreColumn(LB<SetListBrowserColumnHeaderJust>(d, i), column, 1038, value);
    });
    host.Install<GetListBrowserColumnHeaderJust>([](int32_t d, int32_t i, int32_t column, int32_t* value) -> uint8_t {
        SimListBrowser* lb = LB<GetListBrowserColumnHeaderJust>(d, i);
        SimListBrowserColumn* entry = lb ? lb->Column(column) : nullptr;
        // Unlike the 16-bit getters, which answer 0 when unset, this getter tells an unset value
        // (false) apart from a stored 0.
        if (!entry || !entry->values.count(1038)) return 0;
        if (value) *value = static_cast<int32_t>(entry->values[1038][0]);
        return 1;
    });
    host.Install<SetListBrowserColumnIntValue>([](int32_t d, int32_t i, int32_t column, int32_t value) -> uint8_t {
        return StoreColumn(LB<SetListBrowserColumnIntValue>(d, i), column, 1346, value);
    });
    host.Install<SendListBrowserColumnCommand>([](int32_t d, int32_t i, int32_t column) -> uint8_t {
        SimListBrowser* lb = LB<SendListBrowserColumnCommand>(d, i);
        SimListBrowserColumn* entry = lb ? lb->Column(column) : nullptr;
        if (!entry) return 0;
        // Commands are only counted; the count appears in the dump as commands=.
        ++entry->commands;
        return 1;
    });
    // Column data items.
    host.Install<InsertListBrowserColumnDataItem>(
        [](int32_t d, int32_t i, uint16_t column, const TXString* text, uint16_t a, uint16_t b, int32_t c) -> int16_t {
            SimListBrowser* lb = LB<InsertListBrowserColumnDataItem>(d, i);
            SimListBrowserColumn* entry = lb ? lb->Column(S16(column)) : nullptr;
            if (!entry) return -1;
            // The first two image numbers arrive unsigned and are kept as 16-bit signed values,
            // and the third is kept as given. The answer is the new item's index.
            entry->dataItems.push_back({TextOf(text), {S16(a), S16(b), c}});
            return static_cast<int16_t>(entry->dataItems.size() - 1);
        });
    host.Install<GetListBrowserColumnDataItemInfo>([](int32_t d, int32_t i, uint16_t column, uint16_t item, TXString* text,
                                                      int32_t* a, int32_t* b, int32_t* c) -> uint8_t {
        SimListBrowser* lb = LB<GetListBrowserColumnDataItemInfo>(d, i);
        SimListBrowserColumn* entry = lb ? lb->Column(S16(column)) : nullptr;
        if (!entry || S16(item) < 0 || S16(item) >= static_cast<int32_t>(entry->dataItems.size())) return 0;
        const SimListBrowserDataItem& found = entry->dataItems[item];
        AssignText(text, found.text);
        if (a) *a = found.images[0];
        if (b) *b = found.images[1];
        if (c) *c = found.images[2];
        return 1;
    });
    host.Install<GetNumListBrowserColumnDataItems>([](int32_t d, int32_t i, uint16_t column) -> int16_t {
        SimListBrowser* lb = LB<GetNumListBrowserColumnDataItems>(d, i);
        SimListBrowserColumn* entry = lb ? lb->Column(S16(column)) : nullptr;
        return entry ? static_cast<int16_t>(entry->dataItems.size()) : -1;
    });
    host.Install<RemoveListBrowserColumnDataItem>([](int32_t d, int32_t i, uint16_t column, uint16_t item) -> uint8_t {
        SimListBrowser* lb = LB<RemoveListBrowserColumnDataItem>(d, i);
        SimListBrowserColumn* entry = lb ? lb->Column(S16(column)) : nullptr;
        if (!entry || S16(item) < 0 || S16(item) >= static_cast<int32_t>(entry->dataItems.size())) return 0;
        // Removing an item shifts later indexes down. Cells keep their stored 1385 index, so they
        // can point at a different item or past the end.
        entry->dataItems.erase(entry->dataItems.begin() + S16(item));
        return 1;
    });
    host.Install<RemoveAllListBrowserColumnDataItems>([](int32_t d, int32_t i, uint16_t column) {
        SimListBrowser* lb = LB<RemoveAllListBrowserColumnDataItems>(d, i);
        if (SimListBrowserColumn* entry = lb ? lb->Column(S16(column)) : nullptr) entry->dataItems.clear();
    });
    host.Install<FindListBrowserColumnDataItem>([](int32_t d, int32_t i, uint16_t column, const TXString* text, int16_t* index) -> uint8_t {
        SimListBrowser* lb = LB<FindListBrowserColumnDataItem>(d, i);
        SimListBrowserColumn* entry = lb ? lb->Column(S16(column)) : nullptr;
        if (!entry) return 0;
        const std::string wanted = TextOf(text);
        // The comparison is exact and case-sensitive, and the first match wins.
        for (size_t k = 0; k < entry->dataItems.size(); ++k)
            if (entry->dataItems[k].text == wanted) {
                if (index) *index = static_cast<int16_t>(k);
                return 1;
            }
        return 0;
    });
    // The second search looks through the column's cells and answers the row.
    host.Install<FindListBrowserColumnItem>([](int32_t d, int32_t i, uint16_t column, const TXString* text, int16_t* index) -> uint8_t {
        SimListBrowser* lb = LB<FindListBrowserColumnItem>(d, i);
        if (!lb || !lb->Column(S16(column))) return 0;
        const std::string wanted = TextOf(text);
        // Only shown rows are searched, in row order; rows folded away are not found.
        for (int32_t row = 0; row < lb->RowCount(); ++row)
            if (lb->Cell(row, S16(column))->text == wanted) {
                if (index) *index = static_cast<int16_t>(row);
                return 1;
            }
        return 0;
    });
}

void InstallRowSelectors(SimHost& host) {
    using namespace hx::rows;
    host.Install<InsertListBrowserItem>([](int32_t d, int32_t i, uint16_t row, const TXString* text) -> int16_t {
        SimListBrowser* lb = LB<InsertListBrowserItem>(d, i);
        // A row of 0xFFFF becomes -1 and appends. The answer is -1 when the list is full or there
        // is no model.
        return lb ? static_cast<int16_t>(lb->InsertRow(S16(row), TextOf(text))) : -1;
    });
    host.Install<DeleteListBrowserItem>([](int32_t d, int32_t i, uint16_t row) -> uint8_t {
        SimListBrowser* lb = LB<DeleteListBrowserItem>(d, i);
        // Removes the row together with the rows shown below it in the tree.
        return lb && lb->DeleteRow(S16(row));
    });
    host.Install<DeleteAllListBrowserItems>([](int32_t d, int32_t i) -> uint8_t {
        SimListBrowser* lb = LB<DeleteAllListBrowserItems>(d, i);
        if (lb) lb->DeleteAllRows();
        return lb != nullptr;
    });
    host.Install<GetListBrowserItemCount>([](int32_t d, int32_t i) -> int16_t {
        SimListBrowser* lb = LB<GetListBrowserItemCount>(d, i);
        return lb ? static_cast<int16_t>(lb->RowCount()) : -1;
    });
    host.Install<RefreshListBrowser>([](int32_t d, int32_t i) -> uint8_t {
        SimListBrowser* lb = LB<RefreshListBrowser>(d, i);
        // Refreshes are only counted, for the dump.
        if (lb) ++lb->refreshes;
        return lb != nullptr;
    });
    host.Install<SetListBrowserItemInfo>([](int32_t d, int32_t i, uint16_t row, uint16_t column, const TXString* text, uint16_t image) -> uint8_t {
        SimListBrowser* lb = LB<SetListBrowserItemInfo>(d, i);
        SimListBrowserCell* cell = lb ? lb->Cell(S16(row), S16(column)) : nullptr;
        if (!cell) return 0;
        // A text of the caller's never shares the cell's storage: emptied and refilled, the
        // cell keeps its block and skips the overlap checks of a general assignment.
        cell->text.clear();
        // A null text leaves the cell empty with an unstated encoding.
        if (text) cell->text.append(text->GetCharPtr(), text->GetLength());
        cell->textEncoding = text ? text->GetEncoding() : kEncodingUnstated;
        cell->image = S16(image);
        // Written by the module, the cell no longer shows one of its column's data items.
        cell->values.erase(1385);
        return 1;
    });
    host.Install<GetListBrowserItemInfo>([](int32_t d, int32_t i, uint16_t row, uint16_t column, TXString* text, int16_t* image) -> uint8_t {
        SimListBrowser* lb = LB<GetListBrowserItemInfo>(d, i);
        SimListBrowserCell* cell = lb ? lb->Cell(S16(row), S16(column)) : nullptr;
        if (!cell) return 0;
        // The text is handed back through AssignItemText, so text tagged other than the code page
        // reaches the module as that file describes.
        AssignItemText(text, cell->text, cell->textEncoding);
        if (image) *image = cell->image;
        return 1;
    });
    host.Install<SetListBrowserItemState>([](int32_t d, int32_t i, uint16_t row, uint16_t column, uint16_t value) -> uint8_t {
        // Item state is kept under 925, a key that TestListBrowserItemFlag also reads.
        return StoreCell(LB<SetListBrowserItemState>(d, i), S16(row), S16(column), 925, {S16(value)});
    });
    host.Install<TestListBrowserItemFlag>([](int32_t d, int32_t i, int32_t row) -> uint8_t {
        // The state of a row is the item state of its first cell.
        const auto* v = StoredCell(LB<TestListBrowserItemFlag>(d, i), row, 0, 925);
        // A row's flag is the state of its first cell: nonzero means true, and unset means false.
        return v && (*v)[0] != 0;
    });
    host.Install<SetListBrowserItemUsingColumnDataItem>([](int32_t d, int32_t i, int32_t row, int32_t column, int32_t item) -> uint8_t {
        SimListBrowser* lb = LB<SetListBrowserItemUsingColumnDataItem>(d, i);
        // UseDataItem checks the column, the cell and the index, and answers false without any
        // change.
        return lb && lb->UseDataItem(row, column, item);
    });
    host.Install<GetListBrowserItemColumnDataItem>([](int32_t d, int32_t i, int32_t row, int32_t column, int32_t* item) -> uint8_t {
        // Reads the index that UseDataItem records. Once SetListBrowserItemInfo rewrites the cell,
        // the key is gone and this answers 0.
        const auto* v = StoredCell(LB<GetListBrowserItemColumnDataItem>(d, i), row, column, 1385);
        if (!v) return 0;
        if (item) *item = static_cast<int32_t>((*v)[0]);
        return 1;
    });
    // Each pair shares its setter's selector as the key in the cell's values.
    InstallCellValue<SetListBrowserItemFormatValue, GetListBrowserItemFormatValue>(host);
    InstallCellValue<SetListBrowserItemIntAttribute, GetListBrowserItemIntAttribute>(host);
    InstallCellValue<SetListBrowserItemPatternIndex, GetListBrowserItemPatternIndex>(host);
    host.Install<SetListBrowserItemFormatByte>([](int32_t d, int32_t i, int32_t row, int32_t column, uint8_t value) -> uint8_t {
        // The byte is kept under 1000 as a one-value list.
        return StoreCell(LB<SetListBrowserItemFormatByte>(d, i), row, column, 1000, {value});
    });
    host.Install<GetListBrowserItemFormatByte>([](int32_t d, int32_t i, int32_t row, int32_t column, uint8_t* value) -> uint8_t {
        const auto* v = StoredCell(LB<GetListBrowserItemFormatByte>(d, i), row, column, 1000);
        if (!v) return 0;
        if (value) *value = static_cast<uint8_t>((*v)[0]);
        return 1;
    });
    // Each colour pair keeps three values under its setter's selector, read back in the same
    // order.
    InstallColour<SetListBrowserItemFormatColor, GetListBrowserItemFormatColor>(host);
    InstallColour<SetListBrowserItemColorOne, GetListBrowserItemColorOne>(host);
    InstallColour<SetListBrowserItemColorTwo, GetListBrowserItemColorTwo>(host);
    InstallColour<SetListBrowserItemColorThree, GetListBrowserItemColorThree>(host);
    InstallColour<SetListBrowserItemColorFour, GetListBrowserItemColorFour>(host);
    InstallColour<SetListBrowserItemMultImageIndexes, GetListBrowserItemMultImageIndexes>(host);
    host.Install<SetListBrowserItemGradientOrImageRefNumber>([](int32_t d, int32_t i, int32_t row, int32_t column, int32_t a, int32_t b) -> uint8_t {
        // Both numbers are kept together under 1023 and read back in the same order.
        return StoreCell(LB<SetListBrowserItemGradientOrImageRefNumber>(d, i), row, column, 1023, {a, b});
    });
    host.Install<GetListBrowserItemGradientOrImageRefNumber>([](int32_t d, int32_t i, int32_t row, int32_t column, int32_t* a, int32_t* b) -> uint8_t {
        const auto* v = StoredCell(LB<GetListBrowserItemGradientOrImageRefNumber>(d, i), row, column, 1023);
        if (!v) return 0;
        if (a) *a = static_cast<int32_t>((*v)[0]);
        if (b) *b = static_cast<int32_t>((*v)[1]);
        return 1;
    });
    host.Install<SetListBrowserSelection>([](int32_t d, int32_t i, uint16_t first, uint16_t last, uint8_t select) -> uint8_t {
        SimListBrowser* lb = LB<SetListBrowserSelection>(d, i);
        // The range is clamped to the shown rows, and any nonzero byte selects.
        return lb && lb->SetSelection(S16(first), S16(last), select != 0);
    });
    host.Install<IsListBrowserItemSelected>([](int32_t d, int32_t i, uint16_t row) -> uint8_t {
        SimListBrowser* lb = LB<IsListBrowserItemSelected>(d, i);
        return lb && lb->IsSelected(S16(row));
    });
    host.Install<QueryListBrowserState>([](int32_t d, int32_t i) -> uint8_t {
        SimListBrowser* lb = LB<QueryListBrowserState>(d, i);
        // Only shown rows are looked at; a selection on folded rows does not count.
        return lb && lb->AnySelected();
    });
    host.Install<GetListBrowserEventInfo>([](int32_t d, int32_t i, int32_t* kind, int32_t* row, int32_t* column) -> uint8_t {
        SimListBrowser* lb = LB<GetListBrowserEventInfo>(d, i);
        // LastEvent is set by RunListBrowserStep, so before any scripted step there is no event
        // and the answer is 0.
        if (!lb || !lb->LastEvent()) return 0;
        if (kind) *kind = lb->LastEvent()->kind;
        if (row) *row = lb->LastEvent()->row;
        if (column) *column = lb->LastEvent()->column;
        return 1;
    });
}

void InstallSettingSelectors(SimHost& host) {
    using namespace hx::rows;
    // Settings of the whole list browser: stored under the setter, read back by the getter.
    auto set = [&host](auto row) {
        using SetRow = decltype(row);
        // One setter is installed per tag. Its result type may be void, so `if constexpr` answers
        // whether a model exists only for rows that have a result.
        host.Install<SetRow>([](int32_t d, int32_t i, uint8_t on) -> typename hx::RowTraits<SetRow>::ResultType {
            SimListBrowser* lb = LB<SetRow>(d, i);
            StoreSetting(lb, SetRow::kSelector, {on});
            if constexpr (!std::is_void_v<typename hx::RowTraits<SetRow>::ResultType>) return lb != nullptr;
        });
    };
    set(SetListBrowserFlagOne{});
    set(SetListBrowserFlagTwo{});
    set(SetListBrowserFlagThree{});
    set(SetListBrowserFlagFour{});
    set(Selector1094{});  // flag five
    set(Selector1091{});  // flag six
    set(Selector939{});   // flag seven
    host.Install<GetListBrowserFlagOne>([](int32_t d, int32_t i) -> uint8_t { return StoredSetting(LB<GetListBrowserFlagOne>(d, i), 934); });
    // Reads the flag that Selector939 (flag seven) stores.
    host.Install<Selector938>([](int32_t d, int32_t i) -> uint8_t { return StoredSetting(LB<Selector938>(d, i), 939); });
    host.Install<EnableListBrowserDropOnIndices>([](int32_t d, int32_t i, int32_t first, int32_t last, uint8_t on) -> uint8_t {
        SimListBrowser* lb = LB<EnableListBrowserDropOnIndices>(d, i);
        // The range and the switch are kept together under 1203 and shown only in the dump.
        StoreSetting(lb, 1203, {first, last, on});
        return lb != nullptr;
    });
    // Requests and queries the host only records; the queries answer 0.
    host.Install<Selector914>([](int32_t d, int32_t i, uint16_t value) -> uint8_t {
        SimListBrowser* lb = LB<Selector914>(d, i);
        if (lb) lb->Requests().push_back(RequestText("914", S16(value)));
        return lb != nullptr;
    });
    host.Install<SendListBrowserRequest>([](int32_t d, int32_t i, uint16_t a, uint16_t b, uint16_t c) -> uint8_t {
        SimListBrowser* lb = LB<SendListBrowserRequest>(d, i);
        if (lb) lb->Requests().push_back(RequestText("915", S16(a), S16(b), S16(c)));
        return lb != nullptr;
    });
    // The query is recorded and answers 0. It answers -1 only when there is no model.
    host.Install<QueryListBrowser>([](int32_t d, int32_t i, uint16_t a, uint16_t b, uint16_t c) -> int16_t {
        SimListBrowser* lb = LB<QueryListBrowser>(d, i);
        if (!lb) return -1;
        lb->Requests().push_back(RequestText("933", S16(a), S16(b), S16(c)));
        return 0;
    });
    // Nothing is stored behind these getters: they answer 0 with a model and -1 without one.
    host.Install<GetListBrowserValue>([](int32_t d, int32_t i) -> int32_t { return LB<GetListBrowserValue>(d, i) ? 0 : -1; });
    host.Install<GetListBrowserIntState>([](int32_t d, int32_t i) -> int32_t { return LB<GetListBrowserIntState>(d, i) ? 0 : -1; });
}

}  // namespace

void InstallListBrowserModel(SimHost& host, SimDialogs& dialogs) {
    // If CreateItem cannot make the item it answers null and no model is attached. Otherwise each
    // list browser gets a new model of its own, and its width and height are read as signed 16-bit
    // values.
    host.Install<hx::rows::CreateListBrowser>([&dialogs](int32_t dialog, int32_t item, uint16_t width, uint16_t height) {
        if (SimDialogItem* entry = dialogs.CreateItem(dialog, item, "listBrowser", "", "selector 912")) {
            entry->width = S16(width);
            entry->height = S16(height);
            entry->listBrowser = std::make_shared<SimListBrowser>();
        }
    });
    InstallColumnSelectors(host);
    InstallRowSelectors(host);
    InstallSettingSelectors(host);
}

// ---- Korvane::ISDK slots ------------------------------------------------------------------------

namespace {
template <int32_t Slot>
SimListBrowser* LBSlot(int32_t dialog, int32_t item) {
    // Each slot has one static name, built on first use. It lives for the rest of the program, so
    // c_str stays valid for misuse entries.
    static const std::string what = "slot " + std::to_string(Slot);
    return ListBrowserFor(dialog, item, what.c_str());
}
}  // namespace

bool SimSDK::GetListBrowserColumnWidth(int32_t dialog, int32_t item, int16_t column, int16_t* width) {
    Count(462);
    SimListBrowser* lb = LBSlot<462>(dialog, item);
    SimListBrowserColumn* entry = lb ? lb->Column(column) : nullptr;
    if (!entry) return false;
    if (width) *width = entry->width;
    return true;
}

void SimSDK::GetListBrowserCellText(int32_t dialog, int32_t item, int16_t row, int16_t column, TXString& text, int32_t* image) {
    Count(477);
    SimListBrowser* lb = LBSlot<477>(dialog, item);
    SimListBrowserCell* cell = lb ? lb->Cell(row, column) : nullptr;
    // With no cell, the text and image are left as the caller passed them.
    if (!cell) return;
    AssignItemText(&text, cell->text, cell->textEncoding);
    if (image) *image = cell->image;
}

void SimSDK::SetListBrowserItemTextRef(int32_t dialog, int32_t item, int64_t value, const TXString& text, int16_t row,
                                       int16_t column) {
    Count(557);
    SimListBrowser* lb = LBSlot<557>(dialog, item);
    SimListBrowserCell* cell = lb ? lb->Cell(row, column) : nullptr;
    if (!cell) return;
    // The value is stored under 557, beside the text reference that the dump shows as ref=.
    cell->values[557] = {value};
    cell->textRef = TextOf(text);
}

int32_t SimSDK::SetListBrowserColumnOrder(int32_t dialog, int32_t item, int16_t column, bool ascending) {
    Count(586);
    SimListBrowser* lb = LBSlot<586>(dialog, item);
    // Answers 1 on a sort and 0 when there is no model or no such column.
    return lb && lb->SortByColumn(column, ascending);
}

void SimSDK::GetListBrowserItemValueB(int32_t dialog, int32_t item, int16_t row, int16_t column, int16_t* value) {
    Count(1250);
    // Slot 1250 reads what slot 1251 stores. When the cell or the value is missing, *value is left
    // untouched.
    const auto* v = StoredCell(LBSlot<1250>(dialog, item), row, column, 1251);
    if (v && value) *value = static_cast<int16_t>((*v)[0]);
}

int32_t SimSDK::SetListBrowserItemValueB(int32_t dialog, int32_t item, int16_t row, int16_t column, int16_t value) {
    Count(1251);
    return StoreCell(LBSlot<1251>(dialog, item), row, column, 1251, {value});
}

bool SimSDK::GetListBrowserItemValueA(int32_t dialog, int32_t item, int32_t row, int32_t column, int32_t* value) {
    Count(1278);
    // Slot 1278 reads what slot 1279 stores, and answers false when it is unset.
    const auto* v = StoredCell(LBSlot<1278>(dialog, item), row, column, 1279);
    if (!v) return false;
    if (value) *value = static_cast<int32_t>((*v)[0]);
    return true;
}

int32_t SimSDK::SetListBrowserItemValueA(int32_t dialog, int32_t item, int32_t row, int32_t column, int32_t value) {
    Count(1279);
    return StoreCell(LBSlot<1279>(dialog, item), row, column, 1279, {value});
}

int32_t SimSDK::SendListBrowserRequest(int32_t dialog, int32_t item) {
    Count(1314);
    SimListBrowser* lb = LBSlot<1314>(dialog, item);
    // The request is recorded as the slot's number alone.
    if (lb) lb->Requests().push_back("1314");
    return lb != nullptr;
}

int16_t SimSDK::AddListBrowserImage(int32_t dialog, int32_t item, const TXString& path, const TXString& secondPath) {
    Count(1452);
    SimListBrowser* lb = LBSlot<1452>(dialog, item);
    // Answers -1 when there is no model or when either path does not resolve.
    return lb ? lb->AddImage(TextOf(path), TextOf(secondPath)) : -1;
}

void SimSDK::SetListBrowserRowMode(int32_t dialog, int32_t item, bool on) {
    Count(1491);
    // Turning row mode on refolds the rows, and turning it off flattens them.
    if (SimListBrowser* lb = LBSlot<1491>(dialog, item)) lb->SetRowMode(on);
}

int32_t SimSDK::SendListBrowserColumnRequest(int32_t dialog, int32_t item, int16_t column) {
    Count(1492);
    SimListBrowser* lb = LBSlot<1492>(dialog, item);
    SimListBrowserColumn* entry = lb ? lb->Column(column) : nullptr;
    if (!entry) return 0;
    ++entry->commands;
    return 1;
}

bool SimSDK::GetListBrowserRowMode(int32_t dialog, int32_t item) {
    Count(1498);
    SimListBrowser* lb = LBSlot<1498>(dialog, item);
    return lb && lb->RowMode();
}

void SimSDK::ApplyListBrowserRowCommandA(int32_t dialog, int32_t item, int16_t row, bool, int16_t* count) {
    Count(1499);
    SimListBrowser* lb = LBSlot<1499>(dialog, item);
    if (!lb || !lb->Row(row)) return;
    // Close answers 0 for a row that is not open, so *count is 0 and nothing changes. The bool
    // argument is not used.
    const int32_t hidden = lb->Close(row);
    if (count) *count = static_cast<int16_t>(hidden);
}

void SimSDK::ApplyListBrowserRowCommandB(int32_t dialog, int32_t item, int16_t row, bool) {
    Count(1500);
    // Open refuses without telling the caller, for example when the row has nothing folded or is
    // already open.
    if (SimListBrowser* lb = LBSlot<1500>(dialog, item)) lb->Open(row);
}

bool SimSDK::TestListBrowserRowA(int32_t dialog, int32_t item, int16_t row) {
    Count(1501);
    SimListBrowser* lb = LBSlot<1501>(dialog, item);
    return lb && lb->IsOpen(row);
}

bool SimSDK::TestListBrowserRowB(int32_t dialog, int32_t item, int16_t row) {
    Count(1502);
    SimListBrowser* lb = LBSlot<1502>(dialog, item);
    // True when the row has any direct child, either shown below it or folded away.
    return lb && lb->ChildCount(row) > 0;
}

void SimSDK::CountListBrowserRowItems(int32_t dialog, int32_t item, int16_t row, int16_t* count) {
    Count(1503);
    SimListBrowser* lb = LBSlot<1503>(dialog, item);
    // The count is written only for an existing row.
    if (lb && lb->Row(row) && count) *count = static_cast<int16_t>(lb->ChildCount(row));
}

void SimSDK::GetListBrowserRowLabel(int32_t dialog, int32_t item, int16_t row, TXString& label) {
    Count(1504);
    SimListBrowser* lb = LBSlot<1504>(dialog, item);
    if (!lb) return;
    // With a model present the label is always assigned, and it is empty outside row mode or for a
    // missing row.
    const std::string text = lb->Label(row);
    label = TXString(text.data(), text.size());
}

int32_t SimSDK::SendListBrowserRowModeRequest(int32_t dialog, int32_t item) {
    Count(1508);
    SimListBrowser* lb = LBSlot<1508>(dialog, item);
    if (lb) lb->Requests().push_back("1508");
    return lb != nullptr;
}

int32_t SimSDK::QueryListBrowserRowMode(int32_t dialog, int32_t item) {
    Count(1509);
    SimListBrowser* lb = LBSlot<1509>(dialog, item);
    if (lb) lb->Requests().push_back("1509");
    // Always answers 0, even without a model; the request is only recorded.
    return 0;
}

bool SimSDK::GetListBrowserItemResource(int32_t dialog, int32_t item, int32_t row, int32_t column, int32_t* first,
                                        int32_t* second) {
    Count(1535);
    // Slot 1535 reads the pair that slot 1536 stores.
    const auto* v = StoredCell(LBSlot<1535>(dialog, item), row, column, 1536);
    if (!v) return false;
    if (first) *first = static_cast<int32_t>((*v)[0]);
    if (second) *second = static_cast<int32_t>((*v)[1]);
    return true;
}

int32_t SimSDK::SetListBrowserItemResource(int32_t dialog, int32_t item, int32_t row, int32_t column, int32_t first,
                                           int32_t second) {
    Count(1536);
    return StoreCell(LBSlot<1536>(dialog, item), row, column, 1536, {first, second});
}

int16_t SimSDK::GetListBrowserLabelColumn(int32_t dialog, int32_t item) {
    Count(1723);
    SimListBrowser* lb = LBSlot<1723>(dialog, item);
    // -1 means no model, not in row mode, or no column with display type 3.
    return static_cast<int16_t>(lb ? lb->PathColumn() : -1);
}

// ---- script steps -------------------------------------------------------------------------------

std::string RunListBrowserStep(SimDialog& dialog, const SimDialogScript::Step& step,
                               const std::function<void(int32_t, const std::array<int32_t, 8>&)>& send) {
    using Op = SimDialogScript::Step::Op;
    // Plays one user action on a list browser. It changes the model as the user would, stores the
    // event, then sends it with data[0] set. Each failing case returns its reason before anything
    // is changed or sent. Success answers an empty text.
    SimDialogItem* item = dialog.Find(step.item);
    if (!item || !item->listBrowser) return "item " + std::to_string(step.item) + " is no list browser";
    SimListBrowser& lb = *item->listBrowser;
    const std::vector<int32_t>& v = step.values;
    auto needRow = [&](int32_t row) { return lb.Row(row) != nullptr; };
    auto needCell = [&](int32_t row, int32_t column) { return lb.Cell(row, column) != nullptr; };
    SimListBrowserEvent event;
    std::array<int32_t, 8> data{};
    switch (step.op) {
        case Op::Lb: case Op::LbDouble: {
            const int32_t row = v[0], column = v[1];
            if (!needCell(row, column))
                return "list browser " + std::to_string(step.item) + " has no cell " + std::to_string(row) + "," + std::to_string(column);
            // A double click makes event kind -5 and a single click makes -1. The cases below can
            // turn either into -2.
            event = {step.op == Op::LbDouble ? -5 : -1, row, column};
            SimListBrowserColumn& col = *lb.Column(column);
            // A single click on the path column of a row with children only asks for disclosure.
            // Selection stays as it was, and opening or closing is left to the module.
            const bool disclosure = step.op == Op::Lb && column == lb.PathColumn() && lb.ChildCount(row) > 0;
            if (disclosure) {
                event.kind = -2;  // the module opens or closes the row
            } else {
                lb.SelectOnly(row);
                // A single click on a column with data items moves the cell to the next item and
                // wraps around. For example, with 3 items and index 2 recorded, the cell goes to
                // item 0.
                if (step.op == Op::Lb && !col.dataItems.empty()) {
                    const auto* current = StoredCell(&lb, row, column, 1385);
                    int32_t next = 0;
                    if (current) {
                        next = static_cast<int32_t>(((*current)[0] + 1) % static_cast<int64_t>(col.dataItems.size()));
                    } else {
                        // A cell that shows a data item's image moves on from that item.
                        const int16_t image = lb.Cell(row, column)->image;
                        for (size_t k = 0; k < col.dataItems.size(); ++k)
                            if (col.dataItems[k].images[0] == image) {
                                next = static_cast<int32_t>((k + 1) % col.dataItems.size());
                                break;
                            }
                    }
                    lb.UseDataItem(row, column, next);
                    // Cycling a data item also sends kind -2 instead of a plain click.
                    event.kind = -2;
                }
            }
            data[0] = row;
            break;
        }
        case Op::LbSelect: {
            std::vector<int32_t> rows = v;
            // Each text names the first shown row whose first cell holds exactly that text. These
            // rows follow the numbered rows, so a named row can be the event row.
            for (const std::string& text : step.texts) {
                int32_t found = -1;
                for (int32_t row = 0; row < lb.RowCount() && found < 0; ++row)
                    if (lb.Cell(row, 0) && lb.Cell(row, 0)->text == text) found = row;
                if (found < 0) return "list browser " + std::to_string(step.item) + " has no row " + QuoteText(text);
                rows.push_back(found);
            }
            if (rows.empty()) return "lbselect names no row";
            for (int32_t row : rows)
                if (!needRow(row))
                    return "list browser " + std::to_string(step.item) + " has no row " + std::to_string(row);
            // The selection is cleared, then each named row is selected. The last row named
            // becomes the event's row.
            lb.SetSelection(0, lb.RowCount() - 1, false);
            for (int32_t row : rows) lb.SetSelection(row, row, true);
            event = {-1, rows.back(), 0};
            data[0] = rows.back();
            break;
        }
        case Op::LbEdit:
            if (!needCell(v[0], v[1]))
                return "list browser " + std::to_string(step.item) + " has no cell " + std::to_string(v[0]) + "," + std::to_string(v[1]);
            // A typed text may not contain a NUL byte, so it is refused.
            if (step.text.find('\0') != std::string::npos) return "a typed text cannot hold U+0000";
            lb.Cell(v[0], v[1])->text = step.text;
            // Script text is stored as UTF-8, so GetListBrowserItemInfo hands it back through the
            // encoding path rather than as code-page bytes.
            lb.Cell(v[0], v[1])->textEncoding = kEncodingUTF8;  // what the user types is Unicode; scripts are UTF-8
            event = {-4, v[0], v[1]};
            data[0] = v[0];
            break;
        case Op::LbDrag:
            if (!needRow(v[0]) || !needRow(v[1])) return "list browser " + std::to_string(step.item) + " cannot drag row " +
                                                          std::to_string(v[0]) + " to row " + std::to_string(v[1]);
            // The event names the dragged row, but data[0] carries -51 itself instead of a row.
            lb.SelectOnly(v[1]);  // the host shows the drop target; the module moves the rows
            event = {-51, v[0], 0};
            data[0] = -51;
            break;
        case Op::LbSort:
            // A scripted sort is always ascending and has no row, so the event row and data[0] are
            // -1.
            if (!lb.SortByColumn(v[0], true)) return "list browser " + std::to_string(step.item) + " has no column " + std::to_string(v[0]);
            event = {-6, -1, v[0]};
            data[0] = -1;
            break;
        case Op::LbWidth:
            if (!lb.Column(v[0])) return "list browser " + std::to_string(step.item) + " has no column " + std::to_string(v[0]);
            // The new width is cut to 16 bits as it is stored.
            lb.Column(v[0])->width = static_cast<int16_t>(v[1]);
            event = {-7, -1, v[0]};
            data[0] = -1;
            break;
        default: return "not a list browser step";
    }
    // The event is stored before sending, so the module's callback can read it through
    // GetListBrowserEventInfo.
    lb.LastEvent() = event;
    send(step.item, data);
    return {};
}

}  // namespace KorvaneSim
