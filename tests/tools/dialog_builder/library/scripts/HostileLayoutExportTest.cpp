// Layouts whose names, prefixes, roots and texts hold what ends literals, comments and lines
// (quotes, backslashes, line breaks, tabs, "*/", "??/", non-ASCII bytes, empty texts; no "$", which
// makes a label name a script variable of the user's), and layouts of random link graphs (cycles,
// controls and group boxes with content that no link reaches) whose control, layout, variable and
// string-constant names come from a pool of every name the exports define or use, the words the
// targets reserve or predeclare in several letter cases, names that differ only in characters the
// name form drops, and names of characters outside the code page (CJK, emoji, bidirectional
// controls). Both are made from a fixed seed, and every export of them is checked by the tool that
// reads it: the C++ pair and the control-ID texts by g++, the Python by py_compile, pyflakes3 and
// a run under the host's dv module, the Dravel by the host's interpreter (in this process and in
// kvhost), the layout XML by its schema. The checks are batched (a few g++ and Python processes for
// all layouts) so the run stays short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "ExportFixture.h"
#include "Sanitizers.h"
#include "SimDialogs.h"
#include "SimDravel.h"
#include "SimSourceTree.h"
#include "TestFiles.h"
#include "foundation/objects/KVParametricObj.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/library/cpp/CKVFCExporter.h"
#include "tools/dialog_builder/library/walks/CGeneratedNames.h"
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"
#include "tools/dialog_builder/library/xml/CXMLSerializator.h"

namespace {

using RavidiDorodur::Library::CGeneratedNames;
using RavidiDorodur::Library::CLayerTraverser;
using RavidiDorodur::Library::KVFCExporter::CKVFCExporter;

constexpr uint32_t kSeed = 20240611;
constexpr int kCases = 240;
constexpr int kCasesPerUnit = 60;

const char* const kPieces[] = {"\"", "'", "\\", "\n", "\r\n", "\r", "\t", "*/", "/*", "?\?/", "?\?=", "%s", "%d",
                               "\xE9", "\x80", "Z\xC3\xBCrich", "\xF0\x9F\x98\x80", "''' ", "}", "{", "(", ")",
                               "-", " ", "#", "//", "a", "Name", "x1", "_"};

// Names the pool holds beside the reserved words and what the exports write: header macros and
// names the implementation keeps, names a dropped character makes alike ("a-b", "ab"; "a b",
// "a_b"), empty and digit-led names, and names of characters outside every code page: CJK, emoji,
// bidirectional controls (U+202E, U+200F, U+2066..U+2069), a combining mark, a byte-order mark.
const char* const kExtraNames[] = {
    "NULL", "TRUE", "FALSE", "true", "nullptr", "None", "self", "cls", "__init__", "__name__", "__main__",
    "__cplusplus", "__LINE__", "__FILE__", "__GNUC__", "_WIN32", "EOF", "BUFSIZ", "errno", "main", "argc", "argv",
    "a-b", "ab", "AB", "a b", "a_b", "a.b", "a__b", "_ab", "ab_", "ab_2", "ab_3", "O K", "O-K", "k-OK", "kO K",
    "Cancel", "C ancel", "", "_", "1", "123abc", "OK(", "Left(x)",
    "\xE5\x90\x8D\xE5\x89\x8D", "\xE5\x90\x8D \xE5\x89\x8D", "\xE5\x90\x8D-\xE5\x89\x8D", "\xF0\x9F\x98\x80",
    "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "a\xE2\x80\xAE" "b", "\xE2\x80\xAE", "\xE2\x80\x8F" "OK",
    "\xE2\x81\xA6" "x\xE2\x81\xA9", "\xE2\x81\xA7" "dv\xE2\x81\xA8", "e\xCC\x81", "\xEF\xBB\xBF" "dialog",
    "Gr\xC3\xB6\xC3\x9F" "e", "\xD7\xA9\xD7\x9D"};

// The characters of UTF-8 text (valid by construction here) as UTF-16.
std::u16string WideOf(const std::string& text) {
    std::u16string wide;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        if (code >= 0x10000) {
            wide.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            wide.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            wide.push_back(static_cast<char16_t>(code));
        }
    }
    return wide;
}

