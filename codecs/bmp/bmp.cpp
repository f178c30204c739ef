// zelmbmp32: Windows (40-byte header) and OS/2 (12-byte core header) bitmaps.
// Reads 1, 4, 8, 16, 24 and 32 bits uncompressed and RLE8/RLE4; writes
// uncompressed files.
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <vector>

#include "codecs/common/codec.h"
#include "codecs/common/codec_exports.h"
#include "platform/bytes.h"
#include "platform/memblock.h"

CODEC_DECLARE_EXPORTS(BMP)

using namespace codec;

namespace {

constexpr uint16_t kBmpType = 0x4D42;  // "BM"
// A run-length file can claim far more pixels than it holds; past this many
// decoded bytes per byte of file (plus a margin) we refuse to allocate.
constexpr uint64_t kRleExpansion = 256;
constexpr uint64_t kRleMargin = uint64_t(64) << 20;

struct BmpHeader {
    uint32_t dataOffset = 0;
    uint32_t headerSize = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    bool topDown = false;
    uint16_t bits = 0;
    uint32_t compression = 0;
    uint8_t palette[768] = {};
};

// Reads the file header, the information header and the palette; sets `error`.
bool ReadHeader(int fd, BmpHeader& h) {
    uint8_t fh[18];
    if (!FileReadExact(fd, fh, 14)) return error = kReadError, false;
    if (q::GetLE16(fh) != kBmpType) return error = kBadFile, false;
    h.dataOffset = q::GetLE32(fh + 10);
    if (!FileReadExact(fd, fh + 14, 4)) return error = kReadError, false;
    h.headerSize = q::GetLE32(fh + 14);
    uint32_t entries = 0;
    int entrySize = 0;
    int64_t height = 0;
    if (h.headerSize == 12) {
        uint8_t core[8];
        if (!FileReadExact(fd, core, 8)) return error = kReadError, false;
        h.width = q::GetLE16(core);
        height = q::GetLE16(core + 2);
        h.bits = q::GetLE16(core + 6);
        h.compression = 0;
        entries = h.bits <= 8 ? (1u << h.bits) : 0;
        entrySize = 3;
    } else if (h.headerSize == 40) {
        uint8_t info[36];
        if (!FileReadExact(fd, info, 36)) return error = kReadError, false;
        int32_t w = q::GetLE32s(info);
        height = q::GetLE32s(info + 4);
        if (w <= 0) return error = kBadFile, false;
        h.width = uint32_t(w);
        h.bits = q::GetLE16(info + 10);
        h.compression = q::GetLE32(info + 12);
        uint32_t used = q::GetLE32(info + 28);
        entries = h.bits <= 8 ? (used ? used : (1u << h.bits)) : 0;
        entrySize = 4;
    } else {
        return error = kBadFile, false;
    }
    if (height < 0) {
        h.topDown = true;
        height = -height;
    }
    h.height = uint32_t(height);
    // Sizes travel as 16-bit values; depths other than these have no decoder.
    bool knownBits = h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 16 || h.bits == 24 || h.bits == 32;
    if (!knownBits || h.width == 0 || h.height == 0 || h.width > 0xFFFF || h.height > 0xFFFF)
        return error = kBadFile, false;
    if (h.compression > 2 || (h.compression == 1 && h.bits != 8) || (h.compression == 2 && h.bits != 4) ||
        (h.compression && h.topDown))
        return error = kBadFile, false;
    // Only 256 entries fit; the reader seeks to the pixels, so extra ones are skipped.
    uint32_t keep = std::min<uint32_t>(entries, 256);
    uint8_t raw[1024];
    if (keep && !FileReadExact(fd, raw, size_t(keep) * entrySize)) return error = kReadError, false;
    for (uint32_t i = 0; i < keep; ++i) {
        const uint8_t* e = raw + size_t(i) * entrySize;
        h.palette[3 * i + 0] = e[2];
        h.palette[3 * i + 1] = e[1];
        h.palette[3 * i + 2] = e[0];
    }
    return true;
}

// One step of a run-length stream: a run of `count` pixels of `value`, a
// literal of `count` pixels (the caller reads them), an end of line or of the
// bitmap, or kEnd when the data ends first. A delta would move the position;
// here it is read and dropped.
enum class Rle { kRun, kLiteral, kEndOfLine, kEndOfBitmap, kEnd };

inline Rle NextRle(int fd, int& count, int& value) {
    for (;;) {
        int n = getbufferedbyte(fd);
        if (n < 0) return Rle::kEnd;
        int v = getbufferedbyte(fd);
        if (v < 0) return Rle::kEnd;
        if (n > 0) {
            count = n;
            value = v;
            return Rle::kRun;
        }
        if (v == 0) return Rle::kEndOfLine;
        if (v == 1) return Rle::kEndOfBitmap;
        if (v == 2) {
            if (getbufferedbyte(fd) < 0 || getbufferedbyte(fd) < 0) return Rle::kEnd;
            continue;
        }
        count = v;
        return Rle::kLiteral;
    }
}

// One RLE8 row into `row` of `length` bytes: 1 end of line, -1 end of bitmap,
// 0 when the data ends first.
int BMPgetrle8(uint8_t* row, int fd, size_t length) {
    std::memset(row, 0, length);
    size_t i = 0;
    for (int n = 0, v = 0;;) {
        switch (NextRle(fd, n, v)) {
            case Rle::kEnd: return 0;
            case Rle::kEndOfLine: return 1;
            case Rle::kEndOfBitmap: return -1;
            case Rle::kRun:
                if (i < length) std::memset(row + i, v, std::min<size_t>(size_t(n), length - i));
                i += size_t(n);
                break;
            case Rle::kLiteral:
                for (int left = n; left > 0;) {
                    if (bytesleft == 0 && refillbuffer(fd) < 0) return 0;
                    int take = std::min(left, bytesleft);
                    if (i < length)
                        std::memcpy(row + i, bytebuffer + nextbyte, std::min<size_t>(size_t(take), length - i));
                    i += size_t(take);
                    nextbyte += take;
                    bytesleft -= take;
                    left -= take;
                }
                if ((n & 1) && getbufferedbyte(fd) < 0) return 0;
                break;
        }
    }
}

inline void PutNibble(uint8_t* row, size_t i, int v) {
    if (i & 1) row[i >> 1] = uint8_t((row[i >> 1] & 0xF0) | (v & 0x0F));
    else row[i >> 1] = uint8_t((row[i >> 1] & 0x0F) | ((v & 0x0F) << 4));
}

// One RLE4 row of `pixels` pixels: 1 at end of line (or at end of bitmap with
// the row exactly full), 0 otherwise.
int BMPgetrle4(uint8_t* row, int fd, size_t pixels) {
    std::memset(row, 0, (pixels + 1) / 2);
    size_t i = 0;
    for (int n = 0, v = 0;;) {
        switch (NextRle(fd, n, v)) {
            case Rle::kEnd: return 0;
            case Rle::kEndOfLine: return 1;
            case Rle::kEndOfBitmap: return i == pixels ? 1 : 0;
            case Rle::kRun:
                for (int k = 0; k < n; ++k, ++i)
                    if (i < pixels) PutNibble(row, i, (k & 1) ? v : (v >> 4));
                break;
            case Rle::kLiteral: {
                // n pixels in (n + 1) / 2 bytes; an odd count leaves the last low nibble unused.
                int bytes = (n + 1) / 2;
                for (int k = 0; k < bytes; ++k) {
                    int b = getbufferedbyte(fd);
                    if (b < 0) return 0;
                    if (i < pixels) PutNibble(row, i, b >> 4);
                    ++i;
                    if (2 * k + 1 < n) {
                        if (i < pixels) PutNibble(row, i, b);
                        ++i;
                    }
                }
                if ((bytes & 1) && getbufferedbyte(fd) < 0) return 0;
                break;
            }
        }
    }
}

// 16-bit 5-5-5 pixels (blue in bits 0-4, as Windows writes them) to blue, green, red.
void SwabHicolourLine(uint8_t* dst, const uint8_t* src, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        uint16_t v = q::GetLE16(src + 2 * i);
        dst[3 * i + 0] = uint8_t((v & 0x1F) * 8);
        dst[3 * i + 1] = uint8_t(((v >> 5) & 0x1F) * 8);
        dst[3 * i + 2] = uint8_t(((v >> 10) & 0x1F) * 8);
    }
}

