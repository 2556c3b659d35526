/*
 * Implements kvhost's `reference` command and the host options it shares with every other command.
 * ParseReferenceOption collects the options into one static ReferenceOptions.
 * ApplyReferenceOptions then sets up the host from them: folders, HOME, the runner's PATH, extra
 * function-list modules, queued chooser answers, the version and the gate folder.
 * RunReferenceCommand queues a dialog script for the job, runs the module's menu command through
 * RunMenuCommand, and reports the dialogs' lines and the files placed. The export scripts, queued
 * answers and the leftover-script pruning only fit the export path, so the order of the queued
 * steps matters.
 */
#include "ReferenceCommands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "CommandLayer.h"
#include "ExitRule.h"
#include "SimChoosers.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "SimExtensions.h"
#include "SimFiles.h"
#include "SimFolders.h"
#include "SimHost.h"
#include "SimListBrowserModel.h"
#include "SimModuleFunctions.h"
#include "SimScriptRunner.h"
#include "sdk/InternalToolsGate.h"

namespace {

using KorvaneSim::SimDialogScript;

// One --folder value: the base-folder kind, its 0/1 flag and the directory, handed on as they are
// to SetBaseFolder.
struct FolderOption {
    int32_t kind = 0;
    bool flag = false;
    std::string path;
};

// Everything the options set, kept until ResetReferenceOptions; a repeated single-value option
// overwrites, while folders, choices, module functions and selected names accumulate in order.
struct ReferenceOptions {
    std::vector<FolderOption> folders;
    std::string profile;
    std::vector<std::string> choices;  // a path, or "cancel"
    bool hostVersionSet = false;
    uint8_t hostVersion[3] = {0, 0, 0};
    std::vector<std::string> moduleFunctions;
    int gate = -1;  // -1 as the machine decides, 0 off, 1 on
    std::string runnerPath;
    bool runnerPathSet = false;
    std::vector<std::string> selected;
    std::vector<std::string> given;  // the options seen
};

// The one shared instance that the parser, ApplyReferenceOptions and RunReferenceCommand all read
// and write.
ReferenceOptions& Options() {
    static ReferenceOptions options;
    return options;
}

// The private temporary folder that holds the gate's marker; removed when kvhost ends.
class GateFolder {
public:
    // Runs at program exit for the global gGateFolder and deletes the whole mkdtemp tree, marker
    // included; errors are ignored, and nothing is removed when Make never got as far as creating
    // it.
    ~GateFolder() {
        if (fRoot.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(fRoot, ignored);
    }
    // Creates a fresh mode-0700 folder, writes the enable or disable token into the marker file
    // under it, and points TMPDIR at that folder. The host then finds this marker instead of one
    // in the shared temporary folder.
    bool Make(bool on, std::string& error) {
        std::string pattern = "/tmp/kvhost-gate-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            error = "cannot make a private temporary folder for the internal-tools gate";
            return false;
        }
        // Recorded before the marker is written, so a failed write still leaves the folder for the
        // destructor to remove.
        fRoot = pattern;
        // The marker folder's name carries the effective user id, e.g. the prefix followed by
        // 1000.
        const std::string folder = fRoot + "/" + InternalToolsGate::kMarkerFolderPrefix + std::to_string(geteuid());
        const std::string marker = folder + "/" + InternalToolsGate::kMarkerFileName;
        const char* token = on ? InternalToolsGate::kEnableToken : InternalToolsGate::kDisableToken;
        // The file is opened only when mkdir succeeded; otherwise fd stays -1 and the write check
        // below reports the failure.
        const int fd = mkdir(folder.c_str(), 0700) == 0 ? open(marker.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600) : -1;
        const bool written = fd >= 0 && write(fd, token, std::strlen(token)) == static_cast<ssize_t>(std::strlen(token));
        if (fd >= 0) close(fd);
        if (!written) {
            error = "cannot write the internal-tools marker";
            return false;
        }
        // Set only after the marker exists, and with overwrite on, so an earlier TMPDIR no longer
        // applies.
        setenv("TMPDIR", fRoot.c_str(), 1);
        return true;
    }

private:
    std::string fRoot;
};
GateFolder gGateFolder;

// "KIND[/FLAG]=DIR" with KIND a number and FLAG 0 or 1 (0 when left out).
bool ParseBaseFolder(const std::string& text, FolderOption& folder) {
    // Worked example: "3/1=/data" gives kind 3, flag true and path "/data", and "12=/x" gives kind
    // 12 with flag false.
    const size_t equals = text.find('=');
    // Rejects a missing '=', an empty KIND part ("=/x") and an empty directory ("3=").
    if (equals == std::string::npos || equals == 0 || equals + 1 >= text.size()) return false;
    const std::string head = text.substr(0, equals);
    const size_t slash = head.find('/');
    const std::string kind = head.substr(0, slash);
    // At most four digits, so std::stoi cannot overflow and gives at most 9999; signs and spaces
    // are refused.
    if (kind.empty() || kind.size() > 4 || kind.find_first_not_of("0123456789") != std::string::npos) return false;
    folder.kind = std::stoi(kind);
    folder.flag = false;
    if (slash != std::string::npos) {
        const std::string flag = head.substr(slash + 1);
        if (flag != "0" && flag != "1") return false;
        folder.flag = flag == "1";
    }
    folder.path = text.substr(equals + 1);
    return true;
}

bool ParseVersion(const std::string& text, uint8_t version[3]) {
    int parts[3] = {0, 0, 0};
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        size_t end = at;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        // Each part needs one to three digits, which also keeps std::stoi in range.
        if (end == at || end - at > 3) return false;
        parts[i] = std::stoi(text.substr(at, end - at));
        if (parts[i] > 255) return false;
        if (i < 2) {
            if (end >= text.size() || text[end] != '.') return false;
            at = end + 1;
        } else if (end != text.size()) {
            return false;
        }
    }
    // `version` is written only once all three parts are valid, so a failed parse leaves the
    // earlier value as it was.
    for (int i = 0; i < 3; ++i) version[i] = static_cast<uint8_t>(parts[i]);
    return true;
}

