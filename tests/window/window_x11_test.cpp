// The program as a user meets it: on a virtual X server with a window manager, the
// pop-up menu opened with the mouse, dialogs run through it and left with OK, and
// the window compared with a fresh start on the settings that left; a start
// position off the screen; midnight crossed with a clock started just before it.
// Controls are found through the program's control map (QUELLARY_WIDGET_MAP), so
// the clicks land wherever the layout puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "tests/support/scratch.h"
#include "tests/support/xsession.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using xsession::Area;

namespace {

constexpr int kScreenWide = 1024, kScreenDeep = 768;

scratch::TempDir* g_scratch = nullptr;
xsession::Session* g_x = nullptr;

class WindowX11 : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        g_scratch = new scratch::TempDir("windowx11");
        g_x = new xsession::Session(kScreenWide, kScreenDeep, g_scratch->path);
    }
    static void TearDownTestSuite() {
        delete g_x;
        delete g_scratch;
        g_x = nullptr;
        g_scratch = nullptr;
    }

    void SetUp() override {
        if (!g_x->ok()) GTEST_SKIP() << "no virtual X server with a window manager here: " << g_x->error();
        fs::create_directories(home_.path / "data" / "Brontvale");
        // No startup screen, no notice, no animation (its frames would never hold
        // still), the clock to the minute: two runs started at the same moment look alike.
        ini("ShowStartupWindow = 0\r\nShowInitialCopyright = 0\r\nCurrentAnimation = \r\nSupressSeconds = 1\r\n");
    }
    void TearDown() override {
        if (pid_ > 0) {
            xsession::Kill(pid_);
            pid_ = -1;
        }
    }

    void ini(const std::string& keys) {
        scratch::Spit(home_.path / "data" / "Brontvale" / "QUELLARY3.INI",
                      ";Quellary 3 configuration file\r\n[Quellary]\r\n" + keys);
    }
    std::string log() const { return scratch::Slurp(home_.path / "program.log"); }

    // Starts the program with its clock at `clock`, and waits for its window.
    Area start(const std::string& clock = "2026-12-25 12:00:00") {
        fs::remove(map_);
        pid_ = xsession::Spawn({QUELLARY_PROGRAM_DIR "/quellary3"},
                               {"DISPLAY=" + g_x->display(), "QT_QPA_PLATFORM=xcb", "HOME=" + home_.str(),
                                "XDG_DATA_HOME=" + home_.str("data"), "XDG_CONFIG_HOME=" + home_.str("config"),
                                "SDL_AUDIODRIVER=dummy", "QUELLARY_CLOCK_START=" + clock,
                                "QUELLARY_WIDGET_MAP=" + map_.string()},
                               (home_.path / "program.log").string());
        EXPECT_GT(pid_, 0);
        const std::optional<Area> w = waitFor("Quellary3Application -");
        EXPECT_TRUE(w) << log();
        return w.value_or(Area{});
    }
    // A normal exit (the theme and the configuration are saved).
    void stop() {
        ASSERT_GT(pid_, 0);
        ::kill(pid_, SIGTERM);
        EXPECT_TRUE(xsession::EndsWithin(pid_, 20s)) << log();
        pid_ = -1;
    }

    std::map<std::string, Area> controls() const {
        std::map<std::string, Area> out;
        std::istringstream in(scratch::Slurp(map_));
        std::string window, name;
        Area a;
        int enabled = 0;
        while (in >> window >> name >> a.x >> a.y >> a.w >> a.h >> enabled) {
            a.enabled = enabled != 0;
            out[window + " " + name] = a;
        }
        return out;
    }
    // "WINDOW NAME" of the control map once it is there (a loaded machine may take a while).
    std::optional<Area> waitFor(const std::string& key, std::chrono::seconds limit = 30s) const {
        const auto end = std::chrono::steady_clock::now() + limit;
        do {
            auto all = controls();
            if (auto it = all.find(key); it != all.end()) return it->second;
            std::this_thread::sleep_for(50ms);
        } while (std::chrono::steady_clock::now() < end);
        return std::nullopt;
    }
    bool waitGone(const std::string& key, std::chrono::seconds limit = 30s) const {
        const auto end = std::chrono::steady_clock::now() + limit;
        do {
            if (!controls().count(key)) return true;
            std::this_thread::sleep_for(50ms);
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }
    // Clicks the control once the map has it; false when it never came.
    // Clicks the control once its window is up, active and in its place: at its
    // centre, or `dx`, `dy` from its top-left corner.
    bool click(const std::string& key, unsigned button = 1, int dx = -1, int dy = -1) {
        const std::string window = key.substr(0, key.find(' '));
        const bool menu = window == "PopupMenu";  // a menu takes the mouse, never the focus
        const auto end = std::chrono::steady_clock::now() + 30s;
        std::optional<Area> last;
        while (std::chrono::steady_clock::now() < end) {
            auto all = controls();
            auto it = all.find(key);
            const bool ready = it != all.end() && it->second.enabled && (menu || all[window + " -"].enabled);
            if (ready && last && last->x == it->second.x && last->y == it->second.y) {
                const Area& a = it->second;
                g_x->click(dx < 0 ? a.cx() : a.x + dx, dy < 0 ? a.cy() : a.y + dy, button);
                return true;
            }
            if (ready) last = it->second;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
    // The window's pixels once two looks a little apart agree (backgrounds render, dialogs close).
    // The window's pixels once it has painted and two looks a little apart agree
    // (backgrounds render, dialogs close).
    std::vector<uint32_t> settled(const Area& window) {
        g_x->move(2, kScreenDeep - 2);
        std::vector<uint32_t> last = g_x->grab(window);
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(300ms);
            std::vector<uint32_t> now = g_x->grab(window);
            const size_t lit = size_t(std::count_if(now.begin(), now.end(), [](uint32_t p) { return p != 0; }));
            if (now == last && lit > now.size() / 2) return now;
            last = std::move(now);
        }
        ADD_FAILURE() << "the window never held still";
        return last;
    }
    // The pop-up menu, opened with the right button on the window, and one of its entries.
    bool menuCommand(const Area& window, int command) {
        g_x->click(window.cx(), window.y + window.h - 40, 3);
        return click("PopupMenu cmd" + std::to_string(command));
    }
    // After what the test did, the window shows what a fresh start on the saved settings shows.
    // `reference` may put the settings a fresh start should show in place first.
    void expectSameAsAFreshStart(const Area& window, const std::vector<uint32_t>& changed, const char* what,
                                 const std::function<void()>& reference = {}) {
        stop();
        if (reference) reference();
        const Area again = start();
        ASSERT_EQ(again.w, window.w);
        ASSERT_EQ(again.h, window.h);
        const std::vector<uint32_t> fresh = settled(again);
        // Text edges may be drawn a shade apart; nothing more.
        EXPECT_LE(xsession::DifferentPixels(changed, fresh), changed.size() / 500) << what;
    }

    scratch::TempDir home_{"windowx11-home"};
    fs::path map_ = home_.path / "controls.txt";
    pid_t pid_ = -1;
};

}  // namespace

