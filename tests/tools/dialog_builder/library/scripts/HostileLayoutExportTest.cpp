// Layouts whose names, prefixes, roots and texts hold what ends literals, comments and lines
// (quotes, backslashes, line breaks, tabs, "*/", "??/", non-ASCII bytes, empty texts; no "$", which
// makes a label name a script variable of the user's), made from
// a fixed seed, and every export of them checked by the tool that reads it: the C++ pair and the
// control-ID texts by g++, the Python by py_compile, pyflakes3 and a run under the host's dv
// module, the Dravel by the host's interpreter, the layout XML by its schema. The checks are
// batched (a few g++ and Python processes for all layouts) so the run stays short.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ExportFixture.h"
#include "Sanitizers.h"
#include "SimDravel.h"
#include "SimSourceTree.h"
#include "TestFiles.h"
#include "tools/dialog_builder/library/cpp/CKVFCExporter.h"
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"
#include "tools/dialog_builder/library/xml/CXMLSerializator.h"

namespace {

using RavidiDorodur::Library::CLayerTraverser;
using RavidiDorodur::Library::KVFCExporter::CKVFCExporter;

constexpr uint32_t kSeed = 20240611;
constexpr int kCases = 240;
constexpr int kCasesPerUnit = 60;

const char* const kPieces[] = {"\"", "'", "\\", "\n", "\r\n", "\r", "\t", "*/", "/*", "?\?/", "?\?=", "%s", "%d",
                               "\xE9", "\x80", "Z\xC3\xBCrich", "\xF0\x9F\x98\x80", "''' ", "}", "{", "(", ")",
                               "-", " ", "#", "//", "a", "Name", "x1", "_"};

class HostileLayoutExportTest : public ExportTest {
protected:
    std::string Text(std::mt19937& random, size_t most) {
        std::string text;
        const size_t count = random() % (most + 1);
        for (size_t i = 0; i < count; ++i) text += kPieces[random() % std::size(kPieces)];
        return text;
    }

    // A layout of a few controls in a column, every name and text drawn from the pieces.
    void MakeLayout(std::mt19937& random, int index) {
        for (QNObjectHandle control : ObjectsNamed("RavidiDorodurControl")) KorvaneSim::GetDocument().Delete(control);
        const char* const types[] = {"kStaticText", "kPushButton", "kEditTextBox", "kCheckBox", "kTextPopup"};
        const int count = 1 + static_cast<int>(random() % 4);
        QNObjectHandle above = nullptr;
        for (int i = 0; i < count; ++i) {
            // A distinct name form per control: a hostile text around "Cn" and its number.
            const std::string name = Text(random, 2) + "C" + std::to_string(i) + Text(random, 2);
            const QNObjectHandle control =
                Control(types[random() % std::size(types)], name, 4 + i, 0, -20.0 * i);
            SetText(control, "label", Text(random, 4));
            SetText(control, "helpText", Text(random, 4));
            if (above) Below(above, control);
            above = control;
        }
        fLayout.kNameID = TXString((Text(random, 3) + "L" + std::to_string(index) + Text(random, 3)).c_str());
        fLayout.kControlsPrefix = TXString((random() % 4 == 0 ? std::string() : "k" + Text(random, 2)).c_str());
        fLayout.kResourceRoot = TXString((random() % 3 == 0 ? std::string() : Text(random, 3)).c_str());
        fLayout.kTitleID = TXString(Text(random, 3).c_str());
        fLayout.kOKTextID = TXString(Text(random, 2).c_str());
        fLayout.kCancelHelpID = TXString(Text(random, 2).c_str());
        fLayout.kExportIndexedResource = random() % 2 == 0;
        fLayout.AddToDlgRes = random() % 2 == 0;
        RavidiDorodur::Controls::SStringTable table;
        table.TableID = 300;
        table.TableName = TXString(Text(random, 3).c_str());
        table.strings.emplace_back(TXString(Text(random, 4).c_str()), TXString(("S0" + Text(random, 2)).c_str()));
        table.strings.emplace_back(TXString(Text(random, 4).c_str()), TXString(("S1" + Text(random, 2)).c_str()));
        fLayout.SetTables(random() % 2 == 0 ? std::vector<RavidiDorodur::Controls::SStringTable>{table}
                                            : std::vector<RavidiDorodur::Controls::SStringTable>{});
        SaveLayout();
    }