bool IsFolder(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

// ---- the jobs ----

struct ExportKind {
    const char* name;
    int32_t button;         // of the browser
    int32_t option;         // of the documentation choice; 0 for the source exports
    bool byNames;           // asks whether to export only the selected rows
};

// Worked example: "wiki" clicks browser button 97, picks option 4 in the documentation choice, and
// answers the export-selected question. The three source exports use their own buttons and skip
// that choice.
constexpr ExportKind kExportKinds[] = {
    {"code", 96, 0, false},          {"interface", 98, 0, false},     {"defs", 99, 0, false},
    {"html", 97, 3, false},          {"wiki", 97, 4, true},           {"wiki-categories", 97, 5, true},
    {"python-out", 97, 6, false},    {"synonyms", 97, 7, true},       {"obsolete-table", 97, 8, false},
};

// The dialogs that show an export's results; a job closes each that appears.
constexpr const char* kResultDialogs[] = {
    "DVFRExportCode",      "DVFRExportDVInterface",    "DVFRExportDEFFile",         "DVFRExportHTMLRef",
    "DVExportHTMLNewPage", "DVExportHTMLExistingPage", "DVExportWikiObsoleteTable",
};

bool IsResultDialog(const std::string& context) {
    for (const char* name : kResultDialogs)
        if (context == name) return true;
    return false;
}

// The lines the result dialogs of a kind showed (the browser's message lists: "DVFR..."; the
// obsolete table: its own name).
std::vector<std::string> ShownLines(bool (*wanted)(const std::string& context)) {
    // Only dialogs named in kResultDialogs that also pass `wanted` are read; their item 4 text is
    // split into lines, with a trailing '\r' dropped and blank lines left out.
    std::vector<std::string> lines;
    for (const auto& dialog : KorvaneSim::GetDialogs().Dialogs()) {
        if (!IsResultDialog(dialog->helpContext) || !wanted(dialog->helpContext)) continue;
        const KorvaneSim::SimDialogItem* text = dialog->Find(4);
        if (!text) continue;
        std::string_view rest = text->text;
        while (!rest.empty()) {
            const size_t end = rest.find('\n');
            std::string line(rest.substr(0, end));
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) lines.push_back(line);
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
    }
    return lines;
}

// Matches any help context that starts with "DVFR".
bool IsMessageList(const std::string& context) { return context.rfind("DVFR", 0) == 0; }
bool IsObsoleteTable(const std::string& context) { return context == "DVExportWikiObsoleteTable"; }

// Answers the number of lines the export showed instead of writing a file: the obsolete table's,
// or with `messagesAreOutput` the message list (the wiki category table is one).
size_t PrintResults(bool messagesAreOutput) {
    // Prints three sections in a fixed order: messages, the obsolete table (only when it showed
    // lines), then the placed files.
    const std::vector<std::string> messages = ShownLines(&IsMessageList);
    std::printf("Messages (%zu)\n", messages.size());
    for (const std::string& message : messages) std::printf("  %s\n", message.c_str());
    const std::vector<std::string> table = ShownLines(&IsObsoleteTable);
    if (!table.empty()) {
        std::printf("Table shown (%zu)\n", table.size());
        for (const std::string& line : table) std::printf("  %s\n", line.c_str());
    }
    // Copying into a std::set sorts the placed paths and drops duplicates, so the count shown is
    // of distinct files.
    const std::set<std::string> files(KorvaneSim::GetFileState().placed.begin(), KorvaneSim::GetFileState().placed.end());
    std::printf("Files written (%zu)\n", files.size());
    for (const std::string& file : files) std::printf("  %s\n", file.c_str());
    // Example: a 5-line table with 3 messages returns 5, or 8 when messagesAreOutput is true
    // (wiki-categories).
    return table.size() + (messagesAreOutput ? messages.size() : 0);
}

}  // namespace

