// An iCalendar file as `personal import` reads it, and the export of what came out.
#include <cstdint>
#include <string>
#include <string_view>

#include "daydata/ical/icalendar.h"
#include "daydata/personal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    q::ImportResult r = q::PersonalDaysFromICalendar(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<q::PersonalDayFile> files;
    for (const q::ImportedDay& d : r.days) {
        if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) __builtin_trap();
        // Only picture lines the program itself writes, naming nothing outside the folder.
        if (!d.pictureLine.empty() && !q::IsPictureLine(d.pictureLine)) __builtin_trap();
        if (d.pictureLine.find('/') != std::string::npos) __builtin_trap();
        files.push_back({q::PersonalFileName(d.month - 1, d.day), q::ImportedDayContents(d), 0});
    }
    (void)q::PersonalDaysToICalendar(files);
    return 0;
}
