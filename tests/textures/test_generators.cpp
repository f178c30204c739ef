#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/memblock.h"
#include "themes/craters.h"
#include "themes/fractal.h"
#include "themes/perturb.h"
#include "themes/texture_generate.h"
#include "themes/texture_image.h"
#include "themes/texture_random.h"

namespace {

// An independent copy of the generator's random numbers.
struct Lcg {
    uint32_t s;
    int draw() {
        s = s * 22695477u + 1u;
        return int((s >> 16) & 0x7FFF);
    }
    double gauss() {
        double sum = draw() + draw() + draw() + draw();
        return sum * (2.0 * std::sqrt(12.0) / (4.0 * 32767.0)) - std::sqrt(12.0);
    }
};

struct Image {
    int w = 0, h = 0, bits = 0;
    std::vector<uint8_t> bytes;  // whole block
    uint32_t pixel(int x, int y) const {  // 0x00BBGGRR, y = 0 at the top
        size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
        const uint8_t* p = bytes.data() + 40 + size_t(h - 1 - y) * stride + 3 * size_t(x);
        return uint32_t(p[2]) | uint32_t(p[1]) << 8 | uint32_t(p[0]) << 16;
    }
};

Image Take(DibHandle h) {
    Image img;
    if (!h) return img;
    {
        q::Locked<uint8_t> p(h);
        img.bytes.assign(p.get(), p.get() + p.size());
        BitmapInfoHeader hdr;
        std::memcpy(&hdr, p.get(), 40);
        img.w = hdr.biWidth;
        img.h = hdr.biHeight;
        img.bits = hdr.biBitCount;
    }
    MemFree(h);
    return img;
}

TextureParams Params(int type, int w, int h) {
    TextureParams p;
    p.TextureType = type;
    p.SetOutputSize(w, h);
    return p;
}

TEST(TextureGenerators, EveryTypeIsDeterministicAndSized) {
    for (int type = 0; type <= 5; ++type) {
        SCOPED_TRACE(type);
        TextureParams p = Params(type, 67, 41);
        p.MatrixSize = 64;
        p.CreaterCount = 300;
        Image a = Take(GenerateTexture(p));
        ASSERT_EQ(a.w, 67);
        ASSERT_EQ(a.h, 41);
        EXPECT_EQ(a.bits, 24);
        ASSERT_EQ(a.bytes.size(), 40u + 204u * 41u);
        // Something else in between must not change the next result.
        TextureParams other = Params(type, 30, 30);
        other.SeedValue = {1, 2, 3, 4, 5};
        MemFree(GenerateTexture(other));
        Image b = Take(GenerateTexture(p));
        EXPECT_EQ(a.bytes, b.bytes);
        // And the seed matters.
        p.SeedValue[0] += 1;
        Image c = Take(GenerateTexture(p));
        EXPECT_NE(a.bytes, c.bytes);
    }
}

TEST(TextureGenerators, EntryRefusesBadTypesAndSizes) {
    EXPECT_EQ(GenerateTexture(Params(6, 10, 10)), nullptr);
    EXPECT_EQ(GenerateTexture(Params(-1, 10, 10)), nullptr);
    EXPECT_EQ(GenerateTexture(Params(0, 0, 10)), nullptr);
    EXPECT_EQ(GenerateTexture(Params(4, 10, -3)), nullptr);
    EXPECT_EQ(GenerateTexture(Params(5, 100000, 10)), nullptr);
    TextureParams p = Params(0, 10, 10);
    p.Rect = {5, 5, 15, 20};  // only the size counts
    Image img = Take(GenerateTexture(p));
    EXPECT_EQ(img.w, 10);
    EXPECT_EQ(img.h, 15);
}

TEST(Fractal, MatrixSizeRounding) {
    const std::pair<int, int> cases[] = {{64, 64}, {100, 128}, {1000, 1024}, {32, 32}, {33, 64},
                                         {1, 32}, {0, 32},     {-7, 32},     {5000, 1024}};
    for (auto [in, out] : cases) EXPECT_EQ(FractalMatrixSide(in), out) << in;
}

TEST(Fractal, TransformMatchesDirectSum) {
    // A Hermitian spectrum (element (-i, -j) the conjugate of (i, j)), as the
    // synthesis makes: its transform is real.
    const int n = 8;
    FractalSpectrum s(n);
    ASSERT_TRUE(s.ok());
    std::vector<std::complex<double>> in(n * n);
    Lcg r{99};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= n / 2; ++j) {
            const int mi = (n - i) % n, mj = (n - j) % n;
            std::complex<double> v{r.draw() / 16384.0 - 1.0, r.draw() / 16384.0 - 1.0};
            if (mi == i && mj == j) v.imag(0);
            if (mi * n + mj < i * n + j && mj <= n / 2) continue;  // set already as a mirror
            in[i * n + j] = v;
            in[mi * n + mj] = std::conj(v);
        }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= n / 2; ++j) s.stored(i, j) = std::complex<float>(in[i * n + j]);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) ASSERT_EQ(s.at(i, j), std::complex<float>(in[i * n + j])) << i << "," << j;
    ASSERT_TRUE(s.transform());
    const double pi = 3.14159265358979323846;
    for (int p = 0; p < n; ++p)
        for (int q = 0; q < n; ++q) {
            std::complex<double> sum = 0;
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    sum += in[i * n + j] * std::polar(1.0, -2.0 * pi * double(i * p + j * q) / n);
            EXPECT_NEAR(sum.imag(), 0.0, 1e-9);
            EXPECT_NEAR(s.value(p, q), sum.real(), 1e-4) << p << "," << q;
        }
}