namespace {

// Host options every command takes, but for --select, whose names only `reference export` reads.
constexpr KvhostCommand::OptionSpec kOptions[] = {
    {"--folder", nullptr},       {"--profile", nullptr},          {"--choose", nullptr},
    {"--host-version", nullptr}, {"--module-functions", nullptr}, {"--internal-tools", nullptr},
    {"--runner-path", nullptr},  {"--select", "reference", false},
};

}  // namespace

// Returns 0 when TakeOption finds none of kOptions at argv[i], and -1 once it has set an error.
// Otherwise it stores the value in the shared options and returns 1.
int ParseReferenceOption(int argc, char** argv, int& i, std::string& error, bool (*isCommand)(std::string_view)) {
    ReferenceOptions& options = Options();
    std::string value;
    const KvhostCommand::OptionSpec* spec =
        KvhostCommand::TakeOption(argc, argv, i, kOptions, options.given, value, error);
    if (!spec) return 0;
    if (!error.empty()) return -1;
    const std::string_view word = spec->name;
    if (word == "--folder") {
        FolderOption folder;
        if (!ParseBaseFolder(value, folder)) {
            error = "'" + value + "' is not KIND[/FLAG]=DIR";
            return -1;
        }
        options.folders.push_back(folder);
    } else if (word == "--profile") {
        options.profile = value;
    } else if (word == "--choose") {
        options.choices.push_back(value);
    } else if (word == "--host-version") {
        if (!ParseVersion(value, options.hostVersion)) {
            error = "'" + value + "' is not a host version X.Y.Z";
            return -1;
        }
        options.hostVersionSet = true;
    } else if (word == "--module-functions") {
        options.moduleFunctions.push_back(value);
    } else if (word == "--internal-tools") {
        if (value != "on" && value != "off") {
            error = "--internal-tools takes on or off";
            return -1;
        }
        // The comparison's bool becomes 1 for "on" and 0 for "off", replacing the -1 default.
        options.gate = value == "on";
    } else if (word == "--runner-path") {
        options.runnerPath = value;
        options.runnerPathSet = true;
    } else {
        // Only --select can reach this branch; it takes every following name until the next option
        // or the word isCommand accepts.
        if (!KvhostCommand::TakeNames(argc, argv, i, isCommand, options.selected)) {
            error = "--select needs a name";
            return -1;
        }
    }
    return 1;
}

std::string CheckReferenceOptions(const std::string& command) {
    return KvhostCommand::MisplacedOption(command, kOptions, Options().given);
}

void ResetReferenceOptions() { Options() = ReferenceOptions{}; }

