#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "win/VirtualMemory.h"

namespace {

// A prefetch is only a hint: whatever the ranges hold, and whether they are page-aligned, large
// or empty, their bytes are what they were.
TEST(VirtualMemoryTest, PrefetchLeavesTheBytesAsTheyWere) {
    const size_t size = 5 * 1024 * 1024 + 123;
    std::unique_ptr<uint8_t[]> block(new uint8_t[size]);
    for (size_t i = 0; i < size; ++i) block[i] = static_cast<uint8_t>(i * 31 + 7);
    const std::vector<Win::MemoryRangeEntry> ranges{
        {block.get(), size}, {block.get() + 1, 100}, {block.get() + 4096, 3 * 4096 + 5}, {block.get(), 0}};
    Win::PrefetchVirtualMemory(ranges.size(), ranges.data());
    Win::PrefetchVirtualMemory(0, nullptr);
    for (size_t i = 0; i < size; ++i)
        ASSERT_EQ(block[i], static_cast<uint8_t>(i * 31 + 7)) << "byte " << i;
}

}  // namespace
