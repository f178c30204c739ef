// The animation's frames as the X server shows them: after the first round through
// Qt each frame is copied from a pixmap on the server, and what the window shows is
// always what Qt would paint now (no older frame, no torn one, nothing else
// touched), after an expose too. Runs on an Xvfb of its own with openbox; skipped
// where they cannot start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/elements/elements.h"
#include "app/elements/presentlib.h"
#include "imaging/dib.h"
#include "themes/theme.h"
#include "tests/support/scratch.h"

#include <xcb/xcb.h>

// After Qt: Xlib's macros (Bool, Status) would break Qt's headers.
#include "tests/support/xsession.h"

using namespace q::elements;

namespace {

xsession::Session* g_session = nullptr;

class Host : public QWidget, public ElementHost {
public:
    Host(int w, int h, uint32_t colour) {
        resize(w, h);
        setBackground(colour);
        MakeBuiltInTheme(state.Theme);
    }
    void setBackground(uint32_t colour) {
        state.BackgroundImage.reset(CreateDib(width(), height(), nullptr, 24));
        q::Locked<BitmapInfoHeader> p(state.BackgroundImage.get());
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) SetDibPixel(p.get(), x, y, int32_t(colour));
    }
    q::MainState* mainState() override { return &state; }
    bool onScreen() const override { return shown; }
    q::MainState state;
    bool shown = true;
};

// The window's pixels as the server has them now (after every request Qt sent).
std::vector<uint32_t> OnScreen(QWidget& w) {
    auto* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    xcb_get_image_reply_t* r =
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(w.winId()), 0, 0,
                                          uint16_t(w.width()), uint16_t(w.height()), ~0u),
                            nullptr);
    std::vector<uint32_t> px;
    if (!r) return px;
    const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(r));
    if (size_t(xcb_get_image_data_length(r)) == size_t(w.width()) * size_t(w.height()) * 4)
        for (int i = 0; i < w.width() * w.height(); ++i) px.push_back(data[i] & 0xFFFFFF);
    free(r);
    return px;
}

// What Qt paints for the widget now.
std::vector<uint32_t> Painted(QWidget& w) {
    const QImage img = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<uint32_t> px;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) px.push_back(img.pixel(x, y) & 0xFFFFFF);
    return px;
}

std::vector<uint32_t> Cut(const std::vector<uint32_t>& px, int stride, const QRect& r) {
    std::vector<uint32_t> out;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) out.push_back(px[size_t(y) * size_t(stride) + size_t(x)]);
    return out;
}

// How many pixels differ (all of them when the sizes do).
size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

template <class F>
bool Within(F what, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!what() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return what();
}

// A window mapped while openbox is still starting may never be managed: shown again then.
bool ShowExposed(QWidget& w) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        w.show();
        if (Within([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }, 2000)) return true;
        w.hide();
    }
    return false;
}

// ImageMagick's six-scene animation, its delays made a minute long: only the test
// moves the frames on.
std::string SlowAnimation(const scratch::TempDir& dir) {
    std::string gif = scratch::Slurp(QUELLARY_SOURCE_DIR "/tests/gifanim/fixtures/optimized.gif");
    for (size_t i = 0; i + 8 <= gif.size(); ++i)
        if (gif.compare(i, 3, "\x21\xF9\x04") == 0 && gif[i + 7] == 0) {
            gif[i + 4] = char(6000 & 0xFF);
            gif[i + 5] = char(6000 >> 8);
        }
    const std::string path = dir.str("slow.gif");
    scratch::Spit(path, gif);
    return path;
}

