#include "app/elements/presentlib.h"

#if defined(QUELLARY_HAVE_XCB) && defined(QUELLARY_HAVE_XCB_PRESENT)
#include "platform/lazylib.h"

namespace {
void* Present() {
    static void* const handle = q::OpenFirstLibrary({"libxcb-present.so.0", "libxcb-present.so"}).handle;
    return handle;
}
}  // namespace

xcb_extension_t* q::elements::PresentExtension() {
    static xcb_extension_t* const id = static_cast<xcb_extension_t*>(Present() ? ::dlsym(Present(), "xcb_present_id") : nullptr);
    return id;
}

QUELLARY_FORWARD(Present, xcb_present_query_version_cookie_t, xcb_present_query_version,
                 (xcb_connection_t * c, uint32_t major, uint32_t minor), (c, major, minor), {})
QUELLARY_FORWARD(Present, xcb_present_query_version_reply_t*, xcb_present_query_version_reply,
                 (xcb_connection_t * c, xcb_present_query_version_cookie_t cookie, xcb_generic_error_t** e),
                 (c, cookie, e), nullptr)
QUELLARY_FORWARD(Present, xcb_void_cookie_t, xcb_present_select_input,
                 (xcb_connection_t * c, xcb_present_event_t eid, xcb_window_t window, uint32_t mask),
                 (c, eid, window, mask), {})
QUELLARY_FORWARD(Present, xcb_void_cookie_t, xcb_present_select_input_checked,
                 (xcb_connection_t * c, xcb_present_event_t eid, xcb_window_t window, uint32_t mask),
                 (c, eid, window, mask), {})
QUELLARY_FORWARD(Present, xcb_void_cookie_t, xcb_present_notify_msc,
                 (xcb_connection_t * c, xcb_window_t window, uint32_t serial, uint64_t target, uint64_t divisor,
                  uint64_t remainder),
                 (c, window, serial, target, divisor, remainder), {})
QUELLARY_FORWARD(Present, xcb_void_cookie_t, xcb_present_pixmap,
                 (xcb_connection_t * c, xcb_window_t window, xcb_pixmap_t pixmap, uint32_t serial,
                  xcb_xfixes_region_t valid, xcb_xfixes_region_t update, int16_t x, int16_t y, xcb_randr_crtc_t crtc,
                  xcb_sync_fence_t wait, xcb_sync_fence_t idle, uint32_t options, uint64_t target, uint64_t divisor,
                  uint64_t remainder, uint32_t notifiesLength, const xcb_present_notify_t* notifies),
                 (c, window, pixmap, serial, valid, update, x, y, crtc, wait, idle, options, target, divisor, remainder,
                  notifiesLength, notifies),
                 {})
#endif
