// The drawing library through its one entry point, as the program calls it.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drawwrap/drvkwrpr.h"
#include "platform/bytes.h"
#include "platform/memblock.h"

namespace {

// Cairo and fontconfig keep font caches for the life of the process; drop them at
// the end so leak checkers see only what the library itself leaves behind.
class FontCaches : public ::testing::Environment {
public:
    void TearDown() override {
        cairo_debug_reset_static_data();
        FcFini();
    }
};
const auto* const kFontCaches = ::testing::AddGlobalTestEnvironment(new FontCaches);

struct Command {
    uint8_t b[DRV_BLOCK_SIZE] = {};
    explicit Command(int code) { Set(DRV_OFF_COMMAND, code); }
    void Set(size_t off, int32_t v) { q::PutLE32(b + off, uint32_t(v)); }
    void SetAddr(size_t off, const void* p) {
        uint64_t v = reinterpret_cast<uintptr_t>(p);
        std::memcpy(b + off, &v, 8);
    }
    int32_t Get(size_t off) const { return q::GetLE32s(b + off); }
    void Bounds(int l, int t, int r, int bo) {
        Set(8, l);
        Set(12, t);
        Set(16, r);
        Set(20, bo);
    }
    uintptr_t Run() { return DRVKWRPR_proc(b); }
};

// A packed DIB read back independently of the library: header fields and pixels.
struct Image {
    int32_t w = 0, h = 0, bits = 0;
    std::vector<uint8_t> bytes;
    explicit Image(uintptr_t result) {
        MemHandle hnd = reinterpret_cast<MemHandle>(result);
        if (!hnd) return;
        auto* p = static_cast<const uint8_t*>(MemLock(hnd));
        bytes.assign(p, p + MemSize(hnd));
        MemUnlock(hnd);
        MemFree(hnd);
        w = q::GetLE32s(&bytes[4]);
        h = q::GetLE32s(&bytes[8]);
        bits = q::GetLE16(&bytes[14]);
    }
    bool ok() const { return !bytes.empty(); }
    // 0x00BBGGRR of (x, y), y from the top.
    uint32_t At(int x, int y) const {
        size_t stride = (size_t(w) * 3 + 3) / 4 * 4;
        const uint8_t* px = &bytes[40 + stride * size_t(h - 1 - y) + 3 * size_t(x)];
        return px[2] | (px[1] << 8) | (px[0] << 16);
    }
    bool AllBlack() const {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (At(x, y)) return false;
        return true;
    }
};

int Channel(uint32_t c, int i) { return (c >> (8 * i)) & 0xFF; }
void ExpectNear(uint32_t got, uint32_t want, int tol) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Channel(got, i), Channel(want, i), tol) << std::hex << got << " vs " << want;
}

TEST(DrawWrap, StartupShutdownAndUnknownCommands) {
    Command start(DRV_CMD_STARTUP);
    EXPECT_EQ(start.Run(), 1u);
    Command stop(DRV_CMD_SHUTDOWN);
    std::memcpy(stop.b, start.b, 8);
    EXPECT_EQ(stop.Run(), 1u);
    for (int code : {0, 9, -1, 1000}) EXPECT_EQ(Command(code).Run(), 0u) << code;
    EXPECT_EQ(DRVKWRPR_proc(nullptr), 0u);
}

TEST(DrawWrap, LineImageSizeAndCaps) {
    struct Case {
        int w, h, p, flat;
    } cases[] = {{40, 10, 5, 0}, {40, 10, 6, 1}, {0, 30, 1, 0}, {17, 0, 4, 1}};
    for (auto c : cases) {
        Command cmd(DRV_CMD_LINE);
        cmd.Bounds(100, 200, 100 + c.w, 200 + c.h);
        cmd.Set(DRV_OFF_LINE_X1, 100 + c.w);
        cmd.Set(DRV_OFF_LINE_Y1, 200);
        cmd.Set(DRV_OFF_LINE_X2, 100);
        cmd.Set(DRV_OFF_LINE_Y2, 200 + c.h);
        cmd.Set(DRV_OFF_LINE_WIDTH, c.p);
        cmd.Set(DRV_OFF_SQUARE_ENDS, c.flat);
        cmd.Set(DRV_OFF_LINE_COLOUR, 0x0000FF);
        Image img(cmd.Run());
        ASSERT_TRUE(img.ok());
        EXPECT_EQ(img.bits, 24);
        EXPECT_EQ(img.w, c.w + (c.p / 2) * 2 + 8);
        EXPECT_EQ(img.h, c.h + (c.p / 2) * 2 + 8);
        EXPECT_FALSE(img.AllBlack());
    }
    // A horizontal line of width 3 from (o, o) to (o + 20, o), o = 3 / 2 + 4 = 5:
    // round caps reach past the start point, flat caps do not.
    for (int flat : {0, 1}) {
        Command cmd(DRV_CMD_LINE);
        cmd.Bounds(0, 0, 20, 0);
        cmd.Set(DRV_OFF_LINE_X2, 20);
        cmd.Set(DRV_OFF_LINE_WIDTH, 3);
        cmd.Set(DRV_OFF_SQUARE_ENDS, flat);
        cmd.Set(DRV_OFF_LINE_COLOUR, 0xFFFFFF);
        Image img(cmd.Run());
        ASSERT_TRUE(img.ok());
        EXPECT_EQ(img.At(15, 5), 0xFFFFFFu);
        EXPECT_EQ(img.At(15, 0), 0u);
        if (flat) {
            EXPECT_EQ(img.At(4, 5), 0u);
        } else {
            EXPECT_NE(img.At(4, 5), 0u);
        }
    }
}

