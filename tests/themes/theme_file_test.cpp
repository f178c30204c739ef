// Theme files built byte by byte, loaded, saved and loaded again.
#include "imaging/dib.h"
#include "tests/themes/test_support.h"
#include "themes/material.h"
#include "themes/theme.h"

namespace {

using qt::DataFolderTest;

// A style block: face, justification, size, text, outline colour, outline,
// background colour, bold, italic, background.
std::vector<uint8_t> Style(const char* face, std::initializer_list<uint32_t> numbers) {
    std::vector<uint8_t> s(297, 0);
    std::memcpy(s.data(), face, std::strlen(face));
    size_t off = 261;
    for (uint32_t v : numbers) {
        qt::Put32(s, off, v);
        off += 4;
    }
    return s;
}

// A material block of `size` bytes: Tile kind with the given link, gradient fields set.
std::vector<uint8_t> MaterialBytes(size_t size, const std::string& tilePath = {}, uint32_t index = 0) {
    std::vector<uint8_t> m(size, 0);
    qt::Put32(m, 52, 0x05006117);
    qt::Put32(m, 56, 3);
    qt::Put32(m, 64, 0x112233);
    qt::Put32(m, 68, 0x445566);
    qt::Put32(m, 72, 0x778899);
    qt::Put32(m, 76, 3);
    qt::Put32(m, 80, uint32_t(-90));
    qt::Put32(m, 84, uint32_t(-25));
    qt::Put32(m, 88, 40);
    qt::Put32(m, 92, 0xDEADBEEF);  // a stale handle from another session
    std::memcpy(&m[380], tilePath.data(), tilePath.size());
    qt::Put32(m, 641, index);
    qt::Put32(m, 645, 0xCAFEF00D);
    return m;
}

struct ThemeFile {
    std::vector<uint8_t> header = std::vector<uint8_t>(1027, 0);
    std::vector<uint8_t> material = MaterialBytes(729);
    ThemeFile() {
        std::memcpy(header.data(), "KRYNPTHM", 8);
        qt::Put32(header, 8, 160);
        qt::Put32(header, 12, 1027);
        std::memcpy(&header[16], "Autumn.theme", 12);
        qt::Put32(header, 277, 0x12345678);
        qt::Put32(header, 281, 0x0000C0);
        qt::Put32(header, 285, 0x202020);
        qt::Put32(header, 289, 200);
        qt::Put32(header, 293, 3);
        auto obs = Style("Liberation Serif", {2, 24, 0xFFEEDD, 0x111111, 1, 0x222222, 1, 0, 1});
        auto date = Style("Arial", {0, 11, 0x00FF00, 0x333333, 0, 0x444444, 0, 1, 0});
        std::copy(obs.begin(), obs.end(), header.begin() + 305);
        std::copy(date.begin(), date.end(), header.begin() + 602);
        for (int i = 0; i < 128; ++i) header[899 + i] = uint8_t(i * 3 + 1);
    }
    std::vector<uint8_t> Bytes(int64_t offset = 1027, int64_t size = -1) {
        qt::Put32(header, 297, uint32_t(offset));
        qt::Put32(header, 301, uint32_t(size < 0 ? material.size() : size));
        std::vector<uint8_t> out = header;
        out.insert(out.end(), material.begin(), material.end());
        return out;
    }
};

class ThemeFiles : public DataFolderTest {};

TEST_F(ThemeFiles, LoadsEveryField) {
    ThemeFile tf;
    WriteFile(Themes("a.theme"), tf.Bytes());
    ThemeRecord t;
    ASSERT_TRUE(loadTheme(Themes("a.theme"), t));
    EXPECT_EQ(std::string(t.magic, 8), "KRYNPTHM");
    EXPECT_EQ(t.version, 160u);
    EXPECT_EQ(t.headerSize, 1027u);
    EXPECT_STREQ(t.name, "Autumn.theme");
    EXPECT_EQ(t.frameColour, 0x0000C0u);
    EXPECT_EQ(t.shadowColour, 0x202020u);
    EXPECT_EQ(t.shadowOpacity, 200);
    EXPECT_EQ(t.frameSize, 3);
    EXPECT_EQ(t.materialOffset, 1027u);
    EXPECT_EQ(t.materialSize, 729u);
    EXPECT_STREQ(t.observanceStyle.fontFace, "Liberation Serif");
    EXPECT_EQ(V(t.observanceStyle.justification), 2);
    EXPECT_EQ(V(t.observanceStyle.fontSize), 24);
    EXPECT_EQ(V(t.observanceStyle.textColour), 0xFFEEDDu);
    EXPECT_EQ(V(t.observanceStyle.outlineColour), 0x111111u);
    EXPECT_EQ(V(t.observanceStyle.outline), 1);
    EXPECT_EQ(V(t.observanceStyle.backgroundColour), 0x222222u);
    EXPECT_EQ(V(t.observanceStyle.bold), 1);
    EXPECT_EQ(V(t.observanceStyle.italic), 0);
    EXPECT_EQ(V(t.observanceStyle.background), 1);
    EXPECT_STREQ(t.dateStyle.fontFace, "Arial");
    EXPECT_EQ(V(t.dateStyle.fontSize), 11);
    EXPECT_EQ(V(t.dateStyle.italic), 1);
    EXPECT_EQ(t.reserved[5], 16);
    ASSERT_TRUE(t.material);
    {
        q::Locked<MaterialRecord> m(t.material);
        EXPECT_EQ(V(m->kind), kMaterialTile);
        EXPECT_EQ(V(m->simpleColour), 0x112233u);
        EXPECT_EQ(V(m->startColour), 0x445566u);
        EXPECT_EQ(V(m->endColour), 0x778899u);
        EXPECT_EQ(V(m->gradientType), kGradientConical);
        EXPECT_EQ(V(m->rotation), -90);
        EXPECT_EQ(V(m->centreX), -25);
        EXPECT_EQ(V(m->centreY), 40);
        // Run-time handles saved with the record are cleared.
        EXPECT_EQ(V(m->previewSlot), 0u);
        EXPECT_EQ(V(m->tile.imageSlot), 0u);
        EXPECT_EQ(V(m->preview), nullptr);
        EXPECT_EQ(V(m->tile.image), nullptr);  // empty tile path: nothing loaded
    }
    FreeTheme(t);
    EXPECT_EQ(t.material, nullptr);
}

TEST_F(ThemeFiles, SaveAndLoadKeepTheHeader) {
    ThemeFile tf;
    tf.material = MaterialBytes(740);  // a block larger than the record is kept whole
    auto original = tf.Bytes();
    qt::Put32(original, 297, 1027);
    WriteFile(Themes("a.theme"), original);
    ThemeRecord t;
    ASSERT_TRUE(loadTheme(Themes("a.theme"), t));
    ASSERT_TRUE(saveTheme(Themes("b.theme"), t));
    auto saved = ReadFile(Themes("b.theme"));
    ASSERT_EQ(saved.size(), 1027u + 740u);
    for (size_t i = 0; i < 1027; ++i) {
        bool runtime = (i >= 277 && i < 281) || (i >= 297 && i < 305);
        if (!runtime) {
            ASSERT_EQ(saved[i], original[i]) << "header byte " << i;
        }
    }
    EXPECT_EQ(qt::Get32(saved, 297), 1027u);
    EXPECT_EQ(qt::Get32(saved, 301), 740u);
    // The material comes back with its run-time slots zero.
    for (size_t i = 0; i < 740; ++i) {
        bool slot = (i >= 92 && i < 96) || (i >= 645 && i < 649);
        ASSERT_EQ(saved[1027 + i], slot ? 0 : original[1027 + i]) << "material byte " << i;
    }
    ThemeRecord again;
    ASSERT_TRUE(loadTheme(Themes("b.theme"), again));
    EXPECT_EQ(again.materialSize, 740u);
    FreeTheme(t);
    FreeTheme(again);
}

TEST_F(ThemeFiles, BadFilesAreUnreadable) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    {
        ThemeFile tf;
        auto b = tf.Bytes();
        b.resize(1026);
        cases.push_back({"short header", b});
    }
    {
        ThemeFile tf;
        auto b = tf.Bytes(1027, 729);
        b.resize(1027 + 728);
        cases.push_back({"short material", b});
    }
    {
        ThemeFile tf;
        cases.push_back({"materialSize lies", tf.Bytes(1027, 0x7FFFFFF0)});
    }
    {
        ThemeFile tf;
        cases.push_back({"materialOffset lies", tf.Bytes(0xFFFFFF00)});
    }
    {
        ThemeFile tf;
        tf.material.resize(728);
        cases.push_back({"material smaller than a record", tf.Bytes()});
    }
    cases.push_back({"empty", {}});
    for (const auto& c : cases) {
        WriteFile(Themes("bad.theme"), c.bytes);
        ThemeRecord t;
        EXPECT_FALSE(loadTheme(Themes("bad.theme"), t)) << c.what;
        EXPECT_EQ(t.material, nullptr) << c.what;
    }
    ThemeRecord t;
    EXPECT_FALSE(loadTheme(Themes("missing.theme"), t));
    // The magic is not checked.
    ThemeFile odd;
    odd.header[0] = 'X';
    WriteFile(Themes("odd.theme"), odd.Bytes());
    ASSERT_TRUE(loadTheme(Themes("odd.theme"), t));
    FreeTheme(t);
}

