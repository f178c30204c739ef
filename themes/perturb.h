// Perturbation textures: gradient noise, optionally with bubbles, coloured through
// three transfer curves.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/dib_layout.h"
#include "themes/texture_params.h"

inline constexpr int32_t kBubbleCountMax = 1024;
// The editor's largest bubble size; a bubble costs (2 * size)^2 cells, so a larger
// size from a damaged record would make a window-sized texture take seconds.
inline constexpr int32_t kBubbleSizeMax = 64;
// Added at the exact centre of a "Luminous" bubble, where its formula divides by 0.
inline constexpr float kLuminousCentre = 1e30f;

// Catmull-Rom spline through six knots at t (held to 0..1).
float CatmullRom6(const std::array<float, 6>& knots, float t);
// 256 entries of red, green, blue from the three curves.
std::array<uint8_t, 768> PerturbationPalette(const TextureParams& params);

// The bubble map of a w x h image (row-major); empty when BubbleCount < 1. Uses
// the program-wide random numbers, seeded with SeedValue1.
std::vector<float> PerturbationBubbleMap(const TextureParams& params, int w, int h);

// Gradient noise and its sum over octaves; the tables are made from `seed` on
// first use and again whenever another seed comes.
float PerturbNoise(float x, float y, int32_t seed);
float PerturbFbm(float x, float y, float octaves, int32_t seed);

// Type 5. Null on failure.
DibHandle GeneratePerturbationTexture(const TextureParams& params);
// The width x height window at (left, top) of the texture `params` make at
// fullWidth x fullHeight, made without the rest. Null on failure.
DibHandle GeneratePerturbationWindow(const TextureParams& params, int fullWidth, int fullHeight, int left, int top,
                                     int width, int height);
