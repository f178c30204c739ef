// quellary-tool sky: the sun and moon of a day at a place, and the year's movable
// days that fall on it, as the window would show them.
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "config/config.h"
#include "config/paths.h"
#include "config/settings.h"
#include "platform/text.h"
#include "sky/almanac.h"
#include "sky/astro.h"
#include "sky/events.h"
#include "sky/movable.h"
#include "sky/place.h"
#include "sky/text.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"

#ifdef QUELLARY_TOOL_TRANSLATIONS
#include "config/qt/translators.h"
#endif
#include "tools/quellary-tool/when.h"

namespace {

void SkyUsage(FILE* out) {
    tool::Say(out, "", 2, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool sky [--at \"YYYY-MM-DD HH:MM:SS\"] [--place LAT,LON | --place ZONE]"));
    tool::Say(out, "", 1,
              QT_TRANSLATE_NOOP("Tool",
                                "Prints sunrise, sunset, solar noon, the three twilights, the day's length,\n"
                                "moonrise, moonset, the moon's phase and lit fraction, the next four principal\n"
                                "phases and the movable days of the date. The place is the configured one\n"
                                "(default: the principal city of the time zone, from zone1970.tab); --place\n"
                                "takes decimal degrees (north and east positive) or a zone of that table, whose\n"
                                "clock the times are then given in. Years %1 to %2."), sky::kFirstSkyYear, sky::kLastSkyYear);
}

std::string Range(const sky::RiseSet& r, const sky::TimeForm& f, const char* upText, const char* downText) {
    if (r.upAllDay) return upText;
    if (r.downAllDay) return downText;
    return q::Utf8ToCp1252(tool::Tr(QT_TRANSLATE_NOOP("Tool", "%1 to %2"), r.rise ? q::Cp1252ToUtf8(sky::ClockText(*r.rise, f)) : "-",
                                    r.set ? q::Cp1252ToUtf8(sky::ClockText(*r.set, f)) : "-"));
}

}  // namespace

int SkyCommand(int argc, char** argv) {
    const char* at = nullptr;
    const char* placeArg = nullptr;
    for (int i = 0; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            SkyUsage(stdout);
            return 0;
        }
        if (!std::strcmp(argv[i], "--at") && i + 1 < argc) at = argv[++i];
        else if (!std::strcmp(argv[i], "--place") && i + 1 < argc) placeArg = argv[++i];
        else {
            if (!std::strcmp(argv[i], "--at") || !std::strcmp(argv[i], "--place"))
                tool::Say(stderr, "sky", 2, QT_TRANSLATE_NOOP("Tool", "%1 needs a value"), argv[i]);
            else tool::Say(stderr, "sky", 2, QT_TRANSLATE_NOOP("Tool", "unknown argument '%1'"), argv[i]);
            SkyUsage(stderr);
            return 2;
        }
    }
    q::LocalTime now;
    if (!tool::ParseWhen(at, now)) {
        tool::Say(stderr, "sky", 1, "%1", tool::WhenError(at));
        return 2;
    }
    Settings s;
#ifdef QUELLARY_TOOL_TRANSLATIONS
    ApplyLocaleDefaults(s);
