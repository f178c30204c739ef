// Build-time generator of the program's own art: the moon strip and its mask, the
// startup picture, the screen-depth warning picture, icons, placement cursors and
// the default animation. Everything is drawn here, deterministically.
//
//   quellary-artgen RESOURCE_FOLDER ANIMATION_FOLDER
#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

// ---- files ------------------------------------------------------------------

void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// A BMP of top-down rows: 24-bit (3 bytes, r g b per pixel) or 8-bit grey.
bool WriteBmp(const std::string& path, int w, int h, int bits, const std::vector<uint8_t>& topDown) {
    const int channels = bits / 8;
    const uint32_t stride = uint32_t((w * bits + 31) / 32 * 4);
    const uint32_t table = bits == 8 ? 1024 : 0;
    const uint32_t image = stride * uint32_t(h);
    std::vector<uint8_t> v;
    v.push_back('B');
    v.push_back('M');
    Put32(v, 14 + 40 + table + image);
    Put32(v, 0);
    Put32(v, 14 + 40 + table);
    Put32(v, 40);
    Put32(v, uint32_t(w));
    Put32(v, uint32_t(h));
    Put16(v, 1);
    Put16(v, uint16_t(bits));
    Put32(v, 0);
    Put32(v, image);
    Put32(v, 2835);
    Put32(v, 2835);
    Put32(v, bits == 8 ? 256 : 0);
    Put32(v, 0);
    for (uint32_t i = 0; i < table / 4; ++i) {
        v.push_back(uint8_t(i));
        v.push_back(uint8_t(i));
        v.push_back(uint8_t(i));
        v.push_back(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        const uint8_t* row = topDown.data() + size_t(y) * size_t(w) * size_t(channels);
        size_t start = v.size();
        for (int x = 0; x < w; ++x) {
            if (channels == 3) {
                v.push_back(row[3 * x + 2]);
                v.push_back(row[3 * x + 1]);
                v.push_back(row[3 * x + 0]);
            } else {
                v.push_back(row[x]);
            }
        }
        while (v.size() - start < stride) v.push_back(0);
    }
    return WriteFile(path, v);
}

// Top-down r g b bytes of a cairo image surface, its colours composed over black.
std::vector<uint8_t> SurfaceRgb(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p;
            std::memcpy(&p, data + size_t(y) * size_t(stride) + 4 * size_t(x), 4);
            uint8_t* o = &out[(size_t(y) * size_t(w) + size_t(x)) * 3];
            o[0] = uint8_t(p >> 16);
            o[1] = uint8_t(p >> 8);
            o[2] = uint8_t(p);
        }
    return out;
}

// ---- a small deterministic noise ---------------------------------------------

double Hash(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return double(h & 0xFFFFFF) / double(0xFFFFFF);
}

double ValueNoise(double x, double y, int seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    double fx = x - xi, fy = y - yi;
    auto s = [](double t) { return t * t * (3 - 2 * t); };
    double a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed), c = Hash(xi, yi + 1, seed),
           d = Hash(xi + 1, yi + 1, seed);
    double u = s(fx), v = s(fy);
    return (a * (1 - u) + b * u) * (1 - v) + (c * (1 - u) + d * u) * v;
}

double Fbm(double x, double y, int seed) {
    double sum = 0, amp = 0.5, f = 1;
    for (int i = 0; i < 4; ++i) {
        sum += amp * ValueNoise(x * f, y * f, seed + i);
        amp *= 0.5;
        f *= 2;
    }
    return sum;
}

