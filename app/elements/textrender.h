// Text drawn into a packed DIB, as the text and date elements and the startup
// screen draw it: word-wrapped, justified, optionally outlined.
#pragma once
#include <QFont>
#include <QRect>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "imaging/dib.h"

class QPainter;
class QPaintDevice;
class QTextLayout;

namespace q::elements {

// The font of a text style: `height` is the cell height in pixels (ascent plus
// descent), as the style's font size means it; anti-aliased.
QFont StyleFont(std::string_view face, int height, bool bold, bool italic);

// Windows-1252 text to what Qt draws: CR LF and lone CR become line feeds.
QString DisplayText(std::string_view cp1252);

// The start of `text` that can show in `lines` lines of `width` pixels: no more
// line ends than lines, no more characters than pixels. The rest is never laid
// out, however long the text is.
std::string_view ShowablePart(std::string_view text, int lines, int width);

// Draws `text` (Windows-1252) into the rectangle, shrunk by one pixel more on each
// side, of a 24-bit image: justification 0 left, 2 right, otherwise centred;
// always word-wrapped; '&' is an ordinary character. With `outline` set the text
// is first drawn in `outlineColour` at the nine offsets of -1, 0, +1 pixels
// (times `outlineWidth`, for images drawn at a high-DPI screen's device pixels).
// Colours are colour values (red in the low byte). False when the image is not 24-bit.
// How a text lays out in a rectangle as RenderTextIntoDib draws it there: `lines`
// laid out (a text longer than the box stops one line past its bottom), `whole` of
// them shown from top to bottom, the widest line's width and the line step, in pixels.
struct TextFit {
    int lines = 0, whole = 0, widest = 0, lineHeight = 0;
    bool Fits() const { return whole == lines; }
};
TextFit MeasureText(DibRect rect, const QFont& font, std::string_view text, int justification);

// A text laid out once, as RenderTextIntoDib lays it out, to be drawn again and
// again on 32-bit images of the size of `device`.
class TextBlock {
public:
    // `previous` lends what it laid out that this text has too.
    TextBlock(DibRect rect, const QFont& font, std::string_view text, int justification, QPaintDevice* device,
              const TextBlock* previous = nullptr);
    ~TextBlock();
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;
    // Draws the text as RenderTextIntoDib does, changing pixels only inside `band`;
    // those pixels come out as a drawing of the whole image gives them.
    void draw(QPainter& painter, const QRect& band, uint32_t textColour, uint32_t outlineColour, int outline,
              int outlineWidth = 1) const;
    // The rows of an image `width` x `height` whose pixels may differ between this
    // text and `other`: the lines that differ, a line's height more on each side
    // for glyphs that reach past their line. Empty when nothing differs.
    QRect changedBand(const TextBlock& other, int width, int height) const;
    int lineCount() const;

private:
    struct Part;
    std::shared_ptr<Part> head_, tail_;
    QRect box_;
    int step_ = 1;
};

bool RenderTextIntoDib(DibHandle image, DibRect rect, const QFont& font, std::string_view text, uint32_t textColour,
                       uint32_t outlineColour, int outline, int justification, int outlineWidth = 1);

}  // namespace q::elements
