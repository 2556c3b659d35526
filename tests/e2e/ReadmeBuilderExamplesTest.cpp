// The README's examples of the dialog layout builder's commands (builder, session, dialog) run as
// written, each in a fresh folder that holds the files the example names at the same relative
// paths, through the built kvhost (what scripts/run.sh starts after building); every file an
// example writes passes the tool for its format.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "KvhostProcess.h"
#include "SimSourceTree.h"
#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;

struct Example {
    std::string text;                    // as the README writes it
    std::vector<std::string> arguments;  // kvhost's, after the module
    std::string dump;                    // the "> FILE" target; empty when none
};

// The examples' command lines: "bash scripts/run.sh ARGS" in the README's indented blocks, with
// their continuation lines; the ones without arguments (the builder sample) run in their own test.
std::vector<Example> ReadmeExamples(std::string& error) {
    std::istringstream readme(ReadFileBytes(SourcePath("README.md")));
    std::vector<Example> examples;
    std::string line, command;
    while (std::getline(readme, line)) {
        if (command.empty() && !line.starts_with("    bash scripts/run.sh")) continue;
        command += line;
        if (!command.empty() && command.back() == '\\') {
            command.pop_back();
            continue;
        }
        Example example{command, {}, {}};
        std::istringstream words(command);
        command.clear();
        std::string word;
        words >> word >> word;  // bash scripts/run.sh
        while (words >> word) {
            if (word.find_first_of("\"'$;|&<`") != std::string::npos) {
                error = "an example this test cannot run as written: " + example.text;
                return {};
            }
            if (word == ">") {
                words >> example.dump;
                continue;
            }
            example.arguments.push_back(word);
        }
        if (!example.arguments.empty()) examples.push_back(example);
    }
    return examples;
}

// The command word: the first argument that is no option, options before it taking one value.
std::string CommandOf(const Example& example) {
    for (size_t i = 0; i < example.arguments.size(); ++i) {
        if (!example.arguments[i].starts_with("--")) return example.arguments[i];
        ++i;
    }
    return {};
}

std::set<fs::path> FilesBelow(const fs::path& folder) {
    std::set<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.insert(entry.path());
    return files;
}

// Each file the example wrote, checked by its format's tool.
void CheckWritten(const fs::path& file, const std::set<fs::path>& written, const Example& example, const fs::path& folder) {
    SCOPED_TRACE(file.string());
    const std::string path = file.string();
    const std::string extension = file.extension().string();
    std::vector<std::vector<std::string>> tools;
    if (extension == ".py") {
        tools = {{"python3", "-m", "py_compile", path}, {"pyflakes3", path}};
    } else if (extension == ".dv") {
        KvhostOptions hostAlone;
        hostAlone.module = false;
        const ChildProcessResult run = RunKvhost({"dravel", path}, hostAlone);
        EXPECT_EQ(run.exitCode, 0) << run.output;
    } else if (extension == ".xml") {
        tools = {{"xmllint", "--noout", "--nonet", "--relaxng", SourcePath("tests/data/builder/layout.rng"), path}};
    } else if (extension == ".cpp") {
        tools = {GeneratedCppCheckCommand({path})};
    } else if (extension == ".h") {
        // Compiled with the source that includes it.
        fs::path source = file;
        EXPECT_TRUE(written.count(source.replace_extension(".cpp"))) << "a header without its source";
    } else if (extension == ".png") {
        tools = {{"pngcheck", path}};
    } else if (!example.dump.empty() && fs::equivalent(file, folder / example.dump)) {
        EXPECT_FALSE(ReadFileBytes(path).empty());
    } else {
        ADD_FAILURE() << "no checker for what the example wrote";
    }
    for (const std::vector<std::string>& tool : tools) {
        const ChildProcessResult check = RunChildProcess(tool);
        EXPECT_EQ(check.exitCode, 0) << tool[0] << ": " << check.output;
    }
}

TEST(ReadmeBuilderExamplesTest, EachBuilderSessionAndDialogExampleWritesFilesThatPassTheirTools) {
    std::string error;
    const std::vector<Example> examples = ReadmeExamples(error);
    ASSERT_TRUE(error.empty()) << error;
    std::set<std::string> seen;
    for (const Example& example : examples) {
        const std::string command = CommandOf(example);
        if (command != "builder" && command != "session" && command != "dialog") continue;
        SCOPED_TRACE(example.text);
        seen.insert(command == "builder" ? command + " " + example.arguments[1] : command);
        const fs::path folder = MakeTemporaryFolder("readme_example");
        ASSERT_FALSE(folder.empty());
        // The files the example names, each with the rest of its folder (scripts name their siblings).
        for (const std::string& argument : example.arguments) {
            if (fs::path(argument).is_absolute() || !fs::is_regular_file(SourcePath(argument))) continue;
            const fs::path from = fs::path(SourcePath(argument)).parent_path();
            const fs::path to = folder / fs::path(argument).parent_path();
            fs::create_directories(to);
            for (const fs::directory_entry& entry : fs::directory_iterator(from))
                if (entry.is_regular_file()) fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::skip_existing);
        }
        const std::set<fs::path> inputs = FilesBelow(folder);

        KvhostOptions there;
        there.folder = folder.string();
        there.dumpFile = example.dump;
        const ChildProcessResult run = RunKvhost(example.arguments, there);
        ASSERT_EQ(run.exitCode, 0) << run.output;

        std::set<fs::path> written;
        for (const fs::path& file : FilesBelow(folder))
            if (!inputs.count(file)) written.insert(file);
        EXPECT_FALSE(written.empty()) << "the example wrote no file";
        for (const fs::path& file : written) CheckWritten(file, written, example, folder);
        fs::remove_all(folder);
    }
    // The README shows these; a test that found fewer would check less than it says.
    for (const char* expected : {"session", "dialog", "builder export-py", "builder export-dv"})
        EXPECT_TRUE(seen.count(expected)) << expected;
}

}  // namespace
