// The saver's rules without a display: the path, the input and close request, the
// switches, the launcher's plan, the lock setting and the password check.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <set>

#include "config/placement.h"
#include "saver/lock.h"
#include "saver/password.h"
#include "saver/passwordchange.h"
#include "saver/path.h"
#include "saver/preview.h"
#include "saver/session.h"
#include "saver/switches.h"

namespace fs = std::filesystem;

TEST(SaverPath, FigureEightOnTheScreen) {
    SaverPath p = BuildSaverPath(1024, 768, 760, 570, 5);
    ASSERT_EQ(p.points.size(), 960u);
    EXPECT_EQ(p.index, 5u);
    EXPECT_EQ(p.points[0].x, 132);  // a = 100, m = 32
    EXPECT_EQ(p.points[0].y, 99);   // b = 67
    // A quarter round: x at its right end, y back at the middle; y's extremes at an
    // eighth and three eighths; x's left end at three quarters.
    EXPECT_EQ(p.points[240].x, 232);
    EXPECT_EQ(p.points[240].y, 99);
    EXPECT_EQ(p.points[120].x, 202);  // 70.71 truncated
    EXPECT_EQ(p.points[120].y, 166);
    EXPECT_EQ(p.points[360].y, 32);
    EXPECT_EQ(p.points[720].x, 32);
    for (const SaverPoint& q : p.points) {
        EXPECT_GE(q.x, 32);
        EXPECT_LE(q.x + 760, 1024 - 32);
        EXPECT_GE(q.y, 32);
        EXPECT_LE(q.y + 570, 768 - 32);
    }
    // Small screens keep a margin of one; the start wraps modulo n.
    SaverPath small = BuildSaverPath(800, 600, 400, 300, 737 + 3);
    EXPECT_EQ(small.points.size(), 736u);
    EXPECT_EQ(small.index, 4u);
    EXPECT_EQ(small.points[0].x, 200);  // a = 199, m = 1
    // A screen smaller than the window wraps the free room as 16 bits: far away, but
    // a path all the same; a tiny screen still has one point.
    SaverPath tiny = BuildSaverPath(600, 400, 760, 570, 9);
    EXPECT_EQ(tiny.points[0].x, (65536 - 162) / 2 + 1);
    EXPECT_EQ(BuildSaverPath(40, 30, 760, 570, 7).points.size(), 1u);
}

// A host's window smaller than the almanac (xscreensaver's preview pane) gets it
// scaled down, its shape kept, inside the path's margins.
TEST(SaverPath, AlmanacFitsTheHostsWindow) {
    struct Case {
        int32_t screenWide, screenDeep, wide, deep;
    } cases[] = {
        {1024, 768, 760, 570},  // room enough: its own size
        {725, 390, 517, 388},   // the settings' preview pane: the height decides
        {762, 572, 760, 570},   // exactly the almanac and its margins of one
        {761, 700, 759, 569},   // one pixel short: scaled, never wider than the room
        {100, 75, 97, 73},      // the smallest window that shows it
        {2, 2, 0, 0},           // no room at all
    };
    for (const Case& c : cases) {
        const SaverSize s = FitSaverWindow(c.screenWide, c.screenDeep, 760, 570);
        EXPECT_EQ(s.wide, c.wide) << c.screenWide << "x" << c.screenDeep;
        EXPECT_EQ(s.deep, c.deep) << c.screenWide << "x" << c.screenDeep;
        if (s.wide) {
            // The path keeps it inside the window: no wrapped room.
            const SaverPath p = BuildSaverPath(c.screenWide, c.screenDeep, s.wide, s.deep, 0);
            for (const SaverPoint& pt : p.points) {
                ASSERT_GE(pt.x, 0);
                ASSERT_LE(pt.x + s.wide, c.screenWide);
                ASSERT_LE(pt.y + s.deep, c.screenDeep);
            }
        }
    }
}

TEST(SaverPath, NextWrapsToTheStart) {
    SaverPath p = BuildSaverPath(1024, 768, 760, 570, 959);
    SaverPoint last = p.next();
    EXPECT_EQ(last.x, p.points[959].x);
    EXPECT_EQ(p.index, 0u);
    EXPECT_EQ(p.next().x, 132);
}

namespace {

struct FakeHost : SaverHost {
    bool allow = true;
    bool control = false;
    int stops = 0, starts = 0, verifies = 0, discards = 0, programs = 0, closes = 0;
    SaverSession* session = nullptr;
    bool sawVerifying = false;
    void stopTimers() override { ++stops; }
    void startTimers() override { ++starts; }
    bool verifyPassword() override {
        ++verifies;
        sawVerifying = session && session->verifying();
        // Input during the check asks nothing.
        if (session) {
            EXPECT_FALSE(session->keyPressed());
        }
        return allow;
    }
    void discardPendingInput() override { ++discards; }
    bool controlDown() override { return control; }
    void startProgram() override { ++programs; }
    void close() override { ++closes; }
};

}  // namespace