TEST(AnimationOnX11, FramesAreCopiedAndAlwaysWhatQtWouldPaint) {
    if (!g_session || !g_session->ok()) GTEST_SKIP() << (g_session ? g_session->error() : "no X session");
    scratch::TempDir dir("anim-x11");
    Host host(120, 90, 0x3070B0);
    ASSERT_TRUE(ShowExposed(host));
    AnimationElement anim(&host, &host);
    anim.move(30, 20);
    anim.show();
    ASSERT_TRUE(anim.loadAnimationFile(SlowAnimation(dir)));
    const int n = anim.frameCount();
    ASSERT_EQ(n, 6);
    ASSERT_TRUE(Within([&] { return OnScreen(host) == Painted(host); }));

    // The first round composes each frame through Qt, the rounds after only copy.
    std::set<std::vector<uint32_t>> shown;
    for (int step = 0; step < 2 * n + 1; ++step) {
        anim.nextFrame();
        const std::vector<uint32_t> screen = OnScreen(host);
        ASSERT_EQ(Differing(screen, Painted(host)), 0u) << "step " << step << ", frame " << anim.currentFrame();
        shown.insert(Cut(screen, host.width(), anim.geometry()));
    }
    EXPECT_EQ(shown.size(), size_t(n));
    EXPECT_GE(anim.framesCopied(), n + 1);

    // Covered and uncovered right after a copy: the expose shows the frame of now,
    // not the older one in Qt's backing store.
    QApplication::processEvents();
    const int before = anim.framesCopied();
    anim.nextFrame();
    ASSERT_EQ(anim.framesCopied(), before + 1);
    Display* d = g_session->dpy();
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = 0xFF00FF;
    const Window cover = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 800, 600, 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
    XMapRaised(d, cover);
    XSync(d, False);
    XUnmapWindow(d, cover);
    XDestroyWindow(d, cover);
    XSync(d, False);
    EXPECT_TRUE(Within([&] { return OnScreen(host) == Painted(host); })) << "frame " << anim.currentFrame();

    // A widget over the animation: Qt paints the frames again, the copy would hide it.
    QWidget over(&host);
    over.setGeometry(anim.x() + 4, anim.y() + 4, 12, 8);
    over.setAutoFillBackground(true);
    over.setPalette(QPalette(Qt::red));
    over.show();
    ASSERT_TRUE(Within([&] { return OnScreen(host) == Painted(host); }));
    const int copied = anim.framesCopied();
    anim.nextFrame();
    EXPECT_EQ(anim.framesCopied(), copied);
    EXPECT_EQ(Differing(OnScreen(host), Painted(host)), 0u);
}

#ifdef QUELLARY_HAVE_XCB_PRESENT
// Six frames of 50 ms made by ImageMagick: a square moving over a transparent
// canvas, so each frame shows the background around it.
std::string FastAnimation(const scratch::TempDir& dir) {
    const std::string path = dir.str("fast.gif");
    std::string cmd = "convert -delay 5 -dispose Background";
    for (int i = 0; i < 6; ++i)
        cmd += " \\( -size 40x30 xc:none -fill '#" + std::string(i % 2 ? "E0C020" : "20C040") + "' -draw 'rectangle " +
               std::to_string(i * 5) + "," + std::to_string(i * 3) + " " + std::to_string(i * 5 + 9) + "," +
               std::to_string(i * 3 + 9) + "' \\)";
    cmd += " -loop 0 '" + path + "' 2>&1";
    const scratch::CommandResult r = scratch::RunCommand(cmd);
    return r.code == 0 ? path : std::string();
}

