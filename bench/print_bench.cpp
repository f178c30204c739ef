// The whole year (a leap year: 366 day pages with their pictures, 12 month grids with
// the month's pictures, the title) written as a PDF book, plain and in the built-in
// theme. Goal: under 20 s and 300 MB. peak_rss_MB is the process's high-water mark.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "daydata/moon.h"
#include "print/book.h"
#include "print/content.h"
#include "themes/theme.h"

namespace {

void WholeYear(benchmark::State& state, bool themed) {
    const std::string out = std::filesystem::temp_directory_path() / ("quellary_bench_book_" + std::to_string(::getpid()) + ".pdf");
    q::print::BookOptions o;
    o.year = 2028;
    o.outPath = out;
    o.data.yearPath = QUELLARY_PROGRAM_DIR "/Quellary3.year";
    o.data.tempFolder = std::filesystem::temp_directory_path();
    o.resourceFolder = QUELLARY_PROGRAM_DIR "/resources";
    o.title = "Quellary 2028";
    o.subtitle = "An almanac of the year";
    o.meta.title = "bench";
    o.dayInfo = [](int, int, int) { return std::string("Saturday - the day of Seatere, Seater and Saturn."); };
    ThemeRecord theme;
    if (themed && MakeBuiltInTheme(theme)) {
        o.look = q::print::ThemeLook(theme, int(q::print::kA4Width * 1.5), int(q::print::kA4Height * 1.5));
        FreeTheme(theme);
    }
    for (auto _ : state) {
        std::string error;
        if (!q::print::WriteBook(o, error)) state.SkipWithError(error.c_str());
    }
    rusage use {};
    ::getrusage(RUSAGE_SELF, &use);
    state.counters["peak_rss_MB"] = double(use.ru_maxrss) / 1024.0;
    std::error_code ec;
    state.counters["pdf_MB"] = double(std::filesystem::file_size(out, ec)) / (1024.0 * 1024.0);
    state.counters["pages"] = q::print::PlanBook(2028, false).pages;
    std::filesystem::remove(out, ec);
}

void BM_BookPlain(benchmark::State& state) { WholeYear(state, false); }
void BM_BookThemed(benchmark::State& state) { WholeYear(state, true); }
BENCHMARK(BM_BookPlain)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_BookThemed)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
