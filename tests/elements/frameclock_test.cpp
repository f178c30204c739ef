// The frame counter of the X server followed from samples, and the run of frames
// queued up to the next second.
#include <gtest/gtest.h>

#include "app/elements/frameclock.h"

using namespace q::elements;

namespace {

// A counter of `hz` that started at 1000 at time 0, sampled at `t` us.
void Sample(FrameClock& k, double hz, int64_t t, int64_t base = 0, uint64_t first = 1000) {
    const double interval = 1e6 / hz;
    const auto msc = first + uint64_t(double(t - base) / interval + 1e-9);
    k.sample(msc, base + int64_t(double(msc - first) * interval), t);
}

std::vector<int> Frames(const FrameRun& r) {
    std::vector<int> f;
    for (const Ahead& a : r.frames) f.push_back(a.frame);
    return f;
}

}  // namespace

TEST(FrameClock, RateFromSamplesAndCountsForTimes) {
    FrameClock k;
    EXPECT_FALSE(k.started());
    Sample(k, 60, 5000);
    EXPECT_TRUE(k.started());
    EXPECT_FALSE(k.known());
    Sample(k, 60, 105000);  // too close for a rate
    EXPECT_FALSE(k.known());
    Sample(k, 60, 405000);
    ASSERT_TRUE(k.known());
    EXPECT_NEAR(k.interval(), 16666.7, 1.0);
    EXPECT_EQ(k.countAt(405000), 1024u);
    EXPECT_EQ(k.countAt(1005000), 1060u);
    // The nearest count, never one already reached.
    EXPECT_EQ(k.countFor(1005000 + 8000, 1005000), 1061u);
    EXPECT_EQ(k.countFor(1005000 + 26000, 1005000), 1062u);
    EXPECT_EQ(k.countFor(900000, 1005000), 1061u);
    EXPECT_NEAR(double(k.timeOf(1090)), 1.5e6, 1.0);
    // Counts for a second of 80 ms frames go up in steps of about 4.8.
    uint64_t last = k.countAt(1005000);
    for (int i = 1; i <= 12; ++i) {
        const uint64_t c = k.countFor(1005000 + i * 80000, 1005000);
        EXPECT_GE(c - last, 4u) << i;
        EXPECT_LE(c - last, 5u) << i;
        EXPECT_NEAR(double(k.timeOf(c)), 1005000 + i * 80000.0, 8334.0) << i;
        last = c;
    }
}

TEST(FrameClock, MeasuredAnewWhenTheCounterChanges) {
    // Back (another counter) or standing still for half a second (a screen off).
    for (const bool back : {true, false}) {
        FrameClock k;
        Sample(k, 60, 0);
        Sample(k, 60, 300000);
        ASSERT_TRUE(k.known());
        if (back) k.sample(10, 600000, 600000);
        else k.sample(1018, 300000, 900000);
        EXPECT_FALSE(k.known()) << back;
        EXPECT_TRUE(k.started());
    }
    // Another rate: the next sample far enough on measures it.
    FrameClock k;
    Sample(k, 60, 0);
    Sample(k, 60, 1000000);
    ASSERT_NEAR(k.interval(), 16666.7, 1.0);
    // The first stretch after the change holds some of the old rate; the next is the new.
    Sample(k, 144, 1300000, 1000000, 1060);
    EXPECT_LT(k.interval(), 8000.0);
    Sample(k, 144, 5300000, 1000000, 1060);
    EXPECT_NEAR(k.interval(), 6944.4, 1.0);
    Sample(k, 144, 9300000, 1000000, 1060);
    EXPECT_NEAR(k.interval(), 6944.4, 1.0);
    // Counters too slow or too fast to be a screen give no rate.
    FrameClock odd;
    odd.sample(0, 0, 0);
    odd.sample(1, 300000, 300000);
    EXPECT_FALSE(odd.known());
    odd.sample(1000, 600000, 600000);
    EXPECT_FALSE(odd.known());
}

TEST(FrameRun, FramesUpToTheNextSecond) {
    // 12.5 frames a second: from frame 3 of 5, twelve frames, then the wake.
    FrameRun r = RunUntil({80, 80, 80, 80, 80}, 3, 1000);
    EXPECT_EQ(Frames(r), (std::vector<int>{4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0}));
    EXPECT_EQ(r.frames.front().at, 80);
    EXPECT_EQ(r.frames.back().at, 960);
    EXPECT_EQ(r.wake, 1);
    EXPECT_EQ(r.wakeAt, 1040);
    EXPECT_EQ(r.wakeDelay, 80);
    // Mixed delays; a frame due exactly at the second is the wake.
    r = RunUntil({100, 400, 500}, 0, 500);
    EXPECT_EQ(Frames(r), (std::vector<int>{1}));
    EXPECT_EQ(r.wake, 2);
    EXPECT_EQ(r.wakeAt, 500);
    EXPECT_EQ(r.wakeDelay, 400);
    // Frames slower than the second: nothing to queue.
    r = RunUntil({60000, 60000}, 1, 700);
    EXPECT_TRUE(r.frames.empty());
    EXPECT_EQ(r.wake, 0);
    EXPECT_EQ(r.wakeAt, 60000);
    // A still image or a frame out of range has no run; a long run is cut.
    EXPECT_EQ(RunUntil({80}, 0, 1000).wake, -1);
    EXPECT_EQ(RunUntil({80, 80}, 2, 1000).wake, -1);
    r = RunUntil({20, 20}, 0, 1000, 10);
    EXPECT_EQ(r.frames.size(), 10u);
    EXPECT_EQ(r.wakeAt, 220);
}