// A theme edit (bold observance text) shows at once, as after a restart.
TEST_F(WindowX11, ThemeEditShowsAtOnce) {
    const Area window = start();
    const std::vector<uint32_t> before = settled(window);
    ASSERT_TRUE(menuCommand(window, 67)) << log();
    ASSERT_TRUE(click("EditThemeBox id110"));  // observance text: Bold
    ASSERT_TRUE(click("EditThemeBox id1"));    // OK
    ASSERT_TRUE(waitGone("EditThemeBox -"));
    const std::vector<uint32_t> after = settled(window);
    EXPECT_GT(xsession::DifferentPixels(before, after), 500u) << "the bold text does not show";
    expectSameAsAFreshStart(window, after, "after Bold and OK");
}

// Another theme opened, and its texture opened twice in the editor (Cancel, then OK
// without a change): the window shows that theme whole, as a fresh start does.
TEST_F(WindowX11, ThemeSwitchAndUntouchedTextureShowTheNewThemeWhole) {
    const Area window = start();
    settled(window);
    ASSERT_TRUE(menuCommand(window, 67)) << log();
    ASSERT_TRUE(click("EditThemeBox id127", 1, 20, 8));  // the theme list takes the keys
    g_x->type("marble");
    ASSERT_TRUE(click("EditThemeBox id129"));  // Open
    for (const char* button : {"TextureBox id2", "TextureBox id1"}) {  // Cancel, then OK
        ASSERT_TRUE(click("EditThemeBox id101", 1, 20, 20));  // the material's preview
        ASSERT_TRUE(waitFor("TextureBox -")) << "no texture editor";
        // Once the preview is made, the keyboard focus moves on (onto the list of the group's textures).
        const auto ready = std::chrono::steady_clock::now() + 30s;
        while (!(controls()["TextureBox -"].enabled && controls()["TextureBox id1"].enabled) &&
               std::chrono::steady_clock::now() < ready)
            std::this_thread::sleep_for(50ms);
        std::this_thread::sleep_for(300ms);
        g_x->key(XK_Tab);
        std::this_thread::sleep_for(200ms);
        // OK waits for the preview: pressed until the editor goes.
        const auto end = std::chrono::steady_clock::now() + 30s;
        for (auto all = controls(); all.count("TextureBox -") && std::chrono::steady_clock::now() < end;
             all = controls()) {
            if (auto b = all.find(button); b != all.end()) g_x->click(b->second.cx(), b->second.cy());
            std::this_thread::sleep_for(400ms);
        }
        ASSERT_TRUE(waitGone("TextureBox -"));
    }
    ASSERT_TRUE(click("EditThemeBox id1"));  // OK
    ASSERT_TRUE(waitGone("EditThemeBox -"));
    const std::vector<uint32_t> after = settled(window);
    // What the Marble theme looks like as delivered.
    const fs::path themes = home_.path / "data" / "Brontvale" / "Quellary 3" / "Themes";
    expectSameAsAFreshStart(window, after, "after Marble, the texture editor twice and OK", [&] {
        fs::copy_file(themes / "Marble.theme", themes / "current.theme", fs::copy_options::overwrite_existing);
    });
}

