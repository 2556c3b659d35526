// The whole builder session of tests/data/builder/e2e run inside the test program on the built
// module loaded with dlopen, as kvhost runs it: the same output, compared with the same golden
// file, and the same files, each checked by its tool. The module reads the system clock itself
// (the test-run texts of mode 1 are seeded by it), so the case runs in a child of this program
// started under faketime at the session's clock, as kvhost is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BuilderSessionCase.h"
#include "E2EProgram.h"
#include "GoldenFile.h"
#include "Session.h"
#include "SimDialogScript.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "SimHost.h"
#include "TestFiles.h"
#include <unistd.h>

#include "ChildProcess.h"

namespace {

using KorvaneSim::SimHost;

// The child's one case, registered in the child only.
class BuilderSessionChild : public ::testing::Test {
public:
    void TestBody() override;

protected:
    void SetUp() override {
        Host().Reset();
        fBlocks = Host().MainPartition()->LiveBlocks();
        std::string error;
        fModule = Host().LoadModule(BuiltModulePath(), &error);
        ASSERT_NE(fModule, nullptr) << error;
        Host().RegisterModule(fModule);
        fFolder = CopyBuilderSessionCase("module_e2e");
        ASSERT_FALSE(fFolder.empty());
        fWasIn = std::filesystem::current_path();
        // Pictures and snapshots are written relative to the current folder, as in kvhost.
        std::filesystem::current_path(fFolder);
    }
    void TearDown() override {
        if (!fWasIn.empty()) std::filesystem::current_path(fWasIn);
        Host().ReleaseDefinitions();
        KorvaneSim::GetDocument().CloseAuxData();
        EXPECT_EQ(Host().LiveObjects(), 0u) << "objects the host made are still alive";
        EXPECT_EQ(Host().MainPartition()->LiveBlocks(), fBlocks) << "host partition blocks leaked";
        if (!fFolder.empty()) std::filesystem::remove_all(fFolder);
    }
    SimHost& Host() { return SimHost::Get(); }

    KorvaneSim::SimModule* fModule = nullptr;
    size_t fBlocks = 0;
    std::string fFolder;
    std::filesystem::path fWasIn;
};

void BuilderSessionChild::TestBody() {
    // kvhost's --script: the edit box's steps are the first dialog script.
    std::string error;
    auto scripts = KorvaneSim::SimDialogScript::Parse(ReadFileBytes("edit.steps"), "edit.steps", &error);
    ASSERT_TRUE(scripts.has_value()) << error;
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();
    for (auto& script : *scripts) dialogs.QueueScript(std::move(script));

    // Stdout is captured into a file of its own, so the pictures' folder is named as --out-dir does.
    ::testing::internal::CaptureStdout();
    const int result = RunBuilderSession(Host(), fModule, "session.txt", fFolder);
    std::string output = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(result, 0) << output;
    EXPECT_EQ(dialogs.QueuedScripts(), 0u);
    output += "\n" + dialogs.DumpAll();
    output += "Alerts\n" + dialogs.AlertLog();
    EXPECT_TRUE(MatchesGolden(kBuilderSessionGolden, output));
    EXPECT_TRUE(dialogs.TakeFailures().empty());
    EXPECT_TRUE(dialogs.TakeMisuse().empty());

    ExpectBuilderSessionFiles(fFolder);
}

TEST(BuilderSessionModuleTest, TheWholeSessionGivesKvhostsOutputAndFiles) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = '\0';
    const ChildProcessResult child =
        RunChildProcess({"faketime", "-f", kBuilderSessionClock, self, kGatedChildFlag, "--gtest_filter=BuilderSessionChild.*"},
                        {{"TZ", "UTC"}, {"ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0"}});
    ASSERT_TRUE(child.started);
    EXPECT_EQ(child.exitCode, 0) << child.output;
    EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos) << child.output;
}

}  // namespace

void RegisterBuilderSessionChildCase() {
    ::testing::RegisterTest("BuilderSessionChild", "TheWholeSessionOnTheLoadedModule", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> BuilderSessionChild* { return new BuilderSessionChild; });
}
