#include "print/content.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include "config/translate.h"
#include "daydata/calendar.h"
#include "daydata/daytext.h"
#include "daydata/dialog_models.h"
#include "daydata/personal.h"
#include "imaging/dib.h"
#include "imaging/resourcebmp.h"
#include "platform/bytes.h"
#include "platform/dib_layout.h"
#include "platform/files.h"
#include "platform/memblock.h"
#include "platform/text.h"
#include "themes/material.h"

namespace q::print {

namespace {

uint32_t Opaque(uint8_t r, uint8_t g, uint8_t b) { return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b; }

DibHandle ReadBmp(const std::string& path) {
    auto bytes = ReadFileBytes(path, size_t(16) << 20);
    return bytes ? ParseResourceBitmap(*bytes) : nullptr;
}

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

std::string TextOf(const Block& block) {
    Locked<char> t(block.get());
    if (!t) return {};
    return std::string(t.get(), strnlen(t.get(), t.size()));
}

Font StyleFont(const TextStyle& style, double scale, double smallest, double largest) {
    Font f;
    f.face.assign(style.fontFace, strnlen(style.fontFace, sizeof style.fontFace));
    if (f.face.empty()) f.face = "Liberation Sans";
    // The style's size is a cell height in screen pixels; 96 of them make an inch.
    f.size = std::clamp(style.fontSize * 0.75 * scale, smallest, largest);
    f.bold = style.bold != 0;
    f.italic = style.italic != 0;
    return f;
}

}  // namespace

ImagePtr ImageFromDib(DibHandle dib) {
    if (!dib) return nullptr;
    Block converted;
    {
        Locked<BitmapInfoHeader> h(dib);
        if (!h) return nullptr;
        if (h->biBitCount != 24) converted.reset(DibToTrueColour(dib));
    }
    DibHandle source = converted ? converted.get() : dib;
    Locked<BitmapInfoHeader> h(source);
    if (!h || h->biBitCount != 24 || h->biWidth <= 0 || h->biHeight <= 0) return nullptr;
    const int w = h->biWidth, ht = h->biHeight;
    const size_t stride = DibStride(w, 24);
    if (h.size() < 40 + stride * size_t(ht)) return nullptr;
    auto image = std::make_shared<Image>();
    image->width = w;
    image->height = ht;
    image->id = NewImageId();
    image->pixels.resize(size_t(w) * ht);
    const uint8_t* bits = DibBits(h.get());
    for (int y = 0; y < ht; ++y) {
        const uint8_t* row = bits + size_t(ht - 1 - y) * stride;  // rows are stored bottom-up
        uint32_t* out = image->pixels.data() + size_t(y) * w;
        for (int x = 0; x < w; ++x) out[x] = Opaque(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    }
    return image;
}

ImagePtr MoonImage(const std::string& resourceFolder, int index) {
    // The strip is read once; each of its thirty pictures is made once.
    static std::mutex lock;
    static std::map<std::pair<std::string, int>, ImagePtr> made;
    std::lock_guard<std::mutex> hold(lock);
    if (index < 0 || index >= 30) return nullptr;
    auto key = std::make_pair(resourceFolder, index);
    if (auto it = made.find(key); it != made.end()) return it->second;
    Block strip(ReadBmp(JoinPath(resourceFolder, "moon.bmp")));
    Block mask(ReadBmp(JoinPath(resourceFolder, "moonmask.bmp")));
    Locked<BitmapInfoHeader> s(strip.get()), m(mask.get());
    ImagePtr result;
    if (s && m && s->biBitCount == 24 && m->biBitCount == 8 && s->biWidth == 100 && s->biHeight >= 3000 &&
        m->biWidth == 100 && m->biHeight == 100) {
        auto image = std::make_shared<Image>();
        image->width = image->height = 100;
        image->id = NewImageId();
        image->pixels.resize(100 * 100);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const int32_t c = GetDibPixel(s.get(), x, 100 * index + y);
                const uint32_t a = uint32_t(GetDibPixel(m.get(), x, y)) & 0xFF;
                const uint32_t r = (uint32_t(c) & 0xFF) * a / 255, g = ((uint32_t(c) >> 8) & 0xFF) * a / 255,
                               b = ((uint32_t(c) >> 16) & 0xFF) * a / 255;
                image->pixels[size_t(y) * 100 + x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        result = image;
    }
    made[key] = result;
    return result;
}

std::string DateHeading(int year, int month, int day) {
    if (std::string local = q::LocalLongDate(year, month, day, true); !local.empty()) return local;
    const int wd = WeekdayOfDate(year, month, day);
    return std::string(kDayNames[wd]) + " " + kMonthNames[month - 1] + " " + std::to_string(day) + ", " +
           std::to_string(year);
}

Look ThemeLook(const ThemeRecord& theme, int pixelsWide, int pixelsHigh, bool withBackground) {
    Look look;
    look.plain = false;
    look.textFont = StyleFont(theme.observanceStyle, 1.0, 9, 16);
    look.textColour = theme.observanceStyle.textColour & 0xFFFFFF;
    look.textJustification = std::clamp(int(theme.observanceStyle.justification), 0, 2);
    look.infoFont = StyleFont(theme.dateStyle, 1.0, 8, 13);
    look.infoColour = theme.dateStyle.textColour & 0xFFFFFF;
    look.headingFont = StyleFont(theme.dateStyle, 1.0, 8, 13);
    look.headingFont.size = 20;
    look.headingFont.bold = true;
    look.headingColour = look.infoColour;
    look.ruleColour = look.infoColour;
    look.markColour = look.infoColour;
    look.markOpacity = 0.18;
    look.frameColour = theme.frameColour & 0xFFFFFF;
    look.frameWidth = std::clamp(theme.frameSize, 0, 20) * 0.75;
    look.shadowColour = theme.shadowColour & 0xFFFFFF;
    look.shadowOpacity = std::clamp(theme.shadowOpacity, 0, 255) / 255.0;
    if (theme.material) {
        Locked<MaterialRecord> m(theme.material);
        if (m) look.pageColour = m->simpleColour & 0xFFFFFF;
    }
    if (withBackground && theme.material && pixelsWide > 0 && pixelsHigh > 0) {
        Block rendered(renderMaterial(theme.material, pixelsWide, pixelsHigh));
        look.background = ImageFromDib(rendered.get());
    }
    return look;
}

DayContent DayFromShown(int year, int month, int day, std::string_view infoCp1252, std::string_view textCp1252,
                        DibHandle picture, const ImagePtr& moon) {
    DayContent c;
    c.year = year;
    c.month = month;
    c.day = day;
    c.heading = Cp1252ToUtf8(DateHeading(year, month, day));
    c.info = Cp1252ToUtf8(DropCrBeforeLf(infoCp1252));
    c.text = Cp1252ToUtf8(DropCrBeforeLf(textCp1252));
    c.picture = ImageFromDib(picture);
    c.moon = moon;
    return c;
}

DayContent GatherDay(int year, int month, int day, std::string_view infoCp1252, const DayLoadOptions& options,
                     const ImagePtr& moon) {
    DayEntry entry;
    LoadDayEntry(entry, month, day, options);
    const std::string text = ComposeDayText(year, month, day, TextOf(entry.EntryText));
    DayContent c = DayFromShown(year, month, day, infoCp1252, text, entry.EntryPicture.get(), moon);
    c.personal = ReadPersonalDayOf(options.personalFolder, month - 1, day).has_value();
    return c;
}

MonthContent GatherMonth(int year, int month, bool startMonday, const DayLoadOptions& options, bool withPictures) {
    MonthContent c;
    c.year = year;
    c.month = month;
    // The names in the user's language (the dialogs' own words for them).
    c.heading = q::TranslateCp("Dialogs", kMonthNames[month - 1]) + " " + std::to_string(year);
    for (int col = 0; col < 7; ++col)
        c.weekdays.push_back(q::TranslateCp("Dialogs", kDayNames[WeekdayOfColumn(col, startMonday)]));
    c.firstColumn = FirstWeekdayColumn(year, month - 1, startMonday);
    const int days = kMonthLengths[IsLeapYear(year)][month - 1];
    for (int d = 1; d <= days; ++d) {
        MonthCell cell;
        cell.day = d;
        if (auto pd = ReadPersonalDayOf(options.personalFolder, month - 1, d)) {
            cell.personal = true;
            std::string first = Trimmed(pd->text.substr(0, pd->text.find('\n')));
            if (!first.empty()) cell.lines.push_back(Cp1252ToUtf8(first));
        }
        const std::string sections = DaySectionsText(year, month, d);
        size_t start = 0;
        while (start < sections.size()) {
            size_t end = sections.find('\n', start);
            if (end == std::string::npos) end = sections.size();
            std::string line = Trimmed(sections.substr(start, end - start));
            if (!line.empty()) cell.lines.push_back(Cp1252ToUtf8(line));
            start = end + 1;
        }
        if (withPictures) {
            DayEntry entry;
            LoadDayEntry(entry, month, d, options);
            cell.picture = ImageFromDib(entry.EntryPicture.get());
        }
        c.cells.push_back(std::move(cell));
    }
    return c;
}

}  // namespace q::print
