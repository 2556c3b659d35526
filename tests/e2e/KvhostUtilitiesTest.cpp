// kvhost's developer-utility commands on the built module with the internal-tools gate on (a
// marker in a private TMPDIR) and the fixture module's unit tests: the runner's list and report
// (golden), the catalog's alert, the saved settings read and written back, and bad input ending
// with one error line, a non-zero exit, no output file and the settings file untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "E2EProgram.h"
#include "GateSandbox.h"
#include "GoldenFile.h"
#include "TestFiles.h"
#include "sdk/InternalToolsGate.h"

namespace {

struct KvhostRun {
    int status = -1;
    std::string out;  // stdout only
    std::string all;  // stdout and stderr
};

class KvhostUtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fGate.WriteMarker(InternalToolsGate::kEnableToken);
        fFolder = MakeTemporaryFolder("kvhost-utilities");
        ASSERT_FALSE(fFolder.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(fFolder, ignored);
    }
    KvhostRun Kvhost(const std::vector<std::string>& arguments) {
        std::vector<std::string> command{BuiltKvhostPath(), "--module", BuiltModulePath(), "--module",
                                         BuiltForeignFixturePath()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const std::vector<std::pair<std::string, std::string>> environment{{"TMPDIR", fGate.Root()}};
        const ChildProcessResult out = RunChildProcess(command, environment, false);
        const ChildProcessResult all = RunChildProcess(command, environment, true);
        return {out.exitCode, out.output, all.output};
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string InFolder(const std::string& name) const { return fFolder + "/" + name; }

    GateSandbox fGate;
    std::string fFolder;
};

TEST_F(KvhostUtilitiesTest, UnitTestsListAndReportWithTheSavedStates) {
    const std::string settings = InFolder("settings.txt");
    const KvhostRun all = Kvhost({"--settings", settings, "unit-tests", "--run", "all"});
    ASSERT_EQ(all.status, 0) << all.all;
    EXPECT_TRUE(MatchesGolden("kvhost/unit-tests-all.txt", all.out));
    const std::string saved = Read(settings);
    EXPECT_NE(saved.find("Passing"), std::string::npos) << saved;

    // Cancelled after the second test: the third's started line ends the report.
    const KvhostRun cancelled = Kvhost({"unit-tests", "--run", "all", "--cancel-after", "2"});
    ASSERT_EQ(cancelled.status, 0) << cancelled.all;
    EXPECT_TRUE(MatchesGolden("kvhost/unit-tests-cancel-2.txt", cancelled.out));
}

TEST_F(KvhostUtilitiesTest, CatalogShowsTheResultsMessage) {
    const KvhostRun run = Kvhost({"catalog", "--result", "-2"});
    ASSERT_EQ(run.status, 0) << run.all;
    EXPECT_NE(run.out.find("No resource library was found below the root folder."), std::string::npos) << run.out;
}

TEST_F(KvhostUtilitiesTest, BadInputIsOneErrorLineAndTouchesNothing) {
    const std::string settings = InFolder("kept.txt");
    const std::string kept = "Quillbox\tkey\tvalue\n";
    const std::string malformed = InFolder("malformed.txt");
    std::ofstream(settings, std::ios::binary) << kept;
    std::ofstream(malformed, std::ios::binary) << "one field only\n";
    const std::string list = InFolder("HelpIDs.txt");
    struct Case {
        std::vector<std::string> arguments;
        std::string settingsFile;
    };
    const Case cases[] = {
        {{"--settings", settings, "unit-tests", "--run", "NoSuchTest"}, settings},
        {{"--settings", settings, "unit-tests", "--cancel-after", "two"}, settings},
        {{"--settings", settings, "textures", "create", InFolder("missing.png")}, settings},
        {{"--settings", malformed, "catalog"}, malformed},
        {{"--settings", settings, "catalog", "--result", "1x"}, settings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[2] + " " + c.arguments.back());
        const std::string before = Read(c.settingsFile);
        const KvhostRun run = Kvhost(c.arguments);
        EXPECT_NE(run.status, 0);
        std::string errors = run.all;
        if (!run.out.empty()) errors.erase(errors.find(run.out), run.out.size());
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n') - (errors.find("Try 'kvhost --help'") != std::string::npos),
                  1)
            << errors;
        EXPECT_EQ(Read(c.settingsFile), before);
        EXPECT_FALSE(std::filesystem::exists(list));
    }
}

}  // namespace
