#include "notify/calendars/calendarreminders.h"

#include "calendars/model.h"

namespace q::notify {

std::vector<EventOccurrence> OccurrencesOf(const std::vector<cal::EventInstance>& instances) {
    std::vector<EventOccurrence> out;
    out.reserve(instances.size());
    for (const cal::EventInstance& e : instances) {
        EventOccurrence o;
        // The start tells the occurrences of one recurring event apart, across runs too.
        o.id = e.uid + "@" + std::to_string(static_cast<long long>(e.start)) + "@" + e.calendar;
        o.start = e.start;
        o.allDay = e.allDay;
        o.year = e.firstDay.year;
        o.month = e.firstDay.month;
        o.day = e.firstDay.day;
        o.summary = e.summary;
        o.calendar = e.calendar;
        for (const cal::EventAlarm& a : e.alarms)
            if (a.action != "EMAIL") o.alarms.push_back(int(a.when - e.start));  // mail is no reminder on screen
        out.push_back(std::move(o));
    }
    return out;
}

void UseCalendarEventsForReminders() {
    SetEventOccurrenceSource([](std::time_t from, std::time_t to) {
        const LocalTime a = ToLocalTime(from), b = ToLocalTime(to);
        return OccurrencesOf(cal::Calendars().instances({a.year, a.month, a.day}, {b.year, b.month, b.day}));
    });
}

}  // namespace q::notify
