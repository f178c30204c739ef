// Run on the sample year of the build (program/Quellary3.year).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "daydata/dayentry.h"
#include "daydata/search.h"
#include "daydata/yearfile.h"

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

// A year file of about 200 KB whose 366 texts all point at one stream that
// inflates to 64 MiB: the search's cost must follow what is stored, not what is claimed.
void BM_SearchExplodingYear(benchmark::State& state) {
    std::string text;
    while (text.size() < (size_t(64) << 20)) text += "lorem ipsum dolor sit amet, consectetur adipiscing elit ";
    std::vector<uint8_t> z(compressBound(uLong(text.size())));
    uLongf zn = uLongf(z.size());
    compress2(z.data(), &zn, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()), 6);
    std::vector<uint8_t> f(q::kYearHeaderSize, 0);
    auto put = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k) f[at + k] = uint8_t(v >> (8 * k));
    };
    for (int d = 0; d < q::kYearSlots; ++d) {
        put(q::kTextOffsetAt + d * 4, uint32_t(q::kYearHeaderSize));
        put(q::kTextStoredSizeAt + d * 4, uint32_t(zn));
        put(q::kTextSizeAt + d * 4, uint32_t(text.size()));
        put(q::kDayPictureAt + d * 4, uint32_t(-1));
    }
    f.insert(f.end(), z.begin(), z.begin() + zn);
    char path[] = "/tmp/quellary-bench-XXXXXX";
    int fd = ::mkstemp(path);
    if (fd < 0 || ::write(fd, f.data(), f.size()) != ssize_t(f.size())) {
        state.SkipWithError("cannot write the year file");
        return;
    }
    ::close(fd);
    for (auto _ : state) {
        size_t found = 0;
        q::SearchYear(path, "not in there", [&](const std::string&) { ++found; });
        benchmark::DoNotOptimize(found);
    }
    ::unlink(path);
    state.counters["file_kb"] = double(f.size()) / 1024;
}
BENCHMARK(BM_SearchExplodingYear)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
