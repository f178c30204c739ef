// Rising, setting and twilight of the sun and the moon over one local day, found by
// sampling the body's altitude and refining every crossing of its horizon.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace sky {

// Years for which the sun and moon are computed; farther out the difference between
// the earth's rotation and uniform time is too uncertain for times to the minute.
constexpr int kFirstSkyYear = 1000, kLastSkyYear = 3000;

struct Place {
    double latitude = 0;   // degrees, north positive, -90..90
    double longitude = 0;  // degrees, east positive, -180..180
};
bool IsValidPlace(const Place& p);

// Standard altitudes of the centre at the moment of rising and setting.
constexpr double kSunHorizon = -0.8333;  // refraction 34' and the semi-diameter
constexpr double kCivil = -6, kNautical = -12, kAstronomical = -18;

enum class Body { Sun, Moon };

struct Crossing {
    int64_t time;  // Unix seconds
    bool rising;
};

// Every crossing of `horizon` by the body's centre in [start, end). The moon's
// horizon is corrected for its parallax (Meeus 15.1) when `horizon` is kSunHorizon.
std::vector<Crossing> Crossings(Body body, const Place& p, int64_t start, int64_t end, double horizon);

double AltitudeAt(Body body, const Place& p, int64_t unixSeconds);

// The local day (the process's time zone) of a date: [start, end) in Unix seconds;
// false for dates mktime cannot represent.
bool LocalDay(int year, int month, int day, int64_t& start, int64_t& end);

struct RiseSet {
    std::optional<int64_t> rise, set;
    bool upAllDay = false;    // neither rises nor sets and stays up
    bool downAllDay = false;  // neither, and stays down
    int64_t secondsUp = 0;    // time above the horizon within the day
};
RiseSet RiseSetOf(Body body, const Place& p, int64_t start, int64_t end, double horizon = kSunHorizon);

struct SunDay {
    RiseSet sun;                        // rise and set
    RiseSet civil, nautical, astronomical;
    std::optional<int64_t> noon;        // solar noon (the sun's highest)
    double noonAltitude = 0;
};
// The sun on a local date; nullopt for a date outside the time representation or an
// invalid place.
std::optional<SunDay> SunOfDay(int year, int month, int day, const Place& p);

}  // namespace sky
