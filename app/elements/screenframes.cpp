#include "app/elements/screenframes.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSysInfo>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#ifdef QUELLARY_HAVE_XCB
#include <xcb/xcb.h>

#include "app/elements/presentlib.h"
#endif

namespace q::elements {

namespace {

#ifdef QUELLARY_HAVE_XCB
xcb_connection_t* Connection() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Whether pixels of `depth` on this server are 32-bit words with the red, green
// and blue bytes where QImage::Format_RGB32 keeps them.
bool PlainRgb32(xcb_connection_t* c, uint8_t depth, xcb_visualid_t visual) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return false;
    bool format = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth) format = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
    if (!format) return false;
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d)) {
            if (d.data->depth != depth) continue;
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual)
                    return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xFF0000 &&
                           v.data->green_mask == 0xFF00 && v.data->blue_mask == 0xFF;
        }
    return false;
}

int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
#endif

}  // namespace

// The window of queued frames shows garbage where it is uncovered: it is given the
// frame of now. (Qt's own exposes are for its window only.)
class ScreenFrames::Exposes : public QAbstractNativeEventFilter {
public:
    explicit Exposes(ScreenFrames* owner) : owner_(owner) {
        if (QCoreApplication* app = QCoreApplication::instance()) app->installNativeEventFilter(this);
    }
    ~Exposes() override {
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#ifdef QUELLARY_HAVE_XCB
        if (!owner_->over_ || type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7F) == XCB_EXPOSE) {
            const auto* x = reinterpret_cast<const xcb_expose_event_t*>(e);
            if (x->count == 0) owner_->exposed(x->window);
        }
#else
        (void)type;
        (void)message;
#endif
        return false;
    }

private:
    ScreenFrames* owner_;
};

bool PaintsAlone(const QWidget* widget) {
    if (!widget || !widget->isVisible()) return false;
    for (const QObject* o : widget->children())
        if (auto* child = qobject_cast<const QWidget*>(o); child && !child->isWindow() && child->isVisible()) return false;
    QRect r = widget->rect();
    for (const QWidget* w = widget; !w->isWindow() && !w->internalWinId();) {
        const QWidget* parent = w->parentWidget();
        if (!parent) return false;
        r.translate(w->pos());
        if (!parent->rect().contains(r)) return false;
        // Siblings later in the list are stacked over it.
        const QObjectList& siblings = parent->children();
        for (auto i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i > 0 && i < siblings.size(); ++i)
            if (auto* s = qobject_cast<const QWidget*>(siblings[i]);
                s && !s->isWindow() && s->isVisible() && s->geometry().intersects(r))
                return false;
        w = parent;
    }
    return true;
}

ScreenFrames::ScreenFrames() = default;
ScreenFrames::~ScreenFrames() { release(); }

bool ScreenFrames::has(int frame) const { return frame >= 0 && size_t(frame) < pixmaps_.size() && pixmaps_[size_t(frame)].id; }

void ScreenFrames::clear() {
    // Queued presents hold their pixmaps: they go first.
    cancel();
#ifdef QUELLARY_HAVE_XCB
    if (xcb_connection_t* c = Connection())
        for (const Pixmap& p : pixmaps_)
            if (p.id) xcb_free_pixmap(c, p.id);
#endif
    pixmaps_.clear();
}

void ScreenFrames::release() {
    clear();
#ifdef QUELLARY_HAVE_XCB
    if (xcb_connection_t* c = Connection()) {
        if (gc_) xcb_free_gc(c, gc_);
#ifdef QUELLARY_HAVE_XCB_PRESENT
        if (eid_) xcb_present_select_input(c, eid_, window_, 0);
        if (special_) xcb_unregister_for_special_event(c, static_cast<xcb_special_event_t*>(special_));
#endif
        xcb_flush(c);
    }
#endif
    exposes_.reset();
    special_ = nullptr;
    eid_ = 0;
    present_ = -1;
    clock_ = {};
    gc_ = 0;
    window_ = 0;
    depth_ = 0;
    visual_ = 0;
    unusable_ = false;
}

