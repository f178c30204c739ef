// What users wait for, measured side by side in one run, each against its anchor,
// with every goal printed as met or not at the end:
//  - start to the first whole paint, offscreen (the program's own mark) and under
//    Xvfb (what the screen shows, by quellary-firstframe), with the default theme
//    (an empty cache, as at a first start, and its background kept, as every day
//    after) and two texture themes (Marble with its background kept in the cache
//    from an earlier run, Northern Lights with an empty cache),
//    against a one-label Qt program; on Xvfb also with a session bus of the run's
//    own, as on a desktop (with no bus both sides pay for looking one up), and with
//    that bus's accessibility registry running and screen reading on;
//  - idle CPU over 60 s with the animation and without it, against
//    `xclock -update 1` (scripts/idle-cost; --no-idle leaves it out, --no-start
//    the start-up rows);
//  - the 5-colour fractal at 1920 x 1080 with MatrixSize 1024 as a background
//    asks for it, against four 1024 x 1024 complex transforms on FFTW's own
//    measured plan (each side makes a 1024 x 1024 field per layer; ours is real);
//  - 48 MB and 201 MB 24-bit BMP decodes after 2 s idle and back to back,
//    against the same decode on small pages faulted in (both make the same image);
//  - PNG from 1024^2 to 8192^2 against libpng alone into the same 24-bit block;
//  - raw 24-bit TGA against the BMP of the same picture.
// The in-process timings run on one core (the first the process may use); the
// programs started for start-up and idle get the process's whole CPU set back.
#include <benchmark/benchmark.h>

#include <fftw3.h>
#include <png.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "codecs/common/codec_exports.h"
#include "platform/bytes.h"
#include "platform/memblock.h"
#include "themes/fractal.h"
#include "themes/texture_generate.h"

CODEC_DECLARE_EXPORTS(BMP)
CODEC_DECLARE_EXPORTS(TGA)
CODEC_DECLARE_EXPORTS(PNG)

