// A small seedable random generator with the range 0 to 32767, for code that was written
// against a run-time rand() of that range (the platform's rand() reaches 2^31 - 1 here).
// One process-wide stream, like rand(); tests seed it for repeatable results.
#pragma once

#include <cstdint>

constexpr int32_t kRandom15Max = 32767;

// Next value in 0..32767.
int32_t Random15();
// Restarts the stream; the same seed gives the same sequence.
void SeedRandom15(uint32_t seed);
