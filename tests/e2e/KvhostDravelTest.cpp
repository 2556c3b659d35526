// kvhost dravel: a script run in the host's interpreter from the command line, its dialog steps
// from --script, as a user runs it.

#include <gtest/gtest.h>

#include <string>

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

TEST(KvhostDravelTest, AFailedRunFailsTheCommand) {
    const std::string folder = MakeTemporaryFolder("kvhost-dravel");
    ASSERT_FALSE(folder.empty());
    const std::string script = folder + "/bad.dv";
    ASSERT_TRUE(WriteFileBytes(script, "PROCEDURE P;\nBEGIN\n  Missing(1)\nEND;\nRUN(P);\n"));
    const ChildProcessResult run = RunKvhost({"dravel", script}, HostAlone());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("kvhost: " + script + ":3: unknown name 'Missing'\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("kvhost: the script failed with 2\n"), std::string::npos) << run.output;
    const ChildProcessResult missing = RunKvhost({"dravel", folder + "/none.dv"}, HostAlone());
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
    RunTool({"rm", "-rf", folder});
}

}  // namespace
