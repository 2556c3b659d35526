// The C++ dialog class export and the control-ID constants: the reference layout's header and
// source in its variants against golden files (compiled by ctest entries), the per-control lines
// and their edge cases, one name form everywhere, the alerts of targets that cannot be written,
// a sweep of failing allocations, and the control-ID dialog run by scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "AllocationSweep.h"
#include "ChildProcess.h"
#include "GoldenFile.h"
#include "KVFCReferenceFixture.h"
#include "SimChoosers.h"
#include "SimDialogs.h"
#include "SimSourceTree.h"
#include "TestFiles.h"
#include "tools/dialog_builder/controls/CLayoutData.h"
#include "tools/dialog_builder/library/cpp/CKVFCExporter.h"
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"
#include "tools/dialog_builder/ui/BuilderDialogs.h"

namespace {

namespace fs = std::filesystem;
using RavidiDorodur::Controls::CLayoutData;
using RavidiDorodur::Library::CLayerTraverser;
using RavidiDorodur::Library::KVFCExporter::CKVFCExporter;

// A name padded to the least name column width, 20.
std::string P(const std::string& name) { return name + std::string(name.size() < 20 ? 20 - name.size() : 0, ' '); }

// Each test gets its own temporary folder for exported files and compile checks, removed in
// TearDown.
class KVFCExportTest : public KVFCReferenceTest {
protected:
    void SetUp() override {
        KVFCReferenceTest::SetUp();
        fFolder = MakeTemporaryFolder("cpp-export");
        ASSERT_FALSE(fFolder.empty());
    }
    void TearDown() override {
        fs::remove_all(fFolder);
        KVFCReferenceTest::TearDown();
    }

    // Exports through the file chooser to <folder>/<base>.cpp; the two files' texts.
    std::pair<std::string, std::string> Export(const std::string& base) {
        // The chooser answer names the source file; the header is read from the same folder and
        // base name with ".h".
        KorvaneSim::QueueChooserPath(fFolder + "/" + base + ".cpp");
        CKVFCExporter exporter;
        exporter.ExportFiles();
        return {ReadFileBytes(fFolder + "/" + base + ".h"), ReadFileBytes(fFolder + "/" + base + ".cpp")};
    }
    std::pair<std::string, std::string> ControlIDTexts() {
        CKVFCExporter exporter;
        CLayerTraverser traverser(Layer());
        std::string define, enumText;
        // Both texts are built from the controls found by walking the layer, under the layout
        // record last saved there.
        exporter.MakeControlIDTexts(traverser, define, enumText);
        return {define, enumText};
    }

    // g++'s complaint about the source text (empty when it compiles), with the include paths of
    // the generated classes.
    std::string CompileFailure(const std::string& body) {
        // The file is always ids.cpp, so each call overwrites the last body. A write failure gives
        // a nonempty message, so the test fails without running the compiler.
        const std::string file = fFolder + "/ids.cpp";
        if (!WriteFileBytes(file, body)) return "cannot write " + file;
        const ChildProcessResult result = RunChildProcess(
            GeneratedCppCheckCommand({file}));
        return result.exitCode == 0 ? std::string() : result.output;
    }

    std::string fFolder;
};

// name is the export's base name and the stem of its golden files; change edits the reference
// layout; controls says whether the reference controls are placed.
struct Variant {
    const char* name;
    std::function<void(CLayoutData&)> change;
    bool controls;
};

TEST_F(KVFCExportTest, TheReferenceLayoutMatchesItsGoldenPairs) {
    const Variant variants[] = {
        {"numbered", [](CLayoutData& l) { l.kExportIndexedResource = true; }, true},
        {"keyed", [](CLayoutData& l) { l.AddToDlgRes = false; }, true},
        {"rooted", [](CLayoutData& l) { l.kResourceRoot = "MyPlugin"; l.kExportIndexedResource = true; }, true},
        {"rooted_keyed", [](CLayoutData& l) { l.kResourceRoot = "MyPlugin"; }, true},
        {"prefixed", [](CLayoutData& l) { l.kControlsPrefix = "kCtl"; l.AddToDlgRes = false; l.SetTables({}); }, true},
        {"empty", [](CLayoutData& l) { l.kNameID = "Empty"; l.SetTables({}); }, false},
    };
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.name);
        // Removes every control before each variant, so "empty" has none and the others do not
        // stack a second set of reference controls.
        for (QNObjectHandle control : ObjectsNamed("RavidiDorodurControl")) KorvaneSim::GetDocument().Delete(control);
        if (variant.controls) PlaceReference();
        CLayoutData layout = ReferenceLayout();
        variant.change(layout);
        SaveLayout(layout);
        // Exporting under the variant's name makes the source's include of its own header match
        // that variant's golden file.
        const auto [header, source] = Export(variant.name);
        EXPECT_TRUE(MatchesGolden(std::string("builder/cpp/") + variant.name + ".h", header));
        EXPECT_TRUE(MatchesGolden(std::string("builder/cpp/") + variant.name + ".cpp", source));
        const auto [define, enumText] = ControlIDTexts();
        // The define text and the enum text are compared as one golden file, joined by a newline.
        EXPECT_TRUE(MatchesGolden(std::string("builder/cpp/") + variant.name + "_ids.txt", define + "\n" + enumText));
    }
    // All six exports together must raise no alert.
    EXPECT_TRUE(KorvaneSim::GetDialogs().Alerts().empty());
}

