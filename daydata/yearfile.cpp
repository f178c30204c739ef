#include "daydata/yearfile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "config/translate.h"
#include "daydata/calendar.h"
#include "imaging/formats.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/text.h"

namespace q {

// Fixed scrambling tables of the year files this program reads and writes.
const uint8_t kScrambleKey[256] = {
    0x6A, 0xE4, 0xC1, 0x3D, 0xAF, 0x24, 0xFF, 0x8C, 0x4A, 0x22, 0x04, 0x7D, 0xDA, 0xE6, 0xBA, 0xF9,
    0x27, 0x80, 0xA7, 0x62, 0x60, 0x77, 0x4E, 0x9E, 0x93, 0x72, 0xCA, 0x64, 0x6E, 0x2A, 0xA9, 0xC6,
    0x34, 0x8F, 0x07, 0xFF, 0x03, 0x39, 0xEC, 0x7F, 0x44, 0x12, 0xE7, 0x35, 0x73, 0x42, 0xEA, 0x1C,
    0x11, 0x5B, 0x69, 0x08, 0xE6, 0xC6, 0xAE, 0xB3, 0x7C, 0x6E, 0x80, 0x03, 0xD9, 0xAB, 0xF5, 0x9E,
    0x7C, 0x71, 0x93, 0xB0, 0x9A, 0xB9, 0xAE, 0xFC, 0x99, 0x2F, 0xFD, 0x21, 0xCE, 0x1E, 0x7F, 0x2F,
    0x73, 0x9A, 0x8D, 0x6A, 0xEC, 0xEC, 0x40, 0x5D, 0x3B, 0x42, 0x06, 0x23, 0xC1, 0x98, 0x7F, 0xF1,
    0x37, 0xE1, 0x9E, 0xE8, 0xED, 0x7B, 0xFD, 0x1A, 0x41, 0xD2, 0x80, 0xDA, 0x62, 0x52, 0x2E, 0x49,
    0x47, 0x93, 0x4C, 0x1E, 0xEA, 0xC0, 0xBB, 0xB5, 0xCA, 0x48, 0x94, 0x5B, 0xA0, 0xC9, 0x01, 0xD8,
    0x60, 0x39, 0x5F, 0x3E, 0x74, 0x57, 0x92, 0xF2, 0x34, 0x51, 0xA7, 0xF8, 0xA9, 0xB6, 0xB1, 0x83,
    0x83, 0x9F, 0xDD, 0xBC, 0x58, 0x1A, 0xD7, 0xD3, 0x1F, 0xD7, 0x62, 0x44, 0xEC, 0x16, 0x33, 0x6B,
    0xEE, 0xD0, 0x0E, 0x4B, 0xA6, 0x24, 0x24, 0x9B, 0x69, 0x05, 0xAB, 0x12, 0x19, 0x23, 0xBF, 0xF4,
    0x20, 0x16, 0x78, 0xDD, 0xAD, 0xD2, 0x4D, 0xCE, 0x33, 0x47, 0xA9, 0x75, 0x1F, 0x57, 0xCB, 0xC1,
    0xD8, 0xFE, 0xE3, 0xA6, 0xFD, 0xBC, 0x6B, 0x2E, 0xDA, 0x47, 0xC3, 0xC1, 0x2B, 0x6F, 0x10, 0xB5,
    0x16, 0x51, 0x56, 0x19, 0x63, 0xC0, 0xD4, 0xBE, 0xFE, 0xF0, 0xA0, 0x88, 0xAF, 0x64, 0x83, 0xF3,
    0x17, 0x1B, 0x17, 0xE8, 0xEF, 0xF6, 0x1F, 0xC2, 0x7D, 0x6D, 0x27, 0x9C, 0x57, 0x73, 0x5D, 0xDE,
    0x5C, 0xA6, 0xAE, 0x07, 0xF0, 0xBC, 0x24, 0xBD, 0x77, 0x2A, 0x7F, 0x12, 0x14, 0x16, 0x13, 0x19,
};

const uint8_t kScrambleStart[32] = {
    0xA3, 0x7F, 0xE1, 0xA9, 0xF5, 0xAB, 0xF9, 0x70, 0x4B, 0xD1, 0x0F, 0x3C, 0x15, 0x07, 0x5D, 0x86,
    0xEC, 0x6F, 0xB8, 0x40, 0xCD, 0x9E, 0xF6, 0xE0, 0x97, 0x4D, 0x7F, 0xAD, 0xC8, 0x43, 0x31, 0x4A,
};

namespace {

constexpr size_t kChunk = 8192;
// Deflate cannot expand a byte to more than about 1032 bytes.
constexpr uint64_t kMaxInflateRatio = 1032;

void ReadTable(const uint8_t* base, size_t at, uint32_t* out) {
    for (int i = 0; i < kYearSlots; ++i) out[i] = GetLE32(base + at + size_t(i) * 4);
}

}  // namespace

bool ParseYearHeader(std::span<const uint8_t> bytes, YearHeader& h) {
    if (bytes.size() < kYearHeaderSize) return false;
    const uint8_t* p = bytes.data();
    ReadTable(p, kTextOffsetAt, h.TextOffset);
    ReadTable(p, kTextStoredSizeAt, h.TextStoredSize);
    ReadTable(p, kTextSizeAt, h.TextSize);
    ReadTable(p, kPictureOffsetAt, h.PictureOffset);
    ReadTable(p, kPictureStoredSizeAt, h.PictureStoredSize);
    ReadTable(p, kPictureSizeAt, h.PictureSize);
    for (int i = 0; i < kYearSlots; ++i) h.DayPicture[i] = GetLE32s(p + kDayPictureAt + size_t(i) * 4);
    h.Flags = p[kFlagsAt];
    return true;
}

// ---- sources ---------------------------------------------------------------

bool MemorySource::Seek(uint64_t pos) {
    if (pos > data_.size()) return false;
    pos_ = pos;
    return true;
}

size_t MemorySource::Read(void* out, size_t n) {
    size_t k = size_t(std::min<uint64_t>(n, data_.size() - pos_));
    if (k) std::memcpy(out, data_.data() + pos_, k);
    pos_ += k;
    return k;
}

YearFile::~YearFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool YearFile::Open(const std::string& path) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = OpenRegularFile(path);
    pos_ = size_ = 0;
    if (fd_ < 0) return false;
    struct stat st{};
    if (::fstat(fd_, &st) != 0) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    size_ = uint64_t(st.st_size);
    return true;
}