bool ScreenFrames::ready(QWidget* native) {
#ifdef QUELLARY_HAVE_XCB
    xcb_connection_t* c = Connection();
    const auto id = uint32_t(native->internalWinId());
    if (!c || !id) return false;
    if (id == window_) return !unusable_;
    release();
    window_ = id;
    unusable_ = true;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    const bool plain = g && a && PlainRgb32(c, g->depth, a->visual);
    if (plain) {
        depth_ = g->depth;
        visual_ = a->visual;
    }
    std::free(g);
    std::free(a);
    if (!plain) return false;
    // No GraphicsExpose/NoExpose event per copy: those would wake Qt's event thread.
    const uint32_t noExposures = 0;
    gc_ = xcb_generate_id(c);
    if (xcb_generic_error_t* e = xcb_request_check(c, xcb_create_gc_checked(c, gc_, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures))) {
        std::free(e);
        gc_ = 0;
        return false;
    }
    unusable_ = false;
    return true;
#else
    (void)native;
    return false;
#endif
}

bool ScreenFrames::show(QWidget* widget, int frame, const QImage& image) {
#ifdef QUELLARY_HAVE_XCB
    xcb_connection_t* c = Connection();
    if (!c || frame < 0 || !PaintsAlone(widget) || widget->devicePixelRatioF() != 1.0) return false;
    QWidget* native = widget->internalWinId() ? widget : widget->nativeParentWidget();
    if (!native || !native->windowHandle() || !native->windowHandle()->isExposed() || !ready(native)) return false;
    if (size_t(frame) >= pixmaps_.size()) pixmaps_.resize(size_t(frame) + 1);
    Pixmap& p = pixmaps_[size_t(frame)];
    if (!p.id) {
        if (image.isNull()) return false;
        const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
        const int w = rgb.width(), h = rgb.height();
        const auto stride = size_t(w) * 4;
        if (w <= 0 || h <= 0 || w > 0x7FFF || h > 0x7FFF || size_t(rgb.bytesPerLine()) != stride) return false;
        // A request may carry only so much: the rows go in bands.
        const size_t most = size_t(xcb_get_maximum_request_length(c)) * 4;
        if (most <= stride + 64) return false;
        const int band = int(std::min<size_t>(size_t(h), (most - 64) / stride));
        const uint32_t id = xcb_generate_id(c);
        if (xcb_generic_error_t* e = xcb_request_check(c, xcb_create_pixmap_checked(c, depth_, id, window_, uint16_t(w), uint16_t(h)))) {
            std::free(e);
            return false;
        }
        for (int y = 0; y < h; y += band) {
            const int rows = std::min(band, h - y);
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, id, gc_, uint16_t(w), uint16_t(rows), 0, int16_t(y), 0, depth_,
                          uint32_t(stride * size_t(rows)), rgb.constScanLine(y));
        }
        p = {id, w, h};
    }
    const QPoint at = widget->mapTo(native, QPoint(0, 0));
    const int w = std::min(p.width, widget->width()), h = std::min(p.height, widget->height());
    // While frames are queued, the window of our own over the widget shows them.
    if (over_ && overRect_ != QRect(at, widget->size())) cancel();
    if (over_) xcb_copy_area(c, p.id, over_, gc_, 0, 0, 0, 0, uint16_t(w), uint16_t(h));
    else xcb_copy_area(c, p.id, window_, gc_, 0, 0, int16_t(at.x()), int16_t(at.y()), uint16_t(w), uint16_t(h));
    xcb_flush(c);
    return true;
#else
    (void)widget;
    (void)frame;
    (void)image;
    return false;
#endif
}

// ---- frames queued on the server --------------------------------------------------

