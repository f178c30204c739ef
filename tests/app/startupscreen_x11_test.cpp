// The startup screen of the real program on a virtual X server with a window
// manager: the pixels the server holds for it (read from the root window, as the
// screen shows them) are the picture in its white frame, not an empty box.
// Skipped where Xvfb or openbox is not installed.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch.h"
#include "tests/support/xsession.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;  // 0xRRGGBB, rows from the top
    uint32_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

uint32_t Le(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
    return v;
}

// A plain 24-bit bottom-up BMP file, read here on its own (not through the program's reader).
Picture ReadBmp24(const fs::path& file) {
    Picture p;
    const std::string b = scratch::Slurp(file);
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || Le(b, 28, 2) != 24 || Le(b, 30, 4) != 0) return p;
    const int w = int(Le(b, 18, 4)), h = int(int32_t(Le(b, 22, 4)));
    const size_t bits = Le(b, 10, 4), stride = (size_t(w) * 3 + 3) & ~size_t(3);
    if (w <= 0 || h <= 0 || bits + stride * size_t(h) > b.size()) return p;
    p.w = w;
    p.h = h;
    for (int y = 0; y < h; ++y) {
        const size_t row = bits + size_t(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            const size_t s = row + size_t(x) * 3;
            p.px.push_back(uint32_t(uint8_t(b[s + 2])) << 16 | uint32_t(uint8_t(b[s + 1])) << 8 | uint8_t(b[s]));
        }
    }
    return p;
}

// The place on the screen of the managed window of that inner size, if there is one.
bool FindWindowOfSize(Display* d, int w, int h, xsession::Area& at) {
    for (Window c : xsession::ClientWindows(d)) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d, c, &a) || a.map_state != IsViewable || a.width != w || a.height != h) continue;
        int x = 0, y = 0;
        Window child = 0;
        if (!XTranslateCoordinates(d, c, DefaultRootWindow(d), 0, 0, &x, &y, &child)) continue;
        at = {x, y, w, h};
        return true;
    }
    return false;
}

}  // namespace

TEST(StartupScreenX11, TheScreenShowsThePictureInItsFrame) {
    const Picture picture = ReadBmp24(QUELLARY_PROGRAM_DIR "/resources/startup.bmp");
    ASSERT_GT(picture.w, 0) << "the startup picture is not a plain 24-bit BMP file";
    scratch::TempDir home;
    xsession::Session x(1280, 800, home.path);
    if (!x.ok()) GTEST_SKIP() << x.error();
    Display* d = x.dpy();
    fs::create_directories(home.path / "data/Brontvale");
    std::ofstream(home.path / "data/Brontvale/QUELLARY3.INI", std::ios::binary)
        << "[Quellary]\r\nShowStartupWindow = 1\r\nShowInitialCopyright = 0\r\nAddToSystemTray = 0\r\n";
    const pid_t program = xsession::Spawn({QUELLARY_PROGRAM_DIR "/quellary3"},
                                          {"DISPLAY=" + x.display(), "XDG_DATA_HOME=" + (home.path / "data").string(),
                                           "HOME=" + home.path.string(), "QT_QPA_PLATFORM=xcb"},
                                          (home.path / "program.log").string());
    ASSERT_GT(program, 0);
    struct Reap {
        pid_t pid;
        ~Reap() { xsession::Kill(pid); }
    } reap{program};

    const int w = picture.w + 2, h = picture.h + 2;
    xsession::Area at;
    ASSERT_TRUE(xsession::WaitFor([&] { return FindWindowOfSize(d, w, h, at); }, 20s))
        << "no startup screen came\n" << scratch::Slurp(home.path / "program.log");
    // The notice text lies over the picture's lower right (with its outline); elsewhere
    // every pixel is the picture's own.
    auto underText = [&](int x, int y) { return x >= w - 392 - 4 && x < w - 8 && y >= h - 58 - 4 && y < h - 4; };
    auto mismatches = [&](const std::vector<uint32_t>& px) {
        size_t bad = 0;
        for (int y = 0; y < picture.h; ++y)
            for (int x = 0; x < picture.w; ++x) {
                if (underText(x + 1, y + 1)) continue;
                if (xsession::DifferentPixels({px[size_t(y + 1) * size_t(w) + size_t(x + 1)]}, {picture.at(x, y)}, 8))
                    ++bad;
            }
        return bad;
    };
    std::vector<uint32_t> shown;
    // Polled until the first paint has reached the server; well within the screen's eight seconds.
    xsession::WaitFor([&] {
        shown = x.grab(at);
        return shown.size() == size_t(w) * size_t(h) && mismatches(shown) == 0;
    }, 4s);
    ASSERT_EQ(shown.size(), size_t(w) * size_t(h)) << "the startup screen is not wholly on the screen";
    EXPECT_GT(std::set<uint32_t>(shown.begin(), shown.end()).size(), 100u) << "a box of a few colours";
    EXPECT_EQ(mismatches(shown), 0u) << "the screen does not show the picture";
    for (int x : {0, w / 2, w - 1}) {
        EXPECT_EQ(shown[size_t(x)], 0xFFFFFFu) << "frame at the top, x " << x;
        EXPECT_EQ(shown[size_t(h - 1) * size_t(w) + size_t(x)], 0xFFFFFFu) << "frame at the bottom, x " << x;
    }
    // The notice is drawn in white over the lower right.
    size_t white = 0;
    for (int y = h - 58; y < h - 8; ++y)
        for (int x = w - 392; x < w - 12; ++x) white += shown[size_t(y) * size_t(w) + size_t(x)] == 0xFFFFFFu;
    EXPECT_GT(white, 200u) << "no notice text";

    ::kill(program, SIGTERM);
    EXPECT_TRUE(xsession::EndsWithin(program, 10s));
    reap.pid = -1;
}
