// kvhost's "sdk-ref" and "modules" on the built module and the foreign fixture module, with the
// internal-tools gate on in a private TMPDIR: the exports written through the tools' dialogs
// (golden, the wiki's time stamp fixed by faketime), the lists of both modules, and bad input
// answered with one error line, a non-zero exit and no output file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "E2EProgram.h"
#include "GateSandbox.h"
#include "GoldenFile.h"
#include "KvhostProcess.h"
#include "Sanitizers.h"
#include "TestFiles.h"

namespace {

class KvhostToolCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fGate = std::make_unique<GateSandbox>();
        fGate->WriteMarker(InternalToolsGate::kEnableToken);
        fOut = MakeTemporaryFolder("kvhost-tools");
        ASSERT_FALSE(fOut.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(fOut, ignored);
        fGate.reset();
    }
    // kvhost with both modules, the clock stopped at 2026-03-04 05:06:07 UTC.
    ChildProcessResult Kvhost(const std::vector<std::string>& arguments, bool foreign = true) {
        std::vector<std::string> command;
        if (foreign) command.insert(command.end(), {"--module", BuiltForeignFixturePath()});
        command.insert(command.end(), arguments.begin(), arguments.end());
        KvhostOptions stopped;
        stopped.clock = "2026-03-04 05:06:07";
        return RunKvhost(command, stopped);
    }
    // Peak resident kilobytes of `kvhost sdk-ref` on Out("IHuge.h"), with `extra`.
    long PeakKilobytesOfSdkRef(const std::vector<std::string>& extra) {
        std::vector<std::string> command = {"/usr/bin/time", "-f", "%M", "-o", Out("rss.txt"), BuiltKvhostPath(),
                                            "--module", BuiltModulePath(), "--internal-tools", "on", "sdk-ref", Out("IHuge.h")};
        command.insert(command.end(), extra.begin(), extra.end());
        const ChildProcessResult run = RunChildProcess(command, {{"TZ", "UTC"}}, false);
        EXPECT_EQ(run.exitCode, 0);
        return std::atol(ReadFileBytes(Out("rss.txt")).c_str());
    }
    // The output with the built modules' paths named.
    static std::string Named(std::string text) {
        for (const auto& [path, name] : {std::pair<std::string, std::string>{BuiltModulePath(), "QUILLBOX"},
                                         {BuiltForeignFixturePath(), "FOREIGN"}}) {
            for (size_t at = text.find(path); at != std::string::npos; at = text.find(path, at))
                text.replace(at, path.size(), name);
        }
        return text;
    }
    static size_t ErrorLines(const std::string& output) {
        size_t lines = 0;
        for (size_t at = output.find("kvhost: "); at != std::string::npos; at = output.find("kvhost: ", at + 1))
            if (at == 0 || output[at - 1] == '\n') ++lines;
        return lines;
    }
    std::string Out(const std::string& name) const { return fOut + "/" + name; }
    std::string Header() const { return SourcePath("tests/tools/utilities/sdk_reference/data/IFixture.h"); }

    std::unique_ptr<GateSandbox> fGate;
    std::string fOut;
};

