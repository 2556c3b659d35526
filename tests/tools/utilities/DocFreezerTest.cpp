// The document-freezer commands through their sinks (the module leaves them unregistered): the
// chooser they set up from the active document's file, freeze then assert, each difference an
// alert; and the freezer unit test through the unit-test runner over a test folder of document
// files and their frozen twins, with documents expected to fail and one the host cannot open.
#include <array>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../foundation/tools/DocumentFreezerTestSupport.h"
#include "SimChoosers.h"
#include "SimDialogScript.h"
#include "SimDocument.h"
#include "SimDocumentFile.h"
#include "SimFolders.h"
#include "StandardDocument.h"
#include "UtilityTestSupport.h"
#include "korvane/ExtensionMessages.h"
#include "korvane/IUnitTest.h"
#include "sdk/KCOM.h"
#include "tools/utilities/doc_freezer/CExtMenuDocFreezer.h"
#include "tools/utilities/doc_freezer/DocFreezerUnitTest.h"

namespace {

using KorvaneSim::GetChoosers;
using KorvaneSim::GetDialogs;
using KorvaneSim::GetDocument;
using KorvaneSim::SimAlert;
using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogScript;

struct Parent : IKVUnknown {
    int32_t count = 0;
    int32_t AddRef() override { return ++count; }
    int32_t Release() override { return --count; }
};

// Runs a sink's execute message as the host sends it; its answer.
template <class Sink>
int32_t Execute() {
    Parent parent;
    Sink sink(&parent);
    Korvane::Extension::MenuMessage execute(Korvane::Extension::kMenuExecute);
    const int32_t answer = sink.Event(&execute);
    sink.OnRefCountZero();
    return answer;
}

std::vector<SimAlert> InformAlerts() {
    std::vector<SimAlert> alerts;
    for (const SimAlert& alert : GetDialogs().Alerts())
        if (alert.kind == SimAlert::Kind::Inform) alerts.push_back(alert);
    return alerts;
}

class DocFreezerCommandTest : public UtilityTesting::UtilityFixture {};

// Both commands propose "<name>.bin" in the saved document's folder, "fileName" and no folder
// for a document never saved, with the frozen-file filter.
TEST_F(DocFreezerCommandTest, TheChooserProposesTheDocumentsTwinInItsFolder) {
    // The module registers neither command, whatever the gate says.
    EXPECT_EQ(KorvaneSim::FindMenuCommand(Host(), "DocumentFreezer"), nullptr);
    EXPECT_EQ(KorvaneSim::FindMenuCommand(Host(), "DocumentFreezerAssert"), nullptr);
    ASSERT_TRUE(KorvaneSim::SaveDocumentFile(InFolder("Plan.kvx"), nullptr));
    struct Case {
        bool saved;
        bool freeze;
        const char* kind;
        const char* title;
        std::string defaultName, folder;
    };
    const Case cases[] = {
        {true, true, "save", "Freeze the current document into file:", "Plan.bin", fFolder},
        {true, false, "open", "Assert Current Document against Frozen Document:", "Plan.bin", fFolder},
        {false, true, "save", "Freeze the current document into file:", "fileName", ""},
        {false, false, "open", "Assert Current Document against Frozen Document:", "fileName", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.saved ? " saved" : " never saved"));
        if (!c.saved) KorvaneSim::ResetDocument();
        GetChoosers().runs.clear();
        KorvaneSim::QueueChooserCancel();
        EXPECT_EQ(c.freeze ? Execute<TesterFreezer::CMenuDocFreezer_EventSink>()
                           : Execute<TesterFreezer::CMenuDocFreezeAssert_EventSink>(),
                  0);
        ASSERT_EQ(GetChoosers().runs.size(), 1u);
        const KorvaneSim::SimChooserRun& run = GetChoosers().runs[0];
        EXPECT_EQ(run.kind, c.kind);
        EXPECT_EQ(run.title, c.title);
        EXPECT_EQ(run.defaultName, c.defaultName);
        EXPECT_EQ(run.folder, c.folder);
        ASSERT_EQ(run.filters.size(), 1u);
        EXPECT_EQ(run.filters[0].extensions, "bin");
        EXPECT_EQ(run.filters[0].description, "Frozed Document");
        EXPECT_EQ(run.setUpCalls, 1);
        EXPECT_TRUE(InformAlerts().empty()) << "a cancelled chooser shows nothing";
    }
    EXPECT_FALSE(std::filesystem::exists(InFolder("Plan.bin")));
}

