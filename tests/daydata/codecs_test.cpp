// The day loader with the real image-format table: JPEG year pictures and
// personal pictures read through the codec libraries.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "daydata/dayentry.h"
#include "daydata/yearbuild.h"
#include "daydata/yearfile.h"
#include "fixture.h"
#include "imaging/dib.h"
#include "imaging/formats.h"
#include "platform/files.h"

namespace {

class RealCodecs : public ::testing::Test {
protected:
    void SetUp() override {
        char t[] = "/tmp/qdaycodecs-XXXXXX";
        dir = mkdtemp(t);
        q::MakeFolders(dir + "/Personal");
        q::MakeFolders(dir + "/product");
        opts.yearPath = dir + "/codecs.year";
        opts.personalFolder = dir + "/Personal";
        opts.tempFolder = dir + "/product";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Writes an image file through the format table.
    void Image(const std::string& path, int w, int h) {
        auto dib = fixture::Dib24(w, h, 3);
        q::Block b(MemAlloc(dib.size()));
        std::memcpy(q::Locked<uint8_t>(b.get()).get(), dib.data(), dib.size());
        ASSERT_EQ(WriteImageFile(path.c_str(), b.get()), 1) << path;
    }
    static void Size(MemHandle dib, int32_t& w, int32_t& h) {
        int bits = 0;
        ASSERT_TRUE(GetDibInfo(dib, &w, &h, &bits, nullptr));
    }
    std::string dir;
    q::DayLoadOptions opts;
};

TEST_F(RealCodecs, ScrambledJpegYearPicture) {
    Image(dir + "/p.jpg", 24, 16);
    auto jpeg = q::ReadFileBytes(dir + "/p.jpg");
    ASSERT_TRUE(jpeg);
    fixture::Year y;
    y.Flags(q::kJpegPictures | q::kScrambledPictures);
    y.Text(100, fixture::Bytes("April 10"));
    y.Jpeg(42, fixture::Scramble(*jpeg, 42, q::kScrambleKey, q::kScrambleStart));
    y.DayPicture(100, 42);
    ASSERT_TRUE(q::WriteFileAtomic(opts.yearPath, y.f));
    q::DayEntry e;
    ASSERT_TRUE(q::LoadDayEntry(e, 4, 10, opts));
    int32_t w = 0, h = 0;
    Size(e.EntryPicture.get(), w, h);
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 16);
    EXPECT_TRUE(std::filesystem::is_empty(opts.tempFolder));
}

TEST_F(RealCodecs, PersonalPictureFromAPngAndTheBuilderStoresOne) {
    Image(dir + "/Personal/Holiday.png", 240, 330);
    ASSERT_TRUE(q::WriteFileAtomic(dir + "/Personal/Jul01.TXT", std::string(":GRAPHIC Holiday.png\r\nSummer")));
    fixture::Year y;
    y.AllTexts("year ");
    ASSERT_TRUE(q::WriteFileAtomic(opts.yearPath, y.f));
    q::DayEntry e;
    ASSERT_TRUE(q::LoadDayEntry(e, 7, 1, opts));
    int32_t w = 0, h = 0;
    Size(e.EntryPicture.get(), w, h);
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 165);

    // A PCX picture in a source folder becomes a stored packed DIB.
    q::MakeFolders(dir + "/src");
    Image(dir + "/src/010.pcx", 7, 5);
    ASSERT_TRUE(q::WriteFileAtomic(dir + "/src/010.txt", std::string("Ten")));
    q::YearBuildInput in;
    std::string err;
    ASSERT_TRUE(q::LoadYearSource(dir + "/src", "", in, err)) << err;
    ASSERT_TRUE(q::WriteFileAtomic(opts.yearPath, q::WriteYearFile(in)));
    ASSERT_TRUE(q::LoadDayEntry(e, 1, 11, opts));
    Size(e.EntryPicture.get(), w, h);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
}

}  // namespace
