#include <gtest/gtest.h>

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <zlib.h>

#include "config/settings.h"
#include "app/elements/desktop.h"
#include "app/elements/resources.h"
#include "dialogs/messages.h"
#include "desktop_window.h"
#include "tests/support/application.h"
#include "platform/system.h"
#include "tests/support/scratch.h"

using namespace q::elements;

namespace {

// A year file whose day d has the text "Day d\r\nsecond line" and no pictures.
void WriteYear(const std::string& path) {
    std::vector<uint8_t> header(10857, 0), body;
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) header[at + i] = uint8_t(v >> (8 * i));
    };
    for (uint32_t d = 0; d < 366; ++d) {
        std::string text = "Day " + std::to_string(d) + "\r\nsecond line";
        uLongf size = compressBound(uLong(text.size()));
        std::vector<uint8_t> z(size);
        compress(z.data(), &size, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()));
        put(274 + 4 * d, uint32_t(10857 + body.size()));
        put(1738 + 4 * d, uint32_t(size));
        put(3202 + 4 * d, uint32_t(text.size()));
        put(9058 + 4 * d, 0xFFFFFFFFu);
        body.insert(body.end(), z.begin(), z.begin() + long(size));
    }
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
    f.write(reinterpret_cast<const char*>(body.data()), std::streamsize(body.size()));
}

std::vector<std::string> MenuTexts(QMenu* m) {
    std::vector<std::string> out;
    for (QAction* a : m->actions())
        out.push_back(a->isSeparator() ? "-" : a->text().toStdString() + (a->isChecked() ? "*" : ""));
    return out;
}

class DesktopTest : public ::testing::Test {
protected:
    scratch::TempDir tmp_{"quellary-desktop"};
    void SetUp() override {
        EnsureApplication();
        root_ = tmp_.path.string();
        std::filesystem::create_directories(root_ + "/program");
        setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
        Config() = Settings();
        Config().ApplicationPath = root_ + "/program/";
        Config().ExpandSystemTrayTip = 1;
        WriteYear(root_ + "/program/Quellary3.year");
        // 2026-12-07 16:35:10 local time.
        std::tm tm{};
        tm.tm_year = 126, tm.tm_mon = 11, tm.tm_mday = 7, tm.tm_hour = 16, tm.tm_min = 35, tm.tm_sec = 10;
        tm.tm_isdst = -1;
        const std::time_t t = std::mktime(&tm);
        q::SetClockSource([t] { return t; });
        q::SetKeyModifierSource([this] { return keys_; });
        // No animation here: its load reports "Error opening file" through a box.
        SetMessageHook([this](const char*, const std::string& text) {
            messages_.push_back(text);
            return 0;
        });
    }
    void TearDown() override {
        q::SetClockSource({});
        q::SetKeyModifierSource({});
        SetMessageHook({});
    }
    void Press(QWidget* w, Qt::MouseButton b, QPoint at, QEvent::Type type = QEvent::MouseButtonPress) {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), b,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b), Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    std::string root_;
    q::KeyModifiers keys_;
    std::vector<std::string> messages_;
};

}  // namespace

TEST_F(DesktopTest, MenusInBothModes) {
    Window w;
    ASSERT_TRUE(w.desktop.createState());
    w.desktop.createElements();
    EXPECT_EQ(messages_, std::vector<std::string>{"Error opening file"});
    std::unique_ptr<QMenu> normal(w.desktop.buildPopupMenu(&w));
    EXPECT_EQ(MenuTexts(normal.get()).size(), 16u);
    EXPECT_EQ(MenuTexts(normal.get()).front(), "&Calendar");
    // The calendar is not in this build yet: greyed until its dialog registers.
    EXPECT_FALSE(normal->actions().front()->isEnabled());
    SetCommandHandler(kCmdCalendar, [](QWidget*, q::MainState*) { return true; });
    std::unique_ptr<QMenu> withCalendar(w.desktop.buildPopupMenu(&w));
    EXPECT_TRUE(withCalendar->actions().front()->isEnabled());
    SetCommandHandler(kCmdCalendar, {});
    std::unique_ptr<QMenu> system(w.desktop.buildSystemMenu(&w));
    EXPECT_EQ(MenuTexts(system.get()).size(), 9u);
    w.desktop.setPlacementMode(true);
    EXPECT_EQ(w.desktop.handles().size(), 5u);
    std::unique_ptr<QMenu> placing(w.desktop.buildPopupMenu(&w));
    EXPECT_EQ(MenuTexts(placing.get()),
              (std::vector<std::string>{"&Manual", "-", "&Placement*", "Se&lect animation", "-", "&About",
                                        "S&ystem information", "-", "E&xit"}));
    // Everything grey but the white text and the handles' outlines.
    SetResourceFolder(QUELLARY_PROGRAM_DIR "/resources");
    w.show();
    QImage grey = w.grab().toImage();
    grey.save(QString::fromStdString(::testing::TempDir() + "placement.png"));
    const QRgb moon = grey.pixel(1 + 644 + 50, 1 + 16 + 50);
    EXPECT_TRUE(qRed(moon) == qGreen(moon) && qGreen(moon) == qBlue(moon));
    EXPECT_NE(moon, qRgb(0xA0, 0xA0, 0xA0));  // the moon is there, in grey
    SetResourceFolder({});
    EXPECT_EQ(grey.pixel(300, 560), qRgb(0xA0, 0xA0, 0xA0));
    std::vector<std::string> ids;
    for (PlacementHandle* h : w.desktop.handles()) ids.push_back(h->objectName().toStdString());
    EXPECT_EQ(ids, (std::vector<std::string>{"id710", "id713", "id711", "id714", "id715"}));
    w.desktop.command(kCmdPlacement);
    EXPECT_FALSE(w.desktop.placementMode());
    EXPECT_TRUE(w.desktop.handles().empty());
}

