// Our TGA reader against stb_image on the same files (uncompressed and
// run-length 24 bits), and the PCX reader and writers on their own. Prints the
// time ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

#include "bench/bench_support.h"
#include "codecs/common/codec_exports.h"
#include "platform/bytes.h"
#include "platform/dib_layout.h"
#include "platform/memblock.h"

CODEC_DECLARE_EXPORTS(TGA)
CODEC_DECLARE_EXPORTS(PCX)

namespace {

using bench::TempFile;

constexpr int kSide = 2048;
constexpr int64_t kImageBytes = int64_t(kSide) * kSide * 3;

// Picture-like content: runs of 1 to 24 equal pixels, blue, green, red.
std::vector<uint8_t> Pixels() {
    std::vector<uint8_t> px(size_t(kSide) * kSide * 3);
    uint32_t seed = 12345;
    for (size_t i = 0; i < px.size() / 3;) {
        seed = seed * 22695477 + 1;
        size_t run = 1 + ((seed >> 16) % 24);
        for (size_t k = 0; k < run && i < px.size() / 3; ++k, ++i) {
            px[3 * i] = uint8_t(seed >> 8);
            px[3 * i + 1] = uint8_t(seed >> 12);
            px[3 * i + 2] = uint8_t(seed >> 20);
        }
    }
    return px;
}

std::vector<uint8_t> TgaHeader(int type) {
    std::vector<uint8_t> h(18, 0);
    h[2] = uint8_t(type);
    q::PutLE16(&h[12], kSide);
    q::PutLE16(&h[14], kSide);
    h[16] = 24;
    return h;  // bottom row first, as most writers store it
}

// Run packets for runs of 2 or more, raw packets between, never across a row.
std::vector<uint8_t> EncodeRle(const std::vector<uint8_t>& px) {
    std::vector<uint8_t> out = TgaHeader(10);
    auto same = [&](size_t a, size_t b) {
        return px[3 * a] == px[3 * b] && px[3 * a + 1] == px[3 * b + 1] && px[3 * a + 2] == px[3 * b + 2];
    };
    for (size_t y = 0; y < size_t(kSide); ++y) {
        const size_t row = y * kSide;
        size_t x = 0;
        while (x < size_t(kSide)) {
            size_t run = 1;
            while (x + run < size_t(kSide) && run < 128 && same(row + x, row + x + run)) ++run;
            if (run >= 2) {
                out.push_back(uint8_t(0x80 | (run - 1)));
                out.insert(out.end(), &px[3 * (row + x)], &px[3 * (row + x)] + 3);
                x += run;
                continue;
            }
            size_t n = 1;
            while (x + n < size_t(kSide) && n < 128 && !(x + n + 1 < size_t(kSide) && same(row + x + n, row + x + n + 1)))
                ++n;
            out.push_back(uint8_t(n - 1));
            out.insert(out.end(), &px[3 * (row + x)], &px[3 * (row + x + n)]);
            x += n;
        }
    }
    return out;
}

struct Files {
    std::string raw = TempFile("24.tga"), rle = TempFile("24rle.tga"), pcx24 = TempFile("24.pcx"),
                pcx8 = TempFile("8.pcx"), out = TempFile("out");
    MemHandle image = nullptr, indexed = nullptr;
    Files() {
        std::vector<uint8_t> px = Pixels();
        std::vector<uint8_t> raw24 = TgaHeader(2);
        raw24.insert(raw24.end(), px.begin(), px.end());
        bench::SaveFile(raw, raw24);
        bench::SaveFile(rle, EncodeRle(px));
        image = TGAReadGraphicFile(raw.c_str());
        // An 8-bit version of the same picture for the PCX files.
        const size_t stride8 = DibStride(kSide, 8);
        indexed = MemAlloc(40 + 1024 + stride8 * kSide);
        auto* bi = static_cast<BitmapInfoHeader*>(MemLock(indexed));
        *bi = {40, kSide, kSide, 1, 8, 0, uint32_t(stride8 * kSide), 0, 0, 256, 256};
        uint8_t* table = reinterpret_cast<uint8_t*>(bi) + 40;
        for (int i = 0; i < 1024; ++i) table[i] = uint8_t(i * 5);
        uint8_t* rows = table + 1024;
        for (size_t i = 0; i < size_t(kSide) * kSide; ++i) rows[i] = px[3 * i];
        MemUnlock(indexed);
        PCXWriteGraphicFile(pcx24.c_str(), image);
        PCXWriteGraphicFile(pcx8.c_str(), indexed);
    }
    ~Files() {
        for (const std::string* p : {&raw, &rle, &pcx24, &pcx8, &out}) std::remove(p->c_str());
        MemFree(image);
        MemFree(indexed);
    }
};

Files& TheFiles() {
    static Files files;
    return files;
}

template <uint16_t (*Write)(const char*, MemHandle)>
void Writer(benchmark::State& state, MemHandle image) {
    for (auto _ : state)
        if (!Write(TheFiles().out.c_str(), image)) state.SkipWithError("write failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * kImageBytes);
}

void BM_Tga24_Ours(benchmark::State& s) { bench::TimeRead<TGAReadGraphicFile>(s, TheFiles().raw, kImageBytes); }
void BM_Tga24_Stb(benchmark::State& s) { bench::TimeStb(s, TheFiles().raw, kImageBytes); }
void BM_TgaRle24_Ours(benchmark::State& s) { bench::TimeRead<TGAReadGraphicFile>(s, TheFiles().rle, kImageBytes); }
void BM_TgaRle24_Stb(benchmark::State& s) { bench::TimeStb(s, TheFiles().rle, kImageBytes); }
void BM_Pcx24_Read(benchmark::State& s) { bench::TimeRead<PCXReadGraphicFile>(s, TheFiles().pcx24, kImageBytes); }
void BM_Pcx8_Read(benchmark::State& s) { bench::TimeRead<PCXReadGraphicFile>(s, TheFiles().pcx8, kImageBytes); }
void BM_Tga24_Write(benchmark::State& s) { Writer<TGAWriteGraphicFile>(s, TheFiles().image); }
void BM_Pcx24_Write(benchmark::State& s) { Writer<PCXWriteGraphicFile>(s, TheFiles().image); }
BENCHMARK(BM_Tga24_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tga24_Stb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TgaRle24_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TgaRle24_Stb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pcx24_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pcx8_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tga24_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pcx24_Write)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv, [] { TheFiles(); },
        [](const bench::RatioReporter& r) {
            r.Print("TGA 2048x2048 24-bit:", "BM_Tga24_Ours", "BM_Tga24_Stb", "stb_image", 1.0);
            r.Print("TGA 2048x2048 24-bit RLE:", "BM_TgaRle24_Ours", "BM_TgaRle24_Stb", "stb_image", 1.5);
        });
}
