#include <gtest/gtest.h>

#include <cstring>

#include "codecs/common/codec.h"
#include "codecs/common/codec_exports.h"
#include "tests/tgapcx/common.h"

CODEC_DECLARE_EXPORTS(PCX)

using namespace tgapcx;

namespace {

const Rgb kDefault[16] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170}, {170, 0, 0},    {170, 0, 170},
                          {170, 85, 0},  {170, 170, 170}, {85, 85, 85},  {85, 85, 255}, {85, 255, 85},  {85, 255, 255},
                          {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255}};

struct Head {
    int manufacturer = 10, version = 5, bpp = 8, planes = 1, bpl = 4;
    int xmin = 0, ymin = 0, xmax = 3, ymax = 1;
    std::vector<Rgb> palette;  // header palette, up to 16 entries
};

Bytes Header(const Head& s) {
    Bytes b(128, 0);
    b[0] = uint8_t(s.manufacturer);
    b[1] = uint8_t(s.version);
    b[2] = 1;
    b[3] = uint8_t(s.bpp);
    auto put16 = [&](size_t at, int v) {
        b[at] = uint8_t(v);
        b[at + 1] = uint8_t(v >> 8);
    };
    put16(4, s.xmin);
    put16(6, s.ymin);
    put16(8, s.xmax);
    put16(10, s.ymax);
    for (size_t i = 0; i < s.palette.size(); ++i) {
        b[16 + 3 * i] = s.palette[i].r;
        b[17 + 3 * i] = s.palette[i].g;
        b[18 + 3 * i] = s.palette[i].b;
    }
    b[65] = uint8_t(s.planes);
    put16(66, s.bpl);
    return b;
}

// Codes bytes as literals only (each byte of 0xC0 or more behind a count of 1),
// kept apart from the writer under test.
Bytes Literal(const Bytes& line) {
    Bytes out;
    for (uint8_t v : line) {
        if (v >= 0xC0) out.push_back(0xC1);
        out.push_back(v);
    }
    return out;
}

Bytes File(const Head& s, const std::vector<Bytes>& lines) {
    Bytes b = Header(s);
    for (const Bytes& l : lines) {
        Bytes c = Literal(l);
        b.insert(b.end(), c.begin(), c.end());
    }
    return b;
}

void AppendPalette(Bytes& b, uint8_t seed) {
    b.push_back(12);
    for (int i = 0; i < 256; ++i) b.insert(b.end(), {uint8_t(i), uint8_t(seed), uint8_t(255 - i)});
}

// The coded lines of a written file: everything after the header (and before
// the end palette of an 8-bit file).
Bytes Body(const Bytes& file, bool endPalette) {
    return Bytes(file.begin() + 128, file.end() - (endPalette ? 769 : 0));
}

}  // namespace

TEST(Pcx, NamesItselfAndItsVersion) {
    EXPECT_STREQ(PCXGetFileExtension(), "PCX");
    EXPECT_EQ(PCXGetLibraryVersion(), 256);
}

TEST(Pcx, EightBitsTakeTheEndPaletteOrTheHeaderOne) {
    TempDir dir;
    Head s;
    s.palette = {{1, 2, 3}, {4, 5, 6}};
    Bytes file = File(s, {{0, 1, 200, 255}, {3, 3, 3, 3}});
    Bytes marked = file;
    AppendPalette(marked, 77);
    Dib d(PCXReadGraphicFile(dir.put("e.pcx", marked).c_str()));
    ASSERT_TRUE(d);
    ASSERT_EQ(d.bits(), 8);
    EXPECT_EQ(d.index(2, 0), 200);
    EXPECT_EQ(d.index(3, 0), 255);
    EXPECT_EQ(d.index(0, 1), 3);
    EXPECT_EQ(d.entry(200), (Rgb{200, 77, 55}));
    Dib info(PCXGetFileInformation(dir.file("e.pcx").c_str()));
    ASSERT_TRUE(info);
    EXPECT_EQ(std::memcmp(info.table(), d.table(), 1024), 0);

    // Version 5 without the marker: 16 header colours, the rest black.
    Bytes unmarked = file;
    unmarked.insert(unmarked.end(), 800, 0);
    Dib h(PCXReadGraphicFile(dir.put("h.pcx", unmarked).c_str()));
    ASSERT_TRUE(h);
    EXPECT_EQ(h.entry(1), (Rgb{4, 5, 6}));
    EXPECT_EQ(h.entry(16), Rgb{});
    EXPECT_EQ(h.entry(255), Rgb{});
    // Version 3: the default palette; other old versions: the header's.
    for (int version : {3, 2}) {
        s.version = version;
        Bytes old = File(s, {{0, 1, 2, 15}, {3, 3, 3, 3}});
        AppendPalette(old, 1);
        Dib o(PCXReadGraphicFile(dir.put("o.pcx", old).c_str()));
        ASSERT_TRUE(o);
        EXPECT_EQ(o.entry(1), (version == 3 ? kDefault[1] : Rgb{4, 5, 6}));
        EXPECT_EQ(o.entry(15), version == 3 ? kDefault[15] : Rgb{});
        EXPECT_EQ(o.entry(100), Rgb{});
    }
}

