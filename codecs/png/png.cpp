// zelmpng32: PNG through libpng. Palette files of 8 bits or fewer keep their
// palette (2-bit files become 4-bit images); every other file becomes a 24-bit
// image, with an alpha channel composited over black.
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <png.h>
#include <vector>

#include "codecs/common/codec.h"
#include "codecs/common/codec_exports.h"
#include "platform/memblock.h"

CODEC_DECLARE_EXPORTS(PNG)

using namespace codec;

namespace {

// Deflate packs at most about 1032 bytes into one.
constexpr uint64_t kMaxExpansion = 1100;

struct IoState {
    int fd = -1;
    BlockReader blocks;
    bool shortRead = false;
    bool writeFailed = false;
};

void ErrorFn(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// libpng trusts chunk lengths for some ancillary chunks; no block of ours needs
// more than this, so a lying length cannot make it allocate gigabytes.
constexpr png_alloc_size_t kLargestAllocation = png_alloc_size_t(64) << 20;

png_voidp MallocFn(png_structp, png_alloc_size_t size) {
    return size > kLargestAllocation ? nullptr : std::malloc(size);
}
void FreeFn(png_structp, png_voidp p) { std::free(p); }

// Texts, profiles and the like are never used here: skip them unread.
void IgnoreAncillaryChunks(png_structp png) {
    static const png_byte kChunks[] = {'t', 'E', 'X', 't', 0, 'z', 'T', 'X', 't', 0, 'i', 'T', 'X', 't', 0,
                                       'i', 'C', 'C', 'P', 0, 's', 'P', 'L', 'T', 0, 'e', 'X', 'I', 'f', 0};
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kChunks, int(sizeof kChunks / 5));
}
void WarningFn(png_structp, png_const_charp) {}

void ReadFn(png_structp png, png_bytep data, size_t n) {
    auto* io = static_cast<IoState*>(png_get_io_ptr(png));
    if (!io->blocks.Read(data, n)) {
        io->shortRead = true;
        png_error(png, "file ends early");
    }
}

void WriteFn(png_structp png, png_bytep data, size_t n) {
    auto* io = static_cast<IoState*>(png_get_io_ptr(png));
    for (size_t i = 0; i < n; ++i)
        if (putbufferedbyte(data[i], io->fd) < 0) {
            io->writeFailed = true;
            png_error(png, "write failed");
        }
}
void FlushFn(png_structp) {}

struct ReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    IoState io;
    MemHandle dib = nullptr;
    uint8_t* scratch = nullptr;
    png_bytep* rowPointers = nullptr;
    // What the header says and what we make of it.
    uint32_t width = 0, height = 0;
    int colorType = 0, bitDepth = 0, interlace = 0;
    uint16_t bits = 24;
    uint8_t palette[768] = {};
};

void Release(ReadState& s) {
    if (s.png) png_destroy_read_struct(&s.png, s.info ? &s.info : nullptr, nullptr);
    s.png = nullptr;
    s.info = nullptr;
    FileClose(s.io.fd);
    s.io.fd = -1;
    delete[] s.scratch;
    s.scratch = nullptr;
    delete[] s.rowPointers;
    s.rowPointers = nullptr;
    if (s.dib) {
        MemUnlock(s.dib);
        MemFree(s.dib);
        s.dib = nullptr;
    }
}

uint16_t FailureCode(const ReadState& s) { return s.io.shortRead ? kReadError : kBadFile; }

// Opens the file and reads the header; everything it allocates is in `s`.
bool OpenAndReadHeader(ReadState& s, const char* path) {
    s.io.fd = FileOpen(path);
    if (s.io.fd < 0) return error = kOpenError, false;
    uint8_t sig[8];
    if (!FileReadExact(s.io.fd, sig, 8)) return error = kReadError, false;
    if (png_sig_cmp(sig, 0, 8) != 0) return error = kBadFile, false;
    s.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, ErrorFn, WarningFn, nullptr, MallocFn, FreeFn);
    if (!s.png) return error = kMemoryError, false;
    IgnoreAncillaryChunks(s.png);
    s.info = png_create_info_struct(s.png);
    if (!s.info) return error = kMemoryError, false;
    return true;
}