TEST_F(ThemeFiles, TileLinkLoadsItsImageOrNone) {
    auto tile = qt::Dib24(2, 2, [](int, int) { return 0x00FF00u; });
    WriteFile(Product("g.mtx"), qt::TileGroup({{"MTXi", tile}}));
    ThemeFile tf;
    tf.material = MaterialBytes(729, Product("g.mtx"), 0);
    WriteFile(Themes("t.theme"), tf.Bytes());
    ThemeRecord t;
    ASSERT_TRUE(loadTheme(Themes("t.theme"), t));
    EXPECT_NE(V(q::Locked<MaterialRecord>(t.material)->tile.image), nullptr);
    FreeTheme(t);
    // A missing or damaged group still loads the theme, without the image.
    for (std::vector<uint8_t> group : {std::vector<uint8_t>{}, std::vector<uint8_t>{'K', 'R'}}) {
        std::filesystem::remove(Product("g.mtx"));
        if (!group.empty()) WriteFile(Product("g.mtx"), group);
        ASSERT_TRUE(loadTheme(Themes("t.theme"), t));
        EXPECT_EQ(V(q::Locked<MaterialRecord>(t.material)->tile.image), nullptr);
        FreeTheme(t);
    }
}

TEST_F(ThemeFiles, BuiltInDefaultAndDefaultTheme) {
    ThemeRecord t;
    ASSERT_TRUE(makeDefaultTheme(t));  // no default.theme yet
    EXPECT_EQ(std::string(t.magic, 8), "KRYNPTHM");
    EXPECT_EQ(t.version, 160u);
    EXPECT_EQ(t.headerSize, 1027u);
    EXPECT_STREQ(t.name, "untitled.theme");
    EXPECT_EQ(t.frameColour, 0u);
    EXPECT_EQ(t.shadowColour, 0x808080u);
    EXPECT_EQ(t.shadowOpacity, 160);
    EXPECT_EQ(t.frameSize, 1);
    for (const TextStyle* s : {&t.observanceStyle, &t.dateStyle}) {
        EXPECT_STREQ(s->fontFace, "Arial");
        EXPECT_EQ(V(s->justification), 1);
        EXPECT_EQ(V(s->textColour), 0xFFFFFFu);
        EXPECT_EQ(V(s->outlineColour), 0x808080u);
        EXPECT_EQ(V(s->outline), 0);
        EXPECT_EQ(V(s->backgroundColour), 0x404040u);
        EXPECT_EQ(V(s->bold + s->italic + s->background), 0);
    }
    EXPECT_EQ(V(t.observanceStyle.fontSize), 15);
    EXPECT_EQ(V(t.dateStyle.fontSize), kDateFontSize);
    for (uint8_t b : t.reserved) ASSERT_EQ(b, 0);
    {
        q::Locked<MaterialRecord> m(t.material);
        EXPECT_EQ(V(m->kind), kMaterialSimple);
        EXPECT_EQ(V(m->simpleColour), 0x185641u);
    }
    // default.theme wins once it is there; current.theme wins over both.
    t.frameSize = 9;
    ASSERT_TRUE(saveTheme(Themes("default.theme"), t));
    ThemeRecord d;
    ASSERT_TRUE(makeDefaultTheme(d));
    EXPECT_EQ(d.frameSize, 9);
    t.frameSize = 4;
    ASSERT_TRUE(SaveCurrentTheme(t));
    ThemeRecord c;
    ASSERT_TRUE(LoadCurrentTheme(c));
    EXPECT_EQ(c.frameSize, 4);
    FreeTheme(t);
    FreeTheme(d);
    FreeTheme(c);
}

