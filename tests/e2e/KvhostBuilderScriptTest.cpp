// kvhost's "builder" commands on the built module: the reference layout file imported through
// the DBTestRun tool and exported as Dravel and Python scripts in each mode (golden, the time
// stamp fixed by faketime in UTC; the Python export from the same layout with Python code
// fragments), test-run in the three seed modes with the dialog's dump, relative paths taken from
// kvhost's folder, refusals answered with a non-zero exit and the alert, and texts outside the
// code page kept by every export.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "GoldenFile.h"
#include "KvhostProcess.h"
#include "Sanitizers.h"
#include "SimSourceTree.h"
#include "TestFiles.h"

namespace {

struct KvhostRun {
    int status = -1;
    std::string output;
};

class KvhostBuilderScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        fOut = MakeTemporaryFolder("kvhost-builder");
        ASSERT_FALSE(fOut.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(fOut, ignored);
    }
    KvhostRun Kvhost(const std::vector<std::string>& arguments, const char* clock = "2024-03-03 09:07:00",
                     const std::string& folder = {}) {
        std::vector<std::string> command{"--standard-folder", "2/1=" + fOut};
        command.insert(command.end(), arguments.begin(), arguments.end());
        KvhostOptions options;
        options.clock = clock;
        options.folder = folder;
        const ChildProcessResult child = RunKvhost(command, options);
        return {child.exitCode, child.output};
    }
    static std::string Layout() { return SourcePath("tests/golden/dialog_builder/export/reference_layout.xml"); }
    // The reference layout with its code fragments in Python.
    static std::string PythonLayout() { return SourcePath("tests/data/builder/python_layout.xml"); }
    std::string Out(const std::string& name) const { return fOut + "/" + name; }
    std::string fOut;
};

