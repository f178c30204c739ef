// The themes and the primary tile group a new user is given.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "imaging/dib.h"
#include "tests/themes/test_support.h"
#include "themes/material.h"
#include "themes/theme.h"
#include "themes/tilegroup.h"

namespace {

const std::string kDefaults = std::string(QUELLARY_PROGRAM_DIR) + "/defaults/";

class DefaultThemes : public qt::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The user's primary group, as start-up seeds it.
        std::filesystem::copy_file(kDefaults + "quellary.mtx", Product("quellary.mtx"));
    }
};

TEST_F(DefaultThemes, PrimaryTileGroupIsDeliveredAndWhole) {
    auto file = ReadFile(kDefaults + "quellary.mtx");
    ASSERT_GE(file.size(), 1082u);
    EXPECT_EQ(qt::Get32(file, 822), 0u);  // not modifiable
    TileGroupContents group;
    ASSERT_EQ(ReadTileGroup(kDefaults + "quellary.mtx", group), 1);
    EXPECT_EQ(group.modifiable, 0);
    ASSERT_GE(group.tiles.size(), 5u);
    for (auto& t : group.tiles) {
        ASSERT_TRUE(IsUsableTile(t.get()));
        int bits = 0;
        GetDibInfo(t.get(), nullptr, nullptr, &bits, nullptr);
        EXPECT_EQ(bits, 24);
    }
}

TEST_F(DefaultThemes, EveryThemeLoadsAndRenders) {
    std::vector<std::string> names = {"default", "Simple", "Gradient Linear", "Gradient Elliptical",
                                      "Gradient Rectangular", "Gradient Conical", "Tile", "High Contrast"};
    std::set<std::pair<int, int>> kinds;
    for (const auto& n : names) {
        ThemeRecord t;
        ASSERT_TRUE(loadTheme(kDefaults + "Themes/" + n + ".theme", t)) << n;
        EXPECT_EQ(std::string(t.name), n + ".theme");
        EXPECT_EQ(t.materialSize, 729u);
        {
            q::Locked<MaterialRecord> m(t.material);
            EXPECT_EQ(V(m->tag), kMaterialTag);
            EXPECT_EQ(V(m->tile.path[0]), 0) << n << ": a build machine's path";
            kinds.insert({m->kind, m->kind == kMaterialGradient ? m->gradientType : -1});
        }
        q::Block img(renderMaterial(t.material, 76, 57));
        EXPECT_TRUE(img) << n;
        FreeTheme(t);
    }
    // Simple, the four gradients and a tile.
    for (std::pair<int, int> k : {std::pair{0, -1}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {3, -1}})
        EXPECT_TRUE(kinds.count(k)) << k.first << "/" << k.second;
}

}  // namespace

namespace {

double Luminance(uint32_t c) {
    auto channel = [](double v) { v /= 255.0; return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) + 0.0722 * channel((c >> 16) & 0xFF);
}

double Contrast(uint32_t a, uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(DefaultThemes, HighContrastIsPlainBlackWithTextAtSevenToOne) {
    ThemeRecord t;
    ASSERT_TRUE(loadTheme(kDefaults + "Themes/High Contrast.theme", t));
    uint32_t ground = 0;
    {
        q::Locked<MaterialRecord> m(t.material);
        EXPECT_EQ(V(m->kind), kMaterialSimple) << "no texture behind the letters";
        ground = V(m->simpleColour);
    }
    EXPECT_EQ(ground, 0x000000u);
    EXPECT_GE(Contrast(V(t.observanceStyle.textColour), ground), 7.0);
    EXPECT_GE(Contrast(V(t.dateStyle.textColour), ground), 7.0);
    EXPECT_NE(V(t.observanceStyle.textColour), V(t.dateStyle.textColour)) << "white and yellow";
    FreeTheme(t);
}

}  // namespace
