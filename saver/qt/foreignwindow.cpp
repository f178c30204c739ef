#include "saver/qt/foreignwindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Errors of our connection: a window that went away shows as one of these.
bool g_failed = false;

int OnXError(Display*, XErrorEvent* e) {
    if (e->error_code == BadWindow || e->error_code == BadDrawable || e->error_code == BadMatch) g_failed = true;
    return 0;
}

int ShiftOf(unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

}  // namespace

struct ForeignWindow::X {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    Pixmap picture = 0;
    QSize pictureSize;
    unsigned long black = 0;
    bool gone = false;

    ~X() {
        if (display) {
            if (picture) XFreePixmap(display, picture);
            if (gc) XFreeGC(display, gc);
            XCloseDisplay(display);
        }
    }

    // An image of the server's layout for `part` of `image`; the pixel bytes are
    // in `buffer`, which must outlive the result.
    XImage* convert(const QImage& image, const QRect& part, std::vector<uint32_t>& buffer) {
        const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
        const int w = part.width(), h = part.height();
        buffer.assign(size_t(w) * size_t(h), 0);
        XImage* xi = XCreateImage(display, visual, unsigned(depth), ZPixmap, 0, reinterpret_cast<char*>(buffer.data()),
                                  unsigned(w), unsigned(h), 32, w * 4);
        if (!xi) return nullptr;
        const bool direct = xi->bits_per_pixel == 32 && xi->red_mask == 0xFF0000 && xi->green_mask == 0xFF00 &&
                            xi->blue_mask == 0xFF && xi->byte_order == LSBFirst;
        const int rs = ShiftOf(xi->red_mask), gs = ShiftOf(xi->green_mask), bs = ShiftOf(xi->blue_mask);
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(rgb.constScanLine(part.top() + y)) + part.left();
            if (direct) {
                std::memcpy(buffer.data() + size_t(y) * size_t(w), row, size_t(w) * 4);
                continue;
            }
            for (int x = 0; x < w; ++x) {
                const uint32_t p = row[x];
                auto scale = [](uint32_t v, unsigned long mask, int shift) {
                    const unsigned long max = mask >> shift;
                    return (static_cast<unsigned long>(v) * max / 255) << shift;
                };
                XPutPixel(xi, x, y,
                          scale((p >> 16) & 0xFF, xi->red_mask, rs) | scale((p >> 8) & 0xFF, xi->green_mask, gs) |
                              scale(p & 0xFF, xi->blue_mask, bs));
            }
        }
        return xi;
    }

    void put(Drawable d, const QImage& image, const QRect& part, QPoint at) {
        const QRect r = part.intersected(image.rect());
        if (r.isEmpty()) return;
        std::vector<uint32_t> buffer;
        XImage* xi = convert(image, r, buffer);
        if (!xi) return;
        XPutImage(display, d, gc, xi, 0, 0, at.x(), at.y(), unsigned(r.width()), unsigned(r.height()));
        xi->data = nullptr;  // the buffer is ours
        XDestroyImage(xi);
    }
};

std::unique_ptr<ForeignWindow> ForeignWindow::open(uint64_t id) {
    auto x = std::make_unique<X>();
    x->display = XOpenDisplay(nullptr);
    if (!x->display) return nullptr;
    XSetErrorHandler(OnXError);
    g_failed = false;
    x->window = id ? Window(id) : DefaultRootWindow(x->display);
    XWindowAttributes a {};
    if (!XGetWindowAttributes(x->display, x->window, &a) || g_failed) return nullptr;
    x->visual = a.visual;
    x->depth = a.depth;
    x->black = BlackPixelOfScreen(a.screen);
    // Told when it changes size, is uncovered or goes away; no input of any kind.
    XSelectInput(x->display, x->window, StructureNotifyMask | ExposureMask);
    XGCValues v {};
    v.graphics_exposures = False;
    v.foreground = x->black;
    x->gc = XCreateGC(x->display, x->window, GCGraphicsExposures | GCForeground, &v);
    XSync(x->display, False);
    if (g_failed) return nullptr;
    std::unique_ptr<ForeignWindow> w(new ForeignWindow(std::move(x)));
    w->size_ = QSize(a.width, a.height);
    return w;
}

ForeignWindow::ForeignWindow(std::unique_ptr<X> x) : x_(std::move(x)) {}
ForeignWindow::~ForeignWindow() = default;

int ForeignWindow::socket() const { return ConnectionNumber(x_->display); }

bool ForeignWindow::alive() {
    if (x_->gone) return false;
    XSync(x_->display, False);
    while (XPending(x_->display)) {
        XEvent e;
        XNextEvent(x_->display, &e);
        if (e.type == DestroyNotify && e.xdestroywindow.window == x_->window) x_->gone = true;
        else if (e.type == ConfigureNotify && e.xconfigure.window == x_->window) {
            const QSize s(e.xconfigure.width, e.xconfigure.height);
            if (s != size_) exposed_ = true;
            size_ = s;
        } else if (e.type == Expose && e.xexpose.count == 0) {
            exposed_ = true;
        } else if (e.type == UnmapNotify || e.type == MapNotify) {
            exposed_ = true;
        }
    }
    if (g_failed) x_->gone = true;
    return !x_->gone;
}

bool ForeignWindow::takeExposed() {
    const bool e = exposed_;
    exposed_ = false;
    return e;
}

void ForeignWindow::fillBlack(const QRect& r) {
    if (x_->gone || r.isEmpty()) return;
    XFillRectangle(x_->display, x_->window, x_->gc, r.x(), r.y(), unsigned(r.width()), unsigned(r.height()));
}

void ForeignWindow::draw(const QImage& image, const QRect& source, QPoint at) {
    if (!x_->gone) x_->put(x_->window, image, source, at);
}

void ForeignWindow::setPicture(const QImage& image) {
    if (x_->gone || image.isNull()) return;
    if (x_->pictureSize != image.size()) {
        if (x_->picture) XFreePixmap(x_->display, x_->picture);
        x_->picture = XCreatePixmap(x_->display, x_->window, unsigned(image.width()), unsigned(image.height()),
                                    unsigned(x_->depth));
        x_->pictureSize = image.size();
    }
    x_->put(x_->picture, image, image.rect(), QPoint(0, 0));
}

void ForeignWindow::updatePicture(const QImage& part, QPoint at) {
    if (x_->gone || !x_->picture) return;
    x_->put(x_->picture, part, part.rect(), at);
}

void ForeignWindow::showPicture(QPoint at, const QRect& part) {
    if (x_->gone || !x_->picture) return;
    const QRect r = part.intersected(QRect(QPoint(0, 0), x_->pictureSize));
    if (r.isEmpty()) return;
    XCopyArea(x_->display, x_->picture, x_->window, x_->gc, r.x(), r.y(), unsigned(r.width()), unsigned(r.height()),
              at.x() + r.x(), at.y() + r.y());
}

void ForeignWindow::flush() {
    if (!x_->gone) XFlush(x_->display);
}
