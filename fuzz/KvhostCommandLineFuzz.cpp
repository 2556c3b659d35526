// kvhost's command line on any words: the input split at NUL bytes and line feeds into the
// arguments after the program's name, parsed and checked against the commands as kvhost does
// before it runs anything (nothing here is run). A parse fails exactly when it says why; a line
// that parses gives a command word and arguments that are all words of the input.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine.h"
#include "NodeCommands.h"
#include "ReferenceCommands.h"

namespace {

// kvhost's command words.
bool IsCommandName(std::string_view word) {
    static constexpr std::string_view kCommands[] = {"list",    "menu",     "dialog",     "dravel",   "object",
                                                     "reference", "nodes",  "node-data",  "sdk-ref",  "modules",
                                                     "session", "unit-tests", "help-ids", "textures", "catalog",
                                                     "builder"};
    return std::find(std::begin(kCommands), std::end(kCommands), word) != std::end(kCommands);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"kvhost"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\0' || c == '\n') {
            words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (size > 0) words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    // The options parsed by the other files are theirs to keep: each input starts without them.
    ResetReferenceOptions();
    KvhostNodes::GetOptions() = KvhostNodes::Options{};
    KvhostCommandLine::CommandLine line;
    std::string error;
    const bool parsed =
        KvhostCommandLine::Parse(static_cast<int>(words.size()), argv.data(), &IsCommandName, line, error);
    if (parsed != error.empty()) std::abort();
    if (!parsed) return 0;
    const auto given = [&](const std::string& w) { return std::find(words.begin() + 1, words.end(), w) != words.end(); };
    if ((line.command != "list" && !given(line.command)) || !std::all_of(line.args.begin(), line.args.end(), given))
        std::abort();
    // The checks kvhost makes of the options against the command, before anything runs.
    KvhostNodes::CheckOptions(line.command);
    UtilityCommands::CheckOptions(line.command, line.utility);
    KvhostTools::CheckToolOptions(line.command, line.tools);
    KvhostBuilder::CheckBuilderOptions(line.command, line.builder);
    return 0;
}