TEST_F(DesktopTest, SizeMinimumIsStored) {
    Window w;
    w.show();
    w.resize(200, 100);
    EXPECT_EQ(w.size(), QSize(400, 300));
    EXPECT_EQ(Config().MainWide, 400);
    EXPECT_EQ(Config().MainDeep, 300);
}

TEST_F(DesktopTest, ClickToCloseUnlessShiftIsHeld) {
    Config().ClickToClose = 1;
    Window w;
    int exits = 0;
    QObject::connect(&w.desktop, &Desktop::exitRequested, [&] { ++exits; });
    keys_.shift = true;
    Press(&w, Qt::LeftButton, {50, 50});
    EXPECT_TRUE(w.desktop.dragging());
    Press(&w, Qt::LeftButton, {50, 50}, QEvent::MouseButtonRelease);
    QCoreApplication::processEvents();
    EXPECT_EQ(exits, 0);
    keys_.shift = false;
    Press(&w, Qt::LeftButton, {50, 50});
    QCoreApplication::processEvents();
    EXPECT_EQ(exits, 1);
}

TEST_F(DesktopTest, RefreshReloadsTheEntryAndTheTrayTipFollows) {
    Window w;
    ASSERT_TRUE(w.desktop.createState());
    w.desktop.createElements();
    w.show();
    w.grab();  // paints: the text element loads the entry
    q::MainState& s = *w.desktop.mainState();
    EXPECT_EQ(s.Entry.DayIndex, 341);  // 7 December
    EXPECT_EQ(q::EntryTextOf(s).substr(0, 8), "Day 341\r");
    EXPECT_EQ(w.desktop.trayTip(), "Quellary 3: Day 341");

    // The calendar shows 1 March: the refresh drops the entry, the next paint loads it.
    s.Browsing = true;
    s.DateTime.month = 3;
    s.DateTime.day = 1;
    w.desktop.refresh(1);
    EXPECT_FALSE(s.Entry.EntryText);
    w.grab();
    EXPECT_EQ(s.Entry.DayIndex, 60);
    EXPECT_EQ(q::EntryTextOf(s).substr(0, 7), "Day 60\r");
    EXPECT_EQ(s.MoonPhase >= 0, true);  // recomputed by the moon element's paint
}

TEST_F(DesktopTest, ClockTickKeepsTheEntryAtMidnight) {
    Window w;
    ASSERT_TRUE(w.desktop.createState());
    w.desktop.createElements();
    w.grab();
    q::MainState& s = *w.desktop.mainState();
    const std::string before = q::EntryTextOf(s);
    std::tm tm{};
    tm.tm_year = 126, tm.tm_mon = 11, tm.tm_mday = 8, tm.tm_hour = 0, tm.tm_min = 0, tm.tm_sec = 1, tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    q::SetClockSource([t] { return t; });
    w.desktop.clockTick();
    q::Locked<char> text(s.DayInfoText.get());
    EXPECT_EQ(std::string(text.get()).substr(0, 26), "Tuesday December 8, 2026 \x97");
    EXPECT_EQ(q::EntryTextOf(s), before);
}

