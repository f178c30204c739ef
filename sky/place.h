// Where the user is: a zone of the system's time-zone table (zone1970.tab) with the
// coordinates of its principal city, or a latitude and longitude typed in.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sky/events.h"

namespace sky {

struct ZonePlace {
    std::string zone;  // "Europe/Berlin"
    std::string city;  // "Berlin"
    Place place;
};

// The folder of the time-zone data: $TZDIR, else /usr/share/zoneinfo.
std::string ZoneInfoFolder();
// The rows of zone1970.tab in that folder (empty when it is missing).
std::vector<ZonePlace> ReadZoneTable(const std::string& folder);
// Parses the table's text; malformed rows are skipped.
std::vector<ZonePlace> ParseZoneTable(std::string_view text);
// "+5230+01322" or "-3352+15113" style (ISO 6709, degrees minutes [seconds]).
std::optional<Place> ParseIso6709(std::string_view text);

// The process's time zone name: $TZ (a leading ':' dropped, a path under the
// zone folder made relative), else /etc/timezone, else the /etc/localtime link.
std::string UserZoneName();

// "LAT,LON" in decimal degrees (north and east positive; N/S/E/W suffixes too).
std::optional<Place> ParseLatLon(std::string_view text, std::string* problem = nullptr);

struct ResolvedPlace {
    Place place;
    std::string name;  // "Berlin" or "52.52° N, 13.40° E" (ASCII, "deg" for °)
    std::string zone;  // the zone the place came from, or empty
};
// The place a setting or --place names: empty = the user's zone's principal city,
// "Zone/Name" = that zone's, "LAT,LON" = typed. On failure `problem` says why.
std::optional<ResolvedPlace> ResolvePlace(std::string_view text, std::string& problem);

// Latitude and longitude as a short text, "52.52 N, 13.40 E".
std::string PlaceText(const Place& p);

}  // namespace sky

namespace sky {

// The Place setting for a typed latitude and longitude ("52.5200,13.4050"), or
// nullopt with `problem` set when either is not a number in its range.
std::optional<std::string> PlaceSettingOf(std::string_view latitude, std::string_view longitude,
                                          std::string& problem);

}  // namespace sky
