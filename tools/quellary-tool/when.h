// "--at YYYY-MM-DD HH:MM:SS" for the dayinfo and moon commands.
#pragma once
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/numbers.h"

#include "platform/system.h"

namespace tool {

// The moment named by text, or the present local time when text is null.
// False for a malformed or impossible date.
inline bool ParseWhen(const char* text, q::LocalTime& out) {
    if (!text) {
        out = q::CurrentLocalTime();
        return true;
    }
    // "Y-M-D" and optionally " H:M:S", every field a whole number in its range.
    std::string_view t(text);
    size_t blank = t.find(' ');
    std::string_view date = t.substr(0, blank), clock;
    if (blank != std::string_view::npos) {
        size_t c = t.find_first_not_of(' ', blank);
        if (c == std::string_view::npos) return false;
        clock = t.substr(c);
    }
    auto fields = [](std::string_view s, char sep, const int64_t (&lo)[3], const int64_t (&hi)[3], int (&out)[3]) {
        for (int k = 0; k < 3; ++k) {
            size_t at = k < 2 ? s.find(sep) : s.size();
            if (at == std::string_view::npos) return false;
            auto v = q::ParseWholeNumber(s.substr(0, at), lo[k], hi[k]);
            if (!v) return false;
            out[k] = int(*v);
            s = k < 2 ? s.substr(at + 1) : std::string_view();
        }
        return true;
    };
    int ymd3[3] = {}, hms[3] = {};
    if (!fields(date, '-', {1, 1, 1}, {9999, 12, 31}, ymd3)) return false;
    if (!clock.empty() && !fields(clock, ':', {0, 0, 0}, {23, 59, 59}, hms)) return false;
    const int y = ymd3[0], mo = ymd3[1], d = ymd3[2], h = hms[0], mi = hms[1], s = hms[2];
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

// What is wrong with a moment ParseWhen refused, for the message after the
// command's name: a day its month does not have, or the layout.
inline std::string WhenError(const char* text) {
    const std::string t = text ? text : "";
    const size_t blank = t.find(' ');
    const size_t dash = t.rfind('-', blank == std::string::npos ? std::string::npos : blank);
    if (dash != std::string::npos && dash > 0) {
        const std::string dayText = t.substr(dash + 1, blank == std::string::npos ? std::string::npos : blank - dash - 1);
        const auto day = q::ParseWholeNumber(dayText, 1, 31);
        std::string first = t;
        first.replace(dash + 1, dayText.size(), "1");
        q::LocalTime moment;
        if (day && ParseWhen(first.c_str(), moment)) {
            static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                                  "July",    "August",   "September", "October", "November", "December"};
            return "'" + t + "': " + kMonths[moment.month - 1] + " " + std::to_string(moment.year) + " has no day " +
                   std::to_string(*day);
        }
    }
    return "'" + t + "' is not a date and time YYYY-MM-DD HH:MM:SS (years 1 to 9999)";
}

}  // namespace tool
