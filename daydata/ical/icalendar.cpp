#include "daydata/ical/icalendar.h"

#include <libical/ical.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include "config/translate.h"

#include "daydata/calendar.h"
#include "daydata/personal.h"
#include "platform/files.h"
#include "platform/text.h"

namespace q {

namespace {

constexpr int kBaseYear = 2000;  // a leap year: every personal day exists in it
constexpr size_t kTextLimit = size_t(1) << 20;  // a day's text is a page, not a book

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Month (1..12) and day of a personal-day file name, or {0, 0}.
std::pair<int, int> DateOfName(std::string_view name) {
    const std::string line = PersonalListLine(name);
    if (line.empty()) return {0, 0};
    int month = -1, day = -1;
    DayIndexToDate(std::atoi(line.c_str()), &month, &day);
    if (month < 0) return {0, 0};
    return {month + 1, day};
}

icaltimetype DateOf(int year, int month, int day) {
    icaltimetype t = icaltime_null_date();
    t.year = year;
    t.month = month;
    t.day = day;
    t.is_date = 1;
    return t;
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void AddText(icalcomponent* event, icalproperty* p) { icalcomponent_add_property(event, p); }

constexpr const char* kPictureProperty = "X-QUELLARY-PICTURE";
constexpr const char* kLineEndProperty = "X-QUELLARY-TRAILING-LINE-END";
constexpr const char* kNoPicture = "NONE";

void AddX(icalcomponent* event, const char* name, const char* value) {
    icalproperty* p = icalproperty_new_x(value);
    icalproperty_set_x_name(p, name);
    icalcomponent_add_property(event, p);
}

// The value of one of our X- properties, or null.
const char* XValue(icalcomponent* event, const char* name) {
    for (icalproperty* x = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); x;
         x = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        const char* n = icalproperty_get_x_name(x);
        if (n && std::string_view(n) == name) return icalproperty_get_x(x);
    }
    return nullptr;
}

// Lines end in CR LF, LF or CR; the first line and the rest.
std::pair<std::string, std::optional<std::string>> SplitFirstLine(const std::string& text) {
    const size_t end = text.find_first_of("\r\n");
    if (end == std::string::npos) return {text, std::nullopt};
    size_t next = end + 1;
    if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    return {text.substr(0, end), text.substr(next)};
}

std::string CrLfToLf(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            out += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// UTF-8 to Windows-1252, counting what had to become '?'.
std::string ToCp1252(std::string_view utf8, int& replaced) {
    std::string out = Utf8ToCp1252(utf8);
    const auto marks = [](std::string_view s) { return std::count(s.begin(), s.end(), '?'); };
    replaced += int(marks(out) - marks(utf8));
    return out;
}

// A picture line from another file is only taken in the forms the program writes.
std::string ValidPictureLine(const char* value) {
    if (!value) return {};
    std::string line(value);
    if (line.size() > kPictureLineLimit) line.resize(kPictureLineLimit);
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= 32) line.pop_back();
    if (line.compare(0, 8, ":PICTURE") == 0) return ":PICTURE " + std::to_string(PictureNumber(PictureLineArgument(line)));
    if (line.compare(0, 8, ":GRAPHIC") == 0 && IsPlainFileName(PictureLineArgument(line)))
        return ":GRAPHIC " + PictureLineArgument(line);
    return {};
}

// The wall-clock date of an event's start: a date as it is, a time with a zone as
// written there, a UTC time in local time.
bool StartDate(icalcomponent* event, int& month, int& day) {
    icalproperty* p = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (!p) return false;
    icaltimetype t = icalproperty_get_dtstart(p);
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t)) return false;
    if (!t.is_date && icaltime_is_utc(t)) {
        std::time_t when = icaltime_as_timet(t);
        std::tm local {};
        if (!localtime_r(&when, &local)) return false;
        t.month = local.tm_mon + 1;
        t.day = local.tm_mday;
    }
    if (t.month < 1 || t.month > 12 || t.day < 1) return false;
    // The leap-year table: 29 February is a date of its own.
    if (t.day > kMonthLengths[1][t.month - 1]) return false;
    // A date the year itself does not have (30 February 2023 in a broken file).
    if (t.year > 0 && t.day > kMonthLengths[IsLeapYear(t.year)][t.month - 1]) return false;
    month = t.month;
    day = t.day;
    return true;
}

size_t Count(const short* list, size_t size) {
    size_t n = 0;
    while (n < size && list[n] != ICAL_RECURRENCE_ARRAY_MAX) ++n;
    return n;
}

