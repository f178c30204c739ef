#include "sky/events.h"

#include <cmath>
#include <ctime>

#include "sky/astro.h"

namespace sky {

namespace {

constexpr int64_t kStep = 600;  // sampling step, short against the shortest visible arc

double Horizon(Body body, double horizon, double jd) {
    if (body != Body::Moon || horizon != kSunHorizon) return horizon;
    const double parallax = std::asin(6378.14 / MoonPosition(jd).distance) * 180.0 / 3.14159265358979323846;
    return 0.7275 * parallax - 0.5667;
}

// Altitude minus its horizon: positive above.
double Height(Body body, const Place& p, double t, double horizon) {
    const double jd = JulianDayOfUnix(t);
    const Equatorial e = body == Body::Sun ? SunPosition(jd) : MoonPosition(jd);
    return Altitude(e, jd, p.latitude, p.longitude) - Horizon(body, horizon, jd);
}

}  // namespace

bool IsValidPlace(const Place& p) {
    return std::isfinite(p.latitude) && std::isfinite(p.longitude) && p.latitude >= -90 && p.latitude <= 90 &&
           p.longitude >= -180 && p.longitude <= 180;
}

double AltitudeAt(Body body, const Place& p, int64_t t) {
    const double jd = JulianDayOfUnix(double(t));
    return Altitude(body == Body::Sun ? SunPosition(jd) : MoonPosition(jd), jd, p.latitude, p.longitude);
}

std::vector<Crossing> Crossings(Body body, const Place& p, int64_t start, int64_t end, double horizon) {
    std::vector<Crossing> out;
    if (end <= start || end - start > 4 * 86400) return out;
    double t0 = double(start), h0 = Height(body, p, t0, horizon);
    while (t0 < double(end)) {
        const double t1 = std::fmin(t0 + kStep, double(end));
        const double h1 = Height(body, p, t1, horizon);
        if ((h0 < 0) != (h1 < 0)) {
            double a = t0, b = t1, ha = h0;
            while (b - a > 0.5) {  // bisection to half a second
                const double m = (a + b) / 2, hm = Height(body, p, m, horizon);
                if ((hm < 0) == (ha < 0)) {
                    a = m;
                    ha = hm;
                } else {
                    b = m;
                }
            }
            const int64_t t = int64_t(std::llround((a + b) / 2));
            if (t >= start && t < end) out.push_back({t, h1 >= 0});
        }
        t0 = t1;
        h0 = h1;
    }
    return out;
}

bool LocalDay(int year, int month, int day, int64_t& start, int64_t& end) {
    if (year < kFirstSkyYear || year > kLastSkyYear || month < 1 || month > 12 || day < 1 || day > 31) return false;
    std::tm a {};
    a.tm_year = year - 1900;
    a.tm_mon = month - 1;
    a.tm_mday = day;
    a.tm_isdst = -1;
    std::tm b = a;
    b.tm_mday += 1;
    const std::time_t s = std::mktime(&a), e = std::mktime(&b);
    if (s == std::time_t(-1) || e == std::time_t(-1) || e <= s) return false;
    start = int64_t(s);
    end = int64_t(e);
    return true;
}

RiseSet RiseSetOf(Body body, const Place& p, int64_t start, int64_t end, double horizon) {
    RiseSet r;
    const std::vector<Crossing> c = Crossings(body, p, start, end, horizon);
    bool up = Height(body, p, double(start), horizon) >= 0;
    int64_t from = start;
    for (const Crossing& x : c) {
        if (x.rising && !r.rise) r.rise = x.time;
        if (!x.rising && !r.set) r.set = x.time;
        if (up) r.secondsUp += x.time - from;
        up = x.rising;
        from = x.time;
    }
    if (up) r.secondsUp += end - from;
    if (c.empty()) {
        r.upAllDay = up;
        r.downAllDay = !up;
    }
    return r;
}

std::optional<SunDay> SunOfDay(int year, int month, int day, const Place& p) {
    int64_t start = 0, end = 0;
    if (!IsValidPlace(p) || !LocalDay(year, month, day, start, end)) return std::nullopt;
    SunDay s;
    s.sun = RiseSetOf(Body::Sun, p, start, end, kSunHorizon);
    s.civil = RiseSetOf(Body::Sun, p, start, end, kCivil);
    s.nautical = RiseSetOf(Body::Sun, p, start, end, kNautical);
    s.astronomical = RiseSetOf(Body::Sun, p, start, end, kAstronomical);
    // Solar noon: the hour angle's zero, from the sun's right ascension, twice refined.
    const double mid = double(start + end) / 2;
    double t = mid;
    for (int i = 0; i < 3; ++i) {
        const double jd = JulianDayOfUnix(t);
        double H = std::fmod(SiderealDegrees(jd) + p.longitude - SunPosition(jd).ra, 360.0);
        if (H > 180) H -= 360;
        if (H < -180) H += 360;
        t -= H / 360.98564736629 * 86400.0;
    }
    if (t < double(start)) t += 86400;
    if (t >= double(end)) t -= 86400;
    if (t >= double(start) && t < double(end)) {
        s.noon = int64_t(std::llround(t));
        s.noonAltitude = AltitudeAt(Body::Sun, p, *s.noon);
    }
    return s;
}

}  // namespace sky
