#include "calendars/events.h"

#include "config/translate.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "calendars/calendarlibs.h"
#include "platform/system.h"

namespace q::cal {

namespace {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

Date LocalDateOf(std::time_t t) {
    std::tm tm {};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::time_t LocalMidnight(int64_t dayNumber) {
    const Date d = DateOfDayNumber(dayNumber);
    LocalTime midnight;
    midnight.year = d.year, midnight.month = d.month, midnight.day = d.day;
    return FromLocalTime(midnight);
}

// The zone a property's time is in: its TZID looked up in the calendar, then
// among libical's built-in zones; null for floating times.
const icaltimezone* ZoneOf(icalcomponent* comp, icalproperty* prop, const icaltimetype& t) {
    if (icaltime_is_utc(t)) return icaltimezone_get_utc_timezone();
    icalparameter* param = prop ? icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER) : nullptr;
    const char* tzid = param ? icalparameter_get_tzid(param) : nullptr;
    if (!tzid || !*tzid) return t.zone;
    for (icalcomponent* c = comp; c; c = icalcomponent_get_parent(c))
        if (icalcomponent_isa(c) == ICAL_VCALENDAR_COMPONENT)
            if (icaltimezone* z = icalcomponent_get_timezone(c, tzid)) return z;
    if (icaltimezone* z = icaltimezone_get_builtin_timezone_from_tzid(tzid)) return z;
    return icaltimezone_get_builtin_timezone(tzid);
}

std::time_t ToTimeT(const icaltimetype& t, const icaltimezone* zone) {
    if (t.is_date) {
        return LocalMidnight(DaysFromCivil(t.year, t.month, t.day));
    }
    if (zone) return icaltime_as_timet_with_zone(t, zone);
    LocalTime floating;  // the local clock
    floating.year = t.year, floating.month = t.month, floating.day = t.day;
    floating.hour = t.hour, floating.minute = t.minute, floating.second = t.second;
    return FromLocalTime(floating);
}

icaltimetype FromTimeT(std::time_t v, bool isDate, const icaltimezone* zone) {
    if (zone && !isDate) return icaltime_from_timet_with_zone(v, 0, zone);
    std::tm tm {};
    localtime_r(&v, &tm);
    icaltimetype t = isDate ? icaltime_null_date() : icaltime_null_time();
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    if (!isDate) {
        t.hour = tm.tm_hour;
        t.minute = tm.tm_min;
        t.second = tm.tm_sec;
    }
    return t;
}

int64_t DayOf(const icaltimetype& t) { return DaysFromCivil(t.year, t.month, t.day); }

bool Usable(const icaltimetype& t) {
    return !icaltime_is_null_time(t) && icaltime_is_valid_time(t) && t.year >= 1 && t.year <= 9999 && t.month >= 1 &&
           t.month <= 12 && t.day >= 1 && t.day <= 31;
}

struct AlarmRule {
    bool absolute = false, fromEnd = false;
    std::time_t at = 0;
    int offset = 0;
    std::string action, description;
};

// One VEVENT as the expansion needs it.
struct Event {
    icalcomponent* comp = nullptr;
    std::string uid, summary;
    bool allDay = false;
    icaltimetype start {};
    const icaltimezone* zone = nullptr;
    std::time_t startT = 0;
    int64_t startDay = 0;  // the local date of the start
    int64_t length = 0;  // seconds for timed events, days for all-day ones
    bool recurring = false;
    std::vector<AlarmRule> alarms;
};

std::string TextOf(const char* s) { return s ? std::string(s) : std::string(); }

}  // namespace

int64_t DayNumber(const Date& d) { return DaysFromCivil(d.year, d.month, d.day); }

Date DateOfDayNumber(int64_t z) {
    Date d;
    CivilFromDays(z, d.year, d.month, d.day);
    return d;
}

struct CalendarEvents::Impl {
    std::vector<Component> roots;
    std::vector<Event> events;
    // Per UID, the occurrences moved or cancelled by an override (keys as ExceptionKey makes them).
    std::map<std::string, std::set<int64_t>> overridden;