// 32-bit pixels: the first three bytes (blue, green, red) of each.
void NarrowLine(uint8_t* dst, const uint8_t* src, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        dst[3 * i + 0] = src[4 * i + 0];
        dst[3 * i + 1] = src[4 * i + 1];
        dst[3 * i + 2] = src[4 * i + 2];
    }
}

void FlipRows(uint8_t* rows, size_t stride, size_t height) {
    std::vector<uint8_t> tmp(stride);
    for (size_t a = 0, b = height - 1; a < b; ++a, --b) {
        std::memcpy(tmp.data(), rows + a * stride, stride);
        std::memcpy(rows + a * stride, rows + b * stride, stride);
        std::memcpy(rows + b * stride, tmp.data(), stride);
    }
}

// Decodes the pixel data into the locked image; sets `error` on failure.
bool ReadPixels(int fd, const BmpHeader& h, BitmapInfoHeader* bi) {
    uint8_t* rows = DibRows(bi);
    const size_t stride = DibStride(h.width, bi->biBitCount);
    const size_t height = h.height;
    if (FileSeek(fd, h.dataOffset, SEEK_SET) < 0) return error = kReadError, false;
    if (h.compression == 0) {
        const size_t fileRow = DibStride(h.width, h.bits);
        if (h.bits != 16 && h.bits != 32) {
            // The file's rows are the image's rows: one read puts them in place.
            if (!FileReadExact(fd, rows, stride * height)) return error = kReadError, false;
        } else {
            // Widen a batch of rows at a time.
            const size_t batch = std::max<size_t>(1, (size_t(256) << 10) / fileRow);
            std::vector<uint8_t> buf;
            if (!TryResize(buf, std::min(batch, height) * fileRow)) return error = kMemoryError, false;
            for (size_t y = 0; y < height;) {
                size_t n = std::min(batch, height - y);
                if (!FileReadExact(fd, buf.data(), n * fileRow)) return error = kReadError, false;
                for (size_t k = 0; k < n; ++k, ++y) {
                    if (h.bits == 16) SwabHicolourLine(rows + y * stride, buf.data() + k * fileRow, h.width);
                    else NarrowLine(rows + y * stride, buf.data() + k * fileRow, h.width);
                }
            }
        }
        if (h.topDown) FlipRows(rows, stride, height);
        return true;
    }
    resetbuffer();
    std::vector<uint8_t> row(stride + 1024);
    for (size_t y = 0; y < height; ++y) {
        int r = h.compression == 1 ? BMPgetrle8(row.data(), fd, stride) : BMPgetrle4(row.data(), fd, h.width);
        if (r == 0) return error = kReadError, false;
        if (r == -1) break;  // the rest of the image stays index 0
        std::memcpy(rows + y * stride, row.data(), stride);
    }
    return true;
}

