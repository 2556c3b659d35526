/*
 * Drives CProgressDlg against a simulated host progress window and reads back the record the
 * simulation keeps for each window: its title, ranges, unit advances, refresh count and flags. The
 * tests check how phases split the range into 16-bit advances, how refreshes are throttled by a
 * manual tick clock, how delayed and indeterminate opening behave, and what cancellation and a
 * withdrawn host interface do. Each test opens a dialog, then calls BeginPhase, Step and EndPhase
 * in that order. SetUp resets the last-refresh tick because it is reached through the class rather
 * than an instance, so a value left by one test would decide whether the next test's first steps
 * refresh.
 */
#include "foundation/tools/CProgressDlg.h"

#include <gtest/gtest.h>

#include <vector>

#include "HostFixture.h"
#include "SimProgress.h"
#include "win/TickCount.h"

using KVFC::Tools::CProgressDlg;
using KorvaneSim::GetProgress;
using KorvaneSim::SimProgressRecord;

namespace {

class CProgressDlgTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        CProgressDlg::LastRefreshTick() = 0;
    }
    // Uses at(), so asking for a window the simulation never created throws instead of reading
    // past the list; tests ASSERT the window count first where that matters.
    SimProgressRecord& Window(size_t index = 0) { return *GetProgress().windows.at(index); }
    // Units reported so far, as running totals after each advance.
    std::vector<uint32_t> RunningTotals(size_t index = 0) {
        std::vector<uint32_t> totals;
        uint32_t total = 0;
        // Advances are 16-bit deltas, and summing them into 32 bits gives the cumulative units:
        // advances 12, 13 and 13 become 12, 25 and 38.
        for (uint16_t a : Window(index).advances) totals.push_back(total += a);
        return totals;
    }
};

TEST_F(CProgressDlgTest, OpenSetsUpTheWindowAndPhasesAddUpToTheRange) {
    {
        // 17 reaches the window record as its construction value; a default-constructed dialog
        // leaves that value unset, as DelayedOpening checks.
        CProgressDlg progress(17);
        progress.Open("Export", true);
        ASSERT_EQ(GetProgress().windows.size(), 1u);
        EXPECT_EQ(Window().title, "Export");
        EXPECT_EQ(Window().constructionValue, 17);
        EXPECT_TRUE(Window().canCancel);
        // Open gives a determinate range of 100 units, which the two phases below split as 10 and
        // 90.
        EXPECT_EQ(Window().ranges, std::vector<uint16_t>{100});
        progress.BeginPhase(10, 2);
        progress.Step();
        progress.Step();
        progress.BeginPhase(90, 30);
        for (int i = 0; i < 30; ++i) progress.Step();
        progress.EndPhase();
        // Two steps of the 10-unit phase and thirty steps of the 90-unit one report exactly 100
        // units, so truncation inside a phase is made up by the phase's last step.
        EXPECT_EQ(Window().TotalUnits(), 100u);
        EXPECT_TRUE(Window().shown);
    }
    // The destructor closes a window still shown.
    EXPECT_TRUE(Window().closed);
    EXPECT_TRUE(Window().released);
}

TEST_F(CProgressDlgTest, SevenStepsOfNinetyUnits) {
    CProgressDlg progress;
    progress.Open("t", false);
    progress.BeginPhase(90, 7);
    for (int i = 0; i < 7; ++i) progress.Step();
    // Each report is floor(done / steps x 90) minus what was already reported: 1/7 x 90 = 12.86
    // gives 12 and 2/7 x 90 = 25.71 gives 25, so the deltas are 12 and 13 and the phase still ends
    // on 90.
    EXPECT_EQ(RunningTotals(), (std::vector<uint32_t>{12, 25, 38, 51, 64, 77, 90}));
    // Divided first, as always: 7 / 10 x 90 is 62.99... and gives 62.
    progress.BeginPhase(90, 10);
    progress.Step(7);
    EXPECT_EQ(Window().advances.back(), 62);
    progress.Close();
    EXPECT_TRUE(Window().closed);
}

TEST_F(CProgressDlgTest, UnitsEdgeCases) {
    CProgressDlg progress;
    progress.Open("t", false);
    progress.BeginPhase(50, 0);   // no steps: never any units
    progress.Step(3);
    progress.EndPhase();
    progress.BeginPhase(50, 4);
    progress.Step(-2);            // done steps below zero give no units
    progress.Step(7);             // overrun: not reported while stepping...
    EXPECT_TRUE(Window().advances.empty());
    progress.EndPhase();          // ...but when the phase ends: 5 / 4 x 50
    EXPECT_EQ(RunningTotals(), std::vector<uint32_t>{62});
    progress.BeginPhase(-1, -1);  // right after EndPhase: worth 0
    progress.Step(1);
    progress.EndPhase();
    progress.BeginPhase(1e12, 1);  // saturates instead of overflowing
    progress.Step(1);
    EXPECT_EQ(Window().advances.back(), 65535);
}

