// Calendar subscriptions: expanding a month of a large calendar, and how long the
// thread that shows the events is held up while a fetch parses a new copy.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "calendars/events.h"
#include "calendars/fetch.h"
#include "calendars/model.h"
#include "platform/files.h"

namespace {

using namespace q::cal;

// 10,000 events over three years, 500 of them recurring (weekly, daily with an
// end, monthly, yearly; some with exceptions), in two time zones and all-day.
std::string LargeCalendar() {
    std::string s = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n";
    char buf[512];
    for (int i = 0; i < 10000; ++i) {
        const int year = 2025 + i % 3, month = 1 + (i / 3) % 12, day = 1 + (i / 36) % 28;
        const int hour = 7 + i % 12;
        const char* zone = i % 2 ? "Europe/Berlin" : "America/New_York";
        std::snprintf(buf, sizeof buf,
                      "BEGIN:VEVENT\r\nUID:e%d@bench\r\nDTSTAMP:20250101T000000Z\r\nSUMMARY:Event %d\r\n", i, i);
        s += buf;
        if (i % 20 == 0) {
            std::snprintf(buf, sizeof buf, "DTSTART;VALUE=DATE:%04d%02d%02d\r\n", year, month, day);
            s += buf;
        } else {
            std::snprintf(buf, sizeof buf, "DTSTART;TZID=%s:%04d%02d%02dT%02d0000\r\nDURATION:PT1H\r\n", zone, year, month,
                          day, hour);
            s += buf;
        }
        if (i % 20 == 1) {  // 500 recurring
            static const char* kRules[] = {"FREQ=WEEKLY;BYDAY=MO,WE", "FREQ=DAILY;COUNT=400", "FREQ=MONTHLY;BYMONTHDAY=15",
                                           "FREQ=YEARLY", "FREQ=WEEKLY;INTERVAL=2"};
            s += std::string("RRULE:") + kRules[(i / 20) % 5] + "\r\n";
            if (i % 40 == 1) {
                std::snprintf(buf, sizeof buf, "EXDATE;TZID=%s:%04d%02d%02dT%02d0000\r\n", zone, year, month, day, hour);
                s += buf;
            }
        }
        s += "END:VEVENT\r\n";
    }
    return s + "END:VCALENDAR\r\n";
}

const std::string& Large() {
    static const std::string text = LargeCalendar();
    return text;
}

void BM_ParseLargeCalendar(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto events = CalendarEvents::Parse(Large(), error);
        benchmark::DoNotOptimize(events.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Large().size()));
}
BENCHMARK(BM_ParseLargeCalendar)->Unit(benchmark::kMillisecond);

void BM_ExpandMonthOfLargeCalendar(benchmark::State& state) {
    std::string error;
    std::shared_ptr<const CalendarEvents> events = CalendarEvents::Parse(Large(), error);
    size_t n = 0;
    for (auto _ : state) {
        auto list = ListEventInstances({events}, {2026, 6, 1}, {2026, 6, 30});
        n = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["instances"] = double(n);
}
BENCHMARK(BM_ExpandMonthOfLargeCalendar)->Unit(benchmark::kMillisecond);

// The showing thread asks for the day's lines every millisecond (as repaints
// would) while a worker fetches and parses the large calendar and swaps it in;
// the counter is the longest gap between two of its turns.
void BM_ShowingThreadPauseWhileFetching(benchmark::State& state) {
    const std::string folder = std::filesystem::temp_directory_path() / ("quellary_bench_cal_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ::setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    const std::string file = q::JoinPath(folder, "large.ics");
    q::WriteFileAtomic(file, std::string_view(Large()));
    double worst = 0;
    for (auto _ : state) {
        q::cal::RemoveCache("cal1");
        Subscription s {"cal1", Kind::LocalFile, file, "", "Large", 0x3A6EA5, false};
        CalendarSet set;
        set.setSubscriptions({s});
        std::atomic<bool> done {false};
        std::thread worker([&] {
            FetchSubscription(s, "");
            set.reloadFromCache(s);
            done = true;
        });
        auto last = std::chrono::steady_clock::now();
        double longest = 0;
        int extra = 0;
        while (!done || extra++ < 20) {
            benchmark::DoNotOptimize(set.dayLines({2026, 6, 15}));
            const auto now = std::chrono::steady_clock::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            last = std::chrono::steady_clock::now();
        }
        worker.join();
        worst = std::max(worst, longest);
    }
    state.counters["longest_pause_ms"] = worst;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ShowingThreadPauseWhileFetching)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