// Every constant of the define text and the enum text is used by a translation unit that compiles.
TEST_F(KVFCExportTest, TheControlIDTextsCompileAndUseEveryConstant) {
    PlaceReference();
    for (bool indexed : {true, false}) {
        CLayoutData layout = ReferenceLayout();
        layout.kExportIndexedResource = indexed;
        SaveLayout(layout);
        const auto [define, enumText] = ControlIDTexts();
        std::string uses = "void UseDefines() {\n";
        size_t at = 0;
        // Each constant follows "#define\t\t", which is 9 characters long, and ends at the next
        // space.
        while ((at = define.find("#define\t\t", at)) != std::string::npos) {
            at += 9;
            const std::string name = define.substr(at, define.find(' ', at) - at);
            // Each use matches what the constant expands to. Numbered string constants expand to a
            // pair of shorts, so they go into an array initializer. Keyed ones are assigned to a
            // TXResStr, and control IDs to an int.
            uses += name.rfind("kStr", 0) == 0 ? (indexed ? "\t{ short s[] = { " + name + " }; (void)s; }\n"
                                                          : "\t{ TXResStr s = " + name + "; (void)s; }\n")
                                               : "\t{ int v = " + name + "; (void)v; }\n";
        }
        uses += "}\n";
        std::string enumUses = "int UseEnum() { return 0";
        // Every enum member sits on a line that starts with a tab; their sum uses every member
        // once.
        for (size_t line = enumText.find("\n\t"); line != std::string::npos; line = enumText.find("\n\t", line + 1))
            enumUses += " + " + enumText.substr(line + 2, enumText.find(' ', line + 2) - line - 2);
        enumUses += "; }\n";
        // The define text and the enum text are compiled as separate translation units, each with
        // its own includes.
        for (const std::string& body : {"#include \"StdAfx.h\"\n#include \"sdk/TXResStr.h\"\n" + define + uses,
                                        "#include \"StdAfx.h\"\n" + enumText + enumUses})
            EXPECT_EQ(CompileFailure(body), "") << body;
    }
}

// Resource strings whose constants meet in the name form (a repeated constant, constants that
// differ only in characters the form drops, names without a constant that differ only after "("):
// each gets a constant of its own, and the texts compile.
TEST_F(KVFCExportTest, ResourceStringsWhoseConstantsMeetGetConstantsOfTheirOwn) {
    PlaceReference();
    CLayoutData layout = ReferenceLayout();
    std::vector<RavidiDorodur::Controls::SStringTable> tables = layout.GetTables();
    RavidiDorodur::Controls::SStringTable more;
    more.TableID = 302;
    more.TableName = "More";
    // The second string of each pair is the one the constant is named from, as the texts in
    // comments show. "Hello" repeats a constant the reference layout already has. The two names
    // that are only spaced differently meet once the space is dropped. "Name(2)" has no constant
    // and differs from the reference's "Name(1)" only after "(".
    more.strings = {{TXString("Again"), TXString("Hello")},   {TXString("Name(2)"), TXString()},
                    {TXString("Spaced"), TXString("a b")},    {TXString("Joined"), TXString("ab")},
                    {TXString("Kanji"), TXString("\xE5\x90\x8D")}, {TXString("Other"), TXString("\xE5\xAD\x97")}};
    tables.push_back(more);
    layout.SetTables(tables);
    for (bool indexed : {true, false}) {
        SCOPED_TRACE(indexed);
        layout.kExportIndexedResource = indexed;
        SaveLayout(layout);
        const std::string define = ControlIDTexts().first;
        std::set<std::string> names;
        size_t count = 0;
        // Counts every #define and collects the names; the set is as large as the count only if no
        // name repeats.
        for (size_t at = define.find("#define\t\t"); at != std::string::npos; at = define.find("#define\t\t", at)) {
            at += 9;
            names.insert(define.substr(at, define.find(' ', at) - at));
            ++count;
        }
        EXPECT_EQ(names.size(), count) << define;
        // The repeated "Hello" gets its own constant with a "_2" suffix.
        EXPECT_EQ(names.count("kStrHello_2"), 1u) << define;
        EXPECT_EQ(CompileFailure("#include \"StdAfx.h\"\n#include \"sdk/TXResStr.h\"\n" + define), "");
    }
}

