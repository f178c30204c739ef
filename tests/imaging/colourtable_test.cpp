// Colour tables and the open dialogs' preview information, without a display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "imaging/colourtable.h"
#include "imaging/colourwords.h"
#include "imaging/imagepreview.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        char tmpl[] = "/tmp/quellary-colours-XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

}  // namespace

TEST(ColourTable, LineRules) {
    struct Case {
        const char* line;
        bool parses;
        const char* name;
        uint32_t colour;
    } cases[] = {
        {"Sky Blue=135,206,235", true, "Sky Blue", Rgb(135, 206, 235)},
        {"Odd = 1,,2,3", true, "Odd ", Rgb(1, 2, 3)},
        {"Odd=1;2;3", false, "", 0},
        {"Big=300,0,0", true, "Big", Rgb(44, 0, 0)},
        {"No equals sign 1,2,3", false, "", 0},
        {"=1,2,3", false, "", 0},
        {"Spaced== \b 7, 8 ,9", true, "Spaced", Rgb(7, 8, 9)},
        {"One comma=1,2", false, "", 0},
        {"Negative=-1,0,0", true, "Negative", Rgb(255, 0, 0)},
        {"Text=red,green,blue", true, "Text", 0},
    };
    for (const Case& c : cases) {
        q::NamedColour e;
        EXPECT_EQ(q::ParseColourLine(c.line, e), c.parses) << c.line;
        if (!c.parses) continue;
        EXPECT_EQ(e.name, c.name) << c.line;
        EXPECT_EQ(e.colour, c.colour) << c.line;
    }
    // 10^23 modulo 256 is 0: the digits are taken modulo 256 as they come.
    q::NamedColour huge;
    ASSERT_TRUE(q::ParseColourLine("Huge=100000000000000000000001,0,0", huge));
    EXPECT_EQ(huge.colour, 1u);
}

TEST(ColourTable, DamagedFilesLoadTheLinesThatParse) {
    static const char kWithNul[] = "Red=255,0,0\n\x01\xff\0Zero=1,2,3\nNul\0=1,2,3\nBlue=0,0,255\n";
    const std::string longName(600, 'x');
    struct Case {
        std::string bytes;
        std::vector<std::string> names;
    } cases[] = {
        {"Red=255,0,0\r\nGreen=0,128,0\r\n", {"Red", "Green"}},
        {"Red=255,0,0\nGreen=0,128,0", {"Red", "Green"}},  // no line end at the end
        {"Red=255,0,0\rjunk\nBlue=0,0,255\n", {"Red", "Blue"}},
        {std::string(kWithNul, sizeof kWithNul - 1), {"Red", "Blue"}},
        // A line longer than a read goes on as the next line: only its tail parses.
        {"Red=255,0,0\n" + longName + "=1,2,3\nBlue=0,0,255\n", {"Red", std::string(600 - 2 * 259, 'x'), "Blue"}},
        {std::string(5000, '\xAA'), {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const q::NamedColour& e : q::ParseColourTable(Bytes(c.bytes))) names.push_back(e.name);
        EXPECT_EQ(names, c.names);
    }
}

TEST(ColourTable, LoadSortsSaveWritesEveryEntry) {
    TempDir dir;
    Write(dir / "T.CCL", "beta=1,2,3\nAlpha=4,5,6\ngamma=7,8,9\n");
    std::vector<q::NamedColour> list = {{"stale", 1}};
    ASSERT_TRUE(q::LoadColourTable(dir / "T.CCL", list));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "Alpha");
    EXPECT_EQ(list[1].name, "beta");
    EXPECT_EQ(list[2].name, "gamma");
    EXPECT_FALSE(q::LoadColourTable(dir / "missing.CCL", list));
    EXPECT_TRUE(list.empty());

    Write(dir / "T.CCL.bak", "old");
    const std::vector<q::NamedColour> saved = {{"Sky Blue", Rgb(135, 206, 235)}, {"Black", 0}};
    ASSERT_TRUE(q::SaveColourTable(dir / "T.CCL", saved));
    EXPECT_EQ(Read(dir / "T.CCL"), "Sky Blue=135,206,235\r\nBlack=0,0,0\r\n");
    EXPECT_FALSE(fs::exists(dir / "T.CCL.bak"));
    // A save that cannot be made leaves the table as it was.
    fs::create_directory(dir / "T2.CCL");
    EXPECT_FALSE(q::SaveColourTable(dir / "T2.CCL", saved));
    EXPECT_EQ(Read(dir / "T.CCL"), "Sky Blue=135,206,235\r\nBlack=0,0,0\r\n");
}

