// Version control of the exports: the connection from the settings file, the edit script with
// hostile values, the folder search, the writability check and the code export's preparation.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ReferenceTestSupport.h"
#include "SimDialogs.h"
#include "SimScriptRunner.h"
#include "korvane/IScriptRunner.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/SPerforceConnection.h"

namespace {

using namespace DVFR::Data;
using namespace ReferenceTesting;

// Points HOME at the test's own temporary folder, so that SPerforceConnection reads only the
// settings file these tests write there, and puts the old value back afterwards.
class PerforceTest : public ReferenceFixture {
protected:
    void SetUp() override {
        // The base SetUp must run first, because it creates fFolder, which HOME is then set to.
        ReferenceFixture::SetUp();
        if (const char* home = std::getenv("HOME")) fOldHome = home;
        setenv("HOME", fFolder.c_str(), 1);
    }
    // HOME is restored before the base TearDown removes the folder it pointed at; if HOME was
    // unset at SetUp, it is unset again rather than set to an empty value.
    void TearDown() override {
        if (fOldHome) setenv("HOME", fOldHome->c_str(), 1);
        else unsetenv("HOME");
        ReferenceFixture::TearDown();
    }
    // Each call overwrites the settings file. The file always carries a Layout list whose string
    // "a,b,c" looks like a connection, so the reader must only take values from the Connection
    // list.
    void WriteSettings(const std::string& connectionLists) {
        std::filesystem::create_directories(fFolder + "/.p4qt");
        WriteFileBytes(fFolder + "/.p4qt/ApplicationSettings.xml",
                       "<?xml version=\"1.0\"?>\n<PropertyList varName=\"ApplicationSettings\">\n"
                       "  <PropertyList varName=\"Layout\">\n    <StringList varName=\"Docks\"><String>a,b,c</String></StringList>\n"
                       "  </PropertyList>\n" + connectionLists + "</PropertyList>\n");
    }
    std::optional<std::string> fOldHome;
};

// Traced cases. In the first, the "openworkspaces" list is matched despite its lower case, and the
// spaces and tab around each of the three comma-separated fields are trimmed, while "Recent" is
// ignored. A single field gives only the port. Without an OpenWorkspaces list the default server
// is used, as it is when the first Connection list is empty, even though a later one is full.
TEST_F(PerforceTest, SettingsFileGivesTheConnection) {
    struct Case {
        const char* lists;
        const char* port;
        const char* user;
        const char* client;
    };
    const Case cases[] = {
        {"<PropertyList varName=\"Connection\"><StringList varName=\"Recent\"><String>x</String></StringList>"
         "<StringList varName=\"openworkspaces\"><String>  ssl:depot:1666 ,\tjo , jo_main  </String></StringList>"
         "</PropertyList>",
         "ssl:depot:1666", "jo", "jo_main"},
        {"<PropertyList varName=\"Connection\"><StringList varName=\"OpenWorkspaces\"><String>server:1999</String>"
         "</StringList></PropertyList>",
         "server:1999", "", ""},
        {"<PropertyList varName=\"Connection\"><StringList varName=\"Recent\"><String>a,b,c</String></StringList>"
         "</PropertyList>",
         kDefaultPerforceServer, "", ""},
        // The search ends at the first "Connection" list.
        {"<PropertyList varName=\"Connection\"/><PropertyList varName=\"Connection\"><StringList varName=\"OpenWorkspaces\">"
         "<String>late,u,c</String></StringList></PropertyList>",
         kDefaultPerforceServer, "", ""},
    };
    // The settings are read when the connection is built, so each case rewrites the file first and
    // then builds a fresh connection.
    for (const Case& c : cases) {
        WriteSettings(c.lists);
        const SPerforceConnection connection;
        EXPECT_EQ(UTF8(connection.Port), c.port) << c.lists;
        EXPECT_EQ(UTF8(connection.User), c.user) << c.lists;
        EXPECT_EQ(UTF8(connection.Client), c.client) << c.lists;
    }
    // With no settings file at all, the port falls back to the default server and the user and
    // client stay empty.
    std::filesystem::remove_all(fFolder + "/.p4qt");
    const SPerforceConnection none;
    EXPECT_EQ(UTF8(none.Port), kDefaultPerforceServer);
    EXPECT_EQ(none.User.GetLength() + none.Client.GetLength(), 0u);
}

// The values go into a copy of the environment in port, user, client order, and then each path
// gets its own run with p4's arguments as a list.
TEST_F(PerforceTest, EditScriptSetsTheVariablesInOrderBeforeTheEdits) {
    TXString script;
    ASSERT_TRUE(BuildPerforceEditScript(SPerforceConnection("p", "u", "c"), {"//depot/a", "//depot/b"}, script));
    EXPECT_EQ(UTF8(script),
              "import os\n"
              "import subprocess\n"
              "p4env = dict(os.environ)\n"
              "p4env['P4PORT'] = 'p'\n"
              "p4env['P4USER'] = 'u'\n"
              "p4env['P4CLIENT'] = 'c'\n"
              "subprocess.run(['p4', 'edit', '//depot/a'], env=p4env)\n"
              "subprocess.run(['p4', 'edit', '//depot/b'], env=p4env)\n");
}

// The values are pasted into neither the script's code nor a shell: each reaches p4 whole.
TEST_F(PerforceTest, HostileValuesReachP4AsValues) {
    // Each value tries a different way out: closing the Python quote, a newline starting new
    // statements, shell substitution and backticks, and a quote inside the path.
    const std::string port = "perforce:1666'; import os; os.system('touch injected_port') #";
    const std::string user = "jo\nimport os\nos.system('touch injected_user')";
    const std::string client = "ws\\' ; touch injected_client; $(touch injected_sub) `touch injected_tick` ''' \"";
    const std::string path = "//depot/x y'; touch injected_path; $(touch injected_path2)";
    const SPerforceConnection connection(FromUTF8(port), FromUTF8(user), FromUTF8(client));

    TXString script;
    ASSERT_TRUE(BuildPerforceEditScript(connection, {FromUTF8(path), "//depot/plain"}, script));
    const std::string scriptPath = InFolder("edit.py");
    WriteFileBytes(scriptPath, UTF8(script));
    // The script must still compile, so no value broke out of its Python string literal.
    EXPECT_EQ(RunTool({Python3Interpreter(), "-m", "py_compile", scriptPath}), 0);

    // The fake p4 is linked in as "p4", and the folder is put first on the search path, so the
    // script's p4 resolves to it and leaves the log that the check below reads.
    std::filesystem::create_symlink(SourcePath("tests/support/fake_p4.py"), InFolder("p4"));
    KorvaneSim::GetScripts().searchPath = fFolder + ":/usr/bin:/bin";
    RunPerforceEdit(connection, {FromUTF8(path), "//depot/plain"});
    // Both paths are edited by one script run, and a nonzero answer shows the script's output.
    ASSERT_EQ(KorvaneSim::GetScripts().runs.size(), 1u);
    EXPECT_EQ(KorvaneSim::GetScripts().runs[0].answer, 0) << KorvaneSim::GetScripts().runs[0].output;

    // The raw values are passed to the checker as separate arguments, so it compares each logged
    // argv and environment against them without any quoting of its own. Exactly two records means
    // one p4 call per path.
    const ChildProcessResult check = RunChildProcess(
        {"python3", "-c",
         "import json, sys\n"
         "lines = open(sys.argv[1], encoding='utf-8').read().splitlines()\n"
         "assert len(lines) == 2, lines\n"
         "records = [json.loads(line) for line in lines]\n"
         "assert records[0]['argv'] == ['edit', sys.argv[5]], records[0]['argv']\n"
         "assert records[1]['argv'] == ['edit', '//depot/plain'], records[1]['argv']\n"
         "expected = {'P4PORT': sys.argv[2], 'P4USER': sys.argv[3], 'P4CLIENT': sys.argv[4]}\n"
         "for record in records: assert record['env'] == expected, record['env']\n",
         InFolder("p4.log"), port, user, client, path});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    // No marker file may appear in the test folder or the current directory, which would mean a
    // shell or Python ran a pasted command.
    for (const std::string& folder : {fFolder, std::filesystem::current_path().string()})
        for (const char* name : {"injected_port", "injected_user", "injected_client", "injected_sub", "injected_tick",
                                 "injected_path", "injected_path2"})
            EXPECT_FALSE(std::filesystem::exists(folder + "/" + name)) << folder << "/" << name;
}

// With the script runner interface withdrawn, the edit is skipped and no run is recorded.
TEST_F(PerforceTest, NoScriptRunnerRunsNothing) {
    Host().WithdrawInterface(Korvane::IID_ScriptRunner);
    RunPerforceEdit(SPerforceConnection("p", "u", "c"), {"//depot/a"});
    EXPECT_TRUE(KorvaneSim::GetScripts().runs.empty());
}

// From the base a/b/c, the prefixes "../" through "../../../../" lead to a/b, a, fFolder and
// fFolder's parent. When none of them exists, the folder is left at the last one tried, without
// its trailing slash.
TEST_F(PerforceTest, SourceFolderSearchTriesFourPrefixes) {
    const std::string application = InFolder("a/b/c");
    std::filesystem::create_directories(application);
    KorvaneSim::SetBaseFolder(1, false, application);
    KCOMPtr<Korvane::IFolderLocation> folder(Korvane::IID_FolderLocation);
    bool exists = true;
    LocateSourceFolder(folder.Get(), "/Source/CoreDravel/", exists);
    EXPECT_FALSE(exists);
    TXString path;
    folder->GetFullPath(path);
    EXPECT_EQ(UTF8(path), std::filesystem::path(fFolder).parent_path().string() + "/Source/CoreDravel");

    // Both a and a/b now hold the folder, and the nearer one wins.
    std::filesystem::create_directories(InFolder("a/Source/CoreDravel"));
    std::filesystem::create_directories(InFolder("a/b/Source/CoreDravel"));
    LocateSourceFolder(folder.Get(), "/Source/CoreDravel/", exists);
    EXPECT_TRUE(exists);
    folder->GetFullPath(path);
    EXPECT_EQ(UTF8(path), InFolder("a/b/Source/CoreDravel"));  // "../" comes before "../../"
}

TEST_F(PerforceTest, WritabilityCheckNamesTheFile) {
    const std::string writable = InFolder("w.txt"), readOnly = InFolder("r.txt");
    WriteFileBytes(writable, "w");
    WriteFileBytes(readOnly, "r");
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    // Detach hands the identifier's reference over to the call. A writable file raises no alert,
    // which is why only two alerts follow.
    EXPECT_TRUE(CDVExport::CheckFileWritable(FileAt(writable).Detach(), "advice", "/Folder"));
    EXPECT_FALSE(CDVExport::CheckFileWritable(FileAt(readOnly).Detach(), "check out", "/Folder"));
    EXPECT_FALSE(CDVExport::CheckFileWritable(FileAt(InFolder("missing.txt")).Detach(), "check out", "/Folder"));
    const auto& alerts = KorvaneSim::GetDialogs().Alerts();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].text, "This file is read-only: " + readOnly + "\n/Folder");
    EXPECT_EQ(alerts[0].advice, "check out");
    // For a file the host cannot inspect, the text and advice are fixed, and the caller's advice
    // is not used.
    EXPECT_EQ(alerts[1].text, "The host could not tell whether this file can be written:\n" + InFolder("missing.txt"));
    EXPECT_EQ(alerts[1].advice, "Check that the source tree is present and that its files are checked out for edit.");
}

