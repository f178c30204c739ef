#include <gtest/gtest.h>

#include <cstdlib>

#include "calendars/events.h"
#include "notify/calendars/calendarreminders.h"
#include "notify/reminders.h"

namespace {

using namespace q::notify;

// As a calendar server sends it: a weekly meeting with an alarm an hour before, a
// one-off without one, and an all-day birthday.
const char* const kCalendar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
    "BEGIN:VEVENT\r\nUID:meeting-1\r\nDTSTAMP:20261201T000000Z\r\nDTSTART:20261228T090000Z\r\n"
    "DTEND:20261228T100000Z\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Team meeting\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Meeting\r\nTRIGGER:-PT1H\r\nEND:VALARM\r\n"
    "BEGIN:VALARM\r\nACTION:EMAIL\r\nSUMMARY:x\r\nDESCRIPTION:x\r\nATTENDEE:mailto:a@example.org\r\nTRIGGER:-P1D\r\nEND:VALARM\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:dentist-1\r\nDTSTAMP:20261201T000000Z\r\nDTSTART:20261228T100000Z\r\n"
    "DTEND:20261228T103000Z\r\nSUMMARY:Dentist\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:anna-1\r\nDTSTAMP:20261201T000000Z\r\nDTSTART;VALUE=DATE:20261228\r\n"
    "SUMMARY:Anna's birthday\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

TEST(CalendarReminders, AlarmsLeadTimesAndAllDayEventsFromAParsedCalendar) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    std::string error;
    std::shared_ptr<const q::cal::CalendarEvents> events(q::cal::CalendarEvents::Parse(kCalendar, error));
    ASSERT_TRUE(events) << error;
    const auto instances = q::cal::ListEventInstances({events}, {2026, 12, 28}, {2027, 1, 4});
    const auto reminders = EventReminders(OccurrencesOf(instances), ReminderTimes{15, 9 * 60});
    std::vector<std::pair<std::string, std::time_t>> got;
    for (const Reminder& r : reminders) got.emplace_back(r.title, r.due);
    const std::time_t day = LocalMinuteOf(2026, 12, 28, 0);
    // The e-mail alarm is no reminder on the screen; the weekly meeting reminds each week.
    const std::vector<std::pair<std::string, std::time_t>> want = {
        {"Anna's birthday", day + 9 * 3600},
        {"Team meeting", day + 8 * 3600},
        {"Dentist", day + 9 * 3600 + 45 * 60},
        {"Team meeting", day + 7 * 86400 + 8 * 3600},
    };
    for (const auto& w : want)
        EXPECT_NE(std::find(got.begin(), got.end(), w), got.end()) << w.first << " at " << w.second;
    EXPECT_EQ(got.size(), want.size());
    // The two weeks' meetings are two reminders, each shown once.
    ReminderBook book;
    EXPECT_EQ(TakeDue(reminders, book, day + 8 * 3600, day).size(), 1u);
    EXPECT_EQ(TakeDue(reminders, book, day + 7 * 86400 + 8 * 3600, day).size(), 1u);
}

}  // namespace
