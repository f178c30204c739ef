// quellary-tool image: the four information lines and conversion failures with
// the library's text.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/codecs/test_files.h"

namespace {

const std::string kTool = std::string(QUELLARY_PROGRAM_DIR) + "/quellary-tool";
const std::string kFixtures = std::string(QUELLARY_SOURCE_DIR) + "/tests/codecs/fixtures/";

struct Result {
    int status;
    std::string out;
};

// Runs the tool with stderr joined to stdout; arguments are quoted as they are.
Result RunTool(const std::string& args) {
    Result r{-1, {}};
    FILE* p = popen((kTool + " " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), int(buf.size()), p)) r.out += buf.data();
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string Temp(const std::string& name) { return codectest::TempPath(name); }

TEST(ImageTool, InfoPrintsFourLines) {
    Result r = RunTool("image info '" + kFixtures + "im_pal.png'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "width 13\nheight 9\nbits 8\ncolours 256\n");
    r = RunTool("image info '" + kFixtures + "im.jpg'");
    EXPECT_EQ(r.out, "width 13\nheight 9\nbits 24\ncolours 0\n");
}

TEST(ImageTool, ConvertAndItsFailures) {
    std::string bmp = Temp("out.bmp");
    Result r = RunTool("image convert '" + kFixtures + "im.jpg' '" + bmp + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(RunTool("image info '" + bmp + "'").out, "width 13\nheight 9\nbits 24\ncolours 0\n");

    std::string gif = Temp("out.gif");
    r = RunTool("image convert '" + bmp + "' '" + gif + "'");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("Too many bits for the destination"), std::string::npos) << r.out;
    EXPECT_NE(access(gif.c_str(), F_OK), 0);

    std::string shortFile = Temp("short.bmp");
    FILE* f = std::fopen(shortFile.c_str(), "wb");
    std::fwrite("BM\0\0\0\0\0\0\0\0\0\0\0\0(\0\0\0", 1, 18, f);
    std::fclose(f);
    r = RunTool("image info '" + shortFile + "'");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("Error reading the file"), std::string::npos) << r.out;
    r = RunTool("image convert '" + Temp("missing.png") + "' '" + bmp + "'");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("Error opening the file"), std::string::npos) << r.out;
    r = RunTool("image convert '" + bmp + "' '" + Temp("out.jpeg") + "'");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(RunTool("image").status, 0);
    std::remove(bmp.c_str());
    std::remove(shortFile.c_str());
}

// A BMP with a 124-byte header whose pixels are a JPEG: a kind of file BMP
// allows and our library does not read.
std::string JpegInsideBmp() {
    std::string b = "BM" + std::string("\x92\0\0\0\0\0\0\0\x8A\0\0\0", 12);
    std::string h(124, '\0');
    h[0] = 124;
    h[4] = 1;   // width
    h[8] = 1;   // height
    h[12] = 1;  // planes; bit count 0
    h[16] = 4;  // compression: JPEG
    return b + h + std::string("\xFF\xD8\xFF\xD9", 4);
}

TEST(ImageTool, FailuresGiveTheirLibrarysText) {
    // An 18-byte TGA header of image type 32, a PCX whose manufacturer byte is 5,
    // a JPEG inside a BMP.
    struct Case {
        const char* name;
        std::string bytes;
        const char* text;
    } cases[] = {
        {"bad.tga", std::string("\0\0\x20", 3) + std::string(15, '\0'), "Corrupted or badly formed file"},
        {"bad.pcx", std::string("\x05", 1) + std::string(127, '\0'), "Error opening the file"},
        {"jpeg.bmp", JpegInsideBmp(), "Unsupported function"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Temp(c.name);
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
        std::fclose(f);
        Result r = RunTool("image info '" + path + "'");
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.out.find(c.text), std::string::npos) << r.out;
        std::remove(path.c_str());
    }
}

}  // namespace
