// The "Calendars" dialog offscreen: what it lists for each subscription (kind,
// colour, when it was last fetched, the last error), adding a local file,
// removing, and the window's text with the events above the entry.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "calendars/model.h"
#include "calendars/qt/calendarsbox.h"
#include "calendars/subscriptions.h"
#include "app/elements/state.h"
#include "daydata/daytext.h"
#include "daydata/dialog_models.h"
#include "daydata/qt/calendarbox.h"
#include "imaging/dib.h"
#include "platform/memblock.h"
#include "tests/support/application.h"
#include "tests/support/scratch.h"

namespace {

using namespace q::cal;

class CalendarsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        scratch::Spit(dir_.path / "home.ics",
                      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//o//EN\r\nBEGIN:VEVENT\r\nUID:a\r\n"
                      "DTSTART;TZID=Europe/Berlin:20270301T093000\r\nSUMMARY:Dentist\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    }
    scratch::TempDir dir_ {"calbox"};
    scratch::EnvOverride data_ {"XDG_DATA_HOME", dir_.str("data")};
    scratch::EnvOverride cache_ {"XDG_CACHE_HOME", dir_.str("cache")};
    scratch::EnvOverride tz_ {"TZ", std::string("Europe/Berlin")};
};

TEST_F(CalendarsDialog, ListsFetchStatesAddsAndRemoves) {
    // A server calendar that was fetched once and then failed (offline).
    Subscription work {"cal1", Kind::CalDav, "https://calendar.example.org/anna/work/", "anna", "Work", 0xC0392B, false};
    ASSERT_TRUE(SaveSubscriptions(SubscriptionsFilePath(), {work}));
    ASSERT_TRUE(SaveCachedCalendar("cal1", scratch::Slurp(dir_.path / "home.ics")));
    FetchState st;
    st.lastSuccess = 1800000000;  // 2027-01-15
    st.lastError = "No answer from calendar.example.org";
    ASSERT_TRUE(SaveFetchState("cal1", st));
    q::calqt::Refresher::instance().start(false, false);
    // The cached copy shows at once, in the day text's events section.
    EXPECT_EQ(q::DaySectionText(q::kSectionEvents, 2027, 3, 1), "09:30 Dentist");

    q::calqt::CalendarsBox box(nullptr);
    EXPECT_EQ(box.objectName(), "CalendarsBox");
    ASSERT_EQ(box.list()->topLevelItemCount(), 1);
    QTreeWidgetItem* row = box.list()->topLevelItem(0);
    EXPECT_EQ(row->text(0), "Work");
    EXPECT_EQ(row->text(1), "CalDAV");
    EXPECT_EQ(row->text(2), "#C0392B");
    EXPECT_EQ(row->text(3).toStdString(), WhenText(1800000000));
    EXPECT_EQ(row->text(4), "No answer from calendar.example.org");
    // Every button has its access key and its id.
    for (const char* id : {"id102", "id103", "id104", "id1"}) {
        auto* b = box.findChild<QPushButton*>(id);
        ASSERT_NE(b, nullptr) << id;
        EXPECT_TRUE(b->text().contains('&')) << id;
    }

    // Adding a local file fetches it in the background; the list says so when done.
    std::string error;
    ASSERT_TRUE(box.addAddress((dir_.path / "home.ics").string(), "", "", error)) << error;
    QElapsedTimer wait;
    wait.start();
    while ((box.list()->topLevelItemCount() < 2 || box.list()->topLevelItem(1)->text(3) == "never") && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(box.list()->topLevelItemCount(), 2);
    EXPECT_EQ(box.list()->topLevelItem(1)->text(1), "File");
    EXPECT_NE(box.list()->topLevelItem(1)->text(3), "never");
    EXPECT_EQ(q::DaySectionText(q::kSectionEvents, 2027, 3, 1), "09:30 Dentist\r\n09:30 Dentist");

    // Remove takes the list entry and its cached copy.
    box.list()->setCurrentItem(box.list()->topLevelItem(0));
    box.findChild<QPushButton*>("id103")->click();
    ASSERT_EQ(LoadSubscriptions(SubscriptionsFilePath()).size(), 1u);
    EXPECT_FALSE(LoadCachedCalendar("cal1"));
    EXPECT_EQ(q::DaySectionText(q::kSectionEvents, 2027, 3, 1), "09:30 Dentist");
}

// The main window as the month calendar sees it.
struct Host : q::dayqt::BrowseHost {
    QWidget main;
    q::LocalTime date;
    q::Block background {CreateDib(600, 400, nullptr, 24)};
    QWidget* window() override { return &main; }
    q::LocalTime& dateTime() override { return date; }
    void setBrowsing(bool) override {}
    void releaseEntry() override {}
    void repaint() override {}
    void refreshDate() override {}
    DibHandle backgroundImage() override { return background.get(); }
    QPoint backgroundOrigin() override { return QPoint(0, 0); }
    q::dayqt::ThemeColours themeColours() override { return {0xFFFFFF, 0x000000, 0x404040}; }
    void setCalendarDayButton(QWidget*) override {}
};

TEST_F(CalendarsDialog, MonthMarksDaysWithEventsAndTheWindowTextShowsThem) {
    Subscription home {"cal1", Kind::LocalFile, (dir_.path / "home.ics").string(), "", "Home", 0x3A6EA5, false};
    ASSERT_TRUE(SaveSubscriptions(SubscriptionsFilePath(), {home}));
    ASSERT_TRUE(SaveCachedCalendar("cal1", scratch::Slurp(dir_.path / "home.ics")));
    q::calqt::Refresher::instance().start(false, false);
    Host host;
    host.date.year = 2027;
    host.date.month = 3;
    host.date.day = 2;
    q::dayqt::CalendarBox box(&host.main, host);
    auto* first = box.findChild<QPushButton*>(QString("id%1").arg(q::kDayButtonIdBase + 1));
    auto* second = box.findChild<QPushButton*>(QString("id%1").arg(q::kDayButtonIdBase + 2));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->toolTip(), "09:30 Dentist");
    EXPECT_EQ(second->toolTip(), "");
    // The mark: the marked day's button paints more than the same button unmarked.
    const QImage marked = first->grab().toImage();
    first->setToolTip(QString());
    const QImage plain = first->grab().toImage();
    EXPECT_NE(marked, plain);

    // The window's text element: the events section above the entry.
    q::MainState state;
    state.DateTime = host.date;
    state.DateTime.day = 1;
    EXPECT_EQ(q::DayTextOf(state), "09:30 Dentist\r\n\r\n");
}

}  // namespace