TEST_F(DocFreezerCommandTest, FreezeThenAssertShowsAssertPassedAndTheCheckerPassesTheFile) {
    BuildStandardDocument();
    const std::string frozen = InFolder("Standard.bin");
    KorvaneSim::QueueChooserPath(frozen);
    EXPECT_EQ(Execute<TesterFreezer::CMenuDocFreezer_EventSink>(), 0);
    EXPECT_TRUE(InformAlerts().empty()) << "freezing shows nothing";
    ASSERT_TRUE(std::filesystem::exists(frozen));
    EXPECT_TRUE(PassFrozenFileChecker({frozen}));

    KorvaneSim::QueueChooserPath(frozen);
    EXPECT_EQ(Execute<TesterFreezer::CMenuDocFreezeAssert_EventSink>(), 0);
    const std::vector<SimAlert> alerts = InformAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Assert Passed!");
    EXPECT_EQ(alerts[0].advice, "");
    EXPECT_FALSE(alerts[0].minor);
    EXPECT_EQ(alerts[0].optionalTexts, (std::array<std::string, 3>{}));
}

// A changed document shows each difference the freezer reports, with "source (line)", and no
// "Assert Passed!"; a difference without a source file names an empty one.
TEST_F(DocFreezerCommandTest, AChangedDocumentShowsEachReportedDifference) {
    BuildStandardDocument();
    const std::string frozen = InFolder("Standard.bin");
    ASSERT_TRUE(FreezeTo(frozen));
    GetDocument().Create(KorvaneSim::SimType::kLine);
    RecordingAsserter expected;
    ASSERT_FALSE(AssertAgainst(frozen, &expected));
    ASSERT_FALSE(expected.failures.empty());

    KorvaneSim::QueueChooserPath(frozen);
    EXPECT_EQ(Execute<TesterFreezer::CMenuDocFreezeAssert_EventSink>(), 0);
    const std::vector<SimAlert> alerts = InformAlerts();
    ASSERT_EQ(alerts.size(), expected.failures.size());
    for (size_t i = 0; i < alerts.size(); ++i) {
        EXPECT_EQ(alerts[i].text, expected.failures[i].message);
        EXPECT_EQ(alerts[i].advice, expected.failures[i].unit + " (" + std::to_string(expected.failures[i].line) + ")");
        EXPECT_FALSE(alerts[i].minor);
    }

    GetDialogs().Reset();
    Parent parent;
    {
        TesterFreezer::CMenuDocFreezeAssert_EventSink sink(&parent);
        sink.ReportFailure("Count differs", nullptr, 12);
        sink.ReportMessage("ignored", "Unit", 3);
        sink.OnRefCountZero();
    }
    ASSERT_EQ(InformAlerts().size(), 1u);
    EXPECT_EQ(InformAlerts()[0].advice, " (12)");
}

// ---- the unit test through the runner -------------------------------------------------------

constexpr KVIID kFreezerTestClass = "{D0C0F2E1-0000-4000-8000-000000000001}"_kviid;
int32_t gLiveFreezerTests = 0;

// The test's registration for these tests: the runner's environment reaches the test routine.
class FreezerUnitTest : public KCOMImmediateImpl<Korvane::IUnitTest> {
public:
    FreezerUnitTest() { ++gLiveFreezerTests; }
    ~FreezerUnitTest() override { --gLiveFreezerTests; }
    int32_t GetName(TXString& name) override {
        name = "DocFreezer";
        return 0;
    }
    int32_t GetEmail(TXString& email) override {
        email = "";
        return 0;
    }
    int32_t GetFunctionCount(int32_t* count) override {
        *count = 0;
        return 0;
    }
    int32_t GetFunctionName(int32_t, TXString&) override { return 1; }
    int32_t PrepareForHost() override { return 0; }
    int32_t Run(Korvane::Debug::IUnitTestEnvironment* environment) override {
        TesterFreezer::SUnitTestContext context{environment};
        TesterFreezer::DocFreezerUnitTest(context);
        return 0;
    }
};