double Smooth(double e0, double e1, double x) {
    double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// ---- the moon ------------------------------------------------------------------

// Albedo of the face we see, at disc coordinates (x right, y down, both -1..1).
double MoonAlbedo(double x, double y) {
    struct Mare {
        double x, y, rx, ry, depth;
    };
    // Dark seas roughly where the near side has them.
    static const Mare maria[] = {
        {-0.30, -0.38, 0.30, 0.22, 0.30},  // rains
        {0.12, -0.30, 0.17, 0.15, 0.28},   // serenity
        {0.30, -0.02, 0.22, 0.17, 0.30},   // tranquillity
        {0.66, -0.18, 0.12, 0.10, 0.32},   // crises
        {-0.58, 0.05, 0.26, 0.42, 0.24},   // storms
        {0.38, 0.32, 0.16, 0.14, 0.22},    // fertility
        {0.05, 0.25, 0.14, 0.12, 0.20},    // nectar side
        {-0.25, 0.42, 0.18, 0.12, 0.22},   // clouds
    };
    double a = 0.96;
    for (const Mare& m : maria) {
        double dx = (x - m.x) / m.rx, dy = (y - m.y) / m.ry;
        double d = dx * dx + dy * dy;
        double edge = Fbm(x * 6 + m.x * 10, y * 6, 7) * 0.5;
        a -= 0.8 * m.depth * (1 - Smooth(0.3 + edge * 0.5, 1.25 + edge * 0.4, d));
    }
    a -= 0.10 * (Fbm(x * 9, y * 9, 3) - 0.5);
    // A bright rayed crater in the south and a few small ones.
    struct Crater {
        double x, y, r;
    };
    static const Crater craters[] = {{-0.12, 0.70, 0.07}, {-0.42, -0.10, 0.05}, {0.55, 0.55, 0.05},
                                     {0.20, 0.62, 0.04},  {-0.70, -0.45, 0.05}, {0.72, 0.20, 0.04}};
    for (const Crater& c : craters) {
        double d = std::hypot(x - c.x, y - c.y) / c.r;
        if (d < 1.0) a += 0.12 * Smooth(0.6, 1.0, d) - 0.06 * (1 - Smooth(0.0, 0.7, d));
        else a += 0.05 * std::exp(-(d - 1) * 1.5) * (c.r > 0.06 ? 1.0 : 0.0);
    }
    return std::clamp(a, 0.35, 1.0);
}

// A moon of phase fraction p (0 new, 0.5 full) lit from the right while waxing,
// as seen from the northern hemisphere. Writes r g b and coverage per pixel.
void DrawMoon(int size, double radius, double p, uint8_t* rgb, int rgbStride, uint8_t* alpha, int alphaStride,
              bool overBlack) {
    const double c = size / 2.0;
    const double theta = 2 * kPi * p;
    const double sx = std::sin(theta), sz = -std::cos(theta);
    const int ss = 4;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0, cover = 0;
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i) {
                    double x = (px + (i + 0.5) / ss - c) / radius, y = (py + (j + 0.5) / ss - c) / radius;
                    double d2 = x * x + y * y;
                    if (d2 > 1) continue;
                    double z = std::sqrt(1 - d2);
                    double lit = Smooth(-0.05, 0.10, x * sx + z * sz);
                    double al = MoonAlbedo(x, y);
                    // Sunlight on the day side, a little earthshine on the night side.
                    double day = lit * al, night = (1 - lit) * (0.10 + 0.06 * al);
                    r += day * 242 + night * 70;
                    g += day * 238 + night * 80;
                    b += day * 226 + night * 110;
                    cover += 1;
                }
            const double n = ss * ss;
            double k = cover > 0 ? 1.0 / cover : 0;
            uint8_t* o = rgb + py * rgbStride + 3 * px;
            double f = overBlack ? cover / n : 1.0;
            o[0] = uint8_t(std::clamp(r * k * f, 0.0, 255.0));
            o[1] = uint8_t(std::clamp(g * k * f, 0.0, 255.0));
            o[2] = uint8_t(std::clamp(b * k * f, 0.0, 255.0));
            if (alpha) alpha[py * alphaStride + px] = uint8_t(std::lround(255.0 * cover / n));
        }
}

bool MakeMoon(const std::string& folder) {
    const int size = 100, pictures = 30;
    std::vector<uint8_t> strip(size_t(size) * size * pictures * 3), mask(size_t(size) * size);
    for (int k = 0; k < pictures; ++k) {
        // Picture k shows the phase the moon index maps to it: (k + 10) mod 30 thirtieths.
        double p = (((k + 10) % 30) + 0.5) / 30.0;
        DrawMoon(size, 46.0, p, strip.data() + size_t(k) * size * size * 3, size * 3, k == 0 ? mask.data() : nullptr,
                 size, false);
    }
    return WriteBmp(folder + "/moon.bmp", size, size * pictures, 24, strip) &&
           WriteBmp(folder + "/moonmask.bmp", size, size, 8, mask);
}

