#include "imaging/formats.h"

#include <dlfcn.h>

#include <cctype>
#include <cstring>
#include <mutex>
#include <string>

#include "imaging/dib.h"
#include "platform/files.h"
#include "platform/memblock.h"
#include "platform/lazylib.h"

namespace {

// Each codec library is loaded at the first picture of its format (the window's
// start needs only the formats it shows); a library that cannot be loaded leaves its
// functions null, and reading through them gives null as for an unknown format.
struct FormatRow {
    const char* extension;
    const char* library;  // in the program folder (the program's run path), or null
    MemHandle (*info)(const char*) = nullptr;
    MemHandle (*read)(const char*) = nullptr;
    uint16_t (*write)(const char*, MemHandle) = nullptr;
};

#define CODEC_ROW(ext, P) {ext, "libzelm" ext "32.so"}
#define EMPTY_ROW(ext) {ext, nullptr}

FormatRow kFormats[kImageFormatCount] = {
#if QUELLARY_HAVE_JPG
    CODEC_ROW("jpg", JPG),
#else
    EMPTY_ROW("jpg"),
#endif
#if QUELLARY_HAVE_BMP
    CODEC_ROW("bmp", BMP),
#else
    EMPTY_ROW("bmp"),
#endif
#if QUELLARY_HAVE_GIF
    CODEC_ROW("gif", GIF),
#else
    EMPTY_ROW("gif"),
#endif
#if QUELLARY_HAVE_PCX
    CODEC_ROW("pcx", PCX),
#else
    EMPTY_ROW("pcx"),
#endif
#if QUELLARY_HAVE_TGA
    CODEC_ROW("tga", TGA),
#else
    EMPTY_ROW("tga"),
#endif
#if QUELLARY_HAVE_PNG
    CODEC_ROW("png", PNG),
#else
    EMPTY_ROW("png"),
#endif
};

// The row with its library's functions bound (once, from any thread).
const FormatRow* Bound(int row) {
    static std::once_flag once[kImageFormatCount];
    FormatRow& r = kFormats[row];
    std::call_once(once[row], [&r] {
        if (!r.library) return;
        void* lib = q::OpenProgramLibrary(r.library);
        if (!lib) return;
        std::string prefix = r.extension;
        for (char& c : prefix) c = char(std::toupper(static_cast<unsigned char>(c)));
        r.info = reinterpret_cast<MemHandle (*)(const char*)>(::dlsym(lib, (prefix + "GetFileInformation").c_str()));
        r.read = reinterpret_cast<MemHandle (*)(const char*)>(::dlsym(lib, (prefix + "ReadGraphicFile").c_str()));
        r.write = reinterpret_cast<uint16_t (*)(const char*, MemHandle)>(::dlsym(lib, (prefix + "WriteGraphicFile").c_str()));
    });
    return &r;
}

const FormatRow* RowOf(const char* path) {
    int row = ImageFormatOfPath(path);
    return row < 0 ? nullptr : Bound(row);
}

}  // namespace

int ImageFormatOfPath(const char* path) {
    if (!path) return -1;
    // The extension of the last component only: "a.b/name" has none.
    std::string ext = q::ExtensionOf(q::BaseName(path));
    if (ext.empty()) return -1;
    for (int i = 0; i < kImageFormatCount; ++i)
        if (q::EqualsNoCase(ext, kFormats[i].extension)) return i;
    return -1;
}

int ImageFormatExtension(int row, char* out) {
    if (row < 0 || row >= kImageFormatCount) return -1;
    std::strcpy(out, kFormats[row].extension);
    return kImageFormatCount;
}

DibHandle ReadImageFile(const char* path, uint16_t* bitsOut) {
    const FormatRow* row = RowOf(path);
    if (!row || !row->read) return nullptr;
    DibHandle dib = row->read(path);
    if (!dib) return nullptr;
    if (bitsOut) ImageFileInformation(path, nullptr, nullptr, bitsOut, nullptr);
    return dib;
}

DibHandle ReadImageFileAs(const char* path, const char* asExtension) {
    const std::string named = std::string("image.") + (asExtension ? asExtension : "");
    const FormatRow* row = RowOf(named.c_str());
    if (!row || !row->read || !path) return nullptr;
    return row->read(path);
}

int ImageFileInformation(const char* path, int32_t* width, int32_t* height, uint16_t* bits, uint8_t* rgbPaletteOut) {
    const FormatRow* row = RowOf(path);
    if (!row || !row->info) return 0;
    q::Block record(row->info(path));
    if (!record) return 0;
    q::Locked<BitmapInfoHeader> h(record.get());
    if (!h || record.size() < sizeof(BitmapInfoHeader)) return 0;
    if (width) *width = h->biWidth;
    if (height) *height = h->biHeight;
    if (bits) *bits = h->biBitCount;
    if (rgbPaletteOut && h->biBitCount <= 8) {
        // The record comes from a library: read its table only if it is there.
        if (record.size() >= 40 + (size_t(4) << h->biBitCount)) GetDibPalette(h.get(), rgbPaletteOut);
        else std::memset(rgbPaletteOut, 0, 768);
    }
    return 1;
}

int WriteImageFile(const char* path, DibHandle dib) {
    const FormatRow* row = RowOf(path);
    if (!row || !row->write || !dib) return 0;
    return row->write(path, dib) ? 1 : 0;
}