    void add(icalcomponent* c);
    void addInstance(const Event& e, std::time_t start, int64_t startDay, const Date& first, const Date& last,
                     const CalendarEvents& owner, std::vector<EventInstance>& out) const;
};

namespace {

int64_t KeyOf(const Event& master, icalcomponent* comp, icalproperty* prop, const icaltimetype& t) {
    if (master.allDay) return DayOf(t);
    return int64_t(ToTimeT(t, ZoneOf(comp, prop, t)));
}

}  // namespace

void CalendarEvents::Impl::add(icalcomponent* c) {
    Event e;
    e.comp = c;
    e.uid = TextOf(icalcomponent_get_uid(c));
    e.summary = TextOf(icalcomponent_get_summary(c));
    if (icalcomponent_get_status(c) == ICAL_STATUS_CANCELLED) {
        if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) {
            // A cancelled occurrence: only the master needs to know.
            icalproperty* rp = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY);
            icaltimetype rid = icalproperty_get_recurrenceid(rp);
            if (Usable(rid)) overridden[e.uid].insert(rid.is_date ? -DayOf(rid) - 1 : int64_t(ToTimeT(rid, ZoneOf(c, rp, rid))));
        }
        return;
    }
    icalproperty* sp = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY);
    if (!sp) return;
    e.start = icalproperty_get_dtstart(sp);
    if (!Usable(e.start)) return;
    e.allDay = e.start.is_date;
    e.zone = e.allDay ? nullptr : ZoneOf(c, sp, e.start);
    e.startT = ToTimeT(e.start, e.zone);
    e.startDay = e.allDay ? DayOf(e.start) : DayNumber(LocalDateOf(e.startT));
    if (icalproperty* ep = icalcomponent_get_first_property(c, ICAL_DTEND_PROPERTY)) {
        icaltimetype end = icalproperty_get_dtend(ep);
        if (Usable(end)) {
            if (e.allDay) e.length = DayOf(end) - DayOf(e.start);
            else e.length = int64_t(ToTimeT(end, ZoneOf(c, ep, end))) - int64_t(e.startT);
        }
    } else if (icalproperty* dp = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY)) {
        const int seconds = icaldurationtype_as_int(icalproperty_get_duration(dp));
        e.length = e.allDay ? seconds / 86400 : seconds;
    }
    if (e.allDay) e.length = std::clamp<int64_t>(e.length, 1, 3660);
    else e.length = std::clamp<int64_t>(e.length, 0, int64_t(3660) * 86400);
    e.recurring = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY) ||
                  icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY);
    if (icalproperty* rp = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) {
        icaltimetype rid = icalproperty_get_recurrenceid(rp);
        if (Usable(rid)) overridden[e.uid].insert(rid.is_date ? -DayOf(rid) - 1 : int64_t(ToTimeT(rid, ZoneOf(c, rp, rid))));
        e.recurring = false;  // the moved occurrence stands alone
    }
    for (icalcomponent* a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT)) {
        icalproperty* tp = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
        if (!tp) continue;
        AlarmRule r;
        const icaltriggertype trigger = icalproperty_get_trigger(tp);
        if (!icaltime_is_null_time(trigger.time)) {
            if (!Usable(trigger.time)) continue;
            r.absolute = true;
            r.at = ToTimeT(trigger.time, ZoneOf(a, tp, trigger.time));
        } else {
            r.offset = icaldurationtype_as_int(trigger.duration);
            icalparameter* rel = icalproperty_get_first_parameter(tp, ICAL_RELATED_PARAMETER);
            r.fromEnd = rel && icalparameter_get_related(rel) == ICAL_RELATED_END;
        }
        if (icalproperty* ap = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY))
            r.action = TextOf(icalproperty_get_value_as_string(ap));
        if (icalproperty* dp = icalcomponent_get_first_property(a, ICAL_DESCRIPTION_PROPERTY))
            r.description = TextOf(icalproperty_get_description(dp));
        e.alarms.push_back(std::move(r));
    }
    events.push_back(std::move(e));
}

void CalendarEvents::Impl::addInstance(const Event& e, std::time_t start, int64_t startDay, const Date& first,
                                       const Date& last, const CalendarEvents& owner,
                                       std::vector<EventInstance>& out) const {
    EventInstance i;
    i.allDay = e.allDay;
    int64_t lastDay = startDay;
    if (e.allDay) {
        lastDay = startDay + e.length - 1;
        i.start = LocalMidnight(startDay);
        i.end = LocalMidnight(lastDay + 1);
    } else {
        i.start = start;
        i.end = std::time_t(int64_t(start) + e.length);
        if (i.end > i.start) lastDay = DayNumber(LocalDateOf(i.end - 1));
    }
    if (lastDay < DayNumber(first) || startDay > DayNumber(last)) return;
    i.firstDay = DateOfDayNumber(startDay);
    i.lastDay = DateOfDayNumber(lastDay);
    i.summary = e.summary;
    i.uid = e.uid;
    i.calendar = owner.name;
    i.colour = owner.colour;
    for (const AlarmRule& r : e.alarms)
        i.alarms.push_back({r.absolute ? r.at : std::time_t(int64_t(r.fromEnd ? i.end : i.start) + r.offset), r.action,
                            r.description});
    out.push_back(std::move(i));
}

CalendarEvents::CalendarEvents() : impl_(std::make_unique<Impl>()) {}
CalendarEvents::~CalendarEvents() = default;

