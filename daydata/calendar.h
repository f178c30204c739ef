// Gregorian date arithmetic of the almanac: leap years, month lengths, the day
// index (a date's position in a leap year) and the month grid of the calendar.
#pragma once
#include <array>
#include <string>

namespace q {

constexpr int kDaysInIndexYear = 366;  // day indexes 0..365

// [leap ? 1 : 0][month 0..11]
extern const int kMonthLengths[2][12];
// "January" .. "December", index 0..11.
extern const char* const kMonthNames[12];
// "Sunday" .. "Saturday", index 0..6.
extern const char* const kDayNames[7];

int IsLeapYear(int year);  // 1 or 0

// Grid column 0..6 of the first day of month (0..11): Sunday first, or Monday
// first when startMonday is set. Years before 1583 begin on a Saturday.
int FirstWeekdayColumn(int year, int month, bool startMonday);

// Position of a date in a leap year: 29 February is always 59, 1 March 60.
// The year is not used. Month 0..11, day 1..31.
int DayOfYear(int year, int month, int day);

// 7 columns x 6 rows, column-major (grid[c][r]); -1 for an empty cell.
using MonthGrid = std::array<std::array<int, 6>, 7>;
void BuildMonthGrid(MonthGrid& grid, int month, int year, bool startMonday);

// Walks a day index through the leap-year months. Month out is 0-based; an index
// outside 0..365 gives month and day -1 and the text "Unknown". The text is the
// month's full name, a space and the day.
std::string DayIndexToDate(int index, int* monthOut = nullptr, int* dayOut = nullptr);

}  // namespace q

namespace q {

// The same under the configured week start (StartMonday).
int FirstWeekdayColumn(int year, int month);
void BuildMonthGrid(MonthGrid& grid, int month, int year);

}  // namespace q
