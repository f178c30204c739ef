// zelmpcx32: ZSoft PCX files. Reads run-length coded images of 1 bit in one to
// four planes, 4 bits packed, 8 bits (with the 256-colour palette at the end of the
// file or the 16-colour header palette) and 24 bits as three planes; writes 1-, 4-,
// 8- and 24-bit files.
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <vector>

#include "codecs/common/codec.h"
#include "codecs/common/codec_exports.h"
#include "platform/bytes.h"
#include "platform/memblock.h"

CODEC_DECLARE_EXPORTS(PCX)

using namespace codec;

namespace {

constexpr size_t kHeadSize = 128;
constexpr uint8_t kManufacturer = 10;
constexpr uint8_t kPaletteMark = 12;  // introduces the 768-byte palette at the end
constexpr int kMaxRun = 63;

// The 16-colour default palette (red, green, blue).
const uint8_t pcxpalette[48] = {0,   0,   0,   0,   0,   170, 0,   170, 0,   0,   170, 170, 170, 0,   0,   170,
                                0,   170, 170, 85,  0,   170, 170, 170, 85,  85,  85,  85,  85,  255, 85,  255,
                                85,  85,  255, 255, 255, 85,  85,  255, 85,  255, 255, 255, 85,  255, 255, 255};

struct PcxHeader {
    uint8_t version = 0;
    uint8_t bitsPerPixel = 0;
    uint8_t planes = 0;
    uint16_t bytesPerLine = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t depth = 0;       // the image's depth: 1, 4, 8 or 24
    size_t lineLength = 0;    // decoded bytes of one scan line, all planes
    uint8_t headerPalette[48] = {};
};

// Reads and checks the 128-byte header; sets `error`. Layouts whose bytes would be
// taken for something they are not (2 bits in one plane, 8 bits in four planes,
// any other mix) are refused, as are lines too short for the width.
bool ReadHeader(int fd, PcxHeader& h) {
    uint8_t b[kHeadSize];
    if (!FileReadExact(fd, b, kHeadSize) || b[0] != kManufacturer) return error = kOpenError, false;
    h.version = b[1];
    h.bitsPerPixel = b[3];
    h.planes = b[65];
    h.bytesPerLine = q::GetLE16(b + 66);
    const int64_t width = int64_t(q::GetLE16(b + 8)) - q::GetLE16(b + 4) + 1;
    const int64_t height = int64_t(q::GetLE16(b + 10)) - q::GetLE16(b + 6) + 1;
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return error = kBadFile, false;
    h.width = uint32_t(width);
    h.height = uint32_t(height);
    std::memcpy(h.headerPalette, b + 16, 48);

    const uint8_t bpp = h.bitsPerPixel, planes = h.planes;
    size_t needed = 0;  // bytes one plane of a line must have for the width
    if (bpp == 8 && planes == 3) {
        h.depth = 24;
        needed = h.width;
        h.lineLength = 3 * size_t(h.bytesPerLine);
    } else if (bpp == 1 && planes >= 1 && planes <= 4) {
        h.depth = planes == 1 ? 1 : 4;
        needed = (h.width + 7) / 8;
        h.lineLength = size_t(planes) * h.bytesPerLine;
    } else if (bpp == 4 && planes == 1) {
        h.depth = 4;
        needed = (h.width + 1) / 2;
        h.lineLength = h.bytesPerLine;
    } else if (bpp == 8 && planes == 1) {
        h.depth = 8;
        needed = h.width;
        h.lineLength = h.bytesPerLine;
    } else {
        return error = kBadFile, false;
    }
    if (h.bytesPerLine < needed) return error = kBadFile, false;
    return true;
}

// The palette of the image (768 bytes, red, green, blue); the file position is
// left where it was. Sets `error` (2) when a marked end palette is short.
bool ReadPalette(int fd, const PcxHeader& h, uint8_t* palette) {
    std::memset(palette, 0, 768);
    if (h.depth == 1) {
        GetMonoPalette(palette);
        return true;
    }
    std::memcpy(palette, h.version == 3 ? pcxpalette : h.headerPalette, 48);
    if (h.depth != 8 || h.version < 5) return true;
    std::memcpy(palette, h.headerPalette, 48);
    const int64_t here = FileSeek(fd, 0, SEEK_CUR);
    const int64_t size = FileSize(fd);
    bool ok = true;
    if (size >= 769 && FileSeek(fd, size - 769, SEEK_SET) >= 0) {
        uint8_t mark = 0;
        if (FileReadExact(fd, &mark, 1) && mark == kPaletteMark) {
            if (!FileReadExact(fd, palette, 768)) ok = false;
        }
    }
    if (here >= 0) FileSeek(fd, here, SEEK_SET);
    if (!ok) error = kBadFile;
    return ok;
}

// Decodes one scan line of `length` bytes through the shared buffer. False when
// the data end first or a run crosses the end of the line.
bool PCXReadLine(uint8_t* buffer, int fd, size_t length) {
    size_t i = 0;
    while (i < length) {
        int c = getbufferedbyte(fd);
        if (c < 0) return false;
        if (c >= 0xC0) {
            const size_t n = size_t(c & 0x3F);
            const int v = getbufferedbyte(fd);
            if (v < 0) return false;
            if (n > length - i) return false;
            std::memset(buffer + i, v, n);
            i += n;
        } else {
            buffer[i++] = uint8_t(c);
        }
    }
    return true;
}

// Run-length codes one line through the shared buffer. A run of n equal bytes
// becomes a count of n - 1 and the byte, and its last byte starts the next step,
// as this format's writers have always done; a lone byte of 0xC0 or more gets a
// count of 1.
bool PCXWriteLine(const uint8_t* data, int fd, size_t length) {
    size_t i = 0;
    while (i < length) {
        size_t j = 0;
        while (j < kMaxRun && i + j + 1 < length && data[i + j] == data[i + j + 1]) ++j;
        if (j == 0) {
            if (data[i] > 191 && putbufferedbyte(0xC1, fd) < 0) return false;
            if (putbufferedbyte(data[i], fd) < 0) return false;
            i += 1;
        } else {
            if (putbufferedbyte(int(0xC0 | j), fd) < 0 || putbufferedbyte(data[i], fd) < 0) return false;
            i += j;
        }
    }
    return true;
}

// One decoded line to one DIB row.
void StoreLine(const PcxHeader& h, const uint8_t* line, uint8_t* row) {
    const size_t w = h.width;
    const size_t bpl = h.bytesPerLine;
    if (h.depth == 24) {
        const uint8_t* r = line;
        const uint8_t* g = line + bpl;
        const uint8_t* b = line + 2 * bpl;
        for (size_t x = 0; x < w; ++x) {
            row[3 * x + 0] = b[x];
            row[3 * x + 1] = g[x];
            row[3 * x + 2] = r[x];
        }
    } else if (h.planes > 1) {
        for (size_t x = 0; x < w; ++x) {
            unsigned v = 0;
            for (unsigned j = 0; j < h.planes; ++j)
                if (line[j * bpl + x / 8] & masktable[x & 7]) v |= bittable[j];
            row[x >> 1] |= uint8_t((x & 1) ? v : v << 4);
        }
    } else {
        // Only the bytes the width needs, so the row's padding stays zero.
        const size_t bytes = h.depth == 1 ? (w + 7) / 8 : h.depth == 4 ? (w + 1) / 2 : w;
        std::memcpy(row, line, bytes);
    }
}

// Whether the rest of the file can hold every line: a run covers at most 63 bytes.
bool DataCanFit(const PcxHeader& h, int64_t fileSize) {
    if (fileSize < 0) return true;
    const uint64_t perLine = (uint64_t(h.lineLength) + kMaxRun - 1) / kMaxRun;
    return perLine * h.height <= uint64_t(std::max<int64_t>(0, fileSize - int64_t(kHeadSize)));
}

// Information and reading in one: with `pixels` false it stops at the header
// (and the palette, which an 8-bit file keeps at its end).
MemHandle ReadPcx(const char* path, bool pixels) {
    int fd = FileOpen(path);
    if (fd < 0) return error = kOpenError, nullptr;
    PcxHeader h;
    if (!ReadHeader(fd, h)) {
        FileClose(fd);
        return nullptr;
    }
    if (!pixels) {
        uint8_t palette[768];
        bool ok = ReadPalette(fd, h, palette);
        FileClose(fd);
        return ok ? InformationDib(uint16_t(h.width), uint16_t(h.height), palette, h.depth) : nullptr;
    }
    // Lines the file cannot hold would fail at its end; fail before allocating.
    if (!DataCanFit(h, FileSize(fd))) {
        FileClose(fd);
        return error = kReadError, nullptr;
    }
    NewDib dib(uint16_t(h.width), uint16_t(h.height), nullptr, h.depth);
    std::vector<uint8_t> line;
    if (!dib.header() || !TryResize(line, h.lineLength + 1024)) {
        FileClose(fd);
        return error = kMemoryError, nullptr;
    }
    resetbuffer();
    bool ok = true;
    for (size_t y = 0; y < h.height && ok; ++y) {
        ok = PCXReadLine(line.data(), fd, h.lineLength);
        if (ok) StoreLine(h, line.data(), dib.RowFromTop(y));
        else error = kReadError;
    }
    uint8_t palette[768];
    if (ok) {
        ok = ReadPalette(fd, h, palette);
        if (ok) PutDibPalette(dib.header(), palette);
    }
    FileClose(fd);
    return ok ? dib.Finish() : nullptr;
}

// Run-length coded lines, the 256-colour palette at the end of an 8-bit file.
uint16_t WritePcx(const DibImage& img, int fd) {
    const int bits = img.bits;
    const size_t width = img.width;
    const size_t height = img.height;
    const uint8_t* palette = img.palette;

    uint8_t head[kHeadSize] = {};
    head[0] = kManufacturer;
    head[1] = 5;
    head[2] = 1;
    q::PutLE16(head + 8, uint16_t(width - 1));
    q::PutLE16(head + 10, uint16_t(height - 1));
    size_t bpl = 0;
    if (bits == 1 || bits == 4) {
        bpl = (width + 7) / 8;
        head[3] = 1;
        head[65] = uint8_t(bits);
        q::PutLE16(head + 68, 1);
        std::memcpy(head + 16, palette, bits == 1 ? 6 : 48);
    } else if (bits == 8) {
        bpl = width;
        head[3] = 8;
        head[65] = 1;
        q::PutLE16(head + 68, 1);
    } else {
        // 24 bits, and 32 bits without their fourth byte.
        bpl = width;
        head[3] = 8;
        head[65] = 3;
    }
    q::PutLE16(head + 66, uint16_t(bpl));
    if (!FileWriteExact(fd, head, kHeadSize)) return kWriteError;

    std::vector<uint8_t> planes;
    if (!TryResize(planes, 4 * bpl + 1)) return kMemoryError;
    resetbuffer();
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* row = img.RowFromTop(y);
        bool ok = true;
        if (bits == 1 || bits == 8) {
            ok = PCXWriteLine(row, fd, bpl);
        } else if (bits == 4) {
            std::fill(planes.begin(), planes.end(), 0);
            for (size_t x = 0; x < width; ++x) {
                unsigned v = (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
                for (unsigned j = 0; j < 4; ++j)
                    if (v & bittable[j]) planes[j * bpl + x / 8] |= masktable[x & 7];
            }
            for (unsigned j = 0; j < 4 && ok; ++j) ok = PCXWriteLine(planes.data() + j * bpl, fd, bpl);
        } else {
            const size_t px = bits == 32 ? 4 : 3;
            for (size_t x = 0; x < width; ++x) {
                planes[x] = row[px * x + 2];
                planes[bpl + x] = row[px * x + 1];
                planes[2 * bpl + x] = row[px * x + 0];
            }
            for (unsigned j = 0; j < 3 && ok; ++j) ok = PCXWriteLine(planes.data() + j * bpl, fd, bpl);
        }
        if (!ok) return kWriteError;
    }
    if (putbufferedbyte(-1, fd) < 0) return kWriteError;
    if (bits == 8) {
        uint8_t tail[769];
        tail[0] = kPaletteMark;
        std::memcpy(tail + 1, palette, 768);
        if (!FileWriteExact(fd, tail, sizeof tail)) return kWriteError;
    }
    return kNoError;
}

}  // namespace

CODEC_DEFINE_EXPORTS(PCX, ReadPcx, WriteWith<WritePcx>)
