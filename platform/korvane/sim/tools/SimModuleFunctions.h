// Other modules' script functions, as the host meets them: a module that registers a function
// list under kModuleFunctionsCategory and answers IModuleFunctionList from a table. kvhost's
// --module-functions reads such a table from a text file, one statement a line ("#" starts a
// comment; words with blanks are quoted with "..." and the escapes \" \\ \n \t):
//
//   library "Name"                      the list's universal name (once, before any function)
//   function NAME [result] [version N] [scope N] [category TEXT] [description TEXT]
//   param NAME TYPE                     a parameter of the function above: its host type code
//
// A function "with result" gives it as its last parameter. Counts and sizes are checked before
// anything is kept: at most kMaxModuleFunctions functions, kMaxFunctionParams parameters each,
// texts of at most kMaxFunctionText bytes, numbers in the 32-bit range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace KorvaneSim {

class SimHost;
struct SimModule;

inline constexpr size_t kMaxModuleFunctions = 4096;
inline constexpr size_t kMaxFunctionParams = 64;
inline constexpr size_t kMaxFunctionText = 4096;

struct SimModuleFunction {
    std::string name, category, description;
    int32_t version = 0;
    int32_t scope = 0;
    bool result = false;
    std::vector<std::pair<std::string, int32_t>> params;  // name, host type code
};

struct SimFunctionLibrary {
    std::string name;
    std::vector<SimModuleFunction> functions;
};

// Reads the text form; false with "line N: message" in `error`.
bool ParseModuleFunctions(std::string_view text, SimFunctionLibrary& library, std::string& error);
// Reads a file of that form; false with "PATH: ..." in `error` when it cannot be read or parsed.
bool ReadModuleFunctionsFile(const std::string& path, SimFunctionLibrary& library, std::string& error);

// A module of its own (named `path`) whose one class is a function list answering `library`.
// The host keeps the library for the process.
SimModule* AttachFunctionListModule(SimHost& host, SimFunctionLibrary library, const std::string& path);
// Forgets every library attached; for a host that was reset (its modules are gone).
void ForgetFunctionListModules();

}  // namespace KorvaneSim
