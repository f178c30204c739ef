// The moon's phase from a compact analytic model of the sun's and moon's motion,
// and the picture of the thirty-frame strip that shows it.
#pragma once

namespace q {

constexpr int kMoonFrames = 30;
constexpr int kMoonFrameShift = 20;  // the strip starts at the full moon's far side

// Gregorian from 5 October 1582 on. month0 is 0..11.
double JulianDate(int year, int month0, int day, int hour, int minute, int second);
// Eccentric anomaly in radians.
double SolveKepler(double meanAnomalyDegrees, double eccentricity);
// 0 new moon, 0.25 first quarter, 0.5 full, 0.75 last quarter; in [0, 1).
double MoonPhaseFraction(double julianDate);
// Picture index 0..29 for a phase fraction: new moon 20, full moon 5.
int MoonPictureIndex(double fraction);

// The picture for a date (month 1..12) at a local time of day, taken as it is.
int MoonPhaseIndexAt(int year, int month, int day, int hour, int minute, int second);
// The picture for a date at the present local time of day (the clock source).
int MoonPhaseIndex(int year, int month, int day);

}  // namespace q

#include <string>

namespace q {

// The phase in words with the lit part of the disc: "Waxing gibbous, 97 % lit".
std::string MoonPhaseWords(double fraction);

}  // namespace q