// A position saved at another scale factor (PosVertical = 4294967230, that is -66)
// or sizes beyond any screen: the window starts on the screen, its top strip in sight.
TEST_F(WindowX11, StartsOnTheScreenWhateverThePositionSaved) {
    struct Case {
        const char* keys;
        bool moved;
    } cases[] = {
        {"PosHorizontal = 200\r\nPosVertical = 4294967230\r\n", true},
        {"PosHorizontal = -90000\r\nPosVertical = 2147483647\r\nMainWide = 99999\r\nMainDeep = -5\r\n", true},
        {"PosHorizontal = 500\r\nPosVertical = 400\r\n", false},  // partly off the edges: kept
    };
    for (const Case& c : cases) {
        ini(std::string("ShowStartupWindow = 0\r\nShowInitialCopyright = 0\r\nCurrentAnimation = \r\nSupressSeconds = 1\r\n") +
            c.keys);
        const Area w = start();
        settled(w);
        const Area shown = controls()["Quellary3Application -"];
        EXPECT_GE(shown.y, 0) << c.keys;
        EXPECT_GE(shown.x, 0) << c.keys;
        EXPECT_LE(shown.y + 48, kScreenDeep) << c.keys;
        EXPECT_LE(shown.x + shown.w / 3, kScreenWide) << c.keys;
        EXPECT_GE(shown.w, 400) << c.keys;
        EXPECT_GE(shown.h, 300) << c.keys;
        if (c.moved) {
            EXPECT_LE(shown.x + shown.w, kScreenWide) << c.keys;
            EXPECT_LE(shown.y + shown.h, kScreenDeep) << c.keys;
        } else {
            EXPECT_EQ(shown.x, 500 - 4) << "a visible position moved";
            EXPECT_EQ(shown.y, 400 - 4) << "a visible position moved";
        }
        // The top strip is the window's own picture, not the black desktop.
        int lit = 0;
        for (uint32_t p : g_x->grab({shown.x, shown.y, shown.w, 48})) lit += p != 0;
        EXPECT_GT(lit, shown.w * 48 / 2) << c.keys;
        stop();
    }
}

// Left running over midnight, the window shows the new day's entry, picture and
// moon, as a start on the new day does.
TEST_F(WindowX11, MidnightShowsTheNewDay) {
    const Area window = start("2026-12-25 23:59:58");
    // The program's clock started with it: three seconds on it is past midnight.
    std::this_thread::sleep_for(3s);
    const std::vector<uint32_t> night = settled(window);
    stop();
    const Area fresh = start("2026-12-26 00:00:10");
    const std::vector<uint32_t> morning = settled(fresh);
    EXPECT_LE(xsession::DifferentPixels(night, morning), night.size() / 500) << "yesterday's entry after midnight";
}

// With a second screen left of the primary one, a window saved on it stays there;
// with the primary screen alone it comes onto that screen. (Offscreen screens, a
// snapshot run: the position stored at its end is where the window was.)
TEST(StartPlace, ANegativePositionStaysOnAScreenLeftOfThePrimary) {
    scratch::TempDir home("startplace");
    struct Case {
        const char* screens;
        const char* stored;
    } cases[] = {
        {R"([{"name":"a","x":0,"y":0,"width":1280,"height":1024},{"name":"b","x":-1920,"y":0,"width":1920,"height":1080}])",
         "\r\nPosHorizontal = 4294965796\r\nPosVertical = 200\r\n"},  // -1500: kept
        {R"([{"name":"a","x":0,"y":0,"width":1280,"height":1024}])", "\r\nPosHorizontal = 4\r\nPosVertical = 200\r\n"},
    };
    for (const Case& c : cases) {
        const fs::path ini = home.path / "data" / "Brontvale" / "QUELLARY3.INI";
        scratch::Spit(ini, ";Quellary 3 configuration file\r\n[Quellary]\r\nShowStartupWindow = 0\r\n"
                           "ShowInitialCopyright = 0\r\nCurrentAnimation = \r\nPosHorizontal = -1500\r\n"
                           "PosVertical = 200\r\n");
        scratch::Spit(home.path / "screens.json", std::string(R"({"screens":)") + c.screens + "}");
        const pid_t pid = xsession::Spawn(
            {QUELLARY_PROGRAM_DIR "/quellary3", "--snapshot", home.str("shot.png")},
            {"QT_QPA_PLATFORM=offscreen:configfile=" + home.str("screens.json"), "HOME=" + home.str(),
             "XDG_DATA_HOME=" + home.str("data"), "XDG_CONFIG_HOME=" + home.str("config")},
            home.str("log"));
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(xsession::EndsWithin(pid, 60s)) << scratch::Slurp(home.path / "log");
        EXPECT_NE(scratch::Slurp(ini).find(c.stored), std::string::npos) << c.screens << "\n" << scratch::Slurp(ini);
    }
}
