// The saver on a virtual X server: drawing into a window made here, as
// xscreensaver's hacks do, the preview, and the full-screen saver ended by a key
// pressed through XTest. Skipped where Xvfb is not installed.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/support/scratch.h"
#include "tests/support/xsession.h"

extern char** environ;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

pid_t g_server = -1;
std::string g_display;

using xsession::EndsWithin;
using xsession::Spawn;

// The status of `pid` once it ended within `limit`, or nothing.
std::optional<int> StatusWithin(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
        int st = 0;
        if (::waitpid(pid, &st, WNOHANG) == pid) return st;
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
}

void Stop(pid_t pid) { xsession::Kill(pid); }

std::string Slurp(const fs::path& p) { return scratch::Slurp(p); }

struct QRectLike {
    int x, y, w, h;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Starts Xvfb on a free display number of its own choosing; the display is empty
// when it cannot start.
void StartServer(const char* geometry, pid_t& server, std::string& display) {
    display = xsession::StartXvfb(geometry, server);
}

struct X11Saver : ::testing::Test {
    static void SetUpTestSuite() { StartServer("1024x768x24", g_server, g_display); }
    static void TearDownTestSuite() { Stop(g_server); }

    Display* dpy = nullptr;
    fs::path root;
    std::string ini;

    void SetUp() override {
        if (g_display.empty()) GTEST_SKIP() << "no Xvfb here";
        dpy = XOpenDisplay(g_display.c_str());
        ASSERT_NE(dpy, nullptr);
        root = fs::temp_directory_path() / ("saverx11-" + std::to_string(::getpid()));
        fs::create_directories(root / "data" / "Brontvale");
        // A quick step, so a few tenths of a second show movement.
        ini = ";Quellary 3 configuration file\r\n[Quellary]\r\nAnimationSpeed = 20\r\nShowStartupWindow = 0\r\n";
        std::ofstream(root / "data" / "Brontvale" / "QUELLARY3.INI", std::ios::binary) << ini;
    }
    void TearDown() override {
        if (dpy) XCloseDisplay(dpy);
        if (!root.empty()) fs::remove_all(root);
    }
    std::vector<std::string> env(const std::string& extra = {}) {
        std::vector<std::string> e = {"DISPLAY=" + g_display, "XDG_DATA_HOME=" + (root / "data").string(),
                                      "HOME=" + root.string(), "QT_QPA_PLATFORM=xcb"};
        if (!extra.empty()) e.push_back(extra);
        return e;
    }
    pid_t run(const std::vector<std::string>& args, const std::string& extra = {}) {
        std::vector<std::string> argv = {std::string(QUELLARY_PROGRAM_DIR) + "/quellary3"};
        argv.insert(argv.end(), args.begin(), args.end());
        return Spawn(argv, env(extra));
    }
    Window makeWindow(int w, int h) {
        Window win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, unsigned(w), unsigned(h), 0, 0,
                                         BlackPixel(dpy, DefaultScreen(dpy)));
        XMapWindow(dpy, win);
        XSync(dpy, False);
        return win;
    }
    // The window's pixels, and how many are not black.
    std::vector<uint32_t> grab(Window w, int* lit = nullptr) {
        XWindowAttributes a {};
        XGetWindowAttributes(dpy, w, &a);
        XImage* im = XGetImage(dpy, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
        std::vector<uint32_t> px;
        int n = 0;
        if (im) {
            for (int y = 0; y < a.height; ++y)
                for (int x = 0; x < a.width; ++x) {
                    const uint32_t p = uint32_t(XGetPixel(im, x, y)) & 0xFFFFFF;
                    px.push_back(p);
                    n += p != 0;
                }
            XDestroyImage(im);
        }
        if (lit) *lit = n;
        return px;
    }
    // Waits until the window shows at least `minimum` lit pixels.
    bool waitForPicture(Window w, int minimum) {
        for (int i = 0; i < 150; ++i) {
            int lit = 0;
            grab(w, &lit);
            if (lit >= minimum) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    std::string config() { return Slurp(root / "data" / "Brontvale" / "QUELLARY3.INI"); }
};

}  // namespace

TEST_F(X11Saver, DrawsIntoTheHostsWindowAndEndsOnSigtermOrItsEnd) {
    struct Case {
        bool root;  // -root with $XSCREENSAVER_WINDOW, else -window-id
        bool hex;
        bool destroy;  // the host's window goes away instead of a SIGTERM
    };
    for (Case c : {Case {false, true, false}, Case {true, false, false}, Case {true, true, true}}) {
        const Window win = makeWindow(900, 700);
        char id[32];
        std::snprintf(id, sizeof id, c.hex ? "0x%lx" : "%lu", static_cast<unsigned long>(win));
        const pid_t pid =
            c.root ? run({"-root"}, std::string("XSCREENSAVER_WINDOW=") + id) : run({"-window-id", id});
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(waitForPicture(win, 100000)) << id;
        int lit1 = 0, lit2 = 0;
        const std::vector<uint32_t> first = grab(win, &lit1);
        std::this_thread::sleep_for(400ms);
        const std::vector<uint32_t> second = grab(win, &lit2);
        EXPECT_NE(first, second) << "the almanac does not move";
        EXPECT_GT(lit2, 100000);
        EXPECT_LT(lit2, 900 * 700);  // black around it
        if (c.destroy) {
            XDestroyWindow(dpy, win);
            XSync(dpy, False);
            EXPECT_TRUE(EndsWithin(pid, 2000ms)) << id;
        } else {
            ::kill(pid, SIGTERM);
            EXPECT_TRUE(EndsWithin(pid, 1000ms)) << id;
            XDestroyWindow(dpy, win);
        }
        Stop(pid);
        EXPECT_EQ(config(), ini);
    }
}

TEST_F(X11Saver, PreviewPlaysUntilTheWindowGoes) {
    const Window win = makeWindow(200, 150);
    const pid_t pid = run({"/p", std::to_string(win)});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitForPicture(win, 2000));
    const std::vector<uint32_t> a = grab(win);
    std::this_thread::sleep_for(350ms);
    const std::vector<uint32_t> b = grab(win);
    EXPECT_NE(a, b) << "the moon does not turn";
    // Centred: nothing outside the 105 x 105 frame at (47, 22).
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            if (x < 47 || x >= 152 || y < 22 || y >= 127) {
                ASSERT_EQ(b[size_t(y) * 200 + size_t(x)], 0u) << x << "," << y;
            }
    XDestroyWindow(dpy, win);
    XSync(dpy, False);
    EXPECT_TRUE(EndsWithin(pid, 2000ms));
    Stop(pid);
    // A window that is not there, or none: the preview ends at once.
    for (std::vector<std::string> args : {std::vector<std::string> {"/p", "123456"}, {"/p"}, {"-window-id", "0x7"}}) {
        const pid_t p = run(args);
        EXPECT_TRUE(EndsWithin(p, 5000ms)) << args[0];
        Stop(p);
    }
}

TEST_F(X11Saver, FullScreenEndsOnAKeyPress) {
    const Window rootWindow = DefaultRootWindow(dpy);
    const pid_t pid = run({"/s"});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitForPicture(rootWindow, 100000));
    std::this_thread::sleep_for(300ms);  // the grab follows the show
    const KeyCode space = XKeysymToKeycode(dpy, XK_space);
    XTestFakeKeyEvent(dpy, space, True, 0);
    XTestFakeKeyEvent(dpy, space, False, 0);
    XSync(dpy, False);
    EXPECT_TRUE(EndsWithin(pid, 3000ms));
    Stop(pid);
    EXPECT_EQ(config(), ini);
}

