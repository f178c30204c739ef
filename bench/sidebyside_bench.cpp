// The slow paths measured side by side, each against what bounds it, with the
// ratios (and absolute aims) printed at the end of one run:
//  - the 5-colour fractal at 1920 x 1080 with MatrixSize 1024, and its four
//    1024 x 1024 transforms;
//  - a 4096 x 4096 24-bit BMP decode against a memcpy of its 48 MB into a warm
//    buffer (what is left is page faults and the read itself);
//  - our PNG reader against libpng alone on the same file;
//  - a raw 24-bit TGA (bottom row first and top row first) against the BMP of
//    the same picture (bottom-up, and top-down for the top-first file).
#include <benchmark/benchmark.h>

#include <png.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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

constexpr int kSide = 4096;
constexpr size_t kRowBytes = size_t(kSide) * 3;
constexpr size_t kImageBytes = kRowBytes * kSide;  // 48 MB

// Picture-like content, blue, green, red, rows from the bottom: runs of equal
// pixels with a little noise, so PNG compresses it as it would a photograph.
std::vector<uint8_t> Pixels() {
    std::vector<uint8_t> px(kImageBytes);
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
std::vector<uint8_t> Bmp(const std::vector<uint8_t>& px, bool topDown) {
    q::ByteWriter w;
    w.u16(0x4D42);
    w.u32(uint32_t(54 + px.size()));
    w.u32(0);
    w.u32(54);
    w.u32(40);
    w.i32(kSide);
    w.i32(topDown ? -kSide : kSide);
    w.u16(1);
    w.u16(24);
    w.u32(0);
    w.u32(uint32_t(px.size()));
    w.u32(0);
    w.u32(0);
    w.u32(0);
    w.u32(0);
    for (int r = 0; r < kSide; ++r) w.bytes(px.data() + size_t(topDown ? kSide - 1 - r : r) * kRowBytes, kRowBytes);
    return w.data();
}

std::vector<uint8_t> Tga(const std::vector<uint8_t>& px, bool topFirst) {
    std::vector<uint8_t> t(18, 0);
    t[2] = 2;
    q::PutLE16(&t[12], kSide);
    q::PutLE16(&t[14], kSide);
    t[16] = 24;
    t[17] = topFirst ? 0x20 : 0;
    t.reserve(18 + px.size());
    for (int r = 0; r < kSide; ++r) {
        const uint8_t* row = px.data() + size_t(topFirst ? kSide - 1 - r : r) * kRowBytes;
        t.insert(t.end(), row, row + kRowBytes);
    }
    return t;
}

// RGB PNG at zlib level 1 (a large file, as cameras and screenshots make).
void WritePng(const std::string& path, const std::vector<uint8_t>& px) {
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
    png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    for (int y = kSide - 1; y >= 0; --y) png_write_row(png, const_cast<uint8_t*>(px.data() + size_t(y) * kRowBytes));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

struct Files {
    std::string bmp = TempFile("side.bmp"), bmpTop = TempFile("top.bmp"), tgaBottom = TempFile("bottom.tga"), tgaTop = TempFile("top.tga"),
                png = TempFile("side.png");
    Files() {
        std::vector<uint8_t> px = Pixels();
        bench::SaveFile(bmp, Bmp(px, false));
        bench::SaveFile(bmpTop, Bmp(px, true));
        bench::SaveFile(tgaBottom, Tga(px, false));
        bench::SaveFile(tgaTop, Tga(px, true));
        WritePng(png, px);
    }
    ~Files() {
        for (const std::string* p : {&bmp, &bmpTop, &tgaBottom, &tgaTop, &png}) std::remove(p->c_str());
    }
};

Files& TheFiles() {
    static Files files;
    return files;
}

// ---- fractal ----------------------------------------------------------------

TextureParams FractalParams() {
    TextureParams p;
    p.TextureType = kTexture5ColourFractal;
    p.SetOutputSize(1920, 1080);
    p.MatrixSize = 1024;
    return p;
}

void BM_Fractal5Colour_1920x1080_M1024(benchmark::State& state) {
    const TextureParams p = FractalParams();
    for (auto _ : state) {
        MemHandle d = GenerateTexture(p);
        if (!d) state.SkipWithError("no image");
        benchmark::DoNotOptimize(d);
        MemFree(d);
    }
}
BENCHMARK(BM_Fractal5Colour_1920x1080_M1024)->Unit(benchmark::kMillisecond);

void BM_Fractal_FourTransforms_1024(benchmark::State& state) {
    FractalSpectrum s(1024);
    SynthesizeFractalSpectrum(s, 10000, 2.15f);
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k) s.transform();
        benchmark::DoNotOptimize(&s.value(0, 0));
    }
}
BENCHMARK(BM_Fractal_FourTransforms_1024)->Unit(benchmark::kMillisecond);

