#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "daydata/dayentry.h"
#include "daydata/yearfile.h"
#include "fake_formats.h"
#include "config/settings.h"
#include "fixture.h"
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

// Text that deflate cannot squeeze much: several 8 KB chunks stored.
std::vector<uint8_t> Noise(size_t n) {
    std::vector<uint8_t> v(n);
    uint32_t s = 12345;
    for (auto& b : v) {
        s = s * 22695477 + 1;
        b = uint8_t('!' + ((s >> 16) % 90));
    }
    return v;
}

class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        char t[] = "/tmp/qdaydata-XXXXXX";
        dir = mkdtemp(t);
        personal = dir + "/Personal";
        product = dir + "/product";
        q::MakeFolders(personal);
        q::MakeFolders(product);
        opts.yearPath = dir + "/test.year";
        opts.personalFolder = personal;
        opts.tempFolder = product;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Save(const fixture::Year& y) { ASSERT_TRUE(q::WriteFileAtomic(opts.yearPath, y.f)); }
    std::string dir, personal, product;
    q::DayLoadOptions opts;
};

TEST(YearHeader, FieldsAtTheirOffsets) {
    fixture::Year y;
    for (int d = 0; d < 366; ++d) {
        fixture::Put32(y.f, 274 + d * 4, 1000000 + d);
        fixture::Put32(y.f, 1738 + d * 4, 2000000 + d);
        fixture::Put32(y.f, 3202 + d * 4, 3000000 + d);
        fixture::Put32(y.f, 4666 + d * 4, 4000000 + d);
        fixture::Put32(y.f, 6130 + d * 4, 5000000 + d);
        fixture::Put32(y.f, 7594 + d * 4, 6000000 + d);
        fixture::Put32(y.f, 9058 + d * 4, uint32_t(-d));
    }
    y.Flags(0x0B);
    q::YearHeader h;
    ASSERT_TRUE(q::ParseYearHeader(y.f, h));
    for (int d : {0, 1, 200, 365}) {
        EXPECT_EQ(h.TextOffset[d], 1000000u + d);
        EXPECT_EQ(h.TextStoredSize[d], 2000000u + d);
        EXPECT_EQ(h.TextSize[d], 3000000u + d);
        EXPECT_EQ(h.PictureOffset[d], 4000000u + d);
        EXPECT_EQ(h.PictureStoredSize[d], 5000000u + d);
        EXPECT_EQ(h.PictureSize[d], 6000000u + d);
        EXPECT_EQ(h.DayPicture[d], -d);
    }
    EXPECT_EQ(h.Flags, 0x0B);
    EXPECT_FALSE(q::ParseYearHeader(std::span<const uint8_t>(y.f.data(), 10856), h));
}

TEST(Inflate, TextsAndTheirDeclaredSizes) {
    fixture::Year y;
    auto big = Noise(40000);
    y.Text(0, big);                          // several 8 KB input chunks
    y.Text(1, Bytes("Hello, longer than declared"), 5);  // excess output is dropped
    y.Text(2, Bytes("short"), 64);           // zero-filled up to the declared size
    y.Text(3, {});                           // an empty text
    y.Text(4, Bytes("x"), 0x7FFFFFFF);       // a lying size: no 2 GB block
    q::MemorySource src(y.f);
    q::YearHeader h;
    ASSERT_TRUE(q::ReadYearHeader(src, h));
    ASSERT_GT(h.TextStoredSize[0], 3u * 8192);

    q::Block t0(q::ReadEntryText(src, h, 0));
    ASSERT_TRUE(t0);
    EXPECT_EQ(Contents(t0.get()).size(), big.size() + 1);
    EXPECT_EQ(Str(t0.get()), std::string(big.begin(), big.end()));

    ASSERT_TRUE(src.Seek(h.TextOffset[1]));
    q::Block t1(q::InflateEntry(src, h.TextStoredSize[1], h.TextSize[1]));
    EXPECT_EQ(Contents(t1.get()), Bytes("Hello"));

    ASSERT_TRUE(src.Seek(h.TextOffset[2]));
    q::Block t2(q::InflateEntry(src, h.TextStoredSize[2], h.TextSize[2]));
    auto c2 = Contents(t2.get());
    ASSERT_EQ(c2.size(), 64u);
    EXPECT_EQ(std::string(c2.begin(), c2.begin() + 5), "short");
    EXPECT_TRUE(std::all_of(c2.begin() + 5, c2.end(), [](uint8_t b) { return b == 0; }));

    q::Block t3(q::ReadEntryText(src, h, 3));
    ASSERT_TRUE(t3);
    EXPECT_EQ(Str(t3.get()), "");

    q::Block t4(q::ReadEntryText(src, h, 4));
    ASSERT_TRUE(t4);
    EXPECT_EQ(Str(t4.get()), "x");
    EXPECT_LT(t4.size(), size_t(1) << 20);
}

