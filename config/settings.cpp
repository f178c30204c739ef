#include "config/settings.h"

#include <array>
#include <cstdint>

#include "platform/numbers.h"

namespace {

#define FLAG(key, attr, ctl) {#key, &Settings::key, nullptr, kConfigFlag, attr, 0, ctl, 0}
#define NUMBER(key) {#key, &Settings::key, nullptr, kConfigNumber, 0, 0, 0, 0}
#define TEXT(key) {#key, nullptr, &Settings::key, kConfigText, 0, 0, 0, 0}

constexpr std::array<ConfigEntry, kConfigTableSize> kTable {{
    FLAG(AddToSystemTray, kConfigRestart, 111),
    {"AnimationSpeed", &Settings::AnimationSpeed, nullptr, kConfigNumber, kConfigTrackBar, 0, 112, (500u << 16) | 10u},
    NUMBER(AnimLeft),
    NUMBER(AnimTop),
    TEXT(ApplicationPath),
    {"BuildDate", nullptr, &Settings::BuildDate, kConfigText, kConfigWriteOnly, 0, 0, 0},
    FLAG(CalendarIncludePersonal, 0, 122),
    NUMBER(CalendarLeft),
    FLAG(CalendarPosValid, 0, 0),
    NUMBER(CalendarTop),
    FLAG(ClickToClose, 0, 127),
    FLAG(Clock24Hour, 0, 114),
    TEXT(ColourTableFile),
    FLAG(CreateBackups, 0, 0),
    TEXT(CurrentAnimation),
    NUMBER(DateLeft),
    NUMBER(DateTop),
    NUMBER(DateWide),
    NUMBER(DateDeep),
    TEXT(DefaultTextureFileName),
    FLAG(ExpandSystemTrayTip, kConfigRestart, 128),
    FLAG(IgnoreScreenDimensions, 0, 0),
    NUMBER(ImageFileOpenIndex),
    NUMBER(MainDeep),
    NUMBER(MainWide),
    {"MatrixDefaultTile", nullptr, &Settings::MatrixDefaultTile, kConfigNone, 0, 0, 0, 0},
    NUMBER(MoonLeft),
    NUMBER(MoonTop),
    NUMBER(MusicDelay),
    NUMBER(MusicFilterIndex),
    TEXT(MusicOpenPath),
    FLAG(MusicPlay, 0, 0),
    FLAG(MusicScreensaver, 0, 0),
    TEXT(OpenPath),
    {"PatchLevel", &Settings::PatchLevel, nullptr, kConfigNumber, kConfigWriteOnly, 0, 0, 0},
    NUMBER(PictureLeft),
    NUMBER(PictureTop),
    NUMBER(PosHorizontal),
    NUMBER(PosVertical),
    FLAG(PosZWindow, 0, 113),
    FLAG(RandomTheme, 0, 123),
    FLAG(ResizeMainWindow, kConfigRestart, 115),
    FLAG(RunOnShift, 0, 129),
    TEXT(SearchField),
    NUMBER(SearchLeft),
    FLAG(SearchPosValid, 0, 0),
    NUMBER(SearchTop),
    FLAG(ShowDate, 0, 116),
    FLAG(ShowDayMeaning, 0, 117),
    FLAG(ShowDayName, 0, 118),
    FLAG(ShowDriverMessage, 0, 0),
    {"ShowInitialCopyright", &Settings::ShowInitialCopyright, nullptr, kConfigFlag, 0, kConfigResetProof, 0, 0},
    FLAG(ShowFileOpenPreview, 0, 0),
    FLAG(ShowStartupWindow, 0, 105),
    FLAG(ShowTide, 0, 119),
    FLAG(StartMonday, 0, 126),
    NUMBER(StartupOptions),
    FLAG(SupressAMPM, 0, 120),
    FLAG(SupressSeconds, 0, 121),
    NUMBER(TextDeep),
    NUMBER(TextLeft),
    NUMBER(TextTop),
    NUMBER(TextWide),
    {"VersionNumber", &Settings::VersionNumber, nullptr, kConfigNumber, kConfigWriteOnly, 0, 0, 0},
    FLAG(WarnShowManual, 0, 108),
    TEXT(YearPath),
    FLAG(ReminderNotify, 0, 140),
    {"ReminderLeadMinutes", &Settings::ReminderLeadMinutes, nullptr, kConfigNumber, kConfigSpinBox, 0, 141, (1440u << 16) | 0u},
    {"ReminderAllDayMinute", &Settings::ReminderAllDayMinute, nullptr, kConfigNumber, kConfigTimeOfDay, 0, 142, (1439u << 16) | 0u},
    FLAG(ReminderSound, 0, 143),
    FLAG(ShowMovableDays, 0, 130),
    FLAG(ShowSunTimes, 0, 131),
    TEXT(Place),
    NUMBER(CalendarRefreshMinutes),
}};

#undef FLAG
#undef NUMBER
#undef TEXT

}  // namespace

Settings::Settings() : BuildDate(__DATE__) {}

Settings& Config() {
    static Settings settings;
    return settings;
}

std::span<const ConfigEntry> ConfigTable() { return kTable; }

const ConfigEntry* FindConfigEntry(std::string_view key) {
    for (const ConfigEntry& row : kTable)
        if (key == row.name) return &row;
    return nullptr;
}

int32_t ConfigAtol(std::string_view text) {
    size_t i = 0;
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < text.size() && space(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint32_t value = 0;  // unsigned, so overflow wraps at 32 bits
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10u + uint32_t(text[i] - '0');
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

std::string ConfigValueText(const Settings& s, const ConfigEntry& row) {
    if (row.kind == kConfigText || (row.kind == kConfigNone && row.text)) return s.*(row.text);
    if (row.number) return std::to_string(static_cast<uint32_t>(s.*(row.number)));
    return {};
}

void SetConfigValue(Settings& s, const ConfigEntry& row, std::string_view value) {
    if (row.kind == kConfigFlag || row.kind == kConfigNumber) {
        s.*(row.number) = ConfigAtol(value);
    } else if (row.kind == kConfigText) {
        size_t n = 0;
        while (n < value.size() && n < kConfigTextMax && static_cast<unsigned char>(value[n]) >= 32) ++n;
        s.*(row.text) = std::string(value.substr(0, n));
    }
}

bool SetConfigByName(Settings& s, std::string_view key, std::string_view value) {
    const ConfigEntry* row = FindConfigEntry(key);
    if (!row || !row->IsStored()) return false;
    // Typed by a user, a number must be one: what the file stores (unsigned 32-bit)
    // or a negative that fits, never a text that wraps.
    if (row->kind != kConfigText) {
        std::string_view v = value;
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
        if (!q::ParseWholeNumber(v, INT32_MIN, UINT32_MAX)) return false;
    }
    SetConfigValue(s, *row, value);
    return true;
}

bool SetConfigAssignment(Settings& s, std::string_view assignment) {
    size_t eq = assignment.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view key = assignment.substr(0, eq);
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    while (!key.empty() && key.front() == ' ') key.remove_prefix(1);
    return SetConfigByName(s, key, assignment.substr(eq + 1));
}
