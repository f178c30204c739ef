#include "print/qt/qtcanvas.h"

#include <QFontMetricsF>
#include <QImage>

namespace q::print {

namespace {

QColor ColourOf(uint32_t v, double opacity = 1.0) {
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(opacity * 255 + 0.5));
}

QString QText(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, double pageWidth, double pageHeight, double dotsPerInch, QPagedPaintDevice* pages)
    : painter_(painter), width_(pageWidth), height_(pageHeight), k_(dotsPerInch / 72.0), pages_(pages) {
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont QtCanvas::QtFont(const Font& font) const {
    QFont f(QString::fromStdString(font.face));
    // Sized in device pixels: the same on a printer, a PDF and an image.
    f.setPixelSize(std::max(1, int(font.size * k_ + 0.5)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setKerning(false);
    return f;
}

double QtCanvas::TextWidth(const Font& font, std::string_view text) {
    return QFontMetricsF(QtFont(font), painter_.device()).horizontalAdvance(QText(text)) / k_;
}

FontExtents QtCanvas::Extents(const Font& font) {
    QFontMetricsF m(QtFont(font), painter_.device());
    return {m.ascent() / k_, m.descent() / k_, m.lineSpacing() / k_};
}

void QtCanvas::Text(double x, double baseline, const Font& font, std::string_view text, uint32_t colour) {
    painter_.setFont(QtFont(font));
    painter_.setPen(ColourOf(colour));
    painter_.drawText(QPointF(x * k_, baseline * k_), QText(text));
}

void QtCanvas::FillRect(const Rect& r, uint32_t colour, double opacity) {
    painter_.fillRect(Device(r), ColourOf(colour, opacity));
}

void QtCanvas::StrokeRect(const Rect& r, uint32_t colour, double width) {
    painter_.setPen(QPen(ColourOf(colour), width * k_));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(Device(r));
}

void QtCanvas::Line(double x0, double y0, double x1, double y1, uint32_t colour, double width) {
    painter_.setPen(QPen(ColourOf(colour), width * k_));
    painter_.drawLine(QPointF(x0 * k_, y0 * k_), QPointF(x1 * k_, y1 * k_));
}

void QtCanvas::DrawImage(const ImagePtr& image, const Rect& r) {
    if (!image || image->Empty()) return;
    const QImage view(reinterpret_cast<const uchar*>(image->pixels.data()), image->width, image->height,
                      image->width * 4, QImage::Format_ARGB32_Premultiplied);
    // A copy: the preview records the page and paints it later.
    painter_.drawImage(Device(r), view.copy());
}

bool QtCanvas::NextPage() { return !pages_ || pages_->newPage(); }

}  // namespace q::print