namespace {

using bench::TempFile;

size_t RowBytes(int side) { return size_t(side) * 3; }

// Picture-like content, blue, green, red, rows from the bottom: runs of equal
// pixels with a little noise, so PNG compresses it as it would a photograph.
std::vector<uint8_t> Pixels(int side) {
    std::vector<uint8_t> px(RowBytes(side) * size_t(side));
    uint32_t seed = 12345;
    for (size_t i = 0; i < px.size() / 3;) {
        seed = seed * 22695477 + 1;
        size_t run = 1 + ((seed >> 16) % 24);
        const uint8_t b = uint8_t(seed >> 8), g = uint8_t(seed >> 12), r = uint8_t(seed >> 20);
        for (size_t k = 0; k < run && i < px.size() / 3; ++k, ++i) {
            seed = seed * 22695477 + 1;
            const uint8_t noise = uint8_t((seed >> 16) & 3);
            px[3 * i] = uint8_t(b + noise);
            px[3 * i + 1] = uint8_t(g + noise);
            px[3 * i + 2] = uint8_t(r + noise);
        }
    }
    return px;
}

// Rows bottom-up, or top-down (a negative height) with the same picture.
void WriteBmp(const std::string& path, const std::vector<uint8_t>& px, int side, bool topDown) {
    q::ByteWriter w;
    w.u16(0x4D42);
    w.u32(uint32_t(54 + px.size()));
    w.u32(0);
    w.u32(54);
    w.u32(40);
    w.i32(side);
    w.i32(topDown ? -side : side);
    w.u16(1);
    w.u16(24);
    w.u32(0);
    w.u32(uint32_t(px.size()));
    w.u32(0);
    w.u32(0);
    w.u32(0);
    w.u32(0);
    bench::SaveFile(path, w.data());
    FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return;
    for (int r = 0; r < side; ++r)
        std::fwrite(px.data() + size_t(topDown ? side - 1 - r : r) * RowBytes(side), 1, RowBytes(side), f);
    std::fclose(f);
}

void WriteTga(const std::string& path, const std::vector<uint8_t>& px, int side, bool topFirst) {
    std::vector<uint8_t> t(18, 0);
    t[2] = 2;
    q::PutLE16(&t[12], uint16_t(side));
    q::PutLE16(&t[14], uint16_t(side));
    t[16] = 24;
    t[17] = topFirst ? 0x20 : 0;
    t.reserve(18 + px.size());
    for (int r = 0; r < side; ++r) {
        const uint8_t* row = px.data() + size_t(topFirst ? side - 1 - r : r) * RowBytes(side);
        t.insert(t.end(), row, row + RowBytes(side));
    }
    bench::SaveFile(path, t);
}

// RGB PNG at zlib level 1 (a large file, as cameras and screenshots make).
void WritePng(const std::string& path, const std::vector<uint8_t>& px, int side) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, uint32_t(side), uint32_t(side), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    for (int y = side - 1; y >= 0; --y)
        png_write_row(png, const_cast<uint8_t*>(px.data() + size_t(y) * RowBytes(side)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

constexpr int kPngSides[] = {1024, 2048, 4096, 8192};

struct Files {
    std::string bmp48 = TempFile("48.bmp"), bmp201 = TempFile("201.bmp"), bmpTop = TempFile("top.bmp"),
                tgaBottom = TempFile("bottom.tga"), tgaTop = TempFile("top.tga");
    std::map<int, std::string> png;
    Files() {
        {
            std::vector<uint8_t> px = Pixels(4096);
            WriteBmp(bmp48, px, 4096, false);
            WriteBmp(bmpTop, px, 4096, true);
            WriteTga(tgaBottom, px, 4096, false);
            WriteTga(tgaTop, px, 4096, true);
        }
        for (int side : kPngSides) {
            std::vector<uint8_t> px = Pixels(side);
            png[side] = TempFile(("side" + std::to_string(side) + ".png").c_str());
            WritePng(png[side], px, side);
            if (side == 8192) WriteBmp(bmp201, px, side, false);
        }
    }
    ~Files() {
        for (const std::string* p : {&bmp48, &bmp201, &bmpTop, &tgaBottom, &tgaTop}) std::remove(p->c_str());
        for (auto& [side, p] : png) std::remove(p.c_str());
    }
};

Files& TheFiles() {
    static Files files;
    return files;
}

// ---- fractal ----------------------------------------------------------------

// The 5-colour fractal as a 1920 x 1080 background asks for it (the middle of
// its 1920 x 1920 square).
void BM_Fractal5Colour_1920x1080_M1024(benchmark::State& state) {
    TextureParams p;
    p.TextureType = kTexture5ColourFractal;
    p.MatrixSize = 1024;
    for (auto _ : state) {
        MemHandle d = GenerateTextureCentred(p, 1920, 1080);
        if (!d) state.SkipWithError("no image");
        benchmark::DoNotOptimize(d);
        MemFree(d);
    }
}
BENCHMARK(BM_Fractal5Colour_1920x1080_M1024)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The anchor: four 1024 x 1024 complex transforms in place on FFTW's own measured
// plan (planned before the runs).
fftwf_plan measuredPlan = nullptr;
fftwf_complex* measuredData = nullptr;
void BM_Fftw_FourMeasuredTransforms_1024(benchmark::State& state) {
    if (!measuredPlan) return state.SkipWithError("no plan");
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k) fftwf_execute_dft(measuredPlan, measuredData, measuredData);
        benchmark::DoNotOptimize(measuredData);
    }
}
BENCHMARK(BM_Fftw_FourMeasuredTransforms_1024)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// Ours alone: four complex-to-real transforms of a synthesised layer.
void BM_Fractal_OurFourTransforms_1024(benchmark::State& state) {
    FractalSpectrum s(1024);
    SynthesizeFractalSpectrum(s, 10000, 2.15f);
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k) s.transform();
        benchmark::DoNotOptimize(&s.value(0, 0));
    }
}
BENCHMARK(BM_Fractal_OurFourTransforms_1024)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// ---- large blocks: after idle and back to back --------------------------------

