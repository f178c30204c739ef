#include "config/setup_binding.h"

#include <algorithm>

namespace {

constexpr SetupControl kStyle[] = {
    {114, SetupControlKind::Check, "24 hour clock"},
    {122, SetupControlKind::Check, "Include personal days in calendar mode"},
    {115, SetupControlKind::Check, "Resizable main window"},
    {116, SetupControlKind::Check, "Show date"},
    {117, SetupControlKind::Check, "Show meanings of days"},
    {118, SetupControlKind::Check, "Show names of days"},
    {119, SetupControlKind::Check, "Show tides"},
    {126, SetupControlKind::Check, "Start on Monday"},
    {120, SetupControlKind::Check, "Suppress AM/PM"},
    {121, SetupControlKind::Check, "Suppress seconds"},
    {130, SetupControlKind::Check, "Show mo&vable days and seasons"},
    {131, SetupControlKind::Check, "Show sunrise and suns&et"},
};

constexpr SetupControl kApplication[] = {
    {111, SetupControlKind::Check, "Add to system tray"},
    {127, SetupControlKind::Check, "Click to close"},
    {128, SetupControlKind::Check, "Expand system tray tips"},
    {123, SetupControlKind::Check, "Random theme on startup"},
    {kSetupSelectRandomThemes, SetupControlKind::Button, "Select..."},
    {129, SetupControlKind::Check, "Run Quellary from saver"},
    {105, SetupControlKind::Check, "Show startup window"},
    {113, SetupControlKind::Check, "Stay on top"},
    {108, SetupControlKind::Check, "Warn before displaying manual"},
    {112, SetupControlKind::TrackBar, "Screen saver animation speed:"},
    {kSetupSelectYearFile, SetupControlKind::Button, "Select year file..."},
    {kSetupSelectPlace, SetupControlKind::Button, "&Place for sun and moon..."},
};

constexpr SetupControl kReminders[] = {
    {140, SetupControlKind::Check, "Remind me of personal days and events"},
    {143, SetupControlKind::Check, "Play a sound with each reminder"},
    {141, SetupControlKind::Number, "Minutes before a timed event:"},
    {142, SetupControlKind::TimeOfDay, "Time for all-day events:"},
};

constexpr SetupPage kPages[] = {
    {"SetupPropertyOne", "Style", kStyle},
    {"SetupPropertyTwo", "Application", kApplication},
    {"SetupPropertyReminders", "Reminders", kReminders},
};

}  // namespace

std::span<const SetupPage> SetupPages() { return kPages; }

const ConfigEntry* RowOfControl(int id) {
    if (id == 0) return nullptr;
    for (const ConfigEntry& row : ConfigTable())
        if (row.control == id) return &row;
    return nullptr;
}

bool IsRestartControl(int id) {
    const ConfigEntry* row = RowOfControl(id);
    return row && (row->attributes & kConfigRestart);
}

void FillPage(const Settings& s, SetupPageControls& page) {
    for (const ConfigEntry& row : ConfigTable()) {
        if (row.control == 0 || !page.has(row.control) || !row.number) continue;
        page.clearUserData(row.control);
        if (row.attributes & kConfigTrackBar) {
            const int value = std::clamp<int>(s.*row.number, row.RangeMin(), row.RangeMax());
            page.setTrackBar(row.control, row.RangeMin(), row.RangeMax(), kSetupTrackTick, value);
        } else if (row.attributes & (kConfigSpinBox | kConfigTimeOfDay)) {
            page.setNumber(row.control, row.RangeMin(), row.RangeMax(),
                           std::clamp<int>(s.*row.number, row.RangeMin(), row.RangeMax()));
        } else if (row.kind == kConfigFlag) {
            page.setChecked(row.control, s.*row.number != 0);
        }
    }
}

void ReadPage(Settings& s, const SetupPageControls& page) {
    for (const ConfigEntry& row : ConfigTable()) {
        if (row.control == 0 || !page.has(row.control) || !row.number) continue;
        if (row.attributes & kConfigTrackBar)
            s.*row.number = std::clamp(page.trackPosition(row.control), row.RangeMin(), row.RangeMax());
        else if (row.attributes & (kConfigSpinBox | kConfigTimeOfDay))
            s.*row.number = std::clamp(page.number(row.control), row.RangeMin(), row.RangeMax());
        else if (row.kind == kConfigFlag)
            s.*row.number = page.checked(row.control) ? 1 : 0;
    }
}
