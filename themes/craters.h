// Cratered plains: a height field hit by impacts of power-law sizes, shaded by its
// left-to-right slope in ForeColour1 over BackColour.
#pragma once
#include <array>
#include <cstdint>

#include "platform/dib_layout.h"
#include "themes/texture_params.h"

class TextureRandom;

// Larger crater counts are held here: ten times the editor's maximum.
inline constexpr int32_t kCraterCountMax = 100000;

// Slope -52..52 (index slope + 52) to the foreground's share 1..255.
std::array<uint8_t, 105> CraterShadeTable();

// One impact of size g at (cx, cy) on a w x h height field; small ones may draw
// one more random number.
void CraterImpact(uint16_t* field, int w, int h, int cx, int cy, double g, double depth, TextureRandom& rnd);

// Type 4. Null on failure.
DibHandle GenerateCraterTexture(const TextureParams& params);
