// The builder is checked by reading what it writes field by field.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>

#include "daydata/yearbuild.h"
#include "daydata/yearfile.h"
#include "fixture.h"
#include "platform/bytes.h"
#include "platform/files.h"

namespace {

std::vector<uint8_t> InflateAll(const uint8_t* p, size_t n, size_t size) {
    std::vector<uint8_t> out(size);
    uLongf len = uLongf(size);
    EXPECT_EQ(uncompress(out.data(), &len, p, uLong(n)), Z_OK);
    out.resize(len);
    return out;
}

class YearBuild : public ::testing::Test {
protected:
    void SetUp() override {
        char t[] = "/tmp/qyearbuild-XXXXXX";
        dir = mkdtemp(t);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void File(const std::string& name, const std::string& text) { ASSERT_TRUE(q::WriteFileAtomic(dir + "/" + name, text)); }
    std::string dir;
};

TEST_F(YearBuild, SourceFolderToFile) {
    File("year.txt", "# sample\ndescription = Test year\nscramble-texts = yes\n");
    File("000.txt", "New Year\nFirst \xE2\x80\x94 line\n");  // UTF-8 in, Windows-1252 out
    File("12-07.txt", "December the seventh");
    File("notes.txt", "not a day");
    ASSERT_TRUE(q::WriteFileAtomic(dir + "/059.bmp", fixture::Bmp(fixture::Dib24(3, 2))));
    q::YearBuildInput in;
    std::string err;
    ASSERT_TRUE(q::LoadYearSource(dir, "", in, err)) << err;
    auto f = q::WriteYearFile(in);
    ASSERT_GE(f.size(), q::kYearHeaderSize);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.data())), "Test year");
    EXPECT_EQ(f[10522], 0x02);
    auto text = [&](int d) {
        uint32_t off = q::GetLE32(&f[274 + d * 4]), stored = q::GetLE32(&f[1738 + d * 4]),
                 size = q::GetLE32(&f[3202 + d * 4]);
        auto raw = InflateAll(&f[off], stored, size);
        EXPECT_EQ(raw.size(), size);
        q::UnscrambleEntry(raw.data(), raw.size(), d);
        return std::string(raw.begin(), raw.end());
    };
    EXPECT_EQ(text(0), "New Year\r\nFirst \x97 line\r\n");
    EXPECT_EQ(text(341), "December the seventh");
    EXPECT_EQ(text(1), "");
    for (int d : {0, 1, 341}) EXPECT_EQ(q::GetLE32s(&f[9058 + d * 4]), -1);
    EXPECT_EQ(q::GetLE32s(&f[9058 + 59 * 4]), 59);
    uint32_t off = q::GetLE32(&f[4666 + 59 * 4]);
    auto dib = InflateAll(&f[off], q::GetLE32(&f[6130 + 59 * 4]), q::GetLE32(&f[7594 + 59 * 4]));
    EXPECT_EQ(dib, fixture::Dib24(3, 2));
    EXPECT_EQ(q::GetLE32(&f[4666]), 0u);
}

TEST_F(YearBuild, JpegPicturesAreStoredAsTheyAre) {
    File("year.txt", "jpeg-pictures = yes\nscramble-pictures = yes\n");
    std::string jpeg = "\xFF\xD8 jpeg bytes \xFF\xD9";
    File("002.jpg", jpeg);
    q::YearBuildInput in;
    std::string err;
    ASSERT_TRUE(q::LoadYearSource(dir, "", in, err)) << err;
    auto f = q::WriteYearFile(in);
    EXPECT_EQ(f[10522], 0x09);
    uint32_t off = q::GetLE32(&f[4666 + 2 * 4]), size = q::GetLE32(&f[7594 + 2 * 4]);
    ASSERT_EQ(size, jpeg.size());
    std::vector<uint8_t> stored(f.begin() + off, f.begin() + off + size);
    EXPECT_EQ(stored, fixture::Scramble(fixture::Bytes(jpeg), 2, q::kScrambleKey, q::kScrambleStart));
}

TEST_F(YearBuild, Mistakes) {
    q::YearBuildInput in;
    std::string err;
    EXPECT_FALSE(q::LoadYearSource(dir + "/none", "", in, err));
    File("001.txt", "a");
    File("01-02.txt", "b");  // the same day twice
    EXPECT_FALSE(q::LoadYearSource(dir, "", in, err));
    EXPECT_NE(err.find("both day 1"), std::string::npos) << err;
    std::filesystem::remove(dir + "/01-02.txt");
    File("year.txt", "colour = blue\n");
    EXPECT_FALSE(q::LoadYearSource(dir, "", in, err));
    File("year.txt", "jpeg-pictures = yes\n");
    ASSERT_TRUE(q::WriteFileAtomic(dir + "/003.bmp", fixture::Bmp(fixture::Dib24(1, 1))));
    EXPECT_FALSE(q::LoadYearSource(dir, "", in, err));
}

TEST(BmpToDib, TopDownAndPalettes) {
    auto dib = fixture::Dib24(3, 2);
    auto bmp = fixture::Bmp(dib);
    EXPECT_EQ(q::PackedDibFromBmp(bmp), dib);
    // The same picture stored top-down comes out bottom-up.
    auto td = bmp;
    fixture::Put32(td, 22, uint32_t(-2));
    size_t stride = 12;
    std::copy(bmp.begin() + 54, bmp.begin() + 54 + stride, td.begin() + 54 + stride);
    std::copy(bmp.begin() + 54 + stride, bmp.begin() + 54 + 2 * stride, td.begin() + 54);
    EXPECT_EQ(q::PackedDibFromBmp(td), dib);
    bmp.resize(bmp.size() - 1);
    EXPECT_TRUE(q::PackedDibFromBmp(bmp).empty());
}

}  // namespace
