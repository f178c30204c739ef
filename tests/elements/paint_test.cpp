#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/elements/paint.h"
#include "app/elements/resources.h"
#include "imaging/gifplay.h"

using namespace q::elements;

namespace {

// A 24-bit image filled with one colour value.
q::Block Canvas(int w, int h, uint32_t colour) {
    q::Block b(CreateDib(w, h, nullptr, 24));
    q::Locked<BitmapInfoHeader> p(b.get());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetDibPixel(p.get(), x, y, int32_t(colour));
    return b;
}

uint32_t Pixel(const q::Block& b, int x, int y) {
    q::Locked<BitmapInfoHeader> p(b.get());
    return uint32_t(GetDibPixel(p.get(), x, y));
}

q::Block Grey(int w, int h, uint8_t value) {
    uint8_t pal[768];
    for (int i = 0; i < 256; ++i) pal[3 * i] = pal[3 * i + 1] = pal[3 * i + 2] = uint8_t(i);
    q::Block b(CreateDib(w, h, pal, 8));
    q::Locked<BitmapInfoHeader> p(b.get());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetDibPixel(p.get(), x, y, value);
    return b;
}

}  // namespace

TEST(BlurGrey, KernelOfTheShadow) {
    std::vector<double> k = BlurKernel(100, 80);
    ASSERT_EQ(k.size(), 21u);
    double sum = 0;
    for (double v : k) sum += v;
    EXPECT_NEAR(sum, 1.0, 1e-12);
    // Tap t sums the sub-samples x = 3t - 31 .. 3t - 29 of exp(-x^2 / (18 * 64)).
    auto raw = [](int t) {
        double s = 0;
        for (int x = 3 * t - 31; x <= 3 * t - 29; ++x) s += std::exp(-double(x * x) / 1152.0);
        return s;
    };
    EXPECT_NEAR(k[0] / k[10], raw(0) / raw(10), 1e-12);
    EXPECT_NEAR(k[3] / k[17], 1.0, 1e-12);
    EXPECT_EQ(BlurKernel(0, 80).size(), 1u);
    EXPECT_EQ(BlurKernel(-30, 80).size(), 3u);  // 2 * -3 + 1 < 1
}

TEST(BlurGrey, EdgesRenormaliseAndResultsRound) {
    // A flat image stays flat right up to its edges.
    q::Block flat = Grey(30, 7, 200);
    ASSERT_TRUE(BlurGrey(flat.get(), 100, 80));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(Pixel(flat, x, y), 200u) << x << "," << y;

    // A one-pixel line spreads symmetrically; its weight is rounded per pass.
    q::Block line = Grey(41, 1, 0);
    {
        q::Locked<BitmapInfoHeader> p(line.get());
        SetDibPixel(p.get(), 20, 0, 255);
    }
    ASSERT_TRUE(BlurGrey(line.get(), 100, 80));
    std::vector<double> k = BlurKernel(100, 80);
    for (int d = 0; d <= 10; ++d) {
        uint32_t expect = uint32_t(255 * k[size_t(10 + d)] + 0.5);
        EXPECT_EQ(Pixel(line, 20 + d, 0), expect) << d;
        EXPECT_EQ(Pixel(line, 20 - d, 0), expect) << d;
    }
    EXPECT_EQ(Pixel(line, 31, 0), 0u);
    EXPECT_FALSE(BlurGrey(Canvas(4, 4, 0).get(), 100, 80));  // not 8-bit
}

