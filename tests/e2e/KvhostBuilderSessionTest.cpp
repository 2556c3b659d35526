// One whole builder session through kvhost on the built module (tests/data/builder/e2e): controls
// placed with the placing tools and edited through their buttons, linked by their handles, given
// layout properties, arranged and renumbered; then every file the builder writes, each checked by
// the tool for its format (xmllint, the host's interpreter, python3 and pyflakes3, g++, pngcheck),
// the layout read back from XML, Dravel and Python byte for byte, and the test runs of the three
// modes. The session's output (the document, every dialog shown, the alerts) is golden. The
// README's sample (resources/kvhost/builder-sample.txt) runs as scripts/run.sh runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BuilderSessionCase.h"
#include "ChildProcess.h"
#include "GoldenFile.h"
#include "KvhostProcess.h"
#include "Sanitizers.h"
#include "SimSourceTree.h"
#include "TestFiles.h"

namespace {

class KvhostBuilderSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        fFolder = CopyBuilderSessionCase("kvhost_e2e");
        ASSERT_FALSE(fFolder.empty());
    }
    void TearDown() override { std::filesystem::remove_all(fFolder); }
    std::string Path(const std::string& name) const { return fFolder + "/" + name; }
    std::string fFolder;
};

TEST_F(KvhostBuilderSessionTest, AWholeSessionWritesEveryFileAndEachPassesItsTool) {
    KvhostOptions session;
    session.clock = kBuilderSessionClock;
    session.folder = fFolder;
    const ChildProcessResult run = RunKvhost(BuilderSessionArguments(), session);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(MatchesGolden(kBuilderSessionGolden, run.output));

    ExpectBuilderSessionFiles(fFolder);

    // Each Dravel form runs in the host's interpreter and makes the dialog.
    KvhostOptions hostAlone;
    hostAlone.module = false;
    for (const char* script : {"include.dv", "embed.dv", "separate/DialogLayout/My_Dialog.dv"}) {
        SCOPED_TRACE(script);
        const ChildProcessResult dravel = RunKvhost({"dravel", Path(script)}, hostAlone);
        EXPECT_EQ(dravel.exitCode, 0) << dravel.output;
        EXPECT_NE(dravel.output.find("{\"call\":\"CreateResizableLayout\""), std::string::npos) << dravel.output;
    }
    // The control-ID constants in both forms compile in a unit that uses them.
    for (const bool enumForm : {false, true}) {
        std::vector<std::string> arguments{"builder", "control-ids", "--layout", Path("MyDialog.xml")};
        if (enumForm) arguments.push_back("--enum");
        const ChildProcessResult ids = RunKvhost(arguments);
        ASSERT_EQ(ids.exitCode, 0) << ids.output;
        const std::string unit = Path(enumForm ? "ids_enum.cpp" : "ids_define.cpp");
        ASSERT_TRUE(WriteFileBytes(unit, ids.output + "\nint UseIDs() { return kName + kRemember + kColor + kApply; }\n"));
        if (!LeftToThePlainRun("g++ on the C++ export")) {
            const ChildProcessResult compile = RunChildProcess(
                {CxxCompiler(), "-std=c++20", "-fsyntax-only", "-Wall", "-Wextra", "-Werror", "-Wno-unused-parameter", unit});
            EXPECT_EQ(compile.exitCode, 0) << ids.output << compile.output;
        }
    }
}

// As scripts/run.sh runs it: the sample and its test run's steps copied into a fresh folder, kvhost
// started there.
TEST(KvhostBuilderSampleTest, TheReadmeSampleWritesEachFormAndThePictureOfItsTestRun) {
    const std::string folder = MakeTemporaryFolder("builder_sample");
    ASSERT_FALSE(folder.empty());
    const auto path = [&folder](const std::string& name) { return folder + "/" + name; };
    ASSERT_TRUE(WriteFileBytes(path("session.txt"), ReadFileBytes(SourcePath("resources/kvhost/builder-sample.txt"))));
    for (const char* steps : {"builder-sample-run.steps", "builder-sample-name.steps"})
        ASSERT_TRUE(WriteFileBytes(path(steps), ReadFileBytes(SourcePath(std::string("resources/kvhost/") + steps))));
    KvhostOptions there;
    there.folder = folder;
    const ChildProcessResult run = RunKvhost({"session", "session.txt"}, there);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_EQ(RunTool({"xmllint", "--noout", "--nonet", "--relaxng", SourcePath("tests/data/builder/layout.rng"),
                       path("MyDialog.xml")}),
              0);
    KvhostOptions hostAlone;
    hostAlone.module = false;
    const ChildProcessResult dravel = RunKvhost({"dravel", path("MyDialog.dv")}, hostAlone);
    EXPECT_EQ(dravel.exitCode, 0) << dravel.output;
    // Every control reaches the test run's dialog through the links.
    for (const char* call : {"CreateStaticText", "CreateEditText", "CreateCheckBox", "CreatePullDownMenu", "CreatePushButton"})
        EXPECT_NE(dravel.output.find(call), std::string::npos) << call << "\n" << dravel.output;
    EXPECT_EQ(RunTool({"python3", "-m", "py_compile", path("MyDialog.py")}), 0);
    if (!LeftToThePlainRun("g++ on the C++ export")) {
        const ChildProcessResult compile = RunChildProcess(
            GeneratedCppCheckCommand({path("MyDialog.cpp")}));
        EXPECT_EQ(compile.exitCode, 0) << compile.output;
    }
    // The layout is named, and the class after it.
    const std::string header = ReadFileBytes(path("MyDialog.h"));
    EXPECT_NE(header.find("class CMyDialog"), std::string::npos) << header;
    EXPECT_EQ(header.find("Cdlg"), std::string::npos) << header;
    const ChildProcessResult png = RunChildProcess({"pngcheck", path("MyDialog-test-run.png")});
    EXPECT_EQ(png.exitCode, 0) << png.output;
    std::filesystem::remove_all(folder);
}

}  // namespace