// xscreensaver's settings show the hack in a pane smaller than the almanac: it is
// drawn there scaled down (not the small placeholder), follows the pane's size
// while it draws, and a SIGTERM ends it by the signal, as other hacks end.
TEST_F(X11Saver, PreviewPaneShowsTheAlmanacScaledAndSigtermEndsByTheSignal) {
    const Window win = makeWindow(725, 390);
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(win));
    const pid_t pid = run({"--root"}, std::string("XSCREENSAVER_WINDOW=") + id);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitForPicture(win, 40000)) << "nothing drawn";
    std::this_thread::sleep_for(300ms);
    const std::vector<uint32_t> px = grab(win);
    ASSERT_EQ(px.size(), size_t(725 * 390));
    // The placeholder would light only its 105 x 105 frame in the middle.
    const QRectLike frame{(725 - 105) / 2, (390 - 105) / 2, 105, 105};
    int outside = 0, rows = 0;
    for (int y = 0; y < 390; ++y) {
        bool lit = false;
        for (int x = 0; x < 725; ++x) {
            const bool on = px[size_t(y) * 725 + size_t(x)] != 0;
            lit = lit || on;
            if (on && !frame.contains(x, y)) ++outside;
        }
        rows += lit;
    }
    EXPECT_GT(outside, 60000) << "the placeholder, not the almanac";
    EXPECT_GT(rows, 350) << "the scaled almanac takes the pane's height";

    // Resized while it draws: smaller, then below the almanac's smallest, then larger.
    for (auto [w, h] : {std::pair{300, 200}, std::pair{60, 40}, std::pair{1000, 740}}) {
        XResizeWindow(dpy, win, unsigned(w), unsigned(h));
        XSync(dpy, False);
        std::this_thread::sleep_for(300ms);
        ASSERT_EQ(::waitpid(pid, nullptr, WNOHANG), 0) << "ended when resized to " << w << "x" << h;
    }
    int lit = 0;
    for (int i = 0; i < 40 && lit < 200000; ++i) {
        std::this_thread::sleep_for(50ms);
        grab(win, &lit);
    }
    EXPECT_GT(lit, 200000) << "the almanac at its own size again";

    ::kill(pid, SIGTERM);
    const std::optional<int> status = StatusWithin(pid, 2000ms);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "status " << *status;
    XDestroyWindow(dpy, win);
    EXPECT_EQ(config(), ini);
}

