// Layouts for the script exporters: control objects placed on the active layer with the values a
// test gives, the layout record kept with the layer, and the exporters run on them into files of
// a temporary folder, read back as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BuilderFixture.h"
#include "tools/dialog_builder/controls/CLayoutData.h"

// The command-line host of this build (built before this program).
const char* KvhostProgram();

class ExportTest : public BuilderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A control of the type, named and numbered, its top-left corner at (x, y).
    QNObjectHandle Control(const std::string& type, const std::string& name, int32_t id, double x, double y,
                           double w = 40, double h = 10);
    static void Bool(QNObjectHandle object, const std::string& name, bool value);
    static void Right(QNObjectHandle from, QNObjectHandle to);
    static void Below(QNObjectHandle from, QNObjectHandle to);

    // The layout record kept with the layer; SaveLayout writes what a test changed.
    RavidiDorodur::Controls::CLayoutData fLayout;
    void SaveLayout();

    // The Dravel and Python scripts of the layer, written through the exporters' own writers.
    std::string DravelScript(bool includeStrings = false, bool embedStrings = false);
    std::string PythonScript(bool includeTexts = false, bool embedTexts = false);
    std::string DravelStrings();
    std::string TestScript(bool randomize = false);

    // The C++ export of the layer through its chooser into <folder>/<base>.cpp and .h; empty when
    // g++ compiles the source with its header at the project's standard, else its complaint.
    std::string CppExportFailure(const std::string& base, std::string* header = nullptr, std::string* source = nullptr);

    // Lines of a text, CR LF ends taken off.
    static std::vector<std::string> Lines(const std::string& text);
    // True when the text holds the line.
    static bool HasLine(const std::string& text, const std::string& line);
    // Runs a Dravel text in the host's interpreter; its first error, empty when it ran.
    static std::string RunDravel(const std::string& text, const std::string& source = "export.dv");

    // The reference layout of the golden files: every control type, a left control, tab and swap
    // panes, a conditional first item with a same- and an other-condition neighbour, width
    // groups, alignments, bindings, ids with a hole and a repeated id, texts with quotes,
    // backslashes, line breaks and non-ASCII characters, tables, variables, and code fragments
    // in the language of the export.
    void MakeReferenceLayout(bool python);

    std::string Path(const std::string& name) const { return fFolder + "/" + name; }
    std::string fFolder;
};
