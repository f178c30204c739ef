// quellary-tool dayinfo: the day-information text of the date element.
#include <cstdio>
#include <cstring>
#include <string>

#include "config/settings.h"
#include "app/dayinfo/dayinfo.h"
#include "platform/text.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"
#include "tools/quellary-tool/when.h"

namespace {

void DayInfoUsage(FILE* out) {
    tool::Say(out, "", 2, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool dayinfo [--at \"YYYY-MM-DD HH:MM:SS\"] [--set Key=Value ...] [--raw]"));
    tool::Say(out, "", 1,
              QT_TRANSLATE_NOOP("Tool",
                                "Prints the date, clock, weekday meaning and tide text for the moment given, or\n"
                                "for now in local time. Settings start from the defaults; --set changes one\n"
                                "(ShowDate, ShowDayName, Clock24Hour, SupressSeconds, SupressAMPM,\n"
                                "ShowDayMeaning, ShowTide). The text is UTF-8 unless --raw asks for the\n"
                                "program's Windows-1252 bytes."));
}

}  // namespace

int DayInfoCommand(int argc, char** argv) {
    const char* at = nullptr;
    bool raw = false;
    Settings settings;
    for (int i = 0; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            DayInfoUsage(stdout);
            return 0;
        }
        if (!std::strcmp(argv[i], "--raw")) {
            raw = true;
        } else if (!std::strcmp(argv[i], "--at") && i + 1 < argc) {
            at = argv[++i];
        } else if (!std::strcmp(argv[i], "--set") && i + 1 < argc) {
            if (!SetConfigAssignment(settings, argv[++i])) {
                tool::Say(stderr, "dayinfo", 1, QT_TRANSLATE_NOOP("Tool", "'%1' is not Key=Value with a known key (numbers from -2147483648 to 4294967295)"), argv[i]);
                return 2;
            }
        } else {
            DayInfoUsage(stderr);
            return 2;
        }
    }
    q::LocalTime now;
    if (!tool::ParseWhen(at, now)) {
        tool::Say(stderr, "dayinfo", 1, "%1", tool::WhenError(at));
        return 2;
    }
    Config() = settings;
    std::string text = q::DayInfoText(now, q::DayInfoOptionsFromSettings());
    if (!raw) text = q::Cp1252ToUtf8(text);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
