#include "notify/qt/remindercenter.h"

#include <QCoreApplication>

#include "notify/qt/notifications.h"
#include "notify/qt/reminderwindow.h"

namespace q::notify {

namespace {

constexpr std::time_t kInterval = 20;  // seconds between looks at what is due

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

std::time_t DayOf(std::time_t t) {
    const LocalTime l = ToLocalTime(t);
    return l.year * 400 + l.month * 32 + l.day;
}

}  // namespace

ReminderCenter::ReminderCenter(ReminderSetup setup, QObject* parent) : QObject(parent), setup_(std::move(setup)) {
    // A damaged or foreign file is rebuilt at the next save with what could be read.
    book_.Load(setup_.statePath);
    startedAt_ = CurrentTime();
    if (setup_.useService) {
        service_ = new NotificationService(this);
        connect(service_, &NotificationService::actionInvoked, this, [this](uint id, const QString& key) {
            auto it = pending_.find(id);
            if (it == pending_.end()) return;
            const std::vector<Due> items = it->second;
            pending_.erase(it);
            act(items, key);
        });
        connect(service_, &NotificationService::closed, this, [this](uint id, uint) { pending_.erase(id); });
    }
}

ReminderCenter::~ReminderCenter() {
    for (const QPointer<ReminderWindow>& w : windows_)
        if (w) w->close();
}

std::vector<ReminderWindow*> ReminderCenter::windows() const {
    std::vector<ReminderWindow*> out;
    for (const QPointer<ReminderWindow>& w : windows_)
        if (w) out.push_back(w);
    return out;
}

void ReminderCenter::check(std::time_t now) {
    const std::time_t day = DayOf(now);
    // A clock set back also counts as a new look, so nothing waits for the old time.
    if (day == lastDay_ && now >= lastCheck_ && now - lastCheck_ < kInterval) return;
    checkNow(now);
}

void ReminderCenter::checkNow(std::time_t now) {
    lastCheck_ = now;
    lastDay_ = DayOf(now);
    if (!setup_.candidates) return;
    const std::vector<Due> due = TakeDue(setup_.candidates(now), book_, now, startedAt_);
    book_.Forget(now);
    if (due.empty()) return;
    save();
    for (const Notice& n : GatherNotices(due)) deliver(n);
    if (setup_.chime) setup_.chime();
}

void ReminderCenter::deliver(const Notice& notice) {
    if (service_ && service_->available()) {
        QStringList actions;
        if (service_->hasActions())
            actions << "snooze" << tr("Snooze 10 minutes") << "default" << tr("Show") << "show" << tr("Show")
                    << "dismiss" << tr("Dismiss");
        QPointer<ReminderCenter> self(this);
        service_->notify(Q(notice.title), Q(notice.body), setup_.iconPath, actions, [self, notice](uint id) {
            if (!self) return;
            if (!id) {
                self->fallback(notice);  // the service went away or refused
                return;
            }
            self->pending_[id] = notice.items;
            emit self->noticeShown(Q(notice.title), Q(notice.body), "service");
        });
        return;
    }
    fallback(notice);
}

void ReminderCenter::fallback(const Notice& notice) {
    if (setup_.trayBalloon && setup_.trayBalloon(Q(notice.title), Q(notice.body))) {
        emit noticeShown(Q(notice.title), Q(notice.body), "tray");
        return;
    }
    const bool oneDate = !notice.items.empty() && notice.items.front().reminder.year > 0;
    auto* w = new ReminderWindow(Q(notice.title), Q(notice.body), oneDate && setup_.showDate != nullptr);
    const std::vector<Due> items = notice.items;
    connect(w, &ReminderWindow::snoozed, this, [this, items] { act(items, "snooze"); });
    connect(w, &ReminderWindow::showRequested, this, [this, items] { act(items, "show"); });
    connect(w, &ReminderWindow::dismissed, this, [this, items] { act(items, "dismiss"); });
    int open = 0;
    for (const QPointer<ReminderWindow>& p : windows_) open += p ? 1 : 0;
    PlaceReminderWindow(w, open);
    w->show();
    windows_.push_back(w);
    emit noticeShown(Q(notice.title), Q(notice.body), "window");
}

void ReminderCenter::act(const std::vector<Due>& items, const QString& action) {
    const std::time_t now = CurrentTime();
    if (action == "snooze") {
        for (const Due& d : items) book_.Snooze(d.reminder.key, now + kSnoozeSeconds);
    } else if (action == "dismiss") {
        for (const Due& d : items) book_.Dismiss(d.reminder.key, now);
    } else if ((action == "show" || action == "default") && setup_.showDate && !items.empty()) {
        const Reminder& r = items.front().reminder;
        if (r.year > 0) setup_.showDate(r.year, r.month, r.day);
    }
    save();
}

void ReminderCenter::save() {
    if (!setup_.statePath.empty()) book_.Save(setup_.statePath);
}

}  // namespace q::notify
