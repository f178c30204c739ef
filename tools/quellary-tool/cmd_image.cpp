// image info FILE | image convert IN OUT: through the program's format table.
#include <cstdio>
#include <cstring>
#include <string>

#include "codecs/common/codec.h"
#include "codecs/common/codec_exports.h"
#include "imaging/formats.h"
#include "platform/files.h"
#include "platform/memblock.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"

#if QUELLARY_LOCAL_BMP
CODEC_DECLARE_EXPORTS(BMP)
#endif
#if QUELLARY_LOCAL_JPG
CODEC_DECLARE_EXPORTS(JPG)
#endif
#if QUELLARY_LOCAL_GIF
CODEC_DECLARE_EXPORTS(GIF)
#endif
#if QUELLARY_LOCAL_PNG
CODEC_DECLARE_EXPORTS(PNG)
#endif
#if QUELLARY_LOCAL_TGA
CODEC_DECLARE_EXPORTS(TGA)
#endif
#if QUELLARY_LOCAL_PCX
CODEC_DECLARE_EXPORTS(PCX)
#endif

namespace {

int Usage(FILE* out) {
    tool::Say(out, "", 1, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool image info FILE\n"
                 "       quellary-tool image convert IN OUT"));
    tool::Say(out, "", 1, QT_TRANSLATE_NOOP("Tool", "Formats by extension: jpg bmp gif pcx tga png."));
    return out == stdout ? 0 : 2;
}

// The shared libraries keep their error code to themselves. After a failure the
// tool repeats the call through its own copy of the format module, whose code it
// can read, and prints that library's text.
struct LocalRow {
    const char* extension;
    MemHandle (*info)(const char*);
    MemHandle (*read)(const char*);
    uint16_t (*write)(const char*, MemHandle);
};

#define LOCAL_ROW(ext, P) \
    {ext, codec_local::P##GetFileInformation, codec_local::P##ReadGraphicFile, codec_local::P##WriteGraphicFile}
const LocalRow kLocalRows[] = {
#if QUELLARY_LOCAL_JPG
    LOCAL_ROW("jpg", JPG),
#endif
#if QUELLARY_LOCAL_BMP
    LOCAL_ROW("bmp", BMP),
#endif
#if QUELLARY_LOCAL_GIF
    LOCAL_ROW("gif", GIF),
#endif
#if QUELLARY_LOCAL_PNG
    LOCAL_ROW("png", PNG),
#endif
#if QUELLARY_LOCAL_TGA
    LOCAL_ROW("tga", TGA),
#endif
#if QUELLARY_LOCAL_PCX
    LOCAL_ROW("pcx", PCX),
#endif
    {nullptr, nullptr, nullptr, nullptr},
};

const LocalRow* LocalRowOf(const char* path) {
    char ext[8];
    if (ImageFormatExtension(ImageFormatOfPath(path), ext) < 0) return nullptr;
    for (const LocalRow* r = kLocalRows; r->extension; ++r)
        if (!std::strcmp(r->extension, ext)) return r;
    return nullptr;
}

enum class Step { kInfo, kRead, kWrite };

constexpr const char* kReadError = QT_TRANSLATE_NOOP("Tool", "Error reading the file");
constexpr const char* kWriteError = QT_TRANSLATE_NOOP("Tool", "Error writing the file");

// The text of the failure of one step: information or reading of `in`, or
// writing `dib` to `out`.
std::string FailureText(Step step, const char* in, const char* out, MemHandle dib) {
    const char* path = step == Step::kWrite ? out : in;
    if (ImageFormatOfPath(path) < 0)
        return tool::Tr(QT_TRANSLATE_NOOP("Tool", "Unknown image format (the extension is not jpg, bmp, gif, pcx, tga or png)"));
    const LocalRow* row = LocalRowOf(path);
    if (!row) return step == Step::kWrite ? tool::Tr(kWriteError) : tool::Tr(kReadError);
    if (step == Step::kWrite) {
        std::string temp = std::string(out) + ".probe";
        // The repeated write goes to a name of its own and never stays.
        if (row->write(temp.c_str(), dib)) {
            std::remove(temp.c_str());
            return tool::Tr(kWriteError);
        }
    } else {
        q::Block again(step == Step::kInfo ? row->info(in) : row->read(in));
        if (again) return tool::Tr(kReadError);
    }
    return q::translate("Codecs", codec::GetErrorText(codec::error));
}

int Info(const char* path) {
    int32_t w = 0, h = 0;
    uint16_t bits = 0;
    if (!ImageFileInformation(path, &w, &h, &bits, nullptr)) {
        tool::Say(stderr, "image", 1, QT_TRANSLATE_NOOP("Tool", "%1: %2"), path, FailureText(Step::kInfo, path, nullptr, nullptr));
        return 1;
    }
    unsigned colours = bits <= 8 ? (1u << bits) : 0;
    std::printf("width %d\nheight %d\nbits %u\ncolours %u\n", w, h, unsigned(bits), colours);
    return 0;
}

int Convert(const char* in, const char* out) {
    if (ImageFormatOfPath(out) < 0) {
        tool::Say(stderr, "image", 1, QT_TRANSLATE_NOOP("Tool", "%1: %2"), out, FailureText(Step::kWrite, in, out, nullptr));
        return 1;
    }
    q::Block dib(ReadImageFile(in));
    if (!dib) {
        tool::Say(stderr, "image", 1, QT_TRANSLATE_NOOP("Tool", "%1: %2"), in, FailureText(Step::kRead, in, nullptr, nullptr));
        return 1;
    }
    if (!WriteImageFile(out, dib.get())) {
        tool::Say(stderr, "image", 1, QT_TRANSLATE_NOOP("Tool", "%1: %2"), out, FailureText(Step::kWrite, in, out, dib.get()));
        return 1;
    }
    return 0;
}

}  // namespace

int ImageCommand(int argc, char** argv) {
    if (argc < 1) return Usage(stderr);
    if (!std::strcmp(argv[0], "--help") || !std::strcmp(argv[0], "-h")) return Usage(stdout);
    if (!std::strcmp(argv[0], "info") && argc == 2) return Info(argv[1]);
    if (!std::strcmp(argv[0], "convert") && argc == 3) return Convert(argv[1], argv[2]);
    return Usage(stderr);
}
