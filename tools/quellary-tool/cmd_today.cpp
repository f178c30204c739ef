// quellary-tool today: the day as the window shows it, for a terminal or a login
// message: the day information, then the personal day's text or the year's.
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/dayinfo/dayinfo.h"
#include "config/config.h"
#include "config/paths.h"
#include "config/settings.h"
#include "daydata/daytext.h"
#include "daydata/dayentry.h"
#include "daydata/personal.h"
#include "daydata/yearfile.h"
#include "platform/files.h"
#include "platform/memblock.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/numbers.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"
#include "tools/quellary-tool/when.h"

#ifdef QUELLARY_TOOL_TRANSLATIONS
#include "config/qt/translators.h"
#endif

namespace {

constexpr int kMinWidth = 20, kMaxWidth = 1000;

void TodayUsage(FILE* out) {
    tool::Say(out, "", 2, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool today [--at \"YYYY-MM-DD HH:MM:SS\"] [--width N]"));
    tool::Say(out, "", 1,
              QT_TRANSLATE_NOOP("Tool",
                                "Prints the date, clock, sunrise and sunset, weekday meaning and tide, the\n"
                                "movable days, seasons and clock changes of the date, then the day's entry: the\n"
                                "personal day when there is one, else the year file's. UTF-8, wrapped to N\n"
                                "columns (%1 to %2; default: the terminal's width, else $COLUMNS, else 80).\n"
                                "Put it in ~/.bashrc or a login message for a greeting."),
              kMinWidth, kMaxWidth);
}

int TerminalWidth() {
    winsize ws {};
    if (::isatty(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col >= kMinWidth)
        return std::min<int>(ws.ws_col, kMaxWidth);
    if (const char* c = std::getenv("COLUMNS")) {
        if (auto n = q::ParseWholeNumber(c, kMinWidth, kMaxWidth)) return int(*n);
    }
    return 80;
}

size_t Columns(std::string_view utf8) {
    size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

// Each line of the text broken at spaces so none is wider than `width` columns; a
// word longer than a line stands alone (cut at the width).
std::string Wrap(const std::string& utf8, size_t width) {
    std::string out;
    size_t start = 0;
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string::npos) end = utf8.size();
        std::string line = utf8.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string current;
        size_t pos = 0;
        auto flush = [&] {
            while (!current.empty() && current.back() == ' ') current.pop_back();
            out += current + "\n";
            current.clear();
        };
        while (pos < line.size()) {
            size_t space = line.find(' ', pos);
            std::string word = line.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
            pos = space == std::string::npos ? line.size() : space + 1;
            while (Columns(word) > width) {
                if (!current.empty()) flush();
                size_t cut = 0, cols = 0;
                while (cut < word.size() && cols < width) {
                    ++cut;
                    while (cut < word.size() && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) ++cut;
                    ++cols;
                }
                current = word.substr(0, cut);
                flush();
                word = word.substr(cut);
            }
            if (!current.empty() && Columns(current) + 1 + Columns(word) > width) flush();
            if (!current.empty()) current += ' ';
            current += word;
        }
        flush();
        if (end == utf8.size()) break;
        start = end + 1;
    }
    return out;
}

// The entry text (Windows-1252) of a date: personal first, then the year file.
bool EntryText(int month, int day, std::string& text, std::string& problem) {
    if (auto pd = q::ReadPersonalDayOf(PersonalPath(), month - 1, day)) {
        text = std::move(pd->text);
        return true;
    }
    const q::DayLoadOptions o = q::DayLoadOptionsFromSettings(false);
    q::YearFile file(o.yearPath);
    q::YearHeader header;
    if (!file.IsOpen() || !q::ReadYearHeader(file, header)) {
        problem = tool::Tr(QT_TRANSLATE_NOOP("Tool", "no year file at %1; only the day information is shown"), o.yearPath);
        return false;
    }
    q::Block block(q::ReadEntryText(file, header, q::DayIndexOfDate(month, day)));
    q::Locked<char> bytes(block.get());
    if (!bytes) {
        problem = tool::Tr(QT_TRANSLATE_NOOP("Tool", "the year file's entry for this day cannot be read"));
        return false;
    }
    text.assign(bytes.get(), strnlen(bytes.get(), bytes.size()));
    return true;
}

}  // namespace

int TodayCommand(int argc, char** argv) {
    const char* at = nullptr;
    int width = 0;
    for (int i = 0; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            TodayUsage(stdout);
            return 0;
        }
        if (!std::strcmp(argv[i], "--at") && i + 1 < argc) {
            at = argv[++i];
        } else if (!std::strcmp(argv[i], "--width") && i + 1 < argc) {
            auto n = q::ParseWholeNumber(argv[++i], kMinWidth, kMaxWidth);
            if (!n) {
                tool::Say(stderr, "today", 1, QT_TRANSLATE_NOOP("Tool", "--width takes a number from %1 to %2"), kMinWidth, kMaxWidth);
                return 2;
            }
            width = int(*n);
        } else {
            if (!std::strcmp(argv[i], "--at") || !std::strcmp(argv[i], "--width"))
                tool::Say(stderr, "today", 2, QT_TRANSLATE_NOOP("Tool", "%1 needs a value"), argv[i]);
            else tool::Say(stderr, "today", 2, QT_TRANSLATE_NOOP("Tool", "unknown argument '%1'"), argv[i]);
            TodayUsage(stderr);
            return 2;
        }
    }
    q::LocalTime now;
    if (!tool::ParseWhen(at, now)) {
        tool::Say(stderr, "today", 1, "%1", tool::WhenError(at));
        return 2;
    }
    if (width == 0) width = TerminalWidth();
    Settings s;
#ifdef QUELLARY_TOOL_TRANSLATIONS
    ApplyLocaleDefaults(s);
#endif
    ReadConfiguration(s, ConfigurationFilePath(), false);
    s.ApplicationPath = q::ExecutableFolder();
    // Without settings the almanac is the one a new user of this language gets.
    if (const std::string year = "Quellary3_" + tool::Language() + ".year";
        !tool::Language().empty() && !q::FileExists(ConfigurationFilePath()) && q::FileExists(q::JoinPath(s.ApplicationPath, year)))
        s.YearPath = year;
    Config() = s;

    std::string out = Wrap(q::Cp1252ToUtf8(q::DayInfoText(now, q::DayInfoOptionsFromSettings())), size_t(width));
    std::string text, problem;
    std::string sections = q::DaySectionsText(now.year, now.month, now.day);
    // One blank line before the entry, as in the window.
    while (!sections.empty() && (sections.back() == '\n' || sections.back() == '\r')) sections.pop_back();
    if (!sections.empty()) out += "\n" + Wrap(q::Cp1252ToUtf8(sections), size_t(width));
    bool unreadable = false;
    if (EntryText(now.month, now.day, text, problem)) {
        out += "\n" + Wrap(q::Cp1252ToUtf8(text), size_t(width));
    } else {
        // A year file that is there but cannot be read is a failure; none at all is not.
        const std::string why = q::YearFileProblem(q::DayLoadOptionsFromSettings(false).yearPath,
                                                   q::DayIndexOfDate(now.month, now.day));
        unreadable = !why.empty();
        tool::Say(stderr, "today", 1, "%1", unreadable ? q::Cp1252ToUtf8(why) : problem);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 && !unreadable ? 0 : 1;
}
