#include "uninstall/uninstaller.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <optional>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "uninstall/sha256.h"

namespace unin {

namespace fs = std::filesystem;

const char* StepLabel(int step) {
    static const char* const labels[kStepCount] = {"Application files", "Initialization file",
                                                   "Start menu shortcut", "Programs menu entry",
                                                   "Registry entries", "Uninstaller"};
    return step >= 0 && step < kStepCount ? labels[step] : "";
}

std::string CleanAbsolutePath(std::string_view path) {
    if (path.empty() || path[0] != '/') return {};
    std::string out;
    size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && path[i] == '/') ++i;
        size_t j = path.find('/', i);
        if (j == std::string_view::npos) j = path.size();
        std::string_view part = path.substr(i, j - i);
        if (part == "." || part == "..") return {};
        if (!part.empty()) {
            out += '/';
            out += part;
        }
        i = j;
    }
    return out.empty() ? "/" : out;
}

namespace {

// `path` is `root` or lies below it (both clean).
bool Within(const std::string& path, const std::string& root) {
    if (root == "/") return true;
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                            path[root.size()] == '/');
}

std::string ParentOf(const std::string& clean) {
    size_t slash = clean.rfind('/');
    if (slash == 0 || slash == std::string::npos) return "/";
    return clean.substr(0, slash);
}

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

bool IsPlainName(std::string_view n) {
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string_view::npos;
}

struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

struct Identity {
    dev_t dev = 0;
    ino_t ino = 0;
    bool known = false;
};

Identity IdentityOf(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
    return {st.st_dev, st.st_ino, true};
}

bool Is(int fd, const Identity& id) {
    struct stat st {};
    return id.known && ::fstat(fd, &st) == 0 && st.st_dev == id.dev && st.st_ino == id.ino;
}

// Opens the folder `dir` (clean, at or below `anchor`), the anchor as it is and
// every folder below it without following a symbolic link. -1 and a reason
// when that cannot be done, or when the user's data folder is on the way.
int OpenFolderBelow(const std::string& anchor, const std::string& dir, const Identity& userData,
                    std::string& why) {
    int fd = ::open(anchor.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ENOENT ? "not found" : std::strerror(errno);
        return -1;
    }
    std::string rest = dir.size() > anchor.size() ? dir.substr(anchor == "/" ? 1 : anchor.size() + 1) : "";
    std::istringstream parts(rest);
    std::string part;
    while (true) {
        if (Is(fd, userData)) {
            ::close(fd);
            why = "the user's data folder";
            return -1;
        }
        if (!std::getline(parts, part, '/')) break;
        int next = ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        int err = errno;
        ::close(fd);
        if (next < 0) {
            why = err == ENOENT ? "not found"
                  : (err == ELOOP || err == ENOTDIR) ? "a folder on the way is a symbolic link or no folder"
                                                     : std::strerror(err);
            return -1;
        }
        fd = next;
    }
    return fd;
}

}  // namespace

UserPlaces UserPlaces::FromEnvironment() {
    UserPlaces p;
    const std::string home = EnvOr("HOME", "");
    p.dataHome = CleanAbsolutePath(EnvOr("XDG_DATA_HOME", home.empty() ? "" : home + "/.local/share"));
    if (!p.dataHome.empty()) p.dataFolder = p.dataHome + "/Brontvale";
    if (!home.empty()) p.saverSettings = CleanAbsolutePath(home + "/.xscreensaver");
    return p;
}

