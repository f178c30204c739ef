// Year files: 366 compressed day texts, up to 366 pictures and the table that
// gives each day its picture, behind a 10857-byte little-endian header.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/dib_layout.h"
#include "platform/memblock.h"

namespace q {

constexpr size_t kYearHeaderSize = 10857;
constexpr int kYearSlots = 366;

// Header field offsets.
constexpr size_t kTextOffsetAt = 274;
constexpr size_t kTextStoredSizeAt = 1738;
constexpr size_t kTextSizeAt = 3202;
constexpr size_t kPictureOffsetAt = 4666;
constexpr size_t kPictureStoredSizeAt = 6130;
constexpr size_t kPictureSizeAt = 7594;
constexpr size_t kDayPictureAt = 9058;
constexpr size_t kFlagsAt = 10522;
constexpr size_t kDescriptionSize = 274;  // leading bytes, free for a signature

enum YearFlags : uint8_t {
    kScrambledPictures = 0x01,
    kScrambledTexts = 0x02,
    kJpegPictures = 0x08,
};

struct YearHeader {
    uint32_t TextOffset[kYearSlots];
    uint32_t TextStoredSize[kYearSlots];
    uint32_t TextSize[kYearSlots];
    uint32_t PictureOffset[kYearSlots];  // 0: empty slot
    uint32_t PictureStoredSize[kYearSlots];
    uint32_t PictureSize[kYearSlots];
    int32_t DayPicture[kYearSlots];  // negative: no picture
    uint8_t Flags;
};

// False when fewer than kYearHeaderSize bytes are given.
bool ParseYearHeader(std::span<const uint8_t> bytes, YearHeader& out);

// A seekable byte source: an open year file or, for tests and fuzzing, memory.
class EntrySource {
public:
    virtual ~EntrySource() = default;
    virtual bool Seek(uint64_t pos) = 0;
    // Up to n bytes from the current position; 0 at the end or on an error.
    virtual size_t Read(void* out, size_t n) = 0;
    virtual uint64_t Size() const = 0;
    virtual uint64_t Position() const = 0;
    uint64_t Remaining() const { return Size() > Position() ? Size() - Position() : 0; }
};

class MemorySource final : public EntrySource {
public:
    explicit MemorySource(std::span<const uint8_t> data) : data_(data) {}
    bool Seek(uint64_t pos) override;
    size_t Read(void* out, size_t n) override;
    uint64_t Size() const override { return data_.size(); }
    uint64_t Position() const override { return pos_; }

private:
    std::span<const uint8_t> data_;
    uint64_t pos_ = 0;
};

// A year file opened read-only; closed by the destructor.
class YearFile final : public EntrySource {
public:
    YearFile() = default;
    explicit YearFile(const std::string& path) { Open(path); }
    YearFile(const YearFile&) = delete;
    YearFile& operator=(const YearFile&) = delete;
    ~YearFile() override;
    bool Open(const std::string& path);
    bool IsOpen() const { return fd_ >= 0; }
    bool Seek(uint64_t pos) override;
    size_t Read(void* out, size_t n) override;
    uint64_t Size() const override { return size_; }
    uint64_t Position() const override { return pos_; }

private:
    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t pos_ = 0;
};

// Reads the header from the start of the source.
bool ReadYearHeader(EntrySource& src, YearHeader& out);

// Inflates a zlib stream of storedSize bytes from the source's position into a
// zero-filled block of `size` bytes (output beyond it is discarded). Null on a
// bad or truncated stream. A declared size larger than the stored bytes could
// ever inflate to is cut to that bound, so a lying header cannot make us
// allocate more than the file justifies.
MemHandle InflateEntry(EntrySource& src, uint32_t storedSize, uint32_t size);

// The scrambling tables (the program and the year builder share them).
extern const uint8_t kScrambleKey[256];
extern const uint8_t kScrambleStart[32];
// Scrambles or unscrambles in place (the same operation).
void UnscrambleEntry(uint8_t* bytes, size_t count, int index);

// A day's text is a page, not a book: an entry that inflates to more is cut here
// and shows what it has, so a small file cannot claim gigabytes.
constexpr size_t kEntryTextLimit = size_t(1) << 20;

// The text of day index d: inflated (at most kEntryTextLimit bytes), unscrambled
// when the flags say so, with one zero byte after it so it is always terminated.
// Null on failure.
MemHandle ReadEntryText(EntrySource& src, const YearHeader& header, int dayIndex);

// Checks that a block holds a packed DIB we can draw: 40-byte header, positive
// size, uncompressed 1/4/8/16/24/32 bits, table and rows inside the block.
bool IsUsablePackedDib(const uint8_t* data, size_t size);

// No day's picture needs more: a larger one (decoded, or a JPEG's own bytes) is
// refused before anything is inflated or read.
inline constexpr size_t kDayPictureLimit = size_t(16) << 20;

// Picture slot `slot`: a compressed packed DIB, or a JPEG decoded from memory
// through the image-format table (an anonymous memory file: nothing is written to
// any folder; `tempFolder` is no longer used).
DibHandle LoadYearPicture(EntrySource& src, const YearHeader& header, int slot, uint8_t flags,
                          const std::string& tempFolder);

// Why the year file at `path` gives no day entry, as a sentence to show: it is no
// regular file (a pipe, a device), cannot be opened, is shorter than its header, or
// its entry for day index `dayIndex` cannot be read. Empty when the file is simply
// not there (nothing to tell) or the entry reads. In the user's language, Windows-1252.
std::string YearFileProblem(const std::string& path, int dayIndex);

// Day index of a date (month 1..12, day 1..31).
int DayIndexOfDate(int month, int day);

}  // namespace q
