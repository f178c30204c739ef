#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "notify/reminders.h"
#include "platform/files.h"
#include "tests/support/scratch.h"

namespace {

using namespace q::notify;

// The tests speak of one fixed zone, so 09:45 is 09:45 wherever they run.
struct Zone {
    Zone() {
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
    }
} zone;

std::time_t At(int y, int mo, int d, int h, int mi) { return LocalMinuteOf(y, mo, d, h * 60 + mi); }

std::vector<std::string> Keys(const std::vector<Due>& due) {
    std::vector<std::string> k;
    for (const Due& d : due) k.push_back(d.reminder.key + (d.missed ? " missed" : "") + (d.snoozed ? " snoozed" : ""));
    return k;
}

EventOccurrence Event(const std::string& id, std::time_t start, std::vector<int> alarms = {}) {
    EventOccurrence e;
    e.id = id;
    e.start = start;
    const q::LocalTime l = q::ToLocalTime(start);
    e.year = l.year, e.month = l.month, e.day = l.day;
    e.summary = "Dentist";
    e.calendar = "Work";
    e.alarms = std::move(alarms);
    return e;
}

TEST(Reminders, EventAlarmsFallDueAtTheirTimes) {
    const std::time_t ten = At(2026, 12, 28, 10, 0);
    EventOccurrence allDay;
    allDay.id = "birthday@2026-12-28";
    allDay.allDay = true;
    allDay.year = 2026, allDay.month = 12, allDay.day = 28;
    allDay.summary = "Anna's birthday";
    const auto rs = EventReminders({Event("lead@10", ten), Event("alarm@10", ten, {-3600}), allDay}, ReminderTimes{15, 9 * 60});
    ASSERT_EQ(rs.size(), 3u);
    EXPECT_EQ(rs[0].due, At(2026, 12, 28, 9, 45));  // 15 minutes before, no alarm of its own
    EXPECT_EQ(rs[0].body, "10:00 \xC2\xB7 Work");
    EXPECT_EQ(rs[1].due, At(2026, 12, 28, 9, 0));  // VALARM -PT1H
    EXPECT_EQ(rs[2].due, At(2026, 12, 28, 9, 0));  // all-day at the set time
    EXPECT_EQ(rs[2].title, "Anna's birthday");

    ReminderBook book;
    const std::time_t start = At(2026, 12, 28, 8, 0);
    EXPECT_TRUE(TakeDue(rs, book, At(2026, 12, 28, 8, 59), start).empty());
    EXPECT_EQ(Keys(TakeDue(rs, book, At(2026, 12, 28, 9, 0), start)),
              (std::vector<std::string>{"event:alarm@10#0", "event:birthday@2026-12-28"}));
    EXPECT_TRUE(TakeDue(rs, book, At(2026, 12, 28, 9, 44), start).empty());
    EXPECT_EQ(Keys(TakeDue(rs, book, At(2026, 12, 28, 9, 45), start)), std::vector<std::string>{"event:lead@10"});
    EXPECT_TRUE(TakeDue(rs, book, At(2026, 12, 28, 9, 46), start).empty());
}

TEST(Reminders, PersonalDayOncePerDayAcrossRestartsAndMidnight) {
    scratch::TempDir dir;
    const std::string state = dir.str("Reminders.state");
    q::LocalTime dec25 = q::ToLocalTime(At(2026, 12, 25, 15, 0));
    q::LocalTime dec26 = q::ToLocalTime(At(2026, 12, 26, 0, 0));
    const auto candidates = [&](std::time_t now) {
        return std::vector<Reminder>{PersonalDayReminder(q::ToLocalTime(now), "Anna's birthday", "Personal day")};
    };
    int shown = 0;
    auto run = [&](std::time_t startedAt, std::vector<std::time_t> ticks) {
        ReminderBook book;
        book.Load(state);
        for (std::time_t t : ticks) {
            const auto due = TakeDue(candidates(t), book, t, startedAt);
            for (const Due& d : due) EXPECT_FALSE(d.missed) << "a day is never 'missed' at its first start";
            shown += int(due.size());
        }
        ASSERT_TRUE(book.Save(state));
    };
    const std::time_t afternoon = At(dec25.year, dec25.month, dec25.day, 15, 0);
    run(afternoon, {afternoon, afternoon + 1, afternoon + 60});
    EXPECT_EQ(shown, 1);
    run(afternoon + 3600, {afternoon + 3600});  // a restart the same day
    EXPECT_EQ(shown, 1);
    const std::time_t midnight = At(dec26.year, dec26.month, dec26.day, 0, 0);
    run(afternoon, {midnight - 1, midnight, midnight + 1});  // running across midnight
    EXPECT_EQ(shown, 2);
}

TEST(Reminders, SnoozeComesBackDismissNeverAndMissedOnceMarked) {
    ReminderBook book;
    const std::time_t ten = At(2026, 12, 28, 10, 0);
    const auto rs = EventReminders({Event("m@10", ten)}, ReminderTimes{});
    const std::time_t due = At(2026, 12, 28, 9, 45);
    ASSERT_EQ(TakeDue(rs, book, due, due - 3600).size(), 1u);
    book.Snooze(rs[0].key, due + kSnoozeSeconds);
    EXPECT_TRUE(TakeDue(rs, book, due + kSnoozeSeconds - 1, 0).empty());
    EXPECT_EQ(Keys(TakeDue(rs, book, due + kSnoozeSeconds, 0)), std::vector<std::string>{"event:m@10 snoozed"});
    EXPECT_TRUE(TakeDue(rs, book, due + kSnoozeSeconds + 1, 0).empty());
    book.Dismiss(rs[0].key, due + kSnoozeSeconds + 2);
    for (std::time_t t : {due, due + 3600, due + 7 * 3600}) EXPECT_TRUE(TakeDue(rs, book, t, 0).empty());

    // Due while the program was off: shown once at the next start, marked; past 12 hours, never.
    ReminderBook fresh;
    const std::time_t start = due + 2 * 3600;
    EXPECT_EQ(Keys(TakeDue(rs, fresh, start, start)), std::vector<std::string>{"event:m@10 missed"});
    EXPECT_TRUE(TakeDue(rs, fresh, start + 5, start).empty());
    ReminderBook late;
    EXPECT_TRUE(TakeDue(rs, late, due + kMissedWindow + 60, due + kMissedWindow + 60).empty());
}

TEST(Reminders, ClocksThatJumpShowNothingTwice) {
    ReminderBook book;
    std::vector<EventOccurrence> events;
    for (int h = 8; h < 18; ++h) events.push_back(Event("e" + std::to_string(h), At(2026, 12, 28, h, 30)));
    const auto rs = EventReminders(events, ReminderTimes{15, 540});
    const std::time_t base = At(2026, 12, 28, 7, 0);
    int total = 0;
    // Forward five hours, back three, forward again, back a day, several times over.
    for (int round = 0; round < 4; ++round)
        for (int offset : {0, 5 * 3600, 2 * 3600, 9 * 3600, -86400, 11 * 3600, 3 * 3600})
            total += int(TakeDue(rs, book, base + offset, base).size());
    EXPECT_EQ(total, 10);
}

TEST(Reminders, ManyAtOnceGatherIntoOneNotice) {
    std::vector<EventOccurrence> events;
    for (int i = 0; i < 3000; ++i) events.push_back(Event("n" + std::to_string(i), At(2026, 12, 28, 10, 0)));
    ReminderBook book;
    const auto due = TakeDue(EventReminders(events, ReminderTimes{}), book, At(2026, 12, 28, 9, 45), 0);
    ASSERT_EQ(due.size(), 3000u);
    const auto notices = GatherNotices(due);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].title, "3000 reminders");
    EXPECT_EQ(notices[0].items.size(), 3000u);
    EXPECT_NE(notices[0].body.find("and 2995 more"), std::string::npos);
    EXPECT_EQ(GatherNotices(std::vector<Due>(due.begin(), due.begin() + 3)).size(), 3u);
}