// The screen saver's preview: 52 pictures of 105 x 105 one below the other, the
// almanac window in miniature on black with its moon going through a month.
bool MakePreviewStrip(const std::string& folder) {
    const int side = 105, frames = 52;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side * frames);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    const int ms = 26;
    std::vector<uint8_t> rgb(size_t(ms) * ms * 3), a(size_t(ms) * ms);
    cairo_surface_t* moon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ms, ms);
    for (int f = 0; f < frames; ++f) {
        cairo_save(cr);
        cairo_translate(cr, 0, f * side);
        // The window drifts a little along its figure eight as the frames go by.
        const double t = 2 * kPi * f / frames;
        const double ox = 9 + 3 * std::sin(t), oy = 17 + 3 * std::sin(2 * t);
        const double w = 84, h = 64;
        cairo_pattern_t* bg = cairo_pattern_create_linear(ox, oy, ox, oy + h);
        cairo_pattern_add_color_stop_rgb(bg, 0, 0.16, 0.22, 0.42);
        cairo_pattern_add_color_stop_rgb(bg, 1, 0.07, 0.09, 0.22);
        cairo_rectangle(cr, ox, oy, w, h);
        cairo_set_source(cr, bg);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(bg);
        cairo_set_source_rgb(cr, 0.55, 0.60, 0.75);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // The picture of the day with its shadow.
        cairo_rectangle(cr, ox + 7, oy + 8, 22, 29);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
        cairo_fill(cr);
        cairo_rectangle(cr, ox + 5, oy + 6, 22, 29);
        cairo_set_source_rgb(cr, 0.93, 0.90, 0.80);
        cairo_fill(cr);
        cairo_rectangle(cr, ox + 7, oy + 8, 18, 14);
        cairo_set_source_rgb(cr, 0.45, 0.65, 0.88);
        cairo_fill(cr);
        cairo_rectangle(cr, ox + 7, oy + 22, 18, 11);
        cairo_set_source_rgb(cr, 0.30, 0.55, 0.28);
        cairo_fill(cr);
        // The day's text and the date block as lines of print.
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.94);
        for (int i = 0; i < 5; ++i) {
            const double len = i == 4 ? 22 : 40 - 5 * Hash(i, f / 13, 3);
            cairo_rectangle(cr, ox + 33, oy + 7 + i * 6, len, 2);
            cairo_fill(cr);
        }
        cairo_set_source_rgb(cr, 0.98, 0.86, 0.50);
        cairo_rectangle(cr, ox + 5, oy + 43, 34, 3);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.75, 0.78, 0.90);
        cairo_rectangle(cr, ox + 5, oy + 50, 26, 2);
        cairo_fill(cr);
        cairo_rectangle(cr, ox + 5, oy + 55, 30, 2);
        cairo_fill(cr);
        // The moon, a little further round its month in every frame.
        // Frame 0 shows a waxing half moon, so a still of the strip shows one.
        DrawMoon(ms, 11.5, std::fmod((f + 13.5) / frames, 1.0), rgb.data(), ms * 3, a.data(), ms, false);
        cairo_surface_flush(moon);
        uint8_t* d = cairo_image_surface_get_data(moon);
        const int st = cairo_image_surface_get_stride(moon);
        for (int y = 0; y < ms; ++y)
            for (int x = 0; x < ms; ++x) {
                const uint8_t* p = &rgb[(size_t(y) * ms + x) * 3];
                uint32_t al = a[size_t(y) * ms + x];
                uint32_t v = al << 24 | (p[0] * al / 255) << 16 | (p[1] * al / 255) << 8 | (p[2] * al / 255);
                std::memcpy(d + y * st + 4 * x, &v, 4);
            }
        cairo_surface_mark_dirty(moon);
        cairo_set_source_surface(cr, moon, ox + w - ms - 4, oy + h - ms - 3);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(moon);
    cairo_destroy(cr);
    bool ok = WriteBmp(folder + "/preview.bmp", side, side * frames, 24, SurfaceRgb(s));
    cairo_surface_destroy(s);
    return ok;
}

// ---- the startup picture and the warning picture --------------------------------

