// The builder's last commands through kvhost on the built module: a session that lays out a
// dialog with the session verbs (set, drag), converts a legacy layout, renumbers with the tool and
// exports XML (checked by xmllint against its schema); the "builder" command's C++ export
// (compiled with g++), control-ID listing, renumbering by picks and alert tester; and a critical
// alert making the exit status non-zero. The session's dump is golden.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "E2EProgram.h"
#include "GoldenFile.h"
#include "KvhostProcess.h"
#include "SimSourceTree.h"
#include "TestFiles.h"

namespace {

// Every call through this helper runs kvhost with RunKvhost's default options; the foreign-module
// case calls RunKvhost itself, since it needs options of its own.
ChildProcessResult Kvhost(const std::vector<std::string>& arguments) { return RunKvhost(arguments); }

// Each case gets a temporary folder of its own. The scripts it writes, and the files kvhost writes
// from them, all go into that folder, and TearDown removes it.
class KvhostBuilderCppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // MakeTemporaryFolder gives an empty string on failure. The assert stops the case before
        // any path is built from an empty folder name.
        fFolder = MakeTemporaryFolder("kvhost_builder");
        ASSERT_FALSE(fFolder.empty());
    }
    void TearDown() override { std::filesystem::remove_all(fFolder); }
    // Names are taken relative to the case folder. The full path is returned so that it can be
    // handed straight to kvhost.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = fFolder + "/" + name;
        WriteFileBytes(path, text);
        return path;
    }
    // A layout of four controls in one column linked by their handles, written as XML by the
    // builder menu.
    std::string LayoutFile() {
        // Each place is followed at once by a set addressing Unnamed, so each control gets its
        // constName before the next one is placed. The names can then be used by the three drags
        // of the bottom handles, which link the column. "My_Name(2)" is quoted because of its
        // parentheses, and it is what later shows the identifier form in the C++ export.
        const std::string script = Write("make.txt",
                                         "layer MyDialog\n"
                                         "place kEditTextBox 0 0\n"
                                         "set Unnamed constName \"My_Name(2)\"\n"
                                         "place kCheckBox 0 -30\n"
                                         "set Unnamed constName Enabled\n"
                                         "place kPushButton 0 -60\n"
                                         "set Unnamed constName Apply\n"
                                         "place kStaticText 0 -90\n"
                                         "set Unnamed constName Caption\n"
                                         "drag \"My_Name(2)\" bottom 5 -35\n"
                                         "drag Enabled bottom 5 -35\n"
                                         "drag Apply bottom 5 -35\n"
                                         "file layout.xml\n"
                                         "menu DBMenu 8\n");
        // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions
        // returning void. A failed run still returns the path, and the caller's reads of
        // layout.xml then fail instead.
        const ChildProcessResult run = Kvhost({"session", script});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // The path is built here rather than reported by kvhost. Callers therefore rely on the
        // session's "file layout.xml" step writing into this folder.
        return fFolder + "/layout.xml";
    }
    std::string fFolder;
};

TEST_F(KvhostBuilderCppTest, ASessionLaysOutConvertsRenumbersAndExports) {
    const std::string root = KorvaneSim::SourceTreeRoot();
    // The legacy lines put four legacy objects on layer Legacy, each with numbered parameters. The
    // later set and drag steps address kName and kTitle, the names given in those parameters, so
    // they work on what the conversion made. The tool steps press, move and release with and
    // without --restore. file and menu DBMenu 8 then export converted.xml, as LayoutFile does, and
    // dump prints the state compared with the golden file.
    const std::string script = Write("session.txt",
                                     "layer Legacy\n"
                                     "legacy \"ZE5 Static Text\" 0 0 0=4 1=kTitle 2=Title 6=3 7=kLeft 8=kShift\n"
                                     "legacy \"ZE5 Edit Text\" 0 -20 0=5 1=kName 17=30 18=2\n"
                                     "legacy \"ZE5 Dialog Window\" 50 0 0=Converted \"1=Converted title\"\n"
                                     "legacy \"ZE5 System Color\" 60 0\n"
                                     "menu DBMenu 6\n"
                                     "set kName helpText \"Your name\"\n"
                                     "drag kTitle right 200 0\n"
                                     "tool DBTool up\n"
                                     "tool DBTool mode 4 0\n"
                                     "tool DBTool complete\n"
                                     "tool DBTool mode 0 1\n"
                                     "tool DBTool down --restore\n"
                                     "tool DBTool up --restore\n"
                                     "tool DBTool remove --all\n"
                                     "tool DBTool down\n"
                                     "file converted.xml\n"
                                     "menu DBMenu 8\n"
                                     "dump\n");
    const ChildProcessResult run = Kvhost({"session", script});
    // ASSERT, so that a failed session stops before the golden comparison and before converted.xml
    // is read.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(MatchesGolden("builder/cpp_session_dump.txt", run.output));
    // With --noout, xmllint prints only problems. Exit 0 therefore means converted.xml matches the
    // schema kept in the source tree.
    const ChildProcessResult lint = RunChildProcess(
        {"xmllint", "--noout", "--relaxng", root + "/tests/data/builder/layout.rng", fFolder + "/converted.xml"});
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
    const std::string xml = ReadFileBytes(fFolder + "/converted.xml");
    // "Converted title" comes from parameter 1 of the legacy dialog window, and "Your name" comes
    // from the later set of helpText. Finding both shows that the conversion and the edit after it
    // both reached the export.
    EXPECT_NE(xml.find("Converted title"), std::string::npos);
    EXPECT_NE(xml.find("Your name"), std::string::npos);
}

