// quellary-tool book: the year as a PDF book, drawn by the print layouts.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/dayinfo/dayinfo.h"
#include "config/config.h"
#include "config/paths.h"
#include "config/settings.h"
#include "daydata/calendar.h"
#include "daydata/dialog_models.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/system.h"
#include "platform/text.h"
#include "print/book.h"
#include "print/content.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"

namespace {

void BookUsage(FILE* out) {
    tool::Say(out, "", 2, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool book --year YYYY --out FILE.pdf [--theme NAME] [--plain]\n"
                 "                          [--paper a4|letter] [--half] [--months M[-N]]"));
    tool::Say(out, "", 1,
              QT_TRANSLATE_NOOP("Tool",
                                "Writes the year (%1 to %2) as a PDF book: a title page, then for every month its\n"
                                "grid with the personal days and the day's sections, and a page for each day with\n"
                                "its picture, day information and whole text. Page numbers, an outline entry per\n"
                                "month, fonts embedded, text that can be searched and copied.\n"
                                "  --theme NAME  the theme's fonts, colours and background (a file, or a name from\n"
                                "                the Themes folder); default the current theme\n"
                                "  --plain       black on white, to save ink\n"
                                "  --paper       A4 (default) or US letter\n"
                                "  --half        two days on a page\n"
                                "  --months M-N  only months M to N (1 to 12)"), q::kCalendarFirstYear, q::kCalendarLastYear);
}

// A theme named on the command line: a file, else NAME or NAME.theme in the Themes folder.
std::string FindTheme(const std::string& name) {
    if (q::FileExists(name)) return name;
    if (!q::IsPlainFileName(name)) return {};
    const std::string folders[] = {ThemesPath(), q::JoinPath(q::ExecutableFolder(), "defaults/Themes")};
    const std::string names[] = {name, name + ".theme"};
    for (const std::string& folder : folders)
        for (const std::string& n : names)
            if (auto hit = q::FindFileNoCase(folder, n)) return *hit;
    return {};
}

}  // namespace

