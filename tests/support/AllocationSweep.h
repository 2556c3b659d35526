// Drives a failure switch over every allocation of an operation: `attempt(n)` runs the operation
// with the n-th allocation failing and answers whether that allocation was reached. The sweep
// goes n = 1, 2, ... until an attempt no longer reaches it (the operation's allocations are used
// up), and fails the test when that never happens.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

inline void SweepAllocationFailures(const std::function<bool(uint64_t n)>& attempt, uint64_t limit = 20000) {
    for (uint64_t n = 1; n <= limit; ++n)
        if (!attempt(n)) return;
    ADD_FAILURE() << "the operation still allocated after " << limit << " allocations";
}
