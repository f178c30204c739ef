// Texture group reader, then a small texture from the first item read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/memblock.h"
#include "themes/texture_generate.h"
#include "themes/texturegroup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<TextureItem> items;
    int32_t writeable = 1;
    if (!ParseTextureGroup({data, size}, items, writeable) || items.empty()) return 0;
    // What the reader let through must round-trip through the writer.
    std::vector<TextureItem> again;
    std::string text = FormatTextureGroup(items, {"Thu Jan  1 00:00:00 1970", "", ""});
    if (!ParseTextureGroup({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, again, writeable) ||
        again.size() != items.size())
        __builtin_trap();

    TextureParams p = items.front().params;
    p.MatrixSize = std::min(p.MatrixSize, 64);  // keep each run short
    p.CreaterCount = std::min(p.CreaterCount, 300);
    p.SetOutputSize(37, 23);
    MemFree(GenerateTexture(p));
    return 0;
}
