#include "daydata/moon.h"

#include <cmath>

#include "platform/system.h"

namespace q {

namespace {

constexpr double kEpoch = 2444238.5;  // 1980 January 0.0
constexpr double kSunRate = 360.0 / 365.2422;
constexpr double kElonge = 278.833540;
constexpr double kElongp = 282.596403;
constexpr double kEccent = 0.016718;
constexpr double kMmlong = 64.975464;
constexpr double kMmlongp = 349.383063;
constexpr double kMoonRate = 13.1763966;
constexpr double kPerigeeRate = 0.1114041;
constexpr double kKeplerTolerance = 1e-6;
constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;

double Fix(double a) { return a - 360.0 * std::floor(a / 360.0); }
double SinD(double a) { return std::sin(a * kDegToRad); }

}  // namespace

double JulianDate(int y, int m0, int d, int h, int mi, int s) {
    int m = m0 + 1;
    int yy = y;
    if (m < 3) {
        yy = y - 1;
        m += 12;
    }
    int b = 0;
    bool julian = y < 1582 || (y == 1582 && (m0 < 9 || (m0 == 9 && d < 5)));
    if (!julian) {
        int a = yy / 100;
        b = 2 - a + a / 4;
    }
    long long j = static_cast<long long>(std::trunc(365.25 * (yy + 4716))) +
                  static_cast<long long>(std::trunc(30.6001 * (m + 1))) + d + b;
    return static_cast<double>(j) - 1524.5 + (h * 3600.0 + mi * 60.0 + s) / 86400.0;
}

double SolveKepler(double meanAnomalyDegrees, double e) {
    double m = meanAnomalyDegrees * kDegToRad;
    double ecc = m;
    // The iteration converges in a handful of steps for the earth's orbit; the cap
    // only guards against a NaN argument.
    for (int i = 0; i < 1000; ++i) {
        double delta = ecc - e * std::sin(ecc) - m;
        ecc -= delta / (1.0 - e * std::cos(ecc));
        if (!(std::fabs(delta) >= kKeplerTolerance)) break;
    }
    return ecc;
}

double MoonPhaseFraction(double jd) {
    double day = jd - kEpoch;
    double n = Fix(kSunRate * day);
    double m = Fix(n + kElonge - kElongp);
    double ec = SolveKepler(m, kEccent);
    ec = std::sqrt((1.0 + kEccent) / (1.0 - kEccent)) * std::tan(ec / 2.0);
    ec = 2.0 * std::atan(ec) * kRadToDeg;
    double lambdaSun = Fix(ec + kElongp);

    double ml = Fix(kMoonRate * day + kMmlong);
    double mm = Fix(ml - kPerigeeRate * day - kMmlongp);
    double ev = 1.2739 * SinD(2.0 * (ml - lambdaSun) - mm);
    double ae = 0.1858 * SinD(m);
    double a3 = 0.37 * SinD(m);
    double mmp = mm + ev - ae - a3;
    double mec = 6.2886 * SinD(mmp);
    double a4 = 0.214 * SinD(2.0 * mmp);
    double lp = ml + ev + mec - ae + a4;
    double v = 0.6583 * SinD(2.0 * (lp - lambdaSun));
    double lpp = lp + v;
    double p = Fix(lpp - lambdaSun) / 360.0;
    return p >= 1.0 ? 0.0 : p;  // fix() of a value just below 360 can round up
}

int MoonPictureIndex(double fraction) {
    int i = static_cast<int>(std::floor(kMoonFrames * fraction));
    if (i < 0) i = 0;
    if (i >= kMoonFrames) i = kMoonFrames - 1;
    return (i + kMoonFrameShift) % kMoonFrames;
}

int MoonPhaseIndexAt(int year, int month, int day, int hour, int minute, int second) {
    return MoonPictureIndex(MoonPhaseFraction(JulianDate(year, month - 1, day, hour, minute, second)));
}

int MoonPhaseIndex(int year, int month, int day) {
    LocalTime now = CurrentLocalTime();
    return MoonPhaseIndexAt(year, month, day, now.hour, now.minute, now.second);
}

}  // namespace q

namespace q {

std::string MoonPhaseWords(double fraction) {
    double f = fraction - std::floor(fraction);
    const double lit = (1.0 - std::cos(2.0 * 3.14159265358979323846 * f)) / 2.0;
    // The principal phases hold for a day or so either side, as calendars print them.
    const char* name = f < 0.034 || f >= 0.966 ? "New moon"
                       : f < 0.216             ? "Waxing crescent"
                       : f < 0.284             ? "First quarter"
                       : f < 0.466             ? "Waxing gibbous"
                       : f < 0.534             ? "Full moon"
                       : f < 0.716             ? "Waning gibbous"
                       : f < 0.784             ? "Last quarter"
                                               : "Waning crescent";
    return std::string(name) + ", " + std::to_string(int(std::lround(lit * 100))) + " % lit";
}

}  // namespace q
