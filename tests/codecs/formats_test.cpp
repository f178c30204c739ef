// The program's format table over the real codec libraries: lookup rules, files
// written by another program (reference pixels kept beside them), round trips,
// and what each library exports.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "imaging/dib.h"
#include "imaging/formats.h"
#include "platform/memblock.h"
#include "tests/codecs/test_files.h"

namespace {

using Bytes = std::vector<uint8_t>;

const std::string kFixtures = std::string(QUELLARY_SOURCE_DIR) + "/tests/codecs/fixtures/";

using codectest::ReadFile;
using codectest::TempPath;

struct Dib {
    DibHandle h;
    explicit Dib(DibHandle h) : h(h) {}
    ~Dib() { MemFree(h); }
};

// Top-down R, G, B bytes of any image.
Bytes RgbOf(DibHandle dib) {
    Dib t(DibToTrueColour(dib));
    Bytes out;
    q::Locked<BitmapInfoHeader> b(t.h);
    if (!b) return out;
    for (int y = 0; y < b->biHeight; ++y)
        for (int x = 0; x < b->biWidth; ++x) {
            int32_t v = GetDibPixel(b.get(), x, y);
            out.push_back(uint8_t(v));
            out.push_back(uint8_t(v >> 8));
            out.push_back(uint8_t(v >> 16));
        }
    return out;
}

int MaxDifference(const Bytes& a, const Bytes& b) {
    if (a.size() != b.size()) return 1000;
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

TEST(Formats, RowsAndLookup) {
    const char* order[] = {"jpg", "bmp", "gif", "pcx", "tga", "png"};
    char ext[8];
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ImageFormatExtension(i, ext), 6);
        EXPECT_STREQ(ext, order[i]);
    }
    EXPECT_EQ(ImageFormatExtension(6, ext), -1);
    EXPECT_EQ(ImageFormatExtension(-1, ext), -1);
    struct Case {
        const char* path;
        int row;
    } cases[] = {{"a.JPG", 0},       {"a.jpg", 0},          {"/x/y.Jpg", 0},   {"pic.jpeg", -1},
                 {"noext", -1},      {"dir.bmp/noext", -1}, {"x.tar.png", 5},  {"C.TGA", 4},
                 {"p.pcx", 3},       {"g.gif", 2},          {"", -1},          {".bmp", 1}};
    for (const Case& c : cases) EXPECT_EQ(ImageFormatOfPath(c.path), c.row) << c.path;
    EXPECT_EQ(ImageFormatOfPath(nullptr), -1);
    EXPECT_EQ(ReadImageFile("pic.jpeg"), nullptr);
    EXPECT_EQ(ReadImageFile("noext"), nullptr);
    EXPECT_EQ(ImageFileInformation("noext", nullptr, nullptr, nullptr, nullptr), 0);
}

struct Fixture {
    const char* file;
    int bits;      // depth we give it
    int tolerance; // JPEG decoders may round differently
};

TEST(Formats, FilesWrittenByAnotherProgramDecodeAsItDecodesThem) {
    const Fixture fixtures[] = {
        {"im_24.bmp", 24, 0}, {"im_8.bmp", 4, 0},     {"im_rle8.bmp", 8, 0},  {"im_rgb.png", 24, 0},
        {"im_pal.png", 8, 0}, {"im_grey.png", 24, 0}, {"im_alpha.png", 24, 1}, {"im.gif", 4, 0},
        {"im.jpg", 24, 3},    {"im_grey.jpg", 8, 3},
    };
    for (const Fixture& f : fixtures) {
        std::string path = kFixtures + f.file;
        uint16_t bits = 0;
        Dib img(ReadImageFile(path.c_str(), &bits));
        ASSERT_NE(img.h, nullptr) << f.file;
        EXPECT_EQ(bits, f.bits) << f.file;
        int32_t w = 0, h = 0;
        int b = 0;
        GetDibInfo(img.h, &w, &h, &b, nullptr);
        EXPECT_EQ(w, 13);
        EXPECT_EQ(h, 9);
        EXPECT_EQ(b, f.bits) << f.file;
        Bytes want = ReadFile(path + ".rgb");
        ASSERT_EQ(want.size(), size_t(13 * 9 * 3));
        EXPECT_LE(MaxDifference(RgbOf(img.h), want), f.tolerance) << f.file;

        int32_t iw = 0, ih = 0;
        uint16_t ib = 0;
        uint8_t pal[768];
        ASSERT_EQ(ImageFileInformation(path.c_str(), &iw, &ih, &ib, pal), 1) << f.file;
        EXPECT_EQ(iw, 13);
        EXPECT_EQ(ih, 9);
        EXPECT_EQ(ib, f.bits);
    }
}

