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

namespace {

constexpr size_t kPersonalReadLimit = size_t(16) << 20;

void PersonalUsage(FILE* out) {
    std::fprintf(out,
                 "usage: quellary-tool personal export [--out FILE.ics]\n"
                 "       quellary-tool personal import FILE.ics [--dry-run] [--overwrite]\n\n"
                 "export writes every personal day as a yearly all-day event (standard output\n"
                 "without --out). import makes a personal day of every yearly or single-date\n"
                 "event; a day that already has an entry keeps it unless --overwrite, and\n"
                 "--dry-run only lists what would change.\n");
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
            std::fprintf(stderr, "quellary-tool personal: cannot read %s; left out\n", path.c_str());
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
        std::fprintf(stderr, "quellary-tool personal: cannot write %s: %s\n", out, e ? std::strerror(e) : "failed");
        return 1;
    }
    return 0;
}

std::string Count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// Why a file given on the command line cannot be read, in a user's words.
std::string ReadProblem(const char* path, size_t limit) {
    struct stat st {};
    if (::stat(path, &st) != 0) return std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "a folder, not a file";
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    if (size_t(st.st_size) > limit) return "larger than " + std::to_string(limit >> 20) + " MiB";
    return ::access(path, R_OK) != 0 ? std::strerror(errno) : "cannot be read";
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

int Import(const char* file, bool dryRun, bool overwrite) {
    auto bytes = q::ReadFileBytes(file, q::kICalendarLimit);
    if (!bytes) {
        std::fprintf(stderr, "quellary-tool personal: cannot read %s: %s\n", file, ReadProblem(file, q::kICalendarLimit).c_str());
        return 1;
    }
    q::ImportResult r = q::PersonalDaysFromICalendar(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!r.ok) {
        std::fprintf(stderr, "quellary-tool personal: %s: %s\n", file, r.error.c_str());
        return 1;
    }
    const std::string folder = PersonalPath();
    if (!dryRun && !q::MakeFolders(folder)) {
        std::fprintf(stderr, "quellary-tool personal: cannot make %s\n", folder.c_str());
        return 1;
    }
    int written = 0, kept = 0, failed = 0;
    DefaultPictures defaults;
    for (q::ImportedDay& d : r.days) {
        const std::string name = q::PersonalFileName(d.month - 1, d.day);
        auto existing = q::FindFileNoCase(folder, name);
        const char* what = !existing ? "add" : overwrite ? "replace" : "keep";
        std::printf("%s %s %s\n", what, name.c_str(), d.summary.empty() ? "(no summary)" : d.summary.c_str());
        if (existing && !overwrite) {
            ++kept;
            continue;
        }
        if (dryRun) continue;
        if (d.hasPictureLine && d.pictureLine.empty()) d.pictureLine = defaults.line(d.month, d.day);
        if (q::WriteFileAtomic(existing.value_or(q::JoinPath(folder, name)), q::ImportedDayContents(d))) {
            ++written;
        } else {
            std::fprintf(stderr, "quellary-tool personal: cannot write %s\n", name.c_str());
            ++failed;
        }
    }
    const int days = int(r.days.size());
    std::string summary = Count(r.events, "event", "events") + ": " + Count(days, "day", "days") + ", ";
    // A dry run tells what a real one would write.
    summary += dryRun ? std::to_string(days - kept) + " to write (dry run: nothing written)" : std::to_string(written) + " written";
    summary += ", " + std::to_string(kept) + " kept, " + std::to_string(r.merged) +
               " merged into another event of the same date; skipped " + std::to_string(r.skippedRecurring) +
               " repeating other than yearly, " + std::to_string(r.skippedDate) + " without a usable date; " +
               Count(r.replacedCharacters, "character", "characters") + " not in Windows-1252 became '?'";
    std::printf("%s\n", summary.c_str());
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
        bool dryRun = false, overwrite = false;
        for (int i = 2; i < argc; ++i) {
            if (!std::strcmp(argv[i], "--dry-run")) dryRun = true;
            else if (!std::strcmp(argv[i], "--overwrite")) overwrite = true;
            else return PersonalUsage(stderr), 2;
        }
        LoadUserSettings();
        return Import(argv[1], dryRun, overwrite);
    }
    PersonalUsage(stderr);
    return 2;
}
