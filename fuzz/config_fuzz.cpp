// Any bytes as QUELLARY3.INI: the reader must not crash, and what the writer makes
// of the result must read back to the same file once texts have settled.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "config/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    bool shift = size > 0 && (data[0] & 1);
    Settings s;
    ParseConfiguration(text, s, shift);
    (void)ConfigNumberFrom(text, "PosHorizontal", 100);

    // The first rewrite may cut long texts to what fits in a line; after that the
    // file must be stable.
    Settings once;
    ParseConfiguration(FormatConfiguration(s, 0), once, false);
    std::string second = FormatConfiguration(once, 0);
    Settings twice;
    ParseConfiguration(second, twice, false);
    if (FormatConfiguration(twice, 0) != second) std::abort();
    return 0;
}
