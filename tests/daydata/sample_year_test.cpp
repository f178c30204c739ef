#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "daydata/calendar.h"
#include "daydata/search.h"
#include "daydata/yearfile.h"

namespace {

const std::string kYear = std::string(QUELLARY_PROGRAM_DIR) + "/Quellary3.year";

TEST(SampleYear, EveryDayHasRealText) {
    q::YearFile file(kYear);
    ASSERT_TRUE(file.IsOpen()) << kYear;
    q::YearHeader h;
    ASSERT_TRUE(q::ReadYearHeader(file, h));
    EXPECT_EQ(h.Flags & q::kScrambledTexts, q::kScrambledTexts);
    std::set<std::string> titles;
    int withEvents = 0;
    for (int d = 0; d < q::kYearSlots; ++d) {
        q::Block text(q::ReadEntryText(file, h, d));
        ASSERT_TRUE(text) << d;
        q::Locked<const char> p(text.get());
        std::string t(p.get(), strnlen(p.get(), text.size()));
        std::string title = q::SearchResultLine(d, t);
        title = title.substr(title.find(',') + 1);
        ASSERT_FALSE(title.empty()) << d;
        titles.insert(title);
        EXPECT_NE(t.find(q::DayIndexToDate(d)), std::string::npos) << d;  // the date is on the page
        if (t.find("\r\n\x95 ") != std::string::npos) ++withEvents;      // Windows-1252 bullets
        EXPECT_EQ(t.find('\n', 0) > 0 && t[t.find('\n') - 1] == '\r', true) << "CR LF line ends, day " << d;
    }
    EXPECT_GT(withEvents, 360);
    EXPECT_GT(titles.size(), 300u);
}

TEST(SampleYear, Searchable) {
    std::vector<std::string> found;
    ASSERT_TRUE(q::SearchYear(kYear, "pearl harbor", [&](const std::string& l) { found.push_back(l); }));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].rfind("341,", 0), 0u);
}

}  // namespace