// `way` empty: the reader as it is; "plain": small pages faulted in (the anchor).
void Decode(benchmark::State& state, const std::string& path, const char* way, bool afterIdle) {
    if (*way) setenv("QUELLARY_LARGE_BLOCKS", way, 1);
    for (auto _ : state) {
        if (afterIdle) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::seconds(2));
            state.ResumeTiming();
        }
        MemHandle h = BMPReadGraphicFile(path.c_str());
        if (!h) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(h);
        MemFree(h);
    }
    unsetenv("QUELLARY_LARGE_BLOCKS");
}
void BM_Bmp48_AfterIdle(benchmark::State& s) { Decode(s, TheFiles().bmp48, "", true); }
void BM_Bmp48_AfterIdle_Plain(benchmark::State& s) { Decode(s, TheFiles().bmp48, "plain", true); }
void BM_Bmp48_Loop(benchmark::State& s) { Decode(s, TheFiles().bmp48, "", false); }
void BM_Bmp48_Loop_Plain(benchmark::State& s) { Decode(s, TheFiles().bmp48, "plain", false); }
void BM_Bmp201_AfterIdle(benchmark::State& s) { Decode(s, TheFiles().bmp201, "", true); }
void BM_Bmp201_AfterIdle_Plain(benchmark::State& s) { Decode(s, TheFiles().bmp201, "plain", true); }
void BM_Bmp201_Loop(benchmark::State& s) { Decode(s, TheFiles().bmp201, "", false); }
void BM_Bmp201_Loop_Plain(benchmark::State& s) { Decode(s, TheFiles().bmp201, "plain", false); }
BENCHMARK(BM_Bmp48_AfterIdle)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bmp48_AfterIdle_Plain)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bmp48_Loop)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Bmp48_Loop_Plain)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Bmp201_AfterIdle)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bmp201_AfterIdle_Plain)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bmp201_Loop)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Bmp201_Loop_Plain)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// ---- PNG against libpng alone ------------------------------------------------

void BM_Png_Ours(benchmark::State& s) {
    const int side = int(s.range(0));
    bench::TimeRead<PNGReadGraphicFile>(s, TheFiles().png[side], int64_t(RowBytes(side)) * side);
}
BENCHMARK(BM_Png_Ours)->Arg(1024)->Arg(2048)->Arg(4096)->Arg(8192)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

// libpng through stdio into a fresh image block of the same allocator as ours
// (so only the reading around libpng is compared), rows bottom-up as ours: both
// sides make the same 24-bit image.
void BM_Png_LibpngAlone(benchmark::State& state) {
    const int side = int(state.range(0));
    const std::string& path = TheFiles().png[side];
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        MemHandle block = nullptr;
        std::vector<png_bytep> rows;
        if (setjmp(png_jmpbuf(png))) {
            state.SkipWithError("libpng failed");
        } else {
            png_init_io(png, f);
            png_read_info(png, info);
            png_set_bgr(png);
            png_read_update_info(png, info);
            const uint32_t w = png_get_image_width(png, info), h = png_get_image_height(png, info);
            const size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
            block = MemAlloc(40 + stride * h);
            auto* image = static_cast<uint8_t*>(MemLock(block)) + 40;
            rows.resize(h);
            for (uint32_t y = 0; y < h; ++y) rows[y] = image + size_t(h - 1 - y) * stride;
            png_read_image(png, rows.data());
            png_read_end(png, nullptr);
            benchmark::DoNotOptimize(block);
        }
        png_destroy_read_struct(&png, &info, nullptr);
        MemFree(block);
        std::fclose(f);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(RowBytes(side)) * side);
}
BENCHMARK(BM_Png_LibpngAlone)->Arg(1024)->Arg(2048)->Arg(4096)->Arg(8192)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

// ---- TGA against BMP ---------------------------------------------------------

constexpr int64_t kBytes48 = int64_t(4096) * 4096 * 3;
void BM_Tga24_BottomFirst(benchmark::State& s) { bench::TimeRead<TGAReadGraphicFile>(s, TheFiles().tgaBottom, kBytes48); }
void BM_Tga24_TopFirst(benchmark::State& s) { bench::TimeRead<TGAReadGraphicFile>(s, TheFiles().tgaTop, kBytes48); }
void BM_Bmp24_4096_Decode(benchmark::State& s) { bench::TimeRead<BMPReadGraphicFile>(s, TheFiles().bmp48, kBytes48); }
void BM_Bmp24_4096_TopDown(benchmark::State& s) { bench::TimeRead<BMPReadGraphicFile>(s, TheFiles().bmpTop, kBytes48); }
BENCHMARK(BM_Tga24_BottomFirst)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Tga24_TopFirst)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Bmp24_4096_Decode)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Bmp24_4096_TopDown)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// ---- programs started from here: start-up and idle -----------------------------

cpu_set_t allCpus;  // the process's CPU set before it pinned itself
bool withIdle = true, withStart = true;
int startRuns = 7;

std::string Folder(const std::string& path) { return path.substr(0, path.rfind('/')); }
std::string SelfFolder() { return Folder(std::filesystem::read_symlink("/proc/self/exe").string()); }

