// Search over the year file's texts.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace q {

constexpr size_t kSearchFieldLimit = 259;  // characters of the search string used
constexpr size_t kResultTitleLimit = 260;

// ASCII letters compared without regard to case, every other byte exactly. A
// needle longer than the text never matches.
bool TextContains(std::string_view text, std::string_view needle);

// "%d,%s": the day index and the first line of the text (up to its first byte
// below 32, at most 260 characters).
std::string SearchResultLine(int dayIndex, std::string_view text);

// The line of the text (between line ends) that holds the first match, at most 260
// characters; empty when the needle is not there.
std::string MatchingLine(std::string_view text, std::string_view needle);

// Searches day indexes 0..365 of a year file in order and hands each result line
// to the sink. False when the file or an entry cannot be read; results found
// before the failure have already gone to the sink. Personal days are not searched.
bool SearchYear(const std::string& yearPath, std::string_view needle,
                const std::function<void(const std::string&)>& sink);
// The same, handing on the matching line of each day's text with its result line.
bool SearchYearLines(const std::string& yearPath, std::string_view needle,
                     const std::function<void(const std::string& result, const std::string& matching)>& sink);

// The personal days in `folder` whose text holds the needle, in date order, as result
// lines with their matching line: the day's own text is what the desktop shows.
void SearchPersonalDays(const std::string& folder, std::string_view needle,
                        const std::function<void(const std::string& result, const std::string& matching)>& sink);

// The events of each day of `year` (the day text's events section): every line
// holding the needle goes to the sink as "dayIndex,line", in date order.
void SearchDayEvents(int year, std::string_view needle, const std::function<void(const std::string&)>& sink);

}  // namespace q
