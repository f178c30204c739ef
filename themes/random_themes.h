// Random themes: RandomThemes.txt names the themes a start may pick from; a pick
// copies the chosen theme file over current.theme before the theme is loaded.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kRandomThemesFile = "RandomThemes.txt";

// RandomThemes.txt in the user's product folder.
std::string RandomThemesPath();

// The names of a list file by its reading rules: pieces of at most 259
// characters, leading characters of code 32 or less skipped, a name ending at its
// first line feed or carriage return. Empty names are left out; nothing when the
// file cannot be read. At most kRandomThemeLimit names (`cut` is set when there were more).
inline constexpr size_t kRandomThemeLimit = 4096;
std::vector<std::string> ReadRandomThemeList(const std::string& path, bool* cut = nullptr);
std::vector<std::string> ParseRandomThemeList(std::string_view text, bool* cut = nullptr);
// The names that can be picked: plain file names whose theme file exists in the
// Themes folder (matched without regard to case), in list order. The full paths
// go to `paths` when given.
std::vector<std::string> PickableRandomThemes(const std::vector<std::string>& names,
                                              std::vector<std::string>* paths = nullptr);

// At start, with RandomTheme on: one pickable theme chosen at random is copied
// over current.theme, atomically (a failed copy leaves the old one whole). The
// chosen name, or empty when nothing was picked. `draw` gives the random number
// (tests fix it); by default a generator seeded from the clock.
// `cut` is set when the list was longer than kRandomThemeLimit.
std::string PickRandomTheme(std::function<uint32_t()> draw = {}, bool* cut = nullptr);

// The selector's data: every theme of the Themes folder, sorted, and whether the
// list file names it (exact comparison).
struct RandomThemeChoice {
    std::string name;
    bool selected = false;
};
std::vector<RandomThemeChoice> RandomThemeChoices();
// Rewrites the list file with the selected names in list order, one per line
// (CR LF, as text files are written). False when it could not be written.
bool WriteRandomThemeList(const std::vector<RandomThemeChoice>& choices);
