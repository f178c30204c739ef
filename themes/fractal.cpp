#include "themes/fractal.h"

#include <fftw3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "themes/texture_image.h"
#include "themes/texture_random.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

int FractalMatrixSide(int32_t matrixSize) {
    int32_t m = std::clamp(matrixSize, 32, 1024);
    int n = 2;
    while (n < m) n *= 2;
    return n;
}

FractalSpectrum::FractalSpectrum(int n) : n_(n) {
    if (n < 2 || n > 4096) return;
    size_t count = size_t(n) * size_t(n) + 1;
    data_ = static_cast<std::complex<float>*>(fftwf_malloc(count * sizeof(std::complex<float>)));
    if (data_) std::memset(static_cast<void*>(data_), 0, count * sizeof(std::complex<float>));
}

FractalSpectrum::~FractalSpectrum() {
    if (data_) fftwf_free(data_);
}

bool FractalSpectrum::transform() {
    if (!data_) return false;
    auto* d = reinterpret_cast<fftwf_complex*>(data_);
    // FFTW_ESTIMATE leaves the data alone while planning and picks the same plan
    // every time, so the same spectrum always gives the same bits.
    fftwf_plan plan = fftwf_plan_dft_2d(n_, n_, d, d, FFTW_FORWARD, FFTW_ESTIMATE);
    if (!plan) return false;
    fftwf_execute(plan);
    fftwf_destroy_plan(plan);
    return true;
}

void SynthesizeFractalSpectrum(FractalSpectrum& s, int32_t seed, float dimension) {
    TextureRandom& rnd = TextureState().random;
    rnd.seed(seed);
    const int n = s.side();
    const int half = n / 2;
    const double h = 3.0 - double(dimension);
    const double expo = -(h + 1.0) / 2.0;

    // The phase comes from a 15-bit draw: a table of its 32768 possible values.
    struct PhaseTables {
        std::vector<double> c, s;
        PhaseTables() : c(32768), s(32768) {
            for (int r = 0; r < 32768; ++r) {
                double phase = (r / TextureRandom::kArand) * kTwoPi;
                c[r] = std::cos(phase);
                s[r] = std::sin(phase);
            }
        }
    };
    static const PhaseTables phases;
    const double* cosTab = phases.c.data();
    const double* sinTab = phases.s.data();
    // Amplitude by i*i + j*j, each value computed once.
    std::vector<double> amp(size_t(2) * half * half + 1, std::nan(""));
    auto amplitude = [&](int i, int j) {
        size_t k = size_t(i) * i + size_t(j) * j;
        double& a = amp[k];
        if (std::isnan(a)) a = std::pow(double(k), expo);
        return a;
    };

    for (int i = 0; i <= half; ++i) {
        for (int j = 0; j <= half; ++j) {
            int r = rnd.draw();
            double rad = (i == 0 && j == 0) ? 0.0 : amplitude(i, j) * rnd.gauss();
            double re = rad * cosTab[r], im = rad * sinTab[r];
            s.at(i, j) = {float(re), float(im)};
            int i0 = i == 0 ? 0 : n - i, j0 = j == 0 ? 0 : n - j;
            s.at(i0, j0) = {float(re), float(-im)};
        }
    }
    s.at(half, 0).imag(0.0f);
    s.at(0, half).imag(0.0f);
    s.at(half, half).imag(0.0f);
    for (int i = 1; i < half; ++i) {
        for (int j = 1; j < half; ++j) {
            int r = rnd.draw();
            double rad = amplitude(i, j) * rnd.gauss();
            double re = rad * cosTab[r], im = rad * sinTab[r];
            s.at(i, n - j) = {float(re), float(im)};
            s.at(n - i, j) = {float(re), float(-im)};
        }
    }
}

