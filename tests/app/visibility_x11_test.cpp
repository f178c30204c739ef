// Whether the main window can be seen, as the X server tells it: shown, covered
// by another window, minimised through a window manager, hidden. Runs on an Xvfb
// of its own (with openbox where installed); skipped where Xvfb is missing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "app/visibility.h"

// After Qt: Xlib's macros (Bool, Status) would break Qt's headers.
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/xsession.h"

extern char** environ;

namespace {

std::string g_display;
pid_t g_server = -1, g_wm = -1;

void StartServer() {
    g_display = xsession::StartXvfb("800x600x24", g_server);
    if (g_display.empty()) return;
    setenv("DISPLAY", g_display.c_str(), 1);
    if (::access("/usr/bin/openbox", X_OK) == 0) g_wm = xsession::Spawn({"openbox", "--sm-disable"}, {});
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

// Runs the event loop until `what` holds or two seconds pass.
template <class F>
bool Within(F what) {
    QElapsedTimer t;
    t.start();
    while (!what() && t.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return what();
}

TEST(Visibility, CoveredMinimisedAndHiddenCountAsUnseen) {
    if (g_display.empty()) GTEST_SKIP() << "no Xvfb here";
    QWidget window;
    window.setGeometry(100, 100, 200, 150);
    int reports = 0;
    bool seen = false;
    WatchVisibility(&window, [&](bool on) {
        ++reports;
        seen = on;
    });
    window.show();
    ASSERT_TRUE(Within([&] { return seen; }));

    // Another window over the whole of it.
    Display* d = XOpenDisplay(g_display.c_str());
    ASSERT_NE(d, nullptr);
    XSetWindowAttributes a{};
    a.override_redirect = True;
    const Window cover = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 800, 600, 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWOverrideRedirect, &a);
    XMapRaised(d, cover);
    XFlush(d);
    EXPECT_TRUE(Within([&] { return !seen; }));
    XUnmapWindow(d, cover);
    XFlush(d);
    EXPECT_TRUE(Within([&] { return seen; }));
    XDestroyWindow(d, cover);
    XCloseDisplay(d);

    if (g_wm > 0) {
        window.showMinimized();
        EXPECT_TRUE(Within([&] { return !seen; }));
        window.showNormal();
        EXPECT_TRUE(Within([&] { return seen; }));
    }
    window.hide();
    EXPECT_TRUE(Within([&] { return !seen; }));
    const int before = reports;
    QApplication::processEvents();
    EXPECT_EQ(reports, before);  // a change is told once
}

}  // namespace

int main(int argc, char** argv) {
    StartServer();
    setenv("QT_QPA_PLATFORM", g_display.empty() ? "offscreen" : "xcb", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    Stop(g_wm);
    Stop(g_server);
    return result;
}