// Applies the options in a fixed order and stops at the first problem. Settings applied before
// that point, such as earlier folders or HOME, stay in effect.
bool ApplyReferenceOptions(KorvaneSim::SimHost& host, std::string& error) {
    ReferenceOptions& options = Options();
    // Each folder is checked just before it is set, so a missing second folder leaves the first
    // one set.
    for (const FolderOption& folder : options.folders) {
        if (!IsFolder(folder.path)) {
            error = "no folder '" + folder.path + "'";
            return false;
        }
        KorvaneSim::SetBaseFolder(folder.kind, folder.flag, folder.path);
    }
    if (!options.profile.empty()) {
        if (!IsFolder(options.profile)) {
            error = "no profile folder '" + options.profile + "'";
            return false;
        }
        setenv("HOME", options.profile.c_str(), 1);
    }
    if (options.runnerPathSet) {
        size_t start = 0;
        // Splits on ':' and requires every piece to be an existing folder. Example: "/a:/b" checks
        // "/a" and "/b", then start=6 ends the loop. A leading, doubled or trailing ':' (or an
        // empty value) yields an empty piece and fails.
        while (start <= options.runnerPath.size()) {
            const size_t end = std::min(options.runnerPath.find(':', start), options.runnerPath.size());
            const std::string folder = options.runnerPath.substr(start, end - start);
            if (folder.empty() || !IsFolder(folder)) {
                error = "no folder '" + folder + "' for the runner's PATH";
                return false;
            }
            start = end + 1;
        }
        KorvaneSim::GetScripts().searchPath = options.runnerPath;
    }
    // Every table is read before any module is attached: a bad one runs nothing.
    std::vector<std::pair<KorvaneSim::SimFunctionLibrary, std::string>> libraries;
    for (const std::string& path : options.moduleFunctions) {
        KorvaneSim::SimFunctionLibrary library;
        if (!KorvaneSim::ReadModuleFunctionsFile(path, library, error)) return false;
        libraries.emplace_back(std::move(library), path);
    }
    // Attached in the order the files were given, each keeping its path.
    for (auto& [library, path] : libraries)
        host.RegisterModule(KorvaneSim::AttachFunctionListModule(host, std::move(library), path));
    // Queued in command-line order, so the first --choose answers the first chooser the host
    // opens.
    for (const std::string& choice : options.choices) {
        if (choice == "cancel") KorvaneSim::QueueChooserCancel();
        else KvhostCommand::QueueChosenPath(choice);
    }
    if (options.hostVersionSet)
        std::copy(std::begin(options.hostVersion), std::end(options.hostVersion), KorvaneSim::GetDocument().version);
    // Last step, so the private TMPDIR is created only once every other option has been accepted.
    if (options.gate >= 0 && !gGateFolder.Make(options.gate == 1, error)) return false;
    return true;
}

void PrintReferenceOptions(FILE* out) {
    std::fprintf(out,
                 "  --folder KIND[/FLAG]=DIR\n"
                 "                      the host's base folder of that kind and flag (0 by default)\n"
                 "  --profile DIR       the user's profile folder\n"
                 "  --choose PATH|cancel\n"
                 "                      answers the next file or folder chooser (repeatable)\n"
                 "  --host-version X.Y.Z\n"
                 "                      the version the host reports (13.0.0 by default)\n"
                 "  --module-functions FILE\n"
                 "                      another module whose script functions FILE lists (repeatable)\n"
                 "  --internal-tools on|off\n"
                 "                      decides the internal-tools gate through a private TMPDIR\n"
                 "  --runner-path DIRS  the PATH the host's script runner gives Python\n"
                 "  --select NAME...    reference export: the entries to export (by name), up to the\n"
                 "                      next option or the command word; each must be an entry\n");
}

