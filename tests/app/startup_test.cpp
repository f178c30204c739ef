// Start-up and shutdown of the program: options, placement, the main window's
// creation and close steps in-process, and the real program ended by SIGTERM.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QProcess>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <csignal>
#include <ctime>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "config/config.h"
#include "config/paths.h"
#include "config/placement.h"
#include "config/settings.h"
#include "app/driverbox.h"
#include "app/mainwindow.h"
#include "dialogs/document.h"
#include "dialogs/messages.h"
#include "app/startup.h"
#include "daydata/personal.h"
#include "imaging/qt/colourchooser.h"
#include "platform/bytes.h"
#include "platform/system.h"
#include "themes/qt/materialbutton.h"
#include "themes/qt/themeboxes.h"
#include "app/commands.h"
#include "dialogs/setup.h"
#include "app/elements/desktop.h"
#include "themes/theme.h"
#include "../daydata/fixture.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = QUELLARY_PROGRAM_DIR "/quellary3";

using scratch::Slurp;
using scratch::Spit;
using scratch::TempDir;

std::vector<std::string> CrLfLines(const std::string& text, bool* allCrLf) {
    std::vector<std::string> lines;
    *allCrLf = !text.empty() && text.size() >= 2 && text.substr(text.size() - 2) == "\r\n";
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(pos, nl - pos);
        if (line.empty() || line.back() != '\r') *allCrLf = false;
        else line.pop_back();
        lines.push_back(line);
        pos = nl + 1;
    }
    return lines;
}

// A 1920 by 1080 offscreen screen, so placement is predictable.
std::string ScreenConfig(const fs::path& folder) {
    fs::path json = folder / "screen.json";
    Spit(json, R"({"screens":[{"name":"test","x":0,"y":0,"width":1920,"height":1080,"dpi":96,"dpr":1}]})");
    return "offscreen:configfile=" + json.string();
}

// Per-test data home, key modifiers and settings.
struct Session {
    TempDir dir;
    Session() {
        ::setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
        Config() = Settings();
        q::SetKeyModifierSource([] { return q::KeyModifiers {}; });
    }
    ~Session() {
        q::SetKeyModifierSource({});
        Config() = Settings();
    }
    fs::path ini() const { return dir.path / "Brontvale/QUELLARY3.INI"; }
};

}  // namespace

TEST(StartOptions, OwnOptionsComeOutBeforeTheSaverSwitches) {
    StartOptions o = ParseStartOptions({"--screenshot", "/tmp/Shots/a.png", "/p", "77"});
    EXPECT_EQ(o.screenshot, "/tmp/Shots/a.png");
    EXPECT_EQ(o.commandLine, "/p 77");
    EXPECT_FALSE(o.help);
    EXPECT_EQ(ParseSaverSwitch(o.commandLine).mode, SaverSwitch::Preview);
    EXPECT_EQ(ParseSaverSwitch(o.commandLine).window, 77u);
    EXPECT_TRUE(ParseStartOptions({"--help"}).help);
    EXPECT_FALSE(ParseStartOptions({"--screenshot"}).error.empty());
    EXPECT_EQ(ParseStartOptions({"--screenshot=x.png"}).screenshot, "x.png");
}

TEST(StartOptions, WaylandSessionsRunOnXWaylandUnlessAPlatformWasChosen) {
    struct Case {
        const char* qpa;
        const char* wayland;
        bool platformArgument;
        const char* chosen;
    } cases[] = {
        {nullptr, "wayland-0", false, "xcb;wayland"}, {"", "wayland-0", false, "xcb;wayland"},
        {"wayland", "wayland-0", false, nullptr},    {"offscreen", "wayland-0", false, nullptr},
        {nullptr, "wayland-0", true, nullptr},       {nullptr, nullptr, false, nullptr},
        {nullptr, "", false, nullptr},
    };
    for (const Case& c : cases) {
        const char* got = ChoosePlatform(c.qpa, c.wayland, c.platformArgument);
        EXPECT_STREQ(got, c.chosen) << (c.qpa ? c.qpa : "(unset)") << " " << (c.wayland ? c.wayland : "(unset)");
    }
}

TEST(SaverSwitches, TestedInOrderWithTheNumberAtTheFirstDigit) {
    struct Case {
        const char* line;
        SaverSwitch mode;
        uint64_t window;
        bool refused = false;
    };
    const Case cases[] = {
        {"", SaverSwitch::None, 0},
        {"hello", SaverSwitch::None, 0},
        {"/s", SaverSwitch::FullScreen, 0},
        {"/c /s", SaverSwitch::FullScreen, 0},
        {"/a /p 1234", SaverSwitch::Preview, 1234},
        {"/C", SaverSwitch::Configure, 0},
        {"/c:0", SaverSwitch::Configure, 0},
        {"/c:4567", SaverSwitch::Configure, 4567},
        {"x9 /c 12", SaverSwitch::Configure, 9},
        {"/A", SaverSwitch::Password, 0},
        {"-s", SaverSwitch::None, 0},
        {"/p 4294967295", SaverSwitch::Preview, 4294967295u},
        // A window id has 32 bits: more is refused, not wrapped into another window.
        {"/p 4294967296", SaverSwitch::Preview, 0, true},
        {"/c:18446744073709551617", SaverSwitch::Configure, 0, true},
        {"shot99999999999999999999.png", SaverSwitch::None, 0},  // no switch, no window asked for
    };
    for (const Case& c : cases) {
        SaverRequest r = ParseSaverSwitch(c.line);
        EXPECT_EQ(r.mode, c.mode) << c.line;
        EXPECT_EQ(r.window, c.window) << c.line;
        EXPECT_EQ(!r.error.empty(), c.refused) << c.line;
    }
}

