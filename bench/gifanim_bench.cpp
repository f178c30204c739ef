// Loading a multi-frame animation with our reader (frames decoded and turned into
// 24-bit images) against giflib's DGifSlurp (frames decoded to indexes only) on
// the same file. Prints the time ratio at the end.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "imaging/gifanim.h"
#include "imaging/gifplay.h"

namespace {

constexpr int kWidth = 480, kHeight = 360, kFrames = 24;

// An animation as giflib writes it: 256 colours, smooth shapes with some noise,
// a control block and a different picture in every frame.
struct Animation {
    std::string path = bench::TempFile("anim.gif");
    Animation() {
        int err = 0;
        GifFileType* gif = EGifOpenFileName(path.c_str(), false, &err);
        if (!gif) return;
        std::vector<GifColorType> colours(256);
        for (int i = 0; i < 256; ++i) colours[size_t(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
        ColorMapObject* map = GifMakeMapObject(256, colours.data());
        EGifSetGifVersion(gif, true);
        EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map);
        std::vector<GifPixelType> line(kWidth);
        uint32_t seed = 99;
        for (int f = 0; f < kFrames; ++f) {
            GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 8, NO_TRANSPARENT_COLOR};
            GifByteType ext[4];
            EGifGCBToExtension(&gcb, ext);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
            EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr);
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    seed = seed * 22695477 + 1;
                    int v = ((x + f * 5) / 6 + (y / 9) * 3 + ((x - kWidth / 2) * (y - kHeight / 2) >> 11));
                    if (((seed >> 16) & 15) == 0) v += int(seed >> 24);
                    line[size_t(x)] = GifPixelType(v);
                }
                EGifPutLine(gif, line.data(), kWidth);
            }
        }
        GifFreeMapObject(map);
        EGifCloseFile(gif, &err);
    }
    ~Animation() { std::remove(path.c_str()); }
};

const Animation& TheAnimation() {
    static Animation a;
    return a;
}

void BM_GifAnimation_Ours(benchmark::State& state) {
    for (auto _ : state) {
        MemHandle h = LoadGifAnimation(TheAnimation().path.c_str());
        if (!h) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(h);
        FreeGifAnimation(h);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kFrames);
}

void BM_GifAnimation_Giflib(benchmark::State& state) {
    for (auto _ : state) {
        int err = 0;
        GifFileType* gif = DGifOpenFileName(TheAnimation().path.c_str(), &err);
        if (!gif || DGifSlurp(gif) != GIF_OK) state.SkipWithError("giflib failed");
        benchmark::DoNotOptimize(gif);
        if (gif) DGifCloseFile(gif, &err);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kFrames);
}

// What the player does once per loaded animation: every frame composed over the ones
// before it, each result a new image of the screen.
void BM_GifCompose_EveryFrame(benchmark::State& state) {
    MemHandle h = LoadGifAnimation(TheAnimation().path.c_str());
    if (!h) return state.SkipWithError("load failed");
    const auto* a = static_cast<const GifAnimation*>(MemLock(h));
    for (auto _ : state) {
        GifComposer composer{q::Block(CreateDib(kWidth, kHeight, nullptr, 24))};
        for (int i = 0; i < a->frameCount; ++i) {
            q::Block shown(composer.compose(a, i));
            benchmark::DoNotOptimize(shown.get());
        }
    }
    MemUnlock(h);
    FreeGifAnimation(h);
    state.SetItemsProcessed(int64_t(state.iterations()) * kFrames);
}

BENCHMARK(BM_GifAnimation_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifCompose_EveryFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifAnimation_Giflib)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv, [] { TheAnimation(); },
        [](const bench::RatioReporter& r) {
            const std::string what = "GIF " + std::to_string(kFrames) + " frames of " + std::to_string(kWidth) + "x" +
                                     std::to_string(kHeight) + ":";
            r.Print(what.c_str(), "BM_GifAnimation_Ours", "BM_GifAnimation_Giflib", "DGifSlurp", 1.5);
        });
}
