// The removal steps, in their fixed order, with what they may touch.
//
// Safety: only regular files and symbolic links are deleted, named by clean
// absolute paths (no "." or ".." component) that lie under the install folder,
// under one of the desktop folders of the installation's prefix (see
// kIntegrationFolders) or under the user's own desktop-entry folders. The
// install folder must be the folder the uninstall data file lies in, or
// nothing in it is touched. Folders are only ever removed when empty, and only
// within the prefix. No symbolic link below the prefix is followed on the way
// to a file or folder, and nothing in the user's data folder is touched.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "uninstall/uninstall_data.h"

namespace unin {

enum Step { kApplicationFiles, kInitializationFile, kStartMenuShortcut, kProgramsMenuEntry, kRegistryEntries,
            kUninstallerRow, kStepCount };
// The checklist labels, in step order.
const char* StepLabel(int step);

// Folders below the prefix (the install folder's grandparent) that an
// installation puts desktop files in. Add a folder here when the installation
// starts putting files there (and register it for install time in
// cmake/Install.cmake).
inline constexpr std::string_view kIntegrationFolders[] = {
    "bin", "share/applications", "share/icons/hicolor", "share/metainfo", "share/man/man1",
    "share/desktop-directories", "libexec/xscreensaver", "share/xscreensaver/config",
    "share/doc/quellary3",
};

// xscreensaver's own folders, where an installation into /usr/local puts its hack
// (xscreensaver never looks below /usr/local); files there are removed, the
// folders stay.
inline constexpr std::string_view kXscreensaverSystemFolders[] = {
    "/usr/libexec/xscreensaver", "/usr/lib/xscreensaver", "/usr/share/xscreensaver/config"};

// The user's places: where the desktop entries and settings live.
struct UserPlaces {
    std::string dataHome;         // $XDG_DATA_HOME or ~/.local/share
    std::string dataFolder;       // dataHome/Brontvale: the user's data, never touched
    std::string saverSettings;    // ~/.xscreensaver
    static UserPlaces FromEnvironment();
};

class Uninstaller {
public:
    Uninstaller(UninstallData data, const std::string& dataFilePath, UserPlaces places);

    // The "APPLICATION:" value; empty when there is none (the data is damaged).
    const std::string& application() const { return application_; }
    bool complete() const { return !application_.empty(); }

    // Runs one step; `notes` gets a line for everything removed or skipped.
    void run(int step, std::vector<std::string>& notes);

private:
    struct Root {
        std::string anchor;  // opened as it is; nothing below it is followed
        std::string path;    // files under it may be deleted
    };
    void removeFile(const std::string& path, bool truncated, const std::vector<Root>& roots,
                    std::vector<std::string>& notes);
    void removeFolder(const std::string& path, bool truncated, std::vector<std::string>& notes);
    void applicationFiles(std::vector<std::string>& notes);
    void startMenuShortcut(std::vector<std::string>& notes);
    void programsMenuEntry(std::vector<std::string>& notes);
    void registryEntries(std::vector<std::string>& notes);

    UninstallData data_;
    UserPlaces places_;
    std::string application_;
    std::string installPath_;  // empty when not usable
    std::string prefix_;       // the install folder's grandparent, or empty
    std::vector<Root> fileRoots_, entryRoots_, menuRoots_;
};

// Disables (a "-" in front) the entries of the programs list of an
// xscreensaver settings text that run `hack`. The new text, or the old one
// when nothing named it.
std::string DisableSaverHack(std::string_view text, std::string_view hack);

// A clean absolute path: '/' first, repeated '/' folded, no trailing '/',
// no "." or ".." component; empty when the text is none of that.
std::string CleanAbsolutePath(std::string_view path);

}  // namespace unin