// The texture the process test below renders: one layer on a 1024 matrix, whose
// plans two measurements need not agree on.
TextureParams ProcessTestParams() {
    TextureParams p = Params(kTexture2ColourFractal, 96, 64);
    p.MatrixSize = 1024;
    return p;
}

// Run by the test below as a process of its own: writes the texture's bytes to
// $QUELLARY_RENDER_OUT, then a hash of one transformed field (where two plans
// would differ far more often than in a texture's bytes).
TEST(Fractal, RenderInAProcessOfItsOwn) {
    const char* out = std::getenv("QUELLARY_RENDER_OUT");
    if (!out) GTEST_SKIP() << "started by SameBytesInEveryProcess only";
    Image img = Take(GenerateTexture(ProcessTestParams()));
    ASSERT_FALSE(img.bytes.empty());
    FractalSpectrum s(1024);
    SynthesizeFractalSpectrum(s, 4711, 2.5f);
    ASSERT_TRUE(s.transform());
    uint64_t hash = 1469598103934665603ull;
    for (int p = 0; p < 1024; ++p) {
        const auto* b = reinterpret_cast<const uint8_t*>(s.fieldRow(p));
        for (size_t i = 0; i < 1024 * sizeof(float); ++i) hash = (hash ^ b[i]) * 1099511628211ull;
    }
    std::ofstream f(out, std::ios::binary);
    f.write(reinterpret_cast<const char*>(img.bytes.data()), long(img.bytes.size()));
    f.write(reinterpret_cast<const char*>(&hash), sizeof hash);
}