bool ScreenFrames::presentReady() {
#if defined(QUELLARY_HAVE_XCB) && defined(QUELLARY_HAVE_XCB_PRESENT)
    if (present_ >= 0) return present_ == 1;
    present_ = 0;
    xcb_connection_t* c = Connection();
    xcb_extension_t* ext = c ? PresentExtension() : nullptr;
    if (!ext || !window_) return false;
    const xcb_query_extension_reply_t* has = xcb_get_extension_data(c, ext);
    if (!has || !has->present) return false;
    xcb_present_query_version_reply_t* v =
        xcb_present_query_version_reply(c, xcb_present_query_version(c, 1, 0), nullptr);
    const bool ok = v && v->major_version >= 1;
    std::free(v);
    if (!ok) return false;
    // The server's frame count comes in events kept apart from Qt's.
    eid_ = xcb_generate_id(c);
    special_ = xcb_register_for_special_xge(c, ext, eid_, nullptr);
    if (!special_) return false;
    present_ = 1;
    return true;
#else
    return false;
#endif
}

bool ScreenFrames::sample() {
#if defined(QUELLARY_HAVE_XCB) && defined(QUELLARY_HAVE_XCB_PRESENT)
    xcb_connection_t* c = Connection();
    if (!c || !special_ || !over_) return false;
    auto* se = static_cast<xcb_special_event_t*>(special_);
    // Asked of the window the frames go to (each window counts on from where it was
    // when it moves to another screen). Its events are selected only meanwhile: the
    // queued frames' would wake Qt's event thread. An MSC already past is answered
    // at once, so the event is in before the reply.
    xcb_present_select_input(c, eid_, over_, XCB_PRESENT_EVENT_MASK_COMPLETE_NOTIFY);
    xcb_present_notify_msc(c, over_, ++serial_, 0, 0, 0);
    xcb_present_select_input(c, eid_, over_, 0);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    const int64_t now = NowUs();
    bool got = false;
    uint64_t msc = 0, ust = 0;
    while (xcb_generic_event_t* e = xcb_poll_for_special_event(c, se)) {
        const auto* n = reinterpret_cast<const xcb_present_complete_notify_event_t*>(e);
        if (n->event_type == XCB_PRESENT_EVENT_COMPLETE_NOTIFY && n->kind == XCB_PRESENT_COMPLETE_KIND_NOTIFY_MSC) {
            msc = n->msc;
            ust = n->ust;
            got = true;
        }
        std::free(e);
    }
    if (!got) return false;
    // The server counts in the same monotonic clock when it runs here; else the
    // sample is taken as of now.
    clock_.sample(msc, std::llabs(int64_t(ust) - now) < 1000000 ? int64_t(ust) : now, now);
    return true;
#else
    return false;
#endif
}