TEST_F(ThemeFiles, CopyHasItsOwnMaterial) {
    ThemeRecord t;
    ASSERT_TRUE(MakeBuiltInTheme(t));
    ThemeRecord c;
    ASSERT_TRUE(CopyTheme(t, c));
    EXPECT_NE(c.material, t.material);
    q::Locked<MaterialRecord>(c.material)->simpleColour = 1;
    EXPECT_EQ(V(q::Locked<MaterialRecord>(t.material)->simpleColour), 0x185641u);
    EXPECT_STREQ(c.name, t.name);
    FreeTheme(t);
    EXPECT_EQ(V(q::Locked<MaterialRecord>(c.material)->simpleColour), 1u);
    FreeTheme(c);
}

TEST_F(ThemeFiles, FailedSaveKeepsThePreviousFile) {
    ThemeRecord t;
    ASSERT_TRUE(MakeBuiltInTheme(t));
    ASSERT_TRUE(saveTheme(Themes("keep.theme"), t));
    auto before = ReadFile(Themes("keep.theme"));
    ThemeRecord broken = t;
    broken.material = nullptr;  // nothing to write
    EXPECT_FALSE(saveTheme(Themes("keep.theme"), broken));
    EXPECT_FALSE(saveTheme(Product("no/such/folder/x.theme"), t));
    EXPECT_EQ(ReadFile(Themes("keep.theme")), before);
    FreeTheme(t);
}

TEST_F(ThemeFiles, ListsThemeNames) {
    for (const char* n : {"b.theme", "A.THEME", ".hidden.theme", "c.txt"}) WriteFile(Themes(n), {1});
    auto names = ListThemeNames();
    EXPECT_EQ(names, (std::vector<std::string>{"A", "b"}));
}

}  // namespace