bool YearFile::Seek(uint64_t pos) {
    if (fd_ < 0 || pos > size_) return false;
    pos_ = pos;
    return true;
}

size_t YearFile::Read(void* out, size_t n) {
    if (fd_ < 0) return 0;
    size_t done = 0;
    auto* dst = static_cast<uint8_t*>(out);
    while (done < n) {
        ssize_t r = ::pread(fd_, dst + done, n - done, off_t(pos_));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        done += size_t(r);
        pos_ += uint64_t(r);
    }
    return done;
}

bool ReadYearHeader(EntrySource& src, YearHeader& out) {
    std::vector<uint8_t> buf(kYearHeaderSize);
    if (!src.Seek(0) || src.Read(buf.data(), buf.size()) != buf.size()) return false;
    return ParseYearHeader(buf, out);
}

// ---- entries -----------------------------------------------------------------

namespace {

MemHandle Inflate(EntrySource& src, uint32_t storedSize, uint32_t size, size_t extra) {
    // What the bytes really there can inflate to bounds the block.
    uint64_t available = std::min<uint64_t>(storedSize, src.Remaining());
    uint64_t bound = available * kMaxInflateRatio + 64;
    size_t outSize = size_t(std::min<uint64_t>(size, bound));
    if (outSize + extra > MEM_BLOCK_LIMIT) return nullptr;

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return nullptr;
    Block block(MemAlloc(std::max<size_t>(outSize + extra, 1)));
    bool ok = bool(block);
    if (ok) {
        Locked<uint8_t> out(block.get());
        uint8_t in[kChunk];
        uint8_t window[kChunk];
        uint64_t left = storedSize;
        size_t produced = 0;
        for (;;) {
            if (zs.avail_in == 0 && left > 0) {
                size_t want = size_t(std::min<uint64_t>(left, kChunk));
                size_t got = src.Read(in, want);
                if (got == 0) {
                    ok = false;
                    break;
                }
                left -= got;
                zs.next_in = in;
                zs.avail_in = unsigned(got);
            }
            zs.next_out = window;
            zs.avail_out = kChunk;
            int r = inflate(&zs, Z_PARTIAL_FLUSH);
            size_t n = kChunk - zs.avail_out, k = 0;
            if (n && produced < outSize) {
                k = std::min(n, outSize - produced);
                std::memcpy(out.get() + produced, window, k);
                produced += k;
            }
            if (r == Z_STREAM_END) break;
            if (r != Z_OK) {
                // Z_BUF_ERROR with nothing left to feed: the stream stops short.
                ok = false;
                break;
            }
            // Past the declared size everything is discarded: inflating the rest
            // of a stream that packs gigabytes into a few kilobytes only costs time.
            if (n > k) break;
        }
    }
    inflateEnd(&zs);
    return ok ? block.release() : nullptr;
}

}  // namespace