TXString UTF8Text(const std::string& text) { return TXString(WideOf(text).c_str()); }

std::string Lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Raised(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

class HostileLayoutExportTest : public ExportTest {
protected:
    std::string Text(std::mt19937& random, size_t most) {
        std::string text;
        const size_t count = random() % (most + 1);
        for (size_t i = 0; i < count; ++i) text += kPieces[random() % std::size(kPieces)];
        return text;
    }

    void DeleteControls() {
        for (QNObjectHandle control : ObjectsNamed("RavidiDorodurControl")) KorvaneSim::GetDocument().Delete(control);
    }

    // A layout of a few controls in a column, every name and text drawn from the pieces.
    void MakeLayout(std::mt19937& random, int index) {
        DeleteControls();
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

    // The name pool: every identifier the exports of the reference layout write in each form and
    // language (their fixed constants, routines, classes, methods, variables, loop counters,
    // accessors and resource-string constants), the words the name table keeps clear of, each as
    // spelt, in lower and in upper case, and the extra names above with their name forms.
    std::vector<std::string> NamePool() {
        std::set<std::string> pool;
        const RavidiDorodur::Controls::CLayoutData saved = fLayout;
        static const std::regex identifier("[A-Za-z_][A-Za-z0-9_]*");
        // The controls' UUIDs and the export's time, which the embedded layout XML and the file
        // headers carry, are new on every run: blanked, so the pool and every layout drawn from it
        // are the same on every run.
        static const std::regex changing(
            "[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}|\\d{4}:\\d{2}:\\d{2}T\\d{2}:\\d{2}:\\d{2}");
        auto harvest = [&](const std::string& exported) {
            const std::string text = std::regex_replace(exported, changing, " ");
            for (auto it = std::sregex_iterator(text.begin(), text.end(), identifier); it != std::sregex_iterator(); ++it)
                pool.insert(it->str());
        };
        for (bool python : {false, true}) {
            DeleteControls();
            MakeReferenceLayout(python);
            for (bool numbered : {true, false}) {
                fLayout.kExportIndexedResource = numbered;
                SaveLayout();
                for (int mode = 0; mode < 3; ++mode)
                    harvest(python ? PythonScript(mode == 1, mode == 2) : DravelScript(mode == 1, mode == 2));
                if (python) continue;
                harvest(TestScript());
                CKVFCExporter exporter;
                CLayerTraverser traverser(Layer());
                std::string define, enumText;
                for (const std::string& line : exporter.MakeHeaderLines(traverser)) harvest(line);
                for (const std::string& line : exporter.MakeSourceLines(traverser, "Dialog")) harvest(line);
                exporter.MakeControlIDTexts(traverser, define, enumText);
                harvest(define + enumText);
            }
        }
        KorvaneSim::GetDialogs().Reset();
        DeleteControls();
        fLayout = saved;
        SaveLayout();
        // But "__STDC_" names: the export's "__STDC_VERSION___2" compiles in a file of its own, yet
        // g++ refuses to take it back with #undef, as the shared translation unit must.
        for (const char* word : CGeneratedNames::ReservedWordList())
            if (std::string(word).rfind("__STDC_", 0) != 0) pool.insert({word, Lowered(word), Raised(word)});
        for (const char* name : kExtraNames) {
            pool.insert(name);
            pool.insert(Str(CGeneratedNames::Form(UTF8Text(name))));
        }
        return std::vector<std::string>(pool.begin(), pool.end());
    }

    // A name of the pool in a letter case of its own, now and then with a character the name form
    // drops put in, or (but for a variable) the rest of the name cut off by "(".
    static std::string DrawName(std::mt19937& random, const std::vector<std::string>& pool, bool variable) {
        std::string name = pool[random() % pool.size()];
        const uint32_t letterCase = random() % 4;
        if (letterCase == 1) name = Lowered(name);
        if (letterCase == 2) name = Raised(name);
        if (letterCase == 3 && !name.empty() && std::isalpha(static_cast<unsigned char>(name[0])))
            name[0] = static_cast<char>(name[0] ^ 0x20);
        if (random() % 4 == 0) {
            static const char* const dropped[] = {"-", " ", ".", "'", "!", "@", "&", "\"", "\t", "*", "/"};
            std::vector<size_t> places;
            for (size_t i = 0; i <= name.size(); ++i)
                if (i == name.size() || static_cast<unsigned char>(name[i]) < 0x80) places.push_back(i);
            name.insert(places[random() % places.size()], dropped[random() % std::size(dropped)]);
        }
        if (variable) {
            // A variable is named up to its "(" and must name something.
            name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '(' || c == ')'; }), name.end());
            if (Str(CGeneratedNames::Form(UTF8Text(name))) == "_") name += "v";
        } else if (random() % 16 == 0) {
            name += "(" + pool[random() % pool.size()] + ")";
        }
        return name;
    }

    // Writes a text parameter with every character of the UTF-8 text.
    static void SetExactText(QNObjectHandle control, const char* name, const std::string& text) {
        KVFC::KVObjects::KVParametricObj object(control);
        RavidiDorodur::Controls::WriteExactText(object, name, UTF8Text(text));
    }

    // A control named with every character of the name, its texts drawn from the pieces.
    QNObjectHandle NamedControl(std::mt19937& random, const char* type, const std::string& name, int32_t id, double x,
                                double y, double w, double h) {
        const QNObjectHandle control = Control(type, "c", id, x, y, w, h);
        SetExactText(control, "constName", name);
        SetText(control, "label", Text(random, 4));
        SetText(control, "helpText", Text(random, 4));
        return control;
    }

    // Random links among `items`: each right and below link to any of them or none, so cycles,
    // shared targets and items no link reaches all come up. The items the links reach from the
    // first are marked in `reached`.
    static void LinkAtRandom(std::mt19937& random, const std::vector<QNObjectHandle>& items, std::vector<bool>& reached) {
        std::vector<std::vector<size_t>> next(items.size());
        for (size_t i = 0; i < items.size(); ++i)
            for (bool right : {true, false}) {
                if (random() % 3 == 0) continue;
                const size_t target = random() % items.size();
                if (target == i) continue;
                if (right) Right(items[i], items[target]);
                else Below(items[i], items[target]);
                next[i].push_back(target);
            }
        reached.assign(items.size(), false);
        std::vector<size_t> open{0};
        reached[0] = true;
        while (!open.empty()) {
            const size_t i = open.back();
            open.pop_back();
            for (size_t target : next[i])
                if (!reached[target]) {
                    reached[target] = true;
                    open.push_back(target);
                }
        }
    }

    // A layout of a random link graph: up to seven items in rows of four, item 0 in the corner, one
    // in four a group box with one to three controls inside (the first nearest its corner), linked
    // at random among themselves. Every name comes from the pool, every text from the pieces. Some
    // controls the links reach name a text variable in their caption or a width group in their
    // width, and only those: the Python form leaves a variable no created control reads to the
    // checker's warning.
    void MakeNamedLayout(std::mt19937& random, const std::vector<std::string>& pool) {
        DeleteControls();
        const char* const types[] = {"kStaticText", "kPushButton", "kEditTextBox", "kCheckBox", "kTextPopup"};
        const char* const groups[] = {"kStaticTextGroup", "kCheckGroup", "kRadioGroup"};
        int32_t id = 4;
        // Each item, its type, the controls inside it with their types, and which of those the
        // group's links reach.
        struct SItem {
            QNObjectHandle object;
            std::string type;
            std::vector<std::pair<QNObjectHandle, std::string>> inside;
            std::vector<bool> reached;
        };
        std::vector<SItem> items;
        auto add = [&](const char* type, double x, double y, double w, double h) {
            return std::make_pair(NamedControl(random, type, DrawName(random, pool, false), id++, x, y, w, h), std::string(type));
        };
        const int count = 1 + static_cast<int>(random() % 7);
        for (int i = 0; i < count; ++i) {
            const double x = 200.0 * (i % 4), y = -100.0 * (i / 4);
            SItem item;
            if (random() % 4 != 0) {
                std::tie(item.object, item.type) = add(types[random() % std::size(types)], x, y, 40, 10);
            } else {
                std::tie(item.object, item.type) = add(groups[random() % std::size(groups)], x, y, 150, 80);
                for (int k = 1 + static_cast<int>(random() % 3); k > 0; --k)
                    item.inside.push_back(add(types[random() % std::size(types)], x + 5 + 48.0 * (3 - k), y - 10, 40, 10));
                std::vector<QNObjectHandle> objects;
                for (const auto& control : item.inside) objects.push_back(control.first);
                LinkAtRandom(random, objects, item.reached);
            }
            items.push_back(std::move(item));
        }
        std::vector<QNObjectHandle> objects;
        for (const SItem& item : items) objects.push_back(item.object);
        std::vector<bool> reached;
        LinkAtRandom(random, objects, reached);
        // The controls the script creates that take a caption or a width.
        std::vector<std::pair<QNObjectHandle, std::string>> used;
        for (size_t i = 0; i < items.size(); ++i) {
            if (!reached[i]) continue;
            if (items[i].inside.empty()) used.emplace_back(items[i].object, items[i].type);
            for (size_t k = 0; k < items[i].inside.size(); ++k)
                if (items[i].reached[k]) used.push_back(items[i].inside[k]);
        }
        std::vector<RavidiDorodur::Controls::SPlatformVariable> variables;
        std::vector<std::string> names;
        for (const auto& [object, type] : used) {
            // A popup or a field shows no caption.
            if (type != "kTextPopup" && type != "kEditTextBox" && random() % 3 == 0) {
                if (names.empty() || random() % 2 == 0) {
                    names.push_back(DrawName(random, pool, true));
                    variables.push_back({UTF8Text(names.back()), TXString("STRING"), TXString("'a'"), TXString("'b'")});
                }
                SetExactText(object, "label", "$" + names.back() + "(" + Text(random, 2) + ")");
            }
            if ((type == "kEditTextBox" || type == "kTextPopup") && random() % 3 == 0)
                SetExactText(object, "ctrlWidth", "#" + DrawName(random, pool, true));
        }

        fLayout.kNameID = UTF8Text(DrawName(random, pool, false));
        const uint32_t prefix = random() % 4;
        fLayout.kControlsPrefix =
            prefix == 0 ? TXString() : prefix == 3 ? UTF8Text(DrawName(random, pool, false)) : TXString("k");
        fLayout.kResConstPrefix = random() % 3 == 0 ? UTF8Text(DrawName(random, pool, false)) : TXString("kStr_");
        fLayout.kResourceRoot = TXString((random() % 3 == 0 ? std::string() : Text(random, 3)).c_str());
        fLayout.kTitleID = TXString(Text(random, 3).c_str());
        fLayout.kOKTextID = TXString(Text(random, 2).c_str());
        fLayout.kCancelHelpID = TXString(Text(random, 2).c_str());
        fLayout.kExportIndexedResource = random() % 2 == 0;
        fLayout.AddToDlgRes = random() % 2 == 0;
        fLayout.SetVariables(variables);
        RavidiDorodur::Controls::SStringTable table;
        table.TableID = 300;
        table.TableName = TXString(Text(random, 3).c_str());
        for (int k = static_cast<int>(random() % 4); k > 0; --k)
            table.strings.emplace_back(TXString(Text(random, 4).c_str()),
                                       random() % 4 == 0 ? TXString() : UTF8Text(DrawName(random, pool, false)));
        fLayout.SetTables(table.strings.empty() ? std::vector<RavidiDorodur::Controls::SStringTable>{}
                                                : std::vector<RavidiDorodur::Controls::SStringTable>{table});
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

    // What the outside tools check, gathered over the cases.
    struct SBatch {
        std::vector<std::string> units, pythonFiles, xmlFiles, dravelFiles;
    };

    // The exports of the layer as case `index` into the batch; the Dravel script (and, when asked,
    // the test run's script) runs in the host's interpreter here. `mode` picks the scripts'
    // strings: 0 separate, 1 included, 2 embedded.
    void ExportCase(int index, int mode, bool testScript, SBatch& batch) {
        std::string header, source, define, enumText;
        {
            CKVFCExporter exporter;
            CLayerTraverser traverser(Layer());
            for (const std::string& line : exporter.MakeHeaderLines(traverser)) header += line + "\n";
            for (const std::string& line : exporter.MakeSourceLines(traverser, "Dialog")) source += line + "\n";
            exporter.MakeControlIDTexts(traverser, define, enumText);
        }
        const size_t unit = static_cast<size_t>(index / kCasesPerUnit);
        if (batch.units.size() <= unit)
            batch.units.resize(unit + 1, "#include \"StdAfx.h\"\n#include \"sdk/TXResStr.h\"\n");
        // The define and enum texts name the source's constants again: each goes into a case of its own.
        batch.units[unit] +=
            CppCase(3 * index, {header, source}) + CppCase(3 * index + 1, {define}) + CppCase(3 * index + 2, {enumText});

        const std::string dravel = DravelScript(mode == 1, mode == 2);
        KorvaneSim::GetDravel().Reset();
        EXPECT_EQ(RunDravel(dravel), "") << dravel;
        batch.dravelFiles.push_back(Path("case" + std::to_string(index) + ".dv"));
        ASSERT_TRUE(WriteFileBytes(batch.dravelFiles.back(), dravel));
        if (testScript) {
            const std::string test = TestScript();
            KorvaneSim::GetDravel().Reset();
            EXPECT_EQ(RunDravel(test), "") << test;
            KorvaneSim::GetDialogs().Reset();
        }

        const std::string python = PythonScript(mode == 1, mode == 2);
        batch.pythonFiles.push_back(Path("case" + std::to_string(index) + ".py"));
        ASSERT_TRUE(WriteFileBytes(batch.pythonFiles.back(), python + "\nCreateDialog()\n"));
        // Each constant of the Python script named once, in any letter case.
        static const std::regex constant("^(\\w+) += (\\d+)");
        std::set<std::string> folded;
        for (const std::string& line : Lines(python)) {
            std::smatch m;
            if (!std::regex_search(line, m, constant)) continue;
            EXPECT_TRUE(folded.insert(Lowered(m[1])).second) << "named twice: " << m[1] << "\n" << python;
        }

        RavidiDorodur::Library::Serializator::CXMLSerializator serializator;
        TXString xml;
        ASSERT_TRUE(serializator.ExportToString(xml));
        batch.xmlFiles.push_back(Path("case" + std::to_string(index) + ".xml"));
        ASSERT_TRUE(WriteFileBytes(batch.xmlFiles.back(), std::string(xml.GetCharPtr(), xml.GetLength())));
    }

    // The outside tools over the batch: g++ over the C++ units, py_compile, pyflakes3 and the host's
    // dv module over the Python scripts, xmllint over the layout files, and, when asked, kvhost
    // over each Dravel script (a process each: it runs one script).
    void CheckBatch(const SBatch& batch, bool kvhost) {
        if (LeftToThePlainRun("g++, py_compile, pyflakes, the Python runs, xmllint and kvhost on the exports")) return;
        std::vector<std::string> compile = GeneratedCppCheckCommand({});
        for (size_t u = 0; u < batch.units.size(); ++u) {
            compile.push_back(Path("unit" + std::to_string(u) + ".cpp"));
            ASSERT_TRUE(WriteFileBytes(compile.back(), batch.units[u]));
        }
        const ChildProcessResult built = RunChildProcess(compile);
        EXPECT_EQ(built.exitCode, 0) << built.output.substr(0, 4000);

        std::vector<std::string> pyCompile = {"python3", "-m", "py_compile"}, flakes = {"pyflakes3"};
        pyCompile.insert(pyCompile.end(), batch.pythonFiles.begin(), batch.pythonFiles.end());
        flakes.insert(flakes.end(), batch.pythonFiles.begin(), batch.pythonFiles.end());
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
        run.insert(run.end(), batch.pythonFiles.begin(), batch.pythonFiles.end());
        const ChildProcessResult ran = RunChildProcess(
            run, {{"DV_CALL_LOG", Path("calls.jsonl")}, {"PYTHONPATH", SourcePath("platform/korvane/sim/script/python")}});
        EXPECT_EQ(ran.exitCode, 0) << ran.output.substr(0, 4000);

        std::vector<std::string> lint = {"xmllint", "--noout", "--relaxng", SourcePath("tests/data/builder/layout.rng")};
        lint.insert(lint.end(), batch.xmlFiles.begin(), batch.xmlFiles.end());
        const ChildProcessResult linted = RunChildProcess(lint);
        EXPECT_EQ(linted.exitCode, 0) << linted.output.substr(0, 4000);

        if (!kvhost) return;
        for (const std::string& script : batch.dravelFiles) {
            const ChildProcessResult host = RunChildProcess({KvhostProgram(), "dravel", script}, {{"TZ", "UTC"}});
            EXPECT_EQ(host.exitCode, 0) << script << "\n" << host.output.substr(0, 4000);
        }
    }
};

