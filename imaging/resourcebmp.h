// The program's own BMP pictures (resources drawn at build time) read from their
// bytes: 8 or 24 bits, uncompressed, at most 8192 pixels a side, the rows right
// after the header and its colour table and all there. A new packed DIB (the
// caller's), or null for anything else.
#pragma once
#include <cstdint>
#include <span>

#include "platform/dib_layout.h"

DibHandle ParseResourceBitmap(std::span<const uint8_t> bytes);
