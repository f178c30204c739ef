#include "daydata/calendar.h"

#include <cstdio>

namespace q {

const int kMonthLengths[2][12] = {
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

const char* const kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

int IsLeapYear(int year) {
    if (year % 100 != 0) return year % 4 == 0 ? 1 : 0;
    return year % 400 == 0 ? 1 : 0;
}

int FirstWeekdayColumn(int year, int month, bool startMonday) {
    // d counts from Saturday: 1 January 1583 was one.
    int d = 0;
    if (year > 1583) {
        // Whole 400-year cycles are 146097 days, a multiple of 7: skip them.
        int y = 1583 + (year - 1583) % 400;
        for (int k = 1583; k < y; ++k) d = (d + (IsLeapYear(k) ? 366 : 365)) % 7;
    }
    if (month < 0) month = 0;
    if (month > 11) month = 11;
    const int* row = kMonthLengths[IsLeapYear(year)];
    for (int k = 0; k < month; ++k) d = (d + row[k]) % 7;
    if (startMonday) {
        static const int kShift[7] = {6, 0, 1, 2, 3, 4, 5};
        d = kShift[d];
    }
    if (d == 0) d = 7;
    return d - 1;
}

int DayOfYear(int, int month, int day) {
    int n = 0;
    for (int k = 0; k < month && k < 12; ++k) n += kMonthLengths[1][k];
    return n + day - 1;
}

void BuildMonthGrid(MonthGrid& grid, int month, int year, bool startMonday) {
    for (auto& col : grid) col.fill(-1);
    if (month < 0 || month > 11) return;
    int c = FirstWeekdayColumn(year, month, startMonday);
    int r = 0;
    int length = kMonthLengths[IsLeapYear(year)][month];
    for (int day = 1; day <= length; ++day) {
        if (c == 7) {
            c = 0;
            ++r;
        }
        grid[c][r] = day;
        ++c;
    }
}

std::string DayIndexToDate(int index, int* monthOut, int* dayOut) {
    int month = -1, day = -1;
    if (index >= 0) {
        int m = 0;
        while (m < 12 && index >= kMonthLengths[1][m]) index -= kMonthLengths[1][m++];
        if (m < 12) {
            month = m;
            day = index + 1;
        }
    }
    if (monthOut) *monthOut = month;
    if (dayOut) *dayOut = day;
    if (month < 0) return "Unknown";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s %d", kMonthNames[month], day);
    return buf;
}

}  // namespace q
