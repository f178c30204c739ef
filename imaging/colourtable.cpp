#include "imaging/colourtable.h"

#include <algorithm>
#include <cstdio>

#include "platform/files.h"

namespace q {

namespace {

constexpr size_t kLineChunk = 259;  // bytes taken a line at most

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// A decimal number as the C library reads one (leading white space, a sign, digits),
// kept modulo 256 so that no length of digits overflows.
uint32_t ReadChannel(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    uint32_t v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = (v * 10 + uint32_t(s[i] - '0')) & 0xFF;
    return negative ? (256 - v) & 0xFF : v;
}

// Skips to the next ',' and past every ',' there; false when there is none.
bool SkipToNextValue(std::string_view& s) {
    const size_t comma = s.find(',');
    if (comma == std::string_view::npos) return false;
    size_t i = comma;
    while (i < s.size() && s[i] == ',') ++i;
    s.remove_prefix(i);
    return true;
}

}  // namespace

bool ParseColourLine(std::string_view line, NamedColour& out) {
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) return false;
    std::string_view rest = line.substr(eq + 1);
    while (!rest.empty() && (rest[0] == '=' || rest[0] == ' ' || rest[0] == '\b')) rest.remove_prefix(1);
    const uint32_t red = ReadChannel(rest);
    if (!SkipToNextValue(rest)) return false;
    const uint32_t green = ReadChannel(rest);
    if (!SkipToNextValue(rest)) return false;
    const uint32_t blue = ReadChannel(rest);
    out.name = std::string(line.substr(0, eq));
    out.colour = red | green << 8 | blue << 16;
    return true;
}

std::vector<NamedColour> ParseColourTable(std::span<const uint8_t> bytes) {
    std::vector<NamedColour> list;
    size_t pos = 0;
    while (pos < bytes.size()) {
        // One read of at most 259 bytes, through the next line feed.
        size_t end = pos;
        while (end < bytes.size() && end - pos < kLineChunk && bytes[end++] != '\n') {}
        std::string_view chunk(reinterpret_cast<const char*>(bytes.data() + pos), end - pos);
        pos = end;
        chunk = chunk.substr(0, chunk.find_first_of(std::string_view("\n\r\0", 3)));
        NamedColour entry;
        if (ParseColourLine(chunk, entry)) list.push_back(std::move(entry));
    }
    return list;
}

void SortColourList(std::vector<NamedColour>& list) {
    std::stable_sort(list.begin(), list.end(), [](const NamedColour& a, const NamedColour& b) {
        return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                            [](char x, char y) { return Lower(x) < Lower(y); });
    });
}

std::string ColourTableText(const std::vector<NamedColour>& list) {
    std::string text;
    char values[48];
    for (const NamedColour& e : list) {
        std::snprintf(values, sizeof values, "=%u,%u,%u\r\n", e.colour & 0xFF, (e.colour >> 8) & 0xFF,
                      (e.colour >> 16) & 0xFF);
        text += e.name;
        text += values;
    }
    return text;
}

bool LoadColourTable(const std::string& path, std::vector<NamedColour>& list) {
    list.clear();
    // A table is a few kilobytes; anything far larger is not one.
    const auto bytes = ReadFileBytes(path, size_t(16) << 20);
    if (!bytes) return false;
    list = ParseColourTable(*bytes);
    SortColourList(list);
    return true;
}

bool SaveColourTable(const std::string& path, const std::vector<NamedColour>& list) {
    if (path.empty()) return false;
    const std::string backup = path + ".bak";
    if (FileExists(backup)) RemoveFile(backup);
    if (!MakeFolders(FolderOf(path))) return false;
    return WriteFileAtomic(path, ColourTableText(list));
}

int FindColourEntry(const std::vector<NamedColour>& list, uint32_t colour) {
    for (size_t i = 0; i < list.size(); ++i)
        if ((list[i].colour & 0xFFFFFF) == (colour & 0xFFFFFF)) return int(i);
    return -1;
}

bool CaptionInWhite(uint32_t colour) {
    const uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return r * 30 / 100 + g * 59 / 100 + b * 11 / 100 < 129;
}

bool IsUsableColourName(std::string_view name) {
    return name.size() >= kColourNameMin && name.size() <= kColourNameMax;
}

std::string ResolveColourTable(const std::string& userFolder, const std::string& programFolder,
                               std::string_view name) {
    if (!IsPlainFileName(name)) return {};
    for (const std::string* folder : {&userFolder, &programFolder}) {
        if (folder->empty()) continue;
        if (auto found = FindFileNoCase(*folder, name)) return *found;
    }
    return {};
}

std::string ColourTableSavePath(const std::string& userFolder, std::string_view name) {
    if (!IsPlainFileName(name) || userFolder.empty()) return {};
    if (auto found = FindFileNoCase(userFolder, name)) return *found;
    return JoinPath(userFolder, name);
}

std::vector<std::string> ListColourTables(const std::string& userFolder, const std::string& programFolder) {
    std::vector<std::string> names;
    const std::string pattern = std::string("*.") + kColourTableExtension;
    for (const std::string* folder : {&userFolder, &programFolder}) {
        if (folder->empty()) continue;
        for (const std::string& f : ListFilesNoCase(*folder, pattern)) {
            std::string base = f.substr(0, f.size() - 4);
            if (base.empty()) continue;
            const bool seen = std::any_of(names.begin(), names.end(),
                                          [&](const std::string& n) { return EqualsNoCase(n, base); });
            if (!seen) names.push_back(std::move(base));
        }
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return Lower(x) < Lower(y); });
    });
    return names;
}

}  // namespace q
