// kvhost's commands for the developer utilities: "unit-tests" (the unit-test runner over every
// loaded module's registered tests), "help-ids" (the help-ID lister into a file), "textures" (the
// two texture commands and the document's textures after them) and "catalog" (the resource catalog
// builder with the host's result). Each drives the utility's menu command through its event sink
// with a script of user events of its own, as "menu" does. A host option goes with them: the
// saved settings loaded from a file before the command and written back after it, atomically
// (--settings FILE); the host's base folders (--folder KIND[/FLAG]=DIR) are the reference
// options' (ReferenceCommands.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneSim {
class SimHost;
}

namespace UtilityCommands {

struct Options {
    std::string settingsFile;                  // --settings FILE
    std::optional<std::string> run;            // unit-tests --run all|NAME,...
    std::optional<int32_t> cancelAfter;        // unit-tests --cancel-after N
    std::string outFile;                       // help-ids --out-file FILE (kvhost takes it)
    std::optional<int32_t> result;             // catalog --result N
    std::vector<std::string> given;            // the command options seen, for the command check
};

// Takes the option at argv[i] (and its value) when it is one of these; false when it is not. A
// malformed value sets `error`.
bool ParseOption(int argc, char** argv, int& i, Options& options, std::string& error);
// Empty when the command options fit the command, else the complaint.
std::string CheckOptions(const std::string& command, const Options& options);

// After the host is made, before the module is loaded: the saved settings read from their file
// (a missing file is an empty store). Empty, or the complaint.
std::string PrepareHost(const Options& options);
// After the command: the saved settings written back to their file, through a temporary file
// beside it renamed over it, only when the command succeeded. Answers the command's result, or 1
// when the file could not be written.
int FinishHost(const Options& options, int result);

// The commands; kvhost's exit codes (0, 1, 2).
int RunUnitTests(KorvaneSim::SimHost& host, const std::vector<std::string>& args, const Options& options);
int RunHelpIDs(KorvaneSim::SimHost& host, const std::vector<std::string>& args, const Options& options);
int RunTextures(KorvaneSim::SimHost& host, const std::vector<std::string>& args, const Options& options);
int RunCatalog(KorvaneSim::SimHost& host, const std::vector<std::string>& args, const Options& options);

// The usage lines of the commands and of the options.
const char* CommandsUsage();
const char* OptionsUsage();

}  // namespace UtilityCommands
