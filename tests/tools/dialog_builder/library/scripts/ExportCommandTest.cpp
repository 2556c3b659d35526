// The export commands as the user runs them: the mode question, the choosers, the targets they
// name, refusals and what is written then; the strings file and the plug-in string list.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "ChildProcess.h"
#include "ExportFixture.h"
#include "SimChoosers.h"
#include "SimDialogs.h"
#include "SimDravel.h"
#include "SimFileQuery.h"
#include "TestFiles.h"
#include "tools/dialog_builder/library/scripts/CExportDVScript.h"
#include "tools/dialog_builder/library/scripts/CExportPYScript.h"

namespace {

using RavidiDorodur::Library::DVExporter::CExportDVScript;
using RavidiDorodur::Library::DVExporter::CExportPYScript;
namespace fs = std::filesystem;

// Drives the commands through the simulated host: answers and chooser paths are queued before a
// call, and alerts and chooser runs are read back after it.
class ExportCommandTest : public ExportTest {
protected:
    // Only critical alerts are kept, so other dialogs a command shows don't enter the comparisons.
    std::vector<std::string> Alerts() {
        std::vector<std::string> texts;
        for (const auto& alert : KorvaneSim::GetDialogs().Alerts())
            if (alert.kind == KorvaneSim::SimAlert::Kind::Critical) texts.push_back(alert.text);
        return texts;
    }
    // The host's answer codes of the mode question: OK (Separate) 1, Cancel 0, the third button
    // (Embed) 2, the fourth (Include) 3.
    static constexpr int16_t kSeparate = 1, kCancelled = 0, kEmbed = 2, kInclude = 3;
    // The answer must be queued before Export, because Export asks the mode question first.
    void ExportDravel(int16_t answer) {
        KorvaneSim::GetDialogs().QueueAnswer(answer);
        CExportDVScript().Export();
    }
    // The text of a UTF-16 file as python3 decodes it (BOM required); "undecodable" otherwise.
    static std::string DecodeUTF16(const std::string& path) {
        // PYTHONIOENCODING makes the child write UTF-8, so the decoded text compares with plain
        // string literals. A file without the FF FE mark fails the assert and gives a non-zero
        // exit.
        const ChildProcessResult r = RunChildProcess(
            {"python3", "-c",
             "import sys\nb = open(sys.argv[1], 'rb').read()\nassert b[:2] == b'\\xff\\xfe'\n"
             "sys.stdout.write(b[2:].decode('utf-16-le'))",
             path},
            {{"PYTHONIOENCODING", "utf-8"}}, false);
        return r.exitCode == 0 ? r.output : "undecodable";
    }
};

TEST_F(ExportCommandTest, SeparateWritesNumberedFilesBelowTheChosenFolder) {
    // The numbered file names take the start id 128 from the fixture and the layout name with its
    // space turned into an underscore: "My Dialog" becomes "128 My_Dialog".
    fLayout.kNameID = "My Dialog";
    SaveLayout();
    Control("kPushButton", "Btn", 4, 0, 0);
    KorvaneSim::QueueChooserPath(fFolder);
    ExportDravel(kSeparate);
    EXPECT_TRUE(Alerts().empty());
    const std::string script = ReadFileBytes(Path("DialogLayout/128 My_Dialog.dv"));
    EXPECT_TRUE(HasLine(script, "PROCEDURE My_Dialog;")) << script;
    const std::string strings = DecodeUTF16(Path("Strings/128 My_Dialog.kvstrings"));
    // The button with id 4 has no label set, and its entry is expected to read "None".
    EXPECT_NE(strings.find("\"4\" = \"None\";"), std::string::npos) << strings;
    // One folder chooser serves both the script and the strings file.
    ASSERT_EQ(KorvaneSim::GetChoosers().runs.size(), 1u);
    EXPECT_EQ(KorvaneSim::GetChoosers().runs[0].kind, "folder");
    EXPECT_EQ(KorvaneSim::GetChoosers().runs[0].title, "Choose the folder for the script and its strings");
}

TEST_F(ExportCommandTest, NamesFromLayoutDataStayInTheChosenFolder) {
    // "../x:y" becomes ".._x_y": slash and colon are replaced, so both files stay inside
    // DialogLayout and Strings. The keyed export writes no id before the name.
    fLayout.kNameID = "../x:y";
    fLayout.kExportIndexedResource = false;
    fLayout.kResourceRoot = "";
    SaveLayout();
    Control("kPushButton", "Btn", 4, 0, 0);
    KorvaneSim::QueueChooserPath(fFolder);
    ExportDravel(kSeparate);
    EXPECT_TRUE(fs::exists(Path("DialogLayout/.._x_y.dv")));
    EXPECT_TRUE(fs::exists(Path("Strings/.._x_y.kvstrings")));
    // The keyed script asks for its strings under the chosen folder's name.
    const std::string script = ReadFileBytes(Path("DialogLayout/.._x_y.dv"));
    const std::string folderName = fs::path(fFolder).filename().string();
    EXPECT_TRUE(HasLine(script, "    GetKVRString(GetStr, '" + folderName + "/Strings/.._x_y.kvstrings', ndx);")) << script;
}

TEST_F(ExportCommandTest, RefusalsAndCancelsWriteNothing) {
    Control("kPushButton", "Btn", 4, 0, 0);
    // A cancelled question or chooser.
    ExportDravel(kCancelled);
    // After a cancelled question, a cancelled chooser also ends the command with nothing written
    // and no alert.
    KorvaneSim::QueueChooserCancel();
    ExportDravel(kSeparate);
    EXPECT_TRUE(fs::is_empty(fFolder));
    EXPECT_TRUE(Alerts().empty());
    // A read-only script file: one alert with its path, nothing written.
    fs::create_directories(Path("DialogLayout"));
    const std::string script = Path("DialogLayout/128 Sample.dv");
    ASSERT_TRUE(WriteFileBytes(script, "old"));
    // 0444 makes the existing script read-only. The expected alert names its path, the file keeps
    // "old", and no Strings folder appears, so the refusal comes before anything is written.
    ASSERT_EQ(::chmod(script.c_str(), 0444), 0);
    KorvaneSim::QueueChooserPath(fFolder);
    ExportDravel(kSeparate);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"The layout cannot be exported: the file is read-only: " + script});
    EXPECT_EQ(ReadFileBytes(script), "old");
    EXPECT_FALSE(fs::exists(Path("Strings")));
    ::chmod(script.c_str(), 0644);
}

