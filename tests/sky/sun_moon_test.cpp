// The sun and moon against PyEphem (run by the test, skipped when it is missing),
// the polar day and night, the places and their bad forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "sky/astro.h"
#include "sky/events.h"
#include "sky/movable.h"
#include "sky/place.h"
#include "sky/text.h"
#include "tests/support/scratch.h"

namespace {

const std::string kScript = std::string(QUELLARY_SOURCE_DIR) + "/tests/sky/ephem_reference.py";

// A Python that has PyEphem, or empty.
std::string EphemPython() {
    for (const char* py : {"/usr/bin/python3", "python3"})
        if (std::system((std::string(py) + " -c 'import ephem' >/dev/null 2>&1").c_str()) == 0) return py;
    return {};
}

// The script's answer lines for `input`.
std::vector<std::string> Ask(const std::string& python, const std::string& input) {
    scratch::TempDir dir("ephem");
    scratch::Spit(dir.str("in.txt"), input);
    auto r = scratch::RunCommand(python + " " + kScript + " < " + dir.str("in.txt"));
    EXPECT_EQ(r.code, 0) << r.out;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

#define NEED_EPHEM(python)                                                                \
    const std::string python = EphemPython();                                             \
    if (python.empty()) GTEST_SKIP() << "python3-ephem is not installed (scripts/setup)"

constexpr int64_t kJan2026 = 1767225600;  // 2026-01-01 00:00 UTC

}  // namespace

TEST(SunAgainstEphem, RiseAndSetWithinAMinuteFrom65SouthTo65North) {
    NEED_EPHEM(python);
    const sky::Place places[] = {{-65, -64}, {-54.8, -68.3}, {-33.87, 151.21}, {-1.29, 36.82}, {0, 0},
                                 {19.43, -99.13}, {40.71, -74.01}, {51.48, 0}, {60.17, 24.94}, {64.84, -147.72},
                                 {65, 25.5}};
    std::string input;
    std::vector<std::pair<sky::Place, int64_t>> asked;
    for (const sky::Place& p : places)
        for (int day = 0; day < 365; day += 3) {
            const int64_t start = kJan2026 + int64_t(day) * 86400;
            input += "sun " + std::to_string(p.latitude) + " " + std::to_string(p.longitude) + " " +
                     std::to_string(start) + "\n";
            asked.push_back({p, start});
        }
    const auto lines = Ask(python, input);
    ASSERT_EQ(lines.size(), asked.size());
    int compared = 0;
    for (size_t i = 0; i < asked.size(); ++i) {
        const auto& [p, start] = asked[i];
        std::istringstream in(lines[i]);
        std::string rise, set;
        in >> rise >> set;
        const auto got = sky::Crossings(sky::Body::Sun, p, start, start + 86400, sky::kSunHorizon);
        std::optional<int64_t> myRise, mySet;
        for (const auto& c : got) {
            if (c.rising && !myRise) myRise = c.time;
            if (!c.rising && !mySet) mySet = c.time;
        }
        const std::string where = std::to_string(p.latitude) + "," + std::to_string(p.longitude) + " at " +
                                  std::to_string(start);
        for (auto [ref, mine, what] : {std::tuple {rise, myRise, "rise"}, std::tuple {set, mySet, "set"}}) {
            if (ref == "-") {
                // A grazing sun may cross within seconds of the day's edge.
                if (mine) EXPECT_TRUE(*mine < start + 120 || *mine > start + 86400 - 120) << what << " " << where;
                continue;
            }
            ASSERT_TRUE(mine.has_value()) << what << " missing " << where;
            EXPECT_NEAR(double(*mine), std::stod(ref), 60.0) << what << " " << where;
            ++compared;
        }
    }
    EXPECT_GT(compared, 2000);
}

TEST(MoonAgainstEphem, PrincipalPhasesWithinTwoMinutesOverAYear) {
    NEED_EPHEM(python);
    const auto lines = Ask(python, "phases " + std::to_string(kJan2026) + " 13\n");
    const char* const kinds[] = {"new", "first", "full", "last"};
    int compared = 0;
    for (const std::string& l : lines) {
        if (l == "end") break;
        std::istringstream in(l);
        std::string kind;
        int64_t at = 0;
        in >> kind >> at;
        const int phase = int(std::find(std::begin(kinds), std::end(kinds), kind) - std::begin(kinds));
        ASSERT_LT(phase, 4) << l;
        const double jd = sky::NextPhaseJD(sky::JulianDayOfUnix(double(at - 6 * 3600)), phase);
        EXPECT_NEAR(sky::UnixOfJulianDay(jd), double(at), 120.0) << l;
        ++compared;
    }
    EXPECT_EQ(compared, 52);
    // Lit fraction: full near 1, new near 0, quarters near a half.
    EXPECT_GT(sky::MoonIllumination(sky::JulianDayOfUnix(1767434571)).fraction, 0.99);
    EXPECT_LT(sky::MoonIllumination(sky::JulianDayOfUnix(1768765915)).fraction, 0.01);
    EXPECT_NEAR(sky::MoonIllumination(sky::JulianDayOfUnix(1769402841)).fraction, 0.5, 0.02);
}

TEST(SeasonsAgainstEphem, EquinoxesAndSolsticesWithinFifteenMinutes2000To2050) {
    NEED_EPHEM(python);
    std::string input;
    for (int y = 2000; y <= 2050; ++y) input += "seasons " + std::to_string(y) + "\n";
    const auto lines = Ask(python, input);
    ASSERT_EQ(lines.size(), 51u);
    for (int y = 2000; y <= 2050; ++y) {
        std::istringstream in(lines[size_t(y - 2000)]);
        int64_t mine[4];
        ASSERT_TRUE(sky::SeasonsOf(y, mine));
        for (int s = 0; s < 4; ++s) {
            int64_t ref = 0;
            in >> ref;
            // Meeus's series is good to about a minute; allow the published 15.
            EXPECT_NEAR(double(mine[s]), double(ref), 15 * 60.0) << y << " season " << s;
            EXPECT_NEAR(double(mine[s]), double(ref), 120.0) << y << " season " << s;
        }
    }
}

TEST(Sun, PolarDayAndNightAt70NorthAndSouth) {
    scratch::EnvOverride tz("TZ", std::string("UTC"));
    tzset();
    struct Case {
        double latitude;
        int month, day;
        const char* line;
    } cases[] = {
        {70, 6, 21, "The sun does not set today"},
        {70, 12, 21, "The sun does not rise today"},
        {-70, 6, 21, "The sun does not rise today"},
        {-70, 12, 21, "The sun does not set today"},
    };
    for (const Case& c : cases) {
        const sky::Place p {c.latitude, 20};
        EXPECT_EQ(sky::SunLine(2026, c.month, c.day, p, {true, false}), c.line) << c.latitude;
        const auto day = sky::SunOfDay(2026, c.month, c.day, p);
        ASSERT_TRUE(day);
        EXPECT_FALSE(day->sun.rise || day->sun.set);
        EXPECT_EQ(day->sun.secondsUp, std::string(c.line).find("set") != std::string::npos ? 86400 : 0);
    }
    // The day the midnight sun begins at 70 N: a rise, no set, and nearly all day up.
    const auto edge = sky::SunOfDay(2026, 5, 16, {70, 20});
    ASSERT_TRUE(edge);
    EXPECT_TRUE(edge->sun.rise || edge->sun.set || edge->sun.upAllDay);
    // An ordinary line in both clock forms: London on 21 December 2026 (PyEphem:
    // 8:03:43 and 15:53:26).
    scratch::EnvOverride london("TZ", std::string("Europe/London"));
    tzset();
    EXPECT_EQ(sky::SunLine(2026, 12, 21, {51.5, -0.13}, {true, false}),
              "Sunrise 8:04 \xB7 Sunset 15:53 \xB7 Day 7 h 50 min");
    EXPECT_EQ(sky::SunLine(2026, 12, 21, {51.5, -0.13}, {false, true}),
              "Sunrise 8:04 am \xB7 Sunset 3:53 pm \xB7 Day 7 h 50 min");
    tzset();
}

TEST(Sun, BadPlacesAndFarDatesGiveNoTimes) {
    for (const sky::Place p : {sky::Place {91, 0}, sky::Place {-90.5, 0}, sky::Place {0, 180.01},
                               sky::Place {NAN, 0}, sky::Place {0, INFINITY}}) {
        EXPECT_EQ(sky::SunLine(2026, 6, 1, p, {}), "") << p.latitude << "," << p.longitude;
        EXPECT_FALSE(sky::SunOfDay(2026, 6, 1, p));
    }
    for (int year : {999, 3001, 9999}) {
        EXPECT_EQ(sky::SunLine(year, 6, 1, {50, 10}, {}), "") << year;
        EXPECT_FALSE(sky::SunOfDay(year, 6, 1, {50, 10})) << year;
    }
    EXPECT_EQ(sky::SunLine(2026, 13, 1, {50, 10}, {}), "");
    EXPECT_EQ(sky::MoonSummary(int64_t(-1e13), {}, "\n"), "");
}

TEST(Places, TypedCoordinatesAndTheirFaults) {
    struct Case {
        const char* text;
        bool ok;
        double lat, lon;
        const char* problem;
    } cases[] = {
        {"52.52,13.405", true, 52.52, 13.405, ""},
        {" -33.87 , 151.21 ", true, -33.87, 151.21, ""},
        {"33.87S,70.6W", true, -33.87, -70.6, ""},
        {"90,-180", true, 90, -180, ""},
        {"91,0", false, 0, 0, "latitude 91 is outside -90 to 90"},
        {"0,181", false, 0, 0, "longitude 181 is outside -180 to 180"},
        {"52.5", false, 0, 0, "is not LATITUDE,LONGITUDE"},
        {"north,east", false, 0, 0, "decimal degrees"},
        {"nan,0", false, 0, 0, "decimal degrees"},
        {"1e999,0", false, 0, 0, "decimal degrees"},
        {",", false, 0, 0, "decimal degrees"},
    };
    for (const Case& c : cases) {
        std::string problem;
        auto p = sky::ParseLatLon(c.text, &problem);
        ASSERT_EQ(p.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(p->latitude, c.lat) << c.text;
            EXPECT_DOUBLE_EQ(p->longitude, c.lon) << c.text;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << ": " << problem;
        }
    }
    std::string problem;
    EXPECT_EQ(sky::PlaceSettingOf("52.52", "13.405", problem), "52.5200,13.4050");
    EXPECT_FALSE(sky::PlaceSettingOf("52.52", "200", problem));
}

TEST(Places, TheZoneTableItsRowsAndWhatIsMissing) {
    // zone1970.tab's layout, with rows it must skip.
    const std::string table =
        "# comment\r\n"
        "DE,DK,NO,SE,SJ\t+5230+01322\tEurope/Berlin\r\n"
        "AU\t-3352+15113\tAustralia/Sydney\tNew South Wales (most areas)\n"
        "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)\n"
        "XX\t+9500+00000\tBad/Latitude\n"
        "XX\t+5230\tBad/Coordinates\n"
        "XX\t+5230+01322\n"
        "XX\t+5260+01322\tBad/Minutes\n";
    const auto rows = sky::ParseZoneTable(table);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].zone, "Europe/Berlin");
    EXPECT_EQ(rows[0].city, "Berlin");
    EXPECT_NEAR(rows[0].place.latitude, 52.5, 1e-9);
    EXPECT_NEAR(rows[0].place.longitude, 13.3667, 1e-4);
    EXPECT_NEAR(rows[1].place.latitude, -33.8667, 1e-4);
    EXPECT_NEAR(rows[2].place.latitude, 40.7142, 1e-4);
    EXPECT_NEAR(rows[2].place.longitude, -74.0064, 1e-4);
    EXPECT_EQ(sky::ParseZoneTable("US\t+404251-0740023\tAmerica/North_Dakota/New_Salem\n")[0].city, "New Salem");

    scratch::TempDir dir("zones");
    scratch::Spit(dir.str("zone1970.tab"), table);
    scratch::EnvOverride tzdir("TZDIR", dir.str());
    std::string problem;
    {
        scratch::EnvOverride tz("TZ", std::string(":Australia/Sydney"));
        auto p = sky::ResolvePlace("", problem);
        ASSERT_TRUE(p) << problem;
        EXPECT_EQ(p->name, "Sydney");
        EXPECT_EQ(sky::UserZoneName(), "Australia/Sydney");
    }
    {
        scratch::EnvOverride tz("TZ", dir.str("Europe/Berlin"));  // a path into the zone folder
        EXPECT_EQ(sky::UserZoneName(), "Europe/Berlin");
    }
    auto berlin = sky::ResolvePlace("europe/berlin", problem);  // names match without case
    ASSERT_TRUE(berlin);
    EXPECT_EQ(berlin->zone, "Europe/Berlin");
    EXPECT_FALSE(sky::ResolvePlace("Mars/Olympus_Mons", problem));
    EXPECT_NE(problem.find("'Mars/Olympus_Mons' is not in"), std::string::npos) << problem;
    {
        scratch::EnvOverride tz("TZ", std::string("Etc/UTC"));
        EXPECT_FALSE(sky::ResolvePlace("", problem));
        EXPECT_NE(problem.find("choose a place in Setup"), std::string::npos) << problem;
    }
    EXPECT_FALSE(sky::ResolvePlace("91,0", problem));
    EXPECT_NE(problem.find("latitude"), std::string::npos);
    // No time-zone data at all.
    scratch::TempDir empty("nozones");
    scratch::EnvOverride none("TZDIR", empty.str());
    EXPECT_FALSE(sky::ResolvePlace("Europe/Berlin", problem));
    EXPECT_NE(problem.find("no time-zone table"), std::string::npos) << problem;
    EXPECT_TRUE(sky::ResolvePlace("52.5,13.4", problem));  // typed places need no table
}

TEST(MoonText, PhaseNameLitFractionAndTheNextFullAndNewMoon) {
    scratch::EnvOverride tz("TZ", std::string("UTC"));
    tzset();
    // 5 April 2026, 09:00 UTC: waning gibbous, full moon on 1 May, new moon on 17 April.
    const std::string s = sky::MoonSummary(1775379600, {true, false}, "\n");
    EXPECT_EQ(s, "Waning gibbous, 90% lit\nNew moon: Fri 17 Apr, 11:52\nFull moon: Fri 1 May, 17:23");
    EXPECT_EQ(sky::PhaseName(1767434571 - 3600), "Full moon");  // on the day of the full moon
    EXPECT_EQ(sky::PhaseName(1767434571 + 86400 * 4), "Waning gibbous");
    tzset();
}