// Destroyed in the middle of drawing the scaled copy: the hack ends, quietly.
TEST_F(X11Saver, HostWindowDestroyedWhileDrawingEndsTheHack) {
    for (int delayMs : {0, 150, 600}) {
        const Window win = makeWindow(400, 300);
        const pid_t pid = run({"-window-id", std::to_string(win)});
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        XDestroyWindow(dpy, win);
        XSync(dpy, False);
        const std::optional<int> status = StatusWithin(pid, 5000ms);
        ASSERT_TRUE(status.has_value()) << delayMs;
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << delayMs << ": status " << *status;
    }
}

// Docks tie the window to its menu entry by the window's class.
TEST_F(X11Saver, MainWindowClassIsTheMenuEntrysStartupWMClass) {
    const std::string entry = Slurp(QUELLARY_SOURCE_DIR "/data/desktop/com.brontvale.Quellary3.desktop");
    const size_t at = entry.find("\nStartupWMClass=");
    ASSERT_NE(at, std::string::npos);
    const std::string wanted = entry.substr(at + 16, entry.find('\n', at + 1) - at - 16);
    const pid_t pid = run({});
    ASSERT_GT(pid, 0);
    std::string found;
    for (int i = 0; i < 200 && found.empty(); ++i) {
        std::this_thread::sleep_for(50ms);
        Window rootReturn, parent, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(dpy, DefaultRootWindow(dpy), &rootReturn, &parent, &children, &n)) continue;
        for (unsigned k = 0; k < n && found.empty(); ++k) {
            XWindowAttributes a {};
            XClassHint hint {};
            if (XGetWindowAttributes(dpy, children[k], &a) && a.map_state == IsViewable &&
                XGetClassHint(dpy, children[k], &hint)) {
                found = hint.res_class ? hint.res_class : "";
                XFree(hint.res_name);
                XFree(hint.res_class);
            }
        }
        if (children) XFree(children);
    }
    EXPECT_EQ(found, wanted);
    ::kill(pid, SIGTERM);
    EXPECT_TRUE(EndsWithin(pid, 3000ms));
    Stop(pid);
}

