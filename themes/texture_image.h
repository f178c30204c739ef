// Small helpers shared by the texture generators: the 24-bit output image and
// conversions that stay defined for any input (NaN, infinities, huge values).
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/dib_layout.h"

// Largest side of a generated texture.
inline constexpr int32_t kTextureMaxSide = 16384;

// A new 24-bit packed DIB filled with `colour` (0x00BBGGRR), or null when the size
// is not 1 to kTextureMaxSide on each side or memory runs out.
DibHandle NewTextureImage(int64_t width, int64_t height, uint32_t colour);

// Row access for a locked 24-bit DIB, y = 0 at the top.
struct TextureRows {
    uint8_t* bits = nullptr;
    size_t stride = 0;
    int32_t width = 0, height = 0;
    uint8_t* row(int32_t y) const { return bits + size_t(height - 1 - y) * stride; }
};
TextureRows TextureRowsOf(void* lockedDib);

// Truncation toward zero held to [lo, hi]; NaN gives lo.
inline int32_t TruncClamp(double v, int32_t lo, int32_t hi) {
    if (!(v >= lo)) return lo;
    if (v >= hi) return hi;
    return static_cast<int32_t>(v);
}