size_t CalendarEvents::eventCount() const { return impl_->events.size(); }

std::unique_ptr<CalendarEvents> CalendarEvents::Parse(std::string_view ics, std::string& error) {
    if (std::string why = CalendarLibraryProblem(); !why.empty()) {
        error = why;
        return nullptr;
    }
    icalerror_set_errors_are_fatal(0);
    std::unique_ptr<CalendarEvents> result(new CalendarEvents());
    Impl& impl = *result->impl_;
    // Concatenated VCALENDARs: each is parsed on its own, so one bad one loses only itself.
    size_t pos = 0;
    bool anyCalendar = false;
    while (pos < ics.size()) {
        size_t begin = ics.find("BEGIN:VCALENDAR", pos);
        if (begin == std::string_view::npos) break;
        size_t end = ics.find("END:VCALENDAR", begin);
        end = end == std::string_view::npos ? ics.size() : end + 13;
        const std::string part(ics.substr(begin, end - begin));
        pos = end;
        Component root(icalparser_parse_string(part.c_str()));
        icalerror_clear_errno();
        if (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT) continue;
        anyCalendar = true;
        for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT); c;
             c = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT))
            impl.add(c);
        impl.roots.push_back(std::move(root));
    }
    if (!anyCalendar) {
        error = ics.empty() ? q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The calendar is empty"), {}) : q::TranslateWith("Calendars", QT_TRANSLATE_NOOP("Calendars", "The calendar data is not valid"), {});
        return nullptr;
    }
    return result;
}

void CalendarEvents::instancesIn(const Date& first, const Date& last, std::vector<EventInstance>& out) const {
    const int64_t firstDay = DayNumber(first), lastDay = DayNumber(last);
    if (lastDay < firstDay) return;
    const std::time_t rangeStart = LocalMidnight(firstDay);
    for (const Event& e : impl_->events) {
        const int64_t startDay = e.startDay;
        if (!e.recurring) {
            // Most events lie far from the dates asked for: ruled out without a clock call.
            const int64_t spanDays = e.allDay ? e.length : e.length / 86400 + 1;
            if (startDay + spanDays < firstDay) continue;
            if (startDay <= lastDay) impl_->addInstance(e, e.startT, startDay, first, last, *this, out);
            continue;
        }
        if (startDay > lastDay) continue;
        auto ov = impl_->overridden.find(e.uid);
        const std::set<int64_t>* moved = ov == impl_->overridden.end() ? nullptr : &ov->second;
        std::set<int64_t> excluded;
        for (icalproperty* x = icalcomponent_get_first_property(e.comp, ICAL_EXDATE_PROPERTY); x;
             x = icalcomponent_get_next_property(e.comp, ICAL_EXDATE_PROPERTY)) {
            icaltimetype t = icalproperty_get_exdate(x);
            if (Usable(t)) excluded.insert(KeyOf(e, e.comp, x, t));
        }
        int count = 0;
        auto occurrence = [&](const icaltimetype& t, std::time_t s) {
            const int64_t key = e.allDay ? DayOf(t) : int64_t(s);
            if (excluded.count(key)) return;
            if (moved && moved->count(e.allDay ? -key - 1 : key)) return;
            const int64_t day = e.allDay ? DayOf(t) : DayNumber(LocalDateOf(s));
            const size_t before = out.size();
            impl_->addInstance(e, s, day, first, last, *this, out);
            count += int(out.size() - before);
        };
        // RDATEs (a few, listed outright).
        for (icalproperty* r = icalcomponent_get_first_property(e.comp, ICAL_RDATE_PROPERTY); r;
             r = icalcomponent_get_next_property(e.comp, ICAL_RDATE_PROPERTY)) {
            icaldatetimeperiodtype v = icalproperty_get_rdate(r);
            icaltimetype t = icaltime_is_null_time(v.time) ? v.period.start : v.time;
            if (!Usable(t)) continue;
            if (!e.allDay && t.is_date) continue;
            if (e.allDay) t.is_date = 1;
            // An RDATE in another zone is placed at its moment, in the event's zone.
            if (!e.allDay) t = FromTimeT(ToTimeT(t, ZoneOf(e.comp, r, t)), false, e.zone);
            occurrence(t, e.allDay ? 0 : ToTimeT(t, e.zone));
        }
        icalproperty* rp = icalcomponent_get_first_property(e.comp, ICAL_RRULE_PROPERTY);
        if (!rp) {
            // DTSTART itself is an occurrence too.
            occurrence(e.start, e.startT);
            continue;
        }
        icalrecurrencetype rule = icalproperty_get_rrule(rp);
        if (rule.freq == ICAL_NO_RECURRENCE) continue;
        icalrecur_iterator* it = icalrecur_iterator_new(rule, e.start);
        if (!it) continue;
        // Without a COUNT the iterator may start near the range instead of at DTSTART.
        const int64_t span = e.allDay ? e.length * 86400 : e.length;
        const std::time_t skipTo = std::time_t(int64_t(rangeStart) - span - 2 * 86400);
        if (rule.count == 0 && skipTo > e.startT) icalrecur_iterator_set_start(it, FromTimeT(skipTo, e.allDay, e.zone));
        int steps = 0;
        for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t); t = icalrecur_iterator_next(it)) {
            if (++steps > kMaxRuleSteps || count >= kMaxInstancesPerEvent) break;
            const std::time_t s = e.allDay ? 0 : ToTimeT(t, e.zone);
            // Local dates are at most a day from the UTC one: the clock is asked near the range only.
            const int64_t utcDay = e.allDay ? DayOf(t) : int64_t(s) / 86400;
            if (utcDay > lastDay + 1) break;
            if (!e.allDay && utcDay < firstDay - 2 - e.length / 86400) continue;
            occurrence(t, s);
        }
        icalrecur_iterator_free(it);
    }
}

