// zelmgif32: GIF stills through giflib. Reading gives the first image of the file
// at its colour map's depth (1, 4 or 8 bits); writing takes images of 8 bits or
// fewer and refuses deeper ones with "Too many bits for the destination".
#include <cstring>
#include <gif_lib.h>
#include <vector>

#include "codecs/common/codec.h"
#include "codecs/common/codec_exports.h"
#include "platform/memblock.h"

CODEC_DECLARE_EXPORTS(GIF)

using namespace codec;

namespace {

// LZW codes stretch to 4096-byte strings; no GIF packs more than this.
constexpr uint64_t kMaxExpansion = 4096;

// giflib reads and writes through these, so the descriptor stays ours to close.
int ReadFn(GifFileType* gif, GifByteType* buf, int n) {
    int fd = *static_cast<int*>(gif->UserData);
    long got = FileRead(fd, buf, size_t(n));
    return got < 0 ? 0 : int(got);
}

int WriteFn(GifFileType* gif, const GifByteType* buf, int n) {
    int fd = *static_cast<int*>(gif->UserData);
    return FileWriteExact(fd, buf, size_t(n)) ? n : 0;
}

uint16_t CodeOfGifError(int e) {
    switch (e) {
        case D_GIF_ERR_READ_FAILED:
        case D_GIF_ERR_EOF_TOO_SOON: return kReadError;
        case D_GIF_ERR_NOT_ENOUGH_MEM: return kMemoryError;
        default: return kBadFile;
    }
}

struct FirstImage {
    GifFileType* gif = nullptr;
    int fd = -1;
    int width = 0, height = 0;
    bool interlaced = false;
    uint16_t bits = 8;
    uint8_t palette[768] = {};
};

void Close(FirstImage& f) {
    if (f.gif) {
        int e;
        DGifCloseFile(f.gif, &e);
    }
    f.gif = nullptr;
    FileClose(f.fd);
    f.fd = -1;
}

// Opens the file and reads up to the first image's descriptor; sets `error`.
bool OpenFirstImage(const char* path, FirstImage& f) {
    f.fd = FileOpen(path);
    if (f.fd < 0) return error = kOpenError, false;
    int e = 0;
    f.gif = DGifOpen(&f.fd, ReadFn, &e);
    if (!f.gif) return error = CodeOfGifError(e), false;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(f.gif, &type) != GIF_OK) return error = CodeOfGifError(f.gif->Error), false;
        if (type == TERMINATE_RECORD_TYPE) return error = kBadFile, false;  // no image at all
        if (type == EXTENSION_RECORD_TYPE) {
            int code;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(f.gif, &code, &ext) != GIF_OK) return error = CodeOfGifError(f.gif->Error), false;
            while (ext) {
                if (DGifGetExtensionNext(f.gif, &ext) != GIF_OK) return error = CodeOfGifError(f.gif->Error), false;
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) return error = kBadFile, false;
        if (DGifGetImageDesc(f.gif) != GIF_OK) return error = CodeOfGifError(f.gif->Error), false;
        break;
    }
    const GifImageDesc& d = f.gif->Image;
    f.width = d.Width;
    f.height = d.Height;
    f.interlaced = d.Interlace;
    if (f.width <= 0 || f.height <= 0 || f.width > 0xFFFF || f.height > 0xFFFF) return error = kBadFile, false;
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : f.gif->SColorMap;
    if (map && map->Colors && map->ColorCount > 0) {
        f.bits = AdjustDIBits(uint16_t(map->BitsPerPixel < 1 ? 1 : map->BitsPerPixel));
        int n = map->ColorCount < 256 ? map->ColorCount : 256;
        for (int i = 0; i < n; ++i) {
            f.palette[3 * i + 0] = map->Colors[i].Red;
            f.palette[3 * i + 1] = map->Colors[i].Green;
            f.palette[3 * i + 2] = map->Colors[i].Blue;
        }
    } else {
        // No colour map anywhere: show the indices as grey levels.
        f.bits = 8;
        GetGreyPalette(f.palette);
    }
    return true;
}

