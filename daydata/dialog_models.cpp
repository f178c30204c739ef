#include "daydata/dialog_models.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "daydata/calendar.h"
#include "imaging/dib.h"
#include "imaging/formats.h"
#include "platform/files.h"

namespace q {

std::vector<std::string> PersonalDayList(const std::string& folder) {
    std::vector<std::string> lines;
    for (const std::string& name : ListFilesNoCase(folder, "*.TXT")) {
        if (name.empty() || name[0] == '.') continue;
        std::string line = PersonalListLine(name);
        if (line.empty()) continue;
        // Only the names a date is looked up by ("Feb09.TXT" in any case, not "Feb9.TXT").
        int month = -1, day = -1;
        DayIndexToDate(std::stoi(line.substr(0, 3)), &month, &day);
        if (EqualsNoCase(name, PersonalFileName(month, day))) lines.push_back(line);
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

DibHandle UserPictureThumbnail(DibHandle image) { return CoverAndCut(image, kThumbnailWidth, kThumbnailHeight); }

DibHandle UserPictureThumbnailOfFile(const std::string& path) {
    Block image(ReadImageFile(path.c_str()));
    if (!image) return nullptr;
    return UserPictureThumbnail(image.get());
}

DibHandle InternalPictureThumbnail(DibHandle picture) {
    return ScaleDib(picture, kInternalThumbnailPercent, kInternalThumbnailPercent);
}

std::vector<std::string> UserPictureFiles(const std::string& folder) {
    std::vector<std::string> out;
    for (const char* ext : {"jpg", "bmp", "gif", "pcx", "tga", "png"})
        for (const std::string& name : ListFilesNoCase(folder, std::string("*.") + ext))
            if (name[0] != '.') out.push_back(name);
    return out;
}

std::vector<std::string> PicturesToAdd(std::vector<std::string> chosen) {
    std::sort(chosen.begin(), chosen.end());
    if (chosen.size() > kMaxPicturesAdded) chosen.resize(kMaxPicturesAdded);
    return chosen;
}

PictureAddResult AddUserPicture(const std::string& source, const std::string& folder,
                                const std::function<bool()>& replace) {
    PictureAddResult r;
    r.name = BaseName(source);
    const FolderAdd added = AddFileToFolder(source, folder, r.name, replace);
    r.removedOld = added.removedOld;
    switch (added.outcome) {
    case FolderAddOutcome::Added:
    case FolderAddOutcome::Replaced: r.outcome = PictureAdd::Added; break;
    case FolderAddOutcome::AlreadyThere: r.outcome = PictureAdd::AlreadyThere; break;
    case FolderAddOutcome::Declined:  // kept: the copy onto it fails
    case FolderAddOutcome::Failed: r.outcome = PictureAdd::Failed; break;
    }
    return r;
}

int WeekdayOfDate(int year, int month1, int day) {
    // The Sunday-first column of the month's first day is its weekday; the days count on from it.
    return ((FirstWeekdayColumn(year, month1 - 1, false) + day - 1) % 7 + 7) % 7;
}

void BrowseTo(LocalTime& t, int month1, int day) {
    t.month = month1;
    t.day = day;
    t.weekday = WeekdayOfDate(t.year, month1, day);
}

DialogPlace RememberedPlace(bool posValid, int left, int top, int ownerX, int ownerY, bool shift) {
    DialogPlace p;
    if (!posValid || shift) return p;
    p.centre = false;
    p.x = ownerX + left;
    p.y = ownerY + top;
    return p;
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

int YearListPosition(int year) { return std::clamp(year, kCalendarFirstYear, kCalendarLastYear) - kCalendarFirstYear; }

void ChooseCalendarYear(LocalTime& t, int position) {
    t.year = kCalendarFirstYear + std::clamp(position, 0, kCalendarLastYear - kCalendarFirstYear);
    t.weekday = WeekdayOfDate(t.year, t.month, t.day);
}

void ChooseCalendarMonth(LocalTime& t, int position) {
    t.month = std::clamp(position, 0, 11) + 1;
    t.day = 1;
    t.weekday = WeekdayOfDate(t.year, t.month, t.day);
}

void ChooseCalendarDay(LocalTime& t, int day, int column, bool startMonday) {
    t.day = day;
    t.weekday = WeekdayOfColumn(column, startMonday);
}

uint32_t ScaleColour(uint32_t colour, double factor) {
    int c[3];
    for (int i = 0; i < 3; ++i) c[i] = int(std::lround(double((colour >> (8 * i)) & 0xFF) * factor));
    if (factor >= 1.0) {
        const int excess = std::max({c[0], c[1], c[2]}) - 255;
        if (excess > 0)
            for (int& v : c) v = std::max(0, v - excess);
    }
    for (int& v : c) v = std::clamp(v, 0, 255);
    return uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16;
}

std::vector<std::string> YearFileNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& file : ListFilesNoCase(folder, "*.year"))
        if (file[0] != '.') names.push_back(file.substr(0, file.size() - 5));
    // A sorted list box orders without regard to case.
    auto lower = [](std::string s) {
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::stable_sort(names.begin(), names.end(),
                     [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    return names;
}

int YearFileSelection(const std::vector<std::string>& names, std::string_view yearPath) {
    std::string_view base = yearPath;
    if (size_t dot = base.rfind('.'); dot != std::string_view::npos) base = base.substr(0, dot);
    if (base.empty()) return -1;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].size() >= base.size() && EqualsNoCase(std::string_view(names[i]).substr(0, base.size()), base))
            return int(i);
    return -1;
}

std::string YearPathOf(std::string_view name) { return std::string(name) + ".year"; }

}  // namespace q