    // One case's C++ texts, each in a namespace of its own so many cases share one translation
    // unit; the include lines are the unit's, and every macro is taken back after its case.
    static std::string CppCase(int index, const std::vector<std::string>& texts) {
        std::string unit = "namespace case" + std::to_string(index) + " {\n";
        std::vector<std::string> macros;
        static const std::regex define("^#define\t\t(\\w+)");
        for (const std::string& text : texts) {
            for (size_t at = 0, end = 0; at < text.size(); at = end + 1) {
                end = text.find('\n', at);
                if (end == std::string::npos) end = text.size();
                const std::string line = text.substr(at, end - at);
                if (line.rfind("#include", 0) == 0 || line.rfind("#pragma once", 0) == 0) continue;
                std::smatch m;
                if (std::regex_search(line, m, define)) macros.push_back(m[1]);
                unit += line + "\n";
            }
        }
        // Every constant used, so a define a comment swallowed fails the unit.
        unit += "inline void UseConstants() {\n";
        for (const std::string& name : macros) unit += "\t{ auto v = { " + name + " }; (void)v; }\n";
        unit += "}\n}\n";
        for (const std::string& name : macros) unit += "#undef " + name + "\n";
        return unit;
    }
};

TEST_F(HostileLayoutExportTest, EveryExportOfHostileLayoutsPassesItsTool) {
    const auto start = std::chrono::steady_clock::now();
    std::mt19937 random(kSeed);
    const std::string root = KorvaneSim::SourceTreeRoot();
    std::vector<std::string> units(static_cast<size_t>((kCases + kCasesPerUnit - 1) / kCasesPerUnit),
                                   "#include \"StdAfx.h\"\n#include \"sdk/TXResStr.h\"\n");
    std::vector<std::string> pythonFiles, xmlFiles;
    for (int i = 0; i < kCases; ++i) {
        MakeLayout(random, i);
        SCOPED_TRACE("case " + std::to_string(i) + " of seed " + std::to_string(kSeed));
        std::string header, source, define, enumText;
        {
            CKVFCExporter exporter;
            CLayerTraverser traverser(Layer());
            header = "";
            for (const std::string& line : exporter.MakeHeaderLines(traverser)) header += line + "\n";
            for (const std::string& line : exporter.MakeSourceLines(traverser, "Dialog")) source += line + "\n";
            exporter.MakeControlIDTexts(traverser, define, enumText);
        }
        // The define and enum texts name the source's constants again: each goes into a case of its own.
        units[static_cast<size_t>(i / kCasesPerUnit)] +=
            CppCase(3 * i, {header, source}) + CppCase(3 * i + 1, {define}) + CppCase(3 * i + 2, {enumText});

        const std::string dravel = DravelScript();
        KorvaneSim::GetDravel().Reset();
        EXPECT_EQ(RunDravel(dravel), "") << dravel;

        const std::string python = Path("case" + std::to_string(i) + ".py");
        ASSERT_TRUE(WriteFileBytes(python, PythonScript() + "\nCreateDialog()\n"));
        pythonFiles.push_back(python);

        RavidiDorodur::Library::Serializator::CXMLSerializator serializator;
        TXString xml;
        ASSERT_TRUE(serializator.ExportToString(xml));
        xmlFiles.push_back(Path("case" + std::to_string(i) + ".xml"));
        ASSERT_TRUE(WriteFileBytes(xmlFiles.back(), std::string(xml.GetCharPtr(), xml.GetLength())));
    }

    if (LeftToThePlainRun("g++, py_compile, pyflakes, the Python runs and xmllint on the exports")) return;
    std::vector<std::string> compile = {CxxCompiler(), "-std=c++20", "-fsyntax-only", "-Wall", "-Wextra", "-Werror",
                                        // The generated handlers leave their arguments to the user.
                                        "-Wno-unused-parameter", "-I" + root, "-I" + root + "/platform/korvane/include",
                                        "-I" + root + "/platform/kvmm/include", "-I" + root + "/platform/win/include",
                                        "-I" + root + "/tests/data/generated"};
    for (size_t u = 0; u < units.size(); ++u) {
        compile.push_back(Path("unit" + std::to_string(u) + ".cpp"));
        ASSERT_TRUE(WriteFileBytes(compile.back(), units[u]));
    }
    const ChildProcessResult built = RunChildProcess(compile);
    EXPECT_EQ(built.exitCode, 0) << built.output.substr(0, 4000);

    std::vector<std::string> pyCompile = {"python3", "-m", "py_compile"}, flakes = {"pyflakes3"};
    pyCompile.insert(pyCompile.end(), pythonFiles.begin(), pythonFiles.end());
    flakes.insert(flakes.end(), pythonFiles.begin(), pythonFiles.end());
    const ChildProcessResult compiled = RunChildProcess(pyCompile);
    EXPECT_EQ(compiled.exitCode, 0) << compiled.output.substr(0, 4000);
    const ChildProcessResult checked = RunChildProcess(flakes);
    EXPECT_EQ(checked.exitCode, 0) << checked.output.substr(0, 4000);
    // Each script run as the host's runner runs it, all in one process.
    const std::string runner =
        "import builtins, sys\nimport dv\nbuiltins.dv = dv\nfor path in sys.argv[1:]:\n"
        "    with open(path, encoding='utf-8') as source:\n"
        "        exec(compile(source.read(), path, 'exec'), {'__name__': '__main__', 'dv': dv})\n";
    std::vector<std::string> run = {"python3", "-c", runner};
    run.insert(run.end(), pythonFiles.begin(), pythonFiles.end());
    const ChildProcessResult ran = RunChildProcess(
        run, {{"DV_CALL_LOG", Path("calls.jsonl")}, {"PYTHONPATH", SourcePath("platform/korvane/sim/script/python")}});
    EXPECT_EQ(ran.exitCode, 0) << ran.output.substr(0, 4000);

    std::vector<std::string> lint = {"xmllint", "--noout", "--relaxng", SourcePath("tests/data/builder/layout.rng")};
    lint.insert(lint.end(), xmlFiles.begin(), xmlFiles.end());
    const ChildProcessResult linted = RunChildProcess(lint);
    EXPECT_EQ(linted.exitCode, 0) << linted.output.substr(0, 4000);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Reported, not bounded: beside the other test programs on a busy machine the checkers' start-up
    // alone can take longer than a minute; ctest's own limit stops a hang.
    std::printf("hostile layouts: seed %u, %d cases, %.1f s\n", kSeed, kCases, seconds);
}

}  // namespace
