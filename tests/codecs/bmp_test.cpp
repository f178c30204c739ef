// The BMP codec, fed files built byte by byte here (never by its own writer).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "codecs/common/codec.h"
#include "codecs/common/codec_exports.h"
#include "platform/bytes.h"
#include "platform/memblock.h"
#include "tests/codecs/test_files.h"

CODEC_DECLARE_EXPORTS(BMP)

namespace {

using Bytes = std::vector<uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using codectest::ReadFile;
using codectest::TempPath;
using codectest::WriteFile;

// A BMP with a Windows information header of `headerSize` bytes (40, or the
// longer 52, 56, 108 and 124-byte forms, which hold the masks at offset 40 and
// are zero past them). `masks` follow a 40-byte header; `palette` holds 4-byte
// entries as they go into the file; `pixels` the data as stored from the offset.
struct BmpSpec {
    int32_t width = 1, height = 1;
    uint16_t bits = 24;
    uint32_t compression = 0;
    uint32_t clrUsed = 0;
    Bytes palette;
    Bytes pixels;
    int64_t offset = -1;  // default: right after the palette
    uint32_t headerSize = 40;
    std::vector<uint32_t> masks;  // red, green, blue (, alpha)
};

Bytes Build(const BmpSpec& s) {
    q::ByteWriter w;
    const uint32_t header = s.headerSize >= 40 && s.headerSize <= 124 ? s.headerSize : 40;
    const size_t after = header == 40 ? 4 * s.masks.size() : 0;  // masks after a 40-byte header
    uint32_t offset = s.offset >= 0 ? uint32_t(s.offset) : uint32_t(14 + header + after + s.palette.size());
    w.u16(0x4D42);
    w.u32(uint32_t(offset + s.pixels.size()));
    w.u32(0);
    w.u32(offset);
    w.u32(s.headerSize);
    w.i32(s.width);
    w.i32(s.height);
    w.u16(1);
    w.u16(s.bits);
    w.u32(s.compression);
    w.u32(0);
    w.u32(0);
    w.u32(0);
    w.u32(s.clrUsed);
    w.u32(0);
    for (size_t i = 0; i < s.masks.size() && (header == 40 || 40 + 4 * i < header); ++i) w.u32(s.masks[i]);
    while (w.size() < 14 + header + after) w.u8(0);
    w.bytes(s.palette.data(), s.palette.size());
    // A lying offset is only written, never padded out.
    while (w.size() < offset && offset - w.size() < 4096) w.u8(0);
    w.bytes(s.pixels.data(), s.pixels.size());
    return w.data();
}

// n palette entries (b, g, r, 0) with entry i = (i*3+1, i*5+2, i*7+3) in r, g, b.
Bytes Palette(int n) {
    Bytes p;
    for (int i = 0; i < n; ++i) {
        p.push_back(uint8_t(i * 7 + 3));
        p.push_back(uint8_t(i * 5 + 2));
        p.push_back(uint8_t(i * 3 + 1));
        p.push_back(0);
    }
    return p;
}

struct Image {
    MemHandle h = nullptr;
    ~Image() { MemFree(h); }
    const BitmapInfoHeader* hdr() const { return static_cast<const BitmapInfoHeader*>(MemLock(h)); }
    Bytes rows() const {
        auto* b = hdr();
        const uint8_t* r = codec::DibRows(b);
        Bytes out(r, r + b->biSizeImage);
        MemUnlock(h);
        return out;
    }
    Bytes table() const {
        auto* b = hdr();
        const uint8_t* t = reinterpret_cast<const uint8_t*>(b) + 40;
        Bytes out(t, t + 4 * b->biClrUsed);
        MemUnlock(h);
        return out;
    }
};

// Reads through the format module and reports its error code.
MemHandle ReadBytes(const Bytes& file, uint16_t* code, const char* name = "in.bmp") {
    std::string path = TempPath(name);
    WriteFile(path, file);
    MemHandle h = BMPReadGraphicFile(path.c_str());
    *code = codec::error;
    std::remove(path.c_str());
    return h;
}

MemHandle InfoBytes(const Bytes& file, uint16_t* code) {
    std::string path = TempPath("info.bmp");
    WriteFile(path, file);
    MemHandle h = BMPGetFileInformation(path.c_str());
    *code = codec::error;
    std::remove(path.c_str());
    return h;
}

TEST(Bmp, Identity) {
    EXPECT_STREQ(BMPGetFileExtension(), "BMP");
    EXPECT_EQ(BMPGetLibraryVersion(), 256);
}

TEST(Bmp, UncompressedDepthsKeepRowsAsStored) {
    struct Case {
        uint16_t bits;
        int width;
        int entries;
    } cases[] = {{1, 13, 2}, {4, 5, 16}, {8, 3, 256}, {24, 3, 0}};
    for (const Case& c : cases) {
        BmpSpec s;
        s.width = c.width;
        s.height = 3;
        s.bits = c.bits;
        s.palette = Palette(c.entries);
        size_t stride = (size_t(c.width) * c.bits + 31) / 32 * 4;
        for (size_t i = 0; i < stride * 3; ++i) s.pixels.push_back(uint8_t(i * 37 + 11));
        // Row padding is zero in a DIB; keep it zero in the file too.
        size_t used = (size_t(c.width) * c.bits + 7) / 8;
        for (size_t y = 0; y < 3; ++y)
            for (size_t i = used; i < stride; ++i) s.pixels[y * stride + i] = 0;
        uint16_t code = 99;
        Image img{ReadBytes(Build(s), &code)};
        ASSERT_NE(img.h, nullptr) << c.bits;
        EXPECT_EQ(code, 0);
        auto* b = img.hdr();
        EXPECT_EQ(b->biWidth, c.width);
        EXPECT_EQ(b->biHeight, 3);
        EXPECT_EQ(b->biBitCount, c.bits);
        EXPECT_EQ(b->biClrUsed, uint32_t(c.entries));
        MemUnlock(img.h);
        EXPECT_EQ(img.rows(), s.pixels) << c.bits;
        EXPECT_EQ(img.table(), s.palette) << c.bits;
    }
}

Bytes Le16s(std::initializer_list<uint16_t> v) {
    Bytes b;
    for (uint16_t x : v) b.insert(b.end(), {uint8_t(x), uint8_t(x >> 8)});
    return b;
}
Bytes Le32s(std::initializer_list<uint32_t> v) {
    Bytes b;
    for (uint32_t x : v) b.insert(b.end(), {uint8_t(x), uint8_t(x >> 8), uint8_t(x >> 16), uint8_t(x >> 24)});
    return b;
}

TEST(Bmp, HeadersAndBitFieldMasks) {
    // One row of pixels through every header form and mask layout; the image is
    // blue, green, red, each channel widened to 0..255 with rounding.
    struct Case {
        const char* what;
        uint32_t headerSize;
        uint16_t bits;
        uint32_t compression;
        std::vector<uint32_t> masks;
        Bytes pixels;  // one row, padded
        Bytes bgr;     // what the image row holds, padding included
    } cases[] = {
        {"16 bits, no masks: 5-5-5", 40, 16, 0, {}, Le16s({0x7FFF, 0x0421, 0x7C00, 0}), {255, 255, 255, 8, 8, 8, 0, 0, 255, 0, 0, 0}},
        {"40 + masks 5-6-5", 40, 16, 3, {0xF800, 0x07E0, 0x001F}, Le16s({0xF800, 0x07E0, 0x0400, 0x0841}),
         {0, 0, 255, 0, 255, 0, 0, 130, 0, 8, 8, 8}},
        {"40 + four masks 4-4-4-4", 40, 16, 6, {0x0F00, 0x00F0, 0x000F, 0xF000}, Le16s({0xFFFF, 0x1234, 0, 0}),
         {255, 255, 255, 68, 51, 34, 0, 0, 0, 0, 0, 0}},
        {"52: masks in the header", 52, 16, 3, {0x7C00, 0x03E0, 0x001F}, Le16s({0x001F, 0x03E0, 0, 0}),
         {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0}},
        {"56: alpha mask too", 56, 16, 6, {0x7C00, 0x03E0, 0x001F, 0x8000}, Le16s({0xFC00, 0x83FF, 0, 0}),
         {0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0}},
        {"108: 8-8-8-8 with alpha", 108, 32, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, Le32s({0x99030201, 0x00FFFEFD}),
         {1, 2, 3, 0xFD, 0xFE, 0xFF, 0, 0}},
        {"124: channels the other way round", 124, 32, 3, {0xFF000000, 0xFF0000, 0xFF00, 0xFF},
         Le32s({0x01020304, 0xFF000000}), {3, 2, 1, 0, 0, 255, 0, 0}},
        {"124: 10-10-10", 124, 32, 3, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000},
         Le32s({0x3FF00000u | (512u << 10) | 1u, 0xFFFFFFFF}), {0, 128, 255, 255, 255, 255, 0, 0}},
        {"32 bits, no masks: the fourth byte dropped", 124, 32, 0, {0x00FF, 0xFF00, 0xFF0000}, Le32s({0x63030201, 0}),
         {1, 2, 3, 0, 0, 0, 0, 0}},
        {"124, 24 bits: the masks do not apply", 124, 24, 0, {0xFF, 0xFF00, 0xFF0000}, {1, 2, 3, 4, 5, 6, 0, 0},
         {1, 2, 3, 4, 5, 6, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BmpSpec s;
        s.headerSize = c.headerSize;
        s.bits = c.bits;
        s.compression = c.compression;
        s.masks = c.masks;
        s.width = c.bits == 16 ? 4 : 2;
        s.pixels = c.pixels;
        uint16_t code = 99;
        Image img{ReadBytes(Build(s), &code)};
        ASSERT_NE(img.h, nullptr);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(img.hdr()->biBitCount, 24);
        MemUnlock(img.h);
        EXPECT_EQ(img.rows(), c.bgr);
        // The information record reports 24 bits and has no table.
        Image info{InfoBytes(Build(s), &code)};
        ASSERT_NE(info.h, nullptr);
        EXPECT_EQ(info.hdr()->biBitCount, 24);
        MemUnlock(info.h);
        EXPECT_EQ(MemSize(info.h), 40u);
    }
}

TEST(Bmp, LongHeadersWithPalettesRunLengthAndTopDownRows) {
    // The palette follows the longer headers as it follows the 40-byte one.
    for (uint32_t size : {52u, 56u, 108u, 124u}) {
        BmpSpec s;
        s.headerSize = size;
        s.width = 4;
        s.bits = 8;
        s.clrUsed = 16;
        s.palette = Palette(16);
        s.pixels = {0, 1, 15, 3};
        uint16_t code;
        Image img{ReadBytes(Build(s), &code)};
        ASSERT_NE(img.h, nullptr) << size;
        EXPECT_EQ(img.rows(), s.pixels) << size;
        Bytes t = img.table();
        EXPECT_TRUE(std::equal(s.palette.begin(), s.palette.end(), t.begin())) << size;
        // RLE8 after a long header.
        s.compression = 1;
        s.pixels = {4, 9, 0, 0, 0, 1};
        Image rle{ReadBytes(Build(s), &code)};
        ASSERT_NE(rle.h, nullptr) << size;
        EXPECT_EQ(rle.rows(), (Bytes{9, 9, 9, 9})) << size;
    }
    // A top-down bit-field file is turned upright; a table in front of its pixels
    // (allowed above 8 bits) is skipped.
    BmpSpec s;
    s.headerSize = 124;
    s.bits = 16;
    s.compression = 3;
    s.masks = {0xF800, 0x07E0, 0x001F};
    s.width = 2;
    s.height = -2;
    s.clrUsed = 2;
    s.palette = Palette(2);
    s.pixels = Le16s({0xF800, 0, 0x001F, 0});
    uint16_t code;
    Image img{ReadBytes(Build(s), &code)};
    ASSERT_NE(img.h, nullptr);
    EXPECT_EQ(img.rows(), (Bytes{255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0}));
}

TEST(Bmp, ShortPaletteLeavesTheRestBlack) {
    BmpSpec s;
    s.width = 4;
    s.bits = 8;
    s.clrUsed = 16;
    s.palette = Palette(16);
    s.pixels = {0, 1, 15, 200};
    uint16_t code;
    Image img{ReadBytes(Build(s), &code)};
    ASSERT_NE(img.h, nullptr);
    Bytes t = img.table();
    ASSERT_EQ(t.size(), 1024u);
    EXPECT_TRUE(std::equal(s.palette.begin(), s.palette.end(), t.begin()));
    EXPECT_TRUE(std::all_of(t.begin() + 64, t.end(), [](uint8_t v) { return v == 0; }));

    Image info{InfoBytes(Build(s), &code)};
    ASSERT_NE(info.h, nullptr);
    EXPECT_EQ(MemSize(info.h), 40u + 1024);
    EXPECT_EQ(info.hdr()->biSizeImage, 0u);
    MemUnlock(info.h);
}

TEST(Bmp, TopDownFilesAreTurnedUpright) {
    BmpSpec s;
    s.width = 1;
    s.height = -3;
    s.bits = 8;
    s.palette = Palette(256);
    s.pixels = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};  // top row first
    uint16_t code;
    Image img{ReadBytes(Build(s), &code)};
    ASSERT_NE(img.h, nullptr);
    EXPECT_EQ(img.hdr()->biHeight, 3);
    MemUnlock(img.h);
    EXPECT_EQ(img.rows(), (Bytes{3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0}));
}

TEST(Bmp, Os2CoreHeader) {
    q::ByteWriter w;
    w.u16(0x4D42);
    w.u32(0);
    w.u32(0);
    w.u32(14 + 12 + 6);
    w.u32(12);
    w.u16(9);  // width
    w.u16(2);  // height
    w.u16(1);
    w.u16(1);
    w.bytes("\x10\x20\x30\x40\x50\x60", 6);  // b, g, r twice
    w.bytes("\xFF\x80\x00\x00\x01\x00\x00\x00", 8);
    uint16_t code;
    Image img{ReadBytes(w.data(), &code)};
    ASSERT_NE(img.h, nullptr);
    EXPECT_EQ(img.table(), (Bytes{0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 0}));
    EXPECT_EQ(img.rows(), (Bytes{0xFF, 0x80, 0, 0, 1, 0, 0, 0}));
    Image info{InfoBytes(w.data(), &code)};
    ASSERT_NE(info.h, nullptr);
    EXPECT_EQ(info.hdr()->biWidth, 9);
    EXPECT_EQ(info.hdr()->biClrUsed, 2u);
    MemUnlock(info.h);
}

BmpSpec Rle8(int width, int height, Bytes stream) {
    BmpSpec s;
    s.width = width;
    s.height = height;
    s.bits = 8;
    s.compression = 1;
    s.palette = Palette(256);
    s.pixels = std::move(stream);
    return s;
}

TEST(Bmp, RunLengthStreams) {
    // Streams against the rows they give (bottom row first, padding included).
    struct Case {
        const char* what;
        int width, height;
        Bytes stream;
        Bytes rows;
    } cases[] = {
        {"run, odd literal with its pad, run clipped at the width, end of line", 8, 2,
         {3, 7, 0, 3, 1, 2, 3, 0xEE, 4, 9, 0, 0, 0, 4, 10, 11, 12, 13, 0, 0, 0, 1},
         {7, 7, 7, 1, 2, 3, 9, 9, 10, 11, 12, 13, 0, 0, 0, 0}},
        {"a delta moves right", 6, 1, {1, 4, 0, 2, 3, 0, 2, 5, 0, 0}, {4, 0, 0, 0, 5, 5, 0, 0}},
        {"a delta moves up", 3, 3, {1, 4, 0, 2, 1, 1, 1, 7, 0, 1}, {4, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0}},
        {"a delta past the top ends the image", 1, 2, {1, 4, 0, 2, 0, 9}, {4, 0, 0, 0, 0, 0, 0, 0}},
        {"end of bitmap without end of line keeps the last row", 2, 2, {2, 5, 0, 0, 2, 6, 0, 1},
         {5, 5, 0, 0, 6, 6, 0, 0}},
        {"early end of bitmap: the rows above stay 0", 1, 3, {1, 4, 0, 0, 0, 1}, Bytes{4, 0, 0, 0} + Bytes(8, 0)},
        {"end of bitmap inside a row keeps what it has", 4, 1, {1, 3, 0, 1}, {3, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint16_t code;
        Image img{ReadBytes(Build(Rle8(c.width, c.height, c.stream)), &code)};
        ASSERT_NE(img.h, nullptr);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(img.rows(), c.rows);
    }
    // A stream that stops inside a row, inside a literal, inside a run, inside a delta.
    for (Bytes cut : {Bytes{2, 5, 0, 0}, Bytes{0, 5, 1, 2}, Bytes{3}, Bytes{0, 2, 1}}) {
        uint16_t code;
        Image bad{ReadBytes(Build(Rle8(2, 2, cut)), &code)};
        EXPECT_EQ(bad.h, nullptr);
        EXPECT_EQ(code, codec::kReadError);
    }
}

TEST(Bmp, Rle4Nibbles) {
    BmpSpec s;
    s.width = 7;
    s.height = 2;
    s.bits = 4;
    s.compression = 2;
    s.palette = Palette(16);
    // Row 0: run of 3 of 0x12 (1,2,1), a delta of one pixel, literal 3 nibbles
    // 3,4,5 (2 bytes: even, no pad), run past the end. Row 1: literal 5 (3 bytes
    // + pad), end of line.
    s.pixels = {3, 0x12, 0, 2, 1, 0, 0, 3, 0x34, 0x50, 9, 0x67, 0, 0, 0, 5, 0xAB, 0xCD, 0xE0, 0, 0, 0, 0, 1};
    uint16_t code;
    Image img{ReadBytes(Build(s), &code)};
    ASSERT_NE(img.h, nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(img.rows(), (Bytes{0x12, 0x10, 0x34, 0x50, 0xAB, 0xCD, 0xE0, 0}));
    // End of bitmap with the row exactly full ends the image.
    s.height = 1;
    s.width = 2;
    s.pixels = {2, 0x9A, 0, 1};
    Image full{ReadBytes(Build(s), &code)};
    ASSERT_NE(full.h, nullptr);
    EXPECT_EQ(full.rows(), (Bytes{0x9A, 0, 0, 0}));
    // ... and with the row half filled it fails.
    s.pixels = {1, 0x9A, 0, 1};
    Image half{ReadBytes(Build(s), &code)};
    EXPECT_EQ(half.h, nullptr);
    EXPECT_EQ(code, codec::kReadError);
}

TEST(Bmp, BadFilesGiveTheirCodes) {
    BmpSpec good;
    good.width = 2;
    good.height = 2;
    good.bits = 8;
    good.palette = Palette(256);
    good.pixels = Bytes(8, 1);
    const Bytes file = Build(good);

    struct Case {
        const char* what;
        Bytes bytes;
        uint16_t code;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, codec::kReadError});
    cases.push_back({"short file header", Bytes(file.begin(), file.begin() + 10), codec::kReadError});
    Bytes notBm = file;
    notBm[0] = 'P';
    cases.push_back({"not BM", notBm, codec::kBadFile});
    cases.push_back({"short info header", Bytes(file.begin(), file.begin() + 30), codec::kReadError});
    cases.push_back({"short palette", Bytes(file.begin(), file.begin() + 54 + 100), codec::kReadError});
    cases.push_back({"short pixels", Bytes(file.begin(), file.end() - 1), codec::kReadError});
    for (uint32_t size : {0u, 39u, 41u, 100u, 125u, 0xFFFFFFFFu}) {
        BmpSpec v = good;
        v.headerSize = size;
        cases.push_back({"header size", Build(v), codec::kBadFile});
    }
    BmpSpec v = good;
    v.headerSize = 124;
    Bytes longHeader = Build(v);
    cases.push_back({"long header cut short", Bytes(longHeader.begin(), longHeader.begin() + 14 + 100),
                     codec::kReadError});
    v = good;
    v.compression = 3;
    cases.push_back({"bit fields on a palette file", Build(v), codec::kBadFile});
    // Masks: overlapping, empty, not one run of bits, wider than the pixel; and
    // cut short after a 40-byte header.
    const std::vector<uint32_t> badMasks[] = {{0xF800, 0x0FE0, 0x001F}, {0x7C00, 0x03E0, 0},       {0x7C00, 0x03E0, 0x0015},
                                              {0x7C00, 0x03E0, 0x1001F}, {0x7C00, 0x03E0, 0x1F, 0x3C00}};
    for (const auto& m : badMasks) {
        v = good;
        v.bits = 16;
        v.compression = m.size() == 4 ? 6 : 3;
        v.masks = m;
        v.palette.clear();
        cases.push_back({"masks", Build(v), codec::kBadFile});
    }
    v = good;
    v.bits = 16;
    v.compression = 3;
    v.palette.clear();
    v.masks = {0xF800, 0x07E0, 0x001F};
    Bytes fields = Build(v);
    cases.push_back({"masks cut short", Bytes(fields.begin(), fields.begin() + 14 + 40 + 6), codec::kReadError});
    v.compression = 7;
    cases.push_back({"unknown compression", Build(v), codec::kBadFile});
    // Valid kinds of bitmap this library does not read.
    for (uint32_t compression : {4u, 5u, 11u, 12u, 13u}) {
        v = good;
        v.headerSize = 124;
        v.bits = 0;
        v.compression = compression;
        cases.push_back({"JPEG, PNG or CMYK inside", Build(v), codec::kUnsupported});
    }
    for (uint16_t bits : {2, 64}) {
        v = good;
        v.bits = bits;
        cases.push_back({"2 or 64 bits", Build(v), codec::kUnsupported});
    }
    v = good;
    v.headerSize = 64;
    cases.push_back({"OS/2 2.x header", Build(v), codec::kUnsupported});
    v = good;
    v.compression = 2;  // RLE4 on an 8-bit file
    cases.push_back({"rle4 with 8 bits", Build(v), codec::kBadFile});
    v = good;
    v.bits = 7;
    cases.push_back({"7 bits", Build(v), codec::kBadFile});
    v = good;
    v.width = 0;
    cases.push_back({"zero width", Build(v), codec::kBadFile});
    v = good;
    v.height = 0;
    cases.push_back({"zero height", Build(v), codec::kBadFile});
    v = good;
    v.width = 70000;
    cases.push_back({"huge width", Build(v), codec::kBadFile});
    v = good;
    v.width = 60000;
    v.height = 60000;
    cases.push_back({"lying size", Build(v), codec::kReadError});
    v = good;
    v.offset = 1 << 30;
    cases.push_back({"offset past the end", Build(v), codec::kReadError});
    v = good;
    v.clrUsed = 0xFFFFFFFF;
    v.pixels.clear();
    cases.push_back({"absurd palette count", Build(v), codec::kReadError});
    BmpSpec rle = Rle8(60000, 60000, {0, 1});
    cases.push_back({"tiny rle, huge image", Build(rle), codec::kMemoryError});

    for (const Case& c : cases) {
        uint16_t code = 0;
        Image img{ReadBytes(c.bytes, &code)};
        EXPECT_EQ(img.h, nullptr) << c.what;
        EXPECT_EQ(code, c.code) << c.what;
        // The information export judges a header alike.
        if (c.code == codec::kBadFile || c.code == codec::kUnsupported) {
            Image info{InfoBytes(c.bytes, &code)};
            EXPECT_EQ(info.h, nullptr) << c.what;
            EXPECT_EQ(code, c.code) << c.what;
        }
    }
    EXPECT_EQ(BMPReadGraphicFile(TempPath("missing.bmp").c_str()), nullptr);
    EXPECT_EQ(codec::error, codec::kOpenError);
    EXPECT_EQ(BMPGetFileInformation(TempPath("missing.bmp").c_str()), nullptr);
    EXPECT_EQ(codec::error, codec::kOpenError);
    uint16_t code;
    Image info{InfoBytes(Bytes(file.begin(), file.begin() + 30), &code)};
    EXPECT_EQ(info.h, nullptr);
    EXPECT_EQ(code, codec::kReadError);
    // More palette entries than 256: the first 256 count, the pixels still load.
    v = good;
    v.clrUsed = 300;
    v.palette = Palette(300);
    Image many{ReadBytes(Build(v), &code)};
    ASSERT_NE(many.h, nullptr);
    EXPECT_EQ(many.rows(), Bytes(8, 1));
}

// Red, green, blue of every pixel, rows from the top, through the colour table
// for 8 bits or fewer.
Bytes TopDownRgb(const Image& img) {
    auto* b = img.hdr();
    const uint8_t* rows = codec::DibRows(b);
    const uint8_t* table = reinterpret_cast<const uint8_t*>(b) + 40;
    const size_t stride = DibStride(b->biWidth, b->biBitCount);
    Bytes out;
    for (int y = b->biHeight - 1; y >= 0; --y)
        for (int x = 0; x < b->biWidth; ++x) {
            const uint8_t* r = rows + size_t(y) * stride;
            const uint8_t* bgr = r + 3 * x;
            int bits = b->biBitCount;
            if (bits <= 8) {
                int per = 8 / bits, shift = 8 - bits * (x % per + 1);
                bgr = table + 4 * ((r[x / per] >> shift) & ((1 << bits) - 1));
            }
            out.insert(out.end(), {bgr[2], bgr[1], bgr[0]});
        }
    MemUnlock(img.h);
    return out;
}

TEST(Bmp, ReadsImageMagickFilesAsItDoes) {
    const std::string dir = std::string(QUELLARY_SOURCE_DIR) + "/tests/codecs/fixtures/";
    struct Fixture {
        const char* name;
        int bits;
        int tolerance;  // its widening of 5- and 6-bit channels repeats bits
    } fixtures[] = {
        {"magick-v5-24.bmp", 24, 0},      {"magick-v5-rle8.bmp", 8, 0}, {"magick-v5-8.bmp", 8, 0},
        {"magick-v5-4.bmp", 4, 0},        {"magick-v4-1.bmp", 1, 0},    {"magick-v4-grey.bmp", 24, 0},
        {"magick-v5-32-alpha.bmp", 24, 0}, {"magick-v5-565.bmp", 24, 1}, {"magick-v5-555.bmp", 24, 1},
        {"magick-v5-1555.bmp", 24, 1},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        Image img{BMPReadGraphicFile((dir + f.name).c_str())};
        ASSERT_NE(img.h, nullptr) << codec::error;
        EXPECT_EQ(img.hdr()->biWidth, 37);
        EXPECT_EQ(img.hdr()->biHeight, 23);
        EXPECT_EQ(img.hdr()->biBitCount, f.bits);
        MemUnlock(img.h);
        const Bytes got = TopDownRgb(img), want = ReadFile(dir + f.name + ".rgb");
        ASSERT_EQ(got.size(), want.size());
        int worst = 0;
        for (size_t i = 0; i < got.size(); ++i) worst = std::max(worst, std::abs(int(got[i]) - int(want[i])));
        EXPECT_LE(worst, f.tolerance);
    }
}

MemHandle MakeDib(int w, int h, int bits, uint8_t seed) {
    MemHandle dib = codec::CreateDib(uint16_t(w), uint16_t(h), nullptr, uint16_t(bits));
    auto* b = static_cast<BitmapInfoHeader*>(MemLock(dib));
    uint8_t* t = reinterpret_cast<uint8_t*>(b) + 40;
    for (uint32_t i = 0; i < 4 * b->biClrUsed; ++i) t[i] = (i % 4 == 3) ? 0 : uint8_t(i * 3 + seed);
    uint8_t* r = codec::DibRows(b);
    for (uint32_t i = 0; i < b->biSizeImage; ++i) r[i] = uint8_t(i * 13 + seed);
    MemUnlock(dib);
    return dib;
}

TEST(Bmp, WriteLayoutAndRoundTrip) {
    std::string path = TempPath("out.bmp");
    // 1 bit, width 1: 4-byte rows, pixels at 62, file 62 + 4 * height.
    Image one{codec::CreateDib(1, 5, nullptr, 1)};
    ASSERT_EQ(BMPWriteGraphicFile(path.c_str(), one.h), 1);
    EXPECT_EQ(codec::error, 0);
    Bytes f = ReadFile(path);
    ASSERT_EQ(f.size(), 62u + 4 * 5);
    EXPECT_EQ(q::GetLE16(f.data()), 0x4D42);
    EXPECT_EQ(q::GetLE32(f.data() + 2), 82u);
    EXPECT_EQ(q::GetLE32(f.data() + 6), 0u);
    EXPECT_EQ(q::GetLE32(f.data() + 10), 62u);
    EXPECT_EQ(q::GetLE32(f.data() + 14), 40u);

    for (int bits : {1, 4, 8, 24}) {
        Image src{MakeDib(7, 3, bits, uint8_t(bits))};
        ASSERT_EQ(BMPWriteGraphicFile(path.c_str(), src.h), 1) << bits;
        Image back{BMPReadGraphicFile(path.c_str())};
        ASSERT_NE(back.h, nullptr);
        // Header, table and rows come back byte for byte (padding included).
        ASSERT_EQ(MemSize(back.h), MemSize(src.h));
        EXPECT_EQ(0, std::memcmp(MemLock(back.h), MemLock(src.h), MemSize(src.h))) << bits;
        MemUnlock(back.h);
        MemUnlock(src.h);
    }
    std::remove(path.c_str());
}

TEST(Bmp, FailedWritesLeaveNoFileAndKeepTheOldOne) {
    Image src{MakeDib(2, 2, 8, 1)};
    EXPECT_EQ(BMPWriteGraphicFile(TempPath("no-such-folder/x.bmp").c_str(), src.h), 0);
    EXPECT_EQ(codec::error, codec::kCreateError);

    std::string path = TempPath("keep.bmp");
    WriteFile(path, {1, 2, 3});
    EXPECT_EQ(BMPWriteGraphicFile(path.c_str(), nullptr), 0);
    EXPECT_EQ(codec::error, codec::kMemoryError);
    EXPECT_EQ(ReadFile(path), (Bytes{1, 2, 3}));
    // A block that is shorter than its header claims.
    Image broken{MakeDib(2, 2, 8, 1)};
    static_cast<BitmapInfoHeader*>(MemLock(broken.h))->biHeight = 1000;
    MemUnlock(broken.h);
    EXPECT_EQ(BMPWriteGraphicFile(path.c_str(), broken.h), 0);
    EXPECT_EQ(codec::error, codec::kBadFile);
    EXPECT_EQ(ReadFile(path), (Bytes{1, 2, 3}));
    // No temporary file is left beside it.
    std::remove(path.c_str());
    for (auto& e : std::filesystem::directory_iterator(::testing::TempDir()))
        EXPECT_EQ(e.path().filename().string().find(TempPath("keep.bmp.part").substr(::testing::TempDir().size())),
                  std::string::npos);
}

}  // namespace
