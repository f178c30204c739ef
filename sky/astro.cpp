#include "sky/astro.h"

#include <cmath>
#include <limits>

namespace sky {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;

double Norm360(double a) {
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}
double Sin(double deg) { return std::sin(deg * kRad); }
double Cos(double deg) { return std::cos(deg * kRad); }

double CenturiesTT(double jdUT) {
    const double year = 2000.0 + (jdUT - 2451545.0) / 365.25;
    return (jdUT + DeltaTSeconds(year) / 86400.0 - 2451545.0) / 36525.0;
}

Equatorial FromEcliptic(double lambda, double beta, double epsilon, double distance) {
    Equatorial e;
    e.ra = Norm360(std::atan2(Sin(lambda) * Cos(epsilon) - std::tan(beta * kRad) * Sin(epsilon), Cos(lambda)) / kRad);
    e.dec = std::asin(Sin(beta) * Cos(epsilon) + Cos(beta) * Sin(epsilon) * Sin(lambda)) / kRad;
    e.distance = distance;
    e.longitude = Norm360(lambda);
    return e;
}

double Obliquity(double T, double omega) {
    const double eps0 = 23.0 + (26.0 + (21.448 - T * (46.8150 + T * (0.00059 - T * 0.001813))) / 60.0) / 60.0;
    return eps0 + 0.00256 * Cos(omega);
}

}  // namespace

double DeltaTSeconds(double y) {
    if (y >= 2005 && y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    if (y >= 1986 && y < 2005) {
        const double t = y - 2000;
        return 63.86 + t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
    }
    if (y >= 1961 && y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y >= 1941 && y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y >= 1920 && y < 1941) {
        const double t = y - 1920;
        return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
    }
    if (y >= 1900 && y < 1920) {
        const double t = y - 1900;
        return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
    }
    if (y >= 1860 && y < 1900) {
        const double t = y - 1860;
        return 7.62 + t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174))));
    }
    const double u = (y - 1820) / 100;
    if (y >= 2050 && y < 2150) return -20 + 32 * u * u - 0.5628 * (2150 - y);
    return -20 + 32 * u * u;
}

double SiderealDegrees(double jdUT) {
    const double T = (jdUT - 2451545.0) / 36525.0;
    return Norm360(280.46061837 + 360.98564736629 * (jdUT - 2451545.0) + T * T * (0.000387933 - T / 38710000.0));
}

Equatorial SunPosition(double jdUT) {
    const double T = CenturiesTT(jdUT);
    const double L0 = 280.46646 + T * (36000.76983 + T * 0.0003032);
    const double M = 357.52911 + T * (35999.05029 - T * 0.0001537);
    const double e = 0.016708634 - T * (0.000042037 + T * 0.0000001267);
    const double C = (1.914602 - T * (0.004817 + T * 0.000014)) * Sin(M) + (0.019993 - T * 0.000101) * Sin(2 * M) +
                     0.000289 * Sin(3 * M);
    const double trueLong = L0 + C;
    const double v = M + C;
    const double R = 1.000001018 * (1 - e * e) / (1 + e * Cos(v));
    const double omega = 125.04 - 1934.136 * T;
    const double lambda = trueLong - 0.00569 - 0.00478 * Sin(omega);
    return FromEcliptic(lambda, 0.0, Obliquity(T, omega), R);
}

