#include <gtest/gtest.h>

#include "HXRowCheck.h"
#include "HostFixture.h"
#include "sdk/HXColorsClassesLayers.h"

namespace {


// 35 named wrappers and 124 rows without a caller.
static_assert(hxcheck::CountRows(hx::rows::ColorsClassesLayersRows{}) == 35 + 124);
static_assert(hxcheck::SelectorsDistinct(hx::rows::ColorsClassesLayersRows{}), "no selector of this group is shared");

class HXColorsClassesLayersTest : public HostFixture {};

TEST_F(HXColorsClassesLayersTest, EveryRow) { hxcheck::CheckRows(hx::rows::ColorsClassesLayersRows{}); }

// The defaults that callers test for: -1 for "no such class", the fixed integers of the rows
// without a caller. The same with no callback and with a host that lacks the selector.
TEST_F(HXColorsClassesLayersTest, MissingHostAnswersTheListedDefaults) {
    WithdrawAllSelectors();
    const unsigned char name[64] = {4, 'W', 'a', 'l', 'l'};
    for (HostCallbackPtr cb : {static_cast<HostCallbackPtr>(nullptr), Callback()}) {
        SCOPED_TRACE(cb ? "selector not served" : "null callback");
        EXPECT_EQ(HX_GetClassIndex(cb, name), -1);
        EXPECT_EQ(HX_NameToClassIndex(cb, name), 0);
        EXPECT_EQ(HX_ValidateClass(cb, 0), 0) << "every class refused";
        EXPECT_EQ(HX_GetDefaultClass(cb), -1);
        EXPECT_EQ(HX_QueryClassValue(cb), -1);
        EXPECT_EQ(HX_GetClassCount(cb), 0);
        EXPECT_EQ(HX_GetLayerByName(cb, name), nullptr);
        EXPECT_EQ(HX_GetLayerValueOne(cb, nullptr), int16_t(-1));
        EXPECT_EQ(HX_GetLayerValueTwo(cb, nullptr), int16_t(-1));
        EXPECT_EQ(HX_Selector453(cb, 0, 0, 0), 50331651);
        EXPECT_EQ(HX_Selector456(cb, 0, 0, 0, 0), 50331651);
        EXPECT_EQ(HX_Selector561(cb, 0), 1);
        EXPECT_EQ(HX_Selector576(cb, 0, 0, 0), -1);
        EXPECT_EQ(HX_Selector780(cb, 0), -1);
        EXPECT_EQ(HX_Selector1006(cb, 0, 0), 3);
        EXPECT_EQ(HX_Selector1032(cb, 0, 0, 0, 0), 3);
        EXPECT_EQ(HX_Selector1337(cb, 0, 0, 0), 3);
        EXPECT_EQ(HX_Selector1338(cb, 0, 0, 0), 3);
        EXPECT_EQ(HX_Selector1450(cb), -1);
    }
}

// The appended pointer is the one the caller handed the wrapper, not the current one.
TEST_F(HXColorsClassesLayersTest, AppendedCallbackIsTheWrappersOwn) {
    HostCallbackRecord other{&KorvaneSim::SimHost::Dispatch};
    HostCallbackPtr seen = nullptr;
    Host().Install<hx::rows::Selector1006>([&](uint64_t, uint64_t, HostCallbackPtr callback) -> int32_t {
        seen = callback;
        return 0;
    });
    ASSERT_EQ(gCurrentHostCallback, Callback());
    EXPECT_EQ(HX_Selector1006(&other, 1, 2), 0);
    EXPECT_EQ(seen, &other);
    EXPECT_EQ(gCurrentHostCallback, Callback());
}

}  // namespace
