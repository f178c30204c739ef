#include "themes/fractal.h"

#include <fftw3.h>
#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/system.h"
#include "themes/fractal_plans.h"
#include "themes/texture_image.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;

// The in-place complex-to-real plan for an n x n field, made once per process
// and kept; it runs on any array from fftwf_malloc (FractalSpectrum's). The plan
// is never measured here (two measurements may pick plans that round
// differently): it is the one kept in the program, or else one chosen by rule.
fftwf_plan PlanFor(int n) {
    static std::mutex mutex;  // FFTW's planner is not to be entered twice at once
    // Kept for the run; released at exit, so leak checkers see nothing left behind.
    static struct PlanCache {
        std::map<int, fftwf_plan> byN;
        ~PlanCache() {
            for (auto& [size, p] : byN) fftwf_destroy_plan(p);
        }
    } cache;
    std::lock_guard<std::mutex> guard(mutex);
    if (auto it = cache.byN.find(n); it != cache.byN.end()) return it->second;
    static const bool kept = fftwf_import_wisdom_from_string(FractalPlanWisdom()) != 0;
    const size_t count = size_t(n) * size_t(n / 2 + 1);
    auto* scratch = static_cast<fftwf_complex*>(fftwf_malloc(count * sizeof(fftwf_complex)));
    if (!scratch) return nullptr;
    auto* field = reinterpret_cast<float*>(scratch);
    // The plan kept in the program where this FFTW can use it, else one by rule.
    fftwf_plan plan = kept ? fftwf_plan_dft_c2r_2d(n, n, scratch, field,
                                                   FFTW_MEASURE | FFTW_DESTROY_INPUT | FFTW_WISDOM_ONLY)
                           : nullptr;
    if (!plan) plan = fftwf_plan_dft_c2r_2d(n, n, scratch, field, FFTW_ESTIMATE | FFTW_DESTROY_INPUT);
    fftwf_free(scratch);
    if (plan) cache.byN[n] = plan;
    return plan;
}

// Amplitudes (i^2 + j^2)^expo for 0 <= i, j <= half, row by row as the synthesis
// reads them; kept for the next layers of the same side and dimension.
using Amplitudes = std::vector<double>;
std::shared_ptr<const Amplitudes> AmplitudesFor(int half, double expo) {
    static std::mutex mutex;
    static std::map<std::pair<int, double>, std::shared_ptr<const Amplitudes>> kept;
    const auto key = std::make_pair(half, expo);
    {
        std::lock_guard<std::mutex> guard(mutex);
        if (auto it = kept.find(key); it != kept.end()) return it->second;
    }
    const size_t row = size_t(half) + 1;
    auto a = std::make_shared<Amplitudes>(row * row);
    for (size_t i = 0; i <= size_t(half); ++i)
        for (size_t j = i; j <= size_t(half); ++j) {
            const double v = std::pow(double(i * i + j * j), expo);
            (*a)[i * row + j] = v;
            (*a)[j * row + i] = v;
        }
    std::lock_guard<std::mutex> guard(mutex);
    if (kept.size() >= 4) kept.clear();  // a few dimensions at a time are what themes use
    return kept.emplace(key, std::move(a)).first->second;
}
}  // namespace

int FractalMatrixSide(int32_t matrixSize) {
    int32_t m = std::clamp(matrixSize, 32, 1024);
    int n = 2;
    while (n < m) n *= 2;
    return n;
}

namespace {
// One field of the last side kept between textures: fresh memory of this size
// costs its page faults and their zeroing every time.
struct SpareField {
    std::mutex mutex;
    void* data = nullptr;
    size_t bytes = 0;
    ~SpareField() {
        if (data) fftwf_free(data);
    }
};
SpareField& Spare() {
    static SpareField spare;
    return spare;
}
}  // namespace

FractalSpectrum::FractalSpectrum(int n) : n_(n) {
    if (n < 2 || n > 4096 || (n & (n - 1)) != 0) return;
    const size_t count = size_t(n) * half();  // also the n x (n + 2) floats of the field
    const size_t bytes = count * sizeof(std::complex<float>);
    {
        SpareField& spare = Spare();
        std::lock_guard<std::mutex> guard(spare.mutex);
        if (spare.data && spare.bytes == bytes) {
            data_ = static_cast<std::complex<float>*>(spare.data);
            spare.data = nullptr;
        }
    }
    if (!data_) data_ = static_cast<std::complex<float>*>(fftwf_malloc(bytes));
    if (data_) std::memset(static_cast<void*>(data_), 0, bytes);
}

