// kvhost's "builder" command: canned sessions of the dialog layout builder on the loaded module,
// each through the layout tools tool as a user would run it. "import FILE" imports a layout (XML,
// or an exported Dravel or Python script) into the active layer; "export-xml" imports --layout IN
// and exports it again as XML to --out-file OUT; "arrange" imports --layout IN, arranges it and
// exports it to --out-file OUT. The alerts are printed; a critical one makes the exit code 1.
// RunBuilder checks every subcommand's words and options against one table before it runs it
// here or in BuilderScriptCommands.h and BuilderCppCommands.h, so each mistake has one answer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ExitRule.h"

namespace KorvaneSim { class SimHost; }

namespace KvhostBuilder {

// The options of every builder subcommand: --layout, --out-file, the script exports' --mode,
// --out-dir, --strings and --plugin (BuilderScriptCommands.h), and renumber's --pick NAME... and
// control-ids' --enum (BuilderCppCommands.h).
struct BuilderOptions {
    std::string layout, mode, outDir, outFile, strings, plugin;
    std::vector<std::string> picks;
    bool enumForm = false;
    std::vector<std::string> given;  // the options seen, for the command checks
};

// Takes the option at argv[i] (and its value) when it is one of the builder's; false when not.
// The names of --pick end at the next option and, with `isCommand`, at the command word.
bool ParseBuilderOption(int argc, char** argv, int& i, bool (*isCommand)(std::string_view), BuilderOptions& options,
                        std::string& error);
// Empty when the options fit the command, else the complaint.
std::string CheckBuilderOptions(const std::string& command, const BuilderOptions& options);
// The help's lines of every builder subcommand.
std::string BuilderCommandsUsage();

// The builder's one answer to a bad command line: "builder ACTION: PROBLEM", the subcommand's
// usage and the pointer to the help; answers 2.
int BadBuilderLine(const std::string& action, const std::string& problem);
// The builder's one answer to a module without the menu or tool a subcommand runs; answers 1.
// Inline: the C++ commands are also compiled without this file's source.
inline int MissingBuilderTool(const std::string& name) {
    return KvhostExit::Error(KvhostExit::kFailure, "the module has no builder command '" + name + "'");
}

// kvhost's exit codes: 0, 1 (a module without the builder, a critical alert or a failed step),
// 2 (a bad command line).
int RunBuilder(KorvaneSim::SimHost& host, const std::vector<std::string>& args, const BuilderOptions& options);

}  // namespace KvhostBuilder
