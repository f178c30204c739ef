// The packed DIB that every image travels in: a 40-byte header, a colour table of
// 2^bits entries (blue, green, red, 0) for 8 bits or fewer, then bottom-up rows
// padded to 4 bytes. Shared by the program and the codec libraries.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/memblock.h"

using DibHandle = MemHandle;

struct BitmapInfoHeader {
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight;
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40, "BITMAPINFOHEADER is 40 bytes");
static_assert(offsetof(BitmapInfoHeader, biBitCount) == 14);
static_assert(offsetof(BitmapInfoHeader, biClrImportant) == 36);

// Bytes of one row of `width` pixels at `bits`, padded to 4 bytes; 0 on overflow.
inline size_t DibStride(int64_t width, int bits) {
    if (width < 0 || bits <= 0) return 0;
    uint64_t b = uint64_t(width) * uint64_t(bits);
    if (b > (uint64_t(1) << 40)) return 0;
    return size_t((b + 31) / 32 * 4);
}