// Every pixel as the blur is defined, one at a time: rows, then columns, each sum
// over the taps inside the image divided by their weight. Sizes below, around and
// above the kernel's width, where edge taps drop out on one side, both or neither.
TEST(BlurGrey, SameLevelsAsOnePixelAtATime) {
    auto reference = [](std::vector<uint8_t> img, int w, int h) {
        const std::vector<double> k = BlurKernel(100, 80);
        const int n = int(k.size()), c = n / 2;
        auto pass = [&](int count, auto at) {
            std::vector<uint8_t> in(static_cast<size_t>(count)), out(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) in[size_t(i)] = at(i);
            for (int i = 0; i < count; ++i) {
                double sum = 0, weight = 0;
                for (int j = std::max(0, c - i); j < std::min(n, count - i + c); ++j) {
                    sum += k[size_t(j)] * in[size_t(i + j - c)];
                    weight += k[size_t(j)];
                }
                out[size_t(i)] = uint8_t(std::min(255.0, (weight > 0 ? sum / weight : 0.0) + 0.5));
            }
            for (int i = 0; i < count; ++i) at(i) = out[size_t(i)];
        };
        for (int y = 0; y < h; ++y) pass(w, [&](int i) -> uint8_t& { return img[size_t(y * w + i)]; });
        for (int x = 0; x < w; ++x) pass(h, [&](int i) -> uint8_t& { return img[size_t(i * w + x)]; });
        return img;
    };
    uint32_t seed = 12345;
    for (const auto& [w, h] : {std::pair(1, 1), std::pair(7, 30), std::pair(21, 22), std::pair(53, 41)}) {
        std::vector<uint8_t> img(size_t(w) * size_t(h));
        for (uint8_t& v : img) v = uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
        std::vector<uint8_t> ours = img;
        BlurGreyRows(ours.data(), w, h, w, 100, 80);
        EXPECT_EQ(ours, reference(img, w, h)) << w << "x" << h;
    }
}

TEST(PictureElement, FrameSizeZeroHasShadowAtTenAndNoFrame) {
    q::Block canvas = Canvas(147, 192, 0xFFFFFF);
    q::Block picture = Canvas(120, 165, 0x0000FF);
    PictureLook look{0, 0x00FF00, 0x000000, 255};
    ASSERT_TRUE(DrawFramedPicture(canvas.get(), picture.get(), look));
    EXPECT_EQ(Pixel(canvas, 0, 0), 0x0000FFu);      // picture, no frame
    EXPECT_EQ(Pixel(canvas, 119, 164), 0x0000FFu);
    // Deep in the shadow rectangle (to x 130, y 175) beside the picture: dark.
    uint32_t side = Pixel(canvas, 124, 100);
    EXPECT_LT(side & 0xFF, 0x80u);
    // Far outside it: background.
    EXPECT_EQ(Pixel(canvas, 146, 5), 0xFFFFFFu);
    EXPECT_EQ(Pixel(canvas, 5, 191), 0xFFFFFFu);
    // The blur reaches 10 pixels past the rectangle's edge, not 11.
    EXPECT_NE(Pixel(canvas, 139, 100), 0xFFFFFFu);
    EXPECT_EQ(Pixel(canvas, 141, 100), 0xFFFFFFu);
}

TEST(PictureElement, FrameOfTwoAroundThePicture) {
    q::Block canvas = Canvas(147, 192, 0x404040);
    q::Block picture = Canvas(120, 165, 0x0000FF);
    PictureLook look{2, 0x00FF00, 0x000000, 0};
    ASSERT_TRUE(DrawFramedPicture(canvas.get(), picture.get(), look));
    EXPECT_EQ(Pixel(canvas, 0, 0), 0x00FF00u);
    EXPECT_EQ(Pixel(canvas, 1, 50), 0x00FF00u);
    EXPECT_EQ(Pixel(canvas, 123, 168), 0x00FF00u);  // right and bottom of 124 x 169
    EXPECT_EQ(Pixel(canvas, 2, 2), 0x0000FFu);
    EXPECT_EQ(Pixel(canvas, 124, 50), 0x404040u);   // opacity 0 leaves the background
}

