#include "sky/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "config/translate.h"
#include "sky/astro.h"
#include "sky/movable.h"

namespace sky {

namespace {

constexpr const char* kDot = " \xB7 ";  // middle dot in Windows-1252

// A text in the user's language (Windows-1252), its "%1" and "%2" filled in.
std::string Tr(const char* source, const std::string& a = {}, const std::string& b = {}) {
    std::string t = q::TranslateCp("Sky", source);
    if (size_t at = t.find("%1"); at != std::string::npos) t.replace(at, 2, a);
    if (size_t at = t.find("%2"); at != std::string::npos) t.replace(at, 2, b);
    return t;
}

bool LocalOf(int64_t t, std::tm& out) {
    const std::time_t tt = std::time_t(t);
    return localtime_r(&tt, &out) != nullptr;
}

std::string HourMinute(int hour, int minute, const TimeForm& form) {
    char buf[32];
    if (form.hour24) {
        std::snprintf(buf, sizeof buf, "%d:%02d", hour, minute);
    } else {
        const int h = hour % 12 == 0 ? 12 : hour % 12;
        std::snprintf(buf, sizeof buf, "%d:%02d%s", h, minute, form.ampm ? (hour < 12 ? " am" : " pm") : "");
    }
    return buf;
}

// Wall-clock time of a moment under a given offset (for the two sides of a change).
std::string WallText(int64_t t, int offset, const TimeForm& form) {
    const std::time_t w = std::time_t(t + offset);
    std::tm tm {};
    gmtime_r(&w, &tm);
    return HourMinute(tm.tm_hour, tm.tm_min, form);
}

}  // namespace

std::string ClockText(int64_t t, const TimeForm& form) {
    std::tm tm {};
    if (!LocalOf(t + 30, tm)) return "?";
    return HourMinute(tm.tm_hour, tm.tm_min, form);
}

std::string DurationText(int64_t seconds) {
    const int64_t minutes = (seconds + 30) / 60;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld h %lld min", (long long)(minutes / 60), (long long)(minutes % 60));
    return buf;
}

std::string SunLine(int year, int month, int day, const Place& p, const TimeForm& form) {
    int64_t start = 0, end = 0;
    if (!IsValidPlace(p) || !LocalDay(year, month, day, start, end)) return {};
    const RiseSet r = RiseSetOf(Body::Sun, p, start, end);
    if (r.upAllDay) return Tr(QT_TRANSLATE_NOOP("Sky", "The sun does not set today"));
    if (r.downAllDay) return Tr(QT_TRANSLATE_NOOP("Sky", "The sun does not rise today"));
    std::string line = r.rise ? Tr(QT_TRANSLATE_NOOP("Sky", "Sunrise %1"), ClockText(*r.rise, form))
                              : Tr(QT_TRANSLATE_NOOP("Sky", "No sunrise"));
    line += kDot;
    line += r.set ? Tr(QT_TRANSLATE_NOOP("Sky", "Sunset %1"), ClockText(*r.set, form))
                  : Tr(QT_TRANSLATE_NOOP("Sky", "no sunset"));
    line += kDot;
    line += Tr(QT_TRANSLATE_NOOP("Sky", "Day %1"), DurationText(r.secondsUp));
    return line;
}

std::string MovableDaysText(int year, int month, int day, double latitude, const TimeForm& form) {
    std::string out;
    auto add = [&out](const std::string& line) {
        if (!out.empty()) out += "\r\n";
        out += line;
    };
    for (const MovableDay& m : MovableDaysOf(year))
        if (m.date.month == month && m.date.day == day) add(Tr(m.name.c_str()));
    int64_t seasons[4];
    if (SeasonsOf(year, seasons)) {
        static const char* const kNorth[] = {QT_TRANSLATE_NOOP("Sky", "Spring equinox"), QT_TRANSLATE_NOOP("Sky", "Summer solstice"),
                                             QT_TRANSLATE_NOOP("Sky", "Autumn equinox"), QT_TRANSLATE_NOOP("Sky", "Winter solstice")};
        static const char* const kSouth[] = {kNorth[2], kNorth[3], kNorth[0], kNorth[1]};
        for (int s = 0; s < 4; ++s) {
            std::tm tm {};
            if (!LocalOf(seasons[s] + 30, tm) || tm.tm_year + 1900 != year || tm.tm_mon + 1 != month || tm.tm_mday != day)
                continue;
            add(Tr(QT_TRANSLATE_NOOP("Sky", "%1 at %2"), Tr(latitude < 0 ? kSouth[s] : kNorth[s]),
                   HourMinute(tm.tm_hour, tm.tm_min, form)));
        }
    }
    for (const ClockChange& c : ClockChangesOf(year)) {
        std::tm tm {};
        if (!LocalOf(c.at, tm) || tm.tm_mon + 1 != month || tm.tm_mday != day) continue;
        const std::string from = WallText(c.at, c.offsetBefore, form), to = WallText(c.at, c.offsetAfter, form);
        const bool forward = c.offsetAfter > c.offsetBefore;
        std::string line;
        if (forward && c.dstAfter)
            line = Tr(QT_TRANSLATE_NOOP("Sky", "Daylight saving time begins: clocks go forward from %1 to %2"), from, to);
        else if (!forward && !c.dstAfter)
            line = Tr(QT_TRANSLATE_NOOP("Sky", "Daylight saving time ends: clocks go back from %1 to %2"), from, to);
        else if (forward) line = Tr(QT_TRANSLATE_NOOP("Sky", "Clocks go forward from %1 to %2"), from, to);
        else line = Tr(QT_TRANSLATE_NOOP("Sky", "Clocks go back from %1 to %2"), from, to);
        add(line);
    }
    return out;
}

std::string LongestMovableDaysText(int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > 31) return {};
    // Each date's distinct runs of lines (its movable days in a year, and whether a
    // season falls on it) in the order of the years; the text is put together at each
    // call, so it is in the language installed then.
    struct Run {
        std::vector<std::string> names;
        bool season = false;
        bool operator==(const Run&) const = default;
    };
    static const std::vector<std::vector<Run>>* table = [] {
        auto* t = new std::vector<std::vector<Run>>(12 * 31);
        for (int year = 1900; year <= 2100; ++year) {
            std::vector<Run> runs(12 * 31);
            for (const MovableDay& m : MovableDaysOf(year))
                runs[size_t((m.date.month - 1) * 31 + m.date.day - 1)].names.push_back(m.name);
            int64_t seasons[4];
            if (SeasonsOf(year, seasons))
                for (int64_t at : seasons)  // the date in any zone, UTC-12 to UTC+14
                    for (int64_t shift : {-12 * 3600, 0, 14 * 3600}) {
                        const Date d = DateOfDayNumber((at + shift) / 86400);
                        Run& r = runs[size_t((d.month - 1) * 31 + d.day - 1)];
                        bool named = false;
                        for (const std::string& n : r.names)
                            named = named || n.find("equinox") != std::string::npos || n.find("solstice") != std::string::npos;
                        if (!named) r.season = true;
                    }
            for (size_t i = 0; i < runs.size(); ++i)
                if ((!runs[i].names.empty() || runs[i].season) &&
                    std::find((*t)[i].begin(), (*t)[i].end(), runs[i]) == (*t)[i].end())
                    (*t)[i].push_back(runs[i]);
        }
        return t;
    }();
    // The longest season name and clock change in the language shown.
    std::string season;
    for (const char* s : {QT_TRANSLATE_NOOP("Sky", "Spring equinox"), QT_TRANSLATE_NOOP("Sky", "Summer solstice"),
                          QT_TRANSLATE_NOOP("Sky", "Autumn equinox"), QT_TRANSLATE_NOOP("Sky", "Winter solstice")})
        if (const std::string n = Tr(s); n.size() >= season.size()) season = n;
    const std::string seasonLine = Tr(QT_TRANSLATE_NOOP("Sky", "%1 at %2"), season, "12:59 pm");
    std::string clock;
    for (const char* c : {QT_TRANSLATE_NOOP("Sky", "Daylight saving time begins: clocks go forward from %1 to %2"),
                          QT_TRANSLATE_NOOP("Sky", "Daylight saving time ends: clocks go back from %1 to %2"),
                          QT_TRANSLATE_NOOP("Sky", "Clocks go forward from %1 to %2"),
                          QT_TRANSLATE_NOOP("Sky", "Clocks go back from %1 to %2")})
        if (const std::string l = Tr(c, "12:00 am", "1:00 am"); l.size() > clock.size()) clock = l;
    std::string movable;
    for (const Run& r : (*table)[size_t((month - 1) * 31 + day - 1)]) {
        std::string l;
        for (const std::string& n : r.names) l += (l.empty() ? "" : "\r\n") + Tr(n.c_str());
        if (r.season) l += (l.empty() ? "" : "\r\n") + seasonLine;
        if (l.size() > movable.size()) movable = l;
    }
    return movable.empty() ? clock : movable + "\r\n" + clock;
}

