// Personal days to and from iCalendar (RFC 5545), so birthdays and anniversaries
// travel between the user's calendar program and the Personal folder.
//
// Each day becomes an all-day event recurring yearly: SUMMARY is its first line,
// DESCRIPTION the rest, the picture line rides along as X-QUELLARY-PICTURE. The
// events start in 2000, a leap year, so 29 February exists; by RFC 5545 a yearly
// event on 29 February recurs only in leap years, as the program shows that day.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace q {

// A personal-day file as it lies in the folder.
struct PersonalDayFile {
    std::string name;       // "Dec07.TXT" in any case
    std::string bytes;      // its Windows-1252 contents
    std::time_t modified = 0;
};

// The calendar text (UTF-8, CR LF, folded at 75 octets). Files whose names are not
// personal-day names are left out; the events come in date order.
std::string PersonalDaysToICalendar(const std::vector<PersonalDayFile>& days);

// One date's contents, ready to be written as its file.
struct ImportedDay {
    int month = 1;  // 1..12
    int day = 1;    // 1..31 (29 February included)
    std::string pictureLine;  // validated ":PICTURE n" / ":GRAPHIC name", or empty
    bool hasPictureLine = true;  // false for a day exported without one
    std::string text;         // Windows-1252, lines separated by CR LF
    std::string summary;      // the first event's summary, UTF-8, for listings
};

// An event left out, and why, for the listing.
struct SkippedEvent {
    std::string summary;  // UTF-8, as the file has it
    std::string reason;   // "repeats every 2 years", "cancelled", ...
};

struct ImportResult {
    bool ok = false;
    std::string error;  // when !ok
    std::vector<ImportedDay> days;  // in date order, one per date
    int events = 0;           // VEVENTs seen
    int skippedRecurring = 0;  // repeating on no fixed date each year (monthly, every 2 years, by weekday)
    int skippedDate = 0;       // no usable start date
    int skippedCancelled = 0;  // STATUS:CANCELLED
    int skippedMoved = 0;      // a moved or changed occurrence (RECURRENCE-ID) of an event in the file
    int skippedSingle = 0;     // a one-off appointment with a time of day
    std::vector<SkippedEvent> skipped;  // every skipped event, in file order
    int merged = 0;            // events added to an earlier one of the same date
    int replacedCharacters = 0;  // characters Windows-1252 cannot hold, now '?'
};

// The file's contents for a day as the editor writes them: the picture line (when
// it has one) and CR LF, then the text verbatim.
std::string ImportedDayContents(const ImportedDay& day);

inline constexpr size_t kICalendarLimit = size_t(16) << 20;
// Yearly events on one fixed date and all-day events of a single date become days;
// a one-off appointment with a time of day does only with `singleAsYearly`.
ImportResult PersonalDaysFromICalendar(std::string_view text, bool singleAsYearly = false);

}  // namespace q
