// A property of the code and interface exports over 100 seeded random references (every type
// code, hostile parameter names and documentation texts, criteria entries led by a criteria
// parameter): dv.py always compiles, and the C++ of every reference whose code export posts no
// message compiles against the engine's stand-in headers and the real Python.h. Most references
// are made so that they post none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GeneratorTestSupport.h"
#include "ReferenceGenerator.h"
#include "Sanitizers.h"

namespace {

using namespace GeneratorTesting;
using ReferenceGenerator::Random;

const char* const kHostileNames[] = {"class", "default", "my value", "2nd", "a\"b", "x\\", "'''", "None", "lambda",
                                     "Zürich", "文字", "", "h", "H", "p_x", "returnVar", "delete", "int", "self",
                                     "args", "n;", "a'b", "tab\there", "x?\?/"};
// Documentation texts with quotes, a docstring end, backslashes, CRLF, non-ASCII, the link
// mark-up, comment markers and shell syntax.
const char* const kHostileTexts[] = {"He said \"hi\"", "''' docstring end", "C:\\dir\\N{x}", "line\r\nbreak",
                                     "Zürich € Привет 日本語", "[[name]] and [[p:1]]", "a[[BR]]b", "<b>&amp;",
                                     "ends with \\", "?? /* */ //", "tab\tand ~ tilde", "$(rm -rf /)"};
// Categories that differ only in case, or hold blanks, a slash or a colon.
const char* const kCategories[] = {"Objects", "objects", "Files", "Dialogs - Modern", "a/b: c", "Math"};
// Twelve types, drawn by Below(12) below.
const char* const kReturnTypes[] = {"INTEGER", "REAL", "CHAR", "LONGINT", "STRING", "BOOLEAN", "HANDLE",
                                    "VECTOR", "POINT", "POINT3D", "RGBCOLOR", "DYNARRAY[] of CHAR"};

// Escapes only what element text needs; "\r" becomes "&#13;" so the XML parser keeps the carriage
// return instead of folding it, e.g. "a<b\r" gives "a&lt;b&#13;".
std::string Xml(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '\r') out += "&#13;";
        else out += c;
    }
    return out;
}

// Codes 0 to 4, 13 and 43 fail; clean references draw again until a code passes, except the
// criteria entry's first parameter, which is always 13.
bool HasEngineType(uint32_t code) { return code > 4 && code != 13 && code != 43; }

