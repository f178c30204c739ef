// The entry of one date: a personal day when there is one, else the year file's
// text and picture.
#pragma once
#include <string>

#include "platform/memblock.h"

namespace q {

struct DayEntry {
    int DayIndex = 0;
    Block EntryText;     // 8-bit text, zero-terminated
    Block EntryPicture;  // packed DIB, or none
};

struct DayLoadOptions {
    std::string yearPath;        // the year file (ProgramPath(YearPath))
    std::string personalFolder;  // PersonalPath's folder
    std::string tempFolder;      // where a JPEG picture is briefly written (the product folder)
    bool browsing = false;       // the calendar or search shows another date
    bool includePersonal = false;  // CalendarIncludePersonal
};

// Fills `entry` for the date (month 1..12, day 1..31). False leaves the text and
// picture empty; the caller retries at its next paint.
bool LoadDayEntry(DayEntry& entry, int month, int day, const DayLoadOptions& options);

// The personal-day part: true when the date's personal file exists and all it
// names could be loaded. On a failure after the text was read the text is in
// `entry` and the picture is empty.
bool LoadPersonalEntry(DayEntry& entry, int month, int day, const DayLoadOptions& options);

}  // namespace q

namespace q {

// The options from the program's settings and folders: ProgramPath(YearPath),
// matched without regard to case (a YearPath that is not a plain file name finds
// no file), the Personal folder and the product folder for temporary files.
DayLoadOptions DayLoadOptionsFromSettings(bool browsing);

}  // namespace q