TEST(Fractal, SameBytesInEveryProcess) {
    // No plan is measured or kept anywhere: processes with caches of their own,
    // two at once and one with no cache folder at all, make the same image.
    char tmpl[] = "/tmp/quellary-fractal-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(tmpl);
    auto start = [&](const std::string& name, const std::string& cache) {
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::vector<std::string> env = {"XDG_CACHE_HOME=" + cache, "QUELLARY_RENDER_OUT=" + (dir / name).string()};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "XDG_CACHE_HOME=", 15) && std::strncmp(*e, "QUELLARY_RENDER_OUT=", 20)) env.push_back(*e);
        std::vector<char*> envp, argv = {const_cast<char*>(self.c_str()),
                                         const_cast<char*>("--gtest_filter=Fractal.RenderInAProcessOfItsOwn")};
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        argv.push_back(nullptr);
        pid_t pid = -1;
        EXPECT_EQ(::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
        return pid;
    };
    auto finish = [](pid_t pid) {
        int status = -1;
        return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    auto bytes = [&](const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    pid_t a = start("a", (dir / "cache-a").string()), b = start("b", (dir / "cache-b").string());
    EXPECT_TRUE(finish(a));
    EXPECT_TRUE(finish(b));
    EXPECT_TRUE(finish(start("c", "/nonexistent/cache")));
    const std::vector<char> first = bytes("a");
    EXPECT_GT(first.size(), size_t(96 * 64 * 3));
    EXPECT_EQ(bytes("b"), first);
    EXPECT_EQ(bytes("c"), first);
    EXPECT_FALSE(std::filesystem::exists(dir / "cache-a/Brontvale/Quellary 3/fftwf.wisdom"));
    std::filesystem::remove_all(dir);
}

TEST(Fractal, SynthesisDrawOrderAndFallOff) {
    const int n = 32;
    FractalSpectrum s(n);
    ASSERT_TRUE(s.ok());
    SynthesizeFractalSpectrum(s, 10000, 2.15f);
    EXPECT_EQ(s.at(0, 0), std::complex<float>(0, 0));

    Lcg r{10000};
    r.draw();  // (0, 0): the phase only
    // (0, 1): phase, then four draws of the normal value; amplitude 1.
    int ph = r.draw();
    double rad = r.gauss();
    double phase = ph / 32767.0 * 6.283185307179586;
    EXPECT_FLOAT_EQ(s.at(0, 1).real(), float(rad * std::cos(phase)));
    EXPECT_FLOAT_EQ(s.at(0, 1).imag(), float(rad * std::sin(phase)));
    EXPECT_FLOAT_EQ(s.at(0, n - 1).imag(), -float(rad * std::sin(phase)));

    // (1, 1) comes after the rest of row 0 and (1, 0); H = 0.85 gives (i^2 + j^2)^-0.925.
    for (int k = 0; k < 5 * (n / 2 - 1) + 5; ++k) r.draw();
    ph = r.draw();
    rad = std::pow(2.0, -0.925) * r.gauss();
    phase = ph / 32767.0 * 6.283185307179586;
    EXPECT_NEAR(s.at(1, 1).real(), rad * std::cos(phase), 1e-6);
    EXPECT_NEAR(s.at(n - 1, n - 1).imag(), -rad * std::sin(phase), 1e-6);

    // Nyquist terms are real.
    EXPECT_EQ(s.at(n / 2, 0).imag(), 0.0f);
    EXPECT_EQ(s.at(0, n / 2).imag(), 0.0f);
    EXPECT_EQ(s.at(n / 2, n / 2).imag(), 0.0f);
}

TEST(Fractal, HeightBytesSpanTheRange) {
    FractalSpectrum s(4);
    ASSERT_TRUE(s.ok());
    const float vals[16] = {-3, -1, 0, 1, 4, 9, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    for (int k = 0; k < 16; ++k) s.value(k / 4, k % 4) = vals[k];
    auto g = FractalHeightBytes(s, 1.0f);  // power 1 leaves the values alone
    ASSERT_EQ(g.size(), 16u);
    EXPECT_EQ(g[0], 0);    // lowest
    EXPECT_EQ(g[5], 255);  // highest
    EXPECT_EQ(g[2], uint8_t(((0 - 3.0) / 6.0 + 1.0) * 127.5));

    g = FractalHeightBytes(s, 0.5f);  // v > 0 becomes sqrt(v): 9 -> 3 is the top, -3 stays
    EXPECT_EQ(g[0], 0);
    EXPECT_EQ(g[5], 255);
    EXPECT_EQ(g[4], uint8_t(((2.0 + 3.0) / 3.0 - 1.0 + 1.0) * 127.5));
}

TEST(Fractal, HeightBytesAsEveryValueRaisedAlone) {
    // The levels of positive values are found by comparison with each level's
    // smallest value: the same bytes as raising every value and scaling it.
    const int n = 256;
    FractalSpectrum s(n);
    SynthesizeFractalSpectrum(s, 4711, 2.3f);
    ASSERT_TRUE(s.transform());
    for (float power : {0.75f, 0.5f, 2.0f, 1.0f, -0.5f, 0.0f}) {
        SCOPED_TRACE(power);
        std::vector<float> w(size_t(n) * n);
        double lo = std::numeric_limits<double>::max(), hi = -lo;
        for (int p = 0; p < n; ++p)
            for (int q = 0; q < n; ++q) {
                float v = s.value(p, q);
                if (power != 1.0f && v > 0.0f) v = float(std::pow(double(v), double(power)));
                w[size_t(p) * n + q] = v;
                lo = std::min(lo, double(v));
                hi = std::max(hi, double(v));
            }
        const double mid = (lo + hi) / 2, span = (hi - lo) / 2;
        const std::vector<uint8_t> g = FractalHeightBytes(s, power);
        size_t differ = 0;
        for (size_t k = 0; k < w.size(); ++k) {
            const double v = float((w[k] - mid) / span);
            const double t = (v + 1.0) * 255.0 * 0.5;
            const int want = !(t >= 0) ? 0 : t >= 255 ? 255 : int(t);
            differ += g[k] != want;
        }
        EXPECT_EQ(differ, 0u);
    }
}

// Bilinear over a 2 x 2 grid, computed here from the description.
uint32_t ExpectedGrey(const uint8_t g[4], int x, int y, int side, int h) {
    double px = double(x) / (side - 1), py = h > 1 ? double(y) / (h - 1) : 0;
    int ix = int(px), iy = int(py);
    double fx = px - ix, fy = py - iy;
    auto at = [&](int r, int c) { return (r > 1 || c > 1) ? 0.0 : double(g[r * 2 + c]); };
    double v = (1 - fy) * (1 - fx) * at(iy, ix) + fy * (1 - fx) * at(iy + 1, ix) + fy * fx * at(iy + 1, ix + 1) +
               (1 - fy) * fx * at(iy, ix + 1);
    unsigned a = v > 127 ? unsigned((v - 127.0) * 0.0078125 * 255.0) : 0;
    unsigned c = (255u * a) / 255;
    return c | c << 8 | c << 16;
}

TEST(Fractal, LayerPainterMapsColumnsOverTheEvenSide) {
    const uint8_t grid[4] = {0, 255, 200, 255};
    const std::pair<int, int> sizes[] = {{3, 3}, {4, 2}, {2, 5}, {5, 1}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        q::Block img(NewTextureImage(w, h, 0));
        std::vector<uint8_t> heights(grid, grid + 4);  // exactly N x N: nothing beyond may be read
        {
            q::Locked<uint8_t> p(img.get());
            PaintFractalLayer(p.get(), heights, 2, 0xFFFFFF);
        }
        Image out = Take(img.release());
        int side = (std::max(w, h) + 1) & ~1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) EXPECT_EQ(out.pixel(x, y), ExpectedGrey(grid, x, y, side, h)) << x << "," << y;
    }
}

TEST(Fractal, LayerBlendKeepsThePixelBelowTheMiddle) {
    q::Block img(NewTextureImage(2, 2, 0x204080));
    std::vector<uint8_t> heights = {127, 127, 127, 255};
    {
        q::Locked<uint8_t> p(img.get());
        PaintFractalLayer(p.get(), heights, 2, 0x0000FF);
    }
    Image out = Take(img.release());
    EXPECT_EQ(out.pixel(0, 0), 0x204080u);
    // Full coverage at the bottom right: the layer colour alone.
    EXPECT_EQ(out.pixel(1, 1), 0x0000FFu);
}

TEST(Fractal, LayersOverAWideRowAsEachPixelAlone) {
    // Grids coarser and finer than the image, so runs of pixels read few or many
    // grid columns; two layers, the second over the first, on a background.
    struct Case {
        int n, w, h;
    };
    for (Case c : {Case{16, 61, 23}, Case{64, 40, 29}, Case{8, 100, 7}}) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.w << "x" << c.h);
        Lcg r{uint32_t(c.n * 131 + c.w)};
        std::vector<uint8_t> g1(size_t(c.n) * c.n), g2(g1.size());
        for (uint8_t& v : g1) v = uint8_t(r.draw() >> 7);
        for (uint8_t& v : g2) v = uint8_t(r.draw() >> 7);
        const uint32_t back = 0x336699, col1 = 0x10E0F0, col2 = 0xFF2040;
        q::Block img(NewTextureImage(c.w, c.h, back));
        {
            q::Locked<uint8_t> p(img.get());
            PaintFractalLayers(p.get(), {{&g1, col1}, {&g2, col2}}, c.n, c.w, c.h, 0, 0);
        }
        Image out = Take(img.release());
        const int side = (std::max(c.w, c.h) + 1) & ~1;
        auto cover = [&](const std::vector<uint8_t>& g, int x, int y) {
            const double py = c.h > 1 ? double(y) / (c.h - 1) * (c.n - 1) : 0;
            const int iy = int(py), iy1 = std::min(iy + 1, c.n - 1);
            const double px = double(x) / (side - 1) * (c.n - 1);
            const int ix = int(px), ix1 = std::min(ix + 1, c.n - 1);
            const double fy = py - iy, fx = px - ix;
            auto row = [&](int col) { return (1 - fy) * g[size_t(iy) * c.n + col] + fy * g[size_t(iy1) * c.n + col]; };
            const double v = (1 - fx) * row(ix) + fx * row(ix1);
            return std::clamp(int((v - 127.0) * 0.0078125 * 255.0), 0, 255);
        };
        auto blend = [](uint32_t present, uint32_t tint, int a) {
            uint32_t res = 0;
            for (int shift : {0, 8, 16}) {
                const uint32_t p = (present >> shift) & 0xFF, t = (tint >> shift) & 0xFF;
                res |= ((p * (255 - a)) / 255 + (t * a) / 255) << shift;
            }
            return res;
        };
        int covered = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const int a1 = cover(g1, x, y), a2 = cover(g2, x, y);
                covered += a1 > 0 && a2 > 0;
                ASSERT_EQ(out.pixel(x, y), blend(blend(back, col1, a1), col2, a2)) << x << "," << y;
            }
        EXPECT_GT(covered, 0);
    }
}

