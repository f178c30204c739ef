#include "app/elements/frameclock.h"

#include <algorithm>
#include <cmath>

namespace q::elements {

void FrameClock::sample(uint64_t msc, int64_t at, int64_t now) {
    if (!started_ || msc < msc_ || (msc == msc_ && now - sampled_ >= 500000)) {
        *this = {};
        started_ = true;
        firstMsc_ = msc_ = msc;
        firstAt_ = at_ = at;
        sampled_ = now;
        return;
    }
    sampled_ = now;
    // The rate from the longest stretch measured; measured again from the last
    // sample when it changed (a screen's rate holds far better than this).
    if (msc > msc_ && at - at_ >= 200000) {
        const double recent = double(at - at_) / double(msc - msc_);
        if (interval_ > 0 && std::abs(recent - interval_) > 0.005 * interval_) {
            firstMsc_ = msc_;
            firstAt_ = at_;
        }
    }
    msc_ = msc;
    at_ = at;
    if (msc_ > firstMsc_ && at_ - firstAt_ >= 200000) {
        const double interval = double(at_ - firstAt_) / double(msc_ - firstMsc_);
        interval_ = interval >= 2000 && interval <= 100000 ? interval : 0;
    }
}

uint64_t FrameClock::countAt(int64_t now) const {
    if (!known() || now <= at_) return msc_;
    return msc_ + uint64_t(std::floor(double(now - at_) / interval_));
}

uint64_t FrameClock::countFor(int64_t at, int64_t now) const {
    const uint64_t next = countAt(now) + 1;
    if (!known() || at <= at_) return next;
    return std::max(next, msc_ + uint64_t(std::llround(double(at - at_) / interval_)));
}

int64_t FrameClock::timeOf(uint64_t count) const {
    if (count <= msc_) return at_;
    return at_ + int64_t(std::llround(double(count - msc_) * interval_));
}

FrameRun RunUntil(const std::vector<int>& delays, int frame, int until, size_t most) {
    FrameRun r;
    const int n = int(delays.size());
    if (n <= 1 || frame < 0 || frame >= n) return r;
    int at = 0;
    for (int f = frame;;) {
        r.wakeDelay = std::max(1, delays[size_t(f)]);
        f = (f + 1) % n;
        at += r.wakeDelay;
        if (at >= until || r.frames.size() >= most) {
            r.wake = f;
            r.wakeAt = at;
            return r;
        }
        r.frames.push_back({f, at});
    }
}

}  // namespace q::elements
