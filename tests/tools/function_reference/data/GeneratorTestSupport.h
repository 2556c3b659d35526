// What the tests of the reference tool's generators and publishers share: a host with a source
// tree beside its application folder, a help folder, a fixed clock, references read from the
// fixtures, the paths of every output, and the outside tools that check them (the C++ compiler
// with the engine's stand-in headers and the real Python.h, Python, tidy, node and xmllint).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "GoldenFile.h"
#include "ReferenceTestSupport.h"
#include "Sanitizers.h"
#include "SimChoosers.h"
#include "SimDialogs.h"
#include "SimFolders.h"
#include "SimScriptRunner.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "win/WallClock.h"

namespace GeneratorTesting {

using namespace DVFR::Data;
using ReferenceTesting::FileAt;
using ReferenceTesting::FromUTF8;
using ReferenceTesting::UTF8;

// 2026-03-04 05:06:07 UTC.
constexpr int64_t kFixedInstant = 1772600767;

// The seven files of the code export and the three of the interface, below the source tree.
inline const std::vector<std::string> kCodeFiles = {
    "Source/CoreDravel/Source/Pascal.Execute.Defs.h",     "Source/CoreDravel/Source/Pascal.ProcCalls.Defs.h",
    "Source/CoreDravel/Source/Pascal.ProcCallsInit.Defs.cpp", "Source/CoreDravel/Source/Pascal.ProcCallsSwitch.Defs.cpp",
    "Korvane.kvr/Strings/ScriptingHelp.kvstrings",        "Source/CoreDravel/Source/Python.ProcCalls.cpp",
    "Source/SDKLib/Include/dv.py"};
inline const std::vector<std::string> kInterfaceFiles = {"Source/Include/Interfaces/Korvane/IDravel.h",
                                                         "Source/Core/Source/Interfaces/Korvane/DravelImpl.h",
                                                         "Source/Core/Source/Interfaces/Korvane/DravelImpl.cpp"};

inline std::string BaseName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

class GeneratorFixture : public ReferenceTesting::ReferenceFixture {
protected:
    void SetUp() override {
        ReferenceFixture::SetUp();
        Win::UseFixedWallClock(kFixedInstant, 60);
        KorvaneSim::GetScripts().recordOnly = true;
    }
    void TearDown() override {
        Win::UseSystemWallClock();
        ReferenceFixture::TearDown();
    }

    // The application folder three levels below the test's folder, and the source tree's folders
    // beside it, each target holding "old".
    void MakeSourceTree() {
        std::filesystem::create_directories(InFolder("app/a/b"));
        KorvaneSim::SetBaseFolder(1, false, InFolder("app/a/b"));
        for (const auto& list : {kCodeFiles, kInterfaceFiles})
            for (const std::string& file : list) {
                std::filesystem::create_directories(std::filesystem::path(InFolder(file)).parent_path());
                WriteFileBytes(InFolder(file), "old");
            }
    }

    // A reference read from a fixture file copied into the test's folder.
    std::unique_ptr<CItemsProvider> LoadReference(const std::string& fixture) {
        auto provider = std::make_unique<CItemsProvider>();
        provider->SetFileIdentifier(FileAt(CopyFixture(fixture)).Detach());
        EXPECT_TRUE(provider->Read(nullptr));
        return provider;
    }
    std::unique_ptr<CItemsProvider> LoadReferenceText(const std::string& text) {
        const std::string path = InFolder("generated.xml");
        WriteFileBytes(path, text);
        auto provider = std::make_unique<CItemsProvider>();
        provider->SetFileIdentifier(FileAt(path).Detach());
        EXPECT_TRUE(provider->Read(nullptr));
        return provider;
    }

    std::string Output(const std::string& relative) { return ReadFileBytes(InFolder(relative)); }
    std::vector<std::string> Messages(const CDVExport& hub) { return UTF8(hub.GetMessages()); }

