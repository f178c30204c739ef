#include "app/elements/textrender.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "dialogs/qtext.h"
#include "imaging/qt/dibdraw.h"

namespace q::elements {

QFont StyleFont(std::string_view face, int height, bool bold, bool italic) {
    QFont font(Q(face));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    // A style's size is the height of the character cell; Qt sizes the em.
    const int cell = std::max(1, height);
    font.setPixelSize(100);
    const double h100 = QFontMetricsF(font).height();
    int px = h100 > 0 ? int(std::lround(cell * 100.0 / h100)) : cell;
    font.setPixelSize(std::max(1, px));
    return font;
}

QString DisplayText(std::string_view cp1252) {
    std::string t;
    t.reserve(cp1252.size());
    for (size_t i = 0; i < cp1252.size(); ++i) {
        char c = cp1252[i];
        if (c == '\0') break;
        if (c == '\r') {
            if (i + 1 < cp1252.size() && cp1252[i + 1] == '\n') continue;
            c = '\n';
        }
        t += c;
    }
    return Q(t);
}

std::string_view ShowablePart(std::string_view text, int lines, int width) {
    if (lines <= 0 || width <= 0) return {};
    // Each shown character takes at least a pixel of a line, and each line end one line.
    const size_t chars = size_t(lines) * (size_t(width) + 1);
    size_t i = 0;
    int breaks = 0;
    for (; i < text.size() && i < chars; ++i) {
        const char c = text[i];
        if (c == '\0') break;
        if ((c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) && ++breaks >= lines) break;
    }
    // A cut at a CR LF drops its CR too.
    if (i < text.size() && text[i] == '\n' && i > 0 && text[i - 1] == '\r') --i;
    return text.substr(0, i);
}

static QColor ToQColor(uint32_t v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }

// The rectangle the text is drawn in: one pixel inside the element's inner rectangle.
static QRect TextBox(DibRect rect) {
    return QRect(rect.left + 1, rect.top + 1, (rect.right - 1) - (rect.left + 1), (rect.bottom - 1) - (rect.top + 1));
}

namespace {

// Lays out lines at y = first * step on until one starts below the box; false when
// it stopped there (nothing after it shows).
bool LayOutLines(QTextLayout& layout, const QString& text, const QRect& box, int justification, int first,
                 qreal step) {
    QTextOption option(justification == 0   ? Qt::AlignLeft
                       : justification == 2 ? Qt::AlignRight
                                            : Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setText(text);
    layout.setTextOption(option);
    // The glyphs stay for every drawing, not shaped again at each.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    bool more = true;
    for (qreal y = first * step;; y += step) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(box.width());
        line.setPosition(QPointF(0, y - first * step));
        if (y > box.height()) {
            more = false;
            break;
        }
    }
    layout.endLayout();
    return more;
}

}  // namespace

// Lines follow one another at the font's cell height, as the styles mean it; a line
// feed always starts a new line, and an empty one leaves a gap. Lines are laid out
// until one starts below the box; returns the line step. `layout` was made with the
// font and the device the text is drawn on.
static qreal LayOut(QTextLayout& layout, const QRect& box, const QFont& font, std::string_view text, int justification,
                    QPaintDevice* device) {
    const qreal step = std::max<qreal>(1, std::round(QFontMetricsF(font, device).height()));
    // However long the text, only what the box can show is handed to the layout.
    QString shown = DisplayText(ShowablePart(text, int(box.height() / step) + 2, box.width()));
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    LayOutLines(layout, shown, box, justification, 0, step);
    return step;
}

// The text is laid out as two layouts: its first line (the one a clock changes) and
// what follows its first line feed. A line feed always ends a line, lines stand at
// fixed steps, and Windows-1252 text is all left to right, so the two give the
// lines and glyphs one layout of the whole text gives; the part after the feed is
// kept while it stays the same.
struct TextBlock::Part {
    QString text;
    QFont font;
    QRect box;
    int justification = 0, firstLine = 0;
    QTextLayout layout;
};


TextBlock::TextBlock(DibRect rect, const QFont& font, std::string_view text, int justification, QPaintDevice* device,
                     const TextBlock* previous)
    : box_(TextBox(rect)) {
    if (box_.width() <= 0 || box_.height() <= 0) return;
    step_ = int(std::max<qreal>(1, std::round(QFontMetricsF(font, device).height())));
    QString shown = DisplayText(ShowablePart(text, int(box_.height() / step_) + 2, box_.width()));
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const qsizetype feed = shown.indexOf(QChar::LineSeparator);
    head_ = std::make_shared<Part>();
    head_->layout.setFont(font);
    if (!LayOutLines(head_->layout, feed < 0 ? shown : shown.left(feed), box_, justification, 0, step_) || feed < 0)
        return;
    const QString rest = shown.mid(feed + 1);
    const int first = head_->layout.lineCount();
    if (previous && previous->tail_ && previous->tail_->text == rest && previous->tail_->font == font &&
        previous->tail_->box == box_ && previous->tail_->justification == justification &&
        previous->tail_->firstLine == first && previous->step_ == step_) {
        tail_ = previous->tail_;
        return;
    }
    tail_ = std::make_shared<Part>();
    tail_->text = rest;
    tail_->font = font;
    tail_->box = box_;
    tail_->justification = justification;
    tail_->firstLine = first;
    tail_->layout.setFont(font);
    LayOutLines(tail_->layout, rest, box_, justification, first, step_);
}

TextBlock::~TextBlock() = default;

int TextBlock::lineCount() const {
    return (head_ ? head_->layout.lineCount() : 0) + (tail_ ? tail_->layout.lineCount() : 0);
}

void TextBlock::draw(QPainter& p, const QRect& band, uint32_t textColour, uint32_t outlineColour, int outline,
                     int outlineWidth) const {
    if (!head_ || band.isEmpty()) return;
    p.setRenderHint(QPainter::TextAntialiasing, true);
    auto pass = [&](int dx, int dy) {
        const QRect r = box_.translated(dx, dy);
        const QRect clip = r & band;
        if (clip.isEmpty()) return;
        p.setClipRect(clip);
        // Lines further than two lines' height from the band leave its pixels alone.
        head_->layout.draw(&p, r.topLeft(), {}, QRectF(band.adjusted(0, -2 * step_, 0, 2 * step_)));
        if (tail_) {
            const QPoint at = r.topLeft() + QPoint(0, tail_->firstLine * step_);
            tail_->layout.draw(&p, at, {}, QRectF(band.adjusted(0, -2 * step_, 0, 2 * step_)));
        }
    };
    if (outline) {
        p.setPen(ToQColor(outlineColour));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) pass(dx * outlineWidth, dy * outlineWidth);
    }
    p.setPen(ToQColor(textColour));
    pass(0, 0);
}

