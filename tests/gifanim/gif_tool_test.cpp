// quellary-tool gif info / gif frame on a reference animation.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "codecs/common/codec_exports.h"
#include "platform/dib_layout.h"
#include "platform/files.h"
#include "tests/support/scratch.h"

CODEC_DECLARE_EXPORTS(TGA)

namespace fs = std::filesystem;

namespace {

const std::string kTool = QUELLARY_PROGRAM_DIR "/quellary-tool";
const std::string kAnim = QUELLARY_SOURCE_DIR "/tests/gifanim/fixtures/anim.gif";

// Runs the tool with arguments that need no quoting beyond single quotes.
scratch::CommandResult Tool(const std::string& args) { return scratch::RunCommand(kTool + " " + args + " 2>/dev/null"); }

}  // namespace

TEST(GifTool, InfoListsTheRecord) {
    scratch::CommandResult r = Tool("gif info '" + kAnim + "'");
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

TEST(GifTool, FramesAreWrittenThroughTheFormatTable) {
    const scratch::TempDir dir("quellary-giftool");
    const std::string out = dir.str("frame.tga");
    const std::string fixtures = QUELLARY_SOURCE_DIR "/tests/gifanim/fixtures/";
    // ImageMagick's reading of each frame, or its composition of the animation up to
    // it (-coalesce; what it leaves transparent is black here): RGBA, rows from the top.
    struct Case {
        std::string args;
        bool composed;
        int width, height;
        const char* dump;
        int frameInDump;
    } cases[] = {
        {"'" + kAnim + "' 3", false, 6, 5, "anim-3.rgba", 0},
        {"'" + fixtures + "optimizedplus.gif' 5", true, 40, 30, "optimizedplus-coalesced.rgba", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ASSERT_EQ(Tool("gif frame " + c.args + " '" + out + "'" + (c.composed ? " --composed" : "")).code, 0);
        MemHandle h = TGAReadGraphicFile(out.c_str());
        ASSERT_NE(h, nullptr);
        auto* bi = static_cast<const BitmapInfoHeader*>(MemLock(h));
        EXPECT_EQ(bi->biWidth, c.width);
        EXPECT_EQ(bi->biHeight, c.height);
        const size_t frameBytes = size_t(c.width) * c.height * 4;
        auto want = q::ReadFileBytes(fixtures + c.dump);
        ASSERT_TRUE(want && want->size() >= frameBytes * (c.frameInDump + 1));
        if (bi->biWidth == c.width && bi->biHeight == c.height && bi->biBitCount == 24) {
            const uint8_t* rows = reinterpret_cast<const uint8_t*>(bi) + 40;
            int wrong = 0;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    const uint8_t* p = rows + size_t(c.height - 1 - y) * DibStride(c.width, 24) + 3 * x;
                    const uint8_t* w = want->data() + frameBytes * c.frameInDump + (y * c.width + x) * 4;
                    wrong += !(p[2] == (w[3] ? w[0] : 0) && p[1] == (w[3] ? w[1] : 0) && p[0] == (w[3] ? w[2] : 0));
                }
            EXPECT_EQ(wrong, 0);
        } else {
            ADD_FAILURE() << "not a 24-bit image of " << c.width << " x " << c.height;
        }
        MemUnlock(h);
        MemFree(h);
    }
    struct Refused {
        std::string args;
        int code;
    } refused[] = {
        {"'" + kAnim + "' 4 '" + out + "'", 1},
        {"'" + kAnim + "' 4 '" + out + "' --composed", 1},
        {"'" + kAnim + "' x '" + out + "'", 2},
        {"'" + kAnim + "' 0 '" + dir.str("frame.xyz") + "'", 2},
        {"'" + kAnim + "' 0 '" + out + "' --merged", 2},
    };
    for (const Refused& r : refused) EXPECT_EQ(Tool("gif frame " + r.args).code, r.code) << r.args;
}