Uninstaller::Uninstaller(UninstallData data, const std::string& dataFilePath, UserPlaces places)
    : data_(std::move(data)), places_(std::move(places)) {
    application_ = data_.find("APPLICATION:").value_or("");
    bool truncated = false;
    std::string install = data_.find("INSTALLPATH:", &truncated).value_or("");
    while (install.size() > 1 && install.back() == '/') install.pop_back();
    install = truncated ? "" : CleanAbsolutePath(install);
    // The install folder must be where this data file lies: a data file
    // elsewhere cannot name a folder of somebody else's to empty.
    std::error_code ec;
    fs::path dataFolder = fs::absolute(fs::path(dataFilePath), ec).parent_path();
    // PREFIX/lib/quellary3: the prefix is taken from that layout and no other.
    const bool laidOut = install.size() > 14 && install.compare(install.size() - 14, 14, "/lib/quellary3") == 0;
    if (laidOut && fs::equivalent(install, dataFolder, ec) && !ec) {
        installPath_ = install;
        std::string parent = ParentOf(install);
        if (parent != "/") prefix_ = ParentOf(parent);
        else prefix_ = "/";
    }
    if (!installPath_.empty()) {
        fileRoots_.push_back({prefix_, installPath_});
        for (std::string_view f : kIntegrationFolders)
            fileRoots_.push_back({prefix_, CleanAbsolutePath(prefix_ + "/" + std::string(f))});
        if (prefix_ == "/usr/local")
            for (std::string_view f : kXscreensaverSystemFolders) fileRoots_.push_back({"/usr", std::string(f)});
        entryRoots_.push_back({prefix_, CleanAbsolutePath(prefix_ + "/share/applications")});
        menuRoots_.push_back({prefix_, CleanAbsolutePath(prefix_ + "/share/desktop-directories")});
    }
    for (const DataLine& f : data_.files())
        if (!f.sum.empty() && !f.truncated) sums_.emplace_back(CleanAbsolutePath(f.text), f.sum);
    // A desktop entry named only by LINKPATH carries its sum on the line after it.
    const std::vector<DataLine>& lines = data_.lines();
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        auto value = [&](const DataLine& l, std::string_view key) -> std::optional<std::string> {
            if (l.truncated || l.text.size() < 1 + key.size() || l.text[0] == ';') return std::nullopt;
            std::string k = l.text.substr(1, key.size());
            for (char& c : k) c = char(std::toupper(static_cast<unsigned char>(c)));
            if (k != key) return std::nullopt;
            return l.text.substr(1 + key.size());
        };
        auto link = value(lines[i], "LINKPATH:");
        auto sum = value(lines[i + 1], "FILESUM:");
        if (link && sum) sums_.emplace_back(CleanAbsolutePath(*link), *sum);
    }
    // Without a verified installation nothing of the user's desktop folders is touched either.
    if (!installPath_.empty() && !places_.dataHome.empty()) {
        Root apps {places_.dataHome, places_.dataHome + "/applications"};
        fileRoots_.push_back(apps);
        entryRoots_.push_back(apps);
        menuRoots_.push_back({places_.dataHome, places_.dataHome + "/desktop-directories"});
    }
}

void Uninstaller::leave(std::vector<std::string>& notes, std::string note) {
    notes.push_back(note);
    left_.push_back(std::move(note));
}

void Uninstaller::removeFile(const std::string& listed, bool truncated, const std::vector<Root>& roots,
                             std::vector<std::string>& notes) {
    if (truncated) {
        leave(notes, "skipped " + listed + ": the line is longer than 260 characters");
        return;
    }
    const std::string path = CleanAbsolutePath(listed);
    if (path.empty() || path == "/") {
        leave(notes, "skipped " + listed + ": not a plain absolute path");
        return;
    }
    if (!places_.dataFolder.empty() && Within(path, places_.dataFolder)) {
        leave(notes, "skipped " + path + ": the user's data");
        return;
    }
    const Root* root = nullptr;
    for (const Root& r : roots)
        if (path != r.path && Within(path, r.path) && Within(r.path, r.anchor)) {
            root = &r;
            break;
        }
    if (!root) {
        leave(notes, "skipped " + path + ": outside the installation");
        return;
    }
    std::string why;
    Fd dir(OpenFolderBelow(root->anchor, ParentOf(path), IdentityOf(places_.dataFolder), why));
    if (dir.fd < 0) {
        if (why == "not found") notes.push_back("not found " + path);
        else leave(notes, "skipped " + path + ": " + why);
        return;
    }
    const std::string name = path.substr(path.rfind('/') + 1);
    struct stat st {};
    if (::fstatat(dir.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        notes.push_back("not found " + path);
        return;
    }
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        leave(notes, "skipped " + path + ": not a file or symbolic link");
        return;
    }
    // Only what the installation wrote, as it wrote it.
    std::string sum;
    for (const auto& [p, s] : sums_)
        if (p == path) sum = s;
    if (sum.empty() && !(installPath_.size() && Within(path, installPath_))) {
        leave(notes, "kept " + path + ": no record of what the installation wrote there");
        return;
    }
    if (!sum.empty() && !MatchesSum(dir.fd, name, sum, why)) {
        leave(notes, "kept " + path + ": " + why);
        return;
    }
    if (::unlinkat(dir.fd, name.c_str(), 0) == 0) notes.push_back("removed " + path);
    else leave(notes, "not removed " + path + ": " + std::strerror(errno));
}

