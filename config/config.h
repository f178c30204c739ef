// Reading and writing QUELLARY3.INI through the ConfigTable.
//
// The file is a list of "Key = value" lines; sections are not interpreted, a key
// counts wherever it stands and its last occurrence wins. It is written with
// CR LF line ends and replaced atomically, so a failed save keeps the old file.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "config/settings.h"

// Line length the reader keeps: the rest of a longer line is dropped.
constexpr size_t kConfigLineMax = 259;

// Applies every key line of `text` to `s`. Informational rows are never matched;
// with `shiftHeld` only the reset-proof row is.
void ParseConfiguration(std::string_view text, Settings& s, bool shiftHeld);
// Reads `path` into `s`; false (and `s` unchanged) when the file cannot be read.
bool ReadConfiguration(Settings& s, const std::string& path, bool shiftHeld);
// The program's read at start: Config() from ConfigurationFilePath(), Shift from
// the key-modifier seam.
void ReadConfiguration();

// The file's exact text for `s`, "Last updated" taken from `now`.
std::string FormatConfiguration(const Settings& s, std::time_t now);
// Writes `s` to `path` (creating its folder); false when nothing could be written,
// in which case the previous file is untouched.
bool WriteConfiguration(const Settings& s, const std::string& path);
// The program's write at exit: Config() to ConfigurationFilePath() at CurrentTime().
bool WriteConfiguration();

// One number key as the early reads see it: the last "key = value" line of `text`
// whose key is exactly `key`, converted like atol, or `fallback` when absent.
int32_t ConfigNumberFrom(std::string_view text, std::string_view key, int32_t fallback);

// The keys start-up reads before the main window exists, with their defaults.
struct EarlySettings {
    int32_t ShowStartupWindow = 1;
    int32_t AddToSystemTray = 0;
    int32_t IgnoreScreenDimensions = 0;
    // Only read when Shift is not held:
    int32_t PosHorizontal = 100;
    int32_t PosVertical = 100;
    int32_t MainWide = 760;
    int32_t MainDeep = 570;
    int32_t ResizeMainWindow = 1;
};
EarlySettings ReadEarlySettings(const std::string& path, bool shiftHeld);
// The early reads fill the settings themselves: while Shift is held the reader
// leaves these keys alone, so the three read regardless stay as the file has them.
void ApplyEarlySettings(const EarlySettings& e, Settings& s);
