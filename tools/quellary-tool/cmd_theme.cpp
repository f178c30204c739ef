// theme show FILE: every field of a theme and of its material, one per line.
#include <cstdio>
#include <cstring>
#include <string>

#include "imaging/dib.h"
#include "platform/text.h"
#include "themes/material.h"
#include "themes/texturegroup.h"
#include "themes/theme.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"

namespace {

void Text(const char* key, const char* value) { std::printf("%s=%s\n", key, q::Cp1252ToUtf8(value).c_str()); }
void Int(const char* key, int64_t v) { std::printf("%s=%lld\n", key, static_cast<long long>(v)); }
void Colour(const char* key, uint32_t c) {
    std::printf("%s=0x%06X (#%02X%02X%02X)\n", key, c, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
void Rect(const char* key, DibRect r) {  // by value: the record is packed
    std::printf("%s=%d,%d,%d,%d\n", key, r.left, r.top, r.right, r.bottom);
}
void Hex(const char* key, const uint8_t* p, size_t n) {
    std::printf("%s=", key);
    for (size_t i = 0; i < n; ++i) std::printf("%02X", p[i]);
    std::printf("\n");
}

void Style(const char* prefix, const TextStyle& s) {
    static const char* kJustify[] = {"Left", "Center", "Right"};
    auto key = [&](const char* field) { return std::string(prefix) + "." + field; };
    Text(key("fontFace").c_str(), s.fontFace);
    std::printf("%s=%d (%s)\n", key("justification").c_str(), s.justification,
                s.justification >= 0 && s.justification <= 2 ? kJustify[s.justification] : "unknown");
    Int(key("fontSize").c_str(), s.fontSize);
    Colour(key("textColour").c_str(), s.textColour);
    Colour(key("outlineColour").c_str(), s.outlineColour);
    Int(key("outline").c_str(), s.outline);
    Colour(key("backgroundColour").c_str(), s.backgroundColour);
    Int(key("bold").c_str(), s.bold);
    Int(key("italic").c_str(), s.italic);
    Int(key("background").c_str(), s.background);
}

void Material(const MaterialRecord& m, size_t blockSize) {
    static const char* kKinds[] = {"Simple", "Gradient", "Texture", "Tile"};
    static const char* kTypes[] = {"linear", "elliptical", "rectangular", "conical"};
    Int("material.blockSize", int64_t(blockSize));
    Hex("material.reserved0", m.reserved0, sizeof m.reserved0);
    std::printf("material.tag=0x%08X\n", m.tag);
    std::printf("material.kind=%d (%s)\n", m.kind, m.kind >= 0 && m.kind <= 3 ? kKinds[m.kind] : "unknown");
    Int("material.pressState", m.pressState);
    Colour("material.simpleColour", m.simpleColour);
    Colour("material.startColour", m.startColour);
    Colour("material.endColour", m.endColour);
    std::printf("material.gradientType=%d (%s)\n", m.gradientType,
                m.gradientType >= 0 && m.gradientType <= 3 ? kTypes[m.gradientType] : "unknown");
    Int("material.rotation", m.rotation);
    Int("material.centreX", m.centreX);
    Int("material.centreY", m.centreY);
    Rect("material.renderRect", m.renderRect);
    TextureParams tp = MaterialTexture(m);
    Int("material.texture.TextureType", tp.TextureType);
    Rect("material.texture.rect", DibRect{tp.Rect.left, tp.Rect.top, tp.Rect.right, tp.Rect.bottom});
    for (const TextureField& f : TextureFields()) {
        if (!std::strcmp(f.key, "TextureType")) continue;
        std::string key = std::string("material.texture.") + f.key;
        if (f.type == TextureFieldType::Real)
            std::printf("%s=%s\n", key.c_str(), FormatTextureReal(*f.realField(tp)).c_str());
        else
            std::printf("%s=%s\n", key.c_str(), FormatTextureInteger(*f.intField(tp)).c_str());
    }
    Text("material.tile.path", m.tile.path);
    Int("material.tile.index", m.tile.index);
    Rect("material.tile.rect", m.tile.rect);
    if (m.tile.image) {
        int32_t w = 0, h = 0;
        int bits = 0;
        GetDibInfo(m.tile.image, &w, &h, &bits, nullptr);
        std::printf("material.tile.image=%dx%d, %d bits\n", w, h, bits);
    } else {
        std::printf("material.tile.image=none\n");
    }
}

}  // namespace

int ThemeCommand(int argc, char** argv) {
    if (argc >= 1 && (!std::strcmp(argv[0], "--help") || !std::strcmp(argv[0], "-h"))) {
        tool::Say(stdout, "", 1, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool theme show FILE"));
        tool::Say(stdout, "", 1,
                  QT_TRANSLATE_NOOP("Tool", "  prints every field of the theme and its material as key=value lines;\n"
                                    "  the tile image is loaded from the tile link's group when it names one."));
        return 0;
    }
    if (argc != 2 || std::strcmp(argv[0], "show") != 0) {
        tool::Say(stderr, "", 1, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool theme show FILE"));
        return 2;
    }
    ThemeRecord t;
    if (!loadTheme(argv[1], t)) {
        tool::Say(stderr, "theme", 1, QT_TRANSLATE_NOOP("Tool", "cannot read the theme %1"), argv[1]);
        return 1;
    }
    std::printf("magic=%.8s\n", t.magic);
    Int("version", t.version);
    Int("headerSize", t.headerSize);
    Text("name", t.name);
    Colour("frameColour", t.frameColour);
    Colour("shadowColour", t.shadowColour);
    Int("shadowOpacity", t.shadowOpacity);
    Int("frameSize", t.frameSize);
    Int("materialOffset", t.materialOffset);
    Int("materialSize", t.materialSize);
    Style("observanceStyle", t.observanceStyle);
    Style("dateStyle", t.dateStyle);
    Hex("reserved", t.reserved, sizeof t.reserved);
    {
        q::Locked<MaterialRecord> m(t.material);
        if (m) Material(*m.get(), MemSize(t.material));
    }
    FreeTheme(t);
    return 0;
}
