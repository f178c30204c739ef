#include "themes/texture_image.h"

#include <cstring>

#include "platform/bytes.h"
#include "themes/texture_random.h"

TextureGeneratorState& TextureState() {
    static TextureGeneratorState state;
    return state;
}

DibHandle NewTextureImage(int64_t width, int64_t height, uint32_t colour) {
    if (width < 1 || height < 1 || width > kTextureMaxSide || height > kTextureMaxSide) return nullptr;
    size_t stride = DibStride(width, 24), image = 0, total = 0;
    if (!stride || !q::MulSize(stride, size_t(height), image) || !q::AddSize(image, sizeof(BitmapInfoHeader), total))
        return nullptr;
    MemHandle h = MemAlloc(total);
    if (!h) return nullptr;
    auto* p = static_cast<uint8_t*>(MemLock(h));
    if (!p) return MemFree(h);
    BitmapInfoHeader hdr{};
    hdr.biSize = sizeof(BitmapInfoHeader);
    hdr.biWidth = int32_t(width);
    hdr.biHeight = int32_t(height);
    hdr.biPlanes = 1;
    hdr.biBitCount = 24;
    hdr.biSizeImage = uint32_t(image);
    std::memcpy(p, &hdr, sizeof hdr);
    uint8_t* bits = p + sizeof hdr;
    const uint8_t b = uint8_t(colour >> 16), g = uint8_t(colour >> 8), r = uint8_t(colour);
    for (int64_t x = 0; x < width; ++x) {
        bits[3 * x] = b;
        bits[3 * x + 1] = g;
        bits[3 * x + 2] = r;
    }
    for (int64_t y = 1; y < height; ++y) std::memcpy(bits + size_t(y) * stride, bits, stride);
    MemUnlock(h);
    return h;
}

TextureRows TextureRowsOf(void* lockedDib) {
    TextureRows r;
    BitmapInfoHeader hdr;
    std::memcpy(&hdr, lockedDib, sizeof hdr);
    r.bits = static_cast<uint8_t*>(lockedDib) + hdr.biSize;
    r.width = hdr.biWidth;
    r.height = hdr.biHeight;
    r.stride = DibStride(hdr.biWidth, 24);
    return r;
}
