#include "desktop/autostart.h"

#include "platform/files.h"
#include "platform/system.h"

std::string StartupEntryPath(const std::string& programPath) {
    const std::string config = q::ConfigFolder();
    if (config.empty()) return {};
    std::string base = q::BaseName(programPath);
    if (size_t dot = base.rfind('.'); dot != std::string::npos && dot != 0) base.erase(dot);
    return q::JoinPath(q::JoinPath(config, "autostart"), base + ".desktop");
}

std::string QuoteExecArgument(const std::string& argument) {
    static const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    bool quote = argument.empty();
    for (char c : argument) quote = quote || reserved.find(c) != std::string::npos;
    std::string out;
    if (quote) out += '"';
    for (char c : argument) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
        // A field code would be expanded by the launcher.
        if (c == '%') out += '%';
        out += c;
    }
    if (quote) out += '"';
    return out;
}

std::string EscapeDesktopValue(const std::string& value) {
    std::string out;
    for (char c : value) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::string StartupEntryText(const std::string& programPath, const std::string& title, const std::string& icon) {
    std::string folder = q::FolderOf(programPath);
    std::string text = "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Name=" + EscapeDesktopValue(title) + "\n";
    text += "Comment=" + EscapeDesktopValue(kDesktopEntryComment) + "\n";
    text += "TryExec=" + EscapeDesktopValue(programPath) + "\n";
    text += "Exec=" + EscapeDesktopValue(QuoteExecArgument(programPath)) + "\n";
    if (!folder.empty()) text += "Path=" + EscapeDesktopValue(folder) + "\n";
    if (!icon.empty()) text += "Icon=" + EscapeDesktopValue(icon) + "\n";
    text += "Terminal=false\n";
    text += "StartupWMClass=" + EscapeDesktopValue(kWindowClass) + "\n";
    return text;
}

int ApplyStartupOption(int option, const std::string& programPath, const std::string& title, const std::string& icon) {
    const std::string entry = StartupEntryPath(programPath);
    if (entry.empty()) return 1;
    if (option == kStartupNone) {
        if (q::FileExists(entry)) q::RemoveFile(entry);
        return 1;
    }
    if (q::MakeFolders(q::FolderOf(entry))) q::WriteFileAtomic(entry, StartupEntryText(programPath, title, icon));
    return 1;
}