FractalSpectrum::~FractalSpectrum() {
    if (!data_) return;
    SpareField& spare = Spare();
    std::lock_guard<std::mutex> guard(spare.mutex);
    if (spare.data) fftwf_free(spare.data);
    spare.data = data_;
    spare.bytes = size_t(n_) * half() * sizeof(std::complex<float>);
}

std::complex<float> FractalSpectrum::at(int i, int j) const {
    if (size_t(j) < half()) return stored(i, j);
    return std::conj(stored(i == 0 ? 0 : n_ - i, n_ - j));
}

bool FractalSpectrum::transform() {
    if (!data_) return false;
    fftwf_plan plan = PlanFor(n_);
    if (!plan) return false;
    // FFTW's complex-to-real transform has the kernel exp(+2 pi i ...): on a Hermitian
    // spectrum it gives the height at (N-p, N-q), which value() reads back in place.
    auto* d = reinterpret_cast<fftwf_complex*>(data_);
    fftwf_execute_dft_c2r(plan, d, reinterpret_cast<float*>(d));
    return true;
}

namespace {
// GCC 12 takes the intrinsics' undefined vectors for uninitialised values.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// Elements 0 to count - 1 of a row of the spectrum, eight at a time: each is a
// phase draw and four draws for its normal value, as TextureRandom::drawThenGauss
// gives them, then amp * gauss in polar form (the imaginary part negated where
// asked). The same arithmetic as one at a time, so the same floats.
__attribute__((target("avx512f"))) void DrawRowWide(TextureRandom& rnd, const double* amp, const double* cosTab,
                                                    const double* sinTab, bool negate, std::complex<float>* out,
                                                    int count) {
    constexpr uint32_t a = 22695477u;
    uint32_t ak[6] = {1}, ck[6] = {0};  // k steps: s * ak[k] + ck[k]
    for (int k = 1; k <= 5; ++k) {
        ak[k] = ak[k - 1] * a;
        ck[k] = ck[k - 1] * a + 1u;
    }
    alignas(32) uint32_t laneA[8], laneC[8];  // lane l begins 5 l steps on
    laneA[0] = 1;
    laneC[0] = 0;
    for (int l = 1; l < 8; ++l) {
        laneA[l] = laneA[l - 1] * ak[5];
        laneC[l] = laneC[l - 1] * ak[5] + ck[5];
    }
    const uint32_t a8 = laneA[7] * ak[5], c8 = laneC[7] * ak[5] + ck[5];
    const __m256i vA = _mm256_load_si256(reinterpret_cast<const __m256i*>(laneA)),
                  vC = _mm256_load_si256(reinterpret_cast<const __m256i*>(laneC)), low = _mm256_set1_epi32(0x7FFF);
    __m256i stepA[6], stepC[6];
    for (int k = 1; k <= 5; ++k) {
        stepA[k] = _mm256_set1_epi32(int(ak[k]));
        stepC[k] = _mm256_set1_epi32(int(ck[k]));
    }
#define QUELLARY_DRAW(s, k) \
    _mm256_and_si256(_mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(s, stepA[k]), stepC[k]), 16), low)
    const double gaussAdd = std::sqrt(12.0), gaussFac = 2.0 * gaussAdd / (4.0 * TextureRandom::kArand);
    const __m512d vFac = _mm512_set1_pd(gaussFac), vAdd = _mm512_set1_pd(gaussAdd);
    const __m512i interleave = _mm512_set_epi32(23, 7, 22, 6, 21, 5, 20, 4, 19, 3, 18, 2, 17, 1, 16, 0);
    const __m256 flip = _mm256_set1_ps(negate ? -0.0f : 0.0f);
    uint32_t state = rnd.state();
    int j = 0;
    for (; j + 8 <= count; j += 8) {
        const __m256i s = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_set1_epi32(int(state)), vA), vC);
        state = state * a8 + c8;
        const __m256i r = QUELLARY_DRAW(s, 1);
        const __m256i sum = _mm256_add_epi32(_mm256_add_epi32(QUELLARY_DRAW(s, 2), QUELLARY_DRAW(s, 3)),
                                             _mm256_add_epi32(QUELLARY_DRAW(s, 4), QUELLARY_DRAW(s, 5)));
        const __m512d gauss = _mm512_sub_pd(_mm512_mul_pd(_mm512_cvtepi32_pd(sum), vFac), vAdd);
        const __m512d rad = _mm512_mul_pd(_mm512_loadu_pd(amp + j), gauss);
        const __m256 re = _mm512_cvtpd_ps(_mm512_mul_pd(rad, _mm512_i32gather_pd(r, cosTab, 8)));
        const __m256 im = _mm256_xor_ps(_mm512_cvtpd_ps(_mm512_mul_pd(rad, _mm512_i32gather_pd(r, sinTab, 8))), flip);
        _mm512_storeu_ps(reinterpret_cast<float*>(out + j),
                         _mm512_permutex2var_ps(_mm512_castps256_ps512(re), interleave, _mm512_castps256_ps512(im)));
    }
