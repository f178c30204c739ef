#include "print/layout.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace q::print {

uint64_t NewImageId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

Look PlainLook() { return Look{}; }

Rect PageArea(const Canvas& canvas) {
    const double m = 40;
    return {m, m, canvas.PageWidth() - 2 * m, canvas.PageHeight() - 2 * m};
}

namespace {

// Byte length of the UTF-8 character starting at s[i].
size_t CharLength(std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return std::min(n, s.size() - i);
}

void WrapLine(Canvas& canvas, const Font& font, std::string_view line, double width, std::vector<std::string>& out) {
    std::string current;
    size_t pos = 0;
    auto fits = [&](std::string_view t) { return canvas.TextWidth(font, t) <= width; };
    while (pos < line.size()) {
        size_t space = line.find(' ', pos);
        std::string word(line.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos));
        pos = space == std::string_view::npos ? line.size() : space + 1;
        std::string candidate = current.empty() ? word : current + " " + word;
        if (fits(candidate)) {
            current = std::move(candidate);
            continue;
        }
        if (!current.empty()) out.push_back(std::move(current));
        current.clear();
        // A word wider than the line is cut where it stops fitting.
        while (!word.empty() && !fits(word)) {
            size_t cut = 0;
            while (cut < word.size()) {
                const size_t next = cut + CharLength(word, cut);
                if (cut > 0 && !fits(std::string_view(word).substr(0, next))) break;
                cut = next;
            }
            out.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        current = std::move(word);
    }
    out.push_back(std::move(current));
}

double AlignedX(Canvas& canvas, const Font& font, std::string_view line, const Rect& box, int justification) {
    if (justification == 0) return box.x;
    const double w = canvas.TextWidth(font, line);
    return justification == 2 ? box.Right() - w : box.x + (box.w - w) / 2;
}

// Draws wrapped lines from the top of `box`; returns the height used. Lines that do
// not fit are left out (`whole` then false).
double DrawLines(Canvas& canvas, const std::vector<std::string>& lines, const Font& font, const Rect& box,
                 uint32_t colour, int justification = 0, bool* whole = nullptr) {
    const FontExtents e = canvas.Extents(font);
    double y = box.y;
    if (whole) *whole = true;
    for (const std::string& line : lines) {
        if (y + e.ascent + e.descent > box.Bottom() + 0.01) {
            if (whole) *whole = false;
            break;
        }
        if (!line.empty()) canvas.Text(AlignedX(canvas, font, line, box, justification), y + e.ascent, font, line, colour);
        y += e.lineHeight;
    }
    return y - box.y;
}

// The largest size, from the font's down to `smallest`, at which the text fits the box.
Font FittingFont(Canvas& canvas, Font font, std::string_view text, const Rect& box, double smallest,
                 std::vector<std::string>& lines) {
    for (;;) {
        lines = WrapText(canvas, font, text, box.w);
        const FontExtents e = canvas.Extents(font);
        const double need = lines.empty() ? 0 : (lines.size() - 1) * e.lineHeight + e.ascent + e.descent;
        if (need <= box.h || font.size <= smallest) return font;
        font.size = std::max(smallest, font.size * 0.92);
    }
}

void DrawFramedPicture(Canvas& canvas, const ImagePtr& picture, const Rect& r, const Look& look) {
    if (look.shadowOpacity > 0) {
        // A soft shadow: a few widening, fainter rectangles.
        for (int i = 4; i >= 1; --i) {
            const double grow = i * 1.5;
            canvas.FillRect({r.x + 6 - grow, r.y + 6 - grow, r.w + 2 * grow, r.h + 2 * grow}, look.shadowColour,
                            look.shadowOpacity / 6.0);
        }
    }
    canvas.DrawImage(picture, r);
    if (look.frameWidth > 0) {
        const double f = look.frameWidth;
        canvas.StrokeRect({r.x - f / 2, r.y - f / 2, r.w + f, r.h + f}, look.frameColour, f);
    }
}

}  // namespace

