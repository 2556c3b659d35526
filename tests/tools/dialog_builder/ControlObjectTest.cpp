// Control objects recalculated by the host: unique names, UUIDs and ids among the controls of a
// layer, the right and bottom handles attached to neighbouring controls through link objects, the
// object's properties and buttons, and the mark of an object whose type names no control.
#include "tools/dialog_builder/controls/CDBControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuilderFixture.h"
#include "SimColors.h"
#include "SimDialogs.h"
#include "SimRecords.h"
#include "SimTools.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTraversal.h"

namespace {

using KorvaneSim::GetDocument;
using KorvaneSim::GetPluginObjects;

class ControlObjectTest : public BuilderTest {
protected:
    std::vector<QNObjectHandle> Links() { return ObjectsNamed("Ravidi Dorodur Link"); }
    // Reads of the control's "constName" (its fifth parameter) through the host's records.
    static uint64_t ConstNameReads(QNObjectHandle control) {
        return KorvaneSim::GetRecords().FieldReads(GetPluginObjects().ParameterRecord(control), 5);
    }
    // Drags the right handle (or the bottom one) to a point relative to the control.
    void DragHandle(QNObjectHandle control, bool right, double x, double y) {
        SetReal(control, right ? "ControlPoint00X" : "ControlPoint01X", x);
        SetReal(control, right ? "ControlPoint00Y" : "ControlPoint01Y", y);
        Recalculate(control);
    }
};

TEST_F(ControlObjectTest, AlikeNamedControlsGetTheNextFreeNumber) {
    const QNObjectHandle first = Place("kCheckBox", 0, 0);
    const QNObjectHandle second = Place("kCheckBox", 0, -40);
    const QNObjectHandle third = Place("kCheckBox", 0, -80);
    EXPECT_EQ(Text(first, "constName"), "Unnamed");
    EXPECT_EQ(Text(second, "constName"), "Unnamed1");
    EXPECT_EQ(Text(third, "constName"), "Unnamed2");
    // Ids from 4 up; each UUID is the object's name.
    EXPECT_EQ(Long(first, "id"), 4);
    EXPECT_EQ(Long(second, "id"), 5);
    EXPECT_EQ(Long(third, "id"), 6);
    EXPECT_EQ(GetDocument().Peek(second)->name, Text(second, "__UUID"));
    EXPECT_NE(Text(first, "__UUID"), Text(second, "__UUID"));
    // Every recalculation marks the object and keeps the document updates on afterwards.
    EXPECT_EQ(GetDocument().Peek(first)->variables.at(800).payload[0], 1);
    EXPECT_TRUE(GetDocument().documentUpdates);
}

// The name scan may start over many times; each sibling's record is still read only once.
TEST_F(ControlObjectTest, EachPlacementReadsEverySiblingOnce) {
    std::vector<QNObjectHandle> placed;
    for (int k = 0; k < 12; ++k) {
        std::vector<uint64_t> before;
        for (QNObjectHandle sibling : placed) before.push_back(ConstNameReads(sibling));
        placed.push_back(Place("kStaticText", 0, -40.0 * k));
        for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ConstNameReads(placed[i]) - before[i], 1u) << k << " " << i;
    }
    EXPECT_EQ(Text(placed.back(), "constName"), "Unnamed11");
}

// A sibling's UUID, id and name are all a recalculation reads of it, yet it still straightens it.
TEST_F(ControlObjectTest, ARecalculationStraightensItsSiblingsOntoWholeUnits) {
    const QNObjectHandle sibling = Place("kPushButton", 0, 0);
    const QNObjectHandle control = Place("kStaticText", 0, -80);
    // Turned and moved off whole units by the host alone: no recalculation of its own is due.
    TransformMatrix turned = MatrixOf(sibling);
    turned.a00 = turned.a11 = 0.8;
    turned.a01 = 0.6;
    turned.a10 = -0.6;
    turned.xOff = 10.7;
    turned.yOff = -3.2;
    GetDocument().SetMatrix(GetDocument().Peek(sibling), turned);
    Recalculate(control);
    ExpectUnturnedAt(sibling, 10, -3);
}

