// kvhost on the built module: the session verbs that run tools and choose files (a placing tool's
// click, the layout tools' export through a chosen file), and the builder command's canned
// sessions: import, export-xml and arrange, each exiting 1 after a critical alert and leaving the
// layer as it was when the file is malformed; a layout of thousands of linked controls imported
// whole; test runs started at once, each running its own layout in a host folder of its own that
// it removes, also when an ending signal stops it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "E2EProgram.h"
#include "KvhostProcess.h"
#include "Sanitizers.h"
#include "TestFiles.h"

namespace {

class KvhostBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fFolder = MakeTemporaryFolder("kvhost_builder");
        ASSERT_FALSE(fFolder.empty());
    }
    void TearDown() override { std::filesystem::remove_all(fFolder); }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = fFolder + "/" + name;
        WriteFileBytes(path, text);
        return path;
    }
    static ChildProcessResult Kvhost(const std::vector<std::string>& args) { return RunKvhost(args); }
    static void ExpectSchemaValid(const std::string& file) {
        EXPECT_EQ(RunTool({"xmllint", "--noout", "--nonet", "--relaxng", SourcePath("tests/data/builder/layout.rng"), file}),
                  0);
    }
    std::string fFolder;
};

const char* const kLayout =
    "<RavidiDorodur><LayoutData><Name>Small</Name></LayoutData><Controls>"
    "<Control name=\"RavidiDorodurControl\" x=\"300\" y=\"-200\"><Parameter Name=\"constName\">first</Parameter>"
    "<Parameter Name=\"id\">4</Parameter></Control>"
    "<Control name=\"RavidiDorodurControl\" x=\"900\" y=\"-900\"><Parameter Name=\"type\">kPushButton</Parameter>"
    "<Parameter Name=\"constName\">second</Parameter><Parameter Name=\"id\">5</Parameter></Control>"
    "</Controls></RavidiDorodur>";

TEST_F(KvhostBuilderTest, SessionPlacesWithAToolAndExportsThroughTheLayoutTools) {
    const std::string out = fFolder + "/session.xml";
    const std::string script = Write("session.txt",
                                     "tool DBCheckBox click 10 -20\n"
                                     "tool DBCheckBox complete\n"
                                     "tool DBTools click 12 -22\n"
                                     "tool DBTools complete\n"
                                     "file " + out + "\n"
                                     "tool DBTools mode 4 0\n"
                                     "file cancel\n"
                                     "tool DBTools mode 3 0\n"
                                     "dump\n");
    const ChildProcessResult run = Kvhost({"session", script});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string xml = ReadFileBytes(out);
    EXPECT_NE(xml.find("<Parameter Name=\"type\">kCheckBox</Parameter>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("x=\"10\" y=\"-20\""), std::string::npos) << xml;
    ExpectSchemaValid(out);

    const ChildProcessResult bad = Kvhost({"session", Write("bad.txt", "tool DBTools wave\n")});
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    const ChildProcessResult unknown = Kvhost({"session", Write("unknown.txt", "tool NoSuchTool complete\n")});
    EXPECT_EQ(unknown.exitCode, 1) << unknown.output;
}

TEST_F(KvhostBuilderTest, BuilderCommandsImportExportAndArrange) {
    const std::string in = Write("small.xml", kLayout);
    const ChildProcessResult imported = Kvhost({"--dump-document", "builder", "import", in});
    ASSERT_EQ(imported.exitCode, 0) << imported.output;
    EXPECT_NE(imported.output.find("\"second\""), std::string::npos) << imported.output;

    const std::string exported = fFolder + "/exported.xml";
    const ChildProcessResult run = Kvhost({"builder", "export-xml", "--layout", in, "--out-file", exported});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectSchemaValid(exported);
    EXPECT_NE(ReadFileBytes(exported).find("x=\"900\" y=\"-900\""), std::string::npos);

    const std::string arranged = fFolder + "/arranged.xml";
    const ChildProcessResult arrange = Kvhost({"builder", "arrange", "--layout", in, "--out-file", arranged});
    ASSERT_EQ(arrange.exitCode, 0) << arrange.output;
    ExpectSchemaValid(arranged);
    const std::string text = ReadFileBytes(arranged);
    // The root goes to the origin, the control no relation reaches into the column on the left.
    EXPECT_NE(text.find("x=\"0\" y=\"0\""), std::string::npos) << text;
    EXPECT_EQ(text.find("x=\"900\""), std::string::npos) << text;
}

