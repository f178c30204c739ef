#include <gtest/gtest.h>

#include <cstring>

#include "config/settings.h"
#include "app/dayinfo/dayinfo.h"

namespace {

q::DayInfoTime At(int year, int month, int day, int weekday, int h, int mi, int s) {
    q::DayInfoTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.weekday = weekday;
    t.hour = h;
    t.minute = mi;
    t.second = s;
    return t;
}

q::DayInfoOptions ClockOnly() {
    q::DayInfoOptions o;
    o.ShowDate = o.ShowDayMeaning = o.ShowTide = false;
    return o;
}

TEST(DayInfo, TwelveHourClock) {
    struct Case {
        int hour, h12;
        bool pm;
    } cases[] = {{0, 12, false}, {1, 1, false}, {11, 11, false}, {12, 12, true}, {13, 1, true}, {23, 11, true}};
    for (const Case& c : cases) {
        q::Hour12 h = q::To12Hour(c.hour);
        EXPECT_EQ(h.hour, c.h12) << c.hour;
        EXPECT_EQ(h.afternoon, c.pm) << c.hour;
    }
}

TEST(DayInfo, Clocks) {
    struct Case {
        int h, mi, s;
        bool h24, noSeconds, noAmPm;
        const char* text;
    } cases[] = {
        {0, 5, 9, false, false, false, "12:05:09 am"},
        {12, 0, 0, false, false, false, "12:00:00 pm"},
        {13, 7, 0, false, false, false, "1:07:00 pm"},
        {16, 35, 10, false, true, false, "4:35 pm"},
        {16, 35, 10, false, false, true, "4:35:10"},
        {9, 30, 0, true, true, false, "09:30"},
        {23, 59, 58, true, false, false, "23:59:58"},
        {10, 1, 2, false, false, false, "10:01:02 am"},
    };
    for (const Case& c : cases) {
        q::DayInfoOptions o = ClockOnly();
        o.Clock24Hour = c.h24;
        o.SupressSeconds = c.noSeconds;
        o.SupressAMPM = c.noAmPm;
        EXPECT_EQ(q::DayInfoText(At(2026, 12, 7, 1, c.h, c.mi, c.s), o), c.text);
    }
}

TEST(DayInfo, TideRowsAtTheirBoundaries) {
    struct Case {
        int h, mi, row;
    } cases[] = {{1, 29, 7}, {1, 30, 0}, {4, 29, 0}, {4, 30, 1}, {12, 0, 3}, {16, 35, 5},
                 {22, 29, 6}, {22, 30, 7}, {0, 0, 7}, {23, 59, 7}};
    for (const Case& c : cases) EXPECT_EQ(q::TideRow(c.h, c.mi), c.row) << c.h << ":" << c.mi;
}

TEST(DayInfo, TheFullText) {
    std::string text = q::DayInfoText(At(2026, 12, 7, 1, 16, 35, 10), q::DayInfoOptions{});
    EXPECT_EQ(text,
              "Monday December 7, 2026 \x97 4:35:10 pm\n\n"
              "Monday - the day of the moon goddess, Selene, Luna and Mani.\n\n"
              "The old Welsh tide of gwechwydd, the modern tide of eventide\n"
              "The wind of Favonius, the direction of west\n"
              "The virtues of parenting, joyousness, spirit, family and children");
}

TEST(DayInfo, PartsSwitchedOff) {
    q::DayInfoOptions o;
    o.ShowDayName = false;
    o.ShowDayMeaning = o.ShowTide = false;
    EXPECT_EQ(q::DayInfoText(At(2000, 1, 1, 6, 0, 0, 0), o), "January 1, 2000 \x97 12:00:00 am");
    o = q::DayInfoOptions{};
    o.ShowDate = false;
    std::string t = q::DayInfoText(At(2000, 1, 1, 6, 2, 0, 0), o);
    EXPECT_EQ(t.rfind("2:00:00 am\n\nSaturday - ", 0), 0u) << t;
    EXPECT_EQ(q::DayInfoText(At(2000, 1, 1, 6, 2, 0, 0), ClockOnly()), "2:00:00 am");
}

TEST(DayInfo, BlockAndSettings) {
    q::Block b(MemAlloc(4));
    ASSERT_TRUE(q::BuildDayInfo(b, At(2026, 12, 7, 1, 9, 5, 0), ClockOnly()));
    EXPECT_EQ(b.size(), std::strlen("9:05:00 am") + 16);
    EXPECT_STREQ(q::Locked<char>(b.get()).get(), "9:05:00 am");

    Config() = Settings();
    ASSERT_TRUE(SetConfigAssignment(Config(), "Clock24Hour=1"));
    ASSERT_TRUE(SetConfigAssignment(Config(), "ShowTide=0"));
    q::DayInfoOptions o = q::DayInfoOptionsFromSettings();
    EXPECT_TRUE(o.Clock24Hour);
    EXPECT_FALSE(o.ShowTide);
    EXPECT_TRUE(o.ShowDate);
    Config() = Settings();
}

}  // namespace