TEST(Reminders, DamagedOrHugeStateFilesAreRebuilt) {
    scratch::TempDir dir;
    const std::string path = dir.str("Reminders.state");
    ReminderBook book;
    book.MarkShown("day:2026-12-25", 100, 200);
    book.Snooze("event:x", 300);
    book.Dismiss("event:y", 400);
    ASSERT_TRUE(book.Save(path));
    ReminderBook again;
    ASSERT_TRUE(again.Load(path));
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again.Find("event:x")->mark, Mark::Snoozed);
    EXPECT_EQ(again.Find("event:x")->at, 300);
    EXPECT_EQ(again.Find("event:y")->mark, Mark::Dismissed);

    const struct {
        const char* what;
        std::string bytes;
        size_t kept;
    } cases[] = {
        {"not ours", "hello\nS\t1\t2\tday:x\n", 0},
        {"a torn last line", scratch::Slurp(path).substr(0, scratch::Slurp(path).size() - 5), 2},
        {"binary", std::string("quellary-reminders 1\n\0\0\xFF\t\t\n", 28), 0},
        {"huge numbers", "quellary-reminders 1\nS\t99999999999999999999999\t1\tday:x\nD\t1\t2\tday:y\n", 1},
    };
    for (const auto& c : cases) {
        scratch::Spit(path, c.bytes);
        ReminderBook b;
        b.Load(path);
        EXPECT_EQ(b.size(), c.kept) << c.what;
        ASSERT_TRUE(b.Save(path)) << c.what;
        ReminderBook rebuilt;
        EXPECT_TRUE(rebuilt.Load(path)) << c.what << ": the save writes a whole file";
    }
    // 20 MiB of lines: not read at all, and the book starts over.
    scratch::Spit(path, "quellary-reminders 1\n" + std::string(20 << 20, 'S'));
    ReminderBook big;
    EXPECT_FALSE(big.Load(path));
    EXPECT_EQ(big.size(), 0u);

    // Thousands of old records are forgotten, the newest kept up to the cap.
    ReminderBook many;
    for (int i = 0; i < int(kMaxRecords) + 500; ++i) many.MarkShown("k" + std::to_string(i), 1000 + i, 1000000 + i);
    many.MarkShown("old", 1, 1);
    many.Forget(1000000 + kForgetAfter / 2);
    EXPECT_EQ(many.size(), kMaxRecords);
    EXPECT_EQ(many.Find("old"), nullptr);
    EXPECT_EQ(many.Find("k0"), nullptr);
    EXPECT_NE(many.Find("k" + std::to_string(kMaxRecords + 499)), nullptr);
}

}  // namespace
