#include "codecs/common/codec.h"

// Marks the error texts for the program's translations; the program translates them
// where it shows them, the codec libraries stay free of the hook.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <utility>

#include "platform/memblock.h"

namespace codec {

uint16_t error = kNoError;

const uint8_t masktable[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
const uint8_t bittable[8] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};

uint8_t bytebuffer[kByteBufferSize];
int bytesleft = 0;
int nextbyte = 0;

namespace {

const uint8_t kMonoPalette[6] = {0, 0, 0, 255, 255, 255};
uint8_t orthoPalette[768];

DibHandle MakeDib(uint16_t width, uint16_t depth, const uint8_t* rgb, uint16_t bits, bool withRows) {
    bits = AdjustDIBits(bits);
    uint32_t colours = bits <= 8 ? (1u << bits) : 0;
    size_t stride = DibStride(width, bits);
    size_t image = withRows ? size_t(depth) * stride : 0;
    MemHandle h = MemAlloc(40 + 4 * size_t(colours) + image);
    if (!h) return nullptr;
    auto* bi = static_cast<BitmapInfoHeader*>(MemLock(h));
    if (!bi) {
        MemFree(h);
        return nullptr;
    }
    bi->biSize = 40;
    bi->biWidth = width;
    bi->biHeight = depth;
    bi->biPlanes = 1;
    bi->biBitCount = bits;
    bi->biCompression = 0;
    bi->biSizeImage = uint32_t(image);
    bi->biXPelsPerMeter = 0;
    bi->biYPelsPerMeter = 0;
    bi->biClrUsed = colours;
    bi->biClrImportant = colours;
    if (rgb) {
        uint8_t* table = reinterpret_cast<uint8_t*>(bi) + 40;
        for (uint32_t i = 0; i < colours; ++i) {
            table[4 * i + 0] = rgb[3 * i + 2];
            table[4 * i + 1] = rgb[3 * i + 1];
            table[4 * i + 2] = rgb[3 * i + 0];
            table[4 * i + 3] = 0;
        }
    }
    MemUnlock(h);
    return h;
}

}  // namespace

uint16_t AdjustDIBits(uint16_t bits) {
    if (bits == 1) return 1;
    if (bits >= 2 && bits <= 4) return 4;
    if (bits >= 5 && bits <= 8) return 8;
    return 24;
}

DibHandle CreateDib(uint16_t width, uint16_t depth, const uint8_t* rgbPalette, uint16_t bits) {
    return MakeDib(width, depth, rgbPalette, bits, true);
}

DibHandle CreateDibHeader(uint16_t width, uint16_t depth, const uint8_t* rgbPalette, uint16_t bits) {
    return MakeDib(width, depth, rgbPalette, bits, false);
}

DibHandle InformationDib(uint16_t width, uint16_t depth, const uint8_t* rgbPalette, uint16_t bits) {
    DibHandle info = CreateDibHeader(width, depth, rgbPalette, bits);
    error = info ? kNoError : kMemoryError;
    return info;
}

BitmapInfoHeader* CreateLockedDib(DibHandle& dib, uint16_t width, uint16_t depth, const uint8_t* rgbPalette,
                                  uint16_t bits) {
    dib = CreateDib(width, depth, rgbPalette, bits);
    auto* header = dib ? static_cast<BitmapInfoHeader*>(MemLock(dib)) : nullptr;
    if (!header) dib = MemFree(dib);
    return header;
}

DibHandle HandOverDib(DibHandle& dib) {
    MemUnlock(dib);
    error = kNoError;
    return std::exchange(dib, nullptr);
}

NewDib::NewDib(uint16_t width, uint16_t depth, const uint8_t* rgbPalette, uint16_t bits)
    : header_(CreateLockedDib(dib_, width, depth, rgbPalette, bits)) {
    if (!header_) return;
    rows_ = DibRows(header_);
    stride_ = DibStride(header_->biWidth, header_->biBitCount);
}

NewDib::~NewDib() {
    if (dib_) {
        MemUnlock(dib_);
        MemFree(dib_);
    }
}

bool TryResize(std::vector<uint8_t>& v, size_t n) {
    try {
        v.resize(n);
        return true;
    } catch (...) {
        return false;
    }
}

uint8_t* DibRows(BitmapInfoHeader* dib) {
    return reinterpret_cast<uint8_t*>(dib) + dib->biSize + 4 * size_t(dib->biClrUsed);
}
const uint8_t* DibRows(const BitmapInfoHeader* dib) {
    return reinterpret_cast<const uint8_t*>(dib) + dib->biSize + 4 * size_t(dib->biClrUsed);
}

int GetDibPalette(const BitmapInfoHeader* dib, uint8_t* rgbOut) {
    if (dib->biBitCount > 8) return 0;
    int n = 1 << dib->biBitCount;
    if (n > 256) n = 256;
    const uint8_t* table = reinterpret_cast<const uint8_t*>(dib) + 40;
    for (int i = 0; i < n; ++i) {
        rgbOut[3 * i + 0] = table[4 * i + 2];
        rgbOut[3 * i + 1] = table[4 * i + 1];
        rgbOut[3 * i + 2] = table[4 * i + 0];
    }
    return n;
}

int PutDibPalette(BitmapInfoHeader* dib, const uint8_t* rgbIn) {
    if (dib->biBitCount > 8) return 0;
    int n = 1 << dib->biBitCount;
    uint8_t* table = reinterpret_cast<uint8_t*>(dib) + 40;
    for (int i = 0; i < n; ++i) {
        table[4 * i + 0] = rgbIn[3 * i + 2];
        table[4 * i + 1] = rgbIn[3 * i + 1];
        table[4 * i + 2] = rgbIn[3 * i + 0];
    }
    return n;
}

const uint8_t* GetMonoPalette(uint8_t* rgbOut) {
    if (rgbOut) std::memcpy(rgbOut, kMonoPalette, sizeof kMonoPalette);
    return kMonoPalette;
}

uint8_t* GetGreyPalette(uint8_t* rgbOut) {
    for (int i = 0; i < 256; ++i) rgbOut[3 * i] = rgbOut[3 * i + 1] = rgbOut[3 * i + 2] = uint8_t(i);
    return rgbOut;
}

const uint8_t* GetOrthoPalette(uint8_t* rgbOut) {
    static const uint8_t kLevels8[8] = {32, 64, 96, 128, 160, 192, 224, 255};
    static const uint8_t kLevels4[4] = {64, 128, 192, 255};
    for (int r = 0; r < 8; ++r)
        for (int g = 0; g < 8; ++g)
            for (int b = 0; b < 4; ++b) {
                uint8_t* e = orthoPalette + 3 * (r * 32 + g * 4 + b);
                e[0] = kLevels8[r];
                e[1] = kLevels8[g];
                e[2] = kLevels4[b];
            }
    if (rgbOut) std::memcpy(rgbOut, orthoPalette, sizeof orthoPalette);
    return orthoPalette;
}

const char* GetErrorText(int code) {
    static const char* const kTexts[] = {
        QT_TRANSLATE_NOOP("Codecs", "No error"),
        QT_TRANSLATE_NOOP("Codecs", "Error opening the file"),
        QT_TRANSLATE_NOOP("Codecs", "Corrupted or badly formed file"),
        QT_TRANSLATE_NOOP("Codecs", "Error reading the file"),
        QT_TRANSLATE_NOOP("Codecs", "Error allocating memory"),
        QT_TRANSLATE_NOOP("Codecs", "Unsupported function"),
        QT_TRANSLATE_NOOP("Codecs", "Error creating the file"),
        QT_TRANSLATE_NOOP("Codecs", "Error writing the file"),
        QT_TRANSLATE_NOOP("Codecs", "Too many bits for the destination"),
    };
    if (code >= 0 && code < int(sizeof kTexts / sizeof kTexts[0])) return kTexts[code];
    return QT_TRANSLATE_NOOP("Codecs", "Unknown error -- please report it");
}

bool DibIsWellFormed(const BitmapInfoHeader* dib, size_t blockSize) {
    if (!dib || blockSize < 40) return false;
    int bits = dib->biBitCount;
    if (dib->biSize != 40 || dib->biCompression != 0) return false;
    if (!(bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32)) return false;
    if (dib->biWidth <= 0 || dib->biHeight <= 0 || dib->biWidth > 0xFFFF || dib->biHeight > 0xFFFF) return false;
    if (dib->biClrUsed > 256) return false;
    size_t table = bits <= 8 ? (size_t(4) << bits) : 0;
    size_t rowsAt = 40 + 4 * size_t(dib->biClrUsed);
    size_t image = DibStride(dib->biWidth, bits) * size_t(dib->biHeight);
    return 40 + table <= blockSize && rowsAt + image <= blockSize;
}

bool PlausibleImage(uint64_t imageBytes, int64_t fileSize, uint64_t ratio) {
    if (fileSize < 0) return true;
    return imageBytes <= uint64_t(fileSize) * ratio + (uint64_t(64) << 20);
}

int DeleteFileA(const char* path) {
    if (!path) return -1;
    char name[260];
    // Never remove a truncated name: that would be some other file.
    if (std::strlen(path) >= sizeof name) return std::remove(path);
    std::memcpy(name, path, std::strlen(path) + 1);
    return std::remove(name);
}

int FileOpen(const char* path) {
    if (!path) return -1;
    // Non-blocking, so a named pipe or a device cannot hold the open; anything
    // but a regular file is refused before a byte is read.
    int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat st {};
    int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

long FileRead(int fd, void* buf, size_t n) {
    size_t got = 0;
    auto* p = static_cast<uint8_t*>(buf);
    while (got < n) {
        ssize_t r = ::read(fd, p + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return got ? long(got) : -1;
        if (r == 0) break;
        got += size_t(r);
    }
    return long(got);
}

bool FileReadExact(int fd, void* buf, size_t n) { return FileRead(fd, buf, n) == long(n); }

namespace {
// preadv until all of `iov` is filled; false on an error or the end of the file.
bool PreadAll(int fd, iovec* iov, int n, int64_t offset) {
    while (n > 0) {
        ssize_t r = ::preadv(fd, iov, n, off_t(offset));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        offset += r;
        // A short read: step over the rows it filled and into the one it cut.
        for (size_t got = size_t(r); got > 0;) {
            const size_t take = std::min(got, iov->iov_len);
            iov->iov_base = static_cast<uint8_t*>(iov->iov_base) + take;
            iov->iov_len -= take;
            got -= take;
            if (iov->iov_len == 0) ++iov, --n;
        }
    }
    return true;
}
}  // namespace

bool FileReadRows(int fd, uint8_t* first, ptrdiff_t step, size_t count, size_t rowBytes) {
    if (step == ptrdiff_t(rowBytes)) return FileReadExact(fd, first, count * rowBytes);
    const int64_t base = FileSeek(fd, 0, SEEK_CUR);
    if (base < 0) return false;
    // Chunks of about 2 MB, taken so that memory fills from low addresses up
    // (with the rows of a bottom-up image stored top first, from the file's end):
    // fresh pages are then met in order, which keeps the copy as fast as one read.
    constexpr size_t kMaxRows = 1024;  // IOV_MAX on Linux
    const size_t chunk = std::clamp<size_t>((size_t(2) << 20) / rowBytes, 1, kMaxRows);
    iovec iov[kMaxRows];
    for (size_t done = 0; done < count;) {
        const size_t n = std::min(chunk, count - done);
        const size_t at = step > 0 ? done : count - done - n;  // first file row of the chunk
        for (size_t k = 0; k < n; ++k) iov[k] = {first + ptrdiff_t(at + k) * step, rowBytes};
        if (!PreadAll(fd, iov, int(n), base + int64_t(at * rowBytes))) return false;
        done += n;
    }
    return FileSeek(fd, base + int64_t(count * rowBytes), SEEK_SET) >= 0;
}

bool FileWriteExact(int fd, const void* buf, size_t n) {
    size_t put = 0;
    auto* p = static_cast<const uint8_t*>(buf);
    while (put < n) {
        ssize_t w = ::write(fd, p + put, n - put);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        put += size_t(w);
    }
    return true;
}

int64_t FileSeek(int fd, int64_t offset, int whence) { return ::lseek(fd, off_t(offset), whence); }

bool BlockReader::Read(void* dst, size_t n) {
    auto* out = static_cast<uint8_t*>(dst);
    while (n > 0) {
        if (at_ == end_) {
            if (n >= kBlockSize) return FileReadExact(fd_, out, n);
            if (block_.empty() && !TryResize(block_, kBlockSize)) return false;
            long got = FileRead(fd_, block_.data(), kBlockSize);
            if (got <= 0) return false;
            at_ = 0;
            end_ = size_t(got);
        }
        const size_t take = std::min(n, end_ - at_);
        std::memcpy(out, block_.data() + at_, take);
        at_ += take;
        out += take;
        n -= take;
    }
    return true;
}

int64_t FileSize(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return -1;
    return st.st_size;
}

void FileClose(int fd) {
    if (fd >= 0) ::close(fd);
}

bool FileCreate(OutputFile& out, const char* path) {
    out.fd = -1;
    out.temp[0] = out.target[0] = '\0';
    if (!path || !*path || std::strlen(path) + 32 >= sizeof out.temp) return false;
    // Only a file is replaced: a folder (or device) of that name cannot be created.
    struct stat st {};
    if (::stat(path, &st) == 0 && !S_ISREG(st.st_mode)) return false;
    std::snprintf(out.target, sizeof out.target, "%s", path);
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::snprintf(out.temp, sizeof out.temp, "%s.part%ld-%u", path, long(::getpid()), counter++);
        int fd = ::open(out.temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            out.fd = fd;
            return true;
        }
        if (errno != EEXIST) break;
    }
    out.temp[0] = '\0';
    return false;
}

bool FileCommit(OutputFile& out) {
    if (out.fd < 0) return false;
    // The new file keeps the permissions of the one it replaces, and is on the disk
    // before it takes that one's place.
    struct stat st {};
    if (::stat(out.target, &st) == 0) ::fchmod(out.fd, st.st_mode & 07777);
    bool ok = ::fsync(out.fd) == 0;
    ok = ::close(out.fd) == 0 && ok;
    out.fd = -1;
    if (ok) ok = ::rename(out.temp, out.target) == 0;
    if (!ok) ::unlink(out.temp);
    out.temp[0] = '\0';
    return ok;
}

void FileAbandon(OutputFile& out) {
    if (out.fd >= 0) ::close(out.fd);
    out.fd = -1;
    if (out.temp[0]) DeleteFileA(out.temp);
    out.temp[0] = '\0';
}

DibImage::DibImage(const BitmapInfoHeader* dib)
    : header(dib),
      bits(dib->biBitCount),
      width(size_t(dib->biWidth)),
      height(size_t(dib->biHeight)),
      stride(DibStride(dib->biWidth, dib->biBitCount)),
      rows(DibRows(dib)),
      colours(0) {
    colours = GetDibPalette(dib, palette);  // after `palette` is zeroed
}

uint16_t WriteDibFile(const char* path, DibHandle dib, DibWriter body) {
    OutputFile out;
    if (!FileCreate(out, path)) return error = kCreateError, 0;
    auto* bi = static_cast<const BitmapInfoHeader*>(MemLock(dib));
    // The block must hold what its header says it holds.
    uint16_t code = kMemoryError;
    if (bi) code = DibIsWellFormed(bi, MemSize(dib)) ? body(DibImage(bi), out.fd) : uint16_t(kBadFile);
    if (bi) MemUnlock(dib);
    if (code != kNoError) {
        FileAbandon(out);
        return error = code, 0;
    }
    if (!FileCommit(out)) return error = kWriteError, 0;
    error = kNoError;
    return 1;
}

int getbyte(int fd) {
    uint8_t b;
    for (;;) {
        ssize_t r = ::read(fd, &b, 1);
        if (r < 0 && errno == EINTR) continue;
        return r == 1 ? b : -1;
    }
}

void resetbuffer() {
    bytesleft = 0;
    nextbyte = 0;
}

int refillbuffer(int fd) {
    long n = FileRead(fd, bytebuffer, kByteBufferSize);
    if (n <= 0) return -1;
    bytesleft = int(n);
    nextbyte = 0;
    return 0;
}

int putbyte(int value, int fd) {
    uint8_t b = uint8_t(value);
    return FileWriteExact(fd, &b, 1) ? (value & 0xFF) : -1;
}

int putbufferedbyte(int value, int fd) {
    if (value == -1 || value == 0xFFFF) {
        if (bytesleft > 0 && !FileWriteExact(fd, bytebuffer, size_t(bytesleft))) return -1;
        bytesleft = 0;
        return 0;  // a flush that worked must not look like a failure
    }
    if (bytesleft >= kByteBufferSize) {
        if (!FileWriteExact(fd, bytebuffer, kByteBufferSize)) return -1;
        bytesleft = 0;
    }
    bytebuffer[bytesleft++] = uint8_t(value);
    return value;
}

}  // namespace codec
