#include "themes/craters.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "themes/texture_image.h"
#include "themes/texture_random.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Integer mean of the heights in the square [cx - q, cx + q] x [cy - q, cy + q]
// that lies inside the field.
int MeanHeight(const uint16_t* f, int w, int h, int cx, int cy, int q) {
    int x0 = std::max(0, cx - q), x1 = std::min(w - 1, cx + q);
    int y0 = std::max(0, cy - q), y1 = std::min(h - 1, cy + q);
    int64_t sum = 0, count = 0;
    for (int y = y0; y <= y1; ++y) {
        const uint16_t* row = f + size_t(y) * w;
        for (int x = x0; x <= x1; ++x) sum += row[x];
        count += x1 - x0 + 1;
    }
    return count ? int(sum / count) : 0;
}

}  // namespace

void CraterImpact(uint16_t* field, int w, int h, int cx, int cy, double g, double depth, TextureRandom& rnd) {
    if (g < 3.0) {
        int avg = MeanHeight(field, w, h, cx, cy, 1);
        int d = 0;
        if (g >= 1.0) d = ((rnd.draw() >> 8) & 3) - 1;
        field[size_t(cy) * w + cx] = uint16_t(std::clamp(avg + d, 0, 65535));
        return;
    }
    int q = g / 3 < 2 ? 2 : int(g / 3);
    int avg = MeanHeight(field, w, h, cx, cy, q);
    int R = std::max(2, int(g));
    const double scale = std::pow(double(R), depth);
    int x0 = std::max(0, cx - R), x1 = std::min(w - 1, cx + R);
    int y0 = std::max(0, cy - R), y1 = std::min(h - 1, cy + R);
    for (int y = y0; y <= y1; ++y) {
        uint16_t* row = field + size_t(y) * w;
        double dy = double(cy - y) / R;
        for (int x = x0; x <= x1; ++x) {
            double dx = double(cx - x) / R;
            double d2 = dx * dx + dy * dy;
            double u = 2.25 * d2;
            double t = std::sqrt(0.5) - std::sqrt(std::fabs(1.0 - u));
            double z = std::max(t, u > 1.0 ? 0.0 : -10.0) * scale;
            if (x == cx && y == cy && std::trunc(z) == 0.0) z = z < 0 ? -1.0 : 1.0;
            double m = std::min(d2, 0.9);
            double wgt = (0.1 / (1.0 - m) - 0.1) * 10.0 / 9.0;
            double v = (avg + z) * (1.0 - wgt) + (row[x] + z) * wgt;
            row[x] = uint16_t(TruncClamp(v, 1000, 64000));
        }
    }
}

std::array<uint8_t, 105> CraterShadeTable() {
    std::array<uint8_t, 105> t{};
    for (int s = -52; s <= 52; ++s) {
        double v = s > 0 ? 128.0 + 127.0 * std::sqrt(std::sin(s * (kPi / 2) / 52))
                         : 128.0 - 127.0 * std::sqrt(std::sin(-s * (kPi / 2) / 52));
        t[size_t(s + 52)] = uint8_t(TruncClamp(v, 0, 255));
    }
    return t;
}

DibHandle GenerateCraterTexture(const TextureParams& p) {
    q::Block image(NewTextureImage(p.Rect.width(), p.Rect.height(), p.BackColour));
    if (!image) return nullptr;
    q::Locked<uint8_t> bits(image.get());
    if (!bits) return nullptr;
    TextureRows img = TextureRowsOf(bits.get());
    const int w = img.width, h = img.height;
    const double A = TextureRandom::kArand;
    TextureRandom& rnd = TextureState().random;
    rnd.seed(p.SeedValue[0]);

    std::vector<uint16_t> field(size_t(w) * h, 32767);
    const int64_t impacts = int64_t(std::clamp(p.CreaterCount, 0, kCraterCountMax)) * 10;
    const double depth = p.CreaterDepth;
    for (int64_t k = 0; k < impacts; ++k) {
        int r1 = rnd.draw(), r2 = rnd.draw(), r3 = rnd.draw();
        int cx = int(r1 / A * (w - 1));
        int cy = int(r2 / A * (h - 1));
        double g = std::sqrt(1.0 / ((1.0 - r3 / A * 0.9999) * kPi));
        CraterImpact(field.data(), w, h, cx, cy, g, depth, rnd);
    }

    const auto shade = CraterShadeTable();
    const unsigned fr = p.ForeColour[0] & 0xFF, fg = (p.ForeColour[0] >> 8) & 0xFF,
                   fb = (p.ForeColour[0] >> 16) & 0xFF;
    for (int y = 0; y < h; ++y) {
        const uint16_t* hr = field.data() + size_t(y) * w;
        uint8_t* px = img.row(y);
        for (int x = 0; x < w; ++x, px += 3) {
            // The last column has no right neighbour: it takes the slope on its left,
            // so it is shaded like the others instead of staying in the back colour.
            const int x0 = x + 1 < w ? x : x - 1;
            int s = x0 < 0 ? 0 : std::clamp(int(hr[x0 + 1]) - int(hr[x0]), -52, 52);
            unsigned a = shade[size_t(s + 52)], na = 255 - a;
            px[0] = uint8_t((a * fb) / 255 + (na * px[0]) / 255);
            px[1] = uint8_t((a * fg) / 255 + (na * px[1]) / 255);
            px[2] = uint8_t((a * fr) / 255 + (na * px[2]) / 255);
        }
    }
    return image.release();
}