TEST_F(KVFCExportTest, OneNameFormReachesEveryLine) {
    // The part from "(" is dropped and the underscore is kept, so "My_Name(2)" becomes My_Name and
    // "Do(it)" becomes Do.
    LinkColumn({Control("kEditTextBox", "My_Name(2)", 4, 0, 0), Control("kPushButton", "Do(it)", 5, 0, -20)});
    CLayoutData layout = ReferenceLayout();
    layout.SetTables({});
    layout.kControlsPrefix = "kC";
    SaveLayout(layout);
    const auto [header, source] = Export("names");
    for (const std::string& expected : std::vector<std::string>{"#define\t\tkC" + P("My_Name") + " 4", "#define\t\tkC" + P("Do") + " 5",
                                 "this->AddDDX_EditText( kCMy_Name, & fMy_Name, false );",
                                 "ADD_DISPATCH_EVENT( kCDo, OnDo );", "void CMyDialog::OnDo(Sint32 controlID"})
        EXPECT_NE(source.find(expected), std::string::npos) << expected << "\n" << source;
    // The field name column is padded: TXString followed by 17 spaces.
    EXPECT_NE(header.find("\tTXString" + std::string(17, ' ') + " fMy_Name;"), std::string::npos) << header;
    EXPECT_NE(header.find("\tvoid\t\t\t\tOnDo(Sint32 controlID"), std::string::npos) << header;
    const auto [define, enumText] = ControlIDTexts();
    EXPECT_NE(enumText.find("\tkC" + P("My_Name") + " = 4,"), std::string::npos) << enumText;
    // The raw control name must not reach the source anywhere.
    EXPECT_EQ(source.find("My_Name("), std::string::npos);
}

// Layout texts stay inside their literals and comments, and the layout's name and prefix make
// identifiers only in the one name form.
TEST_F(KVFCExportTest, HostileNamesAndTextsStayInTheirLiteralsAndComments) {
    Control("kPushButton", "Do", 4, 0, 0);
    Drain();
    CLayoutData layout = ReferenceLayout();
    // The hyphen is kept in literals but dropped from identifiers, as the expected class
    // CPrintSettings and enum EPrintSettings show.
    layout.kNameID = "Print-Settings";
    // The quote in the prefix is dropped from constants, which come out as kDo.
    layout.kControlsPrefix = "k\"";
    // In literals the quote in the root is escaped.
    layout.kResourceRoot = "My\"Root";
    layout.kExportIndexedResource = false;
    RavidiDorodur::Controls::SStringTable table;
    table.TableID = 300;
    table.TableName = "T";
    // A trailing backslash would carry a // comment onto the next line, and an embedded newline
    // would begin a new line of code.
    table.strings = {{TXString("ends in \\"), TXString("kStrA")}, {TXString("x\nint injected = ;"), TXString("kStrB")}};
    layout.SetTables({table});
    SaveLayout(layout);
    const auto [header, source] = Export("hostile");
    for (const std::string& expected :
         std::vector<std::string>{"class CPrintSettings : public KVDialog", "#define\t\tk" + P("Do") + " 4",
                                  "ADD_DISPATCH_EVENT( kDo, OnDo );", "void CPrintSettings::OnDo(Sint32 controlID",
                                  "\tthis->SetSavedSettingsTag( \"My\\\"Root\", \"Print-Settings\" );",
                                  "\treturn this->CreateDialogLayoutFromKVR( \"My\\\"Root/DialogLayout/Print-Settings.dv\" );"})
        EXPECT_NE((header + source).find(expected), std::string::npos) << expected << "\n" << header << source;
    const auto [define, enumText] = ControlIDTexts();
    // Keyed: the dialog's name as a literal, each value's comment one line that cannot continue.
    EXPECT_NE(define.find("TXResStr(\"Print-Settings\", \"kStrA\")\t\t// ends in\n"), std::string::npos) << define;
    EXPECT_NE(define.find("TXResStr(\"Print-Settings\", \"kStrB\")\t\t// x int injected = ;\n"), std::string::npos) << define;
    EXPECT_NE(enumText.find("enum EPrintSettings {"), std::string::npos) << enumText;
    // The injected text never starts a line of its own in the source or the define text.
    EXPECT_EQ((source + define).find("\nint injected"), std::string::npos);
    // In the exported source, the comment line ends in CRLF.
    EXPECT_NE(source.find("// x int injected = ;\r\n"), std::string::npos) << source;
}

