/*
 * Sets up the export tests. SetUp fills a layout record with a fixed name, texts, start id 128 and
 * numbered strings, and saves it to the layer. Tests then place controls, change fLayout and call
 * SaveLayout again before exporting. The script helpers load the record back from the layer, write
 * into the test folder and return the file's bytes, so unsaved changes to fLayout never reach
 * them. Lines and HasLine split that output on CRLF for exact line checks, RunDravel runs a script
 * in the simulated interpreter, and CppExportFailure exports and compiles the C++ form.
 */
#include "ExportFixture.h"

#include <filesystem>

#include "ChildProcess.h"
#include "Sanitizers.h"
#include "SimChoosers.h"
#include "SimDravel.h"
#include "TestFiles.h"
#include "foundation/objects/KVParametricObj.h"
#include "korvane/IFileIdentifier.h"
#include "sdk/KCOM.h"
#include "tools/dialog_builder/library/cpp/CKVFCExporter.h"
#include "tools/dialog_builder/library/scripts/CExportDVScript.h"
#include "tools/dialog_builder/library/scripts/CExportPYScript.h"
#include "tools/dialog_builder/library/scripts/CExportTestScript.h"
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"

using namespace RavidiDorodur::Library;
using namespace RavidiDorodur::Library::DVExporter;

void ExportTest::SetUp() {
    BuilderTest::SetUp();
    // Every test gets its own temporary folder; an empty path means it could not be made, and the
    // test stops.
    fFolder = MakeTemporaryFolder("export");
    ASSERT_FALSE(fFolder.empty());
    fLayout.kNameID = "Sample";
    fLayout.kTitleID = "Sample Dialog";
    fLayout.kOKTextID = "OK";
    fLayout.kCancelTextID = "Cancel";
    fLayout.kOKHelpID = "Accepts";
    fLayout.kCancelHelpID = "Leaves";
    fLayout.kControlsPrefix = "k";
    fLayout.kStrStartID = 128;
    fLayout.kExportIndexedResource = true;
    // Saved at once, so a test that changes nothing still exports this record.
    SaveLayout();
}

void ExportTest::TearDown() {
    std::filesystem::remove_all(fFolder);
    // The record's longer texts hold host memory, which the host fixture counts as it ends.
    fLayout = RavidiDorodur::Controls::CLayoutData();
    BuilderTest::TearDown();
}

// Returns an empty string when the generated files compile, or when LeftToThePlainRun reports the
// compile is left to another run. Otherwise it returns the compiler output followed by the header
// and source.
std::string ExportTest::CppExportFailure(const std::string& base, std::string* header, std::string* source) {
    // The chooser answer gives the source's path; the header is read from the same base with ".h".
    KorvaneSim::QueueChooserPath(Path(base + ".cpp"));
    KVFCExporter::CKVFCExporter().ExportFiles();
    // The plug-in's resource header beside the source, taken before the shared one: the source
    // defines its kDialogID itself.
    WriteFileBytes(Path("PluginResource.h"), "#pragma once\n");
    if (header) *header = ReadFileBytes(Path(base + ".h"));
    if (source) *source = ReadFileBytes(Path(base + ".cpp"));
    // Header and source are already read at this point, so callers get them even when the compile
    // is skipped.
    if (LeftToThePlainRun("g++ on the C++ export")) return std::string();
    const ChildProcessResult built = RunChildProcess(
        GeneratedCppCheckCommand({"-I" + fFolder, Path(base + ".cpp")}));
    if (built.exitCode == 0) return std::string();
    return built.output + "\n" + ReadFileBytes(Path(base + ".h")) + ReadFileBytes(Path(base + ".cpp"));
}

// The fatal assertion ends only this helper on failure; the caller goes on.
void ExportTest::SaveLayout() { ASSERT_TRUE(fLayout.SaveToLayer(Layer())); }

QNObjectHandle ExportTest::Control(const std::string& type, const std::string& name, int32_t id, double x, double y,
                                   double w, double h) {
    // w and h go into the visual size fields; the constant name and id are what the exported lines
    // use.
    const QNObjectHandle object = Place(type, x, y);
    SetText(object, "constName", name);
    SetLong(object, "id", id);
    SetReal(object, "__fVisControlWidth", w);
    SetReal(object, "__fVisControlHeight", h);
    return object;
}

