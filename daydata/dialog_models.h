// What the personal-day, search and calendar dialogs do to the data, without the
// widgets: list contents, choices, what a button writes. The Qt dialogs show it.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "daydata/personal.h"

namespace q {

// ---- personal days -----------------------------------------------------------

// The list lines ("%03d %9.9s %s %d") of the personal-day files in a folder,
// sorted, so by date. Hidden files and names that are not a date are left out.
std::vector<std::string> PersonalDayList(const std::string& folder);

// The days of month (0..11) in the leap-year table that have no file among
// `existing` (names compared without regard to case, as the hidden list does).
std::vector<int> FreePersonalDays(const std::vector<std::string>& existing, int month);

// Creates a personal day with the new-day contents; false when it exists
// already (nothing is overwritten) or cannot be written.
bool CreatePersonalDay(const std::string& folder, const std::string& name);

// The editor's read (binary, CR LF kept) and save (atomic replacement).
bool ReadPersonalDayFile(const std::string& path, PersonalDay& out);
bool SavePersonalDay(const std::string& path, std::string_view contents);

// The editor's picture side from a picture line: an internal picture unless the
// line does not begin with ":PICTURE" in any case.
struct PictureChoice {
    bool internal = false;
    int number = 0;       // internal: the slot named
    std::string graphic;  // otherwise: the file named (may be empty)
};
PictureChoice PictureChoiceOf(std::string_view pictureLine);

// "%03d": 7 is "007"; and back, leading zeros removed.
std::string InternalPictureLabel(int number);
int InternalPictureNumber(std::string_view label);

// What "Done" writes: the picture line for the checked side when an entry of it
// is selected (null for none), then the text verbatim.
std::string EditedPersonalDay(bool internalChecked, const std::string* internalLabel, const std::string* graphic,
                              std::string_view text);

constexpr int kThumbnailWidth = 60, kThumbnailHeight = 82;
constexpr int kInternalThumbnailPercent = 49;

// After removing entry `removed` from a list that now has `count` entries: the
// same position, else the one before, else the first; -1 for an empty list.
int SelectionAfterRemoval(int removed, int count);

// ---- search --------------------------------------------------------------------

// A result line "%d,%s" back into its day index and title; false when malformed.
bool ParseSearchResult(std::string_view line, int& dayIndex, std::string& title);

// ---- calendar --------------------------------------------------------------------

constexpr int kCalendarFirstYear = 1583;
constexpr int kCalendarLastYear = 2582;

// "SUN" .. "SAT", or "MON" .. "SUN" with the week starting on Monday.
std::array<std::string, 7> WeekdayHeadings(bool startMonday);
// The day of the week (0 Sunday) of a grid column.
int WeekdayOfColumn(int column, bool startMonday);

struct ButtonPlace {
    int x, y, width, height;
};
ButtonPlace DayButtonPlace(int column, int row);  // 31 x 24 at 16 + 31c, 64 + 24r
ButtonPlace HeadingPlace(int column);             // 31 x 12 at 16 + 31c, 50
constexpr int kDayButtonIdBase = 500;             // id 500 + day

}  // namespace q
