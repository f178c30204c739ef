// zelmbmp32: Windows bitmaps (information headers of 40, 52, 56, 108 and 124
// bytes) and OS/2 bitmaps (12-byte core header). Reads 1, 4, 8, 16, 24 and 32 bits
// uncompressed, RLE8/RLE4, and 16/32 bits with bit-field masks; writes
// uncompressed files with a 40-byte header.
#include <algorithm>
#include <bit>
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

enum Compression : uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kJpeg = 4,
    kPng = 5,
    kAlphaBitFields = 6,
    kCmyk = 11,
    kCmykRle8 = 12,
    kCmykRle4 = 13,
};

struct BmpHeader {
    uint32_t dataOffset = 0;
    uint32_t headerSize = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    bool topDown = false;
    uint16_t bits = 0;
    uint32_t compression = 0;
    uint32_t masks[4] = {};  // red, green, blue, alpha of 16- and 32-bit pixels
    uint8_t palette[768] = {};
};

// A mask is one run of set bits.
bool Contiguous(uint32_t m) { return m && ((m >> std::countr_zero(m)) & ((m >> std::countr_zero(m)) + 1)) == 0; }

// Masks a pixel of `bits` can use: red, green and blue present, each one run of
// bits, alpha absent or one run, no two sharing a bit.
bool MasksFit(const uint32_t m[4], int bits) {
    const uint64_t room = (uint64_t(1) << bits) - 1;
    uint32_t seen = 0;
    for (int c = 0; c < 4; ++c) {
        if (m[c] == 0 && c == 3) continue;
        if (!Contiguous(m[c]) || m[c] > room || (m[c] & seen)) return false;
        seen |= m[c];
    }
    return true;
}

// Reads the file header, the information header, the masks and the palette;
// sets `error`. Kinds of bitmap that are valid but not read here (JPEG or PNG
// inside, CMYK, 2 and 64 bits, OS/2 2.x headers) are "unsupported", not corrupt.
bool ReadHeader(int fd, BmpHeader& h) {
    uint8_t fh[14];
    if (!FileReadExact(fd, fh, 14)) return error = kReadError, false;
    if (q::GetLE16(fh) != kBmpType) return error = kBadFile, false;
    h.dataOffset = q::GetLE32(fh + 10);
    uint8_t info[124];  // the information header, its size field first
    if (!FileReadExact(fd, info, 4)) return error = kReadError, false;
    h.headerSize = q::GetLE32(info);
    uint32_t entries = 0;
    int entrySize = 0;
    int64_t height = 0;
    const uint32_t size = h.headerSize;
    if (size == 12) {
        if (!FileReadExact(fd, info + 4, 8)) return error = kReadError, false;
        h.width = q::GetLE16(info + 4);
        height = q::GetLE16(info + 6);
        h.bits = q::GetLE16(info + 10);
        h.compression = kRgb;
        entries = h.bits <= 8 ? (1u << h.bits) : 0;
        entrySize = 3;
    } else if (size == 40 || size == 52 || size == 56 || size == 108 || size == 124) {
        if (!FileReadExact(fd, info + 4, size - 4)) return error = kReadError, false;
        int32_t w = q::GetLE32s(info + 4);
        height = q::GetLE32s(info + 8);
        if (w <= 0) return error = kBadFile, false;
        h.width = uint32_t(w);
        h.bits = q::GetLE16(info + 14);
        h.compression = q::GetLE32(info + 16);
        const uint32_t used = q::GetLE32(info + 32);
        entries = h.bits <= 8 ? (used ? used : (1u << h.bits)) : 0;
        entrySize = 4;
        if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
            // Masks follow a 40-byte header; the longer headers hold them (from 56
            // bytes on with alpha, which is only checked: the image has no alpha).
            const int count = h.compression == kAlphaBitFields || size >= 56 ? 4 : 3;
            if (size == 40 && !FileReadExact(fd, info + 40, size_t(4) * count)) return error = kReadError, false;
            const uint32_t have = size == 40 ? 40 + 4 * count : size;
            for (int c = 0; c < count; ++c)
                if (40 + 4 * uint32_t(c) < have) h.masks[c] = q::GetLE32(info + 40 + 4 * c);
        }
    } else if (size == 16 || size == 64) {
        return error = kUnsupported, false;
    } else {
        return error = kBadFile, false;
    }
    if (height < 0) {
        h.topDown = true;
        height = -height;
    }
    h.height = uint32_t(height);
    const uint32_t c = h.compression;
    if (c == kJpeg || c == kPng || c == kCmyk || c == kCmykRle8 || c == kCmykRle4 || h.bits == 2 || h.bits == 64)
        return error = kUnsupported, false;
    // Sizes travel as 16-bit values; depths other than these have no decoder.
    bool knownBits = h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 16 || h.bits == 24 || h.bits == 32;
    if (!knownBits || h.width == 0 || h.height == 0 || h.width > 0xFFFF || h.height > 0xFFFF)
        return error = kBadFile, false;
    const bool fields = c == kBitFields || c == kAlphaBitFields;
    if (c > kAlphaBitFields || (c == kRle8 && h.bits != 8) || (c == kRle4 && h.bits != 4) ||
        (fields && h.bits != 16 && h.bits != 32) || ((c == kRle8 || c == kRle4) && h.topDown))
        return error = kBadFile, false;
    if (c == kRgb && h.bits == 16) {
        const uint32_t m[4] = {0x7C00, 0x03E0, 0x001F, 0};
        std::copy(m, m + 4, h.masks);
    } else if (c == kRgb && h.bits == 32) {
        const uint32_t m[4] = {0xFF0000, 0xFF00, 0xFF, 0};
        std::copy(m, m + 4, h.masks);
    }
    if (fields && !MasksFit(h.masks, h.bits)) return error = kBadFile, false;
    // Only 256 entries fit; the reader seeks to the pixels, so extra ones are
    // skipped, as is the optional table of a file above 8 bits.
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

