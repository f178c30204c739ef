// renderMaterial per kind and gradient type at the default window size and full HD.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "themes/material.h"
#include "themes/tilegroup.h"

namespace {

MemHandle Make(int kind, int type) {
    MemHandle h = NewMaterial(0x185641);
    q::Locked<MaterialRecord> m(h);
    m->kind = kind;
    m->gradientType = type;
    m->startColour = 0x402412;
    m->endColour = 0x8A6A3C;
    m->rotation = 30;
    m->centreX = 10;
    m->centreY = -20;
    return h;
}

void Render(benchmark::State& state, int kind, int type) {
    MemHandle h = Make(kind, type);
    const int32_t w = int32_t(state.range(0)), ht = int32_t(state.range(1));
    for (auto _ : state) {
        DibHandle dib = renderMaterial(h, w, ht);
        if (!dib) state.SkipWithError("render failed");
        MemFree(dib);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(w) * ht);
    FreeMaterial(h);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({760, 570})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK_CAPTURE(Render, Simple, kMaterialSimple, 0)->Apply(Sizes);
BENCHMARK_CAPTURE(Render, Linear, kMaterialGradient, kGradientLinear)->Apply(Sizes);
BENCHMARK_CAPTURE(Render, Elliptical, kMaterialGradient, kGradientElliptical)->Apply(Sizes);
BENCHMARK_CAPTURE(Render, Rectangular, kMaterialGradient, kGradientRectangular)->Apply(Sizes);
BENCHMARK_CAPTURE(Render, Conical, kMaterialGradient, kGradientConical)->Apply(Sizes);
// The material's own (built-in) tile, so no group file is read.
BENCHMARK_CAPTURE(Render, Tile, kMaterialTile, 0)->Apply(Sizes);

int main(int argc, char** argv) {
    setenv("XDG_DATA_HOME", "/nonexistent-quellary-bench", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
