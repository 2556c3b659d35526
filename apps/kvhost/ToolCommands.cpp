#include "ToolCommands.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CommandLayer.h"
#include "ExitRule.h"
#include "SimChoosers.h"
#include "SimDialogScript.h"
#include "SimDialogs.h"
#include "SimExtensions.h"
#include "SimHost.h"
#include "SimListBrowserModel.h"

namespace KvhostTools {

namespace {

using KorvaneSim::GetDialogs;
using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogScript;

using KvhostCommand::OptionSpec;

constexpr OptionSpec kOptions[] = {
    {"--wiki", "sdk-ref"},  {"--interface-page", "sdk-ref", false}, {"--functions", "sdk-ref"},
    {"--cs", "sdk-ref"},    {"--kind", "modules"},                  {"--properties", "modules"},
    {"--list", "modules"},  {"--icons", "modules"},
};

constexpr const char* kKindNames[] = {"menu", "param", "tool", "func"};
// The inspector's list of each kind and the run name of its property dialog.
constexpr int32_t kKindLists[] = {4, 15, 16, 17};
constexpr const char* kPropertyRuns[] = {"ShowModuleMenuListBrowser", "ShowModuleParamListBrowser",
                                         "ShowModuleToolListBrowser", "ShowModuleDVFuncListBrowser"};
constexpr int32_t kFirstPaneID = 20;
constexpr int32_t kExportButton = 12605;
// The host's answers of the tools pane's question: the first button and the first extra one.
constexpr int32_t kWikiExportButton = 12;  // the SDK reference dialog's "Export Wiki..."
constexpr int32_t kAnswerExportList = 1;
constexpr int32_t kAnswerExportImages = 2;

using KvhostExit::Error;
using KvhostExit::kFailure;
using KvhostExit::kOk;
using KvhostCommand::SplitNames;
using KvhostCommand::RunToolMenuCommand;

// The rows whose first cell is one of the names (the first such row of each); the names no row
// has go into `missing`, each once: the names are a set. The rows are read once into an index, so
// many names cost no more than one walk of the list.
std::vector<int32_t> RowsNamed(KorvaneSim::SimListBrowser& list, const std::vector<std::string>& names,
                               std::vector<std::string>& missing) {
    std::unordered_map<std::string_view, int32_t> rowOf;
    for (int32_t row = 0; row < list.RowCount(); ++row)
        if (const KorvaneSim::SimListBrowserCell* cell = list.Cell(row, 0)) rowOf.try_emplace(cell->text, row);
    std::vector<int32_t> rows;
    std::unordered_set<std::string_view> seen;
    for (const std::string& name : names) {
        if (!seen.insert(name).second) continue;
        const auto found = rowOf.find(name);
        if (found != rowOf.end()) rows.push_back(found->second);
        else missing.push_back(name);
    }
    return rows;
}

// The names no row of a full list has: they may stand past the rows the host can show, where no
// user could pick them, so the error says so and points to the choice that takes every one.
std::string NotAmongTheShownRows(const std::vector<std::string>& missing) {
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "'" : ", '") + name + "'";
    std::string limit = std::to_string(KorvaneSim::SimListBrowser::kMaxRows);
    for (size_t at = limit.size(); at > 3; at -= 3) limit.insert(at - 3, ",");
    return "the function list shows only the first " + limit + " functions and " + names +
           (missing.size() == 1 ? " is" : " are") + " not among them; --functions all exports every one";
}

// What the run left: the dialogs and alerts printed; a failed step or misuse fails the command,
// and so does a critical alert (the tool's own report of bad input or of an output it could not
// write), by kvhost's exit rule.
int Report(const std::string& problem) {
    KvhostCommand::PrintDialogs();
    const int result = problem.empty() ? kOk : Error(kFailure, problem);
    return KvhostCommand::CheckDialogs(result, KvhostCommand::kStepFailures | KvhostCommand::kMisuse);
}

bool Readable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return static_cast<bool>(in);
}

}  // namespace

bool ParseToolOption(int argc, char** argv, int& i, ToolOptions& options, std::string& error) {
    std::string value;
    const OptionSpec* spec = KvhostCommand::TakeOption(argc, argv, i, kOptions, options.given, value, error);
    if (!spec || !error.empty()) return spec != nullptr;
    const std::string_view word = spec->name;
    if (!spec->takesValue) {
        options.interfacePage = true;
        return true;
    }
    if (word == "--wiki") options.wiki = value;
    else if (word == "--functions") {
        options.functions = value;
        if (value.empty()) error = "--functions needs 'all' or function names";
    }
    else if (word == "--cs") options.cs = value;
    else if (word == "--properties") options.properties = value;
    else if (word == "--list") options.list = value;
    else if (word == "--icons") options.icons = value;
    else {
        options.kind = -1;
        for (int32_t kind = 0; kind < 4; ++kind)
            if (value == kKindNames[kind]) options.kind = kind;
        if (options.kind < 0) error = "unknown kind '" + value + "' (menu, param, tool or func)";
    }
    return true;
}

std::string CheckToolOptions(const std::string& command, const ToolOptions& options) {
    if (std::string misplaced = KvhostCommand::MisplacedOption(command, kOptions, options.given); !misplaced.empty())
        return misplaced;
    if ((options.interfacePage || !options.functions.empty()) && options.wiki.empty())
        return "--interface-page and --functions go with --wiki";
    if (!options.icons.empty() && options.kind != 2) return "--icons goes with --kind tool";
    return std::string();
}

