// The page layouts: a day (picture, day information, the day's text, moon), a month
// grid and the book's title page, drawn on any Canvas.
#pragma once
#include <string>
#include <vector>

#include "print/canvas.h"

namespace q::print {

// Colours, fonts and frame of a page: the theme's, or plain black on white.
struct Look {
    bool plain = true;
    uint32_t pageColour = 0xFFFFFF;
    ImagePtr background;  // the theme's material over the whole page, or none
    Font textFont{"Liberation Serif", 12};
    uint32_t textColour = 0;
    int textJustification = 0;  // 0 left, 1 centred, 2 right
    Font infoFont{"Liberation Sans", 10};
    uint32_t infoColour = 0;
    Font headingFont{"Liberation Sans", 20, true};
    uint32_t headingColour = 0;
    uint32_t frameColour = 0;
    double frameWidth = 0.75;
    uint32_t shadowColour = 0x808080;
    double shadowOpacity = 0;   // 0 draws no shadow
    uint32_t markColour = 0xD9D9D9;  // the fill of a personal day's cell
    double markOpacity = 1.0;
    uint32_t ruleColour = 0;
};
Look PlainLook();

struct DayContent {
    int year = 0, month = 1, day = 1;
    std::string heading;  // "Saturday 25 December 2027", UTF-8
    std::string info;     // the day information, UTF-8, lines split by '\n'
    std::string text;     // the day's text (sections above the entry), UTF-8
    ImagePtr picture;
    ImagePtr moon;        // the moon's picture with its mask as alpha
    bool personal = false;
};

struct MonthCell {
    int day = 0;
    bool personal = false;
    std::vector<std::string> lines;  // UTF-8: the personal day's first line, then each section's
    ImagePtr picture;                // the day's picture, or none
};

struct MonthContent {
    int year = 0, month = 1;
    std::string heading;            // "December 2027"
    std::vector<std::string> weekdays;  // seven column titles, in grid order
    int firstColumn = 0;            // grid column of the 1st
    std::vector<MonthCell> cells;   // one per day of the month
};

// Lines of `text` broken at spaces so none is wider than `width`; a word wider than
// the width is cut. Line ends in the text start new lines; empty lines are kept.
std::vector<std::string> WrapText(Canvas& canvas, const Font& font, std::string_view text, double width);

// The page's background: the theme's material or its plain colour.
void DrawBackground(Canvas& canvas, const Look& look);
// The day in `area`: heading, the picture framed (its shadow in the theme's look),
// the day information and the moon beside it, the whole text below, shrunk to fit.
// False when even the smallest size could not hold the whole text (its end is left out).
bool DrawDay(Canvas& canvas, const Rect& area, const DayContent& day, const Look& look);
// The month grid in `area`: weekday titles, each day's number, its lines and picture;
// personal days are shaded and marked.
void DrawMonth(Canvas& canvas, const Rect& area, const MonthContent& month, const Look& look);
void DrawTitle(Canvas& canvas, const Rect& area, const std::string& title, const std::string& subtitle,
               const ImagePtr& picture, const Look& look);
// "page N" centred in the bottom margin.
void DrawPageNumber(Canvas& canvas, int number, const Look& look);

// The printable area inside the margins.
Rect PageArea(const Canvas& canvas);

}  // namespace q::print
