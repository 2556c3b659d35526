// The check every row with a goal makes before it times anything: ours and the peer give the same
// result for the same input. The results are computed and compared outside the timed loop (once a
// size where a size is given); a mismatch fails the row, so a fast wrong answer is never a time
// the table compares.
#pragma once

#include <benchmark/benchmark.h>

// True when the row may run; otherwise the row is failed with `mismatch`.
inline bool SameResultOrSkip(benchmark::State& state, bool same, const char* mismatch) {
    if (!same) state.SkipWithError(mismatch);
    return same;
}
