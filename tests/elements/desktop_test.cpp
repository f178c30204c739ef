#include <gtest/gtest.h>

#include <QAccessible>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <map>
#include <zlib.h>

#include <sched.h>

#include "config/paths.h"
#include "config/settings.h"
#include "app/elements/desktop.h"
#include "app/elements/resources.h"
#include "app/elements/state.h"
#include "daydata/daytext.h"
#include "sky/almanac.h"
#include "dialogs/messages.h"
#include "imaging/qt/dibdraw.h"
#include "themes/material.h"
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

// The clock stands at 00:00:SS on that day of December 2026.
void at(int day, int second = 1) {
    std::tm tm{};
    tm.tm_year = 126, tm.tm_mon = 11, tm.tm_mday = day, tm.tm_hour = 0, tm.tm_min = 0, tm.tm_sec = second;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    q::SetClockSource([t] { return t; });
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
    EXPECT_EQ(MenuTexts(normal.get()).size(), 18u);
    EXPECT_EQ(MenuTexts(normal.get()).front(), "&Calendar\xE2\x80\xA6");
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
              (std::vector<std::string>{"&Manual", "-", "Plac&ement*", "Se&lect animation\xE2\x80\xA6", "-",
                                        "&About\xE2\x80\xA6", "S&ystem information\xE2\x80\xA6", "-", "E&xit"}));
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
    // The entry's first line, then the moon of the day.
    const std::string tip = w.desktop.trayTip();
    EXPECT_EQ(tip.substr(0, tip.find('\n')), "Quellary 3: Day 341");
    EXPECT_NE(tip.find("% lit\n"), std::string::npos) << tip;
    EXPECT_NE(tip.find("\nFull moon: "), std::string::npos) << tip;
    EXPECT_NE(tip.find("\nNew moon: "), std::string::npos) << tip;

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

// Browsing to another year shows that year's movable days above the entry, and the
// moon element's tooltip follows the browsed date.
TEST_F(DesktopTest, BrowsingShowsTheBrowsedYearsMovableDaysAndMoon) {
    scratch::EnvOverride tz("TZ", std::string("UTC"));  // no clock change on the day
    tzset();
    sky::RegisterMovableDays();
    Window w;
    ASSERT_TRUE(w.desktop.createState());
    w.desktop.createElements();
    w.show();
    q::MainState& s = *w.desktop.mainState();
    s.Browsing = true;
    s.DateTime.year = 2027;
    s.DateTime.month = 3;
    s.DateTime.day = 28;  // Easter Sunday 2027
    w.desktop.refresh(1);
    w.grab();
    EXPECT_EQ(q::DayTextOf(s).substr(0, 17), "Easter Sunday\r\n\r\n");
    QWidget* moon = nullptr;
    for (QWidget* c : w.findChildren<QWidget*>())
        if (c->inherits("q::elements::MoonElement")) moon = c;
    ASSERT_NE(moon, nullptr);
    EXPECT_NE(moon->toolTip().indexOf("% lit\n"), -1) << moon->toolTip().toStdString();
    const QString before = moon->toolTip();
    s.DateTime.year = 2031;
    w.desktop.refresh(1);
    w.grab();
    EXPECT_EQ(q::DayTextOf(s).find("Easter"), std::string::npos);
    EXPECT_NE(moon->toolTip(), before);
    Config().ShowMovableDays = 0;
    s.DateTime.year = 2027;
    EXPECT_EQ(q::DayTextOf(s).find("Easter"), std::string::npos);
    q::ClearDaySectionSources();
}

TEST_F(DesktopTest, AtMidnightTheNewDateShowsItsEntryUnlessBrowsing) {
    Window w;
    ASSERT_TRUE(w.desktop.createState());
    w.desktop.createElements();
    w.grab();
    q::MainState& s = *w.desktop.mainState();
    ASSERT_EQ(q::EntryTextOf(s).substr(0, 8), "Day 341\r");
    at(8, 1);
    w.desktop.clockTick();
    EXPECT_FALSE(s.Entry.EntryText) << "the old day's entry is kept";
    {
        q::Locked<char> text(s.DayInfoText.get());
        EXPECT_EQ(std::string(text.get()).substr(0, 26), "Tuesday December 8, 2026 \x97");
    }
    w.grab();
    EXPECT_EQ(q::EntryTextOf(s).substr(0, 8), "Day 342\r");
    EXPECT_NE(q::DayTextOf(s).find("Day 342"), std::string::npos);
    // A tick within the same day keeps what was loaded.
    const MemHandle loaded = s.Entry.EntryText.get();
    at(8, 2);
    w.desktop.clockTick();
    EXPECT_EQ(s.Entry.EntryText.get(), loaded);
    // While the calendar shows another date, midnight changes nothing.
    s.Browsing = true;
    s.DateTime.month = 3;
    s.DateTime.day = 1;
    w.desktop.refresh(1);
    w.grab();
    at(9, 1);
    w.desktop.clockTick();
    w.grab();
    EXPECT_EQ(q::EntryTextOf(s).substr(0, 7), "Day 60\r");
}

