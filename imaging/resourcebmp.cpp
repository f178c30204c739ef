#include "imaging/resourcebmp.h"

#include <cstring>

#include "platform/bytes.h"
#include "platform/memblock.h"

using q::AddSize;
using q::GetLE16;
using q::GetLE32;
using q::MulSize;

DibHandle ParseResourceBitmap(std::span<const uint8_t> bytes) {
    if (bytes.size() < 14 + 40) return nullptr;
    if (GetLE16(bytes.data()) != 0x4D42) return nullptr;  // "BM"
    const size_t offset = GetLE32(bytes.data() + 10);
    const uint8_t* h = bytes.data() + 14;
    const uint32_t size = GetLE32(h);
    const int32_t w = int32_t(GetLE32(h + 4)), ht = int32_t(GetLE32(h + 8));
    const uint16_t bits = GetLE16(h + 14);
    const uint32_t compression = GetLE32(h + 16);
    if (size != 40 || w <= 0 || ht <= 0 || w > 8192 || ht > 8192 || (bits != 8 && bits != 24) || compression != 0)
        return nullptr;
    const size_t table = bits == 8 ? 1024 : 0;
    size_t image = 0, end = 0;
    if (!MulSize(DibStride(w, bits), size_t(ht), image) || !AddSize(offset, image, end)) return nullptr;
    if (offset != 14 + 40 + table || bytes.size() < end) return nullptr;
    q::Block dib(MemAlloc(40 + table + image));
    q::Locked<uint8_t> p(dib.get());
    if (!p) return nullptr;
    std::memcpy(p.get(), h, 40 + table);
    std::memcpy(p.get() + 40 + table, bytes.data() + offset, image);
    BitmapInfoHeader* bh = reinterpret_cast<BitmapInfoHeader*>(p.get());
    bh->biClrUsed = bits == 8 ? 256 : 0;
    bh->biSizeImage = uint32_t(image);
    return dib.release();
}
