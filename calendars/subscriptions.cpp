#include "calendars/subscriptions.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "config/paths.h"
#include "platform/files.h"
#include "platform/system.h"

namespace q::cal {

namespace {

constexpr size_t kListLimit = size_t(1) << 20;

std::string Trim(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return std::string(s);
}

// One line per "Key=Value"; values are kept to one line.
std::string Clean(std::string_view v) {
    std::string s;
    for (char c : v)
        if (static_cast<unsigned char>(c) >= 32) s += c;
    return s;
}

template <class F>
void ForEachLine(std::string_view text, F f) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        f(Trim(text.substr(pos, end - pos)));
        pos = end + 1;
    }
}

std::optional<std::string> ReadText(const std::string& path) {
    auto bytes = q::ReadFileBytes(path, kListLimit);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool SafeId(std::string_view id) {
    if (id.empty() || id.size() > 40) return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

}  // namespace

const char* KindName(Kind k) {
    switch (k) {
    case Kind::CalDav: return "caldav";
    case Kind::WebIcs: return "ics";
    case Kind::LocalFile: return "file";
    case Kind::LocalFolder: return "folder";
    }
    return "ics";
}

std::optional<Kind> KindOfName(std::string_view n) {
    for (Kind k : {Kind::CalDav, Kind::WebIcs, Kind::LocalFile, Kind::LocalFolder})
        if (n == KindName(k)) return k;
    return std::nullopt;
}

const char* KindTitle(Kind k) {
    switch (k) {
    case Kind::CalDav: return "CalDAV";
    case Kind::WebIcs: return "iCalendar address";
    case Kind::LocalFile: return "File";
    case Kind::LocalFolder: return "Folder";
    }
    return "";
}

std::string SubscriptionsFilePath() { return q::JoinPath(q::FolderOf(ConfigurationFilePath()), "Calendars.ini"); }

std::vector<Subscription> LoadSubscriptions(const std::string& path) {
    std::vector<Subscription> list;
    auto text = ReadText(path);
    if (!text) return list;
    std::set<std::string> ids;
    Subscription* current = nullptr;
    ForEachLine(*text, [&](const std::string& line) {
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            const std::string id = line.substr(1, line.size() - 2);
            if (!SafeId(id) || !ids.insert(id).second) {
                current = nullptr;
                return;
            }
            list.push_back({});
            current = &list.back();
            current->id = id;
            return;
        }
        const size_t eq = line.find('=');
        if (!current || eq == std::string::npos) return;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "Kind") {
            if (auto k = KindOfName(value)) current->kind = *k;
        } else if (key == "Url") {
            current->url = value;
        } else if (key == "User") {
            current->user = value;
        } else if (key == "Name") {
            current->name = value;
        } else if (key == "Colour") {
            current->colour = uint32_t(std::strtoul(value.c_str(), nullptr, 16)) & 0xFFFFFF;
        } else if (key == "PlainHttpAllowed") {
            current->plainHttpAllowed = value == "1";
        }
    });
    std::erase_if(list, [](const Subscription& s) { return s.url.empty(); });
    return list;
}

bool SaveSubscriptions(const std::string& path, const std::vector<Subscription>& list) {
    std::string out;
    for (const Subscription& s : list) {
        char colour[16];
        std::snprintf(colour, sizeof colour, "%06X", unsigned(s.colour & 0xFFFFFF));
        out += "[" + s.id + "]\r\n";
        out += std::string("Kind=") + KindName(s.kind) + "\r\n";
        out += "Url=" + Clean(s.url) + "\r\n";
        if (!s.user.empty()) out += "User=" + Clean(s.user) + "\r\n";
        out += "Name=" + Clean(s.name) + "\r\n";
        out += std::string("Colour=") + colour + "\r\n";
        if (s.plainHttpAllowed) out += "PlainHttpAllowed=1\r\n";
        out += "\r\n";
    }
    q::MakeFolders(q::FolderOf(path));
    return q::WriteFileAtomic(path, std::string_view(out));
}

std::string NewSubscriptionId(const std::vector<Subscription>& list) {
    for (int n = 1;; ++n) {
        const std::string id = "cal" + std::to_string(n);
        bool used = false;
        for (const Subscription& s : list) used = used || s.id == id;
        if (!used) return id;
    }
}

uint32_t DefaultColour(size_t n) {
    static const uint32_t kColours[] = {0x3A6EA5, 0xC0392B, 0x27AE60, 0x8E44AD, 0xD68910, 0x16A085, 0x7F8C8D};
    return kColours[n % (sizeof kColours / sizeof kColours[0])];
}

std::string CacheFolderOf(const std::string& id) {
    return q::JoinPath(q::JoinPath(q::JoinPath(q::JoinPath(q::CacheFolder(), "Brontvale"), "Quellary 3"), "Calendars"),
                       SafeId(id) ? id : "invalid");
}

std::string CachedCalendarPath(const std::string& id) { return q::JoinPath(CacheFolderOf(id), "calendar.ics"); }

FetchState LoadFetchState(const std::string& id) {
    FetchState s;
    auto text = ReadText(q::JoinPath(CacheFolderOf(id), "state"));
    if (!text) return s;
    ForEachLine(*text, [&](const std::string& line) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "ETag") s.etag = value;
        else if (key == "CTag") s.ctag = value;
        else if (key == "SyncToken") s.syncToken = value;
        else if (key == "Stamp") s.stamp = value;
        else if (key == "LastSuccess") s.lastSuccess = std::time_t(std::strtoll(value.c_str(), nullptr, 10));
        else if (key == "LastAttempt") s.lastAttempt = std::time_t(std::strtoll(value.c_str(), nullptr, 10));
        else if (key == "LastError") s.lastError = value;
        else if (key == "PasswordRefused") s.passwordRefused = value == "1";
    });
    return s;
}

bool SaveFetchState(const std::string& id, const FetchState& s) {
    std::string out;
    out += "ETag=" + Clean(s.etag) + "\n";
    out += "CTag=" + Clean(s.ctag) + "\n";
    out += "SyncToken=" + Clean(s.syncToken) + "\n";
    out += "Stamp=" + Clean(s.stamp) + "\n";
    out += "LastSuccess=" + std::to_string(int64_t(s.lastSuccess)) + "\n";
    out += "LastAttempt=" + std::to_string(int64_t(s.lastAttempt)) + "\n";
    out += "LastError=" + Clean(s.lastError) + "\n";
    out += std::string("PasswordRefused=") + (s.passwordRefused ? "1" : "0") + "\n";
    const std::string folder = CacheFolderOf(id);
    q::MakeFolders(folder);
    return q::WriteFileAtomic(q::JoinPath(folder, "state"), std::string_view(out));
}

bool SaveCachedCalendar(const std::string& id, std::string_view ics) {
    const std::string folder = CacheFolderOf(id);
    q::MakeFolders(folder);
    return q::WriteFileAtomic(q::JoinPath(folder, "calendar.ics"), ics);
}

std::optional<std::string> LoadCachedCalendar(const std::string& id) {
    auto bytes = q::ReadFileBytes(CachedCalendarPath(id), size_t(64) << 20);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void RemoveCache(const std::string& id) {
    std::error_code ec;
    if (SafeId(id)) std::filesystem::remove_all(CacheFolderOf(id), ec);
}

std::string WhenText(std::time_t t) {
    if (t <= 0) return "never";
    std::tm tm {};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
    return buf;
}

}  // namespace q::cal