void Stars(cairo_t* cr, int w, int h, int count, int seed) {
    for (int i = 0; i < count; ++i) {
        double x = Hash(i, 1, seed) * w, y = Hash(i, 2, seed) * h * 0.8;
        double r = 0.4 + 1.1 * Hash(i, 3, seed) * Hash(i, 4, seed);
        double a = 0.35 + 0.65 * Hash(i, 5, seed);
        cairo_set_source_rgba(cr, 1, 1, 0.92, a);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

bool MakeStartup(const std::string& folder) {
    const int w = 480, h = 300;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.02, 0.03, 0.12);
    cairo_pattern_add_color_stop_rgb(sky, 0.65, 0.10, 0.14, 0.34);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.32, 0.22, 0.40);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    Stars(cr, w, h, 140, 11);

    // A large waxing gibbous moon with a soft halo.
    cairo_pattern_t* halo = cairo_pattern_create_radial(370, 86, 40, 370, 86, 110);
    cairo_pattern_add_color_stop_rgba(halo, 0, 0.9, 0.9, 1.0, 0.25);
    cairo_pattern_add_color_stop_rgba(halo, 1, 0.9, 0.9, 1.0, 0.0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    {
        const int ms = 110;
        std::vector<uint8_t> rgb(size_t(ms) * ms * 3), a(size_t(ms) * ms);
        DrawMoon(ms, 52, 0.40, rgb.data(), ms * 3, a.data(), ms, false);
        cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ms, ms);
        cairo_surface_flush(m);
        uint8_t* d = cairo_image_surface_get_data(m);
        int st = cairo_image_surface_get_stride(m);
        for (int y = 0; y < ms; ++y)
            for (int x = 0; x < ms; ++x) {
                const uint8_t* p = &rgb[(size_t(y) * ms + x) * 3];
                uint32_t al = a[size_t(y) * ms + x];
                uint32_t v = al << 24 | (p[0] * al / 255) << 16 | (p[1] * al / 255) << 8 | (p[2] * al / 255);
                std::memcpy(d + y * st + 4 * x, &v, 4);
            }
        cairo_surface_mark_dirty(m);
        cairo_set_source_surface(cr, m, 370 - ms / 2, 86 - ms / 2);
        cairo_paint(cr);
        cairo_surface_destroy(m);
    }

    // Rolling hills and a little grove at the bottom.
    auto hills = [&](double base, double amp, double freq, int seed, double r, double g, double b) {
        cairo_move_to(cr, 0, h);
        for (int x = 0; x <= w; x += 4) {
            double y = base - amp * (std::sin(x * freq + seed) * 0.6 + Fbm(x * 0.01, seed, seed) * 0.8);
            cairo_line_to(cr, x, y);
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, r, g, b);
        cairo_fill(cr);
    };
    hills(230, 22, 0.012, 2, 0.10, 0.10, 0.22);
    hills(262, 18, 0.02, 5, 0.05, 0.06, 0.13);
    for (int i = 0; i < 9; ++i) {
        double x = 30 + i * 17 + Hash(i, 9, 4) * 8, top = 214 + Hash(i, 8, 4) * 14;
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x - 7, top + 40);
        cairo_line_to(cr, x + 7, top + 40);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.03, 0.05, 0.09);
        cairo_fill(cr);
    }

    // The title.
    cairo_select_font_face(cr, "Liberation Serif", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 54);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, 28 + (pass ? 0 : 2), 92 + (pass ? 0 : 3));
        if (pass) cairo_set_source_rgb(cr, 0.98, 0.90, 0.62);
        else cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
        cairo_show_text(cr, "Quellary 3");
    }
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 17);
    cairo_set_source_rgb(cr, 0.82, 0.85, 0.95);
    cairo_move_to(cr, 32, 122);
    cairo_show_text(cr, "an almanac for every day of the year");
    cairo_destroy(cr);
    bool ok = WriteBmp(folder + "/startup.bmp", w, h, 24, SurfaceRgb(s));
    cairo_surface_destroy(s);
    return ok;
}