// Runs argv with `env` added, on the whole CPU set; its output and error output.
std::string Run(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::sched_setaffinity(0, sizeof allCpus, &allCpus);
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    ::close(fds[0]);
    int status;
    ::waitpid(pid, &status, 0);
    return out;
}

long long WallMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Milliseconds from the start to the "painted at" mark the program printed.
double MarkMs(const std::string& out, long long started) {
    const size_t at = out.find("painted at ");
    if (at == std::string::npos) return -1;
    return double(std::atoll(out.c_str() + at + 11) - started) / 1000.0;
}

double FirstFrameMs(const std::string& out) {
    const size_t at = out.find("first-frame-ms ");
    return at == std::string::npos ? -1 : std::atof(out.c_str() + at + 15);
}

double Median(std::vector<double> v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < 0; }), v.end());
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Startup {
    double anchorOff = -1, anchorX = -1;
    std::map<std::string, double> oursOff, oursX;  // by theme
    // On Xvfb with a session bus ("bus") and with its accessibility registry ("a11y").
    std::map<std::string, double> anchorBus;
    std::map<std::string, std::map<std::string, double>> oursBus;  // by bus, then theme
    std::string display;
};
Startup startup;
std::string idleReport;

// A user of its own with `theme` as the current theme, the notices off.
std::string PrepareHome(const std::string& root, const std::string& theme, const std::string& program,
                        const std::string& folder) {
    const std::string home = root + "/" + (folder.empty() ? std::string("default") : folder);
    std::filesystem::create_directories(home);
    Run({program, "--snapshot", home + "/seed.png"},
        {"HOME=" + home, "XDG_DATA_HOME=" + home, "XDG_CACHE_HOME=" + home + "/cache", "QT_QPA_PLATFORM=offscreen"});
    const std::string ini = home + "/Brontvale/QUELLARY3.INI";
    std::ifstream in(ini);
    std::stringstream text;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("ShowStartupWindow", 0) == 0) line = "ShowStartupWindow = 0\r";
        if (line.rfind("ShowInitialCopyright", 0) == 0) line = "ShowInitialCopyright = 0\r";
        text << line << "\n";
    }
    in.close();
    std::ofstream(ini, std::ios::binary) << text.str();
    if (!theme.empty()) {
        const std::string themes = home + "/Brontvale/Quellary 3/Themes/";
        std::filesystem::copy_file(themes + theme + ".theme", themes + "current.theme",
                                   std::filesystem::copy_options::overwrite_existing);
        // Once with the theme, so its background is in the cache where a run keeps it.
        Run({program, "--snapshot", home + "/seed.png"},
            {"HOME=" + home, "XDG_DATA_HOME=" + home, "XDG_CACHE_HOME=" + home + "/cache", "QT_QPA_PLATFORM=offscreen"});
    }
    return home;
}

// An Xvfb of its own on a free display; its display name, empty when none starts.
pid_t xvfb = -1;
std::string StartXvfb() {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    xvfb = ::fork();
    if (xvfb == 0) {
        ::close(fds[0]);
        ::dup2(fds[1], 3);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr);
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    return number.empty() ? std::string() : ":" + number;
}

