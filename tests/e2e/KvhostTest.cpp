// kvhost run on the built module, as a user runs it.

#include <gtest/gtest.h>

#include "TestFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "E2EProgram.h"
#include "GateSandbox.h"
#include "GoldenFile.h"
#include "KvhostProcess.h"

namespace {

// kvhost as its arguments say, the module only where they name it (WithModule); stdout and stderr
// together.
ChildProcessResult Kvhost(const std::vector<std::string>& arguments) {
    // With module off, the argument list is exactly what each test passes, so cases that leave out
    // --module (the usage errors, `--help`, `dialog`) reach kvhost without one.
    KvhostOptions hostAlone;
    hostAlone.module = false;
    return RunKvhost(arguments, hostAlone);
}

// kvhost's arguments with the built module in front.
std::vector<std::string> WithModule(const std::vector<std::string>& arguments) {
    // The module option goes first because options end at the command word. For example,
    // WithModule({"list"}) gives {"--module", path, "list"}, and WithModule({}) gives just the two
    // module words.
    std::vector<std::string> all{"--module", BuiltModulePath()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
}

TEST(KvhostTest, ListsTheRegistrationsByKindAndTheMenuList) {
    // The same listing is expected with no command word and with "list". SCOPED_TRACE records the
    // argument count, 2 or 3, to tell the two runs apart.
    for (const std::vector<std::string>& arguments : {WithModule({}), WithModule({"list"})}) {
        SCOPED_TRACE(arguments.size());
        ChildProcessResult run = Kvhost(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string& out = run.output;
        // The total is the sum of the kinds checked below: 4 menu commands + 16 tools + 2 plug-in
        // objects + 1 update support = 23.
        EXPECT_NE(out.find("Registrations: 23\n"), std::string::npos) << out;
        EXPECT_NE(out.find("Menu commands (4)"), std::string::npos) << out;
        EXPECT_NE(out.find("Tools (16)"), std::string::npos) << out;
        EXPECT_NE(out.find("Plug-in objects (2)"), std::string::npos) << out;
        EXPECT_NE(out.find("Update support (1)\n  {B0480954-47E6-451D-A17A-15148BC664A7}\n"), std::string::npos)
            << out;
        EXPECT_NE(out.find("{2935AB3E-30CD-422B-A08E-AF76F3205F84}  Ravidi Dorodur Link\n"), std::string::npos)
            << out;
        EXPECT_NE(out.find("{78528ED9-5A7C-4FA2-84BE-249DFDAB5A27}  DBTestRun\n"), std::string::npos) << out;
        // Each menu-list entry is matched together with its two-space indent and its order, so the
        // three ids must appear consecutively under the heading.
        EXPECT_NE(out.find("Menu list (3)\n"
                           "  {95FCE1E5-ECAA-4499-B671-240B9DDA7073}\n"
                           "  {99C9413D-CF83-4CD6-BC88-B5A14E25686A}\n"
                           "  {7BF1A17D-8BB9-4A78-B509-43A6F58DC6B9}\n"),
                  std::string::npos)
            << out;
        // Every error line kvhost writes starts with "kvhost:", so finding none anywhere means the
        // run ended without a complaint.
        EXPECT_EQ(out.find("kvhost:"), std::string::npos) << "no complaint about leaks: " << out;
    }
}

TEST(KvhostTest, DumpsTheDocumentAfterTheCommand) {
    // --dump-document comes before the command word, so it is still read as an option. The dump is
    // printed after the list output.
    ChildProcessResult run = Kvhost(WithModule({"list", "--dump-document"}));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The layer line is matched whole, so its name, class, scale and the v154 field must all
    // appear on one line directly under the header.
    EXPECT_NE(run.output.find("Header #1\n  Layer #3 \"Layer-1\" class=2 scale=1 v154=s1\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Class #2 \"None\""), std::string::npos) << run.output;
}

// The object command with --dump-document prints the document while the placed object is in it:
// at (5, 6) turned 30 degrees, with its parameter record inside it; then the object goes. (A
// control object would straighten itself when it loads; the link keeps its turn.)
TEST(KvhostTest, DumpsAPlacedObjectWithItsPlaceAndRecordInsideIt) {
    // The three numbers after the name are X, Y and the angle in degrees, giving the placement (5,
    // 6) at 30 degrees.
    ChildProcessResult run = Kvhost(WithModule({"--dump-document", "object", "Ravidi Dorodur Link", "5", "6", "30"}));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The four-space indent marks the object as nested inside the layer; the lines that follow it
    // belong to the object.
    const size_t object = run.output.find("    Plugin #");
    ASSERT_NE(object, std::string::npos) << run.output;
    // The substring is cut at the next newline, so the matrix check below looks only at the
    // object's own line.
    const std::string line = run.output.substr(object, run.output.find('\n', object) - object);
    // The rotation rows are [cos sin 0; -sin cos 0] for 30 degrees: cos 30 = 0.8660254037844387,
    // and sin 30 prints as 0.49999999999999994 from double rounding. The last row holds the
    // translation (5, 6, 0).
    EXPECT_NE(line.find(" m=[0.8660254037844387 0.49999999999999994 0; -0.49999999999999994 0.8660254037844387 0; 0 0 1; 5 6 0]"), std::string::npos) << line;
    // The search starts at the object's line, so the record must follow the object, six spaces
    // deep under its aux heading.
    EXPECT_NE(run.output.find("\n      aux:\n        Record #", object), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("format=#", object), std::string::npos);
    EXPECT_NE(run.output.find("\"Ravidi Dorodur Link\" values=["), std::string::npos) << run.output;
    // When the first and last "Header #1" are at the same position, it occurs exactly once, so
    // only one dump was printed.
    EXPECT_EQ(run.output.rfind("Header #1"), run.output.find("Header #1")) << "one dump, taken before the delete";
}

// A control object placed turned at (5, 6): its recalculation straightens it onto whole units and
// draws its preview (the red id label, then the caption), which the dump shows inside the object
// before its record; the layer got its layout record.
TEST(KvhostTest, DumpsAPlacedControlWithTheMembersItsRecalculationMade) {
    ChildProcessResult run = Kvhost(WithModule({"--dump-document", "object", "RavidiDorodurControl", "5", "6", "30"}));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The control reports one recalculation and 52 parameters before its member list.
    EXPECT_NE(run.output.find("Recalculated: 1\nParameters (52)\n"), std::string::npos) << run.output;
    // Both members are type 10; the dump shows them below as the two Text lines.
    EXPECT_NE(run.output.find("Members (2)\n  type 10\n  type 10\n"), std::string::npos) << run.output;
    const size_t object = run.output.find("    Plugin #");
    ASSERT_NE(object, std::string::npos) << run.output;
    std::istringstream rest(run.output.substr(object));
    std::vector<std::string> lines;
    // The loop collects at most six lines, starting at the object's line, and stops early if the
    // output ends first; the next assertion catches a short dump.
    for (std::string line; lines.size() < 6 && std::getline(rest, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 6u) << run.output;
    EXPECT_NE(lines[0].find(" recalculated=1 "), std::string::npos) << lines[0];
    // The identity rotation, despite the requested 30 degrees, is the straightening the control's
    // recalculation does. The translation still holds (5, 6).
    EXPECT_NE(lines[0].find(" m=[1 0 0; 0 1 0; 0 0 1; 5 6 0]"), std::string::npos) << lines[0];
    // rfind(prefix, 0) == 0 is a starts-with test: the line must begin with the six-space indent
    // of a member of the object.
    EXPECT_EQ(lines[1].rfind("      Text #", 0), 0u) << lines[1];
    // The id label comes first, at (-6,6); the caption "None" follows at (0,0) on the next line.
    EXPECT_NE(lines[1].find(" \"4\" at (-6,6) "), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2].rfind("      Text #", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find(" \"None\" at (0,0) "), std::string::npos) << lines[2];
    // The six-space aux belongs to the object, and its record follows. The four-space aux two
    // lines later belongs to the layer again.
    EXPECT_EQ(lines[3], "      aux:");
    EXPECT_NE(lines[4].find("\"RavidiDorodurControl\" values=["), std::string::npos) << lines[4];
    EXPECT_NE(lines[4].find("\"kStaticText\"; \"4\"; \"Unnamed\""), std::string::npos) << lines[4];
    EXPECT_EQ(lines[5], "    aux:");
    EXPECT_NE(run.output.find("AuxRecord #", object), std::string::npos);
    // The tag is searched for across the whole output, not just below the object, since it belongs
    // to the layer's record.
    EXPECT_NE(run.output.find(" tag=1279545156 "), std::string::npos) << "the layer's layout record";
    EXPECT_EQ(run.output.rfind("Header #1"), run.output.find("Header #1")) << "one dump, taken before the delete";
}

TEST(KvhostTest, RefusesAFileThatIsNotAModule) {
    // The file exists but is not a module, so loading fails and kvhost exits with a non-zero
    // status and names the path.
    ChildProcessResult run = Kvhost({"--module", "/etc/hostname"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("'/etc/hostname' is not a loadable module"), std::string::npos) << run.output;
}

TEST(KvhostTest, CommandLineMistakesAreUsageErrors) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Each case is a command-line mistake found before any command runs. Those without WithModule
    // check the errors that appear when no module was named at all.
    const Case cases[] = {
        {{"list"}, "no module given"},
        {WithModule({"frobnicate"}), "unknown command 'frobnicate'"},
        {WithModule({"list", "extra"}), "usage: kvhost --module PATH list"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--module"}, "--module needs a path"},
        {WithModule({"--standard-folder"}), "--standard-folder needs a value"},
        {WithModule({"--standard-folder", "2/3=/tmp"}), "'2/3=/tmp' is not KIND/FLAG=DIR"},
        // --select is reference export's, and a command word is never one of its names.
        {WithModule({"--select", "reference", "export", "wiki"}), "--select needs a name"},
        {WithModule({"--select", "NoSuchEntry", "list"}), "--select belongs to 'reference', not to 'list'"},
        {WithModule({"menu", "DBMenu", "--select", "A", "B"}), "--select belongs to 'reference', not to 'menu'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ChildProcessResult run = Kvhost(c.arguments);
        // Status 2 is the usage-error status, distinct from 1, which the other tests use for a
        // command that ran and failed.
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

// One rule for a bad command line, whichever command finds it: exit 2, one error line and the
// pointer to the help, once.
TEST(KvhostTest, EveryBadCommandLinePointsToTheHelp) {
    // The cases cover different finders of the mistake: an unknown command, a menu item that is
    // not a number, a bad coordinate, an X with no Y, a nodes search, and `dravel` run without a
    // module.
    const std::vector<std::string> cases[] = {
        WithModule({"frobnicate"}),
        WithModule({"menu", "DBMenu", "x"}),
        WithModule({"object", "RavidiDorodurControl", "1", "y"}),
        WithModule({"object", "RavidiDorodurControl", "1"}),
        WithModule({"nodes", "--find", "type=999"}),
        {"dravel", "/nonexistent/script.dv"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        // The last argument labels each case in the failure trace; it differs in every case.
        SCOPED_TRACE(arguments.back());
        const ChildProcessResult run = Kvhost(arguments);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        const size_t hint = run.output.find("kvhost --help");
        EXPECT_NE(hint, std::string::npos) << run.output;
        // Searching again from just after the first hit must fail, so the pointer to the help
        // appears exactly once.
        EXPECT_EQ(run.output.find("kvhost --help", hint + 1), std::string::npos) << run.output;
    }
}

TEST(KvhostTest, TakesStandardFolders) {
    // The folder option has the same KIND/FLAG=DIR form as the '2/3=/tmp' that the usage test
    // refuses, but this value is accepted and list still exits 0.
    ChildProcessResult run = Kvhost(WithModule({"--standard-folder", "2/1=/tmp/somewhere", "list"}));
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(KvhostTest, HelpAndVersion) {
    ChildProcessResult help = Kvhost({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // The second usage form shows that `dialog` runs without --module.
    EXPECT_NE(help.output.find("Usage: kvhost --module PATH [--script FILE] [--answer N]... [--png FILE] [--dpi N] "
                               "[COMMAND [ARGS...]]\n"
                               "       kvhost [--script FILE] [--png FILE] [--dpi N] dialog PATH\n"),
              std::string::npos)
        << help.output;
    EXPECT_NE(help.output.find("  list"), std::string::npos) << help.output;
    // A usage wider than its column stands on its own line.
    EXPECT_NE(help.output.find("  object NAME [X Y [ANGLE]]\n                    places"), std::string::npos) << help.output;

    ChildProcessResult version = Kvhost({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The version text must start with "kvhost " at position 0; the rest is not checked.
    EXPECT_EQ(version.output.rfind("kvhost ", 0), 0u) << version.output;
}

// With a marker holding the enable token in its own TMPDIR, kvhost sees the gated rows.
TEST(KvhostTest, ListsTwentyNineRegistrationsAndSevenMenusWithTheGateOn) {
    // The sandbox stays alive until the end of the test, so the marker is in place while kvhost
    // runs.
    GateSandbox sandbox;
    sandbox.WriteMarker(InternalToolsGate::kEnableToken);
    ChildProcessResult run = Kvhost(WithModule({"list"}));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Six more menu commands than with the gate off: 10 + 16 + 2 + 1 = 29. The menu list grows
    // from 3 to 7.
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
    // Each case gives the expected exit status: 0 when the command ran, 1 when no menu command has
    // that name, and 2 for a usage mistake. "Create Textures" is found only with the gate on.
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
        // Each case gets a fresh sandbox and writes its marker explicitly, the disable token
        // included, so no case inherits another's gate.
        GateSandbox sandbox;
        sandbox.WriteMarker(c.gateOn ? InternalToolsGate::kEnableToken : InternalToolsGate::kDisableToken);
        ChildProcessResult run = Kvhost(WithModule(c.arguments));
        EXPECT_EQ(run.exitCode, c.status) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        // "not handed back" is checked only for runs that got past argument parsing (status 0 or
        // 1).
        if (c.status != 2) {
            EXPECT_EQ(run.output.find("not handed back"), std::string::npos) << run.output;
        }
    }
}

// Every registered plug-in object class is placed, recalculated through the module's own sink,
// printed and deleted, leaving no host object, interface or partition block.
TEST(KvhostTest, PlacesEveryRegisteredPluginObject) {
    // The object names are read from the list output, not written into the test, so every class
    // the module registers is placed.
    const ChildProcessResult list = Kvhost(WithModule({"list"}));
    ASSERT_EQ(list.exitCode, 0) << list.output;
    std::vector<std::string> names;
    const size_t start = list.output.find("Plug-in objects (");
    ASSERT_NE(start, std::string::npos) << list.output;
    // Parsing starts on the line after the "Plug-in objects (N)" heading.
    size_t line = list.output.find('\n', start) + 1;
    // Entries are lines beginning with two spaces and "{". The loop ends at the first line that
    // does not match, or at the end of the output.
    while (line < list.output.size() && list.output.compare(line, 3, "  {") == 0) {
        const size_t end = list.output.find('\n', line);
        // The name starts three characters after "}" plus two spaces. For example, "  {…}  Ravidi
        // Dorodur Link" yields "Ravidi Dorodur Link".
        const size_t nameAt = list.output.find("}  ", line) + 3;
        names.push_back(list.output.substr(nameAt, end - nameAt));
        line = end + 1;
    }
    // The count must match the "Plug-in objects (2)" heading that the list test checks.
    ASSERT_EQ(names.size(), 2u) << list.output;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Every object is placed at (10, 20) turned 30 degrees; the header line echoes these
        // values back.
        const ChildProcessResult run = Kvhost(WithModule({"object", name, "10", "20", "30"}));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Plug-in object: " + name + " at (10, 20), 30 degrees\nRecalculated: 1\n"),
                  std::string::npos) << run.output;
        EXPECT_NE(run.output.find("Parameters ("), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("Members ("), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("kvhost:"), std::string::npos) << run.output;
    }
    // An unknown name with well-formed arguments fails as a command, with exit 1.
    const ChildProcessResult unknown = Kvhost(WithModule({"object", "NoSuchObject"}));
    EXPECT_EQ(unknown.exitCode, 1) << unknown.output;
    EXPECT_NE(unknown.output.find("no plug-in object named 'NoSuchObject'"), std::string::npos) << unknown.output;
    // With a bad number as well, the status is 2, not 1: the arguments are judged before the name
    // is looked up.
    const ChildProcessResult badNumber = Kvhost(WithModule({"object", "NoSuchObject", "1", "y"}));
    EXPECT_EQ(badNumber.exitCode, 2) << badNumber.output;
}

// One exit rule for every command: a critical alert the module shows fails the command with one
// error line naming it, and the help says so.
TEST(KvhostTest, ACriticalAlertFailsEveryCommandWithOneErrorLine) {
    // Each case gets its own temporary folder; an empty path means the folder could not be made.
    const std::string folder = MakeTemporaryFolder("kvhost-exit-rule");
    ASSERT_FALSE(folder.empty());
    const std::string locked = folder + "/locked.txt";
    ASSERT_TRUE(WriteFileBytes(locked, "old"));
    // The file is made owner-read only, so the commands that are pointed at it as an output file
    // hit the "Cannot open the file for writing" alert.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    const std::string steps = folder + "/alerts.txt";
    // The script opens the dialog by its context name, clicks item 10 and confirms with ok; the
    // builder's "alerts" command then shows the critical alert.
    ASSERT_TRUE(WriteFileBytes(steps, "dialog context \"MenuDBShowAlert\"\nclick 10\nok\n"));
    const struct {
        std::vector<std::string> arguments;
        std::string alert;
    } cases[] = {
        {{"--document", SourcePath("tests/data/node_viewer/standard.kvx"), "node-data", "--find", "name=Door", "--set",
          "Format Record Name=Window"},
         "Cannot edit the value."},
        {{"--internal-tools", "on", "sdk-ref", SourcePath("tests/tools/utilities/sdk_reference/data/IFixture.h"),
          "--wiki", locked},
         "Cannot open the file for writing"},
        {{"--internal-tools", "on", "modules", "--list", locked}, "Cannot open the file for writing"},
        {{"--script", steps, "builder", "alerts"}, "Critical Text"},
    };
    for (const auto& c : cases) {
        // The third argument is the command word in every case ("node-data", "sdk-ref", "modules",
        // "builder"), which labels the trace.
        SCOPED_TRACE(c.arguments[2]);
        const ChildProcessResult run = Kvhost(WithModule(c.arguments));
        EXPECT_EQ(run.exitCode, 1) << run.output;
        std::vector<std::string> errors;
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("kvhost: ", 0) == 0) errors.push_back(line);
        // Exactly one error line is allowed, not one from the alert plus another from the
        // command's own failure.
        ASSERT_EQ(errors.size(), 1u) << run.output;
        EXPECT_NE(errors[0].find(c.alert), std::string::npos) << errors[0];
    }
    // The locked file still holds "old", so no command wrote to it despite its failure.
    EXPECT_EQ(ReadFileBytes(locked), "old");
    std::filesystem::remove_all(folder);
    // The help must document the same exit rule the cases above exercise.
    const ChildProcessResult help = Kvhost({"--help"});
    EXPECT_NE(help.output.find("Exit status (every command):\n"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("it wrote an error line (\"kvhost: ...\" on the standard\n     error) or the module "
                               "showed a critical alert\n"),
              std::string::npos)
        << help.output;
}

// Options end at the command word: after it a negative number is an argument, before it a word
// that starts with "-" is still an option.
TEST(KvhostTest, NegativeNumbersAfterTheCommandAreArguments) {
    // After the command word, words such as "-3.2" or "-45" are numbers, not options. "-1e1" reads
    // as -10, and a missing angle prints as 0 degrees.
    const struct {
        std::vector<std::string> arguments;
        std::string placed;
    } cases[] = {
        {{"object", "RavidiDorodurControl", "10.7", "-3.2", "30"}, "at (10.7, -3.2), 30 degrees"},
        {{"object", "RavidiDorodurControl", "-5", "-6", "-45"}, "at (-5, -6), -45 degrees"},
        {{"--dump-document", "object", "RavidiDorodurControl", "-1e1", "0.5"}, "at (-10, 0.5), 0 degrees"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placed);
        const ChildProcessResult run = Kvhost(WithModule(c.arguments));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Plug-in object: RavidiDorodurControl " + c.placed + "\n"), std::string::npos)
            << run.output;
    }
    // "-3" before the command word is still an option, so it is unknown. After the command word,
    // "-x" and "--2" do not read as numbers, so they are still taken as options and refused as
    // unknown.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-3", "object", "RavidiDorodurControl"},
          {"object", "RavidiDorodurControl", "1", "-x"}, {"object", "RavidiDorodurControl", "1", "--2"}}) {
        const ChildProcessResult run = Kvhost(WithModule(arguments));
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("unknown option"), std::string::npos) << run.output;
    }
}

// "--" ends the options: every word after it is the command word or an argument, which the command
// judges; after the command word every word that reads as a number, infinities and NaNs too, is an
// argument.
TEST(KvhostTest, DoubleDashEndsTheOptions) {
    // After "--", "-x" and "--dpi" are no longer options, so they reach the object command as
    // arguments and fail its number check with exit 2. "-inf" and "-nan" are taken as arguments
    // too, but are refused as coordinates.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string output;
    } cases[] = {
        {{"--", "list"}, 0, "Registrations: "},
        {{"--", "object", "RavidiDorodurControl", "1", "-x"}, 2, "kvhost: '-x' is not a number\n"},
        {{"object", "RavidiDorodurControl", "--", "--dpi", "1"}, 2, "kvhost: '--dpi' is not a number\n"},
        {{"object", "RavidiDorodurControl", "1", "--", "--"}, 2, "kvhost: '--' is not a number\n"},
        {{"object", "RavidiDorodurControl", "1", "-inf"}, 2, "kvhost: '-inf' is not a number\n"},
        {{"object", "RavidiDorodurControl", "-nan", "1"}, 2, "kvhost: '-nan' is not a number\n"},
        {{"object", "RavidiDorodurControl", "--", "-2", "-4"}, 0, "Plug-in object: RavidiDorodurControl at (-2, -4), 0 degrees\n"},
    };
    // The expected text is matched as a substring, so error cases must include the "kvhost: "
    // prefix and the trailing newline.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const ChildProcessResult run = Kvhost(WithModule(c.arguments));
        EXPECT_EQ(run.exitCode, c.status) << run.output;
        EXPECT_NE(run.output.find(c.output), std::string::npos) << run.output;
    }
    const ChildProcessResult help = Kvhost({"--help"});
    EXPECT_NE(help.output.find("-- ends the options"), std::string::npos) << help.output;
}

}  // namespace

namespace {

// The trailing slash lets file names be appended directly to form paths.
const std::string kDialogData = SourcePath("tests/data/dialogs/");

TEST(KvhostDialogTest, RunsALayoutWithAScriptAndPrintsItsDump) {
    // `dialog` needs no module. The scripted run's whole output is compared with the stored golden
    // text.
    ChildProcessResult run = Kvhost({"--script", kDialogData + "scripts/event-order.txt", "dialog",
                               kDialogData + "Quillbox/DialogLayout/128 EventOrder.xml"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(MatchesGolden("kvhost/dialog-event-order.txt", run.output));
}

// A layout that cannot be read or is refused exits 1 with its message alone; `dialog` needs no
// module and says so when its path is missing; a script that stops with the dialog open names its
// last line; a number the host keeps in 16 bits outside that range is a bad script; typing into
// an item that takes no typing is a failed step.
TEST(KvhostDialogTest, MistakesOfLayoutsAndScripts) {
    const std::string folder = MakeTemporaryFolder("kvhost_mistakes");
    ASSERT_FALSE(folder.empty());
    // The refused layout has a custom control 8000 wide, outside the 0 to 2000 that the layout
    // reader accepts.
    const std::string refused = folder + "/refused.xml", layout = kDialogData + "disabled.xml";
    WriteFileBytes(refused, "<layout><item kind=\"customControl\" id=\"3\" width=\"8000\" height=\"8000\"/></layout>");
    // Both files, the missing one and the refused one, fail the same way with and without a
    // script. The message is prefixed by the path, and no "not used" notice about the script
    // appears.
    for (const std::string& file : {folder + "/missing.xml", refused}) {
        SCOPED_TRACE(file);
        for (bool withScript : {false, true}) {
            std::vector<std::string> arguments{"dialog", file};
            // The script option is inserted before "dialog", since options must precede the
            // command word.
            if (withScript) arguments.insert(arguments.begin(), {"--script", kDialogData + "scripts/disabled-click.txt"});
            const ChildProcessResult run = Kvhost(arguments);
            EXPECT_EQ(run.exitCode, 1) << run.output;
            EXPECT_NE(run.output.find("kvhost: " + file + ":"), std::string::npos) << run.output;
            EXPECT_EQ(run.output.find("not used"), std::string::npos) << run.output;
        }
    }
    EXPECT_NE(Kvhost({"dialog", refused}).output.find("attribute width is not from 0 to 2000: 8000"), std::string::npos);
    const ChildProcessResult noPath = Kvhost({"dialog"});
    EXPECT_EQ(noPath.exitCode, 2) << noPath.output;
    EXPECT_NE(noPath.output.find("usage: kvhost [--script FILE] [--png FILE] [--dpi N] dialog PATH"), std::string::npos)
        << noPath.output;
    // The dialog usage must not mention --module, so a user is not sent to load a module that
    // `dialog` does not need.
    EXPECT_EQ(noPath.output.find("--module"), std::string::npos) << noPath.output;
    struct Case {
        const char* script;
        int status;
        const char* message;
    };
    // Range checks follow the 16-bit limits: move and answer take -32768 to 32767, while size and
    // lbwidth take 0 to 32767. The last case uses the boundary values themselves and ends with
    // cancel, so its dump shows closed=2.
    const Case cases[] = {
        {"click 5\n\n", 1, "script.txt:1: step 'click 5' failed: the script ended with its dialog open"},
        {"ok\nmove 70000 0\n", 2, "line 2: move: 70000 is not from -32768 to 32767"},
        {"move 0 -32769\n", 2, "line 1: move: -32769 is not from -32768 to 32767"},
        {"size 40000 10\n", 2, "line 1: size: 40000 is not from 0 to 32767"},
        {"size 10 -1\n", 2, "line 1: size: -1 is not from 0 to 32767"},
        {"lbwidth 9 0 70000\n", 2, "line 1: lbwidth: 70000 is not from 0 to 32767"},
        {"answer 32768\n", 2, "line 1: answer: 32768 is not from -32768 to 32767"},
        {"type 1 \"x\"\nok\n", 1, "script.txt:1: step 'type 1 \"x\"' failed: item 1 (ok) takes no typing"},
        {"type 5 \"x\"\nok\n", 1, "script.txt:1: step 'type 5 \"x\"' failed: item 5 (pushButton) takes no typing"},
        {"move -32768 32767\nsize 0 32767\nexpect 0 x \"-32768\"\nexpect 0 height \"2000\"\ncancel\n", 0, "closed=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case overwrites the same file, so the messages name "script.txt" and the line the
        // step came from.
        const std::string script = folder + "/script.txt";
        WriteFileBytes(script, c.script);
        const ChildProcessResult run = Kvhost({"--script", script, "dialog", kDialogData + "sizes.xml"});
        EXPECT_EQ(run.exitCode, c.status) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    std::filesystem::remove_all(folder);
}

TEST(KvhostDialogTest, AFailedStepExitsOneAndABadScriptTwo) {
    ChildProcessResult failed = Kvhost({"--script", kDialogData + "scripts/disabled-click.txt", "dialog",
                                  kDialogData + "disabled.xml"});
    EXPECT_EQ(failed.exitCode, 1) << failed.output;
    EXPECT_NE(failed.output.find("disabled-click.txt:2: step 'click 7' failed: item 7 is disabled"), std::string::npos)
        << failed.output;
    const std::string bad = ::testing::TempDir() + "bad-script.txt";
    WriteFileBytes(bad, "ok\nwiggle 3\n");
    ChildProcessResult parse = Kvhost({"--script", bad, "dialog", kDialogData + "disabled.xml"});
    EXPECT_EQ(parse.exitCode, 2) << parse.output;
    EXPECT_NE(parse.output.find("line 2: unknown step 'wiggle'"), std::string::npos) << parse.output;
}

}  // namespace

namespace {

// The width and height a PNG's header gives.
std::pair<uint32_t, uint32_t> PngSize(const std::string& png) {
    // A PNG starts with an 8-byte signature, then the IHDR chunk's 4-byte length and its "IHDR"
    // type at offset 12. Width and height follow at offsets 16 and 20. Anything shorter or
    // different gives {0, 0}.
    if (png.size() < 24 || png.compare(12, 4, "IHDR") != 0) return {0, 0};
    auto word = [&](size_t at) {
        // Each byte is read as unsigned before shifting, so bytes above 127 do not sign-extend
        // into the big-endian 32-bit value.
        return (uint32_t{static_cast<unsigned char>(png[at])} << 24) | (uint32_t{static_cast<unsigned char>(png[at + 1])} << 16) |
               (uint32_t{static_cast<unsigned char>(png[at + 2])} << 8) | uint32_t{static_cast<unsigned char>(png[at + 3])};
    };
    return {word(16), word(20)};
}

// pngcheck passes the picture of a run; a picture into a folder that does not exist is a failure
// (exit 1); at 120 DPI the picture is 1.25 times as large.
TEST(KvhostDialogTest, WritesASnapshotThatPngcheckPasses) {
    const std::string folder = MakeTemporaryFolder("kvhost_png");
    ASSERT_FALSE(folder.empty());
    const std::string layout = kDialogData + "Quillbox/DialogLayout/128 EventOrder.xml";
    const std::string script = kDialogData + "scripts/event-order.txt";
    std::pair<uint32_t, uint32_t> sizes[2];
    // Run 0 uses the default resolution and run 1 adds --dpi 120; both write into the same folder.
    for (int i = 0; i < 2; ++i) {
        const std::string png = folder + (i ? "/at120.png" : "/at96.png");
        std::vector<std::string> arguments{"--script", script, "dialog", layout, "--png", png};
        if (i) arguments.insert(arguments.end(), {"--dpi", "120"});
        const ChildProcessResult run = Kvhost(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const ChildProcessResult check = RunChildProcess({"pngcheck", png});
        EXPECT_EQ(check.exitCode, 0) << check.output;
        // pngcheck's report must begin with "OK" as well as exit 0.
        EXPECT_EQ(check.output.rfind("OK", 0), 0u) << check.output;
        sizes[i] = PngSize(ReadFileBytes(png));
    }
    // The dump gives the dialog's size at 96 DPI: 1416 x 274.
    EXPECT_EQ(sizes[0], std::make_pair(1416u, 274u));
    // 1416 × 1.25 = 1770 and 274 × 1.25 = 342.5, which becomes 343 in the picture.
    EXPECT_EQ(sizes[1], std::make_pair(1770u, 343u));
    const std::string missing = folder + "/no/such/folder/x.png";
    const ChildProcessResult run = Kvhost({"--script", script, "dialog", layout, "--png", missing});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("no picture written to '" + missing + "'"), std::string::npos) << run.output;
    // The failed write must leave no file behind, and the exit is 1 because the run itself failed,
    // not a usage error.
    EXPECT_FALSE(std::filesystem::exists(missing));
    std::filesystem::remove_all(folder);
}

// The event-order dialog's picture stands beside its dump (rewritten with QB_UPDATE_GOLDEN=1):
// pngcheck passes it, and Debian's pypng finds the group title "Options" drawn where the dump puts
// the group (rect=8,28,124,136: the title in the band from 16 to 65 and 28 to 48) and nothing
// dark in the frame's gap right of it.
TEST(KvhostDialogTest, EventOrderPictureBesideItsDump) {
    const std::string folder = MakeTemporaryFolder("kvhost_golden_png");
    ASSERT_FALSE(folder.empty());
    const std::string png = folder + "/event-order.png";
    const ChildProcessResult run = Kvhost({"--script", kDialogData + "scripts/event-order.txt", "dialog",
                                     kDialogData + "Quillbox/DialogLayout/128 EventOrder.xml", "--png", png});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // This rect line from the dump is the group box position that the pixel checks below rely on.
    EXPECT_NE(run.output.find("groupBox 4 \"Options\" flag=0 below=3 indent=0 spacing=0 rect=8,28,124,136"), std::string::npos)
        << run.output;
    EXPECT_TRUE(MatchesGolden("kvhost/dialog-event-order.png", ReadFileBytes(png)));
    // The fresh picture and the stored golden file must both pass pngcheck, so a bad golden file
    // cannot hide behind a matching run.
    for (const std::string& file : {png, SourcePath("tests/golden/kvhost/dialog-event-order.png")}) {
        const ChildProcessResult check = RunChildProcess({"pngcheck", "-q", file});
        EXPECT_EQ(check.exitCode, 0) << file << ": " << check.output;
    }
    const std::string script = folder + "/read.py";
    // A pixel counts as dark when its R+G+B sum is below 384. The title band from (16,28) to
    // (65,48) must hold more than 40 dark pixels, and the gap from (70,28) to (120,37) must hold
    // none.
    WriteFileBytes(script,
                   "import png, sys\n"
                   "w, h, rows, info = png.Reader(filename=sys.argv[1]).asRGB8()\n"
                   "rows = [list(r) for r in rows]\n"
                   "def dark(x0, y0, x1, y1):\n"
                   "    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if sum(rows[y][3*x:3*x+3]) < 384)\n"
                   "print(w, h, dark(16, 28, 65, 48) > 40, dark(70, 28, 120, 37))\n");
    const ChildProcessResult read = RunChildProcess({"/usr/bin/python3", script, png});
    EXPECT_EQ(read.exitCode, 0) << read.output;
    // The picture's size is checked again by the reader, matching the 1416 × 274 of the 96 DPI
    // run.
    EXPECT_EQ(read.output, "1416 274 True 0\n");
    std::filesystem::remove_all(folder);
}

// The sample layout and script under resources/ run as the README shows.
TEST(KvhostDialogTest, TheReadmeSampleRuns) {
    const std::string readme = ReadFileBytes(SourcePath("README.md"));
    const std::string marker = "bash scripts/run.sh ";
    // The sample is found by the run script followed by a script from resources/kvhost/, and the
    // test stops if the README no longer shows it.
    size_t at = readme.find(marker + "--script resources/kvhost/");
    ASSERT_NE(at, std::string::npos) << "the README shows the sample";
    // Only the words after the run-script prefix, up to the end of that line, become kvhost's
    // arguments.
    const std::string line = readme.substr(at + marker.size(), readme.find('\n', at) - at - marker.size());
    const std::string folder = MakeTemporaryFolder("kvhost_sample");
    ASSERT_FALSE(folder.empty());
    std::vector<std::string> arguments;
    std::string word;
    std::istringstream words(line);
    std::string png;
    while (words >> word) {
        // Paths under resources/ are resolved from the source tree. The word after --png is
        // redirected into the temporary folder and remembered for the check below.
        if (word.rfind("resources/", 0) == 0) word = SourcePath(word);
        else if (!arguments.empty() && arguments.back() == "--png") word = png = folder + "/" + word;
        arguments.push_back(word);
    }
    const ChildProcessResult run = Kvhost(arguments);
    EXPECT_EQ(run.exitCode, 0) << line << "\n" << run.output;
    // The sample dialog's id and title, and closed=1, come from the run's dump.
    EXPECT_NE(run.output.find("dialog 100000 \"Sample\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" closed=1\n"), std::string::npos) << run.output;
    // An empty path means the README line had no --png, so there is no picture to check.
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(RunChildProcess({"pngcheck", "-q", png}).exitCode, 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