TEST(ColourTable, UserCopyFirstChangesGoToTheUser) {
    TempDir user, program;
    Write(program / "QUELLARY3.CCL", "Red=255,0,0\n");
    Write(program / "Earth.ccl", "Clay=1,2,3\n");
    Write(user / "earth.CCL", "Clay=9,9,9\n");
    EXPECT_EQ(q::ResolveColourTable(user.path, program.path, "QUELLARY3.CCL"), program / "QUELLARY3.CCL");
    EXPECT_EQ(q::ResolveColourTable(user.path, program.path, "Earth.CCL"), user / "earth.CCL");
    EXPECT_EQ(q::ResolveColourTable(user.path, program.path, "../QUELLARY3.CCL"), "");
    EXPECT_EQ(q::ResolveColourTable(user.path, program.path, "None.CCL"), "");

    // The program folder is never written: the change lands in the user's copy.
    fs::permissions(program.path, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string target = q::ColourTableSavePath(user.path, "QUELLARY3.CCL");
    EXPECT_EQ(target, user / "QUELLARY3.CCL");
    ASSERT_TRUE(q::SaveColourTable(target, {{"Red", Rgb(255, 0, 0)}, {"Navy", Rgb(0, 0, 128)}}));
    fs::permissions(program.path, fs::perms::owner_all);
    EXPECT_EQ(Read(program / "QUELLARY3.CCL"), "Red=255,0,0\n");
    EXPECT_EQ(q::ResolveColourTable(user.path, program.path, "QUELLARY3.CCL"), target);
    EXPECT_EQ(q::ColourTableSavePath(user.path, "EARTH.CCL"), user / "earth.CCL");
    EXPECT_EQ(q::ColourTableSavePath(user.path, "a/b.CCL"), "");

    EXPECT_EQ(q::ListColourTables(user.path, program.path), (std::vector<std::string>{"earth", "QUELLARY3"}));
}

TEST(ColourTable, NamesColoursAndCaptions) {
    const std::vector<q::NamedColour> list = {{"Black", 0}, {"Navy", Rgb(0, 0, 128)}, {"Also navy", Rgb(0, 0, 128)}};
    EXPECT_EQ(q::FindColourEntry(list, Rgb(0, 0, 128)), 1);
    EXPECT_EQ(q::FindColourEntry(list, Rgb(1, 0, 128)), -1);
    EXPECT_FALSE(q::IsUsableColourName("ab"));
    EXPECT_TRUE(q::IsUsableColourName("abc"));
    EXPECT_TRUE(q::IsUsableColourName(std::string(64, 'a')));
    EXPECT_FALSE(q::IsUsableColourName(std::string(65, 'a')));
    // (R x 30) / 100 + (G x 59) / 100 + (B x 11) / 100 below 129 gives white.
    EXPECT_TRUE(q::CaptionInWhite(0));
    EXPECT_FALSE(q::CaptionInWhite(0xFFFFFF));
    EXPECT_TRUE(q::CaptionInWhite(Rgb(128, 128, 128)));   // 38 + 75 + 14 = 127
    EXPECT_FALSE(q::CaptionInWhite(Rgb(130, 130, 130)));  // 39 + 76 + 14 = 129
}

// ---- preview information ----------------------------------------------------------------

namespace {

// A BMP file of `bits` (1, 8 or 24), `w` x `h`, built byte by byte.
std::string Bmp(int w, int h, int bits) {
    const int colours = bits <= 8 ? 1 << bits : 0;
    const int stride = (w * bits + 31) / 32 * 4;
    const int offset = 14 + 40 + 4 * colours;
    const int size = offset + stride * h;
    std::string f(size_t(size), '\0');
    auto put = [&](int at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) f[size_t(at + i)] = char(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put(2, uint32_t(size), 4);
    put(10, uint32_t(offset), 4);
    put(14, 40, 4);
    put(18, uint32_t(w), 4);
    put(22, uint32_t(h), 4);
    put(26, 1, 2);
    put(28, uint32_t(bits), 2);
    put(34, uint32_t(stride * h), 4);
    put(46, uint32_t(colours), 4);
    for (int i = 0; i < colours; ++i) put(54 + 4 * i, i == 1 ? 0xFFFFFF : 0, 4);
    return f;
}

}  // namespace

TEST(ImagePreview, InformationOfEachDepth) {
    TempDir dir;
    struct Case {
        int bits;
        const char* info;
    } cases[] = {
        {24, "Width: 12\nDepth: 7\nColors: 16,777,216"},
        {8, "Width: 12\nDepth: 7\nColors: 256"},
        {1, "Width: 12\nDepth: 7\nColors: 2"},
    };
    for (const Case& c : cases) {
        const std::string path = dir / ("d" + std::to_string(c.bits) + ".bmp");
        Write(path, Bmp(12, 7, c.bits));
        q::ImagePreview preview;
        EXPECT_TRUE(preview.load(path)) << c.bits;
        EXPECT_EQ(preview.info(), c.info);
        EXPECT_NE(preview.image(), nullptr);
    }
    // What no codec reads gives nothing: damaged, truncated, or an extension of no codec.
    Write(dir / "junk.bmp", std::string(300, '\x42'));
    Write(dir / "cut.bmp", Bmp(12, 7, 24).substr(0, 60));
    Write(dir / "right.jpeg", Bmp(12, 7, 24));
    for (const char* name : {"junk.bmp", "cut.bmp", "right.jpeg", "missing.bmp"}) {
        q::ImagePreview preview;
        ASSERT_TRUE(preview.load(dir / "d24.bmp"));
        EXPECT_FALSE(preview.load(dir / name)) << name;
        EXPECT_EQ(preview.info(), "") << name;
        EXPECT_EQ(preview.image(), nullptr) << name;
    }
}

TEST(ImagePreview, FilesOfOtherTools) {
    // Made with ImageMagick: 13 x 9 each.
    const std::pair<const char*, const char*> files[] = {
        {"im_24.bmp", "16,777,216"}, {"im_rle8.bmp", "256"}, {"im_8.bmp", "16"}, {"im_pal.png", "256"},
        {"im.gif", "16"},          {"im.jpg", "16,777,216"},
    };
    for (auto [name, colours] : files) {
        q::ImagePreview preview;
        EXPECT_TRUE(preview.load(std::string(QUELLARY_SOURCE_DIR "/tests/codecs/fixtures/") + name)) << name;
        EXPECT_EQ(preview.info(), std::string("Width: 13\nDepth: 9\nColors: ") + colours) << name;
    }
}

TEST(ImagePreview, ThousandsAndFit) {
    const std::pair<uint64_t, const char*> numbers[] = {
        {0, "0"}, {2, "2"}, {256, "256"}, {1000, "1,000"}, {65536, "65,536"}, {16777216, "16,777,216"},
        {4294967296ull, "4,294,967,296"}};
    for (auto [n, text] : numbers) EXPECT_EQ(q::FormatThousands(n), text);
    EXPECT_EQ(q::PreviewPercent(140, 120, 10, 10), 1200);
    EXPECT_EQ(q::PreviewPercent(140, 120, 1400, 600), 10);
    EXPECT_EQ(q::PreviewPercent(140, 120, 0, 10), 0);
}

TEST(ColourWords, NearestNameAndExactValue) {
    const struct {
        uint32_t colour;  // red in the low byte
        const char* words;
    } cases[] = {
        {0x4F4F2F, "dark slate grey, #2F4F4F"},
        {0x000000, "black, #000000"},
        {0xFFFFFF, "white, #FFFFFF"},
        {0x0000FE, "red, #FE0000"},
        {0x00FFFF, "yellow, #FFFF00"},
        {0x3A6EA5, "sienna, #A56E3A"},  // near enough to sienna, and the exact value beside it
    };
    for (const auto& c : cases) EXPECT_EQ(q::ColourInWords(c.colour), c.words);
}
