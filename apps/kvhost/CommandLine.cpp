#include "CommandLine.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "NodeCommands.h"
#include "ReferenceCommands.h"
#include "SimFolders.h"

namespace KvhostCommandLine {

bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(out);
}

namespace {

// A word that reads whole as a number ("-3.2", "-5", "-1e3").
bool IsNumberWord(std::string_view word) {
    double ignored = 0;
    return ParseNumber(std::string(word), ignored);
}

}  // namespace

bool Parse(int argc, char** argv, bool (*isCommand)(std::string_view), CommandLine& line, std::string& error) {
    bool commandSeen = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        if (commandSeen && word.starts_with("-") && IsNumberWord(word)) {
            line.args.emplace_back(word);
            continue;
        }
        if (word == "--help" || word == "-h") {
            line.help = true;
        } else if (word == "--version") {
            line.version = true;
        } else if (word == "--dump-document") {
            line.dumpDocument = true;
        } else if (word == "--module") {
            if (i + 1 >= argc) {
                error = "--module needs a path";
                return false;
            }
            line.modulePaths.emplace_back(argv[++i]);
        } else if (word == "--png" || word == "--dpi") {
            if (i + 1 >= argc) {
                error = std::string(word) + " needs a value";
                return false;
            }
            const std::string value = argv[++i];
            if (word == "--png") {
                line.pngPath = value;
                continue;
            }
            char* end = nullptr;
            const long dpi = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || dpi < 1 || dpi > 2000) {
                error = "'" + value + "' is not a DPI";
                return false;
            }
            line.dpi = static_cast<int32_t>(dpi);
        } else if (word == "--script" || word == "--answer") {
            if (i + 1 >= argc) {
                error = std::string(word) + " needs a value";
                return false;
            }
            const std::string value = argv[++i];
            if (word == "--script") {
                line.scriptPath = value;
                continue;
            }
            char* end = nullptr;
            const long answer = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || answer < INT16_MIN || answer > INT16_MAX) {
                error = "'" + value + "' is not an alert answer";
                return false;
            }
            line.answers.push_back(static_cast<int16_t>(answer));
        } else if (word == "--standard-folder") {
            if (i + 1 >= argc) {
                error = "--standard-folder needs a value";
                return false;
            }
            CommandLine::Folder folder;
            if (!KorvaneSim::ParseFolderOption(argv[++i], &folder.kind, &folder.flag, &folder.path)) {
                error = "'" + std::string(argv[i]) + "' is not KIND/FLAG=DIR";
                return false;
            }
            line.standardFolders.push_back(folder);
        } else if (const int used = ParseReferenceOption(argc, argv, i, error, commandSeen ? nullptr : isCommand);
                   used != 0) {
            if (used < 0) return false;
        } else if (word == "--out-file") {
            if (i + 1 >= argc) {
                error = "--out-file needs a value";
                return false;
            }
            line.utility.outFile = line.builder.outFile = argv[++i];
            line.outFileGiven = true;
        } else if (UtilityCommands::ParseOption(argc, argv, i, line.utility, error)) {
            if (!error.empty()) return false;
        } else if (word.starts_with("--module=")) {
            line.modulePaths.emplace_back(word.substr(std::strlen("--module=")));
        } else if (KvhostNodes::ParseOption(word, i, argc, argv, error)) {
            if (!error.empty()) return false;
        } else if (KvhostBuilder::ParseBuilderOption(argc, argv, i, line.builder, error)) {
            if (!error.empty()) return false;
        } else if (KvhostTools::ParseToolOption(argc, argv, i, line.tools, error)) {
            if (!error.empty()) return false;
        } else if (commandSeen && line.command == "builder" && (word == "--pick" || word == "--enum")) {
            // The C++ side of the builder command reads these itself.
            line.args.emplace_back(word);
        } else if (word.starts_with("-") && word.size() > 1) {
            error = "unknown option '" + std::string(word) + "'";
            return false;
        } else if (!commandSeen) {
            line.command = std::string(word);
            commandSeen = true;
        } else {
            line.args.emplace_back(word);
        }
    }
    return true;
}

}  // namespace KvhostCommandLine
