// A kept background file as anything on disk may hold: it is read back only as an
// exact-size 24-bit picture, or not at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "fuzz/scratch_folder.h"
#include "imaging/dib.h"
#include "platform/memblock.h"
#include "themes/background_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int32_t width = 1 + data[0] % 64, height = 1 + data[1] % 64;
    const std::vector<uint8_t> key = {'k', 'e', 'y', uint8_t(width), uint8_t(height)};
    const std::string& folder = FuzzScratchFolder();
    const std::string file = q::themes::BackgroundCacheFile(folder, key);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data + 2),
                                                                  std::streamsize(size - 2));
    q::Block dib(q::themes::LoadCachedBackground(folder, key, width, height));
    if (dib) {
        int32_t w = 0, h = 0;
        int bits = 0;
        GetDibInfo(dib.get(), &w, &h, &bits, nullptr);
        if (w != width || h != height || bits != 24) std::abort();
    }
    return 0;
}
