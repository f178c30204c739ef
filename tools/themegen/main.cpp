// quellary-themegen OUTDIR: writes OUTDIR/quellary.mtx (the primary tile group,
// not modifiable) with tiles drawn here, and OUTDIR/Themes/ with default.theme and
// a small gallery showing each kind of material.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "imaging/dib.h"
#include "platform/files.h"
#include "themes/material.h"
#include "themes/theme.h"
#include "themes/tilegroup.h"

namespace {

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) {
    t = std::fmin(std::fmax(t, 0.0), 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Scale(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
double Rand01(uint32_t x, uint32_t y, uint32_t seed) { return (Hash(x, y, seed) & 0xFFFFFF) / double(0xFFFFFF); }

// Value noise that wraps every `cells` lattice cells, so a tile of w pixels
// with w / cells pixels per cell repeats without a seam.
double WrapNoise(double u, double v, int cells, uint32_t seed) {
    double x = u * cells, y = v * cells;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    double fx = x - x0, fy = y - y0;
    auto at = [&](int i, int j) {
        return Rand01(uint32_t(((i % cells) + cells) % cells), uint32_t(((j % cells) + cells) % cells), seed);
    };
    auto s = [](double t) { return t * t * (3 - 2 * t); };
    double a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    double sx = s(fx), sy = s(fy);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}
double Fractal(double u, double v, int cells, uint32_t seed, int octaves = 4) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * WrapNoise(u, v, cells << o, seed + o);
        norm += amp;
        amp *= 0.5;
    }
    return sum / norm;
}

DibHandle Tile(int w, int h, const std::function<Rgb(int, int)>& colour) {
    DibHandle dib = CreateDib(w, h, nullptr, 24);
    q::Locked<BitmapInfoHeader> hdr(dib);
    if (!hdr) return MemFree(dib);
    size_t stride = DibStride(w, 24);
    uint8_t* bits = DibBits(hdr.get());
    for (int y = 0; y < h; ++y) {
        uint8_t* row = bits + stride * size_t(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            Rgb c = colour(x, y);
            auto ch = [](double v) { return uint8_t(std::lround(std::fmin(std::fmax(v, 0.0), 1.0) * 255)); };
            row[3 * x] = ch(c.b);
            row[3 * x + 1] = ch(c.g);
            row[3 * x + 2] = ch(c.r);
        }
    }
    return dib;
}

DibHandle Brick() {
    const int w = 128, h = 64, bw = 64, bh = 32, mortar = 3;
    return Tile(w, h, [=](int x, int y) {
        int row = y / bh;
        int xs = (x + (row % 2) * (bw / 2)) % w;
        int col = xs / bw;
        int bx = xs % bw, by = y % bh;
        double grain = Fractal(x / double(w), y / double(h), 8, 11, 3);
        // Dark, recessed joints: light mortar would cut through light letters.
        if (bx < mortar || by < mortar) return Mix({0.30, 0.26, 0.23}, {0.24, 0.21, 0.19}, grain);
        double tone = Rand01(uint32_t(col), uint32_t(row), 5);
        Rgb base = Mix({0.55, 0.22, 0.15}, {0.68, 0.33, 0.22}, tone);
        // Edges of each brick a little darker.
        double edge = std::fmin(std::fmin(bx - mortar, bw - 1 - bx), std::fmin(by - mortar, bh - 1 - by));
        double shade = 0.85 + 0.15 * std::fmin(edge / 4.0, 1.0);
        return Scale(Mix(base, {0.40, 0.17, 0.12}, grain * 0.6), shade);
    });
}

DibHandle Marble() {
    const int n = 128;
    return Tile(n, n, [=](int x, int y) {
        double u = x / double(n), v = y / double(n);
        double turb = Fractal(u, v, 4, 21, 5);
        double vein = std::fabs(std::sin(2 * M_PI * (u + v + 2.2 * turb)));
        double t = std::pow(vein, 0.35);
        return Mix({0.46, 0.47, 0.52}, {0.93, 0.91, 0.86}, t);
    });
}

DibHandle Parquet() {
    const int n = 96, cell = 48, plank = 12;
    return Tile(n, n, [=](int x, int y) {
        int cx = x / cell, cy = y / cell;
        bool across = (cx + cy) % 2 == 0;
        int along = across ? x : y, side = across ? y % cell : x % cell;
        int p = side / plank;
        double grain = std::sin(2 * M_PI * (along / 24.0 + 0.8 * Fractal(x / double(n), y / double(n), 6, 31 + p, 3)));
        double tone = Rand01(uint32_t(p + 4 * cx), uint32_t(cy), 9);
        Rgb wood = Mix({0.47, 0.30, 0.16}, {0.62, 0.42, 0.24}, tone);
        wood = Mix(wood, {0.36, 0.22, 0.11}, 0.25 + 0.25 * grain);
        if (side % plank == 0) wood = Scale(wood, 0.65);
        return wood;
    });
}

DibHandle Waves() {
    const int w = 128, h = 64;
    return Tile(w, h, [=](int x, int y) {
        double phase = y / double(h) * 2 + 0.12 * std::sin(2 * M_PI * x / w) + 0.05 * std::sin(2 * M_PI * 3 * x / w);
        double t = 0.5 + 0.5 * std::sin(2 * M_PI * phase);
        return Mix({0.07, 0.20, 0.36}, {0.30, 0.56, 0.70}, t * t);
    });
}

DibHandle Gingham() {
    const int n = 64;
    return Tile(n, n, [=](int x, int y) {
        bool sx = (x / 16) % 2 == 0, sy = (y / 16) % 2 == 0;
        double weave = 0.04 * ((x + y) % 2);
        Rgb light{0.95, 0.93, 0.88}, mid{0.74, 0.42, 0.45}, dark{0.55, 0.20, 0.25};
        Rgb c = sx && sy ? dark : (sx || sy ? mid : light);
        return Scale(c, 1.0 - weave);
    });
}

DibHandle Dots() {
    const int n = 64;
    return Tile(n, n, [=](int x, int y) {
        auto dist = [&](double px, double py) {
            double dx = std::fabs(x + 0.5 - px), dy = std::fabs(y + 0.5 - py);
            dx = std::fmin(dx, n - dx);
            dy = std::fmin(dy, n - dy);
            return std::sqrt(dx * dx + dy * dy);
        };
        double d = std::fmin(dist(16, 16), dist(48, 48));
        double dot = std::fmin(std::fmax(9.0 - d, 0.0), 1.0);
        Rgb bg = Mix({0.16, 0.14, 0.30}, {0.22, 0.19, 0.38}, Fractal(x / double(n), y / double(n), 4, 41, 3));
        return Mix(bg, {0.96, 0.83, 0.45}, dot);
    });
}

// Cobbles: the distance to the nearest of a few points per cell, wrapped.
DibHandle Cobbles() {
    const int n = 128, cells = 4, size = n / cells;
    return Tile(n, n, [=](int x, int y) {
        double best = 1e9, second = 1e9;
        uint32_t owner = 0;
        int cx = x / size, cy = y / size;
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) {
                int gx = cx + i, gy = cy + j;
                uint32_t wx = uint32_t((gx % cells + cells) % cells), wy = uint32_t((gy % cells + cells) % cells);
                double px = (gx + 0.2 + 0.6 * Rand01(wx, wy, 51)) * size;
                double py = (gy + 0.2 + 0.6 * Rand01(wx, wy, 52)) * size;
                double d = std::hypot(x + 0.5 - px, y + 0.5 - py);
                if (d < best) {
                    second = best;
                    best = d;
                    owner = wx * 7 + wy;
                } else if (d < second) {
                    second = d;
                }
            }
        double gap = second - best;
        double tone = Rand01(owner, 3, 61);
        Rgb stone = Mix({0.42, 0.40, 0.37}, {0.62, 0.59, 0.53}, tone);
        stone = Scale(stone, 0.88 + 0.12 * Fractal(x / double(n), y / double(n), 8, 71, 3));
        if (gap < 3) return Mix({0.18, 0.17, 0.16}, stone, gap / 3);
        return stone;
    });
}