// Counts what the loader reads, to see how far it inflates.
class CountingSource final : public q::EntrySource {
public:
    explicit CountingSource(std::span<const uint8_t> data) : inner_(data) {}
    bool Seek(uint64_t pos) override { return inner_.Seek(pos); }
    size_t Read(void* out, size_t n) override {
        size_t k = inner_.Read(out, n);
        read += k;
        return k;
    }
    uint64_t Size() const override { return inner_.Size(); }
    uint64_t Position() const override { return inner_.Position(); }
    size_t read = 0;

private:
    q::MemorySource inner_;
};

TEST(Inflate, StopsOnceTheDeclaredSizeIsExceeded) {
    // 32 MB of one letter, over 30 KB stored, declared as 16 bytes: nothing past
    // the block is kept, so the rest of the stream is not inflated either.
    fixture::Year y;
    y.Text(0, std::vector<uint8_t>(size_t(32) << 20, 'z'), 16);
    q::YearHeader h;
    ASSERT_TRUE(q::ParseYearHeader(y.f, h));
    ASSERT_GT(h.TextStoredSize[0], 3u * 8192);
    CountingSource src(y.f);
    q::Block t(q::ReadEntryText(src, h, 0));
    ASSERT_TRUE(t);
    EXPECT_EQ(Str(t.get()), std::string(16, 'z'));
    EXPECT_LE(src.read, 2u * 8192);
}

TEST(Inflate, ATextThatInflatesToAFewTimesTheCapIsCutThereAndStillReads) {
    // 64 MiB declared and really there, scrambled as stored texts may be.
    std::vector<uint8_t> raw;
    const std::string line = "Many words make a long day. ";
    while (raw.size() < (size_t(64) << 20)) raw.insert(raw.end(), line.begin(), line.end());
    fixture::Year y;
    y.Flags(q::kScrambledTexts);
    y.Text(7, fixture::Scramble(raw, 7, q::kScrambleKey, q::kScrambleStart));
    q::YearHeader h;
    ASSERT_TRUE(q::ParseYearHeader(y.f, h));
    ASSERT_EQ(h.TextSize[7], raw.size());
    CountingSource src(y.f);
    q::Block t(q::ReadEntryText(src, h, 7));
    ASSERT_TRUE(t);
    EXPECT_EQ(t.size(), q::kEntryTextLimit + 1);
    EXPECT_EQ(Str(t.get()), std::string(raw.begin(), raw.begin() + q::kEntryTextLimit));
    // Only what makes the first MiB was read, not the whole stream.
    EXPECT_LT(src.read, h.TextStoredSize[7] / 8);
}

