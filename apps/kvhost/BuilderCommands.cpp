/*
 * Parses and checks the builder's command-line options and runs its subcommands.
 * ParseBuilderOption fills BuilderOptions from argv through kOptions. CheckBuilderOptions refuses
 * those options on any command but builder, apart from session's --out-dir. RunBuilder looks the
 * subcommand up in kActions, lets ProblemOf check its words and options, and hands the C++ and
 * script subcommands to their own files. Only import, export-xml and arrange run here: they press
 * the DBTools tool's mode-bar buttons in the order import, arrange, export, and stop at the first
 * that fails.
 */
#include "BuilderCommands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include "BuilderCppCommands.h"
#include "BuilderScriptCommands.h"
#include "CommandLayer.h"
#include "ExitRule.h"
#include "SimChoosers.h"
#include "SimDialogs.h"
#include "SimExtensions.h"
#include "SimHost.h"
#include "SimPluginObjects.h"
#include "SimToolRun.h"
#include "korvane/ModuleEntry.h"

namespace KvhostBuilder {

namespace {

// The layout tools tool's mode-bar groups.
constexpr int32_t kArrangeGroup = 2;
constexpr int32_t kImportGroup = 3;
constexpr int32_t kExportGroup = 4;

using KvhostCommand::WholePath;
using KvhostExit::Error;
using KvhostExit::kFailure;
using KvhostExit::kOk;
using KvhostExit::kUsage;

// The builder's options; which command takes each is CheckBuilderOptions' rule, which subcommand
// the table below. Its --out-file is kvhost's own.
constexpr KvhostCommand::OptionSpec kOptions[] = {
    {"--layout", nullptr},  {"--mode", nullptr},    {"--out-dir", nullptr},     {"--strings", nullptr},
    {"--plugin", nullptr},  {"--pick", nullptr, false}, {"--enum", nullptr, false},
};

// One subcommand: its usage after "builder", what it does for the help, the words it takes after
// its name, the options it takes (blank-separated) and those it needs.
struct SAction {
    // The word after "builder" that FindAction matches exactly, also listed by ActionNames.
    const char* name;
    const char* usage;
    // Null when the entry before it already tells this subcommand's help, as export-py shares
    // export-dv's line; BuilderCommandsUsage skips it.
    const char* summary;
    // How many words follow the name: ProblemOf wants exactly words + 1 entries in args, so
    // import's 1 means args is {"import", FILE}.
    size_t words;
    // Blank-separated options the subcommand accepts, searched by Takes; an empty list accepts
    // none.
    const char* takes;
    bool needsLayout;
    bool needsOutFile;
};

// The order here is the help's order and the order of ActionNames' list.
constexpr SAction kActions[] = {
    {"import", "import FILE",
     "imports the layout FILE (.xml, .dv or .py) into the active layer\n"
     "                    through the layout tools tool",
     1, "", false, false},
    {"export-xml", "export-xml --layout IN --out-file OUT", "imports the layout IN and exports it as XML to OUT", 0,
     "--layout --out-file", true, true},
    {"arrange", "arrange --layout IN --out-file OUT",
     "imports the layout IN, arranges it and exports it as XML to OUT", 0, "--layout --out-file", true, true},
    {"export-dv", "export-dv|export-py --layout IN --mode separate|embed|include",
     "imports the layout IN and exports it as a Dravel or Python script through\n"
     "                    the DBTestRun tool: --out-dir DIR (Dravel, separate), --out-file FILE\n"
     "                    (the script), --strings FILE (Python, separate), --plugin FILE (embed)",
     0, "--layout --mode --out-dir --out-file --strings --plugin", true, false},
    {"export-py", "export-dv|export-py --layout IN --mode separate|embed|include", nullptr, 0,
     "--layout --mode --out-dir --out-file --strings --plugin", true, false},
    {"test-run", "test-run --layout IN --mode 0|1|2",
     "imports the layout IN and test-runs it (dialog steps by --script FILE)", 0, "--layout --mode", true, false},
    {"export-cpp", "export-cpp --layout IN --out-file FILE.cpp",
     "imports the layout file and exports its C++ dialog class (FILE.cpp, FILE.h)", 0, "--layout --out-file", true,
     true},
    {"control-ids", "control-ids --layout IN [--enum]",
     "prints the layout's control-ID constants as #define lines (or the enum)", 0, "--layout --enum", true, false},
    {"renumber", "renumber --layout IN [--pick NAME...] --out-file OUT.xml",
     "renumbers the controls (from 4, or in the order picked) and exports the layout", 0,
     "--layout --pick --out-file", true, true},
    {"alerts", "alerts", "runs the alert tester on the --script steps", 0, "", false, false},
};

// Linear search by exact name; null for an unknown subcommand, which RunBuilder and BadBuilderLine
// each answer on their own.
const SAction* FindAction(const std::string& name) {
    for (const SAction& action : kActions)
        if (name == action.name) return &action;
    return nullptr;
}

// Whether the blank-separated list holds the option.
bool Takes(std::string_view list, std::string_view option) {
    // Walks the list a word at a time, each word ending at the next blank or the list's end: for
    // "--layout --mode", "--layout" is taken from 0 to 8, start moves to 9, and "--mode" runs from
    // 9 to 15. An empty list never enters the loop.
    for (size_t start = 0; start < list.size();) {
        const size_t end = std::min(list.find(' ', start), list.size());
        if (list.substr(start, end - start) == option) return true;
        start = end + 1;
    }
    return false;
}

// The complaint about the subcommand's words and options, empty when they fit it.
std::string ProblemOf(const SAction& action, const std::vector<std::string>& args, const BuilderOptions& options) {
    // args[0] is the subcommand itself, so the first surplus word is at words + 1: "import a b" is
    // refused with 'b'.
    if (args.size() > action.words + 1) return "unexpected '" + args[action.words + 1] + "'";
    if (args.size() < action.words + 1) return "needs FILE";
    // given holds every builder option seen, in command-line order, so the first one the
    // subcommand does not list is the one named.
    for (const std::string& given : options.given)
        if (!Takes(action.takes, given)) return "takes no " + given;
    // --out-file is parsed outside kOptions and never reaches given, so its use is judged by its
    // value instead.
    if (!options.outFile.empty() && !Takes(action.takes, "--out-file")) return "takes no --out-file";
    // Needed options are checked only after refused ones, so an option that does not belong is
    // reported before a missing one.
    if (action.needsLayout && options.layout.empty()) return "needs --layout IN";
    if (action.needsOutFile && options.outFile.empty()) return "needs --out-file OUT";
    return std::string();
}

// The comma-joined names of every subcommand, e.g. "import, export-xml, arrange, ...", for the
// usage of an unknown one.
std::string ActionNames() {
    std::string names;
    for (const SAction& action : kActions) names += std::string(names.empty() ? "" : ", ") + action.name;
    return names;
}

// Chooses a mode-bar button of the tool; a file button gets the path as the chooser's answer.
// False when the button raised a critical alert or its recalculations failed to drain.
bool Press(KorvaneSim::SimToolRun& run, int32_t group, const std::string& path) {
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();
    // The alert count before the press, so only the alerts this button raised are printed and
    // judged.
    const size_t before = dialogs.Alerts().size();
    // An empty path queues nothing, so a button without a chooser, such as arrange's, leaves the
    // chooser queue as it was.
    if (!path.empty()) KvhostCommand::QueueChosenPath(path);
    run.ChooseMode(group, 0);
    // The recalculations the button started are drained before its alerts are read and before
    // their failures are reported.
    KorvaneSim::GetPluginObjects().DrainRecalculations();
    bool critical = false;
    for (const KorvaneSim::SimAlert& alert : KvhostCommand::AlertsSince(before)) {
        KvhostCommand::PrintAlertLine(alert);
        critical = critical || KvhostCommand::IsCritical(alert);
    }
    // Recalculation failures are reported even after a critical alert, so both kinds of error line
    // reach the output.
    return KvhostCommand::ReportRecalculationFailures() && !critical;
}

}  // namespace

bool ParseBuilderOption(int argc, char** argv, int& i, bool (*isCommand)(std::string_view), BuilderOptions& options,
                        std::string& error) {
    std::string value;
    const KvhostCommand::OptionSpec* spec =
        KvhostCommand::TakeOption(argc, argv, i, kOptions, options.given, value, error);
    // False leaves a word that is not a builder option to the caller; an option whose value is
    // missing still answers true, with the error set.
    if (!spec || !error.empty()) return spec != nullptr;
    const std::string_view word = spec->name;
    if (word == "--pick") {
        // TakeOption takes no value for --pick; TakeNames gathers the names after it, stopping at
        // an option or the command word.
        if (!KvhostCommand::TakeNames(argc, argv, i, isCommand, options.picks)) error = "--pick needs a name";
        return true;
    }
    if (word == "--enum") {
        options.enumForm = true;
        return true;
    }
    // Every other kOptions entry takes a value and --plugin is the fall-through, so a new valued
    // option needs its own branch here.
    std::string& target = word == "--layout"    ? options.layout
                          : word == "--mode"    ? options.mode
                          : word == "--out-dir" ? options.outDir
                          : word == "--strings" ? options.strings
                                                : options.plugin;
    target = value;
    return true;
}

std::string CheckBuilderOptions(const std::string& command, const BuilderOptions& options) {
    // Nothing to check on the builder command itself or when no builder option was given.
    if (command == "builder" || options.given.empty()) return {};
    // A session takes --out-dir for its pictures.
    if (command == "session") {
        for (const std::string& given : options.given)
            if (given != "--out-dir") return given + " belongs to the builder command";
        return {};
    }
    // Only the first misplaced option is named, giving one complaint.
    return options.given.front() + " belongs to the builder command";
}

std::string BuilderCommandsUsage() {
    std::string usage;
    for (const SAction& action : kActions) {
        if (!action.summary) continue;  // told with the one before it
        usage += std::string("  builder ") + action.usage;
        // Pads a usage shorter than 10 characters out to column 20, as "  builder " is 10 wide:
        // "alerts" gets 4 blanks. A longer usage puts the summary on the next line at the same
        // 20-column indent its continuation lines use.
        usage += std::strlen(action.usage) < 10 ? std::string(10 - std::strlen(action.usage), ' ') : "\n                    ";
        usage += std::string(action.summary) + "\n";
    }
    return usage;
}

int BadBuilderLine(const std::string& action, const std::string& problem) {
    const SAction* known = FindAction(action);
    // A known subcommand gets its own usage; an unknown one gets the list of all names.
    return Error(kUsage, "builder " + action + ": " + problem + "; usage: builder " +
                            (known ? known->usage : "ACTION (" + ActionNames() + ")"));
}

int RunBuilder(KorvaneSim::SimHost& host, const std::vector<std::string>& args, const BuilderOptions& options) {
    // args[0] is read unchecked, so args must hold at least the subcommand.
    const std::string& action = args[0];
    const SAction* known = FindAction(action);
    if (!known) return BadBuilderLine(action, "no such subcommand");
    if (const std::string problem = ProblemOf(*known, args, options); !problem.empty())
        return BadBuilderLine(action, problem);
    // Dispatch comes after the shared checks, so the other files' subcommands only see words and
    // options that fit their kActions entries.
    if (IsCppBuilderCommand(action)) return RunCppBuilderCommand(host, action, options);
    if (IsScriptBuilderCommand(action)) return RunBuilderCommand(host, action, options);
    // import reads its file from args[1]; export-xml and arrange read theirs from --layout.
    const bool import = action == "import";

    const KorvaneSim::SimRegistration* registration = KvhostCommand::FindTool(host, "DBTools");
    if (!registration) return MissingBuilderTool("DBTools");
    KorvaneSim::SimExtension tool(host, registration->classID);
    KorvaneSim::SimToolRun run(tool);
    run.SetUp(false);
    // A button that failed ends the run; its critical alert or its drain's error line fails the
    // command by the exit rule, with one error line.
    if (Press(run, kImportGroup, WholePath(import ? args[1] : options.layout)) && !import &&
        (action != "arrange" || Press(run, kArrangeGroup, std::string())))
        Press(run, kExportGroup, WholePath(options.outFile));
    // Reached whichever press failed, so the tool set up above is always set down.
    run.SetDown(false);
    return kOk;
}

}  // namespace KvhostBuilder