// A reference of a few entries; `clean` keeps it free of every message of the code export.
std::string RandomReference(uint64_t seed, bool clean) {
    // Seeded, so the same seed always yields the same reference and a failing seed can be rerun.
    Random random(seed);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n";
    // Six to twelve entries.
    const uint32_t count = 6 + random.Below(7);
    for (uint32_t n = 0; n < count; ++n) {
        // Two draws: procedure with chance 4/10, function with 8/10 of the rest (0.48), constant
        // otherwise (0.12).
        const uint32_t type = random.Below(10) < 4 ? 0 : random.Below(10) < 8 ? 1 : 2;
        // Criteria and special never go together and never fall on a constant.
        const bool criteria = type != 2 && random.Chance(12);
        const bool special = type != 2 && !criteria && random.Chance(6);
        std::string name = (!clean && random.Chance(10) ? "VeryLongScriptFunctionName" : "Entry") + std::to_string(n);
        const std::string prefix = type == 0 ? "proc" : type == 1 ? "func" : "k";
        // Versions 1300 to 2090 in steps of ten.
        out += "  <Item>\n    <Name>" + name + "</Name>\n    <Version>" + std::to_string(1300 + 10 * random.Below(80)) +
               "</Version>\n";
        if (random.Chance(15))
            out += "    <OldVersion Mode=\"AsError\">" + std::to_string(1900 + 10 * random.Below(30)) + "</OldVersion>\n";
        out += "    <Category>" + Xml(kCategories[random.Below(6)]) + "</Category>\n";
        out += std::string("    <Type>") + (type == 0 ? "Procedure" : type == 1 ? "Function" : "Constant") + "</Type>\n";
        if (type != 0) {
            // Only a non-clean reference may get "WIDGET", which is not among kReturnTypes;
            // constants take INTEGER or REAL.
            const std::string returnType = !clean && random.Chance(10) ? "WIDGET"
                                           : type == 2 ? (random.Chance(50) ? "INTEGER" : "REAL")
                                                       : kReturnTypes[random.Below(12)];
            out += "    <ReturnType>" + Xml(returnType) + "</ReturnType>\n";
        }
        out += "    <Description>" + Xml(std::string(kHostileTexts[random.Below(12)]) + " " + kHostileTexts[random.Below(12)]) +
               "</Description>\n";
        std::string shortDesc = kHostileTexts[random.Below(12)];
        // A clean short description turns CR, LF and "[[BR]]" into blanks; the search restarts
        // from the front each time, which ends because a blank cannot form "[[BR]]" again.
        if (clean) {
            for (char& c : shortDesc)
                if (c == '\r' || c == '\n') c = ' ';
            for (size_t at = shortDesc.find("[[BR]]"); at != std::string::npos; at = shortDesc.find("[[BR]]"))
                shortDesc.replace(at, 6, " ");
        } else if (random.Chance(20)) {
            shortDesc.clear();
        }
        if (!shortDesc.empty()) out += "    <ShortDesc>" + Xml(shortDesc) + "</ShortDesc>\n";
        out += "    <Result>" + Xml(kHostileTexts[random.Below(12)]) + "</Result>\n";
        // IDs run 1 to count in order; the IDName joins the prefix and the name, e.g.
        // "funcEntry3".
        out += "    <ID>" + std::to_string(n + 1) + "</ID>\n    <IDName>" + prefix + name + "</IDName>\n";
        // The text before "(" is later taken as the special routine's name, e.g. "Special4" from
        // "Special4(procEntry4);".
        if (special) out += "    <SpecialOverride>Special" + std::to_string(n) + "(" + prefix + name + ");</SpecialOverride>\n";
        if (type != 2) out += "    <InternalFunctionName>MP_" + name + "</InternalFunctionName>\n";
        // Only a non-clean reference may leave Implemented out.
        if (clean || random.Chance(90)) out += "    <Implemented>True</Implemented>\n";
        if (criteria) out += "    <ImplementationDetails>Criteria</ImplementationDetails>\n";
        if (special) out += "    <ImplementationDetails>Special</ImplementationDetails>\n";
        if (random.Chance(5)) out += "    <LowLevel>True</LowLevel>\n";
        // Constants take none; a criteria entry takes its leading criteria parameter plus zero to
        // five more, any other entry zero to five.
        const uint32_t params = type == 2 ? 0 : (criteria ? 1 : 0) + random.Below(6);
        if (params > 0) {
            out += "    <Params>\n";
            for (uint32_t p = 0; p < params; ++p) {
                uint32_t code = random.Below(47);
                if (criteria && p == 0) code = 13;
                else if (clean)
                    while (!HasEngineType(code)) code = random.Below(47);
                // The type name is indexed by a code below 47.
                out += "      <Param>\n        <Name>" + Xml(kHostileNames[random.Below(24)]) + "</Name>\n        <Type>" +
                       ReferenceGenerator::kModeNames[code] + "</Type>\n";
                if (random.Chance(60)) out += "        <Desc>" + Xml(kHostileTexts[random.Below(12)]) + "</Desc>\n";
                out += "      </Param>\n";
            }
            out += "    </Params>\n";
        }
        out += "  </Item>\n";
    }
    return out + "</DravelReference>\n";
}

class GeneratorPropertyTest : public GeneratorFixture {};

