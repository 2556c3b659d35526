// The script function reference tool's end-to-end sandbox: a folder laid out as the host finds the
// source tree with the internal tools on (the application folder R/a/b/c three levels below it,
// the reference as the source tree's reference file, every code and interface target in place
// and writable, the help base R/a/KVHelp/Script Reference with its Graphics, the shipped and the
// user's locale folders, the standard folder of python.out, a profile with the version-control
// client's settings, the fake "p4" on the script runner's PATH and two tables of other modules'
// functions), the kvhost options that describe it, and the outside tools' checks of every output.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "Sanitizers.h"
#include "TestFiles.h"

namespace ReferenceE2E {

inline const std::vector<std::string> kEngineFiles = {
    "Source/CoreDravel/Source/Pascal.Execute.Defs.h", "Source/CoreDravel/Source/Pascal.ProcCalls.Defs.h",
    "Source/CoreDravel/Source/Pascal.ProcCallsInit.Defs.cpp", "Source/CoreDravel/Source/Pascal.ProcCallsSwitch.Defs.cpp",
    "Korvane.kvr/Strings/ScriptingHelp.kvstrings"};
inline const std::vector<std::string> kPythonFiles = {"Source/CoreDravel/Source/Python.ProcCalls.cpp",
                                                      "Source/SDKLib/Include/dv.py"};
inline const std::vector<std::string> kInterfaceFiles = {"Source/Include/Interfaces/Korvane/IDravel.h",
                                                         "Source/Core/Source/Interfaces/Korvane/DravelImpl.h",
                                                         "Source/Core/Source/Interfaces/Korvane/DravelImpl.cpp"};
inline constexpr char kReferenceFile[] = "Source/CoreDravel/Source/Pascal.ProcCalls.Defs.xml";
inline constexpr char kHelpFolder[] = "a/KVHelp/Script Reference";

inline std::string Fixture(const std::string& name) {
    return SourcePath("tests/tools/function_reference/data/fixtures/" + name);
}

class Sandbox {
public:
    // A sandbox another process made, at `root`: used, never made or removed.
    struct Existing {
        std::string root;
    };
    explicit Sandbox(const Existing& existing) : fRoot(existing.root), fOwned(false) {}

    Sandbox() : fRoot(MakeTemporaryFolder("reference-e2e")) {
        namespace fs = std::filesystem;
        for (const char* folder : {"a/b/c", "locales", "userlocales", "std", "profile/.p4qt", "bin", "out"})
            fs::create_directories(Path(folder));
        fs::create_directories(Path(std::string(kHelpFolder) + "/Graphics"));
        for (const auto* list : {&kEngineFiles, &kPythonFiles, &kInterfaceFiles})
            for (const std::string& file : *list) {
                fs::create_directories(fs::path(Path(file)).parent_path());
                WriteFileBytes(Path(file), "old\n");
            }
        fs::copy_file(Fixture("codegen_reference.xml"), Path(kReferenceFile));
        for (const char* figure : {"figure.gif", "figure.png"})
            fs::copy_file(Fixture(std::string("Graphics/") + figure), Path(std::string(kHelpFolder) + "/Graphics/" + figure));
        for (const char* code : {"de-de", "ja"})
            fs::copy_file(Fixture(std::string("Dravel Reference.") + code + ".xml"),
                          Path(std::string("locales/Dravel Reference.") + code + ".xml"));
        WriteFileBytes(Path("profile/.p4qt/ApplicationSettings.xml"),
                       "<?xml version=\"1.0\"?>\n<PropertyList varName=\"ApplicationSettings\">\n"
                       "  <PropertyList varName=\"Connection\">\n"
                       "    <StringList varName=\"OpenWorkspaces\"><String>perforce:1666,jo,jo_main</String></StringList>\n"
                       "  </PropertyList>\n</PropertyList>\n");
        fs::create_symlink(SourcePath("tests/support/fake_p4.py"), Path("bin/p4"));
        WriteFileBytes(Path("geometry.functions"),
                       "library \"GeometryTools\"\n"
                       "function MeasureArea result version 2016 category \"Module Tools\" description \"Area of a shape\"\n"
                       "param h 25\nparam area 1\n");
        WriteFileBytes(Path("text.functions"),
                       "library \"TextTools\"\nfunction CountWords version 2015 category \"Module Tools\"\nparam Pt 9\n");
    }
    ~Sandbox() {
        std::error_code ignored;
        if (fOwned && !fRoot.empty()) std::filesystem::remove_all(fRoot, ignored);
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::string& Root() const { return fRoot; }
    std::string Path(const std::string& relative) const { return fRoot + "/" + relative; }
    std::string RunnerPath() const { return Path("bin") + ":/usr/bin:/bin"; }
    std::string Read(const std::string& relative) const { return ReadFileBytes(Path(relative)); }

    // kvhost's options for this sandbox, the internal tools as asked.
    std::vector<std::string> KvhostOptions(bool gate) const {
        return {"--internal-tools", gate ? "on" : "off",
                "--folder", "1=" + Path("a/b/c"),
                "--folder", "3/0=" + Path("locales"),
                "--folder", "3/1=" + Path("userlocales"),
                "--standard-folder", "2/1=" + Path("std"),
                "--profile", Path("profile"),
                "--runner-path", RunnerPath(),
                "--module-functions", Path("geometry.functions"),
                "--module-functions", Path("text.functions")};
    }

    // Every file below the root with its bytes.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(fRoot))
            if (entry.is_regular_file() && !entry.is_symlink())
                files[std::filesystem::relative(entry.path(), fRoot).string()] = ReadFileBytes(entry.path().string());
        return files;
    }

