#include <gtest/gtest.h>

#include <cstring>

#include "HXRowCheck.h"
#include "HostFixture.h"
#include "sdk/HXObjectOperations.h"

namespace {


// 48 named wrappers and 67 rows without a caller.
static_assert(hxcheck::CountRows(hx::rows::ObjectOperationsRows{}) == 48 + 67);
static_assert(hxcheck::SelectorsDistinct(hx::rows::ObjectOperationsRows{}), "no selector of this group is shared");

QNObjectHandle FakeObject(uintptr_t n) { return reinterpret_cast<QNObjectHandle>(n); }

class HXObjectOperationsTest : public HostFixture {};

TEST_F(HXObjectOperationsTest, EveryRow) { hxcheck::CheckRows(hx::rows::ObjectOperationsRows{}); }

// Without a host: null conversions, -3 from the conversion checks (its low 16 bits are not 0,
// which stops a conversion loop), object variables false with the caller's tag 7 kept.
TEST_F(HXObjectOperationsTest, MissingHostAnswersTheListedDefaults) {
    WithdrawAllSelectors();
    for (HostCallbackPtr cb : {static_cast<HostCallbackPtr>(nullptr), Callback()}) {
        SCOPED_TRACE(cb ? "selector not served" : "null callback");
        EXPECT_EQ(HX_ConvertToMesh(cb, FakeObject(0x40), 0), nullptr);
        EXPECT_EQ(HX_CheckConvertedObject(cb, FakeObject(0x40)), -3);
        EXPECT_EQ(HX_Selector306(cb, 0x40), -3);
        EXPECT_EQ(HX_DuplicateObject(cb, FakeObject(0x40)), nullptr);

        HXValueBlock value{};
        value.tag = kValueBlockReadPreset;
        EXPECT_EQ(HX_GetObjectVariable(cb, FakeObject(0x40), 154, &value), 0);
        EXPECT_EQ(value.tag, kValueBlockReadPreset);

        int16_t count = 0;
        EXPECT_EQ(HX_GetNumberOfComponents(cb, FakeObject(0x40), &count), 0);
        EXPECT_EQ(count, 0);
    }
}

// The host receives the address of the caller's handle field and may replace the handle there.
TEST_F(HXObjectOperationsTest, RotationMayReplaceTheCallersHandle) {
    WorldPt seenCentre{};
    double seenAngle = 0;
    Host().Install<hx::rows::RotateObject>([&](QNObjectHandle* object, const WorldPt* centre, double angle) {
        seenCentre = *centre;
        seenAngle = angle;
        *object = FakeObject(0x200);
    });
    QNObjectHandle handle = FakeObject(0x100);
    const WorldPt centre{2.0, 3.0};
    HX_RotateObject(Callback(), &handle, &centre, 45.0);
    EXPECT_EQ(handle, FakeObject(0x200));
    EXPECT_EQ(seenCentre.y, 2.0);
    EXPECT_EQ(seenCentre.x, 3.0);
    EXPECT_EQ(seenAngle, 45.0);
}

// An object variable written and read back through a host that keeps it: the tag chosen by the
// writer comes back with the payload, and both calls carry the appended true.
TEST_F(HXObjectOperationsTest, ObjectVariableRoundTrip) {
    HXValueBlock stored{};
    stored.tag = -1;
    int appendedTrue = 0;
    Host().Install<hx::rows::SetObjectVariable>(
        [&](QNObjectHandle, uint16_t variable, const HXValueBlock* value, uint8_t flag) -> uint8_t {
            appendedTrue += flag == 1;
            if (variable != 151) return 0;
            stored = *value;
            return 1;
        });
    Host().Install<hx::rows::GetObjectVariable>(
        [&](QNObjectHandle, uint16_t variable, HXValueBlock* value, uint8_t flag) -> uint8_t {
            appendedTrue += flag == 1;
            if (variable != 151) return 0;
            *value = stored;
            return 1;
        });
    HXValueBlock write{};
    const double scale = 48.0;
    std::memcpy(write.payload, &scale, sizeof scale);
    write.tag = 3;
    EXPECT_NE(HX_SetObjectVariable(Callback(), FakeObject(0x40), 151, &write), 0);

    HXValueBlock read{};
    read.tag = kValueBlockReadPreset;
    EXPECT_NE(HX_GetObjectVariable(Callback(), FakeObject(0x40), 151, &read), 0);
    ASSERT_EQ(read.tag, 3);
    double back = 0;
    std::memcpy(&back, read.payload, sizeof back);
    EXPECT_EQ(back, 48.0);
    EXPECT_EQ(appendedTrue, 2);
}

}  // namespace
