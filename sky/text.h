// The sky's lines as the program shows them, in Windows-1252.
#pragma once
#include <cstdint>
#include <string>

#include "sky/events.h"

namespace sky {

struct TimeForm {
    bool hour24 = false;
    bool ampm = true;  // " am"/" pm" after a 12-hour time
};

// A moment's local clock time, rounded to the minute: "8:16", "16:03", "4:03 pm".
std::string ClockText(int64_t unixSeconds, const TimeForm& form);
// "7 h 47 min".
std::string DurationText(int64_t seconds);

// "Sunrise 8:16 · Sunset 16:03 · Day 7 h 47 min", or the polar day's and night's
// line; empty for an invalid place or a date outside the clock's range.
std::string SunLine(int year, int month, int day, const Place& p, const TimeForm& form);

// The day's movable feasts, seasons (named for the hemisphere of `latitude`) and
// clock changes, one per line, "\r\n" between them.
std::string MovableDaysText(int year, int month, int day, double latitude, const TimeForm& form);

// The most the movable days can say on a date (month 1..12) in 1900..2100, with a
// clock change of the longest form: what a page must leave room for.
std::string LongestMovableDaysText(int month, int day);

// "New moon", "Waxing crescent", ... for a moment: a principal phase's name on its
// local day, else the quarter of the lunation.
std::string PhaseName(int64_t unixSeconds);

// "Waxing gibbous, 78% lit\nFull moon: Sat 3 Jan, 10:03\nNew moon: ..." for a moment;
// `separator` between the lines.
std::string MoonSummary(int64_t unixSeconds, const TimeForm& form, const char* separator);

// "Sat 3 Jan 2026, 10:03" in local time.
std::string DateTimeText(int64_t unixSeconds, const TimeForm& form, bool withYear);

}  // namespace sky
