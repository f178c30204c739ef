// Our BMP reader against stb_image on the same large files, and the DIB
// utilities on a full-HD picture. Prints the time ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#include <stb/stb_image.h>

#include "bench/bench_support.h"
#include "codecs/common/codec.h"
#include "codecs/common/codec_exports.h"
#include "imaging/colourtable.h"
#include "imaging/dib.h"
#include "imaging/imagepreview.h"
#include "platform/bytes.h"
#include "platform/memblock.h"

CODEC_DECLARE_EXPORTS(BMP)

namespace {

using bench::TempFile;

constexpr int kSide = 4096;
constexpr int64_t kPixels = int64_t(kSide) * kSide;

void WriteBmp(const std::string& path, int bits, uint32_t compression, const std::vector<uint8_t>& palette,
              const std::vector<uint8_t>& pixels) {
    q::ByteWriter w;
    uint32_t offset = uint32_t(14 + 40 + palette.size());
    w.u16(0x4D42);
    w.u32(uint32_t(offset + pixels.size()));
    w.u32(0);
    w.u32(offset);
    w.u32(40);
    w.i32(kSide);
    w.i32(kSide);
    w.u16(1);
    w.u16(uint16_t(bits));
    w.u32(compression);
    w.u32(uint32_t(pixels.size()));
    w.u32(0);
    w.u32(0);
    w.u32(bits <= 8 ? 256 : 0);
    w.u32(0);
    w.bytes(palette.data(), palette.size());
    w.bytes(pixels.data(), pixels.size());
    bench::SaveFile(path, w.data());
}

// Picture-like 8-bit content: runs of 1 to 24 equal pixels.
std::vector<uint8_t> IndexRows() {
    std::vector<uint8_t> rows(size_t(kSide) * kSide);
    uint32_t seed = 12345;
    for (size_t i = 0; i < rows.size();) {
        seed = seed * 22695477 + 1;
        size_t run = 1 + ((seed >> 16) % 24);
        uint8_t v = uint8_t(seed >> 8);
        for (size_t k = 0; k < run && i < rows.size(); ++k) rows[i++] = v;
    }
    return rows;
}

std::vector<uint8_t> EncodeRle8(const std::vector<uint8_t>& rows) {
    std::vector<uint8_t> out;
    for (int y = 0; y < kSide; ++y) {
        const uint8_t* r = rows.data() + size_t(y) * kSide;
        int x = 0;
        while (x < kSide) {
            int run = 1;
            while (x + run < kSide && run < 255 && r[x + run] == r[x]) ++run;
            if (run >= 3) {
                out.push_back(uint8_t(run));
                out.push_back(r[x]);
                x += run;
                continue;
            }
            // A literal up to the next run of three.
            int n = 0;
            while (x + n < kSide && n < 255) {
                if (x + n + 2 < kSide && r[x + n] == r[x + n + 1] && r[x + n] == r[x + n + 2]) break;
                ++n;
            }
            if (n < 3) {
                for (int k = 0; k < n; ++k) {
                    out.push_back(1);
                    out.push_back(r[x + k]);
                }
            } else {
                out.push_back(0);
                out.push_back(uint8_t(n));
                out.insert(out.end(), r + x, r + x + n);
                if (n & 1) out.push_back(0);
            }
            x += n;
        }
        out.push_back(0);
        out.push_back(0);
    }
    out.push_back(0);
    out.push_back(1);
    return out;
}

struct Files {
    std::string rgb24 = TempFile("24.bmp"), idx8 = TempFile("8.bmp"), rle8 = TempFile("rle8.bmp");
    Files() {
        std::vector<uint8_t> palette(1024);
        for (int i = 0; i < 1024; ++i) palette[size_t(i)] = (i % 4 == 3) ? 0 : uint8_t(i * 7);
        std::vector<uint8_t> rows = IndexRows();
        WriteBmp(idx8, 8, 0, palette, rows);
        WriteBmp(rle8, 8, 1, palette, EncodeRle8(rows));
        std::vector<uint8_t> rgb(size_t(kSide) * kSide * 3);
        for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(rows[i / 3] + i);
        WriteBmp(rgb24, 24, 0, {}, rgb);
    }
    ~Files() {
        std::remove(rgb24.c_str());
        std::remove(idx8.c_str());
        std::remove(rle8.c_str());
    }
};

Files& TheFiles() {
    static Files files;
    return files;
}

void Ours(benchmark::State& state, const std::string& path) {
    bench::TimeRead<BMPReadGraphicFile>(state, path, kPixels);
}
void Stb(benchmark::State& state, const std::string& path) { bench::TimeStb(state, path, kPixels); }

void BM_Bmp24_Ours(benchmark::State& s) { Ours(s, TheFiles().rgb24); }
void BM_Bmp24_Stb(benchmark::State& s) { Stb(s, TheFiles().rgb24); }
void BM_Bmp8_Ours(benchmark::State& s) { Ours(s, TheFiles().idx8); }
void BM_Bmp8_Stb(benchmark::State& s) { Stb(s, TheFiles().idx8); }
// stb_image has no run-length BMP decoder: our RLE8 read is measured against
// its read of the same picture stored uncompressed.
void BM_Rle8_Ours(benchmark::State& s) { Ours(s, TheFiles().rle8); }
// stb_image expands an 8-bit file to 24-bit pixels (three times our output): the
// equal comparison is our read followed by the same expansion.
void OursTo24(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        MemHandle h = BMPReadGraphicFile(path.c_str());
        MemHandle t = h ? DibToTrueColour(h) : nullptr;
        if (!t) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(t);
        MemFree(t);
        MemFree(h);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kPixels);
}
void BM_Bmp8_OursTo24(benchmark::State& s) { OursTo24(s, TheFiles().idx8); }
void BM_Rle8_OursTo24(benchmark::State& s) { OursTo24(s, TheFiles().rle8); }
BENCHMARK(BM_Bmp8_OursTo24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rle8_OursTo24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bmp24_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bmp24_Stb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bmp8_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bmp8_Stb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rle8_Ours)->Unit(benchmark::kMillisecond);

