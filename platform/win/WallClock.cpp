/*
 * Fills SYSTEMTIME records with local and UTC wall-clock time, taken from the system or from a
 * process-wide fixed clock that tests set, advance and release. Both getters break a time_t into
 * std::tm parts and copy them through Fill. A null record is ignored.
 */
#include "win/WallClock.h"

#include <ctime>

namespace Win {
namespace {

struct WallClock {
    bool fixed = false;
    int64_t seconds = 0;
    int32_t offsetMinutes = 0;
};

WallClock& WallClockInUse() {
    static WallClock clock;
    return clock;
}

void Fill(const std::tm& parts, uint16_t milliseconds, SYSTEMTIME* time) {
    time->wYear = static_cast<uint16_t>(parts.tm_year + 1900);
    time->wMonth = static_cast<uint16_t>(parts.tm_mon + 1);
    time->wDayOfWeek = static_cast<uint16_t>(parts.tm_wday);
    time->wDay = static_cast<uint16_t>(parts.tm_mday);
    time->wHour = static_cast<uint16_t>(parts.tm_hour);
    time->wMinute = static_cast<uint16_t>(parts.tm_min);
    time->wSecond = static_cast<uint16_t>(parts.tm_sec);
    time->wMilliseconds = milliseconds;
}

}  // namespace

void GetLocalTime(SYSTEMTIME* time) {
    if (!time) return;
    const WallClock& clock = WallClockInUse();
    std::tm parts{};
    if (clock.fixed) {
        // The fixed clock holds UTC seconds plus an offset, so local time is UTC shifted by
        // offset*60 and broken down with gmtime_r. For example, an offset of 60 adds 3600 seconds.
        const std::time_t local = static_cast<std::time_t>(clock.seconds + int64_t(clock.offsetMinutes) * 60);
        gmtime_r(&local, &parts);
    } else {
        const std::time_t now = std::time(nullptr);
        localtime_r(&now, &parts);
    }
    Fill(parts, 0, time);
    time->wSecond = 0;
}

void GetSystemTime(SYSTEMTIME* time) {
    if (!time) return;
    const WallClock& clock = WallClockInUse();
    std::tm parts{};
    uint16_t milliseconds = 0;
    // Starts from the fixed seconds. The system path replaces them and supplies milliseconds,
    // while a fixed clock reports 0 milliseconds.
    std::time_t seconds = static_cast<std::time_t>(clock.seconds);
    if (!clock.fixed) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        seconds = now.tv_sec;
        milliseconds = static_cast<uint16_t>(now.tv_nsec / 1000000);
    }
    gmtime_r(&seconds, &parts);
    Fill(parts, milliseconds, time);
}

void UseFixedWallClock(int64_t unixSeconds, int32_t localOffsetMinutes) {
    WallClockInUse() = WallClock{true, unixSeconds, localOffsetMinutes};
}

void AdvanceWallClock(int64_t seconds) { WallClockInUse().seconds += seconds; }

void UseSystemWallClock() { WallClockInUse() = WallClock{}; }

}  // namespace Win
