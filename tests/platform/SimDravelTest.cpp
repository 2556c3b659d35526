// The host's script interpreter over the dialog engine: a script in the layout builder's test
// shape run against a scripted dialog run (golden call log and dump), the string lookups, the
// failure switch, layout scripts for slot 1659, and faults in handlers.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "GoldenFile.h"
#include "HostFixture.h"
#include "SimDialogScript.h"
#include "SimDialogs.h"
#include "SimDravel.h"
#include "SimResources.h"
#include "TestFiles.h"

namespace {

using namespace KorvaneSim;
namespace fs = std::filesystem;

// Wraps HostFixture's interpreter and dialog engine; a test that runs dialogs calls QueueSteps
// before RunScript so the engine has scripted answers waiting.
class SimDravelTest : public HostFixture {
protected:
    SimDravel& Dravel() { return GetDravel(); }
    SimDialogs& Engine() { return GetDialogs(); }
    // Parses a steps file and queues its scripts in file order; an ASSERT in a void helper only
    // returns from the helper, so after a parse failure the calling test goes on running.
    void QueueSteps(const std::string& file) {
        std::string error;
        auto scripts = SimDialogScript::Parse(ReadFileBytes(SourcePath(file)), file, &error);
        ASSERT_TRUE(scripts) << error;
        for (auto& script : *scripts) Engine().QueueScript(std::move(script));
    }
};

// The text as the builder hands it over: its lines read back with CR LF, then the RUN line.
std::string AsTestRun(const std::string& text) {
    // A CR goes before every LF, so "a\nb" becomes "a\r\nb"; the RUN line is appended with no
    // break of its own, so the text must end in a newline for RUN to begin a line.
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out + "RUN( RUN_DB6TestDialog );";
}

TEST_F(SimDravelTest, BuilderShapedScriptRunsItsDialog) {
    QueueSteps("tests/data/script/BuilderTest.steps");
    const std::string text = AsTestRun(ReadFileBytes(SourcePath("tests/data/script/BuilderTest.dv")));
    // Only the first error is printed, and the empty check keeps the message from indexing an
    // empty list.
    ASSERT_EQ(Dravel().RunScript(text, "_RavidiDorodur6Test.dv"), 0) << (Dravel().Errors().empty() ? "" : Dravel().Errors()[0]);
    EXPECT_TRUE(Dravel().Errors().empty());
    ASSERT_EQ(Dravel().Runs().size(), 1u);
    // The run keeps the exact text it was given, CR LF and all.
    EXPECT_EQ(Dravel().Runs()[0].text, text);
    // In a fresh host the first dialog made is 100000, the number the later tests also expect.
    EXPECT_EQ(Dravel().LastDialogMade(), 100000);
    // The golden holds the call log followed by the dump of every dialog, so a change in either
    // the calls or the built dialogs shows here.
    EXPECT_TRUE(MatchesGolden("script/BuilderTest.txt",
                              "Calls\n" + Dravel().CallLogText() + "\nDialogs\n" + Engine().DumpAll()));
    // Every line of the call log is JSON.
    const std::string folder = MakeTemporaryFolder("dravel-log");
    ASSERT_FALSE(folder.empty());
    const std::string log = folder + "/calls.jsonl";
    ASSERT_TRUE(WriteFileBytes(log, Dravel().CallLogText()));
    // Every line must be a JSON object with exactly the keys call and args, and there must be more
    // than 50 lines; a failed assert makes python exit nonzero.
    EXPECT_EQ(RunTool({"python3", "-c",
                       "import json, sys\n"
                       "lines = open(sys.argv[1], encoding='utf-8').read().splitlines()\n"
                       "assert all(set(json.loads(l)) == {'call', 'args'} for l in lines) and len(lines) > 50\n",
                       log}),
              0);
    // Runs only if no ASSERT above ended the test, so a failure leaves the folder behind.
    fs::remove_all(folder);
}

TEST_F(SimDravelTest, HelpTextsOverEveryNumberSkipAbsentItems) {
    const char* text =
        "PROCEDURE P;\nVAR d, i: INTEGER;\nBEGIN\n  d := CreateLayout('T', FALSE, 'OK', 'Cancel');\n"
        "  CreatePushButton(d, 4, 'B');\n  FOR i := 1 TO 6 DO SetHelpText(d, i, 'help')\nEND;\nRUN(P);";
    ASSERT_EQ(Dravel().RunScript(text, "help.dv"), 0);
    // The pointer is dereferenced unchecked, so a missing dialog crashes rather than fails.
    const SimDialog& dialog = *Engine().Find(100000);
    EXPECT_EQ(dialog.Find(1)->help, "help");
    EXPECT_EQ(dialog.Find(4)->help, "help");
    // The fixture fails the test on any misuse: none was logged for 3, 5 and 6. Other calls on
    // absent items are the engine's misuse as from the module.
    ASSERT_EQ(Dravel().RunScript("PROCEDURE P; BEGIN EnableItem(100000, 9, FALSE) END; RUN(P);", "m.dv"), 0);
    EXPECT_EQ(Engine().TakeMisuse(), std::vector<std::string>{"selector 601: dialog 100000 has no item 9"});
}

TEST_F(SimDravelTest, StringsComeFromResourcesAndThePluginFile) {
    const std::string root = MakeTemporaryFolder("dravel-res");
    ASSERT_FALSE(root.empty());
    fs::create_directories(root + "/Mine/Strings");
    ASSERT_TRUE(WriteFileBytes(root + "/Mine/Strings/128 My_Dialog.kvstrings",
                               "\"1\" = \"OK\";\n\"3\" = \"Title \\\"q\\\"\";\n"));
    ASSERT_TRUE(WriteFileBytes(root + "/Mine/Strings/My_Dialog.kvstrings", "\"dialog_title\" = \"Keyed\";\n"));
    // The lookups below see only this temporary root.
    GetResources().SetRoots({root});

    struct Lists : DravelPluginStrings {
        // Plug-in list 200 holds one string and list 128 holds three.
        std::vector<DravelStringList> StringLists() override { return {{200, {"x"}}, {128, {"a", "b", "c"}}}; }
    };
    Dravel().SetPluginStrings(std::make_shared<Lists>());
    const char* text =
        "PROCEDURE P;\nVAR s: STRING; d: INTEGER;\n"
        "PROCEDURE Show(t: STRING); BEGIN d := CreateLayout(t, FALSE, '', '') END;\n"
        "BEGIN\n"
        "  GetResourceString(s, 128, 3); Show(s);\n"
        "  GetResourceString(s, 128, 2); Show(s);\n"
        "  GetResourceString(s, 999, 1); Show(s);\n"
        "  GetKVRString(s, 'Mine/Strings/My_Dialog.kvstrings', 'dialog_title'); Show(s);\n"
        "  Show(GetPluginString(127)); Show(GetPluginString(128)); Show(GetPluginString(130));\n"
        "  Show(GetPluginString(131)); Show(GetPluginString(200)); Show(GetPluginString(201));\n"
        "END;\nRUN(P);";
    ASSERT_EQ(Dravel().RunScript(text, "strings.dv"), 0) << Dravel().Errors()[0];
    std::vector<std::string> titles;
    // Dialogs come in creation order, so the titles line up with the Show calls.
    for (const auto& dialog : Engine().Dialogs()) titles.push_back(dialog->title);
    // Traced: 128/3 gives the title with its escapes undone; 128/2 and 999/1 have no entry.
    // Plug-in string 128 is "a" and 130 is "c", counting from the list's id. 131 runs past list
    // 128, and 127 and 201 fall outside both lists.
    EXPECT_EQ(titles, (std::vector<std::string>{"Title \"q\"", "", "", "Keyed", "", "a", "c", "", "x", ""}));
    // A layout script of a resource folder searches that folder first.
    fs::create_directories(root + "/Other/Strings");
    ASSERT_TRUE(WriteFileBytes(root + "/Other/Strings/128 Else.kvstrings", "\"3\" = \"Other title\";\n"));
    const char* layout =
        "PROCEDURE L; VAR s: STRING; d: INTEGER;\nBEGIN GetResourceString(s, 128, 3); d := CreateLayout(s, FALSE, 'OK', '') END;\nRUN(L);";
    // The third argument names the folder searched first, so the same script gets "Other title"
    // here but Mine's own string next.
    const int32_t other = Dravel().CreateLayoutFromScript(layout, "Other/DialogLayout/128 Else.dv", "Other");
    const int32_t mine = Dravel().CreateLayoutFromScript(layout, "Mine/DialogLayout/128 My_Dialog.dv", "Mine");
    EXPECT_EQ(Engine().Find(other)->title, "Other title");
    EXPECT_EQ(Engine().Find(mine)->title, "Title \"q\"");
    fs::remove_all(root);
}

TEST_F(SimDravelTest, VersionAndStoredValues) {
    const char* text =
        "PROCEDURE P;\nVAR a, b, c, d: INTEGER; t: INTEGER;\nBEGIN\n  GetVersion(a, b, c, d);\n"
        "  t := CreateLayout('v', FALSE, '', '');\n  SetFirstLayoutItem(t, a * 1000 + b * 100 + c * 10 + d);\n"
        "  SetFirstLayoutItem(t, Rpstr_GetValueInt('My::strTable', 128))\nEND;\nRUN(P);";
    ASSERT_EQ(Dravel().RunScript(text, "v.dv"), 0);
    // CallLog()[0] is CreateLayout, so entries 1 and 2 are the SetFirstLayoutItem calls with their
    // arguments already evaluated.
    EXPECT_EQ(Dravel().CallLog()[1], "{\"call\":\"SetFirstLayoutItem\",\"args\":[100000,30002]}");
    EXPECT_EQ(Dravel().CallLog()[2], "{\"call\":\"SetFirstLayoutItem\",\"args\":[100000,128]}");
    // SetFirstLayoutItem named items the dialog does not have.
    EXPECT_EQ(Engine().TakeMisuse().size(), 2u);
}

TEST_F(SimDravelTest, ErrorsAnswerTheirKindAndAreLogged) {
    struct Case {
        const char* text;
        int32_t result;
        const char* error;
    };
    // The first case has no RUN line and fails while parsing. The third shows the 16-bit check is
    // signed, since 40000 is under 65535 but over 32767. The fourth shows colour parts must lie in
    // 0 to 255.
    const Case cases[] = {
        {"PROCEDURE P;\nBEGIN\n  x := \nEND;", kDravelParseError, "e.dv:4: expected a value but found 'END'"},
        {"PROCEDURE P;\nBEGIN\n  x := 1\nEND;\nRUN(P);", kDravelNameError, "e.dv:3: unknown name 'x'"},
        {"PROCEDURE P;\nVAR d: INTEGER;\nBEGIN\n  d := CreateLayout('t', FALSE, 'OK', '');\n  CreateTabControl(d, 40000)\nEND;\nRUN(P);",
         kDravelRunError, "e.dv:5: argument 2 of CreateTabControl does not fit in 16 bits: 40000"},
        {"PROCEDURE P;\nBEGIN\n  SetStaticTextColor(1, 2, 256, 0, 0)\nEND;\nRUN(P);", kDravelRunError,
         "e.dv:3: SetStaticTextColor: a colour part is 0 to 255, not 256"},
    };
    for (const Case& c : cases) {
        // Reset empties Errors and Runs, so each case sees only its own run.
        Dravel().Reset();
        EXPECT_EQ(Dravel().RunScript(c.text, "e.dv"), c.result) << c.text;
        EXPECT_EQ(Dravel().Errors(), std::vector<std::string>{c.error}) << c.text;
        // at(0) throws rather than reading past an empty list.
        EXPECT_EQ(Dravel().Runs().at(0).result, c.result);
    }
}

TEST_F(SimDravelTest, ForcedFailureOfANamedCall) {
    // The name is given in lower case yet stops CreateLayout, so call names match without regard
    // to case; the 7 becomes RunScript's answer.
    Dravel().FailCall("createlayout", 7);
    const char* text = "PROCEDURE P;\nVAR d: INTEGER;\nBEGIN\n  d := CreateLayout('t', FALSE, 'OK', '');\n  SetFirstLayoutItem(d, 4)\nEND;\nRUN(P);";
    EXPECT_EQ(Dravel().RunScript(text, "f.dv"), 7);
    // The failed call is still logged, and nothing after it, since the run stops there.
    EXPECT_EQ(Dravel().CallLogText(), "{\"call\":\"CreateLayout\",\"args\":[\"t\",false,\"OK\",\"\"]}\n");
    EXPECT_EQ(Dravel().Errors(), std::vector<std::string>{"f.dv:4: CreateLayout failed"});
    EXPECT_TRUE(Engine().Dialogs().empty());
    // A host reset clears the switch.
    Host().Reset();
    // After the host reset the same text runs to 0 and makes its dialog.
    EXPECT_EQ(Dravel().RunScript(text, "f.dv"), 0);
    Engine().TakeMisuse();  // item 4 does not exist
}

TEST_F(SimDravelTest, LayoutScriptsAnswerTheLastDialogMade) {
    const char* two = "PROCEDURE P; VAR d: INTEGER;\nBEGIN d := CreateLayout('a', FALSE, 'OK', ''); d := CreateLayout('b', FALSE, 'OK', '') END;\nRUN(P);";
    // Two dialogs are made and the answer is the later one, 100001.
    EXPECT_EQ(Dravel().CreateLayoutFromScript(two, "two.dv", ""), 100001);
    // A script that makes no dialog answers 0, and so does one that fails to parse.
    EXPECT_EQ(Dravel().CreateLayoutFromScript("PROCEDURE P; BEGIN END; RUN(P);", "none.dv", ""), 0);
    EXPECT_EQ(Dravel().CreateLayoutFromScript("PROCEDURE P; BEGIN x END; RUN(P);", "bad.dv", ""), 0);
    // An exported script builds its dialog and leaves the run to its caller.
    const char* failing = "PROCEDURE P; VAR d: INTEGER;\nBEGIN d := CreateLayout('c', FALSE, 'OK', ''); d := 1 + 'x' END;\nRUN(P);";
    // Dialog 100002 is built before the fault, yet the answer is 0, while LastDialogMade still
    // reports it.
    EXPECT_EQ(Dravel().CreateLayoutFromScript(failing, "failing.dv", ""), 0);
    EXPECT_EQ(Dravel().LastDialogMade(), 100002);
    const std::string folder = MakeTemporaryFolder("dravel-file");
    ASSERT_TRUE(WriteFileBytes(folder + "/x.dv", two));
    // The file holds the two-dialog script, making 100003 and 100004 and answering the later.
    EXPECT_EQ(Dravel().CreateLayoutFromScriptFile(folder + "/x.dv", ""), 100004);
    EXPECT_EQ(Dravel().CreateLayoutFromScriptFile(folder + "/missing.dv", ""), 0);
    EXPECT_EQ(Dravel().Errors().back(), folder + "/missing.dv:0: cannot be read");
    fs::remove_all(folder);
}

TEST_F(SimDravelTest, AFaultInAHandlerClosesTheDialogAndFailsTheRun) {
    // The click on item 4 calls H, whose IF then adds a string to an integer.
    Engine().QueueScript(SimDialogScript().Click(4).Ok());
    const char* text =
        "PROCEDURE P;\nVAR d, r: INTEGER;\n"
        "PROCEDURE H(VAR item: LONGINT; data: LONGINT);\nBEGIN\n"
        "  IF item = 4 THEN item := item + 'x'\nEND;\n"
        "BEGIN\n  d := CreateLayout('t', FALSE, 'OK', 'Cancel');\n  CreatePushButton(d, 4, 'B');\n"
        "  r := RunLayoutDialog(d, H);\n  SetFirstLayoutItem(d, 4)\nEND;\nRUN(P);";
    EXPECT_EQ(Dravel().RunScript(text, "h.dv"), kDravelRunError);
    // The error points at the handler's line, not at the RunLayoutDialog call.
    EXPECT_EQ(Dravel().Errors(), std::vector<std::string>{"h.dv:5: cannot add an integer and a string"});
    EXPECT_EQ(Engine().Find(100000)->phase, SimDialog::Phase::Closed);
    // The queued Ok is never reached; a completed Ok answers 1, which the NIL case below relies
    // on.
    EXPECT_EQ(Engine().Find(100000)->result, 2);
    // The statement after the run never ran.
    EXPECT_EQ(Dravel().CallLog().back(), "{\"call\":\"RunLayoutDialog\",\"args\":[100000,\"H\"]}");
    // A NIL handler leaves every event to the engine.
    Engine().QueueScript(SimDialogScript().Ok());
    // Any answer but 1 from RunLayoutDialog would reach the 1 + 'x' fault and make RunScript fail.
    ASSERT_EQ(Dravel().RunScript("PROCEDURE P; VAR d: INTEGER;\nBEGIN d := CreateLayout('n', FALSE, 'OK', '');\n"
                                 "IF RunLayoutDialog(d, NIL) <> 1 THEN d := 1 + 'x' END;\nRUN(P);",
                                 "nil.dv"),
              0);
}

}  // namespace
