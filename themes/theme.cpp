#include "themes/theme.h"

#include <algorithm>
#include <cstring>

#include "config/paths.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "themes/material.h"
#include "themes/tilegroup.h"

using namespace theme_offsets;

namespace {

void GetStyle(const uint8_t* in, TextStyle& s) {
    std::memcpy(&s, in, kTextStyleSize);
    s.fontFace[sizeof s.fontFace - 1] = 0;
}

void SetStyle(TextStyle& s, const char* face, int32_t size) {
    s = TextStyle{};
    std::strncpy(s.fontFace, face, sizeof s.fontFace - 1);
    s.justification = kJustifyCentre;
    s.fontSize = size;
    s.textColour = 0xFFFFFF;
    s.outlineColour = 0x808080;
    s.outline = 0;
    s.backgroundColour = 0x404040;
    s.bold = 0;
    s.italic = 0;
    s.background = 0;
}

}  // namespace

void EncodeThemeHeader(const ThemeRecord& t, uint8_t* out) {
    std::memset(out, 0, kThemeHeaderSize);
    std::memcpy(out + kMagic, t.magic, 8);
    q::PutLE32(out + kVersion, t.version);
    q::PutLE32(out + kHeaderSize, t.headerSize);
    std::memcpy(out + kName, t.name, sizeof t.name);
    q::PutLE32(out + kMaterial, 0);
    q::PutLE32(out + kFrameColour, t.frameColour);
    q::PutLE32(out + kShadowColour, t.shadowColour);
    q::PutLE32(out + kShadowOpacity, uint32_t(t.shadowOpacity));
    q::PutLE32(out + kFrameSize, uint32_t(t.frameSize));
    q::PutLE32(out + kMaterialOffset, t.materialOffset);
    q::PutLE32(out + kMaterialSize, t.materialSize);
    std::memcpy(out + kObservanceStyle, &t.observanceStyle, kTextStyleSize);
    std::memcpy(out + kDateStyle, &t.dateStyle, kTextStyleSize);
    std::memcpy(out + kReserved, t.reserved, sizeof t.reserved);
}

void DecodeThemeHeader(const uint8_t* in, ThemeRecord& t) {
    std::memcpy(t.magic, in + kMagic, 8);
    t.version = q::GetLE32(in + kVersion);
    t.headerSize = q::GetLE32(in + kHeaderSize);
    std::memcpy(t.name, in + kName, sizeof t.name);
    t.name[sizeof t.name - 1] = 0;
    t.material = nullptr;
    t.frameColour = q::GetLE32(in + kFrameColour);
    t.shadowColour = q::GetLE32(in + kShadowColour);
    t.shadowOpacity = q::GetLE32s(in + kShadowOpacity);
    t.frameSize = q::GetLE32s(in + kFrameSize);
    t.materialOffset = q::GetLE32(in + kMaterialOffset);
    t.materialSize = q::GetLE32(in + kMaterialSize);
    GetStyle(in + kObservanceStyle, t.observanceStyle);
    GetStyle(in + kDateStyle, t.dateStyle);
    std::memcpy(t.reserved, in + kReserved, sizeof t.reserved);
}

bool ParseTheme(std::span<const uint8_t> file, ThemeRecord& theme) {
    theme = ThemeRecord{};
    if (file.size() < kThemeHeaderSize) return false;
    ThemeRecord t;
    DecodeThemeHeader(file.data(), t);
    // The magic, version and header size are not checked. The material must be a
    // whole record and lie inside the file.
    if (t.materialSize < kMaterialRecordSize) return false;
    if (t.materialOffset > file.size() || t.materialSize > file.size() - t.materialOffset) return false;
    MemHandle block = MemAlloc(t.materialSize);
    if (!block) return false;
    {
        q::Locked<uint8_t> p(block);
        if (!p) return MemFree(block), false;
        std::memcpy(p.get(), file.data() + t.materialOffset, t.materialSize);
        ClearMaterialRuntime(*reinterpret_cast<MaterialRecord*>(p.get()));
        MaterialRecord* m = reinterpret_cast<MaterialRecord*>(p.get());
        m->tile.path[kTilePathSize - 1] = 0;
    }
    t.material = block;
    theme = t;
    return true;
}