TEST(Inflate, BadStreamsFail) {
    fixture::Year y;
    auto good = fixture::Zlib(Noise(20000));
    auto corrupt = good;
    corrupt[corrupt.size() / 2] ^= 0x55;
    corrupt[corrupt.size() / 2 + 1] ^= 0xAA;
    auto truncated = std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2);
    y.RawText(0, corrupt, 20000);
    y.RawText(1, truncated, 20000);
    y.RawText(2, Bytes("not zlib at all"), 15);
    y.RawText(3, good, 20000);
    fixture::Put32(y.f, 1738 + 3 * 4, uint32_t(good.size() + 100000));  // stored size past the end
    y.RawText(4, good, 20000);
    fixture::Put32(y.f, 274 + 4 * 4, uint32_t(y.f.size() + 10));  // offset past the end
    // Stored size larger than the stream: the stream's end stops the read.
    auto padded = good;
    padded.insert(padded.end(), 50, 0xEE);
    y.RawText(5, padded, 20000);
    q::MemorySource src(y.f);
    q::YearHeader h;
    ASSERT_TRUE(q::ReadYearHeader(src, h));
    for (int d : {0, 1, 2, 4}) EXPECT_EQ(q::ReadEntryText(src, h, d), nullptr) << d;
    q::Block t5(q::ReadEntryText(src, h, 5));
    EXPECT_TRUE(t5);
    // Day 3's stream is whole before the file ends, so it still inflates.
    q::Block t3(q::ReadEntryText(src, h, 3));
    EXPECT_TRUE(t3);
    EXPECT_EQ(q::ReadEntryText(src, h, -1), nullptr);
    EXPECT_EQ(q::ReadEntryText(src, h, 366), nullptr);
}

TEST(Scrambling, MatchesTheReferenceAndIsItsOwnInverse) {
    auto data = Noise(1200);  // crosses several key runs
    for (int index : {0, 1, 31, 33, 365}) {
        auto ref = fixture::Scramble(data, index, q::kScrambleKey, q::kScrambleStart);
        auto ours = data;
        q::UnscrambleEntry(ours.data(), ours.size(), index);
        EXPECT_EQ(ours, ref) << index;
        q::UnscrambleEntry(ours.data(), ours.size(), index);
        EXPECT_EQ(ours, data);
    }
    auto a = data, b = data;
    q::UnscrambleEntry(a.data(), a.size(), 33);
    q::UnscrambleEntry(b.data(), b.size(), 1);
    EXPECT_EQ(a, b);
}

TEST_F(TempDir, DayEntriesWithPictures) {
    fixture::Year y;
    y.Flags(q::kScrambledTexts | q::kScrambledPictures);
    for (int d = 0; d < 366; ++d) {
        std::string text = "Title " + std::to_string(d) + "\r\nBody";
        auto raw = fixture::Scramble(Bytes(text), d, q::kScrambleKey, q::kScrambleStart);
        y.Text(d, raw);
    }
    auto dib = fixture::Dib24(5, 3);
    y.Picture(7, fixture::Scramble(dib, 7, q::kScrambleKey, q::kScrambleStart));
    y.DayPicture(341, 7);    // December 7
    y.DayPicture(0, 9);      // an empty slot
    y.DayPicture(1, 4000);   // beyond the table
    y.Picture(8, Bytes("not a DIB, but it inflates"));
    y.DayPicture(2, 8);
    Save(y);

    q::DayEntry e;
    ASSERT_TRUE(q::LoadDayEntry(e, 12, 7, opts));
    EXPECT_EQ(e.DayIndex, 341);
    EXPECT_EQ(Str(e.EntryText.get()), "Title 341\r\nBody");
    EXPECT_EQ(Contents(e.EntryPicture.get()), dib);

    ASSERT_TRUE(q::LoadDayEntry(e, 3, 1, opts));  // DayPicture -1: text only
    EXPECT_EQ(e.DayIndex, 60);
    EXPECT_EQ(Str(e.EntryText.get()), "Title 60\r\nBody");
    EXPECT_FALSE(e.EntryPicture);

    // A picture that cannot be loaded takes the text with it.
    for (int day : {1, 2, 3}) {
        EXPECT_FALSE(q::LoadDayEntry(e, 1, day, opts)) << day;
        EXPECT_FALSE(e.EntryText);
        EXPECT_FALSE(e.EntryPicture);
    }
}