#endif
    ReadConfiguration(s, ConfigurationFilePath(), false);
    if (placeArg) s.Place = placeArg;
    std::string problem;
    auto place = sky::ResolvePlace(s.Place, problem);
    if (!place) {
        tool::Say(stderr, "sky", 1, "%1", problem);
        return 2;
    }
    if (placeArg && !place->zone.empty()) {
        // The times in the clock of the zone asked for; without its data file the
        // C library would quietly run on UTC.
        struct stat st {};
        const std::string file = sky::ZoneInfoFolder() + "/" + place->zone;
        if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            tool::Say(stderr, "sky", 1, QT_TRANSLATE_NOOP("Tool", "no time-zone data for %1 (%2)"), place->zone, file);
            return 2;
        }
        ::setenv("TZ", place->zone.c_str(), 1);
        ::tzset();
    }
    Config() = s;
    if (!at) now = q::CurrentLocalTime();  // now in the clock of the place's zone
    if (now.year < sky::kFirstSkyYear || now.year > sky::kLastSkyYear) {
        tool::Say(stderr, "sky", 1, QT_TRANSLATE_NOOP("Tool", "the sun and moon are computed for the years %1 to %2 only"),
                  sky::kFirstSkyYear, sky::kLastSkyYear);
        return 2;
    }
    const int64_t moment = int64_t(q::FromLocalTime(now));
    const auto day = sky::SunOfDay(now.year, now.month, now.day, place->place);
    int64_t start = 0, end = 0;
    if (!day || !sky::LocalDay(now.year, now.month, now.day, start, end)) {
        tool::Say(stderr, "sky", 1, QT_TRANSLATE_NOOP("Tool", "this date cannot be computed"));
        return 2;
    }
    const sky::TimeForm f = sky::TimeFormFromSettings();
    std::string out;  // UTF-8
    // The user's language: keys and words too, so the listing reads in one language.
    // The values are Windows-1252, as the sky's lines are.
    auto T = [](const char* source) { return q::Utf8ToCp1252(tool::Tr(source)); };
    auto line = [&out](const char* key, const std::string& value) {
        out += tool::Tr(QT_TRANSLATE_NOOP("Tool", "%1: %2"), tool::Tr(key), q::Cp1252ToUtf8(value)) + "\n";
    };
    const std::string placeText = place->name + " (" + sky::PlaceText(place->place) + ")";
    line(QT_TRANSLATE_NOOP("Tool", "Place"),
         place->zone.empty() ? placeText
                             : q::Utf8ToCp1252(tool::Tr(QT_TRANSLATE_NOOP("Tool", "%1, time zone %2"), q::Cp1252ToUtf8(placeText), place->zone)));
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", now.year, now.month, now.day);
    line(QT_TRANSLATE_NOOP("Tool", "Date"), date);
    const sky::RiseSet& sun = day->sun;
    const std::string noSun = T(sun.upAllDay     ? QT_TRANSLATE_NOOP("Tool", "none, the sun does not set today")
                                : sun.downAllDay ? QT_TRANSLATE_NOOP("Tool", "none, the sun does not rise today")
                                                 : QT_TRANSLATE_NOOP("Tool", "none"));
    line(QT_TRANSLATE_NOOP("Tool", "Sunrise"), sun.rise ? sky::ClockText(*sun.rise, f) : noSun);
    line(QT_TRANSLATE_NOOP("Tool", "Sunset"), sun.set ? sky::ClockText(*sun.set, f) : noSun);
    if (day->noon) {
        char alt[32];
        std::snprintf(alt, sizeof alt, "%.1f", day->noonAltitude);
        line(QT_TRANSLATE_NOOP("Tool", "Solar noon"),
             q::Utf8ToCp1252(tool::Tr(QT_TRANSLATE_NOOP("Tool", "%1 (the sun %2 deg high)"), q::Cp1252ToUtf8(sky::ClockText(*day->noon, f)), alt)));
    }
    const std::string allDay = T(QT_TRANSLATE_NOOP("Tool", "all day")), none = T(QT_TRANSLATE_NOOP("Tool", "none"));
    line(QT_TRANSLATE_NOOP("Tool", "Civil twilight"), Range(day->civil, f, allDay.c_str(), none.c_str()));
    line(QT_TRANSLATE_NOOP("Tool", "Nautical twilight"), Range(day->nautical, f, allDay.c_str(), none.c_str()));
    line(QT_TRANSLATE_NOOP("Tool", "Astronomical twilight"), Range(day->astronomical, f, allDay.c_str(), none.c_str()));
    line(QT_TRANSLATE_NOOP("Tool", "Day length"), sky::DurationText(sun.secondsUp));
    const sky::RiseSet moon = sky::RiseSetOf(sky::Body::Moon, place->place, start, end);
    line(QT_TRANSLATE_NOOP("Tool", "Moonrise"), moon.rise ? sky::ClockText(*moon.rise, f) : none);
    line(QT_TRANSLATE_NOOP("Tool", "Moonset"), moon.set ? sky::ClockText(*moon.set, f) : none);
    const sky::MoonLight light = sky::MoonIllumination(sky::JulianDayOfUnix(double(moment)));
    char lit[32];
    std::snprintf(lit, sizeof lit, "%.1f%%", light.fraction * 100);
    line(QT_TRANSLATE_NOOP("Tool", "Moon phase"), sky::PhaseName(moment));
    line(QT_TRANSLATE_NOOP("Tool", "Moon lit"), lit);
    static const char* const kNames[] = {QT_TRANSLATE_NOOP("Tool", "New moon"), QT_TRANSLATE_NOOP("Tool", "First quarter"),
                                         QT_TRANSLATE_NOOP("Tool", "Full moon"), QT_TRANSLATE_NOOP("Tool", "Last quarter")};
    const double jd = sky::JulianDayOfUnix(double(moment));
    double next[4];
    for (int p = 0; p < 4; ++p) next[p] = sky::NextPhaseJD(jd, p);
    for (int n = 0; n < 4; ++n) {
        int best = -1;
        for (int p = 0; p < 4; ++p)
            if (std::isfinite(next[p]) && (best < 0 || next[p] < next[best])) best = p;
        if (best < 0) break;
        line(kNames[best], sky::DateTimeText(int64_t(std::llround(sky::UnixOfJulianDay(next[best]))), f, true));
        next[best] = NAN;
    }
    const std::string movable =
        sky::MovableDaysText(now.year, now.month, now.day, place->place.latitude, f);
    size_t pos = 0;
    while (pos < movable.size()) {
        size_t nl = movable.find("\r\n", pos);
        if (nl == std::string::npos) nl = movable.size();
        line(QT_TRANSLATE_NOOP("Tool", "Today"), movable.substr(pos, nl - pos));
        pos = nl + 2;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
