/*
 * Holds a change date as five local-calendar numbers with a 0-based month. SetNow reads the clock
 * and Format writes the text with the month made 1-based again. Parse reads that text back after
 * Clear, so a text that does not split into six pieces leaves all zeros. IsEmpty checks every
 * field's range, and IsBefore compares by day only.
 */
#include "tools/function_reference/data/SChangeDate.h"

#include <vector>

#include "sdk/TextSplitting.h"
#include "win/WallClock.h"

namespace DVFR::Data {

SChangeDate::SChangeDate() { SetNow(); }

SChangeDate::SChangeDate(int32_t y, int32_t mo, int32_t d, int32_t h, int32_t mi)
    : year(y), month(mo), day(d), hour(h), minute(mi) {}

void SChangeDate::SetNow() {
    Win::SYSTEMTIME now{};
    Win::GetLocalTime(&now);
    year = now.wYear;
    // The clock's month is 1 to 12; storing it less one keeps it in step with Format's month + 1,
    // e.g. March gives 3, stored as 2, written "03".
    month = now.wMonth - 1;
    day = now.wDay;
    hour = now.wHour;
    minute = now.wMinute;
}

void SChangeDate::Clear() { year = month = day = hour = minute = 0; }

TXString SChangeDate::Format() const {
    TXString text;
    text.Format("%.4d:%.2d:%.2dT%.2d:%.2d:00", year, month + 1, day, hour, minute);
    return text;
}

void SChangeDate::Parse(const TXString& text) {
    Clear();
    std::vector<TXString> pieces;
    SplitStringAtChars(text, pieces, ":T", 2);
    if (pieces.size() != 6) return;
    year = pieces[0].ToInt();
    // The text's month is 1-based; an out-of-range one leaves the date empty, never wraps.
    const int32_t textMonth = pieces[1].ToInt();
    // INT32_MIN passes through unchanged rather than being lowered by one, which would overflow;
    // IsEmpty then rejects it as out of range.
    month = textMonth == INT32_MIN ? INT32_MIN : textMonth - 1;
    day = pieces[2].ToInt();
    hour = pieces[3].ToInt();
    minute = pieces[4].ToInt();
}

bool SChangeDate::IsEmpty() const {
    // Cast to unsigned, a negative month, hour or minute becomes huge, so one comparison checks
    // both ends: month -1 fails the <= 11 test.
    const bool valid = year != 0 && static_cast<uint32_t>(month) <= 11 && day >= 1 && day <= 31 &&
                       static_cast<uint32_t>(hour) <= 23 && static_cast<uint32_t>(minute) <= 59;
    return !valid;
}

bool SChangeDate::IsEqual(const SChangeDate& other) const {
    return year == other.year && month == other.month && day == other.day && hour == other.hour &&
           minute == other.minute;
}

bool SChangeDate::IsBefore(const SChangeDate& other) const {
    if (year != other.year) return year < other.year;
    if (month != other.month) return month < other.month;
    return day < other.day;
}

}  // namespace DVFR::Data
