// Where the main window starts: on a screen, whatever the configuration says.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "config/config.h"
#include "config/placement.h"

// Found by argument lookup: Rect is in the global namespace.
static bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

static std::ostream& operator<<(std::ostream& o, const Rect& r) {
    return o << "(" << r.left << ", " << r.top << ") " << r.width << " x " << r.height;
}

TEST(StartPlace, TheTopStripShowsOnAScreen) {
    const Rect primary{0, 0, 1280, 1024};
    const Rect left{-1920, 0, 1920, 1080};   // a monitor left of the primary
    const Rect above{0, -900, 1600, 900};    // and one above it
    const std::vector<Rect> one = {primary}, three = {primary, left, above};
    struct Case {
        const char* what;
        Rect window;
        std::vector<Rect> screens;
        Rect expected;
    } cases[] = {
        {"fully visible stays", {100, 100, 760, 570}, one, {100, 100, 760, 570}},
        {"partly off the right, strip shows", {900, 300, 760, 570}, one, {900, 300, 760, 570}},
        {"on the monitor to the left", {-1500, 200, 760, 570}, three, {-1500, 200, 760, 570}},
        {"on the monitor above", {300, -700, 760, 570}, three, {300, -700, 760, 570}},
        // PosVertical = 4294967230 reads as -66; with the frame the window is at -70.
        {"above the only screen", {96, -70, 760, 570}, one, {96, 0, 760, 570}},
        {"top rows hidden", {96, -10, 760, 570}, one, {96, 0, 760, 570}},
        {"too little across", {1100, 100, 760, 570}, one, {520, 100, 760, 570}},
        {"far left of the only screen", {-5000, 100, 760, 570}, one, {0, 100, 760, 570}},
        {"below everything", {200, 5000, 760, 570}, {primary, above}, {200, 454, 760, 570}},
        {"nearest is the left monitor", {-3000, 500, 760, 570}, three, {-1920, 500, 760, 570}},
        {"huge size", {0, 0, 100000, 100000}, one, {0, 0, 1280, 1024}},
        {"larger than the screen, strip shows", {0, 0, 1600, 1200}, one, {0, 0, 1600, 1200}},
        {"endless height", {0, 0, 760, INT32_MAX}, one, {0, 0, 760, 3072}},
        {"negative size", {100, 100, -760, -1}, one, {100, 100, 400, 300}},
        {"extreme values", {INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN}, one, {0, 724, 1280, 300}},
        {"no screens known: only the size", {-70, -70, 10, 10}, {}, {-70, -70, 400, 300}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceOnScreens(c.window, c.screens, 400, 300), c.expected) << c.what;
}

TEST(StartPlace, FrameInsetNeverWraps) {
    EarlySettings e;
    e.PosHorizontal = INT32_MIN;
    e.PosVertical = -66;
    const Rect r = InitialWindowRect(e, 4);
    EXPECT_EQ(r.left, INT32_MIN);
    EXPECT_EQ(r.top, -70);
}
