#include <gtest/gtest.h>

#include <vector>

#include "HXRowCheck.h"
#include "HostFixture.h"
#include "sdk/HXWallsWorksheets.h"
#include "sdk/TXString.h"

namespace {


// 12 named wrappers and 121 rows without a caller.
static_assert(hxcheck::CountRows(hx::rows::WallWorksheetRows{}) == 12 + 121);
static_assert(hxcheck::SelectorsDistinct(hx::rows::WallWorksheetRows{}), "no selector of this group is shared");

class HXWallsWorksheetsTest : public HostFixture {};

TEST_F(HXWallsWorksheetsTest, EveryRow) { hxcheck::CheckRows(hx::rows::WallWorksheetRows{}); }

// Without a host a break added has no index, reads leave the caller's presets, and the rows
// without a caller answer their fixed defaults.
TEST_F(HXWallsWorksheetsTest, MissingHostAnswersTheListedDefaults) {
    const QNObjectHandle wall = reinterpret_cast<QNObjectHandle>(uintptr_t(0x1000));
    for (HostCallbackPtr cb : {static_cast<HostCallbackPtr>(nullptr), Callback()}) {
        SCOPED_TRACE(cb ? "selector not served" : "null callback");
        EXPECT_EQ(HX_AddWallBreak(cb, wall, 12.5, 1, nullptr), -1);
        double heights[4] = {1, 2, 3, 4};
        HX_GetWallHeights(cb, wall, &heights[0], &heights[1], &heights[2], &heights[3]);
        EXPECT_EQ(heights[3], 4);
        int16_t rows = 5, columns = 6;
        HX_GetWorksheetRowColumnCount(cb, wall, &rows, &columns);
        EXPECT_EQ(rows, 5);
        EXPECT_EQ(columns, 6);

        for (int32_t result : {HX_Selector443(cb, 0), HX_Selector444(cb), HX_Selector448(cb, 0, 0, 0),
                               HX_Selector451(cb, 0, 0), HX_Selector1201(cb, 0, 0, 0, 0)})
            EXPECT_EQ(result, -1);
        EXPECT_EQ(HX_Selector1305(cb, 0), 0.0);
    }
}

// The enumeration protocol: the host calls the module's function once per break with the
// break's index, offset, kind and data and the context the module handed over, and receives the
// wrapper's own callback pointer last. A wall without breaks calls nothing.
struct Break {
    int32_t index;
    double offset;
    int32_t kind;
    void* data;
};

uint8_t Collect(uint64_t, int32_t index, double offset, int32_t kind, void* data, uint64_t, void* context) {
    static_cast<std::vector<Break>*>(context)->push_back({index, offset, kind, data});
    return 0;
}

TEST_F(HXWallsWorksheetsTest, ForEachWallBreakCallsBackPerBreak) {
    int kindData[4] = {};
    std::vector<Break> walls[2] = {{}, {{0, 10.0, 1, &kindData[0]}, {1, 20.5, 4, &kindData[3]}}};
    HostCallbackPtr appended = nullptr;
    Host().Install<hx::rows::ForEachWallBreak>(
        [&](QNObjectHandle wall, HXWallBreakCallback fn, void* context, HostCallbackPtr callback) {
            appended = callback;
            for (const Break& b : walls[reinterpret_cast<uintptr_t>(wall)])
                fn(0xDEAD, b.index, b.offset, b.kind, b.data, 0xBEEF, context);
        });
    for (uintptr_t wall : {0u, 1u}) {
        SCOPED_TRACE(wall ? "two breaks" : "no breaks");
        std::vector<Break> seen;
        HX_ForEachWallBreak(Callback(), reinterpret_cast<QNObjectHandle>(wall), &Collect, &seen);
        ASSERT_EQ(seen.size(), walls[wall].size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].index, walls[wall][i].index);
            EXPECT_EQ(seen[i].offset, walls[wall][i].offset);
            EXPECT_EQ(seen[i].kind, walls[wall][i].kind);
            EXPECT_EQ(seen[i].data, walls[wall][i].data);
        }
        EXPECT_EQ(appended, Callback());
    }
}

// A cell crosses as the caller's record, row first; the text comes back in the caller's string.
TEST_F(HXWallsWorksheetsTest, WorksheetCellIsRowThenColumn) {
    Host().Install<hx::rows::GetWorksheetCellString>([](QNObjectHandle, const HXWorksheetCell* cell, TXString* text) {
        const int16_t* fields = reinterpret_cast<const int16_t*>(cell);
        *text = fields[0] == 3 && fields[1] == 7 ? "Walls" : "wrong cell";
    });
    TXString text(size_t(30));
    const HXWorksheetCell cell{3, 7};
    HX_GetWorksheetCellString(Callback(), nullptr, &cell, &text);
    EXPECT_STREQ(text.GetCharPtr(), "Walls");
}

}  // namespace