const char* ToolCommandsUsage() {
    return "  sdk-ref HEADER    analyses an SDK interface header, shows its first class and,\n"
           "                    with --wiki or --cs, exports wiki pages or C# proxy methods\n"
           "  modules           lists every loaded module's extensions of one kind (--kind), shows\n"
           "                    one extension's properties and exports the list or the tool icons\n";
}

const char* ToolOptionsUsage() {
    return "  --module PATH       repeatable: every module is loaded, in order\n"
           "  sdk-ref:\n"
           "  --wiki FILE         writes the wiki pages of the chosen functions into FILE\n"
           "  --interface-page    adds the class's interface page\n"
           "  --functions all|NAME,...   the functions that get pages (all by default)\n"
           "  --cs FILE           writes the C# proxy methods into FILE, siblings beside it\n"
           "  modules:\n"
           "  --kind menu|param|tool|func   the list shown (menu by default)\n"
           "  --properties NAME   opens the properties of the extension with that universal name\n"
           "  --list FILE         exports the shown list as a tab-delimited file\n"
           "  --icons DIR         exports every tool's icons into DIR (with --kind tool)\n";
}

int RunSdkRef(KorvaneSim::SimHost& host, const std::vector<std::string>& args, const ToolOptions& options) {
    const std::string& header = args.at(0);
    if (!Readable(header)) return Error(kFailure, "cannot read the header '" + header + "'");
    KvhostCommand::QueueChosenPath(header);
    std::string problem;
    SimDialogScript script;
    script.Context("SDKFunctionReference");
    if (!options.wiki.empty()) {
        if (options.interfacePage) script.Click(10);
        const std::string functions = options.functions.empty() ? "all" : options.functions;
        script.Inspect([functions, &problem](SimDialog& d) {
            KorvaneSim::SimDialogItem* item = d.Find(6);
            if (!item || !item->listBrowser) return;
            KorvaneSim::SimListBrowser& list = *item->listBrowser;
            list.SetSelection(0, list.RowCount() - 1, false);
            if (functions == "all") {
                if (list.RowCount() > 0) list.SetSelection(0, list.RowCount() - 1, true);
                return;
            }
            std::vector<std::string> missing;
            for (int32_t row : RowsNamed(list, SplitNames(functions), missing)) list.SetSelection(row, row, true);
            if (!missing.empty() && list.RowCount() >= KorvaneSim::SimListBrowser::kMaxRows)
                problem = NotAmongTheShownRows(missing);
            else
                for (const std::string& name : missing)
                    problem += (problem.empty() ? "" : "; ") + ("no function named '" + name + "'");
            // Nothing is written for a wrong name: the exports' choosers are cancelled.
            if (!missing.empty())
                for (auto& answer : KorvaneSim::GetChoosers().queue) answer = std::nullopt;
        });
        // The list's event lets the dialog see the selection.
        script.Raw(6, {0});
        KvhostCommand::QueueChosenPath(options.wiki);
        script.Click(kWikiExportButton);
    }
    if (!options.cs.empty()) {
        KvhostCommand::QueueChosenPath(options.cs);
        script.Click(14);
    }
    script.Cancel();
    GetDialogs().QueueScript(std::move(script));
    std::string error = RunToolMenuCommand(host, "SDKFuntionReferenceMenu");
    if (error.empty()) error = KvhostCommand::UnwrittenOutput(std::array{options.wiki, options.cs});
    if (problem.empty()) return Report(error);
    // A wrong name selects no row of its own, and with no row selected the export button is off:
    // its click failing is the wrong name's consequence, said once by the name's error line.
    std::vector<KorvaneSim::SimStepFailure> others;
    for (KorvaneSim::SimStepFailure& failure : GetDialogs().TakeFailures())
        if (failure.step != "click " + std::to_string(kWikiExportButton)) others.push_back(std::move(failure));
    int result = Report(problem);
    for (const KorvaneSim::SimStepFailure& failure : others) result = Error(kFailure, failure.ToString());
    return result;
}

int RunModules(KorvaneSim::SimHost& host, const ToolOptions& options) {
    const int32_t kind = options.kind;
    const int32_t listID = kKindLists[kind];
    std::string problem;
    SimDialogScript script;
    script.Context("MenuShowModules").Pane(18, kFirstPaneID + kind);
    if (!options.properties.empty()) {
        const std::string name = options.properties;
        script.Inspect([name, listID, kind, &problem](SimDialog& d) {
            KorvaneSim::SimDialogItem* item = d.Find(listID);
            if (!item || !item->listBrowser) return;
            std::vector<std::string> missing;
            const std::vector<int32_t> rows = RowsNamed(*item->listBrowser, {name}, missing);
            if (rows.empty()) {
                problem = "no extension named '" + name + "' in the " + kKindNames[kind] + " list";
                return;
            }
            item->listBrowser->SetSelection(rows[0], rows[0], true);
        });
        script.Double(listID);
        GetDialogs().QueueScript(SimDialogScript().Context(kPropertyRuns[kind]).Ok());
    }
    if (!options.list.empty()) {
        if (kind == 2) script.Answer(kAnswerExportList);
        KvhostCommand::QueueChosenPath(options.list);
        script.Click(kExportButton);
    }
    if (!options.icons.empty()) {
        script.Answer(kAnswerExportImages);
        KvhostCommand::QueueChosenPath(options.icons);
        script.Click(kExportButton);
    }
    script.Cancel();
    GetDialogs().QueueScript(std::move(script));
    std::string error = RunToolMenuCommand(host, "ShowModulesMenu");
    if (!problem.empty()) error = problem;
    if (error.empty()) error = KvhostCommand::UnwrittenOutput(std::array{options.list});
    return Report(error);
}

}  // namespace KvhostTools
