/*
 * Answers a millisecond tick count, either from the steady clock or from a process-wide manual
 * clock that the setters below replace and advance.
 */
#include "win/TickCount.h"

#include <chrono>

namespace Win {
namespace {

struct TickClock {
    bool manual = false;
    uint64_t now = 0;
};

TickClock& TickClockInUse() {
    static TickClock clock;
    return clock;
}

}  // namespace

uint32_t GetTickCount() {
    const TickClock& clock = TickClockInUse();
    // Both paths keep only the low 32 bits, so a manual time of 2^32 + 5 answers 5.
    if (clock.manual) return static_cast<uint32_t>(clock.now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<uint32_t>(ms.count());
}

void UseManualTickClock(uint64_t start) { TickClockInUse() = TickClock{true, start}; }

void UseSystemTickTickClockInUse() { TickClockInUse() = TickClock{}; }

void AdvanceTickClock(uint64_t milliseconds) { TickClockInUse().now += milliseconds; }

}  // namespace Win
