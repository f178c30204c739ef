// quellary-firstframe: starts a program on the X display and measures, by what the
// screen shows, when its window is first on it whole: the root is painted in a
// marker colour first, and the first frame in which no pixel of the program's
// largest mapped window still shows that colour counts. Half a second later the
// window is taken again; the share of pixels that frame has in common with the
// first one tells whether the first frame was complete (the clock and the
// animation change a few). The screen is read through shared memory, each pixel
// straight from the image's rows: the probe runs on the program's cores, and a slow
// look at a large window would hold the program back and see its frame late.
//   quellary-firstframe [--timeout S] PROGRAM [ARGS...]
// Prints "first-frame-ms MS size WxH same-after-settling PERCENT" and ends the program.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <sys/ipc.h>
#include <sys/shm.h>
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

// Looks at the screen under a window.
class Grabber {
public:
    // The shared segment is made before the program starts, as large as the screen,
    // so that the first look costs no more than the others.
    explicit Grabber(Display* d) : d_(d) {
        if (!XShmQueryExtension(d)) return;
        const int screen = DefaultScreen(d);
        const size_t bytes = size_t(DisplayWidth(d, screen)) * size_t(DisplayHeight(d, screen)) * 4;
        info_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (info_.shmid < 0) return;
        info_.shmaddr = static_cast<char*>(shmat(info_.shmid, nullptr, 0));
        info_.readOnly = False;
        const bool mapped = info_.shmaddr != reinterpret_cast<char*>(-1);
        attached_ = mapped && XShmAttach(d, &info_);
        XSync(d, False);
        // Marked for removal at once: it goes when both sides have let it go.
        shmctl(info_.shmid, IPC_RMID, nullptr);
        if (mapped && !attached_) shmdt(info_.shmaddr);
    }
    ~Grabber() {
        dropImage();
        if (!attached_) return;
        XShmDetach(d_, &info_);
        XSync(d_, False);
        shmdt(info_.shmaddr);
    }

    // The window's pixels, or empty when it cannot be read; with stopAtMarker, empty
    // too as soon as a pixel shows the marker colour.
    std::vector<uint32_t> grab(Window root, const Target& t, bool stopAtMarker) {
        XImage* img = nullptr;
        bool fromShm = false;
        if (attached_ && prepare(t)) {
            fromShm = XShmGetImage(d_, root, image_, t.x, t.y, AllPlanes);
            if (fromShm) img = image_;
        }
        if (!img) img = XGetImage(d_, root, t.x, t.y, unsigned(t.w), unsigned(t.h), AllPlanes, ZPixmap);
        if (!img) return {};
        answered_ = std::chrono::steady_clock::now();
        const bool direct = img->bits_per_pixel == 32 && img->byte_order == LSBFirst;
        auto pixel = [img, direct](int x, int y) {
            if (direct) return reinterpret_cast<const uint32_t*>(img->data + size_t(y) * img->bytes_per_line)[x] & 0xFFFFFF;
            return uint32_t(XGetPixel(img, x, y) & 0xFFFFFF);
        };
        bool marked = false;
        for (int y = 0; stopAtMarker && !marked && y < t.h; ++y)
            for (int x = 0; x < t.w; ++x)
                if (pixel(x, y) == kMarker) {
                    marked = true;
                    break;
                }
        std::vector<uint32_t> px;
        if (!marked) {
            px.resize(size_t(t.w) * size_t(t.h));
            for (int y = 0; y < t.h; ++y)
                for (int x = 0; x < t.w; ++x) px[size_t(y) * t.w + x] = pixel(x, y);
        }
        if (!fromShm) XDestroyImage(img);
        return px;
    }

    // When the server's answer to the last look came, in milliseconds since t0.
    double answeredAt(std::chrono::steady_clock::time_point t0) const {
        return std::chrono::duration<double, std::milli>(answered_ - t0).count();
    }

private:
    // An image of the window's size over the segment (no request to the server).
    bool prepare(const Target& t) {
        if (image_ && image_->width == t.w && image_->height == t.h) return true;
        dropImage();
        const int screen = DefaultScreen(d_);
        image_ = XShmCreateImage(d_, DefaultVisual(d_, screen), unsigned(DefaultDepth(d_, screen)), ZPixmap, nullptr,
                                 &info_, unsigned(t.w), unsigned(t.h));
        if (!image_) return false;
        const size_t room = size_t(DisplayWidth(d_, screen)) * size_t(DisplayHeight(d_, screen)) * 4;
        if (size_t(image_->bytes_per_line) * size_t(t.h) > room) {
            dropImage();
            return false;
        }
        image_->data = info_.shmaddr;
        return true;
    }
    void dropImage() {
        if (!image_) return;
        // The pixels are the segment's and obdata points at info_: neither is freed here.
        image_->data = nullptr;
        image_->obdata = nullptr;
        XDestroyImage(image_);
        image_ = nullptr;
    }

    Display* d_;
    bool attached_ = false;
    XShmSegmentInfo info_ {};
    XImage* image_ = nullptr;
    std::chrono::steady_clock::time_point answered_;
};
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
    Grabber grabber(d);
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
            std::vector<uint32_t> px = grabber.grab(root, target, true);
            if (!px.empty()) {
                const double at = grabber.answeredAt(t0);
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
        std::vector<uint32_t> later = grabber.grab(root, target, false);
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
