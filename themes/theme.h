// Themes: one background material, a frame, a drop shadow and two text styles,
// stored as a 1027-byte header followed by the material's block.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/memblock.h"

constexpr size_t kThemeHeaderSize = 1027;
constexpr size_t kTextStyleSize = 297;
constexpr uint32_t kThemeVersion = 160;
inline constexpr char kThemeMagic[] = "KRYNPTHM";  // 8 bytes, no terminator in the file
inline constexpr const char* kCurrentThemeFile = "current.theme";
inline constexpr const char* kDefaultThemeFile = "default.theme";
inline constexpr const char* kUntitledThemeName = "untitled.theme";
// Font sizes of the built-in and delivered themes: at these the date block (with a
// two-line weekday meaning and a three-line tide) and every entry of the sample year
// fit the default date and text elements.
constexpr int32_t kObservanceFontSize = 15;
constexpr int32_t kDateFontSize = 12;
// Theme files larger than this are not read.
constexpr size_t kThemeFileLimit = size_t(16) << 20;

enum Justification : int32_t { kJustifyLeft = 0, kJustifyCentre = 1, kJustifyRight = 2 };

#pragma pack(push, 1)
struct TextStyle {
    char fontFace[261];         // 0
    int32_t justification;      // 261
    int32_t fontSize;           // 265: 4 to 96
    uint32_t textColour;        // 269
    uint32_t outlineColour;     // 273
    int32_t outline;            // 277: 0 or 1
    uint32_t backgroundColour;  // 281
    int32_t bold;               // 285
    int32_t italic;             // 289
    int32_t background;         // 293: draw a box behind the text
};
#pragma pack(pop)
static_assert(sizeof(TextStyle) == kTextStyleSize);
static_assert(offsetof(TextStyle, justification) == 261 && offsetof(TextStyle, background) == 293);

// The ranges the theme editor allows. A file may hold anything: where a value is
// used it is held to these first.
constexpr int32_t kMinFontSize = 4, kMaxFontSize = 96;
constexpr int32_t kMaxFrameSize = 32, kMaxShadowOpacity = 255;
// The style as it is drawn: size 4 to 96, justification 0 to 2, switches 0 or 1.
TextStyle UsableStyle(const TextStyle& style);
int32_t UsableFrameSize(int32_t frameSize);
int32_t UsableShadowOpacity(int32_t opacity);

// Header field offsets in the file.
namespace theme_offsets {
constexpr size_t kMagic = 0, kVersion = 8, kHeaderSize = 12, kName = 16, kMaterial = 277, kFrameColour = 281,
                 kShadowColour = 285, kShadowOpacity = 289, kFrameSize = 293, kMaterialOffset = 297,
                 kMaterialSize = 301, kObservanceStyle = 305, kDateStyle = 602, kReserved = 899;
static_assert(kReserved + 128 == kThemeHeaderSize);
static_assert(kDateStyle - kObservanceStyle == kTextStyleSize);
}  // namespace theme_offsets

// The theme in memory. `material` is the handle of the theme's MaterialRecord
// block; the file's 4-byte slot for it is written as 0 and ignored on load.
struct ThemeRecord {
    char magic[8] = {};
    uint32_t version = 0;
    uint32_t headerSize = 0;
    char name[261] = {};
    MemHandle material = nullptr;
    uint32_t frameColour = 0;
    uint32_t shadowColour = 0;
    int32_t shadowOpacity = 0;
    int32_t frameSize = 0;
    uint32_t materialOffset = 0;
    uint32_t materialSize = 0;
    TextStyle observanceStyle = {};
    TextStyle dateStyle = {};
    uint8_t reserved[128] = {};
};

// The 1027 header bytes, field by field.
void EncodeThemeHeader(const ThemeRecord& theme, uint8_t* out);
void DecodeThemeHeader(const uint8_t* in, ThemeRecord& theme);

// Reads a theme from a file's bytes: header, then materialSize bytes at
// materialOffset into a new material block (run-time handles cleared). False for a
// short file, a material that lies beyond it or one smaller than a material
// record; nothing is left allocated then. Tile images are not loaded.
bool ParseTheme(std::span<const uint8_t> file, ThemeRecord& theme);
// ParseTheme of a file, then the tile link's image from its group (none when that fails).
bool loadTheme(const std::string& path, ThemeRecord& theme);
// The file's bytes: sets materialOffset to 1027 and materialSize to the block's size.
std::vector<uint8_t> ThemeFileBytes(ThemeRecord& theme);
// Writes atomically: a failed save leaves the previous file as it was.
bool saveTheme(const std::string& path, ThemeRecord& theme);

// The built-in default theme (a Simple material of 0x185641). False when the
// material cannot be allocated.
bool MakeBuiltInTheme(ThemeRecord& theme);
// "default.theme" of the Themes folder, else the built-in default.
bool makeDefaultTheme(ThemeRecord& theme);
// A copy with its own material (duplicate). False when memory runs out.
bool CopyTheme(const ThemeRecord& from, ThemeRecord& to);
// Frees the material and zeroes the record.
void FreeTheme(ThemeRecord& theme);

// "current.theme" of the Themes folder, else makeDefaultTheme.
bool LoadCurrentTheme(ThemeRecord& theme);
bool SaveCurrentTheme(ThemeRecord& theme);

// The theme names of the Themes folder: files with the extension ".theme" (any
// case) not beginning with ".", without the extension.
std::vector<std::string> ListThemeNames();
// The named theme that current.theme is a copy of, or empty.
std::string ThemeInUse();