std::vector<std::string> WrapText(Canvas& canvas, const Font& font, std::string_view text, double width) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        WrapLine(canvas, font, line, width, out);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

void DrawBackground(Canvas& canvas, const Look& look) {
    const Rect page{0, 0, canvas.PageWidth(), canvas.PageHeight()};
    if (look.background && !look.background->Empty()) canvas.DrawImage(look.background, page);
    else if (look.pageColour != 0xFFFFFF) canvas.FillRect(page, look.pageColour);
}

bool DrawDay(Canvas& canvas, const Rect& area, const DayContent& day, const Look& look) {
    const FontExtents he = canvas.Extents(look.headingFont);
    canvas.Text(area.x, area.y + he.ascent, look.headingFont, day.heading, look.headingColour);
    double top = area.y + he.lineHeight + 8;
    canvas.Line(area.x, top - 4, area.Right(), top - 4, look.ruleColour, 0.5);

    // Picture on the left, as tall as a good part of the area allows.
    double pictureBottom = top;
    double right = area.x;
    if (day.picture && !day.picture->Empty()) {
        const double aspect = double(day.picture->width) / day.picture->height;
        double h = std::min(area.h * 0.42, 250.0), w = h * aspect;
        if (w > area.w * 0.45) {
            w = area.w * 0.45;
            h = w / aspect;
        }
        const Rect r{area.x + look.frameWidth, top + 4, w, h};
        DrawFramedPicture(canvas, day.picture, r, look);
        pictureBottom = r.Bottom() + 12;
        right = r.Right() + 18;
    }
    // The moon at the top right, the day information beside the picture.
    const double moonSide = std::min(64.0, area.w * 0.15);
    if (day.moon && !day.moon->Empty())
        canvas.DrawImage(day.moon, {area.Right() - moonSide, top + 4, moonSide, moonSide});
    const Rect infoBox{right, top + 4, area.Right() - right - moonSide - 10, pictureBottom - top - 4};
    std::vector<std::string> infoLines;
    Font infoFont = FittingFont(canvas, look.infoFont, day.info,
                                {infoBox.x, infoBox.y, infoBox.w, std::max(infoBox.h, 100.0)}, 6, infoLines);
    const double infoUsed = DrawLines(canvas, infoLines, infoFont, {infoBox.x, infoBox.y, infoBox.w, area.Bottom() - infoBox.y},
                                      look.infoColour);
    const double textTop = std::max({pictureBottom, infoBox.y + infoUsed + 12, top + 4 + moonSide + 12});

    const Rect textBox{area.x, textTop, area.w, area.Bottom() - textTop};
    std::vector<std::string> lines;
    const Font textFont = FittingFont(canvas, look.textFont, day.text, textBox, 6, lines);
    bool whole = true;
    DrawLines(canvas, lines, textFont, textBox, look.textColour, look.textJustification, &whole);
    return whole;
}

