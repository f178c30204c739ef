// Reminders on a private session bus with a real notification service stand-in,
// and the fallbacks when there is none: the tray, then the reminder window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QThread>
#include <cstdlib>
#include <memory>

#include "app/mainwindow.h"
#include "app/elements/desktop.h"
#include "config/settings.h"
#include "notify/qt/notifications.h"
#include "notify/qt/remindercenter.h"
#include "notify/qt/reminderwindow.h"
#include "notify/reminders.h"
#include "platform/system.h"
#include "tests/support/application.h"
#include "tests/support/scratch.h"

namespace {

using namespace q::notify;

bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// A session bus of the test's own and the notification service stand-in on it.
class Bus {
public:
    Bus() {
        daemon_.setProgram("dbus-daemon");
        daemon_.setArguments({"--session", "--nofork", "--print-address=1"});
        daemon_.start();
        if (!daemon_.waitForStarted(5000) || !daemon_.waitForReadyRead(5000)) return;
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        if (!address_.isEmpty()) ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8().constData(), 1);
    }
    ~Bus() {
        stopService();
        daemon_.kill();
        daemon_.waitForFinished(2000);
    }
    bool up() const { return !address_.isEmpty() && QDBusConnection::sessionBus().isConnected(); }

    bool startService(const std::string& log) {
        service_ = std::make_unique<QProcess>();
        service_->setProgram("/usr/bin/python3");
        service_->setArguments({"-m", "dbusmock", "--template", "notification_daemon", "-p",
                                R"({"capabilities": "body actions"})", "-l", QString::fromStdString(log)});
        service_->start();
        if (!service_->waitForStarted(5000)) return false;
        return WaitFor([] {
            return QDBusConnection::sessionBus().interface()->isServiceRegistered("org.freedesktop.Notifications").value();
        });
    }
    void stopService() {
        if (!service_) return;
        service_->kill();
        service_->waitForFinished(2000);
        service_.reset();
        WaitFor([] {
            return !QDBusConnection::sessionBus().interface()->isServiceRegistered("org.freedesktop.Notifications").value();
        });
    }
    // What the stand-in does: emit a signal, or answer a method differently.
    static int Mock(const QStringList& args) {
        QStringList all{"call", "--session", "--dest", "org.freedesktop.Notifications", "--object-path",
                        "/org/freedesktop/Notifications", "--method"};
        return QProcess::execute("gdbus", all + args);
    }

private:
    QProcess daemon_;
    QString address_;
    std::unique_ptr<QProcess> service_;
};

Bus* g_bus = nullptr;

class NotificationsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The program's folders lie in a scratch folder, never the user's.
        static scratch::TempDir home("notify-home");
        ::setenv("XDG_DATA_HOME", home.str("data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", home.str("config").c_str(), 1);
        g_bus = new Bus;  // before the first use of the session bus
        EnsureApplication();
    }
    static void TearDownTestSuite() {
        delete g_bus;
        g_bus = nullptr;
    }
    void SetUp() override {
        if (!g_bus->up()) GTEST_SKIP() << "no dbus-daemon could be started for a private session bus";
        if (!g_bus->startService(dir_.str("service.log")))
            GTEST_SKIP() << "python3-dbusmock's notification daemon could not be started";
        now_ = LocalMinuteOf(2026, 12, 28, 9 * 60 + 45);
        q::SetClockSource([this] { return now_; });
    }
    void TearDown() override {
        q::SetClockSource({});
        if (g_bus) g_bus->stopService();
    }

    std::unique_ptr<ReminderCenter> Center(std::vector<EventOccurrence> events, std::vector<std::string>* tray) {
        ReminderSetup s;
        s.statePath = dir_.str("Reminders.state");
        s.candidates = [events](std::time_t) { return EventReminders(events, ReminderTimes{15, 540}); };
        s.trayBalloon = [tray](const QString& title, const QString& body) {
            if (!tray) return false;
            tray->push_back((title + "|" + body).toStdString());
            return true;
        };
        auto c = std::make_unique<ReminderCenter>(std::move(s));
        c->setStartedAt(now_ - 3600);
        return c;
    }
    std::string Log() { return scratch::Slurp(dir_.str("service.log")); }

    scratch::TempDir dir_;
    std::time_t now_ = 0;
};

EventOccurrence Dentist() {
    EventOccurrence e;
    e.id = "dentist@20261228T1000";
    e.start = LocalMinuteOf(2026, 12, 28, 10 * 60);
    e.year = 2026, e.month = 12, e.day = 28;
    e.summary = "Dentist";
    e.calendar = "Family";
    return e;
}

