#include "themes/random_themes.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "config/paths.h"
#include "config/settings.h"
#include "platform/files.h"
#include "themes/theme.h"

namespace {

constexpr size_t kPiece = 259;
// A list longer than this is not a list of theme names: it is read no further.
constexpr size_t kListFileLimit = size_t(4) << 20;

bool IsPlainName(const std::string& name) {
    return q::IsPlainFileName(name) && q::IsPlainFileName(name + ".theme");
}

}  // namespace

std::string RandomThemesPath() { return ProductFolderPath(kRandomThemesFile); }

std::vector<std::string> ReadRandomThemeList(const std::string& path, bool* cut) {
    if (cut) *cut = false;
    auto start = q::ReadFileStart(path, kListFileLimit);
    if (!start) return {};
    std::vector<std::string> names =
        ParseRandomThemeList(std::string_view(reinterpret_cast<const char*>(start->bytes.data()), start->bytes.size()),
                             cut);
    if (cut && start->more) *cut = true;
    return names;
}

std::vector<std::string> ParseRandomThemeList(std::string_view text, bool* cut) {
    std::vector<std::string> names;
    size_t pos = 0;
    if (cut) *cut = false;
    while (pos < text.size()) {
        // One read of a 260-byte line buffer: up to and including a line feed, at most 259 characters.
        size_t end = pos;
        while (end < text.size() && end - pos < kPiece && text[end] != '\n') ++end;
        if (end < text.size() && text[end] == '\n' && end - pos < kPiece) ++end;
        std::string piece(text.substr(pos, end - pos));
        pos = end;
        size_t start = 0;
        while (start < piece.size() && static_cast<unsigned char>(piece[start]) <= 32) ++start;
        size_t stop = piece.find_first_of("\r\n", start);
        std::string name = piece.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
        if (const size_t nul = name.find('\0'); nul != std::string::npos) name.resize(nul);
        if (name.empty()) continue;
        if (names.size() == kRandomThemeLimit) {
            if (cut) *cut = true;
            break;
        }
        names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> PickableRandomThemes(const std::vector<std::string>& names,
                                              std::vector<std::string>* paths) {
    std::vector<std::string> out;
    const std::string folder = ThemesPath();
    if (folder.empty()) return out;
    const q::FolderNames files(folder);
    for (const std::string& name : names) {
        if (!IsPlainName(name)) continue;
        auto found = files.find(name + ".theme");
        if (!found || !q::FileExists(*found)) continue;
        out.push_back(name);
        if (paths) paths->push_back(*found);
    }
    return out;
}

std::string PickRandomTheme(std::function<uint32_t()> draw, bool* cut) {
    if (cut) *cut = false;
    if (Config().RandomTheme == 0) return {};
    std::vector<std::string> paths;
    std::vector<std::string> names = PickableRandomThemes(ReadRandomThemeList(RandomThemesPath(), cut), &paths);
    if (names.empty()) return {};
    uint32_t r = 0;
    if (draw) {
        r = draw();
    } else {
        std::minstd_rand generator(uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
        r = uint32_t(generator());
    }
    const size_t chosen = r % names.size();
    const std::string current = ThemesPath(kCurrentThemeFile);
    if (current.empty()) return {};
    // The working theme itself may be listed: then it stays as it is.
    if (paths[chosen] != current && !q::CopyFileAtomic(paths[chosen], current)) return {};
    return names[chosen];
}

std::vector<RandomThemeChoice> RandomThemeChoices() {
    std::vector<RandomThemeChoice> choices;
    for (const std::string& name : ListThemeNames()) choices.push_back({name, false});
    std::sort(choices.begin(), choices.end(),
              [](const RandomThemeChoice& a, const RandomThemeChoice& b) { return a.name < b.name; });
    const std::vector<std::string> listed = ReadRandomThemeList(RandomThemesPath());
    for (RandomThemeChoice& c : choices)
        c.selected = std::find(listed.begin(), listed.end(), c.name) != listed.end();
    return choices;
}

bool WriteRandomThemeList(const std::vector<RandomThemeChoice>& choices) {
    std::string text;
    for (const RandomThemeChoice& c : choices)
        if (c.selected) text += c.name + "\r\n";
    const std::string path = RandomThemesPath();
    return !path.empty() && q::WriteFileAtomic(path, text);
}