#undef QUELLARY_DRAW
    rnd.setState(state);
    for (; j < count; ++j) {
        int ph;
        const double rad = amp[j] * rnd.drawThenGauss(ph);
        const float im = float(rad * sinTab[ph]);
        out[j] = {float(rad * cosTab[ph]), negate ? -im : im};
    }
}
#pragma GCC diagnostic pop
}  // namespace

void SynthesizeFractalSpectrum(FractalSpectrum& s, int32_t seed, float dimension) {
    SynthesizeFractalSpectrum(s, TextureState().random, seed, dimension);
}

void SynthesizeFractalSpectrum(FractalSpectrum& s, TextureRandom& rnd, int32_t seed, float dimension) {
    if (!s.ok()) return;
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
    const std::shared_ptr<const Amplitudes> amplitudes = AmplitudesFor(half, expo);
    const size_t row = size_t(half) + 1;

    if (__builtin_cpu_supports("avx512f") && half >= 8) {
        // Row by row in the order of the draws below; (0, 0) takes the phase draw only.
        for (int i = 0; i <= half; ++i) {
            const double* amp = amplitudes->data() + size_t(i) * row;
            std::complex<float>* out = &s.stored(i, 0);
            int j = 0;
            if (i == 0) {
                const int r = rnd.draw();
                out[0] = {float(0.0 * cosTab[r]), float(0.0 * sinTab[r])};
                j = 1;
            }
            DrawRowWide(rnd, amp + j, cosTab, sinTab, false, out + j, half + 1 - j);
            const int i0 = i == 0 ? 0 : n - i;
            s.stored(i0, 0) = std::conj(out[0]);
            s.stored(i0, half) = std::conj(out[half]);
        }
        s.stored(half, 0).imag(0.0f);
        s.stored(0, half).imag(0.0f);
        s.stored(half, half).imag(0.0f);
        for (int i = 1; i < half; ++i)
            DrawRowWide(rnd, amplitudes->data() + size_t(i) * row + 1, cosTab, sinTab, true, &s.stored(n - i, 1),
                        half - 1);
        return;
    }
    // Only columns 0 to N/2 are stored; the elements beyond are the conjugates the
    // symmetry gives, which the draws below would write there.
    for (int i = 0; i <= half; ++i) {
        const double* amp = amplitudes->data() + size_t(i) * row;
        const int i0 = i == 0 ? 0 : n - i;
        for (int j = 0; j <= half; ++j) {
            int r;
            double rad;
            if (i == 0 && j == 0) {
                r = rnd.draw();
                rad = 0.0;
            } else {
                rad = amp[j] * rnd.drawThenGauss(r);
            }
            const float re = float(rad * cosTab[r]), im = float(rad * sinTab[r]);
            s.stored(i, j) = {re, im};
            if (j == 0 || j == half) s.stored(i0, j) = {re, -im};
        }
    }
    s.stored(half, 0).imag(0.0f);
    s.stored(0, half).imag(0.0f);
    s.stored(half, half).imag(0.0f);
    for (int i = 1; i < half; ++i) {
        const double* amp = amplitudes->data() + size_t(i) * row;
        std::complex<float>* mirror = &s.stored(n - i, 0);
        for (int j = 1; j < half; ++j) {
            int r;
            const double rad = amp[j] * rnd.drawThenGauss(r);
            mirror[j] = {float(rad * cosTab[r]), float(-rad * sinTab[r])};
        }
    }
}

