// quellary-tool personal export|import: personal days to and from iCalendar files,
// for birthdays and anniversaries kept in a calendar program.
#include <sys/stat.h>

#include <algorithm>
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
        std::fprintf(stderr, "quellary-tool personal: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

// The year file's own picture of a date, for days that bring none.
std::string DefaultPictureLine(int month, int day) {
    const q::DayLoadOptions o = q::DayLoadOptionsFromSettings(false);
    q::YearFile file(o.yearPath);
    q::YearHeader header;
    int picture = 0;
    if (file.IsOpen() && q::ReadYearHeader(file, header)) picture = std::max(0, header.DayPicture[q::DayIndexOfDate(month, day)]);
    return ":PICTURE " + std::to_string(picture);
}

int Import(const char* file, bool dryRun, bool overwrite) {
    auto bytes = q::ReadFileBytes(file, q::kICalendarLimit);
    if (!bytes) {
        std::fprintf(stderr, "quellary-tool personal: cannot read %s (missing, not a file, or over 16 MiB)\n", file);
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
    for (q::ImportedDay& d : r.days) {
        const std::string name = q::PersonalFileName(d.month - 1, d.day);
        auto existing = q::FindFileNoCase(folder, name);
        const char* what = !existing ? "add" : overwrite ? "replace" : "keep";
        std::printf("%s %s %s\n", what, name.c_str(), d.summary.c_str());
        if (existing && !overwrite) {
            ++kept;
            continue;
        }
        if (dryRun) continue;
        if (d.hasPictureLine && d.pictureLine.empty()) d.pictureLine = DefaultPictureLine(d.month, d.day);
        if (q::WriteFileAtomic(existing.value_or(q::JoinPath(folder, name)), q::ImportedDayContents(d))) {
            ++written;
        } else {
            std::fprintf(stderr, "quellary-tool personal: cannot write %s\n", name.c_str());
            ++failed;
        }
    }
    std::printf("%d events: %zu days, %d %s, %d kept, %d merged into another event of the same date;"
                " skipped %d repeating other than yearly, %d without a usable date; %d characters became '?'\n",
                r.events, r.days.size(), dryRun ? 0 : written, dryRun ? "written (dry run)" : "written", kept,
                r.merged, r.skippedRecurring, r.skippedDate, r.replacedCharacters);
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
