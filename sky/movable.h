// The days that move from year to year: the feasts that follow Easter, Advent, the
// national days fixed to a weekday, the seasons, and the clock changes of the time zone.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sky {

struct Date {
    int year, month, day;  // Gregorian, month 1..12
    friend bool operator==(const Date&, const Date&) = default;
};

constexpr int kFirstMovableYear = 1583;  // the first whole Gregorian year
constexpr int kLastMovableYear = 9999;

// Easter Sunday by Gauss's rule with Lichtenberg's corrections (Gregorian).
Date WesternEaster(int year);
// The Orthodox Easter Sunday: the Julian computus, given as a Gregorian date.
Date OrthodoxEaster(int year);

int64_t DayNumber(const Date& d);  // days since 1970-01-01
Date DateOfDayNumber(int64_t n);
int Weekday(const Date& d);        // 0 Sunday .. 6 Saturday
// The n-th (1-based) `weekday` of a month; n = -1 the last.
Date NthWeekday(int year, int month, int weekday, int n);

struct MovableDay {
    Date date;
    std::string name;  // ASCII
};
// Every movable day of a year in date order; empty outside kFirst..kLastMovableYear.
// National days appear from the year they were first kept on their rule.
std::vector<MovableDay> MovableDaysOf(int year);

// A change of the process's time zone offset, found in its time-zone data.
struct ClockChange {
    int64_t at;          // Unix seconds of the change
    int offsetBefore;    // seconds east of UTC
    int offsetAfter;
    bool dstAfter;       // daylight saving time after the change
};
// Changes within a year of the process's zone (none where the zone keeps one offset,
// or where there is no time-zone data and the clock runs on UTC).
std::vector<ClockChange> ClockChangesOf(int year);

// Season instants as Unix seconds: March equinox, June solstice, September equinox,
// December solstice; false outside 1000..3000.
bool SeasonsOf(int year, int64_t out[4]);

}  // namespace sky
