#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "config/settings.h"
#include "app/elements/elements.h"
#include "dialogs/messages.h"
#include "tests/support/application.h"
#include "themes/theme.h"

using namespace q::elements;

namespace {

// ---- a tiny GIF writer, independent of the program's reader -----------------------

// LZW with 2-bit pixels: a clear code before every two pixels keeps the codes 3 bits wide.
std::vector<uint8_t> Lzw2(const std::vector<int>& pixels) {
    std::vector<int> codes;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0) codes.push_back(4);
        codes.push_back(pixels[i]);
    }
    codes.push_back(5);
    std::vector<uint8_t> out;
    uint32_t acc = 0;
    int bits = 0;
    for (int c : codes) {
        acc |= uint32_t(c) << bits;
        bits += 3;
        while (bits >= 8) {
            out.push_back(uint8_t(acc));
            acc >>= 8;
            bits -= 8;
        }
    }
    if (bits) out.push_back(uint8_t(acc));
    return out;
}

struct GifImage {
    int left, top, width, height;
    std::vector<int> pixels;
    int delayCs;
    int transparentIndex;  // -1 for none
    int disposal = 0;      // 1 none, 2 restore to background, 3 restore to previous
};

// Screen w x h, four-colour table: 0 black, 1 red, 2 green, 3 blue.
std::vector<uint8_t> Gif(int w, int h, const std::vector<GifImage>& images) {
    std::vector<uint8_t> g = {'G', 'I', 'F', '8', '9', 'a', uint8_t(w), 0, uint8_t(h), 0, 0x81, 0, 0};
    const uint8_t table[12] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    for (uint8_t b : table) g.push_back(b);
    for (const GifImage& im : images) {
        const uint8_t flags = uint8_t((im.transparentIndex >= 0 ? 1 : 0) | im.disposal << 2);
        g.insert(g.end(), {0x21, 0xF9, 4, flags, uint8_t(im.delayCs), 0,
                           uint8_t(im.transparentIndex < 0 ? 0 : im.transparentIndex), 0});
        g.insert(g.end(), {0x2C, uint8_t(im.left), 0, uint8_t(im.top), 0, uint8_t(im.width), 0, uint8_t(im.height), 0,
                           0, 2});
        std::vector<uint8_t> data = Lzw2(im.pixels);
        g.push_back(uint8_t(data.size()));
        g.insert(g.end(), data.begin(), data.end());
        g.push_back(0);
    }
    g.push_back(0x3B);
    return g;
}

std::string WriteTemp(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// A window carrying a state with a flat background.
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
    bool onScreen() const override { return shown; }
    q::MainState state;
    bool shown = true;
};

QRgb Rgb(uint32_t colourValue) { return qRgb(colourValue & 0xFF, (colourValue >> 8) & 0xFF, colourValue >> 16); }

void Mouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button) {
    QPointF global = w->mapToGlobal(QPointF(local));
    Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, QPointF(local), global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

}  // namespace

class Widgets : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    void SetUp() override { Config() = Settings(); }
};

