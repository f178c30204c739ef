#include "saver/passwordchange.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

std::vector<std::string> PasswordChangeCommand(const std::string& desktop,
                                               const std::function<bool(const std::string&)>& found) {
    struct Settings {
        const char* desktop;  // a word of $XDG_CURRENT_DESKTOP
        std::vector<std::string> command;
    };
    static const Settings settings[] = {
        {"GNOME", {"gnome-control-center", "user-accounts"}},
        {"KDE", {"systemsettings", "kcm_users"}},
        {"MATE", {"mate-about-me"}},
        {"X-Cinnamon", {"cinnamon-settings", "user"}},
    };
    // $XDG_CURRENT_DESKTOP is a colon-separated list ("ubuntu:GNOME").
    size_t start = 0;
    while (start <= desktop.size()) {
        size_t end = desktop.find(':', start);
        if (end == std::string::npos) end = desktop.size();
        const std::string word = desktop.substr(start, end - start);
        for (const Settings& s : settings)
            if (::strcasecmp(word.c_str(), s.desktop) == 0 && found(s.command[0])) return s.command;
        start = end + 1;
    }
    if (!found("passwd")) return {};
    // Terminals and the switch after which each runs a program with its arguments.
    static const std::pair<const char*, const char*> terminals[] = {
        {"x-terminal-emulator", "-e"}, {"gnome-terminal", "--"}, {"konsole", "-e"},  {"xfce4-terminal", "-x"},
        {"mate-terminal", "-x"},       {"lxterminal", "-e"},     {"qterminal", "-e"}, {"xterm", "-e"},
    };
    for (const auto& [terminal, run] : terminals)
        if (found(terminal)) return {terminal, run, "passwd"};
    return {};
}

bool OnPath(const std::string& name, const char* pathVariable) {
    if (name.empty() || name.find('/') != std::string::npos || !pathVariable) return false;
    std::string path(pathVariable);
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        const std::string folder = path.substr(start, end - start);
        if (!folder.empty()) {
            const std::string file = q::JoinPath(folder, name);
            struct stat st {};
            if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0) return true;
        }
        start = end + 1;
    }
    return false;
}
