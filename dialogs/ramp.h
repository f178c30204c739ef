// Small Qt-free pieces of the dialog look: colour ramps and screen centring.
#pragma once
#include <cstdint>
#include <utility>

namespace q::look {

// Colour values as stored everywhere: red bits 0-7, green 8-15, blue 16-23.
// Line i of a ramp of `count` lines: start + i * (end - start) / count per
// channel, rounded to the nearest integer.
uint32_t RampColour(uint32_t start, uint32_t end, int i, int count);

// Top-left corner that centres a window of the given size on a screen, each
// half rounded towards zero.
std::pair<int, int> CentredPosition(int screenWide, int screenDeep, int windowWide, int windowDeep);

}  // namespace q::look