void SetStyle(TextStyle& s, const char* face, int32_t size, uint32_t text, uint32_t outline, int32_t bold) {
    std::memset(&s, 0, sizeof s);
    std::strncpy(s.fontFace, face, sizeof s.fontFace - 1);
    s.justification = kJustifyCentre;
    s.fontSize = size;
    s.textColour = text;
    s.outlineColour = outline;
    s.outline = 0;
    s.backgroundColour = 0x404040;
    s.bold = bold;
}

struct Look {
    const char* file;
    int32_t kind;
    uint32_t simple, start, end;
    int32_t type, rotation, cx, cy, tileIndex;
    uint32_t frame, shadow;
    uint32_t text = 0xFFFFFF, dateText = 0xFFFFFF;
};

bool WriteTheme(const std::string& folder, const Look& look) {
    ThemeRecord t;
    if (!MakeBuiltInTheme(t)) return false;
    std::string name = std::string(look.file) + ".theme";
    std::memset(t.name, 0, sizeof t.name);
    std::strncpy(t.name, name.c_str(), sizeof t.name - 1);
    t.frameColour = look.frame;
    t.shadowColour = look.shadow;
    t.shadowOpacity = 160;
    t.frameSize = 1;
    SetStyle(t.observanceStyle, "Arial", kObservanceFontSize, look.text, 0x404040, 0);
    SetStyle(t.dateStyle, "Arial", kDateFontSize, look.dateText, 0x404040, 0);
    {
        q::Locked<MaterialRecord> m(t.material);
        // No tile path: a delivered theme takes its tile from the user's current group.
        MemFree(m->tile.image);
        std::memset(&m->tile, 0, sizeof m->tile);
        m->tile.index = look.tileIndex;
        m->kind = look.kind;
        m->simpleColour = look.simple;
        m->startColour = look.start;
        m->endColour = look.end;
        m->gradientType = look.type;
        m->rotation = look.rotation;
        m->centreX = look.cx;
        m->centreY = look.cy;
    }
    bool ok = saveTheme(q::JoinPath(folder, name), t);
    FreeTheme(t);
    return ok;
}