bool MakeDepthWarning(const std::string& folder) {
    const int w = 96, h = 80;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.83, 0.82, 0.78);
    cairo_paint(cr);
    // A monitor showing colour bars that break into coarse steps on the right.
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.28);
    cairo_rectangle(cr, 8, 6, 80, 56);
    cairo_fill(cr);
    cairo_rectangle(cr, 40, 62, 16, 6);
    cairo_fill(cr);
    cairo_rectangle(cr, 28, 68, 40, 5);
    cairo_fill(cr);
    for (int x = 0; x < 72; ++x) {
        double t = x / 71.0;
        double hue = t * 6;
        double r = std::clamp(std::fabs(hue - 3) - 1, 0.0, 1.0), g = std::clamp(2 - std::fabs(hue - 2), 0.0, 1.0),
               b = std::clamp(2 - std::fabs(hue - 4), 0.0, 1.0);
        if (x >= 36) {  // banded: what too few colours do to a picture
            r = std::round(r * 2) / 2;
            g = std::round(g * 2) / 2;
            b = std::round(b * 2) / 2;
        }
        cairo_set_source_rgb(cr, r, g, b);
        cairo_rectangle(cr, 12 + x, 10, 1, 48);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 70, 30);
    cairo_line_to(cr, 82, 52);
    cairo_line_to(cr, 58, 52);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, 69, 36, 2, 9);
    cairo_rectangle(cr, 69, 47, 2, 2);
    cairo_fill(cr);
    cairo_destroy(cr);
    bool ok = WriteBmp(folder + "/depthwarning.bmp", w, h, 24, SurfaceRgb(s));
    cairo_surface_destroy(s);
    return ok;
}

// ---- icons and cursors ------------------------------------------------------------

bool MakeIcon(const std::string& path, int size) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    const double k = size / 64.0;
    cairo_scale(cr, k, k);
    // A night-blue tile with rounded corners, a crescent and a star.
    const double r = 12;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 64 - r - 2, r + 2, r, -kPi / 2, 0);
    cairo_arc(cr, 64 - r - 2, 64 - r - 2, r, 0, kPi / 2);
    cairo_arc(cr, r + 2, 64 - r - 2, r, kPi / 2, kPi);
    cairo_arc(cr, r + 2, r + 2, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
    cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, 64);
    cairo_pattern_add_color_stop_rgb(bg, 0, 0.10, 0.16, 0.42);
    cairo_pattern_add_color_stop_rgb(bg, 1, 0.03, 0.05, 0.18);
    cairo_set_source(cr, bg);
    cairo_fill(cr);
    cairo_pattern_destroy(bg);
    cairo_set_source_rgb(cr, 0.99, 0.90, 0.55);
    cairo_arc(cr, 30, 33, 19, 0, 2 * kPi);
    cairo_arc_negative(cr, 39, 27, 16, 2 * kPi, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    auto star = [&](double cx, double cy, double ro, double ri) {
        for (int i = 0; i < 10; ++i) {
            double a = -kPi / 2 + i * kPi / 5, rr = (i % 2) ? ri : ro;
            if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
            else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
        cairo_close_path(cr);
        cairo_fill(cr);
    };
    cairo_set_source_rgb(cr, 1, 1, 1);
    star(47, 42, 8, 3.4);
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

// Cursors of 32 x 32 with the hot spot in the middle: arrows along the given angles.
bool MakeCursor(const std::string& path, std::vector<double> anglesDegrees) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, 16, 16);
    auto shape = [&]() {
        for (double deg : anglesDegrees) {
            cairo_save(cr);
            cairo_rotate(cr, deg * kPi / 180);
            cairo_move_to(cr, 0, -1.5);
            cairo_line_to(cr, 9, -1.5);
            cairo_line_to(cr, 9, -5);
            cairo_line_to(cr, 15, 0);
            cairo_line_to(cr, 9, 5);
            cairo_line_to(cr, 9, 1.5);
            cairo_line_to(cr, 0, 1.5);
            cairo_close_path(cr);
            cairo_restore(cr);
        }
    };
    shape();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    shape();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

// ---- the unicorn ------------------------------------------------------------------

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

void FillOutlined(cairo_t* cr, Rgb fill, Rgb line, double width) {
    cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, line.r, line.g, line.b);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// One leg from the hip, thigh and shin angles in radians (0 straight down).
void Leg(cairo_t* cr, double hx, double hy, double a1, double a2, double len1, double len2, Rgb coat, Rgb line) {
    double kx = hx + len1 * std::sin(a1), ky = hy + len1 * std::cos(a1);
    double fx = kx + len2 * std::sin(a2), fy = ky + len2 * std::cos(a2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, hx, hy);
        cairo_line_to(cr, kx, ky);
        cairo_line_to(cr, fx, fy);
        if (pass == 0) {
            cairo_set_source_rgb(cr, line.r, line.g, line.b);
            cairo_set_line_width(cr, 6.6);
        } else {
            cairo_set_source_rgb(cr, coat.r, coat.g, coat.b);
            cairo_set_line_width(cr, 4.4);
        }
        cairo_stroke(cr);
    }
    // Hoof.
    Ellipse(cr, fx + 0.6, fy + 0.8, 2.8, 2.0);
    FillOutlined(cr, {0.55, 0.45, 0.62}, line, 0.9);
}

