// A Canvas writing a PDF through Cairo: vector text in embedded font subsets that
// can be searched and copied, pictures at their own resolution (each stored once
// however often it is drawn), the outline and the document's metadata.
#pragma once
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "print/canvas.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace q::print {

struct PdfMetadata {
    std::string title, author, subject, creator;
};

class PdfCanvas final : public Canvas {
public:
    // Writes to `file` (kept open by the caller) pages of width x height points.
    PdfCanvas(std::FILE* file, double width, double height, const PdfMetadata& meta);
    ~PdfCanvas() override;
    PdfCanvas(const PdfCanvas&) = delete;
    PdfCanvas& operator=(const PdfCanvas&) = delete;

    double PageWidth() const override { return width_; }
    double PageHeight() const override { return height_; }
    double TextWidth(const Font& font, std::string_view text) override;
    FontExtents Extents(const Font& font) override;
    void Text(double x, double baseline, const Font& font, std::string_view text, uint32_t colour) override;
    void FillRect(const Rect& r, uint32_t colour, double opacity) override;
    void StrokeRect(const Rect& r, uint32_t colour, double width) override;
    void Line(double x0, double y0, double x1, double y1, uint32_t colour, double width) override;
    void DrawImage(const ImagePtr& image, const Rect& r) override;
    void Bookmark(const std::string& title, int level) override;
    bool NextPage() override;
    // Pictures drawn so far are not drawn again (a month's pictures, after its pages).
    void ForgetImages();
    // Ends the document; false when anything failed on the way.
    bool Finish();
    bool Failed() const;
    // The stream's sink; false once a write failed.
    bool Write(const unsigned char* data, unsigned int length);
    int Page() const { return page_; }
    int WriteErrno() const { return writeErrno_; }

private:
    void UseFont(const Font& font);
    void UseColour(uint32_t colour, double opacity = 1.0);

    std::FILE* file_;
    double width_, height_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    int page_ = 1;
    bool writeFailed_ = false;
    int writeErrno_ = 0;
    bool finished_ = false;
    std::string fontKey_;
    std::map<int, int> outlineParents_;  // level -> outline id of the last entry at that level
    std::map<uint64_t, std::pair<ImagePtr, cairo_surface_t*>> images_;
    std::vector<ImagePtr> retired_;
};

}  // namespace q::print