QRect TextBlock::changedBand(const TextBlock& other, int width, int height) const {
    const QRect all(0, 0, width, height);
    if (!head_ || !other.head_ || box_ != other.box_ || step_ != other.step_ || lineCount() != other.lineCount() ||
        head_->layout.lineCount() != other.head_->layout.lineCount() ||
        head_->layout.font() != other.head_->layout.font())
        return all;
    int top = height, bottom = 0;
    for (int i = 0; i < lineCount(); ++i) {
        auto line = [i](const TextBlock& b) {
            const int n = b.head_->layout.lineCount();
            const Part& part = i < n ? *b.head_ : *b.tail_;
            const QTextLine l = part.layout.lineAt(i < n ? i : i - n);
            return std::tuple(QStringView(part.layout.text()).mid(l.textStart(), l.textLength()), l.naturalTextWidth());
        };
        const auto [textA, widthA] = line(*this);
        const auto [textB, widthB] = line(other);
        if (widthA == widthB && textA == textB) continue;
        const int lineTop = box_.top() + i * step_;
        top = std::min(top, lineTop - step_);
        bottom = std::max(bottom, lineTop + 2 * step_);
    }
    if (top >= bottom) return {};
    return QRect(0, top, width, bottom - top) & all;
}

TextFit MeasureText(DibRect rect, const QFont& font, std::string_view text, int justification) {
    TextFit fit;
    const QRect box = TextBox(rect);
    if (box.width() <= 0 || box.height() <= 0) return fit;
    QImage device(1, 1, QImage::Format_BGR888);  // the same kind of surface the text is drawn on
    QTextLayout layout(QString(), font, &device);
    const qreal step = LayOut(layout, box, font, text, justification, &device);
    fit.lineHeight = int(step);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        ++fit.lines;
        if (line.y() + step <= box.height()) ++fit.whole;
        fit.widest = std::max(fit.widest, int(std::ceil(line.naturalTextWidth())));
    }
    return fit;
}

bool RenderTextIntoDib(DibHandle image, DibRect rect, const QFont& font, std::string_view text, uint32_t textColour,
                       uint32_t outlineColour, int outline, int justification, int outlineWidth) {
    q::Locked<BitmapInfoHeader> h(image);
    if (!h || h->biBitCount != 24 || h->biWidth <= 0 || h->biHeight <= 0) return false;
    const int w = h->biWidth, ht = h->biHeight;
    const size_t stride = DibStride(w, 24);
    uint8_t* bits = DibBits(h.get());
    if (!bits) return false;

    // Work on a top-down copy: the DIB's rows run bottom-up. 32-bit pixels are the
    // painter's own, drawn on without a conversion per glyph.
    QImage work(w, ht, QImage::Format_RGB32);
    for (int y = 0; y < ht; ++y) {
        const uint8_t* s = bits + size_t(ht - 1 - y) * stride;
        BgrToRgb32(s, reinterpret_cast<QRgb*>(work.scanLine(y)), w);
    }

    const QRect box = TextBox(rect);
    if (box.width() > 0 && box.height() > 0) {
        QTextLayout layout(QString(), font, &work);
        LayOut(layout, box, font, text, justification, &work);

        QPainter p(&work);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        auto draw = [&](int dx, int dy) {
            const QRect r = box.translated(dx, dy);
            p.setClipRect(r);
            layout.draw(&p, r.topLeft());
        };
        if (outline) {
            p.setPen(ToQColor(outlineColour));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) draw(dx * outlineWidth, dy * outlineWidth);
        }
        p.setPen(ToQColor(textColour));
        draw(0, 0);
    }
    for (int y = 0; y < ht; ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(work.constScanLine(y));
        uint8_t* d = bits + size_t(ht - 1 - y) * stride;
        for (int x = 0; x < w; ++x, d += 3) {
            d[0] = uint8_t(qBlue(s[x]));
            d[1] = uint8_t(qGreen(s[x]));
            d[2] = uint8_t(qRed(s[x]));
        }
    }
    return true;
}

}  // namespace q::elements
