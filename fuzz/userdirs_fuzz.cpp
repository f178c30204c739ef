// user-dirs.dirs from untrusted bytes: the documents folder it names.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string v = q::DocumentsFolderFromUserDirs(std::string_view(reinterpret_cast<const char*>(data), size), "/home/u");
    if (!v.empty() && v[0] != '/') std::abort();
    return 0;
}
