// The wrapper engine, on rows of its own so that every argument and result form is covered
// independently of the host's real selector tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "HostFixture.h"
#include "sdk/HXCall.h"

namespace {

// Five doubles, 40 bytes, passed to the host as a record copy.
struct Rec40 {
    double values[5];
};

using namespace hx;
// Row 1400 has every argument form at once. It answers -1 when not served and appends a true byte
// and the wrapper's callback after the listed arguments.
struct AllForms : Row<1400, Ret<int32_t, -1>,
                     Args<Pass<uint64_t>, Int16, Byte, Pass<double>, ByAddress<double>, Record<Rec40>, Pass<int32_t*>>,
                     Append<AppendTrue, AppendCallback>> {};
// Appends a false byte, which reaches the host as 0.
struct Unlock : Row<1401, RetNone, Args<Pass<uint64_t>>, Append<AppendFalse>> {};
// The default result is 0, as MissingSelectorAnswersDefaultAndKeepsPresets shows.
struct BoolResult : Row<1402, RetBool<>, Args<>> {};
struct Int16Result : Row<1403, Ret<int16_t>, Args<>> {};
// The default result is 2.0 whether the callback is null or the selector is missing.
struct DoubleResult : Row<1404, RetDouble<2>, Args<>> {};
struct PointerResult : Row<1405, Ret<void*>, Args<>> {};
struct OutOnly : Row<1406, RetNone, Args<Pass<int32_t*>>> {};
struct FourBlanks : Row<1407, Ret<uint32_t, 0x20202020u>, Args<>> {};

// Each wrapper is a constant object called like a function, with the callback as its first
// argument.
inline constexpr Wrapper<AllForms> HX_AllForms{};
inline constexpr Wrapper<Unlock> HX_Unlock{};
inline constexpr Wrapper<BoolResult> HX_BoolResult{};
inline constexpr Wrapper<Int16Result> HX_Int16Result{};
inline constexpr Wrapper<DoubleResult> HX_DoubleResult{};
inline constexpr Wrapper<PointerResult> HX_PointerResult{};
inline constexpr Wrapper<OutOnly> HX_OutOnly{};
inline constexpr Wrapper<FourBlanks> HX_FourBlanks{};

// The rows borrow selectors the host serves for real (wall components): here they are the
// test's alone, missing until a test installs its own.
class HXCallTest : public HostFixture {
protected:
    // The loop relies on rows 1400 to 1407 being numbered without gaps, so that each test starts
    // with none of them served.
    void SetUp() override {
        HostFixture::SetUp();
        for (int32_t selector = AllForms::kSelector; selector <= FourBlanks::kSelector; ++selector)
            Host().Remove(selector);
    }
};

TEST_F(HXCallTest, EveryArgumentArrivesInItsForm) {
    struct Seen {
        uint64_t handle;
        uint16_t small;
        uint8_t byte;
        double value;
        double byAddress;
        Rec40* copy;
        int32_t* out;
        uint8_t appended;
        HostCallbackPtr callback;
    } seen{};
    // The handler receives the arguments in row order, then the appended byte and callback. Int16
    // arrives as uint16_t and ByAddress as a pointer to const.
    Host().Install<AllForms>([&](uint64_t handle, uint16_t small, uint8_t byte, double value, const double* byAddress,
                                 Rec40* copy, int32_t* out, uint8_t appended, HostCallbackPtr callback) -> int32_t {
        seen = {handle, small, byte, value, *byAddress, copy, out, appended, callback};
        // Writing to the copy lets record.values[0] show whether the caller's record was touched.
        copy->values[0] = -99;  // the host scribbles on its copy
        *out = 42;
        return 7;
    });
    Rec40 record{{1, 2, 3, 4, 5}};
    int32_t out = -1;
    // int16_t(-1) is passed so the host side can show its 16 bits as 0xFFFF rather than a
    // sign-extended value.
    int32_t result = HX_AllForms(Callback(), 0xFFFFFFFF00000001ull, int16_t(-1), uint8_t(0x80), 1.25, 3.5, &record, &out);
    EXPECT_EQ(result, 7);
    EXPECT_EQ(seen.handle, 0xFFFFFFFF00000001ull);
    EXPECT_EQ(seen.small, 0xFFFF) << "16-bit values arrive zero-extended";
    EXPECT_EQ(seen.byte, 0x80);
    EXPECT_EQ(seen.value, 1.25);
    EXPECT_EQ(seen.byAddress, 3.5);
    EXPECT_NE(seen.copy, &record) << "records travel as a copy";
    EXPECT_EQ(record.values[0], 1) << "what the host does to the copy never reaches the caller";
    EXPECT_EQ(seen.out, &out);
    EXPECT_EQ(out, 42) << "out storage is written by the host";
    EXPECT_EQ(seen.appended, 1);
    EXPECT_EQ(seen.callback, Callback()) << "the wrapper appends its own callback pointer";
}

TEST_F(HXCallTest, AppendedFalseIsZero) {
    uint8_t seen = 9;
    Host().Install<Unlock>([&](uint64_t, uint8_t flag) { seen = flag; });
    HX_Unlock(Callback(), 5);
    EXPECT_EQ(seen, 0);
}

TEST_F(HXCallTest, NullCallbackAnswersDefaultWithoutAskingTheDispatcher) {
    int calls = 0;
    Host().Install<OutOnly>([&](int32_t*) { ++calls; });
    // Saved so the test can check that the null-callback path leaves the global current callback
    // as it was.
    HostCallbackPtr current = gCurrentHostCallback;
    int32_t out = -1;
    HX_OutOnly(nullptr, &out);
    // A null record pointer does no harm here, because nothing is dispatched.
    EXPECT_EQ(HX_AllForms(nullptr, 0, 0, 0, 0, 0, nullptr, &out), -1);
    EXPECT_EQ(HX_DoubleResult(nullptr), 2.0);
    EXPECT_EQ(HX_FourBlanks(nullptr), 0x20202020u);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(out, -1);
    // No dispatch was counted for 1406, although HX_OutOnly was called.
    EXPECT_EQ(Host().DispatchCount(1406), 0u);
    EXPECT_EQ(gCurrentHostCallback, current);
}

TEST_F(HXCallTest, MissingSelectorAnswersDefaultAndKeepsPresets) {
    int32_t out = 123;
    // The preset 123 in out survives a missing selector.
    HX_OutOnly(Callback(), &out);
    EXPECT_EQ(out, 123);
    EXPECT_EQ(HX_AllForms(Callback(), 0, 0, 0, 0, 0, nullptr, &out), -1);
    EXPECT_EQ(HX_BoolResult(Callback()), 0);
    EXPECT_EQ(HX_Int16Result(Callback()), 0);
    EXPECT_EQ(HX_DoubleResult(Callback()), 2.0);
    EXPECT_EQ(HX_PointerResult(Callback()), nullptr);
    EXPECT_EQ(HX_FourBlanks(Callback()), 0x20202020u);
    // Unlike the null-callback case, a real callback asks the dispatcher even when the selector is
    // missing.
    EXPECT_EQ(Host().DispatchCount(1406), 1u) << "the dispatcher was asked";
}

TEST_F(HXCallTest, ResultsComeBackUnchanged) {
    Host().Install<BoolResult>([] { return uint8_t(2); });
    Host().Install<Int16Result>([] { return int16_t(-2); });
    // EXPECT_EQ would accept +0.0 as well, so signbit is what proves the sign came through.
    Host().Install<DoubleResult>([] { return -0.0; });
    EXPECT_EQ(HX_BoolResult(Callback()), 2) << "booleans are not normalised";
    EXPECT_EQ(HX_Int16Result(Callback()), -2);
    EXPECT_TRUE(std::signbit(HX_DoubleResult(Callback())));
}

TEST_F(HXCallTest, CurrentCallbackIsRestoredAfterReentry) {
    // A second record with the same dispatch function, standing for the callback that the nested
    // entry makes current.
    HostCallbackRecord other{&KorvaneSim::SimHost::Dispatch};
    int depth = 0;
    Host().Install<OutOnly>([&](int32_t* out) {
        // The host re-enters the module, whose entry makes another callback current, and the
        // module calls the host again from inside.
        SetCurrentHostCallback(&other);
        // depth stops the recursion after one nested call.
        if (++depth == 1) HX_OutOnly(&other, out);
        SetCurrentHostCallback(nullptr);
    });
    SetCurrentHostCallback(Callback());
    int32_t out = 0;
    HX_OutOnly(Callback(), &out);
    EXPECT_EQ(depth, 2);
    // The handler left nullptr current, so seeing Callback() again shows that the outer wrapper
    // restores the callback it found.
    EXPECT_EQ(gCurrentHostCallback, Callback());
}

TEST_F(HXCallTest, DispatcherIsAskedOnEveryCall) {
    int first = 0, second = 0;
    // The handler is replaced between the two calls; the second call reaching only the new one is
    // what rules out caching.
    Host().Install<BoolResult>([&] { return uint8_t(++first); });
    HX_BoolResult(Callback());
    Host().Install<BoolResult>([&] { return uint8_t(++second); });
    HX_BoolResult(Callback());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1) << "no wrapper caches a host function";
}

}  // namespace