TEST(Placement, ClampAtStartAndFitAtExit) {
    EarlySettings e;
    e.PosHorizontal = 5000;
    e.PosVertical = -300;
    ClampToScreen(e, 1920, 1080);
    EXPECT_EQ(e.PosHorizontal, 1888);
    EXPECT_EQ(e.PosVertical, -300);  // only an upper bound
    e.PosVertical = 2000;
    ClampToScreen(e, 1920, 1080);
    EXPECT_EQ(e.PosVertical, 1048);

    EarlySettings d;
    Rect r = InitialWindowRect(d, 4);
    EXPECT_EQ(r.left, 96);
    EXPECT_EQ(r.top, 96);
    EXPECT_EQ(r.width, 760);
    EXPECT_EQ(r.height, 570);
    d.ResizeMainWindow = 0;
    EXPECT_EQ(InitialWindowRect(d, 4).left, 100);

    struct Case {
        Rect outer;
        int frame;
        int32_t x, y;
    };
    const Rect screen {0, 0, 1920, 1080};
    const Case cases[] = {
        {{96, 96, 760, 570}, 4, 100, 100},         // fits: inside the frame
        {{96, 96, 760, 570}, 0, 96, 96},           // no sizing frame
        {{1500, 700, 760, 570}, 4, 1164, 514},     // off right and bottom: pulled back
        {{-500, -40, 760, 570}, 4, -496, -36},     // off left and top: stays negative
        {{-10, 0, 2000, 1200}, 0, -80, -120},      // larger than the screen
    };
    for (const Case& c : cases) {
        int32_t x = 0, y = 0;
        StoredPosition(c.outer, c.frame, screen, x, y);
        EXPECT_EQ(x, c.x) << c.outer.left;
        EXPECT_EQ(y, c.y) << c.outer.top;
    }
}

TEST(MainWindow, ShiftPlacesAtTheDefaultsDropsTheThemeAndWritesDefaultsBack) {
    Session s;
    fs::create_directories(s.dir.path / "Brontvale/Quellary 3/Themes");
    Spit(s.dir.path / "Brontvale/Quellary 3/Themes/current.theme", "theme");
    Spit(s.ini(),
         "PosHorizontal = 300\nPosVertical = 200\nMainWide = 900\nMainDeep = 700\nResizeMainWindow = 0\n"
         "ShowStartupWindow = 0\nShowInitialCopyright = 0\nMusicDelay = 99\nIgnoreScreenDimensions = 1\n");
    q::SetKeyModifierSource([] { return q::KeyModifiers {true, false}; });

    EarlySettings early = ReadEarlySettings(ConfigurationFilePath(), true);
    EXPECT_EQ(early.ShowStartupWindow, 0);
    EXPECT_EQ(early.IgnoreScreenDimensions, 1);
    ApplyEarlySettings(early, Config());
    MainWindow w(early);
    EXPECT_TRUE(w.hasSizingFrame());
    EXPECT_EQ(w.geometry(), QRect(96, 96, 760, 570));
    EXPECT_EQ(w.windowTitle(), QString("Quellary 3"));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(fs::exists(s.dir.path / "Brontvale/Quellary 3/Themes/current.theme"));
    EXPECT_EQ(Config().MusicDelay, 10);
    EXPECT_EQ(Config().ShowInitialCopyright, 0);  // the one key Shift does not reset

    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.close();
    EXPECT_TRUE(w.shutDown());
    std::string text = Slurp(s.ini());
    EXPECT_NE(text.find("\r\nPosHorizontal = 100\r\nPosVertical = 100\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nMusicDelay = 10\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nShowStartupWindow = 0\r\n"), std::string::npos);  // read early, kept
    EXPECT_NE(text.find("\r\nIgnoreScreenDimensions = 1\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nShowInitialCopyright = 0\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nMainWide = 760\r\n"), std::string::npos);
}

TEST(MainWindow, NegativePositionSurvivesAndFixedWindowHasNoFrameOffset) {
    Session s;
    fs::create_directories(s.ini().parent_path());
    // Left of the screen, its top strip still in sight.
    Spit(s.ini(), "PosHorizontal = 4294966896\nPosVertical = 20\nResizeMainWindow = 0\nPosZWindow = 1\n");
    EarlySettings early = ReadEarlySettings(ConfigurationFilePath(), false);
    QRect g = QGuiApplication::primaryScreen()->geometry();
    ClampToScreen(early, g.width(), g.height());
    MainWindow w(early);
    EXPECT_FALSE(w.hasSizingFrame());
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(w.geometry().topLeft(), QPoint(-400, 20));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.close();
    std::string text = Slurp(s.ini());
    EXPECT_NE(text.find("\r\nPosHorizontal = 4294966896\r\nPosVertical = 20\r\n"), std::string::npos);
}

