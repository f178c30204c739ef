#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "daydata/dialog_models.h"
#include "fixture.h"
#include "imaging/dib.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace {

class PersonalFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char t[] = "/tmp/qmodels-XXXXXX";
        dir = mkdtemp(t);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void File(const std::string& name, const std::string& text = "x") {
        ASSERT_TRUE(q::WriteFileAtomic(dir + "/" + name, text));
    }
    std::string dir;
};

TEST_F(PersonalFolder, ListAddAndCreate) {
    for (const char* n : {"Mar01.TXT", "FEB29.txt", "Jan15.TXT", ".Dec01.TXT", "notes.TXT", "Apr01.bmp", "Jan1.TXT",
                          "Jan1x.TXT", "May011.TXT"})
        File(n);
    EXPECT_EQ(q::PersonalDayList(dir), (std::vector<std::string>{"014 Jan15.TXT January 15", "059 FEB29.txt February 29",
                                                                 "060 Mar01.TXT March 1"}));
    std::vector<std::string> existing = {"FEB29.txt", "Feb01.TXT", "Feb10.TXT"};
    auto free = q::FreePersonalDays(existing, 1);
    EXPECT_EQ(free.size(), 26u);
    EXPECT_EQ(free.front(), 2);
    EXPECT_EQ(free.back(), 28);
    EXPECT_EQ(std::count(free.begin(), free.end(), 10), 0);

    EXPECT_TRUE(q::CreatePersonalDay(dir, "Jun05.TXT"));
    const std::string fresh = q::NewPersonalDayContents();
    EXPECT_EQ(*q::ReadFileBytes(dir + "/Jun05.TXT"), std::vector<uint8_t>(fresh.begin(), fresh.end()));
    File("jul04.txt", "mine");
    EXPECT_FALSE(q::CreatePersonalDay(dir, "Jul04.TXT"));  // never overwrites a day, whatever its case
    EXPECT_EQ(*q::ReadFileBytes(dir + "/jul04.txt"), (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
    EXPECT_FALSE(q::CreatePersonalDay(dir, "../Jul05.TXT"));
}

TEST_F(PersonalFolder, EditorReadsAndSaves) {
    File("Aug01.TXT", ":picture 012\r\nLine one\r\nLine two");
    q::PersonalDay pd;
    ASSERT_TRUE(q::ReadPersonalDayFile(dir + "/Aug01.TXT", pd));
    EXPECT_EQ(pd.text, "Line one\r\nLine two");  // binary: CR LF kept
    q::PictureChoice c = q::PictureChoiceOf(pd.pictureLine);
    EXPECT_TRUE(c.internal);  // the editor accepts either case
    EXPECT_EQ(c.number, 12);
    EXPECT_EQ(q::InternalPictureLabel(c.number), "012");

    std::string label = "007", pic = "Me.jpg";
    EXPECT_EQ(q::EditedPersonalDay(true, &label, &pic, pd.text), ":PICTURE 7\r\nLine one\r\nLine two");
    EXPECT_EQ(q::EditedPersonalDay(false, &label, &pic, ""), ":GRAPHIC Me.jpg\r\n");
    EXPECT_EQ(q::EditedPersonalDay(false, &label, nullptr, "t"), "t");  // no picture selected: no line
    ASSERT_TRUE(q::SavePersonalDay(dir + "/Aug01.TXT", q::EditedPersonalDay(false, nullptr, &pic, "")));
    ASSERT_TRUE(q::ReadPersonalDayFile(dir + "/Aug01.TXT", pd));
    EXPECT_EQ(pd.text, "");
    c = q::PictureChoiceOf(pd.pictureLine);
    EXPECT_FALSE(c.internal);
    EXPECT_EQ(c.graphic, "Me.jpg");
    EXPECT_FALSE(q::PictureChoiceOf("").internal);  // no picture line: "Your picture"
    EXPECT_FALSE(q::ReadPersonalDayFile(dir + "/none.TXT", pd));
}

TEST(DialogModels, NumbersAndPlaces) {
    EXPECT_EQ(q::InternalPictureNumber("000"), 0);
    EXPECT_EQ(q::InternalPictureNumber("365"), 365);
    EXPECT_EQ(q::CoverPercent(60, 82, 60, 82), 0);
    EXPECT_EQ(q::CoverPercent(120, 82, 60, 82), 101);   // 6000/120 = 50 <= 8200/82 = 100
    EXPECT_EQ(q::CoverPercent(600, 164, 60, 82), 51);   // 10 and 50
    EXPECT_EQ(q::CoverPercent(240, 330, 120, 165), 51);
    struct Sel {
        int removed, count, selected;
    } sels[] = {{0, 0, -1}, {0, 3, 0}, {2, 3, 2}, {3, 3, 2}, {5, 1, 0}};
    for (const Sel& s : sels) EXPECT_EQ(q::SelectionAfterRemoval(s.removed, s.count), s.selected);

    int d = -1;
    std::string title;
    ASSERT_TRUE(q::ParseSearchResult("59,Leap day, again", d, title));
    EXPECT_EQ(d, 59);
    EXPECT_EQ(title, "Leap day, again");
    EXPECT_FALSE(q::ParseSearchResult("x,1", d, title));
    EXPECT_FALSE(q::ParseSearchResult("no comma", d, title));

    auto sunday = q::WeekdayHeadings(false), monday = q::WeekdayHeadings(true);
    EXPECT_EQ(sunday[0], "SUN");
    EXPECT_EQ(sunday[6], "SAT");
    EXPECT_EQ(monday[0], "MON");
    EXPECT_EQ(monday[6], "SUN");
    EXPECT_EQ(q::WeekdayOfColumn(0, false), 0);
    EXPECT_EQ(q::WeekdayOfColumn(0, true), 1);
    EXPECT_EQ(q::WeekdayOfColumn(6, true), 0);
    auto b = q::DayButtonPlace(6, 5);
    EXPECT_EQ(b.x, 16 + 186);
    EXPECT_EQ(b.y, 64 + 120);
    EXPECT_EQ(q::HeadingPlace(2).y, 50);
}

TEST(DialogModels, ColourScaling) {
    struct Case {
        uint32_t colour;
        double factor;
        uint32_t scaled;
    } cases[] = {
        {0x404040, 1.65, 0x6A6A6A},  // 105.6 rounds up
        {0x404040, 0.65, 0x2A2A2A},  // 41.6
        {0x0080FF, 1.65, 0x002DFF},  // 421, 211, 0: all lose red's 166 over 255
        {0x20C0FF, 1.1, 0x09B9FF},   // 281, 211, 35: each loses 26
        {0x102030, 1.0, 0x102030},
        {0xFFFFFF, 0.65, 0xA6A6A6},  // below 1: no correction
        {0x000000, 1.65, 0x000000},
    };
    for (const Case& c : cases) EXPECT_EQ(q::ScaleColour(c.colour, c.factor), c.scaled) << std::hex << c.colour;
}

TEST(DialogModels, WeekdaysOfBrowsedDates) {
    struct Case {
        int year, month, day, weekday;
    } cases[] = {
        {1583, 1, 1, 6}, {2024, 2, 29, 4}, {2024, 3, 1, 5}, {2000, 1, 1, 6}, {2026, 12, 24, 4},
        {2582, 12, 31, 2},  // the last day the calendar reaches
        {2025, 2, 29, 6},   // not in a common year: counted on as the day after 28 February (1 March)
    };
    for (const Case& c : cases) EXPECT_EQ(q::WeekdayOfDate(c.year, c.month, c.day), c.weekday) << c.year << "-" << c.month << "-" << c.day;

    q::LocalTime t;
    t.year = 2024;
    t.month = 2;
    t.day = 29;
    q::ChooseCalendarYear(t, 2025 - 1583);  // the day stays: 29 February of a common year
    EXPECT_EQ(t.year, 2025);
    EXPECT_EQ(t.day, 29);
    EXPECT_EQ(t.weekday, 6);
    q::ChooseCalendarYear(t, 5000);
    EXPECT_EQ(t.year, 2582);
    q::ChooseCalendarMonth(t, 10);
    EXPECT_EQ(t.month, 11);
    EXPECT_EQ(t.day, 1);
    q::ChooseCalendarDay(t, 3, 0, true);
    EXPECT_EQ(t.day, 3);
    EXPECT_EQ(t.weekday, 1);
    q::BrowseTo(t, 2, 29);
    EXPECT_EQ(t.month, 2);
    EXPECT_EQ(t.weekday, q::WeekdayOfDate(2582, 3, 1));
    EXPECT_EQ(q::YearListPosition(1583), 0);
    EXPECT_EQ(q::YearListPosition(3000), 999);

    q::DialogPlace p = q::RememberedPlace(true, 30, -20, 100, 200, false);
    EXPECT_FALSE(p.centre);
    EXPECT_EQ(p.x, 130);
    EXPECT_EQ(p.y, 180);
    EXPECT_TRUE(q::RememberedPlace(true, 30, 20, 0, 0, true).centre);  // Shift centres
    EXPECT_TRUE(q::RememberedPlace(false, 30, 20, 0, 0, false).centre);
}

TEST_F(PersonalFolder, YearFiles) {
    for (const char* n : {"Quellary3.year", "Other.YEAR", ".hidden.year", "notes.txt", "zeta.Year"}) File(n);
    const auto names = q::YearFileNames(dir);
    EXPECT_EQ(names, (std::vector<std::string>{"Other", "Quellary3", "zeta"}));
    EXPECT_EQ(q::YearFileSelection(names, "Quellary3.year"), 1);
    EXPECT_EQ(q::YearFileSelection(names, "other.year"), 0);
    EXPECT_EQ(q::YearFileSelection(names, "Gone.year"), -1);
    EXPECT_EQ(q::YearFileSelection(names, ""), -1);
    EXPECT_EQ(q::YearPathOf("Other"), "Other.year");
}

TEST_F(PersonalFolder, UserPictures) {
    for (const char* n : {"b.PNG", "a.png", "c.bmp", "d.jpg", ".e.jpg", "f.txt", "g.TGA"}) File(n);
    EXPECT_EQ(q::UserPictureFiles(dir), (std::vector<std::string>{"d.jpg", "c.bmp", "g.TGA", "a.png", "b.PNG"}));
    std::vector<std::string> many;
    for (int i = 300; i > 0; --i) many.push_back("/x/p" + std::to_string(i) + ".bmp");
    auto sorted = q::PicturesToAdd(many);
    EXPECT_EQ(sorted.size(), 260u);
    EXPECT_EQ(sorted.front(), "/x/p1.bmp");
    EXPECT_EQ(sorted[1], "/x/p10.bmp");  // by bytes, not by number

    // Adding: a new name is copied; a taken one asks, and No (or a failed trash) keeps the old file.
    const std::string source = dir + "/src";
    std::filesystem::create_directory(source);
    ASSERT_TRUE(q::WriteFileAtomic(source + "/C.BMP", "new"));
    ASSERT_TRUE(q::WriteFileAtomic(source + "/h.bmp", "h"));
    int asked = 0;
    auto no = [&] { ++asked; return false; };
    q::PictureAddResult r = q::AddUserPicture(source + "/h.bmp", dir, no);
    EXPECT_EQ(r.outcome, q::PictureAdd::Added);
    EXPECT_EQ(r.name, "h.bmp");
    EXPECT_EQ(asked, 0);
    r = q::AddUserPicture(source + "/C.BMP", dir, no);
    EXPECT_EQ(r.outcome, q::PictureAdd::Failed);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(*q::ReadFileBytes(dir + "/c.bmp"), (std::vector<uint8_t>{'x'}));
    setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
    r = q::AddUserPicture(source + "/C.BMP", dir, [] { return true; });
    EXPECT_EQ(r.outcome, q::PictureAdd::Added);
    EXPECT_EQ(r.removedOld, "c.bmp");
    EXPECT_FALSE(q::FileExists(dir + "/c.bmp"));
    EXPECT_TRUE(q::FileExists(dir + "/data/Trash/files/c.bmp"));
    EXPECT_EQ(*q::ReadFileBytes(dir + "/C.BMP"), (std::vector<uint8_t>{'n', 'e', 'w'}));
    EXPECT_EQ(q::AddUserPicture(source + "/missing.bmp", dir, no).outcome, q::PictureAdd::Failed);
    // The folder's own picture chosen again, or a chosen file that has gone, under a
    // taken name: nothing is asked and the picture there stays.
    asked = 0;
    auto yes = [&] { ++asked; return true; };
    EXPECT_EQ(q::AddUserPicture(dir + "/C.BMP", dir, yes).outcome, q::PictureAdd::AlreadyThere);
    EXPECT_EQ(q::AddUserPicture(source + "/gone/C.BMP", dir, yes).outcome, q::PictureAdd::Failed);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(*q::ReadFileBytes(dir + "/C.BMP"), (std::vector<uint8_t>{'n', 'e', 'w'}));
}

TEST(DialogModels, Thumbnails) {
    struct Case {
        int w, h;
    } cases[] = {{60, 82}, {600, 164}, {7, 900}, {1, 1}};
    for (const Case& c : cases) {
        auto dib = fixture::Dib24(c.w, c.h);
        q::Block in(MemAlloc(dib.size()));
        std::memcpy(q::Locked<uint8_t>(in.get()).get(), dib.data(), dib.size());
        q::Block thumb(q::UserPictureThumbnail(in.get()));
        ASSERT_TRUE(thumb) << c.w << "x" << c.h;
        int32_t w = 0, h = 0;
        int bits = 0;
        GetDibInfo(thumb.get(), &w, &h, &bits, nullptr);
        EXPECT_EQ(w, 60);
        EXPECT_EQ(h, 82);
        EXPECT_EQ(bits, 24);
        q::Block small(q::InternalPictureThumbnail(in.get()));
        ASSERT_TRUE(small);
        GetDibInfo(small.get(), &w, &h, &bits, nullptr);
        EXPECT_EQ(w, c.w * 49 / 100);
    }
    EXPECT_FALSE(q::UserPictureThumbnailOfFile("/nonexistent/x.bmp"));
}

}  // namespace
