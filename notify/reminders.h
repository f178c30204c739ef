// Reminders: what is due, what was shown, snoozed or dismissed (kept in a small
// state file so a restart repeats nothing), and how many go into one notice.
// Qt-free; the notification service, the tray and the reminder window show them.
#pragma once
#include <cstddef>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/system.h"

namespace q::notify {

// A reminder missed while the program was not running is still shown this long after.
inline constexpr std::time_t kMissedWindow = 12 * 3600;
inline constexpr std::time_t kSnoozeSeconds = 10 * 60;
// More reminders due at once than this go into one notice.
inline constexpr size_t kMaxSingleNotices = 3;
// The state file keeps at most this many records (the newest), and forgets records
// whose reminders ended this long ago.
inline constexpr size_t kMaxRecords = 5000;
inline constexpr std::time_t kForgetAfter = 14 * 24 * 3600;

// Something to remind of once.
struct Reminder {
    std::string key;         // stable across runs ("day:2026-12-25", "event:...")
    std::time_t due = 0;     // when it is to be shown
    std::time_t until = 0;   // not shown after this; 0: due + kMissedWindow
    bool missable = true;    // due before the start: shown marked as missed
    std::string title;       // UTF-8
    std::string body;        // UTF-8
    int year = 0, month = 0, day = 0;  // the date "Show" brings up
};

enum class Mark { Shown, Snoozed, Dismissed };

struct Record {
    Mark mark = Mark::Shown;
    std::time_t at = 0;     // Snoozed: when it comes back; else when it was marked
    std::time_t until = 0;  // when the reminder ends (for forgetting the record)
};

// The state file: one record per reminder key.
class ReminderBook {
public:
    // False when the file is missing, damaged or not ours: the book starts empty
    // (or with the records that could be read) and the next save rebuilds it.
    bool Load(const std::string& path);
    bool Save(const std::string& path) const;  // replaced atomically

    void MarkShown(const std::string& key, std::time_t now, std::time_t until);
    void Snooze(const std::string& key, std::time_t until);
    void Dismiss(const std::string& key, std::time_t now);
    const Record* Find(const std::string& key) const;
    // Drops records of reminders that ended before `now - kForgetAfter`, then the
    // oldest beyond kMaxRecords.
    void Forget(std::time_t now);
    size_t size() const { return records_.size(); }

    std::string Serialise() const;
    bool Parse(const std::string& text);

private:
    std::map<std::string, Record> records_;
};

struct Due {
    Reminder reminder;
    bool missed = false;   // it fell due while the program was not running
    bool snoozed = false;  // it comes back after a snooze
};

// The reminders to show at `now`, each marked shown in `book`: due and not yet
// ended, neither shown nor dismissed before, or snoozed until now. `startedAt` is
// when this run began: a missable reminder due before it is marked missed.
// A clock that jumps back shows nothing again; one that jumps forward shows what
// fell due in between once, as far back as kMissedWindow.
std::vector<Due> TakeDue(const std::vector<Reminder>& all, ReminderBook& book, std::time_t now, std::time_t startedAt);

// One notice on the screen: a single reminder, or several gathered ("12 reminders").
struct Notice {
    std::string title;  // UTF-8
    std::string body;
    std::vector<Due> items;
};
std::vector<Notice> GatherNotices(const std::vector<Due>& due, size_t maxSingle = kMaxSingleNotices);

// An occurrence of a calendar event, as the calendar subscriptions expand it.
struct EventOccurrence {
    std::string id;             // the event's UID and its occurrence start, stable across runs
    std::time_t start = 0;      // timed events
    bool allDay = false;
    int year = 0, month = 0, day = 0;  // the local date it falls on
    std::string summary;        // UTF-8
    std::string calendar;       // the calendar's name
    std::vector<int> alarms;    // VALARM triggers in seconds relative to the start (negative: before)
};

struct ReminderTimes {
    int leadMinutes = 15;        // timed events without an alarm of their own
    int allDayMinute = 9 * 60;   // all-day events: that minute of their day
};

// The reminders of event occurrences: one per alarm, or one `leadMinutes` before a
// timed event without alarms; all-day events at `allDayMinute` of their day.
std::vector<Reminder> EventReminders(const std::vector<EventOccurrence>& events, const ReminderTimes& times);

// The personal day of a date: shown once from the day's first start or its midnight.
Reminder PersonalDayReminder(const LocalTime& date, const std::string& firstLineUtf8, const std::string& title);

// Local midnight of a date, and that date's minute `minute` (DST-aware).
std::time_t LocalMinuteOf(int year, int month, int day, int minute);

}  // namespace q::notify

namespace q::notify {

// Where event occurrences come from (the calendar subscriptions register one at
// start-up): the occurrences starting in [from, to). Empty without a source.
using EventOccurrenceSource = std::function<std::vector<EventOccurrence>(std::time_t from, std::time_t to)>;
void SetEventOccurrenceSource(EventOccurrenceSource source);
std::vector<EventOccurrence> EventOccurrencesBetween(std::time_t from, std::time_t to);

}  // namespace q::notify