TEST(Pcx, PlanesAndPackedNibbles) {
    TempDir dir;
    // 10 pixels, values 0..15 spread over four 1-bit planes of 2 bytes each.
    const int px[10] = {0, 1, 2, 3, 4, 8, 15, 9, 6, 12};
    std::vector<Rgb> pal(16);
    for (int i = 0; i < 16; ++i) pal[size_t(i)] = {uint8_t(i * 16), uint8_t(i), uint8_t(255 - i)};
    for (int planes : {2, 3, 4}) {
        SCOPED_TRACE(planes);
        Head s;
        s.bpp = 1;
        s.planes = planes;
        s.bpl = 2;
        s.xmax = 9;
        s.ymax = 0;
        s.palette = pal;
        Bytes line(size_t(2 * planes), 0);
        for (int x = 0; x < 10; ++x)
            for (int j = 0; j < planes; ++j)
                if (px[x] & (1 << j)) line[size_t(j * 2 + x / 8)] |= uint8_t(0x80 >> (x % 8));
        Dib d(PCXReadGraphicFile(dir.put("p.pcx", File(s, {line})).c_str()));
        ASSERT_TRUE(d);
        ASSERT_EQ(d.bits(), 4);
        for (int x = 0; x < 10; ++x) EXPECT_EQ(d.index(x, 0), px[x] & ((1 << planes) - 1)) << x;
        EXPECT_EQ(d.entry(3), pal[3]);
    }
    // One plane of 1 bit: the mono palette whatever the header says.
    Head m;
    m.bpp = 1;
    m.bpl = 2;
    m.xmax = 9;
    m.ymax = 1;
    m.palette = {{9, 9, 9}, {8, 8, 8}};
    Dib mono(PCXReadGraphicFile(dir.put("m.pcx", File(m, {{0xA5, 0xC0}, {0x00, 0x40}})).c_str()));
    ASSERT_TRUE(mono);
    ASSERT_EQ(mono.bits(), 1);
    EXPECT_EQ(mono.entry(1), (Rgb{255, 255, 255}));
    EXPECT_EQ(mono.index(0, 0), 1);
    EXPECT_EQ(mono.index(1, 0), 0);
    EXPECT_EQ(mono.index(9, 0), 1);
    EXPECT_EQ(mono.index(9, 1), 1);
    EXPECT_EQ(mono.row(0)[2], 0);  // padding stays zero
    // 4 bits packed in one plane.
    Head n;
    n.bpp = 4;
    n.bpl = 2;
    n.xmax = 2;
    n.ymax = 0;
    n.version = 3;
    Dib nib(PCXReadGraphicFile(dir.put("n.pcx", File(n, {{0x1F, 0x70}})).c_str()));
    ASSERT_TRUE(nib);
    ASSERT_EQ(nib.bits(), 4);
    EXPECT_EQ(nib.at(1, 0), kDefault[15]);
    EXPECT_EQ(nib.at(2, 0), kDefault[7]);
}

TEST(Pcx, TwentyFourBitsAsThreePlanes) {
    TempDir dir;
    Head s;
    s.planes = 3;
    s.bpl = 4;  // one byte of padding per plane
    s.xmax = 2;
    s.ymax = 1;
    Bytes top = {10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0};
    Bytes bottom = {255, 254, 253, 9, 0, 1, 2, 9, 200, 201, 202, 9};
    Dib d(PCXReadGraphicFile(dir.put("t.pcx", File(s, {top, bottom})).c_str()));
    ASSERT_TRUE(d);
    ASSERT_EQ(d.bits(), 24);
    EXPECT_EQ(d.at(0, 0), (Rgb{10, 40, 70}));
    EXPECT_EQ(d.at(2, 0), (Rgb{30, 60, 90}));
    EXPECT_EQ(d.at(1, 1), (Rgb{254, 1, 201}));
    Dib info(PCXGetFileInformation(dir.file("t.pcx").c_str()));
    ASSERT_TRUE(info);
    EXPECT_EQ(MemSize(info.h), 40u);
    EXPECT_EQ(info.hdr()->biClrUsed, 0u);
}