// ---- decode against memcpy -------------------------------------------------

void BM_Bmp24_4096_Decode(benchmark::State& s) {
    bench::TimeRead<BMPReadGraphicFile>(s, TheFiles().bmp, int64_t(kImageBytes));
}
BENCHMARK(BM_Bmp24_4096_Decode)->Unit(benchmark::kMillisecond);

void BM_Memcpy_48MB_Warm(benchmark::State& state) {
    std::vector<uint8_t> from(kImageBytes, 1), to(kImageBytes, 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kImageBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kImageBytes));
}
BENCHMARK(BM_Memcpy_48MB_Warm)->Unit(benchmark::kMillisecond);

// ---- PNG against libpng alone ------------------------------------------------

void BM_Png_Ours(benchmark::State& s) { bench::TimeRead<PNGReadGraphicFile>(s, TheFiles().png, int64_t(kImageBytes)); }
BENCHMARK(BM_Png_Ours)->MinTime(2)->Unit(benchmark::kMillisecond);

// libpng through stdio into a fresh image block of the same allocator as ours
// (so only the reading around libpng is compared), rows bottom-up as ours.
void BM_Png_LibpngAlone(benchmark::State& state) {
    const std::string& path = TheFiles().png;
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
            block = MemAlloc(stride * h);
            auto* image = static_cast<uint8_t*>(MemLock(block));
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
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kImageBytes));
}
BENCHMARK(BM_Png_LibpngAlone)->MinTime(2)->Unit(benchmark::kMillisecond);

// ---- TGA against BMP ---------------------------------------------------------

void BM_Tga24_BottomFirst(benchmark::State& s) {
    bench::TimeRead<TGAReadGraphicFile>(s, TheFiles().tgaBottom, int64_t(kImageBytes));
}
void BM_Tga24_TopFirst(benchmark::State& s) {
    bench::TimeRead<TGAReadGraphicFile>(s, TheFiles().tgaTop, int64_t(kImageBytes));
}
void BM_Bmp24_4096_TopDown(benchmark::State& s) {
    bench::TimeRead<BMPReadGraphicFile>(s, TheFiles().bmpTop, int64_t(kImageBytes));
}
BENCHMARK(BM_Tga24_BottomFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tga24_TopFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bmp24_4096_TopDown)->Unit(benchmark::kMillisecond);

double firstTransformMs = 0;

void Prepare() {
    TheFiles();
    // The first transform of a size may plan it; timed apart from the runs.
    FractalSpectrum s(1024);
    SynthesizeFractalSpectrum(s, 10000, 2.15f);
    auto t0 = std::chrono::steady_clock::now();
    s.transform();
    firstTransformMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, Prepare, [](const bench::RatioReporter& r) {
        std::printf("%-34s %.1f ms (planning included)\n", "First 1024 x 1024 transform:", firstTransformMs);
        r.PrintTime("5-colour fractal 1920x1080 M1024:", "BM_Fractal5Colour_1920x1080_M1024", 90);
        r.PrintTime("Its four 1024x1024 transforms:", "BM_Fractal_FourTransforms_1024", 15);
        r.Print("BMP 4096x4096 24-bit decode:", "BM_Bmp24_4096_Decode", "BM_Memcpy_48MB_Warm", "memcpy 48 MB", 2.0);
        r.Print("PNG 4096x4096 RGB:", "BM_Png_Ours", "BM_Png_LibpngAlone", "libpng alone", 1.0);
        r.Print("TGA 4096x4096 24-bit bottom first:", "BM_Tga24_BottomFirst", "BM_Bmp24_4096_Decode", "BMP", 1.0);
        r.Print("TGA 4096x4096 24-bit top first:", "BM_Tga24_TopFirst", "BM_Bmp24_4096_Decode", "BMP", 1.0);
        r.Print("TGA top first, BMP top-down:", "BM_Tga24_TopFirst", "BM_Bmp24_4096_TopDown", "BMP", 1.0);
    });
}