TEST_F(ControlObjectTest, ACopyGetsANewIdentityAndMovesTheIdsAboveUp) {
    const QNObjectHandle a = Place("kStaticText", 0, 0);
    const QNObjectHandle b = Place("kStaticText", 0, -40);
    const QNObjectHandle c = Place("kStaticText", 0, -80);
    const QNObjectHandle copy = HX_DuplicateObject(Callback(), b);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Text(copy, "__UUID"), Text(b, "__UUID"));
    Recalculate(copy);
    EXPECT_NE(Text(copy, "__UUID"), Text(b, "__UUID"));
    EXPECT_EQ(Text(copy, "constName"), "Unnamed11");  // the copy's name and the first free number
    EXPECT_EQ(Long(copy, "id"), 5);
    EXPECT_EQ(Long(a, "id"), 4);
    EXPECT_EQ(Long(b, "id"), 6);
    EXPECT_EQ(Long(c, "id"), 7);
}

TEST_F(ControlObjectTest, ANewControlTakesTheNumberAfterTheLargest) {
    const QNObjectHandle a = Place("kStaticText", 0, 0);
    SetLong(a, "id", 2);
    EXPECT_EQ(Long(Place("kStaticText", 0, -40), "id"), 4);
    SetLong(a, "id", 17);
    EXPECT_EQ(Long(Place("kStaticText", 0, -80), "id"), 18);
    // With no number above the largest left, the lowest free one from 4 on (4 and 18 are held).
    SetLong(a, "id", INT32_MAX);
    EXPECT_EQ(Long(Place("kStaticText", 0, -120), "id"), 5);
    EXPECT_EQ(Long(Place("kEditTextBox", 0, -160), "id"), 6);
    EXPECT_EQ(Long(a, "id"), INT32_MAX);
    // Moving the siblings up stops at the top of the range.
    const QNObjectHandle copy = HX_DuplicateObject(Callback(), a);
    Recalculate(copy);
    EXPECT_EQ(Long(copy, "id"), INT32_MAX);
    EXPECT_EQ(Long(a, "id"), INT32_MAX);
}

TEST_F(ControlObjectTest, HandlesSitOnTheEdgesUntilDraggedAndStaySavedAfterEachRecalculation) {
    const QNObjectHandle control = Place("kCheckBox", 10, 20);
    const double w = Real(control, "__fVisControlWidth");
    const double h = Real(control, "__fVisControlHeight");
    ASSERT_GT(w, 0);
    EXPECT_EQ(Real(control, "ControlPoint00X"), w);
    EXPECT_EQ(Real(control, "ControlPoint00Y"), static_cast<int32_t>(h) / -2);
    EXPECT_EQ(Real(control, "ControlPoint01X"), static_cast<int32_t>(w) / 2);
    EXPECT_EQ(Real(control, "ControlPoint01Y"), -h);
    for (int run = 0; run < 2; ++run) {
        Recalculate(control);
        for (const char* axis : {"X", "Y"}) {
            EXPECT_EQ(Real(control, std::string("ControlPoint00") + axis), Real(control, std::string("__savedHandleRight") + axis));
            EXPECT_EQ(Real(control, std::string("ControlPoint01") + axis), Real(control, std::string("__savedHandleBottom") + axis));
        }
    }
    // Dragged into empty space, the handle snaps back to the middle of the right edge.
    DragHandle(control, true, 500, 500);
    EXPECT_EQ(Real(control, "ControlPoint00X"), w);
    EXPECT_EQ(Text(control, "__RightUUID"), "");
    EXPECT_TRUE(Links().empty());
    // The control points are never shown.
    for (const char* name : {"ControlPoint00X", "ControlPoint01Y", "ControlPoint02X"}) EXPECT_FALSE(Visible(control, name));
}

