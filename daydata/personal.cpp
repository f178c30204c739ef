#include "daydata/personal.h"

#include "config/translate.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>

#include "daydata/calendar.h"
#include "imaging/dib.h"
#include "platform/files.h"
#include "platform/system.h"

namespace q {

namespace {

bool PrefixNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

}  // namespace

std::string PersonalFileName(int month, int day) {
    if (month < 0 || month > 11) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%3.3s%02d.%s", kMonthNames[month], day, "TXT");
    return buf;
}

std::string PersonalLookupName(int month, int day) {
    std::string s = PersonalFileName(month, day);
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool IsPictureLine(std::string_view line) { return PrefixNoCase(line, ":PICTURE") || PrefixNoCase(line, ":GRAPHIC"); }

std::string PictureLineArgument(std::string_view line) {
    if (line.size() <= 8) return {};
    size_t i = 8;
    while (i < line.size() && static_cast<unsigned char>(line[i]) <= 32) ++i;
    return std::string(line.substr(i));
}

int32_t PictureNumber(std::string_view a) {
    size_t i = 0;
    while (i < a.size() && (a[i] == ' ' || (a[i] >= '\t' && a[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < a.size() && (a[i] == '+' || a[i] == '-')) negative = a[i++] == '-';
    long long v = 0;
    for (; i < a.size() && a[i] >= '0' && a[i] <= '9'; ++i) {
        v = v * 10 + (a[i] - '0');
        if (v > (1LL << 32)) v = 1LL << 32;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

PersonalDay ParsePersonalDay(std::span<const uint8_t> bytes, bool textMode) {
    std::string data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (textMode) {
        std::string t;
        t.reserve(data.size());
        for (size_t i = 0; i < data.size(); ++i)
            if (!(data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n')) t += data[i];
        data.swap(t);
    }
    PersonalDay out;
    size_t pos = 0;
    while (pos < data.size()) {
        // One piece: up to and including a line feed, at most 8191 bytes.
        size_t end = pos;
        size_t limit = std::min(data.size(), pos + kPersonalPiece);
        while (end < limit && data[end] != '\n') ++end;
        if (end < limit) ++end;  // the line feed belongs to the piece
        std::string_view piece(data.data() + pos, end - pos);
        pos = end;
        // A zero byte ends a piece's text, as it ends a C string.
        size_t nul = piece.find('\0');
        if (nul != std::string_view::npos) piece = piece.substr(0, nul);
        if (IsPictureLine(piece)) {
            std::string line(piece.substr(0, kPictureLineLimit));
            while (!line.empty() && static_cast<unsigned char>(line.back()) <= 32) line.pop_back();
            out.pictureLine = line;
        } else {
            out.text.append(piece);
        }
    }
    return out;
}

MemHandle PersonalTextBlock(std::string_view text) {
    MemHandle h = MemAlloc(text.size() + 16);
    if (!h) return nullptr;
    Locked<char> p(h);
    if (!p) return MemFree(h);
    std::memcpy(p.get(), text.data(), text.size());
    return h;
}

std::string NewPersonalDayContents() {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s 0\r\n", ":PICTURE");
    // The first line in the user's language; the file keeps its layout and code page.
    return std::string(buf) + q::TranslateCp("Dialogs", QT_TRANSLATE_NOOP("Dialogs", "New personal day")) + "\r\n";
}

std::string PersonalDayContentsWithPicture(int pictureNumber, std::string_view text) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %d\r\n", ":PICTURE", pictureNumber);
    return std::string(buf).append(text);
}

std::string PersonalDayContentsWithGraphic(std::string_view fileName, std::string_view text) {
    std::string s = ":GRAPHIC ";
    s.append(fileName).append("\r\n").append(text);
    return s;
}

std::string PersonalListLine(std::string_view name) {
    if (name.size() < 4) return {};
    int month = -1;
    for (int m = 0; m < 12; ++m)
        if (EqualsNoCase(name.substr(0, 3), std::string_view(kMonthNames[m], 3))) month = m;
    if (month < 0) return {};
    int day = 0;
    size_t i = 3;
    if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return {};
    for (; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && day < 100; ++i)
        day = day * 10 + (name[i] - '0');
    if (day < 1 || day > kMonthLengths[1][month]) return {};
    int doy = DayOfYear(0, month, day);
    std::string file(name);
    char buf[128];
    std::snprintf(buf, sizeof buf, "%03d %9.9s %s %d", doy, file.c_str(), kMonthNames[month], day);
    return buf;
}

std::optional<PersonalDay> ReadPersonalDayOf(const std::string& folder, int month, int day) {
    if (folder.empty() || month < 0 || month > 11) return std::nullopt;
    auto path = FindFileNoCase(folder, PersonalLookupName(month, day));
    if (!path) return std::nullopt;
    auto bytes = ReadFileBytes(*path, size_t(16) << 20);
    if (!bytes) return std::nullopt;
    return ParsePersonalDay(*bytes, true);
}

std::optional<std::string> PersonalDayFirstLine(const std::string& folder, int month, int day) {
    auto pd = ReadPersonalDayOf(folder, month, day);
    if (!pd) return std::nullopt;
    return pd->text.substr(0, pd->text.find_first_of("\r\n"));
}

bool RecycleFile(const std::string& path) { return MoveToTrash(path); }

int CoverPercent(int w, int h, int boxWidth, int boxHeight) {
    if (w <= 0 || h <= 0) return -1;
    if (w == boxWidth && h == boxHeight) return 0;
    return std::max(boxWidth * 100 / w, boxHeight * 100 / h) + 1;
}

DibHandle CoverAndCut(DibHandle source, int boxWidth, int boxHeight) {
    Block rgb(DibToTrueColour(source));
    if (!rgb) return nullptr;
    int32_t w = 0, h = 0;
    int bits = 0;
    if (!GetDibInfo(rgb.get(), &w, &h, &bits, nullptr) || w <= 0 || h <= 0) return nullptr;
    if (w == boxWidth && h == boxHeight) return rgb.release();
    int percent = CoverPercent(w, h, boxWidth, boxHeight);
    Block scaled(ScaleDib(rgb.get(), percent, percent));
    if (!scaled) return nullptr;
    int32_t sw = 0, sh = 0;
    if (!GetDibInfo(scaled.get(), &sw, &sh, &bits, nullptr)) return nullptr;
    DibRect r;
    r.left = (sw - boxWidth) / 2;
    r.top = (sh - boxHeight) / 2;
    r.right = r.left + boxWidth;
    r.bottom = r.top + boxHeight;
    return CropDib(scaled.get(), r, 0);
}

}  // namespace q
