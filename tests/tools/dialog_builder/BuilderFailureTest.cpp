// The builder's menu, tools, dialogs and update support with an exception of each kind thrown
// inside them through the host-boundary seam: every host call returns with the answer of a failed
// call, a command shows the builder's failure alert (its own text for a want of memory), a dialog
// whose event fails is cancelled and closed before the command ends, and every change bracket the
// tools opened is closed again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFaults.h"
#include "LayoutCommandFixture.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "SimPluginObjects.h"
#include "SimToolRun.h"
#include "SimTools.h"
#include "SimUpdateSupports.h"
#include "tools/dialog_builder/CExtToolDBTools.h"
#include "tools/dialog_builder/CExtToolTestRun.h"

namespace {

using KorvaneSim::GetDialogs;
using KorvaneSim::GetToolHost;
using KorvaneSim::SimAlert;
using KorvaneSim::SimExtension;
using KorvaneSim::SimToolRun;

constexpr char kOutOfMemoryAlert[] = "Not enough memory to finish the command; nothing was written. ";
constexpr char kFailedAlert[] = "The command failed and stopped where it was. ";

std::string AlertFor(FaultKind kind) { return kind == FaultKind::kBadAlloc ? kOutOfMemoryAlert : kFailedAlert; }

class BuilderFailureTest : public LayoutCommandTest {
protected:
    // Every bracket opened since the mark was closed and the document takes updates.
    static void ExpectChangesClosed() {
        const auto& brackets = GetToolHost().changeBrackets;
        EXPECT_EQ(GetToolHost().bracketDepth, 0);
        EXPECT_EQ(brackets.size() % 2, 0u);
        for (size_t i = 0; i + 1 < brackets.size(); i += 2) {
            EXPECT_TRUE(brackets[i].open);
            EXPECT_FALSE(brackets[i + 1].open);
        }
        EXPECT_TRUE(KorvaneSim::GetDocument().documentUpdates);
    }
    // The one alert shown since the mark.
    static void ExpectOneCriticalAlert(size_t before, const std::string& text) {
        const auto& alerts = GetDialogs().Alerts();
        ASSERT_EQ(alerts.size(), before + 1);
        EXPECT_EQ(alerts.back().kind, SimAlert::Kind::Critical);
        EXPECT_EQ(alerts.back().text, text);
    }
};

// Menu item 3 resets every control; a command that fails before it starts changes nothing.
TEST_F(BuilderFailureTest, AMenuCommandThatFailsShowsTheAlertAndAnswersNormally) {
    const QNObjectHandle control = Place("kPushButton", 0, 0);
    for (FaultKind kind : kAllFaults) {
        SCOPED_TRACE(FaultName(kind));
        const int recalculations = KorvaneSim::GetPluginObjects().Find(control)->recalculations;
        const size_t alerts = GetDialogs().Alerts().size();
        {
            ScopedHostFault fault(HostEntry::kToolCommand, kind);
            const auto run = Menu(3);
            ASSERT_TRUE(run && run->executeAnswer);
            EXPECT_EQ(*run->executeAnswer, 0);
            EXPECT_EQ(fault.Thrown(), 1);
        }
        ExpectOneCriticalAlert(alerts, AlertFor(kind));
        EXPECT_EQ(KorvaneSim::GetPluginObjects().Find(control)->recalculations, recalculations);
    }
    // And without a fault the command runs.
    const int recalculations = KorvaneSim::GetPluginObjects().Find(control)->recalculations;
    Menu(3);
    EXPECT_GT(KorvaneSim::GetPluginObjects().Find(control)->recalculations, recalculations);
}

// A fault in the menu sink itself (no command of the builder around it): the failure code.
TEST_F(BuilderFailureTest, TheMenuSinkAnswersTheFailureCode) {
    for (FaultKind kind : kAllFaults) {
        SCOPED_TRACE(FaultName(kind));
        ScopedHostFault fault(HostEntry::kMenuSink, kind);
        const auto run = Menu(3);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->enabledAnswer, Korvane::Extension::kMenuItemDisabled);
        EXPECT_FALSE(run->executeAnswer);
    }
}

