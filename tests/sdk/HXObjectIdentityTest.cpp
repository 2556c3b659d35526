// Object identity, auxiliary list and creation wrappers: every row through the generic check,
// then the rows with defaults of their own, the value-returning forms of selectors 82 and 102,
// the creators that append true and the walls whose width goes by address.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "HXRowCheck.h"
#include "HostFixture.h"
#include "sdk/HXObjectIdentity.h"

namespace {

// 38 wrappers with callers, 86 rows without (selectors 82 and 102 with two rows each).
static_assert(hxcheck::CountRows(hx::rows::ObjectIdentityRows{}) == 38 + 86);

// The fixture adds nothing to HostFixture. The tests rely on its Host() and Callback().
class HXObjectIdentityTest : public HostFixture {};

TEST_F(HXObjectIdentityTest, EveryRowFollowsTheConvention) { hxcheck::CheckRows(hx::rows::ObjectIdentityRows{}); }

// The loop expects the same results from a null callback and from the fixture's callback. The
// object handle is null in both passes.
TEST_F(HXObjectIdentityTest, RowsWithTheirOwnDefaults) {
    QNObjectHandle object = nullptr;
    for (HostCallbackPtr callback : {HostCallbackPtr(nullptr), Callback()}) {
        EXPECT_EQ(HX_GetSymbolDefinitionType(callback, object), -1);
        EXPECT_EQ(HX_GetObjectClass(callback, object), 0);
        EXPECT_EQ(HX_Selector138(callback, 0), 0x20202020) << "four blanks";
        EXPECT_EQ(HX_Selector520(callback, 0), -1);
        EXPECT_EQ(HX_Selector523(callback, 0), -1);
        EXPECT_EQ(HX_Selector526(callback, 0), -1);
        EXPECT_EQ(HX_Selector529(callback, 0), -1);
        EXPECT_EQ(HX_Selector532(callback, 0), -1);
        EXPECT_EQ(HX_Selector577(callback, 0), -1);
    }
}

// CheckValueForm requires the row's selector to be unserved on entry. It then checks, in order: no
// callback, an unserved selector, a host that reads but leaves the out double alone, a host that
// writes three times the input, and the plain form. At the end it removes the selector, so the
// next check starts unserved.
template <class PlainRow, class Plain, class Value>
void CheckValueForm(KorvaneSim::SimHost& host, Plain plain, Value value) {
    SCOPED_TRACE(PlainRow::kSelector);
    EXPECT_EQ(value(nullptr, 2.0), 0.0);
    EXPECT_EQ(value(host.Callback(), 2.0), 0.0) << "selector not served";

    // The write flag lets one installed host function first leave the out value untouched and then
    // write it, without installing it again.
    bool write = false;
    const double* seenIn = nullptr;
    host.Install<PlainRow>([&](const double* in, double* out) {
        seenIn = in;
        if (write) *out = *in * 3;
    });
    // 0.0 here shows that the value form presets its own out double to 0.0 before the call.
    EXPECT_EQ(value(host.Callback(), 2.0), 0.0) << "the host leaves the out double alone";
    ASSERT_NE(seenIn, nullptr);
    write = true;
    // With writing on, 2.0 × 3 gives 6.0.
    EXPECT_EQ(value(host.Callback(), 2.0), 6.0);

    double out = -1;
    plain(host.Callback(), 4.0, &out);
    // The plain form writes through the caller's pointer, so 4.0 × 3 replaces the preset -1 with
    // 12.0.
    EXPECT_EQ(out, 12.0) << "the plain form hands the host the caller's out pointer";
    host.Remove(PlainRow::kSelector);
}

TEST_F(HXObjectIdentityTest, ValueReturningFormsOf82And102) {
    CheckValueForm<hx::rows::Selector82Value>(Host(), HX_Selector82, HX_Selector82Value);
    CheckValueForm<hx::rows::Selector102Value>(Host(), HX_Selector102, HX_Selector102Value);
}

// Each creator's host function receives one trailing byte that the wrapper appends. The test
// collects these bytes and expects three 1s.
TEST_F(HXObjectIdentityTest, CreatorsAppendTrue) {
    using namespace hx::rows;
    auto made = reinterpret_cast<QNObjectHandle>(uintptr_t(0x7000));
    std::vector<uint8_t> last;
    Host().Install<CreateLocus3D>([&](const WorldPt3*, uint8_t t) {
        last.push_back(t);
        return made;
    });
    Host().Install<CreateCustomObject>([&](const unsigned char*, const WorldPt*, double, uint8_t t) {
        last.push_back(t);
        return made;
    });
    Host().Install<CreateCustomObjectPath>([&](const unsigned char*, QNObjectHandle, QNObjectHandle, uint8_t t) {
        last.push_back(t);
        return made;
    });
    // The name is a length-prefixed string, with a count byte of 4 followed by the four
    // characters.
    const unsigned char name[] = "\x04Door";
    const WorldPt3 p3{1, 2, 3};
    const WorldPt p{1, 2};
    EXPECT_EQ(HX_CreateLocus3D(Callback(), &p3), made);
    EXPECT_EQ(HX_CreateCustomObject(Callback(), name, &p, 90.0), made);
    EXPECT_EQ(HX_CreateCustomObjectPath(Callback(), name, made, nullptr), made);
    EXPECT_EQ(last, std::vector<uint8_t>(3, 1));
}

// The wall wrappers take the width by value and hand the host its address. The host dereferences
// it, and 0.25 and 0.5 come back in call order.
TEST_F(HXObjectIdentityTest, WallWidthGoesByAddress) {
    using namespace hx::rows;
    std::vector<double> widths;
    Host().Install<CreateWall>([&](const WorldPt*, const WorldPt*, const double* width) {
        widths.push_back(*width);
        return QNObjectHandle(nullptr);
    });
    Host().Install<CreateRoundWall>([&](const WorldPt*, const WorldPt*, const WorldPt*, const double* width) {
        widths.push_back(*width);
        return QNObjectHandle(nullptr);
    });
    const WorldPt a{0, 0}, b{0, 10}, c{5, 5};
    HX_CreateWall(Callback(), &a, &b, 0.25);
    HX_CreateRoundWall(Callback(), &a, &c, &b, 0.5);
    EXPECT_EQ(widths, (std::vector<double>{0.25, 0.5}));
}

}  // namespace
