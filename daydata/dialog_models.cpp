#include "daydata/dialog_models.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "daydata/calendar.h"
#include "platform/files.h"

namespace q {

std::vector<std::string> PersonalDayList(const std::string& folder) {
    std::vector<std::string> lines;
    for (const std::string& name : ListFilesNoCase(folder, "*.TXT")) {
        if (name.empty() || name[0] == '.') continue;
        std::string line = PersonalListLine(name);
        if (!line.empty()) lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<int> FreePersonalDays(const std::vector<std::string>& existing, int month) {
    std::vector<int> days;
    if (month < 0 || month > 11) return days;
    for (int d = 1; d <= kMonthLengths[1][month]; ++d) {
        std::string name = PersonalFileName(month, d);
        bool taken = std::any_of(existing.begin(), existing.end(), [&](const std::string& e) {
            return e.size() >= name.size() && EqualsNoCase(std::string_view(e).substr(0, name.size()), name);
        });
        if (!taken) days.push_back(d);
    }
    return days;
}

bool CreatePersonalDay(const std::string& folder, const std::string& name) {
    if (!IsPlainFileName(name) || FindFileNoCase(folder, name)) return false;
    return WriteFileAtomic(JoinPath(folder, name), NewPersonalDayContents());
}

bool ReadPersonalDayFile(const std::string& path, PersonalDay& out) {
    auto bytes = ReadFileBytes(path, size_t(16) << 20);
    if (!bytes) return false;
    out = ParsePersonalDay(*bytes, false);
    return true;
}

bool SavePersonalDay(const std::string& path, std::string_view contents) { return WriteFileAtomic(path, contents); }

PictureChoice PictureChoiceOf(std::string_view line) {
    PictureChoice c;
    c.internal = line.size() >= 8 && EqualsNoCase(line.substr(0, 8), ":PICTURE");
    std::string arg = PictureLineArgument(line);
    if (c.internal) c.number = PictureNumber(arg);
    else c.graphic = arg;
    return c;
}

std::string InternalPictureLabel(int number) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", number);
    return buf;
}

int InternalPictureNumber(std::string_view label) {
    size_t i = 0;
    while (i + 1 < label.size() && label[i] == '0') ++i;
    return PictureNumber(label.substr(i));
}

std::string EditedPersonalDay(bool internalChecked, const std::string* internalLabel, const std::string* graphic,
                              std::string_view text) {
    if (!internalChecked && graphic) return PersonalDayContentsWithGraphic(*graphic, text);
    if (internalChecked && internalLabel)
        return PersonalDayContentsWithPicture(InternalPictureNumber(*internalLabel), text);
    return std::string(text);
}

int SelectionAfterRemoval(int removed, int count) {
    if (count <= 0) return -1;
    if (removed < count) return std::max(removed, 0);
    return count - 1;
}

bool ParseSearchResult(std::string_view line, int& dayIndex, std::string& title) {
    size_t comma = line.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma > 3) return false;
    int v = 0;
    for (size_t i = 0; i < comma; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
        v = v * 10 + (line[i] - '0');
    }
    dayIndex = v;
    title = std::string(line.substr(comma + 1));
    return true;
}

std::array<std::string, 7> WeekdayHeadings(bool startMonday) {
    std::array<std::string, 7> h;
    for (int i = 0; i < 7; ++i) {
        std::string s(kDayNames[(i + (startMonday ? 1 : 0)) % 7], 3);
        for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
        h[i] = s;
    }
    return h;
}

int WeekdayOfColumn(int column, bool startMonday) { return startMonday ? (column + 1) % 7 : column; }

ButtonPlace DayButtonPlace(int column, int row) { return {16 + 31 * column, 64 + 24 * row, 31, 24}; }
ButtonPlace HeadingPlace(int column) { return {16 + 31 * column, 50, 31, 12}; }

}  // namespace q
