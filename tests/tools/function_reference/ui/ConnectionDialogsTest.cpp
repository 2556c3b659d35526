// The version-control connection dialog and the list of the user's workspaces, which a script of
// the host asks the fake "p4" for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../data/ReferenceTestSupport.h"
#include "ChildProcess.h"
#include "SimDialogs.h"
#include "SimSavedSettings.h"
#include "SimScriptRunner.h"
#include "korvane/IScriptRunner.h"
#include "tools/function_reference/ui/CDlgListOfPerforceClients.h"
#include "tools/function_reference/ui/CDlgPerforceConnectionInfo.h"

namespace {

using namespace DVFR;
using namespace ReferenceTesting;
using KorvaneSim::GetDialogs;
using KorvaneSim::GetSavedSettings;
using KorvaneSim::SimDialogScript;

class ConnectionDialogsTest : public ReferenceFixture {
protected:
    // Links the repository's fake_p4.py into the sandbox as "p4" and puts the sandbox ahead of
    // /usr/bin and /bin on the scripts' search path, so a script that calls p4 finds the fake
    // before any installed one.
    void UseFakeP4() {
        std::filesystem::create_symlink(SourcePath("tests/support/fake_p4.py"), InFolder("p4"));
        KorvaneSim::GetScripts().searchPath = fFolder + ":/usr/bin:/bin";
    }
    // Reads a value stored under the connection category; "(none)" marks a missing key, so a
    // failed expectation tells absence apart from a stored value.
    static std::string Saved(const char* key) {
        const std::string* value = GetSavedSettings().Find(UI::kConnectionCategory, key);
        return value ? *value : "(none)";
    }
};

TEST_F(ConnectionDialogsTest, EmptyValuesComeFromTheSavedOnesAndEveryCloseSavesTheShownOnes) {
    GetSavedSettings().Set("Quillbox", "fConnInfo.fPort", "saved:1666");
    GetSavedSettings().Set("Quillbox", "fConnInfo.fUser", "saved_user");
    GetSavedSettings().Set("Quillbox", "fConnInfo.fClient", "saved_ws");
    UI::CDlgPerforceConnectionInfo filled(Data::SPerforceConnection("", "", ""));
    // Prefilled with "x", "y" and "z" so the expectations prove that GetConnection overwrites all
    // three fields.
    Data::SPerforceConnection out("x", "y", "z");
    filled.GetConnection(out);
    EXPECT_EQ(UTF8(out.Port), "saved:1666");
    EXPECT_EQ(UTF8(out.User), "saved_user");
    EXPECT_EQ(UTF8(out.Client), "saved_ws");

    // A full record reads nothing; OK waits for three values; Cancel still keeps what is shown.
    UI::CDlgPerforceConnectionInfo dialog(Data::SPerforceConnection("p:1", "jo", "jo_ws"));
    // Item 5 shows the port; clearing item 9, the client, disables item 1, the OK button, and
    // typing a client enables it again.
    GetDialogs().QueueScript(SimDialogScript()
                                 .Expect(5, "text", "p:1")
                                 .Type(9, "")
                                 .Expect(1, "enabled", "false")
                                 .Type(9, "other_ws")
                                 .Expect(1, "enabled", "true")
                                 .Cancel());
    // RunLayoutDialog answers 2 for Cancel, yet the settings hold the shown values, including the
    // client typed after opening, "other_ws".
    EXPECT_EQ(dialog.RunLayoutDialog("PerforceConnectionInfo"), 2);
    EXPECT_EQ(Saved("fConnInfo.fPort"), "p:1");
    EXPECT_EQ(Saved("fConnInfo.fUser"), "jo");
    EXPECT_EQ(Saved("fConnInfo.fClient"), "other_ws");
}

// A hostile user name reaches p4 as one argument, with the connection as exact variables, and the
// list comes back filled; choosing a line takes its second word as the client.
TEST_F(ConnectionDialogsTest, TheClientListOfAHostileUserComesFromP4AsOneArgument) {
    UseFakeP4();
    // Carries a quote, a command substitution, backticks and a newline followed by Python. If the
    // text were spliced into a shell command or into the script's source, one of the injected_*
    // files would appear.
    const std::string user = "jo'; touch injected_user; $(touch injected_sub) `touch injected_tick`\nimport os";
    const Data::SPerforceConnection connection(FromUTF8("perforce:1666"), FromUTF8(user), FromUTF8("p4CLIENT_ws"));
    UI::CDlgPerforceConnectionInfo dialog(connection);
    // The first script drives the connection dialog: clicking item 10 opens the list, and after it
    // closes, item 9 must show the chosen client. The second script drives that nested list: two
    // lines, none selected so OK is off, then row 1 is chosen.
    GetDialogs().QueueScript(SimDialogScript().Click(10).Expect(9, "text", "jo_release").Ok());
    GetDialogs().QueueScript(SimDialogScript()
                                 .Context("DlgPerforceConnectionInfo")
                                 .Expect(5, "count", "2")
                                 .Expect(5, "selected", "-1")
                                 .Expect(1, "enabled", "false")
                                 .Select(5, 1)
                                 .Expect(1, "enabled", "true")
                                 .Ok());
    ASSERT_EQ(dialog.RunLayoutDialog("PerforceConnectionInfo"), 1);
    // Exactly one script ran; a nonzero answer prints its output.
    ASSERT_EQ(KorvaneSim::GetScripts().runs.size(), 1u);
    EXPECT_EQ(KorvaneSim::GetScripts().runs[0].answer, 0) << KorvaneSim::GetScripts().runs[0].output;
    const std::string scriptPath = InFolder("clients.py");
    WriteFileBytes(scriptPath, KorvaneSim::GetScripts().runs[0].text);
    // The generated script is written out and compiled, so the user's newline must not have broken
    // its syntax.
    EXPECT_EQ(RunTool({Python3Interpreter(), "-m", "py_compile", scriptPath}), 0);
    // p4.log must hold one JSON line: argv has the whole user as a single element after "-u", and
    // the environment has exactly the three P4 variables with the given values.
    const ChildProcessResult check = RunChildProcess(
        {"python3", "-c",
         "import json, sys\n"
         "lines = open(sys.argv[1], encoding='utf-8').read().splitlines()\n"
         "assert len(lines) == 1, lines\n"
         "record = json.loads(lines[0])\n"
         "assert record['argv'] == ['clients', '-u', sys.argv[2]], record['argv']\n"
         "assert record['env'] == {'P4PORT': 'perforce:1666', 'P4USER': sys.argv[2], 'P4CLIENT': 'p4CLIENT_ws'}, "
         "record['env']\n",
         InFolder("p4.log"), user});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    for (const std::string& folder : {fFolder, std::filesystem::current_path().string()})
        for (const char* name : {"injected_user", "injected_sub", "injected_tick"})
            EXPECT_FALSE(std::filesystem::exists(folder + "/" + name)) << folder << "/" << name;
    Data::SPerforceConnection chosen;
    dialog.GetConnection(chosen);
    EXPECT_EQ(UTF8(chosen.Client), "jo_release");
}

TEST_F(ConnectionDialogsTest, TheListSelectsTheCurrentClientAndIgnoresOneWordLines) {
    // The host keeps what an earlier script stored; this one is only recorded.
    KorvaneSim::GetScripts().recordOnly = true;
    // With recordOnly, the runner records the script and returns this stored value. The value
    // includes an empty line and a one-word line.
    KorvaneSim::GetScripts().values["perforceClientList"] = "Client jo_main x\n\nsingle\nClient jo_main y\n";
    // The current client is in capitals while the lines say "jo_main".
    UI::CDlgListOfPerforceClients list(Data::SPerforceConnection("p", "jo", "JO_MAIN"));
    // GetLines keeps every line, empty and one-word ones included.
    ASSERT_EQ(UTF8(list.GetLines()), (std::vector<std::string>{"Client jo_main x", "", "single", "Client jo_main y"}));
    // Row 3 is preselected, the last line whose second word matches "JO_MAIN" regardless of case.
    // Row 2 is "single", which has no second word, so confirming it leaves the client as given.
    GetDialogs().QueueScript(SimDialogScript()
                                 .Expect(4, "text", "Workspaces of the user jo:")
                                 .Expect(5, "selected", "3")
                                 .Select(5, 2)
                                 .Ok());
    ASSERT_EQ(list.RunLayoutDialog("DlgPerforceConnectionInfo"), 1);
    EXPECT_EQ(UTF8(list.GetClient()), "JO_MAIN");
    KorvaneSim::GetScripts().recordOnly = false;

    // Without the host's script engine the list is empty and cannot be confirmed.
    Host().WithdrawInterface(Korvane::IID_ScriptRunner);
    UI::CDlgListOfPerforceClients none(Data::SPerforceConnection("p", "jo", "keep"));
    EXPECT_TRUE(none.GetLines().empty());
    GetDialogs().QueueScript(SimDialogScript().Expect(1, "enabled", "false").Cancel());
    // OK stays disabled, Cancel answers 2, and the client keeps its initial value.
    EXPECT_EQ(none.RunLayoutDialog("DlgPerforceConnectionInfo"), 2);
    EXPECT_EQ(UTF8(none.GetClient()), "keep");
}

}  // namespace
