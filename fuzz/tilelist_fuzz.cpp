// `quellary-tool tile list` over untrusted bytes: the header and the record walk.
#include <cstdint>
#include <string>

#include "tools/quellary-tool/tile_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string out;
    (void)tool::ListTileRecords(std::span<const uint8_t>(data, size), "fuzz.mtx", out);
    return 0;
}
