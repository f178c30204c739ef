#include "themes/perturb.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "themes/texture_image.h"
#include "themes/texture_random.h"

namespace {

constexpr float kEpsilon = 1.1920929e-07f;

float Clamp01(float v) { return v >= 0.0f ? (v <= 1.0f ? v : 1.0f) : 0.0f; }  // NaN gives 0

const PerturbNoiseTables& NoiseTables(int32_t seed) {
    TextureGeneratorState& st = TextureState();
    PerturbNoiseTables& t = st.noise;
    if (t.made && t.seed == seed) return t;
    TextureRandom& rnd = st.random;
    rnd.seed(seed);
    for (int k = 0; k < 16; ++k) {
        int r = rnd.draw();
        float theta = 6.2831855f * float(r) * (1.0f / 32767.0f);
        t.gx[k] = float(std::sin(double(theta)));
        t.gy[k] = float(std::cos(double(theta)));
    }
    for (int k = 0; k < 16; ++k) t.p[k] = k;
    t.p[16] = 0;
    for (int i = 16; i > 0; i -= 2) {
        int j = rnd.draw() & 15;
        std::swap(t.p[i], t.p[j]);
    }
    for (int k = 0; k < 18; ++k) {
        t.gx[16 + k] = t.gx[k];
        t.gy[16 + k] = t.gy[k];
        t.p[16 + k] = t.p[k];
    }
    t.made = true;
    t.seed = seed;
    return t;
}

const std::array<float, 9>& FbmWeights() {
    TextureGeneratorState& st = TextureState();
    if (!st.fbmWeightsMade) {
        for (int i = 0; i < 9; ++i) st.fbmWeights[i] = float(std::pow(std::pow(2.0, i), -0.5));
        st.fbmWeightsMade = true;
    }
    return st.fbmWeights;
}

inline float Noise(const PerturbNoiseTables& t, float x, float y) {
    float tx = x + 10000.0f, ty = y + 10000.0f;
    float fx = std::trunc(tx), fy = std::trunc(ty);
    int bx0 = int(fx) & 15, bx1 = (bx0 + 1) & 15;
    int by0 = int(fy) & 15, by1 = (by0 + 1) & 15;
    float rx0 = tx - fx, rx1 = rx0 - 1.0f;
    float ry0 = ty - fy, ry1 = ry0 - 1.0f;
    int i = t.p[bx0], j = t.p[bx1];
    int b00 = t.p[i + by0], b10 = t.p[j + by0], b01 = t.p[i + by1], b11 = t.p[j + by1];
    float sx = rx0 * rx0 * (3.0f - 2.0f * rx0);
    float sy = ry0 * ry0 * (3.0f - 2.0f * ry0);
    float u = rx0 * t.gx[b00] + ry0 * t.gy[b00];
    float v = rx1 * t.gy[b10] + ry0 * t.gy[b10];  // the right-hand corners use gy twice
    float a = u + sx * (v - u);
    u = rx0 * t.gx[b01] + ry1 * t.gy[b01];
    v = rx1 * t.gy[b11] + ry1 * t.gy[b11];
    float c = u + sx * (v - u);
    return 1.5f * (a + sy * (c - a));
}

inline float Fbm(const PerturbNoiseTables& t, const std::array<float, 9>& w, float x, float y, float octaves) {
    if (!(octaves >= 0.0f && octaves <= 8.0f)) octaves = 8.0f;
    float value = 0.0f;
    int i = 0;
    while (float(i) < octaves) {
        value += Noise(t, x, y) * w[size_t(i)];
        x *= 2.0f;
        y *= 2.0f;
        ++i;
    }
    float rem = octaves - std::trunc(octaves);
    if (rem > kEpsilon) value += Noise(t, x, y) * rem * w[size_t(i)];
    return value;
}

}  // namespace

float PerturbNoise(float x, float y, int32_t seed) { return Noise(NoiseTables(seed), x, y); }

float PerturbFbm(float x, float y, float octaves, int32_t seed) {
    return Fbm(NoiseTables(seed), FbmWeights(), x, y, octaves);
}

float CatmullRom6(const std::array<float, 6>& k, float t) {
    t = Clamp01(t);
    int span = std::min(2, int(3.0f * t));
    float f = 3.0f * t - float(span);
    float k0 = k[size_t(span)], k1 = k[size_t(span) + 1], k2 = k[size_t(span) + 2], k3 = k[size_t(span) + 3];
    float c3 = -0.5f * k0 + 1.5f * k1 - 1.5f * k2 + 0.5f * k3;
    float c2 = k0 - 2.5f * k1 + 2.0f * k2 - 0.5f * k3;
    float c1 = -0.5f * k0 + 0.5f * k2;
    float c0 = k1;
    return ((c3 * f + c2) * f + c1) * f + c0;
}

