#include "daydata/search.h"

#include <cstring>

#include "daydata/calendar.h"
#include "daydata/daytext.h"
#include "daydata/dialog_models.h"
#include "daydata/personal.h"
#include "platform/files.h"
#include "daydata/yearfile.h"

namespace q {

namespace {

inline unsigned char Fold(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

}  // namespace

namespace {

// Where the needle first occurs, or npos.
size_t FindNoCase(std::string_view text, std::string_view needle) {
    const size_t n = needle.size(), len = text.size();
    if (n > len) return std::string_view::npos;
    if (n == 0) return 0;
    const auto* t = reinterpret_cast<const unsigned char*>(text.data());
    const auto* s = reinterpret_cast<const unsigned char*>(needle.data());
    const unsigned char first = Fold(s[0]);
    for (size_t p = 0; p + n <= len; ++p) {
        if (Fold(t[p]) != first) continue;
        size_t k = 1;
        while (k < n && Fold(t[p + k]) == Fold(s[k])) ++k;
        if (k == n) return p;
    }
    return std::string_view::npos;
}

bool LineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

bool TextContains(std::string_view text, std::string_view needle) {
    return FindNoCase(text, needle) != std::string_view::npos;
}

std::string MatchingLine(std::string_view text, std::string_view needle) {
    const size_t at = FindNoCase(text, needle);
    if (at == std::string_view::npos) return {};
    size_t start = at, end = at;
    while (start > 0 && !LineEnd(text[start - 1])) --start;
    while (end < text.size() && !LineEnd(text[end])) ++end;
    std::string line(text.substr(start, end - start));
    // Tabs and other control bytes show as spaces.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    if (line.size() > kResultTitleLimit) line.resize(kResultTitleLimit);
    return line;
}

std::string SearchResultLine(int dayIndex, std::string_view text) {
    size_t end = 0;
    while (end < text.size() && end < kResultTitleLimit && static_cast<unsigned char>(text[end]) >= 32) ++end;
    return std::to_string(dayIndex) + "," + std::string(text.substr(0, end));
}

bool SearchYear(const std::string& yearPath, std::string_view needle,
                const std::function<void(const std::string&)>& sink) {
    return SearchYearLines(yearPath, needle, [&](const std::string& result, const std::string&) { sink(result); });
}

bool SearchYearLines(const std::string& yearPath, std::string_view needle,
                     const std::function<void(const std::string& result, const std::string& matching)>& sink) {
    needle = needle.substr(0, kSearchFieldLimit);
    YearFile file(yearPath);
    YearHeader header;
    if (!file.IsOpen() || !ReadYearHeader(file, header)) return false;
    for (int d = 0; d < kYearSlots; ++d) {
        Block text(ReadEntryText(file, header, d));
        if (!text) return false;
        Locked<const char> p(text.get());
        if (!p) return false;
        std::string_view t(p.get(), strnlen(p.get(), text.size()));
        if (TextContains(t, needle)) sink(SearchResultLine(d, t), MatchingLine(t, needle));
    }
    return true;
}

void SearchPersonalDays(const std::string& folder, std::string_view needle,
                        const std::function<void(const std::string& result, const std::string& matching)>& sink) {
    needle = needle.substr(0, kSearchFieldLimit);
    if (needle.empty()) return;
    for (int d = 0; d < kYearSlots; ++d) {
        int month = -1, day = -1;
        DayIndexToDate(d, &month, &day);
        if (month < 0 || day < 1) continue;
        const auto path = FindFileNoCase(folder, PersonalLookupName(month, day));
        PersonalDay entry;
        if (!path || !ReadPersonalDayFile(*path, entry)) continue;
        if (TextContains(entry.text, needle)) sink(SearchResultLine(d, entry.text), MatchingLine(entry.text, needle));
    }
}

void SearchDayEvents(int year, std::string_view needle, const std::function<void(const std::string&)>& sink) {
    needle = needle.substr(0, kSearchFieldLimit);
    if (needle.empty()) return;
    for (int d = 0; d < kYearSlots; ++d) {
        int month = -1, day = -1;
        DayIndexToDate(d, &month, &day);
        if (month < 0 || day < 1 || (month == 1 && day == 29 && !IsLeapYear(year))) continue;
        const std::string text = DaySectionText(kSectionEvents, year, month + 1, day);
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos) end = text.size();
            std::string_view line(text.data() + pos, end - pos);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (TextContains(line, needle)) sink(SearchResultLine(d, line));
            pos = end + 1;
        }
    }
}

}  // namespace q
