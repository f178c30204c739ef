// quellary-tool: the command-line companion of Quellary 3, for scripts and users.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "sky/almanac.h"
#include "calendars/model.h"
#include "tools/quellary-tool/commands.h"

namespace {

struct Group {
    const char* name;
    int (*run)(int, char**);
    const char* usage;
};

const Group kGroups[] = {
    {"config", ConfigCommand, "config show [FILE]        print a configuration file as the program would write it"},
    {"image", ImageCommand, "image info FILE | image convert IN OUT"},
    {"gif", GifCommand, "gif info FILE | gif frame FILE N OUT [--composed]"},
    {"year", YearCommand, "year build SOURCE OUT.year | year dump FILE [--day N] | year search FILE TEXT"},
    {"dayinfo", DayInfoCommand, "dayinfo [--at \"YYYY-MM-DD HH:MM:SS\"] [--set Key=Value ...] [--raw]"},
    {"moon", MoonCommand, "moon [--at \"YYYY-MM-DD HH:MM:SS\"]"},
    {"render", RenderCommand, "render THEME_OR_MATERIAL --size WxH OUT [--texture GROUP:NAME]"},
    {"theme", ThemeCommand, "theme show FILE"},
    {"tile", TileCommand, "tile list GROUP"},
    {"texture", TextureCommand, "texture list GROUP [--all]"},
    {"personal", PersonalCommand, "personal export [--out FILE.ics] | personal import FILE.ics [--dry-run] [--overwrite] [--single-as-yearly]"},
    {"today", TodayCommand, "today [--at \"YYYY-MM-DD HH:MM:SS\"] [--width N]   the day's almanac for a terminal"},
    {"autostart", AutostartCommand, "autostart show|on|off      start with the desktop session, or not"},
    {"wav", WavCommand, "wav info FILE              the format record of a Wave file as the player loads it"},
    {"playlist", PlaylistCommand, "playlist show              the playlist entries that would play, in order"},
    {"colours", ColoursCommand, "colours show FILE          the named colours of a colour table"},
    {"random", RandomCommand, "random show                the random theme list and which of its themes a start can pick"},
    {"book", BookCommand, "book --year YYYY --out FILE.pdf [--theme NAME] [--plain] [--paper a4|letter] [--half]   the year as a PDF book"},
    {"sky", SkyCommand, "sky [--at \"YYYY-MM-DD HH:MM:SS\"] [--place LAT,LON | --place ZONE]   sun, moon and movable days"},
    {"calendars", CalendarsCommand, "calendars list|add|remove|refresh|show   the calendar subscriptions"},
};

// A row's usage may end in a description after a run of spaces: the descriptions
// line up in one column, on a line of their own below a long command.
void Usage(FILE* out) {
    constexpr int kColumn = 30;
    std::fprintf(out, "usage: quellary-tool GROUP COMMAND [ARGS]\n\n");
    for (const Group& g : kGroups) {
        const std::string_view usage = g.usage;
        const size_t gap = usage.find("   ");
        const std::string_view command = usage.substr(0, gap);
        if (gap == std::string_view::npos) {
            std::fprintf(out, "  %.*s\n", int(command.size()), command.data());
            continue;
        }
        const std::string_view what = usage.substr(usage.find_first_not_of(' ', gap));
        if (int(command.size()) + 2 < kColumn - 1)
            std::fprintf(out, "  %-*.*s%.*s\n", kColumn - 2, int(command.size()), command.data(), int(what.size()), what.data());
        else
            std::fprintf(out, "  %.*s\n%*s%.*s\n", int(command.size()), command.data(), kColumn, "", int(what.size()), what.data());
    }
    std::fprintf(out, "\nEach group also takes --help. --version prints the version.\n");
}

#ifndef QUELLARY_VERSION
#define QUELLARY_VERSION "3"
#endif

// Bytes a terminal would act on are shown as \xNN.
std::string Printable(const char* text) {
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p >= 0x20 && *p < 0x7F) {
            out += char(*p);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", *p);
            out += hex;
        }
    }
    return out;
}

}  // namespace

int NotAvailable(const char* group) {
    std::fprintf(stderr, "quellary-tool %s: not available in this build\n", group);
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        Usage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    if (!std::strcmp(argv[1], "--version")) {
        std::printf("quellary-tool %s\n", QUELLARY_VERSION);
        return 0;
    }
    sky::RegisterMovableDays();
    // The day text of every command shows the calendars' events (read when first asked).
    q::cal::RegisterEventsSection();
    for (const Group& g : kGroups)
        if (!std::strcmp(argv[1], g.name)) return g.run(argc - 2, argv + 2);
    std::fprintf(stderr, "quellary-tool: unknown %s '%s'\n", argv[1][0] == '-' ? "option" : "group",
                 Printable(argv[1]).c_str());
    Usage(stderr);
    return 2;
}