TEST_F(KvhostBuilderScriptTest, ExportsInEveryMode) {
    struct Case {
        const char* what;
        const char* mode;
        const char* golden;
    } cases[] = {{"export-dv", "include", "include.dv"}, {"export-py", "include", "include.py"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const std::string target = Out(c.golden);
        const bool python = std::string(c.what) == "export-py";
        const KvhostRun run =
            Kvhost({"builder", c.what, "--layout", python ? PythonLayout() : Layout(), "--mode", c.mode, "--out-file", target});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(MatchesGolden(std::string("dialog_builder/kvhost/") + c.golden, ReadFileBytes(target)));
    }
    // The Python script is Python, its fragments included.
    for (const std::vector<std::string>& tool : {std::vector<std::string>{"python3", "-m", "py_compile", Out("include.py")},
                                                 std::vector<std::string>{"pyflakes3", Out("include.py")}}) {
        const ChildProcessResult check = RunChildProcess(tool);
        EXPECT_EQ(check.exitCode, 0) << tool[0] << ": " << check.output;
    }
    // Separate: the Dravel script and its strings below the folder, the Python pair where chosen.
    KvhostRun run = Kvhost({"builder", "export-dv", "--layout", Layout(), "--mode", "separate", "--out-dir", fOut});
    ASSERT_EQ(run.status, 0) << run.output;
    // The layout file keys its strings by name.
    EXPECT_TRUE(std::filesystem::exists(Out("DialogLayout/Reference.dv")));
    EXPECT_TRUE(std::filesystem::exists(Out("Strings/Reference.kvstrings")));
    run = Kvhost({"builder", "export-py", "--layout", Layout(), "--mode", "separate", "--out-file", Out("s.py"), "--strings",
                  Out("s.kvstrings")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(Out("s.py")));
    EXPECT_TRUE(std::filesystem::exists(Out("s.kvstrings")));
}

TEST_F(KvhostBuilderScriptTest, TestRunsShowTheDialog) {
    const std::string steps = Out("cancel.steps");
    ASSERT_TRUE(WriteFileBytes(steps, "cancel\n"));
    for (const char* mode : {"0", "1"}) {
        SCOPED_TRACE(mode);
        // Mode 1 seeds with the clock's seconds: 12345 at 1970-01-01 03:25:45.
        const KvhostRun run =
            Kvhost({"builder", "test-run", "--layout", Layout(), "--mode", mode, "--script", steps}, "1970-01-01 03:25:45");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(MatchesGolden(std::string("dialog_builder/kvhost/test_run_mode") + mode + ".txt", run.output));
    }
}

// Texts outside the code page (Greek, Chinese, Japanese, an emoji) keep every character through
// import, the XML export (byte for byte on a second round), the Dravel, Python, strings and C++
// exports and the test run; each file passes its own tool.
TEST_F(KvhostBuilderScriptTest, TextsOutsideTheCodePageSurviveEveryExport) {
    const std::string title = "Titel Ω 中 é 😀", label = "Beschriftung Ω 中 é 😀 日本語", help = "ヘルプ 😀",
                      button = "押す 😀", table = "Wert 中 😀";
    const std::string layout = Out("texts.xml");
    ASSERT_TRUE(WriteFileBytes(
        layout, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RavidiDorodur><LayoutData><Name>Texts</Name><Title>" + title +
                    "</Title><OKText>日本語</OKText><ResourceRoot>Texts_kvr</ResourceRoot><ResTables><Table ID=\"12\" Name=\"Tabelle Ω\"><Values>"
                    "<Value Constant=\"kΩ\">" + table + "</Value></Values></Table></ResTables></LayoutData><Controls>"
                    "<Control name=\"RavidiDorodurControl\" x=\"0\" y=\"0\"><Parameter Name=\"constName\">first</Parameter>"
                    "<Parameter Name=\"__UUID\">{A}</Parameter><Parameter Name=\"__BottomUUID\">{B}</Parameter>"
                    "<Parameter Name=\"label\">" + label + "</Parameter><Parameter Name=\"helpText\">" + help +
                    "</Parameter><Parameter Name=\"id\">4</Parameter></Control>"
                    "<Control name=\"RavidiDorodurControl\" x=\"0\" y=\"-30\"><Parameter Name=\"type\">kPushButton</Parameter>"
                    "<Parameter Name=\"__UUID\">{B}</Parameter>"
                    "<Parameter Name=\"constName\">名前Ω</Parameter><Parameter Name=\"label\">" + button +
                    "</Parameter><Parameter Name=\"id\">5</Parameter></Control></Controls></RavidiDorodur>\n"));
    const auto expectAll = [&](const std::string& text, const std::vector<std::string>& wanted) {
        for (const std::string& w : wanted) EXPECT_NE(text.find(w), std::string::npos) << w << " in\n" << text;
    };
    // A UTF-16 strings file read as UTF-8.
    const auto wideFile = [](const std::string& path) {
        return RunChildProcess({"python3", "-c",
                                "import sys; sys.stdout.buffer.write(open(sys.argv[1], 'rb').read().decode('utf-16').encode())",
                                path},
                               {}, false)
            .output;
    };

    // XML: every text exactly, and a second round gives the same bytes.
    KvhostRun run = Kvhost({"builder", "export-xml", "--layout", layout, "--out-file", Out("once.xml")});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string once = ReadFileBytes(Out("once.xml"));
    expectAll(once, {"<Title>" + title + "</Title>", "<OKText>日本語</OKText>", "Name=\"Tabelle Ω\"",
                     "<Value Constant=\"kΩ\">" + table + "</Value>", "<Parameter Name=\"label\">" + label + "</Parameter>",
                     "<Parameter Name=\"helpText\">" + help + "</Parameter>", "<Parameter Name=\"constName\">名前Ω</Parameter>",
                     "<Parameter Name=\"label\">" + button + "</Parameter>"});
    EXPECT_EQ(RunChildProcess({"xmllint", "--noout", "--nonet", "--relaxng",
                               SourcePath("tests/data/builder/layout.rng"), Out("once.xml")})
                  .exitCode,
              0);
    run = Kvhost({"builder", "export-xml", "--layout", Out("once.xml"), "--out-file", Out("twice.xml")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ReadFileBytes(Out("twice.xml")), once);

    // Dravel, separate: the script's layout block, the strings and the table's file under its name.
    run = Kvhost({"builder", "export-dv", "--layout", layout, "--mode", "separate", "--out-dir", Out("dv")});
    ASSERT_EQ(run.status, 0) << run.output;
    expectAll(ReadFileBytes(Out("dv/DialogLayout/Texts.dv")), {title, label, help, button, table});
    expectAll(wideFile(Out("dv/Strings/Texts.kvstrings")), {"\"" + title + "\"", "\"" + label + "\"", "\"" + help + "\"",
                                                            "\"" + button + "\""});
    expectAll(wideFile(Out("dv/Strings/12 Tabelle Ω.kvstrings")), {"\"" + table + "\""});
    KvhostOptions hostAlone;
    hostAlone.module = false;
    const ChildProcessResult dravel = RunKvhost({"dravel", Out("dv/DialogLayout/Texts.dv")}, hostAlone);
    EXPECT_EQ(dravel.exitCode, 0) << dravel.output;

    // Python, separate: a UTF-8 script that compiles, and its strings.
    run = Kvhost({"builder", "export-py", "--layout", layout, "--mode", "separate", "--out-file", Out("t.py"), "--strings",
                  Out("t.kvstrings")});
    ASSERT_EQ(run.status, 0) << run.output;
    expectAll(ReadFileBytes(Out("t.py")), {title, label, help, button, table});
    EXPECT_EQ(RunChildProcess({"python3", "-m", "py_compile", Out("t.py")}).exitCode, 0);
    EXPECT_EQ(RunChildProcess({"pyflakes3", Out("t.py")}).exitCode, 0);
    expectAll(wideFile(Out("t.kvstrings")), {"\"" + title + "\"", "\"" + label + "\"", "\"" + button + "\""});

    // C++: the table's text in its comment; the identifier made of the name form compiles.
    run = Kvhost({"builder", "export-cpp", "--layout", layout, "--out-file", Out("Texts.cpp")});
    ASSERT_EQ(run.status, 0) << run.output;
    expectAll(ReadFileBytes(Out("Texts.cpp")), {table});
    if (!LeftToThePlainRun("g++ on the C++ export")) {
        const ChildProcessResult compile = RunChildProcess(
            GeneratedCppCheckCommand({Out("Texts.cpp")}));
        EXPECT_EQ(compile.exitCode, 0) << compile.output;
    }

    // The test run shows the texts.
    run = Kvhost({"builder", "test-run", "--layout", layout, "--mode", "0"});
    ASSERT_EQ(run.status, 0) << run.output;
    expectAll(run.output, {"\"" + title + "\"", "\"" + label + "\"", "\"" + help + "\"", "\"" + button + "\""});
}

TEST_F(KvhostBuilderScriptTest, RefusalsExitWithAFailure) {
    EXPECT_EQ(Kvhost({"builder", "export-dv", "--layout", Layout(), "--mode", "sideways", "--out-file", Out("x.dv")}).status, 2);
    EXPECT_EQ(Kvhost({"builder", "test-run", "--mode", "0"}).status, 2);
    EXPECT_EQ(Kvhost({"list", "--layout", Layout()}).status, 2);
    // A target that cannot be written: the critical alert, exit 1.
    std::filesystem::create_directories(Out("dir.dv"));
    const KvhostRun run = Kvhost({"builder", "export-dv", "--layout", Layout(), "--mode", "include", "--out-file", Out("dir.dv")});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Critical: "), std::string::npos) << run.output;
}

// Options never pass unread: a target the mode does not write (the separate Dravel export writes
// into a folder, every other mode a script file and, by mode, a strings or plug-in file beside it)
// and an option the subcommand never reads are a bad command line: one error line naming the
// option, the pointer to the help, exit 2, and nothing written.
TEST_F(KvhostBuilderScriptTest, OptionsTheModeDoesNotReadAreRefused) {
    const std::string dir = Out("dir"), file = Out("out.dv"), strings = Out("s.kvstrings"), plugin = Out("p.dvo");
    const std::string layout = Layout();
    const struct {
        std::vector<std::string> arguments;
        std::string line;
    } bad[] = {
        {{"export-dv", "--mode", "separate", "--out-dir", dir, "--out-file", file},
         "export-dv: --mode separate writes into the folder --out-dir and reads no --out-file"},
        {{"export-dv", "--mode", "separate", "--out-dir", dir, "--strings", strings},
         "export-dv: --mode separate writes into the folder --out-dir and reads no --strings"},
        {{"export-dv", "--mode", "separate", "--out-dir", dir, "--plugin", plugin},
         "export-dv: --mode separate writes into the folder --out-dir and reads no --plugin"},
        {{"export-dv", "--mode", "include", "--out-file", file, "--out-dir", dir},
         "export-dv: --mode include writes --out-file and reads no --out-dir"},
        {{"export-dv", "--mode", "include", "--out-file", file, "--plugin", plugin},
         "export-dv: --mode include writes --out-file and reads no --plugin"},
        {{"export-dv", "--mode", "embed", "--out-file", file, "--plugin", plugin, "--strings", strings},
         "export-dv: --mode embed writes --out-file and --plugin and reads no --strings"},
        {{"export-py", "--mode", "separate", "--out-file", file, "--strings", strings, "--out-dir", dir},
         "export-py: --mode separate writes --out-file and --strings and reads no --out-dir"},
        {{"export-py", "--mode", "separate", "--out-file", file, "--strings", strings, "--plugin", plugin},
         "export-py: --mode separate writes --out-file and --strings and reads no --plugin"},
        {{"export-py", "--mode", "embed", "--out-dir", dir, "--out-file", file, "--plugin", plugin},
         "export-py: --mode embed writes --out-file and --plugin and reads no --out-dir"},
        {{"export-py", "--mode", "include", "--out-file", file, "--strings", strings},
         "export-py: --mode include writes --out-file and reads no --strings"},
        // The refusal comes before a missing target is asked for.
        {{"export-dv", "--mode", "separate", "--out-file", file}, "export-dv: --mode separate writes into the folder --out-dir and reads no --out-file"},
        {{"test-run", "--mode", "0", "--out-dir", dir}, "test-run: takes no --out-dir"},
        {{"test-run", "--mode", "1", "--out-file", file}, "test-run: takes no --out-file"},
        {{"export-cpp", "--out-file", Out("d.cpp"), "--mode", "include"}, "export-cpp: takes no --mode"},
        {{"control-ids", "--mode", "separate"}, "control-ids: takes no --mode"},
        {{"export-xml", "--out-file", Out("x.xml"), "--out-dir", dir}, "export-xml: takes no --out-dir"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> arguments = {"builder", c.arguments[0], "--layout", layout};
        arguments.insert(arguments.end(), c.arguments.begin() + 1, c.arguments.end());
        const KvhostRun run = Kvhost(arguments);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find("kvhost: builder " + c.line + "; usage: builder "), std::string::npos) << run.output;
        size_t lines = 0;
        for (size_t at = run.output.find("kvhost: "); at != std::string::npos; at = run.output.find("kvhost: ", at + 1)) ++lines;
        EXPECT_EQ(lines, 1u) << run.output;
        EXPECT_NE(run.output.find("\nTry 'kvhost --help'.\n"), std::string::npos) << run.output;
    }
    for (const std::string& target : {dir, file, strings, plugin, Out("d.cpp"), Out("x.xml")})
        EXPECT_FALSE(std::filesystem::exists(target)) << target;
}

// A control no link reaches: the export succeeds, says once which control it leaves out, and its
// script runs in the host's interpreter without addressing that control.
TEST_F(KvhostBuilderScriptTest, AnUnlinkedControlIsReportedOnceAndTheScriptRuns) {
    const std::string layout = Out("unlinked.xml");
    const auto control = [](const char* uuid, const char* below, const char* type, const char* name, int id, int y) {
        return std::string("<Control name=\"RavidiDorodurControl\" x=\"0\" y=\"") + std::to_string(y) +
               "\"><Parameter Name=\"__UUID\">" + uuid + "</Parameter>" +
               (below[0] ? std::string("<Parameter Name=\"__BottomUUID\">") + below + "</Parameter>" : std::string()) +
               "<Parameter Name=\"type\">" + type + "</Parameter><Parameter Name=\"constName\">" + name +
               "</Parameter><Parameter Name=\"id\">" + std::to_string(id) + "</Parameter><Parameter Name=\"helpText\">Help of " +
               name + "</Parameter><Parameter Name=\"bindLeft\">kProp</Parameter></Control>";
    };
    ASSERT_TRUE(WriteFileBytes(layout, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RavidiDorodur><LayoutData><Name>Unlinked</Name>"
                                       "<ResizableWidth>TRUE</ResizableWidth></LayoutData><Controls>" +
                                           control("{A}", "{B}", "kCheckBox", "First", 4, 0) +
                                           control("{B}", "", "kPushButton", "Second", 5, -30) +
                                           control("{C}", "", "kCheckBox", "Stray", 6, -60) + "</Controls></RavidiDorodur>\n"));
    // Every export command and the test run say it once.
    const std::vector<std::vector<std::string>> commands = {
        {"export-py", "--layout", layout, "--mode", "include", "--out-file", Out("u.py")},
        {"export-cpp", "--layout", layout, "--out-file", Out("u.cpp")},
        {"test-run", "--layout", layout, "--mode", "0"},
        {"export-dv", "--layout", layout, "--mode", "include", "--out-file", Out("u.dv")}};
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command[0]);
        std::vector<std::string> arguments{"builder"};
        arguments.insert(arguments.end(), command.begin(), command.end());
        const KvhostRun run = Kvhost(arguments);
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string alert = "Alert: No link reaches these controls, so the exported scripts neither create nor address them: Stray\n";
        const size_t at = run.output.find(alert);
        EXPECT_NE(at, std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Alert: ", at + 1), std::string::npos) << run.output;
    }
    KvhostOptions hostAlone;
    hostAlone.module = false;
    const ChildProcessResult dravel = RunKvhost({"dravel", Out("u.dv")}, hostAlone);
    EXPECT_EQ(dravel.exitCode, 0) << dravel.output;
    EXPECT_NE(dravel.output.find("{\"call\":\"CreatePushButton\",\"args\":[100000,5"), std::string::npos) << dravel.output;
    EXPECT_EQ(dravel.output.find(",6,"), std::string::npos) << dravel.output;
}

// Every path a builder command takes may be relative: it is taken from the folder kvhost runs in.
TEST_F(KvhostBuilderScriptTest, RelativePathsAreTakenFromTheFolderKvhostRunsIn) {
    const std::filesystem::path layouts = std::filesystem::path(fOut) / "in";
    std::filesystem::create_directories(layouts / "out");
    std::filesystem::copy_file(Layout(), layouts / "reference.xml");
    std::filesystem::copy_file(PythonLayout(), layouts / "python.xml");
    std::filesystem::copy_file(SourcePath("tests/data/builder/e2e/plugin.dvo"), layouts / "e.dvo");
    struct Case {
        std::vector<std::string> arguments;
        std::vector<const char*> written;
    } cases[] = {
        {{"export-dv", "--layout", "reference.xml", "--mode", "include", "--out-file", "Reference.dv"}, {"Reference.dv"}},
        {{"export-dv", "--layout", "reference.xml", "--mode", "separate", "--out-dir", "out"},
         {"out/DialogLayout/Reference.dv", "out/Strings/Reference.kvstrings"}},
        {{"export-py", "--layout", "python.xml", "--mode", "include", "--out-file", "Reference.py"}, {"Reference.py"}},
        {{"export-py", "--layout", "python.xml", "--mode", "separate", "--out-file", "out/s.py", "--strings", "s.kvstrings"},
         {"out/s.py", "s.kvstrings"}},
        {{"export-py", "--layout", "python.xml", "--mode", "embed", "--out-file", "e.py", "--plugin", "e.dvo"}, {"e.py"}},
        {{"export-xml", "--layout", "reference.xml", "--out-file", "again.xml"}, {"again.xml"}},
        {{"arrange", "--layout", "reference.xml", "--out-file", "arranged.xml"}, {"arranged.xml"}},
        {{"export-cpp", "--layout", "reference.xml", "--out-file", "Reference.cpp"}, {"Reference.cpp", "Reference.h"}},
        {{"renumber", "--layout", "reference.xml", "--out-file", "renumbered.xml"}, {"renumbered.xml"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments.back());
        std::vector<std::string> arguments{"builder"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const KvhostRun run = Kvhost(arguments, "2024-03-03 09:07:00", layouts.string());
        EXPECT_EQ(run.status, 0) << run.output;
        for (const char* name : c.written) EXPECT_TRUE(std::filesystem::is_regular_file(layouts / name)) << name;
    }
    // A relative layout that is not there: the alert is printed, exit 1.
    const KvhostRun missing =
        Kvhost({"builder", "export-py", "--layout", "none.xml", "--mode", "include", "--out-file", "x.py"}, "2024-03-03 09:07:00",
               layouts.string());
    EXPECT_EQ(missing.status, 1) << missing.output;
    EXPECT_NE(missing.output.find("Critical: "), std::string::npos) << missing.output;
    EXPECT_FALSE(std::filesystem::exists(layouts / "x.py"));
}

}  // namespace