// After setjmp: header and the transforms that make our layout.
void ReadHeaderFields(ReadState& s) {
    s.io.blocks.Start(s.io.fd);
    png_set_read_fn(s.png, &s.io, ReadFn);
    // The compressed data is handed to zlib in pieces of this size (8 KB unless
    // told): larger pieces, fewer rounds through the reader and the inflater.
    png_set_compression_buffer_size(s.png, BlockReader::kBlockSize);
    png_set_sig_bytes(s.png, 8);
    png_set_user_limits(s.png, 0xFFFF, 0xFFFF);
    png_set_chunk_malloc_max(s.png, size_t(64) << 20);
    png_read_info(s.png, s.info);
    s.width = png_get_image_width(s.png, s.info);
    s.height = png_get_image_height(s.png, s.info);
    s.colorType = png_get_color_type(s.png, s.info);
    s.bitDepth = png_get_bit_depth(s.png, s.info);
    s.interlace = png_get_interlace_type(s.png, s.info);
    if (s.colorType == PNG_COLOR_TYPE_PALETTE && s.bitDepth <= 8) {
        s.bits = AdjustDIBits(uint16_t(s.bitDepth));
        png_colorp pal = nullptr;
        int n = 0;
        if (png_get_PLTE(s.png, s.info, &pal, &n) && pal)
            for (int i = 0; i < n && i < 256; ++i) {
                s.palette[3 * i + 0] = pal[i].red;
                s.palette[3 * i + 1] = pal[i].green;
                s.palette[3 * i + 2] = pal[i].blue;
            }
    } else {
        s.bits = 24;
    }
}

void PackNibbles(uint8_t* dst, const uint8_t* idx, uint32_t width) {
    for (uint32_t x = 0; x < width; x += 2)
        dst[x >> 1] = uint8_t(((idx[x] & 15) << 4) | (x + 1 < width ? (idx[x + 1] & 15) : 0));
}

// BGRA to BGR over black.
void Composite(uint8_t* dst, const uint8_t* src, uint32_t width) {
    for (uint32_t x = 0; x < width; ++x, src += 4, dst += 3) {
        unsigned a = src[3];
        dst[0] = uint8_t((src[0] * a + 127) / 255);
        dst[1] = uint8_t((src[1] * a + 127) / 255);
        dst[2] = uint8_t((src[2] * a + 127) / 255);
    }
}