TEST_F(ControlObjectTest, ARightHandleDraggedIntoAControlApartAttachesOneLink) {
    const QNObjectHandle a = Place("kEditTextBox", 0, 0);
    const QNObjectHandle b = Place("kEditTextBox", 300, 0);
    const double hB = Real(b, "__fVisControlHeight");
    DragHandle(a, true, 305, -2);  // inside b, relative to a
    EXPECT_EQ(Text(a, "__RightUUID"), Text(b, "__UUID"));
    EXPECT_EQ(Real(a, "ControlPoint00X"), 300);
    EXPECT_EQ(Real(a, "ControlPoint00Y"), -hB / 2);
    const std::vector<QNObjectHandle> links = Links();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(Text(links[0], "ParentObj"), Text(a, "__UUID"));
    EXPECT_EQ(Text(links[0], "RelatedObj"), Text(b, "__UUID"));
    EXPECT_EQ(Long(links[0], "ParentMode"), 0);
    EXPECT_FALSE(GetDocument().Peek(links[0])->selected);
    // The link stands on the layer, not inside the control that made it.
    EXPECT_EQ(GetDocument().Peek(links[0])->owner, GetDocument().Peek(Layer()));
    const auto& requests = GetPluginObjects().ObjectLinkRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].subRequest, 20);
    EXPECT_EQ(requests[1].subRequest, 19);
    for (const auto& request : requests) {
        EXPECT_EQ(request.control, a);
        EXPECT_EQ(request.link, links[0]);
        EXPECT_EQ(request.value, 4);
    }
    // Recalculating again keeps the one link; the handle follows the other control.
    Recalculate(a);
    EXPECT_EQ(Links().size(), 1u);
    KVFC::KVObjects::KVObject(b).MoveObject(0, -10);
    Recalculate(a);
    EXPECT_EQ(Real(a, "ControlPoint00Y"), -10 - hB / 2);
    EXPECT_EQ(Links().size(), 1u);
    // A link whose control went draws nothing and the handle goes back.
    HX_DeleteObject(Callback(), b, true);
    Recalculate(a);
    EXPECT_EQ(Text(a, "__RightUUID"), "");
    EXPECT_TRUE(Links().empty());
}

// An empty link text names no control: a control the host has yet to recalculate (no UUID yet)
// is not taken for the neighbour of an unlinked handle.
TEST_F(ControlObjectTest, AnEmptyUUIDNamesNoNeighbour) {
    const QNObjectHandle a = Place("kEditTextBox", 0, 0);
    const QNObjectHandle fresh = PlaceUnrecalculated("kEditTextBox", 300, 0);
    EXPECT_EQ(Text(fresh, "__UUID"), "");
    GetPluginObjects().SetRecalculateAtOnce(true);  // a goes before the new control's event
    HX_ResetObject(Callback(), a);
    GetPluginObjects().SetRecalculateAtOnce(false);
    EXPECT_EQ(Text(fresh, "__UUID"), "");
    EXPECT_EQ(Text(a, "__RightUUID"), "");
    EXPECT_EQ(Real(a, "ControlPoint00X"), Real(a, "__fVisControlWidth"));
    EXPECT_TRUE(Links().empty());
}

TEST_F(ControlObjectTest, AHandleDroppedIntoAnOverlappingControlDoesNotAttach) {
    const QNObjectHandle a = Place("kEditTextBox", 0, 0);
    Place("kEditTextBox", 20, -5);  // overlaps a
    DragHandle(a, true, 30, -8);
    EXPECT_EQ(Text(a, "__RightUUID"), "");
    EXPECT_TRUE(Links().empty());
}

// The bottom handle attaches to the middle of the top edge of the control below through a link of
// its own (mode 1); dragged off into empty space it lets go: the link goes and the handle returns.
TEST_F(ControlObjectTest, ABottomHandleAttachesBelowAndDetachesWhenDraggedAway) {
    const QNObjectHandle a = Place("kEditTextBox", 0, 0);
    const QNObjectHandle b = Place("kListBox", 0, -100);
    const double w = Real(a, "__fVisControlWidth");
    const double h = Real(a, "__fVisControlHeight");
    const double wB = Real(b, "__fVisControlWidth");
    DragHandle(a, false, 10, -105);
    EXPECT_EQ(Text(a, "__BottomUUID"), Text(b, "__UUID"));
    EXPECT_EQ(Text(a, "__RightUUID"), "");
    EXPECT_EQ(Real(a, "ControlPoint01X"), wB / 2);
    EXPECT_EQ(Real(a, "ControlPoint01Y"), -100);
    ASSERT_EQ(Links().size(), 1u);
    EXPECT_EQ(Long(Links()[0], "ParentMode"), 1);
    EXPECT_EQ(Text(Links()[0], "RelatedObj"), Text(b, "__UUID"));

    DragHandle(a, false, 900, -900);
    EXPECT_EQ(Text(a, "__BottomUUID"), "");
    EXPECT_TRUE(Links().empty());
    EXPECT_EQ(Real(a, "ControlPoint01X"), static_cast<int32_t>(w) / 2);
    EXPECT_EQ(Real(a, "ControlPoint01Y"), -h);
    EXPECT_EQ(Real(a, "__savedHandleBottomY"), -h);
}