// Validates the job and the --select pairing, queues the scripted user events, runs the menu
// command, then prints the results. The result is 0 on success, kUsage for a bad job, and kFailure
// when no command or sink exists, when a selected name is missing, or when the export produced
// nothing.
int RunReferenceCommand(KorvaneSim::SimHost& host, std::span<const std::string> args) {
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();
    const std::string job = args.empty() ? "" : args[0];
    const std::vector<std::string>& selected = Options().selected;
    const ExportKind* kind = nullptr;
    if (job == "export") {
        // Needs exactly "export KIND"; an extra word leaves kind null and gives the usage error.
        for (const ExportKind& entry : kExportKinds)
            if (args.size() == 2 && args[1] == entry.name) kind = &entry;
        if (!kind) {
            return KvhostExit::Error(KvhostExit::kUsage, "reference export takes one of code, interface, defs, html, "
                                                         "wiki, wiki-categories, synonyms, python-out, obsolete-table");
        }
    } else if ((job != "open" && job != "save") || args.size() != 1) {
        return KvhostExit::Error(KvhostExit::kUsage, std::string("usage: kvhost --module PATH ") + kReferenceUsage);
    }
    // Names can only be given for the byNames kinds; with open, save or the other exports,
    // --select is a usage error.
    if (!selected.empty() && !(kind && kind->byNames)) {
        return KvhostExit::Error(KvhostExit::kUsage, "--select goes with reference export wiki, wiki-categories or synonyms");
    }

    // "save" presses OK on the browser at once; "open" queues nothing and leaves the browser to
    // the user's own dialog scripts.
    if (job == "save") dialogs.QueueScript(SimDialogScript().Context("DVFunctionReference").Ok());
    // The selected names no row of the browser's entry list holds, as the browser lists them.
    const auto missing = std::make_shared<std::vector<std::string>>();
    if (kind) {
        SimDialogScript browser;
        browser.Context("DVFunctionReference");
        if (!selected.empty()) {
            // Each selected name is compared with column 0 of every row in list item 14; a missing
            // list makes every name count as missing.
            browser.Inspect([missing, selected](KorvaneSim::SimDialog& dialog) {
                const KorvaneSim::SimDialogItem* item = dialog.Find(14);
                KorvaneSim::SimListBrowser* list = item ? item->listBrowser.get() : nullptr;
                for (const std::string& name : selected) {
                    bool found = false;
                    for (int32_t row = 0; list && row < list->RowCount() && !found; ++row)
                        found = list->Cell(row, 0) && list->Cell(row, 0)->text == name;
                    if (!found) missing->push_back(name);
                }
            });
            browser.LbSelectTexts(14, selected);
        }
        // Pressing the kind's export button and then Cancel closes the browser after the export;
        // Cancel's confirmation is answered by the final QueueAnswer(1).
        browser.Click(kind->button).Cancel();
        dialogs.QueueScript(browser);
        // The documentation choice shows with an empty context; the source exports skip it.
        if (kind->option != 0) dialogs.QueueScript(SimDialogScript().Context("").Click(kind->option));
        // The connection-info dialog that the export opens is confirmed with OK.
        dialogs.QueueScript(SimDialogScript().Context("PerforceConnectionInfo").Ok());
        // Only the selected entries, or without a selection those of version 1900.
        if (kind->byNames) dialogs.QueueAnswer(selected.empty() ? 2 : 1);
        // One OK script per possible result dialog, queued before the run because it is not known
        // which of them will appear.
        for (const char* name : kResultDialogs) dialogs.QueueScript(SimDialogScript().Context(name).Ok());
        dialogs.QueueAnswer(1);  // the browser's Cancel, confirmed
    }

    // Alerts counted before the run, so AnyCriticalAlert looks only at those this command raised.
    const size_t alertsBefore = dialogs.Alerts().size();
    const KvhostCommand::MenuCommandRun run = KvhostCommand::RunMenuCommand(host, "DVFuntionReferenceMenu");
    if (!run.registration) {
        return KvhostExit::Error(KvhostExit::kFailure, "the module has no script function reference command");
    }
    if (!run.Ran()) {
        return KvhostExit::Error(KvhostExit::kFailure, "the reference command gives no event sink");
    }
    // The result dialogs appear only when there is something to show.
    std::deque<SimDialogScript> left = dialogs.TakeScripts();
    // For an export, the result-dialog scripts that went unused are dropped, while every other
    // leftover is queued again as before.
    for (SimDialogScript& script : left)
        if (!kind || !script.HelpContext() || !IsResultDialog(*script.HelpContext())) dialogs.QueueScript(std::move(script));

    // Only wiki-categories counts its message list as output.
    const size_t shown = PrintResults(kind && std::string_view(kind->name) == "wiki-categories");
    if (!missing->empty()) {
        // The selection failed on them and the browser closed: nothing of the job ran, and the
        // names say why.
        dialogs.TakeFailures();
        // Clears the queued steps that never ran, since the browser closed early, and then reports
        // each missing name on its own line.
        dialogs.DropQueuedScripts();
        dialogs.DropQueuedAnswers();
        for (const std::string& name : *missing) KvhostExit::ErrorLine("no entry named '" + name + "'");
        return KvhostExit::kFailure;
    }
    // open and save succeed once the command ran, whatever they printed.
    if (!kind) return 0;
    // A refused export showed its critical alert, which fails the command by kvhost's exit rule
    // and names the reason; an export that wrote and showed nothing is told here.
    const bool refused = KvhostCommand::AnyCriticalAlert(alertsBefore);
    // Fails only when there was no critical alert, no file placed and no table or counted message
    // lines.
    if (!refused && KorvaneSim::GetFileState().placed.empty() && shown == 0)
        return KvhostExit::Error(KvhostExit::kFailure, "the export was not written");
    return 0;
}
