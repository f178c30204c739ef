// quellary-tool gif info / gif frame on a reference animation.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "codecs/common/codec_exports.h"
#include "platform/dib_layout.h"
#include "platform/files.h"

CODEC_DECLARE_EXPORTS(TGA)

namespace fs = std::filesystem;

namespace {

const std::string kTool = QUELLARY_PROGRAM_DIR "/quellary-tool";
const std::string kAnim = QUELLARY_SOURCE_DIR "/tests/gifanim/fixtures/anim.gif";

struct Result {
    int code = -1;
    std::string out;
};

// Runs the tool with arguments that need no quoting beyond single quotes.
Result Tool(const std::string& args) {
    Result r;
    FILE* p = ::popen((kTool + " " + args + " 2>/dev/null").c_str(), "r");
    if (!p) return r;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

TEST(GifTool, InfoListsTheRecord) {
    Result r = Tool("gif info '" + kAnim + "'");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out,
              "screen 24 16 loop 2 frames 4\n"
              "frame 0 left 0 top 0 width 24 height 16 delay 70 disposal 0 transparent none\n"
              "frame 1 left 5 top 4 width 10 height 7 delay 200 disposal 1 transparent 000000\n"
              "frame 2 left 9 top 6 width 13 height 9 delay 0 disposal 2 transparent none\n"
              "frame 3 left 1 top 1 width 6 height 5 delay 1500 disposal 0 transparent none\n");
    EXPECT_EQ(Tool("gif info /nonexistent.gif").code, 1);
    EXPECT_EQ(Tool("gif info").code, 2);
}

TEST(GifTool, FrameIsWrittenThroughTheFormatTable) {
    char tmpl[] = "/tmp/quellary-giftool-XXXXXX";
    fs::path dir = ::mkdtemp(tmpl);
    const std::string out = (dir / "frame.tga").string();
    ASSERT_EQ(Tool("gif frame '" + kAnim + "' 3 '" + out + "'").code, 0);
    MemHandle h = TGAReadGraphicFile(out.c_str());
    ASSERT_NE(h, nullptr);
    auto* bi = static_cast<const BitmapInfoHeader*>(MemLock(h));
    EXPECT_EQ(bi->biWidth, 6);
    EXPECT_EQ(bi->biHeight, 5);
    ASSERT_EQ(bi->biBitCount, 24);
    // ImageMagick's reading of the frame, rows from the top, RGBA.
    auto want = q::ReadFileBytes(QUELLARY_SOURCE_DIR "/tests/gifanim/fixtures/anim-3.rgba");
    ASSERT_TRUE(want && want->size() == 6 * 5 * 4);
    const uint8_t* rows = reinterpret_cast<const uint8_t*>(bi) + 40;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const uint8_t* p = rows + size_t(4 - y) * DibStride(6, 24) + 3 * x;
            const uint8_t* w = want->data() + (y * 6 + x) * 4;
            EXPECT_TRUE(p[2] == w[0] && p[1] == w[1] && p[0] == w[2]) << x << "," << y;
        }
    MemUnlock(h);
    MemFree(h);
    EXPECT_EQ(Tool("gif frame '" + kAnim + "' 4 '" + out + "'").code, 1);
    EXPECT_EQ(Tool("gif frame '" + kAnim + "' x '" + out + "'").code, 2);
    EXPECT_EQ(Tool("gif frame '" + kAnim + "' 0 '" + (dir / "frame.xyz").string() + "'").code, 2);
    fs::remove_all(dir);
}

TEST(GifTool, ComposedFrameIsTheScreenAsPlayed) {
    char tmpl[] = "/tmp/quellary-giftool-XXXXXX";
    fs::path dir = ::mkdtemp(tmpl);
    const std::string out = (dir / "frame.tga").string();
    const std::string file = QUELLARY_SOURCE_DIR "/tests/gifanim/fixtures/optimizedplus.gif";
    ASSERT_EQ(Tool("gif frame '" + file + "' 5 '" + out + "' --composed").code, 0);
    MemHandle h = TGAReadGraphicFile(out.c_str());
    ASSERT_NE(h, nullptr);
    auto* bi = static_cast<const BitmapInfoHeader*>(MemLock(h));
    ASSERT_EQ(bi->biWidth, 40);
    ASSERT_EQ(bi->biHeight, 30);
    ASSERT_EQ(bi->biBitCount, 24);
    // ImageMagick's composition of frame 5; what it leaves transparent is black here.
    auto want = q::ReadFileBytes(QUELLARY_SOURCE_DIR "/tests/gifanim/fixtures/optimizedplus-coalesced.rgba");
    ASSERT_TRUE(want && want->size() == 9 * 40 * 30 * 4);
    const uint8_t* rows = reinterpret_cast<const uint8_t*>(bi) + 40;
    int wrong = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const uint8_t* p = rows + size_t(29 - y) * DibStride(40, 24) + 3 * x;
            const uint8_t* w = want->data() + ((5 * 30 + y) * 40 + x) * 4;
            const uint8_t r = w[3] ? w[0] : 0, g = w[3] ? w[1] : 0, b = w[3] ? w[2] : 0;
            wrong += !(p[2] == r && p[1] == g && p[0] == b);
        }
    EXPECT_EQ(wrong, 0);
    MemUnlock(h);
    MemFree(h);
    EXPECT_EQ(Tool("gif frame '" + file + "' 9 '" + out + "' --composed").code, 1);
    EXPECT_EQ(Tool("gif frame '" + file + "' 0 '" + out + "' --merged").code, 2);
    fs::remove_all(dir);
}
