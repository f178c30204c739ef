// quellary-tool config show [FILE]: reads a configuration file as the program does
// at start and prints what the program would write back.
#include <cstdio>
#include <cstring>
#include <string>

#include "config/config.h"
#include "platform/system.h"
#include "tools/quellary-tool/commands.h"

namespace {

void ConfigUsage(FILE* out) {
    std::fprintf(out,
                 "usage: quellary-tool config show [FILE]\n\n"
                 "Reads FILE (default: the user's %s) the way Quellary 3 reads it at start and\n"
                 "prints exactly what the program would write (CR LF line ends).\n",
                 kConfigFileName);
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
            std::fprintf(stderr, "quellary-tool config: cannot read %s\n", argv[1]);
            return 1;
        }
    } else {
        std::string path = ConfigurationFilePath();
        if (path.empty()) {
            std::fprintf(stderr, "quellary-tool config: no per-user data folder (set XDG_DATA_HOME or HOME)\n");
            return 1;
        }
        if (!ReadConfiguration(s, path, false))
            std::fprintf(stderr, "quellary-tool config: no configuration at %s; these are the defaults\n", path.c_str());
    }
    std::string text = FormatConfiguration(s, q::CurrentTime());
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