std::array<uint8_t, 768> PerturbationPalette(const TextureParams& p) {
    auto knots = [](const std::array<float, 4>& c) {
        float c0 = Clamp01(c[0]), c1 = Clamp01(c[1]), c2 = Clamp01(c[2]), c3 = Clamp01(c[3]);
        return std::array<float, 6>{2 * c0 - c1, c0, c1, c2, c3, 2 * c3 - c2};
    };
    const std::array<float, 6> ch[3] = {knots(p.ColorRed), knots(p.ColorGreen), knots(p.ColorBlue)};
    std::array<uint8_t, 768> pal{};
    for (int i = 0; i < 256; ++i) {
        float t = float(i) / 255.0f;
        for (int c = 0; c < 3; ++c) pal[size_t(3 * i + c)] = uint8_t(TruncClamp(CatmullRom6(ch[c], t) * 255.0f, 0, 255));
    }
    return pal;
}

std::vector<float> PerturbationBubbleMap(const TextureParams& p, int w, int h) {
    const int count = std::clamp(p.BubbleCount, 0, kBubbleCountMax);
    if (count < 1 || w < 1 || h < 1) return {};
    const int S = std::min({std::clamp(p.BubbleSize, 1, kBubbleSizeMax), w / 2, h / 2});
    std::vector<float> map(size_t(w) * h, 0.0f);
    TextureRandom& rnd = TextureState().random;
    rnd.seed(p.SeedValue[0]);
    const float s2 = float(S) * float(S);
    for (int b = 0; b < count; ++b) {
        int bx = rnd.draw() % w + w;
        int by = rnd.draw() % h + h;
        for (int dy = -S; dy < S; ++dy) {
            float* row = map.data() + size_t((by + dy) % h) * w;
            for (int dx = -S; dx < S; ++dx) {
                int d2 = dx * dx + dy * dy;
                if (float(d2) > s2) continue;
                float& cell = row[(bx + dx) % w];
                float fd2 = float(d2);
                switch (p.BubbleShape) {
                case kBubbleEllipse: cell += 1.0f; break;
                case kBubbleFuzzy: cell += 1.0f / (2.0f * fd2 / s2 + 1.0f); break;
                case kBubbleLuminous: cell += d2 == 0 ? kLuminousCentre : 1.0f / (16.0f * fd2 / s2); break;
                case kBubbleSphere: cell = cell + fd2 * (1.0f - cell) / s2; break;
                default: break;
                }
            }
        }
    }
    return map;
}

DibHandle GeneratePerturbationWindow(const TextureParams& p, int fullWidth, int fullHeight, int left, int top,
                                     int width, int height) {
    if (left < 0 || top < 0 || fullWidth < 1 || fullHeight < 1) return nullptr;
    q::Block image(NewTextureImage(width, height, 0));
    if (!image) return nullptr;
    q::Locked<uint8_t> bits(image.get());
    if (!bits) return nullptr;
    TextureRows img = TextureRowsOf(bits.get());
    const int w = fullWidth, h = fullHeight;

    const int32_t matrix = std::clamp(p.MatrixSize, 32, 1024);
    const float octaves = float(matrix - 32) * (1.0f / 992.0f) * 8.0f + kEpsilon;
    const auto pal = PerturbationPalette(p);
    // Bubbles wrap across the edges of the whole texture: their map is made whole.
    const std::vector<float> bubbles = PerturbationBubbleMap(p, w, h);
    const bool useNoise = p.PerturbationPower > kEpsilon;
    const bool useBubbles = p.BubblePower != 0.0f && !bubbles.empty();
    const PerturbNoiseTables* tables = useNoise ? &NoiseTables(p.SeedValue[0]) : nullptr;
    const auto& weights = FbmWeights();
    const int rows = std::max(0, std::min(img.height, h - top)), cols = std::max(0, std::min(img.width, w - left));

    // Every pixel depends on its place alone: rows on the cores the process may use.
    TextureSlices(size_t(rows), 32, [&](size_t from, size_t to) {
        for (int r = int(from); r < int(to); ++r) {
            const int y = top + r;
            const float v = float(y) / float(h);
            uint8_t* px = img.row(r);
            const float* brow = useBubbles ? bubbles.data() + size_t(y) * w : nullptr;
            for (int c = 0; c < cols; ++c, px += 3) {
                const int x = left + c;
                const float u = float(x) / float(w);
                float n = 0.0f, b = 0.0f;
                if (useNoise) n = Fbm(*tables, weights, 16.0f * u, 16.0f * v, octaves) * p.PerturbationPower;
                if (useBubbles) b = 2.0f * p.BubblePower * brow[x] - 1.0f;
                float t = Clamp01((n + b + 1.0f) * 0.5f);
                size_t e = size_t(TruncClamp(t * 255.0f, 0, 255)) * 3;
                px[0] = pal[e + 2];
                px[1] = pal[e + 1];
                px[2] = pal[e];
            }
        }
    });
    return image.release();
}

DibHandle GeneratePerturbationTexture(const TextureParams& p) {
    const int64_t w = p.Rect.width(), h = p.Rect.height();
    if (w < 1 || h < 1 || w > kTextureMaxSide || h > kTextureMaxSide) return nullptr;
    return GeneratePerturbationWindow(p, int(w), int(h), 0, 0, int(w), int(h));
}