TEST_F(HostileLayoutExportTest, EveryExportOfHostileLayoutsPassesItsTool) {
    const auto start = std::chrono::steady_clock::now();
    std::mt19937 random(kSeed);
    SBatch batch;
    for (int i = 0; i < kCases; ++i) {
        MakeLayout(random, i);
        SCOPED_TRACE("case " + std::to_string(i) + " of seed " + std::to_string(kSeed));
        ExportCase(i, 0, false, batch);
        if (HasFatalFailure()) return;
    }
    CheckBatch(batch, false);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Reported, not bounded: beside the other test programs on a busy machine the checkers' start-up
    // alone can take longer than a minute; ctest's own limit stops a hang.
    std::printf("hostile layouts: seed %u, %d cases, %.1f s\n", kSeed, kCases, seconds);
}

// Random link graphs with cycles, group boxes with content and controls no link reaches, every
// name from the pool: each export passes its tool, each Dravel script runs in this process and in
// kvhost, each test run's script runs, and each constant of the Python script is named once.
TEST_F(HostileLayoutExportTest, EveryExportOfLayoutsNamedFromThePoolPassesItsTool) {
    constexpr uint32_t kNamesSeed = 20261215;
    // The sanitizers slow the module and kvhost's start-up down: fewer cases there.
    const int cases = RunsUnderSanitizers() ? 24 : 120;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> pool = NamePool();
    ASSERT_GT(pool.size(), 1000u);
    // Harvested again from new controls with UUIDs of their own: the same pool, so a failing draw
    // can be run again.
    ASSERT_EQ(NamePool(), pool);
    std::mt19937 random(kNamesSeed);
    SBatch batch;
    for (int i = 0; i < cases; ++i) {
        MakeNamedLayout(random, pool);
        SCOPED_TRACE("named case " + std::to_string(i) + " of seed " + std::to_string(kNamesSeed));
        ExportCase(i, i % 3, true, batch);
        if (HasFatalFailure()) return;
    }
    CheckBatch(batch, true);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("named layouts: seed %u, %d cases, %zu pool names, %.1f s\n", kNamesSeed, cases, pool.size(), seconds);
}

}  // namespace