void DrawUnicorn(cairo_t* cr, int frame, int frames) {
    const double t = 2 * kPi * frame / frames;
    const Rgb coat{0.98, 0.97, 1.0}, shade{0.80, 0.80, 0.90}, line{0.30, 0.24, 0.42};
    const Rgb manes[] = {{0.98, 0.42, 0.66}, {0.72, 0.45, 0.95}, {0.40, 0.62, 1.0}, {0.45, 0.88, 0.85}};
    const double bob = -2.2 * std::sin(2 * t);
    cairo_save(cr);
    cairo_translate(cr, 0, bob);

    // Tail: strands waving behind.
    for (int i = 0; i < 4; ++i) {
        double w = std::sin(t * 1 + i * 0.7) * 5;
        cairo_move_to(cr, 34, 44);
        cairo_curve_to(cr, 22, 40 + i * 2 + w * 0.3, 16, 52 + i * 3 + w, 8 + i * 1.5, 62 + i * 2 + w);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgb(cr, line.r, line.g, line.b);
        cairo_set_line_width(cr, 5.0);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, manes[i].r, manes[i].g, manes[i].b);
        cairo_set_line_width(cr, 3.2);
        cairo_stroke(cr);
    }

    // Far legs (shaded), then the body, then the near legs: a rotary gallop.
    auto legAngles = [&](double phase, bool front, double& a1, double& a2) {
        double s = std::sin(t + phase);
        a1 = (front ? 0.15 : -0.05) + 0.55 * s;
        a2 = a1 + (front ? (s < 0 ? 0.9 * -s : 0.1) : (s > 0 ? -0.8 * s : -0.1));
    };
    double a1, a2;
    legAngles(0.6, true, a1, a2);
    Leg(cr, 76, 52, a1, a2, 12, 12, shade, line);
    legAngles(3.4, false, a1, a2);
    Leg(cr, 40, 52, a1, a2, 12, 13, shade, line);

    // Neck and head.
    cairo_move_to(cr, 68, 40);
    cairo_curve_to(cr, 74, 30, 80, 22, 88, 18);
    cairo_line_to(cr, 96, 26);
    cairo_curve_to(cr, 90, 34, 84, 44, 80, 54);
    cairo_close_path(cr);
    FillOutlined(cr, coat, line, 1.4);
    Ellipse(cr, 58, 46, 25, 12.5);
    FillOutlined(cr, coat, line, 1.4);
    Ellipse(cr, 52, 51, 16, 4.5);
    cairo_set_source_rgba(cr, shade.r, shade.g, shade.b, 0.9);
    cairo_fill(cr);
    Ellipse(cr, 96, 24, 10, 6.5, 0.45);
    FillOutlined(cr, coat, line, 1.4);
    // Ear, eye, nostril.
    cairo_move_to(cr, 88, 15);
    cairo_line_to(cr, 90, 8);
    cairo_line_to(cr, 93, 15);
    cairo_close_path(cr);
    FillOutlined(cr, coat, line, 1.1);
    Ellipse(cr, 95, 21, 1.5, 1.8);
    cairo_set_source_rgb(cr, 0.12, 0.08, 0.20);
    cairo_fill(cr);
    Ellipse(cr, 103.5, 28.5, 0.9, 0.9);
    cairo_fill(cr);

    // The horn, golden with a spiral.
    cairo_move_to(cr, 92, 16);
    cairo_line_to(cr, 108, 2);
    cairo_line_to(cr, 97, 19);
    cairo_close_path(cr);
    FillOutlined(cr, {1.0, 0.82, 0.30}, {0.62, 0.42, 0.10}, 1.0);
    cairo_set_source_rgb(cr, 0.75, 0.52, 0.12);
    cairo_set_line_width(cr, 0.8);
    for (int i = 1; i < 4; ++i) {
        double f = i / 4.0;
        cairo_move_to(cr, 92 + (108 - 92) * f, 16 + (2 - 16) * f);
        cairo_line_to(cr, 97 + (108 - 97) * f, 19 + (2 - 19) * f - 1.5);
        cairo_stroke(cr);
    }

    // Mane along the neck.
    for (int i = 0; i < 5; ++i) {
        double f = i / 4.0, w = std::sin(t * 2 + i) * 3;
        double x0 = 86 - f * 16, y0 = 17 + f * 20;
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, x0 - 6, y0 + 1 + w * 0.3, x0 - 10, y0 + 5 + w, x0 - 14, y0 + 9 + w);
        const Rgb& c = manes[i % 4];
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgb(cr, line.r, line.g, line.b);
        cairo_set_line_width(cr, 5.0);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_set_line_width(cr, 3.2);
        cairo_stroke(cr);
    }

    legAngles(3.7, true, a1, a2);
    Leg(cr, 74, 52, a1, a2, 12, 12, coat, line);
    legAngles(0.3, false, a1, a2);
    Leg(cr, 42, 52, a1, a2, 12, 13, coat, line);
    cairo_restore(cr);

    // Sparkles from the horn drifting back.
    for (int i = 0; i < 6; ++i) {
        double life = std::fmod(frame / double(frames) + i / 6.0, 1.0);
        double x = 108 - life * 70 + std::sin(i * 2.1) * 6, y = 4 + life * 18 + std::cos(i * 1.7) * 6 + bob;
        double r = 3.2 * std::sin(kPi * life);
        if (r < 0.6) continue;
        const Rgb c = manes[i % 4];
        cairo_move_to(cr, x - r, y);
        cairo_line_to(cr, x - r * 0.25, y - r * 0.25);
        cairo_line_to(cr, x, y - r);
        cairo_line_to(cr, x + r * 0.25, y - r * 0.25);
        cairo_line_to(cr, x + r, y);
        cairo_line_to(cr, x + r * 0.25, y + r * 0.25);
        cairo_line_to(cr, x, y + r);
        cairo_line_to(cr, x - r * 0.25, y + r * 0.25);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.5 + c.r / 2, 0.5 + c.g / 2, 0.5 + c.b / 2);
        cairo_fill(cr);
    }
}

