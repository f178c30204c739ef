// The support module shared by the codec libraries: DIB allocation, palettes,
// error texts, the 2048-byte buffered reader and writer, and output files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "codecs/common/codec.h"
#include "platform/memblock.h"
#include "tests/codecs/test_files.h"

namespace {

using codectest::ReadFile;
using codectest::TempPath;
using codectest::WriteFile;
TEST(CodecSupport, AdjustDIBits) {
    const std::pair<int, int> cases[] = {{0, 24}, {1, 1}, {2, 4}, {3, 4}, {4, 4}, {5, 8}, {7, 8},
                                         {8, 8},  {9, 24}, {16, 24}, {24, 24}, {32, 24}};
    for (auto [in, out] : cases) EXPECT_EQ(codec::AdjustDIBits(uint16_t(in)), out) << in;
}

TEST(CodecSupport, CreateDibLayoutAndPalette) {
    uint8_t rgb[768];
    for (int i = 0; i < 768; ++i) rgb[i] = uint8_t(i * 7);
    MemHandle h = codec::CreateDib(3, 2, rgb, 8);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(MemSize(h), 40u + 1024 + 2 * 4);
    auto* bi = static_cast<BitmapInfoHeader*>(MemLock(h));
    EXPECT_EQ(bi->biSize, 40u);
    EXPECT_EQ(bi->biWidth, 3);
    EXPECT_EQ(bi->biHeight, 2);
    EXPECT_EQ(bi->biPlanes, 1);
    EXPECT_EQ(bi->biBitCount, 8);
    EXPECT_EQ(bi->biSizeImage, 8u);
    EXPECT_EQ(bi->biClrUsed, 256u);
    EXPECT_EQ(bi->biClrImportant, 256u);
    const uint8_t* t = reinterpret_cast<const uint8_t*>(bi) + 40;
    EXPECT_EQ(t[4 * 5 + 0], rgb[3 * 5 + 2]);
    EXPECT_EQ(t[4 * 5 + 1], rgb[3 * 5 + 1]);
    EXPECT_EQ(t[4 * 5 + 2], rgb[3 * 5 + 0]);
    EXPECT_EQ(t[4 * 5 + 3], 0);
    uint8_t back[768] = {};
    EXPECT_EQ(codec::GetDibPalette(bi, back), 256);
    EXPECT_EQ(0, std::memcmp(back, rgb, 768));
    EXPECT_EQ(codec::DibRows(bi), reinterpret_cast<uint8_t*>(bi) + 40 + 1024);
    MemUnlock(h);
    MemFree(h);

    // A 1-bit image one pixel wide has 4-byte rows.
    h = codec::CreateDib(1, 5, nullptr, 1);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(MemSize(h), 40u + 8 + 5 * 4);
    MemFree(h);
}

TEST(CodecSupport, InformationRecordSizes) {
    MemHandle h = codec::CreateDibHeader(100, 50, nullptr, 24);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(MemSize(h), 40u);
    auto* bi = static_cast<BitmapInfoHeader*>(MemLock(h));
    EXPECT_EQ(bi->biClrUsed, 0u);
    EXPECT_EQ(bi->biSizeImage, 0u);
    MemUnlock(h);
    MemFree(h);
    h = codec::CreateDibHeader(100, 50, nullptr, 8);
    EXPECT_EQ(MemSize(h), 40u + 1024);
    MemFree(h);
}

TEST(CodecSupport, PutDibPaletteKeepsFourthByte) {
    MemHandle h = codec::CreateDib(2, 2, nullptr, 1);
    auto* bi = static_cast<BitmapInfoHeader*>(MemLock(h));
    uint8_t* t = reinterpret_cast<uint8_t*>(bi) + 40;
    t[3] = 0x77;
    const uint8_t rgb[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(codec::PutDibPalette(bi, rgb), 2);
    EXPECT_EQ(t[0], 3);
    EXPECT_EQ(t[1], 2);
    EXPECT_EQ(t[2], 1);
    EXPECT_EQ(t[3], 0x77);
    EXPECT_EQ(t[4], 6);
    MemUnlock(h);
    MemFree(h);
    h = codec::CreateDib(2, 2, nullptr, 24);
    EXPECT_EQ(codec::PutDibPalette(static_cast<BitmapInfoHeader*>(MemLock(h)), rgb), 0);
    MemFree(h);
}

TEST(CodecSupport, FixedPalettes) {
    uint8_t p[768] = {};
    const uint8_t* mono = codec::GetMonoPalette(p);
    const uint8_t kMono[6] = {0, 0, 0, 255, 255, 255};
    EXPECT_EQ(0, std::memcmp(mono, kMono, 6));
    EXPECT_EQ(0, std::memcmp(p, kMono, 6));
    codec::GetGreyPalette(p);
    EXPECT_EQ(p[3 * 200 + 1], 200);
    const uint8_t* o = codec::GetOrthoPalette(nullptr);
    // Entry r*32 + g*4 + b; levels start at 32 (red, green) and 64 (blue).
    EXPECT_EQ(o[0], 32);
    EXPECT_EQ(o[1], 32);
    EXPECT_EQ(o[2], 64);
    const uint8_t* last = o + 3 * 255;
    EXPECT_EQ(last[0], 255);
    EXPECT_EQ(last[1], 255);
    EXPECT_EQ(last[2], 255);
    const uint8_t* e = o + 3 * (2 * 32 + 5 * 4 + 1);
    EXPECT_EQ(e[0], 96);
    EXPECT_EQ(e[1], 192);
    EXPECT_EQ(e[2], 128);
}

TEST(CodecSupport, ErrorTexts) {
    EXPECT_STREQ(codec::GetErrorText(0), "No error");
    EXPECT_STREQ(codec::GetErrorText(2), "Corrupted or badly formed file");
    EXPECT_STREQ(codec::GetErrorText(8), "Too many bits for the destination");
    EXPECT_EQ(std::strncmp(codec::GetErrorText(9), "Unknown error -- ", 17), 0);
    EXPECT_EQ(std::strncmp(codec::GetErrorText(-1), "Unknown error -- ", 17), 0);
}

TEST(CodecSupport, BufferedReaderReadsEveryByteThenEnds) {
    std::string empty = TempPath("empty");
    WriteFile(empty, {});
    int fd = codec::FileOpen(empty.c_str());
    ASSERT_GE(fd, 0);
    codec::resetbuffer();
    EXPECT_EQ(codec::getbufferedbyte(fd), -1);
    codec::FileClose(fd);

    std::vector<uint8_t> data(2049);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 31 + 7);
    std::string path = TempPath("2049");
    WriteFile(path, data);
    fd = codec::FileOpen(path.c_str());
    ASSERT_GE(fd, 0);
    codec::resetbuffer();
    for (size_t i = 0; i < data.size(); ++i) ASSERT_EQ(codec::getbufferedbyte(fd), data[i]) << i;
    EXPECT_EQ(codec::getbufferedbyte(fd), -1);
    // The buffer read ahead: the file position is at the end.
    EXPECT_EQ(codec::FileSeek(fd, 0, SEEK_CUR), 2049);
    EXPECT_EQ(codec::FileSeek(fd, 1, SEEK_SET), 1);
    EXPECT_EQ(codec::getbyte(fd), data[1]);
    codec::FileClose(fd);
    std::remove(path.c_str());
    std::remove(empty.c_str());
    EXPECT_EQ(codec::FileOpen(path.c_str()), -1);
    EXPECT_EQ(codec::FileOpen(::testing::TempDir().c_str()), -1);  // a folder is no image
}

TEST(CodecSupport, BlockReaderAndRowReadsGiveTheFileInOrder) {
    const size_t block = codec::BlockReader::kBlockSize;
    std::vector<uint8_t> data(2 * block + 1003);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 131 + (i >> 11));
    std::string path = TempPath("blocks");
    WriteFile(path, data);
    int fd = codec::FileOpen(path.c_str());
    ASSERT_GE(fd, 0);
    // Pieces smaller than a block, one across two blocks, one larger than a block.
    codec::BlockReader r;
    r.Start(fd);
    std::vector<uint8_t> got;
    for (size_t piece : {size_t(1), size_t(7), block - 8, size_t(16), block + 5, size_t(982)}) {
        std::vector<uint8_t> part(piece);
        ASSERT_TRUE(r.Read(part.data(), piece)) << piece;
        got.insert(got.end(), part.begin(), part.end());
    }
    EXPECT_EQ(got, data);
    uint8_t one;
    EXPECT_FALSE(r.Read(&one, 1));