// Painting the window does not paint the elements over it: each command that can
// change what they show, a new background and a new date make every one paint again.
TEST_F(DesktopTest, EveryElementPaintsAgainAfterACommandABackgroundOrADate) {
    SetResourceFolder(QUELLARY_PROGRAM_DIR "/resources");
    Window w;
    ASSERT_TRUE(w.desktop.createState());
    w.desktop.createElements();
    ASSERT_TRUE(w.showExposed());
    struct Counter : QObject {
        std::map<QObject*, int> paints;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints[o];
            return false;
        }
    } counter;
    const std::vector<int> ids = {kPictureElement, kTextElement, kDateElement, kMoonElement};
    for (int id : ids) w.desktop.element(id)->installEventFilter(&counter);
    auto settle = [] {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 150) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    settle();
    auto everyOnePainted = [&](const std::string& what) {
        for (int id : ids) EXPECT_GT(counter.paints[w.desktop.element(id)], 0) << what << ": element " << id;
        counter.paints.clear();
    };
    for (int command : {kCmdTheme, kCmdSetup, kCmdPersonalDays, kCmdCalendar, kCmdSearch}) {
        SetCommandHandler(command, [](QWidget*, q::MainState* state) {
            state->Theme.observanceStyle.bold = !state->Theme.observanceStyle.bold;
            return true;
        });
        settle();
        counter.paints.clear();
        w.desktop.command(command);
        settle();
        SetCommandHandler(command, {});
        everyOnePainted("command " + std::to_string(command));
    }
    at(8);
    w.desktop.clockTick();
    settle();
    everyOnePainted("midnight");
    SetResourceFolder({});
}

// An element painting before the window cuts its piece from the background of the
// theme in use, never from a released one or the desktop colour.
TEST_F(DesktopTest, ElementsCutTheirPiecesFromTheNewBackground) {
    Window w;
    ASSERT_TRUE(w.desktop.createState());
    w.desktop.createElements();
    w.grab();
    q::MainState& s = *w.desktop.mainState();
    FreeMaterial(s.Theme.material);
    s.Theme.material = NewMaterial(0x0000FF);  // red
    s.BackgroundImage.reset();
    q::Block canvas(w.desktop.element(kPictureElement)->renderCanvas());
    ASSERT_TRUE(canvas);
    QImage piece = DibToQImage(canvas.get());
    EXPECT_EQ(piece.pixel(piece.width() - 1, 0), qRgb(255, 0, 0));
    ASSERT_TRUE(s.BackgroundImage);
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

// Paint events an element received, by the rectangle they asked for.
class PaintLog : public QObject {
public:
    std::map<QObject*, std::vector<QRect>> rects;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) rects[o].push_back(static_cast<QPaintEvent*>(e)->rect());
        return false;
    }
};