bool MakeUnicorn(const std::string& path) {
    const int w = 120, h = 96, frames = 12, delayCs = 8;
    // Render every frame first; the palette is shared by all of them.
    std::vector<std::vector<uint32_t>> pixels;
    for (int f = 0; f < frames; ++f) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_translate(cr, 2, 14);
        DrawUnicorn(cr, f, frames);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        std::vector<uint32_t> px(size_t(w) * h);
        const uint8_t* d = cairo_image_surface_get_data(s);
        const int st = cairo_image_surface_get_stride(s);
        for (int y = 0; y < h; ++y) std::memcpy(&px[size_t(y) * w], d + y * st, size_t(w) * 4);
        cairo_surface_destroy(s);
        pixels.push_back(std::move(px));
    }
    // Opaque where coverage is at least half; colours un-premultiplied.
    auto colourOf = [](uint32_t p, bool& opaque) {
        uint32_t a = p >> 24;
        opaque = a >= 128;
        if (!opaque) return Rgb{0, 0, 0};
        return Rgb{double((p >> 16) & 0xFF) * 255 / a, double((p >> 8) & 0xFF) * 255 / a, double(p & 0xFF) * 255 / a};
    };
    // Popularity palette over 4-bit buckets; entry 0 is the transparent colour.
    std::map<int, std::array<double, 4>> buckets;
    for (auto& px : pixels)
        for (uint32_t p : px) {
            bool op;
            Rgb c = colourOf(p, op);
            if (!op) continue;
            int key = (int(std::min(255.0, c.r)) >> 4) << 8 | (int(std::min(255.0, c.g)) >> 4) << 4 |
                      (int(std::min(255.0, c.b)) >> 4);
            auto& b = buckets[key];
            b[0] += c.r;
            b[1] += c.g;
            b[2] += c.b;
            b[3] += 1;
        }
    std::vector<std::array<double, 4>> ranked;
    for (auto& [k, b] : buckets) ranked.push_back(b);
    std::sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a[3] > b[3]; });
    if (ranked.size() > 255) ranked.resize(255);
    GifColorType colours[256];
    // Magenta-green key never drawn by the art, so no opaque pixel shares it.
    colours[0] = {255, 0, 255};
    for (int i = 1; i < 256; ++i) colours[i] = {0, 0, 0};
    for (size_t i = 0; i < ranked.size(); ++i) {
        auto& b = ranked[i];
        colours[i + 1] = {uint8_t(std::min(255.0, b[0] / b[3])), uint8_t(std::min(255.0, b[1] / b[3])),
                          uint8_t(std::min(255.0, b[2] / b[3]))};
        if (colours[i + 1].Red == 255 && colours[i + 1].Green == 0 && colours[i + 1].Blue == 255)
            colours[i + 1].Blue = 254;
    }
    const int used = int(ranked.size()) + 1;

    int err = 0;
    // giflib would create the file readable by its owner only.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    GifFileType* g = EGifOpenFileHandle(fd, &err);
    if (!g) {
        ::close(fd);
        return false;
    }
    EGifSetGifVersion(g, true);
    ColorMapObject* map = GifMakeMapObject(256, colours);
    bool ok = map && EGifPutScreenDesc(g, w, h, 8, 0, map) == GIF_OK;
    // Loop for ever (the player repeats anyway; browsers honour this).
    if (ok) {
        unsigned char loop[3] = {1, 0, 0};
        ok = EGifPutExtensionLeader(g, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
             EGifPutExtensionBlock(g, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(g, 3, loop) == GIF_OK &&
             EGifPutExtensionTrailer(g) == GIF_OK;
    }
    std::vector<GifPixelType> row(static_cast<size_t>(w));
    for (int f = 0; ok && f < frames; ++f) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_BACKGROUND;
        gcb.UserInputFlag = false;
        gcb.DelayTime = delayCs;
        gcb.TransparentColor = 0;
        GifByteType ext[4];
        size_t n = EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, int(n), ext) == GIF_OK &&
             EGifPutImageDesc(g, 0, 0, w, h, false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                bool op;
                Rgb c = colourOf(pixels[size_t(f)][size_t(y) * w + x], op);
                int best = 0;
                if (op) {
                    double bestD = 1e30;
                    for (int i = 1; i < used; ++i) {
                        double dr = c.r - colours[i].Red, dg = c.g - colours[i].Green, db = c.b - colours[i].Blue;
                        double d = dr * dr + dg * dg + db * db;
                        if (d < bestD) {
                            bestD = d;
                            best = i;
                        }
                    }
                }
                row[size_t(x)] = GifPixelType(best);
            }
            ok = EGifPutLine(g, row.data(), w) == GIF_OK;
        }
    }
    GifFreeMapObject(map);
    if (EGifCloseFile(g, &err) != GIF_OK) ok = false;
    return ok;
}

}  // namespace