TEST_F(ControlObjectTest, WhenBothHandlesNameOneControlTheBottomOneIsDropped) {
    const QNObjectHandle a = Place("kEditTextBox", 0, 0);
    const QNObjectHandle b = Place("kListBox", 300, -100);
    SetReal(a, "ControlPoint00X", 310);
    SetReal(a, "ControlPoint00Y", -110);
    SetReal(a, "ControlPoint01X", 320);
    SetReal(a, "ControlPoint01Y", -120);
    Recalculate(a);
    EXPECT_EQ(Text(a, "__RightUUID"), Text(b, "__UUID"));
    EXPECT_EQ(Text(a, "__BottomUUID"), "");
}

TEST_F(ControlObjectTest, AnUnknownTypeDrawsTheRedMarkAndKeepsItsParameters) {
    const QNObjectHandle object = Place("kCheck", 5, 5);
    const std::vector<KorvaneSim::SimDrawObject*> drawn = Drawn(object);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->type, KorvaneSim::SimType::kPolygon);
    ASSERT_EQ(drawn[0]->vertices.size(), 8u);
    EXPECT_TRUE(drawn[0]->closed);
    EXPECT_EQ(drawn[0]->vertices[0].point.x, 100);
    EXPECT_EQ(drawn[0]->vertices[5].point.y, 100);
    EXPECT_EQ(drawn[0]->attributes.fillPattern, 0);
    EXPECT_EQ(drawn[0]->attributes.penPattern, -3);
    const RGBColor pen = KorvaneSim::GetDocumentColors().table.at(static_cast<size_t>(drawn[0]->attributes.colors.penFore));
    EXPECT_EQ(pen.red, 0xFFFF);
    EXPECT_EQ(pen.green, 0);
    EXPECT_EQ(pen.blue, 0);
    EXPECT_EQ(Text(object, "constName"), "Unnamed");
    EXPECT_EQ(Long(object, "id"), 0);
    EXPECT_EQ(Text(object, "__UUID"), "");
    EXPECT_FALSE(Visible(object, "ControlPoint00X"));
    EXPECT_TRUE(Visible(object, "value"));
}

TEST_F(ControlObjectTest, PropertiesGetTwoButtonsAndEachButtonRecalculates) {
    const QNObjectHandle object = Place("kCheckBox", 0, 0);
    EXPECT_EQ(GetPluginObjects().InitExtendedProperties(object, 77), 0);
    const auto& calls = GetPluginObjects().PropertyCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].selector, 873);
    EXPECT_EQ(calls[0].property, 1);
    EXPECT_EQ(calls[1].property, 3);
    EXPECT_EQ(calls[2].selector, 872);
    EXPECT_EQ(calls[2].property, 8);
    EXPECT_EQ(calls[3].selector, 896);
    for (const auto& call : calls) EXPECT_EQ(call.objectId, 77);
    const auto& widgets = KorvaneSim::GetToolHost().objectWidgets;
    ASSERT_EQ(widgets.size(), 2u);
    EXPECT_EQ(widgets[0].widgetID, 1);
    EXPECT_EQ(widgets[0].kind, 12);
    EXPECT_EQ(widgets[0].text, "Common Settings...");
    EXPECT_EQ(widgets[1].text, "Presentation Values...");

    const int before = GetPluginObjects().Find(object)->recalculations;
    EXPECT_EQ(GetPluginObjects().PressButton(object, 7), 0);
    EXPECT_EQ(GetPluginObjects().Find(object)->recalculations, before + 1);
    // A check box has no presentation values: the second button says so.
    EXPECT_EQ(GetPluginObjects().PressButton(object, 2), 0);
    const auto& alerts = KorvaneSim::GetDialogs().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, KorvaneSim::SimAlert::Kind::Inform);
    EXPECT_EQ(alerts[0].text, "This control has no presentation values to edit.");
}

}  // namespace