TEST(MainWindow, RandomThemeIsPickedBeforeTheThemeIsLoaded) {
    Session s;
    const fs::path themes = s.dir.path / "Brontvale/Quellary 3/Themes";
    fs::create_directories(themes);
    ThemeRecord picked{};
    ASSERT_TRUE(MakeBuiltInTheme(picked));
    picked.frameSize = 7;
    ASSERT_TRUE(saveTheme((themes / "Picked.theme").string(), picked));
    FreeTheme(picked);
    Spit(themes / "current.theme", "an old working theme");
    Spit(s.dir.path / "Brontvale/Quellary 3/RandomThemes.txt", "  Picked\r\nGone\r\n");
    Spit(s.ini(), "RandomTheme = 1\nShowStartupWindow = 0\nShowInitialCopyright = 0\n");
    EarlySettings early = ReadEarlySettings(ConfigurationFilePath(), false);
    ApplyEarlySettings(early, Config());
    MainWindow w(early);
    w.finishCreation();
    EXPECT_EQ(Slurp(themes / "current.theme"), Slurp(themes / "Picked.theme"));
    ASSERT_NE(w.desktop()->mainState(), nullptr);
    EXPECT_EQ(w.desktop()->mainState()->Theme.frameSize, 7);
    w.setScreenSaverMode(true);  // nothing written at the end
    w.close();
}

// The moon element lets the mouse through; hovering it still shows its tooltip.
TEST(MainWindow, HoveringTheMoonShowsItsPhaseAndNextFullAndNewMoon) {
    Session s;
    SetMessageHook([](const char*, const std::string&) { return kAnswerNo; });  // no animation here
    Spit(s.ini(), "ShowStartupWindow = 0\nShowInitialCopyright = 0\n");
    EarlySettings early = ReadEarlySettings(ConfigurationFilePath(), false);
    ApplyEarlySettings(early, Config());
    MainWindow w(early);
    w.finishCreation();
    w.show();
    w.desktop()->createElements();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.grab();
    QWidget* moon = w.desktop()->element(q::elements::kMoonElement);
    ASSERT_NE(moon, nullptr);
    ASSERT_NE(moon->toolTip().indexOf("% lit\n"), -1) << moon->toolTip().toStdString();
    ASSERT_NE(moon->toolTip().indexOf("Full moon: "), -1) << moon->toolTip().toStdString();
    const QPoint over = moon->geometry().center();
    QHelpEvent tip(QEvent::ToolTip, over, w.mapToGlobal(over));
    QApplication::sendEvent(&w, &tip);
    EXPECT_EQ(QToolTip::text(), moon->toolTip());
    const QPoint away = w.rect().bottomLeft() + QPoint(20, -20);
    QHelpEvent none(QEvent::ToolTip, away, w.mapToGlobal(away));
    QApplication::sendEvent(&w, &none);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
    w.setScreenSaverMode(true);
    w.close();
    SetMessageHook({});
}

TEST(MainWindow, SetupSelectOpensTheRandomThemeSelector) {
    Session s;
    QString opened;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        opened = box->objectName();
        static_cast<QDialog*>(box)->reject();
    });
    SetupSelectActions().selectRandomThemes(nullptr);
    EXPECT_EQ(opened, "RandomThemeSelectBox");
}

TEST(MainWindow, ScreenSaverModeWritesNothing) {
    Session s;
    MainWindow w(EarlySettings {});
    w.setScreenSaverMode(true);
    w.close();
    EXPECT_TRUE(w.shutDown());
    EXPECT_FALSE(fs::exists(s.ini()));
}

TEST(MainWindow, SettingsThatCannotBeSavedAreSaidOnce) {
    // A file where the data folder should be: nothing can be written below it, as on
    // a read-only or full disk.
    for (bool interactive : {false, true}) {
        Session s;
        Spit(s.dir.path / "Brontvale", "in the way");
        std::vector<std::string> boxes;
        SetMessageHook([&](const char*, const std::string& text) {
            boxes.push_back(text);
            return kAnswerNo;
        });
        MainWindow w(EarlySettings {});
        MainWindow::setInteractive(interactive);
        testing::internal::CaptureStderr();
        w.close();
        const std::string err = testing::internal::GetCapturedStderr();
        MainWindow::setInteractive(false);
        SetMessageHook({});
        EXPECT_TRUE(w.shutDown());
        const std::string said = interactive ? (boxes.size() == 1 ? boxes[0] : "") : err;
        EXPECT_NE(said.find("The settings were not saved: " + s.ini().string() +
                            " cannot be written"),
                  std::string::npos)
            << said;
        EXPECT_EQ(boxes.size(), interactive ? 1u : 0u);
    }
}

TEST(ScreenDepthWarning, HelpFallsBackToAMessageAndTheBoxSetsShowDriverMessage) {
    Session s;
    std::vector<std::vector<std::string>> launched;
    q::docs::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return false;
    });
    std::string message;
    SetMessageHook([&](const char*, const std::string& text) {
        message = text;
        return 0;
    });
    bool sawBox = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "ChangeDriverBox" && w->isVisible()) box = w;
        ASSERT_NE(box, nullptr);
        sawBox = true;
        bool textFound = false;
        for (QLabel* l : box->findChildren<QLabel*>())
            textFound |= l->text().startsWith("Your present screen driver can't display true color.");
        EXPECT_TRUE(textFound);
        QCheckBox* again = box->findChild<QCheckBox*>();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->text(), QString("Show me this message next time"));
        EXPECT_TRUE(again->isChecked());
        again->setChecked(false);
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->text() == "Help") b->click();
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->text() == "Done") b->click();
    });
    // Should a check above fail, the box still goes away.
    QTimer::singleShot(10000, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    ShowScreenDepthWarning();
    q::docs::SetLauncher({});
    SetMessageHook({});
    EXPECT_TRUE(sawBox);
    EXPECT_FALSE(launched.empty());
    EXPECT_EQ(message.rfind("No application could be found to open Drivers.Htm.", 0), 0u);
    EXPECT_EQ(Config().ShowDriverMessage, 0);
}

