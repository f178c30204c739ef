#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "daydata/calendar.h"
#include "daydata/search.h"
#include "daydata/yearfile.h"
#include "imaging/dib.h"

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

// Every day shows a picture of its own: its own slot, a 120 x 165 JPEG, no two alike;
// the whole file stays small.
TEST(SampleYear, EveryDayHasAPictureOfItsOwn) {
    EXPECT_LT(std::filesystem::file_size(kYear), 8u << 20);
    q::YearFile file(kYear);
    ASSERT_TRUE(file.IsOpen()) << kYear;
    q::YearHeader h;
    ASSERT_TRUE(q::ReadYearHeader(file, h));
    EXPECT_EQ(h.Flags & q::kJpegPictures, q::kJpegPictures);
    char tmpl[] = "/tmp/quellary-sample-XXXXXX";
    const std::string temp = mkdtemp(tmpl);
    std::set<std::string> pictures;
    for (int d = 0; d < q::kYearSlots; ++d) {
        ASSERT_EQ(h.DayPicture[d], d);
        q::Block dib(q::LoadYearPicture(file, h, d, h.Flags, temp));
        ASSERT_TRUE(dib) << d;
        int32_t w = 0, ht = 0;
        int bits = 0;
        ASSERT_TRUE(GetDibInfo(dib.get(), &w, &ht, &bits, nullptr));
        EXPECT_EQ(w, 120) << d;
        EXPECT_EQ(ht, 165) << d;
        q::Locked<const char> p(dib.get());
        EXPECT_TRUE(pictures.insert(std::string(p.get(), dib.size())).second) << "day " << d << " repeats a picture";
    }
    std::filesystem::remove_all(temp);
}

// The closing line of a page holds in every year.
TEST(SampleYear, PlaceInTheYearIsTrueInEveryYear) {
    q::YearFile file(kYear);
    q::YearHeader h;
    ASSERT_TRUE(q::ReadYearHeader(file, h));
    const struct {
        int day;
        const char* line;
    } cases[] = {
        {0, "The 1st day of the year; 365 remain in a leap year, 364 in a common year."},
        {58, "The 59th day of the year; 307 remain in a leap year, 306 in a common year."},
        {59, "The leap day, the 60th day of a leap year; 306 remain."},
        {60, "The 61st day of a leap year, the 60th of a common year; 305 remain."},
        {358, "The 359th day of a leap year, the 358th of a common year; 7 remain."},
        {365, "The last day of the year: the 366th of a leap year, the 365th of a common year."},
    };
    for (const auto& c : cases) {
        q::Block text(q::ReadEntryText(file, h, c.day));
        ASSERT_TRUE(text);
        q::Locked<const char> p(text.get());
        std::string t(p.get(), strnlen(p.get(), text.size()));
        EXPECT_NE(t.find(std::string("\r\n\r\n") + c.line + "\r\n"), std::string::npos) << c.day << ": " << t;
        if (c.day != 59) {
            EXPECT_EQ(t.find("leap year; "), std::string::npos) << c.day;
        }
    }
}

TEST(SampleYear, Searchable) {
    std::vector<std::string> found;
    ASSERT_TRUE(q::SearchYear(kYear, "pearl harbor", [&](const std::string& l) { found.push_back(l); }));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].rfind("341,", 0), 0u);
}

}  // namespace
