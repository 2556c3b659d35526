#include <gtest/gtest.h>

#include <vector>

#include "HXRowCheck.h"
#include "HostFixture.h"
#include "sdk/HXModeBarTools.h"

namespace {


// 35 named wrappers and 39 rows without a caller.
static_assert(hxcheck::CountRows(hx::rows::ModeBarToolsRows{}) == 35 + 39);
static_assert(hxcheck::SelectorsDistinct(hx::rows::ModeBarToolsRows{}), "no selector of this group is shared");

class HXModeBarToolsTest : public HostFixture {};

TEST_F(HXModeBarToolsTest, EveryRow) { hxcheck::CheckRows(hx::rows::ModeBarToolsRows{}); }

// Without a host the count and the status queries are -1, so no index equals the count and no
// status reads as 0; point reads answer false and leave the undefined preset in place.
TEST_F(HXModeBarToolsTest, MissingHostLeavesNothingUsable) {
    // The host serves the tool points and two status queries for tool runs; this host does not.
    for (int32_t selector : {621, 622, 623, 626, 631, 644, 649}) Host().Remove(selector);
    for (HostCallbackPtr cb : {static_cast<HostCallbackPtr>(nullptr), Callback()}) {
        SCOPED_TRACE(cb ? "selector not served" : "null callback");
        EXPECT_EQ(HX_GetToolPointCount(cb), -1);
        for (int32_t status : {HX_GetToolStatusOne(cb), HX_GetToolStatusTwo(cb), HX_GetToolStatusThree(cb),
                               HX_GetToolStatusFour(cb), HX_GetToolStatusFive(cb)})
            EXPECT_EQ(status, -1);
        EXPECT_EQ(HX_GetModeValue(cb, 1), 0);
        WorldPt point{1e100, 1e100};
        WorldPt3 point3{1e100, 1e100, 1e100};
        EXPECT_EQ(HX_GetToolPoint(cb, 0, &point), 0);
        EXPECT_EQ(HX_GetToolCurrentPoint(cb, &point), 0);
        EXPECT_EQ(HX_GetToolPoint3D(cb, 0, &point3), 0);
        EXPECT_EQ(HX_GetToolCurrentPoint3D(cb, &point3), 0);
        EXPECT_EQ(point.x, 1e100);
        EXPECT_EQ(point.y, 1e100);
        EXPECT_EQ(point3.z, 1e100);
    }
}

// Host functions that answer their own selector, installed by number rather than through a row.
template <int32_t Sel>
int32_t StatusAnswer() {
    return Sel;
}
template <int32_t Sel>
uint64_t InfoAnswer() {
    return Sel;
}

// The providers' queries map to selectors out of numeric order; each must reach its own.
TEST_F(HXModeBarToolsTest, QueriesReachTheirSelectorsInProviderOrder) {
    Host().InstallRaw(644, reinterpret_cast<HostFunction>(&StatusAnswer<644>));
    Host().InstallRaw(645, reinterpret_cast<HostFunction>(&StatusAnswer<645>));
    Host().InstallRaw(647, reinterpret_cast<HostFunction>(&StatusAnswer<647>));
    Host().InstallRaw(648, reinterpret_cast<HostFunction>(&StatusAnswer<648>));
    Host().InstallRaw(649, reinterpret_cast<HostFunction>(&StatusAnswer<649>));
    Host().InstallRaw(650, reinterpret_cast<HostFunction>(&InfoAnswer<650>));
    Host().InstallRaw(651, reinterpret_cast<HostFunction>(&InfoAnswer<651>));
    Host().InstallRaw(652, reinterpret_cast<HostFunction>(&InfoAnswer<652>));
    const std::vector<int32_t> status{HX_GetToolStatusOne(Callback()), HX_GetToolStatusTwo(Callback()),
                                      HX_GetToolStatusThree(Callback()), HX_GetToolStatusFour(Callback()),
                                      HX_GetToolStatusFive(Callback())};
    EXPECT_EQ(status, (std::vector<int32_t>{644, 645, 648, 649, 647}));
    const std::vector<uint64_t> info{HX_GetToolDrawInfoOne(Callback()), HX_GetToolDrawInfoTwo(Callback()),
                                     HX_GetToolDrawInfoThree(Callback())};
    EXPECT_EQ(info, (std::vector<uint64_t>{652, 650, 651}));
}

}  // namespace
