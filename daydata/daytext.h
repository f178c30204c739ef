// The day's text as every view shows it (window, tool, printed page): sections
// computed for the date, such as the year's movable days or calendar events, above
// the personal day or the year's entry. Sources register once at start-up.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace q {

// Lines for one date (month 1..12, day 1..31) in Windows-1252, separated by
// "\r\n"; empty when the source has nothing for that date.
using DaySectionSource = std::function<std::string(int year, int month, int day)>;

// Sections are shown in ascending `order`; equal orders keep their registration order.
inline constexpr int kSectionComputedDays = 10;
inline constexpr int kSectionEvents = 20;

void AddDaySectionSource(int order, DaySectionSource source);
void ClearDaySectionSources();

// The text of the sections registered at exactly `order` (the month calendar's
// marks and the search look at the events alone), lines separated by "\r\n".
std::string DaySectionText(int order, int year, int month, int day);

// Every non-empty section of the date, each followed by a blank line.
std::string DaySectionsText(int year, int month, int day);

// The sections above the entry text.
std::string ComposeDayText(int year, int month, int day, std::string_view entryText);

}  // namespace q