TEST(MoonElement, IndexPicksRowsOfTheStrip) {
    q::Block strip = Canvas(100, 3000, 0);
    {
        q::Locked<BitmapInfoHeader> p(strip.get());
        for (int i = 0; i < 30; ++i)
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x) SetDibPixel(p.get(), x, 100 * i + y, i * 8);
    }
    q::Block mask = Grey(100, 100, 255);
    {
        q::Locked<BitmapInfoHeader> p(mask.get());
        SetDibPixel(p.get(), 0, 0, 0);
        SetDibPixel(p.get(), 1, 0, 128);
    }
    q::Block canvas = Canvas(100, 100, 0x0000C8);
    ASSERT_TRUE(BlendMoon(canvas.get(), strip.get(), mask.get(), 29));
    EXPECT_EQ(Pixel(canvas, 50, 99), uint32_t(29 * 8));
    EXPECT_EQ(Pixel(canvas, 0, 0), 0x0000C8u);
    // 200 * 127 / 255 + 232 * 128 / 255 = 99 + 116
    EXPECT_EQ(Pixel(canvas, 1, 0), 215u);
    EXPECT_FALSE(BlendMoon(canvas.get(), strip.get(), mask.get(), 30));
}

// The strip is read a picture at a time as the moon needs one: each read lands on
// the rows of its own picture.
TEST(MoonElement, PicturesReadAloneMatchTheWholeFile) {
    SetResourceFolder(QUELLARY_PROGRAM_DIR "/resources");
    q::Block whole(LoadResourceBitmap("moon.bmp"));
    ASSERT_TRUE(whole) << "the built moon strip is missing";
    const size_t piece = DibStride(kMoonSize, 24) * kMoonSize;
    auto rowsOf = [piece](DibHandle strip, int phase) {
        q::Locked<BitmapInfoHeader> p(strip);
        const uint8_t* at = DibBits(p.get()) + size_t(kMoonPictures - 1 - phase) * piece;
        return std::vector<uint8_t>(at, at + piece);
    };
    for (int phase : {17, 0, 29, 3}) {
        DibHandle strip = MoonStripWith(phase);
        ASSERT_TRUE(strip) << phase;
        EXPECT_EQ(rowsOf(strip, phase), rowsOf(whole.get(), phase)) << phase;
    }
    EXPECT_EQ(rowsOf(MoonStrip(), 5), rowsOf(whole.get(), 5));
    SetResourceFolder({});
}

TEST(AnimationElement, FrameComposedOverBackgroundWithTransparency) {
    q::Block canvas = Canvas(4, 4, 0x101010);
    q::Block image = Canvas(3, 2, 0x00FF00);
    {
        q::Locked<BitmapInfoHeader> p(image.get());
        SetDibPixel(p.get(), 0, 0, 0x0000FF);  // the transparent colour
        SetDibPixel(p.get(), 1, 0, 0x0000FF);  // same colour, other index in the GIF
    }
    q::Block list(MemAlloc(8));
    {
        q::Locked<uint32_t> t(list.get());
        t.get()[0] = 1;
        t.get()[1] = 0x000000FF;  // red, opacity 0
    }
    GifFrame f{};
    f.left = 2;
    f.top = 1;
    f.image = image.get();
    f.transparency = list.get();
    ASSERT_TRUE(ComposeFrame(canvas.get(), f));
    EXPECT_EQ(Pixel(canvas, 2, 1), 0x101010u);  // transparent
    EXPECT_EQ(Pixel(canvas, 3, 1), 0x101010u);
    EXPECT_EQ(Pixel(canvas, 2, 2), 0x00FF00u);  // opaque
    EXPECT_EQ(Pixel(canvas, 3, 2), 0x00FF00u);
    EXPECT_EQ(Pixel(canvas, 1, 1), 0x101010u);  // outside the frame
    EXPECT_EQ(Pixel(canvas, 2, 3), 0x101010u);

    // The reader's frames say which pixels hold the transparent index: the other
    // index of the same colour is drawn.
    q::Block mask(MemAlloc(6));
    {
        q::Locked<uint8_t> m(mask.get());
        m.get()[0] = 1;  // top row, first pixel
    }
    f.mask = mask.get();
    q::Block again = Canvas(4, 4, 0x101010);
    ASSERT_TRUE(ComposeFrame(again.get(), f));
    EXPECT_EQ(Pixel(again, 2, 1), 0x101010u);
    EXPECT_EQ(Pixel(again, 3, 1), 0x0000FFu);
    EXPECT_EQ(Pixel(again, 2, 2), 0x00FF00u);
}