// ---- the program itself ------------------------------------------------------

namespace {

struct ProgramRun {
    TempDir data, home;
    QProcess process;
    std::string program;
    explicit ProgramRun(const std::string& platform, std::string programFile = kProgram)
        : program(std::move(programFile)) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", QString::fromStdString(data.path.string()));
        env.insert("HOME", QString::fromStdString(home.path.string()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString((home.path / ".config").string()));
        env.insert("QT_QPA_PLATFORM", QString::fromStdString(platform));
        // The program's own English and its defaults, whatever the machine's locale.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_TIME"}) env.remove(name);
        env.insert("LANG", "C.UTF-8");
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    fs::path ini() const { return data.path / "Brontvale/QUELLARY3.INI"; }
    fs::path product() const { return data.path / "Brontvale/Quellary 3"; }
    bool start(const QStringList& args) {
        process.start(QString::fromStdString(program), args);
        return process.waitForStarted(10000);
    }
    // Waits until the program has seeded the user's folders (it is in main()).
    bool waitForProductFolder() {
        QElapsedTimer t;
        t.start();
        while (!fs::is_directory(product() / "Personal")) {
            if (t.elapsed() > 20000 || process.state() == QProcess::NotRunning) return false;
            QTest::qWait(20);
        }
        return true;
    }
};

}  // namespace

TEST(Program, SigtermWritesTheConfigurationOfANewUser) {
    TempDir screen;
    ProgramRun run(ScreenConfig(screen.path));
    // The platform's own options never count as saver switches ("/screen.json" holds "/s").
    ASSERT_TRUE(run.start({"-platform", QString::fromStdString(ScreenConfig(screen.path))}));
    ASSERT_TRUE(run.waitForProductFolder());
    QTest::qWait(300);
    ASSERT_EQ(::kill(static_cast<pid_t>(run.process.processId()), SIGTERM), 0);
    ASSERT_TRUE(run.process.waitForFinished(20000));
    EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.process.exitCode(), 0);

    for (const char* sub : {"Themes", "Animations", "Music", "Personal"})
        EXPECT_TRUE(fs::is_directory(run.product() / sub)) << sub;

    bool crlf = false;
    std::vector<std::string> lines = CrLfLines(Slurp(run.ini()), &crlf);
    EXPECT_TRUE(crlf);
    ASSERT_EQ(lines.size(), 6u + (kConfigTableSize - 1));
    EXPECT_EQ(lines[0], ";Quellary 3 configuration file");
    EXPECT_EQ(lines[1], ";Edit this at your own risk");
    EXPECT_EQ(lines[2], ";Quellary 3");
    EXPECT_EQ(lines[3].rfind(";Last updated ", 0), 0u);
    EXPECT_EQ(lines[3].size(), 14u + 24u);
    EXPECT_EQ(lines[4], ";");
    EXPECT_EQ(lines[5], "[Quellary]");

    // Every key in table order with its default, but the two the start sets.
    Settings defaults;
    defaults.ApplicationPath = std::string(QUELLARY_PROGRAM_DIR) + "/";
    defaults.OpenPath = run.home.path.string() + "/";
    size_t i = 6;
    for (const ConfigEntry& row : ConfigTable()) {
        if (!row.IsStored()) continue;
        EXPECT_EQ(lines[i], std::string(row.name) + " = " + ConfigValueText(defaults, row));
        ++i;
    }
}

TEST(Program, SigintIsACloseRequestToo) {
    TempDir screen;
    ProgramRun run(ScreenConfig(screen.path));
    ASSERT_TRUE(run.start({}));
    ASSERT_TRUE(run.waitForProductFolder());
    ASSERT_EQ(::kill(static_cast<pid_t>(run.process.processId()), SIGINT), 0);
    ASSERT_TRUE(run.process.waitForFinished(20000));
    EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(Slurp(run.ini()).find("\r\nYearPath = Quellary3.year\r\n"), std::string::npos);
}

// A new user's first start follows their locale: the almanac of their language, the
// clock and the first day of the week; a language without an almanac keeps the English one.
TEST(Program, ANewUserStartsInTheirLanguage) {
    const struct {
        const char* lang;
        const char* year;
        const char* clock24;
        const char* monday;
        const char* variable = nullptr;  // and this one set to
        const char* value = nullptr;
    } cases[] = {
        {"de_DE.UTF-8", "Quellary3_de.year", "1", "1"},
        {"fr_FR.UTF-8", "Quellary3_fr.year", "1", "1"},
        {"en_US.UTF-8", "Quellary3.year", "0", "0"},
        {"ja_JP.UTF-8", "Quellary3.year", nullptr, nullptr},
        // The messages' language and the clock's locale apart.
        {"en_US.UTF-8", "Quellary3_fr.year", "0", "0", "LC_MESSAGES", "fr_FR.UTF-8"},
        {"de_DE.UTF-8", "Quellary3_fr.year", "1", "1", "LANGUAGE", "fr"},
        {"fr_FR.UTF-8", "Quellary3.year", "0", "0", "LC_ALL", "C"},
    };
    for (const auto& c : cases) {
        TempDir screen;
        ProgramRun run(ScreenConfig(screen.path));
        QProcessEnvironment env = run.process.processEnvironment();
        env.insert("LANG", c.lang);
        if (c.variable) env.insert(c.variable, c.value);
        run.process.setProcessEnvironment(env);
        ASSERT_TRUE(run.start({}));
        ASSERT_TRUE(run.waitForProductFolder()) << c.lang;
        ASSERT_EQ(::kill(static_cast<pid_t>(run.process.processId()), SIGTERM), 0);
        ASSERT_TRUE(run.process.waitForFinished(20000));
        const std::string ini = Slurp(run.ini());
        EXPECT_NE(ini.find(std::string("\r\nYearPath = ") + c.year + "\r\n"), std::string::npos) << c.lang << ini;
        if (c.clock24) {
            EXPECT_NE(ini.find(std::string("\r\nClock24Hour = ") + c.clock24 + "\r\n"), std::string::npos) << c.lang;
            EXPECT_NE(ini.find(std::string("\r\nStartMonday = ") + c.monday + "\r\n"), std::string::npos) << c.lang;
        }
    }
}