namespace {
// Floats in an order of unsigned keys that rises with their value (NaN aside).
inline uint32_t OrderKey(float v) {
    uint32_t b;
    std::memcpy(&b, &v, 4);
    // Negative values turned over, positive ones above them; no branch on the sign.
    return b ^ (uint32_t(int32_t(b) >> 31) | 0x80000000u);
}
inline float FromOrderKey(uint32_t k) {
    const uint32_t b = (k & 0x80000000u) ? (k & 0x7FFFFFFFu) : ~k;
    float v;
    std::memcpy(&v, &b, 4);
    return v;
}

// The steps of the byte levels over the keys: first[L] is the key of the smallest
// value of level L or above (first[256] above every key). The keys from lo to hi
// fall in buckets of 2^shift keys; a bucket's entry holds the level at its start
// (bits 0-7) and the offset of the one step inside it (bits 9 up; 2^shift for
// none), or bit 8 where it holds several, which are then counted one by one.
struct LevelSteps {
    const uint32_t* first;
    std::vector<uint32_t> entry;
    uint32_t lo = 0, hi = 0;
    int shift = 0;

    LevelSteps(const uint32_t* steps, uint32_t keyLo, uint32_t keyHi) : first(steps), lo(keyLo), hi(keyHi) {
        while (((hi - lo) >> shift) >= 65536) ++shift;
        entry.resize(((hi - lo) >> shift) + 1);
        unsigned L = 0;
        for (size_t k = 0; k < entry.size(); ++k) {
            const uint32_t start = lo + (uint32_t(k) << shift);
            while (L < 255 && first[L + 1] <= start) ++L;
            entry[k] = L | (uint32_t(1) << shift) << 9;
        }
        for (unsigned step = 1; step <= 255; ++step) {
            const uint32_t key = first[step];
            if (key <= lo || key > hi) continue;
            const uint32_t d = key - lo, inside = d & ((uint32_t(1) << shift) - 1);
            if (inside == 0) continue;  // at the bucket's start: counted there
            uint32_t& e = entry[d >> shift];
            if ((e >> 9) == (uint32_t(1) << shift)) e = (e & 0xFF) | inside << 9;
            else e |= 0x100;
        }
    }
    uint8_t level(float v) const {
        // A NaN's key may lie outside the buckets: held inside, its byte is 0 below.
        const uint32_t k = std::clamp(OrderKey(v), lo, hi), d = k - lo;
        const uint32_t e = entry[d >> shift];
        unsigned l = (e & 0xFF) + ((d & ((uint32_t(1) << shift) - 1)) >= (e >> 9));
        if (e & 0x100) [[unlikely]] {
            l = e & 0xFF;
            while (k >= first[l + 1]) ++l;
        }
        return uint8_t(v == v ? l : 0u);
    }
};

// The bytes of field row `row` (columns in reverse order) into `out`, in order.
void LevelRow(const LevelSteps& st, const float* row, int n, uint8_t* out) {
    out[0] = st.level(row[0]);
    for (int q = 1; q < n; ++q) out[q] = st.level(row[n - q]);
}
}  // namespace

std::vector<uint8_t> FractalHeightBytes(FractalSpectrum& s, float power) {
    return FractalHeightBytes(s, power, 0, s.side());
}

namespace {
// The smallest and largest value of the field, NaN left out (FLT_MAX and -FLT_MAX
// when every value is NaN); four lanes at a time. minps keeps its second operand
// when the first is NaN, so a NaN never enters.
void FieldExtremes(const FractalSpectrum& s, float& lo, float& hi) {
    const int n = s.side();
    __m128 vlo = _mm_set1_ps(FLT_MAX), vhi = _mm_set1_ps(-FLT_MAX);
    float slo = FLT_MAX, shi = -FLT_MAX;
    for (int p = 0; p < n; ++p) {
        const float* row = s.fieldRow(p);
        int c = 0;
        for (; c + 4 <= n; c += 4) {
            const __m128 v = _mm_loadu_ps(row + c);
            vlo = _mm_min_ps(v, vlo);
            vhi = _mm_max_ps(v, vhi);
        }
        for (; c < n; ++c) {
            const float v = row[c];
            slo = v < slo ? v : slo;
            shi = v > shi ? v : shi;
        }
    }
    alignas(16) float l[4], h[4];
    _mm_store_ps(l, vlo);
    _mm_store_ps(h, vhi);
    for (int k = 0; k < 4; ++k) {
        slo = std::min(slo, l[k]);
        shi = std::max(shi, h[k]);
    }
    lo = slo;
    hi = shi;
}
}  // namespace