void Uninstaller::removeFolder(const std::string& listed, bool truncated, std::vector<std::string>& notes) {
    const std::string path = truncated ? std::string() : CleanAbsolutePath(listed);
    if (path.empty() || prefix_.empty() || !Within(path, prefix_) || path == "/") {
        leave(notes, "skipped folder " + listed + ": outside the installation");
        return;
    }
    if (!places_.dataFolder.empty() && (Within(path, places_.dataFolder) || Within(places_.dataFolder, path))) {
        leave(notes, "skipped folder " + path + ": holds the user's data");
        return;
    }
    // Only an empty folder goes; rmdir refuses a symbolic link and a full folder.
    int rc = -1;
    std::string why;
    if (path == prefix_) {
        rc = ::rmdir(path.c_str());
    } else {
        Fd dir(OpenFolderBelow(prefix_, ParentOf(path), IdentityOf(places_.dataFolder), why));
        if (dir.fd < 0) {
            if (why == "not found") notes.push_back("not found folder " + path);
            else leave(notes, "skipped folder " + path + ": " + why);
            return;
        }
        rc = ::unlinkat(dir.fd, path.substr(path.rfind('/') + 1).c_str(), AT_REMOVEDIR);
    }
    if (rc == 0) notes.push_back("removed folder " + path);
    else if (errno == ENOENT) notes.push_back("not found folder " + path);
    // A folder kept for files the user added is what the installation promises; a
    // file of its own kept there is listed by itself.
    else if (errno == ENOTEMPTY || errno == EEXIST) notes.push_back("kept folder " + path + ": not empty");
    else leave(notes, "kept folder " + path + ": " + std::strerror(errno));
}

void Uninstaller::applicationFiles(std::vector<std::string>& notes) {
    if (installPath_.empty())
        leave(notes, "the install folder is missing, not laid out as PREFIX/lib/quellary3 or not the folder of "
                     "the uninstall data: nothing of the installation is removed");
    for (const DataLine& f : data_.files()) removeFile(f.text, f.truncated, fileRoots_, notes);
    for (const DataLine& d : data_.folders()) removeFolder(d.text, d.truncated, notes);
    if (!installPath_.empty()) removeFolder(installPath_, false, notes);
}

void Uninstaller::startMenuShortcut(std::vector<std::string>& notes) {
    bool truncated = false;
    auto link = data_.find("LINKPATH:", &truncated);
    if (!link || !data_.find("LINKDESCRIPTION:") || !data_.find("LINKITEMPATH:")) return;
    struct stat st {};
    if (::lstat(link->c_str(), &st) != 0) return;
    removeFile(*link, truncated, entryRoots_, notes);
}

void Uninstaller::programsMenuEntry(std::vector<std::string>& notes) {
    auto group = data_.find("GROUPNAME:");
    if (!group) return;
    if (!IsPlainName(*group)) {
        leave(notes, "skipped menu folder " + *group + ": not a plain name");
        return;
    }
    for (const Root& r : menuRoots_) {
        std::string entry = r.path + "/" + *group + ".directory";
        struct stat st {};
        if (::lstat(entry.c_str(), &st) == 0) removeFile(entry, false, menuRoots_, notes);
    }
}