TEST_F(DesktopTest, ClockTickRepaintsTheDateOnlyForANewText) {
    Window w;
    ASSERT_TRUE(w.desktop.createState());
    q::MainState& s = *w.desktop.mainState();
    std::tm tm{};
    tm.tm_year = 126, tm.tm_mon = 11, tm.tm_mday = 7, tm.tm_hour = 16, tm.tm_min = 35, tm.tm_sec = 10;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    struct Case {
        int supressSeconds;
        std::time_t at;
        bool repaint;
    } cases[] = {
        {0, t, false},       // the same second: the same text
        {0, t + 1, true},    // seconds shown: a new text every second
        {1, t + 2, true},    // the seconds go: the text changes once
        {1, t + 3, false},   // within the minute, nothing
        {1, t + 50, true},   // 16:36
        {1, t + 86400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at - t);
        Config().SupressSeconds = c.supressSeconds;
        q::SetClockSource([at = c.at] { return at; });
        const int moonBefore = s.MoonPhase;
        const q::TickResult r = q::ClockTick(s);
        EXPECT_EQ(r.dateRepaint, c.repaint);
        EXPECT_EQ(r.moonRepaint, s.MoonPhase != moonBefore);
        EXPECT_GE(s.MoonPhase, 0);
    }
}

TEST_F(DesktopTest, MissingYearFileIsRetriedAtTheNextPaint) {
    std::filesystem::remove(root_ + "/program/Quellary3.year");
    Window w;
    ASSERT_TRUE(w.desktop.createState());
    w.desktop.createElements();
    w.show();
    QImage first = w.grab().toImage();
    q::MainState& s = *w.desktop.mainState();
    EXPECT_FALSE(s.Entry.EntryText);
    // The text element shows its piece of the background: the same as beside it.
    const QRect text = w.desktop.element(kTextElement)->geometry().translated(1, 1);
    EXPECT_EQ(first.pixel(text.center()), first.pixel(text.left() + 5, text.bottom() - 5));
    WriteYear(root_ + "/program/Quellary3.year");
    w.grab();
    EXPECT_EQ(q::EntryTextOf(s).substr(0, 8), "Day 341\r");
}

TEST_F(DesktopTest, SizeChangeRendersTheBackgroundOnceAndReloadsTheAnimation) {
    Window w;
    ASSERT_TRUE(w.desktop.createState());
    w.desktop.createElements();
    w.show();
    w.grab();
    q::MainState& s = *w.desktop.mainState();
    ASSERT_TRUE(s.BackgroundImage);
    const MemHandle first = s.BackgroundImage.get();
    w.grab();
    EXPECT_EQ(s.BackgroundImage.get(), first);  // cached between paints
    w.resize(800, 600);
    EXPECT_FALSE(s.BackgroundImage);
    w.grab();
    q::Locked<BitmapInfoHeader> h(s.BackgroundImage.get());
    ASSERT_TRUE(h);
    EXPECT_EQ(h->biWidth, 798);  // the client area inside the one-pixel border
    EXPECT_EQ(h->biHeight, 598);
    // The animation was asked for again: its file is missing, reported once only.
    EXPECT_EQ(messages_.size(), 1u);
}

TEST_F(DesktopTest, PersonalDayIsAnnouncedOnceADayOnlyWhileHiddenInTheTray) {
    const std::string personal = root_ + "/data/Brontvale/Quellary 3/Personal/";
    std::filesystem::create_directories(personal);
    std::ofstream(personal + "Dec07.TXT", std::ios::binary) << ":PICTURE 0\r\nAnna's birthday\r\nCake at four";
    std::ofstream(personal + "dec09.txt", std::ios::binary) << "Caf\xE9 day";
    Config().AddToSystemTray = 1;
    Window w;
    ASSERT_TRUE(w.desktop.createState());
    std::vector<std::string> shown;
    w.desktop.setReminderSink([&](const std::string& title, const std::string& text) { shown.push_back(title + "|" + text); });
    w.show();
    w.desktop.clockTick();
    EXPECT_TRUE(shown.empty()) << "the window is in sight";
    w.hide();
    w.desktop.clockTick();
    w.desktop.clockTick();
    EXPECT_EQ(shown, std::vector<std::string>{"Quellary 3|Anna's birthday"});

    // The next days: none on the 8th, the 9th's after midnight (its name in any case).
    for (int day : {8, 9}) {
        std::tm tm{};
        tm.tm_year = 126, tm.tm_mon = 11, tm.tm_mday = day, tm.tm_hour = 0, tm.tm_min = 0, tm.tm_sec = 1;
        tm.tm_isdst = -1;
        const std::time_t t = std::mktime(&tm);
        q::SetClockSource([t] { return t; });
        w.desktop.clockTick();
        w.desktop.clockTick();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Quellary 3|Anna's birthday", "Quellary 3|Caf\xC3\xA9 day"}));

    // Without tray mode nothing is announced.
    Config().AddToSystemTray = 0;
    Window other;
    ASSERT_TRUE(other.desktop.createState());
    int count = 0;
    other.desktop.setReminderSink([&](const std::string&, const std::string&) { ++count; });
    other.desktop.clockTick();
    EXPECT_EQ(count, 0);
}
