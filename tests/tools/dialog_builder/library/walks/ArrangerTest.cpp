// The control arranger: placement by relations (a single control, a right neighbour, a group
// sized around its item), handles with integer halves, the column of unreached controls,
// renumbering in relation order, walks that end on cyclic relations, and a control reached by two
// paths, which ends where the last path puts it while each control is placed and numbered once.
#include "tools/dialog_builder/library/walks/CControlArranger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "BuilderFixture.h"
#include "SimProgress.h"
#include "sdk/HXTraversal.h"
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

// A group whose content reaches one control from its first item and from the item below it: the
// control ends where the later path puts it, and the group is sized around every place a path
// put it, the first included.
TEST_F(ArrangerTest, AControlReachedTwiceEndsWhereTheLastPathPutsIt) {
    const QNObjectHandle group = Control("group", 4, 0, 0, 400, 300, "kStaticTextGroup");
    const QNObjectHandle item = Control("item", 5, 20, -20, 100, 10);
    const QNObjectHandle under = Control("under", 6, 20, -100, 20, 10);
    const QNObjectHandle shared = Control("shared", 7, 200, -50, 20, 30);
    Right(item, shared);
    Below(item, under);
    Right(under, shared);
    CControlArranger arranger(Layer());
    arranger.Arrange();
    Drain();
    EXPECT_EQ(At(group), (Point{0, 0}));
    EXPECT_EQ(At(item), (Point{10, -10}));
    EXPECT_EQ(At(under), (Point{10, -30}));
    EXPECT_EQ(At(shared), (Point{40, -30}));  // right of "under", not of "item" at (120, -10)
    const CControlData* rg = Record(arranger, "group");
    ASSERT_NE(rg, nullptr);
    // The content reaches from the item's corner to 130 right (the first placement of "shared")
    // and 50 down (its last one): 130 + 20 by 50 + 20.
    EXPECT_EQ(rg->__fVisControlWidth, 150);
    EXPECT_EQ(rg->__fVisControlHeight, 70);
    // Every control is changed, placed and reset once.
    EXPECT_EQ(arranger.GetChanged().size(), 4u);
    EXPECT_EQ(std::set<CDBControl*>(arranger.GetChanged().begin(), arranger.GetChanged().end()).size(), 4u);
}