void Uninstaller::registryEntries(std::vector<std::string>& notes) {
    // Our uninstall record is the data file itself, listed among the files.
    // The screen saver: the hack's entries in the user's xscreensaver list are
    // switched off, so the saver does not keep choosing a program that is gone.
    auto hack = data_.find("SCREENSAVER:");
    if (!hack || places_.saverSettings.empty()) return;
    if (!IsPlainName(*hack)) {
        leave(notes, "skipped screen saver " + *hack + ": not a plain program name");
        return;
    }
    struct stat st {};
    if (::lstat(places_.saverSettings.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    std::ifstream in(places_.saverSettings, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return;
    std::string changed = DisableSaverHack(text, *hack);
    if (changed == text) return;
    if (ReplaceFileSafely(places_.saverSettings, changed, st.st_mode & 07777, st.st_uid, st.st_gid))
        notes.push_back("switched off " + *hack + " in " + places_.saverSettings);
    else
        leave(notes, "could not write " + places_.saverSettings + ": " + *hack + " is still listed there");
}

void Uninstaller::run(int step, std::vector<std::string>& notes) {
    switch (step) {
    case kApplicationFiles: applicationFiles(notes); break;
    case kInitializationFile:
        // The program's settings are the user's data: they stay, whatever the file says.
        if (auto ini = data_.find("INIFILE:")) notes.push_back("kept " + *ini + ": the user's settings stay");
        break;
    case kStartMenuShortcut: startMenuShortcut(notes); break;
    case kProgramsMenuEntry: programsMenuEntry(notes); break;
    case kRegistryEntries: registryEntries(notes); break;
    default: break;
    }
}

namespace {

bool ParseSum(const std::string& sum, uint64_t& size, std::string& hex) {
    const size_t space = sum.find(' ');
    if (space == std::string::npos || space == 0 || space > 19) return false;
    size = 0;
    for (size_t i = 0; i < space; ++i) {
        if (sum[i] < '0' || sum[i] > '9') return false;
        size = size * 10 + uint64_t(sum[i] - '0');
    }
    hex = sum.substr(space + 1);
    return hex.size() == 64;
}

std::string Describe(uint64_t size, Sha256& h) { return std::to_string(size) + " " + h.hex(); }

}  // namespace

bool MatchesSum(int dir, const std::string& name, const std::string& sum, std::string& why) {
    uint64_t size = 0;
    std::string hex;
    if (!ParseSum(sum, size, hex)) {
        why = "its record in the uninstall data is damaged";
        return false;
    }
    why = "changed since it was installed";
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    Sha256 h;
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t n = ::readlinkat(dir, name.c_str(), target, sizeof target);
        if (n < 0 || uint64_t(n) != size) return false;
        h.add(target, size_t(n));
        return h.hex() == hex;
    }
    if (!S_ISREG(st.st_mode) || uint64_t(st.st_size) != size) return false;
    Fd f(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    char buf[65536];
    uint64_t total = 0;
    for (;;) {
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        total += uint64_t(n);
        h.add(buf, size_t(n));
    }
    return total == size && h.hex() == hex;
}

std::string SumOfFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    Sha256 h;
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        if (n < 0) return {};
        h.add(target, size_t(n));
        return Describe(uint64_t(n), h);
    }
    Fd f(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (f.fd < 0) return {};
    char buf[65536];
    uint64_t total = 0;
    for (;;) {
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {};
        if (n == 0) break;
        total += uint64_t(n);
        h.add(buf, size_t(n));
    }
    return Describe(total, h);
}

bool ReplaceFileSafely(const std::string& path, std::string_view text, mode_t mode, uid_t uid, gid_t gid) {
    std::string temp = path + ".quellary-XXXXXX";
    // mkstemp opens with O_CREAT | O_EXCL: a name that exists, a link among them, is never used.
    Fd f(::mkstemp(temp.data()));
    if (f.fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        const ssize_t n = ::write(f.fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += size_t(n);
    }
    // An uninstall run as root leaves the user's file the user's.
    if (ok && (uid != uid_t(-1) || gid != gid_t(-1)) && ::geteuid() == 0) ok = ::fchown(f.fd, uid, gid) == 0;
    ok = ok && ::fchmod(f.fd, mode) == 0 && ::fsync(f.fd) == 0;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

std::string DisableSaverHack(std::string_view text, std::string_view hack) {
    std::string out;
    out.reserve(text.size() + 8);
    bool inList = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        size_t next = end == std::string_view::npos ? text.size() : end + 1;
        std::string line(text.substr(pos, next - pos));
        pos = next;
        std::string_view body = line;
        while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.remove_suffix(1);
        const bool continues = !body.empty() && body.back() == '\\';
        size_t at = line.find_first_not_of(" \t");
        if (!inList && at != std::string::npos && line.compare(at, 9, "programs:") == 0) {
            inList = continues;
            at = line.find_first_not_of(" \t", at + 9);
        } else if (!inList) {
            out += line;
            continue;
        } else {
            inList = continues;
        }
        // One entry: [-] [visual:] ["Name"] command ...
        size_t p = at;
        if (p != std::string::npos && line[p] != '-' && line[p] != '\\') {
            size_t q = p;
            size_t word = line.find_first_of(" \t\"", q);
            if (word != std::string::npos && word > q && line[word - 1] == ':') q = line.find_first_not_of(" \t", word);
            if (q != std::string::npos && line[q] == '"') {
                size_t close = line.find('"', q + 1);
                q = close == std::string::npos ? std::string::npos : line.find_first_not_of(" \t", close + 1);
            }
            if (q != std::string::npos) {
                size_t stop = line.find_first_of(" \t\\", q);
                std::string_view command(line.data() + q, (stop == std::string::npos ? line.size() : stop) - q);
                size_t slash = command.rfind('/');
                if (slash != std::string_view::npos) command.remove_prefix(slash + 1);
                if (command == hack) line.insert(p, "-");
            }
        }
        out += line;
    }
    return out;
}

}  // namespace unin
