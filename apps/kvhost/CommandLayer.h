// kvhost's command layer, which every command file uses: the options a command file owns (taken
// from the command line by one table, and refused on another command), running a menu command
// as the host does when the user chooses it, and reading what its dialogs and alerts left. The
// exit rule itself is ExitRule.h. Header only, like the rule: the session reader and the
// builder's C++ commands are also compiled into the end-to-end program and a fuzz target.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ExitRule.h"
#include "SimChoosers.h"
#include "SimDialogs.h"
#include "SimExtensions.h"
#include "SimFiles.h"
#include "SimFolders.h"
#include "SimHost.h"
#include "SimPluginObjects.h"
#include "korvane/ModuleEntry.h"

namespace KvhostCommand {

// ---- options ------------------------------------------------------------------------------------

// One option of a command file: its name, the command it belongs to (null: every command takes
// it) and whether a value follows it.
struct OptionSpec {
    const char* name;
    const char* command;
    bool takesValue = true;
};

// Takes the word at argv[i] when it is one of `specs`, records it in `given` and, when it takes a
// value, moves i to the value and answers it in `value` ("NAME needs a value" in `error` when none
// follows). Null when the word is none of them.
inline const OptionSpec* TakeOption(int argc, char** argv, int& i, std::span<const OptionSpec> specs,
                                    std::vector<std::string>& given, std::string& value, std::string& error) {
    const std::string_view word = argv[i];
    const OptionSpec* spec = nullptr;
    for (const OptionSpec& option : specs)
        if (word == option.name) spec = &option;
    if (!spec) return nullptr;
    given.emplace_back(word);
    if (!spec->takesValue) return spec;
    if (i + 1 >= argc) {
        error = std::string(word) + " needs a value";
        return spec;
    }
    value = argv[++i];
    return spec;
}

// The names of a NAME... option, after argv[i]: every word up to the next option (or "--") and,
// with `isCommand`, up to the first word it answers true for (the command word, when the options
// stand before it), so that a command word is never taken as a name. Moves i to the last name;
// false when there is none.
inline bool TakeNames(int argc, char** argv, int& i, bool (*isCommand)(std::string_view),
                      std::vector<std::string>& names) {
    const size_t before = names.size();
    while (i + 1 < argc && argv[i + 1][0] != '-' && !(isCommand && isCommand(argv[i + 1]))) names.emplace_back(argv[++i]);
    return names.size() > before;
}

// Empty when every option given belongs to `command`, else the complaint about the first that
// belongs to another.
inline std::string MisplacedOption(const std::string& command, std::span<const OptionSpec> specs,
                                   const std::vector<std::string>& given) {
    for (const std::string& name : given)
        for (const OptionSpec& option : specs)
            if (name == option.name && option.command && command != option.command)
                return name + " belongs to '" + option.command + "', not to '" + command + "'";
    return std::string();
}

// "a,b,c" as its names, empty ones kept.
inline std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        names.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return names;
        start = comma + 1;
    }
}

// Paths handed to the host's choosers are whole, as a chooser's answers are; a relative one is
// taken from the folder kvhost was started in.
inline std::string WholePath(const std::string& path) {
    std::error_code error;
    return path.empty() ? path : std::filesystem::absolute(path, error).string();
}

// Answers the next file or folder chooser with the path made whole.
inline void QueueChosenPath(const std::string& path) { KorvaneSim::QueueChooserPath(WholePath(path)); }

// The output files a command names are each written by its run, whatever its tool says: the
// complaint "cannot write 'NAME'" for the first one the host did not put in place (a tool may let
// a failed open go without a word). Empty when each was, and when the command failed already (an
// error line, or a critical alert that the exit rule names): one line says why.
inline std::string UnwrittenOutput(std::span<const std::string> names) {
    if (KvhostExit::ErrorLines() != 0) return std::string();
    for (const KorvaneSim::SimAlert& alert : KorvaneSim::GetDialogs().Alerts())
        if (alert.kind == KorvaneSim::SimAlert::Kind::Critical) return std::string();
    const std::vector<std::string>& placed = KorvaneSim::GetFileState().placed;
    for (const std::string& name : names) {
        if (name.empty()) continue;
        const std::string whole = KorvaneSim::ResolveLexically(WholePath(name));
        if (std::find(placed.begin(), placed.end(), whole) == placed.end()) return "cannot write '" + name + "'";
    }
    return std::string();
}

// ---- menu commands and tools --------------------------------------------------------------------

// A menu command run as the host runs it when the user chooses it: asked whether it is enabled
// and, unless it is not, executed through its event sink. The dialogs it shows take the scripts
// queued before.
struct MenuCommandRun {
    const KorvaneSim::SimRegistration* registration = nullptr;  // null: no menu command of that name
    std::optional<KorvaneSim::SimExtension::MenuRun> answers;  // empty: it gives no event sink

    bool Ran() const { return answers.has_value(); }
};

inline MenuCommandRun RunMenuCommand(KorvaneSim::SimHost& host, const std::string& name, int16_t item = 0) {
    MenuCommandRun run;
    run.registration = KorvaneSim::FindMenuCommand(host, name);
    if (!run.registration) return run;
    KorvaneSim::SimExtension extension(host, run.registration->classID);
    run.answers = extension.RunMenuCommand(item);
    return run;
}

// The registered tool with that universal name; null when there is none.
inline const KorvaneSim::SimRegistration* FindTool(KorvaneSim::SimHost& host, const std::string& name) {
    for (const KorvaneSim::SimRegistration& registration : host.RegistrationsOfKind(Korvane::kKindTool))
        if (KorvaneSim::QueryUniversalName(host, registration.classID).value_or("") == name)
            return host.FindRegistration(registration.classID);
    return nullptr;
}

