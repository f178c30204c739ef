// DRVKWRPR on Cairo. Lines, ellipses, rectangles, polygons and text are drawn by
// Cairo into an RGB24 surface; the gradients are computed per pixel straight into
// the packed DIB's rows. Each command makes and frees all its objects in the call.
#include "drawwrap/drvkwrpr.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include <string>

#include "platform/bytes.h"
#include "platform/dib_layout.h"
#include "platform/memblock.h"
#include "platform/text.h"

#define DRV_EXPORT __attribute__((visibility("default")))

namespace {

// Cairo's own limit for image surfaces.
constexpr int32_t kMaxSide = 32767;
constexpr uint32_t kNone = 0xFFFFFFFFu;
constexpr size_t kMaxText = 260;

int32_t Get32(const uint8_t* b, size_t off) { return q::GetLE32s(b + off); }
uint32_t GetU32(const uint8_t* b, size_t off) { return q::GetLE32(b + off); }
void Put32(uint8_t* b, size_t off, int32_t v) { q::PutLE32(b + off, static_cast<uint32_t>(v)); }
template <class T>
T* GetAddr(const uint8_t* b, size_t off) {
    uint64_t v;
    std::memcpy(&v, b + off, 8);
    return reinterpret_cast<T*>(static_cast<uintptr_t>(v));
}

struct Rgb {
    double r, g, b;
};
Rgb FromColour(uint32_t c) {
    return {(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0};
}
void SetSource(cairo_t* cr, uint32_t c, double alpha = 1.0) {
    Rgb k = FromColour(c);
    cairo_set_source_rgba(cr, k.r, k.g, k.b, alpha);
}

bool SizeOk(int64_t w, int64_t h) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    size_t bytes;
    return q::MulSize(DibStride(w, 24), size_t(h), bytes) && bytes <= MEM_BLOCK_LIMIT - 40;
}

// A new 24-bit packed DIB with black pixels.
MemHandle NewDib(int32_t w, int32_t h) {
    size_t stride = DibStride(w, 24);
    size_t image = stride * size_t(h);
    MemHandle dib = MemAlloc(40 + image);
    if (!dib) return nullptr;
    auto* hdr = static_cast<BitmapInfoHeader*>(MemLock(dib));
    hdr->biSize = 40;
    hdr->biWidth = w;
    hdr->biHeight = h;
    hdr->biPlanes = 1;
    hdr->biBitCount = 24;
    hdr->biCompression = 0;
    hdr->biSizeImage = static_cast<uint32_t>(image);
    MemUnlock(dib);
    return dib;
}

// Top row first, so callers can think in screen coordinates.
uint8_t* DibRow(BitmapInfoHeader* hdr, int32_t y) {
    return reinterpret_cast<uint8_t*>(hdr) + 40 + DibStride(hdr->biWidth, 24) * size_t(hdr->biHeight - 1 - y);
}

MemHandle SurfaceToDib(cairo_surface_t* s) {
    cairo_surface_flush(s);
    int32_t w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    int sstride = cairo_image_surface_get_stride(s);
    if (!data) return nullptr;
    MemHandle dib = NewDib(w, h);
    if (!dib) return nullptr;
    auto* hdr = static_cast<BitmapInfoHeader*>(MemLock(dib));
    for (int32_t y = 0; y < h; ++y) {
        const uint32_t* src = reinterpret_cast<const uint32_t*>(data + size_t(y) * sstride);
        uint8_t* dst = DibRow(hdr, y);
        for (int32_t x = 0; x < w; ++x) {
            uint32_t p = src[x];
            dst[3 * x] = uint8_t(p);
            dst[3 * x + 1] = uint8_t(p >> 8);
            dst[3 * x + 2] = uint8_t(p >> 16);
        }
    }
    MemUnlock(dib);
    return dib;
}

// An off-screen surface cleared to opaque black, with integer coordinates on
// pixel centres (so a one-pixel line at y = 3 covers exactly row 3).
struct Canvas {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    bool ok = false;

    Canvas(int64_t w, int64_t h, bool antialias) {
        if (!SizeOk(w, h)) return;
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(w), int(h));
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return;
        cr = cairo_create(surface);
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_BEST : CAIRO_ANTIALIAS_NONE);
        cairo_translate(cr, 0.5, 0.5);
        ok = true;
    }
    ~Canvas() {
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
    }
    MemHandle Finish() {
        if (!ok || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return nullptr;
        return SurfaceToDib(surface);
    }
};

