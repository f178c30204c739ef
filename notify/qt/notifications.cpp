#include "notify/qt/notifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QVariantMap>

namespace q::notify {

namespace {

const char* const kService = "org.freedesktop.Notifications";
const char* const kPath = "/org/freedesktop/Notifications";
const char* const kInterface = "org.freedesktop.Notifications";
constexpr int kCallTimeoutMs = 3000;

}  // namespace

NotificationService::NotificationService(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    bus.connect(kService, kPath, kInterface, "ActionInvoked", this, SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, "NotificationClosed", this, SLOT(onClosed(uint, uint)));
}

bool NotificationService::available() const {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    if (bus.interface()->isServiceRegistered(kService)) return true;
    const QDBusReply<QStringList> names = bus.interface()->call("ListActivatableNames");
    return names.isValid() && names.value().contains(kService);
}

bool NotificationService::hasActions() {
    if (actions_ >= 0) return actions_ == 1;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "GetCapabilities");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        actions_ = 0;  // a service that does not answer is not asked again
        return false;
    }
    actions_ = reply.arguments().first().toStringList().contains("actions") ? 1 : 0;
    return actions_ == 1;
}

void NotificationService::notify(const QString& title, const QString& body, const QString& iconPath,
                                 const QStringList& actions, std::function<void(uint)> done) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Notify");
    QVariantMap hints;
    hints.insert("desktop-entry", QStringLiteral("quellary3"));
    call << QStringLiteral("Quellary 3") << uint(0) << iconPath << title << body << actions << hints << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, done = std::move(done)] {
        QDBusPendingReply<uint> reply = *watcher;
        watcher->deleteLater();
        const uint id = reply.isError() ? 0 : reply.value();
        if (done) done(id);
    });
}

void NotificationService::close(uint id) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "CloseNotification");
    call << id;
    QDBusConnection::sessionBus().asyncCall(call, kCallTimeoutMs);
}

void NotificationService::onActionInvoked(uint id, const QString& key) { emit actionInvoked(id, key); }
void NotificationService::onClosed(uint id, uint reason) { emit closed(id, reason); }

}  // namespace q::notify