std::vector<uint8_t> FractalHeightBytes(FractalSpectrum& s, float power, int rowFrom, int rowTo) {
    std::vector<uint8_t> g(size_t(s.side()) * size_t(s.side()));
    FractalHeightBytesInto(s, power, rowFrom, rowTo, g);
    return g;
}

void FractalHeightBytesInto(FractalSpectrum& s, float power, int rowFrom, int rowTo, std::vector<uint8_t>& g) {
    const int n = s.side();
    const size_t count = size_t(n) * size_t(n);
    g.resize(count);
    if (!s.ok()) return;
    rowFrom = std::clamp(rowFrom, 0, n);
    rowTo = std::clamp(rowTo, rowFrom, n);
    // What the exponent makes of a value: v > 0 is raised to it, the rest stays.
    const double e = power;
    const bool raise = power != 1.0f;
    auto apply = [raise, e](float v) { return raise && v > 0.0f ? float(std::pow(double(v), e)) : v; };
    auto heightAt = [&](int p, int q) { return s.fieldRow(p)[q == 0 ? 0 : n - q]; };
    auto levelFor = [](double mid, double span) {
        return [mid, span](double w) {
            const float v = float((w - mid) / span);
            return uint8_t(TruncClamp((double(v) + 1.0) * 255.0 * 0.5, 0, 255));
        };
    };

    // With no exponent, or a positive finite one, the value after it rises with the
    // value before: the extremes come from the two extreme values, and the byte of a
    // value is a rising step function of it. Each step's smallest value is found
    // once by a search over the ordered floats; an element then only compares.
    const bool rising = !raise || (e > 0 && std::isfinite(e));
    float vLo = FLT_MAX, vHi = -FLT_MAX;
    if (rising) FieldExtremes(s, vLo, vHi);
    const bool any = vLo <= vHi;
    const double lo = any ? double(apply(vLo)) : DBL_MAX, hi = any ? double(apply(vHi)) : -DBL_MAX;
    const double mid = (lo + hi) / 2.0, span = (hi - lo) / 2.0;
    if (!rising || !any || !std::isfinite(mid) || !std::isfinite(span) || !(span > 0)) {
        // Every value on its own, as the steps above would give them.
        double dlo = DBL_MAX, dhi = -DBL_MAX;
        std::vector<float> w(count);
        for (int p = 0; p < n; ++p)
            for (int q = 0; q < n; ++q) {
                const float v = apply(heightAt(p, q));
                w[size_t(p) * n + q] = v;
                if (v < dlo) dlo = v;
                if (v > dhi) dhi = v;
            }
        auto level = levelFor((dlo + dhi) / 2.0, (dhi - dlo) / 2.0);
        for (size_t k = 0; k < count; ++k) g[k] = level(double(w[k]));
        return;
    }
    auto level = levelFor(mid, span);
    const uint32_t kLo = OrderKey(vLo), kHi = OrderKey(vHi);
    uint32_t first[257];  // first[L]: the key of the smallest value of level L or above
    first[0] = 0;
    uint32_t from = kLo;
    for (int L = 1; L <= 256; ++L) {
        uint32_t a = from, z = kHi + 1;  // kHi + 1: no value reaches the level
        if (L <= 255)
            while (a < z) {
                const uint32_t m = a + (z - a) / 2;
                if (level(double(apply(FromOrderKey(m)))) >= L) z = m;
                else a = m + 1;
            }
        first[L] = z;
        from = z;
    }
    const LevelSteps steps(first, kLo, kHi);
    for (int p = rowFrom; p < rowTo; ++p) LevelRow(steps, s.fieldRow(p), n, g.data() + size_t(p) * size_t(n));
}

namespace {
// x / 255 for 0 <= x <= 65025, in 16-bit steps (so the loop below runs on vectors).
inline uint16_t Div255(uint16_t x) { return uint16_t(uint16_t(x + uint16_t(x >> 8) + 1) >> 8); }

// One grid row blended with the next, for grid columns from to to - 1.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void BlendGridRows(const uint8_t* g0, const uint8_t* g1,
                                                                              double fy1, double fy, int from, int to,
                                                                              double* b) {
    for (int a = from; a < to; ++a) b[a] = fy1 * g0[a] + fy * g1[a];
}

