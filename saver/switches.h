// The command lines of a screen-saver host: xscreensaver's switches for the main
// program, and the launcher's plan for starting it.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// xscreensaver's way of running a hack: "-root" (its own window, named by
// $XSCREENSAVER_WINDOW, else the root window) or "-window-id ID".
struct HostRequest {
    enum Mode { None, Root, WindowId } mode = None;
    uint64_t window = 0;     // 0 with Root: the root window
    int32_t stepMs = 0;      // "-speed N": milliseconds per step for this run; 0 when absent
};

// A window id as X prints it: "0x" and hex digits, or decimal. Nothing else.
std::optional<uint64_t> ParseWindowId(std::string_view text);

// Looks at whitespace-separated words; `environmentWindow` is $XSCREENSAVER_WINDOW
// (null when unset). A malformed id gives window 0 with WindowId, which ends at once.
HostRequest ParseHostSwitches(std::string_view commandLine, const char* environmentWindow);

// What the launcher does with its arguments.
struct LaunchPlan {
    bool start = false;
    std::vector<std::string> argv;  // the program and the launcher's arguments unchanged
    bool wait = false;              // full-screen mode: the launcher lasts as long as the saver
    bool replace = false;           // under xscreensaver: become the program, so signals reach it
};

// `applicationPath` is ApplicationPath from the configuration; `ownFolder` the
// launcher's folder, used for xscreensaver's switches when ApplicationPath holds no
// program (xscreensaver may run before the almanac ever has). `isProgram` tells
// whether a path is an executable file.
LaunchPlan PlanLaunch(const std::vector<std::string>& args, const std::string& applicationPath,
                      const std::string& ownFolder, const std::function<bool(const std::string&)>& isProgram);
