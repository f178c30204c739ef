#include "app/startoptions.h"

#include <cstdio>
#include <ctime>
#include <string_view>

#include "platform/numbers.h"
#include "platform/system.h"

const char* UsageText() {
    return "usage: quellary3 [--snapshot FILE [--at \"YYYY-MM-DD HH:MM:SS\"] [--command N]]\n"
           "                 [--screenshot FILE]\n"
           "                 [/S | /P ID | /C[:ID] | /A | -root | -window-id ID]\n"
           "\n"
           "Quellary 3, a desktop almanac.\n"
           "\n"
           "  --snapshot FILE    start as usual, wait until every element has painted,\n"
           "                     save the main window to FILE (by its extension) and exit\n"
           "                     as at a normal exit\n"
           "  --at MOMENT        with --snapshot: show \"YYYY-MM-DD HH:MM:SS\" instead of now\n"
           "  --command N        with --snapshot: run menu command N once the window is up\n"
           "                     and save the dialog it opens instead, closed as Cancel\n"
           "  --screenshot FILE  show the main window, save it to FILE (PNG) and exit,\n"
           "                     saving the configuration as at a normal exit\n"
           "  --help             this text\n"
           "  --version          the program's version\n"
           "  /S                 run as a full-screen screen saver\n"
           "  /P ID              screen-saver preview inside window ID\n"
           "  /C ID              screen-saver settings owned by window ID\n"
           "  /A                 change the screen-saver password\n"
           "  -root, -window-id ID  as an xscreensaver hack: drift inside $XSCREENSAVER_WINDOW\n"
           "                     (else the root window) or window ID; -speed MS per step\n"
           "                     (each also with two dashes: --root, --window-id, --speed)\n"
           "\n"
           "Settings: $XDG_DATA_HOME/Brontvale/QUELLARY3.INI (default ~/.local/share).\n"
           "Hold Shift while starting to reset them. SIGTERM or SIGINT close the program\n"
           "as a normal exit does.\n";
}

#ifndef QUELLARY_VERSION
#define QUELLARY_VERSION "3"
#endif

const char* VersionText() { return "quellary3 " QUELLARY_VERSION "\n"; }

std::string PrintableArgument(const std::string& a) {
    std::string out;
    for (unsigned char c : a) {
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

namespace {

// Words with a leading dash that are not ours but belong to the command line: the
// toolkit's own options (taken out once it has started) and the xscreensaver hack's.
bool IsForeignOption(std::string_view a) {
    if (a.size() > 2 && a[0] == '-' && a[1] == '-') a.remove_prefix(1);
    if (const size_t eq = a.find('='); eq != std::string_view::npos) a = a.substr(0, eq);
    static constexpr std::string_view kKnown[] = {
        // xscreensaver: the hack's switches and its frame-rate display
        "-root", "-window-id", "-speed", "-fps", "-no-fps",
        // Qt
        "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry", "-geometry",
        "-qwindowicon", "-icon", "-qwindowtitle", "-title", "-display", "-style", "-stylesheet", "-session",
        "-name", "-reverse", "-widgetcount", "-nograb", "-dograb", "-sync", "-visual", "-ncols", "-cmap",
        "-fn", "-font", "-bg", "-background", "-fg", "-foreground", "-btn", "-button", "-qmljsdebugger",
        "-testability"};
    for (std::string_view k : kKnown)
        if (a == k) return true;
    return false;
}

// An argument that looks like an option of ours but is none: "-x", "--bogus".
// A lone "-", numbers ("-5" as a value) and the saver switches ("/S") are not.
bool IsUnknownOption(const std::string& a) {
    if (a.size() < 2 || a[0] != '-') return false;
    if (a[1] >= '0' && a[1] <= '9') return false;
    return !IsForeignOption(a);
}

}  // namespace

StartOptions ParseStartOptions(const std::vector<std::string>& args) {
    StartOptions o;
    std::string line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--screenshot") {
            if (i + 1 >= args.size() || args[i + 1].empty()) o.error = "--screenshot needs a file name";
            else o.screenshot = args[++i];
        } else if (a == "--snapshot" || a == "--at") {
            std::string& target = a == "--at" ? o.at : o.snapshot;
            if (i + 1 >= args.size() || args[i + 1].empty()) o.error = a + " needs a value";
            else target = args[++i];
        } else if (a.rfind("--snapshot=", 0) == 0) {
            o.snapshot = a.substr(11);
            if (o.snapshot.empty()) o.error = "--snapshot needs a file name";
        } else if (a == "--command" || a.rfind("--command=", 0) == 0) {
            std::string value;
            if (a == "--command") {
                if (i + 1 < args.size()) value = args[++i];
            } else {
                value = a.substr(10);
            }
            // Command numbers are small positive integers; anything else is refused.
            if (auto n = q::ParseWholeNumber(value, 1, 65535)) o.command = static_cast<int>(*n);
            else o.error = "--command needs a number from 1 to 65535";
        } else if (a.rfind("--at=", 0) == 0) {
            o.at = a.substr(5);
        } else if (a.rfind("--screenshot=", 0) == 0) {
            o.screenshot = a.substr(13);
            if (o.screenshot.empty()) o.error = "--screenshot needs a file name";
        } else if (IsUnknownOption(a)) {
            if (o.error.empty()) o.error = "unknown option " + PrintableArgument(a);
        } else {
            if (!line.empty()) line += ' ';
            line += a;
        }
    }
    o.commandLine = line;
    std::time_t t;
    if (o.error.empty() && !o.at.empty() && !ParseMoment(o.at, t)) o.error = "--at needs \"YYYY-MM-DD HH:MM:SS\"";
    if (o.error.empty() && !o.at.empty() && o.snapshot.empty()) o.error = "--at goes with --snapshot";
    if (o.error.empty() && o.command != 0 && o.snapshot.empty()) o.error = "--command goes with --snapshot";
    return o;
}

bool ParseMoment(const std::string& text, std::time_t& out) {
    q::LocalTime when;
    if (!q::ParseLocalTime(text, when) || when.year < 1601) return false;
    std::tm tm{};
    tm.tm_year = when.year - 1900;
    tm.tm_mon = when.month - 1;
    tm.tm_mday = when.day;
    tm.tm_hour = when.hour;
    tm.tm_min = when.minute;
    tm.tm_sec = when.second;
    tm.tm_isdst = -1;
    out = std::mktime(&tm);
    return out != std::time_t(-1) && tm.tm_mday == when.day && tm.tm_mon == when.month - 1;
}

