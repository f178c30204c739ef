// What the personal-day, search and calendar dialogs do to the data, without the
// widgets: list contents, choices, what a button writes. The Qt dialogs show it.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "daydata/personal.h"
#include "platform/dib_layout.h"
#include "platform/system.h"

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
constexpr int kThumbnailRowHeight = 86;

// The thumbnail of one of the user's pictures: 24 bits, exactly 60 x 82, the image
// scaled to cover that size and its centre cut out. Null when it cannot be made.
DibHandle UserPictureThumbnail(DibHandle image);
// The same from an image file (by its extension); null when no codec reads it.
DibHandle UserPictureThumbnailOfFile(const std::string& path);
// A year-file picture reduced to 49 percent in both directions.
DibHandle InternalPictureThumbnail(DibHandle picture);

// The user's pictures of a folder in the order the editor lists them: by
// extension "jpg", "bmp", "gif", "pcx", "tga", "png" (any case), then by name;
// hidden files left out.
std::vector<std::string> UserPictureFiles(const std::string& folder);

// The files chosen in the open dialog, in the order they are added: sorted by
// bytes, at most the first 260.
std::vector<std::string> PicturesToAdd(std::vector<std::string> chosen);
constexpr size_t kMaxPicturesAdded = 260;

// Adding a picture to the Personal folder: the copy never overwrites. `replace`
// is asked when the name is taken; on yes the old file goes to the trash first.
// AlreadyThere: the picture chosen is the folder's own; nothing changes.
enum class PictureAdd { Added, Failed, AlreadyThere };
struct PictureAddResult {
    PictureAdd outcome = PictureAdd::Failed;
    std::string name;        // the picture's name in the folder
    std::string removedOld;  // the older picture of that name that went to the trash, or empty
};
PictureAddResult AddUserPicture(const std::string& source, const std::string& folder,
                                const std::function<bool()>& replace);


// ---- browsing ------------------------------------------------------------------

// The day of the week (0 Sunday) of a date, counted in days from 1 January 1583.
// A day past the end of its month (29 February of a common year) counts on into
// the next month, so it gets the weekday of the day after the month's last.
int WeekdayOfDate(int year, int month1, int day);

// Shows another date of the same year: the month (1..12), the day and its weekday.
void BrowseTo(LocalTime& t, int month1, int day);

// A dialog's remembered place: offsets from the main window's corner, used unless
// none was stored or Shift is held (the dialog is centred then).
struct DialogPlace {
    bool centre = true;
    int x = 0, y = 0;
};
DialogPlace RememberedPlace(bool posValid, int left, int top, int ownerX, int ownerY, bool shift);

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

// The year list's position of a year, and back (1583 .. 2582).
int YearListPosition(int year);
// Choosing a year keeps the month and the day; choosing a month goes to its first.
void ChooseCalendarYear(LocalTime& t, int position);
void ChooseCalendarMonth(LocalTime& t, int position);
// A day button: the day and, from its column, the day of the week.
void ChooseCalendarDay(LocalTime& t, int day, int column, bool startMonday);

// A colour value scaled per channel and rounded; when the factor is 1 or more, a
// channel over 255 lowers all three by its excess (so the hue stays), never below 0.
uint32_t ScaleColour(uint32_t colour, double factor);
constexpr double kHighlightFactor = 1.65, kShadowFactor = 0.65;

// ---- year selection ----------------------------------------------------------------

// The year files of a folder by name without their ".year" (any case), sorted;
// hidden files left out.
std::vector<std::string> YearFileNames(const std::string& folder);
// The entry that begins with YearPath's name (without extension, any case), or -1.
int YearFileSelection(const std::vector<std::string>& names, std::string_view yearPath);
// What OK stores: the name with ".year".
std::string YearPathOf(std::string_view name);

}  // namespace q
