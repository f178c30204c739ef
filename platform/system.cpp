#include "platform/system.h"

#include "platform/files.h"
#include "platform/numbers.h"

#include <cctype>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace q {

static std::string HomeFolder() {
    // A relative HOME would put the user's data wherever the program was started.
    if (const char* h = std::getenv("HOME"); h && *h == '/') return h;
    if (passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

static std::string XdgFolder(const char* var, const char* fallback) {
    if (const char* v = std::getenv(var); v && *v == '/') return v;
    std::string home = HomeFolder();
    return home.empty() ? std::string() : JoinPath(home, fallback);
}

std::string AppDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }
std::string ConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }
std::string CacheFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }

std::string DocumentsFolderFromUserDirs(std::string_view text, const std::string& home) {
    // Lines like XDG_DOCUMENTS_DIR="$HOME/Documents"; '#' starts a comment line.
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
        if (line.substr(0, kKey.size()) != kKey) continue;
        line.remove_prefix(kKey.size());
        size_t end = line.find('"');
        if (end == std::string_view::npos) continue;
        std::string v(line.substr(0, end));
        if (v.rfind("$HOME", 0) == 0 && (v.size() == 5 || v[5] == '/')) v = home + v.substr(5);
        if (!v.empty() && v[0] == '/') return v;
    }
    return {};
}

std::string DocumentsFolder() {
    std::string home = HomeFolder();
    if (auto bytes = ReadFileBytes(JoinPath(ConfigFolder(), "user-dirs.dirs"), 1 << 20)) {
        std::string v = DocumentsFolderFromUserDirs(std::string_view(reinterpret_cast<const char*>(bytes->data()),
                                                                     bytes->size()), home);
        if (!v.empty() && FolderExists(v)) return v;
    }
    if (!home.empty() && FolderExists(JoinPath(home, "Documents"))) return JoinPath(home, "Documents");
    return home;
}

std::string ExecutablePath() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
    return n > 0 && size_t(n) < sizeof buf ? std::string(buf, size_t(n)) : std::string();
}

std::string ExecutableFolder() {
    const std::string self = ExecutablePath();
    return self.empty() ? std::string() : FolderOf(self);
}

// ---- clock ------------------------------------------------------------------

namespace {
std::mutex g_seamLock;
std::function<std::time_t()> g_clock;
std::function<KeyModifiers()> g_keys;
}  // namespace

std::time_t FromLocalTime(const LocalTime& t) {
    std::tm tm {};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Howard Hinnant's days-from-civil and its inverse, exact for every year.
int64_t DaysFromCivil(int64_t year, int month, int day) {
    const int64_t y = year - (month <= 2);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2));
}

LocalTime ToLocalTime(std::time_t t) {
    std::tm tm {};
    ::localtime_r(&t, &tm);
    LocalTime lt;
    lt.year = tm.tm_year + 1900;
    lt.month = tm.tm_mon + 1;
    lt.day = tm.tm_mday;
    lt.weekday = tm.tm_wday;
    lt.hour = tm.tm_hour;
    lt.minute = tm.tm_min;
    lt.second = tm.tm_sec;
    return lt;
}

bool ParseLocalTime(std::string_view t, LocalTime& out) {
    size_t blank = t.find(' ');
    std::string_view date = t.substr(0, blank), clock;
    if (blank != std::string_view::npos) {
        size_t c = t.find_first_not_of(' ', blank);
        if (c == std::string_view::npos) return false;
        clock = t.substr(c);
    }
    auto fields = [](std::string_view s, char sep, const int64_t (&lo)[3], const int64_t (&hi)[3], int (&out)[3]) {
        for (int k = 0; k < 3; ++k) {
            size_t at = k < 2 ? s.find(sep) : s.size();
            if (at == std::string_view::npos) return false;
            auto v = ParseWholeNumber(s.substr(0, at), lo[k], hi[k]);
            if (!v) return false;
            out[k] = int(*v);
            s = k < 2 ? s.substr(at + 1) : std::string_view();
        }
        return true;
    };
    int ymd3[3] = {}, hms[3] = {};
    if (!fields(date, '-', {1, 1, 1}, {9999, 12, 31}, ymd3)) return false;
    if (!clock.empty() && !fields(clock, ':', {0, 0, 0}, {23, 59, 59}, hms)) return false;
    using namespace std::chrono;
    const year_month_day ymd{year{ymd3[0]}, month{unsigned(ymd3[1])}, day{unsigned(ymd3[2])}};
    if (!ymd.ok()) return false;
    out = LocalTime{};
    out.year = ymd3[0];
    out.month = ymd3[1];
    out.day = ymd3[2];
    out.weekday = int(weekday{sys_days{ymd}}.c_encoding());
    out.hour = hms[0];
    out.minute = hms[1];
    out.second = hms[2];
    return true;
}

