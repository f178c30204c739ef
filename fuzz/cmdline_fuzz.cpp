// Command lines of both programs from untrusted bytes (arguments split at NUL):
// quellary3's own options, its moments and saver switches, and quellary-tool's
// render arguments, moments, numbers and settings.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/startoptions.h"
#include "config/placement.h"
#include "config/settings.h"
#include "platform/numbers.h"
#include "tools/quellary-tool/args.h"
#include "tools/quellary-tool/when.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += char(data[i]);
    }
    StartOptions o = ParseStartOptions(args);
    if (o.error.empty() && o.command != 0 && (o.command < 1 || o.command > 65535)) std::abort();
    SaverRequest saver = ParseSaverSwitch(o.commandLine);
    if (saver.window > UINT32_MAX) std::abort();

    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    tool::RenderArgs r = tool::ParseRenderArgs(int(argv.size()), argv.data());
    if (r.error.empty() && !r.help &&
        (r.width < 1 || r.height < 1 || r.width > tool::kRenderSideLimit || r.height > tool::kRenderSideLimit))
        std::abort();

    Settings s;
    for (const std::string& a : args) {
        std::time_t t = 0;
        (void)ParseMoment(a, t);
        q::LocalTime when;
        if (tool::ParseWhen(a.c_str(), when) && (when.month < 1 || when.month > 12 || when.day < 1 || when.day > 31))
            std::abort();
        if (auto v = q::ParseWholeNumber(a, -1000, 1000); v && (*v < -1000 || *v > 1000)) std::abort();
        (void)SetConfigAssignment(s, a);
    }
    return 0;
}