TEST(Craters, ShadeTable) {
    auto t = CraterShadeTable();
    EXPECT_EQ(t[52], 128);
    EXPECT_EQ(t[104], 255);
    EXPECT_EQ(t[0], 1);
    // Truncation on both sides of 128: mirror pairs add to 255 except at the ends.
    for (int s = 1; s < 52; ++s) {
        EXPECT_EQ(int(t[52 + s]) + int(t[52 - s]), 255) << s;
        EXPECT_GE(t[52 + s], t[51 + s]) << s;
    }
}

TEST(Craters, ImpactAtACornerUsesOnlyPointsInside) {
    const int w = 10, h = 10;
    std::vector<uint16_t> f(w * h, 40000);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) f[y * w + x] = 20000;
    TextureRandom rnd;
    rnd.seed(1);
    CraterImpact(f.data(), w, h, 0, 0, 5.5, 1.5, rnd);  // R = 5, mean over the 3 x 3 inside
    EXPECT_EQ(f[0], uint16_t(20000 + (std::sqrt(0.5) - 1.0) * std::pow(5.0, 1.5)));
    EXPECT_EQ(f[5], 40000);        // on the rim's outside: weight 1, z = 0
    EXPECT_EQ(f[6 * w + 6], 40000);  // beyond the square
    EXPECT_EQ(rnd.state(), 1u);      // craters draw nothing

    // A small impact at the far corner: mean of the 2 x 2 inside, plus -1..2.
    std::vector<uint16_t> g(w * h, 30000);
    g[w * h - 1] = 30004;
    rnd.seed(7);
    Lcg r{7};
    int d = ((r.draw() >> 8) & 3) - 1;
    CraterImpact(g.data(), w, h, w - 1, h - 1, 2.0, 1.5, rnd);
    EXPECT_EQ(g[w * h - 1], 30001 + d);
    // Below size 1 nothing is drawn and the height is the mean.
    g[0] = 30009;
    CraterImpact(g.data(), w, h, 0, 0, 0.7, 1.5, rnd);
    EXPECT_EQ(g[0], (30009 + 3 * 30000) / 4);
}

