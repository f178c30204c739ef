// A virtual X server (Xvfb on a display number of its own) with a small window
// manager (openbox), as a desktop user has them, for tests that drive the real
// program: start and stop processes in it, read the screen's pixels, and move,
// click and type through XTest. Started once per test program; where Xvfb or the
// window manager cannot start, `error()` says why and the tests skip.
#pragma once
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace xsession {

using namespace std::chrono_literals;

// Starts argv[0] (searched on PATH) with the environment plus `env` ("NAME=value",
// replacing what is there); its output goes to `log` when given. -1 on failure.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::string& log = {}) {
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
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (!log.empty()) {
        posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
    }
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, a[0], &fa, nullptr, a.data(), v.data());
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

// True when `pid` ended within `limit` (it is reaped then).
inline bool EndsWithin(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
        int st = 0;
        if (::waitpid(pid, &st, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

inline void Kill(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// Starts Xvfb with one screen ("1024x768x24") on a display number of its own choosing;
// the display (":N"), or empty when it cannot start. `server` gets its process.
inline std::string StartXvfb(const std::string& screen, pid_t& server) {
    server = -1;
    if (::access("/usr/bin/Xvfb", X_OK) != 0) return {};
    int fds[2];
    if (::pipe(fds) != 0) return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    const std::string fd = std::to_string(fds[1]);
    // -noreset: a server that resets when its last client leaves writes its number again, into a closed pipe.
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", screen.c_str(),
                          "-nolisten", "tcp", nullptr};
    if (::posix_spawn(&server, "/usr/bin/Xvfb", &fa, nullptr, const_cast<char**>(argv), environ) != 0) server = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[1]);
    // The number and its line end come in separate writes; the server dies if the
    // pipe closes between them.
    std::string number;
    char c = 0;
    while (number.size() < 16 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    return number.empty() || c != '\n' ? std::string() : ":" + number;
}

struct Area {
    int x = 0, y = 0, w = 0, h = 0;
    bool enabled = true;
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
    bool empty() const { return w <= 0 || h <= 0; }
};

class Session {
public:
    // Xvfb with one screen of that size, then the window manager.
    Session(int width, int height, const std::filesystem::path& scratch) : scratch_(scratch) {
        if (::access("/usr/bin/Xvfb", X_OK) != 0) {
            error_ = "Xvfb is not installed";
            return;
        }
        display_ = StartXvfb(std::to_string(width) + "x" + std::to_string(height) + "x24", server_);
        if (display_.empty()) {
            error_ = "Xvfb did not start";
            return;
        }
        // An X error (a window gone between two calls) is no reason to end the test program.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        dpy_ = XOpenDisplay(display_.c_str());
        if (!dpy_) {
            error_ = "cannot open the display of Xvfb";
            return;
        }
        std::filesystem::create_directories(scratch_ / "wm");
        wm_ = Spawn({"openbox", "--sm-disable"},
                    {"DISPLAY=" + display_, "HOME=" + (scratch_ / "wm").string(),
                     "XDG_CONFIG_HOME=" + (scratch_ / "wm").string(), "XDG_CACHE_HOME=" + (scratch_ / "wm").string()},
                    (scratch_ / "wm.log").string());
        if (wm_ <= 0 || !waitForWindowManager(10s)) error_ = "the window manager (openbox) did not start";
    }
    ~Session() {
        if (dpy_) XCloseDisplay(dpy_);
        if (wm_ > 0) {
            ::kill(wm_, SIGTERM);
            if (!EndsWithin(wm_, 2s)) Kill(wm_);
        }
        Kill(server_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::string& error() const { return error_; }
    bool ok() const { return error_.empty(); }
    const std::string& display() const { return display_; }
    Display* dpy() const { return dpy_; }

    // The screen's pixels in the part of the area on the screen, 0xRRGGBB each, rows from the top.
    std::vector<uint32_t> grab(Area a) const {
        std::vector<uint32_t> px;
        const int right = std::min(a.x + a.w, DisplayWidth(dpy_, DefaultScreen(dpy_)));
        const int bottom = std::min(a.y + a.h, DisplayHeight(dpy_, DefaultScreen(dpy_)));
        a.x = std::max(a.x, 0);
        a.y = std::max(a.y, 0);
        a.w = right - a.x;
        a.h = bottom - a.y;
        if (a.empty()) return px;
        XImage* im = XGetImage(dpy_, DefaultRootWindow(dpy_), a.x, a.y, unsigned(a.w), unsigned(a.h), AllPlanes, ZPixmap);
        if (!im) return px;
        px.reserve(size_t(a.w) * size_t(a.h));
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x) px.push_back(uint32_t(XGetPixel(im, x, y)) & 0xFFFFFF);
        XDestroyImage(im);
        return px;
    }

    void move(int x, int y) const {
        XTestFakeMotionEvent(dpy_, -1, x, y, 0);
        XSync(dpy_, False);
    }
    // Presses and releases a mouse button (1 left, 3 right) at (x, y).
    void click(int x, int y, unsigned button = 1) const {
        move(x, y);
        std::this_thread::sleep_for(30ms);
        XTestFakeButtonEvent(dpy_, button, True, 0);
        XSync(dpy_, False);
        std::this_thread::sleep_for(30ms);
        XTestFakeButtonEvent(dpy_, button, False, 0);
        XSync(dpy_, False);
    }
    void key(KeySym sym) const {
        const KeyCode k = XKeysymToKeycode(dpy_, sym);
        XTestFakeKeyEvent(dpy_, k, True, 0);
        XTestFakeKeyEvent(dpy_, k, False, 0);
        XSync(dpy_, False);
    }
    // Types plain lower-case letters and digits.
    void type(const std::string& text) const {
        for (char c : text) {
            const char s[2] = {c, 0};
            const KeyCode k = XKeysymToKeycode(dpy_, XStringToKeysym(s));
            XTestFakeKeyEvent(dpy_, k, True, 0);
            XTestFakeKeyEvent(dpy_, k, False, 0);
            XSync(dpy_, False);
            std::this_thread::sleep_for(20ms);
        }
    }

private:
    bool waitForWindowManager(std::chrono::milliseconds limit) {
        const Atom check = XInternAtom(dpy_, "_NET_SUPPORTING_WM_CHECK", False);
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(dpy_, DefaultRootWindow(dpy_), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                   &after, &data) == Success &&
                data) {
                XFree(data);
                if (count == 1) return true;
            }
            int st = 0;
            if (::waitpid(wm_, &st, WNOHANG) == wm_) {
                wm_ = -1;
                return false;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    std::filesystem::path scratch_;
    std::string error_;
    std::string display_;
    pid_t server_ = -1, wm_ = -1;
    Display* dpy_ = nullptr;
};

// How many pixels of two equal-sized grabs differ by more than `tolerance` in a channel.
inline size_t DifferentPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance = 24) {
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) > tolerance) {
                ++n;
                break;
            }
    return n;
}

// Polls `done` until it holds or `limit` has passed; whether it held.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(30ms);
    }
    return done();
}

// The window manager's client windows (_NET_CLIENT_LIST), oldest first.
inline std::vector<Window> ClientWindows(Display* d) {
    std::vector<Window> out;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_CLIENT_LIST", False), 0, 1024, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) != Success ||
        !data)
        return out;
    if (format == 32)
        for (unsigned long i = 0; i < count; ++i) out.push_back(Window(reinterpret_cast<unsigned long*>(data)[i]));
    XFree(data);
    return out;
}

// The window's class hint as "name/class", empty when it has none.
inline std::string ClassOf(Display* d, Window w) {
    XClassHint hint{};
    if (!XGetClassHint(d, w, &hint)) return {};
    std::string out = std::string(hint.res_name ? hint.res_name : "") + "/" + (hint.res_class ? hint.res_class : "");
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return out;
}

}  // namespace xsession
