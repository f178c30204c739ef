// File helpers: whole-file reads with a size cap, atomic replacement, joins, and
// case-insensitive lookups (names the program stores were matched without case).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace q {

constexpr size_t kDefaultReadLimit = size_t(256) << 20;

// Opens an existing regular file for reading, close-on-exec. Anything else in its
// place (a named pipe, a device, a folder) is refused without waiting on it, so
// no file a user or another program planted can make a read hang. -1 on failure.
int OpenRegularFile(const std::string& path);
// The same as a stdio stream ("rb"), or null.
std::FILE* OpenRegularStream(const std::string& path);

// The whole file, or nothing when it cannot be read, is no regular file or is
// larger than the limit.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t limit = kDefaultReadLimit);

// Writes to a temporary file in the same folder, flushes it and renames it over
// `path`, so a failed or interrupted save leaves the previous file as it was.
bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes);
bool WriteFileAtomic(const std::string& path, std::string_view text);

// Copies a file through WriteFileAtomic (the destination is replaced whole or not at all).
bool CopyFileAtomic(const std::string& from, const std::string& to);

bool FileExists(const std::string& path);    // a regular file
bool FolderExists(const std::string& path);  // a directory
bool MakeFolders(const std::string& path);   // like mkdir -p; true when it exists afterwards
bool RemoveFile(const std::string& path);

// True for the names our own writers give their temporary files: ".NAME.XXXXXX"
// (atomic saves) and "quellary-XXXXXX.jpg" (year-file pictures), X a letter or digit.
bool IsOurTemporaryName(std::string_view name);
// Removes the regular files of `folder` (not below it) that are ours by name and
// owner and were last changed more than `minAgeSeconds` ago: what a save or a
// picture load left behind when the program was killed. A fresh one may belong
// to a save in progress in another process and stays. Returns how many went.
int RemoveStaleTemporaryFiles(const std::string& folder, int minAgeSeconds = 60);

// "Join": appends '/' unless `base` is empty or already ends in one, then `name`.
std::string JoinPath(std::string_view base, std::string_view name);
// The folder part of a path with its trailing '/', or empty.
std::string FolderOf(std::string_view path);
// The last component of a path.
std::string BaseName(std::string_view path);
// The extension without its dot ("" when there is none).
std::string ExtensionOf(std::string_view path);

// A name meant to lie inside one of our folders: not empty, no '/', not "." or "..".
bool IsPlainFileName(std::string_view name);

// ASCII case folding, as the stored names expect.
bool EqualsNoCase(std::string_view a, std::string_view b);
// Glob with '*' and '?', ASCII case-insensitive.
bool MatchesNoCase(std::string_view pattern, std::string_view name);

// The full path of the entry of `folder` whose name equals `name` without regard
// to case (an exact match wins), or nothing. `name` must be a plain file name.
std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view name);

// Names (not paths) of the regular files of `folder` matching `pattern` without
// regard to case, sorted.
std::vector<std::string> ListFilesNoCase(const std::string& folder, std::string_view pattern);

// Copying a chosen file into one of the program's folders as `name`; the copy never
// overwrites. A file there of that name in any case is either the chosen file
// itself (AlreadyThere: nothing changes) or goes to the trash first, when
// `confirmReplace` agrees. The chosen file is checked before anything is asked.
enum class FolderAddOutcome { Added, Replaced, Declined, Failed, AlreadyThere };
struct FolderAdd {
    FolderAddOutcome outcome = FolderAddOutcome::Failed;
    std::string removedOld;  // the name of the older file that went to the trash, or empty
};
FolderAdd AddFileToFolder(const std::string& source, const std::string& folder, const std::string& name,
                          const std::function<bool()>& confirmReplace);

// The start of a list file: at most `limit` bytes of a regular file, and whether it
// holds more. A missing file reads as empty (`missing` set); a file that exists but
// cannot be read (a pipe, a device, a folder, no permission) gives nothing.
struct FileStart {
    std::vector<uint8_t> bytes;
    bool more = false;
    bool missing = false;
};
std::optional<FileStart> ReadFileStart(const std::string& path, size_t limit);

// A folder's names read once, for many lookups without regard to case (an exact
// match wins), as FindFileNoCase makes them one at a time.
class FolderNames {
public:
    explicit FolderNames(const std::string& folder);
    std::optional<std::string> find(std::string_view name) const;

private:
    std::string folder_;
    std::vector<std::string> names_;   // as they are, sorted
    std::vector<std::pair<std::string, std::string>> folded_;  // lower case, name; sorted
};

}  // namespace q