// The grid row that image row y of a texture fullHeight rows high reads, and the
// weight of the row after it.
int GridRowOf(int y, int fullHeight, int n, double& fy) {
    const double py = fullHeight > 1 ? double(y) / double(fullHeight - 1) * double(n - 1) : 0.0;
    const int iy = std::clamp(int(std::floor(py)), 0, n - 1);
    fy = py - iy;
    return iy;
}

// Where a pixel reads the grid: columns c0 and c1 (c0 + 1 but at the last), with
// weights w0 and w1, for the window's columns; and, for each run of eight pixels
// that reads at most eight grid columns from `base` on, the columns as offsets
// from it (else base is -1).
struct ColumnMap {
    std::vector<int> c0, c1, base;
    std::vector<double> w0, w1;
    std::vector<int64_t> off0, off1;
};

// The coverage of one pixel from its blended grid row b (0 where the noise is not
// above the middle, which leaves a pixel as it is; at or below it the product
// truncates to 0 or below).
inline int Coverage(const ColumnMap& m, const double* b, int x) {
    const double v = m.w0[x] * b[m.c0[x]] + m.w1[x] * b[m.c1[x]];
    return std::clamp(int((v - 127.0) * 0.0078125 * 255.0), 0, 255);
}

// The coverage of a row, once for each of a pixel's three bytes.
void CoverRow(const ColumnMap& m, const double* b, int cols, uint16_t* cover) {
    for (int x = 0; x < cols; ++x) cover[3 * x] = cover[3 * x + 1] = cover[3 * x + 2] = uint16_t(Coverage(m, b, x));
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"  // the intrinsics' undefined vectors, as above
// The same eight pixels at a time, the grid columns taken from one load by a
// permutation (the same arithmetic, so the same bytes).
__attribute__((target("avx512f,avx512bw,avx512vl"))) void CoverRowWide(const ColumnMap& m, const double* b, int cols,
                                                                       uint16_t* cover) {
    const __m512d mid = _mm512_set1_pd(127.0), scale = _mm512_set1_pd(0.0078125), full = _mm512_set1_pd(255.0);
    const __m256i zero = _mm256_setzero_si256(), top = _mm256_set1_epi32(255);
    const __m512i thrice = _mm512_set_epi16(0, 0, 0, 0, 0, 0, 0, 0, 7, 7, 7, 6, 6, 6, 5, 5, 5, 4, 4, 4, 3, 3, 3, 2, 2,
                                            2, 1, 1, 1, 0, 0, 0);
    int x = 0;
    for (; x + 8 <= cols; x += 8) {
        const int base = m.base[size_t(x / 8)];
        if (base < 0) {
            for (int k = x; k < x + 8; ++k)
                cover[3 * k] = cover[3 * k + 1] = cover[3 * k + 2] = uint16_t(Coverage(m, b, k));
            continue;
        }
        const __m512d g = _mm512_loadu_pd(b + base);
        const __m512d b0 = _mm512_permutexvar_pd(_mm512_loadu_si512(m.off0.data() + x), g);
        const __m512d b1 = _mm512_permutexvar_pd(_mm512_loadu_si512(m.off1.data() + x), g);
        const __m512d v = _mm512_add_pd(_mm512_mul_pd(_mm512_loadu_pd(m.w0.data() + x), b0),
                                        _mm512_mul_pd(_mm512_loadu_pd(m.w1.data() + x), b1));
        const __m512d t = _mm512_mul_pd(_mm512_mul_pd(_mm512_sub_pd(v, mid), scale), full);
        const __m256i a = _mm256_min_epi32(_mm256_max_epi32(_mm512_cvttpd_epi32(t), zero), top);
        const __m512i w = _mm512_castsi128_si512(_mm256_cvtepi32_epi16(a));
        _mm512_mask_storeu_epi16(cover + 3 * x, 0xFFFFFF, _mm512_permutexvar_epi16(thrice, w));
    }
    for (; x < cols; ++x) cover[3 * x] = cover[3 * x + 1] = cover[3 * x + 2] = uint16_t(Coverage(m, b, x));
}
#pragma GCC diagnostic pop

// Per byte: (present * (255 - a)) / 255 + (tint * a) / 255, both truncating. Made
// for AVX2 and AVX-512 as well (the same integer arithmetic, so the same bytes).
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void BlendRow(uint8_t* bytes, const uint16_t* cover,
                                                                           const uint16_t* tint, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const uint16_t a = cover[i];
        const uint16_t keep = uint16_t(uint16_t(bytes[i]) * uint16_t(255 - a));
        bytes[i] = uint8_t(Div255(keep) + Div255(uint16_t(tint[i] * a)));
    }
}
}  // namespace