// A clock tick repaints a band of the date element only, and what the screen then
// holds is what a whole paint of the element gives, outlined or not, for a second,
// a minute and an hour that change the line's width.
TEST_F(DesktopTest, ClockTickPaintsOnlyTheClocksBandAndTheSamePixels) {
    Window w;
    ASSERT_TRUE(w.desktop.createState());
    w.desktop.createElements();
    ASSERT_TRUE(w.showExposed());
    q::MainState& s = *w.desktop.mainState();
    DisplayElement* date = w.desktop.element(kDateElement);
    ASSERT_TRUE(date);
    std::tm tm{};
    tm.tm_year = 126, tm.tm_mon = 11, tm.tm_mday = 7, tm.tm_hour = 16, tm.tm_min = 59, tm.tm_sec = 58;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    for (int outline : {0, 1}) {
        SCOPED_TRACE(outline);
        s.Theme.dateStyle.outline = outline;
        s.Theme.dateStyle.outlineColour = 0x0000FF;
        q::SetClockSource([t] { return t; });
        w.desktop.clockTick();
        w.desktop.repaintAll();
        QCoreApplication::processEvents();
        PaintLog log;
        for (int id : {kPictureElement, kTextElement, kDateElement, kMoonElement, kAnimationElement})
            if (DisplayElement* e = w.desktop.element(id)) e->installEventFilter(&log);
        w.installEventFilter(&log);
        for (int step = 1; step <= 3; ++step) {
            SCOPED_TRACE(step);
            log.rects.clear();
            q::SetClockSource([at = t + step] { return at; });
            w.desktop.clockTick();
            QCoreApplication::processEvents();
            ASSERT_EQ(log.rects.size(), 1u);  // nothing but the date element
            ASSERT_EQ(log.rects.count(date), 1u);
            for (const QRect& r : log.rects[date]) {
                EXPECT_LT(r.height(), date->height() / 2);
                EXPECT_EQ(r.width(), date->width());
            }
            const QRect g(date->mapTo(&w, QPoint()), date->size());
            const QImage shown = w.screen()->grabWindow(w.winId(), g.x(), g.y(), g.width(), g.height()).toImage()
                                     .convertToFormat(QImage::Format_RGB32);
            q::Block canvas(date->renderCanvas());
            ASSERT_TRUE(canvas);
            const QImage whole = DibToQImage(canvas.get());
            ASSERT_EQ(shown.size(), whole.size());
            EXPECT_TRUE(shown == whole);
        }
        for (int id : {kPictureElement, kTextElement, kDateElement, kMoonElement, kAnimationElement})
            if (DisplayElement* e = w.desktop.element(id)) e->removeEventFilter(&log);
        w.removeEventFilter(&log);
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
    Config().ReminderNotify = 0;  // the tray's own announcement, without the desktop's notifications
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

TEST_F(DesktopTest, PersonalDayNotifiesAtTheDaysFirstStartAndAfterMidnightOnly) {
    const std::string personal = root_ + "/data/Brontvale/Quellary 3/Personal/";
    std::filesystem::create_directories(personal);
    std::ofstream(personal + "Dec07.TXT", std::ios::binary) << ":PICTURE 0\r\nAnna's birthday\r\nCake at four";
    std::ofstream(personal + "Dec08.txt", std::ios::binary) << "Caf\xE9 day";
    std::vector<std::string> shown;
    auto sink = [&](const std::string& title, const std::string& text) { shown.push_back(title + "|" + text); };
    {
        Window w;  // no tray mode: the window in sight, no tray icon, no notification service
        ASSERT_TRUE(w.desktop.createState());
        w.desktop.setReminderSink(sink);
        w.show();
        w.desktop.clockTick();
        w.desktop.clockTick();
        EXPECT_EQ(shown, std::vector<std::string>{"Personal day|Anna's birthday"});
    }
    {
        Window again;  // a restart the same day
        ASSERT_TRUE(again.desktop.createState());
        again.desktop.setReminderSink(sink);
        again.desktop.clockTick();
        EXPECT_EQ(shown.size(), 1u);
        std::tm tm{};
        tm.tm_year = 126, tm.tm_mon = 11, tm.tm_mday = 8, tm.tm_hour = 0, tm.tm_min = 0, tm.tm_sec = 1;
        tm.tm_isdst = -1;
        const std::time_t t = std::mktime(&tm);
        q::SetClockSource([t] { return t; });
        again.desktop.clockTick();
        again.desktop.clockTick();
        EXPECT_EQ(shown, (std::vector<std::string>{"Personal day|Anna's birthday", "Personal day|Caf\xC3\xA9 day"}));
    }
    EXPECT_TRUE(std::filesystem::exists(root_ + "/data/Brontvale/Quellary 3/Reminders.state"));
}

TEST_F(DesktopTest, PlacementByKeyboardMovesAndSizesTheElements) {
    Window w;
    ASSERT_TRUE(w.desktop.createState());
    w.desktop.createElements();
    w.show();
    w.desktop.setPlacementMode(true);
    auto key = [](QWidget* target, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QCoreApplication::sendEvent(target, &press);
    };
    PlacementHandle* picture = w.desktop.handles()[0];
    PlacementHandle* text = w.desktop.handles()[1];
    ASSERT_EQ(picture->objectName(), "id710");
    EXPECT_EQ(picture->focusPolicy(), Qt::StrongFocus);
    const Settings before = Config();
    key(picture, Qt::Key_Right, Qt::ControlModifier);
    key(picture, Qt::Key_Up);
    EXPECT_EQ(Config().PictureLeft, before.PictureLeft + 10);
    EXPECT_EQ(Config().PictureTop, before.PictureTop - 1);
    // Shift sizes the text block; the picture cannot be sized and moves instead.
    key(text, Qt::Key_Down, Qt::ShiftModifier);
    key(text, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Config().TextDeep, before.TextDeep + 1);
    EXPECT_EQ(Config().TextWide, before.TextWide - 1);
    EXPECT_EQ(Config().TextLeft, before.TextLeft);
    key(picture, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Config().PictureTop, before.PictureTop);
}

TEST_F(DesktopTest, ScreenReadersMayAskWhileTheWindowChanges) {
    auto window = std::make_unique<Window>();
    ASSERT_TRUE(window->desktop.createState());
    window->desktop.createElements();
    window->show();
    auto ask = [&] {
        int answered = 0;
        for (int id : {kPictureElement, kTextElement, kDateElement, kMoonElement, kAnimationElement}) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window->desktop.element(id));
            if (!a) continue;
            answered += !a->text(QAccessible::Name).isEmpty();
            (void)a->text(QAccessible::Description);
            if (QAccessibleTextInterface* t = a->textInterface()) (void)t->text(0, t->characterCount());
        }
        return answered;
    };
    EXPECT_EQ(ask(), 5);
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(window->desktop.element(kTextElement));
    ASSERT_NE(text->textInterface(), nullptr);
    EXPECT_EQ(text->textInterface()->text(0, 1000), "Day 341\nsecond line");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->desktop.element(kPictureElement))->text(QAccessible::Description),
              "Day 341");
    EXPECT_EQ(text->text(QAccessible::Name), "Almanac of Monday 7 December 2026");
    // New dates, a new background and the state gone, with questions in between.
    for (int i = 0; i < 40; ++i) {
        q::MainState* s = window->desktop.mainState();
        s->DateTime.day = 1 + i % 28;
        window->desktop.refresh(1);
        ask();
        s->BackgroundImage.reset();
        window->desktop.sizeChanged();
        ask();
    }
    window->desktop.shutdown();
    EXPECT_GE(ask(), 0);  // no state any more: questions are answered, not crashed on
    window.reset();
}

