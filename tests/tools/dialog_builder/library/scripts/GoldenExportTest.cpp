// The reference layout's exports kept as golden files: both languages in their three modes,
// numbered and keyed, help texts in the label table and in their own; the test scripts of the
// three seed modes; the resource files. Every script is also run: Dravel in the host's
// interpreter (its calls and dialogs kept beside it), Python through the checkers and the host's
// dv module.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ChildProcess.h"
#include "ExportFixture.h"
#include "GoldenFile.h"
#include "SimDialogScript.h"
#include "SimDialogs.h"
#include "SimDravel.h"
#include "SimFolders.h"
#include "TestFiles.h"
#include "korvane/IFileIdentifier.h"
#include "sdk/KCOM.h"
#include "tools/dialog_builder/library/scripts/CExportDVScript.h"
#include "tools/dialog_builder/library/scripts/CExportTestScript.h"
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"
#include "tools/dialog_builder/library/xml/CXMLSerializator.h"
#include "win/Guid.h"
#include "win/WallClock.h"

namespace {

using namespace RavidiDorodur::Library::DVExporter;

// One export configuration: `name` is the golden file stem; `numbered` and `helpTable` go into the
// layout record through Apply, while `include` and `embed` pick how the script carries its
// strings.
struct Variant {
    const char* name;
    bool numbered, helpTable, include, embed;
};

// Three variants have neither include nor embed: only these also get their strings files compared.
// Of those three, only the helptable one gets its separate help-strings file compared.
constexpr Variant kVariants[] = {
    {"separate_numbered", true, false, false, false}, {"separate_numbered_helptable", true, true, false, false},
    {"separate_keyed", false, false, false, false},   {"include", true, false, true, false},
    {"embed", true, false, false, true},              {"embed_helptable", true, true, false, true},
};

class GoldenExportTest : public ExportTest {
protected:
    // The clock and the identifier sequence are fixed before the base set-up runs. TearDown puts
    // them back only after the base tear-down has been called, in the reverse order.
    void SetUp() override {
        // 2024-03-03 09:07 in the host's zone; the controls' identifiers a fixed sequence.
        Win::UseFixedWallClock(1709456820);
        Win::UseFixedUuidSequence(0x1000);
        ExportTest::SetUp();
    }
    void TearDown() override {
        Win::UseSystemUuids();
        Win::UseSystemWallClock();
        ExportTest::TearDown();
    }
    // Start ID 129 is why the help-strings file the tests look for is named "129
    // Reference_HelpStrings.kvstrings".
    void Apply(const Variant& v) {
        fLayout.kExportIndexedResource = v.numbered;
        fLayout.kHelpStrInTableID = v.helpTable;
        fLayout.kHelpStrStartID = 129;
        SaveLayout();
    }
    // Strings files are UTF-16 LE with a byte-order mark. The child process checks the mark, drops
    // it and prints the text as UTF-8. A missing file or missing mark gives "undecodable", so the
    // golden comparison fails instead of the test aborting.
    static std::string Decoded(const std::string& path) {
        const ChildProcessResult r = RunChildProcess(
            {"python3", "-c",
             "import sys\nb = open(sys.argv[1], 'rb').read()\nassert b[:2] == b'\\xff\\xfe'\n"
             "sys.stdout.write(b[2:].decode('utf-16-le'))",
             path},
            {{"PYTHONIOENCODING", "utf-8"}}, false);
        return r.exitCode == 0 ? r.output : "undecodable";
    }
    static std::string Golden(const std::string& name) { return "dialog_builder/export/" + name; }
    // The interpreter's calls and dialogs after a run, or its error.
    static std::string Ran(const std::string& script) {
        // Resetting the interpreter leaves only this script's calls in the log. Dialogs are not
        // reset here, so callers reset them first, as DravelScriptsAndStringsFiles does.
        KorvaneSim::GetDravel().Reset();
        const std::string error = RunDravel(script);
        if (!error.empty()) return "error: " + error;
        return "Calls\n" + KorvaneSim::GetDravel().CallLogText() + "\nDialogs\n" + KorvaneSim::GetDialogs().DumpAll();
    }
};

TEST_F(GoldenExportTest, DravelScriptsAndStringsFiles) {
    MakeReferenceLayout(false);
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        Apply(v);
        const std::string script = DravelScript(v.include, v.embed);
        EXPECT_TRUE(MatchesGolden(Golden(std::string(v.name) + ".dv"), script));
        KorvaneSim::GetDialogs().Reset();
        const std::string run = Ran(script);
        // This is a prefix test: it fails only when Ran returned its "error: " form.
        EXPECT_EQ(run.rfind("error", 0), std::string::npos) << run;
        EXPECT_TRUE(MatchesGolden(Golden(std::string(v.name) + ".dv.run"), run));
        // Included and embedded scripts hold their strings themselves, so no strings files are
        // written or compared for them.
        if (v.include || v.embed) continue;
        // Removing the help file first makes sure the file compared below was written by this
        // variant, not left over from an earlier one.
        std::filesystem::remove(Path("129 Reference_HelpStrings.kvstrings"));
        DravelStrings();
        EXPECT_TRUE(MatchesGolden(Golden(std::string(v.name) + ".kvstrings"), Decoded(Path("strings.kvstrings"))));
        if (v.helpTable) {
            EXPECT_TRUE(MatchesGolden(Golden(std::string(v.name) + "_help.kvstrings"),
                                      Decoded(Path("129 Reference_HelpStrings.kvstrings"))));
        }
    }
}