MemHandle InflateEntry(EntrySource& src, uint32_t storedSize, uint32_t size) {
    return Inflate(src, storedSize, size, 0);
}

void UnscrambleEntry(uint8_t* bytes, size_t count, int index) {
    if (!bytes) return;
    int r = index % 32;
    if (r < 0) r += 32;
    size_t done = 0;
    while (done < count) {
        for (int k = kScrambleStart[r]; k < 256 && done < count; ++k) bytes[done++] ^= kScrambleKey[k];
        r = (r + 1) % 32;
    }
}

MemHandle ReadEntryText(EntrySource& src, const YearHeader& h, int d) {
    if (d < 0 || d >= kYearSlots) return nullptr;
    if (!src.Seek(h.TextOffset[d])) return nullptr;
    MemHandle text = Inflate(src, h.TextStoredSize[d], uint32_t(std::min<size_t>(h.TextSize[d], kEntryTextLimit)), 1);
    if (!text) return nullptr;
    if (h.Flags & kScrambledTexts) {
        Locked<uint8_t> p(text);
        // Only the declared bytes were scrambled; the terminator stays zero.
        UnscrambleEntry(p.get(), std::min<size_t>(h.TextSize[d], MemSize(text) - 1), d);
    }
    return text;
}

bool IsUsablePackedDib(const uint8_t* data, size_t size) {
    if (!data || size < sizeof(BitmapInfoHeader)) return false;
    ByteReader r(data, size);
    uint32_t hdrSize = 0, compression = 0, clrUsed = 0;
    int32_t width = 0, height = 0;
    uint16_t planes = 0, bits = 0;
    r.u32(hdrSize);
    r.i32(width);
    r.i32(height);
    r.u16(planes);
    r.u16(bits);
    r.u32(compression);
    r.skip(12);
    r.u32(clrUsed);
    if (!r.ok() || hdrSize != 40 || width <= 0 || height <= 0 || compression != 0) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    size_t table = bits <= 8 ? (size_t(1) << bits) * 4 : 0;
    size_t stride = DibStride(width, bits), rows, need;
    if (!stride || !MulSize(stride, size_t(height), rows) || !AddSize(40 + table, rows, need)) return false;
    return need <= size;
}

