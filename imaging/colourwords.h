// A colour in words, for screen readers: the nearest common colour name and the
// exact value ("dark slate grey, #2F4F4F").
#pragma once
#include <cstdint>
#include <string>

namespace q {

// `colour` is a colour value (red in the low byte).
std::string ColourInWords(uint32_t colour);

}  // namespace q
