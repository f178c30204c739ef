#include "sky/place.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "config/translate.h"

namespace sky {

namespace {

// A problem in the user's language (UTF-8), its "%1" to "%3" filled in.
std::string Problem(const char* source, const std::string& a = {}, const std::string& b = {}, const std::string& c = {}) {
    std::string t = q::translate("Sky", source), out;
    const std::string* values[] = {&a, &b, &c};
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '%' && i + 1 < t.size() && t[i + 1] >= '1' && t[i + 1] <= '3') {
            out += *values[t[++i] - '1'];
        } else {
            out += t[i];
        }
    }
    return out;
}

std::string ReadSmallFile(const std::string& path, size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // Read as it comes, not into a buffer of the whole limit: zeroing a megabyte
    // for a table of a few dozen kilobytes cost more than reading it.
    std::string s;
    char chunk[16384];
    while (s.size() < limit) {
        in.read(chunk, std::streamsize(std::min(sizeof chunk, limit - s.size())));
        const std::streamsize got = in.gcount();
        if (got <= 0) break;
        s.append(chunk, size_t(got));
    }
    return s;
}

std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace((unsigned char)s[a])) ++a;
    while (b > a && std::isspace((unsigned char)s[b - 1])) --b;
    return std::string(s.substr(a, b - a));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}

// One signed coordinate of ISO 6709: sign, then `degDigits` degree digits, minutes
// and optional seconds.
std::optional<double> Coordinate(std::string_view s, size_t degDigits, double limit) {
    if (s.empty() || (s[0] != '+' && s[0] != '-')) return std::nullopt;
    const std::string_view digits = s.substr(1);
    if (digits.size() != degDigits + 2 && digits.size() != degDigits + 4) return std::nullopt;
    for (char c : digits)
        if (!std::isdigit((unsigned char)c)) return std::nullopt;
    auto num = [&](size_t at, size_t n) { return std::stoi(std::string(digits.substr(at, n))); };
    const int deg = num(0, degDigits), min = num(degDigits, 2);
    const int sec = digits.size() == degDigits + 4 ? num(degDigits + 2, 2) : 0;
    if (min > 59 || sec > 59) return std::nullopt;
    const double v = deg + min / 60.0 + sec / 3600.0;
    if (v > limit) return std::nullopt;
    return s[0] == '-' ? -v : v;
}

}  // namespace

std::string ZoneInfoFolder() {
    const char* dir = std::getenv("TZDIR");
    std::string folder = dir && *dir ? std::string(dir) : std::string("/usr/share/zoneinfo");
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::optional<Place> ParseIso6709(std::string_view text) {
    size_t split = std::string_view::npos;
    for (size_t i = 1; i < text.size(); ++i)
        if (text[i] == '+' || text[i] == '-') {
            split = i;
            break;
        }
    if (split == std::string_view::npos) return std::nullopt;
    auto lat = Coordinate(text.substr(0, split), 2, 90);
    auto lon = Coordinate(text.substr(split), 3, 180);
    if (!lat || !lon) return std::nullopt;
    return Place {*lat, *lon};
}

std::vector<ZonePlace> ParseZoneTable(std::string_view text) {
    std::vector<ZonePlace> out;
    std::istringstream in {std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        size_t pos = 0;
        while (pos <= line.size() && f.size() < 4) {
            const size_t tab = line.find('\t', pos);
            f.push_back(line.substr(pos, tab == std::string::npos ? std::string::npos : tab - pos));
            if (tab == std::string::npos) break;
            pos = tab + 1;
        }
        if (f.size() < 3 || f[2].empty() || f[2].find("..") != std::string::npos) continue;
        auto p = ParseIso6709(f[1]);
        if (!p) continue;
        ZonePlace z;
        z.zone = f[2];
        const size_t slash = z.zone.rfind('/');
        z.city = z.zone.substr(slash == std::string::npos ? 0 : slash + 1);
        for (char& c : z.city)
            if (c == '_') c = ' ';
        z.place = *p;
        out.push_back(std::move(z));
    }
    return out;
}

std::vector<ZonePlace> ReadZoneTable(const std::string& folder) {
    return ParseZoneTable(ReadSmallFile(folder + "/zone1970.tab", 1 << 20));
}

std::string UserZoneName() {
    const std::string folder = ZoneInfoFolder();
    auto relative = [&](std::string z) {
        const std::string bases[] = {folder + "/", std::string("/usr/share/zoneinfo/")};
        for (const std::string& base : bases) {
            const size_t at = z.find(base);
            if (at != std::string::npos) return z.substr(at + base.size());
        }
        const size_t at = z.find("zoneinfo/");
        return at == std::string::npos ? z : z.substr(at + 9);
    };
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        std::string z = tz;
        if (z[0] == ':') z.erase(0, 1);
        return relative(z);
    }
    std::string z = Trim(ReadSmallFile("/etc/timezone", 256));
    if (!z.empty()) return z;
    char buf[512];
    const ssize_t n = ::readlink("/etc/localtime", buf, sizeof buf - 1);
    if (n > 0) return relative(std::string(buf, size_t(n)));
    return {};
}

