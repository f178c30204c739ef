#include "app/sessionbus.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <cstring>

bool EarlySessionBus::PlatformUsesSessionBus(const char* platformName) {
    if (!platformName) return false;
    return !std::strcmp(platformName, "xcb") || !std::strncmp(platformName, "wayland", 7);
}

EarlySessionBus::EarlySessionBus() {
    if (!PlatformUsesSessionBus(QGuiApplication::platformName().toLatin1().constData())) return;
    // Qt keeps the default connection: the window's own request later finds it made.
    thread_ = std::thread([] { QDBusConnection::sessionBus(); });
}

EarlySessionBus::~EarlySessionBus() {
    if (thread_.joinable()) thread_.join();
}