TEST(Pcx, RunCounting) {
    TempDir dir;
    // Runs of every length up to 63, runs split past it, counts of zero.
    Head s;
    s.bpl = 130;
    s.xmax = 129;
    s.ymax = 0;
    Bytes b = Header(s);
    b.insert(b.end(), {0xFF, 7, 0xC0, 99, 0xC2, 0xC5, 0xC1, 0xC5});  // 63 x 7, none, 2 x C5, 1 x C5
    for (int i = 0; i < 64; ++i) b.push_back(uint8_t(i));           // literals to 130
    AppendPalette(b, 0);
    Dib d(PCXReadGraphicFile(dir.put("r.pcx", b).c_str()));
    ASSERT_TRUE(d);
    EXPECT_EQ(d.index(62, 0), 7);
    EXPECT_EQ(d.index(63, 0), 0xC5);
    EXPECT_EQ(d.index(65, 0), 0xC5);
    EXPECT_EQ(d.index(66, 0), 0);
    EXPECT_EQ(d.index(129, 0), 63);
}

TEST(Pcx, BadFilesGiveTheirCodes) {
    TempDir dir;
    auto code = [&](const Bytes& b) {
        std::string p = dir.put("bad.pcx", b);
        codec::error = 99;
        MemHandle h = PCXReadGraphicFile(p.c_str());
        EXPECT_EQ(h, nullptr);
        MemFree(h);
        int read = codec::error;
        codec::error = 99;
        h = PCXGetFileInformation(p.c_str());
        int info = h ? 0 : codec::error;
        MemFree(h);
        return std::pair{read, info};
    };
    Head s;
    const Bytes good = File(s, {{1, 2, 3, 4}, {5, 6, 7, 8}});
    Bytes wrong = good;
    wrong[0] = 5;
    EXPECT_EQ(code(wrong), std::pair(1, 1));
    EXPECT_EQ(code(Bytes(good.begin(), good.begin() + 127)), std::pair(1, 1));
    // Data that end early, and a run that crosses the end of a line.
    EXPECT_EQ(code(Bytes(good.begin(), good.end() - 1)), std::pair(3, 0));
    Bytes crossing = Header(s);
    crossing.insert(crossing.end(), {1, 2, 3, 0xC2, 9, 1, 2, 3});
    EXPECT_EQ(code(crossing), std::pair(3, 0));
    // Layouts that cannot be read for what they are, and lines too short for the width.
    struct Layout {
        int bpp, planes, bpl;
    } layouts[] = {{2, 1, 4}, {8, 4, 4}, {8, 2, 4}, {4, 2, 4}, {1, 5, 4}, {1, 0, 4}, {16, 1, 4}, {8, 1, 3}, {8, 3, 2},
                   {1, 1, 0}, {4, 1, 1}};
    for (const Layout& l : layouts) {
        Head h;
        h.bpp = l.bpp;
        h.planes = l.planes;
        h.bpl = l.bpl;
        Bytes b = Header(h);
        b.insert(b.end(), 64, 1);
        EXPECT_EQ(code(b), std::pair(2, 2)) << l.bpp << "/" << l.planes << "/" << l.bpl;
    }
    // Sizes that come out empty or negative.
    Head e;
    e.xmin = 5;
    e.xmax = 4;
    EXPECT_EQ(code(File(e, {})), std::pair(2, 2));
    // Sizes the file cannot hold: refused before the image is allocated.
    Head big;
    big.xmax = 65534;
    big.ymax = 65534;
    big.bpl = 65535;
    big.planes = 3;
    Bytes b = Header(big);
    b.insert(b.end(), 1000, 0xFF);
    EXPECT_EQ(code(b), std::pair(3, 0));
    codec::error = 0;
    EXPECT_EQ(PCXReadGraphicFile(dir.file("missing.pcx").c_str()), nullptr);
    EXPECT_EQ(codec::error, 1);
}