TEST_F(KvhostBuilderTest, MalformedFilesAlertExitOneAndLeaveTheLayer) {
    for (const std::string& bad : {std::string("<Other/>"), std::string("<RavidiDorodur><LayoutData>")}) {
        SCOPED_TRACE(bad);
        const std::string in = Write("bad.xml", bad);
        const ChildProcessResult run = Kvhost({"--dump-document", "builder", "import", in});
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("Critical: The layout could not be imported from " + in), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("\"RavidiDorodurControl\" values="), std::string::npos) << run.output;
    }
    const std::string out = fFolder + "/never.xml";
    const ChildProcessResult run =
        Kvhost({"builder", "export-xml", "--layout", Write("bad.dv", "no block"), "--out-file", out});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(Kvhost({"builder", "export-xml", "--layout", out}).exitCode, 2);
    EXPECT_EQ(Kvhost({"list", "--layout", out}).exitCode, 2);
}

// A column of `count` controls, each linked down to the next and right to the one after: every
// control's recalculation queues the two links it makes, so the drain sends nearly three times as
// many objects as were imported.
std::string LinkedColumn(int count, const std::string& title = "Column") {
    std::string xml = "<RavidiDorodur><LayoutData><Name>Column</Name><Title>" + title +
                      "</Title><OKText>OK</OKText><CancelText>Cancel</CancelText></LayoutData><Controls>";
    const auto uuid = [](int i) {
        char text[64];
        std::snprintf(text, sizeof text, "{%08d-0000-1000-8000-000000000000}", i);
        return std::string(text);
    };
    for (int i = 0; i < count; ++i) {
        xml += "<Control name=\"RavidiDorodurControl\" x=\"0\" y=\"" + std::to_string(-30 * i) + "\">";
        xml += "<Parameter Name=\"__UUID\">" + uuid(i) + "</Parameter><Parameter Name=\"constName\">c" +
               std::to_string(i) + "</Parameter><Parameter Name=\"id\">" + std::to_string(4 + i) + "</Parameter>";
        if (i + 1 < count) xml += "<Parameter Name=\"__BottomUUID\">" + uuid(i + 1) + "</Parameter>";
        if (i + 2 < count) xml += "<Parameter Name=\"__RightUUID\">" + uuid(i + 2) + "</Parameter>";
        xml += "</Control>";
    }
    return xml + "</Controls></RavidiDorodur>";
}

// A layout of more linked controls than any fixed bound on a drain imports whole through the
// builder's menu in a session and through the layout tools, with every control exported again.
TEST_F(KvhostBuilderTest, ALargeLinkedLayoutImportsWholeThroughTheMenuAndTheTools) {
    // 4,000 controls queue about 12,000 sends, past the old bound of 10,000 as well.
    const int count = LeftToThePlainRun("the 6,000-control layout (4,000 queue past the old 10,000-send bound too)") ? 4000 : 6000;
    const std::string in = Write("column.xml", LinkedColumn(count));
    const ChildProcessResult session = Kvhost({"session", Write("session.txt", "file " + in + "\nmenu DBMenu 7\n")});
    EXPECT_EQ(session.exitCode, 0) << session.output.substr(0, 2000);
    EXPECT_EQ(session.output.find("kvhost: "), std::string::npos) << session.output.substr(0, 2000);

    const std::string out = fFolder + "/column_out.xml";
    const ChildProcessResult exported = Kvhost({"builder", "export-xml", "--layout", in, "--out-file", out});
    EXPECT_EQ(exported.exitCode, 0) << exported.output.substr(0, 2000);
    EXPECT_EQ(exported.output.find("kvhost: "), std::string::npos) << exported.output.substr(0, 2000);
    const std::string xml = ReadFileBytes(out);
    const std::string control = "<Control name=\"RavidiDorodurControl\"";
    size_t controls = 0;
    for (size_t at = xml.find(control); at != std::string::npos; at = xml.find(control, at + 1)) ++controls;
    EXPECT_EQ(controls, static_cast<size_t>(count));
}

// The entries of a folder whose names start with `prefix`.
std::set<std::string> EntriesStartingWith(const std::string& folder, const std::string& prefix) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.insert(name);
    }
    return names;
}