// Runs a menu command as the user would; the complaint about a run that did not happen, empty when
// it executed: no command of that name (`missingHint` follows the complaint), no event sink, or a
// command that answered it is disabled and so was never executed.
inline std::string ExecuteMenuCommand(KorvaneSim::SimHost& host, const std::string& name,
                                      const std::string& missingHint = std::string()) {
    const MenuCommandRun run = RunMenuCommand(host, name);
    if (!run.registration) return "no menu command named '" + name + "'" + missingHint;
    if (!run.answers) return "'" + name + "' gives no event sink";
    if (!run.answers->executeAnswer) return "'" + name + "' is disabled and did not run";
    return std::string();
}

// Runs a developer tool's menu command, which the internal-tools gate registers.
inline std::string RunToolMenuCommand(KorvaneSim::SimHost& host, const std::string& name) {
    return ExecuteMenuCommand(host, name, " (is the internal-tools gate on?)");
}

// ---- what the dialogs and alerts left -----------------------------------------------------------

// The dialogs' dumps, then the alert log under its title when there is one.
inline void PrintDialogs() {
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();
    std::printf("%s", dialogs.DumpAll().c_str());
    const std::string alerts = dialogs.AlertLog();
    if (!alerts.empty()) std::printf("Alerts\n%s", alerts.c_str());
}

// What a run's dialogs leave to check; each one found writes an error line and fails the command.
enum DialogCheck : unsigned {
    kStepFailures = 1,   // a script step that failed
    kMisuse = 2,         // the module's misuse of a dialog
    kUnusedScripts = 4,  // scripts no dialog took
    kUnusedAnswers = 8,  // answers no question took
};

inline int CheckDialogs(int result, unsigned checks) {
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();
    using KvhostExit::Error;
    if (checks & kStepFailures)
        for (const auto& failure : dialogs.TakeFailures()) result = Error(KvhostExit::kFailure, failure.ToString());
    if (checks & kMisuse)
        for (const std::string& entry : dialogs.TakeMisuse()) result = Error(KvhostExit::kFailure, "dialog misuse: " + entry);
    if ((checks & kUnusedScripts) && dialogs.QueuedScripts() != 0)
        result = Error(KvhostExit::kFailure, std::to_string(dialogs.QueuedScripts()) + " script(s) not used");
    if ((checks & kUnusedAnswers) && dialogs.QueuedAnswers() != 0)
        result = Error(KvhostExit::kFailure, std::to_string(dialogs.QueuedAnswers()) + " alert answer(s) not used");
    return result;
}

// Writes an error line for each drain of the plug-in objects' recalculations that failed since
// the last look; false when one did, so no command exits 0 on a layout half recalculated.
inline bool ReportRecalculationFailures() {
    bool none = true;
    for (const std::string& failure : KorvaneSim::GetPluginObjects().TakeFailures()) {
        KvhostExit::ErrorLine(failure);
        none = false;
    }
    return none;
}

// The alerts shown from the `from`-th on.
inline std::span<const KorvaneSim::SimAlert> AlertsSince(size_t from) {
    const std::vector<KorvaneSim::SimAlert>& alerts = KorvaneSim::GetDialogs().Alerts();
    return std::span<const KorvaneSim::SimAlert>(alerts).subspan(std::min(from, alerts.size()));
}

// The alerts from the `from`-th on, one a line as "  KIND "TEXT"" (KIND as the host's alert log
// names it): how the node commands list what a run said.
inline void PrintAlertTexts(size_t from) {
    for (const KorvaneSim::SimAlert& alert : AlertsSince(from))
        std::printf("  %s %s\n", KorvaneSim::AlertKindName(alert.kind), KorvaneSim::QuoteText(alert.text).c_str());
}

inline bool IsCritical(const KorvaneSim::SimAlert& alert) { return alert.kind == KorvaneSim::SimAlert::Kind::Critical; }

inline bool AnyCriticalAlert(size_t from) {
    for (const KorvaneSim::SimAlert& alert : AlertsSince(from))
        if (IsCritical(alert)) return true;
    return false;
}

// An alert as the layout tools' commands print it: "Critical: TEXT -- ADVICE" or "Alert: ...".
inline void PrintAlertLine(const KorvaneSim::SimAlert& alert) {
    std::printf("%s: %s%s%s\n", IsCritical(alert) ? "Critical" : "Alert", alert.text.c_str(),
                alert.advice.empty() ? "" : " -- ", alert.advice.c_str());
}

// Prints the critical alerts from the `from`-th on, after what the standard output holds; true
// when there was one.
inline bool PrintCriticalAlerts(size_t from) {
    bool critical = false;
    for (const KorvaneSim::SimAlert& alert : AlertsSince(from)) {
        if (!IsCritical(alert)) continue;
        if (!critical) std::fflush(stdout);
        critical = true;
        PrintAlertLine(alert);
    }
    return critical;
}

// Prints the critical and informing alerts from the `from`-th on (questions were answered by the
// command line), after what the standard output holds; true when one was critical.
inline bool PrintShownAlerts(size_t from) {
    std::fflush(stdout);
    bool critical = false;
    for (const KorvaneSim::SimAlert& alert : AlertsSince(from)) {
        if (alert.kind == KorvaneSim::SimAlert::Kind::Question) continue;
        PrintAlertLine(alert);
        critical = critical || IsCritical(alert);
    }
    return critical;
}

}  // namespace KvhostCommand
