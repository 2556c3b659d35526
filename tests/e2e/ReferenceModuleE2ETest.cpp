// The script function reference tool end to end through the built module loaded with dlopen: the
// whole tool in one scripted run with the internal tools on, further runs (an empty short
// description, a cancel at each progress check) and a run with the internal tools off. The gate
// decides once per process, so the gated runs happen in a child process of their own, which
// works on a sandbox the parent made and checks afterwards with the outside tools.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "E2EProgram.h"
#include "GateSandbox.h"
#include "ReferenceSandbox.h"
#include "SimChoosers.h"
#include "SimDialogs.h"
#include "SimExtensions.h"
#include "SimFiles.h"
#include "SimFolders.h"
#include "SimHost.h"
#include "SimModuleFunctions.h"
#include "SimProgress.h"
#include "SimResources.h"
#include "SimScriptRunner.h"

namespace {

using namespace ReferenceE2E;
using KorvaneSim::SimDialogScript;

constexpr char kSandboxVariable[] = "QB_REFERENCE_SANDBOX";

std::string ScriptText(const std::string& name) {
    return ReadFileBytes(SourcePath("tests/e2e/reference/" + name));
}

// What a user brings to one run besides the sandbox: the dialog script, the choosers' answers and
// the answers of the questions.
struct UserPart {
    std::string script;
    std::vector<std::string> choices;
    std::vector<int16_t> answers;
    int32_t cancelFromQuery = -1;  // the progress window's cancel check that answers cancel first
};

// The dialogs that show an export's results: each appears only when there is something to show.
bool IsResultDialog(const std::optional<std::string>& context) {
    for (const char* name : {"DVFRExportCode", "DVFRExportDVInterface", "DVFRExportDEFFile", "DVFRExportHTMLRef"})
        if (context && *context == name) return true;
    return false;
}

// One run of the tool's menu command through the loaded module, with the sandbox as kvhost's
// options describe it. The run must leave no object, block, script or answer behind.
void RunTool(const Sandbox& box, const UserPart& user, std::vector<KorvaneSim::SimAlert>* alerts = nullptr) {
    KorvaneSim::SimHost& host = KorvaneSim::SimHost::Get();
    host.Reset();
    KorvaneSim::ForgetFunctionListModules();
    const size_t blocks = host.MainPartition()->LiveBlocks();
    KorvaneSim::GetProgress().cancelFromQuery = user.cancelFromQuery;
    KorvaneSim::SetBaseFolder(1, false, box.Path("a/b/c"));
    KorvaneSim::SetBaseFolder(3, false, box.Path("locales"));
    KorvaneSim::SetBaseFolder(3, true, box.Path("userlocales"));
    KorvaneSim::SetStandardFolder(2, true, box.Path("std"));
    setenv("HOME", box.Path("profile").c_str(), 1);
    KorvaneSim::GetScripts().searchPath = box.RunnerPath();
    for (const char* table : {"geometry.functions", "text.functions"}) {
        KorvaneSim::SimFunctionLibrary library;
        std::string error;
        ASSERT_TRUE(KorvaneSim::ReadModuleFunctionsFile(box.Path(table), library, error)) << error;
        host.RegisterModule(KorvaneSim::AttachFunctionListModule(host, std::move(library), box.Path(table)));
    }
    std::string error;
    KorvaneSim::SimModule* module = host.LoadModule(BuiltModulePath(), &error);
    ASSERT_NE(module, nullptr) << error;
    ASSERT_EQ(host.RegisterModule(module), 0);
    KorvaneSim::SimDialogs& dialogs = KorvaneSim::GetDialogs();
    auto scripts = SimDialogScript::Parse(user.script, "script", &error);
    ASSERT_TRUE(scripts) << error;
    for (auto& script : *scripts) dialogs.QueueScript(std::move(script));
    for (const std::string& choice : user.choices) KorvaneSim::QueueChooserPath(choice);
    for (int16_t answer : user.answers) dialogs.QueueAnswer(answer);
    {
        const KorvaneSim::SimRegistration* command = KorvaneSim::FindMenuCommand(host, "DVFuntionReferenceMenu");
        ASSERT_NE(command, nullptr);
        KorvaneSim::SimExtension extension(host, command->classID);
        ASSERT_TRUE(extension.RunMenuCommand(0).has_value());
    }
    host.ReleaseDefinitions();
    for (const auto& failure : dialogs.TakeFailures()) ADD_FAILURE() << failure.ToString();
    for (const std::string& misuse : dialogs.TakeMisuse()) ADD_FAILURE() << "dialog misuse: " << misuse;
    for (const SimDialogScript& script : dialogs.TakeScripts())
        if (!IsResultDialog(script.HelpContext())) ADD_FAILURE() << "a script not used: " << script.HelpContext().value_or("");
    EXPECT_EQ(dialogs.QueuedAnswers(), 0u) << "answers not used";
    EXPECT_TRUE(KorvaneSim::GetChoosers().queue.empty()) << "chooser answers not used";
    if (alerts) *alerts = dialogs.Alerts();
    EXPECT_EQ(host.LiveObjects(), 0u);
    EXPECT_EQ(host.MainPartition()->LiveBlocks(), blocks);
}

// Starts this program again with the internal tools on to run one child case on `box`.
void RunGatedChild(const Sandbox& box, const std::string& testCase) {
    GateSandbox gate;
    gate.WriteMarker(InternalToolsGate::kEnableToken);
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = '\0';
    const ChildProcessResult child =
        RunChildProcess({self, kGatedChildFlag, "--gtest_filter=GatedReferenceE2EChild." + testCase},
                        {{"TMPDIR", gate.Root()}, {kSandboxVariable, box.Root()}});
    ASSERT_TRUE(child.started);
    EXPECT_EQ(child.exitCode, 0) << child.output.substr(0, 12000);
    EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos) << child.output.substr(0, 12000);
}

