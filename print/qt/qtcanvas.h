// The page layouts on a QPainter: a printer (through the desktop's printing system or
// to a PDF file), the print preview, an image.
#pragma once
#include <QPagedPaintDevice>
#include <QPainter>

#include "print/canvas.h"

namespace q::print {

class QtCanvas final : public Canvas {
public:
    // `painter` paints on a device whose whole page is `pageWidth` x `pageHeight`
    // points at `dotsPerInch`; a paged device (printer, PDF) given here gets its
    // pages from NextPage.
    QtCanvas(QPainter& painter, double pageWidth, double pageHeight, double dotsPerInch,
             QPagedPaintDevice* pages = nullptr);

    double PageWidth() const override { return width_; }
    double PageHeight() const override { return height_; }
    double TextWidth(const Font& font, std::string_view text) override;
    FontExtents Extents(const Font& font) override;
    void Text(double x, double baseline, const Font& font, std::string_view text, uint32_t colour) override;
    void FillRect(const Rect& r, uint32_t colour, double opacity) override;
    void StrokeRect(const Rect& r, uint32_t colour, double width) override;
    void Line(double x0, double y0, double x1, double y1, uint32_t colour, double width) override;
    void DrawImage(const ImagePtr& image, const Rect& r) override;
    bool NextPage() override;

private:
    QFont QtFont(const Font& font) const;
    QRectF Device(const Rect& r) const { return QRectF(r.x * k_, r.y * k_, r.w * k_, r.h * k_); }

    QPainter& painter_;
    double width_, height_, k_;
    QPagedPaintDevice* pages_;
};

}  // namespace q::print