TEST(SaverSession, FirstMoveRecordsAndOnePixelEnds) {
    FakeHost host;
    SaverSession s(host, true);
    EXPECT_FALSE(s.mouseMoved(500, 400));  // records
    EXPECT_FALSE(s.mouseMoved(500, 400));  // same place
    EXPECT_TRUE(s.mouseMoved(501, 400));
    EXPECT_FALSE(s.keyPressed());  // one request waits already
    s.closeRequest();
    EXPECT_EQ(host.closes, 1);
    EXPECT_FALSE(s.buttonPressed());  // closing

    FakeHost h2;
    SaverSession s2(h2, true);
    s2.activated(10, 10);
    EXPECT_TRUE(s2.mouseMoved(10, 11));
}

TEST(SaverSession, RefusedPasswordResumesAndCtrlStartsTheProgramOnlyWhenAllowed) {
    struct Case {
        bool allow, runOnShift, control;
        int programs, closes, restarts;
    };
    const Case cases[] = {
        {true, true, true, 1, 1, 0},  {true, false, true, 0, 1, 0}, {true, true, false, 0, 1, 0},
        {false, true, true, 0, 0, 1},
    };
    for (const Case& c : cases) {
        FakeHost host;
        host.allow = c.allow;
        host.control = c.control;
        SaverSession s(host, c.runOnShift);
        host.session = &s;
        ASSERT_TRUE(s.keyPressed());
        s.closeRequest();
        EXPECT_TRUE(host.sawVerifying);
        EXPECT_FALSE(s.verifying());
        EXPECT_EQ(host.stops, 1);
        EXPECT_EQ(host.discards, 1);
        EXPECT_EQ(host.programs, c.programs) << c.allow << c.runOnShift << c.control;
        EXPECT_EQ(host.closes, c.closes);
        EXPECT_EQ(host.starts, c.restarts);
        // Refused: running again, and the next input asks again.
        if (!c.allow) {
            EXPECT_TRUE(s.buttonPressed());
        }
    }
}

TEST(SaverSession, StepPeriodStaysSane) {
    for (auto [in, out] : {std::pair {0, 10}, {-5, 10}, {100, 100}, {500, 500}, {100000, 500}})
        EXPECT_EQ(SaverStepMilliseconds(in), out) << in;
}

TEST(SaverSwitches, CommandLinesOfTheHosts) {
    EXPECT_EQ(ParseSaverSwitch("/p 1234").window, 1234u);
    EXPECT_EQ(ParseSaverSwitch("/p:1234").window, 1234u);
    EXPECT_EQ(ParseSaverSwitch("x /S garbage 7").mode, SaverSwitch::FullScreen);

    struct Case {
        const char* line;
        const char* env;
        HostRequest::Mode mode;
        uint64_t window;
        int32_t step;
    };
    const Case cases[] = {
        {"-root", nullptr, HostRequest::Root, 0, 0},
        {"-root", "0x2a00007", HostRequest::Root, 0x2a00007, 0},
        {"-root", "44040199", HostRequest::Root, 44040199, 0},
        {"-root", "junk", HostRequest::Root, 0, 0},
        {"--root -speed 250", "12", HostRequest::Root, 12, 250},
        {"-window-id 0x1e00003", "99", HostRequest::WindowId, 0x1e00003, 0},
        {"-window-id", nullptr, HostRequest::WindowId, 0, 0},
        {"-window-id 12abc", nullptr, HostRequest::WindowId, 0, 0},
        {"-window-id 0xFFFFFFFFFFF", nullptr, HostRequest::WindowId, 0, 0},
        {"-speed 0 -root", nullptr, HostRequest::Root, 0, 0},
        {"-root -speed 0x20", nullptr, HostRequest::Root, 0, 0},
        {"/s", "12", HostRequest::None, 0, 0},
        {"-rooted", nullptr, HostRequest::None, 0, 0},
    };
    for (const Case& c : cases) {
        HostRequest r = ParseHostSwitches(c.line, c.env);
        EXPECT_EQ(r.mode, c.mode) << c.line;
        EXPECT_EQ(r.window, c.window) << c.line;
        EXPECT_EQ(r.stepMs, c.step) << c.line;
    }
}

