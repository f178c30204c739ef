// The subscriptions' events as the program shows them: each subscription's copy
// parsed once, swapped in whole when a fetch brings a new one (so the thread that
// shows them never waits for a fetch), and the events of a month expanded once for
// all the days of that month that ask.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "calendars/events.h"
#include "calendars/subscriptions.h"

namespace q::cal {

class CalendarSet {
public:
    // Reads the subscription list and every cached copy (a missing copy shows nothing).
    void load(const std::string& listPath = SubscriptionsFilePath());
    // The list as loaded (or as set).
    std::vector<Subscription> subscriptions() const;
    void setSubscriptions(std::vector<Subscription> list);
    // Replaces one subscription's events (null: none), from any thread.
    void replace(const std::string& id, std::shared_ptr<const CalendarEvents> events);
    // Parses the cached copy of `s` (any thread) and replaces it.
    void reloadFromCache(const Subscription& s);

    std::vector<std::shared_ptr<const CalendarEvents>> calendars() const;
    std::vector<EventInstance> instances(const Date& first, const Date& last) const;
    // The day's section text (UTF-8 lines).
    std::string dayLines(const Date& date);
    // Bumped whenever the events change.
    unsigned generation() const;

private:
    mutable std::mutex mutex_;
    std::vector<Subscription> list_;
    std::vector<std::pair<std::string, std::shared_ptr<const CalendarEvents>>> events_;
    unsigned generation_ = 0;
    bool loaded_ = false;
    // The month last expanded.
    int memoYear_ = 0, memoMonth_ = 0;
    unsigned memoGeneration_ = ~0u;
    std::vector<EventInstance> memo_;
};

// The program's one set.
CalendarSet& Calendars();

// Parses `s`'s cached copy; null when there is none or it cannot be read.
std::shared_ptr<const CalendarEvents> LoadCachedEvents(const Subscription& s);

// Registers the events as the day text's events section (once per process).
void RegisterEventsSection(CalendarSet& set = Calendars());

}  // namespace q::cal