TEST(Craters, LastColumnIsShadedLikeTheOneBeforeIt) {
    TextureParams p = Params(4, 23, 17);
    p.CreaterCount = 100;
    p.BackColour = 0x123456;
    p.ForeColour[0] = 0xE0F0FF;
    Image img = Take(GenerateTexture(p));
    ASSERT_EQ(img.w, 23);
    // The last column repeats the slope of the last pair, so it matches column 21
    // and is never left in the back colour.
    for (int y = 0; y < 17; ++y) {
        EXPECT_EQ(img.pixel(22, y), img.pixel(21, y)) << y;
        EXPECT_NE(img.pixel(22, y), 0x123456u) << y;
    }
}

TEST(Perturbation, DefaultCurvesGiveAGreyRamp) {
    auto pal = PerturbationPalette(TextureParams{});
    EXPECT_EQ(pal[0], 0);
    EXPECT_GE(pal[765], 254);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(pal[3 * i], pal[3 * i + 1]);
        EXPECT_EQ(pal[3 * i], pal[3 * i + 2]);
        EXPECT_NEAR(pal[3 * i], i, 3);
        if (i) {
            EXPECT_GE(pal[3 * i], pal[3 * i - 3]);
        }
    }
}

TEST(Perturbation, NoNoiseAndNoBubblesIsPaletteEntry127) {
    TextureParams p = Params(5, 13, 9);
    p.PerturbationPower = 0;
    p.BubbleCount = 0;
    p.ColorRed = {1, 0, 0, 1};  // a palette that is not a ramp
    p.ColorGreen = {0, 1, 0, 0};
    p.ColorBlue = {0.2f, 0.9f, 0.4f, 0.1f};
    auto pal = PerturbationPalette(p);
    uint32_t want = pal[381] | pal[382] << 8 | pal[383] << 16;
    Image img = Take(GenerateTexture(p));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) ASSERT_EQ(img.pixel(x, y), want);
    // Bubbles with no strength change nothing.
    p.BubbleCount = 50;
    p.BubblePower = 0;
    EXPECT_EQ(Take(GenerateTexture(p)).bytes, img.bytes);
}