// The parent's sandbox, in the child.
Sandbox::Existing ParentSandbox() {
    const char* root = std::getenv(kSandboxVariable);
    return {root ? root : ""};
}

// ---- the whole tool ----

UserPart WholeToolPart(const std::string& root) {
    return {ScriptText("full-run.script"),
            {root + "/out/StandardMethodDefs.def", root + "/out/dv.wiki.xml", root + "/out/synonyms.xml"},
            {1, 1, 1}};
}

// Every output of the whole-tool run, checked by its own tool; the reference read again is the
// browser's (its own texts were not edited), the German locale holds the edit, the fake p4 was
// asked to open the seven engine and Python files.
void CheckWholeToolOutputs(const Sandbox& box, const std::map<std::string, std::string>& before) {
    ExpectGeneratedCppCompiles(box);
    ExpectPythonCompiles(box.Path(kPythonFiles[1]));
    const auto strings = KorvaneSim::ParseStringsFile(box.Read(kEngineFiles[4]));
    ASSERT_TRUE(strings.has_value());
    EXPECT_TRUE(strings->badLines.empty());
    EXPECT_GT(strings->entries.size(), 5u);
    ExpectHelpPagesValid(box);
    ExpectWellFormedXML(box.Path("out/dv.wiki.xml"), SchemaOf("MediaWikiExport.xsd"));
    ExpectWellFormedXML(box.Path("out/synonyms.xml"), SchemaOf("Synonyms.xsd"));
    ExpectMethodDefinitionsForm(box.Path("out/StandardMethodDefs.def"));
    ExpectPythonOutForm(box.Path("std/python.out"));
    ExpectWellFormedXML(box.Path(kReferenceFile), SchemaOf("DravelReference.xsd"));
    ExpectSameReference(Fixture("codegen_reference.xml"), box.Path(kReferenceFile));
    const std::string german = box.Read("locales/Dravel Reference.de-de.xml");
    EXPECT_NE(german.find("<Description>Eine deutsche Beschreibung</Description>"), std::string::npos);
    ExpectWellFormedXML(box.Path("locales/Dravel Reference.de-de.xml"), SchemaOf("DravelReferenceLocale.xsd"));
    EXPECT_EQ(box.Read("locales/Dravel Reference.ja.xml"), before.at("locales/Dravel Reference.ja.xml"));
    const std::vector<std::string> calls = box.P4Calls();
    ASSERT_EQ(calls.size(), 7u);
    for (const std::string& call : calls) {
        EXPECT_NE(call.find("\"argv\": [\"edit\", \"//depot/Korvane/AppSource/"), std::string::npos) << call;
        EXPECT_NE(call.find("\"env\": {\"P4CLIENT\": \"jo_main\", \"P4PORT\": \"perforce:1666\", \"P4USER\": \"jo\"}"),
                  std::string::npos)
            << call;
    }
}

TEST(GatedReferenceE2E, TheWholeToolInOneRun) {
    Sandbox box;
    const auto before = box.Snapshot();
    RunGatedChild(box, "TheWholeToolInOneRun");
    CheckWholeToolOutputs(box, before);
}

// ---- further runs ----

// An implemented entry without a short description: the engine files are wiped with the critical
// alert, the Python files are written whole.
TEST(GatedReferenceE2E, AnEmptyShortDescriptionWipesTheEngineFiles) {
    Sandbox box;
    std::string reference = box.Read(kReferenceFile);
    const size_t at = reference.find("<ShortDesc>");
    ASSERT_NE(at, std::string::npos);
    reference.erase(at, reference.find("</ShortDesc>", at) + std::string("</ShortDesc>").size() - at);
    WriteFileBytes(box.Path(kReferenceFile), reference);
    RunGatedChild(box, "AnEmptyShortDescriptionWipesTheEngineFiles");
    for (const std::string& file : kEngineFiles) EXPECT_LT(box.Read(file).size(), 200u) << file;
    EXPECT_NE(box.Read(kEngineFiles[0]), "old\n");
    ExpectPythonCompiles(box.Path(kPythonFiles[1]));
    EXPECT_GT(box.Read(kPythonFiles[0]).size(), 1000u);
}