TEST(Program, SigtermWhileAStartUpBoxIsUpStillEndsTheProgram) {
    TempDir screen;
    ProgramRun run(ScreenConfig(screen.path));
    fs::create_directories(run.ini().parent_path());
    // The missing animation's message box is the first thing that waits for the user;
    // a close request that comes before or while it is up is handled inside it.
    Spit(run.ini(), "CurrentAnimation = Missing.GIF\r\nShowInitialCopyright = 0\r\nShowStartupWindow = 0\r\n");
    ASSERT_TRUE(run.start({}));
    ASSERT_TRUE(run.waitForProductFolder());
    ASSERT_EQ(::kill(static_cast<pid_t>(run.process.processId()), SIGTERM), 0);
    const bool ended = run.process.waitForFinished(30000);
    if (!ended) run.process.kill();
    ASSERT_TRUE(ended);
    EXPECT_EQ(run.process.exitCode(), 0);
    EXPECT_NE(Slurp(run.ini()).find("\r\nCurrentAnimation = Missing.GIF\r\n"), std::string::npos);
}

TEST(Program, ConfigureWithoutAWindowEndsWithoutTouchingTheConfiguration) {
    TempDir screen;
    ProgramRun run(ScreenConfig(screen.path));
    ASSERT_TRUE(run.start({"/c"}));
    ASSERT_TRUE(run.process.waitForFinished(20000));
    EXPECT_EQ(run.process.exitCode(), 0);
    EXPECT_FALSE(fs::exists(run.ini()));

    fs::create_directories(run.ini().parent_path());
    Spit(run.ini(), "MusicDelay = 3\n");
    ASSERT_TRUE(run.start({"/c:0"}));
    ASSERT_TRUE(run.process.waitForFinished(20000));
    EXPECT_EQ(Slurp(run.ini()), "MusicDelay = 3\n");
}

TEST(Program, ConfigureWithAWindowReadsRunsTheSheetAndWritesTheConfiguration) {
    TempDir screen;
    ProgramRun run(ScreenConfig(screen.path));
    fs::create_directories(run.ini().parent_path());
    Spit(run.ini(), "MusicDelay = 3\r\nAnimationSpeed = 700\r\n");
    // A window id that names no window: the sheet opens without an owner.
    ASSERT_TRUE(run.start({"/c:4242"}));
    QTest::qWait(500);
    // A close request ends the sheet as Cancel would; the configuration is still written.
    ASSERT_EQ(::kill(static_cast<pid_t>(run.process.processId()), SIGTERM), 0);
    ASSERT_TRUE(run.process.waitForFinished(20000));
    EXPECT_EQ(run.process.exitCode(), 0);
    bool crlf = false;
    std::vector<std::string> lines = CrLfLines(Slurp(run.ini()), &crlf);
    EXPECT_EQ(lines.size(), 6u + (kConfigTableSize - 1));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "MusicDelay = 3"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "AnimationSpeed = 700"), lines.end());
}

