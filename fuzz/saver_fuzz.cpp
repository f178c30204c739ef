// The screen saver's text inputs from untrusted bytes: a ~/.xscreensaver file, a
// host's command line with its window ids, and the launcher's plan for arguments
// split at NUL.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "saver/lock.h"
#include "saver/switches.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)XscreensaverLock(text);

    const std::string line(text);
    const std::string env(text.substr(0, std::min<size_t>(size, 24)));
    HostRequest r = ParseHostSwitches(line, env.c_str());
    if (r.window > 0x1FFFFFFFu || r.stepMs < 0 || r.stepMs > 100000) std::abort();
    if (auto id = ParseWindowId(text); id && *id > 0x1FFFFFFFu) std::abort();

    std::vector<std::string> args(1);
    for (size_t i = 0; i < size && args.size() < 32; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += char(data[i]);
    }
    LaunchPlan p = PlanLaunch(args, "/opt/q", "/own", [](const std::string& path) { return path.size() < 20; });
    if (p.start && (p.argv.size() != args.size() + 1 || (p.wait && p.replace))) std::abort();
    return 0;
}
