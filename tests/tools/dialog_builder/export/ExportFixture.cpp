/*
 * Gives the export tests a temporary folder and a sample layout record on the test layer, and
 * helpers that place controls and link them as right or bottom neighbours. The Dravel and Python
 * script helpers and the strings helper each load the layout back from the layer, normalize it,
 * walk the layer's controls, write one file into the folder and return its bytes. Changing the
 * record through fLayout only reaches the exporters after SaveLayout stores it on the layer again.
 * Lines and HasLine read the CRLF output, and RunDravel runs a script in the simulated interpreter
 * and reports its first new error.
 */
#include "ExportFixture.h"

#include <filesystem>

#include "SimDravel.h"
#include "TestFiles.h"
#include "foundation/objects/KVParametricObj.h"
#include "korvane/IFileIdentifier.h"
#include "sdk/KCOM.h"
#include "tools/dialog_builder/library/CExportDVScript.h"
#include "tools/dialog_builder/library/CExportPYScript.h"
#include "tools/dialog_builder/library/CExportTestScript.h"
#include "tools/dialog_builder/library/CLayerTraverser.h"

using namespace RavidiDorodur::Library;
using namespace RavidiDorodur::Library::DVExporter;

// The base setup must run first so the layer exists before the layout is saved onto it; the string
// numbers start at 128 and numbered string resources are on.
void ExportTest::SetUp() {
    BuilderTest::SetUp();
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
    SaveLayout();
}

// The folder is removed before the base teardown, so it is gone even when the test itself failed.
void ExportTest::TearDown() {
    std::filesystem::remove_all(fFolder);
    BuilderTest::TearDown();
}

// A failed ASSERT here returns only from this helper, and the calling test goes on.
void ExportTest::SaveLayout() { ASSERT_TRUE(fLayout.SaveToLayer(Layer())); }

// Places the control at x, y and sets its constant name, ID, width and height parameters.
QNObjectHandle ExportTest::Control(const std::string& type, const std::string& name, int32_t id, double x, double y,
                                   double w, double h) {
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

// Links two controls by copying the target's __UUID into the source's right or bottom neighbour
// field.
void ExportTest::Right(QNObjectHandle from, QNObjectHandle to) { SetText(from, "__RightUUID", Text(to, "__UUID")); }
void ExportTest::Below(QNObjectHandle from, QNObjectHandle to) { SetText(from, "__BottomUUID", Text(to, "__UUID")); }

namespace {

KCOMPtr<Korvane::IFileIdentifier> FileAt(const std::string& path) {
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    file->SetFromFullPath(TXString(path.c_str()));
    return file;
}

}  // namespace

// Either flag forces numbered string resources on, overriding the saved record. The strings path
// is fixed, and the old file is removed so output from an earlier call cannot be read back as this
// one's.
std::string ExportTest::DravelScript(bool includeStrings, bool embedStrings) {
    CExportDVScript exporter;
    exporter.Context().layout.LoadFromLayer(Layer());
    exporter.Context().layout.Normalize();
    if (includeStrings || embedStrings) exporter.Context().layout.kExportIndexedResource = true;
    exporter.Context().stringsPath = "Root/Strings/Sample";
    CLayerTraverser traverser(Layer());
    const std::string path = Path("script.dv");
    std::filesystem::remove(path);
    exporter.WriteScriptFile(FileAt(path).Get(), traverser, includeStrings, embedStrings);
    return ReadFileBytes(path);
}

// Writes the strings file with the record exactly as saved, with no flag that overrides it.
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

// Returns an empty string when the test script cannot be written.
std::string ExportTest::TestScript(bool randomize) {
    CExportTestScript exporter;
    if (!exporter.WriteTestScript(randomize)) return std::string();
    return exporter.ReadTestScript().GetCharPtr();
}

// Splits only at CRLF, so a lone "\n" stays inside its line. A trailing CRLF adds no empty line:
// "a\r\nb" and "a\r\nb\r\n" both give {"a", "b"}, while "\r\n\r\n" gives {"", ""}.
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

// Matches whole lines only, so a longer line that contains the text does not count.
bool ExportTest::HasLine(const std::string& text, const std::string& line) {
    for (const std::string& l : Lines(text))
        if (l == line) return true;
    return false;
}

// Errors are counted before the run so that only this script's first error is returned. A run with
// no new error but a nonzero result yields "failed with N", and a run with result 0 yields an
// empty string.
std::string ExportTest::RunDravel(const std::string& text, const std::string& source) {
    KorvaneSim::SimDravel& dravel = KorvaneSim::GetDravel();
    const size_t before = dravel.Errors().size();
    const int32_t result = dravel.RunScript(text, source);
    if (dravel.Errors().size() > before) return dravel.Errors()[before];
    return result == 0 ? std::string() : "failed with " + std::to_string(result);
}