void SortInstances(std::vector<EventInstance>& v) {
    std::stable_sort(v.begin(), v.end(), [](const EventInstance& a, const EventInstance& b) {
        return std::make_tuple(DayNumber(a.firstDay), !a.allDay, a.start, a.summary) <
               std::make_tuple(DayNumber(b.firstDay), !b.allDay, b.start, b.summary);
    });
}

std::vector<EventInstance> ListEventInstances(const std::vector<std::shared_ptr<const CalendarEvents>>& calendars,
                                              const Date& first, const Date& last) {
    std::vector<EventInstance> out;
    for (const auto& c : calendars)
        if (c) c->instancesIn(first, last, out);
    SortInstances(out);
    return out;
}

std::string DayLines(const std::vector<EventInstance>& sorted, const Date& date) {
    constexpr int kMaxLines = 30;
    const int64_t day = DayNumber(date);
    std::vector<const EventInstance*> allDay, timed;
    for (const EventInstance& i : sorted) {
        if (DayNumber(i.firstDay) > day || DayNumber(i.lastDay) < day) continue;
        (i.allDay || DayNumber(i.firstDay) != day ? allDay : timed).push_back(&i);
    }
    std::string out;
    int lines = 0;
    const size_t total = allDay.size() + timed.size();
    auto line = [&](const EventInstance& i, bool withTime) {
        if (withTime) {
            std::tm tm {};
            localtime_r(&i.start, &tm);
            char hm[8];
            std::snprintf(hm, sizeof hm, "%02d:%02d ", tm.tm_hour, tm.tm_min);
            out += hm;
        }
        std::string s = i.summary.empty() ? std::string("(no title)") : i.summary;
        for (char& c : s)
            if (c == '\r' || c == '\n' || c == '\t') c = ' ';
        out += s.substr(0, 200);
        out += "\n";
        ++lines;
    };
    for (const EventInstance* i : allDay)
        if (lines < kMaxLines) line(*i, false);
    for (const EventInstance* i : timed)
        if (lines < kMaxLines) line(*i, true);
    if (total > size_t(lines)) out += "... and " + std::to_string(total - size_t(lines)) + " more\n";
    return out;
}

std::string MergeCalendars(const std::vector<std::string>& resources, int& skipped) {
    icalerror_set_errors_are_fatal(0);
    skipped = 0;
    Component merged(icalcomponent_new_vcalendar());
    icalcomponent_add_property(merged.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(merged.get(), icalproperty_new_prodid("-//Brontvale//Quellary 3 cache//EN"));
    std::set<std::string> zones;
    for (const std::string& text : resources) {
        Component root(icalparser_parse_string(text.c_str()));
        icalerror_clear_errno();
        if (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT) {
            ++skipped;
            continue;
        }
        std::vector<icalcomponent*> moving;
        for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(root.get(), ICAL_ANY_COMPONENT)) {
            const icalcomponent_kind k = icalcomponent_isa(c);
            if (k == ICAL_VTIMEZONE_COMPONENT) {
                icalproperty* id = icalcomponent_get_first_property(c, ICAL_TZID_PROPERTY);
                const std::string tzid = id ? TextOf(icalproperty_get_tzid(id)) : std::string();
                if (!zones.insert(tzid).second) continue;
            } else if (k != ICAL_VEVENT_COMPONENT) {
                continue;
            }
            moving.push_back(c);
        }
        for (icalcomponent* c : moving) {
            icalcomponent_remove_component(root.get(), c);
            icalcomponent_add_component(merged.get(), c);
        }
    }
    char* text = icalcomponent_as_ical_string_r(merged.get());
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

}  // namespace q::cal