// Fontconfig keeps its caches until exit; in sanitizer builds that is not a leak of ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

// The desktop's icon theme: hicolor/NxN/apps/quellary3.png below `folder`.
int MakeThemeIcons(const std::string& folder) {
    int failed = 0;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string dir = folder + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (!MakeIcon(dir + "/quellary3.png", size)) {
            std::fprintf(stderr, "quellary-artgen: could not make the %d pixel icon\n", size);
            ++failed;
        }
    }
    return failed ? 1 : 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--theme-icons") return MakeThemeIcons(argv[2]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RESOURCE_FOLDER ANIMATION_FOLDER | --theme-icons FOLDER\n", argv[0]);
        return 2;
    }
    const std::string res = argv[1], anim = argv[2];
    struct Step {
        const char* what;
        bool ok;
    } steps[] = {
        {"moon", MakeMoon(res)},
        {"saver preview", MakePreviewStrip(res)},
        {"startup picture", MakeStartup(res)},
        {"depth warning picture", MakeDepthWarning(res)},
        {"icon", MakeIcon(res + "/quellary.png", 64)},
        {"tray icon", MakeIcon(res + "/tray.png", 32)},
        {"move cursor", MakeCursor(res + "/cursor4000.png", {0, 90, 180, 270})},
        {"diagonal cursor", MakeCursor(res + "/cursor4003.png", {45, 225})},
        {"diagonal cursor", MakeCursor(res + "/cursor4004.png", {135, 315})},
        {"horizontal cursor", MakeCursor(res + "/cursor4005.png", {0, 180})},
        {"vertical cursor", MakeCursor(res + "/cursor4006.png", {90, 270})},
        {"animation", MakeUnicorn(anim + "/Unicorn.GIF")},
    };
    int failed = 0;
    for (const Step& s : steps)
        if (!s.ok) {
            std::fprintf(stderr, "quellary-artgen: could not make the %s\n", s.what);
            ++failed;
        }
    return failed ? 1 : 0;
}
