/*
 * These tests run the memory wrappers against the simulated host. They cover a text round trip
 * through a handle grown by one byte for a terminator, the lock states passed by the lock and
 * unlock forms, the null or unchanged results when there is no callback or when selector 503 is
 * removed, and a pointer block that is allocated, filled and disposed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "HostFixture.h"
#include "sdk/HXMemory.h"

namespace {

class HXMemoryTest : public HostFixture {};

// A text of length n travels through a handle of n + 1 bytes and comes back terminated.
TEST_F(HXMemoryTest, TextThroughAHandle) {
    const char text[] = "multi\nline";
    const uint64_t n = sizeof text - 1;
    HXHandle handle = HX_NewHandle(Callback(), n + 1);
    ASSERT_NE(handle, nullptr);
    HX_LockHandle(Callback(), handle);
    std::memcpy(*handle, text, n + 1);
    HX_UnlockHandle(Callback(), handle);

    uint64_t size = 0;
    HX_GetHandleSize(Callback(), handle, &size);
    ASSERT_EQ(size, n + 1);
    // The handle size is 11 (10 characters plus the copied terminator). It grows to 12, and index
    // 11 gets a second zero, while STREQ stops at the first.
    ASSERT_TRUE(HX_SetHandleSize(Callback(), handle, size + 1));
    (*handle)[size] = 0;
    EXPECT_STREQ(*handle, text);
    HX_DisposeHandle(Callback(), handle);
}

TEST_F(HXMemoryTest, LockFormsPassTheirConstants) {
    std::vector<uint8_t> states;
    Host().Install<hx::rows::SetHandleLock>([&](HXHandle, uint8_t state) { states.push_back(state); });
    HXHandle fake = reinterpret_cast<HXHandle>(0x10);
    HX_LockHandle(Callback(), fake);
    HX_UnlockHandle(Callback(), fake);
    HX_SetHandleLock(Callback(), fake, 1);
    // HX_LockHandle passes 1 and HX_UnlockHandle passes 0, while HX_SetHandleLock forwards its own
    // argument.
    EXPECT_EQ(states, (std::vector<uint8_t>{1, 0, 1}));
}

TEST_F(HXMemoryTest, MissingHostLeavesPresets) {
    EXPECT_EQ(HX_NewPtr(nullptr, 16), nullptr);
    EXPECT_EQ(HX_NewHandle(nullptr, 16), nullptr);
    uint64_t size = 0;
    HX_GetHandleSize(nullptr, nullptr, &size);
    EXPECT_EQ(size, 0u);
    EXPECT_FALSE(HX_SetHandleSize(nullptr, nullptr, 4));
    // With selector 503 removed, HX_NewPtr answers null even through a live callback.
    Host().Remove(503);
    EXPECT_EQ(HX_NewPtr(Callback(), 16), nullptr);
}

TEST_F(HXMemoryTest, BlocksComeAndGo) {
    void* block = HX_NewPtr(Callback(), 64);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xAB, 64);
    HX_DisposePtr(Callback(), block);
    HX_DisposePtr(Callback(), nullptr);  // passed to the host unchanged; it ignores it
}

}  // namespace
