// The thirteen control-placing tools run as the host runs a tool: set-up, a click, completion and
// set-down. Each click makes one control of the tool's type at the point, inside one change
// bracket, with the selection cleared; the status event answers the host's first status query.
#include "tools/dialog_builder/ControlPlacingTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuilderFixture.h"
#include "SimExtensions.h"
#include "SimToolRun.h"
#include "SimTools.h"

namespace {

using KorvaneSim::SimExtension;
using KorvaneSim::SimToolRun;

// The fixture adds nothing; it uses the builder fixture's document, host and helpers.
class PlacingToolsTest : public BuilderTest {};

TEST_F(PlacingToolsTest, EachToolPlacesOneControlOfItsTypeInOneBracket) {
    struct Case {
        const char* universalName;
        const char* type;
        std::string classID;
    };
    const std::vector<Case> cases = {
        {"DBCheckBox", "kCheckBox", "{47C9BF71-D46E-4568-94A2-D373BC4BE420}"},
        {"DBEditBox", "kEditTextBox", "{162FF09F-4A6B-4803-BEDE-04E65CF4806C}"},
        {"DBGroupBox", "kStaticTextGroup", "{9E55DBD7-3101-49D2-AEC1-28E09851D7E1}"},
        {"DBImagePanel", "kImagePanel", "{1DF63E51-D28E-44FD-81B7-D9EE3CAFDCEA}"},
        {"DBImagePopup", "kImagePopup", "{977F8545-F5F1-4075-B11E-8DA8F8F73307}"},
        {"DBListBrowser", "kListBrowser", "{3AF0A4E6-1254-46A7-AA4F-9E153B992511}"},
        {"DBPopup", "kTextPopup", "{B688DE95-B5D7-43C5-ADF5-AA86D90A0BF8}"},
        {"DBPushButton", "kPushButton", "{4FCE2B70-7F4D-4E87-B1F8-C3598EC5144B}"},
        {"DBRadioButton", "kRadioButton", "{17C3EA00-112C-4AF6-8CEF-DF002932AB67}"},
        {"DBSlider", "kSlider", "{D129A100-2799-4038-8BF8-DEAB5D3CD471}"},
        {"DBStaticText", "kStaticText", "{DDFBF8C6-7DD2-4235-8EF8-CB8225164AEA}"},
        {"DBSwap", "kSwapPane", "{D3D84B1A-173B-44BA-A12A-2C74AAC87487}"},
        {"DBTab", "kTabPane", "{8FD1C62C-DF59-48FD-9D54-93873D172605}"},
    };
    // Each tool's control goes 100 units right of the last one. The status value is derived from x
    // (7, 107, 207 and so on), so each run's answer is distinct.
    double x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.universalName);
        // The tool is looked up by its class ID, and Valid() confirms the host resolved it.
        SimExtension tool(Host(), KVIID::FromString(c.classID.c_str()));
        ASSERT_TRUE(tool.Valid());
        EXPECT_EQ(tool.UniversalName(), c.universalName);

        // Something selected before the click is no longer selected after it.
        const QNObjectHandle before = Place("kStaticText", -500, -500);
        KorvaneSim::GetDocument().Find(before)->selected = true;
        // The count is taken after the extra static text is placed, so it includes earlier
        // iterations' controls and references, and exactly one more is expected after the click.
        const size_t controlsBefore = ObjectsNamed("RavidiDorodurControl").size();
        // The list is emptied so that only this click's brackets are recorded.
        KorvaneSim::GetToolHost().changeBrackets.clear();

        // The calls follow the order in which the host runs a tool: set-up, status, click,
        // completion and set-down.
        SimToolRun run(tool);
        run.SetUp(false);
        KorvaneSim::GetToolHost().statusOne = 7 + static_cast<int32_t>(x);
        EXPECT_EQ(run.Status(), 7 + static_cast<int32_t>(x));
        run.Click(x, -40);
        run.Complete();
        run.SetDown(false);

        const std::vector<QNObjectHandle> controls = ObjectsNamed("RavidiDorodurControl");
        ASSERT_EQ(controls.size(), controlsBefore + 1);
        // The newest control is taken from the end of the list.
        const QNObjectHandle made = controls.back();
        EXPECT_EQ(Text(made, "type"), c.type);
        const TransformMatrix matrix = MatrixOf(made);
        EXPECT_EQ(matrix.xOff, x);
        EXPECT_EQ(matrix.yOff, -40);
        // An a00 of 1 and an a01 of 0 mean the control is placed without rotation.
        EXPECT_EQ(matrix.a00, 1.0);
        EXPECT_EQ(matrix.a01, 0.0);
        EXPECT_FALSE(KorvaneSim::GetDocument().Find(before)->selected);
        EXPECT_FALSE(KorvaneSim::GetDocument().Find(made)->selected);
        // The one recalculation already drew a control of the tool's type: it matches one placed
        // with the type set beforehand.
        EXPECT_EQ(KorvaneSim::GetDocument().Find(made)->plugin.recalculations, 1);
        // The reference goes at (1000, 1000), clear of the controls placed along y = -40.
        const QNObjectHandle reference = Place(c.type, 1000, 1000);
        EXPECT_EQ(Real(made, "__fVisControlWidth"), Real(reference, "__fVisControlWidth"));
        EXPECT_EQ(Real(made, "__fVisControlHeight"), Real(reference, "__fVisControlHeight"));
        EXPECT_EQ(Drawn(made).size(), Drawn(reference).size());

        const auto& brackets = KorvaneSim::GetToolHost().changeBrackets;
        // There is exactly one bracket: an open carrying 21 and a close that brings the depth back
        // to 0.
        ASSERT_EQ(brackets.size(), 2u);
        EXPECT_TRUE(brackets[0].open);
        EXPECT_EQ(brackets[0].value, 21);
        EXPECT_FALSE(brackets[1].open);
        EXPECT_EQ(brackets[1].depth, 0);
        x += 100;
    }
}

// No other control is placed first, so the two clicks account for the whole list. Completing after
// each click lets the same run place again.
TEST_F(PlacingToolsTest, TwoClicksMakeTwoControlsAndTheDrawEventDrawsNothing) {
    SimExtension tool(Host(), *RavidiDorodur::CExtToolPushButton::GetClassID());
    SimToolRun run(tool);
    run.SetUp(true);
    run.Click(10, 10);
    run.Complete();
    run.Click(30, 10);
    run.Complete();
    EXPECT_EQ(run.Draw(), 0);
    const std::vector<QNObjectHandle> controls = ObjectsNamed("RavidiDorodurControl");
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(MatrixOf(controls[1]).xOff, 30);
    EXPECT_NE(Text(controls[0], "__UUID"), Text(controls[1], "__UUID"));
    EXPECT_EQ(Text(controls[1], "type"), "kPushButton");
}

}  // namespace