    // The generated C++ in one folder as the engine's build lays it out, beside the stand-in headers
    // and the declarations of the reference's special routines.
    std::string MakeCompileFolder(const CItemsProvider& provider) {
        const std::string folder = InFolder("compile");
        std::filesystem::create_directories(folder + "/Interfaces/Korvane");
        for (const std::string& file : kCodeFiles) std::filesystem::copy_file(InFolder(file), folder + "/" + BaseName(file),
                                                                               std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(InFolder(kInterfaceFiles[0]), folder + "/Interfaces/Korvane/IDravel.h",
                                   std::filesystem::copy_options::overwrite_existing);
        for (size_t i = 1; i < 3; ++i)
            std::filesystem::copy_file(InFolder(kInterfaceFiles[i]), folder + "/" + BaseName(kInterfaceFiles[i]),
                                       std::filesystem::copy_options::overwrite_existing);
        std::string specials;
        std::set<std::string> declared;
        for (size_t i = 0; i < provider.GetCount(); ++i) {
            const CItemData& entry = const_cast<CItemsProvider&>(provider).GetItem(i);
            const std::string special = UTF8(entry.GetSpecialOverride());
            if (special.empty()) continue;
            const std::string name = special.substr(0, special.find('('));
            if (!declared.insert(name).second) continue;
            specials += "void " + name + "(short procID);\nPyObject* dv_py_" + name +
                        "(short procID, PyObject* self, PyObject* args);\n";
        }
        WriteFileBytes(folder + "/SpecialStubs.h", "#pragma once\n" + specials);
        return folder;
    }
    // g++ on one file of the compile folder; the compiler's output when it fails.
    ChildProcessResult CompileGenerated(const std::string& folder, const std::string& file, bool warningsAsErrors) {
        std::vector<std::string> arguments = {CxxCompiler(), "-std=c++20", "-fsyntax-only", "-Wall", "-Wextra",
                                              "-Wno-unused"};
        if (warningsAsErrors) arguments.push_back("-Werror");
        for (const std::string& include :
             {std::string("-I") + folder, "-I" + SourcePath("tests/support/generated_engine")})
            arguments.push_back(include);
        arguments.push_back("-isystem");
        arguments.push_back(Python3IncludeDir());
        arguments.push_back(file);
        return RunChildProcess(arguments);
    }
    // The engine unit, the interface source and the Python call table.
    void ExpectGeneratedCppCompiles(const CItemsProvider& provider, bool warningsAsErrors, const std::string& label) {
        if (LeftToThePlainRun("g++ on the generated sources")) return;
        const std::string folder = MakeCompileFolder(provider);
        for (const std::string& file : {SourcePath("tests/support/generated_engine/EngineUnit.cpp"),
                                        folder + "/DravelImpl.cpp", folder + "/Python.ProcCalls.cpp"}) {
            const ChildProcessResult result = CompileGenerated(folder, file, warningsAsErrors);
            EXPECT_EQ(result.exitCode, 0) << label << ": " << file << "\n" << result.output.substr(0, 4000);
        }
    }

    // py_compile on dv.py, then an import whose stubs must take exactly the expected parameters.
    void ExpectPythonModuleValid(const std::map<std::string, std::vector<std::string>>& signatures,
                                 const std::string& label) {
        const std::string module = InFolder(kCodeFiles[6]);
        const ChildProcessResult compiled = RunChildProcess({Python3Interpreter(), "-m", "py_compile", module});
        EXPECT_EQ(compiled.exitCode, 0) << label << "\n" << compiled.output;
        std::string expected = "{";
        for (const auto& [name, params] : signatures) {
            expected += "'" + name + "': [";
            for (const std::string& param : params) expected += "'" + param + "', ";
            expected += "], ";
        }
        expected += "}";
        const ChildProcessResult checked = RunChildProcess(
            {Python3Interpreter(), "-c",
             "import importlib.util, inspect, sys\n"
             "spec = importlib.util.spec_from_file_location('dv', sys.argv[1])\n"
             "dv = importlib.util.module_from_spec(spec)\n"
             "spec.loader.exec_module(dv)\n"
             "expected = eval(sys.argv[2])\n"
             "for name, params in expected.items():\n"
             "    got = list(inspect.signature(getattr(dv, name)).parameters)\n"
             "    assert got == params, (name, got, params)\n",
             module, expected});
        EXPECT_EQ(checked.exitCode, 0) << label << "\n" << checked.output.substr(0, 4000);
    }
};

}  // namespace GeneratorTesting
