// SChangeDate: when a reference entry was last changed, to the minute, as five numbers of the
// local calendar (month 0 to 11); all zero means no date. Its text form is
// "YYYY:MM:DDThh:mm:00" with the month 1 to 12. Dates compare by calendar day; a date whose
// numbers are out of range counts as empty.
#pragma once

#include <cstdint>

#include "sdk/TXString.h"

namespace DVFR::Data {

struct SChangeDate {
    int32_t year = 0;
    int32_t month = 0;  // 0 to 11
    int32_t day = 0;    // 1 to 31
    int32_t hour = 0;
    int32_t minute = 0;

    // The local time now.
    SChangeDate();
    SChangeDate(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute);

    void SetNow();
    void Clear();
    // "%.4d:%.2d:%.2dT%.2d:%.2d:00" of year, month + 1, day, hour, minute.
    TXString Format() const;
    // Clears the date, then reads the text form: six pieces between ':' and 'T' (the seconds are
    // not used); any other number of pieces leaves the date empty.
    void Parse(const TXString& text);
    // True unless year, month, day, hour and minute are all in range.
    bool IsEmpty() const;
    bool IsEqual(const SChangeDate& other) const;
    // True when this date's day comes before the other's; hour and minute are not compared.
    bool IsBefore(const SChangeDate& other) const;
};

}  // namespace DVFR::Data
