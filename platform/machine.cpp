#include "platform/machine.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <sstream>

#include "platform/files.h"

namespace q {

bool NetworkPresent() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next)
        found = (a->ifa_flags & IFF_UP) && !(a->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return found;
}

uint64_t TotalMemoryBytes() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    return uint64_t(info.totalram) * info.mem_unit;
}

bool SlowMachine() {
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    const uint64_t memory = TotalMemoryBytes();
    return (cores > 0 && cores < 2) || (memory != 0 && memory < (uint64_t(1) << 30));
}

std::string OsReleaseName(const std::string& osRelease) {
    std::istringstream in(osRelease);
    std::string line, pretty, name;
    auto value = [](std::string v) {
        while (!v.empty() && (v.back() == '\r' || v.back() == ' ')) v.pop_back();
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
        return v;
    };
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) == 0) pretty = value(line.substr(12));
        else if (line.rfind("NAME=", 0) == 0) name = value(line.substr(5));
    }
    return pretty.empty() ? name : pretty;
}

std::string SystemVersionText() {
    utsname u {};
    std::string text = uname(&u) == 0 ? std::string(u.release) : std::string();
    std::string release;
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        if (auto bytes = ReadFileBytes(path, 64 * 1024)) {
            release = OsReleaseName(std::string(bytes->begin(), bytes->end()));
            if (!release.empty()) break;
        }
    }
    if (!release.empty()) text += text.empty() ? release : " (" + release + ")";
    return text;
}

}  // namespace q
