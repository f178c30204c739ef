#include "sky/almanac.h"

#include <cstdlib>
#include <mutex>

#include "config/settings.h"
#include "daydata/daytext.h"

namespace sky {

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

TimeForm TimeFormFromSettings() {
    TimeForm f;
    f.hour24 = Config().Clock24Hour != 0;
    f.ampm = Config().SupressAMPM == 0;
    return f;
}

const ResolvedPlace* SettingsPlace(std::string* problem) {
    static std::mutex lock;
    static std::string key;
    static bool known = false;
    static std::optional<ResolvedPlace> place;
    static std::string why;
    std::lock_guard<std::mutex> hold(lock);
    const std::string now = Config().Place + '\n' + Env("TZ") + '\n' + Env("TZDIR");
    if (!known || now != key) {
        why.clear();
        place = ResolvePlace(Config().Place, why);
        key = now;
        known = true;
    }
    if (!place && problem) *problem = why;
    return place ? &*place : nullptr;
}

void RegisterMovableDays() {
    static bool done = false;
    if (done) return;
    done = true;
    q::AddDaySectionSource(q::kSectionComputedDays, [](int year, int month, int day) -> std::string {
        if (!Config().ShowMovableDays) return {};
        const ResolvedPlace* p = SettingsPlace();
        return MovableDaysText(year, month, day, p ? p->place.latitude : 45.0, TimeFormFromSettings());
    });
}

std::string SettingsSunLine(int year, int month, int day) {
    if (!Config().ShowSunTimes) return {};
    const ResolvedPlace* p = SettingsPlace();
    if (!p) return {};
    static std::string lastKey, lastLine;
    const TimeForm f = TimeFormFromSettings();
    const std::string key = std::to_string(year) + '-' + std::to_string(month) + '-' + std::to_string(day) + ' ' +
                            PlaceText(p->place) + (f.hour24 ? "24" : "12") + (f.ampm ? "a" : "") + Env("TZ");
    if (key != lastKey) {
        lastLine = SunLine(year, month, day, p->place, f);
        lastKey = key;
    }
    return lastLine;
}

std::string SettingsMoonSummary(int64_t unixSeconds, const char* separator) {
    return MoonSummary(unixSeconds, TimeFormFromSettings(), separator);
}

}  // namespace sky
