#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "codecs/common/codec.h"
#include "codecs/common/codec_exports.h"
#include "tests/tgapcx/common.h"

CODEC_DECLARE_EXPORTS(TGA)

using namespace tgapcx;

namespace {

// A 5 x 3 picture, rows from the top; odd width so rows need padding.
const Rgb kPicture[3][5] = {
    {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}},
    {{16, 32, 48}, {200, 100, 50}, {1, 2, 3}, {250, 250, 0}, {0, 128, 255}},
    {{9, 9, 9}, {77, 0, 77}, {128, 128, 128}, {255, 0, 255}, {60, 70, 80}},
};

// Pixel values one unit per pixel, rows in the order the file stores them.
struct Image {
    int w = 0, h = 0;
    std::vector<Bytes> rows;  // file units of each stored row
};

// The 5-bit channel a 15/16-bit file keeps, and what reading it back gives.
uint8_t Five(uint8_t v) { return uint8_t(v >> 3); }
// The format's widening table is i * 255 / 31 truncated (so 0x0421 reads as 8, 8, 8).
uint8_t Widen(unsigned five) { return uint8_t(five * 255 / 31); }

Bytes Unit(const Rgb& c, int depth) {
    switch (depth) {
        case 15:
        case 16: {
            unsigned v = (Five(c.r) << 10) | (Five(c.g) << 5) | Five(c.b);
            return {uint8_t(v), uint8_t(v >> 8)};
        }
        case 24: return {c.b, c.g, c.r};
        case 32: return {c.b, c.g, c.r, 0x5A};
    }
    return {};
}

Rgb Expect(const Rgb& c, int depth) {
    if (depth == 15 || depth == 16) return {Widen(Five(c.r)), Widen(Five(c.g)), Widen(Five(c.b))};
    return c;
}

struct Head {
    int idLength = 0, mapType = 0, type = 2, first = 0, mapLength = 0, entrySize = 0, w = 5, h = 3, depth = 24, desc = 0;
};

Bytes Header(const Head& s) {
    Bytes b = {uint8_t(s.idLength), uint8_t(s.mapType), uint8_t(s.type)};
    Le16(b, unsigned(s.first));
    Le16(b, unsigned(s.mapLength));
    b.push_back(uint8_t(s.entrySize));
    Le16(b, 7);  // origins, ignored
    Le16(b, 9);
    Le16(b, unsigned(s.w));
    Le16(b, unsigned(s.h));
    b.push_back(uint8_t(s.depth));
    b.push_back(uint8_t(s.desc));
    for (int i = 0; i < s.idLength; ++i) b.push_back(uint8_t('a' + i % 26));
    return b;
}

// Run-length codes one row of units (each `ub` bytes): runs of 2 or more equal
// units become run packets, the rest raw packets of up to 128.
Bytes Rle(const Bytes& row, size_t ub) {
    Bytes out;
    const size_t n = row.size() / ub;
    auto unit = [&](size_t i) { return Bytes(row.begin() + long(i * ub), row.begin() + long((i + 1) * ub)); };
    size_t i = 0;
    while (i < n) {
        size_t run = 1;
        while (i + run < n && run < 128 && unit(i + run) == unit(i)) ++run;
        if (run >= 2) {
            out.push_back(uint8_t(0x80 | (run - 1)));
            Bytes u = unit(i);
            out.insert(out.end(), u.begin(), u.end());
            i += run;
            continue;
        }
        size_t raw = 1;
        while (i + raw < n && raw < 128 && !(i + raw + 1 < n && unit(i + raw) == unit(i + raw + 1))) ++raw;
        out.push_back(uint8_t(raw - 1));
        out.insert(out.end(), row.begin() + long(i * ub), row.begin() + long((i + raw) * ub));
        i += raw;
    }
    return out;
}