// A cancel at any cancel check of the code export leaves no partial file (the child makes a
// sandbox of its own for each run).
TEST(GatedReferenceE2E, CancelsLeaveNoPartialFile) {
    Sandbox box;
    RunGatedChild(box, "CancelsLeaveNoPartialFile");
}

// With the internal tools off (this process's gate): the reference's own texts are read-only,
// only the documentation and method definition exports are there, and the reference file is not
// written even after OK.
TEST(ReferenceModuleE2E, WithoutTheInternalToolsTheReferenceIsReadOnly) {
    Sandbox box;
    const auto before = box.Snapshot();
    std::vector<KorvaneSim::SimAlert> alerts;
    RunTool(box,
            {ScriptText("gate-off.script"), {box.Path(kReferenceFile), box.Path("out/StandardMethodDefs.def")}, {}},
            &alerts);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(box.Read(kReferenceFile), before.at(kReferenceFile));
    for (const std::string& file : kEngineFiles) EXPECT_EQ(box.Read(file), "old\n") << file;
    ExpectMethodDefinitionsForm(box.Path("out/StandardMethodDefs.def"));
    // The locale edit is saved beside the reference the user chose.
    const std::string german = box.Read("Source/CoreDravel/Source/Dravel Reference.de-de.xml");
    EXPECT_NE(german.find("<Description>Nur die Beschreibung</Description>"), std::string::npos) << german;
}

}  // namespace

// ---- the child's cases ----

namespace {

class WholeToolChild : public ::testing::Test {
public:
    void TestBody() override {
        const Sandbox box(ParentSandbox());
        std::vector<KorvaneSim::SimAlert> alerts;
        RunTool(box, WholeToolPart(box.Root()), &alerts);
        // Only the three questions of the exports by names.
        ASSERT_EQ(alerts.size(), 3u) << KorvaneSim::GetDialogs().AlertLog();
        for (const auto& alert : alerts) EXPECT_EQ(alert.text, "Process only selected items?");
    }
};

class EmptyShortDescriptionChild : public ::testing::Test {
public:
    void TestBody() override {
        const Sandbox box(ParentSandbox());
        std::vector<KorvaneSim::SimAlert> alerts;
        RunTool(box, {ScriptText("code-export.script"), {}, {1}}, &alerts);
        size_t critical = 0;
        for (const auto& alert : alerts) critical += alert.kind == KorvaneSim::SimAlert::Kind::Critical;
        EXPECT_EQ(critical, 1u) << KorvaneSim::GetDialogs().AlertLog();
    }
};

// The code export cancelled at its first, second, ... cancel check, until one run is not
// cancelled: each target keeps its old bytes or holds the whole file the finished export wrote.
class CancelChild : public ::testing::Test {
public:
    void TestBody() override {
        std::map<std::string, std::string> finished;
        {
            Sandbox box;
            RunTool(box, {ScriptText("code-export.script"), {}, {1}});
            for (const auto* list : {&kEngineFiles, &kPythonFiles})
                for (const std::string& file : *list) {
                    finished[file] = box.Read(file);
                    EXPECT_NE(finished[file], "old\n") << file;
                }
        }
        for (int32_t n = 1; n < 200; ++n) {
            SCOPED_TRACE(n);
            Sandbox box;
            bool cancelled = false;
            RunToolCancelledAt(box, n, cancelled);
            for (const auto& [file, whole] : finished) {
                const std::string bytes = box.Read(file);
                EXPECT_TRUE(bytes == "old\n" || bytes == whole) << file;
            }
            if (!cancelled) {
                EXPECT_GT(n, 5) << "the export checks for a cancel between its steps";
                return;
            }
        }
        ADD_FAILURE() << "the export never ran to its end";
    }

private:
    static void RunToolCancelledAt(const Sandbox& box, int32_t n, bool& cancelled) {
        RunTool(box, {ScriptText("code-export.script"), {}, {1}, n});
        cancelled = KorvaneSim::GetProgress().cancelQueries >= n;
    }
};

}  // namespace

void RegisterReferenceChildCases() {
    ::testing::RegisterTest("GatedReferenceE2EChild", "TheWholeToolInOneRun", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new WholeToolChild; });
    ::testing::RegisterTest("GatedReferenceE2EChild", "AnEmptyShortDescriptionWipesTheEngineFiles", nullptr, nullptr,
                            __FILE__, __LINE__, []() -> ::testing::Test* { return new EmptyShortDescriptionChild; });
    ::testing::RegisterTest("GatedReferenceE2EChild", "CancelsLeaveNoPartialFile", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new CancelChild; });
}
