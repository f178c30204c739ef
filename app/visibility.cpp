#include "app/visibility.h"

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#ifdef QUELLARY_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

class VisibilityWatcher : public QObject, public QAbstractNativeEventFilter {
public:
    VisibilityWatcher(QWidget* window, std::function<void(bool)> changed)
        : QObject(window), window_(window), changed_(std::move(changed)) {
        window->installEventFilter(this);
        qApp->installNativeEventFilter(this);
        watchHandle();
        report();
    }
    ~VisibilityWatcher() override { qApp->removeNativeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
        case QEvent::Expose:
        case QEvent::WinIdChange:
            if (watched == window_) watchHandle();
            report();
            break;
        default: break;
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#ifdef QUELLARY_HAVE_XCB
        if (type != "xcb_generic_event_t" || !window_) return false;
        auto* ev = static_cast<xcb_generic_event_t*>(message);
        if ((ev->response_type & 0x7F) != XCB_VISIBILITY_NOTIFY) return false;
        auto* v = reinterpret_cast<xcb_visibility_notify_event_t*>(ev);
        if (v->window != xcb_window_t(window_->winId())) return false;
        covered_ = v->state == XCB_VISIBILITY_FULLY_OBSCURED;
        report();
#else
        (void)type;
        (void)message;
#endif
        return false;
    }

private:
    // The expose events come to the window's handle; on X11 the window also asks
    // to be told when it is covered.
    void watchHandle() {
        QWindow* handle = window_ ? window_->windowHandle() : nullptr;
        if (!handle || handle == handle_) return;
        handle_ = handle;
        handle->installEventFilter(this);
#ifdef QUELLARY_HAVE_XCB
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        if (!c) return;
        const auto id = xcb_window_t(window_->winId());
        xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
        if (!a) return;
        const uint32_t mask = a->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
        free(a);
        xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
#endif
    }

    void report() {
        const bool on = window_ && window_->isVisible() && !window_->isMinimized() &&
                        (!handle_ || handle_->isExposed()) && !covered_;
        if (known_ && on == on_) return;
        known_ = true;
        on_ = on;
        if (changed_) changed_(on);
    }

    QPointer<QWidget> window_;
    QPointer<QWindow> handle_;
    std::function<void(bool)> changed_;
    bool covered_ = false;
    bool known_ = false;
    bool on_ = false;
};

}  // namespace

void WatchVisibility(QWidget* window, std::function<void(bool onScreen)> changed) {
    if (window) new VisibilityWatcher(window, std::move(changed));
}
