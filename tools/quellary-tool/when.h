// "--at YYYY-MM-DD HH:MM:SS" for the dayinfo and moon commands.
#pragma once
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/system.h"

namespace tool {

// The moment named by text, or the present local time when text is null.
// False for a malformed or impossible date.
inline bool ParseWhen(const char* text, q::LocalTime& out) {
    if (!text) {
        out = q::CurrentLocalTime();
        return true;
    }
    int y, mo, d, h = 0, mi = 0, s = 0;
    char tail = 0;
    int n = std::sscanf(text, "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    if (n != 3 && n != 6) return false;
    if (y < 1 || y > 9999 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
    using namespace std::chrono;
    year_month_day ymd{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
    if (!ymd.ok()) return false;
    out = q::LocalTime{};
    out.year = y;
    out.month = mo;
    out.day = d;
    out.weekday = int(weekday{sys_days{ymd}}.c_encoding());
    out.hour = h;
    out.minute = mi;
    out.second = s;
    return true;
}

}  // namespace tool
