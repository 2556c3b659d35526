// List browser wrappers: every row through the generic row check, the widths of row and column
// numbers, the second names of shared rows, and the values that stand out (mixed-width
// image values, colour reset, one-row selection, -1 defaults).
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "HXRowCheck.h"
#include "HostFixture.h"
#include "sdk/HXListBrowser.h"

namespace {

namespace rows = hx::rows;

// NoSharedSelector compares each selector of the first list with each selector of the second in a
// nested constexpr loop. It returns false at the first equal pair. Both packs must be non-empty,
// because an array initialised from an empty pack would have zero length and would not compile.
template <class... R, class... S>
constexpr bool NoSharedSelector(hx::RowList<R...>, hx::RowList<S...>) {
    constexpr int32_t a[] = {R::kSelector...};
    constexpr int32_t b[] = {S::kSelector...};
    for (int32_t x : a)
        for (int32_t y : b)
            if (x == y) return false;
    return true;
}

// 76 named wrappers; no selector twice, none shared with the dialog group.
static_assert(hxcheck::CountRows(rows::ListBrowserRows{}) == 76);
// Selectors must be unique within the group. The next assertion also rules out overlap with the
// dialog group, so any sharing has to happen through the aliases checked further down.
static_assert(hxcheck::SelectorsDistinct(rows::ListBrowserRows{}));
static_assert(NoSharedSelector(rows::ListBrowserRows{}, rows::DialogRows{}));

// HostArgsOf is only declared. It is used only inside decltype, where it turns a function
// pointer's parameter types into a tuple.
template <class R, class... A>
std::tuple<A...> HostArgsOf(R (*)(A...));
// HostArg<RowT, N> is the parameter with index N of the host function type that hx::HostFn gives
// for the row, so N = 2 is the third parameter.
template <class RowT, size_t N>
using HostArg = std::tuple_element_t<N, decltype(HostArgsOf(std::declval<hx::HostFn<RowT>>()))>;
// The && fold requires every listed row to have T as its third host parameter. A single mismatch
// makes the static_assert fail.
template <class T, class... R>
constexpr bool ThirdArgIs = (std::is_same_v<HostArg<R, 2>, T> && ...);

// Row and column numbers: 16-bit in the older selectors, 32-bit in the cell attribute ones.
static_assert(ThirdArgIs<uint16_t, rows::InsertListBrowserColumn, rows::GetListBrowserColumnWidth,
                         rows::SetListBrowserColumnType, rows::GetListBrowserColumnType,
                         rows::SetListBrowserColumnDisplayType, rows::GetListBrowserColumnDisplayType,
                         rows::SetListBrowserColumnAttribute, rows::GetListBrowserColumnAttribute,
                         rows::SetListBrowserColumnFlag, rows::GetListBrowserColumnFlag, rows::InsertListBrowserItem,
                         rows::DeleteListBrowserItem, rows::InsertListBrowserColumnDataItem,
                         rows::GetListBrowserColumnDataItemInfo, rows::GetNumListBrowserColumnDataItems,
                         rows::RemoveListBrowserColumnDataItem, rows::RemoveAllListBrowserColumnDataItems,
                         rows::FindListBrowserColumnDataItem, rows::FindListBrowserColumnItem,
                         rows::SetListBrowserItemInfo, rows::GetListBrowserItemInfo, rows::SetListBrowserItemState,
                         rows::SetListBrowserSelection, rows::IsListBrowserItemSelected, rows::SetListBrowserItemFlag,
                         rows::GetListBrowserItemFlag, rows::Selector914>);
// These rows take their row or column number as int32_t, so a value such as 70000 reaches the host
// without being cut to 16 bits.
static_assert(ThirdArgIs<int32_t, rows::SetListBrowserColumnOwnerDrawnType, rows::GetListBrowserColumnOwnerDrawnType,
                         rows::SetListBrowserColumnHeaderToolTip, rows::GetListBrowserColumnHeaderToolTip,
                         rows::SetListBrowserColumnHeaderJust, rows::GetListBrowserColumnHeaderJust,
                         rows::SetListBrowserColumnIntValue, rows::SendListBrowserColumnCommand,
                         rows::SetListBrowserItemUsingColumnDataItem, rows::GetListBrowserItemColumnDataItem,
                         rows::SetListBrowserItemFormatValue, rows::SetListBrowserItemFormatColor,
                         rows::GetListBrowserItemFormatByte, rows::SetListBrowserItemColorOne,
                         rows::GetListBrowserItemColorFour, rows::SetListBrowserItemGradientOrImageRefNumber,
                         rows::GetListBrowserItemGradientOrImageRefNumber, rows::TestListBrowserItemFlag,
                         rows::EnableListBrowserDropOnIndices>);

// The list browser control's own names for shared rows are the same wrapper objects.
static_assert(&HX_GetListBrowserColumnFlagTwo == &HX_GetListBrowserItemFlag);
// Comparing addresses in a constant expression shows that each second name is the same function as
// its row's wrapper, not a separate function that forwards to it.
static_assert(&HX_SetListBrowserColumnFlagTwo == &HX_SetListBrowserItemFlag);
static_assert(&HX_SendListBrowserColumnIndex == &HX_Selector914);
static_assert(&HX_GetListBrowserFlagSeven == &HX_Selector938);
static_assert(&HX_SetListBrowserFlagSeven == &HX_Selector939);
static_assert(&HX_SetListBrowserFlagSix == &HX_Selector1091);
static_assert(&HX_SetListBrowserFlagFive == &HX_Selector1094);

// The fixture adds nothing to HostFixture. Each test uses the inherited Host() to install or
// remove host functions and Callback() to reach them.
class HXListBrowserTest : public HostFixture {};

// The generic row check runs over all 76 rows of the group.
TEST_F(HXListBrowserTest, EveryRowFollowsTheConvention) { hxcheck::CheckRows(rows::ListBrowserRows{}); }

// Each installed lambda pushes a label of its own choosing and answers 1. The final vector
// comparison therefore checks that each second name reached the row it aliases, exactly once and
// in call order.
TEST_F(HXListBrowserTest, SecondNamesReachTheirSelectors) {
    std::vector<int32_t> seen;
    // Each lambda's parameter list must match the host signature of the row named in Install.
    Host().Install<rows::Selector914>([&](int32_t, int32_t, uint16_t) -> uint8_t { seen.push_back(914); return 1; });
    Host().Install<rows::GetListBrowserItemFlag>([&](int32_t, int32_t, uint16_t) -> uint8_t { seen.push_back(936); return 1; });
    Host().Install<rows::Selector938>([&](int32_t, int32_t) -> uint8_t { seen.push_back(938); return 1; });
    Host().Install<rows::Selector939>([&](int32_t, int32_t, uint8_t) { seen.push_back(939); });
    Host().Install<rows::SetListBrowserItemFlag>([&](int32_t, int32_t, uint16_t, uint8_t) { seen.push_back(942); });
    Host().Install<rows::Selector1091>([&](int32_t, int32_t, uint8_t) -> uint8_t { seen.push_back(1091); return 1; });
    Host().Install<rows::Selector1094>([&](int32_t, int32_t, uint8_t) -> uint8_t { seen.push_back(1094); return 1; });

    EXPECT_EQ(HX_SendListBrowserColumnIndex(Callback(), 1, 2, 3), 1);
    EXPECT_EQ(HX_GetListBrowserColumnFlagTwo(Callback(), 1, 2, 3), 1);
    EXPECT_EQ(HX_GetListBrowserFlagSeven(Callback(), 1, 2), 1);
    HX_SetListBrowserFlagSeven(Callback(), 1, 2, 1);
    HX_SetListBrowserColumnFlagTwo(Callback(), 1, 2, 3, 1);
    EXPECT_EQ(HX_SetListBrowserFlagSix(Callback(), 1, 2, 1), 1);
    EXPECT_EQ(HX_SetListBrowserFlagFive(Callback(), 1, 2, 1), 1);
    // A wrong alias would push a different label, and a missed call would shorten the vector, so
    // either breaks this equality.
    EXPECT_EQ(seen, (std::vector<int32_t>{914, 936, 938, 939, 942, 1091, 1094}));
}

TEST_F(HXListBrowserTest, DataItemImageValuesMixWidths) {
    uint16_t first = 0, second = 0;
    int32_t third = 0;
    Host().Install<rows::InsertListBrowserColumnDataItem>(
        [&](int32_t, int32_t, uint16_t, const TXString*, uint16_t a, uint16_t b, int32_t c) -> int16_t {
            first = a;
            second = b;
            third = c;
            return 4;
        });
    // -1 marks an image value that is not set.
    EXPECT_EQ(HX_InsertListBrowserColumnDataItem(Callback(), 12, 7, 0, nullptr, -1, -1, -1), 4);
    EXPECT_EQ(first, 0xFFFF);
    EXPECT_EQ(second, 0xFFFF);
    EXPECT_EQ(third, -1) << "the third image value is a full 32-bit value";

    // 70000 is above the 16-bit maximum of 65535. Getting it back intact shows that the reader's
    // out parameters are 32-bit on the host side as well.
    Host().Install<rows::GetListBrowserColumnDataItemInfo>(
        [](int32_t, int32_t, uint16_t, uint16_t, TXString*, int32_t* a, int32_t* b, int32_t* c) -> uint8_t {
            *a = 70000;
            *b = -1;
            *c = 3;
            return 1;
        });
    // The presets are -1, so slots 0 and 2 show a host write. Slot 1 is written -1 and cannot tell
    // a write from the preset.
    int32_t images[3] = {-1, -1, -1};
    EXPECT_EQ(HX_GetListBrowserColumnDataItemInfo(Callback(), 12, 7, 0, 1, nullptr, &images[0], &images[1], &images[2]),
              1);
    EXPECT_EQ(images[0], 70000) << "the reader gets all three as 32-bit values";
    EXPECT_EQ(images[1], -1);
    EXPECT_EQ(images[2], 3);
}

TEST_F(HXListBrowserTest, ColourResetAndOneRowSelectionPassUnchanged) {
    std::vector<int32_t> colour;
    Host().Install<rows::SetListBrowserItemColorOne>(
        [&](int32_t, int32_t, int32_t, int32_t, int32_t r, int32_t g, int32_t b) -> uint8_t {
            colour = {r, g, b};
            return 1;
        });
    // All three colour components are -1 here. The check shows that the wrapper does not clamp or
    // convert them.
    EXPECT_EQ(HX_SetListBrowserItemColorOne(Callback(), 12, 7, 2, 1, -1, -1, -1), 1);
    EXPECT_EQ(colour, (std::vector<int32_t>{-1, -1, -1}));

    // uint32_t holds both the uint16_t row numbers and the uint8_t flag without a narrowing
    // conversion in the braced list.
    std::vector<uint32_t> range;
    Host().Install<rows::SetListBrowserSelection>(
        [&](int32_t, int32_t, uint16_t first, uint16_t last, uint8_t selected) -> uint8_t {
            range = {first, last, selected};
            return 1;
        });
    // First and last are both 5, a range of one row, with selected 0. The host must see exactly 5,
    // 5, 0.
    EXPECT_EQ(HX_SetListBrowserSelection(Callback(), 12, 7, 5, 5, 0), 1);
    EXPECT_EQ(range, (std::vector<uint32_t>{5, 5, 0}));
}

TEST_F(HXListBrowserTest, MissingHostAnswersTheRowDefaults) {
    struct Case {
        const char* name;
        int32_t selector;
        // The call takes the callback as an argument, so the same wrapper call runs once with
        // nullptr and once through the fixture's host.
        std::function<int64_t(HostCallbackPtr)> call;
        // int64_t holds every tested return type, whether signed 16-bit, 32-bit or an unsigned
        // byte, so one field serves all cases.
        int64_t expected;
    };
    // The first ten cases expect -1. The last three (column type, column attribute and item
    // selection) expect 0.
    const std::vector<Case> cases = {
        {"InsertListBrowserColumn", 913,
         [](HostCallbackPtr cb) { return HX_InsertListBrowserColumn(cb, 1, 2, 0, nullptr, 80); }, -1},
        {"GetListBrowserColumnCount", 917, [](HostCallbackPtr cb) { return HX_GetListBrowserColumnCount(cb, 1, 2); },
         -1},
        {"InsertListBrowserItem", 918,
         [](HostCallbackPtr cb) { return HX_InsertListBrowserItem(cb, 1, 2, 0, nullptr); }, -1},
        {"GetListBrowserItemCount", 920, [](HostCallbackPtr cb) { return HX_GetListBrowserItemCount(cb, 1, 2); }, -1},
        {"InsertListBrowserColumnDataItem", 923,
         [](HostCallbackPtr cb) { return HX_InsertListBrowserColumnDataItem(cb, 1, 2, 0, nullptr, -1, -1, -1); }, -1},
        {"GetNumListBrowserColumnDataItems", 926,
         [](HostCallbackPtr cb) { return HX_GetNumListBrowserColumnDataItems(cb, 1, 2, 0); }, -1},
        {"QueryListBrowser", 933, [](HostCallbackPtr cb) { return HX_QueryListBrowser(cb, 1, 2, 1, 0, 0); }, -1},
        {"GetListBrowserColumnOwnerDrawnType", 996,
         [](HostCallbackPtr cb) { return HX_GetListBrowserColumnOwnerDrawnType(cb, 1, 2, 0); }, -1},
        {"GetListBrowserValue", 998, [](HostCallbackPtr cb) { return HX_GetListBrowserValue(cb, 1, 2); }, -1},
        {"GetListBrowserIntState", 1092, [](HostCallbackPtr cb) { return HX_GetListBrowserIntState(cb, 1, 2); }, -1},
        {"GetListBrowserColumnType", 932, [](HostCallbackPtr cb) { return HX_GetListBrowserColumnType(cb, 1, 2, 0); },
         0},
        {"GetListBrowserColumnAttribute", 946,
         [](HostCallbackPtr cb) { return HX_GetListBrowserColumnAttribute(cb, 1, 2, 0); }, 0},
        {"IsListBrowserItemSelected", 940, [](HostCallbackPtr cb) { return HX_IsListBrowserItemSelected(cb, 1, 2, 0); },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The selector is removed before either call. Without this, the fixture's callback could
        // reach a served selector and answer something other than the row default.
        Host().Remove(c.selector);
        // The null callback and the callback whose selector was removed must give the same
        // default.
        EXPECT_EQ(c.call(nullptr), c.expected);
        EXPECT_EQ(c.call(Callback()), c.expected);
    }
}

}  // namespace
