// The global operator new of this program: every call counted, and the call numbered `failAt`
// (once set) throws std::bad_alloc, so a test can fail each allocation of an operation in turn.
// This program replaces operator new for itself alone.
#pragma once

#include <cstdint>

struct NewCounter {
    uint64_t calls = 0;
    int64_t outstanding = 0;
    uint64_t failAt = 0;  // the call number that fails; 0 none
};
extern NewCounter gNew;