// The layout properties dialog (menu item 2) with its set-up failing: the dialog closes as
// cancelled, its set-down runs, and the command ends with the alert.
TEST_F(BuilderFailureTest, ADialogEventThatFailsCancelsTheDialogAndEndsTheCommand) {
    for (FaultKind kind : kAllFaults) {
        SCOPED_TRACE(FaultName(kind));
        const size_t alerts = GetDialogs().Alerts().size();
        const size_t dialogs = GetDialogs().Dialogs().size();
        Queue("dialog\ncancel\n");
        {
            ScopedHostFault fault(HostEntry::kDialogEvent, kind);
            const auto run = Menu(2);
            ASSERT_TRUE(run && run->executeAnswer);
            EXPECT_EQ(*run->executeAnswer, 0);
            EXPECT_EQ(fault.Thrown(), 1);
        }
        ASSERT_EQ(GetDialogs().Dialogs().size(), dialogs + 1);
        EXPECT_EQ(GetDialogs().Dialogs().back()->result, 2);
        ExpectOneCriticalAlert(alerts, AlertFor(kind));
        GetDialogs().Reset();
    }
}

// The layout tools tool: a failure just after a button opened its change, and one in the sink.
TEST_F(BuilderFailureTest, TheLayoutToolsCloseTheirChangeWhenTheyFail) {
    SimExtension tool(Host(), *RavidiDorodur::CExtToolDBTools::GetClassID());
    SimToolRun run(tool);
    ASSERT_EQ(run.SetUp(false), 0);
    for (FaultKind kind : kAllFaults) {
        SCOPED_TRACE(FaultName(kind));
        for (HostEntry entry : {HostEntry::kChangeBracket, HostEntry::kToolSink}) {
            GetToolHost().changeBrackets.clear();
            ScopedHostFault fault(entry, kind);
            EXPECT_EQ(run.ChooseMode(0, 0), 0);
            EXPECT_EQ(fault.Thrown(), 1);
            ExpectChangesClosed();
        }
        // The import holds the host's updates back: they are on again after a failure there.
        GetToolHost().changeBrackets.clear();
        ScopedHostFault fault(HostEntry::kChangeBracket, kind, 1);
        EXPECT_EQ(run.ChooseMode(3, 0), 0);
        EXPECT_EQ(fault.Thrown(), 1);
        ExpectChangesClosed();
    }
}

// The test-run tool runs its commands under the builder's alert inside its bracket.
TEST_F(BuilderFailureTest, TheTestRunToolShowsTheAlertAndClosesItsChange) {
    SimExtension tool(Host(), *RavidiDorodur::CExtToolTestRun::GetClassID());
    SimToolRun run(tool);
    ASSERT_TRUE(run.SetUp(false));
    Place("kPushButton", 0, 0);
    for (FaultKind kind : kAllFaults) {
        SCOPED_TRACE(FaultName(kind));
        // Reset and layout properties.
        for (int32_t group : {1, 2}) {
            GetToolHost().changeBrackets.clear();
            const size_t alerts = GetDialogs().Alerts().size();
            ScopedHostFault fault(HostEntry::kToolCommand, kind);
            EXPECT_EQ(run.ChooseMode(group, 0), 0);
            EXPECT_EQ(fault.Thrown(), 1);
            ExpectOneCriticalAlert(alerts, AlertFor(kind));
            ExpectChangesClosed();
        }
        // A failure once the bracket is open, before any command: the sink's answer, no alert.
        GetToolHost().changeBrackets.clear();
        const size_t alerts = GetDialogs().Alerts().size();
        ScopedHostFault fault(HostEntry::kChangeBracket, kind);
        EXPECT_EQ(run.ChooseMode(0, 0), 0);
        EXPECT_EQ(fault.Thrown(), 1);
        EXPECT_EQ(GetDialogs().Alerts().size(), alerts);
        ExpectChangesClosed();
    }
}

// The update support: a notification that fails leaves the selection as the user made it, and the
// next one is served.
TEST_F(BuilderFailureTest, TheUpdateSupportSurvivesAFailedNotification) {
    RavidiDorodur::Controls::CLayoutData().SaveToLayer(Layer());
    const QNObjectHandle a = Place("kStaticText", 0, 0);
    const QNObjectHandle b = Place("kEditTextBox", 100, 0);
    for (FaultKind kind : kAllFaults) {
        SCOPED_TRACE(FaultName(kind));
        ScopedHostFault fault(HostEntry::kUpdateSupport, kind);
        KorvaneSim::UserSelect({a, b});
        EXPECT_EQ(fault.Thrown(), 1);
        EXPECT_EQ(KorvaneSim::SelectedObjects(), (std::vector<QNObjectHandle>{a, b}));
        KorvaneSim::UserSelect({});
    }
    EXPECT_FALSE(KorvaneSim::GetUpdateSupportState().runaway);
}

}  // namespace
