// Run on the sample year of the build (program/Quellary3.year).
#include <benchmark/benchmark.h>

#include <string>

#include "daydata/dayentry.h"
#include "daydata/search.h"

namespace {

const std::string kYear = std::string(QUELLARY_PROGRAM_DIR) + "/Quellary3.year";

void BM_LoadDayEntry(benchmark::State& state) {
    q::DayLoadOptions o;
    o.yearPath = kYear;
    q::DayEntry e;
    for (auto _ : state) {
        if (!q::LoadDayEntry(e, 12, 7, o)) {
            state.SkipWithError("the sample year cannot be read");
            break;
        }
        benchmark::DoNotOptimize(e.EntryText.get());
    }
}
BENCHMARK(BM_LoadDayEntry);

void BM_SearchYear(benchmark::State& state) {
    size_t found = 0;
    for (auto _ : state) {
        found = 0;
        // A word found now and then, so the whole of every text is compared.
        if (!q::SearchYear(kYear, "festival", [&](const std::string&) { ++found; })) {
            state.SkipWithError("the sample year cannot be read");
            break;
        }
    }
    state.counters["results"] = double(found);
}
BENCHMARK(BM_SearchYear)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
