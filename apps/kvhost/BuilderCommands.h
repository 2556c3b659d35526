// kvhost's "builder" command: canned sessions of the dialog layout builder on the loaded module,
// each through the layout tools tool as a user would run it. "import FILE" imports a layout (XML,
// or an exported Dravel or Python script) into the active layer; "export-xml" imports --layout IN
// and exports it again as XML to --out-file OUT; "arrange" imports --layout IN, arranges it and
// exports it to --out-file OUT. The alerts are printed; a critical one makes the exit code 1.
#pragma once

#include <string>
#include <vector>

namespace KorvaneSim { class SimHost; }

namespace KvhostBuilder {

// The options of every builder subcommand: --layout, --out-file, and the script exports' --mode,
// --out-dir, --strings and --plugin (BuilderScriptCommands.h).
struct BuilderOptions {
    std::string layout, mode, outDir, outFile, strings, plugin;
    std::vector<std::string> given;  // the options seen, for the command check
};

// Takes the option at argv[i] (and its value) when it is one of the builder's; false when not.
bool ParseBuilderOption(int argc, char** argv, int& i, BuilderOptions& options, std::string& error);
// Empty when the options fit the command, else the complaint.
std::string CheckBuilderOptions(const std::string& command, const BuilderOptions& options);
const char* BuilderCommandsUsage();

// kvhost's exit codes: 0, 1 (a critical alert or a failed step), 2 (usage).
int RunBuilder(KorvaneSim::SimHost& host, const std::vector<std::string>& args, const BuilderOptions& options);

}  // namespace KvhostBuilder