// The source makes its layout from kDialogID whenever the resource root is empty, so it defines
// it then, keyed strings included.
TEST_F(KVFCExportTest, kDialogIDIsDefinedWheneverTheLayoutComesFromIt) {
    struct Case {
        bool indexed;
        const char* root;
        bool defined;
    };
    // kDialogID is defined in every case except keyed strings with a nonempty root.
    for (const Case& c : {Case{true, "", true}, Case{false, "", true}, Case{true, "R", true}, Case{false, "R", false}}) {
        CLayoutData layout = ReferenceLayout();
        layout.kExportIndexedResource = c.indexed;
        layout.kResourceRoot = c.root;
        SaveLayout(layout);
        const std::string source = Export("dialog").second;
        EXPECT_EQ(source.find("#define\t\tkDialogID") != std::string::npos, c.defined) << c.indexed << c.root;
        // The source builds its layout from kDialogID exactly when the root is empty.
        EXPECT_EQ(source.find("CreateDialogLayoutFromRsrc( kDialogID )") != std::string::npos, c.root[0] == 0);
    }
}

TEST_F(KVFCExportTest, ConstantsOfALeftControlAndTheCustomStringNumbers) {
    Control("kCheckBox", "Side", 7, 0, 0);
    // ObjectsNamed()[0] is taken to be Side, the control placed first.
    SetLong(ObjectsNamed("RavidiDorodurControl")[0], "isLeftCtrl", 1);
    Control("kCheckBox", "Other", 5, 0, -20);
    Drain();
    CLayoutData layout = ReferenceLayout();
    layout.kExportIndexedResource = true;
    SaveLayout(layout);
    const auto [define, enumText] = ControlIDTexts();
    EXPECT_NE(define.find("#define\t\tk" + P("Side") + " 12605\t// (12605) This is left control\n"), std::string::npos)
        << define;
    EXPECT_NE(enumText.find("\tk" + P("Side") + " = 12605,\t// (12605) This is left control\n"), std::string::npos)
        << enumText;
    // The left control's own ID, 7, is never emitted as a value.
    EXPECT_EQ(define.find(" 7\n"), std::string::npos);
    // MaxID is 7 although the left control shows 12605: strings start at 2 x 7 + 1.
    EXPECT_NE(define.find("#define\t\t" + P("kStrHello") + "  (short)129, (short)15\t\t// Hello there\n"),
              std::string::npos)
        << define;
    // The strings are numbered one after another in list 129: 15, 16, 17.
    EXPECT_NE(define.find(P("kStrName") + "  (short)129, (short)16\t\t// Name(1)\n"), std::string::npos);
    EXPECT_NE(define.find(P("kStrFailed_Text") + "  (short)129, (short)17\t\t// Failed\n"), std::string::npos);
    // String constants appear only in the define text, never in the enum.
    EXPECT_EQ(enumText.find("kStr"), std::string::npos);
    // Numbered by table and position without the dialog's own table.
    layout.AddToDlgRes = false;
    SaveLayout(layout);
    const std::string byTable = ControlIDTexts().first;
    EXPECT_NE(byTable.find(P("kStrName") + "  (short)300, (short)2\t\t// Name(1)\n"), std::string::npos) << byTable;
    EXPECT_NE(byTable.find(P("kStrFailed_Text") + "  (short)301, (short)1\t\t// Failed\n"), std::string::npos);
    // Keyed strings: the dialog's strings file and the key's identifier form.
    layout.kExportIndexedResource = false;
    SaveLayout(layout);
    const std::string keyed = ControlIDTexts().first;
    EXPECT_NE(keyed.find(P("kStrName") + "  TXResStr(\"MyDialog\", \"Name\")\t\t// Name(1)\n"), std::string::npos)
        << keyed;
    // Keyed strings name the dialog's strings file, so the define text needs no kDialogID.
    EXPECT_EQ(keyed.find("kDialogID"), std::string::npos);
}

