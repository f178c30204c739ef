// quellary-yeargen: makes the sample year file from the almanac calendars of the
// calendar package. It writes a year source folder (one UTF-8 text per day index,
// see README.md) and builds the year file from it with the year builder.
#include <cstdio>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "daydata/calendar.h"
#include "daydata/yearbuild.h"
#include "platform/files.h"
#include "sky/text.h"

#ifdef QUELLARY_YEARGEN_TRANSLATIONS
#include <QLocale>

#include "config/qt/translators.h"
#endif

namespace {

// The calendars that suit an almanac. Those naming developers or mailing lists
// (computer, debian, freebsd, ...) are left out on purpose, and so are the national
// lists whose dated rows are one year's dates of days that move (Australia, New
// Zealand). The national lists come first: their days make the titles most users
// expect (Valentine's Day, Independence Day). `fixedOnly` drops rows marked as
// varying ("03/20*"): the program computes equinoxes and solstices for the year shown.
struct Source {
    const char* file;
    int section;
    bool fixedOnly;
};
enum Section { kObservances, kEvents, kLives, kMusic, kSections };
const Source kSources[] = {
    {"calendar.usholiday", kObservances, true}, {"calendar.unitedkingdom", kObservances, true},
    {"calendar.pagan", kObservances, false},    {"calendar.christian", kObservances, false},
    {"calendar.holiday", kObservances, false},  {"calendar.southafrica", kObservances, true},
    {"calendar.history", kEvents, false},       {"calendar.eu", kEvents, true},
    {"calendar.birthday", kLives, false},       {"calendar.music", kMusic, false},
};
const char* const kHeadings[kSections] = {"Observances", "On this day", "Lives", "In music"};

// The German and French almanacs, from the calendar package's de_DE and fr_FR lists.
const Source kGermanSources[] = {
    {"calendar.feiertag", kObservances, true}, {"calendar.kirche", kObservances, true},
    {"calendar.geschichte", kEvents, false},   {"calendar.wissenschaft", kEvents, false},
    {"calendar.literatur", kLives, false},     {"calendar.musik", kMusic, false},
};
const char* const kGermanHeadings[kSections] = {"Feiertage und Feste", "An diesem Tag", "Dichter und Denker",
                                                "Musik"};
const char* const kGermanMonths[12] = {"Januar", "Februar", "März",     "April",   "Mai",      "Juni",
                                       "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
// Name days come as their own section, so the public holidays make the titles.
const Source kFrenchSources[] = {
    {"calendar.jferies", kObservances, true},
    {"calendar.fetes", kEvents, false},
    {"calendar.proverbes", kLives, false},
};
const char* const kFrenchHeadings[kSections] = {"Jours fériés", "Fêtes du jour", "Dicton", "Musique"};
const char* const kFrenchMonths[12] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                       "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};

enum class Language { English, German, French };
Language g_language = Language::English;

const char* Heading(int s) {
    if (g_language == Language::German) return kGermanHeadings[s];
    if (g_language == Language::French) return kFrenchHeadings[s];
    return kHeadings[s];
}
// Items kept per section, so a day's page stays readable.
const size_t kKeep[kSections] = {7, 6, 5, 4};

struct Item {
    int section;
    int sourceRank;  // pagan and Christian feasts make the better title
    std::string text;
};

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

// "MM/DD", "MM/DD*" or "Mon DD" at the start of a line: the day index, else -1
// (dates that move, such as Easter-2 or 05/MonLast, are left out).
int DateOf(const std::string& key) {
    int m = 0, d = 0;
    std::string k = key;
    if (!k.empty() && k.back() == '*') k.pop_back();
    if (k.size() == 5 && k[2] == '/' && isdigit((unsigned char)k[0]) && isdigit((unsigned char)k[1]) &&
        isdigit((unsigned char)k[3]) && isdigit((unsigned char)k[4])) {
        m = (k[0] - '0') * 10 + (k[1] - '0');
        d = (k[3] - '0') * 10 + (k[4] - '0');
    } else if (k.size() == 6 && k[3] == ' ' && isdigit((unsigned char)k[4]) && isdigit((unsigned char)k[5])) {
        for (int i = 0; i < 12; ++i)
            if (q::EqualsNoCase(k.substr(0, 3), std::string(q::kMonthNames[i], 3))) m = i + 1;
        d = (k[4] - '0') * 10 + (k[5] - '0');
    }
    if (m < 1 || m > 12 || d < 1 || d > q::kMonthLengths[1][m - 1]) return -1;
    return q::DayOfYear(0, m - 1, d);
}

// Letters alone, lower case, without a leading "St." or "Saint": "St. Valentine's
// Day" and "Valentine's Day" are one day.
std::string Key(const std::string& text) {
    std::string k;
    for (char c : text)
        if (std::isalnum((unsigned char)c)) k += char(std::tolower((unsigned char)c));
    // "1. Weihnachtstag" and "Erster Weihnachtstag" are one day.
    if (g_language == Language::German && k.size() > 1 && (k[0] == '1' || k[0] == '2') && std::isalpha((unsigned char)k[1]))
        k = (k[0] == '1' ? "erster" : "zweiter") + k.substr(1);
    for (const char* prefix : {"saint", "st"})
        if (k.rfind(prefix, 0) == 0 && k.size() > std::strlen(prefix) + 3) return k.substr(std::strlen(prefix));
    return k;
}

bool ReadCalendar(const std::string& path, int section, int rank, bool fixedOnly,
                  std::vector<std::vector<Item>>& days) {
    auto bytes = q::ReadFileBytes(path, 8 << 20);
    if (!bytes) return false;
    std::string all(bytes->begin(), bytes->end());
    bool inComment = false;
    Item* last = nullptr;
    size_t pos = 0;
    while (pos < all.size()) {
        size_t nl = all.find('\n', pos);
        if (nl == std::string::npos) nl = all.size();
        std::string line = all.substr(pos, nl - pos);
        pos = nl + 1;
        if (inComment) {
            if (line.find("*/") != std::string::npos) inComment = false;
            last = nullptr;
            continue;
        }
        if (line.rfind("/*", 0) == 0) {
            inComment = line.find("*/") == std::string::npos;
            last = nullptr;
            continue;
        }
        if (line.empty() || line[0] == '#' || line.find('=') == 3 || line.rfind("LANG=", 0) == 0) {
            last = nullptr;
            continue;
        }
        if (line[0] == '\t') {  // continues the entry before it
            if (last) {
                last->text += ' ';
                last->text += Trim(line);
            }
            continue;
        }
        size_t tab = line.find('\t');
        // The German and French lists also part the date from the text with spaces.
        if (g_language != Language::English && line.size() > 6 && std::isdigit((unsigned char)line[0]))
            tab = line.find_first_of("\t ");
        last = nullptr;
        if (tab == std::string::npos) continue;
        const std::string date = line.substr(0, tab);
        int d = DateOf(date);
        std::string text = Trim(line.substr(tab + 1));
        if (d < 0 || text.empty() || text.find('@') != std::string::npos) continue;
        if (fixedOnly && date.find('*') != std::string::npos) continue;
        // A tab inside the text starts a note ("Oct 10\tShow Day\t/* ... */").
        if (size_t note = text.find("\t"); note != std::string::npos) text = Trim(text.substr(0, note));
        days[d].push_back({section, rank, text});
        last = &days[d].back();
    }
    return true;
}

std::string Ordinal(int n) {
    const char* suffix = "th";
    if (n % 100 < 11 || n % 100 > 13) {
        if (n % 10 == 1) suffix = "st";
        else if (n % 10 == 2) suffix = "nd";
        else if (n % 10 == 3) suffix = "rd";
    }
    return std::to_string(n) + suffix;
}

std::string German(int d) {
    auto n = [](int v) { return std::to_string(v) + "."; };
    if (d < 59)
        return "Der " + n(d + 1) + " Tag des Jahres; im Schaltjahr bleiben noch " + std::to_string(365 - d) +
               ", im Gemeinjahr " + std::to_string(364 - d) + ".";
    if (d == 59) return "Der Schalttag, der 60. Tag eines Schaltjahres; es bleiben noch 306.";
    if (d == 365) return "Der letzte Tag des Jahres: der 366. eines Schaltjahres, der 365. eines Gemeinjahres.";
    return "Der " + n(d + 1) + " Tag eines Schaltjahres, der " + n(d) + " eines Gemeinjahres; es bleiben noch " +
           std::to_string(365 - d) + ".";
}

std::string French(int d) {
    auto n = [](int v) { return std::to_string(v) + (v == 1 ? "er" : "e"); };
    if (d < 59)
        return "Le " + n(d + 1) + " jour de l’année ; il en reste " + std::to_string(365 - d) +
               " dans une année bissextile, " + std::to_string(364 - d) + " dans une année commune.";
    if (d == 59) return "Le jour bissextile, 60e jour d’une année bissextile ; il en reste 306.";
    if (d == 365) return "Le dernier jour de l’année : le 366e d’une année bissextile, le 365e d’une année commune.";
    return "Le " + n(d + 1) + " jour d’une année bissextile, le " + n(d) + " d’une année commune ; il en reste " +
           std::to_string(365 - d) + ".";
}

// "December 25", "25. Dezember", "25 décembre" ("1er janvier").
std::string DateText(int d, int* month, int* day) {
    std::string english = q::DayIndexToDate(d, month, day);
    if (g_language == Language::German) return std::to_string(*day) + ". " + kGermanMonths[*month];
    if (g_language == Language::French)
        return (*day == 1 ? std::string("1er") : std::to_string(*day)) + " " + kFrenchMonths[*month];
    return english;
}

// The closing line: true in every year, since one year file serves them all.
std::string PlaceInYear(int d) {
    if (g_language == Language::German) return German(d);
    if (g_language == Language::French) return French(d);
    if (d < 59)
        return "The " + Ordinal(d + 1) + " day of the year; " + std::to_string(365 - d) + " remain in a leap year, " +
               std::to_string(364 - d) + " in a common year.";
    if (d == 59) return "The leap day, the 60th day of a leap year; 306 remain.";
    if (d == 365) return "The last day of the year: the 366th of a leap year, the 365th of a common year.";
    return "The " + Ordinal(d + 1) + " day of a leap year, the " + Ordinal(d) + " of a common year; " +
           std::to_string(365 - d) + " remain.";
}

// Lines a text takes in the entry element, estimated from its length: about
// kLineChars characters fit a line at the delivered font size.
constexpr size_t kLineChars = 50;
constexpr int kPageLines = 27;  // of the 28 the element shows, so the estimate has room to err
int LinesOf(const std::string& line) { return int((line.size() + kLineChars - 1) / kLineChars); }

// Lines the program puts above the entry on this date in some year: the movable
// days, the season and a clock change, and the blank line after them.
int ComputedLines(int month, int day) {
    const std::string text = sky::LongestMovableDaysText(month, day);
    int lines = 1;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        lines += LinesOf(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

std::string DayText(int d, const std::vector<Item>& items) {
    int month = 0, day = 0;
    std::string date = DateText(d, &month, &day);
    // Title: the day's first feast, else its first holiday, else the date itself.
    std::string title;
    int best = 99;
    for (const Item& it : items)
        if (it.section == kObservances && it.sourceRank < best) {
            best = it.sourceRank;
            title = it.text;
        }
    if (title.empty()) title = date;
    std::vector<std::vector<std::string>> lists(kSections);
    std::vector<std::string> seen {Key(title)};
    for (int s = 0; s < kSections; ++s)
        for (const Item& it : items) {
            if (it.section != s || lists[s].size() >= kKeep[s]) continue;
            const std::string key = Key(it.text);
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
            seen.push_back(key);
            lists[s].push_back("\xE2\x80\xA2 " + it.text);
        }
    const std::string closing = PlaceInYear(d);
    // The page must fit the entry element: drop the last item of the longest
    // section until it does.
    for (;;) {
        int lines = LinesOf(title) + (title != date) + 2 + LinesOf(closing) + ComputedLines(month + 1, day);
        for (const auto& l : lists) {
            if (l.empty()) continue;
            lines += 2;  // the gap and the heading
            for (const auto& item : l) lines += LinesOf(item);
        }
        if (lines <= kPageLines) break;
        size_t longest = 0;
        for (size_t s = 1; s < lists.size(); ++s)
            if (lists[s].size() >= lists[longest].size()) longest = s;
        lists[longest].pop_back();
    }
    std::string text = title + "\n";
    if (title != date) text += date + "\n";
    for (int s = 0; s < kSections; ++s) {
        if (lists[s].empty()) continue;
        text += "\n" + std::string(Heading(s)) + "\n";
        for (const auto& item : lists[s]) text += item + "\n";
    }
    return text + "\n" + closing + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> pos;
    std::string pictures, textsStamp, translations;
    bool jpeg = false, scramblePictures = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--pictures") && i + 1 < argc) pictures = argv[++i];
        else if (!std::strcmp(argv[i], "--texts-only") && i + 1 < argc) textsStamp = argv[++i];
        else if (!std::strcmp(argv[i], "--jpeg-pictures")) jpeg = true;
        else if (!std::strcmp(argv[i], "--scramble-pictures")) scramblePictures = true;
        else if (!std::strcmp(argv[i], "--translations") && i + 1 < argc) translations = argv[++i];
        else if (!std::strcmp(argv[i], "--language") && i + 1 < argc) {
            const std::string l = argv[++i];
            if (l == "de") g_language = Language::German;
            else if (l == "fr") g_language = Language::French;
            else if (l != "en") {
                std::fprintf(stderr, "quellary-yeargen: no almanac in the language %s (en, de, fr)\n", l.c_str());
                return 2;
            }
        }
        else pos.push_back(argv[i]);
    }
    if (pos.size() != (textsStamp.empty() ? 3u : 2u)) {
        std::fprintf(stderr,
                     "usage: quellary-yeargen CALENDAR_DIR SOURCE_DIR OUT.year [--pictures DIR]"
                     " [--jpeg-pictures] [--scramble-pictures] [--language en|de|fr] [--translations DIR]\n"
                     "       quellary-yeargen CALENDAR_DIR SOURCE_DIR --texts-only STAMP [--language en|de|fr]\n");
        return 2;
    }
    // The page-fit estimate counts the lines the program adds above the entry in the
    // almanac's language, so it reads the program's translations of them.
    if (g_language != Language::English && !translations.empty()) {
#ifdef QUELLARY_YEARGEN_TRANSLATIONS
        const QLocale locale(g_language == Language::German ? QStringLiteral("de_DE") : QStringLiteral("fr_FR"));
        if (InstallTranslationHooks(QString::fromStdString(translations), locale).isEmpty()) {
            std::fprintf(stderr, "quellary-yeargen: no translation for the almanac's language in %s\n", translations.c_str());
            return 1;
        }
#else
        std::fprintf(stderr, "quellary-yeargen: --translations needs a build with Qt\n");
        return 2;
#endif
    }
    const std::string& calendars = pos[0];
    const std::string& source = pos[1];
    std::vector<std::vector<Item>> days(q::kDaysInIndexYear);
    int rank = 0;
    std::vector<Source> sources(std::begin(kSources), std::end(kSources));
    if (g_language == Language::German) sources.assign(std::begin(kGermanSources), std::end(kGermanSources));
    if (g_language == Language::French) sources.assign(std::begin(kFrenchSources), std::end(kFrenchSources));
    for (const Source& s : sources) {
        if (!ReadCalendar(q::JoinPath(calendars, s.file), s.section, rank++, s.fixedOnly, days)) {
            std::fprintf(stderr, "quellary-yeargen: cannot read %s in %s\n", s.file, calendars.c_str());
            return 1;
        }
    }
    if (!q::MakeFolders(source)) {
        std::fprintf(stderr, "quellary-yeargen: cannot make %s\n", source.c_str());
        return 1;
    }
    const char* description = "Quellary 3 sample year: observances and events from the calendar package";
    if (g_language == Language::German)
        description = "Quellary 3 Beispieljahr (Deutsch): Feiertage und Ereignisse aus dem Paket calendar";
    if (g_language == Language::French)
        description = "Quellary 3, année d’exemple (français) : fêtes et dictons du paquet calendar";
    std::string settings = "# Made by quellary-yeargen from the calendar package's almanac calendars.\n";
    settings += std::string("description = ") + description + "\n";
    settings += "encoding = utf-8\nscramble-texts = yes\n";
    settings += std::string("scramble-pictures = ") + (scramblePictures ? "yes" : "no") + "\n";
    settings += std::string("jpeg-pictures = ") + (jpeg ? "yes" : "no") + "\n";
    if (!q::WriteFileAtomic(q::JoinPath(source, "year.txt"), settings)) {
        std::fprintf(stderr, "quellary-yeargen: cannot write into %s\n", source.c_str());
        return 1;
    }
    for (int d = 0; d < q::kDaysInIndexYear; ++d) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.txt", d);
        if (!q::WriteFileAtomic(q::JoinPath(source, name), DayText(d, days[d]))) {
            std::fprintf(stderr, "quellary-yeargen: cannot write %s\n", name);
            return 1;
        }
    }
    // The texts alone, for the pictures that are drawn from them.
    if (!textsStamp.empty()) return q::WriteFileAtomic(textsStamp, std::string_view("texts written\n")) ? 0 : 1;
    q::YearBuildInput in;
    std::string err;
    if (!q::LoadYearSource(source, pictures, in, err)) {
        std::fprintf(stderr, "quellary-yeargen: %s\n", err.c_str());
        return 1;
    }
    if (!q::WriteFileAtomic(pos[2], q::WriteYearFile(in))) {
        std::fprintf(stderr, "quellary-yeargen: cannot write %s\n", pos[2].c_str());
        return 1;
    }
    return 0;
}
