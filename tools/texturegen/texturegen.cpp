// quellary-texturegen: build-time maker of the texture data the program ships with.
//   group OUT.fft           the primary texture group (not writeable)
//   themes DIR              gallery themes with texture backgrounds, DIR/<name>.theme
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/memblock.h"
#include "themes/material.h"
#include "themes/texture_generate.h"
#include "themes/theme.h"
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

// The face of the theme's buttons (the calendar's "Done" and "Help"), whose captions
// are drawn in the text colour: dark grey under light text, a shade of the light
// outline under dark text.
uint32_t ButtonFace(uint32_t text, uint32_t outline) {
    const unsigned luma = (299 * (text & 0xFF) + 587 * ((text >> 8) & 0xFF) + 114 * ((text >> 16) & 0xFF)) / 1000;
    if (luma >= 128) return 0x404040;
    auto shade = [&](int shift) { return ((outline >> shift & 0xFF) * 85 / 100) << shift; };
    return shade(0) | shade(8) | shade(16);
}

void SetStyle(TextStyle& s, int32_t size, uint32_t text, uint32_t outline, int32_t bold) {
    std::memset(&s, 0, sizeof s);
    std::strncpy(s.fontFace, "Arial", sizeof s.fontFace - 1);
    s.justification = kJustifyCentre;
    s.fontSize = size;
    s.textColour = text;
    s.outlineColour = outline;
    s.outline = 1;
    s.backgroundColour = ButtonFace(text, outline);
    s.bold = bold;
}

int WriteThemes(const std::string& dir) {
    if (!q::MakeFolders(dir)) {
        std::fprintf(stderr, "quellary-texturegen: cannot make %s\n", dir.c_str());
        return 1;
    }
    const auto items = texturegen::DefaultTextures();
    for (const auto& look : texturegen::TextureThemes()) {
        const TextureItem* item = nullptr;
        for (const auto& it : items)
            if (it.name == look.texture) item = &it;
        ThemeRecord t;
        if (!item || !MakeBuiltInTheme(t)) {
            std::fprintf(stderr, "quellary-texturegen: no theme for %s\n", look.texture);
            return 1;
        }
        std::string name = std::string(look.texture) + ".theme";
        std::memset(t.name, 0, sizeof t.name);
        std::strncpy(t.name, name.c_str(), sizeof t.name - 1);
        t.frameColour = look.frame;
        t.shadowColour = look.shadow;
        t.shadowOpacity = 160;
        t.frameSize = 1;
        SetStyle(t.observanceStyle, kObservanceFontSize, look.text, look.outline, 0);
        SetStyle(t.dateStyle, kDateFontSize, look.text, look.outline, 0);
        {
            q::Locked<MaterialRecord> m(t.material);
            m->kind = kMaterialTexture;
            SetMaterialTexture(*m.get(), item->params);
        }
        bool ok = saveTheme(q::JoinPath(dir, name), t);
        FreeTheme(t);
        if (!ok) {
            std::fprintf(stderr, "quellary-texturegen: cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && !std::strcmp(argv[1], "group")) return WriteGroup(argv[2]);
    if (argc == 3 && !std::strcmp(argv[1], "themes")) return WriteThemes(argv[2]);
    std::fprintf(stderr, "usage: quellary-texturegen group OUT.fft | themes DIR\n");
    return 2;
}
