// A subscription's events, parsed once with libical, and the instances of every
// event that fall on a range of local dates: single and recurring (with their
// exceptions and moved occurrences) in their own time zones. Only the dates asked
// for are expanded, and each event is bounded, so a rule that repeats every second
// for ever costs what a few thousand instances cost.
#pragma once
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace q::cal {

// A local calendar date.
struct Date {
    int year = 0, month = 0, day = 0;  // month 1..12
    friend bool operator==(const Date&, const Date&) = default;
};
int64_t DayNumber(const Date& d);  // days since 1970-01-01
Date DateOfDayNumber(int64_t n);

struct EventAlarm {
    std::time_t when = 0;     // the moment it is due, for this instance
    std::string action;       // "DISPLAY", "AUDIO", "EMAIL", ...
    std::string description;  // UTF-8, may be empty
};

struct EventInstance {
    std::time_t start = 0, end = 0;  // timed events: the moments; all-day: local midnights
    bool allDay = false;
    Date firstDay, lastDay;  // the local dates it covers (inclusive)
    std::string summary;     // UTF-8
    std::string calendar;    // the subscription's name
    uint32_t colour = 0;     // 0xRRGGBB of the subscription
    std::string uid;
    std::vector<EventAlarm> alarms;
};

// Bounds of one query: instances per event, rule steps per event.
inline constexpr int kMaxInstancesPerEvent = 2000;
inline constexpr int kMaxRuleSteps = 200000;

class CalendarEvents {
public:
    ~CalendarEvents();
    CalendarEvents(const CalendarEvents&) = delete;
    CalendarEvents& operator=(const CalendarEvents&) = delete;

    // Parses iCalendar text (one or more VCALENDARs). Null with `error` set when the
    // text holds no calendar at all.
    static std::unique_ptr<CalendarEvents> Parse(std::string_view ics, std::string& error);

    size_t eventCount() const;
    // Instances covering any date from `first` to `last` (inclusive), unsorted.
    void instancesIn(const Date& first, const Date& last, std::vector<EventInstance>& out) const;

    std::string name;
    uint32_t colour = 0;

private:
    CalendarEvents();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Sorted: by first day, all-day before timed, then by start time and summary.
void SortInstances(std::vector<EventInstance>& instances);

// Every calendar's instances of the range, sorted. The function the day text, the
// tool and reminders use.
std::vector<EventInstance> ListEventInstances(const std::vector<std::shared_ptr<const CalendarEvents>>& calendars,
                                              const Date& first, const Date& last);

// The section lines of one date (UTF-8, "\n" after each): all-day summaries first,
// then "HH:MM Summary" in start order; an event continued from an earlier day has no time.
std::string DayLines(const std::vector<EventInstance>& sorted, const Date& date);

// Merges the VCALENDARs of several resources into one (each time zone once), as the
// cache keeps it. Text that holds no calendar is left out; `skipped` counts it.
std::string MergeCalendars(const std::vector<std::string>& resources, int& skipped);

}  // namespace q::cal