int BookCommand(int argc, char** argv) {
    int year = 0, first = 1, last = 12;
    std::string out, theme, paper = "a4";
    bool plain = false, half = false;
    auto bad = [](const std::string& why) {
        tool::Say(stderr, "book", 2, "%1", why);
        BookUsage(stderr);
        return 2;
    };
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            BookUsage(stdout);
            return 0;
        } else if (a == "--plain") {
            plain = true;
        } else if (a == "--half") {
            half = true;
        } else if ((a == "--year" || a == "--out" || a == "--theme" || a == "--paper" || a == "--months") && !hasValue) {
            return bad(a + " needs a value");
        } else if (a == "--year") {
            auto n = q::ParseWholeNumber(argv[++i], q::kCalendarFirstYear, q::kCalendarLastYear);
            if (!n)
                return bad("--year takes a year from " + std::to_string(q::kCalendarFirstYear) + " to " +
                           std::to_string(q::kCalendarLastYear));
            year = int(*n);
        } else if (a == "--out") {
            out = argv[++i];
        } else if (a == "--theme") {
            theme = argv[++i];
        } else if (a == "--paper") {
            paper = argv[++i];
            if (!q::EqualsNoCase(paper, "a4") && !q::EqualsNoCase(paper, "letter")) return bad("--paper is a4 or letter");
        } else if (a == "--months") {
            const std::string v = argv[++i];
            const size_t dash = v.find('-');
            auto f = q::ParseWholeNumber(v.substr(0, dash), 1, 12);
            auto l = dash == std::string::npos ? f : q::ParseWholeNumber(v.substr(dash + 1), 1, 12);
            if (!f || !l || *l < *f) return bad("--months takes M or M-N with 1 <= M <= N <= 12");
            first = int(*f);
            last = int(*l);
        } else {
            return bad("unknown argument '" + a + "'");
        }
    }
    if (!year) return bad("--year is needed");
    if (out.empty()) return bad("--out is needed");

    Settings s;
    ReadConfiguration(s, ConfigurationFilePath(), false);
    s.ApplicationPath = q::ExecutableFolder();
    Config() = s;

    q::print::BookOptions o;
    o.year = year;
    o.outPath = out;
    o.letter = q::EqualsNoCase(paper, "letter");
    o.halfPages = half;
    o.firstMonth = first;
    o.lastMonth = last;
    o.data = q::DayLoadOptionsFromSettings(false);
    o.startMonday = s.StartMonday != 0;
    o.resourceFolder = q::JoinPath(s.ApplicationPath, "resources");
    o.title = "Quellary " + std::to_string(year);
    o.subtitle = "An almanac of the year";
    o.meta.title = "Quellary 3: the year " + std::to_string(year);
    const std::string owner = q::RegisteredOwner();
    bool ascii = true;
    for (unsigned char c : owner) ascii = ascii && c >= 32 && c < 127;
    if (ascii) o.meta.author = owner;
    o.meta.subject = "The almanac's days, months and pictures of " + std::to_string(year);
    o.meta.creator = "quellary-tool book";
    o.dayInfo = [](int y, int m, int d) { return std::string(q::kDayMeanings[q::WeekdayOfDate(y, m, d)]); };

    const double w = o.letter ? q::print::kLetterWidth : q::print::kA4Width;
    const double h = o.letter ? q::print::kLetterHeight : q::print::kA4Height;
    if (!plain) {
        ThemeRecord t;
        bool loaded = false;
        if (theme.empty()) {
            loaded = LoadCurrentTheme(t);
        } else if (const std::string path = FindTheme(theme); !path.empty()) {
            loaded = loadTheme(path, t);
        }
        if (loaded) {
            // The background at 1.5 pixels a point: smooth enough, and rendered once.
            o.look = q::print::ThemeLook(t, int(w * 1.5), int(h * 1.5));
            FreeTheme(t);
        } else {
            if (theme.empty())
                tool::Say(stderr, "book", 1, QT_TRANSLATE_NOOP("Tool", "the current theme cannot be loaded; the plain layout is used"));
            else
                tool::Say(stderr, "book", 1, QT_TRANSLATE_NOOP("Tool", "the theme '%1' cannot be loaded; the plain layout is used"), theme);
        }
    }
    const bool terminal = ::isatty(STDERR_FILENO);
    o.progress = [terminal](int page, int pages) {
        if (terminal) {
            std::fputc('\r', stderr);
            tool::Say(stderr, "book", 0, QT_TRANSLATE_NOOP("Tool", "page %1 of %2"), page, pages);
        }
    };
    std::string cut;
    int cuts = 0;
    o.textCut = [&](int m, int d) {
        if (++cuts <= 5) cut += std::string(cut.empty() ? "" : ", ") + q::kMonthNames[m - 1] + " " + std::to_string(d);
    };
    // A file size limit is a write error to report, not a reason to die.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    const bool ok = q::print::WriteBook(o, error);
    if (terminal) std::fprintf(stderr, "\n");
    if (!ok) {
        tool::Say(stderr, "book", 1, "%1", error);
        return 1;
    }
    if (cuts)
    {
        const std::string more = cuts > 5 ? ", ..." : "";
        if (cuts == 1)
            tool::Say(stderr, "book", 1, QT_TRANSLATE_NOOP("Tool", "1 day text was too long for its page and cut: %1%2"), cut, more);
        else
            tool::Say(stderr, "book", 1, QT_TRANSLATE_NOOP("Tool", "%1 day texts were too long for their page and cut: %2%3"), cuts,
                      cut, more);
    }
    const q::print::BookPlan plan = q::print::PlanBook(year, half, first, last);
    tool::Say(stdout, "", 1, QT_TRANSLATE_NOOP("Tool", "%1: %2 pages"), out, plan.pages);
    return 0;
}