void PaintFractalLayer(void* lockedDib, const std::vector<uint8_t>& g, int n, uint32_t colour) {
    TextureRows img = TextureRowsOf(lockedDib);
    PaintFractalLayer(lockedDib, g, n, colour, img.width, img.height, 0, 0);
}

void PaintFractalLayer(void* lockedDib, const std::vector<uint8_t>& g, int n, uint32_t colour, int fullWidth,
                       int fullHeight, int left, int top) {
    PaintFractalLayers(lockedDib, {{&g, colour}}, n, fullWidth, fullHeight, left, top);
}

void PaintFractalLayers(void* lockedDib, const std::vector<FractalLayer>& layers, int n, int fullWidth,
                        int fullHeight, int left, int top) {
    TextureRows img = TextureRowsOf(lockedDib);
    if (n < 1 || layers.empty()) return;
    for (const FractalLayer& l : layers)
        if (!l.heights || l.heights->size() < size_t(n) * size_t(n)) return;
    const int side = (std::max(fullWidth, fullHeight) + 1) & ~1;
    // Columns of the window that lie inside the texture.
    const int cols = std::max(0, std::min(img.width, std::min(fullWidth, side) - left));
    ColumnMap map;
    map.c0.resize(size_t(cols));
    map.c1.resize(size_t(cols));
    map.w0.resize(size_t(cols));
    map.w1.resize(size_t(cols));
    for (int x = 0; x < cols; ++x) {
        double px = double(left + x) / double(side - 1) * double(n - 1);
        int ix = std::clamp(int(std::floor(px)), 0, n - 1);
        map.c0[x] = ix;
        map.c1[x] = std::min(ix + 1, n - 1);  // weight 0 at the last column
        map.w1[x] = px - ix;
        map.w0[x] = 1.0 - map.w1[x];
    }
    const bool wide = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
    if (wide) {
        map.off0.resize(size_t(cols));
        map.off1.resize(size_t(cols));
        for (int x = 0; x + 8 <= cols; x += 8) {
            int base = map.c0[x];
            for (int k = x; k < x + 8; ++k) {
                map.off0[k] = map.c0[k] - base;
                map.off1[k] = map.c1[k] - base;
                if (map.c0[k] < base || map.c1[k] - base > 7) base = -1;
            }
            if (base + 8 > n) base = -1;  // the load of eight would run past the grid row
            map.base.push_back(base);
        }
    }
    const int rows = std::max(0, std::min(img.height, fullHeight - top));
    const size_t count = layers.size();
    // The grid columns the window reads.
    const int gridFrom = cols > 0 ? map.c0.front() : 0, gridTo = cols > 0 ? map.c1.back() + 1 : 0;
    TextureSlices(size_t(rows), 64, [&](size_t from, size_t to) {
        // Per layer, one grid row blended with the next; then only across the columns.
        std::vector<double> blend(static_cast<size_t>(n) * count);
        std::vector<const double*> shown;  // the layers with something on the row
        std::vector<unsigned> colours;  // which layer each shown one is
        std::vector<uint16_t> cover(3 * size_t(cols));
        // Each layer's colour repeated over a row, blue, green, red.
        std::vector<std::vector<uint16_t>> tints(count, std::vector<uint16_t>(3 * size_t(cols)));
        for (size_t k = 0; k < count; ++k)
            for (size_t x = 0; x < size_t(cols); ++x) {
                tints[k][3 * x] = uint16_t((layers[k].colour >> 16) & 0xFF);
                tints[k][3 * x + 1] = uint16_t((layers[k].colour >> 8) & 0xFF);
                tints[k][3 * x + 2] = uint16_t(layers[k].colour & 0xFF);
            }
        for (int y = int(from); y < int(to); ++y) {
            double fy;
            const int iy = GridRowOf(top + y, fullHeight, n, fy);
            const double fy1 = 1.0 - fy;
            shown.clear();
            colours.clear();
            for (size_t k = 0; k < count; ++k) {
                const uint8_t* g0 = layers[k].heights->data() + size_t(iy) * n;
                const uint8_t* g1 = layers[k].heights->data() + size_t(std::min(iy + 1, n - 1)) * n;
                double* b = blend.data() + k * size_t(n);
                // The blend of two bytes lies between them: nothing above the middle
                // when neither row has a byte above it.
                unsigned top = 0;
                for (int a = 0; a < n; ++a) top |= unsigned(g0[a] | g1[a]);
                if (top & 0x80) {
                    BlendGridRows(g0, g1, fy1, fy, gridFrom, gridTo, b);
                    shown.push_back(b);
                    colours.push_back(unsigned(k));
                }
            }
            if (shown.empty()) continue;
            uint8_t* const row = img.row(y);
            for (size_t k = 0; k < shown.size(); ++k) {
                const double* b = shown[k];
                // Coverage first (0 where the noise is not above the middle, which
                // leaves a pixel as it is), then the blend over the row's bytes.
                if (wide) CoverRowWide(map, b, cols, cover.data());
                else CoverRow(map, b, cols, cover.data());
                BlendRow(row, cover.data(), tints[colours[k]].data(), 3 * size_t(cols));
            }
        }
    });
}

