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

using codectest::ReadFile;
using codectest::TempPath;
using codectest::WriteFile;

// A BMP with a 40-byte information header. `palette` holds 4-byte entries as they
// go into the file; `pixels` the data as stored from the offset.
struct BmpSpec {
    int32_t width = 1, height = 1;
    uint16_t bits = 24;
    uint32_t compression = 0;
    uint32_t clrUsed = 0;
    Bytes palette;
    Bytes pixels;
    int64_t offset = -1;  // default: right after the palette
    uint32_t headerSize = 40;
};

Bytes Build(const BmpSpec& s) {
    q::ByteWriter w;
    uint32_t offset = s.offset >= 0 ? uint32_t(s.offset) : uint32_t(14 + 40 + s.palette.size());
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

TEST(Bmp, SixteenAndThirtyTwoBitsBecomeTwentyFour) {
    BmpSpec s;
    s.width = 3;
    s.height = 1;
    s.bits = 16;
    // 5-5-5 with blue in the low bits: pure blue 31, pure green 31, red 1 + blue 2.
    s.pixels = {0x1F, 0x00, 0xE0, 0x03, 0x02, 0x04, 0, 0};
    uint16_t code;
    Image a{ReadBytes(Build(s), &code)};
    ASSERT_NE(a.h, nullptr);
    EXPECT_EQ(a.hdr()->biBitCount, 24);
    MemUnlock(a.h);
    EXPECT_EQ(a.rows(), (Bytes{248, 0, 0, 0, 248, 0, 16, 0, 8, 0, 0, 0}));

    s.bits = 32;
    s.width = 2;
    s.pixels = {1, 2, 3, 99, 4, 5, 6, 98};
    Image b{ReadBytes(Build(s), &code)};
    ASSERT_NE(b.h, nullptr);
    EXPECT_EQ(b.rows(), (Bytes{1, 2, 3, 4, 5, 6, 0, 0}));

    // The information record of a 16-bit file reports 24 bits and has no table.
    s.bits = 16;
    Image info{InfoBytes(Build(s), &code)};
    ASSERT_NE(info.h, nullptr);
    EXPECT_EQ(info.hdr()->biBitCount, 24);
    MemUnlock(info.h);
    EXPECT_EQ(MemSize(info.h), 40u);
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

TEST(Bmp, Rle8RunsLiteralsDeltaAndEnds) {
    // Row 0: run of 3 x 7, literal 3 bytes (odd: one pad), delta (ignored), run
    // past the row's end (clipped), end of line. Row 1: literal 4 bytes, end of
    // line, end of bitmap.
    Bytes stream = {3, 7, 0, 3, 1, 2, 3, 0xEE, 0, 2, 5, 5, 4, 9, 0, 0, 0, 4, 10, 11, 12, 13, 0, 0, 0, 1};
    uint16_t code;
    Image img{ReadBytes(Build(Rle8(8, 2, stream)), &code)};
    ASSERT_NE(img.h, nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(img.rows(), (Bytes{7, 7, 7, 1, 2, 3, 9, 9, 10, 11, 12, 13, 0, 0, 0, 0}));
    // The last row ending with end of bitmap alone is lost: it stays 0.
    Bytes lost = {2, 5, 0, 0, 2, 6, 0, 1};
    Image l{ReadBytes(Build(Rle8(2, 2, lost)), &code)};
    ASSERT_NE(l.h, nullptr);
    EXPECT_EQ(l.rows(), (Bytes{5, 5, 0, 0, 0, 0, 0, 0}));
    // End of bitmap early: the rows above stay 0.
    Image e{ReadBytes(Build(Rle8(1, 3, {1, 4, 0, 0, 0, 1})), &code)};
    ASSERT_NE(e.h, nullptr);
    EXPECT_EQ(e.rows(), (Bytes{4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // A stream that stops inside a row, inside a literal, inside a run.
    for (Bytes cut : {Bytes{2, 5, 0, 0}, Bytes{0, 5, 1, 2}, Bytes{3}, Bytes{0, 2, 1}}) {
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
    // Row 0: run of 3 of 0x12 (1,2,1), literal 3 nibbles 3,4,5 (2 bytes: even, no
    // pad), delta, run past the end. Row 1: literal 5 (3 bytes + pad), end of line.
    s.pixels = {3, 0x12, 0, 3, 0x34, 0x50, 0, 2, 1, 1, 9, 0x67, 0, 0, 0, 5, 0xAB, 0xCD, 0xE0, 0, 0, 0, 0, 1};
    uint16_t code;
    Image img{ReadBytes(Build(s), &code)};
    ASSERT_NE(img.h, nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(img.rows(), (Bytes{0x12, 0x13, 0x45, 0x60, 0xAB, 0xCD, 0xE0, 0}));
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
    for (uint32_t size : {108u, 124u, 64u, 0u}) {
        BmpSpec v = good;
        v.headerSize = size;
        cases.push_back({"header size", Build(v), codec::kBadFile});
    }
    BmpSpec v = good;
    v.compression = 3;
    cases.push_back({"bit fields", Build(v), codec::kBadFile});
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
