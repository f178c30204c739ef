// quellary-tool personal export|import: personal days to and from iCalendar files,
// for birthdays and anniversaries kept in a calendar program.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/paths.h"
#include "config/settings.h"
#include "daydata/dayentry.h"
#include "daydata/ical/icalendar.h"
#include "daydata/personal.h"
#include "daydata/yearfile.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"

namespace {

constexpr size_t kPersonalReadLimit = size_t(16) << 20;

void PersonalUsage(FILE* out) {
    tool::Say(out, "", 2, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool personal export [--out FILE.ics]\n"
                 "       quellary-tool personal import FILE.ics [--dry-run] [--overwrite] [--single-as-yearly]"));
    tool::Say(out, "", 1,
              QT_TRANSLATE_NOOP("Tool",
                                "export writes every personal day as a yearly all-day event (standard output\n"
                                "without --out). import makes a personal day of every event that repeats\n"
                                "yearly on one date and of every all-day event of a single date; cancelled\n"
                                "events, moved occurrences of a repeating one, rules on no fixed date (every\n"
                                "2 years, the second Sunday of May, monthly) are skipped with the reason, and\n"
                                "so are single appointments at a time of day unless --single-as-yearly. A day\n"
                                "that already has an entry keeps it unless --overwrite; --dry-run lists what\n"
                                "would change and the text each file would get, in its Windows-1252 form."));
}

// The user's settings, so the year file and folders are the ones the program uses.
void LoadUserSettings() {
    Settings s;
    ReadConfiguration(s, ConfigurationFilePath(), false);
    s.ApplicationPath = q::ExecutableFolder();
    Config() = s;
}

int Export(const char* out) {
    const std::string folder = PersonalPath();
    std::vector<q::PersonalDayFile> days;
    for (const std::string& name : q::ListFilesNoCase(folder, "*.TXT")) {
        if (name.empty() || name[0] == '.') continue;
        const std::string path = q::JoinPath(folder, name);
        auto bytes = q::ReadFileBytes(path, kPersonalReadLimit);
        if (!bytes) {
            tool::Say(stderr, "personal", 1, QT_TRANSLATE_NOOP("Tool", "cannot read %1; left out"), path);
            continue;
        }
        struct stat st {};
        ::stat(path.c_str(), &st);
        days.push_back({name, std::string(bytes->begin(), bytes->end()), st.st_mtime});
    }
    const std::string text = q::PersonalDaysToICalendar(days);
    if (!out) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (!q::WriteFileAtomic(out, text)) {
        const int e = errno;
        tool::Say(stderr, "personal", 1, QT_TRANSLATE_NOOP("Tool", "cannot write %1: %2"), out, e ? std::string(std::strerror(e)) : tool::Tr(QT_TRANSLATE_NOOP("Tool", "failed")));
        return 1;
    }
    return 0;
}

// "1 event", "2 events": the source of each number, translated as a whole.
std::string Count(int n, const char* one, const char* many) { return tool::Tr(n == 1 ? one : many, n); }

// Why a file given on the command line cannot be read, in a user's words.
std::string ReadProblem(const char* path, size_t limit) {
    struct stat st {};
    if (::stat(path, &st) != 0) return std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return tool::Tr(QT_TRANSLATE_NOOP("Tool", "a folder, not a file"));
    if (!S_ISREG(st.st_mode)) return tool::Tr(QT_TRANSLATE_NOOP("Tool", "not a regular file"));
    if (size_t(st.st_size) > limit) return tool::Tr(QT_TRANSLATE_NOOP("Tool", "larger than %1 MiB"), limit >> 20);
    return ::access(path, R_OK) != 0 ? std::string(std::strerror(errno)) : tool::Tr(QT_TRANSLATE_NOOP("Tool", "cannot be read"));
}

// The year file's own pictures of the dates, for days that bring none; the header
// is read once, at the first day that asks.
class DefaultPictures {
public:
    std::string line(int month, int day) {
        if (!read_) {
            read_ = true;
            q::YearFile file(q::DayLoadOptionsFromSettings(false).yearPath);
            valid_ = file.IsOpen() && q::ReadYearHeader(file, header_);
        }
        const int picture = valid_ ? std::max(0, header_.DayPicture[q::DayIndexOfDate(month, day)]) : 0;
        return ":PICTURE " + std::to_string(picture);
    }

private:
    bool read_ = false, valid_ = false;
    q::YearHeader header_;
};

// The first line of a day's Windows-1252 text, for the terminal.
std::string FirstLine(const std::string& cp1252) { return q::Cp1252ToUtf8(cp1252.substr(0, cp1252.find_first_of("\r\n"))); }

