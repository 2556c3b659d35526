// The link object between two controls: on recalculation it moves the parent's connection point
// onto the related control's facing edge and draws the connector, as in the layouts below.
#include "tools/dialog_builder/CExtObjLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuilderFixture.h"
#include "foundation/objects/KVParametricObj.h"
#include "sdk/HXTraversal.h"

namespace {

using KorvaneSim::SimDrawObject;

// Every test starts from a parent static text at the origin, 100 wide and 20 high, so it spans x 0
// to 100 and y 0 to -20; the expected points and lines below are derived from that box.
class LinkObjectTest : public BuilderTest {
protected:
    // The base set-up runs first, so the document exists before the parent is placed.
    void SetUp() override {
        BuilderTest::SetUp();
        fParent = Place("kStaticText", 0, 0);
        SetReal(fParent, "__fVisControlWidth", 100);
        SetReal(fParent, "__fVisControlHeight", 20);
    }
    // The sizes are written straight into the visible-size fields, so the link's geometry depends
    // only on these numbers and not on a caption's measure.
    QNObjectHandle Related(double x, double y, double width, double height) {
        const QNObjectHandle related = Place("kStaticText", x, y);
        SetReal(related, "__fVisControlWidth", width);
        SetReal(related, "__fVisControlHeight", height);
        return related;
    }
    // The parent and related controls are named by their UUID text. Without Drain() the queued
    // recalculation would not have run, and neither the control points nor the connector would be
    // there to read.
    QNObjectHandle Link(QNObjectHandle related, int32_t mode) {
        KVFC::KVObjects::KVParametricObj link(TXString("Ravidi Dorodur Link"), KVFC::Math::KVPoint2D(0, 0), 0);
        link.SetParamString(TXString("ParentObj"), TXString(Text(fParent, "__UUID").c_str()));
        link.SetParamString(TXString("RelatedObj"), TXString(Text(related, "__UUID").c_str()));
        link.SetParamLong(TXString("ParentMode"), mode);
        Drain();
        return link.GetHandle();
    }
    // The connector's lines as (x1, y1, x2, y2).
    static std::vector<std::vector<double>> Lines(QNObjectHandle link) {
        // There is one entry per drawn object in drawing order, so a comparison checks the order
        // of the lines as well as their ends.
        std::vector<std::vector<double>> lines;
        for (const SimDrawObject* o : Drawn(link))
            lines.push_back({o->start.x, o->start.y, o->end.x, o->end.y});
        return lines;
    }
    QNObjectHandle fParent = nullptr;
};

// With mode 0 and a control at x 150, the parent's right-edge midpoint (100, -10) meets the
// related control's left-edge midpoint (150, -10). The run is split at the halfway x 125, giving
// two level lines.
TEST_F(LinkObjectTest, ARelatedControlToTheRightGetsTwoLinesWhenTheEdgesAreLevel) {
    const QNObjectHandle link = Link(Related(150, 0, 80, 20), 0);
    EXPECT_EQ(Real(fParent, "ControlPoint00X"), 150);
    EXPECT_EQ(Real(fParent, "ControlPoint00Y"), -10);
    EXPECT_EQ(Real(fParent, "__savedHandleRightX"), 150);
    EXPECT_EQ(Real(fParent, "__savedHandleRightY"), -10);
    EXPECT_EQ(Lines(link), (std::vector<std::vector<double>>{{100, -10, 125, -10}, {125, -10, 150, -10}}));
}

// The parent's bottom midpoint is (50, -20) and the related top midpoint is (40, -40); the
// connector drops to the middle y -30, crosses to x 40, then drops again.
TEST_F(LinkObjectTest, ARelatedControlBelowGetsThreeLinesAndAnyOtherModeIsBelow) {
    const QNObjectHandle related = Related(0, -40, 80, 20);
    for (int32_t mode : {1, 2}) {
        SCOPED_TRACE(mode);
        const QNObjectHandle link = Link(related, mode);
        EXPECT_EQ(Real(fParent, "ControlPoint01X"), 40);
        EXPECT_EQ(Real(fParent, "ControlPoint01Y"), -40);
        EXPECT_EQ(Real(fParent, "__savedHandleBottomX"), 40);
        EXPECT_EQ(Real(fParent, "__savedHandleBottomY"), -40);
        EXPECT_EQ(Lines(link),
                  (std::vector<std::vector<double>>{{50, -20, 50, -30}, {50, -30, 40, -30}, {40, -30, 40, -40}}));
        // Each link is deleted before the next mode, so only one link acts on the parent at a
        // time.
        HX_DeleteObject(Callback(), link, true);
    }
}

// The UUID is read before the deletion, so the link names a control that is no longer in the
// document.
TEST_F(LinkObjectTest, ALinkToADeletedControlDrawsNothingAndChangesNothing) {
    const QNObjectHandle related = Related(150, 0, 80, 20);
    const std::string name = Text(related, "__UUID");
    HX_DeleteObject(Callback(), related, true);
    // The baseline is taken after the deletion, so the check covers only what the link does.
    const double before = Real(fParent, "ControlPoint00X");
    KVFC::KVObjects::KVParametricObj link(TXString("Ravidi Dorodur Link"), KVFC::Math::KVPoint2D(0, 0), 0);
    link.SetParamString(TXString("ParentObj"), TXString(Text(fParent, "__UUID").c_str()));
    link.SetParamString(TXString("RelatedObj"), TXString(name.c_str()));
    Drain();
    EXPECT_TRUE(Drawn(link.GetHandle()).empty());
    EXPECT_EQ(Real(fParent, "ControlPoint00X"), before);
    // Its definition has three parameters and answers the properties event with 0.
    EXPECT_EQ(KorvaneSim::GetPluginObjects().InitExtendedProperties(link.GetHandle(), 3), 0);
    EXPECT_EQ(link.GetParamCount(), 3);
}

}  // namespace