TEST(Program, ScreenshotSavesTheWindowAndTheConfiguration) {
    TempDir screen;
    ProgramRun run(ScreenConfig(screen.path));
    fs::path shot = run.home.path / "shot.png";
    ASSERT_TRUE(run.start({"--screenshot", QString::fromStdString(shot.string())}));
    ASSERT_TRUE(run.process.waitForFinished(30000));
    EXPECT_EQ(run.process.exitCode(), 0);
    QImage image(QString::fromStdString(shot.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(760, 570));
    EXPECT_NE(Slurp(run.ini()).find("\r\nPosHorizontal = 100\r\n"), std::string::npos);
}

TEST(Program, SnapshotOfACommandSavesTheDialogItOpens) {
    TempDir screen;
    ProgramRun run(ScreenConfig(screen.path));
    fs::path shot = run.home.path / "dialog.png";
    const QString file = QString::fromStdString(shot.string());
    // 70 opens the animation list, a dialog much smaller than the window.
    ASSERT_TRUE(run.start({"--snapshot", file, "--command", "70"}));
    ASSERT_TRUE(run.process.waitForFinished(30000));
    EXPECT_EQ(run.process.exitCode(), 0);
    QImage image(file);
    ASSERT_FALSE(image.isNull());
    EXPECT_LT(image.width(), 760);

    // A command that opens nothing is an error, not an empty picture.
    fs::remove(shot);
    ASSERT_TRUE(run.start({"--snapshot", file, "--command", "12345"}));
    ASSERT_TRUE(run.process.waitForFinished(30000));
    EXPECT_EQ(run.process.exitCode(), 1);
    EXPECT_FALSE(fs::exists(shot));
}

TEST(Program, ThemeSavedThroughTheEditorIsWhatTheWindowShows) {
    TempDir screen;
    ProgramRun run(ScreenConfig(screen.path));
    const std::string had = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    ::setenv("XDG_DATA_HOME", run.data.path.c_str(), 1);
    fs::create_directories(run.product() / "Themes");
    ThemeRecord theme;
    ASSERT_TRUE(MakeBuiltInTheme(theme));
    SetColourChooserHook([](uint32_t& c) {
        c = 0x0000FF;  // red
        return true;
    });
    SetMessageHook([](const char*, const std::string&) { return kAnswerYes; });
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        box->findChild<MaterialButton*>("id101")->edit();
        QTimer::singleShot(0, [] {
            QWidget* save = QApplication::activeModalWidget();
            ASSERT_EQ(save->objectName(), "SaveThemeBox");
            save->findChild<QLineEdit*>("id102")->setText("Red");
            save->findChild<QPushButton*>("id1")->click();
        });
        box->findChild<QPushButton*>("id126")->click();
        box->findChild<QPushButton*>("id1")->click();
    });
    EXPECT_TRUE(EditTheme(nullptr, theme));
    SetColourChooserHook({});
    SetMessageHook({});
    // The named theme and the current one, as the program finds them at its next start.
    EXPECT_TRUE(fs::exists(run.product() / "Themes/Red.theme"));
    ASSERT_TRUE(SaveCurrentTheme(theme));
    FreeTheme(theme);
    if (had.empty()) ::unsetenv("XDG_DATA_HOME");
    else ::setenv("XDG_DATA_HOME", had.c_str(), 1);

    const QString file = QString::fromStdString((run.home.path / "red.png").string());
    ASSERT_TRUE(run.start({"--snapshot", file}));
    ASSERT_TRUE(run.process.waitForFinished(30000));
    EXPECT_EQ(run.process.exitCode(), 0);
    QImage image(file);
    ASSERT_FALSE(image.isNull());
    // Bottom right: below the texts, inside the frame.
    EXPECT_EQ(image.pixel(image.width() - 12, image.height() - 12), qRgb(255, 0, 0));
}

TEST(StartOptions, CommandNumbersAreCheckedAndNeedASnapshot) {
    EXPECT_EQ(ParseStartOptions({"--snapshot", "a.png", "--command", "67"}).command, 67);
    EXPECT_EQ(ParseStartOptions({"--snapshot=a.png", "--command=999"}).command, 999);
    for (const char* bad : {"0", "-3", "65536", "4294967363", "12x", ""})
        EXPECT_FALSE(ParseStartOptions({"--snapshot", "a.png", "--command", bad}).error.empty()) << bad;
    EXPECT_FALSE(ParseStartOptions({"--command", "67"}).error.empty());
}

// A program folder of the test's own: a copy of the program beside links to the
// rest of the build's folder. The year files a test puts there (named pipes, huge
// ones) are seen by that program only, never by what walks the build's program
// folder meanwhile (the installation test copies all of it).
struct ProgramFolder {
    TempDir dir{"quellary-program"};
    ProgramFolder() {
        for (const fs::directory_entry& e : fs::directory_iterator(QUELLARY_PROGRAM_DIR))
            if (e.path().filename() != "quellary3") fs::create_symlink(e.path(), dir.path / e.path().filename());
        fs::copy_file(kProgram, program());
    }
    std::string program() const { return dir.str("quellary3"); }
};

// A year file of such a folder.
struct ProgramFile {
    fs::path path;
    ProgramFile(const ProgramFolder& folder, const std::string& stem) : path(folder.dir.path / (stem + ".year")) {}
    std::string name() const { return path.filename().string(); }
};

TEST(Program, AFileThatWouldBlockNeverHangsItAndSigtermEndsItWithinASecond) {
    // Each file the start reads, replaced by a named pipe nobody writes to.
    std::time_t now = std::time(nullptr);
    std::tm today {};
    ::localtime_r(&now, &today);
    const std::string personalName = q::PersonalLookupName(today.tm_mon, today.tm_mday);
    const ProgramFolder folder;
    ProgramFile year(folder, "fifo");
    struct Case {
        std::string what;
        std::string ini;  // extra settings
    };
    const Case cases[] = {
        {"Brontvale/QUELLARY3.INI", ""},
        {"Brontvale/Quellary 3/Themes/current.theme", ""},
        {"Brontvale/Quellary 3/Personal/" + personalName, ""},
        {"Brontvale/Quellary 3/Animations/Pipe.GIF", "CurrentAnimation = Pipe.GIF\r\n"},
        {"", "YearPath = " + year.name() + "\r\n"},
    };
    // All at once, so the wait well into their starts is paid once.
    TempDir screen;
    const std::string platform = ScreenConfig(screen.path);
    std::vector<std::unique_ptr<ProgramRun>> runs;
    for (const Case& c : cases) {
        runs.push_back(std::make_unique<ProgramRun>(platform, folder.program()));
        ProgramRun& run = *runs.back();
        const fs::path fifo = c.what.empty() ? year.path : run.data.path / c.what;
        fs::create_directories(run.product() / "Personal");
        fs::create_directories(fifo.parent_path());
        if (c.what.find("QUELLARY3.INI") == std::string::npos)
            Spit(run.ini(), "ShowInitialCopyright = 0\r\nShowStartupWindow = 0\r\n" + c.ini);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << fifo;
        ASSERT_TRUE(run.start({})) << c.what;
    }
    QTest::qWait(1500);  // well into the start, or past it
    for (size_t i = 0; i < runs.size(); ++i) {
        ProgramRun& run = *runs[i];
        const std::string& what = cases[i].what;
        ASSERT_EQ(run.process.state(), QProcess::Running) << what;
        QElapsedTimer t;
        t.start();
        ASSERT_EQ(::kill(static_cast<pid_t>(run.process.processId()), SIGTERM), 0);
        const bool ended = run.process.waitForFinished(5000);
        if (!ended) run.process.kill();
        EXPECT_TRUE(ended) << what;
        EXPECT_LT(t.elapsed(), 1500) << what;
        EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit) << what;
        EXPECT_EQ(run.process.exitCode(), 0) << what;
    }
}

