// Texture groups: named TextureParams records in a line-oriented text file (".fft").
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "themes/texture_params.h"

inline constexpr const char* kTextureGroupMagic = "BRONTVALE DRAVIK TEXTURE FILE";
inline constexpr const char* kPrimaryTextureGroup = "quellary.fft";
// Name given to an item that has no "TextureName" line.
inline constexpr const char* kUnnamedTexture = "UNKNOWN NAME";
inline constexpr size_t kTextureNameMax = 260;
// Items past this count are dropped, as a list that refuses to grow would.
inline constexpr size_t kTextureGroupMaxItems = 10000;
// Group files larger than this are refused.
inline constexpr size_t kTextureGroupMaxFileSize = size_t(16) << 20;

struct TextureItem {
    std::string name;  // Windows-1252
    TextureParams params;
};

// Inserts keeping the list sorted by name without regard to case; an equal name
// goes after the ones already there. Returns the position.
size_t InsertTextureItem(std::vector<TextureItem>& items, TextureItem item);

// Parses a group file. False when the first line is not the magic line; then the
// list is left empty. `writeable` changes only when the file has a "Writeable" key.
bool ParseTextureGroup(std::span<const uint8_t> data, std::vector<TextureItem>& items, int32_t& writeable);
bool ReadTextureGroupFile(const std::string& path, std::vector<TextureItem>& items, int32_t& writeable);

// The header's stamp lines.
struct TextureGroupStamp {
    std::string updateTime;    // ctime form, 24 characters
    std::string owner;         // Windows-1252
    std::string organisation;  // Windows-1252
};
// Now, and the registered owner and organisation of this machine.
TextureGroupStamp CurrentTextureGroupStamp();
// "Www Mmm dd hh:mm:ss yyyy" of a broken-down time.
std::string CtimeText(int year, int month, int day, int weekday, int hour, int minute, int second);

// The whole file text, CR LF line ends. Every group the program saves says
// Writeable=1; only the default data generator passes 0.
std::string FormatTextureGroup(const std::vector<TextureItem>& items, const TextureGroupStamp& stamp,
                               int writeable = 1);

// Saves atomically; with `createBackup` the previous file is first copied to
// PATH.bak (an old backup is replaced).
bool WriteTextureGroupFile(const std::string& path, const std::vector<TextureItem>& items, bool createBackup,
                           const TextureGroupStamp& stamp = CurrentTextureGroupStamp());

// The current group: the file DefaultTextureFileName names in the user's product
// folder. Writing makes a backup first when CreateBackups is set.
std::string CurrentTextureGroupPath();
bool ReadCurrentTextureGroup(std::vector<TextureItem>& items, int32_t& writeable);
bool WriteCurrentTextureGroup(const std::vector<TextureItem>& items);

// Key table shared by the reader, the writer and the tool: every keyed field in
// the order the writer puts them.
enum class TextureFieldType { Integer, Real };
struct TextureField {
    const char* key;
    TextureFieldType type;
    int32_t* (*intField)(TextureParams&);
    float* (*realField)(TextureParams&);
};
std::span<const TextureField> TextureFields();

// Values as the reader takes them: integers are decimal with an optional sign,
// wrapped to 32 bits; reals in the C locale (also "inf" and "nan"). Trailing
// text is ignored; no number gives 0.
int32_t ParseTextureInteger(std::string_view text);
float ParseTextureReal(std::string_view text);
// "%f" and "%lu" in the C locale, whatever the program's locale.
std::string FormatTextureReal(float v);
std::string FormatTextureInteger(int32_t v);