Equatorial MoonPosition(double jdUT) {
    const double T = CenturiesTT(jdUT);
    const double Lp = Norm360(218.3164477 + T * (481267.88123421 - T * 0.0015786));
    const double D = Norm360(297.8501921 + T * (445267.1114034 - T * 0.0018819));
    const double M = Norm360(357.5291092 + T * (35999.0502909 - T * 0.0001536));
    const double Mp = Norm360(134.9633964 + T * (477198.8675055 + T * 0.0087414));
    const double F = Norm360(93.2720950 + T * (483202.0175233 - T * 0.0036539));
    const double E = 1 - T * (0.002516 + T * 0.0000074);
    // Table 47.A: multiples of D, M, M', F; longitude (1e-6 degree), distance (m).
    struct Term {
        signed char d, m, mp, f;
        int l, r;
    };
    static const Term kLR[] = {
        {0, 0, 1, 0, 6288774, -20905355}, {2, 0, -1, 0, 1274027, -3699111}, {2, 0, 0, 0, 658314, -2955968},
        {0, 0, 2, 0, 213618, -569925},    {0, 1, 0, 0, -185116, 48888},     {0, 0, 0, 2, -114332, -3149},
        {2, 0, -2, 0, 58793, 246158},     {2, -1, -1, 0, 57066, -152138},   {2, 0, 1, 0, 53322, -170733},
        {2, -1, 0, 0, 45758, -204586},    {0, 1, -1, 0, -40923, -129620},   {1, 0, 0, 0, -34720, 108743},
        {0, 1, 1, 0, -30383, 104755},     {2, 0, 0, -2, 15327, 10321},      {0, 0, 1, 2, -12528, 0},
        {0, 0, 1, -2, 10980, 79661},      {4, 0, -1, 0, 10675, -34782},     {0, 0, 3, 0, 10034, -23210},
        {4, 0, -2, 0, 8548, -21636},      {2, 1, -1, 0, -7888, 24208},      {2, 1, 0, 0, -6766, 30824},
        {1, 0, -1, 0, -5163, -8379},      {1, 1, 0, 0, 4987, -16675},       {2, -1, 1, 0, 4036, -12831},
        {2, 0, 2, 0, 3994, -10445},       {4, 0, 0, 0, 3861, -11650},       {2, 0, -3, 0, 3665, 14403},
        {0, 1, -2, 0, -2689, -7003},      {2, 0, -1, 2, -2602, 0},          {2, -1, -2, 0, 2390, 10056},
        {1, 0, 1, 0, -2348, 6322},        {2, -2, 0, 0, 2236, -9884},
    };
    static const Term kB[] = {
        {0, 0, 0, 1, 5128122, 0}, {0, 0, 1, 1, 280602, 0},  {0, 0, 1, -1, 277693, 0}, {2, 0, 0, -1, 173237, 0},
        {2, 0, -1, 1, 55413, 0},  {2, 0, -1, -1, 46271, 0}, {2, 0, 0, 1, 32573, 0},   {0, 0, 2, 1, 17198, 0},
        {2, 0, 1, -1, 9266, 0},   {0, 0, 2, -1, 8822, 0},   {2, -1, 0, -1, 8216, 0},  {2, 0, -2, -1, 4324, 0},
        {2, 0, 1, 1, 4200, 0},    {2, 1, 0, -1, -3359, 0},  {2, -1, -1, 1, 2463, 0},  {2, -1, 0, 1, 2211, 0},
        {2, -1, -1, -1, 2065, 0}, {0, 1, -1, -1, -1870, 0}, {4, 0, -1, -1, 1828, 0},  {0, 1, 0, 1, -1794, 0},
    };
    auto eFactor = [E](int m) { return m == 0 ? 1.0 : (std::abs(m) == 1 ? E : E * E); };
    double sl = 0, sr = 0, sb = 0;
    for (const Term& t : kLR) {
        const double arg = t.d * D + t.m * M + t.mp * Mp + t.f * F;
        sl += t.l * eFactor(t.m) * Sin(arg);
        sr += t.r * eFactor(t.m) * Cos(arg);
    }
    for (const Term& t : kB) sb += t.l * eFactor(t.m) * Sin(t.d * D + t.m * M + t.mp * Mp + t.f * F);
    const double A1 = 119.75 + 131.849 * T, A2 = 53.09 + 479264.290 * T, A3 = 313.45 + 481266.484 * T;
    sl += 3958 * Sin(A1) + 1962 * Sin(Lp - F) + 318 * Sin(A2);
    sb += -2235 * Sin(Lp) + 382 * Sin(A3) + 175 * Sin(A1 - F) + 175 * Sin(A1 + F) + 127 * Sin(Lp - Mp) -
          115 * Sin(Lp + Mp);
    const double omega = 125.04452 - 1934.136261 * T;
    const double nutation = -0.004778 * Sin(omega) - 0.0003667 * Sin(2 * (280.4665 + 36000.7698 * T));
    const double lambda = Lp + sl / 1e6 + nutation;
    const double beta = sb / 1e6;
    const double distance = 385000.56 + sr / 1000.0;
    return FromEcliptic(lambda, beta, Obliquity(T, omega), distance);
}

double Altitude(const Equatorial& e, double jdUT, double latitude, double longitude) {
    const double H = SiderealDegrees(jdUT) + longitude - e.ra;
    const double s = Sin(latitude) * Sin(e.dec) + Cos(latitude) * Cos(e.dec) * Cos(H);
    return std::asin(std::fmax(-1.0, std::fmin(1.0, s))) / kRad;
}

