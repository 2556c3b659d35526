// The layout tools tool: its mode bar, a click that selects the object under it, and each button's
// command run once inside one change bracket.
#include "tools/dialog_builder/CExtToolDBTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuilderFixture.h"
#include "SimChoosers.h"
#include "SimDialogScript.h"
#include "SimDialogs.h"
#include "SimExtensions.h"
#include "SimProgress.h"
#include "SimToolRun.h"
#include "SimTools.h"
#include "SimUpdateSupports.h"

namespace {

using KorvaneSim::SimExtension;
using KorvaneSim::SimToolRun;

// Adds two probes on the simulated host's state: the recalculation count of a placed object and
// the number of complete change brackets in the host's log.
class DBToolsTest : public BuilderTest {
protected:
    // Reads the count from the document's record of the object's plugin. Find's result is
    // dereferenced unchecked, so the object must still be in the document.
    int Recalculations(QNObjectHandle object) { return KorvaneSim::GetDocument().Find(object)->plugin.recalculations; }
    // Opened and closed brackets since the mark, each closing back at depth 0.
    static int CompleteBrackets() {
        int complete = 0;
        const auto& brackets = KorvaneSim::GetToolHost().changeBrackets;
        // Walks the log two entries at a time, counting a pair only when it is an open whose value
        // is 21 followed by a close at depth 0. For example, the log [open 21, close depth 0, open
        // 21, close depth 1] gives 1.
        for (size_t i = 0; i + 1 < brackets.size(); i += 2)
            if (brackets[i].open && brackets[i].value == 21 && !brackets[i + 1].open && brackets[i + 1].depth == 0)
                ++complete;
        // An odd-length log means a bracket was left open. It is reported as -1, so any EXPECT_EQ
        // against a count fails.
        return brackets.size() % 2 == 0 ? complete : -1;
    }
};

// Another object is selected before the run starts. The click at (5, -5) must therefore replace
// that selection with the control at the origin, and the click at (500, 500), which hits nothing,
// must clear it.
TEST_F(DBToolsTest, ClickSelectsTheObjectUnderItOrNothing) {
    SimExtension tool(Host(), *RavidiDorodur::CExtToolDBTools::GetClassID());
    ASSERT_TRUE(tool.Valid());
    EXPECT_EQ(tool.UniversalName(), "DBTools");
    const QNObjectHandle control = Place("kPushButton", 0, 0);
    const QNObjectHandle other = Place("kPushButton", 0, -100);
    KorvaneSim::UserSelect({other});
    SimToolRun run(tool);
    EXPECT_EQ(run.SetUp(false), 0);
    const auto& groups = KorvaneSim::GetToolHost().modeBar;
    // There are five groups, one per button. They are the mode indexes 0 to 4 that the next test
    // presses.
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups[0].images, (std::vector<std::string>{"Quillbox/Images/RavidiDorodur/Button8.png"}));
    EXPECT_EQ(groups[4].images, (std::vector<std::string>{"Quillbox/Images/RavidiDorodur/Button15.png"}));
    ASSERT_EQ(KorvaneSim::GetToolHost().modeBarHelpTexts.size(), 5u);
    EXPECT_EQ(KorvaneSim::GetToolHost().modeBarHelpTexts[2], "Arrange the layout by the relations of its controls.\n");
    run.Click(5, -5);
    EXPECT_EQ(run.Complete(), 2);
    EXPECT_EQ(KorvaneSim::SelectedObjects(), (std::vector<QNObjectHandle>{control}));
    run.Click(500, 500);
    run.Complete();
    EXPECT_TRUE(KorvaneSim::SelectedObjects().empty());
    // Status passes the host's statusOne value through unchanged.
    KorvaneSim::GetToolHost().statusOne = 3;
    EXPECT_EQ(run.Status(), 3);
}

// Before each button, the host's bracket log is cleared. This makes that point the mark that
// CompleteBrackets counts from, so each section sees only its own brackets.
TEST_F(DBToolsTest, EachButtonRunsItsCommandOnceInOneBracket) {
    SimExtension tool(Host(), *RavidiDorodur::CExtToolDBTools::GetClassID());
    const QNObjectHandle a = Place("kStaticText", 300, 300);
    SimToolRun run(tool);
    run.SetUp(false);

    // Reset, pressed twice: two resets, two brackets.
    KorvaneSim::GetToolHost().changeBrackets.clear();
    const int before = Recalculations(a);
    // Each press of group 0 recalculates the control once, which gives before + 2 after two
    // presses.
    run.ChooseMode(0, 0);
    run.ChooseMode(0, 0);
    EXPECT_EQ(Recalculations(a), before + 2);
    EXPECT_EQ(CompleteBrackets(), 2);

    // Layout properties: one dialog run.
    KorvaneSim::GetToolHost().changeBrackets.clear();
    std::string error;
    // The queued script cancels the properties dialog, so the command runs its dialog without
    // changing anything. The ASSERT stops the test with the parser's error if the script text does
    // not parse.
    auto scripts = KorvaneSim::SimDialogScript::Parse("dialog context \"LayoutPropertiesShow\"\ncancel\n", "(t)", &error);
    ASSERT_TRUE(scripts.has_value()) << error;
    for (auto& script : *scripts) KorvaneSim::GetDialogs().QueueScript(std::move(script));
    run.ChooseMode(1, 0);
    EXPECT_EQ(CompleteBrackets(), 1);

    // Arrange: the control moves to the origin.
    KorvaneSim::GetToolHost().changeBrackets.clear();
    // The control was placed at (300, 300). Arrange must leave both offsets at 0.
    run.ChooseMode(2, 0);
    EXPECT_EQ(MatrixOf(a).xOff, 0);
    EXPECT_EQ(MatrixOf(a).yOff, 0);
    EXPECT_EQ(CompleteBrackets(), 1);

    // Import and export, each cancelled in its chooser.
    KorvaneSim::GetToolHost().changeBrackets.clear();
    // The chooser count is taken first, so the two new runs are found at runs and runs + 1
    // whatever earlier tests left.
    const size_t runs = KorvaneSim::GetChoosers().runs.size();
    // Each cancel is queued just before its button, so each chooser closes without a file.
    KorvaneSim::QueueChooserCancel();
    run.ChooseMode(3, 0);
    EXPECT_TRUE(KorvaneSim::GetDocument().documentUpdates);
    KorvaneSim::QueueChooserCancel();
    run.ChooseMode(4, 0);
    ASSERT_EQ(KorvaneSim::GetChoosers().runs.size(), runs + 2);
    EXPECT_EQ(KorvaneSim::GetChoosers().runs[runs].kind, "open");
    EXPECT_EQ(KorvaneSim::GetChoosers().runs[runs + 1].kind, "save");
    EXPECT_EQ(CompleteBrackets(), 2);

    // A group past the five does nothing.
    KorvaneSim::GetToolHost().changeBrackets.clear();
    // Index 5 lies past the five groups. No bracket opens at all, so the log stays empty rather
    // than holding an empty pair.
    run.ChooseMode(5, 0);
    EXPECT_TRUE(KorvaneSim::GetToolHost().changeBrackets.empty());
}

}  // namespace