std::time_t CurrentTime() {
    std::lock_guard lock(g_seamLock);
    return g_clock ? g_clock() : std::time(nullptr);
}

LocalTime CurrentLocalTime() {
    std::time_t t;
    int ms = 0;
    {
        std::lock_guard lock(g_seamLock);
        if (g_clock) {
            t = g_clock();
        } else {
            timeval tv {};
            ::gettimeofday(&tv, nullptr);
            t = tv.tv_sec;
            ms = static_cast<int>(tv.tv_usec / 1000);
        }
    }
    LocalTime lt = ToLocalTime(t);
    lt.millisecond = ms;
    return lt;
}

void SetClockSource(std::function<std::time_t()> source) {
    std::lock_guard lock(g_seamLock);
    g_clock = std::move(source);
}

KeyModifiers CurrentKeyModifiers() {
    std::lock_guard lock(g_seamLock);
    return g_keys ? g_keys() : KeyModifiers {};
}

void SetKeyModifierSource(std::function<KeyModifiers()> source) {
    std::lock_guard lock(g_seamLock);
    g_keys = std::move(source);
}

// ---- processes ----------------------------------------------------------------

static pid_t Spawn(const std::vector<std::string>& argv, const std::string& folder) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 29))
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&fa, folder.c_str());
#else
    (void)folder;
#endif
    pid_t pid = -1;
    int rc = ::posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

bool StartDetached(const std::vector<std::string>& argv, const std::string& workingFolder) {
    pid_t pid = Spawn(argv, workingFolder);
    if (pid < 0) return false;
    // Reap it if it already failed to exec (exit 127 from posix_spawnp's child).
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
    // Nobody else waits for it (the toolkit only reaps its own children): a small
    // waiter does, so every launch does not leave a zombie behind until we exit.
    std::thread([pid] {
        int st = 0;
        while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

int RunAndWait(const std::vector<std::string>& argv) {
    pid_t pid = Spawn(argv, {});
    if (pid < 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// ---- trash ------------------------------------------------------------------------

static std::string UrlEscapePath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-_.~", c)) out += char(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool MoveToTrash(const std::string& path) {
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved)) return false;
    std::string trash = JoinPath(AppDataFolder(), "Trash");
    std::string files = JoinPath(trash, "files"), info = JoinPath(trash, "info");
    if (trash.empty() || !MakeFolders(files) || !MakeFolders(info)) return false;
    std::string base = BaseName(resolved);
    // Reserve a unique name by creating its .trashinfo exclusively.
    for (int n = 0; n < 10000; ++n) {
        std::string name = n == 0 ? base : base + "." + std::to_string(n);
        std::string infoPath = JoinPath(info, name + ".trashinfo");
        int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        char when[32];
        std::time_t t = std::time(nullptr);
        std::tm tm {};
        ::localtime_r(&t, &tm);
        std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &tm);
        std::string text = "[Trash Info]\nPath=" + UrlEscapePath(resolved) + "\nDeletionDate=" + when + "\n";
        bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
        if (ok && ::rename(resolved, JoinPath(files, name).c_str()) == 0) return true;
        ::unlink(infoPath.c_str());
        return false;
    }
    return false;
}

// ---- owner --------------------------------------------------------------------------

std::string RegisteredOwner() {
    if (passwd* pw = ::getpwuid(::getuid())) {
        if (pw->pw_gecos && *pw->pw_gecos) {
            std::string full = pw->pw_gecos;
            full = full.substr(0, full.find(','));
            if (!full.empty()) return full;
        }
        if (pw->pw_name && *pw->pw_name) return pw->pw_name;
    }
    if (const char* u = std::getenv("USER"); u && *u) return u;
    if (auto id = ReadFileBytes("/etc/machine-id", 4096); id && !id->empty()) {
        uint32_t h = 2166136261u;
        for (uint8_t c : *id) h = (h ^ c) * 16777619u;
        return "User " + std::to_string(h % 100000);
    }
    return "Unknown user";
}

std::string RegisteredOrganisation() {
    const char* o = std::getenv("ORGANIZATION");
    return o ? o : "";
}

}  // namespace q

#include <sched.h>

namespace q {
unsigned UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return unsigned(n);
    }
    const unsigned hw = std::thread::hardware_concurrency();
    return hw > 0 ? hw : 1;
}
}  // namespace q
