// Random themes: the list file's reading rules, the pick at start and the
// selector's data; and the transfer curves' geometry and colour rules.
#include <string>
#include <vector>

#include "config/settings.h"
#include "tests/themes/test_support.h"
#include "themes/random_themes.h"
#include "themes/transfer_curve.h"

namespace {

class RandomThemes : public qt::DataFolderTest {
protected:
    void Theme(const std::string& name, const std::string& bytes) {
        WriteFile(Themes(name + ".theme"), std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    void List(const std::string& text) {
        WriteFile(Product("RandomThemes.txt"), std::vector<uint8_t>(text.begin(), text.end()));
    }
    std::string Current() {
        auto b = ReadFile(Themes("current.theme"));
        return std::string(b.begin(), b.end());
    }
};

TEST_F(RandomThemes, ListReadingRules) {
    const std::string longName(300, 'x');
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
    } cases[] = {
        {"leading blanks and controls go", "  Blue\r\n\t\x01Green\n", {"Blue", "Green"}},
        {"last line without line end", "Red", {"Red"}},
        {"a carriage return ends a name", "One\rTwo\n", {"One"}},
        {"blank lines give no name", "\n\n   \nA\n", {"A"}},
        {"trailing blanks stay", "Sea \n", {"Sea "}},
        {"a long line comes in pieces of 259", longName + "\n", {std::string(259, 'x'), std::string(41, 'x')}},
    };
    for (const auto& c : cases) {
        List(c.text);
        EXPECT_EQ(ReadRandomThemeList(Product("RandomThemes.txt")), c.names) << c.what;
    }
    EXPECT_TRUE(ReadRandomThemeList(Product("none.txt")).empty());
}

TEST_F(RandomThemes, OneListedExistingThemeIsPickedOnEveryStart) {
    Config().RandomTheme = 1;
    Theme("current", "old");
    Theme("Ocean", "ocean theme");
    // Leading spaces name the theme without them; a deleted theme, a name leaving
    // the folder and a wrong case of the list line are never picked.
    List("   Ocean\nGone\n../Themes/Ocean\nOcean/x\n");
    for (uint32_t draw : {0u, 1u, 7u, 123456789u}) {
        Theme("current", "old");
        EXPECT_EQ(PickRandomTheme([draw] { return draw; }), "Ocean");
        EXPECT_EQ(Current(), "ocean theme");
    }
    // Several themes: the draw chooses among the existing ones in list order.
    Theme("Sand", "sand theme");
    List("Ocean\nGone\nSand\n");
    EXPECT_EQ(PickRandomTheme([] { return 3u; }), "Sand");
    EXPECT_EQ(Current(), "sand theme");
    EXPECT_FALSE(PickRandomTheme().empty());  // the clock-seeded draw picks one too
}

TEST_F(RandomThemes, AHugeListIsCutAndSaid) {
    // Two million one-letter names: cut at the limit, the one real theme after the
    // cut never looked for, and the Themes folder read once, not once a name.
    Config().RandomTheme = 1;
    Theme("current", "old");
    Theme("Z", "z theme");
    Theme("a", "a theme");
    std::string text;
    for (int i = 0; i < 2000000; ++i) text += "a\n";
    List(text + "Z\n");
    bool cut = false;
    const std::vector<std::string> names = ReadRandomThemeList(Product("RandomThemes.txt"), &cut);
    EXPECT_TRUE(cut);
    EXPECT_EQ(names.size(), kRandomThemeLimit);
    cut = false;
    EXPECT_EQ(PickRandomTheme([] { return 5u; }, &cut), "a");
    EXPECT_TRUE(cut);
    List("a\nZ\n");
    EXPECT_EQ(PickRandomTheme([] { return 1u; }, &cut), "Z");
    EXPECT_FALSE(cut);
}

TEST_F(RandomThemes, NothingHappensWithoutTheOptionOrWithoutPickableNames) {
    Theme("current", "old");
    Theme("Ocean", "ocean theme");
    List("Ocean\n");
    Config().RandomTheme = 0;
    EXPECT_EQ(PickRandomTheme(), "");
    Config().RandomTheme = 1;
    for (const char* list : {"", "Gone\n", "\n\n"}) {
        List(list);
        EXPECT_EQ(PickRandomTheme(), "") << list;
    }
    std::filesystem::remove(Product("RandomThemes.txt"));
    EXPECT_EQ(PickRandomTheme(), "");
    EXPECT_EQ(Current(), "old");
}

TEST_F(RandomThemes, SelectorListsEveryThemeAndWritesTheSelection) {
    Theme("current", "c");
    Theme("Ocean", "o");
    Theme("Sand", "s");
    Theme(".hidden", "h");
    List("sand\nOcean\n  current\n");  // exact comparison: "sand" selects nothing
    auto choices = RandomThemeChoices();
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].name, "Ocean");
    EXPECT_TRUE(choices[0].selected);
    EXPECT_EQ(choices[1].name, "Sand");
    EXPECT_FALSE(choices[1].selected);
    EXPECT_EQ(choices[2].name, "current");  // the working theme is listed like the others
    EXPECT_TRUE(choices[2].selected);

