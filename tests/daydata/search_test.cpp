#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "daydata/daytext.h"
#include "daydata/search.h"
#include "daydata/yearfile.h"
#include "fixture.h"
#include "platform/files.h"

namespace {

TEST(Search, Containment) {
    struct Case {
        const char* text;
        const char* needle;
        bool found;
    } cases[] = {
        {"May Day", "may day", true},       {"MAY DAY", "May", true},       {"the end", "end", true},
        {"same", "same", true},             {"short", "shorter", false},    {"caf\xE9", "CAF\xC9", false},
        {"caf\xE9", "caf\xE9", true},       {"a[b", "A{B", false},          {"line1\r\nline2", "LINE2", true},
        {"x", "", true},
    };
    for (const Case& c : cases) EXPECT_EQ(q::TextContains(c.text, c.needle), c.found) << c.text << " / " << c.needle;
}

TEST(Search, ResultLines) {
    EXPECT_EQ(q::SearchResultLine(7, "Title\r\nbody"), "7,Title");
    EXPECT_EQ(q::SearchResultLine(365, "T\xE9te\tx"), "365,T\xE9te");
    EXPECT_EQ(q::SearchResultLine(0, std::string(300, 'a')), "0," + std::string(260, 'a'));
}

TEST(Search, MatchingLines) {
    struct Case {
        std::string text, needle, line;
    } cases[] = {
        {"Title\r\nsecond line with Word\r\nthird", "word", "second line with Word"},
        {"Word in the title\nbody", "WORD", "Word in the title"},
        {"first\rlast line", "last", "last line"},
        {"tab\there", "here", "tab here"},
        {"nothing", "word", ""},
        {"a\r\n" + std::string(300, 'b') + "x", "x", std::string(260, 'b')},
    };
    for (const Case& c : cases) EXPECT_EQ(q::MatchingLine(c.text, c.needle), c.line) << c.text;
}

class SearchYearTest : public ::testing::Test {
protected:
    void SetUp() override {
        char t[] = "/tmp/qsearch-XXXXXX";
        dir = mkdtemp(t);
        path = dir + "/s.year";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::vector<std::string> Run(const fixture::Year& y, const std::string& needle, bool& ok) {
        EXPECT_TRUE(q::WriteFileAtomic(path, y.f));
        std::vector<std::string> out;
        ok = q::SearchYear(path, needle, [&](const std::string& l) { out.push_back(l); });
        return out;
    }
    std::string dir, path;
};

TEST_F(SearchYearTest, FindsInDayOrderAcrossAllLines) {
    fixture::Year y;
    y.Flags(0x02);
    for (int d = 0; d < 366; ++d) {
        std::string text = "Day " + std::to_string(d) + "\r\nnothing";
        if (d == 3) text = "Frigg's Distaff\r\nspinning";
        if (d == 59) text = "Leap day\r\nSpinning wheels";
        if (d == 300) text = "ends with spin";
        y.Text(d, fixture::Scramble(fixture::Bytes(text), d, q::kScrambleKey, q::kScrambleStart));
    }
    bool ok = false;
    auto found = Run(y, "SPIN", ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(found, (std::vector<std::string>{"3,Frigg's Distaff", "59,Leap day", "300,ends with spin"}));
}

TEST_F(SearchYearTest, AnUnreadableEntryStopsWithTheResultsSoFar) {
    fixture::Year y;
    for (int d = 0; d < 366; ++d) y.Text(d, fixture::Bytes("text " + std::to_string(d)));
    fixture::Put32(y.f, 274 + 100 * 4, 0x7FFFFFFF);
    bool ok = true;
    auto found = Run(y, "text 9", ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(found, (std::vector<std::string>{"9,text 9", "90,text 90", "91,text 91", "92,text 92", "93,text 93",
                                               "94,text 94", "95,text 95", "96,text 96", "97,text 97",
                                               "98,text 98", "99,text 99"}));
    std::vector<uint8_t> shortFile(y.f.begin(), y.f.begin() + 100);
    ASSERT_TRUE(q::WriteFileAtomic(path, shortFile));
    EXPECT_FALSE(q::SearchYear(path, "x", [](const std::string&) {}));
    EXPECT_FALSE(q::SearchYear(dir + "/none.year", "x", [](const std::string&) {}));
}

}  // namespace

TEST(Search, EventsOfTheShownYearByTheirDayIndex) {
    q::ClearDaySectionSources();
    q::AddDaySectionSource(q::kSectionEvents, [](int y, int m, int d) {
        if (y == 2027 && m == 3 && d == 1) return std::string("09:30 Dentist\r\nAnna's birthday");
        if (y == 2027 && m == 2 && d == 29) return std::string("never asked for");  // no such day in 2027
        return std::string();
    });
    q::AddDaySectionSource(q::kSectionComputedDays, [](int, int, int) { return std::string("Dentist day"); });
    std::vector<std::string> found;
    q::SearchDayEvents(2027, "dentist", [&](const std::string& line) { found.push_back(line); });
    EXPECT_EQ(found, std::vector<std::string>{std::to_string(q::DayIndexOfDate(3, 1)) + ",09:30 Dentist"});
    found.clear();
    q::SearchDayEvents(2027, "asked", [&](const std::string& line) { found.push_back(line); });
    EXPECT_TRUE(found.empty());
    q::ClearDaySectionSources();
}

// The user's own days as other tools leave them: any case of name, CR LF or LF, a picture
// line before the text; found by their text, in date order, with the line that matched.
TEST(Search, PersonalDaysByTheirOwnText) {
    const std::string folder = testing::TempDir() + "/search-personal-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    auto write = [&](const char* name, const std::string& bytes) {
        FILE* f = std::fopen((folder + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    write("dec25.txt", "Lantern walk\r\nBring the LANTERNS\r\n");
    write("MAR01.TXT", ":PICTURE 3\nTea with Anna\nlanterns at dusk\n");
    write("Feb29.TXT", "Leap day, no lanterns");
    write("notes.txt", "lantern in a file that is no day");
    std::vector<std::pair<std::string, std::string>> found;
    q::SearchPersonalDays(folder, "lantern", [&](const std::string& r, const std::string& m) { found.emplace_back(r, m); });
    const std::vector<std::pair<std::string, std::string>> want = {
        {std::to_string(q::DayIndexOfDate(2, 29)) + ",Leap day, no lanterns", "Leap day, no lanterns"},
        {std::to_string(q::DayIndexOfDate(3, 1)) + ",Tea with Anna", "lanterns at dusk"},
        {std::to_string(q::DayIndexOfDate(12, 25)) + ",Lantern walk", "Lantern walk"},
    };
    EXPECT_EQ(found, want);
    found.clear();
    q::SearchPersonalDays(folder, "", [&](const std::string& r, const std::string& m) { found.emplace_back(r, m); });
    q::SearchPersonalDays(folder + "/missing", "lantern", [&](const std::string& r, const std::string& m) { found.emplace_back(r, m); });
    EXPECT_TRUE(found.empty());
    std::filesystem::remove_all(folder);
}
