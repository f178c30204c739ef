// "--at YYYY-MM-DD HH:MM:SS" for the dayinfo and moon commands.
#pragma once
#include <string>

#include "platform/numbers.h"
#include "platform/system.h"
#include "tools/quellary-tool/say.h"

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
            static const char* const kMonths[] = {
                QT_TRANSLATE_NOOP("Tool", "January"), QT_TRANSLATE_NOOP("Tool", "February"), QT_TRANSLATE_NOOP("Tool", "March"),
                QT_TRANSLATE_NOOP("Tool", "April"),   QT_TRANSLATE_NOOP("Tool", "May"),      QT_TRANSLATE_NOOP("Tool", "June"),
                QT_TRANSLATE_NOOP("Tool", "July"),    QT_TRANSLATE_NOOP("Tool", "August"),   QT_TRANSLATE_NOOP("Tool", "September"),
                QT_TRANSLATE_NOOP("Tool", "October"), QT_TRANSLATE_NOOP("Tool", "November"), QT_TRANSLATE_NOOP("Tool", "December")};
            return Tr(QT_TRANSLATE_NOOP("Tool", "'%1': %2 %3 has no day %4"), t, Tr(kMonths[moment.month - 1]), moment.year, *day);
        }
    }
    return Tr(QT_TRANSLATE_NOOP("Tool", "'%1' is not a date and time YYYY-MM-DD HH:MM:SS (years 1 to 9999)"), t);
}

}  // namespace tool
