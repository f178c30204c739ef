// Positions and instants of the sun and moon after J. Meeus, "Astronomical
// Algorithms" (2nd ed., 1998): the sun of chapter 25, the moon of chapter 47 (its
// larger terms), the seasons of chapter 27 and the lunar phases of chapter 49.
// Times are Julian days of Universal Time unless a name says TT.
#pragma once
#include <cstdint>

namespace sky {

constexpr double kUnixEpochJD = 2440587.5;
inline double JulianDayOfUnix(double seconds) { return seconds / 86400.0 + kUnixEpochJD; }
inline double UnixOfJulianDay(double jd) { return (jd - kUnixEpochJD) * 86400.0; }

// Terrestrial minus universal time in seconds (Espenak and Meeus's fits; a parabola
// outside 1860-2150).
double DeltaTSeconds(double year);

struct Equatorial {
    double ra;        // right ascension, degrees 0..360
    double dec;       // declination, degrees
    double distance;  // km (the moon) or astronomical units (the sun)
    double longitude; // apparent ecliptic longitude, degrees 0..360
};

Equatorial SunPosition(double jdUT);
Equatorial MoonPosition(double jdUT);

// Greenwich mean sidereal time in degrees.
double SiderealDegrees(double jdUT);

// Altitude in degrees above the horizon of a body at latitude/longitude (east positive).
double Altitude(const Equatorial& e, double jdUT, double latitude, double longitude);

// Season 0 March equinox, 1 June solstice, 2 September equinox, 3 December solstice.
// Valid for years 1000..3000; NaN outside.
double SeasonJD(int year, int season);

// The principal phase instants: 0 new, 1 first quarter, 2 full, 3 last quarter, for
// lunation k (k = 0 the new moon of 6 January 2000).
double PhaseJD(long lunation, int phase);
// The first instant of `phase` at or after jdUT.
double NextPhaseJD(double jdUT, int phase);

// The lit fraction of the moon's disk, 0..1, and whether it is waxing.
struct MoonLight {
    double fraction;
    bool waxing;
    double elongation;  // moon minus sun longitude, degrees 0..360
};
MoonLight MoonIllumination(double jdUT);

}  // namespace sky
