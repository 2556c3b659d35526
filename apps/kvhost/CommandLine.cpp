/*
 * Turns kvhost's words into a CommandLine, one word at a time. Each word is tried as a fixed flag,
 * then as one of kvhost's valued options, then against the reference, utility, node, builder and
 * tool option parsers in that order. A word that none of them takes becomes an unknown-option
 * error, the command word or an argument. Every word after "--", and a negative number seen after
 * the command word, skip the option chain.
 */
#include "CommandLine.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "CommandLayer.h"
#include "NodeCommands.h"
#include "ReferenceCommands.h"
#include "SimFolders.h"

namespace KvhostCommandLine {

namespace {

// A word that reads whole as a number ("-3.2", "-5", "-1e3", "-inf", "-nan"): an argument, which
// the command judges, never an option.
bool IsNumberWord(std::string_view word) {
    // strtod needs a NUL-terminated string, and a string_view need not end in one, so the word is
    // copied first.
    const std::string text(word);
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    // The word counts only if strtod consumed all of it: "-5" ends at the terminator, while "-5x"
    // stops at 'x'. The empty word is refused on its own, because there end also equals the end of
    // the text.
    return !text.empty() && end == text.c_str() + text.size();
}

// kvhost's own options that take a value (--module aside, whose complaint names a path).
constexpr KvhostCommand::OptionSpec kHostOptions[] = {
    {"--png", nullptr},    {"--dpi", nullptr},             {"--script", nullptr},
    {"--answer", nullptr}, {"--standard-folder", nullptr}, {"--out-file", nullptr},
};

// What one of kHostOptions does with its value; false with `error` for a malformed one.
bool TakeHostOption(std::string_view name, const std::string& value, CommandLine& line, std::string& error) {
    // This end pointer is shared by both strtol checks below; the parse is exact only when it
    // lands on the terminator.
    char* end = nullptr;
    if (name == "--png") {
        line.pngPath = value;
    } else if (name == "--script") {
        line.scriptPath = value;
    } else if (name == "--dpi") {
        const long dpi = std::strtol(value.c_str(), &end, 10);
        // strtol on "" gives 0 with end at the start, so *end would be '\0'; the empty check is
        // what rejects it. "300" is taken, while "0", "2001" and "72dpi" are refused.
        if (value.empty() || *end != '\0' || dpi < 1 || dpi > 2000) {
            error = "'" + value + "' is not a DPI";
            return false;
        }
        line.dpi = static_cast<int32_t>(dpi);
    } else if (name == "--answer") {
        const long answer = std::strtol(value.c_str(), &end, 10);
        // Keeping the value within int16_t's range means the cast when it is stored cannot wrap:
        // "-40000" is refused, "-1" is kept.
        if (value.empty() || *end != '\0' || answer < INT16_MIN || answer > INT16_MAX) {
            error = "'" + value + "' is not an alert answer";
            return false;
        }
        line.answers.push_back(static_cast<int16_t>(answer));
    } else if (name == "--standard-folder") {
        CommandLine::Folder folder;
        // ParseFolderOption fills the kind, flag and path. On failure, the complaint names the
        // form it expects.
        if (!KorvaneSim::ParseFolderOption(value, &folder.kind, &folder.flag, &folder.path)) {
            error = "'" + value + "' is not KIND/FLAG=DIR";
            return false;
        }
        line.standardFolders.push_back(folder);
    } else {
        // The only option left in kHostOptions is --out-file. Its value goes to both the utility
        // and builder options, and outFileGiven records that it was given.
        line.utility.outFile = line.builder.outFile = value;
        line.outFileGiven = true;
    }
    return true;
}

}  // namespace

bool Parse(int argc, char** argv, bool (*isCommand)(std::string_view), CommandLine& line, std::string& error) {
    bool commandSeen = false;
    bool optionsEnded = false;  // after "--", every word is the command word or an argument
    // Reused for every TakeOption call; it holds the value of the option just taken.
    std::string value;
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        // Only the first "--" ends the options; a later "--" is handled by the next test and
        // becomes the command word or an argument.
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
            continue;
        }
        // Before the command word, "-5" runs through the option chain and ends up as an unknown
        // option. After "--", the first word becomes the command even if it starts with '-'.
        if (optionsEnded || (commandSeen && word.starts_with("-") && IsNumberWord(word))) {
            if (commandSeen) line.args.emplace_back(word);
            else line.command = std::string(word);
            commandSeen = true;
            continue;
        }
        if (word == "--help" || word == "-h") {
            line.help = true;
        } else if (word == "--version") {
            line.version = true;
        } else if (word == "--dump-document") {
            line.dumpDocument = true;
        } else if (word == "--module") {
            // "--module" as the last word has no path to take.
            if (i + 1 >= argc) {
                error = "--module needs a path";
                return false;
            }
            // The next word is taken as the path whatever it looks like, even if it starts with
            // '-', and i steps over it.
            line.modulePaths.emplace_back(argv[++i]);
        } else if (const KvhostCommand::OptionSpec* option =
                       KvhostCommand::TakeOption(argc, argv, i, kHostOptions, line.hostOptions, value, error)) {
            // A returned spec means TakeOption recognised the word; a non-empty error then means
            // its value was refused.
            if (!error.empty() || !TakeHostOption(option->name, value, line, error)) return false;
        } else if (const int used = ParseReferenceOption(argc, argv, i, error, commandSeen ? nullptr : isCommand);
                   used != 0) {
            if (used < 0) return false;
        } else if (UtilityCommands::ParseOption(argc, argv, i, line.utility, error)) {
            if (!error.empty()) return false;
        } else if (word.starts_with("--module=")) {
            line.modulePaths.emplace_back(word.substr(std::strlen("--module=")));
        } else if (KvhostNodes::ParseOption(argc, argv, i, error)) {
            if (!error.empty()) return false;
        } else if (KvhostBuilder::ParseBuilderOption(argc, argv, i, commandSeen ? nullptr : isCommand, line.builder,
                                                     error)) {
            if (!error.empty()) return false;
        } else if (KvhostTools::ParseToolOption(argc, argv, i, line.tools, error)) {
            if (!error.empty()) return false;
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