TEST_F(PerforceTest, ReadOnlyStringsFileStopsOnlyTheEngineFiles) {
    // From x/y/z, three levels up is fFolder, where the source tree files and the strings file are
    // created.
    KorvaneSim::SetBaseFolder(1, false, InFolder("x/y/z"));
    std::filesystem::create_directories(InFolder("x/y/z"));
    for (const char* file : {"Source/CoreDravel/Source/Pascal.Execute.Defs.h", "Source/CoreDravel/Source/Pascal.ProcCalls.Defs.h",
                             "Source/CoreDravel/Source/Pascal.ProcCallsInit.Defs.cpp",
                             "Source/CoreDravel/Source/Pascal.ProcCallsSwitch.Defs.cpp",
                             "Source/CoreDravel/Source/Python.ProcCalls.cpp", "Source/SDKLib/Include/dv.py",
                             "Korvane.kvr/Strings/ScriptingHelp.kvstrings"}) {
        std::filesystem::create_directories(std::filesystem::path(InFolder(file)).parent_path());
        WriteFileBytes(InFolder(file), "old");
    }
    // Only the strings file is read-only.
    ASSERT_EQ(chmod(InFolder("Korvane.kvr/Strings/ScriptingHelp.kvstrings").c_str(), 0444), 0);
    // recordOnly keeps the script's text without running it, so it can be checked without p4.
    KorvaneSim::GetScripts().recordOnly = true;

    CDVExport hub(SPerforceConnection("p", "u", "c"));
    // A read-only strings file does not stop the preparation: it marks the engine files as not
    // ready, while the Python files are still ready.
    EXPECT_TRUE(hub.PrepareCodeFiles());
    EXPECT_FALSE(hub.AreCodeFilesReady());
    EXPECT_TRUE(hub.ArePythonFilesReady());
    // The seven depot paths were opened for edit.
    ASSERT_EQ(KorvaneSim::GetScripts().runs.size(), 1u);
    const std::string& text = KorvaneSim::GetScripts().runs[0].text;
    EXPECT_NE(text.find("'//depot/Korvane/AppSource/Source/CoreDravel/Source/Pascal.Execute.Defs.h'"), std::string::npos);
    EXPECT_NE(text.find("'//depot/Korvane/AppSource/Source/SDKLib/Include/dv.py'"), std::string::npos);
    // The single alert names the strings file, followed by its folder relative to the application.
    ASSERT_EQ(KorvaneSim::GetDialogs().Alerts().size(), 1u);
    EXPECT_EQ(KorvaneSim::GetDialogs().Alerts()[0].text,
              "This file is read-only: " + InFolder("Korvane.kvr/Strings/ScriptingHelp.kvstrings") + "\n/Korvane.kvr/Strings");
    // Python file 1 writes to dv.py; the written line ends in CRLF, and Close reports success.
    hub.GetPythonFile(1).WriteLine("# new");
    EXPECT_TRUE(hub.GetPythonFile(1).Close());
    EXPECT_EQ(ReadFileBytes(InFolder("Source/SDKLib/Include/dv.py")), "# new\r\n");
}

TEST_F(PerforceTest, NoSourceTreeEndsThePreparation) {
    KorvaneSim::SetBaseFolder(1, false, InFolder("x/y/z"));
    CDVExport hub(SPerforceConnection("p", "u", "c"));
    // With no source tree present, preparation fails with one alert, and no p4 script is run.
    EXPECT_FALSE(hub.PrepareCodeFiles());
    ASSERT_EQ(KorvaneSim::GetDialogs().Alerts().size(), 1u);
    EXPECT_EQ(KorvaneSim::GetDialogs().Alerts()[0].text,
              "The source tree folders could not be found next to the application.");
    EXPECT_TRUE(KorvaneSim::GetScripts().runs.empty());
}

}  // namespace
