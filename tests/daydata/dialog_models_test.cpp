#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "daydata/dialog_models.h"
#include "platform/files.h"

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
    for (const char* n : {"Mar01.TXT", "FEB29.txt", "Jan15.TXT", ".Dec01.TXT", "notes.TXT", "Apr01.bmp"}) File(n);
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

}  // namespace