// One colour channel of a bit-field pixel widened to 0..255, rounding: a 5-bit
// 31 becomes 255, a 6-bit 32 becomes 130.
class Channel {
public:
    explicit Channel(uint32_t mask) : mask_(mask), shift_(std::countr_zero(mask)), max_(mask >> shift_) {
        if (max_ < (1u << 16))
            for (uint32_t v = 0; v <= max_; ++v) table_.push_back(Widen(v));
    }
    uint8_t operator()(uint32_t pixel) const {
        const uint32_t v = (pixel & mask_) >> shift_;
        return table_.empty() ? Widen(v) : table_[v];
    }

private:
    uint8_t Widen(uint32_t v) const { return uint8_t((uint64_t(v) * 255 + max_ / 2) / max_); }
    uint32_t mask_;
    int shift_;
    uint32_t max_;
    std::vector<uint8_t> table_;
};

struct BitFields {
    explicit BitFields(const uint32_t m[4])
        : red(m[0]), green(m[1]), blue(m[2]), plain(m[0] == 0xFF0000 && m[1] == 0xFF00 && m[2] == 0xFF) {}
    Channel red, green, blue;
    bool plain;  // 8 bits each where a 32-bit pixel keeps blue, green, red
};

// 16-bit pixels to blue, green, red through their masks (5-5-5 when the file
// has none). The alpha channel has no place in the image and is dropped.
void SwabHicolourLine(uint8_t* dst, const uint8_t* src, size_t count, const BitFields& f) {
    for (size_t i = 0; i < count; ++i) {
        const uint32_t v = q::GetLE16(src + 2 * i);
        dst[3 * i + 0] = f.blue(v);
        dst[3 * i + 1] = f.green(v);
        dst[3 * i + 2] = f.red(v);
    }
}

// 32-bit pixels alike; the common layout is the first three bytes of each.
void NarrowLine(uint8_t* dst, const uint8_t* src, size_t count, const BitFields& f) {
    if (f.plain) {
        for (size_t i = 0; i < count; ++i) std::memcpy(dst + 3 * i, src + 4 * i, 3);
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        const uint32_t v = q::GetLE32(src + 4 * i);
        dst[3 * i + 0] = f.blue(v);
        dst[3 * i + 1] = f.green(v);
        dst[3 * i + 2] = f.red(v);
    }
}

inline void PutNibble(uint8_t* row, size_t i, int v) {
    if (i & 1) row[i >> 1] = uint8_t((row[i >> 1] & 0xF0) | (v & 0x0F));
    else row[i >> 1] = uint8_t((row[i >> 1] & 0x0F) | ((v & 0x0F) << 4));
}

