// The day-information text of the date element: date, clock, the meaning of the
// weekday and the tide of the hour, in Windows-1252 (the dash is byte 0x97).
#pragma once
#include <string>

#include "platform/memblock.h"
#include "platform/system.h"

namespace q {

constexpr size_t kDayInfoLimit = 8191;  // characters of the working text

extern const char* const kDayMeanings[7];  // Sunday .. Saturday
extern const char* const kTides[8];        // "HH:MM-HH:MM;line\nline\nline"

// The date and time shown: the state's local-time record as it is.
using DayInfoTime = LocalTime;

struct DayInfoOptions {
    bool ShowDate = true;
    bool ShowDayName = true;
    bool Clock24Hour = false;
    bool SupressSeconds = false;
    bool SupressAMPM = false;
    bool ShowDayMeaning = true;
    bool ShowTide = true;
    bool ShowSunTimes = false;  // the sun line of the configured place below the clock
};

// The options as the program's settings have them.
DayInfoOptions DayInfoOptionsFromSettings();

struct Hour12 {
    int hour;  // 1..12
    bool afternoon;
};
Hour12 To12Hour(int hour);

// Row 0..7 of the tide table for a time of day, or -1.
int TideRow(int hour, int minute);

// The date line in the user's locale (Windows-1252), or an empty text for the
// program's own English form; installed by the Qt program.
using DateLineHook = std::string (*)(const DayInfoTime& t, bool withDayName);
void SetDateLineHook(DateLineHook hook);

// The text itself.
std::string DayInfoText(const DayInfoTime& t, const DayInfoOptions& o);

// Releases `block` and builds it anew: a zero-filled block of the text's length
// plus 16. False (and an empty block) when it cannot be allocated.
bool BuildDayInfo(Block& block, const DayInfoTime& t, const DayInfoOptions& o);

}  // namespace q
