#include "app/elements/screenframes.h"

#include <QGuiApplication>
#include <QSysInfo>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

#ifdef QUELLARY_HAVE_XCB
#include <xcb/xcb.h>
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
#endif

}  // namespace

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

ScreenFrames::~ScreenFrames() { release(); }

void ScreenFrames::clear() {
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
    if (xcb_connection_t* c = Connection(); c && gc_) {
        xcb_free_gc(c, gc_);
        xcb_flush(c);
    }
#endif
    gc_ = 0;
    window_ = 0;
    depth_ = 0;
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
    if (plain) depth_ = g->depth;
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
    xcb_copy_area(c, p.id, window_, gc_, 0, 0, int16_t(at.x()), int16_t(at.y()), uint16_t(w), uint16_t(h));
    xcb_flush(c);
    return true;
#else
    (void)widget;
    (void)frame;
    (void)image;
    return false;
#endif
}

}  // namespace q::elements
