/*
 * Seeds with 42 and draws 100000 values. It checks that each lies in 0..kRandom15Max and that over
 * 30000 distinct values appear, then reseeds and expects the same first eight values again.
 */
#include <gtest/gtest.h>

#include <set>

#include "sdk/Random15.h"

TEST(Random15Test, StaysInRangeAndRepeatsForASeed) {
    SeedRandom15(42);
    std::set<int32_t> seen;
    int32_t first[8];
    for (int i = 0; i < 100000; ++i) {
        int32_t v = Random15();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, kRandom15Max);
        if (i < 8) first[i] = v;
        seen.insert(v);
    }
    EXPECT_GT(seen.size(), 30000u) << "covers the range";
    SeedRandom15(42);
    for (int32_t v : first) EXPECT_EQ(Random15(), v);
}
