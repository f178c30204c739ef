#include "sky/movable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>

#include "config/translate.h"
#include "platform/system.h"
#include "sky/astro.h"

namespace sky {

namespace {


// Julian calendar date to the day count.
int64_t JulianCalendarDayNumber(int y, int m, int d) {
    // Julian day number of the Julian-calendar date, then shifted to 1970.
    const int64_t a = (14 - m) / 12, yy = y + 4800 - a, mm = m + 12 * a - 3;
    const int64_t jdn = d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - 32083;
    return jdn - 2440588;
}

}  // namespace

int64_t DayNumber(const Date& d) { return q::DaysFromCivil(d.year, d.month, d.day); }

Date DateOfDayNumber(int64_t z) {
    Date d;
    q::CivilFromDays(z, d.year, d.month, d.day);
    return d;
}

int Weekday(const Date& d) {
    const int64_t n = DayNumber(d) + 4;  // 1970-01-01 was a Thursday
    return int(((n % 7) + 7) % 7);
}

Date NthWeekday(int year, int month, int weekday, int n) {
    if (n > 0) {
        const Date first {year, month, 1};
        const int shift = (weekday - Weekday(first) + 7) % 7;
        return DateOfDayNumber(DayNumber(first) + shift + 7 * (n - 1));
    }
    const Date next = month == 12 ? Date {year + 1, 1, 1} : Date {year, month + 1, 1};
    const int64_t last = DayNumber(next) - 1;
    const int shift = (Weekday(DateOfDayNumber(last)) - weekday + 7) % 7;
    return DateOfDayNumber(last - shift);
}

Date WesternEaster(int year) {
    // Gauss, with Lichtenberg's secular terms.
    const int k = year / 100;
    const int m = 15 + (3 * k + 3) / 4 - (8 * k + 13) / 25;
    const int s = 2 - (3 * k + 3) / 4;
    const int a = year % 19;
    const int d = (19 * a + m) % 30;
    const int r = (d + a / 11) / 29;
    const int og = 21 + d - r;
    const int sz = 7 - (year + year / 4 + s) % 7;
    const int oe = 7 - (og - sz) % 7;
    const int os = og + oe;  // days after the last of February
    return DateOfDayNumber(DayNumber({year, 3, 1}) + os - 1);
}

Date OrthodoxEaster(int year) {
    // Meeus's Julian rule.
    const int a = year % 4, b = year % 7, c = year % 19;
    const int d = (19 * c + 15) % 30;
    const int e = (2 * a + 4 * b - d + 34) % 7;
    const int month = (d + e + 114) / 31;
    const int day = (d + e + 114) % 31 + 1;
    return DateOfDayNumber(JulianCalendarDayNumber(year, month, day));
}

std::vector<MovableDay> MovableDaysOf(int year) {
    std::vector<MovableDay> out;
    if (year < kFirstMovableYear || year > kLastMovableYear) return out;
    const int64_t easter = DayNumber(WesternEaster(year));
    auto add = [&](int64_t n, const char* name) {
        const Date d = DateOfDayNumber(n);
        if (d.year == year) out.push_back({d, name});
    };
    add(easter - 47, QT_TRANSLATE_NOOP("Sky", "Shrove Tuesday (Pancake Day)"));
    add(easter - 46, QT_TRANSLATE_NOOP("Sky", "Ash Wednesday"));
    add(easter - 21, QT_TRANSLATE_NOOP("Sky", "Mothering Sunday (Mother's Day in the UK)"));
    add(easter - 7, QT_TRANSLATE_NOOP("Sky", "Palm Sunday"));
    add(easter - 2, QT_TRANSLATE_NOOP("Sky", "Good Friday"));
    add(easter, QT_TRANSLATE_NOOP("Sky", "Easter Sunday"));
    add(easter + 1, QT_TRANSLATE_NOOP("Sky", "Easter Monday"));
    add(easter + 39, QT_TRANSLATE_NOOP("Sky", "Ascension Day"));
    add(easter + 49, QT_TRANSLATE_NOOP("Sky", "Pentecost (Whit Sunday)"));
    add(easter + 60, QT_TRANSLATE_NOOP("Sky", "Corpus Christi"));
    add(DayNumber(OrthodoxEaster(year)), QT_TRANSLATE_NOOP("Sky", "Orthodox Easter Sunday"));
    // The fourth Sunday of Advent is the last Sunday before Christmas Day.
    const int64_t christmas = DayNumber({year, 12, 25});
    const int64_t advent4 = christmas - (Weekday({year, 12, 25}) == 0 ? 7 : Weekday({year, 12, 25}));
    static const char* const kAdvent[] = {QT_TRANSLATE_NOOP("Sky", "First Sunday of Advent"),
                                          QT_TRANSLATE_NOOP("Sky", "Second Sunday of Advent"),
                                          QT_TRANSLATE_NOOP("Sky", "Third Sunday of Advent"),
                                          QT_TRANSLATE_NOOP("Sky", "Fourth Sunday of Advent")};
    for (int i = 0; i < 4; ++i) add(advent4 - 7 * (3 - i), kAdvent[i]);
    if (year >= 1986) add(DayNumber(NthWeekday(year, 1, 1, 3)), QT_TRANSLATE_NOOP("Sky", "Martin Luther King Jr. Day (US)"));
    if (year >= 1971) add(DayNumber(NthWeekday(year, 2, 1, 3)), QT_TRANSLATE_NOOP("Sky", "Presidents' Day (US)"));
    if (year >= 1971) add(DayNumber(NthWeekday(year, 5, 1, -1)), QT_TRANSLATE_NOOP("Sky", "Memorial Day (US)"));
    if (year >= 1894) add(DayNumber(NthWeekday(year, 9, 1, 1)), QT_TRANSLATE_NOOP("Sky", "Labor Day (US)"));
    if (year >= 1971) add(DayNumber(NthWeekday(year, 10, 1, 2)), QT_TRANSLATE_NOOP("Sky", "Columbus Day (US)"));
    if (year >= 1919) add(DayNumber(NthWeekday(year, 11, 0, 2)), QT_TRANSLATE_NOOP("Sky", "Remembrance Sunday (UK)"));
    if (year >= 1914) add(DayNumber(NthWeekday(year, 5, 0, 2)), QT_TRANSLATE_NOOP("Sky", "Mother's Day (US)"));
    if (year >= 1910) add(DayNumber(NthWeekday(year, 6, 0, 3)), QT_TRANSLATE_NOOP("Sky", "Father's Day (US, UK)"));
    if (year >= 1942) add(DayNumber(NthWeekday(year, 11, 4, 4)), QT_TRANSLATE_NOOP("Sky", "Thanksgiving Day (US)"));
    std::stable_sort(out.begin(), out.end(),
                     [](const MovableDay& a, const MovableDay& b) { return DayNumber(a.date) < DayNumber(b.date); });
    return out;
}

namespace {

long OffsetAt(std::time_t t, bool* dst = nullptr) {
    std::tm tm {};
    if (!localtime_r(&t, &tm)) return 0;
    if (dst) *dst = tm.tm_isdst > 0;
    return tm.tm_gmtoff;
}

}  // namespace

namespace {

std::vector<ClockChange> FindClockChanges(int year);

}  // namespace

std::vector<ClockChange> ClockChangesOf(int year) {
    if (year < 1900 || year > 9999) return {};
    tzset();
    // Every view of a date asks again; the zone's changes of the last year asked are kept.
    static std::mutex lock;
    static std::string lastKey;
    static std::vector<ClockChange> last;
    const char* tz = std::getenv("TZ");
    const char* dir = std::getenv("TZDIR");
    const std::string key = std::to_string(year) + '\n' + (tz ? tz : "\x01") + '\n' + (dir ? dir : "");
    std::lock_guard<std::mutex> hold(lock);
    if (key != lastKey) {
        last = FindClockChanges(year);
        lastKey = key;
    }
    return last;
}

namespace {

std::vector<ClockChange> FindClockChanges(int year) {
    std::vector<ClockChange> out;
    // Zone data changes offsets at most a few times a year: compare each day's
    // offset with the next and narrow every difference down to the second.
    const int64_t first = DayNumber({year, 1, 1}) * 86400 - 14 * 3600;
    const int64_t last = DayNumber({year + 1, 1, 1}) * 86400 + 14 * 3600;
    int64_t t = first;
    long before = OffsetAt(std::time_t(t));
    while (t < last) {
        const int64_t next = std::min(t + 6 * 3600, last);
        const long after = OffsetAt(std::time_t(next));
        if (after != before) {
            int64_t a = t, b = next;  // offset(a) == before, offset(b) != before
            while (b - a > 1) {
                const int64_t m = a + (b - a) / 2;
                if (OffsetAt(std::time_t(m)) == before) a = m;
                else b = m;
            }
            bool dst = false;
            const long now = OffsetAt(std::time_t(b), &dst);
            std::tm local {};
            const std::time_t tb = std::time_t(b);
            localtime_r(&tb, &local);
            if (local.tm_year + 1900 == year) out.push_back({b, int(before), int(now), dst});
            before = now;
            t = b;
            continue;
        }
        t = next;
    }
    return out;
}

}  // namespace

bool SeasonsOf(int year, int64_t out[4]) {
    for (int s = 0; s < 4; ++s) {
        const double jd = SeasonJD(year, s);
        if (!std::isfinite(jd)) return false;
        out[s] = int64_t(std::llround(UnixOfJulianDay(jd)));
    }
    return true;
}

}  // namespace sky