DibHandle GenerateFractalWindow(const TextureParams& p, int colours, int fullWidth, int fullHeight, int left, int top,
                                int width, int height) {
    if (colours < 2 || colours > 5 || left < 0 || top < 0) return nullptr;
    q::Block image(NewTextureImage(width, height, p.BackColour));
    if (!image) return nullptr;
    const int n = FractalMatrixSide(p.MatrixSize);
    q::Locked<uint8_t> bits(image.get());
    if (!bits) return nullptr;
    // Each layer seeds numbers of its own, so the layers are made side by side, each
    // with its own copy of the generator, and painted in order afterwards.
    const int layers = colours - 1;
    // The height bytes of earlier textures are reused: their memory is warm.
    static std::mutex keptMutex;
    static std::vector<std::vector<uint8_t>> kept;
    std::vector<std::vector<uint8_t>> heights;
    {
        std::lock_guard<std::mutex> guard(keptMutex);
        heights.swap(kept);
    }
    heights.resize(static_cast<size_t>(layers));
    struct GiveBack {
        std::vector<std::vector<uint8_t>>& heights;
        ~GiveBack() {
            std::lock_guard<std::mutex> guard(keptMutex);
            kept.swap(heights);
        }
    } giveBack{heights};
    std::vector<TextureRandom> rnd(static_cast<size_t>(layers));
    std::atomic<bool> failed{false};
    // The grid rows the window reads: only those need their bytes.
    const int shownRows = std::max(0, std::min(height, fullHeight - top));
    int rowFrom = 0, rowTo = 0;
    if (shownRows > 0) {
        double unused;
        rowFrom = GridRowOf(top, fullHeight, n, unused);
        rowTo = std::min(GridRowOf(top + shownRows - 1, fullHeight, n, unused) + 1, n - 1) + 1;
    }
    TextureSlices(size_t(layers), 1, [&](size_t from, size_t to) {
        // One field for this slice's layers: the synthesis writes every element.
        FractalSpectrum s(n);
        if (!s.ok()) {
            failed = true;
            return;
        }
        for (size_t k = from; k < to && !failed; ++k) {
            SynthesizeFractalSpectrum(s, rnd[k], p.SeedValue[k], p.Dimension[k]);
            if (!s.transform()) {
                failed = true;
                return;
            }
            try {
                FractalHeightBytesInto(s, p.Power[k], rowFrom, rowTo, heights[k]);
            } catch (...) {
                failed = true;
            }
        }
    }, 4);
    if (failed) return nullptr;
    std::vector<FractalLayer> painted;
    for (int k = 0; k < layers; ++k) painted.push_back({&heights[size_t(k)], p.ForeColour[size_t(k)]});
    PaintFractalLayers(bits.get(), painted, n, fullWidth, fullHeight, left, top);
    // The program-wide generator ends where the last layer left it.
    TextureState().random = rnd.back();
    return image.release();
}

DibHandle GenerateFractalTexture(const TextureParams& p, int colours) {
    const int64_t w = p.Rect.width(), h = p.Rect.height();
    if (w < 1 || h < 1 || w > kTextureMaxSide || h > kTextureMaxSide) return nullptr;
    return GenerateFractalWindow(p, colours, int(w), int(h), 0, 0, int(w), int(h));
}