std::string DateTimeText(int64_t t, const TimeForm& form, bool withYear) {
    static const char* const kDays[] = {QT_TRANSLATE_NOOP("Sky", "Sun"), QT_TRANSLATE_NOOP("Sky", "Mon"),
                                        QT_TRANSLATE_NOOP("Sky", "Tue"), QT_TRANSLATE_NOOP("Sky", "Wed"),
                                        QT_TRANSLATE_NOOP("Sky", "Thu"), QT_TRANSLATE_NOOP("Sky", "Fri"),
                                        QT_TRANSLATE_NOOP("Sky", "Sat")};
    static const char* const kMonths[] = {
        QT_TRANSLATE_NOOP("Sky", "Jan"), QT_TRANSLATE_NOOP("Sky", "Feb"), QT_TRANSLATE_NOOP("Sky", "Mar"),
        QT_TRANSLATE_NOOP("Sky", "Apr"), QT_TRANSLATE_NOOP("Sky", "May"), QT_TRANSLATE_NOOP("Sky", "Jun"),
        QT_TRANSLATE_NOOP("Sky", "Jul"), QT_TRANSLATE_NOOP("Sky", "Aug"), QT_TRANSLATE_NOOP("Sky", "Sep"),
        QT_TRANSLATE_NOOP("Sky", "Oct"), QT_TRANSLATE_NOOP("Sky", "Nov"), QT_TRANSLATE_NOOP("Sky", "Dec")};
    std::tm tm {};
    if (!LocalOf(t + 30, tm)) return "?";
    char buf[64];
    if (withYear)
        std::snprintf(buf, sizeof buf, "%s %d %s %d, ", Tr(kDays[tm.tm_wday]).c_str(), tm.tm_mday,
                      Tr(kMonths[tm.tm_mon]).c_str(), tm.tm_year + 1900);
    else
        std::snprintf(buf, sizeof buf, "%s %d %s, ", Tr(kDays[tm.tm_wday]).c_str(), tm.tm_mday,
                      Tr(kMonths[tm.tm_mon]).c_str());
    return buf + HourMinute(tm.tm_hour, tm.tm_min, form);
}

