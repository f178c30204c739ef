// Times on the X server's frame counter (the MSC of its Present extension), followed
// from samples of it, and the run of an animation's frames up to a given time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace q::elements {

class FrameClock {
public:
    // The server had counted `msc` at `at` (us) when asked at `now` (our clock, us).
    // A counter that went back or stood still for half a second is measured anew.
    void sample(uint64_t msc, int64_t at, int64_t now);
    // Whether anything was sampled, and whether the rate is measured (two samples
    // at least 0.2 s apart, between 10 and 500 Hz).
    bool started() const { return started_; }
    bool known() const { return interval_ > 0; }
    double interval() const { return interval_; }
    // Our clock at the last sample (0 before any).
    int64_t sampled() const { return sampled_; }
    // The count reached by `now`.
    uint64_t countAt(int64_t now) const;
    // The count nearest `at`, but after the one reached by `now`.
    uint64_t countFor(int64_t at, int64_t now) const;
    // When `count` comes.
    int64_t timeOf(uint64_t count) const;

private:
    bool started_ = false;
    uint64_t firstMsc_ = 0, msc_ = 0;  // the rate is measured between these two
    int64_t firstAt_ = 0, at_ = 0;
    int64_t sampled_ = 0;
    double interval_ = 0;  // us per count
};

// A frame to be shown `at` ms from now.
struct Ahead {
    int frame;
    int at;
};

struct FrameRun {
    std::vector<Ahead> frames;  // the frames after the one shown now, before `until`
    int wake = -1;              // the first frame at or after `until` (-1: none)
    int wakeAt = 0;             // its time, ms from now
    int wakeDelay = 0;          // the delay of the frame before it
};

// The run of an animation whose frames last `delays` ms (each more than 0), from
// `frame` shown now to `until` ms from now, at most `most` frames long.
FrameRun RunUntil(const std::vector<int>& delays, int frame, int until, size_t most = 500);

}  // namespace q::elements
