// kvhost's commands for the developer tools that run in dialogs: "sdk-ref" (the SDK interface
// reference on a header, with its wiki and C# exports) and "modules" (the module inspector's
// lists, one extension's properties, the list and icon exports). Each drives the tool's menu
// command through its event sink with a script of user events of its own, as "menu" does, and
// prints the tool's dialogs and alerts. Their options belong to them: another command refuses
// them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace KorvaneSim { class SimHost; }

namespace KvhostTools {

struct ToolOptions {
    std::string wiki;               // sdk-ref --wiki FILE
    bool interfacePage = false;     // sdk-ref --interface-page
    std::string functions;          // sdk-ref --functions all|NAME,...
    std::string cs;                 // sdk-ref --cs FILE
    int32_t kind = 0;               // modules --kind menu|param|tool|func
    std::string properties;         // modules --properties NAME
    std::string list;               // modules --list FILE
    std::string icons;              // modules --icons DIR
    std::vector<std::string> given; // the options seen, for the command check
};

// Takes the option at argv[i] (and its value) when it is one of these commands'; false when it is
// not. A malformed value sets `error`.
bool ParseToolOption(int argc, char** argv, int& i, ToolOptions& options, std::string& error);
// Empty when the options fit the command, else the complaint.
std::string CheckToolOptions(const std::string& command, const ToolOptions& options);
// The usage lines of the commands and of their options.
const char* ToolCommandsUsage();
const char* ToolOptionsUsage();

// The commands; kvhost's exit codes (0, 1, 2).
int RunSdkRef(KorvaneSim::SimHost& host, const std::vector<std::string>& args, const ToolOptions& options);
int RunModules(KorvaneSim::SimHost& host, const ToolOptions& options);

}  // namespace KvhostTools
