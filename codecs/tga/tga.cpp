// zelmtga32: Truevision TGA files. Reads colour-mapped, true-colour and grey
// images (types 1, 2, 3 and their run-length forms 9, 10, 11) of 1, 8, 15, 16, 24
// and 32 bits in either vertical and horizontal order (16-bit grey is grey plus
// alpha, read as grey); writes uncompressed 1-, 8- (colour-mapped) and 24-bit files.
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <vector>

#include "codecs/common/codec.h"
#include "codecs/common/codec_exports.h"
#include "platform/bytes.h"
#include "platform/memblock.h"

CODEC_DECLARE_EXPORTS(TGA)

using namespace codec;

namespace {

constexpr size_t kHeadSize = 18;
constexpr uint8_t kTopFirst = 0x20;    // descriptor bit 5: the first stored row is the top row
constexpr uint8_t kRightToLeft = 0x10;  // descriptor bit 4

// A 5-bit channel widened to 8 bits (i * 255 / 31, rounded).
const uint8_t expandbits[32] = {0,   8,   16,  24,  32,  41,  49,  57,  65,  74,  82,  90,  98,  106, 115, 123,
                                131, 139, 148, 156, 164, 172, 180, 189, 197, 205, 213, 222, 230, 238, 246, 255};

struct TGAHEAD {
    uint8_t idLength;
    uint8_t colourMapType;
    uint8_t imageType;
    uint16_t firstEntry;
    uint16_t mapLength;
    uint8_t entrySize;
    uint16_t xOrigin;
    uint16_t yOrigin;
    uint16_t width;
    uint16_t height;
    uint8_t depth;
    uint8_t descriptor;
};

bool Compressed(const TGAHEAD& h) { return h.imageType >= 9; }
// Types 3 and 11 at 16 bits: a grey byte and an alpha byte a pixel, as GIMP and
// Pillow write grey images with transparency.
bool GreyAlpha(const TGAHEAD& h) { return (h.imageType == 3 || h.imageType == 11) && h.depth == 16; }
uint16_t ImageDepth(const TGAHEAD& h) { return h.depth <= 8 || GreyAlpha(h) ? std::min<uint16_t>(h.depth, 8) : 24; }
// Bytes a pixel (or, at 1 bit, a byte of eight pixels) takes in the file.
size_t UnitBytes(const TGAHEAD& h) { return h.depth == 1 ? 1 : (h.depth + 7) / 8; }
// Units of one scan line.
size_t RowUnits(const TGAHEAD& h) { return h.depth == 1 ? (size_t(h.width) + 7) / 8 : h.width; }

// n bytes from the shared buffer; large reads go straight to the file once the
// buffer is empty.
bool ReadBuffered(int fd, uint8_t* dst, size_t n) {
    while (n > 0) {
        if (bytesleft == 0) {
            if (n >= size_t(kByteBufferSize)) return FileReadExact(fd, dst, n);
            if (refillbuffer(fd) < 0) return false;
        }
        size_t take = std::min(n, size_t(bytesleft));
        std::memcpy(dst, bytebuffer + nextbyte, take);
        nextbyte += int(take);
        bytesleft -= int(take);
        dst += take;
        n -= take;
    }
    return true;
}

bool SkipBuffered(int fd, size_t n) {
    uint8_t scratch[256];
    while (n > 0) {
        size_t take = std::min(n, sizeof scratch);
        if (!ReadBuffered(fd, scratch, take)) return false;
        n -= take;
    }
    return true;
}

// One file value of `size` bits (15, 16, 24 or 32) as red, green, blue.
void DecodeColour(const uint8_t* v, int size, uint8_t* rgb) {
    if (size <= 16) {
        unsigned c = q::GetLE16(v);
        rgb[0] = expandbits[(c >> 10) & 31];
        rgb[1] = expandbits[(c >> 5) & 31];
        rgb[2] = expandbits[c & 31];
    } else {
        rgb[0] = v[2];
        rgb[1] = v[1];
        rgb[2] = v[0];
    }
}

// Header, identification field and colour map, through the shared buffer (reset
// here). Leaves the file at the first pixel; sets `error` on failure.
bool ReadHeader(int fd, TGAHEAD& h, uint8_t* palette) {
    resetbuffer();
    uint8_t b[kHeadSize];
    if (!ReadBuffered(fd, b, kHeadSize)) return error = kReadError, false;
    h = {b[0], b[1], b[2], q::GetLE16(b + 3), q::GetLE16(b + 5), b[7], q::GetLE16(b + 8), q::GetLE16(b + 10),
         q::GetLE16(b + 12), q::GetLE16(b + 14), b[16], b[17]};
    const uint8_t t = h.imageType;
    if (t != 1 && t != 2 && t != 3 && t != 9 && t != 10 && t != 11) return error = kBadFile, false;
    // Depths and map entries with no decoding are refused rather than read as noise.
    const uint8_t d = h.depth;
    if (d != 1 && d != 8 && d != 15 && d != 16 && d != 24 && d != 32) return error = kBadFile, false;
    const bool hasMap = h.colourMapType != 0;
    const uint8_t e = h.entrySize;
    if (hasMap && h.mapLength > 0 && e != 15 && e != 16 && e != 24 && e != 32) return error = kBadFile, false;
    // An image without pixels is no picture to show or scale.
    if (h.width == 0 || h.height == 0) return error = kBadFile, false;

    std::memset(palette, 0, 768);
    GetMonoPalette(palette);
    if (!SkipBuffered(fd, h.idLength)) return error = kReadError, false;
    if (hasMap) {
        const size_t entryBytes = (e + 7) / 8;
        uint8_t v[4];
        for (size_t k = 0; k < h.mapLength; ++k) {
            if (!ReadBuffered(fd, v, entryBytes)) return error = kReadError, false;
            // Entries past the 256 a palette holds are read and dropped.
            const size_t at = size_t(h.firstEntry) + k;
            if (at < 256) DecodeColour(v, e, palette + 3 * at);
        }
        if (h.depth == 1) GetMonoPalette(palette);
    } else if (h.depth == 8) {
        GetGreyPalette(palette);
    }
    if (GreyAlpha(h)) GetGreyPalette(palette);
    return true;
}

// Writes `count` file units as DIB row bytes (blue, green, red at the wider depths).
void StoreUnits(const TGAHEAD& h, const uint8_t* src, size_t count, uint8_t* dst) {
    if (GreyAlpha(h)) {
        for (size_t i = 0; i < count; ++i) dst[i] = src[2 * i];  // the alpha byte is dropped
        return;
    }
    switch (h.depth) {
        case 1:
        case 8: std::memcpy(dst, src, count); break;
        case 15:
        case 16:
            for (size_t i = 0; i < count; ++i) {
                unsigned c = q::GetLE16(src + 2 * i);
                dst[3 * i + 0] = expandbits[c & 31];
                dst[3 * i + 1] = expandbits[(c >> 5) & 31];
                dst[3 * i + 2] = expandbits[(c >> 10) & 31];
            }
            break;
        case 24: std::memcpy(dst, src, 3 * count); break;
        case 32:
            for (size_t i = 0; i < count; ++i) {
                dst[3 * i + 0] = src[4 * i + 0];
                dst[3 * i + 1] = src[4 * i + 1];
                dst[3 * i + 2] = src[4 * i + 2];
            }
            break;
    }
}

// Bytes of one DIB row unit (as StoreUnits writes it).
size_t DibUnitBytes(const TGAHEAD& h) { return ImageDepth(h) <= 8 ? 1 : 3; }

// What is left of a run-length packet when a line ends inside it: real files let
// packets run on into the next line.
struct Packet {
    size_t left = 0;  // units still to come
    bool run = false;
    uint8_t pixel[3] = {};  // a run's unit as DIB bytes
};

// Reads one stored run-length line into `row` as DIB row bytes; `scratch` holds
// one line of file units. False when the data end inside the line.
bool TGAReadLine(uint8_t* row, uint8_t* scratch, int fd, const TGAHEAD& h, Packet& p) {
    const size_t units = RowUnits(h);
    const size_t ub = UnitBytes(h);
    const size_t db = DibUnitBytes(h);
    for (size_t done = 0; done < units;) {
        if (p.left == 0) {
            const int packet = getbufferedbyte(fd);
            if (packet < 0) return false;
            p.left = size_t(packet & 0x7F) + 1;
            p.run = packet & 0x80;
            if (p.run) {
                uint8_t value[4];
                if (!ReadBuffered(fd, value, ub)) return false;
                StoreUnits(h, value, 1, p.pixel);
            }
        }
        const size_t take = std::min(p.left, units - done);
        uint8_t* out = row + done * db;
        if (p.run && db == 1) {
            std::memset(out, p.pixel[0], take);
        } else if (p.run) {
            for (size_t i = 0; i < take; ++i, out += 3) std::memcpy(out, p.pixel, 3);
        } else {
            if (!ReadBuffered(fd, scratch, take * ub)) return false;
            StoreUnits(h, scratch, take, out);
        }
        p.left -= take;
        done += take;
    }
    return true;
}

// The rows of an uncompressed image, `dataAt` bytes into the file, in large
// reads: straight into place where the file's bytes are the image's, else
// through `scratch`, many lines at a time. `rowOf(r)` is where stored line r goes.
template <class RowOf>
bool ReadRawLines(int fd, const TGAHEAD& h, int64_t dataAt, RowOf rowOf, std::vector<uint8_t>& scratch) {
    if (FileSeek(fd, dataAt, SEEK_SET) != dataAt) return false;
    const size_t lineBytes = RowUnits(h) * UnitBytes(h);
    const size_t lines = h.height;
    if ((h.depth == 1 || h.depth == 8 || h.depth == 24) && !GreyAlpha(h)) {
        const ptrdiff_t step = lines > 1 ? rowOf(1) - rowOf(0) : ptrdiff_t(lineBytes);
        return FileReadRows(fd, rowOf(0), step, lines, lineBytes);
    }
    const size_t batch = std::max<size_t>(1, (size_t(1) << 20) / lineBytes);
    if (!TryResize(scratch, std::min(batch, lines) * lineBytes)) return false;
    for (size_t r = 0; r < lines;) {
        const size_t n = std::min(batch, lines - r);
        if (!FileReadExact(fd, scratch.data(), n * lineBytes)) return false;
        for (size_t k = 0; k < n; ++k, ++r) StoreUnits(h, scratch.data() + k * lineBytes, RowUnits(h), rowOf(r));
    }
    return true;
}

// Puts the first `width` pixels of a right-to-left row in left-to-right order.
void TGAReverse(uint8_t* row, const TGAHEAD& h) {
    if (!(h.descriptor & kRightToLeft) || h.width < 2) return;
    const size_t w = h.width;
    if (h.depth == 1) {
        std::vector<uint8_t> copy(row, row + (w + 7) / 8);
        for (size_t x = 0; x < w; ++x) {
            size_t from = w - 1 - x;
            bool set = copy[from >> 3] & masktable[from & 7];
            if (set) row[x >> 3] |= masktable[x & 7];
            else row[x >> 3] &= uint8_t(~masktable[x & 7]);
        }
    } else if (DibUnitBytes(h) == 1) {
        std::reverse(row, row + w);
    } else {
        for (size_t a = 0, b = w - 1; a < b; ++a, --b)
            for (int k = 0; k < 3; ++k) std::swap(row[3 * a + k], row[3 * b + k]);
    }
}

// Whether the rest of a file of `fileSize` bytes (from `at`) can hold the image:
// raw data need every unit, run-length data at least one packet per 128 units
// (packets may run from one line into the next).
bool DataCanFit(const TGAHEAD& h, int64_t fileSize, int64_t at) {
    if (fileSize < 0) return true;
    const uint64_t units = uint64_t(RowUnits(h)) * h.height;
    const uint64_t ub = UnitBytes(h);
    const uint64_t need = Compressed(h) ? (units + 127) / 128 * (1 + ub) : units * ub;
    return need <= uint64_t(std::max<int64_t>(0, fileSize - at));
}

// Information and reading in one: with `pixels` false it stops at the header.
MemHandle ReadTga(const char* path, bool pixels) {
    int fd = FileOpen(path);
    if (fd < 0) return error = kOpenError, nullptr;
    TGAHEAD h;
    uint8_t palette[768];
    if (!ReadHeader(fd, h, palette)) {
        FileClose(fd);
        return nullptr;
    }
    if (!pixels) {
        FileClose(fd);
        return InformationDib(h.width, h.height, palette, ImageDepth(h));
    }
    // A header can promise far more pixels than the file holds; such a file would
    // fail at its end anyway, so it fails before the image is allocated.
    const int64_t consumed = int64_t(kHeadSize) + h.idLength +
                             (h.colourMapType ? int64_t(h.mapLength) * ((h.entrySize + 7) / 8) : 0);
    if (!DataCanFit(h, FileSize(fd), consumed)) {
        FileClose(fd);
        return error = kReadError, nullptr;
    }
    NewDib dib(h.width, h.height, palette, ImageDepth(h));
    std::vector<uint8_t> scratch;
    if (!dib.header() || !TryResize(scratch, size_t(h.width) * 4 + 1024)) {
        FileClose(fd);
        return error = kMemoryError, nullptr;
    }
    // DIB rows run bottom-up, so a bottom-first file fills them in order.
    const bool topFirst = h.descriptor & kTopFirst;
    auto rowOf = [&](size_t r) { return topFirst ? dib.RowFromTop(r) : dib.Row(r); };
    bool ok = true;
    if (Compressed(h)) {
        Packet packet;
        for (size_t r = 0; r < h.height && ok; ++r) ok = TGAReadLine(rowOf(r), scratch.data(), fd, h, packet);
    } else {
        ok = ReadRawLines(fd, h, consumed, rowOf, scratch);
    }
    if (ok)
        for (size_t r = 0; r < h.height; ++r) TGAReverse(rowOf(r), h);
    FileClose(fd);
    if (!ok) return error = kReadError, nullptr;
    return dib.Finish();
}

// Uncompressed, top row first.
uint16_t WriteTga(const DibImage& img, int fd) {
    const int bits = img.bits;
    const size_t width = img.width;
    const size_t height = img.height;
    const uint8_t* palette = img.palette;

    // 1 bit stays 1 bit (grey type); 4 and 8 bits become 8-bit colour-mapped; 24-
    // and 32-bit images are written as 24 bits (a 32-bit pixel's fourth byte dropped).
    const size_t lineBytes = bits == 1 ? (width + 7) / 8 : bits <= 8 ? width : 3 * width;
    std::vector<uint8_t> line;
    if (!TryResize(line, lineBytes + 1)) return kMemoryError;
    uint8_t head[kHeadSize] = {};
    if (bits == 1) {
        head[2] = 3;
        head[16] = 1;
    } else if (bits <= 8) {
        head[1] = 1;
        head[2] = 1;
        q::PutLE16(head + 5, 256);
        head[7] = 24;
        head[16] = 8;
    } else {
        head[2] = 2;
        head[16] = 24;
    }
    q::PutLE16(head + 12, uint16_t(width));
    q::PutLE16(head + 14, uint16_t(height));
    head[17] = kTopFirst;
    if (!FileWriteExact(fd, head, kHeadSize)) return kWriteError;
    if (bits > 1 && bits <= 8) {
        resetbuffer();
        for (int i = 0; i < 256; ++i)
            for (int k = 2; k >= 0; --k)
                if (putbufferedbyte(palette[3 * i + k], fd) < 0) return kWriteError;
        if (putbufferedbyte(-1, fd) < 0) return kWriteError;
    }
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* row = img.RowFromTop(y);
        const uint8_t* data = row;
        if (bits == 4) {
            for (size_t x = 0; x < width; ++x) line[x] = (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
            data = line.data();
        } else if (bits == 32) {
            for (size_t x = 0; x < width; ++x) std::memcpy(&line[3 * x], row + 4 * x, 3);
            data = line.data();
        }
        if (!FileWriteExact(fd, data, lineBytes)) return kWriteError;
    }
    return kNoError;
}

}  // namespace

CODEC_DEFINE_EXPORTS(TGA, ReadTga, WriteWith<WriteTga>)
