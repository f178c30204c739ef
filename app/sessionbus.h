// The session bus, connected early on a thread of its own. On X11 and Wayland the
// first window shown makes Qt's accessibility bridge connect to the session bus,
// and it waits for that connection before the window is mapped: with no bus
// address set, finding the bus starts dbus-launch, several milliseconds. Begun as
// soon as the application object exists, that happens while the program starts up
// and the window then finds the bus connected.
#pragma once
#include <thread>

class EarlySessionBus {
public:
    // Starts the connection where the platform's windows need it; after the
    // application object is made, before the first window is shown.
    EarlySessionBus();
    // Waits until the connection is made (or has failed): before the application
    // object ends.
    ~EarlySessionBus();
    EarlySessionBus(const EarlySessionBus&) = delete;
    EarlySessionBus& operator=(const EarlySessionBus&) = delete;

    // Whether the platform shows windows through an accessibility bridge on the
    // session bus (X11, Wayland), not offscreen or minimal.
    static bool PlatformUsesSessionBus(const char* platformName);

private:
    std::thread thread_;
};