// An image with every depth's worth of detail, for round trips.
DibHandle TestImage(int bits) {
    uint8_t pal[768];
    for (int i = 0; i < 768; ++i) pal[i] = uint8_t(i * 11 + 5);
    DibHandle h = CreateDib(21, 6, pal, bits);
    q::Locked<BitmapInfoHeader> b(h);
    int mask = bits >= 24 ? 0xFFFFFF : (1 << bits) - 1;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 21; ++x) SetDibPixel(b.get(), x, y, (x * 0x0A1B2C + y * 0x123457) & mask);
    return h;
}

TEST(Formats, LosslessRoundTrips) {
    struct Case {
        const char* ext;
        int bits;
        int readBits;
    } cases[] = {{"bmp", 1, 1}, {"bmp", 4, 4}, {"bmp", 8, 8}, {"bmp", 24, 24}, {"png", 1, 1}, {"png", 4, 4},
                 {"png", 8, 8}, {"png", 24, 24}, {"gif", 1, 1}, {"gif", 4, 4}, {"gif", 8, 8}};
    for (const Case& c : cases) {
        std::string path = TempPath(std::string("rt.") + c.ext);
        Dib src(TestImage(c.bits));
        ASSERT_EQ(WriteImageFile(path.c_str(), src.h), 1) << c.ext << c.bits;
        Dib back(ReadImageFile(path.c_str()));
        ASSERT_NE(back.h, nullptr) << c.ext << c.bits;
        int b = 0;
        GetDibInfo(back.h, nullptr, nullptr, &b, nullptr);
        EXPECT_EQ(b, c.readBits) << c.ext << c.bits;
        EXPECT_EQ(RgbOf(back.h), RgbOf(src.h)) << c.ext << c.bits;
        std::remove(path.c_str());
    }
}

TEST(Formats, TgaAndPcxRowsReachTheirLibraries) {
    // Those libraries are tested on their own; here only that each row reaches one.
    for (const char* ext : {"tga", "pcx"}) {
        std::string path = TempPath(std::string("bound.") + ext);
        Dib src(TestImage(24));
        ASSERT_EQ(WriteImageFile(path.c_str(), src.h), 1) << ext;
        Dib back(ReadImageFile(path.c_str()));
        ASSERT_NE(back.h, nullptr) << ext;
        int32_t w = 0, h = 0;
        GetDibInfo(back.h, &w, &h, nullptr, nullptr);
        EXPECT_EQ(w, 21);
        EXPECT_EQ(h, 6);
        std::remove(path.c_str());
    }
}

TEST(Formats, JpegWritesAndReadsCloseToTheSource) {
    std::string path = TempPath("rt.jpg");
    // Smooth colour survives a quality-90 JPEG closely.
    DibHandle h = CreateDib(32, 16, nullptr, 24);
    {
        q::Locked<BitmapInfoHeader> b(h);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) SetDibPixel(b.get(), x, y, (x * 8) | ((y * 16) << 8) | (128 << 16));
    }
    Dib src(h);
    ASSERT_EQ(WriteImageFile(path.c_str(), src.h), 1);
    Dib back(ReadImageFile(path.c_str()));
    ASSERT_NE(back.h, nullptr);
    EXPECT_LE(MaxDifference(RgbOf(back.h), RgbOf(src.h)), 12);
    // A grey-palette image becomes a grey JPEG and comes back 8-bit.
    Dib grey(DibToGrey(src.h));
    ASSERT_EQ(WriteImageFile(path.c_str(), grey.h), 1);
    uint16_t bits = 0;
    Dib gback(ReadImageFile(path.c_str(), &bits));
    ASSERT_NE(gback.h, nullptr);
    EXPECT_EQ(bits, 8);
    EXPECT_LE(MaxDifference(RgbOf(gback.h), RgbOf(grey.h)), 6);
    std::remove(path.c_str());
}