void ExportTest::Bool(QNObjectHandle object, const std::string& name, bool value) {
    KVFC::KVObjects::KVParametricObj(object).SetParamBool(TXString(name.c_str()), value);
}

// The relation is stored on from and points at to's UUID: Right(a, b) puts b to the right of a,
// and Below(a, b) puts b under a.
void ExportTest::Right(QNObjectHandle from, QNObjectHandle to) { SetText(from, "__RightUUID", Text(to, "__UUID")); }
void ExportTest::Below(QNObjectHandle from, QNObjectHandle to) { SetText(from, "__BottomUUID", Text(to, "__UUID")); }

namespace {

// Makes a file identifier for a full path, for the exporters' write calls.
KCOMPtr<Korvane::IFileIdentifier> FileAt(const std::string& path) {
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    file->SetFromFullPath(TXString(path.c_str()));
    return file;
}

}  // namespace

// The record is reread from the layer and normalized, so only saved settings count. Include or
// embed forces numbered strings, and the strings path is fixed to "Root/Strings/Sample".
std::string ExportTest::DravelScript(bool includeStrings, bool embedStrings) {
    CExportDVScript exporter;
    exporter.Context().layout.LoadFromLayer(Layer());
    exporter.Context().layout.Normalize();
    if (includeStrings || embedStrings) exporter.Context().layout.kExportIndexedResource = true;
    exporter.Context().stringsPath = "Root/Strings/Sample";
    CLayerTraverser traverser(Layer());
    const std::string path = Path("script.dv");
    // The old file is removed first, so a failed write reads back as empty text and not as the
    // previous script.
    std::filesystem::remove(path);
    exporter.WriteScriptFile(FileAt(path).Get(), traverser, includeStrings, embedStrings);
    return ReadFileBytes(path);
}

// Writes the strings file the same way, with no strings path and no include or embed flags.
std::string ExportTest::DravelStrings() {
    CExportDVScript exporter;
    exporter.Context().layout.LoadFromLayer(Layer());
    exporter.Context().layout.Normalize();
    CLayerTraverser traverser(Layer());
    const std::string path = Path("strings.kvstrings");
    std::filesystem::remove(path);
    exporter.WriteStringsFile(FileAt(path).Get(), traverser);
    return ReadFileBytes(path);
}

std::string ExportTest::PythonScript(bool includeTexts, bool embedTexts) {
    CExportPYScript exporter;
    exporter.Context().layout.LoadFromLayer(Layer());
    exporter.Context().layout.Normalize();
    if (includeTexts || embedTexts) exporter.Context().layout.kExportIndexedResource = true;
    exporter.Context().stringsPath = "Root/Strings/Sample";
    CLayerTraverser traverser(Layer());
    const std::string path = Path("script.py");
    std::filesystem::remove(path);
    exporter.WriteScriptFile(FileAt(path).Get(), traverser, includeTexts, embedTexts);
    return ReadFileBytes(path);
}

// Returns an empty string when the test script could not be written.
std::string ExportTest::TestScript(bool randomize) {
    CExportTestScript exporter;
    if (!exporter.WriteTestScript(randomize)) return std::string();
    return exporter.ReadTestScript().GetCharPtr();
}

// Splits on CRLF only. "a\r\nb\r\n" gives "a" and "b" with no empty last line, while "a\r\n\r\nb"
// gives "a", "" and "b". A lone LF stays in its line, and empty text gives no lines.
std::vector<std::string> ExportTest::Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Matches whole lines exactly; leading spaces count.
bool ExportTest::HasLine(const std::string& text, const std::string& line) {
    for (const std::string& l : Lines(text))
        if (l == line) return true;
    return false;
}

std::string ExportTest::RunDravel(const std::string& text, const std::string& source) {
    KorvaneSim::SimDravel& dravel = KorvaneSim::GetDravel();
    // Errors are counted first so that only errors from this run are reported.
    const size_t before = dravel.Errors().size();
    const int32_t result = dravel.RunScript(text, source);
    if (dravel.Errors().size() > before) return dravel.Errors()[before];
    // The first new error is returned; otherwise the result is empty for 0, or "failed with N".
    return result == 0 ? std::string() : "failed with " + std::to_string(result);
}