// A run-length stream (RLE8, or RLE4 when `four`) into the image, bottom row
// first, at the position the stream moves: runs and literals go right, an end
// of line starts the next row, a delta moves right and up. Pixels past the
// width are dropped. Ends at the last row, or at end of bitmap (the rows not
// reached stay 0; RLE4 only at the end of a full row). False with `error` set
// when the data end first or RLE4 ends inside a row.
template <bool four>
bool DecodeRle(int fd, const BmpHeader& h, uint8_t* rows, size_t stride) {
    const size_t width = h.width, height = h.height;
    size_t x = 0, y = 0;
    auto next = [&](int& b) { return (b = getbufferedbyte(fd)) >= 0; };
    for (;;) {
        int n, v;
        if (!next(n) || !next(v)) return error = kReadError, false;
        uint8_t* row = rows + y * stride;
        if (n > 0) {  // a run: RLE4 alternates the value's high and low nibbles
            if (!four && x < width) std::memset(row + x, v, std::min<size_t>(size_t(n), width - x));
            if (four)
                for (int k = 0; k < n && x + size_t(k) < width; ++k)
                    PutNibble(row, x + size_t(k), (k & 1) ? v : (v >> 4));
            x += size_t(n);
            continue;
        }
        if (v == 0 || (v == 1 && four)) {  // end of line; RLE4 ends its bitmap only with a full row
            if (v == 1 && x != width) return error = kReadError, false;
            x = 0;
            if (++y == height) return true;
            continue;
        }
        if (v == 1) return true;  // end of bitmap: the row so far stays
        if (v == 2) {
            int dx, dy;
            if (!next(dx) || !next(dy)) return error = kReadError, false;
            x += size_t(dx);
            y += size_t(dy);
            if (y >= height) return true;  // nothing further can land
            continue;
        }
        // A literal of v pixels, padded to a whole number of 16-bit words.
        const int bytes = four ? (v + 1) / 2 : v;
        for (int k = 0; !four && k < bytes;) {  // RLE8: straight from the buffer
            if (bytesleft == 0 && refillbuffer(fd) < 0) return error = kReadError, false;
            const size_t take = size_t(std::min(bytes - k, bytesleft));
            if (x < width) std::memcpy(row + x, bytebuffer + nextbyte, std::min(take, width - x));
            x += take;
            nextbyte += int(take);
            bytesleft -= int(take);
            k += int(take);
        }
        for (int k = 0; four && k < bytes; ++k) {
            int b;
            if (!next(b)) return error = kReadError, false;
            if (x < width) PutNibble(row, x, b >> 4);
            ++x;
            if (2 * k + 1 < v) {
                if (x < width) PutNibble(row, x, b);
                ++x;
            }
        }
        int pad;
        if ((bytes & 1) && !next(pad)) return error = kReadError, false;
    }
}

bool BMPgetrle8(int fd, const BmpHeader& h, uint8_t* rows, size_t stride) { return DecodeRle<false>(fd, h, rows, stride); }
bool BMPgetrle4(int fd, const BmpHeader& h, uint8_t* rows, size_t stride) { return DecodeRle<true>(fd, h, rows, stride); }

// Decodes the pixel data into the locked image; sets `error` on failure.
bool ReadPixels(int fd, const BmpHeader& h, BitmapInfoHeader* bi) {
    uint8_t* rows = DibRows(bi);
    const size_t stride = DibStride(h.width, bi->biBitCount);
    const size_t height = h.height;
    if (FileSeek(fd, h.dataOffset, SEEK_SET) < 0) return error = kReadError, false;
    if (h.compression == kRle8 || h.compression == kRle4) {
        resetbuffer();
        return h.compression == kRle8 ? BMPgetrle8(fd, h, rows, stride) : BMPgetrle4(fd, h, rows, stride);
    }
    // File row y (from the first stored) lands in image row `rowOf(y)`.
    auto rowOf = [&](size_t y) { return rows + (h.topDown ? height - 1 - y : y) * stride; };
    const size_t fileRow = DibStride(h.width, h.bits);
    if (h.bits != 16 && h.bits != 32) {
        // The file's rows are the image's rows: they are read straight into place.
        const ptrdiff_t step = h.topDown ? -ptrdiff_t(stride) : ptrdiff_t(stride);
        if (!FileReadRows(fd, rowOf(0), step, height, stride)) return error = kReadError, false;
        return true;
    }
    // Widen a batch of rows at a time.
    const BitFields fields(h.masks);
    const size_t batch = std::max<size_t>(1, (size_t(256) << 10) / fileRow);
    std::vector<uint8_t> buf;
    if (!TryResize(buf, std::min(batch, height) * fileRow)) return error = kMemoryError, false;
    for (size_t y = 0; y < height;) {
        size_t n = std::min(batch, height - y);
        if (!FileReadExact(fd, buf.data(), n * fileRow)) return error = kReadError, false;
        for (size_t k = 0; k < n; ++k, ++y) {
            if (h.bits == 16) SwabHicolourLine(rowOf(y), buf.data() + k * fileRow, h.width, fields);
            else NarrowLine(rowOf(y), buf.data() + k * fileRow, h.width, fields);
        }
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
    const bool rle = h.compression == kRle8 || h.compression == kRle4;
    if (!rle) {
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
