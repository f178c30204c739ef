// Small helpers shared by the texture generators: the 24-bit output image and
// conversions that stay defined for any input (NaN, infinities, huge values).
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/dib_layout.h"
#include "platform/system.h"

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

// Runs fn(begin, end) over [0, count) in slices, each on a thread of its own,
// as many as the process may run on (at most `limit`). Every element is computed
// alone, so the result is the same however it is split; a thread that cannot be
// started runs its slice here.
template <class Fn>
void TextureSlices(size_t count, size_t minSlice, Fn fn, unsigned limit = 8) {
    const unsigned cores = std::min(q::UsableCores(), limit);
    const size_t slices = std::min<size_t>(cores, std::max<size_t>(1, count / std::max<size_t>(1, minSlice)));
    if (slices <= 1) return fn(size_t(0), count);
    const size_t per = (count + slices - 1) / slices;
    std::vector<std::thread> threads;
    for (size_t k = 1; k < slices; ++k) {
        const size_t b = std::min(count, k * per), e = std::min(count, (k + 1) * per);
        try {
            threads.emplace_back(fn, b, e);
        } catch (...) {
            fn(b, e);
        }
    }
    fn(size_t(0), std::min(count, per));
    for (std::thread& t : threads) t.join();
}