TEST_F(KvhostToolCommandsTest, SdkRefWritesTheWikiPagesAndTheProxyFiles) {
    const ChildProcessResult run = Kvhost({"sdk-ref", Header(), "--wiki", Out("sdk.wiki.xml"), "--interface-page", "--functions",
                            "Count,Data", "--cs", Out("IFixture.cs")},
                           false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(MatchesGolden("sdk_reference/kvhost_IFixture.wiki.xml", ReadFileBytes(Out("sdk.wiki.xml"))));
    EXPECT_EQ(RunTool({"xmllint", "--noout", "--schema",
                       SourcePath("tests/tools/utilities/sdk_reference/wiki-export.xsd"), Out("sdk.wiki.xml")}),
              0);
    // The same methods the in-process export writes.
    EXPECT_TRUE(MatchesGolden("sdk_reference/IFixture.cs", ReadFileBytes(Out("IFixture.cs"))));
    for (const char* sibling : {"IFixtureProxy_Def.cpp", "IFixtureProxy.cpp", "IFixtureProxy.h"})
        EXPECT_TRUE(std::filesystem::exists(Out(sibling))) << sibling;
}

// A class of 33,000 methods: the function list shows 32,767, one alert says 233 could not be
// shown, and the C# export still writes every method.
TEST_F(KvhostToolCommandsTest, SdkRefOfAClassLongerThanTheList) {
    std::string header = "namespace Korvane {\nclass DYNAMIC_ATTRIBUTE IHuge : public IKVUnknown {\npublic:\n";
    for (int i = 0; i < 33000; ++i)
        header += "    virtual Sint32 KCOM_CALLTYPE Method" + std::to_string(i) + "(Sint32 value) = 0;\n";
    header += "};\n}\n";
    ASSERT_TRUE(WriteFileBytes(Out("IHuge.h"), header));
    const ChildProcessResult run = Kvhost({"sdk-ref", Out("IHuge.h"), "--cs", Out("IHuge.cs")}, false);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
    size_t rows = 0, alerts = 0;
    const size_t list = run.output.find("listBrowser 6 ");
    const size_t types = run.output.find("listBrowser 8 ");
    ASSERT_NE(list, std::string::npos);
    ASSERT_NE(types, std::string::npos);
    for (size_t at = run.output.find("\n      row ", list); at < types; at = run.output.find("\n      row ", at + 1)) ++rows;
    for (size_t at = run.output.find("\ninform "); at != std::string::npos; at = run.output.find("\ninform ", at + 1)) ++alerts;
    EXPECT_EQ(rows, 32767u);
    EXPECT_EQ(alerts, 1u);
    EXPECT_NE(run.output.find("\ninform \"The list holds at most 32,767 rows: 233 could not be shown.\" \"\"\n"),
              std::string::npos)
        << run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);
    const std::string cs = ReadFileBytes(Out("IHuge.cs"));
    EXPECT_NE(cs.find("Method0("), std::string::npos);
    EXPECT_NE(cs.find("Method32999("), std::string::npos);
}

