// What the texture editor's preview costs: every texture type at the preview's
// size (200 x 150), with its default matrix and with the largest one the editor
// allows (craters have no matrix: their default and their largest crater count).
#include <benchmark/benchmark.h>

#include "platform/memblock.h"
#include "themes/texture_generate.h"

namespace {

constexpr int kWidth = 200, kHeight = 150;

void Preview(benchmark::State& state) {
    TextureParams p;
    p.TextureType = int32_t(state.range(0));
    const bool largest = state.range(1) != 0;
    if (largest) {
        p.MatrixSize = 1024;
        p.CreaterCount = 10000;
    }
    p.SetOutputSize(kWidth, kHeight);
    for (auto _ : state) {
        DibHandle d = GenerateTexture(p);
        if (!d) state.SkipWithError("no image");
        benchmark::DoNotOptimize(d);
        MemFree(d);
    }
    state.SetLabel(std::string(TextureTypeName(p.TextureType)) + (largest ? ", largest" : ", default"));
}
BENCHMARK(Preview)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
