/*
 * Runs the nodes and node-data commands by driving the module's list viewer through dialog scripts
 * queued before the viewer's menu command executes; each script clicks, types or inspects in a
 * dialog as that dialog opens. Options are parsed into one process-wide Options, checked against
 * the command, then read by the run functions. The tree is read from the drawing log rather than
 * from a model: the tree list is scrolled band by band, and each paint's text calls become rows
 * keyed by their y in the content. node-data runs the viewer once to find and list a node, then
 * again to edit a field or press Reset Object, printing the rows and alerts of each run.
 */
#include "NodeCommands.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CommandLayer.h"
#include "ExitRule.h"
#include "SimDialogScript.h"
#include "SimDialogWindows.h"
#include "SimDialogs.h"
#include "SimDocumentFile.h"
#include "SimDrawing.h"
#include "SimExtensions.h"
#include "SimHost.h"
#include "SimListBrowserModel.h"
#include "korvane/ExtensionMessages.h"
#include "korvane/IImage.h"
#include "sdk/HXDialogs.h"

namespace KvhostNodes {
namespace {

using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogScript;

using KvhostExit::kFailure;
using KvhostExit::kOk;
using KvhostExit::kUsage;

constexpr const char* kCommandName = "DebugListViewEx";
constexpr const char* kViewerRun = "MenuDebugListView";
// Item numbers in the viewer as the steps below use them: the 4 in "paint 4" and "mouse 4" is
// kTreeList, and kInfoText's text is empty when a find matched nothing.
constexpr int32_t kTreeList = 4;
constexpr int32_t kInfoText = 5;
constexpr int32_t kNodeDataButton = 7;
constexpr int32_t kFindButton = 9;
constexpr int32_t kNodeDataList = 3;
constexpr int32_t kResetButton = 12605;
constexpr int32_t kResetSelector = 153;  // the host's reset of a node
// --document is a host option; which node command takes each of the others is CheckOptions' rule.
constexpr KvhostCommand::OptionSpec kOptions[] = {
    {"--document", nullptr}, {"--expand", nullptr}, {"--find", nullptr},
    {"--set", nullptr},      {"--reset", nullptr, false},
};
// Opening lists stops here, whatever the tree: a document's walks go no deeper.
constexpr int kMaxClicks = 100000;

// ---- options ------------------------------------------------------------------------------------

bool IsDecimal(const std::string& text) {
    // At most 9 digits, so atoi on the text cannot overflow an int (999999999 at most).
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool IsHex(const std::string& text) {
    // "0x" or "0X" followed by 1 to 16 hex digits, hence a size of 3 to 18; "0x" alone is refused.
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X') || text.size() > 18) return false;
    for (size_t i = 2; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// The find dialog's steps for a criterion; false with the error.
bool FindSteps(const std::string& find, std::string& steps, std::string& error) {
    // Without '=', the key is the whole text and the value is empty. So "type" fails the decimal
    // test, while "name" with no '=' falls to the error; "name=" with an empty value is accepted.
    const size_t equals = find.find('=');
    const std::string key = find.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : find.substr(equals + 1);
    if (key == "type") {
        // "type=12" passes; "type=128" is refused, and so is "type=-1", since '-' is not a digit.
        if (!IsDecimal(value) || std::atoi(value.c_str()) > 127) {
            error = "'" + value + "' is not a node type number (0 to 127)";
            return false;
        }
        // Each criterion clicks its own item in the find dialog and enters its value in a paired
        // item: 4 with 8, 5 with 9, 6 with 10, 7 with 11.
        steps = "click 4\nselect 8 " + value + "\n";
    } else if (key == "name" && equals != std::string::npos) {
        // The name is quoted so that spaces or quotes in it survive the step parser.
        steps = "click 5\ntype 9 " + KorvaneSim::QuoteText(value) + "\n";
    } else if (key == "index") {
        if (!IsDecimal(value) && !IsHex(value)) {
            error = "'" + value + "' is not an index";
            return false;
        }
        steps = "click 6\ntype 10 " + KorvaneSim::QuoteText(value) + "\n";
    } else if (key == "handle") {
        if (!IsHex(value)) {
            error = "'" + value + "' is not a handle (0x and hexadecimal digits)";
            return false;
        }
        steps = "click 7\ntype 11 " + KorvaneSim::QuoteText(value) + "\n";
    } else {
        error = "'" + find + "' is not type=N, name=S, index=N or handle=0xH";
        return false;
    }
    return true;
}

SimDialogScript ParseSteps(const std::string& text, const std::string& context) {
    std::string error;
    // The context line makes the steps apply to the named dialog. On a parse failure the error is
    // dropped and a script with only that context comes back, so it does nothing there.
    auto scripts = SimDialogScript::Parse("dialog context " + KorvaneSim::QuoteText(context) + "\n" + text, "kvhost", &error);
    return scripts && !scripts->empty() ? (*scripts)[0] : SimDialogScript().Context(context);
}

std::string RunStep(SimDialog& dialog, const std::string& text) {
    std::string error;
    // Runs only the first step of the text. It answers the parse error when there is no step,
    // otherwise RunWindowStep's answer.
    auto scripts = SimDialogScript::Parse(text, "kvhost", &error);
    if (!scripts || scripts->empty() || (*scripts)[0].Steps().empty()) return error;
    return KorvaneSim::RunWindowStep(dialog, (*scripts)[0].Steps()[0]);
}

// ---- the tree list as drawn ---------------------------------------------------------------------

struct DrawnRow {
    // The baseline plus the origin at the time of the paint, so rows read at different scroll
    // positions share one coordinate and can be merged by y.
    int64_t y = 0;  // the text's baseline in the content
    int32_t x = 0;  // where the row's text starts
    int depth = 0;
    std::string text;
    std::string size;
    bool current = false;  // drawn in white on the current row's colour
};

int16_t IconWidth() {
    Korvane::IImage* icon = KorvaneSim::CreateImageFromResource("Korvane/Images/DVDebugger/Expandable.png");
    int16_t width = 0, height = 0;
    if (icon) {
        icon->GetSize(&width, &height);
        icon->Release();
    }
    // Falls back to 1 so that the depth division in RowsOfLastPaint never divides by zero.
    return width > 0 ? width : 1;
}

// The host's origin is 16-bit unsigned, 0xFFFF for none.
std::pair<int32_t, int32_t> Origin(KorvaneSim::SimHost& host, const SimDialog& dialog) {
    int16_t h = 0, v = 0;
    using OriginFn = hx::HostFn<hx::rows::GetControlOrigin>;
    if (auto fn = reinterpret_cast<OriginFn>(host.Lookup(hx::rows::GetControlOrigin::kSelector)))
        fn(dialog.id, kTreeList, &h, &v);
    // The raw value -1 (0xFFFF) becomes 0, and -2 becomes 65534.
    auto value = [](int16_t o) { return static_cast<uint16_t>(o) == 0xFFFF ? 0 : int32_t{static_cast<uint16_t>(o)}; };
    return {value(h), value(v)};
}

// The rows of the last paint in the surface log: each row draws its text, then its size.
std::vector<DrawnRow> RowsOfLastPaint(int32_t originV, int16_t iconWidth) {
    const std::vector<std::string>& log = KorvaneSim::GetDrawing().log;
    size_t start = 0;
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i].rfind("create ", 0) == 0) start = i;
    std::vector<DrawnRow> rows;
    int32_t x = 0, y = 0;
    bool white = false, pendingSize = false;
    for (size_t i = start; i < log.size(); ++i) {
        const std::string& line = log[i];
        if (line.rfind("moveto ", 0) == 0) {
            // If the coordinates do not parse, x and y keep their previous values.
            std::sscanf(line.c_str() + 7, "%d,%d", &x, &y);
        } else if (line.rfind("select ", 0) == 0) {
            // Each select decides whether the text that follows is white; white text marks the
            // current row.
            white = line.find(" fore=255,255,255 ") != std::string::npos;
        } else if (line.rfind("text \"", 0) == 0 && line.size() >= 7) {
            // Strips the leading `text "` and the closing quote.
            const std::string text = line.substr(6, line.size() - 7);
            // Within a row, the first text drawn is its label and the next is its size.
            if (pendingSize) {
                rows.back().size = text;
                pendingSize = false;
                continue;
            }
            DrawnRow row;
            row.y = static_cast<int64_t>(y) + originV;
            row.x = x;
            // With an icon width of 12, x = 40 gives (40-12-4)/12 = 2, and x = 16 gives depth 0.
            row.depth = (x - iconWidth - 4) / iconWidth;
            row.text = text;
            row.current = white;
            rows.push_back(row);
            pendingSize = true;
        }
    }
    return rows;
}

class TreeReader {
public:
    TreeReader(KorvaneSim::SimHost& host, SimDialog& dialog) : fHost(host), fDialog(dialog), fIconWidth(IconWidth()) {
        const KorvaneSim::SimDialogLayout layout = KorvaneSim::LayoutDialog(dialog);
        auto it = layout.rects.find(kTreeList);
        // If the layout has no rect for the tree list, a height of 100 is used.
        fHeight = it == layout.rects.end() ? 100 : static_cast<int32_t>(it->second.bottom - it->second.top);
    }

    // Every row of the tree as it is shown, read band by band from the top.
    std::vector<DrawnRow> ReadAll() {
        std::map<int64_t, DrawnRow> rows;
        // Scrolls far upward to start at the top, then paints so the log holds the first band
        // before the loop reads it.
        KorvaneSim::ScrollItem(fDialog, kTreeList, 0, -100000);
        RunStep(fDialog, "paint 4\n");
        // The origin stops at the host's furthest, 0xFFFE: a half band a step gets there.
        const int32_t step = std::max(fHeight / 2, 1);
        // The guard bounds the loop even if the origin keeps changing. With a step of 50 it allows
        // 65535/50 + 1 = 1311 as the last pass.
        for (int32_t guard = 0; guard <= 0xFFFF / step + 1; ++guard) {
            const int32_t originV = Origin(fHost, fDialog).second;
            // Keyed by y, a row seen in two overlapping bands is stored once, and the later read
            // wins.
            for (const DrawnRow& row : RowsOfLastPaint(originV, fIconWidth)) rows[row.y] = row;
            KorvaneSim::ScrollItem(fDialog, kTreeList, 0, step);
            // A scroll that leaves the origin unchanged means the end of the tree, or the host's
            // furthest origin, has been reached.
            if (Origin(fHost, fDialog).second == originV) break;
        }
        std::vector<DrawnRow> out;
        // The map's order puts the rows top to bottom.
        for (auto& [y, row] : rows) out.push_back(row);
        return out;
    }

    // Clicks the row's text, scrolled into the band first.
    void Click(const DrawnRow& row) {
        const int32_t originV = Origin(fHost, fDialog).second;
        // Aims to centre the row: with row.y 500 and height 100, it scrolls to origin 450 and
        // presses at y 500-450-2 = 48, just above the baseline, with x 4 into the text.
        const int64_t want = row.y - fHeight / 2;
        KorvaneSim::ScrollItem(fDialog, kTreeList, 0, static_cast<int32_t>(want - originV));
        const int64_t at = row.y - Origin(fHost, fDialog).second - 2;
        const std::string where = std::to_string(row.x + 4) + " " + std::to_string(at);
        RunStep(fDialog, "mouse 4 down " + where + "\n");
        RunStep(fDialog, "mouse 4 up " + where + "\n");
    }

    // Opens every closed list whose members would stand no deeper than `depth` (-1: all). Each
    // list is clicked once: one whose members lie past the host's furthest origin looks closed.
    void Expand(int depth) {
        // The set lasts across passes, so a list that still looks closed after its click is not
        // clicked again, and the loop can end.
        std::set<int64_t> clicked;  // the lists' places: a click moves only the rows below it
        for (int clicks = 0; clicks < kMaxClicks; ++clicks) {
            const std::vector<DrawnRow> rows = ReadAll();
            const DrawnRow* closed = nullptr;
            for (size_t i = 0; i < rows.size() && !closed; ++i) {
                // Lists are the rows labelled "AUX->" or "FIRST->"; a list is open when the next
                // row is deeper.
                const bool list = rows[i].text == "AUX->" || rows[i].text == "FIRST->";
                const bool open = i + 1 < rows.size() && rows[i + 1].depth > rows[i].depth;
                // With depth 1, a closed list at depth 0 is opened because its members would stand
                // at 1; one at depth 1 is left alone.
                if (list && !open && (depth < 0 || rows[i].depth + 1 <= depth) && !clicked.count(rows[i].y))
                    closed = &rows[i];
            }
            if (!closed) return;
            clicked.insert(closed->y);
            // Only one click per pass, because a click moves the rows below it; the next pass
            // reads the tree again first.
            Click(*closed);
        }
    }

private:
    KorvaneSim::SimHost& fHost;
    SimDialog& fDialog;
    int16_t fIconWidth;
    int32_t fHeight;
};

void PrintRows(const std::vector<DrawnRow>& rows) {
    std::printf("Rows\n");
    for (const DrawnRow& row : rows)
        std::printf("%s%s%s  %s\n", std::string(static_cast<size_t>(row.depth) * 2 + 2, ' ').c_str(),
                    row.current ? "> " : "", row.text.c_str(), row.size.c_str());
}

void PrintText(const char* title, const std::string& text) {
    std::printf("%s\n", title);
    size_t start = 0;
    // Splits on CRLF. Empty text prints only the title; text with no CRLF prints as one line.
    while (start <= text.size() && !text.empty()) {
        size_t end = text.find("\r\n", start);
        std::printf("  %s\n", text.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str());
        if (end == std::string::npos) break;
        start = end + 2;
    }
}

std::vector<std::string> NodeDataRows(SimDialog& dialog) {
    std::vector<std::string> out;
    const KorvaneSim::SimDialogItem* item = dialog.Find(kNodeDataList);
    if (!item || !item->listBrowser) return out;
    KorvaneSim::SimListBrowser& list = *item->listBrowser;
    for (int32_t r = 0; r < list.RowCount(); ++r) {
        std::string line;
        for (int32_t c = 0; c < list.ColumnCount(); ++c) {
            const KorvaneSim::SimListBrowserCell* cell = list.Cell(r, c);
            // A cell holds the bytes of the string it came in; shown as UTF-8 by its encoding.
            line += (c ? " | " : "") +
                    (cell ? KorvaneSim::HostUtf8(
                                KorvaneSim::HostWideText(cell->text.data(), cell->text.size(), cell->textEncoding).c_str())
                          : std::string());
        }
        out.push_back(line);
    }
    return out;
}

// Runs the viewer's menu command; false with the complaint when it did not execute.
bool RunCommand(KorvaneSim::SimHost& host, std::string& error) {
    // An empty complaint means the menu command executed.
    error = KvhostCommand::ExecuteMenuCommand(host, kCommandName);
    return error.empty();
}

using KvhostExit::Error;

// The script of the viewer: steps on the tree, the find, then what the command does with the hit.
struct ViewerRun {
    std::string error;
    bool found = false;
};

}  // namespace

Options& GetOptions() {
    // A function-local static: ParseOption fills it while the command line is read, and
    // CheckOptions and the run functions read it afterwards.
    static Options options;
    return options;
}

bool ParseOption(int argc, char** argv, int& i, std::string& error) {
    Options& options = GetOptions();
    std::string value;
    const KvhostCommand::OptionSpec* spec =
        KvhostCommand::TakeOption(argc, argv, i, kOptions, options.given, value, error);
    // A null spec means the word is not a node option, so false lets Parse try its next parser. A
    // spec with an error answers true with the error set, which Parse treats as a failure.
    if (!spec || !error.empty()) return spec != nullptr;
    const std::string_view word = spec->name;
    // Records any option other than --document, which CheckOptions refuses for every other
    // command.
    if (word != "--document") options.anyNodeOption = true;
    if (word == "--reset") {
        options.reset = true;
        return true;
    }
    std::string& target = word == "--document" ? options.document
                          : word == "--expand" ? options.expand
                          : word == "--find"   ? options.find
                                               : options.set;
    target = value;
    // --expand takes "all" or a depth of up to 9 digits; --set needs an '=', though the value
    // after it may be empty.
    if (word == "--expand" && target != "all" && !IsDecimal(target)) error = "'" + target + "' is not all or a depth";
    if (word == "--set" && target.find('=') == std::string::npos) error = "'" + target + "' is not FIELD=VALUE";
    return true;
}

// Answers a complaint, or empty when the options suit the command. node-data needs --find; nodes
// refuses --reset and --set; node-data refuses --expand.
std::string CheckOptions(const std::string& command) {
    const Options& options = GetOptions();
    if (command == "nodes") {
        if (options.reset) return "--reset belongs to node-data";
        return options.set.empty() ? "" : "--set belongs to node-data";
    }
    if (command == "node-data") {
        if (!options.expand.empty()) return "--expand belongs to nodes";
        if (options.find.empty()) return "node-data needs --find";
        return "";
    }
    return options.anyNodeOption ? "--expand, --find, --set and --reset belong to nodes and node-data" : "";
}

bool OpenDocument(std::string& error) {
    const Options& options = GetOptions();
    // With no --document there is nothing to open, so it succeeds.
    return options.document.empty() || KorvaneSim::OpenDocumentFile(options.document, &error);
}

bool TakesItsOwnPicture(const std::string& command) { return command == "nodes" || command == "node-data"; }

// A failed nodes or node-data run has taken no picture, since their snapshot is taken only on
// success.
bool FailedWithoutPicture(const std::string& command, int result) { return TakesItsOwnPicture(command) && result != kOk; }

int RunNodes(KorvaneSim::SimHost& host) {
    const Options& options = GetOptions();
    std::string findSteps, error;
    // A malformed --find criterion is a usage error (exit 2), reported before the viewer runs.
    if (!options.find.empty() && !FindSteps(options.find, findSteps, error)) return Error(kUsage, error);
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();
    // The find dialog's script is queued before the viewer's, so it is waiting when the Find click
    // opens that dialog; its Ok closes it.
    if (!findSteps.empty()) dialogs.QueueScript(ParseSteps(findSteps, "ListViewFindObject").Ok());
    std::vector<DrawnRow> rows;
    std::string info;
    bool found = true;
    // Counts the alerts so far, so the print after the run shows only this run's alerts.
    const size_t alertsFrom = dialogs.Alerts().size();
    SimDialogScript script = SimDialogScript().Context(kViewerRun).Inspect([&](SimDialog& d) {
        TreeReader reader(host, d);
        // Reads the whole tree once before expanding, which scrolls and paints it band by band.
        reader.ReadAll();
        if (!options.expand.empty()) reader.Expand(options.expand == "all" ? -1 : std::atoi(options.expand.c_str()));
    });
    // The Find button is clicked only when there is a criterion.
    if (!findSteps.empty()) script.Click(kFindButton);
    script.Inspect([&](SimDialog& d) {
        rows = TreeReader(host, d).ReadAll();
        const KorvaneSim::SimDialogItem* pane = d.Find(kInfoText);
        info = pane ? pane->text : "";
        // With a criterion, an empty info pane means no node matched.
        found = findSteps.empty() || !info.empty();
        // The picture is the viewer's as it closes, and only of a run that succeeds.
        if (found && !options.png.empty()) KorvaneSim::SnapshotAtClose(options.png);
    });
    // Ok closes the viewer and ends the menu command. The lambdas fill rows, info and found by
    // reference during RunCommand, so they are read only after it.
    script.Ok();
    dialogs.QueueScript(script);
    if (!RunCommand(host, error)) return Error(kFailure, error);
    if (!found) return Error(kFailure, "no node matches '" + options.find + "'");
    PrintRows(rows);
    KvhostCommand::PrintAlertTexts(alertsFrom);  // a tree longer than the host can scroll to says so
    PrintText("Info", info);
    return kOk;
}

int RunNodeData(KorvaneSim::SimHost& host) {
    const Options& options = GetOptions();
    std::string findSteps, error;
    // node-data always runs a find; CheckOptions has made sure --find was given, and FindSteps
    // checks its form.
    if (!FindSteps(options.find, findSteps, error)) return Error(kUsage, error);
    // Split like a find criterion: text before the first '=' is the field, the rest is the value.
    const size_t equals = options.set.find('=');
    const std::string field = options.set.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : options.set.substr(equals + 1);
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();

    // One run of the viewer: find, then the node data dialog, its rows read before and after a
    // double click on row `editRow` (none when negative), or its "Reset Object" clicked, which
    // closes it.
    std::string title;
    std::vector<std::string> before, after;
    // Each call queues three scripts (find, node data, viewer) and runs the viewer again from the
    // start, refilling title, before, after and found.
    auto run = [&](int editRow, bool& found, bool reset = false) -> bool {
        dialogs.QueueScript(ParseSteps(findSteps, "ListViewFindObject").Ok());
        SimDialogScript data = SimDialogScript().Context("ListView_ShowNode").Inspect([&](SimDialog& d) {
            title = d.title;
            before = NodeDataRows(d);
        });
        if (reset) {
            data.Click(kResetButton);
        } else {
            // Double-clicks column 1 of the edited row.
            if (editRow >= 0) data.LbDouble(kNodeDataList, editRow, 1);
            data.Inspect([&](SimDialog& d) { after = NodeDataRows(d); }).Ok();
        }
        found = false;
        SimDialogScript viewer = SimDialogScript().Context(kViewerRun).Click(kFindButton).Inspect([&](SimDialog& d) {
            const KorvaneSim::SimDialogItem* pane = d.Find(kInfoText);
            found = pane && !pane->text.empty();
            // The node data script is queued only on a hit, and inside the inspect, so it is
            // waiting before the node data button is clicked next.
            if (found) dialogs.QueueScript(data);
        });
        viewer.Click(kNodeDataButton).Inspect([&](SimDialog&) {
            // The picture is taken in the listing run when there is no --set, and in the editing
            // run otherwise. It is never taken in a reset run that follows an edit.
            if (found && !options.png.empty() && (editRow >= 0 || options.set.empty()))
                KorvaneSim::SnapshotAtClose(options.png);
        });
        viewer.Ok();
        dialogs.QueueScript(viewer);
        return RunCommand(host, error);
    };

    bool found = false;
    const size_t listedFrom = dialogs.Alerts().size();
    if (!run(-1, found)) return Error(kFailure, error);
    if (!found) {
        // On a miss, drops the scripts the run left unconsumed and takes the failures recorded for
        // them, before reporting the miss.
        dialogs.DropQueuedScripts();
        dialogs.TakeFailures();
        return Error(kFailure, "no node matches '" + options.find + "'");
    }
    // "Reset Object" on the node as it stands: the host's resets of a node it reached.
    auto reset = [&]() -> int {
        if (!options.reset) return kOk;
        // The count is taken before the run, so the difference counts only this run's resets: 3
        // before and 4 after prints "1 host reset".
        const uint64_t resets = host.DispatchCount(kResetSelector);
        // In the reset run, the data script clicks Reset Object, which closes the dialog; there is
        // no Ok and no read of after.
        if (!run(-1, found, true)) return Error(kFailure, error);
        // The rows the dialog read from the host as it opened: an edit before shows as the host holds it.
        std::printf("Rows at reset\n");
        // before was refilled by the reset run's first inspect.
        for (const std::string& r : before) std::printf("  %s\n", r.c_str());
        std::printf("Reset Object: %llu host reset%s of the node\n",
                    static_cast<unsigned long long>(host.DispatchCount(kResetSelector) - resets),
                    host.DispatchCount(kResetSelector) - resets == 1 ? "" : "s");
        return kOk;
    };
    if (options.set.empty()) {
        std::printf("Node data: %s\n", title.c_str());
        std::printf("Rows\n");
        for (const std::string& row : before) std::printf("  %s\n", row.c_str());
        KvhostCommand::PrintAlertTexts(listedFrom);  // a list too long for the host says so
        return reset();
    }
    // The row of the field, as the dialog listed it; then a second run that edits it.
    int row = -1;
    // The field is matched against each row's first column, the text before the first " | ".
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i].substr(0, before[i].find(" | ")) == field) {
            row = static_cast<int>(i);
            break;
        }
    if (row < 0) return Error(kFailure, "the node has no field '" + field + "'");
    // Copied because the editing run refills before.
    const std::vector<std::string> listed = before;
    // The edit dialog's script types the value into item 5 and presses OK; it is queued before the
    // run, so it waits for the dialog the double click opens.
    SimDialogScript edit = ParseSteps("type 5 " + KorvaneSim::QuoteText(value) + "\n", "NodeDataList").Ok();
    dialogs.QueueScript(edit);
    // Answers 1 to an alert the edit may raise; answers left unused are dropped after the run, so
    // none carry over.
    dialogs.QueueAnswer(1);
    // Counts the alerts so far, so only the edit run's alerts are printed.
    const size_t alertsBefore = dialogs.Alerts().size();
    if (!run(row, found)) return Error(kFailure, error);
    dialogs.DropQueuedAnswers();
    std::printf("Node data: %s\n", title.c_str());
    std::printf("Rows\n");
    for (const std::string& r : listed) std::printf("  %s\n", r.c_str());
    std::printf("Edit: %s = %s\n", field.c_str(), value.c_str());
    KvhostCommand::PrintAlertTexts(alertsBefore);
    std::printf("Rows after\n");
    for (const std::string& r : after) std::printf("  %s\n", r.c_str());
    // A reset after an edit runs on the node as the edit left it.
    return reset();
}

}  // namespace KvhostNodes
