// kvhost's command line: the options, the command word and its arguments, as words parse into
// them. Parsing only reads the words and fills the options (the reference and node options keep
// theirs in their own files); nothing is opened, loaded or run until the command line is whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "BuilderCommands.h"
#include "NumberText.h"
#include "ToolCommands.h"
#include "UtilityCommands.h"

namespace KvhostCommandLine {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool dumpDocument = false;
    std::vector<std::string> modulePaths;
    std::string command = "list";
    std::vector<std::string> args;
    std::string scriptPath;
    std::vector<int16_t> answers;
    std::string pngPath;
    int32_t dpi = 0;
    struct Folder {
        int32_t kind = 0;
        bool flag = false;
        std::string path;
    };
    std::vector<Folder> standardFolders;
    KvhostTools::ToolOptions tools;
    UtilityCommands::Options utility;
    KvhostBuilder::BuilderOptions builder;
    bool outFileGiven = false;  // --out-file: help-ids' list file or the builder's output
    std::vector<std::string> hostOptions;  // kvhost's own options seen
};

// Options may stand anywhere; the first other word is the command, the rest its arguments. An
// option's list of names ends at the command word (a word `isCommand` answers true for), and after
// the command word a negative number is an argument, not an option. "--" ends the options: every
// word after it is the command word or an argument. False with `error` set for an unknown option
// or a malformed value.
bool Parse(int argc, char** argv, bool (*isCommand)(std::string_view), CommandLine& line, std::string& error);

}  // namespace KvhostCommandLine