// The queued frames' window as a second client of the server sees it: every
// frame the program queued there is reported shown (not skipped).
class PresentWatch {
public:
    PresentWatch(const std::string& display, uint32_t window) {
        c_ = xcb_connect(display.c_str(), nullptr);
        xcb_extension_t* ext = q::elements::PresentExtension();
        if (!ext || xcb_connection_has_error(c_)) return;
        std::free(xcb_present_query_version_reply(c_, xcb_present_query_version(c_, 1, 0), nullptr));
        const uint32_t eid = xcb_generate_id(c_);
        se_ = xcb_register_for_special_xge(c_, ext, eid, nullptr);
        xcb_generic_error_t* e = xcb_request_check(
            c_, xcb_present_select_input_checked(c_, eid, window, XCB_PRESENT_EVENT_MASK_COMPLETE_NOTIFY));
        ok_ = se_ && !e;
        std::free(e);
    }
    ~PresentWatch() {
        if (se_) xcb_unregister_for_special_event(c_, se_);
        xcb_disconnect(c_);
    }
    bool ok() const { return ok_; }
    void poll() {
        while (xcb_generic_event_t* e = se_ ? xcb_poll_for_special_event(c_, se_) : nullptr) {
            const auto* n = reinterpret_cast<const xcb_present_complete_notify_event_t*>(e);
            if (n->event_type == XCB_PRESENT_EVENT_COMPLETE_NOTIFY && n->kind == XCB_PRESENT_COMPLETE_KIND_PIXMAP)
                ++(n->mode == XCB_PRESENT_COMPLETE_MODE_SKIP ? skipped : shown);
            std::free(e);
        }
    }
    int shown = 0, skipped = 0;

private:
    xcb_connection_t* c_ = nullptr;
    xcb_special_event_t* se_ = nullptr;
    bool ok_ = false;
};

// On a loaded machine the server may run a queued frame after its count, and then
// skips it for the next one, as it should; frames queued wrongly (two on one count)
// would skip every other one.
int LateFramesAllowed(int shown) { return 1 + shown / 10; }

// Whether a background of DIB colour `colour` (blue in the high byte) shows in `px`.
bool HasColour(const std::vector<uint32_t>& px, uint32_t colour) {
    const uint32_t rgb = (colour & 0xFF) << 16 | (colour & 0xFF00) | colour >> 16;
    return std::find(px.begin(), px.end(), rgb) != px.end();
}

