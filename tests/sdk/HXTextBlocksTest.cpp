#include <gtest/gtest.h>

#include <cstring>

#include "HXRowCheck.h"
#include "HostFixture.h"
#include "SimDrawing.h"
#include "sdk/HXTextBlocks.h"
#include "sdk/TXString.h"

namespace {


// 26 named wrappers and 2 rows without a caller.
static_assert(hxcheck::CountRows(hx::rows::TextBlockRows{}) == 26 + 2);
static_assert(hxcheck::SelectorsDistinct(hx::rows::TextBlockRows{}), "no selector of this group is shared");

class HXTextBlocksTest : public HostFixture {};

TEST_F(HXTextBlocksTest, EveryRow) { hxcheck::CheckRows(hx::rows::TextBlockRows{}); }

// Without a host: creation fails, the block is empty, insertion and the flag reads answer
// false, and every out value (the size of 374 included) keeps the caller's preset.
TEST_F(HXTextBlocksTest, MissingHostLeavesThePresets) {
    WithdrawAllSelectors();
    const QNObjectHandle block = reinterpret_cast<QNObjectHandle>(uintptr_t(0x1000));
    const WorldPt origin{0, 0};
    for (HostCallbackPtr cb : {static_cast<HostCallbackPtr>(nullptr), Callback()}) {
        SCOPED_TRACE(cb ? "selector not served" : "null callback");
        EXPECT_EQ(HX_CreateTextBlock(cb, nullptr, &origin, 0, 0.0), nullptr);
        EXPECT_EQ(HX_GetTextLength(cb, block), 0);
        EXPECT_EQ(HX_InsertText(cb, block, 0, "abc", 3), 0);

        char buffer[4] = {'x', 'x', 'x', 'x'};
        int32_t size = sizeof buffer;
        EXPECT_EQ(HX_GetText(cb, block, buffer, &size), 0);
        EXPECT_EQ(size, 4);
        EXPECT_EQ(std::memcmp(buffer, "xxxx", 4), 0);

        uint8_t flag = 7;
        EXPECT_EQ(HX_GetTextBlockFlag(cb, block, &flag), 0);
        EXPECT_EQ(flag, 7);
        double two = 1.5;
        EXPECT_EQ(HX_GetTextBlockValueTwo(cb, block, &two), 0);
        EXPECT_EQ(two, 1.5);
        int16_t mode = 2;
        HX_GetTextWidthMode(cb, block, nullptr, &mode);
        EXPECT_EQ(mode, 2);
    }
}

// The size of 374 goes both ways through the caller's integer: the host reads the room it was
// given and answers how many bytes it wrote.
TEST_F(HXTextBlocksTest, GetTextSizeIsInAndOut) {
    int32_t roomSeen = -1;
    Host().Install<hx::rows::GetText>([&](QNObjectHandle, char* chars, int32_t* size) -> uint8_t {
        roomSeen = *size;
        std::memcpy(chars, "Hi", 2);
        *size = 2;
        return 1;
    });
    char buffer[7] = {};
    int32_t size = sizeof buffer;
    EXPECT_EQ(HX_GetText(Callback(), nullptr, buffer, &size), 1);
    EXPECT_EQ(roomSeen, 7);
    EXPECT_EQ(size, 2);
    EXPECT_STREQ(buffer, "Hi");
}

// The character under a point is found by the measure the host draws the block with: a point
// just inside each character's drawn extent answers that character, and points before or past the
// text the first or the last.
TEST_F(HXTextBlocksTest, TheCharacterAtAPointIsWhereTheHostDrawsIt) {
    WorldPt origin{};
    origin.x = 10;
    const TXString text("Wide MMM and narrow iii");
    const QNObjectHandle block = HX_CreateTextBlock(Callback(), &text, &origin, 0, 0.0);
    ASSERT_NE(block, nullptr);
    const std::string bytes = "Wide MMM and narrow iii";
    for (size_t i = 0; i < bytes.size(); ++i) {
        SCOPED_TRACE(i);
        const double start = KorvaneSim::TextBlockWidth(bytes.substr(0, i), 12);
        const double end = KorvaneSim::TextBlockWidth(bytes.substr(0, i + 1), 12);
        WorldPt inside{};
        inside.x = origin.x + (start + end) / 2;
        EXPECT_EQ(HX_GetCharIndexAtPoint(Callback(), block, &inside), static_cast<int32_t>(i));
    }
    WorldPt before{}, past{};
    before.x = origin.x - 5;
    past.x = origin.x + 1000;
    EXPECT_EQ(HX_GetCharIndexAtPoint(Callback(), block, &before), 0);
    EXPECT_EQ(HX_GetCharIndexAtPoint(Callback(), block, &past), static_cast<int32_t>(bytes.size() - 1));
}

}  // namespace