TEST_F(KVFCExportTest, AnEditBoxBindsMultiLineFromTwoLines) {
    // Only line counts of 2 or more bind multi-line: "2" and "12" give true, while "0", "1", a
    // non-number and an empty value give false.
    const std::pair<const char*, const char*> cases[] = {{"0", "false"}, {"1", "false"}, {"2", "true"},
                                                         {"12", "true"}, {"x", "false"}, {"", "false"}};
    int32_t id = 4;
    std::vector<QNObjectHandle> column;
    for (const auto& [lines, multi] : cases) {
        // IDs 4 to 9, each control placed 20 units below the previous one, so the linked column
        // keeps the cases in order.
        column.push_back(Control("kEditTextBox", "Edit" + std::to_string(id), id, 0, -20.0 * id));
        SetText(column.back(), "ctrlLinesCnt", lines);
        ++id;
    }
    LinkColumn(column);
    SaveLayout(ReferenceLayout());
    const std::string source = Export("edits").second;
    // Resets the ID so the names are rebuilt in the same order they were placed.
    id = 4;
    for (const auto& [lines, multi] : cases) {
        const std::string name = "Edit" + std::to_string(id++);
        EXPECT_NE(source.find("AddDDX_EditText( k" + name + ", & f" + name + ", " + multi + " );"), std::string::npos)
            << lines;
    }
}

TEST_F(KVFCExportTest, UnwritableTargetsGetAnAlertWithTheirPath) {
    SaveLayout(ReferenceLayout());
    // A read-only source: string 4 and the path, nothing written.
    const std::string locked = fFolder + "/locked.cpp";
    ASSERT_TRUE(WriteFileBytes(locked, "old"));
    fs::permissions(locked, fs::perms::owner_read, fs::perm_options::replace);
    // The read-only source leaves the file unchanged and creates no header. It raises one alert
    // built from builder string 13100/4 followed by the path.
    Export("locked");
    // Full owner permissions are restored before the contents are read back.
    fs::permissions(locked, fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(ReadFileBytes(locked), "old");
    EXPECT_FALSE(fs::exists(fFolder + "/locked.h"));
    // A folder that does not exist: both files cannot be opened, each alerted with its path.
    KorvaneSim::QueueChooserPath(fFolder + "/missing/MyDialog.cpp");
    // A missing folder adds one alert for the header, then one for the source, each holding that
    // file's path.
    CKVFCExporter().ExportFiles();
    const auto& alerts = KorvaneSim::GetDialogs().Alerts();
    // Three alerts in all: one for the locked file and two for the missing folder.
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[0].kind, KorvaneSim::SimAlert::Kind::Critical);
    EXPECT_EQ(alerts[0].text, Str(RavidiDorodur::UI::BuilderString(13100, 4)) + locked);
    EXPECT_NE(alerts[1].text.find(fFolder + "/missing/MyDialog.h"), std::string::npos) << alerts[1].text;
    EXPECT_NE(alerts[2].text.find(fFolder + "/missing/MyDialog.cpp"), std::string::npos) << alerts[2].text;
    // Cancel writes and reports nothing.
    KorvaneSim::QueueChooserCancel();
    CKVFCExporter().ExportFiles();
    // A cancelled chooser adds no alert to the three.
    EXPECT_EQ(KorvaneSim::GetDialogs().Alerts().size(), 3u);
}

