// texture list GROUP [--all]: the items of a texture group and their fields.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/paths.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"
#include "themes/texture_generate.h"
#include "themes/texturegroup.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"
#include "tools/quellary-tool/data_lookup.h"

namespace {

void PrintItem(const TextureItem& item, bool all) {
    TextureParams p = item.params;
    const char* type = TextureTypeName(p.TextureType);
    std::printf("%s\n", q::Cp1252ToUtf8(item.name).c_str());
    std::printf("  TextureType=%d (%s)\n", p.TextureType, type ? type : "unknown");
    for (const TextureField& f : TextureFields()) {
        if (!std::strcmp(f.key, "TextureType") || (!all && !TextureTypeUsesField(p.TextureType, f.key))) continue;
        if (f.type == TextureFieldType::Real) {
            std::printf("  %s=%s\n", f.key, FormatTextureReal(*f.realField(p)).c_str());
            continue;
        }
        int32_t v = *f.intField(p);
        std::printf("  %s=%s", f.key, FormatTextureInteger(v).c_str());
        if (!std::strncmp(f.key, "ForeColour", 10) || !std::strcmp(f.key, "BackColour")) {
            uint32_t c = uint32_t(v);
            std::printf(" (#%02X%02X%02X)", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        } else if (!std::strcmp(f.key, "BubbleShape") && BubbleShapeName(v)) {
            std::printf(" (%s)", BubbleShapeName(v));
        }
        std::printf("\n");
    }
}

}  // namespace

int TextureCommand(int argc, char** argv) {
    if (argc >= 1 && (!std::strcmp(argv[0], "--help") || !std::strcmp(argv[0], "-h"))) {
        tool::Say(stdout, "", 1, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool texture list GROUP [--all]"));
        tool::Say(stdout, "", 1,
                  QT_TRANSLATE_NOOP("Tool", "  GROUP is a .fft file, or a name looked up in the user's folder and the defaults;\n"
                                    "  --all prints every field, not only those the texture's type reads."));
        return 0;
    }
    if (argc < 2 || std::strcmp(argv[0], "list") != 0 || (argc > 2 && std::strcmp(argv[2], "--all") != 0)) {
        tool::Say(stderr, "", 1, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool texture list GROUP [--all]"));
        return 2;
    }
    std::string path = tool::FindDataFile(argv[1]);
    std::vector<TextureItem> items;
    int32_t writeable = 1;
    if (!ReadTextureGroupFile(path, items, writeable)) {
        tool::Say(stderr, "texture", 1, QT_TRANSLATE_NOOP("Tool", "%1 is not a readable texture group"), path);
        return 1;
    }
    std::printf("%s: %zu item%s, Writeable=%d\n", path.c_str(), items.size(), items.size() == 1 ? "" : "s", writeable);
    for (const auto& item : items) PrintItem(item, argc > 2);
    return 0;
}
