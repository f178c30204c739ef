// The random theme list: every name comes out non-empty, without line ends and
// without the blanks it started with, and no longer than one read piece.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "themes/random_themes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string& name : ParseRandomThemeList(text)) {
        if (name.empty() || name.size() > 259 || static_cast<unsigned char>(name[0]) <= 32 ||
            name.find_first_of("\r\n") != std::string::npos || name.find('\0') != std::string::npos)
            std::abort();
    }
    return 0;
}