int32_t FreezerTestEntry(int32_t action, void* moduleInfo, const KVIID* classID, IKVUnknown** iface,
                         HostCallbackPtr callback) {
    InitializeHostSDK(callback);
    SetCurrentHostCallback(callback);
    switch (action) {
        case Korvane::kActionRegister:
            KCOMRegisterClass(kFreezerTestClass, Korvane::kKindUnitTest, moduleInfo, 1);
            return Korvane::kEntryOk;
        case Korvane::kActionCreate:
            if (!classID || !iface || *classID != kFreezerTestClass) return Korvane::kEntryFailed;
            *iface = new (std::nothrow) FreezerUnitTest();
            return *iface ? Korvane::kEntryOk : Korvane::kEntryFailed;
        case Korvane::kActionRelease:
            if (!iface || !*iface) return Korvane::kEntryFailed;
            delete *iface;
            return Korvane::kEntryOk;
        default:
            return Korvane::kEntryOk;
    }
}

constexpr int32_t kRun = 6, kReport = 10;
const std::string kSource = "        Source\\TesterFreezer\\DocFreezerUnitTest";

class DocFreezerUnitTestTest : public UtilityTesting::UtilityFixture {
protected:
    void SetUp() override {
        UtilityFixture::SetUp();
        // A folder named like a ".NOT" mark above the test folder marks no document.
        fApplication = InFolder("x.Notes/Application/A/B/C");
        fTests = fApplication + "/UnitTests/DocFreezer";
        std::filesystem::create_directories(fTests);
        KorvaneSim::SetBaseFolder(1, false, fApplication);
        KorvaneSim::SimModule* module = Host().AttachModule(&FreezerTestEntry, "/opt/Korvane/Plug-ins/Freezer Tests.kvx");
        ASSERT_EQ(Host().RegisterModule(module), Korvane::kEntryOk);
    }
    void TearDown() override {
        EXPECT_EQ(gLiveFreezerTests, 0) << "test objects not handed back";
        UtilityFixture::TearDown();
    }
    // A document file of `lines` lines, and its twin frozen from a document of `frozenLines`.
    void WriteTestDocument(const std::string& name, int lines, int frozenLines) {
        KorvaneSim::SimDocument& user = GetDocument();
        for (int pass = 0; pass < 2; ++pass) {
            const std::string path = fTests + "/" + name + (pass == 0 ? ".frozen.kvx" : ".kvx");
            ASSERT_TRUE(KorvaneSim::OpenOtherDocument(EmptyDocumentFile(), nullptr));
            for (int i = 0; i < (pass == 0 ? frozenLines : lines); ++i) GetDocument().Create(KorvaneSim::SimType::kLine);
            ASSERT_TRUE(KorvaneSim::SaveDocumentFile(path, nullptr));
            if (pass == 0) {
                // Frozen from the document as the host reads it back.
                KorvaneSim::EndOtherDocument();
                ASSERT_TRUE(KorvaneSim::OpenOtherDocument(path, nullptr));
                ASSERT_TRUE(FreezeTo(fTests + "/" + name + ".bin"));
                std::filesystem::remove(path);
            }
            KorvaneSim::EndOtherDocument();
        }
        ASSERT_EQ(&GetDocument(), &user);
    }
    std::string EmptyDocumentFile() {
        const std::string path = InFolder("empty.kvx");
        if (!std::filesystem::exists(path)) {
            KorvaneSim::SimDocument& user = GetDocument();
            std::string bytes;
            user.Reset();
            EXPECT_TRUE(KorvaneSim::WriteDocumentFile(bytes, nullptr));
            std::ofstream(path) << bytes;
        }
        return path;
    }
    // The report the runner shows after running the test.
    std::string RunTheTest() {
        std::string report = "(not shown)";
        GetDialogs().QueueScript(SimDialogScript().Context("UnitTestMenu").Click(kRun));
        GetDialogs().QueueScript(
            SimDialogScript().Context("UnitTestMenu").Inspect([&](SimDialog& d) { report = UtilityTesting::ItemText(d, kReport); }).Cancel());
        EXPECT_EQ(RunMenu("UnitTestManager"), 0);
        return report;
    }
    std::string Upper(std::string text) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }

    std::string fApplication, fTests;
};

