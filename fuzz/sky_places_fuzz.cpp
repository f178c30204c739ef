// zone1970.tab rows and LAT,LON texts from untrusted bytes: every place parsed is on
// the globe, and a typed place written as a setting reads back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sky/place.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const sky::ZonePlace& z : sky::ParseZoneTable(text))
        if (!sky::IsValidPlace(z.place) || z.zone.empty()) std::abort();
    std::string problem;
    if (auto p = sky::ParseLatLon(text, &problem)) {
        if (!sky::IsValidPlace(*p)) std::abort();
        auto setting = sky::PlaceSettingOf(std::to_string(p->latitude), std::to_string(p->longitude), problem);
        if (!setting || !sky::ParseLatLon(*setting, &problem)) std::abort();
    } else if (problem.empty()) {
        std::abort();
    }
    return 0;
}