TEST(SaverLauncher, Plan) {
    const std::set<std::string> programs = {"/opt/q/quellary3", "/own/quellary3"};
    auto isProgram = [&](const std::string& p) { return programs.count(p) != 0; };
    struct Case {
        std::vector<std::string> args;
        const char* appPath;
        bool start, wait, replace;
        const char* program;
    };
    const Case cases[] = {
        {{"/s"}, "/opt/q/", true, true, false, "/opt/q/quellary3"},
        {{"/s"}, "/opt/q", true, true, false, "/opt/q/quellary3"},  // a separator is added
        {{"/p", "1234"}, "/opt/q/", true, false, false, "/opt/q/quellary3"},
        {{"/c:77"}, "/opt/q/", true, false, false, "/opt/q/quellary3"},
        {{"/x"}, "/opt/q/", false, false, false, ""},
        {{}, "/opt/q/", false, false, false, ""},
        {{"/s"}, "", false, false, false, ""},
        {{"/s"}, "/empty/", false, false, false, ""},  // no executable there: nothing
        {{"-root"}, "/opt/q/", true, false, true, "/opt/q/quellary3"},
        {{"-root"}, "", true, false, true, "/own/quellary3"},
        {{"-window-id", "0x10"}, "/empty/", true, false, true, "/own/quellary3"},
    };
    for (const Case& c : cases) {
        LaunchPlan p = PlanLaunch(c.args, c.appPath, "/own/", isProgram);
        ASSERT_EQ(p.start, c.start) << (c.args.empty() ? "" : c.args[0]) << " " << c.appPath;
        if (!c.start) continue;
        EXPECT_EQ(p.wait, c.wait);
        EXPECT_EQ(p.replace, c.replace);
        ASSERT_EQ(p.argv.size(), c.args.size() + 1);
        EXPECT_EQ(p.argv[0], c.program);
        for (size_t i = 0; i < c.args.size(); ++i) EXPECT_EQ(p.argv[i + 1], c.args[i]);
    }
}

