// What the page layouts show, gathered from the program's data: the day's entry
// (personal day or year file), its computed sections, pictures, the moon, a theme.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "daydata/dayentry.h"
#include "imaging/dib.h"
#include "print/layout.h"
#include "themes/theme.h"

namespace q::print {

// A packed DIB (any depth the DIB utilities read) as an opaque image; none for null.
ImagePtr ImageFromDib(DibHandle dib);

// The moon's picture `index` (0..29) with the mask as alpha, from the program's
// resources folder (moon.bmp, moonmask.bmp); none when they cannot be read.
ImagePtr MoonImage(const std::string& resourceFolder, int index);

// "Saturday December 25, 2027", as the day information's date line has it.
std::string DateHeading(int year, int month, int day);

// The page look of a theme: its text styles' faces, sizes and colours, its frame and
// shadow, and its material rendered at `pixelsWide` x `pixelsHigh` as the page's
// background (none when `withBackground` is false or the render fails).
Look ThemeLook(const ThemeRecord& theme, int pixelsWide, int pixelsHigh, bool withBackground = true);

// The day page from what the window holds: the day information and the day's text
// in Windows-1252 as shown, the entry's picture.
DayContent DayFromShown(int year, int month, int day, std::string_view infoCp1252, std::string_view textCp1252,
                        DibHandle picture, const ImagePtr& moon);

// The day page from the data: LoadDayEntry's text and picture below the date's sections.
DayContent GatherDay(int year, int month, int day, std::string_view infoCp1252, const DayLoadOptions& options,
                     const ImagePtr& moon);

// The month grid: each date's personal-day line and section lines, optionally its picture.
MonthContent GatherMonth(int year, int month, bool startMonday, const DayLoadOptions& options, bool withPictures);

}  // namespace q::print
