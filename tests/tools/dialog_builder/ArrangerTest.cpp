// The control arranger: placement by relations (a single control, a right neighbour, a group
// sized around its item), handles with integer halves, the column of unreached controls,
// renumbering in relation order, walks that end on cyclic relations, and a control reached by two
// paths placed once per path.
#include "tools/dialog_builder/library/CControlArranger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuilderFixture.h"
#include "SimProgress.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CDBControl.h"

namespace {

using RavidiDorodur::Controls::CControlData;
using RavidiDorodur::Controls::CDBControl;
using RavidiDorodur::Library::CControlArranger;

class ArrangerTest : public BuilderTest {
protected:
    // A control named `name` with the id, its top-left corner at (x, y) and the size; the host
    // does not recalculate it again, so the size stays as given.
    QNObjectHandle Control(const std::string& name, int32_t id, double x, double y, double w = 40, double h = 10,
                           const std::string& type = "kStaticText") {
        const QNObjectHandle object = Place(type, x, y);
        SetText(object, "constName", name);
        SetLong(object, "id", id);
        SetReal(object, "__fVisControlWidth", w);
        SetReal(object, "__fVisControlHeight", h);
        return object;
    }
    static void Right(QNObjectHandle from, QNObjectHandle to) { SetText(from, "__RightUUID", Text(to, "__UUID")); }
    static void Below(QNObjectHandle from, QNObjectHandle to) { SetText(from, "__BottomUUID", Text(to, "__UUID")); }
    static std::pair<double, double> At(QNObjectHandle object) {
        const TransformMatrix m = MatrixOf(object);
        return {m.xOff, m.yOff};
    }
    // The record the arranger last changed for the named control.
    static const CControlData* Record(const CControlArranger& arranger, const std::string& name) {
        const CControlData* found = nullptr;
        for (CDBControl* control : arranger.GetChanged())
            if (control->GetData() && Str(control->GetData()->constName) == name) found = control->GetData();
        return found;
    }
    using Point = std::pair<double, double>;
    static Point P(const KVFC::Math::KVPoint2D& p) { return {p.x, p.y}; }
};

TEST_F(ArrangerTest, SingleControlGoesToItsOffsetsWithDefaultHandles) {
    const QNObjectHandle only = Control("only", 4, 300, -70, 40, 5);
    SetText(only, "horzOffset", "7");
    SetText(only, "vertOffset", "3");
    CControlArranger arranger(Layer());
    arranger.Arrange();
    Drain();
    EXPECT_EQ(At(only), (Point{7, -3}));
    const CControlData* record = Record(arranger, "only");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(P(record->controlPoint0), (Point{40, -2}));  // -(5 / 2) in whole numbers
    EXPECT_EQ(P(record->controlPoint1), (Point{20, -5}));
    ASSERT_EQ(KorvaneSim::GetProgress().windows.size(), 1u);
    EXPECT_EQ(KorvaneSim::GetProgress().windows[0]->title, "Arrange Layout");
    EXPECT_TRUE(KorvaneSim::GetDocument().documentUpdates);
}

TEST_F(ArrangerTest, RightNeighbourGroupAndStrays) {
    const QNObjectHandle a = Control("a", 4, 0, 0, 40, 10);
    const QNObjectHandle b = Control("b", 5, 500, 300, 30, 14);
    Right(a, b);
    // A group below a, holding one item of 100 x 20.
    const QNObjectHandle group = Control("group", 6, 0, -100, 300, 200, "kStaticTextGroup");
    const QNObjectHandle item = Control("item", 7, 50, -150, 100, 20);
    Below(a, group);
    // Unreached controls far away, in id order 8, 9, 10.
    const QNObjectHandle s1 = Control("s1", 8, 1000, -1000, 30, 20);
    const QNObjectHandle s2 = Control("s2", 9, 1100, -1000, 80, 20);
    const QNObjectHandle s3 = Control("s3", 10, 1200, -1000, 50, 20);

    CControlArranger arranger(Layer());
    arranger.Arrange();
    Drain();
    EXPECT_EQ(At(a), (Point{0, 0}));
    EXPECT_EQ(At(b), (Point{50, 0}));
    const CControlData* ra = Record(arranger, "a");
    ASSERT_NE(ra, nullptr);
    EXPECT_EQ(P(ra->controlPoint0), (Point{50, -7}));  // the middle of b's left edge
    EXPECT_EQ(At(group), (Point{0, -20}));
    EXPECT_EQ(At(item), (Point{10, -30}));
    const CControlData* rg = Record(arranger, "group");
    ASSERT_NE(rg, nullptr);
    EXPECT_EQ(rg->__fVisControlWidth, 120);
    EXPECT_EQ(rg->__fVisControlHeight, 40);
    EXPECT_EQ(P(rg->controlPoint2), (Point{120, -40}));
    EXPECT_EQ(P(ra->controlPoint1), (Point{60, -20}));  // the middle of the group's top edge
    EXPECT_EQ(At(s1), (Point{-130, 0}));
    EXPECT_EQ(At(s2), (Point{-130, -30}));
    EXPECT_EQ(At(s3), (Point{-130, -60}));
}

TEST_F(ArrangerTest, RenumberFollowsRelationOrderAndLeavesUnreachedIds) {
    const QNObjectHandle group = Control("group", 20, 0, 0, 300, 200, "kStaticTextGroup");
    const QNObjectHandle item = Control("item", 21, 50, -50, 100, 20);
    const QNObjectHandle right = Control("right", 22, 400, 0);
    const QNObjectHandle below = Control("below", 23, 0, -300);
    const QNObjectHandle stray = Control("stray", 5, 900, -900);
    Right(group, right);
    Below(group, below);
    CControlArranger arranger(Layer());
    arranger.Renumber(4);
    Drain();
    // Renumbering writes 4, 5, 6, 7 in relation order and leaves the unreached control at 5. The
    // reset of the item, whose 5 is now taken, moves every other control from 5 on up by one.
    EXPECT_EQ(Long(group, "id"), 4);
    EXPECT_EQ(Long(item, "id"), 5);
    EXPECT_EQ(Long(stray, "id"), 6);
    EXPECT_EQ(Long(right, "id"), 7);
    EXPECT_EQ(Long(below, "id"), 8);
    EXPECT_EQ(KorvaneSim::GetProgress().windows.back()->title, "Automatic Renumbering");
}

TEST_F(ArrangerTest, CyclesEndAndTwoPathsPlaceTwice) {
    // a -> right c; a -> below b; b -> right c: c is placed from both, b's placement last.
    const QNObjectHandle a = Control("a", 4, 0, 0, 40, 10);
    const QNObjectHandle b = Control("b", 5, 0, -40, 60, 10);
    const QNObjectHandle c = Control("c", 6, 200, -20, 20, 10);
    Right(a, c);
    Below(a, b);
    Right(b, c);
    // And a cycle back from c to a, below and right.
    Right(c, a);
    Below(c, a);
    {
        CControlArranger arranger(Layer());
        arranger.Arrange();
        Drain();
    }
    EXPECT_EQ(At(a), (Point{0, 0}));
    EXPECT_EQ(At(b), (Point{0, -20}));
    EXPECT_EQ(At(c), (Point{70, -20}));
    CControlArranger renumber(Layer());
    renumber.Renumber(10);
    Drain();
    EXPECT_EQ(Long(a, "id"), 10);
}

TEST_F(ArrangerTest, EmptyLayerDoesNothing) {
    const uint64_t before = HostCalls();
    CControlArranger arranger(Layer());
    const uint64_t built = HostCalls();
    arranger.Arrange();
    arranger.Renumber(4);
    EXPECT_EQ(HostCalls(), built);
    EXPECT_GE(built, before);
    EXPECT_TRUE(KorvaneSim::GetProgress().windows.empty());
}

}  // namespace
