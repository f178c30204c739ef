#include <gtest/gtest.h>

#include <cmath>

#include "config/settings.h"
#include "daydata/calendar.h"
#include "daydata/moon.h"
#include "daydata/yearfile.h"

namespace {

TEST(Calendar, LeapYears) {
    EXPECT_EQ(q::IsLeapYear(1900), 0);
    EXPECT_EQ(q::IsLeapYear(2000), 1);
    EXPECT_EQ(q::IsLeapYear(2024), 1);
    EXPECT_EQ(q::IsLeapYear(2023), 0);
    EXPECT_EQ(q::IsLeapYear(2100), 0);
}

TEST(Calendar, FirstWeekdayColumns) {
    struct Case {
        int year, month;
        bool monday;
        int column;
    } cases[] = {
        {1583, 0, false, 6}, {1583, 0, true, 5},  // a Saturday
        {2024, 0, false, 1}, {2024, 0, true, 0},  // a Monday
        {2024, 2, false, 5}, {2024, 2, true, 4},  // 1 March 2024, a Friday
        {2025, 10, false, 6},                     // 1 November 2025, a Saturday
        {2026, 11, false, 2},                     // 1 December 2026, a Tuesday
        {2000, 1, false, 2},                      // 1 February 2000, a Tuesday
        {1500, 0, false, 6},                      // before 1583: a Saturday
        {2582, 11, false, 0},                     // 1 December 2582, a Sunday
    };
    for (const Case& c : cases)
        EXPECT_EQ(q::FirstWeekdayColumn(c.year, c.month, c.monday), c.column) << c.year << "-" << c.month;
}

TEST(Calendar, WeekStartFromTheSettings) {
    Config() = Settings();
    EXPECT_EQ(q::FirstWeekdayColumn(2024, 0), 1);
    Config().StartMonday = 1;
    EXPECT_EQ(q::FirstWeekdayColumn(2024, 0), 0);
    q::MonthGrid g;
    q::BuildMonthGrid(g, 0, 2024);
    EXPECT_EQ(g[0][0], 1);
    Config() = Settings();
}

int RowsUsed(const q::MonthGrid& g) {
    int rows = 0;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            if (g[c][r] > 0) rows = r + 1;
    return rows;
}

TEST(Calendar, MonthGrids) {
    q::MonthGrid g;
    q::BuildMonthGrid(g, 2, 2024, false);
    EXPECT_EQ(RowsUsed(g), 6);
    EXPECT_EQ(g[5][0], 1);
    EXPECT_EQ(g[0][5], 31);
    EXPECT_EQ(g[4][0], -1);
    q::BuildMonthGrid(g, 2, 2024, true);
    EXPECT_EQ(RowsUsed(g), 5);
    q::BuildMonthGrid(g, 10, 2025, false);
    EXPECT_EQ(RowsUsed(g), 6);

    q::BuildMonthGrid(g, 1, 2000, false);
    int days = 0, last = 0;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            if (g[c][r] > 0) {
                ++days;
                EXPECT_EQ(g[c][r], last + 1);  // row by row, column by column
                last = g[c][r];
            }
    EXPECT_EQ(days, 29);
    q::BuildMonthGrid(g, 1, 1900, false);
    days = 0;
    for (auto& col : g)
        for (int v : col) days += v > 0;
    EXPECT_EQ(days, 28);
}

TEST(Calendar, DayIndexes) {
    struct Case {
        int month, day, index;
    } cases[] = {{1, 1, 0}, {2, 28, 58}, {2, 29, 59}, {3, 1, 60}, {12, 7, 341}, {12, 31, 365}};
    for (const Case& c : cases) {
        EXPECT_EQ(q::DayIndexOfDate(c.month, c.day), c.index);
        EXPECT_EQ(q::DayOfYear(2023, c.month - 1, c.day), c.index);  // the year is not used
        int m = 0, d = 0;
        q::DayIndexToDate(c.index, &m, &d);
        EXPECT_EQ(m, c.month - 1);
        EXPECT_EQ(d, c.day);
    }
    EXPECT_EQ(q::DayIndexToDate(59), "February 29");
    EXPECT_EQ(q::DayIndexToDate(365), "December 31");
    int m = 0, d = 0;
    EXPECT_EQ(q::DayIndexToDate(366, &m, &d), "Unknown");
    EXPECT_EQ(m, -1);
    EXPECT_EQ(d, -1);
    EXPECT_EQ(q::DayIndexToDate(-1), "Unknown");
}

TEST(Moon, JulianDates) {
    struct Case {
        int y, m0, d, h, mi, s;
        double jd;
    } cases[] = {
        {2000, 0, 1, 12, 0, 0, 2451545.0},
        {1582, 9, 15, 0, 0, 0, 2299160.5},
        {1582, 9, 4, 0, 0, 0, 2299159.5},  // the day before the reform
        {1980, 0, 0, 0, 0, 0, 2444238.5},  // the epoch
        {2026, 11, 7, 18, 0, 0, 2461382.25},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(q::JulianDate(c.y, c.m0, c.d, c.h, c.mi, c.s), c.jd);
}

TEST(Moon, Kepler) {
    // The solution satisfies Kepler's equation E - e sin E = M.
    for (double m : {0.0, 1.0, 90.0, 179.0, 359.5}) {
        double e = q::SolveKepler(m, 0.016718);
        EXPECT_NEAR(e - 0.016718 * std::sin(e), m * 0.017453292519943295, 1e-9) << m;
    }
    EXPECT_DOUBLE_EQ(q::SolveKepler(0.0, 0.016718), 0.0);
}

TEST(Moon, PhasesOfJanuary2000) {
    double full = q::MoonPhaseFraction(q::JulianDate(2000, 0, 21, 4, 40, 0));
    EXPECT_NEAR(full, 0.5, 0.001);
    double fresh = q::MoonPhaseFraction(q::JulianDate(2000, 0, 6, 18, 14, 0));
    EXPECT_TRUE(fresh > 0.999 || fresh < 0.001) << fresh;
    EXPECT_EQ(q::MoonPhaseIndexAt(2000, 1, 21, 4, 40, 0), full >= 0.5 ? 5 : 4);
    // A week after the new moon is near the first quarter.
    EXPECT_NEAR(q::MoonPhaseFraction(q::JulianDate(2000, 0, 14, 13, 34, 0)), 0.25, 0.01);
}

TEST(Moon, PictureNumbering) {
    struct Case {
        double p;
        int index;
    } cases[] = {{0.0, 20}, {0.0001, 20}, {0.25, 27}, {0.5, 5}, {0.75, 12}, {0.9999, 19}};
    for (const Case& c : cases) EXPECT_EQ(q::MoonPictureIndex(c.p), c.index) << c.p;
    for (int day = 1; day <= 31; ++day) {
        double p = q::MoonPhaseFraction(q::JulianDate(2026, 0, day, 12, 0, 0));
        EXPECT_GE(p, 0.0);
        EXPECT_LT(p, 1.0);
    }
}

}  // namespace