// A session bus of its own, listening only on a socket in `folder`; its address,
// empty when it does not start. Services it starts on demand get a private
// settings store and runtime folder, and no X display.
struct SessionBus {
    pid_t pid = -1;
    std::string address;
};
SessionBus StartSessionBus(const std::string& folder) {
    SessionBus bus;
    std::filesystem::create_directories(folder + "/run");
    std::filesystem::permissions(folder + "/run", std::filesystem::perms::owner_all);
    int fds[2];
    if (::pipe(fds) != 0) return bus;
    bus.pid = ::fork();
    if (bus.pid == 0) {
        // As on a desktop, the bus is not held to the benchmark's one core.
        ::sched_setaffinity(0, sizeof allCpus, &allCpus);
        ::close(fds[0]);
        ::dup2(fds[1], 3);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::unsetenv("DISPLAY");
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        ::unsetenv("AT_SPI_BUS_ADDRESS");
        ::setenv("GSETTINGS_BACKEND", "memory", 1);
        ::setenv("XDG_RUNTIME_DIR", (folder + "/run").c_str(), 1);
        ::setenv("HOME", folder.c_str(), 1);
        const std::string listen = "--address=unix:dir=" + folder;
        ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=3", listen.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(fds[1]);
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') bus.address += c;
    ::close(fds[0]);
    return bus;
}
// The processes handed to this one (it reaps orphans of its children), but Xvfb.
std::vector<pid_t> HandedChildren(pid_t keep) {
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const pid_t pid = std::atoi(entry.path().filename().c_str());
        if (pid <= 0 || pid == keep) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == ::getpid())
            found.push_back(pid);
    }
    return found;
}
void StopSessionBus(SessionBus& bus) {
    if (bus.pid <= 0) return;
    ::kill(bus.pid, SIGTERM);
    ::waitpid(bus.pid, nullptr, 0);
    bus.pid = -1;
    // What the bus started on demand (the accessibility launcher and registry) ends
    // with it; left to the system they would stay as unreaped zombies here.
    for (int i = 0; i < 100; ++i) {
        const std::vector<pid_t> left = HandedChildren(xvfb);
        if (left.empty()) return;
        for (pid_t pid : left) {
            if (i == 50) ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, WNOHANG);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
// Starts the accessibility registry on `bus` (the bus launcher, by activation) and
// turns screen reading on, as for a user with accessibility on; whether it answered.
bool StartAccessibility(const SessionBus& bus) {
    const std::string env = "DBUS_SESSION_BUS_ADDRESS=" + bus.address;
    const std::string out = Run({"/usr/bin/dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"},
                                {env});
    if (out.find("string \"") == std::string::npos) return false;
    for (const char* property : {"string:IsEnabled", "string:ScreenReaderEnabled"})
        Run({"/usr/bin/dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", property, "variant:boolean:true"},
            {env});
    return true;
}

void MeasureStartup() {
    const std::string program = std::string(QUELLARY_PROGRAM_DIR) + "/quellary3";
    const std::string bench = SelfFolder();
    const std::string label = bench + "/quellary-onelabel", probe = bench + "/quellary-firstframe";
    char tmpl[] = "/tmp/quellary-startup-XXXXXX";
    if (!::mkdtemp(tmpl)) return;
    const std::string root = tmpl;
    // "kept": the default theme as a user starts it every day, its background kept.
    const std::vector<std::string> themes = {"", "kept", "Marble", "Northern Lights"};
    std::map<std::string, std::string> homes;
    for (const std::string& t : themes) homes[t] = PrepareHome(root, t == "kept" ? "" : t, program, t);
    startup.display = StartXvfb();
    std::vector<double> aOff, aX;
    std::map<std::string, std::vector<double>> oOff, oX;
    for (int run = 0; run < startRuns; ++run) {
        long long t0 = WallMicros();
        aOff.push_back(MarkMs(Run({label}, {"QT_QPA_PLATFORM=offscreen"}), t0));
        for (const std::string& t : themes) {
            const std::string& home = homes[t];
            // Marble starts as it does again for a user, its background kept from an
            // earlier run; the others with an empty cache, nothing kept.
            if (t != "Marble" && t != "kept") std::filesystem::remove_all(home + "/cache");
            const std::vector<std::string> env = {"HOME=" + home, "XDG_DATA_HOME=" + home,
                                                  "XDG_CACHE_HOME=" + home + "/cache", "QUELLARY_TIMING=1"};
            std::vector<std::string> off = env;
            off.push_back("QT_QPA_PLATFORM=offscreen");
            t0 = WallMicros();
            oOff[t].push_back(MarkMs(Run({program, "--snapshot", home + "/shot.png"}, off), t0));
            if (!startup.display.empty()) {
                std::vector<std::string> x = env;
                x.push_back("QT_QPA_PLATFORM=xcb");
                x.push_back("DISPLAY=" + startup.display);
                oX[t].push_back(FirstFrameMs(Run({probe, program}, x)));
            }
        }
        if (!startup.display.empty())
            aX.push_back(FirstFrameMs(Run({probe, label, "--linger", "1500"},
                                          {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + startup.display})));
    }
    // The same on the screen with a session bus, then with the accessibility registry
    // on it; each anchor from the same rounds.
    const std::vector<std::string> busThemes = {"", "kept"};
    for (const std::string busKind : {"bus", "a11y"}) {
        if (startup.display.empty()) break;
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        SessionBus bus = StartSessionBus(root + "/" + busKind);
        if (bus.address.empty() || (busKind == "a11y" && !StartAccessibility(bus))) {
            StopSessionBus(bus);
            continue;
        }
        const std::string address = "DBUS_SESSION_BUS_ADDRESS=" + bus.address;
        std::vector<double> a;
        std::map<std::string, std::vector<double>> o;
        for (int run = 0; run < startRuns; ++run) {
            for (const std::string& t : busThemes) {
                const std::string& home = homes[t];
                if (t != "kept") std::filesystem::remove_all(home + "/cache");
                o[t].push_back(FirstFrameMs(Run({probe, program},
                                                {"HOME=" + home, "XDG_DATA_HOME=" + home,
                                                 "XDG_CACHE_HOME=" + home + "/cache", "QT_QPA_PLATFORM=xcb",
                                                 "DISPLAY=" + startup.display, address})));
            }
            a.push_back(FirstFrameMs(Run({probe, label, "--linger", "1500"},
                                         {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + startup.display, address})));
        }
        StopSessionBus(bus);
        startup.anchorBus[busKind] = Median(a);
        for (const std::string& t : busThemes) startup.oursBus[busKind][t] = Median(o[t]);
    }
    startup.anchorOff = Median(aOff);
    startup.anchorX = Median(aX);
    for (const std::string& t : themes) {
        startup.oursOff[t] = Median(oOff[t]);
        startup.oursX[t] = Median(oX[t]);
    }
    if (xvfb > 0) {
        ::kill(xvfb, SIGTERM);
        ::waitpid(xvfb, nullptr, 0);
    }
    std::filesystem::remove_all(root);
}

void MeasureIdle() {
    if (!withIdle) return;
    const std::string script = std::string(QUELLARY_SOURCE_DIR) + "/scripts/idle-cost";
    idleReport = Run({"/bin/bash", script, "60"}, {"QUELLARY_BUILD_DIR=" + Folder(QUELLARY_PROGRAM_DIR)});
}

double IdlePercent(const std::string& name) {
    const size_t at = idleReport.find("idle " + name + ":");
    if (at == std::string::npos) return -1;
    return std::atof(idleReport.c_str() + idleReport.find(':', at) + 1);
}

void Prepare() {
    TheFiles();
    measuredData = static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * 1024 * 1024));
    measuredPlan = fftwf_plan_dft_2d(1024, 1024, measuredData, measuredData, FFTW_FORWARD, FFTW_MEASURE);
    for (size_t i = 0; i < size_t(1024) * 1024; ++i) measuredData[i][0] = float(i % 7), measuredData[i][1] = 0;
}

