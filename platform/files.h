// File helpers: whole-file reads with a size cap, atomic replacement, joins, and
// case-insensitive lookups (names the program stores were matched without case).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace q {

constexpr size_t kDefaultReadLimit = size_t(256) << 20;

// The whole file, or nothing when it cannot be read or is larger than the limit.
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

}  // namespace q