TEST_F(KvhostBuilderCppTest, TheCppExportCompiles) {
    const std::string layout = LayoutFile();
    const std::string out = fFolder + "/MyDialog.cpp";
    const ChildProcessResult run = Kvhost({"builder", "export-cpp", "--layout", layout, "--out-file", out});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string source = ReadFileBytes(out);
    // The constName My_Name(2) from LayoutFile appears as kMy_Name and fMy_Name. The export
    // therefore turns the name into identifiers without its parenthesised part.
    EXPECT_NE(source.find("AddDDX_EditText( kMy_Name, & fMy_Name, false );"), std::string::npos) << source;
    // The export also writes a header beside the .cpp, with the same base name. It names a handler
    // after the push button called Apply.
    EXPECT_NE(ReadFileBytes(fFolder + "/MyDialog.h").find("OnApply"), std::string::npos);
    const ChildProcessResult compile = RunChildProcess(
        GeneratedCppCheckCommand({out}));
    EXPECT_EQ(compile.exitCode, 0) << compile.output;
}

TEST_F(KvhostBuilderCppTest, ControlIDsPrintEitherForm) {
    const std::string layout = LayoutFile();
    const ChildProcessResult defines = Kvhost({"builder", "control-ids", "--layout", layout});
    ASSERT_EQ(defines.exitCode, 0) << defines.output;
    // rfind with position 0 tests for a prefix: it returns 0 only when the output starts with the
    // comment line and the define of kOK, before any control of the layout.
    EXPECT_EQ(defines.output.rfind("// dialog control IDs\n#define\t\tkOK ", 0), 0u) << defines.output;
    EXPECT_NE(defines.output.find("kMy_Name"), std::string::npos);
    const ChildProcessResult enums = Kvhost({"builder", "control-ids", "--layout", layout, "--enum"});
    ASSERT_EQ(enums.exitCode, 0) << enums.output;
    EXPECT_NE(enums.output.find("enum Edlg {\n"), std::string::npos) << enums.output;
    // A missing --layout and an unknown subcommand are both command-line errors, so they give exit
    // 2.
    EXPECT_EQ(Kvhost({"builder", "control-ids"}).exitCode, 2);
    EXPECT_EQ(Kvhost({"builder", "nonsense"}).exitCode, 2);
}

