// Texture generators against their dominant kernels, measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/memblock.h"
#include "themes/craters.h"
#include "themes/fractal.h"
#include "themes/material.h"
#include "themes/perturb.h"
#include "themes/texture_generate.h"
#include "themes/texture_random.h"
#include "themes/texturegroup.h"
#include "themes/theme.h"

namespace {

TextureParams Params(int type, int w, int h) {
    TextureParams p;
    p.TextureType = type;
    p.SetOutputSize(w, h);
    return p;
}

void Generate(benchmark::State& state, const TextureParams& p) {
    for (auto _ : state) {
        DibHandle d = GenerateTexture(p);
        if (!d) state.SkipWithError("no image");
        benchmark::DoNotOptimize(d);
        MemFree(d);
    }
}

// 5-colour fractal at 1920 x 1080 with the largest matrix.
void BM_Fractal5Colour_1920x1080_M1024(benchmark::State& state) {
    TextureParams p = Params(kTexture5ColourFractal, 1920, 1080);
    p.MatrixSize = 1024;
    Generate(state, p);
}
BENCHMARK(BM_Fractal5Colour_1920x1080_M1024)->Unit(benchmark::kMillisecond);

// Its kernel: the four 1024 x 1024 transforms alone.
void BM_Fractal_FourTransforms_1024(benchmark::State& state) {
    FractalSpectrum s(1024);
    SynthesizeFractalSpectrum(s, 10000, 2.15f);
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k) s.transform();
        benchmark::DoNotOptimize(&s.value(0, 0));
    }
}
BENCHMARK(BM_Fractal_FourTransforms_1024)->Unit(benchmark::kMillisecond);

// Craters with the default 5000 (50000 impacts) at 760 x 570.
void BM_Craters_Default_760x570(benchmark::State& state) { Generate(state, Params(kTextureCraters, 760, 570)); }
BENCHMARK(BM_Craters_Default_760x570)->Unit(benchmark::kMillisecond);

// Its kernel: the impacts on the height field alone.
void BM_Craters_ImpactsOnly_760x570(benchmark::State& state) {
    const int w = 760, h = 570;
    std::vector<uint16_t> field(size_t(w) * h);
    TextureRandom rnd;
    for (auto _ : state) {
        std::fill(field.begin(), field.end(), 32767);
        rnd.seed(10000);
        for (int k = 0; k < 50000; ++k) {
            int r1 = rnd.draw(), r2 = rnd.draw(), r3 = rnd.draw();
            int cx = int(r1 / 32767.0 * (w - 1)), cy = int(r2 / 32767.0 * (h - 1));
            double g = std::sqrt(1.0 / ((1.0 - r3 / 32767.0 * 0.9999) * 3.141592653589793));
            CraterImpact(field.data(), w, h, cx, cy, g, 1.5, rnd);
        }
        benchmark::DoNotOptimize(field.data());
    }
}
BENCHMARK(BM_Craters_ImpactsOnly_760x570)->Unit(benchmark::kMillisecond);

// Perturbation at 760 x 570 with 8 octaves (MatrixSize 1024) and bubbles.
void BM_Perturbation_8Octaves_760x570(benchmark::State& state) {
    TextureParams p = Params(kTexturePerturbation, 760, 570);
    p.MatrixSize = 1024;
    Generate(state, p);
}
BENCHMARK(BM_Perturbation_8Octaves_760x570)->Unit(benchmark::kMillisecond);

// Its kernel: fbm over every pixel alone.
void BM_Perturbation_FbmOnly_760x570(benchmark::State& state) {
    const int w = 760, h = 570;
    for (auto _ : state) {
        float sum = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) sum += PerturbFbm(16.0f * (float(x) / w), 16.0f * (float(y) / h), 8.0f, 10000);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Perturbation_FbmOnly_760x570)->Unit(benchmark::kMillisecond);

// Every item of the default texture group as a 760 x 570 window background
// needs: the square of the larger side.
void BM_DefaultGroup_760x570(benchmark::State& state) {
    std::vector<TextureItem> items;
    int32_t writeable = 0;
    ReadTextureGroupFile(QUELLARY_PROGRAM_DIR "/defaults/quellary.fft", items, writeable);
    if (size_t(state.range(0)) >= items.size()) {
        state.SkipWithError("no such item in the default group");
        for (auto _ : state) {
        }
        return;
    }
    TextureParams p = items[size_t(state.range(0))].params;
    state.SetLabel(items[size_t(state.range(0))].name);
    p.SetOutputSize(760, 760);
    Generate(state, p);
}
BENCHMARK(BM_DefaultGroup_760x570)->DenseRange(0, 12)->Unit(benchmark::kMillisecond);

// The delivered texture themes as the main window renders them at 760 x 570.
void BM_TextureTheme_760x570(benchmark::State& state) {
    static const char* const kThemes[] = {"Summer Sky",   "Storm Front", "Sunset Haze", "Northern Lights",
                                          "Parchment",    "Moon Surface", "Marble",     "Starry Night"};
    const char* name = kThemes[state.range(0)];
    state.SetLabel(name);
    ThemeRecord theme;
    if (!loadTheme(std::string(QUELLARY_PROGRAM_DIR "/defaults/Themes/") + name + ".theme", theme)) {
        state.SkipWithError("theme not built");
        for (auto _ : state) {
        }
        return;
    }
    for (auto _ : state) {
        DibHandle d = renderMaterial(theme.material, 760, 570);
        if (!d) state.SkipWithError("no image");
        MemFree(d);
    }
    FreeTheme(theme);
}
BENCHMARK(BM_TextureTheme_760x570)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