TEST(DrawWrap, EllipseAndRectangleSizesAndOrder) {
    for (int code : {DRV_CMD_ELLIPSE, DRV_CMD_RECTANGLE}) {
        Command none(code);
        none.Bounds(5, 5, 45, 35);
        none.Set(DRV_OFF_FILL_COLOUR, -1);
        none.Set(DRV_OFF_OUTLINE_COLOUR, -1);
        none.Set(DRV_OFF_OUTLINE_WIDTH, 4);
        Image blank(none.Run());
        ASSERT_TRUE(blank.ok());
        EXPECT_EQ(blank.w, 48);
        EXPECT_EQ(blank.h, 38);
        EXPECT_TRUE(blank.AllBlack());
    }
    // Rectangle at x = y = 4 / 2 + 4 = 6, 36 by 26: the outline straddles that
    // edge, the fill covers the inner half of it.
    Command r(DRV_CMD_RECTANGLE);
    r.Bounds(0, 0, 40, 30);
    r.Set(DRV_OFF_OUTLINE_WIDTH, 4);
    r.Set(DRV_OFF_OUTLINE_COLOUR, 0x0000FF);
    r.Set(DRV_OFF_FILL_COLOUR, 0x00FF00);
    Image img(r.Run());
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img.At(20, 15), 0x00FF00u);
    EXPECT_EQ(img.At(5, 15), 0x0000FFu);  // outer half of the outline
    EXPECT_EQ(img.At(7, 15), 0x00FF00u);  // inner half, painted over by the fill
    EXPECT_EQ(img.At(1, 1), 0u);
    // Ellipse: centre filled, corners black.
    Command e(DRV_CMD_ELLIPSE);
    e.Bounds(0, 0, 40, 30);
    e.Set(DRV_OFF_OUTLINE_COLOUR, -1);
    e.Set(DRV_OFF_FILL_COLOUR, 0xFF0000);
    e.Set(DRV_OFF_ANTIALIAS, 1);
    Image el(e.Run());
    ASSERT_TRUE(el.ok());
    EXPECT_EQ(el.At(24, 19), 0xFF0000u);
    EXPECT_EQ(el.At(5, 5), 0u);
}

TEST(DrawWrap, PolygonUsesPointsAsGiven) {
    const int32_t pts[] = {10, 10, 50, 10, 50, 30, 10, 30};
    Command p(DRV_CMD_POLYGON);
    p.Bounds(0, 0, 60, 40);
    p.Set(DRV_OFF_POLY_COUNT, 4);
    p.SetAddr(DRV_OFF_POLY_POINTS_ADDR, pts);
    p.Set(DRV_OFF_POLY_OUTLINE_WIDTH, 2);
    p.Set(DRV_OFF_POLY_OUTLINE_COLOUR, 0xFFFFFF);
    p.Set(DRV_OFF_POLY_FILL_COLOUR, 0x123456);
    Image img(p.Run());
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img.w, 68);
    EXPECT_EQ(img.h, 48);
    EXPECT_EQ(img.At(30, 20), 0x123456u);
    EXPECT_EQ(img.At(30, 9), 0xFFFFFFu);
    EXPECT_EQ(img.At(30, 40), 0u);
    // A count without points draws nothing.
    Command bad(DRV_CMD_POLYGON);
    bad.Bounds(0, 0, 10, 10);
    bad.Set(DRV_OFF_POLY_COUNT, 3);
    EXPECT_EQ(bad.Run(), 0u);
}

