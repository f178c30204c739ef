#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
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

// The German and French almanacs: every day has its title, its date in the language,
// the place in the year and a picture of its own; the description says the language.
TEST(SampleYear, GermanAndFrenchAlmanacs) {
    const struct {
        const char* file;
        const char* description;
        int day;
        const char* title;
        const char* date;
        const char* closing;
    } cases[] = {
        {"Quellary3_de.year", "(Deutsch)", 359, "Erster Weihnachtstag", "25. Dezember",
         "Der 360. Tag eines Schaltjahres, der 359. eines Gemeinjahres; es bleiben noch 6."},
        {"Quellary3_de.year", "(Deutsch)", 59, "29. Februar", "29. Februar",
         "Der Schalttag, der 60. Tag eines Schaltjahres; es bleiben noch 306."},
        {"Quellary3_fr.year", "(fran\xE7" "ais)", 359, "No\xEBl", "25 d\xE9" "cembre",
         "Le 360e jour d\x92une ann\xE9" "e bissextile, le 359e d\x92une ann\xE9" "e commune ; il en reste 6."},
        {"Quellary3_fr.year", "(fran\xE7" "ais)", 0, "Nouvel an", "1er janvier",
         "Le 1er jour de l\x92" "ann\xE9" "e ; il en reste 365 dans une ann\xE9" "e bissextile, 364 dans une ann\xE9"
         "e commune."},
    };
    for (const auto& c : cases) {
        const std::string path = std::string(QUELLARY_PROGRAM_DIR) + "/" + c.file;
        q::YearFile file(path);
        ASSERT_TRUE(file.IsOpen()) << path;
        q::YearHeader h;
        ASSERT_TRUE(q::ReadYearHeader(file, h));
        std::set<std::string> pictures;
        char tmpl[] = "/tmp/quellary-sample-XXXXXX";
        const std::string temp = mkdtemp(tmpl);
        for (int d = 0; d < q::kYearSlots; ++d) {
            q::Block text(q::ReadEntryText(file, h, d));
            ASSERT_TRUE(text) << c.file << " " << d;
            q::Locked<const char> p(text.get());
            const std::string t(p.get(), strnlen(p.get(), text.size()));
            EXPECT_NE(t.find(" Tag "), t.find(" jour ")) << c.file << " " << d << ": " << t;  // one of them is there
            EXPECT_EQ(h.DayPicture[d], d) << c.file;
            q::Block dib(q::LoadYearPicture(file, h, d, h.Flags, temp));
            ASSERT_TRUE(dib) << c.file << " " << d;
            q::Locked<const char> pic(dib.get());
            EXPECT_TRUE(pictures.insert(std::string(pic.get(), dib.size())).second) << c.file << " repeats day " << d;
            if (d == c.day) {
                EXPECT_EQ(t.rfind(std::string(c.title) + "\r\n", 0), 0u) << t;
                EXPECT_NE(("\r\n" + t).find(std::string("\r\n") + c.date + "\r\n"), std::string::npos) << t;
                EXPECT_NE(t.find(std::string("\r\n\r\n") + c.closing + "\r\n"), std::string::npos) << t;
            }
        }
        std::filesystem::remove_all(temp);
        std::ifstream raw(path, std::ios::binary);
        std::string head(q::kDescriptionSize, '\0');
        raw.read(head.data(), std::streamsize(head.size()));
        EXPECT_NE(head.find(c.description), std::string::npos) << c.file;
    }
}

TEST(SampleYear, Searchable) {
    std::vector<std::string> found;
    ASSERT_TRUE(q::SearchYear(kYear, "pearl harbor", [&](const std::string& l) { found.push_back(l); }));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].rfind("341,", 0), 0u);
}

}  // namespace