// Random link graphs without cycles, with random sizes and offsets, against a placement that
// walks every path: every control ends where that walk leaves it, and renumbering gives
// consecutive ids in the order of the ids that walk would give.
TEST_F(ArrangerTest, SharedTargetsArePlacedAndNumberedAsEveryPathWouldLeaveThem) {
    constexpr uint32_t kSeed = 7321;
    std::mt19937 random(kSeed);
    for (int n = 0; n < 40; ++n) {
        SCOPED_TRACE("case " + std::to_string(n) + " of seed " + std::to_string(kSeed));
        const int size = 2 + static_cast<int>(random() % 9);
        struct Node {
            double w, h;
            int hOff, vOff;
            int right = -1, below = -1;
            double x = 0, y = 0;
            int id = 0;
        };
        std::vector<Node> nodes(size);
        for (int i = 0; i < size; ++i) {
            Node& node = nodes[i];
            node.w = 10 + static_cast<double>(random() % 50);
            node.h = 5 + static_cast<double>(random() % 30);
            node.hOff = static_cast<int>(random() % 3) * 5;
            node.vOff = static_cast<int>(random() % 3) * 5;
        }
        for (int i = 0; i + 1 < size; ++i) {
            if (random() % 3) nodes[i].right = i + 1 + static_cast<int>(random() % (size - i - 1));
            if (random() % 3) nodes[i].below = i + 1 + static_cast<int>(random() % (size - i - 1));
        }
        // Built afresh for each run: a reset lets the host size the controls to their texts.
        std::vector<QNObjectHandle> objects;
        const auto build = [&] {
            for (QNObjectHandle object : ObjectsNamed("RavidiDorodurControl")) HX_DeleteObject(Callback(), object, true);
            Drain();
            objects.clear();
            for (int i = 0; i < size; ++i) {
                objects.push_back(Control("n" + std::to_string(i), 100 + i, 100.0 * i, -100.0 * i, nodes[i].w, nodes[i].h));
                SetText(objects.back(), "horzOffset", std::to_string(nodes[i].hOff));
                SetText(objects.back(), "vertOffset", std::to_string(nodes[i].vOff));
            }
            for (int i = 0; i < size; ++i) {
                if (nodes[i].right >= 0) Right(objects[i], objects[nodes[i].right]);
                if (nodes[i].below >= 0) Below(objects[i], objects[nodes[i].below]);
            }
        };
        // The walk of every path: a control, everything to its right, then what lies below.
        int next = 4;
        std::function<void(int)> walk = [&](int i) {
            Node& node = nodes[i];
            node.x += node.hOff;
            node.y -= node.vOff;
            node.id = next++;
            if (node.right >= 0) {
                nodes[node.right].x = node.x + node.w + 10;
                nodes[node.right].y = node.y;
                walk(node.right);
            }
            if (node.below >= 0) {
                nodes[node.below].x = node.x;
                nodes[node.below].y = node.y - node.h - 10;
                walk(node.below);
            }
        };
        walk(0);
        build();
        {
            CControlArranger arranger(Layer());
            arranger.Renumber(4);
            Drain();
        }
        std::vector<std::pair<int, int>> order;  // per-path id, control
        for (int i = 0; i < size; ++i)
            if (nodes[i].id != 0) order.emplace_back(nodes[i].id, i);
        std::sort(order.begin(), order.end());
        for (size_t k = 0; k < order.size(); ++k)
            EXPECT_EQ(Long(objects[order[k].second], "id"), static_cast<int32_t>(4 + k)) << "n" << order[k].second;
        build();
        {
            CControlArranger arranger(Layer());
            arranger.Arrange();
            Drain();
        }
        for (int i = 0; i < size; ++i) {
            if (nodes[i].id != 0) {
                EXPECT_EQ(At(objects[i]), (Point{nodes[i].x, nodes[i].y})) << "n" << i;
            }
        }
        if (HasFailure()) break;
    }
}

// A 10 x 10 grid linked right and down and a ring of 50 linked right to i + 1 and down to i + 2:
// each control is placed and numbered once, quickly.
TEST_F(ArrangerTest, GridAndRingAreArrangedAndRenumberedOnce) {
    for (const bool ring : {false, true}) {
        SCOPED_TRACE(ring ? "ring" : "grid");
        for (QNObjectHandle object : ObjectsNamed("RavidiDorodurControl")) HX_DeleteObject(Callback(), object, true);
        Drain();
        const int count = ring ? 50 : 100;
        std::vector<QNObjectHandle> objects;
        for (int i = 0; i < count; ++i)
            objects.push_back(Control("c" + std::to_string(i), 4 + i, 100.0 * (i % 10), -50.0 * (i / 10)));
        for (int i = 0; i < count; ++i) {
            if (ring) {
                Right(objects[i], objects[(i + 1) % count]);
                Below(objects[i], objects[(i + 2) % count]);
            } else {
                if (i % 10 < 9) Right(objects[i], objects[i + 1]);
                if (i < 90) Below(objects[i], objects[i + 10]);
            }
        }
        const auto start = std::chrono::steady_clock::now();
        CControlArranger arranger(Layer());
        arranger.Arrange();
        EXPECT_EQ(arranger.GetChanged().size(), static_cast<size_t>(count));
        arranger.Renumber(4);
        EXPECT_EQ(arranger.GetChanged().size(), static_cast<size_t>(count));
        Drain();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        std::set<int32_t> ids;
        for (QNObjectHandle object : objects) ids.insert(Long(object, "id"));
        EXPECT_EQ(ids.size(), static_cast<size_t>(count));
        EXPECT_EQ(*ids.begin(), 4);
        EXPECT_EQ(*ids.rbegin(), 3 + count);
        if (!ring) {
            // Every cell of the grid at its column and row.
            for (int i = 0; i < count; ++i) EXPECT_EQ(At(objects[i]), (Point{50.0 * (i % 10), -20.0 * (i / 10)})) << i;
        }
    }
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
