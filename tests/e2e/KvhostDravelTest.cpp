// kvhost dravel: a script run in the host's interpreter from the command line, its dialog steps
// from --script, as a user runs it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvhostProcess.h"
#include "TestFiles.h"

namespace {

// kvhost without a module; stdout alone, or both streams.
KvhostOptions HostAlone(bool withStderr = true) {
    KvhostOptions options;
    options.module = false;
    options.withStderr = withStderr;
    return options;
}

TEST(KvhostDravelTest, RunsAScriptAndPrintsItsCallsAndDialogs) {
    const ChildProcessResult run = RunKvhost({"--script", SourcePath("tests/data/script/BuilderTest.steps"), "dravel",
                                              SourcePath("fuzz/corpus/DravelParserFuzz/builder-test-run.dv")},
                                             HostAlone(false));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The same calls and dump as the in-process run of the same script (tests/platform/SimDravelTest).
    std::string expected = ReadFileBytes(SourcePath("tests/golden/script/BuilderTest.txt"));
    const size_t dialogs = expected.find("\nDialogs\n");
    ASSERT_NE(dialogs, std::string::npos);
    expected.replace(dialogs, 9, "\n");
    EXPECT_EQ(run.output, expected);
}

// A run that fails, or a script that cannot be read, fails the command.
TEST(KvhostDravelTest, AFailedRunFailsTheCommand) {
    const std::string folder = MakeTemporaryFolder("kvhost-dravel");
    ASSERT_FALSE(folder.empty());
    const std::string script = folder + "/bad.dv";
    ASSERT_TRUE(WriteFileBytes(script, "PROCEDURE P;\nBEGIN\n  Missing(1)\nEND;\nRUN(P);\n"));
    const ChildProcessResult run = RunKvhost({"dravel", script}, HostAlone());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("kvhost: " + script + ":3: unknown name 'Missing'\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("kvhost: the script failed with 2\n"), std::string::npos) << run.output;
    // A script that cannot be read to its end, a folder among them, is refused, never run as empty.
    const std::vector<std::vector<std::string>> unreadable = {
        {"dravel", folder + "/none.dv"}, {"dravel", folder}, {"--script", folder, "dravel", script}};
    for (const auto& words : unreadable) {
        SCOPED_TRACE(words[1]);
        const ChildProcessResult refused = RunKvhost(words, HostAlone());
        EXPECT_EQ(refused.exitCode, 2) << refused.output;
        EXPECT_NE(refused.output.find("kvhost: cannot read the script '" + words[1] + "'\n"), std::string::npos)
            << refused.output;
    }
    RunTool({"rm", "-rf", folder});
}

}  // namespace