int Import(const char* file, bool dryRun, bool overwrite, bool singleAsYearly) {
    auto bytes = q::ReadFileBytes(file, q::kICalendarLimit);
    if (!bytes) {
        tool::Say(stderr, "personal", 1, QT_TRANSLATE_NOOP("Tool", "cannot read %1: %2"), file, ReadProblem(file, q::kICalendarLimit));
        return 1;
    }
    q::ImportResult r = q::PersonalDaysFromICalendar(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), singleAsYearly);
    if (!r.ok) {
        tool::Say(stderr, "personal", 1, QT_TRANSLATE_NOOP("Tool", "%1: %2"), file, r.error);
        return 1;
    }
    const std::string folder = PersonalPath();
    if (!dryRun && !q::MakeFolders(folder)) {
        tool::Say(stderr, "personal", 1, QT_TRANSLATE_NOOP("Tool", "cannot make %1"), folder);
        return 1;
    }
    int written = 0, kept = 0, failed = 0;
    DefaultPictures defaults;
    for (q::ImportedDay& d : r.days) {
        const std::string name = q::PersonalFileName(d.month - 1, d.day);
        auto existing = q::FindFileNoCase(folder, name);
        const std::string first = FirstLine(d.text);
        const std::string shown = first.empty() ? tool::Tr(QT_TRANSLATE_NOOP("Tool", "(no summary)")) : first;
        if (existing && !overwrite) {
            tool::Say(stdout, "", 1,
                      QT_TRANSLATE_NOOP("Tool", "keep %1: a personal day of this date exists and stays as it is "
                                                "(--overwrite replaces it); not imported: %2"),
                      existing->substr(existing->rfind('/') + 1), shown);
            ++kept;
            continue;
        }
        if (existing) tool::Say(stdout, "", 1, QT_TRANSLATE_NOOP("Tool", "replace %1 %2"), name, shown);
        else tool::Say(stdout, "", 1, QT_TRANSLATE_NOOP("Tool", "add %1 %2"), name, shown);
        if (d.hasPictureLine && d.pictureLine.empty()) d.pictureLine = defaults.line(d.month, d.day);
        if (dryRun) {
            // The file as it would be written, each line indented.
            const std::string contents = q::Cp1252ToUtf8(q::ImportedDayContents(d));
            size_t at = 0;
            while (at < contents.size()) {
                size_t end = contents.find_first_of("\r\n", at);
                if (end == std::string::npos) end = contents.size();
                std::printf("    | %.*s\n", int(end - at), contents.data() + at);
                at = end;
                if (at < contents.size() && contents[at] == '\r') ++at;
                if (at < contents.size() && contents[at] == '\n') ++at;
            }
            continue;
        }
        if (q::WriteFileAtomic(existing.value_or(q::JoinPath(folder, name)), q::ImportedDayContents(d))) {
            ++written;
        } else {
            tool::Say(stderr, "personal", 1, QT_TRANSLATE_NOOP("Tool", "cannot write %1"), name);
            ++failed;
        }
    }
    for (const q::SkippedEvent& e : r.skipped)
        tool::Say(stdout, "", 1, QT_TRANSLATE_NOOP("Tool", "skip \"%1\": %2"),
                  e.summary.empty() ? tool::Tr(QT_TRANSLATE_NOOP("Tool", "(no summary)")) : e.summary, e.reason);
    const int days = int(r.days.size());
    // A dry run tells what a real one would write.
    const std::string written_ = dryRun ? tool::Tr(QT_TRANSLATE_NOOP("Tool", "%1 to write (dry run: nothing written)"), days - kept)
                                        : tool::Tr(QT_TRANSLATE_NOOP("Tool", "%1 written"), written);
    tool::Say(stdout, "", 1,
              QT_TRANSLATE_NOOP("Tool", "%1: %2, %3, %4 kept (already personal days), %5 merged into another event of the "
                                        "same date; skipped %6 repeating on no fixed date, %7 cancelled, %8 moved occurrences, %9"),
              Count(r.events, QT_TRANSLATE_NOOP("Tool", "%1 event"), QT_TRANSLATE_NOOP("Tool", "%1 events")),
              Count(days, QT_TRANSLATE_NOOP("Tool", "%1 day"), QT_TRANSLATE_NOOP("Tool", "%1 days")), written_, kept, r.merged,
              r.skippedRecurring, r.skippedCancelled, r.skippedMoved,
              tool::Tr(r.skippedSingle ? QT_TRANSLATE_NOOP("Tool", "%1 single appointments at a time of day (--single-as-yearly "
                                                                   "takes them), %2 without a usable date; %3 not in "
                                                                   "Windows-1252 became '?'")
                                       : QT_TRANSLATE_NOOP("Tool", "%1 single appointments at a time of day, %2 without a "
                                                                   "usable date; %3 not in Windows-1252 became '?'"),
                       r.skippedSingle, r.skippedDate,
                       Count(r.replacedCharacters, QT_TRANSLATE_NOOP("Tool", "%1 character"),
                             QT_TRANSLATE_NOOP("Tool", "%1 characters"))));
    return failed ? 1 : 0;
}

}  // namespace

int PersonalCommand(int argc, char** argv) {
    if (argc >= 1 && (!std::strcmp(argv[0], "--help") || !std::strcmp(argv[0], "-h"))) {
        PersonalUsage(stdout);
        return 0;
    }
    if (argc >= 1 && !std::strcmp(argv[0], "export")) {
        const char* out = nullptr;
        if (argc == 3 && !std::strcmp(argv[1], "--out")) out = argv[2];
        else if (argc != 1) return PersonalUsage(stderr), 2;
        LoadUserSettings();
        return Export(out);
    }
    if (argc >= 2 && !std::strcmp(argv[0], "import")) {
        bool dryRun = false, overwrite = false, singleAsYearly = false;
        for (int i = 2; i < argc; ++i) {
            if (!std::strcmp(argv[i], "--dry-run")) dryRun = true;
            else if (!std::strcmp(argv[i], "--overwrite")) overwrite = true;
            else if (!std::strcmp(argv[i], "--single-as-yearly")) singleAsYearly = true;
            else return PersonalUsage(stderr), 2;
        }
        LoadUserSettings();
        return Import(argv[1], dryRun, overwrite, singleAsYearly);
    }
    PersonalUsage(stderr);
    return 2;
}