TEST_F(ExportCommandTest, AFileThatDoesNotOpenIsReportedAndTheOthersAreWritten) {
    Control("kPushButton", "Btn", 4, 0, 0);
    // A folder where the script file should be: it cannot be opened for writing.
    fs::create_directories(Path("DialogLayout/128 Sample.dv"));
    KorvaneSim::QueueChooserPath(fFolder);
    ExportDravel(kSeparate);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"The layout could not be exported to " + Path("DialogLayout/128 Sample.dv")});
    EXPECT_TRUE(fs::exists(Path("Strings/128 Sample.kvstrings")));
}

TEST_F(ExportCommandTest, EmbedAndIncludeNumberTheirStringsAndKeepTheSetting) {
    // Include and Embed are expected to write numbered lookups (ndx + 1000 here) even with the
    // keyed setting saved. The exporter's own layout setting is expected to stay false afterwards.
    fLayout.kExportIndexedResource = false;
    SaveLayout();
    Control("kPushButton", "Btn", 4, 0, 0);
    KorvaneSim::QueueChooserPath(Path("inc.dv"));
    KorvaneSim::GetDialogs().QueueAnswer(kInclude);
    CExportDVScript include;
    include.Export();
    EXPECT_FALSE(include.Context().layout.kExportIndexedResource);
    const std::string script = ReadFileBytes(Path("inc.dv"));
    EXPECT_TRUE(HasLine(script, "    GetStr := GetPluginString( ndx + 1000 )")) << script;
    // An empty result means the script ran with no error and a zero result.
    EXPECT_EQ(RunDravel(script), "");

    // Embed: the plug-in file's list of the start id is replaced, the others stay.
    ASSERT_TRUE(WriteFileBytes(Path("p.dvo"),
                               "<?xml version=\"1.0\"?>\n<PluginFile><StringList id=\"7\" name=\"Other\"><String>x</String>"
                               "</StringList><StringList id=\"128\" name=\"Old\"><String>y</String></StringList></PluginFile>\n"));
    // Embed shows two choosers: the script's path first, then the plug-in file.
    KorvaneSim::QueueChooserPath(Path("emb.dv"));
    KorvaneSim::QueueChooserPath(Path("p.dvo"));
    KorvaneSim::GetDialogs().QueueAnswer(kEmbed);
    CExportDVScript embed;
    embed.Export();
    EXPECT_FALSE(embed.Context().layout.kExportIndexedResource);
    EXPECT_TRUE(Alerts().empty());
    const std::string plugin = ReadFileBytes(Path("p.dvo"));
    EXPECT_NE(plugin.find("name=\"Other\""), std::string::npos) << plugin;
    EXPECT_NE(plugin.find("name=\"Sample\""), std::string::npos) << plugin;
    EXPECT_NE(plugin.find("<String>Sample Dialog</String>"), std::string::npos) << plugin;
    // An xmllint exit of 0 means the rewritten file still matches the plug-in file schema.
    EXPECT_EQ(RunTool({"xmllint", "--noout", "--relaxng", SourcePath("platform/korvane/sim/files/PluginFile.rng"), Path("p.dvo")}), 0);
    // The script, run as one of that plug-in file, reads its texts from the list.
    KorvaneSim::GetDravel().Reset();
    KorvaneSim::GetDravel().SetPluginStrings(KorvaneSim::PluginFileStrings(Path("p.dvo")));
    EXPECT_EQ(RunDravel(ReadFileBytes(Path("emb.dv"))), "");
    // The call log must show CreateLayout with the title and button texts from the fixture, read
    // from the embedded list.
    EXPECT_NE(KorvaneSim::GetDravel().CallLogText().find("{\"call\":\"CreateLayout\",\"args\":[\"Sample Dialog\",true,\"OK\",\"Cancel\"]}"),
              std::string::npos)
        << KorvaneSim::GetDravel().CallLogText();
    // A file the host refuses.
    ASSERT_TRUE(WriteFileBytes(Path("bad.dvo"), "not xml"));
    KorvaneSim::QueueChooserPath(Path("emb.dv"));
    KorvaneSim::QueueChooserPath(Path("bad.dvo"));
    ExportDravel(kEmbed);
    // "not xml" cannot be opened, and the single expected alert says the strings were left as they
    // were.
    EXPECT_EQ(Alerts(), std::vector<std::string>{"The plug-in file could not be opened. Its strings were not changed."});
}

