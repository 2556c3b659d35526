// kvhost run on the built module, as a user runs it.

#include <gtest/gtest.h>

#include "TestFiles.h"

#include <string>
#include <vector>

#include "ChildProcess.h"
#include "E2EProgram.h"
#include "GateSandbox.h"
#include "GoldenFile.h"

namespace {

struct KvhostRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

KvhostRun RunKvhost(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{BuiltKvhostPath()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const ChildProcessResult child = RunChildProcess(command);
    return {child.exitCode, child.output};
}

// kvhost's arguments with the built module in front.
std::vector<std::string> WithModule(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"--module", BuiltModulePath()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
}

TEST(KvhostTest, ListsTheRegistrationsByKindAndTheMenuList) {
    for (const std::vector<std::string>& arguments : {WithModule({}), WithModule({"list"})}) {
        SCOPED_TRACE(arguments.size());
        KvhostRun run = RunKvhost(arguments);
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string& out = run.output;
        EXPECT_NE(out.find("Registrations: 23\n"), std::string::npos) << out;
        EXPECT_NE(out.find("Menu commands (4)"), std::string::npos) << out;
        EXPECT_NE(out.find("Tools (16)"), std::string::npos) << out;
        EXPECT_NE(out.find("Plug-in objects (2)"), std::string::npos) << out;
        EXPECT_NE(out.find("Update support (1)\n  {B0480954-47E6-451D-A17A-15148BC664A7}\n"), std::string::npos)
            << out;
        EXPECT_NE(out.find("{2935AB3E-30CD-422B-A08E-AF76F3205F84}  Ravidi Dorodur Link\n"), std::string::npos)
            << out;
        EXPECT_NE(out.find("{78528ED9-5A7C-4FA2-84BE-249DFDAB5A27}  DBTestRun\n"), std::string::npos) << out;
        EXPECT_NE(out.find("Menu list (3)\n"
                           "  {95FCE1E5-ECAA-4499-B671-240B9DDA7073}\n"
                           "  {99C9413D-CF83-4CD6-BC88-B5A14E25686A}\n"
                           "  {7BF1A17D-8BB9-4A78-B509-43A6F58DC6B9}\n"),
                  std::string::npos)
            << out;
        EXPECT_EQ(out.find("kvhost:"), std::string::npos) << "no complaint about leaks: " << out;
    }
}

TEST(KvhostTest, DumpsTheDocumentAfterTheCommand) {
    KvhostRun run = RunKvhost(WithModule({"list", "--dump-document"}));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Header #1\n  Layer #3 \"Layer-1\" class=2 scale=1\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Class #2 \"None\""), std::string::npos) << run.output;
}

TEST(KvhostTest, RefusesAFileThatIsNotAModule) {
    KvhostRun run = RunKvhost({"--module", "/etc/hostname"});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("'/etc/hostname' is not a loadable module"), std::string::npos) << run.output;
}

TEST(KvhostTest, CommandLineMistakesAreUsageErrors) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"list"}, "no module given"},
        {WithModule({"frobnicate"}), "unknown command 'frobnicate'"},
        {WithModule({"list", "extra"}), "usage: kvhost --module PATH list"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--module"}, "--module needs a path"},
        {WithModule({"--standard-folder"}), "--standard-folder needs a value"},
        {WithModule({"--standard-folder", "2/3=/tmp"}), "'2/3=/tmp' is not KIND/FLAG=DIR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        KvhostRun run = RunKvhost(c.arguments);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(KvhostTest, TakesStandardFolders) {
    KvhostRun run = RunKvhost(WithModule({"--standard-folder", "2/1=/tmp/somewhere", "list"}));
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(KvhostTest, HelpAndVersion) {
    KvhostRun help = RunKvhost({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("Usage: kvhost --module PATH [--script FILE] [--answer N]... [COMMAND [ARGS...]]"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("  list"), std::string::npos) << help.output;

    KvhostRun version = RunKvhost({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("kvhost ", 0), 0u) << version.output;
}

// With a marker holding the enable token in its own TMPDIR, kvhost sees the gated rows.
TEST(KvhostTest, ListsTwentyNineRegistrationsAndSevenMenusWithTheGateOn) {
    GateSandbox sandbox;
    sandbox.WriteMarker(InternalToolsGate::kEnableToken);
    KvhostRun run = RunKvhost(WithModule({"list"}));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Registrations: 29\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Menu commands (10)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("{6E9C496B-A92A-4AB2-9B48-51E01898A0EB}  Reset Textures\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Menu list (7)\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("kvhost:"), std::string::npos) << run.output;
}

// A menu command runs by its universal name through its event sink: enabled, then executed.
TEST(KvhostTest, RunsAMenuCommandByUniversalName) {
    struct Case {
        bool gateOn;
        std::vector<std::string> arguments;
        int status;
        std::string expected;
    };
    const Case cases[] = {
        {false, {"menu", "DBMenu", "2"}, 0, "Menu command: DBMenu  {6D55780D-8256-4D5B-8F42-126D6ECF662C}\nItem: 2\n"
                                    "Enabled: yes (3)\nExecuted: 0\n"},
        {false, {"menu", "DebugListViewEx"}, 0, "Item: 0\nEnabled: yes (3)\nExecuted: 0\n"},
        {true, {"menu", "Create Textures"}, 0, "Menu command: Create Textures"},
        {false, {"menu", "Create Textures"}, 1, "no menu command named 'Create Textures'"},
        {false, {"menu", "DBTool"}, 1, "no menu command named 'DBTool'"},
        {false, {"menu", "DBMenu", "two"}, 2, "'two' is not a menu item number"},
        {false, {"menu"}, 2, "usage: kvhost --module PATH menu NAME [ITEM]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        GateSandbox sandbox;
        sandbox.WriteMarker(c.gateOn ? InternalToolsGate::kEnableToken : InternalToolsGate::kDisableToken);
        KvhostRun run = RunKvhost(WithModule(c.arguments));
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        if (c.status != 2) {
            EXPECT_EQ(run.output.find("not handed back"), std::string::npos) << run.output;
        }
    }
}

// Every registered plug-in object class is placed, recalculated through the module's own sink,
// printed and deleted, leaving no host object, interface or partition block.
TEST(KvhostTest, PlacesEveryRegisteredPluginObject) {
    const KvhostRun list = RunKvhost(WithModule({"list"}));
    ASSERT_EQ(list.status, 0) << list.output;
    std::vector<std::string> names;
    const size_t start = list.output.find("Plug-in objects (");
    ASSERT_NE(start, std::string::npos) << list.output;
    size_t line = list.output.find('\n', start) + 1;
    while (line < list.output.size() && list.output.compare(line, 3, "  {") == 0) {
        const size_t end = list.output.find('\n', line);
        const size_t nameAt = list.output.find("}  ", line) + 3;
        names.push_back(list.output.substr(nameAt, end - nameAt));
        line = end + 1;
    }
    ASSERT_EQ(names.size(), 2u) << list.output;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const KvhostRun run = RunKvhost(WithModule({"object", name, "10", "20", "30"}));
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("Plug-in object: " + name + " at (10, 20), 30 degrees\nRecalculated: 1\n"),
                  std::string::npos) << run.output;
        EXPECT_NE(run.output.find("Parameters ("), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("Members ("), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("kvhost:"), std::string::npos) << run.output;
    }
    const KvhostRun unknown = RunKvhost(WithModule({"object", "NoSuchObject"}));
    EXPECT_EQ(unknown.status, 1) << unknown.output;
    EXPECT_NE(unknown.output.find("no plug-in object named 'NoSuchObject'"), std::string::npos) << unknown.output;
    const KvhostRun badNumber = RunKvhost(WithModule({"object", "NoSuchObject", "1", "y"}));
    EXPECT_EQ(badNumber.status, 2) << badNumber.output;
}

}  // namespace

namespace {

const std::string kDialogData = SourcePath("tests/data/dialogs/");

TEST(KvhostDialogTest, RunsALayoutWithAScriptAndPrintsItsDump) {
    KvhostRun run = RunKvhost({"--script", kDialogData + "scripts/event-order.txt", "dialog",
                               kDialogData + "Quillbox/DialogLayout/128 EventOrder.xml"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(MatchesGolden("kvhost/dialog-event-order.txt", run.output));
}

TEST(KvhostDialogTest, AFailedStepExitsOneAndABadScriptTwo) {
    KvhostRun failed = RunKvhost({"--script", kDialogData + "scripts/disabled-click.txt", "dialog",
                                  kDialogData + "disabled.xml"});
    EXPECT_EQ(failed.status, 1) << failed.output;
    EXPECT_NE(failed.output.find("disabled-click.txt:2: step 'click 7' failed: item 7 is disabled"), std::string::npos)
        << failed.output;
    const std::string bad = ::testing::TempDir() + "bad-script.txt";
    WriteFileBytes(bad, "ok\nwiggle 3\n");
    KvhostRun parse = RunKvhost({"--script", bad, "dialog", kDialogData + "disabled.xml"});
    EXPECT_EQ(parse.status, 2) << parse.output;
    EXPECT_NE(parse.output.find("line 2: unknown step 'wiggle'"), std::string::npos) << parse.output;
}

}  // namespace