TEST_F(Widgets, AnimationFramesTimingAndComposition) {
    const std::string path =
        WriteTemp("two.gif", Gif(4, 3, {{0, 0, 2, 2, {1, 2, 0, 0}, 5, 0}, {2, 1, 2, 2, {3, 3, 3, 3}, 7, -1}}));
    Host host(4, 3, 0x808080);
    AnimationElement anim(&host, &host);
    anim.move(0, 0);
    ASSERT_TRUE(anim.loadAnimationFile(path));
    EXPECT_EQ(anim.size(), QSize(4, 3));
    EXPECT_EQ(AnimWide, 4);
    EXPECT_EQ(anim.frameCount(), 2);
    EXPECT_EQ(anim.frameInterval(), 50);

    QImage first = anim.grab().toImage();
    EXPECT_EQ(first.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(first.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(first.pixel(0, 1), Rgb(0x808080));  // index 0 is transparent
    EXPECT_EQ(first.pixel(3, 2), Rgb(0x808080));  // outside the frame

    anim.nextFrame();
    EXPECT_EQ(anim.currentFrame(), 1);
    EXPECT_EQ(anim.frameInterval(), 70);
    QImage second = anim.grab().toImage();
    // Over the first frame, which stays where the second does not cover it.
    EXPECT_EQ(second.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(second.pixel(2, 1), qRgb(0, 0, 255));
    EXPECT_EQ(second.pixel(3, 2), qRgb(0, 0, 255));

    // Composed once: a changed background does not show until the animation is reloaded.
    host.state.BackgroundImage.reset(CreateDib(4, 3, nullptr, 24));
    anim.nextFrame();
    EXPECT_EQ(anim.currentFrame(), 0);
    EXPECT_EQ(anim.grab().toImage().pixel(0, 1), Rgb(0x808080));
    ASSERT_TRUE(anim.loadAnimationFile(path));
    EXPECT_EQ(anim.grab().toImage().pixel(0, 1), qRgb(0, 0, 0));
    // A new background drops the composites: every frame shows it, those already drawn too.
    host.state.BackgroundImage.reset(CreateDib(4, 3, nullptr, 24));
    {
        q::Locked<BitmapInfoHeader> p(host.state.BackgroundImage.get());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) SetDibPixel(p.get(), x, y, 0x00FFFF);
    }
    anim.dropComposites();
    EXPECT_EQ(anim.grab().toImage().pixel(0, 1), Rgb(0x00FFFF));
}

TEST_F(Widgets, AnimationTimerFollowsTheFrames) {
    struct Case {
        const char* name;
        std::vector<GifImage> images;
        int interval;  // -1: no timer runs
    } cases[] = {
        {"still", {{0, 0, 2, 2, {1, 2, 3, 1}, 5, -1}}, -1},
        {"zero", {{0, 0, 2, 2, {1, 2, 3, 1}, 0, -1}, {0, 0, 2, 2, {3, 3, 3, 3}, 0, -1}}, 100},
        {"ten", {{0, 0, 2, 2, {1, 2, 3, 1}, 1, -1}, {0, 0, 2, 2, {3, 3, 3, 3}, 1, -1}}, 100},
        {"twenty", {{0, 0, 2, 2, {1, 2, 3, 1}, 2, -1}, {0, 0, 2, 2, {3, 3, 3, 3}, 2, -1}}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host host(2, 2, 0x808080);
        AnimationElement anim(&host, &host);
        ASSERT_TRUE(anim.loadAnimationFile(WriteTemp(std::string(c.name) + ".gif", Gif(2, 2, c.images))));
        EXPECT_EQ(anim.frameInterval(), c.interval);
        EXPECT_EQ(anim.grab().toImage().pixel(1, 0), qRgb(0, 255, 0));
        anim.nextFrame();
        EXPECT_EQ(anim.frameInterval(), c.interval);
        EXPECT_EQ(anim.currentFrame(), c.images.size() > 1 ? 1 : 0);
    }
}

TEST_F(Widgets, AnimationWaitsWhileNobodyCanSeeIt) {
    Host host(2, 2, 0x808080);
    AnimationElement anim(&host, &host);
    const std::vector<GifImage> frames = {{0, 0, 2, 2, {1, 2, 3, 1}, 2, -1}, {0, 0, 2, 2, {3, 3, 3, 3}, 2, -1},
                                          {0, 0, 2, 2, {1, 1, 1, 1}, 2, -1}};
    ASSERT_TRUE(anim.loadAnimationFile(WriteTemp("wait.gif", Gif(2, 2, frames))));
    anim.nextFrame();
    ASSERT_EQ(anim.currentFrame(), 1);
    // Covered, minimised or hidden: the frame stays and no timer runs.
    host.shown = false;
    anim.nextFrame();
    EXPECT_EQ(anim.currentFrame(), 1);
    EXPECT_EQ(anim.frameInterval(), -1);
    anim.resume();  // still not to be seen
    EXPECT_EQ(anim.currentFrame(), 1);
    // Seen again: on from where it stopped, the timer running.
    host.shown = true;
    anim.resume();
    EXPECT_EQ(anim.currentFrame(), 2);
    EXPECT_EQ(anim.frameInterval(), 20);
    anim.resume();  // nothing was waiting
    EXPECT_EQ(anim.currentFrame(), 2);
}

TEST_F(Widgets, AnimationWithoutFramesShowsTheBackground) {
    const std::string path = WriteTemp("none.gif", Gif(5, 5, {}));
    Host host(10, 10, 0x00FF00);
    AnimationElement anim(&host, &host);
    ASSERT_TRUE(anim.loadAnimationFile(path));
    EXPECT_EQ(anim.frameCount(), 0);
    EXPECT_EQ(anim.frameInterval(), -1);
    anim.nextFrame();
    EXPECT_EQ(anim.grab().toImage().pixel(2, 2), qRgb(0, 255, 0));
}

TEST_F(Widgets, TextHandleDroppedInPlaceStoresItsElementRectangle) {
    Host host(760, 570, 0x404040);
    host.state.PlacementMode = true;
    Settings& s = Config();
    TextElement text(kTextElement, &host, &host);
    text.setGeometry(s.TextLeft, s.TextTop, s.TextWide, s.TextDeep);
    PlacementHandle handle(&text, &host, &host);
    EXPECT_EQ(handle.handleId(), 713);
    EXPECT_EQ(handle.clientPlace(), (PlaceRect{199, 131, 561, 563}));
    s.TextLeft = s.TextTop = s.TextWide = s.TextDeep = 0;
    Mouse(&handle, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    EXPECT_TRUE(text.isHidden());
    Mouse(&handle, QEvent::MouseButtonRelease, {100, 100}, Qt::LeftButton);
    EXPECT_FALSE(text.isHidden());
    EXPECT_EQ(s.TextLeft, 200);
    EXPECT_EQ(s.TextTop, 132);
    EXPECT_EQ(s.TextWide, 360);
    EXPECT_EQ(s.TextDeep, 430);
}

TEST_F(Widgets, PictureHandleStopsBeforeTheText) {
    Host host(760, 570, 0x404040);
    Settings& s = Config();
    PictureElement picture(&host, &host);
    picture.setGeometry(s.PictureLeft, s.PictureTop, kPictureWide, kPictureDeep);  // 16, 374
    TextElement text(kTextElement, &host, &host);
    text.setGeometry(s.TextLeft, s.TextTop, s.TextWide, s.TextDeep);  // 200 .. 560
    PlacementHandle handle(&picture, &host, &host);
    handle.setOthers({&text});
    Mouse(&handle, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    Mouse(&handle, QEvent::MouseMove, {210, 10}, Qt::LeftButton);
    Mouse(&handle, QEvent::MouseButtonRelease, {210, 10}, Qt::LeftButton);
    EXPECT_EQ(s.PictureLeft, 200 - kPictureWide);
    EXPECT_EQ(s.PictureTop, 374);
    EXPECT_EQ(picture.pos(), QPoint(53, 374));
}

TEST_F(Widgets, PictureShadowAndFrameOnTheElement) {
    Host host(300, 300, 0xFFFFFF);
    host.state.Theme.frameSize = 0;
    host.state.Theme.shadowOpacity = 255;
    host.state.Theme.shadowColour = 0;
    host.state.Entry.EntryPicture.reset(CreateDib(120, 165, nullptr, 24));  // black picture
    PictureElement picture(&host, &host);
    picture.setGeometry(10, 10, kPictureWide, kPictureDeep);
    QImage img = picture.grab().toImage();
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(146, 0), qRgb(255, 255, 255));
    EXPECT_LT(qRed(img.pixel(125, 150)), 128);  // in the shadow beside the picture
}

TEST_F(Widgets, ThemeNumbersBeyondTheEditorsRangesAreHeldToThem) {
    // Sizes that overflow when scaled, and switches and places the editor never sets.
    for (int32_t size : {21474837, 5368710, INT32_MAX, INT32_MIN, -4, 0}) {
        SCOPED_TRACE(size);
        Host host(200, 120, 0x000000);
        TextStyle& style = host.state.Theme.dateStyle;
        style.fontSize = size;
        style.justification = 7;
        style.textColour = 0xFFFFFF;
        style.outline = 0;
        style.background = 0;
        host.state.DayInfoText.reset(MemAlloc(8));
        std::memcpy(q::Locked<char>(host.state.DayInfoText.get()).get(), "MWMW", 5);
        TextElement date(kDateElement, &host, &host);
        date.setGeometry(0, 0, 200, 120);
        const QImage img = date.grab().toImage();
        int lit = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) lit += qRed(img.pixel(x, y)) > 128;
        const TextStyle used = UsableStyle(style);
        // Copied out first: the record is packed.
        const int32_t fontSize = used.fontSize, justification = used.justification;
        EXPECT_EQ(fontSize, size > 0 ? kMaxFontSize : kMinFontSize);
        EXPECT_EQ(justification, kJustifyRight);
        // Held to 96 the text is large; to 4 it is small but drawn.
        if (size > 0) EXPECT_GT(lit, 400);
        else EXPECT_GT(lit, 0);
    }
    EXPECT_EQ(UsableFrameSize(INT32_MAX), kMaxFrameSize);
    EXPECT_EQ(UsableFrameSize(-1), 0);
    EXPECT_EQ(UsableShadowOpacity(INT32_MIN), 0);
    EXPECT_EQ(UsableShadowOpacity(300), kMaxShadowOpacity);
}

TEST_F(Widgets, AYearFileThatCannotBeReadIsSaidOncePerStart) {
    // A named pipe where the year file should be: the day stays empty, and the box
    // comes once, after the paint, however often the elements paint.
    char folder[] = "/tmp/quellary-yearpipe-XXXXXX";
    ASSERT_TRUE(::mkdtemp(folder));
    const std::string pipe = std::string(folder) + "/pipe.year";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Config().ApplicationPath = std::string(folder) + "/";
    Config().YearPath = "pipe.year";
    std::vector<std::string> boxes;
    SetMessageHook([&](const char*, const std::string& text) {
        boxes.push_back(text);
        return kAnswerNo;
    });
    Host host(200, 120, 0x000000);
    TextElement text(kTextElement, &host, &host);
    PictureElement picture(&host, &host);
    text.setGeometry(0, 0, 200, 120);
    for (int i = 0; i < 3; ++i) {
        text.grab();
        picture.grab();
        EXPECT_TRUE(boxes.empty());  // never from inside a paint
    }
    QCoreApplication::processEvents();
    SetMessageHook({});
    ::unlink(pipe.c_str());
    ::rmdir(folder);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "The year file " + pipe + " cannot be read: it is not a regular file.");
}
