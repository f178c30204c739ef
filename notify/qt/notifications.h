// The desktop's notification service (org.freedesktop.Notifications on the session
// bus). Calls are asynchronous, so a service that hangs never holds up the window.
#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace q::notify {

class NotificationService : public QObject {
    Q_OBJECT
public:
    explicit NotificationService(QObject* parent = nullptr);

    // A service owns the name on the session bus (or the bus can start one).
    bool available() const;
    // Whether the service shows action buttons (asked once, then remembered).
    bool hasActions();

    // Shows a notice; `actions` alternates keys and labels. `done` gets the id, or
    // 0 when the service refused or did not answer.
    void notify(const QString& title, const QString& body, const QString& iconPath, const QStringList& actions,
                std::function<void(uint id)> done);
    void close(uint id);

signals:
    void actionInvoked(uint id, const QString& key);
    void closed(uint id, uint reason);

private slots:
    void onActionInvoked(uint id, const QString& key);
    void onClosed(uint id, uint reason);

private:
    int actions_ = -1;  // unknown, no, yes
};

}  // namespace q::notify
