// The unit-test runner through its menu command and the dialog engine's real list events: the
// listed tests and their saved states, switching through the run column's choices and the all
// buttons, the report of a run, cancelling in the progress window, saving on OK and Cancel, and
// every test object handed back.
#include <gtest/gtest.h>


#include <algorithm>
#include <string>
#include <vector>

#include "AllocationSweep.h"
#include "CpuTime.h"
#include "ForeignUnitTests.h"
#include "SimDialogScript.h"
#include "SimProgress.h"
#include "SimSavedSettings.h"
#include "UtilityTestSupport.h"
#include "korvane/IProgressDialog.h"
#include "tools/utilities/unit_test_runner/CUnitTestsDlg.h"

namespace {

using KorvaneSim::GetDialogs;
using KorvaneSim::GetSavedSettings;
using KorvaneSim::SimDialog;
using KorvaneSim::SimDialogScript;
using UtilityTesting::ItemEnabled;
using UtilityTesting::ItemText;
using UtilityTesting::ListOf;

constexpr const char* kCategory = "UnitTestSavedSettingsCategory";
constexpr const char* kRunName = "UnitTestMenu";
constexpr int32_t kList = 5, kRun = 6, kAllOn = 7, kAllOff = 8, kReport = 10;

// What the fixture's four listed tests report when all run.
const std::string kPassingReport = "UnitTest Started: Passing\r\nUnitTest Finished: Passing\r\n";
const std::string kFailingReport =
    "UnitTest Started: Failing\r\n"
    "   Failure: Wall too short\r\n"
    "        Source\\Walls.cpp(42)\r\n"
    "   Failure: No door found\r\n"
    "UnitTest Finished: Failing\r\n";
const std::string kMessagingReport =
    "UnitTest Started: Messaging\r\n"
    "   Message: Checked 3 walls\r\n"
    "   Message: Slab done\r\n"
    "        Source\\Slab.cpp(7)\r\n"
    "UnitTest Finished: Messaging\r\n";
const std::string kNamelessReport =
    "UnitTest Started: \r\n"
    "   Message: A test without a name ran\r\n"
    "UnitTest Finished: \r\n";

struct Row {
    bool on;
    std::string name, email, functions;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << (row.on ? "on " : "off ") << row.name << " | " << row.email << " | " << row.functions;
}

// The rows of the test list: whether the run cell shows the "yes" choice's image, and the texts.
std::vector<Row> RowsOf(SimDialog& dialog) {
    std::vector<Row> rows;
    KorvaneSim::SimListBrowser* list = ListOf(dialog, kList);
    if (!list) return rows;
    const int16_t onImage = static_cast<int16_t>(list->Column(0)->dataItems.at(1).images[0]);
    for (int32_t row = 0; row < list->RowCount(); ++row)
        rows.push_back({list->Cell(row, 0)->image == onImage, list->Cell(row, 1)->text, list->Cell(row, 2)->text,
                        list->Cell(row, 3)->text});
    return rows;
}

class UnitTestRunnerTest : public UtilityTesting::UtilityFixture {
protected:
    void AttachUnitTests() {
        KorvaneSim::SimModule* module =
            Host().AttachModule(&ForeignFixture::UnitTestFixtureEntry, "/opt/Korvane/Plug-ins/Fixture Tests.kvx");
        ASSERT_EQ(Host().RegisterModule(module), Korvane::kEntryOk);
    }
    void TearDown() override {
        EXPECT_EQ(ForeignFixture::LiveUnitTests(), 0) << "test objects not handed back";
        UtilityFixture::TearDown();
    }
    static std::string Setting(const std::string& name) {
        const std::string* value = GetSavedSettings().Find(kCategory, name);
        return value ? *value : "(none)";
    }
};

TEST_F(UnitTestRunnerTest, ListsTheTestsWithTheirSavedStatesAndRunsTheSwitchedOnOnes) {
    AttachUnitTests();
    GetSavedSettings().Set(kCategory, "Messaging", "oFF");
    GetSavedSettings().Set(kCategory, "Failing", "on");
    std::vector<Row> rows;
    bool runEnabled = false;
    std::string shownReport = "(not shown)";
    GetDialogs().QueueScript(SimDialogScript().Context(kRunName).Inspect([&](SimDialog& d) {
        rows = RowsOf(d);
        runEnabled = ItemEnabled(d, kRun);
    }).Click(kRun));
    GetDialogs().QueueScript(SimDialogScript().Context(kRunName).Inspect([&](SimDialog& d) {
        shownReport = ItemText(d, kReport);
    }).Cancel());
    ASSERT_EQ(RunMenu("UnitTestManager"), 0);

    // The class without an object is not listed; the nameless one is, with empty texts, and on.
    const std::vector<Row> expected = {{true, "Passing", "passing@example.com", "FirstCheck; SecondCheck"},
                                       {true, "Failing", "failing@example.com", "Walls"},
                                       {false, "Messaging", "", ""},
                                       {true, "", "", ""}};
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(runEnabled);
    EXPECT_EQ(shownReport, kPassingReport + kFailingReport + kNamelessReport);
    EXPECT_EQ(Setting("Passing"), "On");
    EXPECT_EQ(Setting("Failing"), "On");
    EXPECT_EQ(Setting("Messaging"), "Off");
    // A test whose name could not be read has no key: nothing is stored under an empty name.
    EXPECT_EQ(Setting(""), "(none)");
    EXPECT_EQ(GetSavedSettings().Count(), 3u);
}

// Clicks on the run column's cells step through its two choices (the host sends -2), and the
// all buttons set every row; Run is enabled only while a test is on.
TEST_F(UnitTestRunnerTest, TheRunColumnAndTheAllButtonsSwitchTheTests) {
    AttachUnitTests();
    std::vector<std::vector<Row>> seen;
    std::vector<bool> runEnabled;
    auto look = [&](SimDialog& d) {
        seen.push_back(RowsOf(d));
        runEnabled.push_back(ItemEnabled(d, kRun));
    };
    GetDialogs().QueueScript(SimDialogScript()
                                 .Context(kRunName)
                                 .Click(kAllOff)
                                 .Inspect(look)
                                 .Lb(kList, 2, 0)
                                 .Inspect(look)
                                 .Lb(kList, 2, 0)
                                 .Inspect(look)
                                 .Click(kAllOn)
                                 .Lb(kList, 0, 0)
                                 .Lb(kList, 2, 0)  // a cell the module set follows its image, not its last choice
                                 .Lb(kList, 1, 1)  // a click outside the run column changes nothing
                                 .Inspect(look)
                                 .Click(kRun));
    std::string shownReport;
    GetDialogs().QueueScript(
        SimDialogScript().Context(kRunName).Inspect([&](SimDialog& d) { shownReport = ItemText(d, kReport); }).Ok());
    ASSERT_EQ(RunMenu("UnitTestManager"), 0);

    ASSERT_EQ(seen.size(), 4u);
    auto states = [](const std::vector<Row>& rows) {
        std::vector<bool> on;
        for (const Row& row : rows) on.push_back(row.on);
        return on;
    };
    EXPECT_EQ(states(seen[0]), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(states(seen[1]), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(states(seen[2]), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(states(seen[3]), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(runEnabled, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(shownReport, kFailingReport + kNamelessReport);
    EXPECT_EQ(Setting("Passing"), "Off");
    EXPECT_EQ(Setting("Messaging"), "Off");
}

TEST_F(UnitTestRunnerTest, WithoutTestsTheListIsEmptyRunIsOffAndNothingIsSaved) {
    int32_t rows = -1;
    bool runEnabled = true;
    GetDialogs().QueueScript(SimDialogScript().Context(kRunName).Inspect([&](SimDialog& d) {
        rows = ListOf(d, kList) ? ListOf(d, kList)->RowCount() : -1;
        runEnabled = ItemEnabled(d, kRun);
    }).Ok());
    ASSERT_EQ(RunMenu("UnitTestManager"), 0);
    EXPECT_EQ(rows, 0);
    EXPECT_FALSE(runEnabled);
    EXPECT_EQ(GetSavedSettings().Count(), 0u);
}

// Whichever button closes the dialog, the states are saved as they stand: OK after switching the
// second test off, then Cancel after switching the first off, read back in the second execution.
TEST_F(UnitTestRunnerTest, OkAndCancelBothSaveTheStates) {
    AttachUnitTests();
    GetDialogs().QueueScript(SimDialogScript().Context(kRunName).Lb(kList, 1, 0).Ok());
    ASSERT_EQ(RunMenu("UnitTestManager"), 0);
    EXPECT_EQ(Setting("Passing"), "On");
    EXPECT_EQ(Setting("Failing"), "Off");
    EXPECT_EQ(Setting("Messaging"), "On");

    std::vector<Row> rows;
    GetDialogs().QueueScript(SimDialogScript()
                                 .Context(kRunName)
                                 .Inspect([&](SimDialog& d) { rows = RowsOf(d); })
                                 .Lb(kList, 0, 0)
                                 .Cancel());
    ASSERT_EQ(RunMenu("UnitTestManager"), 0);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(rows[1].on) << "the saved state is read back";
    EXPECT_EQ(Setting("Passing"), "Off");
    EXPECT_EQ(Setting("Failing"), "Off");
    EXPECT_EQ(Setting("Messaging"), "On");
    EXPECT_EQ(GetSavedSettings().Count(), 3u);
}

// The runner advances the progress window, then asks whether the user cancelled: a cancel after
// the second test leaves the third test's started line last, and the third test does not run.
TEST_F(UnitTestRunnerTest, CancellingAfterTheSecondTestLeavesTheThirdStartedLineLast) {
    AttachUnitTests();
    KorvaneSim::GetProgress().cancelAfterAdvances = 3;
    std::string shownReport;
    GetDialogs().QueueScript(SimDialogScript().Context(kRunName).Click(kRun));
    GetDialogs().QueueScript(
        SimDialogScript().Context(kRunName).Inspect([&](SimDialog& d) { shownReport = ItemText(d, kReport); }).Cancel());
    ASSERT_EQ(RunMenu("UnitTestManager"), 0);
    EXPECT_EQ(shownReport, kPassingReport + kFailingReport + "UnitTest Started: Messaging\r\n");

    const auto& windows = KorvaneSim::GetProgress().windows;
    ASSERT_EQ(windows.size(), 1u);
    const KorvaneSim::SimProgressRecord& window = *windows[0];
    EXPECT_EQ(window.title, "Running UnitTests...");
    EXPECT_EQ(window.constructionValue, 1);
    EXPECT_EQ(window.ranges, (std::vector<uint16_t>{4}));
    EXPECT_EQ(window.advances, (std::vector<uint16_t>{1, 1, 1}));
    EXPECT_EQ(window.textLine1, "Running UnitTest: Messaging");
    EXPECT_TRUE(window.closed);
    EXPECT_TRUE(window.released);
}

TEST_F(UnitTestRunnerTest, WithoutAProgressWindowTheTestsStillRun) {
    AttachUnitTests();
    Host().WithdrawInterface(Korvane::IID_ProgressDialog);
    std::string shownReport;
    GetDialogs().QueueScript(SimDialogScript().Context(kRunName).Click(kRun));
    GetDialogs().QueueScript(
        SimDialogScript().Context(kRunName).Inspect([&](SimDialog& d) { shownReport = ItemText(d, kReport); }).Ok());
    ASSERT_EQ(RunMenu("UnitTestManager"), 0);
    EXPECT_EQ(shownReport, kPassingReport + kFailingReport + kMessagingReport + kNamelessReport);
    EXPECT_TRUE(KorvaneSim::GetProgress().windows.empty());
}

// Runs twice in one execution: each run starts with an empty report.
TEST_F(UnitTestRunnerTest, EachRunShowsOnlyItsOwnReport) {
    AttachUnitTests();
    std::string second;
    GetDialogs().QueueScript(SimDialogScript().Context(kRunName).Click(kRun));
    GetDialogs().QueueScript(SimDialogScript().Context(kRunName).Click(kAllOff).Lb(kList, 0, 0).Click(kRun));
    GetDialogs().QueueScript(
        SimDialogScript().Context(kRunName).Inspect([&](SimDialog& d) { second = ItemText(d, kReport); }).Cancel());
    ASSERT_EQ(RunMenu("UnitTestManager"), 0);
    EXPECT_EQ(second, kPassingReport);
    EXPECT_EQ(KorvaneSim::GetProgress().windows.size(), 2u);
}

// A test that reports many messages: ten times the messages cost about ten times the work
// (thread CPU time, the best of three), where a report copied whole at each line cost a hundred
// times; the report holds every line.
TEST_F(UnitTestRunnerTest, AReportOfManyLinesCostsWorkInProportion) {
    using UnitTestManager::UI::CUnitTestsDlg;
    const TXString message("Checked one more wall"), file;
    const size_t lineLength = std::string("   Message: Checked one more wall\r\n").size();
    const size_t small = 2000;
    double seconds[2] = {1e9, 1e9};
    for (int run = 0; run < 3; ++run) {
        for (int size = 0; size < 2; ++size) {
            const size_t messages = size == 0 ? small : 10 * small;
            CUnitTestsDlg dialog;
            const double start = ThreadCpuSeconds();
            for (size_t i = 0; i < messages; ++i) dialog.ReportMessage(message, file, 0);
            seconds[size] = std::min(seconds[size], ThreadCpuSeconds() - start);
            EXPECT_EQ(dialog.GetReport().GetLength(), messages * lineLength);
        }
    }
    EXPECT_LT(seconds[1], 30 * std::max(seconds[0], 0.002)) << seconds[0] << " s, then " << seconds[1] << " s";
}

// The host reads the range as a signed 16-bit value: more tests than 32767 stop there.
TEST(UnitTestProgressRange, StopsAt32767) {
    using UnitTestManager::UI::CUnitTestsDlg;
    const std::pair<size_t, uint16_t> cases[] = {{0, 0}, {4, 4}, {32767, 32767}, {32768, 32767}, {70000, 32767}};
    for (const auto& [tests, range] : cases) EXPECT_EQ(CUnitTestsDlg::ProgressRangeFor(tests), range) << tests;
}

// The host partition refuses its n-th block, for every n the command reaches: nothing crashes,
// nothing leaks, every test object goes back, and neither a cut report nor a setting under a cut
// name is shown or stored.
TEST_F(UnitTestRunnerTest, EveryRefusedBlockEndsTheCommandCleanly) {
    AttachUnitTests();
    KVMM::Partition* partition = Host().MainPartition();
    const std::string full = kPassingReport + kFailingReport + kMessagingReport + kNamelessReport;
    bool failedOnce = false;
    SweepAllocationFailures([&](uint64_t n) {
        GetDialogs().Reset();
        GetSavedSettings().Clear();
        std::string shown = "(not shown)";
        GetDialogs().QueueScript(SimDialogScript().Context(kRunName).Click(kRun));
        GetDialogs().QueueScript(
            SimDialogScript().Context(kRunName).Inspect([&](SimDialog& d) { shown = ItemText(d, kReport); }).Ok());
        const size_t blocks = partition->LiveBlocks();
        const size_t objects = Host().LiveObjects();  // the plug-in object definitions the host keeps
        const uint64_t before = partition->AllocationCount();
        partition->FailNthAllocation(n);
        const std::optional<int32_t> answer = RunMenu("UnitTestManager");
        const bool reached = partition->AllocationCount() >= before + n;
        partition->FailNthAllocation(0);
        failedOnce = failedOnce || reached;
        EXPECT_TRUE(answer.has_value()) << n;
        EXPECT_EQ(partition->LiveBlocks(), blocks) << "blocks left after failure " << n;
        EXPECT_EQ(Host().LiveObjects(), objects) << n;
        EXPECT_EQ(ForeignFixture::LiveUnitTests(), 0) << n;
        if (shown != "(not shown)") {
            EXPECT_TRUE(shown == full || shown.empty()) << n << ": " << shown;
        }
        for (const char* name : {"Passing", "Failing", "Messaging"}) {
            const std::string value = Setting(name);
            EXPECT_TRUE(value == "On" || value == "(none)") << n << " " << name << ": " << value;
        }
        EXPECT_LE(GetSavedSettings().Count(), 3u) << n;
        return reached;
    });
    EXPECT_TRUE(failedOnce);
    GetDialogs().Reset();
}

}  // namespace