uint32_t BuildTime() {
    // Reproducible builds pass the time of the sources.
    if (const char* e = std::getenv("SOURCE_DATE_EPOCH")) return uint32_t(std::strtoul(e, nullptr, 10));
    return LocalTimeStamp();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quellary-themegen OUTDIR\n");
        return 2;
    }
    std::string out = argv[1];
    std::string themes = q::JoinPath(out, "Themes");
    if (!q::MakeFolders(themes)) {
        std::fprintf(stderr, "quellary-themegen: cannot make %s\n", themes.c_str());
        return 1;
    }

    std::vector<q::Block> tiles;
    tiles.emplace_back(BuiltInTile());
    for (DibHandle (*make)() : {Brick, Marble, Parquet, Waves, Gingham, Dots, Cobbles}) tiles.emplace_back(make());
    std::vector<MemHandle> handles;
    for (auto& t : tiles) {
        if (!t) {
            std::fprintf(stderr, "quellary-themegen: out of memory\n");
            return 1;
        }
        handles.push_back(t.get());
    }
    auto group = TileGroupFileBytes(handles, BuildTime(), "Brontvale", "Brontvale", 0);
    if (!q::WriteFileAtomic(q::JoinPath(out, kPrimaryTileGroup), group)) {
        std::fprintf(stderr, "quellary-themegen: cannot write the tile group\n");
        return 1;
    }

    const Look looks[] = {
        // file, kind, simple, start, end, type, rotation, cx, cy, tile, frame, shadow
        {"default", kMaterialGradient, 0x185641, 0x402412, 0x8A6A3C, kGradientLinear, 60, 0, 0, 0, 0x202020, 0x000000},
        {"Simple", kMaterialSimple, 0x185641, 0, 0xFFFFFF, 0, 0, 0, 0, 0, 0x000000, 0x808080},
        {"Gradient Linear", kMaterialGradient, 0, 0x5A1E0B, 0x1E5C9A, kGradientLinear, 90, 0, 0, 0, 0x202020, 0x101010},
        {"Gradient Elliptical", kMaterialGradient, 0, 0x3A6090, 0x201008, kGradientElliptical, 0, -20, -25, 0, 0x000000,
         0x000000},
        {"Gradient Rectangular", kMaterialGradient, 0, 0x3C6E2E, 0x0C1A0A, kGradientRectangular, 0, 0, 0, 0, 0x000000,
         0x000000},
        {"Gradient Conical", kMaterialGradient, 0, 0x502814, 0x8C6C40, kGradientConical, 30, 10, 10, 0, 0x000000,
         0x202020},
        {"Tile", kMaterialTile, 0, 0, 0xFFFFFF, 0, 0, 0, 0, 1, 0x101010, 0x000000},
        // Black ground, yellow day's text and white date: far beyond 7:1, nothing behind the letters.
        {"High Contrast", kMaterialSimple, 0x000000, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFF, 0x000000, 0x00FFFF, 0xFFFFFF},
    };
    for (const Look& l : looks) {
        if (!WriteTheme(themes, l)) {
            std::fprintf(stderr, "quellary-themegen: cannot write %s.theme\n", l.file);
            return 1;
        }
    }
    return 0;
}