TEST(SaverLock, XscreensaverFileThenOwnSetting) {
    struct Case {
        const char* text;
        std::optional<bool> lock;
    };
    const Case cases[] = {
        {"timeout: 0:10:00\nlock:\t\tTrue\n", true},
        {"lock: False\r\n", false},
        {"LOCK : yes\n", true},
        {"lockTimeout: 0:00:00\n", std::nullopt},
        {"lock: maybe\n", std::nullopt},
        {"lock: True\nlock: off\n", false},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(XscreensaverLock(c.text), c.lock) << c.text;

    const fs::path home = fs::temp_directory_path() / ("saverlock-" + std::to_string(::getpid()));
    fs::create_directories(home);
    EXPECT_FALSE(SaverPasswordRequired(home.string(), nullptr));
    EXPECT_TRUE(SaverPasswordRequired(home.string(), "1"));
    std::ofstream(home / ".xscreensaver") << "mode: one\nlock: False\n";
    EXPECT_FALSE(SaverPasswordRequired(home.string(), "1"));  // the desktop's setting wins
    std::ofstream(home / ".xscreensaver") << "lock: True\n";
    EXPECT_TRUE(SaverPasswordRequired(home.string(), nullptr));
    fs::remove_all(home);
}

TEST(SaverPassword, SecretBufferKeepsUtf8AndWipes) {
    SecretBuffer b;
    EXPECT_TRUE(b.append("a\xC3\xA9", 3));  // a, e acute
    EXPECT_EQ(b.characters(), 2u);
    b.backspace();
    EXPECT_STREQ(b.c_str(), "a");
    std::string big(SecretBuffer::kCapacity, 'x');
    EXPECT_FALSE(b.append(big.data(), big.size()));
    EXPECT_STREQ(b.c_str(), "a");
    b.clear();
    EXPECT_EQ(b.size(), 0u);
    const char* raw = b.c_str();
    for (size_t i = 0; i <= SecretBuffer::kCapacity; ++i) EXPECT_EQ(raw[i], 0);
}

TEST(SaverPassword, ThroughALibraryLoadedByName) {
    const std::string fake = QUELLARY_FAKE_PAM;
    // Kept loaded here, so what it remembers outlasts each check's load and unload.
    void* keep = ::dlopen(fake.c_str(), RTLD_NOW);
    ASSERT_NE(keep, nullptr);
    auto services = reinterpret_cast<const char* (*)()>(::dlsym(keep, "fake_pam_services"));
    auto reset = reinterpret_cast<void (*)()>(::dlsym(keep, "fake_pam_reset"));
    struct Case {
        const char* service;
        const char* user;
        const char* password;
        PasswordVerdict verdict;
        const char* tried;
    };
    const Case cases[] = {
        {"quellary3", "alice", "right", PasswordVerdict::Accepted, "quellary3"},
        {"quellary3", "alice", "wrong", PasswordVerdict::Refused, "quellary3"},
        {"quellary3", "alice", "", PasswordVerdict::Refused, "quellary3"},
        {"quellary3", "bob", "right", PasswordVerdict::Refused, "quellary3"},
        {"broken", "alice", "right", PasswordVerdict::Accepted, "broken,login"},
        {"quellary3", "", "right", PasswordVerdict::Unavailable, ""},
    };
    for (const Case& c : cases) {
        reset();
        EXPECT_EQ(CheckLoginPassword(fake.c_str(), c.service, c.user, c.password), c.verdict) << c.user << c.password;
        EXPECT_STREQ(services(), c.tried);
    }
    ::dlclose(keep);
    EXPECT_EQ(CheckLoginPassword("/nonexistent/libpam.so.0", "login", "alice", "right"), PasswordVerdict::Unavailable);
    EXPECT_EQ(CheckLoginPassword(QUELLARY_DAMAGED_PAM, "login", "alice", "right"), PasswordVerdict::Unavailable);

    // Whether a lock can be set up at all, as the saver decides at its start.
    struct Probe {
        const char* library;
        const char* service;
        const char* user;
        bool possible;
        const char* reason;
    } probes[] = {
        {fake.c_str(), "quellary3", "alice", true, ""},
        {fake.c_str(), "broken", "alice", true, ""},  // "login" starts
        {fake.c_str(), "quellary3", "", false, "the name of this user cannot be found"},
        {fake.c_str(), "quellary3", "unstartable", false, "PAM does not start for the service quellary3 nor login"},
        {"/nonexistent/libpam.so.0", "login", "alice", false, "cannot be loaded"},
        {QUELLARY_DAMAGED_PAM, "login", "alice", false, "lacks pam_start, pam_authenticate or pam_end"},
    };
    for (const Probe& p : probes) {
        const LockCheck c = ProbeLoginCheck(p.library, p.service, p.user);
        EXPECT_EQ(c.possible, p.possible) << p.user << " " << p.service;
        EXPECT_NE(c.reason.find(p.reason), std::string::npos) << c.reason;
    }

    const fs::path etc = fs::temp_directory_path() / ("pamd-" + std::to_string(::getpid()));
    fs::create_directories(etc);
    EXPECT_EQ(PamServiceName({etc.string()}), "login");
    std::ofstream(etc / "quellary3") << "auth include common-auth\n";
    EXPECT_EQ(PamServiceName({"/nonexistent", etc.string()}), "quellary3");
    fs::remove_all(etc);
}

TEST(SaverPassword, ChangeOffersTheSystemsTool) {
    struct Case {
        const char* desktop;
        std::set<std::string> installed;
        std::vector<std::string> command;
    };
    const Case cases[] = {
        {"ubuntu:GNOME", {"gnome-control-center", "passwd", "xterm"}, {"gnome-control-center", "user-accounts"}},
        {"KDE", {"systemsettings"}, {"systemsettings", "kcm_users"}},
        {"KDE", {"passwd", "konsole", "xterm"}, {"konsole", "-e", "passwd"}},
        {"XFCE", {"passwd", "xfce4-terminal", "xterm"}, {"xfce4-terminal", "-x", "passwd"}},
        {"", {"passwd", "x-terminal-emulator", "xterm"}, {"x-terminal-emulator", "-e", "passwd"}},
        {"", {"xterm"}, {}},     // no passwd
        {"", {"passwd"}, {}},    // no terminal
    };
    for (const Case& c : cases) {
        auto found = [&](const std::string& n) { return c.installed.count(n) != 0; };
        EXPECT_EQ(PasswordChangeCommand(c.desktop, found), c.command) << c.desktop;
    }
    EXPECT_TRUE(OnPath("sh", "/nonexistent:/bin"));
    EXPECT_FALSE(OnPath("sh", "/nonexistent"));
    EXPECT_FALSE(OnPath("../bin/sh", "/bin"));
}

TEST(SaverPreview, FiftyTwoFramesTenASecondCentred) {
    EXPECT_EQ(kPreviewPeriodMs, 100);
    int frame = 0, wraps = 0;
    std::set<int> seen;
    for (int i = 0; i < 104; ++i) {
        seen.insert(frame);
        frame = NextPreviewFrame(frame);
        if (frame == 0) ++wraps;
    }
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_EQ(wraps, 2);
    EXPECT_EQ(PreviewOffset(152), 23);
    EXPECT_EQ(PreviewOffset(105), 0);
    EXPECT_EQ(PreviewOffset(50), 0);
}