std::string PhaseName(int64_t t) {
    static const char* const kPrincipal[] = {QT_TRANSLATE_NOOP("Sky", "New moon"), QT_TRANSLATE_NOOP("Sky", "First quarter"),
                                             QT_TRANSLATE_NOOP("Sky", "Full moon"), QT_TRANSLATE_NOOP("Sky", "Last quarter")};
    std::tm now {};
    if (!LocalOf(t, now)) return {};
    const double jd = JulianDayOfUnix(double(t));
    for (int phase = 0; phase < 4; ++phase) {
        const double at = NextPhaseJD(jd - 1.5, phase);
        if (!std::isfinite(at)) continue;
        std::tm tm {};
        if (LocalOf(int64_t(std::llround(UnixOfJulianDay(at))), tm) && tm.tm_year == now.tm_year &&
            tm.tm_yday == now.tm_yday)
            return Tr(kPrincipal[phase]);
    }
    const double e = MoonIllumination(jd).elongation;
    if (e < 90) return Tr(QT_TRANSLATE_NOOP("Sky", "Waxing crescent"));
    if (e < 180) return Tr(QT_TRANSLATE_NOOP("Sky", "Waxing gibbous"));
    if (e < 270) return Tr(QT_TRANSLATE_NOOP("Sky", "Waning gibbous"));
    return Tr(QT_TRANSLATE_NOOP("Sky", "Waning crescent"));
}

std::string MoonSummary(int64_t t, const TimeForm& form, const char* separator) {
    std::tm local {};
    if (!LocalOf(t, local) || local.tm_year + 1900 < kFirstSkyYear || local.tm_year + 1900 > kLastSkyYear) return {};
    const double jd = JulianDayOfUnix(double(t));
    const MoonLight light = MoonIllumination(jd);
    std::string out = PhaseName(t) + Tr(QT_TRANSLATE_NOOP("Sky", ", %1% lit"), std::to_string(std::lround(light.fraction * 100)));
    const double full = NextPhaseJD(jd, 2), fresh = NextPhaseJD(jd, 0);
    const bool fullFirst = full < fresh;
    for (int i = 0; i < 2; ++i) {
        const bool isFull = (i == 0) == fullFirst;
        const double at = isFull ? full : fresh;
        if (!std::isfinite(at)) continue;
        out += separator;
        const std::string when = DateTimeText(int64_t(std::llround(UnixOfJulianDay(at))), form, false);
        out += isFull ? Tr(QT_TRANSLATE_NOOP("Sky", "Full moon: %1"), when) : Tr(QT_TRANSLATE_NOOP("Sky", "New moon: %1"), when);
    }
    return out;
}

}  // namespace sky