TEST(Perturbation, BubblesWrapAcrossEdges) {
    const int w = 20, h = 12;
    TextureParams p = Params(5, w, h);
    p.BubbleCount = 1;
    p.BubbleSize = 4;
    p.BubbleShape = kBubbleEllipse;
    for (int seed : {1, 5, 77, 31000}) {
        p.SeedValue[0] = seed;
        auto map = PerturbationBubbleMap(p, w, h);
        ASSERT_EQ(map.size(), size_t(w * h));
        Lcg r{uint32_t(seed)};
        int bx = r.draw() % w, by = r.draw() % h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Offsets -4..3 round the centre, taken round the edges.
                int dx = ((x - bx + w + 4) % w) - 4, dy = ((y - by + h + 4) % h) - 4;
                bool in = dx < 4 && dy < 4 && dx * dx + dy * dy <= 16;
                EXPECT_EQ(map[y * w + x], in ? 1.0f : 0.0f) << seed << ": " << x << "," << y;
            }
    }
    // The size is held to half the smaller side: here 6.
    p.BubbleSize = 64;
    auto big = PerturbationBubbleMap(p, w, h);
    float sum = 0;
    for (float v : big) sum += v;
    int want = 0;
    for (int dy = -6; dy < 6; ++dy)
        for (int dx = -6; dx < 6; ++dx) want += dx * dx + dy * dy <= 36;
    EXPECT_EQ(sum, float(want));
}

// A bubble costs (2 S)^2 cells, so a size from a damaged record would make a
// full-window texture take seconds: it is held to the editor's largest, 64.
TEST(Perturbation, BubbleSizeHeldToTheEditorsRange) {
    const int w = 300, h = 300;
    TextureParams p = Params(5, w, h);
    p.BubbleCount = 1;
    p.BubbleShape = kBubbleEllipse;
    p.BubbleSize = 100;
    auto map = PerturbationBubbleMap(p, w, h);
    float sum = 0;
    for (float v : map) sum += v;
    int want = 0;
    for (int dy = -64; dy < 64; ++dy)
        for (int dx = -64; dx < 64; ++dx) want += dx * dx + dy * dy <= 64 * 64;
    EXPECT_EQ(sum, float(want));
}

TEST(Perturbation, BubbleShapes) {
    TextureParams p = Params(5, 16, 16);
    p.BubbleCount = 1;
    p.BubbleSize = 4;
    p.SeedValue[0] = 3;
    Lcg r{3};
    int bx = r.draw() % 16, by = r.draw() % 16;
    auto at = [&](const std::vector<float>& m, int dx, int dy) { return m[((by + dy) % 16) * 16 + (bx + dx) % 16]; };
    p.BubbleShape = kBubbleFuzzy;
    auto m = PerturbationBubbleMap(p, 16, 16);
    EXPECT_FLOAT_EQ(at(m, 0, 0), 1.0f);
    EXPECT_FLOAT_EQ(at(m, 2, 0), 1.0f / (2.0f * 4 / 16 + 1));
    p.BubbleShape = kBubbleLuminous;
    m = PerturbationBubbleMap(p, 16, 16);
    EXPECT_TRUE(std::isfinite(at(m, 0, 0)));
    EXPECT_GT(at(m, 0, 0), 1e6f);
    EXPECT_FLOAT_EQ(at(m, 0, 2), 1.0f / (16.0f * 4 / 16));
    p.BubbleShape = kBubbleSphere;
    m = PerturbationBubbleMap(p, 16, 16);
    EXPECT_FLOAT_EQ(at(m, 1, 1), 2.0f / 16);
    p.BubbleShape = 9;
    m = PerturbationBubbleMap(p, 16, 16);
    for (float v : m) EXPECT_EQ(v, 0.0f);
    // A side of 1 leaves no room for bubbles.
    EXPECT_EQ(PerturbationBubbleMap(p, 1, 16), std::vector<float>(16, 0.0f));
}

