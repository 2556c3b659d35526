// Class attribute and document setting wrappers: every row through the generic check, then the
// rows with defaults of their own and the program variables with their appended constant.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "HXRowCheck.h"
#include "HostFixture.h"
#include "sdk/HXClassAttributes.h"

namespace {

// 18 wrappers with callers, 89 rows without.
static_assert(hxcheck::CountRows(hx::rows::ClassAttributeRows{}) == 18 + 89);

class HXClassAttributesTest : public HostFixture {};

TEST_F(HXClassAttributesTest, EveryRowFollowsTheConvention) { hxcheck::CheckRows(hx::rows::ClassAttributeRows{}); }

TEST_F(HXClassAttributesTest, RowsWithTheirOwnDefaults) {
    WithdrawAllSelectors();
    // Null callback and a host without the selector answer alike.
    for (HostCallbackPtr callback : {HostCallbackPtr(nullptr), Callback()}) {
        EXPECT_EQ(HX_GetClassOption(callback, 3), 999);
        EXPECT_EQ(HX_Selector519(callback, 0), -1);
        EXPECT_EQ(HX_Selector540(callback, 0), -1);
    }
}

TEST_F(HXClassAttributesTest, ProgramVariablesTravelInTheirOwnType) {
    // The host keeps each variable in its own size: 16 a byte, 506 a 16-bit value, 152 a double.
    std::map<uint16_t, std::vector<uint8_t>> variables;
    auto put = [&](uint16_t index, const void* value, size_t size) {
        variables[index].assign(static_cast<const uint8_t*>(value), static_cast<const uint8_t*>(value) + size);
    };
    const uint8_t swapBlackWhite = 1;
    const int16_t v506 = -2;
    const double unitFactor = 25.4;
    put(16, &swapBlackWhite, 1);
    put(506, &v506, 2);
    put(152, &unitFactor, 8);
    std::vector<uint8_t> appended;
    Host().Install<hx::rows::GetProgramVariable>([&](uint16_t index, void* out, uint8_t last) -> uint8_t {
        appended.push_back(last);
        auto it = variables.find(index);
        if (it == variables.end()) return 0;
        std::memcpy(out, it->second.data(), it->second.size());
        return 1;
    });
    Host().Install<hx::rows::SetProgramVariable>([&](uint16_t index, const void* value, uint8_t last) -> uint8_t {
        appended.push_back(last);
        auto it = variables.find(index);
        if (it == variables.end()) return 0;
        std::memcpy(it->second.data(), value, it->second.size());
        return 1;
    });

    double factor = 0;
    EXPECT_EQ(HX_GetProgramVariable(Callback(), 152, &factor), 1);
    EXPECT_EQ(factor, 25.4);
    uint8_t swap = 0;
    EXPECT_EQ(HX_GetProgramVariable(Callback(), 16, &swap), 1);
    EXPECT_EQ(swap, 1);

    const int16_t newValue = 0x1234;
    EXPECT_EQ(HX_SetProgramVariable(Callback(), 506, &newValue), 1);
    int16_t readBack = 0;
    EXPECT_EQ(HX_GetProgramVariable(Callback(), 506, &readBack), 1);
    EXPECT_EQ(readBack, 0x1234);

    double untouched = 1.0;
    EXPECT_EQ(HX_GetProgramVariable(Callback(), 999, &untouched), 0);
    EXPECT_EQ(untouched, 1.0);

    EXPECT_EQ(appended, std::vector<uint8_t>(appended.size(), 1)) << "the wrappers append true";
    EXPECT_EQ(appended.size(), 5u);
}

}  // namespace
