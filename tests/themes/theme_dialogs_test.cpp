// The rules of the theme and gradient dialogs, without the widgets.
#include <gtest/gtest.h>

#include "platform/numbers.h"

#include "platform/files.h"
#include "tests/themes/test_support.h"
#include "themes/theme.h"
#include "themes/theme_dialogs.h"

TEST(ThemeDialogRules, NamesStayInTheThemesFolder) {
    const std::pair<const char*, bool> names[] = {
        {"Mine", true},  {"My theme 2", true}, {"a.b", true},     {"", false},    {".hidden", false},
        {"..", false},   {"../evil", false},   {"sub/dir", false}, {"/abs", false}, {"x/..", false},
    };
    for (auto [name, ok] : names) EXPECT_EQ(q::IsAcceptableThemeName(name), ok) << name;
}

class ThemeNames : public qt::DataFolderTest {};

TEST_F(ThemeNames, PathsMatchWithoutCaseAndDeleteRemovesTheFile) {
    WriteFile(Themes("Marble.THEME"), {1, 2, 3});
    EXPECT_EQ(q::ThemeFilePath("marble"), Themes("Marble.THEME"));
    EXPECT_EQ(q::ThemeFilePath("New"), Themes("New.theme"));
    EXPECT_EQ(q::ThemeFilePath("../New"), "");
    EXPECT_TRUE(q::ThemeFileExists("MARBLE"));
    EXPECT_FALSE(q::ThemeFileExists("New"));
    EXPECT_FALSE(q::DeleteThemeFile("../Themes/Marble"));
    EXPECT_TRUE(q::DeleteThemeFile("marble"));
    EXPECT_FALSE(q::FileExists(Themes("Marble.THEME")));
    EXPECT_FALSE(q::DeleteThemeFile("marble"));
}

TEST_F(ThemeNames, SaveAsAsksBeforeReplacing) {
    ThemeRecord theme;
    ASSERT_TRUE(MakeBuiltInTheme(theme));
    int asked = 0;
    auto answer = [&](bool yes) {
        return [&asked, yes] {
            ++asked;
            return yes;
        };
    };
    EXPECT_EQ(q::SaveThemeAs(theme, "First", answer(false)), q::SaveAsOutcome::Saved);
    EXPECT_EQ(asked, 0);
    const std::vector<uint8_t> before = ReadFile(Themes("First.theme"));
    theme.frameSize = 30;
    EXPECT_EQ(q::SaveThemeAs(theme, "FIRST", answer(false)), q::SaveAsOutcome::Declined);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ReadFile(Themes("First.theme")), before);
    EXPECT_EQ(q::SaveThemeAs(theme, "first", answer(true)), q::SaveAsOutcome::Saved);
    EXPECT_NE(ReadFile(Themes("First.theme")), before);
    EXPECT_FALSE(q::FileExists(Themes("first.theme")));  // the existing file, not a second one
    EXPECT_EQ(q::SaveThemeAs(theme, "../Out", answer(true)), q::SaveAsOutcome::Refused);
    EXPECT_FALSE(q::FileExists(Product("Out.theme")));
    std::filesystem::remove_all(Themes(""));
    EXPECT_EQ(q::SaveThemeAs(theme, "Gone", answer(true)), q::SaveAsOutcome::Failed);
    FreeTheme(theme);
}

TEST(ThemeDialogRules, SelectionAfterRemoval) {
    const int cases[][3] = {{0, 0, -1}, {0, 2, 0}, {1, 2, 1}, {2, 2, 1}, {5, 3, 2}};
    for (auto& c : cases) EXPECT_EQ(q::SelectionAfterRemoval(c[0], c[1]), c[2]) << c[0] << "," << c[1];
}

TEST(ThemeDialogRules, BindingTexts) {
    q::SpinRange r;
    ASSERT_TRUE(q::ParseSpinRange("-360,360,0", r));
    EXPECT_EQ(r.minimum, -360);
    EXPECT_EQ(r.maximum, 360);
    EXPECT_EQ(r.initial, 0);
    EXPECT_EQ(q::FormatSpinRange({-50, 50, 0}), "-50,50,0");
    for (const char* bad : {"", "1,2", "a,b,c", "1,2,3x"}) EXPECT_FALSE(q::ParseSpinRange(bad, r)) << bad;
    EXPECT_EQ(q::SplitChoiceList("Left;Center;Right"), (std::vector<std::string>{"Left", "Center", "Right"}));
    EXPECT_EQ(q::SplitChoiceList(";;One;;Two;"), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(q::SplitChoiceList(std::string(300, 'a')).front().size(), 260u);
}

TEST(ThemeDialogRules, GradientControlsAndDrags) {
    struct Enabled {
        int type;
        bool rotation, centre;
    } enabled[] = {{0, true, false}, {1, false, true}, {2, false, true}, {3, true, true}};
    for (const Enabled& e : enabled) {
        const q::GradientControls c = q::EnabledGradientControls(e.type);
        EXPECT_EQ(c.rotation, e.rotation) << e.type;
        EXPECT_EQ(c.centre, e.centre) << e.type;
    }
    // dx, dy from the preview's centre to the pointer (y grows downwards), and the rotation.
    const int drags[][3] = {
        {0, 0, 180},     // no distance: angle 0
        {10, 0, -180},   // right: 360 - 0
        {-10, 0, 0},     // left: 180 + 0
        {0, -10, 90},    // straight up: not left, above: q = 90
        {0, 10, -90},    // straight down: 360 - 90
        {-10, -10, 45},  // up-left: d = 14, q = 100 x 90 / 196 = 45, 180 - 45
        {10, 10, -135},  // down-right: 360 - 45
    };
    for (auto& d : drags) EXPECT_EQ(q::RotationFromDrag(d[0], d[1]), d[2]) << d[0] << "," << d[1];
    const int centres[][3] = {{0, 200, -50}, {100, 200, -1}, {102, 200, 0}, {199, 200, 48}, {400, 200, 50}};
    for (auto& c : centres) EXPECT_EQ(q::CentreFromDrag(c[0], c[1]), c[2]) << c[0];
}