TEST_F(TempDir, FlagsZeroUnscramblesNothing) {
    fixture::Year y;
    y.Text(0, Bytes("plain"));
    y.Picture(0, fixture::Dib24(2, 2));
    y.DayPicture(0, 0);
    Save(y);
    q::DayEntry e;
    ASSERT_TRUE(q::LoadDayEntry(e, 1, 1, opts));
    EXPECT_EQ(Str(e.EntryText.get()), "plain");
    EXPECT_EQ(Contents(e.EntryPicture.get()), fixture::Dib24(2, 2));
}

TEST_F(TempDir, JpegPicturesDecodeFromMemory) {
    fixture::Year y;
    y.Flags(q::kJpegPictures | q::kScrambledPictures);
    y.Text(5, Bytes("jpeg day"));
    std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3, 4, 5, 0xFF, 0xD9};
    y.Jpeg(3, fixture::Scramble(jpeg, 3, q::kScrambleKey, q::kScrambleStart));
    y.DayPicture(5, 3);
    Save(y);
    fake::lastJpeg = {};
    q::DayEntry e;
    ASSERT_TRUE(q::LoadDayEntry(e, 1, 6, opts));
    EXPECT_EQ(Str(e.EntryText.get()), "jpeg day");
    EXPECT_TRUE(e.EntryPicture);
    EXPECT_EQ(fake::lastJpeg.calls, 1);
    EXPECT_TRUE(fake::lastJpeg.existed);
    EXPECT_EQ(fake::lastJpeg.bytes, jpeg);
    // Read from an anonymous memory file: no folder gets a copy, nothing is left.
    EXPECT_EQ(fake::lastJpeg.path.rfind("/proc/self/fd/", 0), 0u) << fake::lastJpeg.path;
    EXPECT_TRUE(std::filesystem::is_empty(product));
}

TEST(YearPicture, LargerThanADayNeedsIsRefusedUnread) {
    // A megabyte stored that claims a gigabyte decoded (deflate packs zeros about
    // a thousand times): refused before a byte of it is read or inflated, packed
    // DIB and JPEG alike.
    for (uint8_t flags : {uint8_t(0), uint8_t(q::kJpegPictures)}) {
        fixture::Year y;
        y.Flags(flags);
        const std::vector<uint8_t> stored(size_t(1) << 20, 0x5A);
        fixture::Put32(y.f, 4666, uint32_t(y.f.size()));
        fixture::Put32(y.f, 6130, uint32_t(stored.size()));
        y.f.insert(y.f.end(), stored.begin(), stored.end());
        for (uint32_t declared : {uint32_t(1) << 30, uint32_t(q::kDayPictureLimit) + 1}) {
            fixture::Put32(y.f, 7594, declared);
            q::YearHeader h;
            ASSERT_TRUE(q::ParseYearHeader(y.f, h));
            CountingSource src(y.f);
            EXPECT_FALSE(q::Block(q::LoadYearPicture(src, h, 0, flags, "")));
            EXPECT_EQ(src.read, 0u) << declared;
        }
        // At the limit the stored bytes are read (and found to be no picture).
        fixture::Put32(y.f, 7594, flags ? uint32_t(stored.size()) : uint32_t(q::kDayPictureLimit));
        q::YearHeader h;
        ASSERT_TRUE(q::ParseYearHeader(y.f, h));
        CountingSource src(y.f);
        EXPECT_FALSE(q::Block(q::LoadYearPicture(src, h, 0, flags, "")));
        EXPECT_GT(src.read, 0u);
    }
}

TEST_F(TempDir, JpegThatFailsToReadIsStillRemoved) {
    fixture::Year y;
    y.Flags(q::kJpegPictures);
    y.Text(0, Bytes("x"));
    y.Jpeg(0, Bytes("garbage"));
    y.DayPicture(0, 0);
    Save(y);
    fake::lastJpeg = {};
    q::DayEntry e;
    EXPECT_FALSE(q::LoadDayEntry(e, 1, 1, opts));
    EXPECT_EQ(fake::lastJpeg.calls, 1);
    EXPECT_FALSE(q::FileExists(fake::lastJpeg.path));
    // A JPEG size beyond the end of the file is refused before anything is read.
    fixture::Put32(y.f, 7594, 0x7FFFFFF0);
    Save(y);
    EXPECT_FALSE(q::LoadDayEntry(e, 1, 1, opts));
    EXPECT_EQ(fake::lastJpeg.calls, 1);
}