void PackRow(uint8_t* dst, const uint8_t* idx, int width, int bits) {
    if (bits == 8) {
        std::memcpy(dst, idx, size_t(width));
        return;
    }
    if (bits == 4) {
        for (int x = 0; x < width; x += 2)
            dst[x >> 1] = uint8_t(((idx[x] & 15) << 4) | (x + 1 < width ? (idx[x + 1] & 15) : 0));
        return;
    }
    for (int x = 0; x < width; x += 8) {
        uint8_t b = 0;
        for (int k = 0; k < 8 && x + k < width; ++k)
            if (idx[x + k] & 1) b |= masktable[k];
        dst[x >> 3] = b;
    }
}

// Information and reading in one: with `pixels` false it stops at the header.
MemHandle ReadGif(const char* path, bool pixels) {
    FirstImage f;
    if (!OpenFirstImage(path, f)) {
        Close(f);
        return nullptr;
    }
    if (!pixels) {
        Close(f);
        return InformationDib(uint16_t(f.width), uint16_t(f.height), f.palette, f.bits);
    }
    if (!PlausibleImage(uint64_t(f.width) * f.height, FileSize(f.fd), kMaxExpansion)) {
        Close(f);
        return error = kMemoryError, nullptr;
    }
    NewDib dib(uint16_t(f.width), uint16_t(f.height), f.palette, f.bits);
    std::vector<uint8_t> line;
    if (!dib.header() || !TryResize(line, size_t(f.width))) {
        Close(f);
        return error = kMemoryError, nullptr;
    }
    auto store = [&](int y) -> bool {
        if (DGifGetLine(f.gif, line.data(), f.width) != GIF_OK) return false;
        PackRow(dib.RowFromTop(size_t(y)), line.data(), f.width, f.bits);
        return true;
    };
    bool ok = true;
    if (f.interlaced) {
        static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
        for (int pass = 0; ok && pass < 4; ++pass)
            for (int y = kStart[pass]; ok && y < f.height; y += kStep[pass]) ok = store(y);
    } else {
        for (int y = 0; ok && y < f.height; ++y) ok = store(y);
    }
    uint16_t code = ok ? uint16_t(kNoError) : CodeOfGifError(f.gif->Error);
    Close(f);
    if (!ok) return error = code, nullptr;
    return dib.Finish();
}

// One image, its palette the global colour map.
uint16_t WriteGif(const DibImage& img, int fd) {
    const int bits = img.bits;
    const int w = int(img.width), h = int(img.height);
    const uint8_t* pal = img.palette;
    const int colours = img.colours;
    std::vector<GifColorType> colors(static_cast<size_t>(colours));
    for (int i = 0; i < colours; ++i) colors[size_t(i)] = {pal[3 * i], pal[3 * i + 1], pal[3 * i + 2]};
    int e = 0;
    GifFileType* gif = EGifOpen(&fd, WriteFn, &e);
    if (!gif) return kWriteError;
    ColorMapObject* map = GifMakeMapObject(colours, colors.data());
    bool ok = map != nullptr;
    if (ok) {
        EGifSetGifVersion(gif, false);
        ok = EGifPutScreenDesc(gif, w, h, bits, 0, map) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    }
    std::vector<GifPixelType> line(static_cast<size_t>(w));
    for (int y = 0; ok && y < h; ++y) {
        const uint8_t* src = img.RowFromTop(size_t(y));
        for (int x = 0; x < w; ++x)
            line[size_t(x)] = bits == 8 ? src[x]
                              : bits == 4 ? ((x & 1) ? src[x >> 1] & 15 : src[x >> 1] >> 4)
                                          : ((src[x >> 3] & masktable[x & 7]) ? 1 : 0);
        ok = EGifPutLine(gif, line.data(), w) == GIF_OK;
    }
    int closeError = 0;
    if (EGifCloseFile(gif, &closeError) != GIF_OK) ok = false;
    GifFreeMapObject(map);
    return ok ? kNoError : kWriteError;
}

// A deeper image is refused before any file is made.
uint16_t WriteGifFile(const char* path, MemHandle dib) {
    auto* bi = static_cast<const BitmapInfoHeader*>(MemLock(dib));
    if (!bi) return error = kMemoryError, 0;
    const uint16_t code = !DibIsWellFormed(bi, MemSize(dib)) ? uint16_t(kBadFile)
                          : bi->biBitCount > 8              ? uint16_t(kTooManyBits)
                                                            : uint16_t(kNoError);
    MemUnlock(dib);
    if (code != kNoError) return error = code, 0;
    return WriteDibFile(path, dib, WriteGif);
}

}  // namespace

CODEC_DEFINE_EXPORTS(GIF, ReadGif, WriteGifFile)
