// kvhost's script function reference commands and the host options they use: the folders, the
// user's profile, the choosers' answers, the host version, other modules' function lists, the
// internal-tools gate and the PATH the host's script runner gives Python. kvhost.cpp only
// registers them: options go through ParseReferenceOption, take effect in ApplyReferenceOptions
// before the module loads, and `reference` runs through RunReferenceCommand.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace KorvaneSim {
class SimHost;
}

// Consumes the option at argv[i] (and its value, advancing i). Answers 1 when it was one of these
// options, 0 when it is none of them, -1 with `error` set when its value is malformed. The names
// of --select end at the next option and, with `isCommand`, at the first word it answers true for
// (the command word, when the options stand before it).
int ParseReferenceOption(int argc, char** argv, int& i, std::string& error,
                         bool (*isCommand)(std::string_view) = nullptr);

// Empty when the options given fit `command`, else the complaint (--select belongs to reference).
std::string CheckReferenceOptions(const std::string& command);

// Forgets every option parsed so far.
void ResetReferenceOptions();

// Sets up the host from the options (before the module is loaded and registered) and attaches
// the fake modules; false with `error` for a missing path or an unreadable function list.
bool ApplyReferenceOptions(KorvaneSim::SimHost& host, std::string& error);

// The option lines of kvhost's help.
void PrintReferenceOptions(FILE* out);

// reference open | reference save | reference export KIND [--select NAME...]: runs the tool's
// menu command with the dialog script of the job and prints the export's messages and the files
// written. 0 on success, 1 when an export wrote nothing or a selected name is no entry, 2 for a
// bad job; a refused export's critical alert fails it by kvhost's exit rule.
int RunReferenceCommand(KorvaneSim::SimHost& host, std::span<const std::string> args);

inline constexpr const char* kReferenceUsage =
    "reference open | save | export KIND [--select NAME...]";
inline constexpr const char* kReferenceSummary =
    "runs the script function reference tool: open (the user's dialog script),\n"
    "                    save (OK at once) or export KIND, one of code, interface, defs, html,\n"
    "                    wiki, wiki-categories, synonyms, python-out, obsolete-table; prints\n"
    "                    the export's messages and the files written";
