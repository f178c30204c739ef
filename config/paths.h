// Where the program's files live. Per-user data is under the application-data
// folder ($XDG_DATA_HOME): Brontvale/QUELLARY3.INI and Brontvale/Quellary 3/ with
// Themes, Animations, Music and Personal. Read-only data lies in the program folder
// (`ApplicationPath`). Each function joins `name` with '/' and returns the full path,
// or an empty text when the application-data folder cannot be found.
#pragma once
#include <string>
#include <string_view>

inline constexpr const char* kMakerFolderName = "Brontvale";
inline constexpr const char* kProductFolderName = "Quellary 3";
inline constexpr const char* kConfigFileName = "QUELLARY3.INI";
inline constexpr const char* kConfigSection = "Quellary";

std::string MakerFolderPath(std::string_view name = {});
std::string ProductFolderPath(std::string_view name = {});
std::string ThemesPath(std::string_view name = {});
std::string AnimationsPath(std::string_view name = {});
std::string MusicPath(std::string_view name = {});
std::string PersonalPath(std::string_view name = {});
// The user's Documents folder joined with `name` (the Documents folder may be $HOME).
std::string DocumentsPath(std::string_view name = {});
// Config().ApplicationPath joined with `name`.
std::string ProgramPath(std::string_view name = {});

// MakerFolderPath("QUELLARY3.INI"), empty when unavailable.
std::string ConfigurationFilePath();