// Builds one large layout: a column chained with Below, controls placed inside a group and inside
// tab and swap controls, and one of each remaining type. It also sets variables, a string table,
// and user functions and precode in either Python or Dravel form.
void ExportTest::MakeReferenceLayout(bool python) {
    std::vector<QNObjectHandle> column;
    double y = 0;
    // add places each control at x 0 and the current y, chains it below the previous one, and
    // moves y down by its height plus 10; a first control at y 0 with height 10 leaves the next at
    // y -20. add takes height before width, unlike Control.
    auto add = [&](const std::string& type, const std::string& name, int32_t id, double h = 10, double w = 60) {
        const QNObjectHandle object = Control(type, name, id, 0, y, w, h);
        if (!column.empty()) Below(column.back(), object);
        column.push_back(object);
        y -= h + 10;
        return object;
    };
    auto align = [](QNObjectHandle object, const std::string& list, const std::string& group, const char* edge, const char* mode) {
        SetText(object, "__arrAlignments", list);
        SetText(object, "alignGroup", group);
        SetText(object, "alignEdge", edge);
        SetText(object, "alignMode", mode);
    };
    const QNObjectHandle title = add("kStaticText", "Title", 4);
    SetText(title, "label", "It's \"quoted\" C:\\path\\");
    SetText(title, "helpText", "Line one\r\nLine two");
    SetText(title, "staticTextStyle", "kBoldStyle");
    SetText(title, "staticTextColor", "255:0:0");
    Bool(title, "sizeToText", false);
    SetText(title, "ctrlWidth", "#3");
    align(title, "2|0|0;", "2", "kRight", "kResize");
    const QNObjectHandle ok = add("kPushButton", "OkLabel", 5);
    SetText(ok, "label", "$okButton(OK)");
    SetText(ok, "bindLeft", "kProp");
    SetText(ok, "bindTop", "kFixed");
    align(ok, "10|2|1;#3|1|0;", "10", "kLeft", "kShift");
    const QNObjectHandle six = add("kCheckBox", "Six", 6);
    SetText(six, "label", "Gr\xF6\xDF" "e");
    Bool(six, "bValue", true);
    Bool(six, "enabled", false);
    align(six, "1|3|0;", "1", "kColumn", "kResize");
    // A second control with id 6, beside the column: its constant and texts are written, the
    // dialog never gets a second item 6.
    Control("kStaticText", "SixAgain", 6, 200, 0, 20, 10);
    const QNObjectHandle eight = add("kEditTextBox", "Eight", 8);
    SetText(eight, "ctrlWidth", "#a");
    SetText(eight, "ctrlLinesCnt", "$nLines");
    SetText(eight, "helpText", "Type a name; \xE9t\xE9 'quoted'");
    // A group whose first item may be missing.
    const QNObjectHandle group = add("kStaticTextGroup", "Grp", 9, 60);
    // After the group was added, y is already 70 below its top (height 60 plus 10), so y + 70 - 5
    // puts the three conditional controls 5 inside its top edge.
    const QNObjectHandle opt = Control("kCheckBox", "Opt", 10, 5, y + 60 + 10 - 5, 15, 10);
    SetText(opt, "createCondition", "showOpt > 0");
    const QNObjectHandle same = Control("kCheckBox", "Same", 11, 25, y + 60 + 10 - 5, 15, 10);
    // Same condition as Opt in another letter case; Other has a different condition.
    SetText(same, "createCondition", "SHOWOPT > 0");
    const QNObjectHandle other = Control("kTextPopup", "Other", 12, 45, y + 60 + 10 - 5, 10, 10);
    SetText(other, "createCondition", "nLines > 2");
    SetText(other, "value", "Red;;Blue;It's;");
    SetText(other, "ctrlWidth", "#a");
    Right(opt, same);
    Right(same, other);
    (void)group;
    // Tabs with two panes, a list browser in the first.
    const QNObjectHandle tabs = add("kTabControl", "Tabs", 13, 60, 200);
    // By the same rule, tabsTop is the tab control's top edge, and the panes and browser sit just
    // inside it.
    const double tabsTop = y + 70;
    const QNObjectHandle pane1 = Control("kTabPane", "Pane1", 14, 2, tabsTop - 2, 25, 50);
    const QNObjectHandle pane2 = Control("kTabPane", "Pane2", 15, 100, tabsTop - 2, 25, 50);
    Right(pane1, pane2);
    const QNObjectHandle browser = Control("kListBrowser", "Rows", 16, 4, tabsTop - 4, 10, 10);
    SetText(browser, "value", "TRUE;FALSE;FALSE;Name.60.0.[a,TRUE,0,1]b,FALSE,2,0];It's.75.2.[x,FALSE,0,0]];");
    (void)tabs;
    const QNObjectHandle swap = add("kSwapControl", "Swap", 17, 60, 200);
    SetText(swap, "value", "1");
    const double swapTop = y + 70;
    const QNObjectHandle swapA = Control("kSwapPane", "SwapA", 18, 2, swapTop - 2, 25, 50);
    const QNObjectHandle swapB = Control("kSwapPane", "SwapB", 19, 100, swapTop - 2, 25, 50);
    Right(swapA, swapB);
    const QNObjectHandle left = add("kPushButton", "LeftCtl", 20);
    Bool(left, "isLeftCtrl", true);
    SetText(left, "label", "Left");
    // Every other type once.
    const char* types[] = {"kSeparator", "kCenteredStaticText", "kStyledStaticText", "kPushButtonIcon", "kThreeStateCheckBox",
                           "kColorButton", "kEditIntegerBox", "kEditRealBox", "kListBox", "kTextEnhancedPopup",
                           "kMarkerPopup", "kPatternPopup", "kLWPopup", "kLSPopup", "kLineAttrPopup", "kColorPopup",
                           "kImagePopup", "kClassPopup", "kDesignLayerPopup", "kSheetLayerPopup", "kSlider",
                           "kGradientSlider", "kCheckGroup", "kRadioGroup", "kPullDownMenuGroup", "kStandardIconControl",
                           "kImagePanel", "kImageControlPath", "kSymbolDisplayControl", "kCustomControl", "kTreeControl"};
    int32_t id = 21;
    for (const char* type : types) {
        // Names drop the leading "k" and add "Ctl", so kSlider becomes "SliderCtl"; the 31 types
        // take ids 21 to 51.
        const QNObjectHandle object = add(type, std::string(type + 1) + "Ctl", id++);
        if (std::string(type) == "kPushButtonIcon" || std::string(type) == "kImageControlPath")
            SetText(object, "value", "C:\\icons\\it's.png");
        if (std::string(type) == "kListBox") SetText(object, "value", "One;Two;");
        if (std::string(type) == "kSymbolDisplayControl") {
            SetText(object, "renderMode", "kOpenGL");
            SetText(object, "viewMode", "kFront");
        }
        if (std::string(type) == "kEditRealBox") SetText(object, "value", "1.5");
        if (std::string(type) == "kCenteredStaticText") Bool(object, "visible", false);
    }
    fLayout.kNameID = "Reference";
    fLayout.kTitleID = "Reference Dialog";
    fLayout.kOKHelpID = "Accepts the \"changes\"";
    fLayout.kResizableWidthID = true;
    // nLines is used by Eight's line count and Other's condition, okButton by OkLabel's label, and
    // showOpt by the conditions inside the group.
    std::vector<RavidiDorodur::Controls::SPlatformVariable> variables(3);
    variables[0] = {TXString("nLines"), TXString("INTEGER"), TXString("3"), TXString("2")};
    variables[1] = {TXString("okButton"), TXString("STRING"), TXString("'OK'"), TXString()};
    variables[2] = {TXString("showOpt"), TXString("INTEGER"), TXString("1"), TXString("1")};
    fLayout.SetVariables(variables);
    RavidiDorodur::Controls::SStringTable table;
    table.TableID = 300;
    table.TableName = "Extra";
    table.strings = {{TXString("First \"one\""), TXString("kFirst")}, {TXString("Second"), TXString("kSecond")}};
    fLayout.SetTables({table});
    // Both forms define Twice and double nLines with it in the precode.
    if (python) {
        fLayout.fFunctionsEdit = "    def Twice(n):\r\n\r\n        return n * 2\r\n";
        fLayout.fPrecodeEdit = "    nLines = Twice(nLines)";
    } else {
        fLayout.fFunctionsEdit = "FUNCTION Twice(n :INTEGER) :INTEGER;\r\n\r\nBEGIN\r\n    Twice := n * 2;\r\nEND;\r\n";
        fLayout.fPrecodeEdit = "    nLines := Twice(nLines);";
    }
    SaveLayout();
}
