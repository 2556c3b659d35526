/*
 * Prepares a copy of the builder session case in a fresh temporary folder, names the arguments the
 * session is run with, and checks the files the session leaves there with outside tools. The
 * layouts are validated against a schema and compared with their re-exports, the Python forms are
 * compiled, linted and run, the C++ exports are compiled unless left to the plain run, and the
 * pictures are checked as PNG. A tool's output is printed only when its exit code is not zero.
 */
#include "BuilderSessionCase.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ChildProcess.h"
#include "Sanitizers.h"
#include "SimSourceTree.h"
#include "TestFiles.h"

std::string CopyBuilderSessionCase(const std::string& label) {
    const std::string folder = MakeTemporaryFolder(label);
    // An empty folder name means the folder could not be made; it is passed on as the failure.
    if (folder.empty()) return folder;
    std::error_code error;
    std::filesystem::copy(SourcePath("tests/data/builder/e2e"), folder, error);
    // A failed copy also answers an empty string, so callers test one thing.
    return error ? std::string() : folder;
}

std::vector<std::string> BuilderSessionArguments() { return {"--script", "edit.steps", "session", "session.txt"}; }

void ExpectBuilderSessionFiles(const std::string& folder) {
    const auto path = [&folder](const std::string& name) { return folder + "/" + name; };
    for (const char* xml : {"MyDialog.xml", "Legacy.xml"}) {
        SCOPED_TRACE(xml);
        const ChildProcessResult lint =
            RunChildProcess({"xmllint", "--noout", "--nonet", "--relaxng", SourcePath("tests/data/builder/layout.rng"), path(xml)});
        EXPECT_EQ(lint.exitCode, 0) << lint.output;
    }
    const std::string layout = ReadFileBytes(path("MyDialog.xml"));
    ASSERT_NE(layout.find("<Name>My_Dialog</Name>"), std::string::npos) << layout;
    // Each re-export must be byte for byte the same as MyDialog.xml.
    for (const char* again : {"Reimported.xml", "FromDravel.xml", "FromPython.xml"}) {
        SCOPED_TRACE(again);
        EXPECT_TRUE(ReadFileBytes(path(again)) == layout);
    }

    // The Python forms as III's export checks take them: compiled, linted and run with the
    // dialog made, through the host's dv module.
    for (const char* script : {"separate.py", "embed.py", "include.py"}) {
        SCOPED_TRACE(script);
        const std::string check = path(std::string("check-") + script);
        // The check copy ends with a call to CreateDialog, so running it makes the dialog instead
        // of only defining it.
        ASSERT_TRUE(WriteFileBytes(check, ReadFileBytes(path(script)) + "\nCreateDialog()\n"));
        for (const std::vector<std::string>& tool :
             {std::vector<std::string>{"python3", "-m", "py_compile", check}, std::vector<std::string>{"pyflakes3", check},
              std::vector<std::string>{"python3", SourcePath("platform/korvane/sim/script/python/run_script.py"), check,
                                       path("values.json")}}) {
            // PYTHONPATH points at the sim script folder so the scripts' imports resolve from
            // there for all three tools.
            const ChildProcessResult r = RunChildProcess(tool, {{"PYTHONPATH", SourcePath("platform/korvane/sim/script/python")}});
            EXPECT_EQ(r.exitCode, 0) << tool[0] << " " << tool[1] << ": " << r.output;
        }
    }

    for (const char* source : {"MyDialog.cpp", "Legacy.cpp"}) {
        SCOPED_TRACE(source);
        if (!LeftToThePlainRun("g++ on the C++ export")) {
            const ChildProcessResult compile = RunChildProcess(
                GeneratedCppCheckCommand({path(source)}));
            EXPECT_EQ(compile.exitCode, 0) << compile.output;
        }
    }
    // One known binding of the C++ export is checked directly, whether or not the export was
    // compiled above.
    EXPECT_NE(ReadFileBytes(path("MyDialog.cpp")).find("AddDDX_EditText( kName, & fName, false );"), std::string::npos);

    for (const char* picture : {"MyDialog.png", "testrun0.png", "testrun1.png", "testrun2.png"}) {
        SCOPED_TRACE(picture);
        // pngcheck exits with zero only for a file it accepts as a PNG.
        const ChildProcessResult check = RunChildProcess({"pngcheck", path(picture)});
        EXPECT_EQ(check.exitCode, 0) << check.output;
    }
}
