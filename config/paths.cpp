#include "config/paths.h"

#include "config/settings.h"
#include "platform/files.h"
#include "platform/system.h"

std::string MakerFolderPath(std::string_view name) {
    std::string appData = q::AppDataFolder();
    if (appData.empty()) return {};
    return q::JoinPath(q::JoinPath(appData, kMakerFolderName), name);
}

std::string ProductFolderPath(std::string_view name) {
    std::string maker = MakerFolderPath();
    if (maker.empty()) return {};
    return q::JoinPath(q::JoinPath(maker, kProductFolderName), name);
}

static std::string DataSubfolder(const char* folder, std::string_view name) {
    std::string product = ProductFolderPath();
    if (product.empty()) return {};
    return q::JoinPath(product + folder, name);
}

std::string ThemesPath(std::string_view name) { return DataSubfolder("Themes", name); }
std::string AnimationsPath(std::string_view name) { return DataSubfolder("Animations", name); }
std::string MusicPath(std::string_view name) { return DataSubfolder("Music", name); }
std::string PersonalPath(std::string_view name) { return DataSubfolder("Personal", name); }

std::string DocumentsPath(std::string_view name) { return q::JoinPath(q::DocumentsFolder(), name); }

std::string ProgramPath(std::string_view name) { return q::JoinPath(Config().ApplicationPath, name); }

std::string ConfigurationFilePath() {
    std::string maker = MakerFolderPath();
    return maker.empty() ? std::string() : maker + kConfigFileName;
}