// A class of 40,000 methods: a name past the 32,767 rows the list shows cannot be picked there, so
// naming one fails with one error line pointing to "--functions all" and writes nothing, while
// the last row the list shows can still be named, and naming a shown function exports its overload
// past the list too (the name names them all).
TEST_F(KvhostToolCommandsTest, SdkRefNamingAFunctionPastTheListIsOneErrorLine) {
    std::string header = "namespace Korvane {\nclass DYNAMIC_ATTRIBUTE ILong : public IKVUnknown {\npublic:\n";
    for (int i = 0; i < 40000; ++i)
        header += "    virtual Sint32 KCOM_CALLTYPE Method" + std::to_string(i) + "(Sint32 value) = 0;\n";
    header += "    virtual Sint32 KCOM_CALLTYPE Method5(Sint32 first, Sint32 second) = 0;\n};\n}\n";
    ASSERT_TRUE(WriteFileBytes(Out("ILong.h"), header));
    const struct {
        const char* functions;
        std::string error;  // empty: the export is written
        std::vector<std::string> pages;  // the declarations of the pages written
    } cases[] = {
        {"Method39999",
         "kvhost: the function list shows only the first 32,767 functions and 'Method39999' is not among them; "
         "--functions all exports every one\n",
         {}},
        {"Method0,Method32767,Nope",
         "kvhost: the function list shows only the first 32,767 functions and 'Method32767', 'Nope' are not among "
         "them; --functions all exports every one\n",
         {}},
        {"Method32766", "", {"Method32766(Sint32 value)"}},
        {"Method5", "", {"Method5(Sint32 value)", "Method5(Sint32 first, Sint32 second)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.functions);
        const std::string wiki = Out(std::string("ILong.") + c.functions + ".xml");
        const ChildProcessResult run = Kvhost({"sdk-ref", Out("ILong.h"), "--wiki", wiki, "--functions", c.functions}, false);
        const std::string tail = run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);
        if (c.error.empty()) {
            ASSERT_EQ(run.exitCode, 0) << tail;
            const std::string pages = ReadFileBytes(wiki);
            std::vector<std::string> written;
            const std::string start = "virtual Sint32 KCOM_CALLTYPE ";
            for (size_t at = pages.find(start); at != std::string::npos; at = pages.find(start, at + 1))
                written.push_back(pages.substr(at + start.size(), pages.find(" = 0;", at) - at - start.size()));
            EXPECT_EQ(written, c.pages);
            continue;
        }
        EXPECT_EQ(run.exitCode, 1) << tail;
        EXPECT_EQ(ErrorLines(run.output), 1u) << tail;
        EXPECT_NE(run.output.find(c.error), std::string::npos) << tail;
        EXPECT_FALSE(std::filesystem::exists(wiki));
    }
}

// A parameter type of a few megabytes of "<" grows ninefold on its way into the wiki file (a
// character reference, escaped again for XML) and is written twice: the lines that hold it go out
// in pieces, so the export's peak memory stays near that of reading the header.
TEST_F(KvhostToolCommandsTest, SdkRefWikiOfAHugeTypeHoldsNoWholeQuotedLine) {
    if (RunsUnderSanitizers()) GTEST_SKIP() << "freed pieces are held in quarantine";
    const std::string header = "namespace Korvane {\nclass IHuge : public IKVUnknown {\npublic:\n"
                               "    virtual void KCOM_CALLTYPE F(A" + std::string(4u << 20, '<') + " p) = 0;\n};\n}\n";
    ASSERT_TRUE(WriteFileBytes(Out("IHuge.h"), header));
    const long reading = PeakKilobytesOfSdkRef({});
    const long exporting = PeakKilobytesOfSdkRef({"--wiki", Out("huge.wiki.xml")});
    EXPECT_GE(std::filesystem::file_size(Out("huge.wiki.xml")), 18 * (4u << 20));
    EXPECT_LT(exporting - reading, 16 * 1024) << reading << " KB reading the header, " << exporting << " KB exporting it";
    const ChildProcessResult xml = RunChildProcess({"xmllint", "--noout", "--huge", Out("huge.wiki.xml")});
    EXPECT_EQ(xml.exitCode, 0) << xml.output.substr(0, 2000);
}

// A method name of a few megabytes is held once while its C# method is made, and the line made of
// it goes to the file in pieces: the export's peak stays within three names of reading the header
// (the name copied into every set and string of the naming took six).
TEST_F(KvhostToolCommandsTest, SdkRefCsOfAHugeNameHoldsTheNameOnce) {
    if (RunsUnderSanitizers()) GTEST_SKIP() << "freed pieces are held in quarantine";
    const std::string name = "M" + std::string(4u << 20, 'x');
    ASSERT_TRUE(WriteFileBytes(Out("IHuge.h"), "namespace Korvane {\nclass IHuge : public IKVUnknown {\npublic:\n"
                                               "    virtual Sint32 KCOM_CALLTYPE " + name + "(Sint32 value) = 0;\n};\n}\n"));
    const long reading = PeakKilobytesOfSdkRef({});
    const long exporting = PeakKilobytesOfSdkRef({"--cs", Out("IHuge.cs")});
    EXPECT_NE(ReadFileBytes(Out("IHuge.cs")).find("\tM" + std::string(4u << 20, 'x') + "(Sint32 value)"), std::string::npos);
    EXPECT_LT(exporting - reading, 3 * 4096 + 2048) << reading << " KB reading the header, " << exporting << " KB exporting it";
}

// A header an editor saved with a UTF-8 mark is the same header: the first line's namespace is
// kept, and both exports come out byte for byte as without the mark.
TEST_F(KvhostToolCommandsTest, SdkRefReadsAHeaderWithAUTF8MarkAsWithout) {
    const std::string header = "namespace Korvane {\nclass IB : public IKVUnknown {\npublic:\n"
                               "    virtual Sint32 KCOM_CALLTYPE Get(Sint32 value) = 0;\n};\n}\n";
    std::string exports[2];
    for (int marked = 0; marked < 2; ++marked) {
        const std::string folder = Out(marked ? "marked" : "plain");
        std::filesystem::create_directory(folder);
        ASSERT_TRUE(WriteFileBytes(folder + "/IB.h", (marked ? "\xEF\xBB\xBF" : "") + header));
        const ChildProcessResult run =
            Kvhost({"sdk-ref", folder + "/IB.h", "--wiki", folder + "/IB.xml", "--cs", folder + "/IB.cs"}, false);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        exports[marked] = ReadFileBytes(folder + "/IB.xml") + ReadFileBytes(folder + "/IB.cs");
    }
    EXPECT_NE(exports[1].find("<title>KCOM:Korvane:IB::Get</title>"), std::string::npos) << exports[1];
    EXPECT_EQ(exports[1], exports[0]);
}

TEST_F(KvhostToolCommandsTest, ModulesListsBothModulesAndExports) {
    std::filesystem::create_directory(Out("icons"));
    const ChildProcessResult run = Kvhost({"modules", "--kind", "tool", "--properties", "ForeignBoxTool", "--list",
                            Out("tools.txt"), "--icons", Out("icons")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(MatchesGolden("module_inspector/kvhost_modules.txt", Named(run.output)));
    EXPECT_TRUE(MatchesGolden("module_inspector/kvhost_tools.txt", Named(ReadFileBytes(Out("tools.txt")))));
    EXPECT_EQ(ReadFileBytes(Out("icons/OddTools-NoIcon.txt")), "Missing icon spec");
    EXPECT_EQ(ReadFileBytes(Out("icons/_ForeignHostileIconTool(....Evil).txt")), "Resource Error");
    // Both modules' registrations through the repeated --module.
    const ChildProcessResult list = Kvhost({"list"});
    ASSERT_EQ(list.exitCode, 0) << list.output;
    EXPECT_NE(list.output.find("  {A1F0C003-0000-4000-8000-000000000002}  ForeignBoxTool\n"), std::string::npos)
        << list.output;
    EXPECT_NE(list.output.find("  {78528ED9-5A7C-4FA2-84BE-249DFDAB5A27}  DBTestRun\n"), std::string::npos);
}

TEST_F(KvhostToolCommandsTest, BadInputIsOneErrorLineAndNoOutput) {
    ASSERT_TRUE(WriteFileBytes(Out("locked.xml"), "old"));
    chmod(Out("locked.xml").c_str(), 0444);
    ASSERT_TRUE(WriteFileBytes(Out("broken.h"), "class I {\n virtual ~I();\n};\n"));
    // "na" in big-endian encodings of units wider than a byte, each after its mark.
    ASSERT_TRUE(WriteFileBytes(Out("be16.h"), std::string("\xFE\xFF\0n\0a", 6)));
    ASSERT_TRUE(WriteFileBytes(Out("be32.h"), std::string("\0\0\xFE\xFF\0\0\0n\0\0\0a", 12)));
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"sdk-ref", Out("missing.h"), "--wiki", Out("a.xml")}, 1, "cannot read the header"},
        {{"sdk-ref", Out("broken.h"), "--cs", Out("b.cs")}, 1, "CSDKFileAnalyser::Analyse failed! Line: 2: Expected 'KCOM_CALLTYPE'"},
        {{"sdk-ref", Out("be16.h"), "--cs", Out("f.cs")}, 1, "Line: 1: The file is not in an encoding the reader reads"},
        {{"sdk-ref", Out("be32.h"), "--wiki", Out("f.xml")}, 1, "Line: 1: The file is not in an encoding the reader reads"},
        {{"sdk-ref", Header(), "--wiki", Out("c.xml"), "--functions", "Count,Nope"}, 1, "no function named 'Nope'"},
        // The names are a set: a name given twice is one name, and its error says so once.
        {{"sdk-ref", Header(), "--wiki", Out("c.xml"), "--functions", "Nope,Count,Nope"}, 1, "kvhost: no function named 'Nope'\n"},
        {{"sdk-ref", Header(), "--wiki", Out("c.xml"), "--functions", ""}, 2, "--functions needs 'all' or function names"},
        {{"sdk-ref", Header(), "--wiki", Out("locked.xml")}, 1, "Cannot open the file for writing"},
        {{"modules", "--kind", "gadget"}, 2, "unknown kind 'gadget'"},
        {{"modules", "--properties", "Nobody"}, 1, "no extension named 'Nobody' in the menu list"},
        {{"modules", "--list", Out("locked.xml")}, 1, "Cannot open the file for writing"},
        {{"modules", "--icons", Out("icons")}, 2, "--icons goes with --kind tool"},
        {{"list", "--cs", Out("d.cs")}, 2, "--cs belongs to 'sdk-ref', not to 'list'"},
        {{"sdk-ref", Header(), "--kind", "tool"}, 2, "--kind belongs to 'modules'"},
        // After "--" a header whose name begins with "-" is the command's argument.
        {{"sdk-ref", "--wiki", Out("e.xml"), "--", "-x.h"}, 1, "cannot read the header '-x.h'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ChildProcessResult run = Kvhost(c.arguments);
        EXPECT_EQ(run.exitCode, c.status) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(ErrorLines(run.output), 1u) << run.output;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(fOut)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"be16.h", "be32.h", "broken.h", "locked.xml"}));
    EXPECT_EQ(ReadFileBytes(Out("locked.xml")), "old");
}

