#include "notify/reminders.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "platform/files.h"

namespace q::notify {

namespace {

constexpr const char* kMagic = "quellary-reminders 1";
constexpr size_t kReadLimit = size_t(4) << 20;

char MarkLetter(Mark m) { return m == Mark::Shown ? 'S' : m == Mark::Snoozed ? 'Z' : 'D'; }

bool ParseNumber(const std::string& text, std::time_t& out) {
    if (text.empty() || text.size() > 20) return false;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end) return false;
    out = std::time_t(v);
    return true;
}

// Keys end up on one line of the state file.
std::string CleanKey(const std::string& key) {
    std::string k = key.substr(0, 512);
    for (char& c : k)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return k;
}

std::time_t EndOf(const Reminder& r) { return r.until ? r.until : r.due + kMissedWindow; }

}  // namespace

std::time_t LocalMinuteOf(int year, int month, int day, int minute) {
    LocalTime t;
    t.year = year, t.month = month, t.day = day, t.hour = minute / 60, t.minute = minute % 60;
    return FromLocalTime(t);
}

// ---- the state file ----------------------------------------------------------------------

void ReminderBook::MarkShown(const std::string& key, std::time_t now, std::time_t until) {
    records_[CleanKey(key)] = Record{Mark::Shown, now, until};
}

void ReminderBook::Snooze(const std::string& key, std::time_t until) {
    Record& r = records_[CleanKey(key)];
    r.mark = Mark::Snoozed;
    r.at = until;
    r.until = std::max(r.until, until + kMissedWindow);
}

void ReminderBook::Dismiss(const std::string& key, std::time_t now) {
    Record& r = records_[CleanKey(key)];
    r.mark = Mark::Dismissed;
    r.at = now;
    if (!r.until) r.until = now;
}

const Record* ReminderBook::Find(const std::string& key) const {
    auto it = records_.find(CleanKey(key));
    return it == records_.end() ? nullptr : &it->second;
}

void ReminderBook::Forget(std::time_t now) {
    for (auto it = records_.begin(); it != records_.end();) {
        if (it->second.until + kForgetAfter < now) it = records_.erase(it);
        else ++it;
    }
    if (records_.size() <= kMaxRecords) return;
    std::vector<std::pair<std::time_t, std::string>> byAge;
    for (const auto& [k, r] : records_) byAge.emplace_back(std::max(r.at, r.until), k);
    std::sort(byAge.begin(), byAge.end());
    for (size_t i = 0; i < byAge.size() - kMaxRecords; ++i) records_.erase(byAge[i].second);
}

std::string ReminderBook::Serialise() const {
    std::string out = std::string(kMagic) + "\n";
    for (const auto& [key, r] : records_) {
        char head[64];
        std::snprintf(head, sizeof head, "%c\t%lld\t%lld\t", MarkLetter(r.mark), (long long)r.at, (long long)r.until);
        out += head;
        out += key;
        out += '\n';
    }
    return out;
}

bool ReminderBook::Parse(const std::string& whole) {
    records_.clear();
    // A line without its end was cut short: its key may be cut too.
    const bool torn = !whole.empty() && whole.back() != '\n';
    const std::string text = torn ? whole.substr(0, whole.rfind('\n') + 1) : whole;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kMagic) return false;
    bool ok = true;
    while (std::getline(in, line)) {
        const size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1),
                     c = b == std::string::npos ? b : line.find('\t', b + 1);
        Record r;
        std::time_t at = 0, until = 0;
        if (c == std::string::npos || a != 1 || !ParseNumber(line.substr(a + 1, b - a - 1), at) ||
            !ParseNumber(line.substr(b + 1, c - b - 1), until) || c + 1 >= line.size()) {
            ok = false;
            continue;
        }
        switch (line[0]) {
        case 'S': r.mark = Mark::Shown; break;
        case 'Z': r.mark = Mark::Snoozed; break;
        case 'D': r.mark = Mark::Dismissed; break;
        default: ok = false; continue;
        }
        r.at = at;
        r.until = until;
        records_[line.substr(c + 1)] = r;
        if (records_.size() > kMaxRecords * 2) return false;  // not a file we wrote
    }
    return ok && !torn;
}

bool ReminderBook::Load(const std::string& path) {
    records_.clear();
    auto bytes = ReadFileBytes(path, kReadLimit);
    if (!bytes) return false;
    return Parse(std::string(bytes->begin(), bytes->end()));
}

bool ReminderBook::Save(const std::string& path) const { return WriteFileAtomic(path, Serialise()); }

// ---- what is due ---------------------------------------------------------------------------

