// quellary-tool autostart show|on|off: the startup manager's choice from a shell.
#include <cstdio>
#include <cstring>
#include <string>

#include "config/config.h"
#include "config/paths.h"
#include "config/strings.h"
#include "desktop/autostart.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"

namespace {

void AutostartUsage(FILE* out) {
    tool::Say(out, "", 2, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool autostart show|on|off"));
    tool::Say(out, "", 1,
              QT_TRANSLATE_NOOP("Tool",
                                "  show  the autostart entry's path and whether it exists\n"
                                "  on    start Quellary 3 with the desktop session (the startup manager's \"Run\")\n"
                                "  off   do not (\"None\")\n"
                                "on and off also store StartupOptions in the user's %1."), kConfigFileName);
}

}  // namespace

int AutostartCommand(int argc, char** argv) {
    if (argc == 1 && (!std::strcmp(argv[0], "--help") || !std::strcmp(argv[0], "-h"))) {
        AutostartUsage(stdout);
        return 0;
    }
    const char* verb = argc == 1 ? argv[0] : "";
    const bool show = !std::strcmp(verb, "show"), on = !std::strcmp(verb, "on"), off = !std::strcmp(verb, "off");
    if (!show && !on && !off) {
        AutostartUsage(stderr);
        return 2;
    }
    // The program lies beside this tool in the program folder.
    const std::string program = q::JoinPath(q::ExecutableFolder(), "quellary3");
    const std::string entry = StartupEntryPath(program);
    if (entry.empty()) {
        tool::Say(stderr, "autostart", 1, QT_TRANSLATE_NOOP("Tool", "no configuration folder (set XDG_CONFIG_HOME or HOME)"));
        return 1;
    }
    if (show) {
        std::printf("%s\t%s\n", entry.c_str(), q::FileExists(entry) ? "present" : "absent");
        return 0;
    }
    const std::string configFile = ConfigurationFilePath();
    if (configFile.empty()) {
        tool::Say(stderr, "autostart", 1, QT_TRANSLATE_NOOP("Tool", "no per-user data folder (set XDG_DATA_HOME or HOME)"));
        return 1;
    }
    Settings s;
    ReadConfiguration(s, configFile, false);
    s.StartupOptions = on ? kStartupRun : kStartupNone;
    const std::string icon = q::JoinPath(q::ExecutableFolder(), "resources/quellary.png");
    ApplyStartupOption(s.StartupOptions, program, q::Cp1252ToUtf8(LoadText(kTextProductTitle)), icon);
    if (!WriteConfiguration(s, configFile)) {
        tool::Say(stderr, "autostart", 1, QT_TRANSLATE_NOOP("Tool", "cannot write %1"), configFile);
        return 1;
    }
    // The entry is the real state: say whether it is as asked.
    const bool present = q::FileExists(entry);
    std::printf("%s\t%s\n", entry.c_str(), present ? "present" : "absent");
    return present == on ? 0 : 1;
}
