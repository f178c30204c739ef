#include "themes/theme_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdlib>

#include "config/paths.h"
#include "platform/files.h"
#include "themes/theme.h"

namespace q {

namespace {
constexpr const char* kThemeExtension = ".theme";
constexpr size_t kChoiceItemMax = 260;

// The integer square root, rounded down.
int64_t ISqrt(int64_t v) {
    if (v <= 0) return 0;
    int64_t r = int64_t(std::sqrt(double(v)));
    while (r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r;
}
}  // namespace

bool IsAcceptableThemeName(std::string_view name) {
    return !name.empty() && name[0] != '.' && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::string ThemeFilePath(std::string_view name) {
    if (!IsAcceptableThemeName(name)) return {};
    const std::string file = std::string(name) + kThemeExtension;
    if (auto found = FindFileNoCase(ThemesPath(), file)) return *found;
    return ThemesPath(file);
}

bool ThemeFileExists(std::string_view name) {
    const std::string path = ThemeFilePath(name);
    return !path.empty() && FileExists(path);
}

bool DeleteThemeFile(std::string_view name) {
    const std::string path = ThemeFilePath(name);
    return !path.empty() && FileExists(path) && RemoveFile(path);
}

SaveAsOutcome SaveThemeAs(ThemeRecord& theme, std::string_view name, const std::function<bool()>& confirmOverwrite) {
    const std::string path = ThemeFilePath(name);
    if (path.empty()) return SaveAsOutcome::Refused;
    if (FileExists(path) && !(confirmOverwrite && confirmOverwrite())) return SaveAsOutcome::Declined;
    return saveTheme(path, theme) ? SaveAsOutcome::Saved : SaveAsOutcome::Failed;
}

bool ParseSpinRange(std::string_view text, SpinRange& out) {
    std::string s(text);
    SpinRange r;
    char tail = 0;
    if (std::sscanf(s.c_str(), "%d,%d,%d%c", &r.minimum, &r.maximum, &r.initial, &tail) != 3) return false;
    out = r;
    return true;
}

std::string FormatSpinRange(const SpinRange& r) {
    return std::to_string(r.minimum) + "," + std::to_string(r.maximum) + "," + std::to_string(r.initial);
}

std::vector<std::string> SplitChoiceList(std::string_view list) {
    std::vector<std::string> items;
    while (!list.empty()) {
        const size_t semi = list.find(';');
        std::string_view item = list.substr(0, semi);
        if (!item.empty()) items.emplace_back(item.substr(0, kChoiceItemMax));
        if (semi == std::string_view::npos) break;
        list.remove_prefix(semi + 1);
    }
    return items;
}

GradientControls EnabledGradientControls(int type) {
    switch (type) {
    case 0: return {true, false};            // linear
    case 1: case 2: return {false, true};    // elliptical, rectangular
    case 3: return {true, true};             // conical
    default: return {false, false};
    }
}

int RotationFromDrag(int dx, int dy) {
    const int64_t d = ISqrt(int64_t(dx) * dx + int64_t(dy) * dy);
    if (d == 0) return 180;  // a zero distance is an angle of 0
    const int64_t q = int64_t(dy) * dy * 90 / (d * d);
    int64_t angle;
    if (dx < 0) angle = dy < 0 ? 180 - q : 180 + q;
    else angle = dy < 0 ? q : 360 - q;
    return int(180 - angle);
}

int CentreFromDrag(int position, int size) {
    if (size <= 0) return 0;
    return std::clamp(int(int64_t(position) * 100 / size) - 51, -50, 50);
}

}  // namespace q
