#include "app/dayinfo/dayinfo.h"

#include <cstdio>
#include <cstring>

#include "config/settings.h"
#include "config/translate.h"
#include "daydata/calendar.h"
#include "sky/almanac.h"

namespace q {

const char* const kDayMeanings[7] = {
    QT_TRANSLATE_NOOP("DayInfo", "Sunday - the day of the sun god... Helios, Apollo, Ogmios, Mithras... or the sun goddess, Phoebe."),
    QT_TRANSLATE_NOOP("DayInfo", "Monday - the day of the moon goddess, Selene, Luna and Mani."),
    QT_TRANSLATE_NOOP("DayInfo", "Tuesday - the day of Mars... also Ares, Tiwaz, Tiw (from whom it is named) Tuisco and Tyr."),
    QT_TRANSLATE_NOOP("DayInfo", "Wednesday - the day of Woden, the god of knowledge, wisdom and enlightenment... and of war."),
    QT_TRANSLATE_NOOP("DayInfo", "Thursday - the day of Thunor, or Thor, the god of thunder and agriculture."),
    QT_TRANSLATE_NOOP("DayInfo", "Friday - the day of Frigga, or Venus, the goddess of love and transformation."),
    QT_TRANSLATE_NOOP("DayInfo", "Saturday - the day of Seatere, Seater and Saturn, and of Loki, the Norse god of tricks and revelry."),
};

const char* const kTides[8] = {
    QT_TRANSLATE_NOOP("DayInfo", "01:30-04:30;The old Welsh tide of pylgaint, the modern tide of uht\n"
                      "The wind of Aquilo, the direction of north-east\n"
                      "The virtues of stillness, sleep and death"),
    QT_TRANSLATE_NOOP("DayInfo", "04:30-07:30;The old Welsh tide of bore, the modern tide of morntide\n"
                      "The wind of Solanus, the direction of east\n"
                      "The virtues of arousal, awakening, fertility and vitality"),
    QT_TRANSLATE_NOOP("DayInfo", "07:30-10:30;The old Welsh tide of anterth, the modern tide of undernoon\n"
                      "The wind of Eurus, the direction of south-east\n"
                      "The virtues of gentleness, earning and gain"),
    QT_TRANSLATE_NOOP("DayInfo", "10:30-13:30;The old Welsh tide of nawn, the modern tide of noontide\n"
                      "The wind of Auster, the direction of south\n"
                      "The virtue of sustenance"),
    QT_TRANSLATE_NOOP("DayInfo", "13:30-16:30;The old Welsh tide of echwydd, the modern tide of undorne\n"
                      "The wind of Africus, the direction of south-west\n"
                      "The virtue of receptivity"),
    QT_TRANSLATE_NOOP("DayInfo", "16:30-19:30;The old Welsh tide of gwechwydd, the modern tide of eventide\n"
                      "The wind of Favonius, the direction of west\n"
                      "The virtues of parenting, joyousness, spirit, family and children"),
    QT_TRANSLATE_NOOP("DayInfo", "19:30-22:30;The old Welsh tide of ucher, the modern tide of nightide\n"
                      "The wind of Cautus, the direction of north-west\n"
                      "The virtues of creativity and teaching"),
    QT_TRANSLATE_NOOP("DayInfo", "22:30-01:30;The old Welsh tide of dewaint, the modern tide of midnight\n"
                      "The wind of Septentrio, the direction of north\n"
                      "The virtues of stasis, healing and regeneration"),
};

DayInfoOptions DayInfoOptionsFromSettings() {
    const Settings& s = Config();
    DayInfoOptions o;
    o.ShowDate = s.ShowDate != 0;
    o.ShowDayName = s.ShowDayName != 0;
    o.Clock24Hour = s.Clock24Hour != 0;
    o.SupressSeconds = s.SupressSeconds != 0;
    o.SupressAMPM = s.SupressAMPM != 0;
    o.ShowDayMeaning = s.ShowDayMeaning != 0;
    o.ShowTide = s.ShowTide != 0;
    o.ShowSunTimes = s.ShowSunTimes != 0;
    return o;
}

Hour12 To12Hour(int hour) {
    if (hour == 0) return {12, false};
    if (hour < 12) return {hour, false};
    if (hour == 12) return {12, true};
    return {hour - 12, true};
}

namespace {

int TwoDigits(const char* s) { return (s[0] - '0') * 10 + (s[1] - '0'); }

// Appends a piece only when it fits whole, as the fixed working buffer did.
void Append(std::string& text, const std::string& piece) {
    if (text.size() + piece.size() < kDayInfoLimit + 1) text += piece;
}

unsigned Digit(int v) { return static_cast<unsigned>(v < 0 ? 0 : v) % 10; }

}  // namespace

int TideRow(int hour, int minute) {
    int m = hour * 60 + minute;
    for (int row = 0; row < 8; ++row) {
        const char* s = kTides[row];
        int start = TwoDigits(s) * 60 + TwoDigits(s + 3);
        int end = TwoDigits(s + 6) * 60 + TwoDigits(s + 9);
        bool match = start <= end ? (start <= m && m < end) : (m >= start || m < end);
        if (match) return row;
    }
    return -1;
}

namespace {
DateLineHook g_dateLine = nullptr;
}

void SetDateLineHook(DateLineHook hook) { g_dateLine = hook; }

std::string DayInfoText(const DayInfoTime& t, const DayInfoOptions& o) {
    std::string text;
    char buf[64];
    std::string localDate = o.ShowDate && g_dateLine ? g_dateLine(t, o.ShowDayName) : std::string();
    if (!localDate.empty()) {
        Append(text, localDate);
        Append(text, " \x97 ");
    } else if (o.ShowDate) {
        if (o.ShowDayName && t.weekday >= 0 && t.weekday < 7) Append(text, std::string(kDayNames[t.weekday]) + " ");
        if (t.month >= 1 && t.month <= 12) Append(text, kMonthNames[t.month - 1]);
        std::snprintf(buf, sizeof buf, " %u,", unsigned(t.day));
        Append(text, buf);
        std::snprintf(buf, sizeof buf, " %u", unsigned(t.year));
        Append(text, buf);
        Append(text, " \x97 ");
    }
    int hour = t.hour;
    bool afternoon = false;
    if (!o.Clock24Hour) {
        Hour12 h = To12Hour(t.hour);
        hour = h.hour;
        afternoon = h.afternoon;
    }
    unsigned ht = unsigned(hour / 10) % 10, hu = Digit(hour), mt = unsigned(t.minute / 10) % 10, mu = Digit(t.minute),
             st = unsigned(t.second / 10) % 10, su = Digit(t.second);
    if (o.Clock24Hour || ht != 0) {
        if (o.SupressSeconds) std::snprintf(buf, sizeof buf, "%01u%01u:%01u%01u", ht, hu, mt, mu);
        else std::snprintf(buf, sizeof buf, "%01u%01u:%01u%01u:%01u%01u", ht, hu, mt, mu, st, su);
    } else {
        if (o.SupressSeconds) std::snprintf(buf, sizeof buf, "%01u:%01u%01u", hu, mt, mu);
        else std::snprintf(buf, sizeof buf, "%01u:%01u%01u:%01u%01u", hu, mt, mu, st, su);
    }
    Append(text, buf);
    if (!o.Clock24Hour && !o.SupressAMPM) Append(text, afternoon ? " pm" : " am");
    // The sun line stands under the clock in the gap before the meaning, so the
    // block keeps its height.
    std::string sun = o.ShowSunTimes ? sky::SettingsSunLine(t.year, t.month, t.day) : std::string();
    if (!sun.empty()) Append(text, "\n" + sun);
    if (o.ShowDayMeaning && t.weekday >= 0 && t.weekday < 7)
        Append(text, std::string(sun.empty() ? "\n\n" : "\n") + TranslateCp("DayInfo", kDayMeanings[t.weekday]));
    if (o.ShowTide) {
        int row = TideRow(t.hour, t.minute);
        // A translation keeps the row's times before the ';'.
        const std::string tide = row >= 0 ? TranslateCp("DayInfo", kTides[row]) : std::string();
        // (A marked pseudo translation keeps its opening bracket.)
        if (const size_t semi = tide.find(';'); semi != std::string::npos)
            Append(text, std::string("\n\n") + (tide[0] == '[' ? "[" : "") + tide.substr(semi + 1));
    }
    return text;
}

bool BuildDayInfo(Block& block, const DayInfoTime& t, const DayInfoOptions& o) {
    block.reset();
    std::string text = DayInfoText(t, o);
    MemHandle h = MemAlloc(text.size() + 16);
    if (!h) return false;
    {
        Locked<char> p(h);
        if (!p) {
            MemFree(h);
            return false;
        }
        std::memcpy(p.get(), text.size() ? text.data() : "", text.size());
    }
    block.reset(h);
    return true;
}

}  // namespace q