// Each document of the folder is asserted against its twin, by name in byte order: differences
// are failures, a ".NOT" document (any case) that differs is quiet and one that matches is the
// failure at line 79. Other files and subfolders are left alone, and a folder above named like
// the mark masks nothing.
TEST_F(DocFreezerUnitTestTest, AssertsEachDocumentAgainstItsTwinWithDotNotExpectedToFail) {
    WriteTestDocument("Match", 2, 2);
    WriteTestDocument("Differ", 3, 2);
    WriteTestDocument("Wall.NOT", 1, 1);
    WriteTestDocument("a.not", 2, 1);
    std::ofstream(fTests + "/notes.txt") << "not a document";
    std::filesystem::create_directories(fTests + "/Sub");
    std::filesystem::copy_file(fTests + "/Differ.kvx", fTests + "/Sub/Deep.kvx");
    std::filesystem::copy_file(fTests + "/Differ.bin", fTests + "/Sub/Deep.bin");
    GetDocument().Create(KorvaneSim::SimType::kRectangle);
    const QNObjectHandle mine = GetDocument().Create(KorvaneSim::SimType::kOval);

    const std::string report = RunTheTest();
    auto asserting = [&](const std::string& name) {
        return "   Message: Asserting file: " + Upper(fTests + "/" + name) + "\r\n";
    };
    const size_t differ = report.find(asserting("Differ.kvx"));
    const size_t match = report.find(asserting("Match.kvx"));
    const size_t wall = report.find(asserting("Wall.NOT.kvx"));
    const size_t lower = report.find(asserting("a.not.kvx"));
    ASSERT_NE(differ, std::string::npos) << report;
    ASSERT_NE(match, std::string::npos) << report;
    ASSERT_NE(wall, std::string::npos) << report;
    ASSERT_NE(lower, std::string::npos) << report;
    EXPECT_LT(differ, match);
    EXPECT_LT(match, wall);
    EXPECT_LT(wall, lower);
    EXPECT_EQ(report.find("UnitTest Started: DocFreezer\r\n"), 0u);
    // Differences of a document not marked are failures.
    EXPECT_NE(report.substr(differ, match - differ).find("   Failure: "), std::string::npos) << report;
    EXPECT_EQ(report.substr(match, wall - match), asserting("Match.kvx"));
    EXPECT_EQ(report.substr(wall, lower - wall),
              asserting("Wall.NOT.kvx") + "   Failure: File expected to fail\r\n" + kSource + "(79)\r\n");
    EXPECT_EQ(report.substr(lower), asserting("a.not.kvx") + "UnitTest Finished: DocFreezer\r\n");
    EXPECT_EQ(report.find("DEEP"), std::string::npos);
    EXPECT_EQ(report.find("NOTES.TXT"), std::string::npos);
    // The user's document is active again, its objects there.
    EXPECT_EQ(KorvaneSim::OpenedDocument(), nullptr);
    EXPECT_NE(GetDocument().Peek(mine), nullptr);
}

// A document the host cannot open is a failure of its own: nothing is asserted and nothing
// ended, so the user's document stays open. A missing test folder is only a message.
TEST_F(DocFreezerUnitTestTest, ADocumentThatCannotOpenIsReportedAndTheUsersDocumentStays) {
    std::ofstream(fTests + "/Broken.kvx") << "not a document";
    WriteTestDocument("Good", 1, 1);
    const QNObjectHandle mine = GetDocument().Create(KorvaneSim::SimType::kOval);
    const std::string report = RunTheTest();
    const std::string path = fTests + "/Broken.kvx";
    EXPECT_EQ(report, "UnitTest Started: DocFreezer\r\n" + std::string("   Message: Asserting file: ") + Upper(path) +
                          "\r\n   Failure: Cannot open test document: " + path + "\r\n" + kSource +
                          "(0)\r\n   Message: Asserting file: " + Upper(fTests + "/Good.kvx") +
                          "\r\nUnitTest Finished: DocFreezer\r\n");
    EXPECT_EQ(KorvaneSim::OpenedDocument(), nullptr);
    EXPECT_NE(GetDocument().Peek(mine), nullptr);

    std::filesystem::remove_all(fTests);
    EXPECT_EQ(RunTheTest(), "UnitTest Started: DocFreezer\r\n"
                            "   Message: The SketchUp unit test files folder not found: UnitTests/DocFreezer\r\n" +
                                kSource + "(122)\r\nUnitTest Finished: DocFreezer\r\n");
}

}  // namespace