double SeasonJD(int year, int season) {
    if (year < 1000 || year > 3000 || season < 0 || season > 3) return std::numeric_limits<double>::quiet_NaN();
    const double Y = (year - 2000) / 1000.0;
    static const double kMean[4][5] = {
        {2451623.80984, 365242.37404, 0.05169, -0.00411, -0.00057},
        {2451716.56767, 365241.62603, 0.00325, 0.00888, -0.00030},
        {2451810.21715, 365242.01767, -0.11575, 0.00337, 0.00078},
        {2451900.05952, 365242.74049, -0.06223, -0.00823, 0.00032},
    };
    const double* c = kMean[season];
    const double jde0 = c[0] + Y * (c[1] + Y * (c[2] + Y * (c[3] + Y * c[4])));
    const double T = (jde0 - 2451545.0) / 36525.0;
    const double W = 35999.373 * T - 2.47;
    const double dl = 1 + 0.0334 * Cos(W) + 0.0007 * Cos(2 * W);
    static const double kTerms[24][3] = {
        {485, 324.96, 1934.136},  {203, 337.23, 32964.467}, {199, 342.08, 20.186},    {182, 27.85, 445267.112},
        {156, 73.14, 45036.886},  {136, 171.52, 22518.443}, {77, 222.54, 65928.934},  {74, 296.72, 3034.906},
        {70, 243.58, 9037.513},   {58, 119.81, 33718.147},  {52, 297.17, 150.678},    {50, 21.02, 2281.226},
        {45, 247.54, 29929.562},  {44, 325.15, 31555.956},  {29, 60.93, 4443.417},    {18, 155.12, 67555.328},
        {17, 288.79, 4562.452},   {16, 198.04, 62894.029},  {14, 199.76, 31436.921},  {12, 95.39, 14577.848},
        {12, 287.11, 31931.756},  {12, 320.81, 34777.259},  {9, 227.73, 1222.114},    {8, 15.45, 16859.074},
    };
    double S = 0;
    for (const auto& t : kTerms) S += t[0] * Cos(t[1] + t[2] * T);
    const double jde = jde0 + 0.00001 * S / dl;
    return jde - DeltaTSeconds(year + season / 4.0 + 0.2) / 86400.0;
}

