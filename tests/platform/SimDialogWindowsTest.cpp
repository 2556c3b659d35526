// The windows of running dialogs and their pictures: placement, the host's drawing of items,
// snapshots and what they cost, and custom-control scroll data.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "HostFixture.h"
#include "SimDialogWindows.h"
#include "SimDialogs.h"
#include "sdk/HXDialogs.h"
#include "sdk/TXString.h"

namespace {

class SimDialogWindowsTest : public HostFixture {
protected:
    KorvaneSim::SimDialogs& Engine() { return KorvaneSim::GetDialogs(); }
    int32_t MakeLayout() {
        const TXString title("T"), ok("OK"), no("Cancel");
        return HX_CreateLayout(Callback(), &title, 0, &ok, &no);
    }
};

// Scrolling adds deltas to the stored origin in 64 bits, so the largest deltas clamp to the extent
// or to 0 instead of wrapping.
TEST_F(SimDialogWindowsTest, ScrollingClampsWithoutOverflow) {
    const int32_t d = MakeLayout();
    HX_CreateCustomControl(Callback(), d, 3, 40, 30);
    HX_SetCustomControlData(Callback(), d, 3, 100, 80, 50, 40, 10, 0, 0, 0);
    KorvaneSim::SimDialog& dialog = *Engine().Find(d);
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t dh, dv;
        int16_t h, v;
    };
    for (Case c : {Case{kMax, kMin, 100, 0}, Case{kMin, kMax, 0, 80}, Case{kMax, kMax, 100, 80}, Case{-30, -50, 70, 30}}) {
        SCOPED_TRACE(std::to_string(c.dh) + "," + std::to_string(c.dv));
        ASSERT_TRUE(KorvaneSim::ScrollItem(dialog, 3, c.dh, c.dv));
        int16_t h = 0, v = 0;
        HX_GetControlOrigin(Callback(), d, 3, &h, &v);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(v, c.v);
    }
}

}  // namespace