std::optional<Place> ParseLatLon(std::string_view text, std::string* problem) {
    auto fail = [&](const std::string& why) -> std::optional<Place> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    const std::string t = Trim(text);
    const size_t comma = t.find(',');
    if (comma == std::string::npos) return fail(Problem(QT_TRANSLATE_NOOP("Sky", "'%1' is not LATITUDE,LONGITUDE"), t));
    double v[2];
    for (int i = 0; i < 2; ++i) {
        std::string part = Trim(i == 0 ? std::string_view(t).substr(0, comma) : std::string_view(t).substr(comma + 1));
        double sign = 1;
        if (!part.empty()) {
            const char c = char(std::toupper((unsigned char)part.back()));
            if ((i == 0 && (c == 'N' || c == 'S')) || (i == 1 && (c == 'E' || c == 'W'))) {
                sign = (c == 'S' || c == 'W') ? -1 : 1;
                part = Trim(std::string_view(part).substr(0, part.size() - 1));
            }
        }
        char* end = nullptr;
        errno = 0;
        const double x = part.empty() ? NAN : std::strtod(part.c_str(), &end);
        if (part.empty() || !end || *end || !std::isfinite(x))
            return fail(Problem(QT_TRANSLATE_NOOP("Sky", "'%1' is not LATITUDE,LONGITUDE in decimal degrees"), t));
        v[i] = x * sign;
    }
    if (v[0] < -90 || v[0] > 90) return fail(Problem(QT_TRANSLATE_NOOP("Sky", "latitude %1 is outside -90 to 90"), Trim(t.substr(0, comma))));
    if (v[1] < -180 || v[1] > 180) return fail(Problem(QT_TRANSLATE_NOOP("Sky", "longitude %1 is outside -180 to 180"), Trim(t.substr(comma + 1))));
    return Place {v[0], v[1]};
}

std::string PlaceText(const Place& p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f %c, %.2f %c", std::fabs(p.latitude), p.latitude < 0 ? 'S' : 'N',
                  std::fabs(p.longitude), p.longitude < 0 ? 'W' : 'E');
    return buf;
}

std::optional<ResolvedPlace> ResolvePlace(std::string_view text, std::string& problem) {
    std::string t = Trim(text);
    if (!t.empty() && (t.find(',') != std::string::npos || std::isdigit((unsigned char)t[0]) || t[0] == '-' ||
                       t[0] == '+' || t[0] == '.')) {
        auto p = ParseLatLon(t, &problem);
        if (!p) return std::nullopt;
        return ResolvedPlace {*p, PlaceText(*p), {}};
    }
    const bool fromClock = t.empty();
    if (fromClock) t = UserZoneName();
    if (t.empty()) {
        problem = Problem(QT_TRANSLATE_NOOP("Sky", "the time zone is not known; choose a place in Setup or give LATITUDE,LONGITUDE"));
        return std::nullopt;
    }
    const std::string folder = ZoneInfoFolder();
    const std::vector<ZonePlace> table = ReadZoneTable(folder);
    if (table.empty()) {
        problem = Problem(QT_TRANSLATE_NOOP("Sky", "no time-zone table at %1; give LATITUDE,LONGITUDE"), folder + "/zone1970.tab");
        return std::nullopt;
    }
    for (const ZonePlace& z : table)
        if (EqualsNoCase(z.zone, t)) return ResolvedPlace {z.place, z.city, z.zone};
    problem = fromClock ? Problem(QT_TRANSLATE_NOOP("Sky", "the time zone '%1' is not in %2; choose a place in Setup or give LATITUDE,LONGITUDE"),
                                  t, folder + "/zone1970.tab")
                        : Problem(QT_TRANSLATE_NOOP("Sky", "the time zone '%1' is not in %2"), t, folder + "/zone1970.tab");
    return std::nullopt;
}

}  // namespace sky

namespace sky {

std::optional<std::string> PlaceSettingOf(std::string_view latitude, std::string_view longitude,
                                          std::string& problem) {
    auto p = ParseLatLon(std::string(latitude) + "," + std::string(longitude), &problem);
    if (!p) return std::nullopt;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f,%.4f", p->latitude, p->longitude);
    return std::string(buf);
}

}  // namespace sky
