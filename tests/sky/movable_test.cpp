// The movable days against rules written another way (Meeus/Jones/Butcher's Easter,
// Gauss's Julian Easter shifted by the calendars' difference, weekdays by Zeller's
// congruence), and the clock changes of real zones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "sky/movable.h"
#include "sky/text.h"
#include "tests/support/scratch.h"

namespace {

using sky::Date;

Date MeeusJonesButcher(int y) {
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    return {y, (h + l - 7 * m + 114) / 31, (h + l - 7 * m + 114) % 31 + 1};
}

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int MonthLength(int y, int m) {
    static const int n[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Leap(y) ? 29 : n[m - 1];
}
// Day by day, so nothing is shared with the library's day numbers.
Date AddDays(Date d, int n) {
    for (; n > 0; --n)
        if (++d.day > MonthLength(d.year, d.month)) {
            d.day = 1;
            if (++d.month > 12) d = {d.year + 1, 1, 1};
        }
    for (; n < 0; ++n)
        if (--d.day < 1) {
            if (--d.month < 1) d = {d.year - 1, 12, 31};
            d.day = MonthLength(d.year, d.month);
        }
    return d;
}
// Zeller's congruence, 0 Sunday.
int Zeller(Date d) {
    int m = d.month, y = d.year;
    if (m < 3) m += 12, --y;
    const int h = (d.day + 13 * (m + 1) / 5 + y % 100 + y % 100 / 4 + y / 100 / 4 + 5 * (y / 100)) % 7;
    return (h + 6) % 7;
}
// Gauss's rule for the Julian calendar, then the days between the calendars.
Date OrthodoxByGauss(int y) {
    const int a = y % 19, b = y % 4, c = y % 7;
    const int d = (19 * a + 15) % 30, e = (2 * b + 4 * c + 6 * d + 6) % 7;
    Date julian = d + e < 10 ? Date {y, 3, 22 + d + e} : Date {y, 4, d + e - 9};
    const int gap = y / 100 - y / 400 - 2;  // 13 days in 1900-2099, 14 from March 2100
    return AddDays(julian, gap);
}
Date Nth(int y, int month, int weekday, int n) {
    Date d {y, month, 1};
    int seen = 0;
    for (;; d = AddDays(d, 1))
        if (Zeller(d) == weekday && ++seen == n) return d;
}
Date LastWeekday(int y, int month, int weekday) {
    Date d {y, month, MonthLength(y, month)};
    while (Zeller(d) != weekday) d = AddDays(d, -1);
    return d;
}
// The first Sunday of Advent is the Sunday nearest St Andrew's Day (30 November).
Date AdventOne(int y) {
    Date d {y, 11, 27};
    while (Zeller(d) != 0) d = AddDays(d, 1);
    return d;
}

std::string Text(const Date& d) {
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", d.year, d.month, d.day);
    return b;
}

}  // namespace

TEST(MovableDays, EveryYearFrom1900To2100MatchesAnIndependentReckoning) {
    for (int y = 1900; y <= 2100; ++y) {
        const Date easter = MeeusJonesButcher(y);
        std::multimap<std::string, std::string> expected = {
            {"Shrove Tuesday (Pancake Day)", Text(AddDays(easter, -47))},
            {"Ash Wednesday", Text(AddDays(easter, -46))},
            {"Mothering Sunday (Mother's Day in the UK)", Text(AddDays(easter, -21))},
            {"Palm Sunday", Text(AddDays(easter, -7))},
            {"Good Friday", Text(AddDays(easter, -2))},
            {"Easter Sunday", Text(easter)},
            {"Easter Monday", Text(AddDays(easter, 1))},
            {"Ascension Day", Text(AddDays(easter, 39))},
            {"Pentecost (Whit Sunday)", Text(AddDays(easter, 49))},
            {"Corpus Christi", Text(AddDays(easter, 60))},
            {"Orthodox Easter Sunday", Text(OrthodoxByGauss(y))},
            {"First Sunday of Advent", Text(AdventOne(y))},
            {"Second Sunday of Advent", Text(AddDays(AdventOne(y), 7))},
            {"Third Sunday of Advent", Text(AddDays(AdventOne(y), 14))},
            {"Fourth Sunday of Advent", Text(AddDays(AdventOne(y), 21))},
            {"Labor Day (US)", Text(Nth(y, 9, 1, 1))},
        };
        if (y >= 1910) expected.insert({"Father's Day (US, UK)", Text(Nth(y, 6, 0, 3))});
        if (y >= 1914) expected.insert({"Mother's Day (US)", Text(Nth(y, 5, 0, 2))});
        if (y >= 1919) expected.insert({"Remembrance Sunday (UK)", Text(Nth(y, 11, 0, 2))});
        if (y >= 1942) expected.insert({"Thanksgiving Day (US)", Text(Nth(y, 11, 4, 4))});
        if (y >= 1971) {
            expected.insert({"Presidents' Day (US)", Text(Nth(y, 2, 1, 3))});
            expected.insert({"Memorial Day (US)", Text(LastWeekday(y, 5, 1))});
            expected.insert({"Columbus Day (US)", Text(Nth(y, 10, 1, 2))});
        }
        if (y >= 1986) expected.insert({"Martin Luther King Jr. Day (US)", Text(Nth(y, 1, 1, 3))});
        std::multimap<std::string, std::string> got;
        std::string last;
        for (const sky::MovableDay& m : sky::MovableDaysOf(y)) {
            got.insert({m.name, Text(m.date)});
            EXPECT_LE(last, Text(m.date)) << "not in date order: " << m.name << " " << y;
            last = Text(m.date);
        }
        ASSERT_EQ(got, expected) << y;
    }
}

TEST(MovableDays, PublishedDatesAndTheEdgesOfTheCalendar) {
    EXPECT_EQ(sky::WesternEaster(2026), (Date {2026, 4, 5}));
    EXPECT_EQ(sky::OrthodoxEaster(2026), (Date {2026, 4, 12}));
    EXPECT_EQ(sky::WesternEaster(2025), sky::OrthodoxEaster(2025));  // both 20 April
    EXPECT_EQ(sky::WesternEaster(2285), (Date {2285, 3, 22}));       // the earliest possible
    EXPECT_EQ(sky::WesternEaster(2038), (Date {2038, 4, 25}));       // the latest
    EXPECT_EQ(sky::OrthodoxEaster(2100), (Date {2100, 5, 2}));
    // Before the Gregorian calendar and past the year 9999 nothing is claimed.
    EXPECT_TRUE(sky::MovableDaysOf(1582).empty());
    EXPECT_TRUE(sky::MovableDaysOf(10000).empty());
    EXPECT_FALSE(sky::MovableDaysOf(9999).empty());
    EXPECT_EQ(sky::MovableDaysText(2026, 11, 26, 40, {}), "Thanksgiving Day (US)");
}

TEST(ClockChanges, FoundInTheZonesDataAndNamedInTheClocksForm) {
    scratch::TempDir empty("tzdir");
    struct Case {
        const char* zone;
        const char* tzdir;  // null: the system's
        int month, day;
        const char* line;  // 24-hour form; null: no change that day
    } cases[] = {
        {"America/New_York", nullptr, 3, 8, "Daylight saving time begins: clocks go forward from 2:00 to 3:00"},
        {"America/New_York", nullptr, 11, 1, "Daylight saving time ends: clocks go back from 2:00 to 1:00"},
        {"Europe/Berlin", nullptr, 3, 29, "Daylight saving time begins: clocks go forward from 2:00 to 3:00"},
        {"Europe/Berlin", nullptr, 10, 25, "Daylight saving time ends: clocks go back from 3:00 to 2:00"},
        {"Australia/Sydney", nullptr, 4, 5, "Daylight saving time ends: clocks go back from 3:00 to 2:00"},
        {"Australia/Sydney", nullptr, 10, 4, "Daylight saving time begins: clocks go forward from 2:00 to 3:00"},
        {"Asia/Tokyo", nullptr, 3, 29, nullptr},
        {"Europe/Berlin", "", 3, 29, nullptr},  // no zone data: the clock runs on UTC
    };
    for (const Case& c : cases) {
        scratch::EnvOverride tz("TZ", std::string(c.zone));
        scratch::EnvOverride dir("TZDIR", c.tzdir ? std::optional<std::string>(empty.str()) : std::nullopt);
        tzset();
        const auto changes = sky::ClockChangesOf(2026);
        const std::string text = sky::MovableDaysText(2026, c.month, c.day, 50, {true, false});
        if (c.line) EXPECT_NE(text.find(c.line), std::string::npos) << c.zone << ": " << text;
        else EXPECT_EQ(text.find("clocks"), std::string::npos) << c.zone << ": " << text;
        if (std::string(c.zone) == "Asia/Tokyo" || c.tzdir) EXPECT_TRUE(changes.empty()) << c.zone;
        else EXPECT_EQ(changes.size(), 2u) << c.zone;
    }
    tzset();
}

TEST(Seasons, NamedForTheHemisphereOnTheirLocalDay) {
    scratch::EnvOverride tz("TZ", std::string("UTC"));
    tzset();
    // 2026: March equinox 20 March 14:46 UTC, December solstice 21 December 20:50 UTC.
    EXPECT_EQ(sky::MovableDaysText(2026, 3, 20, 52, {true, false}), "Spring equinox at 14:46");
    EXPECT_EQ(sky::MovableDaysText(2026, 3, 20, -34, {false, true}), "Autumn equinox at 2:46 pm");
    EXPECT_EQ(sky::MovableDaysText(2026, 12, 21, 52, {true, false}), "Winter solstice at 20:50");
    {
        scratch::EnvOverride tokyo("TZ", std::string("Asia/Tokyo"));
        tzset();
        EXPECT_EQ(sky::MovableDaysText(2026, 12, 22, 35, {true, false}), "Winter solstice at 5:50");
        EXPECT_EQ(sky::MovableDaysText(2026, 12, 21, 35, {true, false}), "");
    }
    tzset();
    // Outside the years the season series holds, the line is left out.
    int64_t s[4];
    EXPECT_FALSE(sky::SeasonsOf(999, s));
    EXPECT_FALSE(sky::SeasonsOf(3001, s));
}