double PhaseJD(long lunation, int phase) {
    const double k = double(lunation) + phase / 4.0;
    const double T = k / 1236.85;
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    double jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * T2 - 0.000000150 * T3 + 0.00000000073 * T4;
    const double E = 1 - 0.002516 * T - 0.0000074 * T2;
    const double M = 2.5534 + 29.10535670 * k - 0.0000014 * T2 - 0.00000011 * T3;
    const double Mp = 201.5643 + 385.81693528 * k + 0.0107582 * T2 + 0.00001238 * T3 - 0.000000058 * T4;
    const double F = 160.7108 + 390.67050284 * k - 0.0016118 * T2 - 0.00000227 * T3 + 0.000000011 * T4;
    const double O = 124.7746 - 1.56375588 * k + 0.0020672 * T2 + 0.00000215 * T3;
    double c = 0;
    if (phase == 0 || phase == 2) {
        const bool full = phase == 2;
        c += (full ? -0.40614 : -0.40720) * Sin(Mp);
        c += (full ? 0.17302 : 0.17241) * E * Sin(M);
        c += (full ? 0.01614 : 0.01608) * Sin(2 * Mp);
        c += (full ? 0.01043 : 0.01039) * Sin(2 * F);
        c += (full ? 0.00734 : 0.00739) * E * Sin(Mp - M);
        c += (full ? -0.00515 : -0.00514) * E * Sin(Mp + M);
        c += (full ? 0.00209 : 0.00208) * E * E * Sin(2 * M);
        c += -0.00111 * Sin(Mp - 2 * F) - 0.00057 * Sin(Mp + 2 * F) + 0.00056 * E * Sin(2 * Mp + M) -
             0.00042 * Sin(3 * Mp) + 0.00042 * E * Sin(M + 2 * F) + 0.00038 * E * Sin(M - 2 * F) -
             0.00024 * E * Sin(2 * Mp - M) - 0.00017 * Sin(O) - 0.00007 * Sin(Mp + 2 * M) +
             0.00004 * Sin(2 * Mp - 2 * F) + 0.00004 * Sin(3 * M) + 0.00003 * Sin(Mp + M - 2 * F) +
             0.00003 * Sin(2 * Mp + 2 * F) - 0.00003 * Sin(Mp + M + 2 * F) + 0.00003 * Sin(Mp - M + 2 * F) -
             0.00002 * Sin(Mp - M - 2 * F) - 0.00002 * Sin(3 * Mp + M) + 0.00002 * Sin(4 * Mp);
    } else {
        c += -0.62801 * Sin(Mp) + 0.17172 * E * Sin(M) - 0.01183 * E * Sin(Mp + M) + 0.00862 * Sin(2 * Mp) +
             0.00804 * Sin(2 * F) + 0.00454 * E * Sin(Mp - M) + 0.00204 * E * E * Sin(2 * M) -
             0.00180 * Sin(Mp - 2 * F) - 0.00070 * Sin(Mp + 2 * F) - 0.00040 * Sin(3 * Mp) -
             0.00034 * E * Sin(2 * Mp - M) + 0.00032 * E * Sin(M + 2 * F) + 0.00032 * E * Sin(M - 2 * F) -
             0.00028 * E * E * Sin(Mp + 2 * M) + 0.00027 * E * Sin(2 * Mp + M) - 0.00017 * Sin(O) -
             0.00005 * Sin(Mp - M - 2 * F) + 0.00004 * Sin(2 * Mp + 2 * F) - 0.00004 * Sin(Mp + M + 2 * F) +
             0.00004 * Sin(Mp - 2 * M) + 0.00003 * Sin(Mp + M - 2 * F) + 0.00003 * Sin(3 * M) +
             0.00002 * Sin(2 * Mp - 2 * F) + 0.00002 * Sin(Mp - M + 2 * F) - 0.00002 * Sin(3 * Mp + M);
        const double W = 0.00306 - 0.00038 * E * Cos(M) + 0.00026 * Cos(Mp) - 0.00002 * Cos(Mp - M) +
                         0.00002 * Cos(Mp + M) + 0.00002 * Cos(2 * F);
        c += phase == 1 ? W : -W;
    }
    static const double kA[14][3] = {
        {325, 299.77, 0.107408}, {165, 251.88, 0.016321}, {164, 251.83, 26.651886}, {126, 349.42, 36.412478},
        {110, 84.66, 18.206239}, {62, 141.74, 53.303771}, {60, 207.14, 2.453732},   {56, 154.84, 7.306860},
        {47, 34.52, 27.261239},  {42, 207.19, 0.121824},  {40, 291.34, 1.844379},   {37, 161.72, 24.198154},
        {35, 239.56, 25.513099}, {23, 331.55, 3.592518},
    };
    double a = 0;
    for (int i = 0; i < 14; ++i) {
        double arg = kA[i][1] + kA[i][2] * k;
        if (i == 0) arg -= 0.009173 * T2;
        a += kA[i][0] * Sin(arg);
    }
    jde += c + a * 1e-6;
    const double year = 2000.0 + k / 12.3685;
    return jde - DeltaTSeconds(year) / 86400.0;
}

double NextPhaseJD(double jdUT, int phase) {
    long k = long(std::floor((jdUT - 2451550.09766) / 29.530588861)) - 1;
    for (int i = 0; i < 6; ++i, ++k) {
        const double t = PhaseJD(k, phase);
        if (t >= jdUT) return t;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

MoonLight MoonIllumination(double jdUT) {
    const Equatorial s = SunPosition(jdUT), m = MoonPosition(jdUT);
    // Geocentric elongation, then the phase angle (Meeus 48.2, 48.3).
    const double cosPsi = Sin(s.dec) * Sin(m.dec) + Cos(s.dec) * Cos(m.dec) * Cos(s.ra - m.ra);
    const double psi = std::acos(std::fmax(-1.0, std::fmin(1.0, cosPsi)));
    const double R = s.distance * 149597870.7;
    const double i = std::atan2(R * std::sin(psi), m.distance - R * std::cos(psi));
    MoonLight out;
    out.fraction = (1 + std::cos(i)) / 2;
    out.elongation = Norm360(m.longitude - s.longitude);
    out.waxing = out.elongation < 180.0;
    return out;
}

}  // namespace sky
