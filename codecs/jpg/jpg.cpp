// zelmjpg32: JPEG through libjpeg-turbo. Colour files give 24-bit images, grey
// files 8-bit images with the grey palette. libjpeg reports errors by calling a
// handler that must not return; ours jumps back here instead of ending the process.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// jpeglib.h needs FILE and size_t first.
#include <jpeglib.h>
#include <jerror.h>

#include "codecs/common/codec.h"
#include "codecs/common/codec_exports.h"
#include "platform/memblock.h"

CODEC_DECLARE_EXPORTS(JPG)

using namespace codec;

namespace {

constexpr int kQuality = 90;
// A JPEG of flat colour stores an 8x8 block in a few bits.
constexpr uint64_t kMaxExpansion = 2048;

struct ErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
    bool endedEarly;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

void Silent(j_common_ptr) {}

// libjpeg pads a file that ends early and only warns; we count that as a short read.
void NoteWarning(j_common_ptr cinfo, int level) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) err->endedEarly = true;
}

void InstallErrors(ErrorManager& err) {
    jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.output_message = Silent;
    err.pub.emit_message = NoteWarning;
    err.endedEarly = false;
}

uint16_t CodeOf(const ErrorManager& err) { return err.endedEarly ? kReadError : kBadFile; }

// Everything a read holds, so one path can release it after a jump.
struct ReadState {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    FILE* file = nullptr;
    MemHandle dib = nullptr;
    bool created = false;
};

void Release(ReadState& s) {
    if (s.created) jpeg_destroy_decompress(&s.cinfo);
    if (s.file) std::fclose(s.file);
    if (s.dib) {
        MemUnlock(s.dib);
        MemFree(s.dib);
    }
    s.created = false;
    s.file = nullptr;
    s.dib = nullptr;
}

// Header fields shared by information and read.
bool OpenAndReadHeader(ReadState& s, const char* path) {
    int fd = FileOpen(path);
    if (fd < 0) return error = kOpenError, false;
    s.file = fdopen(fd, "rb");
    if (!s.file) {
        FileClose(fd);
        return error = kOpenError, false;
    }
    jpeg_create_decompress(&s.cinfo);
    s.created = true;
    jpeg_stdio_src(&s.cinfo, s.file);
    jpeg_read_header(&s.cinfo, TRUE);
    if (s.cinfo.image_width == 0 || s.cinfo.image_height == 0 || s.cinfo.image_width > 0xFFFF ||
        s.cinfo.image_height > 0xFFFF)
        return error = kBadFile, false;
    return true;
}

bool IsGrey(const jpeg_decompress_struct& c) { return c.jpeg_color_space == JCS_GRAYSCALE; }

// Information and reading in one: with `pixels` false it stops at the header.
MemHandle ReadJpeg(const char* path, bool pixels) {
    static ReadState s;  // static: untouched by the jump
    s = ReadState{};
    InstallErrors(s.err);
    s.cinfo.err = &s.err.pub;
    if (setjmp(s.err.jump)) {
        uint16_t code = CodeOf(s.err);
        Release(s);
        error = code;
        return nullptr;
    }
    if (!OpenAndReadHeader(s, path)) {
        uint16_t code = error;
        Release(s);
        error = code;
        return nullptr;
    }
    const bool grey = IsGrey(s.cinfo);
    const uint16_t bits = grey ? 8 : 24;
    const uint32_t w = s.cinfo.image_width, h = s.cinfo.image_height;
    uint8_t pal[768];
    if (!pixels) {
        Release(s);
        return InformationDib(uint16_t(w), uint16_t(h), grey ? GetGreyPalette(pal) : nullptr, bits);
    }
    const size_t stride = DibStride(w, bits);
    if (!PlausibleImage(uint64_t(stride) * h, FileSize(fileno(s.file)), kMaxExpansion)) {
        Release(s);
        return error = kMemoryError, nullptr;
    }
    bool cmyk = s.cinfo.jpeg_color_space == JCS_CMYK || s.cinfo.jpeg_color_space == JCS_YCCK;
    s.cinfo.out_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_BGR;
    // Bound libjpeg's own working memory too (progressive files keep every coefficient).
    s.cinfo.mem->max_memory_to_use = long(512) << 20;
    auto* bi = CreateLockedDib(s.dib, uint16_t(w), uint16_t(h), grey ? GetGreyPalette(pal) : nullptr, bits);
    if (!bi) {
        Release(s);
        return error = kMemoryError, nullptr;
    }
    jpeg_start_decompress(&s.cinfo);
    uint8_t* rows = DibRows(bi);
    JSAMPARRAY cmykRow = nullptr;
    if (cmyk)
        cmykRow = (*s.cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&s.cinfo), JPOOL_IMAGE, w * 4, 1);
    while (s.cinfo.output_scanline < h) {
        uint8_t* row = rows + size_t(h - 1 - s.cinfo.output_scanline) * stride;
        if (!cmyk) {
            JSAMPROW rp = row;
            jpeg_read_scanlines(&s.cinfo, &rp, 1);
            continue;
        }
        jpeg_read_scanlines(&s.cinfo, cmykRow, 1);
        // Adobe writes CMYK inverted: each channel already holds 255 - ink.
        const uint8_t* c = cmykRow[0];
        for (uint32_t x = 0; x < w; ++x, c += 4) {
            row[3 * x + 0] = uint8_t(c[2] * c[3] / 255);
            row[3 * x + 1] = uint8_t(c[1] * c[3] / 255);
            row[3 * x + 2] = uint8_t(c[0] * c[3] / 255);
        }
    }
    jpeg_finish_decompress(&s.cinfo);
    if (s.err.endedEarly) {
        Release(s);
        return error = kReadError, nullptr;
    }
    MemHandle out = HandOverDib(s.dib);
    Release(s);
    return out;
}

