// The Include export and the test run with each of their allocations failing in turn: the file
// is either whole or keeps its earlier bytes, a failure is reported, and nothing leaks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AllocationSweep.h"
#include "ExportFixture.h"
#include "SimChoosers.h"
#include "SimDialogScript.h"
#include "SimDialogs.h"
#include "SimDravel.h"
#include "SimFolders.h"
#include "SimHost.h"
#include "TestFiles.h"
#include "kvmm/KVMM.h"
#include "tools/dialog_builder/library/scripts/CExportDVScript.h"
#include "tools/dialog_builder/library/scripts/CExportTestScript.h"
#include "win/WallClock.h"

namespace {

using namespace RavidiDorodur::Library::DVExporter;

// Runs each export once whole, then again with each allocation failing in turn. After every run it
// checks the file, the alerts and the partition's live blocks.
class ExportAllocationTest : public ExportTest {
protected:
    // The time stamp stays one minute through a long sweep.
    void SetUp() override {
        // A fixed time keeps any stamp in the output equal between runs, so each run's bytes can
        // be compared with the first whole file.
        Win::UseFixedWallClock(1709456820);
        ExportTest::SetUp();
    }
    void TearDown() override {
        Win::UseSystemWallClock();
        ExportTest::TearDown();
    }
    void MakeLayout() {
        // The 3000-character help text makes the written file large and marks whether the file
        // came out whole.
        SetText(Control("kStaticText", "Title", 4, 0, 0), "helpText", std::string(3000, 'h'));
        const QNObjectHandle popup = Control("kTextPopup", "Color", 5, 0, -20);
        SetText(popup, "value", "Red;Green;");
        // The popup goes below the first object ObjectsNamed returns for that name, joining that
        // object's chain.
        Below(ObjectsNamed("RavidiDorodurControl")[0], popup);
    }
};

TEST_F(ExportAllocationTest, AnIncludeExportIsWholeOrLeavesTheOldFile) {
    MakeLayout();
    const std::string target = Path("inc.dv");
    ASSERT_TRUE(WriteFileBytes(target, "old bytes\r\n"));
    // Each run queues the target and the answer 3, which ExportCommandTest names Include, and
    // keeps only critical alerts. It then clears dialogs and choosers so no queued answer or
    // record carries into the next run.
    auto exportOnce = [&] {
        KorvaneSim::QueueChooserPath(target);
        KorvaneSim::GetDialogs().QueueAnswer(3);
        CExportDVScript().Export();
        std::vector<std::string> alerts;
        for (const auto& alert : KorvaneSim::GetDialogs().Alerts())
            if (alert.kind == KorvaneSim::SimAlert::Kind::Critical) alerts.push_back(alert.text);
        KorvaneSim::GetDialogs().Reset();
        KorvaneSim::GetChoosers().queue.clear();
        KorvaneSim::GetChoosers().runs.clear();
        return alerts;
    };
    const std::vector<std::string> first = exportOnce();
    ASSERT_TRUE(first.empty()) << first[0];
    const std::string whole = ReadFileBytes(target);
    ASSERT_NE(whole.find(std::string(3000, 'h')), std::string::npos);
    KVMM::Partition* partition = Host().MainPartition();
    uint64_t stopped = 0;
    SweepAllocationFailures([&](uint64_t n) -> bool {
        // The old bytes are restored before every run, so a run that writes nothing leaves exactly
        // them.
        EXPECT_TRUE(WriteFileBytes(target, "old bytes\r\n"));
        const size_t live = partition->LiveBlocks();
        const uint64_t before = partition->AllocationCount();
        partition->FailNthAllocation(n);
        const std::vector<std::string> alerts = exportOnce();
        // reached is true only if the run made at least n allocations, meaning the failing one was
        // actually hit.
        const bool reached = partition->AllocationCount() >= before + n;
        partition->FailNthAllocation(0);
        const std::string now = ReadFileBytes(target);
        // A file that is not whole must hold the old bytes unchanged and come with a critical
        // alert.
        if (now != whole) {
            EXPECT_EQ(now, "old bytes\r\n") << "allocation " << n;
            EXPECT_FALSE(alerts.empty()) << "allocation " << n << " failed the export without a word";
            ++stopped;
        }
        EXPECT_EQ(partition->LiveBlocks(), live) << "leak at allocation " << n;
        return reached;
    });
    // At least one failing allocation must have left the old file in place.
    EXPECT_GT(stopped, 0u);
}

TEST_F(ExportAllocationTest, ATestRunRunsAWholeScriptOrNone) {
    MakeLayout();
    KorvaneSim::SetStandardFolder(2, true, fFolder);
    auto runOnce = [&] {
        KorvaneSim::GetDialogs().QueueScript(KorvaneSim::SimDialogScript().Cancel());
        CExportTestScript().Run(0);
        std::vector<std::string> alerts;
        for (const auto& alert : KorvaneSim::GetDialogs().Alerts()) alerts.push_back(alert.text);
        KorvaneSim::GetDialogs().Reset();
        return alerts;
    };
    // The first, unfailing run gives the one script text every later run must match.
    ASSERT_TRUE(runOnce().empty());
    ASSERT_EQ(KorvaneSim::GetDravel().Runs().size(), 1u);
    const std::string whole = KorvaneSim::GetDravel().Runs()[0].text;
    KVMM::Partition* partition = Host().MainPartition();
    SweepAllocationFailures([&](uint64_t n) -> bool {
        // The test script file and the recorded runs from the previous round are cleared, so each
        // round is judged on its own.
        std::filesystem::remove(Path("_RavidiDorodur6Test.dv"));
        KorvaneSim::GetDravel().Reset();
        const size_t live = partition->LiveBlocks();
        const uint64_t before = partition->AllocationCount();
        partition->FailNthAllocation(n);
        const std::vector<std::string> alerts = runOnce();
        const bool reached = partition->AllocationCount() >= before + n;
        partition->FailNthAllocation(0);
        // Any run that did happen must carry the whole script. A round with no run must have shown
        // an alert, and here an alert of any kind counts.
        for (const auto& run : KorvaneSim::GetDravel().Runs()) EXPECT_EQ(run.text, whole) << "allocation " << n;
        if (KorvaneSim::GetDravel().Runs().empty()) {
            EXPECT_FALSE(alerts.empty()) << "allocation " << n;
        }
        EXPECT_EQ(partition->LiveBlocks(), live) << "leak at allocation " << n;
        return reached;
    });
}

}  // namespace
