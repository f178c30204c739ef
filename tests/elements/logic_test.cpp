#include <gtest/gtest.h>

#include <cctype>

#include "app/elements/mainlogic.h"
#include "app/elements/placement.h"

using namespace q::elements;

namespace {
std::vector<std::string> Texts(const std::vector<MenuEntry>& m) {
    std::vector<std::string> out;
    for (const MenuEntry& e : m) out.push_back(e.separator() ? "-" : e.text + (e.checked ? "*" : ""));
    return out;
}
}  // namespace

// The letter after "&" in a menu text, lower-cased.
static char AccessLetter(const std::string& text) {
    const size_t at = text.find('&');
    return at + 1 < text.size() ? char(std::tolower(static_cast<unsigned char>(text[at + 1]))) : '\0';
}

TEST(Menus, PopupInBothModes) {
    const std::string dots = "\xE2\x80\xA6";
    EXPECT_EQ(Texts(PopupMenuEntries(false, false, false)),
              (std::vector<std::string>{"&Calendar" + dots, "Sea&rch" + dots, "Pri&nt" + dots, "&Manual", "&Theme" + dots,
                                        "&Personal days" + dots, "M&usic" + dots, "Calen&dars" + dots, "-", "&Setup" + dots,
                                        "Plac&ement", "Se&lect animation" + dots, "Startup mana&ger" + dots, "-",
                                        "&About" + dots, "S&ystem information" + dots, "-", "E&xit"}));
    EXPECT_EQ(Texts(PopupMenuEntries(true, true, false)),
              (std::vector<std::string>{"&Manual", "-", "Plac&ement*", "Se&lect animation" + dots, "-",
                                        "&About" + dots, "S&ystem information" + dots, "-", "M&inimize Quellary",
                                        "E&xit"}));
    auto tray = PopupMenuEntries(false, true, true);
    EXPECT_EQ(tray[tray.size() - 2].text, "S&how Quellary");
    EXPECT_EQ(tray[tray.size() - 2].command, kCmdShowOrMinimise);
    EXPECT_EQ(Texts(SystemMenuEntries()),
              (std::vector<std::string>{"Si&ze", "&Setup" + dots, "-", "&Manual", "S&ystem information" + dots,
                                        "Sta&rtup manager" + dots, "&About" + dots, "-", "E&xit"}));
    EXPECT_TRUE(IsPostedSystemCommand(kCmdAbout));
    EXPECT_FALSE(IsPostedSystemCommand(kCmdTheme));
}

TEST(Menus, EveryEntryHasALetterOfItsOwn) {
    const std::vector<std::vector<MenuEntry>> menus = {
        PopupMenuEntries(false, true, false), PopupMenuEntries(false, true, true), PopupMenuEntries(true, true, false),
        SystemMenuEntries()};
    for (const auto& menu : menus) {
        std::string seen;
        for (const MenuEntry& e : menu) {
            if (e.separator()) continue;
            const char c = AccessLetter(e.text);
            ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << e.text;
            EXPECT_EQ(seen.find(c), std::string::npos) << "\"" << c << "\" again in " << e.text;
            seen += c;
        }
    }
}

TEST(TrayTip, CutsWithTheEllipsis) {
    const std::string line70(70, 'x');
    std::string tip = TrayTip("Quellary 3", line70 + "\r\nsecond", true);
    ASSERT_EQ(tip.size(), 63u);
    EXPECT_EQ(tip.substr(0, 12), "Quellary 3: ");
    EXPECT_EQ(tip.substr(12, 50), std::string(50, 'x'));
    EXPECT_EQ(tip[62], '\x85');
    std::string old = TrayTip("Quellary 3", line70, false);
    EXPECT_EQ(old.substr(60), "...");
    EXPECT_EQ(old[59], 'x');
    EXPECT_EQ(TrayTip("Quellary 3", "Short day\nmore", true), "Quellary 3: Short day");
    EXPECT_EQ(TrayTip("Q", std::string("ab\0cd", 5), true), "Q: ab");
}

TEST(MainWindow, DragStaysOnScreen) {
    EXPECT_EQ(ClampDrag(-5, 900, 400, 300, 1024, 768, false).x, 0);
    EXPECT_EQ(ClampDrag(-5, 900, 400, 300, 1024, 768, false).y, 468);
    EXPECT_EQ(ClampDrag(-5, 900, 400, 300, 1024, 768, true).y, 900);
}

TEST(Placement, Zones) {
    struct Case { int x, y, zone, cursor; } cases[] = {
        {0, 0, kZoneTopLeft, 4003},   {99, 0, kZoneTopRight, 4004}, {0, 49, kZoneBottomLeft, 4004},
        {99, 49, kZoneBottomRight, 4003}, {2, 20, kZoneLeft, 4005}, {96, 20, kZoneRight, 4005},
        {50, 3, kZoneTop, 4006},     {50, 46, kZoneBottom, 4006},   {50, 20, kZoneInside, 4000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PickZone(100, 50, c.x, c.y), c.zone) << c.x << "," << c.y;
        EXPECT_EQ(ZoneCursor(c.zone), c.cursor);
    }
}

TEST(Placement, MoveStopsBeforeAnotherElement) {
    DragLimits lim{760, 570, {{300, 0, 400, 100}}};
    PlaceRect start{100, 10, 200, 60};
    // Dragging right by 250 would pass through the other element: it stops touching it.
    PlaceRect r = DragHandle(start, start, kZoneInside, 250, 0, lim);
    EXPECT_EQ(r, (PlaceRect{200, 10, 300, 60}));
    // Then down 200: the horizontal part stays blocked, the vertical one goes.
    r = DragHandle(start, r, kZoneInside, 250, 200, lim);
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 210);
    // Bounds: the outer size less 2 less the handle's size.
    r = DragHandle(start, start, kZoneInside, -500, 9000, DragLimits{760, 570, {}});
    EXPECT_EQ(r, (PlaceRect{0, 518, 100, 568}));
}

TEST(Placement, ResizeKeepsMinimumAndStopsAtElements) {
    DragLimits lim{760, 570, {{0, 300, 760, 400}}};
    PlaceRect start{100, 100, 300, 200};
    PlaceRect r = DragHandle(start, start, kZoneRight, -500, 0, lim);
    EXPECT_EQ(r, (PlaceRect{100, 100, 196, 200}));
    r = DragHandle(start, start, kZoneBottomLeft, -30, 500, lim);
    EXPECT_EQ(r, (PlaceRect{70, 100, 300, 300}));
    r = DragHandle(start, start, kZoneTop, 0, 90, lim);
    EXPECT_EQ(r, (PlaceRect{100, 168, 300, 200}));
    r = DragHandle(start, start, kZoneTopLeft, 0, 0, lim);
    EXPECT_EQ(r, start);
}
