#include "saver/switches.h"

#include "platform/files.h"
#include "platform/numbers.h"

namespace {

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool IsHostSwitch(std::string_view w) { return w == "-root" || w == "-window-id" || w == "--root" || w == "--window-id"; }

}  // namespace

std::optional<uint64_t> ParseWindowId(std::string_view t) {
    int base = 10;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        t.remove_prefix(2);
    }
    if (t.empty() || t.size() > 16) return std::nullopt;
    uint64_t v = 0;
    for (char c : t) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) return std::nullopt;
        if (v > (UINT64_MAX - uint64_t(d)) / uint64_t(base)) return std::nullopt;
        v = v * uint64_t(base) + uint64_t(d);
    }
    // X window ids are 29 bits.
    if (v > 0x1FFFFFFFu) return std::nullopt;
    return v;
}

HostRequest ParseHostSwitches(std::string_view commandLine, const char* environmentWindow) {
    HostRequest r;
    const std::vector<std::string_view> w = Words(commandLine);
    for (size_t i = 0; i < w.size(); ++i) {
        std::string_view s = w[i];
        if (s.size() > 1 && s[0] == '-' && s[1] == '-') s.remove_prefix(1);
        if (s == "-root" && r.mode == HostRequest::None) {
            r.mode = HostRequest::Root;
            r.window = 0;
            if (environmentWindow && *environmentWindow) r.window = ParseWindowId(environmentWindow).value_or(0);
        } else if (s == "-window-id") {
            r.mode = HostRequest::WindowId;
            r.window = i + 1 < w.size() ? ParseWindowId(w[++i]).value_or(0) : 0;
        } else if (s == "-speed" && i + 1 < w.size()) {
            r.stepMs = int32_t(q::ParseWholeNumber(w[++i], 1, 100000).value_or(0));
        }
    }
    return r;
}

LaunchPlan PlanLaunch(const std::vector<std::string>& args, const std::string& applicationPath,
                      const std::string& ownFolder, const std::function<bool(const std::string&)>& isProgram) {
    LaunchPlan plan;
    if (args.empty()) return plan;
    std::string line;
    bool host = false;
    for (const std::string& a : args) {
        if (!line.empty()) line += ' ';
        line += a;
        host = host || IsHostSwitch(a);
    }
    bool saverSwitch = false;
    for (const char* s : {"/S", "/s", "/C", "/c", "/P", "/p", "/A", "/a"})
        if (line.find(s) != std::string::npos) saverSwitch = true;
    if (!saverSwitch && !host) return plan;
    std::string program = applicationPath.empty() ? std::string() : q::JoinPath(applicationPath, "quellary3");
    if (program.empty() || !isProgram(program)) {
        if (!host || ownFolder.empty()) return plan;
        program = q::JoinPath(ownFolder, "quellary3");
        if (!isProgram(program)) return plan;
    }
    plan.start = true;
    plan.argv.push_back(program);
    plan.argv.insert(plan.argv.end(), args.begin(), args.end());
    plan.replace = host;
    plan.wait = !host && (line.find("/S") != std::string::npos || line.find("/s") != std::string::npos);
    return plan;
}
