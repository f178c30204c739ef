// The program's packed DIB utilities: layout, pixel access, palettes, conversions,
// scaling, rectangle copies and crops.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/dib.h"
#include "platform/memblock.h"

namespace {

struct Dib {
    explicit Dib(DibHandle h) : h(h) {}
    ~Dib() { MemFree(h); }
    DibHandle h;
};

// Runs `fn` on the locked header.
template <class F>
auto With(DibHandle h, F fn) {
    q::Locked<BitmapInfoHeader> l(h);
    return fn(l.get());
}

// A 24-bit image from colour values, rows from the top.
DibHandle MakeRgb(int w, int hgt, const std::vector<int32_t>& values) {
    DibHandle h = CreateDib(w, hgt, nullptr, 24);
    With(h, [&](BitmapInfoHeader* b) {
        for (int y = 0; y < hgt; ++y)
            for (int x = 0; x < w; ++x) SetDibPixel(b, x, y, values[size_t(y * w + x)]);
        return 0;
    });
    return h;
}

// An 8-bit grey image from levels, rows from the top.
DibHandle MakeGrey(int w, int hgt, const std::vector<int>& values) {
    uint8_t pal[768];
    GetPaletteByType(pal, nullptr, 8);
    DibHandle h = CreateDib(w, hgt, pal, 8);
    With(h, [&](BitmapInfoHeader* b) {
        for (int y = 0; y < hgt; ++y)
            for (int x = 0; x < w; ++x) SetDibPixel(b, x, y, values[size_t(y * w + x)]);
        return 0;
    });
    return h;
}

std::vector<int32_t> Pixels(DibHandle h) {
    return With(h, [](BitmapInfoHeader* b) {
        std::vector<int32_t> v;
        for (int y = 0; y < b->biHeight; ++y)
            for (int x = 0; x < b->biWidth; ++x) v.push_back(GetDibPixel(b, x, y));
        return v;
    });
}

int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

TEST(Dib, CreateAdjustsBitsAndLaysOutTheBlock) {
    struct Case {
        int bits, adjusted, table;
    } cases[] = {{1, 1, 2}, {3, 4, 16}, {4, 4, 16}, {6, 8, 256}, {16, 24, 0}, {24, 24, 0}, {0, 32, 0}, {40, 32, 0}};
    for (const Case& c : cases) {
        Dib d(CreateDib(5, 3, nullptr, c.bits));
        ASSERT_NE(d.h, nullptr);
        size_t stride = (size_t(5) * c.adjusted + 31) / 32 * 4;
        EXPECT_EQ(MemSize(d.h), 40 + 4 * size_t(c.table) + 3 * stride) << c.bits;
        With(d.h, [&](BitmapInfoHeader* b) {
            EXPECT_EQ(b->biBitCount, c.adjusted);
            EXPECT_EQ(b->biClrUsed, uint32_t(c.table));
            EXPECT_EQ(b->biSizeImage, 3 * stride);
            EXPECT_EQ(DibBits(b), reinterpret_cast<uint8_t*>(b) + 40 + 4 * c.table);
            return 0;
        });
    }
    EXPECT_EQ(CreateDib(-1, 3, nullptr, 8), nullptr);
    EXPECT_EQ(CreateDib(100000, 100000, nullptr, 32), nullptr);  // beyond any block
}

TEST(Dib, PixelAccessAtEveryDepth) {
    for (int bits : {1, 4, 8, 24, 32}) {
        Dib d(CreateDib(11, 3, nullptr, bits));
        With(d.h, [&](BitmapInfoHeader* b) {
            int32_t mask = bits == 1 ? 1 : bits == 4 ? 0xF : bits == 8 ? 0xFF : bits == 24 ? 0xFFFFFF : -1;
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 11; ++x) SetDibPixel(b, x, y, (x * 37 + y * 101 + 0x123456) & mask);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 11; ++x) EXPECT_EQ(GetDibPixel(b, x, y), (x * 37 + y * 101 + 0x123456) & mask);
            EXPECT_EQ(GetDibPixel(b, 11, 0), -1);
            EXPECT_EQ(GetDibPixel(b, 0, 3), -1);
            EXPECT_EQ(GetDibPixel(b, -1, 0), -1);
            SetDibPixel(b, 20, 0, 1);   // out of range: nothing
            int32_t before = GetDibPixel(b, 2, 1);
            SetDibPixel(b, 2, 1, -1);  // no pixel: nothing
            EXPECT_EQ(GetDibPixel(b, 2, 1), before);
            return 0;
        });
    }
    // Byte layout: y counts from the top, rows are stored bottom-up, 24-bit is B, G, R.
    Dib d(CreateDib(2, 2, nullptr, 24));
    With(d.h, [](BitmapInfoHeader* b) {
        SetDibPixel(b, 1, 0, Rgb(0x11, 0x22, 0x33));
        const uint8_t* top = DibBits(b) + 8;  // stride 8, top row stored last
        EXPECT_EQ(top[3], 0x33);
        EXPECT_EQ(top[4], 0x22);
        EXPECT_EQ(top[5], 0x11);
        return 0;
    });
    // 1-bit: leftmost pixel is the high bit; 4-bit: even pixel the high nibble.
    Dib m(CreateDib(9, 1, nullptr, 1));
    With(m.h, [](BitmapInfoHeader* b) {
        SetDibPixel(b, 0, 0, 5);
        SetDibPixel(b, 8, 0, 1);
        EXPECT_EQ(DibBits(b)[0], 0x80);
        EXPECT_EQ(DibBits(b)[1], 0x80);
        return 0;
    });
    Dib n(CreateDib(3, 1, nullptr, 4));
    With(n.h, [](BitmapInfoHeader* b) {
        SetDibPixel(b, 0, 0, 0xA);
        SetDibPixel(b, 1, 0, 0x1B);
        EXPECT_EQ(DibBits(b)[0], 0xAB);
        return 0;
    });
    // A 16-bit block (as a file might hold) has no pixel access.
    Dib s(CreateDib(2, 2, nullptr, 24));
    With(s.h, [](BitmapInfoHeader* b) {
        b->biBitCount = 16;
        EXPECT_EQ(GetDibPixel(b, 0, 0), -1);
        return 0;
    });
}