// Information and reading in one: with `pixels` false it stops at the header.
MemHandle ReadPng(const char* path, bool pixels) {
    static ReadState s;  // static: untouched by the jump
    s = ReadState{};
    if (!OpenAndReadHeader(s, path)) {
        uint16_t code = error;
        Release(s);
        error = code;
        return nullptr;
    }
    if (setjmp(png_jmpbuf(s.png))) {
        uint16_t code = FailureCode(s);
        Release(s);
        error = code;
        return nullptr;
    }
    ReadHeaderFields(s);
    if (!pixels) {
        Release(s);
        return InformationDib(uint16_t(s.width), uint16_t(s.height), s.palette, s.bits);
    }
    const bool palette = s.colorType == PNG_COLOR_TYPE_PALETTE;
    const size_t stride = DibStride(s.width, s.bits);
    if (!PlausibleImage(uint64_t(s.width) * s.height * 4, FileSize(s.io.fd), kMaxExpansion)) {
        Release(s);
        return error = kMemoryError, nullptr;
    }
    // Transforms: our layout straight from libpng wherever it can give it.
    bool alpha = false, packed2 = false;
    if (palette) {
        packed2 = s.bitDepth == 2;
        if (packed2) png_set_packing(s.png);
    } else {
        png_set_strip_16(s.png);
        if (s.colorType == PNG_COLOR_TYPE_GRAY || s.colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
            png_set_expand_gray_1_2_4_to_8(s.png);
            png_set_gray_to_rgb(s.png);
        }
        alpha = (s.colorType & PNG_COLOR_MASK_ALPHA) != 0;
        png_set_bgr(s.png);
    }
    const int passes = png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    const size_t rowBytes = png_get_rowbytes(s.png, s.info);
    auto* bi = CreateLockedDib(s.dib, uint16_t(s.width), uint16_t(s.height), palette ? s.palette : nullptr, s.bits);
    if (!bi) {
        Release(s);
        return error = kMemoryError, nullptr;
    }
    uint8_t* rows = DibRows(bi);
    const bool direct = !alpha && !packed2 && rowBytes <= stride;
    if (direct) {
        // libpng writes each row into its place in the image (bottom-up).
        s.rowPointers = new (std::nothrow) png_bytep[s.height];
        if (!s.rowPointers) {
            Release(s);
            return error = kMemoryError, nullptr;
        }
        for (uint32_t y = 0; y < s.height; ++y) s.rowPointers[y] = rows + size_t(s.height - 1 - y) * stride;
        png_read_image(s.png, s.rowPointers);
    } else {
        // Rows that need converting: one row at a time, or the whole image when interlaced.
        size_t scratchRows = passes > 1 ? s.height : 1;
        s.scratch = new (std::nothrow) uint8_t[rowBytes * scratchRows];
        if (!s.scratch) {
            Release(s);
            return error = kMemoryError, nullptr;
        }
        auto convert = [&](uint32_t y, const uint8_t* src) {
            uint8_t* dst = rows + size_t(s.height - 1 - y) * stride;
            if (packed2) PackNibbles(dst, src, s.width);
            else Composite(dst, src, s.width);
        };
        if (passes > 1) {
            s.rowPointers = new (std::nothrow) png_bytep[s.height];
            if (!s.rowPointers) {
                Release(s);
                return error = kMemoryError, nullptr;
            }
            for (uint32_t y = 0; y < s.height; ++y) s.rowPointers[y] = s.scratch + size_t(y) * rowBytes;
            png_read_image(s.png, s.rowPointers);
            for (uint32_t y = 0; y < s.height; ++y) convert(y, s.rowPointers[y]);
        } else {
            for (uint32_t y = 0; y < s.height; ++y) {
                png_read_row(s.png, s.scratch, nullptr);
                convert(y, s.scratch);
            }
        }
    }
    png_read_end(s.png, nullptr);
    MemHandle out = HandOverDib(s.dib);
    Release(s);
    return out;
}

struct WriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    IoState io;
};

void Release(WriteState& s) {
    if (s.png) png_destroy_write_struct(&s.png, s.info ? &s.info : nullptr);
    s.png = nullptr;
    s.info = nullptr;
}

// Palette images at their own depth, the others as 24-bit RGB.
uint16_t WritePng(const DibImage& img, int fd) {
    static WriteState s;  // static: untouched by the jump
    s = WriteState{};
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ErrorFn, WarningFn);
    s.info = s.png ? png_create_info_struct(s.png) : nullptr;
    if (!s.info) {
        Release(s);
        return kMemoryError;
    }
    if (setjmp(png_jmpbuf(s.png))) {
        Release(s);
        return kWriteError;
    }
    s.io.fd = fd;
    resetbuffer();
    png_set_write_fn(s.png, &s.io, WriteFn, FlushFn);
    const int bits = img.bits;
    const uint32_t w = uint32_t(img.width), h = uint32_t(img.height);
    if (bits <= 8) {
        png_set_IHDR(s.png, s.info, w, h, bits, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        const uint8_t* pal = img.palette;
        const int n = img.colours;
        png_color colours[256];
        for (int i = 0; i < n; ++i) colours[i] = {pal[3 * i], pal[3 * i + 1], pal[3 * i + 2]};
        png_set_PLTE(s.png, s.info, colours, n);
    } else {
        png_set_IHDR(s.png, s.info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
    }
    png_write_info(s.png, s.info);
    if (bits >= 24) png_set_bgr(s.png);
    if (bits == 32) png_set_filler(s.png, 0, PNG_FILLER_AFTER);
    for (uint32_t y = 0; y < h; ++y) png_write_row(s.png, const_cast<uint8_t*>(img.RowFromTop(y)));
    png_write_end(s.png, s.info);
    const bool flushed = putbufferedbyte(-1, fd) >= 0;
    Release(s);
    return flushed ? kNoError : kWriteError;
}

}  // namespace

CODEC_DEFINE_EXPORTS(PNG, ReadPng, WriteWith<WritePng>)
