#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <QImage>
#include <QPainter>

#include "tests/support/application.h"

#include "app/elements/textrender.h"

using namespace q::elements;

namespace {

struct Box {
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    int count = 0;
};

// Where pixels differ from `background`, and how many carry `colour`.
Box Changed(DibHandle dib, uint32_t background, uint32_t colour, int* withColour) {
    q::Locked<BitmapInfoHeader> p(dib);
    Box b;
    *withColour = 0;
    for (int y = 0; y < p->biHeight; ++y)
        for (int x = 0; x < p->biWidth; ++x) {
            uint32_t v = uint32_t(GetDibPixel(p.get(), x, y));
            if (v == colour) ++*withColour;
            if (v == background) continue;
            ++b.count;
            b.minX = std::min(b.minX, x);
            b.maxX = std::max(b.maxX, x);
            b.minY = std::min(b.minY, y);
            b.maxY = std::max(b.maxY, y);
        }
    return b;
}

q::Block Black(int w, int h) { return q::Block(CreateDib(w, h, nullptr, 24)); }

}  // namespace

class TextRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        EnsureApplication();
    }
};

TEST_F(TextRender, StaysInsideItsRectangleAndJustifies) {
    QFont font = StyleFont("Arial", 15, false, false);
    q::Block left = Black(200, 60), right = Black(200, 60);
    DibRect rect{10, 5, 190, 55};
    ASSERT_TRUE(RenderTextIntoDib(left.get(), rect, font, "Hi & bye", 0xFFFFFF, 0, 0, 0));
    ASSERT_TRUE(RenderTextIntoDib(right.get(), rect, font, "Hi & bye", 0xFFFFFF, 0, 0, 2));
    int white = 0;
    Box l = Changed(left.get(), 0, 0xFFFFFF, &white);
    ASSERT_GT(l.count, 0);
    EXPECT_GT(white, 0);
    EXPECT_GE(l.minX, 11);
    EXPECT_GE(l.minY, 6);
    EXPECT_LT(l.minX, 40);
    Box r = Changed(right.get(), 0, 0xFFFFFF, &white);
    EXPECT_LE(r.maxX, 188);
    EXPECT_GT(r.maxX, 160);
    EXPECT_NEAR(r.maxX - r.minX, l.maxX - l.minX, 1);  // same line, shifted (sub-pixel placement)
}

TEST_F(TextRender, WrapsLongTextOntoMoreLines) {
    QFont font = StyleFont("Arial", 15, false, false);
    q::Block one = Black(120, 200), many = Black(120, 200);
    DibRect rect{0, 0, 120, 200};
    RenderTextIntoDib(one.get(), rect, font, "word", 0xFFFFFF, 0, 0, 1);
    RenderTextIntoDib(many.get(), rect, font, "word word word word word word word word", 0xFFFFFF, 0, 0, 1);
    int n = 0;
    Box a = Changed(one.get(), 0, 0xFFFFFF, &n), b = Changed(many.get(), 0, 0xFFFFFF, &n);
    EXPECT_GT(b.maxY - b.minY, 2 * (a.maxY - a.minY));
    EXPECT_LE(b.maxX, 118);
}

TEST_F(TextRender, OutlineSurroundsTheText) {
    QFont font = StyleFont("Arial", 20, true, false);
    q::Block plain = Black(100, 40), outlined = Black(100, 40);
    DibRect rect{0, 0, 100, 40};
    RenderTextIntoDib(plain.get(), rect, font, "Oh", 0xFFFFFF, 0x0000FF, 0, 0);
    RenderTextIntoDib(outlined.get(), rect, font, "Oh", 0xFFFFFF, 0x0000FF, 1, 0);
    int red = 0;
    Box p = Changed(plain.get(), 0, 0x0000FF, &red);
    EXPECT_EQ(red, 0);
    Box o = Changed(outlined.get(), 0, 0x0000FF, &red);
    EXPECT_GT(red, 0);
    EXPECT_EQ(o.minX, p.minX - 1);
    EXPECT_EQ(o.maxY, p.maxY + 1);
}

TEST_F(TextRender, Cp1252TextAndLineEnds) {
    EXPECT_EQ(DisplayText("a\r\nb\rc\x97"), QString::fromUtf8("a\nb\nc\u2014"));
    EXPECT_EQ(DisplayText(std::string_view("ab\0cd", 5)), "ab");
}