// Fast frames are queued on the server a second ahead: they show without the
// program waking, each is shown, and whatever changes what the element shows
// takes them back at once.
TEST(AnimationOnX11, QueuedFramesShowEachFrameAndAreTakenBackAtOnce) {
    if (!g_session || !g_session->ok()) GTEST_SKIP() << (g_session ? g_session->error() : "no X session");
    scratch::TempDir dir("anim-queued");
    const std::string gif = FastAnimation(dir);
    ASSERT_FALSE(gif.empty()) << "ImageMagick could not write the animation";
    const uint32_t oldColour = 0x3070B0, newColour = 0x903020;
    Host host(120, 90, oldColour);
    ASSERT_TRUE(ShowExposed(host));
    AnimationElement anim(&host, &host);
    anim.move(30, 20);
    anim.show();
    ASSERT_TRUE(anim.loadAnimationFile(gif));
    ASSERT_EQ(anim.frameCount(), 6);
    ASSERT_EQ(anim.frameInterval(), 50);
    // One round through Qt, then the frames go to the server ahead.
    ASSERT_TRUE(Within([&] { return anim.queueWindow() != 0; })) << "no frames queued (Present missing?)";
    QRect r = anim.geometry();

    // What the server shows is always one of the frames as Qt paints them, and the
    // rest of the window is untouched; every queued frame is shown.
    std::set<std::vector<uint32_t>> painted;
    const auto watch = [&](PresentWatch& w, int frames, uint32_t background) {
        return Within([&] {
            w.poll();
            const std::vector<uint32_t> screen = OnScreen(host), qt = Painted(host);
            painted.insert(Cut(qt, host.width(), r));
            const std::vector<uint32_t> shown = Cut(screen, host.width(), r);
            EXPECT_TRUE(HasColour(shown, background));
            EXPECT_FALSE(HasColour(shown, background == oldColour ? newColour : oldColour));
            std::vector<uint32_t> around = screen, aroundQt = qt;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    around[size_t(y * host.width() + x)] = aroundQt[size_t(y * host.width() + x)] = 0;
            EXPECT_EQ(Differing(around, aroundQt), 0u);
            return w.shown >= frames || ::testing::Test::HasFailure();
        });
    };
    {
        PresentWatch w(g_session->display(), anim.queueWindow());
        ASSERT_TRUE(w.ok());
        const int queued = anim.framesQueued();
        // More than a second's frames: queued again on the way.
        ASSERT_TRUE(watch(w, 30, oldColour)) << w.shown << " frames shown";
        EXPECT_LE(w.skipped, LateFramesAllowed(w.shown));
        EXPECT_GT(anim.framesQueued(), queued);
    }
    ASSERT_FALSE(::testing::Test::HasFailure());

    // A new background: no frame composed over the old one shows after it.
    host.setBackground(newColour);
    anim.dropComposites();
    EXPECT_EQ(anim.queueWindow(), 0u);
    ASSERT_TRUE(Within([&] { return OnScreen(host) == Painted(host); }));
    EXPECT_TRUE(HasColour(Cut(OnScreen(host), host.width(), r), newColour));
    ASSERT_TRUE(Within([&] {
        EXPECT_FALSE(HasColour(Cut(OnScreen(host), host.width(), r), oldColour));
        return anim.queueWindow() != 0 || ::testing::Test::HasFailure();
    }));
    {
        PresentWatch w(g_session->display(), anim.queueWindow());
        ASSERT_TRUE(w.ok());
        ASSERT_TRUE(watch(w, 6, newColour));
        EXPECT_LE(w.skipped, LateFramesAllowed(w.shown));
    }

    // A widget over the element shows at once and stays: the frames come through Qt.
    {
        QWidget over(&host);
        over.setGeometry(anim.x() + 4, anim.y() + 4, 12, 8);
        over.setAutoFillBackground(true);
        over.setPalette(QPalette(QColor(0xFF0000)));
        over.show();
        // Taken back before Qt's next paint of the window, which shows the widget.
        ASSERT_TRUE(Within([&] { return HasColour(OnScreen(host), 0x0000FF); }));
        EXPECT_EQ(anim.queueWindow(), 0u);
        const int copied = anim.framesCopied(), queued = anim.framesQueued(), frame = anim.currentFrame();
        ASSERT_TRUE(Within([&] {
            EXPECT_TRUE(HasColour(OnScreen(host), 0x0000FF));
            return anim.currentFrame() != frame && anim.currentFrame() != (frame + 1) % 6;
        }));
        EXPECT_EQ(anim.framesCopied(), copied);
        EXPECT_EQ(anim.framesQueued(), queued);
    }
    ASSERT_TRUE(Within([&] { return anim.queueWindow() != 0; }));

    // Moved: nothing queued shows at the old place.
    anim.move(50, 40);
    EXPECT_EQ(anim.queueWindow(), 0u);
    r = anim.geometry();
    ASSERT_TRUE(Within([&] { return anim.queueWindow() != 0; }));
    {
        PresentWatch w(g_session->display(), anim.queueWindow());
        ASSERT_TRUE(w.ok());
        ASSERT_TRUE(watch(w, 6, newColour));
    }

    // Off screen: the queue is taken back and nothing moves on.
    host.shown = false;
    anim.pause();
    EXPECT_EQ(anim.queueWindow(), 0u);
    const int frame = anim.currentFrame();
    const int queued = anim.framesQueued();
    ASSERT_TRUE(Within([&] { return OnScreen(host) == Painted(host); }));
    EXPECT_EQ(anim.frameInterval(), -1);
    EXPECT_EQ(anim.currentFrame(), frame);
    EXPECT_EQ(anim.framesQueued(), queued);
    host.shown = true;
    anim.resume();
    EXPECT_EQ(anim.currentFrame(), (frame + 1) % 6);
    EXPECT_TRUE(Within([&] { return anim.queueWindow() != 0; }));
}

#endif

}  // namespace

int main(int argc, char** argv) {
    scratch::TempDir dir("x11-session");
    xsession::Session session(800, 600, dir.path);
    g_session = &session;
    if (session.ok()) setenv("DISPLAY", session.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", session.ok() ? "xcb" : "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
