// What the page layouts draw on: a page of points (1/72 inch), text measured and
// drawn by the backend (Cairo for the PDF book, QPainter for printing and previews),
// so one layout serves every output.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace q::print {

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    double Right() const { return x + w; }
    double Bottom() const { return y + h; }
};

struct Font {
    std::string face;  // fontconfig finds the nearest installed face ("Arial": Liberation Sans)
    double size = 10;  // points
    bool bold = false, italic = false;
};

struct FontExtents {
    double ascent = 0, descent = 0, lineHeight = 0;
};

// Premultiplied ARGB in native 32-bit words, rows top-down: the layout of Cairo's
// ARGB32 and QImage's ARGB32_Premultiplied. `id` lets a backend store a picture
// drawn on several pages once.
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint64_t id = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
};
using ImagePtr = std::shared_ptr<const Image>;
uint64_t NewImageId();

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual double PageWidth() const = 0;
    virtual double PageHeight() const = 0;
    // Text is UTF-8, one line, without line ends.
    virtual double TextWidth(const Font& font, std::string_view text) = 0;
    virtual FontExtents Extents(const Font& font) = 0;
    virtual void Text(double x, double baseline, const Font& font, std::string_view text, uint32_t colour) = 0;
    // Colours are colour values (red in the low byte).
    virtual void FillRect(const Rect& r, uint32_t colour, double opacity = 1.0) = 0;
    virtual void StrokeRect(const Rect& r, uint32_t colour, double width) = 0;
    virtual void Line(double x0, double y0, double x1, double y1, uint32_t colour, double width) = 0;
    virtual void DrawImage(const ImagePtr& image, const Rect& r) = 0;
    // An entry of the document's outline pointing at the page being drawn.
    virtual void Bookmark(const std::string& /*title*/, int /*level*/) {}
    // Ends the page; false when the output failed (a full disk, a closed printer).
    virtual bool NextPage() = 0;
};

}  // namespace q::print
