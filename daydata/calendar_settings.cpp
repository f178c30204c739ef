// The calendar arithmetic under the user's week start.
#include "config/settings.h"
#include "daydata/calendar.h"

namespace q {

int FirstWeekdayColumn(int year, int month) { return FirstWeekdayColumn(year, month, Config().StartMonday != 0); }

void BuildMonthGrid(MonthGrid& grid, int month, int year) {
    BuildMonthGrid(grid, month, year, Config().StartMonday != 0);
}

}  // namespace q