bool loadTheme(const std::string& path, ThemeRecord& theme) {
    theme = ThemeRecord{};
    auto bytes = q::ReadFileBytes(path, kThemeFileLimit);
    if (!bytes || !ParseTheme(*bytes, theme)) return false;
    q::Locked<MaterialRecord> m(theme.material);
    if (m && m->tile.path[0]) m->tile.image = LoadTileByIndex(m->tile.path, m->tile.index);
    return true;
}

std::vector<uint8_t> ThemeFileBytes(ThemeRecord& theme) {
    std::vector<uint8_t> material = MaterialFileBytes(theme.material);
    theme.materialOffset = kThemeHeaderSize;
    theme.materialSize = uint32_t(material.size());
    std::vector<uint8_t> out(kThemeHeaderSize);
    EncodeThemeHeader(theme, out.data());
    out.insert(out.end(), material.begin(), material.end());
    return out;
}

bool saveTheme(const std::string& path, ThemeRecord& theme) {
    if (MemSize(theme.material) < kMaterialRecordSize) return false;
    return q::WriteFileAtomic(path, ThemeFileBytes(theme));
}

bool MakeBuiltInTheme(ThemeRecord& t) {
    t = ThemeRecord{};
    std::memcpy(t.magic, kThemeMagic, 8);
    t.version = kThemeVersion;
    t.headerSize = kThemeHeaderSize;
    std::strncpy(t.name, kUntitledThemeName, sizeof t.name - 1);
    t.material = NewMaterial(0x185641);
    t.frameColour = 0;
    t.shadowColour = 0x808080;
    t.shadowOpacity = 160;
    t.frameSize = 1;
    SetStyle(t.observanceStyle, "Arial", kObservanceFontSize);
    SetStyle(t.dateStyle, "Arial", kDateFontSize);
    return t.material != nullptr;
}

bool makeDefaultTheme(ThemeRecord& theme) {
    std::string path = ThemesPath(kDefaultThemeFile);
    if (!path.empty() && loadTheme(path, theme)) return true;
    return MakeBuiltInTheme(theme);
}

bool CopyTheme(const ThemeRecord& from, ThemeRecord& to) {
    to = from;
    to.material = DuplicateMaterial(from.material);
    if (!to.material) {
        to = ThemeRecord{};
        return false;
    }
    return true;
}

void FreeTheme(ThemeRecord& theme) {
    FreeMaterial(theme.material);
    theme = ThemeRecord{};
}

bool LoadCurrentTheme(ThemeRecord& theme) {
    std::string path = ThemesPath(kCurrentThemeFile);
    if (!path.empty() && loadTheme(path, theme)) return true;
    return makeDefaultTheme(theme);
}

bool SaveCurrentTheme(ThemeRecord& theme) {
    std::string folder = ThemesPath();
    if (folder.empty()) return false;
    q::MakeFolders(folder);
    return saveTheme(ThemesPath(kCurrentThemeFile), theme);
}

std::string ThemeInUse() {
    const std::string current = ThemesPath(kCurrentThemeFile);
    const auto bytes = q::ReadFileBytes(current);
    if (current.empty() || !bytes) return {};
    for (const std::string& name : ListThemeNames()) {
        if (q::EqualsNoCase(name, "current") || q::EqualsNoCase(name, "default")) continue;
        const auto other = q::ReadFileBytes(ThemesPath(name + ".theme"));
        if (other && *other == *bytes) return name;
    }
    return {};
}

std::vector<std::string> ListThemeNames() {
    std::vector<std::string> names;
    for (const std::string& f : q::ListFilesNoCase(ThemesPath(), "*.theme")) {
        if (f.empty() || f[0] == '.') continue;
        names.push_back(f.substr(0, f.size() - 6));
    }
    return names;
}

TextStyle UsableStyle(const TextStyle& style) {
    TextStyle s = style;
    // The record is packed: its fields are copied out before they are compared.
    const int32_t size = s.fontSize, justification = s.justification;
    s.fontSize = std::clamp(size, kMinFontSize, kMaxFontSize);
    s.justification = std::clamp(justification, int32_t(kJustifyLeft), int32_t(kJustifyRight));
    s.outline = s.outline != 0;
    s.bold = s.bold != 0;
    s.italic = s.italic != 0;
    s.background = s.background != 0;
    return s;
}

int32_t UsableFrameSize(int32_t frameSize) { return std::clamp(frameSize, int32_t(0), kMaxFrameSize); }

int32_t UsableShadowOpacity(int32_t opacity) { return std::clamp(opacity, int32_t(0), kMaxShadowOpacity); }
