#include "config/firststart.h"

#include "config/paths.h"
#include "platform/files.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Beside the product folder while a seed is under way: its presence at a start
// means the last seed did not complete (a full disk, a kill) and is to be finished.
constexpr const char* kSeedingMarker = ".Quellary 3.seeding";

// Copies the files of `from` into `to`, recursively, skipping names that exist.
// False when something that should have been copied could not be.
bool CopyMissing(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::directory_iterator it(from, ec), end;
    bool ok = !ec;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& e = *it;
        fs::path target = to / e.path().filename();
        std::error_code typeError;
        if (e.is_directory(typeError)) {
            ok = q::MakeFolders(target.string()) && CopyMissing(e.path(), target) && ok;
        } else if (e.is_regular_file(typeError)) {
            if (!fs::exists(fs::symlink_status(target, typeError)))
                ok = q::CopyFileAtomic(e.path().string(), target.string()) && ok;
        }
    }
    return ok && !ec;
}

}  // namespace

bool SeedUserFolders(const std::string& defaultsFolder) {
    std::string product = ProductFolderPath();
    if (product.empty()) return false;
    const std::string marker = MakerFolderPath(kSeedingMarker);
    const bool fresh = !q::FolderExists(product);
    bool seed = fresh || q::FileExists(marker);
    // The marker goes down before the folder exists, so no interrupted seed can
    // look complete; without it nothing is copied, and the next start tries again.
    if (fresh && !(q::MakeFolders(MakerFolderPath()) && q::WriteFileAtomic(marker, std::string_view()))) return false;
    bool ok = q::MakeFolders(product);
    for (const char* sub : {"Themes", "Animations", "Music", "Personal"}) ok = q::MakeFolders(product + sub) && ok;
    if (!seed) return ok;
    bool copied = ok;
    if (copied && !defaultsFolder.empty() && q::FolderExists(defaultsFolder))
        copied = CopyMissing(fs::path(defaultsFolder), fs::path(product));
    // Only a complete seed counts; what a user deletes after it stays deleted.
    if (copied) q::RemoveFile(marker);
    return ok;
}

int RemoveLeftoverTemporaryFiles() {
    const std::string product = ProductFolderPath();
    if (product.empty()) return 0;
    int removed = q::RemoveStaleTemporaryFiles(MakerFolderPath()) + q::RemoveStaleTemporaryFiles(product);
    for (const char* sub : {"Themes", "Animations", "Music", "Personal"})
        removed += q::RemoveStaleTemporaryFiles(product + sub);
    return removed;
}
