// Starting with the desktop session: an XDG autostart entry for the program,
// written or removed as the startup manager's choice says.
#pragma once
#include <string>

inline constexpr int kStartupNone = 101;
inline constexpr int kStartupRun = 103;

// $XDG_CONFIG_HOME/autostart/<program base name without extension>.desktop; empty
// when there is no configuration folder.
std::string StartupEntryPath(const std::string& programPath);

// One argument of an Exec line as the Desktop Entry format quotes it (reserved
// characters inside double quotes, `"`, `` ` ``, `$` and `\` escaped there).
std::string QuoteExecArgument(const std::string& argument);
// A value with the format's string escapes (\\, \n, \t, \r).
std::string EscapeDesktopValue(const std::string& value);

// What the entries say about the program beside its name.
inline constexpr const char* kDesktopEntryComment = "The picture and almanac text of the day, with date, clock and moon";
// The class of the program's windows (the application name), which docks match to
// the entry.
inline constexpr const char* kWindowClass = "Quellary 3";

// The entry's text: the program (also as TryExec, so an entry left behind by a
// removed program is not shown), its folder as the working folder, the title as
// name, a description as comment, the icon, the window class, no arguments. Texts
// are UTF-8.
std::string StartupEntryText(const std::string& programPath, const std::string& title, const std::string& icon);

// 101 removes the entry (a missing one is fine); anything else writes it, atomically.
// Failures are not reported: the choice stands either way. Always 1.
int ApplyStartupOption(int option, const std::string& programPath, const std::string& title,
                       const std::string& icon);