// The picture as a file of `depth` bits (true colour), stored bottom-up or top-down.
Bytes TrueColourFile(int depth, bool rle, bool topFirst, bool rightToLeft = false) {
    Head s;
    s.type = rle ? 10 : 2;
    s.depth = depth;
    s.desc = (topFirst ? 0x20 : 0) | (rightToLeft ? 0x10 : 0);
    s.idLength = 3;
    Bytes b = Header(s);
    for (int r = 0; r < 3; ++r) {
        const int y = topFirst ? r : 2 - r;
        Bytes row;
        for (int i = 0; i < 5; ++i) {
            Bytes u = Unit(kPicture[y][rightToLeft ? 4 - i : i], depth);
            row.insert(row.end(), u.begin(), u.end());
        }
        if (rle) row = Rle(row, Unit({}, depth).size());
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

void ExpectPicture(const Dib& d, int depth) {
    ASSERT_TRUE(d);
    ASSERT_EQ(d.width(), 5);
    ASSERT_EQ(d.height(), 3);
    ASSERT_EQ(d.bits(), 24);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(d.at(x, y), Expect(kPicture[y][x], depth)) << x << "," << y;
}

// Colour-mapped or grey 8-bit file: pixel values are the given indexes.
Bytes IndexedFile(const Head& s, const Bytes& map, const std::vector<Bytes>& storedRows, bool rle) {
    Bytes b = Header(s);
    b.insert(b.end(), map.begin(), map.end());
    for (const Bytes& r : storedRows) {
        Bytes row = rle ? Rle(r, 1) : r;
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

}  // namespace

TEST(Tga, NamesItselfAndItsVersion) {
    EXPECT_STREQ(TGAGetFileExtension(), "TGA");
    EXPECT_EQ(TGAGetLibraryVersion(), 256);
}

TEST(Tga, TrueColourDepthsInEveryOrder) {
    TempDir dir;
    for (int depth : {15, 16, 24, 32})
        for (bool rle : {false, true})
            for (bool top : {false, true})
                for (bool rtl : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "depth " << depth << " rle " << rle << " top " << top << " rtl " << rtl);
                    Dib d(TGAReadGraphicFile(dir.put("t.tga", TrueColourFile(depth, rle, top, rtl)).c_str()));
                    ExpectPicture(d, depth);
                    EXPECT_EQ(codec::error, 0);
                }
}

TEST(Tga, SixteenBitValuesWidenThroughTheTable) {
    TempDir dir;
    Head s;
    s.depth = 16;
    s.w = 3;
    s.h = 1;
    Bytes b = Header(s);
    for (unsigned v : {0x7FFFu, 0x0421u, 0x8000u | (31u << 10)}) Le16(b, v);  // top bit ignored
    Dib d(TGAReadGraphicFile(dir.put("t.tga", b).c_str()));
    ASSERT_TRUE(d);
    EXPECT_EQ(d.at(0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(d.at(1, 0), (Rgb{8, 8, 8}));
    EXPECT_EQ(d.at(2, 0), (Rgb{255, 0, 0}));
}

TEST(Tga, ColourMapsOfEveryEntrySizeAndFirstEntry) {
    TempDir dir;
    const std::vector<Rgb> colours = {{10, 20, 30}, {200, 0, 100}, {255, 255, 0}, {0, 8, 248}};
    for (int esz : {15, 16, 24, 32})
        for (bool rle : {false, true}) {
            SCOPED_TRACE(testing::Message() << "entry " << esz << " rle " << rle);
            Head s;
            s.mapType = 1;
            s.type = rle ? 9 : 1;
            s.first = 16;
            s.mapLength = 4;
            s.entrySize = esz;
            s.depth = 8;
            s.w = 4;
            s.h = 2;
            s.idLength = 2;
            Bytes map;
            for (const Rgb& c : colours) {
                Bytes u = Unit(c, esz);
                map.insert(map.end(), u.begin(), u.end());
            }
            Bytes file = IndexedFile(s, map, {{16, 17, 18, 19}, {19, 19, 19, 0}}, rle);
            Dib d(TGAReadGraphicFile(dir.put("m.tga", file).c_str()));
            ASSERT_TRUE(d);
            ASSERT_EQ(d.bits(), 8);
            EXPECT_EQ(d.index(0, 1), 16);  // bottom-up: the first stored row is the bottom one
            EXPECT_EQ(d.index(3, 0), 0);
            for (int k = 0; k < 4; ++k) EXPECT_EQ(d.entry(16 + k), Expect(colours[size_t(k)], esz)) << k;
            // Below the first entry: black, except the mono start (black, white).
            EXPECT_EQ(d.entry(1), (Rgb{255, 255, 255}));
            for (int i : {0, 2, 15, 20, 255}) EXPECT_EQ(d.entry(i), Rgb{}) << i;
            Dib info(TGAGetFileInformation(dir.file("m.tga").c_str()));
            ASSERT_TRUE(info);
            EXPECT_EQ(std::memcmp(info.table(), d.table(), 1024), 0);
        }
}

TEST(Tga, ColourMapsBeyondThePaletteAreReadAndDropped) {
    TempDir dir;
    Head s;
    s.mapType = 1;
    s.type = 1;
    s.first = 250;
    s.mapLength = 300;
    s.entrySize = 24;
    s.depth = 8;
    s.w = 2;
    s.h = 1;
    Bytes map;
    for (int k = 0; k < 300; ++k) map.insert(map.end(), {uint8_t(k), uint8_t(k), uint8_t(k)});
    Dib d(TGAReadGraphicFile(dir.put("m.tga", IndexedFile(s, map, {{250, 255}}, false)).c_str()));
    ASSERT_TRUE(d);
    EXPECT_EQ(d.entry(250), (Rgb{0, 0, 0}));
    EXPECT_EQ(d.entry(255), (Rgb{5, 5, 5}));
    EXPECT_EQ(d.index(1, 0), 255);  // the pixels after the long map are where they belong
    s.first = 400;
    s.mapLength = 2;
    Dib beyond(TGAReadGraphicFile(dir.put("b.tga", IndexedFile(s, {1, 2, 3, 4, 5, 6}, {{0, 1}}, false)).c_str()));
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond.entry(1), (Rgb{255, 255, 255}));
}

TEST(Tga, GreyAndOneBitImages) {
    TempDir dir;
    Head s;
    s.type = 3;
    s.depth = 8;
    s.w = 3;
    s.h = 1;
    Dib grey(TGAReadGraphicFile(dir.put("g.tga", IndexedFile(s, {}, {{0, 100, 255}}, false)).c_str()));
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey.at(1, 0), (Rgb{100, 100, 100}));
    EXPECT_EQ(grey.at(2, 0), (Rgb{255, 255, 255}));

    // 1 bit, 10 pixels a row (2 bytes), right to left, top first; run-length units
    // are whole bytes.
    for (int type : {3, 11}) {
        SCOPED_TRACE(type);
        s.type = type;
        s.depth = 1;
        s.w = 10;
        s.h = 2;
        s.desc = 0x30;
        const bool pixels[2][10] = {{1, 0, 0, 0, 0, 0, 0, 0, 1, 1}, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
        std::vector<Bytes> rows;
        for (int y = 0; y < 2; ++y) {
            Bytes r(2, 0);
            for (int i = 0; i < 10; ++i)
                if (pixels[y][9 - i]) r[size_t(i / 8)] |= uint8_t(0x80 >> (i % 8));
            rows.push_back(r);
        }
        Dib d(TGAReadGraphicFile(dir.put("b.tga", IndexedFile(s, {}, rows, type == 11)).c_str()));
        ASSERT_TRUE(d);
        ASSERT_EQ(d.bits(), 1);
        EXPECT_EQ(d.entry(0), Rgb{});
        EXPECT_EQ(d.entry(1), (Rgb{255, 255, 255}));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 10; ++x) EXPECT_EQ(d.index(x, y), int(pixels[y][x])) << x << "," << y;
    }
}

TEST(Tga, PacketsRunOnIntoTheNextRow) {
    // Two rows of 100 pixels, top first; packets that cross the end of a row go
    // on at the start of the next one, as real files have them.
    struct Case {
        const char* what;
        int depth;
        Bytes packets;
        std::vector<int> row0, row1;  // pixel values (grey index, or blue of a 24-bit unit)
    };
    auto fill = [](std::initializer_list<std::pair<int, int>> runs) {
        std::vector<int> v;
        for (auto [count, value] : runs) v.insert(v.end(), size_t(count), value);
        return v;
    };
    std::vector<int> ramp(128);
    for (int i = 0; i < 128; ++i) ramp[size_t(i)] = i;
    Bytes raw128 = {0x7F};
    for (int i = 0; i < 128; ++i) raw128.push_back(uint8_t(i));
    raw128.insert(raw128.end(), {0x80 | 71, 200});
    const Case cases[] = {
        {"run of 128, raw of 2, run of 70", 8, {0xFF, 40, 0x01, 7, 8, 0x80 | 69, 9},
         fill({{100, 40}}), fill({{28, 40}, {1, 7}, {1, 8}, {70, 9}})},
        {"raw of 128, run of 72", 8, raw128, std::vector<int>(ramp.begin(), ramp.begin() + 100),
         [&] {
             std::vector<int> r(ramp.begin() + 100, ramp.end());
             r.insert(r.end(), 72, 200);
             return r;
         }()},
        {"24 bits: raw of 3 over the edge", 24,
         [] {
             Bytes b = {0x80 | 98, 5, 6, 7, 0x02, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0x80 | 98, 4, 4, 4};
             return b;
         }(),
         fill({{99, 5}, {1, 1}}), fill({{1, 2}, {1, 3}, {98, 4}})},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Head s;
        s.type = c.depth == 8 ? 11 : 10;
        s.depth = c.depth;
        s.w = 100;
        s.h = 2;
        s.desc = 0x20;
        Bytes b = Header(s);
        b.insert(b.end(), c.packets.begin(), c.packets.end());
        Dib d(TGAReadGraphicFile(dir.put("p.tga", b).c_str()));
        ASSERT_TRUE(d);
        for (int y = 0; y < 2; ++y) {
            const std::vector<int>& want = y == 0 ? c.row0 : c.row1;
            ASSERT_EQ(want.size(), 100u);
            for (int x = 0; x < 100; ++x)
                ASSERT_EQ(c.depth == 8 ? d.index(x, y) : int(d.at(x, y).b), want[size_t(x)]) << x << "," << y;
        }
    }
    // A packet running past the last row is no harm: its excess is never read.
    Head s;
    s.type = 11;
    s.depth = 8;
    s.w = 3;
    s.h = 1;
    Bytes tail = Header(s);
    tail.insert(tail.end(), {0x80 | 9, 77});
    Dib d(TGAReadGraphicFile(dir.put("t.tga", tail).c_str()));
    ASSERT_TRUE(d);
    EXPECT_EQ(d.index(2, 0), 77);
}

TEST(Tga, SixteenBitGreyIsGreyPlusAlpha) {
    // Grey and alpha bytes a pixel (descriptor: 8 alpha bits), as GIMP and Pillow
    // write grey images with transparency; raw and run-length, either order.
    TempDir dir;
    const uint8_t grey[2][3] = {{0, 128, 255}, {17, 17, 200}};
    for (int type : {3, 11})
        for (bool top : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " top " << top);
            Head s;
            s.type = type;
            s.depth = 16;
            s.w = 3;
            s.h = 2;
            s.desc = 0x08 | (top ? 0x20 : 0);
            Bytes b = Header(s);
            for (int r = 0; r < 2; ++r) {
                const int y = top ? r : 1 - r;
                Bytes row;
                for (int x = 0; x < 3; ++x) row.insert(row.end(), {grey[y][x], uint8_t(x * 100)});
                if (type == 11) row = Rle(row, 2);
                b.insert(b.end(), row.begin(), row.end());
            }
            Dib d(TGAReadGraphicFile(dir.put("g.tga", b).c_str()));
            ASSERT_TRUE(d);
            EXPECT_EQ(d.bits(), 8);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x) {
                    const uint8_t g = grey[y][x];
                    EXPECT_EQ(d.at(x, y), (Rgb{g, g, g})) << x << "," << y;
                }
            Dib info(TGAGetFileInformation(dir.file("g.tga").c_str()));
            ASSERT_TRUE(info);
            EXPECT_EQ(info.bits(), 8);
            EXPECT_EQ(info.entry(200), (Rgb{200, 200, 200}));
        }
}