DibHandle FullHd(int bits) {
    uint8_t pal[768];
    GetPaletteByType(pal, nullptr, 8);
    DibHandle h = CreateDib(1920, 1080, pal, bits);
    q::Locked<BitmapInfoHeader> p(h);
    uint8_t* rows = DibBits(p.get());
    size_t n = DibStride(1920, bits) * 1080;
    for (size_t i = 0; i < n; ++i) rows[i] = uint8_t(i * 31 + (i >> 9));
    return h;
}

void BM_ScaleDib(benchmark::State& state) {
    q::Block src(FullHd(24));
    int px = int(state.range(0)), py = int(state.range(1));
    for (auto _ : state) {
        q::Block out(ScaleDib(src.get(), px, py));
        benchmark::DoNotOptimize(out.get());
    }
}
BENCHMARK(BM_ScaleDib)->Args({150, 150})->Args({50, 50})->Args({100, 75})->Unit(benchmark::kMillisecond);

void BM_DibToTrueColour(benchmark::State& state) {
    q::Block src(FullHd(int(state.range(0))));
    for (auto _ : state) {
        q::Block out(DibToTrueColour(src.get()));
        benchmark::DoNotOptimize(out.get());
    }
}
BENCHMARK(BM_DibToTrueColour)->Arg(8)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_CropDib(benchmark::State& state) {
    q::Block src(FullHd(24));
    for (auto _ : state) {
        q::Block out(CropDib(src.get(), DibRect{-100, 200, 1700, 1200}, 0x808080));
        benchmark::DoNotOptimize(out.get());
    }
}
BENCHMARK(BM_CropDib)->Unit(benchmark::kMillisecond);

// What the open dialogs' preview box makes of a picture once per file.
void BM_PreviewImage(benchmark::State& state) {
    q::Block src(FullHd(int(state.range(0))));
    for (auto _ : state) {
        q::Block out(q::PreviewImage(src.get(), 160, 136));
        benchmark::DoNotOptimize(out.get());
    }
}
BENCHMARK(BM_PreviewImage)->Arg(24)->Arg(8)->Unit(benchmark::kMillisecond);

// A colour table of 1000 entries read and sorted.
void BM_ParseColourTable(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "Colour " + std::to_string((i * 7919) % 1000) + "=" + std::to_string(i % 256) + ",12,200\r\n";
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    for (auto _ : state) {
        std::vector<q::NamedColour> list = q::ParseColourTable(bytes);
        q::SortColourList(list);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_ParseColourTable)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv, [] { TheFiles(); },
        [](const bench::RatioReporter& r) {
            // Each line says what both sides make; only equal outputs get a ratio.
            r.Print("BMP 24-bit -> 24-bit, both:", "BM_Bmp24_Ours", "BM_Bmp24_Stb", "stb_image");
            r.Print("BMP 8-bit -> 24-bit, both:", "BM_Bmp8_OursTo24", "BM_Bmp8_Stb", "stb_image");
            r.Print("RLE8 -> 24-bit (stb: from the uncompressed file, it has no RLE):", "BM_Rle8_OursTo24",
                    "BM_Bmp8_Stb", "stb_image");
            std::printf("8-bit and RLE8 reads keep 8-bit indexed pixels (%.1f / %.1f ms); stb_image has no such "
                        "output, so no ratio\n",
                        r.Seconds("BM_Bmp8_Ours") * 1e3, r.Seconds("BM_Rle8_Ours") * 1e3);
        });
}
