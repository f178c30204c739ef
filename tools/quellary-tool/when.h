// "--at YYYY-MM-DD HH:MM:SS" for the dayinfo and moon commands.
#pragma once
#include <string>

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
    return q::ParseLocalTime(text, out);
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