// Each kvhost writes its test script into a host folder of its own: two test runs started at once
// each run their own layout, however their writes and reads interleave, and neither leaves its
// folder behind.
TEST_F(KvhostBuilderTest, TestRunsStartedAtOnceEachRunTheirOwnLayout) {
    const std::string titles[2] = {"Layout Alpha", "Layout Beta"};
    std::string layouts[2];
    // Enough controls that writing the script and reading it back take a while.
    for (int i = 0; i < 2; ++i) layouts[i] = Write("layout" + std::to_string(i) + ".xml", LinkedColumn(40, titles[i]));
    const std::string steps = Write("cancel.steps", "cancel\n");
    // The platform's temporary folder the children share (this program's private one).
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string temporary = tmpdir && *tmpdir ? tmpdir : "/tmp";
    const std::set<std::string> before = EntriesStartingWith(temporary, "quillbox-host-");
    // Under the sanitizers fewer rounds, each still two runs at once.
    const int rounds = LeftToThePlainRun("the rounds past the fifth: each starts the same two test runs at once again") ? 5 : 20;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        std::future<ChildProcessResult> runs[2];
        for (int i = 0; i < 2; ++i)
            runs[i] = std::async(std::launch::async, [&, i] {
                return RunKvhost({"--script", steps, "builder", "test-run", "--layout", layouts[i], "--mode", "0"});
            });
        for (int i = 0; i < 2; ++i) {
            const ChildProcessResult run = runs[i].get();
            EXPECT_EQ(run.exitCode, 0) << run.output;
            EXPECT_NE(run.output.find("\"" + titles[i] + "\""), std::string::npos) << run.output;
            EXPECT_EQ(run.output.find("\"" + titles[1 - i] + "\""), std::string::npos) << run.output;
        }
    }
    EXPECT_EQ(EntriesStartingWith(temporary, "quillbox-host-"), before);
}

// An ending signal (SIGTERM, SIGINT, SIGHUP) ends kvhost by that very signal, and its host folder
// goes with it: a test run stopped while it runs leaves nothing in the platform's temporary folder.
TEST_F(KvhostBuilderTest, AnEndingSignalEndsKvhostByItAndRemovesItsHostFolder) {
    // Enough controls that the test run is still at work once its folder is there. The sanitizers
    // slow the run down: 700 controls keep it at work there about three times as long as 2,000
    // do in the plain run, and cost far less before the folder comes.
    const int controls = LeftToThePlainRun(
        "the 2,000-control layout (700 keep the sanitized test run at work longer after its folder comes)") ? 700 : 2000;
    const std::string layout = Write("long.xml", LinkedColumn(controls, "Long"));
    const std::string steps = Write("cancel.steps", "cancel\n");
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const std::string temporary = fFolder + "/tmp" + std::to_string(signal);
        ASSERT_TRUE(std::filesystem::create_directories(temporary));
        std::vector<std::string> arguments = {BuiltKvhostPath(), "--module", BuiltModulePath(), "--script", steps,
                                              "builder", "test-run", "--layout", layout, "--mode", "0"};
        std::vector<std::string> environment = {"TMPDIR=" + temporary, "TZ=UTC"};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "TMPDIR=", 7) != 0 && std::strncmp(*e, "TZ=", 3) != 0) environment.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        // The child starts with the signals at their default and unblocked, whatever this process does.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none, ending;
        sigemptyset(&none);
        sigemptyset(&ending);
        for (const int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending, s);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &ending);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t child = 0;
        const int started = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        ASSERT_EQ(started, 0);
        // Once the folder is there, the signal.
        int status = 0;
        bool ended = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (EntriesStartingWith(temporary, "quillbox-host-").empty() && std::chrono::steady_clock::now() < deadline) {
            if (waitpid(child, &status, WNOHANG) == child) {
                ended = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!ended) {
            ASSERT_EQ(EntriesStartingWith(temporary, "quillbox-host-").size(), 1u);
            kill(child, signal);
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }
        ASSERT_FALSE(ended) << "kvhost ended before its folder was there";
        EXPECT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : 0, signal);
        EXPECT_EQ(EntriesStartingWith(temporary, "quillbox-host-"), std::set<std::string>());
    }
}

}  // namespace