TEST(Perturbation, FractionalOctavesAddTheRemainderOnce) {
    const int32_t seed = 10000;
    float x = 0.37f, y = 1.91f;
    float w1 = float(std::pow(2.0, -0.5)), w2 = 0.5f;
    float want = PerturbNoise(x, y, seed) + PerturbNoise(2 * x, 2 * y, seed) * w1 +
                 PerturbNoise(4 * x, 4 * y, seed) * 0.5f * w2;
    EXPECT_FLOAT_EQ(PerturbFbm(x, y, 1.5f, seed), want);
    EXPECT_FLOAT_EQ(PerturbFbm(x, y, 20.0f, seed), PerturbFbm(x, y, 8.0f, seed));  // out of range: 8
    EXPECT_EQ(PerturbNoise(3.0f, 5.0f, seed), 0.0f);  // lattice points are zero
    EXPECT_NE(PerturbNoise(3.5f, 5.25f, seed), 0.0f);
}

TEST(TextureGenerators, AbsurdValuesStillMakeAnImage) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (int type = 0; type <= 5; ++type) {
        for (float bad : {nan, inf, -inf, 1e30f, -1e30f}) {
            SCOPED_TRACE(testing::Message() << type << " " << bad);
            TextureParams p = Params(type, 33, 21);
            p.Power.fill(bad);
            p.Dimension.fill(bad);
            p.CreaterDepth = bad;
            p.ColorRed.fill(bad);
            p.BubblePower = bad;
            p.PerturbationPower = bad;
            p.BubbleShape = kBubbleLuminous;
            p.CreaterCount = 200;
            Image img = Take(GenerateTexture(p));
            EXPECT_EQ(img.w, 33);
        }
        TextureParams p = Params(type, 16, 9);
        p.MatrixSize = std::numeric_limits<int32_t>::min();
        p.CreaterCount = std::numeric_limits<int32_t>::max();  // held to the cap
        p.BubbleCount = std::numeric_limits<int32_t>::max();
        p.BubbleSize = std::numeric_limits<int32_t>::max();
        p.SeedValue.fill(-1);
        EXPECT_EQ(Take(GenerateTexture(p)).h, 9);
    }
}

}  // namespace

#include "themes/material.h"

namespace {

TEST(TextureMaterial, SquareGeneratedAndCutInTheMiddle) {
    // Fractals and perturbations paint only the middle, craters cut it from the
    // whole square: the same pixels either way.
    for (int type : {int(kTexture3ColourFractal), int(kTexturePerturbation), int(kTextureCraters)}) {
        SCOPED_TRACE(type);
        TextureParams tp;
        tp.TextureType = type;
        tp.MatrixSize = 64;
        tp.CreaterCount = 300;
        TextureParams square = tp;
        square.SetOutputSize(200, 200);
        Image full = Take(GenerateTexture(square));
        ASSERT_EQ(full.w, 200);

        MemHandle material = NewMaterial(0x000000);
        ASSERT_NE(material, nullptr);
        {
            q::Locked<MaterialRecord> m(material);
            m->kind = kMaterialTexture;
            SetMaterialTexture(*m.get(), tp);
        }
        const std::pair<int, int> sizes[] = {{200, 50}, {50, 200}, {77, 200}, {200, 200}};
        for (auto [w, h] : sizes) {
            SCOPED_TRACE(testing::Message() << w << "x" << h);
            Image cut = Take(renderMaterial(material, w, h));
            ASSERT_EQ(cut.w, w);
            ASSERT_EQ(cut.h, h);
            int left = (200 - w) / 2, top = (200 - h) / 2;  // 200 x 50 is cut at top 75
            for (int y = 0; y < h; y += 7)
                for (int x = 0; x < w; x += 5)
                    ASSERT_EQ(cut.pixel(x, y), full.pixel(left + x, top + y)) << x << "," << y;
        }
        FreeMaterial(material);
    }
}

}  // namespace
