// The figure eight the main window drifts along in full-screen mode.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct SaverPoint {
    int32_t x = 0, y = 0;
};

struct SaverPath {
    std::vector<SaverPoint> points;
    size_t index = 0;  // the next point to take

    // The point at the index; the index moves on, wrapping to 0 at the end.
    SaverPoint next();
};

// n = max(screen width, height) - 64 points (at least one). The free room left and
// below the window is taken as an unsigned 16-bit value and halved, so a screen
// smaller than the window gives a path far off screen rather than a crash. The
// start index is `random` modulo n.
SaverPath BuildSaverPath(int32_t screenWide, int32_t screenDeep, int32_t windowWide, int32_t windowDeep,
                         uint32_t random);

// The almanac's size inside a host's window: its own where it fits with the path's
// margins, else scaled down (the shape kept) to fit them; 0 x 0 when nothing does.
struct SaverSize {
    int32_t wide = 0, deep = 0;
};
SaverSize FitSaverWindow(int32_t screenWide, int32_t screenDeep, int32_t windowWide, int32_t windowDeep);
// Smaller host windows show the preview picture instead of the almanac.
inline constexpr int32_t kHostAlmanacMinWide = 100;
inline constexpr int32_t kHostAlmanacMinDeep = 75;