std::vector<uint8_t> FractalHeightBytes(FractalSpectrum& s, float power) {
    const size_t count = size_t(s.side()) * size_t(s.side());
    std::complex<float>* d = s.data();
    if (power != 1.0f) {
        const double e = power;
        for (size_t k = 0; k < count; ++k) {
            float v = d[k].real();
            if (v > 0.0f) d[k].real(float(std::pow(double(v), e)));
        }
    }
    double lo = DBL_MAX, hi = -DBL_MAX;
    for (size_t k = 0; k < count; ++k) {
        double v = d[k].real();
        if (v < lo) lo = v;
        if (v > hi) hi = v;
    }
    const double mid = (lo + hi) / 2.0, span = (hi - lo) / 2.0;
    std::vector<uint8_t> g(count);
    for (size_t k = 0; k < count; ++k) {
        float v = float((d[k].real() - mid) / span);
        d[k].real(v);
        g[k] = uint8_t(TruncClamp((double(v) + 1.0) * 255.0 * 0.5, 0, 255));
    }
    return g;
}

void PaintFractalLayer(void* lockedDib, const std::vector<uint8_t>& g, int n, uint32_t colour) {
    TextureRows img = TextureRowsOf(lockedDib);
    const int w = img.width, h = img.height;
    const int side = (std::max(w, h) + 1) & ~1;
    const int cols = std::min(w, side);
    std::vector<int> ix0(cols), ix1(cols);
    std::vector<double> fx(cols), fx1(cols);
    for (int x = 0; x < cols; ++x) {
        double px = double(x) / double(side - 1) * double(n - 1);
        int ix = std::clamp(int(std::floor(px)), 0, n - 1);
        ix0[x] = ix;
        ix1[x] = std::min(ix + 1, n - 1);  // weight 0 at the last column
        fx[x] = px - ix;
        fx1[x] = 1.0 - fx[x];
    }
    const unsigned cr = colour & 0xFF, cg = (colour >> 8) & 0xFF, cb = (colour >> 16) & 0xFF;
    for (int y = 0; y < h; ++y) {
        double py = h > 1 ? double(y) / double(h - 1) * double(n - 1) : 0.0;
        int iy = std::clamp(int(std::floor(py)), 0, n - 1);
        double fy = py - iy, fy1 = 1.0 - fy;
        const uint8_t* g0 = g.data() + size_t(iy) * n;
        const uint8_t* g1 = g.data() + size_t(std::min(iy + 1, n - 1)) * n;
        uint8_t* px = img.row(y);
        for (int x = 0; x < cols; ++x, px += 3) {
            int a0 = ix0[x], a1 = ix1[x];
            double v = fy1 * fx1[x] * g0[a0] + fy * fx1[x] * g1[a0] + fy * fx[x] * g1[a1] + fy1 * fx[x] * g0[a1];
            if (!(v > 127.0)) continue;  // coverage 0 leaves the pixel as it is
            unsigned a = std::min(255u, unsigned((v - 127.0) * 0.0078125 * 255.0));
            unsigned na = 255 - a;
            px[0] = uint8_t((px[0] * na) / 255 + (cb * a) / 255);
            px[1] = uint8_t((px[1] * na) / 255 + (cg * a) / 255);
            px[2] = uint8_t((px[2] * na) / 255 + (cr * a) / 255);
        }
    }
}

DibHandle GenerateFractalTexture(const TextureParams& p, int colours) {
    if (colours < 2 || colours > 5) return nullptr;
    q::Block image(NewTextureImage(p.Rect.width(), p.Rect.height(), p.BackColour));
    if (!image) return nullptr;
    const int n = FractalMatrixSide(p.MatrixSize);
    q::Locked<uint8_t> bits(image.get());
    if (!bits) return nullptr;
    for (int k = 0; k < colours - 1; ++k) {
        FractalSpectrum s(n);
        if (!s.ok()) return nullptr;
        SynthesizeFractalSpectrum(s, p.SeedValue[k], p.Dimension[k]);
        if (!s.transform()) return nullptr;
        std::vector<uint8_t> heights = FractalHeightBytes(s, p.Power[k]);
        PaintFractalLayer(bits.get(), heights, n, p.ForeColour[k]);
    }
    return image.release();
}