namespace {

pid_t g_wideServer = -1;
std::string g_wideDisplay;

// One X screen 1280 x 480 shown as two monitors side by side, as a desktop with two
// displays is.
struct X11SaverTwoScreens : X11Saver {
    static void SetUpTestSuite() {
        StartServer("1280x480x24", g_wideServer, g_wideDisplay);
        Display* d = g_wideDisplay.empty() ? nullptr : XOpenDisplay(g_wideDisplay.c_str());
        if (!d) {
            g_wideDisplay.clear();
            return;
        }
        for (int i = 0; i < 2; ++i) {
            XRRMonitorInfo* m = XRRAllocateMonitor(d, 0);
            m->name = XInternAtom(d, i ? "RIGHT" : "LEFT", False);
            m->primary = i == 0;
            m->x = i * 640;
            m->width = 640;
            m->height = 480;
            m->mwidth = 170;
            m->mheight = 130;
            XRRSetMonitor(d, DefaultRootWindow(d), m);
            XRRFreeMonitors(m);
        }
        XSync(d, False);
        XCloseDisplay(d);
    }
    static void TearDownTestSuite() { Stop(g_wideServer); }
    void SetUp() override {
        if (g_wideDisplay.empty()) GTEST_SKIP() << "no Xvfb here";
        g_display.swap(g_wideDisplay);
        X11Saver::SetUp();
    }
    void TearDown() override {
        X11Saver::TearDown();
        g_display.swap(g_wideDisplay);
    }
};

}  // namespace

TEST_F(X11SaverTwoScreens, EveryScreenIsCoveredAndInputThereEndsIt) {
    // A white window on the second screen: the saver must cover it with black.
    Window other = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 640, 0, 640, 480, 0, 0,
                                       WhitePixel(dpy, DefaultScreen(dpy)));
    XSetWindowAttributes a {};
    a.override_redirect = False;
    XChangeWindowAttributes(dpy, other, CWOverrideRedirect, &a);
    XMapWindow(dpy, other);
    XSync(dpy, False);
    const Window rootWindow = DefaultRootWindow(dpy);
    auto rightLit = [&] {
        XImage* im = XGetImage(dpy, rootWindow, 640, 0, 640, 480, AllPlanes, ZPixmap);
        int n = 0;
        if (im) {
            for (int y = 0; y < 480; y += 4)
                for (int x = 0; x < 640; x += 4) n += (uint32_t(XGetPixel(im, x, y)) & 0xFFFFFF) != 0;
            XDestroyImage(im);
        }
        return n;
    };
    ASSERT_GT(rightLit(), 10000);
    const pid_t pid = run({"/s"});
    ASSERT_GT(pid, 0);
    bool covered = false;
    for (int i = 0; i < 150 && !covered; ++i) {
        covered = rightLit() == 0;
        if (!covered) std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(covered) << "the second screen still shows other windows";
    std::this_thread::sleep_for(300ms);  // the grab follows the show
    const KeyCode space = XKeysymToKeycode(dpy, XK_space);
    XTestFakeKeyEvent(dpy, space, True, 0);
    XTestFakeKeyEvent(dpy, space, False, 0);
    XSync(dpy, False);
    EXPECT_TRUE(EndsWithin(pid, 3000ms));
    Stop(pid);
    XDestroyWindow(dpy, other);
    XSync(dpy, False);
}

