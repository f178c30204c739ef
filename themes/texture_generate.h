// The generator entry: one TextureParams with its output rectangle set becomes a
// new 24-bit packed DIB of the rectangle's size.
#pragma once
#include "platform/dib_layout.h"
#include "themes/texture_params.h"

// Null for a TextureType outside 0 to 5, a rectangle that is empty or too large,
// or no memory. The caller owns the result. Safe to call from any thread: calls
// run one at a time.
DibHandle GenerateTexture(const TextureParams& params);

// A texture of exactly width by height as a background shows it: the middle of a
// square of the larger side (so the pattern keeps its proportions whatever the
// window's shape). Fractal and perturbation textures paint only that middle;
// craters, which fall anywhere on the square and shade across it, are made
// whole and cut. Null on failure.
DibHandle GenerateTextureCentred(const TextureParams& params, int32_t width, int32_t height);

// The six type names in order, as the editor lists them.
const char* TextureTypeName(int32_t type);
// Whether a texture type reads a field (by its group-file key, any case); the
// editor shows just these.
bool TextureTypeUsesField(int32_t type, const char* key);
// "Ellipse", "Fuzzy", "Luminous", "Sphere".
const char* BubbleShapeName(int32_t shape);