    // Rows into place upwards and downwards, with gaps (a stride past the row),
    // in several chunks of rows.
    const size_t rows = 5000, rowBytes = 100, stride = 104;
    ASSERT_GE(data.size(), rows * rowBytes);
    for (bool down : {false, true}) {
        SCOPED_TRACE(down);
        std::vector<uint8_t> image(rows * stride, 0xEE);
        ASSERT_EQ(codec::FileSeek(fd, 0, SEEK_SET), 0);
        uint8_t* first = image.data() + (down ? (rows - 1) * stride : 0);
        ASSERT_TRUE(codec::FileReadRows(fd, first, down ? -ptrdiff_t(stride) : ptrdiff_t(stride), rows, rowBytes));
        EXPECT_EQ(codec::FileSeek(fd, 0, SEEK_CUR), int64_t(rows * rowBytes));
        for (size_t k = 0; k < rows; ++k) {
            const uint8_t* row = image.data() + (down ? rows - 1 - k : k) * stride;
            ASSERT_EQ(std::memcmp(row, data.data() + k * rowBytes, rowBytes), 0) << k;
            ASSERT_EQ(row[rowBytes], 0xEE);
        }
        // More rows than the file holds.
        ASSERT_EQ(codec::FileSeek(fd, 0, SEEK_SET), 0);
        std::vector<uint8_t> big(6000 * stride);
        EXPECT_FALSE(codec::FileReadRows(fd, big.data() + (down ? 5999 * stride : 0),
                                         down ? -ptrdiff_t(stride) : ptrdiff_t(stride), 6000, rowBytes));
    }
    codec::FileClose(fd);
    std::remove(path.c_str());
}