// Every option that names an output file, given a bare name or a path into a folder that does not
// exist: the bare name is written in the current folder, as a chooser's whole path names it; the
// other fails with one error line, exit 1 and nothing written.
TEST_F(KvhostToolCommandsTest, OutputFilesAreWrittenInTheCurrentFolderOrTheCommandFails) {
    const std::string layout = SourcePath("tests/data/builder/python_layout.xml");
    struct Case {
        std::vector<std::string> arguments;  // the output file's name follows
        std::string name;
        std::vector<std::string> written;  // beside it
    };
    const Case cases[] = {
        {{"sdk-ref", Header(), "--cs"}, "out.cs", {"outProxy_Def.cpp", "outProxy.cpp", "outProxy.h"}},
        {{"sdk-ref", Header(), "--wiki"}, "out.xml", {}},
        {{"modules", "--list"}, "out.txt", {}},
        {{"help-ids", "--out-file"}, "out.txt", {}},
        {{"builder", "export-xml", "--layout", layout, "--out-file"}, "out.xml", {}},
        {{"builder", "arrange", "--layout", layout, "--out-file"}, "out.xml", {}},
        {{"builder", "renumber", "--layout", layout, "--out-file"}, "out.xml", {}},
        {{"builder", "export-cpp", "--layout", layout, "--out-file"}, "out.cpp", {"out.h"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1] + " " + c.arguments.back());
        const std::string folder = Out("run");
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(std::filesystem::create_directory(folder));
        auto run = [&](const std::string& output) {
            std::vector<std::string> arguments = {"--internal-tools", "on", "--module", BuiltModulePath()};
            arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
            arguments.push_back(output);
            KvhostOptions options;
            options.folder = folder;
            options.module = false;
            return RunKvhost(arguments, options);
        };
        const ChildProcessResult bare = run(c.name);
        EXPECT_EQ(bare.exitCode, 0) << bare.output;
        EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/" + c.name)) << bare.output;
        for (const std::string& sibling : c.written) EXPECT_TRUE(std::filesystem::exists(folder + "/" + sibling)) << sibling;

        std::filesystem::remove_all(folder);
        ASSERT_TRUE(std::filesystem::create_directory(folder));
        const ChildProcessResult missing = run("none/" + c.name);
        EXPECT_EQ(missing.exitCode, 1) << missing.output;
        EXPECT_EQ(ErrorLines(missing.output), 1u) << missing.output;
        EXPECT_TRUE(std::filesystem::is_empty(folder));
    }
}

TEST_F(KvhostToolCommandsTest, TheGateOffLeavesTheCommandsOut) {
    fGate->WriteMarker(InternalToolsGate::kDisableToken);
    const ChildProcessResult run = Kvhost({"modules"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("no menu command named 'ShowModulesMenu'"), std::string::npos) << run.output;
}

}  // namespace
