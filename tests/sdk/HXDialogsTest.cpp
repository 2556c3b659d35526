// Dialog and control wrappers: every row through the generic row check, then the rows whose
// forms or defaults stand out (16-bit creation ids, choice indexes, host handles, -1 defaults).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "HXRowCheck.h"
#include "HostFixture.h"
#include "sdk/HXDialogs.h"

namespace {


// 96 named wrappers and 81 rows without a caller.
static_assert(hxcheck::CountRows(hx::rows::DialogRows{}) == 177);
// With every selector distinct, Host().Remove(c.selector) below withdraws exactly one row.
static_assert(hxcheck::SelectorsDistinct(hx::rows::DialogRows{}));

class HXDialogsTest : public HostFixture {};

// The generic check runs all 177 rows counted above.
TEST_F(HXDialogsTest, EveryRowFollowsTheConvention) { hxcheck::CheckRows(hx::rows::DialogRows{}); }

TEST_F(HXDialogsTest, GroupBoxAndTabIdsTravelAsLow16Bits) {
    std::vector<uint32_t> ids;
    // One lambda serves both group-box rows, since they share a signature.
    auto groupBox = [&](int32_t, uint16_t id, const TXString*, uint8_t) { ids.push_back(id); };
    Host().Install<hx::rows::CreateCheckBoxGroupBox>(groupBox);
    Host().Install<hx::rows::CreateRadioButtonGroupBox>(groupBox);
    Host().Install<hx::rows::CreateTabControl>([&](int32_t, uint16_t id) { ids.push_back(id); });
    Host().Install<hx::rows::AddTabPane>([&](int32_t, uint16_t tab, uint16_t pane) {
        ids.push_back(tab);
        ids.push_back(pane);
    });

    HX_CreateCheckBoxGroupBox(Callback(), 9, int16_t(-2), nullptr, 1);
    HX_CreateRadioButtonGroupBox(Callback(), 9, int16_t(0x7FFF), nullptr, 0);
    HX_CreateTabControl(Callback(), 9, int16_t(-1));
    HX_AddTabPane(Callback(), 9, int16_t(-1), int16_t(-32768));
    // Each int16_t reaches the host as its low 16 bits: -2 as 0xFFFE, -1 as 0xFFFF, -32768 as
    // 0x8000.
    EXPECT_EQ(ids, (std::vector<uint32_t>{0xFFFE, 0x7FFF, 0xFFFF, 0xFFFF, 0x8000}));
}

TEST_F(HXDialogsTest, ChoiceIndexesAreSixteenBit) {
    uint32_t seenIndex = 0;
    uint8_t seenSelected = 9;
    Host().Install<hx::rows::SetChoiceSelected>([&](int32_t, int32_t, uint16_t index, uint8_t selected) {
        seenIndex = index;
        seenSelected = selected;
    });
    // The host writes -1 into the 16-bit out value.
    Host().Install<hx::rows::GetSelectedChoiceIndex>([](int32_t, int32_t, int16_t* index) { *index = -1; });

    // Index 0xFFFF with false is how callers clear the selection.
    HX_SetChoiceSelected(Callback(), 3, 4, int16_t(-1), 0);
    EXPECT_EQ(seenIndex, 0xFFFFu);
    EXPECT_EQ(seenSelected, 0);

    // Preset to 5 so that -1 can only come from the host.
    int16_t selected = 5;
    HX_GetSelectedChoiceIndex(Callback(), 3, 4, &selected);
    EXPECT_EQ(selected, -1) << "the host's none comes back through the 16-bit out value";
}

TEST_F(HXDialogsTest, MissingHostAnswersTheRowDefaults) {
    // The cases mix integer and pointer results, so each call is widened to int64_t for one
    // comparison.
    struct Case {
        const char* name;
        int32_t selector;
        std::function<int64_t(HostCallbackPtr)> call;
        int64_t expected;
    };
    const std::vector<Case> cases = {
        {"CreateLayout", 579, [](HostCallbackPtr cb) { return HX_CreateLayout(cb, nullptr, 1, nullptr, nullptr); }, 0},
        {"CreateResizableLayout", 986,
         [](HostCallbackPtr cb) { return HX_CreateResizableLayout(cb, nullptr, 1, nullptr, nullptr, 1, 1); }, 0},
        {"VerifyLayout", 589, [](HostCallbackPtr cb) { return HX_VerifyLayout(cb, 12); }, 0},
        {"GetSelectedPane", 1048, [](HostCallbackPtr cb) { return HX_GetSelectedPane(cb, 12, 3); }, -1},
        {"GetThumbnailPopupItemCount", 818,
         [](HostCallbackPtr cb) { return HX_GetThumbnailPopupItemCount(cb, 12, 3); }, -1},
        {"GetThumbnailPopupItemIndex", 817,
         [](HostCallbackPtr cb) { return HX_GetThumbnailPopupItemIndex(cb, 12, 3, 77); }, 0},
        {"GetThumbnailPopupSelection", 820,
         [](HostCallbackPtr cb) { return HX_GetThumbnailPopupSelection(cb, 12, 3); }, 0},
        {"GetThumbnailPopupItem", 815, [](HostCallbackPtr cb) { return HX_GetThumbnailPopupItem(cb, 12, 3, 1); }, 0},
        {"GetDialogWindow", 1318,
         [](HostCallbackPtr cb) { return static_cast<int64_t>(HX_GetDialogWindow(cb, 12, 3, 0)); }, 0},
        {"AlertQuestion", 993,
         [](HostCallbackPtr cb) {
             // Every pointer argument is null, and the call still answers 0 without the host.
             return HX_AlertQuestion(cb, nullptr, nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr);
         },
         0},
        {"Selector810", 810, [](HostCallbackPtr cb) { return HX_Selector810(cb, 1, 2); }, -1},
        {"Selector894", 894, [](HostCallbackPtr cb) { return HX_Selector894(cb, 1, 2, 0, 0, 0); }, -1},
        {"Selector1224", 1224, [](HostCallbackPtr cb) { return HX_Selector1224(cb, 1); }, -1},
        {"Selector1236", 1236, [](HostCallbackPtr cb) { return HX_Selector1236(cb, 1, 2, 0); }, -1},
        {"Selector1352", 1352, [](HostCallbackPtr cb) { return HX_Selector1352(cb, 1, 2, 0, 3, 4); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The selector is removed before both calls: the null callback tests the no-host path, and
        // Callback() tests the missing-selector path.
        Host().Remove(c.selector);
        EXPECT_EQ(c.call(nullptr), c.expected);
        EXPECT_EQ(c.call(Callback()), c.expected);
    }
}

// Multi-line texts travel in host handles that the memory wrappers take as they come.
TEST_F(HXDialogsTest, MultilineTextsTravelInHostHandles) {
    // The handle comes from the host's memory rows, which this test leaves served.
    HXHandle text = HX_NewHandle(Callback(), 6);
    ASSERT_NE(text, nullptr);
    HXHandle given = nullptr;
    Host().Install<hx::rows::SetMultilineText>([&](int32_t, int32_t, HXHandle h) { given = h; });
    // The getter returns whatever handle the setter last stored.
    Host().Install<hx::rows::GetMultilineText>([&](int32_t, int32_t) { return given; });

    HX_SetMultilineText(Callback(), 12, 5, text);
    HXHandle back = HX_GetMultilineText(Callback(), 12, 5);
    EXPECT_EQ(back, text);
    uint64_t size = 0;
    // A size of 6 confirms the handle came back from the host untouched.
    HX_GetHandleSize(Callback(), back, &size);
    EXPECT_EQ(size, 6u);
    // The test disposes of the handle it created.
    HX_DisposeHandle(Callback(), back);

    // Once selector 840 is withdrawn, the getter answers nullptr instead of the stored handle.
    Host().Remove(840);
    EXPECT_EQ(HX_GetMultilineText(Callback(), 12, 5), nullptr);
}

}  // namespace