TEST_F(ExportCommandTest, StringsFilesHoldEveryNumberAndEscapeKeysAndValues) {
    // A's label needs its quotes and backslash escaped. B's "$okButton(OK)" writes its fallback
    // text OK. C"k carries a 20000-character help text, and D and E share id 6.
    SetText(Control("kPushButton", "A", 4, 0, 0), "label", "It's \"q\" \\ $x");
    SetText(Control("kPushButton", "B", 5, 0, -20), "label", "$okButton(OK)");
    SetText(Control("kPushButton", "C\"k", 8, 0, -40), "helpText", std::string(20000, 'h'));
    SetText(Control("kPushButton", "D", 6, 0, -60), "label", "first six");
    SetText(Control("kPushButton", "E", 6, 0, -80), "label", "second six");
    const std::string strings = DravelStrings();
    ASSERT_EQ(strings.substr(0, 2), "\xff\xfe");
    WriteFileBytes(Path("s.kvstrings"), strings);
    const std::string text = DecodeUTF16(Path("s.kvstrings"));
    // Each entry must end with CRLF. Id 7, used by no control here, is empty, and 9 holds the OK
    // help "Accepts". Only the first of the two id-6 labels is written, so "second six" never
    // appears.
    for (const char* line : {"\"4\" = \"It's \\\"q\\\" \\\\ $x\";", "\"5\" = \"OK\";", "\"6\" = \"first six\";", "\"7\" = \"\";",
                             "\"8\" = \"None\";", "\"9\" = \"Accepts\";"})
        EXPECT_NE(text.find(std::string(line) + "\r\n"), std::string::npos) << line << "\n" << text.substr(0, 600);
    EXPECT_NE(text.find("\"16\" = \"" + std::string(20000, 'h') + "\";"), std::string::npos) << "the long help text comes out whole";
    EXPECT_EQ(text.find("second six"), std::string::npos);
    fLayout.kExportIndexedResource = false;
    RavidiDorodur::Controls::SStringTable table;
    // A string table with id 300 whose key and text both contain a quote.
    table.TableID = 300;
    table.TableName = "Extra";
    table.strings.push_back({TXString("say \"hi\""), TXString("key\"q")});
    fLayout.SetTables({table});
    SaveLayout();
    // The comma operator writes the strings file first and then decodes it.
    const std::string keyed = (WriteFileBytes(Path("k.kvstrings"), DravelStrings()), DecodeUTF16(Path("k.kvstrings")));
    // In the keyed file, C"k's help is keyed "kCk_help" with the quote left out, and the table
    // entry's key and value are both escaped.
    EXPECT_NE(keyed.find("\"kCk_help\" = \""), std::string::npos) << keyed.substr(0, 800);
    EXPECT_NE(keyed.find("\"key\\\"q\" = \"say \\\"hi\\\"\";"), std::string::npos) << keyed.substr(keyed.size() - 300);
}

}  // namespace