TEST(Formats, GifRefusesDeepImages) {
    std::string path = TempPath("deep.gif");
    Dib src(TestImage(24));
    EXPECT_EQ(WriteImageFile(path.c_str(), src.h), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Formats, BrokenFilesGiveNull) {
    // Every reader: truncated copies of a good file, and garbage, give null.
    for (const char* f : {"im_24.bmp", "im_rle8.bmp", "im_rgb.png", "im.gif", "im.jpg"}) {
        Bytes good = ReadFile(kFixtures + f);
        std::string ext = std::filesystem::path(f).extension().string();
        std::string path = TempPath("broken" + ext);
        for (size_t cut : {size_t(0), size_t(5), good.size() / 2, good.size() - 3}) {
            FILE* out = std::fopen(path.c_str(), "wb");
            std::fwrite(good.data(), 1, cut, out);
            std::fclose(out);
            Dib img(ReadImageFile(path.c_str()));
            EXPECT_EQ(img.h, nullptr) << f << " cut at " << cut;
        }
        std::remove(path.c_str());
        EXPECT_EQ(ReadImageFile(TempPath(std::string("missing") + ext).c_str()), nullptr);
    }
}

TEST(Formats, ANamedPipeIsRefusedAtOnce) {
    // Opening a pipe that nobody writes would wait for ever; every reader must
    // refuse it without waiting. Should one hang, opening the writing end frees it.
    for (const char* ext : {"jpg", "bmp", "gif", "pcx", "tga", "png"}) {
        std::string path = TempPath(std::string("pipe.") + ext);
        std::remove(path.c_str());
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        auto read = std::async(std::launch::async, [&] {
            Dib img(ReadImageFile(path.c_str()));
            return img.h == nullptr && ImageFileInformation(path.c_str(), nullptr, nullptr, nullptr, nullptr) == 0;
        });
        if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << ext << ": the reader waits on the pipe";
            for (int i = 0; i < 200 && read.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready; ++i)
                ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
        }
        EXPECT_TRUE(read.get()) << ext;
        std::remove(path.c_str());
    }
}

TEST(Formats, WrittenFilesOpenInAnotherProgram) {
    if (std::system("command -v convert > /dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick not installed";
    for (const char* ext : {"bmp", "png", "gif", "jpg"}) {
        std::string path = TempPath(std::string("im.") + ext);
        std::string raw = TempPath("im.rgb");
        Dib src(TestImage(ext == std::string("gif") ? 8 : 24));
        ASSERT_EQ(WriteImageFile(path.c_str(), src.h), 1) << ext;
        std::string cmd = "convert '" + path + "' -depth 8 rgb:'" + raw + "' 2>/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << ext;
        int tolerance = ext == std::string("jpg") ? 255 : 0;  // only that it opens, for JPEG
        EXPECT_LE(MaxDifference(ReadFile(raw), RgbOf(src.h)), tolerance) << ext;
        std::remove(path.c_str());
        std::remove(raw.c_str());
    }
}

TEST(Formats, EachLibraryExportsExactlyItsFiveFunctions) {
    if (std::system("command -v nm > /dev/null 2>&1") != 0) GTEST_SKIP() << "nm not installed";
    for (const char* p : {"BMP", "JPG", "GIF", "PNG"}) {
        std::string lower = p;
        for (char& c : lower) c = char(std::tolower(c));
        std::string lib = std::string(QUELLARY_PROGRAM_DIR) + "/libzelm" + lower + "32.so";
        std::string list = TempPath("nm.txt");
        std::string cmd = "nm -D --defined-only '" + lib + "' | awk '{print $3}' | sort > '" + list + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << lib;
        Bytes got = ReadFile(list);
        std::string want;
        for (const char* f : {"GetFileExtension", "GetFileInformation", "GetLibraryVersion", "ReadGraphicFile",
                              "WriteGraphicFile"})
            want += std::string(p) + f + "\n";
        EXPECT_EQ(std::string(got.begin(), got.end()), want) << lib;
        std::remove(list.c_str());
    }
}

}  // namespace
