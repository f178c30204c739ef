#include "calendars/model.h"

#include <algorithm>

#include "daydata/daytext.h"
#include "platform/text.h"

namespace q::cal {

namespace {

int DaysIn(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[(month - 1) % 12];
}

}  // namespace

std::shared_ptr<const CalendarEvents> LoadCachedEvents(const Subscription& s) {
    auto text = LoadCachedCalendar(s.id);
    if (!text) return nullptr;
    std::string error;
    std::shared_ptr<CalendarEvents> events = CalendarEvents::Parse(*text, error);
    if (!events) return nullptr;
    events->name = s.name;
    events->colour = s.colour;
    return events;
}

void CalendarSet::load(const std::string& listPath) {
    std::vector<Subscription> list = LoadSubscriptions(listPath);
    std::vector<std::pair<std::string, std::shared_ptr<const CalendarEvents>>> events;
    for (const Subscription& s : list) events.emplace_back(s.id, LoadCachedEvents(s));
    std::lock_guard<std::mutex> lock(mutex_);
    list_ = std::move(list);
    events_ = std::move(events);
    loaded_ = true;
    ++generation_;
}

std::vector<Subscription> CalendarSet::subscriptions() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return list_;
}

void CalendarSet::setSubscriptions(std::vector<Subscription> list) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Events of removed subscriptions go; new ones start empty until fetched.
    std::vector<std::pair<std::string, std::shared_ptr<const CalendarEvents>>> kept;
    for (const Subscription& s : list) {
        auto it = std::find_if(events_.begin(), events_.end(), [&](const auto& e) { return e.first == s.id; });
        kept.emplace_back(s.id, it == events_.end() ? nullptr : it->second);
    }
    list_ = std::move(list);
    events_ = std::move(kept);
    loaded_ = true;
    ++generation_;
}

void CalendarSet::replace(const std::string& id, std::shared_ptr<const CalendarEvents> events) {
    // The month being shown is expanded here, on the caller's (fetching) thread, and
    // swapped in with the events: the showing thread finds it ready.
    std::vector<std::pair<std::string, std::shared_ptr<const CalendarEvents>>> next;
    unsigned before;
    int year, month;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        next = events_;
        before = generation_;
        year = memoYear_;
        month = memoMonth_;
    }
    for (auto& e : next)
        if (e.first == id) e.second = events;
    std::vector<EventInstance> memo;
    if (year) {
        std::vector<std::shared_ptr<const CalendarEvents>> all;
        for (const auto& e : next)
            if (e.second) all.push_back(e.second);
        memo = ListEventInstances(all, {year, month, 1}, {year, month, DaysIn(year, month)});
    }
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& e : events_)
        if (e.first == id) e.second = std::move(events);
    ++generation_;
    if (year && before + 1 == generation_) {
        memo_ = std::move(memo);
        memoYear_ = year;
        memoMonth_ = month;
        memoGeneration_ = generation_;
    }
}

void CalendarSet::reloadFromCache(const Subscription& s) { replace(s.id, LoadCachedEvents(s)); }

std::vector<std::shared_ptr<const CalendarEvents>> CalendarSet::calendars() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::shared_ptr<const CalendarEvents>> out;
    for (const auto& e : events_)
        if (e.second) out.push_back(e.second);
    return out;
}

std::vector<EventInstance> CalendarSet::instances(const Date& first, const Date& last) const {
    return ListEventInstances(calendars(), first, last);
}

unsigned CalendarSet::generation() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return generation_;
}

std::string CalendarSet::dayLines(const Date& date) {
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return {};
    bool loaded;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        loaded = loaded_;
    }
    if (!loaded) load();
    unsigned now;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        now = generation_;
        if (now == memoGeneration_ && date.year == memoYear_ && date.month == memoMonth_) return DayLines(memo_, date);
    }
    std::vector<EventInstance> month =
        instances({date.year, date.month, 1}, {date.year, date.month, DaysIn(date.year, date.month)});
    std::string lines = DayLines(month, date);
    std::lock_guard<std::mutex> lock(mutex_);
    if (generation_ == now) {
        memo_ = std::move(month);
        memoYear_ = date.year;
        memoMonth_ = date.month;
        memoGeneration_ = now;
    }
    return lines;
}

CalendarSet& Calendars() {
    static CalendarSet set;
    return set;
}

void RegisterEventsSection(CalendarSet& set) {
    static bool registered = false;
    if (registered) return;
    registered = true;
    q::AddDaySectionSource(q::kSectionEvents, [&set](int year, int month, int day) {
        return q::ToCrLfLineEnds(q::Utf8ToCp1252(set.dayLines({year, month, day})));
    });
}

}  // namespace q::cal
