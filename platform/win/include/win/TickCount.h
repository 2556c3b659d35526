// GetTickCount: milliseconds since start-up as a 32-bit count that wraps after 49.7 days. It
// reads the system's monotonic clock until the simulated host switches it to a manual clock,
// which only moves when a test advances it (also across the 32-bit wrap).
#pragma once

#include <cstdint>

namespace Win {

uint32_t GetTickCount();

// The manual clock, starting at `start` ms; the system clock again with UseSystemTickClock.
void UseManualTickClock(uint64_t start);
void UseSystemTickClock();
void AdvanceTickClock(uint64_t milliseconds);

}  // namespace Win
