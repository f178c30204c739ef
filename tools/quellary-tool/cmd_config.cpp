// quellary-tool config show [FILE]: reads a configuration file as the program does
// at start and prints what the program would write back.
#include <cstdio>
#include <cstring>
#include <string>

#include "config/config.h"
#include "platform/system.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"

namespace {

void ConfigUsage(FILE* out) {
    tool::Say(out, "", 2, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool config show [FILE]"));
    tool::Say(out, "", 1,
              QT_TRANSLATE_NOOP("Tool",
                                "Reads FILE (default: the user's %1) the way Quellary 3 reads it at start and\n"
                                "prints exactly what the program would write (CR LF line ends)."), kConfigFileName);
}

}  // namespace

int ConfigCommand(int argc, char** argv) {
    if (argc >= 1 && (!std::strcmp(argv[0], "--help") || !std::strcmp(argv[0], "-h"))) {
        ConfigUsage(stdout);
        return 0;
    }
    if (argc < 1 || std::strcmp(argv[0], "show") != 0 || argc > 2) {
        ConfigUsage(stderr);
        return 2;
    }
    Settings s;
    if (argc == 2) {
        if (!ReadConfiguration(s, argv[1], false)) {
            tool::Say(stderr, "config", 1, QT_TRANSLATE_NOOP("Tool", "cannot read %1"), argv[1]);
            return 1;
        }
    } else {
        std::string path = ConfigurationFilePath();
        if (path.empty()) {
            tool::Say(stderr, "config", 1, QT_TRANSLATE_NOOP("Tool", "no per-user data folder (set XDG_DATA_HOME or HOME)"));
            return 1;
        }
        if (!ReadConfiguration(s, path, false))
            tool::Say(stderr, "config", 1, QT_TRANSLATE_NOOP("Tool", "no configuration at %1; these are the defaults"), path);
    }
    std::string text = FormatConfiguration(s, q::CurrentTime());
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
