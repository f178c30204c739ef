#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

#include "sky/events.h"
#include "sky/movable.h"
#include "sky/text.h"

namespace {

// What the date block computes once a day, for every day of a year at Berlin.
void BM_SunriseSunsetYear(benchmark::State& state) {
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    const sky::Place berlin {52.5, 13.37};
    for (auto _ : state) {
        int64_t up = 0;
        const int64_t first = sky::DayNumber({2026, 1, 1});
        for (int64_t n = first; n < first + 365; ++n) {
            const sky::Date d = sky::DateOfDayNumber(n);
            int64_t start = 0, end = 0;
            if (!sky::LocalDay(d.year, d.month, d.day, start, end)) continue;
            up += sky::RiseSetOf(sky::Body::Sun, berlin, start, end).secondsUp;
        }
        benchmark::DoNotOptimize(up);
    }
}
BENCHMARK(BM_SunriseSunsetYear)->Unit(benchmark::kMillisecond);

void BM_MovableDays200Years(benchmark::State& state) {
    for (auto _ : state) {
        size_t n = 0;
        for (int year = 1900; year < 2100; ++year) n += sky::MovableDaysOf(year).size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_MovableDays200Years)->Unit(benchmark::kMicrosecond);

// The whole line the text element asks for on one date, clock changes included.
void BM_MovableDaysText(benchmark::State& state) {
    ::setenv("TZ", "America/New_York", 1);
    ::tzset();
    for (auto _ : state) benchmark::DoNotOptimize(sky::MovableDaysText(2026, 3, 8, 40.7, {}));
}
BENCHMARK(BM_MovableDaysText)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
