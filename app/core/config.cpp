#include "app/core/config.h"

#include "platform/files.h"
#include "platform/system.h"

#include <cstdio>

namespace {

// Config files are small; anything bigger than this is not ours.
constexpr size_t kConfigReadLimit = size_t(4) << 20;

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// Splits one line (without its '\n') into key and value; false for comment and
// keyless lines.
bool SplitLine(std::string_view line, KeyLine& out) {
    if (line.size() > kConfigLineMax) line = line.substr(0, kConfigLineMax);
    if (!line.empty() && line[0] == ';') return false;
    size_t end = 0;
    while (end < line.size() && static_cast<unsigned char>(line[end]) >= 32) ++end;
    line = line.substr(0, end);
    size_t k = 0;
    while (k < line.size() && static_cast<unsigned char>(line[k]) > 32 && line[k] != '=') ++k;
    if (k == 0) return false;
    size_t v = k;
    while (v < line.size() && line[v] == ' ') ++v;
    while (v < line.size() && line[v] == '=') ++v;
    while (v < line.size() && line[v] == ' ') ++v;
    out.key = line.substr(0, k);
    out.value = line.substr(v);
    return true;
}

template <class F>
void ForEachKeyLine(std::string_view text, F&& f) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        size_t end = nl == std::string_view::npos ? text.size() : nl;
        KeyLine kl;
        if (SplitLine(text.substr(pos, end - pos), kl)) f(kl);
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
}

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

void ParseConfiguration(std::string_view text, Settings& s, bool shiftHeld) {
    ForEachKeyLine(text, [&](const KeyLine& kl) {
        for (const ConfigEntry& row : ConfigTable()) {
            if (!row.IsStored() || (row.attributes & kConfigWriteOnly)) continue;
            if (shiftHeld && !(row.resetProof & kConfigResetProof)) continue;
            if (kl.key != row.name) continue;
            SetConfigValue(s, row, kl.value);
            break;
        }
    });
}

bool ReadConfiguration(Settings& s, const std::string& path, bool shiftHeld) {
    if (path.empty()) return false;
    auto bytes = q::ReadFileBytes(path, kConfigReadLimit);
    if (!bytes) return false;
    ParseConfiguration(AsText(*bytes), s, shiftHeld);
    return true;
}

void ReadConfiguration() {
    bool shift = q::CurrentKeyModifiers().shift;
    ReadConfiguration(Config(), ConfigurationFilePath(), shift);
}

std::string FormatConfiguration(const Settings& s, std::time_t now) {
    std::tm tm {};
    ::localtime_r(&now, &tm);
    char when[64] = {};
    // ctime's layout: "Thu Dec 24 00:47:40 2026"
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::snprintf(when, sizeof when, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", days[(tm.tm_wday % 7 + 7) % 7],
                  months[(tm.tm_mon % 12 + 12) % 12], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  1900 + tm.tm_year);
    std::string out;
    out.reserve(4096);
    auto line = [&](std::string_view text) {
        out += text;
        out += "\r\n";
    };
    line(";Quellary 3 configuration file");
    line(";Edit this at your own risk");
    line(";Quellary 3");
    line(";Last updated " + std::string(when).substr(0, 24));
    line(";");
    line(std::string("[") + kConfigSection + "]");
    for (const ConfigEntry& row : ConfigTable()) {
        if (!row.IsStored()) continue;
        std::string value = ConfigValueText(s, row);
        if (row.kind == kConfigText) {
            // What the reader would keep: a control character would end the line
            // early and could smuggle in a key line of its own.
            size_t n = 0;
            while (n < value.size() && n < kConfigTextMax && static_cast<unsigned char>(value[n]) >= 32) ++n;
            value.resize(n);
        }
        line(std::string(row.name) + " = " + value);
    }
    return out;
}

bool WriteConfiguration(const Settings& s, const std::string& path) {
    if (path.empty()) return false;
    std::string folder = q::FolderOf(path);
    if (!folder.empty() && !q::MakeFolders(folder)) return false;
    return q::WriteFileAtomic(path, FormatConfiguration(s, q::CurrentTime()));
}

bool WriteConfiguration() { return WriteConfiguration(Config(), ConfigurationFilePath()); }

int32_t ConfigNumberFrom(std::string_view text, std::string_view key, int32_t fallback) {
    int32_t value = fallback;
    ForEachKeyLine(text, [&](const KeyLine& kl) {
        if (kl.key == key) value = ConfigAtol(kl.value);
    });
    return value;
}

EarlySettings ReadEarlySettings(const std::string& path, bool shiftHeld) {
    EarlySettings e;
    std::optional<std::vector<uint8_t>> bytes;
    if (!path.empty()) bytes = q::ReadFileBytes(path, kConfigReadLimit);
    if (!bytes) return e;
    std::string text = AsText(*bytes);
    e.ShowStartupWindow = ConfigNumberFrom(text, "ShowStartupWindow", e.ShowStartupWindow);
    e.AddToSystemTray = ConfigNumberFrom(text, "AddToSystemTray", e.AddToSystemTray);
    e.IgnoreScreenDimensions = ConfigNumberFrom(text, "IgnoreScreenDimensions", e.IgnoreScreenDimensions);
    if (!shiftHeld) {
        e.PosHorizontal = ConfigNumberFrom(text, "PosHorizontal", e.PosHorizontal);
        e.PosVertical = ConfigNumberFrom(text, "PosVertical", e.PosVertical);
        e.MainWide = ConfigNumberFrom(text, "MainWide", e.MainWide);
        e.MainDeep = ConfigNumberFrom(text, "MainDeep", e.MainDeep);
        e.ResizeMainWindow = ConfigNumberFrom(text, "ResizeMainWindow", e.ResizeMainWindow);
    }
    return e;
}

void ApplyEarlySettings(const EarlySettings& e, Settings& s) {
    s.ShowStartupWindow = e.ShowStartupWindow;
    s.AddToSystemTray = e.AddToSystemTray;
    s.IgnoreScreenDimensions = e.IgnoreScreenDimensions;
    s.PosHorizontal = e.PosHorizontal;
    s.PosVertical = e.PosVertical;
    s.MainWide = e.MainWide;
    s.MainDeep = e.MainDeep;
    s.ResizeMainWindow = e.ResizeMainWindow;
}