TEST(Dib, DuplicateAndInfo) {
    Dib a(MakeGrey(3, 2, {1, 2, 3, 4, 5, 6}));
    Dib b(DuplicateDib(a.h));
    ASSERT_EQ(MemSize(a.h), MemSize(b.h));
    EXPECT_EQ(0, std::memcmp(MemLock(a.h), MemLock(b.h), MemSize(a.h)));
    MemUnlock(a.h);
    MemUnlock(b.h);
    int32_t w = 0, h = 0;
    int bits = 0;
    uint8_t pal[768];
    EXPECT_EQ(GetDibInfo(b.h, &w, &h, &bits, pal), 1);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(pal[3 * 77], 77);
    EXPECT_EQ(GetDibInfo(b.h, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(GetDibInfo(nullptr, &w, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(DuplicateDib(nullptr), nullptr);
}

TEST(Dib, PalettesByType) {
    uint8_t p[768];
    int bits = 0;
    ASSERT_EQ(GetPaletteByType(p, &bits, 6), 256);
    EXPECT_EQ(bits, 8);
    const uint8_t* e = p + 3 * (3 * 32 + 7 * 4 + 2);
    EXPECT_EQ(e[0], 108);
    EXPECT_EQ(e[1], 255);
    EXPECT_EQ(e[2], 170);
    ASSERT_EQ(GetPaletteByType(p, nullptr, 7), 256);
    e = p + 3 * (4 * 32 + 4 * 4 + 3);  // 147: past the grey ramp
    EXPECT_EQ(e[0], 128);
    EXPECT_EQ(e[1], 146);
    EXPECT_EQ(e[2], 255);
    for (int i = 0; i < 32; ++i) EXPECT_TRUE(p[3 * (112 + i)] == p[3 * (112 + i) + 2]);
    EXPECT_EQ(p[3 * 112], 1);
    EXPECT_EQ(p[3 * 143], 254);
    EXPECT_EQ(p[3 * 111], 128);  // entry 111 = (3, 3, 3): R7[3], G7[3], L4[3]
    EXPECT_EQ(p[3 * 111 + 1], 109);
    ASSERT_EQ(GetPaletteByType(p, nullptr, 8), 256);
    EXPECT_EQ(p[3 * 9 + 2], 9);
}

TEST(Dib, TrueColourFromEveryDepth) {
    // 1 bit: black and white whatever the palette says.
    uint8_t pal[768] = {255, 0, 0, 0, 0, 255};
    Dib mono(CreateDib(3, 1, pal, 1));
    With(mono.h, [](BitmapInfoHeader* b) {
        SetDibPixel(b, 1, 0, 1);
        return 0;
    });
    Dib t(DibToTrueColour(mono.h));
    EXPECT_EQ(Pixels(t.h), (std::vector<int32_t>{0, Rgb(255, 255, 255), 0}));

    for (int i = 0; i < 16; ++i) {
        pal[3 * i] = uint8_t(i * 10);
        pal[3 * i + 1] = uint8_t(i);
        pal[3 * i + 2] = uint8_t(200 - i);
    }
    Dib four(CreateDib(3, 2, pal, 4));
    With(four.h, [](BitmapInfoHeader* b) {
        for (int i = 0; i < 6; ++i) SetDibPixel(b, i % 3, i / 3, i + 9);
        return 0;
    });
    Dib t4(DibToTrueColour(four.h));
    std::vector<int32_t> want;
    for (int i = 0; i < 6; ++i) want.push_back(Rgb((i + 9) * 10, i + 9, 200 - (i + 9)));
    EXPECT_EQ(Pixels(t4.h), want);

    Dib grey(MakeGrey(2, 1, {7, 250}));
    Dib t8(DibToTrueColour(grey.h));
    EXPECT_EQ(Pixels(t8.h), (std::vector<int32_t>{Rgb(7, 7, 7), Rgb(250, 250, 250)}));

    Dib deep(CreateDib(2, 1, nullptr, 32));
    With(deep.h, [](BitmapInfoHeader* b) {
        SetDibPixel(b, 0, 0, int32_t(0xFF010203u));
        return 0;
    });
    Dib t32(DibToTrueColour(deep.h));
    EXPECT_EQ(Pixels(t32.h), (std::vector<int32_t>{0x010203, 0}));
}

TEST(Dib, GreyLevels) {
    Dib c(MakeRgb(4, 1, {Rgb(255, 0, 0), Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(10, 20, 30)}));
    Dib g(DibToGrey(c.h));
    // Each term truncates on its own: white is 76 + 150 + 28 = 254.
    EXPECT_EQ(Pixels(g.h), (std::vector<int32_t>{76, 254, 0, 3 + 11 + 3}));
    int bits = 0;
    uint8_t pal[768];
    GetDibInfo(g.h, nullptr, nullptr, &bits, pal);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(pal[3 * 200], 200);

    uint8_t p4[768] = {0, 0, 255, 0, 255, 0};
    Dib idx(CreateDib(2, 1, p4, 4));
    With(idx.h, [](BitmapInfoHeader* b) {
        SetDibPixel(b, 1, 0, 1);
        return 0;
    });
    Dib g4(DibToGrey(idx.h));
    EXPECT_EQ(Pixels(g4.h), (std::vector<int32_t>{28, 150}));
}

TEST(Dib, ScaleIdentityIsAByteCopy) {
    Dib a(MakeRgb(3, 2, {1, 2, 3, 4, 5, 6}));
    Dib b(ScaleDib(a.h, 100, 100));
    ASSERT_EQ(MemSize(a.h), MemSize(b.h));
    EXPECT_EQ(0, std::memcmp(MemLock(a.h), MemLock(b.h), MemSize(a.h)));
    MemUnlock(a.h);
    MemUnlock(b.h);
}

TEST(Dib, StretchAndShrinkWidth) {
    // 200 %: q = 202; 0,100 -> 50,100,100,100.
    Dib a(MakeGrey(2, 1, {0, 100}));
    Dib s(ScaleDib(a.h, 200, 100));
    EXPECT_EQ(Pixels(s.h), (std::vector<int32_t>{50, 100, 100, 100}));
    // The same in one channel of a colour image; the others follow alike.
    Dib c(MakeRgb(2, 1, {Rgb(0, 10, 200), Rgb(100, 10, 0)}));
    Dib sc(ScaleDib(c.h, 200, 100));
    EXPECT_EQ(Pixels(sc.h), (std::vector<int32_t>{Rgb(50, 10, 100), Rgb(100, 10, 0), Rgb(100, 10, 0), Rgb(100, 10, 0)}));
    // 150 % of 4 pixels: q = 152, 6 pixels.
    Dib f(MakeGrey(4, 1, {0, 60, 120, 240}));
    Dib sf(ScaleDib(f.h, 150, 100));
    // x=1: t=1,d=1 -> out0=60, out1=60; x=2: t=3,d=2 -> out1=90,out2=120, out3=120;
    // x=3: t=4,d=1 -> out3=240, out4=240; last: out5=240.
    EXPECT_EQ(Pixels(sf.h), (std::vector<int32_t>{60, 90, 120, 240, 240, 240}));
    // 50 % of 5: two means of two, the fifth pixel unused.
    Dib g(MakeGrey(5, 1, {10, 20, 30, 41, 250}));
    Dib sg(ScaleDib(g.h, 50, 100));
    EXPECT_EQ(Pixels(sg.h), (std::vector<int32_t>{15, 35}));
    // 30 % of 3: nothing left.
    Dib z(ScaleDib(g.h, 30, 100));
    ASSERT_NE(z.h, nullptr);
    int32_t w = -1;
    GetDibInfo(z.h, &w, nullptr, nullptr, nullptr);
    EXPECT_EQ(w, 1);  // 5 * 30 / 100
    Dib three(MakeGrey(3, 1, {1, 2, 3}));
    Dib z3(ScaleDib(three.h, 30, 100));
    ASSERT_NE(z3.h, nullptr);
    GetDibInfo(z3.h, &w, nullptr, nullptr, nullptr);
    EXPECT_EQ(w, 0);
}

TEST(Dib, StretchAndShrinkHeight) {
    Dib a(MakeGrey(1, 2, {0, 100}));
    Dib s(ScaleDib(a.h, 100, 200));
    EXPECT_EQ(Pixels(s.h), (std::vector<int32_t>{50, 100, 100, 100}));
    // Colour images: the bottom row also takes the bottom source row.
    Dib c(MakeRgb(2, 2, {Rgb(0, 0, 0), Rgb(8, 8, 8), Rgb(100, 50, 10), Rgb(9, 9, 9)}));
    Dib sc(ScaleDib(c.h, 100, 200));
    EXPECT_EQ(Pixels(sc.h), (std::vector<int32_t>{Rgb(50, 25, 5), Rgb(8, 8, 8), Rgb(100, 50, 10), Rgb(9, 9, 9),
                                                  Rgb(100, 50, 10), Rgb(9, 9, 9), Rgb(100, 50, 10), Rgb(9, 9, 9)}));
    Dib g(MakeGrey(2, 4, {10, 0, 20, 0, 30, 5, 40, 7}));
    Dib sg(ScaleDib(g.h, 100, 50));
    EXPECT_EQ(Pixels(sg.h), (std::vector<int32_t>{15, 0, 35, 6}));
    // Both axes at once equal the two passes in turn.
    Dib both(ScaleDib(c.h, 150, 250));
    Dib wide(ScaleDib(c.h, 150, 100));
    Dib tall(ScaleDib(wide.h, 100, 250));
    EXPECT_EQ(Pixels(both.h), Pixels(tall.h));
    EXPECT_EQ(ScaleDib(nullptr, 150, 100), nullptr);
    EXPECT_EQ(ScaleDib(c.h, -5, 100), nullptr);
}

// The scaling passes written as plain pixel loops over GetDibPixel/SetDibPixel,
// to hold the row-based code to the same results.
namespace ref {

int Fields(int bits) { return bits >= 2 && bits <= 8 ? 1 : 3; }
int32_t Field(int32_t v, int f, int n) { return n == 1 ? v : (v >> (8 * f)) & 0xFF; }

DibHandle Pass(DibHandle src, int p, bool horizontal) {
    int32_t w, h;
    int bits;
    uint8_t pal[768];
    GetDibInfo(src, &w, &h, &bits, pal);
    int32_t nw = horizontal ? int32_t(int64_t(w) * p / 100) : w;
    int32_t nh = horizontal ? h : int32_t(int64_t(h) * p / 100);
    DibHandle out = CreateDib(nw, nh, pal, bits);
    q::Locked<BitmapInfoHeader> s(src), d(out);
    int n = Fields(bits);
    int32_t len = horizontal ? w : h, nlen = horizontal ? nw : nh, lines = horizontal ? h : w;
    auto get = [&](int32_t line, int32_t i) { return horizontal ? GetDibPixel(s.get(), i, line) : GetDibPixel(s.get(), line, i); };
    auto set = [&](int32_t line, int32_t i, int32_t v) {
        if (horizontal) SetDibPixel(d.get(), i, line, v);
        else SetDibPixel(d.get(), line, i, v);
    };
    auto mix = [&](int32_t a, int32_t b, int64_t wa, int64_t wb, int64_t div) {
        int32_t v = 0;
        for (int f = 0; f < n; ++f)
            v |= int32_t((wa * Field(a, f, n)) / div + (wb * Field(b, f, n)) / div) << (8 * f);
        return v;
    };
    for (int32_t line = 0; line < lines; ++line) {
        if (p > 100) {
            int64_t q = p + (p + 99) / 100;
            set(line, 0, get(line, 0));
            int64_t prev = 0;
            for (int32_t x = 1; x < len; ++x) {
                int64_t t = q * x / 100, dd = t - prev;
                for (int64_t k = 0; k < dd && prev + k < nlen; ++k)
                    set(line, int32_t(prev + k), mix(get(line, x - 1), get(line, x), dd - k - 1, k + 1, dd));
                if (t < nlen) set(line, int32_t(t), get(line, x));
                prev = t;
            }
            if (nlen > 0) set(line, nlen - 1, get(line, len - 1));
        } else {
            int64_t prev = 0;
            for (int32_t j = 0; j < nlen; ++j) {
                int64_t end = int64_t(j + 1) * 100 / p, sum[3] = {0, 0, 0}, count = 0;
                for (int64_t i = prev; i < end && i < len; ++i, ++count)
                    for (int f = 0; f < n; ++f) sum[f] += Field(get(line, int32_t(i)), f, n);
                int32_t v = 0;
                for (int f = 0; f < n; ++f) v |= int32_t(sum[f] / std::max<int64_t>(count, 1)) << (8 * f);
                set(line, j, v);
                prev = end;
            }
        }
    }
    return out;
}

}  // namespace ref

TEST(Dib, ScalingMatchesThePixelLoops) {
    uint32_t seed = 99;
    auto next = [&] { return (seed = seed * 22695477 + 1) >> 8; };
    for (int bits : {8, 24}) {
        std::vector<int32_t> vals(9 * 7);
        for (auto& v : vals) v = int32_t(bits == 8 ? next() & 0xFF : next() & 0xFFFFFF);
        Dib src(bits == 8 ? MakeGrey(9, 7, std::vector<int>(vals.begin(), vals.end())) : MakeRgb(9, 7, vals));
        for (int px : {37, 50, 99, 100, 101, 150, 233, 1000})
            for (int py : {41, 100, 180, 400}) {
                Dib got(ScaleDib(src.h, px, py));
                Dib a(px == 100 ? DuplicateDib(src.h) : ref::Pass(src.h, px, true));
                Dib want(py == 100 ? DuplicateDib(a.h) : ref::Pass(a.h, py, false));
                ASSERT_NE(got.h, nullptr);
                EXPECT_EQ(Pixels(got.h), Pixels(want.h)) << bits << " bits at " << px << "/" << py;
            }
    }
}

TEST(Dib, CopyRectClipsBothSides) {
    Dib src(MakeGrey(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    Dib dst(MakeGrey(4, 2, {0, 0, 0, 0, 0, 0, 0, 0}));
    q::Locked<BitmapInfoHeader> s(src.h), d(dst.h);
    EXPECT_EQ(CopyDibRect(d.get(), 2, -1, s.get(), 1, 0, 5, 5), 1);
    // Destination row 0 takes source row 1 (x from 1): 5, 6, then nothing past 3 wide.
    EXPECT_EQ(GetDibPixel(d.get(), 2, 0), 5);
    EXPECT_EQ(GetDibPixel(d.get(), 3, 0), 6);
    EXPECT_EQ(GetDibPixel(d.get(), 2, 1), 8);
    EXPECT_EQ(GetDibPixel(d.get(), 1, 1), 0);
    EXPECT_EQ(CopyDibRect(d.get(), -10, -10, s.get(), 0, 0, 3, 3), 1);  // entirely outside
}

TEST(Dib, CropBeyondTheEdgesFills) {
    Dib src(MakeRgb(2, 2, {Rgb(1, 0, 0), Rgb(2, 0, 0), Rgb(3, 0, 0), Rgb(4, 0, 0)}));
    Dib c(CropDib(src.h, DibRect{-1, 1, 3, 3}, Rgb(9, 9, 9)));
    const int32_t f = Rgb(9, 9, 9);
    EXPECT_EQ(Pixels(c.h), (std::vector<int32_t>{f, Rgb(3, 0, 0), Rgb(4, 0, 0), f, f, f, f, f}));
    Dib inner(CropDib(src.h, DibRect{1, 0, 2, 2}, 0));
    EXPECT_EQ(Pixels(inner.h), (std::vector<int32_t>{Rgb(2, 0, 0), Rgb(4, 0, 0)}));
    // 4-bit crops keep the palette and fill with the index.
    uint8_t pal[768] = {};
    pal[3 * 5] = 77;
    Dib n(CreateDib(3, 1, pal, 4));
    Dib cn(CropDib(n.h, DibRect{2, 0, 5, 1}, 5));
    EXPECT_EQ(Pixels(cn.h), (std::vector<int32_t>{0, 5, 5}));
    uint8_t out[768];
    GetDibInfo(cn.h, nullptr, nullptr, nullptr, out);
    EXPECT_EQ(out[15], 77);
    EXPECT_EQ(CropDib(src.h, DibRect{2, 0, 1, 1}, 0), nullptr);
}

}  // namespace

TEST(Dib, ConversionsRefuseBlocksThatDoNotHoldTheirRows) {
    // A 16-bit image: no packed DIB of ours has that depth, and reading it as
    // three bytes a pixel would run past its rows.
    const int32_t w = 4, h = 2;
    Dib odd(MemAlloc(40 + DibStride(w, 16) * h));
    With(odd.h, [&](BitmapInfoHeader* b) {
        b->biSize = 40;
        b->biWidth = w;
        b->biHeight = h;
        b->biPlanes = 1;
        b->biBitCount = 16;
        return 0;
    });
    EXPECT_EQ(DibToTrueColour(odd.h), nullptr);
    EXPECT_EQ(DibToGrey(odd.h), nullptr);
    EXPECT_EQ(CropDib(odd.h, DibRect {0, 0, 2, 2}, 0), nullptr);
    EXPECT_EQ(ScaleDib(odd.h, 50, 100), nullptr);

    // A 24-bit header that claims more rows than its block holds.
    Dib lying(CreateDib(w, h, nullptr, 24));
    With(lying.h, [](BitmapInfoHeader* b) {
        b->biHeight = 1000;
        return 0;
    });
    EXPECT_EQ(DibToTrueColour(lying.h), nullptr);
    EXPECT_EQ(ScaleDib(lying.h, 200, 200), nullptr);
}