TEST_F(GeneratorPropertyTest, HundredRandomReferencesGiveValidPythonAndCompilingSources) {
    std::vector<std::string> folders;
    size_t compiled = 0;
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        // Seeds divisible by four (25 of the 100) are non-clean, the other 75 clean.
        const bool clean = seed % 4 != 0;
        // Each seed gets its own root, and its application folder three levels below it, so no
        // seed's outputs overwrite another's.
        const std::string root = InFolder("ref" + std::to_string(seed));
        std::filesystem::create_directories(root + "/app/a/b");
        KorvaneSim::SetBaseFolder(1, false, root + "/app/a/b");
        for (const auto& list : {kCodeFiles, kInterfaceFiles})
            for (const std::string& file : list) {
                std::filesystem::create_directories(std::filesystem::path(root + "/" + file).parent_path());
                WriteFileBytes(root + "/" + file, "old");
            }
        auto provider = LoadReferenceText(RandomReference(seed, clean));
        // Separate hubs for the two exports; only the code export's messages decide whether the
        // C++ is compiled.
        CDVExport code(SPerforceConnection("p", "u", "c"));
        code.ExportCodeFiles(*provider, nullptr);
        CDVExport interface(SPerforceConnection("p", "u", "c"));
        interface.ExportInterface(*provider, nullptr);

        // Laid out as MakeCompileFolder lays it out: the code files flat, IDravel.h under
        // Interfaces/Korvane, the two implementation files flat.
        const std::string check = InFolder("check/ref" + std::to_string(seed));
        std::filesystem::create_directories(check + "/Interfaces/Korvane");
        for (const std::string& file : kCodeFiles) std::filesystem::copy_file(root + "/" + file, check + "/" + BaseName(file));
        std::filesystem::copy_file(root + "/" + kInterfaceFiles[0], check + "/Interfaces/Korvane/IDravel.h");
        for (size_t i = 1; i < 3; ++i) std::filesystem::copy_file(root + "/" + kInterfaceFiles[i], check + "/" + BaseName(kInterfaceFiles[i]));
        // Unlike MakeCompileFolder, no name is deduplicated here: each special name carries its
        // entry's index and so is unique within a reference.
        std::string specials = "#pragma once\n";
        for (size_t i = 0; i < provider->GetCount(); ++i) {
            const std::string special = UTF8(provider->GetItem(i).GetSpecialOverride());
            if (special.empty()) continue;
            const std::string name = special.substr(0, special.find('('));
            specials += "void " + name + "(short procID);\nPyObject* dv_py_" + name +
                        "(short procID, PyObject* self, PyObject* args);\n";
        }
        WriteFileBytes(check + "/SpecialStubs.h", specials);
        // The empty file named compile marks this folder as one whose C++ is to be compiled as
        // well.
        if (code.GetMessages().empty()) {
            WriteFileBytes(check + "/compile", "");
            ++compiled;
        }
        if (clean) {
            // A clean reference must post no message at all.
            EXPECT_EQ(Messages(code), std::vector<std::string>{}) << seed;
        }
        folders.push_back(check);
        KorvaneSim::GetDialogs().TakeMisuse();
    }
    // The 75 clean seeds post none by construction, so at least 70 folders must be marked.
    EXPECT_GE(compiled, 70u);
    // The Python and compiler check is skipped when it is left to the plain run.
    if (LeftToThePlainRun("py_compile and g++ on the generated sources")) return;
    std::vector<std::string> command = {Python3Interpreter(),
                                        SourcePath("tests/tools/function_reference/data/check_generated_sources.py"),
                                        CxxCompiler(), SourcePath("tests/support/generated_engine"), Python3IncludeDir()};
    command.insert(command.end(), folders.begin(), folders.end());
    const ChildProcessResult result = RunChildProcess(command);
    // The output is cut to its first 8000 characters.
    EXPECT_EQ(result.exitCode, 0) << result.output.substr(0, 8000);
}

}  // namespace
