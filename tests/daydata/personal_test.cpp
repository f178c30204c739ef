#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "daydata/dayentry.h"
#include "daydata/personal.h"
#include "daydata/yearfile.h"
#include "fixture.h"
#include "imaging/dib.h"
#include "platform/files.h"

namespace {

using fixture::Bytes;

std::string Str(MemHandle h) {
    q::Locked<const char> p(h);
    return p ? std::string(p.get(), strnlen(p.get(), MemSize(h))) : std::string("<null>");
}

std::vector<uint8_t> Contents(MemHandle h) {
    q::Locked<uint8_t> p(h);
    return p ? std::vector<uint8_t>(p.get(), p.get() + MemSize(h)) : std::vector<uint8_t>{};
}

TEST(PersonalNames, FileNamesAndListLines) {
    EXPECT_EQ(q::PersonalFileName(0, 1), "Jan01.TXT");
    EXPECT_EQ(q::PersonalFileName(1, 29), "Feb29.TXT");
    EXPECT_EQ(q::PersonalFileName(11, 31), "Dec31.TXT");
    EXPECT_EQ(q::PersonalLookupName(11, 7), "DEC07.TXT");
    EXPECT_EQ(q::PersonalListLine("Feb29.TXT"), "059 Feb29.TXT February 29");
    EXPECT_EQ(q::PersonalListLine("MAR01.txt"), "060 MAR01.txt March 1");
    EXPECT_EQ(q::PersonalListLine("Dec31.TXT"), "365 Dec31.TXT December 31");
    EXPECT_EQ(q::PersonalListLine("Jan01.TXT"), "000 Jan01.TXT January 1");
    EXPECT_EQ(q::PersonalListLine("notes.TXT"), "");
    EXPECT_EQ(q::PersonalListLine("Feb30.TXT"), "");
    EXPECT_EQ(q::NewPersonalDayContents(), ":PICTURE 0\r\nNew personal day\r\n");
    EXPECT_EQ(q::PersonalDayContentsWithPicture(12, "a\r\nb"), ":PICTURE 12\r\na\r\nb");
    EXPECT_EQ(q::PersonalDayContentsWithGraphic("Me.jpg", ""), ":GRAPHIC Me.jpg\r\n");
}

TEST(PersonalReading, Rules) {
    struct Case {
        const char* name;
        std::string file;
        bool textMode;
        std::string text, picture;
    } cases[] = {
        {"no marker", "one\r\ntwo\r\n", false, "one\r\ntwo\r\n", ""},
        {"text mode drops CR", "one\r\ntwo", true, "one\ntwo", ""},
        {"last picture line wins, never in the text", ":PICTURE 3\r\na\r\n:graphic  me.bmp \t\r\nb\r\n", false,
         "a\r\nb\r\n", ":graphic  me.bmp"},
        {"marker case is free when reading", ":Picture 7", false, "", ":Picture 7"},
        {"eight characters make a marker", ":PICTURES of 4\n", true, "", ":PICTURES of 4"},
        {"a marker later in a line is text", "x:PICTURE 1\n", true, "x:PICTURE 1\n", ""},
        {"a zero byte ends a line's text", std::string("ab\0cd\nef", 8), true, "abef", ""},
    };
    for (const Case& c : cases) {
        auto pd = q::ParsePersonalDay(Bytes(c.file), c.textMode);
        EXPECT_EQ(pd.text, c.text) << c.name;
        EXPECT_EQ(pd.pictureLine, c.picture) << c.name;
    }
}

TEST(PersonalReading, LongLinesArriveInPieces) {
    // 8191 bytes, then a piece that starts with a marker: it is a picture line.
    std::string file(8191, 'a');
    file += ":PICTURE 5\n";
    file += std::string(400, 'b');
    auto pd = q::ParsePersonalDay(Bytes(file), true);
    EXPECT_EQ(pd.pictureLine, ":PICTURE 5");
    EXPECT_EQ(pd.text, std::string(8191, 'a') + std::string(400, 'b'));
    // A picture line is cut to 259 characters.
    std::string longMarker = ":GRAPHIC " + std::string(500, 'n');
    pd = q::ParsePersonalDay(Bytes(longMarker), true);
    EXPECT_EQ(pd.pictureLine.size(), 259u);
    // One endless line of binary bytes stays text and takes no time.
    std::string binary(3 << 20, '\x01');
    pd = q::ParsePersonalDay(Bytes(binary), true);
    EXPECT_EQ(pd.text.size(), binary.size());
}

TEST(PersonalReading, PictureNumbers) {
    struct Case {
        const char* arg;
        int32_t n;
    } cases[] = {{"12", 12}, {"  -3", -3}, {"+7x", 7}, {"", 0}, {"abc", 0}, {"99999999999999", 2147483647}};
    for (const Case& c : cases) EXPECT_EQ(q::PictureNumber(c.arg), c.n) << c.arg;
    EXPECT_EQ(q::PictureLineArgument(":GRAPHIC \t Me.bmp"), "Me.bmp");
    EXPECT_EQ(q::PictureLineArgument(":PICTURE"), "");
    q::Block b(q::PersonalTextBlock("abc"));
    EXPECT_EQ(b.size(), 19u);
    EXPECT_EQ(Str(b.get()), "abc");
}

class PersonalLoad : public ::testing::Test {
protected:
    void SetUp() override {
        char t[] = "/tmp/qpersonal-XXXXXX";
        dir = mkdtemp(t);
        personal = dir + "/Personal";
        q::MakeFolders(personal);
        opts.yearPath = dir + "/test.year";
        opts.personalFolder = personal;
        opts.tempFolder = dir;
        for (int d = 0; d < 366; ++d) year.Text(d, Bytes("Year text " + std::to_string(d)));
        for (int p : {0, 3, 365}) year.Picture(p, fixture::Dib24(4, 4, uint8_t(p)));
        ASSERT_TRUE(q::WriteFileAtomic(opts.yearPath, year.f));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Personal(const std::string& name, const std::string& contents) {
        ASSERT_TRUE(q::WriteFileAtomic(personal + "/" + name, contents));
    }
    std::string dir, personal;
    q::DayLoadOptions opts;
    fixture::Year year;
};

TEST_F(PersonalLoad, TakesThePlaceOfTheYearEntry) {
    Personal("Dec07.TXT", "My day\r\nsecond line\r\n");  // mixed case, found as DEC07.TXT
    q::DayEntry e;
    ASSERT_TRUE(q::LoadDayEntry(e, 12, 7, opts));
    EXPECT_EQ(Str(e.EntryText.get()), "My day\nsecond line\n");
    EXPECT_FALSE(e.EntryPicture);
    EXPECT_EQ(e.EntryText.size(), std::string("My day\nsecond line\n").size() + 16);

    // While browsing, personal days count only with CalendarIncludePersonal.
    opts.browsing = true;
    ASSERT_TRUE(q::LoadDayEntry(e, 12, 7, opts));
    EXPECT_EQ(Str(e.EntryText.get()), "Year text 341");
    opts.includePersonal = true;
    ASSERT_TRUE(q::LoadDayEntry(e, 12, 7, opts));
    EXPECT_EQ(Str(e.EntryText.get()), "My day\nsecond line\n");
}

TEST_F(PersonalLoad, InternalPicturesAreClampedAndFallBackToSlotZero) {
    struct Case {
        const char* line;
        int slot;
    } cases[] = {{":PICTURE 3", 3}, {":PICTURE 400", 365}, {":PICTURE -3", 0}, {":PICTURE 200", 0},
                 {":PICTURE", 0}};
    for (const Case& c : cases) {
        Personal("Jan02.TXT", std::string(c.line) + "\r\nText");
        q::DayEntry e;
        ASSERT_TRUE(q::LoadDayEntry(e, 1, 2, opts)) << c.line;
        EXPECT_EQ(Str(e.EntryText.get()), "Text");
        EXPECT_EQ(Contents(e.EntryPicture.get()), fixture::Dib24(4, 4, uint8_t(c.slot))) << c.line;
    }
    // Only the upper-case word is used for display: this one is text only.
    Personal("Jan02.TXT", ":picture 3\r\nText");
    q::DayEntry e;
    ASSERT_TRUE(q::LoadDayEntry(e, 1, 2, opts));
    EXPECT_EQ(Str(e.EntryText.get()), "Text");
    EXPECT_FALSE(e.EntryPicture);
}

TEST_F(PersonalLoad, GraphicsAreScaledToCoverAndCutFromTheCentre) {
    struct Case {
        int w, h, percent;
    } cases[] = {{120, 165, 0}, {240, 330, 51}, {60, 330, 201}, {240, 165, 101}};
    for (const Case& c : cases) {
        auto dib = fixture::Dib24(c.w, c.h, 9);
        Personal("Pic.bmp", std::string(reinterpret_cast<const char*>(fixture::Bmp(dib).data()),
                                        fixture::Bmp(dib).size()));
        Personal("Mar01.txt", ":GRAPHIC pic.BMP\r\nWith a picture");
        q::DayEntry e;
        ASSERT_TRUE(q::LoadDayEntry(e, 3, 1, opts)) << c.w << "x" << c.h;
        EXPECT_EQ(Str(e.EntryText.get()), "With a picture");
        int32_t w = 0, h = 0;
        int bits = 0;
        ASSERT_TRUE(GetDibInfo(e.EntryPicture.get(), &w, &h, &bits, nullptr));
        EXPECT_EQ(w, 120);
        EXPECT_EQ(h, 165);
        EXPECT_EQ(bits, 24);
        // The expected picture, made step by step with the same image operations.
        q::Block src(MemAlloc(dib.size()));
        std::memcpy(q::Locked<uint8_t>(src.get()).get(), dib.data(), dib.size());
        q::Block expect;
        if (c.percent == 0) {
            expect.reset(DibToTrueColour(src.get()));
        } else {
            q::Block scaled(ScaleDib(src.get(), c.percent, c.percent));
            int32_t sw = 0, sh = 0;
            GetDibInfo(scaled.get(), &sw, &sh, &bits, nullptr);
            DibRect r{(sw - 120) / 2, (sh - 165) / 2, (sw - 120) / 2 + 120, (sh - 165) / 2 + 165};
            expect.reset(CropDib(scaled.get(), r, 0));
        }
        EXPECT_EQ(Contents(e.EntryPicture.get()), Contents(expect.get())) << c.w << "x" << c.h;
    }
}

TEST_F(PersonalLoad, AnUnusableGraphicShowsTheYearEntry) {
    q::MakeFolders(dir + "/Personal/sub");
    ASSERT_TRUE(q::WriteFileAtomic(dir + "/outside.bmp", fixture::Bmp(fixture::Dib24(120, 165))));
    ASSERT_TRUE(q::WriteFileAtomic(dir + "/Personal/sub/in.bmp", fixture::Bmp(fixture::Dib24(120, 165))));
    Personal("broken.bmp", "BM nonsense");
    for (const char* name : {"missing.bmp", "../outside.bmp", "sub/in.bmp", "broken.bmp", ""}) {
        Personal("Apr01.TXT", std::string(":GRAPHIC ") + name + "\r\nMine");
        q::DayEntry e;
        ASSERT_TRUE(q::LoadDayEntry(e, 4, 1, opts)) << name;
        EXPECT_EQ(Str(e.EntryText.get()), "Year text 91") << name;
        // The personal part alone reports the failure but keeps its text.
        EXPECT_FALSE(q::LoadPersonalEntry(e, 4, 1, opts));
        EXPECT_EQ(Str(e.EntryText.get()), "Mine");
    }
}

TEST_F(PersonalLoad, PictureLineFromAMissingYearFileFails) {
    Personal("May05.TXT", ":PICTURE 3\r\nText");
    std::filesystem::remove(opts.yearPath);
    q::DayEntry e;
    EXPECT_FALSE(q::LoadPersonalEntry(e, 5, 5, opts));
    EXPECT_FALSE(q::LoadDayEntry(e, 5, 5, opts));
}

}  // namespace