// Runs the program to its end and reports its peak resident memory.
struct MeasuredRun {
    int status = -1;
    long peakKb = 0;
};

MeasuredRun RunMeasured(const ProgramRun& run, const std::vector<std::string>& args) {
    std::vector<std::string> env = {"XDG_DATA_HOME=" + run.data.path.string(), "HOME=" + run.home.path.string(),
                                    "XDG_CONFIG_HOME=" + (run.home.path / ".config").string(),
                                    "QT_QPA_PLATFORM=offscreen"};
    std::vector<std::string> argv = {run.program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> a, e;
    for (auto& s : argv) a.push_back(s.data());
    for (auto& s : env) e.push_back(s.data());
    a.push_back(nullptr);
    e.push_back(nullptr);
    MeasuredRun m;
    pid_t pid = 0;
    if (::posix_spawn(&pid, run.program.c_str(), nullptr, nullptr, a.data(), e.data()) != 0) return m;
    int status = 0;
    rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid) return m;
    m.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    m.peakKb = usage.ru_maxrss;
    return m;
}

TEST(Program, TextsThatInflateHugelyShowTheirStartWithModestMemory) {
    // One zlib stream of 64 MiB of text that every day of the year file points at.
    const ProgramFolder folder;
    ProgramFile bigYear(folder, "big"), smallYear(folder, "small");
    TempDir texts;
    const fs::path bigPersonal = texts.path / "big.txt", smallPersonal = texts.path / "small.txt";
    // Made in a child: the peak a program reports includes the peak of the process
    // that started it, so this one must stay small.
    const pid_t maker = ::fork();
    if (maker == 0) {
    std::string text = "A day of many words\r\n";
    while (text.size() < (size_t(64) << 20)) text += "lorem ipsum dolor sit amet, consectetur adipiscing elit ";
    text.resize(size_t(64) << 20);
    auto yearOf = [](const std::string& t) {
        fixture::Year y;
        auto z = fixture::Zlib(fixture::Bytes(t));
        y.RawText(0, z, uint32_t(t.size()));
        for (int d = 1; d < 366; ++d)
            for (size_t at : {274u, 1738u, 3202u}) fixture::Put32(y.f, at + d * 4, q::GetLE32(y.f.data() + at));
        return y.f;
    };
    auto save = [](const fs::path& p, const std::vector<uint8_t>& bytes) {
        Spit(p, std::string(bytes.begin(), bytes.end()));
    };
    save(bigYear.path, yearOf(text));
    save(smallYear.path, yearOf(text.substr(0, 64 << 10)));  // far more than the window shows
    Spit(bigPersonal, text.substr(0, 16 << 20));
    Spit(smallPersonal, text.substr(0, 64 << 10));
    ::_exit(0);
    }
    int made = -1;
    ASSERT_EQ(::waitpid(maker, &made, 0), maker);
    ASSERT_EQ(made, 0);

    struct Case {
        std::string what, yearName;
        bool personal;
    };
    const Case cases[] = {
        {"year file", bigYear.name(), false},
        {"personal day", smallYear.name(), true},
    };
    for (const Case& c : cases) {
        std::vector<QImage> shots;
        for (bool huge : {true, false}) {
            ProgramRun run("offscreen", folder.program());
            // The personal day needs its folder first; the year file lets the start seed.
            fs::create_directories(c.personal ? run.product() / "Personal" : run.ini().parent_path());
            Spit(run.ini(), "ShowInitialCopyright = 0\r\nShowStartupWindow = 0\r\nYearPath = " +
                                (huge ? c.yearName : smallYear.name()) + "\r\n");
            if (c.personal) fs::copy_file(huge ? bigPersonal : smallPersonal, run.product() / "Personal/MAR05.TXT");
            const fs::path shot = run.home.path / "shot.png";
            MeasuredRun m = RunMeasured(run, {"--snapshot", shot.string(), "--at", "2024-03-05 12:00:00"});
            EXPECT_EQ(m.status, 0) << c.what;
            if (huge) {
                EXPECT_LT(m.peakKb, 200 * 1024) << c.what;
            }
            shots.emplace_back(QString::fromStdString(shot.string()));
            ASSERT_FALSE(shots.back().isNull()) << c.what;
        }
        // The huge text shows exactly as its first 64 KB do.
        EXPECT_EQ(shots[0], shots[1]) << c.what;
    }
}

TEST(Program, AnOutOfRangeWindowNumberIsRefusedWithAMessage) {
    TempDir screen;
    ProgramRun run(ScreenConfig(screen.path));
    run.process.setProcessChannelMode(QProcess::SeparateChannels);
    ASSERT_TRUE(run.start({"/p", "4294967396"}));
    ASSERT_TRUE(run.process.waitForFinished(20000));
    EXPECT_EQ(run.process.exitCode(), 2);
    EXPECT_NE(run.process.readAllStandardError().indexOf("the window number 4294967396 is larger than 4294967295"), -1);
}