    choices[1].selected = true;
    ASSERT_TRUE(WriteRandomThemeList(choices));
    auto text = ReadFile(Product("RandomThemes.txt"));
    EXPECT_EQ(std::string(text.begin(), text.end()), "Ocean\r\nSand\r\ncurrent\r\n");

    // Nothing selected: an empty list, after which no pick happens.
    for (auto& c : choices) c.selected = false;
    ASSERT_TRUE(WriteRandomThemeList(choices));
    EXPECT_TRUE(ReadFile(Product("RandomThemes.txt")).empty());
    Config().RandomTheme = 1;
    EXPECT_EQ(PickRandomTheme(), "");
}

TEST(TransferCurves, PointsDragResetAndColour) {
    const CurveArea a = CurveArea::OfClient(96, 72);  // inner 6..90 x 6..66
    EXPECT_EQ(CurvePointX(a, 0), 6);
    EXPECT_EQ(CurvePointX(a, 3), 6 + 28 * 3);
    EXPECT_EQ(CurvePointY(a, 0.0f), 66);
    EXPECT_EQ(CurvePointY(a, 0.5f), 36);
    EXPECT_FLOAT_EQ(CurveValueAt(a, 36), 0.5f);
    EXPECT_FLOAT_EQ(CurveValueAt(a, -50), 1.0f);  // dragged beyond the edges: held to 0..1
    EXPECT_FLOAT_EQ(CurveValueAt(a, 500), 0.0f);

    TextureParams p;
    p.ColorGreen = {0.1f, 0.2f, 0.9f, 0.4f};
    EXPECT_EQ(CurvePointAt(a, p.ColorGreen, CurvePointX(a, 2) + 3, CurvePointY(a, 0.9f) - 2), 2);
    EXPECT_EQ(CurvePointAt(a, p.ColorGreen, 50, 60), -1);
    ResetCurve(p, CurveChannel::Green);
    EXPECT_EQ(p.ColorGreen, (std::array<float, 4>{0.0f, 0.33f, 0.67f, 1.0f}));

    // Point 1 of the three curves from one colour, and back (values out of range held).
    for (CurveChannel c : {CurveChannel::Red, CurveChannel::Green, CurveChannel::Blue})
        SetCurvePoint(p, c, 1, 0x804020);
    EXPECT_FLOAT_EQ(p.ColorRed[1], 0x20 / 255.0f);
    EXPECT_FLOAT_EQ(p.ColorGreen[1], 0x40 / 255.0f);
    EXPECT_FLOAT_EQ(p.ColorBlue[1], 0x80 / 255.0f);
    EXPECT_EQ(CurveColourAt(p, 1), 0x804020u);
    SetCurvePoint(p, CurveChannel::Red, 9, 0xFF);  // index held to 3
    EXPECT_FLOAT_EQ(p.ColorRed[3], 1.0f);
    p.ColorBlue[0] = 7.0f;
    EXPECT_EQ(CurveColourAt(p, 0) >> 16, 0xFFu);
}

}  // namespace