struct WriteState {
    jpeg_compress_struct cinfo;
    ErrorManager err;
    FILE* file = nullptr;
    bool created = false;
    uint8_t* rowBuf = nullptr;
};

// Whether the stream closed cleanly.
bool Release(WriteState& s) {
    if (s.created) jpeg_destroy_compress(&s.cinfo);
    bool ok = true;
    if (s.file) {
        if (std::fclose(s.file) != 0) ok = false;
        s.file = nullptr;
    }
    delete[] s.rowBuf;
    s.rowBuf = nullptr;
    s.created = false;
    return ok;
}

// Colour at the quality we always use; an image with the grey palette stays grey.
uint16_t WriteJpeg(const DibImage& img, int fd) {
    static WriteState s;  // static: untouched by the jump
    s = WriteState{};
    InstallErrors(s.err);
    s.cinfo.err = &s.err.pub;
    if (setjmp(s.err.jump)) {
        Release(s);
        return kWriteError;
    }
    // libjpeg writes through stdio, on a descriptor of its own.
    int own = dup(fd);
    s.file = own >= 0 ? fdopen(own, "wb") : nullptr;
    if (!s.file) {
        if (own >= 0) ::close(own);
        Release(s);
        return kCreateError;
    }
    const int bits = img.bits;
    const uint32_t w = uint32_t(img.width), h = uint32_t(img.height);
    const uint8_t* pal = img.palette;
    bool greyPalette = bits == 8;
    for (int i = 0; greyPalette && i < 256; ++i)
        greyPalette = pal[3 * i] == i && pal[3 * i + 1] == i && pal[3 * i + 2] == i;
    jpeg_create_compress(&s.cinfo);
    s.created = true;
    jpeg_stdio_dest(&s.cinfo, s.file);
    s.cinfo.image_width = w;
    s.cinfo.image_height = h;
    s.cinfo.input_components = greyPalette ? 1 : bits == 32 ? 4 : 3;
    s.cinfo.in_color_space = greyPalette ? JCS_GRAYSCALE : bits == 32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
    jpeg_set_defaults(&s.cinfo);
    jpeg_set_quality(&s.cinfo, kQuality, TRUE);
    jpeg_start_compress(&s.cinfo, TRUE);
    const bool direct = greyPalette || bits >= 24;
    if (!direct) s.rowBuf = new uint8_t[size_t(w) * 3];
    while (s.cinfo.next_scanline < h) {
        const uint8_t* src = img.RowFromTop(s.cinfo.next_scanline);
        JSAMPROW rp = const_cast<uint8_t*>(src);
        if (!direct) {
            // Palette images go out as colour: look each index up.
            for (uint32_t x = 0; x < w; ++x) {
                int idx = bits == 8 ? src[x] : bits == 4 ? ((x & 1) ? src[x >> 1] & 15 : src[x >> 1] >> 4)
                                                         : ((src[x >> 3] >> (7 - (x & 7))) & 1);
                s.rowBuf[3 * x + 0] = pal[3 * idx + 2];
                s.rowBuf[3 * x + 1] = pal[3 * idx + 1];
                s.rowBuf[3 * x + 2] = pal[3 * idx + 0];
            }
            rp = s.rowBuf;
        }
        jpeg_write_scanlines(&s.cinfo, &rp, 1);
    }
    jpeg_finish_compress(&s.cinfo);
    bool flushed = std::fflush(s.file) == 0 && !std::ferror(s.file);
    // A stream that fails to close has not written the file either.
    if (!Release(s)) flushed = false;
    return flushed ? kNoError : kWriteError;
}

}  // namespace

CODEC_DEFINE_EXPORTS(JPG, ReadJpeg, WriteWith<WriteJpeg>)