TEST(DrawWrap, BadSizesFail) {
    Command r(DRV_CMD_RECTANGLE);
    r.Bounds(0, 0, -20, 10);  // width -12
    EXPECT_EQ(r.Run(), 0u);
    Command g(DRV_CMD_GRADIENT);
    g.Set(DRV_OFF_IMAGE_WIDTH, 100000);
    g.Set(DRV_OFF_IMAGE_HEIGHT, 100000);
    EXPECT_EQ(g.Run(), 0u);
    g.Set(DRV_OFF_IMAGE_WIDTH, 0);
    EXPECT_EQ(g.Run(), 0u);
}

Command Gradient(int type, int w, int h, uint32_t from, uint32_t to, int angle = 0, int cx = 0, int cy = 0) {
    Command g(DRV_CMD_GRADIENT);
    g.Set(DRV_OFF_IMAGE_WIDTH, w);
    g.Set(DRV_OFF_IMAGE_HEIGHT, h);
    g.Set(DRV_OFF_GRADIENT_TYPE, type);
    g.Set(DRV_OFF_START_COLOUR, int32_t(from));
    g.Set(DRV_OFF_END_COLOUR, int32_t(to));
    g.Set(DRV_OFF_ANGLE, angle);
    g.Set(DRV_OFF_BIT_DEPTH, 24);
    g.Set(DRV_OFF_CENTRE_X, cx);
    g.Set(DRV_OFF_CENTRE_Y, cy);
    return g;
}

TEST(DrawWrap, GradientOfUnknownTypeIsBlack) {
    for (int type : {3, 4, -1}) {
        Image img(Gradient(type, 30, 20, 0xFFFFFF, 0xFFFFFF).Run());
        ASSERT_TRUE(img.ok());
        EXPECT_EQ(img.w, 30);
        EXPECT_EQ(img.h, 20);
        EXPECT_TRUE(img.AllBlack()) << type;
    }
}

TEST(DrawWrap, LinearGradientFollowsTheAngle) {
    // Angle 0: left to right; the rectangle starts one pixel outside the image.
    Image a(Gradient(0, 99, 10, 0x000000, 0xFFFFFF, 0).Run());
    ASSERT_TRUE(a.ok());
    ExpectNear(a.At(0, 5), 0x030303, 1);
    ExpectNear(a.At(98, 5), 0xFCFCFC, 1);
    ExpectNear(a.At(49, 0), 0x808080, 1);
    EXPECT_EQ(a.At(49, 0), a.At(49, 9));
    for (int x = 1; x < 99; ++x) EXPECT_GE(Channel(a.At(x, 3), 0), Channel(a.At(x - 1, 3), 0));
    // Angle 90: top to bottom, 180: right to left.
    Image down(Gradient(0, 10, 99, 0x0000FF, 0xFF0000, 90).Run());
    EXPECT_EQ(down.At(0, 40), down.At(9, 40));
    EXPECT_GT(Channel(down.At(5, 98), 2), 240);
    Image back(Gradient(0, 99, 10, 0x000000, 0xFFFFFF, 180).Run());
    EXPECT_GT(Channel(back.At(0, 5), 0), 250);
    EXPECT_LT(Channel(back.At(98, 5), 0), 5);
    // 45 degrees on a wide image: the isolines run along the other diagonal, so
    // the top-right and bottom-left corners meet half way.
    Image diag(Gradient(0, 200, 50, 0x000000, 0xFFFFFF, 45).Run());
    ExpectNear(diag.At(199, 0), diag.At(0, 49), 4);
    ExpectNear(diag.At(199, 0), 0x808080, 3);
}

TEST(DrawWrap, EllipticalGradientFromTheCentrePoint) {
    Image img(Gradient(1, 100, 60, 0x0000FF, 0x00FF00).Run());
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img.At(50, 30), 0x0000FFu);  // the centre point
    EXPECT_EQ(img.At(0, 0), 0x00FF00u);    // outside the ellipse: the end colour
    EXPECT_EQ(img.At(99, 59), 0x00FF00u);
    // Half way to the outline along the horizontal ray.
    ExpectNear(img.At(75, 30), 0x008080, 2);
    ExpectNear(img.At(50, 15), 0x008080, 3);
    // Centre moved by +50 %: x = 50 + 25, y = 30 + 15; positive y goes down.
    Image moved(Gradient(1, 100, 60, 0x0000FF, 0x00FF00, 0, 50, 50).Run());
    EXPECT_EQ(moved.At(75, 45), 0x0000FFu);
    EXPECT_NE(moved.At(50, 30), 0x0000FFu);
}

