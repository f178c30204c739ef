#include <gtest/gtest.h>

#include "daydata/daytext.h"

namespace {

TEST(DayText, SectionsStandInOrderAboveTheEntry) {
    q::ClearDaySectionSources();
    q::AddDaySectionSource(q::kSectionEvents, [](int, int, int day) { return day == 25 ? "09:30 Dentist\r\n" : ""; });
    q::AddDaySectionSource(q::kSectionComputedDays, [](int y, int m, int d) {
        return (y == 2026 && m == 12 && d == 25) ? std::string("Christmas Day") : std::string();
    });
    EXPECT_EQ(q::ComposeDayText(2026, 12, 25, "Entry\r\n"), "Christmas Day\r\n\r\n09:30 Dentist\r\n\r\nEntry\r\n");
    // A source with nothing for the date leaves no blank line behind.
    EXPECT_EQ(q::ComposeDayText(2027, 12, 25, "Entry"), "09:30 Dentist\r\n\r\nEntry");
    EXPECT_EQ(q::ComposeDayText(2026, 12, 24, "Entry"), "Entry");
    // One order's text alone, as the month calendar marks days with it.
    EXPECT_EQ(q::DaySectionText(q::kSectionEvents, 2026, 12, 25), "09:30 Dentist");
    EXPECT_EQ(q::DaySectionText(q::kSectionEvents, 2026, 12, 24), "");
    q::ClearDaySectionSources();
    EXPECT_EQ(q::DaySectionsText(2026, 12, 25), "");
}

}  // namespace
