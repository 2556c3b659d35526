// The window stand-in's children: found by id and listed oldest first through the parent's own
// index, kept right as windows go, change their id and hand their handles on.
#include <gtest/gtest.h>

#include <vector>

#include "win/Window.h"
#include "win/WindowStandIn.h"

namespace {

using namespace Win;

class WindowStandInTest : public ::testing::Test {
protected:
    void SetUp() override { StandIn::Reset(); }
    void TearDown() override { StandIn::Reset(); }
    static HWND Make(HWND parent, int32_t id) {
        return StandIn::CreateStandInWindow(parent, id, RECT{0, 0, 10, 10}, nullptr);
    }
};

TEST_F(WindowStandInTest, ChildrenAreFoundByIdAndListedOldestFirst) {
    const HWND dialog = Make(nullptr, 0);
    const HWND a = Make(dialog, 5), b = Make(dialog, 7), c = Make(dialog, 5);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(GetDlgItem(dialog, 5), a);  // the oldest of an id
    EXPECT_EQ(GetDlgItem(dialog, 7), b);
    EXPECT_EQ(GetDlgItem(dialog, 6), nullptr);
    EXPECT_EQ(StandIn::ChildWindows(dialog), (std::vector<HWND>{a, b, c}));

    // A destroyed child leaves both; its handle goes to the next window, the youngest child.
    DestroyWindow(a);
    EXPECT_EQ(GetDlgItem(dialog, 5), c);
    const HWND d = Make(dialog, 1);
    EXPECT_EQ(d, a);
    EXPECT_EQ(StandIn::ChildWindows(dialog), (std::vector<HWND>{b, c, d}));

    // A new id is found and the old one no more.
    SetWindowLongPtrW(b, GWLP_ID, 9);
    EXPECT_EQ(GetDlgItem(dialog, 7), nullptr);
    EXPECT_EQ(GetDlgItem(dialog, 9), b);

    // A parent takes its children with it.
    const HWND grandchild = Make(c, 3);
    ASSERT_TRUE(grandchild);
    DestroyWindow(dialog);
    EXPECT_EQ(StandIn::LiveWindows(), 0u);
    EXPECT_FALSE(IsWindow(grandchild));
}

// A dialog of thousands of items: each look-up and the dialog's end cost what one item does.
TEST_F(WindowStandInTest, ManyChildrenAreFoundAndDestroyedEachOnce) {
    const HWND dialog = Make(nullptr, 0);
    std::vector<HWND> items;
    for (int32_t id = 1; id <= 3000; ++id) items.push_back(Make(dialog, id));
    for (int32_t id = 1; id <= 3000; ++id) ASSERT_EQ(GetDlgItem(dialog, id), items[static_cast<size_t>(id - 1)]);
    EXPECT_EQ(StandIn::ChildWindows(dialog).size(), 3000u);
    DestroyWindow(dialog);
    EXPECT_EQ(StandIn::LiveWindows(), 0u);
}

}  // namespace