TEST(DrawWrap, RectangularGradientReachesTheEdges) {
    Image img(Gradient(2, 80, 40, 0xFFFFFF, 0x000000).Run());
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img.At(40, 20), 0xFFFFFFu);
    ExpectNear(img.At(60, 20), 0x808080, 2);
    ExpectNear(img.At(40, 10), 0x808080, 2);
    EXPECT_LT(Channel(img.At(0, 0), 0), 8);  // the corner is on the outline
    // No clear to the end colour: every pixel lies on the path, none is left black
    // by accident except the outline ones.
    EXPECT_EQ(img.At(20, 20), img.At(60, 20));
}

TEST(DrawWrap, TextMeasureTakesOffASpaceUnlessItStartsBlank) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10);
    cairo_t* cr = cairo_create(s);
    DrvFont font{-20, 400, 0, "Liberation Sans"};
    auto measure = [&](const char* text, int mode) {
        Command t(DRV_CMD_TEXT);
        t.SetAddr(DRV_OFF_FACE_ADDR, "Liberation Sans");
        t.SetAddr(DRV_OFF_TEXT_ADDR, text);
        t.SetAddr(DRV_OFF_FONT_ADDR, &font);
        t.SetAddr(DRV_OFF_CONTEXT_ADDR, cr);
        t.Set(DRV_OFF_TEXT_MODE, mode);
        uintptr_t r = t.Run();
        if (mode == 2) {
            EXPECT_NE(r, 0u);
            MemFree(reinterpret_cast<MemHandle>(r));
        } else {
            EXPECT_EQ(r, 1u);
        }
        return std::pair{t.Get(DRV_OFF_TEXT_WIDTH), t.Get(DRV_OFF_TEXT_HEIGHT)};
    };
    auto space = measure(" ", 0);
    auto plain = measure("Hello", 0), plainBox = measure("Hello", 2);
    auto blank = measure(" Hello", 0), blankBox = measure(" Hello", 2);
    EXPECT_GT(plainBox.first, 20);
    EXPECT_GT(plainBox.second, 15);
    EXPECT_EQ(plain.second, plainBox.second);
    // " Hello" keeps its full box; "Hello" loses one space's box.
    EXPECT_EQ(blank.first, blankBox.first);
    EXPECT_NEAR(plainBox.first - plain.first, space.first, 1);
    EXPECT_GT(space.first, 0);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

TEST(DrawWrap, TextIntoANewImage) {
    DrvFont font{-24, 700, 0, "Liberation Sans"};
    Command t(DRV_CMD_TEXT);
    t.SetAddr(DRV_OFF_FACE_ADDR, "Liberation Sans");
    t.SetAddr(DRV_OFF_TEXT_ADDR, "Moon\x97tide");  // an em dash in Windows-1252
    t.SetAddr(DRV_OFF_FONT_ADDR, &font);
    t.Set(DRV_OFF_TEXT_MODE, 2);
    t.Set(DRV_OFF_TEXT_COLOUR, 0xFFFFFF);
    t.Set(DRV_OFF_ANTIALIAS, 1);
    Image img(t.Run());
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img.w, t.Get(DRV_OFF_TEXT_WIDTH));
    EXPECT_EQ(img.h, t.Get(DRV_OFF_TEXT_HEIGHT));
    EXPECT_FALSE(img.AllBlack());
    // Neither a context nor a font: no font to measure with.
    Command none(DRV_CMD_TEXT);
    none.SetAddr(DRV_OFF_FACE_ADDR, "Arial");
    none.SetAddr(DRV_OFF_TEXT_ADDR, "x");
    none.Set(DRV_OFF_TEXT_MODE, 2);
    EXPECT_EQ(none.Run(), 0u);
    t.Set(DRV_OFF_TEXT_MODE, 3);
    EXPECT_EQ(t.Run(), 0u);
}

TEST(DrawWrap, TextDrawnOnTheCallersContext) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 60);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 20);
    Command t(DRV_CMD_TEXT);
    t.SetAddr(DRV_OFF_FACE_ADDR, "Liberation Sans");
    t.SetAddr(DRV_OFF_TEXT_ADDR, "WWW");
    t.SetAddr(DRV_OFF_CONTEXT_ADDR, cr);  // the font selected into the context
    t.Set(DRV_OFF_TEXT_MODE, 1);
    t.Set(DRV_OFF_TEXT_COLOUR, 0x00FF00);
    t.Set(DRV_OFF_TEXT_ALPHA, 255);
    t.Set(DRV_OFF_TEXT_X, 100);
    t.Set(DRV_OFF_TEXT_Y, 10);
    EXPECT_EQ(t.Run(), 1u);
    cairo_surface_flush(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    int left = 0, right = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
            if (!p) continue;
            (x < 100 ? left : right)++;
            EXPECT_EQ(p, 0x00FF00u);  // one bit per pixel: no blended edges
        }
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 20);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

}  // namespace
