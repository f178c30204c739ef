// The real program on a virtual X server with a window manager: Shift+F10 and the
// Menu key, pressed through XTest, open the pop-up menu at the window, and Escape
// closes it. Skipped where Xvfb or openbox is not installed.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch.h"
#include "tests/support/xsession.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The mapped override-redirect windows of the program: its pop-up menus.
std::vector<XWindowAttributes> Popups(Display* d) {
    std::vector<XWindowAttributes> out;
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &count)) return out;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable || !a.override_redirect) continue;
        if (xsession::ClassOf(d, children[i]).find("quellary3") == std::string::npos) continue;
        out.push_back(a);
    }
    if (children) XFree(children);
    return out;
}

// The program's main window among the window manager's clients, and where it is.
Window MainWindowOf(Display* d, XWindowAttributes* where) {
    Window found = 0;
    for (Window w : xsession::ClientWindows(d)) {
        char* name = nullptr;
        if (XFetchName(d, w, &name) && name) {
            if (std::string(name) == "Quellary 3") found = w;
            XFree(name);
        }
        if (found) break;
    }
    if (found && where) {
        XGetWindowAttributes(d, found, where);
        Window child = 0;
        XTranslateCoordinates(d, found, DefaultRootWindow(d), 0, 0, &where->x, &where->y, &child);
    }
    return found;
}

void Press(Display* d, std::vector<KeySym> keys) {
    for (KeySym k : keys) XTestFakeKeyEvent(d, XKeysymToKeycode(d, k), True, 0);
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) XTestFakeKeyEvent(d, XKeysymToKeycode(d, *it), False, 0);
    XFlush(d);
}

}  // namespace

TEST(MenuKeys, ShiftF10AndTheMenuKeyOpenThePopupMenuAtTheWindow) {
    scratch::TempDir home;
    xsession::Session x(1280, 800, home.path);
    if (!x.ok()) GTEST_SKIP() << x.error();
    Display* d = x.dpy();
    fs::create_directories(home.path / "data/Brontvale");
    std::ofstream(home.path / "data/Brontvale/QUELLARY3.INI", std::ios::binary)
        << "[Quellary]\r\nShowStartupWindow = 0\r\nShowInitialCopyright = 0\r\nAddToSystemTray = 0\r\n"
           "PosHorizontal = 120\r\nPosVertical = 90\r\n";
    const pid_t program = xsession::Spawn({QUELLARY_PROGRAM_DIR "/quellary3"},
                                          {"DISPLAY=" + x.display(), "XDG_DATA_HOME=" + (home.path / "data").string(),
                                           "HOME=" + home.path.string(), "QT_QPA_PLATFORM=xcb"});
    ASSERT_GT(program, 0);
    // Whatever way the test ends, the program does not outlive it.
    struct Reap {
        pid_t pid;
        ~Reap() { xsession::Kill(pid); }
    } reap{program};
    XWindowAttributes at{};
    Window main = 0;
    ASSERT_TRUE(xsession::WaitFor([&] { return (main = MainWindowOf(d, &at)) != 0 && at.map_state == IsViewable; }, 20s));
    // A click on the window gives it the keyboard, as a user's would.
    x.click(at.x + at.width - 40, at.y + at.height - 40);
    std::this_thread::sleep_for(300ms);

    for (std::vector<KeySym> keys : {std::vector<KeySym>{XK_Shift_L, XK_F10}, std::vector<KeySym>{XK_Menu}}) {
        Press(d, keys);
        std::vector<XWindowAttributes> menus;
        EXPECT_TRUE(xsession::WaitFor([&] { return !(menus = Popups(d)).empty(); }, 5s)) << "no menu for key " << keys.back();
        if (!menus.empty()) {
            const XWindowAttributes& m = menus.front();
            EXPECT_TRUE(m.x >= at.x && m.x < at.x + at.width && m.y >= at.y && m.y < at.y + at.height)
                << "menu at " << m.x << "," << m.y << ", window at " << at.x << "," << at.y;
            EXPECT_GT(m.height, 200);  // the whole menu, not a tooltip
        }
        Press(d, {XK_Escape});
        EXPECT_TRUE(xsession::WaitFor([&] { return Popups(d).empty(); }, 5s));
    }
    ::kill(program, SIGTERM);
    EXPECT_TRUE(xsession::EndsWithin(program, 10s));
    reap.pid = -1;
}
