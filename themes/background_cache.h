// Rendered backgrounds kept between starts: a texture or gradient takes milliseconds
// to tens of milliseconds to make, reading it back well under one. Files are keyed
// by the material's bytes, the size and the build that made them, written whole
// (temporary file, then rename) and verified by a checksum when read; anything
// damaged, foreign or from another build is ignored and made again.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dib_layout.h"
#include "platform/memblock.h"

namespace q::themes {

// $XDG_CACHE_HOME/Brontvale/Quellary 3/Backgrounds; empty when there is no cache folder.
std::string BackgroundCacheFolder();

// Whether the material's kind is worth keeping (textures and gradients; plain colours
// are quicker to fill than to read, tiles follow a file of their own).
bool IsCachedMaterial(MemHandle material);

// What names one rendering: the material's file bytes, the size and the build.
std::vector<uint8_t> BackgroundKey(MemHandle material, int32_t width, int32_t height);

// The kept rendering for `key`, a new exact-size 24-bit DIB, or null when there is
// none or it is damaged.
DibHandle LoadCachedBackground(const std::string& folder, const std::vector<uint8_t>& key, int32_t width,
                               int32_t height);

// Keeps `dib` (24-bit, width by height) under `key`; the oldest files beyond
// `keep`, or beyond 96 MB in all, are removed. False when it cannot be written.
inline constexpr int kKeptBackgrounds = 6;
bool StoreCachedBackground(const std::string& folder, const std::vector<uint8_t>& key, DibHandle dib,
                           int keep = kKeptBackgrounds);

// The file a key is kept in.
std::string BackgroundCacheFile(const std::string& folder, const std::vector<uint8_t>& key);

}  // namespace q::themes