TEST_F(CProgressDlgTest, IndeterminateModePassesNoUnitsAndOpenClearsIt) {
    CProgressDlg progress;
    progress.OpenIndeterminate("busy", false);
    // Indeterminate opening sets the range to 65535 instead of 100.
    EXPECT_EQ(Window().ranges, std::vector<uint16_t>{65535});
    progress.BeginPhase(100, 4);
    for (int i = 0; i < 4; ++i) {
        Win::AdvanceTickClock(501);
        progress.Step();
    }
    progress.EndPhase();
    // In this mode steps and EndPhase report no units, although steps still lead to refreshes.
    EXPECT_TRUE(Window().advances.empty());
    EXPECT_EQ(Window().refreshes, 3);  // the first step only takes the tick
    // Opening again while a window is shown closes that window and creates a second record, so
    // later reads use index 1.
    progress.Open("plain", false);
    EXPECT_TRUE(Window(0).closed);
    EXPECT_EQ(Window(1).ranges, std::vector<uint16_t>{100});
    progress.BeginPhase(100, 2);
    progress.Step();
    // The new window is determinate again: one of two steps over 100 units reports 50.
    EXPECT_EQ(RunningTotals(1), std::vector<uint32_t>{50});
}

TEST_F(CProgressDlgTest, RefreshesAtMostOncePerSecondAcrossTheWrap) {
    // The manual clock starts 1500 ms below 2^32 - 1, so the 32-bit tick count wraps during the
    // loop and elapsed time has to be measured across the wrap.
    Win::UseManualTickClock(0xFFFFFFFFull - 1500);
    CProgressDlg progress;
    progress.Open("t", false);
    progress.BeginPhase(100, 1000);
    progress.Step();  // takes the first refresh tick
    for (int i = 0; i < 30; ++i) {
        Win::AdvanceTickClock(100);
        progress.Step();
    }
    // 3000 ms, across 2^32: a refresh after each full second passed.
    EXPECT_EQ(Window().refreshes, 2);
    // Steps come every 100 ms. Two refreshes rather than three means a refresh needs more than
    // 1000 ms since the last one: it happens at +1100 and +2200 but not at +3000, which is only
    // 800 ms later. Adding 1001 ms then gives the third.
    Win::AdvanceTickClock(1001);
    progress.Step();
    EXPECT_EQ(Window().refreshes, 3);
}

TEST_F(CProgressDlgTest, DelayedOpening) {
    {
        CProgressDlg quick;
        // With a 500 ms delay, the window appears only on a step made after that much time has
        // passed since OpenDelayed.
        quick.OpenDelayed("quick", true, 500);
        quick.BeginPhase(100, 3);
        for (int i = 0; i < 3; ++i) {
            Win::AdvanceTickClock(100);
            quick.Step();
        }
        quick.EndPhase();
        // Three steps 100 ms apart reach only 300 ms, so the phase ends and the dialog is
        // destroyed without a window ever being created.
        EXPECT_TRUE(GetProgress().windows.empty());
    }
    CProgressDlg slow;
    // The message is set before any window exists and still reaches the window created later.
    slow.SetMessage("working");
    slow.OpenDelayed("slow", true, 500);
    slow.BeginPhase(100, 10);
    slow.Step(3);
    // Step(3) at the opening tick shows nothing yet; the phase keeps its done count for when the
    // window appears.
    EXPECT_TRUE(GetProgress().windows.empty());
    Win::AdvanceTickClock(501);
    slow.Step();
    ASSERT_EQ(GetProgress().windows.size(), 1u);
    EXPECT_EQ(Window().title, "slow");
    // Default construction leaves the construction value unset, unlike the 17 passed in the first
    // test.
    EXPECT_FALSE(Window().constructionValueSet);
    EXPECT_EQ(Window().message, "working");
    // Starts at the units already reported in the phase, then the step's own.
    EXPECT_EQ(RunningTotals(), (std::vector<uint32_t>{30, 40}));
    // With a window already shown, a further delayed open with zero delay does not add a second
    // window.
    slow.OpenIndeterminateDelayed("again", false, 0);
    Win::AdvanceTickClock(1);
    slow.Step();
    EXPECT_EQ(GetProgress().windows.size(), 1u);  // a window is shown already
}

TEST_F(CProgressDlgTest, CancelAndNoWindow) {
    // The simulation reports a cancel once two advances have reached the window.
    GetProgress().cancelAfterAdvances = 2;
    CProgressDlg progress;
    // Before Open there is no window, so nothing can have been cancelled.
    EXPECT_FALSE(progress.WasCancelled());
    progress.Open("t", true);
    progress.BeginPhase(100, 4);
    progress.Step();
    EXPECT_FALSE(progress.WasCancelled());
    progress.Step();
    EXPECT_TRUE(progress.WasCancelled());

    // With the progress interface withdrawn, Open has nothing to create. The calls below are
    // expected to run without a window and to report the dialog as neither shown nor cancelled.
    Host().WithdrawInterface(Korvane::IID_ProgressDialog);
    CProgressDlg blind;
    blind.Open("none", true);
    blind.BeginPhase(100, 2);
    blind.Step();
    blind.SetTextLine1("kept");
    EXPECT_FALSE(blind.IsShown());
    EXPECT_FALSE(blind.WasCancelled());
}

}  // namespace
