#include "sdk/Random15.h"

namespace {
// The classic linear congruential step; the high bits have the better period.
uint32_t gState = 1;
}  // namespace

int32_t Random15() {
    gState = gState * 1103515245u + 12345u;
    return static_cast<int32_t>((gState >> 16) & 0x7FFF);
}

void SeedRandom15(uint32_t seed) { gState = seed; }
