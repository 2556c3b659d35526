// kvhost's developer-utility commands on the built module with the internal-tools gate on (a
// marker in a private TMPDIR) and the fixture module's unit tests: the runner's list and report
// (golden), the catalog's alert, the saved settings read and written back, and bad input ending
// with one error line, a non-zero exit, no output file and the settings file untouched.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "E2EProgram.h"
#include "GateSandbox.h"
#include "GoldenFile.h"
#include "KvhostProcess.h"
#include "TestFiles.h"
#include "sdk/InternalToolsGate.h"

namespace {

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
    KvhostStreams Kvhost(const std::vector<std::string>& arguments) {
        std::vector<std::string> command{"--module", BuiltForeignFixturePath()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        KvhostOptions gated;
        gated.environment = {{"TMPDIR", fGate.Root()}};
        return RunKvhostStreams(command, gated);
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
    const KvhostStreams all = Kvhost({"--settings", settings, "unit-tests", "--run", "all"});
    ASSERT_EQ(all.exitCode, 0) << all.all;
    EXPECT_TRUE(MatchesGolden("kvhost/unit-tests-all.txt", all.out));
    const std::string saved = Read(settings);
    EXPECT_NE(saved.find("Passing"), std::string::npos) << saved;

    // Cancelled after the second test: the third's started line ends the report.
    const KvhostStreams cancelled = Kvhost({"unit-tests", "--run", "all", "--cancel-after", "2"});
    ASSERT_EQ(cancelled.exitCode, 0) << cancelled.all;
    EXPECT_TRUE(MatchesGolden("kvhost/unit-tests-cancel-2.txt", cancelled.out));
}

TEST_F(KvhostUtilitiesTest, CatalogShowsTheResultsMessage) {
    const KvhostStreams run = Kvhost({"catalog", "--result", "-2"});
    ASSERT_EQ(run.exitCode, 0) << run.all;
    EXPECT_NE(run.out.find("No resource library was found below the root folder."), std::string::npos) << run.out;
}

// A settings file reached through a relative link: the link stays and its target is written in
// its own folder, with the comment and empty lines and the values where they stood.
TEST_F(KvhostUtilitiesTest, SavedSettingsKeepTheirCommentsAndTheirLink) {
    std::filesystem::create_directory(InFolder("real"));
    const std::string target = InFolder("real/settings.txt");
    const std::string link = InFolder("settings.txt");
    const std::string kept = "# the team's settings\n\nOther\tkey\tvalue\n";
    std::ofstream(target, std::ios::binary) << kept;
    std::filesystem::create_symlink("real/settings.txt", link);
    const KvhostStreams run = Kvhost({"--settings", link, "unit-tests", "--run", "all"});
    ASSERT_EQ(run.exitCode, 0) << run.all;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "real/settings.txt");
    const std::string saved = Read(target);
    EXPECT_EQ(saved.rfind(kept, 0), 0u) << saved;
    EXPECT_NE(saved.find("Passing"), std::string::npos) << saved;
    // No temporary file is left in either folder.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fFolder))
        names.push_back(entry.path().lexically_relative(fFolder).string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"real", "real/settings.txt", "settings.txt"}));
    // Read again, the file is taken as it was written.
    const KvhostStreams again = Kvhost({"--settings", link, "catalog"});
    ASSERT_EQ(again.exitCode, 0) << again.all;
    EXPECT_EQ(Read(target), saved);
}

// The written settings keep the permission bits of the file they replace; a new one gets what
// creating it gives (0666 less the umask), as the other files the host writes.
TEST_F(KvhostUtilitiesTest, SavedSettingsKeepTheModeOfTheFileTheyReplace) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    enum class Name { kOne, kHardLink, kSymlinkToHardLink };
    struct Case {
        const char* name;
        int mode;  // of the file before the run; -1 for none
        mode_t expected;
        Name names = Name::kOne;
        bool refused = false;  // a read-only file: one error line, exit 1, the file as it was
    } cases[] = {
        {"private.txt", 0600, 0600},
        {"group.txt", 0664, 0664},
        {"readable.txt", 0640, 0640},
        {"new.txt", -1, static_cast<mode_t>(0666 & ~mask)},
        {"readonly.txt", 0444, 0444, Name::kOne, true},
        {"none.txt", 0, 0, Name::kOne, true},
        // Every name of the file sees what was written: the file is written in place.
        {"linked.txt", 0640, 0640, Name::kHardLink},
        {"through.txt", 0600, 0600, Name::kSymlinkToHardLink},
    };
    const std::string before = "Other\tkey\tvalue\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = InFolder(c.name);
        const std::string other = file + ".other";  // the file's second name
        if (c.mode >= 0) {
            std::ofstream(file, std::ios::binary) << before;
            ASSERT_EQ(::chmod(file.c_str(), static_cast<mode_t>(c.mode)), 0);
        }
        if (c.names != Name::kOne) {
            ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
        }
        std::string settings = file;
        if (c.names == Name::kSymlinkToHardLink) {
            settings = file + ".link";
            ASSERT_EQ(::symlink(c.name, settings.c_str()), 0);
        }
        struct stat old {};
        const bool existed = ::stat(file.c_str(), &old) == 0;
        const KvhostStreams run = Kvhost({"--settings", settings, "unit-tests", "--run", "all"});
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.expected);
        if (c.refused) {
            EXPECT_EQ(run.exitCode, 1) << run.all;
            EXPECT_EQ(run.all.find("kvhost: "), run.all.rfind("kvhost: ")) << run.all;
            EXPECT_NE(run.all.find("kvhost: the settings file '" + settings + "' is read-only"), std::string::npos)
                << run.all;
            EXPECT_EQ(Read(file), before);
            continue;
        }
        ASSERT_EQ(run.exitCode, 0) << run.all;
        EXPECT_NE(Read(file).find("Passing"), std::string::npos);
        if (c.names != Name::kOne) {
            EXPECT_EQ(info.st_ino, old.st_ino) << "the same file, not a new one under one of its names";
            EXPECT_EQ(info.st_nlink, 2u);
            EXPECT_EQ(Read(other), Read(file));
        } else if (existed) {
            EXPECT_EQ(info.st_nlink, 1u);
        }
        if (c.names == Name::kSymlinkToHardLink) {
            EXPECT_TRUE(std::filesystem::is_symlink(settings));
        }
    }
}