// Why the event's rule does not fall on its start's date every year, or nothing
// when it does (no rule, or yearly on that month and day).
// Why an event is left out, in the user's language (UTF-8).
std::string Why(const char* source, const std::string& n = {}) {
    std::string t = q::translate("Import", source);
    if (const size_t at = t.find("%1"); at != std::string::npos) t.replace(at, 2, n);
    return t;
}

std::optional<std::string> RuleProblem(icalcomponent* event, int month, int day) {
    icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    if (!p) return std::nullopt;
    if (icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) return Why(QT_TRANSLATE_NOOP("Import", "more than one repeating rule"));
    const icalrecurrencetype r = icalproperty_get_rrule(p);
    switch (r.freq) {
    case ICAL_YEARLY_RECURRENCE: break;
    case ICAL_MONTHLY_RECURRENCE: return Why(QT_TRANSLATE_NOOP("Import", "repeats monthly"));
    case ICAL_WEEKLY_RECURRENCE: return Why(QT_TRANSLATE_NOOP("Import", "repeats weekly"));
    case ICAL_DAILY_RECURRENCE: return Why(QT_TRANSLATE_NOOP("Import", "repeats daily"));
    default: return Why(QT_TRANSLATE_NOOP("Import", "repeats more often than daily"));
    }
    if (r.interval > 1) return Why(QT_TRANSLATE_NOOP("Import", "repeats every %1 years"), std::to_string(r.interval));
    if (Count(r.by_day, ICAL_BY_DAY_SIZE)) return Why(QT_TRANSLATE_NOOP("Import", "falls on a weekday of the month, not on one date"));
    if (Count(r.by_year_day, ICAL_BY_YEARDAY_SIZE) || Count(r.by_week_no, ICAL_BY_WEEKNO_SIZE) ||
        Count(r.by_set_pos, ICAL_BY_SETPOS_SIZE))
        return Why(QT_TRANSLATE_NOOP("Import", "falls on a day counted in the year, not on one date"));
    const size_t months = Count(r.by_month, ICAL_BY_MONTH_SIZE), days = Count(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    if (months > 1 || days > 1) return Why(QT_TRANSLATE_NOOP("Import", "falls on more than one date a year"));
    if ((months && r.by_month[0] != month) || (days && r.by_month_day[0] != day))
        return Why(QT_TRANSLATE_NOOP("Import", "falls on another date than its start"));
    return std::nullopt;
}

bool HasTimeOfDay(icalcomponent* event) {
    icalproperty* p = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    return p && !icalproperty_get_dtstart(p).is_date;
}

std::string Uid(icalcomponent* event) {
    const char* uid = icalcomponent_get_uid(event);
    return uid ? uid : "";
}

void CollectEvents(icalcomponent* c, std::vector<icalcomponent*>& out, int depth) {
    if (icalcomponent_isa(c) == ICAL_VEVENT_COMPONENT) {
        out.push_back(c);
        return;
    }
    if (depth > 8) return;
    for (icalcomponent* k = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); k;
         k = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
        CollectEvents(k, out, depth + 1);
}

}  // namespace

std::string PersonalDaysToICalendar(const std::vector<PersonalDayFile>& days) {
    struct Item {
        int month, day;
        const PersonalDayFile* file;
    };
    std::vector<Item> items;
    for (const PersonalDayFile& f : days) {
        auto [month, day] = DateOfName(f.name);
        if (month) items.push_back({month, day, &f});
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return std::tie(a.month, a.day) < std::tie(b.month, b.day); });

    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Brontvale//Quellary 3//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    for (const Item& item : items) {
        const PersonalDay pd = ParsePersonalDay(
            std::span(reinterpret_cast<const uint8_t*>(item.file->bytes.data()), item.file->bytes.size()), false);
        icalcomponent* event = icalcomponent_new_vevent();
        char uid[64];
        std::snprintf(uid, sizeof uid, "personal-%.3s%02d@quellary3", kMonthNames[item.month - 1], item.day);
        AddText(event, icalproperty_new_uid(Lower(uid).c_str()));
        // The file's own time, so an unchanged day exports the same bytes again.
        AddText(event, icalproperty_new_dtstamp(icaltime_from_timet_with_zone(item.file->modified, 0, icaltimezone_get_utc_timezone())));
        const icaltimetype start = DateOf(kBaseYear, item.month, item.day);
        icaltimetype end = start;
        icaltime_adjust(&end, 1, 0, 0, 0);
        AddText(event, icalproperty_new_dtstart(start));
        AddText(event, icalproperty_new_dtend(end));
        icalrecurrencetype rule;
        icalrecurrencetype_clear(&rule);
        rule.freq = ICAL_YEARLY_RECURRENCE;
        AddText(event, icalproperty_new_rrule(rule));
        AddText(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        auto [first, rest] = SplitFirstLine(Cp1252ToUtf8(pd.text));
        AddText(event, icalproperty_new_summary(first.c_str()));
        // The rest of the text; a text whose first line ends it keeps that line end
        // in a property of ours (an empty DESCRIPTION would not survive a reading).
        if (rest && !rest->empty()) AddText(event, icalproperty_new_description(CrLfToLf(*rest).c_str()));
        if (rest && rest->empty()) AddX(event, kLineEndProperty, "1");
        AddX(event, kPictureProperty, pd.pictureLine.empty() ? kNoPicture : Cp1252ToUtf8(pd.pictureLine).c_str());
        icalcomponent_add_component(calendar.get(), event);
    }
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