bool ScreenFrames::queue(QWidget* widget, int current, const std::vector<Ahead>& run) {
#if defined(QUELLARY_HAVE_XCB) && defined(QUELLARY_HAVE_XCB_PRESENT)
    xcb_connection_t* c = Connection();
    const auto refuse = [this] {
        cancel();
        return false;
    };
    if (!c || run.empty() || !has(current) || !PaintsAlone(widget) || widget->devicePixelRatioF() != 1.0) return refuse();
    QWidget* native = widget->internalWinId() ? widget : widget->nativeParentWidget();
    if (!native || !native->windowHandle() || !native->windowHandle()->isExposed() || !ready(native)) return refuse();
    // Every frame covers the whole widget, as the copy does.
    const auto fits = [&](int frame) {
        return has(frame) && pixmaps_[size_t(frame)].width == widget->width() &&
               pixmaps_[size_t(frame)].height == widget->height();
    };
    if (!fits(current)) return refuse();
    for (const Ahead& a : run)
        if (!fits(a.frame)) return refuse();
    if (!presentReady()) return refuse();
    const QRect rect(widget->mapTo(native, QPoint(0, 0)), widget->size());
    if (over_ && rect != overRect_) cancel();
    if (!over_) {
        // Exposes are answered with the frame of now; no input: it goes to the window under it.
        over_ = xcb_generate_id(c);
        const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, XCB_EVENT_MASK_EXPOSURE};
        xcb_create_window(c, depth_, over_, window_, int16_t(rect.x()), int16_t(rect.y()), uint16_t(rect.width()),
                          uint16_t(rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual_,
                          XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK, values);
        xcb_map_window(c, over_);
        overRect_ = rect;
        lastTarget_ = 0;
        if (!exposes_) exposes_ = std::make_unique<Exposes>(this);
        // Until the first queued frame it shows the frame of now (copied under it before).
        const Pixmap& shown = pixmaps_[size_t(current)];
        xcb_copy_area(c, shown.id, over_, gc_, 0, 0, 0, 0, uint16_t(shown.width), uint16_t(shown.height));
        clock_ = {};  // a new window counts anew
    }
    // The server's frame count is asked for again every 4 s (a round trip),
    // between them it follows from the rate.
    const bool known = clock_.known() && NowUs() - clock_.sampled() < 4000000;
    if (!known && !sample()) {
        present_ = clock_.started() ? 1 : 0;
        return refuse();
    }
    // Until the rate is measured (a second sample) the frames are copied into the
    // window; frames queued by a rate that no longer holds are dropped.
    if (!clock_.known()) {
        if (lastTarget_) return refuse();
        xcb_flush(c);
        schedule_ = {{current, NowUs()}};
        return false;
    }
    const int64_t now = NowUs();
    // The run queued before is shown by now; if not, the server's clock is not ours
    // and the frames would pile up there.
    if (lastTarget_ > clock_.countAt(now) + 2) return refuse();
    schedule_.clear();
    schedule_.push_back({current, now});
    // Each frame at the server's frame count nearest its time; two frames never
    // share one count (the later would be dropped).
    for (const Ahead& a : run) {
        const uint64_t target = std::max(clock_.countFor(now + int64_t(a.at) * 1000, now), lastTarget_ + 1);
        lastTarget_ = target;
        xcb_present_pixmap(c, over_, pixmaps_[size_t(a.frame)].id, ++serial_, 0, 0, 0, 0, 0, 0, 0,
                           XCB_PRESENT_OPTION_COPY, target, 0, 0, 0, nullptr);
        schedule_.push_back({a.frame, clock_.timeOf(target)});
    }
    xcb_flush(c);
    return true;
#else
    (void)widget;
    (void)current;
    (void)run;
    return false;
#endif
}

void ScreenFrames::cancel() {
    schedule_.clear();
    if (!over_) return;
#ifdef QUELLARY_HAVE_XCB
    // Presents still queued for a window end with it.
    if (xcb_connection_t* c = Connection()) {
        xcb_destroy_window(c, over_);
        xcb_flush(c);
    }
#endif
    over_ = 0;
    overRect_ = {};
}

bool ScreenFrames::stillFits(const QWidget* widget) const {
    if (!over_ || !PaintsAlone(widget)) return false;
    const QWidget* native = widget->internalWinId() ? widget : widget->nativeParentWidget();
    return native && uint32_t(native->internalWinId()) == window_ &&
           QRect(widget->mapTo(native, QPoint(0, 0)), widget->size()) == overRect_;
}

int ScreenFrames::due() const {
    if (!over_ || schedule_.empty()) return -1;
#ifdef QUELLARY_HAVE_XCB
    const int64_t now = NowUs();
    int frame = schedule_.front().frame;
    for (const Shown& s : schedule_)
        if (s.at <= now) frame = s.frame;
    return frame;
#else
    return -1;
#endif
}

void ScreenFrames::exposed(uint32_t window) {
#ifdef QUELLARY_HAVE_XCB
    xcb_connection_t* c = Connection();
    const int frame = due();
    if (!c || window != over_ || !has(frame)) return;
    const Pixmap& p = pixmaps_[size_t(frame)];
    xcb_copy_area(c, p.id, over_, gc_, 0, 0, 0, 0, uint16_t(p.width), uint16_t(p.height));
    xcb_flush(c);
#else
    (void)window;
#endif
}

}  // namespace q::elements