TEST_F(NotificationsTest, ServiceShowsTheReminderAndItsSnoozeBringsItBack) {
    auto center = Center({Dentist()}, nullptr);
    std::vector<QString> ways;
    QObject::connect(center.get(), &ReminderCenter::noticeShown,
                     [&](const QString&, const QString&, const QString& way) { ways.push_back(way); });
    center->checkNow(now_ - 60);
    EXPECT_TRUE(ways.empty()) << "not due before 09:45";
    center->checkNow(now_);
    ASSERT_TRUE(WaitFor([&] { return !ways.empty(); }));
    EXPECT_EQ(ways[0], "service");
    const std::string log = Log();
    EXPECT_NE(log.find("Notify"), std::string::npos) << log;
    EXPECT_NE(log.find("Dentist"), std::string::npos) << log;
    EXPECT_NE(log.find("10:00 \xC2\xB7 Family"), std::string::npos) << log;
    EXPECT_NE(log.find("snooze"), std::string::npos) << "the service offers actions: " << log;

    // The user presses "Snooze 10 minutes" in the notification.
    ASSERT_EQ(Bus::Mock({"org.freedesktop.DBus.Mock.EmitSignal", "org.freedesktop.Notifications", "ActionInvoked",
                         "us", "[<uint32 1>, <'snooze'>]"}),
              0);
    ASSERT_TRUE(WaitFor([&] {
        const Record* r = center->book().Find("event:dentist@20261228T1000");
        return r && r->mark == Mark::Snoozed;
    }));
    center->checkNow(now_ + kSnoozeSeconds - 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(ways.size(), 1u);
    center->checkNow(now_ + kSnoozeSeconds);
    ASSERT_TRUE(WaitFor([&] { return ways.size() == 2; }));

    // A restart on the same state file repeats nothing; "Dismiss" keeps it away.
    auto restarted = Center({Dentist()}, nullptr);
    int again = 0;
    QObject::connect(restarted.get(), &ReminderCenter::noticeShown, [&] { ++again; });
    restarted->checkNow(now_ + kSnoozeSeconds + 30);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(again, 0);
}

TEST_F(NotificationsTest, AServiceThatFailsOrGoesAwayFallsBackToTheTray) {
    // It answers Notify with an error.
    ASSERT_EQ(Bus::Mock({"org.freedesktop.DBus.Mock.AddMethod", "org.freedesktop.Notifications", "Notify",
                         "susssasa{sv}i", "u", "raise dbus.exceptions.DBusException('broken', name='org.example.Broken')"}),
              0);
    std::vector<std::string> tray;
    auto center = Center({Dentist()}, &tray);
    center->checkNow(now_);
    ASSERT_TRUE(WaitFor([&] { return !tray.empty(); }));
    EXPECT_EQ(tray[0], "Dentist|10:00 \xC2\xB7 Family");

    // It is gone: the tray at once.
    g_bus->stopService();
    EventOccurrence later = Dentist();
    later.id = "dentist@20261228T1100";
    later.start += 3600;
    auto second = Center({later}, &tray);
    second->checkNow(now_ + 3600);
    ASSERT_TRUE(WaitFor([&] { return tray.size() == 2; }));
}

TEST_F(NotificationsTest, WithoutServiceOrTrayTheReminderWindowAppearsWithoutTakingFocus) {
    g_bus->stopService();
    auto center = Center({Dentist()}, nullptr);
    center->checkNow(now_);
    ASSERT_EQ(center->windows().size(), 1u);
    ReminderWindow* w = center->windows()[0];
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(w->testAttribute(Qt::WA_ShowWithoutActivating));
    const QImage shot = w->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    if (const char* out = std::getenv("QUELLARY_REMINDER_SNAPSHOT")) shot.save(out);
    // Snooze from the window: back ten minutes later, in a window again.
    auto* snooze = w->findChild<QAbstractButton*>("id103");
    ASSERT_NE(snooze, nullptr);
    snooze->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(center->book().Find("event:dentist@20261228T1000")->mark, Mark::Snoozed);
    center->checkNow(now_ + kSnoozeSeconds);
    EXPECT_EQ(center->windows().size(), 1u);
    center->windows()[0]->findChild<QAbstractButton*>("id105")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(center->book().Find("event:dentist@20261228T1000")->mark, Mark::Dismissed);
}

TEST_F(NotificationsTest, TrayProgramWithoutATrayKeepsItsWindowInReach) {
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "the offscreen platform has no tray";
    EarlySettings early;
    early.AddToSystemTray = 1;
    early.ShowStartupWindow = 0;
    MainWindow w(early);
    w.show();
    EXPECT_NE(w.windowType(), Qt::Tool) << "a tool window has no task-bar button to come back from";
    EXPECT_TRUE(w.isVisible());
}

}  // namespace