std::string ImportedDayContents(const ImportedDay& day) {
    std::string out;
    if (day.hasPictureLine && !day.pictureLine.empty()) out = day.pictureLine + "\r\n";
    return out + day.text;
}

ImportResult PersonalDaysFromICalendar(std::string_view text, bool singleAsYearly) {
    ImportResult r;
    if (text.size() > kICalendarLimit) {
        r.error = Why(QT_TRANSLATE_NOOP("Import", "the file is larger than 16 MiB"));
        return r;
    }
    // The parser wants a terminated string; a zero byte inside ends the text there.
    const std::string input(text.substr(0, text.find('\0')));
    icalerror_set_errors_are_fatal(0);
    Component root(icalparser_parse_string(input.c_str()));
    icalerror_clear_errno();
    if (!root) {
        r.error = Why(QT_TRANSLATE_NOOP("Import", "no calendar in the file"));
        return r;
    }
    // The events may sit in a VCALENDAR, in several of them, or be the root itself.
    std::vector<icalcomponent*> events;
    CollectEvents(root.get(), events, 0);
    // Events that an occurrence of another refers to (by UID): the series itself.
    std::set<std::string> series;
    for (icalcomponent* e : events)
        if (!icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY) && !Uid(e).empty()) series.insert(Uid(e));
    std::map<std::pair<int, int>, ImportedDay> byDate;
    for (icalcomponent* e : events) {
        ++r.events;
        const char* title = icalcomponent_get_summary(e);
        auto skip = [&](int& counter, std::string reason) {
            ++counter;
            r.skipped.push_back({title ? title : "", std::move(reason)});
        };
        if (icalcomponent_get_status(e) == ICAL_STATUS_CANCELLED) {
            skip(r.skippedCancelled, Why(QT_TRANSLATE_NOOP("Import", "cancelled")));
            continue;
        }
        // A moved occurrence is the same day as its series, not a second one.
        if (icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY) && series.count(Uid(e))) {
            skip(r.skippedMoved, Why(QT_TRANSLATE_NOOP("Import", "a moved or changed occurrence of a repeating event")));
            continue;
        }
        int month = 0, day = 0;
        if (!StartDate(e, month, day)) {
            skip(r.skippedDate, Why(QT_TRANSLATE_NOOP("Import", "no usable start date")));
            continue;
        }
        if (auto problem = RuleProblem(e, month, day)) {
            skip(r.skippedRecurring, *problem);
            continue;
        }
        if (!singleAsYearly && !icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY) && HasTimeOfDay(e)) {
            skip(r.skippedSingle, Why(QT_TRANSLATE_NOOP("Import", "a single appointment at a time of day, not a yearly day")));
            continue;
        }
        const char* summary = icalcomponent_get_summary(e);
        const char* description = icalcomponent_get_description(e);
        std::string utf8 = summary ? summary : "";
        if (description) utf8 += "\n" + std::string(description);
        else if (XValue(e, kLineEndProperty)) utf8 += "\n";
        if (utf8.size() > kTextLimit) utf8.resize(kTextLimit);
        const std::string piece = ToCp1252(ToCrLfLineEnds(utf8), r.replacedCharacters);
        auto [it, fresh] = byDate.try_emplace({month, day});
        ImportedDay& d = it->second;
        if (fresh) {
            d.month = month;
            d.day = day;
            d.text = piece;
            d.summary = summary ? summary : "";
            const char* picture = XValue(e, kPictureProperty);
            d.hasPictureLine = !(picture && std::string_view(picture) == kNoPicture);
            d.pictureLine = ValidPictureLine(picture);
        } else {
            // Two birthdays on one date: both stay, one after the other.
            if (d.text.size() + piece.size() + 2 <= kTextLimit) d.text += "\r\n" + piece;
            ++r.merged;
        }
    }
    for (auto& [date, d] : byDate) r.days.push_back(std::move(d));
    r.ok = true;
    return r;
}

}  // namespace q
