// The real program started on a virtual X server with a window manager and a
// system tray: what the start leaves until after the first frame (the tray icon, the
// window's icon) still comes, and the window has what it had from the start (its
// class, a tool window's type beside a tray, always on top). The tray is a small
// one of this test's own: it owns the tray selection and takes dock requests.
// Skipped where Xvfb or openbox is not installed.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch.h"
#include "tests/support/xsession.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The window's property as 32-bit items (atoms, cardinals), empty when it is not set.
std::vector<unsigned long> Property(Display* d, Window w, const char* name, Atom type) {
    std::vector<unsigned long> out;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1 << 20, False, type, &actual, &format, &count,
                           &after, &data) == Success &&
        data) {
        if (format == 32) out.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
        XFree(data);
    }
    return out;
}

bool Holds(const std::vector<unsigned long>& atoms, Display* d, const char* name) {
    const Atom a = XInternAtom(d, name, False);
    for (unsigned long x : atoms)
        if (x == a) return true;
    return false;
}

// The program's main window among the window manager's clients.
Window MainWindowOf(Display* d) {
    Window found = 0;
    for (Window w : xsession::ClientWindows(d)) {
        char* name = nullptr;
        if (XFetchName(d, w, &name) && name) {
            if (std::string(name) == "Quellary 3") found = w;
            XFree(name);
        }
    }
    return found;
}

// A system tray as the freedesktop.org protocol has it: the owner of the screen's
// tray selection, announced to the clients, told of icons by a client message.
class Tray {
public:
    explicit Tray(Display* d) : d_(d) {
        window_ = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        const Atom selection = XInternAtom(d, ("_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(d))).c_str(), False);
        XSetSelectionOwner(d, selection, window_, CurrentTime);
        owned_ = XGetSelectionOwner(d, selection) == window_;
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = DefaultRootWindow(d);
        e.xclient.message_type = XInternAtom(d, "MANAGER", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = CurrentTime;
        e.xclient.data.l[1] = long(selection);
        e.xclient.data.l[2] = long(window_);
        XSendEvent(d, DefaultRootWindow(d), False, StructureNotifyMask, &e);
        XSync(d, False);
    }
    ~Tray() { XDestroyWindow(d_, window_); }
    bool owned() const { return owned_; }

    // Reads what came; the icon window of the first dock request, or 0.
    Window docked() {
        const Atom opcode = XInternAtom(d_, "_NET_SYSTEM_TRAY_OPCODE", False);
        while (XPending(d_)) {
            XEvent e;
            XNextEvent(d_, &e);
            // SYSTEM_TRAY_REQUEST_DOCK is opcode 0.
            if (e.type == ClientMessage && e.xclient.window == window_ && e.xclient.message_type == opcode &&
                e.xclient.data.l[1] == 0 && !icon_)
                icon_ = Window(e.xclient.data.l[2]);
        }
        return icon_;
    }

private:
    Display* d_;
    Window window_ = 0;
    Window icon_ = 0;
    bool owned_ = false;
};

}  // namespace

TEST(StartupX11, TrayIconWindowIconAndWindowKindAfterTheFirstFrame) {
    scratch::TempDir home;
    xsession::Session x(1280, 800, home.path);
    if (!x.ok()) GTEST_SKIP() << x.error();
    Display* d = x.dpy();
    Tray tray(d);
    ASSERT_TRUE(tray.owned());
    fs::create_directories(home.path / "data/Brontvale");
    std::ofstream(home.path / "data/Brontvale/QUELLARY3.INI", std::ios::binary)
        << "[Quellary]\r\nShowStartupWindow = 0\r\nShowInitialCopyright = 0\r\nAddToSystemTray = 1\r\n"
           "PosZWindow = 1\r\n";
    const pid_t program = xsession::Spawn({QUELLARY_PROGRAM_DIR "/quellary3"},
                                          {"DISPLAY=" + x.display(), "XDG_DATA_HOME=" + (home.path / "data").string(),
                                           "HOME=" + home.path.string(), "QT_QPA_PLATFORM=xcb"},
                                          (home.path / "program.log").string());
    ASSERT_GT(program, 0);
    struct Reap {
        pid_t pid;
        ~Reap() { xsession::Kill(pid); }
    } reap{program};

    Window main = 0;
    ASSERT_TRUE(xsession::WaitFor([&] { return (main = MainWindowOf(d)) != 0; }, 20s)) << scratch::Slurp(home.path / "program.log");
    EXPECT_TRUE(xsession::WaitFor([&] { return tray.docked() != 0; }, 10s)) << "the tray icon never asked to be docked";
    EXPECT_TRUE(xsession::WaitFor([&] { return Property(d, main, "_NET_WM_ICON", XA_CARDINAL).size() > 2; }, 10s))
        << "the window has no icon";
    EXPECT_NE(xsession::ClassOf(d, main).find("quellary3"), std::string::npos) << xsession::ClassOf(d, main);
    // Beside a tray the window is a tool window: no task-bar button.
    EXPECT_TRUE(Holds(Property(d, main, "_NET_WM_WINDOW_TYPE", XA_ATOM), d, "_NET_WM_WINDOW_TYPE_UTILITY"));
    EXPECT_TRUE(xsession::WaitFor([&] { return Holds(Property(d, main, "_NET_WM_STATE", XA_ATOM), d, "_NET_WM_STATE_ABOVE"); },
                        5s))
        << "not kept above other windows";

    ::kill(program, SIGTERM);
    EXPECT_TRUE(xsession::EndsWithin(program, 10s));
    reap.pid = -1;
}