void DrawMonth(Canvas& canvas, const Rect& area, const MonthContent& month, const Look& look) {
    const FontExtents he = canvas.Extents(look.headingFont);
    canvas.Text(area.x, area.y + he.ascent, look.headingFont, month.heading, look.headingColour);
    const double top = area.y + he.lineHeight + 10;
    const int days = int(month.cells.size());
    const int rows = std::max(1, (month.firstColumn + days + 6) / 7);
    const double cw = area.w / 7;
    Font wf = look.infoFont;
    wf.bold = true;
    wf.size = std::min(wf.size, 9.0);
    const FontExtents we = canvas.Extents(wf);
    for (int c = 0; c < 7 && c < int(month.weekdays.size()); ++c) {
        const Rect box{area.x + c * cw, top, cw, we.lineHeight};
        canvas.Text(AlignedX(canvas, wf, month.weekdays[c], box, 1), top + we.ascent, wf, month.weekdays[c], look.headingColour);
    }
    const double gridTop = top + we.lineHeight + 4;
    const double ch = std::min((area.Bottom() - gridTop) / rows, cw * 1.8);
    Font numberFont = look.infoFont;
    numberFont.bold = true;
    numberFont.size = 11;
    Font lineFont = look.infoFont;
    lineFont.size = 6.5;
    Font personalFont = lineFont;
    personalFont.bold = true;
    const FontExtents ne = canvas.Extents(numberFont);
    for (int i = 0; i < days; ++i) {
        const MonthCell& cell = month.cells[i];
        const int slot = month.firstColumn + i;
        const Rect r{area.x + (slot % 7) * cw, gridTop + (slot / 7) * ch, cw, ch};
        if (cell.personal) canvas.FillRect(r, look.markColour, look.markOpacity);
        const std::string number = std::to_string(cell.day);
        canvas.Text(r.x + 3, r.y + 2 + ne.ascent, numberFont, number, look.headingColour);
        if (cell.personal) {
            // A filled square beside the number marks the personal day in any colour scheme.
            const double s = 4.5;
            canvas.FillRect({r.x + 5 + canvas.TextWidth(numberFont, number), r.y + 2 + ne.ascent - s, s, s},
                            look.headingColour);
        }
        double textTop = r.y + 2 + ne.lineHeight;
        if (cell.picture && !cell.picture->Empty()) {
            const double ph = std::min(ch * 0.42, 40.0), pw = ph * cell.picture->width / cell.picture->height;
            canvas.DrawImage(cell.picture, {r.Right() - pw - 3, r.y + 3, pw, ph});
            textTop = std::max(textTop, r.y + 3 + ph + 2);
        }
        double y = textTop;
        for (size_t k = 0; k < cell.lines.size(); ++k) {
            const Font& f = cell.personal && k == 0 ? personalFont : lineFont;
            auto wrapped = WrapText(canvas, f, cell.lines[k], cw - 6);
            y += DrawLines(canvas, wrapped, f, {r.x + 3, y, cw - 6, r.Bottom() - 2 - y}, look.infoColour);
        }
    }
    // The grid's rules over the cells.
    for (int row = 0; row <= rows; ++row)
        canvas.Line(area.x, gridTop + row * ch, area.Right(), gridTop + row * ch, look.ruleColour, 0.5);
    for (int c = 0; c <= 7; ++c)
        canvas.Line(area.x + c * cw, gridTop, area.x + c * cw, gridTop + rows * ch, look.ruleColour, 0.5);
}

void DrawTitle(Canvas& canvas, const Rect& area, const std::string& title, const std::string& subtitle,
               const ImagePtr& picture, const Look& look) {
    Font big = look.headingFont;
    big.size = 40;
    const FontExtents be = canvas.Extents(big);
    double y = area.y + area.h * 0.22;
    canvas.Text(area.x + (area.w - canvas.TextWidth(big, title)) / 2, y + be.ascent, big, title, look.headingColour);
    y += be.lineHeight + 10;
    Font sub = look.infoFont;
    sub.size = 16;
    const FontExtents se = canvas.Extents(sub);
    canvas.Text(area.x + (area.w - canvas.TextWidth(sub, subtitle)) / 2, y + se.ascent, sub, subtitle, look.infoColour);
    y += se.lineHeight + 30;
    if (picture && !picture->Empty()) {
        const double h = std::min(area.Bottom() - y - 20, 320.0), w = h * picture->width / picture->height;
        DrawFramedPicture(canvas, picture, {area.x + (area.w - w) / 2, y, w, h}, look);
    }
}

void DrawPageNumber(Canvas& canvas, int number, const Look& look) {
    Font f = look.infoFont;
    f.size = 9;
    const std::string text = std::to_string(number);
    const FontExtents e = canvas.Extents(f);
    canvas.Text((canvas.PageWidth() - canvas.TextWidth(f, text)) / 2, canvas.PageHeight() - 20 - e.descent, f, text,
                look.infoColour);
}

}  // namespace q::print
