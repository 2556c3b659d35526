// The calendar clock as the Windows time calls give it: GetLocalTime (the zone of the process,
// read to the minute, seconds and milliseconds 0) and GetSystemTime (UTC, to the millisecond),
// both in a SYSTEMTIME record. They read the system's real-time clock until a test fixes the
// instant with UseFixedWallClock, like the manual clock of TickCount.h: the clock then stays at
// that instant until a test advances it, and local time is that instant moved by a fixed offset,
// so the answer does not depend on the zone the tests run in.
#pragma once

#include <cstdint>

namespace Win {

struct SYSTEMTIME {
    uint16_t wYear;
    uint16_t wMonth;      // 1 to 12
    uint16_t wDayOfWeek;  // 0 Sunday to 6
    uint16_t wDay;        // 1 to 31
    uint16_t wHour;
    uint16_t wMinute;
    uint16_t wSecond;
    uint16_t wMilliseconds;
};
static_assert(sizeof(SYSTEMTIME) == 16);

void GetLocalTime(SYSTEMTIME* time);
void GetSystemTime(SYSTEMTIME* time);

// `unixSeconds` since 1970-01-01 UTC; local time is that plus `localOffsetMinutes`.
void UseFixedWallClock(int64_t unixSeconds, int32_t localOffsetMinutes = 0);
void AdvanceWallClock(int64_t seconds);
void UseSystemWallClock();

}  // namespace Win
