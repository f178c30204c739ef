// The calendar subscriptions in the program: fetching off the user-interface
// thread (at start, every CalendarRefreshMinutes and on request) and the
// "Calendars" dialog that lists, adds, removes and refreshes them.
#pragma once
#include <QDialog>
#include <QObject>
#include <QTimer>
#include <set>
#include <string>
#include <vector>

#include "calendars/subscriptions.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace q::calqt {

inline constexpr int kFirstFetchDelayMs = 1000;

class Refresher : public QObject {
    Q_OBJECT
public:
    static Refresher& instance();
    // Loads the cached copies, registers the events section; with `fetch`, fetches
    // a moment later (kFirstFetchDelayMs) and then every CalendarRefreshMinutes.
    // `interactive`: passwords and consents may be asked.
    void start(bool fetch, bool interactive);
    // Fetches the given subscriptions (all when empty) in a worker thread.
    void refresh(std::vector<std::string> ids = {}, bool manual = true);
    bool busy() const { return busy_; }

signals:
    void changed();  // events or fetch states changed

private:
    Refresher();
    void finished();
    void askMissing();
    bool interactive_ = false;
    bool busy_ = false;
    bool again_ = false;
    std::vector<std::string> pending_;
    std::vector<std::string> needPassword_, needConsent_;
    std::set<std::string> asked_;  // asked this run already
    QTimer timer_;
};

class CalendarsBox : public QDialog {
    Q_OBJECT
public:
    explicit CalendarsBox(QWidget* owner);
    QTreeWidget* list() const { return list_; }
    void fill();
    void add();
    void removeSelected();
    void refreshNow();
    // Adds subscriptions for an address without the add dialog (tests, scripts).
    bool addAddress(const std::string& address, const std::string& user, const std::string& password,
                    std::string& error);

private:
    QTreeWidget* list_;
    QPushButton* remove_;
    QPushButton* refresh_;
    QLabel* status_;
};

class AddCalendarBox : public QDialog {
    Q_OBJECT
public:
    explicit AddCalendarBox(QWidget* owner);
    std::string address() const;
    std::string user() const;
    std::string password() const;

private:
    QLineEdit* address_;
    QLineEdit* user_;
    QLineEdit* password_;
};

// Asks for a subscription's password; false when cancelled.
bool AskPassword(QWidget* owner, const cal::Subscription& s, std::string& password);

int CalendarsDialog(QWidget* owner);

}  // namespace q::calqt