// ---- the table -------------------------------------------------------------

void Goal(const char* what, double ours, double anchor, const char* against, double limit, const char* unit = "ms") {
    if (ours < 0 || anchor <= 0) {
        std::printf("%-58s not measured\n", what);
        return;
    }
    const double r = ours / anchor;
    std::printf("%-58s %8.2f %s / %s %.2f %s = %5.2fx  goal <= %.2fx  %s\n", what, ours, unit, against, anchor, unit, r,
                limit, r <= limit ? "met" : "NOT MET");
}

void Absolute(const char* what, double ours, const char* against, double anchor, double limit) {
    if (ours < 0) {
        std::printf("%-58s not measured\n", what);
        return;
    }
    std::printf("%-58s %8.3f %% (%s %.3f %%)  goal <= %.2f %%  %s\n", what, ours, against, anchor, limit,
                ours <= limit ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--no-idle")) withIdle = false;
        else if (!std::strcmp(argv[i], "--no-start")) withStart = false;
        else if (!std::strncmp(argv[i], "--start-runs=", 13)) startRuns = std::max(1, std::atoi(argv[i] + 13));
        else args.push_back(argv[i]);
    }
    int n = int(args.size());
    // The kernels on one core: the first this process may use.
    ::sched_getaffinity(0, sizeof allCpus, &allCpus);
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allCpus)) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(c, &one);
            ::sched_setaffinity(0, sizeof one, &one);
            std::printf("kernels pinned to core %d; programs started on %d cores\n", c, CPU_COUNT(&allCpus));
            break;
        }
    benchmark::Initialize(&n, args.data());
    Prepare();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (withStart) MeasureStartup();
    MeasureIdle();
    const bench::RatioReporter& r = reporter;
    auto ms = [&r](const char* name) { return r.Seconds(name) * 1e3; };
    std::printf("\n%s", idleReport.c_str());
    std::printf("\n== the table: each row against its anchor of this run (medians) ==\n");
    Goal("start to first full paint, default theme, empty cache, offscreen", startup.oursOff[""], startup.anchorOff, "one-label",
         1.3);
    Goal("start to first full paint, default, empty cache, Xvfb (screen)", startup.oursX[""], startup.anchorX, "one-label",
         1.3);
    Goal("the same, default theme, background kept, offscreen", startup.oursOff["kept"], startup.anchorOff,
         "one-label", 1.3);
    Goal("the same, default theme, background kept, Xvfb (screen)", startup.oursX["kept"], startup.anchorX,
         "one-label", 1.3);
    Goal("the same, default, empty cache, Xvfb, session bus", startup.oursBus["bus"][""], startup.anchorBus["bus"],
         "one-label", 1.3);
    Goal("the same, default, background kept, Xvfb, session bus", startup.oursBus["bus"]["kept"],
         startup.anchorBus["bus"], "one-label", 1.3);
    Goal("the same, default, empty cache, Xvfb, bus + AT-SPI on", startup.oursBus["a11y"][""],
         startup.anchorBus["a11y"], "one-label", 1.3);
    Goal("the same, default, background kept, Xvfb, bus + AT-SPI on", startup.oursBus["a11y"]["kept"],
         startup.anchorBus["a11y"], "one-label", 1.3);
    Goal("the same, Marble (texture, kept background), offscreen", startup.oursOff["Marble"], startup.anchorOff,
         "one-label", 2.0);
    Goal("the same, Marble (kept background), Xvfb (screen)", startup.oursX["Marble"], startup.anchorX, "one-label", 2.0);
    Goal("the same, Northern Lights (empty cache), offscreen", startup.oursOff["Northern Lights"], startup.anchorOff,
         "one-label", 3.0);
    Goal("the same, Northern Lights (empty cache), Xvfb (screen)", startup.oursX["Northern Lights"], startup.anchorX,
         "one-label", 3.0);
    if (withIdle) {
        Absolute("idle CPU over 60 s, with the animation", IdlePercent("quellary3 with the animation"), "xclock",
                 IdlePercent("xclock -update 1"), 0.3);
        Absolute("idle CPU over 60 s, without the animation", IdlePercent("quellary3 without the animation"),
                 "xclock", IdlePercent("xclock -update 1"), 0.07);
    } else {
        std::printf("%-58s left out (--no-idle)\n", "idle CPU over 60 s");
    }
    Goal("5-colour fractal 1920x1080 M1024, one core (24-bit image)", ms("BM_Fractal5Colour_1920x1080_M1024"),
         ms("BM_Fftw_FourMeasuredTransforms_1024"), "4 FFTW measured", 3.0);
    std::printf("%-58s %8.2f ms (four of our complex-to-real transforms)\n", "",
                ms("BM_Fractal_OurFourTransforms_1024"));
    Goal("48 MB BMP decode after 2 s idle", ms("BM_Bmp48_AfterIdle"), ms("BM_Bmp48_AfterIdle_Plain"), "small pages",
         1.0);
    Goal("48 MB BMP decode back to back", ms("BM_Bmp48_Loop"), ms("BM_Bmp48_Loop_Plain"), "small pages", 1.0);
    Goal("201 MB BMP decode after 2 s idle", ms("BM_Bmp201_AfterIdle"), ms("BM_Bmp201_AfterIdle_Plain"),
         "small pages", 1.0);
    Goal("201 MB BMP decode back to back", ms("BM_Bmp201_Loop"), ms("BM_Bmp201_Loop_Plain"), "small pages", 1.0);
    for (int side : kPngSides) {
        const std::string what = "PNG " + std::to_string(side) + "^2 RGB -> 24-bit DIB, both sides";
        const std::string a = "BM_Png_Ours/" + std::to_string(side) + "/real_time",
                          b = "BM_Png_LibpngAlone/" + std::to_string(side) + "/real_time";
        Goal(what.c_str(), ms(a.c_str()), ms(b.c_str()), "libpng", 1.0);
    }
    Goal("TGA 4096^2 24-bit bottom first (both 24-bit)", ms("BM_Tga24_BottomFirst"), ms("BM_Bmp24_4096_Decode"), "BMP",
         1.0);
    Goal("TGA top first, BMP top-down (both 24-bit)", ms("BM_Tga24_TopFirst"), ms("BM_Bmp24_4096_TopDown"), "BMP", 1.0);
    benchmark::Shutdown();
    return 0;
}