    // The fake p4's calls, one JSON line each.
    std::vector<std::string> P4Calls() const {
        std::vector<std::string> lines;
        const std::string log = Read("bin/p4.log");
        size_t start = 0;
        while (start < log.size()) {
            const size_t end = log.find('\n', start);
            lines.push_back(log.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return lines;
    }

private:
    std::string fRoot;
    bool fOwned = true;
};

// ---- the outside tools ----

// g++ on the engine unit, the interface source and the Python call table, against the engine's
// stand-in headers and the real Python.h.
inline void ExpectGeneratedCppCompiles(const Sandbox& box) {
    if (LeftToThePlainRun("g++ on the generated engine sources")) return;
    namespace fs = std::filesystem;
    const std::string folder = box.Path("compile");
    fs::create_directories(folder + "/Interfaces/Korvane");
    auto copy = [](const std::string& from, const std::string& to) {
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    };
    for (const auto* list : {&kEngineFiles, &kPythonFiles})
        for (const std::string& file : *list) copy(box.Path(file), folder + "/" + fs::path(file).filename().string());
    copy(box.Path(kInterfaceFiles[0]), folder + "/Interfaces/Korvane/IDravel.h");
    for (size_t i = 1; i < 3; ++i)
        copy(box.Path(kInterfaceFiles[i]), folder + "/" + fs::path(kInterfaceFiles[i]).filename().string());
    // The reference's special routines are the engine's own: declared, as its headers would.
    const std::string reference = box.Read(kReferenceFile);
    std::string specials = "#pragma once\n";
    std::vector<std::string> declared;
    for (size_t at = reference.find("<SpecialOverride>"); at != std::string::npos;
         at = reference.find("<SpecialOverride>", at + 1)) {
        const size_t start = at + std::string("<SpecialOverride>").size();
        std::string name = reference.substr(start, reference.find('<', start) - start);
        name = name.substr(0, name.find('('));
        bool seen = false;
        for (const std::string& d : declared) seen = seen || d == name;
        if (seen) continue;
        declared.push_back(name);
        specials += "void " + name + "(short procID);\nPyObject* dv_py_" + name +
                    "(short procID, PyObject* self, PyObject* args);\n";
    }
    WriteFileBytes(folder + "/SpecialStubs.h", specials);
    for (const std::string& file : {SourcePath("tests/support/generated_engine/EngineUnit.cpp"), folder + "/DravelImpl.cpp",
                                    folder + "/Python.ProcCalls.cpp"}) {
        const ChildProcessResult result =
            RunChildProcess({CxxCompiler(), "-std=c++20", "-fsyntax-only", "-Wall", "-Wextra", "-Wno-unused", "-Werror",
                             "-I" + folder, "-I" + SourcePath("tests/support/generated_engine"), "-isystem",
                             Python3IncludeDir(), file});
        EXPECT_EQ(result.exitCode, 0) << file << "\n" << result.output.substr(0, 4000);
    }
}

inline void ExpectPythonCompiles(const std::string& file) {
    if (LeftToThePlainRun("py_compile on a written script")) return;
    const ChildProcessResult result = RunChildProcess({Python3Interpreter(), "-m", "py_compile", file});
    EXPECT_EQ(result.exitCode, 0) << file << "\n" << result.output;
}

inline void ExpectWellFormedXML(const std::string& file, const std::string& schema = "") {
    if (LeftToThePlainRun("xmllint on a written file")) return;
    std::vector<std::string> arguments = {"xmllint", "--noout"};
    if (!schema.empty()) {
        arguments.push_back("--schema");
        arguments.push_back(schema);
    }
    arguments.push_back(file);
    const ChildProcessResult result = RunChildProcess(arguments);
    EXPECT_EQ(result.exitCode, 0) << file << "\n" << result.output.substr(0, 2000);
}

// tidy on every page (status below 2: warnings are the pages' own quirks), node on the script.
inline void ExpectHelpPagesValid(const Sandbox& box) {
    if (LeftToThePlainRun("tidy and node on the help pages")) return;
    const std::string pages = box.Path(std::string(kHelpFolder) + "/Pages");
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(pages)) {
        const std::string path = entry.path().string();
        if (entry.path().extension() == ".html") {
            ++count;
            const ChildProcessResult result = RunChildProcess({"tidy", "-q", "-e", path});
            EXPECT_GE(result.exitCode, 0) << path;
            EXPECT_LT(result.exitCode, 2) << path << "\n" << result.output.substr(0, 2000);
        } else if (entry.path().extension() == ".js") {
            const ChildProcessResult result = RunChildProcess({"node", "--check", path});
            EXPECT_EQ(result.exitCode, 0) << path << "\n" << result.output;
        }
    }
    EXPECT_GT(count, 5u);
}

// The method definition file: "#name", "@signature", then "%" lines of at most 100 characters.
inline void ExpectMethodDefinitionsForm(const std::string& file) {
    if (LeftToThePlainRun("the Python form check of the method definitions")) return;
    const ChildProcessResult form = RunChildProcess(
        {Python3Interpreter(), "-c",
         "import sys\n"
         "lines = open(sys.argv[1], 'rb').read().decode('cp1252').split('\\r\\n')[:-1]\n"
         "assert lines, 'empty'\n"
         "expect = '#'\n"
         "for line in lines:\n"
         "    assert line[:1] in '#@%', line\n"
         "    if line[0] == '#': assert expect in '#%', line; expect = '@'\n"
         "    elif line[0] == '@': assert expect == '@', line; expect = '%'\n"
         "    else: assert expect == '%' and len(line) <= 101 and line == line.rstrip(), line\n",
         file});
    EXPECT_EQ(form.exitCode, 0) << form.output;
}

// python.out: one "DV:name<TAB>def dv.name(...):<br>    return ..." line an entry.
inline void ExpectPythonOutForm(const std::string& file) {
    if (LeftToThePlainRun("the Python form check of python.out")) return;
    const ChildProcessResult form = RunChildProcess(
        {Python3Interpreter(), "-c",
         "import re, sys\n"
         "data = open(sys.argv[1], 'rb').read().decode('cp1252')\n"
         "assert data.endswith('\\n\\r\\n'), repr(data[-10:])\n"
         "lines = data[:-2].split('\\n')[:-1]\n"
         "assert lines, 'no lines'\n"
         "for line in lines: assert re.fullmatch(r'DV:(\\w+)\\tdef dv\\.\\1\\(.*\\):<br>    return .+', line), line\n",
         file});
    EXPECT_EQ(form.exitCode, 0) << form.output;
}

// Two reference files hold the same entries, fields, parameters and notes (read with Python's
// XML parser, so the escapes a writer chose do not count).
inline void ExpectSameReference(const std::string& expected, const std::string& actual) {
    if (LeftToThePlainRun("the Python comparison of two references")) return;
    const ChildProcessResult same = RunChildProcess(
        {Python3Interpreter(), "-c",
         "import sys, xml.etree.ElementTree as ET\n"
         "def shape(e): return (e.tag, sorted(e.attrib.items()), (e.text or '').strip(), [shape(c) for c in e])\n"
         "a, b = (shape(ET.parse(p).getroot()) for p in sys.argv[1:3])\n"
         "assert a == b, 'the references differ'\n",
         expected, actual});
    EXPECT_EQ(same.exitCode, 0) << same.output.substr(0, 2000);
}

inline std::string SchemaOf(const std::string& name) { return SourcePath("tests/tools/function_reference/data/" + name); }

}  // namespace ReferenceE2E
