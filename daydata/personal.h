// Personal days: the user's own entry for a date, one small text file per date
// in the Personal folder. This is the file side; the dialogs sit on top of it.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/dib_layout.h"
#include "platform/memblock.h"

namespace q {

constexpr size_t kPersonalPiece = 8191;       // a longer line arrives as several pieces
constexpr size_t kPictureLineLimit = 259;
constexpr int kPersonalPictureWidth = 120;
constexpr int kPersonalPictureHeight = 165;

// "Dec07.TXT" as the dialogs write it (month 0..11, day 1..31).
std::string PersonalFileName(int month, int day);
// "DEC07.TXT", the name the display asks for (matched without regard to case).
std::string PersonalLookupName(int month, int day);

// What a personal-day file holds after the reading rules.
struct PersonalDay {
    std::string text;         // every line that is not a picture line, in order, with its line end
    std::string pictureLine;  // the last picture line, cut to 259 and trailing blanks removed; or empty
};

// Reads a file's bytes by the reading rules. textMode turns CR LF into LF first,
// as the display lookup reads the file; the editor reads it as it is.
PersonalDay ParsePersonalDay(std::span<const uint8_t> bytes, bool textMode);

// True for a line whose first eight characters are ":PICTURE" or ":GRAPHIC" in any case.
bool IsPictureLine(std::string_view line);
// What follows the eight-character word, less the blanks in front of it.
std::string PictureLineArgument(std::string_view line);
// The number of a ":PICTURE" argument, read like atol (no digits read as 0),
// saturated to the range of a 32-bit int.
int32_t PictureNumber(std::string_view argument);

// A zero-filled block of the text's length plus 16 holding the text.
MemHandle PersonalTextBlock(std::string_view text);

// The contents of a new personal day: ":PICTURE 0" and "New personal day".
std::string NewPersonalDayContents();
// A file's contents as the editor saves them: the picture line, then the text verbatim.
std::string PersonalDayContentsWithPicture(int pictureNumber, std::string_view text);
std::string PersonalDayContentsWithGraphic(std::string_view fileName, std::string_view text);

// The list line "%03.3d %9.9s %s %d" (day of year, file name, month name and day)
// of a personal-day file name, or empty when the name is not one of ours.
std::string PersonalListLine(std::string_view fileName);

// The personal day of a date (month 0..11) in `folder`, read as the display reads
// it; nothing when there is none or it cannot be read. Personal-day files are a
// few lines: one larger than 16 MiB is not one of ours.
std::optional<PersonalDay> ReadPersonalDayOf(const std::string& folder, int month, int day);
// Its first text line.
std::optional<std::string> PersonalDayFirstLine(const std::string& folder, int month, int day);

// Moves a file to the user's trash; true on success.
bool RecycleFile(const std::string& path);

// Percent that scales w x h to cover box (p + 1, p the larger of the two
// integer ratios), or 0 when the image already has the box's size.
int CoverPercent(int w, int h, int boxWidth, int boxHeight);

// The image in 24 bits scaled by CoverPercent and its centre cut out at exactly
// boxWidth x boxHeight (an image of that size is kept as it is). Null on failure.
DibHandle CoverAndCut(DibHandle image, int boxWidth, int boxHeight);

}  // namespace q
