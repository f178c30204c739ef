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
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/support/scratch.h"

extern char** environ;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::vector<std::string> all;
    for (char** e = environ; *e; ++e) all.push_back(*e);
    for (const std::string& e : env) {
        const std::string key = e.substr(0, e.find('=') + 1);
        std::erase_if(all, [&](const std::string& x) { return x.rfind(key, 0) == 0; });
        all.push_back(e);
    }
    std::vector<char*> a, v;
    for (auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    for (auto& s : all) v.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    v.push_back(nullptr);
    pid_t pid = -1;
    return ::posix_spawnp(&pid, a[0], nullptr, nullptr, a.data(), v.data()) == 0 ? pid : -1;
}

void Stop(pid_t pid, int signal = SIGKILL) {
    if (pid <= 0) return;
    ::kill(pid, signal);
    ::waitpid(pid, nullptr, 0);
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(30ms);
    }
    return done();
}

pid_t g_server = -1, g_wm = -1, g_program = -1;
std::string g_display;

// Windows come and go while we look at them: an error about one that went is no failure.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// Whatever way the test ends, nothing it started outlives it.
void StopAll() {
    for (pid_t* p : {&g_program, &g_wm, &g_server}) {
        Stop(*p);
        *p = -1;
    }
}

std::string ClassOf(Display* d, Window w) {
    XClassHint hint{};
    if (!XGetClassHint(d, w, &hint)) return {};
    std::string out = std::string(hint.res_name ? hint.res_name : "") + "/" + (hint.res_class ? hint.res_class : "");
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return out;
}

// The mapped override-redirect windows of the program: its pop-up menus.
std::vector<XWindowAttributes> Popups(Display* d) {
    std::vector<XWindowAttributes> out;
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &count)) return out;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable || !a.override_redirect) continue;
        if (ClassOf(d, children[i]).find("quellary3") == std::string::npos) continue;
        out.push_back(a);
    }
    if (children) XFree(children);
    return out;
}

// The program's main window among the window manager's clients, and where it is.
Window MainWindowOf(Display* d, XWindowAttributes* where) {
    Atom list = XInternAtom(d, "_NET_CLIENT_LIST", False), type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = 0;
    if (XGetWindowProperty(d, DefaultRootWindow(d), list, 0, 1024, False, XA_WINDOW, &type, &format, &n, &after,
                           &data) == Success && data) {
        auto* w = reinterpret_cast<Window*>(data);
        for (unsigned long i = 0; i < n && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(d, w[i], &name) && name) {
                if (std::string(name) == "Quellary 3") found = w[i];
                XFree(name);
            }
        }
        XFree(data);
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

struct MenuKeys : ::testing::Test {
    static void SetUpTestSuite() {
        if (::access("/usr/bin/Xvfb", X_OK) != 0 || ::access("/usr/bin/openbox", X_OK) != 0) return;
        std::atexit(StopAll);
        XSetErrorHandler(IgnoreXErrors);
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", "1280x800x24",
                              "-nolisten", "tcp", nullptr};
        pid_t pid = -1;
        if (::posix_spawn(&pid, "/usr/bin/Xvfb", &fa, nullptr, const_cast<char**>(argv), environ) == 0) g_server = pid;
        posix_spawn_file_actions_destroy(&fa);
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (number.size() < 16 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty() || c != '\n') return;
        g_display = ":" + number;
        g_wm = Spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + g_display});
    }
    static void TearDownTestSuite() { StopAll(); }
};

}  // namespace

TEST_F(MenuKeys, ShiftF10AndTheMenuKeyOpenThePopupMenuAtTheWindow) {
    if (g_display.empty() || g_wm < 0) GTEST_SKIP() << "no Xvfb or openbox here";
    Display* d = XOpenDisplay(g_display.c_str());
    ASSERT_NE(d, nullptr);
    // The window manager is up once it names itself on the root window.
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    ASSERT_TRUE(WaitFor([&] {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        const bool ok = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &n,
                                           &after, &data) == Success && n == 1;
        if (data) XFree(data);
        return ok;
    }, 10s));

    scratch::TempDir home;
    fs::create_directories(home.path / "data/Brontvale");
    std::ofstream(home.path / "data/Brontvale/QUELLARY3.INI", std::ios::binary)
        << "[Quellary]\r\nShowStartupWindow = 0\r\nShowInitialCopyright = 0\r\nAddToSystemTray = 0\r\n"
           "PosHorizontal = 120\r\nPosVertical = 90\r\n";
    const pid_t program = g_program = Spawn({QUELLARY_PROGRAM_DIR "/quellary3"},
                                {"DISPLAY=" + g_display, "XDG_DATA_HOME=" + (home.path / "data").string(),
                                 "HOME=" + home.path.string(), "QT_QPA_PLATFORM=xcb"});
    ASSERT_GT(program, 0);
    XWindowAttributes at{};
    Window main = 0;
    ASSERT_TRUE(WaitFor([&] { return (main = MainWindowOf(d, &at)) != 0 && at.map_state == IsViewable; }, 20s));
    // A click on the window gives it the keyboard, as a user's would.
    XTestFakeMotionEvent(d, -1, at.x + at.width - 40, at.y + at.height - 40, 0);
    XTestFakeButtonEvent(d, 1, True, 0);
    XTestFakeButtonEvent(d, 1, False, 0);
    XFlush(d);
    std::this_thread::sleep_for(300ms);

    for (std::vector<KeySym> keys : {std::vector<KeySym>{XK_Shift_L, XK_F10}, std::vector<KeySym>{XK_Menu}}) {
        Press(d, keys);
        std::vector<XWindowAttributes> menus;
        EXPECT_TRUE(WaitFor([&] { return !(menus = Popups(d)).empty(); }, 5s)) << "no menu for key " << keys.back();
        if (!menus.empty()) {
            const XWindowAttributes& m = menus.front();
            EXPECT_TRUE(m.x >= at.x && m.x < at.x + at.width && m.y >= at.y && m.y < at.y + at.height)
                << "menu at " << m.x << "," << m.y << ", window at " << at.x << "," << at.y;
            EXPECT_GT(m.height, 200);  // the whole menu, not a tooltip
        }
        Press(d, {XK_Escape});
        EXPECT_TRUE(WaitFor([&] { return Popups(d).empty(); }, 5s));
    }
    Stop(program, SIGTERM);
    g_program = -1;
    XCloseDisplay(d);
}