// Qt's font database keeps fontconfig's caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

TEST(ShowablePart, NoMoreLinesOrCharactersThanTheBoxCanShow) {
    struct Case {
        std::string text;
        int lines, width;
        size_t kept;
    };
    const Case cases[] = {
        {"one\ntwo\nthree", 2, 100, 7},         // up to the second line end
        {"one\r\ntwo\r\nthree", 2, 100, 8},     // CR LF is one line end
        {"one\rtwo\rthree", 2, 100, 7},         // so is a lone CR
        {"one\ntwo", 5, 100, 7},                // all of it fits
        {std::string(1000, 'x'), 3, 9, 30},     // a pixel per character at the least
        {std::string("ab\0cd", 5), 5, 100, 2},  // the text ends at a zero byte
        {"abc", 0, 100, 0},
        {"abc", 3, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ShowablePart(c.text, c.lines, c.width).size(), c.kept) << c.text;
}

TEST_F(TextRender, AHugeTextShowsItsStartAsAShortOneDoes) {
    QFont font = StyleFont("Arial", 15, false, false);
    std::string huge;
    while (huge.size() < (size_t(1) << 20)) huge += "lorem ipsum dolor sit amet\r\n";
    q::Block all = Black(200, 100), start = Black(200, 100);
    const DibRect rect{0, 0, 200, 100};
    ASSERT_TRUE(RenderTextIntoDib(all.get(), rect, font, huge, 0xFFFFFF, 0, 0, 0));
    ASSERT_TRUE(RenderTextIntoDib(start.get(), rect, font, huge.substr(0, 28 * 8), 0xFFFFFF, 0, 0, 0));
    q::Locked<uint8_t> a(all.get()), b(start.get());
    EXPECT_EQ(std::memcmp(a.get(), b.get(), a.size()), 0);
}

// A text kept laid out draws the pixels the one-off drawing gives, in a band or
// whole, and a new clock line reuses the rest: wrapped first lines, empty lines,
// text running past the box, outlines and every justification.
TEST_F(TextRender, KeptLayoutDrawsWhatTheWholeDrawingGives) {
    struct Case {
        const char* text;
        int width, justification, outline;
    } cases[] = {
        {"Monday December 7, 2026 \x97 4:59:59 pm\r\n\r\nMonday - the day of the moon goddess.", 300, 1, 0},
        {"Monday December 7, 2026 \x97 4:59:59 pm\r\nSunrise 08:01\r\nthe tide", 120, 0, 1},
        {"\r\nstarts with an empty line\r\nand goes on for a long while, over the bottom of the box", 90, 2, 1},
        {"one line only, no feed", 200, 1, 1},
        {"x\r\ny\r\nz\r\nw\r\nv\r\nu\r\nt\r\ns\r\nr\r\nq\r\np", 200, 1, 0},
    };
    QFont font = StyleFont("Arial", 14, false, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int w = c.width, h = 90;
        const DibRect inner{2, 2, w - 2, h - 2};
        q::Block dib(CreateDib(w, h, nullptr, 24));
        ASSERT_TRUE(RenderTextIntoDib(dib.get(), inner, font, c.text, 0xFFFFFF, 0x0000FF, c.outline, c.justification));
        QImage expected(w, h, QImage::Format_RGB32);
        {
            q::Locked<BitmapInfoHeader> p(dib.get());
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint32_t v = uint32_t(GetDibPixel(p.get(), x, y));
                    expected.setPixel(x, y, qRgb(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)));
                }
        }
        QImage drawn(w, h, QImage::Format_RGB32);
        drawn.fill(Qt::black);
        // Another clock line first, so the second layout lends its rest.
        std::string other = c.text;
        other[0] = other[0] == 'M' ? 'W' : 'M';
        const TextBlock before(inner, font, other, c.justification, &drawn);
        const TextBlock block(inner, font, c.text, c.justification, &drawn, &before);
        {
            QPainter p(&drawn);
            // In three bands, each only inside itself.
            for (int top : {0, 30, 60}) block.draw(p, QRect(0, top, w, 30), 0xFFFFFF, 0x0000FF, c.outline);
        }
        EXPECT_TRUE(drawn == expected);
        // Only the changed first lines differ between the two texts.
        const QRect band = block.changedBand(before, w, h);
        EXPECT_FALSE(band.isEmpty());
    }
}
