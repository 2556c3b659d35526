// The README's examples of kvhost's commands, each run as written in a fresh folder that holds a
// copy of the sample files (as scripts/run.sh runs them from the source root): one example a
// command, each exiting 0 with its output and the file it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "E2EProgram.h"
#include "KvhostProcess.h"
#include "TestFiles.h"

namespace {

constexpr char kSection[] = "## One example a command\n";
constexpr char kRun[] = "    bash scripts/run.sh ";

struct Expected {
    std::vector<std::string> output;  // in what it prints
    std::string file;                 // written into the folder; empty: none
};

// What each command's example shows.
const std::map<std::string, Expected> kExpected = {
    {"reference", {{"[[Module Tools|DV:MeasureArea|MeasureArea]]\n", "[[Objects - Creation|DV:CreatePolygon|CreatePolygon]]\n"}, ""}},
    {"nodes", {{"kFormatNode(47) [Door]", "kSymDefNode(16)"}, ""}},
    {"node-data", {{"Node data: ", "  Format Record Name | Door | \n"}, ""}},
    {"sdk-ref", {{"\"SDK Interface Reference\""}, "sdk.wiki.xml"}},
    {"modules", {{"\"Loaded Modules\""}, "tools.txt"}},
    {"unit-tests", {{"Unit tests (4)\n", "UnitTest Started: Passing\n"}, ""}},
    {"help-ids", {{"Scanned files (2)\n", "Records: 3\n"}, "HelpIDs.txt"}},
    {"textures", {{"Textures (1)\n  \"brick\""}, ""}},
    {"catalog", {{"inform \"The resource catalog was built.\""}, ""}},
};

// The command word of an example: the first word that names one of the commands.
std::string CommandOf(const std::vector<std::string>& words) {
    for (const std::string& word : words)
        if (kExpected.count(word)) return word;
    return std::string();
}

// The examples of the README's section, as their words after "scripts/run.sh".
std::vector<std::vector<std::string>> Examples() {
    const std::string readme = ReadFileBytes(SourcePath("README.md"));
    const size_t start = readme.find(kSection);
    if (start == std::string::npos) return {};
    const size_t end = readme.find("\n## ", start + 1);
    std::istringstream lines(readme.substr(start, end == std::string::npos ? std::string::npos : end - start));
    std::vector<std::vector<std::string>> examples;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(kRun, 0) != 0) continue;
        std::istringstream words(line.substr(sizeof kRun - 1));
        examples.emplace_back();
        for (std::string word; words >> word;) examples.back().push_back(word);
    }
    return examples;
}

TEST(KvhostReadmeExamplesTest, EachCommandHasOneExampleAndEachRunsAsWritten) {
    const auto examples = Examples();
    std::map<std::string, int> counted;
    for (const auto& words : examples) ++counted[CommandOf(words)];
    for (const auto& [command, expected] : kExpected) EXPECT_EQ(counted[command], 1) << command;
    EXPECT_EQ(counted[""], 0) << "an example of no command the test knows";

    for (const auto& words : examples) {
        const std::string command = CommandOf(words);
        SCOPED_TRACE(command);
        const std::string folder = MakeTemporaryFolder("kvhost-readme");
        ASSERT_FALSE(folder.empty());
        std::filesystem::create_directories(folder + "/resources");
        std::filesystem::copy(SourcePath("resources/kvhost"), folder + "/resources/kvhost",
                              std::filesystem::copy_options::recursive);
        // The fixture module lies where this build put it.
        std::vector<std::string> arguments = words;
        for (std::string& word : arguments)
            if (word.rfind("build/", 0) == 0 && word.find("libQuillboxForeignFixture.so") != std::string::npos)
                word = BuiltForeignFixturePath();
        KvhostOptions options;
        options.folder = folder;
        const ChildProcessResult run = RunKvhost(arguments, options);
        EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 4000);
        const Expected& expected = kExpected.at(command);
        for (const std::string& text : expected.output)
            EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output.substr(0, 4000);
        EXPECT_EQ(run.output.find("kvhost: "), std::string::npos) << run.output.substr(0, 4000);
        if (!expected.file.empty()) {
            const std::string file = folder + "/" + expected.file;
            ASSERT_TRUE(std::filesystem::exists(file)) << file;
            EXPECT_GT(std::filesystem::file_size(file), 0u) << file;
            if (file.ends_with(".xml")) {
                EXPECT_EQ(RunTool({"xmllint", "--noout", file}), 0) << file;
            }
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

}  // namespace
