// render THEME_OR_MATERIAL --size WxH OUT [--texture GROUP:NAME] [--tile-group FILE]:
// renders a theme's material, or a bare material record, through renderMaterial and
// writes the image in the format of OUT's extension.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "imaging/formats.h"
#include "platform/files.h"
#include "platform/system.h"
#include "themes/material.h"
#include "themes/theme.h"
#include "themes/texturegroup.h"
#include "themes/tilegroup.h"
#include "tools/quellary-tool/args.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"
#include "tools/quellary-tool/data_lookup.h"

namespace {

constexpr const char* kUsage = QT_TRANSLATE_NOOP(
    "Tool", "usage: quellary-tool render THEME_OR_MATERIAL --size WxH OUT [--texture GROUP:NAME] [--tile-group FILE]");

void Help() {
    tool::Say(stdout, "", 1, kUsage);
    tool::Say(stdout, "", 1,
              QT_TRANSLATE_NOOP("Tool",
                                "  THEME_OR_MATERIAL  a .theme file, or a file holding one material record (729 bytes or more)\n"
                                "  --size WxH         the image size, e.g. 760x570\n"
                                "  OUT                the image to write; its extension picks the format (bmp, tga, pcx, png, ...)\n"
                                "  --texture G:N      make the material the texture N of the texture group G\n"
                                "  --tile-group FILE  take a tile material's tile from FILE instead of the current group"));
}

// The material of a theme, or the record itself; null when it is neither.
MemHandle LoadMaterial(const std::string& path) {
    auto bytes = q::ReadFileBytes(path, kThemeFileLimit);
    if (!bytes) return nullptr;
    bool theme = (bytes->size() >= 8 && !std::memcmp(bytes->data(), kThemeMagic, 8)) ||
                 q::EqualsNoCase(q::ExtensionOf(path), "theme");
    if (theme) {
        ThemeRecord t;
        if (!loadTheme(path, t)) return nullptr;
        MemHandle m = t.material;
        t.material = nullptr;
        return m;
    }
    if (bytes->size() < kMaterialRecordSize) return nullptr;
    MemHandle m = MemAlloc(bytes->size());
    q::Locked<MaterialRecord> rec(m);
    if (!rec) return MemFree(m);
    std::memcpy(rec.get(), bytes->data(), bytes->size());
    ClearMaterialRuntime(*rec.get());
    rec->tile.path[kTilePathSize - 1] = 0;
    if (rec->tile.path[0]) rec->tile.image = LoadTileByIndex(rec->tile.path, rec->tile.index);
    return m;
}

bool ApplyTexture(MemHandle material, const std::string& spec) {
    size_t colon = spec.rfind(':');
    if (colon == std::string::npos) return false;
    std::vector<TextureItem> items;
    int32_t writeable = 1;
    if (!ReadTextureGroupFile(tool::FindDataFile(spec.substr(0, colon)), items, writeable)) return false;
    std::string name = spec.substr(colon + 1);
    for (const TextureItem& item : items) {
        if (!q::EqualsNoCase(item.name, name)) continue;
        q::Locked<MaterialRecord> m(material);
        m->kind = kMaterialTexture;
        SetMaterialTexture(*m.get(), item.params);
        return true;
    }
    return false;
}

}  // namespace

int RenderCommand(int argc, char** argv) {
    const tool::RenderArgs args = tool::ParseRenderArgs(argc, argv);
    if (args.help) {
        Help();
        return 0;
    }
    if (!args.error.empty()) {
        std::fprintf(stderr, "quellary-tool render: %s\n", args.error.c_str());
        tool::Say(stderr, "", 1, kUsage);
        return 2;
    }
    const std::string &input = args.input, &output = args.output, &texture = args.texture, &tileGroup = args.tileGroup;
    const int32_t w = args.width, h = args.height;
    q::Block material(LoadMaterial(tool::FindDataFile(input)));
    if (!material) {
        tool::Say(stderr, "render", 1, QT_TRANSLATE_NOOP("Tool", "%1 is neither a readable theme nor a material"), input);
        return 1;
    }
    if (!texture.empty() && !ApplyTexture(material.get(), texture)) {
        tool::Say(stderr, "render", 1, QT_TRANSLATE_NOOP("Tool", "no texture %1"), texture);
        return 1;
    }
    {
        q::Locked<MaterialRecord> m(material.get());
        std::string group = tileGroup;
        // Without a current group of the user's, the delivered one serves.
        if (group.empty() && !m->tile.image && !q::FileExists(CurrentTileGroupPath()))
            group = q::JoinPath(q::ExecutableFolder(), std::string("defaults/") + kPrimaryTileGroup);
        if (m->kind == kMaterialTile && !group.empty()) {
            MemFree(m->tile.image);
            m->tile.image = LoadTileByIndex(group, m->tile.index);
            if (!m->tile.image) m->tile.image = DefaultTileImage();
        }
    }
    q::Block image(renderMaterial(material.get(), w, h));
    {
        q::Locked<MaterialRecord> m(material.get());
        MemFree(m->tile.image);
        m->tile.image = nullptr;
    }
    if (!image) {
        tool::Say(stderr, "render", 1, QT_TRANSLATE_NOOP("Tool", "the material could not be rendered"));
        return 1;
    }
    if (ImageFormatOfPath(output.c_str()) < 0) {
        tool::Say(stderr, "render", 1, QT_TRANSLATE_NOOP("Tool", "no image format for %1"), output);
        return 2;
    }
    if (!WriteImageFile(output.c_str(), image.get())) {
        tool::Say(stderr, "render", 1, QT_TRANSLATE_NOOP("Tool", "cannot write %1"), output);
        return 1;
    }
    return 0;
}