TEST(Tga, InformationRecord) {
    TempDir dir;
    struct Case {
        Bytes file;
        int bits;
        size_t size;
    } cases[] = {
        {TrueColourFile(16, false, false), 24, 40},
        {TrueColourFile(32, true, true), 24, 40},
        {IndexedFile({0, 0, 3, 0, 0, 0, 2, 1, 1, 0}, {}, {{0, 0}}, false), 1, 48},
        {IndexedFile({0, 0, 3, 0, 0, 0, 2, 1, 8, 0}, {}, {{0, 0}}, false), 8, 40 + 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        Dib info(TGAGetFileInformation(dir.put("i.tga", c.file).c_str()));
        ASSERT_TRUE(info);
        EXPECT_EQ(MemSize(info.h), c.size);
        const BitmapInfoHeader* h = info.hdr();
        EXPECT_EQ(h->biBitCount, c.bits);
        EXPECT_EQ(h->biSizeImage, 0u);
        EXPECT_EQ(h->biClrUsed, c.bits == 24 ? 0u : 1u << c.bits);
        EXPECT_EQ(h->biHeight, c.bits == 24 ? 3 : 1);
    }
    // 8-bit without a map: the grey palette.
    Dib grey(TGAGetFileInformation(dir.put("g.tga", cases[3].file).c_str()));
    EXPECT_EQ(grey.entry(77), (Rgb{77, 77, 77}));
}

TEST(Tga, BadFilesGiveTheirCodes) {
    TempDir dir;
    auto code = [&](const Bytes& b) {
        std::string p = dir.put("bad.tga", b);
        codec::error = 99;
        MemHandle h = TGAReadGraphicFile(p.c_str());
        EXPECT_EQ(h, nullptr);
        MemFree(h);
        int read = codec::error;
        codec::error = 99;
        h = TGAGetFileInformation(p.c_str());
        int info = h ? 0 : codec::error;
        MemFree(h);
        return std::pair{read, info};
    };
    Head s;
    for (int type : {0, 4, 32, 33}) {
        s.type = type;
        EXPECT_EQ(code(Header(s)), std::pair(2, 2)) << type;
    }
    s = {};
    for (int depth : {0, 4, 7, 12, 64}) {
        s.depth = depth;
        EXPECT_EQ(code(Header(s)), std::pair(2, 2)) << depth;
    }
    for (auto [w, h] : {std::pair(0, 3), std::pair(5, 0)}) {
        s = {};
        s.w = w;
        s.h = h;
        EXPECT_EQ(code(Header(s)), std::pair(2, 2)) << w << "x" << h;
    }
    s = {};
    s.mapType = 1;
    s.type = 1;
    s.depth = 8;
    s.mapLength = 2;
    s.entrySize = 8;
    EXPECT_EQ(code(Header(s)), std::pair(2, 2));
    s.entrySize = 24;  // map cut short
    Bytes shortMap = Header(s);
    shortMap.insert(shortMap.end(), {1, 2, 3, 4});
    EXPECT_EQ(code(shortMap), std::pair(3, 3));
    // Short header, short identification field.
    EXPECT_EQ(code(Bytes(17, 0)), std::pair(3, 3));
    Head id;
    id.idLength = 40;
    Bytes cut = Header(id);
    cut.resize(30);
    EXPECT_EQ(code(cut), std::pair(3, 3));
    // Data that end inside the image, at every depth and both codings: the info
    // record is still there, the image is not.
    for (int depth : {15, 16, 24, 32})
        for (bool rle : {false, true}) {
            Bytes whole = TrueColourFile(depth, rle, false);
            whole.pop_back();
            EXPECT_EQ(code(whole), std::pair(3, 0)) << depth << " " << rle;
        }
    // Open failure.
    codec::error = 0;
    EXPECT_EQ(TGAReadGraphicFile(dir.file("missing.tga").c_str()), nullptr);
    EXPECT_EQ(codec::error, 1);
    EXPECT_EQ(TGAGetFileInformation(dir.path.c_str()), nullptr);  // a folder
    EXPECT_EQ(codec::error, 1);
}

TEST(Tga, LyingSizesAreRefusedBeforeAllocating) {
    TempDir dir;
    for (int type : {2, 10}) {
        Head s;
        s.type = type;
        s.w = 65535;
        s.h = 65535;
        s.depth = 32;
        Bytes b = Header(s);
        b.insert(b.end(), 64, 0x80);
        codec::error = 0;
        EXPECT_EQ(TGAReadGraphicFile(dir.put("big.tga", b).c_str()), nullptr);
        EXPECT_EQ(codec::error, 3);
    }
}

TEST(Tga, WritesOneEightAndTwentyFourBitFiles) {
    TempDir dir;
    // 1 bit: grey type 3, depth 1, (width + 7) / 8 bytes a row, top row first.
    MemHandle mono = MakeDib(10, 2, 1, {{0, 0, 0}, {255, 255, 255}});
    DibRowOf(mono, 0)[0] = 0xA5;
    DibRowOf(mono, 0)[1] = 0xC0;
    DibRowOf(mono, 1)[0] = 0x01;
    ASSERT_EQ(TGAWriteGraphicFile(dir.file("m.tga").c_str(), mono), 1);
    EXPECT_EQ(codec::error, 0);
    Bytes want = {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 2, 0, 1, 0x20, 0xA5, 0xC0, 0x01, 0x00};
    EXPECT_EQ(ReadBytes(dir.file("m.tga")), want);
    MemFree(mono);

    // 4 bits: an 8-bit colour-mapped file of 256 24-bit entries, a byte a pixel.
    MemHandle four = MakeDib(3, 1, 4, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    DibRowOf(four, 0)[0] = 0x12;
    DibRowOf(four, 0)[1] = 0x00;
    ASSERT_EQ(TGAWriteGraphicFile(dir.file("f.tga").c_str(), four), 1);
    Bytes f = ReadBytes(dir.file("f.tga"));
    ASSERT_EQ(f.size(), 18u + 768 + 3);
    EXPECT_EQ(Bytes(f.begin(), f.begin() + 18),
              (Bytes{0, 1, 1, 0, 0, 0, 1, 24, 0, 0, 0, 0, 3, 0, 1, 0, 8, 0x20}));
    EXPECT_EQ(Bytes(f.begin() + 18, f.begin() + 27), (Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7}));
    EXPECT_EQ(Bytes(f.end() - 3, f.end()), (Bytes{1, 2, 0}));
    EXPECT_EQ(std::count(f.begin() + 27, f.begin() + 18 + 768, 0), 768 - 9);
    Dib back(TGAReadGraphicFile(dir.file("f.tga").c_str()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back.bits(), 8);
    EXPECT_EQ(back.at(1, 0), (Rgb{7, 8, 9}));
    MemFree(four);

    // 24 and 32 bits both give 24-bit files; reading them back gives the picture.
    for (int bits : {24, 32}) {
        SCOPED_TRACE(bits);
        MemHandle tc = MakeDib(5, 3, bits);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                uint8_t* p = DibRowOf(tc, y) + (bits / 8) * x;
                p[0] = kPicture[y][x].b;
                p[1] = kPicture[y][x].g;
                p[2] = kPicture[y][x].r;
                if (bits == 32) p[3] = 0xEE;
            }
        ASSERT_EQ(TGAWriteGraphicFile(dir.file("t.tga").c_str(), tc), 1);
        Bytes t = ReadBytes(dir.file("t.tga"));
        ASSERT_EQ(t.size(), 18u + 45);
        EXPECT_EQ(t[2], 2);
        EXPECT_EQ(t[16], 24);
        EXPECT_EQ(t[17], 0x20);
        EXPECT_EQ(Bytes(t.begin() + 18, t.begin() + 21), (Bytes{0, 0, 255}));  // top-left red
        ExpectPicture(Dib(TGAReadGraphicFile(dir.file("t.tga").c_str())), 24);
        MemFree(tc);
    }
}

TEST(Tga, FailedWritesLeaveNothingBehind) {
    TempDir dir;
    MemHandle ok = MakeDib(2, 2, 24);
    codec::error = 0;
    EXPECT_EQ(TGAWriteGraphicFile(dir.file("no/such/folder.tga").c_str(), ok), 0);
    EXPECT_EQ(codec::error, 6);
    // A block too small for what its header says.
    MemHandle bad = MakeDib(2, 2, 24);
    static_cast<BitmapInfoHeader*>(MemLock(bad))->biHeight = 900;
    MemUnlock(bad);
    EXPECT_EQ(TGAWriteGraphicFile(dir.file("bad.tga").c_str(), bad), 0);
    EXPECT_EQ(codec::error, 2);
    EXPECT_EQ(TGAWriteGraphicFile(dir.file("null.tga").c_str(), nullptr), 0);
    EXPECT_EQ(codec::error, 4);
    EXPECT_EQ(dir.entries(), 0u);
    // An existing file survives a failed write.
    std::string keep = dir.put("keep.tga", {1, 2, 3});
    EXPECT_EQ(TGAWriteGraphicFile(keep.c_str(), bad), 0);
    EXPECT_EQ(ReadBytes(keep), (Bytes{1, 2, 3}));
    MemFree(ok);
    MemFree(bad);
}

// Files written by ImageMagick against its own decoding of them (raw RGB, rows
// from the top, orientation applied).
TEST(Tga, ReadsImageMagickFilesAsItDoes) {
    for (const char* name : {"t24.tga", "t24rle.tga", "t24top.tga", "t24tr.tga", "t32.tga", "t32rle.tga", "t8map.tga",
                             "t8maprle.tga", "t8grey.tga"}) {
        SCOPED_TRACE(name);
        Dib d(TGAReadGraphicFile(Fixture(name).c_str()));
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
TEST(Tga, WritesWhatImageMagickReadsBack) {
    TempDir dir;
    MemHandle four = FourBitPicture();
    ASSERT_EQ(TGAWriteGraphicFile(dir.file("w").c_str(), four), 1);
    EXPECT_EQ(ReadBytes(dir.file("w")), ReadBytes(Fixture("ours-4bit.tga")));
    Dib d(TGAReadGraphicFile(Fixture("ours-4bit.tga").c_str()));
    ASSERT_TRUE(d);
    Bytes want = ReadBytes(Fixture("ours-4bit.tga.rgb"));
    ASSERT_EQ(want.size(), size_t(37 * 23 * 3));
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) {
            const uint8_t* w = &want[size_t((y * 37 + x) * 3)];
            ASSERT_EQ(d.at(x, y), (Rgb{w[0], w[1], w[2]})) << x << "," << y;
        }
    MemFree(four);
}
