#include "themes/fractal.h"

#include <fftw3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "config/paths.h"
#include "platform/files.h"
#include "platform/system.h"
#include "themes/texture_image.h"
#include "themes/texture_random.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Measuring a plan for each side once per machine makes a 1024 x 1024 transform
// about twenty times faster than an estimated plan. Two measured plans need not
// be the same plan, and two plans may round differently, so the wisdom that
// picks them is kept in the user's cache and every process takes its plans from
// there: the same parameters then give the same image in every run. Measuring
// happens under a lock on the cache, at the first use of a side, bounded in time.
constexpr double kPlanningLimitSeconds = 3.0;
constexpr size_t kWisdomLimit = size_t(1) << 20;
constexpr const char* kWisdomName = "fftwf.wisdom";

std::string WisdomFolder() {
    std::string cache = q::CacheFolder();
    if (cache.empty()) return {};
    return q::JoinPath(q::JoinPath(cache, kMakerFolderName), kProductFolderName);
}

// The cache's lock, held while wisdom is read, measured and written; released
// when it goes. Not held when the folder cannot be made or another process
// keeps it longer than any planning takes.
class WisdomLock {
public:
    explicit WisdomLock(const std::string& folder) {
        if (folder.empty() || !q::MakeFolders(folder)) return;
        fd_ = ::open(q::JoinPath(folder, "fftwf.wisdom.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) return;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPlanningLimitSeconds + 2);
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (std::chrono::steady_clock::now() > give_up) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~WisdomLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    WisdomLock(const WisdomLock&) = delete;
    WisdomLock& operator=(const WisdomLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

void ImportWisdom(const std::string& path) {
    auto bytes = q::ReadFileBytes(path, kWisdomLimit);
    if (!bytes || bytes->empty()) return;
    std::string text(bytes->begin(), bytes->end());
    fftwf_import_wisdom_from_string(text.c_str());  // a damaged file is ignored
}

bool ExportWisdom(const std::string& path) {
    char* text = fftwf_export_wisdom_to_string();
    if (!text) return false;
    bool ok = q::WriteFileAtomic(path, std::string_view(text));
    fftwf_free(text);
    return ok;
}

// Runs fn(begin, end) over [0, count) in up to four slices, each on a thread of
// its own. Every element is computed alone, so the result is the same however it
// is split; a thread that cannot be started runs its slice here.
template <class Fn>
void InSlices(size_t count, size_t minSlice, Fn fn) {
    const unsigned cores = std::thread::hardware_concurrency();
    const size_t slices = std::min<size_t>(std::clamp<unsigned>(cores, 1, 4), std::max<size_t>(1, count / minSlice));
    if (slices <= 1) return fn(size_t(0), count);
    const size_t per = (count + slices - 1) / slices;
    std::vector<std::thread> threads;
    for (size_t k = 1; k < slices; ++k) {
        const size_t b = std::min(count, k * per), e = std::min(count, (k + 1) * per);
        try {
            threads.emplace_back(fn, b, e);
        } catch (...) {
            fn(b, e);
        }
    }
    fn(size_t(0), std::min(count, per));
    for (std::thread& t : threads) t.join();
}

// The in-place forward plan for an n x n spectrum, made once per process and
// kept; it runs on any array from fftwf_malloc (FractalSpectrum's).
fftwf_plan PlanFor(int n) {
    static std::mutex mutex;  // FFTW's planner is not to be entered twice at once
    // Kept for the run; released at exit, so leak checkers see nothing left behind.
    static struct PlanCache {
        std::map<int, fftwf_plan> byN;
        ~PlanCache() {
            for (auto& [size, p] : byN) fftwf_destroy_plan(p);
        }
    } cache;
    std::map<int, fftwf_plan>& plans = cache.byN;
    std::lock_guard<std::mutex> guard(mutex);
    if (auto it = plans.find(n); it != plans.end()) return it->second;
    const size_t count = size_t(n) * size_t(n);
    auto* scratch = static_cast<fftwf_complex*>(fftwf_malloc(count * sizeof(fftwf_complex)));
    if (!scratch) return nullptr;
    const std::string folder = WisdomFolder();
    const std::string path = folder.empty() ? std::string() : q::JoinPath(folder, kWisdomName);
    fftwf_plan plan = nullptr;
    {
        WisdomLock lock(folder);
        if (!path.empty()) ImportWisdom(path);
        plan = fftwf_plan_dft_2d(n, n, scratch, scratch, FFTW_FORWARD, FFTW_MEASURE | FFTW_WISDOM_ONLY);
        if (!plan && lock.held()) {
            // Nobody measured this side yet: measure it and keep the choice.
            fftwf_set_timelimit(kPlanningLimitSeconds);
            plan = fftwf_plan_dft_2d(n, n, scratch, scratch, FFTW_FORWARD, FFTW_MEASURE);
            fftwf_set_timelimit(FFTW_NO_TIMELIMIT);
            if (plan) ExportWisdom(path);
        }
    }
    // Without a cache to share a measured plan through, an estimated one: slower,
    // but the same in every process.
    if (!plan) plan = fftwf_plan_dft_2d(n, n, scratch, scratch, FFTW_FORWARD, FFTW_ESTIMATE);
    fftwf_free(scratch);
    if (plan) plans[n] = plan;
    return plan;
}
}  // namespace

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
    fftwf_plan plan = PlanFor(n_);
    if (!plan) return false;
    auto* d = reinterpret_cast<fftwf_complex*>(data_);
    fftwf_execute_dft(plan, d, d);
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
    // Amplitude by i*i + j*j, each value computed once, and kept for the next
    // layer of the same side and dimension (the usual case).
    struct Amplitudes {
        int half = -1;
        double expo = 0;
        std::vector<double> values;
    };
    static Amplitudes kept;  // working values of the generator, as its random state
    if (kept.half != half || kept.expo != expo) {
        kept.values.assign(size_t(2) * half * half + 1, std::nan(""));
        kept.half = half;
        kept.expo = expo;
    }
    std::vector<double>& amp = kept.values;
    auto amplitude = [&](int i, int j) {
        size_t k = size_t(i) * i + size_t(j) * j;
        double& a = amp[k];
        if (std::isnan(a)) a = std::pow(double(k), expo);
        return a;
    };

    for (int i = 0; i <= half; ++i) {
        for (int j = 0; j <= half; ++j) {
            int r;
            double rad;
            if (i == 0 && j == 0) {
                r = rnd.draw();
                rad = 0.0;
            } else {
                const double g = rnd.drawThenGauss(r);
                rad = amplitude(i, j) * g;
            }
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
            int r;
            const double g = rnd.drawThenGauss(r);
            double rad = amplitude(i, j) * g;
            double re = rad * cosTab[r], im = rad * sinTab[r];
            s.at(i, n - j) = {float(re), float(im)};
            s.at(n - i, j) = {float(re), float(-im)};
        }
    }
}

std::vector<uint8_t> FractalHeightBytes(FractalSpectrum& s, float power) {
    const size_t count = size_t(s.side()) * size_t(s.side());
    constexpr size_t kSlice = size_t(1) << 16;
    std::complex<float>* d = s.data();
    if (power != 1.0f) {
        const double e = power;
        InSlices(count, kSlice, [d, e](size_t b, size_t end) {
            for (size_t k = b; k < end; ++k) {
                float v = d[k].real();
                if (v > 0.0f) d[k].real(float(std::pow(double(v), e)));
            }
        });
    }
    double lo = DBL_MAX, hi = -DBL_MAX;
    for (size_t k = 0; k < count; ++k) {
        double v = d[k].real();
        if (v < lo) lo = v;
        if (v > hi) hi = v;
    }
    const double mid = (lo + hi) / 2.0, span = (hi - lo) / 2.0;
    std::vector<uint8_t> g(count);
    InSlices(count, kSlice, [d, mid, span, &g](size_t b, size_t end) {
        for (size_t k = b; k < end; ++k) {
            float v = float((d[k].real() - mid) / span);
            d[k].real(v);
            g[k] = uint8_t(TruncClamp((double(v) + 1.0) * 255.0 * 0.5, 0, 255));
        }
    });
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
    InSlices(size_t(h), 64, [&](size_t from, size_t to) {
        for (int y = int(from); y < int(to); ++y) {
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
    });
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