// What waits for the first paint runs right after it (or a moment after the start when
// the window is not painted), and the first paint already looks as the settled one:
// the elements painted over the background rendered in it, nothing left to follow.
TEST_F(DesktopTest, FirstPaintIsWholeAndWaitingWorkFollowsIt) {
    SetResourceFolder(QUELLARY_PROGRAM_DIR "/resources");
    Window w;
    ASSERT_TRUE(w.desktop.createState());
    w.desktop.createElements();
    bool ran = false;
    w.desktop.afterFirstPaint([&ran] { ran = true; });
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
    const QImage first = w.grab().toImage();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
    bool late = false;
    w.desktop.afterFirstPaint([&late] { late = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(late);
    EXPECT_EQ(first, w.grab().toImage());

    Window unpainted;
    ASSERT_TRUE(unpainted.desktop.createState());
    bool anyway = false;
    unpainted.desktop.afterFirstPaint([&anyway] { anyway = true; });
    QElapsedTimer t;
    t.start();
    while (!anyway && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(anyway);
    SetResourceFolder({});
}

TEST_F(DesktopTest, WhatTheStartMakesAheadPaintsWhatThePaintsMakeThemselves) {
    // The delivered almanac (a picture every day), resources and animation.
    Config().ApplicationPath = QUELLARY_PROGRAM_DIR "/";
    std::filesystem::create_directories(AnimationsPath());
    std::filesystem::copy_file(QUELLARY_PROGRAM_DIR "/defaults/Animations/Unicorn.GIF", AnimationsPath("Unicorn.GIF"),
                               std::filesystem::copy_options::overwrite_existing);
    Config().CurrentAnimation = "Unicorn.GIF";
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    // The first paint from what the start made, then every piece made again by the
    // paints themselves (placement mode on and off drops them all).
    auto start = [](QImage& again) {
        Window w;
        EXPECT_TRUE(w.desktop.createState());
        w.desktop.createElements();
        EXPECT_GT(w.desktop.animation()->frameCount(), 1);
        const QImage first = w.grab().toImage();
        w.desktop.setPlacementMode(true);
        w.desktop.setPlacementMode(false);
        again = w.grab().toImage();
        return first;
    };
    QImage again;
    const QImage ahead = start(again);
    ASSERT_FALSE(ahead.isNull());
    EXPECT_TRUE(ahead == again);
    // With one usable core the job runs in place.
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &all)) {
            CPU_SET(c, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const QImage inPlace = start(again);
    sched_setaffinity(0, sizeof all, &all);
    EXPECT_TRUE(ahead == inPlace);
    EXPECT_TRUE(messages_.empty());
    SetResourceFolder({});
}
