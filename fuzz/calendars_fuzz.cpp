// What a calendar server answers: the first byte picks the reader, the rest is
// a multistatus document or calendar data, expanded over a month.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calendars/davxml.h"
#include "calendars/events.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        std::vector<q::cal::DavResponse> rs;
        std::string error;
        if (q::cal::ParseMultistatus(text, rs, error))
            for (const auto& r : rs)
                if (!r.calendarData.empty()) {
                    std::string why;
                    if (auto e = q::cal::CalendarEvents::Parse(r.calendarData, why)) {
                        std::vector<q::cal::EventInstance> out;
                        e->instancesIn({2027, 1, 1}, {2027, 1, 31}, out);
                    }
                }
    } else {
        std::string why;
        if (auto e = q::cal::CalendarEvents::Parse(text, why)) {
            std::vector<q::cal::EventInstance> out;
            e->instancesIn({2027, 1, 1}, {2027, 1, 31}, out);
            q::cal::SortInstances(out);
            q::cal::DayLines(out, {2027, 1, 15});
            int skipped = 0;
            q::cal::MergeCalendars({text}, skipped);
        }
    }
    return 0;
}