struct Bounds {
    int32_t left, top, right, bottom;
    int64_t W() const { return int64_t(right) - left; }
    int64_t H() const { return int64_t(bottom) - top; }
};
Bounds GetBounds(const uint8_t* b) {
    return {Get32(b, 8), Get32(b, 12), Get32(b, 16), Get32(b, 20)};
}

uintptr_t Result(MemHandle h) { return reinterpret_cast<uintptr_t>(h); }

// ---- 3: line ------------------------------------------------------------------
uintptr_t DrawLine(const uint8_t* b) {
    Bounds r = GetBounds(b);
    int64_t p = Get32(b, DRV_OFF_LINE_WIDTH);
    int64_t half = p / 2;
    Canvas c(r.W() + half * 2 + 8, r.H() + half * 2 + 8, Get32(b, DRV_OFF_ANTIALIAS) != 0);
    if (!c.ok) return 0;
    int64_t x1 = Get32(b, DRV_OFF_LINE_X1), y1 = Get32(b, DRV_OFF_LINE_Y1);
    int64_t x2 = Get32(b, DRV_OFF_LINE_X2), y2 = Get32(b, DRV_OFF_LINE_Y2);
    int64_t mx = std::min(x1, x2), my = std::min(y1, y2), o = half + 4;
    cairo_set_line_width(c.cr, double(p));
    cairo_set_line_cap(c.cr, Get32(b, DRV_OFF_SQUARE_ENDS) == 0 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    SetSource(c.cr, GetU32(b, DRV_OFF_LINE_COLOUR));
    cairo_move_to(c.cr, double(o + x1 - mx), double(o + y1 - my));
    cairo_line_to(c.cr, double(o + x2 - mx), double(o + y2 - my));
    if (p > 0) cairo_stroke(c.cr);
    return Result(c.Finish());
}

// ---- 4, 5: ellipse and rectangle ---------------------------------------------
void ShapePath(cairo_t* cr, bool ellipse, double x, double y, double w, double h) {
    cairo_new_path(cr);
    if (!ellipse) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    if (w <= 0 || h <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

uintptr_t DrawShape(const uint8_t* b, bool ellipse) {
    Bounds r = GetBounds(b);
    Canvas c(r.W() + 8, r.H() + 8, Get32(b, DRV_OFF_ANTIALIAS) != 0);
    if (!c.ok) return 0;
    int64_t p = Get32(b, DRV_OFF_OUTLINE_WIDTH);
    double x = double(p / 2 + 4), y = x, w = double(r.W() - p), h = double(r.H() - p);
    uint32_t outline = GetU32(b, DRV_OFF_OUTLINE_COLOUR), fill = GetU32(b, DRV_OFF_FILL_COLOUR);
    if (outline != kNone && p > 0) {
        ShapePath(c.cr, ellipse, x, y, w, h);
        cairo_set_line_width(c.cr, double(p));
        SetSource(c.cr, outline);
        cairo_stroke(c.cr);
    }
    // The fill goes over the inner half of the outline.
    if (fill != kNone) {
        ShapePath(c.cr, ellipse, x, y, w, h);
        SetSource(c.cr, fill);
        cairo_fill(c.cr);
    }
    return Result(c.Finish());
}

// ---- 6: polygon -----------------------------------------------------------------
uintptr_t DrawPolygon(const uint8_t* b) {
    Bounds r = GetBounds(b);
    Canvas c(r.W() + 8, r.H() + 8, Get32(b, DRV_OFF_ANTIALIAS) != 0);
    if (!c.ok) return 0;
    int32_t n = Get32(b, DRV_OFF_POLY_COUNT);
    const int32_t* pts = GetAddr<const int32_t>(b, DRV_OFF_POLY_POINTS_ADDR);
    if (n < 0 || (n > 0 && !pts)) return 0;
    auto path = [&] {
        cairo_new_path(c.cr);
        for (int32_t i = 0; i < n; ++i) cairo_line_to(c.cr, pts[2 * i], pts[2 * i + 1]);
        cairo_close_path(c.cr);
    };
    uint32_t outline = GetU32(b, DRV_OFF_POLY_OUTLINE_COLOUR), fill = GetU32(b, DRV_OFF_POLY_FILL_COLOUR);
    int32_t p = Get32(b, DRV_OFF_POLY_OUTLINE_WIDTH);
    if (outline != kNone && n > 0 && p > 0) {
        path();
        cairo_set_line_width(c.cr, p);
        cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
        SetSource(c.cr, outline);
        cairo_stroke(c.cr);
    }
    if (fill != kNone && n > 0) {
        path();
        cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_EVEN_ODD);
        SetSource(c.cr, fill);
        cairo_fill(c.cr);
    }
    return Result(c.Finish());
}

// ---- 7: text --------------------------------------------------------------------
std::string Utf8Text(const char* s) {
    size_t n = strnlen(s, kMaxText);
    return q::Cp1252ToUtf8(std::string_view(s, n));
}

// Measurements include a margin of a sixth of the em on each side, so a caller
// that takes off the width of a space gets about the ink's advance.
struct TextBox {
    double width, height, ascent, margin;
};
TextBox Measure(cairo_t* cr, const std::string& utf8) {
    cairo_font_extents_t fe;
    cairo_text_extents_t te;
    cairo_font_extents(cr, &fe);
    cairo_text_extents(cr, utf8.c_str(), &te);
    cairo_matrix_t m;
    cairo_get_font_matrix(cr, &m);
    double em = std::fabs(m.yy);
    return {te.x_advance + em / 3, fe.height, fe.ascent, em / 6};
}

void ApplyFont(cairo_t* cr, const DrvFont* font) {
    char face[sizeof font->faceName + 1] = {};
    std::memcpy(face, font->faceName, sizeof font->faceName);
    std::string name = q::Cp1252ToUtf8(face);
    cairo_select_font_face(cr, name.empty() ? "sans-serif" : name.c_str(),
                           font->italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           font->weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    int32_t h = font->height < 0 ? -font->height : font->height;
    cairo_set_font_size(cr, h ? h : 12);
}

void SetTextAntialias(cairo_t* cr, bool smooth) {
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
}

uintptr_t DrawText(uint8_t* b) {
    const char* face = GetAddr<const char>(b, DRV_OFF_FACE_ADDR);
    const char* text = GetAddr<const char>(b, DRV_OFF_TEXT_ADDR);
    const DrvFont* font = GetAddr<const DrvFont>(b, DRV_OFF_FONT_ADDR);
    cairo_t* dc = GetAddr<cairo_t>(b, DRV_OFF_CONTEXT_ADDR);
    // No face or text means no font family and no string to convert.
    if (!face || !text) return 0;
    // Without a context the font must be described; we then measure on a scratch one.
    if (!dc && !font) return 0;
    std::string utf8 = Utf8Text(text);

    cairo_surface_t* scratch = nullptr;
    cairo_t* cr = dc;
    if (!cr) {
        scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        cr = cairo_create(scratch);
    }
    cairo_save(cr);
    if (font) ApplyFont(cr, font);
    cairo_font_face_t* fontFace = cairo_font_face_reference(cairo_get_font_face(cr));
    cairo_matrix_t fontMatrix;
    cairo_get_font_matrix(cr, &fontMatrix);

    TextBox box = Measure(cr, utf8);
    int32_t mode = Get32(b, DRV_OFF_TEXT_MODE);
    Put32(b, DRV_OFF_TEXT_WIDTH, int32_t(box.width));
    Put32(b, DRV_OFF_TEXT_HEIGHT, int32_t(box.height));
    uintptr_t result = 0;
    if (mode == 0) {
        if (!utf8.empty() && static_cast<unsigned char>(utf8[0]) >= '!') {
            TextBox space = Measure(cr, " ");
            Put32(b, DRV_OFF_TEXT_WIDTH, int32_t(box.width) - int32_t(space.width));
        }
        result = 1;
    } else if (mode == 1 && dc) {
        SetTextAntialias(cr, false);
        int32_t alpha = std::clamp(Get32(b, DRV_OFF_TEXT_ALPHA), 0, 255);
        SetSource(cr, GetU32(b, DRV_OFF_TEXT_COLOUR), alpha / 255.0);
        cairo_move_to(cr, Get32(b, DRV_OFF_TEXT_X) + box.margin, Get32(b, DRV_OFF_TEXT_Y) + box.ascent);
        cairo_show_text(cr, utf8.c_str());
        result = 1;
    } else if (mode == 2) {
        Canvas c(int64_t(box.width), int64_t(box.height), false);
        if (c.ok) {
            cairo_identity_matrix(c.cr);
            cairo_set_font_face(c.cr, fontFace);
            cairo_set_font_matrix(c.cr, &fontMatrix);
            SetTextAntialias(c.cr, Get32(b, DRV_OFF_ANTIALIAS) != 0);
            SetSource(c.cr, GetU32(b, DRV_OFF_TEXT_COLOUR));
            cairo_move_to(c.cr, box.margin, box.ascent);
            cairo_show_text(c.cr, utf8.c_str());
            result = Result(c.Finish());
        }
    }
    cairo_font_face_destroy(fontFace);
    cairo_restore(cr);
    if (scratch) {
        cairo_destroy(cr);
        cairo_surface_destroy(scratch);
    }
    return result;
}

// ---- 8: gradients -----------------------------------------------------------------
struct Blend {
    float r0, g0, b0, dr, dg, db;
    explicit Blend(uint32_t from, uint32_t to) {
        r0 = float(from & 0xFF);
        g0 = float((from >> 8) & 0xFF);
        b0 = float((from >> 16) & 0xFF);
        dr = float(to & 0xFF) - r0;
        dg = float((to >> 8) & 0xFF) - g0;
        db = float((to >> 16) & 0xFF) - b0;
    }
    // t in 0..1; writes B, G, R.
    void Put(uint8_t* px, float t) const {
        px[0] = uint8_t(b0 + db * t + 0.5f);
        px[1] = uint8_t(g0 + dg * t + 0.5f);
        px[2] = uint8_t(r0 + dr * t + 0.5f);
    }
};

void FillRow(uint8_t* row, int32_t w, uint32_t c) {
    for (int32_t x = 0; x < w; ++x) {
        row[3 * x] = uint8_t(c >> 16);
        row[3 * x + 1] = uint8_t(c >> 8);
        row[3 * x + 2] = uint8_t(c);
    }
}

// Linear brush over the rectangle (-1, -1, w + 1, h + 1), angle scaled by the
// rectangle's shape: the direction is (rh cos a, rw sin a), the start boundary goes
// through the corner that comes first along it and the end boundary through the
// opposite one. Pixel centres sit on integer coordinates.
void LinearGradient(BitmapInfoHeader* hdr, const Blend& blend, float angle) {
    int32_t w = hdr->biWidth, h = hdr->biHeight;
    double rx = -1, ry = -1, rw = double(w) + 1, rh = double(h) + 1;
    double a = double(angle) * M_PI / 180.0;
    double dx = rh * std::cos(a), dy = rw * std::sin(a);
    double c[4] = {rx * dx + ry * dy, (rx + rw) * dx + ry * dy, rx * dx + (ry + rh) * dy,
                   (rx + rw) * dx + (ry + rh) * dy};
    double lo = *std::min_element(c, c + 4), hi = *std::max_element(c, c + 4);
    double span = hi - lo;
    if (span <= 0) span = 1;
    float sx = float(dx / span);
    // A row's positions, then its three levels, in loops the compiler runs several
    // pixels at a time: the same arithmetic as Put on one pixel after another.
    std::vector<float> t(static_cast<size_t>(w));
    std::vector<uint8_t> level(static_cast<size_t>(w) * 3);
    uint8_t* lb = level.data();
    uint8_t* lg = lb + w;
    uint8_t* lr = lg + w;
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* row = DibRow(hdr, y);
        float t0 = float((double(y) * dy - lo) / span);
        for (int32_t x = 0; x < w; ++x) t[size_t(x)] = std::clamp(t0 + float(x) * sx, 0.0f, 1.0f);
        for (int32_t x = 0; x < w; ++x) lb[x] = uint8_t(blend.b0 + blend.db * t[size_t(x)] + 0.5f);
        for (int32_t x = 0; x < w; ++x) lg[x] = uint8_t(blend.g0 + blend.dg * t[size_t(x)] + 0.5f);
        for (int32_t x = 0; x < w; ++x) lr[x] = uint8_t(blend.r0 + blend.dr * t[size_t(x)] + 0.5f);
        for (int32_t x = 0; x < w; ++x) {
            row[3 * x] = lb[x];
            row[3 * x + 1] = lg[x];
            row[3 * x + 2] = lr[x];
        }
    }
}

// Path gradients: along the ray from the centre point through a pixel, the colour
// runs from the centre colour (t = 0) to the surround colour where the ray meets
// the outline (t = 1).
void EllipticalGradient(BitmapInfoHeader* hdr, const Blend& blend, double cx, double cy) {
    int32_t w = hdr->biWidth, h = hdr->biHeight;
    double ex = w / 2.0, ey = h / 2.0, ra = w / 2.0, rb = h / 2.0;
    // In the ellipse's unit circle: centre o, pixel o + u. The ray o + s u meets
    // the circle where |o + s u| = 1; t = 1 / s = -(B + sqrt(B^2 - A C)) / C with
    // A = |u|^2, B = o.u, C = |o|^2 - 1 (negative while the centre is inside).
    double ox = (cx - ex) / ra, oy = (cy - ey) / rb;
    double C = ox * ox + oy * oy - 1;
    bool inside = C < -1e-9;
    float invC = inside ? float(-1.0 / C) : 0.0f;
    float fox = float(ox), foy = float(oy), fC = float(C);
    float ira = float(1 / ra);
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* row = DibRow(hdr, y);
        float uy = float((y - cy) / rb);
        float vy = float((y - ey) / rb);  // for the inside test
        float By = foy * uy, Ay = uy * uy;
        for (int32_t x = 0; x < w; ++x) {
            float vx = (float(x) - float(ex)) * ira;
            if (vx * vx + vy * vy > 1.0f) continue;  // outside the path: the cleared end colour
            float ux = (float(x) - float(cx)) * ira;
            float A = ux * ux + Ay, B = fox * ux + By;
            float t;
            if (A == 0.0f) {
                t = 0.0f;
            } else if (inside) {
                float d = B * B - A * fC;
                t = (B + std::sqrt(std::max(d, 0.0f))) * invC;
            } else {
                t = 1.0f;
            }
            blend.Put(row + 3 * x, std::clamp(t, 0.0f, 1.0f));
        }
    }
}

void RectangularGradient(BitmapInfoHeader* hdr, const Blend& blend, double cx, double cy) {
    int32_t w = hdr->biWidth, h = hdr->biHeight;
    // The ray leaves the rectangle (0, 0, w, h) through the nearer of the edges it
    // heads for: t = max(|dx| / distance to that side, |dy| / ...).
    auto inv = [](double d) { return d > 1e-9 ? float(1.0 / d) : 1e9f; };
    float kr = inv(w - cx), kl = inv(cx), kd = inv(h - cy), ku = inv(cy);
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* row = DibRow(hdr, y);
        float dy = float(y - cy);
        float ty = dy > 0 ? dy * kd : -dy * ku;
        for (int32_t x = 0; x < w; ++x) {
            float dx = float(x - cx);
            float tx = dx > 0 ? dx * kr : -dx * kl;
            blend.Put(row + 3 * x, std::clamp(std::max(tx, ty), 0.0f, 1.0f));
        }
    }
}