namespace {

DibHandle ReadJpegFromMemory(const std::vector<uint8_t>& bytes) {
    // An anonymous file in memory, read through its descriptor's name: no folder of
    // anybody's gets a copy of the picture, and nothing is left when it closes.
    const int fd = ::memfd_create("quellary-picture", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    bool written = true;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            written = false;
            break;
        }
        done += size_t(w);
    }
    const std::string name = "/proc/self/fd/" + std::to_string(fd);
    DibHandle dib = written ? ReadImageFileAs(name.c_str(), "jpg") : nullptr;
    ::close(fd);
    return dib;
}

}  // namespace

DibHandle LoadYearPicture(EntrySource& src, const YearHeader& h, int p, uint8_t flags, const std::string&) {
    if (p < 0 || p >= kYearSlots || h.PictureOffset[p] == 0) return nullptr;
    if (h.PictureSize[p] > kDayPictureLimit) return nullptr;
    if (!src.Seek(h.PictureOffset[p])) return nullptr;
    if (flags & kJpegPictures) {
        uint32_t n = h.PictureSize[p];
        if (n == 0 || n > src.Remaining()) return nullptr;
        std::vector<uint8_t> bytes(n);
        if (src.Read(bytes.data(), n) != n) return nullptr;
        if (flags & kScrambledPictures) UnscrambleEntry(bytes.data(), n, p);
        return ReadJpegFromMemory(bytes);
    }
    Block dib(InflateEntry(src, h.PictureStoredSize[p], h.PictureSize[p]));
    if (!dib) return nullptr;
    Locked<uint8_t> bytes(dib.get());
    if (!bytes) return nullptr;
    if (flags & kScrambledPictures) UnscrambleEntry(bytes.get(), MemSize(dib.get()), p);
    if (!IsUsablePackedDib(bytes.get(), MemSize(dib.get()))) return nullptr;
    return dib.release();
}

std::string YearFileProblem(const std::string& path, int dayIndex) {
    struct stat st {};
    if (path.empty() || (::stat(path.c_str(), &st) != 0 && errno == ENOENT)) return {};
    // In the user's language and the program's code page, the path's name included.
    const std::string name = Utf8ToCp1252(path);
    auto say = [&name](const char* source, const std::string& why = {}) {
        std::string t = TranslateCp("DayData", source);
        std::string out;
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] == '%' && i + 1 < t.size() && (t[i + 1] == '1' || t[i + 1] == '2')) {
                out += t[++i] == '1' ? name : why;
            } else {
                out += t[i];
            }
        }
        return out;
    };
    if (::stat(path.c_str(), &st) != 0) return say(QT_TRANSLATE_NOOP("DayData", "The year file %1 cannot be read: %2."), std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return say(QT_TRANSLATE_NOOP("DayData", "The year file %1 cannot be read: it is not a regular file."));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return say(QT_TRANSLATE_NOOP("DayData", "The year file %1 cannot be read: %2."), std::strerror(errno));
    ::close(fd);
    YearFile file(path);
    YearHeader header;
    if (!file.IsOpen() || !ReadYearHeader(file, header))
        return say(QT_TRANSLATE_NOOP("DayData", "The year file %1 is damaged: it is shorter than its header."));
    if (Block text(ReadEntryText(file, header, dayIndex)); !text)
        return say(QT_TRANSLATE_NOOP("DayData", "The year file %1 is damaged: the day's entry cannot be read."));
    const int p = dayIndex >= 0 && dayIndex < kYearSlots ? header.DayPicture[dayIndex] : -1;
    if (p >= 0) {
        if (Block picture(LoadYearPicture(file, header, p, header.Flags, {})); !picture)
            return say(QT_TRANSLATE_NOOP("DayData", "The year file %1 is damaged: the day's picture cannot be read."));
    }
    return {};
}

int DayIndexOfDate(int month, int day) { return DayOfYear(0, month - 1, day); }

}  // namespace q
