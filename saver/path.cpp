#include "saver/path.h"

#include <algorithm>
#include <cmath>

SaverPoint SaverPath::next() {
    if (points.empty()) return {};
    if (index >= points.size()) index = 0;
    SaverPoint p = points[index];
    if (++index >= points.size()) index = 0;
    return p;
}

SaverPath BuildSaverPath(int32_t screenWide, int32_t screenDeep, int32_t windowWide, int32_t windowDeep,
                         uint32_t random) {
    const int32_t m = screenWide < 1024 ? 1 : 32;
    const uint16_t roomWide = uint16_t(screenWide - 2 * m - windowWide);
    const uint16_t roomDeep = uint16_t(screenDeep - 2 * m - windowDeep);
    const int32_t a = roomWide / 2, b = roomDeep / 2;
    // A tiny screen would give no points at all; one keeps the window still.
    const int32_t n = std::max<int32_t>(1, std::max(screenWide, screenDeep) - 64);
    SaverPath path;
    path.points.resize(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        // The conversions drop the fraction towards zero.
        path.points[size_t(i)].x = int32_t(std::sin(6.283185307 * i / n) * a) + a + m;
        path.points[size_t(i)].y = int32_t(std::sin(12.56637061 * i / n) * b) + b + m;
    }
    path.index = random % uint32_t(n);
    return path;
}

SaverSize FitSaverWindow(int32_t screenWide, int32_t screenDeep, int32_t windowWide, int32_t windowDeep) {
    const int32_t m = screenWide < 1024 ? 1 : 32;
    const int64_t roomWide = int64_t(screenWide) - 2 * m, roomDeep = int64_t(screenDeep) - 2 * m;
    if (windowWide <= 0 || windowDeep <= 0 || roomWide <= 0 || roomDeep <= 0) return {};
    if (windowWide <= roomWide && windowDeep <= roomDeep) return {windowWide, windowDeep};
    // The smaller of the two ratios, in whole pixels that never exceed the room.
    SaverSize s;
    if (roomWide * windowDeep <= roomDeep * windowWide) {
        s.wide = int32_t(roomWide);
        s.deep = int32_t(roomWide * windowDeep / windowWide);
    } else {
        s.deep = int32_t(roomDeep);
        s.wide = int32_t(roomDeep * windowWide / windowDeep);
    }
    if (s.wide <= 0 || s.deep <= 0) return {};
    return s;
}