std::vector<Due> TakeDue(const std::vector<Reminder>& all, ReminderBook& book, std::time_t now, std::time_t startedAt) {
    std::vector<Due> out;
    for (const Reminder& r : all) {
        const std::time_t end = EndOf(r);
        const Record* seen = book.Find(r.key);
        Due d{r, false, false};
        if (seen) {
            if (seen->mark != Mark::Snoozed) continue;
            // A snooze comes back when its time has come, unless it is long past.
            if (seen->at > now || now - seen->at > kMissedWindow) continue;
            d.snoozed = true;
        } else {
            if (r.due > now || end < now) continue;
            if (now - r.due > kMissedWindow && r.missable) continue;
            d.missed = r.missable && r.due < startedAt;
        }
        book.MarkShown(r.key, now, std::max(end, now));
        out.push_back(std::move(d));
    }
    std::stable_sort(out.begin(), out.end(), [](const Due& a, const Due& b) { return a.reminder.due < b.reminder.due; });
    return out;
}

std::vector<Notice> GatherNotices(const std::vector<Due>& due, size_t maxSingle) {
    std::vector<Notice> out;
    if (due.empty()) return out;
    auto titleOf = [](const Due& d) { return d.missed ? "Missed: " + d.reminder.title : d.reminder.title; };
    if (due.size() <= std::max<size_t>(maxSingle, 1)) {
        for (const Due& d : due) out.push_back(Notice{titleOf(d), d.reminder.body, {d}});
        return out;
    }
    Notice n;
    n.title = std::to_string(due.size()) + " reminders";
    const size_t listed = std::min<size_t>(due.size(), 5);
    for (size_t i = 0; i < listed; ++i) {
        if (i) n.body += "\n";
        n.body += titleOf(due[i]);
    }
    if (due.size() > listed) n.body += "\n\xE2\x80\xA6 and " + std::to_string(due.size() - listed) + " more";
    n.items = due;
    out.push_back(std::move(n));
    return out;
}

// ---- where reminders come from -------------------------------------------------------------

std::vector<Reminder> EventReminders(const std::vector<EventOccurrence>& events, const ReminderTimes& times) {
    std::vector<Reminder> out;
    for (const EventOccurrence& e : events) {
        Reminder r;
        r.title = e.summary.empty() ? std::string("Event") : e.summary;
        r.year = e.year;
        r.month = e.month;
        r.day = e.day;
        if (e.allDay) {
            r.key = "event:" + e.id;
            r.due = LocalMinuteOf(e.year, e.month, e.day, std::clamp(times.allDayMinute, 0, 24 * 60 - 1));
            r.body = e.calendar.empty() ? std::string("All day") : "All day \xC2\xB7 " + e.calendar;
            out.push_back(std::move(r));
            continue;
        }
        const LocalTime at = ToLocalTime(e.start);
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d", at.hour, at.minute);
        r.body = e.calendar.empty() ? std::string(clock) : std::string(clock) + " \xC2\xB7 " + e.calendar;
        if (e.alarms.empty()) {
            r.key = "event:" + e.id;
            r.due = e.start - std::time_t(std::clamp(times.leadMinutes, 0, 7 * 24 * 60)) * 60;
            out.push_back(std::move(r));
            continue;
        }
        for (size_t i = 0; i < e.alarms.size(); ++i) {
            Reminder a = r;
            a.key = "event:" + e.id + "#" + std::to_string(i);
            a.due = e.start + e.alarms[i];
            out.push_back(std::move(a));
        }
    }
    return out;
}

Reminder PersonalDayReminder(const LocalTime& date, const std::string& firstLineUtf8, const std::string& title) {
    Reminder r;
    char key[32];
    std::snprintf(key, sizeof key, "day:%04d-%02d-%02d", date.year, date.month, date.day);
    r.key = key;
    r.due = LocalMinuteOf(date.year, date.month, date.day, 0);
    r.until = LocalMinuteOf(date.year, date.month, date.day + 1, 0) - 1;
    r.missable = false;  // the day itself is the reminder, not a moment in it
    r.title = title;
    r.body = firstLineUtf8;
    r.year = date.year;
    r.month = date.month;
    r.day = date.day;
    return r;
}

}  // namespace q::notify

namespace q::notify {

namespace {
EventOccurrenceSource& Source() {
    static EventOccurrenceSource source;
    return source;
}
}  // namespace

void SetEventOccurrenceSource(EventOccurrenceSource source) { Source() = std::move(source); }

std::vector<EventOccurrence> EventOccurrencesBetween(std::time_t from, std::time_t to) {
    const EventOccurrenceSource& s = Source();
    return s ? s(from, to) : std::vector<EventOccurrence>{};
}

}  // namespace q::notify
