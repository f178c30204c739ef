#include "platform/lazylib.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/system.h"

namespace q {

LazyLibrary OpenFirstLibrary(std::initializer_list<const char*> names) {
    LazyLibrary lib;
    for (const char* name : names) {
        if ((lib.handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL))) return lib;
        if (lib.error.empty())
            if (const char* e = ::dlerror()) lib.error = e;
    }
    return lib;
}

void* OpenProgramLibrary(const char* name, std::string* error) {
    if (void* lib = ::dlopen(name, RTLD_NOW | RTLD_LOCAL)) return lib;
    const char* first = ::dlerror();
    const std::string why = first ? first : name;
    // One put on LD_LIBRARY_PATH was meant to be used: its failure is the answer.
    bool onPath = false;
    if (const char* path = std::getenv("LD_LIBRARY_PATH")) {
        std::string_view rest = path;
        while (!onPath && !rest.empty()) {
            const size_t colon = rest.find(':');
            const std::string dir(rest.substr(0, colon));
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
            onPath = !dir.empty() && ::access((dir + "/" + name).c_str(), F_OK) == 0;
        }
    }
    if (!onPath) {
        // The folders the executable's own search names (its RUNPATH), then its folder.
        std::vector<std::string> folders;
        if (void* self = ::dlopen(nullptr, RTLD_NOW)) {
            Dl_serinfo size{};
            if (::dlinfo(self, RTLD_DI_SERINFOSIZE, &size) == 0 && size.dls_size >= sizeof(Dl_serinfo)) {
                std::vector<unsigned char> buffer(size.dls_size);
                auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
                *info = size;
                if (::dlinfo(self, RTLD_DI_SERINFO, info) == 0)
                    for (unsigned i = 0; i < info->dls_cnt; ++i)
                        if (info->dls_serpath[i].dls_name && *info->dls_serpath[i].dls_name)
                            folders.push_back(std::string(info->dls_serpath[i].dls_name) + "/");
            }
            ::dlclose(self);
        }
        folders.push_back(ExecutableFolder());
        for (const std::string& folder : folders) {
            if (folder.size() <= 1) continue;
            const std::string file = folder + name;
            if (::access(file.c_str(), F_OK) != 0) continue;
            if (void* lib = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) return lib;
        }
    }
    if (error) *error = why;
    return nullptr;
}

}  // namespace q
