// random show: the random theme list as a start reads it.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/text.h"
#include "themes/random_themes.h"
#include "tools/quellary-tool/commands.h"
#include "tools/quellary-tool/say.h"

int RandomCommand(int argc, char** argv) {
    if (argc == 1 && (!std::strcmp(argv[0], "--help") || !std::strcmp(argv[0], "-h"))) {
        tool::Say(stdout, "", 2, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool random show"));
        tool::Say(stdout, "", 1,
                  QT_TRANSLATE_NOOP("Tool", "Prints the names of RandomThemes.txt by its reading rules, one a line, each\n"
                                    "followed by \"(can be picked)\" when its theme file is in the Themes folder, else\n"
                                    "\"(missing)\". A start with \"Random theme on startup\" picks among the first kind."));
        return 0;
    }
    if (argc != 1 || std::strcmp(argv[0], "show") != 0) {
        tool::Say(stderr, "", 1, QT_TRANSLATE_NOOP("Tool", "usage: quellary-tool random show"));
        return 2;
    }
    const std::string path = RandomThemesPath();
    if (path.empty()) {
        tool::Say(stderr, "random", 1, QT_TRANSLATE_NOOP("Tool", "no per-user data folder"));
        return 1;
    }
    bool cut = false;
    const std::vector<std::string> names = ReadRandomThemeList(path, &cut);
    if (cut)
        tool::Say(stderr, "random", 1,
                  QT_TRANSLATE_NOOP("Tool", "the list is longer than any list of themes: only its first %1 names are used"),
                  names.size());
    // The Themes folder is read once for the whole list.
    const std::vector<std::string> pickableNames = PickableRandomThemes(names);
    const std::set<std::string> canPick(pickableNames.begin(), pickableNames.end());
    for (const std::string& name : names) {
        const bool pickable = canPick.count(name) != 0;
        std::printf("%s (%s)\n", q::Cp1252ToUtf8(name).c_str(), pickable ? "can be picked" : "missing");
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