TEST(Program, HelpNeedsNoDisplay) {
    ProgramRun run("none-such-platform");
    ASSERT_TRUE(run.start({"--help"}));
    ASSERT_TRUE(run.process.waitForFinished(10000));
    EXPECT_EQ(run.process.exitCode(), 0);
    EXPECT_NE(run.process.readAllStandardOutput().indexOf("--screenshot"), -1);
}

TEST(MainWindow, ShiftF10AndTheMenuKeyOpenThePopupMenuAtTheWindow) {
    Session s;
    fs::create_directories(s.ini().parent_path());
    Spit(s.ini(), "PosHorizontal = 200\nPosVertical = 150\nShowStartupWindow = 0\nShowInitialCopyright = 0\n");
    EarlySettings early = ReadEarlySettings(ConfigurationFilePath(), false);
    ApplyEarlySettings(early, Config());
    MainWindow w(early);
    w.finishCreation();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::NoModifier}};
    for (const Key& k : keys) {
        QString opened;
        QPoint at;
        QTimer::singleShot(50, [&] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                opened = menu->objectName();
                at = menu->pos();
                menu->close();
            }
        });
        QTest::keyClick(&w, k.key, k.modifiers);
        QTest::qWait(80);
        if (k.modifiers == Qt::NoModifier && k.key == Qt::Key_F10) {
            EXPECT_TRUE(opened.isEmpty()) << "F10 alone opens nothing";
            continue;
        }
        EXPECT_EQ(opened, "PopupMenu") << k.key;
        EXPECT_TRUE(w.frameGeometry().contains(at)) << at.x() << "," << at.y();
    }
    w.setScreenSaverMode(true);
    w.close();
}

TEST(StartOptions, UnknownOptionsAreRefusedAndShownSafely) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // empty: accepted
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"-x", "--also"}, "unknown option -x"},
        {{"--\x1b[2J\xff\t"}, "unknown option --\\x1B[2J\\xFF\\x09"},
        {{"-"}, ""},
        {{"/s"}, ""},
        {{"--root", "-speed", "50", "--fps"}, ""},
        {{"-window-id", "0x1234"}, ""},
        {{"-platform", "offscreen", "--display=:3", "-qwindowgeometry", "10x10"}, ""},
        {{"--version"}, ""},
    };
    for (const Case& c : cases) {
        const StartOptions o = ParseStartOptions(c.args);
        EXPECT_EQ(o.error, c.error) << c.args.front();
    }
    EXPECT_TRUE(ParseStartOptions({"--version"}).version);
    EXPECT_EQ(ParseStartOptions({"--root", "-speed", "50"}).commandLine, "--root -speed 50");
}

TEST(Program, VersionAndUnknownOptionsNeedNoDisplay) {
    struct Case {
        const char* arg;
        int code;
        const char* out;  // expected in standard output
        const char* err;  // expected in standard error
    } cases[] = {
        {"--version", 0, "quellary3 3.", ""},
        {"--bogus", 2, "", "usage: quellary3"},
        {"-\x01\x7f\xc3", 2, "", "unknown option -\\x01\\x7F\\xC3"},
    };
    for (const Case& c : cases) {
        ProgramRun run("none-such-platform");
        run.process.setProcessChannelMode(QProcess::SeparateChannels);
        ASSERT_TRUE(run.start({QString::fromLatin1(c.arg)}));
        ASSERT_TRUE(run.process.waitForFinished(10000));
        EXPECT_EQ(run.process.exitCode(), c.code) << c.arg;
        const QByteArray out = run.process.readAllStandardOutput(), err = run.process.readAllStandardError();
        if (*c.out) EXPECT_TRUE(out.startsWith(c.out)) << out.toStdString();
        else EXPECT_TRUE(out.isEmpty()) << out.toStdString();
        EXPECT_NE(err.indexOf(c.err), -1) << err.toStdString();
    }
}

int main(int argc, char** argv) {
    // A background run may have SIGINT ignored, and the program rightly keeps it so.
    std::signal(SIGINT, SIG_DFL);
    TempDir screen;
    std::string platform = ScreenConfig(screen.path);
    ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

TEST(Program, AHighContrastDesktopStartsANewUserOnTheHighContrastTheme) {
    for (bool highContrast : {false, true}) {
        TempDir screen;
        ProgramRun run(ScreenConfig(screen.path));
        QProcessEnvironment env = run.process.processEnvironment();
        if (highContrast) env.insert("GTK_THEME", "HighContrast");
        else env.remove("GTK_THEME");
        run.process.setProcessEnvironment(env);
        const QString shot = QString::fromStdString((run.home.path / "shot.png").string());
        ASSERT_TRUE(run.start({"--screenshot", shot}));
        ASSERT_TRUE(run.process.waitForFinished(30000));
        EXPECT_EQ(run.process.exitCode(), 0);
        const std::string current = Slurp(run.product() / "Themes/current.theme");
        ASSERT_FALSE(current.empty());
        // The saved theme carries its name; the background is plain black.
        EXPECT_EQ(current.find("High Contrast.theme") != std::string::npos, highContrast);
        if (highContrast) {
            EXPECT_EQ(QImage(shot).pixelColor(700, 300), QColor(Qt::black));
        }
    }
}
