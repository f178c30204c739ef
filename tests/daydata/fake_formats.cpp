// Stands in for the image-format table, so these tests see exactly what the day
// loader hands to it: BMP files are read for real, a ".jpg" is recorded (its
// path, whether it existed, its bytes) and answered with a 2 x 2 picture.
#include "fake_formats.h"

#include <cstring>

#include "daydata/yearbuild.h"
#include "imaging/formats.h"
#include "platform/files.h"

namespace fake {
JpegCall lastJpeg;
}

int ImageFormatOfPath(const char* path) {
    std::string ext = q::ExtensionOf(path);
    static const char* const kExt[] = {"jpg", "bmp", "gif", "pcx", "tga", "png"};
    for (int i = 0; i < 6; ++i)
        if (q::EqualsNoCase(ext, kExt[i])) return i;
    return -1;
}

namespace {
DibHandle ReadAs(const char* path, const std::string& ext, uint16_t* bitsOut);
}

DibHandle ReadImageFile(const char* path, uint16_t* bitsOut) { return ReadAs(path, q::ExtensionOf(path), bitsOut); }

DibHandle ReadImageFileAs(const char* path, const char* asExtension) { return ReadAs(path, asExtension, nullptr); }

namespace {
DibHandle ReadAs(const char* path, const std::string& ext, uint16_t* bitsOut) {
    auto bytes = q::ReadFileBytes(path);
    if (q::EqualsNoCase(ext, "jpg")) {
        fake::lastJpeg.path = path;
        fake::lastJpeg.existed = bool(bytes);
        fake::lastJpeg.bytes = bytes ? *bytes : std::vector<uint8_t>{};
        ++fake::lastJpeg.calls;
        if (!bytes || bytes->size() < 2 || (*bytes)[0] != 0xFF || (*bytes)[1] != 0xD8) return nullptr;
        auto dib = q::PackedDibFromBmp(fake::BmpOf2x2());
        MemHandle h = MemAlloc(dib.size());
        std::memcpy(MemLock(h), dib.data(), dib.size());
        MemUnlock(h);
        if (bitsOut) *bitsOut = 24;
        return h;
    }
    if (!bytes || !q::EqualsNoCase(ext, "bmp")) return nullptr;
    auto dib = q::PackedDibFromBmp(*bytes);
    if (dib.empty()) return nullptr;
    MemHandle h = MemAlloc(dib.size());
    std::memcpy(MemLock(h), dib.data(), dib.size());
    MemUnlock(h);
    if (bitsOut) *bitsOut = 24;
    return h;
}
}  // namespace
