// quellary-tool today and sky, run as a user would, with the sample year.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/scratch.h"

namespace {

const std::string kTool = std::string(QUELLARY_PROGRAM_DIR) + "/quellary-tool";

scratch::CommandResult Tool(const std::string& env, const std::string& args) {
    return scratch::RunCommand(env + " " + kTool + " " + args + " 2>&1");
}

class SkyTool : public ::testing::Test {
protected:
    scratch::TempDir home {"sky-tool"};
    void SetUp() override { ::setenv("XDG_DATA_HOME", home.str().c_str(), 1); }
};

}  // namespace

TEST_F(SkyTool, TodayShowsTheDaysPeopleCelebrate) {
    struct Case {
        const char* at;
        const char* shows;
    } cases[] = {
        {"2026-04-05 09:00:00", "Easter Sunday"},
        {"2026-11-26 09:00:00", "Thanksgiving Day (US)"},
        {"2026-02-14 09:00:00", "Valentine's Day"},
        {"2026-07-04 09:00:00", "US Independence Day"},
        {"2026-03-08 09:00:00", "Daylight saving time begins: clocks go forward from 2:00 am to 3:00 am"},
    };
    for (const Case& c : cases) {
        auto r = Tool("TZ=America/New_York", std::string("today --width 200 --at '") + c.at + "'");
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find(c.shows), std::string::npos) << c.at << "\n" << r.out;
        // The date block's sun line (New York, the zone's city).
        EXPECT_NE(r.out.find("Sunrise "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(" \xC2\xB7 Day "), std::string::npos) << r.out;
    }
    // Turned off in the settings, the computed lines and the sun line are left out.
    scratch::Spit(home.str("Brontvale/QUELLARY3.INI"), "[Quellary]\r\nShowMovableDays=0\r\nShowSunTimes=0\r\n");
    auto off = Tool("TZ=America/New_York", "today --at '2026-04-05 09:00:00'");
    EXPECT_EQ(off.out.find("Easter Sunday"), std::string::npos) << off.out;
    EXPECT_EQ(off.out.find("Sunrise"), std::string::npos) << off.out;
}

TEST_F(SkyTool, SkyGivesTheSunMoonAndPhasesOfAPlace) {
    auto r = Tool("TZ=UTC", "sky --place Europe/Berlin --at '2026-04-05 09:00:00'");
    ASSERT_EQ(r.code, 0) << r.out;
    for (const char* line : {"Place: Berlin (52.50 N, 13.37 E), time zone Europe/Berlin\n", "Sunrise: 6:32 am\n",
                             "Sunset: 7:48 pm\n", "Day length: 13 h 16 min\n", "Moon phase: Waning gibbous\n",
                             "Last quarter: Fri 10 Apr 2026, 6:52 am\n", "New moon: Fri 17 Apr 2026, 1:52 pm\n",
                             "Today: Easter Sunday\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
    for (const char* key : {"Solar noon: ", "Civil twilight: ", "Nautical twilight: ", "Astronomical twilight: ",
                            "Moonrise: ", "Moonset: ", "Moon lit: ", "First quarter: ", "Full moon: "})
        EXPECT_NE(r.out.find(key), std::string::npos) << key << r.out;
    auto polar = Tool("TZ=UTC", "sky --place 70,20 --at '2026-06-21 12:00:00'");
    EXPECT_NE(polar.out.find("Sunrise: none, the sun does not set today"), std::string::npos) << polar.out;
    EXPECT_NE(polar.out.find("Civil twilight: all day"), std::string::npos) << polar.out;
}

TEST_F(SkyTool, BadPlacesZonesAndDatesAreRefusedClearly) {
    scratch::TempDir empty("no-tz");
    struct Case {
        std::string env, args, message;
    } cases[] = {
        {"TZ=UTC", "sky --place 91,0", "latitude 91 is outside -90 to 90"},
        {"TZ=UTC", "sky --place 10,-190", "longitude -190 is outside -180 to 180"},
        {"TZ=UTC", "sky --place Atlantis/Capital", "the time zone 'Atlantis/Capital' is not in"},
        {"TZ=Etc/UTC", "sky", "choose a place in Setup or give LATITUDE,LONGITUDE"},
        {"TZ=Europe/Berlin TZDIR=" + empty.str(), "sky", "no time-zone table at"},
        {"TZ=UTC", "sky --place 50,10 --at '9999-01-01 00:00:00'", "the years 1000 to 3000 only"},
        {"TZ=UTC", "sky --place", "--place needs a value"},
        {"TZ=UTC", "sky --at 2026-02-30", "February 2026 has no day 30"},
    };
    for (const Case& c : cases) {
        auto r = Tool(c.env, c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
        EXPECT_EQ(r.out.find("Sunrise:"), std::string::npos) << c.args;
    }
    // today keeps working without zone data or far outside the sky's years, without
    // those lines.
    auto none = Tool("TZ=Europe/Berlin TZDIR=" + empty.str(), "today --at '2026-04-05 09:00:00'");
    EXPECT_EQ(none.code, 0) << none.out;
    EXPECT_EQ(none.out.find("Sunrise"), std::string::npos) << none.out;
    EXPECT_NE(none.out.find("Easter Sunday"), std::string::npos) << none.out;
    auto far = Tool("TZ=America/New_York", "today --at '9000-04-05 09:00:00'");
    EXPECT_EQ(far.code, 0) << far.out;
    EXPECT_EQ(far.out.find("Sunrise"), std::string::npos) << far.out;
}
