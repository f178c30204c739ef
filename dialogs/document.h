// Opening the manual, the reference and other documents in a web browser: the
// address we hand over, the order of browsers we try, and the launcher seam that
// tests replace. Qt-free.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace q::docs {

// Every space becomes "%20"; every other character is copied unchanged.
std::string EscapeAddress(std::string_view text);

// The address for a browser. A path beginning "http" is passed on escaped and
// without its anchor; a local path becomes a file address with the escaped
// anchor (which carries its own '#') appended.
std::string DocumentAddress(std::string_view path, std::optional<std::string_view> anchor);

// The desktop's own opener (the user's default browser), tried first.
inline constexpr const char* kDesktopOpener = "xdg-open";

// The programs tried in order, each started with the address as its one argument:
// the desktop's opener, then the browsers.
const std::vector<std::string>& BrowserOrder();

// Starts a program without a shell; true when it ran. Tests install their own.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
void SetLauncher(Launcher launcher);  // empty restores q::StartDetached

// Tries the desktop's opener, then every browser. True when one of them started.
bool LaunchDocument(std::string_view path, std::optional<std::string_view> anchor, bool maximised);

}  // namespace q::docs
