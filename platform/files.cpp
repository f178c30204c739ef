#include "platform/files.h"

#include "platform/system.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace q {

int OpenRegularFile(const std::string& path) {
    // Looking first keeps us from opening devices at all; the non-blocking open
    // covers a pipe swapped in between, and fstat decides on what was opened.
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::FILE* OpenRegularStream(const std::string& path) {
    int fd = OpenRegularFile(path);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t limit) {
    int fd = OpenRegularFile(path);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || static_cast<uint64_t>(st.st_size) > limit) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> data(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < data.size()) {
        ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    data.resize(got);
    return data;
}

bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes) {
    std::string tmpl = FolderOf(path) + "." + BaseName(path) + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    bool ok = true;
    size_t put = 0;
    while (ok && put < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else put += static_cast<size_t>(n);
    }
    // Keep the permissions of the file we replace; a new file gets the usual ones.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(name.data(), path.c_str()) != 0) ok = false;
    if (!ok) ::unlink(name.data());
    return ok;
}

bool WriteFileAtomic(const std::string& path, std::string_view text) {
    return WriteFileAtomic(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool CopyFileAtomic(const std::string& from, const std::string& to) {
    auto data = ReadFileBytes(from, kDefaultReadLimit);
    return data && WriteFileAtomic(to, *data);
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeFolders(const std::string& path) {
    if (path.empty()) return false;
    std::string sofar;
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        sofar = path.substr(0, j);
        if (!sofar.empty() && !FolderExists(sofar)) {
            if (::mkdir(sofar.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        i = j + 1;
    }
    return FolderExists(path);
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

namespace {

bool IsRandomPart(std::string_view s) {
    if (s.size() != 6) return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

}  // namespace

bool IsOurTemporaryName(std::string_view n) {
    // ".NAME.XXXXXX" with a name of at least one character.
    if (n.size() >= 9 && n[0] == '.' && n[n.size() - 7] == '.' && IsRandomPart(n.substr(n.size() - 6))) return true;
    return n.size() == 19 && n.substr(0, 9) == "quellary-" && n.substr(15) == ".jpg" && IsRandomPart(n.substr(9, 6));
}

int RemoveStaleTemporaryFiles(const std::string& folder, int minAgeSeconds) {
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return 0;
    const time_t now = ::time(nullptr);
    const uid_t me = ::geteuid();
    int removed = 0;
    while (dirent* e = ::readdir(d)) {
        if (!IsOurTemporaryName(e->d_name)) continue;
        struct stat st {};
        // lstat: a link by that name is not one of our files.
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (st.st_uid != me || now - st.st_mtime <= minAgeSeconds) continue;
        if (::unlinkat(::dirfd(d), e->d_name, 0) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

std::string JoinPath(std::string_view base, std::string_view name) {
    std::string out(base);
    if (!out.empty() && out.back() != '/') out += '/';
    out += name;
    return out;
}

std::string FolderOf(std::string_view path) {
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    return std::string(path.substr(0, slash + 1));
}

std::string BaseName(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ExtensionOf(std::string_view path) {
    std::string base = BaseName(path);
    size_t dot = base.rfind('.');
    if (dot == std::string::npos) return {};
    return base.substr(dot + 1);
}

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

static char Fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

bool MatchesNoCase(std::string_view pattern, std::string_view name) {
    // Iterative glob with backtracking to the last '*'.
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view name) {
    if (!IsPlainFileName(name)) return std::nullopt;
    std::string exact = JoinPath(folder, name);
    struct stat st {};
    if (::stat(exact.c_str(), &st) == 0) return exact;
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return std::nullopt;
    std::optional<std::string> found;
    while (dirent* e = ::readdir(d)) {
        if (EqualsNoCase(e->d_name, name)) {
            found = JoinPath(folder, e->d_name);
            break;
        }
    }
    ::closedir(d);
    return found;
}

std::vector<std::string> ListFilesNoCase(const std::string& folder, std::string_view pattern) {
    std::vector<std::string> out;
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        if (n == "." || n == "..") continue;
        if (!MatchesNoCase(pattern, n)) continue;
        if (FileExists(JoinPath(folder, n))) out.emplace_back(n);
    }
    ::closedir(d);
    std::sort(out.begin(), out.end());
    return out;
}

FolderAdd AddFileToFolder(const std::string& source, const std::string& folder, const std::string& name,
                          const std::function<bool()>& confirmReplace) {
    FolderAdd r;
    if (folder.empty() || !IsPlainFileName(name) || !FileExists(source)) return r;
    if (auto existing = FindFileNoCase(folder, name)) {
        std::error_code ec;
        if (std::filesystem::equivalent(source, *existing, ec)) {
            r.outcome = FolderAddOutcome::AlreadyThere;
            return r;
        }
        if (!confirmReplace || !confirmReplace()) {
            r.outcome = FolderAddOutcome::Declined;
            return r;
        }
        if (!MoveToTrash(*existing)) return r;
        r.removedOld = BaseName(*existing);
    }
    const std::string target = JoinPath(folder, name);
    if (FileExists(target) || !CopyFileAtomic(source, target)) return r;
    r.outcome = r.removedOld.empty() ? FolderAddOutcome::Added : FolderAddOutcome::Replaced;
    return r;
}

std::optional<FileStart> ReadFileStart(const std::string& path, size_t limit) {
    FileStart r;
    struct stat st {};
    if (!path.empty() && ::lstat(path.c_str(), &st) != 0 && errno == ENOENT) {
        r.missing = true;
        return r;
    }
    const int fd = OpenRegularFile(path);
    if (fd < 0) return std::nullopt;
    r.bytes.resize(limit);
    size_t got = 0;
    bool failed = false;
    while (got < limit) {
        const ssize_t n = ::read(fd, r.bytes.data() + got, limit - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        got += size_t(n);
    }
    if (!failed && got == limit) {
        char one;
        ssize_t n;
        do n = ::read(fd, &one, 1);
        while (n < 0 && errno == EINTR);
        r.more = n > 0;
        failed = n < 0;
    }
    ::close(fd);
    if (failed) return std::nullopt;
    r.bytes.resize(got);
    return r;
}

namespace {
std::string Folded(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}
}  // namespace

FolderNames::FolderNames(const std::string& folder) : folder_(folder) {
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        if (n == "." || n == "..") continue;
        names_.emplace_back(n);
        folded_.emplace_back(Folded(n), std::string(n));
    }
    ::closedir(d);
    std::sort(names_.begin(), names_.end());
    std::sort(folded_.begin(), folded_.end());
}

std::optional<std::string> FolderNames::find(std::string_view name) const {
    if (!IsPlainFileName(name)) return std::nullopt;
    if (std::binary_search(names_.begin(), names_.end(), name, std::less<>()))
        return JoinPath(folder_, name);
    const std::string key = Folded(name);
    auto it = std::lower_bound(folded_.begin(), folded_.end(), key,
                               [](const std::pair<std::string, std::string>& e, const std::string& k) {
                                   return e.first < k;
                               });
    if (it == folded_.end() || it->first != key) return std::nullopt;
    return JoinPath(folder_, it->second);
}

}  // namespace q
