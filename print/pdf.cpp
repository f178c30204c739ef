#include "print/pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cerrno>

namespace q::print {

namespace {

cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length) {
    return static_cast<PdfCanvas*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

PdfCanvas::PdfCanvas(std::FILE* file, double width, double height, const PdfMetadata& meta)
    : file_(file), width_(width), height_(height) {
    surface_ = cairo_pdf_surface_create_for_stream(&WriteBytes, this, width, height);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, meta.title.c_str());
    if (!meta.author.empty()) cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_AUTHOR, meta.author.c_str());
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_SUBJECT, meta.subject.c_str());
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, meta.creator.c_str());
    cr_ = cairo_create(surface_);
}

PdfCanvas::~PdfCanvas() {
    if (!finished_) Finish();
}

bool PdfCanvas::Write(const unsigned char* data, unsigned int length) {
    if (writeFailed_) return false;
    errno = 0;
    if (std::fwrite(data, 1, length, file_) != length) {
        writeErrno_ = errno ? errno : EIO;
        writeFailed_ = true;
    }
    return !writeFailed_;
}

void PdfCanvas::UseFont(const Font& font) {
    std::string key = font.face + (font.bold ? "/b" : "/") + (font.italic ? "i/" : "/") + std::to_string(font.size);
    if (key == fontKey_) return;
    fontKey_ = std::move(key);
    cairo_select_font_face(cr_, font.face.c_str(), font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, font.size);
}

void PdfCanvas::UseColour(uint32_t c, double opacity) {
    cairo_set_source_rgba(cr_, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0, opacity);
}

double PdfCanvas::TextWidth(const Font& font, std::string_view text) {
    UseFont(font);
    std::string s(text);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, s.c_str(), &e);
    return e.x_advance;
}

FontExtents PdfCanvas::Extents(const Font& font) {
    UseFont(font);
    cairo_font_extents_t e;
    cairo_font_extents(cr_, &e);
    return {e.ascent, e.descent, e.height};
}

void PdfCanvas::Text(double x, double baseline, const Font& font, std::string_view text, uint32_t colour) {
    UseFont(font);
    UseColour(colour);
    std::string s(text);
    cairo_move_to(cr_, x, baseline);
    cairo_show_text(cr_, s.c_str());
}

void PdfCanvas::FillRect(const Rect& r, uint32_t colour, double opacity) {
    UseColour(colour, opacity);
    cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
    cairo_fill(cr_);
}

void PdfCanvas::StrokeRect(const Rect& r, uint32_t colour, double width) {
    UseColour(colour);
    cairo_set_line_width(cr_, width);
    cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
    cairo_stroke(cr_);
}

void PdfCanvas::Line(double x0, double y0, double x1, double y1, uint32_t colour, double width) {
    UseColour(colour);
    cairo_set_line_width(cr_, width);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
}

void PdfCanvas::DrawImage(const ImagePtr& image, const Rect& r) {
    if (!image || image->Empty() || r.w <= 0 || r.h <= 0) return;
    auto it = images_.find(image->id);
    if (it == images_.end()) {
        bool alpha = false;
        for (uint32_t p : image->pixels)
            if ((p >> 24) != 0xFF) {
                alpha = true;
                break;
            }
        cairo_surface_t* s = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image->pixels.data())),
            alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, image->width, image->height, image->width * 4);
        it = images_.emplace(image->id, std::make_pair(image, s)).first;
    }
    cairo_save(cr_);
    cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
    cairo_clip(cr_);
    cairo_translate(cr_, r.x, r.y);
    cairo_scale(cr_, r.w / image->width, r.h / image->height);
    cairo_set_source_surface(cr_, it->second.second, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void PdfCanvas::Bookmark(const std::string& title, int level) {
    const int parent = level > 0 && outlineParents_.count(level - 1) ? outlineParents_[level - 1] : CAIRO_PDF_OUTLINE_ROOT;
    const std::string link = "page=" + std::to_string(page_);
    outlineParents_[level] = cairo_pdf_surface_add_outline(surface_, parent, title.c_str(), link.c_str(),
                                                           CAIRO_PDF_OUTLINE_FLAG_OPEN);
}

bool PdfCanvas::NextPage() {
    cairo_show_page(cr_);
    ++page_;
    return !Failed();
}

void PdfCanvas::ForgetImages() {
    // The document may refer to the pixels until it is finished.
    for (auto& [id, entry] : images_) {
        cairo_surface_destroy(entry.second);
        retired_.push_back(entry.first);
    }
    images_.clear();
}

bool PdfCanvas::Failed() const {
    if (!cr_ || !surface_) return writeFailed_;
    return writeFailed_ || cairo_status(cr_) != CAIRO_STATUS_SUCCESS || cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS;
}

bool PdfCanvas::Finish() {
    if (finished_) return !Failed();
    finished_ = true;
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    const bool ok = !writeFailed_ && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    // The document has copied what it needs of the pictures by now.
    ForgetImages();
    retired_.clear();
    return ok;
}

}  // namespace q::print
