// quellary-firstframe: starts a program on the X display and measures, by what the
// screen shows, when its window is first on it whole: the root is painted in a
// marker colour first, and the first frame in which no pixel of the program's
// largest mapped window still shows that colour counts. Half a second later the
// window is taken again; the share of pixels that frame has in common with the
// first one tells whether the first frame was complete (the clock and the
// animation change a few).
//   quellary-firstframe [--timeout S] PROGRAM [ARGS...]
// Prints "first-frame-ms MS size WxH same-after-settling PERCENT" and ends the program.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr unsigned long kMarker = 0xFF00FF;

double Ms(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

struct Target {
    Window id = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

// The window's pixels as the screen shows them, or empty when it cannot be read.
std::vector<uint32_t> Grab(Display* d, Window root, const Target& t) {
    XImage* img = XGetImage(d, root, t.x, t.y, unsigned(t.w), unsigned(t.h), AllPlanes, ZPixmap);
    if (!img) return {};
    std::vector<uint32_t> px(size_t(t.w) * size_t(t.h));
    for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x) px[size_t(y) * t.w + x] = uint32_t(XGetPixel(img, x, y) & 0xFFFFFF);
    XDestroyImage(img);
    return px;
}
}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    double timeout = 20;
    if (argc > 2 && !std::strcmp(argv[1], "--timeout")) {
        timeout = std::atof(argv[2]);
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: quellary-firstframe [--timeout S] PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "quellary-firstframe: no X display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(d);
    int damageEvent = 0, damageError = 0;
    const bool damage = XDamageQueryExtension(d, &damageEvent, &damageError);
    XSetWindowBackground(d, root, kMarker);
    XClearWindow(d, root);
    XSelectInput(d, root, SubstructureNotifyMask);
    Damage dmg = damage ? XDamageCreate(d, root, XDamageReportNonEmpty) : 0;
    XSync(d, False);

    const auto t0 = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(d));
        execvp(argv[first], argv + first);
        _exit(127);
    }
    if (child < 0) return 1;
    Target target;
    double shownMs = -1;
    std::vector<uint32_t> shown;
    bool dirty = false;
    while (Ms(t0) < timeout * 1000) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && !e.xmap.override_redirect) {
                XWindowAttributes a;
                if (XGetWindowAttributes(d, e.xmap.window, &a) && a.width * a.height > target.w * target.h) {
                    target = {e.xmap.window, a.x, a.y, a.width, a.height};
                    dirty = true;
                }
            } else if (e.type == ConfigureNotify && e.xconfigure.window == target.id) {
                target.x = e.xconfigure.x, target.y = e.xconfigure.y;
                target.w = e.xconfigure.width, target.h = e.xconfigure.height;
                dirty = true;
            } else if (damage && e.type == damageEvent + XDamageNotify) {
                XDamageSubtract(d, dmg, None, None);
                dirty = true;
            }
        }
        if (target.id && dirty) {
            dirty = false;
            std::vector<uint32_t> px = Grab(d, root, target);
            const double at = Ms(t0);
            bool whole = !px.empty();
            for (uint32_t p : px)
                if (p == kMarker) {
                    whole = false;
                    break;
                }
            if (whole) {
                shownMs = at;
                shown = std::move(px);
                break;
            }
        }
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        // Without damage reports the screen is looked at every 2 ms.
        if (poll(&p, 1, damage ? 5 : 2) == 0 && target.id) dirty = true;
        int status;
        if (waitpid(child, &status, WNOHANG) == child) break;
    }
    double same = 0;
    if (shownMs >= 0) {
        usleep(500000);
        std::vector<uint32_t> later = Grab(d, root, target);
        size_t equal = 0;
        for (size_t i = 0; i < later.size() && i < shown.size(); ++i) equal += later[i] == shown[i];
        same = later.empty() ? 0 : 100.0 * double(equal) / double(later.size());
    }
    kill(child, SIGTERM);
    int status;
    waitpid(child, &status, 0);
    if (shownMs < 0) {
        std::fprintf(stderr, "quellary-firstframe: no window was shown whole within %.0f s\n", timeout);
        return 1;
    }
    std::printf("first-frame-ms %.1f size %dx%d same-after-settling %.1f\n", shownMs, target.w, target.h, same);
    return 0;
}