TEST_F(TempDir, MissingOrShortYearFile) {
    q::DayEntry e;
    EXPECT_FALSE(q::LoadDayEntry(e, 1, 1, opts));
    fixture::Year y;
    y.AllTexts("day ");
    std::vector<uint8_t> shortFile(y.f.begin(), y.f.begin() + 10856);
    ASSERT_TRUE(q::WriteFileAtomic(opts.yearPath, shortFile));
    EXPECT_FALSE(q::LoadDayEntry(e, 1, 1, opts));
    Save(y);
    EXPECT_TRUE(q::LoadDayEntry(e, 1, 1, opts));
    EXPECT_EQ(Str(e.EntryText.get()), "day 0");
}

TEST_F(TempDir, YearFileFromTheSettingsIsFoundWhateverItsCase) {
    fixture::Year y;
    y.AllTexts("day ");
    ASSERT_TRUE(q::WriteFileAtomic(dir + "/quellary3.YEAR", y.f));
    Config() = Settings();
    Config().ApplicationPath = dir + "/";
    Config().YearPath = "Quellary3.year";
    q::DayLoadOptions o = q::DayLoadOptionsFromSettings(false);
    EXPECT_EQ(o.yearPath, dir + "/quellary3.YEAR");
    o.personalFolder = personal;
    q::DayEntry e;
    EXPECT_TRUE(q::LoadDayEntry(e, 1, 2, o));
    EXPECT_EQ(Str(e.EntryText.get()), "day 1");
    Config().YearPath = "../quellary3.YEAR";  // never a path
    EXPECT_EQ(q::DayLoadOptionsFromSettings(false).yearPath, "");
    Config() = Settings();
}

TEST(PackedDib, Validation) {
    auto d = fixture::Dib24(3, 2);
    EXPECT_TRUE(q::IsUsablePackedDib(d.data(), d.size()));
    EXPECT_FALSE(q::IsUsablePackedDib(d.data(), d.size() - 1));
    auto bad = d;
    fixture::Put32(bad, 4, 0x7FFFFFFF);  // width
    EXPECT_FALSE(q::IsUsablePackedDib(bad.data(), bad.size()));
    bad = d;
    fixture::Put32(bad, 8, uint32_t(-2));  // top-down rows are not ours
    EXPECT_FALSE(q::IsUsablePackedDib(bad.data(), bad.size()));
}

}  // namespace

TEST_F(TempDir, WhyAYearFileGivesNoEntry) {
    const std::string path = dir + "/problem.year";
    // Missing: nothing to tell.
    EXPECT_EQ(q::YearFileProblem(path, 0), "");
    // A named pipe, a device, a folder: refused at once, never waited on.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(q::YearFileProblem(path, 0), "The year file " + path + " cannot be read: it is not a regular file.");
    EXPECT_NE(q::YearFileProblem("/dev/zero", 0).find("it is not a regular file"), std::string::npos);
    std::filesystem::remove(path);
    // Shorter than its header; then a sparse file of zeros, header and all.
    ASSERT_TRUE(q::WriteFileAtomic(path, std::string(100, 'x')));
    EXPECT_EQ(q::YearFileProblem(path, 0), "The year file " + path + " is damaged: it is shorter than its header.");
    ASSERT_EQ(::truncate(path.c_str(), off_t(64) << 20), 0);
    EXPECT_EQ(q::YearFileProblem(path, 0), "The year file " + path + " is damaged: the day's entry cannot be read.");
    // A good one: nothing to tell.
    fixture::Year y;
    y.Text(0, Bytes("fine"));
    ASSERT_TRUE(q::WriteFileAtomic(path, y.f));
    EXPECT_EQ(q::YearFileProblem(path, 0), "");
}