TEST_F(GoldenExportTest, PythonScriptsPassTheCheckersAndRun) {
    MakeReferenceLayout(true);
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        Apply(v);
        const std::string script = PythonScript(v.include, v.embed);
        EXPECT_TRUE(MatchesGolden(Golden(std::string(v.name) + ".py"), script));
        const std::string path = Path("check.py");
        // The appended call makes the checks run the dialog-building code, not just define it.
        ASSERT_TRUE(WriteFileBytes(path, script + "\nCreateDialog()\n"));
        for (const std::vector<std::string>& check :
             {std::vector<std::string>{"python3", "-m", "py_compile", path}, std::vector<std::string>{"pyflakes3", path},
              std::vector<std::string>{"python3", SourcePath("platform/korvane/sim/script/python/run_script.py"), path, Path("v.json")}}) {
            // This PYTHONPATH lets the scripts and the runner import the simulated dv module from
            // the source tree.
            const ChildProcessResult r = RunChildProcess(check, {{"PYTHONPATH", SourcePath("platform/korvane/sim/script/python")}});
            EXPECT_EQ(r.exitCode, 0) << check[0] << " " << check[1] << ": " << r.output;
        }
    }
}

TEST_F(GoldenExportTest, TestScriptsOfTheThreeSeedModes) {
    MakeReferenceLayout(false);
    KorvaneSim::SetStandardFolder(2, true, fFolder);
    SetLastTestSeed(0);
    // Seed 12345 for mode 1: the clock's seconds plus the last seed, 0 at load.
    Win::UseFixedWallClock(12345);
    for (int32_t mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        KorvaneSim::GetDravel().Reset();
        KorvaneSim::GetDialogs().Reset();
        KorvaneSim::GetDialogs().QueueScript(KorvaneSim::SimDialogScript().Ok());
        CExportTestScript().Run(mode);
        // The interpreter was reset above, so each mode must have produced exactly one script run.
        ASSERT_EQ(KorvaneSim::GetDravel().Runs().size(), 1u);
        EXPECT_EQ(KorvaneSim::GetDravel().Runs()[0].result, 0) << KorvaneSim::GetDravel().Errors()[0];
        const std::string name = "test_mode" + std::to_string(mode);
        EXPECT_TRUE(MatchesGolden(Golden(name + ".dv"), KorvaneSim::GetDravel().Runs()[0].text));
        EXPECT_TRUE(MatchesGolden(Golden(name + ".dv.run"), "Calls\n" + KorvaneSim::GetDravel().CallLogText() + "\nDialogs\n" +
                                                                KorvaneSim::GetDialogs().DumpAll()));
    }
    // Only the seed is checked after all three modes. It is then set back to 0 so later tests
    // start from the value it has at load.
    EXPECT_EQ(GetLastTestSeed(), 12345);
    SetLastTestSeed(0);
}

// Each pass flips AddToDlgRes against the help-table flag, so the two golden resource files also
// differ in that setting.
TEST_F(GoldenExportTest, ResourceFiles) {
    MakeReferenceLayout(false);
    for (bool helpTable : {false, true}) {
        fLayout.kHelpStrInTableID = helpTable;
        fLayout.kHelpStrStartID = 129;
        fLayout.AddToDlgRes = !helpTable;
        SaveLayout();
        CExportDVScript exporter;
        // WriteResourceFile is called directly, so the exporter's context is given the saved
        // layout, normalized, before writing.
        exporter.Context().layout.LoadFromLayer(Layer());
        exporter.Context().layout.Normalize();
        RavidiDorodur::Library::CLayerTraverser traverser(Layer());
        // The output path reaches WriteResourceFile as a host file identifier created through
        // KCOM.
        KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
        file->SetFromFullPath(TXString(Path("Reference.r").c_str()));
        exporter.WriteResourceFile(file.Get(), traverser);
        EXPECT_TRUE(MatchesGolden(Golden(helpTable ? "resources_helptable.r" : "resources.r"), ReadFileBytes(Path("Reference.r"))));
    }
}

}  // namespace

namespace {

// The reference layout as a layout file, the input of kvhost's builder commands.
TEST_F(GoldenExportTest, ReferenceLayoutFile) {
    // Built with Dravel code fragments, the same layout the Dravel and resource golden files use.
    MakeReferenceLayout(false);
    RavidiDorodur::Library::Serializator::CXMLSerializator serializator;
    TXString xml;
    ASSERT_TRUE(serializator.ExportToString(xml));
    EXPECT_TRUE(MatchesGolden(Golden("reference_layout.xml"), xml.GetCharPtr()));
}

}  // namespace