TEST(CodecSupport, BufferedWriterFlushesFullBuffersAndRemainder) {
    std::string path = TempPath("out");
    int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    codec::resetbuffer();
    for (int i = 0; i < 2048; ++i) ASSERT_EQ(codec::putbufferedbyte(i & 0xFF, fd), i & 0xFF);
    EXPECT_EQ(codec::FileSeek(fd, 0, SEEK_CUR), 0);  // nothing written yet
    EXPECT_EQ(codec::putbufferedbyte(0xAB, fd), 0xAB);
    EXPECT_EQ(codec::FileSeek(fd, 0, SEEK_CUR), 2048);
    EXPECT_EQ(codec::putbufferedbyte(-1, fd), 0);
    EXPECT_EQ(codec::FileSeek(fd, 0, SEEK_CUR), 2049);
    ::close(fd);
    auto bytes = ReadFile(path);
    ASSERT_EQ(bytes.size(), 2049u);
    EXPECT_EQ(bytes[255], 255);
    EXPECT_EQ(bytes[2048], 0xAB);
    std::remove(path.c_str());

    // A write failure shows as -1.
    int bad = ::open("/dev/full", O_WRONLY);
    if (bad >= 0) {
        codec::resetbuffer();
        EXPECT_EQ(codec::putbufferedbyte(1, bad), 1);
        EXPECT_EQ(codec::putbufferedbyte(-1, bad), -1);
        EXPECT_EQ(codec::putbyte(1, bad), -1);
        ::close(bad);
    }
}

TEST(CodecSupport, OutputFileReplacesOnlyWhenComplete) {
    std::string path = TempPath("target");
    WriteFile(path, {1, 2, 3});
    codec::OutputFile out;
    ASSERT_TRUE(codec::FileCreate(out, path.c_str()));
    ASSERT_TRUE(codec::FileWriteExact(out.fd, "xy", 2));
    codec::FileAbandon(out);
    EXPECT_EQ(ReadFile(path), (std::vector<uint8_t>{1, 2, 3}));  // old file kept
    struct stat st {};
    EXPECT_NE(::stat(out.temp, &st), 0);

    ASSERT_TRUE(codec::FileCreate(out, path.c_str()));
    std::string temp = out.temp;
    ASSERT_TRUE(codec::FileWriteExact(out.fd, "xy", 2));
    ASSERT_TRUE(codec::FileCommit(out));
    EXPECT_EQ(ReadFile(path), (std::vector<uint8_t>{'x', 'y'}));
    EXPECT_NE(::stat(temp.c_str(), &st), 0);
    std::remove(path.c_str());

    EXPECT_FALSE(codec::FileCreate(out, "/nonexistent-folder/x.bmp"));
    WriteFile(path, {9});
    EXPECT_EQ(codec::DeleteFileA(path.c_str()), 0);
    EXPECT_NE(::stat(path.c_str(), &st), 0);
}

TEST(CodecSupport, OutputFileKeepsTheModeOfWhatItReplacesAndIsNeverAFolder) {
    std::string path = TempPath("private");
    WriteFile(path, {1});
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    codec::OutputFile out;
    ASSERT_TRUE(codec::FileCreate(out, path.c_str()));
    ASSERT_TRUE(codec::FileWriteExact(out.fd, "z", 1));
    ASSERT_TRUE(codec::FileCommit(out));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    std::remove(path.c_str());

    // A folder of that name cannot be created as a file: nothing is written beside it.
    std::string folder = TempPath("folder.bmp");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    EXPECT_FALSE(codec::FileCreate(out, folder.c_str()));
    EXPECT_EQ(out.fd, -1);
    EXPECT_EQ(out.temp[0], '\0');
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    ::rmdir(folder.c_str());
}

}  // namespace
