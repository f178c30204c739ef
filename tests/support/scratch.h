// What many tests need around the files they check: a scratch folder, whole-file
// reads and writes, an environment variable set for one test, a command's output.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace scratch {

namespace fs = std::filesystem;

// A fresh folder in the tests' temporary folder ($TEST_TMPDIR, which the build points
// at a folder of its own, else /tmp), removed with everything in it at the end.
struct TempDir {
    fs::path path;
    explicit TempDir(std::string_view tag = "quellary") {
        const char* base = std::getenv("TEST_TMPDIR");
        std::string tmpl = (base && *base ? fs::path(base) : fs::path("/tmp")) / (std::string(tag) + "-XXXXXX");
        if (::mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string str(std::string_view name = {}) const { return (path / name).string(); }
};

// The file's bytes; empty when it cannot be read.
inline std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the file whole, making its folder first.
inline void Spit(const fs::path& p, std::string_view bytes) {
    std::error_code ec;
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    std::ofstream(p, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Sets (or, with no value, removes) an environment variable until the end of the scope.
class EnvOverride {
public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        Set(value);
    }
    ~EnvOverride() { Set(saved_); }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value) ::setenv(name_.c_str(), value->c_str(), 1);
        else ::unsetenv(name_.c_str());
    }
    std::string name_;
    std::optional<std::string> saved_;
};

struct CommandResult {
    int code = -1;  // the exit status, -1 when it did not exit normally
    std::string out;
};

// Runs a shell command line and collects its standard output.
inline CommandResult RunCommand(const std::string& commandLine) {
    CommandResult r;
    std::FILE* p = ::popen(commandLine.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace scratch
