// Shows what is due: through the notification service when the desktop has one,
// else as a tray balloon, else in the program's own reminder window. Keeps the
// state file up to date with what was shown, snoozed and dismissed.
#pragma once
#include <QObject>
#include <QPointer>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "notify/reminders.h"

namespace q::notify {

class NotificationService;
class ReminderWindow;

struct ReminderSetup {
    std::string statePath;
    // Everything that may be due around `now`.
    std::function<std::vector<Reminder>(std::time_t now)> candidates;
    // The tray balloon; false when there is no tray to show it.
    std::function<bool(const QString& title, const QString& body)> trayBalloon;
    // "Show": the window brought up on that date.
    std::function<void(int year, int month, int day)> showDate;
    // A short sound, when the user wants one.
    std::function<void()> chime;
    QString iconPath;
    bool useService = true;  // tests of the fallbacks turn the service off
};

class ReminderCenter : public QObject {
    Q_OBJECT
public:
    explicit ReminderCenter(ReminderSetup setup, QObject* parent = nullptr);
    ~ReminderCenter() override;

    // Looks for what is due and shows it. Called by the window's clock; does the
    // work at most every `interval` seconds unless the date changed.
    void check(std::time_t now);
    void checkNow(std::time_t now);

    void setStartedAt(std::time_t t) { startedAt_ = t; }
    const ReminderBook& book() const { return book_; }
    std::vector<ReminderWindow*> windows() const;

signals:
    // `way` is "service", "tray" or "window".
    void noticeShown(const QString& title, const QString& body, const QString& way);

private:
    void deliver(const Notice& notice);
    void fallback(const Notice& notice);
    void act(const std::vector<Due>& items, const QString& action);
    void save();

    ReminderSetup setup_;
    ReminderBook book_;
    NotificationService* service_ = nullptr;
    std::time_t startedAt_ = 0;
    std::time_t lastCheck_ = 0;
    std::time_t lastDay_ = 0;
    std::map<uint, std::vector<Due>> pending_;  // notices the service shows, by id
    std::vector<QPointer<ReminderWindow>> windows_;
};

}  // namespace q::notify
