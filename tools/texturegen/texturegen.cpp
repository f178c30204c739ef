// quellary-texturegen: build-time maker of the texture data the program ships with.
//   group OUT.fft           the primary texture group (not writeable)
//   pictures DIR STAMP      day pictures NNN.bmp for the sample year, then touches STAMP
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/memblock.h"
#include "themes/texture_generate.h"
#include "tools/texturegen/day_pictures.h"
#include "tools/texturegen/default_textures.h"

namespace {

int WriteGroup(const std::string& out) {
    // A fixed stamp keeps the shipped file the same on every build.
    TextureGroupStamp stamp{"Thu Dec 24 00:00:00 2026", "Brontvale", "Brontvale"};
    std::string text = FormatTextureGroup(texturegen::DefaultTextures(), stamp, 0);
    if (!q::MakeFolders(q::FolderOf(out)) || !q::WriteFileAtomic(out, text)) {
        std::fprintf(stderr, "quellary-texturegen: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

// A BMP file: the 14-byte file header and the packed DIB.
std::vector<uint8_t> BmpFile(DibHandle dib) {
    q::Locked<uint8_t> p(dib);
    q::ByteWriter w;
    w.u8('B');
    w.u8('M');
    w.u32(uint32_t(14 + p.size()));
    w.u32(0);
    w.u32(14 + 40);
    w.bytes(p.get(), p.size());
    return w.data();
}

int WritePictures(const std::string& dir, const std::string& stamp) {
    if (!q::MakeFolders(dir)) {
        std::fprintf(stderr, "quellary-texturegen: cannot make %s\n", dir.c_str());
        return 1;
    }
    for (const auto& day : texturegen::DayPictures()) {
        TextureParams p = day.texture;
        p.SetOutputSize(texturegen::kPictureWidth, texturegen::kPictureHeight);
        q::Block dib(GenerateTexture(p));
        if (!dib) {
            std::fprintf(stderr, "quellary-texturegen: picture of day %d failed\n", day.dayIndex);
            return 1;
        }
        texturegen::DecoratePicture(dib.get(), day);
        char name[16];
        std::snprintf(name, sizeof name, "%03d.bmp", day.dayIndex);
        std::string path = q::JoinPath(dir, name);
        if (!q::WriteFileAtomic(path, BmpFile(dib.get()))) {
            std::fprintf(stderr, "quellary-texturegen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return q::WriteFileAtomic(stamp, std::string_view("pictures made\n")) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && !std::strcmp(argv[1], "group")) return WriteGroup(argv[2]);
    if (argc == 4 && !std::strcmp(argv[1], "pictures")) return WritePictures(argv[2], argv[3]);
    std::fprintf(stderr, "usage: quellary-texturegen group OUT.fft | pictures DIR STAMP\n");
    return 2;
}
