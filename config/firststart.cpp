#include "config/firststart.h"

#include "config/paths.h"
#include "platform/files.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Copies the files of `from` into `to`, recursively, skipping names that exist.
void CopyMissing(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::directory_iterator it(from, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& e = *it;
        fs::path target = to / e.path().filename();
        std::error_code typeError;
        if (e.is_directory(typeError)) {
            if (q::MakeFolders(target.string())) CopyMissing(e.path(), target);
        } else if (e.is_regular_file(typeError)) {
            if (!fs::exists(target, typeError)) q::CopyFileAtomic(e.path().string(), target.string());
        }
    }
}

}  // namespace

bool SeedUserFolders(const std::string& defaultsFolder) {
    std::string product = ProductFolderPath();
    if (product.empty()) return false;
    bool fresh = !q::FolderExists(product);
    bool ok = q::MakeFolders(product);
    for (const char* sub : {"Themes", "Animations", "Music", "Personal"}) ok = q::MakeFolders(product + sub) && ok;
    if (ok && fresh && !defaultsFolder.empty() && q::FolderExists(defaultsFolder))
        CopyMissing(fs::path(defaultsFolder), fs::path(product));
    return ok;
}