TEST(Pcx, WriterRunCoding) {
    TempDir dir;
    struct Case {
        Bytes line;
        Bytes coded;
    } cases[] = {
        {{0x41, 0x41, 0x41}, {0xC2, 0x41, 0x41}},
        {{0xC5}, {0xC1, 0xC5}},
        {{1, 2, 2}, {1, 0xC1, 2, 2}},
        {{0xC5, 0xC5, 9}, {0xC1, 0xC5, 0xC1, 0xC5, 9}},
        {Bytes(64, 0x33), {0xFF, 0x33, 0x33}},
        {Bytes(65, 0xD0), {0xFF, 0xD0, 0xC1, 0xD0, 0xC1, 0xD0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.size());
        const int w = int(c.line.size());
        MemHandle img = MakeDib(w, 1, 8);
        std::memcpy(DibRowOf(img, 0), c.line.data(), c.line.size());
        ASSERT_EQ(PCXWriteGraphicFile(dir.file("w.pcx").c_str(), img), 1);
        EXPECT_EQ(codec::error, 0);
        Bytes f = ReadBytes(dir.file("w.pcx"));
        EXPECT_EQ(Body(f, true), c.coded);
        Dib back(PCXReadGraphicFile(dir.file("w.pcx").c_str()));
        ASSERT_TRUE(back);
        EXPECT_EQ(std::memcmp(back.row(0), c.line.data(), c.line.size()), 0);
        MemFree(img);
    }
}

TEST(Pcx, WritesEveryDepth) {
    TempDir dir;
    std::vector<Rgb> pal(16);
    for (int i = 0; i < 16; ++i) pal[size_t(i)] = {uint8_t(i * 15), uint8_t(100 + i), uint8_t(i * 3)};

    // 1 bit: one plane, (width + 7) / 8 bytes, the image's two colours in the header.
    MemHandle mono = MakeDib(9, 2, 1, {{10, 20, 30}, {40, 50, 60}});
    DibRowOf(mono, 0)[0] = 0x81;
    DibRowOf(mono, 0)[1] = 0x80;
    ASSERT_EQ(PCXWriteGraphicFile(dir.file("m.pcx").c_str(), mono), 1);
    Bytes m = ReadBytes(dir.file("m.pcx"));
    Bytes head = {10, 5, 1, 1, 0, 0, 0, 0, 8, 0, 1, 0};
    EXPECT_EQ(Bytes(m.begin(), m.begin() + 12), head);
    EXPECT_EQ(Bytes(m.begin() + 16, m.begin() + 22), (Bytes{10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(m[65], 1);
    EXPECT_EQ(m[66], 2);
    EXPECT_EQ(m[68], 1);
    EXPECT_EQ(Body(m, false), (Bytes{0x81, 0x80, 0xC1, 0, 0}));
    MemFree(mono);

    // 4 bits: four planes of 1 bit.
    MemHandle four = MakeDib(3, 1, 4, pal);
    DibRowOf(four, 0)[0] = 0x5A;
    DibRowOf(four, 0)[1] = 0xF0;
    ASSERT_EQ(PCXWriteGraphicFile(dir.file("f.pcx").c_str(), four), 1);
    Bytes f = ReadBytes(dir.file("f.pcx"));
    EXPECT_EQ(f[3], 1);
    EXPECT_EQ(f[65], 4);
    EXPECT_EQ(f[66], 1);
    EXPECT_EQ(f[16 + 3 * 15], 225);
    // Pixels 5, 10, 15: plane 0 = 101, plane 1 = 011, plane 2 = 101, plane 3 = 011.
    EXPECT_EQ(Body(f, false), (Bytes{0xA0, 0x60, 0xA0, 0x60}));
    Dib f4(PCXReadGraphicFile(dir.file("f.pcx").c_str()));
    ASSERT_TRUE(f4);
    EXPECT_EQ(f4.bits(), 4);
    EXPECT_EQ(f4.index(0, 0), 5);
    EXPECT_EQ(f4.index(2, 0), 15);
    EXPECT_EQ(f4.at(1, 0), pal[10]);
    MemFree(four);

    // 8 bits: the end palette after the mark.
    MemHandle eight = MakeDib(2, 1, 8, pal);
    DibRowOf(eight, 0)[0] = 15;
    ASSERT_EQ(PCXWriteGraphicFile(dir.file("e.pcx").c_str(), eight), 1);
    Bytes e = ReadBytes(dir.file("e.pcx"));
    ASSERT_EQ(e.size(), 128u + 2 + 769);
    EXPECT_EQ(e[128 + 2], 12);
    EXPECT_EQ(Bytes(e.begin() + 131 + 45, e.begin() + 131 + 48), (Bytes{225, 115, 45}));
    Dib e8(PCXReadGraphicFile(dir.file("e.pcx").c_str()));
    ASSERT_TRUE(e8);
    EXPECT_EQ(e8.at(0, 0), pal[15]);
    MemFree(eight);

    // 24 and 32 bits: three planes red, green, blue, no palette information.
    for (int bits : {24, 32}) {
        MemHandle tc = MakeDib(2, 2, bits);
        uint8_t* top = DibRowOf(tc, 0);
        const int step = bits / 8;
        top[0] = 1, top[1] = 2, top[2] = 3;
        top[step] = 4, top[step + 1] = 5, top[step + 2] = 6;
        ASSERT_EQ(PCXWriteGraphicFile(dir.file("t.pcx").c_str(), tc), 1);
        Bytes t = ReadBytes(dir.file("t.pcx"));
        EXPECT_EQ(t[3], 8);
        EXPECT_EQ(t[65], 3);
        EXPECT_EQ(t[68], 0);
        EXPECT_EQ(Body(t, false), (Bytes{3, 6, 2, 5, 1, 4, 0xC1, 0, 0, 0xC1, 0, 0, 0xC1, 0, 0}));
        Dib back(PCXReadGraphicFile(dir.file("t.pcx").c_str()));
        ASSERT_TRUE(back);
        EXPECT_EQ(back.at(1, 0), (Rgb{6, 5, 4}));
        MemFree(tc);
    }
}

TEST(Pcx, FailedWritesLeaveNothingBehind) {
    TempDir dir;
    MemHandle img = MakeDib(2, 2, 8);
    EXPECT_EQ(PCXWriteGraphicFile(dir.file("no/such/folder.pcx").c_str(), img), 0);
    EXPECT_EQ(codec::error, 6);
    static_cast<BitmapInfoHeader*>(MemLock(img))->biBitCount = 16;
    MemUnlock(img);
    EXPECT_EQ(PCXWriteGraphicFile(dir.file("bad.pcx").c_str(), img), 0);
    EXPECT_EQ(codec::error, 2);
    EXPECT_EQ(dir.entries(), 0u);
    MemFree(img);
}

// Files written by ImageMagick (which writes PCX only as 8 bits with an end
// palette or as three 8-bit planes) against its own decoding of them.
TEST(Pcx, ReadsImageMagickFilesAsItDoes) {
    for (const char* name : {"p24.pcx", "p8.pcx", "p4.pcx"}) {
        SCOPED_TRACE(name);
        Dib d(PCXReadGraphicFile(Fixture(name).c_str()));
        ASSERT_TRUE(d);
        Bytes want = ReadBytes(Fixture(std::string(name) + ".rgb"));
        ASSERT_EQ(want.size(), size_t(d.width() * d.height() * 3));
        for (int y = 0; y < d.height(); ++y)
            for (int x = 0; x < d.width(); ++x) {
                const uint8_t* w = &want[size_t((y * d.width() + x) * 3)];
                ASSERT_EQ(d.at(x, y), (Rgb{w[0], w[1], w[2]})) << x << "," << y;
            }
    }
}

// What our writer makes of a 16-colour picture is what ImageMagick read as that
// picture (the fixture is such a file with ImageMagick's decoding of it).
TEST(Pcx, WritesWhatImageMagickReadsBack) {
    TempDir dir;
    MemHandle four = FourBitPicture();
    ASSERT_EQ(PCXWriteGraphicFile(dir.file("w").c_str(), four), 1);
    EXPECT_EQ(ReadBytes(dir.file("w")), ReadBytes(Fixture("ours-4plane.pcx")));
    Dib d(PCXReadGraphicFile(Fixture("ours-4plane.pcx").c_str()));
    ASSERT_TRUE(d);
    Bytes want = ReadBytes(Fixture("ours-4plane.pcx.rgb"));
    ASSERT_EQ(want.size(), size_t(37 * 23 * 3));
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) {
            const uint8_t* w = &want[size_t((y * 37 + x) * 3)];
            ASSERT_EQ(d.at(x, y), (Rgb{w[0], w[1], w[2]})) << x << "," << y;
        }
    MemFree(four);
}
