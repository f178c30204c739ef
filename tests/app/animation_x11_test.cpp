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
        state.BackgroundImage.reset(CreateDib(w, h, nullptr, 24));
        q::Locked<BitmapInfoHeader> p(state.BackgroundImage.get());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) SetDibPixel(p.get(), x, y, int32_t(colour));
        MakeBuiltInTheme(state.Theme);
    }
    q::MainState* mainState() override { return &state; }
    q::MainState state;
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
