// The main window's Calendar, Search and Personal days commands on a real desktop:
// browsing while the dialog is open, the desktop following each step, today again after.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "app/commands.h"
#include "app/elements/desktop.h"
#include "app/elements/state.h"
#include "config/paths.h"
#include "config/settings.h"
#include "daydata/qt/calendarbox.h"
#include "daydata/qt/personaldays.h"
#include "daydata/qt/searchbox.h"
#include "dialogs/messages.h"
#include "dialogs/setup.h"
#include "platform/files.h"
#include "tests/daydata/fixture.h"
#include "tests/support/application.h"
#include "tests/support/dialogs.h"
#include "tests/elements/desktop_window.h"
#include "tests/support/scratch.h"

using namespace q::elements;

namespace {

std::string DayInfo(const q::MainState& s) {
    q::Locked<const char> text(s.DayInfoText.get());
    return text ? std::string(text.get()) : "";
}

class DayCommands : public ::testing::Test {
protected:
    scratch::TempDir tmp_{"quellary-daycommands"};
    void SetUp() override {
        EnsureApplication();
        root = tmp_.path.string();
        std::filesystem::create_directories(root + "/program");
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        Config() = Settings();
        Config().ApplicationPath = root + "/program/";
        fixture::Year year;
        year.AllTexts("Day ");
        ASSERT_TRUE(q::WriteFileAtomic(root + "/program/Quellary3.year", year.f));
        std::tm tm{};
        tm.tm_year = 126, tm.tm_mon = 11, tm.tm_mday = 7, tm.tm_hour = 16, tm.tm_min = 35, tm.tm_isdst = -1;
        now = std::mktime(&tm);
        q::SetClockSource([this] { return now; });
        SetMessageHook([](const char*, const std::string&) { return 0; });
        RegisterCommandHandlers();
    }
    void TearDown() override {
        q::SetClockSource({});
        SetMessageHook({});
        Config() = Settings();
        std::filesystem::remove_all(root);
    }
    std::string root;
    std::time_t now = 0;
};

}  // namespace

TEST_F(DayCommands, CalendarBrowsesAndReturnsToToday) {
    Window w;
    ASSERT_TRUE(w.desktop.createState());
    w.desktop.createElements();
    ASSERT_TRUE(w.showExposed());
    w.grab();
    q::MainState& s = *w.desktop.mainState();
    ASSERT_EQ(q::EntryTextOf(s), "Day 341");
    bool ran = false;
    OnModal("CalendarBox", [&](QWidget* d) {
        auto* box = static_cast<q::dayqt::CalendarBox*>(d);
        EXPECT_TRUE(s.Browsing);
        box->chooseYear(2024 - 1583);
        box->chooseMonth(1);
        box->clickDay(box->findChild<QPushButton*>("id529"));
        EXPECT_EQ(q::EntryTextOf(s), "Day 59");  // the desktop follows at once
        EXPECT_EQ(DayInfo(s).substr(0, 27), "Thursday February 29, 2024 ");
        EXPECT_EQ(s.CalendarDayButton, box->findChild<QWidget*>("id529"));
        // The same day of a common year: its entry, and the weekday of the day after 28 February.
        box->chooseYear(2026 - 1583);
        EXPECT_EQ(s.DateTime.day, 29);
        EXPECT_EQ(q::EntryTextOf(s), "Day 59");
        EXPECT_EQ(DayInfo(s).substr(0, 25), "Sunday February 29, 2026 ");
        box->done1();
        ran = true;
    });
    w.desktop.command(kCmdCalendar);
    ASSERT_TRUE(ran);
    EXPECT_FALSE(s.Browsing);
    EXPECT_EQ(s.DateTime.month, 12);
    EXPECT_EQ(s.DateTime.day, 7);
    w.grab();
    EXPECT_EQ(q::EntryTextOf(s), "Day 341");
}

TEST_F(DayCommands, SearchAndPersonalDays) {
    Window w;
    ASSERT_TRUE(w.desktop.createState());
    w.desktop.createElements();
    ASSERT_TRUE(w.showExposed());
    q::MainState& s = *w.desktop.mainState();
    Config().SearchField = "Day 100";
    bool ran = false;
    OnModal("SearchBox", [&](QWidget* d) {
        auto* box = static_cast<q::dayqt::SearchBox*>(d);
        ASSERT_EQ(box->results()->count(), 1);
        box->browse(0);
        EXPECT_EQ(s.DateTime.month, 4);
        EXPECT_EQ(s.DateTime.day, 10);
        EXPECT_EQ(q::EntryTextOf(s), "Day 100");
        box->closeBox();
        ran = true;
    });
    w.desktop.command(kCmdSearch);
    ASSERT_TRUE(ran);
    EXPECT_FALSE(s.Browsing);
    EXPECT_EQ(s.DateTime.month, 12);

    // A personal day written while the list is open shows after "Done".
    w.grab();
    ASSERT_TRUE(q::MakeFolders(PersonalPath()));
    ran = false;
    OnModal("PersonalDaysBox", [&](QWidget* d) {
        EXPECT_TRUE(q::WriteFileAtomic(PersonalPath("Dec07.TXT"), std::string_view("Mine")));
        static_cast<QDialog*>(d)->done(1);
        ran = true;
    });
    w.desktop.command(kCmdPersonalDays);
    ASSERT_TRUE(ran);
    w.grab();
    EXPECT_EQ(q::EntryTextOf(s), "Mine");
}

TEST_F(DayCommands, SetupSelectsTheYearFile) {
    ASSERT_TRUE(q::WriteFileAtomic(root + "/program/Other.YEAR", std::string_view("y")));
    OnModal("YearSelectBox", [](QWidget* d) {
        auto* list = d->findChild<QListWidget*>("id101");
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->currentItem()->text(), "Quellary3");
        list->setCurrentRow(0);
        d->findChild<QPushButton*>("id1")->click();
    });
    EXPECT_TRUE(SetupSelectActions().selectYearFile(nullptr));
    EXPECT_EQ(Config().YearPath, "Other.year");
}