// help-ids over a small tree: the application folder four levels down, its "Source" three levels
// up and "IP Source" at the root; the files scanned, the host's request and the list written.
TEST_F(KvhostUtilitiesTest, HelpIdsListsTheDialogsOfTheSourceTrees) {
    const std::string application = InFolder("root/a/b/c/d");
    std::filesystem::create_directories(application);
    std::filesystem::create_directories(InFolder("root/a/Source/sub"));
    std::filesystem::create_directories(InFolder("root/IP Source"));
    std::ofstream(InFolder("root/a/Source/main.cpp"), std::ios::binary) << "int x;\n  dialog.RunLayoutDialog(\"Main\");\n";
    std::ofstream(InFolder("root/a/Source/sub/inner.h"), std::ios::binary) << "AddWhatIsThisWnd(w, \"Inner\");\n";
    std::ofstream(InFolder("root/a/Source/notes.txt"), std::ios::binary) << "RunDialog(\"NotScanned\");\n";
    std::ofstream(InFolder("root/IP Source/ip.c"), std::ios::binary) << "DisplayContextualHelp(\"Help\");\n";
    const std::string list = InFolder("HelpIDs.txt");
    const KvhostStreams run = Kvhost({"--folder", "1=" + application, "help-ids", "--out-file", list});
    ASSERT_EQ(run.exitCode, 0) << run.all;
    const std::string root = InFolder("root");
    EXPECT_EQ(run.out, "Scanned files (3)\n"
                       "  " + root + "/a/Source/main.cpp\n"
                       "  " + root + "/a/Source/sub/inner.h\n"
                       "  " + root + "/IP Source/ip.c\n"
                       "Records: 3\n"
                       "Request 522: " + list + "\n"
                       "Alerts: \"Scanning plug-ins\", \"Done\"\n");
    EXPECT_EQ(Read(list), "d_Main\t" + root + "/a/Source/main.cpp\tDialog\tLine 2:  dialog.RunLayoutDialog(\"Main\");\n"
                          "d_Inner\t" + root + "/a/Source/sub/inner.h\tSpecial\tLine 1:AddWhatIsThisWnd(w, \"Inner\");\n"
                          "d_Help\t" + root + "/IP Source/ip.c\tUnknown\tLine 1:DisplayContextualHelp(\"Help\");\n");
}

// textures create with two images of one name: the second texture gets "wall 2"; the host's calls
// and the document's textures as printed (golden, the folder as DIR).
TEST_F(KvhostUtilitiesTest, TexturesCreateNamesEachTexture) {
    std::filesystem::create_directory(InFolder("sub"));
    const std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + "picture";
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "photograph";
    std::ofstream(InFolder("wall.png"), std::ios::binary) << png;
    std::ofstream(InFolder("floor.jpg"), std::ios::binary) << jpeg;
    std::ofstream(InFolder("sub/wall.png"), std::ios::binary) << png;
    const KvhostStreams run = Kvhost({"textures", "create", InFolder("wall.png"), InFolder("floor.jpg"), InFolder("sub/wall.png")});
    ASSERT_EQ(run.exitCode, 0) << run.all;
    std::string out = run.out;
    for (size_t at = out.find(fFolder); at != std::string::npos; at = out.find(fFolder)) out.replace(at, fFolder.size(), "DIR");
    EXPECT_TRUE(MatchesGolden("kvhost/textures-create.txt", out));
    EXPECT_TRUE(std::regex_search(out, std::regex("\n  name (#[0-9]+) \"wall\" refused\n  name \\1 \"wall 2\"\n"))) << out;
    EXPECT_NE(out.find("Textures (3)\n  \"wall\" "), std::string::npos) << out;
    EXPECT_NE(out.find("\n  \"wall 2\" 510=tag3 2 512=tag7 0\n    part 1,41\n      bitmap of \"DIR/sub/wall.png\""),
              std::string::npos)
        << out;
    // reset: every texture's values and part (8, 2) again.
    const KvhostStreams reset = Kvhost({"textures", "reset"});
    ASSERT_EQ(reset.exitCode, 0) << reset.all;
    EXPECT_EQ(reset.out.rfind("Host calls (", 0), 0u) << reset.out;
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
        const KvhostStreams run = Kvhost(c.arguments);
        EXPECT_NE(run.exitCode, 0);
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
