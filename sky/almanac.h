// The sky as the program's settings ask for it: the place they name, the clock's
// 12- or 24-hour form, and the movable days registered as a section of the day's text.
#pragma once
#include <cstdint>
#include <string>

#include "sky/place.h"
#include "sky/text.h"

namespace sky {

// The clock form of the settings (Clock24Hour, SupressAMPM).
TimeForm TimeFormFromSettings();

// The place of the Place setting, resolved once per setting and time zone; null
// (and `problem` set, when given) when it names none.
const ResolvedPlace* SettingsPlace(std::string* problem = nullptr);

// Registers the movable days at kSectionComputedDays of the day's text; the lines
// follow ShowMovableDays. Once per process; later calls do nothing.
void RegisterMovableDays();

// The date block's sun line for a date under the settings, or empty when
// ShowSunTimes is off or there is no place. Remembers the last date asked.
std::string SettingsSunLine(int year, int month, int day);

// The moon's tooltip (and the tray's) for a moment under the settings.
std::string SettingsMoonSummary(int64_t unixSeconds, const char* separator);

}  // namespace sky
