// The removal steps, in their fixed order, with what they may touch.
//
// Safety: only regular files and symbolic links are deleted, named by clean
// absolute paths (no "." or ".." component) that lie under the install folder,
// under one of the desktop folders of the installation's prefix (see
// kIntegrationFolders) or under the user's own desktop-entry folders. The
// install folder must be the folder the uninstall data file lies in, or
// nothing in it is touched. Folders are only ever removed when empty, and only
// within the prefix. No symbolic link below the prefix is followed on the way
// to a file or folder, and nothing in the user's data folder is touched. The
// install folder must be laid out as PREFIX/lib/quellary3. A file is removed only
// while it is still what the installation wrote (its size and SHA-256 as the data
// file records them); without a record only files inside the install folder go.
#pragma once
#include <sys/types.h>

#include <string>
#include <utility>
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
    // What the steps run so far left in place, each with the reason: the
    // uninstallation is complete only when this is empty.
    const std::vector<std::string>& left() const { return left_; }

private:
    struct Root {
        std::string anchor;  // opened as it is; nothing below it is followed
        std::string path;    // files under it may be deleted
    };
    void removeFile(const std::string& path, bool truncated, const std::vector<Root>& roots,
                    std::vector<std::string>& notes);
    void leave(std::vector<std::string>& notes, std::string note);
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
    std::vector<std::pair<std::string, std::string>> sums_;  // clean path, "SIZE SHA256"
    std::vector<std::string> left_;
};

// Whether the entry `name` of the open folder `dir` is what `sum` ("SIZE SHA256")
// records: a regular file of that size and digest, or a symbolic link whose
// target text has them. `why` says what differs.
bool MatchesSum(int dir, const std::string& name, const std::string& sum, std::string& why);
// "SIZE SHA256" of a file (a symbolic link: of its target text), or empty.
std::string SumOfFile(const std::string& path);

// Rewrites `path` through a new temporary file in its folder, made with mkstemp
// (never through a name that exists: a symbolic link planted there is no way in),
// with `mode` and, when it can be given (run as root), the owner `uid`:`gid` of the
// file it replaces, renamed over it. False when that cannot be done; nothing is left.
bool ReplaceFileSafely(const std::string& path, std::string_view text, mode_t mode, uid_t uid = uid_t(-1),
                       gid_t gid = gid_t(-1));

// Disables (a "-" in front) the entries of the programs list of an
// xscreensaver settings text that run `hack`. The new text, or the old one
// when nothing named it.
std::string DisableSaverHack(std::string_view text, std::string_view hack);

// A clean absolute path: '/' first, repeated '/' folded, no trailing '/',
// no "." or ".." component; empty when the text is none of that.
std::string CleanAbsolutePath(std::string_view path);

}  // namespace unin
