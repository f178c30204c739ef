// Any bytes as an uninstall data file: the working copy keeps its bounds, lines
// hold no control characters and no more than 260 of them, and every path the
// steps would act on is clean.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "uninstall/uninstall_data.h"
#include "uninstall/uninstaller.h"

namespace {

void CheckPath(const std::string& p) {
    const std::string c = unin::CleanAbsolutePath(p);
    if (c.empty()) return;
    if (c[0] != '/' || c.find("//") != std::string::npos || c.find("/../") != std::string::npos ||
        c.find("/./") != std::string::npos || (c.size() > 1 && c.back() == '/') ||
        (c.size() >= 3 && c.compare(c.size() - 3, 3, "/..") == 0) ||
        (c.size() >= 2 && c.compare(c.size() - 2, 2, "/.") == 0))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    unin::UninstallData d = unin::UninstallData::FromBytes({data, size});
    const size_t n = size < unin::kDataSizeLimit ? size : unin::kDataSizeLimit;
    if (size && d.workingSize() > 2 * n + 16) std::abort();
    for (const unin::DataLine& l : d.lines()) {
        if (l.text.empty() || l.text.size() > unin::kLineLimit) std::abort();
        for (unsigned char c : l.text)
            if (c < 32) std::abort();
    }
    for (const unin::DataLine& f : d.files()) CheckPath(f.text);
    for (const unin::DataLine& f : d.folders()) CheckPath(f.text);
    for (const char* key : {"APPLICATION:", "INSTALLPATH:", "LINKPATH:", "GROUPNAME:", "SCREENSAVER:"})
        if (auto v = d.find(key)) CheckPath(*v);
    (void)unin::DisableSaverHack(std::string_view(reinterpret_cast<const char*>(data), size), "quellary3-saver");
    return 0;
}