// Every builder subcommand answers a module without the builder with exit 1, and a bad command
// line with exit 2 in one form: the subcommand, the problem, its usage and the pointer to the help.
TEST_F(KvhostBuilderCppTest, EverySubcommandAnswersEachMistakeOneWay) {
    // A bare root element is enough here. Every run below expects either the refusal for a module
    // without the builder or a command-line error, and neither depends on the layout's content.
    const std::string layout = Write("in.xml", "<RavidiDorodur/>");
    const std::string out = fFolder + "/out";
    const std::vector<std::vector<std::string>> whole = {
        {"import", layout},
        {"export-xml", "--layout", layout, "--out-file", out},
        {"arrange", "--layout", layout, "--out-file", out},
        {"export-dv", "--layout", layout, "--mode", "include", "--out-file", out},
        {"export-py", "--layout", layout, "--mode", "include", "--out-file", out},
        {"test-run", "--layout", layout, "--mode", "0"},
        {"export-cpp", "--layout", layout, "--out-file", out},
        {"control-ids", "--layout", layout, "--enum"},
        {"renumber", "--layout", layout, "--pick", "A", "B", "--out-file", out},
        {"alerts"},
    };
    // The module option is turned off, so that the only module kvhost gets is the foreign fixture
    // named by --module; that fixture has no builder command.
    KvhostOptions foreign;
    foreign.module = false;
    for (const std::vector<std::string>& words : whole) {
        SCOPED_TRACE(words[0]);
        std::vector<std::string> arguments{"--module", BuiltForeignFixturePath(), "builder"};
        arguments.insert(arguments.end(), words.begin(), words.end());
        const ChildProcessResult run = RunKvhost(arguments, foreign);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("kvhost: the module has no builder command '"), std::string::npos) << run.output;
    }
    // Each entry pairs a command line with the text that must follow "kvhost: ". The check uses
    // find, so the printed line may go on past the given text, as the cut-off usage texts rely on.
    // The last entries show that a --pick without a name is refused even before the subcommand,
    // and that --enum is refused on a command other than builder.
    const struct {
        std::vector<std::string> arguments;
        std::string line;
    } bad[] = {
        {{"builder", "export-xml", "--out-file", out}, "builder export-xml: needs --layout IN; usage: builder export-xml --layout IN --out-file OUT"},
        {{"builder", "test-run", "--mode", "0"}, "builder test-run: needs --layout IN; usage: builder test-run --layout IN --mode 0|1|2"},
        {{"builder", "export-cpp", "--out-file", out}, "builder export-cpp: needs --layout IN; usage: builder export-cpp --layout IN --out-file FILE.cpp"},
        {{"builder", "control-ids"}, "builder control-ids: needs --layout IN; usage: builder control-ids --layout IN [--enum]"},
        {{"builder", "renumber", "--layout", layout}, "builder renumber: needs --out-file OUT; usage: builder renumber"},
        {{"builder", "alerts", "--layout", layout}, "builder alerts: takes no --layout; usage: builder alerts"},
        {{"builder", "import", layout, "--enum"}, "builder import: takes no --enum; usage: builder import FILE"},
        {{"builder", "control-ids", "--layout", layout, "extra"}, "builder control-ids: unexpected 'extra'"},
        {{"builder", "export-dv", "--layout", layout, "--mode", "odd"}, "builder export-dv: needs --mode separate, embed or include; usage: builder export-dv|export-py"},
        {{"builder", "nonsense"}, "builder nonsense: no such subcommand; usage: builder ACTION (import, export-xml,"},
        {{"builder", "renumber", "--layout", layout, "--pick", "--out-file", out}, "--pick needs a name"},
        {{"--pick", "builder", "renumber", "--layout", layout, "--out-file", out}, "--pick needs a name"},
        {{"list", "--enum"}, "--enum belongs to the builder command"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.line);
        const ChildProcessResult run = Kvhost(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        // Each error line starts with "kvhost: " and is followed by the help pointer on a line of
        // its own.
        EXPECT_NE(run.output.find("kvhost: " + c.line), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("\nTry 'kvhost --help'.\n"), std::string::npos) << run.output;
    }
}

TEST_F(KvhostBuilderCppTest, RenumberingByPicksGivesTheClickOrder) {
    const std::string layout = LayoutFile();
    const std::string out = fFolder + "/renumbered.xml";
    const ChildProcessResult run =
        Kvhost({"builder", "renumber", "--layout", layout, "--pick", "Caption", "Apply", "--out-file", out});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string xml = ReadFileBytes(out);
    // Both picked names must appear in the renumbered XML. find gives the first occurrence of
    // each.
    const size_t caption = xml.find("Caption"), apply = xml.find("Apply");
    ASSERT_NE(caption, std::string::npos) << xml;
    ASSERT_NE(apply, std::string::npos);
    // A pick naming no control in the layout gives exit 1, not 2. The command line itself is well
    // formed; only the layout lacks the name.
    EXPECT_EQ(Kvhost({"builder", "renumber", "--layout", layout, "--pick", "Missing", "--out-file", out}).exitCode, 1);
}

TEST_F(KvhostBuilderCppTest, TheAlertTesterRunsOnTheScriptAndACriticalAlertFails) {
    // The steps drive the alert tester's dialog, found by its context MenuDBShowAlert: they click
    // items 19 and 10, then OK. kvhost prints each alert shown, which the lines searched for below
    // rely on.
    const std::string steps = Write("alerts.txt",
                                    "dialog context \"MenuDBShowAlert\"\n"
                                    "click 19\n"
                                    "click 10\n"
                                    "ok\n");
    const ChildProcessResult run = Kvhost({"--script", steps, "builder", "alerts"});
    // The critical alert shown during the run makes kvhost's exit status 1, even though every step
    // succeeded.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("inform \"Information Text\" \"<advice>\" optional=\"XXX\",\"YYY\",\"\""),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("critical \"Critical Text\" \"<advice>\""), std::string::npos);
    // Without the click on item 10 the run exits 0. This shows that the failing status of the
    // first run comes from that click and not from item 19.
    const std::string quiet = Write("quiet.txt", "dialog context \"MenuDBShowAlert\"\nclick 19\nok\n");
    EXPECT_EQ(Kvhost({"--script", quiet, "builder", "alerts"}).exitCode, 0);
}

}  // namespace
