// Packed DIBs drawn through QPainter (offscreen).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

#include "imaging/dib.h"
#include "imaging/qt/dibdraw.h"
#include "platform/memblock.h"

namespace {

struct Dib {
    DibHandle h;
    explicit Dib(DibHandle h) : h(h) {}
    ~Dib() { MemFree(h); }
};

QImage Canvas(int w, int h) {
    QImage c(w, h, QImage::Format_RGB32);
    c.fill(qRgb(1, 2, 3));
    return c;
}

TEST(DibDraw, EveryDepthLooksAsItsPixelsSay) {
    uint8_t pal[768] = {};
    pal[3] = 200;  // entry 1 red
    pal[3 * 5 + 1] = 100;
    for (int bits : {1, 4, 8, 24, 32}) {
        Dib d(CreateDib(3, 2, pal, bits));
        {
            q::Locked<BitmapInfoHeader> b(d.h);
            int32_t a = bits == 1 ? 1 : bits <= 8 ? 5 : 0x112233;
            SetDibPixel(b.get(), 2, 0, a);  // top right
        }
        QImage img = DibToQImage(d.h);
        ASSERT_FALSE(img.isNull()) << bits;
        QRgb want = bits == 1 ? qRgb(200, 0, 0) : bits <= 8 ? qRgb(0, 100, 0) : qRgb(0x33, 0x22, 0x11);
        EXPECT_EQ(img.pixel(2, 0), want) << bits;
        EXPECT_EQ(img.pixel(0, 1), qRgb(pal[0], pal[1], pal[2])) << bits;
    }
    EXPECT_TRUE(DibToQImage(nullptr).isNull());
}

TEST(DibDraw, PlacementCentringAndParts) {
    Dib d(CreateDib(4, 2, nullptr, 24));
    {
        q::Locked<BitmapInfoHeader> b(d.h);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) SetDibPixel(b.get(), x, y, 0xFF0000 | (x * 40) | (y << 8));
    }
    QImage c = Canvas(10, 10);
    {
        QPainter p(&c);
        DrawDib(p, 5, 7, d.h);
    }
    EXPECT_EQ(c.pixel(5, 7), qRgb(0, 0, 255));
    EXPECT_EQ(c.pixel(8, 8), qRgb(120, 1, 255));
    EXPECT_EQ(c.pixel(4, 7), qRgb(1, 2, 3));

    c = Canvas(10, 10);
    QRect drawn;
    {
        QPainter p(&c);
        DrawDibCentred(p, QRect(1, 1, 7, 3), d.h, &drawn);  // (7-4)/2 = 1, (3-2)/2 = 0
    }
    EXPECT_EQ(drawn, QRect(2, 1, 4, 2));
    EXPECT_EQ(c.pixel(2, 1), qRgb(0, 0, 255));
    {
        QPainter p(&c);
        DrawDibCentred(p, QRect(0, 0, 2, 2), d.h, &drawn);  // larger than the rectangle: its corner
        EXPECT_EQ(drawn, QRect(0, 0, 4, 2));
        DrawDibCentred(p, QRect(0, 0, 2, 2), nullptr, &drawn);
        EXPECT_EQ(drawn.left(), 0);
        EXPECT_TRUE(drawn.isEmpty());
    }

    c = Canvas(10, 10);
    {
        QPainter p(&c);
        EXPECT_EQ(DibBlt(p, 0, 0, 2, 1, d.h, 2, 1), 1);
        EXPECT_EQ(DibBlt(p, 0, 0, 2, 1, nullptr, 2, 1), 0);
    }
    EXPECT_EQ(c.pixel(0, 0), qRgb(80, 1, 255));
    EXPECT_EQ(c.pixel(1, 0), qRgb(120, 1, 255));
    EXPECT_EQ(c.pixel(2, 0), qRgb(1, 2, 3));
}

}  // namespace

// Every pixel as its three bytes say, for rows of every length around the four-pixel
// steps, and no byte read past a row that ends where the memory does.
TEST(DibDraw, RowsOfBytesBecomeOpaquePixelsWithoutReadingPastThem) {
    const long page = sysconf(_SC_PAGESIZE);
    auto* area = static_cast<uint8_t*>(mmap(nullptr, size_t(2 * page), PROT_READ | PROT_WRITE,
                                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(area, MAP_FAILED);
    ASSERT_EQ(mprotect(area + page, size_t(page), PROT_NONE), 0);  // a read past the row faults
    uint32_t seed = 12345;
    for (int count = 1; count <= 40; ++count) {
        uint8_t* row = area + page - 3 * count;
        for (int i = 0; i < 3 * count; ++i) row[i] = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
        std::vector<QRgb> out(size_t(count) + 1, 0x12345678u);
        BgrToRgb32(row, out.data(), count);
        for (int x = 0; x < count; ++x)
            ASSERT_EQ(out[size_t(x)], 0xFF000000u | uint32_t(row[3 * x + 2]) << 16 | uint32_t(row[3 * x + 1]) << 8 |
                                          row[3 * x])
                << count << " " << x;
        EXPECT_EQ(out[size_t(count)], 0x12345678u) << count;  // nothing written past the last pixel
    }
    munmap(area, size_t(2 * page));
}
