// quellary-tool: the command-line companion of Quellary 3, for scripts and users.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "sky/almanac.h"
#include "calendars/model.h"
#include "app/dayinfo/dayinfo.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"

#ifdef QUELLARY_TOOL_TRANSLATIONS
#include "config/qt/translators.h"
#endif

namespace {

struct Group {
    const char* name;
    int (*run)(int, char**);
    const char* usage;
    const char* what;  // what it does, in the user's language; none for some
};

const Group kGroups[] = {
    {"config", ConfigCommand, "config show [FILE]", QT_TRANSLATE_NOOP("Tool", "print a configuration file as the program would write it")},
    {"image", ImageCommand, "image info FILE | image convert IN OUT", nullptr},
    {"gif", GifCommand, "gif info FILE | gif frame FILE N OUT [--composed]", nullptr},
    {"year", YearCommand, "year build SOURCE OUT.year | year dump FILE [--day N] | year search FILE TEXT", nullptr},
    {"dayinfo", DayInfoCommand, "dayinfo [--at \"YYYY-MM-DD HH:MM:SS\"] [--set Key=Value ...] [--raw]", nullptr},
    {"moon", MoonCommand, "moon [--at \"YYYY-MM-DD HH:MM:SS\"]", nullptr},
    {"render", RenderCommand, "render THEME_OR_MATERIAL --size WxH OUT [--texture GROUP:NAME]", nullptr},
    {"theme", ThemeCommand, "theme show FILE", nullptr},
    {"tile", TileCommand, "tile list GROUP", nullptr},
    {"texture", TextureCommand, "texture list GROUP [--all]", nullptr},
    {"personal", PersonalCommand, "personal export [--out FILE.ics] | personal import FILE.ics [--dry-run] [--overwrite] [--single-as-yearly]", nullptr},
    {"today", TodayCommand, "today [--at \"YYYY-MM-DD HH:MM:SS\"] [--width N]", QT_TRANSLATE_NOOP("Tool", "the day's almanac for a terminal")},
    {"autostart", AutostartCommand, "autostart show|on|off", QT_TRANSLATE_NOOP("Tool", "start with the desktop session, or not")},
    {"wav", WavCommand, "wav info FILE", QT_TRANSLATE_NOOP("Tool", "the format record of a Wave file as the player loads it")},
    {"playlist", PlaylistCommand, "playlist show", QT_TRANSLATE_NOOP("Tool", "the playlist entries that would play, in order")},
    {"colours", ColoursCommand, "colours show FILE", QT_TRANSLATE_NOOP("Tool", "the named colours of a colour table")},
    {"random", RandomCommand, "random show", QT_TRANSLATE_NOOP("Tool", "the random theme list and which of its themes a start can pick")},
    {"book", BookCommand, "book --year YYYY --out FILE.pdf [--theme NAME] [--plain] [--paper a4|letter] [--half]", QT_TRANSLATE_NOOP("Tool", "the year as a PDF book")},
    {"sky", SkyCommand, "sky [--at \"YYYY-MM-DD HH:MM:SS\"] [--place LAT,LON | --place ZONE]", QT_TRANSLATE_NOOP("Tool", "sun, moon and movable days")},
    {"calendars", CalendarsCommand, "calendars list|add|remove|refresh|show", QT_TRANSLATE_NOOP("Tool", "the calendar subscriptions")},
};

// The descriptions line up in one column, on a line of their own below a long command.
void Usage(FILE* out) {
    constexpr int kColumn = 30;
    tool::Say(out, "", 2, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool GROUP COMMAND [ARGS]"));
    for (const Group& g : kGroups) {
        const std::string_view command = g.usage;
        if (!g.what) {
            std::fprintf(out, "  %.*s\n", int(command.size()), command.data());
            continue;
        }
        const std::string translated = tool::Tr(g.what);
        const std::string_view what = translated;
        if (int(command.size()) + 2 < kColumn - 1)
            std::fprintf(out, "  %-*.*s%.*s\n", kColumn - 2, int(command.size()), command.data(), int(what.size()), what.data());
        else
            std::fprintf(out, "  %.*s\n%*s%.*s\n", int(command.size()), command.data(), kColumn, "", int(what.size()), what.data());
    }
    std::fputc('\n', out);
    tool::Say(out, "", 1, QT_TRANSLATE_NOOP("Tool", "Each group also takes --help. --version prints the version."));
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
    tool::Say(stderr, group, 1, QT_TRANSLATE_NOOP("Tool", "not available in this build"));
    return 2;
}

int main(int argc, char** argv) {
#ifdef QUELLARY_TOOL_TRANSLATIONS
    // Messages, day texts and dates in the user's language, as the window has them.
    tool::Language() = InstallTranslationHooks(ProgramTranslationsFolder()).toStdString();
    q::SetDateLineHook([](const q::DayInfoTime& t, bool withDayName) {
        return q::LocalLongDate(t.year, t.month, t.day, withDayName);
    });
#endif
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
    std::fputs("quellary-tool: ", stderr);
    if (argv[1][0] == '-') tool::Say(stderr, "", 1, QT_TRANSLATE_NOOP("Tool", "unknown option '%1'"), Printable(argv[1]));
    else tool::Say(stderr, "", 1, QT_TRANSLATE_NOOP("Tool", "unknown group '%1'"), Printable(argv[1]));
    Usage(stderr);
    return 2;
}
