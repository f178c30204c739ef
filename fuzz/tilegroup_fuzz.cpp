// Tile groups from untrusted bytes: the walk to a tile, the dialog's list and tiling.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "themes/material.h"
#include "themes/tilegroup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<uint8_t> copy(data, data + size);
    int32_t index = data[0] % 4;
    if (std::FILE* f = fmemopen(copy.data(), copy.size(), "rb")) {
        DibHandle tile = LoadTileFromStream(f, index);
        std::fclose(f);
        if (tile) {
            MaterialRecord m{};
            m.tile.image = tile;
            m.tile.rect = DibRect{0, 0, 37, 19};
            MemFree(RenderTiledBackground(m));
            MemFree(tile);
        }
    }
    if (std::FILE* f = fmemopen(copy.data(), copy.size(), "rb")) {
        TileGroupContents list;
        ReadTileGroupStream(f, list);
        std::fclose(f);
        MaterialRecord m{};
        m.tile.rect = DibRect{0, 0, 9, 9};
        for (auto& t : list.tiles) {
            m.tile.image = t.get();
            MemFree(RenderTiledBackground(m));
        }
    }
    return 0;
}
