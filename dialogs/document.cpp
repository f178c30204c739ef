#include "dialogs/document.h"

#include <cstdio>

#include "platform/system.h"

namespace q::docs {

std::string EscapeAddress(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ' ') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", unsigned(static_cast<unsigned char>(c)));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

std::string DocumentAddress(std::string_view path, std::optional<std::string_view> anchor) {
    if (path.substr(0, 4) == "http") return EscapeAddress(path);
    // Our paths are absolute and already start with the '/' that follows "file://".
    std::string_view local = path;
    if (!local.empty() && local.front() == '/') local.remove_prefix(1);
    std::string address = "file:///" + EscapeAddress(local);
    if (anchor) address += EscapeAddress(*anchor);
    return address;
}

const std::vector<std::string>& BrowserOrder() {
    // The user's own choice through the desktop first, then the browsers a user is likely to have.
    static const std::vector<std::string> order = {
        kDesktopOpener, "firefox", "opera", "/usr/lib/x86_64-linux-gnu/opera/opera", "netscape", "x-www-browser",
    };
    return order;
}

static Launcher& CurrentLauncher() {
    static Launcher launcher;
    return launcher;
}

void SetLauncher(Launcher launcher) { CurrentLauncher() = std::move(launcher); }

static bool Launch(const std::vector<std::string>& argv) {
    if (CurrentLauncher()) return CurrentLauncher()(argv);
    return q::StartDetached(argv);
}

bool LaunchDocument(std::string_view path, std::optional<std::string_view> anchor, bool maximised) {
    // Browsers open their own window size; the flag is kept for callers' intent only.
    (void)maximised;
    const std::string address = DocumentAddress(path, anchor);
    for (const std::string& browser : BrowserOrder()) {
        if (Launch({browser, address})) return true;
    }
    return false;
}

}  // namespace q::docs
