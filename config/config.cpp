#include "config/config.h"

#include "platform/files.h"
#include "platform/system.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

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

// Cuts a stream of bytes into lines, keeping what the reader keeps of each.
class LineAssembler {
public:
    template <class F>
    void Feed(const char* p, size_t n, F& f) {
        for (size_t i = 0; i < n; ++i) {
            if (p[i] == '\n') {
                f(std::string_view(line_));
                line_.clear();
            } else if (line_.size() < kConfigLineMax) {
                line_ += p[i];
            }
        }
    }
    // The last line, when the text does not end in a line feed.
    template <class F>
    void Finish(F& f) {
        if (!line_.empty()) f(std::string_view(line_));
        line_.clear();
    }

private:
    std::string line_;
};

template <class F>
void ForEachKeyLine(std::string_view text, F&& f) {
    auto split = [&](std::string_view line) {
        KeyLine kl;
        if (SplitLine(line, kl)) f(kl);
    };
    LineAssembler lines;
    lines.Feed(text.data(), text.size(), split);
    lines.Finish(split);
}

// Streams a file's lines (each cut to what the reader keeps) to `f`, so a file of
// any size is read in constant memory. False when it is no readable regular file.
template <class F>
bool ForEachFileLine(const std::string& path, F&& f) {
    if (path.empty()) return false;
    int fd = q::OpenRegularFile(path);
    if (fd < 0) return false;
    LineAssembler lines;
    char buf[1 << 16];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        lines.Feed(buf, static_cast<size_t>(n), f);
    }
    ::close(fd);
    lines.Finish(f);
    return ok;
}

template <class F>
bool ForEachFileKeyLine(const std::string& path, F&& f) {
    return ForEachFileLine(path, [&](std::string_view line) {
        KeyLine kl;
        if (SplitLine(line, kl)) f(kl);
    });
}

void ApplyKeyLine(const KeyLine& kl, Settings& s, bool shiftHeld) {
    for (const ConfigEntry& row : ConfigTable()) {
        if (!row.IsStored() || (row.attributes & kConfigWriteOnly)) continue;
        if (shiftHeld && !(row.resetProof & kConfigResetProof)) continue;
        if (kl.key != row.name) continue;
        SetConfigValue(s, row, kl.value);
        return;
    }
}

}  // namespace

void ParseConfiguration(std::string_view text, Settings& s, bool shiftHeld) {
    ForEachKeyLine(text, [&](const KeyLine& kl) { ApplyKeyLine(kl, s, shiftHeld); });
}

bool ReadConfiguration(Settings& s, const std::string& path, bool shiftHeld) {
    // Read into a copy, so a file that fails half way changes nothing.
    Settings read = s;
    if (!ForEachFileKeyLine(path, [&](const KeyLine& kl) { ApplyKeyLine(kl, read, shiftHeld); })) return false;
    s = std::move(read);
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
    EarlySettings e, read;
    auto take = [](const KeyLine& kl, const char* key, int32_t& value) {
        if (kl.key == key) value = ConfigAtol(kl.value);
    };
    bool ok = ForEachFileKeyLine(path, [&](const KeyLine& kl) {
        take(kl, "ShowStartupWindow", read.ShowStartupWindow);
        take(kl, "AddToSystemTray", read.AddToSystemTray);
        take(kl, "IgnoreScreenDimensions", read.IgnoreScreenDimensions);
        if (!shiftHeld) {
            take(kl, "PosHorizontal", read.PosHorizontal);
            take(kl, "PosVertical", read.PosVertical);
            take(kl, "MainWide", read.MainWide);
            take(kl, "MainDeep", read.MainDeep);
            take(kl, "ResizeMainWindow", read.ResizeMainWindow);
        }
    });
    return ok ? read : e;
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