// Information and reading in one: with `pixels` false it stops at the header.
MemHandle ReadBmp(const char* path, bool pixels) {
    int fd = FileOpen(path);
    if (fd < 0) return error = kOpenError, nullptr;
    BmpHeader h;
    if (!ReadHeader(fd, h)) {
        FileClose(fd);
        return nullptr;
    }
    uint16_t bits = h.bits > 8 ? 24 : h.bits;
    if (!pixels) {
        FileClose(fd);
        return InformationDib(uint16_t(h.width), uint16_t(h.height), h.palette, bits);
    }
    // Refuse to allocate for pixels the file cannot hold.
    uint64_t image = uint64_t(DibStride(h.width, bits)) * h.height;
    int64_t fileSize = FileSize(fd);
    if (h.compression == 0) {
        uint64_t need = uint64_t(DibStride(h.width, h.bits)) * h.height + h.dataOffset;
        if (fileSize >= 0 && need > uint64_t(fileSize)) {
            FileClose(fd);
            return error = kReadError, nullptr;
        }
    } else if (fileSize >= 0 && image > uint64_t(fileSize) * kRleExpansion + kRleMargin) {
        FileClose(fd);
        return error = kMemoryError, nullptr;
    }
    NewDib dib(uint16_t(h.width), uint16_t(h.height), h.palette, bits);
    if (!dib.header()) {
        FileClose(fd);
        return error = kMemoryError, nullptr;
    }
    bool ok = ReadPixels(fd, h, dib.header());
    FileClose(fd);
    return ok ? dib.Finish() : nullptr;
}

// The file header, the information header and the table, then the rows as they stand.
uint16_t WriteBmp(const DibImage& img, int fd) {
    const BitmapInfoHeader* bi = img.header;
    const size_t table = img.bits <= 8 ? 4 * (size_t(1) << img.bits) : 0;
    const size_t image = img.stride * img.height;
    const size_t offset = 14 + 40 + table;
    uint64_t fileSize = uint64_t(offset) + image;
    if (fileSize > 0xFFFFFFFFu) return kBadFile;
    std::vector<uint8_t> head(offset);
    q::PutLE16(head.data(), kBmpType);
    q::PutLE32(head.data() + 2, uint32_t(fileSize));
    q::PutLE32(head.data() + 10, uint32_t(offset));
    std::memcpy(head.data() + 14, bi, 40);
    std::memcpy(head.data() + 54, reinterpret_cast<const uint8_t*>(bi) + bi->biSize, table);
    if (!FileWriteExact(fd, head.data(), head.size())) return kWriteError;
    if (!FileWriteExact(fd, img.rows, image)) return kWriteError;
    return kNoError;
}

}  // namespace

CODEC_DEFINE_EXPORTS(BMP, ReadBmp, WriteWith<WriteBmp>)
