/*
 * Tests for the simulated script runner. Each test gets a temporary folder with a link to a fake
 * p4 script, and the runner's search path puts that folder before the system folders. Python
 * scripts run with a dv module whose Rpstr_SetValueStr stores values that the runner later returns
 * through GetStoredValue. Every run is logged in GetScripts().runs with its language and output,
 * and those entries back the failure messages and the checks. The second test passes shell
 * metacharacters to p4 as a list element, then has a python3 child read the fake's log to confirm
 * p4 received them intact.
 */
#include "SimScriptRunner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "ChildProcess.h"
#include "HostFixture.h"
#include "TestFiles.h"
#include "korvane/IScriptRunner.h"
#include "sdk/KCOM.h"
#include "sdk/KVVariant.h"
#include "sdk/TXString.h"

namespace {

class SimScriptRunnerTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fFolder = MakeTemporaryFolder("simscripts");
        ASSERT_FALSE(fFolder.empty());
        // The fake p4 is the only p4 on the script's PATH.
        std::filesystem::create_symlink(SourcePath("tests/support/fake_p4.py"), fFolder + "/p4");
        KorvaneSim::GetScripts().searchPath = fFolder + ":/usr/bin:/bin";
        fRunner.Query(Korvane::IID_ScriptRunner);
        ASSERT_TRUE(fRunner);
    }
    void TearDown() override {
        // The runner is released before its folder is removed and before the host fixture tears
        // down.
        fRunner.Release();
        std::filesystem::remove_all(fFolder);
        HostFixture::TearDown();
    }
    std::string Stored(const char* name) {
        KVVariant value;
        if (fRunner->GetStoredValue(name, value) != 0) return "<none>";
        return value.ToText().GetCharPtr();
    }
    std::string fFolder;
    KCOMPtr<Korvane::IScriptRunner> fRunner;
};

TEST_F(SimScriptRunnerTest, PythonRunsWithTheDvModuleStoresValuesAndSeesOnlyTheTestsPath) {
    const std::string script =
        "import os, sys\n"
        "dv.Rpstr_SetValueStr('path', os.environ.get('PATH'))\n"
        "dv.Rpstr_SetValueStr('text', 'Z\\u00fcrich \\u20ac')\n"
        "dv.Rpstr_SetValueStr('home', str(os.environ.get('HOME')))\n";
    ASSERT_EQ(fRunner->RunScript(TXString(script.c_str()), Korvane::kScriptPython), 0)
        << KorvaneSim::GetScripts().runs.back().output;
    EXPECT_EQ(Stored("path"), fFolder + ":/usr/bin:/bin");
    // "None" shows that HOME is not passed into the script's environment.
    EXPECT_EQ(Stored("home"), "None");
    KVVariant value;
    ASSERT_EQ(fRunner->GetStoredValue("text", value), 0);
    // The text is compared in its wide form because the narrow form could not hold both non-ASCII
    // characters.
    EXPECT_EQ(std::u16string(value.ToText().GetWideString()), u"Z\u00FCrich \u20AC");
    EXPECT_EQ(Stored("missing"), "<none>");

    // A failing script answers non-zero; its output is kept.
    EXPECT_NE(fRunner->RunScript("raise RuntimeError('stop')\n", Korvane::kScriptPython), 0);
    EXPECT_NE(KorvaneSim::GetScripts().runs.back().output.find("RuntimeError: stop"), std::string::npos);
    // Dravel is not served yet; record-only mode runs nothing.
    EXPECT_EQ(fRunner->RunScript("RUN(P);", Korvane::kScriptDravel), KorvaneSim::kScriptNotSupported);
    KorvaneSim::GetScripts().recordOnly = true;
    // In record-only mode the run answers 0, yet the stored path keeps its old value, so the
    // script never ran.
    EXPECT_EQ(fRunner->RunScript("dv.Rpstr_SetValueStr('path', 'changed')\n", Korvane::kScriptPython), 0);
    EXPECT_EQ(Stored("path"), fFolder + ":/usr/bin:/bin");
    // There are four runs: the first success, the failing script, the Dravel request and the
    // record-only run. The unsupported run is logged as well, as index 2.
    ASSERT_EQ(KorvaneSim::GetScripts().runs.size(), 4u);
    EXPECT_EQ(KorvaneSim::GetScripts().runs[2].language, Korvane::kScriptDravel);
}

// Arguments reach p4 as one vector element each, with the P4 variables exactly as set; nothing
// in a value is read by a shell.
TEST_F(SimScriptRunnerTest, FakeP4LogsItsArgumentsAndVariablesAndListsClients) {
    const std::string hostile = "jo'; touch injected; $(touch injected2) \\\" x";
    const std::string script =
        "import os, subprocess\n"
        "env = dict(os.environ, P4PORT='perforce:1666', P4USER=" + std::string("'jo'") + ", P4CLIENT='ws')\n"
        "out = subprocess.run(['p4', 'clients', '-u', " + std::string("\"\"\"") + hostile + "\"\"\"" +
        "], env=env, capture_output=True, text=True).stdout\n"
        "dv.Rpstr_SetValueStr('perforceClientList', out)\n";
    ASSERT_EQ(fRunner->RunScript(TXString(script.c_str()), Korvane::kScriptPython), 0)
        << KorvaneSim::GetScripts().runs.back().output;
    EXPECT_EQ(Stored("perforceClientList"),
              "Client jo_main 2024/03/01 root /work/jo_main 'Created by jo. '\n"
              "Client jo_release 2024/03/02 root /work/jo_release 'Created by jo. '\n");

    // The log, read back by python3: one line, argv element by element, the variables exact.
    const ChildProcessResult check = RunChildProcess(
        {"python3", "-c",
         "import json, sys\n"
         "lines = open(sys.argv[1], encoding='utf-8').read().splitlines()\n"
         "assert len(lines) == 1, lines\n"
         "record = json.loads(lines[0])\n"
         "assert record['argv'] == ['clients', '-u', sys.argv[2]], record['argv']\n"
         "assert record['env'] == {'P4CLIENT': 'ws', 'P4PORT': 'perforce:1666', 'P4USER': 'jo'}, record['env']\n",
         fFolder + "/p4.log", "jo'; touch injected; $(touch injected2) \" x"});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    // Neither file exists in the temporary folder or in the working folder, so nothing ran any
    // part of the value as a command.
    EXPECT_FALSE(std::filesystem::exists(fFolder + "/injected"));
    EXPECT_FALSE(std::filesystem::exists("injected2"));
}

}  // namespace