TEST_F(KVFCExportTest, AFailingAllocationLeavesFilesCompleteOrUntouched) {
    PlaceReference();
    SaveLayout(ReferenceLayout());
    // The clean export is the reference every interrupted export is compared with, and the block
    // count the leak check measures against.
    const auto [cleanHeader, cleanSource] = Export("clean");
    KVMM::Partition* partition = Host().MainPartition();
    const size_t blocks = partition->LiveBlocks();
    uint64_t attempts = 0;
    SweepAllocationFailures([&](uint64_t n) -> bool {
        SCOPED_TRACE("allocation " + std::to_string(n) + " fails");
        // Each attempt starts from known old contents, so a partly written file can be told apart.
        EXPECT_TRUE(WriteFileBytes(fFolder + "/sweep.h", "old header"));
        EXPECT_TRUE(WriteFileBytes(fFolder + "/sweep.cpp", "old source"));
        const size_t alertsBefore = KorvaneSim::GetDialogs().Alerts().size();
        KorvaneSim::QueueChooserPath(fFolder + "/sweep.cpp");
        const uint64_t first = partition->AllocationCount();
        partition->FailNthAllocation(n);
        CKVFCExporter().ExportFiles();
        partition->FailNthAllocation(0);
        // Whether the export made at least n allocations, that is, whether the failing allocation
        // happened during this attempt; the callback returns it to the sweep.
        const bool reached = partition->AllocationCount() - first >= n;
        const std::string header = ReadFileBytes(fFolder + "/sweep.h"), source = ReadFileBytes(fFolder + "/sweep.cpp");
        const std::string expectedHeader = cleanHeader, expectedSource = cleanSource;
        const auto fix = [](std::string text) {
            size_t at = text.find("#include \"clean.h\"");
            // 18 is the length of "#include \"clean.h\"". The source includes its header by base
            // name, so the clean source is rewritten for the sweep base.
            if (at != std::string::npos) text.replace(at, 18, "#include \"sweep.h\"");
            return text;
        };
        EXPECT_TRUE(header == "old header" || header == expectedHeader) << header;
        EXPECT_TRUE(source == "old source" || source == fix(expectedSource)) << source;
        // A file left with its old contents must come with at least one new alert from this
        // attempt.
        if (header == "old header" || source == "old source") {
            EXPECT_GT(KorvaneSim::GetDialogs().Alerts().size(), alertsBefore);
        }
        KorvaneSim::GetDialogs().TakeMessages();
        ++attempts;
        return reached;
    });
    // After every attempt has failed one allocation, the partition holds as many live blocks as
    // before the sweep.
    EXPECT_EQ(partition->LiveBlocks(), blocks) << "no leak";
    // More than ten attempts ran, which shows the export makes many allocations to sweep.
    EXPECT_GT(attempts, 10u);
}

TEST_F(KVFCExportTest, TheControlIDDialogShowsTheChosenFormSelected) {
    Control("kCheckBox", "Enabled", 4, 0, 0);
    Drain();
    SaveLayout(ReferenceLayout());
    const auto [define, enumText] = ControlIDTexts();
    auto crlf = [](std::string text) {
        // Inserts "\r" before each "\n"; the search then starts at +2 to pass the inserted "\r"
        // and the "\n". For example, "a\nb\n" becomes "a\r\nb\r\n".
        for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
        return text;
    };
    // Escapes newlines, carriage returns, tabs, quotes and backslashes so the texts fit in one
    // quoted argument of a script line.
    const auto quoted = [](const std::string& text) {
        std::string out = "\"";
        for (char c : text) {
            if (c == '\n') out += "\\n";
            else if (c == '\r') out += "\\r";
            else if (c == '\t') out += "\\t";
            else if (c == '"' || c == '\\') out += std::string("\\") + c;
            else out += c;
        }
        return out + "\"";
    };
    // Item 4 starts checked with the define text shown and selected. Clicking 5 shows the enum
    // text, selected. Typing removes the selection without changing the text, and clicking 4
    // brings the define text back.
    Queue("dialog context \"KVFCExporterShowCPPCtrlIDs\"\n"
          "expect 4 checked \"true\"\nexpect 5 checked \"false\"\n"
          "expect 6 text " + quoted(crlf(define)) + "\nexpect 6 textselected \"true\"\n"
          "click 5\nexpect 6 text " + quoted(crlf(enumText)) + "\nexpect 6 textselected \"true\"\n"
          "type 6 \"edited\"\nexpect 6 text " + quoted(crlf(enumText)) + "\nexpect 6 textselected \"false\"\n"
          "click 4\nexpect 6 text " + quoted(crlf(define)) + "\nok\n");
    // The queued steps run against the dialog opened by menu command 5.
    Menu(5);
    // The control appears in the define text padded to the name column and given its ID, 4.
    EXPECT_NE(define.find("#define\t\tk" + P("Enabled") + " 4\n"), std::string::npos) << define;
}

}  // namespace