uintptr_t DrawGradient(const uint8_t* b) {
    int32_t w = Get32(b, DRV_OFF_IMAGE_WIDTH), h = Get32(b, DRV_OFF_IMAGE_HEIGHT);
    if (!SizeOk(w, h)) return 0;
    MemHandle dib = NewDib(w, h);
    if (!dib) return 0;
    auto* hdr = static_cast<BitmapInfoHeader*>(MemLock(dib));
    uint32_t start = GetU32(b, DRV_OFF_START_COLOUR), end = GetU32(b, DRV_OFF_END_COLOUR);
    int32_t type = Get32(b, DRV_OFF_GRADIENT_TYPE);
    Blend blend(start, end);
    // The centre point in floating point, truncated to whole pixels.
    auto centre = [&](int32_t size, int32_t percent) {
        return std::trunc(size / 2.0 + (size / 2.0) * percent / 100.0);
    };
    double cx = centre(w, Get32(b, DRV_OFF_CENTRE_X)), cy = centre(h, Get32(b, DRV_OFF_CENTRE_Y));
    switch (type) {
        case 0:
            LinearGradient(hdr, blend, float(Get32(b, DRV_OFF_ANGLE)));
            break;
        case 1:
            for (int32_t y = 0; y < h; ++y) FillRow(DibRow(hdr, y), w, end);
            EllipticalGradient(hdr, blend, cx, cy);
            break;
        case 2:
            RectangularGradient(hdr, blend, cx, cy);
            break;
        default:
            break;  // stays black
    }
    MemUnlock(dib);
    return Result(dib);
}

}  // namespace

extern "C" DRV_EXPORT uintptr_t DRVKWRPR_proc(void* block) {
    if (!block) return 0;
    auto* b = static_cast<uint8_t*>(block);
    switch (Get32(b, DRV_OFF_COMMAND)) {
        case DRV_CMD_STARTUP:
            // Nothing to start; a token the shut-down can hand back.
            q::PutLE32(b + DRV_OFF_TOKEN, 1);
            return 1;
        case DRV_CMD_SHUTDOWN:
            return 1;
        case DRV_CMD_LINE:
            return DrawLine(b);
        case DRV_CMD_ELLIPSE:
            return DrawShape(b, true);
        case DRV_CMD_RECTANGLE:
            return DrawShape(b, false);
        case DRV_CMD_POLYGON:
            return DrawPolygon(b);
        case DRV_CMD_TEXT:
            return DrawText(b);
        case DRV_CMD_GRADIENT:
            return DrawGradient(b);
        default:
            return 0;
    }
}
