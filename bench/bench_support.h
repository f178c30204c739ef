// What the reader benchmarks share: scratch files, timing one of our readers,
// timing stb_image on the same file, and the ratios printed after the runs.
// A benchmark that compares with stb_image includes <stb/stb_image.h> (with its
// implementation) before this header.
#pragma once
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/memblock.h"

namespace bench {

// A name in $TMPDIR (or /tmp) that no other run uses.
inline std::string TempFile(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/quellary_bench_" + std::to_string(::getpid()) + "_" + name;
}

inline void SaveFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// One of our readers on `path`, counted as `bytes` of image per read.
template <MemHandle (*Read)(const char*)>
void TimeRead(benchmark::State& state, const std::string& path, int64_t bytes) {
    for (auto _ : state) {
        MemHandle h = Read(path.c_str());
        if (!h) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(h);
        MemFree(h);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

#ifdef STBI_INCLUDE_STB_IMAGE_H
// stb_image on the same file, counted alike.
inline void TimeStb(benchmark::State& state, const std::string& path, int64_t bytes) {
    for (auto _ : state) {
        int w, h, n;
        unsigned char* p = stbi_load(path.c_str(), &w, &h, &n, 0);
        if (!p) state.SkipWithError("stb failed");
        benchmark::DoNotOptimize(p);
        stbi_image_free(p);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}
#endif

// Keeps each benchmark's time per iteration (in seconds) for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // By name, and by function name (without "/min_time:..."); with
        // --benchmark_repetitions the median of the repetitions counts.
        for (const Run& r : runs) {
            const double seconds = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            // Also by function, arguments and time kind ("BM_X/8192/real_time"), the
            // same with repetitions or without.
            std::string key = r.run_name.function_name;
            if (!r.run_name.args.empty()) key += "/" + r.run_name.args;
            if (!r.run_name.time_type.empty()) key += "/" + r.run_name.time_type;
            if (r.run_type == Run::RT_Iteration) {
                times_[r.benchmark_name()] = seconds;
                times_[r.run_name.function_name] = seconds;
                times_[key] = seconds;
            } else if (r.aggregate_name == "median") {
                times_[r.run_name.function_name] = seconds;
                times_[key] = seconds;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The time of one benchmark per iteration, -1 when it did not run.
    double Seconds(const char* name) const {
        auto a = times_.find(name);
        return a == times_.end() ? -1 : a->second;
    }

    // "WHAT ours / AGAINST = R" for the times of `ours` and `theirs`, with the aim
    // (and "SLOWER" past it) when `limit` is above 0; nothing when either did not run.
    void Print(const char* what, const char* ours, const char* theirs, const char* against,
               double limit = 0) const {
        auto a = times_.find(ours), b = times_.find(theirs);
        if (a == times_.end() || b == times_.end() || b->second <= 0) return;
        const double r = a->second / b->second;
        std::printf("%-34s ours / %s = %.2f", what, against, r);
        if (limit > 0) std::printf(" (aim: at most %.2f)%s", limit, r > limit ? "  SLOWER" : "");
        std::printf("\n");
    }

    // "WHAT T ms (aim: below L ms)" for one benchmark's time, with "SLOWER" past it.
    void PrintTime(const char* what, const char* name, double limitMs) const {
        auto a = times_.find(name);
        if (a == times_.end()) return;
        const double ms = a->second * 1e3;
        std::printf("%-34s %.1f ms (aim: below %.0f ms)%s\n", what, ms, limitMs, ms >= limitMs ? "  SLOWER" : "");
    }

private:
    std::map<std::string, double> times_;
};

// The main of a benchmark with ratios: `prepare` makes the files before any
// timing, `report` prints the ratios after the runs.
inline int RunWithRatios(int argc, char** argv, void (*prepare)(), void (*report)(const RatioReporter&)) {
    benchmark::Initialize(&argc, argv);
    prepare();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    report(reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
